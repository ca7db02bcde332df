#pragma once
// The generation run of the annual accounts screen, without widgets: the pre-checks, the documents
// checked on the screen (the balance sheets through a writer plugged in by its owner, the court-ordered-
// debts map here) and the end step. It works on the connection of the monthly kernel it is given (the
// run's own), reports through that kernel (file log, bars, error log, boxes through the dialog presenter)
// and keeps the run summary in its own TdmAuxiliar.
//
//   TdmMensais kernel(dm, conexao);  kernel.DefineTela(&tela);
//   TdmAuxiliar aux(conexao, particao);
//   TExecucaoAnual run(kernel, aux, opcoes);
//   run.Executa({/*tipo*/ 0, "1", {false, false, true, false}});
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "monthly/anual/udmAuxiliar.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/DocumentoMensal.h"

namespace qvor::os {
class IRelogio;
}

namespace qvor::monthly::anual {

// The texts of the run.
inline constexpr const char* kSemTipoPacote = "Selecione o tipo de pacote a ser gerado!!!";
inline constexpr const char* kSemEntidadeIsolado = "Selecione a Entidade para Gerar o Movimento Isolado!!!";
inline constexpr const char* kEntidadesSemCodigoMurave =
    "Existem empresas sem especificação do codigo murave fornecido pelo TCE. Entre na opção \"Configurações "
    "Iniciais\" e informe o codigo Murave de cada uma das entidades existentes!";
inline constexpr const char* kSemSiafi =
    "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do município!";
inline constexpr const char* kSemEntidadeContabil =
    "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" "
    "\"Informações da Entidade\" e especifique a Entidade Contábil referente a este controle contábil!";
inline constexpr const char* kSemDiretorio =
    "O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na opção \"Configurações "
    "Iniciais\" e  especifique!";
inline constexpr const char* kDiretorioNaoCriado =
    "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!";
inline constexpr const char* kNenhumaOpcao = "Nenhuma opção foi selecionada para Geração do XML!!!";
inline constexpr const char* kArquivosComErro = "Existem Arquivos Gerados com Erro!!!\rVerifique o Log de Erros!!!";
inline constexpr const char* kArquivosGerados = "Arquivos gerados com sucesso!";
inline constexpr const char* kOperacaoCancelada = "Operação Cancelada!!!";
inline constexpr const char* kInteracaoDireta =
    "Esta opção deve ser efetuada via Interação Direta efetuando Login no site do Murave!";
inline constexpr const char* kInformativoSemPrecatorio =
    "Informativo: Não foi informado nenhum precatório no cadastro de dívida do módulo contas";
inline constexpr const char* kBalancosNaoGerados =
    "ERRO: O arquivo de Balanços não é gerado por esta versão do programa!";
// The question of a missing output folder.
std::string PerguntaCriaDiretorio(const std::string& pasta);

// The check-list items of the screen.
inline constexpr int kItemBalancos = 0;
inline constexpr int kItemContratosConcessao = 1;
inline constexpr int kItemPrecatorios = 2;
inline constexpr int kItemRelatorioAtividades = 3;

// The description of a debt type (the "\t" is one tab); empty for a code outside 0 to 6.
std::string DescricaoTipoPrecatorio(int codigo);

// What the screen hands to a run.
struct PedidoAnual {
    int tipo = -1;             // package: -1 none, 0 "ISOLADO", 1 "CONJUNTO"
    std::string entidade;      // ENTIDADE: the chosen entity's code, empty when none
    std::array<bool, 4> itens{};  // the check list
};

struct OpcoesAnual {
    std::string baseNamespace;                     // the court's namespace base (setting)
    xml::ISalvadorXML* salvador = nullptr;         // the shared XML file saver (required for the map)
    shell::INotificador* notificador = nullptr;  // the wait window (optional)
    const os::IRelogio* relogio = nullptr;         // null: the program's clock
    // The balance-sheets writer; empty: an item 0 checked is logged as not generated.
    std::function<void(class TExecucaoAnual&)> gerarBalancos;
    // Shows or hides the screen's "&Imprimir Balanços" (optional; called from the run's thread).
    std::function<void(bool)> mostraBtnImp;
};

enum class ResultadoAnual {
    PreCondicao,  // a pre-check stopped the run (its message shown)
    Gerado,       // "Arquivos gerados com sucesso!"
    ComErros,     // "Existem Arquivos Gerados com Erro!!!"
};

class TExecucaoAnual {
public:
    TExecucaoAnual(TdmMensais& kernel, TdmAuxiliar& aux, OpcoesAnual opcoes);

    // Steps 1 to 19. A generator's exception ends the run after the end step and goes on to the caller; a
    // silent abort (db::AbortError, a cancel seen inside a generator) ends it as cancelled.
    ResultadoAnual Executa(const PedidoAnual& pedido);

    // ---- the run state the generators read ----
    int TipoIndex = -1;
    std::string TipoTexto() const { return TipoIndex == 0 ? "ISOLADO" : TipoIndex == 1 ? "CONJUNTO" : ""; }
    std::string TCE = "0", ANO, SIAFI, ENTIDADE, CODMURAVE, EMPRESA_CLIENTE, CAMINHO_SAIDA;
    bool ERROGERAL = false;
    bool GERA_CODIGO_MURAVE = false;
    int MEXER = 0;

    // ---- the routines the generators use ----
    // A file-list row (status being filled) and its run-summary row.
    void Insere(const std::string& Descricao);
    // The statement on the summary module's QrGeral and its file-list row; a failure is reported in the run.
    bool SQL(const std::string& NODE, const ComandoAnual& S);
    // The error step: an error-log line, ERROGERAL, the current row's status 0.
    void Erro(const std::string& mensagem);
    // The cancel mark (the screen's "Cancelar").
    bool Cancelado() const { return k_.CANCELA(); }

    // The court-ordered-debts map.
    void GerarMapaPrecatorios();

    TdmMensais& Kernel() { return k_; }
    TdmAuxiliar& Auxiliar() { return aux_; }
    const OpcoesAnual& Opcoes() const { return o_; }
    // The map's path once the name is known.
    const std::filesystem::path& ArquivoPrecatorios() const { return arquivoPrecatorios_; }

private:
    bool PreVerificacoes(const PedidoAnual& pedido);
    void Para(const std::string& mensagem);
    void FimEtapa();

    TdmMensais& k_;
    TdmAuxiliar& aux_;
    OpcoesAnual o_;
    std::filesystem::path arquivoPrecatorios_;
};

}  // namespace qvor::monthly::anual
