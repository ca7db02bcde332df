#include "shell/relatorios/UExportaPlanilha.h"

#include "platform/db/Dataset.h"
#include "platform/os/Caminho.h"
#include "platform/report/SaidaRelatorio.h"
#include "shell/QVORUtils.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/Interacao.h"

#include <cctype>
#include <exception>
#include <optional>
#include <utility>

namespace qvor::shell::relatorios {

namespace {

using os::Maiusculas;

// The fields printed by the detail band, under their own names.
TQVORUtil::Legendas CamposDoDetalhe(report::Relatorio& r, db::Dataset& ds) {
    TQVORUtil::Legendas legendas;
    report::Banda* det = r.BandaDe(report::TipoBanda::Detalhe);
    if (det) {
        for (report::Item* i : report::TodosItens(*det)) {
            if (!i->visivel || i->campo.empty()) continue;
            if (i->tipo != report::TipoItem::CampoDados && i->tipo != report::TipoItem::Memo) continue;
            if (db::Field* f = ds.FindField(i->campo)) legendas[Maiusculas(f->Name())] = f->Name();
        }
    }
    if (legendas.empty()) {
        for (int k = 0; k < ds.FieldCount(); ++k) {
            const std::string& nome = ds.FieldAt(k).Name();
            legendas[Maiusculas(nome)] = nome;
        }
    }
    return legendas;
}

}  // namespace

void ExportaPlanilha(report::Relatorio& relatorio, const std::string& arquivo) {
    auto* fonte = dynamic_cast<report::FonteDataset*>(relatorio.dados);
    if (fonte == nullptr) throw report::ErroRelatorio("Relatório sem dados para exportar para a planilha.");
    db::Dataset& ds = fonte->GetDataset();
    if (!ds.IsOpen() || ds.IsEmpty()) throw report::ErroRelatorio("Nada a exportar!");
    if (arquivo.empty()) throw report::ErroRelatorio("Nome do arquivo da planilha não informado.");
    const TQVORUtil::Legendas legendas = CamposDoDetalhe(relatorio, ds);
    const int posicao = fonte->Posicao();
    struct Volta {
        report::FonteDataset* f;
        int p;
        ~Volta() { f->Restaura(p); }
    } volta{fonte, posicao};
    try {
        TQVORUtil::ExportarDataSetToCSV(&ds, arquivo, &legendas);
    } catch (const report::ErroRelatorio&) {
        throw;
    } catch (const std::exception& e) {
        throw report::ErroRelatorio(e.what());
    }
}

bool ExportaPlanilhaInterativa(report::Relatorio& relatorio) {
    const std::string proposto = (relatorio.nome.empty() ? std::string("Relatorio") : relatorio.nome) + ".csv";
    std::optional<std::string> arquivo =
        InteracaoAtual().ArquivoSalvar("Planilha (CSV)|*.csv|Todos (*.*)|*.*", proposto);
    if (!arquivo || arquivo->empty()) return false;
    try {
        ExportaPlanilha(relatorio, *arquivo);
        return true;
    } catch (const std::exception& e) {
        MostraMensagem(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
        return false;
    }
}

bool SalvaPdfInterativo(report::Relatorio& relatorio, const ContextoRelatorios& ctx) {
    std::string pasta = ctx.pastaSaida ? ctx.pastaSaida() : std::string();
    if (!pasta.empty() && pasta.back() != '/' && pasta.back() != '\\') pasta += '/';
    const std::string proposto = pasta + (relatorio.nome.empty() ? std::string("Relatorio") : relatorio.nome) + ".pdf";
    std::optional<std::string> arquivo = InteracaoAtual().ArquivoSalvar("Arquivo PDF|*.pdf|Todos (*.*)|*.*", proposto);
    if (!arquivo || arquivo->empty()) return false;
    try {
        report::GeraPdf(relatorio, *arquivo);
        return true;
    } catch (const std::exception& e) {
        MostraMensagem(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
        return false;
    }
}

void InstalaExportadorPlanilha() {
    if (!report::TemExportadorPlanilha()) report::DefineExportadorPlanilha(&ExportaPlanilha);
    // Another export already installed stays.
    if (report::SaidaTela anterior = report::DefineExportacaoNaVisualizacao(&ExportaPlanilhaInterativa))
        report::DefineExportacaoNaVisualizacao(std::move(anterior));
    if (report::SaidaTela anterior =
            report::DefineSalvarPdfNaVisualizacao([](report::Relatorio& r) { SalvaPdfInterativo(r); }))
        report::DefineSalvarPdfNaVisualizacao(std::move(anterior));
}

}  // namespace qvor::shell::relatorios
