/*
 * Derives from a fiscal year the layout year and the ordered list of layout names, and holds the
 * one shared object for such values. CalculaLayouts walks two constant rule tables and lets Monta
 * turn each rule into a name. Nothing here fills the object behind GlobaisBaseDados: its Layout
 * method only searches the list a caller has stored there, and finds nothing before that. The two
 * mask functions stand apart and just count characters.
 */
#include "DataModules/tdm/Layouts.h"

#include <cstdlib>

namespace qvor::datamodules {
namespace {

// Reads a leading integer without throwing: strtol leaves fim at the start when it read no digits,
// and the result is then 0. So "2014A" gives 2014, and an empty year counts as earlier than every
// year compared below.
int Numero(const std::string& texto) {
    char* fim = nullptr;
    const long v = std::strtol(texto.c_str(), &fim, 10);
    return (fim == texto.c_str()) ? 0 : static_cast<int>(v);
}

// How a layout name is built: prefix + year + "_A".
enum class AnoDoNome { Layout, LayoutMaisUm, Programa, Fixo };

// One rule per name: global is the lookup key, prefixo starts the text (for Fixo it is the whole
// text) and ano picks the year that Monta appends.
struct Regra {
    const char* global;
    const char* prefixo;
    AnoDoNome ano;
};

// The initial planning layouts (set only from 2007 on), then the other 34, in their order.
constexpr Regra kIniciais[] = {
    {"LayoutPPAInicial", "MURAVE_PPA_INICIAL_", AnoDoNome::Programa},
    {"LayoutLDOInicial", "MURAVE_LDO_INICIAL_", AnoDoNome::Layout},
    {"LayoutLOAInicial", "MURAVE_LOA_INICIAL_", AnoDoNome::Layout},
};

// CalculaLayouts copies the rows in this order, so moving one moves its name in the result. Each
// global must stay unique across both tables, because the lookup stops at the first match.
constexpr Regra kDemais[] = {
    {"LayoutPPAAtualizado", "MURAVE_PPA_ATUALIZADO_", AnoDoNome::Layout},
    {"LayoutLDOAtualizada", "MURAVE_LDO_ATUALIZADA_", AnoDoNome::Layout},
    {"LayoutLOAAtualizada", "MURAVE_LOA_ATUALIZADA_", AnoDoNome::Layout},
    {"LayoutCadastroPlanejamento", "MURAVE_CADASTRO_PLANEJAMENTO_", AnoDoNome::Layout},
    {"LayoutCadastroPlanejamentoODS", "MURAVE_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A", AnoDoNome::Fixo},
    {"LayoutCadastrosContabeis", "MURAVE_CADASTROSCONTABEIS_", AnoDoNome::Layout},
    {"LayoutContasCorrentes", "MURAVE_CONTASCORRENTES_", AnoDoNome::Layout},
    {"LayoutContasContabeis", "MURAVE_CONTASCONTABEIS_", AnoDoNome::Layout},
    {"LayoutContasContabeis13", "MURAVE_CONTASCONTABEIS_13_", AnoDoNome::Layout},
    {"LayoutContasCorrentes13", "MURAVE_CONTASCORRENTES_13_", AnoDoNome::Layout},
    {"LayoutContasContabeis14", "MURAVE_CONTASCONTABEIS_14_", AnoDoNome::Layout},
    {"LayoutContasCorrentes14", "MURAVE_CONTASCORRENTES_14_", AnoDoNome::Layout},
    {"LayoutConciliacoesBancariasMensais", "MURAVE_CONCILIACOESBANCARIASMENSAIS_", AnoDoNome::Layout},
    {"LayoutConciliacoesBancarias", "MURAVE_CONCILIACOESBANCARIAS_", AnoDoNome::Layout},
    {"LayoutBalancos", "MURAVE_BALANCOS_", AnoDoNome::LayoutMaisUm},
    {"LayoutContratosConcessao", "MURAVE_CONTRATOSCONCESSAO_", AnoDoNome::Layout},
    {"LayoutPrecatorios", "MURAVE_PRECATORIOS_", AnoDoNome::Layout},
    {"LayoutCadastroFundosInvestimento", "MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_", AnoDoNome::Layout},
    {"LayoutFundosInvestimento", "MURAVE_FUNDOS_INVESTIMENTO_", AnoDoNome::Layout},
    {"LayoutDRPR", "MURAVE_DRPR_", AnoDoNome::Layout},
    {"LayoutDREI", "MURAVE_DREI_", AnoDoNome::Layout},
    {"LayoutCadastroParcelamentosRPPS", "MURAVE_CADASTRO_PARCELAMENTOS_RPPS_", AnoDoNome::Layout},
    {"LayoutParcelamentosRPPS", "MURAVE_PARCELAMENTOS_RPPS_", AnoDoNome::Layout},
    {"LayoutLicRegSim", "MURAVE4_LIC_REG_SIM_", AnoDoNome::Programa},
    {"LayoutLicRegNao1", "MURAVE4_LIC_REG_NAO1_", AnoDoNome::Programa},
    {"LayoutLicRegNao2", "MURAVE4_LIC_REG_NAO2_", AnoDoNome::Programa},
    {"LayoutLicRegNao3", "MURAVE4_LIC_REG_NAO3_", AnoDoNome::Programa},
    {"LayoutAjuste", "MURAVE4_AJUSTE_", AnoDoNome::Programa},
    {"LayoutEmpenho", "MURAVE4_EMPENHO_", AnoDoNome::Programa},
    {"LayoutTermoAditivo", "MURAVE4_TERMOADITIVO_", AnoDoNome::Programa},
    {"LayoutExigenciasObras", "MURAVE4_EXIGENCIASOBRAS_", AnoDoNome::Programa},
    {"LayoutExecucao", "MURAVE4_EXECUCAO_", AnoDoNome::Programa},
    {"LayoutDocumentoFiscal", "MURAVE4_DOCUMENTOFISCAL_", AnoDoNome::Programa},
    {"LayoutPagamento", "MURAVE4_PAGAMENTO_", AnoDoNome::Programa},
};

// For the layout year "2025", LayoutDRPR becomes "MURAVE_DRPR_2025_A" and LayoutBalancos
// "MURAVE_BALANCOS_2026_A", while a Programa rule takes kAnoLayoutPrograma whatever the fiscal
// year is.
std::string Monta(const Regra& r, const std::string& anoLayout) {
    switch (r.ano) {
        // The text already carries its year and suffix, so nothing is appended.
        case AnoDoNome::Fixo: return r.prefixo;
        case AnoDoNome::Programa: return std::string(r.prefixo) + kAnoLayoutPrograma + "_A";
        case AnoDoNome::LayoutMaisUm: return std::string(r.prefixo) + std::to_string(Numero(anoLayout) + 1) + "_A";
        case AnoDoNome::Layout: break;
    }
    return std::string(r.prefixo) + anoLayout + "_A";
}

}  // namespace

// "2012" gives "2014" and "2025" stays as it is. A text with no leading number reads as 0 and also
// gives "2014".
std::string CalculaAnoLayout(const std::string& anoExercicio) {
    return Numero(anoExercicio) <= 2014 ? std::string("2014") : anoExercicio;
}

// For kMascaraConta the first section has nine digits and the "0" between the semicolons makes
// ten, so the result is 9.
int DigitosDaMascara(const std::string& mascara) {
    // the digits of the whole mask, less the section flag "0" of the second section
    int digitos = 0;
    for (char c : mascara)
        if (c >= '0' && c <= '9') ++digitos;
    return digitos - 1;
}

// kMascaraConta has six points, hence 7 levels. The whole mask is scanned, so a point in a later
// section would count too; an empty mask gives 1.
int NiveisDaMascara(const std::string& mascara) {
    int pontos = 0;
    for (char c : mascara)
        if (c == '.') ++pontos;
    return pontos + 1;
}

std::vector<TLayoutNome> CalculaLayouts(const std::string& anoExercicio) {
    const std::string anoLayout = CalculaAnoLayout(anoExercicio);
    // The test uses the fiscal year because the layout year is never below 2014 and would always
    // pass.
    const bool iniciais = Numero(anoExercicio) > 2006;
    std::vector<TLayoutNome> r;
    // The entry is kept even when its value is empty, so the number and positions of the names do
    // not depend on the year.
    for (const auto& i : kIniciais) r.push_back({i.global, iniciais ? Monta(i, anoLayout) : std::string()});
    for (const auto& d : kDemais) r.push_back({d.global, Monta(d, anoLayout)});
    return r;
}

// Exact, case-sensitive match. An empty result means either an unknown name or an initial layout
// of 2006 or earlier.
std::string TGlobaisBaseDados::Layout(const std::string& global) const {
    for (const auto& l : Layouts)
        if (l.global == global) return l.valor;
    return {};
}

TGlobaisBaseDados& GlobaisBaseDados() {
    // Built on the first call; every caller gets the same object, so a change made through the
    // reference is seen by all.
    static TGlobaisBaseDados g;
    return g;
}

}  // namespace qvor::datamodules
