// The fund movements, the month report, the Pró-Gestão certificate and the previous-year import of the
// fund register, on fixture databases.
#include "pension/FundosTeste.h"

#include "pension/UdmCadFundoInv.h"
#include "pension/UdmCadFundoInvCert.h"
#include "pension/UdmCadUrirpp.h"
#include "pension/UdmImpRIRPP.h"
#include "platform/report/SaidaRelatorio.h"

#include <filesystem>

namespace {

using namespace qvor;
using pension::ErroSalvarMovimento;
using pension::TdmCadUrirpp;

// Exercises the fund movements, their monthly report, the certificate kept for each entity and the
// import of funds from the previous year's database, on data seeded through FundosTeste. Seeding
// comes before Abre, which creates the data module that the tested classes receive. The outcome is
// read from return values, from the messages recorded by the scripted presenter and from SQL on
// the current year's tables. The import tests also write to the previous year's database, and one
// of them moves its file away.
constexpr const char* kCnpj = "11.222.333/0001-81";

class MovimentoFundos : public testes::FundosTeste {
protected:
    // One fund for each situation: 10 has risk figures, 11 has none, 12 carries a code too old for
    // movements and 13 lies in partition 1. Call it before Abre.
    void Funds() {
        Executa(Fundo(10, 0, 100, "401", kCnpj, "FUNDO RENDA FIXA"));
        Executa(Fundo(11, 0, 101, "402", kCnpj, "TITULOS SELIC"));
        Executa(Fundo(12, 0, 102, "305", kCnpj, "FUNDO ANTIGO"));
        Executa(Fundo(13, 1, 103, "401", kCnpj, "FUNDO DE OUTRA BASE"));
    }
    // A movement that passes every check (after Incluir).
    static void Preenche(TdmCadUrirpp& m, const std::string& codfi, const std::string& mes) {
        db::Dataset& d = m.CdsMov;
        d.FieldByName("CODFI").SetString(codfi);
        // An empty month leaves MES null, so a test can reach the month check or supply the month
        // through EdMesIndice.
        if (!mes.empty()) d.FieldByName("MES").SetString(mes);
        d.FieldByName("NUMERODOCUMENTOAPR").SetString("APR 1/2026");
        d.FieldByName("QTDCOTISTAS").SetInteger(8);
        d.FieldByName("PATRIMONIOLIQUIDO").SetString("1234.56");
        // With "N" no description of other values is required.
        d.FieldByName("OUTROSVALORES").SetString("N");
    }
    // Turns both outcomes of Salvar into a comparable pair: (0, "") on success, otherwise the
    // error number and its message.
    static std::pair<int, std::string> Salva(TdmCadUrirpp& m) {
        // Starts at a value the tests never expect, so a Salvar that left it unset would be
        // noticed.
        int id = -1;
        try {
            m.Salvar(id);
            return {id, ""};
        } catch (const ErroSalvarMovimento& e) {
            // The number is delivered twice, in the output parameter and in the exception, and the
            // two must agree.
            EXPECT_EQ(e.ErroID, id);
            return {id, e.what()};
        }
    }
};

TEST_F(MovimentoFundos, SemFundoNaoInclui) {
    // A fund exists, but in partition 1, so for partition 0 the register counts as empty.
    Executa(Fundo(13, 1, 103, "401", kCnpj, "FUNDO DE OUTRA BASE"));
    Abre();
    TdmCadUrirpp m(*dm);
    m.AbreCDS();
    EXPECT_FALSE(m.Incluir());
    EXPECT_EQ(Textos(), std::vector<std::string>{"Efetue o Cadastro de pelo menos um Fundo de Investimento!!!"});
}

// The fund's classification decides on leaving the fund edit: 402, 403 and 415 have no risk figures (both
// set to 0), the others above 400 keep them.
TEST_F(MovimentoFundos, ClassificacoesSemValorDeRisco) {
    // Covers the codes without risk figures and their neighbours on both sides, such as 414 and
    // 416 around 415, so a test by range instead of by single code would fail.
    const struct {
        int codfi;
        const char* renda;
        pension::TResultadoFundo resultado;
    } casos[] = {{20, "401", pension::TResultadoFundo::ComRisco}, {21, "402", pension::TResultadoFundo::SemRisco},
                 {22, "403", pension::TResultadoFundo::SemRisco}, {23, "404", pension::TResultadoFundo::ComRisco},
                 {24, "414", pension::TResultadoFundo::ComRisco}, {25, "415", pension::TResultadoFundo::SemRisco},
                 {26, "416", pension::TResultadoFundo::ComRisco}};
    // The rows are inserted directly, without the register's duplicate check, so they can all
    // share one CNPJ.
    for (const auto& c : casos) Executa(Fundo(c.codfi, 0, 200 + c.codfi, c.renda, kCnpj, "FUNDO"));
    Abre();
    TdmCadUrirpp m(*dm);
    m.AbreCDS();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.renda);
        ASSERT_TRUE(m.Incluir());
        m.CdsMov.FieldByName("CODFI").SetInteger(c.codfi);
        // Both figures are non-zero so that a reset to 0 can be told from values left alone.
        m.CdsMov.FieldByName("VALUEATRISK").SetString("7.5");
        m.CdsMov.FieldByName("VOLATILIDADE").SetString("2.5");
        // SaiFundo classifies the fund now in CODFI and changes the risk fields of the pending
        // row, so it is called after all three are set.
        EXPECT_EQ(m.SaiFundo(), c.resultado);
        const bool semRisco = c.resultado == pension::TResultadoFundo::SemRisco;
        EXPECT_EQ(m.CdsMov.FieldByName("VALUEATRISK").AsString(), semRisco ? "0" : "7.5");
        EXPECT_EQ(m.CdsMov.FieldByName("VOLATILIDADE").AsString(), semRisco ? "0" : "2.5");
        // Discards the row, because the next round inserts again.
        m.Cancelar();
    }
}

TEST_F(MovimentoFundos, VerificacoesUnicidadeEFundosSemRisco) {
    Funds();
    Abre();
    TdmCadUrirpp m(*dm);
    m.AbreCDS();
    // A new movement starts with its figures at 0, not null, and with the current partition in DB.
    ASSERT_TRUE(m.Incluir());
    for (const char* c : {"PERCINVESTIDO", "RESGATE", "RENDIMENTOTOTAL", "VALUEATRISK", "PROVISIONAMENTO", "VALORUNITCOTA"})
        EXPECT_EQ(m.CdsMov.FieldByName(c).AsString(), "0") << c;
    EXPECT_EQ(m.CdsMov.FieldByName("DB").AsString(), "0");
    // the checks of a new row: the fund, the APR number, the month
    EXPECT_EQ(Salva(m), std::make_pair(1, std::string("Campo \"Fundo de Investimento\" deve ser informado!!!")));
    Preenche(m, "10", "");
    m.CdsMov.FieldByName("NUMERODOCUMENTOAPR").Clear();
    EXPECT_EQ(Salva(m), std::make_pair(7, std::string("Campo \"Número APR\" deve ser informado!!!")));
    m.CdsMov.FieldByName("NUMERODOCUMENTOAPR").SetString("APR");
    m.CdsMov.FieldByName("OUTROSVALORES").SetString("S");
    // The month is still empty at this point, so error 17 instead of 15 shows that the description
    // is checked before the month.
    EXPECT_EQ(Salva(m), std::make_pair(17, std::string("Campo \"Descrição de Outros Valores Recebidos\" deve ser informado!!!")));
    m.CdsMov.FieldByName("DESCROUTROSVALORES").SetString("CUPOM");
    m.CdsMov.FieldByName("OUTROSVALORES").SetString("N");
    // The answer "N" returns false and clears the description typed for "S", so no leftover text
    // is saved.
    EXPECT_FALSE(m.SaiOutrosValores());
    EXPECT_TRUE(m.CdsMov.FieldByName("DESCROUTROSVALORES").IsNull());
    EXPECT_EQ(Salva(m), std::make_pair(15, std::string("Campo \"Mês de Envio\" deve ser informado!!!")));
    // The index counts from 0, so 2 stands for "03". MES was left null, and the save takes the
    // month from here.
    m.EdMesIndice = 2;
    EXPECT_EQ(m.getMesRef(), "03");
    EXPECT_EQ(Salva(m), std::make_pair(0, std::string()));
    EXPECT_EQ(Valor("SELECT MES || '/' || DB FROM TABFUNDOINVESTMOV"), "03/0");
    EXPECT_GT(std::stoll(Valor("SELECT CODMOV FROM TABFUNDOINVESTMOV")), 0);

    // a second movement of the fund in March is refused; the existing one may be edited
    ASSERT_TRUE(m.Incluir());
    Preenche(m, "10", "03");
    // The message gives the month by name: "03" becomes MARÇO.
    EXPECT_EQ(Salva(m), std::make_pair(19, std::string("Já existem informações para este fundo no mês de MARÇO!!!")));
    m.Cancelar();
    // The row keeps its fund and month, so the uniqueness check must not count the row being
    // edited.
    m.CdsMov.Edit();
    m.CdsMov.FieldByName("SALDO").SetString("99.90");
    EXPECT_EQ(Salva(m), std::make_pair(0, std::string()));
    // Still one row, now with the new balance: the edit updated it and added nothing.
    EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || MAX(SALDO) FROM TABFUNDOINVESTMOV"), "1/99.90");

    // value at risk out of range; a fund of 402 has no risk figures; one at or below 400 takes no movement
    ASSERT_TRUE(m.Incluir());
    // 101 is refused with a message and 100 accepted, so the upper limit itself belongs to the
    // range.
    m.CdsMov.FieldByName("VALUEATRISK").SetString("101");
    dialogos.Limpa();
    EXPECT_FALSE(m.SaiValorRisco());
    EXPECT_EQ(Ultimo(), "O valor a ser informado deve ser de 0.00 à 100.00!!!");
    m.CdsMov.FieldByName("VALUEATRISK").SetString("100");
    EXPECT_TRUE(m.SaiValorRisco());
    Preenche(m, "11", "04");
    m.CdsMov.FieldByName("VOLATILIDADE").SetString("3.5");
    // Sets the 100 and the 3.5 entered above back to 0, and also builds the label from the fund's
    // court code and name.
    EXPECT_EQ(m.SaiFundo(), pension::TResultadoFundo::SemRisco);
    EXPECT_EQ(m.lblnomefundo, "Cód.Murave :101-TITULOS SELIC");
    EXPECT_EQ(m.CdsMov.FieldByName("VALUEATRISK").AsString(), "0");
    EXPECT_EQ(m.CdsMov.FieldByName("VOLATILIDADE").AsString(), "0");
    EXPECT_EQ(Salva(m), std::make_pair(0, std::string()));
    ASSERT_TRUE(m.Incluir());
    Preenche(m, "12", "04");
    dialogos.Limpa();
    EXPECT_EQ(m.SaiFundo(), pension::TResultadoFundo::ForaResolucao);
    EXPECT_EQ(Ultimo(), "Enquadramento da Renda Fixa não está de acordo com a Resolução 5272/2025!!!");
    // The refused fund ends in error 1, the one for the fund field, so no movement is stored for
    // it.
    EXPECT_EQ(Salva(m).first, 1);
    m.CdsMov.FieldByName("CODFI").SetString("13");  // another partition's fund
    EXPECT_EQ(m.SaiFundo(), pension::TResultadoFundo::NaoEncontrado);
    m.Cancelar();
    // The March movement of fund 10 and the April one of fund 11; the refused entries left nothing
    // behind.
    EXPECT_EQ(m.CdsLista.RecordCount(), 2);

    // No to the deletion question shows nothing more; Yes deletes
    dialogos.Limpa();
    dialogos.Responde(ui::ResultadoModal::Nao);
    m.Excluir();
    // The one message is the question itself.
    EXPECT_EQ(dialogos.Quantidade(), 1u);
    dialogos.Responde(ui::ResultadoModal::Sim);
    m.Excluir();
    EXPECT_EQ(Ultimo(), "Registro Excluído com Sucesso!!!");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVESTMOV"), "1");
}

TEST_F(MovimentoFundos, RelatorioDoMesDaParticao) {
    Funds();
    Executa("INSERT INTO TABFUNDOINVESTMOV (CODMOV, DB, CODFI, MES, SALDO) VALUES (0, 0, 10, '02', 10)");
    Executa("INSERT INTO TABFUNDOINVESTMOV (CODMOV, DB, CODFI, MES, SALDO) VALUES (0, 0, 11, '02', 20)");
    Executa("INSERT INTO TABFUNDOINVESTMOV (CODMOV, DB, CODFI, MES, SALDO) VALUES (0, 1, 13, '02', 30)");
    // A March movement that exists in partition 1 alone: a report that ignored the partition would
    // find it and not say that the month is empty.
    Executa("INSERT INTO TABFUNDOINVESTMOV (CODMOV, DB, CODFI, MES, SALDO) VALUES (0, 1, 13, '03', 30)");
    Abre();
    pension::TDM_ImpRIRPP imp(*dm);
    std::vector<int> impressos;
    std::string titulo;
    // Stands in for the preview and notes the record count and the month title of the header band.
    // It refers to locals of this test, so the previous viewer is restored right after the
    // printing.
    auto anterior = report::DefineVisualizador([&](report::Relatorio& r) {
        impressos.push_back(r.dados->Registros());
        for (const auto& i : r.BandaDe(report::TipoBanda::Cabecalho)->itens)
            if (i.nome == "lblMes") titulo = i.texto;
    });
    // The argument carries both the number and the name of the month, and the message and the
    // title use the name.
    EXPECT_FALSE(imp._Imprimir("03 - MARÇO"));
    EXPECT_EQ(Ultimo(), "Não existem movimentações no mês de MARÇO!");
    EXPECT_TRUE(imp._Imprimir("02 - FEVEREIRO"));
    report::DefineVisualizador(anterior);
    // Two records, from funds 10 and 11, and a single entry, so the empty month did not reach the
    // viewer.
    EXPECT_EQ(impressos, std::vector<int>{2});
    EXPECT_EQ(titulo, "Movimentações do Fundo de Investimentos do Mês de FEVEREIRO");
    EXPECT_EQ(imp.RELATORIO.margemMm, 6.35);
}

TEST_F(MovimentoFundos, CertificadoUmaLinhaPorEntidade) {
    Abre();
    pension::TDMCadFundoInvCert c(*dm);
    // Blanks alone count as no entity given, which has a message of its own, apart from that of an
    // unknown entity.
    EXPECT_FALSE(c.CarregaDados("  "));
    EXPECT_FALSE(c.CarregaDados("99"));
    EXPECT_EQ(Textos(), (std::vector<std::string>{"Informe a Entidade!!!", "Entidade informada não esta cadastrada!!!"}));
    ASSERT_TRUE(c.CarregaDados("1"));
    // The entity has no certificate row yet, and saving is refused until the yes or no answer is
    // given.
    EXPECT_FALSE(c.Salvar());
    EXPECT_EQ(Ultimo(), "Informe se a entidade possui certificado sim ou não!!!");
    c.CdsCad.FieldByName("POSSUICERT").SetString("S");
    c.CdsCad.FieldByName("VIGENI").SetDate(db::EncodeDate(2026, 1, 1));
    c.CdsCad.FieldByName("NIVELCERT").SetInteger(2);
    // Start and level are filled in, so the missing end date is the one thing left to refuse.
    EXPECT_FALSE(c.Salvar());
    EXPECT_EQ(Ultimo(), "Fim da Vigência do Certificado Obrigatório!!!");
    c.CdsCad.FieldByName("VIGENF").SetDate(db::EncodeDate(2027, 12, 31));
    ASSERT_TRUE(c.Salvar());
    EXPECT_EQ(Valor("SELECT POSSUICERT || '/' || NIVELCERT || '/' || VIGENF || '/' || DB FROM TABFUNDOINVCERTIF"), "S/2/2027-12-31/0");
    EXPECT_GT(std::stoll(Valor("SELECT PK_TABFUNDOINVCERTIF FROM TABFUNDOINVCERTIF")), 0);
    // "NÃO" clears the dates and level, on the same row, twice
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(c.CarregaDados("1"));
        // The row saved before is found and edited. Inserting anew would leave more than one row
        // for the entity, which the count below rules out.
        EXPECT_EQ(c.CdsCad.State(), db::DatasetState::Edit);
        c.CdsCad.FieldByName("POSSUICERT").SetString("N");
        ASSERT_TRUE(c.Salvar());
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVCERTIF"), "1");
    // The dates and the level stored with "S" were not cleared by the test, so Salvar itself
    // removed them.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVCERTIF WHERE VIGENI IS NULL AND VIGENF IS NULL AND NIVELCERT IS NULL "
                    "AND POSSUICERT = 'N'"),
              "1");
    EXPECT_TRUE(c.Cancelar());
}

// A certificate held ("S") needs its start date and its level as well; nothing is written without them.
TEST_F(MovimentoFundos, CertificadoSemInicioOuNivelRecusado) {
    Abre();
    pension::TDMCadFundoInvCert c(*dm);
    struct Caso {
        // The field emptied in this round; the other required ones stay filled, so the message can
        // concern no other field.
        const char* vazio;
        const char* mensagem;
    };
    for (const Caso& k : {Caso{"VIGENI", "Inicio da Vigência do Certificado Obrigatório!!!"},
                          Caso{"NIVELCERT", "Nível do Certificado Obrigatório!!!"}}) {
        ASSERT_TRUE(c.CarregaDados("1"));
        c.CdsCad.FieldByName("POSSUICERT").SetString("S");
        c.CdsCad.FieldByName("VIGENI").SetDate(db::EncodeDate(2026, 1, 1));
        c.CdsCad.FieldByName("VIGENF").SetDate(db::EncodeDate(2027, 12, 31));
        c.CdsCad.FieldByName("NIVELCERT").SetInteger(4);
        // Cleared last, after the complete certificate has been entered.
        c.CdsCad.FieldByName(k.vazio).Clear();
        EXPECT_FALSE(c.Salvar()) << k.vazio;
        EXPECT_EQ(Ultimo(), k.mensagem) << k.vazio;
        c.Cancelar();
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVCERTIF"), "0");
}

class ImportacaoFundos : public testes::FundosTeste {
protected:
    // Fills last year with a fund that this year already has, a missing one with two providers and
    // one of partition 1. This year holds just fund 50, which matches the first by court code and
    // entity although its number differs. Must run before Abre.
    void Anterior() {
        ExecutaAnterior(Fundo(5, 0, 100, "401", kCnpj, "FUNDO JA IMPORTADO"));
        ExecutaAnterior(Fundo(6, 0, 200, "305", kCnpj, "FUNDO NOVO"));
        ExecutaAnterior(Fundo(7, 1, 300, "305", kCnpj, "FUNDO DE OUTRA BASE"));
        // Prepares the column rules: a null, a value in MOEDA and an old RENDAFIXA_ANT, neither of
        // which may be copied.
        ExecutaAnterior("UPDATE TABFUNDOINVEST SET LIMITEPERCCMN = NULL, MOEDA = 'REAL', RENDAFIXA_ANT = 3");
        // The key 7777 is easy to recognise, so a key copied over instead of newly assigned shows
        // up at once.
        ExecutaAnterior("INSERT INTO TABFUNDOINVCUSTOD (PK_TABFUNDOINVCUSTOD, DB, CODFICUSTOD, CODFI, NOMECUSTODIANTE, CNPJ, "
                        "TEMPOATUACAO) VALUES (7777, 0, 0, 6, 'CUSTODIANTE ANTIGO', '" + std::string(kCnpj) + "', 12)");
        ExecutaAnterior("INSERT INTO TABFUNDOINVGESTOR (PK_TABFUNDOINVGESTOR, DB, CODFIGESTOR, CODFI, NOMEGESTOR, CODTIP) "
                        "VALUES (7778, 0, 0, 6, 'GESTOR ANTIGO', '01')");
        Executa(Fundo(50, 0, 100, "401", kCnpj, "FUNDO JA IMPORTADO"));
    }
};

TEST_F(ImportacaoFundos, SemBancoAnteriorOuSemCodigoDoTribunal) {
    Anterior();
    // The databases are closed before the file is renamed, as an open file may refuse it or stay
    // in use under the new name.
    inst->CloseAll();
    const auto anterior = inst->PreviousPath();
    std::filesystem::rename(anterior, anterior.string() + ".fora");
    Abre();
    {
        pension::TdmCadFundoInv c(*dm);
        c.AbreCdsLista();
        c.Importar();
        EXPECT_EQ(Ultimo(), "Não foi possível conectar com o Banco de Dados do Exercício Anterior!!!");
        // Just the seeded fund 50: without a connection nothing is imported.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVEST"), "1");
    }
    // The program's connections are released before the file is put back and its structure
    // changed.
    dm.reset();
    std::filesystem::rename(anterior.string() + ".fora", anterior);
    // Without this column last year's funds cannot be matched, which stands for a database whose
    // structure is behind.
    ExecutaAnterior("ALTER TABLE TABFUNDOINVEST DROP COD_TCE");
    Abre();
    pension::TdmCadFundoInv c(*dm);
    c.AbreCdsLista();
    c.Importar();
    EXPECT_EQ(Ultimo(), "Banco do exercício anterior não esta atualizado!!!");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVEST"), "1");
    // the sequences were aligned first: after RESTART WITH 50 the next number is 51
    EXPECT_EQ(Valor("SELECT GEN_ID(GEN_TABFUNDOINVEST, 1) FROM RDB$DATABASE"), "51");
    // No movement exists, so this sequence starts from the beginning. GEN_ID with step 1 advances
    // the sequence and returns the new value.
    EXPECT_EQ(Valor("SELECT GEN_ID(GEN_TABFUNDOINVESTMOV, 1) FROM RDB$DATABASE"), "1");
}

TEST_F(ImportacaoFundos, CopiaOsFundosQueFaltamUmaVez) {
    Anterior();
    Abre();
    pension::TdmCadFundoInv c(*dm);
    c.AbreCdsLista();
    c.Importar();
    EXPECT_EQ(Ultimo(), "Importação efetuada com Sucesso!!!");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVEST"), "2");
    const std::string codfi = Valor("SELECT CODFI FROM TABFUNDOINVEST WHERE COD_TCE = 200");
    const std::string pk = Valor("SELECT PK_TABFUNDOINVEST FROM TABFUNDOINVEST WHERE COD_TCE = 200");
    // The imported fund gets the next number of this year, not the 6 it had in the previous one.
    EXPECT_GT(std::stoi(codfi), 50);
    // 2026: last year's code goes into RENDAFIXA_ANT; empty columns stay null; MOEDA and the old RENDAFIXA_ANT are not copied
    EXPECT_EQ(Valor("SELECT COALESCE(RENDAFIXA, -1) || '/' || RENDAFIXA_ANT || '/' || DB || '/' || NOMEFUNDO || '/' || "
                    "VLRAPLICINICIAL FROM TABFUNDOINVEST WHERE COD_TCE = 200"),
              "-1/305/0/FUNDO NOVO/1500.50");
    // COALESCE returns the first filled column, so "<null>" proves that all three are null.
    EXPECT_EQ(Valor("SELECT COALESCE(LIMITEPERCCMN, MOEDA, OBSERVACAO) FROM TABFUNDOINVEST WHERE COD_TCE = 200"), "<null>");
    // the providers point to the new fund and have keys of their own
    EXPECT_EQ(Valor("SELECT CODFI || '/' || FK_TABFUNDOINVEST || '/' || NOMECUSTODIANTE || '/' || TEMPOATUACAO FROM TABFUNDOINVCUSTOD"),
              codfi + "/" + pk + "/CUSTODIANTE ANTIGO/12");
    EXPECT_NE(Valor("SELECT PK_TABFUNDOINVCUSTOD FROM TABFUNDOINVCUSTOD"), "7777");
    EXPECT_NE(Valor("SELECT PK_TABFUNDOINVGESTOR FROM TABFUNDOINVGESTOR"), "7778");
    EXPECT_GT(std::stoll(Valor("SELECT CODFIGESTOR FROM TABFUNDOINVGESTOR")), 0);
    // The list is reloaded after the import and shows the new fund beside fund 50.
    EXPECT_EQ(c.CdsLista.RecordCount(), 2);
    // a second run adds nothing
    c.Importar();
    EXPECT_EQ(Ultimo(), "Importação efetuada com Sucesso!!!");
    // Court code 200 now exists for entity 1, so the fund is recognised and its providers are not
    // copied again either.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVEST"), "2");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVCUSTOD"), "1");
}

// A fund is the same one only with the same court code and the same entity; a blank column is not copied.
TEST_F(ImportacaoFundos, MesmoCodigoDeOutraEntidadeEImportadoSemBrancos) {
    ExecutaAnterior(Fundo(5, 0, 100, "401", kCnpj, "FUNDO DA ENTIDADE 1"));
    // Same court code and CNPJ as the fund above, and a different entity: a match on the code
    // alone would skip it.
    ExecutaAnterior(Fundo(6, 0, 100, "401", kCnpj, "FUNDO DA ENTIDADE 2", 2));
    ExecutaAnterior("UPDATE TABFUNDOINVEST SET OBSERVACAO = '   ' WHERE CODFI = 6");
    Executa(Fundo(50, 0, 100, "401", kCnpj, "FUNDO DA ENTIDADE 1"));
    Abre();
    pension::TdmCadFundoInv c(*dm);
    c.AbreCdsLista();
    c.Importar();
    EXPECT_EQ(Ultimo(), "Importação efetuada com Sucesso!!!");
    EXPECT_EQ(Valor("SELECT LIST(EMPRESA || ':' || NOMEFUNDO, ',') FROM (SELECT * FROM TABFUNDOINVEST ORDER BY EMPRESA)"),
              "1:FUNDO DA ENTIDADE 1,2:FUNDO DA ENTIDADE 2");
    // The three blanks of last year arrive as null.
    EXPECT_EQ(Valor("SELECT OBSERVACAO FROM TABFUNDOINVEST WHERE EMPRESA = 2"), "<null>");
}

TEST_F(ImportacaoFundos, RegistroVazioELinhaRecusada) {
    Abre();
    {
        pension::TdmCadFundoInv c(*dm);
        c.AbreCdsLista();
        // Nothing to copy in either year still counts as a successful import.
        c.Importar();
        EXPECT_EQ(Ultimo(), "Importação efetuada com Sucesso!!!");
    }
    dm.reset();
    Anterior();
    Executa("CREATE EXCEPTION E_CUSTOD 'custodiante recusado'");
    Executa("GRANT USAGE ON EXCEPTION E_CUSTOD TO PUBLIC");
    // Refuses the custodian of the one fund to be imported, so the failure happens in the middle
    // of the copy.
    Executa("CREATE TRIGGER T_RECUSA_CUSTOD FOR TABFUNDOINVCUSTOD BEFORE INSERT AS BEGIN IF (NEW.NOMECUSTODIANTE = "
            "'CUSTODIANTE ANTIGO') THEN EXCEPTION E_CUSTOD; END");
    Abre();
    pension::TdmCadFundoInv c(*dm);
    c.AbreCdsLista();
    c.Importar();
    EXPECT_EQ(Ultimo().rfind("Erro ao Efetuar a Importação!!!", 0), 0u) << Ultimo();
    // The new fund and its manager must vanish together with the refused custodian, which leaves
    // fund 50 alone.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVEST"), "1");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVGESTOR"), "0");
    EXPECT_EQ(c.CdsLista.RecordCount(), 1);
}

}  // namespace
