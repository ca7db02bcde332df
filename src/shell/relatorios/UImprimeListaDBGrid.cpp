/*
 * Turns the visible columns of a grid, or of a bare data set with a column list, into a report
 * held by the caller's DonoRelatorios, then previews it or opens the layout editor. Both public
 * entry points end in ImprimeLista, which measures the columns first, picks the paper orientation
 * from their total width, and lays out header, detail and summary from that one column list. A
 * stored layout is applied after the building, and the detail bands are grouped after that, so
 * grouping covers loaded layouts too. Previewing and editing can move the data set's cursor, so
 * both save the record position and put it back.
 */
#include "shell/relatorios/UImprimeListaDBGrid.h"

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/report/RenderizaRelatorio.h"
#include "platform/report/SaidaRelatorio.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/Interacao.h"
#include "shell/relatorios/TextoRelatorios.h"
#include "shell/relatorios/UImprimeRelatorio.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QTabWidget>

#include <algorithm>

namespace qvor::shell::relatorios {

using report::Alinhamento;
using report::Banda;
using report::Item;
using report::TipoBanda;
using report::TipoItem;

namespace {

// A list supplied by the context takes precedence; without one, the font families known to Qt
// stand in for the printer's.
std::vector<std::string> FontesImpressora(const ContextoRelatorios& ctx) {
    if (ctx.fontesImpressora) return ctx.fontesImpressora();
    std::vector<std::string> r;
    for (const QString& f : QFontDatabase::families()) r.push_back(f.toStdString());
    return r;
}

// Integer columns are given a fixed 8 mm width and right alignment, whatever width they have in
// the grid.
bool Inteiro(db::FieldType t) {
    return t == db::FieldType::SmallInt || t == db::FieldType::Integer || t == db::FieldType::BigInt;
}

// One visible column with its measures: w is the printed field width and s the width used for
// placing and wrapping, both in millimetres, while px keeps the grid's own width for the
// spreadsheet. The type stays String when the field can't be looked up.
struct ColunaLista {
    std::string titulo, campo;
    db::FieldType tipo = db::FieldType::String;
    double w = 0, s = 0;
    int px = 64;   // the grid column's width
};

// The label's width is measured from its text in the given font, so callers can place the next
// item from esquerda + largura. The height is at least 4 mm, even for small fonts.
Item& Rotulo(Banda& b, const std::string& texto, const report::Fonte& f, double topo, double esquerda) {
    Item& i = b.Adiciona(TipoItem::Rotulo, topo, esquerda, report::LarguraTextoMm(f, texto),
                         std::max(4.0, report::AlturaLinhaMm(f)));
    i.texto = texto;
    i.fonte = f;
    i.autoTamanho = true;
    return i;
}

// A horizontal rule is an item 0.25 mm high that starts at the left edge.
Item& Linha(Banda& b, double topo, double largura) {
    return b.Adiciona(TipoItem::Linha, topo, 0, largura, 0.25);
}

}  // namespace

namespace {

// `nomePlanilha`: the name of the list's sheet and of the file its export proposes.
bool ImprimeLista(db::Dataset& dados, const std::vector<ColunaGrid>& colunas, DonoRelatorios& dono,
                  const std::string& titulo, int tamFonte, const std::string& nomeLayout, bool semPadrao,
                  bool imprimir, const ContextoRelatorios& ctx, const std::string& nomePlanilha) {
    // 1. The font: the printer's, else Arial.
    std::string nomeFonte = tamFonte == 10 ? "Draft 10cpi" : "Roman 20cpi";
    auto fontes = FontesImpressora(ctx);
    // The match is on the exact name, and a size other than 10 asks for the "Roman 20cpi" font.
    if (std::find(fontes.begin(), fontes.end(), nomeFonte) == fontes.end()) nomeFonte = "Arial";
    // 2. The limit of columns.
    std::vector<ColunaLista> cols;
    for (const ColunaGrid& c : colunas) {
        if (!c.visivel) continue;
        ColunaLista l;
        l.titulo = c.titulo;
        l.campo = c.campo;
        // With a closed data set or an unknown field name the column is still printed, but as
        // text: left without number format, right alignment or total.
        if (db::Field* f = dados.IsOpen() ? dados.FindField(c.campo) : nullptr) l.tipo = f->Type();
        l.px = c.largura;
        // Grid pixels are taken as millimetres and capped at 40: a 30-pixel column prints 30 mm
        // wide, a 64-pixel one 40 mm, and an integer one 8 mm in both cases.
        l.w = std::min(c.largura, 40);
        if (Inteiro(l.tipo)) l.w = 8;
        l.s = l.w;
        cols.push_back(l);
    }
    // Exactly 250 visible columns still pass, and hidden ones were skipped above. The test comes
    // before dono.Novo, so a refusal adds no report to the owner.
    if (cols.size() > static_cast<std::size_t>(kLimiteColunasLista)) {
        MostraMensagem("Relatório com quantidade de Campos superior ao Limite de 250.\r\rElimine alguns campos.",
                       ui::TipoDialogo::Informacao, {ui::Botao::OK});
        return false;
    }
    double total = 0;
    // Each column takes its width plus a gap of 3 mm, the same step used when captions and fields
    // are placed.
    for (const ColunaLista& c : cols) total += c.s + 3;

    // 4. The report.
    report::Relatorio& rel = dono.Novo("Relatorio");
    rel.passagens = 2;
    rel.arquivoPermitido = true;
    rel.unidade = report::Unidade::Milimetro;
    rel.visualizacao.estrutura = false;
    // With a paper width of 210 the limit is 195: four 40 mm columns need 4 * 43 = 172 and stay in
    // portrait, five need 215 and turn the page to landscape.
    rel.DefineOrientacao(total > rel.LarguraPapel() - 15 ? report::Orientacao::Paisagem : report::Orientacao::Retrato);
    // Read after the orientation is set, because every wrap and right-aligned position below must
    // fit the page as finally turned.
    const double W = rel.LarguraPapel() - 15;
    PreviaPadrao(rel);
    rel.visualizacao.maximizada = true;
    rel.dispositivoArquivoPadrao = "PDF";
    rel.planilha.nome = nomePlanilha;

    // 5. Bands and data.
    Banda& cab = rel.AdicionaBanda(TipoBanda::Cabecalho, 30);
    Banda& det = rel.AdicionaBanda(TipoBanda::Detalhe, 5);
    det.alturaDinamica = true;
    Banda& rod = rel.AdicionaBanda(TipoBanda::Rodape, 10);
    Banda& sum = rel.AdicionaBanda(TipoBanda::Sumario, 10);
    // The report keeps a pointer to this source, which comes from the owner and must stay alive as
    // long as the report uses it.
    rel.dados = &dono.Fonte(dados);

    report::Fonte padrao{nomeFonte, 10, false, false};
    report::Fonte negrito{nomeFonte, 10, true, false};
    // tamFonte affects captions and data values; the title, labels and footer stay at size 10.
    report::Fonte dado{nomeFonte, static_cast<double>(tamFonte), false, false};
    report::Fonte dadoNegrito{nomeFonte, static_cast<double>(tamFonte), true, false};

    // 6. Summary: count, line and the sums of the floating-point columns.
    double fimTotalGeral = 0;
    {
        Item& totalGeral = Rotulo(sum, "Total Geral: ", negrito, 2, 1);
        // The right edge is copied out before another item is added, so the layout doesn't rely on
        // a reference into a band whose item list is still growing.
        fimTotalGeral = totalGeral.esquerda + totalGeral.largura;
    }
    Item& cont = sum.Adiciona(TipoItem::Contagem);
    cont.nome = "ContagemRegistros";
    cont.campo = cols.empty() ? std::string() : cols.front().campo;
    cont.fonte = dadoNegrito;
    cont.alinhamento = Alinhamento::Direita;
    cont.topo = 2;
    cont.esquerda = fimTotalGeral + 1;
    cont.largura = 20;
    cont.altura = 4;
    double x = cont.esquerda + cont.largura + 5, y = cont.topo;
    Linha(sum, 0, W);
    for (const ColunaLista& c : cols) {
        // Decimal columns share the ",0.00" format in the detail but get no total here.
        if (c.tipo != db::FieldType::Float) continue;
        // Room is reserved for the column width, the 28 mm sum and two gaps. With W = 195 and a 40
        // mm column that is 74, so a total starting beyond x = 121 moves to a new line and the
        // band grows by 5.
        if (x + c.s + 3 + 28 + 3 > W) {
            sum.altura += 5;
            y += 5;
            x = 1;
        }
        double fimRotulo = 0;
        {
            Item& rot = Rotulo(sum, "   Total (" + Apara(c.titulo) + "): ", negrito, y, x);
            fimRotulo = rot.esquerda + rot.largura;
        }
        Item& soma = sum.Adiciona(TipoItem::Soma);
        soma.nome = "Soma" + c.campo;
        soma.campo = c.campo;
        soma.fonte = dadoNegrito;
        soma.alinhamento = Alinhamento::Direita;
        soma.formato = ",0.00";
        soma.topo = y;
        soma.esquerda = fimRotulo + 0.5;
        soma.largura = 28;
        soma.altura = 4;
        x = soma.esquerda + soma.largura + 5;
    }

    // 7. Header.
    Item& cliente = Rotulo(cab, NomeClienteRelatorio(ctx), negrito, 5, 0);
    cliente.nome = "NomeCliente";
    Item& tit = Rotulo(cab, titulo, negrito, 10, 0);
    tit.nome = "Titulo";
    // The page description shares the client name's line at 5 mm and the date and time share the
    // title's line at 10 mm, both in the last 40 mm of the width.
    for (auto [v, topo] : {std::pair{report::Variavel::DescricaoPaginas, 5.0}, {report::Variavel::DataHora, 10.0}}) {
        Item& i = cab.Adiciona(TipoItem::Variavel);
        i.variavel = v;
        i.fonte = padrao;
        i.topo = topo;
        i.esquerda = W - 40;
        i.largura = 40;
        i.altura = 4;
    }
    x = 0;
    y = 20;
    for (const ColunaLista& c : cols) {
        // The detail loop wraps by this same test, which keeps captions above their values. With W
        // = 282, 40 mm columns start at 0, 43, 86 and so on; the sixth ends at 255, and the
        // seventh would end at 298, so it opens a new line.
        if (x + c.s > W) {
            cab.altura += 5;
            y += 5;
            x = 0;
        }
        Item& leg = cab.Adiciona(TipoItem::Rotulo);
        leg.fonte = dado;
        leg.texto = c.titulo;
        leg.altura = 4;
        // A memo's caption takes a full-width line of its own, and the next caption starts on a
        // fresh line at the left edge, just as the memo does in the detail.
        if (c.tipo == db::FieldType::Memo) {
            cab.altura += 5;
            y += 5;
            leg.topo = y;
            leg.esquerda = 0;
            leg.largura = W;
            cab.altura += 5;
            y += 5;
            x = 0;
        } else {
            leg.topo = y;
            leg.esquerda = x;
            leg.largura = c.s;
            x += c.s + 3;
        }
    }
    // Drawn after the loop because the band's height is final only once all captions are placed.
    Linha(cab, cab.altura - 0.25, W);

    // 8. Footer.
    Linha(rod, 1, W);
    Rotulo(rod, "Bresanto S/C Ltda. Software", padrao, 3, W - 40);

    // 9. Detail: one region kept together.
    Item& regiao = det.Adiciona(TipoItem::Regiao);
    regiao.nome = "RegiaoDetalhe";
    regiao.largura = W;
    regiao.altura = det.altura;
    regiao.manterJunto = true;
    x = 0;
    y = 0.5;
    for (const ColunaLista& c : cols) {
        if (c.tipo == db::FieldType::Memo) {
            // The memo goes below the current line of fields and the following field starts under
            // it: 5 down to the memo, then 16 for its 15 mm and a gap, which are the 21 added to
            // the band.
            y += 5;
            x = 0;
            Item& m = regiao.Adiciona(TipoItem::Memo);
            m.campo = c.campo;
            m.fonte = dado;
            m.topo = y;
            m.largura = W;
            m.altura = 15;
            y += 16;
            det.altura += 21;
            regiao.altura = det.altura;
            continue;
        }
        if (x + c.s > W) {
            det.altura += 5;
            regiao.altura = det.altura;
            y += 5;
            x = 0;
        }
        Item& t = regiao.Adiciona(TipoItem::CampoDados);
        t.nome = c.campo;
        t.campo = c.campo;
        t.fonte = dado;
        t.topo = y;
        t.esquerda = x;
        t.largura = c.w;
        t.altura = 4;
        bool moeda = c.tipo == db::FieldType::Float || c.tipo == db::FieldType::Decimal;
        if (moeda || Inteiro(c.tipo)) t.alinhamento = Alinhamento::Direita;
        if (moeda) t.formato = ",0.00";
        x += c.s + 3;
    }
    // y starts at 0.5, so a single line of fields gives a height of 5.5 instead of 5, and a lone
    // memo gives 26.5 instead of 26. The region must then take the same height.
    if (det.altura < y + 5) det.altura = y + 5;
    regiao.altura = det.altura;

    // The spreadsheet: the grid's visible columns with their captions, widths and number formats.
    for (const ColunaLista& c : cols) {
        report::ColunaPlanilha p;
        p.titulo = c.titulo;
        p.campo = c.campo;
        // The export uses the uncapped grid width: a 120-pixel column prints 40 mm wide but keeps
        // 120 pixels in the sheet.
        p.larguraPx = c.px;
        if (c.tipo == db::FieldType::Float || c.tipo == db::FieldType::Decimal) p.formato = ",0.00";
        rel.planilha.colunas.push_back(std::move(p));
    }

    // 10. The stored default of the grid.
    if (!semPadrao && ctx.conexao) {
        // From here on the report is looked up by name in the owner instead of through rel, and a
        // step is skipped when the name isn't found.
        if (report::Relatorio* r = dono.Procura("Relatorio")) {
            TdmRelatoriosDBGrid dm(ctx);
            dm.CarregarLayoutPadrao(&dono, nomeLayout, *r);
        }
    }
    // 11.
    for (auto& r : dono.Relatorios()) AgrupaDetalheRelatorio(*r);
    // 12.
    if (imprimir) {
        // When both imprimir is false and semPadrao is true, neither branch runs: the report is
        // just left built in the owner and the result is still true.
        if (report::Relatorio* r = dono.Procura("Relatorio")) ImprimeRelatorioDBGrid(*r);
    } else if (!semPadrao) {
        // 13. The layout editor.
        int posicao = dados.IsOpen() && !dados.IsEmpty() ? dados.RecNo() : 0;
        MostraDialogoPadrao("Para visualizar a impressão, clique na paleta \"Visualizar Impressão\" localizada na "
                            "parte superior esquerda!",
                            ui::TipoDialogo::Aviso, {ui::Botao::OK}, ui::Botao::OK, "Atenção");
        if (report::Relatorio* r = dono.Procura("Relatorio")) InteracaoAtual().EditaLayout(*r);
        // A saved position of 0 means there was no current record. The upper bound covers a data
        // set that shrank meanwhile: record 7 is not restored when only 5 remain.
        if (posicao > 0 && dados.IsOpen() && posicao <= dados.RecordCount()) dados.SetRecNo(posicao);
    }
    return true;
}

}  // namespace

bool ImprimeListaDBGrid(db::Dataset& dados, const std::vector<ColunaGrid>& colunas, DonoRelatorios& dono,
                        const std::string& titulo, int tamFonte, const std::string& nomeLayout, bool semPadrao,
                        bool imprimir, const ContextoRelatorios& ctx) {
    // Without a grid to take a name from, the title also names the sheet, even when it is empty.
    return ImprimeLista(dados, colunas, dono, titulo, tamFonte, nomeLayout, semPadrao, imprimir, ctx, titulo);
}

bool ImprimeListaDBGrid(TDBGrid& grade, DonoRelatorios& dono, const std::string& titulo, int tamFonte,
                        const std::string& nomeLayout, bool semPadrao, bool imprimir, const ContextoRelatorios& ctx) {
    // A grid with no data set ends here without a message.
    if (!grade.Dataset()) return false;
    // a list printed without a title takes its sheet's name from the grid: the caption of the tab that
    // holds it, else the screen that shows it (the nearest one with a title)
    std::string nome = titulo;
    // Climbs from the grid through its parents until a name that isn't blank turns up, and not at
    // all when a title was given. The result names only the sheet; the printed title stays as
    // passed.
    for (QWidget* w = &grade; Apara(nome).empty() && w; w = w->parentWidget()) {
        // QTabWidget keeps its pages inside an internal stacked widget, so a page's tab widget is
        // its grandparent, not its parent.
        if (auto* abas = w->parentWidget() ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()) : nullptr) {
            const int aba = abas->indexOf(w);
            if (aba >= 0) {
                QString legenda = abas->tabText(aba);
                // Drops the shortcut marks but keeps a literal ampersand: "&Clientes" becomes
                // "Clientes", and in "P&&D" the second mark goes, leaving "P&D".
                legenda.remove(QRegularExpression(QStringLiteral("&(?!&)")));
                nome = legenda.replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
                // Goes on to the parent; the loop condition ends the climb unless the caption was
                // blank.
                continue;
            }
        }
        if (w != &grade) nome = w->windowTitle().toStdString();
    }
    return ImprimeLista(*grade.Dataset(), grade.Colunas(), dono, titulo, tamFonte, nomeLayout, semPadrao, imprimir, ctx,
                        Apara(nome));
}

// Can be called repeatedly on the same report: a band that already has a region only gets its
// flags set, and any loose items beside that region stay where they are.
void AgrupaDetalheRelatorio(report::Relatorio& r) {
    for (Banda& b : r.bandas) {
        if (b.tipo != TipoBanda::Detalhe) continue;
        b.alturaDinamica = true;
        bool regioes = false;
        for (Item& i : b.itens)
            if (i.tipo == TipoItem::Regiao) {
                i.manterJunto = true;
                regioes = true;
            }
        if (regioes || b.itens.empty()) continue;
        Item regiao;
        regiao.tipo = TipoItem::Regiao;
        regiao.largura = r.LarguraPapel() - 15;
        regiao.altura = b.altura;
        regiao.manterJunto = true;
        regiao.filhos = std::move(b.itens);
        // A moved-from vector has no guaranteed content, so it is emptied before the region
        // becomes the band's single item.
        b.itens.clear();
        b.itens.push_back(std::move(regiao));
    }
}

void ImprimeRelatorioDBGrid(report::Relatorio& r) {
    AgrupaDetalheRelatorio(r);
    // Position 0 stands for no data or no records, and then nothing is restored after the preview.
    int posicao = r.dados && r.dados->Registros() > 0 ? r.dados->Posicao() : 0;
    PreviaPadrao(r);
    r.visualizacao.estrutura = true;
    r.dispositivoArquivoPadrao = "PDF";
    r.dispositivo = "Screen";
    report::Imprime(r);
    if (posicao > 0 && r.dados) r.dados->Restaura(posicao);
}

// Queries the table on every call, inside a transaction of its own, and takes the first record
// that passes the context's filter. Nothing is cached.
ClienteRelatorio LeClienteRelatorio(const ContextoRelatorios& ctx) {
    ClienteRelatorio c;
    if (!ctx.conexao) return c;
    db::Transaction tr(*ctx.conexao);
    db::TransactionGuard g(tr);
    db::Query q(*ctx.conexao, "cdsCliente");
    q.SetTransaction(&tr);
    q.SetSQL("select * from CADCLI" + ctx.Filtro("", "WHERE"));
    q.Open();
    if (!q.IsEmpty()) {
        c.nome = q.FieldByName("CLNT1").AsString();
        c.endereco = q.FieldByName("ENDERE").AsString();
        c.cnpj = q.FieldByName("CGC").AsString();
        c.exercicio = q.FieldByName("MEXER").AsString();
    }
    q.Close();
    g.Commit();
    return c;
}

std::string NomeClienteRelatorio(const ContextoRelatorios& ctx) { return LeClienteRelatorio(ctx).nome; }

ui::ResultadoModal ConfirmaColunas(const std::vector<std::pair<std::string, bool>>& itens) {
    // Tested before the ticks, so an empty list cancels without showing the message.
    if (itens.empty()) return ui::ResultadoModal::Cancelar;
    for (const auto& i : itens)
        if (i.second) return ui::ResultadoModal::OK;
    MostraDialogoPadrao("Marque pelo menos uma coluna para exibir!", ui::TipoDialogo::Informacao, {ui::Botao::OK},
                        ui::Botao::OK, "Atenção");
    return ui::ResultadoModal::Nenhum;
}

bool EscolheColunasGrid(TDBGrid& grade) {
    std::vector<std::pair<std::string, bool>> itens;
    for (const ColunaGrid& c : grade.Colunas()) itens.emplace_back(Apara(c.titulo), c.visivel);
    if (!InteracaoAtual().EscolheColunas(itens)) return false;
    // Items and columns correspond by index, not by title, so the chooser must keep their order.
    // The double bound protects against a list whose length changed.
    for (std::size_t i = 0; i < itens.size() && i < grade.Colunas().size(); ++i)
        grade.Colunas()[i].visivel = itens[i].second;
    grade.Atualiza();
    return true;
}

}  // namespace qvor::shell::relatorios
