/*
 * Gives a test its own folder to write input files into, tied to the object's lifetime.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qvor::test {

// A unique folder under /tmp, removed with its contents at the end of the test.
class PastaTemporaria {
public:
    PastaTemporaria() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string modelo = (std::filesystem::temp_directory_path() / "qvor-xml-XXXXXX").string();
        if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
        caminho_ = modelo;
    }
    ~PastaTemporaria() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(caminho_, ec);
    }
    const std::filesystem::path& Caminho() const { return caminho_; }
    std::filesystem::path Grava(const std::string& nome, std::string_view conteudo) const {
        auto p = caminho_ / nome;
        // Lets nome contain subfolders.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << conteudo;
        return p;
    }

private:
    std::filesystem::path caminho_;
};

}  // namespace qvor::test
