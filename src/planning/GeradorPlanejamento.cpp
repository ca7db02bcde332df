/*
 * Builds a planning document in memory and turns it into text lines, with a constant table
 * supplying what differs between the seven document kinds. A derived generator hands its section
 * builders to Gera, which resets the previous run's state, prepares the root, runs the sections
 * and takes the lines. Inside the sections, Descritor, NovaConsulta, Percorre and PercorreEtapa
 * write elements and read rows, reporting through the callbacks. The root, the creation date and
 * the line output are shared run state set by Gera, so the section helpers depend on being called
 * from within it.
 */
#include "planning/GeradorPlanejamento.h"

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "DataModules/tdm/ConexaoPropria.h"
#include "pcasp/TPCASP.h"
#include "platform/xml/TextoEmLinhas.h"
#include "platform/db/DateTime.h"
#include "platform/os/Ambiente.h"
#include "shell/NamespaceTribunal.h"

namespace qvor::planning {

std::string FormataValorXML(const db::Decimal& valor) { return valor.Rescaled(2).ToString(); }

std::string FormataDecimalXML(const db::Decimal& valor) {
    // Rescaling only above six decimals keeps shorter values from being padded; Normalized then
    // drops trailing zeros. 1.0000004 has scale 7, becomes 1.000000 and is written as "1".
    const db::Decimal v = valor.Scale() > 6 ? valor.Rescaled(6) : valor;
    return v.Normalized().ToString();
}

const std::vector<TDescricaoGerador>& GeradoresPlanejamento() {
    using F = TFalhaGerador;
    // Built once, on the first call, and kept for the rest of the program, so generators can hold
    // a reference to their row instead of a copy.
    static const std::vector<TDescricaoGerador> t = {
        {TTipoGerador::Cadastro, "TGeradorCadastro", "IGeradorCadastroPlanejamento", "murave.cadastro.planejamento",
         "CadastroPlanejamento", "PLAN-CADASTRO", "MURAVE_CADASTRO_PLANEJAMENTO_", 0, F::Propaga, "", true},
        {TTipoGerador::PPAInicial, "TGeradorPPA", "IGeradorPPAInicial", "murave.ppa.inicial", "PPAInicial",
         "PLAN-PPA-INICIAL", "MURAVE_PPA_INICIAL_", 0, F::Propaga, "", true},
        {TTipoGerador::LDOInicial, "TGeradorLDO", "IGeradorLDOInicial", "murave.ldo.inicial", "LDOInicial",
         "PLAN-LDO-INICIAL", "MURAVE_LDO_INICIAL_", 0, F::Propaga, "", true},
        {TTipoGerador::LOAInicial, "TGeradorLOA", "IGeradorLOAInicial", "murave.loa.inicial", "LOAInicial",
         "PLAN-LOA-INICIAL", "MURAVE_LOA_INICIAL_", kAnoInicioPlano, F::Propaga, "", true},
        {TTipoGerador::PPAAtualizado, "TGeradorPPAAtualizado", "IGeradorPPAAtualizado", "murave.ppa.atualizado",
         "PPAAtualizado", "PLAN-PPA-ATUALIZADO", "MURAVE_PPA_ATUALIZADO_", 0, F::RegistraErro, "Erro fatal: ", false},
        {TTipoGerador::LDOAtualizada, "TGeradorLDOAtualizada", "IGeradorLDOAtualizada", "murave.ldo.atualizada",
         "LDOAtualizada", "PLAN-LDO-ATUALIZADA", "MURAVE_LDO_ATUALIZADA_", 0, F::RegistraErro,
         "Erro LDO Atualizada: ", true},
        {TTipoGerador::LOAAtualizada, "TGeradorLOAAtualizada", "IGeradorLOAAtualizada", "murave.loa.atualizada",
         "LOAAtualizada", "PLAN-LOA-ATUALIZADA", "MURAVE_LOA_ATUALIZADA_", 0, F::RegistraErro, "Erro LOA: ", false},
    };
    return t;
}

const TDescricaoGerador& DescricaoGerador(TTipoGerador tipo) {
    // Rows are found by their kind, not by position, so reordering the table would not change the
    // result.
    for (const auto& d : GeradoresPlanejamento())
        if (d.tipo == tipo) return d;
    throw std::invalid_argument("Gerador de planejamento desconhecido");
}

std::string EsquemaGerador(TTipoGerador tipo, int ano) {
    const auto& d = DescricaoGerador(tipo);
    // A nonzero fixed year wins over the run's year: for 2027 the initial LOA still gives
    // MURAVE_LOA_INICIAL_2026_A.XSD, while the initial LDO gives MURAVE_LDO_INICIAL_2027_A.XSD.
    return std::string(d.esquema) + std::to_string(d.anoEsquemaFixo != 0 ? d.anoEsquemaFixo : ano) + "_A.XSD";
}

NamespacesPlanejamento NamespacesDoPlanejamento(std::string_view base) {
    // The values are positional and must follow the member order padrao, aux, gen.
    return {shell::NamespaceTribunal(base, "planejamento"), shell::NamespaceTribunal(base, "auxiliar"),
            shell::NamespaceTribunal(base, "generico")};
}

// ---- the base ----

TGeradorPlanejamentoBase::TGeradorPlanejamentoBase(TTipoGerador tipo, db::Connection& AConexao, int ADB,
                                                   TEventosPlanejamento AEventos, TOpcoesGerador opcoes)
    : FConexao(AConexao), FEventos(std::move(AEventos)), FDB(ADB), descricao_(DescricaoGerador(tipo)),
      opcoes_(std::move(opcoes)) {}

TGeradorPlanejamentoBase::~TGeradorPlanejamentoBase() = default;

xml::TXMLNode TGeradorPlanejamentoBase::CriaRaiz(xml::TXMLDocument& documento) {
    return xml::GetDocBinding<xml::TXMLNode>(documento, descricao_.raiz);
}

const TLinhasXML* TGeradorPlanejamentoBase::Gera(int anoEsquema, const std::function<void()>& secoes) {
    // Reading the clock before any section runs gives the document a single date, even when the
    // run passes midnight.
    const auto hoje = (opcoes_.relogio ? *opcoes_.relogio : os::RelogioPrograma()).Hoje();
    dataCriacao_ = db::FormatDateISO(db::EncodeDate(static_cast<int>(hoje.year()), static_cast<int>(unsigned(hoje.month())),
                                                    static_cast<int>(unsigned(hoje.day()))));
    FDoc = xml::TXMLDocument();
    // The pointer from an earlier run refers to this same vector, so a new run replaces the lines
    // its holder sees.
    linhas_.clear();
    saida_.reset();
    // Clearing the root and the output matters to the failure path, which tests both: if CriaRaiz
    // throws, nothing left from an earlier run can be mistaken for this one's.
    raiz_ = {};
    // On an open connection the whole document reads in one transaction (unless its caller holds one open):
    // one view of the data, and one commit instead of one per statement.
    std::optional<db::TransactionGuard> transacao;
    if (FConexao.IsOpen()) transacao.emplace(FConexao.DefaultTransaction());
    auto corpo = [&] {
        raiz_ = CriaRaiz(FDoc);
        saida_ = std::make_unique<xml::SaidaLinhas>(linhas_);
        // Connected before the sections run, so that Adianta can release finished items while the
        // document is still growing.
        xml::IniciaDescargaDoTextoInteiro(FDoc, *saida_);
        FDoc.SetVersion("1.0");
        FDoc.SetEncoding("ISO-8859-1");
        const auto ns = NamespacesDoPlanejamento(opcoes_.baseNamespace);
        raiz_.DeclareNamespace("", ns.padrao);
        raiz_.DeclareNamespace("aux", ns.aux);
        raiz_.DeclareNamespace("gen", ns.gen);
        // The attribute value is a pair separated by a space: the default namespace, then the
        // relative path of its schema file.
        raiz_.SetAttributeNS("xsi:schemaLocation", kNamespaceXsi,
                             ns.padrao + " " + kPastaEsquemas + EsquemaGerador(descricao_.tipo, anoEsquema));
        if (descricao_.fimEtapaAposPreparo) FimEtapa();
        secoes();
        saida_->Conclui(FDoc);
        FimEtapa();
    };
    if (descricao_.falha == TFalhaGerador::Propaga) {
        try {
            corpo();
        } catch (...) {
            // the lines of what was built are still taken before the error goes to the caller
            try {
                // The output exists only once CriaRaiz has succeeded; a failure before that leaves
                // the lines empty.
                if (raiz_.Valido() && saida_) saida_->Conclui(FDoc);
            } catch (...) {
                // A second failure while taking the lines is swallowed here and the partial text
                // dropped, so the rethrow below still delivers the original exception.
                linhas_.clear();
            }
            FimEtapa();
            throw;
        }
        // The commit stands outside the try block: if it fails, the exception reaches the caller
        // without another FimEtapa.
        if (transacao) transacao->Commit();
        return &linhas_;
    }
    try {
        corpo();
        // Here the commit is inside the try block, so its failure is reported like a section's:
        // one Erro call and a null result.
        if (transacao) transacao->Commit();
    } catch (const std::exception& e) {
        linhas_.clear();
        Erro(std::string(descricao_.prefixoFalha) + e.what(), kEstadoErroCritico);
        return nullptr;
    }
    return &linhas_;
}

void TGeradorPlanejamentoBase::Descritor(xml::TXMLNode descritor, int AnoExercicio, int CodEntidade,
                                         const std::string& CodMunicipio,
                                         const std::function<void(xml::TXMLNode&)>& adicionais) {
    // The date written below is the one Gera stored, and `adicionais` runs before the step ends,
    // so its progress still belongs to this step.
    InicioEtapa("Descritor", 1);
    descritor.WriteInteger("gen:AnoExercicio", AnoExercicio);
    descritor.WriteText("gen:TipoDocumento", descricao_.tipoDocumento);
    descritor.WriteInteger("gen:Entidade", CodEntidade);
    descritor.WriteText("gen:Municipio", CodMunicipio);
    descritor.WriteText("gen:DataCriacaoXML", dataCriacao_);
    if (adicionais) adicionais(descritor);
    FimEtapa();
}

void TGeradorPlanejamentoBase::Adianta(const xml::TXMLNode& item) { xml::DescarregaAnteriores(item); }

std::unique_ptr<db::Query> TGeradorPlanejamentoBase::NovaConsulta(std::string sql) const {
    auto q = std::make_unique<db::Query>(&FConexao, descricao_.unidade);
    q->SetSQL(std::move(sql));
    return q;
}

std::string TGeradorPlanejamentoBase::FiltraDB(std::string_view alias, std::string_view conj) const {
    return pcasp::FiltraDBParticao(FDB, alias, conj);
}

namespace {
// Fires the step's end when the step is left by an exception.
class FimEtapaNaFalha {
public:
    explicit FimEtapaNaFalha(std::function<void()> fim) : fim_(std::move(fim)) {}
    ~FimEtapaNaFalha() {
        // The count is compared with the one at construction, not with zero, so an exception
        // already in flight beforehand does not count. On a normal exit the counts are equal and
        // nothing fires. As this runs in a destructor during unwinding, an exception escaping fim_
        // would terminate the program.
        if (std::uncaught_exceptions() > excecoes_ && fim_) fim_();
    }

private:
    std::function<void()> fim_;
    int excecoes_ = std::uncaught_exceptions();
};
}  // namespace

int TGeradorPlanejamentoBase::Percorre(db::Query& q, const std::function<void(db::Query&)>& linha) {
    // Declared before Open so that the closing also covers a failure in Open itself.
    datamodules::FechaConsulta fecha{q};
    q.Open();
    const int total = q.RecordCount();
    for (q.First(); !q.Eof(); q.Next()) linha(q);
    return total;
}

int TGeradorPlanejamentoBase::PercorreEtapa(const std::string& etapa, db::Query& q,
                                            const std::function<void(db::Query&)>& linha, bool fimNaFalha) {
    datamodules::FechaConsulta fecha{q};
    q.Open();
    const int total = q.RecordCount();
    // The step starts only after Open succeeds, because it needs the row count; a query that fails
    // to open starts no step. An empty result starts a step with 0 parts and ends it at once.
    InicioEtapa(etapa, total);
    FimEtapaNaFalha fim(fimNaFalha ? std::function<void()>([this] { FimEtapa(); }) : std::function<void()>());
    int k = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        linha(q);
        // Counted after the row is handled: if row 3 of 5 throws, positions 1 and 2 have been
        // reported and 3 has not.
        Progresso(++k, "", kEstadoGerado);
    }
    FimEtapa();
    return total;
}

void TGeradorPlanejamentoBase::InicioEtapa(const std::string& etapa, int partes) const {
    // Calling an empty std::function throws std::bad_function_call, hence the test here and in the
    // three methods below.
    if (FEventos.OnInicioEtapa) FEventos.OnInicioEtapa(etapa, partes);
}
void TGeradorPlanejamentoBase::Progresso(int posicao, const std::string& descricao, int estado) const {
    if (FEventos.OnProgresso) FEventos.OnProgresso(posicao, descricao, estado);
}
void TGeradorPlanejamentoBase::FimEtapa() const {
    if (FEventos.OnFimEtapa) FEventos.OnFimEtapa();
}
// Only reports the finding; it neither throws nor stops the run, so the calling section decides
// whether to continue.
void TGeradorPlanejamentoBase::Erro(const std::string& mensagem, int estado) const {
    if (FEventos.OnErro) FEventos.OnErro(mensagem, estado);
}

}  // namespace qvor::planning
