// What the planning data module's service files share: reading a column of the current row, defining a
// memory table, binding a date only where the statement names it and the court codes of a plan action.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::planning::apoio {

// Blanks, tabs and line breaks removed at both ends (other control characters stay).
inline std::string Apara(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

inline std::string Texto(db::Dataset& d, const char* campo) {
    auto* f = d.FindField(campo);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

inline db::Decimal Valor(db::Dataset& d, const char* campo) {
    auto* f = d.FindField(campo);
    return f && !f->IsNull() ? f->AsDecimal() : db::Decimal();
}

// A court code (text in the registers) as a whole number: false for an empty or non-numeric code.
inline bool CodigoNumerico(const std::string& s, long long& v) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return false;
    const auto b = s.find_last_not_of(' ');
    if (b - a + 1 > 18) return false;
    for (auto k = a; k <= b; ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    v = std::stoll(s.substr(a, b - a + 1));
    return true;
}

// Sets an integer field from a court code: a missing (blank) code leaves it null; any other text must be a
// whole number (the conversion error otherwise, never a field left empty as if the code were missing).
inline void DefineCodigo(db::MemTable& t, const char* campo, const std::string& codigo) {
    const std::string v = shell::Trim(codigo);
    if (v.empty()) return;
    t.FieldByName(campo).SetInteger(shell::StrToInt(v));
}

inline void Campos(db::MemTable& t, std::initializer_list<std::pair<const char*, db::FieldType>> campos) {
    for (const auto& [nome, tipo] : campos) {
        db::FieldDef d;
        d.name = nome;
        d.type = tipo;
        if (tipo == db::FieldType::Decimal) {
            d.precision = 18;
            d.scale = 4;
        }
        t.AddField(d);
    }
    t.CreateDataSet();
}

// Binds the date to every parameter of these names that the statement holds.
inline void VinculaData(db::Query& q, std::initializer_list<const char*> nomes, db::TDateTime data) {
    for (const char* n : nomes)
        if (auto* p = q.FindParam(n)) p->SetDate(data);
}

// The court codes of the plan action of alias A (UG from the entity, UO from the budget unit of its executing
// unit, UE from the executing unit), joined in the action's partition as E, U and O.
inline const char* JuncaoCodigosAcao() {
    return " LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA AND E.DB = A.DB"
           " LEFT JOIN TABUNIDADE U ON U.PK_TABUNIDADE = A.FK_TABUNIDADE AND U.DB = A.DB"
           " LEFT JOIN TABORGAO O ON O.PK_TABORGAO = U.FK_TABORGAO AND O.DB = U.DB";
}

}  // namespace qvor::planning::apoio
