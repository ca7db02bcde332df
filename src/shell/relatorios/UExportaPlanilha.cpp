/*
 * Writes a report to a spreadsheet or PDF file, either under a given name or after asking the user
 * for one. The extension picks the spreadsheet path: .csv goes to ExportaPlanilha, which uses the
 * dataset's CSV export or, for another kind of source, builds the text itself; other names go to
 * ExportaXlsx. Those functions report failure as report::ErroRelatorio, and the interactive ones
 * turn it into a message and a false result. InstalaExportadorPlanilha hooks both kinds into the
 * report engine.
 */
#include "shell/relatorios/UExportaPlanilha.h"

#include "platform/db/Dataset.h"
#include "platform/os/Caminho.h"
#include "platform/report/SaidaRelatorio.h"
#include "platform/report/SaidaXlsx.h"
#include "shell/QVORUtils.h"
#include "shell/RotinasGerais.h"
#include "shell/SalvaArquivoXML.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/Interacao.h"
#include "shell/relatorios/TextoRelatorios.h"

#include <QDesktopServices>
#include <QSettings>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace qvor::shell::relatorios {

namespace {

using os::Maiusculas;

// The fields printed by the detail band, under their own names.
TQVORUtil::Legendas CamposDoDetalhe(report::Relatorio& r, db::Dataset& ds) {
    // The key is the upper-cased name and the value the name as the dataset spells it, so a field
    // printed by two items gives one entry.
    TQVORUtil::Legendas legendas;
    report::Banda* det = r.BandaDe(report::TipoBanda::Detalhe);
    if (det) {
        for (report::Item* i : report::TodosItens(*det)) {
            if (!i->visivel || i->campo.empty()) continue;
            if (i->tipo != report::TipoItem::CampoDados && i->tipo != report::TipoItem::Memo) continue;
            // A field the dataset does not have is left out instead of stopping the export.
            if (db::Field* f = ds.FindField(i->campo)) legendas[Maiusculas(f->Name())] = f->Name();
        }
    }
    // Also reached when there is no detail band, or when none of its fields exists in the dataset.
    if (legendas.empty()) {
        for (int k = 0; k < ds.FieldCount(); ++k) {
            const std::string& nome = ds.FieldAt(k).Name();
            legendas[Maiusculas(nome)] = nome;
        }
    }
    return legendas;
}

// A report over a source of its own (not a dataset; the error log's text, for one): the fields its
// detail band prints, one row per record. A report of a single field is a list of lines, so each line
// of its text is a row.
void ExportaFonte(report::Relatorio& relatorio, report::IFonteDados& fonte, const std::string& arquivo) {
    // Columns follow the order of the band's items, and a field printed twice gives one column.
    std::vector<std::string> campos;
    if (report::Banda* det = relatorio.BandaDe(report::TipoBanda::Detalhe))
        for (report::Item* i : report::TodosItens(*det))
            if (i->visivel && !i->campo.empty() &&
                (i->tipo == report::TipoItem::CampoDados || i->tipo == report::TipoItem::Memo) &&
                std::find(campos.begin(), campos.end(), i->campo) == campos.end())
                campos.push_back(i->campo);
    if (campos.empty()) throw report::ErroRelatorio("Relatório sem dados para exportar para a planilha.");
    // Cells are written without quotes, so a semicolon inside one would split it: it is dropped,
    // and a CR LF pair becomes one blank. "a;b\r\nc" gives "ab c".
    auto celula = [](const std::string& v) {
        std::string r;
        for (std::size_t k = 0; k < v.size(); ++k) {
            if (v[k] == '\r' && k + 1 < v.size() && v[k + 1] == '\n') {
                r.push_back(' ');
                ++k;
            } else if (v[k] != ';') {
                r.push_back(v[k]);
            }
        }
        return r;
    };
    std::string texto;
    // A semicolon follows each cell, the last one too: fields a and b give the heading "A;B;".
    for (const auto& c : campos) texto += Maiusculas(c) + ";";
    texto += "\r\n";
    const int posicao = fonte.Posicao();
    // The destructor puts the source back on its record on each way out, also when reading a value
    // or writing the file throws.
    struct Volta {
        report::IFonteDados& f;
        int p;
        ~Volta() { f.Restaura(p); }
    } volta{fonte, posicao};
    for (int r = 0; r < fonte.Registros(); ++r) {
        fonte.Posiciona(r);
        if (campos.size() == 1) {
            const report::ValorCampo v = fonte.Valor(campos[0]);
            std::string linha;
            // Runs one step past the last character, so that a last line without a break is
            // written too: "A\r\nB" gives the rows "A;" and "B;".
            for (std::size_t k = 0; k <= v.texto.size(); ++k) {
                if (k == v.texto.size() || v.texto[k] == '\n') {
                    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
                    // A break at the very end adds no row, and an empty text gives none, but an
                    // empty line inside the text is kept as the row ";".
                    if (!(k == v.texto.size() && linha.empty())) texto += celula(linha) + ";\r\n";
                    linha.clear();
                } else {
                    linha.push_back(v.texto[k]);
                }
            }
            continue;
        }
        for (const auto& c : campos) texto += celula(fonte.Valor(c).texto) + ";";
        texto += "\r\n";
    }
    const std::filesystem::path destino(arquivo);
    // A bare file name has no parent path, so there is no folder to check or create.
    if (destino.has_parent_path() && !VerificaDiretorio(destino.parent_path(), true))
        throw report::ErroRelatorio("Não foi possível criar a pasta " + destino.parent_path().string() + ".");
    // The text is complete in memory before the file is touched, so a source that fails while
    // being read leaves an earlier file alone. The three bytes in front are the UTF-8 byte-order
    // mark.
    GravaArquivoAtomico(destino, "\xEF\xBB\xBF" + texto);
}

// The file name an export proposes: the name the report gives its spreadsheet, else its own name, else
// "Relatorio"; characters no file name may hold become "_".
std::string NomeProposto(const report::Relatorio& relatorio) {
    std::string nome = !relatorio.planilha.nome.empty() ? relatorio.planilha.nome : relatorio.nome;
    // The cast matters where char is signed: bytes of accented UTF-8 letters would be negative
    // there and count as control characters. "Vendas 01/02" becomes "Vendas 01_02".
    for (char& c : nome)
        if (static_cast<unsigned char>(c) < 32 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    // Trimming comes before the empty test, so a name of blanks alone also falls back to
    // "Relatorio".
    nome = Apara(nome);
    return nome.empty() ? std::string("Relatorio") : nome;
}

}  // namespace

void ExportaPlanilha(report::Relatorio& relatorio, const std::string& arquivo) {
    // The cast gives null for a null source as well, so a report without any source takes the
    // branch below.
    auto* fonte = dynamic_cast<report::FonteDataset*>(relatorio.dados);
    if (fonte == nullptr) {
        // Another kind of source is empty only when it holds no record.
        if (relatorio.dados == nullptr || relatorio.dados->Registros() <= 0)
            throw report::ErroRelatorio("Relatório sem dados para exportar para a planilha.");
        if (arquivo.empty()) throw report::ErroRelatorio("Nome do arquivo da planilha não informado.");
        try {
            ExportaFonte(relatorio, *relatorio.dados, arquivo);
        } catch (const report::ErroRelatorio&) {
            // An ErroRelatorio passes unchanged and other standard exceptions are wrapped with
            // their text, so callers have one type to handle.
            throw;
        } catch (const std::exception& e) {
            throw report::ErroRelatorio(e.what());
        }
        return;
    }
    db::Dataset& ds = fonte->GetDataset();
    // IsOpen is asked first, so a closed dataset ends here without being asked for its records.
    if (!ds.IsOpen() || ds.IsEmpty()) throw report::ErroRelatorio("Nada a exportar!");
    if (arquivo.empty()) throw report::ErroRelatorio("Nome do arquivo da planilha não informado.");
    const TQVORUtil::Legendas legendas = CamposDoDetalhe(relatorio, ds);
    const int posicao = fonte->Posicao();
    // Declared before the try block, so the dataset returns to its record whether the export ends
    // normally or throws.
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

bool ArquivoCsv(const std::string& arquivo) {
    // The extension is compared in upper case, so "lista.csv" and "lista.Csv" both match. A file
    // called just ".csv" has no extension for std::filesystem and does not.
    const std::string ext = Maiusculas(std::filesystem::path(arquivo).extension().string());
    return ext == ".CSV";
}

void ExportaPlanilhaArquivo(report::Relatorio& relatorio, const std::string& arquivo) {
    // The engine's writer takes no context, so ExportaXlsx uses its default one, looked up at the
    // time of the call.
    if (ArquivoCsv(arquivo)) ExportaPlanilha(relatorio, arquivo);
    else ExportaXlsx(relatorio, arquivo);
}

void ExportaXlsx(report::Relatorio& relatorio, const std::string& arquivo, const ContextoRelatorios& ctx) {
    // any source of records will do: the error lists print from one of their own
    if (relatorio.dados == nullptr) throw report::ErroRelatorio("Relatório sem dados para exportar para a planilha.");
    if (relatorio.dados->Registros() <= 0) throw report::ErroRelatorio("Nada a exportar!");
    if (arquivo.empty()) throw report::ErroRelatorio("Nome do arquivo da planilha não informado.");
    // The defaults are written into the report and stay there: a later export with another context
    // keeps an author filled in here.
    if (relatorio.planilha.aplicacao.empty()) relatorio.planilha.aplicacao = kAplicacaoPlanilha;
    if (relatorio.planilha.autor.empty()) relatorio.planilha.autor = ctx.autorEmpresa;
    try {
        report::GeraXlsx(relatorio, arquivo);
    } catch (const report::ErroRelatorio&) {
        throw;
    } catch (const std::exception& e) {
        throw report::ErroRelatorio(e.what());
    }
}

bool ExportaPlanilhaInterativa(report::Relatorio& relatorio, const ContextoRelatorios& ctx) {
    // A callback set in the context takes the place of the user's settings; the same holds below
    // for remembering the folder and opening the file.
    std::string pasta = ctx.pastaPlanilha ? ctx.pastaPlanilha() : PastaPlanilhaGuardada();
    // "/x" and "/x/" both give "/x/Lista.xlsx". An empty folder gets no separator, since
    // "/Lista.xlsx" would point at the root.
    if (!pasta.empty() && pasta.back() != '/' && pasta.back() != '\\') pasta += '/';
    const std::string proposto = pasta + NomeProposto(relatorio) + ".xlsx";
    std::optional<std::string> arquivo = InteracaoAtual().ArquivoSalvar(kFiltroPlanilha, proposto);
    if (!arquivo || arquivo->empty()) return false;
    // Done before the format is chosen, so "lista" becomes a workbook. "lista.2" counts as having
    // an extension and keeps its name.
    if (std::filesystem::path(*arquivo).extension().empty()) *arquivo += ".xlsx";
    try {
        if (ArquivoCsv(*arquivo)) ExportaPlanilha(relatorio, *arquivo);
        else ExportaXlsx(relatorio, *arquivo, ctx);
    } catch (const std::exception& e) {
        // Leaving here keeps the remembered folder as it was after a failed export.
        MostraMensagem(e.what(), ui::TipoDialogo::Erro, {ui::Botao::OK});
        return false;
    }
    // Empty when the name came without a folder; the one remembered earlier then stays.
    const std::string escolhida = std::filesystem::path(*arquivo).parent_path().string();
    if (!escolhida.empty()) {
        if (ctx.guardaPastaPlanilha) ctx.guardaPastaPlanilha(escolhida);
        else GuardaPastaPlanilha(escolhida);
    }
    // The file is already written at this point, so failing to open it changes the message but not
    // the result.
    if (relatorio.planilha.abrirAposExportar) {
        const bool aberto = ctx.abreArquivo ? ctx.abreArquivo(*arquivo) : AbreComProgramaPadrao(*arquivo);
        if (!aberto)
            MostraMensagem("A planilha foi gravada em " + *arquivo +
                               ", mas nenhum programa está associado a este tipo de arquivo para abri-la.",
                           ui::TipoDialogo::Informacao, {ui::Botao::OK});
    } else {
        // a report that does not open its spreadsheet says where it went
        MostraMensagem("A planilha foi gravada em " + *arquivo + ".", ui::TipoDialogo::Informacao, {ui::Botao::OK});
    }
    return true;
}

namespace {

// QSettings reads the slash as a group: key PastaPlanilha in the section Relatorios of the INI
// file.
constexpr const char* kChavePastaPlanilha = "Relatorios/PastaPlanilha";

// The user's own settings file (on Linux ~/.config/QVOR/Relatorios.ini, on Windows under %APPDATA%), apart
// from the installation's QVOR.INI.
QSettings ConfiguracaoUsuario() {
    // QSettings can be neither copied nor moved; this works because the returned temporary is
    // built directly in the caller's object. Naming it as a local variable first would not
    // compile.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QVOR"), QStringLiteral("Relatorios"));
}

}  // namespace

std::string PastaPlanilhaGuardada() {
    // A key never written gives an invalid QVariant, which turns into an empty string.
    return ConfiguracaoUsuario().value(QLatin1String(kChavePastaPlanilha)).toString().toStdString();
}

void GuardaPastaPlanilha(const std::string& pasta) {
    QSettings s = ConfiguracaoUsuario();
    s.setValue(QLatin1String(kChavePastaPlanilha), QString::fromStdString(pasta));
    s.sync();
}

bool AbreComProgramaPadrao(const std::string& arquivo) {
    // fromLocalFile makes a file URL of the path, so a "#" or "%" in a name is not read as URL
    // syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(arquivo)));
}

bool SalvaPdfInterativo(report::Relatorio& relatorio, const ContextoRelatorios& ctx) {
    // No folder is remembered for PDFs: without the callback the dialog gets the bare file name.
    std::string pasta = ctx.pastaSaida ? ctx.pastaSaida() : std::string();
    if (!pasta.empty() && pasta.back() != '/' && pasta.back() != '\\') pasta += '/';
    const std::string proposto = pasta + NomeProposto(relatorio) + ".pdf";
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

// The two preview setters return the hook they replace. A non-empty one is put straight back, so
// calling this twice leaves the first hooks in place.
void InstalaExportadorPlanilha() {
    if (!report::TemExportadorPlanilha()) report::DefineExportadorPlanilha(&ExportaPlanilhaArquivo);
    // Another export already installed stays.
    if (report::SaidaTela anterior =
            report::DefineExportacaoNaVisualizacao([](report::Relatorio& r) { ExportaPlanilhaInterativa(r); }))
        report::DefineExportacaoNaVisualizacao(std::move(anterior));
    if (report::SaidaTela anterior =
            report::DefineSalvarPdfNaVisualizacao([](report::Relatorio& r) { SalvaPdfInterativo(r); }))
        report::DefineSalvarPdfNaVisualizacao(std::move(anterior));
}

}  // namespace qvor::shell::relatorios
