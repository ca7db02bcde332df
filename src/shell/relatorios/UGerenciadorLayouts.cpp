/*
 * Manages the stored layouts of one report: choosing, editing, copying, renaming, deleting, and
 * moving them to and from files. One working report, relatorio_, receives whichever layout is in
 * hand, so most actions overwrite what it held. Preenche rereads the entries by form and report
 * name and drops the selection. Store writes go through Grava, which passes an exception's text to
 * TrataErroRestricao and returns false.
 */
#include "shell/relatorios/UGerenciadorLayouts.h"

#include "platform/db/Dataset.h"
#include "platform/os/Caminho.h"
#include "platform/report/LayoutJson.h"
#include "platform/report/RenderizaRelatorio.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/uAppException.h"
#include "shell/relatorios/Interacao.h"

#include <filesystem>

namespace qvor::shell::relatorios {

namespace {

const std::string kCrLf = "\r\n";
const std::string kDq = "\"";

ui::ResultadoModal Pergunta(const std::string& texto, const std::string& titulo, ui::TipoDialogo tipo) {
    return MostraDialogoPadrao(texto, tipo, {ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Sim, titulo);
}

void Mensagem(const std::string& texto, const std::string& titulo, ui::TipoDialogo tipo) {
    MostraDialogoPadrao(texto, tipo, {ui::Botao::OK}, ui::Botao::OK, titulo);
}

using os::Maiusculas;

}  // namespace

// The form name is upper-cased once here, so the store calls all use the same spelling.
TGerenciadorLayouts::TGerenciadorLayouts(TArmazemLayouts& armazem, const std::string& formulario,
                                         const std::string& arquivo, report::Relatorio& relatorio,
                                         report::Relatorio& original, const std::string& pastaLayouts)
    : armazem_(armazem), formulario_(Maiusculas(formulario)), arquivo_(arquivo), relatorio_(relatorio),
      original_(original) {
    // Without a file name or a layouts folder, original_ stays as the caller passed it.
    if (!arquivo_.empty() && !pastaLayouts.empty()) {
        // The original starts as a copy of the layout the report held when the manager opened.
        std::filesystem::path tmp = std::filesystem::path(pastaLayouts) / "TMP";
        std::filesystem::create_directories(tmp);
        std::filesystem::path copia = tmp / ("RELTMP_" + arquivo_);
        std::error_code ec;
        // The error_code form keeps a failed removal of an old copy from throwing.
        std::filesystem::remove(copia, ec);
        // Going through a file gives original_ a layout of its own: what is later loaded into
        // relatorio_ does not reach it, and Incluir can start from it.
        report::SalvaLayoutArquivo(relatorio_, copia.string());
        report::CarregaLayoutArquivo(original_, copia.string());
    }
}

void TGerenciadorLayouts::Preenche() {
    entradas_.clear();
    for (LinhaLayout& l : armazem_.Lista(formulario_, relatorio_.nome)) entradas_.push_back({std::move(l)});
    // The old index would point at whatever entry now stands in that place.
    selecionada_ = -1;
}

const EntradaLista* TGerenciadorLayouts::Atual() const {
    // The result points into entradas_ and is invalid once the list is refilled or an entry
    // erased, so callers copy the pk when they need it later.
    if (selecionada_ < 0 || selecionada_ >= static_cast<int>(entradas_.size())) return nullptr;
    return &entradas_[selecionada_];
}

bool TGerenciadorLayouts::Seleciona(int indice) {
    if (indice < 0 || indice >= static_cast<int>(entradas_.size())) return false;
    // The selection moves before the load and stays on the entry if that fails; the entry states
    // below change only after a load that worked.
    selecionada_ = indice;
    try {
        report::CarregaLayout(relatorio_, armazem_.Layout(entradas_[indice].linha.pk));
        // The preview: a layout whose pages cannot be laid out is not taken as loaded.
        if (PreviaAtiva()) report::PaginaRelatorio(relatorio_);
    } catch (const std::exception& e) {
        Mensagem(e.what(), {}, ui::TipoDialogo::Erro);
        return false;
    }
    // Resetting them all first leaves a single entry marked as loaded, which Alterar relies on
    // when Grade() is false.
    for (EntradaLista& e : entradas_) e.estado = EstadoEntrada::Listado;
    entradas_[indice].estado = EstadoEntrada::Carregado;
    return true;
}

bool TGerenciadorLayouts::PreviaAtiva() const {
    // With Grade() true there must be a source, and a dataset must be open; another kind of source
    // is enough by itself. Otherwise Seleciona loads the layout without paginating it.
    if (!Grade()) return true;
    if (!relatorio_.dados) return false;
    auto* fonte = dynamic_cast<const report::FonteDataset*>(relatorio_.dados);
    return !fonte || fonte->GetDataset().IsOpen();
}

// Callers whose next step depends on the write check the result: Excluir and Renomear change the
// list only on true.
bool TGerenciadorLayouts::Grava(const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const std::exception& e) {
        TrataErroRestricao(e.what());
        return false;
    }
}

void TGerenciadorLayouts::AvisoCancelar() {
    Mensagem("Você clicou em " + kDq + "Cancelar" + kDq + ". O Relatório não foi Salvo", "Atenção",
             ui::TipoDialogo::Informacao);
}

void TGerenciadorLayouts::AvisoProtegido(const std::string& texto) {
    if (Grade()) Mensagem(texto, "Atenção", ui::TipoDialogo::Aviso);
    else Mensagem(texto, {}, ui::TipoDialogo::Informacao);
}

void TGerenciadorLayouts::Incluir() {
    // The flag stays set when this returns, also after Cancel; Padrao, Original and Ok clear it.
    emEdicao_ = true;
    std::string bytes;
    try {
        // A new layout starts from the original, whichever one was loaded before. This happens
        // ahead of the name question, so after Cancel relatorio_ holds the original layout.
        report::CarregaLayout(relatorio_, report::SalvaLayout(original_));
        bytes = report::SalvaLayout(relatorio_);
    } catch (const std::exception&) {
        // Unlike a store error, which Grava handles, this one leaves the method.
        throw report::ErroLayout("Falha ao Restaurar Layout Laser");
    }
    auto nome = PedeNomeRelatorio("Nome do Relatório", {});
    if (!nome) {
        AvisoCancelar();
        return;
    }
    Grava([&] { armazem_.Inclui(formulario_, relatorio_.nome, *nome, bytes); });
    Preenche();
}

void TGerenciadorLayouts::Alterar() {
    const EntradaLista* e = Atual();
    if (!e) return;
    if (e->linha.protegido) {
        AvisoProtegido("Esse Relatório não Pode Sofrer Alteração" + kCrLf + "Se Desejar Altera-lo Clique em " + kDq +
                       "Opções" + kDq + " >> " + kDq + "Copiar" + kDq + " e Salve com outro nome!");
        return;
    }
    // With Grade() false the entry must first have been loaded by Seleciona; otherwise being
    // selected is enough, as the layout is read again below.
    if (!Grade() && e->estado != EstadoEntrada::Carregado) {
        Mensagem("Selecionar o relatório e aguardar o carregamento do layout !", {}, ui::TipoDialogo::Informacao);
        return;
    }
    int64_t pk = e->linha.pk;
    // Editing starts from the stored layout, so changes the user declined to save earlier do not
    // come back.
    report::CarregaLayout(relatorio_, armazem_.Layout(pk));
    InteracaoAtual().EditaLayout(relatorio_);
    if (Pergunta("Deseja Salvar as Alterações feitas no Relatório Selecionado?", "Salvar alterações",
                 ui::TipoDialogo::Confirmacao) == ui::ResultadoModal::Sim) {
        // Answering No leaves the store untouched, while relatorio_ keeps the edited layout until
        // the next load.
        std::string bytes = report::SalvaLayout(relatorio_);
        Grava([&] { armazem_.GravaLayout(pk, bytes); });
    }
}

void TGerenciadorLayouts::Excluir() {
    const EntradaLista* e = Atual();
    if (!e) return;
    if (e->linha.protegido) {
        AvisoProtegido("Esse Relatório não Pode ser Excluído" + kCrLf + "Se Desejar Altera-lo Clique em " + kDq +
                       "Opções" + kDq + " >> " + kDq + "Copiar" + kDq);
        return;
    }
    if (Pergunta("Confirma Exclusão do Relatório Selecionado?", "Excluir Relatório", ui::TipoDialogo::Confirmacao) !=
        ui::ResultadoModal::Sim)
        return;
    int64_t pk = e->linha.pk;
    bool existe = false;
    // The list on screen may be older than the store, so the row is looked up again; one that is
    // gone gives the failure message instead of a delete.
    for (const LinhaLayout& l : armazem_.Lista(formulario_, relatorio_.nome)) existe = existe || l.pk == pk;
    if (!existe) {
        if (Grade()) Mensagem("Falha ao Tentar Excluir Relatório", "Atenção", ui::TipoDialogo::Erro);
        else Mensagem("Falha ao Tentar Excluir Relatório", "Falha Excluir", ui::TipoDialogo::Informacao);
        return;
    }
    if (Grava([&] { armazem_.Exclui(pk); })) {
        // The list has not been refilled since Atual, so selecionada_ still names the deleted
        // entry. Erasing just that one keeps the states of the others.
        entradas_.erase(entradas_.begin() + selecionada_);
        selecionada_ = -1;
        previaDescartada_ = true;
    }
}

void TGerenciadorLayouts::Renomear() {
    const EntradaLista* e = Atual();
    if (!e) return;
    if (e->linha.protegido) {
        AvisoProtegido("Esse Relatório não Pode Sofre Alteração" + kCrLf + "Se Desejar Altera-lo Clique em " + kDq +
                       "Opções" + kDq + " >> " + kDq + "Copiar" + kDq);
        return;
    }
    auto r = InteracaoAtual().PedeTexto("Gerador de Relatórios", "Novo nome do Relatório", e->linha.nome);
    if (!r) return;
    // An empty answer and one of blanks and tabs alone both end here with a message; Cancel
    // returned above without one.
    if (r->find_first_not_of(" \t") == std::string::npos) {
        Mensagem("Nome de Relatório Inválido", "Validação", ui::TipoDialogo::Aviso);
        return;
    }
    std::string nome = CortaNome(*r);
    int64_t pk = e->linha.pk;
    int i = selecionada_;
    // The entry gets the same shortened name as the store, and in place, so the selection
    // survives, unlike after Incluir or Copiar.
    if (Grava([&] { armazem_.Renomeia(pk, nome); })) entradas_[i].linha.nome = nome;
}

void TGerenciadorLayouts::Copiar() {
    const EntradaLista* e = Atual();
    // With nothing selected, the command just rereads the list.
    if (!e) {
        Preenche();
        return;
    }
    int64_t pk = e->linha.pk;
    auto nome = PedeNomeRelatorio("Nome do Relatório", {});
    if (!nome) {
        AvisoCancelar();
        return;
    }
    // The copy takes the stored bytes, not what relatorio_ holds, so unsaved edits stay out of it.
    // Reading them inside the action lets Grava handle a failed read like a failed write.
    Grava([&] { armazem_.Inclui(formulario_, relatorio_.nome, *nome, armazem_.Layout(pk)); });
    Preenche();
}

void TGerenciadorLayouts::SalvarEmArquivo() {
    const EntradaLista* e = Atual();
    if (!e) {
        Mensagem("Selecione um Relatório", "Validação", ui::TipoDialogo::Aviso);
        return;
    }
    auto arq = InteracaoAtual().ArquivoSalvar("Bresanto Relatorio|*.RTM", SemSimbolos(e->linha.nome) + ".RTM");
    if (!arq) return;
    // The stored layout passes through relatorio_, which holds it from then on. This runs outside
    // Grava, so an exception goes to the caller.
    report::CarregaLayout(relatorio_, armazem_.Layout(e->linha.pk));
    report::SalvaLayoutArquivo(relatorio_, *arq);
}

void TGerenciadorLayouts::CarregarDeArquivo() {
    auto arq = InteracaoAtual().ArquivoAbrir(Grade() ? "Bresanto Relatórios (RTM)|*.RTM|Todos (*.*)|*.*"
                                                     : "Bresanto Relatórios (RTM,EMP)|*.RTM;*.EMP|Todos (*.*)|*.*");
    if (!arq) return;
    auto nome = PedeNomeRelatorio("Nome do Relatório", {});
    if (!nome) {
        AvisoCancelar();
        return;
    }
    std::string bytes = report::LeArquivo(*arq);
    report::CarregaLayout(relatorio_, bytes);   // a file that is not a template stops here
    // The bytes stored are those of the file, not a new save of the loaded report.
    Grava([&] { armazem_.Inclui(formulario_, relatorio_.nome, *nome, bytes); });
    Preenche();
}

void TGerenciadorLayouts::Padrao() {
    if (entradas_.empty()) return;
    if (const EntradaLista* e = Atual()) {
        std::string novo = "S";
        // With Grade() true this is a switch: "N" becomes "S", and other values become "N". With
        // it false the entry is set to "S", even if it already was.
        if (Grade()) novo = e->linha.padrao == "N" ? "S" : "N";
        int64_t pk = e->linha.pk;
        Grava([&] { armazem_.DefinePadrao(pk, novo); });
    }
    emEdicao_ = false;
    Preenche();
}

void TGerenciadorLayouts::Original() {
    if (entradas_.empty()) return;
    if (Pergunta("Tem certeza que deseja voltar o Layout Original ?", "Atenção", ui::TipoDialogo::Confirmacao) !=
        ui::ResultadoModal::Sim)
        return;
    emEdicao_ = true;
    // The result is kept because the list is reread either way, but success is announced only
    // after a write that worked.
    bool ok = Grava([&] { armazem_.LimpaPadroes(formulario_, relatorio_.nome); });
    emEdicao_ = false;
    Preenche();
    if (ok)
        Mensagem("Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior...", {},
                 ui::TipoDialogo::Informacao);
}

void TGerenciadorLayouts::Ok() {
    // Every change was written when it was made: nothing is pending here.
    emEdicao_ = false;
    if (!Grade()) Mensagem("Informações salvas com sucesso!", {}, ui::TipoDialogo::Informacao);
}

void TdmRelatorios::AbrirGerenciadorLayout(const std::string& formulario, const std::string& arquivo,
                                           report::Relatorio& relatorio, report::Relatorio& original) {
    TGerenciadorLayouts g(Armazem(), formulario, arquivo, relatorio, original, Contexto().pastaLayouts);
    MostraGerenciador(g);
    // Reset comes after the manager has closed, since its actions load layouts into relatorio for
    // as long as it runs.
    relatorio.Reset();
}

}  // namespace qvor::shell::relatorios
