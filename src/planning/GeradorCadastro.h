// The planning register (document type "PLAN-CADASTRO"): the laws of the plan, the programs with their
// indicators and sustainable-development goals, the actions and, in the four-monthly and re-send forms, the
// indicators by program. One generator, three forms:
//   tgInicial        the plan, budget-guidelines and budget laws, every program and action of the initial
//                    plan and of the budget;
//   tgQuadrimestral  the laws and decrees of the four-month period S..E and what first appeared in it;
//   tgReenvio        what the user marked for re-sending (REENVIO = 'S'; the generator only reads the marks).
// No finding stops the run: each is reported through OnErro and the document is built to the end. An
// exception ends its step after the step's OnFimEtapa and reaches the caller after the lines are taken.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "planning/GeradorPlanejamento.h"
#include "planning/xml/MURAVE_CADASTRO_PLANEJAMENTO_2021_A.h"
#include "platform/db/DateTime.h"

namespace qvor::planning {

namespace cadastro_xml = bindings::MURAVE_CADASTRO_PLANEJAMENTO_2021_A;

// Binds the document element "CadastroPlanejamento" of a register document.
cadastro_xml::TXMLCadastroPlanejamento GetCadastroPlanejamento(qvor::xml::TXMLNode raiz);

// The plan cycle the register names for a fiscal year: "1" for 2006 to 2009 and so on every four years up to
// "7" for 2030 to 2033; "-1" for any other year.
std::string CicloCadastroPlanejamento(int ano);

// The register's text cleaning: the sign characters of the court's list become blanks, "&" becomes "E",
// the en dash "-", the double dagger "c", the diaeresis on a, e, i, o, u (small) and A, E, I, O (capital)
// is dropped; any other control character but tab, line feed and carriage return, and any character above
// U+00FF, becomes a blank; then blanks and control characters are trimmed from both ends. UTF-8 in and out.
std::string LimpaTextoCadastro(std::string_view texto);
// The first `limite` characters of the text, cleaned and trimmed.
std::string TextoLimitadoCadastro(std::string_view texto, std::size_t limite);

// The four-month period of a run: 1 gives 1 January to 30 April, 2 gives 1 May to 31 August, 3 gives
// 1 September to 31 December, any other number the whole year.
struct TPeriodoCadastro {
    db::TDateTime inicio, fim;
};
TPeriodoCadastro PeriodoCadastro(int ano, int quadrimestre);

// The register's action statement of a form: PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, INDICADOR, UNIDADEMEDIDA,
// distinct and in that order; the plan's actions (its listing at :DATAE, the initial one for tgInicial) and the
// budget's (every budget row for tgInicial; the sheets without appropriation, first moved between :S and :E,
// for tgQuadrimestral; those sheets whatever their movements for tgReenvio), the four-monthly form without the
// actions of the budget or of the comparison's listing (:TIPOP, :DATAP), the re-send form only the marked
// ones. `condDB` gives the partition condition of an alias.
std::string SqlAcoesCadastro(TTipoGeracaoCadastro tipo, const std::function<std::string(std::string_view)>& condDB);

class TGeradorCadastro final : public TGeradorPlanejamentoBase, public IGeradorCadastroPlanejamento {
public:
    TGeradorCadastro(db::Connection& AConexao, int ADB, TEventosCadastro AEventos, TOpcoesGerador opcoes = {});

    const TLinhasXML* GerarArquivo(int AnoBase, int CodEntidade, const std::string& CodMunicipio,
                                   TTipoGeracaoCadastro Tipo, int Quadrimestre) override;

private:
    // One act for the law routine.
    struct TAto {
        std::string numero;  // the act's own number, "/" and its year
        std::string lei;     // the act's own number alone
        bool temPublicacao = false, temVigencia = false;
        db::TDateTime publicacao = 0, vigencia = 0;
        std::string tipo, especie, fase, descricao;
    };

    void EtapaLegislacao();
    void EscreveLei(const TAto& ato);
    void EtapaProgramas();
    void EtapaAcoes();
    void EtapaIndicadores();

    // The partition condition on an alias, with the integer parameter :DB ("1 = 1" without partitions).
    std::string CondDB(std::string_view alias) const;
    // Binds the parameters a query names: :DB, :S, :E, :SM1 (dates), :DATAE (E as "dd.mm.yyyy"),
    // :TIPOP/:DATAP (the plan kind of the comparisons and its date text).
    void Parametros(db::Query& q) const;
    // The plan kind of the four-monthly comparisons: "I" for period 1 of the plan's first year, else "A".
    std::string TipoComparacao() const;

    int FAnoBase = 0;
    TTipoGeracaoCadastro FTipoGeracao = TTipoGeracaoCadastro::tgInicial;
    int FQuadrimestre = 0;
    db::TDateTime FDataIni = 0, FDataFim = 0;
    std::optional<cadastro_xml::TXMLCadastroPlanejamento> FCadastro;
    // The program codes written as Programa in the four-monthly form.
    std::set<std::string> FFDProgramaTemp;
};

}  // namespace qvor::planning
