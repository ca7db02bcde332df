#include "platform/db/LigacaoAntecipada.h"

namespace qvor::db {

LigacaoAntecipada::LigacaoAntecipada(ConnectionParams p, int quantas, std::vector<std::string> preparar)
    : parametros_(std::move(p)) {
    linha_ = std::thread([this, quantas, preparar = std::move(preparar)] {
        try {
            for (int i = 0; i < quantas; ++i) {
                auto c = std::make_unique<Connection>(parametros_);
                c->Open();
                if (i == 0)
                    for (const std::string& sql : preparar) {
                        try {
                            c->PreparaAdiante(sql);
                        } catch (...) {
                            // the query prepares it itself, with its own message
                        }
                    }
                abertas_.push_back(std::move(c));
            }
        } catch (...) {
            // left to the caller, which attaches its own and reports the failure
        }
    });
}

LigacaoAntecipada::~LigacaoAntecipada() {
    Espera();
    for (auto& c : abertas_) {
        try {
            c->Close();
        } catch (...) {
            // an attachment already lost: nothing is left to end
        }
    }
}

void LigacaoAntecipada::Espera() {
    if (linha_.joinable()) linha_.join();
}

std::unique_ptr<Connection> LigacaoAntecipada::Toma() {
    Espera();
    while (!abertas_.empty()) {
        auto c = std::move(abertas_.back());
        abertas_.pop_back();
        if (c->IsOpen()) return c;
    }
    return nullptr;
}

}  // namespace qvor::db
