#include "Libraries/DataSetSerialize.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvor::libraries {
namespace {

bool MesmoNome(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

void GravaValor(db::Field& campo, const json::JsonValue& valor) {
    switch (valor.Type()) {
        case json::JsonType::Null: campo.SetNull(); break;
        case json::JsonType::True: campo.SetString("True"); break;
        case json::JsonType::False: campo.SetString("False"); break;
        case json::JsonType::Number:
        case json::JsonType::String: campo.SetString(valor.Text()); break;
        case json::JsonType::Array:
        case json::JsonType::Object: campo.SetString(json::WriteCompact(valor)); break;
    }
}

}  // namespace

void CarregaArrayJson(db::MemTable& tabela, const json::JsonValue& array) {
    if (!array.IsArray()) throw std::invalid_argument("JSON value is not an array");
    tabela.Close();
    if (tabela.Definitions().empty()) {
        std::vector<std::string> nomes;
        for (const auto& item : array.Items()) {
            if (!item->IsObject()) continue;
            for (const auto& m : item->Members()) {
                bool visto = false;
                for (const auto& n : nomes) visto = visto || MesmoNome(n, m.name);
                if (!visto) nomes.push_back(m.name);
            }
        }
        for (const auto& n : nomes) tabela.AddField(n, db::FieldType::String);
    }
    tabela.CreateDataSet();
    try {
        for (const auto& item : array.Items()) {
            tabela.Append();
            if (item->IsObject())
                for (const auto& m : item->Members()) {
                    db::Field* campo = tabela.FindField(m.name);
                    if (campo) GravaValor(*campo, *m.value);
                }
            tabela.Post();
        }
    } catch (...) {
        tabela.Close();
        throw;
    }
}

}  // namespace qvor::libraries
