// The multi-year plan documents: the initial PPA (TGeradorPPA, "PPAInicial") and the updated PPA of a
// four-month period (TGeradorPPAAtualizado, "PPAAtualizado"). Both read the plan through the listing
// procedures, the initial one in the kind "I", the updated one in the kind "A" with the period's last day,
// and share the program and revenue sections; what the two documents do apart (the listing, the checks,
// the all-zero action groups, the wording of the findings) is a parameter of those sections.
#pragma once

#include <string>

#include "planning/GeradorPlanejamento.h"
#include "platform/db/DateTime.h"

namespace qvor::planning {

struct TLeiPlano;

// The plan documents' year columns are the cycle that starts in kAnoInicioPlano (2026 to 2029).

// What one document makes of the program section.
struct TTextosProgramas {
    const char* orgao;         // "Programa %s: ..." of a program without the entity's court code
    const char* uo;            // ... without the budget unit's
    const char* ue;            // ... without the executing unit's
    bool verificaTipoEValor;   // the initial PPA: the program kind and a total not above 0 are reported
    bool omiteAcoesZeradas;    // the initial PPA: action groups whose amounts and goals are all 0 are left out
};

// The base of both plan documents: the listing arguments and the shared sections.
class TGeradorPPABase : public TGeradorPlanejamentoBase {
protected:
    using TGeradorPlanejamentoBase::TGeradorPlanejamentoBase;

    // The listing procedures' arguments of this run: "I" and "" or "A" and "dd.mm.yyyy".
    std::string FTipoLista;
    std::string FDataLista;

    // First year of the plan cycle, as text ("" when none is recorded).
    std::string AnoInicioPPA();
    // "SELECT ... FROM PLA_PPA_LISTA_ACOES(:TL<n>, :DL<n>)": the listing call with its own parameters.
    std::string Lista(const char* procedimento, int n) const;
    void ArgumentosLista(db::Query& q, int n) const;

    // The summary totals: programs with an amount, the four years' expenses and the revenue estimate.
    struct TTotais {
        int programas = 0;
        db::Decimal despesa, receita;
    };
    TTotais LeTotais();
    // The four caption lines of the summary; `aposReceita` runs after the revenue line (the balance check).
    void LegendasSumario(const TTotais& t, const std::function<void()>& aposReceita);

    // A court code column as the document's whole number: -1 and the finding (status 0) when blank; a text
    // that is no whole number raises the conversion error.
    int CodigoTribunal(const std::string& texto, const char* mensagem, const std::string& codigo) const;

    // The program section ("Programas") and the revenue section ("Receita") into the document's content
    // element (either binding's); defined beside the two generators, the only users.
    template <class TConteudo>
    void SecaoProgramas(TConteudo conteudo, const TTextosProgramas& textos);
    template <class TConteudo>
    void SecaoReceita(TConteudo conteudo);
    // The law step's start ("Legislação", `partes` parts): the plan's law with the document's not-found text,
    // written when found; the caller ends the step.
    template <class TConteudo>
    TLeiPlano SecaoLei(TConteudo conteudo, int partes, const char* naoEncontrada, int exercicio);
    // The financial summary element and its caption lines (LegendasSumario); `aposReceita` gets the totals.
    template <class TConteudo>
    void SecaoSumario(TConteudo conteudo, const std::function<void(const TTotais&)>& aposReceita);
};

class TGeradorPPA final : public TGeradorPPABase, public IGeradorPPAInicial {
public:
    TGeradorPPA(db::Connection& AConexao, int ADB, TEventosPPA AEventos, TOpcoesGerador opcoes = {});
    const TLinhasXML* GerarArquivo(int Exercicio, int CodEntidade, const std::string& CodMunicipio) override;
};

class TGeradorPPAAtualizado final : public TGeradorPPABase, public IGeradorPPAAtualizado {
public:
    TGeradorPPAAtualizado(db::Connection& AConexao, int ADB, TEventosPPAAtu AEventos, TOpcoesGerador opcoes = {});
    const TLinhasXML* GerarArquivo(int Exercicio, const std::string& MesReferencia, int CodEntidade,
                                   const std::string& CodMunicipio) override;

    // The last day of the reference month ("04", "08" or "12") of the fiscal year; another month is refused.
    static db::TDateTime DataReferencia(int Exercicio, const std::string& MesReferencia);

protected:
    xml::TXMLNode CriaRaiz(xml::TXMLDocument& documento) override;

private:
    int FExercicio = 0;
};

}  // namespace qvor::planning
