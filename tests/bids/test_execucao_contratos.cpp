// The contract-execution documents (works requirements, fiscal documents, payments) on the contract fixture with
// the execution area (tests/bids/fixtures/execucao_contratos.sql): the files against schemas written from the
// document formats and against golden files, the selections, the marks and stored copies, the findings that stop
// a file and the refused registers that leave nothing behind; the bindings' own rules.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "bids/DocumentosExecucao.h"
#include "bids/GERA_MURAVE4_DOCUMENTOFISCAL.h"
#include "bids/GERA_MURAVE4_EXIGENCIASOBRAS.h"
#include "bids/GERA_MURAVE4_PAGAMENTO.h"
#include "bids/InstalacaoLicitacoes.h"
#include "bids/bindings/MURAVE4_DOCUMENTOFISCAL_2021_A.h"
#include "bids/bindings/MURAVE4_EXECUCAO_2021_A.h"
#include "bids/bindings/MURAVE4_EXIGENCIASOBRAS_2021_A.h"
#include "bids/bindings/MURAVE4_PAGAMENTO_2021_A.h"
#include "platform/os/ErroConversao.h"
#include "shell/RelatorioExecucaoMemoria.h"

using namespace qvor;
using namespace qvor::bids;
namespace fs = std::filesystem;

namespace {

using test::ComparaGabarito;
using test::LeArquivo;
using test::Valida;

// Root from which the generators and the bindings build each document's namespace. The literal
// namespace strings expected below, and the golden files, depend on this exact value.
constexpr const char* kBase = "https://tribunal.test";

// Counts the places where trecho starts. The search resumes one character after each hit, not
// after the whole match, so overlapping hits count too: "aa" in "aaa" gives 2. For the full tags
// searched here that makes no difference.
std::size_t Ocorrencias(const std::string& texto, const std::string& trecho) {
    std::size_t n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

class ExecucaoContratos : public ::testing::Test {
protected:
    // Every test starts from the plain fixtures. A test that needs more in the database calls
    // Prepara again itself, which throws this first installation away.
    void SetUp() override { Prepara({}); }
    // Builds a new installation from the two fixtures followed by the caller's scripts, and
    // replaces the previous one. The screen, the list and the clock belong to the test class and
    // are not reset here.
    void Prepara(std::vector<std::string> extra) {
        const fs::path f = test::PastaTestesLicitacoes() / "fixtures";
        // Both fixtures are inserted at the front, the second before the first, so the scripts run
        // as contratos.sql, execucao_contratos.sql, then the extras in the caller's order. The
        // execution area and the test triggers need the tables that come before them.
        extra.insert(extra.begin(), LeArquivo(f / "execucao_contratos.sql"));
        extra.insert(extra.begin(), LeArquivo(f / "contratos.sql"));
        base = std::make_unique<test::InstalacaoLicitacoes>(std::move(extra));
        // Taken again on every call, because the root folder belongs to the installation just
        // created. The folder must exist even when no file is written: fs::is_empty throws on a
        // missing path.
        pasta = base->inst->Root() / "xml";
        fs::create_directories(pasta);
    }
    // The arguments are the same for the three documents except for the layout, whose name is
    // derived from the prefix in the document's descriptor.
    ArgumentosGeracao Argumentos(DocumentoExecucao d) const {
        ArgumentosGeracao a;
        a.municipio = "3550";
        a.codigoEntidade = 101;
        a.pasta = pasta.string();
        a.layout = NomeLayout(Descritor(d).prefixoLayout);
        a.empresa = "1";
        return a;
    }
    // Hands out pointers into the current installation and into this test object. It is built anew
    // for every generation, so no pointer to an installation replaced by Prepara is kept.
    AmbienteGeracao Ambiente() {
        AmbienteGeracao amb;
        amb.dm = &base->DM();
        amb.tela = &tela;
        amb.lista = &lista;
        amb.relogio = &relogio;
        amb.salvamento.versao = "1.2.3.4";
        return amb;
    }
    // The three shortcuts run the whole generation as one call. They share tela and lista, so the
    // rows and findings of successive runs in one test add up unless the test clears them.
    void GeraObras() { GERA_XML_EXIGENCIAOBRAS(Argumentos(DocumentoExecucao::ExigenciasObras), Ambiente(), kBase); }
    void GeraFiscal() { GERA_XML_DOCUMENTOFISCAL(Argumentos(DocumentoExecucao::DocumentoFiscal), Ambiente(), kBase); }
    void GeraPagamento() { GERA_XML_PAGAMENTO(Argumentos(DocumentoExecucao::Pagamento), Ambiente(), kBase); }
    // The texts of the dialogs asked for so far, oldest first. They accumulate for the life of the
    // installation, so a test that generates several times compares the count before and after.
    std::vector<std::string> Mensagens() const {
        std::vector<std::string> r;
        for (const auto& p : base->dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }
    // For queries that give a single whole number. std::stoi throws on an empty or non-numeric
    // value, which fails the test instead of counting as zero.
    int Conta(const std::string& sql) { return std::stoi(base->Valor(sql)); }
    // The rows of a selection, run on a connection of its own.
    int Linhas(const TConsultaLic& consulta) {
        db::Connection c(base->inst->Params(base->inst->FiscalPath()));
        c.Open();
        db::Query q(c);
        AbreConsultaExecucao(q, consulta);
        return q.RecordCount();
    }

    std::unique_ptr<test::InstalacaoLicitacoes> base;
    shell::RelatorioExecucaoMemoria tela;
    // Shared by successive runs of one test. The tests that loop over cases set its linhas back to
    // 0 together with clearing the screen, so that each case starts like a first run.
    TListaArquivos lista;
    // The generators take the day from here and not from the machine, which is why the tests can
    // compare the sending date and the lot with literals.
    test::RelogioLicitacoes relogio;
    fs::path pasta;
};

// Has to run before the script made by Gatilho, since the trigger names this exception. The grant
// lets a user other than the exception's creator set it off through an update.
const std::string kRecusa =
    "CREATE EXCEPTION E_TESTE_RECUSA 'gravacao recusada';\nGRANT USAGE ON EXCEPTION E_TESTE_RECUSA TO PUBLIC;";

// Script of a trigger that refuses an update when the condition, written over NEW and OLD, is
// true; inserts pass. SET TERM changes the terminator because the trigger body itself contains
// semicolons. The trigger name is fixed, so a database can take one of these.
std::string Gatilho(const std::string& tabela, const std::string& condicao) {
    return "SET TERM ^ ;\nCREATE TRIGGER T_RECUSA_ENVIO FOR " + tabela + " BEFORE UPDATE AS BEGIN IF (" + condicao +
           ") THEN EXCEPTION E_TESTE_RECUSA; END^\nSET TERM ; ^";
}

}  // namespace

// Covers the two ways a works reaches the file: 501 through contract 12 and 502 through a
// commitment. The second generation at the end relies on the marks left by the first.
TEST_F(ExecucaoContratos, ObrasDeUmContratoEDeUmEmpenhoGeramOPrimeiroLote) {
    GeraObras();
    const fs::path arquivo = pasta / "MURAVE4_EXIGENCIAOBRA_LT1.XML";
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(tela.Memo()) << ::testing::PrintToString(Mensagens());
    // The folder must hold the finished file alone, with no working copy left beside it.
    EXPECT_FALSE(fs::exists(arquivo.string() + ".tmp"));
    Valida(arquivo, "exigenciasobras/MURAVE4_EXIGENCIASOBRAS_2026_A.XSD");
    ComparaGabarito(arquivo, "MURAVE4_EXIGENCIAOBRA_LT1.XML");
    const std::string texto = LeArquivo(arquivo);
    // The default namespace ends in a blank and the one bound to ns1 does not. Namespace names are
    // compared character by character, so these are two different names and both spellings are
    // pinned.
    EXPECT_NE(texto.find("<ns1:ExigenciasObras xmlns=\"https://tribunal.test/murave/xml/exigenciasobras \""),
              std::string::npos);
    EXPECT_NE(texto.find("xmlns:ns1=\"https://tribunal.test/murave/xml/exigenciasobras\""), std::string::npos);
    EXPECT_NE(texto.find("xsi:schemaLocation=\"https://tribunal.test/murave/xml/exigenciasobras "
                         "file:../exigenciasobras/MURAVE4_EXIGENCIASOBRAS_2026_A.XSD\""),
              std::string::npos);
    // The year must lie between the descriptor's opening and closing tags. If it were missing, ano
    // would be npos, the largest value, and the comparison with the closing tag would fail.
    const auto descritor = texto.find("<ns1:Descritor>"), ano = texto.find("<ns3:AnoExercicio>2026</ns3:AnoExercicio>");
    ASSERT_NE(descritor, std::string::npos);
    EXPECT_LT(descritor, ano);
    EXPECT_LT(ano, texto.find("</ns1:Descritor>"));
    // contract 12 first ("ORDER BY 1"), then the commitment's works under "9999999"
    const auto primeira = texto.find("<ns1:CodigoAjuste>2026000000123</ns1:CodigoAjuste>"),
               segunda = texto.find("<ns1:CodigoAjuste>2026000000200</ns1:CodigoAjuste>");
    // Only the second position needs its own check: a missing first one is npos and fails the
    // "less than" by itself, while a missing second one would let any first position pass.
    ASSERT_NE(segunda, std::string::npos);
    EXPECT_LT(primeira, segunda);
    // Works 501 is not a sanitation works and writes the plain "N" element; works 502 is one and
    // writes the group instead. The two elements exclude each other within a works.
    EXPECT_EQ(Ocorrencias(texto, "<ns1:ObraRodoviariaSaneamentoNao>N</ns1:ObraRodoviariaSaneamentoNao>"), 1u);
    EXPECT_EQ(Ocorrencias(texto, "<ns1:ObraRodoviariaSaneamentoSim>"), 1u);
    // two licences of one date by ID (the installation's first), then none for the commitment's works
    const auto li = texto.find("<ns2:NumLicenca>LI-1</ns2:NumLicenca>"), lp = texto.find("<ns2:NumLicenca>LP-2</ns2:NumLicenca>");
    ASSERT_NE(lp, std::string::npos);
    EXPECT_LT(li, lp);
    EXPECT_LT(texto.find("<ns2:TipoLicenciamento>2</ns2:TipoLicenciamento>"),
              texto.find("<ns2:TipoLicenciamento>1</ns2:TipoLicenciamento>"));
    EXPECT_EQ(texto.find("LO-P1"), std::string::npos);  // the other partition's licence
    EXPECT_EQ(Ocorrencias(texto, "<ns1:LicencaAmbientalNao>N</ns1:LicencaAmbientalNao>"), 1u);

    // Mark, date and lot are written together for the agreements behind both works, 1 and 6.
    // Counting 2 with all the conditions in one query shows that neither was left half marked.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM AJUSTE_MURAVE WHERE PK_AJUSTE_MURAVE IN (1, 6) AND ENVIOU_TCE_CADOBRA = 'S' "
                    "AND DTENVIO_TCE_CADOBRA = '2026-09-04' AND LOTEENVIO_TCE_CADOBRA = 1"),
              2);
    // The stored copy of this document is keyed by the agreement alone, so CHAVE2 stays null. The
    // fiscal documents and the payments need a second key.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'AJUSTE_MURAVE(OBRA)' AND CHAVE IN ('1', '6') "
                    "AND CHAVE2 IS NULL AND ARQUIVO IS NOT NULL AND USUARIO = '" + base->DM().GetQVOR_Login() + "'"),
              2);
    EXPECT_TRUE(Mensagens().empty());
    ASSERT_EQ(tela.Linhas().size(), 1u);
    EXPECT_EQ(tela.Linhas()[0].nome, "MURAVE4_EXIGENCIAOBRA_LT1.XML");
    EXPECT_EQ(tela.Linhas()[0].registros, "2");
    EXPECT_EQ(tela.Linhas()[0].descricao, "Exigência Obras");
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoGerado);
    EXPECT_EQ(tela.Label(), "MURAVE4_EXIGENCIAOBRA_LT1.XML");

    // nothing marked any more: a row of 0 records, done, no file
    GeraObras();
    // The screen was not cleared, so the second run adds its row after the first. Having nothing
    // to send counts as done, not as an error, and creates no lot 2.
    ASSERT_EQ(tela.Linhas().size(), 2u);
    EXPECT_EQ(tela.Linhas()[1].registros, "0");
    EXPECT_EQ(tela.Linhas()[1].estado, shell::kEstadoGerado);
    EXPECT_FALSE(fs::exists(pasta / "MURAVE4_EXIGENCIAOBRA_LT2.XML"));
}

// Only a capital "S" selects the sanitation group. With "s" works 502 falls to the plain element,
// which then appears twice, and the question that belongs to the group disappears with it.
TEST_F(ExecucaoContratos, SaneamentoSoComSMaiusculo) {
    base->Executa("UPDATE CADOBRA SET OBRA_SANEAMENTO = 's' WHERE SEQUENCIAL = 502");
    GeraObras();
    const std::string texto = LeArquivo(pasta / "MURAVE4_EXIGENCIAOBRA_LT1.XML");
    EXPECT_EQ(Ocorrencias(texto, "<ns1:ObraRodoviariaSaneamentoNao>N</ns1:ObraRodoviariaSaneamentoNao>"), 2u);
    EXPECT_EQ(texto.find("ObraRodoviariaSaneamentoSim"), std::string::npos);
    EXPECT_EQ(texto.find("HouveLevantamentoCondicoesFisicasAreasSelecionadas"), std::string::npos);
}

// A licence's kind gives its code whatever its case and surrounding blanks; the licences of a works come by
// date, then by their number.
TEST_F(ExecucaoContratos, LicencasDaObraCodigoEOrdem) {
    // Opens a new connection on each call, so the rows are read afresh after every update made by
    // the cases below. It returns the licences of works 501 in partition 0, in the order of the
    // selection.
    const auto licencas = [&] {
        db::Connection c(base->inst->Params(base->inst->FiscalPath()));
        c.Open();
        db::Query q(c);
        AbreConsultaExecucao(q, ConsultaLicencasObra("501", 0));
        std::vector<std::pair<std::string, std::string>> r;  // (ID, code)
        for (q.First(); !q.Eof(); q.Next()) {
            std::string codigo = q.FieldByName("TIPO_LICENCIAMENTO").AsString();  // one character, blank when none
            while (!codigo.empty() && codigo.back() == ' ') codigo.pop_back();
            r.emplace_back(q.FieldByName("ID").AsString(), codigo);
        }
        return r;
    };
    // tipo is a piece of SQL with its own quotes, so that NULL can be a case too. For example '
    // Licença prévia ' must give "1", while the bare word 'licença' matches no kind and gives no
    // code.
    struct Caso {
        const char* tipo;
        const char* codigo;
    } casos[] = {
        {"' Licença prévia '", "1"}, {"'LICENÇA DE INSTALAÇÃO'", "2"}, {"'licença de operação'", "3"},
        {"' Autorização Ambiental'", "4"}, {"'licença'", ""}, {"NULL", ""},
    };
    for (const Caso& k : casos) {
        base->Executa(std::string("UPDATE CADOBRA_LICENCA SET TIPO_LICENCA = ") + k.tipo + " WHERE PK_CADOBRA_LICENCA = 1");
        const auto r = licencas();
        ASSERT_EQ(r.size(), 2u);
        // The licence with key 1 carries ID 2. Both licences have the same date here, so the ID
        // decides and the altered one comes second.
        EXPECT_EQ(r[1], (std::pair<std::string, std::string>{"2", k.codigo})) << k.tipo;
    }
    // Now one day earlier than the other licence. The date outweighs the ID, so licence 2 moves
    // ahead of licence 1.
    base->Executa("UPDATE CADOBRA_LICENCA SET DTLICENCA = '2025-01-04' WHERE PK_CADOBRA_LICENCA = 1");
    const auto r = licencas();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].first, "2");  // the earlier date first, though its number is higher
    EXPECT_EQ(r[1].first, "1");
}

// A second works, 503, is tied to the contract that already has 501. The document has no field to
// tell works apart, so the generation stops with a finding instead of writing both.
TEST_F(ExecucaoContratos, DuasObrasNoMesmoContratoDaoUmaMensagemENadaMais) {
    base->Executa("INSERT INTO CADOBRA (PK_CADOBRA, DB, EMPRESA, SEQUENCIAL, REL_IMPACTO_AMBIENTAL, OBRA_SANEAMENTO, "
                  "DTEMISSOS) VALUES (3, 0, 1, 503, 'S', 'N', '2025-01-01')");
    base->Executa("INSERT INTO CONTRATOS_OBRA (PK_CONTRATOS_OBRA, DB, FK_CADOBRA, FK_CONTRATOS, CONTRATO) VALUES (2, 0, 3, 1, 12)");
    GeraObras();
    // Comparing the whole memo also proves that the finding appears once, not once for each of the
    // two works.
    EXPECT_EQ(tela.Memo(),
              std::vector<std::string>{
                  "Obra: \"Foi informado mais de uma obra para o contrato 12. Considerando que no arquivo \"EXIGENCIA "
                  "OBRAS\" não há distinção de Obras, informe manualmente os dados da \"EXIGENCIA OBRAS\" no Portal Murave"});
    EXPECT_TRUE(Mensagens().empty());  // no closing message of its own
    EXPECT_TRUE(fs::is_empty(pasta));
    // The commitment's agreement has nothing wrong with it, yet it stays marked "X" as well: one
    // finding holds back the whole file, not just the row it concerns.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM AJUSTE_MURAVE WHERE ENVIOU_TCE_CADOBRA = 'X'"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoErros);
}

TEST_F(ExecucaoContratos, ValoresEmFaltaBloqueiamOArquivo) {
    // Each case breaks one value, expects exactly one finding and then restores the value. Blanks
    // count as empty: ' ' as a licence number and '  ' as the impact report are refused like NULL.
    // A licence kind that matches no code is reported as an empty kind.
    struct Caso {
        const char* altera;
        const char* desfaz;
        const char* mensagem;
    } casos[] = {
        {"UPDATE CADOBRA SET DTEMISSOS = NULL WHERE SEQUENCIAL = 501",
         "UPDATE CADOBRA SET DTEMISSOS = '2025-02-10' WHERE SEQUENCIAL = 501",
         "Obra: \"Data de Emissão de Ordem de Serviço\" não pode ser vazia para o Número da Obra: 501"},
        {"UPDATE CADOBRA_LICENCA SET TIPO_LICENCA = 'Licença qualquer' WHERE PK_CADOBRA_LICENCA = 1",
         "UPDATE CADOBRA_LICENCA SET TIPO_LICENCA = ' Licença prévia ' WHERE PK_CADOBRA_LICENCA = 1",
         "Obra - Licença Ambiental: \"Tipo de Licenciamento\" não pode ser vazio para o Número da Obra: 501"},
        {"UPDATE CADOBRA_LICENCA SET NUMLICENCA = ' ' WHERE PK_CADOBRA_LICENCA = 2",
         "UPDATE CADOBRA_LICENCA SET NUMLICENCA = 'LI-1' WHERE PK_CADOBRA_LICENCA = 2",
         "Obra - Licença Ambiental: \"Número da Licença\" não pode ser vazio para o Número da Obra: 501"},
        {"UPDATE CADOBRA_LICENCA SET DTLICENCA = NULL WHERE PK_CADOBRA_LICENCA = 2",
         "UPDATE CADOBRA_LICENCA SET DTLICENCA = '2025-01-05' WHERE PK_CADOBRA_LICENCA = 2",
         "Obra - Licença Ambiental: \"Data da Licença\" não pode ser vazio para o Número da Obra: 501"},
        {"UPDATE CADOBRA SET REL_IMPACTO_AMBIENTAL = '  ' WHERE SEQUENCIAL = 502",
         "UPDATE CADOBRA SET REL_IMPACTO_AMBIENTAL = 'N' WHERE SEQUENCIAL = 502",
         "Obra: \"Existe Relatório de Impacto Ambiental\" não pode ser vazio para o Número da Obra: 502"},
        {"UPDATE CADOBRA SET TEC_ART6IXLEI866693 = NULL WHERE SEQUENCIAL = 502",
         "UPDATE CADOBRA SET TEC_ART6IXLEI866693 = 'N' WHERE SEQUENCIAL = 502",
         "Obra: \"As Áreas Selecionadas Adotam os Critérios Técnicos dos Artigos da Lei nº 8.666/93\" não pode ser "
         "vazio para o Número da Obra: 502"},
        {"UPDATE CADOBRA SET OBRA_SANEAMENTO = NULL WHERE SEQUENCIAL = 501",
         "UPDATE CADOBRA SET OBRA_SANEAMENTO = 'N' WHERE SEQUENCIAL = 501",
         "Obra: \"Obra Rodoviária com Saneamento\" não pode ser vazio para o Número da Obra: 501"},
        {"UPDATE AJUSTE_MURAVE SET NUMAJUSTE = NULL WHERE PK_AJUSTE_MURAVE = 6",
         "UPDATE AJUSTE_MURAVE SET NUMAJUSTE = '2026000000200' WHERE PK_AJUSTE_MURAVE = 6",
         "Licitação: O \"Código do Ajuste MURAVE\" não pode ser vazio para o Processo Licitatório: 10/2025"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        base->Executa(c.altera);
        // The memo is compared whole, so the finding of the previous case has to be cleared first.
        // The dialogs are not cleared, hence the count taken before generating.
        tela.LimpaTela();
        lista.linhas = 0;
        const std::size_t antes = Mensagens().size();
        GeraObras();
        EXPECT_EQ(tela.Memo(), std::vector<std::string>{c.mensagem});
        // The run asks for one closing dialog however the finding arose. ASSERT guards the back()
        // that follows, which needs a non-empty list.
        ASSERT_EQ(Mensagens().size(), antes + 1);
        EXPECT_EQ(Mensagens().back(), "Erro ao Gerar o(s) Arquivo(s)!!!");
        // These findings turn the screen to tab 1. The empty dates in DataVaziaBloqueiaSemCaixa
        // stop the file too, but open no dialog and leave the screen on tab 0.
        EXPECT_EQ(tela.Aba(), 1);
        EXPECT_EQ(tela.Linhas().back().estado, shell::kEstadoErros);
        EXPECT_TRUE(fs::is_empty(pasta));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM AJUSTE_MURAVE WHERE ENVIOU_TCE_CADOBRA = 'X'"), 2);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
        // Without restoring the value the next case would report two findings and its one-line
        // memo would not match.
        base->Executa(c.desfaz);
    }
}

// Drives the generator directly, because a run with findings leaves no file to look at. The
// document in memory shows what stands in for each missing value.
TEST_F(ExecucaoContratos, MarcadoresDosValoresEmFaltaNoDocumento) {
    base->Executa("UPDATE CADOBRA SET DTEMISSOS = NULL, ALVARA_CONST_OBRA = NULL WHERE SEQUENCIAL = 501");
    base->Executa("UPDATE CADOBRA_LICENCA SET TIPO_LICENCA = NULL, NUMLICENCA = NULL, DTLICENCA = NULL WHERE PK_CADOBRA_LICENCA = 2");
    TGeradorExigenciasObras g(kBase);
    TExecucaoLicitacao run(g, Argumentos(DocumentoExecucao::ExigenciasObras), Ambiente());
    // Escreve returns true even though values are missing; the findings are told by Erros(). A
    // caller has to look at both before saving the document.
    ASSERT_TRUE(g.Escreve(run));
    EXPECT_TRUE(run.Erros());
    const std::string texto = run.Documento.Texto();
    // The substitutes differ by field: "NA" for the permit and the date of the service order, 0
    // for the licence's kind and number, and the first day of year 1 for the licence's date.
    EXPECT_NE(texto.find("<ns1:ConstaAlvaraConstrucaoObra>NA</ns1:ConstaAlvaraConstrucaoObra>"), std::string::npos);
    EXPECT_NE(texto.find("<ns1:DataEmissaoOrdemServico_Dt>NA</ns1:DataEmissaoOrdemServico_Dt>"), std::string::npos);
    EXPECT_NE(texto.find("<ns2:TipoLicenciamento>0</ns2:TipoLicenciamento>"), std::string::npos);
    EXPECT_NE(texto.find("<ns2:NumLicenca>0</ns2:NumLicenca>"), std::string::npos);
    EXPECT_NE(texto.find("<ns2:DataLicenca>0001-01-01</ns2:DataLicenca>"), std::string::npos);
    // One finding for each value set to NULL above: two in the works and three in the licence.
    EXPECT_EQ(tela.Memo().size(), 5u);
}

TEST_F(ExecucaoContratos, RegistroRecusadoDasObrasMostraOErroDoBanco) {
    // The installation is rebuilt with a trigger that refuses the change to "S", so the document
    // is written correctly and the failure comes at the registration step.
    Prepara({kRecusa, Gatilho("AJUSTE_MURAVE", "NEW.ENVIOU_TCE_CADOBRA = 'S'")});
    GeraObras();
    ASSERT_EQ(Mensagens().size(), 1u);
    // rfind with position 0 can match only at the start, so this tests a prefix. The database's
    // own text follows it, which the works' message includes and the payments' message does not.
    EXPECT_EQ(Mensagens()[0].rfind("Erro ao registrar o Envio!!! \r", 0), 0u) << Mensagens()[0];
    EXPECT_NE(Mensagens()[0].find("gravacao recusada"), std::string::npos) << Mensagens()[0];
    EXPECT_TRUE(fs::is_empty(pasta));
    // Date and lot must be null as well as the mark still "X": a refused registration leaves the
    // rows as they were, ready for another attempt.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM AJUSTE_MURAVE WHERE ENVIOU_TCE_CADOBRA = 'X' AND LOTEENVIO_TCE_CADOBRA IS NULL "
                    "AND DTENVIO_TCE_CADOBRA IS NULL"),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoErros);
}

// Both runs use the same list without clearing it in between. What the refused works run gathered
// must not be registered with the fiscal documents, so exactly the two copies of VIEWLIQ may
// exist.
TEST_F(ExecucaoContratos, DocumentoFiscalDepoisDeObrasRecusadasGuardaSoOsSeus) {
    base->Executa("UPDATE CADOBRA SET DTEMISSOS = NULL WHERE SEQUENCIAL = 502");
    GeraObras();
    GeraFiscal();
    EXPECT_TRUE(fs::is_regular_file(pasta / "MURAVE4_DOCUMENTOFISCAL_LT5.XML"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'VIEWLIQ'"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM AJUSTE_MURAVE WHERE ENVIOU_TCE_CADOBRA = 'X'"), 2);
}

// Two liquidations of one commitment go into one file. Their fiscal documents come from different
// tables, and the marks have to reach the source row of each.
TEST_F(ExecucaoContratos, DocumentosFiscaisDaEntidadeEmUmArquivo) {
    GeraFiscal();
    const fs::path arquivo = pasta / "MURAVE4_DOCUMENTOFISCAL_LT5.XML";
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(tela.Memo()) << ::testing::PrintToString(Mensagens());
    Valida(arquivo, "documentofiscal/MURAVE4_DOCUMENTOFISCAL_2026_A.XSD");
    ComparaGabarito(arquivo, "MURAVE4_DOCUMENTOFISCAL_LT5.XML");
    const std::string texto = LeArquivo(arquivo);
    EXPECT_NE(texto.find("<ns1:DocumentoFiscal xmlns=\"https://tribunal.test/murave/xml/documentofiscal \""),
              std::string::npos);
    EXPECT_NE(texto.find("<ns3:TipoDocumento>DOCUMENTO-FISCAL</ns3:TipoDocumento>"), std::string::npos);
    EXPECT_EQ(Ocorrencias(texto, "<ns1:ArrayDocumentoFiscal>"), 2u);  // entity 2's liquidation stays out
    EXPECT_NE(texto.find("<ns1:MedicaoNumero>0</ns1:MedicaoNumero>"), std::string::npos);
    EXPECT_NE(texto.find("<ns1:MedicaoNumero>3</ns1:MedicaoNumero>"), std::string::npos);
    // Amounts have a point, two decimals and no thousands separator: 1234.5 becomes 1234.50.
    EXPECT_NE(texto.find("<ns1:DocumentoFiscalValor>1500.00</ns1:DocumentoFiscalValor>"), std::string::npos);
    EXPECT_NE(texto.find("<ns1:DocumentoFiscalValor>1234.50</ns1:DocumentoFiscalValor>"), std::string::npos);
    EXPECT_LT(texto.find("<ns1:DocumentoFiscalUF>SP</ns1:DocumentoFiscalUF>"),
              texto.find("<ns1:DocumentoFiscalDataEmissao>2025-03-04</ns1:DocumentoFiscalDataEmissao>"));
    EXPECT_EQ(texto.find("6661"), std::string::npos);

    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESLIQ WHERE PK_DESLIQ IN (601, 602) AND ENVIOU_DOC_TCE = 'S' "
                    "AND DTENVIO_DOC_TCE = '2026-09-04' AND LOTEENVIO_TCE = 5"),
              2);
    // The document of liquidation 1 comes from NOTA and that of liquidation 2 from
    // VIEWLIQ_DOCFISCAL. Each source row is marked with the same lot as its liquidation in DESLIQ.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM NOTA WHERE PK_NOTA = 701 AND ENVIOU_TCE = 'S' AND DTENVIO_TCE = '2026-09-04' "
                    "AND LOTEENVIO_TCE = 5"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VIEWLIQ_DOCFISCAL WHERE PK_VIEWLIQ_DOCFISCAL = 801 AND ENVIOU_TCE = 'S' "
                    "AND LOTEENVIO_TCE = 5"),
              1);
    // Liquidation 603 belongs to the other entity and keeps its mark, waiting for that entity's
    // own generation.
    EXPECT_EQ(base->Valor("SELECT ENVIOU_DOC_TCE FROM DESLIQ WHERE PK_DESLIQ = 603"), "X");
    // A lot of 30 already stands in this table, yet the new file got 5. The fiscal document's
    // counter does not run over the whole table, as DescritoresEEntidade also checks.
    EXPECT_EQ(base->Valor("SELECT LOTEENVIO_TCE FROM DESLIQ WHERE PK_DESLIQ = 605"), "30");
    // CHAVE is the commitment's key and CHAVE2 the number of the liquidation within it. Both are
    // compared as text.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'VIEWLIQ' AND CHAVE = '401' "
                    "AND CHAVE2 IN ('1', '2') AND ARQUIVO IS NOT NULL"),
              2);
    EXPECT_TRUE(Mensagens().empty());
    EXPECT_EQ(tela.Linhas()[0].descricao, "Documento Fiscal");
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoGerado);
}

// The changes are not undone, so every case builds on those before it and the order matters. The
// agreement is removed from the commitment in the third case and never put back, so the fourth can
// find its 2 rows only through the contract.
TEST_F(ExecucaoContratos, RamosDoDocumentoFiscal) {
    struct Caso {
        const char* altera;
        std::int64_t entidade;
        int linhas;
        const char* porque;
    } casos[] = {
        {"UPDATE CADLICITACAO SET GERA_CONTRATO_TCE = NULL WHERE PK_CADLICITACAO = 10", 1, 2, "pelo contrato (nulo)"},
        {"UPDATE CADLICITACAO SET GERA_CONTRATO_TCE = 'N' WHERE PK_CADLICITACAO = 10", 1, 2, "pelo empenho"},
        {"UPDATE DESPES SET FK_AJUSTE_MURAVE = NULL WHERE PK_DESPES = 401", 1, 0, "empenho sem ajuste"},
        {"UPDATE CADLICITACAO SET GERA_CONTRATO_TCE = 'S' WHERE PK_CADLICITACAO = 10", 1, 2, "pelo contrato"},
        {"UPDATE DESPES SET ENVIOU_TCE = 'X' WHERE PK_DESPES = 401", 1, 0, "empenho não enviado"},
        {"UPDATE DESPES SET ENVIOU_TCE = 'S' WHERE PK_DESPES = 401", 2, 1, "a outra entidade"},
        {"UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S' WHERE PK_DESLIQ = 601", 1, 1, "documento já enviado"},
        {"UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'N' WHERE PK_DESLIQ = 601", 1, 1, "documento não marcado"},
    };
    for (const Caso& c : casos) {
        base->Executa(c.altera);
        EXPECT_EQ(Linhas(ConsultaDocumentosFiscais(c.entidade, 0)), c.linhas) << c.porque;
    }
    // Runs on the state left by the last case, in which partition 0 still gives one row, so the 0
    // here comes from the partition.
    EXPECT_EQ(Linhas(ConsultaDocumentosFiscais(1, 1)), 0) << "outra partição";
}

// An empty date the document needs is a finding of the row, never day zero: no file, no mark, no box.
TEST_F(ExecucaoContratos, DataVaziaBloqueiaSemCaixa) {
    // pagamento tells which document the case generates. The last case empties the date of a
    // fiscal document already sent, which still stops the payment, because the payment repeats
    // that date.
    struct Caso {
        const char* altera;
        const char* desfaz;
        bool pagamento;
        const char* mensagem;
    } casos[] = {
        {"UPDATE NOTA SET DTLAN = NULL WHERE PK_NOTA = 701", "UPDATE NOTA SET DTLAN = '2025-03-04' WHERE PK_NOTA = 701",
         false, "Documento Fiscal: Data de Emissão do Documento Fiscal não informada - Empenho: 41 - Liquidação: 1"},
        {"UPDATE VIEWLIQ_DOCFISCAL SET DATADOC = NULL", "UPDATE VIEWLIQ_DOCFISCAL SET DATADOC = '2025-03-06'", false,
         "Documento Fiscal: Data de Emissão do Documento Fiscal não informada - Empenho: 41 - Liquidação: 2"},
        {"UPDATE DESPAG SET DTPAG = NULL WHERE PK_DESPAG = 1103",
         "UPDATE DESPAG SET DTPAG = '2025-04-12' WHERE PK_DESPAG = 1103", true,
         "Pagamento: Data do Pagamento não informada - Empenho: 41 - Subempenho: 13"},
        {"UPDATE NOTA SET DTLAN = NULL WHERE PK_NOTA = 703", "UPDATE NOTA SET DTLAN = '2025-01-30' WHERE PK_NOTA = 703",
         true, "Pagamento: Data de Emissão do Documento Fiscal não informada - Empenho: 41 - Subempenho: 11"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        base->Executa(c.altera);
        tela.LimpaTela();
        lista.linhas = 0;
        c.pagamento ? GeraPagamento() : GeraFiscal();
        ASSERT_FALSE(tela.Memo().empty());
        // Only the first finding is compared, since a run may add further lines to the memo.
        EXPECT_EQ(tela.Memo()[0], c.mensagem);
        EXPECT_TRUE(Mensagens().empty());
        EXPECT_EQ(tela.Aba(), 0);
        EXPECT_TRUE(fs::is_empty(pasta));
        // The three are liquidations 601 and 602 and the other entity's 603. Any mark written by
        // the stopped run would lower the number.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESLIQ WHERE ENVIOU_DOC_TCE = 'X'"), 3);
        // Counts the payment of amount 0 too. It is never selected, but it is marked "X" like the
        // other two.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESSUB WHERE ENVIOU_TCE = 'X'"), 3);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
        EXPECT_EQ(tela.Linhas().back().estado, shell::kEstadoErros);
        base->Executa(c.desfaz);
    }
}

// Three payments are marked and two are sent. They also differ in the social security deduction:
// the one of 800.00 has it, the one of 250.50 does not.
TEST_F(ExecucaoContratos, PagamentosMarcadosComARetencaoPrevidenciaria) {
    GeraPagamento();
    const fs::path arquivo = pasta / "MURAVE4_PAGAMENTO_LT7.XML";
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(tela.Memo()) << ::testing::PrintToString(Mensagens());
    Valida(arquivo, "pagamento/MURAVE4_PAGAMENTO_2026_A.XSD");
    ComparaGabarito(arquivo, "MURAVE4_PAGAMENTO_LT7.XML");
    const std::string texto = LeArquivo(arquivo);
    EXPECT_EQ(Ocorrencias(texto, "<ns1:ArrayPagamento>"), 2u);  // the payment of 0 is not selected
    EXPECT_EQ(Ocorrencias(texto, "<ns1:Pagto>"), 2u);
    // The inner element must carry the ns1 prefix. An unprefixed one would fall into the default
    // namespace, the name that ends in a blank.
    EXPECT_EQ(texto.find("<Pagto"), std::string::npos);
    const auto pago800 = texto.find("<ns1:NotaFiscalValorPago>800.00</ns1:NotaFiscalValorPago>"),
               pago250 = texto.find("<ns1:NotaFiscalValorPago>250.50</ns1:NotaFiscalValorPago>");
    ASSERT_NE(pago800, std::string::npos);
    ASSERT_NE(pago250, std::string::npos);
    const std::string sim = "<ns1:RecolhidoEncargosPrevidenciario>S</ns1:RecolhidoEncargosPrevidenciario>",
                      nao = "<ns1:RecolhidoEncargosPrevidenciario>N</ns1:RecolhidoEncargosPrevidenciario>";
    // The search for the tag starts at the payment's amount, so it reaches the tag of that same
    // payment and not the first one in the file. compare gives 0 when the texts are equal; a
    // missing tag makes it throw, which fails the test too.
    EXPECT_EQ(texto.compare(texto.find("<ns1:RecolhidoEncargosPrevidenciario>", pago800), sim.size(), sim), 0);
    EXPECT_EQ(texto.compare(texto.find("<ns1:RecolhidoEncargosPrevidenciario>", pago250), nao.size(), nao), 0);
    EXPECT_LT(texto.find("<ns1:DocumentoFiscalDataEmissao>2025-01-30</ns1:DocumentoFiscalDataEmissao>"),
              texto.find("<ns1:DocumentoFiscalUF>MG</ns1:DocumentoFiscalUF>"));

    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESSUB WHERE PK_DESSUB IN (1001, 1003) AND ENVIOU_TCE = 'S' "
                    "AND DTENVIO_TCE = '2026-09-04' AND LOTEENVIO_TCE = 7"),
              2);
    // The payment of amount 0 was left out of the file, so it must not be marked as sent.
    EXPECT_EQ(base->Valor("SELECT ENVIOU_TCE FROM DESSUB WHERE PK_DESSUB = 1002"), "X");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'DESSUB' AND CHAVE = '401' "
                    "AND CHAVE2 IN ('11', '13')"),
              2);
    EXPECT_EQ(tela.Linhas()[0].descricao, "Pagamento");
    EXPECT_EQ(tela.Linhas()[0].estado, shell::kEstadoGerado);
}

// The cases run in order on the same rows and are not undone. The third leaves deduction 1401 at
// "N" and the fourth marks a deduction of another account, so afterwards no payment has one that
// counts.
TEST_F(ExecucaoContratos, RetencaoPrevidenciaria) {
    struct Caso {
        const char* altera;
        const char* numsub;
        int particao;
        int linhas;
        const char* porque;
    } casos[] = {
        {"UPDATE DESCSUB SET COMP = 'S' WHERE PK_DESCSUB = 1401", "11", 0, 1, "conta 218830102"},
        {"UPDATE DESCSUB SET COMP = 'S' WHERE PK_DESCSUB = 1401", "11", 1, 0, "outra partição"},
        {"UPDATE DESCSUB SET COMP = 'N' WHERE PK_DESCSUB = 1401", "11", 0, 0, "comp N"},
        {"UPDATE DESCSUB SET COMP = 'S' WHERE PK_DESCSUB = 1403", "13", 0, 0, "outra conta"},
    };
    for (const Caso& c : casos) {
        base->Executa(c.altera);
        EXPECT_EQ(Linhas(ConsultaRetencaoPrevidenciaria("401", c.numsub, c.particao)), c.linhas) << c.porque;
    }
    // comp "N" writes "N" in the file
    GeraPagamento();
    const std::string texto = LeArquivo(pasta / "MURAVE4_PAGAMENTO_LT7.XML");
    // Sub-commitment 11 wrote "S" with the plain fixture; with its deduction at "N" no payment in
    // the file may say "S".
    EXPECT_EQ(texto.find("<ns1:RecolhidoEncargosPrevidenciario>S<"), std::string::npos);
}

// The payments selected: only those with a payment order, once per order, and only when the liquidation's fiscal
// document went to the court.
TEST_F(ExecucaoContratos, RamosDosPagamentos) {
    // Unlike the fiscal document's branches, these cases are undone one by one, so each starts
    // from the 2 payments checked first. Without its order payment 13 drops out, leaving 1; with a
    // second order it comes twice, giving 3 with payment 11. Both payments hang on liquidation
    // 604, so setting that back to "X" leaves none.
    struct Caso {
        const char* altera;
        const char* desfaz;
        int linhas;
        const char* porque;
    } casos[] = {
        {"DELETE FROM SUBORD WHERE PK_SUBORD = 1303",
         "INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, FK_ORDPAG) VALUES (1303, 0, 401, 13, 1201)", 1,
         "pagamento sem ordem"},
        {"INSERT INTO SUBORD (PK_SUBORD, DB, PKEMP, NUMSUB, FK_ORDPAG) VALUES (1304, 0, 401, 13, 1201)",
         "DELETE FROM SUBORD WHERE PK_SUBORD = 1304", 3, "duas ordens do mesmo subempenho"},
        {"UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'X' WHERE PK_DESLIQ = 604",
         "UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'S' WHERE PK_DESLIQ = 604", 0, "documento fiscal ainda não enviado"},
    };
    EXPECT_EQ(Linhas(ConsultaPagamentos(1, 0)), 2);
    for (const Caso& c : casos) {
        base->Executa(c.altera);
        EXPECT_EQ(Linhas(ConsultaPagamentos(1, 0)), c.linhas) << c.porque;
        base->Executa(c.desfaz);
    }
}

// The deduction read with each payment by the selection gives what the per-payment look-up it replaced gave, on
// every payment of the fixture, without and with a partition: a deduction of the right account, one of another
// account, one not marked for the social security, two of one sub-commitment, one of another partition.
TEST_F(ExecucaoContratos, RetencaoLidaNaSelecaoIgualAConsultaPorPagamento) {
    // the per-payment statement as it was run once for every payment
    const std::string antiga =
        "select a.pkemp from descsub a inner join recdis b on b.ficha = a.ficha and b.DB = a.DB "
        "inner join extra c on c.extra = b.ficha_extra and b.empresa  = c.empresa and c.DB = a.DB "
        "where a.comp = 'S' and c.balco_tce IN ('218830102') and a.pkemp = :pkemp and a.numsub = :numsub";
    // A second deduction for sub-commitment 11. Were the selection to join the deductions instead
    // of testing whether one exists, payment 11 would come out twice.
    base->Executa("INSERT INTO DESCSUB (PK_DESCSUB, DB, PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1404, 0, 401, 11, 70, 'S', 5)");
    base->Executa("INSERT INTO DESCSUB (PK_DESCSUB, DB, PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1405, 0, 401, 13, 70, 'N', 5)");
    // Placed in partition 1, and the two rows after it complete its account there. Without a
    // partition it counts, and sub-commitment 13 must give "S"; with partition 0 it does not, and
    // the same payment must give "N".
    base->Executa("INSERT INTO DESCSUB (PK_DESCSUB, DB, PKEMP, NUMSUB, FICHA, COMP, VALOR) VALUES (1406, 1, 401, 13, 70, 'S', 5)");
    base->Executa("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, FICHA_EXTRA) VALUES (1503, 1, 70, 1, 80)");
    base->Executa("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE) VALUES (1603, 1, 80, 1, '218830102')");
    db::Connection c(base->inst->Params(base->inst->FiscalPath()));
    c.Open();
    // -1 stands for no partition, 0 for the fixture's own. Both are needed, because the deduction
    // added in partition 1 changes the answer between them.
    for (int particao : {-1, 0}) {
        db::Query nova(c), velha(c);
        AbreConsultaExecucao(nova, ConsultaPagamentos(EntidadeExecucao("1"), particao));
        int linhas = 0;
        for (nova.First(); !nova.Eof(); nova.Next(), ++linhas) {
            TConsultaLic porPagamento;
            porPagamento.sql = antiga + CondicaoParticaoExecucao("a", particao);
            porPagamento.parametros = {{"pkemp", db::Value(nova.FieldByName("PKEMP").AsString())},
                                       {"numsub", db::Value(nova.FieldByName("NUMSUB").AsString())}};
            // Gives the value for the partition condition added to the statement above, so both
            // calls must receive the same partition. It has to come after parametros is assigned,
            // as that assignment replaces whatever the list held.
            ParametroParticaoExecucao(porPagamento, particao);
            AbreConsultaExecucao(velha, porPagamento);
            // The old statement answered by returning rows or none; the new column answers in
            // letters. Any number of matching rows means "S".
            EXPECT_EQ(nova.FieldByName("RECOLHIDO").AsString(), velha.IsEmpty() ? "N" : "S")
                << particao << " " << nova.FieldByName("NUMSUB").AsString();
            // The same query object is opened again for the next payment, so it is closed first.
            velha.Close();
        }
        // the column adds no row: as many payments as the branches select
        EXPECT_EQ(linhas, 2) << particao;
    }
}

// The trigger refuses payment 1003 alone and accepts 1001. All three rows still at "X" without a
// lot show that nothing written for 1001 survives the refusal of the other.
TEST_F(ExecucaoContratos, RegistroRecusadoDosPagamentosDesfazTudo) {
    Prepara({kRecusa, Gatilho("DESSUB", "NEW.LOTEENVIO_TCE = 7 AND OLD.PK_DESSUB = 1003")});
    GeraPagamento();
    // The payments use the fixed message, without the database's text that the works' document
    // adds. The whole list is compared, so no other dialog may open.
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Erro ao registrar o Envio!!!"});
    EXPECT_TRUE(fs::is_empty(pasta));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESSUB WHERE ENVIOU_TCE = 'X' AND LOTEENVIO_TCE IS NULL"), 3);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
}

// The area's script run again over a database holding its rows adds nothing and loses nothing (an upgrade
// runs every script again).
TEST_F(ExecucaoContratos, OScriptDaAreaRodaDeNovoSemPerderNada) {
    // The script goes after the fixtures, so it meets tables that already hold rows. It is the
    // real script of the area, read from the source tree, not a copy.
    Prepara({LeArquivo(fs::path(QVOR_TESTS_DIR).parent_path() / "db" / "fiscal" / "820_execucao_contratos.sql")});
    GeraFiscal();
    const fs::path arquivo = pasta / "MURAVE4_DOCUMENTOFISCAL_LT5.XML";
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(tela.Memo());
    ComparaGabarito(arquivo, "MURAVE4_DOCUMENTOFISCAL_LT5.XML");
    // This link to an execution is data that a script creating its column anew would empty. The
    // equal golden file above covers the rows the fiscal document reads.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VIEWLIQ WHERE FK_AJUSTE_MURAVE_EXECUCAO = 901"), 1);
}

// Exercises the bindings without a database. Each block has its own document, so the tags counted
// in one cannot come from another.
TEST(BindingsExecucao, RegrasDoPadrao) {
    namespace X = documentos::MURAVE4_EXIGENCIASOBRAS_2021_A;
    namespace F = documentos::MURAVE4_DOCUMENTOFISCAL_2021_A;
    namespace P = documentos::MURAVE4_PAGAMENTO_2021_A;
    const std::array<std::string_view, 3> prefixos{"pagamento", "tagcomum", "generico"};
    {
        xml::TXMLDocument d;
        auto raiz = xml::GetDocBinding<X::TXMLExigenciasObras>(d, "ns1:ExigenciasObras");
        DeclaraNamespacesDocumento(raiz, kBase, "exigenciasobras", "L", {"exigenciasobras", "tagcomum", "generico"});
        // Descritor() is called several times and the text holds one descriptor: the accessor
        // creates the element at first use and then gives the same one back.
        raiz.Descritor().SetAnoExercicio(2026);
        raiz.Descritor().SetEntidade(-5);
        auto item = raiz.ArrayExigenciasObras().Add();
        // The product is 6442450944, beyond a 32-bit integer. Agreement codes such as
        // 2026000000123 have thirteen digits, so the binding must carry 64 bits throughout.
        item.SetCodigoAjuste(2147483648LL * 3);
        // The list is fetched again in each round and still grows by one. It is a view of the
        // item's elements, not a copy, and Add puts the new element last.
        for (const char* n : {"LP", "LI", "LO"}) item.LicencaAmbientalSim().Add().SetNumLicenca(n);
        const std::string t = d.Texto();
        EXPECT_EQ(Ocorrencias(t, "<ns1:Descritor>"), 1u);
        EXPECT_NE(t.find("<ns3:Entidade>-5</ns3:Entidade>"), std::string::npos);
        EXPECT_NE(t.find("<ns1:CodigoAjuste>6442450944</ns1:CodigoAjuste>"), std::string::npos);
        EXPECT_LT(t.find("LP"), t.find("LI"));
        EXPECT_LT(t.find("LI"), t.find("LO"));
        EXPECT_EQ(raiz.ArrayExigenciasObras().Items(0).LicencaAmbientalSim().Count(), 3);
        // an integer read back from an empty element is a conversion error
        EXPECT_THROW((void)item.LicencaAmbientalSim().Items(0).TipoLicenciamento(), os::ErroConversao);
        EXPECT_EQ(raiz.Descritor().Entidade(), -5);
    }
    {
        xml::TXMLDocument d;
        auto raiz = xml::GetDocBinding<F::TXMLDocumentoFiscal>(d, "ns1:DocumentoFiscal");
        DeclaraNamespacesDocumento(raiz, kBase, "documentofiscal", "L", {"documentofiscal", "tagcomum", "generico"});
        auto item = raiz.ArrayDocumentoFiscal().Add();
        item.DocFiscal().SetDocumentoFiscalDataEmissao("2025-01-01");
        item.DocFiscal().SetMedicaoNumero(0);
        item.DocFiscal().SetDocumentoFiscalUF("SP");
        const std::string t = d.Texto();
        EXPECT_EQ(Ocorrencias(t, "<ns1:DocFiscal>"), 1u);
        // The bindings do not sort the elements into the schema's order. A generator has to call
        // the setters in the order the schema wants, or the file will not validate.
        EXPECT_LT(t.find("DocumentoFiscalDataEmissao"), t.find("MedicaoNumero"));  // the order they were set in
        // Zero is a value and is written; it does not leave the element out.
        EXPECT_NE(t.find("<ns1:MedicaoNumero>0</ns1:MedicaoNumero>"), std::string::npos);
    }
    {
        xml::TXMLDocument d;
        auto raiz = xml::GetDocBinding<P::TXMLPagamento>(d, "ns1:Pagamento");
        DeclaraNamespacesDocumento(raiz, kBase, "pagamento", "L", prefixos);
        auto item = raiz.ArrayPagamento().Add();
        item.SetCodigoAjuste(7);
        item.Pagto().SetMedicaoNumero(1);
        item.Pagto().SetRecolhidoEncargosPrevidenciario("N");
        const std::string t = d.Texto();
        EXPECT_EQ(Ocorrencias(t, "<ns1:Pagto>"), 1u);
        EXPECT_EQ(t.find("<Pagto"), std::string::npos);
        EXPECT_EQ(item.Pagto().NamespaceURI(), "https://tribunal.test/murave/xml/pagamento");
    }
}

// A list's Insert counts its position among all the owner's children, not among the list's items; the lists
// remove all their items, the item at a position or a given item (answering the position it had), and give the
// untyped item at a position.
TEST(BindingsExecucao, InsertEntreTodosOsFilhosERemocoes) {
    namespace X = documentos::MURAVE4_EXIGENCIASOBRAS_2021_A;
    namespace F = documentos::MURAVE4_DOCUMENTOFISCAL_2021_A;
    namespace P = documentos::MURAVE4_PAGAMENTO_2021_A;
    namespace E = documentos::MURAVE4_EXECUCAO_2021_A;
    // Lists the direct children as "name", or "name=text" when the element has text of its own. A
    // licence shows as a bare name although its number is text further down.
    auto nomes = [](const xml::TXMLNode& no) {
        std::vector<std::string> r;
        for (const auto& f : no.ChildElements()) r.push_back(f.NodeName() + (f.Text().empty() ? "" : "=" + f.Text()));
        return r;
    };
    xml::TXMLDocument d;
    auto raiz = xml::GetDocBinding<X::TXMLExigenciasObras>(d, "ns1:ExigenciasObras");
    auto item = raiz.ArrayExigenciasObras().Add();
    item.SetCodigoAjuste(1);
    item.SetExisteRelatorioImpactoAmbiental("S");
    // Kept in a variable through all the changes below. It reads the elements of the item at the
    // time of each call, so Count and Items follow every insertion and removal.
    auto licencas = item.LicencaAmbientalSim();
    licencas.Add().SetNumLicenca("LP");
    licencas.Add().SetNumLicenca("LI");
    // The item's children are now the code, the report, LP and LI. Insert(0) puts LO before the
    // code, and the report moves to position 2. Insert(3) then puts LA just before LP, giving LO,
    // code, report, LA, LP, LI.
    licencas.Insert(0).SetNumLicenca("LO");
    licencas.Insert(3).SetNumLicenca("LA");
    EXPECT_EQ(nomes(item), (std::vector<std::string>{"ns1:LicencaAmbientalSim", "ns1:CodigoAjuste=1",
                                                     "ns1:ExisteRelatorioImpactoAmbiental=S", "ns1:LicencaAmbientalSim",
                                                     "ns1:LicencaAmbientalSim", "ns1:LicencaAmbientalSim"}));
    // Items counts the licences alone, skipping the code and the report: LO, LA, LP, LI at 0 to 3.
    EXPECT_EQ(licencas.Items(0).NumLicenca(), "LO");
    EXPECT_EQ(licencas.Items(1).NumLicenca(), "LA");
    EXPECT_EQ(licencas.Items(2).NumLicenca(), "LP");
    EXPECT_EQ(licencas.Nodes(3).NodeName(), "ns1:LicencaAmbientalSim");
    EXPECT_EQ(licencas.Items(3).NumLicenca(), "LI");
    // The two limits differ. Nodes runs over the 4 licences, so 4 is already outside; Insert runs
    // over the 6 children of the item, where 7 is beyond even the end.
    EXPECT_THROW(licencas.Nodes(4), std::out_of_range);
    EXPECT_THROW(licencas.Insert(7), std::out_of_range);
    // removals: the item at a position, a given item (its position answered), an element that is none of them
    licencas.Delete(1);
    // Delete, unlike Insert, counts in licences: position 1 was LA, not the code that stands
    // second among the children. LO, LP and LI remain.
    EXPECT_EQ(licencas.Count(), 3u);
    EXPECT_EQ(licencas.Items(1).NumLicenca(), "LP");
    // LI is at position 2 before it goes, and that is the answer. LO and LP are left.
    EXPECT_EQ(licencas.Remove(licencas.Items(2)), std::optional<std::size_t>(2));
    // The second child of the item is the agreement's code. As it is no licence, nothing is
    // removed and the answer is empty, not an error.
    EXPECT_EQ(licencas.Remove(item.ChildElements()[1]), std::nullopt);
    EXPECT_THROW(licencas.Delete(2), std::out_of_range);
    // Two licences plus the code and the report: the refused calls above changed nothing.
    EXPECT_EQ(nomes(item).size(), 4u);
    EXPECT_EQ(licencas.Items(1).NumLicenca(), "LP");
    licencas.Clear();
    EXPECT_EQ(licencas.Count(), 0u);
    // Clear takes out the licences and leaves their siblings in place and in order.
    EXPECT_EQ(nomes(item), (std::vector<std::string>{"ns1:CodigoAjuste=1", "ns1:ExisteRelatorioImpactoAmbiental=S"}));

    // the root lists of the other documents count the descriptor too
    xml::TXMLDocument df;
    auto fiscal = xml::GetDocBinding<F::TXMLDocumentoFiscal>(df, "ns1:DocumentoFiscal");
    fiscal.Descritor().SetAnoExercicio(2026);
    fiscal.ArrayDocumentoFiscal().Add().SetCodigoAjuste(1);
    // The descriptor is the first child of the root, so position 0 lies before it. The new item
    // ends up ahead of the descriptor, an order the generators must avoid by using Add.
    fiscal.ArrayDocumentoFiscal().Insert(0).SetCodigoAjuste(2);
    EXPECT_EQ(df.DocumentElement().ChildElements()[0].NodeName(), "ns1:ArrayDocumentoFiscal");
    EXPECT_EQ(fiscal.ArrayDocumentoFiscal().Items(0).CodigoAjuste(), 2);
    xml::TXMLDocument dp;
    auto pagamento = xml::GetDocBinding<P::TXMLPagamento>(dp, "ns1:Pagamento");
    pagamento.Descritor().SetAnoExercicio(2026);
    // The descriptor is the only child, so position 1 equals the number of children and means the
    // end, which Insert accepts. The next Insert(0) goes before the descriptor, giving item 4,
    // descriptor, item 3.
    pagamento.ArrayPagamento().Insert(1).SetCodigoAjuste(3);
    pagamento.ArrayPagamento().Insert(0).SetCodigoAjuste(4);
    EXPECT_EQ(nomes(dp.DocumentElement()).front(), "ns1:ArrayPagamento");
    EXPECT_EQ(nomes(dp.DocumentElement()).back(), "ns1:ArrayPagamento");
    EXPECT_EQ(pagamento.ArrayPagamento().Items(1).CodigoAjuste(), 3);
    xml::TXMLDocument de;
    auto execucao = xml::GetDocBinding<E::TXMLExecucao>(de, "ns3:Execucao");
    execucao.Descritor().SetAnoExercicio(2026);
    execucao.ArrayExecucao().Add().SetCodigoAjuste(5);
    // The same rule in the execution document, whose own elements carry the prefix ns3 instead of
    // ns1.
    execucao.ArrayExecucao().Insert(0).SetCodigoAjuste(6);
    EXPECT_EQ(de.DocumentElement().ChildElements()[0].NodeName(), "ns3:ArrayExecucao");
    EXPECT_EQ(execucao.ArrayExecucao().Items(0).CodigoAjuste(), 6);
}

// Checks the tables that drive the generators, without a database. The file name here is the base
// name; the lot suffix, such as _LT5, is added when a file is generated.
TEST(DocumentosExecucao, DescritoresEEntidade) {
    struct Caso {
        DocumentoExecucao d;
        const char* nome;
        const char* tabela;
        const char* mensagem;
    } casos[] = {
        {DocumentoExecucao::ExigenciasObras, "MURAVE4_EXIGENCIAOBRA.XML", "AJUSTE_MURAVE(OBRA)", "Erro ao registrar o Envio!!! \rX"},
        {DocumentoExecucao::Execucao, "MURAVE4_EXECUCAO.XML", "AJUSTE_MURAVE_EXECUCAO", "Erro ao registrar o Envio!!!"},
        {DocumentoExecucao::DocumentoFiscal, "MURAVE4_DOCUMENTOFISCAL.XML", "VIEWLIQ", "Erro ao registrar o Envio!!!"},
        {DocumentoExecucao::Pagamento, "MURAVE4_PAGAMENTO.XML", "DESSUB", "Erro ao registrar o Envio!!!"},
    };
    for (const Caso& c : casos) {
        const TDescricaoGerador d = DescricaoGeradorExecucao(c.d);
        EXPECT_EQ(d.nomeBase, c.nome);
        EXPECT_EQ(d.tabelaArquivo, c.tabela);
        EXPECT_EQ(d.familia, "");
        EXPECT_FALSE(d.usuario);  // the login
        // textoRegistro is a function that builds the message from the error text; when it is not
        // set, the fixed mensagemRegistro is used. Given "X", the works' document must end in X
        // and the other three must ignore it.
        EXPECT_EQ(d.textoRegistro ? d.textoRegistro("X") : d.mensagemRegistro, c.mensagem);
    }
    // The payments' lot is counted over the whole table, the fiscal document's is not.
    EXPECT_TRUE(Descritor(ContadorEnvio::LotePagamento).todaTabela);
    EXPECT_FALSE(Descritor(ContadorEnvio::LoteDocumentoFiscal).todaTabela);
    // Blanks around the code are dropped, and an empty code gives -1 instead of an error. Neither
    // leniency extends to a blank inside the number, as in "1 2" below.
    EXPECT_EQ(EntidadeExecucao(" 12 "), 12);
    EXPECT_EQ(EntidadeExecucao(""), -1);
    // a code that is not a whole number is refused, never read in part
    for (const char* texto : {"12a", "1 2", "1.2", "99999999999"}) {
        // "12a" must not be read as 12. The last text has nothing but digits and is refused all
        // the same, because it does not fit in 32 bits.
        SCOPED_TRACE(texto);
        // Caught by hand instead of with EXPECT_THROW, so that the error can also be asked for the
        // text it could not read, which must be the complete input.
        try {
            EntidadeExecucao(texto);
            ADD_FAILURE() << "no conversion error";
        } catch (const os::ErroConversao& e) {
            EXPECT_EQ(e.TextoLido(), texto);
        }
    }
}
