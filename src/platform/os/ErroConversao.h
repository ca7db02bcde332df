// The error of a text that is not a whole number where one is required, shared by every reader of
// whole numbers (documents, settings, screens). Each reader keeps the wording of its own message.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace qvor::os {

class ErroConversao : public std::invalid_argument {
public:
    ErroConversao(std::string_view textoLido, const std::string& mensagem)
        : std::invalid_argument(mensagem), texto_(textoLido) {}
    const std::string& TextoLido() const { return texto_; }

private:
    std::string texto_;
};

}  // namespace qvor::os
