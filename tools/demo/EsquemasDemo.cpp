/*
 * Builds the demo's schema folder as a new tree beside the old one and swaps it in as the last
 * step, so a failure while copying leaves the earlier folder as it was. Schema files are read
 * whole, have their namespace host rewritten and are written under the new tree; small family
 * schemas then include those copies by relative path. The copies must come first, because a family
 * schema takes its namespace from the copied file it includes.
 */
#include "demo/EsquemasDemo.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace qvor::demo {
namespace fs = std::filesystem;

namespace {

// The bytes are kept as they are, so the encoding a schema declares for itself still holds once it
// is written back.
std::string Le(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("Esquema não encontrado: " + p.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Escreve(const fs::path& p, const std::string& texto) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << texto;
    // Buffered bytes may fail only on reaching the disk, hence the flush before the test. A file
    // that could not be opened is caught here too.
    if (!out.flush()) throw std::runtime_error("Não foi possível gravar o esquema " + p.string());
}

// The court's host in the schemas' namespaces: the tests' sets were written with hosts of their own.
std::string TrocaHost(std::string texto, const std::string& base) {
    for (const char* host : {"https://tribunal.test/murave/", "http://tribunal.teste/murave/", "http://tribunal.test/murave/"}) {
        const std::string de = host, para = base + "/murave/";
        // The search goes on after the inserted text. With the example base given in the header,
        // the third host is replaced by itself, and searching again from p would find it for ever.
        for (auto p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
            texto.replace(p, de.size(), para);
    }
    return texto;
}

// Copies the schema files (.xsd in any case) of `de`, with its sub-folders, into `para`, their namespaces
// under the court's host `base`.
void CopiaEsquemas(const fs::path& de, const fs::path& para, const std::string& base) {
    if (!fs::is_directory(de)) throw std::runtime_error("Pasta de esquemas não encontrada: " + de.string());
    for (const auto& e : fs::recursive_directory_iterator(de)) {
        if (!e.is_regular_file()) continue;
        std::string ext = e.path().extension().string();
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext != ".xsd") continue;
        // The path relative to `de` keeps the sub-folders and the file name's own case, so
        // relative includes inside a set still resolve. A file already at that place is
        // overwritten by the later copy.
        Escreve(para / fs::relative(e.path(), de), TrocaHost(Le(e.path()), base));
    }
}

// The family's schema under its court name: it takes the target namespace of the schema it stands for and
// includes it from its own set's folder.
void Familia(const fs::path& raiz, const fs::path& familia, const fs::path& esquema) {
    // Read from the new tree and not from the tests, so the namespace found already carries the
    // court's host.
    const std::string texto = Le(raiz / esquema);
    std::smatch m;
    static const std::regex alvo("targetNamespace\\s*=\\s*\"([^\"]*)\"");
    // XML Schema lets a schema that has a namespace be included only by one with the same
    // namespace, so without it no family schema can be written.
    if (!std::regex_search(texto, m, alvo)) throw std::runtime_error("Esquema sem targetNamespace: " + esquema.string());
    // The include counts from the family file's folder: ajuste/MURAVE4_AJUSTE_2026_A.XSD gets
    // ../licitacoes/ajuste/MURAVE4_AJUSTE_2026_A.XSD. Being relative, it still holds after the
    // tree is renamed.
    const fs::path caminho = fs::relative(raiz / esquema, (raiz / familia).parent_path());
    std::string local = caminho.generic_string();
    Escreve(raiz / familia,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!-- " + familia.filename().string() + " da instalação de demonstração: o esquema de " +
                esquema.generic_string() + " -->\n"
            "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" + m[1].str() +
                "\" elementFormDefault=\"qualified\">\n"
            "  <xs:include schemaLocation=\"" + local + "\"/>\n"
            "</xs:schema>\n");
}

}  // namespace

void InstalaEsquemas(const fs::path& testes, const fs::path& destino, const std::string& base) {
    // The suffix is added to the path's text, so `destino` must not end in a slash, or the new
    // tree would lie inside the folder it replaces.
    const fs::path novo = destino.string() + ".novo";
    std::error_code ec;
    fs::remove_all(novo, ec);
    fs::create_directories(novo);
    // the monthly package, the bank reconciliation and the annual documents: their families side by side
    const fs::path mensais = testes / "monthly/xml/fixtures/esquemas";
    for (const char* p : {"cadcontabeis", "dadoscontabeis", "demonstrativosprevidenciarios", "fundosinvestimento",
                          "generico", "auxiliar"})
        CopiaEsquemas(mensais / p, novo / p, base);
    CopiaEsquemas(testes / "monthly/conciliacao/fixtures/esquemas", novo, base);
    CopiaEsquemas(testes / "monthly/anual/fixtures/esquemas/precatorios", novo / "precatorios", base);
    CopiaEsquemas(testes / "monthly/anual/fixtures/esquemas/balancos", novo / "xsd/balancos", base);
    // the planning documents, with their own common schemas
    CopiaEsquemas(testes / "planning/fixtures/esquemas", novo / "planejamento", base);
    struct Par {
        const char* familia;
        const char* esquema;
    };
    const Par planejamento[] = {
        {"pecasplanejamento/MURAVE_PPA_INICIAL_2026_A.XSD", "planejamento/pecasplanejamento/MURAVE_PPA_INICIAL_2026_A.XSD"},
        {"pecasplanejamento/MURAVE_LDO_INICIAL_2026_A.XSD", "planejamento/pecasplanejamento/MURAVE_LDO_INICIAL_2026_A.XSD"},
        {"pecasplanejamento/MURAVE_LOA_INICIAL_2026_A.XSD", "planejamento/pecasplanejamento/MURAVE_LOA_INICIAL_2026_A.XSD"},
        {"pecasplanejamento/MURAVE_PPA_ATUALIZADO_2026_A.XSD", "planejamento/pecasplanejamento/MURAVE_PPA_ATUALIZADO_2026_A.XSD"},
        {"pecasplanejamento/MURAVE_LDO_ATUALIZADA_2026_A.XSD", "planejamento/pecasplanejamento/MURAVE_LDO_ATUALIZADA_2026_A.XSD"},
        {"pecasplanejamento/MURAVE_LOA_ATUALIZADA_2026_A.XSD", "planejamento/pecasplanejamento/MURAVE_LOA_ATUALIZADA_2026_A.XSD"},
        {"pecasplanejamento/MURAVE_CADASTRO_PLANEJAMENTO_2026_A.XSD",
         "planejamento/pecasplanejamento/MURAVE_CADASTRO_PLANEJAMENTO.XSD"},
        {"pecasplanejamento/MURAVE_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A.XSD",
         "planejamento/pecasplanejamento/MURAVE_CADASTRO_PLANEJAMENTO_INCLUIR_ODS.XSD"},
    };
    for (const Par& p : planejamento) Familia(novo, p.familia, p.esquema);
    // the bid, contract and execution documents, each set with its own common schemas
    CopiaEsquemas(testes / "bids/esquemas", novo / "licitacoes", base);
    CopiaEsquemas(testes / "bids/fixtures/esquemas/regsim", novo / "licitacoes/regsim", base);
    CopiaEsquemas(testes / "fixtures/licitacao_todas_modalidades", novo / "licitacoes/modalidades", base);
    // The three bid schemas come from two sets: licitacao0 from regsim, licitacao1 and licitacao3
    // from modalidades. The other rows use the general set copied straight into licitacoes.
    const Par licitacoes[] = {
        {"licitacao0/MURAVE4_LIC_REG_SIM_2026_A.XSD", "licitacoes/regsim/MURAVE4_LIC_REG_SIM_2026_A.XSD"},
        {"licitacao1/MURAVE4_LIC_REG_NAO1_2026_A.XSD", "licitacoes/modalidades/licitacao1.xsd"},
        {"licitacao3/MURAVE4_LIC_REG_NAO3_2026_A.XSD", "licitacoes/modalidades/licitacao3.xsd"},
        {"ajuste/MURAVE4_AJUSTE_2026_A.XSD", "licitacoes/ajuste/MURAVE4_AJUSTE_2026_A.XSD"},
        {"empenho/MURAVE4_EMPENHO_2026_A.XSD", "licitacoes/empenho/MURAVE4_EMPENHO_2026_A.XSD"},
        {"termoaditivo/MURAVE4_TERMOADITIVO_2026_A.XSD", "licitacoes/termoaditivo/MURAVE4_TERMOADITIVO_2026_A.XSD"},
        {"exigenciasobras/MURAVE4_EXIGENCIASOBRAS_2026_A.XSD", "licitacoes/exigenciasobras/MURAVE4_EXIGENCIASOBRAS_2026_A.XSD"},
        {"execucao/MURAVE4_EXECUCAO_2026_A.XSD", "licitacoes/execucao/MURAVE4_EXECUCAO_2026_A.XSD"},
        {"documentofiscal/MURAVE4_DOCUMENTOFISCAL_2026_A.XSD", "licitacoes/documentofiscal/MURAVE4_DOCUMENTOFISCAL_2026_A.XSD"},
        {"pagamento/MURAVE4_PAGAMENTO_2026_A.XSD", "licitacoes/pagamento/MURAVE4_PAGAMENTO_2026_A.XSD"},
    };
    for (const Par& p : licitacoes) Familia(novo, p.familia, p.esquema);
    // the finished folder in place of the earlier one
    fs::remove_all(destino, ec);
    // A directory cannot be renamed over one that still has files, so the old one goes first. Its
    // removal raises no error itself; a leftover shows up here as the rename's exception.
    fs::rename(novo, destino);
}

}  // namespace qvor::demo
