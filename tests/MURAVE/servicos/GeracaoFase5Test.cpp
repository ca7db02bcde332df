// The Fase 5 generation run end to end: the real QEL client fetches the schemas and each agreement's
// accountability document from the stand-in service on 127.0.0.1, the real validator and conformity rules
// check them, batch saving writes through the run's own connection into a fresh installation, and the
// immediate send goes through the real court client to the stand-in court.
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "FixtureEnvio.h"
#include "MURAVE/servicos/uDmMuraveFase5Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "integration/QEL.h"
#include "platform/db/Estatisticas.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/messages/Mensagens.h"
#include "support/RastroInstrucoes.h"
#include "support/http/RotasQEL.h"

using namespace qvor;
using namespace qvor::test::envio;
using namespace qvor::murave::servicos;
using test::RespostaQEL;
using test::RespostaSimulada;

namespace {

const std::string kDir = std::string(QVOR_TESTS_DIR) + "/MURAVE/servicos/esquemas_fase5/";
const std::string kPrestacao = "/qel/fase5/prestacao-contas";

// The tree is kept flat: `pai` is the position of the parent in the vector, or -1 for a node at
// the root. `achado` is set on finding nodes and lets a test read the message, path and hints
// behind the text.
struct NoF5 {
    int pai;
    std::string texto;
    int imagem;
    jsonschema::IErrorPtr achado;
};

// Records what the run shows; `aoAdicionar` lets a test act when a node appears.
struct PainelFase5 : IPainelGeracaoFase5 {
    // The entity's CNPJ here is the one of the TABEMPRESA row that SetUp writes, and its digits
    // alone name the section of MURAVE.INI. Change one and the other two must follow.
    std::string entidade = "1", razao = "Prefeitura", cnpj = "12.345.678/0001-95";
    std::string qel = "7", razaoQel = "Associação Esperança", cnpjQel = "12.345.678/0001-90";
    int ambiente = 1;
    // One flag per kind, in check-list order. The tests rely on position 0 being management
    // contracts, 1 agreements and 3 promotion terms.
    std::array<bool, 5> tipos{};
    std::vector<NoF5> nos;
    std::vector<std::string> eventos;
    // -1 stands for "never reported", which a run cannot be confused with when it reports 0.
    int barraGeral = -1, totalGeral = -1, barraDoc = -1, totalDoc = -1;
    std::array<int, 2> paginas{-1, -1};
    // Called from inside AdicionaNo, in the middle of a run, so whatever it touches must stay
    // alive until the run has ended.
    std::function<void(int)> aoAdicionar;

    std::string EntidadeTexto() const override { return entidade; }
    std::string RazaoSocial() const override { return razao; }
    std::string Cnpj() const override { return cnpj; }
    std::string EntidadeQelTexto() const override { return qel; }
    std::string RazaoSocialQel() const override { return razaoQel; }
    std::string CnpjQel() const override { return cnpjQel; }
    int Ambiente() const override { return ambiente; }
    bool TipoMarcado(int i) const override { return tipos[static_cast<size_t>(i)]; }
    void FocaEntidade() override { eventos.push_back("foco QVOR"); }
    void FocaEntidadeQel() override { eventos.push_back("foco QEL"); }
    // Records the button caption instead of the flag: "&Cancelar" when a run starts and "&Gerar"
    // when it is over. Several tests check that the last event is "&Gerar", meaning the panel was
    // handed back.
    void Executando(bool a) override { eventos.push_back(a ? "&Cancelar" : "&Gerar"); }
    void MostraPagina(int p) override { eventos.push_back("pagina " + std::to_string(p)); }
    void ImagemPagina(int p, int i) override { paginas[static_cast<size_t>(p)] = i; }
    void BarraDocumento(int p) override { barraDoc = p; }
    void TotalDocumentos(int t) override { totalDoc = t; }
    void BarraGeral(int p, int t) override { barraGeral = p, totalGeral = t; }
    // Node ids are positions in `nos`, so clearing the tree also restarts the ids at 0. An id
    // taken before a new run means nothing after it.
    void LimpaArvore() override { nos.clear(); }
    // The node is stored before the callback runs, so the callback can look up `nos[id]`. It runs
    // before the id is returned, so the run is still held at this node while the test acts.
    int AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr a) override {
        nos.push_back({pai, texto, imagem, std::move(a)});
        const int id = static_cast<int>(nos.size()) - 1;
        if (aoAdicionar) aoAdicionar(id);
        return id;
    }
    // `at` throws for an id that was never handed out, which turns a wrong id into a test failure.
    void ImagemNo(int no, int imagem) override { nos.at(static_cast<size_t>(no)).imagem = imagem; }
    void LimpaObjetos() override { eventos.push_back("objetos"); }
    void Objeto(const std::string&, std::int64_t, int) override {}

    // Lists the direct children only, in the order they were added, as text and image:
    // "8[1];9[0];" is agreement 8 with findings and agreement 9 without. In these tests a finding
    // itself carries image 2.
    std::string Filhos(int pai) const {
        std::string r;
        for (const NoF5& n : nos)
            if (n.pai == pai) r += n.texto + "[" + std::to_string(n.imagem) + "];";
        return r;
    }
    // Absent gives -2, not -1, because -1 is the parent of the root nodes: Filhos(-2) is an empty
    // string, whereas Filhos(-1) would list the kinds. Used as `nos.at(size_t(-2) + 1)` it becomes
    // a huge position and throws.
    int Indice(const std::string& texto, int pai) const {
        for (size_t i = 0; i < nos.size(); ++i)
            if (nos[i].texto == texto && nos[i].pai == pai) return static_cast<int>(i);
        return -2;
    }
};

// An accountability answer of QEL around an "objeto".
std::string Resposta(const std::string& objeto, bool negativa = false) {
    // Plain concatenation, so `objeto` must already be JSON text. Resposta("{}") gives
    // {"objeto":{},"declaracao_negativa":false}; tests pass malformed sections through it on
    // purpose.
    return std::string("{\"objeto\":") + objeto + ",\"declaracao_negativa\":" + (negativa ? "true" : "false") + "}";
}
// `extra` is pasted after the last member, so it has to start with its own comma. The descriptor
// values are fixed, and tests that need a bad month or year replace the exact text "\"mes\":12" or
// "\"ano\":2025", so keep that spelling without spaces.
std::string Objeto(const std::string& ajuste, const std::string& extra = "") {
    return "{\"descritor\":{\"tipo_documento\":\"PRESTACAO_CONTAS_ANUAL\",\"municipio\":3550308,\"entidade\":12,"
           "\"ano\":2025,\"mes\":12},\"codigo_ajuste\":\"" + ajuste + "\"" + extra + "}";
}

// Sections of a clean management contract beyond the descriptor: the granting body's certificates and the
// term of ceded goods.
const std::string kSecoesContratoGestao =
    ",\"observacao\":\"Prestação de contas anual\",\"responsaveis_membros_orgao_concessor\":{"
    "\"identificacao_certidao_responsaveis\":\"CERT-2025-01\",\"identificacao_certidao_membros_comissao_avaliacao\":"
    "\"CERT-2025-02\"},\"termo_cessao_permissao_bens\":false";

class GeracaoFase5 : public FixtureEnvio {
protected:
    ui::ApresentadorRoteirizado dialogos;
    // Built on `dialogos` and declared after it, so it is destroyed first and does not outlive the
    // presenter it refers to.
    std::unique_ptr<ui::ApresentadorTemporario> temporario;
    std::unique_ptr<integracao::TIntegracaoQEL> qel;
    std::unique_ptr<TDmMuraveFase5Selecao> selecao;
    std::unique_ptr<TDmMuraveFase5Geracao> geracao;
    std::unique_ptr<TMURAVEServicoFase5> servico;
    PainelFase5 painel;
    std::string ini;
    // Off by default, so a clean run ends at the success message and asks neither to send nor to
    // log in.
    bool podeEnviar = false;
    // An empty optional plays the user cancelling the login.
    std::optional<TLoginEnvio> login = TLoginEnvio{"contador@municipio.example", "senha-de-teste"};
    // Counted by the callbacks, to show that a step was or was not reached even when it leaves no
    // trace in the tables.
    int logins = 0, resets = 0;

    void SetUp() override {
        FixtureEnvio::SetUp();
        // The schemas are held outside the fixture, so they are emptied here and again in
        // TearDown. Left over from an earlier test, they would hide a schema that was not fetched,
        // which two tests below depend on.
        DefineEsquemasFase5(nullptr);
        temporario = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        // The run is given the login in lower case, "maria"; the batch is expected to store the
        // login, name and CPF of this row.
        Executa("INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (9001, 0, 'MARIA', 'Maria Souza', "
                "'12345678901')");
        // CODMURAVE is the court's code of the entity and goes into the request for each document.
        // DB is 0 in the rows written here, matching the partition given to the run.
        Executa("UPDATE OR INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, CODMURAVE) VALUES (901, 0, 1, "
                "'Prefeitura', '12.345.678/0001-95', 12) MATCHING (PK_TABEMPRESA)");
        // Keys follow the order of insertion, so queries ordered by PK_CADCONV list 007, 8, 9, 10
        // of entity 1 and then 9 of entity 2.
        int pk = 1;
        for (const char* c : {"007", "8", "9", "10"}) Convenio(pk++, c, 1);
        Convenio(pk++, "9", 2);  // the same code in another entity keeps its letter
        ini = (inst.Root() / "MURAVE.INI").string();
        // The SIAFI code is the tail of a longer value: 29 filler characters, then the four that
        // count. "xxx...x7107" reaches the service as 7107. The filler length matters, since the
        // code is found by its position.
        std::ofstream(ini, std::ios::binary) << "[12345678000195]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << "7107\r\n";

        // The healthy answers come first and the single routes are scripted over them. Tests do
        // the same after SetUp, for example to make /qel/ping fail.
        test::RoteiroQELSaudavel(servidor, "/qel", 2026);
        // Both kinds used by SelecaoLimpa share one schema file, so a document that is clean for
        // one is clean for the other as far as the schema goes.
        servidor.Roteiro("POST", "/qel/schemas/termo-fomento", RespostaQEL(200, LeArquivo(kDir + "prestacao_contas.schema.json")));
        servidor.Roteiro("POST", "/qel/schemas/contrato-gestao", RespostaQEL(200, LeArquivo(kDir + "prestacao_contas.schema.json")));
        servidor.Roteiro("POST", "/qel/schemas/declaracao-negativa",
                         RespostaQEL(200, LeArquivo(kDir + "declaracao_negativa.schema.json")));
        integracao::ContextoIntegracao ci;
        ci.conexaoPrincipal = &principal;
        qel = std::make_unique<integracao::TIntegracaoQEL>(ci, false, http,
                                                           integracao::CredenciaisQEL{"conta-qel", "senha-qel"});
        qel->FullURL(servidor.Base() + "/qel");
        // Leaves room for the 300 ms delayed answer in SegundoToqueParaAntesDoProximoConvenio.
        // FalhasDoServicoViramAchadosDoConvenio lowers it to 1 so that its 2500 ms answer comes
        // too late.
        qel->TempoLimite(2);

        selecao = std::make_unique<TDmMuraveFase5Selecao>();
        // The run works on this selection object itself, so lists filled after this point are seen
        // by the next Gerar, and a saved batch empties the lists the test holds.
        geracao = std::make_unique<TDmMuraveFase5Geracao>(*selecao);
        servico = std::make_unique<TMURAVEServicoFase5>(principal);
        // `podeOuAvisa` is left unset, and the runs start all the same;
        // PermissaoDeGerarAntesDeTudo is the test that sets it.
        TContextoGeracaoFase5 c;
        c.principal = &principal;
        c.particao = 0;
        c.login = "maria";
        c.cnpjCliente = "12345678000195";
        c.arquivoMuraveIni = ini;
        c.relogio = &relogio;
        c.exercicio = 2026;
        // Hands out a plain pointer; the fixture keeps the client, which therefore has to live as
        // long as the run.
        c.qel = [this] { return qel.get(); };
        // Grants one key, and only when the test asks for it. Any other key is refused, so a new
        // permission check in the run shows up as a refusal here.
        c.pode = [this](const std::string& chave) { return chave == "MURAVE_F5_ENVIAR" && podeEnviar; };
        c.pedeLogin = [this] {
            ++logins;
            return login;
        };
        // The send goes through the real service with a fixed moment, 10 March 2026 at 09:00, so
        // the result does not depend on the day the tests run. `murave` and `gravador` come from
        // the base fixture.
        c.envia = [this](const std::vector<std::int64_t>& chaves, const std::string& email, const std::string& senha) {
            servico->ProcessaEnvio(*murave, chaves, TParametrosEnvio{email, senha, 0, db::EncodeDateTime(2026, 3, 10, 9, 0, 0)},
                                   gravador);
        };
        c.resetarSelecao = [this] { ++resets; };
        // The run keeps the address of `painel`. A test may assign a fresh PainelFase5 to it,
        // which keeps the address, but must not replace the object with another one.
        geracao->DefineGeracao(std::move(c), &painel);
    }
    // The run goes first: its callbacks reach `servico` and it points to `painel`, which is
    // declared later and would otherwise be destroyed before it. The base TearDown comes last,
    // since the connection and server belong to it.
    void TearDown() override {
        geracao.reset();
        servico.reset();
        DefineEsquemasFase5(nullptr);
        FixtureEnvio::TearDown();
    }
    // FASE5_STATUS_ENVIO is not written, so an agreement starts with null. That is how a test
    // tells "never touched" from a letter.
    void Convenio(int pk, const std::string& convenio, int empresa) {
        db::Query q(principal);
        q.SetSQL("INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA) VALUES (:PK, 0, :CONV, :EMP)");
        q.ParamByName("PK").SetInteger(pk);
        q.ParamByName("CONV").SetString(convenio);
        q.ParamByName("EMP").SetInteger(empresa);
        q.ExecSQL();
    }
    // Two promotion terms and one management contract, each answered with a clean document.
    void SelecaoLimpa() {
        // The keys are codes as text: "007" keeps its zeros in the selection and in COD_CADCONV,
        // while the tree shows it as "7".
        selecao->TermosFomento.Chaves = {"8", "9"};
        selecao->ContratosGestao.Chaves = {"007"};
        painel.tipos = {true, false, false, true, false};
        // check-list order: the management contract is fetched first
        servidor.Roteiro("POST", kPrestacao,
                         std::vector<RespostaSimulada>{
                             RespostaQEL(200, Resposta(Objeto("CG-7", kSecoesContratoGestao))),
                             RespostaQEL(200, Resposta(Objeto("TF-8"))), RespostaQEL(200, Resposta(Objeto("TF-9")))});
    }
    // Gerar returns while the work goes on in another thread, so the wait is what makes the panel,
    // the tables and the counters ready to be read. It also returns when Gerar refused to start
    // anything.
    void Roda() {
        geracao->Gerar();
        geracao->AguardaTermino();
    }
    // Opens a new connection for each query, so it sees only what the run has committed; a batch
    // left in an open transaction would read as no rows. Columns are joined with "|" and SQL null
    // becomes "null", so a row looks like "10|1|null".
    std::vector<std::string> Coluna(const std::string& sql) {
        db::Connection c(inst.Params(inst.FiscalPath()));
        c.Open();
        db::Query q(c);
        q.SetSQL(sql);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) {
            std::string l;
            for (int i = 0; i < q.FieldCount(); ++i) l += (i ? "|" : "") + (q.FieldAt(i).IsNull() ? "null" : q.FieldAt(i).AsString());
            r.push_back(l);
        }
        return r;
    }
    // Key order is the order of saving, which for SelecaoLimpa is CG-7, TF-8, TF-9.
    std::vector<std::string> Status() {
        return Coluna("SELECT STATUS FROM ZMV_FASE5_LOTE_DOC ORDER BY PK_ZMV_FASE5_LOTE_DOC");
    }
    int PedidosPrestacao() const { return Pedidos(kPrestacao); }
};

}  // namespace

// Each case spoils one thing in an otherwise valid setup and expects one message, the right focus
// and no request at all.
TEST_F(GeracaoFase5, RecusasNaoIniciamNada) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::string mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {"sem entidade do QVOR", [this] { painel.entidade = "  "; }, "Informe a entidade do QVOR!", "foco QVOR"},
        {"sem entidade do QEL", [this] { painel.qel = ""; }, "Informe a entidade do QEL!", "foco QEL"},
        {"sem SIAFI", [this] { std::ofstream(ini, std::ios::binary) << "[12345678000195]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << "    \r\n"; },
         "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do município!", ""},
        // the service takes the code as a number: letters would be sent as municipality 0
        {"SIAFI sem número", [this] { std::ofstream(ini, std::ios::binary) << "[12345678000195]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << "71a7\r\n"; },
         "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do município!", ""},
        {"nenhum tipo", [this] { painel.tipos = {}; }, "Selecione um dos tipos que deseja gerar!", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Everything valid is set before `prepara` spoils one part. The other way round, the case
        // without kinds would have its flags switched on again.
        SelecaoLimpa();
        painel.eventos.clear();
        dialogos.Limpa();
        c.prepara();
        Roda();
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_NE(dialogos.Ultimo().texto.find(c.mensagem), std::string::npos) << dialogos.Ultimo().texto;
        // The constructor taking a count and a value gives an empty list when there is no focus.
        // This also proves that the button never changed to "&Cancelar", since that would have
        // been recorded as an event.
        EXPECT_EQ(painel.eventos, std::vector<std::string>(c.foco[0] ? 1 : 0, c.foco));
        EXPECT_FALSE(geracao->Trabalhando());
        // Both the panel and the file go back to their valid state, because two of the cases
        // overwrite MURAVE.INI and the next case must fail for its own reason only.
        painel = PainelFase5{};
        std::ofstream(ini, std::ios::binary) << "[12345678000195]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << "7107\r\n";
    }
    // Counted over all cases and all routes, so neither a ping nor a schema request was made
    // before a refusal.
    EXPECT_EQ(servidor.Pedidos().size(), 0u);
}

TEST_F(GeracaoFase5, AchadosBloqueiamOLote) {
    // Four promotion terms meet the four answers below in this order: a valid negative
    // declaration, a server error, month 13 and an answer without "objeto". A failure in one must
    // not stop the next, hence four requests.
    selecao->TermosFomento.Chaves = {"007", "8", "9", "10"};
    painel.tipos = {false, true, false, true, false};
    servidor.Roteiro("POST", kPrestacao,
                     std::vector<RespostaSimulada>{
                         // a negative declaration: only its own schema counts
                         RespostaQEL(200, Resposta("{\"codigo_ajuste\":\"TF-7\",\"justificativa\":\"Sem repasse\"}", true)),
                         RespostaQEL(500, "{\"erro\":\"interno\"}"),
                         RespostaQEL(200, Resposta(Objeto("TF-9").replace(Objeto("TF-9").find("\"mes\":12"), 8, "\"mes\":13"))),
                         RespostaQEL(200, "{\"declaracao_negativa\":false}")});
    Roda();
    // the agreement kind was checked but its list is empty: a node with no children and the correct image
    EXPECT_EQ(painel.Filhos(-1), "Convênio[0];Termo de Fomento[1];");
    const int fomento = painel.Indice("Termo de Fomento", -1);
    EXPECT_EQ(painel.Filhos(fomento), "7[0];8[1];9[1];10[1];");
    const int oito = painel.Indice("8", fomento);
    // An access failure has no place in the document to point to, so its node has an empty text
    // and the list reads "[2];".
    ASSERT_EQ(painel.Filhos(oito), "[2];");
    // Nodes are added in order and findings follow their agreement, so the position after an
    // agreement is its first finding. This holds only when the agreement has one; otherwise it
    // would be the next agreement.
    const auto& falha = painel.nos[static_cast<size_t>(oito) + 1].achado;
    ASSERT_TRUE(falha);
    EXPECT_EQ(falha->ErrorMessage(), "Erro ao acessar a API: \"Erro ao retornar os dados\"");
    // a schema finding shows its instance path
    const int nove = painel.Indice("9", fomento);
    const NoF5& achado9 = painel.nos[static_cast<size_t>(nove) + 1];
    EXPECT_EQ(achado9.pai, nove);
    EXPECT_NE(achado9.texto.find("mes"), std::string::npos);
    // an answer without "objeto" fails the agreement
    const int dez = painel.Indice("10", fomento);
    EXPECT_EQ(painel.nos[static_cast<size_t>(dez) + 1].achado->ErrorMessage(),
              "A resposta do QEL não contém o membro \"objeto\".");
    EXPECT_EQ(PedidosPrestacao(), 4);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_NE(dialogos.Ultimo().texto.find("Os arquivos gerados contém erros, analise os erros e gere novamente!"),
              std::string::npos);
    EXPECT_NE(dialogos.Ultimo().texto.find("O lote não será salvo!"), std::string::npos);
    EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_ENVIO").empty());
    // The first page's image was not set in this run, so it keeps -1; only the second one received
    // an image.
    EXPECT_EQ(painel.paginas, (std::array<int, 2>{-1, 3}));
    // progress: one step per checked kind, the document bar up to the agreements of those kinds
    EXPECT_EQ(painel.totalGeral, 2);
    EXPECT_EQ(painel.barraGeral, 2);
    EXPECT_EQ(painel.totalDoc, 4);
    EXPECT_EQ(painel.barraDoc, 4);
    EXPECT_EQ(painel.eventos.back(), "&Gerar");
    EXPECT_FALSE(geracao->Trabalhando());
    // With no batch saved the selection is not reset, so the user can correct the data and
    // generate again with the same agreements.
    EXPECT_EQ(resets, 0);
}

TEST_F(GeracaoFase5, DicasDoQelSubstituemAsDoValidador) {
    // the hints come with the schemas: by instance path, per kind of finding or one text for every kind
    servidor.Roteiro("POST", "/qel/custom-hints",
                     RespostaQEL(200, "{\"descritor\":{\"mes\":{\"vetMaximum\":\"O mês do descritor vai de 1 a 12.\"},"
                                      "\"ano\":{\"vetMinimum\":\"Não se aplica.\"}},"
                                      "\"codigo_ajuste\":\"Informe o código do ajuste no cadastro do convênio.\"}"));
    // Replaces the first occurrence. The text has to be there: when `find` fails, `replace`
    // throws, so a changed Objeto breaks the test loudly instead of leaving the document clean.
    const auto troca = [](std::string texto, const std::string& de, const std::string& para) {
        return texto.replace(texto.find(de), de.size(), para);
    };
    selecao->TermosFomento.Chaves = {"8", "9", "10"};
    painel.tipos = {false, false, false, true, false};
    // One finding per agreement, each meeting the hints differently: month 13 is above the maximum
    // and has a hint for that kind; the empty code has one text for every kind; the year sent as
    // text is a type finding, while the hint for "ano" is for the minimum.
    servidor.Roteiro("POST", kPrestacao,
                     std::vector<RespostaSimulada>{RespostaQEL(200, Resposta(troca(Objeto("TF-8"), "\"mes\":12", "\"mes\":13"))),
                                                   RespostaQEL(200, Resposta(Objeto(""))),
                                                   RespostaQEL(200, Resposta(troca(Objeto("TF-10"), "\"ano\":2025", "\"ano\":\"2025\"")))});
    Roda();
    struct Caso {
        const char* convenio;
        const char* caminho;
        std::string dica;  // empty: the validator's own hint stays
    };
    const Caso casos[] = {
        {"8", "mes", "O mês do descritor vai de 1 a 12."},
        {"9", "codigo_ajuste", "Informe o código do ajuste no cadastro do convênio."},
        {"10", "ano", ""},  // a hint for another kind of finding does not apply
    };
    const int fomento = painel.Indice("Termo de Fomento", -1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.convenio);
        const NoF5& no = painel.nos.at(static_cast<size_t>(painel.Indice(c.convenio, fomento)) + 1);
        ASSERT_TRUE(no.achado);
        EXPECT_NE(no.achado->InstancePath().find(c.caminho), std::string::npos) << no.achado->InstancePath();
        // For agreement 10 the expected hint is empty, which checks that the "vetMinimum" text was
        // not borrowed for another kind of finding.
        EXPECT_EQ(no.achado->CustomHint(), c.dica);
        EXPECT_FALSE(no.achado->StandardHint().empty());
        // The service's hint wins when there is one, and the validator's own is still kept beside
        // it, as the line before checks.
        EXPECT_EQ(no.achado->EffectiveHint(), c.dica.empty() ? no.achado->StandardHint() : c.dica);
    }
    EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_ENVIO").empty());
}

TEST_F(GeracaoFase5, SemEsquemaNoCacheCadaConvenioTemAchado) {
    // QEL does not answer its ping: no schema is fetched, the documents are still asked for
    servidor.Roteiro("GET", "/qel/ping", RespostaQEL(500, ""));
    SelecaoLimpa();
    Roda();
    const int fomento = painel.Indice("Termo de Fomento", -1);
    EXPECT_EQ(painel.Filhos(fomento), "8[1];9[1];");
    EXPECT_EQ(painel.nos[static_cast<size_t>(painel.Indice("8", fomento)) + 1].achado->ErrorMessage(),
              MensagemSemEsquemaFase5());
    // Shows that the missing schema comes from the failed ping and not from a schema route that
    // failed by itself.
    EXPECT_EQ(Pedidos("/qel/schemas/termo-fomento"), 0);
    EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_ENVIO").empty());
}

// A schema route that answers 200 with a body that is no JSON gives no schema: the kind's documents are not
// passed as valid against nothing, and no batch is saved.
TEST_F(GeracaoFase5, EsquemaQueNaoEJsonNaoValidaNada) {
    // Only the promotion terms lose their schema; the management contract still has one. No batch
    // at all may be saved, so one kind without a schema holds back the whole selection.
    servidor.Roteiro("POST", "/qel/schemas/termo-fomento", RespostaQEL(200, "ok"));
    SelecaoLimpa();
    Roda();
    const int fomento = painel.Indice("Termo de Fomento", -1);
    EXPECT_EQ(painel.Filhos(fomento), "8[1];9[1];");
    EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_ENVIO").empty());
    const NoF5& achado = painel.nos.at(static_cast<size_t>(painel.Indice("8", fomento)) + 1);
    ASSERT_TRUE(achado.achado);
    EXPECT_EQ(achado.achado->ErrorMessage(), MensagemSemEsquemaFase5());
}

TEST_F(GeracaoFase5, ExecucaoLimpaSalvaOLote) {
    SelecaoLimpa();
    Roda();
    // Image 2 marks a finding. The message is printed with the failure, since the text of the node
    // alone may be empty.
    for (const auto& n : painel.nos) EXPECT_NE(n.imagem, 2) << n.texto << ": " << (n.achado ? n.achado->ErrorMessage() : "");
    EXPECT_EQ(painel.Filhos(-1), "Contratos de Gestão[0];Termo de Fomento[0];");
    // ENTIDADE holds the QVOR entity and EMPRESA the one of QEL, easily taken for each other: 1
    // and 7 here. CODIGO is the number shown to the user, not the key.
    EXPECT_EQ(Coluna("SELECT CODIGO, AMBIENTE, ENTIDADE, ENTIDADE_NOME, ENTIDADE_CNPJ, EMPRESA, EMPRESA_NOME, "
                     "EMPRESA_CNPJ, LOGIN, NOME, CPF, DB FROM ZMV_FASE5_LOTE_ENVIO"),
              std::vector<std::string>{"1|1|1|Prefeitura|12.345.678/0001-95|7|Associação Esperança|12.345.678/0001-90|"
                                       "MARIA|Maria Souza|12345678901|0"});
    // CODIGO counts within each kind, so the promotion terms are 1 and 2 although they are the
    // second and third documents. COD_CADCONV keeps "007" as registered.
    EXPECT_EQ(Coluna("SELECT TIPO, CODIGO, COD_CADCONV, COD_AJUSTE, STATUS FROM ZMV_FASE5_LOTE_DOC ORDER BY "
                     "PK_ZMV_FASE5_LOTE_DOC"),
              (std::vector<std::string>{"Contrato de Gestao|1|007|CG-7|Gerado", "Termo de Fomento|1|8|TF-8|Gerado",
                                        "Termo de Fomento|2|9|TF-9|Gerado"}));
    // the stored "objeto" is ASCII with its "ç" escaped, equals its golden file and passes its schema
    const std::string json = Coluna("SELECT JSON FROM ZMV_FASE5_LOTE_DOC WHERE TIPO = 'Contrato de Gestao'").at(0);
    // Read as `unsigned char` on purpose: where `char` is signed, a byte of 128 or more would be
    // negative and pass the comparison.
    for (unsigned char ch : json) EXPECT_LT(ch, 128u);
    EXPECT_NE(json.find("Presta\\u00e7\\u00e3o"), std::string::npos);
    const std::string golden = std::string(QVOR_TESTS_DIR) + "/fixtures/MURAVE/lote_fase5_contrato_gestao.json";
    // With the variable set, the current output becomes the golden file just before it is read, so
    // the next comparison cannot fail in that run. Read the difference in the file before keeping
    // it, and run again with the variable unset.
    if (std::getenv("QVOR_GRAVA_GOLDEN")) std::ofstream(golden, std::ios::binary) << json;
    EXPECT_EQ(json, LeArquivo(golden));
    jsonschema::IValidationResultPtr r;
    // Validates against the schema file directly, apart from the schemas the run had loaded, so
    // the check holds for the text as stored, after escaping.
    jsonschema::JsonSchema::Validate(*json::Parse(LeArquivo(kDir + "prestacao_contas.schema.json")), *json::Parse(json), 0, r);
    EXPECT_TRUE(r->IsValid());
    // the agreements of the batch's entity follow their latest document; the other entity's is untouched
    EXPECT_EQ(Coluna("SELECT CONVENIO, EMPRESA, FASE5_STATUS_ENVIO FROM CADCONV ORDER BY PK_CADCONV"),
              (std::vector<std::string>{"007|1|G", "8|1|G", "9|1|G", "10|1|null", "9|2|null"}));
    // without the send permission: the success message only
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_NE(dialogos.Ultimo().texto.find("<span>Geração de lotes</span>"), std::string::npos);
    EXPECT_NE(dialogos.Ultimo().texto.find(">O lote de envio 1 foi salvo com sucesso!<"), std::string::npos);
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(resets, 1);
    // Saving empties the chosen keys as well as the fetched documents, so a second Gerar cannot
    // save the same documents twice. That is why the selection is filled again below.
    EXPECT_TRUE(selecao->TermosFomento.Chaves.empty());
    EXPECT_TRUE(selecao->ContratosGestao.Documentos.empty());
    EXPECT_EQ(painel.eventos.back(), "&Gerar");
    // the next batch continues the series
    SelecaoLimpa();
    Roda();
    EXPECT_EQ(Coluna("SELECT CODIGO FROM ZMV_FASE5_LOTE_ENVIO ORDER BY CODIGO"), (std::vector<std::string>{"1", "2"}));
}

// Calls SalvarLote directly, with the documents put in place by hand, to reach failures that
// validation would stop in a full run. The returned optional holds a message on failure and is
// empty on success.
TEST_F(GeracaoFase5, FalhaAoSalvarNaoGravaNada) {
    struct Caso {
        const char* nome;
        std::string objeto;
        const char* mensagem;
    };
    // The first two are refused for the adjustment code itself, missing or not a text. The third
    // has a text of 80 digits, which fits no column for it and fails in the write, hence the
    // general message.
    const Caso casos[] = {
        {"sem codigo_ajuste", "{\"descritor\":{}}", "não tem o código do ajuste (\"codigo_ajuste\")"},
        {"codigo_ajuste não é texto", "{\"codigo_ajuste\":{\"x\":1}}", "não tem o código do ajuste"},
        {"código grande demais para a coluna", Objeto(std::string(80, '9')), "Erro ao salvar o lote de envio"},
    };
    db::Connection c(principal.Params());
    c.Open();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The good document comes before the bad one, so a save that wrote as it went would leave
        // a batch with agreement 8 in it. Both tables must stay empty wherever the failure is
        // found.
        selecao->TermosFomento.Chaves = {"8", "9"};
        selecao->TermosFomento.Documentos["8"] = json::Parse(Resposta(Objeto("TF-8")));
        selecao->TermosFomento.Documentos["9"] = json::Parse(Resposta(k.objeto));
        TCabecalhoLoteFase5 cab{"1", "Prefeitura", "", "7", "Associação", "", "maria", 1};
        TLoteFase4Salvo lote;
        const auto falha = geracao->SalvarLote(c, cab, lote, 0);
        ASSERT_TRUE(falha);
        EXPECT_NE(falha->find(k.mensagem), std::string::npos) << *falha;
        EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_ENVIO").empty());
        EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_DOC").empty());
        // After a failed save the selection is still whole, so the user can try again.
        EXPECT_EQ(selecao->TermosFomento.Chaves.size(), 2u);
    }
    selecao->LimpaTudo();
    TLoteFase4Salvo lote;
    // `value_or` turns an unexpected success into an empty string, which fails the comparison with
    // a readable difference instead of throwing.
    EXPECT_EQ(geracao->SalvarLote(c, TCabecalhoLoteFase5{}, lote, 0).value_or(""), "Lote de envio gerado não contem dados.");
}

// The five lists are written in the order management contracts, agreements, promotion terms, collaboration
// terms, partnership terms, each numbered from 1, with the kind written without accents.
TEST_F(GeracaoFase5, LoteGuardaOsCincoTiposNaOrdem) {
    // The lists are filled in the reverse of the expected order, so the result cannot come from
    // the order of filling. Collaboration terms are given as 9, 8 and must stay so: a list keeps
    // its own order and is not sorted. Codes repeat between kinds and must not be mixed up.
    selecao->TermosParceria.Chaves = {"10"};
    selecao->TermosColaboracao.Chaves = {"9", "8"};
    selecao->TermosFomento.Chaves = {"007"};
    selecao->Convenios.Chaves = {"8"};
    selecao->ContratosGestao.Chaves = {"9"};
    // Each key needs its document under the same key, as a run would leave it after fetching. The
    // code "A-" plus the key shows which document ended up in which row.
    for (TListaSelecao* l : {&selecao->TermosParceria, &selecao->TermosColaboracao, &selecao->TermosFomento,
                             &selecao->Convenios, &selecao->ContratosGestao})
        for (const std::string& k : l->Chaves) l->Documentos[k] = json::Parse(Resposta(Objeto("A-" + k)));
    db::Connection c(principal.Params());
    c.Open();
    TLoteFase4Salvo lote;
    ASSERT_FALSE(geracao->SalvarLote(c, TCabecalhoLoteFase5{"1", "Prefeitura", "", "7", "Associação", "", "maria", 1},
                                     lote, 0));
    EXPECT_EQ(Coluna("SELECT TIPO, CODIGO, COD_CADCONV, COD_AJUSTE FROM ZMV_FASE5_LOTE_DOC ORDER BY PK_ZMV_FASE5_LOTE_DOC"),
              (std::vector<std::string>{"Contrato de Gestao|1|9|A-9", "Convenio|1|8|A-8", "Termo de Fomento|1|007|A-007",
                                        "Termo de Colaboracao|1|9|A-9", "Termo de Colaboracao|2|8|A-8",
                                        "Termo de Parceria|1|10|A-10"}));
    EXPECT_EQ(lote.documentos.size(), 6u);
}

// After saving, each agreement's letter follows the status of its latest document by status time (not by
// key) among the batches of its entity: what a send, a protocol query or a manual marking left behind.
TEST_F(GeracaoFase5, LetraDoConvenioSegueODocumentoMaisRecente) {
    Executa("INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, CODIGO, ENTIDADE) VALUES (501, 0, 1, 1)");
    Executa("INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, CODIGO, ENTIDADE) VALUES (502, 0, 2, 1)");
    struct Caso {
        const char* antigo;
        const char* recente;
        const char* letra;
    };
    // Generated, stored, manual and received have a letter of their own; validated, invalid and
    // rejected clear it. The letter depends only on the newer document, not on the older one:
    // "Armazenado" followed by "Gerado" goes back to G.
    const Caso casos[] = {
        {"Gerado", "Armazenado", "A"}, {"Gerado", "Manual", "M"},     {"Gerado", "Recebido", "R"},
        {"Armazenado", "Gerado", "G"}, {"Armazenado", "Validado", "null"}, {"Manual", "Invalido", "null"},
        {"Recebido", "Rejeitado", "null"},
    };
    db::Connection c(principal.Params());
    c.Open();
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.antigo) + " -> " + k.recente);
        Executa("DELETE FROM ZMV_FASE5_LOTE_DOC");
        // Every agreement starts from a letter that no status gives, so an expected null proves
        // the update wrote it. An agreement without documents, such as 007, must go from X to null
        // too.
        Executa("UPDATE CADCONV SET FASE5_STATUS_ENVIO = 'X'");
        // the older document has the greater key and sits in the later batch
        Executa(std::string("INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, "
                            "CODIGO, COD_CADCONV, STATUS, DTSTATUS) VALUES (602, 0, 502, 'Termo de Fomento', 1, '9', '") +
                k.antigo + "', '2026-03-01 10:00:00')");
        Executa(std::string("INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, "
                            "CODIGO, COD_CADCONV, STATUS, DTSTATUS) VALUES (601, 0, 501, 'Termo de Fomento', 1, '9', '") +
                k.recente + "', '2026-03-05 10:00:00')");
        // Each pass has document 602 of 1 March and 601 of 5 March. In the first case the later
        // date gives "Armazenado" and so A, while the greater key would give "Gerado" and G.
        EXPECT_FALSE(TDmMuraveFase5Geracao::AtualizaStatusConvenios(c, 0));
        // the same code in another entity has no document of its own
        EXPECT_EQ(Coluna("SELECT CONVENIO, EMPRESA, FASE5_STATUS_ENVIO FROM CADCONV ORDER BY PK_CADCONV"),
                  (std::vector<std::string>{"007|1|null", "8|1|null", std::string("9|1|") + k.letra, "10|1|null",
                                            "9|2|null"}));
    }
}

TEST_F(GeracaoFase5, SegundoToqueParaAntesDoProximoConvenio) {
    SelecaoLimpa();
    // The delay keeps the first agreement's request open for a while, so the stop arrives in the
    // middle of work and not between two steps.
    RespostaSimulada lenta = RespostaQEL(200, Resposta(Objeto("CG-7")));
    lenta.atrasoMs = 300;
    servidor.Roteiro("POST", kPrestacao, std::vector<RespostaSimulada>{lenta, RespostaQEL(200, Resposta(Objeto("TF-8")))});
    // Acts on the node of agreement 007, shown as "7". A Gerar during a run does not start a
    // second one but asks the first to stop.
    painel.aoAdicionar = [this](int id) {
        if (painel.nos[static_cast<size_t>(id)].texto == "7") geracao->Gerar();
    };
    Roda();
    // The request of the agreement already begun still goes out, since the stop is obeyed between
    // agreements. The promotion terms are not reached, so their kind has no node either.
    EXPECT_EQ(PedidosPrestacao(), 1);
    EXPECT_EQ(painel.Filhos(-1), "Contratos de Gestão[0];");
    EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_ENVIO").empty());
    // A stop by the user is not an error: no message is shown and nothing is saved, though the one
    // document fetched was answered normally.
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    EXPECT_EQ(painel.eventos.back(), "&Gerar");
    EXPECT_FALSE(geracao->Trabalhando());
}

// A connection of the program finds its server gone while the agreements are checked (the main one here, marked
// as the client library marks an attachment the server dropped) and attaches again afterwards: the loss is the
// run's: no batch, no agreement's status moved, and the message says that the connection was lost.
TEST_F(GeracaoFase5, ServidorPerdidoNoMeioNaoSalvaOLote) {
    SelecaoLimpa();
    // Taken before the run and compared after it, so the test does not depend on which letters the
    // agreements start with.
    const auto status = Coluna("SELECT CONVENIO, EMPRESA, FASE5_STATUS_ENVIO FROM CADCONV ORDER BY PK_CADCONV");
    bool perdeu = false;
    // Captures locals by reference, which works because Roda returns only after the run has ended.
    // The flag makes the loss happen once, so the connection can attach again afterwards.
    painel.aoAdicionar = [&](int id) {
        if (perdeu || painel.nos[static_cast<size_t>(id)].texto != "7") return;
        perdeu = true;
        principal.MarkLost();
    };
    Roda();
    EXPECT_TRUE(perdeu);
    EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_ENVIO").empty());
    EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_DOC").empty());
    EXPECT_EQ(Coluna("SELECT CONVENIO, EMPRESA, FASE5_STATUS_ENVIO FROM CADCONV ORDER BY PK_CADCONV"), status);
    ASSERT_EQ(dialogos.Quantidade(), 1u);
    EXPECT_NE(dialogos.Ultimo().texto.find("A conexão com o servidor do banco de dados foi perdida durante a geração. "
                                           "Nada desta geração foi gravado"),
              std::string::npos)
        << dialogos.Ultimo().texto;
    EXPECT_EQ(painel.eventos.back(), "&Gerar");
}

// The program asked to end under a run: it stops before the next agreement, with no box and no batch.
TEST_F(GeracaoFase5, OEncerramentoDoProgramaParaAntesDoProximoConvenio) {
    SelecaoLimpa();
    // Atomic because the panel callback sets it during the run and the run's own check reads it,
    // possibly from different threads.
    std::atomic<bool> encerrando{false};
    // The run asks this function whether to stop, so the program does not have to call the run
    // when it closes. The outcome is that of a user's stop: one request, one kind in the tree, no
    // box.
    geracao->DefineEncerramento([&] { return encerrando.load(); });
    painel.aoAdicionar = [&](int id) {
        if (painel.nos[static_cast<size_t>(id)].texto == "7") encerrando = true;
    };
    Roda();
    EXPECT_TRUE(encerrando.load());
    EXPECT_EQ(PedidosPrestacao(), 1);
    EXPECT_EQ(painel.Filhos(-1), "Contratos de Gestão[0];");
    EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_ENVIO").empty());
    EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_DOC").empty());
    EXPECT_EQ(dialogos.Quantidade(), 0u);
    EXPECT_EQ(painel.eventos.back(), "&Gerar");
    EXPECT_FALSE(geracao->Trabalhando());
}

TEST_F(GeracaoFase5, EnvioLogoAposSalvar) {
    podeEnviar = true;
    const std::string rota = "/piloto/f5/enviar-prestacao-contas-termo-fomento";
    const std::string rotaCg = "/piloto/f5/enviar-prestacao-contas-contrato-gestao";
    // The expiry is counted from the fixture's clock, not the machine's, so the token stays valid
    // through all the cases however late the tests run.
    servidor.Roteiro("POST", "/piloto/login",
                     Json(200, "auth", "{\"access_token\":\"tok\",\"expire_in\":" +
                                           std::to_string(integracao::AgoraToken(relogio) + 1000000) +
                                           ",\"token_type\":\"bearer\"}"));
    struct Caso {
        const char* nome;
        bool comLogin;
        std::vector<RespostaSimulada> fomento;
        std::vector<std::string> status, letras;
    };
    // The management contract is accepted in each case that sends; `fomento` holds the answers for
    // agreements 8 and 9 in that order. Statuses and letters are listed as 007, 8, 9.
    const Caso casos[] = {
        {"aceito, recusado, aceito", true, {Recusado(400), Aceito("P-9")}, {"Recebido", "Invalido", "Recebido"},
         {"R", "null", "R"}},
        // the access refusal stops the run: the accepted send stays, the refusal before it is dropped
        {"aceito, recusado, recusa de acesso", true, {Recusado(400), Proibido()}, {"Recebido", "Gerado", "Gerado"},
         {"R", "G", "G"}},
        {"login cancelado", false, {}, {"Gerado", "Gerado", "Gerado"}, {"G", "G", "G"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the earlier batch so that the numbering starts again and the message can name
        // batch 1 in each case. Three statuses are expected per case, so the documents have to go
        // along with their batch.
        Executa("DELETE FROM ZMV_FASE5_LOTE_ENVIO");
        Executa("UPDATE CADCONV SET FASE5_STATUS_ENVIO = NULL");
        servidor.LimpaPedidos();
        dialogos.Limpa();
        dialogos.Responde(ui::ResultadoModal::Sim);
        // The question is answered with yes in every case, so the cancelled one stops at the login
        // and not at the question. The batch is already saved by then and stays as generated.
        login = c.comLogin ? std::optional<TLoginEnvio>(TLoginEnvio{"contador@municipio.example", "senha"}) : std::nullopt;
        servidor.Roteiro("POST", rotaCg, Aceito("P-7"));
        if (!c.fomento.empty()) servidor.Roteiro("POST", rota, c.fomento);
        SelecaoLimpa();
        Roda();
        EXPECT_EQ(dialogos.Pedidos().at(0).texto,
                  "O lote de envio 1 foi salvo com sucesso!" + shell::QuebraLinha() + "Deseja enviar o lote agora?");
        EXPECT_EQ(Status(), c.status);
        // Picks out the access refusal: two answers were scripted, yet the last document is still
        // "Gerado". In the first case it is "Recebido", and the cancelled login has no answers.
        if (c.fomento.size() == 2 && c.status[2] == "Gerado") {
            ASSERT_FALSE(gravador.avisos.empty());
            EXPECT_EQ(gravador.avisos.back().second, "Erro ao enviar o documento: Status Code 403\r\nEnvio - Sem acesso ao ente");
        }
        EXPECT_EQ(Coluna("SELECT FASE5_STATUS_ENVIO FROM CADCONV WHERE EMPRESA = 1 AND CONVENIO IN ('007', '8', '9') "
                         "ORDER BY PK_CADCONV"),
                  c.letras);
    }
    // The login is asked once per case, the cancelled one included.
    EXPECT_EQ(logins, 3);
    // All three runs saved a batch but the selection was reset through the callback twice, so a
    // saved batch alone does not bring the reset when a send is offered.
    EXPECT_EQ(resets, 2);
}

TEST_F(GeracaoFase5, FalhasDoServicoViramAchadosDoConvenio) {
    // Set below the 2500 ms of the late answer, so the client gives up first.
    qel->TempoLimite(1);
    RespostaSimulada lenta = RespostaQEL(200, Resposta(Objeto("TF-1")));
    lenta.atrasoMs = 2500;  // past the client's time-out
    RespostaSimulada cortada = RespostaQEL(200, Resposta(Objeto("TF-1") + "                                        "));
    cortada.cortarNoMeio = true;
    struct Caso {
        const char* nome;
        // `inicio` is the beginning of the expected message. Left empty, as for the schema
        // findings, it matches any message, and then `caminho` says where the finding must be.
        RespostaSimulada resposta;
        const char* inicio;
        const char* caminho = "";  // a part of the first finding's instance path
    };
    const Caso casos[] = {
        {"sem resposta no prazo", lenta, "Erro ao acessar a API: \""},
        {"erro interno", RespostaQEL(500, "{}"), "Erro ao acessar a API: \"Erro ao retornar os dados\""},
        {"corpo que não é JSON", RespostaQEL(200, "<html>manutenção</html>", "text/html"), "A resposta do QEL não é"},
        {"conexão cortada no meio", cortada, "Erro ao acessar a API: \""},
        {"declaração negativa fora do seu schema", RespostaQEL(200, Resposta("{\"codigo_ajuste\":\"TF-1\"}", true)), ""},
        {"declaracao_negativa de outro tipo", RespostaQEL(200, "{\"objeto\":{},\"declaracao_negativa\":\"S\"}"),
         "O membro \"declaracao_negativa\" da resposta do QEL não é um valor lógico."},
        // the sections as the schema gives them: a date format, a domain, a member type
        {"data fora do formato", RespostaQEL(200, Resposta(Objeto("TF-1", ",\"prestacao_contas_entidade_beneficiaria\":"
                                                                           "{\"data_prestacao\":\"10/03/2026\"}"))),
         "", "data_prestacao"},
        {"resultado de glosa fora do domínio",
         RespostaQEL(200, Resposta(Objeto("TF-1", ",\"glosas\":[{\"resultado_analise\":4,\"valor_glosa\":10.5}]"))), "",
         "resultado_analise"},
        {"termo de cessão que não é lógico",
         RespostaQEL(200, Resposta(Objeto("TF-1", ",\"termo_cessao_permissao_bens\":\"S\""))), "",
         "termo_cessao_permissao_bens"},
    };
    // Tracing is off outside Roda because the test's own queries also run on the main thread and
    // would be taken for statements of the run.
    test::RastroInstrucoes rastreio;
    rastreio.Desliga();  // on only while each case runs
    const std::thread::id principalThread = std::this_thread::get_id();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor.LimpaPedidos();
        dialogos.Limpa();
        selecao->TermosFomento.Chaves = {"8", "9"};
        painel.tipos = {false, false, false, true, false};
        // The second answer is clean, so "9[0]" shows that a failed agreement leaves no trace on
        // the next one.
        servidor.Roteiro("POST", kPrestacao, std::vector<RespostaSimulada>{c.resposta, RespostaQEL(200, Resposta(Objeto("TF-9")))});
        rastreio.Liga();
        Roda();
        rastreio.Desliga();
        const int fomento = painel.Indice("Termo de Fomento", -1);
        EXPECT_EQ(painel.Filhos(fomento), "8[1];9[0];");
        const NoF5& achado = painel.nos.at(static_cast<size_t>(painel.Indice("8", fomento)) + 1);
        ASSERT_TRUE(achado.achado);
        // `rfind` from position 0 equal to 0 means "starts with"; the rest of the message may
        // vary, as with the text of a time-out.
        EXPECT_EQ(achado.achado->ErrorMessage().rfind(c.inicio, 0), 0u) << achado.achado->ErrorMessage();
        EXPECT_NE(achado.achado->InstancePath().find(c.caminho), std::string::npos) << achado.achado->InstancePath();
        EXPECT_EQ(PedidosPrestacao(), 2);  // the next agreement is still fetched
        EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_ENVIO").empty());
    }
    // the main thread ran only the generate button's checks: nothing of the run
    const auto entradas = rastreio.Entradas();
    // Without an entry the loop below would pass having checked nothing.
    ASSERT_FALSE(entradas.empty());
    for (const auto& [t, i] : entradas) {
        // Entries that mark the end of a transaction are left out, as the check concerns
        // statements. Of those on the main thread, each must read TABEMPRESA, which keeps the
        // window free while the agreements are checked and saved.
        if (t == principalThread && i.fim == db::InstrucaoRastreada::FimTransacao::Nenhum) {
            EXPECT_NE(i.sql.find("TABEMPRESA"), std::string::npos) << i.sql;
        }
    }
}

TEST_F(GeracaoFase5, CodigoDeConvenioQueNaoENumeroNaoEPedido) {
    // the service takes the agreement's code as a number: a code that is none is the agreement's finding and
    // is never sent as agreement 0
    Convenio(20, "2025/01", 1);
    // The usual 12 would equal the "quadrimestre" sent in the same request, and two swapped
    // members would go unnoticed; 35 makes each number distinct.
    Executa("UPDATE TABEMPRESA SET CODMURAVE = 35 WHERE PK_TABEMPRESA = 901");
    selecao->TermosFomento.Chaves = {"2025/01", "8"};
    painel.tipos = {false, false, false, true, false};
    // Only one request goes out, so agreement 8 receives the first answer, the one with TF-1, and
    // the second stays unused. The adjustment code is not compared with the agreement, so the node
    // is still clean.
    servidor.Roteiro("POST", kPrestacao,
                     std::vector<RespostaSimulada>{RespostaQEL(200, Resposta(Objeto("TF-1"))),
                                                   RespostaQEL(200, Resposta(Objeto("TF-8")))});
    Roda();
    const int fomento = painel.Indice("Termo de Fomento", -1);
    EXPECT_EQ(painel.Filhos(fomento), "2025/01[1];8[0];");
    const int no = painel.Indice("2025/01", fomento);
    // Indice gives -2 for an absent node, so this stops the test with a clear failure before the
    // position is used.
    ASSERT_GE(no, 0);
    const NoF5& achado = painel.nos.at(static_cast<size_t>(no) + 1);
    ASSERT_TRUE(achado.achado);
    EXPECT_EQ(achado.achado->ErrorMessage(), "O código do convênio \"2025/01\" não é um número inteiro.");
    // the one agreement asked for: the fiscal year, the year's closing, its code, the court's code of the entity
    // and the municipality's SIAFI code, each in its own member
    std::vector<std::string> corpos;
    for (const auto& p : servidor.Pedidos())
        if (p.caminho == kPrestacao) corpos.push_back(p.corpo);
    // Compares the whole list of bodies, so it also proves that no request was made for "2025/01".
    // The numbers go out without quotes, the code included.
    EXPECT_EQ(corpos, std::vector<std::string>{"{\"exercicio\":2026,\"quadrimestre\":12,\"codigo\":8,\"murave\":35,\"siafi\":7107}"});
    EXPECT_TRUE(Coluna("SELECT 1 FROM ZMV_FASE5_LOTE_ENVIO").empty());
}

TEST(ValidacaoFase5, CadaTipoPeloSchemaDoSeuTipo) {
    // six schemas that each accept only their own mark: a document passes the schema of its kind alone, and a
    // negative declaration only the negative-declaration schema, whatever its kind
    TEsquemasFase5 esquemas;
    // A `const` on a property says nothing when the property is absent, so the test works because
    // each document below carries "marca".
    const auto esquema = [](const std::string& marca) {
        return std::shared_ptr<const json::JsonValue>(
            json::Parse("{\"properties\":{\"marca\":{\"const\":\"" + marca + "\"}}}"));
    };
    esquemas.contratoGestao = esquema("CG");
    esquemas.convenio = esquema("CV");
    esquemas.termoColaboracao = esquema("TC");
    esquemas.termoFomento = esquema("TF");
    esquemas.termoParceria = esquema("TP");
    esquemas.declaracaoNegativa = esquema("DN");
    using murave::fase5::TFase5DocumentoTipo;
    const std::pair<TFase5DocumentoTipo, std::string> tipos[] = {
        {TFase5DocumentoTipo::dtContratoGestao, "CG"}, {TFase5DocumentoTipo::dtConvenio, "CV"},
        {TFase5DocumentoTipo::dtTermoColaboracao, "TC"}, {TFase5DocumentoTipo::dtTermoFomento, "TF"},
        {TFase5DocumentoTipo::dtTermoParceria, "TP"}};
    // Goes through 5 kinds, 6 marks and both values of the negative flag, 60 documents in all, so
    // a schema wired to the wrong kind shows up in at least one of them.
    for (const auto& [tipo, propria] : tipos) {
        for (const std::string marca : {"CG", "CV", "TC", "TF", "TP", "DN"}) {
            for (const bool negativa : {false, true}) {
                SCOPED_TRACE(propria + " " + marca + (negativa ? " negativa" : ""));
                const auto valor = json::Parse(Resposta("{\"marca\":\"" + marca + "\"}", negativa));
                bool achadoDaMarca = false;
                // Counts only findings on the mark. Others, such as those of the conformity rules
                // on so bare a document, are ignored.
                for (const auto& e : ValidarDocumentoFase5(*valor, tipo, esquemas))
                    achadoDaMarca = achadoDaMarca || e->InstancePath().find("marca") != std::string::npos;
                // For the agreement kind, mark "CV" has no finding as an ordinary document but has
                // one as a negative declaration, where "DN" is the mark that passes.
                EXPECT_EQ(achadoDaMarca, marca != (negativa ? std::string("DN") : propria));
            }
        }
    }
}

TEST_F(GeracaoFase5, PermissaoDeGerarAntesDeTudo) {
    // the permission is asked for first, with its key and action; a refusal (shown by the permission check
    // itself) starts nothing, not even the entity checks
    SelecaoLimpa();
    // Left empty so that the entity check is the next thing to stop the run. Its message then
    // tells whether the run got past the permission.
    painel.entidade = "";
    for (const bool permite : {false, true}) {
        SCOPED_TRACE(permite);
        std::vector<std::string> pedidos;
        // Carries only what is needed up to the entity check; login, clock and send are left out
        // because neither pass gets that far.
        TContextoGeracaoFase5 c;
        c.principal = &principal;
        c.cnpjCliente = "12345678000195";
        c.arquivoMuraveIni = ini;
        c.exercicio = 2026;
        c.qel = [this] { return qel.get(); };
        // Captures the local list by reference, and the run keeps this function after the pass
        // ends. The next pass replaces it before calling Roda, and after the last one nothing
        // runs.
        c.podeOuAvisa = [&pedidos, permite](const std::string& chave, const std::string& acao) {
            pedidos.push_back(chave + "|" + acao);
            return permite;
        };
        geracao->DefineGeracao(std::move(c), &painel);
        painel.eventos.clear();
        dialogos.Limpa();
        Roda();
        EXPECT_EQ(pedidos, std::vector<std::string>{"MURAVE_F5_GERAR|gerar lotes da Fase V"});
        EXPECT_EQ(dialogos.Quantidade(), permite ? 1u : 0u);
        EXPECT_EQ(painel.eventos, std::vector<std::string>(permite ? 1 : 0, "foco QVOR"));
    }
    EXPECT_EQ(servidor.Pedidos().size(), 0u);
}
