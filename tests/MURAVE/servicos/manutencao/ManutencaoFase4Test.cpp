/*
 * Exercises the Fase 4 batch maintenance module against a test database, then the selection-list
 * helpers against in-memory tables. The database tests share a fixture that seeds one batch with
 * one refused document and feeds the module a permission callback and scripted dialog answers.
 * Loading a batch comes first, because manual marking compares the stored status with the one in
 * the loaded query. Results are read back through separate queries, so they show what reached the
 * database as well as what the module displays. The remaining tests need no database and cover
 * marking, counting, deadlines and status rules.
 */
#include <gtest/gtest.h>

#include "MURAVE/servicos/uDmMuraveFase4Manutencao.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/EvCriptografa.h"
#include "shell/permissoes/uDmMuravePermissao.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::murave::servicos;

namespace {

// Member order matters: con refers into inst, and temporario and dm depend on members declared
// above them. Destruction runs in reverse, so dm goes first, while its connection and the flags
// its callback uses are still alive.
class ManutencaoLotes : public ::testing::Test {
protected:
    test::TestInstallation inst;
    db::Connection& con = inst.Fiscal();
    ui::ApresentadorRoteirizado apresentador;
    ui::ApresentadorTemporario temporario{apresentador};
    std::vector<std::string> permissoes;
    // Read by the callback at the moment of each check, so a test can switch between refusal and
    // consent without building dm again.
    bool permitido = true;
    std::unique_ptr<TDmMuraveFase4Manutencao> dm;

    void SetUp() override {
        con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA, "
                             "DTLAN) VALUES (7, 0, 3, 2, 1, '2026-03-02 10:00:00')");
        // PROTOCOLO, DTENVIO and MENSAGEM are filled so that a marking which touched them would
        // show. DTSTATUS is old enough for a new server time to be later.
        con.ExecuteImmediate("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, "
                             "PROCLIC, STATUS, DTSTATUS, PROTOCOLO, DTENVIO, MENSAGEM) VALUES (70, 0, 7, 'Edital', "
                             "'123/2026', 'Rejeitado', '2026-03-02 11:00:00', 'P-1', '2026-03-02 10:30:00', 'já existe')");
        // The final 0 is the partition and has to match the DB column of the seeded rows, or
        // LoadLote would not find batch 7.
        dm = std::make_unique<TDmMuraveFase4Manutencao>(
            con,
            [this](const std::string& chave, const std::string& acao) {
                permissoes.push_back(chave + "|" + acao);
                return permitido;
            },
            0);
    }

    // Reads the row with its own query, bypassing the datasets held by dm. The seeded document
    // gives "Rejeitado|P-1|2026-03-02T10:30:00|já existe". DTSTATUS is left out because marking
    // sets it to a time that cannot be known beforehand.
    std::string Linha(int pk) {
        db::Query q(con);
        q.SetSQL("SELECT STATUS, PROTOCOLO, DTENVIO, MENSAGEM FROM ZMV_FASE4_LOTE_DOC WHERE PK_ZMV_FASE4_LOTE_DOC = :PK");
        q.ParamByName("PK").SetInteger(pk);
        q.Open();
        return q.FieldByName("STATUS").AsString() + "|" + q.FieldByName("PROTOCOLO").AsString() + "|" +
               db::FormatDateTimeISO(q.FieldByName("DTENVIO").AsDateTime()) + "|" + q.FieldByName("MENSAGEM").AsString();
    }

    // An empty result means nothing was thrown, so comparing with the expected message also fails
    // when the call wrongly succeeds.
    std::string Erro(std::function<void()> f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
};

}  // namespace

TEST_F(ManutencaoLotes, CarregaOLoteEOsDocumentosPorTipo) {
    EXPECT_EQ(Erro([&] { dm->LoadLote(99); }), "Não foi encontrado o lote de envio.");
    // The batch is looked up before the document queries are opened: a first load that fails
    // leaves them closed.
    EXPECT_FALSE(dm->qryEditLoteEdital.IsOpen());
    dm->LoadLote(7);
    EXPECT_EQ(dm->qryEditLotesEnvio.FieldByName("CODIGO").AsInteger(), 3);
    // The seed gives no DTGERACAO, only DTLAN at 10:00 on 2 March; the field is expected to carry
    // that same day.
    EXPECT_EQ(db::FormatDateISO(dm->qryEditLotesEnvio.FieldByName("DTGERACAO").AsDate()), db::FormatDateISO(db::EncodeDate(2026, 3, 2)));
    EXPECT_EQ(dm->qryEditLoteEdital.RecordCount(), 1);
    // Kinds without documents are opened and empty, not left closed, so their fields and counts
    // can be read after a load.
    for (db::Query* q : {&dm->qryEditLoteLicitacao, &dm->qryEditLoteAta, &dm->qryEditLoteAjuste, &dm->qryEditLoteEmpenho}) {
        EXPECT_TRUE(q->IsOpen());
        EXPECT_TRUE(q->IsEmpty());
    }
    // AMBIENTE was inserted on the batch row alone, with value 2, yet it is read here through the
    // document query.
    EXPECT_EQ(TDmMuraveFase4Manutencao::qryEditLoteAMBIENTEGetText(dm->qryEditLoteEdital.FieldByName("AMBIENTE")),
              "2 - Produção");
    // an unknown batch leaves the document queries of the one loaded before
    EXPECT_EQ(Erro([&] { dm->LoadLote(99); }), "Não foi encontrado o lote de envio.");
    EXPECT_EQ(dm->qryEditLoteEdital.RecordCount(), 1);
    // another partition does not see the batch
    TDmMuraveFase4Manutencao outra(con, nullptr, 3);
    EXPECT_EQ(Erro([&] { outra.LoadLote(7); }), "Não foi encontrado o lote de envio.");
}

// Marking passes three gates in order: the permission callback, the confirmation question, and the
// comparison of the stored status with the loaded one. Each part of the test stops at a later
// gate.
TEST_F(ManutencaoLotes, MarcacaoManual) {
    dm->LoadLote(7);
    permitido = false;
    dm->MarcarEnvioManual(70);
    ASSERT_EQ(permissoes.size(), 1u);
    EXPECT_EQ(permissoes[0], "MURAVE_F4_MANUAL|marcar documentos como enviados manualmente");
    // On refusal the module itself shows nothing; telling the user is left to the callback.
    EXPECT_EQ(apresentador.Quantidade(), 0u);
    permitido = true;
    // The answer is queued before the call because the question is asked and answered inside
    // MarcarEnvioManual.
    apresentador.Responde(ui::ResultadoModal::Nao);
    dm->MarcarEnvioManual(70);
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    const auto pedido = apresentador.Ultimo();
    EXPECT_EQ(pedido.texto, PerguntaEnvioManual());
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(pedido.texto.rfind("ATENÇÃO: Marcar este documento", 0), 0u);
    EXPECT_NE(pedido.texto.find("sistema proprietário.\r\n\r\nAo confirmar"), std::string::npos);
    EXPECT_TRUE(pedido.texto.ends_with("declarante.\r\n\r\nDeseja prosseguir mesmo assim?"));
    EXPECT_EQ(pedido.tipo, ui::TipoDialogo::Confirmacao);
    // Ten characters take in the nine letters of the status and the separator, so a longer status
    // with the same beginning would not pass.
    EXPECT_EQ(Linha(70).substr(0, 10), "Rejeitado|");

    // The lower bound comes from the database server, the same clock that stamps DTSTATUS, so a
    // difference from the test machine's clock cannot upset the comparison.
    db::Query agora(con);
    agora.SetSQL("SELECT CURRENT_TIMESTAMP AS T FROM RDB$DATABASE");
    agora.Open();
    const db::TDateTime antes = agora.FieldByName("T").AsDateTime();
    agora.Close();
    apresentador.Responde(ui::ResultadoModal::Sim);
    dm->MarcarEnvioManual(70);
    EXPECT_EQ(Linha(70), "Manual|P-1|2026-03-02T10:30:00|já existe");
    // the status time is the server's time of the marking
    db::Query dt(con);
    dt.SetSQL("SELECT DTSTATUS FROM ZMV_FASE4_LOTE_DOC WHERE PK_ZMV_FASE4_LOTE_DOC = 70");
    dt.Open();
    EXPECT_GE(dt.FieldByName("DTSTATUS").AsDateTime(), antes);
    // No second LoadLote was made: marking itself refreshes the document query.
    EXPECT_EQ(dm->qryEditLoteEdital.FieldByName("STATUS").AsString(), "Manual");

    // the document changed since the query was shown: nothing is written
    con.ExecuteImmediate("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Armazenado' WHERE PK_ZMV_FASE4_LOTE_DOC = 70");
    // Consent is given so that the call gets as far as the status comparison, where the loaded
    // "Manual" meets the stored "Armazenado".
    apresentador.Responde(ui::ResultadoModal::Sim);
    EXPECT_EQ(Erro([&] { dm->MarcarEnvioManual(70); }),
              "O documento mudou de situação desde a consulta. Pesquise de novo e repita.");
    EXPECT_EQ(Linha(70).substr(0, 11), "Armazenado|");
    // The refusal also refreshes the query, so the user sees the current status along with the
    // error.
    EXPECT_EQ(dm->qryEditLoteEdital.FieldByName("STATUS").AsString(), "Armazenado");
}

// The program's permission check: a user whose MURAVE_F4_MANUAL row is refused sees the refusal and
// nothing changes.
TEST_F(ManutencaoLotes, PermissaoRecusadaPeloCadastro) {
    // The same key encrypts the rows below and is handed to the permission context; with two
    // different keys the check could not read what was stored.
    const std::string chave = "chave-de-teste-7";
    auto cifra = [&](const std::string& t) {
        shell::TEvCriptografa c(shell::Texto16DeUtf8(chave));
        return shell::BytesDeTexto16(c.TextToCriptoBin(shell::Texto16DeUtf8(t)));
    };
    db::Query q(con);
    q.SetSQL("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME, GRUPO, BLOQUEADO, PERMISSAO) "
             "VALUES (1, 0, :CODIGO, 'ana', 'Ana', 'N', 'N', :PERMISSAO)");
    q.ParamByName("CODIGO").SetBytes(cifra("U1"));
    // Twenty flags, N in each position but the nineteenth.
    q.ParamByName("PERMISSAO").SetBytes(cifra(std::string(18, 'N') + "SN"));
    q.ExecSQL();
    q.SetSQL("INSERT INTO PERMISSAO (DB, CODIGO, OPCAO, MODULO, CAD, FK_SENHA) "
             "VALUES (0, :CODIGO, 'MURAVE_F4_MANUAL', 'MURAVE', 'N', 1)");
    q.ParamByName("CODIGO").SetBytes(cifra("U1"));
    q.ExecSQL();
    shell::permissoes::TContextoPermissao c;
    c.conexao = [this] { return &con; };
    // User key, login and code repeat the values of the rows inserted above, which ties the
    // context to that user and the refused option.
    c.pkSenha = [] { return std::string("1"); };
    c.login = [] { return std::string("ana"); };
    c.codigo = [] { return std::string("U1"); };
    c.usuario = [] { return std::string("Ana"); };
    // With alias "P" and conjunction "AND" this yields "  AND P.DB = 0 "; with both empty it
    // yields " DB = 0 ". The surrounding blanks let it be joined to other SQL text.
    c.filtraDB = [](const std::string& alias, const std::string& conj) {
        return " " + (conj.empty() ? std::string() : " " + conj + " ") + (alias.empty() ? "" : alias + ".") + "DB = 0 ";
    };
    c.particao = [] { return 0; };
    c.chaveCriptografia = [chave] { return chave; };
    c.modoDesenvolvimento = [] { return false; };
    shell::permissoes::DefineContextoPermissao(std::move(c));

    // Here the module gets the program's own check instead of the fixture's lambda. No answer is
    // queued, since a refusal must end the call before the confirmation question.
    TDmMuraveFase4Manutencao real(con, shell::permissoes::PodeOuAvisaPermissao, 0);
    real.LoadLote(7);
    real.MarcarEnvioManual(70);
    // The context outlives this object and its callbacks point into the fixture, so it is emptied
    // before ASSERT_EQ, which leaves the test at once on failure.
    shell::permissoes::DefineContextoPermissao({});
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    const auto pedido = apresentador.Ultimo();
    EXPECT_NE(pedido.texto.find("Permissões do MURAVE"), std::string::npos) << pedido.titulo << " / " << pedido.texto;
    EXPECT_NE(pedido.texto.find("Você não tem permissão para marcar documentos como enviados manualmente."),
              std::string::npos) << pedido.texto;
    EXPECT_NE(pedido.texto.find("Procure o administrador do sistema para liberar este acesso."), std::string::npos);
    EXPECT_EQ(Linha(70).substr(0, 10), "Rejeitado|");
}

namespace {

// A selection list: key, ENVIOU_TCE, FASE4_STATUS_ENVIO and AGUARDANDO.
void Lista(db::MemTable& t, std::initializer_list<std::tuple<const char*, const char*, const char*>> linhas,
           bool comAguardando = true) {
    t.AddField("PROCLIC", db::FieldType::String, 20);
    t.AddField("ENVIOU_TCE", db::FieldType::String, 1);
    t.AddField("FASE4_STATUS_ENVIO", db::FieldType::String, 1);
    if (comAguardando) t.AddField("AGUARDANDO", db::FieldType::String, 200);
    // The fields have to be defined before this call, which creates the table from them.
    t.CreateDataSet();
    for (const auto& [chave, status, aguardando] : linhas) {
        t.Append();
        t.FieldByName("PROCLIC").SetString(chave);
        // An unmarked row shows its own status letter in ENVIOU_TCE, or N when it has none.
        // Unmarking is expected to restore exactly this value.
        t.FieldByName("ENVIOU_TCE").SetString(*status ? status : "N");
        t.FieldByName("FASE4_STATUS_ENVIO").SetString(status);
        if (comAguardando) t.FieldByName("AGUARDANDO").SetString(aguardando);
        t.Post();
    }
}

// Gives one letter per row, in row order. ValueAt takes a row number starting at 1 and leaves the
// current row alone, so position checks made afterwards still hold.
std::string Marcas(db::MemTable& t) {
    std::string s;
    for (int n = 1; n <= t.RecordCount(); ++n) s += std::get<std::string>(t.ValueAt(n, "ENVIOU_TCE"));
    return s;
}

}  // namespace

TEST(RotinasSelecao, MarcarTodosEReaplicar) {
    db::MemTable t;
    Lista(t, {{"1/2026", "G", ""}, {"2/2026", "", "Edital 1: não enviado"}, {"3/2026", "A", ""},
              {"4/2026", "", " x "}, {"5/2026", "", ""}});
    t.SetRecNo(3);
    int desligadas = 0, ligadas = 0;
    const TControlesDataset controles{[&] { ++desligadas; }, [&] { ++ligadas; }};
    TListaChaves lista;
    // The result counts the rows left out because they wait, here 2 and 4, not the three that were
    // marked.
    EXPECT_EQ(MarcarTodosRegistros(t, lista, "PROCLIC", true, controles), 2);
    EXPECT_EQ(Marcas(t), "SNSNS");
    EXPECT_EQ(lista, (TListaChaves{"1/2026", "3/2026", "5/2026"}));
    EXPECT_EQ(t.RecNo(), 3);
    // The display is switched off and on once for the whole walk, not per row.
    EXPECT_EQ(desligadas, 1);
    EXPECT_EQ(ligadas, 1);
    EXPECT_EQ(ContarAguardando(t), 2);
    EXPECT_EQ(TextoTotais(t.RecordCount(), ContarAguardando(t), static_cast<int>(lista.size())),
              "Registros: 5  |  Aguardando: 2  |  Marcados: 3");
    // Row 3 is the one sent row, with status A, and it is listed. After the unmarking below it is
    // no longer listed and the answer turns to true.
    EXPECT_FALSE(ExisteEnviadoNaoMarcado(t, lista, "PROCLIC"));

    EXPECT_EQ(MarcarTodosRegistros(t, lista, "PROCLIC", false), 0);
    // Each S gives way to the row's status: G and A come back, and the rows without status return
    // to N.
    EXPECT_EQ(Marcas(t), "GNANN");
    EXPECT_TRUE(lista.empty());
    EXPECT_TRUE(ExisteEnviadoNaoMarcado(t, lista, "PROCLIC"));

    // a listed row that now waits for an earlier stage is unmarked and leaves the list
    lista = {"2/2026", "3/2026"};
    ReaplicarMarcas(t, lista, "PROCLIC");
    EXPECT_EQ(Marcas(t), "GNSNN");
    EXPECT_EQ(lista, (TListaChaves{"3/2026"}));

    // a walk that fails still returns to its row and switches the display back on
    db::MemTable semStatus;
    // FASE4_STATUS_ENVIO is left out on purpose: unmarking needs it to restore the letter, so the
    // walk throws midway.
    semStatus.AddField("PROCLIC", db::FieldType::String, 20);
    semStatus.AddField("ENVIOU_TCE", db::FieldType::String, 1);
    semStatus.CreateDataSet();
    for (const char* k : {"a", "b"}) {
        semStatus.Append();
        semStatus.FieldByName("PROCLIC").SetString(k);
        semStatus.Post();
    }
    semStatus.SetRecNo(2);
    ligadas = 0;
    EXPECT_ANY_THROW(MarcarTodosRegistros(semStatus, lista, "PROCLIC", false, controles));
    EXPECT_EQ(semStatus.RecNo(), 2);
    EXPECT_EQ(ligadas, 1);
    // A table without an AGUARDANDO field counts as having no waiting rows instead of raising an
    // error.
    EXPECT_EQ(ContarAguardando(semStatus), 0);
    // a return that fails (the table was closed meanwhile) switches the display back on and passes the error on
    semStatus.Close();
    ligadas = 0;
    EXPECT_ANY_THROW(RestaurarPosicao(semStatus, 1, controles));
    EXPECT_EQ(ligadas, 1);
    db::MemTable fechada;
    // A table that was never opened has nothing to mark: the result is 0, without an exception.
    EXPECT_EQ(MarcarTodosRegistros(fechada, lista, "PROCLIC", true), 0);
}

// A sent row left out of the marks counts only when it is neither listed nor waiting for an earlier stage.
TEST(RotinasSelecao, EnviadoNaoMarcadoCadaCondicao) {
    struct Caso {
        const char* status;
        bool listado, aguardando, esperado;
    };
    // The first case meets all conditions; the others change the status letter, the listing or the
    // waiting text. Lower-case "v" counts as sent, while G and an empty status do not.
    const Caso casos[] = {
        {"A", false, false, true}, {"v", false, false, true}, {"A", true, false, false},
        {"A", false, true, false}, {"G", false, false, false}, {"", false, false, false},
    };
    for (const auto& c : casos) {
        db::MemTable t;
        // Row 1 has status G, which never counts as sent, so row 2 alone decides the answer.
        Lista(t, {{"1/2026", "G", ""}, {"2/2026", c.status, c.aguardando ? "Edital 2/2026: não enviado" : ""}});
        const TListaChaves lista = c.listado ? TListaChaves{"2/2026"} : TListaChaves{};
        EXPECT_EQ(ExisteEnviadoNaoMarcado(t, lista, "PROCLIC"), c.esperado)
            << c.status << " listado " << c.listado << " aguardando " << c.aguardando;
    }
}

TEST(RotinasSelecao, TextosEPrazos) {
    // With nothing waiting, the middle part is dropped rather than shown as zero.
    EXPECT_EQ(TextoTotais(10, 0, 3), "Registros: 10  |  Marcados: 3");
    EXPECT_EQ(TextoTotais(10, 2, 3), "Registros: 10  |  Aguardando: 2  |  Marcados: 3");
    EXPECT_EQ(CampoChaveDocumento("empenho"), "CHAVE");
    EXPECT_EQ(CampoChaveDocumento("AJUSTE"), "NUMAJUSTE");
    EXPECT_EQ(CampoChaveDocumento("Edital"), "PROCLIC");
    // The whole text is compared: "AR" is not sent although A and R each are. Surrounding blanks
    // and letter case are ignored, as " v " and "e" show.
    for (const char* l : {"G", "N", "", "AR"}) EXPECT_FALSE(StatusEhEnviado(l)) << l;
    for (const char* l : {" v ", "A", "e", "M", "R"}) EXPECT_TRUE(StatusEhEnviado(l)) << l;
    EXPECT_EQ(FormatarJson("{\"a\":1,\"b\":[true]}"), "{\n  \"a\": 1,\n  \"b\": [\n    true\n  ]\n}");
    // Text that is not JSON, blanks included, comes back unchanged.
    EXPECT_EQ(FormatarJson("abc"), "abc");
    EXPECT_EQ(FormatarJson("  "), "  ");

    const double sexta = db::EncodeDate(2026, 3, 13);
    // Weekends do not count. From Friday 13 March, three working days are the 16th, 17th and 18th,
    // so the 18th is within the term (1) and the 19th beyond it (0). A date already past gives 2.
    EXPECT_EQ(SituacaoPrazo(3, sexta, db::EncodeDate(2026, 3, 18)), 1);
    EXPECT_EQ(SituacaoPrazo(3, sexta, db::EncodeDate(2026, 3, 19)), 0);
    EXPECT_EQ(SituacaoPrazo(3, sexta, db::EncodeDate(2026, 3, 12)), 2);
    // The fraction is a time of day and is ignored: late on the same Friday is still that Friday.
    EXPECT_EQ(SituacaoPrazo(3, sexta, sexta + 0.9), 1);
    const os::RelogioFixo relogio{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{13}}};
    EXPECT_EQ(SituacaoPrazo(3, relogio, db::EncodeDate(2026, 3, 18)), 1);

    struct Caso {
        const char* status;
        bool pode;
        const char* motivo;
    };
    const Caso casos[] = {
        {" gerado ", true, ""},
        {"", false, "Não há documento gerado aguardando envio para este registro neste ambiente. Gere o JSON sem enviar o "
                    "lote e, depois, marque como enviada."},
        {"Validado", false, "O documento deste registro está em processamento no Tribunal. Aguarde o resultado antes de marcar."},
        {" RECEBIDO", false, "O documento deste registro está em processamento no Tribunal. Aguarde o resultado antes de marcar."},
        {"manual", false, "Este registro já consta como enviado."},
        {"Armazenado", false, "Este registro já consta como enviado."},
        {"Rejeitado", false, "A situação atual do documento deste registro não permite marcá-lo como enviado."},
    };
    for (const auto& c : casos) {
        // Starts with a filler so that the permitted case proves the function clears the reason
        // instead of leaving it untouched.
        std::string motivo = "x";
        EXPECT_EQ(PodeMarcarComoEnviado(c.status, motivo), c.pode) << c.status;
        EXPECT_EQ(motivo, c.motivo) << c.status;
    }

    db::MemTable amb;
    amb.AddField("AMBIENTE", db::FieldType::Integer);
    amb.CreateDataSet();
    for (int v : {1, 3, 0}) {
        amb.Append();
        // Zero leaves the field null. Null and the unknown value 3 both give an empty text, hence
        // the three semicolons in a row at the end of the expected string.
        if (v) amb.FieldByName("AMBIENTE").SetInteger(v);
        amb.Post();
    }
    std::string textos;
    for (amb.First(); !amb.Eof(); amb.Next())
        textos += TDmMuraveFase4Manutencao::qryEditLoteAMBIENTEGetText(amb.FieldByName("AMBIENTE")) + ";";
    EXPECT_EQ(textos, "1 - Homologação;;;");
}
