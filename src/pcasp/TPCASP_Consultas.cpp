// Revenue and expense code lookups in the chart database's tables.

#include "pcasp/Codigos.h"
#include "pcasp/TPCASP.h"
#include "pcasp/Texto.h"

namespace qvor::pcasp {

namespace {

// Filters stored in the chart tables carry a marker where the account column goes; here it becomes
// BALCO.
std::string TrocaConta(const std::string& filtro) { return SubstituiTodos(filtro, "/*CONTA*/", "BALCO"); }

}  // namespace

// The result is never null: for a code without a row it comes back with none of its fields set.
// The code is formatted for the client's own state, while the row is sought under F_UF_DESPESA,
// which can be another state's layout.
IPCASPDespesaResultPtr TPCASP::ConsultaDespesa(const std::string& catec) {
    auto resultado = std::make_shared<TPCASPDespesaResult>();
    const TCatec codigo(catec);
    const TPCASPUF uf = UFDoCodigo(FEstado);

    TDadosPCASP linha = DataAccess().GetDadosPCASP(
        "select * from TABCATEC where CATEC = :CATEC and uf = :UF and ano = :ANO ",
        {{"CATEC", codigo.ToString(uf, FExercicio)}, {"UF", F_UF_DESPESA}, {"ANO", FExercicio}});

    // Rio Grande do Sul keeps its own sub-elements in the fiscal year's database.
    if (uf == TPCASPUF::UfRS && linha.Vazio()) {
        // This lookup binds the code as it was received, not the formatted one used above. Its row
        // is then read by the same column names as a TABCATEC row.
        linha = DataAccess().GetDados(
            "select * from tabcatec_sub where catecsub = :CATECSUB and valido = 'S' and importado = 'N' " +
                FiltraDB("", "AND"),
            {{"CATECSUB", catec}});
    }
    if (linha.Vazio()) return resultado;

    resultado->SetFiltroDebito(TrocaConta(linha.Texto(0, "EMPENHO_DEBITO")));
    resultado->SetFiltroCredito(TrocaConta(linha.Texto(0, "EMPENHO_CREDITO")));
    resultado->SetContaDebito(linha.Texto(0, "CONTA_VARIACAO"));
    resultado->SetContaCredito(linha.Texto(0, "CONTA_COMPETEN"));
    return resultado;
}

// Works as ConsultaDespesa does, but with the revenue layout's state and without a second table:
// an unknown code gives an unfilled result at once.
IPCASPReceitaResultPtr TPCASP::ConsultaReceita(const std::string& codre) {
    auto resultado = std::make_shared<TPCASPReceitaResult>();
    const TCodre codigo(codre);
    const TPCASPUF uf = UFDoCodigo(FEstado);

    const TDadosPCASP linha = DataAccess().GetDadosPCASP(
        "select * from tabreceita where codre = :CODRE and uf = :UF and ano = :ANO ",
        {{"CODRE", codigo.ToString(uf, FExercicio)}, {"UF", F_UF_RECEITA}, {"ANO", FExercicio}});
    if (linha.Vazio()) return resultado;

    resultado->SetFILTRO_BALCO_PATRIM_V(TrocaConta(linha.Texto(0, "FILTRO_VARIACAO")));
    resultado->SetFILTRO_BALCO_PATRIM_C(TrocaConta(linha.Texto(0, "FILTRO_COMPETEN")));
    resultado->SetCONTA_BALCO_PATRIM_V(linha.Texto(0, "CONTA_VARIACAO"));
    resultado->SetCONTA_BALCO_PATRIM_C(linha.Texto(0, "CONTA_COMPETEN"));
    return resultado;
}

}  // namespace qvor::pcasp
