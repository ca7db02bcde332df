/*
 * Holds what sets the four contract-execution documents apart, along with the query and value
 * helpers for writing them. A table row per document supplies names, namespaces, log table and
 * batch counter, and DescricaoGeradorExecucao turns that row into the generator's description. The
 * SQL helpers return fragments that rely on the aliases b and c of the statement they are added
 * to.
 */
#include "bids/DocumentosExecucao.h"

#include <utility>

#include "shell/RotinasGerais.h"

namespace qvor::bids {

namespace {

// Descritor indexes this table with the enum's numeric value, so the rows must stand in the order
// of DocumentoExecucao; a new document needs its row at the matching place.
const DescritorDocumentoExecucao kDocumentos[] = {
    {"MURAVE4_EXIGENCIAOBRA.XML", "Exigência Obras", "ns1:ExigenciasObras", "exigenciasobras",
     {"exigenciasobras", "tagcomum", "generico"}, "EXIGENCIAS-OBRAS", "MURAVE4_EXIGENCIASOBRAS_",
     ContadorEnvio::LoteRegistroObra, "AJUSTE_MURAVE(OBRA)", true, InicioBarra::Zera},
    {"MURAVE4_EXECUCAO.XML", "Execução", "ns3:Execucao", "execucao", {"tagcomum", "generico", "execucao"},
     "EXECUCAO", "MURAVE4_EXECUCAO_", ContadorEnvio::LoteExecucao, "AJUSTE_MURAVE_EXECUCAO", false,
     InicioBarra::SoConcluidas},
    {"MURAVE4_DOCUMENTOFISCAL.XML", "Documento Fiscal", "ns1:DocumentoFiscal", "documentofiscal",
     {"documentofiscal", "tagcomum", "generico"}, "DOCUMENTO-FISCAL", "MURAVE4_DOCUMENTOFISCAL_",
     ContadorEnvio::LoteDocumentoFiscal, "VIEWLIQ", false, InicioBarra::SoConcluidas},
    {"MURAVE4_PAGAMENTO.XML", "Pagamento", "ns1:Pagamento", "pagamento", {"pagamento", "tagcomum", "generico"},
     "PAGAMENTO", "MURAVE4_PAGAMENTO_", ContadorEnvio::LotePagamento, "DESSUB", false, InicioBarra::Mantem},
};

}  // namespace

const DescritorDocumentoExecucao& Descritor(DocumentoExecucao documento) {
    return kDocumentos[static_cast<int>(documento)];
}

// The works-requirements document builds its log failure message from the error text, after a
// carriage return; the others use a fixed short message.
TDescricaoGerador DescricaoGeradorExecucao(DocumentoExecucao documento) {
    const DescritorDocumentoExecucao& doc = Descritor(documento);
    TDescricaoGerador d;
    d.nomeBase = doc.nomeBase;
    d.familia = "";  // no family tag: the saver's plain rules
    d.paginas = doc.paginaErros;
    d.mensagemErros = doc.paginaErros ? kErroGerarOsArquivos : "";
    d.tabelaArquivo = doc.tabelaArquivo;
    d.lote = doc.lote;
    // the file-log rows and the audit lines carry the login (the frame's default)
    if (documento == DocumentoExecucao::ExigenciasObras)
        d.textoRegistro = [](const std::string& erro) { return std::string(kErroRegistrarEnvio) + "\r" + erro; };
    else
        d.mensagemRegistro = kErroRegistrarEnvioCurto;
    d.inicioBarra = doc.inicioBarra;
    return d;
}

// A blank company gives -1, while " 12 " gives 12.
std::int64_t EntidadeExecucao(const std::string& empresa) {
    const std::string codigo = shell::Trim(empresa);
    if (codigo.empty()) return -1;
    return shell::StrToInt(codigo);  // a code that is not a whole number is refused, never read in part
}

// Goes together with ParametroParticaoExecucao: both test for a negative partition, so :DB appears
// in the text exactly when its value is supplied. Partition 0 is a real one and does filter.
std::string CondicaoParticaoExecucao(std::string_view alias, int particao) {
    if (particao < 0) return {};
    return " AND " + std::string(alias) + ".DB = :DB ";
}

void ParametroParticaoExecucao(TConsultaLic& consulta, int particao) {
    if (particao >= 0) consulta.parametros.emplace_back("DB", db::Value(static_cast<std::int64_t>(particao)));
}

void AbreConsultaExecucao(db::Query& q, const TConsultaLic& consulta) {
    q.Close();
    // The text is set again only when it differs, so repeated calls with the same statement change
    // just the parameter values.
    if (q.SQL() != consulta.sql) q.SetSQL(consulta.sql);
    for (const auto& [nome, valor] : consulta.parametros) q.ParamByName(nome).SetValue(valor);
    q.Open();
}

// Both routes end at alias e, so later conditions can use it either way; with a contract the path
// goes through d. The joins are inner, so a row without its link drops out.
std::string JuncaoAjusteExecucao(bool contrato) {
    return contrato ? " inner join contratos d on d.PK_CONTRATOS = b.FK_CONTRATOS"
                      " inner join ajuste_murave e on e.PK_AJUSTE_MURAVE = d.FK_AJUSTE_MURAVE"
                    : " inner join ajuste_murave e on e.PK_AJUSTE_MURAVE = b.FK_AJUSTE_MURAVE";
}

// The two conditions split the rows with no overlap: 'S' and null fall on the contract side, and
// another value such as 'N' on the other.
std::string CondicaoLicitacaoExecucao(bool contrato) {
    return contrato ? " and coalesce(c.gera_contrato_tce, 'S') = 'S'" : " and coalesce(c.gera_contrato_tce, 'S') <> 'S'";
}

// A missing date does not stop the run: the finding is recorded and the caller receives an empty
// text.
std::string DataExigidaExecucao(TExecucaoLicitacao& run, const db::Field& data, const std::string& mensagem) {
    if (!data.IsNull()) return DataContrato(data.AsDate());
    run.AdicionaErro(mensagem);
    return {};
}

int MedicaoExecucao(const db::Field& medicao) { return medicao.IsNull() ? 0 : medicao.AsInteger(); }

// A null amount is formatted like any other, from a default Decimal, so the caller needs no null
// test.
std::string ValorExecucao(const db::Field& valor) {
    return ValorContrato(valor.IsNull() ? db::Decimal() : valor.AsDecimal());
}

// The table row and the generator's description come from the same documento, which keeps names,
// log table and counter in agreement.
TGeradorExecucaoContrato::TGeradorExecucaoContrato(DocumentoExecucao documento, std::string baseNamespace)
    : documento_(Descritor(documento)), d_(DescricaoGeradorExecucao(documento)), base_(std::move(baseNamespace)) {}

}  // namespace qvor::bids
