// The service itself: construction, layout settings by state and year, partition condition,
// chart database version, first-year test and copying.

#include "pcasp/TPCASP.h"

#include <iostream>

#include "pcasp/Texto.h"

namespace qvor::pcasp {

// Chooses the state code whose tables serve for revenue, expense and chart. Fixed rules by state
// and year come first, and the flags count only where no such rule applies. PB in 2013 gets SP for
// all three whatever its flags say; from 2014 on it gets PB unless a flag is "S".
TLayoutEstadoPCASP CalculaLayoutEstado(std::string_view estado, std::string_view exercicio,
                                       const TFlagsEstadoPCASP& flags) {
    // Converts the year only when a rule needs it; for a state without a year rule, such as BA,
    // the text is never read.
    auto ano = [&] { return InteiroDoTexto(exercicio); };
    const std::string proprio(estado);

    // Revenue and expense follow the same rows, each with its own flag.
    auto layoutOrcamento = [&](const std::string& flag) -> std::string {
        // MA and RJ return here in either case, so their flags have no effect.
        if (estado == "MA") return ano() >= 2020 ? "MA" : "SP";
        if (estado == "RJ") return ano() < 2025 ? "SP" : "RJ";
        if (EstaEm(estado, {"RR", "PI", "PB"}) && ano() < 2014) return "SP";
        return flag == "S" ? "SP" : proprio;
    };

    TLayoutEstadoPCASP r;
    r.UFReceita = layoutOrcamento(flags.UtilizaReceitaPadrao);
    r.UFDespesa = layoutOrcamento(flags.UtilizaDespesaPadrao);

    if (estado == "MA" && ano() >= 2020) {
        r.UFPlano = "MA";
        r.UtilizaPlanoPadrao = false;
    } else if (estado == "MA") {
        r.UFPlano = "SP";
        r.UtilizaPlanoPadrao = true;
    } else if (EstaEm(estado, {"RR", "PI", "PB", "PE"}) && ano() < 2014) {
        // PE is in this list but not in that of layoutOrcamento: before 2014 it takes the chart of
        // SP while its revenue and expense codes still follow the flags.
        r.UFPlano = "SP";
        r.UtilizaPlanoPadrao = true;
    } else if (estado == "RJ" && ano() < 2025) {
        r.UFPlano = "SP";
        r.UtilizaPlanoPadrao = true;
    } else if (estado == "RJ") {
        r.UFPlano = "RJ";
        r.UtilizaPlanoPadrao = false;
    } else if (flags.UtilizaPlanoPadrao == "S") {
        r.UFPlano = "SP";
        r.UtilizaPlanoPadrao = true;
    } else {
        // For SP itself without the flag this gives "SP" together with false, so
        // UtilizaPlanoPadrao cannot be deduced from UFPlano.
        r.UFPlano = proprio;
        r.UtilizaPlanoPadrao = false;
    }
    return r;
}

// A negative db means no partition and yields an empty text. With db 3, alias c and conj AND the
// result is AND c.DB = 3 with blanks at both ends, so it can be appended directly to a query.
std::string FiltraDBParticao(int db, std::string_view alias, std::string_view conj) {
    if (db < 0) return {};
    const std::string c = Apara(conj);
    const std::string a = Apara(alias);
    // The alias becomes part of the SQL text, since an identifier cannot be bound as a parameter,
    // so it is checked before it is joined.
    ValidaAlias(a);
    std::string prefixo;
    if (!c.empty()) prefixo = " " + c + " ";
    if (!a.empty()) prefixo += a + ".";
    return " " + prefixo + "DB = " + std::to_string(db) + " ";
}

std::shared_ptr<TPCASP> TPCASP::Create(const std::string& estado, const std::string& exercicio,
                                       IPCASPDataAccessPtr dataAccess, int db,
                                       TPCASPConfiguracao configuracao) {
    return std::make_shared<TPCASP>(estado, exercicio, std::move(dataAccess), db,
                                    std::move(configuracao));
}

// Creating the service already runs queries on both databases, so it can fail with their
// exceptions, and then no object exists. The fields must be set before the body runs, because
// FiltraDB, Ano and CarregaConfiguracaoEstado read them.
TPCASP::TPCASP(const std::string& estado, const std::string& exercicio,
               IPCASPDataAccessPtr dataAccess, int db, TPCASPConfiguracao configuracao)
    : FDataAccess(std::move(dataAccess)),
      FExercicio(exercicio),
      FDB(db),
      FEstado(estado),
      FCunsultaUtilizaPcasp(true),
      FConfiguracao(std::move(configuracao)) {
    if (!FDataAccess) throw EPCASPErro("Acesso a dados não informado ao criar o serviço do PCASP.");

    // A database that holds several client records needs the partition number.
    if (FDB < 0) {
        // Without a partition number FiltraDB adds no condition, and the queries below would take
        // whichever client record came first. One record or none is therefore accepted, two or
        // more are refused.
        const TDadosPCASP contagem = FDataAccess->GetDados("select count(CGC) from cadcli ");
        if (!contagem.Vazio() && contagem.Inteiro(0, size_t{0}) > 1) throw EPCASPErro(MensagemSemDB);
    }

    const TDadosPCASP pcasp = FDataAccess->GetDados("select pcasp from cadcli " + FiltraDB("", "WHERE"));
    // Anything but exactly "S" counts as inactive, including a null or a missing client record.
    FPCASPAtivo = !pcasp.Vazio() && pcasp.Texto(0, size_t{0}) == "S";

    if (FEstado == "MG") {
        const TDadosPCASP cli = FDataAccess->GetDados("select cgc from cadcli " + FiltraDB("", "WHERE"));
        const std::string cgc = cli.Vazio() ? std::string() : cli.Texto(0, "CGC");
        const std::string& especial = FConfiguracao.CnpjEspecialMG;
        // The emptiness test keeps an unset CnpjEspecialMG from matching a client whose cgc is
        // empty as well.
        if (!especial.empty() && cgc == especial && Ano() <= 2017) {
            FFiltroFonte = " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ";
        } else if (Ano() <= 2022) {
            // With foncodigo 5 and vingrupo 12 the padding gives 05 and 012, and the pieces 5 and
            // 12 join to 512. An empty column becomes null and makes the whole expression null.
            FFiltroFonte =
                "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
                "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)";
        } else {
            FFiltroFonte = " CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ";
        }
    }

    // Comes last because it ends by disconnecting; a query after it would have to connect again.
    CarregaConfiguracaoEstado();
}

void TPCASP::CarregaConfiguracaoEstado() {
    try {
        const TDadosPCASP d = FDataAccess->GetDadosPCASP(kSqlFlagsEstadoPCASP, {{"UF", FEstado}});
        // When the state has no row the flags keep their initial values, and the layout is still
        // calculated.
        TFlagsEstadoPCASP flags;
        if (!d.Vazio()) {
            flags.UtilizaReceitaPadrao = d.Texto(0, "UTILIZA_RECEITA_PADRAO");
            flags.UtilizaDespesaPadrao = d.Texto(0, "UTILIZA_DESPESA_PADRAO");
            flags.UtilizaPlanoPadrao = d.Texto(0, "UTILIZA_PLANO_PADRAO");
        }
        // The fields are assigned only after the query and the calculation have succeeded.
        const TLayoutEstadoPCASP layout = CalculaLayoutEstado(FEstado, FExercicio, flags);
        F_UF_RECEITA = layout.UFReceita;
        F_UF_DESPESA = layout.UFDespesa;
        F_UF_PLANO = layout.UFPlano;
        FUtilizaPlanoPadrao = layout.UtilizaPlanoPadrao;
    } catch (...) {
        try {
            // A std::exception raised here is only logged, so that it does not replace the error
            // that led to this handler.
            FDataAccess->Desconectar();
        } catch (const std::exception& e) {
            RegistraErro(std::string("Falha ao desconectar após erro: ") + e.what());
        }
        // The inner handler has ended by now, so this passes on the first error and not the one
        // from disconnecting.
        throw;
    }
    FDataAccess->Desconectar();
}

std::string TPCASP::FiltraDB(std::string_view alias, std::string_view conj) const {
    return FiltraDBParticao(FDB, alias, conj);
}

int TPCASP::Ano() const { return InteiroDoTexto(FExercicio); }

// The pointer is tested again on use because an object made with Vazio{}, as in Assign, does not
// go through the constructor above.
IPCASPDataAccess& TPCASP::DataAccess() const {
    if (!FDataAccess) throw EPCASPErro("Serviço do PCASP sem acesso a dados.");
    return *FDataAccess;
}

void TPCASP::RegistraErro(const std::string& mensagem) const {
    if (FConfiguracao.RegistraErro) FConfiguracao.RegistraErro(mensagem);
    else std::cerr << "PCASP: " << mensagem << '\n';
}

int TPCASP::GetVersao() {
    const TDadosPCASP d =
        DataAccess().GetDadosPCASP("SELECT FIRST 1 COALESCE(NROVERSAOEVENTO,0) VERSAO FROM VERSAO");
    // With no row the version is 0, so VersaoMinima then accepts only 0 or less.
    if (d.Vazio()) return 0;
    return static_cast<int>(d.Inteiro(0, "VERSAO"));
}

bool TPCASP::VersaoMinima(int versao) {
    try {
        return versao <= GetVersao();
    } catch (const std::exception& e) {
        RegistraErro(std::string("Falha ao ler a versão do banco do PCASP: ") + e.what());
    } catch (...) {
        RegistraErro("Falha ao ler a versão do banco do PCASP.");
    }
    return false;
}

bool TPCASP::CalculaUtilizaPcasp() {
    // This one case is decided by the client's own setting, without a query to the chart database.
    if (FExercicio == "2014" && FEstado == "PA" && FPCASPAtivo) return true;
    const TDadosPCASP d = DataAccess().GetDadosPCASP(
        "select exerc_inicial from ESTADOS_PCASP where uf = :UF", {{"UF", FEstado}});
    // A state without a row, or with a null start year, gives an empty text, which sorts before
    // every other text, so the answer is then true.
    const std::string inicial = d.Vazio() ? std::string() : d.Texto(0, size_t{0});
    // Compared as texts, character by character.
    return inicial <= FExercicio;
}

bool TPCASP::GetUtilizaPcasp() {
    if (FCunsultaUtilizaPcasp) {
        FUtilizaPcasp = CalculaUtilizaPcasp();
        // Cleared only after the calculation has returned; if the query throws, the next call
        // tries again.
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::GetUtilizaPcaspEstadual() {
    return GetUtilizaPcasp() && EstaEm(FEstado, {"PR", "TO", "RO", "MT", "AL", "RS", "PA"});
}

void TPCASP::Assign(IPCASPPtr& pObj) const {
    if (!pObj) pObj = std::make_shared<TPCASP>(Vazio{});
    // A destination of another class is refused before any of its fields is touched.
    auto* alvo = dynamic_cast<TPCASP*>(pObj.get());
    if (!alvo) throw EPCASPErro("O objeto de destino da cópia não é um TPCASP.");
    // Copying onto itself must stop here, or the reset below would discard this object's own
    // cache.
    if (alvo == this) return;
    // Both services share one data access afterwards, so a Desconectar through either of them
    // affects the other.
    alvo->FDataAccess = FDataAccess;
    alvo->FPCASPAtivo = FPCASPAtivo;
    alvo->FExercicio = FExercicio;
    alvo->FDB = FDB;
    alvo->_CdsNMSC.reset();
    alvo->FEstado = FEstado;
    alvo->FFiltroFonte = FFiltroFonte;
    alvo->FUtilizaPcasp = FUtilizaPcasp;
    alvo->FUtilizaPlanoPadrao = FUtilizaPlanoPadrao;
    // Travels together with FUtilizaPcasp: the copy reuses an answer already found, or runs the
    // query itself on first use.
    alvo->FCunsultaUtilizaPcasp = FCunsultaUtilizaPcasp;
    alvo->F_UF_RECEITA = F_UF_RECEITA;
    alvo->F_UF_DESPESA = F_UF_DESPESA;
    alvo->F_UF_PLANO = F_UF_PLANO;
    alvo->FConfiguracao = FConfiguracao;
}

}  // namespace qvor::pcasp
