/*
 * Lists the records marked for a month and sets or clears those marks, with SQL put together from
 * two tables, kConsultas and TiposCadastro, that share the index TipoIndex. COMBOTIPO_Change and
 * Ordena both open the list through AbreLista, which also counts it for the status text. Adicionar
 * and Remover both write through AtualizaMarca and do not refresh the list, so the caller runs
 * COMBOTIPO_Change afterwards. The public index fields are the input and must be set before a
 * call.
 */
#include "monthly/reenvio/uDm_Reenvio.h"

#include <cstdio>

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "platform/db/Connection.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::reenvio {

namespace {

// The list of a type: its statement before the partition condition and its order (the month bound as :MES).
struct ConsultaTipo {
    const char* selecao;  // up to the month condition
    const char* alias;    // the alias the partition condition names
    // Starts with a space because AbreLista joins the pieces without one; when empty, the
    // statement sets no row order.
    const char* ordem;
};

// Entries follow the order of TipoCadastro. Each `selecao` ends inside a WHERE, so an AND
// condition can follow, and must return the columns named in that type's chavesLista, or Remover
// cannot read the key. The last entry joins just the lowest PK_EP_DOTACAO of an EP_EMENDA row, so
// several EP_DOTACAO rows do not repeat it.
const ConsultaTipo kConsultas[kQuantidadeTipos] = {
    {"SELECT CODIF AS CODIGO, INSMF AS CPF_CNPJ, NOME, REENVIO AS REF, TIPOREENVIO AS STATUS FROM DESFOR"
     " WHERE REENVIO = :MES",
     "", " ORDER BY CODIF"},
    {"SELECT CODIGO, OBJETO, VALCON, REENVIO, TIPOREENVIO AS STATUS FROM CONTRATOS WHERE REENVIO = :MES", "",
     " ORDER BY CODIGO"},
    {"SELECT CONVENIO, SUBSTRING(ESPECIF FROM 1 FOR 200) AS ESPECIFICACAO, VALOR, REENVIO, TIPOREENVIO AS STATUS"
     " FROM CADCONV WHERE REENVIO = :MES",
     "", " ORDER BY CONVENIO"},
    {"SELECT A.VINGRUPO AS GRUPO, G.VINGRUPONOME AS NOME_GRUPO, A.VINCODIGO AS CODIGO, A.VINCODIGONOME AS NOME_CODIGO,"
     " A.TIPOREENVIO AS STATUS FROM VINCODIGO A LEFT JOIN VINGRUPO G ON G.PK_VINGRUPO = A.FK_VINGRUPO"
     " WHERE A.REENVIO = :MES",
     "A", " ORDER BY A.VINGRUPO, A.VINCODIGO"},
    {"SELECT D.CONTA, D.RECUR, D.BALCO_TCE, C.TITCO, D.TIPOREENVIO AS STATUS FROM DESCON D"
     " LEFT JOIN CONPLA_TCE C ON C.DB = D.DB AND C.BALCO = D.BALCO_TCE WHERE D.REENVIO = :MES",
     "D", " ORDER BY D.CONTA"},
    {"SELECT NEMPG AS EMPENHO, PKEMP, TPEM, SUBSTRING(PRODU FROM 1 FOR 60) AS HISTORICO, DATAE AS DATA, VADEM AS VALOR,"
     " TIPOREENVIO AS STATUS FROM DESPES WHERE REENVIO = :MES",
     "", " ORDER BY NEMPG"},
    {"SELECT CONTRATO, DTLAN, SUBSTRING(DESCRICAO FROM 1 FOR 60) AS DESCRICAO, VALOR, REENVIO, TIPOREENVIO AS STATUS"
     " FROM CONTRATOSADITAMENTO WHERE REENVIO = :MES",
     "", " ORDER BY CONTRATO"},
    {"SELECT CONVENIO, DTLAN, SUBSTRING(DESCRICAO FROM 1 FOR 60) AS DESCRICAO, VALOR, REENVIO, TIPOREENVIO AS STATUS"
     " FROM CADCONVADITAMENTO WHERE REENVIO = :MES",
     "", " ORDER BY CONVENIO"},
    {"SELECT EP.NUMERO_EMENDA AS \"Numero\", EP.ANO AS \"Ano\", EP.ESFERA_ORIGEM AS \"Ambito Emenda\","
     " EP.TIPO_EMENDA AS \"Tipo_Emenda\", AU.NOME AS \"Autor\", V.VINGRUPO AS \"Vingrupo\", V.VINCODIGO AS \"Vincodigo\","
     " EP.PK_EP_EMENDA AS \"pk\" FROM EP_EMENDA EP"
     " INNER JOIN EP_EMENDA_AUTOR EA ON EA.FK_EP_EMENDA = EP.PK_EP_EMENDA AND EA.DB = EP.DB"
     " INNER JOIN EP_AUTOR AU ON AU.PK_EP_AUTOR = EA.FK_EP_AUTOR AND AU.DB = EP.DB"
     " LEFT JOIN TABEMPRESA T ON T.EMPRESA = EP.EMPRESA AND T.DB = EP.DB"
     " LEFT JOIN EP_DOTACAO D1 ON D1.PK_EP_DOTACAO = (SELECT MIN(X.PK_EP_DOTACAO) FROM EP_DOTACAO X"
     " WHERE X.FK_EP_EMENDA = EP.PK_EP_EMENDA AND X.DB = EP.DB)"
     " LEFT JOIN VINCODIGO V ON V.PK_VINCODIGO = D1.FK_VINCODIGO WHERE EP.REENVIO = :MES",
     "EP", ""},
};

// True when no part of the key holds anything: nulls and blank strings do not count, while a
// number does, even 0. One filled part is enough, so {"12", null} is not empty.
bool ChaveVazia(const ChaveRegistro& chave) {
    if (chave.empty()) return true;
    for (const auto& v : chave) {
        if (db::IsNull(v)) continue;
        if (const auto* s = std::get_if<std::string>(&v)) {
            if (!shell::Trim(*s).empty()) return false;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

// `chaves` and `chavesLista` pair up by position: the first type is updated by CODIF, which its
// list shows as CODIGO. A type added here needs its entry at the same position in kConsultas.
const std::array<DescritorTipo, kQuantidadeTipos>& TiposCadastro() {
    static const std::array<DescritorTipo, kQuantidadeTipos> tipos = {{
        {TipoCadastro::Fornecedores, "CADASTRO DE FORNECEDORES", "DESFOR", {"CODIF"}, {"CODIGO"}, false},
        {TipoCadastro::Contratos, "CADASTRO DE CONTRATOS", "CONTRATOS", {"CODIGO"}, {"CODIGO"}, false},
        {TipoCadastro::Convenios, "CADASTRO DE CONVÊNIOS", "CADCONV", {"CONVENIO"}, {"CONVENIO"}, false},
        {TipoCadastro::CodigosAplicacao, "CÓDIGOS DE APLICAÇÃO", "VINCODIGO", {"VINGRUPO", "VINCODIGO"},
         {"GRUPO", "CODIGO"}, false},
        {TipoCadastro::DomicilioBancario, "DOMÍCILIO BANCÁRIO", "DESCON", {"CONTA"}, {"CONTA"}, false},
        {TipoCadastro::HistoricoEmpenhos, "HISTÓRICO DE EMPENHOS", "DESPES", {"PKEMP"}, {"PKEMP"}, false},
        {TipoCadastro::AditamentosContrato, "ADITAMENTOS DE CONTRATO", "CONTRATOSADITAMENTO", {"CONTRATO", "DTLAN"},
         {"CONTRATO", "DTLAN"}, false},
        {TipoCadastro::AditamentosConvenio, "ADITAMENTOS DE CONVÊNIO", "CADCONVADITAMENTO", {"CONVENIO", "DTLAN"},
         {"CONVENIO", "DTLAN"}, false},
        {TipoCadastro::EmendasParlamentares, "EMENDAS PARLAMENTARES", "EP_EMENDA", {"PK_EP_EMENDA"}, {"pk"}, true},
    }};
    return tipos;
}

const std::array<const char*, 12>& MesesReenvio() {
    static const std::array<const char*, 12> meses = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                                      "Maio",    "Junho",     "Julho",    "Agosto",
                                                      "Setembro", "Outubro",  "Novembro", "Dezembro"};
    return meses;
}

const std::array<const char*, 2>& StatusReenvio() {
    static const std::array<const char*, 2> status = {"INCLUSÃO", "ALTERAÇÃO"};
    return status;
}

std::string TextoContagem(int quantidade) {
    if (quantidade <= 0) return "Nenhum Registro Selecionado pra Reenvio";
    if (quantidade == 1) return "1 Registro Selecionado para Reenvio";
    return std::to_string(quantidade) + " Registros Selecionados para Reenvio";
}

TdmReenvio::TdmReenvio(datamodules::TDM& dm)
    : dm_(dm), cdsQuery_(std::make_unique<db::Query>(dm.Conexao, "cdsQuery")) {}

TdmReenvio::~TdmReenvio() = default;

std::string TdmReenvio::MesTexto() const {
    const int mes = MesIndex + 1;
    return std::string(mes < 10 ? "0" : "") + std::to_string(mes);
}

// Used both to write the mark and to search for it, so the two agree. MesIndex 2 gives the number
// 3, or with mesComAno the text "03/" followed by Exercicio(). The range of MesIndex is checked by
// the callers.
db::Value TdmReenvio::ValorMes(const DescritorTipo& d) const {
    if (d.mesComAno) return db::Value{MesTexto() + "/" + (dm_.CADCLI ? dm_.CADCLI->Exercicio() : std::string())};
    return db::Value{static_cast<int64_t>(MesIndex + 1)};
}

void TdmReenvio::COMBOTIPO_Change() {
    // Checked before Close, so a missing month leaves the previous list and its status text in
    // place.
    if (MesIndex < 0 || MesIndex > 11) throw ErroReenvio("Mês não selecionado!");
    cdsQuery_->Close();
    statusBar_.clear();
    // Forgets the clicked column, so the next header click starts ascending again.
    ordemColuna_ = -1;
    ordemDecrescente_ = false;
    if (TipoIndex < 0 || TipoIndex >= kQuantidadeTipos) return;
    AbreLista(kConsultas[TipoIndex].ordem);
}

void TdmReenvio::AbreLista(const std::string& ordem) {
    const auto& d = TiposCadastro()[static_cast<std::size_t>(TipoIndex)];
    const auto& c = kConsultas[TipoIndex];
    // The alias tells FiltraDB which table of a join the condition is for; it is empty for the
    // lists that read a single table.
    const std::string particao = dm_.CADCLI ? dm_.CADCLI->FiltraDB(c.alias, "AND") : std::string();
    cdsQuery_->Close();
    cdsQuery_->SetSQL(std::string(c.selecao) + particao + ordem);
    cdsQuery_->ParamByName("MES").SetValue(ValorMes(d));
    cdsQuery_->Open();
    cdsQueryAfterOpen();
}

void TdmReenvio::Ordena(const std::string& campo) {
    if (!cdsQuery_->IsOpen() || TipoIndex < 0 || TipoIndex >= kQuantidadeTipos || MesIndex < 0 || MesIndex > 11)
        return;
    const db::Field* f = cdsQuery_->FindField(campo);
    if (!f || f->Type() == db::FieldType::Memo || f->Type() == db::FieldType::Blob) return;
    // Read before AbreLista closes the query that `f` came from. The index counts from 0 and ORDER
    // BY positions from 1, hence the + 1 below.
    const int coluna = f->Index();
    // Repeated clicks on one column alternate ascending, descending, ascending; another column
    // starts ascending.
    const bool decrescente = coluna == ordemColuna_ && !ordemDecrescente_;
    // The column by its position in the list: no name of the screen reaches the statement.
    AbreLista(" ORDER BY " + std::to_string(coluna + 1) + (decrescente ? " DESC" : ""));
    // Stored after the list has opened, so a failed statement does not change the remembered
    // order.
    ordemColuna_ = coluna;
    ordemDecrescente_ = decrescente;
}

// Counts by walking the whole result, then returns to the first record, where callers find the
// query.
void TdmReenvio::cdsQueryAfterOpen() {
    int n = 0;
    for (cdsQuery_->First(); !cdsQuery_->Eof(); cdsQuery_->Next()) ++n;
    cdsQuery_->First();
    statusBar_ = TextoContagem(n);
}

// Two null values clear the mark. A two-column key gives "WHERE CONTRATO = :CHAVE0 AND DTLAN =
// :CHAVE1"; table and column names can be joined in as text because they come from TiposCadastro,
// not from input.
void TdmReenvio::AtualizaMarca(const DescritorTipo& d, const ChaveRegistro& chave, const db::Value& mes,
                               const db::Value& status) {
    std::string sql = std::string("UPDATE ") + d.tabela + " SET REENVIO = :REENVIO, TIPOREENVIO = :TIPOREENVIO WHERE ";
    for (std::size_t i = 0; i < d.chaves.size(); ++i)
        sql += (i ? " AND " : "") + std::string(d.chaves[i]) + " = :CHAVE" + std::to_string(i);
    if (dm_.CADCLI) sql += dm_.CADCLI->FiltraDB("", "AND");
    // The update has its own transaction, and Commit is reached only if ExecSQL did not throw.
    // `tr` is declared first, so it is destroyed after the query and the guard that use it.
    db::Transaction tr(dm_.Conexao);
    db::TransactionGuard guarda(tr);
    db::Query q(dm_.Conexao, "qrUpdate");
    q.SetTransaction(&tr);
    q.SetSQL(sql);
    q.ParamByName("REENVIO").SetValue(mes);
    q.ParamByName("TIPOREENVIO").SetValue(status);
    // A key with too few values is filled up with nulls, and since `= NULL` is never true in SQL,
    // such an update changes no row.
    for (std::size_t i = 0; i < d.chaves.size(); ++i)
        q.ParamByName("CHAVE" + std::to_string(i)).SetValue(i < chave.size() ? chave[i] : db::Value{});
    q.ExecSQL();
    guarda.Commit();
}

void TdmReenvio::Adicionar(int& Erro, ILocalizaRegistro& localiza) {
    Erro = 0;
    // Each check sets Erro before throwing, so the caller's variable still holds the code in its
    // catch. The lookup opens only once all three choices are valid.
    if (MesIndex < 0 || MesIndex > 11) {
        Erro = 1;
        throw ErroReenvio("Selecione um Mês de Referência antes de adicionar um registro!");
    }
    if (TipoIndex < 0 || TipoIndex >= kQuantidadeTipos) {
        Erro = 2;
        throw ErroReenvio("Selecione um Tipo de Cadastro antes de adicionar um registro!");
    }
    if (StatusIndex < 0 || StatusIndex > 1) {
        Erro = 3;
        throw ErroReenvio("Selecione o Status do Reenvio antes de adicionar um registro!");
    }
    // The stored text has no accents, unlike the combo's texts.
    const std::string status = StatusIndex == 0 ? "INCLUSAO" : "ALTERACAO";
    const auto& d = TiposCadastro()[static_cast<std::size_t>(TipoIndex)];
    const auto chave = localiza.Localiza(d.tipo);
    // A cancelled lookup or a blank key is no error: nothing is written and Erro stays 0.
    if (!chave || ChaveVazia(*chave)) return;
    AtualizaMarca(d, *chave, ValorMes(d), db::Value{status});
}

void TdmReenvio::Remover(int& Erro) {
    Erro = 0;
    if (TipoIndex < 0 || TipoIndex >= kQuantidadeTipos) {
        Erro = 1;
        throw ErroReenvio("Selecione um Tipo de Cadastro antes de remover um registro!");
    }
    const auto& d = TiposCadastro()[static_cast<std::size_t>(TipoIndex)];
    // Erro stays 0 here, so the message comes without a combo to correct. An open but empty list
    // just returns.
    if (!cdsQuery_->IsOpen()) throw ErroReenvio("Não há registro selecionado para remover!");
    if (cdsQuery_->IsEmpty()) return;
    ChaveRegistro chave;
    // Reads the key from the query's current record, so the caller must have positioned it. The
    // month plays no part: the record is found by key alone.
    for (const char* coluna : d.chavesLista) chave.push_back(cdsQuery_->FieldByName(coluna).AsValue());
    if (ChaveVazia(chave)) return;
    AtualizaMarca(d, chave, db::Value{}, db::Value{});
}

}  // namespace qvor::monthly::reenvio
