/*
 * Supplies TFabricaGeradores sets whose slots are lambdas, so no generator exists until a slot is
 * called with a connection, a partition and callbacks. One provisional class implements the seven
 * generator interfaces, which lets a single template fill any slot with it. FabricaProvisoria
 * returns that set, optionally tied to a call register shared by its generators.
 * FabricaGeradoresPrograma starts from the same set without a register and then puts the real
 * generator into each slot, handing every one a copy of the options.
 */
#include "planning/FabricaGeradores.h"

#include "planning/GeradorCadastro.h"
#include "planning/GeradorPPA.h"
#include "planning/ldo/GeradorLDO.h"
#include "planning/GeradorLOA.h"
#include "planning/GeradorLOAAtualizada.h"

namespace qvor::planning {

namespace {

// A stand-in: the document's frame and its Descritor block, through the real generator base.
class TGeradorProvisorio final : public TGeradorPlanejamentoBase,
                                 public IGeradorCadastroPlanejamento,
                                 public IGeradorPPAInicial,
                                 public IGeradorPPAAtualizado,
                                 public IGeradorLDOInicial,
                                 public IGeradorLDOAtualizada,
                                 public IGeradorLOAInicial,
                                 public IGeradorLOAAtualizada {
public:
    TGeradorProvisorio(TTipoGerador tipo, db::Connection& c, int db, TEventosPlanejamento e, TOpcoesGerador o,
                       std::shared_ptr<TRegistroChamadas> registro)
        : TGeradorPlanejamentoBase(tipo, c, db, std::move(e), std::move(o)), registro_(std::move(registro)) {}

    // The three GerarArquivo signatures cover the seven interfaces, since one override answers for
    // every base that declares the same signature. This one takes the register's arguments; the
    // other two differ by the reference month.
    const TLinhasXML* GerarArquivo(int AnoBase, int CodEntidade, const std::string& CodMunicipio,
                                   TTipoGeracaoCadastro Tipo, int Quadrimestre) override {
        TChamadaGerador c = Chamada(AnoBase, CodEntidade, CodMunicipio);
        c.tipoCadastro = Tipo;
        c.quadrimestre = Quadrimestre;
        return Registra(std::move(c));
    }
    const TLinhasXML* GerarArquivo(int Exercicio, int CodEntidade, const std::string& CodMunicipio) override {
        return Registra(Chamada(Exercicio, CodEntidade, CodMunicipio));
    }
    const TLinhasXML* GerarArquivo(int Exercicio, const std::string& MesReferencia, int CodEntidade,
                                   const std::string& CodMunicipio) override {
        TChamadaGerador c = Chamada(Exercicio, CodEntidade, CodMunicipio);
        c.mesReferencia = MesReferencia;
        return Registra(std::move(c));
    }

private:
    // Fills in what the three signatures have in common, with the type and partition read from the
    // generator base. The reference month, register type and four-month number keep their defaults
    // unless the caller sets them afterwards.
    TChamadaGerador Chamada(int ano, int entidade, const std::string& municipio) const {
        TChamadaGerador c;
        c.tipo = Descricao().tipo;
        c.db = FDB;
        c.ano = ano;
        c.entidade = entidade;
        c.municipio = municipio;
        return c;
    }
    // The call is recorded before Gera runs, so it stays in the register even if the generation
    // throws. push_back has to copy c, because the lambda still reads it; that lambda refers to
    // this local, so it must not outlive the call.
    const TLinhasXML* Registra(TChamadaGerador c) {
        if (registro_) registro_->push_back(c);
        return Gera(c.ano, [&] { Descritor(Raiz().ChildNode("Descritor"), c.ano, c.entidade, c.municipio); });
    }

    // May be null, and then nothing is recorded. Ownership is shared with whoever gave the
    // register, so the calls can still be read after the generator is gone.
    std::shared_ptr<TRegistroChamadas> registro_;
};

template <class I>
TFabricaGeradores::Cria<I> Provisorio(TTipoGerador tipo, const TOpcoesGerador& opcoes,
                                     const std::shared_ptr<TRegistroChamadas>& registro) {
    return [tipo, opcoes, registro](db::Connection& c, int db, TEventosPlanejamento e) -> std::unique_ptr<I> {
        return std::make_unique<TGeradorProvisorio>(tipo, c, db, std::move(e), opcoes, registro);
    };
}

}  // namespace

TFabricaGeradores FabricaProvisoria(TOpcoesGerador opcoes, std::shared_ptr<TRegistroChamadas> registro) {
    TFabricaGeradores f;
    f.Cadastro = Provisorio<IGeradorCadastroPlanejamento>(TTipoGerador::Cadastro, opcoes, registro);
    f.PPAInicial = Provisorio<IGeradorPPAInicial>(TTipoGerador::PPAInicial, opcoes, registro);
    f.PPAAtualizado = Provisorio<IGeradorPPAAtualizado>(TTipoGerador::PPAAtualizado, opcoes, registro);
    f.LDOInicial = Provisorio<IGeradorLDOInicial>(TTipoGerador::LDOInicial, opcoes, registro);
    f.LDOAtualizada = Provisorio<IGeradorLDOAtualizada>(TTipoGerador::LDOAtualizada, opcoes, registro);
    f.LOAInicial = Provisorio<IGeradorLOAInicial>(TTipoGerador::LOAInicial, opcoes, registro);
    f.LOAAtualizada = Provisorio<IGeradorLOAAtualizada>(TTipoGerador::LOAAtualizada, opcoes, registro);
    return f;
}

TFabricaGeradores FabricaGeradoresPrograma(TOpcoesGerador opcoes) {
    // With the provisional set underneath, a slot left unassigned below would still create a
    // generator; a default TFabricaGeradores has empty std::function slots, which throw
    // std::bad_function_call when called.
    TFabricaGeradores f = FabricaProvisoria(opcoes);
    f.Cadastro = [opcoes](db::Connection& c, int db, TEventosPlanejamento e) -> std::unique_ptr<IGeradorCadastroPlanejamento> {
        return std::make_unique<TGeradorCadastro>(c, db, std::move(e), opcoes);
    };
    f.LOAInicial = [opcoes](db::Connection& c, int db, TEventosPlanejamento e) -> std::unique_ptr<IGeradorLOAInicial> {
        return std::make_unique<TGeradorLOA>(c, db, std::move(e), opcoes);
    };
    f.LOAAtualizada = [opcoes](db::Connection& c, int db,
                               TEventosPlanejamento e) -> std::unique_ptr<IGeradorLOAAtualizada> {
        return std::make_unique<TGeradorLOAAtualizada>(c, db, std::move(e), opcoes);
    };
    // each document's generator takes its slot here as it is built, e.g.
    //   f.PPAInicial = [opcoes](db::Connection& c, int db, TEventosPlanejamento e) {
    //       return std::make_unique<TGeradorPPA>(c, db, std::move(e), opcoes); };
    f.PPAInicial = [opcoes](db::Connection& c, int db, TEventosPlanejamento e) -> std::unique_ptr<IGeradorPPAInicial> {
        return std::make_unique<TGeradorPPA>(c, db, std::move(e), opcoes);
    };
    f.PPAAtualizado = [opcoes](db::Connection& c, int db,
                               TEventosPlanejamento e) -> std::unique_ptr<IGeradorPPAAtualizado> {
        return std::make_unique<TGeradorPPAAtualizado>(c, db, std::move(e), opcoes);
    };
    f.LDOInicial = [opcoes](db::Connection& c, int db, TEventosPlanejamento e) -> std::unique_ptr<IGeradorLDOInicial> {
        return std::make_unique<TGeradorLDO>(c, db, std::move(e), opcoes);
    };
    f.LDOAtualizada = [opcoes](db::Connection& c, int db,
                               TEventosPlanejamento e) -> std::unique_ptr<IGeradorLDOAtualizada> {
        return std::make_unique<TGeradorLDOAtualizada>(c, db, std::move(e), opcoes);
    };
    return f;
}

}  // namespace qvor::planning
