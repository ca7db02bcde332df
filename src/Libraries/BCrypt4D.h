#pragma once
// bcrypt password hashing (the OpenBSD scheme over the EksBlowfish key schedule), with the
// SHA-256 pre-hashed "enhanced" form, the hash-string parser, cost tuning and a self-test.
// Passwords are prepared as NFKC, UTF-8 and a terminating zero byte, cut to 72 bytes.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qvor::libraries {

class EBCryptException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TBCrypt4D {
public:
    // Standard form, version "2a", cost from the tuning (at least 11) or the given one, fresh salt.
    static std::string HashPassword(std::string_view Password);
    static std::string HashPassword(std::string_view Password, int Cost);
    // Raw 24 bytes for the prepared password bytes of `password`.
    static std::string HashPassword(std::string_view password, std::string_view salt, int cost);
    // "$bcrypt-sha256$2b,<cost>$<salt>$<hash>" over the SHA-256 pre-hash.
    static std::string EnhancedHashPassword(std::string_view password);
    static std::string EnhancedHashPassword(std::string_view password, int Cost);

    // Checks a password against a hash string of either form (constant-time comparison).
    // An unparsable string raises EBCryptException("Invalid base64 hash string").
    static bool CheckPassword(std::string_view Password, std::string_view ExpectedHashString,
                              bool& PasswordRehashNeeded);
    static bool CheckPassword(std::string_view Password, std::string_view ExpectedHashString);
    static bool CheckPassword(std::string_view password, std::string_view salt, std::string_view hash, int Cost);

    // 16 bytes from the system's cryptographic generator; raises EBCryptException when it fails.
    static std::string GenerateSalt();
    static bool PasswordRehashNeeded(std::string_view HashString);
    static std::string Prehash256(std::string_view password);
    // Runs the built-in checks, the published bcrypt vectors first; the first failing check raises with its
    // message. The second form checks the given vectors in place of the published ones.
    struct Vetor {
        std::string senha;
        std::string hash;
    };
    static bool SelfTest();
    static bool SelfTest(const std::vector<Vetor>& vetores);
    static const std::vector<Vetor>& VetoresPublicados();

    // Parts of a hash string; false when it is not parsable.
    struct Partes {
        bool enhanced = false;
        std::string versao;
        int custo = 0;
        std::string sal;  // 16 bytes
    };
    static bool TryParseHashString(std::string_view HashString, Partes& partes);

    // Helpers shared with the tests: the password bytes as hashed, and bcrypt's own Base64.
    static std::string PasswordBytes(std::string_view password);
    static std::string BsdBase64Encode(std::string_view bytes);
    static bool BsdBase64Decode(std::string_view texto, size_t bytes, std::string& saida);
    // The cost the tuning chose for this machine (at least 11).
    static int CustoAjustado();
    // The rehash flag of a check of a string of this version and cost that took `milissegundos`: a cost of
    // 10 or less, the versions "2", "2x" and "2y", or a duration by which a higher cost fits 250 to 500 ms.
    static bool RehashNecessario(std::string_view versao, int custo, double milissegundos);
};

}  // namespace qvor::libraries
