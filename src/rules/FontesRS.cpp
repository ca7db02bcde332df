// RS's source groups, source codes and source details (the court's SIAPC tables): the sets of 2023 and
// 2024, the new numbering of 2025 and 2026 (old codes nothing uses deleted) and the amendment details
// from 2027. Only the last has a handler of its own; a failure elsewhere reaches the driver's.
#include "rules/ConjuntosEstado.h"

namespace qvor::rules {

// Loads one state's source tables by testing for marker codes first and writing only when they are
// missing. The year picks one of three paths, and years before 2023 do nothing. On each path a set
// is opened before its test and confirmed after its last write, so an early return or an exception
// leaves it unconfirmed.
extern const char* const DadosFontesRS;

namespace {

void PassoRS(TCargaTabelas& c, const char* passo, const std::string& tabela, const std::string& ordem) {
    PassoTabela(c, DadosFontesRS, "FontesRS", passo, tabela, ordem);
}

bool CodigoPresente(TCargaTabelas& c, const char* codigo) {
    return c.Presente(std::string("SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGO = '") + codigo + "' " +
                      c.Filtro("AND"));
}

// 2023 and 2024 (the work query closed on every path).
void Conjuntos2023_2024(TCargaTabelas& c) {
    const bool ano2023 = c.Ano() == 2023;
    {
        TConjuntoCarga conjunto(c, ano2023 ? "FONGRUPO/FONCODIGO/FONRO" : "FONGRUPO/FONCODIGO");
        // Both codes must be stored. In 2023, finding 0502 without 0605 still counts as absent,
        // and all three tables are written.
        const bool presente = ano2023 ? CodigoPresente(c, "0502") && CodigoPresente(c, "0605")
                                      : CodigoPresente(c, "0546") && CodigoPresente(c, "0999");
        if (presente && ano2023) return;
        if (!presente) {
            PassoRS(c, "tabelas", "FONGRUPO", "FONGRUPO");
            PassoRS(c, "tabelas", "FONCODIGO", "FONCODIGO");
            if (ano2023) PassoRS(c, "detalhes", "FONRO", "FONRO");
            conjunto.Confirma();
        }
        // In 2023 the details were part of the first set, so the work ends here. In 2024 they have
        // a marker of their own and are checked even when the groups and codes were already
        // present.
        if (ano2023) return;
    }
    TConjuntoCarga conjunto(c, "FONRO");
    if (c.Presente("select fonro from fonro where fonro = '3130' " + c.Filtro("AND"))) return;
    PassoRS(c, "detalhes", "FONRO", "FONRO");
    conjunto.Confirma();
}

void Conjuntos2025_2026(TCargaTabelas& c) {
    {
        TConjuntoCarga conjunto(c, "FONCODIGO");
        if (!CodigoPresente(c, "1546")) {
            // Runs before the new codes are written and takes only codes that begin with 0 and
            // that none of the nine listed tables uses: an unused 0546 goes, while a 0546 still
            // named by a record stays beside 1546.
            c.Executa(" DELETE FROM FONCODIGO WHERE  SUBSTRING(FONCODIGO FROM 1 FOR 1) = '0' " +
                      NaoUsadoEm(c, "FONCODIGO",
                                 {"PPA_ACOES", "DESCON", "DESCON_DETALHE", "CADCONV_DETALHE", "DESDIS", "DESORC", "EXTRA",
                                  "RECDIS", "RECORC"}) +
                      c.Filtro("AND"));
            PassoRS(c, "novos", "FONCODIGO", "FONCODIGO");
            conjunto.Confirma();
        }
        c.FechaTabela();
    }
    if (c.Ano() < 2026) return;
    TConjuntoCarga conjunto(c, "FONRO");
    db::Query& q = c.Qrx();
    q.Close();
    q.SetSQL("SELECT FONRO FROM FONRO WHERE FONRO = :FONRO" + c.Filtro("AND"));
    q.ParamByName("FONRO").SetString("3230");
    q.Open();
    // The answer is copied before the query is closed, since the query object belongs to the
    // shared context and is released ahead of either outcome.
    const bool presente = !q.Eof();
    q.Close();
    if (presente) return;
    PassoRS(c, "detalhes novos", "FONRO", "");
    conjunto.Confirma();
}

}  // namespace

void CargaRS(TCargaTabelas& c) {
    if (c.UF() != "RS") return;
    if (c.Ano() == 2023 || c.Ano() == 2024) {
        try {
            Conjuntos2023_2024(c);
        } catch (...) {
            c.FechaTabela();
            // The bare throw passes on the same exception, with its type intact, once the work
            // table is closed.
            throw;
        }
        c.FechaTabela();
    } else if (c.Ano() >= 2025 && c.Ano() <= 2026) {
        Conjuntos2025_2026(c);
    } else if (c.Ano() >= 2027) {
        try {
            TConjuntoCarga conjunto(c, "FONRO");
            if (ContaQ(c, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = :FONRO" + c.Filtro("AND"), "Q",
                       {"1110"}) != 0)
                return;
            PassoRS(c, "emendas", "FONRO", "");
            conjunto.Confirma();
        } catch (const std::exception& e) {
            c.FalhaBloco("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SIAPC ! \r\rERRO:",
                         e);
        }
    }
}

}  // namespace qvor::rules
