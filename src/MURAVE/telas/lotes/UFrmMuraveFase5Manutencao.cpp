/*
 * Fits the shared document windows to Fase 5 by giving them definitions and services, with hardly
 * any window code of its own. An opener takes the registered services, or the default ones, builds
 * the window on the stack and runs it modally. From there the window sends, queries and asks for
 * the login through those services. The manual mark goes through the program's maintenance module,
 * whose errors are shown here and not passed on to the caller.
 */
#include "MURAVE/telas/lotes/UFrmMuraveFase5Manutencao.h"

#include <QApplication>

#include "MURAVE/servicos/Servicos.h"
#include "MURAVE/servicos/uDmMuraveFase5Manutencao.h"
#include "MURAVE/telas/fase5/UFrmMuraveFase5Geracao.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::telas {
namespace {

// Kept inside a function so that it is constructed on first use, whatever the order in which the
// program's other statics start.
std::function<TServicosDocumentoLote()>& ServicosRegistrados() {
    static std::function<TServicosDocumentoLote()> s;
    return s;
}

// The first call fetches the registered factory and the second pair of parentheses runs it. This
// happens at each opening, so a new registration applies from the next window on.
TServicosDocumentoLote ServicosDasJanelas() {
    return ServicosRegistrados() ? ServicosRegistrados()() : ServicosDocumentoFase5({});
}

void MostraErro(const std::exception& e) {
    shell::MostraMensagem(e.what(), ui::TipoDialogo::Erro, ui::Botoes{ui::Botao::OK});
}

// The image list's pictures of the JSON button: 0 while the view shows, 2 while it is hidden.
constexpr int kImagemJsonVisivel = 0, kImagemJsonOculto = 2;

}  // namespace

// The comparison is exact, with case and accents: "Invalido" gives red, but "Inválido" or
// "invalido" gives nothing and keeps the grid's colour.
std::optional<QColor> CorStatusDocumentoFase5(const std::string& status) {
    if (status == "Gerado") return QColor(Qt::black);
    if (status == "Recebido") return QColor(0xFF, 0xC1, 0x07);
    if (status == "Invalido" || status == "Rejeitado") return QColor(0xDC, 0x35, 0x45);
    if (status == "Validado" || status == "Armazenado" || status == "Manual") return QColor(0x19, 0x87, 0x54);
    return std::nullopt;
}

// Static because the window keeps a reference to its definition, not a copy. A caption's position
// is the kind's number, as used by AbaVisivel and Visor: "Convênios" is 1 and "Termos de Parceria"
// is 4, so a caption inserted in the middle renumbers those after it.
const TDefinicaoJanelaDocumentos& DefinicaoManutencaoFase5() {
    static const TDefinicaoJanelaDocumentos d{
        "TFrmMuraveFase5Manutencao",
        "MURAVE Fase V - Manutenção",
        "Manutenção de prestação de contas FASE V - MURAVE",
        servicos::FaseEnvio::Fase5,
        "PK_ZMV_FASE5_LOTE_DOC",
        {"Contratos de Gestão", "Convênios", "Termos de Fomento", "Termos de Colaboração", "Termos de Parceria"},
        {{"CODIGO", "Código", 60}, {"COD_AJUSTE", "Código de Ajuste", 130}, {"COD_CADCONV", "Código Convênio", 110},
         {"NUMCONV", "Número", 90}, {"AMBIENTE", "Ambiente", 110}, {"RETIFICADO", "Retificado", 70},
         {"DTENVIO", "Data Envio", 140}, {"PROTOCOLO", "Protocolo", 160}, {"DTSTATUS", "Data Status", 140},
         {"STATUS", "Status", 90}, {"MENSAGEM", "Info.", 40}},
        -1,
        servicos::OfereceMarcacaoManual,
        CorStatusDocumentoFase5,
        {{"Entidade QEL",
          {{"Entidade QEL *", "EMPRESA"}, {"Razão Social", "EMPRESA_NOME"}, {"CNPJ", "EMPRESA_CNPJ"}},
          "[F3] Consultar"},
         {"Geração", {{"Código *", "CODIGO"}, {"Data de Geração", "DTLAN"}, {"Usuário", "NOME"}, {"CPF", "CPF"}}},
         {"Entidade QVOR",
          {{"Entidade QVOR *", "ENTIDADE"}, {"Razão Social", "ENTIDADE_NOME"}, {"CNPJ", "ENTIDADE_CNPJ"}},
          "[F2] Consultar"}},
        "RETIFICADO",
        kImagemJsonVisivel,
        kImagemJsonOculto,
    };
    return d;
}

// The rows come from different batches, hence the "CODIGO_LOTE" column that the maintenance window
// does without. There are no tabs, header groups or JSON button images, so those fields stay empty
// or at their defaults.
const TDefinicaoJanelaDocumentos& DefinicaoBuscaLoteFase5() {
    static const TDefinicaoJanelaDocumentos d{
        "TFrmMuraveFase5BuscaLote",
        "MURAVE Fase V - Busca de Lotes",
        "Busca de lotes da FASE V - MURAVE",
        servicos::FaseEnvio::Fase5,
        "PK_ZMV_FASE5_LOTE_DOC",
        {},
        {{"CODIGO_LOTE", "Lote de Envio", 90}, {"CODIGO", "Código", 60}, {"COD_AJUSTE", "Código de Ajuste", 130},
         {"COD_CADCONV", "Código Convênio", 110}, {"AMBIENTE", "Ambiente", 110}, {"DTENVIO", "Data Envio", 140},
         {"PROTOCOLO", "Protocolo", 160}, {"DTSTATUS", "Data Status", 140}, {"STATUS", "Status", 90},
         {"MENSAGEM", "Info.", 40}},
        -1,
        nullptr,  // the search offers no manual mark
        CorStatusDocumentoFase5,
    };
    return d;
}

// The callbacks hold nothing but the login file's path, by value, so the result can be copied and
// can outlive this call.
TServicosDocumentoLote ServicosDocumentoFase5(std::string arquivoMuraveIni) {
    TServicosDocumentoLote s;
    s.podeEnviar = [] { return servicos::TMURAVEServicoFase5::PodeEnviar(); };
    s.enviaDocumento = [](std::int64_t doc, const std::string& e, const std::string& p) {
        servicos::TMURAVEServicoFase5::EnviaDocumentos(doc, e, p);
    };
    s.consultaProtocolo = [](const std::string& protocolo, const std::string& e, const std::string& p) {
        servicos::TMURAVEServicoFase5::ConsultaProtocolos(protocolo, e, p);
    };
    // The login's owner is looked up when it is asked for, so it opens over whichever window is
    // active then and not over the one active when the services were built.
    s.pedeLogin = [ini = std::move(arquivoMuraveIni)] {
        return TFrmMuraveFase5Login::Pede(ini, QApplication::activeWindow());
    };
    // exec() blocks until the dialog closes, so a local dialog is enough. The key and the
    // visibility of the mark have to be set before it. `marcar` comes from the calling window, so
    // the mark goes back through that window.
    s.abreInformacoes = [](QWidget* dono, const std::string& mensagem, std::int64_t doc, bool manual,
                           std::function<void(std::int64_t)> marcar) {
        TFrmMuraveFase4Informacoes d(mensagem, std::move(marcar), TextosInformacoesFase5(), dono);
        d.FPKLoteDoc = doc;
        d.MostraMarcarManual(manual);
        d.exec();
    };
    return s;
}

// The window keeps a reference to the module's batch access, so `dm` has to outlive it.
TFrmMuraveFase5Manutencao::TFrmMuraveFase5Manutencao(servicos::TDmMuraveFase5Manutencao& dm,
                                                     TServicosDocumentoLote servicos, QWidget* parent)
    : TFrmMuraveFase4Manutencao(DefinicaoManutencaoFase5(), dm.Lotes(), std::move(servicos), parent) {}

// `lotes` and `conexao` are kept by reference for reading the rows again, so both have to live as
// long as the window.
TFrmMuraveFase5BuscaLote::TFrmMuraveFase5BuscaLote(db::Dataset& lotes, db::Connection& conexao, int particao,
                                                   TServicosDocumentoLote servicos, QWidget* parent)
    : TFrmMuraveFase4BuscaLote(DefinicaoBuscaLoteFase5(), lotes, conexao, servicos::DefinicaoLotesFase5(), particao,
                               std::move(servicos), parent) {}

// Replaces an earlier registration; an empty function brings back the default services. Windows
// already open keep the services they were given.
void DefineServicosDocumentoFase5(std::function<TServicosDocumentoLote()> servicos) {
    ServicosRegistrados() = std::move(servicos);
}

// The batch is loaded before exec(), so a failed load shows its message and the window never
// appears. Only the load is inside the try; errors raised while the window is open are not caught
// here.
void AbreManutencaoLoteFase5(QWidget* dono, std::int64_t lote) {
    auto* dm = servicos::TDmMuraveFase5Manutencao::Instancia();
    if (!dm) return;
    TFrmMuraveFase5Manutencao f(*dm, ServicosDasJanelas(), dono);
    try {
        f.CarregarLote(lote);
    } catch (const std::exception& e) {
        MostraErro(e);
        return;
    }
    f.exec();
}

// Returns when the window closes, so the caller's dataset and connection are needed only during
// the call, but the dataset's rows may have been read again by then.
void AbreBuscaLotesFase5(QWidget* dono, db::Dataset& lotes, db::Connection& conexao, int particao) {
    TFrmMuraveFase5BuscaLote f(lotes, conexao, particao, ServicosDasJanelas(), dono);
    f.exec();
}

// Given "Rejeitado", the module receives that text as the status to compare; given nothing, it
// receives no value, which differs from an empty status. Errors end here because the mark is made
// from a dialog's button and Qt does not support exceptions leaving a slot. The caller is not told
// of a failure and has to refresh to see the result.
void MarcaEnvioManualFase5(std::int64_t documento, std::optional<std::string> statusMostrado) {
    auto* dm = servicos::TDmMuraveFase5Manutencao::Instancia();
    if (!dm) return;
    try {
        dm->MarcarEnvioManual(documento, statusMostrado ? std::optional<db::Value>(db::Value(*statusMostrado))
                                                        : std::nullopt);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

}  // namespace qvor::murave::telas
