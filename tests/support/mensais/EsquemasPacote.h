#pragma once
// The schema written under tests/ for each file of the monthly package, found by the start of the file's
// name (or, for the package's own documents, the document's part of it).
//
//   auto e = test::EsquemaDoArquivo(QVOR_TESTS_DIR, "MURAVE_CONCILIACAO_2026_01_ENT_1.XML");
//   xml::EsquemaXML::Carregar(e->pasta, e->esquema).ValidarArquivo(arquivo);
#include <filesystem>
#include <optional>
#include <string>

namespace qvor::test {

struct EsquemaArquivo {
    std::filesystem::path pasta;  // the schema folder (the root its includes resolve against)
    std::string esquema;          // the schema's path inside it
};

inline std::optional<EsquemaArquivo> EsquemaDoArquivo(const std::filesystem::path& testes, const std::string& nome) {
    const auto mensais = testes / "monthly/xml/fixtures/esquemas";
    struct Regra {
        const char* trecho;
        bool inicio;  // the name starts with it (otherwise contains it)
        std::filesystem::path pasta;
        const char* esquema;
    };
    const Regra regras[] = {
        {"_Cadastros-Contabeis_", false, mensais, "cadcontabeis/MURAVE_CADASTROSCONTABEIS_2026_A.XSD"},
        {"_CONTA-CONTABIL_", false, mensais, "dadoscontabeis/MURAVE_CONTASCONTABEIS_2026_A.XSD"},
        // the closing months' current accounts have schemas of their own
        {"Encerramento Parcial_CONTAS-CORRENTES_", false, mensais, "dadoscontabeis/MURAVE_CONTASCORRENTES_13_2026_A.XSD"},
        {"Encerramento Final_CONTAS-CORRENTES_", false, mensais, "dadoscontabeis/MURAVE_CONTASCORRENTES_14_2026_A.XSD"},
        {"_CONTAS-CORRENTES_", false, mensais, "dadoscontabeis/MURAVE_CONTASCORRENTES_2026_A.XSD"},
        {"MURAVE_CONCILIACAO_", true, testes / "monthly/conciliacao/fixtures/esquemas",
         "conciliacoes/MURAVE_CONCILIACOESBANCARIASMENSAIS_2026_A.XSD"},
        {"FUNDO_INVESTIMENTO_CADASTRO_", true, mensais, "fundosinvestimento/MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_2026_A.XSD"},
        {"FUNDO_INVESTIMENTO_MOVIMENTO_", true, mensais, "fundosinvestimento/MURAVE_FUNDOS_INVESTIMENTO_2026_A.XSD"},
        {"DEMONSTRATIVO_DRPA_", true, mensais, "demonstrativosprevidenciarios/MURAVE_DRPR_2026_A.XSD"},
        {"DEMONSTRATIVO_DREI_", true, mensais, "demonstrativosprevidenciarios/MURAVE_DREI_2026_A.XSD"},
        {"CADASTRO_PARCELAMENTO_RPPS_", true, mensais,
         "demonstrativosprevidenciarios/MURAVE_CADASTRO_PARCELAMENTOS_RPPS_2026_A.XSD"},
        {"MOV_PARCELAMENTO_RPPS_", true, mensais, "demonstrativosprevidenciarios/MURAVE_PARCELAMENTOS_RPPS_2026_A.XSD"},
    };
    for (const Regra& r : regras) {
        const auto p = nome.find(r.trecho);
        if (r.inicio ? p == 0 : p != std::string::npos) return EsquemaArquivo{r.pasta, r.esquema};
    }
    return std::nullopt;
}

}  // namespace qvor::test
