// Where the planning screen's document steps take their generators from: one slot per generator, each
// creating the generator with the main connection, the partition number and the step's callbacks.
//
// FabricaGeradoresPrograma is the program's set. A document whose generator is built fills its slot there
// (one line per document); until then the slot holds the stand-in, which writes the document's frame and
// Descritor block only and records the call. Tests build their own set (stand-ins that throw, wait or
// return nothing) or take the stand-ins with a call register.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "planning/GeradorPlanejamento.h"

namespace qvor::planning {

struct TFabricaGeradores {
    template <class I>
    using Cria = std::function<std::unique_ptr<I>(db::Connection& conexao, int db, TEventosPlanejamento eventos)>;
    Cria<IGeradorCadastroPlanejamento> Cadastro;
    Cria<IGeradorPPAInicial> PPAInicial;
    Cria<IGeradorPPAAtualizado> PPAAtualizado;
    Cria<IGeradorLDOInicial> LDOInicial;
    Cria<IGeradorLDOAtualizada> LDOAtualizada;
    Cria<IGeradorLOAInicial> LOAInicial;
    Cria<IGeradorLOAAtualizada> LOAAtualizada;
};

// One call of a stand-in generator: what it was created with and the arguments of its GerarArquivo
// (the fields a generator does not take stay at their defaults).
struct TChamadaGerador {
    TTipoGerador tipo = TTipoGerador::Cadastro;
    int db = -1;
    int ano = 0;  // Exercicio or AnoBase
    int entidade = 0;
    std::string municipio;
    std::string mesReferencia;  // updated documents
    TTipoGeracaoCadastro tipoCadastro = TTipoGeracaoCadastro::tgInicial;  // register
    int quadrimestre = 0;                                                // register
};
using TRegistroChamadas = std::vector<TChamadaGerador>;

// The stand-ins of every slot; each call is appended to `registro` when one is given.
TFabricaGeradores FabricaProvisoria(TOpcoesGerador opcoes, std::shared_ptr<TRegistroChamadas> registro = nullptr);

// The program's generators: each built document's own, the stand-in for the others.
TFabricaGeradores FabricaGeradoresPrograma(TOpcoesGerador opcoes);

}  // namespace qvor::planning
