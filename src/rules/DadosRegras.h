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
