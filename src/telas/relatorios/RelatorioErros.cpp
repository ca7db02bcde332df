/*
 * Builds the error report in memory: the client's data is read first, then laid out with a data
 * source that yields the whole log as one record. The detail memo pulls that text through the
 * source when the report runs, so the source is only pointed to here.
 */
#include "telas/relatorios/RelatorioErros.h"

#include "DataModules/tdm/BaseDados.h"

namespace qvor::shell {

ClienteRelatorioErros ClienteDoRelatorioErros(datamodules::TDM& dm) {
    dm.AbreCliente();
    auto campo = [&](const char* c) {
        auto& q = dm.QrCliente;
        // With no client row the three fields come back empty, so the report can still be built.
        if (!q.IsOpen() || q.Eof()) return std::string();
        const auto& f = q.FieldByName(c);
        return f.IsNull() ? std::string() : f.AsString();
    };
    return {campo("CLNT1"), campo("CGC"), campo("ENDERE")};
}

// The field name is ignored, and an empty log is still a non-null value.
report::ValorCampo TFonteRelatorioErros::Valor(const std::string&) {
    report::ValorCampo v;
    v.nulo = false;
    v.texto = texto_;
    return v;
}

void MontaRelatorioErros(report::Relatorio& r, const ClienteRelatorioErros& cliente, report::IFonteDados* dados,
                         const std::string& linhaMes) {
    // Starting from a fresh report keeps the bands of an earlier build from piling up.
    r = report::Relatorio();
    r.nome = "relatorio_erros";
    r.larguraPapelMm = 210;
    r.alturaPapelMm = 297;
    r.margemMm = 6.35;
    r.relatorioEmBrancoSemDados = true;
    r.dispositivo = "Screen";
    r.dispositivoArquivoPadrao = "PDF";
    r.visualizacao.maximizada = true;
    r.visualizacao.zoom = 100;
    // 210 - 2 * 6.35 leaves 197.3 mm for every item.
    const double largura = r.larguraPapelMm - 2 * r.margemMm;
    auto rotulo = [&](report::Banda& b, double topo, const std::string& texto, double tamanho, bool negrito) {
        auto& i = b.Adiciona(report::TipoItem::Rotulo);
        i.topo = topo;
        i.largura = largura;
        // Millimetres from points: size 14 gives 6.3, inside the 7 mm before the next label; size
        // 10 gives 4.5, inside the 5 mm step from 7 to 12.
        i.altura = tamanho * 0.45;
        i.texto = texto;
        i.fonte.nome = "Arial";
        i.fonte.tamanho = tamanho;
        i.fonte.negrito = negrito;
    };
    const bool comMes = !linhaMes.empty();
    auto& cab = r.AdicionaBanda(report::TipoBanda::Cabecalho, comMes ? 34 : 28);
    rotulo(cab, 0, cliente.CLNT1, 14, false);
    rotulo(cab, 7, cliente.CGC, 10, false);
    rotulo(cab, 12, cliente.ENDERE, 10, false);
    rotulo(cab, 19, kTituloRelatorioErros, 10, true);
    if (comMes) rotulo(cab, 25, "MÊS DE REFERÊNCIA: " + linhaMes, 10, true);
    auto& linha = cab.Adiciona(report::TipoItem::Linha);
    // The rule sits 2 mm above the band's end in both layouts, 32 of 34 or 26 of 28.
    linha.topo = comMes ? 32 : 26;
    linha.largura = largura;
    linha.altura = 0;
    auto& det = r.AdicionaBanda(report::TipoBanda::Detalhe, 5);
    det.alturaDinamica = true;
    auto& memo = det.Adiciona(report::TipoItem::Memo);
    memo.nome = "MemoErros";
    memo.largura = largura;
    memo.altura = 4;
    // The memo grows with its text and the band, being of dynamic height, grows with it.
    memo.estica = true;
    memo.quebraLinha = true;
    memo.fonte.nome = "Courier New";
    memo.fonte.tamanho = 8;
    memo.campo = "LINHAS";
    auto& rod = r.AdicionaBanda(report::TipoBanda::Rodape, 8);
    auto& l2 = rod.Adiciona(report::TipoItem::Linha);
    l2.largura = largura;
    auto& pag = rod.Adiciona(report::TipoItem::Variavel);
    pag.variavel = report::Variavel::DescricaoPaginas;
    pag.topo = 2;
    pag.largura = largura;
    pag.altura = 4;
    pag.alinhamento = report::Alinhamento::Direita;
    r.dados = dados;
}

}  // namespace qvor::shell
