/*
 * Writes two pension statements, each from a single database row, through the same sequence: check
 * month and entity, read the row, open the document frame, write the values, save. Without a row
 * the run ends in SemFonte before a frame exists, so no document is started. Findings in the data
 * go to the frame's error log but do not stop the document. The revenue statement is driven by a
 * table of column groups, while the investment-return statement writes its fields one by one. Both
 * public functions run their body inside ExecutaEscritor.
 */
#include "monthly/previdencia/Demonstrativos.h"

#include <cstdint>

#include "monthly/RelatorioExecucao.h"
#include "monthly/uDm_Mensais.h"
#include "pension/xml/MURAVE_DREI_2020_A.h"
#include "pension/xml/MURAVE_DRPR_2024_A.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::previdencia {

namespace R = pension::xml::MURAVE_DRPR_2024_A;
namespace E = pension::xml::MURAVE_DREI_2020_A;

namespace {

// The fiscal year from which the employer contribution foreseen must be above zero.
constexpr int kAnoPatronalPositiva = 2021;

// The entity's rows of the month in the current partition, the first stored first; bound :ENT and :MES.
void AbreDoMes(TdmMensais& m, db::Query& q, const char* tabela, long long entidade, const std::string& mes) {
    // A table name cannot be a bound parameter, so it is joined into the text; the callers pass
    // literals. The key column is derived from it: ZMV_DRPA is ordered by PK_ZMV_DRPA. That order
    // decides which row is used if the month has several, because the callers never move past the
    // first.
    q.SetSQL(std::string("SELECT A.* FROM ") + tabela + " A WHERE A.EMPRESA = :ENT AND A.MESREF = :MES" +
             m.FiltraDB("A", " AND ") + " ORDER BY A.PK_" + tabela);
    q.ParamByName("ENT").SetValue(db::Value(static_cast<int64_t>(entidade)));
    // The month is bound as text such as "05", not as a number.
    q.ParamByName("MES").SetValue(db::Value(mes));
    q.Open();
}

// ---- the revenue statement ----

enum class Verificacao { Nenhuma, Patronal, Vazio };

// A row with the Vazio check must have a nome, since Escreve joins it to the message; the other
// rows leave it null.
struct GrupoDRPR {
    const char* coluna;  // the columns' prefix: <coluna>_PREVISTO, <coluna>_RECEBIDO
    const char* rotulo;  // the status label while the group is written
    Verificacao verificacao;
    const char* nome;    // the group's name in the emptiness message
};

// Receita picks these rows by position, so inserting or reordering one means changing the indexes
// there and kGrupoDeficit as well.
const GrupoDRPR kGrupos[] = {
    {"CPA", "     Contribuição Patronal", Verificacao::Patronal, nullptr},
    {"CSE", "     Contribuição Servidor", Verificacao::Nenhuma, nullptr},
    {"PAR", "     Parcelamentos", Verificacao::Nenhuma, nullptr},
    {"AEQ", "     Aportes para Equacionamento", Verificacao::Nenhuma, nullptr},
    {"ACO", "     Aportes para Cobertura Insuficiência Financeira", Verificacao::Nenhuma, nullptr},
    {"ACODF", "     Aportes para Cobertura Déficit Financeiro", Verificacao::Vazio,
     "Aportes para Cobertura Déficit Financeiro"},
    {"CPR", "     Compensação Previdênciaria", Verificacao::Nenhuma, nullptr},
    {"RCMT", "     Repasses para Cobertura de Mantidos pelo Tesouro", Verificacao::Vazio,
     "Repasses para Cobertura de Mantidos pelo Tesouro"},
};
constexpr int kGrupoDeficit = 5;

// Keeps a row status of its own, apart from the frame's. Once a check fails, the status stays at
// errors for the rows of the following groups too, until Reinicia is called.
class EscritaDRPR {
public:
    EscritaDRPR(TdmMensais& m, QuadroPrevidencia& q, db::Dataset& linha) : m_(m), q_(q), l_(linha) {}

    // One group: its two values (or both empty after a failed emptiness check), its check, the label and the
    // two file-log rows with the row status.
    template <class Grupo>
    void Escreve(const Grupo& g, const GrupoDRPR& d) {
        auto& previsto = l_.FieldByName(std::string(d.coluna) + "_PREVISTO");
        auto& recebido = l_.FieldByName(std::string(d.coluna) + "_RECEBIDO");
        std::string tp, tr;
        // One null is enough to empty both elements: a foreseen value of 100.00 with no received
        // value writes neither, and both log rows end after their caption.
        if (d.verificacao == Verificacao::Vazio && (previsto.IsNull() || recebido.IsNull())) {
            q_.Erro(std::string("O valor previsto ou arrecadado não pode ser vazio para \"") + d.nome + "\"!!!");
            estado_ = kEstadoErros;
            g.SetValorTotalPrevisto("");
            g.SetValorTotalRecebido("");
        } else {
            // In this branch a null is written as "0.00", so a missing value in an unchecked group
            // passes without a finding.
            tp = ValorDocumento(previsto);
            tr = ValorDocumento(recebido);
            g.SetValorTotalPrevisto(tp);
            g.SetValorTotalRecebido(tr);
            // The rounding sets the limit at half a unit: 0.50 becomes 1 and passes, 0.49 becomes
            // 0 and is reported. A null is reported as well. The value has already been set in the
            // document by then, and a finding does not take it back.
            if (d.verificacao == Verificacao::Patronal && m_.Exercicio() >= kAnoPatronalPositiva) {
                // rounded to whole units as a decimal (half away from zero)
                if (previsto.IsNull() || previsto.AsDecimal().Round(0).Sign() <= 0) {
                    q_.Erro(kPatronalNaoPositiva);
                    estado_ = kEstadoErros;
                }
            }
        }
        // The log rows come after the checks so that they already carry the status of this group's
        // own finding.
        m_.alteraLabel(d.rotulo);
        m_.Insere("Valor Previsto: " + tp, estado_);
        m_.Insere("Valor Recebido: " + tr, estado_);
    }
    // The row status is back at 1 after the deficit group.
    void Reinicia() { estado_ = kEstadoGerado; }

private:
    TdmMensais& m_;
    QuadroPrevidencia& q_;
    db::Dataset& l_;
    int estado_ = kEstadoGerado;
};

// Each early return leaves r.gravado unset; it becomes true only in Conclui, after the save. The
// statement numbers mark the order, and the row must be known to exist before the frame is built.
ResultadoPrevidencia Receita(TdmMensais& m, const std::string& Mes, const OpcoesPrevidencia& opcoes) {
    ResultadoPrevidencia r;
    // 1
    const auto [mes, entidade, mm] = IniciaEscritor(m, Mes);
    db::Query q(m.Conexao(), "qDRPA");
    AbreDoMes(m, q, "ZMV_DRPA", entidade, mm);
    // 2
    if (q.Eof()) return SemFonte(m, kReceitaPrevidenciaria, {SemDRPA(mm)});
    // 3
    QuadroPrevidencia quadro(m, kReceitaPrevidenciaria, opcoes, std::to_string(m.Exercicio()));
    // Set before the cancel test, so a cancelled result still names the file it would have
    // written.
    r.arquivo = quadro.Arquivo();
    R::TXMLDRPR_t raiz(quadro.Raiz());
    quadro.IniciaDescritor(raiz.Descritor());
    // 4
    if (Cancelado(quadro, r)) return r;
    // 5
    auto receitas = raiz.ReceitasPrevidenciarias();
    EscritaDRPR escrita(m, quadro, q);
    escrita.Escreve(receitas.ContribuicoesPatronais(), kGrupos[0]);
    escrita.Escreve(receitas.ContribuicoesdeServidores(), kGrupos[1]);
    escrita.Escreve(receitas.Parcelamentos(), kGrupos[2]);
    escrita.Escreve(receitas.AportesparaEquacionamento(), kGrupos[3]);
    escrita.Escreve(receitas.AportesparaCoberturaInsuficienciaFinanceira(), kGrupos[4]);
    escrita.Escreve(receitas.AportesparaCoberturaDeficitFinanceiro(), kGrupos[kGrupoDeficit]);
    // A finding in the employer group marks the log rows of groups 0 to 5 as errors; from here
    // groups 6 and 7 start clear again. The frame's own state is not reset.
    escrita.Reinicia();
    escrita.Escreve(receitas.CompensacaoPrevidenciaria(), kGrupos[6]);
    escrita.Escreve(receitas.RepasseparaCoberturaMantidosPeloTesouro(), kGrupos[7]);
    // 6
    const std::string obs = TextoCampo(q.FieldByName("OBS"));
    // The element is left out, not written empty, when the note holds nothing but blanks or
    // control characters.
    if (NotaPresente(obs)) receitas.SetObservacao(obs);
    r.linhas = 1;
    // 7
    m.atualizaProgressBar(Barra::Progresso, -1, -1, true, false);
    return Conclui(quadro, r);
}

// ---- the investment-return statement ----

ResultadoPrevidencia Retorno(TdmMensais& m, const std::string& Mes, const OpcoesPrevidencia& opcoes) {
    ResultadoPrevidencia r;
    // 1
    const auto [mes, entidade, mm] = IniciaEscritor(m, Mes);
    db::Query q(m.Conexao(), "qDREI");
    // For a quarterly statement the month is the one that closes the quarter, such as "06" for the
    // second.
    AbreDoMes(m, q, "ZMV_DREI", entidade, mm);
    // 2
    if (q.Eof()) return SemFonte(m, kRentabilidade, {SemDREI(mm)});
    // 3
    QuadroPrevidencia quadro(m, kRentabilidade, opcoes, std::to_string(m.Exercicio()));
    r.arquivo = quadro.Arquivo();
    E::TXMLDREI_t raiz(quadro.Raiz());
    quadro.IniciaDescritor(raiz.Descritor());
    // 4
    if (Cancelado(quadro, r)) return r;
    // 5
    auto evolucao = raiz.RentabilidadeEvolucao();
    m.alteraLabel("     Rentabilidade de Investimento");
    // each value: its caption as the label, a file-log row with the value as description
    auto informa = [&](const std::string& rotulo, const std::string& valor) {
        m.alteraLabel(rotulo);
        // The state is read at each call, so a missing valuation date marks its own row and the
        // rows after it as errors, while the accumulated return logged before it keeps the earlier
        // state.
        m.Insere(valor, quadro.Estado());
    };
    const std::string acumulada = ValorDocumento(q.FieldByName("RENTACUM"));
    evolucao.SetRentabilidadeAcumuladaAteoTrimestre(acumulada);
    informa("Rentabilidade Acumulada até o Trimestre: ", acumulada);
    // A missing valuation date is a finding of the record: the element stays empty.
    auto& avaliacao = q.FieldByName("DTAVALIACAO");
    std::string data;
    if (avaliacao.IsNull())
        quadro.Erro(kSemDataAvaliacao);
    else
        data = DataDocumento(avaliacao.AsDate());
    evolucao.SetDataUltimaAvaliacaoAtuarial(data);
    informa("Data da Ultima Avaliação Atuarial: ", data);
    const std::string meta = ValorDocumento(q.FieldByName("RENTMETA"));
    evolucao.SetMetaRentabilidadeUltimaAvaliacaoAtuarialSemInflacao(meta);
    informa("Meta de Rentabilidade na Ultima Avaliação Atuarial sem Inflação: ", meta);
    const std::string inflacao = ValorDocumento(q.FieldByName("INFLACUM"));
    evolucao.SetInflacaoAcumuladaAteoTrimestre(inflacao);
    informa("Inflação Acumulada até o Trimestre: ", inflacao);
    const std::string obs = TextoCampo(q.FieldByName("OBS"));
    if (NotaPresente(obs)) evolucao.SetObservacao(obs);
    r.linhas = 1;
    // 6
    m.atualizaProgressBar(Barra::Progresso, -1, -1, true, false);
    return Conclui(quadro, r);
}

}  // namespace

std::string SemDRPA(const std::string& Mes) {
    return "Valores do DRPA não foram definidos para o Mês " + Mes +
           ", clique no botão \"Previdência\" > \"Receitas Previdênciarias (DRPA)\" e informe";
}

// Compares the text as it stands, so the month needs its leading zero: "3" gives the empty string.
std::string NomeTrimestre(const std::string& Mes) {
    if (Mes == "03") return "1º Trimestre";
    if (Mes == "06") return "2º Trimestre";
    if (Mes == "09") return "3º Trimestre";
    if (Mes == "12") return "4º Trimestre";
    return {};
}

std::string SemDREI(const std::string& Mes) {
    return "Valores do DREI não foram definidos para o " + NomeTrimestre(Mes) +
           ", clique no botão \"Previdência\" > \"Rentabilidade de Investimentos (DREI)\" e informe";
}

// The argument checks run inside the lambda too, so an invalid month or entity reaches
// ExecutaEscritor as an exception just like a failed save.
ResultadoPrevidencia RecFundoInvest(TdmMensais& mensais, const std::string& Mes, const OpcoesPrevidencia& opcoes) {
    return ExecutaEscritor(mensais, [&] { return Receita(mensais, Mes, opcoes); });
}

ResultadoPrevidencia Rentabilidade(TdmMensais& mensais, const std::string& Mes, const OpcoesPrevidencia& opcoes) {
    return ExecutaEscritor(mensais, [&] { return Retorno(mensais, Mes, opcoes); });
}

}  // namespace qvor::monthly::previdencia
