#pragma once
// Stored-value cipher of the integration settings: an AES-256-shaped block function applied block by
// block (every block XORed with the same vector, no chaining), zero fill on the last block, zero bytes
// stripped on deciphering, optional MIME Base64. The round function keeps the two places where it
// differs from the published AES (the key schedule's substitution and the byte order of the round
// keys), because stored values are read back through the same function.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qvor::integracao {

// Errors of the cipher (wrong key or vector length, text that is not Base64).
class ErroCrypt : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The block function alone. With both deviations off it is AES-256 as published.
struct OpcoesBlocoAES {
    bool substituicaoReduzida = true;      // key schedule substitutes only the least significant byte
    bool chaveLinhaMenosSignificativa = true;  // row 0 takes the least significant byte of a round-key word
};

class BlocoAES {
public:
    explicit BlocoAES(const std::array<uint8_t, 32>& chave, OpcoesBlocoAES opcoes = {});
    void Cifra(uint8_t bloco[16]) const;
    void Decifra(uint8_t bloco[16]) const;

private:
    void AdicionaChave(uint8_t estado[16], int rodada) const;
    std::array<uint32_t, 60> w_{};
    OpcoesBlocoAES opcoes_;
};

class TAESCrypt {
public:
    // AKey and AIV in Base64 (32 and 16 bytes).
    TAESCrypt(std::string_view AKey, std::string_view AIV);

    // Byte forms.
    std::string EncryptBytes(std::string_view AText, bool ABase64) const;
    std::string DecryptBytes(std::string_view ACypher, bool ABase64) const;
    // Text forms: UTF-8 text, taken to Windows-1252 first and back after.
    std::string Encrypt(std::string_view AText, bool ABase64) const;
    std::string Decrypt(std::string_view ACypher, bool ABase64) const;

    static std::string RandomIV(bool AMD5);
    static std::string RandomKey(bool AMD5);

private:
    std::array<uint8_t, 32> FKey{};
    std::array<uint8_t, 16> FIV{};
    BlocoAES bloco_;
};

// Base64 with "=" padding; MIME lines of at most 76 characters separated by CR LF when `mime`.
std::string CodificaBase64(std::string_view bytes, bool mime);
// Decodes Base64, skipping line breaks (CR, LF); ErroCrypt on any other character outside the alphabet.
std::string DecodificaBase64(std::string_view texto);

}  // namespace qvor::integracao
