/*
 * Converts small values to text and back for other units: error locations, GUIDs, file names,
 * dates, digests and CSV. Nothing changeable is kept between calls, but a stream or dataset handed
 * in is moved while it is read. The MD5 functions share one context wrapper, and its hexadecimal
 * writer also produces the GUID digits. The CSV export first builds the whole text in memory,
 * walking the records from first to last, and then creates the folder and hands the text over for
 * writing.
 */
#include "shell/QVORUtils.h"

#include "shell/RotinasGerais.h"
#include "shell/SalvaArquivoXML.h"
#include "shell/Utf8Interno.h"

#include "platform/db/Dataset.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>

#include <openssl/evp.h>

namespace qvor::shell {
namespace {

bool EmBranco(std::string_view t) { return Trim(t).empty(); }

// The high four bits of each byte come first, so 0x4F gives "4F" and n bytes give 2n digits.
std::string Hex(const unsigned char* dados, std::size_t n) {
    static constexpr char kDigitos[] = "0123456789ABCDEF";
    std::string saida;
    saida.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        saida.push_back(kDigitos[dados[i] >> 4]);
        saida.push_back(kDigitos[dados[i] & 0xF]);
    }
    return saida;
}

// Owns the OpenSSL context of one MD5 calculation: construct it, call Adiciona for each block in
// order, then Final once. Nothing starts the context again after Final, so another digest needs
// another object. A failing OpenSSL call becomes a std::runtime_error.
class ContextoMD5 {
public:
    ContextoMD5() : ctx_(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
        if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) != 1) {
            throw std::runtime_error("Não foi possível iniciar o cálculo do MD5.");
        }
    }
    void Adiciona(const char* dados, std::size_t n) {
        // An empty block never reaches OpenSSL, so `dados` may be null when n is 0, as it is for a
        // default string_view; the digest is then that of no data.
        if (n > 0 && EVP_DigestUpdate(ctx_.get(), dados, n) != 1) {
            throw std::runtime_error("Falha no cálculo do MD5.");
        }
    }
    std::string Final() {
        // EVP_MAX_MD_SIZE has room for the largest digest OpenSSL produces. MD5 fills 16 bytes and
        // sets `tamanho` to 16, hence 32 digits.
        unsigned char resumo[EVP_MAX_MD_SIZE];
        unsigned int tamanho = 0;
        if (EVP_DigestFinal_ex(ctx_.get(), resumo, &tamanho) != 1) throw std::runtime_error("Falha no cálculo do MD5.");
        return Hex(resumo, tamanho);
    }

private:
    // The context is freed through this deleter even when the constructor throws, because the
    // member is already complete by the time its body runs.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx_;
};

}  // namespace

std::string TQVORUtil::FormatarUnitMetodoErro(std::string_view unit, std::string_view metodo, std::string_view erro) {
    std::string r;
    if (!EmBranco(unit)) r += "[" + std::string(unit) + "] ";
    if (!EmBranco(metodo)) {
        r += metodo;
        // The colon needs text on both sides: "U", "M", "E" give "[U] M: E", while a blank error
        // gives "[U] M" and a blank method "[U] E".
        if (!EmBranco(erro)) r += ": ";
    }
    if (!EmBranco(erro)) r += erro;
    return r;
}

std::string TQVORUtil::RemoverZerosEsquerda(std::string_view numero) {
    // The search stops at the first character that is not "0", whatever it is: "0012" gives "12",
    // but "-012" stays unchanged. An empty text finds nothing, like one of zeros, and gives an
    // empty text.
    const std::size_t primeiro = numero.find_first_not_of('0');
    return primeiro == std::string_view::npos ? std::string() : std::string(numero.substr(primeiro));
}

std::string TQVORUtil::GerarGUID(bool removerChaves) {
    std::random_device origem;
    // The distribution works on unsigned because the standard does not allow character types here;
    // the draws stay within 0 to 255, so the cast to a byte loses nothing.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char b[16];
    for (unsigned char& x : b) x = static_cast<unsigned char>(byte(origem));
    // The high half of the byte is cleared before the 4 is set, so the third group of the GUID
    // begins with "4": 0xB7 becomes 0x47.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    // Six random bits stay and the top two become 10, so the fourth group begins with 8, 9, A or
    // B: 0xFF becomes 0xBF.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // variant RFC 4122
    const std::string h = Hex(b, 16);
    const std::string guid = h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) +
                             "-" + h.substr(20, 12);
    return removerChaves ? guid : "{" + guid + "}";
}

std::string TQVORUtil::NormalizarNomeArquivo(std::string_view nome) {
    std::string r(nome);
    // Working byte by byte does not break accented letters: the bytes of a multi-byte UTF-8
    // character are 0x80 or higher and match none of the cases.
    for (char& c : r) {
        switch (c) {
            case '\t': case '\n': case '\r': case ' ': case '"': case '*': case '+': case '/':
            case ':': case '<': case '>': case '?': case '\\': case '|':
                c = '_';
                break;
            default:
                break;
        }
    }
    // Trimming comes after the replacement, so outer blanks are already "_" and survive: " a b"
    // gives "_a_b".
    return Trim(r);
}

std::string TQVORUtil::AnalisarCodigoRetornoShellExecute(unsigned codigo) {
    // ShellExecute reports success with a value above 32, so there is no error to describe.
    if (codigo > 32) return {};
    // Built on the first call that gets this far and reused afterwards. Codes without an entry are
    // expected: 1 gives "Código do erro (1): não documentado".
    static const std::map<unsigned, std::string> kDescricoes{
        {0, "Sistema operacional com falta de memória ou recursos"},
        {2, "Arquivo especificado não foi encontrado"},
        {3, "Caminho do arquivo/diretório especificado não foi encontrado"},
        {5, "Windows 95: sistema operacional negou acesso ao arquivo especificado"},
        {8, "Windows 95: não há memória suficiente para completar operação"},
        {10, "Versão incorreta do sistema operacional Windows"},
        {11, "O arquivo .EXE é inválido (não-Win32 .EXE ou .EXE corrompido)"},
        {12, "Aplicação foi desenvolvida para um sistema operacional diferente"},
        {13, "Aplicação foi desenvolvida para MS-DOS 4.0"},
        {15, "Tentativa de carregar um programa \"real-mode\""},
        {16, "Tentativa de carregar uma segunda instância da aplicação com segmentos de dados \"non-readonly\""},
        {19, "Tentativa de carregar um arquivo de aplicativo compactado"},
        {20, "Falha em alguma DLL requerida"},
        {26, "Uma violação de compartilhamento ocorreu"},
        {27, "A associação do nome do arquivo está incompleta ou inválida"},
        {28, "The DDE transaction could not be completed because the request timed out"},
        {29, "The DDE transaction failed"},
        {30, "The DDE transaction could not be completed because other DDE transactions were being processed"},
        {31, "Nenhuma aplicação associada à extensão no nome do arquivo fornecido"},
        {32, "Windows 95: DLL especificada não encontrada"},
    };
    const auto it = kDescricoes.find(codigo);
    const std::string descricao = it != kDescricoes.end() ? it->second : "não documentado";
    return "Código do erro (" + std::to_string(codigo) + "): " + descricao;
}

qvor::db::TDateTime TQVORUtil::StrToDateTimeFmt(std::string_view texto, std::string_view layout) {
    // Positions found in the layout are used directly in the text, so the two must have equal
    // length.
    if (texto.size() != layout.size() || texto.empty()) return 0;
    std::string l(layout);
    for (char& c : l) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    // The first D, M and Y mark where each number starts. "DD/MM/YYYY" gives 0, 3 and 6, so
    // "25/12/2024" is read as 25, 12 and 2024. The separators in the text are not compared with
    // those of the layout.
    const std::size_t d = l.find('D');
    const std::size_t m = l.find('M');
    const std::size_t y = l.find('Y');
    if (d == std::string::npos || m == std::string::npos || y == std::string::npos) return 0;
    auto numero = [&](std::size_t pos, std::size_t n, int& valor) {
        // A letter too close to the end of the layout would ask for digits past the text; this
        // refuses the date instead of reading a shortened number.
        if (pos + n > texto.size()) return false;
        valor = 0;
        for (char c : texto.substr(pos, n)) {
            if (c < '0' || c > '9') return false;
            valor = valor * 10 + (c - '0');
        }
        return true;
    };
    int dia = 0, mes = 0, ano = 0;
    if (!numero(d, 2, dia) || !numero(m, 2, mes)) return 0;
    // The total length of six is what selects a two-digit year. With "DDMMYY", "010250" gives 2050
    // and "010251" gives 1951.
    if (texto.size() == 6) {
        if (!numero(y, 2, ano)) return 0;
        ano += ano <= 50 ? 2000 : 1900;
    } else if (!numero(y, 4, ano)) {
        return 0;
    }
    qvor::db::TDateTime data = 0;
    return qvor::db::TryEncodeDate(ano, mes, dia, data) ? data : 0;
}

std::string TQVORUtil::MemoryStreamToString(std::istream& fluxo) {
    // the whole content, from its first byte, whatever the position; the position stays where it was
    fluxo.clear();
    // The state flags had to be cleared first: after an earlier read to the end, tellg() would
    // return -1 and a stream that can be positioned would look as if it could not.
    const std::istream::pos_type posicao = fluxo.tellg();
    const bool posicionavel = posicao != std::istream::pos_type(-1);
    if (posicionavel) fluxo.seekg(0, std::ios::beg);
    std::string r;
    // The last block is usually short: read() then fails, yet gcount() still tells how many bytes
    // arrived, and the loop keeps them. 10000 bytes come as 8192, then 1808, then 0, which ends
    // the loop.
    char buf[8192];
    while (fluxo.read(buf, sizeof buf) || fluxo.gcount() > 0) r.append(buf, static_cast<std::size_t>(fluxo.gcount()));
    // Reading to the end leaves the fail flag set, and seekg() does not move a stream in that
    // state, so the flags are cleared before the position is restored.
    if (posicionavel) {
        fluxo.clear();
        fluxo.seekg(posicao);
    }
    return r;
}

// Digests from the current position and does not rewind, unlike MemoryStreamToString; the stream
// is left at its end with its end flags set.
std::string TQVORUtil::MD5(std::istream& fluxo) {
    ContextoMD5 ctx;
    char buf[65536];
    while (fluxo.read(buf, sizeof buf) || fluxo.gcount() > 0) ctx.Adiciona(buf, static_cast<std::size_t>(fluxo.gcount()));
    // Reaching the end also makes read() fail, so bad() is what tells a real read error from
    // normal completion. Without it a partly read stream would yield a digest that looks valid.
    if (fluxo.bad()) throw std::runtime_error("Falha na leitura dos dados para o cálculo do MD5.");
    return ctx.Final();
}

std::string TQVORUtil::MD5(const std::filesystem::path& arquivo) {
    // Binary mode keeps the bytes as stored; on Windows, text mode would translate line ends and
    // change the digest.
    std::ifstream entrada(arquivo, std::ios::binary);
    if (!entrada) {
        throw std::filesystem::filesystem_error("Não foi possível abrir o arquivo", arquivo,
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    }
    return MD5(entrada);
}

std::string TQVORUtil::MD5Bytes(std::string_view bytes) {
    ContextoMD5 ctx;
    ctx.Adiciona(bytes.data(), bytes.size());
    return ctx.Final();
}

namespace {

// Maps one code point to one code point, so the ranges are tested in ascending order and each test
// relies on the earlier ones having returned.
char32_t Maiuscula(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c < 0xE0) return c;
    if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;   // à to þ, but the division sign
    if (c == 0xFF) return 0x178;                        // ÿ
    if (c <= 0x17F) {
        // Latin Extended-A: capital and small letters in pairs, the small one odd, but for the runs
        // Ĺ..ň and Ź..ž where it is even
        if (c == 0x131) return U'I';                    // dotless i
        // These letters have no partner in the pairing. By the parity rule below, ŉ (0x149) would
        // turn into ň and ſ (0x17F) into ž.
        if (c == 0x138 || c == 0x149 || c == 0x17F) return c;
        // Inside these runs ł (0x142, even) becomes Ł (0x141); outside them ą (0x105, odd) becomes
        // Ą (0x104).
        const bool parPequenoPar = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (parPequenoPar) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    // Subtracting 0x20 from the final sigma, 0x3C2, would give 0x3A2, which is not an assigned
    // character.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;   // α to ω (final sigma stays)
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;                 // а to я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;                 // ѐ to џ
    return c;
}

// The text in upper case letter by letter, accented letters included ("Código" -> "CÓDIGO"): Latin letters
// with their accents, Greek and Cyrillic; "ß" and every other character stay.
std::string MaiusculasTexto(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (char32_t c : detalhe::DecodificaUtf8(texto)) detalhe::AnexaUtf8(saida, Maiuscula(c));
    return saida;
}

}  // namespace

std::string TQVORUtil::DataSetToCSV(qvor::db::Dataset* dataset, const Legendas* legendas) {
    if (dataset == nullptr || !dataset->IsOpen() || dataset->IsEmpty()) return {};
    // Changes ASCII letters alone, which serves for field names; captions go through
    // MaiusculasTexto so that their accents are raised too.
    auto maiusculas = [](std::string t) {
        for (char& c : t) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        }
        return t;
    };
    auto minusculas = [](std::string t) {
        for (char& c : t) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        }
        return t;
    };
    const int n = dataset->FieldCount();
    // Whether field i enters, and its caption; the "<img " test looks at the current record.
    auto entra = [&](int i, std::string* legenda) {
        qvor::db::Field& campo = dataset->FieldAt(i);
        // Searching backwards from position 0 can match at the very start only, so "<img " further
        // inside a value does not exclude the field.
        if (campo.AsString().rfind("<img ", 0) == 0) return false;
        if (minusculas(campo.Name()).find("iconx") != std::string::npos) return false;
        if (legendas != nullptr) {
            // The field name is raised before the lookup, so the map's keys must be in upper case:
            // a field "Nome" is found under "NOME", never under "Nome".
            const auto it = legendas->find(maiusculas(campo.Name()));
            if (it == legendas->end()) return false;
            if (legenda) *legenda = it->second;
        } else if (legenda) {
            *legenda = campo.Name();
        }
        return true;
    };
    std::string texto;
    for (int i = 0; i < n; ++i) {
        std::string legenda;
        if (entra(i, &legenda)) texto += MaiusculasTexto(legenda) + ";";
    }
    texto += "\r\n";
    for (dataset->First(); !dataset->Eof(); dataset->Next()) {
        for (int i = 0; i < n; ++i) {
            if (!entra(i, nullptr)) continue;
            std::string valor = dataset->FieldAt(i).AsString();
            std::string limpo;
            for (std::size_t k = 0; k < valor.size(); ++k) {
                // Both characters of the pair are consumed, so a line break leaves one blank:
                // "a;b", CR LF, "c" becomes "ab c". Dropping the semicolons keeps a value from
                // being split into two columns.
                if (valor[k] == '\r' && k + 1 < valor.size() && valor[k + 1] == '\n') {
                    limpo.push_back(' ');
                    ++k;
                } else if (valor[k] != ';') {
                    limpo.push_back(valor[k]);
                }
            }
            texto += limpo + ";";
        }
        texto += "\r\n";
    }
    return texto;
}

void TQVORUtil::ExportarDataSetToCSV(qvor::db::Dataset* dataset, const std::filesystem::path& arquivo,
                                     const Legendas* legendas) {
    // Checked here as well as in DataSetToCSV, so that without records neither the folder nor a
    // file holding just the byte-order mark is created.
    if (dataset == nullptr || !dataset->IsOpen() || dataset->IsEmpty()) return;
    // The text is complete before the disk is touched; an exception while reading the records
    // leaves an existing file as it was.
    const std::string texto = DataSetToCSV(dataset, legendas);
    // A bare file name such as "saida.csv" has no parent path, so no folder is checked or created
    // for it.
    if (arquivo.has_parent_path() && !VerificaDiretorio(arquivo.parent_path(), true)) {
        throw ErroArquivo("Não foi possível criar a pasta " + arquivo.parent_path().string() + ".");
    }
    GravaArquivoAtomico(arquivo, "\xEF\xBB\xBF" + texto);
}

}  // namespace qvor::shell
