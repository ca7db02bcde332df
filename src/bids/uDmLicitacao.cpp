/*
 * Looks up entities in TABEMPRESA under one rule, GERA_MURAVE 'S' or the client's own EMPRESA,
 * which is written both in the search text and in the look-up by code. The two conditions must
 * change together, or the search would offer codes that the look-up refuses.
 */
#include "bids/uDmLicitacao.h"

#include "DataModules/tdm/BaseDados.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

int TdmLicitacao::Particao() const { return dm_.CADCLI ? dm_.CADCLI->DB() : -1; }

std::string TdmLicitacao::TextoLocEmpresa() const {
    return "SELECT * FROM TABEMPRESA WHERE (GERA_MURAVE = 'S' OR EMPRESA = (SELECT FIRST 1 CADCLI.EMPRESA FROM CADCLI" +
           dm_.FiltraDB("CADCLI", "WHERE") + "))" + dm_.FiltraDB("TABEMPRESA", "AND") + " ORDER BY EMPRESA";
}

std::optional<EntidadeLicitacao> TdmLicitacao::Entidade(const std::string& codigo) const {
    // a code that is not a whole number names no entity: it is never read in part
    const std::string digitos = shell::Trim(codigo);
    // Nine digits at most keep the conversion below from overflowing. " 15 " is looked up as 15,
    // while "15a" and "1.5" give none.
    if (digitos.empty() || digitos.size() > 9 || shell::SoNumeros(digitos) != digitos) return std::nullopt;
    db::Query q(dm_.Conexao, "qrEntidade");
    q.SetSQL("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA AND (GERA_MURAVE = 'S' OR EMPRESA = "
             "(SELECT FIRST 1 CADCLI.EMPRESA FROM CADCLI" + dm_.FiltraDB("CADCLI", "WHERE") + "))" +
             dm_.FiltraDB("TABEMPRESA", "AND"));
    q.ParamByName("EMPRESA").SetInteger(std::stoll(digitos));
    q.Open();
    if (q.Eof()) return std::nullopt;
    return EntidadeLicitacao{q.FieldByName("EMPRESA").AsString(), q.FieldByName("NOME").AsString()};
}

}  // namespace qvor::bids
