#include "Libraries/BCrypt4D.h"

#include <crypt.h>
#include <gtest/gtest.h>

#include <string>

using qvor::libraries::EBCryptException;
using qvor::libraries::TBCrypt4D;

namespace {

std::string Oraculo(const std::string& senha, const std::string& configuracao) {
    crypt_data dados{};
    const char* r = crypt_r(senha.c_str(), configuracao.c_str(), &dados);
    return r ? std::string(r) : std::string();
}

std::string Nosso(const std::string& versao, int custo, const std::string& senha, const std::string& sal) {
    char c[16];
    std::snprintf(c, sizeof c, "%02d", custo);
    return "$" + versao + "$" + c + "$" + TBCrypt4D::BsdBase64Encode(sal) +
           TBCrypt4D::BsdBase64Encode(TBCrypt4D::HashPassword(senha, sal, custo).substr(0, 23));
}

}  // namespace

// libxcrypt's crypt_r is an independent implementation of the same scheme.
TEST(TBCrypt4D, SalEHashIguaisAosDoCryptR) {
    const std::string senhas[] = {"", "a", "abc", "senha do tribunal", "Ação São José — ü",
                                  std::string(71, 'x'), std::string(72, 'y'), std::string(100, 'z') + "fim",
                                  std::string(40, 'q') + "ççççççççççççççççççç"};
    std::string sais[3];
    sais[0] = std::string(16, '\0');
    sais[1] = std::string(16, '\xFF');
    sais[2] = TBCrypt4D::GenerateSalt();
    int custo = 4;
    for (const auto& senha : senhas) {
        for (const auto& sal : sais) {
            for (const char* versao : {"2b", "2a"}) {
                char c[16];
                std::snprintf(c, sizeof c, "%02d", custo);
                const std::string config = std::string("$") + versao + "$" + c + "$" + TBCrypt4D::BsdBase64Encode(sal);
                EXPECT_EQ(Nosso(versao, custo, senha, sal), Oraculo(senha, config)) << senha.size() << " " << custo;
            }
            custo = custo == 6 ? 4 : custo + 1;
        }
    }
}

TEST(TBCrypt4D, FormaPadraoEConferencia) {
    const std::string h = TBCrypt4D::HashPassword("segredo-de-teste", 10);
    EXPECT_EQ(h.size(), 60u);
    EXPECT_EQ(h.rfind("$2a$10$", 0), 0u);
    bool rehash = true;
    EXPECT_TRUE(TBCrypt4D::CheckPassword("segredo-de-teste", h, rehash));
    EXPECT_TRUE(rehash);  // cost 10 is below the floor of 11
    EXPECT_FALSE(TBCrypt4D::CheckPassword("segredo-de-teste!", h));
    EXPECT_NE(TBCrypt4D::HashPassword("segredo-de-teste", 4), TBCrypt4D::HashPassword("segredo-de-teste", 4));
    // Oracle check of our own string form.
    const std::string h4 = TBCrypt4D::HashPassword("outra", 4);
    EXPECT_EQ(h4, Oraculo("outra", h4));
    // Past byte 72 nothing counts.
    const std::string base(72, 'm');
    EXPECT_TRUE(TBCrypt4D::CheckPassword(base + "1", TBCrypt4D::HashPassword(base + "2", 4)));
    EXPECT_FALSE(TBCrypt4D::CheckPassword(std::string(71, 'm') + "1", TBCrypt4D::HashPassword(std::string(71, 'm') + "2", 4)));
    // NFKC: the decomposed letter checks against the composed one.
    EXPECT_TRUE(TBCrypt4D::CheckPassword("Jose\xCC\x81", TBCrypt4D::HashPassword("Jos\xC3\xA9", 4)));
}

TEST(TBCrypt4D, CadeiasNaoInterpretaveisECustoFora) {
    const std::string h = TBCrypt4D::HashPassword("x", 4);
    TBCrypt4D::Partes p;
    EXPECT_TRUE(TBCrypt4D::TryParseHashString(h, p));
    EXPECT_EQ(p.custo, 4);
    EXPECT_EQ(p.versao, "2a");
    const std::string sal22 = h.substr(7, 22);
    for (const std::string& ruim : {std::string("$2a$03$") + sal22 + std::string(31, 'a'),
                                    std::string("$2a$04$") + sal22.substr(0, 21),
                                    std::string("$2a$04$") + sal22.substr(0, 21) + "$" + std::string(31, 'a'),
                                    std::string("$3a$04$") + sal22 + std::string(31, 'a'),
                                    std::string("$2a$04$"), std::string("curto"),
                                    // the enhanced form: a version outside its list, a cost below 4, a short salt
                                    std::string("$bcrypt-sha256$2x,4$") + sal22 + "$" + std::string(31, 'a'),
                                    std::string("$bcrypt-sha256$2b,3$") + sal22 + "$" + std::string(31, 'a'),
                                    std::string("$bcrypt-sha256$2b,4$") + sal22.substr(0, 21) + "$" + std::string(31, 'a')}) {
        EXPECT_FALSE(TBCrypt4D::TryParseHashString(ruim, p)) << ruim;
        EXPECT_THROW(TBCrypt4D::CheckPassword("x", ruim), EBCryptException);
        EXPECT_TRUE(TBCrypt4D::PasswordRehashNeeded(ruim));
    }
    // The enhanced form's prefix is read without regard to case.
    const std::string realcada = TBCrypt4D::EnhancedHashPassword("x", 4);
    EXPECT_TRUE(TBCrypt4D::TryParseHashString("$BCRYPT-SHA256$" + realcada.substr(15), p));
    EXPECT_TRUE(p.enhanced);
    EXPECT_EQ(p.custo, 4);
    try {
        TBCrypt4D::HashPassword("x", 3);
        FAIL();
    } catch (const EBCryptException& e) {
        EXPECT_STREQ(e.what(), "BCrypt cost factor must be between 4..31 (3)");
    }
    EXPECT_THROW(TBCrypt4D::HashPassword("x", std::string(15, 's'), 4), EBCryptException);
    EXPECT_THROW(TBCrypt4D::HashPassword("x", std::string(16, 's'), 32), EBCryptException);
}

TEST(TBCrypt4D, FormaRealcadaPreHashComSha256) {
    // SHA-256 of the prepared bytes (NFKC, UTF-8, the terminating zero byte; none for an empty password), in
    // standard Base64 with padding.
    const struct {
        const char* senha;
        const char* esperado;
    } preHashes[] = {
        {"abc", "3BEUzQdJFL2HLMH5oj7JEOoiA7x5d5qy4X2iV4KmJPw="},
        {"", "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
        {"\xEF\xAC\x81", "gQ8x5a4hERZ3D2I03uBAaI+ItVj+UqVTOjp8ojYGiZg="},  // the ligature as "fi"
    };
    for (const auto& c : preHashes) EXPECT_EQ(TBCrypt4D::Prehash256(c.senha), c.esperado) << c.senha;
    const std::string e = TBCrypt4D::EnhancedHashPassword("frase longa de teste", 4);
    EXPECT_EQ(e.rfind("$bcrypt-sha256$2b,4$", 0), 0u);
    EXPECT_TRUE(TBCrypt4D::CheckPassword("frase longa de teste", e));
    EXPECT_FALSE(TBCrypt4D::CheckPassword("frase longa de teste.", e));
    // The enhanced form hashes the pre-hash text: its hash part equals the standard hash of it.
    TBCrypt4D::Partes p;
    ASSERT_TRUE(TBCrypt4D::TryParseHashString(e, p));
    const std::string raw = TBCrypt4D::HashPassword(TBCrypt4D::Prehash256("frase longa de teste"), p.sal, 4);
    EXPECT_EQ(e.substr(e.rfind('$') + 1), TBCrypt4D::BsdBase64Encode(raw.substr(0, 23)));
    // Long passwords count in full before the pre-hash.
    const std::string l(100, 'p');
    EXPECT_FALSE(TBCrypt4D::CheckPassword(l + "1", TBCrypt4D::EnhancedHashPassword(l + "2", 4)));
}

// The check's rehash flag, from the string's version and cost and the check's own duration.
TEST(TBCrypt4D, RehashPelaVersaoCustoEDuracao) {
    const struct {
        const char* versao;
        int custo;
        double ms;
        bool esperado;
    } casos[] = {
        {"2a", 10, 600, true},  {"2a", 11, 600, false}, {"2b", 12, 300, false}, {"2y", 12, 300, true},
        {"2", 12, 300, true},   {"2x", 12, 300, true},  {"2a", 12, 130, true},  {"2a", 12, 126, true},
        {"2a", 12, 250, false}, {"2a", 13, 499, false}, {"2a", 13, 501, false}, {"2b", 31, 1, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TBCrypt4D::RehashNecessario(c.versao, c.custo, c.ms), c.esperado) << c.versao << " " << c.custo << " " << c.ms;
}

TEST(TBCrypt4D, AutoTeste) { EXPECT_TRUE(TBCrypt4D::SelfTest()); }

// The self-test re-hashes the published vectors (each one also checked here by crypt_r) and names the first that
// fails: a salt that does not re-encode unchanged, or a hash that differs.
TEST(TBCrypt4D, AutoTesteConfereOsVetoresPublicados) {
    const auto& publicados = TBCrypt4D::VetoresPublicados();
    EXPECT_EQ(publicados.size(), 20u);
    for (const auto& v : publicados) EXPECT_EQ(Oraculo(v.senha, v.hash), v.hash) << v.senha;

    const std::string bom = "$2a$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW";
    const std::string outroHash = "$2a$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeX";
    const std::string salNaoVolta = "$2a$05$CCCCCCCCCCCCCCCCCCCCCDE5YPO9kmyuRGyh0XouQYb4YMJKvyOeW";
    try {
        TBCrypt4D::SelfTest({{"U*U", outroHash}});
        ADD_FAILURE();
    } catch (const EBCryptException& e) {
        EXPECT_EQ(std::string(e.what()), "bcrypt self-test failed. Password: \"U*U\" Actual hash \"" + bom +
                                             "\" Expected hash: \"" + outroHash + "\"");
    }
    try {
        TBCrypt4D::SelfTest({{"U*U", bom}, {"U*U", salNaoVolta}});
        ADD_FAILURE();
    } catch (const EBCryptException& e) {
        EXPECT_EQ(std::string(e.what()), "bcrypt self-test failed: invalid versionsalt \"" + salNaoVolta + "\"");
    }
}
