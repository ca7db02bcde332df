/*
 * Loads the Fase 5 agreements of a chosen third-sector entity and remembers which of them the user
 * marked. BuscaTudo drops the marks of a previous entity and then runs Busca once per kind; Busca
 * fills the kind's memory table from the database and reconciles it with the kind's list.
 * Seleciona changes the letter of the current row together with the list: the table shows the
 * mark, while the list carries it from one search to the next. CnpjEntidade and a context with a
 * connection must be set before a search can reach the database. The windows are opened through
 * registered functions, so nothing here depends on a screen class.
 */
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::servicos {

using fase5::TFase5DocumentoTipo;

namespace {
// The static inside the function is built on the first call, so a screen may register itself at
// any point of program start. Until then the function object is empty and tests as false.
TAbreSelecaoFase5& AbreSelecaoRegistrada() {
    static TAbreSelecaoFase5 abre;
    return abre;
}
TAbreBuscaLotesFase5& AbreBuscaLotesRegistrada() {
    static TAbreBuscaLotesFase5 abre;
    return abre;
}

// Position matters: the constructor binds the public references by these indexes, and Tabela uses
// the numeric value of the kind as the index. The five kinds therefore come first, in the order of
// the enum, and the batch search table stays last.
constexpr const char* kNomesTabelas[6] = {"mmtblContratosGestao",   "mmtblConvenios",      "mmtblTermosFomento",
                                          "mmtblTermosColaboracao", "mmtblTermosParceria", "mmtblBuscaLotes"};

// The tables live on the heap, so their addresses stay fixed while the module holds references to
// them.
std::array<std::unique_ptr<db::MemTable>, 6> CriaTabelas() {
    std::array<std::unique_ptr<db::MemTable>, 6> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = std::make_unique<db::MemTable>(kNomesTabelas[i]);
    return t;
}

// Changes only ASCII a to z; the bytes of accented UTF-8 letters pass through unchanged, which is
// enough for the one-letter statuses compared here.
std::string Maiusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Erasing the entry in Documentos also releases the document held for the agreement. The key must
// not be a reference into lista.Chaves itself, because std::remove shifts those strings before
// Documentos is searched; the callers pass a local copy.
void RemoveDaLista(TListaSelecao& lista, const std::string& chave) {
    auto& c = lista.Chaves;
    c.erase(std::remove(c.begin(), c.end(), chave), c.end());
    lista.Documentos.erase(chave);
}

// Marking an agreement twice keeps its first position, so the marking order has no duplicates.
void AdicionaNaLista(TListaSelecao& lista, const std::string& chave) {
    if (!lista.Contem(chave)) lista.Chaves.push_back(chave);
}


}  // namespace

void DefineAbreSelecaoFase5(TAbreSelecaoFase5 abre) { AbreSelecaoRegistrada() = std::move(abre); }

bool AbreSelecaoFase5(TDmMuraveFase5Selecao& dm, const std::string& empresaQel, const std::string& empresaQvor) {
    const auto& abre = AbreSelecaoRegistrada();
    return abre ? abre(dm, empresaQel, empresaQvor) : false;
}

void DefineAbreBuscaLotesFase5(TAbreBuscaLotesFase5 abre) { AbreBuscaLotesRegistrada() = std::move(abre); }

// Busca binds this text against CADCONV.TIPO_AJUSTE_MURAVE_F5, so the accents are part of the
// match and a changed label would find no rows. The last kind leaves the switch and shares the
// final return, which also gives the function a result for a value outside the enum.
std::string RotuloTipoAjusteFase5(TFase5DocumentoTipo tipo) {
    switch (tipo) {
        case TFase5DocumentoTipo::dtContratoGestao: return "Contrato de Gestão";
        case TFase5DocumentoTipo::dtConvenio: return "Convênio";
        case TFase5DocumentoTipo::dtTermoFomento: return "Termo de Fomento";
        case TFase5DocumentoTipo::dtTermoColaboracao: return "Termo de Colaboração";
        case TFase5DocumentoTipo::dtTermoParceria: break;
    }
    return "Termo de Parceria";
}

// Bound against ZMV_FASE5_LOTE_DOC.TIPO, which is spelled without accents. Using the other label
// there would hide the batch documents of three of the kinds, for example "Convênio" against
// "Convenio".
std::string TipoLoteFase5(TFase5DocumentoTipo tipo) {
    switch (tipo) {
        case TFase5DocumentoTipo::dtContratoGestao: return "Contrato de Gestao";
        case TFase5DocumentoTipo::dtConvenio: return "Convenio";
        case TFase5DocumentoTipo::dtTermoFomento: return "Termo de Fomento";
        case TFase5DocumentoTipo::dtTermoColaboracao: return "Termo de Colaboracao";
        case TFase5DocumentoTipo::dtTermoParceria: break;
    }
    return "Termo de Parceria";
}

const std::array<TFase5DocumentoTipo, 5>& TiposFase5() {
    static const std::array<TFase5DocumentoTipo, 5> t = {
        TFase5DocumentoTipo::dtContratoGestao, TFase5DocumentoTipo::dtConvenio, TFase5DocumentoTipo::dtTermoFomento,
        TFase5DocumentoTipo::dtTermoColaboracao, TFase5DocumentoTipo::dtTermoParceria};
    return t;
}

// A letter without an image gives -1: " a " is trimmed and raised to "A" and yields 10, while "V",
// the first letter of "Validado", yields -1.
int ImagemStatusFase5(const std::string& status) {
    const std::string s = Maiusculas(os::Aparar(status));
    if (s == "S") return 4;
    if (s == "G") return 6;
    if (s == "R") return 8;
    if (s == "A") return 10;
    if (s == "M") return 12;
    return -1;
}

TDmMuraveFase5Selecao::TDmMuraveFase5Selecao()
    : TModuloInicial("TDmMuraveFase5Selecao"),
      tabelas_(CriaTabelas()),
      mmtblContratosGestao(*tabelas_[0]),
      mmtblConvenios(*tabelas_[1]),
      mmtblTermosFomento(*tabelas_[2]),
      mmtblTermosColaboracao(*tabelas_[3]),
      mmtblTermosParceria(*tabelas_[4]),
      mmtblBuscaLotes(*tabelas_[5]) {
    for (auto& t : tabelas_) t->SetCheckRequired(false);
}

TDmMuraveFase5Selecao::~TDmMuraveFase5Selecao() = default;

// Must pair with Tabela: Busca and Seleciona take the list and the table of the same kind and keep
// them in step.
TListaSelecao& TDmMuraveFase5Selecao::Lista(TFase5DocumentoTipo tipo) {
    switch (tipo) {
        case TFase5DocumentoTipo::dtContratoGestao: return ContratosGestao;
        case TFase5DocumentoTipo::dtConvenio: return Convenios;
        case TFase5DocumentoTipo::dtTermoFomento: return TermosFomento;
        case TFase5DocumentoTipo::dtTermoColaboracao: return TermosColaboracao;
        case TFase5DocumentoTipo::dtTermoParceria: break;
    }
    return TermosParceria;
}

// at() throws for an index beyond the array instead of returning a stray reference.
db::MemTable& TDmMuraveFase5Selecao::Tabela(TFase5DocumentoTipo tipo) {
    return *tabelas_.at(static_cast<size_t>(tipo));
}

// Empties the lists only; letters already shown in the memory tables stay until the next search
// reloads them.
void TDmMuraveFase5Selecao::LimpaTudo() {
    for (auto* l : {&ContratosGestao, &Convenios, &TermosFomento, &TermosColaboracao, &TermosParceria}) l->Limpa();
}

db::Connection& TDmMuraveFase5Selecao::Conexao() const {
    if (!contexto_.conexao) throw std::runtime_error("TDmMuraveFase5Selecao: Conexão não foi definida");
    return *contexto_.conexao;
}

// Returns SQL text to be appended to a condition that already exists, which is why the CADCLI
// sub-select in Busca starts with "WHERE 1 = 1".
std::string TDmMuraveFase5Selecao::P(const std::string& alias) const {
    return pcasp::FiltraDBParticao(contexto_.particao, alias, "AND");
}

// ---- the searches ----

void TDmMuraveFase5Selecao::BuscaTudo(const std::string& pEmpresa) {
    // Clearing has to come before the searches, because Busca puts marks back by agreement number
    // from the lists. Searching the same entity again skips this step and so keeps its marks.
    if (pEmpresa != FEmpresaAtual) {
        LimpaTudo();
        FEmpresaAtual = pEmpresa;
    }
    BuscaContratoGestao(pEmpresa);
    BuscaConvenio(pEmpresa);
    BuscaTermosFomento(pEmpresa);
    BuscaTermosColaboracao(pEmpresa);
    BuscaTermosParceria(pEmpresa);
}

void TDmMuraveFase5Selecao::BuscaContratoGestao(const std::string& e) { Busca(TFase5DocumentoTipo::dtContratoGestao, e); }
void TDmMuraveFase5Selecao::BuscaConvenio(const std::string& e) { Busca(TFase5DocumentoTipo::dtConvenio, e); }
void TDmMuraveFase5Selecao::BuscaTermosFomento(const std::string& e) { Busca(TFase5DocumentoTipo::dtTermoFomento, e); }
void TDmMuraveFase5Selecao::BuscaTermosColaboracao(const std::string& e) {
    Busca(TFase5DocumentoTipo::dtTermoColaboracao, e);
}
void TDmMuraveFase5Selecao::BuscaTermosParceria(const std::string& e) { Busca(TFase5DocumentoTipo::dtTermoParceria, e); }

void TDmMuraveFase5Selecao::Busca(TFase5DocumentoTipo tipo, const std::string& pEmpresa) {
    // the third-sector entity must be in the entity table: its CNPJ names the partner
    const std::optional<std::string> cnpj = CnpjEntidade ? CnpjEntidade(pEmpresa) : std::nullopt;
    // Leaves before anything is touched: table, list and notification stay as they were. An unset
    // CnpjEntidade ends here too.
    if (!cnpj) return;

    // the send letter: the stored one, else the first letter of the kind's latest live document
    const std::string status =
        "CAST(COALESCE(C.FASE5_STATUS_ENVIO, (SELECT FIRST 1 SUBSTRING(D.STATUS FROM 1 FOR 1)\n"
        "    FROM ZMV_FASE5_LOTE_DOC D\n"
        "    WHERE D.COD_CADCONV = C.CONVENIO AND D.TIPO = :TIPO_LOTE\n"
        "      AND D.STATUS NOT IN ('Invalido', 'Rejeitado')" + P("D") + "\n"
        "    ORDER BY D.DTSTATUS DESC, D.PK_ZMV_FASE5_LOTE_DOC DESC)) AS VARCHAR(1))";
    // The entity code in pEmpresa never reaches this query; it only supplied the CNPJ compared
    // with F.INSMF. The batch sub-select counts only when the stored letter is null: with a latest
    // live document "Armazenado" the row gets "A", and with no live document the letter stays
    // null, which the loop below reads as free to send.
    const std::string sql =
        "SELECT " + status + " AS FASE5_STATUS_ENVIO,\n"
        "  C.PK_CADCONV, C.CONVENIO, C.NOME, C.ESPECIF, C.DATA, C.PRAZO, C.VALOR,\n"
        "  F.CODIF, F.NOME AS FORNECEDOR, F.INSMF\n"
        "FROM CADCONV C\n"
        "INNER JOIN DESFOR F ON F.PK_DESFOR = C.FK_CODIF" + P("F") + "\n"
        "WHERE C.EH_AJUSTE_MURAVE_F5 = 'S' AND C.TIPO_AJUSTE_MURAVE_F5 = :TIPO_AJUSTE\n"
        "  AND C.EMPRESA = :EMPRESA AND F.INSMF = :CNPJ" + P("C") + "\n"
        "  AND EXISTS (SELECT 1 FROM TS_ENTIDADE_CONV T WHERE T.CONVENIO = C.CONVENIO AND T.CODIF = F.CODIF)\n"
        "  AND C.DB IN (SELECT CC.DB FROM CADCLI CC WHERE 1 = 1" + P("CC") + ")\n"
        "ORDER BY C.DATA, C.CONVENIO";
    db::Query q(Conexao());
    q.SetSQL(sql);
    q.ParamByName("TIPO_LOTE").SetString(TipoLoteFase5(tipo));
    q.ParamByName("TIPO_AJUSTE").SetString(RotuloTipoAjusteFase5(tipo));
    // atoi turns an empty or non-numeric code into 0, so the search then looks for entity 0 rather
    // than failing.
    q.ParamByName("EMPRESA").SetInteger(std::atoi(os::Aparar(contexto_.empresaCliente).c_str()));
    q.ParamByName("CNPJ").SetString(*cnpj);
    q.Open();
    db::MemTable& t = Tabela(tipo);
    CarregaTabela(t, q);
    q.Close();

    // the marks come back on agreements still free to send; the others leave the list
    TListaSelecao& lista = Lista(tipo);
    // Walks the table and not the list, so removing an entry from the list inside the loop does
    // not disturb the iteration.
    for (t.First(); !t.Eof(); t.Next()) {
        const std::string chave = t.FieldByName("CONVENIO").AsString();
        if (!lista.Contem(chave)) continue;
        db::Field& f = t.FieldByName("FASE5_STATUS_ENVIO");
        if (os::Aparar(f.AsString()).empty()) {
            t.Edit();
            f.SetString("S");
            t.Post();
        } else {
            RemoveDaLista(lista, chave);
        }
    }
    // The loop ends past the last row; the cursor goes back to the first one before listeners are
    // told.
    t.First();
    if (FOnSelecaoAlterada) FOnSelecaoAlterada(tipo);
}

// ---- marking ----

void TDmMuraveFase5Selecao::SelecionaContratoGestao() { Seleciona(TFase5DocumentoTipo::dtContratoGestao); }
void TDmMuraveFase5Selecao::SelecionaConvenio() { Seleciona(TFase5DocumentoTipo::dtConvenio); }
void TDmMuraveFase5Selecao::SelecionaTermoFomento() { Seleciona(TFase5DocumentoTipo::dtTermoFomento); }
void TDmMuraveFase5Selecao::SelecionaTermoColaboracao() { Seleciona(TFase5DocumentoTipo::dtTermoColaboracao); }
void TDmMuraveFase5Selecao::SelecionaTermoParceria() { Seleciona(TFase5DocumentoTipo::dtTermoParceria); }

// Acts on the row under the cursor of the kind's table. Letters with no branch here, such as "G",
// "R" or "V", keep their value, so the row is not edited and the agreement is taken off the list
// if it was there.
void TDmMuraveFase5Selecao::Seleciona(TFase5DocumentoTipo tipo) {
    db::MemTable& t = Tabela(tipo);
    if (!t.IsOpen() || t.IsEmpty()) return;
    db::Field& f = t.FieldByName("FASE5_STATUS_ENVIO");
    const std::string atual = Maiusculas(os::Aparar(f.AsString()));
    std::string novo = atual;
    if (atual.empty() || atual == "N") {
        novo = "S";
    } else if (atual == "S") {
        novo = "N";
    } else if (atual == "A" || atual == "M") {
        // Any answer other than Sim leaves novo equal to atual, so "A" or "M" stays on the row and
        // the agreement does not enter the list.
        if (shell::PerguntaMensagem("Você tem certeza que irá retificar a prestação de contas já enviada?",
                                    ui::TipoDialogo::Confirmacao, ui::Botoes{ui::Botao::Sim, ui::Botao::Nao},
                                    ui::Botao::Sim) == ui::ResultadoModal::Sim)
            novo = "S";
    }
    // Both sides are trimmed and in capitals, so a row is edited only when the letter really
    // changes.
    if (novo != atual) {
        t.Edit();
        f.SetString(novo);
        t.Post();
    }
    TListaSelecao& lista = Lista(tipo);
    const std::string chave = t.FieldByName("CONVENIO").AsString();
    if (novo == "S")
        AdicionaNaLista(lista, chave);
    else if (lista.Contem(chave))
        RemoveDaLista(lista, chave);
    // Fires even when the letter stayed the same, for example after a refused rectification.
    if (FOnSelecaoAlterada) FOnSelecaoAlterada(tipo);
}

// ---- the batches of an agreement ----

void TDmMuraveFase5Selecao::BuscaLotes(const std::string& pConvenio, const std::string& pEmpresa) {
    db::Query q(Conexao());
    // Here pEmpresa is matched with the batch's ENTIDADE, unlike in Busca, where it names the
    // third-sector entity. The order is the one Busca uses to pick the latest document, but
    // rejected and invalid documents are listed too.
    q.SetSQL(
        "SELECT D.PK_ZMV_FASE5_LOTE_DOC, D.DB, D.FK_ZMV_FASE5_LOTE_ENVIO, D.TIPO, D.CODIGO, D.COD_CADCONV, D.JSON,\n"
        "  D.PROTOCOLO, D.DTENVIO, D.STATUS, D.DTSTATUS, D.MENSAGEM, D.COD_AJUSTE, E.AMBIENTE,\n"
        "  E.CODIGO AS CODIGO_LOTE\n"
        "FROM ZMV_FASE5_LOTE_DOC D\n"
        "INNER JOIN ZMV_FASE5_LOTE_ENVIO E ON E.PK_ZMV_FASE5_LOTE_ENVIO = D.FK_ZMV_FASE5_LOTE_ENVIO" + P("E") + "\n"
        "WHERE D.COD_CADCONV = :CONVENIO AND E.ENTIDADE = :ENTIDADE" + P("D") + "\n"
        "ORDER BY D.DTSTATUS DESC, D.PK_ZMV_FASE5_LOTE_DOC DESC");
    q.ParamByName("CONVENIO").SetString(pConvenio);
    q.ParamByName("ENTIDADE").SetInteger(std::atoi(os::Aparar(pEmpresa).c_str()));
    q.Open();
    CarregaTabela(mmtblBuscaLotes, q);
    q.Close();
    if (mmtblBuscaLotes.IsEmpty()) {
        shell::MostraMensagem("Não foi encontrado lotes gerados para o convênio selecionado!",
                              ui::TipoDialogo::Informacao, ui::Botoes{ui::Botao::OK});
        return;
    }
    // With no window registered the rows remain in mmtblBuscaLotes and nothing is shown.
    if (const auto& abre = AbreBuscaLotesRegistrada()) abre(*this, mmtblBuscaLotes);
}

}  // namespace qvor::murave::servicos
