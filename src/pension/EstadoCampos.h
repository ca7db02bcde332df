#pragma once
// What the fund registers' data modules ask of a dataset and its fields: whether a row is being edited, and
// whether a field is empty.
#include "platform/db/Dataset.h"
#include "shell/RotinasGerais.h"

namespace qvor::pension {

// A row being edited or inserted, not yet posted.
inline bool EmEdicao(const db::Dataset& ds) {
    return ds.State() == db::DatasetState::Edit || ds.State() == db::DatasetState::Insert;
}

// A field null or blank.
inline bool Vazio(db::Dataset& ds, const char* campo) {
    db::Field& f = ds.FieldByName(campo);
    return f.IsNull() || shell::Trim(f.AsString()).empty();
}

}  // namespace qvor::pension
