#pragma once
// The general analysis of the Fase 5 submission: before any selection or batch, the user sees which
// accountability documents would fail. For every QVOR entity, third-sector entity (partner) and kind it
// fetches from QEL the document of every agreement flagged for Fase 5, validates it as a generation run
// does and shows the findings in a four-level tree. Nothing is saved and no status changes.
//
// The analysis runs on a thread of its own with a connection of its own, cloned from the main one with
// the partition context; each QEL call shows the QEL client's wait window. The panel's calls reach the
// main thread through the executor, which the analysis waits for. While it runs a second analysis is
// not started and the window cannot close (Trabalhando). The schemas come from the snapshot shared
// with the generation runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MURAVE/servicos/GeracaoFase4.h"
#include "MURAVE/servicos/Servicos.h"

namespace qvor::db {
class Connection;
class MemTable;
}  // namespace qvor::db
namespace qvor::integracao {
class TIntegracaoQEL;
}
namespace qvor::json {
class JsonValue;
}
namespace qvor::os {
class IRelogio;
}

namespace qvor::murave::servicos {

class TDmMuraveFase5;

// The images of the analysis tree: 8 being analysed, 53 correct, 38 incorrect, 32 a finding.
inline constexpr int kImagemAnaliseAnalisando = 8;
inline constexpr int kImagemAnaliseCorreta = 53;
inline constexpr int kImagemAnaliseIncorreta = 38;
inline constexpr int kImagemAnaliseAchado = 32;

// The entry "Todos" of both entity lists.
inline constexpr const char* kTodosAnaliseFase5 = "Todos";

// What the analysis shows and reads on its window. Node handles are the panel's own (0 and above); the
// root is -1.
class IPainelAnaliseFase5 {
public:
    virtual ~IPainelAnaliseFase5() = default;
    // The entries chosen in the two lists ("Todos" or "<code> - <name>").
    virtual std::string EntidadeQvorEscolhida() const = 0;
    virtual std::string EntidadeQelEscolhida() const = 0;
    // Both lists, "Todos" first; "Todos" is selected in both.
    virtual void PreencheListas(const std::vector<std::string>& qvor, const std::vector<std::string>& qel) = 0;
    // While an analysis runs: the lists and "&Analisar" off.
    virtual void Analisando(bool ativo) = 0;
    // Empties the tree and holds its painting until Conclui.
    virtual void LimpaArvore() = 0;
    virtual int AdicionaNo(int pai, const std::string& texto, int imagem, jsonschema::IErrorPtr achado) = 0;
    virtual void ImagemNo(int no, int imagem) = 0;
    // The end of an analysis: the tree painted again with every node shown.
    virtual void Conclui() = 0;
};

// What the analysis works with.
struct TContextoAnaliseFase5 {
    db::Connection* principal = nullptr;  // read at the window's creation; the analysis clones it
    int particao = -1;
    int exercicio = 0;
    std::string cnpjCliente;       // the client's section of MURAVE.INI
    std::string arquivoMuraveIni;  // MURAVE.INI (the SIAFI code)
    std::function<integracao::TIntegracaoQEL*()> qel;  // empty: the integrations' client
    TDmMuraveFase5* fase5 = nullptr;                   // the third-sector entity table (empty: start-up's)
    const os::IRelogio* relogio = nullptr;             // nullptr: the program's clock
    TExecutorPrincipal executor;                       // empty: in place
};

// The code written before " - " in a list entry, as an integer; nothing for "Todos" or an entry that
// does not start with a whole number followed by " - ".
std::optional<std::int64_t> CodigoDaEntradaFase5(const std::string& entrada);


class TDmMuraveFase5AnaliseGeral : public TModuloInicial {
public:
    TDmMuraveFase5AnaliseGeral();
    ~TDmMuraveFase5AnaliseGeral() override;

    static TDmMuraveFase5AnaliseGeral* Instancia();

    void DefineAnalise(TContextoAnaliseFase5 contexto, IPainelAnaliseFase5* painel);
    void LiberaPainel(IPainelAnaliseFase5* painel);
    IPainelAnaliseFase5* Painel() const { return painel_; }

    // The QVOR entities (EMPRESA, NOME, CGC of TABEMPRESA) and the agreements of the last analysis
    // (CONVENIO, TIPO_NOME, TIPO, EMPRESA, CODIF, FORNECEDOR, INSMF, NOME, ESPECIF, DATA, PRAZO, VALOR,
    // FASE5_STATUS_ENVIO).
    db::MemTable& mmtblEntidades() { return *entidades_; }
    db::MemTable& mmtblConvenios() { return *convenios_; }

    // The window's creation: QEL tested and the third-sector table loaded, the QVOR entities loaded on
    // the main connection, both lists filled.
    void AtualizaDados();
    void AtualizaEntidades();
    // Loads the agreements into `tabela` through `conexao`: those flagged "S" for Fase 5 whose partner is
    // paired with them in TS_ENTIDADE_CONV.
    static void AtualizaConvenios(db::Connection& conexao, int particao, db::MemTable& tabela);

    // "&Analisar": the choice is read on the main thread, the analysis starts on its own thread;
    // nothing while one runs.
    void Analisar();
    bool Trabalhando() const { return corrida_.Trabalhando(); }
    // Waits for a finished analysis's thread (tests, shutdown); never while it needs the main thread.
    void AguardaTermino();

private:
    struct Execucao;
    void Executa(std::shared_ptr<Execucao> ex);

    TContextoAnaliseFase5 contexto_;
    IPainelAnaliseFase5* painel_ = nullptr;
    std::unique_ptr<db::MemTable> entidades_, convenios_;
    // The fetched documents of the last analysis: the findings in the tree point into them.
    std::vector<std::shared_ptr<json::JsonValue>> documentosArvore_;
    TCorridaGeracao corrida_;  // last: an analysis still going ends before the members above go
};

}  // namespace qvor::murave::servicos
