/*
 * Computes and checks bcrypt password hashes with its own Blowfish, whose starting tables are
 * worked out from pi on first use. A password is normalised to bytes, the hashing core mixes it
 * with a 16-byte salt in 2^cost rounds, and the 24 raw bytes that come out are formatted with
 * version, cost and salt into the stored string. The enhanced form first reduces the password to a
 * Base64 SHA-256 digest and hashes that instead. Checking parses a stored string, hashes again
 * with the salt and cost found in it, and compares the rebuilt string with the stored one. The
 * tuned cost is measured once per process and then reused.
 */
#include "Libraries/BCrypt4D.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <array>
#include <chrono>
#include <cstring>
#include <vector>

namespace qvor::libraries {
namespace {

// ---- Blowfish initial state: the hexadecimal digits of pi after the point, computed once
// (Machin's formula in fixed point over 32-bit words).
constexpr int kPalavrasPi = 18 + 4 * 256;

// Non-negative fixed-point number held as 32-bit words, most significant first: word 0 is the
// integer part and the rest the fraction. Operands of Soma must have the same word count, since
// the loop takes its length from this object alone.
class Fixo {
public:
    explicit Fixo(size_t n) : w_(n, 0) {}
    // this = 1 / d (word 0 is the integer part)
    void Inverso(uint32_t d) {
        std::fill(w_.begin(), w_.end(), 0);
        w_[0] = 1;
        Divide(d);
    }
    // Long division from the top word down. The remainder stays below d, so each quotient fits in
    // 32 bits. For 1/5, word 0 gives 0 with remainder 1, then 2^32 / 5 gives 0x33333333 with
    // remainder 1, and so on; what is left after the last word is dropped.
    void Divide(uint32_t d) {
        uint64_t resto = 0;
        for (auto& x : w_) {
            const uint64_t cur = (resto << 32) | x;
            x = static_cast<uint32_t>(cur / d);
            resto = cur % d;
        }
    }
    // Runs from the last word up because carries and borrows move towards word 0. A subtraction
    // expects this value to be at least as large as the other: a borrow out of word 0 is lost.
    void Soma(const Fixo& o, bool subtrai) {
        if (!subtrai) {
            uint64_t c = 0;
            for (size_t i = w_.size(); i-- > 0;) {
                const uint64_t s = uint64_t(w_[i]) + o.w_[i] + c;
                w_[i] = static_cast<uint32_t>(s);
                c = s >> 32;
            }
        } else {
            int64_t b = 0;
            for (size_t i = w_.size(); i-- > 0;) {
                int64_t s = int64_t(w_[i]) - int64_t(o.w_[i]) - b;
                b = s < 0 ? 1 : 0;
                if (s < 0) s += (int64_t(1) << 32);
                w_[i] = static_cast<uint32_t>(s);
            }
        }
    }
    void Multiplica(uint32_t m) {
        uint64_t c = 0;
        for (size_t i = w_.size(); i-- > 0;) {
            const uint64_t p = uint64_t(w_[i]) * m + c;
            w_[i] = static_cast<uint32_t>(p);
            c = p >> 32;
        }
    }
    bool Zero() const {
        for (auto x : w_) if (x) return false;
        return true;
    }
    uint32_t operator[](size_t i) const { return w_[i]; }

private:
    std::vector<uint32_t> w_;
};

// Series for arctan(1/x): 1/x - 1/(3x^3) + 1/(5x^5) - ..., where `potencia` holds the odd powers
// of 1/x. It ends once a term has shrunk to zero in all n words. x * x must fit in 32 bits, as 239
// * 239 = 57121 does.
Fixo ArcoTangenteInverso(uint32_t x, size_t n) {
    Fixo soma(n), potencia(n), termo(n);
    potencia.Inverso(x);
    for (uint32_t k = 0;; ++k) {
        termo = potencia;
        termo.Divide(2 * k + 1);
        if (termo.Zero()) break;
        soma.Soma(termo, k % 2 == 1);
        potencia.Divide(x * x);
    }
    return soma;
}

struct EstadoInicial {
    std::array<uint32_t, 18> P;
    std::array<uint32_t, 1024> S;
    EstadoInicial() {
        // One integer word, the 1042 words used, and 3 spare words that take up the truncation
        // errors of the many divisions, so they stay out of the words that are kept.
        const size_t n = 1 + kPalavrasPi + 3;
        Fixo a = ArcoTangenteInverso(5, n);
        a.Multiplica(16);
        Fixo b = ArcoTangenteInverso(239, n);
        b.Multiplica(4);
        // pi = 16 arctan(1/5) - 4 arctan(1/239). Word 0 is now 3 and is skipped: P takes words 1
        // to 18 and S the 1024 words after them.
        a.Soma(b, true);
        for (int i = 0; i < 18; ++i) P[i] = a[1 + i];
        for (int i = 0; i < 1024; ++i) S[i] = a[1 + 18 + i];
    }
};

// The tables are computed on the first call, and the language makes that initialisation
// thread-safe. Callers copy them, because key setup rewrites its P and S in place.
const EstadoInicial& Inicial() {
    static const EstadoInicial e;
    return e;
}

struct Blowfish {
    std::array<uint32_t, 18> P;
    std::array<uint32_t, 1024> S;

    // The four S-boxes lie end to end in S, at offsets 0, 256, 512 and 768, one for each byte of x
    // from the top. The additions wrap modulo 2^32, as the cipher requires.
    uint32_t F(uint32_t x) const {
        return ((S[x >> 24] + S[256 + ((x >> 16) & 0xFF)]) ^ S[512 + ((x >> 8) & 0xFF)]) + S[768 + (x & 0xFF)];
    }
    // Sixteen rounds, two per pass: l and r trade roles within a pass, so no swap is needed until
    // the end. The final swap puts the halves in the cipher's output order.
    void Cifra(uint32_t& l, uint32_t& r) const {
        for (int i = 0; i < 16; i += 2) {
            l ^= P[i];
            r ^= F(l);
            r ^= P[i + 1];
            l ^= F(r);
        }
        l ^= P[16];
        r ^= P[17];
        std::swap(l, r);
    }
};

// Next big-endian word of a cyclic byte stream; an empty stream gives zero words.
uint32_t Palavra(std::string_view dados, size_t& pos) {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t b = 0;
        if (!dados.empty()) {
            // Wrapping happens before the read and `pos` carries over to the next call, so words
            // run across the end of the data. The three bytes "ab\0" give 0x61620061, then
            // 0x62006162.
            if (pos >= dados.size()) pos = 0;
            b = static_cast<uint8_t>(dados[pos++]);
        }
        w = (w << 8) | b;
    }
    return w;
}

// Key setup: XORs the key into P, then replaces P and S with the output of a running encryption.
// Each step uses the entries already replaced, so the order of the steps is part of the result.
// One call makes 9 + 512 = 521 encryptions.
void Expande(Blowfish& bf, std::string_view sal, std::string_view chave) {
    size_t pc = 0;
    for (auto& p : bf.P) p ^= Palavra(chave, pc);
    size_t ps = 0;
    uint32_t l = 0, r = 0;
    auto passo = [&](uint32_t& a, uint32_t& b) {
        // The salt position runs on from P into S without a restart. A 16-byte salt feeds its two
        // 8-byte halves in turn; the 9 steps of P end on the first half, so S starts with the
        // second.
        if (!sal.empty()) {
            l ^= Palavra(sal, ps);
            r ^= Palavra(sal, ps);
        }
        bf.Cifra(l, r);
        a = l;
        b = r;
    };
    for (int i = 0; i < 18; i += 2) passo(bf.P[i], bf.P[i + 1]);
    for (int i = 0; i < 1024; i += 2) passo(bf.S[i], bf.S[i + 1]);
}

// A character's position is its 6-bit value: '.' is 0, 'A' is 2, 'a' is 28 and '9' is 63. The
// order differs from ordinary Base64 and there is no padding character.
const char* kAlfabeto = "./ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Only 23 of the 24 hash bytes are written, as bcrypt strings do, which gives 31 characters after
// the 22 of the salt. With a two-character version the plain form has 7 + 22 + 31 = 60. It pads
// the cost to two digits and joins salt and hash; the enhanced form does neither.
std::string Formata(const TBCrypt4D::Partes& p, std::string_view hash24) {
    const std::string sal = TBCrypt4D::BsdBase64Encode(p.sal);
    const std::string h = TBCrypt4D::BsdBase64Encode(hash24.substr(0, 23));
    char custo[16];
    if (p.enhanced) {
        std::snprintf(custo, sizeof custo, "%d", p.custo);
        return "$bcrypt-sha256$" + p.versao + "," + custo + "$" + sal + "$" + h;
    }
    std::snprintf(custo, sizeof custo, "%02d", p.custo);
    return "$" + p.versao + "$" + custo + "$" + sal + h;
}

// Goes over the longer length and gathers differences without leaving early, so the time does not
// tell where the first mismatch is. The length flag is needed because missing bytes count as zero:
// "a" and "a\0" would otherwise be equal.
bool IguaisTempoConstante(std::string_view a, std::string_view b) {
    const size_t n = std::max(a.size(), b.size());
    unsigned dif = a.size() == b.size() ? 0u : 1u;
    for (size_t i = 0; i < n; ++i) {
        const unsigned ca = i < a.size() ? static_cast<uint8_t>(a[i]) : 0u;
        const unsigned cb = i < b.size() ? static_cast<uint8_t>(b[i]) : 0u;
        dif |= ca ^ cb;
    }
    return dif == 0;
}

// The bytes are overwritten before the clear, which only resets the length and would leave them in
// memory. OPENSSL_cleanse is used because an ordinary memset here could be optimised away.
void Apaga(std::string& s) {
    if (!s.empty()) OPENSSL_cleanse(s.data(), s.size());
    s.clear();
}

double MilissegundosDoHash(int custo) {
    const auto t0 = std::chrono::steady_clock::now();
    TBCrypt4D::HashPassword("Benchmark", std::string(16, '\x5A'), custo);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// From a cost and its duration: the cost whose duration falls in the 250 to 500 ms band, not below 11.
int CustoPelaDuracao(int custo, double ms) {
    // One more unit of cost doubles the rounds, so the duration is taken to double too. Cost 5 at
    // 2 ms becomes 4, 8, 16, 32, 64, 128 and 256 ms, which gives cost 12. A duration of zero skips
    // both loops, and the result is then the cost itself or 11.
    while (ms > 0 && ms < 250 && custo < 31) {
        ms *= 2;
        ++custo;
    }
    while (ms > 500 && custo > 11) {
        ms /= 2;
        --custo;
    }
    return std::max(custo, 11);
}

}  // namespace

// Three bytes give four characters; one left over gives two and two left over give three. So 16
// bytes become 22 characters and 23 become 31. The single byte 0xFF gives 63 and 48, which is
// "9u".
std::string TBCrypt4D::BsdBase64Encode(std::string_view bytes) {
    std::string out;
    size_t i = 0;
    auto b = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
    while (i < bytes.size()) {
        uint8_t c1 = b(i++);
        out += kAlfabeto[c1 >> 2];
        c1 = static_cast<uint8_t>((c1 & 0x03) << 4);
        if (i >= bytes.size()) { out += kAlfabeto[c1]; break; }
        uint8_t c2 = b(i++);
        out += kAlfabeto[c1 | (c2 >> 4)];
        c1 = static_cast<uint8_t>((c2 & 0x0F) << 2);
        if (i >= bytes.size()) { out += kAlfabeto[c1]; break; }
        c2 = b(i++);
        out += kAlfabeto[c1 | (c2 >> 6)];
        out += kAlfabeto[c2 & 0x3F];
    }
    return out;
}

// Fails on a character outside the alphabet or when fewer than `bytes` bytes come out. Characters
// beyond that size are still checked but add nothing, and leftover bits are dropped: 22 characters
// hold 132 bits, of which a 16-byte salt uses 128.
bool TBCrypt4D::BsdBase64Decode(std::string_view texto, size_t bytes, std::string& saida) {
    saida.clear();
    uint32_t acumulado = 0;
    int bits = 0;
    for (char ch : texto) {
        const char* p = std::strchr(kAlfabeto, ch);
        // strchr also finds the string's terminating zero, so a zero character has to be refused
        // separately.
        if (!p || ch == '\0') return false;
        // Old bits shift out at the top without harm, since fewer than 8 are still pending before
        // each new character.
        acumulado = (acumulado << 6) | static_cast<uint32_t>(p - kAlfabeto);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            if (saida.size() < bytes) saida += static_cast<char>((acumulado >> bits) & 0xFF);
        }
    }
    return saida.size() == bytes;
}

// Key bytes of a password: NFKC makes equivalent spellings equal, then UTF-8 and a closing zero.
// The zero matters because the key is read cyclically: without it "ab" and "abab" would give the
// same words. An empty password stays empty and is read as zero words, just as a lone zero byte
// would be.
std::string TBCrypt4D::PasswordBytes(std::string_view password) {
    if (password.empty()) return {};
    UErrorCode erro = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(erro);
    if (U_FAILURE(erro))
        throw EBCryptException(std::string("[PasswordStringPrep] Could not get length of destination string. Error ") +
                               std::to_string(erro) + " (" + u_errorName(erro) + ")");
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(password.data(), static_cast<int32_t>(password.size())));
    icu::UnicodeString n = nfkc->normalize(u, erro);
    if (U_FAILURE(erro))
        throw EBCryptException(std::string("[PasswordStringPrep] Could not convert utf16 to utf8 string. Error ") +
                               std::to_string(erro) + " (" + u_errorName(erro) + ")");
    std::string out;
    n.toUTF8String(out);
    out += '\0';
    return out;
}

// The bcrypt core, returning 24 raw bytes. The cost is the base-2 logarithm of the round count:
// cost 5 runs 32 rounds and each further step doubles the time.
std::string TBCrypt4D::HashPassword(std::string_view password, std::string_view salt, int cost) {
    if (cost < 4 || cost > 31)
        throw EBCryptException("BCrypt cost factor must be between 4..31 (" + std::to_string(cost) + ")");
    std::string chave = PasswordBytes(password);
    // 72 bytes fill the 18 words of P, so no later byte could count. The closing zero is included
    // in that limit and is cut off when the password itself has 72 bytes or more. The tail is
    // wiped first because resize leaves it in the buffer.
    if (chave.size() > 72) {
        OPENSSL_cleanse(chave.data() + 72, chave.size() - 72);
        chave.resize(72);
    }
    // By now the prepared key exists, so it has to be wiped before the exception leaves.
    if (salt.size() != 16) {
        Apaga(chave);
        throw EBCryptException("Salt must be 16 bytes");
    }
    Blowfish bf{Inicial().P, Inicial().S};
    Expande(bf, salt, chave);
    const uint64_t rodadas = uint64_t(1) << cost;
    // The salt takes part only in the first setup as a salt; in these rounds it serves as a key,
    // in turn with the password. Swapping the two calls would change every hash.
    for (uint64_t i = 0; i < rodadas; ++i) {
        Expande(bf, {}, chave);
        Expande(bf, {}, salt);
    }
    // The fixed bcrypt text, 24 bytes or six words. The length is passed explicitly because the
    // array also holds a terminating zero.
    static const char kConstante[] = "OrpheanBeholderScryDoubt";
    uint32_t c[6];
    for (int i = 0; i < 6; ++i) {
        size_t pos = 4 * i;
        c[i] = Palavra(std::string_view(kConstante, 24), pos);
    }
    // The three 8-byte blocks are encrypted 64 times each, independently of one another.
    for (int k = 0; k < 64; ++k)
        for (int i = 0; i < 6; i += 2) bf.Cifra(c[i], c[i + 1]);
    std::string out(24, '\0');
    // Words are written high byte first, matching the way Palavra reads them.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) out[4 * i + j] = static_cast<char>(c[i] >> (24 - 8 * j));
    Apaga(chave);
    OPENSSL_cleanse(bf.P.data(), sizeof bf.P);
    OPENSSL_cleanse(bf.S.data(), sizeof bf.S);
    return out;
}

// Raises an exception when the generator fails, so a salt of zeros is never returned.
std::string TBCrypt4D::GenerateSalt() {
    std::string s(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(s.data()), 16) != 1)
        throw EBCryptException("Falha do gerador de números aleatórios do sistema.");
    return s;
}

// The first call pays for one hash of cost 5 and scales its duration up; later calls return the
// same value. The result lies between 11 and 31, and is 11 if the clock shows no time passed.
int TBCrypt4D::CustoAjustado() {
    static const int custo = [] {
        const double ms = MilissegundosDoHash(5);
        return ms > 0 ? CustoPelaDuracao(5, ms) : 11;
    }();
    return custo;
}

std::string TBCrypt4D::HashPassword(std::string_view Password) { return HashPassword(Password, CustoAjustado()); }

std::string TBCrypt4D::HashPassword(std::string_view Password, int Cost) {
    Partes p;
    p.versao = "2a";
    p.custo = Cost;
    p.sal = GenerateSalt();
    return Formata(p, HashPassword(Password, p.sal, Cost));
}

// Digests the prepared bytes, closing zero included. The 44-character result passes through
// PasswordBytes again when hashed and becomes 45 bytes, below the 72-byte cut, so the end of a
// long password still counts.
std::string TBCrypt4D::Prehash256(std::string_view password) {
    std::string bytes = PasswordBytes(password);
    unsigned char dig[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), dig, &len, EVP_sha256(), nullptr);
    Apaga(bytes);
    // EVP_EncodeBlock writes a terminating zero after the text: 32 digest bytes need 4 * 11 + 1 =
    // 45. It returns 44, and the resize drops the zero.
    std::string out(4 * ((len + 2) / 3) + 1, '\0');
    out.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), dig, static_cast<int>(len))));
    OPENSSL_cleanse(dig, sizeof dig);
    return out;
}

std::string TBCrypt4D::EnhancedHashPassword(std::string_view password) {
    return EnhancedHashPassword(password, CustoAjustado());
}

std::string TBCrypt4D::EnhancedHashPassword(std::string_view password, int Cost) {
    Partes p;
    p.enhanced = true;
    p.versao = "2b";
    p.custo = Cost;
    p.sal = GenerateSalt();
    std::string pre = Prehash256(password);
    std::string h = HashPassword(pre, p.sal, Cost);
    Apaga(pre);
    return Formata(p, h);
}

// Reads version, cost and salt from either form. On false, `p` may be partly filled and must not
// be used. The hash after the salt is not examined here; a wrong one shows up when CheckPassword
// compares the strings.
bool TBCrypt4D::TryParseHashString(std::string_view s, Partes& p) {
    p = Partes{};
    if (s.size() < 27) return false;
    // Accepts one or two digits, so the value cannot exceed 99 or overflow: "5" and "05" both give
    // 5.
    auto numero = [](std::string_view t, int& v) {
        if (t.empty() || t.size() > 2) return false;
        v = 0;
        for (char c : t) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        return true;
    };
    std::string_view salTexto;
    std::string inicio(s.substr(0, 15));
    for (auto& c : inicio) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (inicio == "$bcrypt-sha256$") {
        std::string_view r = s.substr(15);
        const auto virgula = r.find(',');
        if (virgula == std::string_view::npos) return false;
        p.versao = std::string(r.substr(0, virgula));
        if (p.versao != "2" && p.versao != "2a" && p.versao != "2y" && p.versao != "2b") return false;
        r = r.substr(virgula + 1);
        const auto cifrao = r.find('$');
        if (cifrao == std::string_view::npos || !numero(r.substr(0, cifrao), p.custo) || p.custo <= 3) return false;
        r = r.substr(cifrao + 1);
        const auto fim = r.find('$');
        // The enhanced salt must be exactly 22 characters closed by a "$"; a missing "$" gives
        // npos and fails the same test.
        if (fim != 22) return false;
        salTexto = r.substr(0, 22);
        p.enhanced = true;
    } else {
        if (s[0] != '$') return false;
        std::string_view r = s.substr(1);
        const auto c1 = r.find('$');
        if (c1 == std::string_view::npos) return false;
        p.versao = std::string(r.substr(0, c1));
        const bool versaoOk = !p.versao.empty() && p.versao[0] == '2' &&
                              (p.versao.size() == 1 ||
                               (p.versao.size() == 2 && std::isalpha(static_cast<unsigned char>(p.versao[1]))));
        if (!versaoOk) return false;
        r = r.substr(c1 + 1);
        const auto c2 = r.find('$');
        // A cost that cannot be hashed (below 4) makes the string unusable.
        if (c2 == std::string_view::npos || !numero(r.substr(0, c2), p.custo) || p.custo < 4 || p.custo > 31)
            return false;
        r = r.substr(c2 + 1);
        const auto fim = r.find('$');
        // Without another "$", `fim` is npos and substr takes everything to the end. Salt and hash
        // are joined here, so the salt is simply the first 22 characters.
        const std::string_view parte = r.substr(0, fim);
        if (parte.size() < 22) return false;
        salTexto = parte.substr(0, 22);
    }
    return BsdBase64Decode(salTexto, 16, p.sal);
}

// Rebuilds the whole string from the parsed version, cost and salt, so the comparison covers every
// character and not just the hash. A string that cannot be parsed raises an exception instead of
// returning false. The rehash flag is set whether or not the password matches.
bool TBCrypt4D::CheckPassword(std::string_view Password, std::string_view ExpectedHashString,
                              bool& PasswordRehashNeeded) {
    Partes p;
    if (!TryParseHashString(ExpectedHashString, p)) throw EBCryptException("Invalid base64 hash string");
    const auto t0 = std::chrono::steady_clock::now();
    std::string calculado;
    if (p.enhanced) {
        std::string pre = Prehash256(Password);
        calculado = Formata(p, HashPassword(pre, p.sal, p.custo));
        Apaga(pre);
    } else {
        calculado = Formata(p, HashPassword(Password, p.sal, p.custo));
    }
    // Times the hash just made, so the rehash decision reflects this machine's present speed at no
    // extra cost.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const bool ok = IguaisTempoConstante(calculado, ExpectedHashString);
    PasswordRehashNeeded = RehashNecessario(p.versao, p.custo, ms);
    return ok;
}

// True for a cost of 10 or less, for the listed versions, or when the hash ran too fast. Cost 11
// in 100 ms scales to 400 ms at cost 13, so a rehash is due; cost 12 in 300 ms is already in the
// band.
bool TBCrypt4D::RehashNecessario(std::string_view versao, int custo, double milissegundos) {
    return custo <= 10 || versao == "2" || versao == "2x" || versao == "2y" ||
           CustoPelaDuracao(custo, milissegundos) > custo;
}

bool TBCrypt4D::CheckPassword(std::string_view Password, std::string_view ExpectedHashString) {
    bool rehash = false;
    return CheckPassword(Password, ExpectedHashString, rehash);
}

// Compares raw bytes, not a formatted string. The result is cut to the length given, so a 23-byte
// hash meets the first 23 of the 24 bytes. One longer than 24 fails on length, and an empty one is
// refused.
bool TBCrypt4D::CheckPassword(std::string_view password, std::string_view salt, std::string_view hash, int Cost) {
    const std::string h = HashPassword(password, salt, Cost);
    return IguaisTempoConstante(std::string_view(h).substr(0, std::min(h.size(), std::max<size_t>(hash.size(), 1))), hash) &&
           !hash.empty();
}

// Needs no password: it compares the stored cost with the tuned one and does not look at the
// version. A string that cannot be parsed counts as needing a rehash.
bool TBCrypt4D::PasswordRehashNeeded(std::string_view HashString) {
    Partes p;
    if (!TryParseHashString(HashString, p)) return true;
    return p.custo < CustoAjustado();
}

const std::vector<TBCrypt4D::Vetor>& TBCrypt4D::VetoresPublicados() {
    static const std::vector<Vetor> vetores = {
        {"U*U", "$2a$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW"},
        {"U*U*", "$2a$05$CCCCCCCCCCCCCCCCCCCCC.VGOzA784oUp/Z0DY336zx7pLYAy0lwK"},
        {"U*U*U", "$2a$05$XXXXXXXXXXXXXXXXXXXXXOAcXxm9kjPGEMsLznoKqmqw7tc8WCx4a"},
        {"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789chars after 72 are ignored", "$2a$05$abcdefghijklmnopqrstuu5s2v8.iXieOjg/.AySBTTZIIVFJeBui"},
        {"", "$2a$05$CCCCCCCCCCCCCCCCCCCCC.7uG0VCzI2bS7j6ymqJi9CdcdxiRTWNy"},
        {"", "$2a$06$DCq7YPn5Rq63x1Lad4cll.TV4S6ytwfsfvkgY8jIucDrjc8deX1s."},
        {"a", "$2a$06$m0CrhHm10qJ3lXRY.5zDGO3rS2KdeeWLuGmsfGlMfOxih58VYVfxe"},
        {"abc", "$2a$06$If6bvum7DFjUnE9p2uDeDu0YHzrHM6tf.iqN8.yx.jNN1ILEf7h0i"},
        {"abcdefghijklmnopqrstuvwxyz", "$2a$06$.rCVZVOThsIa97pEDOxvGuRRgzG64bvtJ0938xuqzv18d3ZpQhstC"},
        {"~!@#$%^&*()      ~!@#$%^&*()PNBFRD", "$2a$06$fPIsBO8qRqkjj273rfaOI.HtSV9jLDpTbZn782DC6/t7qT67P6FfO"},
        {"", "$2a$08$HqWuK6/Ng6sg9gQzbLrgb.Tl.ZHfXLhvt/SgVyWhQqgqcZ7ZuUtye"},
        {"a", "$2a$08$cfcvVd2aQ8CMvoMpP2EBfeodLEkkFJ9umNEfPD18.hUF62qqlC/V."},
        {"abc", "$2a$08$Ro0CUfOqk6cXEKf3dyaM7OhSCvnwM9s4wIX9JeLapehKK5YdLxKcm"},
        {"abcdefghijklmnopqrstuvwxyz", "$2a$08$aTsUwsyowQuzRrDqFflhgekJ8d9/7Z3GV3UcgvzQW3J5zMyrTvlz."},
        {"~!@#$%^&*()      ~!@#$%^&*()PNBFRD", "$2a$08$Eq2r4G/76Wv39MzSX262huzPz612MZiYHVUJe/OcOql2jo4.9UxTW"},
        {"", "$2a$10$k1wbIrmNyFAPwPVPSVa/zecw2BCEnBwVS2GbrmgzxFUOqW9dk4TCW"},
        {"a", "$2a$10$k87L/MF28Q673VKh8/cPi.SUl7MU/rWuSiIDDFayrKk/1tBsSQu4u"},
        {"abc", "$2a$10$WvvTPHKwdBJ3uk0Z37EMR.hLA2W6N9AEBhEgrAOljy2Ae5MtaSIUi"},
        {"abcdefghijklmnopqrstuvwxyz", "$2a$10$fVH8e28OQRj9tqiDXs1e1uxpsjN0c7II7YPKXua2NAKYvM6iQk7dq"},
        {"~!@#$%^&*()      ~!@#$%^&*()PNBFRD", "$2a$10$LgfYWkbzEvQ4JakH7rOvHe0y8pHKF9OaFgwUZ2q7W2FFZmZzJYlfS"},
    };
    return vetores;
}

bool TBCrypt4D::SelfTest() { return SelfTest(VetoresPublicados()); }

// Returns true or raises an exception at the first failure; it never returns false. It hashes at
// costs up to 12, so it takes noticeable time.
bool TBCrypt4D::SelfTest(const std::vector<Vetor>& vetores) {
    auto falhou = [](const std::string& senha, const std::string& calculado, const std::string& esperado) {
        return EBCryptException("bcrypt self-test failed. Password: \"" + senha + "\" Actual hash \"" + calculado +
                                "\" Expected hash: \"" + esperado + "\"");
    };
    // A published vector: its salt re-encodes unchanged and its password hashes to its string.
    auto confereVetor = [&falhou](const Vetor& v) {
        Partes p;
        // The last salt character carries only 2 useful bits, so a properly encoded salt ends in
        // '.', 'O', 'e' or 'u' (values 0, 16, 32, 48). Re-encoding would show any other ending as
        // a difference.
        if (!TryParseHashString(v.hash, p) || p.enhanced ||
            v.hash.compare(v.hash.rfind('$') + 1, 22, BsdBase64Encode(p.sal)) != 0)
            throw EBCryptException("bcrypt self-test failed: invalid versionsalt \"" + v.hash + "\"");
        const std::string calculado = Formata(p, HashPassword(v.senha, p.sal, p.custo));
        if (calculado != v.hash) throw falhou(v.senha, calculado, v.hash);
    };
    for (const auto& v : vetores) confereVetor(v);
    // Base64 of bcrypt: every length re-encodes unchanged.
    for (size_t n = 1; n <= 24; ++n) {
        std::string bytes;
        // The pattern wraps past 255 to spread the byte values, and lengths 1 to 24 cover all
        // three remainders of the encoder.
        for (size_t i = 0; i < n; ++i) bytes += static_cast<char>(i * 37 + 11);
        std::string volta;
        if (!BsdBase64Decode(BsdBase64Encode(bytes), n, volta) || volta != bytes)
            throw EBCryptException("BSDBase64 encoder self-test failed");
    }
    if (GenerateSalt().size() != 16) throw EBCryptException("BCrypt selftest failed; invalid salt length");
    auto confere = [](const std::string& senha) {
        // Cost 4 is the lowest allowed and keeps these many round trips quick. Each call draws a
        // new salt, so the check has to recover it from the string.
        const std::string h = HashPassword(senha, 4);
        if (h.size() != 60) throw EBCryptException("hash creation failed");
        if (!CheckPassword(senha, h))
            throw EBCryptException("bcrypt self-test failed. Password: \"" + senha + "\" Actual hash \"" + h +
                                   "\" Expected hash: \"" + h + "\"");
    };
    confere("Ünïcödé àçêñtõs");
    const std::string frase = "The quick brown fox jumps over the lazy dog";
    // The upper bound is inclusive and i starts at 0, so both the empty password and the full
    // phrase are tried.
    for (size_t i = 0; i <= frase.size(); ++i) confere(frase.substr(0, i));
    // A published vector of cost 12.
    confereVetor({"", "$2a$12$k42ZFHFWqBp3vWli.nIn8uYyIkbvYRvodzbfbK18SSsY.CsIQPlxO"});
    // Beyond byte 72 nothing counts; before it every byte does.
    const std::string longa(72, 'a');
    // One salt serves all four hashes, since different salts would make them differ whatever the
    // password. The letter after 72 characters is byte 73 and is cut off; after 70 it is byte 71
    // and must change the hash.
    const std::string sal = GenerateSalt();
    if (HashPassword(longa + "b", sal, 4) != HashPassword(longa + "c", sal, 4) ||
        HashPassword(std::string(70, 'a') + "b", sal, 4) == HashPassword(std::string(70, 'a') + "c", sal, 4))
        throw EBCryptException("bcrypt self-test failed. Password: \"" + longa + "\"");
    // Text preparation: NFKC.
    struct Par { const char* entrada; const char* esperado; };
    // "e" plus a combining accent composes into one letter, the "fi" ligature splits into two, and
    // the no-break, en and ideographic spaces become a plain space.
    for (Par par : {Par{"e\xCC\x81", "\xC3\xA9"}, Par{"\xEF\xAC\x81", "fi"}, Par{"\xC2\xA0", " "},
                    Par{"\xE2\x80\x82", " "}, Par{"\xE3\x80\x80", " "}}) {
        if (PasswordBytes(par.entrada) != std::string(par.esperado) + '\0')
            throw EBCryptException(std::string("Failed to validate unicode string \"") + par.entrada + "\"");
    }
    // The SHA-256 pre-hash of a known word (its prepared bytes, the terminating zero included).
    const std::string preHash = Prehash256("password");
    if (preHash != "4FJLBADjeXNdlxetiQ7CRAL1Tu6AYOqSoiT3TBF9hOa=")
        throw falhou("password", preHash, "4FJLBADjeXNdlxetiQ7CRAL1Tu6AYOqSoiT3TBF9hOa=");
    return true;
}

}  // namespace qvor::libraries
