// The sustainable-development goals (OBJETIVO_ODS) and their targets (META_ODS). The 17 goals are one
// set; the targets of each goal another, linked to the goal's key as the database holds it.
#include "rules/CargaTabelas.h"

namespace qvor::rules {

// Updates or inserts one goal by its code, so loading the list again changes the existing row. It
// works on whatever table AUX has open, so the caller must have opened objetivo_ods first.
void TVerificacoesCadastro::GRAVA_OBJETIVO_ODS(const std::string& codigo, const std::string& nome) {
    db::Query& q = AUX->Q;
    try {
        if (q.Locate("OBJETIVOODS", db::Value(codigo))) q.Edit();
        else q.Append();
        q.FieldByName("OBJETIVOODS").SetString(codigo);
        q.FieldByName("OBJETIVOODSNOME").SetString(nome);
        AplicaLinha(q);
    } catch (const std::exception& e) {
        // The error is noted and not rethrown: the pending row is dropped and the caller goes on
        // with the next one.
        Descarta(q);
        AnotaErro("Erro :" + std::string(e.what()));
    }
}

void TVerificacoesCadastro::GRAVA_META_ODS(const std::string& codigo, const std::string& chaveObjetivo,
                                           const std::string& texto) {
    db::Query& q = AUX->Q;
    try {
        if (q.Locate("METAODS", db::Value(codigo))) q.Edit();
        else q.Append();
        q.FieldByName("METAODS").SetString(codigo);
        // A blank goal key is stored as null, so the target is kept without a link.
        if (Trim(chaveObjetivo).empty()) q.FieldByName("FK_OBJETIVO_ODS").Clear();
        else q.FieldByName("FK_OBJETIVO_ODS").SetString(chaveObjetivo);
        q.FieldByName("METAODSNOME").SetString(texto);
        AplicaLinha(q);
    } catch (const std::exception& e) {
        Descarta(q);
        AnotaErro("Erro :" + std::string(e.what()));
    }
}

void TVerificacoesCadastro::ATUALIZA_OBJETIVO_META_ODS() {
    TCargaTabelas carga(*this);
    try {
        const auto& objetivos = ObjetivosODS();
        {
            // The goals are confirmed before any target is loaded, because the loop below reads
            // their keys back from the table.
            TConjuntoCarga conjunto(carga, "OBJETIVO_ODS");
            carga.AbreTabela("select * from objetivo_ods");
            for (const TObjetivoODS& o : objetivos) GRAVA_OBJETIVO_ODS(o.codigo, o.nome);
            conjunto.Confirma();
        }
        for (const TObjetivoODS& o : objetivos) {
            TConjuntoCarga conjunto(carga, "META_ODS");
            // The goal as its row was just written: its code, a text.
            carga.AbreTabela("select pk_objetivo_ods from objetivo_ods where objetivoods = :OBJETIVOODS", {}, {o.codigo});
            // The key is copied out before meta_ods is opened. With no row for the goal it stays
            // empty, and GRAVA_META_ODS then clears the link.
            const std::string chave = carga.CDSAUX().Eof() ? std::string()
                                                           : carga.CDSAUX().FieldByName("pk_objetivo_ods").AsString();
            carga.AbreTabela("select * from meta_ods");
            for (const auto& [codigo, texto] : o.metas) GRAVA_META_ODS(codigo, chave, texto);
            conjunto.Confirma();
        }
    } catch (const std::exception& e) {
        const std::string texto = "Atualizando Objetivos e Metas ODS \rErro: " + std::string(e.what());
        AnotaErro(texto);
        carga.MostraErro(texto);
    }
    // This runs after success and after a noted error alike. Each closing step has its own try, so
    // a failure in the first does not skip the second.
    try {
        carga.FechaTabela();
    } catch (...) {
    }
    try {
        FechaConexoes();
    } catch (...) {
    }
}

}  // namespace qvor::rules
