/*
 * Keeps a list of movements (CdsLista) and the full row of the current one (CdsMov) in step, and
 * applies the rules for editing it. AbreCDS fills the list, and CdsListaAfterScroll reloads CdsMov
 * and the fund label for the list's row; the other operations return to these two to refresh. The
 * Sai methods check single controls as they are left, but Salvar repeats the fund check and does
 * not count on them having run. Lookups share QrAux, so each must finish reading before the next
 * begins.
 */
#include "pension/UdmCadUrirpp.h"

#include "DataModules/UQVORCommit.h"
#include "DataModules/tdm/BaseDados.h"
#include "pension/ClassificacaoFundos.h"
#include "pension/EstadoCampos.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/uAppException.h"

namespace qvor::pension {

namespace {

using ui::Botao;
using ui::TipoDialogo;

}  // namespace

// Both the names and the empty text are static, so the returned reference stays valid; a month
// outside 1 to 12 gives the empty text.
const std::string& NomeMes(int mes) {
    static const std::string nomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO ",
                                        "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    static const std::string vazio;
    return mes >= 1 && mes <= 12 ? nomes[mes - 1] : vazio;
}

TdmCadUrirpp::TdmCadUrirpp(datamodules::TDM& dm)
    : CdsLista(dm.Conexao, "CdsLista"), CdsMov(dm.Conexao, "CdsMov"), QrAux(dm.Conexao, "QrAux"), dm_(dm) {
    CdsMov.SetSQL("SELECT * FROM TABFUNDOINVESTMOV WHERE CODMOV = :CODMOV");
    // Starting values for the row that Incluir appends. NUMERODOCUMENTOAPR, QTDCOTISTAS and
    // PATRIMONIOLIQUIDO get none here although Salvar demands them, so they must be typed.
    CdsMov.SetOnNewRecord([this](db::Dataset& d) {
        d.FieldByName("CODMOV").SetInteger(0);
        for (const char* c : {"PERCINVESTIDO", "RESGATE", "REINVESTIMENTO", "RENDIMENTOPERIODO", "RENDIMENTOTOTAL", "SALDO",
                              "VALUEATRISK", "VOLATILIDADE", "QTDCOTAS", "VALORUNITCOTA", "PROVISIONAMENTO"})
            d.FieldByName(c).SetInteger(0);
        // partition and temporary key: the program's rule for every new row
    });
    CdsMov.SetOnUpdateError([](db::Query&, const db::UpdateError& e, db::UpdateStatus s) {
        shell::TrataErroRestricao(e.message);
        return s == db::UpdateStatus::Deleted ? db::UpdateErrorAction::Cancel : db::UpdateErrorAction::Skip;
    });
    // Set after each opening because AbreMov closes and reopens the query for every movement.
    // Amounts show two decimals and the quota quantity six: 1.5 quotas appear as 1.500000.
    CdsMov.SetAfterOpen([](db::Dataset& d) {
        for (const char* c : {"PERCINVESTIDO", "RESGATE", "REINVESTIMENTO", "RENDIMENTOPERIODO", "RENDIMENTOTOTAL", "SALDO",
                              "VALUEATRISK", "VOLATILIDADE", "PROVISIONAMENTO", "PATRIMONIOLIQUIDO", "OUTROSVALORESRECEBIDOS"})
            d.FieldByName(c).SetDisplayFormat("#0.00;-#0.00");
        d.FieldByName("QTDCOTAS").SetDisplayFormat("#0.000000;-#0.000000");
    });
}

std::string TdmCadUrirpp::Filtro(const std::string& alias, const std::string& conj) const {
    return dm_.FiltraDB(alias, conj);
}

// The year of CADCLI wins when it is above zero; otherwise MEXER of the client record is used.
// SaiMes and PrecisaReclassificar depend on this year.
int TdmCadUrirpp::Exercicio() const {
    if (dm_.CADCLI) {
        const int a = shell::StrToInt(dm_.CADCLI->Exercicio());
        if (a > 0) return a;
    }
    return shell::StrToInt(dm_.Cliente().MEXER);
}

// Called with -1 to leave CdsMov open but without rows, which gives Incluir a dataset to append to
// even when the list is empty. The parameter is set while the query is closed and takes effect at
// Open.
void TdmCadUrirpp::AbreMov(int64_t codmov) {
    CdsMov.Close();
    CdsMov.ParamByName("CODMOV").SetInteger(codmov);
    CdsMov.Open();
}

void TdmCadUrirpp::AbreCDS() {
    AbreMov(-1);
    // The filter brings its own "where", so the condition on b.db has to come before it, inside
    // the join. It keeps a movement from pairing with a fund of the same number in another
    // partition, and is left out when there is no filter. The filter text must end in a blank,
    // because "order by" follows it directly.
    const std::string filtro = Filtro("a", "where");
    CdsLista.Close();
    CdsLista.SetSQL("select a.codmov, a.mes, b.cod_tce, b.empresa, b.nomefundo, b.cnpj from tabfundoinvestmov a inner join "
                    "tabfundoinvest b on b.codfi = a.codfi " + std::string(filtro.empty() ? "" : "and b.db = a.db ") + filtro +
                    "order by a.codmov desc");
    CdsLista.Open();
    CdsListaAfterScroll();
}

// With no current row both the movement and the label are emptied, so nothing of the previous
// movement stays on the screen.
void TdmCadUrirpp::CdsListaAfterScroll() {
    if (!CdsLista.IsOpen() || CdsLista.IsEmpty()) {
        AbreMov(-1);
        lblnomefundo.clear();
        return;
    }
    AbreMov(CdsLista.FieldByName("CODMOV").AsInt64());
    lblnomefundo = "Cód.Murave :" + CdsLista.FieldByName("COD_TCE").AsString() + "-" + CdsLista.FieldByName("NOMEFUNDO").AsString();
}

// The details are reloaded even when the number is not found, so CdsMov still matches the row the
// list stands on.
bool TdmCadUrirpp::Posiciona(int64_t codmov) {
    if (!CdsLista.IsOpen()) return false;
    const bool r = CdsLista.Locate("CODMOV", db::Value(codmov));
    CdsListaAfterScroll();
    return r;
}

// A movement must name a fund, so one is refused while the partition has none. CdsMov has to be
// open already, which AbreCDS sees to.
bool TdmCadUrirpp::Incluir() {
    QrAux.Close();
    QrAux.SetSQL("SELECT first 1 * FROM TABFUNDOINVEST " + Filtro("", "where"));
    QrAux.Open();
    const bool existe = !QrAux.IsEmpty();
    QrAux.Close();
    if (!existe) {
        shell::MostraMensagem("Efetue o Cadastro de pelo menos um Fundo de Investimento!!!", TipoDialogo::Aviso, {Botao::OK});
        return false;
    }
    CdsMov.Append();
    return true;
}

std::string TdmCadUrirpp::getMesRef() const {
    if (EdMesIndice < 0) return {};
    char t[16];
    // Index 2 gives "03", the two-digit form stored in MES. The remainder keeps the number within
    // two digits for the buffer. With no month chosen the result is empty, which Salvar reports as
    // a missing month.
    std::snprintf(t, sizeof t, "%2.2d", (EdMesIndice + 1) % 100);
    return t;
}

// The number comes as text, and text the database cannot convert raises on Open and ends as "not
// found". A null RENDAFIXA leaves rendafixa unset; SaiFundo and Salvar treat that like a code of
// 400 or below.
std::optional<TFundoMovimento> TdmCadUrirpp::LeFundo(const std::string& codfi) {
    const std::string c = shell::Trim(codfi);
    if (c.empty()) return std::nullopt;
    QrAux.Close();
    QrAux.SetSQL("select codfi, cod_tce, rendafixa, nomefundo from tabfundoinvest where codfi = :CODFI " + Filtro("", "AND"));
    QrAux.ParamByName("CODFI").SetString(c);
    try {
        QrAux.Open();
    } catch (const db::DbError&) {
        return std::nullopt;  // not a number
    }
    std::optional<TFundoMovimento> r;
    if (!QrAux.IsEmpty()) {
        TFundoMovimento f;
        f.codfi = QrAux.FieldByName("CODFI").AsInt64();
        f.cod_tce = QrAux.FieldByName("COD_TCE").AsString();
        f.nomefundo = QrAux.FieldByName("NOMEFUNDO").AsString();
        if (!QrAux.FieldByName("RENDAFIXA").IsNull()) f.rendafixa = QrAux.FieldByName("RENDAFIXA").AsInteger();
        r = f;
    }
    QrAux.Close();
    return r;
}

TResultadoFundo TdmCadUrirpp::SaiFundo() {
    if (!CdsMov.IsOpen() || Vazio(CdsMov, "CODFI")) return TResultadoFundo::Vazio;
    auto f = LeFundo(CdsMov.FieldByName("CODFI").AsString());
    if (!f) return TResultadoFundo::NaoEncontrado;
    // The label is set before the classification is judged, so a refused fund is still named on
    // the screen. An unknown fund leaves the earlier label.
    lblnomefundo = "Cód.Murave :" + f->cod_tce + "-" + f->nomefundo;
    // The limit is exclusive: 400 is refused, 401 goes on to the risk test.
    if (!f->rendafixa || *f->rendafixa <= 400) {
        shell::MostraMensagem("Enquadramento da Renda Fixa não está de acordo com a Resolução 5272/2025!!!",
                              TipoDialogo::Informacao, {Botao::OK});
        return TResultadoFundo::ForaResolucao;
    }
    // Classifications without risk get zero in both risk fields, but only while the row is being
    // edited, since a browsed row must not be written to.
    if (ClassificacaoSemRisco(*f->rendafixa)) {
        if (EmEdicao(CdsMov)) {
            CdsMov.FieldByName("VALUEATRISK").SetInteger(0);
            CdsMov.FieldByName("VOLATILIDADE").SetInteger(0);
        }
        return TResultadoFundo::SemRisco;
    }
    return TResultadoFundo::ComRisco;
}

// Both ends are accepted: 0 and 100 pass, 100.01 does not. An empty value passes here because
// Salvar makes the demand for it.
bool TdmCadUrirpp::SaiValorRisco() {
    db::Field& f = CdsMov.FieldByName("VALUEATRISK");
    if (f.IsNull()) return true;
    const db::Decimal v = f.AsDecimal();
    if (v < db::Decimal::FromInt(0) || v > db::Decimal::FromInt(100)) {
        shell::MostraMensagem("O valor a ser informado deve ser de 0.00 à 100.00!!!", TipoDialogo::Aviso, {Botao::OK});
        return false;
    }
    return true;
}

bool TdmCadUrirpp::SaiMes() {
    if (Exercicio() != 2015 || EdMesIndice < 0) return true;
    // The index starts at zero: September is 8, gives 9 and is refused; October is 9, gives 10 and
    // passes.
    if (EdMesIndice + 1 < 10) {
        shell::MostraMensagem("Mês de envio deve ser a partir de OUTUBRO para o Exercício de 2015!!!", TipoDialogo::Aviso,
                              {Botao::OK});
        return false;
    }
    return true;
}

// An answer other than "S" also clears the description and the value, so a later save does not
// keep them.
bool TdmCadUrirpp::SaiOutrosValores() {
    if (shell::Trim(CdsMov.FieldByName("OUTROSVALORES").AsString()) == "S") return true;
    if (EmEdicao(CdsMov)) {
        CdsMov.FieldByName("DESCROUTROSVALORES").Clear();
        CdsMov.FieldByName("OUTROSVALORESRECEBIDOS").Clear();
    }
    return false;
}

// Returns only true; a refusal leaves as ErroSalvarMovimento. The helper falha sets ErroID before
// it throws, so the argument and the exception carry the same number. As it never returns, the
// code after a failed check may rely on that check, as with the use of f below.
bool TdmCadUrirpp::Salvar(int& ErroID) {
    db::Dataset& m = CdsMov;
    auto falha = [&ErroID](const std::string& texto, int id) {
        ErroID = id;
        throw ErroSalvarMovimento(texto, id);
    };
    if (Vazio(m, "CODFI")) falha("Campo \"Fundo de Investimento\" deve ser informado!!!", 1);
    // a fund the register has not reclassified takes no movement
    {
        auto f = LeFundo(m.FieldByName("CODFI").AsString());
        if (!f) falha("Campo \"Fundo de Investimento\" deve ser informado!!!", 1);
        if (!f->rendafixa || *f->rendafixa <= 400)
            falha("Enquadramento da Renda Fixa não está de acordo com a Resolução 5272/2025!!!", 1);
        // The zeros go in before the required-field loop, which also looks at these two fields.
        if (ClassificacaoSemRisco(*f->rendafixa) && EmEdicao(m)) {
            m.FieldByName("VALUEATRISK").SetInteger(0);
            m.FieldByName("VOLATILIDADE").SetInteger(0);
        }
    }
    const std::pair<const char*, const char*> campos[] = {
        {"PERCINVESTIDO", "Campo \"Percentual de Investimento\" deve ser informado!!!"},
        {"RESGATE", "Campo \"Resgate\" deve ser informado!!!"},
        {"REINVESTIMENTO", "Campo \"Reinvestimento\" deve ser informado!!!"},
        {"RENDIMENTOPERIODO", "Campo \"Rendimento no Período\" deve ser informado!!!"},
        {"SALDO", "Campo \"Saldo\" deve ser informado!!!"},
        {"NUMERODOCUMENTOAPR", "Campo \"Número APR\" deve ser informado!!!"},
        {"VALUEATRISK", "Campo \"Valor de Risco (VAR)\" deve ser informado!!!"},
        {"VOLATILIDADE", "Campo \"Volatilidade\" deve ser informado!!!"},
        {"PROVISIONAMENTO", "Campo \"Provisionamento\" deve ser informado!!!"},
        {"QTDCOTAS", "Campo \"Qtd.Cotas\" deve ser informado!!!"},
        {"VALORUNITCOTA", "Campo \"Vlr. Unitário da Cotas\" deve ser informado!!!"},
        {"QTDCOTISTAS", "Campo \"Qtd. Cotistas\" deve ser informado!!!"},
        {"PATRIMONIOLIQUIDO", "Campo \"Patrimônio Liquido\" deve ser informado!!!"}};
    // The numbers follow the table's order: PERCINVESTIDO is 2, SALDO 6 and PATRIMONIOLIQUIDO 14.
    // Moving an entry changes the number the caller receives, and one more entry would run into
    // 15, the month's number.
    int id = 2;
    for (const auto& [c, texto] : campos) {
        if (Vazio(m, c)) falha(texto, id);
        ++id;
    }
    if (Vazio(m, "OUTROSVALORES")) falha("Campo \"Outros Valores Recebidos\" deve ser informado!!!", 16);
    if (shell::Trim(m.FieldByName("OUTROSVALORES").AsString()) == "S") {
        if (Vazio(m, "DESCROUTROSVALORES")) falha("Campo \"Descrição de Outros Valores Recebidos\" deve ser informado!!!", 17);
        if (Vazio(m, "OUTROSVALORESRECEBIDOS"))
            falha("Campo \"Valor de Outros Valores Recebidos\" deve ser informado!!!", 18);
    }
    // The month box counts only when the row has no month yet; a movement that already has one
    // keeps it.
    if (Vazio(m, "MES")) {
        const std::string mes = getMesRef();
        if (mes.empty()) falha("Campo \"Mês de Envio\" deve ser informado!!!", 15);
        if (!EmEdicao(m)) m.Edit();
        m.FieldByName("MES").SetString(mes);
    }
    const std::string mes = shell::Trim(m.FieldByName("MES").AsString());
    // One movement per fund and month. The row's own CODMOV is excluded, or saving an edited
    // movement would find itself. The test runs before Post, so a refused row is still in edit
    // mode.
    QrAux.Close();
    QrAux.SetSQL("select first 1 codmov from tabfundoinvestmov where mes = :MES and codfi = :CODFI and codmov <> :CODMOV " +
                 Filtro("", "AND"));
    QrAux.ParamByName("MES").SetString(mes);
    QrAux.ParamByName("CODFI").SetInteger(m.FieldByName("CODFI").AsInt64());
    QrAux.ParamByName("CODMOV").SetInteger(m.FieldByName("CODMOV").AsInt64());
    QrAux.Open();
    const bool repetido = !QrAux.IsEmpty();
    QrAux.Close();
    if (repetido) falha("Já existem informações para este fundo no mês de " + NomeMes(shell::StrToInt(mes)) + "!!!", 19);
    if (EmEdicao(m)) m.Post();
    bool ok = false;
    try {
        ok = datamodules::TQVORCommit::New()->SalvarQuery({&CdsMov}, false);
    } catch (const std::exception&) {
        ok = false;
    }
    // Shares number 19 with the repeated month; only the text tells the two apart.
    if (!ok) falha("Erro ao salvar!!!", 19);
    // The key is read before AbreCDS, which reopens CdsMov for the list's first row. Posiciona
    // then brings the saved movement back as the current one.
    const int64_t codmov = CdsMov.FieldByName("CODMOV").AsInt64();
    AbreCDS();
    Posiciona(codmov);
    ErroID = 0;
    return true;
}

void TdmCadUrirpp::Excluir() {
    if (shell::PerguntaMensagem("Deseja realmente excluir o registro?" + shell::QuebraLinha() + "Deseja Continuar?",
                                TipoDialogo::Confirmacao, {Botao::Sim, Botao::Nao}, Botao::Sim) != ui::ResultadoModal::Sim)
        return;
    if (!CdsLista.IsOpen() || CdsLista.IsEmpty() || !CdsMov.IsOpen() || CdsMov.IsEmpty()) {
        shell::MostraMensagem("Não há registros para Excluir!!!", TipoDialogo::Aviso, {Botao::OK});
        return;
    }
    bool ok = false;
    try {
        CdsMov.Delete();
        ok = datamodules::TQVORCommit::New()->SalvarQuery({&CdsMov}, false);
    } catch (const std::exception&) {
        ok = false;
    }
    // After a failure CdsMov is read again for the list's current row, so the movement is shown as
    // the database still holds it.
    if (!ok) {
        shell::MostraMensagem("Erro ao excluir o registro. Fecha a tela e tente novamente!!!", TipoDialogo::Aviso, {Botao::OK});
        CdsListaAfterScroll();
        return;
    }
    AbreCDS();
    // Comes after AbreCDS, which has just filled the label with the fund of the first remaining
    // movement.
    lblnomefundo.clear();
    shell::MostraMensagem("Registro Excluído com Sucesso!!!", TipoDialogo::Informacao, {Botao::OK});
}

// Ends the open edit, drops posted but unsaved changes, then reloads the list's current movement.
// After a cancelled insertion this brings back the row selected before it.
void TdmCadUrirpp::Cancelar() {
    if (EmEdicao(CdsMov)) CdsMov.Cancel();
    if (CdsMov.IsOpen()) CdsMov.CancelUpdates();
    CdsListaAfterScroll();
}

// Looks for funds whose current classification is empty while the previous one is kept. Outside
// fiscal year 2018 the answer is false without a query.
bool TdmCadUrirpp::PrecisaReclassificar() {
    if (Exercicio() != 2018) return false;
    QrAux.Close();
    QrAux.SetSQL("select a.* from tabfundoinvest a where a.rendafixa is null and rendafixa_ant is not null " +
                 Filtro("a", "AND"));
    QrAux.Open();
    const bool r = !QrAux.IsEmpty();
    QrAux.Close();
    return r;
}

}  // namespace qvor::pension
