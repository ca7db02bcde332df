// A unique temporary folder per test, removed at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace qvor::shell::teste {

class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (std::filesystem::temp_directory_path() / "qvor-shell-XXXXXX").string();
        // mkdtemp overwrites the six X's inside modelo with a unique suffix, so the folder's real
        // name is known only after this call.
        if (::mkdtemp(modelo.data()) == nullptr) throw std::runtime_error("mkdtemp");
        caminho_ = modelo;
    }
    ~PastaTemporaria() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(caminho_, ec);
    }
    const std::filesystem::path& Caminho() const { return caminho_; }

private:
    std::filesystem::path caminho_;
};

// A file that cannot be opened gives the same empty string as an empty file.
inline std::string LeBytes(const std::filesystem::path& arquivo) {
    std::string r;
    if (FILE* f = std::fopen(arquivo.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) r.append(buf, n);
        std::fclose(f);
    }
    return r;
}

}  // namespace qvor::shell::teste
