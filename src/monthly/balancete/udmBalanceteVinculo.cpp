/*
 * Resolves the court's detail code of a resource link through early exits on state, fiscal year
 * and code length, and asks the database procedure only when none of them settles it. The overload
 * on the main data module checks for blanks, loads the client record and hands over to the one
 * that decides. The two balance statement functions only forward their arguments.
 */
#include "monthly/balancete/udmBalanceteVinculo.h"

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/balancete/udmBalanceteMURAVE.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::balancete {

namespace {

// blank after trimming: blanks and control characters only
bool Branco(const std::string& s) { return os::Aparar(s).empty(); }

}  // namespace

std::string RETORNA_DETALHE_VINCULO(db::Connection& conexao, const TRegistroCliente& cliente, int particao,
                                    const std::string& grupo, const std::string& codigo, bool remap) {
    if (Branco(grupo) || Branco(codigo)) return {};
    // The state test comes before the year is parsed, so a client outside SP gets the empty text
    // even when its fiscal year is not a number.
    if (cliente.EST != "SP") return {};
    // the fiscal year is a whole number: any other text is a conversion error, not an empty code
    const std::optional<long long> ano = InteiroDe(cliente.MEXER);
    if (!ano) throw shell::ErroInteiroInvalido(cliente.MEXER);
    if (*ano <= 2020) return {};
    if (*ano >= 2027) return codigo;
    if (!remap && codigo.size() >= 4) return codigo;
    // Codes of four or more characters lose their first one, so "1234" gives "234"; in group 260,
    // 7001 becomes "701" where the cut alone would give "001".
    if (remap) {
        if (codigo.size() <= 3) return codigo;
        if (grupo == "260" && codigo == "7001") return "701";
        if (grupo == "260" && codigo == "7002") return "702";
        return codigo.substr(1);
    }
    db::Query q(conexao);
    q.SetSQL("select detalha_murave from murave_vinculo_detalhe(:GRUPO, :CODIGO, :PARTICAO)");
    q.ParamByName("GRUPO").SetString(grupo);
    q.ParamByName("CODIGO").SetString(codigo);
    q.ParamByName("PARTICAO").SetInteger(particao);
    q.Open();
    // No row and a null result both mean that there is no detail code.
    if (q.Eof() || q.FieldAt(0).IsNull()) return {};
    return q.FieldAt(0).AsString();
}

std::string RETORNA_DETALHE_VINCULO(datamodules::TDM& dm, const std::string& grupo, const std::string& codigo,
                                    bool remap) {
    if (Branco(grupo) || Branco(codigo)) return {};
    const TRegistroCliente cliente = LeRegistroCliente(dm);
    return RETORNA_DETALHE_VINCULO(dm.Conexao, cliente, dm.CADCLI ? dm.CADCLI->DB() : -1, grupo, codigo, remap);
}

std::string SQLSaldoContaCorrenteBalancete(datamodules::TDM& dm, const std::string& chave, const std::string& conta,
                                           int having, const std::string& condicaoExtra, bool somenteZeradas,
                                           const std::string& ug) {
    return dm.SQLSaldoContaCorrente(chave, conta, having, condicaoExtra, somenteZeradas, ug);
}

std::string SQLSaldoContaCorrenteBalancete(const std::string& chave, int having, const std::string& condicaoExtra) {
    return datamodules::SQLSaldoContaCorrenteDetalhe(chave, "", having, condicaoExtra, "");
}

}  // namespace qvor::monthly::balancete
