/*
 * Checks the records of ceded staff, after ValidateRNXXX has ruled out two document types and
 * stored the period limits. ValidarRegras hands each object of the list to a lambda that loads its
 * fields into members and runs the numbered rules on them. Unlike the employee checks, a record
 * without CPF or start date still goes through the rules, so each rule deals with absent values
 * itself.
 */
#include "MURAVE/Fase5/Validacoes/RelacaoServidores.h"

#include "MURAVE/Fase5/Validacoes/Descritor.h"
#include "MURAVE/Fase5/Validacoes/Pessoal.h"

namespace qvor::murave::fase5::validacoes {

using namespace std::chrono;

bool TFase5ValidacaoRelacaoServidores::ValidateRNXXX() {
    Regra("XXX");
    const TFase5DocumentoTipo tipo = FParent.TipoDocumento();
    // Tested before the period is read: for these two types the section itself is the error, and
    // the rules have nothing to compare.
    if (tipo == TFase5DocumentoTipo::dtTermoFomento || tipo == TFase5DocumentoTipo::dtTermoColaboracao) {
        Erro("A Relação de Servidores Cedidos não se aplica a prestações de contas do tipo \"Termo de Colaboração\" e "
             "\"Termo de Fomento\".",
             "#.servidores_cedidos", kDicaErroInterno);
        return false;
    }
    const auto periodo = PeriodoOuErro("a relação de servidores");
    if (!periodo) return false;
    FAnoPeriodo = static_cast<int>(periodo->fim.year());
    FInicioPeriodo = periodo->inicio;
    FFimPeriodo = periodo->fim;
    return true;
}

std::string TFase5ValidacaoRelacaoServidores::Caminho(const char* campo) const {
    std::string r = "#.servidores_cedidos[" + std::to_string(FCount) + "]";
    // An empty campo addresses the whole record: with FCount 2, "" gives "#.servidores_cedidos[2]"
    // and "cpf" gives "#.servidores_cedidos[2].cpf".
    if (*campo != '\0') r += std::string(".") + campo;
    return r;
}

template <>
void TFase5ValidacaoRelacaoServidores::ValidateRN<1>() {
    const std::string cpf = FCPF.value_or("");
    const std::string inicial = FDataInicial.value_or("");
    // Absent values count as empty text, so two records that both lack CPF and start date share a
    // key and the second is reported as a duplicate.
    if (!FUniqueList.emplace(cpf, inicial).second)
        Erro("O servidor com CPF \"" + cpf + "\" e data inicial de cessão \"" + inicial + "\" está duplicado.",
             Caminho(""), kDicaPessoalCPFPeriodo);
}

template <>
void TFase5ValidacaoRelacaoServidores::ValidateRN<2>() {
    // An absent CPF passes without a finding; only a CPF that was given is checked.
    if (FCPF && !IsCPFValido(*FCPF))
        Erro("O CPF \"" + *FCPF + "\" informado para o servidor cedido é inválido.", Caminho("cpf"), kDicaPessoalCPF);
}

template <>
void TFase5ValidacaoRelacaoServidores::ValidateRN<3>() {
    if (!FDataInicial) return;
    const std::string cpf = FCPF.value_or("");
    year_month_day ini;
    if (!TryDataISO(*FDataInicial, ini)) {
        Erro("A data inicial de cessão \"" + *FDataInicial + "\" do servidor com CPF \"" + cpf +
                 "\" está em formato inválido (esperado: AAAA-MM-DD).",
             Caminho("data_inicial_cessao"), kDicaErroInterno);
        return;
    }
    // Only the upper limit applies, as a cession may have begun before the period. With a period
    // ending 2023-12-31, a start on 2020-06-01 passes and one on 2024-01-01 is reported.
    if (sys_days{ini} > sys_days{FFimPeriodo})
        Erro("A data inicial de cessão \"" + *FDataInicial + "\" (CPF " + cpf +
                 ") deve ser menor or igual à data final do período da prestação (" + FormatarData(FFimPeriodo) + ").",
             Caminho("data_inicial_cessao"), kDicaPessoalPeriodo);
}

template <>
void TFase5ValidacaoRelacaoServidores::ValidateRN<4>() {
    if (EmBranco(FDataFinal)) return;
    const std::string cpf = FCPF.value_or("");
    const std::string& texto = *FDataFinal;
    year_month_day fim;
    if (!TryDataISO(texto, fim)) {
        Erro("A data final de cessão \"" + texto + "\" (CPF " + cpf + ") está em formato inválido (esperado: AAAA-MM-DD).",
             Caminho("data_final_cessao"), kDicaErroInterno);
        return;
    }
    year_month_day ini;
    // Without a readable start date neither check below runs, the period check included. The
    // format finding for the start belongs to rule 3.
    if (!FDataInicial || !TryDataISO(*FDataInicial, ini)) return;
    if (sys_days{ini} > sys_days{fim})
        Erro("A data final de cessão \"" + texto + "\" (CPF " + cpf + ") não pode ser anterior à data inicial \"" +
                 *FDataInicial + "\".",
             Caminho("data_final_cessao"), kDicaPessoalPeriodo);
    // Independent of the comparison above, so an end date before both the start and the period
    // gets two findings.
    if (!TPeriodoPrestacao{FInicioPeriodo, FFimPeriodo}.Contem(fim))
        Erro("A data final de cessão \"" + texto + "\" (CPF " + cpf + ") deve estar dentro do período da prestação (de " +
                 FormatarData(FInicioPeriodo) + " a " + FormatarData(FFimPeriodo) + ").",
             Caminho("data_final_cessao"), kDicaPessoalPeriodo);
}

template <>
void TFase5ValidacaoRelacaoServidores::ValidateRN<5>() {
    const JsonValue* periodos = LerListaFase5(FElemento, "periodos_cessao");
    year_month_day inicio;
    if (periodos == nullptr || !FDataInicial || !TryDataISO(*FDataInicial, inicio)) return;
    year_month_day fim;
    // An end date that is absent or unreadable is treated as an open cession, and the limit
    // becomes today plus kMesesCessaoAberta months. The finding below still quotes the end date as
    // written, which is empty when absent.
    if (!FDataFinal || !TryDataISO(*FDataFinal, fim)) fim = SomarMeses(FParent.Hoje(), kMesesCessaoAberta);
    // Limits are widened to whole months, so partly covered months count. A cession from
    // 2023-03-15 to 2023-08-10 accepts days from 2023-03-01 to 2023-08-31.
    const sys_days primeiro{PrimeiroDiaDoMes(inicio)};
    const sys_days ultimo{UltimoDiaDoMes(fim)};
    const std::string cpf = FCPF.value_or("");
    // The year comes from the end of the period, so a month number is judged as a month of that
    // year.
    ParaCadaMes(periodos, FAnoPeriodo, [&](int j, int mes, sys_days d) {
        if (d < primeiro || d > ultimo)
            Erro("O mês de remuneração " + std::to_string(mes) + "/" + std::to_string(FAnoPeriodo) + " (CPF " + cpf +
                     ") está fora do período de cessão do servidor (de " + *FDataInicial + " a " +
                     FDataFinal.value_or("") + ").",
                 "#.servidores_cedidos[" + std::to_string(FCount) + "].periodos_cessao[" + std::to_string(j) + "].mes",
                 kDicaPessoalPagamento);
    });
}

// No check of its own.
template <>
void TFase5ValidacaoRelacaoServidores::ValidateRN<6>() {}

// Last, as it runs the rules above.
void TFase5ValidacaoRelacaoServidores::ValidarRegras() {
    ParaCadaObjeto(FParent.RelacaoServidores(), [this](const JsonValue* elemento) {
        // All four members are replaced before the rules run, absent values included, so nothing
        // from the previous record reaches them.
        FElemento = elemento;
        FCPF = LerTextoFase5(FElemento, "cpf");
        FDataInicial = LerTextoFase5(FElemento, "data_inicial_cessao");
        FDataFinal = LerTextoFase5(FElemento, "data_final_cessao");
        RegrasNumeradas<6>(*this);
    });
}

}  // namespace qvor::murave::fase5::validacoes
