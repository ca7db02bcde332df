// The report model: a page setup, bands (title, header, detail, footer, summary) and the items placed
// on them (labels, data fields, memos, lines, images, sums, counts, system variables and regions that
// group other items). Positions and sizes are in the report's unit (millimetres or inches).
//
//   Relatorio r;  r.nome = "Relatorio";  r.unidade = Unidade::Milimetro;
//   Banda& d = r.AdicionaBanda(TipoBanda::Detalhe, 5);
//   Item& t = d.Adiciona(TipoItem::CampoDados);  t.campo = "NOME"; t.largura = 40; t.altura = 4;
//   FonteDataset fonte(dataset);  r.dados = &fonte;
//
// The model carries no Qt: rendering (RenderizaRelatorio.h) and output (SaidaRelatorio.h) do.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvor::db {
class Dataset;
}

namespace qvor::report {

enum class Unidade { Milimetro, Polegada };
enum class Orientacao { Retrato, Paisagem };
enum class TipoBanda { Titulo, Cabecalho, Detalhe, Rodape, Sumario };
enum class TipoItem { Rotulo, CampoDados, Memo, Linha, Imagem, Soma, Contagem, Variavel, Regiao };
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
    bool estica = false;      // memos: the height grows with the text
    bool quebraLinha = false; // word wrap
    bool borda = false;
    double espessuraBorda = 0.25;  // points
    bool visivel = true;
    Variavel variavel = Variavel::DataHora;
    std::string imagem;       // image bytes (PNG, JPEG ...)
    bool manterJunto = false; // regions
    std::vector<Item> filhos; // regions: items relative to the region's corner

    Item& Adiciona(TipoItem t);
    double Direita() const { return esquerda + largura; }
    double Base() const { return topo + altura; }
};

struct Banda {
    TipoBanda tipo = TipoBanda::Detalhe;
    double altura = 0;
    bool alturaDinamica = false;
    bool visivel = true;
    std::vector<Item> itens;

    Item& Adiciona(TipoItem t);
};

// Value of a field of the current record, as the report reads it.
struct ValorCampo {
    bool nulo = true;
    bool numerico = false;
    bool inteiro = false;
    double numero = 0;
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

struct ConfiguracaoPlanilha {
    std::string aplicacao;
    std::string autor;
    std::vector<std::string> componentes;   // "ecText", "ecImage" ...
    bool abrirAposExportar = false;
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

// Finds an item by name on every band (regions included); nullptr when missing.
Item* ProcuraItem(Relatorio& r, const std::string& nome);
// Every item with its band, regions flattened (pointers valid until the model changes).
std::vector<Item*> TodosItens(Banda& b);

}  // namespace qvor::report
