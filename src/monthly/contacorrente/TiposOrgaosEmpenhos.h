#pragma once
// The descriptors of the current-account types of the commitments (28, 29), the receiving and granting
// bodies (30, 32) and the counterparts of equity variations (36), and the counterpart-nature refresh that
// types 30 and 36 run before their frame.
#include "monthly/contacorrente/ContasCorrentes.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::contacorrente {

DescritorTipo Tipo28();
DescritorTipo Tipo29();
DescritorTipo Tipo30();
DescritorTipo Tipo32();
DescritorTipo Tipo36();

// Has the database recompute the counterpart natures of the diary (MURAVE_NATCONTRAPARTIDA) for the
// run's entities: every entity with the chosen court code in court-code mode, else the run's entity, none
// when that is empty. Each entity runs in one transaction of its own: the session log switched off, the
// entity's diary lock lifted, the procedure called with the month and the partition, the lock restored;
// the session log is switched on again on every path. A failure rolls that entity back and is raised
// again, so no later entity is refreshed.
void AtualizaNaturezaContrapartida(TGeradorContasCorrentes& g);

namespace orgaos {

inline std::string Aparado(const Texto& t) { return t ? shell::Trim(*t) : std::string(); }

// A key read as a whole number: missing when blank (the staged column stays null); a text that is no
// whole number raises the conversion error, which ends the builder.
inline bool ChaveInteira(const Texto& de, Texto& para) {
    const std::string v = Aparado(de);
    if (v.empty()) {
        para.reset();
        return false;
    }
    para = std::to_string(shell::StrToInt(v));
    return true;
}

// A key kept as read: empty when blank.
inline bool ChaveTexto(const Texto& de, Texto& para) {
    if (Aparado(de).empty()) {
        para = std::string();
        return false;
    }
    para = de;
    return true;
}

// The source key: as read, zeros on the left up to two characters; false, the key left as it is, when blank.
inline bool ChaveFonte(const Texto& de, Texto& para) {
    if (Aparado(de).empty()) return false;
    para = shell::CompletaZerosEsquerda(2, *de);
    return true;
}

// A staged whole number as the item writes it: 0 when empty.
inline int Inteiro(const std::string& v) { return shell::Trim(v).empty() ? 0 : shell::StrToInt(shell::Trim(v)); }

// The entry date of the diary as the court's text "YYYY-MM-DD" (the diary queries cast it so).
inline const char* kDataXml = "CAST(CONDIA_TCE.DATA_XML AS VARCHAR(10))";

// The flags every type of parts 6 and 7 shares.
inline void FrameParte6e7(DescritorTipo& d) {
    d.pulaAnteriorMesmaChave = true;
    d.continuaAposMes = true;
    d.continuaPorLinha = true;
    d.insereSemGravacao = true;
    d.legenda = LegendaLancamento;
}

// The empty-key listing that joins only the chart.
inline std::string SoPlano(bool) { return std::string(); }

}  // namespace orgaos

}  // namespace qvor::monthly::contacorrente
