#include "MURAVE/Fase5/Validacoes/RelacaoEmpregados.h"

#include "MURAVE/Fase5/Validacoes/Descritor.h"

namespace qvor::murave::fase5::validacoes {

using namespace std::chrono;

namespace {
const char* const kDicaCPF =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir o campo CPF.";
const char* const kDicaPeriodo =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir o campo "
    "Período de Contrato.";
const char* const kDicaCBO =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir o campo CBO.";
const char* const kDicaCNS =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Corrigir o campo CNS.";
const char* const kDicaPagamento =
    "(OSC) Acesse QEL -> Cadastros -> Quadro de Pessoal -> (Selecione o Empregado) -> Alterar -> Pagamentos -> "
    "(Selecione o Pagamento) -> Alterar -> Corrigir o campo Data.";
}  // namespace

bool TFase5ValidacaoRelacaoEmpregados::ValidateRNXXX() {
    Regra("XXX");
    const auto fim = FimDoMesDoDescritor(FParent.Descritor());
    if (!fim) {
        Erro("Não foi possível obter o ano/mês do descritor para validar as datas dos empregados.", "#.descritor",
             kDicaErroInterno);
        return false;
    }
    FAno = static_cast<int>(fim->year());
    FFimPeriodo = *fim;
    return true;
}

std::string TFase5ValidacaoRelacaoEmpregados::Caminho(const char* campo) const {
    return "#.relacao_empregados[" + std::to_string(FCount) + "]." + campo;
}

void TFase5ValidacaoRelacaoEmpregados::ValidarRegras() {
    FCount = -1;
    for (const auto& item : FParent.RelacaoEmpregados()->Items()) {
        ++FCount;
        FElemento = item.get();
        FParent.UpdateCurrentNode(FElemento);
        const auto cpf = LerTextoFase5(FElemento, "cpf");
        const auto admissao = LerTextoFase5(FElemento, "data_admissao");
        if (!cpf || !admissao) {
            Erro("Não foi possível encontrar o CPF ou a Data de Admissão para um dos registros de empregado.", "", "");
            continue;
        }
        FCPF = *cpf;
        FDataAdmissao = *admissao;
        FDataDemissao = LerTextoFase5(FElemento, "data_demissao");
        FCBO = LerTextoFase5(FElemento, "cbo");
        ValidateRN001();
        ValidateRN002();
        ValidateRN003();
        ValidateRN004();
        ValidateRN005();
        ValidateRN006();
        ValidateRN007();
        ValidateRN008();
        ValidateRN009();
    }
}

void TFase5ValidacaoRelacaoEmpregados::ValidateRN001() {
    Regra("001");
    if (!FUniqueList.emplace(FCPF, FDataAdmissao).second)
        Erro("O empregado com CPF \"" + FCPF + "\" e data de admissão \"" + FDataAdmissao +
                 "\" está duplicado no arquivo.",
             Caminho("cpf"), kDicaCPF);
}

void TFase5ValidacaoRelacaoEmpregados::ValidateRN002() {
    Regra("002");
    if (!IsCPFValido(FCPF))
        Erro("O CPF \"" + FCPF + "\" informado para o empregado é inválido.", Caminho("cpf"), kDicaCPF);
}

void TFase5ValidacaoRelacaoEmpregados::ValidateRN003() {
    Regra("003");
    year_month_day adm;
    if (!TryDataISO(FDataAdmissao, adm)) {
        Erro("A data de admissão \"" + FDataAdmissao + "\" do empregado com CPF \"" + FCPF +
                 "\" está em um formato inválido (esperado: AAAA-MM-DD).",
             Caminho("data_admissao"), kDicaErroInterno);
        return;
    }
    if (!(sys_days{adm} < sys_days{FParent.Hoje()}))
        Erro("A data de admissão \"" + FDataAdmissao + "\" do empregado com CPF \"" + FCPF +
                 "\" deve ser menor que a data corrente.",
             Caminho("data_admissao"), kDicaPeriodo);
    if (sys_days{adm} > sys_days{FFimPeriodo})
        Erro("A data de admissão \"" + FDataAdmissao + "\" do empregado com CPF \"" + FCPF +
                 "\" deve ser menor ou igual à data final do período da prestação (" + FormatarData(FFimPeriodo) +
                 ").",
             Caminho("data_admissao"), kDicaPeriodo);
}

void TFase5ValidacaoRelacaoEmpregados::ValidateRN004() {
    Regra("004");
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
             Caminho("data_demissao"), kDicaPeriodo);
    year_month_day adm;
    if (TryDataISO(FDataAdmissao, adm) && sys_days{adm} > sys_days{dem})
        Erro("A data de demissão \"" + texto + "\" do empregado com CPF \"" + FCPF +
                 "\" deve ser maior ou igual à data de admissão.",
             Caminho("data_demissao"), kDicaPeriodo);
    if (sys_days{dem} > sys_days{FFimPeriodo})
        Erro("A data de demissão \"" + texto + "\" do empregado com CPF \"" + FCPF +
                 "\" deve estar dentro do período da prestação (até " + FormatarData(FFimPeriodo) + ").",
             Caminho("data_demissao"), kDicaPeriodo);
}

void TFase5ValidacaoRelacaoEmpregados::ValidateRN005() {
    Regra("005");
    if (!FCBO)
        Erro("O CBO é obrigatório. Para estagiários, utilize o código equivalente à função exercida.", Caminho("cbo"),
             kDicaCBO);
}

void TFase5ValidacaoRelacaoEmpregados::ValidateRN006() {
    Regra("006");
    if (!FCBO) return;
    const std::string_view cbo = AparaFase5(*FCBO);
    if (cbo.empty() || cbo.substr(0, 3) != "225") return;
    const auto cns = LerTextoFase5(FElemento, "cns");
    if (!cns)
        Erro("O CNS é obrigatório para o empregado com CPF \"" + FCPF +
                 "\" pois o CBO corresponde a uma ocupação de médico (subgrupo 225).",
             Caminho("cns"), kDicaCNS);
    const std::string texto = cns.value_or("");
    if (!IsCNSValido(texto))
        Erro("O CNS \"" + texto + "\" do empregado com CPF \"" + FCPF + "\" (CBO de médico) é inválido.", Caminho("cns"),
             kDicaCNS);
}

void TFase5ValidacaoRelacaoEmpregados::ValidateRN007() {
    Regra("007");
    const JsonValue* periodos = LerListaFase5(FElemento, "periodos_remuneracao");
    if (periodos == nullptr) return;
    year_month_day adm, dem;
    const bool temAdmissao = TryDataISO(FDataAdmissao, adm);
    const bool temDemissao = !EmBranco(FDataDemissao) && TryDataISO(*FDataDemissao, dem);
    int j = -1;
    for (const auto& entrada : periodos->Items()) {
        ++j;
        const auto mes = LerInteiroFase5(entrada.get(), "mes");
        if (!mes || *mes < 1 || *mes > 12) continue;
        const sys_days d{year{FAno} / month{static_cast<unsigned>(*mes)} / 1};
        const std::string caminho = "#.relacao_empregados[" + std::to_string(FCount) + "].periodos_remuneracao[" +
                                    std::to_string(j) + "].mes";
        if (temAdmissao && d < sys_days{PrimeiroDiaDoMes(adm)})
            Erro("O mês de remuneração \"" + std::to_string(*mes) + "\" do empregado com CPF \"" + FCPF +
                     "\" é anterior à sua data de admissão.",
                 caminho, kDicaPagamento);
        if (temDemissao && sys_days{PrimeiroDiaDoMes(dem)} < d)
            Erro("O mês de remuneração \"" + std::to_string(*mes) + "\" do empregado com CPF \"" + FCPF +
                     "\" é posterior à sua data de demissão.",
                 caminho, kDicaPagamento);
    }
}

void TFase5ValidacaoRelacaoEmpregados::ValidateRN008() { Regra("008"); }
void TFase5ValidacaoRelacaoEmpregados::ValidateRN009() { Regra("009"); }

}  // namespace qvor::murave::fase5::validacoes
