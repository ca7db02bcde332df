// Every seed of the fuzz corpus and every known hostile input, through the fuzz targets' own entry
// points, in the normal build: each must end quickly with a normal outcome.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "Entradas.h"

namespace fs = std::filesystem;
using qvor::fuzz::Alvos;
using qvor::fuzz::Entrada;

namespace {

// Finds a target by exact name in the table that Alvos() returns. An unknown name gives nullptr,
// and both callers check for it: Roda throws with the name, the seed test stops on a fatal
// assertion.
Entrada EntradaDe(const std::string& nome) {
    for (const auto& a : Alvos())
        if (nome == a.nome) return a.entrada;
    return nullptr;
}

// The input goes over as pointer and length, so zero bytes inside it reach the target too. The
// target's own result comes back; the tests take 0 as the normal outcome.
int Roda(const std::string& alvo, const std::string& bytes) {
    Entrada e = EntradaDe(alvo);
    if (!e) throw std::runtime_error("alvo desconhecido: " + alvo);
    return e(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string Repete(const std::string& s, int n) {
    std::string r;
    r.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// The hostile inputs found so far, by target.
std::multimap<std::string, std::string> Reproducoes() {
    std::multimap<std::string, std::string> r;
    // The entity holds 20000 characters and the attribute refers to it 5000 times, so about 35 KB
    // of text would expand to 20000 x 5000 = 100 million characters.
    const std::string bomba = "<!DOCTYPE r [<!ENTITY a \"" + std::string(20000, 'A') + "\">]><r v=\"" +
                              Repete("&a;", 5000) + "\"><t>&a;</t></r>";
    r.emplace("xml", bomba);
    r.emplace("esquema_xml", bomba);
    r.emplace("xml", "<!DOCTYPE r [<!ENTITY % p \"<!ENTITY b '&#37;p;'>\"> %p;]><r>&b;</r>");
    r.emplace("xml", "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r>&x;</r>");
    r.emplace("xml", Repete("<a>", 100000));
    // The 250 opening tags come before the first closing one, so the elements nest 250 deep
    // instead of standing side by side. The code of nineteen nines is also beyond a signed 64-bit
    // integer.
    r.emplace("planejamento", "<LOAInicial>" + Repete("<ProgramaContinuadoAnual><CodigoPrograma>9999999999999999999</CodigoPrograma>", 250) +
                                  Repete("</ProgramaContinuadoAnual>", 250) + "</LOAInicial>");
    r.emplace("layout", "{\"formato\":\"QVOR-RELATORIO\",\"versao\":1,\"bandas\":[{\"tipo\":\"detalhe\",\"itens\":[" +
                            Repete("{\"tipo\":\"regiao\",\"filhos\":[", 20000) + Repete("]}", 20000) + "]}]}");
    r.emplace("layout", "{\"formato\":\"QVOR-RELATORIO\",\"versao\":1,\"passagens\":1e300,\"bandas\":[]}");
    // 4294967297 is 2^32 + 1: cut down to 32 bits it would read as version 1.
    r.emplace("layout", "{\"formato\":\"QVOR-RELATORIO\",\"versao\":4294967297,\"bandas\":[]}");
    r.emplace("validador_esquema",
              R"({"$defs":{"d":{"anyOf":[{"$ref":"#/$defs/e"},{"$ref":"#/$defs/e"}]},)"
              R"("e":{"anyOf":[{"$ref":"#/$defs/f"},{"$ref":"#/$defs/f"}]},"f":{"anyOf":[{"$ref":"#/$defs/g"},{"$ref":"#/$defs/g"}]},)"
              R"("g":{"items":{"$ref":"#/$defs/d"}}},"$ref":"#/$defs/d"})");
    r.emplace("validador_esquema", R"({"$id":"a b:\\"})");
    std::string objetos = "{\"Cabecalho\":{},\"Itens\":[";
    for (int i = 0; i < 20000; ++i) objetos += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    r.emplace("validador_instancia", objetos + "]}");
    r.emplace("validador_instancia", Repete("[", 600) + Repete("]", 600));
    r.emplace("validador_instancia", Repete("[", 500) + Repete("]", 500));
    r.emplace("json", Repete("[", 100000));
    r.emplace("json", "{\"a\":\"\\ud800\",\"b\":1e99999,\"c\":-0,\"d\":\"\\u0000\"}");
    r.emplace("ini", "\xEF\xBB\xBF[Se\x81\x8D\x8F\x90\x9D]\r\nA=1\n[QVOR]\nAno=1\r\n");
    r.emplace("ini", "[Se\x81\x8D\x8F\x90\x9D]\r\nA=\xFF\x80\r\n");
    r.emplace("marcacao", "<b>a</b><script>x</script><br/><strong >\xE0\x80<\xEE\x80\x80+b\xEE\x80\x81");
    return r;
}

}  // namespace

TEST(FuzzReplay, EveryTargetHasSeedsAndEverySeedRuns) {
    std::istringstream nomes(QVOR_FUZZ_ALVOS);
    std::string nome;
    std::size_t alvos = 0;
    // The build supplies the target names as one comma-separated text, checked here against the
    // table compiled into the targets.
    while (std::getline(nomes, nome, ',')) {
        ++alvos;
        ASSERT_NE(EntradaDe(nome), nullptr) << nome;
        const fs::path pasta = fs::path(QVOR_FUZZ_CORPUS) / nome;
        ASSERT_TRUE(fs::is_directory(pasta)) << pasta;
        std::size_t sementes = 0;
        for (const auto& arq : fs::directory_iterator(pasta)) {
            if (!arq.is_regular_file()) continue;
            std::ifstream in(arq.path(), std::ios::binary);
            // The extra parentheses round the first argument keep this from being parsed as a
            // function declaration.
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(Roda(nome, bytes), 0) << arq.path();
            ++sementes;
        }
        EXPECT_GT(sementes, 0u) << nome;
    }
    // The loop found each listed name in the table, so equal counts show that the table holds no
    // target the list leaves out.
    EXPECT_EQ(alvos, Alvos().size());
}

TEST(FuzzReplay, KnownHostileInputsEndNormally) {
    for (const auto& [alvo, bytes] : Reproducoes()) EXPECT_EQ(Roda(alvo, bytes), 0) << alvo << " " << bytes.substr(0, 80);
}
