#pragma once
// The frame of the contract-execution documents (works requirements, execution, fiscal documents, payments): one
// descriptor per document (file, texts, root, namespaces and prefix roles, document type, batch counter, file-log
// table) and the set-up every one of them makes of its document. Each generator stands on
// TGeradorExecucaoContrato and writes through the bid frame's completion (GeraDocumento).
//
//   class TGeradorX final : public TGeradorExecucaoContrato {
//   public:
//       explicit TGeradorX(std::string base) : TGeradorExecucaoContrato(DocumentoExecucao::Pagamento, std::move(base)) {}
//       bool Escreve(TExecucaoLicitacao& run) override {
//           ... run.AbreConsulta(Documento().descricao, consulta, run.QrGeral) ...
//           auto raiz = PreparaDocumento<P::TXMLPagamento>(run);   // namespaces, schema location, Descritor
//           ...
//       }
//   };
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "bids/ConversoesContrato.h"
#include "bids/GeradorLicitacao.h"
#include "platform/xml/Documento.h"

namespace qvor::bids {

enum class DocumentoExecucao { ExigenciasObras, Execucao, DocumentoFiscal, Pagamento };

struct DescritorDocumentoExecucao {
    const char* nomeBase;        // the file's base name: "_LT" and the batch replace its ".XML"
    const char* descricao;       // the file-log row's description and the selection's
    const char* raiz;            // the root element, as bound
    const char* caminho;         // the namespace path of the document ("exigenciasobras")
    const char* prefixos[3];     // the words of ns1, ns2 and ns3 (one of them `caminho`)
    const char* tipoDocumento;   // ns?:TipoDocumento of the Descritor
    const char* prefixoLayout;   // the layout (schema) name's prefix ("MURAVE4_EXIGENCIASOBRAS_")
    ContadorEnvio lote;          // the batch: its table, column and scope
    const char* tabelaArquivo;   // TABELA of the file-log rows
    bool paginaErros;            // findings show the page "Log Erros" and "Erro ao Gerar o(s) Arquivo(s)!!!"
    InicioBarra inicioBarra;     // what the run does with the bar before its selection
};

const DescritorDocumentoExecucao& Descritor(DocumentoExecucao documento);

// The generator's description for the bid frame: base name, family tag none, the file-log table, the batch,
// the user (the login), the box of a refused send register (works requirements: "Erro ao registrar o Envio!!! ",
// a carriage return and the database's message; the others "Erro ao registrar o Envio!!!").
TDescricaoGerador DescricaoGeradorExecucao(DocumentoExecucao documento);

// The entity code typed on the screen as the selections bind it: its number, -1 when it is blank (so that
// nothing matches); a code that is not a whole number raises the conversion error, as the database does.
std::int64_t EntidadeExecucao(const std::string& empresa);

// The partition condition " AND <alias>.DB = :DB " of a statement (empty without partition, below 0) and its value.
std::string CondicaoParticaoExecucao(std::string_view alias, int particao);
void ParametroParticaoExecucao(TConsultaLic& consulta, int particao);

// Opens `q` with the statement and its values; the statement is prepared once while `q` keeps its text (the
// per-record look-ups of a run).
void AbreConsultaExecucao(db::Query& q, const TConsultaLic& consulta);

// The two ways a liquidation reaches its adjustment (fiscal documents and payments): through the commitment's
// contract when the bid generates contracts (COALESCE(gera_contrato_tce, 'S') = 'S'), else through the commitment
// itself. The joins of the adjustment `e` from the commitment `b`, and the bid `c`'s condition.
std::string JuncaoAjusteExecucao(bool contrato);
std::string CondicaoLicitacaoExecucao(bool contrato);

// What the fiscal-documents and payments entries write of a row: a date "YYYY-MM-DD" (null: a finding of the row
// with `mensagem`, and the element left empty, never day zero); the measurement (0 when null); an amount, held
// to four decimals and written "0.00" (null: "0.00").
std::string DataExigidaExecucao(TExecucaoLicitacao& run, const db::Field& data, const std::string& mensagem);
int MedicaoExecucao(const db::Field& medicao);
std::string ValorExecucao(const db::Field& valor);

// The measurement and the commitment of a liquidation's entry block `b` from the row `q`: the commitment's
// number and its date read from `colunaData` (null: the finding `semData`).
template <class Bloco>
void GravaEmpenhoExecucao(TExecucaoLicitacao& run, Bloco b, db::Query& q, const char* colunaData, const std::string& nempg,
                          const std::string& semData) {
    b.SetMedicaoNumero(MedicaoExecucao(q.FieldByName("NUMEROMEDICAO")));
    b.SetNotaEmpenhoNumero(nempg);
    b.SetNotaEmpenhoDataEmissao(DataExigidaExecucao(run, q.FieldByName(colunaData), semData));
    b.SetDocumentoFiscalNumero(q.FieldByName("DOCUMENTO").AsString());
}

class TGeradorExecucaoContrato : public TGeradorLicitacao {
public:
    const TDescricaoGerador& Descricao() const override { return d_; }
    const DescritorDocumentoExecucao& Documento() const { return documento_; }

protected:
    TGeradorExecucaoContrato(DocumentoExecucao documento, std::string baseNamespace);
    // The generator hands each entry over as it starts the next (TDescricaoGerador::escreveAntes).
    void EscreveAntes() { d_.escreveAntes = true; }

    // Binds the root, declares the default namespace (with its blank) and ns1 to ns3, the schema location, and
    // fills the Descritor: the layout year, the document type, the entity's court code, the municipality and
    // the run's date.
    template <class Raiz>
    Raiz PreparaDocumento(TExecucaoLicitacao& run) const {
        auto raiz = qvor::xml::GetDocBinding<Raiz>(run.Documento, documento_.raiz);
        DeclaraNamespacesDocumento(raiz, base_, documento_.caminho, run.Argumentos().layout,
                                   {documento_.prefixos[0], documento_.prefixos[1], documento_.prefixos[2]});
        auto descritor = raiz.Descritor();
        descritor.SetAnoExercicio(AnoExercicioContrato());
        descritor.SetTipoDocumento(documento_.tipoDocumento);
        descritor.SetEntidade(run.Argumentos().codigoEntidade);
        descritor.SetMunicipio(run.Argumentos().municipio);
        descritor.SetDataCriacaoXML(DataContrato(run.Agora()));
        return raiz;
    }

    // The entries of a liquidation's document (fiscal documents, payments): the selection `consulta` opened in
    // QrGeral (false when it fails or has no row), then per row one entry of `entradas(root)` written ahead, with
    // its adjustment number and what `bloco(entry, row, nempg, numsub)` writes; each of `destinos` marked sent for
    // the row's commitment and sub-commitment, its stored copy and a step of the bar; the row shown generated
    // when no finding was shown.
    template <class Raiz, class Entradas, class Bloco>
    bool EscreveEntradasLiquidacao(TExecucaoLicitacao& run, const TConsultaLic& consulta, Entradas entradas,
                                   std::initializer_list<DestinoEnvio> destinos, Bloco bloco) const {
        db::Query& q = run.QrGeral;
        if (!run.AbreConsulta(documento_.descricao, consulta, q) || q.IsEmpty()) return false;
        auto raiz = PreparaDocumento<Raiz>(run);
        auto itens = entradas(raiz);
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string pkemp = q.FieldByName("PKEMP").AsString();
            const std::string numsub = q.FieldByName("NUMSUB").AsString();
            const std::string nempg = q.FieldByName("NEMPG").AsString();
            auto item = itens.Add();
            qvor::xml::DescarregaAnteriores(item);
            // an empty or broken adjustment number ends the run with the conversion error
            item.SetCodigoAjuste(Inteiro64Contrato(q.FieldByName("NUMAJUSTE").AsString()));
            bloco(item, q, nempg, numsub);
            for (DestinoEnvio destino : destinos) {
                run.Registro.Adiciona({destino, {pkemp, numsub}, CampoEnvio::Data, run.Hoje()});
                run.Registro.Adiciona({destino, {pkemp, numsub}, CampoEnvio::Status, "S"});
                run.Registro.Adiciona({destino, {pkemp, numsub}, CampoEnvio::Lote, {}, true});
            }
            run.AdicionaArquivo(LinhaArquivoRegistro{pkemp, numsub, {}});
            run.AvancaProgresso(0, 0, true);
        }
        if (!run.Erros()) run.EstadoLinha(shell::kEstadoGerado);
        q.Close();
        return true;
    }

private:
    const DescritorDocumentoExecucao& documento_;
    TDescricaoGerador d_;
    std::string base_;
};

}  // namespace qvor::bids
