// The Fase 5 general analysis end to end: the real QEL client fetches the schemas and each agreement's
// document from the stand-in service on 127.0.0.1, the real validator and conformity rules check them,
// and the analysis reads a fresh installation through a connection of its own on a thread of its own.
#include <fstream>
#include <thread>

#include "FixtureEnvio.h"
#include "MURAVE/servicos/uDmMuraveFase5.h"
#include "MURAVE/servicos/uDmMuraveFase5AnaliseGeral.h"
#include "MURAVE/servicos/uDmMuraveFase5Geracao.h"
#include "integration/QEL.h"
#include "platform/db/MemTable.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "QELTesteFase5.h"
#include "support/RastroInstrucoes.h"

using namespace qvor;
using namespace qvor::test::envio;
using namespace qvor::murave::servicos;
using test::RespostaQEL;
using test::RespostaSimulada;

namespace {

// The route of the document requests; Buscas filters on it to leave the schema requests out.
const std::string kPrestacao = "/qel/fase5/prestacao-contas";
const std::string kEsquemas = std::string(QVOR_TESTS_DIR) + "/MURAVE/servicos/esquemas_fase5/";

// One tree node in a flat list. The parent is an index into PainelAnalise::nos, or -1 for a root
// node.
struct NoAnalise {
    int pai;
    std::string texto;
    int imagem;
    jsonschema::IErrorPtr achado;
};

// Records what the analysis shows.
struct PainelAnalise : IPainelAnaliseFase5 {
    std::string qvor = kTodosAnaliseFase5, qel = kTodosAnaliseFase5;
    std::vector<std::string> listaQvor, listaQel, eventos;
    std::vector<NoAnalise> nos;

    std::string EntidadeQvorEscolhida() const override { return qvor; }
    std::string EntidadeQelEscolhida() const override { return qel; }
    void PreencheListas(const std::vector<std::string>& a, const std::vector<std::string>& b) override {
        listaQvor = a, listaQel = b;
    }
    void Analisando(bool a) override { eventos.push_back(a ? "analisando" : "pronto"); }
    void LimpaArvore() override { nos.clear(); }
    // The returned index is the handle that later calls pass back as parent or as node. Nodes are
    // therefore appended and never moved; LimpaArvore drops them all at once and makes old handles
    // invalid.
    int AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr a) override {
        nos.push_back({pai, texto, imagem, std::move(a)});
        return static_cast<int>(nos.size()) - 1;
    }
    // Changes the image of a node already added, which lets a parent be marked after its children
    // are known. at() throws on an unknown handle, and -1 becomes a huge index that throws as
    // well.
    void ImagemNo(int no, int imagem) override { nos.at(static_cast<size_t>(no)).imagem = imagem; }
    void Conclui() override { eventos.push_back("conclui"); }

    // The tree below a node as "text[image]{children}" items.
    std::string Arvore(int pai = -1) const {
        std::string r;
        // Scans the whole list for the children of one node, so siblings come out in the order
        // they were added. A node "Convênio" with image 53 and one child "102" gives
        // "Convênio[53]{102[53];};", and a leaf has no braces.
        for (size_t i = 0; i < nos.size(); ++i)
            if (nos[i].pai == pai) {
                const std::string filhos = Arvore(static_cast<int>(i));
                r += nos[i].texto + "[" + std::to_string(nos[i].imagem) + "]" + (filhos.empty() ? "" : "{" + filhos + "}") + ";";
            }
        return r;
    }
    // Returns the first child of a node with this text, which is where the first finding of an
    // agreement hangs. A matching node without children does not end the search; null means no
    // match had a child. The pointer goes into the node list, so the next run invalidates it.
    const NoAnalise* Achado(const std::string& convenio) const {
        for (size_t i = 0; i < nos.size(); ++i)
            if (nos[i].texto == convenio)
                for (const NoAnalise& n : nos)
                    if (n.pai == static_cast<int>(i)) return &n;
        return nullptr;
    }
};

// Wraps an object in the envelope that the service returns. The flag tells a negative declaration
// from a normal document, and the two are checked by different rules.
std::string Resposta(const std::string& objeto, bool negativa = false) {
    return std::string("{\"objeto\":") + objeto + ",\"declaracao_negativa\":" + (negativa ? "true" : "false") + "}";
}
// Builds a document that passes with the default year. The requests ask for exercise 2026 and a
// document of 2025 is accepted, while 2024 produces the RN002 finding.
std::string Objeto(const std::string& ajuste, int ano = 2025) {
    return "{\"descritor\":{\"tipo_documento\":\"PRESTACAO_CONTAS_ANUAL\",\"municipio\":3550308,\"entidade\":12,"
           "\"ano\":" + std::to_string(ano) + ",\"mes\":12},\"codigo_ajuste\":\"" + ajuste + "\"}";
}

// Sets up two QVOR entities, two partners and seven agreements, then wires the analysis to the
// scripted service and to a recording panel. The analysis holds a pointer to the panel and raw
// pointers to the modules. As the panel is declared after it and would be destroyed first,
// TearDown releases the analysis explicitly.
class AnaliseGeralFase5 : public FixtureEnvio {
protected:
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> temporario;
    std::unique_ptr<integracao::TIntegracaoQEL> qel;
    std::unique_ptr<TDmMuraveFase5> fase5;
    std::unique_ptr<TDmMuraveFase5AnaliseGeral> analise;
    PainelAnalise painel;
    std::string ini;

    void SetUp() override {
        FixtureEnvio::SetUp();
        // The schema snapshot lives outside the fixture. Clearing it here keeps the schemas of an
        // earlier test from satisfying the check that this analysis filled it.
        DefineEsquemasFase5(nullptr);
        temporario = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        // The last value, 12, returns in the requests as the part after the slash: "102/12" for
        // this entity, and "201/45" for entity 123.
        Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, CODMURAVE) VALUES (901, 0, 1, "
                "'Prefeitura', '12.345.678/0001-95', 12)");
        Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, CODMURAVE) VALUES (902, 0, 123, "
                "'Câmara', '22.333.444/0001-05', 45)");
        // another partition's entity is never analysed
        Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, CODMURAVE) VALUES (903, 1, 5, "
                "'Outra base', '', 9)");
        // the partners: the CNPJs of the two third-sector entities of the stand-in QEL
        Executa("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (10, 0, 100, 'Associação', "
                "'12.345.678/0001-90')");
        // No agreement below points to this partner, so it exercises the entity node that has
        // nothing under it.
        Executa("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (11, 0, 101, 'Instituto', "
                "'98.765.432/0001-10')");
        struct C {
            const char* convenio;
            int empresa, fk, db;
            const char* participa;
            const char* tipo;
            bool par;
        };
        // Four of the seven qualify: 102, 0101, 201 and 202. Each of the other three fails one
        // condition, so a filter that is lost shows up as an extra node and an extra request. The
        // code 0101 also checks that the leading zero is dropped, since it is shown and requested
        // as 101.
        const C convenios[] = {
            {"102", 1, 10, 0, "S", "Convênio", true},
            {"0101", 1, 10, 0, "S", "Termo de Fomento", true},
            {"103", 1, 10, 0, "N", "Termo de Fomento", true},     // not flagged for Fase 5
            {"104", 1, 10, 0, "S", "Termo de Fomento", false},    // not paired with its partner
            {"105", 1, 10, 1, "S", "Termo de Fomento", true},     // another partition
            {"201", 123, 10, 0, "S", "Contrato de Gestão", true},
            {"202", 123, 10, 0, "S", "Contrato de Gestão", true},
        };
        int pk = 0;
        for (const C& c : convenios) {
            db::Query q(principal);
            q.SetSQL("INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, NOME, DATA, FK_CODIF, EH_AJUSTE_MURAVE_F5, "
                     "TIPO_AJUSTE_MURAVE_F5) VALUES (:PK, :DB, :CONV, :EMP, 'Ajuste', '2026-02-10', :FK, :PART, :TIPO)");
            q.ParamByName("PK").SetInteger(++pk);
            q.ParamByName("DB").SetInteger(c.db);
            q.ParamByName("CONV").SetString(c.convenio);
            q.ParamByName("EMP").SetInteger(c.empresa);
            q.ParamByName("FK").SetInteger(c.fk);
            q.ParamByName("PART").SetString(c.participa);
            q.ParamByName("TIPO").SetString(c.tipo);
            q.ExecSQL();
            // The link to the partner is a row of its own. Agreement 104 has FK_CODIF filled like
            // the others but no such row, and that alone leaves it out.
            if (c.par)
                Executa("INSERT INTO TS_ENTIDADE_CONV (CONVENIO, CODIF, FK_TS_ENTIDADES) VALUES ('" +
                        std::string(c.convenio) + "', 100, 1)");
        }
        // The path must be set before Siafi, which writes the code into that file.
        ini = (inst.Root() / "MURAVE.INI").string();
        Siafi("7107");

        qel = test::ClienteQELTeste(servidor, http, principal);
        servidor.Roteiro("POST", "/qel/schemas/declaracao-negativa",
                         RespostaQEL(200, LeArquivo(kEsquemas + "declaracao_negativa.schema.json")));
        // The lambda reads the client when it is called, so it follows the member rather than a
        // pointer copied during set-up.
        fase5 = test::ModuloFase5Teste(principal, [this] { return qel.get(); });

        analise = std::make_unique<TDmMuraveFase5AnaliseGeral>();
        TContextoAnaliseFase5 c = test::ContextoAnaliseTeste(principal, ini, [this] { return qel.get(); }, fase5.get());
        // The clock is lent by pointer and has to be set before the context is moved into the
        // analysis.
        c.relogio = &relogio;
        analise->DefineAnalise(std::move(c), &painel);
        analise->AtualizaDados();
    }
    void TearDown() override {
        // The analysis goes first because it uses the panel, the client, the Fase 5 module and the
        // base fixture's connection. The snapshot is then cleared so that it does not reach the
        // next test.
        analise.reset();
        DefineEsquemasFase5(nullptr);
        FixtureEnvio::TearDown();
    }
    void Siafi(const std::string& codigo) { test::EscreveSiafiTeste(ini, codigo); }
    // Runs one analysis to its end. Requests and dialogs are cleared first so the counts cover
    // this run alone, and the wait is needed because the work happens on another thread: without
    // it the checks would read a half-built tree.
    void Roda() {
        servidor.LimpaPedidos();
        dialogos.Limpa();
        analise->Analisar();
        analise->AguardaTermino();
    }
    // The agreement and court code of every document request, in order.
    std::vector<std::string> Buscas() const {
        std::vector<std::string> r;
        for (const auto& p : servidor.Pedidos()) {
            if (p.caminho != kPrestacao) continue;
            auto b = json::Parse(p.corpo);
            // These fields are the same in each request, so they are checked here and left out of
            // the result. EXPECT is used because ASSERT cannot return from a function that has a
            // value.
            EXPECT_EQ(b->Find("exercicio")->Text(), "2026");
            EXPECT_EQ(b->Find("quadrimestre")->Text(), "12");
            EXPECT_EQ(b->Find("siafi")->Text(), "7107");
            r.push_back(b->Find("codigo")->Text() + "/" + b->Find("murave")->Text());
        }
        return r;
    }
};

}  // namespace

// Walks all pairs with one bad document and one failed request among four. A finding has image 32
// and its ancestors change to 38 up to the root, while clean branches keep 53: the year of 101
// marks Termo de Fomento, the partner and Prefeitura, but not the sibling Convênio.
TEST_F(AnaliseGeralFase5, TodosAnalisaCadaParDeEntidades) {
    EXPECT_EQ(painel.listaQvor, (std::vector<std::string>{"Todos", "1 - Prefeitura", "123 - Câmara"}));
    EXPECT_EQ(painel.listaQel,
              (std::vector<std::string>{"Todos", "1 - Associação Esperança", "2 - Instituto Vida"}));
    // The answers are used in request order: 102, 101, 201, 202. Agreement 102 precedes 101
    // because the agreements are grouped by kind, with Convênio before Termo de Fomento.
    servidor.Roteiro("POST", kPrestacao,
                     std::vector<RespostaSimulada>{
                         // a negative declaration that no conformity rule would pass: its own schema only
                         RespostaQEL(200, Resposta("{\"codigo_ajuste\":\"CV-102\",\"justificativa\":\"Sem repasse\"}", true)),
                         RespostaQEL(200, Resposta(Objeto("TF-101", 2024))),
                         RespostaQEL(500, "{\"erro\":\"interno\"}"),
                         RespostaQEL(200, Resposta(Objeto("CG-202")))});
    const std::thread::id principalThread = std::this_thread::get_id();
    // Records SQL statements together with their thread until Desliga. The test's own query on the
    // main connection comes later and so does not disturb the thread check.
    test::RastroInstrucoes rastreio;
    Roda();
    rastreio.Desliga();
    EXPECT_EQ(dialogos.Quantidade(), 0u) << dialogos.Ultimo().texto;
    // a partner without agreements of an entity keeps its node, without kinds, marked correct
    EXPECT_EQ(painel.Arvore(),
              "1 - Prefeitura[38]{1 - Associação Esperança[38]{Convênio[53]{102[53];};Termo de Fomento[38]{101[38]{"
              "#.descritor.ano[32];};};};2 - Instituto Vida[53];};"
              "123 - Câmara[38]{1 - Associação Esperança[38]{Contrato de Gestão[38]{201[38]{[32];};202[53];};};"
              "2 - Instituto Vida[53];};");
    // the next agreement is still fetched after a failing one; nothing else is asked for
    EXPECT_EQ(Buscas(), (std::vector<std::string>{"102/12", "101/12", "201/45", "202/45"}));
    // The failed request becomes a finding under its agreement instead of a dialog. It has no path
    // in the document, so its node text is empty and the tree shows "[32]".
    const NoAnalise* falha = painel.Achado("201");
    ASSERT_TRUE(falha && falha->achado);
    EXPECT_EQ(falha->achado->ErrorMessage(), "Erro ao acessar a API: \"Erro ao retornar os dados\"");
    // a conformity finding of the analysis has no root node but keeps its parent node
    const NoAnalise* regra = painel.Achado("101");
    ASSERT_TRUE(regra && regra->achado);
    EXPECT_EQ(regra->achado->ErrorMessage().rfind("RN002-DESCRITOR: ", 0), 0u) << regra->achado->ErrorMessage();
    EXPECT_EQ(regra->achado->RootNode(), nullptr);
    ASSERT_NE(regra->achado->ParentNode(), nullptr);
    EXPECT_EQ(regra->achado->ParentNode(), regra->achado->InstanceNode());
    // the rule points at the descriptor that holds the year
    const json::JsonValue* pai = regra->achado->ParentNode();
    // The node is followed after the run has ended, so the parsed document must still be alive at
    // this point.
    ASSERT_TRUE(pai->IsObject());
    ASSERT_NE(pai->Find("ano"), nullptr);
    EXPECT_EQ(pai->Find("ano")->Text(), "2024");
    EXPECT_EQ(painel.eventos, (std::vector<std::string>{"analisando", "conclui", "pronto"}));
    EXPECT_FALSE(analise->Trabalhando());
    // the analysis refreshed the snapshot that the generation runs read
    ASSERT_TRUE(EsquemasFase5()->declaracaoNegativa);
    EXPECT_NE(EsquemasFase5()->declaracaoNegativa->Find("required"), nullptr);
    EXPECT_EQ(analise->mmtblConvenios().RecordCount(), 4);
    // nothing is saved, no status changes; the main connection ran no statement of the analysis
    {
        db::Query q(principal);
        q.SetSQL("SELECT COUNT(*) FROM CADCONV WHERE FASE5_STATUS_ENVIO IS NOT NULL");
        q.Open();
        EXPECT_EQ(q.FieldAt(0).AsInteger(), 0);
    }
    const auto entradas = rastreio.Entradas();
    // With no recorded statements the loop below would pass without checking anything.
    ASSERT_FALSE(entradas.empty());
    for (const auto& [t, i] : entradas) {
        const std::string& sql = i.sql;
        EXPECT_NE(t, principalThread) << sql;
        EXPECT_EQ(sql.find("INSERT"), std::string::npos) << sql;
        EXPECT_EQ(sql.find("UPDATE"), std::string::npos) << sql;
        // Statements that read agreements must restrict both the agreement and the table aliased F
        // to partition 0; a filter on one side alone could pair rows across partitions.
        if (sql.find("CADCONV C") != std::string::npos) {
            EXPECT_NE(sql.find("C.DB = 0"), std::string::npos) << sql;
            EXPECT_NE(sql.find("F.DB = 0"), std::string::npos) << sql;
        }
    }
}

TEST_F(AnaliseGeralFase5, EscolhaDasListas) {
    // A single scripted answer serves all requests of the three cases. Its agreement code "X"
    // matches none of them, and the documents still pass.
    servidor.Roteiro("POST", kPrestacao, RespostaQEL(200, Resposta(Objeto("X"))));
    struct Caso {
        const char* qvor;
        const char* qel;
        std::string arvore;
        std::vector<std::string> buscas;
    };
    const Caso casos[] = {
        {"123 - Câmara", "Todos",
         "123 - Câmara[53]{1 - Associação Esperança[53]{Contrato de Gestão[53]{201[53];202[53];};};2 - Instituto "
         "Vida[53];};",
         {"201/45", "202/45"}},
        {"Todos", "2 - Instituto Vida", "1 - Prefeitura[53]{2 - Instituto Vida[53];};123 - Câmara[53]{2 - Instituto Vida[53];};",
         {}},
        // a third-sector code that the entity table does not have: the QVOR node alone
        {"1 - Prefeitura", "9 - Casa Nova", "1 - Prefeitura[53];", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.qvor) + " / " + c.qel);
        painel.qvor = c.qvor;
        painel.qel = c.qel;
        Roda();
        EXPECT_EQ(painel.Arvore(), c.arvore);
        EXPECT_EQ(Buscas(), c.buscas);
        EXPECT_EQ(dialogos.Quantidade(), 0u);
    }
    // the code before " - " is read as an integer
    EXPECT_EQ(CodigoDaEntradaFase5("123 - Câmara"), std::optional<std::int64_t>(123));
    // Only the first " - " separates the code, so a name may contain one too, and leading zeros do
    // not matter. A code with a letter, as in "12a", is refused whole instead of being read as 12.
    EXPECT_EQ(CodigoDaEntradaFase5("0123 - Câmara - Anexo"), std::optional<std::int64_t>(123));
    EXPECT_EQ(CodigoDaEntradaFase5("Todos"), std::nullopt);
    EXPECT_EQ(CodigoDaEntradaFase5("12a - X"), std::nullopt);
}

// A chosen third-sector code names one entity: a code that the entity table holds twice names none, while
// "Todos" still walks both entities.
TEST_F(AnaliseGeralFase5, CodigoRepetidoNaTabelaDeEntidadesNaoEscolheNenhuma) {
    servidor.Roteiro("POST", kPrestacao, RespostaQEL(200, Resposta(Objeto("X"))));
    db::MemTable& e = fase5->mmtblEntidades();
    e.Append();
    e.FieldByName("CODIGO").SetInteger(2);
    e.FieldByName("NOME").SetString("Instituto Vida Filial");
    e.FieldByName("CNPJ").SetString("12.345.678/0001-90");
    e.Post();
    painel.qvor = "123 - Câmara";
    painel.qel = "2 - Instituto Vida";
    Roda();
    EXPECT_EQ(painel.Arvore(), "123 - Câmara[53];");
    EXPECT_TRUE(Buscas().empty());
    painel.qel = kTodosAnaliseFase5;
    Roda();
    EXPECT_EQ(painel.Arvore(),
              "123 - Câmara[53]{1 - Associação Esperança[53]{Contrato de Gestão[53]{201[53];202[53];};};"
              "2 - Instituto Vida[53];2 - Instituto Vida Filial[53]{Contrato de Gestão[53]{201[53];202[53];};};};");
    EXPECT_EQ(dialogos.Quantidade(), 0u);
}

// Without a Murave code or a SIAFI code the run stops before any node or request and shows just
// the message. A SIAFI code made of blanks counts as missing.
TEST_F(AnaliseGeralFase5, FaltaDeCodigoAvisaUmaVezPorEntidade) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"entidade sem código murave",
         [this] {
             Executa("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME) VALUES (904, 0, 8, 'Autarquia')");
             // Entity 8 has no CODMURAVE and is given a DESORC row. It was inserted after the
             // lists were loaded, and the number of messages stays at two.
             Executa("INSERT INTO DESORC (PK_DESORC, DB, EMPRESA) VALUES (1, 0, 8)");
         },
         "Existem Entidades sem especificação do código murave fornecido pelo TCE. Entre na opção \"Configurações "
         "Iniciais\" e  informe o codigo Murave de cada uma das entidades existentes!"},
        {"sem SIAFI", [this] { Siafi("    "); },
         "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do município!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        Roda();
        ASSERT_EQ(dialogos.Quantidade(), 2u);  // one per QVOR entity of the list
        for (const auto& d : dialogos.Pedidos()) EXPECT_EQ(d.texto, c.mensagem);
        EXPECT_EQ(painel.Arvore(), "");
        EXPECT_TRUE(Buscas().empty());
        // Undoes the preparation so the next case meets its own problem only. The TABEMPRESA row
        // of entity 8 remains, and without its DESORC row it no longer triggers the first message.
        Executa("DELETE FROM DESORC");
        Siafi("7107");
    }
}
