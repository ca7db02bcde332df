// The Fase 4 batch list module on the embedded engine: the batch counts and filter, the by-process view,
// the action menu, deleting a batch, and the send and status query through the real court client
// against the stand-in court.
#include "../FixtureEnvio.h"
#include "ControlesFalsosLotes.h"

#include <map>

#include "MURAVE/servicos/uDmMuraveFase4.h"
#include "platform/db/MemTable.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"

using namespace qvor;
using namespace qvor::murave::servicos;
using namespace qvor::test::envio;
using qvor::test::RespostaSimulada;
using namespace qvor::test::lotes;

namespace {

const std::string kLicitacao = "/producao/recepcao-fase-4/f4/enviar-licitacao";

// Runs the batch list module on partition 1 over the base fixture's main connection, with fake
// controls and hooks that record what the module asks for. A test inserts its rows first and then
// calls dm->Start(), which loads the lists from the database.
class ListaLotes : public FixtureEnvio {
protected:
    // Dialogs are answered from a script here. The presenter is declared before the object that
    // takes a reference to it, so it is built first and destroyed last.
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario temporario{dialogos};
    // The module keeps plain pointers to these controls. They are declared before dm, so they also
    // outlive it if TearDown does not get to run.
    EditFalso codigo, processo, modalidade;
    DataFalsa data;
    ListaFalsa entidade, usuario, ambiente;
    std::vector<std::string> permissoes;
    // Both permission hooks read this at each call through the captured this, so a test can change
    // the answer midway without building the module again.
    bool permitido = true;
    std::unique_ptr<TDmMuraveFase4> dm;
    int logins = 0;
    // One entry per call in call order, so enviados[1] is the second send action. A refused or
    // cancelled action adds no entry.
    std::vector<std::vector<int64_t>> enviados;
    std::vector<std::vector<std::string>> consultados;
    // When false, the send and query hooks just record their arguments. When true, they also pass
    // them on to the Fase 4 service, which needs LigaServicosDaTela called beforehand.
    bool usaServico = false;

    void SetUp() override {
        FixtureEnvio::SetUp();
        // The position in this list equals the environment code stored in the batch: index 2 finds
        // batches with AMBIENTE 2, and index 0 sets no filter.
        ambiente.itens = {"Todos", "1 - Homologação", "2 - Produção"};
        Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC) VALUES (901, 1, 7, 'Prefeitura', '1')");
        Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC) VALUES (902, 1, 8, 'Câmara', '2')");
        // This entity belongs to partition 2, so it must stay out of the entity list of a module
        // that works on partition 1.
        Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC) VALUES (903, 2, 9, 'Outra', '3')");
        TContextoLotesFase4 c;
        c.conexao = &principal;
        c.particao = 1;
        c.podeOuAvisa = [this](const std::string& chave, const std::string& acao) {
            // The request is recorded before the answer is given, so refused requests appear in
            // permissoes too.
            permissoes.push_back(chave + "|" + acao);
            return permitido;
        };
        c.podeEnviar = [this] { return permitido; };
        c.enviaDocumentos = [this](const std::vector<int64_t>& k, const std::string& e, const std::string& s) {
            // Recorded before the service runs, so the keys can be checked even when nothing is
            // sent.
            enviados.push_back(k);
            if (usaServico) TMURAVEServicoFase4::EnviaDocumentos(k, e, s);
        };
        c.consultaProtocolos = [this](const std::vector<std::string>& p, const std::string& e, const std::string& s) {
            consultados.push_back(p);
            if (usaServico) TMURAVEServicoFase4::ConsultaProtocolos(p, e, s);
        };
        dm = std::make_unique<TDmMuraveFase4>(std::move(c));
        // The order is that of the fields of Controls. processo and modalidade have the same type,
        // so swapping them would still compile and would show up just as wrong filter results. The
        // last control is left null.
        dm->Controls = {&codigo, &data, &entidade, &usuario, &processo, &modalidade, &ambiente, nullptr};
        // Each action that needs a login goes through this hook, so logins counts how often the
        // user would have been asked. Returning an empty optional instead stands for a cancelled
        // login.
        dm->Janelas.pedeLogin = [this]() -> std::optional<TLoginEnvio> {
            ++logins;
            return TLoginEnvio{"contador@municipio.example", "senha-de-teste"};
        };
    }
    void TearDown() override {
        // The module goes first, while the connection, controls and service it refers to still
        // exist. Next the service stops, then the shared settings it works with are emptied so
        // that nothing carries over to the next test, and the base fixture closes last.
        dm.reset();
        TMURAVEServicoFase4::Para();
        DefineAmbienteServicos({});
        integracao::TIntegracoes::DefineInstalacao({});
        integracao::TIntegracoes::DestroyAll();
        FixtureEnvio::TearDown();
    }
    // The texts are pasted into the statement, so nome and dtlan must not hold an apostrophe. nome
    // is the user shown in the users list, and EMPRESA_NOME is 'Prefeitura' whatever entity number
    // is given.
    void Lote(int pk, int codigo, int empresa, int amb, const std::string& nome, const std::string& dtlan, int db = 1) {
        Executa("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA, EMPRESA_NOME, "
                "NOME, DTLAN) VALUES (" + std::to_string(pk) + ", " + std::to_string(db) + ", " + std::to_string(codigo) +
                ", " + std::to_string(amb) + ", " + std::to_string(empresa) + ", 'Prefeitura', '" + nome + "', '" + dtlan + "')");
    }
    // The key goes into PROCLIC for each document type: a process number for notices, bids and
    // minutes, a contract number for "Ajuste", and number/year for "Empenho". extra is the raw SET
    // list of a second UPDATE, for columns the INSERT leaves out, such as "PROTOCOLO = 'P-11'".
    void Doc(int pk, int lote, const std::string& tipo, const std::string& chave, const std::string& status,
             const std::string& extra = "", int db = 1, const std::string& json = "{}") {
        db::Query q(principal);
        q.SetSQL("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, "
                 "STATUS, JSON) VALUES (:PK, :DB, :L, :T, :C, :S, :J)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("DB").SetInteger(db);
        q.ParamByName("L").SetInteger(lote);
        q.ParamByName("T").SetString(tipo);
        q.ParamByName("C").SetString(chave);
        q.ParamByName("S").SetString(status);
        q.ParamByName("J").SetBytes(json);
        q.ExecSQL();
        if (!extra.empty()) Executa("UPDATE ZMV_FASE4_LOTE_DOC SET " + extra + " WHERE PK_ZMV_FASE4_LOTE_DOC = " + std::to_string(pk));
    }
    // A bid process with its modality and situation; a contract register row and a commitment of it.
    void Processo() {
        Executa("INSERT INTO MODLIC (PK_MODLIC, CODMOD, DESCMOD) VALUES (1, 6, 'Pregão Eletrônico')");
        Executa("INSERT INTO MODLICANO (PK_MODLICANO, FK_MODLIC, ANO) VALUES (1, 1, 2026)");
        // FK_MODLICANO leads to MODLICANO and from there to the modality's name in MODLIC. NUMLIC
        // '55' is what the second contract register row below refers to.
        Executa("INSERT INTO CADLIC (PK_CADLIC, DB, PROCLIC, EMPRESA, NUMLIC, FK_MODLICANO, COMP, DISCR) VALUES "
                "(1, 1, '000123/26', 7, '55', 1, '1', 'Aquisição de merenda')");
        Executa("INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC) VALUES (1, 1)");
        // Contract 12 reaches the process through FK_CADLICITACAO, then FK_CADLIC. The next one,
        // 13, has no such key and matches by NLICITACAO 55 against NUMLIC '55'.
        Executa("INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, DB, EMPRESA, FK_CADLICITACAO, NUMAJUSTE) VALUES (1, 1, 7, 1, '12')");
        // a contract register row reached by the bid number only
        Executa("INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, DB, EMPRESA, NLICITACAO, NUMAJUSTE) VALUES (2, 1, 7, 55, '13')");
        // Issued in 2026 without a remainder year, so a document finds this commitment by the key
        // "45/2026". Its process comes from contract 12.
        Executa("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, DATAE, EMPRESA_UG, FK_AJUSTE_MURAVE) VALUES "
                "(1, 1, 1, 45, '2026-02-10', 7, 1)");
    }
    // Moves the cursor of mmtblLicitacoes to the row it finds, and gives an empty map when there
    // is none. It looks by process alone, so a process present in two environments has to be
    // located by PROCESSO and AMBIENTE instead.
    std::map<std::string, std::string> LinhaProcesso(const std::string& processo) {
        std::map<std::string, std::string> r;
        db::MemTable& t = dm->mmtblLicitacoes;
        if (!t.Locate("PROCESSO", db::Value(processo))) return r;
        for (const auto& c : {"AMBIENTE_DESC", "MODALIDADE", "OBJETO", "SITUACAO", "EDITAL", "LICITACAO", "ATAS", "AJUSTES",
                              "EMPENHOS", "DOCUMENTOS", "ENVIOS"})
            r[c] = t.FieldByName(c).AsString();
        return r;
    }
    // Counts the rows of all partitions, unlike the module's own queries.
    int Linhas(const std::string& tabela) {
        db::Query q(principal);
        q.SetSQL("SELECT COUNT(*) AS N FROM " + tabela);
        q.Open();
        return q.FieldByName("N").AsInteger();
    }
};

}  // namespace

TEST_F(ListaLotes, ContagensEFiltroDosLotes) {
    Lote(1, 1, 7, 2, "MARIA", "2026-03-01 10:00:00");
    Lote(2, 2, 8, 1, "JOSE", "2026-03-05 09:00:00");
    // Apart from its partition this batch fits the filters for entity 7, environment 2 and MARIA,
    // so a query that lost its partition condition would show it in several of the cases below.
    Lote(3, 3, 7, 2, "MARIA", "2026-03-06 09:00:00", 2);  // another partition
    Doc(10, 1, "Edital", "000123/26", "Gerado");
    Doc(11, 1, "Licitacao", "000123/26", "Invalido");
    Doc(12, 1, "Ata", "000123/26", "Manual");
    Doc(13, 1, "Ata", "000124/26", "Armazenado");
    Doc(14, 2, "Edital", "000200/26", "Recebido");
    Doc(15, 2, "Edital", "000201/26", "Rejeitado");
    Doc(16, 2, "Edital", "000202/26", "Validado");
    // Opens the batch query and fills the lists. Rows inserted after this point stay unseen until
    // the next Pesquisar.
    dm->Start();
    db::Query& q = dm->qryConsLotesEnvio;
    ASSERT_EQ(q.RecordCount(), 2);
    q.First();
    EXPECT_EQ(q.FieldByName("NOME_EMPRESA").AsString(), "7 - Prefeitura");
    EXPECT_EQ(q.FieldByName("GERADO").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("INVALIDO").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("ARMAZENADO").AsInteger(), 2);  // stored and manual together
    q.Next();
    EXPECT_EQ(q.FieldByName("RECEBIDO").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("REJEITADO").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("VALIDADO").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("GERADO").AsInteger(), 0);
    // the lists: the partition's entities and the batches' users
    EXPECT_EQ(entidade.itens, (std::vector<std::string>{"7 - Prefeitura", "8 - Câmara"}));
    // The names come sorted and without repeats, which is why JOSE stands before MARIA although
    // his batch was inserted later.
    EXPECT_EQ(usuario.itens, (std::vector<std::string>{"JOSE", "MARIA"}));
    EXPECT_EQ(ambiente.Texto(), "Todos");

    struct Caso {
        const char* nome;
        std::function<void()> define;
        std::vector<int> codigos;
    };
    // The blanks of " 2 " are ignored. The date is a lower limit: from 2 March on, batch 2 of 5
    // March stays and batch 1 of 1 March goes. Filters add up: environment 2 leaves batch 1 and
    // JOSE leaves batch 2, so together they leave none.
    const std::vector<Caso> casos = {
        {"numero", [&] { codigo.t = " 2 "; }, {2}},
        {"data", [&] { data.d = db::EncodeDate(2026, 3, 2); }, {2}},
        {"entidade pelo texto inteiro", [&] { entidade.SelecionaTexto("7 - Prefeitura"); }, {1}},
        {"usuario", [&] { usuario.SelecionaTexto("JOSE"); }, {2}},
        {"ambiente", [&] { ambiente.i = 2; }, {1}},
        {"dois filtros", [&] { ambiente.i = 2; usuario.SelecionaTexto("JOSE"); }, {}},
        {"nenhum", [] {}, {1, 2}},
    };
    for (const auto& c : casos) {
        // Filters stay in the controls between searches, so each case starts by emptying them.
        // Otherwise "2" from the first case would still narrow the second.
        dm->LimparFiltros();
        c.define();
        dm->Pesquisar();
        std::vector<int> vistos;
        for (q.First(); !q.Eof(); q.Next()) vistos.push_back(q.FieldByName("CODIGO").AsInteger());
        EXPECT_EQ(vistos, c.codigos) << c.nome;
    }
    // a batch number that is not a number stops the search
    dm->LimparFiltros();
    // A conversion that stops at the first non-digit would read this as batch 12 and search for
    // the wrong one. The whole text has to be a number.
    codigo.t = "12a";
    EXPECT_THROW(dm->Pesquisar(), std::invalid_argument);
    // a name chosen before stays chosen when the lists are filled again
    dm->LimparFiltros();
    usuario.SelecionaTexto("MARIA");
    // Filling a list drops its selection (Preenche sets the index to -1), so UpdateCombo has to
    // remember the chosen text and select it again.
    dm->UpdateCombo();
    EXPECT_EQ(usuario.Texto(), "MARIA");
}

// The users list holds the distinct names by the database's rules, for which blanks at the end do not
// count: an entry of a name stored with blanks around it or without finds the batches of them all.
TEST_F(ListaLotes, UsuarioDaListaComBrancos) {
    Lote(1, 1, 7, 2, "ANA ", "2026-03-01 10:00:00");
    Lote(2, 2, 7, 2, "ANA", "2026-03-02 10:00:00");
    Lote(3, 3, 7, 2, "ANAH", "2026-03-03 10:00:00");
    Lote(4, 4, 7, 2, " ANA", "2026-03-04 10:00:00");
    dm->Start();
    // Four batches give three entries: "ANA " and "ANA" are equal to the database, while " ANA"
    // with its leading blank and "ANAH" are names of their own.
    ASSERT_EQ(usuario.itens.size(), 3u);
    db::Query& q = dm->qryConsLotesEnvio;
    // The loop runs over a copy of the entries, so a refill of the list during a search cannot
    // invalidate the iteration.
    for (const std::string& nome : std::vector<std::string>(usuario.itens)) {
        usuario.SelecionaTexto(nome);
        dm->Pesquisar();
        std::vector<int> vistos;
        for (q.First(); !q.Eof(); q.Next()) vistos.push_back(q.FieldByName("CODIGO").AsInteger());
        // Each spelling of ANA must find batches 1, 2 and 4, so blanks at both ends are ignored on
        // both sides. ANAH shows that the comparison is of the whole name and not of its
        // beginning.
        const std::vector<int> esperados = nome == "ANAH" ? std::vector<int>{3} : std::vector<int>{1, 2, 4};
        EXPECT_EQ(vistos, esperados) << "'" << nome << "'";
    }
}

TEST_F(ListaLotes, VisaoPorProcesso) {
    Processo();
    Lote(1, 1, 7, 2, "MARIA", "2026-03-01 10:00:00");
    Lote(2, 2, 7, 2, "MARIA", "2026-03-08 10:00:00");
    Lote(3, 3, 7, 1, "MARIA", "2026-03-09 10:00:00");
    // the notice generated twice: the later one counts
    Doc(10, 1, "Edital", "000123/26", "Invalido", "DTSTATUS = '2026-03-01 11:00:00'");
    Doc(20, 2, "Edital", "000123/26", "Armazenado", "DTENVIO = '2026-03-08 11:00:00', PROTOCOLO = 'P-20'", 1,
        "{\"retificacao\":true}");
    Doc(21, 2, "Licitacao", "000123/26", "Recebido", "DTENVIO = '2026-03-08 12:00:00', PROTOCOLO = 'P-21'");
    // a minute sent, then declared sent by hand: one document, its latest row counts
    Doc(22, 2, "Ata", "000123/26", "Recebido");
    Doc(23, 2, "Ata", "000123/26", "Manual");
    Doc(24, 2, "Ajuste", "12", "Gerado");       // through the court-module bid record
    Doc(25, 2, "Ajuste", "13", "Armazenado");   // through the bid number
    Doc(26, 2, "Empenho", "45/2026", "Gerado"); // through the commitment's contract register row
    Doc(27, 2, "Empenho", "77", "Gerado");      // no "/" and year: no process
    Doc(28, 2, "Empenho", "46/2026", "Gerado"); // no such commitment
    Doc(30, 3, "Edital", "000123/26", "Gerado"); // the same process in the other environment
    Doc(31, 2, "Edital", "000999/26", "Gerado", "", 2);  // another partition
    dm->Start();
    db::MemTable& t = dm->mmtblLicitacoes;
    // The view has one row per process and environment: 000123/26 in environment 2, the same
    // process in environment 1, and "(sem processo)" for documents 27 and 28. Document 31 belongs
    // to partition 2 and is left out.
    ASSERT_EQ(t.RecordCount(), 3);
    auto p = LinhaProcesso("000123/26");
    ASSERT_FALSE(p.empty());
    // the newest update first, a tie by process: the other environment's row, then "(sem processo)"
    std::vector<std::string> ordem;
    for (t.First(); !t.Eof(); t.Next())
        ordem.push_back(t.FieldByName("PROCESSO").AsString() + "|" + t.FieldByName("AMBIENTE").AsString());
    // Both environment 2 rows rest on batch 2 of 8 March, so the process text settles their order,
    // with "(" before "0". The environment 1 row comes from the batch of 9 March and leads.
    EXPECT_EQ(ordem, (std::vector<std::string>{"000123/26|1", "(sem processo)|2", "000123/26|2"}));
    // The process number alone would fit two rows, so the environment is part of the search.
    ASSERT_TRUE(t.Locate(std::vector<std::string>{"PROCESSO", "AMBIENTE"},
                         std::vector<db::Value>{db::Value(std::string("000123/26")), db::Value(std::int64_t{2})}));
    EXPECT_EQ(t.FieldByName("AMBIENTE_DESC").AsString(), "2 - Produção");
    EXPECT_EQ(t.FieldByName("MODALIDADE").AsString(), "Pregão Eletrônico");
    EXPECT_EQ(t.FieldByName("OBJETO").AsString(), "Aquisição de merenda");
    EXPECT_EQ(t.FieldByName("SITUACAO").AsString(), "ABERTA");
    // Document 20 of batch 2 replaces the invalid document 10 of batch 1, which is the older
    // notice of the same process.
    EXPECT_EQ(t.FieldByName("EDITAL").AsString(), "Armazenado");
    EXPECT_EQ(t.FieldByName("LICITACAO").AsString(), "Recebido");
    // The form is "documents (stored)". Rows 22 and 23 share a key and count as one minute, and
    // its latest status, Manual, counts as stored. The two contracts are separate documents, of
    // which just 13 is stored.
    EXPECT_EQ(t.FieldByName("ATAS").AsString(), "1 (1 armazenado(s))");
    EXPECT_EQ(t.FieldByName("AJUSTES").AsString(), "2 (1 armazenado(s))");
    EXPECT_EQ(t.FieldByName("EMPENHOS").AsString(), "1 (0 armazenado(s))");
    // This counts rows and not distinct documents: 10 plus 20 to 26 make 8, with both rows of the
    // minute included.
    EXPECT_EQ(t.FieldByName("DOCUMENTOS").AsInteger(), 8);
    EXPECT_EQ(t.FieldByName("ENVIOS").AsInteger(), 2);
    // The latest DTENVIO of the process, that of document 21 at 12:00, against 11:00 for document
    // 20.
    EXPECT_EQ(db::FormatDateTimeISO(t.FieldByName("ULTIMO_ENVIO").AsDateTime()),
              db::FormatDateTimeISO(db::EncodeDateTime(2026, 3, 8, 12, 0, 0)));
    auto sem = LinhaProcesso("(sem processo)");
    ASSERT_FALSE(sem.empty());
    EXPECT_EQ(sem["EMPENHOS"], "2 (0 armazenado(s))");
    // A document type with no rows gives an empty text, not "0 (0 armazenado(s))".
    EXPECT_EQ(sem["ATAS"], "");
    EXPECT_EQ(sem["EDITAL"], "");
    EXPECT_EQ(sem["SITUACAO"], "");

    // the documents of the current process, newest batch first, with the rectification mark
    ASSERT_TRUE(t.Locate(std::vector<std::string>{"PROCESSO", "AMBIENTE"},
                         std::vector<db::Value>{db::Value(std::string("000123/26")), db::Value(std::int64_t{2})}));
    dm->DetalheLicitacao();
    db::MemTable& d = dm->mmtblLicitacaoDocs;
    ASSERT_EQ(d.RecordCount(), 8);
    d.First();
    EXPECT_EQ(d.FieldByName("LOTE").AsInteger(), 2);
    bool retificacao = false;
    for (d.First(); !d.Eof(); d.Next())
        if (d.FieldByName("PK_ZMV_FASE4_LOTE_DOC").AsInteger() == 20) retificacao = d.FieldByName("RETIFICACAO").AsString() == "Sim";
    EXPECT_TRUE(retificacao);
    d.Last();
    EXPECT_EQ(d.FieldByName("LOTE").AsInteger(), 1);
    EXPECT_EQ(d.FieldByName("RETIFICACAO").AsString(), "Não");
    // the selected batch of the actions follows the document row on that page
    EXPECT_EQ(dm->LoteSelecionado(true).chave, 1);

    // the by-process filters: the entity code before " - ", a process or modality part without case
    struct Caso {
        const char* nome;
        std::function<void()> define;
        int linhas;
    };
    // The modality is compared without case, accented letters included, so "PREGÃO" finds
    // "Pregão". Modality and process cases give 2 because the process has a row in each
    // environment and "(sem processo)" has neither value. The batch number filters just the batch
    // list, so all 3 rows remain.
    const std::vector<Caso> casos = {
        {"modalidade", [&] { modalidade.t = "pregão"; }, 2},
        {"modalidade em maiusculas", [&] { modalidade.t = "PREGÃO ELETR"; }, 2},
        {"processo", [&] { processo.t = "123/2"; }, 2},
        {"entidade", [&] { entidade.SelecionaTexto("8 - Câmara"); }, 0},
        {"entidade da casa", [&] { entidade.SelecionaTexto("7 - Prefeitura"); }, 3},
        {"ambiente", [&] { ambiente.i = 1; }, 1},
        {"data", [&] { data.d = db::EncodeDate(2026, 3, 9); }, 1},
        {"numero do lote nao filtra", [&] { codigo.t = "1"; }, 3},
    };
    for (const auto& c : casos) {
        dm->LimparFiltros();
        c.define();
        dm->Pesquisar();
        EXPECT_EQ(t.RecordCount(), c.linhas) << c.nome;
    }
}

// A contract document's process comes from the register row of the batch's entity only, by the
// court-module bid record's process number, and the rectification mark from the text "retificacao":true,
// not from the member's name.
TEST_F(ListaLotes, ProcessoDoAjustePelaEntidadeDoLoteEMarcaDeRetificacao) {
    Processo();
    // Contract 14 points at the same bid record but belongs to entity 8, while the batch is of
    // entity 7, so its document ends up under "(sem processo)".
    Executa("INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, DB, EMPRESA, FK_CADLICITACAO, NUMAJUSTE) VALUES (3, 1, 8, 1, '14')");
    Lote(1, 1, 7, 2, "MARIA", "2026-03-01 10:00:00");
    Doc(10, 1, "Ajuste", "14", "Gerado", "", 1, "{\"descritor\":{\"retificacao\":false}}");
    Doc(11, 1, "Edital", "000123/26", "Gerado", "", 1, "{\"descritor\":{\"retificacao\":true}}");
    // the court-module bid record's own process number names the contract's process, as it names its minutes
    Executa("UPDATE CADLICITACAO SET PROCLIC = '000777/26' WHERE PK_CADLICITACAO = 1");
    Doc(12, 1, "Ajuste", "12", "Gerado");
    dm->Start();
    EXPECT_EQ(LinhaProcesso("(sem processo)")["AJUSTES"], "1 (0 armazenado(s))");
    EXPECT_EQ(LinhaProcesso("000123/26")["AJUSTES"], "");
    EXPECT_EQ(LinhaProcesso("000777/26")["AJUSTES"], "1 (0 armazenado(s))");
    std::map<std::int64_t, std::string> marcas;
    db::MemTable& t = dm->mmtblLicitacoes;
    // The document table holds the documents of one process at a time, so the marks are gathered
    // row by row. This relies on DetalheLicitacao leaving the cursor of t where it is.
    for (t.First(); !t.Eof(); t.Next()) {
        dm->DetalheLicitacao();
        db::MemTable& d = dm->mmtblLicitacaoDocs;
        for (d.First(); !d.Eof(); d.Next())
            marcas[d.FieldByName("PK_ZMV_FASE4_LOTE_DOC").AsInt64()] = d.FieldByName("RETIFICACAO").AsString();
    }
    // Document 10 names the member but with false, and document 12 has the default "{}" without
    // it. Both give "Não".
    EXPECT_EQ(marcas, (std::map<std::int64_t, std::string>{{10, "Não"}, {11, "Sim"}, {12, "Não"}}));
}

// The by-process filters narrow the document rows of the process as they narrow its counts.
TEST_F(ListaLotes, FiltrosPorProcessoNosDocumentosDoProcesso) {
    Processo();
    Lote(1, 1, 7, 2, "MARIA", "2026-03-01 10:00:00");
    Lote(2, 2, 7, 2, "JOSE", "2026-03-08 10:00:00");
    Doc(10, 1, "Edital", "000123/26", "Invalido");
    Doc(20, 2, "Edital", "000123/26", "Gerado");
    dm->Start();
    struct Caso {
        const char* nome;
        std::function<void()> define;
        std::vector<std::int64_t> documentos;
    };
    const std::vector<Caso> casos = {
        {"nenhum", [] {}, {20, 10}},
        {"usuario", [&] { usuario.SelecionaTexto("JOSE"); }, {20}},
        {"data", [&] { data.d = db::EncodeDate(2026, 3, 5); }, {20}},
    };
    for (const auto& c : casos) {
        dm->LimparFiltros();
        c.define();
        dm->Pesquisar();
        // Both batches hold the same process, so one row remains under each filter and just its
        // documents change.
        ASSERT_EQ(dm->mmtblLicitacoes.RecordCount(), 1) << c.nome;
        EXPECT_EQ(dm->mmtblLicitacoes.FieldByName("DOCUMENTOS").AsInteger(), static_cast<int>(c.documentos.size())) << c.nome;
        std::vector<std::int64_t> vistos;
        // DetalheLicitacao is not called here: Pesquisar itself has to reload the documents of the
        // current process, or these rows would be those of the previous case.
        db::MemTable& d = dm->mmtblLicitacaoDocs;
        for (d.First(); !d.Eof(); d.Next()) vistos.push_back(d.FieldByName("PK_ZMV_FASE4_LOTE_DOC").AsInt64());
        EXPECT_EQ(vistos, c.documentos) << c.nome;
    }
}

// A commitment document's process: the commitment of the key's number and year (the remainder year
// before the issue date's) and of the batch's entity, through its contract's register row.
TEST_F(ListaLotes, ProcessoDoEmpenhoPeloAnoEntidadeEContrato) {
    Processo();
    // The longer way to the process: commitment 46 names contract 5, which names register row 2
    // (contract 13), which reaches the bid by its number 55.
    Executa("INSERT INTO CONTRATOS (PK_CONTRATOS, DB, FK_AJUSTE_MURAVE) VALUES (5, 1, 2)");
    // Issued in December 2025 but carried as a remainder of 2026, so its key is "46/2026". Taking
    // the year of the issue date would look for 46/2025 and find no process for the document.
    Executa("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, DATAE, ANO_RESTO, EMPRESA_UG, FK_CONTRATOS) VALUES "
            "(2, 1, 2, 46, '2025-12-20', 2026, 7, 5)");
    // Number and year fit the key "47/2026", yet the commitment is of entity 8 and the batch of
    // entity 7, so the document gets no process.
    Executa("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, DATAE, EMPRESA_UG, FK_AJUSTE_MURAVE) VALUES "
            "(3, 1, 3, 47, '2026-01-05', 8, 1)");
    Lote(1, 1, 7, 2, "MARIA", "2026-03-01 10:00:00");
    Doc(10, 1, "Empenho", "46/2026", "Gerado");
    Doc(11, 1, "Empenho", "47/2026", "Gerado");
    dm->Start();
    EXPECT_EQ(LinhaProcesso("000123/26")["EMPENHOS"], "1 (0 armazenado(s))");
    EXPECT_EQ(LinhaProcesso("(sem processo)")["EMPENHOS"], "1 (0 armazenado(s))");
    ASSERT_TRUE(dm->mmtblLicitacoes.Locate("PROCESSO", db::Value(std::string("000123/26"))));
    dm->DetalheLicitacao();
    ASSERT_EQ(dm->mmtblLicitacaoDocs.RecordCount(), 1);
    EXPECT_EQ(dm->mmtblLicitacaoDocs.FieldByName("CHAVE").AsString(), "46/2026");
}

TEST_F(ListaLotes, MenuDeAcoes) {
    Lote(1, 1, 7, 2, "MARIA", "2026-03-01 10:00:00");
    Lote(2, 2, 7, 2, "MARIA", "2026-03-02 10:00:00");
    Doc(10, 1, "Edital", "000123/26", "Armazenado");
    Doc(20, 2, "Edital", "000124/26", "Gerado");
    dm->Start();
    db::Query& q = dm->qryConsLotesEnvio;
    q.First();  // batch 1: nothing to send or query
    TEstadoAcoes e = dm->EstadoAcoes(false);
    EXPECT_TRUE(e.enviarTodos);
    EXPECT_FALSE(e.enviarSelecionado);
    EXPECT_FALSE(e.atualizarTodos);
    EXPECT_FALSE(e.atualizarSelecionado);
    q.Next();
    e = dm->EstadoAcoes(false);
    EXPECT_TRUE(e.enviarSelecionado);
    EXPECT_FALSE(e.atualizarTodos);  // no batch holds a received document
    Executa("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Recebido', PROTOCOLO = 'P-10' WHERE PK_ZMV_FASE4_LOTE_DOC = 10");
    // The status was changed directly in the table, so the counts the menu relies on are old until
    // the search runs again.
    dm->Pesquisar();
    q.Last();
    e = dm->EstadoAcoes(false);
    EXPECT_TRUE(e.atualizarTodos);
    EXPECT_FALSE(e.atualizarSelecionado);  // the received document is in the other batch
    q.First();
    EXPECT_TRUE(dm->EstadoAcoes(false).atualizarSelecionado);
    // an empty list enables nothing
    codigo.t = "99";
    dm->Pesquisar();
    e = dm->EstadoAcoes(false);
    EXPECT_FALSE(e.enviarTodos || e.enviarSelecionado || e.atualizarTodos || e.atualizarSelecionado);
}

TEST_F(ListaLotes, ExclusaoRecusadaEnquantoHaDocumentoNoTribunal) {
    Lote(1, 1, 7, 2, "MARIA", "2026-03-01 10:00:00");
    // One document at the court is enough to refuse the whole batch, even though the other one is
    // merely generated.
    Doc(10, 1, "Edital", "000123/26", "Recebido");
    Doc(11, 1, "Licitacao", "000123/26", "Gerado");
    dm->Start();
    struct Caso {
        const char* status;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"Recebido", "Não é possivel excluir lotes com documentos já recebidos"},
                          Caso{"Validado", "Não é possivel excluir lotes com documentos já validados"},
                          Caso{"Armazenado", "Não é possivel excluir lotes com documentos já armazenados"},
                          Caso{"Manual", "Não é possivel excluir lotes com documentos já armazenados"}}) {
        Executa(std::string("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = '") + c.status + "' WHERE PK_ZMV_FASE4_LOTE_DOC = 10");
        dm->Pesquisar();
        // Emptied for each case, so that the count of 1 below proves the refusal was shown and the
        // confirmation was not asked.
        dialogos.Limpa();
        dm->Delete();
        ASSERT_EQ(dialogos.Quantidade(), 1u) << c.status;
        EXPECT_EQ(dialogos.Ultimo().texto, c.mensagem);
        EXPECT_EQ(Linhas("ZMV_FASE4_LOTE_ENVIO"), 1);
    }
    EXPECT_EQ(permissoes.front(), "MURAVE_F4_EXCLUIR|excluir lotes da Nova Fase IV");
    // refused permission: nothing asked
    permitido = false;
    dialogos.Limpa();
    dm->Delete();
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    permitido = true;
    // rejected by the court: the batch can go, after Yes, with its documents
    Executa("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Rejeitado' WHERE PK_ZMV_FASE4_LOTE_DOC = 10");
    // The refusal rests on the document counts, so the list is read again after the status
    // changes.
    dm->Pesquisar();
    dialogos.Limpa();
    dialogos.Responde(ui::ResultadoModal::Nao);
    dm->Delete();
    EXPECT_EQ(dialogos.Ultimo().texto, "Confirma a exclusão do registro selecionado?");
    EXPECT_EQ(Linhas("ZMV_FASE4_LOTE_ENVIO"), 1);
    dialogos.Responde(ui::ResultadoModal::Sim);
    dm->Delete();
    EXPECT_EQ(Linhas("ZMV_FASE4_LOTE_ENVIO"), 0);
    EXPECT_EQ(Linhas("ZMV_FASE4_LOTE_DOC"), 0);
    // Delete also refreshes both views: the by-process row existed just because of the deleted
    // batch's documents.
    EXPECT_TRUE(dm->qryConsLotesEnvio.IsEmpty());
    EXPECT_TRUE(dm->mmtblLicitacoes.IsEmpty());
    dialogos.Limpa();
    dm->Delete();
    EXPECT_EQ(dialogos.Ultimo().texto, "Não há dados para excluir");
    // With no current batch, Delete answers with a message while Edit throws.
    EXPECT_THROW(dm->Edit(), std::runtime_error);
}

TEST_F(ListaLotes, ChavesEProtocolosDasAcoes) {
    Lote(1, 1, 7, 2, "MARIA", "2026-03-01 10:00:00");
    Lote(2, 2, 7, 2, "MARIA", "2026-03-02 10:00:00");
    Doc(10, 1, "Edital", "000123/26", "Gerado");
    Doc(11, 1, "Licitacao", "000123/26", "Recebido", "PROTOCOLO = 'P-11'");
    Doc(20, 2, "Edital", "000124/26", "Gerado");
    Doc(21, 2, "Edital", "000125/26", "Recebido");
    dm->Start();
    codigo.t = "1";  // the filter does not narrow "all"
    dm->Pesquisar();
    dm->EnviarTodos();
    ASSERT_EQ(enviados.size(), 1u);
    // "All" passes the key of every document in the partition, whatever its status. Leaving out
    // those that are not to be sent is the service's part, as the test against the court shows.
    EXPECT_EQ(enviados[0], (std::vector<int64_t>{10, 11, 20, 21}));
    dm->EnviarSelecionado(false);
    // For the selected batch the module itself narrows the keys to generated documents, so the
    // received document 11 is not passed.
    EXPECT_EQ(enviados[1], (std::vector<int64_t>{10}));
    dm->AtualizarSelecionado(false);
    EXPECT_EQ(consultados[0], (std::vector<std::string>{"P-11"}));
    dm->AtualizarTodos();
    // One entry per document in key order, so documents without a protocol give an empty text. The
    // selected batch's query above passes just the protocol of its received document.
    EXPECT_EQ(consultados[1], (std::vector<std::string>{"", "P-11", "", ""}));
    // Two sends and two queries, each with a login of its own: the credentials are not kept from
    // one action to the next.
    EXPECT_EQ(logins, 4);
    // refused permission: no login, nothing sent; the status query asks no permission
    permitido = false;
    dm->EnviarTodos();
    EXPECT_EQ(enviados.size(), 2u);
    dm->AtualizarTodos();
    EXPECT_EQ(consultados.size(), 3u);
    // a cancelled login ends the action
    permitido = true;
    // Replacing the hook also stops the counting in logins.
    dm->Janelas.pedeLogin = [] { return std::optional<TLoginEnvio>(); };
    dm->EnviarTodos();
    dm->AtualizarTodos();
    EXPECT_EQ(enviados.size(), 2u);
    EXPECT_EQ(consultados.size(), 3u);
}

// Ações → Enviar selecionado on an installation without the court's address: nothing leaves, nothing
// is marked, and the notice is the error that names the missing setting.
TEST_F(ListaLotes, EnviarSelecionadoSemEnderecoDoTribunal) {
    ASSERT_TRUE(LigaServicosDaTela(1, false));
    usaServico = true;
    Lote(1, 1, 7, 2, "MARIA", "2026-03-01 10:00:00");
    Doc(10, 1, "Licitacao", "000123/26", "Gerado");
    dm->Start();
    dm->EnviarSelecionado(false);
    ASSERT_EQ(enviados.size(), 1u);
    // Read back from the table and not from the open list, so it shows what was really stored.
    const Linha l = Le("ZMV_FASE4_LOTE_DOC", 10);
    EXPECT_EQ(l.status, "Gerado");
    EXPECT_FALSE(l.enviada);
    EXPECT_TRUE(l.mensagem.empty()) << l.mensagem;
    // Not even a login request went out: the missing address is noticed before any contact with
    // the court.
    EXPECT_TRUE(servidor.Pedidos().empty());
    ASSERT_EQ(gravador.avisos.size(), 1u);
    EXPECT_EQ(gravador.avisos[0].first, TipoNotificacao::Erro);
    EXPECT_NE(gravador.avisos[0].second.find("URL_Producao"), std::string::npos) << gravador.avisos[0].second;
    for (const auto& d : dialogos.Pedidos()) EXPECT_EQ(d.texto.find("foram enviados"), std::string::npos) << d.texto;
    EXPECT_EQ(dm->qryConsLotesEnvio.FieldByName("GERADO").AsInteger(), 1);
}

TEST_F(ListaLotes, EnviarTodosPeloServicoContraOTribunal) {
    ASSERT_TRUE(LigaServicosDaTela(1));
    usaServico = true;
    Lote(1, 1, 7, 2, "MARIA", "2026-03-01 10:00:00");
    Doc(10, 1, "Licitacao", "000123/26", "Gerado");
    Doc(11, 1, "Licitacao", "000124/26", "Gerado");
    Doc(12, 1, "Licitacao", "000125/26", "Armazenado");
    Doc(13, 1, "Licitacao", "000126/26", "Gerado");
    dm->Start();
    LoginOk();
    // The answers are used up in request order: document 10 gets the protocol, 11 the server error
    // and 13 the refusal. Document 12 is already stored and must not take one, or the statuses
    // below would shift. A failed document does not keep the next from being sent.
    servidor.Roteiro("POST", kLicitacao,
                     std::vector<RespostaSimulada>{Aceito("P-1"), Bruta(500, "<html>falha interna</html>", "text/html"),
                                                   Recusado(400)});
    dm->EnviarTodos();
    EXPECT_EQ(Pedidos(kLicitacao), 3);  // only the generated ones went
    EXPECT_EQ(Le("ZMV_FASE4_LOTE_DOC", 10).status, "Recebido");
    EXPECT_EQ(Le("ZMV_FASE4_LOTE_DOC", 10).protocolo, "P-1");
    const Linha segundo = Le("ZMV_FASE4_LOTE_DOC", 11);
    // A server error marks the document invalid just as a refusal does, with the text of the
    // answer kept as its message even when it is HTML and not the court's usual form.
    EXPECT_EQ(segundo.status, "Invalido");
    EXPECT_NE(segundo.mensagem.find("falha interna"), std::string::npos) << segundo.mensagem;
    EXPECT_TRUE(segundo.protocolo.empty());
    EXPECT_EQ(Le("ZMV_FASE4_LOTE_DOC", 12).status, "Armazenado");
    const Linha recusado = Le("ZMV_FASE4_LOTE_DOC", 13);
    EXPECT_EQ(recusado.status, "Invalido");
    EXPECT_NE(recusado.mensagem.find("Campo inválido"), std::string::npos) << recusado.mensagem;
    // the service's notice refreshed the open batch list
    db::Query& q = dm->qryConsLotesEnvio;
    EXPECT_EQ(q.FieldByName("RECEBIDO").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("INVALIDO").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("GERADO").AsInteger(), 0);

    // the status query of the received one: a time-out writes nothing, then the court's answer
    RespostaSimulada lenta = Consultado("P-1", "Armazenado");
    // The delay has to stay longer than the client's time-out, otherwise the answer would arrive
    // and the document would become Armazenado in this first query.
    lenta.atrasoMs = 1500;
    servidor.Roteiro("GET", "/producao/f4/consulta/P-1", lenta);
    dm->AtualizarTodos();
    // The document keeps its status and protocol, so it can be queried again, which the next query
    // does.
    EXPECT_EQ(Le("ZMV_FASE4_LOTE_DOC", 10).status, "Recebido");
    servidor.Roteiro("GET", "/producao/f4/consulta/P-1", Consultado("P-1", "Armazenado"));
    dm->AtualizarSelecionado(false);
    EXPECT_EQ(Le("ZMV_FASE4_LOTE_DOC", 10).status, "Armazenado");
    // Document 10 joins document 12, which was stored from the start.
    EXPECT_EQ(q.FieldByName("ARMAZENADO").AsInteger(), 2);
}
