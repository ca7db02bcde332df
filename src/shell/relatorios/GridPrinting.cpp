/*
 * Keeps a register of the program's grids and prints a grid's dataset as a report built at run
 * time, either as a form with captions above the values or as a table. A grid is registered under
 * a key made from its window and its own name; printing looks up that key, registers the grid if
 * needed, and hands title, parameters and scheme to GerarImpressaoGrid. That method lays out the
 * bands in inches and passes the report on to ImprimeRelatorio. Pop-up menus and image buttons are
 * linked through two more maps from their own key to a grid's key, all held by the one
 * configuration instance.
 */
#include "shell/relatorios/GridPrinting.h"

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "platform/report/RenderizaRelatorio.h"
#include "shell/relatorios/UImprimeListaDBGrid.h"
#include "shell/relatorios/UImprimeRelatorio.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace qvor::shell::relatorios {

using report::Alinhamento;
using report::Banda;
using report::Item;
using report::TipoBanda;
using report::TipoItem;

namespace {

std::string Minusculas(const std::string& s) { return QString::fromStdString(s).toLower().toStdString(); }
using os::Maiusculas;

constexpr double kMm = 1 / 25.4;   // inches per millimetre

}  // namespace

// SetupGrid searches the parameter text for the GRID wording, so changing that string also changes
// how the table scheme is recognised. Other values give an empty text.
std::string Descricao(TGridPrintingEsquemaEnum e) {
    switch (e) {
    case TGridPrintingEsquemaEnum::FORM: return "Impressão em Formulário";
    case TGridPrintingEsquemaEnum::GRID: return "Impressão em Grade";
    default: return {};
    }
}

// Uses the constructor that takes a Chave, because the one without arguments always throws. The
// local static is created once, on the first call.
TGridPrintingConfigSingleton& TGridPrintingConfigSingleton::GetInstance() {
    static TGridPrintingConfigSingleton instancia{Chave{}};
    return instancia;
}

TGridPrintingConfigSingleton::TGridPrintingConfigSingleton() {
    throw std::logic_error(
        "Não use o constructor da classe diretamente, recupere a instância ativa com "
        "TGridPrintingConfigSingleton.GetInstance");
}

// The [] operator inserts an empty entry for a new id, which is filled at once with a model that
// starts as FORM. The model has its own allocation, so its address stays valid while other grids
// are added.
TGridPrintingModel& TGridPrintingConfigSingleton::Registro(const std::string& id) {
    auto& m = FDicGridsConfiguradas[id];
    if (!m) {
        m = std::make_unique<TGridPrintingModel>();
        m->FEsquemaImpressao = TGridPrintingEsquemaEnum::FORM;
    }
    return *m;
}

TGridPrintingModel* TGridPrintingConfigSingleton::Modelo(const std::string& id) {
    auto it = FDicGridsConfiguradas.find(id);
    return it == FDicGridsConfiguradas.end() ? nullptr : it->second.get();
}

void TGridPrintingConfigSingleton::SetupGrid(const std::string& id, const std::string& titulo,
                                             const std::string& parametros) {
    // An empty id or one of blanks only is ignored, so callers must expect Modelo to return null
    // afterwards.
    if (id.find_first_not_of(' ') == std::string::npos) return;
    TGridPrintingModel& m = Registro(id);
    m.FTitulo = titulo;
    m.FParametros = parametros;
    // The scheme comes from the text, without regard to case: "Ano 5, impressão em grade" gives
    // GRID, a text without that wording gives FORM. Each setup therefore replaces a scheme chosen
    // earlier.
    m.FEsquemaImpressao = Minusculas(parametros).find(Minusculas(Descricao(TGridPrintingEsquemaEnum::GRID))) !=
                                  std::string::npos
                              ? TGridPrintingEsquemaEnum::GRID
                              : TGridPrintingEsquemaEnum::FORM;
}

// The functions are stored and not called here, so their text cannot choose the scheme: the empty
// strings passed on first set it to FORM.
void TGridPrintingConfigSingleton::SetupGrid(const std::string& id, TTextoFunc titulo, TTextoFunc parametros) {
    SetupGrid(id, std::string(), std::string());
    if (TGridPrintingModel* m = Modelo(id)) {
        m->SetTituloFunc(std::move(titulo));
        m->SetParametrosFunc(std::move(parametros));
    }
}

// Here the parameters are fixed text, so they can still select the GRID scheme; only the title is
// worked out later.
void TGridPrintingConfigSingleton::SetupGrid(const std::string& id, TTextoFunc titulo, const std::string& parametros) {
    SetupGrid(id, std::string(), parametros);
    if (TGridPrintingModel* m = Modelo(id)) m->SetTituloFunc(std::move(titulo));
}

void TGridPrintingConfigSingleton::DesalocarGridsForm(QWidget* form, bool salvar) {
    if (!form) return;
    // Keys begin with the window's name in lower case, so "FrmLotes" gives "frmlotes.". The dot
    // keeps a form named "FrmLote" from matching the grids of "FrmLotes".
    std::string prefixo = Minusculas(form->objectName().toStdString()) + ".";
    for (auto it = FDicGridsConfiguradas.begin(); it != FDicGridsConfiguradas.end();) {
        if (it->first.rfind(prefixo, 0) != 0) {
            ++it;
            continue;
        }
        try {
            // Saving hands the grid itself to the helper, so this must run while the form's grids
            // still exist. The entry is removed whether or not the save succeeds.
            if (salvar && it->second->FDmFuncDBGrid && it->second->FGrid)
                it->second->FDmFuncDBGrid->salvaFuncDBGrid(form, it->second->FGrid);
        } catch (...) {
            // Errors while releasing a registration are ignored, one registration at a time.
        }
        it = FDicGridsConfiguradas.erase(it);
    }
}

// Window "FrmLotes" with grid "grdItens" gives "frmlotes.grdItens"; only the window part is put in
// lower case. The key is worked out afresh on each call, so both object names must be set, and the
// grid placed in its window, before it is registered. A control that is its own window gives its
// name alone.
std::string TGridPrintingController::ChaveGrid(const QWidget* controle) {
    if (!controle) return {};
    const QWidget* dono = controle->window();
    if (!dono || dono == controle) return controle->objectName().toStdString();
    return Minusculas(dono->objectName().toStdString()) + "." + controle->objectName().toStdString();
}

void TGridPrintingController::RegistrarGrid(TDBGrid& grid, TTextoFunc titulo, TTextoFunc parametros) {
    auto& cfg = TGridPrintingConfigSingleton::GetInstance();
    cfg.SetupGrid(ChaveGrid(&grid), std::move(titulo), std::move(parametros));
    if (TGridPrintingModel* m = cfg.Modelo(ChaveGrid(&grid))) m->FGrid = &grid;
}

void TGridPrintingController::Imprimir(TDBGrid& grid, TGridPrintingEsquemaEnum esquema,
                                       const ContextoRelatorios& ctx) {
    auto& cfg = TGridPrintingConfigSingleton::GetInstance();
    std::string chave = ChaveGrid(&grid);
    TGridPrintingModel* m = cfg.Modelo(chave);
    if (!m) {
        RegistrarGrid(grid, [] { return std::string("<Título da Impressão>"); },
                      [] { return std::string("<Parâmetros>"); });
        m = cfg.Modelo(chave);
    }
    // Still null only when the key is blank, as for a grid without a window or a name; nothing is
    // printed then.
    if (!m) return;
    // A scheme given by the caller is also remembered for the next print; INDEFINIDO keeps the one
    // already stored.
    if (esquema != TGridPrintingEsquemaEnum::INDEFINIDO) m->FEsquemaImpressao = esquema;
    TDMGridPrintingRB rb(ctx);
    rb.FEsquemaImpressao = m->FEsquemaImpressao;
    rb.GerarImpressaoGrid(grid, m->GetTitulo(), m->GetParametros());
}

// Needs a grid with an open dataset that has records, and throws ErroGridPrinting otherwise,
// before any part of the report is built. Every scheme other than GRID prints as a form.
void TDMGridPrintingRB::GerarImpressaoGrid(TDBGrid& grid, const std::string& titulo, const std::string& parametros) {
    db::Dataset* ds = grid.Dataset();
    if (!ds) throw ErroGridPrinting("DataSource da grid não informado!");
    if (!ds->IsOpen()) throw ErroGridPrinting("Não informado dataset da grid!");
    if (ds->IsEmpty()) throw ErroGridPrinting("Dataset da grid está vazio!");
    bool form = FEsquemaImpressao != TGridPrintingEsquemaEnum::GRID;

    report::Relatorio& r = rel_;
    // Starts from an empty report, so bands and items of an earlier print by the same object do
    // not remain.
    r = report::Relatorio();
    r.nome = "ppReportGrid";
    // the spreadsheet's sheet and the file the exports propose bear the print's title (not the stand-in
    // text of a grid registered without one)
    if (titulo.rfind('<', 0) != 0) r.planilha.nome = titulo;
    r.DefineOrientacao(report::Orientacao::Paisagem);
    r.margemMm = 6.35;
    r.unidade = report::Unidade::Polegada;
    r.dispositivoArquivoPadrao = "PDF";
    // Paper and margins are in millimetres while the layout is in inches: a 297 mm wide page gives
    // (297 - 12.7) / 25.4, about 11.19.
    const double largura = (r.larguraPapelMm - 2 * r.margemMm) * kMm;   // the column-title strip's width

    report::Fonte arial7n{"Arial", 7, true, false}, arial8{"Arial", 8, false, false};
    const double alturaLegenda = report::AlturaLinhaMm(arial7n) * kMm;
    const double alturaValor = report::AlturaLinhaMm(arial8) * kMm;

    // Header: client, title, parameters and the column-title strip.
    ClienteRelatorio cli = LeClienteRelatorio(ctx_);
    Banda& cab = r.AdicionaBanda(TipoBanda::Cabecalho, 1.25);
    Banda& det = r.AdicionaBanda(TipoBanda::Detalhe, 0.24);
    Banda& rod = r.AdicionaBanda(TipoBanda::Rodape, 0.4);
    Banda& sum = r.AdicionaBanda(TipoBanda::Sumario, 0.6);
    // Stays hidden unless a column to be totalled turns up below.
    sum.visivel = false;
    // Adds a label one text line high for its font and returns it for further settings. The
    // container type is left open because labels go both into bands and into the frame region.
    auto rotulo = [](auto& b, const std::string& texto, report::Fonte f, double topo, double esquerda,
                     double larg) -> Item& {
        Item& i = b.Adiciona(TipoItem::Rotulo, topo, esquerda, larg, report::AlturaLinhaMm(f) * kMm);
        i.texto = texto;
        i.fonte = f;
        return i;
    };
    report::Fonte arial9n{"Arial", 9, true, false};
    rotulo(cab, cli.nome, arial9n, 0, 0, largura * 0.7);
    rotulo(cab, cli.endereco, arial8, 0.17, 0, largura * 0.7);
    rotulo(cab, cli.cnpj, arial8, 0.32, 0, largura * 0.5);
    rotulo(cab, "Exercício: " + cli.exercicio, arial8, 0.32, largura * 0.75, largura * 0.25);
    rotulo(cab, titulo, {"Arial", 10, true, false}, 0.5, 0, largura);
    cab.itens.back().nome = "ppLlblGridTitulo";
    rotulo(cab, parametros, arial8, 0.7, 0, largura);
    cab.itens.back().nome = "ppLlblGridParametros";
    const double faixaTopo = 0.9, faixaAltura = 0.33;
    {
        Item& faixa = cab.Adiciona(TipoItem::Regiao);
        faixa.nome = "ppHeaderShapeGrid";
        faixa.topo = faixaTopo;
        faixa.largura = largura;
        faixa.altura = faixaAltura;
        faixa.borda = true;
        faixa.visivel = !form;
    }
    double alturaLinha = det.altura;
    if (form) {
        // In the form the captions stand beside their values, so the header gives up the hidden
        // title strip: 1.25 - 0.33 leaves 0.92. One form line holds a caption, a value and the
        // space around them.
        cab.altura -= faixaAltura;
        alturaLinha = alturaLegenda + 0.07 + alturaValor + 0.12;
        det.altura = alturaLinha;
    }
    Item& quadro = det.Adiciona(TipoItem::Regiao);
    quadro.nome = "ppDetailShapeGrid";
    quadro.largura = largura;
    quadro.altura = det.altura;
    quadro.borda = form;
    quadro.manterJunto = true;

    // Columns.
    double topo = 0.02, esquerda = 0.08;
    std::map<std::string, std::pair<double, double>> larguras;   // field -> (left, width)
    std::vector<std::string> totais;
    std::map<std::string, std::string> titulos;
    for (const ColunaGrid& c : grid.Colunas()) {
        if (!c.visivel) continue;
        db::Field* f = ds->FindField(c.campo);
        // Columns whose field is missing from the dataset, of unknown type or a blob are left out
        // of the print.
        if (!f || f->Type() == db::FieldType::Unknown || f->Type() == db::FieldType::Blob) continue;
        std::string campo = Maiusculas(f->Name());
        std::string tituloColuna = campo;
        // Takes the title of the first column bound to the field, visible or not, so two columns
        // on one field print the same title.
        for (const ColunaGrid& g : grid.Colunas())
            if (Maiusculas(g.campo) == campo) {
                tituloColuna = g.titulo;
                break;
            }
        titulos[campo] = tituloColuna;
        // Pixels at 96 to the inch: a column of 120 pixels becomes 1.25 inches wide.
        double w = c.largura / 96.0;
        db::FieldType t = f->Type();
        bool inteiro = t == db::FieldType::SmallInt || t == db::FieldType::Integer || t == db::FieldType::BigInt;
        bool numero = t == db::FieldType::Float || t == db::FieldType::Decimal;
        auto formata = [&](Item& v) {
            v.campo = campo;
            if (inteiro) v.formato = "#,0;-#,0";
            if (numero) {
                v.formato = "#,,0.00";
                v.alinhamento = Alinhamento::Direita;
            }
        };
        if (form) {
            // A column that would pass the right edge opens a new line: on a width of 11.19, one
            // of 1.25 starting at 10.5 would end at 11.75 and goes to 0.08 instead. topo takes the
            // band's height before it grows, which is where the new line begins, and the frame
            // must grow with the band.
            if (esquerda + w > largura) {
                esquerda = 0.08;
                topo = det.altura;
                det.altura += alturaLinha;
                quadro.altura = det.altura;
            }
            rotulo(quadro, tituloColuna, arial7n, topo, esquerda, w);
            Item& v = quadro.Adiciona(TipoItem::CampoDados);
            v.fonte = arial8;
            v.topo = topo + alturaLegenda + 0.02;
            v.esquerda = esquerda;
            v.largura = w;
            v.altura = alturaValor;
            v.borda = true;
            v.espessuraBorda = 0.5;
            formata(v);
        } else {
            // Text fields longer than 50 characters may wrap and stretch downwards; one of exactly
            // 50 stays a plain field.
            bool memo = (t == db::FieldType::String || t == db::FieldType::FixedChar) && f->Size() > 50;
            Item& v = quadro.Adiciona(memo ? TipoItem::Memo : TipoItem::CampoDados);
            v.fonte = memo ? report::Fonte{"Arial", 7, false, true} : arial8;
            v.topo = 0.02;
            v.esquerda = esquerda;
            v.largura = w;
            v.altura = memo ? det.altura : alturaValor;
            v.estica = memo;
            v.quebraLinha = memo;
            formata(v);
            Item& leg = cab.Adiciona(TipoItem::Rotulo);
            leg.texto = tituloColuna;
            leg.fonte = arial7n;
            leg.quebraLinha = true;
            leg.topo = faixaTopo + 0.04;
            leg.esquerda = esquerda;
            leg.largura = w;
            leg.altura = faixaAltura - 0.08;
        }
        larguras[campo] = {esquerda, w};
        // Only Float fields are totalled. Decimal fields get the same number format but no sum.
        if (t == db::FieldType::Float) totais.push_back(campo);
        esquerda += w + 0.05;
        // The test comes after the column was added, so the first column to cross the right edge
        // is still printed and those after it are dropped, along with their totals.
        if (!form && esquerda > largura) break;
    }

    // Totals.
    if (!totais.empty()) {
        sum.visivel = true;
        rotulo(sum, "Totalização", arial7n, 0.02, 0.08, 1);
        sum.itens.back().nome = "ppLabelTotalizacaoGrid";
        double base = 0.02 + alturaLegenda;
        // e moves along the totals of the form, which stand side by side under their own captions.
        // In the table each sum takes the left position of its column from larguras instead, so
        // that it stands under the values.
        double t = base + 0.12, e = 0.08;
        for (const std::string& campo : totais) {
            double w = larguras[campo].second;
            if (form) {
                rotulo(sum, titulos[campo], arial7n, t, e, w).alinhamento = Alinhamento::Direita;
            }
            Item& s = sum.Adiciona(TipoItem::Soma);
            s.campo = campo;
            s.fonte = {"Arial", 8, true, false};
            s.alinhamento = Alinhamento::Direita;
            s.formato = "#,,0.00";
            s.largura = w;
            s.altura = alturaValor;
            if (form) {
                s.topo = t + alturaLegenda + 0.02;
                s.esquerda = e;
                s.borda = true;
                s.espessuraBorda = 0.5;
            } else {
                s.topo = 0.02;
                s.esquerda = larguras[campo].first;
            }
            e += w + 0.05;
            // Ends the totals once they have used up the page width, in both schemes, even though
            // the table does not place its sums by e.
            if (e > largura) break;
        }
        // Grows the band when caption and value need more than its initial 0.6.
        sum.altura = std::max(sum.altura, t + alturaLegenda + alturaValor + 0.1);
    }

    // Footer.
    Item& linha = rod.Adiciona(TipoItem::Linha);
    linha.largura = largura;
    linha.altura = 0.25 * kMm;
    rotulo(rod, "Bresanto S/C Ltda. Software", {"Arial", 7, false, false}, 0.05, 0, 3);
    Item& pag = rod.Adiciona(TipoItem::Variavel);
    pag.variavel = report::Variavel::DescricaoPaginas;
    pag.fonte = {"Arial", 7, false, false};
    pag.alinhamento = Alinhamento::Direita;
    pag.topo = 0.05;
    // Two inches wide and ending exactly at the right edge, where the aligned text finishes.
    pag.esquerda = largura - 2;
    pag.largura = 2;
    pag.altura = 0.15;
    Item& regs = rod.Adiciona(TipoItem::Variavel);
    regs.nome = "ppLabelRegistros";
    regs.variavel = report::Variavel::Registros;
    regs.fonte = {"Arial", 7, false, false};
    regs.topo = 0.05;
    // Half the width of 2 is taken off to centre the item: on 11.19 it runs from about 4.6 to 6.6.
    regs.esquerda = largura / 2 - 1;
    regs.largura = 2;
    regs.altura = 0.15;

    // The report holds only a pointer to the data source, so the source is kept in a member that
    // lives through the printing below.
    fonte_ = std::make_unique<report::FonteDataset>(*ds);
    r.dados = fonte_.get();
    ImprimeRelatorio(r, "", titulo, 0, {}, ctx_);
}

std::string TDMGridPrintingControls::ChaveControle(const QWidget* controle) {
    if (!controle) return {};
    // A pop-up menu is a window of its own: its owner is the window of the widget it belongs to.
    if (controle->isWindow() && controle->parentWidget()) {
        const QWidget* dono = controle->parentWidget()->window();
        return Minusculas(dono->objectName().toStdString()) + "." + controle->objectName().toStdString();
    }
    return TGridPrintingController::ChaveGrid(controle);
}

// Goes from the control's key to the grid's key and from there to the model. Null means the
// control was never linked, its name or owner has changed since, or the grid's registration has
// been released.
TGridPrintingModel* TDMGridPrintingControls::ModeloDe(const std::map<std::string, std::string>& mapa,
                                                      const QWidget* controle) const {
    auto it = mapa.find(ChaveControle(controle));
    if (it == mapa.end()) return nullptr;
    return TGridPrintingConfigSingleton::GetInstance().Modelo(it->second);
}

void TDMGridPrintingControls::VinculaPopup(QMenu* popup, const std::string& chaveGrid) {
    if (!popup) return;
    TGridPrintingConfigSingleton::GetInstance().FDicGridPopupsConfiguradas[ChaveControle(popup)] = chaveGrid;
    // The connection ends with the menu, but the lambda also uses this object, which must
    // therefore outlive the menu. Link each menu once: a second call replaces the grid's key yet
    // adds another connection.
    QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] { DoGenericPopupMenuPopup(popup); });
}

void TDMGridPrintingControls::VinculaImagem(QAbstractButton* imagem, const std::string& chaveGrid) {
    if (!imagem) return;
    TGridPrintingConfigSingleton::GetInstance().FDicGridMenuImagesConfiguradas[ChaveControle(imagem)] = chaveGrid;
    QObject::connect(imagem, &QAbstractButton::clicked, imagem, [this, imagem] { DoGenericImageMenuGridClick(imagem); });
}

// Points the helper at the right grid before the menu appears, so that its commands act on that
// grid. gridSob takes precedence over the registered grid; the signal passes none. The result
// tells whether the menu is linked to a registered grid, even when no grid was set.
bool TDMGridPrintingControls::DoGenericPopupMenuPopup(QMenu* popup, TDBGrid* gridSob) {
    TGridPrintingModel* m = ModeloDe(TGridPrintingConfigSingleton::GetInstance().FDicGridPopupsConfiguradas, popup);
    if (!m) return false;
    TDBGrid* grid = gridSob ? gridSob : m->FGrid;
    if (m->FDmFuncDBGrid && grid) m->FDmFuncDBGrid->DBGrid = grid;
    return true;
}

QPoint TDMGridPrintingControls::PontoMenuImagem(const QWidget& imagem, const TDBGrid& grid) {
    QPoint p = imagem.pos() + grid.pos();
    if (const QWidget* pai = grid.parentWidget()) p += pai->pos();
    return p;
}

bool TDMGridPrintingControls::DoGenericImageMenuGridClick(QAbstractButton* imagem) {
    TGridPrintingModel* m = ModeloDe(TGridPrintingConfigSingleton::GetInstance().FDicGridMenuImagesConfiguradas, imagem);
    if (!m || !m->FGrid || !m->FGrid->popupMenu) return false;
    // popup returns at once without waiting for a choice. If the menu was linked with
    // VinculaPopup, showing it also runs DoGenericPopupMenuPopup first.
    m->FGrid->popupMenu->popup(PontoMenuImagem(*imagem, *m->FGrid));
    return true;
}

}  // namespace qvor::shell::relatorios
