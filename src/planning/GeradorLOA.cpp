/*
 * Produces the initial budget document inside a single Gera run: the descriptor first, then the
 * law, the summary and the programs. The three steps share the document root, which they bind
 * again through Raiz(), and the fiscal year kept in FAnoBase. Each opens its progress stage, runs
 * its own partition-filtered queries and writes what they return. Findings go out through Erro and
 * the work goes on after them, so a missing law does not keep the programs from being written. The
 * check against the LDO runs last, inside the programs stage, and only reports.
 */
#include "planning/GeradorLOA.h"

#include "DataModules/tdm/ConexaoPropria.h"
#include "planning/ProgramasLOA.h"
#include "planning/xml/RaizesLOA.h"

namespace qvor::planning {

namespace M = bindings::MURAVE_LOA_INICIAL_2011_A;

namespace {

constexpr const char* kComoResolverLei =
    "Como Resolver: Módulo Orçamento > Menu (06) - Parâmetros > 06.02 - Orçamentário";

}  // namespace

TGeradorLOA::TGeradorLOA(db::Connection& AConexao, int ADB, TEventosLOA AEventos, TOpcoesGerador opcoes)
    : TGeradorPlanejamentoBase(TTipoGerador::LOAInicial, AConexao, ADB, std::move(AEventos), std::move(opcoes)) {}

xml::TXMLNode TGeradorLOA::CriaRaiz(xml::TXMLDocument& documento) {
    // the frame declares the planning namespaces on it
    return M::GetLOAInicial(documento);
}

const TLinhasXML* TGeradorLOA::GerarArquivo(int AnoBase, int CodEntidade, const std::string& CodMunicipio) {
    // Stored before Gera because Programas, called from inside the run, turns it into the
    // plan-year index.
    FAnoBase = AnoBase;
    return Gera(AnoBase, [&] {
        M::TXMLLOAInicial_t loa(Raiz());
        Descritor(loa.Descritor(), AnoBase, CodEntidade, CodMunicipio);
        Legislacao();
        Sumario();
        Programas();
    });
}

void TGeradorLOA::Legislacao() {
    InicioEtapa("Legislação", 1);
    auto q = NovaConsulta("SELECT A.LEI || '/' || EXTRACT(YEAR FROM A.DTLEI) AS LEI FROM PARAMORC A WHERE 1 = 1" +
                          FiltraDB("A", "AND") + " ORDER BY A.PK_PARAMORC");
    // Only the first PARAMORC row by key supplies the law; the callback ignores later rows.
    bool achou = false;
    std::string lei;
    Percorre(*q, [&](db::Query& l) {
        if (achou) return;
        achou = true;
        lei = TextoCampo(l.FieldByName("LEI"));
    });
    // Without a PARAMORC row no Legislacao item is added. A row with a blank law is reported too,
    // but its item is still written. In SQL, concatenation with a null gives null, so a missing
    // LEI or DTLEI makes the whole value null, not just its half.
    if (!achou) {
        Erro("ERRO CRÍTICO: Lei da LOA não cadastrada! .", kEstadoErroCritico);
        Erro(kComoResolverLei, kEstadoErroCritico);
    } else {
        if (AparaLOA(lei).empty()) {
            Erro("ERRO CRÍTICO: Lei do LOA Inicial Inválida!!!", kEstadoErroCritico);
            Erro(kComoResolverLei, kEstadoErroCritico);
            Erro(kSeparadorAchado, kEstadoErroCritico);
            Progresso(1, "", kEstadoErroCritico);
        }
        auto item = M::TXMLLOAInicial_t(Raiz()).LOAConteudo().Legislacao().Add();
        item.SetTipo("03");
        item.SetNumero(lei);
    }
    FimEtapa();
}

void TGeradorLOA::Sumario() {
    InicioEtapa("Sumário LOA", 1);
    // Aggregates without GROUP BY return one row even for an empty budget, so the callback still
    // runs. Rows 0001 with 100.00, 0001 with 50.00 and 0002 with 30.00 give 2 programs and 180.00;
    // a row with a null PROGRAMA adds to the sum but not to the count.
    auto q = NovaConsulta("SELECT COUNT(DISTINCT A.PROGRAMA) AS QTD_PROG, SUM(A.DOTAC) AS TOTAL_DESPESA FROM DESORC A "
                          "WHERE 1 = 1" + FiltraDB("A", "AND"));
    auto s = M::TXMLLOAInicial_t(Raiz()).LOAConteudo().SumarioLOA();
    Percorre(*q, [&](db::Query& l) {
        s.SetQuantidadeProgramas(l.FieldByName("QTD_PROG").AsInteger());
        const std::string total = FormataValorXML(l.FieldByName("TOTAL_DESPESA").AsDecimal());
        s.SetDespesaTotalProgramas(total);
        s.SetDespesaTotalAcoes(total);
    });
    FimEtapa();
}

void TGeradorLOA::Programas() {
    const auto filtra = [this](const char* alias) { return FiltraDB(alias, "AND"); };
    auto qp = NovaConsulta(SqlProgramasLOA(filtra));
    auto qi = NovaConsulta(SqlIndicadoresLOA(filtra));
    // TIPO and DATA are bound alike here, in the goals query and in both LDO checks; change them
    // together, or the document and its alerts would rest on different plan listings.
    qi->ParamByName("TIPO").SetString("I");
    qi->ParamByName("DATA").SetString("");
    // Two DESORC rows alike in the seven key columns, with 600.00 and 400.00, become one action of
    // 1000.00. The numbers in GROUP BY and ORDER BY are column positions, so moving a column in
    // the SELECT changes both.
    auto qa = NovaConsulta(
        "SELECT E.CODMURAVE AS ORGAO, O.CODMURAVE AS UO, U.CODMURAVE AS UE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, "
        "D.PROJATIV, SUM(D.DOTAC) AS DOTAC FROM DESORC D " + JuncaoCodigosLOA(filtra, "D", "E", "U", "O") +
        " WHERE 1 = 1" + FiltraDB("D", "AND") +
        " GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 1, 2, 3, 6, 7, 4, 5");
    auto qm = NovaConsulta(SqlMetasAcoesLOA(filtra));
    qm->ParamByName("TIPO").SetString("I");
    qm->ParamByName("DATA").SetString("");

    TDadosProgramasLOA dados;
    // The program loop takes its details from dados, so the three loads must be finished before
    // the first program is written.
    Percorre(*qi, [&](db::Query& l) { dados.AdicionaIndicador(l); });
    Percorre(*qa, [&](db::Query& l) { dados.AdicionaAcao(l); });
    Percorre(*qm, [&](db::Query& l) { dados.AdicionaMeta(l); });

    // actions with a positive appropriation only; null court codes as 0; outside the cycle the first year's goal
    const TRegrasAcoesLOA regras{};
    const int indiceAno = IndiceAnoPlano(FAnoBase);
    auto conteudo = M::TXMLLOAInicial_t(Raiz()).LOAConteudo();
    const auto erro = [&](const std::string& m) { Erro(m, kEstadoErroCritico); };

    datamodules::FechaConsulta fecha{*qp};
    qp->Open();
    // The stage is sized by RecordCount, so it can start only once the query is open.
    InicioEtapa("Programas LOA", qp->RecordCount());
    int k = 0;
    for (qp->First(); !qp->Eof(); qp->Next()) {
        ++k;
        EscreveProgramaDoConteudoLOA(conteudo, LeProgramaLOA(*qp), dados, indiceAno, regras, erro,
                                     [&] { Progresso(k, "", kEstadoGerado); });
    }
    // Called before FimEtapa so that its alerts belong to the programs stage.
    ConsistenciaLDO();
    FimEtapa();
}

void TGeradorLOA::ConsistenciaLDO() {
    // budget programs the LDO does not cover
    auto q1 = NovaConsulta(SqlProgramasForaDaLDO([this](const char* alias) { return FiltraDB(alias, "AND"); }));
    q1->ParamByName("TIPO").SetString("I");
    q1->ParamByName("DATA").SetString("");
    const int semLDO = Percorre(*q1, [&](db::Query& l) {
        Erro("Alerta Indicativo: Programa " + TextoCampo(l.FieldByName("PROGRAMA")) +
                 " não cadastrado na LDO! (Módulo PPA/LDO > Cadastrar e Importar para LDO).",
             kEstadoAlerta);
    });
    if (semLDO > 0) Erro(kSeparadorAchadoLongo, kEstadoErroCritico);

    // budget lines whose functional classification the LDO of the year does not hold
    auto q2 = NovaConsulta(
        "SELECT D.FICHA, D.EMPRESA, D.CODLO FROM DESORC D JOIN TABACAO AC ON AC.PK_TABACAO = D.FK_TABACAO" +
        FiltraDB("AC", "AND") + " WHERE 1 = 1" + FiltraDB("D", "AND") +
        " AND NOT EXISTS (SELECT 1 FROM PLA_PPA_LISTA_ACOES(:TIPO, :DATA, D.PROGRAMA) L "
        "WHERE L.EMPRESA = D.EMPRESA AND L.FK_TABUNIDADE = D.FK_TABUNIDADE AND L.FK_TABPROGRAMA = D.FK_TABPROGRAMA "
        "AND L.FK_TABPROJATIV = AC.FK_TABPROJATIV AND L.FK_TABFUNCAO = D.FK_TABFUNCAO "
        "AND L.FK_TABSUBFUNCAO = D.FK_TABSUBFUNCAO AND L.LDO = 'S' AND L.DB IS NOT DISTINCT FROM D.DB "
        "AND L.ANO1_FINAL <> 0) ORDER BY D.FICHA, D.PK_DESORC");
    // A budget line is covered only if one listing row matches its company, unit, program, action,
    // function and subfunction together, is marked LDO = 'S' and has a nonzero ANO1_FINAL; a null
    // there fails the test as 0 does. IS NOT DISTINCT FROM lets two null DB values match, which a
    // plain equals sign would not.
    q2->ParamByName("TIPO").SetString("I");
    q2->ParamByName("DATA").SetString("");
    const int semFuncional = Percorre(*q2, [&](db::Query& l) {
        Erro("Alerta Indicativo: Funcional da Ficha " + TextoCampo(l.FieldByName("FICHA")) +
                 " não consta na LDO do exercício! (Empresa: " + TextoCampo(l.FieldByName("EMPRESA")) +
                 ", CODLO: " + TextoCampo(l.FieldByName("CODLO")) + ")",
             kEstadoAlerta);
    });
    // The guidance is given once after all the lines, however many were listed, and not at all
    // when none was.
    if (semFuncional > 0) {
        Erro(" ", kEstadoOrientacao);
        Erro("Solução 1: Ajustar PPA/LDO Inicial com a LOA (Caso a Lei PPA/LDO Inicial estiver correta com o "
             "cadastro do sistema efetue a solução 2)",
             kEstadoOrientacao);
        Erro("Solução 2: A Atualização do PPA/LDO com a LOA através de Lei de alteração resolverá a inconsistência "
             "e será compatibilizado quando enviado a planejamento atualizado do 1º quadrimestre",
             kEstadoOrientacao);
        Erro("Obs: Este alerta interno do QVOR e não impede o armazenamento", kEstadoAlerta);
        Erro(kSeparadorAchadoLongo, kEstadoAlerta);
    }
}

}  // namespace qvor::planning
