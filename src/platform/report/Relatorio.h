// The report model: a page setup, bands (title, header, detail, footer, summary), groups of records
// with their own header and footer bands, and the items placed on the bands (labels, data fields,
// memos, lines, images, filled shapes, sums, counts, system variables and regions that group other
// items). Positions and sizes are in the report's unit (millimetres or inches).
//
//   Relatorio r;  r.nome = "Relatorio";  r.unidade = Unidade::Milimetro;
//   Banda& d = r.AdicionaBanda(TipoBanda::Detalhe, 5);
//   Item& t = d.Adiciona(TipoItem::CampoDados);  t.campo = "NOME"; t.largura = 40; t.altura = 4;
//   Grupo& g = r.AdicionaGrupo("PorCidade", "CIDADE");
//   g.cabecalho.altura = 5;  g.cabecalho.Adiciona(TipoItem::CampoDados).campo = "CIDADE";
//   FonteDataset fonte(dataset);  r.dados = &fonte;
//
// Per-row hook: a band's `antesImprimir` runs before each print of the band, with the record of that
// print current; it may change the band's items (visibility, font, position) and the band itself.
//
// Sub-reports: an item of type SubRelatorio carries a report of its own with its own data. After each
// print of the band that holds it (while the item is visible), the sub-report's title band prints once
// and its detail band once per record of its data, beneath the band and shifted by the item's left
// position, each subject to the page break like any body band; its bands' hooks run too. Sums and
// counts of a sub-report are not totalled.
//
// Groups: while the detail records are printed, a group breaks when the value of its field (as read)
// differs from the previous record's; a break of an outer group breaks every inner one too. At a break
// the footers of the broken groups print (innermost first, with the last record of the group current),
// then the headers of the new groups (outermost first, with their first record current), then the
// record's detail. Sums and counts placed on a group's header or footer total the records of that
// occurrence of the group; placed anywhere else they total every record.
//
// The model carries no Qt: rendering (RenderizaRelatorio.h) and output (SaidaRelatorio.h) do.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvor::db {
class Dataset;
}

namespace qvor::report {

class Relatorio;

enum class Unidade { Milimetro, Polegada };
enum class Orientacao { Retrato, Paisagem };
// CabecalhoGrupo and RodapeGrupo are the bands of a group (Grupo); the report's own list does not print them.
enum class TipoBanda { Titulo, Cabecalho, Detalhe, Rodape, Sumario, CabecalhoGrupo, RodapeGrupo };
// Forma: a filled rectangle without text (shading); give it the band's first place so that it lies
// beneath the band's other items.
enum class TipoItem { Rotulo, CampoDados, Memo, Linha, Imagem, Soma, Contagem, Variavel, Regiao, Forma, SubRelatorio };
enum class Alinhamento { Esquerda, Direita, Centro };
// System variables: "Página n de N", date and time, date, time, page number, and the number of the
// last record printed so far on the page followed by " registro(s)".
enum class Variavel { DescricaoPaginas, DataHora, Data, Hora, NumeroPagina, Registros };

struct Fonte {
    std::string nome = "Arial";
    double tamanho = 8;   // points
    bool negrito = false;
    bool italico = false;
    bool operator==(const Fonte&) const = default;
};

// Items live in vectors: a reference to one is invalidated when another is added beside it.
struct Item {
    TipoItem tipo = TipoItem::Rotulo;
    std::string nome;
    double topo = 0, esquerda = 0, largura = 0, altura = 0;
    Fonte fonte;
    std::string texto;        // label text, memo text without a field
    std::string campo;        // data field, memo field, summed or counted field
    std::string formato;      // display format of numbers (FormatFloat masks), empty: as read
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool autoTamanho = false; // labels: the width follows the text
    bool estica = false;      // memos: the height grows with the text; shapes: reach the band's bottom
    bool quebraLinha = false; // word wrap
    bool borda = false;
    double espessuraBorda = 0.25;  // points
    bool visivel = true;
    // Shown on every other print of its band: the 1st, 3rd, 5th ... (prints counted over the whole
    // report), hidden on the others.
    bool alterna = false;
    uint32_t preenchimento = 0xD9D9D9;  // shapes: fill colour as 0xRRGGBB (light grey)
    Variavel variavel = Variavel::DataHora;
    std::string imagem;       // image bytes (PNG, JPEG ...)
    bool manterJunto = false; // regions
    std::vector<Item> filhos; // regions: items relative to the region's corner
    std::shared_ptr<Relatorio> subRelatorio;  // sub-reports: the report printed under the band

    Item& Adiciona(TipoItem t);
    Item& Adiciona(TipoItem t, double topo, double esquerda, double largura, double altura);   // as Banda's
    double Direita() const { return esquerda + largura; }
    double Base() const { return topo + altura; }
};

struct Banda {
    Banda() = default;
    explicit Banda(TipoBanda t, double h = 0) : tipo(t), altura(h) {}

    TipoBanda tipo = TipoBanda::Detalhe;
    double altura = 0;
    bool alturaDinamica = false;
    bool visivel = true;
    std::vector<Item> itens;
    // Runs before each print of the band (see above).
    std::function<void(Banda&)> antesImprimir;

    Item& Adiciona(TipoItem t);
    // The same, put at its place: top, left, width and height.
    Item& Adiciona(TipoItem t, double topo, double esquerda, double largura, double altura);
};

// A group of consecutive records sharing the value of `campo`. A header or footer of height 0 with no
// items (the default), or one made invisible, prints nothing.
struct Grupo {
    std::string nome;
    std::string campo;
    Banda cabecalho{TipoBanda::CabecalhoGrupo};
    Banda rodape{TipoBanda::RodapeGrupo};
};

// Value of a field of the current record, as the report reads it.
struct ValorCampo {
    // Dates and times: `numero` holds the date-time serial (days since 30/12/1899, the time as the
    // fraction of the day); `numerico` stays false, so that they print as their text.
    enum class Tempo { Nenhum, Data, Hora, DataHora };
    bool nulo = true;
    bool numerico = false;
    bool inteiro = false;
    double numero = 0;
    Tempo tempo = Tempo::Nenhum;
    std::string texto;   // as shown when no format applies
};

// The report's data: a cursor over records.
class IFonteDados {
public:
    virtual ~IFonteDados() = default;
    virtual int Registros() = 0;
    virtual void Posiciona(int registro) = 0;   // 0-based
    virtual ValorCampo Valor(const std::string& campo) = 0;
    // Remembers and restores the caller's position around a print.
    virtual int Posicao() = 0;
    virtual void Restaura(int posicao) = 0;
};

// Over a dataset of the data layer (the current record is restored by the caller through Posicao).
class FonteDataset : public IFonteDados {
public:
    explicit FonteDataset(db::Dataset& dataset) : ds_(dataset) {}
    int Registros() override;
    void Posiciona(int registro) override;
    ValorCampo Valor(const std::string& campo) override;
    int Posicao() override;
    void Restaura(int posicao) override;
    db::Dataset& GetDataset() const { return ds_; }

private:
    db::Dataset& ds_;
};

struct ConfiguracaoPdf {
    std::string autor;
    std::string titulo;
    bool pdfA = false;
    bool abrirAposGerar = false;
};

// A column of a grid print's spreadsheet: the data's field under the grid's caption.
struct ColunaPlanilha {
    std::string titulo;
    std::string campo;
    int larguraPx = 64;     // the grid column's width in pixels
    std::string formato;    // display format of numbers (FormatFloat masks), empty: as read
};

struct ConfiguracaoPlanilha {
    std::string aplicacao;
    std::string autor;
    // "ecText" (labels, data fields, sums, counts, variables), "ecRichText" (memos), "ecImage"; empty: all.
    std::vector<std::string> componentes;
    bool abrirAposExportar = false;
    // The name of a grid print's sheet and of the file the export proposes; empty: the report's name.
    std::string nome;
    // Grid prints: one row per record with these columns under a row of captions, instead of the
    // layout's items.
    std::vector<ColunaPlanilha> colunas;
};

struct ConfiguracaoVisualizacao {
    bool paginasContinuas = false;
    int zoom = 100;
    bool maximizada = false;
    bool email = false;
    bool estrutura = false;   // outline
};

class Relatorio {
public:
    std::string nome;
    Unidade unidade = Unidade::Milimetro;
    Orientacao orientacao = Orientacao::Retrato;
    double larguraPapelMm = 210, alturaPapelMm = 297;   // A4 portrait; landscape swaps them
    double margemMm = 6.35;                            // every side
    int passagens = 1;
    bool arquivoPermitido = true;
    bool relatorioEmBrancoSemDados = true;
    std::deque<Banda> bandas;   // references stay valid while bands are added
    std::deque<Grupo> grupos;   // outermost first; references stay valid while groups are added

    // Output settings (see SaidaRelatorio.h).
    std::string dispositivo;          // "", "Screen", "PDF", "Printer"
    std::string dispositivoArquivoPadrao = "PDF";
    std::string arquivoSaida;
    bool mostrarDialogoImpressao = true;
    ConfiguracaoPdf pdf;
    ConfiguracaoPlanilha planilha;
    ConfiguracaoVisualizacao visualizacao;
    std::string nomeArquivoModelo;   // the template's file name (cleared by the layout routines)

    IFonteDados* dados = nullptr;     // not owned
    // Fixed "now" for the date variables ("DD/MM/YYYY HH:MM" split as needed); empty: the clock.
    std::string dataHoraFixa;

    Banda& AdicionaBanda(TipoBanda tipo, double altura);
    Banda* BandaDe(TipoBanda tipo);
    const Banda* BandaDe(TipoBanda tipo) const;
    // A new innermost group.
    Grupo& AdicionaGrupo(const std::string& nome, const std::string& campo);
    Grupo* GrupoDe(const std::string& nome);
    void DefineOrientacao(Orientacao o);
    // Paper width and height in the report's unit.
    double LarguraPapel() const;
    double AlturaPapel() const;
    double ParaMm(double v) const { return unidade == Unidade::Polegada ? v * 25.4 : v; }
    double DeMm(double mm) const { return unidade == Unidade::Polegada ? mm / 25.4 : mm; }
    // Changes the unit, converting every position and size.
    void MudaUnidade(Unidade u);
    // Back to a fresh state of the engine's own (the template's file name kept empty).
    void Reset() { nomeArquivoModelo.clear(); }
};

// Finds an item by name on every band, the groups' included (regions too); nullptr when missing.
Item* ProcuraItem(Relatorio& r, const std::string& nome);
// The report's bands followed by the bands of its groups (header and footer of each, outermost first).
std::vector<Banda*> TodasBandas(Relatorio& r);
// Every item with its band, regions flattened (pointers valid until the model changes).
std::vector<Item*> TodosItens(Banda& b);

}  // namespace qvor::report
