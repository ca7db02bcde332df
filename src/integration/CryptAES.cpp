#include "integration/CryptAES.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>

#include "platform/db/Charset.h"

namespace qvor::integracao {
namespace {

uint8_t Mul(uint8_t a, uint8_t b) {
    uint8_t p = 0;
    while (b) {
        if (b & 1) p ^= a;
        const bool alto = a & 0x80;
        a = static_cast<uint8_t>(a << 1);
        if (alto) a ^= 0x1B;
        b >>= 1;
    }
    return p;
}

struct Tabelas {
    uint8_t s[256];
    uint8_t inv[256];
    Tabelas() {
        for (int x = 0; x < 256; ++x) {
            uint8_t i = 0;
            if (x) {
                for (int y = 1; y < 256; ++y)
                    if (Mul(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) { i = static_cast<uint8_t>(y); break; }
            }
            uint8_t r = i;
            for (int k = 1; k <= 4; ++k) r ^= static_cast<uint8_t>((i << k) | (i >> (8 - k)));
            s[x] = static_cast<uint8_t>(r ^ 0x63);
        }
        for (int x = 0; x < 256; ++x) inv[s[x]] = static_cast<uint8_t>(x);
    }
};

const Tabelas& T() {
    static const Tabelas t;
    return t;
}

uint32_t SubWord(uint32_t w) {
    const auto& s = T().s;
    return (uint32_t(s[w >> 24]) << 24) | (uint32_t(s[(w >> 16) & 0xFF]) << 16) |
           (uint32_t(s[(w >> 8) & 0xFF]) << 8) | s[w & 0xFF];
}

// The key schedule's own substitution: the least significant byte takes the S-box value of the most
// significant one; the other three bytes stay.
uint32_t SubstituicaoReduzida(uint32_t w) { return (w & 0xFFFFFF00u) | T().s[w >> 24]; }

void SubBytes(uint8_t st[16]) { for (int i = 0; i < 16; ++i) st[i] = T().s[st[i]]; }
void InvSubBytes(uint8_t st[16]) { for (int i = 0; i < 16; ++i) st[i] = T().inv[st[i]]; }

// State byte of row r, column c is st[r + 4c].
void ShiftRows(uint8_t st[16]) {
    uint8_t t[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t[r + 4 * c] = st[r + 4 * ((c + r) % 4)];
    std::memcpy(st, t, 16);
}
void InvShiftRows(uint8_t st[16]) {
    uint8_t t[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t[r + 4 * ((c + r) % 4)] = st[r + 4 * c];
    std::memcpy(st, t, 16);
}
void MixColumns(uint8_t st[16]) {
    for (int c = 0; c < 4; ++c) {
        uint8_t* a = st + 4 * c;
        const uint8_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
        a[0] = Mul(a0, 2) ^ Mul(a1, 3) ^ a2 ^ a3;
        a[1] = a0 ^ Mul(a1, 2) ^ Mul(a2, 3) ^ a3;
        a[2] = a0 ^ a1 ^ Mul(a2, 2) ^ Mul(a3, 3);
        a[3] = Mul(a0, 3) ^ a1 ^ a2 ^ Mul(a3, 2);
    }
}
void InvMixColumns(uint8_t st[16]) {
    for (int c = 0; c < 4; ++c) {
        uint8_t* a = st + 4 * c;
        const uint8_t a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
        a[0] = Mul(a0, 14) ^ Mul(a1, 11) ^ Mul(a2, 13) ^ Mul(a3, 9);
        a[1] = Mul(a0, 9) ^ Mul(a1, 14) ^ Mul(a2, 11) ^ Mul(a3, 13);
        a[2] = Mul(a0, 13) ^ Mul(a1, 9) ^ Mul(a2, 14) ^ Mul(a3, 11);
        a[3] = Mul(a0, 11) ^ Mul(a1, 13) ^ Mul(a2, 9) ^ Mul(a3, 14);
    }
}

std::string Aleatorio(size_t n, bool md5) {
    std::string bytes(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(n)) != 1)
        throw ErroCrypt("Falha do gerador de números aleatórios do sistema.");
    std::string b64 = CodificaBase64(bytes, true);
    if (!md5) return b64;
    unsigned char dig[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(b64.data(), b64.size(), dig, &len, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        out += hex[dig[i] >> 4];
        out += hex[dig[i] & 15];
    }
    return out;
}

}  // namespace

BlocoAES::BlocoAES(const std::array<uint8_t, 32>& chave, OpcoesBlocoAES opcoes) : opcoes_(opcoes) {
    static const uint8_t rcon[] = {0, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1B, 0x36};
    for (int i = 0; i < 8; ++i)
        w_[i] = (uint32_t(chave[4 * i]) << 24) | (uint32_t(chave[4 * i + 1]) << 16) |
                (uint32_t(chave[4 * i + 2]) << 8) | chave[4 * i + 3];
    for (int i = 8; i < 60; ++i) {
        uint32_t t = w_[i - 1];
        if (i % 8 == 0) {
            t = (t << 8) | (t >> 24);
            t = opcoes_.substituicaoReduzida ? SubstituicaoReduzida(t) : SubWord(t);
            t ^= uint32_t(rcon[i / 8]) << 24;
        } else if (i % 8 == 4) {
            t = opcoes_.substituicaoReduzida ? SubstituicaoReduzida(t) : SubWord(t);
        }
        w_[i] = w_[i - 8] ^ t;
    }
}

void BlocoAES::AdicionaChave(uint8_t st[16], int k) const {
    for (int c = 0; c < 4; ++c) {
        const uint32_t w = w_[4 * k + c];
        for (int r = 0; r < 4; ++r) {
            const int desloc = opcoes_.chaveLinhaMenosSignificativa ? 8 * r : 24 - 8 * r;
            st[r + 4 * c] ^= static_cast<uint8_t>(w >> desloc);
        }
    }
}

void BlocoAES::Cifra(uint8_t st[16]) const {
    AdicionaChave(st, 0);
    for (int k = 1; k <= 13; ++k) {
        SubBytes(st);
        ShiftRows(st);
        MixColumns(st);
        AdicionaChave(st, k);
    }
    SubBytes(st);
    ShiftRows(st);
    AdicionaChave(st, 14);
}

void BlocoAES::Decifra(uint8_t st[16]) const {
    AdicionaChave(st, 14);
    InvShiftRows(st);
    InvSubBytes(st);
    for (int k = 13; k >= 1; --k) {
        AdicionaChave(st, k);
        InvMixColumns(st);
        InvShiftRows(st);
        InvSubBytes(st);
    }
    AdicionaChave(st, 0);
}

std::string CodificaBase64(std::string_view bytes, bool mime) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    if (!mime || out.size() <= 76) return out;
    std::string linhas;
    for (size_t i = 0; i < out.size(); i += 76) {
        if (i) linhas += "\r\n";
        linhas += out.substr(i, 76);
    }
    return linhas;
}

std::string DecodificaBase64(std::string_view texto) {
    std::string limpo;
    for (char ch : texto) {
        if (ch == '\r' || ch == '\n') continue;
        const bool valido = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                            ch == '+' || ch == '/' || ch == '=';
        if (!valido) throw ErroCrypt("Texto Base64 inválido.");
        limpo += ch;
    }
    if (limpo.empty()) return {};
    if (limpo.size() % 4 != 0) throw ErroCrypt("Texto Base64 inválido.");
    const auto pad = limpo.find('=');
    if (pad != std::string::npos && (pad < limpo.size() - 2 || limpo.find_first_not_of('=', pad) != std::string::npos))
        throw ErroCrypt("Texto Base64 inválido.");
    std::string out(limpo.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(limpo.data()), static_cast<int>(limpo.size()));
    if (n < 0) throw ErroCrypt("Texto Base64 inválido.");
    size_t tam = static_cast<size_t>(n);
    if (limpo.ends_with("==")) tam -= 2;
    else if (limpo.ends_with("=")) tam -= 1;
    out.resize(tam);
    return out;
}

namespace {
template <size_t N>
std::array<uint8_t, N> Decodifica(std::string_view b64, const char* mensagem) {
    const std::string bytes = DecodificaBase64(b64);
    if (bytes.size() != N) throw ErroCrypt(mensagem);
    std::array<uint8_t, N> a{};
    std::memcpy(a.data(), bytes.data(), N);
    return a;
}
}  // namespace

TAESCrypt::TAESCrypt(std::string_view AKey, std::string_view AIV)
    : FKey(Decodifica<32>(AKey, "Key length differ of default (32 bytes).")),
      FIV(Decodifica<16>(AIV, "IV length differ of default (16 bytes).")),
      bloco_(FKey) {}

std::string TAESCrypt::EncryptBytes(std::string_view AText, bool ABase64) const {
    std::string out;
    out.reserve((AText.size() + 15) / 16 * 16);
    for (size_t i = 0; i < AText.size(); i += 16) {
        uint8_t b[16] = {};
        std::memcpy(b, AText.data() + i, std::min<size_t>(16, AText.size() - i));
        for (int k = 0; k < 16; ++k) b[k] ^= FIV[k];
        bloco_.Cifra(b);
        out.append(reinterpret_cast<const char*>(b), 16);
    }
    return ABase64 ? CodificaBase64(out, true) : out;
}

std::string TAESCrypt::DecryptBytes(std::string_view ACypher, bool ABase64) const {
    std::string dados = ABase64 ? DecodificaBase64(ACypher) : std::string(ACypher);
    std::string out;
    for (size_t i = 0; i < dados.size(); i += 16) {
        uint8_t b[16] = {};
        std::memcpy(b, dados.data() + i, std::min<size_t>(16, dados.size() - i));
        bloco_.Decifra(b);
        for (int k = 0; k < 16; ++k) {
            b[k] ^= FIV[k];
            if (b[k]) out += static_cast<char>(b[k]);
        }
    }
    return out;
}

std::string TAESCrypt::Encrypt(std::string_view AText, bool ABase64) const {
    const std::string bytes = db::Utf8ToWin1252(AText, db::Unrepresentable::Question);
    return db::Win1252ToUtf8(EncryptBytes(bytes, ABase64));
}

std::string TAESCrypt::Decrypt(std::string_view ACypher, bool ABase64) const {
    const std::string bytes = db::Utf8ToWin1252(ACypher, db::Unrepresentable::Question);
    return db::Win1252ToUtf8(DecryptBytes(bytes, ABase64));
}

std::string TAESCrypt::RandomIV(bool AMD5) { return Aleatorio(16, AMD5); }
std::string TAESCrypt::RandomKey(bool AMD5) { return Aleatorio(32, AMD5); }

}  // namespace qvor::integracao
