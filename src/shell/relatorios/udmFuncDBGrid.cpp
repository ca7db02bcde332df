/*
 * Gives a data grid its pop-up menu, carries out the chosen item and keeps the grid's column
 * layout on disk between sessions. addFuncDBGrid restores the layout, builds the menu and
 * registers the form; a click then passes through ExecutarFuncaoGrid, which finds the grid from
 * the item's status tip, to ExecutarFuncao, which selects the work by caption. salvaFuncDBGrid
 * belongs at the end of the screen's life and writes the layout back. One shared object serves the
 * screens, so the last pattern search is common to them and is forgotten when a grid is saved.
 */
#include "shell/relatorios/udmFuncDBGrid.h"

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "platform/os/FormatoNumero.h"
#include "platform/os/Ini.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/GridPrinting.h"
#include "shell/relatorios/Interacao.h"
#include "shell/relatorios/TextoRelatorios.h"
#include "shell/relatorios/UImprimeListaDBGrid.h"
#include "shell/relatorios/UdmRelatorios.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qvor::shell::relatorios {

namespace {

using os::Maiusculas;

// An empty folder yields the bare name, which is then relative to the current directory.
std::string Junta(const std::string& pasta, const std::string& nome) {
    return (std::filesystem::path(pasta) / nome).string();
}

bool Texto(db::FieldType t) { return t == db::FieldType::String || t == db::FieldType::FixedChar; }
// Besides admitting a column to the search, this decides whether Somar adds in 64-bit integers.
bool Inteiro(db::FieldType t) {
    return t == db::FieldType::SmallInt || t == db::FieldType::Integer || t == db::FieldType::BigInt;
}

// ExecutarFuncao compares whole captions, so a mnemonic mark such as "&Somar" would otherwise
// match no branch.
std::string SemAcelerador(const QString& s) {
    QString r = s;
    r.remove('&');
    return r.toStdString();
}

const char* const kSecao = "QVOR_DBGRID";

}  // namespace

// Built on the first call, which is also when the context is bound; the object keeps a reference
// to that context, not a copy.
TdmFuncDBGrid& dmFuncDBGrid() {
    static TdmFuncDBGrid dm;
    return dm;
}

bool Like(const std::string& texto, const std::string& padrao) {
    // Iterative wildcard match with back-tracking on the last "%".
    std::size_t t = 0, p = 0, estrela = std::string::npos, marca = 0;
    // After a mismatch the text restarts one character past the previous attempt, just behind the
    // last "%". With "banana" and "%na", the first "na" matches at 2 but leaves text over, so the
    // scan resumes at 3, matches again at 4 and ends with both strings used up.
    while (t < texto.size()) {
        if (p < padrao.size() && (padrao[p] == '_' || padrao[p] == texto[t])) {
            ++t;
            ++p;
        } else if (p < padrao.size() && padrao[p] == '%') {
            estrela = p++;
            marca = t;
        } else if (estrela != std::string::npos) {
            p = estrela + 1;
            t = ++marca;
        } else {
            return false;
        }
    }
    while (p < padrao.size() && padrao[p] == '%') ++p;
    // Pattern left over here means the text ran out first, as with "ab" against "abc".
    return p == padrao.size();
}

// Writes to a ".tmp" file beside the target and renames it over the old layout, so a failure while
// writing leaves the previous file as it was. Exceptions, including those from the JSON library,
// become false.
bool SalvaColunas(const std::vector<ColunaGrid>& colunas, const std::string& arquivo) {
    try {
        nlohmann::json j;
        j["formato"] = "QVOR-GRADE";
        j["versao"] = 1;
        nlohmann::json cols = nlohmann::json::array();
        for (const ColunaGrid& c : colunas)
            cols.push_back({{"campo", c.campo}, {"titulo", c.titulo}, {"largura", c.largura}, {"visivel", c.visivel}});
        j["colunas"] = cols;
        std::filesystem::path destino(arquivo), tmp = destino;
        tmp += ".tmp";
        {
            // The inner block ends the stream's life before the rename, so its buffer has been
            // flushed and the file closed by then.
            std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
            f << j.dump(1);
            if (!f) return false;
        }
        std::filesystem::rename(tmp, destino);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Only "campo" is required in each entry; a missing title becomes empty, a missing width 64 and a
// missing visibility true. The order of the entries becomes the order of the columns.
bool CarregaColunas(std::vector<ColunaGrid>& colunas, const std::string& arquivo) {
    try {
        std::ifstream f{std::filesystem::path(arquivo), std::ios::binary};
        if (!f) return false;
        std::stringstream s;
        s << f.rdbuf();
        nlohmann::json j = nlohmann::json::parse(s.str());
        if (j.value("formato", "") != "QVOR-GRADE") return false;
        // Entries gather in a local list and replace the caller's columns only after the last one
        // has been read, so an exception halfway changes nothing.
        std::vector<ColunaGrid> lidas;
        for (const auto& c : j.at("colunas"))
            lidas.push_back({c.at("campo").get<std::string>(), c.value("titulo", ""), c.value("largura", 64),
                             c.value("visivel", true)});
        colunas = std::move(lidas);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string TdmFuncDBGrid::ArquivoIni() const { return Junta(ctx_.pastaIni, "Qvor.ini"); }

std::string TdmFuncDBGrid::ArquivoLayout(const std::string& form, const std::string& grid) const {
    return Junta(ctx_.pastaIni, form + grid + ".grd");
}

bool TdmFuncDBGrid::TemAnterior() const {
    // Joining the same dummy name to both folders evens out a trailing separator: "a/" and "a"
    // both give "a/x" and count as one folder.
    return !ctx_.pastaIniAnterior.empty() && Junta(ctx_.pastaIniAnterior, "x") != Junta(ctx_.pastaIni, "x");
}

// The current INI wins; the earlier one is consulted only when the current value is empty. An
// empty result means that neither holds a choice, which addFuncDBGrid treats as "S".
std::string TdmFuncDBGrid::LerUsaPadrao(const std::string& chave) const {
    auto ini = os::ArquivoIni::Ler(ArquivoIni());
    std::string v = ini ? ini->LerTexto(kSecao, chave) : std::string();
    if (v.empty() && TemAnterior())
        if (auto antigo = os::ArquivoIni::Ler(Junta(ctx_.pastaIniAnterior, "Qvor.ini"))) v = antigo->LerTexto(kSecao, chave);
    return v;
}

void TdmFuncDBGrid::CriaPasta() const {
    // The error code keeps a failed creation from throwing; the write that follows then has to
    // cope with the absent folder.
    std::error_code ec;
    if (!ctx_.pastaIni.empty()) std::filesystem::create_directories(ctx_.pastaIni, ec);
}

void TdmFuncDBGrid::GravaUsaPadrao(const std::string& chave, const std::string& valor) const {
    CriaPasta();
    // The existing file is loaded first so that the keys of other grids survive the save; if it
    // can't be read, an empty INI is the starting point.
    os::ArquivoIni ini = os::ArquivoIni::Ler(ArquivoIni()).value_or(os::ArquivoIni());
    ini.EscreverTexto(kSecao, chave, valor);
    ini.Salvar(ArquivoIni());
}

// Needs the object names of form and grid to be set already, since they make up the INI key, the
// layout file name and the status tip. Form "frmA" with grid "gdB" uses the key "frmAgdBUsaPadrao"
// and the file "frmAgdB.grd".
void TdmFuncDBGrid::addFuncDBGrid(QWidget* frm, TDBGrid* dbGrid) {
    if (!frm || !dbGrid) return;
    std::string form = frm->objectName().toStdString(), grid = dbGrid->objectName().toStdString();
    std::string valor = Maiusculas(Apara(LerUsaPadrao(form + grid + "UsaPadrao")));
    // Only an explicit "N" loads a saved layout. Any other value, including none, becomes "S",
    // keeps the columns as designed and ticks the menu item below.
    if (valor == "N") {
        std::string arq = ArquivoLayout(form, grid);
        if (!std::filesystem::exists(arq) && TemAnterior()) arq = Junta(ctx_.pastaIniAnterior, form + grid + ".grd");
        if (std::filesystem::exists(arq) && CarregaColunas(dbGrid->Colunas(), arq)) dbGrid->Atualiza();
    } else {
        valor = "S";
    }
    // A grid that brings its own menu keeps it, and the standard items are appended. Otherwise the
    // new menu is a child of the form and is destroyed with it.
    if (!dbGrid->popupMenu) {
        dbGrid->popupMenu = new QMenu(frm);
        if (FUsarEsquemaNovo) dbGrid->popupMenu->setObjectName(dbGrid->objectName() + "Popup1");
        // Qt emits customContextMenuRequested only under this policy. For a scroll area the
        // position is relative to the viewport, hence the mapping through it.
        dbGrid->setContextMenuPolicy(Qt::CustomContextMenu);
        QMenu* menu = dbGrid->popupMenu;
        QObject::connect(dbGrid, &QWidget::customContextMenuRequested, dbGrid,
                         [dbGrid, menu](const QPoint& p) { menu->popup(dbGrid->viewport()->mapToGlobal(p)); });
    }
    QMenu* menu = dbGrid->popupMenu;
    QString dica = QString::fromStdString(form + "." + grid);
    auto adiciona = [&](const char* legenda) {
        // a separator is a bare line: no text, which some styles would print beside it
        if (std::string(legenda) == "-") return menu->addSeparator();
        QAction* a = menu->addAction(QString::fromUtf8(legenda));
        a->setStatusTip(dica);
        // The form is the connection's context, so the handler is dropped when the form is
        // destroyed. The lambda also holds this object, which must outlive the form.
        QObject::connect(a, &QAction::triggered, frm, [this, a] { ExecutarFuncaoGrid(a); });
        return a;
    };
    if (menu->actions().size() > 1) adiciona("-");
    adiciona("Localizar");
    adiciona("Localizar Próximo");
    adiciona("Somar");
    adiciona("-");
    adiciona("Adicionar / Remover Colunas");
    QAction* padrao = adiciona("Sempre Utilizar Padrão");
    padrao->setCheckable(true);
    // setChecked doesn't emit triggered, so showing the stored choice doesn't write it back to the
    // INI.
    padrao->setChecked(valor == "S");
    adiciona("Restaurar Padrão");
    adiciona("-");
    if (!FUsarEsquemaNovo) {
        adiciona("Imprimir Modificando Layout");
        adiciona("Imprimir");
        adiciona("-");
        adiciona("Alterar Layout");
    } else {
        adiciona("Impressão em Formulário (todas as colunas)");
        adiciona("Impressão em Grade (primeiras colunas)");
        adiciona("Ajuda sobre impressão");
    }
    if (AcessoDesenvolvedor(ctx_)) {
        adiciona("-");
        adiciona("Copiar consulta do grid");
    }
    // A form with several grids is registered once. The entries are guarded pointers that turn
    // null when a form is destroyed, which is why ExecutarFuncaoGrid tests each one.
    for (const auto& f : formularios_)
        if (f == frm) return;
    formularios_.push_back(frm);
}

void TdmFuncDBGrid::ExecutarFuncaoGrid(QAction* item) {
    QString dica = item->statusTip();
    // The tip is split at its first dot, "frmA.gdB" into "frmA" and "gdB"; an item without a dot
    // is ignored.
    int ponto = dica.indexOf('.');
    if (ponto < 0) return;
    QString form = dica.left(ponto).trimmed(), grid = dica.mid(ponto + 1).trimmed();
    for (const auto& f : formularios_) {
        if (!f || f->objectName() != form) continue;
        for (TDBGrid* g : f->findChildren<TDBGrid*>())
            if (g->objectName() == grid) {
                // A menu click ends here: an error reaches the user instead of the event loop.
                try {
                    ExecutarFuncao(f, *g, SemAcelerador(item->text()), item);
                } catch (const std::exception& e) {
                    MostraMensagem(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
                }
                return;
            }
        return;
    }
}

// Dispatches on the exact caption and does nothing for an unknown one, so a caption changed in
// addFuncDBGrid must change here too.
void TdmFuncDBGrid::ExecutarFuncao(QWidget* frm, TDBGrid& grid, const std::string& legenda, QAction* item) {
    std::string form = frm ? frm->objectName().toStdString() : std::string();
    std::string nome = grid.objectName().toStdString();
    if (legenda == "Localizar") return Localizar(grid, false);
    if (legenda == "Localizar Próximo") return Localizar(grid, true);
    if (legenda == "Somar") return Somar(grid);
    if (legenda == "Adicionar / Remover Colunas") {
        EscolheColunasGrid(grid);
        return;
    }
    if (legenda == "Sempre Utilizar Padrão") {
        // A checkable item has already toggled its mark when it fires; without one the stored value toggles.
        bool marcado = item ? item->isChecked() : Maiusculas(Apara(LerUsaPadrao(form + nome + "UsaPadrao"))) == "N";
        GravaUsaPadrao(form + nome + "UsaPadrao", marcado ? "S" : "N");
        return;
    }
    if (legenda == "Restaurar Padrão") {
        // With an error code, a layout file that doesn't exist is no failure. The tag then tells
        // salvaFuncDBGrid to store "S" instead of the columns; without it, closing the screen
        // would write the deleted file again.
        std::error_code ec;
        std::filesystem::remove(ArquivoLayout(form, nome), ec);
        grid.tag = kTagRestaurarPadrao;
        MostraMensagem("Padrão restaurado com sucesso! Será necessário fechar a tela anterior...",
                       ui::TipoDialogo::Informacao, {ui::Botao::OK});
        return;
    }
    if (legenda == "Imprimir" || legenda == "Imprimir Modificando Layout" || legenda == "Alterar Layout")
        return Imprimir(frm, grid, legenda);
    if (legenda == "Impressão em Formulário (todas as colunas)" || legenda == "Impressão em Grade (primeiras colunas)") {
        // A grid set in the public DBGrid member takes precedence over the one whose menu was
        // used.
        TDBGrid& alvo = DBGrid ? *DBGrid : grid;
        try {
            TGridPrintingController::Imprimir(alvo,
                                              legenda == "Impressão em Formulário (todas as colunas)"
                                                  ? TGridPrintingEsquemaEnum::FORM
                                                                 : TGridPrintingEsquemaEnum::GRID,
                                              ctx_);
        } catch (const ErroGridPrinting& e) {
            MostraMensagem(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
        }
        return;
    }
    if (legenda == "Ajuda sobre impressão") {
        MostraMensagem(
            "<html><body><p><b>Impressão em Formulário</b>: imprime todas as colunas visíveis de tipo suportado, "
            "como um formulário, cada valor abaixo do seu título; ocupa mais espaço.</p>"
            "<p><b>Impressão em Grade</b>: imprime um cabeçalho com os títulos das colunas e uma linha por "
            "registro, mais compacta, mas somente as colunas visíveis que couberem, a partir da esquerda, em uma "
            "página paisagem.</p><p>Arraste, oculte ou redimensione as colunas da grade para controlar o que é "
            "impresso.</p></body></html>",
            ui::TipoDialogo::Informacao, {ui::Botao::OK});
        return;
    }
    if (legenda == "Copiar consulta do grid") {
        // Checked here as well as when the menu is built, because a caption can reach this method
        // directly.
        if (!(ctx_.modoDesenvolvimento || ctx_.login.rfind("@", 0) == 0)) return;
        // The cast gives null both for a missing dataset and for one that isn't a query, so both
        // end in the message that there is no SQL.
        auto* q = dynamic_cast<db::Query*>(grid.Dataset());
        std::string sql = q ? q->SQL() : std::string();
        if (!Apara(sql).empty()) {
            InteracaoAtual().CopiaTexto(sql);
            MostraMensagem("Consulta copiada. Confira parâmetros e conversões (ex.: BLOB/TEXT) antes de rodar.",
                           ui::TipoDialogo::Informacao, {ui::Botao::OK});
        } else {
            MostraMensagem("Este dataset não possui SQL (ex.: TFDMemTable/TFDTable).", ui::TipoDialogo::Informacao,
                           {ui::Botao::OK});
        }
        return;
    }
}

// Works on the selected column and moves the dataset's cursor to the first matching row. Columns
// that are neither text nor integer are ignored without a message.
void TdmFuncDBGrid::Localizar(TDBGrid& grid, bool proximo) {
    db::Dataset* ds = grid.Dataset();
    int c = grid.ColunaSelecionada();
    if (!ds || !ds->IsOpen() || c < 0) return;
    const ColunaGrid& col = grid.Colunas()[c];
    db::Field* f = ds->FindField(col.campo);
    if (!f || !(Texto(f->Type()) || Inteiro(f->Type()))) return;
    std::string campo = f->Name();
    auto procura = [&](int inicio, const std::function<bool(const std::string&)>& casa) {
        // Record numbers start at 1. A hit leaves the cursor on the found row; a miss returns it
        // to the row it came from, provided there was one.
        int guarda = ds->RecNo();
        for (int r = inicio; r <= ds->RecordCount(); ++r) {
            ds->SetRecNo(r);
            if (casa(ds->FieldByName(campo).AsString())) {
                grid.Atualiza();
                return;
            }
        }
        if (guarda > 0) ds->SetRecNo(guarda);
    };
    if (proximo) {
        // The last pattern search names its own column: it is repeated there, whichever column is selected.
        if (Apara(ultimoFiltro_).empty() || !ds->FindField(ultimoCampo_)) return;
        // procura captures campo by reference, so this assignment redirects it to the earlier
        // column.
        campo = ultimoCampo_;
        std::string padrao = ultimoPadrao_;
        // Starts below the current row and doesn't wrap: on row 5 of 8 it tries 6, 7 and 8.
        procura(ds->RecNo() + 1, [&](const std::string& v) { return Like(v, padrao); });
        return;
    }
    auto r = InteracaoAtual().PedeTexto("Localizar", col.titulo + ": ", {});
    if (!r || Apara(*r).empty()) return;
    std::string resposta = *r;
    // A leading "%" selects a pattern search, and a closing "%" is added if absent, so "%sil"
    // becomes "%sil%" and finds the text anywhere in the value.
    if (resposta[0] == '%') {
        std::string padrao = Apara(resposta);
        if (padrao.back() != '%') padrao += '%';
        std::string citado;
        // Quotes are doubled only for the displayed filter; Like receives the pattern as typed.
        for (char ch : padrao) citado += ch == '\'' ? std::string("''") : std::string(1, ch);
        ultimoFiltro_ = "(" + campo + " LIKE '" + citado + "')";
        ultimoCampo_ = campo;
        ultimoPadrao_ = padrao;
        procura(1, [&](const std::string& v) { return Like(v, padrao); });
    } else {
        // Anything else is a case-sensitive prefix search on the value as text, so "12" also finds
        // the integer 120. It doesn't touch the stored pattern, so searching again still repeats
        // the last "%" search.
        std::string inicio = Apara(resposta);
        procura(1, [&](const std::string& v) { return v.compare(0, inicio.size(), inicio) == 0; });
    }
}

// Walks the whole dataset with its own cursor, adding into the one accumulator that suits the
// field type, and then returns to the starting row.
void TdmFuncDBGrid::Somar(TDBGrid& grid) {
    db::Dataset* ds = grid.Dataset();
    int c = grid.ColunaSelecionada();
    if (!ds || !ds->IsOpen() || c < 0) return;
    db::Field* f = ds->FindField(grid.Colunas()[c].campo);
    if (!f) return;
    db::FieldType t = f->Type();
    bool inteiro = Inteiro(t);
    if (!inteiro && t != db::FieldType::Float && t != db::FieldType::Decimal) return;
    std::string campo = f->Name();
    int guarda = ds->RecNo();
    // NUMERIC columns are summed as fixed-point decimals: a binary floating sum of large amounts loses cents.
    const bool decimal = t == db::FieldType::Decimal;
    int64_t somaInteira = 0;
    double soma = 0;
    db::Decimal somaDecimal;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        db::Field& v = ds->FieldByName(campo);
        if (inteiro) somaInteira += v.AsInt64();
        else if (decimal) {
            if (!v.IsNull()) somaDecimal += v.AsDecimal();
        } else soma += v.AsFloat();
    }
    if (guarda > 0) ds->SetRecNo(guarda);
    const os::FormatoNumero& exibicao = os::FormatoNumero::Exibicao();
    std::string texto = "A soma da coluna é: " +
                        (inteiro    ? std::to_string(somaInteira)
                         : decimal ? exibicao.FormatarDecimal(somaDecimal.ToString(), "#,0.00")
                                   : exibicao.Formatar(soma, "#,0.00"));
    MostraMensagem(texto, ui::TipoDialogo::Informacao, {ui::Botao::OK});
}

void TdmFuncDBGrid::Imprimir(QWidget* frm, TDBGrid& grid, const std::string& legenda) {
    db::Dataset* ds = grid.Dataset();
    if (!ds || !ds->IsOpen() || ds->IsEmpty()) {
        MostraMensagem("Nada a imprimir!", ui::TipoDialogo::Informacao, {ui::Botao::OK});
        return;
    }
    std::string chave = (frm ? frm->objectName().toStdString() : std::string()) + grid.objectName().toStdString();
    // The report looked up below belongs to this owner, so the layout manager has to be used
    // before the method returns.
    DonoRelatorios dono;   // the temporary form: everything built dies with it
    bool alterar = legenda == "Alterar Layout";
    // "Imprimir Modificando Layout" matches neither comparison and goes on with both flags false.
    bool imprimir = legenda == "Imprimir";
    if (!ImprimeListaDBGrid(grid, dono, "", 8, chave, alterar, imprimir, ctx_)) return;
    if (alterar) {
        if (report::Relatorio* r = dono.Procura("Relatorio")) {
            TdmRelatoriosDBGrid dm(ctx_);
            dm.AbrirGerenciadorLayout(chave, "", *r, *r);
        }
    }
}

// Saves the columns even when the stored choice is "S"; addFuncDBGrid reads the file only under
// "N". Call it while the grid still exists.
void TdmFuncDBGrid::salvaFuncDBGrid(QWidget* frm, TDBGrid* dbGrid) {
    if (!dbGrid) return;
    std::string form = frm ? frm->objectName().toStdString() : std::string();
    std::string grid = dbGrid->objectName().toStdString();
    if (dbGrid->tag == kTagRestaurarPadrao) {
        GravaUsaPadrao(form + grid + "UsaPadrao", "S");
    } else if (!dbGrid->isHidden()) {
        QWidget* pai = dbGrid->parentWidget();
        // A grid in a hidden container isn't saved, but the form itself is excepted, since it may
        // already be hidden while closing.
        if (!(pai && pai != frm && pai->isHidden())) {
            CriaPasta();
            SalvaColunas(dbGrid->Colunas(), ArquivoLayout(form, grid));
        }
    }
    ultimoFiltro_.clear();
    ultimoCampo_.clear();
    ultimoPadrao_.clear();
}

bool AcessoDesenvolvedor(const ContextoRelatorios& ctx) {
    // rfind from position 0 is a prefix test: "@ana" passes, while "ana@" and an empty login
    // don't.
    return ctx.modoDesenvolvimento || ctx.login.rfind("@", 0) == 0;
}

}  // namespace qvor::shell::relatorios
