// The official-gazette client over libcurl against the stand-in service on 127.0.0.1.
#include <algorithm>
#include <functional>
#include <sstream>

#include "integration/DiOE.h"
#include "FixtureIntegracoes.h"

using namespace qvor;
using namespace std::chrono_literals;
using integracao::TIntegracaoDiOE;
using test::Simulada;
using test::TextoDaFalha;

namespace {

class DiOE : public test::FixtureIntegracoes {
protected:
    std::unique_ptr<TIntegracaoDiOE> dioe;
    void SetUp() override {
        principal.Open();
        // The connection is open before this because the constructor reads the stored keys. The
        // keys are then set by hand, and the limit of 1000 ms keeps the slow-reply test short.
        dioe = std::make_unique<TIntegracaoDiOE>(Ctx(), 12, false, http, servidor.Base() + "/dioe");
        dioe->ChaveSistema("sistema-fixo").ChaveUsuario("usuario-fixo").TempoLimite(1000);
    }
};

TEST_F(DiOE, CadaRotaLevaAChaveEPassaPelaTabelaDeStatus) {
    // "sistema-fixo:usuario-fixo" in Base64
    const std::string chave = "c2lzdGVtYS1maXhvOnVzdWFyaW8tZml4bw==";
    struct Rota {
        const char* metodo;
        const char* caminho;
        const char* tipo;  // the Content-Type the request carries (a multipart one with its boundary)
        std::function<void()> chama;
    } rotas[] = {
        {"GET", "/dioe/api/dioeapi.php/entidades", "application/json", [&] { dioe->BuscarEntidades(); }},
        {"GET", "/dioe/api/dioeapi.php/secoes", "application/json", [&] { dioe->BuscarSecoes(); }},
        {"GET", "/dioe/api/dioeapi.php/secoes/12/subsecoes", "application/json", [&] { dioe->BuscarSubSecoes(12); }},
        {"GET", "/dioe/api/dioeapi.php/protocolos/P-1", "application/json", [&] { dioe->ConsultarProtocolo("P-1"); }},
        {"POST", "/dioe/api/dioeapi.php/publicacoes", "multipart/form-data; boundary=",
         [&] { dioe->Publicar({2026y, std::chrono::March, 5d}, 0, 3, 0, {}); }},
        {"DELETE", "/dioe/api/dioeapi.php/publicacoes/P-1", "application/json", [&] { dioe->CancelarPublicacao("P-1"); }},
    };
    for (const auto& r : rotas) {
        // 409 is not in this table: the client does not report it as a status failure, as the list
        // and cancel tests show.
        const struct {
            int status;
            const char* texto;
        } falhas[] = {
            {400, "Requisição com erros"},     {401, "Usuário não autorizado"}, {403, "Acesso restrito"},
            {404, "Página não encontrada"},    {405, "Método não permitido"},   {408, "Tempo limite esgotado"},
            {500, "Erro interno do servidor"}, {501, "Não implementado"},       {502, "Requisição inválida"},
            {503, "Serviço indisponível"},
        };
        for (const auto& [status, texto] : falhas) {
            // The body is well-formed JSON and an empty list, so the failure comes from the status
            // alone.
            servidor.Roteiro(r.metodo, r.caminho, Simulada(status, "[]"));
            // Forgets earlier requests, so the count of 1 below also proves that a failed call is
            // not sent again.
            servidor.LimpaPedidos();
            EXPECT_EQ(TextoDaFalha(r.chama), std::string("Ocorreu um erro: ") + texto) << r.caminho << " " << status;
            const auto pedidos = servidor.Pedidos();
            ASSERT_EQ(pedidos.size(), 1u) << r.caminho;
            EXPECT_EQ(pedidos[0].metodo, r.metodo);
            EXPECT_EQ(pedidos[0].Cabecalho("BRESANTOQVOR"), chave);
            const std::string tipo = pedidos[0].Cabecalho("Content-Type");
            // rfind with position 0 tests for a prefix; the boundary that follows it is not fixed.
            if (std::string(r.metodo) == "POST") EXPECT_EQ(tipo.rfind(r.tipo, 0), 0u) << tipo;
            else EXPECT_EQ(tipo, r.tipo) << r.caminho;
        }
    }
    // With an object as the body the message is the same: the status is judged before the shape of
    // the body.
    EXPECT_EQ(TextoDaFalha([&] {
                  servidor.Roteiro("GET", "/dioe/api/dioeapi.php/secoes", Simulada(401, "{}"));
                  dioe->BuscarSecoes();
              }),
              "Ocorreu um erro: Usuário não autorizado");
}

TEST_F(DiOE, ListasLidasDoTextoExato) {
    // The null entry keeps its place in the list as a null pointer, so callers must check an
    // element before using it. The third entry shows that a field name also matches in another
    // letter case.
    servidor.Roteiro("GET", "/dioe/api/dioeapi.php/entidades",
                     Simulada(200, "[{\"id\":7,\"nome\":\"Câmara de São João\"},null,{\"ID\":8,\"Nome\":\"Prefeitura\"}]"));
    auto e = dioe->BuscarEntidades();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]->ID, 7);
    EXPECT_EQ(e[0]->Nome, "Câmara de São João");  // intact: read from the raw UTF-8 body
    EXPECT_EQ(e[1], nullptr);
    EXPECT_EQ(e[2]->Nome, "Prefeitura");

    // An object in place of the list counts as an empty list, while a bare null, or the number 1
    // as an element, fails. With 409 even a well-formed list is refused, with the message about
    // the content and not one about the status. 4294967297 is 2^32 + 1 and would become 1 if cut
    // to 32 bits.
    struct Caso {
        test::RespostaSimulada resposta;
        const char* falha;  // nullptr: an empty list
    } casos[] = {
        {Simulada(200, "{\"secoes\":[]}"), nullptr},
        {Simulada(409, "[{\"id\":1}]"), "Ocorreu um erro: The return content is not a valid JSON value."},
        {Simulada(200, "null"), "Ocorreu um erro: The return content is not a valid JSON value."},
        {Simulada(200, "[1]"), "Ocorreu um erro: The input value is not a valid Object"},
        // an id that is not a whole number is refused, not read as the digits it begins with
        {Simulada(200, "[{\"id\":\"12abc\"}]"), "Ocorreu um erro: Valor inteiro inválido na resposta."},
        {Simulada(200, "[{\"id\":1.5}]"), "Ocorreu um erro: Valor inteiro inválido na resposta."},
        {Simulada(200, "[{\"id\":4294967297}]"), "Ocorreu um erro: Valor inteiro inválido na resposta."},
    };
    for (const auto& c : casos) {
        servidor.Roteiro("GET", "/dioe/api/dioeapi.php/secoes", c.resposta);
        if (!c.falha) {
            EXPECT_TRUE(dioe->BuscarSecoes().empty());
            continue;
        }
        EXPECT_EQ(TextoDaFalha([&] { dioe->BuscarSecoes(); }), c.falha) << c.resposta.corpo;
    }
    test::RespostaSimulada lenta = Simulada(200, "[]");
    // 2500 ms is past the 1000 ms limit from SetUp, so the call ends in a failure. Just the prefix
    // of its text is pinned.
    lenta.atrasoMs = 2500;
    servidor.Roteiro("GET", "/dioe/api/dioeapi.php/secoes", lenta);
    EXPECT_EQ(TextoDaFalha([&] { dioe->BuscarSecoes(); }).rfind("Ocorreu um erro: ", 0), 0u);
}

TEST_F(DiOE, PublicarMandaOsDadosEOsArquivos) {
    servidor.Roteiro("POST", "/dioe/api/dioeapi.php/publicacoes",
                     Simulada(200, "[{\"id\":1,\"filename\":\"ata-ção.pdf\"},{\"id\":2,\"filename\":\"b.pdf\"}]"));
    std::istringstream a("%PDF-a"), b("%PDF-b");
    // The three numbers are entity, section and subsection; here section 3 alone is above 0. The
    // streams go by pointer and have to outlive the call.
    auto arquivos = dioe->Publicar({2026y, std::chrono::March, 5d}, 0, 3, 0, {&a, &b});
    ASSERT_EQ(arquivos.size(), 2u);
    EXPECT_EQ(arquivos[0]->FileName, "ata-ção.pdf");
    // A copy of the request, kept in a variable because dados points to a part obtained from it.
    const auto p = servidor.Pedidos().back();
    const auto* dados = p.Parte("data");
    ASSERT_NE(dados, nullptr);
    EXPECT_TRUE(test::PassaEsquema("dioe/publicacao-data", dados->conteudo)) << dados->conteudo;
    // A JSON Schema does not fix the order of the fields; this comparison fixes the text byte by
    // byte.
    EXPECT_EQ(dados->conteudo, test::LeArquivoTeste("dados/dioe_publicacao_data.json"));
    // each stream in order, as "Arquivo.pdf" with no content type of its own
    std::vector<std::string> conteudos;
    for (const auto& parte : p.partes)
        if (parte.nome == "arquivo[]") {
            conteudos.push_back(parte.conteudo);
            EXPECT_EQ(parte.nomeArquivo, "Arquivo.pdf");
            EXPECT_EQ(parte.tipoConteudo, "");
        }
    EXPECT_EQ(conteudos, (std::vector<std::string>{"%PDF-a", "%PDF-b"}));

    // the place in the gazette: each number only when above 0
    const struct {
        // Each number is judged alone: with 1, 0, 7 the section is left out and the subsection
        // still goes. Zero and negative numbers both mean that none is given.
        int entidade, secao, subsecao;
        const char* dados;
    } lugares[] = {
        {4, 1, 2, "{\"datapublicacao\":\"2026-12-31\",\"entidade\":4,\"secao\":1,\"subsecao\":2}"},
        {0, 0, 0, "{\"datapublicacao\":\"2026-12-31\"}"},
        {-1, -1, -1, "{\"datapublicacao\":\"2026-12-31\"}"},
        {1, 0, 7, "{\"datapublicacao\":\"2026-12-31\",\"entidade\":1,\"subsecao\":7}"},
    };
    for (const auto& l : lugares) {
        // No new reply is scripted in this loop: the one from the start of the test answers again.
        dioe->Publicar({2026y, std::chrono::December, 31d}, l.entidade, l.secao, l.subsecao, {});
        const std::string dadosEnviados = servidor.Pedidos().back().Parte("data")->conteudo;
        EXPECT_TRUE(test::PassaEsquema("dioe/publicacao-data", dadosEnviados)) << dadosEnviados;
        EXPECT_EQ(dadosEnviados, l.dados) << l.entidade << " " << l.secao << " " << l.subsecao;
    }

    // A 200 can still carry a refusal: for a publication, an object with "error" raises its text,
    // whereas the section list took an object as empty.
    servidor.Roteiro("POST", "/dioe/api/dioeapi.php/publicacoes", Simulada(200, "{\"error\":\"X\"}"));
    EXPECT_EQ(TextoDaFalha([&] { dioe->Publicar({2026y, std::chrono::March, 5d}, 0, 3, 0, {}); }),
              "Ocorreu um erro: Erro: X");
}

// The keys are settings of the user's own scope, read when the integration is made; the address in
// force is always the installation's, whatever was stored.
TEST_F(DiOE, ChavesDoUsuarioLidasAoCriarEIntegradoComAsDuas) {
    Insere("DOSP", "KEY_SYSTEM", "sis", "null", "12");
    Insere("DOSP", "KEY_USER", "usu", "null", "12");
    Insere("DOSP", "FULL_URL", "http://127.0.0.1:1/antigo", "null", "12");
    // Inserted later than the key of user 12, this row of user 13 must not replace it.
    Insere("DOSP", "KEY_SYSTEM", "de-outro", "null", "13");
    // A second client is needed, since the one from SetUp was made before these rows were inserted
    // and does not have them.
    TIntegracaoDiOE lida(Ctx(), 12, false, http, servidor.Base() + "/dioe");
    EXPECT_EQ(lida.TempoLimite(), 900000);  // 15 minutes
    EXPECT_EQ(lida.ChaveSistema(), "sis");
    EXPECT_EQ(lida.ChaveUsuario(), "usu");
    EXPECT_EQ(lida.FullURL(), servidor.Base() + "/dioe");
    servidor.Roteiro("GET", "/dioe/api/dioeapi.php/secoes", Simulada(200, "[]"));
    lida.TempoLimite(1000).BuscarSecoes();
    EXPECT_EQ(servidor.Pedidos().back().Cabecalho("BRESANTOQVOR"), "c2lzOnVzdQ==");  // "sis:usu"

    // keys long enough for a line break in wrapped Base64 still travel on one line
    lida.ChaveSistema(std::string(40, 's')).ChaveUsuario(std::string(40, 'u'));
    lida.BuscarSecoes();
    EXPECT_EQ(servidor.Pedidos().back().Cabecalho("BRESANTOQVOR"),
              "c3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzc3Nzczp1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1dXV1");

    const struct {
        const char *sistema, *usuario;
        bool integrado;
    } casos[] = {{"s", "u", true}, {"s", "", false}, {"", "u", false}, {"", "", false}};
    for (const auto& c : casos) {
        // Integrado follows the current keys with no Save in between, and one empty key is enough
        // to make it false.
        lida.ChaveSistema(c.sistema).ChaveUsuario(c.usuario);
        EXPECT_EQ(lida.Integrado(), c.integrado) << "[" << c.sistema << "] [" << c.usuario << "]";
    }
}

TEST_F(DiOE, CancelarConsultarTestarELimpar) {
    // cancelled exactly on 204; any other status that is no failure answers false
    for (int status : {204, 200, 201, 202, 205, 409}) {
        // A 204 has no body in HTTP; the other statuses get an empty object, so the status alone
        // decides the answer.
        servidor.Roteiro("DELETE", "/dioe/api/dioeapi.php/publicacoes/P-9", Simulada(status, status == 204 ? "" : "{}"));
        EXPECT_EQ(dioe->CancelarPublicacao("P-9"), status == 204) << status;
    }

    // The replies are given in order, one per call. An object is returned as it came, and an empty
    // list becomes a JSON null value, not a null pointer, so IsNull can be called on it.
    servidor.Roteiro("GET", "/dioe/api/dioeapi.php/protocolos/P-9", {Simulada(200, "{\"situacao\":\"Publicação\"}"),
                                                                      Simulada(200, "[]")});
    auto v = dioe->ConsultarProtocolo("P-9");
    EXPECT_EQ(v->Find("situacao")->Text(), "Publicação");
    EXPECT_TRUE(dioe->ConsultarProtocolo("P-9")->IsNull());

    // Test asks for the entity list. Two replies serve three calls, the last one, 401, being given
    // again. CanSave follows the latest Test; with false a failure is returned, with true it is
    // raised.
    servidor.Roteiro("GET", "/dioe/api/dioeapi.php/entidades", {Simulada(200, "[]"), Simulada(401, "")});
    EXPECT_TRUE(dioe->Test(false));
    EXPECT_TRUE(dioe->CanSave());
    EXPECT_FALSE(dioe->Test(false));
    EXPECT_FALSE(dioe->CanSave());
    EXPECT_EQ(TextoDaFalha([&] { dioe->Test(true); }), "Ocorreu um erro: Usuário não autorizado");

    EXPECT_TRUE(dioe->Integrado());
    // Clear empties the keys, which ends the integration, but keeps the user and puts the
    // installation's address back.
    dioe->Clear();
    EXPECT_FALSE(dioe->Integrado());
    EXPECT_EQ(dioe->FullURL(), servidor.Base() + "/dioe");
    EXPECT_EQ(dioe->Usuario(), 12);
    EXPECT_FALSE(dioe->Save(false));  // putting the address back is a setting write: the may-save flag drops
    // With true the save goes ahead in spite of the dropped flag.
    EXPECT_TRUE(dioe->Save(true));
    const auto linhas = Linhas("DOSP");
    // The trailing null is the company column; Linhas does not show the user a row belongs to.
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), "FULL_URL=" + servidor.Base() + "/dioe null"), linhas.end());
    // npos means that the row does not start with "KEY_": cleared keys leave no rows behind, not
    // even empty ones.
    for (const auto& l : linhas) EXPECT_EQ(l.rfind("KEY_", 0), std::string::npos) << l;
}

}  // namespace
