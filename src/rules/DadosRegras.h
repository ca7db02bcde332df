// Private to the folder: the data files built into the library and the tables read from them.
#pragma once

#include "rules/KitRegras.h"

namespace qvor::rules {

extern const char* const DadosComplementoSTN;
extern const char* const DadosDerivacaoComplementoSTN;
extern const char* const DadosDerivacaoFonteSTN;
extern const char* const DadosFonteExtra;
extern const char* const DadosFonteExtraMensagens;
extern const char* const DadosFonteOrcamMensagens;
extern const char* const DadosFonteSTN;
extern const char* const DadosGrupoVinculo;
extern const char* const DadosSicomMG;
extern const char* const DadosListasBase;
extern const char* const DadosFuncao;
extern const char* const DadosSubfuncao;
extern const char* const DadosIdUsoFR;
extern const char* const DadosGrupoFR;
extern const char* const DadosCodigoFR;
extern const char* const DadosLeituraCodigoFR;
extern const char* const DadosFonroFR;
extern const char* const DadosFonroListasLongas;

extern const char* const DadosAplicacaoGruposSP;
extern const char* const DadosAplicacaoCodigosSP;
extern const char* const DadosAplicacaoGruposReservadosSP;
extern const char* const DadosAplicacaoEstados;
extern const char* const DadosComplementoSagresPI;
extern const char* const DadosComplementoSagresPITipoEntidade;
extern const char* const DadosGrupoSagresPI2022;
extern const char* const DadosGrupoSagresPI2019;
extern const char* const DadosGrupoSagresPI2018;
extern const char* const DadosComposicoesMA;
extern const char* const DadosGrupoOCA;
extern const char* const DadosAreasOCA;
extern const char* const DadosSubAreasOCA;
extern const char* const DadosProbesPlano;

// Each table read once (a fault of a data file raises std::logic_error on first use).
const TTabelaFaixas& TabelaGrupoVinculo();
const TTabelaFaixas& TabelaFonteSTN();
const TTabelaFaixas& TabelaComplementoSTN();

// The named lists of ListasBase, by name.
const std::map<std::string, TConjuntoValores>& ListasBase();
const TTabelaFaixas& TabelaFuncao();
const TTabelaFaixas& TabelaSubfuncao();
const TTabelaFaixas& TabelaIdUsoFR();
const TTabelaFaixas& TabelaGrupoFR();
const TTabelaFaixas& TabelaCodigoFR();
const TTabelaFaixas& TabelaFonroFR();

// The tables of the application-code check (VALIDA_APLICACAO).
const TTabelaFaixas& TabelaAplicacaoGruposSP();
const TTabelaFaixas& TabelaAplicacaoCodigosSP();
const TTabelaFaixas& TabelaAplicacaoEstados();
// SP's special codes: the band and the codes of the groups "261"–"263" and of "271"–"274".
struct TEspeciaisSP {
    TFaixaAnos anos;
    TConjuntoValores grupos261;
    TConjuntoValores grupos271;
};
const std::vector<TEspeciaisSP>& EspeciaisSP();

// The auxiliary table of SAGRES. A list text is the tail of a refusal message as shown; the values a
// row names are its numbers.
std::set<int64_t> NumerosDoTexto(std::string_view texto);
enum class RegraSagres { Nenhuma, Qualquer, Lista, Exceto, TipoEntidade };
struct TLinhaComplementoSagres {
    TConjuntoValores complementos;
    std::string textoAnos;
    TFaixaAnos anos;
    RegraSagres regra = RegraSagres::Nenhuma;
    std::set<int64_t> fontes;  // Lista (and the extra source of "list and N") / Exceto
    std::string textoLista;
};
const std::vector<TLinhaComplementoSagres>& ComplementoSagresPI();
// The exclusion list text of an entity type (8, or any other).
const std::string& ExclusaoTipoEntidadeSagresPI(bool tipo8);
struct TCelulaSagres {
    RegraSagres regra = RegraSagres::Nenhuma;  // Nenhuma (no row), Qualquer or Lista
    std::set<int64_t> grupos;
    std::string textoLista;
};
struct TTabelaGrupoSagres {
    std::string nome;
    std::vector<std::string> textoBandas;
    std::vector<TFaixaAnos> bandas;
    std::vector<std::pair<TConjuntoValores, std::vector<TCelulaSagres>>> linhas;  // sources, a cell per band
};
const std::vector<TTabelaGrupoSagres>& GrupoSagresPI();  // 2022 on, 2019–2021, 2018 and earlier

// MA's compositions by band (2018, 2019, 2020 on), in ascending order; the rows of the table.
const std::vector<std::pair<TFaixaAnos, std::vector<std::string>>>& ComposicoesMA();
std::size_t LinhasComposicoesMA();

// The OCA tables.
struct TGrupoOCA {
    std::string funcao, lista, grupo;
};
const std::vector<TGrupoOCA>& GrupoOCA();
enum class TesteOCA { Qualquer, E, OcorreEm };
struct TRegraAreaOCA {
    TFaixaAnos anos;
    std::string funcao;
    TesteOCA teste = TesteOCA::Qualquer;
    std::vector<std::string> codigos;  // E
    std::string texto;                 // OcorreEm
    std::vector<std::string> areas;
};
const std::vector<TRegraAreaOCA>& AreasOCA();
struct TSubAreaOCA {
    std::string area;
    TFaixaAnos anos;
    std::string funcao;  // empty: any
    std::string texto;   // empty: any sub-function
    std::vector<std::string> subAreas;
};
const std::vector<TSubAreaOCA>& SubAreasOCA();

// The probes of the plan update check, in the order they run.
enum class TesteProbe { Linha, SemLinha, Vazio, LinhaVazia, Existe };
enum class EfeitoProbe { Atualiza, Veredito, VereditoSenaoProxima, Resposta };
struct TProbePlano {
    int passo = 0;
    std::vector<std::string> estados;  // empty: every state
    bool planoPadrao = false;          // only when the body keeps the standard chart
    std::vector<TFaixaAnos> anos;
    std::string sql;
    TesteProbe teste = TesteProbe::Linha;
    std::string coluna;  // Vazio, LinhaVazia, Existe: the column of the first row
    EfeitoProbe efeito = EfeitoProbe::Atualiza;
};
const std::vector<TProbePlano>& ProbesPlano();

// How a state reads the code in a check (a row of LeituraCodigoFR).
enum class TesteVazio { TextoVazio, Aparado, AparadoComoMenosUm, Nenhum };
enum class AnoComparado { Numero, Texto, TextoNaFaixa };
struct TLeituraCodigo {
    std::string verificacao;
    std::string estado;  // empty for "any other"
    TFaixaAnos anos;
    TesteVazio vazio = TesteVazio::TextoVazio;
    bool leAparado = false;
    bool contaAparado = false;
    std::string tipo;  // the type the conversion error names ("Integer"), or empty
    AnoComparado ano = AnoComparado::Numero;
    TFaixaAnos faixaTexto;  // TextoNaFaixa: the years compared as text
    bool bits64 = false;    // the code read as a signed 64-bit number
};
const std::vector<TLeituraCodigo>& LeiturasCodigo();

}  // namespace qvor::rules
