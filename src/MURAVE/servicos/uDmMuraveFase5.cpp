/*
 * Loads the entities of the Terceiro Setor into a memory table and looks them up by code.
 * AtualizaAPI tests QEL, sets FOffline and calls AtualizaEntidades, which turns the list into
 * rows; if the list request itself fails, the saved batches supply the entries instead. Once the
 * table has rows, later loads return at once. Lookups move the table's current row, which is
 * shared by everyone who uses the module. The constructor registers the object as the current
 * instance and subscribes to batch changes, and the destructor undoes both.
 */
#include "MURAVE/servicos/uDmMuraveFase5.h"

#include <atomic>
#include <exception>

#include "integration/Integracoes.h"
#include "integration/QEL.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/json/Json.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::servicos {

namespace {
// The local static is created on first use, so it does not depend on the initialisation order
// between source files.
std::atomic<TDmMuraveFase5*>& InstanciaAtual() {
    static std::atomic<TDmMuraveFase5*> i{nullptr};
    return i;
}

// A member of a list entry as text: strings as they are, numbers in their written form, else empty.
std::string Texto(const json::JsonValue& item, const char* nome) {
    // An entry without a usable code comes back empty and is dropped by AtualizaEntidades, where
    // std::stoll throws on empty text.
    const json::JsonValue* v = item.IsObject() ? item.Find(nome) : nullptr;
    if (!v || !(v->IsString() || v->IsNumber())) return {};
    return v->Text();
}
}  // namespace

std::string MensagemOfflineFase5() {
    return "Não foi possivel se conectar ao servidor do Terceiro Setor." + shell::QuebraLinha() +
           "Não será possivel gerar novas prestações de contas até a reconexão.";
}

TDmMuraveFase5::TDmMuraveFase5(TContextoFase5 contexto)
    : TModuloInicial("TDmMuraveFase5"), contexto_(std::move(contexto)),
      entidades_(std::make_unique<db::MemTable>("mmtblEntidades")) {
    entidades_->AddField("CODIGO", db::FieldType::BigInt);
    entidades_->AddField("NOME", db::FieldType::String, 255);
    entidades_->AddField("CNPJ", db::FieldType::String, 30);
    CriaLista();
    InstanciaAtual() = this;
    inscricao_ = InscreveLotesAlterados(FaseEnvio::Fase5, [this] { AtualizaListas(); });
}

TDmMuraveFase5::~TDmMuraveFase5() {
    // Cancelled first, since the callback captures this and must not run on a module that is being
    // destroyed.
    CancelaLotesAlterados(inscricao_);
    TDmMuraveFase5* eu = this;
    // Clears the pointer only while it still names this object; if a newer module has registered
    // since, that one stays current.
    InstanciaAtual().compare_exchange_strong(eu, nullptr);
}

TDmMuraveFase5* TDmMuraveFase5::Instancia() { return InstanciaAtual().load(); }

// The new context is in place before CriaLista runs. Entities already loaded are kept.
void TDmMuraveFase5::DefineContexto(TContextoFase5 contexto) {
    contexto_ = std::move(contexto);
    CriaLista();
}

void TDmMuraveFase5::Aviso(const std::string& texto) const {
    if (contexto_.aviso)
        contexto_.aviso(texto);
    else
        shell::MostraMensagem(texto, ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK});
}

void TDmMuraveFase5::AtualizaAPI() {
    // qelVivo stays in scope as long as the raw pointer taken from it is used. A qel function in
    // the context takes precedence, even when it returns null.
    const auto qelVivo = integracao::TIntegracoes::IntegracaoQEL();
    integracao::TIntegracaoQEL* qel = contexto_.qel ? contexto_.qel() : qelVivo.get();
    bool ok = false;
    try {
        // A missing client, a failed test and an exception all end as offline; a later success
        // clears the flag again.
        ok = qel && qel->Test(contexto_.exercicio, false);
    } catch (...) {
        ok = false;
    }
    FOffline = !ok;
    AtualizaEntidades();
}

void TDmMuraveFase5::AtualizaEntidades() {
    db::MemTable& t = *entidades_;
    // A table with rows ends the call here. One that is open but empty is closed and loaded again,
    // so a load that brought nothing can be repeated.
    if (t.Active() && t.RecordCount() > 0) return;
    try {
        if (t.Active()) t.Close();
        t.Open();
        if (!FOffline) {
            json::JsonPtr lista;
            try {
                const auto qelVivo = integracao::TIntegracoes::IntegracaoQEL();
                integracao::TIntegracaoQEL* qel = contexto_.qel ? contexto_.qel() : qelVivo.get();
                // Thrown to reach the catch below, so a missing client or an answer that is not an
                // array is handled like a failed request.
                if (!qel) throw std::runtime_error("sem integração");
                lista = qel->ListarEntidades();
                if (!lista || !lista->IsArray()) throw std::runtime_error("lista inválida");
            } catch (const std::exception&) {
                // rebuilt from the batches already saved
                FOffline = true;
                lista = json::JsonValue::MakeArray();
                if (contexto_.conexao) {
                    db::Query q(*contexto_.conexao);
                    // DISTINCT covers all three columns, so an entity saved under two names yields
                    // two rows with the same code.
                    q.SetSQL("SELECT DISTINCT E.EMPRESA, E.EMPRESA_NOME, E.EMPRESA_CNPJ FROM ZMV_FASE5_LOTE_ENVIO E" +
                             pcasp::FiltraDBParticao(contexto_.particao, "E", "WHERE") +
                             " ORDER BY E.EMPRESA, E.EMPRESA_NOME, E.EMPRESA_CNPJ");
                    q.Open();
                    for (; !q.Eof(); q.Next()) {
                        auto o = json::JsonValue::MakeObject();
                        // These are the member names read from QEL's entries, so the loop below
                        // fills the table from either source.
                        o->AddMember("cod_emp", json::JsonValue::MakeInteger(q.FieldAt(0).AsInt64()));
                        o->AddMember("nome_emp", json::JsonValue::MakeString(q.FieldAt(1).AsString()));
                        o->AddMember("cnpj_emp", json::JsonValue::MakeString(q.FieldAt(2).AsString()));
                        lista->Append(std::move(o));
                    }
                }
            }
            for (const auto& item : lista->Items()) {
                const std::string codigo = Texto(*item, "cod_emp");
                // the whole text must be the integer: "12abc" or 3.7 is no code, not entity 12 or 3
                std::int64_t c = 0;
                // std::stoll also throws on values beyond 64 bits, which skips the entry.
                try {
                    size_t fim = 0;
                    c = std::stoll(codigo, &fim);
                    if (fim != codigo.size()) continue;
                } catch (...) {
                    continue;  // an entry without a code cannot be chosen
                }
                t.Append();
                t.FieldByName("CODIGO").SetInt64(c);
                t.FieldByName("NOME").SetString(Texto(*item, "nome_emp"));
                t.FieldByName("CNPJ").SetString(Texto(*item, "cnpj_emp"));
                t.Post();
            }
            t.First();
        }
    } catch (const std::exception& e) {
        // the table stays as far as it was filled; the failure is shown after the offline message
        if (FOffline) Aviso(MensagemOfflineFase5());
        Aviso(std::string("Erro ao carregar as entidades do Terceiro Setor: ") + e.what());
        return;
    }
    if (FOffline) Aviso(MensagemOfflineFase5());
}

void TDmMuraveFase5::GaranteEntidades() {
    if (!entidades_->Active() || entidades_->RecordCount() == 0) AtualizaEntidades();
}

bool TDmMuraveFase5::LocalizaEntidade(std::int64_t codigo) {
    // A closed table is not loaded here; GaranteEntidades has to run first for that.
    if (!entidades_->Active()) return false;
    return entidades_->Locate("CODIGO", db::Value(codigo));
}

// " 12 " looks up entity 12, while "12 - X" gives nothing because reading stops after two of its
// six characters. An entity found with a blank CNPJ gives an empty string, not nullopt.
std::optional<std::string> TDmMuraveFase5::CnpjEntidade(const std::string& codigo) {
    std::int64_t c = 0;
    try {
        size_t fim = 0;
        const std::string t = os::Aparar(codigo);
        c = std::stoll(t, &fim);
        if (fim != t.size()) return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    if (!LocalizaEntidade(c)) return std::nullopt;
    return entidades_->FieldByName("CNPJ").AsString();
}

}  // namespace qvor::murave::servicos
