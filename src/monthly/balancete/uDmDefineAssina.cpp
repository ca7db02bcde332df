/*
 * Keeps the report signatures in an XML document loaded into dm_.CdsAssinatura, looked up by
 * entity and unit. VarCodEMP and VarCodUNIDADE are that key: FormShow and the entity and unit
 * handlers set it, reload the document and let Preenche copy the matching record, or defaults,
 * into Posicoes. ComboTipoChange can fill one position from the entity's register instead.
 * Confirmar writes Posicoes back under the current key, so edits that are not confirmed are lost
 * at the next reload.
 */
#include "monthly/balancete/uDmDefineAssina.h"

#include <stdexcept>

#include "DataModules/UCadCli.h"
#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

namespace qvor::monthly::balancete {

namespace {

// These are the endings of the document's column names, in the order of the position index;
// changing a word would break access to documents already saved.
const char* const kPosicoes[] = {"ESQUERDA", "CENTRO", "DIREITA"};

struct TColunasTipo {
    const char *nome, *cargo, *cpf;
};
// The entity's register columns by type (index 1 to 5 of the type list).
const TColunasTipo kColunasTipo[] = {
    {"NOME_AUTORID", "CARGO_AUTORID", "CPF_AUTORID"},
    {"NOME_CONT", "CARGO_CONTADOR", "CPF_CONT"},
    {"NOME_TESOU", "CARGO_TESOU", "CPF_TESOU"},
    {"NOME_ORDENA", "CARGO_ORDENA", "CPF_ORDENA"},
    {"NOME_FINAN", "CARGO_FINAN", "CPF_FINAN"},
};

// For example, Campo("NOME_", 1) gives "NOME_CENTRO".
std::string Campo(const char* prefixo, int posicao) { return std::string(prefixo) + kPosicoes[posicao]; }

}  // namespace

// Row 0 means no type, and rows 1 to 5 line up with kColunasTipo. The row number is saved in the
// TIPO_ columns, so a new type belongs at the end: inserting one in the middle would change the
// meaning of saved records.
const std::vector<std::string>& TiposAssinatura() {
    static const std::vector<std::string> tipos = {"", "AUTORIDADE", "CONTADOR", "TESOUREIRO", "AUTORIZADOR DE DESPESA",
                                                   "SECRETÁRIO DE FINANÇAS"};
    return tipos;
}

// Takes what stands before the first " - " and brings it to one spelling without leading zeros,
// because Localiza compares keys as text. "0 - CONSOLIDADO" gives "0", and so does a text that
// yields no number.
std::string CodigoEntidadeAssinatura(const std::string& entrada) {
    const auto p = entrada.find(" - ");
    const std::string codigo = shell::NumeroComZeros(p == std::string::npos ? entrada : entrada.substr(0, p), 4);
    const std::optional<long long> n = InteiroDe(codigo);
    return n ? std::to_string(*n) : std::string("0");
}

TDmDefineAssina::TDmDefineAssina(datamodules::TDM& dm) : dm_(dm) {}

// The two datasets belong to dm_ and outlive this object, so they are closed here and not
// destroyed. Nothing may escape a destructor, hence the catch.
TDmDefineAssina::~TDmDefineAssina() {
    try {
        dm_.CdsAux.Close();
        dm_.CdsAssinatura.Close();
    } catch (...) {
    }
}

std::string TDmDefineAssina::Documento() { return datamodules::CaminhoBaseDados("D") + "ASSINATURA_RELATORIO.XML"; }

void TDmDefineAssina::CarregaAssinaturas() {
    // A filter left on the shared table could hide the record Localiza looks for.
    dm_.CdsAssinatura.ClearFilter();
    dm_.CdsAssinatura.Close();
    if (dm_.XML_DB_EXISTE(Documento())) {
        dm_.LOAD_XML_DB(dm_.CdsAssinatura, Documento());
        dm_.CdsAssinatura.Open();
        // a document written before the unit column existed cannot hold the units' signatures
        if (!dm_.CdsAssinatura.FindField("CODLO")) dm_.CdsAssinatura.FieldByName("CODLO");
    } else {
        // On first use an empty document is written at once, so the next load finds one.
        dm_.CriaCdsAssinatura();
        dm_.SAVE_XML_DB(dm_.CdsAssinatura, Documento());
    }
}

// On success the cursor stays on the record, and both callers rely on that: Preenche reads it and
// Confirmar edits it. An empty CODLO is the entity's own signature.
bool TDmDefineAssina::Localiza() {
    db::MemTable& c = dm_.CdsAssinatura;
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("COD_EMPRESA").AsString() == VarCodEMP && c.FieldByName("CODLO").AsString() == VarCodUNIDADE)
            return true;
    return false;
}

// A negative posicao fills the three positions and their types. With a single position the type is
// left alone, so the choice just made in the combo survives.
void TDmDefineAssina::Preenche(int posicao) {
    const bool todas = posicao < 0;
    const bool achou = Localiza();
    db::MemTable& c = dm_.CdsAssinatura;
    for (int p = 0; p < 3; ++p) {
        if (!todas && p != posicao) continue;
        TAssinaturaPosicao& a = Posicoes[static_cast<size_t>(p)];
        if (achou) {
            // A null flag in a saved record counts as not shown, while a position without any
            // record starts as shown.
            a.mostrar = !c.FieldByName(Campo("FAZ_", p)).IsNull() && c.FieldByName(Campo("FAZ_", p)).AsBoolean();
            a.nome = c.FieldByName(Campo("NOME_", p)).AsString();
            a.cargo = c.FieldByName(Campo("CARGO_", p)).AsString();
            a.cpf = c.FieldByName(Campo("CPF_", p)).AsString();
            if (todas) a.tipo = c.FieldByName(Campo("TIPO_", p)).IsNull() ? 0 : c.FieldByName(Campo("TIPO_", p)).AsInteger();
        } else {
            a.mostrar = true;
            a.nome.clear();
            a.cargo.clear();
            a.cpf.clear();
            if (todas) a.tipo = 0;
        }
    }
}

bool TDmDefineAssina::FormShow() {
    PainelUnidadeVisivel = false;
    InformarUnidadeVisivel = false;
    Entidades.clear();
    {
        db::Query& q = dm_.CdsAux;
        q.Close();
        q.SetSQL("SELECT EMPRESA, NOME FROM TABEMPRESA" + dm_.CADCLI->FiltraDB("", "WHERE") + " ORDER BY EMPRESA");
        q.Open();
        if (!q.IsEmpty()) {
            // Added only when there is at least one entity. It takes index 0, which is why
            // cboEmpChange looks for units from index 1 on.
            Entidades.push_back("0 - CONSOLIDADO");
            for (q.First(); !q.Eof(); q.Next())
                Entidades.push_back(q.FieldByName("EMPRESA").AsString() + " - " + q.FieldByName("NOME").AsString());
        }
        q.Close();
    }
    // Must match row 0 of Entidades, since the form selects that row without calling cboEmpChange.
    VarCodEMP = "0";
    VarCodUNIDADE.clear();
    try {
        CarregaAssinaturas();
        Preenche(-1);
    } catch (const std::exception& e) {
        // an unreadable document (one written before the unit column existed names "CODLO") can be cleared
        const std::string CR = shell::QuebraLinha();
        // "No" is the default button; declining leaves the document as it is and returns false, on
        // which the form closes.
        if (shell::MostraDialogoPadrao("Ocorreu um problema ao tentar carregar as assinaturas!" + CR + "Erro:" + e.what() +
                                           CR + "Deseja que o sistema apague as assinaturas atuais para corrigir o problema?",
                                       ui::TipoDialogo::Confirmacao, ui::Botoes{ui::Botao::Sim, ui::Botao::Nao},
                                       ui::Botao::Nao, "Atenção") != ui::ResultadoModal::Sim)
            return false;
        dm_.XML_DB_DELETE("ASSINATURA_RELATORIO.XML");
        dm_.CriaCdsAssinatura();
        dm_.SAVE_XML_DB(dm_.CdsAssinatura, Documento());
        shell::MostraDialogoPadrao("As assinaturas foram apagadas para tentar corrigir o problema! Informe novamente as "
                                   "assinaturas!",
                                   ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, "Atenção");
        // The table is empty now, so this puts the defaults in place, also over positions the
        // failed attempt may have filled.
        Preenche(-1);
    }
    return true;
}

void TDmDefineAssina::cboEmpChange(int indice) {
    const std::string texto =
        indice >= 0 && static_cast<size_t>(indice) < Entidades.size() ? Entidades[static_cast<size_t>(indice)] : "0";
    VarCodEMP = CodigoEntidadeAssinatura(texto);
    // The unit belonged to the previous entity and must be cleared before Preenche, or the search
    // would pair it with the new one.
    VarCodUNIDADE.clear();
    CarregaAssinaturas();
    Preenche(-1);
    InformarUnidadeVisivel = false;
    PainelUnidadeVisivel = false;
    Unidades.clear();
    if (indice > 0 && dm_.EstadoRR()) {
        InformarUnidadeVisivel = true;
        // The panel follows the mark last made in the checkbox, so it opens at once for the next
        // entity if units were in use.
        PainelUnidadeVisivel = InformarUnidade;
        db::Query q(dm_.Conexao);
        // The join keeps units that have DESDIS rows of this entity with EXTRA='N'; DISTINCT folds
        // a unit's many rows into one.
        q.SetSQL("SELECT DISTINCT TABUNIDADE.CODLO , TABUNIDADE.NOME FROM TABUNIDADE INNER JOIN DESDIS ON "
                 "DESDIS.FK_TABUNIDADE=TABUNIDADE.PK_TABUNIDADE WHERE DESDIS.EXTRA='N' AND DESDIS.EMPRESA=:EMPRESA" +
                 dm_.CADCLI->FiltraDB("DESDIS", "AND") + " ORDER BY 1");
        // stoll throws on text that is not a number; this code sets VarCodEMP only to "0" or to
        // the digits from CodigoEntidadeAssinatura.
        q.ParamByName("EMPRESA").SetInteger(std::stoll(VarCodEMP));
        q.Open();
        if (!q.IsEmpty()) {
            // The six leading blanks take the place of a unit code: cboUnidadeChange cuts six
            // characters and trims them, which leaves the empty unit.
            Unidades.push_back("      ASSUME ASSINATURA DA ENTIDADE");
            for (q.First(); !q.Eof(); q.Next())
                Unidades.push_back(q.FieldAt(0).AsString() + " - " + q.FieldAt(1).AsString());
        }
    }
}

void TDmDefineAssina::cboUnidadeChange(int indice) {
    // Relies on the code filling the first six characters: "010203 - SAUDE" gives "010203". An
    // index outside the list gives the empty unit.
    VarCodUNIDADE = indice >= 0 && static_cast<size_t>(indice) < Unidades.size()
                        ? os::Aparar(Unidades[static_cast<size_t>(indice)].substr(0, 6))
                        : std::string();
    CarregaAssinaturas();
    Preenche(-1);
}

void TDmDefineAssina::checkUnidadeClick(bool marcado) {
    InformarUnidade = marcado;
    PainelUnidadeVisivel = marcado;
}

void TDmDefineAssina::ComboTipoChange(TPosicaoAssina posicao, int tipo) {
    TAssinaturaPosicao& a = Posicoes[static_cast<size_t>(posicao)];
    a.tipo = tipo;
    // Keeps tipo - 1 within the five rows of kColunasTipo. The blank type puts back what the
    // document holds for this position, or the defaults.
    if (tipo <= 0 || tipo > 5) {
        Preenche(posicao);
        return;
    }
    db::Query& q = dm_.CdsAux;
    q.Close();
    q.SetSQL("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA" + dm_.CADCLI->FiltraDB("", "AND"));
    q.ParamByName("EMPRESA").SetInteger(std::stoll(VarCodEMP));
    q.Open();
    // An entity without a register row, which may be the case for code 0, falls back to the saved
    // signature.
    if (q.IsEmpty()) {
        q.Close();
        Preenche(posicao);
        return;
    }
    // Type 2 reads row 1: NOME_CONT, CARGO_CONTADOR and CPF_CONT. The flag a.mostrar is not
    // touched on this path.
    const TColunasTipo& c = kColunasTipo[tipo - 1];
    a.nome = q.FieldByName(c.nome).AsString();
    a.cargo = q.FieldByName(c.cargo).AsString();
    a.cpf = q.FieldByName(c.cpf).AsString();
    q.Close();
}

void TDmDefineAssina::Confirmar() {
    db::MemTable& c = dm_.CdsAssinatura;
    // The table is shared and may have been closed meanwhile. Reloading it does not touch
    // Posicoes, so the edits are still there to be written.
    if (!c.IsOpen()) CarregaAssinaturas();
    // Editing the record when the key exists keeps a second confirmation from adding a duplicate.
    if (Localiza())
        c.Edit();
    else
        c.Append();
    c.FieldByName("COD_EMPRESA").SetString(VarCodEMP);
    c.FieldByName("CODLO").SetString(VarCodUNIDADE);
    for (int p = 0; p < 3; ++p) {
        const TAssinaturaPosicao& a = Posicoes[static_cast<size_t>(p)];
        c.FieldByName(Campo("FAZ_", p)).SetBoolean(a.mostrar);
        c.FieldByName(Campo("NOME_", p)).SetString(a.nome);
        c.FieldByName(Campo("CARGO_", p)).SetString(a.cargo);
        c.FieldByName(Campo("CPF_", p)).SetString(a.cpf);
        c.FieldByName(Campo("TIPO_", p)).SetInteger(a.tipo);
    }
    c.Post();
    c.CommitUpdates();
    // Until this call the change lives only in the table in memory; if saving throws, the success
    // message is not reached.
    dm_.SAVE_XML_DB(c, Documento());
    shell::MostraMensagem("Salvo com Sucesso!", ui::TipoDialogo::Informacao, {ui::Botao::OK});
}

}  // namespace qvor::monthly::balancete
