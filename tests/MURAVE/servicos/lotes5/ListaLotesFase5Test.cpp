// The Fase 5 batch list of TDmMuraveFase5 on the embedded engine: the batches with their counts and
// rectification situation, the agreements with their latest document and sending history, the filters,
// the action menu, deleting a batch, and the send and status query through the real court client
// against the stand-in court.
#include "../FixtureEnvio.h"
#include "../lotes/ControlesFalsosLotes.h"

#include <map>

#include "MURAVE/servicos/uDmMuraveFase5.h"
#include "platform/db/MemTable.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"

using namespace qvor;
using namespace qvor::murave::servicos;
using namespace qvor::test::envio;
using namespace qvor::test::lotes;
using qvor::test::RespostaSimulada;

namespace {

const std::string kConvenio = "/producao/f5/enviar-prestacao-contas-convenio";
const std::string kFomento = "/producao/f5/enviar-prestacao-contas-termo-fomento";
const char* const kJaExiste = "Erro: [b]JÁ EXISTE UMA PRESTAÇÃO DE CONTAS[/b] para este ajuste.";

// Partition 1: agreement C1 delivered in batch 1 and again in batch 2; C2 generated in batch 1 and
// received in batch 3; C3 refused in batch 3 ("already exists"); C4 without documents; C5 not a Fase 5
// agreement. Partition 2: a batch delivering C1 that partition 1 never sees, and an agreement of its own.
class ListaLotesFase5 : public FixtureEnvio {
protected:
    ui::ApresentadorRoteirizado dialogos;
    // Built from dialogos, so it must stay declared after it: members are initialised in
    // declaration order and destroyed in reverse.
    ui::ApresentadorTemporario temporario{dialogos};
    EditFalso codigo;
    DataFalsa data;
    ListaFalsa entidade, usuario;
    MarcaFalsa ocultar;
    std::vector<std::string> permissoes, avisos;
    // permitido answers both permission callbacks. While usaServico is false, the send and query
    // callbacks just record what they were given and no request leaves the test.
    bool permitido = true, usaServico = false;
    int logins = 0;
    // One entry per call, in call order. A call with an empty list still adds an entry, so a test
    // can tell "called with nothing" from "not called".
    std::vector<std::vector<int64_t>> enviados;
    std::vector<std::vector<std::string>> consultados;
    std::unique_ptr<TDmMuraveFase5> dm;

    // The order matters: the base fixture comes first because the rows are written through
    // principal, then the rows, the context, the module and its controls. Start is left to each
    // test, so a test can add rows of its own before the lists are first loaded.
    void SetUp() override {
        FixtureEnvio::SetUp();
        // C1 points here through FK_CODIF = 1, which is this row's PK_DESFOR and not its CODIF of
        // 10. It is the source of the supplier name expected for C1.
        Executa("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (1, 1, 10, 'Associação Esperança', "
                "'11.111.111/0001-11')");
        // The dates run against the key order on purpose: newest first gives C4 (15 Feb), C2 (20
        // Jan), C1 (10 Jan), C3 (5 Jan), so a list sorted by key or by code would fail.
        Convenio(1, "C1", 1, "2026-01-10", "S", 5, "FK_CODIF = 1, NUMCONV = '1/2026', ESPECIF = 'Merenda'");
        Convenio(2, "C2", 1, "2026-01-20", "S", 5);
        Convenio(3, "C3", 1, "2026-01-05", "S", 78);
        Convenio(4, "C4", 1, "2026-02-15", "S", 5);
        Convenio(5, "C5", 1, "2026-02-20", "N", 5);
        Convenio(9, "C9", 2, "2026-02-21", "S", 5);
        // The batch carries its own entity code and name, separate from the EMPRESA of the
        // agreements inside it. C1 and C2 have 5 while their batches have 77 or 78, which lets the
        // tests see which source a shown text comes from.
        Lote(1, 1, 1, "2026-02-01 10:00:00", 77, "Associação Esperança", "Ana");
        Lote(2, 1, 2, "2026-03-01 10:00:00", 77, "Associação Esperança", "Ana");
        Lote(3, 1, 3, "2026-03-05 10:00:00", 78, "Instituto Beta", "Bruno");
        Lote(4, 2, 4, "2026-03-06 10:00:00", 77, "Associação Esperança", "Ana");
        Doc(11, 1, 1, "Convenio", "C1", "Armazenado", "2026-02-02 10:00:00", "AJ-1");
        Doc(12, 1, 1, "Termo de Fomento", "C2", "Gerado", "2026-02-02 10:00:00");
        Doc(21, 1, 2, "Convenio", "C1", "Manual", "2026-03-02 10:00:00", "AJ-1");
        Doc(31, 1, 3, "Convenio", "C3", "Rejeitado", "2026-03-06 10:00:00", "", "P-31", kJaExiste);
        Doc(32, 1, 3, "Termo de Fomento", "C2", "Recebido", "2026-03-06 11:00:00", "AJ-2", "P-32");
        // Later than every other C1 document and in a delivered status. If the partition were
        // ignored, C1 would show three sendings and "Armazenado" instead of two and "Manual".
        Doc(41, 2, 4, "Convenio", "C1", "Armazenado", "2026-03-07 10:00:00");

        TContextoFase5 c;
        c.conexao = &principal;
        c.particao = 1;
        c.exercicio = 2026;
        // No QEL connection is supplied; the entity table that would depend on it is filled by
        // hand below.
        c.qel = [] { return nullptr; };
        c.aviso = [this](const std::string& t) { avisos.push_back(t); };
        c.lotes.podeOuAvisa = [this](const std::string& chave, const std::string& acao) {
            permissoes.push_back(chave + "|" + acao);
            return permitido;
        };
        c.lotes.podeEnviar = [this] { return permitido; };
        // The keys are recorded before the real service is called, so a test can check what the
        // screen asked for in both modes.
        c.lotes.enviaDocumentos = [this](const std::vector<int64_t>& k, const std::string& e, const std::string& s) {
            enviados.push_back(k);
            if (usaServico) TMURAVEServicoFase5::EnviaDocumentos(k, e, s);
        };
        c.lotes.consultaProtocolos = [this](const std::vector<std::string>& p, const std::string& e, const std::string& s) {
            consultados.push_back(p);
            if (usaServico) TMURAVEServicoFase5::ConsultaProtocolos(p, e, s);
        };
        // The context is moved into the module, and its callbacks capture this fixture. The module
        // must therefore not outlive the fixture's members, which is why TearDown resets it first.
        dm = std::make_unique<TDmMuraveFase5>(std::move(c));
        // the third-sector entities as QEL gave them
        db::MemTable& t = dm->mmtblEntidades();
        t.Open();
        // Inside this loop codigo is the entity code and hides the fixture's edit control of the
        // same name; the control assignment after the loop means the member again.
        for (auto [codigo, nome] : {std::pair{77, "Associação Esperança"}, std::pair{78, "Instituto Beta"}}) {
            t.Append();
            t.FieldByName("CODIGO").SetInt64(codigo);
            t.FieldByName("NOME").SetString(nome);
            t.Post();
        }
        // The module gets plain addresses of fixture members. The tests then act as the user by
        // changing the fakes directly and calling Pesquisar.
        dm->Controls.edtCodigo = &codigo;
        dm->Controls.dtedtGeracao = &data;
        dm->Controls.cbbEntidade = &entidade;
        dm->Controls.cbbUsuario = &usuario;
        dm->Controls.chkOcultarSubstituidos = &ocultar;
        // Stands in for the login window. An empty optional means the user cancelled, which the
        // menu test uses by replacing this callback.
        dm->Janelas.pedeLogin = [this]() -> std::optional<TLoginEnvio> {
            ++logins;
            return TLoginEnvio{"contador@municipio.example", "senha-de-teste"};
        };
    }
    // The module goes first, while the services and the database it uses still exist. Then the
    // process-wide service and integration state is cleared so that the next test does not inherit
    // it, and the base fixture closes last.
    void TearDown() override {
        dm.reset();
        TMURAVEServicoFase5::Para();
        DefineAmbienteServicos({});
        integracao::TIntegracoes::DefineInstalacao({});
        integracao::TIntegracoes::DestroyAll();
        FixtureEnvio::TearDown();
    }
    // FASE5_STATUS_ENVIO is left out of the insert, so it starts as NULL in the table although the
    // agreement list shows it as "N". The text in extra is pasted into an UPDATE as SQL, so the
    // caller must quote its own literals.
    void Convenio(int pk, const char* convenio, int db, const char* dataConv, const char* f5, int empresa,
                  const std::string& extra = "") {
        db::Query q(principal);
        q.SetSQL("INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, DATA, EH_AJUSTE_MURAVE_F5, EMPRESA, "
                 "TIPO_AJUSTE_MURAVE_F5) VALUES (:PK, :DB, :C, :D, :F5, :E, 'Convênio')");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("DB").SetInteger(db);
        q.ParamByName("C").SetString(convenio);
        q.ParamByName("D").SetString(dataConv);
        q.ParamByName("F5").SetString(f5);
        q.ParamByName("E").SetInteger(empresa);
        q.ExecSQL();
        if (!extra.empty()) Executa("UPDATE CADCONV SET " + extra + " WHERE PK_CADCONV = " + std::to_string(pk));
    }
    // The tests keep pk and codigoLote equal. The list is searched by CODIGO while the direct SQL
    // checks use the key, so a batch with different values would need care in both places.
    void Lote(int pk, int db, int codigoLote, const char* dtlan, int empresa, const char* nome, const char* usuarioLote) {
        db::Query q(principal);
        q.SetSQL("INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, CODIGO, AMBIENTE, ENTIDADE, "
                 "EMPRESA, EMPRESA_NOME, NOME, DTLAN) VALUES (:PK, :DB, :CODIGO, 2, 5, :EMPRESA, :NOME, :USUARIO, :DTLAN)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("DB").SetInteger(db);
        q.ParamByName("CODIGO").SetInteger(codigoLote);
        q.ParamByName("EMPRESA").SetInteger(empresa);
        q.ParamByName("NOME").SetString(nome);
        q.ParamByName("USUARIO").SetString(usuarioLote);
        q.ParamByName("DTLAN").SetString(dtlan);
        q.ExecSQL();
    }
    // Inserts one document as if it had already reached the given status. An empty protocolo and a
    // null mensagem become NULL, while an empty codAjuste is stored as an empty string. protocolo
    // is dereferenced, so it must not be a null pointer.
    void Doc(int pk, int db, int lote, const char* tipo, const char* convenio, const char* status, const char* dtstatus,
             const char* codAjuste = "", const char* protocolo = "", const char* mensagem = nullptr) {
        db::Query q(principal);
        q.SetSQL("INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, CODIGO, "
                 "COD_CADCONV, JSON, STATUS, DTSTATUS, COD_AJUSTE, PROTOCOLO, MENSAGEM) VALUES (:PK, :DB, :LOTE, :TIPO, "
                 "1, :CONV, :JSON, :STATUS, :DTSTATUS, :AJ, :PROT, :MSG)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("DB").SetInteger(db);
        q.ParamByName("LOTE").SetInteger(lote);
        q.ParamByName("TIPO").SetString(tipo);
        q.ParamByName("CONV").SetString(convenio);
        // codAjuste is put into the JSON without escaping, so it must hold no quotes or
        // backslashes.
        q.ParamByName("JSON").SetBytes("{\"codigo_ajuste\":\"" + std::string(codAjuste) + "\"}");
        q.ParamByName("STATUS").SetString(status);
        q.ParamByName("DTSTATUS").SetString(dtstatus);
        q.ParamByName("AJ").SetString(codAjuste);
        if (*protocolo)
            q.ParamByName("PROT").SetString(protocolo);
        else
            q.ParamByName("PROT").SetNull();
        if (mensagem)
            q.ParamByName("MSG").SetString(mensagem);
        else
            q.ParamByName("MSG").SetNull();
        q.ExecSQL();
    }
    // Walks the module's own open query and not a copy, so the cursor is left at the end. Locate a
    // batch again before testing anything that works on the current row.
    std::vector<int> Codigos() {
        std::vector<int> r;
        db::Query& q = dm->qryConsLotesEnvio();
        for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName("CODIGO").AsInteger());
        return r;
    }
    // Moves the cursor of the agreement list to its end, just as Codigos does for the batches.
    std::vector<std::string> Convenios() {
        std::vector<std::string> r;
        db::Query& q = dm->qryConvenios();
        for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName("CONVENIO").AsString());
        return r;
    }
    // Reads the current row without moving. NULL comes out as "null", so an expected "" proves
    // that the field is an empty string and not NULL.
    std::map<std::string, std::string> Linha(db::Query& q, const std::vector<const char*>& campos) {
        std::map<std::string, std::string> r;
        for (const char* c : campos) r[c] = q.FieldByName(c).IsNull() ? "null" : q.FieldByName(c).AsString();
        return r;
    }
    // Makes a batch the current one, as a click in the grid would. A failed ASSERT here leaves
    // this helper but not the calling test, so the code number is printed to identify the cause.
    void Lote(int codigoLote) {
        ASSERT_TRUE(dm->qryConsLotesEnvio().Locate("CODIGO", db::Value(std::int64_t{codigoLote}))) << codigoLote;
    }
    // Returns the first column of the first row without checking for an empty result, so it is
    // meant for COUNT(*) queries, which give one row even when nothing matches.
    int Linhas(const std::string& sql) {
        db::Query q(principal);
        q.SetSQL(sql);
        q.Open();
        return q.FieldAt(0).AsInteger();
    }
};

}  // namespace

TEST_F(ListaLotesFase5, LotesComContagensESituacaoDeRetificacao) {
    dm->Start();
    // the substituted batch is hidden at start; the other partition's batch is never there
    EXPECT_TRUE(ocultar.Marcado());
    // Batch 1 is hidden because its delivered document, C1, was delivered again by batch 2.
    EXPECT_EQ(Codigos(), (std::vector<int>{2, 3}));
    EXPECT_EQ(entidade.itens, (std::vector<std::string>{"77 - Associação Esperança", "78 - Instituto Beta"}));
    EXPECT_EQ(usuario.itens, (std::vector<std::string>{"Ana", "Bruno"}));
    ocultar.m = false;
    dm->Pesquisar();
    ASSERT_EQ(Codigos(), (std::vector<int>{1, 2, 3}));
    const std::vector<const char*> campos = {"NOME_EMPRESA", "CONVENIOS_NUM", "RETIFICADO", "SITUACAO_ENVIO", "GERADO",
                                             "INVALIDO",     "RECEBIDO",      "REJEITADO",  "VALIDADO",       "ARMAZENADO"};
    db::Query& q = dm->qryConsLotesEnvio();
    q.First();
    // Document 12 gives GERADO 1 and document 11 gives ARMAZENADO 1. The generated C2 does not
    // stop the batch from being substituted.
    EXPECT_EQ(Linha(q, campos), (std::map<std::string, std::string>{
                                    {"NOME_EMPRESA", "77 - Associação Esperança"}, {"CONVENIOS_NUM", "C1, C2"},
                                    {"RETIFICADO", "N"}, {"SITUACAO_ENVIO", "Substituido"}, {"GERADO", "1"},
                                    {"INVALIDO", "0"}, {"RECEBIDO", "0"}, {"REJEITADO", "0"}, {"VALIDADO", "0"},
                                    {"ARMAZENADO", "1"}}));
    q.Next();
    // The batch's one document has status "Manual", and it is counted under ARMAZENADO.
    EXPECT_EQ(Linha(q, campos), (std::map<std::string, std::string>{
                                    {"NOME_EMPRESA", "77 - Associação Esperança"}, {"CONVENIOS_NUM", "C1"},
                                    {"RETIFICADO", "S"}, {"SITUACAO_ENVIO", "Retificacao"}, {"GERADO", "0"},
                                    {"INVALIDO", "0"}, {"RECEBIDO", "0"}, {"REJEITADO", "0"}, {"VALIDADO", "0"},
                                    {"ARMAZENADO", "1"}}));
    q.Next();
    // Document 31 holds C3 and document 32 holds C2, yet the text reads "C2, C3": the codes are
    // not in document key order. The batch stays an original because C2 was merely generated in
    // batch 1, which is not a delivery.
    EXPECT_EQ(Linha(q, campos), (std::map<std::string, std::string>{
                                    {"NOME_EMPRESA", "78 - Instituto Beta"}, {"CONVENIOS_NUM", "C2, C3"},
                                    {"RETIFICADO", "N"}, {"SITUACAO_ENVIO", "Original"}, {"GERADO", "0"},
                                    {"INVALIDO", "0"}, {"RECEBIDO", "1"}, {"REJEITADO", "1"}, {"VALIDADO", "0"},
                                    {"ARMAZENADO", "0"}}));
    EXPECT_EQ(TextoSituacaoEnvio("Substituido"), "Substituído");
    EXPECT_EQ(TextoSituacaoEnvio("Retificacao"), "Retificação");
    EXPECT_EQ(TextoSituacaoEnvio("Original"), "Original");
}

TEST_F(ListaLotesFase5, ConveniosComUltimoDocumentoEHistorico) {
    dm->Start();
    // the Fase 5 agreements of the partition, newest first
    EXPECT_EQ(Convenios(), (std::vector<std::string>{"C4", "C2", "C1", "C3"}));
    const std::vector<const char*> campos = {"STATUS_MURAVE", "TOTAL_ENVIOS", "RETIFICADO", "SITUACAO_ENVIO",
                                             "COD_AJUSTE",    "ULTIMO_PROTOCOLO", "FASE5_STATUS_ENVIO", "NOME_EMPRESA",
                                             "FORNECEDOR_NOME"};
    db::Query& c = dm->qryConvenios();
    struct Caso {
        const char* convenio;
        std::map<std::string, std::string> esperado;
    };
    // NOME_EMPRESA joins the agreement's own code with the entity name of its latest batch: C2 has
    // code 5 and last went in batch 3, hence "5 - Instituto Beta", and C4, with no batch, ends
    // after the dash. TOTAL_ENVIOS counts documents whether delivered or not, so C2 has two
    // sendings and is still no rectification.
    const Caso casos[] = {
        {"C4", {{"STATUS_MURAVE", "Não Gerado"}, {"TOTAL_ENVIOS", "0"}, {"RETIFICADO", "N"}, {"SITUACAO_ENVIO", "Pendente"},
                {"COD_AJUSTE", ""}, {"ULTIMO_PROTOCOLO", ""}, {"FASE5_STATUS_ENVIO", "N"}, {"NOME_EMPRESA", "5 - "},
                {"FORNECEDOR_NOME", ""}}},
        // delivered by two batches: a rectification; the other partition's batch does not count
        {"C1", {{"STATUS_MURAVE", "Manual"}, {"TOTAL_ENVIOS", "2"}, {"RETIFICADO", "S"}, {"SITUACAO_ENVIO", "Retificacao"},
                {"COD_AJUSTE", "AJ-1"}, {"ULTIMO_PROTOCOLO", ""}, {"FASE5_STATUS_ENVIO", "N"},
                {"NOME_EMPRESA", "5 - Associação Esperança"}, {"FORNECEDOR_NOME", "Associação Esperança"}}},
        {"C2", {{"STATUS_MURAVE", "Recebido"}, {"TOTAL_ENVIOS", "2"}, {"RETIFICADO", "N"}, {"SITUACAO_ENVIO", "Original"},
                {"COD_AJUSTE", "AJ-2"}, {"ULTIMO_PROTOCOLO", "P-32"}, {"FASE5_STATUS_ENVIO", "N"},
                {"NOME_EMPRESA", "5 - Instituto Beta"}, {"FORNECEDOR_NOME", ""}}},
    };
    for (const Caso& k : casos) {
        ASSERT_TRUE(c.Locate("CONVENIO", db::Value(std::string(k.convenio))));
        EXPECT_EQ(Linha(c, campos), k.esperado) << k.convenio;
    }
    // the history of the current agreement, newest batch first, each sending with its situation
    ASSERT_TRUE(c.Locate("CONVENIO", db::Value(std::string("C1"))));
    // Loads the history for the current row of the agreement list, so the Locate before it decides
    // whose history is read.
    dm->HistoricoConvenio();
    db::Query& h = dm->qryHistorico();
    std::vector<std::string> linhas;
    for (h.First(); !h.Eof(); h.Next())
        linhas.push_back(h.FieldByName("PK_ZMV_FASE5_LOTE_DOC").AsString() + "|" + h.FieldByName("LOTE_CODIGO").AsString() +
                         "|" + h.FieldByName("RETIFICADO").AsString() + "|" + h.FieldByName("SITUACAO_ENVIO").AsString() +
                         "|" + h.FieldByName("USUARIO").AsString());
    // Document 41 is absent because its batch belongs to partition 2. The older sending becomes
    // "Substituido" while its RETIFICADO stays "N", since that flag marks the batch that replaces
    // and not the one replaced.
    EXPECT_EQ(linhas, (std::vector<std::string>{"21|2|S|Retificacao|Ana", "11|1|N|Substituido|Ana"}));
    // a document delivered in the only batch of its agreement is an original, and so is its batch mate
    Doc(33, 1, 3, "Convenio", "C3", "Validado", "2026-03-06 12:00:00");
    // Reloads the lists so that they see the new document; the agreement is then located again
    // because the reload may move the cursor.
    dm->Pesquisar();
    ASSERT_TRUE(c.Locate("CONVENIO", db::Value(std::string("C3"))));
    dm->HistoricoConvenio();
    linhas.clear();
    for (h.First(); !h.Eof(); h.Next())
        linhas.push_back(h.FieldByName("PK_ZMV_FASE5_LOTE_DOC").AsString() + "|" + h.FieldByName("RETIFICADO").AsString() +
                         "|" + h.FieldByName("SITUACAO_ENVIO").AsString());
    // Both documents are in batch 3, and a second document in the same batch does not make a
    // rectification. Within the batch the later one, 33, comes first.
    EXPECT_EQ(linhas, (std::vector<std::string>{"33|N|Original", "31|N|Original"}));
    // an agreement without documents: an empty history; no agreement: the history closed
    ASSERT_TRUE(c.Locate("CONVENIO", db::Value(std::string("C4"))));
    dm->HistoricoConvenio();
    EXPECT_TRUE(h.IsOpen() && h.IsEmpty());
    // No agreement has this code, so the search leaves the list without a current row. h refers to
    // the module's query itself and therefore shows that it was closed.
    codigo.t = "C99";
    dm->Pesquisar();
    EXPECT_FALSE(h.IsOpen());
}

TEST_F(ListaLotesFase5, FiltrosSobreAsLinhasCarregadas) {
    dm->Start();
    struct Caso {
        const char* nome;
        std::function<void()> define;
        std::vector<int> lotes;
        std::vector<std::string> convenios;
    };
    // One code field serves both lists: " 2 " is trimmed and finds batch 2 but no agreement, while
    // "C3" finds the agreement and, read as code 0, no batch. The date case shows the substituted
    // batches, so batch 1 of 1 Feb is missing because of the 10 Feb limit and not because it is
    // hidden.
    const std::vector<Caso> casos = {
        {"nenhum", [] {}, {2, 3}, {"C4", "C2", "C1", "C3"}},
        // not a number: the batches by code 0; the agreements compare the text
        {"codigo texto", [&] { codigo.t = "abc"; }, {}, {}},
        {"codigo numero", [&] { codigo.t = " 2 "; }, {2}, {}},
        {"codigo do convenio", [&] { codigo.t = "C3"; }, {}, {"C3"}},
        {"data", [&] { ocultar.m = false; data.d = db::EncodeDate(2026, 2, 10); }, {2, 3}, {"C4"}},
        // the batches by the whole text; the agreements by it or by the code before "-"
        {"entidade", [&] { entidade.SelecionaTexto("78 - Instituto Beta"); }, {3}, {"C3"}},
        {"usuario", [&] { usuario.SelecionaTexto("Ana"); }, {2}, {"C4", "C2", "C1", "C3"}},
        {"substituidos a mostra", [&] { ocultar.m = false; }, {1, 2, 3}, {"C4", "C2", "C1", "C3"}},
    };
    for (const auto& c : casos) {
        // Keeps the cases independent. It also has to tick the hide box again: the date case
        // unticks it, and the user case would otherwise list batch 1 as well, since Ana made it
        // too.
        dm->LimparFiltros();
        c.define();
        dm->Pesquisar();
        EXPECT_EQ(Codigos(), c.lotes) << c.nome;
        EXPECT_EQ(Convenios(), c.convenios) << c.nome;
    }
    // a choice stays when the lists are filled again
    usuario.SelecionaTexto("Bruno");
    // Refilling rebuilds the items, so the chosen text has to be put back afterwards.
    dm->UpdateCombo();
    EXPECT_EQ(usuario.Texto(), "Bruno");
}

TEST_F(ListaLotesFase5, MenuDeAcoesEExclusao) {
    dm->Start();
    // only a batch with nothing generated or received: nothing offered
    codigo.t = "2";
    dm->Pesquisar();
    TEstadoAcoes e = dm->EstadoAcoes();
    EXPECT_FALSE(e.enviarTodos || e.enviarSelecionado || e.atualizarTodos || e.atualizarSelecionado);
    dm->LimparFiltros();
    ocultar.m = false;
    dm->Pesquisar();
    Lote(3);
    e = dm->EstadoAcoes();
    // True because of document 12, generated in batch 1, which is in the list now that substituted
    // batches are shown.
    EXPECT_TRUE(e.enviarTodos);
    EXPECT_FALSE(e.enviarSelecionado);  // batch 3 holds nothing generated
    EXPECT_TRUE(e.atualizarTodos);
    EXPECT_TRUE(e.atualizarSelecionado);
    dm->EnviarSelecionado();
    // Sending the selected batch passes on its generated documents alone. Batch 3 has none, so the
    // callback is called once with an empty list.
    EXPECT_EQ(enviados, (std::vector<std::vector<int64_t>>{{}}));
    dm->EnviarTodos();
    // Sending all passes every document of the listed batches whatever its status, unlike the
    // selected send; the service then picks out the generated ones.
    EXPECT_EQ(enviados.back(), (std::vector<int64_t>{11, 12, 21, 31, 32}));
    dm->AtualizarSelecionado();
    // Document 31 has a protocol too, P-31, but it was refused, so only the received one is asked
    // about.
    EXPECT_EQ(consultados.back(), (std::vector<std::string>{"P-32"}));

    struct Caso {
        int lote;
        const char* mensagem;
    };
    // "Manual" blocks deletion with the same message as "Armazenado". The single dialog shows that
    // the refusal comes before any confirmation is asked.
    for (const Caso& c : {Caso{2, "Não é possivel excluir lotes com documentos já armazenados"},
                          Caso{3, "Não é possivel excluir lotes com documentos já recebidos"}}) {
        Lote(c.lote);
        dialogos.Limpa();
        dm->Delete();
        ASSERT_EQ(dialogos.Quantidade(), 1u) << c.lote;
        EXPECT_EQ(dialogos.Ultimo().texto, c.mensagem);
    }
    // First entry although sends and a status query ran earlier: those do not go through
    // podeOuAvisa, deletion does.
    EXPECT_EQ(permissoes.front(), "MURAVE_F5_EXCLUIR|excluir lotes da Fase V");
    // a batch with only generated and refused documents goes, after Yes, with its documents
    Executa("UPDATE ZMV_FASE5_LOTE_DOC SET STATUS = 'Invalido' WHERE PK_ZMV_FASE5_LOTE_DOC = 11");
    dm->Pesquisar();
    Lote(1);
    dialogos.Limpa();
    dialogos.Responde(ui::ResultadoModal::Nao);
    dm->Delete();
    EXPECT_EQ(dialogos.Ultimo().texto, "Confirma a exclusão do registro selecionado?");
    // After No, the three batches of partition 1 are still there, and batch 1 is still current for
    // the second attempt.
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM ZMV_FASE5_LOTE_ENVIO WHERE DB = 1"), 3);
    dialogos.Responde(ui::ResultadoModal::Sim);
    dm->Delete();
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM ZMV_FASE5_LOTE_ENVIO WHERE DB = 1"), 2);
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM ZMV_FASE5_LOTE_DOC WHERE FK_ZMV_FASE5_LOTE_ENVIO = 1"), 0);
    // Delete reloaded the list itself; there is no Pesquisar in between.
    EXPECT_EQ(Codigos(), (std::vector<int>{2, 3}));
    codigo.t = "99";
    dm->Pesquisar();
    dialogos.Limpa();
    dm->Delete();
    EXPECT_EQ(dialogos.Ultimo().texto, "Não há dados para excluir");
    // The list is empty here, and both calls throw instead of returning quietly.
    EXPECT_THROW(dm->Edit(), std::runtime_error);
    EXPECT_THROW(dm->VisualizarLote(0), std::runtime_error);
    // nothing on an empty list; a refused permission or a cancelled login ends an action
    const size_t antes = enviados.size();
    dm->EnviarTodos();
    dm->AtualizarTodos();
    EXPECT_EQ(enviados.size(), antes);
    // Brings the batches back. On an empty list the next checks would pass without the permission
    // or the login being tested.
    dm->LimparFiltros();
    dm->Pesquisar();
    permitido = false;
    dm->EnviarTodos();
    EXPECT_EQ(enviados.size(), antes);
    permitido = true;
    dm->Janelas.pedeLogin = [] { return std::optional<TLoginEnvio>(); };
    dm->EnviarTodos();
    dm->AtualizarTodos();
    EXPECT_EQ(enviados.size(), antes);
}

TEST_F(ListaLotesFase5, EnviaEConsultaPeloServicoContraOTribunal) {
    ASSERT_TRUE(LigaServicosDaTela(1));
    usaServico = true;
    // These rows must exist before Start loads the lists.
    Convenio(6, "C6", 1, "2026-03-01", "S", 5);
    Convenio(7, "C7", 1, "2026-03-01", "S", 5);
    Lote(5, 1, 5, "2026-03-08 10:00:00", 77, "Associação Esperança", "Ana");
    Doc(51, 1, 5, "Convenio", "C6", "Gerado", "2026-03-08 10:00:00");
    Doc(52, 1, 5, "Convenio", "C7", "Gerado", "2026-03-08 10:00:00");
    dm->Start();
    Lote(5);
    LoginOk();
    servidor.Roteiro("POST", kFomento, Aceito("P-12"));
    RespostaSimulada cortada = Aceito("P-52");
    cortada.cortarNoMeio = true;
    // The answers are used in request order: document 51 is accepted and the reply for document 52
    // breaks off midway, so the client never gets its protocol.
    servidor.Roteiro("POST", kConvenio, std::vector<RespostaSimulada>{Aceito("P-51"), cortada});
    // when the second agreement goes, the first one's acceptance is already stored
    std::string primeiroAoEnviarOSegundo;
    int convenios = 0;
    // Runs while the court handles a request. On the second agreement request it reads document 51
    // from the database, which proves that each result is saved before the next document is sent
    // and not at the end of the run.
    servidor.Verificador([&](const test::PedidoRecebido& p) {
        if (p.caminho == kConvenio && ++convenios == 2) primeiroAoEnviarOSegundo = Le("ZMV_FASE5_LOTE_DOC", 51).status;
    });
    dm->EnviarTodos();
    // The callback holds references to local variables, so it is removed as soon as the send is
    // over.
    servidor.Verificador(nullptr);
    EXPECT_EQ(Pedidos(kFomento), 1);  // only the generated ones went
    // Documents 51 and 52, once each: the broken reply does not lead to a second try.
    EXPECT_EQ(Pedidos(kConvenio), 2);
    EXPECT_EQ(primeiroAoEnviarOSegundo, "Recebido");
    EXPECT_EQ(Le("ZMV_FASE5_LOTE_DOC", 12).status, "Recebido");
    EXPECT_EQ(Le("ZMV_FASE5_LOTE_DOC", 51).protocolo, "P-51");
    const auto cortado = Le("ZMV_FASE5_LOTE_DOC", 52);
    // Without a complete reply the document becomes "Invalido" with no protocol, and its agreement
    // C7 keeps a NULL status.
    EXPECT_EQ(cortado.status, "Invalido");
    EXPECT_TRUE(cortado.protocolo.empty());
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CADCONV WHERE PK_CADCONV = 7 AND FASE5_STATUS_ENVIO IS NULL"), 1);
    // Its key was in the list sent to the service, but it was not in a generated status, so it was
    // left alone.
    EXPECT_EQ(Le("ZMV_FASE5_LOTE_DOC", 11).status, "Armazenado");
    // the service's notice refreshed the open batch list, on the same batch
    db::Query& q = dm->qryConsLotesEnvio();
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 5);
    EXPECT_EQ(q.FieldByName("RECEBIDO").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("INVALIDO").AsInteger(), 1);

    // the court stored the received one: the agreement's letter, the count, and the batch stays
    servidor.Roteiro("GET", "/producao/f5/consulta/P-51", Consultado("P-51", "Armazenado"));
    dm->AtualizarSelecionado();
    // Document 52 has no protocol, so the batch asks for P-51 alone.
    EXPECT_EQ(consultados.back(), (std::vector<std::string>{"P-51"}));
    EXPECT_EQ(Le("ZMV_FASE5_LOTE_DOC", 51).status, "Armazenado");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM CADCONV WHERE PK_CADCONV = 6 AND FASE5_STATUS_ENVIO = 'A'"), 1);
    EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 5);
    // The same document moved from one count to the other, so the refreshed row was counted again
    // from the stored statuses.
    EXPECT_EQ(q.FieldByName("ARMAZENADO").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("RECEBIDO").AsInteger(), 0);
    dialogos.Limpa();
    dm->Delete();
    EXPECT_EQ(dialogos.Ultimo().texto, "Não é possivel excluir lotes com documentos já armazenados");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM ZMV_FASE5_LOTE_ENVIO WHERE PK_ZMV_FASE5_LOTE_ENVIO = 5"), 1);
}

// A document the court validated counts as delivered: the later batch of the same agreement and kind is
// a rectification, while the agreement, delivered by that one batch only, is still an original; and the
// batch holding it cannot be deleted.
TEST_F(ListaLotesFase5, DocumentoValidadoContaComoEntregue) {
    Convenio(6, "C6", 1, "2026-03-10", "S", 5);
    Lote(5, 1, 5, "2026-03-10 10:00:00", 77, "Associação Esperança", "Ana");
    Lote(6, 1, 6, "2026-03-11 10:00:00", 77, "Associação Esperança", "Ana");
    Doc(51, 1, 5, "Convenio", "C6", "Validado", "2026-03-10 11:00:00", "AJ-6", "P-51");
    Doc(61, 1, 6, "Convenio", "C6", "Gerado", "2026-03-11 11:00:00", "AJ-6");
    dm->Start();
    // Shows substituted batches too, so a batch wrongly marked as such would fail on its situation
    // and not by being missing from the list.
    ocultar.m = false;
    dm->Pesquisar();
    struct Caso {
        int lote;
        const char* retificado;
        const char* situacao;
    };
    // Batch 6 is a rectification as soon as it is generated, because batch 5 already delivered C6.
    // Batch 5 stays an original, since batch 6 has delivered nothing to replace it.
    for (const Caso& k : {Caso{5, "N", "Original"}, Caso{6, "S", "Retificacao"}}) {
        Lote(k.lote);
        db::Query& q = dm->qryConsLotesEnvio();
        EXPECT_EQ(q.FieldByName("RETIFICADO").AsString(), k.retificado) << k.lote;
        EXPECT_EQ(q.FieldByName("SITUACAO_ENVIO").AsString(), k.situacao) << k.lote;
    }
    db::Query& c = dm->qryConvenios();
    ASSERT_TRUE(c.Locate("CONVENIO", db::Value(std::string("C6"))));
    // Two documents are counted, 51 and 61, but a single batch delivered, so the agreement itself
    // is not rectified.
    EXPECT_EQ(Linha(c, {"RETIFICADO", "SITUACAO_ENVIO", "TOTAL_ENVIOS"}),
              (std::map<std::string, std::string>{{"RETIFICADO", "N"}, {"SITUACAO_ENVIO", "Original"}, {"TOTAL_ENVIOS", "2"}}));
    dm->HistoricoConvenio();
    std::vector<std::string> linhas;
    db::Query& h = dm->qryHistorico();
    for (h.First(); !h.Eof(); h.Next())
        linhas.push_back(h.FieldByName("PK_ZMV_FASE5_LOTE_DOC").AsString() + "|" + h.FieldByName("RETIFICADO").AsString() +
                         "|" + h.FieldByName("SITUACAO_ENVIO").AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"61|S|Retificacao", "51|N|Original"}));
    Lote(5);
    dialogos.Limpa();
    dm->Delete();
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_EQ(dialogos.Ultimo().texto, "Não é possivel excluir lotes com documentos já validados");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM ZMV_FASE5_LOTE_ENVIO WHERE PK_ZMV_FASE5_LOTE_ENVIO = 5"), 1);
}

// The entity filter takes an agreement by its entity code too, when its shown entity text is another.
TEST_F(ListaLotesFase5, EntidadeFiltraConvenioPeloCodigo) {
    // C7 has no documents, so its shown text is "77 - " and cannot equal the chosen one; it
    // matches by the code 77 before the dash.
    Convenio(7, "C7", 1, "2026-03-12", "S", 77);
    dm->Start();
    entidade.SelecionaTexto("77 - Associação Esperança");
    dm->Pesquisar();
    // C1 is left out although it shows the same entity name: its own code is 5, so neither the
    // whole text nor the code matches.
    EXPECT_EQ(Convenios(), (std::vector<std::string>{"C7"}));
    EXPECT_EQ(dm->qryConvenios().FieldByName("NOME_EMPRESA").AsString(), "77 - ");
}
