/*
 * Stores each traced statement with the id of the thread that delivered it, and answers questions
 * about the list. One mutex guards the list, and readers return copies made under it, so
 * statements arriving later do not change a result already handed out.
 */
#include "support/RastroInstrucoes.h"

#include <algorithm>

namespace qvor::test {

void RastroInstrucoes::Instrucao(db::InstrucaoRastreada&& i) {
    std::lock_guard trava(m_);
    entradas_.push_back({std::this_thread::get_id(), std::move(i)});
}

std::vector<RastroInstrucoes::Entrada> RastroInstrucoes::Entradas() const {
    std::lock_guard trava(m_);
    return entradas_;
}

std::vector<db::InstrucaoRastreada> RastroInstrucoes::Lista(bool comFins) const {
    std::lock_guard trava(m_);
    std::vector<db::InstrucaoRastreada> lista;
    for (const Entrada& e : entradas_)
        if (comFins || e.instrucao.fim == db::InstrucaoRastreada::FimTransacao::Nenhum) lista.push_back(e.instrucao);
    return lista;
}

std::vector<std::string> RastroInstrucoes::Textos() const {
    std::lock_guard trava(m_);
    std::vector<std::string> textos;
    for (const Entrada& e : entradas_)
        if (e.instrucao.fim == db::InstrucaoRastreada::FimTransacao::Nenhum) textos.push_back(e.instrucao.sql);
    return textos;
}

// Takes no lock of its own: Textos() locks, and holding m_ here as well would deadlock, since
// std::mutex is not recursive. An empty list of pieces matches every statement.
int RastroInstrucoes::Com(std::initializer_list<std::string_view> trechos) const {
    const std::vector<std::string> textos = Textos();
    return static_cast<int>(std::count_if(textos.begin(), textos.end(), [&](const std::string& t) {
        return std::all_of(trechos.begin(), trechos.end(),
                           [&](std::string_view p) { return t.find(p) != std::string::npos; });
    }));
}

}  // namespace qvor::test
