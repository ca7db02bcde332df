// The accounting-registers document in the court's earlier layout, as the entity re-send writes it: the
// descriptor, then one record per staged row marked for re-sending, kind by kind, and the save under the
// re-send file name. The rows come in memory (the re-send screen reads them from the staging tables
// ZMV_CAD_*, each kind's rows in ascending order of their code); every value is the column's text.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "monthly/xml/DocumentoMensal.h"
#include "monthly/xml/UCadastrosContabeis.h"
#include "platform/xml/Documento.h"

namespace qvor::monthly::xml {

// ZMV_CAD_APLICACAO
struct LinhaReenvioAplicacao {
    std::string fixo;      // FIXO (whole number)
    std::string variavel;  // VARIAVEL (whole number)
    std::string fundeb;    // FUNDEB: "N" the plain pair, anything else (empty included) the FUNDEB pair
    std::string nome;      // NOME
    std::string operacao;  // OPERACAO
};

// ZMV_CAD_BANCARIO
struct LinhaReenvioBancario {
    std::string codigoBanco;        // CODIGOBANCO
    std::string codigoAgencia;      // CODIGOAGENCIA
    std::string dvCodigoAgencia;    // DVCODIGOAGENCIA, written when not blank
    std::string nomeAgencia;        // NOMEAGENCIA
    std::string contaCorrente;      // CONTACORRENTE
    std::string dvContaCorrente;    // DVCONTACORRENTE, written when not blank
    std::string tipoContaCorrente;  // TIPOCONTACORRENTE (whole number)
    std::string nomeContaCorrente;  // NOMECONTACORRENTE
    std::string codFonteRec;        // CODFONTEREC
    std::string codigoAplicacao;    // CODIGOAPLICACAO, written when not blank
    std::string operacao;           // OPERACAO
};

// ZMV_CAD_FORNECEDOR
struct LinhaReenvioFornecedor {
    std::string tipo;    // TIPO: identification code ("01" CNPJ, "02" CPF, "03" special, other generic)
    std::string numero;  // NUMERO
    std::string nome;    // NOME
    std::string logradouro, bairro, cidade, uf, cep;  // address columns, each written when not blank
    std::string fornecimento;                         // FORNECIMENTO, written when not blank
    std::string operacao;                             // OPERACAO
};

// ZMV_CAD_GENERICA
struct LinhaReenvioGenerica {
    std::string tipo;      // TIPO
    std::string numero;    // NUMERO
    std::string nome;      // NOME
    std::string operacao;  // OPERACAO
};

// ZMV_CAD_HISTORICO
struct LinhaReenvioHistorico {
    std::string numero;          // NUMERO (commitment number, written as stored)
    std::string ano;             // ANO
    std::string uo;              // UO (whole number)
    std::string ue;              // UE (whole number)
    std::string numeroContrato;  // NUMEROCONTRATO, written when not blank
    std::string anoContrato;     // ANOCONTRATO, written when not blank
    std::string historico;       // HISTORICO
    std::string operacao;        // OPERACAO
};

// ZMV_CAD_CONVENIOINICIAL
struct LinhaReenvioConvenioInicial {
    std::string numeroConvenio;       // NUMEROCONVENIO (read as a whole number, written without leading zeros)
    std::string anoConvenio;          // ANOCONVENIO
    std::string tipoConvenio;         // TIPOCONVENIO
    std::string orgaoConcedente;      // ORGAOCONCEDENTE
    std::string fonteRecurso;         // FONTERECURSO
    std::string codigoAplicacao;      // CODIGOAPLICACAO
    std::string tipoDocumento;        // TIPODOCUMENTO: identification code of the beneficiary
    std::string numeroDocumento;      // NUMERODOCUMENTO
    std::string tipoLegislacao;       // TIPOLEGISLACAO (whole number)
    std::string numeroLegislacao;     // NUMEROLEGISLACAO
    std::string numeroProcessoOrgao;  // NUMEROPROCESSOORGAO
    std::string dataAssinatura;       // DATAASSINATURA
    std::string dataTermino;          // DATATERMINO
    std::string objeto;               // OBJETO
    std::string operacao;             // OPERACAO
};

// ZMV_CAD_CONTRATOINICIAL
struct LinhaReenvioContratoInicial {
    std::string numeroContrato;       // NUMEROCONTRATO (read as a whole number, written without leading zeros)
    std::string anoContrato;          // ANOCONTRATO
    std::string tipoContratacao;      // TIPOCONTRATACAO (whole number)
    std::string tipoDocumento;        // TIPODOCUMENTO: identification code of the contractor
    std::string numeroDocumento;      // NUMERODOCUMENTO
    std::string numeroProcessoOrgao;  // NUMEROPROCESSOORGAO
    std::string objeto;               // OBJETO
    std::string dataAssinatura;       // DATAASSINATURA
    std::string dataTermino;          // DATATERMINO
    std::string operacao;             // OPERACAO
};

// ZMV_CAD_ADCONVENIO (number and year of the amended agreement) and ZMV_CAD_ADCONTRATO (of the amended
// contract).
struct LinhaReenvioAditivo {
    std::string numeroTermo;         // NUMEROTERMO
    std::string anoEmissao;          // ANOEMISSAO
    std::string numero;              // the amended agreement's or contract's number (read as a whole number)
    std::string ano;                 // its year
    std::string descricaoAlteracao;  // DESCRICAOALTERACAO
    std::string dataAssinatura;      // DATAASSINATURA
    std::string operacao;            // OPERACAO
};

// The marked rows of one entity and month, each kind in the order it is written.
struct CadastrosReenvioEntidade {
    std::vector<LinhaReenvioAplicacao> aplicacoes;
    std::vector<LinhaReenvioBancario> bancarios;
    std::vector<LinhaReenvioFornecedor> fornecedores;
    std::vector<LinhaReenvioGenerica> genericas;
    std::vector<LinhaReenvioHistorico> historicos;
    std::vector<LinhaReenvioConvenioInicial> conveniosIniciais;
    std::vector<LinhaReenvioContratoInicial> contratosIniciais;
    std::vector<LinhaReenvioAditivo> aditivosConvenio;
    std::vector<LinhaReenvioAditivo> aditivosContrato;
};

struct PedidoReenvioEntidade {
    std::string entidade;        // the entity's ledger code as typed; digits only (it goes into the file name)
    int entidadeTribunal = 0;    // the entity's court code (0 when it has none)
    int anoExercicio = 0;        // the fiscal year (MEXER); it also names the schema
    std::string mes;             // the month as the re-send screen lists it (MesesReenvioEntidade)
    std::string municipio;       // the municipality code
    std::string dataCriacao;     // the day of writing, "YYYY-MM-DD"
    std::string baseNamespace;   // the court's namespace base (setting)
};

// The month texts of the re-send screen: "Janeiro" to "Dezembro" and "13º Encerramento " (with its blank).
const std::vector<std::string>& MesesReenvioEntidade();

// Checks the values that go into names (entity code of digits, a listed month, a four-digit fiscal year);
// std::invalid_argument with a Portuguese message otherwise.
void ValidaPedidoReenvioEntidade(const PedidoReenvioEntidade& pedido);

// "CadastrosContabeis_A_Reenvio_entidade_qvor_" + entity + "_" + fiscal year + "_" + month + ".XML".
std::string NomeArquivoReenvioEntidade(const PedidoReenvioEntidade& pedido);

// Told of each step of the building: the descriptor (1 record) and each kind with its row count, then each
// record written. Before a kind's rows are counted it is asked to load them (Carrega): an observer that reads
// the rows kind by kind fills that kind of the rows handed to the building then, so that a failure to read a
// kind comes while the kinds before it stand written.
class IProgressoReenvioEntidade {
public:
    virtual ~IProgressoReenvioEntidade() = default;
    virtual void Carrega(const std::string& elemento) { (void)elemento; }
    virtual void Passo(const std::string& elemento, std::size_t registros) = 0;
    virtual void Registro() {}
};

struct DocumentoReenvioEntidade {
    qvor::xml::TXMLDocument documento;
    UCadastrosContabeis::TXMLCadastrosContabeis_t raiz;
};

// Builds the document in memory. A whole-number column that does not hold one raises ErroConversao; any
// failure leaves nothing behind but the exception.
DocumentoReenvioEntidade MontaReenvioEntidade(const PedidoReenvioEntidade& pedido,
                                              const CadastrosReenvioEntidade& cadastros,
                                              IProgressoReenvioEntidade* progresso = nullptr);

// Hands the document to the saver under the re-send name in the folder, with the wait window; on failure
// shows the collector message and passes the failure on. Returns the written file.
std::filesystem::path SalvaReenvioEntidade(const qvor::xml::TXMLDocument& documento,
                                           const PedidoReenvioEntidade& pedido,
                                           const std::filesystem::path& pastaSaida, ISalvadorXML& salvador,
                                           shell::INotificador& notificador);

}  // namespace qvor::monthly::xml
