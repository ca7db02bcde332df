/*
 * Holds the state shared by the rule steps and turns the entity scope into SQL conditions. The
 * constructor puts the four statements on the caller's transaction and takes state and year from
 * the client record. Steps then join FiltroUG, FiltroEmpresa and FiltraDB to their own text and
 * open it through Abre, where the recorder can see it. Amounts are read with Valor, at four
 * decimals, and usually compared after Arredonda. The scope can be replaced during a run, so
 * filters should be rendered when needed and not kept across steps.
 */
#include "monthly/balancete/regras/ContextoRegras.h"

#include <stdexcept>

#include "DataModules/UCadCli.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "platform/os/FormatoNumero.h"

namespace qvor::monthly::balancete::regras {

std::string NomeColunaEscopo(TColunaEscopo coluna) {
    switch (coluna) {
        case TColunaEscopo::A_UG: return "A.UG";
        case TColunaEscopo::A_EMPRESA: return "A.EMPRESA";
        case TColunaEscopo::DESDIS_EMPRESA: return "DESDIS.EMPRESA";
        case TColunaEscopo::CONDIA_TCE_UG: return "CONDIA_TCE.UG";
        case TColunaEscopo::EMPRESA: return "EMPRESA";
        case TColunaEscopo::D_EMPRESA: return "D.EMPRESA";
    }
    // Reached only by a value outside the enumeration; failing here avoids building a condition
    // without a column.
    throw std::invalid_argument("coluna de entidade desconhecida");
}

// Only the column varies between renderings. A `restoEntidade` of "=5" gives " AND
// DESDIS.EMPRESA=5" on one column and " AND A.UG=5" on another.
std::string TEscopoEntidade::ParaUG(TColunaEscopo coluna) const {
    const std::string col = NomeColunaEscopo(coluna);
    switch (forma) {
        case Forma::Todas: return {};
        case Forma::Zero: return " AND " + col + "= 0";
        case Forma::DiferenteZero: return " AND " + col + " <> 0 ";
        case Forma::Entidade: return " AND " + col + restoEntidade;
    }
    return {};
}

std::string TEscopoEntidade::ParaEmpresa(TColunaEscopo coluna) const {
    if (forma == Forma::Zero) return {};
    return ParaUG(coluna);
}

std::string FormataValor(const db::Decimal& valor, const char* mascara) {
    return os::FormatoNumero::Exibicao().FormatarDecimal(valor.ToString(), mascara);
}

db::Decimal Arredonda(const db::Decimal& valor) { return valor.Round(2); }

db::Decimal VALOR_ABSOLUTO(const db::Decimal& Valor) { return Valor.Sign() < 0 ? -Valor : Valor; }

db::Decimal Valor(db::Dataset& ds, const std::string& campo) {
    db::Field& f = ds.FieldByName(campo);
    // amounts are fixed-point values of four decimals (the columns may be floating point)
    return f.IsNull() ? db::Decimal(0, 4) : f.AsDecimal().Rescaled(4);
}

// `n` must not be negative, since the cast would turn it into a huge length.
std::string Linha(int n, char c) { return std::string(static_cast<size_t>(n), c); }

TContextoRegras::TContextoRegras(ISaidaRegras& saida, db::Connection& conexao_, datamodules::TCadCli& cadcli_,
                                 db::Transaction& transacao, const TPedidoInconsistencias& pedido_,
                                 const TTotaisBalancete& totais, bool planoPadrao_, bool& vInscricao,
                                 bool& erroRestos)
    : pedido(pedido_),
      cds_saldos(totais),
      planoPadrao(planoPadrao_),
      vInscricaoRestosMes12(vInscricao),
      ERRO_SALDO_RESTOS(erroRestos),
      conexao(conexao_),
      cadcli(cadcli_),
      AUX(conexao_, "AUX"),
      AUX2(conexao_, "AUX2"),
      CdsAux(conexao_, "CdsAux"),
      QrAtualiza(conexao_, "QrAtualiza"),
      saida_(saida),
      transacao_(transacao) {
    // One transaction for all four statements, so the steps read under the same transaction and
    // see its pending changes.
    for (db::Query* q : {&AUX, &AUX2, &CdsAux, &QrAtualiza}) q->SetTransaction(&transacao);
    cliente.EST = cadcli.Estado();
    cliente.MEXER = cadcli.Exercicio();
    // The year steers account choices throughout the steps, so text that is not a number stops the
    // run here.
    const auto ano = InteiroDe(cliente.MEXER);
    if (!ano) throw std::invalid_argument("Exercício inválido: \"" + cliente.MEXER + "\"");
    Ano = static_cast<int>(*ano);
    ExercicioTexto = cliente.MEXER;
}

std::string TContextoRegras::FiltroUG() const {
    return escopo.TemCondicao() ? escopo.ParaUG(TColunaEscopo::A_UG) : brancosUG;
}

std::string TContextoRegras::FiltroEmpresa() const {
    const std::string s = escopo.ParaEmpresa(TColunaEscopo::A_EMPRESA);
    // Covers two scopes, Todas and Zero, because ParaEmpresa returns an empty text for both.
    return s.empty() ? brancosEmpresa : s;
}

std::string TContextoRegras::FiltraDB(const std::string& alias) const { return cadcli.FiltraDB(alias, "AND"); }

void TContextoRegras::RefazEscopoTela() {
    // Cleared before the test below, so that an early return leaves no condition and no blanks
    // from the previous scope.
    escopo = {};
    brancosUG.clear();
    brancosEmpresa.clear();
    if (!pedido.panelEntidadeVisible || pedido.ENTIDADE.find_first_not_of(' ') == std::string::npos) return;
    TDmBalanceteMURAVE bal(conexao, cadcli);
    const TCondicaoEmpresa c = bal.EMPRESA_MESMO_COD_MURAVE(TColunaEntidade::A_UG, pedido.ENTIDADE);
    if (!c.texto) throw std::invalid_argument(c.erro);
    const std::string prefixo = " AND A.UG";
    // The column must lead the text because it is cut off to leave the reusable part: " AND
    // A.UG=5" loses its nine-character prefix and "=5" is stored.
    if (c.texto->rfind(prefixo, 0) != 0) throw std::invalid_argument("Condição de entidade inválida: \"" + *c.texto + "\"");
    escopo.forma = TEscopoEntidade::Forma::Entidade;
    escopo.restoEntidade = c.texto->substr(prefixo.size());
}

std::string TContextoRegras::FiltraDBOnde(const std::string& alias) const { return cadcli.FiltraDB(alias, "WHERE"); }

const TContasRPPS& TContextoRegras::ContasPerdasRPPS() {
    if (contasPerdasRPPS_) return *contasPerdasRPPS_;
    // Filled before the SQL is known, so an empty statement is remembered as an empty set of
    // accounts and not asked for again.
    contasPerdasRPPS_.emplace();
    const std::string sql = TQVORPrevidencia::New(cadcli)->SQLContasRPPS({TRPPSContas::TRCPerdas}, cadcli);
    if (!sql.empty()) {
        db::Query q(conexao, "ContasPerdasRPPS");  // the steps' own statements stay as they are
        q.SetTransaction(&transacao_);
        Abre(q, sql);
        contasPerdasRPPS_ = TContasRPPS::De(q);
    }
    return *contasPerdasRPPS_;
}

void TContextoRegras::Abre(db::Query& q, const std::string& sql) {
    q.Close();
    q.SetSQL(sql);
    Abre(q);
}

void TContextoRegras::Abre(db::Query& q) {
    // The two-argument form also ends here, so the hook sees both kinds of opening, with text and
    // parameters already set.
    if (registraSQL) registraSQL(q);
    q.Open();
}

}  // namespace qvor::monthly::balancete::regras
