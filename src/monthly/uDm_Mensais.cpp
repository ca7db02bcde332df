/*
 * Implements the data module behind a monthly run: queries on the run's connection, cached
 * look-ups, validators, formatters, the progress report and the diary lock. The report methods
 * keep label, bars and memo here and pass each change to tela_ when one is set, so the same code
 * works without a screen. sql() ties these parts together: it opens a query, sizes the step bar
 * and adds a file row, whose index in i is where later status changes land. Look-up lists are read
 * at first need and then kept. CONTINUA is the point where a cancel request or the program's
 * closing turns into a stop.
 */
#include "monthly/uDm_Mensais.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <set>
#include <sstream>
#include <stdexcept>

#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/ConexaoPropria.h"
#include "monthly/RegrasCodigoAplicacao.h"
#include "monthly/SalvarRegistros.h"
#include "pcasp/PCASPUF.h"
#include "platform/db/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "platform/os/Sinais.h"
#include "shell/RotinasGerais.h"
#include "telas/config/MuraveIni.h"
#include "shell/messages/Mensagens.h"

namespace qvor::monthly {
// A const pointer at namespace scope would be local to this source file, so extern is what binds
// it to a definition outside it. Its text is cut by ListaBancos at each " - ".
extern const char* const DadosBancos;
}

namespace qvor::monthly {

namespace {

// The text is parsed once, at the first call; C++ guarantees that this initialisation runs once
// even when two threads arrive together.
const std::set<std::string>& Bancos() {
    static const std::set<std::string> bancos = ListaBancos(DadosBancos);
    return bancos;
}

// False for an empty text and for a sign or a blank, so a true answer means at least one character
// and nothing but 0 to 9.
bool SoDigitos(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Codes are stripped of dots both when the chart maps are filled and when they are searched, so
// that "1.1.2" and "112" meet on the same key.
std::string SemPontos(std::string_view t) {
    std::string r;
    for (char c : t)
        if (c != '.') r += c;
    return r;
}

// substr cuts at the end of a short text, so a text shorter than the prefix compares as different
// instead of throwing.
bool ComecaCom(std::string_view t, std::string_view prefixo) { return t.substr(0, prefixo.size()) == prefixo; }

// Court codes are compared as whole numbers when both are numbers, else as trimmed texts.
bool MesmoCodigo(const std::string& a, const std::string& b) {
    // Leading zeros are cut off rather than the text converted, so a long code cannot overflow:
    // "007" and "7" both become "7", and "000" and "0" both become empty and match.
    const std::string x = shell::Trim(a), y = shell::Trim(b);
    if (SoDigitos(x) && SoDigitos(y)) {
        size_t i = x.find_first_not_of('0'), j = y.find_first_not_of('0');
        return (i == std::string::npos ? std::string() : x.substr(i)) == (j == std::string::npos ? std::string() : y.substr(j));
    }
    return x == y;
}

// Null and blank give 0, so a caller cannot tell a missing code from a stored 0.
int CodigoInteiro(db::Field& f) {
    if (f.IsNull()) return 0;
    const std::string t = shell::Trim(f.AsString());
    return t.empty() ? 0 : shell::StrToInt(t);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------

TdmMensais::TdmMensais(datamodules::TDM& dm) : TdmMensais(dm, dm.Conexao) {}

// Only cdsLocReceita and cdsLocDespesa use the chart-of-accounts connection; the other queries
// share conexao. Without a conexaoPlano the main module's ConexaoPCASP serves. The module and the
// connections are held by reference and must outlive this object.
TdmMensais::TdmMensais(datamodules::TDM& dm, db::Connection& conexao, db::Connection* conexaoPlano)
    : QrGeral(conexao, "QrGeral"),
      CdsAux(conexao, "CdsAux"),
      CdsAux2(conexao, "CdsAux2"),
      CdsAux3(conexao, "CdsAux3"),
      QrAux1(conexao, "QrAux1"),
      QrAux3(conexao, "QrAux3"),
      cdsLocaliza(conexao, "cdsLocaliza"),
      CdsTabela(conexao, "CdsTabela"),
      FDTabAnt(conexao, "FDTabAnt"),
      FDConjunto(conexao, "FDConjunto"),
      FDBalco(conexao, "FDBalco"),
      FDEntidade(conexao, "FDEntidade"),
      FDUO(conexao, "FDUO"),
      FDUE(conexao, "FDUE"),
      cdsEnt(conexao, "cdsEnt"),
      cdsCliente(conexao, "cdsCliente"),
      FDDescritor(conexao, "FDDescritor"),
      CdsDescon(conexao, "CdsDescon"),
      FdConcilia(conexao, "FdConcilia"),
      FDConciliaMov(conexao, "FDConciliaMov"),
      cdsLocReceita(conexaoPlano ? *conexaoPlano : dm.ConexaoPCASP, "cdsLocReceita"),
      cdsLocDespesa(conexaoPlano ? *conexaoPlano : dm.ConexaoPCASP, "cdsLocDespesa"),
      dm_(dm),
      conexao_(conexao),
      conexaoPlano_(conexaoPlano ? *conexaoPlano : dm.ConexaoPCASP) {
    FDDescritor.SetUpdateTable("DESCRITOR");
    FDDescritor.SetKeyFields({"PK_DESCRITOR"});
    // FdObrigaEmenda is filled in memory by MarcaObrigaEmenda, one row for each marked code; the
    // index serves the search by code.
    FdObrigaEmenda.AddField("codigoaplicacao", db::FieldType::String, 10);
    FdObrigaEmenda.AddField("obriga", db::FieldType::String, 1);
    FdObrigaEmenda.AddIndex("idxCodigoAplicacao", {"codigoaplicacao"});
    FdObrigaEmenda.SetCheckRequired(false);
    CdsFiltro.AddField("BALCO", db::FieldType::String, 21);
    try {
        SiteFornecedor = datamodules::RetornaParametro(dm_, conexao_, "MURAVE", "SITE_FORNECEDOR");
    } catch (...) {
        // a database without the parameter table: the address stays empty
    }
}

TdmMensais::~TdmMensais() = default;

// Two digits at least: month 3 gives "03", month 13 stays "13".
std::string TdmMensais::MesTexto() const { return shell::CompletaZerosEsquerda(2, std::to_string(Mes())); }

// After this the next DadosCliente and the next fallback search in RETORNA_ENTIDADE query the
// database again.
void TdmMensais::AtualizaCliente() {
    cliente_.reset();
    codigosTce_.reset();
}

// Reads year and state with one query and keeps them. A partition without a client record is
// remembered as well, with exercicio left unset, which Exercicio turns into 0. The cache is
// assigned last, so a query that throws leaves it empty and the next call tries again.
const TdmMensais::Cliente& TdmMensais::DadosCliente() const {
    if (cliente_) return *cliente_;
    db::Query q(conexao_, "qClienteMensal");
    q.SetSQL("SELECT MEXER, EST FROM CADCLI" + FiltraDB("", " WHERE "));
    q.Open();
    Cliente c;
    if (!q.IsEmpty()) {
        c.exercicio = shell::Trim(q.FieldByName("MEXER").AsString());
        c.estado = shell::Trim(q.FieldByName("EST").AsString());
    }
    cliente_ = c;
    return *cliente_;
}

int TdmMensais::Exercicio() const {
    // the fiscal year is read as a whole number: one that is not a number stops with the conversion error
    // (no year 0 going on into dates and file names); no client record is year 0
    const std::optional<std::string>& ano = DadosCliente().exercicio;
    return ano ? shell::StrToInt(*ano) : 0;
}

// conj is the word that joins the filter to the caller's SQL: " WHERE " when the statement has no
// condition yet, " AND " when it has one. Without CADCLI the result is empty and the statement
// runs unfiltered.
std::string TdmMensais::FiltraDB(const std::string& alias, const std::string& conj) const {
    return dm_.CADCLI ? dm_.CADCLI->FiltraDB(alias, conj) : std::string();
}

// -1 means no partition; the callers here add a condition on the DB column only from 0 upwards.
int TdmMensais::GetDB() const { return dm_.CADCLI ? dm_.CADCLI->DB() : -1; }

std::string TdmMensais::EstadoCliente() const { return DadosCliente().estado; }

// ---- the run's report --------------------------------------------------------------------------------------

void TdmMensais::MostraBarra(Barra b) {
    if (tela_) tela_->DefineBarra(b, barras_[Indice(b)]);
}

// The text is kept because Insere copies it into the first column of the next file row.
void TdmMensais::alteraLabel(const std::string& Texto) {
    label_ = Texto;
    if (tela_) tela_->DefineLabel(Texto);
}

// i is the row added last by Insere; at -1, as limpaTela leaves it, the status change is dropped.
void TdmMensais::alteraStatusXML(int Status) {
    if (i >= 0 && tela_) tela_->AlteraEstadoLinha(i, Status);
}

// In Posicao and Total, -1 means "leave as it is". Incrementa takes precedence over Completa, and
// a bar flagged in contaPartes_ follows a counting rule of its own until Completa ends it. Each
// path leaves the position within 0 and the total.
void TdmMensais::atualizaProgressBar(Barra Bar, int Posicao, int Total, bool Incrementa, bool Completa) {
    EstadoBarra& e = barras_[Indice(Bar)];
    if (contaPartes_[Indice(Bar)] && !Completa) {
        if (Incrementa)
            ++e.posicao;
        else if (Posicao != -1)
            e.posicao = std::max(Posicao, 0);
        // The number of parts is not known beforehand, so the total stays one ahead of the
        // position and the Total argument is ignored: an increment from 4 gives 5 of 6. The bar
        // therefore cannot look full before a call with Completa.
        e.total = e.posicao + 1;
    } else if (Incrementa) {
        // Clipped at the total: a bar at 10 of 10 stays there, and one with total 0 stays at 0.
        e.posicao = std::min(e.posicao + 1, std::max(e.total, 0));
    } else if (Completa) {
        e.posicao = e.total;
    } else {
        // The total is set before the position because the position is clipped to it: Posicao 80
        // with Total 50 gives 50 of 50.
        if (Total != -1) e.total = std::max(Total, 0);
        if (Posicao != -1) e.posicao = std::clamp(Posicao, 0, e.total);
        // Covers a total that shrinks with no new position: 70 of 100 with Total 30 becomes 30 of
        // 30.
        e.posicao = std::min(e.posicao, e.total);
    }
    MostraBarra(Bar);
}

// Changes the total, not the position. decrementaProgressBar passes a negative Qtd, so the total
// is held at 0 and the position pulled back with it: 3 of 4 with -2 becomes 2 of 2.
void TdmMensais::incrementaProgressBar(Barra Bar, int Qtd) {
    EstadoBarra& e = barras_[Indice(Bar)];
    e.total = std::max(e.total + Qtd, 0);
    e.posicao = std::min(e.posicao, e.total);
    MostraBarra(Bar);
}

void TdmMensais::decrementaProgressBar(Barra Bar, int Qtd) { incrementaProgressBar(Bar, -Qtd); }

// The lines are also stored here so that MemoVazio can answer without asking the screen.
void TdmMensais::adicionaLinhaMemo(const std::string& Texto) {
    memo_.push_back(Texto);
    if (tela_) tela_->AdicionaLinhaMemo(Texto);
}

void TdmMensais::ControlaAba(int TabIndex) {
    if (tela_) tela_->MostraAba(TabIndex);
}

// Without a screen no part counts as ticked.
bool TdmMensais::verificaCheckBox(int parte) const { return tela_ && tela_->ParteMarcada(parte); }

bool TdmMensais::MemoVazio() const { return memo_.empty(); }

// The date is fixed at its first use, so a run that passes midnight keeps one date throughout.
// TimerAtivo(true) takes it afresh.
std::chrono::year_month_day TdmMensais::HojeExecucao() {
    if (!hoje_) hoje_ = (relogio_ ? *relogio_ : os::RelogioPrograma()).Hoje();
    return *hoje_;
}

// Starting the timer renews the run's date and sends the start time as hh:mm:ss; stopping sends an
// empty time and leaves the date alone.
void TdmMensais::TimerAtivo(bool Ativa) {
    std::string hora;
    if (Ativa) {
        const os::IRelogio& relogio = relogio_ ? *relogio_ : os::RelogioPrograma();
        hoje_ = relogio.Hoje();
        std::time_t t = std::chrono::system_clock::to_time_t(relogio.Agora());
        std::tm tm{};
        // localtime_r writes into tm, whereas localtime would use a buffer shared by the whole
        // process, and a run works beside the main thread.
        localtime_r(&t, &tm);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
        hora = buf;
    }
    if (tela_) tela_->TimerAtivo(Ativa, hora);
}

void TdmMensais::mostraBotaoGerar(bool Mostrar) {
    // Cleared only when the button comes back, and before the screen is told; hiding it at the
    // start of a run leaves the cancel state as it is.
    if (Mostrar) LimpaCancelamento();
    if (tela_) tela_->MostraBotaoGerar(Mostrar);
}

void TdmMensais::limpaTela() {
    // The row counter and i are reset together with the screen's list. Rows are numbered from 0
    // again, and a counter left behind would aim status changes at rows that no longer exist.
    memo_.clear();
    linhasArquivo_ = 0;
    i = -1;
    if (tela_) tela_->LimpaTela();
}

// Adds the row of one document and makes it current. The label and the step total are copied from
// the present state, so alteraLabel and the bar update must come before this call. The step bar
// then returns to 0 and the total bar advances by one.
void TdmMensais::Insere(const std::string& Descricao, int StatusXML, const ResumoExecucao& resumo) {
    LinhaArquivo linha{label_, std::to_string(barras_[Indice(Barra::Progresso)].total), Descricao, StatusXML};
    const int indice = linhasArquivo_++;
    if (tela_) tela_->AdicionaLinhaArquivo(indice, linha);
    barras_[Indice(Barra::Progresso)].posicao = 0;
    MostraBarra(Barra::Progresso);
    // Set only after the row has been handed to the screen, so that status changes find it there.
    i = indice;
    ProcessaMensagens();
    atualizaProgressBar(Barra::Progtotal, -1, -1, true, false);
    if (resumo) resumo(Descricao);
}

bool TdmMensais::sql(const std::string& NODE, const std::string& S, const ParametrosSQL& parametros) {
    // Short form: runs on the shared QrGeral without a summary callback, so it closes whatever
    // QrGeral held open.
    return sql(QrGeral, NODE, S, parametros, {});
}

// Opens Consulta with the given text and parameters and announces it as a new file row. On true
// the query is left open for the caller to read. An exception from any step, the summary callback
// included, is caught, written to the memo and shown in a box, and the query is closed; the caller
// learns of it only through false.
bool TdmMensais::sql(db::Query& Consulta, const std::string& NODE, const std::string& S,
                     const ParametrosSQL& parametros, const ResumoExecucao& resumo) {
    try {
        Consulta.Close();
        Consulta.SetSQL(S);
        for (const auto& [nome, valor] : parametros) Consulta.ParamByName(nome).SetValue(valor);
        ProcessaMensagens();
        Consulta.Open();
        // Must come before Insere, which copies this total into the row: a query with 250 records
        // gives a row showing 250.
        atualizaProgressBar(Barra::Progresso, -1, Consulta.RecordCount(), false, false);
        Insere(NODE, kEstadoPreenchendo, resumo);
        alteraStatusXML(kEstadoPreenchendo);
        return true;
    } catch (const std::exception& e) {
        Consulta.Close();
        alteraStatusXML(kEstadoErros);
        adicionaLinhaMemo(std::string("ERRO: ") + e.what());
        MsgDialog(e.what(), "Atenção", ui::TipoDialogo::Aviso);
        return false;
    }
}

void TdmMensais::MsgDialog(const std::string& Msg, const std::string& Titulo, ui::TipoDialogo Tipo) {
    // The check comes first so that the closing program does not wait for an answer to a box.
    if (Encerrando()) return;  // a run stopped by the program's closing shows no box
    // An empty title also sets Tipo aside: the box is then shown as Personalizado, with no title
    // passed.
    if (Titulo.empty())
        shell::MostraDialogoPadrao(Msg, ui::TipoDialogo::Personalizado, {ui::Botao::OK}, ui::Botao::OK);
    else
        shell::MostraDialogoPadrao(Msg, Tipo, {ui::Botao::OK}, ui::Botao::OK, Titulo);
}

ui::ResultadoModal TdmMensais::PerguntaDialog(const std::string& Msg, const std::string& Titulo, ui::Botoes botoes,
                                              ui::Botao padrao, ui::TipoDialogo Tipo) {
    if (Encerrando()) return ui::ResultadoModal::Nenhum;  // asked nothing: as a box closed unanswered
    return shell::MostraDialogoPadrao(Msg, Tipo, botoes, padrao, Titulo);
}

void TdmMensais::ProcessaMensagens() {
    if (tela_) tela_->ProcessaMensagens();
}

// Two sources can stop a run: the flag set on this object and the program's closing.
// encerramento_, when given, replaces the process-wide signal rather than adding to it.
bool TdmMensais::Encerrando() const {
    if (paradaSemPergunta_.load()) return true;
    return encerramento_ ? encerramento_() : os::EncerramentoPedido();
}

// To be called between steps; false means the caller must stop. The program's closing counts as a
// confirmed cancel and asks nothing. Otherwise BtnGerarTag 1 is a pending request, about which the
// user is asked once: Yes is remembered, so later calls return false without a second box, and No
// sets the tag back to 0, so the run goes on until cancel is requested again.
bool TdmMensais::CONTINUA() {
    if (Encerrando()) {
        cancelamentoConfirmado_.store(true);
        return false;
    }
    if (BtnGerarTag.load() != 1) return true;
    if (cancelamentoConfirmado_.load()) return false;
    if (PerguntaDialog("Cancelar?", "Atenção", {ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Nao) == ui::ResultadoModal::Sim) {
        cancelamentoConfirmado_.store(true);
        return false;
    }
    BtnGerarTag.store(0);
    return true;
}

// ---- services around a run --------------------------------------------------------------------------------

std::string TdmMensais::CAMINHO(const std::string& A, const std::string& B) const {
    return shell::CAMINHO(A, B, ArquivoMuraveIni);
}

void TdmMensais::abreFormBalancete(int Mes, int Tipo, const std::string& ENTIDADE_, bool pacoteMensal) {
    // A missing factory and a factory that answers null end in the same exception. Without the
    // second check the call below would go through a null pointer.
    if (!fabricaBalancete_) throw std::runtime_error("O cálculo do balancete não está disponível nesta instalação.");
    std::unique_ptr<ICalculoBalancete> calculo = fabricaBalancete_(conexao_);
    if (!calculo) throw std::runtime_error("O cálculo do balancete não está disponível nesta instalação.");
    calculo->CALCULA_BALANCETE(Mes, Tipo, ENTIDADE_, pacoteMensal);
}

bool TdmMensais::SalvarRegistros(db::Dataset& Tabela, int Quantidade, const std::string& NomeTabela,
                                 db::Transaction* transacao) {
    // The namespace is written out because the bare name would find this method itself. The lambda
    // sends the lines reported by the function to this run's memo.
    return monthly::SalvarRegistros(conexao_, Tabela, Quantidade, NomeTabela, transacao,
                                    [this](const std::string& linha) { adicionaLinhaMemo(linha); });
}

// ---- application codes ------------------------------------------------------------------------------------

bool TdmMensais::VERIFICA_CODIGO_APLICACAO(std::string X, const std::string& ONDE) {
    // X is taken by value because an empty group is checked, and shown in the message, as "-1".
    if (X.empty()) X = "-1";
    if (codigo_aplicacao::GrupoAplicacaoValido(Exercicio(), X)) return true;
    alteraStatusXML(kEstadoErros);
    adicionaLinhaMemo(ONDE + "GRUPO DO VINCULO " + X + "INVÁLIDO PARA O MURAVE");
    return false;
}

bool TdmMensais::VERIFICA_DESDOBRO_CODIGO_APLICACAO(const std::string& X, const std::string& Y, const std::string& ONDE) {
    // Throws when X is not a number, so the group has to be checked before this call.
    int grupo = shell::StrToInt(X);
    std::string desdobro = Y;
    // Group 1 is looked up as 110, and its subdivision 001 as 000: X "1" with Y "001" is checked
    // as 110 and "000", while Y "002" stays "002".
    if (grupo == 1) {
        grupo = 110;
        if (desdobro == "001") desdobro = "000";
    }
    // A negative group is not padded, since zeros in front of the sign would make "0-1" out of -1.
    const std::string grupoTexto = grupo < 0 ? std::to_string(grupo) : shell::CompletaZerosEsquerda(3, std::to_string(grupo));
    if (codigo_aplicacao::DesdobroAplicacaoValido(Exercicio(), grupoTexto, desdobro)) return true;
    alteraStatusXML(kEstadoErros);
    adicionaLinhaMemo(ONDE + "VINCULO " + X + " " + desdobro + codigo_aplicacao::TextoDesdobroInvalido());
    return false;
}

void TdmMensais::MarcaObrigaEmenda(const std::string& ContaContabil, const std::string& CodigoAplicacao, double SaldoFinal) {
    // Marks an application code at most once, with "S". The early returns go from cheap tests to
    // the search in the dataset. Failures are swallowed so that marking cannot stop the run, and
    // an edit left half done is cancelled so that the next call finds the dataset browsing.
    try {
        if (!FdObrigaEmenda.IsOpen()) {
            FdObrigaEmenda.Open();
            FdObrigaEmenda.SetIndexName("idxCodigoAplicacao");
        }
        for (const char* p : {"53", "63", "896", "5211", "5221"})
            if (ComecaCom(ContaContabil, p)) return;
        // Looks at the fourth to seventh characters: "1100000" is left out here. The length test
        // comes first because substr throws when its start lies beyond the end.
        if (CodigoAplicacao.size() >= 4 && CodigoAplicacao.substr(3, 4) == "0000") return;
        if (!codigo_aplicacao::GrupoObrigaEmenda(CodigoAplicacao.substr(0, 3))) return;
        if (FdObrigaEmenda.Locate("codigoaplicacao", db::Value(CodigoAplicacao))) return;
        // Rounded to cents before the test, so a remainder such as 0.004 left by sums of doubles
        // counts as zero.
        if (shell::ArredondaValor(SaldoFinal, 2) == 0) return;
        FdObrigaEmenda.Append();
        FdObrigaEmenda.FieldByName("codigoaplicacao").SetString(CodigoAplicacao);
        FdObrigaEmenda.FieldByName("obriga").SetString("S");
        FdObrigaEmenda.Post();
        FdObrigaEmenda.CommitUpdates();
    } catch (...) {
        // the code is simply not marked
        if (FdObrigaEmenda.IsOpen() && FdObrigaEmenda.State() != db::DatasetState::Browse) FdObrigaEmenda.Cancel();
    }
}

// ---- look-ups, validators and formatters ------------------------------------------------------------------

bool TdmMensais::VALIDA_BANCO(std::string& E) const { return ValidaBanco(E, Bancos()); }

// Each non-blank piece between separators becomes an entry, and repeated ones fall together: "001
// - 104 - " gives 001 and 104.
std::set<std::string> ListaBancos(std::string_view texto) {
    std::set<std::string> r;
    const std::string t(texto);
    size_t ini = 0;
    // The test is <= because a text ending in the separator leaves ini equal to the size; the last
    // piece is then empty and is dropped.
    while (ini <= t.size()) {
        size_t fim = t.find(" - ", ini);
        std::string codigo = shell::Trim(t.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini));
        if (!codigo.empty()) r.insert(codigo);
        if (fim == std::string::npos) break;
        // Skips the three characters of " - ".
        ini = fim + 3;
    }
    return r;
}

// E is rewritten even when the answer is false. Blank becomes "001" and "33" becomes "033"; a
// longer number or a text with letters is only trimmed.
bool ValidaBanco(std::string& E, const std::set<std::string>& bancos) {
    std::string t = shell::Trim(E);
    if (t.empty()) t = "001";
    if (SoDigitos(t) && t.size() < 3) t = shell::CompletaZerosEsquerda(3, t);
    E = t;
    return bancos.count(t) != 0;
}

// Lists the entities that have at least one record in any of the four tables. EXISTS keeps each
// entity to a single row however many records it has. The dataset stays open, and both
// RETORNA_ENTIDADE methods walk it from the start.
void TdmMensais::AbreFDEntidade() {
    if (FDEntidade.IsOpen()) return;
    // With partitions the same EMPRESA number can occur in more than one, so the records must
    // match on DB too.
    const std::string junta = GetDB() >= 0 ? " AND X.DB = T.DB" : "";
    std::string s = "SELECT T.* FROM TABEMPRESA T WHERE (";
    const char* tabelas[] = {"DESORC", "DESDIS", "DESCON", "PPA_ACOES"};
    for (size_t k = 0; k < 4; ++k) {
        if (k) s += " OR ";
        s += std::string("EXISTS (SELECT 1 FROM ") + tabelas[k] + " X WHERE X.EMPRESA = T.EMPRESA" + junta + ")";
    }
    s += ")" + FiltraDB("T", " AND ") + " ORDER BY T.EMPRESA";
    FDEntidade.SetSQL(s);
    FDEntidade.Open();
}

// Turns an entity number into its court code. The result is 0 for a blank or "0", for an unknown
// entity and for an entity without a code; other text that is not a number throws.
int TdmMensais::RETORNA_ENTIDADE(const std::string& E) {
    const std::string t = shell::Trim(E);
    if (t.empty() || t == "0") return 0;
    const int empresa = shell::StrToInt(t);
    AbreFDEntidade();
    for (FDEntidade.First(); !FDEntidade.Eof(); FDEntidade.Next())
        if (!FDEntidade.FieldByName("EMPRESA").IsNull() && FDEntidade.FieldByName("EMPRESA").AsInteger() == empresa)
            return CodigoInteiro(FDEntidade.FieldByName("CODMURAVE"));
    // an entity without budget, expense or account records: the court codes of the partition, read once
    if (!codigosTce_) {
        std::map<int, int> codigos;
        db::Query q(conexao_, "qCodigosTce");
        q.SetSQL("SELECT EMPRESA, CODMURAVE FROM TABEMPRESA WHERE EMPRESA IS NOT NULL" + FiltraDB("", " AND "));
        q.Open();
        // emplace keeps the first row when EMPRESA repeats; an entity without a court code is
        // stored with 0.
        for (; !q.Eof(); q.Next()) codigos.emplace(q.FieldByName("EMPRESA").AsInteger(), CodigoInteiro(q.FieldByName("CODMURAVE")));
        // Assigned only when the reading is complete, so a failure halfway does not leave a
        // partial list to be taken for the whole.
        codigosTce_ = std::move(codigos);
    }
    const auto c = codigosTce_->find(empresa);
    return c == codigosTce_->end() ? 0 : c->second;
}

// The reverse of RETORNA_ENTIDADE, limited to the entities listed by AbreFDEntidade. Several may
// share a court code: the first pass accepts only TIPO 1, the second takes any type, and within a
// pass the lowest EMPRESA wins because of the ordering.
int TdmMensais::RETORNA_ENTIDADE_QVOR(const std::string& E) {
    const std::string t = shell::Trim(E);
    if (t.empty() || t == "0") return 0;
    AbreFDEntidade();
    for (int passo = 0; passo < 2; ++passo) {
        for (FDEntidade.First(); !FDEntidade.Eof(); FDEntidade.Next()) {
            db::Field& tipo = FDEntidade.FieldByName("TIPO");
            if (passo == 0 && (tipo.IsNull() || tipo.AsInteger() != 1)) continue;
            db::Field& cod = FDEntidade.FieldByName("CODMURAVE");
            if (!cod.IsNull() && MesmoCodigo(cod.AsString(), t)) return FDEntidade.FieldByName("EMPRESA").AsInteger();
        }
    }
    return 0;
}

void TdmMensais::AbreFDBalco() {
    if (FDBalco.IsOpen()) return;
    FDBalco.SetSQL("SELECT BALCO, D_C, ESPECIFIC, INVERTE_SALDO FROM CONPLA_TCE WHERE INVERTE_SALDO = 'N'" +
                   FiltraDB("", " AND ") + " ORDER BY BALCO");
    FDBalco.Open();
}

void TdmMensais::AbreFDUO() {
    if (FDUO.IsOpen()) return;
    FDUO.SetSQL("SELECT PODER, ORGAO, CODMURAVE FROM TABORGAO" + FiltraDB("", " WHERE ") + " ORDER BY PODER, ORGAO");
    FDUO.Open();
}

void TdmMensais::AbreFDUE() {
    if (FDUE.IsOpen()) return;
    FDUE.SetSQL("SELECT CODLO, CODMURAVE FROM TABUNIDADE" + FiltraDB("", " WHERE ") + " ORDER BY CODLO");
    FDUE.Open();
}

int TdmMensais::RETORNA_UO(const std::string& E) {
    AbreFDUO();
    // The first two characters are PODER and the next two ORGAO: "0102" is searched as "01" and
    // "02". The size test below avoids the exception substr would throw for a text with fewer than
    // two characters.
    const std::string poder = E.substr(0, std::min<size_t>(2, E.size()));
    const std::string orgao = E.size() > 2 ? E.substr(2, 2) : std::string();
    for (FDUO.First(); !FDUO.Eof(); FDUO.Next())
        if (FDUO.FieldByName("PODER").AsString() == poder && FDUO.FieldByName("ORGAO").AsString() == orgao)
            return CodigoInteiro(FDUO.FieldByName("CODMURAVE"));
    MsgDialog("UNIDADE ORÇAMENTÁRIA " + shell::Trim(E) + " NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!", "Atenção",
              ui::TipoDialogo::Aviso);
    // -1 means not found, after a box; a unit that exists without a court code gives 0 and no box.
    return -1;
}

// E must equal CODLO as stored, blanks included; only the message trims it. As in RETORNA_UO, -1
// is not found and 0 is found without a code.
int TdmMensais::RETORNA_UE(const std::string& E) {
    AbreFDUE();
    for (FDUE.First(); !FDUE.Eof(); FDUE.Next())
        if (FDUE.FieldByName("CODLO").AsString() == E) return CodigoInteiro(FDUE.FieldByName("CODMURAVE"));
    MsgDialog("UNIDADE EXECUTORA " + shell::Trim(E) + " NÃO ENCONTRADA NA CONFIGURAÇÃO INICIAL!", "Atenção",
              ui::TipoDialogo::Aviso);
    return -1;
}

// E is returned trimmed and in capitals even when refused, and a blank becomes "SP". A single
// letter is refused before the list is consulted.
bool TdmMensais::VALIDA_UF(std::string& E) const {
    E = os::Maiusculas(shell::Trim(E));
    if (E.empty()) E = "SP";
    if (E.size() == 1) return false;
    const auto& codigos = pcasp::CodigosUF();
    return std::find(codigos.begin(), codigos.end(), std::string_view(E)) != codigos.end();
}

// Whatever punctuation came in, exactly eight digits must remain: "12.345-678" becomes
// "12345-678". CEP is left as it was on false.
bool TdmMensais::Valida_CEP(std::string& CEP) const {
    const std::string d = shell::SoNumeros(CEP);
    if (d.size() != 8) return false;
    CEP = d.substr(0, 5) + "-" + d.substr(5, 3);
    return true;
}

namespace {

// Connects the chart-of-accounts connection for a load and disconnects it afterwards when it was closed.
class UsoConexaoPlano {
public:
    // The state is noted before Open, which would otherwise hide whether the connection had been
    // closed; abriu_ is initialised ahead of the constructor's body.
    explicit UsoConexaoPlano(db::Connection& c) : c_(c), abriu_(!c.IsOpen()) { c_.Open(); }
    ~UsoConexaoPlano() {
        if (abriu_) {
            // Destructors are noexcept by default, so an error from Close that got out would end
            // the program.
            try {
                c_.Close();
            } catch (...) {
            }
        }
    }

private:
    db::Connection& c_;
    bool abriu_;
};

}  // namespace

// Loads the revenue codes in use for the client's state and year, once for this object. The
// dataset is closed before uso goes out of scope, because leaving the function may disconnect the
// connection it reads from.
void TdmMensais::CarregaReceitas() {
    if (receitas_) return;
    UsoConexaoPlano uso(conexaoPlano_);
    cdsLocReceita.Close();
    cdsLocReceita.SetSQL("SELECT CODRE, TIPO FROM TABRECEITA WHERE UF = :UF AND ANO = :ANO AND UTILIZA = 'S' ORDER BY CODRE");
    cdsLocReceita.ParamByName("UF").SetString(EstadoCliente());
    cdsLocReceita.ParamByName("ANO").SetString(std::to_string(Exercicio()));
    cdsLocReceita.Open();
    std::map<std::string, std::string> m;
    for (cdsLocReceita.First(); !cdsLocReceita.Eof(); cdsLocReceita.Next())
        m.emplace(SemPontos(shell::Trim(cdsLocReceita.FieldByName("CODRE").AsString())),
                  shell::Trim(cdsLocReceita.FieldByName("TIPO").AsString()));
    cdsLocReceita.Close();
    // Set only after a full read: the test at the top takes a filled optional as loaded, even when
    // the map has no rows.
    receitas_ = std::move(m);
}

void TdmMensais::CarregaDespesas() {
    if (despesas_) return;
    UsoConexaoPlano uso(conexaoPlano_);
    cdsLocDespesa.Close();
    cdsLocDespesa.SetSQL("SELECT CATEC, TIPO, PERMITE_RESTOS FROM TABCATEC WHERE UF = :UF AND ANO = :ANO ORDER BY CATEC");
    cdsLocDespesa.ParamByName("UF").SetString(EstadoCliente());
    cdsLocDespesa.ParamByName("ANO").SetString(std::to_string(Exercicio()));
    cdsLocDespesa.Open();
    // Keys are the first eight characters without dots. Categories that differ only after the
    // eighth share a key, and emplace keeps the first in CATEC order.
    std::map<std::string, Categoria> m;
    for (cdsLocDespesa.First(); !cdsLocDespesa.Eof(); cdsLocDespesa.Next())
        m.emplace(SemPontos(shell::Trim(cdsLocDespesa.FieldByName("CATEC").AsString())).substr(0, 8),
                  Categoria{shell::Trim(cdsLocDespesa.FieldByName("TIPO").AsString()),
                            shell::Trim(cdsLocDespesa.FieldByName("PERMITE_RESTOS").AsString())});
    cdsLocDespesa.Close();
    despesas_ = std::move(m);
}

bool TdmMensais::DEVOLVE_CODRE(const std::string& X) {
    // The chart is searched by eight characters plus "00": "1.1.1.2.50.0.1" becomes "11125001" and
    // then "1112500100".
    const std::string chave = SemPontos(X).substr(0, 8) + "00";
    CarregaReceitas();
    auto it = receitas_->find(chave);
    // An entry with TIPO "S" is refused just as a missing one is; both mark the current row with
    // the error state.
    if (it == receitas_->end() || it->second == "S") {
        alteraStatusXML(kEstadoErros);
        return false;
    }
    return true;
}

// Checks an expense category by its first eight characters without dots. Every refusal marks the
// current file row but writes nothing to the memo, so any explanation is left to the caller.
bool TdmMensais::DEVOLVE_CATEC(const std::string& X, bool APENAS_ANALITICO, const std::string& BALCO) {
    const std::string chave = SemPontos(X).substr(0, 8);
    if (shell::Trim(chave).empty()) {
        alteraStatusXML(kEstadoErros);
        return false;
    }
    CarregaDespesas();
    auto it = despesas_->find(chave);
    if (it == despesas_->end()) {
        alteraStatusXML(kEstadoErros);
        return false;
    }
    // TIPO "S" matters only when APENAS_ANALITICO is asked for. Even then it passes if BALCO
    // begins with 53, 895 or 896 and the category has PERMITE_RESTOS "S"; with BALCO "5211" the
    // same category is refused.
    if (!APENAS_ANALITICO || it->second.tipo != "S") return true;
    const bool contaDeRestos = ComecaCom(BALCO, "53") || ComecaCom(BALCO, "896") || ComecaCom(BALCO, "895");
    if (contaDeRestos && it->second.permiteRestos == "S") return true;
    alteraStatusXML(kEstadoErros);
    return false;
}

std::optional<std::string> TdmMensais::FormataDocumento(const std::string& texto) const {
    // The fiscal year goes along with the text, so an Exercicio that cannot be converted stops the
    // formatting with an exception.
    const std::string s = shell::SoNumerosLetras(texto, Exercicio());
    // Eleven characters are laid out as a CPF: "12345678901" becomes "123.456.789-01". The longer
    // form below is the CNPJ: "12345678000195" becomes "12.345.678/0001-95". Lengths below 14
    // other than 11 give no result.
    if (s.size() == 11) return s.substr(0, 3) + "." + s.substr(3, 3) + "." + s.substr(6, 3) + "-" + s.substr(9, 2);
    if (s.size() >= 14)
        return s.substr(0, 2) + "." + s.substr(2, 3) + "." + s.substr(5, 3) + "/" + s.substr(8, 4) + "-" + s.substr(12, 2);
    return std::nullopt;
}

// Rewrites the suppliers' documents in the punctuated form, in one transaction, and returns those
// that could not be formatted. Commit comes after the last row, so an exception on the way leaves
// no part of the work committed.
std::vector<DocumentoNaoFormatado> TdmMensais::CORRIGE_DOCUMENTOS_FORNECEDORES() {
    std::vector<DocumentoNaoFormatado> naoFormatados;
    {
        db::Transaction tr(conexao_);
        db::TransactionGuard guarda(tr);
        QrAux1.Close();
        // QrAux1 is a member, but tr lives only in this block. It is detached on the normal and on
        // the failing path, or it would keep pointing at a destroyed transaction.
        QrAux1.SetTransaction(&tr);
        QrAux1.SetSQL("SELECT PK_DESFOR, CODIF, INSMF FROM DESFOR" + FiltraDB("", " WHERE ") + " ORDER BY CODIF");
        // A second query is needed for the updates because QrAux1 is still being walked.
        db::Query grava(conexao_, "qCorrigeDocumento");
        grava.SetTransaction(&tr);
        grava.SetSQL("UPDATE DESFOR SET INSMF = :INSMF WHERE PK_DESFOR = :PK_DESFOR");
        try {
            QrAux1.Open();
            for (QrAux1.First(); !QrAux1.Eof(); QrAux1.Next()) {
                db::Field& insmf = QrAux1.FieldByName("INSMF");
                // A supplier without a document is passed over and not reported.
                if (insmf.IsNull() || shell::Trim(insmf.AsString()).empty()) continue;
                const std::string atual = insmf.AsString();
                auto novo = FormataDocumento(atual);
                if (!novo) {
                    naoFormatados.push_back({QrAux1.FieldByName("CODIF").AsString(), atual});
                    continue;
                }
                // Rows already in the right form are not written, so repeating the operation
                // updates only what changed since.
                if (*novo == atual) continue;
                grava.ParamByName("INSMF").SetString(*novo);
                grava.ParamByName("PK_DESFOR").SetInteger(QrAux1.FieldByName("PK_DESFOR").AsInt64());
                grava.ExecSQL();
            }
            QrAux1.Close();
            QrAux1.SetTransaction(nullptr);
            guarda.Commit();
        } catch (...) {
            QrAux1.Close();
            QrAux1.SetTransaction(nullptr);
            throw;
        }
    }
    // Shown after the block has ended, so the transaction is not held open while the user reads.
    if (!naoFormatados.empty()) {
        std::string texto =
            "Os documentos (CPF/CNPJ) dos fornecedores abaixo não puderam ser formatados e foram mantidos como estavam:";
        for (const auto& d : naoFormatados) texto += shell::QuebraLinha() + "Fornecedor " + d.codif + ": " + d.insmf;
        MsgDialog(texto, "Atenção", ui::TipoDialogo::Informacao);
    }
    return naoFormatados;
}

// Takes table and column out of the database layer's message to tell the user what is missing.
// "DESFOR: Field 'INSMF' not found" gives DESFOR and INSMF. A message without "Field" leaves both
// names empty, but the box and the memo line still appear.
void TdmMensais::VER_ERRO(const std::string& E) {
    std::string tabela, coluna;
    const size_t pos = E.find("Field");
    if (pos != std::string::npos) {
        // Drops the ": " before "Field"; with fewer than two characters in front the table name
        // stays empty.
        tabela = E.substr(0, pos >= 2 ? pos - 2 : 0);
        const size_t ini = E.find("Field '", pos);
        if (ini != std::string::npos) {
            // 7 is the length of "Field '", so the search starts at the first letter of the
            // column. Without a closing quote the rest of the message is taken.
            const size_t fim = E.find('\'', ini + 7);
            coluna = E.substr(ini + 7, fim == std::string::npos ? std::string::npos : fim - ini - 7);
        }
    }
    const std::string q = shell::QuebraLinha();
    const std::string texto = "O Campo \"" + coluna + "\" não foi encontrado na tabela " + tabela + "!! " + q +
                              "Atualize a estrutura dos arquivos!!!" + q +
                              "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!" + q + q +
                              "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
                              "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"" +
                              SiteFornecedor + "\" - \"Downloads\".";
    MsgDialog(texto, "ERRO DE ESTRUTURA", ui::TipoDialogo::Informacao);
    adicionaLinhaMemo("ERRO: " + E);
}

bool TdmMensais::TrataErroEstrutura(const std::exception& e) {
    // Only a missing field is handled here. For anything else false is returned with nothing
    // shown, and the caller still has the exception to deal with.
    auto* erro = dynamic_cast<const db::DbError*>(&e);
    if (!erro || erro->Kind() != db::DbErrorKind::FieldNotFound) return false;
    VER_ERRO(e.what());
    return true;
}

// ---- the diary lock ---------------------------------------------------------------------------------------

std::string TdmMensais::GravaTravaDiario(const std::string& ENT, db::Transaction& tr) {
    // Works inside the caller's transaction and does not commit. The text for the user is
    // returned, not shown, so that the caller can commit first and pass it to MostraTravaDiario.
    const int M = Mes();
    std::optional<db::TDateTime> trava;
    bool mensagem = false;
    {
        // Run on success and on failure alike: cdsEnt and cdsCliente are members and would
        // otherwise keep a pointer to tr after the caller has ended it.
        auto fecha = [this] {
            cdsEnt.Close();
            cdsEnt.SetTransaction(nullptr);
            cdsCliente.Close();
            cdsCliente.SetTransaction(nullptr);
            if (query.qrAtualiza) query.qrAtualiza->Close();
        };
        try {
            cdsCliente.Close();
            cdsCliente.SetTransaction(&tr);
            cdsCliente.SetSQL("SELECT C.*, E.NOME AS ENTIDADENOME, E.TIPO AS TIPO FROM CADCLI C LEFT JOIN TABEMPRESA E ON "
                              "E.EMPRESA = C.EMPRESA" +
                              std::string(GetDB() >= 0 ? " AND E.DB = C.DB" : "") + FiltraDB("C", " WHERE "));
            cdsCliente.Open();
            const int ano = shell::StrToInt(shell::Trim(cdsCliente.FieldByName("MEXER").AsString()));
            // The lock falls on the last day of the month: month 2 of 2024 gives 29/02/2024. Month
            // 13 gives 31 December. Any other value leaves trava empty, and no entity is touched.
            if (M >= 1 && M <= 12)
                trava = db::EncodeDate(ano, M, shell::UltimoDiaMes(M, ano));
            else if (M == 13)
                trava = db::EncodeDate(ano, 12, 31);

            if (trava) {
                db::Query* entidades = &cdsEnt;
                db::Query grupo(conexao_, "qEntidadesTrava");
                // For a joint package ENT is not used: the entities with GERA_MURAVE 'S' and the
                // client's own are taken. grupo is declared outside this branch because the loop
                // below reads it through the pointer.
                if (CONJUNTO) {
                    grupo.SetTransaction(&tr);
                    db::Field& empresaCliente = cdsCliente.FieldByName("EMPRESA");
                    grupo.SetSQL("SELECT EMPRESA, TRAVADIARIO FROM TABEMPRESA WHERE (GERA_MURAVE = 'S' OR EMPRESA = :CLIENTE)" +
                                 FiltraDB("", " AND ") + " ORDER BY EMPRESA");
                    // With a null parameter the comparison with EMPRESA is true for no row, which
                    // leaves just the entities with GERA_MURAVE 'S'.
                    if (empresaCliente.IsNull())
                        grupo.ParamByName("CLIENTE").SetNull();
                    else
                        grupo.ParamByName("CLIENTE").SetInteger(empresaCliente.AsInt64());
                    grupo.Open();
                    entidades = &grupo;
                } else {
                    cdsEnt.Close();
                    cdsEnt.SetTransaction(&tr);
                    cdsEnt.SetSQL("SELECT * FROM TABEMPRESA WHERE EMPRESA = :COD" + FiltraDB("", " AND "));
                    cdsEnt.ParamByName("COD").SetInteger(shell::StrToInt(shell::Trim(ENT)));
                    cdsEnt.Open();
                }
                db::Query grava(conexao_, "qGravaTrava");
                grava.SetTransaction(&tr);
                grava.SetSQL("UPDATE TABEMPRESA SET TRAVADIARIO = :TRAVADIARIO WHERE EMPRESA = :EMPRESA" + FiltraDB("", " AND "));
                for (entidades->First(); !entidades->Eof(); entidades->Next()) {
                    db::Field& guardada = entidades->FieldByName("TRAVADIARIO");
                    bool move = false;
                    if (guardada.IsNull()) {
                        move = M <= 12;  // the partial closing does not set a lock that was never set
                    } else {
                        int a, m, d;
                        db::DecodeDate(guardada.AsDate(), a, m, d);
                        move = m <= M;  // forward only: a later stored month stays
                        // Remembered when at least one existing lock moves; a lock set for the
                        // first time is written without a message.
                        mensagem = mensagem || move;
                    }
                    if (!move) continue;
                    grava.ParamByName("TRAVADIARIO").SetDate(*trava);
                    grava.ParamByName("EMPRESA").SetInteger(entidades->FieldByName("EMPRESA").AsInt64());
                    grava.ExecSQL();
                }
            }
            // Runs even when no lock date was worked out: the client record's own two lock fields
            // are emptied in the same transaction.
            db::Query cliente(conexao_, "qLimpaTravasCliente");
            cliente.SetTransaction(&tr);
            cliente.SetSQL(" UPDATE CADCLI SET TRAVA = NULL, TRAVADIARIO = NULL " + FiltraDB("", " WHERE "));
            cliente.ExecSQL();
            fecha();
        } catch (...) {
            fecha();
            throw;
        }
    }
    if (mensagem && trava)
        return "Trava de segurança contra alterações no DIÁRIO-MURAVE foi alterada até \"" + db::FormatDateBR(*trava) + "\"!";
    return {};
}

void TdmMensais::MostraTravaDiario(const std::string& texto) {
    // An empty text is GravaTravaDiario's way of saying that there is nothing to tell.
    if (!texto.empty()) MsgDialog(texto, "SEGURANÇA MURAVE", ui::TipoDialogo::Aviso);
}

// The form for callers without a transaction of their own. The inner block ends the transaction
// before the box opens, so the user is told only of a lock already committed, and nothing stays
// locked while the box waits.
void TdmMensais::TRAVA_DIARIO_ENTIDADE(const std::string& ENT) {
    std::string texto;
    {
        db::Transaction tr(conexao_);
        db::TransactionGuard guarda(tr);
        texto = GravaTravaDiario(ENT, tr);
        guarda.Commit();
    }
    MostraTravaDiario(texto);
}

// ---------------------------------------------------------------------------------------------------------

void TRegistroPcaspLogTDM::GravaLogPCASP(const std::string& referencia, const std::string& tipo, const std::string& empresa) {
    // With a connection of its own the log is written through that one; otherwise the main data
    // module writes it by its own method.
    if (conexao_)
        datamodules::GravaLogPCASP(dm_, *conexao_, referencia, tipo, empresa);
    else
        dm_.GravaLogPCASP(referencia, tipo, empresa);
}

}  // namespace qvor::monthly
