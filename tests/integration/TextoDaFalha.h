#pragma once
// The text of the error a call raises, or "(sem falha)" when it raises none.
#include <exception>
#include <string>

namespace qvor::test {

template <class F>
std::string TextoDaFalha(F f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(sem falha)";
}

}  // namespace qvor::test
