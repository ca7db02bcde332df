// SP's source groups and application codes (the court's MURAVE tables): part A from 2023, part B for
// 2021 and 2022, each a set of its own under its own failure handler.
#include <optional>

#include "rules/CargaTabelas.h"
#include "shell/RotinasGerais.h"

namespace qvor::rules {

namespace {

// Writes one state's source groups and application codes through two entry points whose year
// ranges do not overlap, so calling both does the work of one at most. Each tests year, state and
// marker rows before it opens a set, then writes the groups, saves the former names and writes the
// codes. That order matters, because the names must be saved before the code writer runs. Failures
// of either are reported with the text built here.
std::string MensagemSP(const TCargaTabelas& c) {
    return "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de acordo com o MURAVE " +
           c.Mexer() + "! \r\rERRO:";
}

// Searches VINCODIGO, not VINGRUPO, so a group counts as present only when it has at least one
// code. The filter is appended as it stands and must begin with AND.
std::string GrupoPresente(const std::string& grupo, const std::string& filtro) {
    return "SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '" + grupo + "' " + filtro;
}

// The two former-name statements, before the new names are written.
void GuardaNomesAnteriores(TCargaTabelas& c) {
    // Only empty former names are filled, so a later run keeps the name saved first.
    c.Executa("UPDATE VINGRUPO SET NOME_ANT= VINGRUPONOME WHERE NOME_ANT IS NULL " + c.Filtro("AND"));
    c.Executa("UPDATE VINCODIGO SET NOME_ANT= VINCODIGONOME WHERE NOME_ANT IS NULL " + c.Filtro("AND"));
}

}  // namespace

void CargaSP_AnoCorrente(TCargaTabelas& c) {
    try {
        if (c.Ano() < 2023) return;
        if (c.UF() != "SP") return;
        const std::string f = c.Filtro("AND");
        bool presente;
        if (c.Ano() >= 2027) presente = c.Presente(GrupoPresente("380", f));
        else if (c.Ano() >= 2025) presente = c.Presente(GrupoPresente("113", f)) && c.Presente(GrupoPresente("803", f));
        else presente = c.Presente(GrupoPresente("690", f)) && c.Presente(GrupoPresente("601", f));
        if (presente) return;

        TConjuntoCarga conjunto(c, "FONGRUPO/VINGRUPO/VINCODIGO");
        c.AbreTabela("select * from fongrupo" + c.Filtro("where"));
        for (const TFonteGrupoSP& g : FonteGruposSP('A')) c.GRAVA_FONGRUPO(g.grupo, g.tipo, g.descricao);
        GuardaNomesAnteriores(c);
        const std::vector<TChamadaVinculo> chamadas = VinculosSP(c.Ano());
        // Empty means not asked yet. The count runs once, at the first entry with an alternative
        // code, and the answer then holds for the whole loop, so codes written meanwhile cannot
        // switch the length halfway.
        std::optional<bool> complementoLongo;  // the complement sub-codes already written with four digits
        for (const TChamadaVinculo& l : chamadas) {
            std::string codigo = l.codigo;
            if (!l.codigoAlternativo.empty()) {
                if (!complementoLongo) {
                    db::Query& q = c.Qrx();
                    q.Close();
                    q.SetSQL("SELECT COUNT(*) QTD FROM VINCODIGO WHERE VINCODIGO IN ('7001','7002','7003') " +
                             c.Filtro("and"));
                    q.Open();
                    complementoLongo = q.FieldByName("qtd").AsInteger() > 0;
                    q.Close();
                }
                if (*complementoLongo) codigo = l.codigoAlternativo;
            }
            c.GRAVA_VINGRUPO(l.grupo, l.nomeGrupo, l.nomeCodigo, codigo, l.detalhamento);
        }
        conjunto.Confirma();
    } catch (const std::exception& e) {
        c.FalhaBloco(MensagemSP(c), e);
    }
}

void CargaSP_2021_2022(TCargaTabelas& c) {
    try {
        if (c.Ano() != 2021 && c.Ano() != 2022) return;
        if (c.UF() != "SP") return;
        const std::string f = c.Filtro("AND");
        // Both rows must exist with the expected text in their names; a matching code under
        // another name leads to a new load.
        const bool presente =
            c.Presente("SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '260' AND VINCODIGO = '701' "
                       "AND VINCODIGONOME LIKE '%VAAF%' " + f) &&
            c.Presente("SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '800' AND VINCODIGO = '" +
                       shell::FormataCodigoNumerico("000", c.AnoCliente()) + "' " +
                       "AND VINCODIGONOME LIKE '%PARL.IND%' " + f);
        if (presente) return;

        TConjuntoCarga conjunto(c, "FONGRUPO/VINGRUPO/VINCODIGO");
        db::Query& existentes = c.CDSVERIFICA();
        existentes.Close();
        existentes.SetSQL("SELECT * FROM FONGRUPO" + c.Filtro("where"));
        existentes.Open();
        // The lookup below searches by this field. Groups already stored are skipped and keep
        // their type and description, whereas the routine for 2023 on hands every group to the
        // writer.
        existentes.SetIndexFieldNames("FONGRUPO");
        c.AbreTabela("select * from fongrupo" + c.Filtro("where"));
        for (const TFonteGrupoSP& g : FonteGruposSP('B'))
            if (!existentes.Locate("FONGRUPO", db::Value(g.grupo))) c.GRAVA_FONGRUPO(g.grupo, g.tipo, g.descricao);
        existentes.Close();
        // The index is cleared because this query object is shared through the context, and its
        // next user may select other columns.
        existentes.SetIndexFieldNames("");
        GuardaNomesAnteriores(c);
        for (const TChamadaVinculo& l : VinculosSP(c.Ano()))
            c.GRAVA_VINGRUPO(l.grupo, l.nomeGrupo, l.nomeCodigo, l.codigo, l.detalhamento);
        conjunto.Confirma();
    } catch (const std::exception& e) {
        c.FalhaBloco(MensagemSP(c), e);
    }
}

}  // namespace qvor::rules
