#include "planning/ProgramasLOA.h"

namespace qvor::planning {

int IndiceAnoPlano(int ano) { return ano - (kAnoInicioPlano - 1); }

std::pair<std::string, std::string> IndicesIndicador(const std::string& tipoPrograma, int indiceAno,
                                                     const TIndicadorLOA& i) {
    if (tipoPrograma == "A") return {i.inr, i.inf};
    switch (indiceAno) {
    case 1: return {i.inr, i.ano[0]};
    case 2: return {i.ano[0], i.ano[1]};
    case 3: return {i.ano[1], i.ano[2]};
    case 4: return {i.ano[2], i.ano[3]};
    default: return {"0", "0"};
    }
}

std::string TextoIndice(const db::Field& f) { return f.IsNull() ? std::string() : FormataDecimalXML(f.AsDecimal()); }

std::string TextoCampo(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

namespace {
const std::vector<TIndicadorLOA> kSemIndicadores;
const std::vector<TAcaoLOA> kSemAcoes;
}  // namespace

const std::vector<TIndicadorLOA>& TDadosProgramasLOA::IndicadoresDoPrograma(const std::string& programa) const {
    const auto it = indicadores.find(programa);
    return it == indicadores.end() ? kSemIndicadores : it->second;
}

const std::vector<TAcaoLOA>& TDadosProgramasLOA::AcoesDoPrograma(const std::string& programa) const {
    const auto it = acoes.find(programa);
    return it == acoes.end() ? kSemAcoes : it->second;
}

const std::array<db::Decimal, 4>* TDadosProgramasLOA::Meta(const std::string& programa, const TAcaoLOA& a) const {
    const auto it = metas.find(TChaveMetaLOA{a.orgao, a.uo, a.ue, programa, a.projativ, a.funcao, a.subfuncao});
    return it == metas.end() ? nullptr : &it->second;
}

void TDadosProgramasLOA::AdicionaIndicador(db::Query& q) {
    TIndicadorLOA i;
    i.codigo = TextoCampo(q.FieldByName("INDICADOR"));
    i.inr = TextoIndice(q.FieldByName("INR"));
    i.inf = TextoIndice(q.FieldByName("INF"));
    for (int k = 0; k < 4; ++k) i.ano[k] = TextoIndice(q.FieldByName("ANO" + std::to_string(k + 1)));
    indicadores[TextoCampo(q.FieldByName("PROGRAMA"))].push_back(std::move(i));
}

void TDadosProgramasLOA::AdicionaAcao(db::Query& q) {
    TAcaoLOA a;
    a.orgaoNulo = q.FieldByName("ORGAO").IsNull();
    a.uoNulo = q.FieldByName("UO").IsNull();
    a.ueNulo = q.FieldByName("UE").IsNull();
    a.orgao = TextoCampo(q.FieldByName("ORGAO"));
    a.uo = TextoCampo(q.FieldByName("UO"));
    a.ue = TextoCampo(q.FieldByName("UE"));
    a.funcao = TextoCampo(q.FieldByName("FUNCAO"));
    a.subfuncao = TextoCampo(q.FieldByName("SUBFUNCAO"));
    a.projativ = TextoCampo(q.FieldByName("PROJATIV"));
    a.dotac = q.FieldByName("DOTAC").AsDecimal();
    acoes[TextoCampo(q.FieldByName("PROGRAMA"))].push_back(std::move(a));
}

void TDadosProgramasLOA::AdicionaMeta(db::Query& q) {
    TChaveMetaLOA chave{TextoCampo(q.FieldByName("ORGAO")),    TextoCampo(q.FieldByName("UO")),
                        TextoCampo(q.FieldByName("UE")),       TextoCampo(q.FieldByName("PROGRAMA")),
                        TextoCampo(q.FieldByName("ACAO")),     TextoCampo(q.FieldByName("FUNCAO")),
                        TextoCampo(q.FieldByName("SUBFUNCAO"))};
    std::array<db::Decimal, 4> m;
    for (int k = 0; k < 4; ++k) m[k] = q.FieldByName("META" + std::to_string(k + 1)).AsDecimal();
    metas.emplace(std::move(chave), m);
}

}  // namespace qvor::planning
