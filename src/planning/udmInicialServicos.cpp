// The document-preparation services of the planning data module: its memory tables, the laws, the plan's
// revenue forecast and the actions in force on a date. Every query is partition-bound and takes its dates and
// codes as bound values.
#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "planning/udmInicial.h"
#include "planning/udmInicialApoio.h"
#include "shell/RotinasGerais.h"

namespace qvor::planning {

using apoio::Campos;
using apoio::Texto;
using apoio::Valor;

// Must run before RETORNA_RECEITA, which writes into the CdsReceita fields and the Sumario row set
// up here. The field names are the contract: the code that fills these tables looks fields up by
// the same strings.
void TdmInicial::CriaTabelasMemoria() {
    using F = db::FieldType;
    CdsReceita.SetName("CdsReceita");
    // RETORNA_RECEITA fills this table: RECEITADEDUCAO holds "1" for revenue and "2" for a
    // deduction, TIPO holds DIRETA or INDIRETA, and ANO1 to ANO4 hold the summed yearly amounts.
    Campos(CdsReceita, {{"CODIGO", F::String}, {"RECEITADEDUCAO", F::String}, {"TIPO", F::String}, {"ANO1", F::Decimal},
                        {"ANO2", F::Decimal}, {"ANO3", F::Decimal}, {"ANO4", F::Decimal}});
    CdsAcao.SetName("CdsAcao");
    Campos(CdsAcao, {{"PROJATIV", F::String}, {"NOME", F::String}, {"TIPOACAO", F::String}, {"INDICADOR", F::String},
                     {"UNIDADEMEDIDA", F::String}, {"OPERACAO", F::String}});
    CdsPrograma.SetName("CdsPrograma");
    Campos(CdsPrograma, {{"CODPROG", F::Integer}, {"PROGRAMA", F::String}, {"ORGAO", F::Integer}, {"UO", F::Integer},
                         {"UE", F::Integer}, {"NOMEPROGRAMA", F::String}, {"OBJETIVO", F::String},
                         {"JUSTIFICATIVA", F::String}, {"TOTALPROG", F::Decimal}, {"TIPOPROGRAMA", F::String},
                         {"OPERACAO", F::String}, {"EMPRESA", F::Integer}, {"LOCAL", F::String}, {"UG", F::Integer}});
    CdsDadosAcao.SetName("CdsDadosAcao");
    Campos(CdsDadosAcao, {{"ORGAO", F::Integer},   {"UO", F::Integer},        {"UE", F::Integer},
                          {"PROGRAMA", F::String}, {"FUNCAO", F::String},     {"SUBFUNCAO", F::String},
                          {"PROJATIV", F::String}, {"META1", F::Decimal},     {"VALOR1", F::Decimal},
                          {"META2", F::Decimal},   {"VALOR2", F::Decimal},    {"META3", F::Decimal},
                          {"VALOR3", F::Decimal},  {"META4", F::Decimal},     {"VALOR4", F::Decimal},
                          {"FUNCIONAL", F::String}, {"OPERACAO", F::String},  {"CODACAO", F::Integer},
                          {"EMPRESA", F::Integer}, {"UNIDORC", F::String},    {"CODACAOMETA", F::Integer}});
    CdsCadIndicadorPai.SetName("CdsCadIndicadorPai");
    Campos(CdsCadIndicadorPai, {{"NumeroPrograma", F::String}});
    CdsCadIndicador.SetName("CdsCadIndicador");
    Campos(CdsCadIndicador, {{"CodigoIndicador", F::String}, {"NumeroPrograma", F::String},
                             {"NomeIndicador", F::String}, {"UnidadeMedida", F::String}});
    CdsMetasPPA.SetName("CdsMetasPPA");
    Campos(CdsMetasPPA, {{"CODPROG", F::Integer},  {"codmeta", F::String}, {"codtce", F::Integer},
                         {"INDICADOR", F::String}, {"UNIDADEMEDIDA", F::String}, {"INDICER", F::Decimal},
                         {"INDICEF", F::Decimal},  {"ANO1", F::Decimal},        {"ANO2", F::Decimal},
                         {"ANO3", F::Decimal},     {"ANO4", F::Decimal}});
    Sumario.SetName("Sumario");
    Campos(Sumario, {{"QTDPROGRAMAS", F::Decimal}, {"QTDACAO", F::Decimal}, {"QTDDADOSACAO", F::Decimal},
                     {"TOTALRECEITA", F::Decimal}, {"TOTALPROGRAMA", F::Decimal}, {"TOTALACAO", F::Decimal}});
    // Sumario gets its one blank row here, so later totals are written by editing that row rather
    // than by appending another.
    Sumario.Append();
    Sumario.Post();
}

// The client record's fiscal year, read as a whole number: a year that is none raises (no service runs on a
// made-up year).
int TdmInicial::Exercicio() const { return dm_.CADCLI ? shell::StrToInt(dm_.CADCLI->Exercicio()) : 0; }

// With no client record Exercicio gives 0, and the date falls back to 1 January 1900 so that
// EncodeDate still gets a valid year.
db::TDateTime TdmInicial::InicioExercicio() const { return db::EncodeDate(Exercicio() > 0 ? Exercicio() : 1900, 1, 1); }

std::string TdmInicial::LEIORCAMENTO() {
    auto q = NovaConsulta("CdsAux");
    // This query has no condition of its own, so the partition filter has to bring the WHERE; the
    // other queries here already have one and ask for AND.
    q->SetSQL("SELECT LEI, EXTRACT(YEAR FROM DTLEI) AS ANOLEI FROM PARAMORC " + dm_.FiltraDB("", "WHERE"));
    q->Open();
    // No parameter row gives an empty string, not a lone "/".
    if (q->Eof()) return {};
    return Texto(*q, "LEI") + "/" + Texto(*q, "ANOLEI");
}

// Shared by LEIPPA and LEILDO, which differ only in the module code. It reads the first matching
// row with TIPO_LANC 'NV' and returns number and year already joined by the SQL, or an empty
// string when there is none.
std::string TdmInicial::Lei(const std::string& modulo) {
    auto q = NovaConsulta("CdsAux");
    q->SetSQL("SELECT LEI||'/'||EXTRACT(YEAR FROM DTLEI) AS LEI, DTPUBL, VIGINI FROM PPA_CADASTRO WHERE MODULO = :MODULO "
              "AND TIPO_LANC = 'NV' " + dm_.FiltraDB("", "AND"));
    q->ParamByName("MODULO").SetString(modulo);
    q->Open();
    return q->Eof() ? std::string() : Texto(*q, "LEI");
}

std::string TdmInicial::LEIPPA() { return Lei("PPA"); }
std::string TdmInicial::LEILDO() { return Lei("LDO"); }

void TdmInicial::RETORNA_RECEITA() {
    // Clearing first lets the method be called again without piling new groups on top of the old
    // ones.
    CdsReceita.EmptyDataSet();
    auto q = NovaConsulta("cdsProg");
    q->SetSQL("SELECT C.CODIGO, R.ADM, R.ANO1, R.ANO2, R.ANO3, R.ANO4 FROM PPA_RECEITA R "
              "INNER JOIN PPA_CADREC C ON C.PK_PPA_CADREC = R.FK_PPA_CADREC AND C.DB = R.DB "
              "WHERE R.TIPO = 'C' AND C.CODIGO NOT LIKE '99%' " + dm_.FiltraDB("R", "AND") + " ORDER BY C.CODIGO");
    q->Open();
    // rows of the same code, deduction flag and administration are added together, in order of first sight
    using Chave = std::tuple<std::string, std::string, std::string>;
    std::map<Chave, std::array<db::Decimal, 4>> somas;
    // The map iterates in key order, so this list keeps the order of arrival. As rows come sorted
    // by code, a deduction from a 91 code lands after the 17 revenue, not beside the 11 group it
    // is remapped to.
    std::vector<Chave> ordem;
    for (; !q->Eof(); q->Next()) {
        const std::string codigo = Texto(*q, "CODIGO");
        // Codes shorter than 11 characters pass; the size test must come first to keep the index
        // in range. "11120000000" has '0' in eleventh place and is skipped, while "11120000001" is
        // kept.
        const bool decimoPrimeiro = codigo.size() < 11 || codigo[10] != '0';
        // Second way in, for codes starting with 9 whose third character is not '0': "91100000000"
        // fails the test above but is kept by this one.
        const bool nove = !codigo.empty() && codigo[0] == '9' && codigo.size() > 2 && codigo[2] != '0';
        if (!decimoPrimeiro && !nove) continue;
        // The group is the first two digits plus six zeros, so "11120000001" adds to "11000000"
        // with flag "1".
        std::string grupo = codigo.substr(0, 2) + "000000", deducao = "1";
        // Prefixes 91 and 95 are moved to the revenue group they reduce, with flag "2";
        // "91100000000" ends in "11000000". Other prefixes keep their own group. The comma keeps
        // both assignments under the one if.
        if (grupo == "91000000") grupo = "11000000", deducao = "2";
        else if (grupo == "95000000") grupo = "17000000", deducao = "2";
        const Chave k{grupo, deducao, Texto(*q, "ADM") == "D" ? "INDIRETA" : "DIRETA"};
        // Inserts an empty set of four sums only when the key is new, and novo then records the
        // key in ordem exactly once.
        auto [it, novo] = somas.try_emplace(k);
        if (novo) ordem.push_back(k);
        const char* anos[] = {"ANO1", "ANO2", "ANO3", "ANO4"};
        for (int i = 0; i < 4; ++i) it->second[i] = it->second[i] + Valor(*q, anos[i]);
    }
    db::Decimal total;
    for (const auto& k : ordem) {
        CdsReceita.Append();
        CdsReceita.FieldByName("CODIGO").SetString(std::get<0>(k));
        CdsReceita.FieldByName("RECEITADEDUCAO").SetString(std::get<1>(k));
        CdsReceita.FieldByName("TIPO").SetString(std::get<2>(k));
        const char* anos[] = {"ANO1", "ANO2", "ANO3", "ANO4"};
        for (int i = 0; i < 4; ++i) {
            CdsReceita.FieldByName(anos[i]).SetDecimal(somas[k][i]);
            // Only flag "1" groups count, over all four years; deductions are neither added nor
            // subtracted. Revenue of 100 a year with a deduction of 10 a year gives 400.
            if (std::get<1>(k) == "1") total = total + somas[k][i];
        }
        CdsReceita.Post();
    }
    CdsReceita.First();
    Sumario.First();
    Sumario.Edit();
    // Written even when no row was kept, so a total from an earlier call does not linger.
    Sumario.FieldByName("TOTALRECEITA").SetDecimal(total);
    Sumario.Post();
}

std::vector<int64_t> TdmInicial::AcoesEmVigor(db::TDateTime data) {
    auto q = NovaConsulta("cdsProg");
    // The constant condition gives the filter fragments a WHERE to attach to with AND.
    q->SetSQL("SELECT A.PK_PPA_ACOES FROM PPA_ACOES A WHERE 1 = 1 " + dm_.FiltraDB("A", "AND") +
              CondicaoEmVigor(TabelaPlano::Acao, "A", "DATA") + " ORDER BY A.PK_PPA_ACOES");
    // The prefix "DATA" passed to CondicaoEmVigor comes back as two parameters, DATA1 and DATA2.
    // Both take the same day, and a change of prefix must be repeated in both bindings.
    q->ParamByName("DATA1").SetDate(data);
    q->ParamByName("DATA2").SetDate(data);
    q->Open();
    // Keys come back in ascending order; the vector is empty when no action is in force.
    std::vector<int64_t> r;
    for (; !q->Eof(); q->Next()) r.push_back(q->FieldAt(0).AsInt64());
    return r;
}

}  // namespace qvor::planning
