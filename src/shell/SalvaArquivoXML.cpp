#include "shell/SalvaArquivoXML.h"

#include "shell/RotinasGerais.h"

#include "platform/db/Connection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvor::shell {
namespace {

// Answers whether it replaced anything.
bool SubstituiTodos(std::string& texto, std::string_view de, std::string_view por) {
    if (de.empty()) return false;
    bool trocou = false;
    std::size_t pos = 0;
    while ((pos = texto.find(de, pos)) != std::string::npos) {
        texto.replace(pos, de.size(), por);
        pos += por.size();
        trocou = true;
    }
    return trocou;
}

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// A decimal comma becomes a point only where the whole content of an element is an optionally
// signed number with one decimal comma: ">-?digits,digits<". Commas inside any other text stay. The
// change keeps the length and writes nothing but '.' over a ','; as neither a line end nor a CR is part
// of the pattern, a run of lines is changed as each of its lines would be.
bool TrocaVirgulaDecimal(char* linha, std::size_t n) {
    bool trocou = false;
    std::size_t pos = 0;
    for (const char* q; pos < n && (q = static_cast<const char*>(std::memchr(linha + pos, '>', n - pos)));) {
        pos = static_cast<std::size_t>(q - linha);
        std::size_t i = pos + 1;
        if (i < n && linha[i] == '-') ++i;
        const std::size_t inicioInteiro = i;
        while (i < n && EhDigito(linha[i])) ++i;
        if (i == inicioInteiro || i >= n || linha[i] != ',') { ++pos; continue; }
        const std::size_t virgula = i++;
        const std::size_t inicioDecimais = i;
        while (i < n && EhDigito(linha[i])) ++i;
        if (i == inicioDecimais || i >= n || linha[i] != '<') { ++pos; continue; }
        linha[virgula] = '.';
        trocou = true;
        pos = i;
    }
    return trocou;
}

bool TrocaVirgulaDecimal(std::string& linha) { return TrocaVirgulaDecimal(linha.data(), linha.size()); }

struct Troca {
    const char* de;
    const char* por;
};

// Element names that the bid family's schemas expect with a namespace prefix (tag beginning "LIC_").
constexpr std::array<Troca, 35> kTrocasLicitacao{{
    {"LoteCompostoItensSim", "ns1:LoteCompostoItensSim"},
    {"TipoObraServicoEng", "ns1:TipoObraServicoEng"},
    {"LocalizacaoObra", "ns1:LocalizacaoObra"},
    {"AssessoriasConsultoriasTecnicas", "ns1:AssessoriasConsultoriasTecnicas"},
    {"AuditoriaObrasServicosEngenharia", "ns1:AuditoriaObrasServicosEngenharia"},
    {"ConsertoInstalacaoManutencaoEm", "ns1:ConsertoInstalacaoManutencaoEm"},
    {"ConservacaoReparacaoManutencaoDe", "ns1:ConservacaoReparacaoManutencaoDe"},
    {"ConstrucaoReformaAmpliacaoDe", "ns1:ConstrucaoReformaAmpliacaoDe"},
    {"ElaboracaoProjetoBasicoProjetoExecutivo", "ns1:ElaboracaoProjetoBasicoProjetoExecutivo"},
    {"EnsaiosTecnologicos", "ns1:EnsaiosTecnologicos"},
    {"EstudosImpactoAmbiental", "ns1:EstudosImpactoAmbiental"},
    {"EstudosViabilidadeTecnicaEconomica", "ns1:EstudosViabilidadeTecnicaEconomica"},
    {"LevantamentoAerofotogrametrico", "ns1:LevantamentoAerofotogrametrico"},
    {"LevantamentosTopograficosBatimetricosGeodesicos", "ns1:LevantamentosTopograficosBatimetricosGeodesicos"},
    {"Outros", "ns1:Outros"},
    {"PericiasAvaliacoes", "ns1:PericiasAvaliacoes"},
    {"SondagensOutrosProcedimentosInvestigacaoGeotecnica", "ns1:SondagensOutrosProcedimentosInvestigacaoGeotecnica"},
    {"ns3:TipoObraServicoEng", "ns1:TipoObraServicoEng"},
    {"ns3:LocalizacaoObra", "ns1:LocalizacaoObra"},
    {"OrcamentoLoteSim", "ns1:OrcamentoLoteSim"},
    {"OrcamentoItemSim", "ns1:OrcamentoItemSim"},
    {"ns3:ClassificacaoEconomica", "ns1:ClassificacaoEconomica"},
    {"ClassificacaoEconomica", "ns1:ClassificacaoEconomica"},
    {"TransferenciasConveniosEstaduais", "ns1:TransferenciasConveniosEstaduais"},
    {"ConvenioFederal", "ns1:ConvenioFederal"},
    {"OperacoesCredito", "ns1:OperacoesCredito"},
    {"ConvenioEstadualNum", "ns1:ConvenioEstadualNum"},
    {"ConvenioFederalNum", "ns1:ConvenioFederalNum"},
    {"PublicacaoCredenciamento", "ns3:PublicacaoCredenciamento"},
    {"ns3:LicitanteSocio", "ns1:LicitanteSocio"},
    {"CPF", "ns1:CPF"},
    {"CNPJ", "ns1:CNPJ"},
    {"OutroDoc", "ns1:OutroDoc"},
    {"LicitanteLoteItens", "ns1:LicitanteLoteItens"},
    {"ClassificacaoEconomicaOutros", "ns1:ClassificacaoEconomicaOutros"},
}};

// Further prefixes of the price-registration-free bid document (tag "LIC_REG_NAO").
constexpr std::array<Troca, 9> kTrocasLicitacaoRegNao{{
    {"EditalPublicacao", "ns1:EditalPublicacao"},
    {"CPFIntegrante", "ns1:CPFIntegrante"},
    {"NomeIntegrante", "ns1:NomeIntegrante"},
    {"AtribuicaoIntegrante", "ns1:AtribuicaoIntegrante"},
    {"CargoOcupadoIntegrante", "ns1:CargoOcupadoIntegrante"},
    {"NaturezaCargoOcupado", "ns1:NaturezaCargoOcupado"},
    {"NumAtoDesignacao", "ns1:NumAtoDesignacao"},
    {"AnoAtoDesignacao", "ns1:AnoAtoDesignacao"},
    {"ns3:IndiceEconomicoOutro-Tipo", "ns1:IndiceEconomicoOutro-Tipo"},
}};

// Element names of the final closing month (tag "_14") that get the suffix.
constexpr std::array<const char*, 34> kNomesSufixo14{
    "DisponibilidadeFinanceira", "DomicilioBancario", "CredorFornecedor", "IdentificadorReceitas",
    "ReceitaArrecadar", "PrevisaoReceitaOrcamentaria", "DotacaoOrcamentaria", "AlteracaoDotacaoOrcamentaria",
    "EmissaoEmpenho", "ReforcoEmpenho", "AnulacaoEmpenho", "CronogramaDesembolsoMensal", "VencimentoEmpenho",
    "InscricaoRPNaoProcessado", "PagamentoEmpenho", "CancelamentoRP", "ArrecadacaoDiaria",
    "ConcessaoAdiantamentos", "UtilizadoAdiantamentos", "DevolucaoAdiantamentos", "ConcessaoConvenios",
    "RecebimentoConvenios", "QuitacaoConvenios", "Contratos", "PreEmpenho", "DotacaoUtilizada",
    "EmpenhoEmitido", "LiquidacaoEmpenho", "OrgaoRecebedor", "TransferenciaPrevidenciaria", "OrgaoConcessor",
    "CronogramaTransferenciasFinanceiras", "CronogramaTransferenciasPrevidenciarias",
    "AntecipacaoReceitaOrcamentaria"};

std::string LinhaMoldura(std::string_view conteudo) {
    // "<!--*" + centred content + "*-->", 58 characters in all.
    constexpr std::size_t kLargura = 58 - 5 - 4;
    std::string meio(conteudo);
    if (meio.size() < kLargura) {
        const std::size_t esquerda = (kLargura - meio.size()) / 2;
        meio = std::string(esquerda, ' ') + meio;
        meio.resize(kLargura, ' ');
    }
    return "<!--*" + meio + "*-->";
}

[[noreturn]] void Utf8Invalido(std::size_t posicao) {
    throw ErroCodificacao("Texto do documento XML com codificação inválida (posição " +
                          std::to_string(posicao) + ").");
}

}  // namespace

std::vector<std::string> BannerXML(std::string_view versao) {
    const std::string moldura = "<!--" + std::string(51, '*') + "-->";
    return {"",
            moldura,
            LinhaMoldura("QVOR TECNOLOGIA EM GESTAO PUBLICA"),
            LinhaMoldura("QVOR - SISTEMA INTEGRADO DE CONTABILIDADE PUBLICA"),
            "<!--*      Q.V.O.R.-GERADOR XML VERSAO(" + std::string(versao) + ")    *-->",
            moldura,
            ""};
}

TRegrasLinhaXML::TRegrasLinhaXML(std::string_view familia) {
    gerais_ = {{R"(<?xml version="1.0"?>)", R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"},
               {R"( xmlns="")", ""},
               {"/murave/xml/conciliacoes \"", "/murave/xml/conciliacoes\""},
               {"/murave/xml/balancos \"", "/murave/xml/balancos\""}};
    auto troca = [this](std::string de, std::string por) { familia_.emplace_back(std::move(de), std::move(por)); };
    auto elemento = [&troca](const Troca& t) {
        troca(std::string("<") + t.de + ">", std::string("<") + t.por + ">");
        troca(std::string("</") + t.de + ">", std::string("</") + t.por + ">");
    };
    auto contem = [&](std::string_view palavra) { return familia.find(palavra) != std::string_view::npos; };
    if (contem("TERMOADITIVO")) {
        troca("<ns3:TAditivoOutros>", "<ns1:TAditivoOutros>");
        troca("</ns3:TAditivoOutros>", "</ns1:TAditivoOutros>");
    }
    // the element's start (whatever follows its name) and its end put under the fi prefix
    auto comPrefixoFi = [&troca](const std::string& nome) {
        troca("<" + nome, "<fi:" + nome);
        troca("</" + nome + ">", "</fi:" + nome + ">");
    };
    if (contem("RECEITA_PREV")) comPrefixoFi("DRPR");
    if (contem("CADASTRO_PARCELAMENTOS_RPPS")) comPrefixoFi("CadastrodeParcelamentoscomRPPS");
    if (contem("MOV_PARCELAMENTOS_RPPS")) comPrefixoFi("ParcelamentoscomRPPS");
    if (contem("PLANEJAMENTO_ODS") || contem("CADASTRO_PLANEJAMENTO")) troca("<NaoAtreladoODS></NaoAtreladoODS>", "<NaoAtreladoODS/>");

    const std::string aparada = Trim(familia);
    if (aparada.rfind("LIC_", 0) == 0) {
        for (const Troca& t : kTrocasLicitacao) elemento(t);
        if (aparada == "LIC_REG_NAO")
            for (const Troca& t : kTrocasLicitacaoRegNao) elemento(t);
    }
    if (!aparada.empty()) {
        troca("BalanceteContabilGeral", "BalanceteContabilGeral" + std::string(familia));
        troca("DetalheMovimentoMensal", "DetalheMovimentoMensal" + std::string(familia));
        if (aparada == "_14") {
            troca("ContasCorrentes>", "ContasCorrentes_14>");
            troca("ContasCorrentes/>", "ContasCorrentes_14/>");
            for (const char* nome : kNomesSufixo14) troca(std::string(nome) + ">", std::string(nome) + "_14>");
        }
    }
    // how common a byte is in a document's lines: blanks and markup most, then letters, then digits and the rest
    auto frequencia = [](char c) {
        if (c == ' ') return 9;
        if (c == '<' || c == '>' || c == '/') return 8;
        if (c >= 'a' && c <= 'z') return 5;
        if (c >= 'A' && c <= 'Z') return 4;
        if (c >= '0' && c <= '9') return 3;
        return 1;
    };
    auto par = [](char a, char b) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(a) << 8 | static_cast<unsigned char>(b));
    };
    std::map<std::uint16_t, std::vector<std::pair<std::uint16_t, std::size_t>>> porPar;
    for (std::size_t k = 0; k < gerais_.size() + familia_.size(); ++k) {
        const std::string& de = Texto(k);
        if (de.size() < 2) {  // no pair to anchor it (an empty text is found in any line): every rule in turn
            nuncaIntacta_ = true;
            continue;
        }
        std::size_t lugar = 0;
        int melhor = 0;
        for (std::size_t i = 0; i + 1 < de.size(); ++i) {
            const auto it = porPar.find(par(de[i], de[i + 1]));
            const int custo = frequencia(de[i]) + frequencia(de[i + 1]) + 2 * static_cast<int>(it == porPar.end() ? 0 : it->second.size());
            if (i == 0 || custo < melhor) {
                lugar = i;
                melhor = custo;
            }
        }
        porPar[par(de[lugar], de[lugar + 1])].emplace_back(static_cast<std::uint16_t>(k), lugar);
    }
    for (auto& [p, regras] : porPar) {
        pares_[p / 64] |= std::uint64_t{1} << (p % 64);
        inicios_[p >> 8] = true;
        ancoras_.push_back(Ancora{p, std::move(regras)});
    }
    // more rules than the sets hold: every rule is looked for in turn
    if (gerais_.size() + familia_.size() > kMaxRegras) nuncaIntacta_ = true;
    for (const auto& [de, por] : familia_)
        if (de.find('.') != std::string::npos) pontoNaFamilia_ = true;
}

// No rule finds its text in the line as it is, so none finds it after the rules before it either (they
// changed nothing), and the decimal comma needs a comma. With a comma and none of the texts, the general
// rules still change nothing; the decimal comma only writes '.' over ',', so a family rule's text found after
// it and not before would take in a '.' it wrote: with no '.' in the family's texts, none is found.
TRegrasLinhaXML::Efeito TRegrasLinhaXML::Exame(std::string_view linha) const {
    if (nuncaIntacta_ || TemTexto(linha)) return Efeito::Todas;
    if (linha.find(',') == std::string_view::npos) return Efeito::Nenhum;
    return pontoNaFamilia_ ? Efeito::Todas : Efeito::SoVirgula;
}

template <typename F>
bool TRegrasLinhaXML::Procura(std::string_view linha, F&& achou) const {
    const char* p = linha.data();
    const std::size_t n = linha.size();
    for (std::size_t onde = 0; onde + 1 < n; ++onde) {
        if (!inicios_[static_cast<unsigned char>(p[onde])]) continue;
        const auto par =
            static_cast<std::uint16_t>(static_cast<unsigned char>(p[onde]) << 8 | static_cast<unsigned char>(p[onde + 1]));
        if ((pares_[par / 64] >> (par % 64) & 1u) == 0) continue;
        const auto a = std::lower_bound(ancoras_.begin(), ancoras_.end(), par, [](const Ancora& x, std::uint16_t v) { return x.par < v; });
        for (const auto& [k, lugar] : a->regras) {
            const std::string& de = Texto(k);
            if (onde >= lugar && de.size() <= n - (onde - lugar) && std::memcmp(p + onde - lugar, de.data(), de.size()) == 0 &&
                achou(k))
                return true;
        }
    }
    return false;
}

bool TRegrasLinhaXML::TemTexto(std::string_view linha) const {
    return Procura(linha, [](std::size_t) { return true; });
}

TRegrasLinhaXML::Conjunto TRegrasLinhaXML::Presentes(std::string_view linha) const {
    Conjunto c{};
    Procura(linha, [&c](std::size_t k) {
        c[k / 64] |= std::uint64_t{1} << (k % 64);
        return false;
    });
    return c;
}

// Every rule in its order, each on what the ones before it made of the line. A rule whose text is not in the
// line changes nothing, so only the rules found are run; the line looked at again after each change that can
// bring a text in (a replacement, or the decimal comma when a family text holds the '.' it writes).
void TRegrasLinhaXML::Reescreve(std::string& linha, Efeito efeito) const {
    if (efeito == Efeito::Nenhum) return;
    if (efeito == Efeito::SoVirgula) {
        TrocaVirgulaDecimal(linha);
        return;
    }
    if (nuncaIntacta_) {
        for (const auto& [de, por] : gerais_) SubstituiTodos(linha, de, por);
        TrocaVirgulaDecimal(linha);
        for (const auto& [de, por] : familia_) SubstituiTodos(linha, de, por);
        return;
    }
    Conjunto presentes = Presentes(linha);
    auto aplica = [&](std::size_t k, const std::pair<std::string, std::string>& regra) {
        if ((presentes[k / 64] >> (k % 64) & 1u) && SubstituiTodos(linha, regra.first, regra.second)) presentes = Presentes(linha);
    };
    for (std::size_t k = 0; k < gerais_.size(); ++k) aplica(k, gerais_[k]);
    if (TrocaVirgulaDecimal(linha) && pontoNaFamilia_) presentes = Presentes(linha);
    for (std::size_t k = 0; k < familia_.size(); ++k) aplica(gerais_.size() + k, familia_[k]);
}

std::string ReescreveLinhaXML(std::string linha, std::string_view familia) {
    TRegrasLinhaXML(familia).Reescreve(linha);
    return linha;
}

std::vector<std::string> MontaLinhasXML(const std::vector<std::string>& linhas, std::string_view familia,
                                        std::string_view versao) {
    const TRegrasLinhaXML regras(familia);
    std::vector<std::string> saida;
    saida.reserve(linhas.size() + 7);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (i == 1) {
            for (std::string& b : BannerXML(versao)) saida.push_back(std::move(b));
        }
        saida.push_back(linhas[i]);
        regras.Reescreve(saida.back());
    }
    return saida;
}

namespace {

// Appends the ISO-8859-1 bytes of UTF-8 text (a character above U+00FF as "&#N;").
void AcrescentaISO88591(std::string& saida, std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // a run of ASCII bytes goes as it is, in one piece
        std::size_t ascii = i;
        for (std::uint64_t oito; ascii + 8 <= s.size(); ascii += 8) {  // eight bytes at a time while none is above 0x7F
            std::memcpy(&oito, s.data() + ascii, 8);
            if (oito & 0x8080808080808080ull) break;
        }
        while (ascii < s.size() && static_cast<unsigned char>(s[ascii]) < 0x80) ++ascii;
        saida.append(s.data() + i, ascii - i);
        i = ascii;
        if (i == s.size()) break;
        const auto b0 = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        char32_t cp = 0;
        if ((b0 & 0xE0) == 0xC0) { n = 2; cp = b0 & 0x1F; }
        else if ((b0 & 0xF0) == 0xE0) { n = 3; cp = b0 & 0x0F; }
        else if ((b0 & 0xF8) == 0xF0) { n = 4; cp = b0 & 0x07; }
        else { Utf8Invalido(i); }
        if (i + n > s.size()) Utf8Invalido(i);
        for (std::size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) Utf8Invalido(i);
            cp = (cp << 6) | (b & 0x3F);
        }
        const bool curtaDemais = (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
        if (curtaDemais || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) Utf8Invalido(i);
        if (cp <= 0xFF) {
            saida.push_back(static_cast<char>(cp));
        } else {
            saida += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
        }
        i += n;
    }
}

}  // namespace

std::string CodificaISO88591(std::string_view s) {
    std::string saida;
    saida.reserve(s.size());
    AcrescentaISO88591(saida, s);
    return saida;
}

// The same bytes as MontaLinhasXML encoded line by line, built in one buffer sized up front: a large
// document is not held a second time as rewritten lines.
std::string MontaBytesArquivoXML(const std::vector<std::string>& linhas, std::string_view familia,
                                 std::string_view versao) {
    std::size_t tamanho = 512;
    for (const std::string& linha : linhas) tamanho += linha.size() + 2;
    std::string bytes;
    bytes.reserve(tamanho);
    auto acrescenta = [&bytes](std::string_view linha) {
        AcrescentaISO88591(bytes, linha);
        bytes += "\r\n";
    };
    const TRegrasLinhaXML regras(familia);
    std::string linha;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (i == 1)
            for (const std::string& b : BannerXML(versao)) acrescenta(b);
        const TRegrasLinhaXML::Efeito efeito = regras.Exame(linhas[i]);
        if (efeito == TRegrasLinhaXML::Efeito::Nenhum) {
            acrescenta(linhas[i]);
        } else {
            linha = linhas[i];
            regras.Reescreve(linha, efeito);
            acrescenta(linha);
        }
    }
    return bytes;
}

namespace {

std::filesystem::path NomeTemporario(const std::filesystem::path& arquivo) {
    return std::filesystem::path(arquivo.string() + ".tmp");
}

// A file of the run that could not be written, synced or renamed: the open run keeps the first such failure.
void AnotaFalha(const std::filesystem::path& arquivo, const std::string& motivo, int erro) {
    if (TArquivosDaExecucao* aberta = TArquivosDaExecucao::Aberta()) aberta->AnotaFalhaDeArquivo(arquivo, motivo, erro);
}

[[noreturn]] void FalhaGravacao(const std::filesystem::path& arquivo, const std::string& motivo, int erro = 0) {
    DescartaTemporario(arquivo);
    AnotaFalha(arquivo, motivo, erro);
    throw ErroArquivo("Não foi possível gravar o arquivo " + arquivo.string() + ": " + motivo);
}
// (said as the user reads it: the disk full, the folder read-only, ...)
[[noreturn]] void FalhaGravacaoErrno(const std::filesystem::path& arquivo, int erro) {
    FalhaGravacao(arquivo, MotivoDoErro(erro), erro);
}

}  // namespace

namespace {

// "<arquivo>.tmp" made anew for writing: a temporary file left there (by a stopped run, perhaps of another
// installation writing into the same folder) is removed first, never written into, so that the file a run writes
// is its own and none of the stopped run's journal names it.
int CriaTemporario(const std::filesystem::path& temporario) {
    for (int tentativa = 0;; ++tentativa) {
        if (::unlink(temporario.c_str()) != 0 && errno != ENOENT) return -1;
        const int fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST || tentativa == 2) return fd;
    }
}

}  // namespace

void DescartaTemporario(const std::filesystem::path& arquivo) noexcept {
    std::error_code ec;
    const std::filesystem::path temporario = NomeTemporario(arquivo);
    if (std::filesystem::is_regular_file(temporario, ec)) std::filesystem::remove(temporario, ec);
}

std::filesystem::path GravaTemporario(const std::filesystem::path& arquivo, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path temporario = NomeTemporario(arquivo);
    const fs::path pasta = arquivo.has_parent_path() ? arquivo.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(pasta, ec)) FalhaGravacao(arquivo, "a pasta " + pasta.string() + " não existe.");

    const int fd = CriaTemporario(temporario);
    if (fd < 0) FalhaGravacaoErrno(arquivo, errno);
    std::size_t escrito = 0;
    while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int erro = errno;
            ::close(fd);
            FalhaGravacaoErrno(arquivo, erro);
        }
        escrito += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int erro = errno;
        ::close(fd);
        FalhaGravacaoErrno(arquivo, erro);
    }
    if (::close(fd) != 0) FalhaGravacaoErrno(arquivo, errno);
    return temporario;
}

namespace {
thread_local TArquivosDaExecucao* tArquivosAbertos = nullptr;
}

TArquivosDaExecucao::TArquivosDaExecucao(bool publicaNoFim)
    : externa_(tArquivosAbertos), publicaNoFim_(publicaNoFim) {
    tArquivosAbertos = this;
}

TArquivosDaExecucao::~TArquivosDaExecucao() {
    if (publicaNoFim_ && !publicada_)
        Desfaz();
    else
        Confirma();
    tArquivosAbertos = externa_;
}

TArquivosDaExecucao* TArquivosDaExecucao::Aberta() { return tArquivosAbertos; }

void TArquivosDaExecucao::Guarda(const std::filesystem::path& arquivo) {
    namespace fs = std::filesystem;
    if (encerrada_) return;
    for (const Entrada& e : entradas_)
        if (e.arquivo == arquivo) return;
    Entrada e{arquivo, {}};
    std::error_code ec;
    if (fs::exists(arquivo, ec)) {
        e.anterior = arquivo;
        e.anterior += ".anterior";
        fs::remove(e.anterior, ec);
        ec.clear();
        fs::rename(arquivo, e.anterior, ec);
        if (ec) FalhaGravacao(arquivo, ec.message(), ec.value());
    }
    entradas_.push_back(std::move(e));
}

void TArquivosDaExecucao::Adia(const std::filesystem::path& arquivo, std::function<void()> depois) {
    for (Adiado& a : adiados_)
        if (a.arquivo == arquivo) {
            a.remove = false;
            a.depois = std::move(depois);
            return;
        }
    adiados_.push_back({arquivo, false, std::move(depois)});
}

void TArquivosDaExecucao::AdiaRemocao(const std::filesystem::path& arquivo) {
    for (const Adiado& a : adiados_)
        if (a.arquivo == arquivo) return;  // the run writes it again: the new file takes its place
    adiados_.push_back({arquivo, true, {}});
}

void TArquivosDaExecucao::AdiaMarcas(std::function<void(db::Transaction&)> marcas) {
    marcas_.push_back(std::move(marcas));
}

void TArquivosDaExecucao::GravaMarcas(db::Transaction& tr) {
    for (auto& m : marcas_) m(tr);
}

std::vector<std::filesystem::path> TArquivosDaExecucao::Adiados() const {
    std::vector<std::filesystem::path> r;
    for (const Adiado& a : adiados_)
        if (!a.remove) r.push_back(a.arquivo);
    return r;
}

void TArquivosDaExecucao::MarcaPasta(const std::filesystem::path& pasta) {
    if (encerrada_ || MarcouPasta(pasta)) return;
    pastas_.push_back(std::make_unique<TExecucaoNaPasta>(pasta));
}

bool TArquivosDaExecucao::MarcouPasta(const std::filesystem::path& pasta) const {
    for (const auto& p : pastas_)
        if (p->Pasta() == pasta) return true;
    return false;
}

std::filesystem::path TArquivosDaExecucao::TravaDaPasta(const std::filesystem::path& pasta) const {
    for (const auto& p : pastas_)
        if (p->Pasta() == pasta) return p->Arquivo();
    return {};
}

void TArquivosDaExecucao::AnotaFalhaDeArquivo(const std::filesystem::path& arquivo, const std::string& motivo, int erro) {
    if (falha_) return;
    falha_ = FalhaDeArquivo{arquivo, motivo, erro};
}

void TArquivosDaExecucao::AbreDiarios(db::Transaction* marcas) {
    namespace fs = std::filesystem;
    // the files by folder, in the run's order; an earlier copy no run of this one made goes first, so that
    // "<name>.anterior" then always is this publication's
    std::vector<std::pair<fs::path, DiarioPublicacao>> porPasta;
    for (const Adiado& a : adiados_) {
        const fs::path pasta = a.arquivo.parent_path();
        if (std::find_if(porPasta.begin(), porPasta.end(), [&](const auto& p) { return p.first == pasta; }) == porPasta.end())
            porPasta.emplace_back(pasta, DiarioPublicacao{});
    }
    // (the id of a publication into one folder carries that folder's mark)
    id_ = NovoIdPublicacao(porPasta.size() == 1 ? porPasta.front().first : fs::path());
    std::string banco;
    if (marcas) {
        RegistraPublicacao(*marcas, id_);
        conexao_ = &marcas->GetConnection();
        // the database as the engine names it: a recovery through another spelling of the server knows it
        banco = IdentidadeBanco(*conexao_, marcas);
        if (banco.empty()) banco = conexao_->Params().database;
    }
    for (auto& [pasta, d] : porPasta) {
        d.id = id_;
        d.marcas = marcas != nullptr;
        d.banco = banco;
    }
    for (const Adiado& a : adiados_) {
        const fs::path pasta = a.arquivo.parent_path();
        auto it = std::find_if(porPasta.begin(), porPasta.end(), [&](const auto& p) { return p.first == pasta; });
        bool guardado = false;
        for (const Entrada& e : entradas_) guardado = guardado || e.arquivo == a.arquivo;
        std::error_code ec;
        if (!guardado) fs::remove(fs::path(a.arquivo.string() + ".anterior"), ec);
        ec.clear();
        EntradaDiario e;
        e.nome = a.arquivo.filename().string();
        e.remove = a.remove;
        e.anterior = fs::exists(a.arquivo, ec);
        if (!a.remove) {
            // the new file known by its bytes, which a copy of the folder keeps and another run's file has not
            const fs::path temporario = NomeTemporario(a.arquivo);
            struct stat st {};
            if (::stat(temporario.c_str(), &st) == 0) e.numero = static_cast<unsigned long long>(st.st_ino);
            errno = 0;
            const auto bytes = LeBytesDoArquivo(temporario);
            if (!bytes) {
                const int erro = errno != 0 ? errno : EIO;
                AnotaFalha(a.arquivo, MotivoDoErro(erro), erro);
                throw ErroArquivo("Não foi possível gravar o arquivo " + a.arquivo.string() + ": " + MotivoDoErro(erro));
            }
            e.tamanho = bytes->tamanho;
            e.resumo = bytes->resumo;
        }
        it->second.entradas.push_back(std::move(e));
    }
    for (const auto& [pasta, d] : porPasta) diarios_.push_back(TDiarioAberto::Grava(pasta, d));
    GanchoPublicacao(MomentoPublicacao::DiarioGravado, 0);
}

void TArquivosDaExecucao::EncerraDiarios() noexcept {
    for (TDiarioAberto& d : diarios_) d.Encerra();
    diarios_.clear();
}

void TArquivosDaExecucao::Publica(db::Transaction* marcas) {
    if (encerrada_ || publicada_) return;
    try {
        if (!adiados_.empty()) AbreDiarios(marcas);
        int afastados = 0, renomeados = 0;
        for (const Adiado& a : adiados_) {
            const std::size_t antes = entradas_.size();
            Guarda(a.arquivo);
            if (entradas_.size() > antes && !entradas_.back().anterior.empty())
                GanchoPublicacao(MomentoPublicacao::Afastado, ++afastados);
            if (!a.remove) {
                std::error_code ec;
                std::filesystem::rename(NomeTemporario(a.arquivo), a.arquivo, ec);
                if (ec) {
                    AnotaFalha(a.arquivo, ec.message(), ec.value());
                    throw ErroArquivo("Não foi possível gravar o arquivo " + a.arquivo.string() + ": " + ec.message());
                }
            }
            GanchoPublicacao(MomentoPublicacao::Renomeado, ++renomeados);
        }
        for (const TDiarioAberto& d : diarios_) SincronizaPasta(d.Pasta());
        if (!diarios_.empty()) GanchoPublicacao(MomentoPublicacao::Publicado, 0);
    } catch (...) {
        Desfaz();
        throw;
    }
    publicada_ = true;
    for (Adiado& a : adiados_) {
        if (!a.depois) continue;
        try {
            a.depois();
        } catch (...) {
            // the recent-files list is a convenience: the file is in place
        }
    }
    adiados_.clear();
}

void TArquivosDaExecucao::Desfaz() noexcept {
    if (encerrada_) return;
    encerrada_ = true;
    for (auto it = entradas_.rbegin(); it != entradas_.rend(); ++it) {
        std::error_code ec;
        std::filesystem::remove(it->arquivo, ec);
        if (!it->anterior.empty()) std::filesystem::rename(it->anterior, it->arquivo, ec);
    }
    entradas_.clear();
    Encerra(false);  // the id went with the rolled-back transaction
}

void TArquivosDaExecucao::Confirma() noexcept {
    if (encerrada_) return;
    encerrada_ = true;
    if (!diarios_.empty()) GanchoPublicacao(MomentoPublicacao::Confirmado, 0);
    for (const Entrada& e : entradas_) {
        std::error_code ec;
        if (!e.anterior.empty()) std::filesystem::remove(e.anterior, ec);
    }
    entradas_.clear();
    // (a run that publishes at its end and was not published: nothing of it stays)
    Encerra(true);
}

void TArquivosDaExecucao::Encerra(bool esqueceRegistro) noexcept {
    for (const Adiado& a : adiados_)
        if (!a.remove) DescartaTemporario(a.arquivo);
    adiados_.clear();
    marcas_.clear();
    for (const TDiarioAberto& d : diarios_) SincronizaPasta(d.Pasta());
    EncerraDiarios();
    if (esqueceRegistro && conexao_) EsqueceRegistroPublicacao(*conexao_, id_);
    conexao_ = nullptr;
    pastas_.clear();
}

void RemoveTemporariosAbandonados(const std::filesystem::path& pasta, db::Connection* conexao) noexcept {
    namespace fs = std::filesystem;
    TArquivosDaExecucao* aberta = TArquivosDaExecucao::Aberta();
    if (aberta && aberta->MarcouPasta(pasta)) return;  // this run's own temporary files are there
    const bool recuperada = RecuperaPublicacoes(pasta, conexao);
    std::error_code ec;
    std::vector<fs::path> abandonados;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::string nome = it->path().filename().string();
        for (char& c : nome) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        constexpr std::string_view kSufixo = ".XML.TMP";
        if (nome.size() > kSufixo.size() && nome.compare(nome.size() - kSufixo.size(), kSufixo.size(), kSufixo) == 0 &&
            it->is_regular_file(ec))
            abandonados.push_back(it->path());
    }
    // looked at after the list: a run that wrote one of the files listed held its lock file before it
    if (recuperada && !HaExecucaoViva(pasta))
        for (const fs::path& p : abandonados) fs::remove(p, ec);
    if (aberta) {
        try {
            aberta->MarcaPasta(pasta);
        } catch (...) {
        }
    }
}

bool RemoveArquivoDaExecucao(const std::filesystem::path& arquivo, std::error_code& ec) {
    ec.clear();
    if (TArquivosDaExecucao* aberta = TArquivosDaExecucao::Aberta()) {
        if (aberta->PublicaNoFim()) {
            aberta->AdiaRemocao(arquivo);
            return true;
        }
        try {
            aberta->Guarda(arquivo);
        } catch (const std::exception&) {
            ec = std::make_error_code(std::errc::io_error);
            return false;
        }
        return true;
    }
    if (!std::filesystem::exists(arquivo, ec)) return !ec;
    return std::filesystem::remove(arquivo, ec) && !ec;
}

void PromoveTemporario(const std::filesystem::path& arquivo) {
    TArquivosDaExecucao* aberta = TArquivosDaExecucao::Aberta();
    if (aberta && aberta->PublicaNoFim()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(NomeTemporario(arquivo), ec))
            FalhaGravacao(arquivo, "o arquivo temporário não existe.");
        // a folder in the file's place fails this document now, as the rename would, not the whole run at its end
        if (std::filesystem::is_directory(arquivo, ec)) {
            // (a finding about this document's name, not a failure of the disk: not noted on the run)
            DescartaTemporario(arquivo);
            throw ErroArquivo("Não foi possível gravar o arquivo " + arquivo.string() + ": " +
                              std::make_error_code(std::errc::is_a_directory).message());
        }
        aberta->Adia(arquivo);
        return;
    }
    if (aberta) aberta->Guarda(arquivo);
    std::error_code ec;
    std::filesystem::rename(NomeTemporario(arquivo), arquivo, ec);
    if (ec) FalhaGravacao(arquivo, ec.message(), ec.value());
}

void GravaArquivoAtomico(const std::filesystem::path& arquivo, std::string_view bytes) {
    GravaTemporario(arquivo, bytes);
    PromoveTemporario(arquivo);
}

namespace {
constexpr std::size_t kTamanhoBuffer = 1u << 20;

void EscreveTudo(int fd, std::string_view bytes, const std::filesystem::path& arquivo) {
    std::size_t escrito = 0;
    while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
        if (n < 0) {
            if (errno == EINTR) continue;
            FalhaGravacaoErrno(arquivo, errno);
        }
        escrito += static_cast<std::size_t>(n);
    }
}
}  // namespace

TGravadorArquivoXML::TGravadorArquivoXML(std::filesystem::path arquivo, std::string familia,
                                         const OpcoesSalvaArquivoXML& opcoes)
    : arquivo_(std::move(arquivo)), familia_(std::move(familia)), regras_(familia_), opcoes_(opcoes) {
    namespace fs = std::filesystem;
    versao_ = opcoes_.versao.empty() ? VersaoExecutavel("", "") : opcoes_.versao;
    const fs::path pasta = arquivo_.has_parent_path() ? arquivo_.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(pasta, ec)) FalhaGravacao(arquivo_, "a pasta " + pasta.string() + " não existe.");
    fd_ = CriaTemporario(NomeTemporario(arquivo_));
    if (fd_ < 0) FalhaGravacaoErrno(arquivo_, errno);
    buffer_.reserve(kTamanhoBuffer + 4096);
}

TGravadorArquivoXML::~TGravadorArquivoXML() {
    if (fd_ >= 0) ::close(fd_);
    if (!concluido_) DescartaTemporario(arquivo_);
}

void TGravadorArquivoXML::Descarrega() {
    if (buffer_.empty()) return;
    EscreveTudo(fd_, buffer_, arquivo_);
    buffer_.clear();
}

void TGravadorArquivoXML::Grava(std::string_view linha) {
    if (preparado_) throw std::logic_error("Arquivo XML já preparado: " + arquivo_.string());
    if (linhas_ == 1) {
        for (const std::string& b : BannerXML(versao_)) {
            AcrescentaISO88591(buffer_, b);
            buffer_ += "\r\n";
        }
    }
    const TRegrasLinhaXML::Efeito efeito = regras_.Exame(linha);
    if (efeito == TRegrasLinhaXML::Efeito::Nenhum) {
        AcrescentaISO88591(buffer_, linha);
    } else {
        linha_.assign(linha);
        regras_.Reescreve(linha_, efeito);
        AcrescentaISO88591(buffer_, linha_);
    }
    buffer_ += "\r\n";
    ++linhas_;
    if (buffer_.size() >= kTamanhoBuffer) Descarrega();
}

void TGravadorArquivoXML::Linha(std::string_view linha) { Grava(linha); }

namespace {

// Text of ASCII bytes only.
bool SoASCII(std::string_view s) {
    std::size_t i = 0;
    for (std::uint64_t oito; i + 8 <= s.size(); i += 8) {
        std::memcpy(&oito, s.data() + i, 8);
        if (oito & 0x8080808080808080ull) return false;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

// Lines separated by '\n' appended with CR LF after each; answers how many.
std::size_t AcrescentaLinhasCRLF(std::string& saida, std::string_view s) {
    std::size_t n = 0;
    for (;;) {
        const std::size_t fim = s.find('\n');
        saida.append(s.data(), fim == std::string_view::npos ? s.size() : fim);
        saida += "\r\n";
        ++n;
        if (fim == std::string_view::npos) return n;
        s.remove_prefix(fim + 1);
    }
}

}  // namespace

void TGravadorArquivoXML::Escreve(std::string_view texto) {
    // The whole lines of the piece in one go when every line would go as it is or with only its decimal commas
    // changed: past the banner, nothing kept from an earlier piece, no empty line, ASCII only and, the rules
    // looking for their texts inside a line, none of their texts anywhere in those lines (the decimal comma,
    // which never spans a line end, is then changed over the piece's bytes as written).
    if (!preparado_ && linhas_ >= 2 && parcial_.empty() && vaziasPendentes_ == 0) {
        const std::size_t ultima = texto.rfind('\n');
        if (ultima != std::string_view::npos && ultima > 0) {
            const std::string_view inteiras = texto.substr(0, ultima);
            TRegrasLinhaXML::Efeito efeito = TRegrasLinhaXML::Efeito::Todas;
            if (inteiras.front() != '\n' && inteiras.back() != '\n' && inteiras.find("\n\n") == std::string_view::npos &&
                SoASCII(inteiras) && (efeito = regras_.Exame(inteiras)) != TRegrasLinhaXML::Efeito::Todas) {
                const std::size_t inicio = buffer_.size();
                linhas_ += AcrescentaLinhasCRLF(buffer_, inteiras);
                if (efeito == TRegrasLinhaXML::Efeito::SoVirgula) TrocaVirgulaDecimal(buffer_.data() + inicio, buffer_.size() - inicio);
                if (buffer_.size() >= kTamanhoBuffer) Descarrega();
                texto.remove_prefix(ultima + 1);
            }
        }
    }
    while (!texto.empty()) {
        const std::size_t fim = texto.find('\n');
        if (fim == std::string_view::npos) {
            parcial_.append(texto);
            return;
        }
        // a line whole in this piece is written from it, one begun in an earlier piece from what was kept
        std::string_view linha = texto.substr(0, fim);
        if (!parcial_.empty()) {
            parcial_.append(linha);
            linha = parcial_;
        }
        if (linha.empty()) {
            texto.remove_prefix(fim + 1);
            ++vaziasPendentes_;
            continue;
        }
        for (; vaziasPendentes_ > 0; --vaziasPendentes_) Grava("");
        Grava(linha);
        texto.remove_prefix(fim + 1);
        parcial_.clear();
    }
}

std::filesystem::path TGravadorArquivoXML::Prepara() {
    if (!preparado_) {
        if (!parcial_.empty()) {
            for (; vaziasPendentes_ > 0; --vaziasPendentes_) Grava("");
            Grava(parcial_);
            parcial_.clear();
        }
        Descarrega();
        if (::fsync(fd_) != 0) FalhaGravacaoErrno(arquivo_, errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) FalhaGravacaoErrno(arquivo_, errno);
        preparado_ = true;
    }
    return NomeTemporario(arquivo_);
}

void TGravadorArquivoXML::Conclui() {
    Prepara();
    ConcluiArquivoXML(arquivo_, opcoes_);
    concluido_ = true;
}

std::filesystem::path PreparaArquivoXML(const std::vector<std::string>& linhas, const std::filesystem::path& arquivo,
                                        std::string_view familia, const OpcoesSalvaArquivoXML& opcoes) {
    TGravadorArquivoXML gravador(arquivo, std::string(familia), opcoes);
    for (const std::string& linha : linhas) gravador.Linha(linha);
    auto temporario = gravador.Prepara();
    gravador.MantemTemporario();
    return temporario;
}

void ConcluiArquivoXML(const std::filesystem::path& arquivo, const OpcoesSalvaArquivoXML& opcoes) {
    PromoveTemporario(arquivo);
    TArquivosDaExecucao* aberta = TArquivosDaExecucao::Aberta();
    if (aberta && aberta->PublicaNoFim()) {
        // the file reaches the list once the run puts it in place
        if (opcoes.xmlRecentes) aberta->Adia(arquivo, [recentes = opcoes.xmlRecentes, nome = arquivo.string()] { recentes(nome); });
        return;
    }
    if (opcoes.xmlRecentes) {
        try {
            opcoes.xmlRecentes(arquivo.string());
        } catch (...) {
            // The recent-files list is a convenience; the file is written and stays.
        }
    }
}

void SalvaArquivoXML(const std::vector<std::string>& linhas, const std::filesystem::path& arquivo,
                     std::string_view familia, const OpcoesSalvaArquivoXML& opcoes) {
    PreparaArquivoXML(linhas, arquivo, familia, opcoes);
    ConcluiArquivoXML(arquivo, opcoes);
}

void TGravacaoEmCurso::Escreve(std::string_view trecho) {
    if (erro_) return;
    try {
        gravador_.Escreve(trecho);
    } catch (...) {
        erro_ = std::current_exception();
    }
}

}  // namespace qvor::shell
