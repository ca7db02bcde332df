// The usage-analytics client against the stand-in collect host on 127.0.0.1, at a clock the test sets.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <regex>
#include <set>
#include <stdexcept>
#include <thread>

#include "integration/Analytics.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Ini.h"
#include "support/TestInstallation.h"
#include "support/http/ServidorHttpSimulado.h"

using namespace qvor;
using integracao::AmbienteAnalytics;
using integracao::TGoogleAnalytics;

namespace {

// Time stands still until a test adds to segundos, so stamps and same-second comparisons come out
// exact. The field is atomic so that another thread can read the clock while the test moves it.
class RelogioTeste final : public os::IRelogio {
public:
    std::atomic<int64_t> segundos{1767268800};  // 2026-01-01 12:00:00 UTC
    std::chrono::system_clock::time_point Agora() const override {
        return std::chrono::system_clock::time_point(std::chrono::seconds(segundos.load()));
    }
    std::chrono::year_month_day Hoje() const override {
        // The day is cut in UTC, not in local time, so near midnight it can differ from the local
        // date that CarimboLocal's seconds fall on.
        return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(Agora()));
    }
};

using test::Decodifica;

using Pares = std::vector<std::pair<std::string, std::string>>;

// Splits a raw query into decoded name and value pairs, keeping their order and any repeated name,
// since the tests compare order too. An empty query gives no pairs; "a=1&" gives two, the second
// with an empty name and value.
Pares Consulta(const std::string& consulta) {
    Pares r;
    std::size_t i = 0;
    while (i <= consulta.size() && !consulta.empty()) {
        // When no further '&' exists, find gives npos and min turns it into the end of the text,
        // so the last pair needs no special case.
        const std::size_t f = std::min(consulta.find('&', i), consulta.size());
        const std::string par = consulta.substr(i, f - i);
        const std::size_t igual = par.find('=');
        // Decoding comes after the split, so an encoded '&' or '=' inside a value cannot cut it.
        // Only the first '=' separates; a pair without one becomes a name with an empty value.
        r.emplace_back(Decodifica(par.substr(0, igual)), igual == std::string::npos ? "" : Decodifica(par.substr(igual + 1)));
        i = f + 1;
    }
    return r;
}

// The first match wins. The marker "(ausente)" tells a parameter that was not sent from one sent
// with an empty value, which returns "".
std::string Valor(const Pares& p, const std::string& nome) {
    for (const auto& [n, v] : p)
        if (n == nome) return v;
    return "(ausente)";
}

std::vector<std::string> Nomes(const Pares& p) {
    std::vector<std::string> r;
    for (const auto& [n, v] : p) r.push_back(n);
    return r;
}

// Sets up a collect host, a stopped clock and an ini path in a temporary folder for each test. The
// clock pointer and the client's environment are process-wide, so SetUp installs them before a
// test body asks for a client.
class Analytics : public ::testing::Test {
protected:
    test::ServidorHttpSimulado coleta;
    RelogioTeste relogio;
    std::filesystem::path pasta = test::MakeTempFolder();
    // Built from pasta, so it must stay declared after it: members are initialized in declaration
    // order. SetUp creates no file here, so a test starts without an ini.
    std::string ini = (pasta / "QVOR.INI").string();
    std::atomic<bool> conectado{true};
    std::atomic<int> consultas{0};  // connection tests made, one per hit thread that ran

    void SetUp() override {
        os::DefinirRelogioPrograma(&relogio);
        test::RespostaSimulada r;
        // 204 is HTTP's "No Content": the hit is accepted and the answer has no body.
        r.status = 204;
        coleta.Roteiro("GET", "/g/collect", r);
        TGoogleAnalytics::DefineAmbiente(Ambiente());
    }
    void TearDown() override {
        // Comes first so that a hit thread still finishing finds the clock, the folder and this
        // fixture's members in place. The clock pointer is then cleared before relogio is
        // destroyed.
        SoltaCliente();
        os::DefinirRelogioPrograma(nullptr);
        std::filesystem::remove_all(pasta);
    }
    AmbienteAnalytics Ambiente() {
        AmbienteAnalytics a;
        a.caminhoIni = ini;
        a.cidade = "Curitiba";
        a.estado = "PR";
        a.hostColeta = coleta.Base() + "/";
        a.sistema = "Debian GNU/Linux 12";
        a.build = "1";
        a.arquitetura = "x86_64";
        a.resolucao = "1280x800";
        a.profundidadeCor = "24-bits";
        // Called from the hit threads, which is why both members it touches are atomic. It counts
        // before it answers, so a test made while offline is counted as well.
        a.conectado = [this] {
            ++consultas;
            return conectado.load();
        };
        return a;
    }
    // The hits received, in the order their "seg" says they were issued (their threads may overtake each other).
    std::vector<Pares> Hits(std::size_t esperados, int esperaMs = 5000) {
        // The deadline runs on the steady clock because the test clock does not advance by itself.
        // At the deadline whatever has arrived is returned, so callers assert the size before they
        // index.
        const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
        while (coleta.Pedidos().size() < esperados && std::chrono::steady_clock::now() < fim)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<Pares> r;
        // The host's whole list is read, not just what is new: hits from earlier in a test are
        // included unless LimpaPedidos was called in between.
        for (const auto& p : coleta.Pedidos()) {
            EXPECT_EQ(p.caminho, "/g/collect");
            r.push_back(Consulta(p.consulta));
        }
        // Compared as numbers, since as text "10" would come before "2". A hit without "seg" would
        // make stoll throw on "(ausente)", which fails the test.
        std::sort(r.begin(), r.end(),
                  [](const Pares& a, const Pares& b) { return std::stoll(Valor(a, "seg")) < std::stoll(Valor(b, "seg")); });
        return r;
    }
    // A hit thread may still hold the client for a moment after its answer: the next New must make a new one.
    static void SoltaCliente() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }
    // The threads of the first n hits have tested the connection and had the time to go on from there.
    void Testaram(int n) {
        // The counter runs from the start of the test and is never reset, so n is the running
        // total: 1 after the first hit, 2 after the second.
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (consultas.load() < n && std::chrono::steady_clock::now() < fim)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(consultas.load(), n);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Nothing arrives: what was issued has had the time to be sent.
    void NadaChega() {
        // Absence can only be shown by waiting. The host's list must be empty as a whole, so hits
        // received earlier in the test have to be cleared before this is called.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_TRUE(coleta.Pedidos().empty());
    }
    // The local wall-clock seconds of the test clock.
    int64_t CarimboLocal() const {
        // Adds the zone's offset to the UTC seconds. At UTC-3, tm_gmtoff is -10800 and 1767268800
        // becomes 1767258000. Taking the offset from localtime_r lets the test pass in whatever
        // zone the machine uses.
        const std::time_t t = static_cast<std::time_t>(relogio.segundos.load());
        std::tm local{};
        localtime_r(&t, &local);
        return t + local.tm_gmtoff;
    }
};

}  // namespace

TEST_F(Analytics, PrimeiraPaginaLevaOsParametrosComunsEmOrdem) {
    auto ga = TGoogleAnalytics::New("G-FIXTURE1", "ana.souza");
    ga->AppInfo().AppName("Murave").AppVersion("26.1.0.4");
    ga->PageView("TFrmPrincipalMurave", "TFrmPrincipalMurave");
    const auto hits = Hits(1);
    ASSERT_EQ(hits.size(), 1u);
    const Pares& h = hits[0];
    // The names are checked apart from the values so that a changed order or a missing parameter
    // shows up by itself, before the full comparison below.
    EXPECT_EQ(Nomes(h), (std::vector<std::string>{"v", "tid", "cid", "uid", "ul", "sr", "uap", "uapv", "uapa", "an",
                                                  "ds", "geoid", "de", "sd", "gtm", "uaw", "_s", "sid", "sct", "seg",
                                                  "_ee", "_ss", "en", "dl", "dt"}));
    const std::string sid = std::to_string(CarimboLocal());
    // "an" joins the application's name and version with a blank, and "geoid" joins city, state
    // and country with commas. Ambiente sets no country, so "Brasil" is the client's own.
    const Pares esperado = {{"v", "2"}, {"tid", "G-FIXTURE1"}, {"cid", ga->ClienteID()}, {"uid", "ana.souza"},
                            {"ul", "pt-br"}, {"sr", "1280x800"}, {"uap", "Debian GNU/Linux 12"}, {"uapv", "1"},
                            {"uapa", "x86_64"}, {"an", "Murave 26.1.0.4"}, {"ds", "app"}, {"geoid", "Curitiba,PR,Brasil"},
                            {"de", "UTF-8"}, {"sd", "24-bits"}, {"gtm", "2oeb90"}, {"uaw", "0"}, {"_s", "1"},
                            {"sid", sid}, {"sct", "1"}, {"seg", "1"}, {"_ee", "1"}, {"_ss", "1"},
                            {"en", "page_view"}, {"dl", "TFrmPrincipalMurave"}, {"dt", "TFrmPrincipalMurave"}};
    EXPECT_EQ(h, esperado);
    // Ten drawn digits, the first from 1 to 7 and the others from 0 to 8, then a dot and the same
    // local stamp that "sid" carries.
    EXPECT_TRUE(std::regex_match(ga->ClienteID(), std::regex("[1-7][0-8]{9}\\." + sid))) << ga->ClienteID();
    // the blanks are encoded, the characters that join the address are not
    EXPECT_NE(coleta.Pedidos()[0].consulta.find("uap=Debian%20GNU/Linux%2012&"), std::string::npos);
    EXPECT_NE(coleta.Pedidos()[0].consulta.find("geoid=Curitiba,PR,Brasil&"), std::string::npos);
    // The list is kept in a local so that p refers to an element that outlives this statement.
    const auto pedidos = coleta.Pedidos();
    const auto& p = pedidos[0];
    EXPECT_EQ(p.metodo, "GET");
    EXPECT_EQ(p.Cabecalho("authority"), coleta.Base().substr(7));
    EXPECT_EQ(p.Cabecalho("accept"), "*/*");
    EXPECT_EQ(p.Cabecalho("accept-language"), "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7");
    EXPECT_EQ(p.Cabecalho("content-length"), "0");
    EXPECT_EQ(p.Cabecalho("sec-ch-ua"), "\"Murave\";v=\"26.1.0.4\"");
    EXPECT_EQ(p.Cabecalho("sec-ch-ua-mobile"), "?0");
    // This header stays "Windows" although the environment names Debian; the system actually given
    // travels in "uap".
    EXPECT_EQ(p.Cabecalho("sec-ch-ua-platform"), "\"Windows\"");
    EXPECT_EQ(p.Cabecalho("sec-fetch-mode"), "no-cors");
    EXPECT_EQ(p.Cabecalho("sec-fetch-site"), "cross-site");

    // the missing section was written at creation
    auto lido = os::ArquivoIni::Ler(ini);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->LerTexto("analytics", "cidade"), "Curitiba");
    EXPECT_EQ(lido->LerTexto("analytics", "estado"), "PR");
    EXPECT_EQ(lido->LerTexto("analytics", "pais"), "Brasil");
    // The file already says "N" while the client still reports a first opening: the file speaks to
    // the next run, the client to this one.
    EXPECT_EQ(lido->LerTexto("analytics", "first_open"), "N");
    EXPECT_TRUE(static_cast<TGoogleAnalytics&>(*ga).PrimeiraAbertura());
}

// "uapv" carries the operating system's build number, decimal: the kernel's build count of its version text.
TEST(AnalyticsSistema, BuildDoSistemaDecimal) {
    // The number must come right after the '#', with blanks allowed before it. Other digits do not
    // count: "6.1.0-18-amd64" has no '#' and gives an empty text, as does "#SMP".
    const std::pair<const char*, const char*> casos[] = {
        {"#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 (2024-02-01)", "1"},
        {"#27-Ubuntu SMP Tue Jul 16 19:05:47 UTC 2024", "27"},
        {" #103 SMP", "103"},
        {"6.1.0-18-amd64", ""},
        {"#SMP", ""},
        {"", ""},
    };
    for (const auto& [versao, build] : casos) EXPECT_EQ(integracao::BuildDoSistema(versao), build) << versao;
    // Without an argument the text comes from the machine running the test, so only its form can
    // be checked. An empty result passes too, since find_first_not_of then gives npos.
    const std::string daqui = integracao::BuildDoSistema();
    EXPECT_EQ(daqui.find_first_not_of("0123456789"), std::string::npos) << daqui;
}

// Every digit the draw allows turns up in its place, and none other: 3000 draws leave a digit unseen with a
// chance below 1e-190.
TEST(AnalyticsSistema, IdentificadorDoClienteSorteadoEmSuasFaixas) {
    std::set<char> primeiros, outros;
    for (int i = 0; i < 3000; ++i) {
        const std::string id = integracao::NovoClienteID(1767268800);
        // Ten drawn digits, the dot and the ten digits of the stamp passed in make 21 characters.
        ASSERT_EQ(id.size(), 21u) << id;
        EXPECT_EQ(id.substr(10), ".1767268800");
        primeiros.insert(id[0]);
        // The nine places after the first share one range, so their digits are gathered in one
        // set.
        for (int d = 1; d < 10; ++d) outros.insert(id[d]);
    }
    EXPECT_EQ(primeiros, (std::set<char>{'1', '2', '3', '4', '5', '6', '7'}));
    EXPECT_EQ(outros, (std::set<char>{'0', '1', '2', '3', '4', '5', '6', '7', '8'}));
}

TEST_F(Analytics, SegContaTudoESsSegueOSegundoESessao) {
    auto ga = TGoogleAnalytics::New("G-FIXTURE1", "ana");
    ga->PageView("A", "A");
    ga->PageView("B", "");         // same second: "_ss" 0; no title: no "dt"
    relogio.segundos += 1;
    ga->FormOpen("TFrmC");         // a later second
    ga->EndSession();              // same second as the form
    ga->PageView("D", "D");        // after the session's end
    const auto hits = Hits(5);
    ASSERT_EQ(hits.size(), 5u);
    // With the clock at t, t, t+1, t+1, t+1, a hit gets "1" when its second differs from the
    // previous hit's and "0" when it does not. The fifth shares its second with the fourth but
    // gets "1" because the session was ended.
    const char* ss[] = {"1", "0", "1", "0", "1"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Valor(hits[i], "seg"), std::to_string(i + 1));
        EXPECT_EQ(Valor(hits[i], "_ss"), ss[i]) << i;
        // Neither the moved clock nor EndSession opens a new session: "sid" keeps the first hit's
        // value and "sct" stays at 1.
        EXPECT_EQ(Valor(hits[i], "sid"), Valor(hits[0], "sid"));  // one session per process
        EXPECT_EQ(Valor(hits[i], "sct"), "1");
    }
    EXPECT_EQ(Valor(hits[1], "dt"), "(ausente)");
    EXPECT_EQ(Valor(hits[2], "dl"), "TFrmC");
    EXPECT_EQ(Valor(hits[2], "dt"), "(ausente)");
    EXPECT_EQ(Valor(hits[3], "en"), "session_end");
}

TEST_F(Analytics, AdministradorUsuarioVazioOuSemConexaoNaoEnviam) {
    // The one client's user changes with each New and a hit's thread reads it as it runs: each hit's thread is let
    // run before the next New, and the last one before the connection comes back, on a loaded machine too.
    auto ga = TGoogleAnalytics::New("G-FIXTURE1", "MASTER");
    ga->PageView("A", "A");
    Testaram(1);
    // The blanks around the name are ignored when the administrator is recognized.
    TGoogleAnalytics::New("G-FIXTURE1", " MASTER ")->PageView("A", "A");
    Testaram(2);
    TGoogleAnalytics::New("G-FIXTURE1", "")->PageView("A", "A");
    Testaram(3);
    TGoogleAnalytics::New("G-FIXTURE1", "   ")->PageView("A", "A");
    Testaram(4);
    // Switched off only after the fourth thread has run, so the four hits before it are held back
    // by their user and not by the connection.
    conectado = false;
    TGoogleAnalytics::New("G-FIXTURE1", "ana")->PageView("A", "A");
    Testaram(5);
    NadaChega();
    conectado = true;
    // The lower-case name is an ordinary user: the comparison with "MASTER" is case-sensitive, so
    // the hit that follows is sent with "uid" master.
    EXPECT_EQ(TGoogleAnalytics::New("G-FIXTURE1", "master").get(), ga.get());  // the one client of the process
    ga->PageView("Z", "Z");
    const auto hits = Hits(1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(Valor(hits[0], "uid"), "master");
    EXPECT_EQ(Valor(hits[0], "dl"), "Z");
    // Five hits were held back before this one, each having taken its number, so the first to
    // arrive carries 6.
    EXPECT_EQ(Valor(hits[0], "seg"), "6");  // the hits not sent were still prepared
}

TEST_F(Analytics, ConexaoQueFalhaOuDesconhecidaContaComoDesligada) {
    AmbienteAnalytics a = Ambiente();
    // The exception is raised in the hit's thread. EXPECT_NO_THROW covers just the issuing call,
    // and NadaChega at the end shows that the failure counted as offline.
    a.conectado = [] () -> bool { throw std::runtime_error("sem serviço de rede"); };
    TGoogleAnalytics::DefineAmbiente(a);
    auto ga = TGoogleAnalytics::New("G-FIXTURE1", "ana");
    EXPECT_NO_THROW(ga->PageView("A", "A"));
    // The client is let go and the wait given so that the second half runs on a new one, made
    // after the environment was replaced.
    ga.reset();
    SoltaCliente();
    // An empty std::function throws bad_function_call when called, so an unset connection test has
    // to be treated as offline too.
    a.conectado = nullptr;
    TGoogleAnalytics::DefineAmbiente(a);
    ga = TGoogleAnalytics::New("G-FIXTURE1", "ana");
    EXPECT_NO_THROW(ga->Exception("falha", true));
    NadaChega();
}

TEST_F(Analytics, PropriedadeEmBrancoRecusaOHit) {
    // New accepts the blank property; the refusal comes from each hit, thrown to the caller before
    // anything is sent.
    auto ga = TGoogleAnalytics::New("  ", "ana");
    const std::string erro = "Google Property ID \"TID\" não informado!";
    // Each kind of hit is wrapped in a function so that one loop can check that all six refuse
    // with the same message.
    for (auto hit : std::vector<std::function<void()>>{[&] { ga->PageView("A", "A"); }, [&] { ga->Event("x"); },
                                                       [&] { ga->Exception("e", false); },
                                                       [&] { ga->ScreenView("s"); }, [&] { ga->FormOpen("f"); },
                                                       [&] { ga->FirstVisit("a", "b"); }}) {
        try {
            hit();
            ADD_FAILURE() << "sem erro";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), erro);
        }
    }
    NadaChega();
}

TEST_F(Analytics, CorposDosHitsELugarVazio) {
    AmbienteAnalytics a = Ambiente();
    // An empty city keeps its place in "geoid": the value begins with a comma, ",PR,Brasil", so
    // state and country do not shift.
    a.cidade = "";
    TGoogleAnalytics::DefineAmbiente(a);
    auto ga = TGoogleAnalytics::New("G-FIXTURE1", "ana");
    ga->AppInfo().AppName("Murave").AppVersion("26.1");
    ga->Exception("Access violation", true);
    ga->Exception("aviso", false);
    // "vazio" has an empty value and is left out of the hit, so "en" is followed by just
    // "ep.formato" and "ep.lote".
    ga->Event("exportou", {{"formato", "xml"}, {"vazio", ""}, {"lote", "7"}});
    ga->ScreenView("Lotes");
    const auto hits = Hits(4);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(Valor(hits[0], "geoid"), ",PR,Brasil");
    EXPECT_EQ(Valor(hits[0], "en"), "error");
    EXPECT_EQ(Valor(hits[0], "ep.description"), "Access violation");
    // The flag travels as a number in text: true is "-1" and false is "0".
    EXPECT_EQ(Valor(hits[0], "ep.fatal"), "-1");
    EXPECT_EQ(Valor(hits[1], "ep.fatal"), "0");
    const Pares& ev = hits[2];
    EXPECT_EQ(Valor(ev, "en"), "exportou");
    const auto nomesEvento = Nomes(ev);
    EXPECT_EQ(std::vector<std::string>(nomesEvento.end() - 3, nomesEvento.end()),
              (std::vector<std::string>{"en", "ep.formato", "ep.lote"}));
    EXPECT_EQ(Valor(hits[3], "en"), "screen_view");
    EXPECT_EQ(Valor(hits[3], "ep.app_name"), "Murave");
    EXPECT_EQ(Valor(hits[3], "ep.screen_name"), "Lotes");
}

TEST_F(Analytics, PrimeiraAberturaPelaSecao) {
    // A missing file or exactly "S" makes this a first visit. The lower-case "s" does not, so the
    // value is compared case-sensitively.
    struct Caso {
        const char* firstOpen;  // nullptr: the key is missing
        bool primeiraVisita;
    } casos[] = {{nullptr, true}, {"N", false}, {"S", true}, {"s", false}};
    for (const auto& c : casos) {
        // The previous case's client must be gone before its requests and ini are removed;
        // otherwise New could hand back that client, with its counters and first-visit state.
        SoltaCliente();
        coleta.LimpaPedidos();
        std::filesystem::remove(ini);
        if (c.firstOpen) {
            os::ArquivoIni f;
            f.EscreverTexto("analytics", "cidade", "Londrina");
            f.EscreverTexto("analytics", "estado", "PR");
            f.EscreverTexto("analytics", "pais", "Brasil");
            f.EscreverTexto("analytics", "first_open", c.firstOpen);
            ASSERT_TRUE(f.Salvar(ini));
        }
        {
            // The inner block ends this client's scope before the ini is read again below.
            auto ga = TGoogleAnalytics::New("G-FIXTURE1", "ana");
            ga->AppInfo().AppVersion("26.1");
            ga->StartSession("TFrmPrincipalMurave", "Principal");
            ga->StartSession("TFrmPrincipalMurave", "Principal");  // the first visit goes once per process
            // A first visit gives session_start, first_visit, session_start; otherwise there are
            // just the two session starts.
            const auto hits = Hits(c.primeiraVisita ? 3 : 2);
            ASSERT_EQ(hits.size(), c.primeiraVisita ? 3u : 2u) << (c.firstOpen ? c.firstOpen : "(ausente)");
            EXPECT_EQ(Valor(hits[0], "en"), "session_start");
            const auto nomes = Nomes(hits[0]);
            EXPECT_EQ(std::vector<std::string>(nomes.end() - 5, nomes.end()),
                      (std::vector<std::string>{"ep.user_city", "ep.user_region", "ep.user_country", "ep.app_version",
                                                "ep.user_login"}));
            // The ini's city wins over the environment's "Curitiba", which is used only when the
            // file had to be created.
            EXPECT_EQ(Valor(hits[0], "ep.user_city"), c.firstOpen ? "Londrina" : "Curitiba");
            if (c.primeiraVisita) {
                EXPECT_EQ(Valor(hits[1], "en"), "first_visit");
                EXPECT_EQ(Valor(hits[1], "dt"), "Principal");
                EXPECT_EQ(Valor(hits[2], "en"), "session_start");
            }
        }
        auto lido = os::ArquivoIni::Ler(ini);
        ASSERT_TRUE(lido);
        // An existing value is left as it was, even "S" after its first visit was sent; "N" is
        // written only when the file was missing.
        EXPECT_EQ(lido->LerTexto("analytics", "first_open"), c.firstOpen ? c.firstOpen : "N");
    }
}

TEST_F(Analytics, AdaptadorDosFormulariosSoComHostEPropriedade) {
    integracao::TAnalyticsFormularios::Configuracao c;
    c.appNome = "Murave";
    c.appVersao = "26.1.0.4";
    c.login = [] { return std::string("joao"); };
    c.ambiente = [this] { return Ambiente(); };
    struct Caso {
        const char* propriedade;
        bool host;
    } desligados[] = {{"", true}, {"G-FIXTURE1", false}, {"  ", true}};
    // Each case works on a copy of c, so the settings shared with the active adapter below stay
    // untouched.
    for (const auto& d : desligados) {
        auto cfg = c;
        cfg.propriedade = d.propriedade;
        // The environment returned by c.ambiente still names a host, so the second case shows that
        // the adapter's own empty host is enough to keep it off.
        cfg.hostColeta = d.host ? coleta.Base() : "";
        integracao::TAnalyticsFormularios adaptador(cfg);
        EXPECT_FALSE(adaptador.Ativo());
        // A page view on an inactive adapter must be accepted quietly, so callers need not ask
        // Ativo first.
        adaptador.PaginaVista("TFrmLotes", "TFrmLotes");
    }
    NadaChega();
    c.propriedade = "G-FIXTURE1";
    c.hostColeta = coleta.Base();
    integracao::TAnalyticsFormularios adaptador(c);
    // The calls go through the interface, so the adapter is exercised as a caller that knows only
    // shell::IAnalytics would use it.
    shell::IAnalytics& formularios = adaptador;
    formularios.PaginaVista("TFrmLotes", "TFrmLotes");
    formularios.PaginaVista("TFrmGeracao", "TFrmGeracao");
    const auto hits = Hits(2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(Valor(hits[0], "tid"), "G-FIXTURE1");
    EXPECT_EQ(Valor(hits[0], "uid"), "joao");
    EXPECT_EQ(Valor(hits[0], "an"), "Murave 26.1.0.4");
    EXPECT_EQ(Valor(hits[0], "en"), "page_view");
    EXPECT_EQ(Valor(hits[0], "dl"), "TFrmLotes");
    EXPECT_EQ(Valor(hits[1], "dt"), "TFrmGeracao");
}

// Each page view carries the login of its moment; while the login cannot be read the view has no user,
// and a view without a user is not sent.
TEST_F(Analytics, AdaptadorDosFormulariosLeOLoginACadaPagina) {
    integracao::TAnalyticsFormularios::Configuracao c;
    c.propriedade = "G-FIXTURE1";
    c.hostColeta = coleta.Base();
    c.appNome = "Murave";
    c.appVersao = "26.1.0.4";
    c.ambiente = [this] { return Ambiente(); };
    const char* logins[] = {"joao", nullptr, "maria"};  // nullptr: reading the login fails
    const char* atual = nullptr;
    // Captures atual by reference, so the adapter, built once, sees each login the loop sets. The
    // failing read sits between two good ones to show that it does not affect the next page.
    c.login = [&atual] {
        if (atual == nullptr) throw std::runtime_error("sem sessão");
        return std::string(atual);
    };
    integracao::TAnalyticsFormularios adaptador(c);
    for (const char* login : logins) {
        atual = login;
        // Without this, joao's hit would still be listed when NadaChega expects an empty host, and
        // Hits(1) would return at once with an old hit.
        coleta.LimpaPedidos();
        adaptador.PaginaVista("TFrmLotes", "TFrmLotes");
        if (login == nullptr) {
            NadaChega();
            continue;
        }
        const auto hits = Hits(1);  // each hit is sent before the next page view
        ASSERT_EQ(hits.size(), 1u) << login;
        EXPECT_EQ(Valor(hits[0], "uid"), login);
        EXPECT_EQ(Valor(hits[0], "an"), "Murave 26.1.0.4");
    }
}

TEST_F(Analytics, SoltarOClienteEsperaMeioSegundoEOProximoEOutro) {
    auto ga = TGoogleAnalytics::New("G-FIXTURE1", "ana");
    ga->PageView("A", "A");
    ASSERT_EQ(Hits(1).size(), 1u);
    // Once the hit's thread has let go, ga is the last holder. The reset below then destroys the
    // client in this thread, where its half-second wait can be measured.
    SoltaCliente();
    const std::string id = ga->ClienteID();
    const auto inicio = std::chrono::steady_clock::now();
    ga.reset();
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(500));
    coleta.LimpaPedidos();
    // The identifier ends in the clock's seconds, so one second more makes it differ even if the
    // ten drawn digits came out the same.
    relogio.segundos += 1;
    ga = TGoogleAnalytics::New("G-FIXTURE1", "ana");
    EXPECT_NE(ga->ClienteID(), id);
    ga->PageView("B", "B");
    const auto hits = Hits(1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(Valor(hits[0], "seg"), "1");  // a new client counts from the start
}

// The common parameters asked for directly raise the counter and compare with the previous hit, but only issuing a
// hit records its time: what follows is judged by the hits issued.
TEST_F(Analytics, ParametrosComunsPedidosNaoContamComoHitEmitido) {
    auto ga = TGoogleAnalytics::New("G-FIXTURE1", "ana");
    // The clock never moves here. Steps 1 and 2 see no issued hit and give "1", and so does the
    // page view in step 3. That hit records its second, so steps 4 and 5 give "0".
    struct Passo {
        bool emite;  // issue a page view, or ask for the common parameters
        const char* seg;
        const char* ss;
    } passos[] = {{false, "1", "1"}, {false, "2", "1"}, {true, "3", "1"}, {false, "4", "0"}, {true, "5", "0"}};
    std::size_t emitidos = 0;
    for (const auto& p : passos) {
        if (p.emite) {
            ga->PageView("A", "A");
            // The host's list is not cleared between steps, so the expected count grows with each
            // page view, and back() is the newest hit because Hits sorts by "seg".
            const auto hits = Hits(++emitidos);
            ASSERT_EQ(hits.size(), emitidos);
            EXPECT_EQ(Valor(hits.back(), "seg"), p.seg);
            EXPECT_EQ(Valor(hits.back(), "_ss"), p.ss) << "seg " << p.seg;
        } else {
            integracao::ParametrosAnalytics params;
            ga->PrepareParams(params);
            EXPECT_EQ(Valor(params, "seg"), p.seg);
            EXPECT_EQ(Valor(params, "_ss"), p.ss) << "seg " << p.seg;
            EXPECT_EQ(Valor(params, "tid"), "G-FIXTURE1");
        }
    }
}
