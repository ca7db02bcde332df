// The fluent request over libcurl against the stand-in server on 127.0.0.1.
#include <gtest/gtest.h>

#include <sstream>

#include "Libraries/IndyRequest.h"
#include "support/http/ServidorHttpSimulado.h"

using namespace qvor;
using libraries::ErroIndyRequest;
using libraries::TIndyRequest;
using test::RespostaSimulada;

namespace {

RespostaSimulada Resposta(int status, std::string corpo, std::string tipo = "application/json") {
    return test::Responde(status, std::move(corpo), std::move(tipo));
}

// googletest builds a new fixture for each test, so scripted routes, the log of received requests
// and the HTTP client start fresh every time. Requests made by Novo() within one test share that
// client through a pointer, and as locals of the test body they are gone before the fixture
// destroys it.
class IndyRequest : public ::testing::Test {
protected:
    test::ServidorHttpSimulado servidor;
    http::ClienteHttp http;
    libraries::IndyRequestPtr Novo() { return TIndyRequest::New(&http); }
};

TEST_F(IndyRequest, EnderecoMontadoComoOsPassosDizem) {
    struct Caso {
        std::string base, recurso, sufixo;
        std::vector<std::pair<std::string, std::string>> segmentos;
        std::string esperado;
    } casos[] = {
        {"http://h/", "/api/x/", "", {}, "http://h/api/x"},
        {"http://h//", "api", "", {}, "http://h/api"},
        {"http://h", "/api/dioeapi.php/secoes/:secao/subsecoes", "", {{"secao", "5"}},
         "http://h/api/dioeapi.php/secoes/5/subsecoes"},
        // The placeholder is replaced without regard to case, but the name is looked for with it, so
        // "{secao}" joins the suffix too and takes the same value.
        {"http://h", "/api/p/:SECAO", "", {{"secao", "7"}}, "http://h/api/p/7/7"},
        // A repeated name: the first value fills the placeholder and the braces the second call added.
        {"http://h", "/api/p/:cod", "", {{"cod", "1"}, {"cod", "2"}}, "http://h/api/p/1/1"},
        {"http://h", "/api", "", {{"id", "9"}}, "http://h/api/9"},    // unknown name: appended as {id}
        {"http://h", "/api", "lista", {{"id", "9"}}, "http://h/api/lista/9"},
        {"http://h/", "", "lista", {}, "http://h/lista"},              // no resource: one "/" before the suffix
        {"http://h", "", "", {{"", "1"}, {"x", " "}}, "http://h"},    // blank name or value: nothing
    };
    for (const auto& c : casos) {
        // A new request per case keeps segments and suffix of one case out of the next.
        auto r = Novo();
        r->BaseURL(c.base).Resource(c.recurso);
        // The suffix is set before the segments, and the order matters for a name without a
        // placeholder: with "/api", "lista" and id=9 the value lands behind the suffix, as
        // "/api/lista/9".
        if (!c.sufixo.empty()) r->ResourceSuffix(c.sufixo);
        for (const auto& [n, v] : c.segmentos) r->AddUrlSegment(n, v);
        EXPECT_EQ(r->FullRequestURL(false), c.esperado) << c.base << " " << c.recurso;
    }
    auto r = Novo();
    // While empty values are not allowed, y is left out, and the blank name is left out as well,
    // so x alone reaches the query.
    r->BaseURL("http://h").Resource("/a").AddParam("x", "1").AddParam("y", "").AddParam(" ", "2");
    EXPECT_EQ(r->FullRequestURL(true), "http://h/a?x=1");
    // y is added again after the switch is turned on, and the address then shows it once, with
    // nothing after the equals sign.
    r->EmptyParamValue(true).AddParam("y", "");
    EXPECT_EQ(r->FullRequestURL(true), "http://h/a?x=1&y=");
    EXPECT_EQ(r->FullRequestURL(false), "http://h/a");
    // 6 is the length of "x=1&y=", without the question mark.
    EXPECT_EQ(r->FormParamsLength(), 6);
}

TEST_F(IndyRequest, CabecalhosParametrosESegmentosChegamAoServidor) {
    servidor.Roteiro("GET", "/api/dioeapi.php/secoes/5/subsecoes", Resposta(200, "[]"));
    auto r = Novo();
    // The base ends in a slash and the resource starts with one; the path the server logs must
    // still have a single slash between them.
    r->BaseURL(servidor.Base() + "/").Resource("/api/dioeapi.php/secoes/:secao/subsecoes").AddUrlSegment("secao", "5");
    // A repeated header name does not replace the earlier value: both Authorization lines are
    // sent, hence the count of 2 below. A header whose value is only blanks is not sent at all.
    r->AddHeader("Authorization", "um").AddHeader("Authorization", "dois").AddHeader("X-Vazio", " ");
    r->AddParam("q", "a b").Get();
    const auto pedidos = servidor.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].caminho, "/api/dioeapi.php/secoes/5/subsecoes");
    // In the address a space is encoded as %20, unlike the plus sign used in a form body.
    EXPECT_EQ(pedidos[0].consulta, "q=a%20b");
    EXPECT_EQ(pedidos[0].cabecalhos.count("authorization"), 2u);
    EXPECT_FALSE(pedidos[0].TemCabecalho("X-Vazio"));
    // This header and the User-Agent below were not set by the test, so they are the request's own
    // defaults.
    EXPECT_EQ(pedidos[0].Cabecalho("Connection"), "Keep-Alive");
    EXPECT_NE(pedidos[0].Cabecalho("User-Agent").find("Chrome/58.0.3029.96"), std::string::npos);
    EXPECT_EQ(r->Response().StatusCode(), 200);

    auto s = Novo();
    s->BaseURL(servidor.Base()).Resource("/api/dioeapi.php/secoes/:secao/subsecoes").AddUrlSegment("secao", "5");
    // ClearHeaders also removes headers added earlier in the same chain, so the order of the calls
    // decides what is sent.
    s->AddHeader("Authorization", "um").ClearHeaders().Get();
    EXPECT_FALSE(servidor.Pedidos().back().TemCabecalho("Authorization"));
}

TEST_F(IndyRequest, TentativasSilencioEStatusDeErro) {
    servidor.Roteiro("GET", "/falha", Resposta(500, "quebrou"));
    servidor.Roteiro("GET", "/vazio", Resposta(500, ""));
    servidor.Roteiro("GET", "/nada", Resposta(404, "não há"));
    {
        auto r = Novo();
        // Retry counts the extra attempts: Retry(2) gives 1 + 2 = 3 requests, which is the size of
        // the log checked below. This block must stay the first one to send, because the log is
        // not cleared before it.
        r->BaseURL(servidor.Base()).Resource("/falha").Retry(2);
        try {
            r->Get();
            FAIL() << "a 500 must fail";
        } catch (const ErroIndyRequest& e) {
            EXPECT_STREQ(e.what(), "quebrou");  // the kept body is the failure's text
        }
        EXPECT_EQ(servidor.Pedidos().size(), 3u);
    }
    {
        auto r = Novo();
        r->BaseURL(servidor.Base()).Resource("/vazio");
        try {
            r->Get();
            FAIL();
        } catch (const ErroIndyRequest& e) {
            EXPECT_NE(std::string(e.what()).find("500"), std::string::npos);  // the client's own text
        }
    }
    {
        auto r = Novo();
        // Despite its name, the switch covers the 404 as well: Get returns normally, the status
        // stays readable and Content is empty. With Silent instead, the error body is kept and can
        // be read through RawBytes.
        r->BaseURL(servidor.Base()).Resource("/nada").RaiseExceptionOn500(false);
        EXPECT_FALSE(r->RaiseExceptionOn500());
        auto& resp = r->Get();
        EXPECT_EQ(resp.StatusCode(), 404);
        EXPECT_EQ(resp.Content(), "");
        auto s = Novo();
        EXPECT_EQ(s->BaseURL(servidor.Base()).Resource("/nada").Silent(true).Get().RawBytes(), "não há");
    }
    {
        // A connection cut mid-answer, three times; silent drops the last failure.
        RespostaSimulada cortada = Resposta(200, std::string(200, 'x'));
        cortada.cortarNoMeio = true;
        servidor.Roteiro("GET", "/corte", cortada);
        // Clearing the log makes the 3 below count only the attempts on this route, not those of
        // the blocks above.
        servidor.LimpaPedidos();
        auto r = Novo();
        EXPECT_NO_THROW(r->BaseURL(servidor.Base()).Resource("/corte").Retry(2).Silent(true).Get());
        EXPECT_EQ(servidor.Pedidos().size(), 3u);
        auto s = Novo();
        // Without Silent the same cut connection surfaces as an exception, which shows that the
        // quiet result above comes from Silent and not from the route.
        EXPECT_THROW(s->BaseURL(servidor.Base()).Resource("/corte").Get(), ErroIndyRequest);
    }
    {
        RespostaSimulada lenta = Resposta(200, "[]");
        // The answer is held back for 2500 ms, well beyond the timeout of 1000 ms set on the
        // request. A delay shorter than the timeout would let the call succeed and the test fail.
        lenta.atrasoMs = 2500;
        servidor.Roteiro("GET", "/lenta", lenta);
        auto r = Novo();
        EXPECT_THROW(r->BaseURL(servidor.Base()).Resource("/lenta").Timeout(1000).Get(), ErroIndyRequest);
    }
}

TEST_F(IndyRequest, ValorJsonDaResposta) {
    struct Caso {
        std::string corpo;
        // Text that starts like an array but breaks off, "[1,", yields nullptr, while null, an
        // empty body and plain text throw. Callers of JSONValue therefore have to handle both
        // outcomes. Leading blanks do no harm.
        int tipo;  // 0 array, 1 object, 2 nullptr, 3 failure
    } casos[] = {{"  [1,2]", 0}, {"{\"a\":\"ção\"}", 1}, {"[1,", 2}, {"null", 3}, {"", 3}, {"texto", 3}};
    for (const auto& c : casos) {
        // The same route is scripted again in each round, so the newest answer has to be the one
        // served.
        servidor.Roteiro("GET", "/j", Resposta(200, c.corpo));
        auto r = Novo();
        auto& resp = r->BaseURL(servidor.Base()).Resource("/j").Get();
        if (c.tipo == 3) {
            try {
                resp.JSONValue();
                FAIL() << c.corpo;
            } catch (const ErroIndyRequest& e) {
                EXPECT_STREQ(e.what(), "The return content is not a valid JSON value.");
            }
            continue;
        }
        const json::JsonValue* v = resp.JSONValue();
        if (c.tipo == 2) {
            EXPECT_EQ(v, nullptr) << c.corpo;
            continue;
        }
        ASSERT_NE(v, nullptr) << c.corpo;
        EXPECT_EQ(v->IsArray(), c.tipo == 0);
        if (c.tipo == 1) {
            // 7-bit text: the letters beyond ASCII are "?"; the raw bytes keep them.
            EXPECT_EQ(v->Find("a")->Text(), "????o");
            EXPECT_EQ(resp.RawBytes(), c.corpo);
            EXPECT_EQ(resp.Content(), "{\"a\":\"Ã§Ã£o\"}");  // the body read as Windows-1252
        }
    }
}

TEST_F(IndyRequest, CorposDosMetodos) {
    for (const char* m : {"POST", "PUT", "PATCH", "DELETE"}) servidor.Roteiro(m, "/c", Resposta(200, "{}"));
    // The member names show how keys are derived: a leading F is dropped and the first remaining
    // letter is lowered, so "FNome" becomes "nome", while "ID" only becomes "iD".
    struct Pessoa : libraries::IObjetoJson {
        std::vector<std::pair<std::string, json::JsonPtr>> CamposJson() const override {
            std::vector<std::pair<std::string, json::JsonPtr>> r;
            r.emplace_back("FNome", json::JsonValue::MakeString("José"));
            r.emplace_back("ID", json::JsonValue::MakeInteger(3));
            return r;
        }
    };
    {
        auto r = Novo();
        auto o = json::JsonValue::MakeObject();
        o->AddMember("n", json::JsonValue::MakeString("ç\n"));
        r->BaseURL(servidor.Base()).Resource("/c").AddBody(*o).Put();
        EXPECT_EQ(servidor.Pedidos().back().corpo, "{\"n\":\"\\u00e7\\u000a\"}");
        EXPECT_EQ(servidor.Pedidos().back().Cabecalho("Content-Type"), "application/json");
    }
    {
        auto r = Novo();
        r->BaseURL(servidor.Base()).Resource("/c").AddBody(Pessoa{}).Patch();
        EXPECT_EQ(servidor.Pedidos().back().metodo, "PATCH");
        EXPECT_EQ(servidor.Pedidos().back().corpo, "{\"nome\":\"Jos\\u00e9\",\"iD\":3}");
    }
    {
        auto r = Novo();
        std::istringstream fluxo("bytes do fluxo");
        // Successive AddBody calls append, whether from text or from a stream: "a" followed by the
        // stream's bytes makes one body.
        r->BaseURL(servidor.Base()).Resource("/c").AddBody("a").AddBody(fluxo).Post();
        EXPECT_EQ(servidor.Pedidos().back().corpo, "abytes do fluxo");
    }
    {
        auto r = Novo();
        // On a POST, parameters win over the body: the text given to AddBody is not sent and the
        // content type changes to the form one. The space becomes a plus sign and the ampersand
        // %26, so the value cannot split into two parameters.
        r->BaseURL(servidor.Base()).Resource("/c").AddParam("nome", "a b&c").AddBody("ignorado").Post();
        EXPECT_EQ(servidor.Pedidos().back().corpo, "nome=a+b%26c");
        EXPECT_EQ(servidor.Pedidos().back().Cabecalho("Content-Type"), "application/x-www-form-urlencoded");
    }
    {
        // parameters sent as a form only while that is on; the address carries them either way
        auto r = Novo();
        r->BaseURL(servidor.Base()).Resource("/c").AddParam("q", "1").AddBody("corpo").SendParams(false).Post();
        EXPECT_EQ(servidor.Pedidos().back().corpo, "corpo");
        EXPECT_EQ(servidor.Pedidos().back().consulta, "q=1");
        EXPECT_EQ(servidor.Pedidos().back().Cabecalho("Content-Type"), "application/json");
    }
    {
        auto r = Novo();
        std::istringstream pdf("%PDF-1.4");
        r->BaseURL(servidor.Base()).Resource("/c").ContentType("multipart/form-data").AddField("data", "{}");
        // Three files are added but only the first is sent. Its blank file name falls back to the
        // field name, while the null stream and the path that cannot be opened are skipped without
        // an error. With the "data" field that makes the two parts expected below.
        r->AddFile("arquivo[]", &pdf, "  ", "").AddFile("x", nullptr, "a", "").AddFile("y", "/nao/existe.pdf", "");
        r->Post();
        const auto p = servidor.Pedidos().back();
        ASSERT_EQ(p.partes.size(), 2u);
        EXPECT_EQ(p.Parte("data")->conteudo, "{}");
        EXPECT_EQ(p.Parte("arquivo[]")->nomeArquivo, "arquivo[]");
        EXPECT_EQ(p.Parte("arquivo[]")->conteudo, "%PDF-1.4");
        EXPECT_EQ(p.Parte("arquivo[]")->tipoConteudo, "");  // none given, none sent
        // The log is emptied so that the last check of this block proves that the refused PUT
        // never reached the server; the POST before it would otherwise still be listed.
        servidor.LimpaPedidos();
        try {
            // The same request is reused, so its multipart content type and parts are still set
            // when PUT refuses them.
            r->Put();
            FAIL();
        } catch (const ErroIndyRequest& e) {
            EXPECT_STREQ(e.what(), "Method Put not supported multipart/form-data.");
        }
        EXPECT_TRUE(servidor.Pedidos().empty());
    }
    {
        // quotes and line breaks of a name or file name are escaped alike, with or without a type
        auto r = Novo();
        std::istringstream a("1"), b("2");
        r->BaseURL(servidor.Base()).Resource("/c").ContentType("multipart/form-data");
        r->AddFile("sem\"tipo", &a, "a\"b\r\nc.pdf", "").AddFile("com\"tipo", &b, "a\"b\r\nc.pdf", "application/pdf").Post();
        const auto p = servidor.Pedidos().back();
        ASSERT_EQ(p.partes.size(), 2u);
        // The parts are looked up under their escaped names, since a raw quote or line break would
        // end the quoted value or the header line. A quote becomes %22 and CR LF becomes %0D%0A.
        for (const char* nome : {"sem%22tipo", "com%22tipo"}) {
            ASSERT_NE(p.Parte(nome), nullptr) << nome;
            EXPECT_EQ(p.Parte(nome)->nomeArquivo, "a%22b%0D%0Ac.pdf") << nome;
        }
        EXPECT_EQ(p.Parte("sem%22tipo")->tipoConteudo, "");
        EXPECT_EQ(p.Parte("com%22tipo")->tipoConteudo, "application/pdf");
    }
    {
        auto r = Novo();
        r->BaseURL(servidor.Base()).Resource("/c").AddBody("x").Delete();
        EXPECT_EQ(servidor.Pedidos().back().metodo, "DELETE");
    }
}

TEST_F(IndyRequest, CookiesERedirecionamentos) {
    RespostaSimulada definir = Resposta(200, "{}");
    definir.cabecalhos = {{"Set-Cookie", "sessao=abc; Path=/"}};
    servidor.Roteiro("GET", "/login", definir);
    servidor.Roteiro("GET", "/dados", Resposta(200, "{}"));
    auto r = Novo();
    r->BaseURL(servidor.Base()).Resource("/login").AddCookie("tema", "claro").Get();
    EXPECT_EQ(servidor.Pedidos().back().Cabecalho("Cookie"), "tema=claro");
    // The second request must carry both the cookie added by hand and the one the /login answer
    // set. Reusing r keeps them together.
    r->Resource("/dados").Get();
    const std::string cookies = servidor.Pedidos().back().Cabecalho("Cookie");
    EXPECT_NE(cookies.find("sessao=abc"), std::string::npos);
    EXPECT_NE(cookies.find("tema=claro"), std::string::npos);
    auto s = Novo();
    // AllowCookies(false) comes after AddCookie and still wins: no Cookie header is sent, not even
    // for the cookie added by hand.
    s->BaseURL(servidor.Base()).Resource("/dados").AddCookie("tema", "claro").AllowCookies(false).Get();
    EXPECT_FALSE(servidor.Pedidos().back().TemCabecalho("Cookie"));

    // Same origin: followed. Another port: the request fails and that port receives nothing.
    test::ServidorHttpSimulado outro;
    RespostaSimulada aqui = Resposta(302, "");
    aqui.cabecalhos = {{"Location", servidor.Base() + "/dados"}};
    servidor.Roteiro("GET", "/vai", aqui);
    RespostaSimulada fora = Resposta(302, "");
    fora.cabecalhos = {{"Location", outro.Base() + "/dados"}};
    servidor.Roteiro("GET", "/sai", fora);
    auto a = Novo();
    // 200 is the status of the final answer, not the 302, and the custom header goes along to the
    // new address because the origin is the same.
    EXPECT_EQ(a->BaseURL(servidor.Base()).Resource("/vai").AddHeader("K", "segredo").Get().StatusCode(), 200);
    EXPECT_EQ(servidor.Pedidos().back().caminho, "/dados");
    EXPECT_EQ(servidor.Pedidos().back().Cabecalho("K"), "segredo");
    auto b = Novo();
    EXPECT_THROW(b->BaseURL(servidor.Base()).Resource("/sai").AddHeader("K", "segredo").Get(), ErroIndyRequest);
    // An exception alone would not prove that header K stayed home; the empty log of the other
    // server does.
    EXPECT_TRUE(outro.Pedidos().empty());
}

}  // namespace

namespace {

TEST_F(IndyRequest, RespostaCarregadaNoDataSet) {
    servidor.Roteiro("GET", "/lista", Resposta(200, "[{\"id\":1,\"nome\":\"Ação\"},{\"id\":2,\"extra\":true}]"));
    // The table is declared before the request, so it outlives the pointer that DataSetAdapter
    // receives.
    db::MemTable tabela;
    auto r = Novo();
    // The adapter is set before Get, which fills the table as part of the call. With no fields
    // defined, the columns come from the answer, so "extra" is added although only the second
    // element has it.
    r->BaseURL(servidor.Base()).Resource("/lista").DataSetAdapter(&tabela).Get();
    ASSERT_TRUE(tabela.Active());
    EXPECT_EQ(tabela.RecordCount(), 2);
    EXPECT_EQ(tabela.FieldNames(), (std::vector<std::string>{"id", "nome", "extra"}));
    tabela.First();
    // The load does not go through the 7-bit text that JSONValue gives, where these accented
    // letters would have turned into question marks.
    EXPECT_EQ(tabela.FieldByName("nome").AsString(), "Ação");  // the exact UTF-8 text
}

}  // namespace
