// Monthly movement test: whether an entity had movement in a month of the fiscal year, or for
// month 0 whether it was open at the start of the year. A chain of existence queries on the
// fiscal year's database that stops at the first hit.

#include "pcasp/TPCASP.h"
#include "pcasp/Texto.h"

namespace qvor::pcasp {

bool TPCASP::PossuiMovimentoMes(std::uint8_t mes, const std::string& empresa) {
    // The two closing periods, and anything past them, have no calendar month.
    if (mes > 12) return false;

    // A blank company means all companies. Both lambdas test this one flag, so the :EMPRESA marker
    // and its parameter are present or absent together.
    const bool porEmpresa = !Apara(empresa).empty();
    auto condicaoEmpresa = [&](std::string_view coluna) -> std::string {
        if (!porEmpresa) return {};
        return "and " + std::string(coluna) + "  = :EMPRESA ";
    };
    auto parametros = [&](TParametrosPCASP p) {
        if (porEmpresa) p.push_back({"EMPRESA", empresa});
        return p;
    };

    if (mes == 0) {
        // A null in any of the three columns counts in the entity's favour. For 2024, a data_ext
        // of 2023-12-31 rules it out and one of 2024-01-01 does not; a data_inicio of 2024-01-02
        // rules it out.
        const TDataSQL inicioAno{Ano(), 1, 1};
        const std::string sql =
            "select first 1 a.empresa from tabempresa a where coalesce(a.abertura_diario, 'S') = 'S'  "
            "and (cast(a.data_ext as date) >= :INICIO_EXT or a.data_ext is null) "
            "and (cast(a.data_inicio as date) <= :INICIO_ABERTURA or a.data_inicio is null)" +
            condicaoEmpresa("a.empresa") + FiltraDB("a", "and");
        return !DataAccess()
                    .GetDados(sql, parametros({{"INICIO_EXT", inicioAno}, {"INICIO_ABERTURA", inicioAno}}))
                    .Vazio();
    }

    const TDataSQL inicioAno{Ano(), 1, 1};
    // Widened because TValorPCASP holds its integers as std::int64_t.
    const std::int64_t mesNumero = mes;
    // Each text joins its movement table to the one that has the company column. The last four
    // want a positive amount on a record with extra = 'N'; the first accepts a debit or a credit.
    // Its date test is strict: an ordcai row dated 2024-01-01 is no hit for January 2024, one
    // dated 2024-01-02 is. All the texts are built up front, but a query runs only if those before
    // it found nothing.
    const std::string cadeia[] = {
        "select first 1 a.reg from ordcai a inner join descon_detalhe b on b.conta = a.conta and "
        "b.contad = a.contad inner join descon c on c.conta = a.conta where a.dtlan > :INICIO_ANO " +
            condicaoEmpresa("c.empresa") +
            "and (cast(a.debit as numeric(14,2)) > 0  or cast(a.credi as numeric(14,2)) > 0) "
            "and extract(month from a.dtlan) = :MES" +
            FiltraDB("a", "and") + FiltraDB("b", "and") + FiltraDB("c", "and"),
        "select first 1 a.pkemp from despes a inner join desdis b on b.ficha = a.ficha where b.extra = 'N' "
        "and cast(a.vadem as numeric(14,2)) > 0 and extract(month from a.datae) = :MES " +
            condicaoEmpresa("b.empresa") + FiltraDB("a", "and") + FiltraDB("b", "and"),
        "select first 1 v.pkemp from viewliq v inner join despes a on a.pkemp = v.pkemp inner join desdis b "
        "on b.ficha = a.ficha where b.extra = 'N' and cast(v.vadem as numeric(14,2)) > 0 and "
        "extract(month from v.datae) = :MES " +
            condicaoEmpresa("b.empresa") + FiltraDB("a", "and") + FiltraDB("b", "and"),
        "select first 1 a.nlanc from desald a inner join desdis b on b.ficha = a.ficha where b.extra = 'N' "
        "and cast(a.valor as numeric(14,2)) > 0 and extract(month from a.dtlan) = :MES " +
            condicaoEmpresa("b.empresa") + FiltraDB("a", "and") + FiltraDB("b", "and"),
        "select first 1 a.nlanc from recalp a inner join recdis b on b.ficha = a.ficha where b.extra = 'N' "
        "and cast(a.valor as numeric(14,2)) > 0 and extract(month from a.dtlan) = :MES " +
            condicaoEmpresa("b.empresa") + FiltraDB("a", "and") + FiltraDB("b", "and"),
    };

    for (size_t i = 0; i < std::size(cadeia); ++i) {
        // Built anew on each turn, since the list is moved into the call.
        TParametrosPCASP p{{"MES", mesNumero}};
        // Only the first text has the :INICIO_ANO marker. This index is tied to the order of the
        // array, so moving that query means changing it here too.
        if (i == 0) p.push_back({"INICIO_ANO", inicioAno});
        if (!DataAccess().GetDados(cadeia[i], parametros(std::move(p))).Vazio()) return true;
    }
    return false;
}

}  // namespace qvor::pcasp
