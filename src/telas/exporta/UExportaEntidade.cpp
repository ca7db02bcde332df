/*
 * Builds the export dialog in code and runs the export from its button. Exportar checks the path,
 * asks for confirmation, reads the names, has the copy filled and shows where it was written. The
 * path is held only in the line edit, which the file picker fills and the user may type into.
 * Errors from the database or the workbook arrive as exceptions and end in a message, with the
 * dialog still open.
 */
#include "telas/exporta/UExportaEntidade.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

#include "platform/ui/dialogos/Dialogos.h"
#include "telas/exporta/ExportaEntidade.h"

namespace qvor::shell {
namespace {

ui::ResultadoModal Mensagem(const std::string& texto, ui::TipoDialogo tipo, ui::Botoes botoes = {ui::Botao::OK},
                            ui::Botao padrao = ui::Botao::OK) {
    ui::PedidoDialogo p;
    p.tipo = tipo;
    p.titulo = "Atenção";
    p.texto = texto;
    p.botoes = botoes;
    p.padrao = padrao;
    return ui::ApresentadorAtual().Mostrar(p);
}

}  // namespace

TFrmExportaEntidade::TFrmExportaEntidade(db::Connection& conexao, std::string enderecoDownload, QWidget* parent)
    : QDialog(parent), conexao_(conexao), endereco_(std::move(enderecoDownload)) {
    setWindowTitle(QStringLiteral("Exportar Entidades Contábeis para Planilha MURAVE"));
    auto* lay = new QVBoxLayout(this);
    auto* titulo = new QLabel(
        QStringLiteral("Planilha MURAVE para cadastro da Entidades/Unidades Orçamentárias e Unidades Executoras"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    lay->addWidget(titulo);
    // Created without a parent because addLayout hands it to the outer layout; the widgets have
    // the dialog as parent and are deleted with it.
    auto* linha = new QHBoxLayout;
    edArquivo_ = new QLineEdit(this);
    auto* escolhe = new QPushButton(QStringLiteral("..."), this);
    // Push buttons in a QDialog are auto-default otherwise, and Enter in the path field could
    // press one.
    escolhe->setAutoDefault(false);
    linha->addWidget(edArquivo_, 1);
    linha->addWidget(escolhe);
    lay->addLayout(linha);
    auto* exportar = new QPushButton(QStringLiteral("Exportar para Planilha"), this);
    exportar->setAutoDefault(false);
    lay->addWidget(exportar, 0, Qt::AlignLeft);
    lGravada_ = new QLabel(this);
    lay->addWidget(lGravada_);
    auto* ajuda = new QLabel(QStringLiteral("Caso ainda não tenha a planilha, clique abaixo para efetuar o download:"), this);
    lay->addWidget(ajuda);
    const QUrl url(QString::fromStdString(endereco_));
    // Any other scheme, or an empty address, leaves the link label blank.
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    // The label is rendered as rich text, so an "&" or a quote in the address has to be escaped to
    // keep the markup intact.
    auto* link = new QLabel(web ? QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toString().toHtmlEscaped()) : QString(), this);
    link->setTextFormat(Qt::RichText);
    // QLabel then emits linkActivated instead of opening the address itself, which leaves the
    // decision to the handler below.
    link->setOpenExternalLinks(false);
    connect(link, &QLabel::linkActivated, this, [url, web] {
        if (web) QDesktopServices::openUrl(url);
    });
    lay->addWidget(link);
    auto* obs = new QLabel(QStringLiteral("Obs: Caso a Unidade Orçamentária seja também Unidade Executora a mesma não precisara ser informada "), this);
    obs->setWordWrap(true);
    lay->addWidget(obs);
    connect(escolhe, &QPushButton::clicked, this, [this] {
        QString f = QFileDialog::getOpenFileName(this, QString(), edArquivo_->text(),
                                                 QStringLiteral("Planilha Excel (*.xlsx *.XLSX)"));
        // A cancelled picker returns an empty string, and the path already typed is kept.
        if (!f.isEmpty()) edArquivo_->setText(f);
    });
    connect(exportar, &QPushButton::clicked, this, [this] { Exportar(); });
}

void TFrmExportaEntidade::Exportar() {
    const std::string arquivo = edArquivo_->text().toStdString();  // as typed
    if (arquivo.empty()) return;
    std::error_code ec;
    // The error_code overload does not throw: a folder or a path that cannot be examined gets the
    // same message as a missing file.
    if (!std::filesystem::is_regular_file(arquivo, ec)) {
        Mensagem("O Caminho da Planilha informado não existe !", ui::TipoDialogo::Erro);
        return;
    }
    // "Não" is the default button, and any result other than "Sim" ends the export before the
    // database is read.
    if (Mensagem("Exportar Entidades para planilha?", ui::TipoDialogo::Confirmacao, {ui::Botao::Sim, ui::Botao::Nao},
                 ui::Botao::Nao) != ui::ResultadoModal::Sim)
        return;
    try {
        // The names are read before ExportaEntidades is entered, so a failing query leaves the
        // workbook unopened.
        copia_ = ExportaEntidades(arquivo, LeNomesExportacao(conexao_));
    } catch (const std::exception& e) {
        // Forgets the copy of an earlier export, so CopiaGravada is empty after a failure.
        copia_.clear();
        Mensagem(e.what(), ui::TipoDialogo::Erro);
        return;
    }
    lGravada_->setText(QStringLiteral("Planilha gravada em: ") + QString::fromStdString(copia_));
    Mensagem("O sistema exportou para a planilha somente os nomes das Entidades, UOs, UEs. É necessário completar a "
             "planilha com os tipos de cada entidade e unidade e também suas  !",
             ui::TipoDialogo::Aviso);
}

}  // namespace qvor::shell
