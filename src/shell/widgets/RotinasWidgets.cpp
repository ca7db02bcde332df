/*
 * Paints images into grid cells and starts sibling programs as detached processes. Both image
 * painters share one centring helper and swallow exceptions, so a bad cell costs only its own
 * picture. The program openers all end in IniciaNaPasta, which reports a failure to the user
 * itself; callers only get true or false. The one-per-class opener also keeps a process-wide map
 * of the last process id for each window class and asks the system whether that process is alive
 * before starting another.
 */
#include "shell/widgets/RotinasWidgets.h"

#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/Dialogos.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStringList>

#include <map>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#endif

namespace qvor::shell::widgets {
namespace {

// The spare space is halved on each side: a 16x16 image in a 100x20 cell is drawn 42 to the right
// and 2 down. An image larger than the cell in either direction is left out, neither scaled nor
// clipped.
void DesenhaCentrada(QPainter& pintor, const QRect& celula, const QPixmap& imagem) {
    if (imagem.width() <= celula.width() && imagem.height() <= celula.height()) {
        pintor.drawPixmap(celula.left() + (celula.width() - imagem.width()) / 2,
                          celula.top() + (celula.height() - imagem.height()) / 2, imagem);
    }
}

void Aviso(const std::string& texto) {
    qvor::ui::PedidoDialogo pedido;
    pedido.tipo = qvor::ui::TipoDialogo::Informacao;
    pedido.titulo = "ATENÇÃO";
    pedido.texto = texto;
    pedido.botoes = qvor::ui::Botoes{qvor::ui::Botao::OK};
    qvor::ui::ApresentadorAtual().Mostrar(pedido);
}

}  // namespace

void DesenhaImagemColunaGrid(QPainter& pintor, const QRect& celula, const QString& campoDaColuna, int indiceImagem,
                             const QList<QPixmap>& imagens, const QString& campo) {
    if (campoDaColuna.toUpper() != campo.toUpper()) return;
    try {
        pintor.fillRect(celula, Qt::white);
        if (indiceImagem >= 0 && indiceImagem < imagens.size()) DesenhaCentrada(pintor, celula, imagens.at(indiceImagem));
    } catch (...) {
        // A grid never stops painting.
    }
}

void DesenhaImagemColunaGridCx(QPainter& pintor, const QRect& celula, const QString& campoDaColuna, int indiceImagem,
                               const QList<QPixmap>& imagens, const QString& campo) {
    DesenhaImagemColunaGrid(pintor, celula, campoDaColuna, indiceImagem, imagens, campo);
}

int ImagemSimNao(const QString& valor) {
    // Blanks and case do not count, so " sim " gives 10 as "SIM" does.
    const QString v = valor.trimmed().toUpper();
    static const QStringList sim{"S", "SIM", "TRUE", "VERDADEIRO", "1"};
    static const QStringList nao{"N", "NAO", QString::fromUtf8("NÃO"), "FALSE", "FALSO", "0"};
    if (sim.contains(v)) return 10;
    if (nao.contains(v)) return 38;
    return -1;
}

void DesenhaSimNaoGrid(QPainter& pintor, const QRect& celula, const QString& valor, const QList<QPixmap>& imagens,
                       bool selecionada, const QColor& corSelecao) {
    try {
        const int indice = ImagemSimNao(valor);
        // The return comes before the fill, so an unknown value leaves the cell as the grid drew
        // it. A known value whose index lies past a short list, such as 38 with 20 images, still
        // gets its background.
        if (indice < 0 || imagens.isEmpty()) return;
        pintor.fillRect(celula, selecionada ? corSelecao : QColor(Qt::white));
        if (indice < imagens.size()) DesenhaCentrada(pintor, celula, imagens.at(indice));
    } catch (...) {
        // A grid never stops painting.
    }
}

namespace {

// Starts the program found in the folder; `pid` receives its process id.
bool IniciaNaPasta(const QString& pasta, const QString& arquivo, qint64* pid) {
    // The two parts are joined as they are, so the folder must already end in a separator. The
    // program also gets its own folder as working directory.
    const QString caminho = pasta + arquivo;
    const QFileInfo info(caminho);
    if (!info.exists() || !info.isFile()) {
        Aviso("O arquivo " + caminho.toStdString() + " não foi encontrado!");
        return false;
    }
    if (!QProcess::startDetached(info.absoluteFilePath(), QStringList{"ok"}, info.absolutePath(), pid)) {
        Aviso("Não foi possível executar o programa " + caminho.toStdString() + "!");
        return false;
    }
    return true;
}

// The process this program started last for each window class.
std::map<QString, qint64>& ProcessosPorClasse() {
    static std::map<QString, qint64> m;
    return m;
}

}  // namespace

bool AbreExecutavelNaPasta(const QString& pasta, const QString& arquivo) { return IniciaNaPasta(pasta, arquivo, nullptr); }

bool ProcessoAtivo(qint64 pid) {
    if (pid <= 0) return false;
#ifdef _WIN32
    return true;
#else
    // Signal 0 sends nothing and only tests that the process exists; EPERM means it exists but
    // belongs to someone else, so it counts as running.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
#ifdef __linux__
    // an ended program not yet reaped still answers; its state tells it
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray linha = stat.readAll();
        // The program name stands in parentheses and may itself hold blanks or ")", so the search
        // runs from the end. In "42 (prog) Z 1" the last ")" is at 8 and the state letter at 10.
        const int fim = linha.lastIndexOf(')');
        if (fim >= 0 && fim + 2 < linha.size() && (linha.at(fim + 2) == 'Z' || linha.at(fim + 2) == 'X')) return false;
    }
#endif
    return true;
#endif
}

qint64 ProcessoDaClasse(const QString& classeJanela) {
    const auto it = ProcessosPorClasse().find(classeJanela);
    return it == ProcessosPorClasse().end() ? 0 : it->second;
}

bool AbreExecutavelUnicoNaPasta(const QString& pasta, const QString& arquivo, const QString& classeJanela) {
    // A class with no entry gives 0, which ProcessoAtivo answers with false, so the first start
    // goes through. The map changes only after a successful start.
    if (ProcessoAtivo(ProcessoDaClasse(classeJanela))) return false;
    qint64 pid = 0;
    if (!IniciaNaPasta(pasta, arquivo, &pid)) return false;
    ProcessosPorClasse()[classeJanela] = pid;
    return true;
}

bool AbreExecutavel(const QString& arquivo, const QString& /*classeJanela*/) {
    // Sibling programs are found by their file; a window of another process is not looked up here.
    return AbreExecutavelNaPasta(QString::fromStdString(qvor::os::PastaExecutavel()), arquivo);
}

}  // namespace qvor::shell::widgets
