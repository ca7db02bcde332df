/*
 * Gives the Fase 4 generators their shared core: a connection of their own, error and log
 * delivery, the purchase items, and the choice between a computed code and one already accepted.
 * Queries and look-ups go through Conexao, which opens the connection on demand, and the SQL built
 * here or by the generators is narrowed to the partition by FiltraDB. The code methods take the
 * entity as text and pass it through EntidadeNumero, where -1 stands for an unreadable one.
 */
#include "MURAVE/Geradores/Fase4/Base.h"

#include <charconv>

#include "MURAVE/Fase4/StatusEnvio.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"

namespace qvor::murave::geradores::fase4 {

using namespace qvor::murave::fase4;

// Only the parameters, name and reading settings of pConn are copied; the generator opens and owns
// a separate connection, so its queries do not run on the caller's.
TGeradorFase4Nucleo::TGeradorFase4Nucleo(db::Connection& pConn, TIncErrorFase4 pIncError, TLogFase4 pLog,
                                         int pParticao)
    : FLog(std::move(pLog)),
      FIncError(std::move(pIncError)),
      FConnection(std::make_unique<db::Connection>(pConn.Params())),
      FParticao(pParticao) {
    FConnection->SetName(pConn.Name().empty() ? "GeradorFase4" : pConn.Name() + "_GeradorFase4");
    // a run that keeps its prepared statements and shares a transaction among its reads does so for the
    // generator's own queries too (they are built per document)
    FConnection->GuardaPreparadas(pConn.LimitePreparadas());
    FConnection->LeiturasNumaTransacao(pConn.LeiturasCompartilhadas());
    // The callback captures this copy by value and so does not depend on the generator object.
    const int particao = pParticao;
    FConnection->SetAfterConnect([particao](db::Connection& c) {
        if (particao < 0) return;
        try {
            // the partition is an integer formatted by the program
            c.ExecuteImmediate("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '" + std::to_string(particao) + "');");
        } catch (...) {
            // a database without the procedure simply has no published partition
        }
    });
}

// Defined here, where db::Connection is a complete type, as deleting it through the unique_ptr
// requires.
TGeradorFase4Nucleo::~TGeradorFase4Nucleo() = default;

db::Connection& TGeradorFase4Nucleo::Conexao() {
    FConnection->EnsureOpen();
    return *FConnection;
}

// The query works on the generator's connection, so it must not outlive the generator.
std::unique_ptr<db::Query> TGeradorFase4Nucleo::NovaQuery() {
    auto q = std::make_unique<db::Query>(Conexao());
    q->SetCachedUpdates(true);
    return q;
}

std::string TGeradorFase4Nucleo::FiltraDB(std::string_view alias, std::string_view conj) const {
    return pcasp::FiltraDBParticao(FParticao, alias, conj);
}

// Two modes: with a callback the error is handed over and control returns to the caller, which
// goes on; without one it becomes an exception. Code after a call must therefore hold in both
// cases.
void TGeradorFase4Nucleo::IncluirErro(const std::string& mensagem) {
    if (FIncError) {
        FIncError("E", mensagem, "");
        return;
    }
    throw EGeradorFase4(mensagem);
}

// The counter belongs to the caller and advances even when no log callback is set.
void TGeradorFase4Nucleo::RegistrarLog(const std::string& rotulo, const std::string& letra, std::int64_t& contador) {
    ++contador;
    if (FLog) FLog(rotulo, letra, contador);
}

int TGeradorFase4Nucleo::EntidadeNumero(std::string_view entidadeQVOR) {
    const std::string t = os::Aparar(entidadeQVOR);
    int n = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), n);
    // Callers test for a negative number, since 0 is a valid reading of "0".
    if (t.empty() || erro != std::errc() || fim != t.data() + t.size()) return -1;
    return n;
}

// Looks first at the items of the bidding session and falls back to the registered ones. The flag
// tells the caller which source gave the numbers.
std::vector<TMuraveFase4ItemCompra> TGeradorFase4Nucleo::CarregarItensCompra(std::int64_t numlic,
                                                                           std::string_view criterio,
                                                                           bool& numeradosNaSessao) {
    std::vector<TMuraveFase4ItemCompra> itens;
    auto q = NovaQuery();
    // The rows of session 1 give the list, one entry per row, while ACEITO comes from the item's
    // highest session: an item present in sessions 1 and 3 appears once, with the acceptance of
    // session 3.
    q->SetSQL(
        "SELECT CS.ITEMP, CS.ITEM, CS.LOTELIC,        (SELECT FIRST 1 X.ACEITO FROM CADPRO_STATUS X         WHERE "
        "X.NUMLIC = CS.NUMLIC AND X.ITEMP = CS.ITEMP         ORDER BY X.SESSAO DESC) AS ACEITO FROM CADPRO_STATUS CS "
        "WHERE CS.NUMLIC = :NUMLIC AND CS.SESSAO = 1 ORDER BY CS.ITEMP");
    q->ParamByName("NUMLIC").SetInteger(numlic);
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        itens.push_back(NovoItemCompra(q->FieldByName("ITEMP").AsInteger(), q->FieldByName("ITEM").AsInteger(),
                                       q->FieldByName("LOTELIC").AsString(), q->FieldByName("ACEITO").AsString()));
    if (!itens.empty()) {
        numeradosNaSessao = true;
        return itens;
    }
    // The same query object is reused, so it is closed before its SQL changes and NUMLIC is bound
    // again for the new statement.
    q->Close();
    q->SetSQL("SELECT CPL.ITEM, CPL.LOTELIC FROM CADPROLIC CPL WHERE CPL.NUMLIC = :NUMLIC ORDER BY CPL.ITEM");
    q->ParamByName("NUMLIC").SetInteger(numlic);
    q->Open();
    std::vector<TMuraveFase4ItemCadastrado> cadastrados;
    for (q->First(); !q->Eof(); q->Next())
        cadastrados.push_back(
            NovoItemCadastrado(q->FieldByName("ITEM").AsInteger(), q->FieldByName("LOTELIC").AsString()));
    numeradosNaSessao = false;
    // These rows carry no session numbering, so the item numbers are derived from the bid's
    // criterion and the lots.
    return NumerarItensCompra(criterio, cadastrados);
}

// Settles the bid's code in three steps: fetch the accepted code, try to improve a computed one
// that is not a portal number, then reconcile the two.
std::string TGeradorFase4Nucleo::ResolverCodigoEdital(std::string_view calculado, std::string_view chave, int ambiente,
                                                      std::string_view entidadeQVOR) {
    const std::string aceito =
        CodigoEditalAceito(Conexao(), chave, EntidadeNumero(entidadeQVOR), ambiente, FParticao);
    std::string codigo(calculado);
    if (!EhIdPncp(codigo)) {
        auto q = NovaQuery();
        // Takes a portal row whose SITUACAO is '0' or null, provided it has a tax number and a
        // positive sequence. SqlAta builds the portal number just for SITUACAO '1', so this covers
        // the rows it leaves with the process number.
        q->SetSQL(
            "SELECT FIRST 1 CLP.CNPJ_ORGAO, CLP.SEQUENCIAL, CLP.ANO_LIC, CL.ANO FROM CADLIC CL INNER JOIN CADLIC_PNCP "
            "CLP ON CLP.FK_CADLIC = CL.PK_CADLIC WHERE CL.EMPRESA = :EMPRESA AND CL.PROCLIC = :PROCLIC   AND "
            "COALESCE(CLP.SITUACAO, '0') = '0'   AND COALESCE(TRIM(CLP.CNPJ_ORGAO), '') <> ''   AND "
            "COALESCE(CLP.SEQUENCIAL, 0) > 0" +
            FiltraDB("CL", "AND"));
        q->ParamByName("EMPRESA").SetInteger(EntidadeNumero(entidadeQVOR));
        q->ParamByName("PROCLIC").SetString(os::Aparar(chave));
        q->Open();
        if (!q->Eof()) {
            codigo = NumeroControlePncp(q->FieldByName("CNPJ_ORGAO").AsString(),
                                        q->FieldByName("SEQUENCIAL").AsInt64(), q->FieldByName("ANO_LIC").AsInteger(),
                                        q->FieldByName("ANO").AsInteger());
            // When no control number can be formed, the computed code is restored.
            if (codigo.empty()) codigo = std::string(calculado);
        }
    }
    const auto r = ConciliarCodigoEdital(codigo, aceito, chave);
    // A conflict always raises, even with an error callback set; Gerar of the minute catches it
    // and reports it under the descriptor.
    if (!r.mensagem.empty()) throw EGeradorFase4(r.mensagem);
    return r.codigo;
}

std::string TGeradorFase4Nucleo::CodigoAtaDocumento(std::string_view candidato, std::string_view chave, int ambiente,
                                                    std::string_view entidadeQVOR) {
    const std::string c = CodigoAtaAceita(Conexao(), chave, EntidadeNumero(entidadeQVOR), ambiente, FParticao);
    // An accepted code wins over the candidate, so a later document keeps referring to the code
    // already accepted.
    return c.empty() ? std::string(candidato) : c;
}

std::string TGeradorFase4Nucleo::CodigoContratoDocumento(std::string_view candidato, std::string_view chave,
                                                         int ambiente, std::string_view entidadeQVOR) {
    const std::string c = CodigoContratoAceito(Conexao(), chave, EntidadeNumero(entidadeQVOR), ambiente, FParticao);
    return c.empty() ? std::string(candidato) : c;
}

bool TGeradorFase4Nucleo::CalcularRetificacao(bool pRetificacao, std::string_view tipo, std::string_view codigo,
                                              int ambiente, std::string_view entidadeQVOR, std::string_view chave) {
    // Without the request the answer is false and the database is not consulted. Otherwise the
    // code accepted earlier for this type and key is compared with the present one, so the caller
    // must pass its resolved code.
    if (!pRetificacao) return false;
    const std::string anterior =
        CodigoAceitoPorTipo(Conexao(), tipo, chave, EntidadeNumero(entidadeQVOR), ambiente, FParticao);
    return EhRetificacao(pRetificacao, anterior, codigo);
}

}  // namespace qvor::murave::geradores::fase4
