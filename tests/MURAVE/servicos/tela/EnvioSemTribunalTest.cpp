// A send that cannot reach the court, as the user meets it: the screen's notices through the dialog
// presenter, the real court client over libcurl, the real database. No address, an address nobody
// listens on, a server answering 503 and one answering bytes that are no HTTP: none of them is the
// court's verdict, so every document stays "Gerado", nothing is sent and the only box is the error
// that says what is missing, shown after the wait window has closed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "../FixtureEnvio.h"
#include "MURAVE/servicos/tela/AvisosServicoTela.h"
#include "app/AplicacaoTeste.h"
#include "platform/ui/ApresentadorQt.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/forms/UAguardeVista.h"

using namespace qvor;
using namespace qvor::test::envio;
using murave::servicos::TMURAVEServicoFase4;
using test::RespostaSimulada;

namespace {

// Records, with every box, whether the wait window was still open under it.
struct ApresentadorComEspera : ui::ApresentadorRoteirizado {
    std::vector<bool> comEspera;
    ui::ResultadoModal Mostrar(const ui::PedidoDialogo& p) override {
        comEspera.push_back(shell::TfrmAguardeVista::Atual() != nullptr);
        return ApresentadorRoteirizado::Mostrar(p);
    }
};

// A TCP port on 127.0.0.1 that answers every connection with bytes that are no HTTP, or (aberto false)
// a port that was free a moment ago and now refuses connections.
class PortaCrua {
public:
    explicit PortaCrua(bool aberto) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        porta_ = ntohs(a.sin_port);
        if (!aberto) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        ::listen(fd_, 4);
        t_ = std::thread([this] {
            while (!fim_) {
                const int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) return;
                char buf[4096];
                (void)::recv(c, buf, sizeof buf, 0);
                const char lixo[] = "\x01\x02lixo sem protocolo\r\n\r\n";
                (void)::send(c, lixo, sizeof lixo - 1, MSG_NOSIGNAL);
                ::close(c);
            }
        });
    }
    ~PortaCrua() {
        fim_ = true;
        if (fd_ >= 0) {
            ::shutdown(fd_, SHUT_RDWR);
            ::close(fd_);
        }
        if (t_.joinable()) t_.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(porta_); }

private:
    int fd_ = -1;
    int porta_ = 0;
    std::atomic<bool> fim_{false};
    std::thread t_;
};

class EnvioSemTribunal : public FixtureEnvio {
protected:
    void SetUp() override {
        testes::App();
        FixtureEnvio::SetUp();
        Executa("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, AMBIENTE, EMPRESA) VALUES (10, 1, 2, 7)");
        for (int pk : {1, 2, 3}) {
            db::Query q(principal);
            q.SetSQL("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, JSON, "
                     "STATUS, PROCLIC) VALUES (:PK, 1, 10, :TIPO, '{\"numero\":1}', 'Gerado', '12/2026')");
            q.ParamByName("PK").SetInteger(pk);
            q.ParamByName("TIPO").SetString(pk == 3 ? "Ata" : "Licitacao");
            q.ExecSQL();
        }
    }
    // The court's client pointed at the production address given ("" for none).
    integracao::TIntegracaoMURAVE& Cliente(const std::string& producao) {
        integracao::ContextoIntegracao c;
        c.conexaoPrincipal = &principal;
        murave = std::make_unique<integracao::TIntegracaoMURAVE>(
            c, integracao::EnderecosMurave{"", producao}, false, http, relogio);
        murave->TemposLimite(2, 2, 5);
        return *murave;
    }
};

}  // namespace

TEST_F(EnvioSemTribunal, NadaEnviadoNadaMarcadoEAMensagemDizOQueFalta) {
    PortaCrua fechada(false), lixo(true);
    servidor.Roteiro("POST", "/fora/login", Bruta(503, "<html>Service Unavailable</html>", "text/html"));
    servidor.Roteiro("POST", "/fora/recepcao-fase-4/f4/enviar-licitacao", Aceito("P-NUNCA"));
    struct Caso {
        const char* nome;
        std::string endereco;
        std::vector<std::string> trechos;  // what the error must say
    };
    const Caso casos[] = {
        {"sem endereço", "", {"não está configurado", "URL_Producao", "Produção"}},
        {"endereço que não é web", "ftp://127.0.0.1/murave", {"não é um endereço http ou https", "URL_Producao"}},
        {"ninguém escuta", fechada.Base(), {"Não foi possível conectar ao serviço MURAVE", fechada.Base()}},
        {"resposta que não é HTTP", lixo.Base(), {"Não foi possível conectar ao serviço MURAVE", lixo.Base()}},
        {"servidor indisponível", servidor.Base() + "/fora", {"Login - Status Code 503"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ApresentadorComEspera dialogos;
        ui::ApresentadorTemporario temporario(dialogos);
        murave::servicos::TAvisosServicoTela avisos;
        TMURAVEServicoFase4 servico(principal);
        servico.ProcessaEnvio(Cliente(c.endereco), {1, 2, 3}, parametros, avisos);

        for (int pk : {1, 2, 3}) {
            const Linha l = Le("ZMV_FASE4_LOTE_DOC", pk);
            EXPECT_EQ(l.status, "Gerado") << pk;
            EXPECT_FALSE(l.enviada) << pk;
            EXPECT_TRUE(l.mensagem.empty()) << pk << ": " << l.mensagem;
        }
        EXPECT_EQ(Pedidos("/fora/recepcao-fase-4/f4/enviar-licitacao"), 0);
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        const ui::PedidoDialogo box = dialogos.Ultimo();
        EXPECT_EQ(box.tipo, ui::TipoDialogo::Erro);
        EXPECT_EQ(box.texto.rfind("Erro ao enviar o documento: ", 0), 0u) << box.texto;
        EXPECT_EQ(box.texto.find("Todos os documentos foram enviados!"), std::string::npos);
        for (const auto& t : c.trechos) EXPECT_NE(box.texto.find(t), std::string::npos) << t << " em: " << box.texto;
        if (c.trechos[0].rfind("Login - ", 0) != 0) {
            EXPECT_NE(box.texto.find("Nenhum documento foi enviado"), std::string::npos) << box.texto;
        }
        EXPECT_FALSE(dialogos.comEspera.at(0)) << "the wait window covered the result";
        EXPECT_EQ(shell::TfrmAguardeVista::Atual(), nullptr);
    }
}

// A court that is reached gives its verdicts as before: the box after the wait window, no word of
// missing settings.
TEST_F(EnvioSemTribunal, TribunalAlcancadoAvisaDepoisDaEspera) {
    LoginOk();
    servidor.Roteiro("POST", "/producao/recepcao-fase-4/f4/enviar-licitacao",
                     std::vector<RespostaSimulada>{Aceito("P-1"), Recusado(400)});
    servidor.Roteiro("POST", "/producao/recepcao-fase-4/f4/enviar-ata", Aceito("P-3"));
    ApresentadorComEspera dialogos;
    ui::ApresentadorTemporario temporario(dialogos);
    murave::servicos::TAvisosServicoTela avisos;
    TMURAVEServicoFase4 servico(principal);
    servico.ProcessaEnvio(Cliente(servidor.Base() + "/producao"), {1, 2, 3}, parametros, avisos);
    EXPECT_EQ(Le("ZMV_FASE4_LOTE_DOC", 1).status, "Recebido");
    EXPECT_EQ(Le("ZMV_FASE4_LOTE_DOC", 2).status, "Invalido");
    EXPECT_EQ(Le("ZMV_FASE4_LOTE_DOC", 3).status, "Recebido");
    if (!murave::servicos::TAvisosServicoTela::BalaoDisponivel()) {
        ASSERT_EQ(dialogos.Quantidade(), 1u);
        EXPECT_EQ(dialogos.Ultimo().texto.rfind("Envio concluído com recusas: 2 documento(s) recebido(s) pelo "
                                                "Tribunal de Contas e 1 recusado(s).", 0),
                  0u) << dialogos.Ultimo().texto;
        EXPECT_EQ(dialogos.Ultimo().tipo, ui::TipoDialogo::Aviso);  // refusals: a warning, not an information
        EXPECT_FALSE(dialogos.comEspera.at(0));
    }
}

// The result box as the program shows it (the on-screen presenter): the wait window is gone when it
// appears, and the box is the window seen at its centre (under a window manager too), with its text
// and its button. With QVOR_TELAS_PNG naming a folder the screen is saved there.
TEST_F(EnvioSemTribunal, CaixaDoResultadoNaoFicaSobAJanelaDeEspera) {
    ui::ApresentadorQt qt;
    bool mostrada = false, esperaAberta = true, porCima = false, botaoDentro = false;
    QSize tamanho;
    qt.aoExibir = [&](QDialog& d) {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        mostrada = true;
        esperaAberta = shell::TfrmAguardeVista::Atual() != nullptr;
        QWidget* visto = QApplication::widgetAt(d.mapToGlobal(d.rect().center()));
        porCima = visto && visto->window() == &d;
        tamanho = d.size();
        for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
            if (b->isVisible()) botaoDentro = d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size()));
        if (const char* pasta = std::getenv("QVOR_TELAS_PNG")) {
            const QString arquivo = QString::fromUtf8(pasta) + "/fase4_envio_sem_tribunal.png";
            if (QGuiApplication::platformName() == QStringLiteral("xcb") && d.screen())
                d.screen()->grabWindow(0).save(arquivo);
            else
                d.grab().save(arquivo);
        }
        d.done(QDialog::Accepted);
    };
    ui::ApresentadorTemporario temporario(qt);
    murave::servicos::TAvisosServicoTela avisos;
    TMURAVEServicoFase4 servico(principal);
    servico.ProcessaEnvio(Cliente(""), {1, 2, 3}, parametros, avisos);
    ASSERT_TRUE(mostrada);
    EXPECT_FALSE(esperaAberta);
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        EXPECT_TRUE(porCima);
    }
    EXPECT_GE(tamanho.width(), 200);
    EXPECT_GE(tamanho.height(), 80);
    EXPECT_TRUE(botaoDentro);
    EXPECT_EQ(Le("ZMV_FASE4_LOTE_DOC", 1).status, "Gerado");
}
