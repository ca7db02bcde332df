/*
 * Joins the Fase 5 data module to the shared batch list frame. A static definition supplies the
 * texts, columns, filters and colours, and an adapter module answers the frame's calls by passing
 * them to the data module. Requests to open a window travel the other way: the data module calls
 * the hooks that the adapter set, and these call the program's context. The adapter has to exist
 * before the screen does, so the two share a pointer to the screen that is filled in last.
 */
#include "MURAVE/telas/lotes/UFrmMuraveFase5.h"

#include <QPointer>

#include <memory>

#include "MURAVE/servicos/uDmMuraveFase5Manutencao.h"
#include "MURAVE/telas/fase5/UFrmMuraveFase5Geracao.h"
#include "MURAVE/telas/lotes/UFrmMuraveFase5Manutencao.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::telas {
namespace {

// Red, amber and green have the same values as in CorStatusDocumentoFase5, which keeps its own
// copies; change both places to keep the list and the document windows alike.
const QColor kVermelho(0xDC, 0x35, 0x45), kAmbar(0xFF, 0xC1, 0x07), kVerde(0x19, 0x87, 0x54), kCinza(0x80, 0x80, 0x80);

// A null field reads as an empty text, so the callers need no null case of their own.
std::string TextoDe(db::Dataset& ds, const char* campo) {
    const db::Field& f = ds.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

// The Fase 5 module behind the frame; the windows it opens go over the screen.
class TModuloFase5 final : public TModuloListaLotesDe<servicos::TDmMuraveFase5> {
public:
    // Setting the hooks replaces those already in the data module, so they serve the screen built
    // last. `tela` still points to no widget at this moment; the hook therefore keeps the shared
    // pointer and reads it only when a window is to be opened.
    TModuloFase5(servicos::TDmMuraveFase5& dm, TContextoTelaLotesFase5 contexto, std::shared_ptr<QPointer<QWidget>> tela)
        : TModuloListaLotesDe(dm), ctx_(std::move(contexto)), tela_(std::move(tela)) {
        dm_.Janelas.pedeLogin = ctx_.pedeLogin;
        dm_.Janelas.abreManutencao = [this](std::int64_t lote) {
            if (ctx_.abreManutencao) ctx_.abreManutencao(*tela_, lote);
        };
    }
    // The batch comes from the current history row, so a closed or empty history has to return
    // before the field is read.
    void AbreDoDetalhe() override {
        db::Query& h = dm_.qryHistorico();
        if (!h.IsOpen() || h.IsEmpty()) return;
        dm_.VisualizarLote(h.FieldByName("FK_ZMV_FASE5_LOTE_ENVIO").AsInt64());
    }
    void MestreMudou() override { dm_.HistoricoConvenio(); }
    servicos::TEstadoAcoes EstadoAcoes(bool) override { return dm_.EstadoAcoes(); }
    void EnviarSelecionado(bool) override { dm_.EnviarSelecionado(); }
    void AtualizarSelecionado(bool) override { dm_.AtualizarSelecionado(); }
    db::Dataset& Lotes() override { return dm_.qryConsLotesEnvio(); }
    db::Dataset& Mestre() override { return dm_.qryConvenios(); }
    db::Dataset& Detalhe() override { return dm_.qryHistorico(); }
    void ImprimirRelatorio() override { dm_.ImprimirRelatorio(); }
    // The row is read before the dialog opens, and a null message or status counts as empty when
    // the manual mark is decided. A dialog from the context gets only the flag and has to make the
    // mark itself; the built-in one gets a callback. The lists are refreshed after either, even
    // when nothing was marked.
    void InformacaoDetalhe(QWidget* dono) override {
        db::Query& h = dm_.qryHistorico();
        if (!h.IsOpen() || h.IsEmpty()) return;
        const std::string mensagem = TextoDe(h, "MENSAGEM");
        const std::int64_t doc = h.FieldByName("PK_ZMV_FASE5_LOTE_DOC").AsInt64();
        const bool manual = servicos::OfereceMarcacaoManual(mensagem, TextoDe(h, "STATUS"));
        if (ctx_.abreInformacoes) {
            ctx_.abreInformacoes(dono, mensagem, doc, manual);
        } else {
            // the history is not the maintenance module's batch: the mark compares the status shown here
            const std::string status = TextoDe(h, "STATUS");
            // The callback holds its own copy of the status, so the mark is compared with what the
            // user saw even if the history row moves while the dialog is open.
            TFrmMuraveFase5Informacoes d(mensagem, dono,
                                         [status](std::int64_t chave) { MarcaEnvioManualFase5(chave, status); });
            d.FPKLoteDoc = doc;
            d.MostraMarcarManual(manual);
            d.exec();
        }
        // a mark made from the dialog shows at once
        dm_.AtualizaListas();
    }

private:
    TContextoTelaLotesFase5 ctx_;
    std::shared_ptr<QPointer<QWidget>> tela_;
};

}  // namespace

// Count columns are coloured by name alone, whatever their number: a 0 under "INVALIDO" is still
// red. Only the situation looks at the text, so "Retificação" becomes "retificação" and gives
// amber, while an unknown or empty situation falls through to green. Other columns, "GERADO" among
// them, get black rather than no colour.
std::optional<QColor> CorGradeLotesFase5(const std::string& campo, const std::string& texto) {
    if (campo == "INVALIDO" || campo == "REJEITADO") return kVermelho;
    if (campo == "RECEBIDO") return kAmbar;
    if (campo == "VALIDADO" || campo == "ARMAZENADO") return kVerde;
    if (campo == "SITUACAO_ENVIO") {
        const std::string v = os::Minusculas(texto);
        if (v == "substituído" || v == "substituido") return kCinza;
        if (v == "retificação" || v == "retificacao") return kAmbar;
        return kVerde;
    }
    return QColor(Qt::black);
}

// The same screen as the Fase 4 batches', with its own texts, columns, filters and buttons.
const TDefinicaoTelaLotes& DefinicaoTelaLotesFase5() {
    // Built once, on the first call, and shared by reference afterwards. The values are
    // positional, so their order has to follow the fields of TDefinicaoTelaLotes.
    static const TDefinicaoTelaLotes d{
        "TFrmMuraveFase5",
        "MURAVE Fase V - Prestação de contas",
        "Prestação de contas FASE V - MURAVE",
        "Por Lotes",
        "Por Convênio",
        "Lista de Convênios - MURAVE Fase V",
        "Histórico de Envios do Convênio Selecionado",
        {{"CODIGO", "Código", 60}, {"DTGERACAO", "Data Geração", 95}, {"SITUACAO_ENVIO", "Tipo Envio", 95},
         {"CONVENIOS_NUM", "Convênio(s)", 160}, {"NOME_EMPRESA", "Entidade", 250}, {"GERADO", "Gerados", 65},
         {"INVALIDO", "Inválidos", 65}, {"RECEBIDO", "Recebidos", 70}, {"REJEITADO", "Rejeitados", 70},
         {"VALIDADO", "Validados", 70}, {"ARMAZENADO", "Armazenados", 90}},
        {{"CONVENIO", "Código", 80}, {"NUMCONV", "Número Convênio", 125}, {"TIPO_AJUSTE", "Tipo de Ajuste", 140},
         {"COD_AJUSTE", "Código Ajuste MURAVE", 155}, {"OBJETO", "Objeto da Parceria", 260},
         {"STATUS_MURAVE", "Status MURAVE", 110}, {"TOTAL_ENVIOS", "Envios", 60}, {"ULTIMO_ENVIO", "Último Envio", 130},
         {"EH_AJUSTE_MURAVE_F5", "Ajuste F5", 70}},
        {{"LOTE_CODIGO", "Lote", 50}, {"DTGERACAO", "Data Lote", 130}, {"TIPO", "Tipo de Documento", 140},
         {"COD_AJUSTE", "Código Ajuste", 110}, {"RETIFICADO", "Retificado", 75}, {"STATUS", "Status MURAVE", 100},
         {"PROTOCOLO", "Protocolo", 150}, {"DTENVIO", "Data Envio", 130}, {"DTSTATUS", "Data Status", 130},
         {"AMBIENTE", "Ambiente", 110}, {"MENSAGEM", "Info.", 40}},
        CorGradeLotesFase5,
        CorGradeLotesFase5,
        {TFiltroTelaLotes::Entidade, TFiltroTelaLotes::Codigo, TFiltroTelaLotes::Usuario, TFiltroTelaLotes::Data,
         TFiltroTelaLotes::OcultarSubstituidos},
        {TBotaoTelaLotes::Visualizar, TBotaoTelaLotes::Excluir, TBotaoTelaLotes::Acoes, TBotaoTelaLotes::Relatorio},
        "MENSAGEM",
        {"RETIFICADO", "EH_AJUSTE_MURAVE_F5", "FASE5_STATUS_ENVIO"},
        [](const std::string& campo, const db::Value& valor) -> std::optional<std::string> {
            // A null or non-text situation is translated as an empty text instead of being
            // skipped, so this column gets its wording in each case.
            if (campo == "SITUACAO_ENVIO") {
                const auto* t = std::get_if<std::string>(&valor);
                return servicos::TextoSituacaoEnvio(t ? *t : std::string());
            }
            // Only an integer is translated here; a null or another type goes on to the final
            // return, which gives no replacement text.
            if (campo == "AMBIENTE") {
                const auto* n = std::get_if<std::int64_t>(&valor);
                if (n) return servicos::TextoAmbienteLote(static_cast<int>(*n));
            }
            return std::nullopt;
        },
        true,
        "FILTROS",
    };
    return d;
}

// Creates the empty shared pointer and delegates, because the adapter and the constructor body
// below need the same one.
TFrmMuraveFase5::TFrmMuraveFase5(servicos::TDmMuraveFase5& dm, TContextoTelaLotesFase5 contexto, QWidget* parent)
    : TFrmMuraveFase5(dm, std::move(contexto), std::make_shared<QPointer<QWidget>>(), parent) {}

// The base class takes the finished adapter, so `this` cannot be handed over as a widget at that
// point. `tela` is copied into the adapter, not moved, since the body still has to fill it. As a
// QPointer it turns null when the screen is destroyed, so a late hook passes a null owner and not
// a dangling one.
TFrmMuraveFase5::TFrmMuraveFase5(servicos::TDmMuraveFase5& dm, TContextoTelaLotesFase5 contexto,
                                 std::shared_ptr<QPointer<QWidget>> tela, QWidget* parent)
    : TFrmMuraveFase4(DefinicaoTelaLotesFase5(), std::make_unique<TModuloFase5>(dm, std::move(contexto), tela), parent) {
    *tela = this;
}

}  // namespace qvor::murave::telas
