/*
 * Loads, validates, saves and deletes the legislation records of LEGIS_MURAVE through a dataset
 * whose events drive the work. Posting a row runs Valida first; a finding is shown through
 * `mensagem` and aborts the post, otherwise the after-post event calls Salva, which writes the
 * pending changes in a transaction of their own. Abre has to run first, since it fills the list of
 * law types and opens the record set.
 */
#include "planning/UCadLegisDados.h"

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "planning/udmInicialApoio.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"

namespace qvor::planning {

namespace {

std::string Texto(db::Dataset& d, const char* campo) {
    auto& f = d.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

// The length in characters of a UTF-8 text.
size_t Caracteres(const std::string& s) {
    // Continuation bytes (binary 10xxxxxx) are skipped, so "Ação" counts 4 characters although it
    // takes 6 bytes.
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

TdmCadLegis::TdmCadLegis(datamodules::TDM& dm) : cdslegis(dm.Conexao, "cdslegis"), CdSTipoLei("CdSTipoLei"), dm_(dm) {
    cdslegis.SetUpdateTable("LEGIS_MURAVE");
    cdslegis.SetKeyFields({"PK_LEGIS_MURAVE"});
    // a new row's partition and temporary key: the program's rule for every new row
    cdslegis.SetBeforePost([this](db::Dataset& d) {
        // The exception is what stops the post, so the row stays in editing and the after-post
        // save does not run. The handlers capture `this`, so the object must stay at the same
        // address while the dataset lives.
        const std::string m = Valida(d);
        if (m.empty()) return;
        if (mensagem) mensagem(m);
        throw db::AbortError();
    });
    cdslegis.SetAfterPost([this](db::Dataset&) { Salva(); });
}

void TdmCadLegis::Abre() {
    // The list is rebuilt from nothing, so calling Abre again does not repeat the field or the two
    // types.
    CdSTipoLei.Close();
    CdSTipoLei.ClearFields();
    db::FieldDef def;
    def.name = "TIPOLEI";
    def.type = db::FieldType::String;
    def.size = 15;
    CdSTipoLei.AddField(def);
    CdSTipoLei.CreateDataSet();
    for (const char* t : {"03 - LEI", "06 - DECRETO"}) {
        CdSTipoLei.Append();
        CdSTipoLei.FieldByName("TIPOLEI").SetString(t);
        CdSTipoLei.Post();
    }
    cdslegis.Close();
    cdslegis.SetSQL("select * from legis_murave " + dm_.FiltraDB("", "WHERE") + " order by ano, numero");
    cdslegis.Open();
}

// Returns the message of the first rule broken, in the order tested, or an empty text when the row
// may be posted.
std::string TdmCadLegis::Valida(db::Dataset& d) {
    if (apoio::Apara(Texto(d, "TIPO")).empty()) return "Tipo da Legislação deve ser informado!!!";
    if (apoio::Apara(Texto(d, "NUMERO")).empty()) return "Número da Legislação deve ser informado!!!";
    const std::string ano = Texto(d, "ANO");
    if (apoio::Apara(ano).empty()) return "Ano da Legislação deve ser informado!!!";
    if (Caracteres(ano) != 4) return "Ano da Legislação digitado inválido!!!";
    if (d.FieldByName("DTPUBL").IsNull()) return "Data de Publicação deve ser informado!!!";
    if (d.FieldByName("DTVIGE").IsNull()) return "Data de Vigência deve ser informado!!!";
    if (apoio::Apara(Texto(d, "DESCRICAO")).empty()) return "Descrição deve ser informado!!!";
    return {};
}

bool TdmCadLegis::Salva() {
    // With nothing pending this succeeds at once and leaves `ultimoErro` as it was.
    if (!cdslegis.UpdatesPending()) return true;
    ultimoErro.clear();
    bool ok = false;
    try {
        db::Transaction tr(dm_.Conexao);
        db::TransactionGuard guarda(tr);
        cdslegis.SetTransaction(&tr);
        const int erros = cdslegis.ApplyUpdates(-1);
        // The dataset must let go of the transaction before `tr` goes out of scope. The catch
        // below does the same for a failure in between, when `tr` has already been destroyed.
        cdslegis.SetTransaction(nullptr);
        if (erros == 0) {
            guarda.Commit();
            // Pending changes are marked as applied only after the database commit, so a failed
            // commit does not discard them.
            cdslegis.CommitUpdates();
            ok = true;
        } else {
            ultimoErro = cdslegis.UpdateErrors().empty() ? std::string() : cdslegis.UpdateErrors().front().message;
            guarda.Rollback();
        }
    } catch (const std::exception& e) {
        cdslegis.SetTransaction(nullptr);
        ultimoErro = e.what();
        ok = false;
    }
    // The user gets only the general message; the cause is kept in `ultimoErro`.
    if (!ok && mensagem) mensagem("Erro ao Gravar!!!");
    return ok;
}

bool TdmCadLegis::Exclui() {
    if (!cdslegis.IsOpen() || cdslegis.IsEmpty()) return true;
    // A row still being inserted has not been posted, so cancelling it is the whole deletion.
    if (cdslegis.State() == db::DatasetState::Insert) {
        cdslegis.Cancel();
        return true;
    }
    if (cdslegis.State() == db::DatasetState::Edit) cdslegis.Cancel();
    cdslegis.Delete();
    // Deleting does not go through the post events, so the save is called here.
    return Salva();
}

bool TdmCadLegis::PostaPendente() {
    if (cdslegis.State() != db::DatasetState::Edit && cdslegis.State() != db::DatasetState::Insert) return true;
    try {
        cdslegis.Post();
    } catch (const db::AbortError&) {
        // The before-post handler has already reported the reason; other exceptions pass on to the
        // caller.
        return false;
    }
    return true;
}

// With no current row the key comes back as constructed.
ChaveReenvio TdmCadLegis::ChaveAtual() {
    ChaveReenvio c;
    if (!cdslegis.IsOpen() || cdslegis.IsEmpty() || cdslegis.Eof()) return c;
    c.codigo = Texto(cdslegis, "NUMERO");
    c.ano = Texto(cdslegis, "ANO");
    c.tipo = Texto(cdslegis, "TIPO");
    return c;
}

}  // namespace qvor::planning
