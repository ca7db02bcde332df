// The investment-fund register's data module on fixture databases: the save checks in their order, the
// insertion of the fund and its providers in one transaction, the property defaults, the edit of a fund of
// an earlier list, the classification carry-over, deletion, the report, the look-ups and the
// reclassification, each restricted to the partition.
#include "pension/FundosTeste.h"

#include <functional>

#include "pension/ClassificacaoFundos.h"
#include "pension/UdmCadFundoInv.h"
#include "pension/UdmLocFundoInvest.h"
#include "platform/report/SaidaRelatorio.h"
#include "shell/EvCheckCNPJ.h"

namespace {

using namespace qvor;
using pension::TdmCadFundoInv;

// Drives the fund register's data module against a database seeded for each test and checks the
// outcome three ways: the returned result, the recorded dialogs and SQL read back through the main
// data module's connection. A test seeds rows and triggers first, then calls Abre, which creates
// the main data module, and then Cad, which builds the register on it and opens the list. A record
// then goes through Incluir, or Posiciona and Alterar, and ends in Salvar, Excluir or Cancelar.
// Opening the list can itself write to the fund table, so expected values after Cad may differ
// from the seeded ones.
constexpr const char* kCnpj = "11.222.333/0001-81";
constexpr const char* kCnpj2 = "11.444.777/0001-61";

// An empty value becomes null instead of an empty text, which is how the cases below express a
// missing field.
void Define(db::Dataset& d, const char* campo, const std::string& valor) {
    if (valor.empty()) d.FieldByName(campo).Clear();
    else d.FieldByName(campo).SetString(valor);
}

// A fund that passes every check (after Incluir).
void PreencheFundo(TdmCadFundoInv& c, const std::string& cnpj = kCnpj, const std::string& renda = "401") {
    // The caller must already have the row in insert or edit state. Fields such as MOEDA, CLASSE,
    // SUBCLASSE and NRIDENTIFICACAO are left untouched: they are not required for this combination
    // of values, and single cases bring them into play.
    db::Dataset& f = c.CdsFundo;
    Define(f, "RENDAFIXA", renda);
    Define(f, "CNPJ", cnpj);
    Define(f, "NOMEFUNDO", "FUNDO NOVO");
    // The figure is non-zero on purpose, so that the reset of LIMITEPERCCMN to 0 for a property
    // can be seen.
    for (const char* n : {"LIMITEPERCCMN", "PERCINVESTIDO", "PERCAUTORIZADO", "PATRIMONIOLIQUIDO", "VLRAPLICINICIAL"})
        Define(f, n, "10.50");
    Define(f, "PRAZORESGATE", "30");
    f.FieldByName("DTAPLICINICIAL").SetDate(db::EncodeDate(2026, 1, 5));
    Define(f, "QTDCOTISTAS", "12");
    Define(f, "QTDINICIALCOTAS", "1.5");
    Define(f, "VLRINICIALUNITCOTA", "2.25");
    // With "N" no identification number is asked for; the cases that switch to "I" or "O" make its
    // length count.
    Define(f, "TPIDENTIFICACAO", "N");
    Define(f, "BENCHMARK", "CDI");
    Define(f, "EMPRESA", "1");
    Define(f, "MESANOENVIO", "03/2026");
    Define(f, "TIPOENVIO", "I");
}

class CadFundoInv : public testes::FundosTeste {
protected:
    // Needs Abre to have run, because it dereferences dm. The module works on that data module, so
    // it must be destroyed before dm is reset; as a local of the test body it goes before
    // TearDown. Opening the list also triggers the classification carry-over.
    std::unique_ptr<TdmCadFundoInv> Cad() {
        auto c = std::make_unique<TdmCadFundoInv>(*dm);
        c->AbreCdsLista();
        return c;
    }
};

// Guards what the other tests rely on: both sample CNPJs have valid check digits, and the
// classification lists have the expected size, order and texts.
TEST_F(CadFundoInv, CnpjsDeTesteSaoValidos) {
    EXPECT_TRUE(shell::TEvCheckCNPJ::IsValid(kCnpj));
    EXPECT_TRUE(shell::TEvCheckCNPJ::IsValid(kCnpj2));
    // the classification lists of the data file
    EXPECT_EQ(pension::ClassificacoesAtuais().size(), 31u);
    EXPECT_EQ(pension::ClassificacoesAtuais().front().codigo, 401);
    EXPECT_EQ(pension::ClassificacoesAtuais().back().texto, "Imóveis - Outros");
    ASSERT_EQ(pension::ClassificacoesAnteriores().size(), 56u);
    // Position 19 holds 222 and position 21 holds 220, so the list is not sorted by code. A
    // look-up has to compare codes and cannot derive the position from the number or use a binary
    // search.
    EXPECT_EQ(pension::ClassificacoesAnteriores()[19].codigo, 222);
    EXPECT_EQ(pension::ClassificacoesAnteriores()[21].codigo, 220);
    EXPECT_EQ(pension::ClassificacoesAnteriores()[30].codigo, 301);
    EXPECT_EQ(pension::TextoClassificacao(312), "Renda Variáve(Res.4963/2021)l: Fundos de Investimentos de Ações - cond. aberto- Art. 8º, I");
    EXPECT_EQ(pension::DescricaoRes4695(230).value_or(""), "Exterior: Outros");
    EXPECT_FALSE(pension::DescricaoRes4695(215).has_value());  // a text the list does not carry
    EXPECT_EQ(pension::ClassificacoesAntigas().size(), 22u);
    // The blank at the end belongs to the text, and the comparison is exact.
    EXPECT_EQ(pension::TextoClassificacao(22), "Imóveis: Outros ");
}

// One way to break an otherwise valid fund, with the failure that Salvar must report for it.
struct CasoVerificacao {
    const char* nome;
    // Takes the whole module, since a case may alter the fund's dataset or that of a provider.
    std::function<void(TdmCadFundoInv&)> altera;
    std::string mensagem;
    // Page that holds the failing field: -1 for the fund's own fields, 0 custodian, 3
    // administrator, 4 manager, 5 distributor.
    int aba;
    // Has to be read together with aba: "CNPJ" with -1 is the fund's, "CNPJ" with 0 the
    // custodian's.
    std::string campo;
};

TEST_F(CadFundoInv, VerificacoesDoSalvamentoEmOrdem) {
    // Holds kCnpj2 in partition 0, which makes the "cnpj repetido" case fail.
    Executa(Fundo(70, 0, 7, "401", kCnpj2, "FUNDO EXISTENTE"));
    // Holds kCnpj, the number PreencheFundo uses by default, but in partition 1. A duplicate check
    // that ignored the partition would report this fund in the cases below instead of the expected
    // message.
    Executa(Fundo(71, 1, 8, "401", kCnpj, "FUNDO DE OUTRA BASE"));
    Abre();
    // Some rules depend on another field: 419 requires a currency, the term kind "DATA" requires
    // PRAZORESGATEDT even though PRAZORESGATE is filled, and fund type "S" turns the CNPJ field
    // into the SELIC code. A provider left wholly empty is accepted, but once one of its fields is
    // filled the missing ones are demanded.
    const std::vector<CasoVerificacao> casos = {
        {"sem enquadramento", [](auto& c) { Define(c.CdsFundo, "RENDAFIXA", ""); },
         "Campo \"Enquadramento\" deve ser informado!!!", -1, "RENDAFIXA"},
        {"400", [](auto& c) { Define(c.CdsFundo, "RENDAFIXA", "400"); }, "Campo \"Enquadramento\" informado é inválido!!!", -1,
         "RENDAFIXA"},
        {"selic vazio", [](auto& c) { Define(c.CdsFundo, "FUNDOTIPO", "S"); Define(c.CdsFundo, "CNPJ", ""); },
         "Campo \"SELIC\" deve ser informado!!!", -1, "CNPJ"},
        {"cnpj repetido", [](auto& c) { Define(c.CdsFundo, "CNPJ", kCnpj2); },
         "CNPJ já Cadatradado para o Fundo FUNDO EXISTENTE!!!", -1, "CNPJ"},
        {"imovel sem endereco", [](auto& c) { Define(c.CdsFundo, "FUNDOTIPO", "I"); Define(c.CdsFundo, "NOMEFUNDO", " "); },
         "Campo \"Endereço do Imóvel\" deve ser informado!!!", -1, "NOMEFUNDO"},
        {"autorizado", [](auto& c) { Define(c.CdsFundo, "PERCAUTORIZADO", ""); }, "Campo \"% Autorizado\" deve ser informado!!!",
         -1, "PERCAUTORIZADO"},
        {"419 sem moeda", [](auto& c) { Define(c.CdsFundo, "RENDAFIXA", "419"); }, "Campo \"Moeda\" deve ser informado!!!", -1,
         "MOEDA"},
        {"data fixa", [](auto& c) { Define(c.CdsFundo, "PRAZORESGATETIPO", "DATA"); }, "Campo \"Prazo Resgate\" deve ser informado!!!",
         -1, "PRAZORESGATEDT"},
        {"isin curto", [](auto& c) { Define(c.CdsFundo, "TPIDENTIFICACAO", "I"); Define(c.CdsFundo, "NRIDENTIFICACAO", "AB"); },
         "Campo \"Número de Identificação\" deve ter no mínimo 3 caracteres!!!", -1, "NRIDENTIFICACAO"},
        // lengths count characters, not bytes: two accented letters are two characters
        {"isin de duas letras acentuadas",
         [](auto& c) { Define(c.CdsFundo, "TPIDENTIFICACAO", "O"); Define(c.CdsFundo, "NRIDENTIFICACAO", "ÃÇ"); },
         "Campo \"Número de Identificação\" deve ter no mínimo 3 caracteres!!!", -1, "NRIDENTIFICACAO"},
        {"subclasse acentuada curta", [](auto& c) { Define(c.CdsFundo, "SUBCLASSE", "AÇ"); },
         "Campo \"Subclasse\" deve ter no mínimo 3 caracteres!!!", -1, "SUBCLASSE"},
        {"benchmark", [](auto& c) { Define(c.CdsFundo, "BENCHMARK", ""); }, "Campo Benchmark deve ser preenchido!!!", -1,
         "BENCHMARK"},
        {"classe curta", [](auto& c) { Define(c.CdsFundo, "CLASSE", "AB"); }, "Campo \"Classe\" deve ter no mínimo 3 caracteres!!!",
         -1, "CLASSE"},
        {"mes envio", [](auto& c) { Define(c.CdsFundo, "MESANOENVIO", ""); }, "Campo \"Mês/Ano Envio\" deve ser informado!!!", -1,
         "MESANOENVIO"},
        {"custodiante so nome", [](auto& c) { Define(c.CdsCust, "NOMECUSTODIANTE", "BANCO X"); },
         "Campo \"CNPJ\" do Custodiante deve ser informado!!!", 0, "CNPJ"},
        {"gestor sem documento", [](auto& c) { Define(c.CdsGestor, "NOMEGESTOR", "GESTORA"); },
         "Campo \"Documento\" do Gestor deve ser informado!!!", 4, "CPFCNPJ"},
        {"distribuidor so cnpj", [](auto& c) { Define(c.CdsDistr, "CNPJ", kCnpj2); },
         "Campo \"Nome\" do Distribuidor deve ser informado!!!", 5, "NOMEDISTRIBUIDOR"},
        {"administradora sem tempo",
         [](auto& c) { Define(c.CdsAdm, "NOMEADMINISTRADORA", "ADM"); Define(c.CdsAdm, "CNPJ", kCnpj2); },
         "Campo \"Tempo de Atuação\" da Administradora deve ser informado!!!", 3, "TEMPOATUACAO"},
    };
    // One module serves all the cases, so each of them must leave it ready for the next Incluir.
    auto c = Cad();
    for (const auto& caso : casos) {
        c->Incluir();
        PreencheFundo(*c);
        // Applied after the valid values; the other way round, PreencheFundo would overwrite most
        // of the violations.
        caso.altera(*c);
        // Drops the messages of the previous case, so Ultimo can only return one shown by this
        // Salvar.
        dialogos.Limpa();
        pension::TFalhaFundo falha;
        EXPECT_FALSE(c->Salvar(&falha)) << caso.nome;
        EXPECT_EQ(falha.mensagem, caso.mensagem) << caso.nome;
        EXPECT_EQ(falha.aba, caso.aba) << caso.nome;
        EXPECT_EQ(falha.campo, caso.campo) << caso.nome;
        // The failure reaches the caller through the structure and the user through the dialog,
        // with the same text.
        EXPECT_EQ(Ultimo(), caso.mensagem) << caso.nome;
        EXPECT_EQ(dialogos.Ultimo().titulo, "Atenção") << caso.nome;
        // The refused row is still pending; it is discarded here before the next insertion starts.
        c->Cancelar();
    }
    // the CNPJ of a fund of another partition is no duplicate; 415 loses its currency
    c->Incluir();
    PreencheFundo(*c, kCnpj, "415");
    Define(c->CdsFundo, "MOEDA", "DOLAR");
    // Verificar is not a pure check: it accepts the fund and also clears MOEDA, because 415 keeps
    // no currency, while 419 demands one.
    EXPECT_FALSE(c->Verificar().has_value());
    EXPECT_TRUE(c->CdsFundo.FieldByName("MOEDA").IsNull());
    EXPECT_FALSE(c->VerificaCnpjFundo().has_value());
    // Only the last check digit differs from kCnpj, so the number has the right form but fails the
    // digit calculation.
    Define(c->CdsFundo, "CNPJ", "11.222.333/0001-82");
    EXPECT_EQ(c->VerificaCnpjFundo().value_or(""), "CNPJ Inválido!!!");
    Define(c->CdsFundo, "CNPJ", kCnpj2);
    EXPECT_EQ(c->VerificaCnpjFundo().value_or(""), "CNPJ já Cadatradado para o Fundo FUNDO EXISTENTE!!!");
    c->Cancelar();
    // only a CNPJ is checked for duplicates: a SELIC code that another fund holds passes
    c->Incluir();
    PreencheFundo(*c, kCnpj2);
    Define(c->CdsFundo, "FUNDOTIPO", "S");
    // Comparing the message instead of a flag makes a failure show which check refused the fund.
    EXPECT_EQ(c->Verificar().value_or(pension::TFalhaFundo{}).mensagem, "");
    c->Cancelar();
}

TEST_F(CadFundoInv, InclusaoGravaFundoEPrestadoresNumaTransacao) {
    Executa("CREATE EXCEPTION E_GESTOR 'gestor recusado'");
    Executa("GRANT USAGE ON EXCEPTION E_GESTOR TO PUBLIC");
    // Refuses one specific name, so the first insertion fails inside the database and the later
    // good one, on the same schema, goes through. The exception must exist before the trigger that
    // raises it, and the grant lets whichever user the program connects as raise it.
    Executa("CREATE TRIGGER T_RECUSA_GESTOR FOR TABFUNDOINVGESTOR BEFORE INSERT AS BEGIN IF (NEW.NOMEGESTOR = 'FALHA') "
            "THEN EXCEPTION E_GESTOR; END");
    Abre();
    auto c = Cad();
    // a provider row refused: nothing of the fund stays
    c->Incluir();
    PreencheFundo(*c);
    // The manager is filled in completely, so that the checks let it pass and the refusal comes
    // from the trigger.
    Define(c->CdsGestor, "NOMEGESTOR", "FALHA");
    Define(c->CdsGestor, "CPFCNPJ", kCnpj2);
    Define(c->CdsGestor, "TEMPOATUACAO", "12");
    Define(c->CdsGestor, "TOTPATRIMGESTOR", "100");
    EXPECT_FALSE(c->Salvar());
    // Compares the beginning only, since the database's own error text follows; rfind with start 0
    // returns 0 exactly when the text begins with the prefix.
    EXPECT_EQ(Ultimo().rfind("Erro ao Salvar o Registro!!!\rErro: ", 0), 0u) << Ultimo();
    // Fund and providers share one transaction, so the refused manager must take the fund row and
    // the other providers with it.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVEST"), "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVGESTOR"), "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVCUSTOD"), "0");
    c->Cancelar();

    // a good insertion with one custodian and five empty providers
    c->Incluir();
    // These values come from Incluir alone and are read before PreencheFundo. DB is 0 because Abre
    // selected partition 0.
    EXPECT_EQ(c->CdsGestor.FieldByName("CODTIP").AsString(), "01");
    EXPECT_EQ(c->CdsFundo.FieldByName("PRAZORESGATETIPO").AsString(), "ANO");
    EXPECT_EQ(c->CdsFundo.FieldByName("FUNDOTIPO").AsString(), "C");
    EXPECT_EQ(c->CdsFundo.FieldByName("DB").AsString(), "0");
    PreencheFundo(*c);
    Define(c->CdsCust, "NOMECUSTODIANTE", "BANCO CUSTODIANTE");
    Define(c->CdsCust, "CNPJ", kCnpj2);
    Define(c->CdsCust, "TEMPOATUACAO", "24");
    Define(c->CdsCust, "TOTPATRIMCUSTODIANTE", "5000");
    // An assertion that stops the test, because everything below reads the saved row.
    ASSERT_TRUE(c->Salvar()) << Ultimo();
    EXPECT_EQ(Ultimo(), "Registro Salvo com Sucesso!!!");
    const std::string codfi = Valor("SELECT CODFI FROM TABFUNDOINVEST");
    const std::string pk = Valor("SELECT PK_TABFUNDOINVEST FROM TABFUNDOINVEST");
    EXPECT_GT(std::stoll(codfi), 0);
    EXPECT_GT(std::stoll(pk), 0);
    // Compares three columns at once, for instance "1/1/0" if both keys were 1. In SQL a null
    // operand makes the whole concatenation null, so a missing key also fails here.
    EXPECT_EQ(Valor("SELECT CODFI || '/' || FK_TABFUNDOINVEST || '/' || DB FROM TABFUNDOINVCUSTOD"), codfi + "/" + pk + "/0");
    EXPECT_GT(std::stoll(Valor("SELECT CODFICUSTOD FROM TABFUNDOINVCUSTOD")), 0);
    EXPECT_GT(std::stoll(Valor("SELECT PK_TABFUNDOINVCUSTOD FROM TABFUNDOINVCUSTOD")), 0);
    // Nothing was typed for these five providers, yet each table must hold exactly one row linked
    // to the fund by both CODFI and the foreign key.
    for (const char* t : {"TABFUNDOINVCORRET", "TABFUNDOINVCONSULT", "TABFUNDOINVADMIN", "TABFUNDOINVGESTOR", "TABFUNDOINVDISTR"})
        EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t + " WHERE CODFI = " + codfi + " AND FK_TABFUNDOINVEST = " + pk),
                  "1")
            << t;
    // the list shows the new fund, positioned on it, the key fields reset
    EXPECT_EQ(c->CdsLista.RecordCount(), 1);
    EXPECT_EQ(c->CdsLista.FieldByName("CODFI").AsString(), codfi);
    EXPECT_EQ(c->pkFundo_ant, 0);
    EXPECT_EQ(c->pkFundo_atu, 0);
    // The provider datasets follow the list: after the save they show the rows of the fund it is
    // positioned on.
    EXPECT_EQ(c->CdsCust.FieldByName("NOMECUSTODIANTE").AsString(), "BANCO CUSTODIANTE");
}

// Seeds a property, a fund with an earlier code, one like it in partition 1 and one without a
// code, then follows the carry-over of the classification, the defaults of a property and the edit
// of the old fund.
TEST_F(CadFundoInv, ImovelFundoAntigoEPasseDaClassificacao) {
    Executa(Fundo(80, 0, 9, "1", "1", "IMOVEL EXISTENTE"));
    Executa(Fundo(81, 0, 10, "305", kCnpj2, "FUNDO ANTIGO"));
    Executa(Fundo(82, 1, 11, "306", kCnpj, "OUTRA BASE ANTIGO"));
    // The classification goes into the SQL unquoted, so "NULL" stores a real null and not a text.
    Executa(Fundo(83, 0, 12, "NULL", kCnpj, "SEM CLASSIFICACAO"));
    Abre();
    // opening in 2026 keeps the old codes in RENDAFIXA_ANT, in the partition only, once
    auto c = Cad();
    EXPECT_EQ(Valor("SELECT RENDAFIXA_ANT FROM TABFUNDOINVEST WHERE CODFI = 81"), "305");
    EXPECT_EQ(Valor("SELECT RENDAFIXA_ANT FROM TABFUNDOINVEST WHERE CODFI = 80"), "1");
    EXPECT_EQ(Valor("SELECT RENDAFIXA_ANT FROM TABFUNDOINVEST WHERE CODFI = 82"), "<null>");
    EXPECT_EQ(Valor("SELECT RENDAFIXA_ANT FROM TABFUNDOINVEST WHERE CODFI = 83"), "<null>");
    // Funds 80, 81 and 83; fund 82 belongs to partition 1.
    EXPECT_EQ(c->CdsLista.RecordCount(), 3);

    // a property: CNPJ "1", zeroes, one unit, "IND", no duplicate test
    c->Incluir();
    PreencheFundo(*c);
    Define(c->CdsFundo, "FUNDOTIPO", "I");
    // Called explicitly after FUNDOTIPO is set, and after PreencheFundo, so that its values
    // replace the typed ones: LIMITEPERCCMN goes from 10.50 to 0, QTDCOTISTAS from 12 to 0 and
    // QTDINICIALCOTAS from 1.5 to 1.
    c->AplicaTipoFundo();
    EXPECT_EQ(c->CdsFundo.FieldByName("CNPJ").AsString(), "1");
    EXPECT_EQ(c->CdsFundo.FieldByName("LIMITEPERCCMN").AsString(), "0");
    EXPECT_EQ(c->CdsFundo.FieldByName("QTDCOTISTAS").AsString(), "0");
    EXPECT_EQ(c->CdsFundo.FieldByName("QTDINICIALCOTAS").AsString(), "1");
    EXPECT_EQ(c->CdsFundo.FieldByName("PRAZORESGATETIPO").AsString(), "IND");
    EXPECT_TRUE(c->CdsFundo.FieldByName("PRAZORESGATEDT").IsNull());
    EXPECT_TRUE(c->Salvar());
    // The new property and fund 80 both hold "1"; testing properties for duplicates would allow
    // just one of them.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVEST WHERE CNPJ = '1'"), "2");

    // a fund of an earlier list: no send month, "A", refused until it gets a current code
    ASSERT_TRUE(c->Posiciona(81));
    ASSERT_TRUE(c->Alterar());
    // The row was seeded with a month and type "I", so both values result from Alterar seeing a
    // code from an earlier list.
    EXPECT_TRUE(c->CdsFundo.FieldByName("MESANOENVIO").IsNull());
    EXPECT_EQ(c->CdsFundo.FieldByName("TIPOENVIO").AsString(), "A");
    PreencheFundo(*c, kCnpj2, "305");
    // PreencheFundo has just put back "I" and another month, so the values of a resent fund are
    // set again.
    Define(c->CdsFundo, "MESANOENVIO", "04/2026");
    Define(c->CdsFundo, "TIPOENVIO", "A");
    EXPECT_FALSE(c->Salvar());
    EXPECT_EQ(Ultimo(), "Campo \"Enquadramento\" informado é inválido!!!");
    // The refused save leaves the row in edit, so correcting the one field and saving again is
    // enough.
    Define(c->CdsFundo, "RENDAFIXA", "405");
    // The fund keeps kCnpj2, which it already holds in the table, so the duplicate check must
    // leave out the row being edited.
    EXPECT_TRUE(c->Salvar());
    EXPECT_EQ(Valor("SELECT RENDAFIXA || '/' || RENDAFIXA_ANT || '/' || TIPOENVIO FROM TABFUNDOINVEST WHERE CODFI = 81"),
              "405/305/A");
    // a second opening changes nothing more
    auto d = Cad();
    // RENDAFIXA is now 405, above the limit of the earlier lists; the carry-over must not replace
    // the kept 305 with it.
    EXPECT_EQ(Valor("SELECT RENDAFIXA_ANT FROM TABFUNDOINVEST WHERE CODFI = 81"), "305");
}

// 400 is the last code of the earlier lists: kept in RENDAFIXA_ANT on opening and sent again as an
// alteration when edited; 401 is the first of the current list.
TEST_F(CadFundoInv, LimiteEntreAsListasEm400) {
    Executa(Fundo(84, 0, 13, "400", kCnpj, "FUNDO 400"));
    Executa(Fundo(85, 0, 14, "401", kCnpj2, "FUNDO 401"));
    Abre();
    auto c = Cad();
    struct Caso {
        int codfi;
        const char* anterior;
        // True when Alterar must clear the send month and set the type to "A"; false when the
        // seeded month and "I" must stay.
        bool reenvio;
    };
    for (const Caso& k : {Caso{84, "400", true}, Caso{85, "<null>", false}}) {
        EXPECT_EQ(Valor("SELECT RENDAFIXA_ANT FROM TABFUNDOINVEST WHERE CODFI = " + std::to_string(k.codfi)), k.anterior) << k.codfi;
        ASSERT_TRUE(c->Posiciona(k.codfi));
        ASSERT_TRUE(c->Alterar());
        // Fund 84 with 400 loses its month and turns to "A"; fund 85 with 401 keeps both values as
        // seeded.
        EXPECT_EQ(c->CdsFundo.FieldByName("MESANOENVIO").IsNull(), k.reenvio) << k.codfi;
        EXPECT_EQ(c->CdsFundo.FieldByName("TIPOENVIO").AsString(), k.reenvio ? "A" : "I") << k.codfi;
        c->Cancelar();
    }
}

// Leaving the redemption term kind: a fixed date drops the term, "IND" drops the date and sets the term 0,
// days or years drop the date.
TEST_F(CadFundoInv, TipoDePrazoLimpaOCampoQueNaoUsa) {
    Abre();
    auto c = Cad();
    struct Caso {
        const char* tipo;
        const char* prazo;
        bool comData;
    };
    for (const Caso& k : {Caso{"DATA", "<null>", true}, Caso{"IND", "0", false}, Caso{"DIA", "30", false}, Caso{"ANO", "30", false}}) {
        c->Incluir();
        // Term and date are both filled, which a real record would not need, so that whichever one
        // the kind drops can be seen to go.
        Define(c->CdsFundo, "PRAZORESGATE", "30");
        c->CdsFundo.FieldByName("PRAZORESGATEDT").SetDate(db::EncodeDate(2030, 6, 1));
        Define(c->CdsFundo, "PRAZORESGATETIPO", k.tipo);
        // Reads the kind just set, so it has to come after that assignment.
        c->AplicaTipoPrazo();
        db::Field& prazo = c->CdsFundo.FieldByName("PRAZORESGATE");
        // Null and 0 are different results: "DATA" leaves the term null, while "IND" stores a 0.
        EXPECT_EQ(prazo.IsNull() ? std::string("<null>") : prazo.AsString(), k.prazo) << k.tipo;
        EXPECT_EQ(!c->CdsFundo.FieldByName("PRAZORESGATEDT").IsNull(), k.comData) << k.tipo;
        c->Cancelar();
    }
}

TEST_F(CadFundoInv, RegistroVazioExclusaoERelatorio) {
    Abre();
    {
        // The block ends the life of this module before dm is reset below.
        auto c = Cad();
        // With no fund registered the datasets are open and empty, so bound controls and field
        // access still work.
        EXPECT_TRUE(c->CdsFundo.IsOpen());
        EXPECT_TRUE(c->CdsFundo.IsEmpty());
        EXPECT_TRUE(c->CdsCust.IsEmpty());
        EXPECT_FALSE(c->Alterar());
        c->Excluir();
        EXPECT_FALSE(c->Imprimir());
        // One message for each of the three calls, in order. Excluir stops before asking for
        // confirmation, or its question would appear in the list.
        EXPECT_EQ(Textos(), (std::vector<std::string>{"Não há registros para alterar!!!", "Não há registros para Excluir!!!",
                                                      "Não há fundos de investimento cadastrados para imprimir!"}));
    }
    // The program's data module is dropped before the fixture writes through its own connection;
    // Abre creates a new one over the seeded rows.
    dm.reset();
    Executa(Fundo(90, 0, 20, "401", kCnpj, "FUNDO COM MOVIMENTO"));
    Executa(Fundo(91, 0, 21, "230", kCnpj2, "FUNDO SEM MOVIMENTO"));
    Executa(Fundo(92, 1, 22, "401", kCnpj2, "FUNDO DE OUTRA BASE"));
    // Gives fund 90 an earlier code of its own. The carry-over leaves it alone, because its
    // current code, 401, is above 400.
    Executa("UPDATE TABFUNDOINVEST SET RENDAFIXA_ANT = 101 WHERE CODFI = 90");
    Executa("INSERT INTO TABFUNDOINVCUSTOD (PK_TABFUNDOINVCUSTOD, DB, CODFICUSTOD, CODFI, NOMECUSTODIANTE) VALUES (-1, 0, 0, 91, 'C')");
    // a second custodian and two distributors of the fund deleted below, a custodian of the fund that stays
    Executa("INSERT INTO TABFUNDOINVCUSTOD (PK_TABFUNDOINVCUSTOD, DB, CODFICUSTOD, CODFI, NOMECUSTODIANTE) VALUES (-2, 0, 1, 91, 'C2')");
    Executa("INSERT INTO TABFUNDOINVCUSTOD (PK_TABFUNDOINVCUSTOD, DB, CODFICUSTOD, CODFI, NOMECUSTODIANTE) VALUES (-3, 0, 2, 90, 'C9')");
    Executa("INSERT INTO TABFUNDOINVDISTR (PK_TABFUNDOINVDISTR, DB, CODFIDISTR, CODFI, NOMEDISTRIBUIDOR) VALUES (-1, 0, 0, 91, 'D1')");
    Executa("INSERT INTO TABFUNDOINVDISTR (PK_TABFUNDOINVDISTR, DB, CODFIDISTR, CODFI, NOMEDISTRIBUIDOR) VALUES (-2, 0, 1, 91, 'D2')");
    // This movement is what makes the deletion of fund 90 fail later on.
    Executa("INSERT INTO TABFUNDOINVESTMOV (CODMOV, DB, CODFI, MES) VALUES (0, 0, 90, '03')");
    dialogos.Limpa();
    Abre();
    auto c = Cad();
    // the report: the partition's funds with their descriptions, the built-in layout on the preview
    std::vector<int> impressos;
    // Replaces the preview with a function that notes the number of records. It captures a local
    // vector by reference, so the previous viewer, which the call returns, is put back as soon as
    // the report has run.
    auto anterior = report::DefineVisualizador([&impressos](report::Relatorio& r) { impressos.push_back(r.dados->Registros()); });
    EXPECT_TRUE(c->Imprimir());
    report::DefineVisualizador(anterior);
    // One printing with 2 records, funds 90 and 91; fund 92 is in partition 1.
    EXPECT_EQ(impressos, std::vector<int>{2});
    EXPECT_EQ(c->RELATORIO.margemMm, 6.35);
    ASSERT_TRUE(c->CDSRelatorio.Locate("COD_TCE", db::Value(int64_t{21})));
    EXPECT_EQ(c->CDSRelatorio.FieldByName("RENDAFIXA_DESC").AsString(), "Exterior: Outros");
    EXPECT_EQ(c->CDSRelatorio.FieldByName("TIPOENVIO_DESC").AsString(), "INCLUSÃO");
    EXPECT_EQ(c->CDSRelatorio.FieldByName("RENDAFIXA_ANT").AsString(), "230");  // carried over on opening
    // The two description columns draw on different lists: 230 has a text as RENDAFIXA and none as
    // RENDAFIXA_ANT. For the other fund it is the reverse, with no text for 401 but one for 101.
    EXPECT_TRUE(c->CDSRelatorio.FieldByName("RENDAFIXA_ANT_DESC").IsNull());
    ASSERT_TRUE(c->CDSRelatorio.Locate("COD_TCE", db::Value(int64_t{20})));
    EXPECT_TRUE(c->CDSRelatorio.FieldByName("RENDAFIXA_DESC").IsNull());
    EXPECT_EQ(c->CDSRelatorio.FieldByName("RENDAFIXA_ANT_DESC").AsString(),
              "Renda Fixa: Títulos do Tesouro Nacional registrados no SELIC - Art 7º , I, \"a\"");

    dialogos.Limpa();
    ASSERT_TRUE(c->Posiciona(90));
    // Answers are scripted before the call that asks the question.
    dialogos.Responde(ui::ResultadoModal::Nao);
    c->Excluir();
    // After No the question stays the only message, so the movement check is not reached.
    EXPECT_EQ(Textos(), std::vector<std::string>{"Deseja realmente excluir o registro?"});
    dialogos.Responde(ui::ResultadoModal::Sim);
    c->Excluir();
    // The movement is looked up after the user has confirmed, and it blocks the deletion.
    EXPECT_EQ(Ultimo(), "Não foi possível excluir este fundo de investimento pois existe movimentação!!!");
    ASSERT_TRUE(c->Posiciona(91));
    dialogos.Responde(ui::ResultadoModal::Sim);
    c->Excluir();
    EXPECT_EQ(Ultimo(), "Registro Excluído com Sucesso!!!");
    // the fund and every one of its provider rows are gone; the other fund keeps its own
    struct Caso {
        const char* sql;
        const char* linhas;
    };
    const Caso casos[] = {
        {"SELECT COUNT(*) FROM TABFUNDOINVEST WHERE CODFI = 91", "0"},
        {"SELECT COUNT(*) FROM TABFUNDOINVCUSTOD WHERE CODFI = 91", "0"},
        {"SELECT COUNT(*) FROM TABFUNDOINVDISTR WHERE CODFI = 91", "0"},
        {"SELECT COUNT(*) FROM TABFUNDOINVCUSTOD WHERE CODFI = 90", "1"},
        {"SELECT COUNT(*) FROM TABFUNDOINVEST WHERE CODFI = 90", "1"},
    };
    for (const Caso& k : casos) EXPECT_EQ(Valor(k.sql), k.linhas) << k.sql;
    // The list was reloaded after the deletion; fund 90 is what remains of partition 0.
    EXPECT_EQ(c->CdsLista.RecordCount(), 1);
}

TEST_F(CadFundoInv, LocalizacoesDaParticaoComValoresLigados) {
    // The quote is doubled for the SQL literal, and the stored name has a single one. It would
    // break a look-up that pasted the typed text into its SQL.
    Executa(Fundo(60, 0, 30, "401", kCnpj, "FUNDO D''OURO"));
    Executa(Fundo(61, 0, 31, "401", kCnpj2, "FUNDO PRATA", 2));
    Executa(Fundo(62, 1, 32, "401", kCnpj, "FUNDO D''OURO OUTRA BASE"));
    Executa("INSERT INTO TABFUNDOINVESTMOV (CODMOV, DB, CODFI, MES) VALUES (0, 0, 60, '03')");
    Executa("INSERT INTO TABFUNDOINVESTMOV (CODMOV, DB, CODFI, MES) VALUES (0, 0, 61, '04')");
    Executa("INSERT INTO TABFUNDOINVESTMOV (CODMOV, DB, CODFI, MES) VALUES (0, 0, 60, '02')");  // by name, then latest month first
    Executa("INSERT INTO TABFUNDOINVESTMOV (CODMOV, DB, CODFI, MES) VALUES (0, 1, 62, '03')");
    Abre();
    // A single query object serves all the look-ups; each call opens it again with its own
    // criteria.
    datamodules::TQueryPrograma lista(dm->Conexao, "CdsLista");
    // Starts from First on each call, so it can be used again after the query was read to the end.
    auto nomes = [&lista](const char* campo = "NOMEFUNDO") {
        std::vector<std::string> r;
        for (lista.First(); !lista.Eof(); lista.Next()) r.push_back(lista.FieldByName(campo).AsString());
        return r;
    };
    SCOPED_TRACE("lookups");
    // With no criterion given, the whole partition is returned.
    pension::AbreLocFundoInvest(*dm, lista, {});
    EXPECT_EQ(nomes(), (std::vector<std::string>{"FUNDO D'OURO", "FUNDO PRATA"}));
    // A part of the name is enough, and the quote in it is treated as ordinary text.
    pension::AbreLocFundoInvest(*dm, lista, {"", "D'O", "", ""});
    EXPECT_EQ(nomes(), std::vector<std::string>{"FUNDO D'OURO"});
    pension::AbreLocFundoInvest(*dm, lista, {"", "D'OURO ", "", ""});  // the name as typed: its blank is searched too
    EXPECT_TRUE(nomes().empty());
    // The CNPJ criterion holds just the blank input mask, which counts as not filled in; the
    // entity 2 alone selects the fund.
    pension::AbreLocFundoInvest(*dm, lista, {"2", "", ".   .   /    -", ""});
    EXPECT_EQ(nomes(), std::vector<std::string>{"FUNDO PRATA"});
    pension::AbreLocFundoInvest(*dm, lista, {"", "", kCnpj, ""});
    EXPECT_EQ(nomes(), std::vector<std::string>{"FUNDO D'OURO"});
    pension::AbreLocFundoInvestMov(*dm, lista, {});
    // FUNDO D'OURO comes first with 03 and 02, then FUNDO PRATA with 04.
    EXPECT_EQ(nomes("MES"), (std::vector<std::string>{"03", "02", "04"}));
    pension::AbreLocFundoInvestMov(*dm, lista, {"", "'OURO", "", "03"});
    EXPECT_EQ(nomes("CODFI"), std::vector<std::string>{"60"});
    pension::AbreLocFundoInvestMov(*dm, lista, {"", "", "", "05"});
    EXPECT_TRUE(nomes().empty());
}

TEST_F(CadFundoInv, ReclassificacaoRecusaCodigosForaDaListaEFundoSemCodigo) {
    Executa(Fundo(40, 0, 2, "NULL", kCnpj, "FUNDO B"));
    Executa(Fundo(41, 0, 1, "NULL", kCnpj2, "FUNDO A"));
    Executa(Fundo(42, 1, 3, "NULL", kCnpj2, "FUNDO OUTRA BASE"));
    Executa(Fundo(43, 0, 0, "401", kCnpj, "FUNDO JA RECLASSIFICADO"));  // an old code and a current one: not listed
    // Sets the old code in both partitions; the next statement then changes fund 41, so their
    // order matters.
    Executa("UPDATE TABFUNDOINVEST SET RENDAFIXA_ANT = 5");
    Executa("UPDATE TABFUNDOINVEST SET RENDAFIXA_ANT = 22 WHERE CODFI = 41");
    Abre();
    pension::TDadosFundoInvestTipoNovo t(*dm);
    t.Abre();
    // Funds 40 and 41. Fund 42 is in partition 1, and 43 already has a current code.
    ASSERT_EQ(t.CdsTp.RecordCount(), 2);
    EXPECT_EQ(t.CdsTp.FieldByName("NOMEFUNDO").AsString(), "FUNDO A");
    // The list shows the description in place of the old code 22. The table keeps the number, as
    // the last checks confirm.
    EXPECT_EQ(t.CdsTp.FieldByName("RENDAFIXA_ANT").AsString().rfind("Imóveis: Outros", 0), 0u);
    // The values just outside the accepted range: 101 and 125 are taken further down, 100 and 126
    // are refused.
    for (int codigo : {100, 126}) {
        dialogos.Limpa();
        t.DefineCodigo(codigo);
        EXPECT_FALSE(t.Confirmar()) << codigo;
        EXPECT_EQ(Ultimo(), "Enquadramento inválido para o Murave!!!") << codigo;
        // Drops the refused code, so the next attempt starts from an unchanged row.
        t.CdsTp.Cancel();
    }
    // Classifies FUNDO A alone. Confirmar demands a code in all listed rows, so it refuses, and
    // the query below shows that not even this one was written.
    t.DefineCodigo(125);
    EXPECT_FALSE(t.Confirmar());
    EXPECT_EQ(Ultimo(), "Existem registros sem a informação do novo Enquadramento!!!");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TABFUNDOINVEST WHERE RENDAFIXA IS NOT NULL AND CODFI <> 43"), "0");
    // Moves to FUNDO B, the row still without a code. The 125 given to FUNDO A survived the
    // refused confirmation and is saved together with this 101.
    t.CdsTp.Last();
    t.DefineCodigo(101);
    EXPECT_TRUE(t.Confirmar());
    EXPECT_EQ(Ultimo(), "Alteração efetuada com sucesso!!!");
    EXPECT_EQ(Valor("SELECT LIST(CODFI || ':' || RENDAFIXA || ':' || RENDAFIXA_ANT, ',') FROM (SELECT * FROM TABFUNDOINVEST "
                    "WHERE RENDAFIXA IS NOT NULL AND CODFI <> 43 ORDER BY CODFI)"),
              "40:101:5,41:125:22");
    EXPECT_EQ(Valor("SELECT RENDAFIXA || ':' || RENDAFIXA_ANT FROM TABFUNDOINVEST WHERE CODFI = 43"), "401:5");
    // Null is mapped to 0 here: the fund of partition 1 was neither listed nor changed.
    EXPECT_EQ(Valor("SELECT COALESCE(RENDAFIXA, 0) FROM TABFUNDOINVEST WHERE CODFI = 42"), "0");
}

}  // namespace
