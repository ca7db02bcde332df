/*
 * Compares the unused labels of one kind with its accepted exceptions and fails the running
 * GoogleTest test both ways: for an unused label without an exception, and for an exception that
 * is undeclared or not among the unused labels.
 */
#include "cobertura/ConfereExcecoes.h"

#include <gtest/gtest.h>

#include <set>

namespace qvor::test {

void ConfereExcecoes(const std::string& tipo, const std::vector<std::string>& naoUsados, const std::vector<std::string>& todos,
                     const std::map<std::string, std::map<std::string, std::string>>& excecoes, std::string_view ignorado) {
    const auto it = excecoes.find(tipo);
    const std::map<std::string, std::string> vazio;
    const auto& aceitos = it == excecoes.end() ? vazio : it->second;
    std::vector<std::string> faltam;
    // An empty prefix turns the filter off; otherwise rfind at position 0 tests whether the label
    // starts with it.
    for (const std::string& n : naoUsados)
        if (!aceitos.count(n) && (ignorado.empty() || n.rfind(ignorado, 0) != 0)) faltam.push_back(n);
    std::string lista;
    for (const auto& n : faltam) lista += "\n  " + tipo + " | " + n;
    EXPECT_TRUE(faltam.empty()) << faltam.size() << " declarations or values no file of the year used:" << lista;
    // an exception the files reach is no exception any more
    const std::set<std::string> nao(naoUsados.begin(), naoUsados.end());
    const std::set<std::string> existentes(todos.begin(), todos.end());
    for (const auto& [entrada, motivo] : aceitos) {
        EXPECT_TRUE(existentes.count(entrada)) << "an exception the schemas do not declare: " << entrada;
        // An undeclared entry passes here, so it is reported once, by the check above.
        EXPECT_TRUE(!existentes.count(entrada) || nao.count(entrada))
            << "an exception the files reach, or one an unused parent's entry implies (remove it from the list): "
            << entrada;
    }
}

}  // namespace qvor::test
