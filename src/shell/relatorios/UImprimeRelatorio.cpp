/*
 * Applies the shared preview, PDF and spreadsheet settings to a report and hands it to the report
 * engine, either for the screen or for a file. Both output functions set every option first and
 * install the spreadsheet writer just before printing. The settings stay on the caller's report
 * object, except for the device and print dialog that an export resets.
 */
#include "shell/relatorios/UImprimeRelatorio.h"

#include "platform/report/SaidaRelatorio.h"
#include "shell/relatorios/TextoRelatorios.h"
#include "shell/relatorios/UExportaPlanilha.h"

#include <QDateTime>
#include <QSaveFile>
#include <QString>

#include <algorithm>

namespace qvor::shell::relatorios {

namespace {

const std::vector<std::string> kComponentesPlanilha = {"ecText", "ecImage", "ecRichText", "ecBarCode", "ecOther"};

}  // namespace

void PreviaPadrao(report::Relatorio& relatorio) {
    relatorio.visualizacao.paginasContinuas = true;
    relatorio.visualizacao.zoom = 100;
    relatorio.planilha.componentes = kComponentesPlanilha;
    relatorio.planilha.abrirAposExportar = true;
}

// One context for the whole program, created on first use. Callers get a reference to it, so a
// change is seen by later calls that use the default argument.
ContextoRelatorios& ContextoAtual() {
    static ContextoRelatorios ctx;
    return ctx;
}

db::TDateTime ContextoRelatorios::Agora() const {
    // A clock supplied by the context replaces the system one.
    if (agora) return agora();
    // The clock is read once, so date and time can't fall on different sides of midnight.
    QDateTime a = QDateTime::currentDateTime();
    QDate d = a.date();
    QTime t = a.time();
    return db::EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

void ImprimeRelatorio(report::Relatorio& relatorio, const std::string& arquivo, const std::string& /*titulo*/,
                      int /*numero*/, const std::string& /*formulario*/, const ContextoRelatorios& ctx) {
    PreviaPadrao(relatorio);
    relatorio.visualizacao.email = true;
    relatorio.pdf.autor = ctx.autorEmpresa;
    relatorio.pdf.pdfA = true;
    relatorio.planilha.aplicacao = "QVOR 8.0";
    relatorio.planilha.autor = ctx.autorEmpresa;
    relatorio.relatorioEmBrancoSemDados = true;
    // A file name of blanks counts as none. In that case a device already set on the report is
    // kept, and only an empty one becomes the screen.
    if (!Apara(arquivo).empty()) {
        relatorio.dispositivo = "PDF";
        relatorio.mostrarDialogoImpressao = false;
        relatorio.arquivoSaida = arquivo;
    } else if (relatorio.dispositivo.empty()) {
        relatorio.dispositivo = "Screen";
    }
    InstalaExportadorPlanilha();
    report::Imprime(relatorio);
}

void ExportaRelatorioArquivo(report::Relatorio& relatorio, const std::string& tipoDispositivo,
                             const std::string& arquivo, bool copiaPdf, const ContextoRelatorios& ctx) {
    relatorio.arquivoPermitido = true;
    relatorio.mostrarDialogoImpressao = false;
    relatorio.dispositivo = tipoDispositivo;
    relatorio.arquivoSaida = arquivo;
    relatorio.pdf.autor = ctx.autorFabricante;
    relatorio.pdf.titulo = "QVOR";
    relatorio.pdf.abrirAposGerar = false;
    // The destructor resets the device and the dialog even when printing throws, so a failed
    // export doesn't leave the report directed at a file.
    struct Volta {
        report::Relatorio& r;
        ~Volta() {
            r.dispositivo = "Screen";
            r.mostrarDialogoImpressao = true;
        }
    } volta{relatorio};
    InstalaExportadorPlanilha();
    report::Imprime(relatorio);
    if (copiaPdf) report::GeraPdf(relatorio, arquivo);
}

}  // namespace qvor::shell::relatorios
