/*
 * Loads, checks and saves the one certificate row of an entity. CarregaDados has to run first: it
 * leaves CdsCad open on the entity's row in edit mode, or on a new row when there is none, and the
 * screen writes into that row. Salvar then checks, posts and commits it, while Cancelar drops it;
 * both close CdsCad when they succeed, so the entity must be loaded again before further editing.
 * QrAux is a scratch query shared by the lookups.
 */
#include "pension/UdmCadFundoInvCert.h"

#include "DataModules/UQVORCommit.h"
#include "DataModules/tdm/BaseDados.h"
#include "pension/EstadoCampos.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

namespace qvor::pension {

namespace {

void Informa(const std::string& t) { shell::MostraMensagem(t, ui::TipoDialogo::Informacao, {ui::Botao::OK}); }

}  // namespace

TDMCadFundoInvCert::TDMCadFundoInvCert(datamodules::TDM& dm) : CdsCad(dm.Conexao, "CdsCad"), QrAux(dm.Conexao, "QrAux"), dm_(dm) {
    CdsCad.SetSQL("SELECT * FROM  TABFUNDOINVCERTIF WHERE EMPRESA = :EMPRESA " + dm.FiltraDB("", "AND"));
    // a new row's partition and temporary key: the program's rule for every new row
}

// A database error gives the same empty text as an unknown entity, so the caller cannot tell the
// two apart.
std::string TDMCadFundoInvCert::NomeEntidade(const std::string& empresa) {
    QrAux.Close();
    QrAux.SetSQL("SELECT FIRST 1 * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA " + dm_.FiltraDB("", "AND"));
    QrAux.ParamByName("EMPRESA").SetString(shell::Trim(empresa));
    try {
        QrAux.Open();
    } catch (const db::DbError&) {
        return {};
    }
    std::string r;
    if (!QrAux.IsEmpty())
        if (db::Field* f = QrAux.FindField("NOME")) r = f->AsString();
    QrAux.Close();
    return r;
}

bool TDMCadFundoInvCert::CarregaDados(const std::string& AEmpresa) {
    const std::string e = shell::Trim(AEmpresa);
    if (e.empty()) {
        Informa("Informe a Entidade!!!");
        return false;
    }
    // The entity is looked up before CdsCad is touched, so a refusal leaves the row loaded earlier
    // as it was. A database error counts as not registered.
    bool existe = false;
    QrAux.Close();
    QrAux.SetSQL("SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE EMPRESA = :EMPRESA " + dm_.FiltraDB("", "AND"));
    QrAux.ParamByName("EMPRESA").SetString(e);
    try {
        QrAux.Open();
        existe = !QrAux.IsEmpty();
    } catch (const db::DbError&) {
        existe = false;
    }
    QrAux.Close();
    if (!existe) {
        Informa("Entidade informada não esta cadastrada!!!");
        return false;
    }
    CdsCad.Close();
    CdsCad.ParamByName("EMPRESA").SetString(e);
    CdsCad.Open();
    if (!CdsCad.IsEmpty()) {
        CdsCad.Edit();
    } else {
        CdsCad.Append();
        CdsCad.FieldByName("EMPRESA").SetString(e);
    }
    return true;
}

// Does nothing outside edit or insert mode. POSSUICERT itself is kept.
void TDMCadFundoInvCert::LimparCampos() {
    if (!EmEdicao(CdsCad)) return;
    CdsCad.FieldByName("VIGENI").Clear();
    CdsCad.FieldByName("VIGENF").Clear();
    CdsCad.FieldByName("NIVELCERT").Clear();
}

bool TDMCadFundoInvCert::Salvar() {
    if (Vazio(CdsCad, "POSSUICERT")) {
        Informa("Informe se a entidade possui certificado sim ou não!!!");
        return false;
    }
    // Only "S" demands the dates and the level. Another answer, such as "N", clears them, so no
    // validity period is stored beside it.
    if (shell::Trim(CdsCad.FieldByName("POSSUICERT").AsString()) == "S") {
        if (Vazio(CdsCad, "VIGENI")) {
            Informa("Inicio da Vigência do Certificado Obrigatório!!!");
            return false;
        }
        if (Vazio(CdsCad, "VIGENF")) {
            Informa("Fim da Vigência do Certificado Obrigatório!!!");
            return false;
        }
        if (Vazio(CdsCad, "NIVELCERT")) {
            Informa("Nível do Certificado Obrigatório!!!");
            return false;
        }
    } else {
        LimparCampos();
    }
    try {
        // The row must be posted before SalvarQuery gets the query. On a failure CdsCad stays
        // open, as the Close comes only after success.
        if (EmEdicao(CdsCad)) CdsCad.Post();
        if (!datamodules::TQVORCommit::New()->SalvarQuery({&CdsCad}, false)) return false;
    } catch (const std::exception& e) {
        Informa(std::string("Erro: ") + e.what());
        return false;
    }
    CdsCad.Close();
    return true;
}

bool TDMCadFundoInvCert::Cancelar() {
    // Cancel ends the edit of the current row; CancelUpdates then drops changes already posted but
    // not saved.
    if (EmEdicao(CdsCad)) CdsCad.Cancel();
    if (CdsCad.IsOpen()) CdsCad.CancelUpdates();
    CdsCad.Close();
    return true;
}

}  // namespace qvor::pension
