#include "import/XmlEditDados.h"

#include <algorithm>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/Layouts.h"
#include "DataModules/tdm/PacoteDados.h"
#include "import/FamiliasEsquema.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"
#include "platform/os/LeituraArquivo.h"
#include "platform/os/Ini.h"
#include "platform/report/SaidaRelatorio.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/LeituraSegura.h"
#include "platform/xml/MotivosLeitura.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/TraducaoErrosDados.h"
#include "shell/relatorios/UExportaPlanilha.h"
#include "telas/config/MuraveIni.h"

namespace qvor::importacao {
namespace fs = std::filesystem;

namespace {

constexpr const char* kInstanciaEsquema = "http://www.w3.org/2001/XMLSchema-instance";

void Aviso(const std::string& texto) { shell::MensagemOK(texto, ui::TipoDialogo::Aviso); }

// A file's bytes after its kind and size are checked (a device, a FIFO or a file over the limit is never read).
std::optional<std::string> LeArquivo(const std::string& caminho, std::uintmax_t maximo = shell::kTamanhoMaximoXmlPadraoMB << 20) {
    os::LeituraArquivo l = os::LeArquivoComum(caminho, maximo);
    if (!l.Lido()) return std::nullopt;
    return std::move(l.bytes);
}

std::string AtributoInstancia(xmlNode* raiz, const char* nome) {
    xmlChar* v = xmlGetNsProp(raiz, reinterpret_cast<const xmlChar*>(nome), reinterpret_cast<const xmlChar*>(kInstanciaEsquema));
    std::string r = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return r;
}

// The file a schema reference names: without a "file:" prefix, relative to the document's folder.
fs::path ArquivoDaReferencia(std::string ref, const std::string& documento) {
    if (ref.rfind("file://", 0) == 0)
        ref = ref.substr(7);
    else if (ref.rfind("file:", 0) == 0)
        ref = ref.substr(5);
    fs::path p(ref);
    if (p.is_relative()) p = fs::path(documento).parent_path() / p;
    return p;
}

bool ArquivoExiste(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The filter of the ledger report, removed on every path.
struct FiltroTemporario {
    db::Dataset& d;
    ~FiltroTemporario() { d.ClearFilter(); }
};

// A large file read as a stream over its text, never as a whole tree: the schema reference its root gives
// (as ReferenciaEsquema reads it) and its first fault of form. `elemento` sees each element as the reader
// meets it and answers true when it took the element's subtree (expanded, then skipped); the nodes behind
// the reader are freed as it goes. A text with a document type declaration is not read here (`lido` false):
// its entities are for the safe parse to refuse or accept.
struct TLeituraEmFluxo {
    bool lido = false;
    bool ok = true;
    xml::AchadoValidacao falha;
    std::string ref;
};

TLeituraEmFluxo LeEmFluxo(const std::string& bytes, const std::function<bool(xmlTextReaderPtr)>& elemento = {}) {
    TLeituraEmFluxo r;
    xml::GarantaCarregadorSeguro();
    bool convertido = false;
    const std::string texto = xml::NormalizaCodificacao(bytes, &convertido);
    if (texto.find("<!DOCTYPE") != std::string::npos || xml::LinhaComAtributosEmExcesso(texto)) return r;
    r.lido = true;
    // the parse's errors reach the reader's handler below (and only it)
    int opcoes = xml::OpcoesLeituraExterna(convertido) & ~(XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlTextReaderPtr leitor =
        xmlReaderForMemory(texto.data(), static_cast<int>(texto.size()), nullptr, convertido ? "UTF-8" : nullptr, opcoes);
    if (!leitor) throw std::bad_alloc();
    struct Libera {
        xmlTextReaderPtr l;
        ~Libera() { xmlFreeTextReader(l); }
    } libera{leitor};
    // the fault the parse of the whole text tells (in Portuguese), else the first namespace fault
    xml::EscolhaFalha falhas;
    xmlTextReaderSetStructuredErrorHandler(
        leitor, [](void* dados, xmlErrorPtr erro) { static_cast<xml::EscolhaFalha*>(dados)->Anota(erro); }, &falhas);
    bool raiz = true;
    int lido = xmlTextReaderRead(leitor);
    while (lido == 1) {
        if (xmlTextReaderNodeType(leitor) != XML_READER_TYPE_ELEMENT) {
            lido = xmlTextReaderRead(leitor);
            continue;
        }
        if (raiz) {
            raiz = false;
            auto atributo = [leitor](const char* nome) {
                xmlChar* v = xmlTextReaderGetAttributeNs(leitor, reinterpret_cast<const xmlChar*>(nome),
                                                         reinterpret_cast<const xmlChar*>(kInstanciaEsquema));
                std::string t = v ? reinterpret_cast<const char*>(v) : "";
                xmlFree(v);
                return t;
            };
            std::istringstream pares(atributo("schemaLocation"));
            std::vector<std::string> partes;
            for (std::string p; pares >> p;) partes.push_back(p);
            r.ref = partes.size() >= 2 ? partes[1] : partes.size() == 1 ? partes[0] : os::Aparar(atributo("noNamespaceSchemaLocation"));
        }
        lido = elemento && elemento(leitor) ? xmlTextReaderNext(leitor) : xmlTextReaderRead(leitor);
    }
    falhas.Conclui(texto);
    if (falhas.Tem()) {
        r.ok = false;
        r.falha = xml::AchadoValidacao{falhas.Linha(), falhas.Coluna(), falhas.Motivo()};
    } else if (falhas.TemNamespace()) {
        r.ok = false;
        r.falha = xml::AchadoValidacao{falhas.LinhaNamespace(), falhas.ColunaNamespace(), falhas.MotivoNamespace()};
    } else if (lido < 0) {
        r.ok = false;
        r.falha = xml::AchadoValidacao{0, 0, "documento XML inválido"};
    }
    if (!r.ok) r.ref.clear();
    return r;
}

// An element whose children are the records of the viewer's data reports (as the flattening names them).
bool TemRegistros(const xmlNode* no) {
    std::string n = no->ns && no->ns->prefix ? std::string(reinterpret_cast<const char*>(no->ns->prefix)) + ":" : std::string();
    n = os::Maiusculas(n + reinterpret_cast<const char*>(no->name));
    return n == "CONTASCORRENTES" || n == "LISTACADASTROS" || n == "MOVIMENTOMENSAL" || n == "PPAINICIAL" || n == "LDOINICIAL" ||
           n == "LOAINICIAL";
}

bool Grande(const std::string& arquivo) {
    std::error_code ec;
    const auto t = fs::file_size(arquivo, ec);
    return !ec && t > xml::EsquemaXML::kLimiteArvore;
}

}  // namespace

TAnaliseXML AnalisaTextoXML(const std::string& texto) {
    TAnaliseXML r;
    try {
        xml::LerDocumentoExternoComNamespaces(texto);  // a viewer holds a document to the namespace rules
    } catch (const xml::ErroLeituraXML& e) {
        r.ok = false;
        r.linha = e.Linha();
        r.coluna = e.Coluna();
        r.motivo = e.what();
        // the reader's message starts with the position, which the screen shows apart
        const std::string posicao = "(linha " + std::to_string(e.Linha()) + ", coluna " + std::to_string(e.Coluna()) + "): ";
        if (const auto p = r.motivo.find(posicao); p != std::string::npos) r.motivo = r.motivo.substr(p + posicao.size());
    }
    return r;
}

TAnaliseXML AnalisaArquivoEmFluxo(const std::string& arquivo, std::uintmax_t maximo) {
    // a file that may not be read (over the size limit, no regular file, gone) says why
    const os::LeituraArquivo l = os::LeArquivoComum(arquivo, maximo);
    if (!l.Lido()) return TAnaliseXML{false, 0, 0, os::MensagemLeituraArquivo(l, arquivo, maximo)};
    const TLeituraEmFluxo f = LeEmFluxo(l.bytes);
    if (!f.lido) return AnalisaTextoXML(l.bytes);
    if (f.ok) return {};
    return TAnaliseXML{false, f.falha.linha, f.falha.coluna, f.falha.mensagem};
}

std::string ReferenciaEsquema(const xml::TXMLDocument& documento) {
    xmlNode* raiz = documento.Raw() ? xmlDocGetRootElement(documento.Raw()) : nullptr;
    if (!raiz) return {};
    std::istringstream pares(AtributoInstancia(raiz, "schemaLocation"));
    std::vector<std::string> partes;
    for (std::string p; pares >> p;) partes.push_back(p);
    if (partes.size() >= 2) return partes[1];
    if (partes.size() == 1) return partes[0];
    return os::Aparar(AtributoInstancia(raiz, "noNamespaceSchemaLocation"));
}

std::string NamespaceDoTexto(const std::string& texto) {
    std::istringstream in(texto);
    for (std::string linha; std::getline(in, linha);) {
        const auto p = os::Maiusculas(linha).find("XMLNS");
        if (p == std::string::npos) continue;
        if (p + 7 > linha.size()) return {};
        const std::string resto = linha.substr(p + 7);
        const auto aspas = resto.find('"');
        std::string r = aspas == std::string::npos ? resto : resto.substr(0, aspas);
        if (!r.empty() && r.back() == '\r') r.pop_back();
        return r;
    }
    return {};
}

std::string NAME(const std::string& nomeDoArquivo) { return NamespaceDoTexto(LeArquivo(nomeDoArquivo).value_or("")); }

std::string LinhaDoTexto(const std::string& texto, int linha) {
    if (linha < 1) return {};
    std::size_t inicio = 0;
    for (int n = 1; n < linha; ++n) {
        const auto p = texto.find('\n', inicio);
        if (p == std::string::npos) return {};
        inicio = p + 1;
    }
    std::string r = texto.substr(inicio, texto.find('\n', inicio) - inicio);
    if (!r.empty() && r.back() == '\r') r.pop_back();
    return r;
}

namespace {
// The part of a long source line around the finding's column (a file written on one line would make a
// box wider than any screen): up to 40 characters each side, cut on character boundaries, "..." where
// the line goes on.
std::string TrechoDaLinha(const std::string& textoLinha, int coluna) {
    constexpr std::size_t kLado = 40;
    if (textoLinha.size() <= 2 * kLado + 20) return textoLinha;
    auto inicioDeCaractere = [&](std::size_t i) {
        while (i > 0 && i < textoLinha.size() && (static_cast<unsigned char>(textoLinha[i]) & 0xC0) == 0x80) --i;
        return i;
    };
    const std::size_t centro = std::min<std::size_t>(coluna > 1 ? static_cast<std::size_t>(coluna - 1) : 0, textoLinha.size());
    const std::size_t de = inicioDeCaractere(centro > kLado ? centro - kLado : 0);
    const std::size_t ate = inicioDeCaractere(std::min(textoLinha.size(), centro + kLado));
    return (de > 0 ? "..." : "") + textoLinha.substr(de, ate - de) + (ate < textoLinha.size() ? "..." : "");
}
}  // namespace

namespace {
// A piece of a file shown in a message only when it is text: a piece holding a NUL or another control
// character (a binary file, a pseudo-file of the system) is not shown at all.
std::string TextoMostravel(const std::string& trecho) {
    for (const unsigned char c : trecho)
        if ((c < 0x20 && c != '\t') || c == 0x7F) return {};
    return trecho;
}
}  // namespace

std::string MensagemArquivoInvalido(int linha, int coluna, const std::string& motivo, const std::string& textoLinha) {
    const std::string q = shell::QuebraLinha();
    // the parser's column is 1-based; the box counts from the first character, never below it
    return "Arquivo inválido! " + q + "LINHA:" + std::to_string(linha) + q + "CARACTER NA POSIÇÃO:" +
           std::to_string(std::max(coluna - 2, 1)) + q + "CAUSA DO ERRO:" + shell::TraduzErroDados(motivo) +
           TextoMostravel(TrechoDaLinha(textoLinha, coluna));
}

std::string MensagemValorNaoConferido(int linha, int coluna, const std::string& motivo, const std::string& textoLinha) {
    const std::string q = shell::QuebraLinha();
    return "Arquivo não validado por inteiro! " + q + "LINHA:" + std::to_string(linha) + q + "CARACTER NA POSIÇÃO:" +
           std::to_string(std::max(coluna - 2, 1)) + q +
           "CAUSA:o valor desta linha não pôde ser conferido com o padrão (pattern) do esquema: o validador desistiu dele "
           "por ser longo ou complexo demais. Isso não quer dizer que o arquivo seja inválido, mas o valor e o restante do "
           "arquivo não foram conferidos (" + motivo + ")" + TextoMostravel(TrechoDaLinha(textoLinha, coluna));
}

TdmXmlEdit::TdmXmlEdit(datamodules::TDM& dm, TDialogos dialogos, shell::INotificador* notificador,
                       std::string arquivoMuraveIni, std::string pastaDados)
    : dm_(dm), dialogos_(std::move(dialogos)), notificador_(notificador), arquivoIni_(std::move(arquivoMuraveIni)),
      pastaDados_(std::move(pastaDados)) {}

TdmXmlEdit::~TdmXmlEdit() = default;

std::string TdmXmlEdit::ArquivoIni() const {
    const std::string ini = arquivoIni_.empty() ? shell::CaminhoMuraveIni() : arquivoIni_;
    return os::EncontrarSemCaixa(ini).value_or(ini);
}

std::vector<std::string> TdmXmlEdit::ArquivosRecentes(std::size_t maximo) {
    std::vector<std::string> r;
    const std::string pasta = pastaDados_.empty() ? datamodules::CaminhoBaseDados("D") : pastaDados_;
    const auto lista = LeArquivo(pasta + "ARQMURAVERECENTE.XML");
    if (!lista) return r;
    auto& cds = dm_.cdsRecente;
    cds.Close();
    try {
        datamodules::CarregaPacoteDados(cds, *lista);
        try {
            cds.DeleteIndex("porDataHora");
        } catch (...) {
        }
        cds.AddIndex(db::IndexDef{"porDataHora", {"DATAHORA"}, {true}});
        cds.SetIndexName("porDataHora");
        for (cds.First(); !cds.Eof() && r.size() < maximo; cds.Next()) {
            const std::string arquivo = cds.FieldByName("ARQUIVO").AsString();
            if (!arquivo.empty() && ArquivoExiste(arquivo)) r.push_back(arquivo);
        }
        cds.SetIndexName("");
        cds.DeleteIndex("porDataHora");
    } catch (...) {
        // a damaged list offers nothing; the viewer opens all the same
        r.clear();
    }
    cds.Close();
    return r;
}

std::string TdmXmlEdit::CAMINHO(const std::string& A, const std::string& B) const {
    return shell::CAMINHO(A, B, ArquivoIni());
}

std::string PastaEsquemasMurave(const std::string& ini, const std::function<std::string()>& escolhePasta) {
    if (!ArquivoExiste(ini)) return {};
    const std::string pasta = shell::RETORNA_CAMINHO_MURAVE(ini);
    std::error_code ec;
    if (!pasta.empty() && fs::is_directory(pasta, ec)) return pasta;
    Aviso("Indique a pasta se encontram os XSDs murave está instalado!");
    const std::string escolhida = escolhePasta ? escolhePasta() : std::string();
    if (escolhida.empty()) return {};
    os::ArquivoIni arquivo = os::ArquivoIni::Ler(ini).value_or(os::ArquivoIni());
    arquivo.EscreverTexto("PATH", "XSDOFICIAL", escolhida);
    arquivo.Salvar(ini);
    return escolhida;
}

TAnaliseXML TdmXmlEdit::AnalisaArquivo(const std::string& arquivo) const {
    return AnalisaArquivoEmFluxo(arquivo, shell::TamanhoMaximoXmlExterno(ArquivoIni()));
}

std::string TdmXmlEdit::RETORNA_CAMINHO_MURAVE() { return PastaEsquemasMurave(ArquivoIni(), dialogos_.escolhePasta); }

std::string TdmXmlEdit::PastaInicial(const std::string& cnpj, const std::string& ano) const {
    return CAMINHO(cnpj, "DIR" + ano);
}

const xml::TXMLDocument& TdmXmlEdit::CarregaDocumento(const std::string& arquivo) {
    if (!documento_ || arquivoDocumento_ != arquivo) {
        documento_.reset();
        arquivoDocumento_.clear();
        const auto bytes = LeArquivo(arquivo, shell::TamanhoMaximoXmlExterno(ArquivoIni()));
        if (!bytes) throw std::runtime_error("Não foi possível abrir o arquivo " + arquivo + ".");
        documento_ = std::make_unique<xml::TXMLDocument>(xml::LerDocumentoExternoComNamespaces(*bytes, arquivo));
        arquivoDocumento_ = arquivo;
    }
    return *documento_;
}

std::string TdmXmlEdit::EscolheEsquema(const std::string& ausente, std::string& pasta) {
    Aviso("Localize o arquivo " + ausente);
    const std::string escolhido = dialogos_.escolheArquivo ? dialogos_.escolheArquivo("*.XSD") : std::string();
    if (!escolhido.empty()) pasta = fs::path(escolhido).parent_path().string();
    return escolhido;
}

bool TdmXmlEdit::ArquivoLegivel(const std::string& arquivo) {
    // kind and size before any byte is read; a pseudo-file that reports no size is found by its reading
    const std::uintmax_t maximo = shell::TamanhoMaximoXmlExterno(ArquivoIni());
    os::LeituraArquivo l = os::ConfereArquivoComum(arquivo, maximo);
    if (l.Lido() && l.tamanho == 0) l = os::LeArquivoComum(arquivo, maximo);
    if (l.Lido()) return true;
    Aviso(os::MensagemLeituraArquivo(l, arquivo, maximo));
    return false;
}

std::optional<TdmXmlEdit::TPosicao> TdmXmlEdit::ValidaArquivo(const std::string& arquivo) {
    if (!ArquivoLegivel(arquivo)) return std::nullopt;
    const std::string raiz = RETORNA_CAMINHO_MURAVE();
    const xml::TXMLDocument* documento = nullptr;
    std::optional<xml::AchadoValidacao> falhaLeitura;
    std::string ref;
    {
        shell::TAguardeNotificador aguarde(notificador_, "Carregando Arquivo...");
        // a large file is read as a stream, never as a whole tree
        TLeituraEmFluxo fluxo;
        if (Grande(arquivo))
            if (const auto bytes = LeArquivo(arquivo, shell::TamanhoMaximoXmlExterno(ArquivoIni()))) fluxo = LeEmFluxo(*bytes);
        if (fluxo.lido) {
            if (!fluxo.ok) falhaLeitura = fluxo.falha;
            ref = fluxo.ref;
        } else {
            try {
                documento = &CarregaDocumento(arquivo);
                ref = ReferenciaEsquema(*documento);
            } catch (const xml::ErroLeituraXML&) {
                // a file that is not well formed is told as the finding of its validation
                const auto bytes = LeArquivo(arquivo, shell::TamanhoMaximoXmlExterno(ArquivoIni()));
                const auto a = AnalisaTextoXML(bytes ? *bytes : std::string());
                falhaLeitura = xml::AchadoValidacao{a.linha, a.coluna, a.motivo};
            }
        }
    }
    const std::string ns = NAME(arquivo);  // the schema's namespace key; the validator takes it from the schema
    (void)ns;

    std::optional<xml::EsquemaXML> esquema;
    if (!ref.empty()) {
        std::string pasta, xsd;
        fs::path dentro;
        const fs::path nomeado = ArquivoDaReferencia(ref, arquivo);
        if (ArquivoExiste(nomeado) && !raiz.empty() && xml::CaminhoDentroDaPasta(nomeado.string(), raiz, &dentro)) {
            pasta = raiz;
            xsd = dentro.string();
        } else if (const auto caminho = CaminhoEsquemaFamilia(ref, raiz, datamodules::CalculaAnoLayout(datamodules::GlobaisBaseDados().AnoExercicio))) {
            if (const auto achado = os::EncontrarSemCaixa(*caminho); achado && ArquivoExiste(*achado)) {
                pasta = raiz;
                xsd = *achado;
            } else {
                xsd = EscolheEsquema(*caminho, pasta);
            }
        } else {
            xsd = EscolheEsquema(ref, pasta);
        }
        if (xsd.empty()) return std::nullopt;  // no schema chosen: nothing validated
        try {
            esquema = xml::EsquemaXML::Carregar(pasta, xsd);
        } catch (const std::exception& e) {
            shell::MensagemOK(e.what(), ui::TipoDialogo::Erro);
            return std::nullopt;
        }
    }

    std::vector<xml::AchadoValidacao> achados;
    {
        shell::TAguardeNotificador aguarde(notificador_, "Validando...");
        if (esquema)
            achados = esquema->ValidarArquivo(arquivo);
        else if (falhaLeitura)
            achados.push_back(*falhaLeitura);
    }
    if (achados.empty()) {
        shell::MensagemOK("Arquivo validado!", ui::TipoDialogo::Informacao);
        return std::nullopt;
    }
    const auto& a = achados.front();
    std::string linha;
    if (const auto bytes = LeArquivo(arquivo, shell::TamanhoMaximoXmlExterno(ArquivoIni()))) linha = LinhaDoTexto(xml::NormalizaCodificacao(*bytes), a.linha);
    if (a.naoConferido) {
        // the validator gave up on a value: that value (and what follows it) is unchecked, not invalid
        Aviso(MensagemValorNaoConferido(a.linha, a.coluna, a.mensagem, linha));
        return TPosicao{a.linha, a.coluna, a.mensagem, true};
    }
    Aviso(MensagemArquivoInvalido(a.linha, a.coluna, a.mensagem, linha));
    return TPosicao{a.linha, a.coluna, a.mensagem, false};
}

void TdmXmlEdit::VisualizaDados(const std::string& arquivo) {
    if (!ArquivoLegivel(arquivo)) return;
    RETORNA_CAMINHO_MURAVE();  // not used here, but asked for as the validation does
    const xml::TXMLDocument* documento = nullptr;
    // a large file is read as a stream: each record is flattened as the reader meets it, never as a whole tree
    std::optional<std::string> emFluxo;
    std::string referencia;
    {
        shell::TAguardeNotificador aguarde(notificador_, "Carregando Arquivo...");
        if (Grande(arquivo)) {
            emFluxo = LeArquivo(arquivo, shell::TamanhoMaximoXmlExterno(ArquivoIni()));
            TLeituraEmFluxo fluxo = emFluxo ? LeEmFluxo(*emFluxo) : TLeituraEmFluxo{};
            if (fluxo.lido && !fluxo.ok)
                throw xml::ErroLeituraXML("Documento XML inválido (linha " + std::to_string(fluxo.falha.linha) + ", coluna " +
                                              std::to_string(fluxo.falha.coluna) + "): " + fluxo.falha.mensagem,
                                          fluxo.falha.linha, fluxo.falha.coluna);
            if (!fluxo.lido) emFluxo.reset();
            referencia = fluxo.ref;
        }
        if (!emFluxo) {
            documento = &CarregaDocumento(arquivo);
            referencia = ReferenciaEsquema(*documento);
        }
    }
    const std::string ref = os::Maiusculas(referencia);
    auto& rel = dm_.RelatoriosXML;
    rel.DefineArquivo(arquivo);
    if (!ArquivoExiste(arquivo)) {
        Aviso("Arquivo não encontrado " + arquivo + "!");
        return;
    }
    auto& qrb = dm_.Qrb;
    auto preenche = [&](const std::string& ordem) {
        shell::TAguardeNotificador aguarde(notificador_, "Montando relatório...");
        qrb.ClearFilter();
        if (qrb.IsOpen()) qrb.Close();
        // filled in the order of the document, then ordered once (an order kept from an earlier report
        // would order the rows again at each one)
        qrb.SetIndexFieldNames("");
        // the ledger's carried account and entity end with their document
        dm_.Tag = 0;
        if (emFluxo) {
            // the elements whose parent holds records, each flattened whole as the tree walk would
            LeEmFluxo(*emFluxo, [this](xmlTextReaderPtr l) {
                xmlNode* no = xmlTextReaderCurrentNode(l);
                if (!no || !no->parent || no->parent->type != XML_ELEMENT_NODE || !TemRegistros(no->parent)) return false;
                xmlNode* inteiro = xmlTextReaderExpand(l);
                if (!inteiro) return false;
                dm_.NoXMLParaTexto(inteiro);
                return true;
            });
        } else {
            dm_.NoXMLParaTexto(xmlDocGetRootElement(documento->Raw()));
        }
        if (!qrb.IsOpen()) datamodules::DefineCamposXML(qrb);  // a document without records prints empty
        qrb.SetIndexFieldNames(ordem);
    };
    auto contem = [&ref](const char* t) { return ref.find(t) != std::string::npos; };
    // the preview offers its PDF save and its spreadsheet export, as every report's does
    shell::relatorios::InstalaExportadorPlanilha();

    if (contem("CADASTROSCONTABEIS")) {
        preenche("TAG;CAMPOS;CORRENTE");
        report::Imprime(rel.CADASTROS);
    } else if (contem("CONTASCORRENTES")) {
        ui::PedidoDialogo p;
        p.tipo = ui::TipoDialogo::Informacao;
        p.titulo = "MURAVE";
        const std::string q = shell::QuebraLinha();
        p.texto = "Agrupar relatório por..." + q + "CONTA - Agrupa as informações das contas correntes por CONTA do Plano!" + q +
                  "TAG - Agrupa as informações das contas correntes por TIPO de Conta Corrente!";
        p.botoes = ui::Botoes{ui::Botao::Sim, ui::Botao::Nao, ui::Botao::Cancelar};
        p.padrao = ui::Botao::Sim;
        p.legendas[static_cast<int>(ui::Botao::Sim)] = "&CONTA";
        p.legendas[static_cast<int>(ui::Botao::Nao)] = "&TAG";
        p.legendas[static_cast<int>(ui::Botao::Cancelar)] = "&Cancelar";
        const auto resposta = ui::ApresentadorAtual().Mostrar(p);
        if (resposta == ui::ResultadoModal::Sim) {
            preenche("CONTA");
            report::Imprime(rel.RELATORIO_CONTA);
        } else if (resposta == ui::ResultadoModal::Nao) {
            preenche("TAG;CAMPOS;CORRENTE");
            report::Imprime(rel.RELATORIO_TAG);
        }
    } else if (contem("CONTASCONTABEIS")) {
        FiltroTemporario guarda{qrb};
        preenche("");
        qrb.SetFilter([](db::Dataset& d) {
            const auto& f = d.FieldByName("SALDOATUAL");
            return !f.IsNull() && !f.AsDecimal().IsZero();
        });
        qrb.SetIndexFieldNames("CONTA");
        report::Imprime(rel.CONTA_CONTABIL);
    } else if (contem("PPA_INICIAL") || contem("LDO_INICIAL") || contem("LOA_INICIAL") || contem("PPA_MES") ||
               contem("LDO_MES") || contem("LOA_MES")) {
        preenche("TAG;CORRENTE");
        const std::string caminho = os::Maiusculas(arquivo);
        static const std::pair<const char*, const char*> kTipos[] = {
            {"PPA_INICIAL", "PPA INICIAL"}, {"LDO_INICIAL", "LDO INICIAL"}, {"LOA_INICIAL", "LOA INICIAL"},
            {"PPA_MES", "PPA ATUAL"},       {"LDO_MES", "LDO ATUAL"},       {"LOA_MES", "LOA ATUAL"}};
        for (const auto& [texto, rotulo] : kTipos)
            if (caminho.find(texto) != std::string::npos) rel.DefineTipo(rotulo);
        report::Imprime(rel.PLANEJAMENTO);
    } else {
        Aviso("O arquivo " + arquivo + " não é do tipo esperado!");
    }
}

}  // namespace qvor::importacao
