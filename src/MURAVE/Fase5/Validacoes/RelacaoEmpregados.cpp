/*
 * ValidarRegras walks the employee array, copies one record's fields into members and then runs
 * the numbered rules, which read those members instead of taking arguments. ValidateRNXXX has to
 * succeed beforehand, because it sets the year and the last day that the date rules compare with.
 * The set of CPF and admission pairs is the only record data gathered across employees; the other
 * record members are overwritten as the loop moves on.
 */
#include "MURAVE/Fase5/Validacoes/RelacaoEmpregados.h"

#include "MURAVE/Fase5/Validacoes/Descritor.h"
#include "MURAVE/Fase5/Validacoes/Pessoal.h"

namespace qvor::murave::fase5::validacoes {

using namespace std::chrono;

// On failure FAno and FFimPeriodo keep their earlier values, at first zero, so the date rules have
// no usable limit.
bool TFase5ValidacaoRelacaoEmpregados::ValidateRNXXX() {
    Regra("XXX");
    const auto fim = FimDoMesOuErro("as datas dos empregados");
    if (!fim) return false;
    FAno = static_cast<int>(fim->year());
    FFimPeriodo = *fim;
    return true;
}

// FCount must be the position of the current record: with FCount 2 and "cpf" the result is
// "#.relacao_empregados[2].cpf".
std::string TFase5ValidacaoRelacaoEmpregados::Caminho(const char* campo) const {
    return "#.relacao_empregados[" + std::to_string(FCount) + "]." + campo;
}

template <>
void TFase5ValidacaoRelacaoEmpregados::ValidateRN<1>() {
    // emplace yields false in second when the pair is already there, so the first record passes
    // and each repeat is reported. The date is compared as text, before any parsing. One CPF with
    // two admission dates, say 2021-02-01 and 2023-05-10, is accepted.
    if (!FUniqueList.emplace(FCPF, FDataAdmissao).second)
        Erro("O empregado com CPF \"" + FCPF + "\" e data de admissão \"" + FDataAdmissao +
                 "\" está duplicado no arquivo.",
             Caminho("cpf"), kDicaPessoalCPF);
}

template <>
void TFase5ValidacaoRelacaoEmpregados::ValidateRN<2>() {
    if (!IsCPFValido(FCPF))
        Erro("O CPF \"" + FCPF + "\" informado para o empregado é inválido.", Caminho("cpf"), kDicaPessoalCPF);
}

template <>
void TFase5ValidacaoRelacaoEmpregados::ValidateRN<3>() {
    year_month_day adm;
    if (!TryDataISO(FDataAdmissao, adm)) {
        Erro("A data de admissão \"" + FDataAdmissao + "\" do empregado com CPF \"" + FCPF +
                 "\" está em um formato inválido (esperado: AAAA-MM-DD).",
             Caminho("data_admissao"), kDicaErroInterno);
        return;
    }
    // Strictly before today, so an admission dated today is reported. There is no return, and a
    // future date can get the period finding below as well.
    if (!(sys_days{adm} < sys_days{FParent.Hoje()}))
        Erro("A data de admissão \"" + FDataAdmissao + "\" do empregado com CPF \"" + FCPF +
                 "\" deve ser menor que a data corrente.",
             Caminho("data_admissao"), kDicaPessoalPeriodo);
    if (sys_days{adm} > sys_days{FFimPeriodo})
        Erro("A data de admissão \"" + FDataAdmissao + "\" do empregado com CPF \"" + FCPF +
                 "\" deve ser menor ou igual à data final do período da prestação (" + FormatarData(FFimPeriodo) +
                 ").",
             Caminho("data_admissao"), kDicaPessoalPeriodo);
}

template <>
void TFase5ValidacaoRelacaoEmpregados::ValidateRN<4>() {
    // The dismissal date is optional; leaving here when it is missing or blank also keeps the
    // dereference below valid.
    if (EmBranco(FDataDemissao)) return;
    const std::string& texto = *FDataDemissao;
    year_month_day dem;
    if (!TryDataISO(texto, dem)) {
        Erro("A data de demissão \"" + texto + "\" do empregado com CPF \"" + FCPF +
                 "\" está em um formato inválido (esperado: AAAA-MM-DD).",
             Caminho("data_demissao"), kDicaErroInterno);
        return;
    }
    if (!(sys_days{dem} < sys_days{FParent.Hoje()}))
        Erro("A data de demissão \"" + texto + "\" do empregado com CPF \"" + FCPF +
                 "\" deve ser menor que a data corrente.",
             Caminho("data_demissao"), kDicaPessoalPeriodo);
    year_month_day adm;
    // An unreadable admission date skips this comparison, since rule 3 has already reported it.
    // Equal dates pass: admitted and dismissed on 2023-05-10 is accepted.
    if (TryDataISO(FDataAdmissao, adm) && sys_days{adm} > sys_days{dem})
        Erro("A data de demissão \"" + texto + "\" do empregado com CPF \"" + FCPF +
                 "\" deve ser maior ou igual à data de admissão.",
             Caminho("data_demissao"), kDicaPessoalPeriodo);
    if (sys_days{dem} > sys_days{FFimPeriodo})
        Erro("A data de demissão \"" + texto + "\" do empregado com CPF \"" + FCPF +
                 "\" deve estar dentro do período da prestação (até " + FormatarData(FFimPeriodo) + ").",
             Caminho("data_demissao"), kDicaPessoalPeriodo);
}

template <>
void TFase5ValidacaoRelacaoEmpregados::ValidateRN<5>() {
    if (!FCBO)
        Erro("O CBO é obrigatório. Para estagiários, utilize o código equivalente à função exercida.", Caminho("cbo"),
             kDicaPessoalCBO);
}

template <>
void TFase5ValidacaoRelacaoEmpregados::ValidateRN<6>() {
    if (!FCBO) return;
    const std::string_view cbo = AparaFase5(*FCBO);
    // Only codes starting with 225 need a CNS: 225125 goes on, 223505 stops here. A missing CBO is
    // rule 5's finding, so this rule stays silent about it.
    if (cbo.empty() || cbo.substr(0, 3) != "225") return;
    const auto cns = LerTextoFase5(FElemento, "cns");
    if (!cns)
        Erro("O CNS é obrigatório para o empregado com CPF \"" + FCPF +
                 "\" pois o CBO corresponde a uma ocupação de médico (subgrupo 225).",
             Caminho("cns"), kDicaPessoalCNS);
    const std::string texto = cns.value_or("");
    if (!IsCNSValido(texto))
        Erro("O CNS \"" + texto + "\" do empregado com CPF \"" + FCPF + "\" (CBO de médico) é inválido.", Caminho("cns"),
             kDicaPessoalCNS);
}

template <>
void TFase5ValidacaoRelacaoEmpregados::ValidateRN<7>() {
    const JsonValue* periodos = LerListaFase5(FElemento, "periodos_remuneracao");
    if (periodos == nullptr) return;
    year_month_day adm, dem;
    // adm and dem hold a date only when their flag is true, so test the flag before using them. A
    // date that is missing or unreadable lifts the limit on its side.
    const bool temAdmissao = TryDataISO(FDataAdmissao, adm);
    const bool temDemissao = !EmBranco(FDataDemissao) && TryDataISO(*FDataDemissao, dem);
    ParaCadaMes(periodos, FAno, [&](int j, int mes, sys_days d) {
        const std::string caminho = "#.relacao_empregados[" + std::to_string(FCount) + "].periodos_remuneracao[" +
                                    std::to_string(j) + "].mes";
        // The limit is the first day of the admission month, so a partly worked month counts. With
        // admission on 2023-03-15, a d of 2023-03-01 passes and 2023-02-01 is reported.
        if (temAdmissao && d < sys_days{PrimeiroDiaDoMes(adm)})
            Erro("O mês de remuneração \"" + std::to_string(mes) + "\" do empregado com CPF \"" + FCPF +
                     "\" é anterior à sua data de admissão.",
                 caminho, kDicaPessoalPagamento);
        // The dismissal month itself may still be paid. With dismissal on 2023-08-20, a d of
        // 2023-08-01 passes and 2023-09-01 is reported.
        if (temDemissao && sys_days{PrimeiroDiaDoMes(dem)} < d)
            Erro("O mês de remuneração \"" + std::to_string(mes) + "\" do empregado com CPF \"" + FCPF +
                     "\" é posterior à sua data de demissão.",
                 caminho, kDicaPessoalPagamento);
    });
}

// No checks of their own.
template <>
void TFase5ValidacaoRelacaoEmpregados::ValidateRN<8>() {}
// The header gives the template no general body, so a rule number without checks still needs an
// empty specialisation to link.
template <>
void TFase5ValidacaoRelacaoEmpregados::ValidateRN<9>() {}

// Last, as it runs the rules above.
void TFase5ValidacaoRelacaoEmpregados::ValidarRegras() {
    // Starts at -1 because the loop increments before anything else; the first record gets
    // position 0.
    FCount = -1;
    for (const auto& item : FParent.RelacaoEmpregados()->Items()) {
        ++FCount;
        FElemento = item.get();
        FParent.UpdateCurrentNode(FElemento);
        const auto cpf = LerTextoFase5(FElemento, "cpf");
        const auto admissao = LerTextoFase5(FElemento, "data_admissao");
        // The rules use both values as plain strings, so a record lacking either is reported and
        // skipped. FCount has already advanced, which keeps the paths of later records right.
        if (!cpf || !admissao) {
            Erro("Não foi possível encontrar o CPF ou a Data de Admissão para um dos registros de empregado.", "", "");
            continue;
        }
        FCPF = *cpf;
        FDataAdmissao = *admissao;
        FDataDemissao = LerTextoFase5(FElemento, "data_demissao");
        FCBO = LerTextoFase5(FElemento, "cbo");
        RegrasNumeradas<9>(*this);
    }
}

}  // namespace qvor::murave::fase5::validacoes
