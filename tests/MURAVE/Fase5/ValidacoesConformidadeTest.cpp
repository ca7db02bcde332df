// The driver: members read once in table order, checkers run in table order for set members (row 28
// always), the scope stack and the form of the findings.
#include <functional>
#include <regex>
#include <stdexcept>

#include "ApoioFase5.h"
#include "MURAVE/Fase5/Validacoes/Base.h"

namespace qvor::murave::fase5::teste {
namespace {

using namespace std::chrono;

// A checker that records that it ran and adds one finding of rule 001 on the node of its scope.
class TGravador final : public TFase5ValidacaoBase {
public:
    // The two vectors are held by reference, so whatever owns them must outlive the checker; every
    // checker of one Gravacao writes to the same pair.
    TGravador(IFase5ValidacoesConformidade& pai, int linha, std::vector<int>& linhas, std::vector<std::size_t>& profundidades)
        : TFase5ValidacaoBase(pai), linha_(linha), linhas_(linhas), profundidades_(profundidades) {}

protected:
    std::string CodigoSecao() const override { return TabelaMembrosFase5()[Indice()].secao; }
    // With no member node, the section scope carries a null node, which is why the findings of
    // this checker are later expected to have a null InstanceNode.
    const JsonValue* MembroSecao() const override { return nullptr; }
    // The depth is read while the section's own scope is on the stack, so it counts the root scope
    // plus this one. Returning true goes with ValidarRegras running afterwards, which the one
    // finding per row confirms.
    bool ValidateRNXXX() override {
        Regra("XXX");
        linhas_.push_back(linha_);
        profundidades_.push_back(FParent.ProfundidadeScope());
        return true;
    }
    void ValidarRegras() override {
        Regra("001");
        Erro("achado da linha " + std::to_string(linha_), "#.linha", "dica");
    }

private:
    // Turns a checker row into an index of the member table. Entry 1 (CodigoAjuste) has no
    // checker, so row 1 maps to entry 0 and later rows equal their index: row 2 is entry 2, row 16
    // is entry 16.
    std::size_t Indice() const { return linha_ == 1 ? 0 : static_cast<std::size_t>(linha_); }
    int linha_;
    std::vector<int>& linhas_;
    std::vector<std::size_t>& profundidades_;
};

// Holds the recording vectors together with factories that capture this. It must stay in place and
// alive while a driver uses the factories; a copy would carry lambdas that still write into the
// original's vectors.
struct Gravacao {
    std::vector<int> linhas;
    std::vector<std::size_t> profundidades;
    TFabricasValidacao fabricas;
    Gravacao() {
        // Rows count from 1 and factory slots from 0, so row 28 sits in slot 27.
        for (int linha = 1; linha <= 31; ++linha)
            fabricas[static_cast<std::size_t>(linha - 1)] = [this, linha](IFase5ValidacoesConformidade& pai) {
                return std::make_unique<TGravador>(pai, linha, linhas, profundidades);
            };
    }
};

// A fixed clock keeps the results independent of the day the tests run.
const os::RelogioFixo kHoje = Dia(2025, 12, 15);

// Three inputs without any section: an empty object, a root that is not an object, and a null
// document. Each must give an empty list rather than fail.
TEST(Fase5Driver, DocumentoSemSecoesNaoTemAchados) {
    const auto doc = json::Parse("{}");
    EXPECT_TRUE(Julgar(*doc, TFase5DocumentoTipo::dtConvenio, kHoje).empty());
    const auto texto = json::Parse("\"não é objeto\"");
    EXPECT_TRUE(Julgar(*texto, TFase5DocumentoTipo::dtConvenio, kHoje).empty());
    TFase5ValidacoesConformidade nulo(nullptr, TFase5DocumentoTipo::dtConvenio, kHoje);
    EXPECT_TRUE(nulo.Validate().empty());
}

TEST(Fase5Driver, SecaoDeOutroTipoNaoRodaEATermoRodaSempre) {
    // Each case pairs a document with the rows expected to run. A member counts as set only with
    // the type its table entry names: the object under "contratos" is ignored, while an empty list
    // still runs row 4. A null "descritor" does not run row 1, and "codigo_ajuste" has no row to
    // run.
    const struct {
        const char* doc;
        std::vector<int> linhas;
    } casos[] = {
        {R"({"contratos": {"numero": 1}})", {28}},
        {R"({"contratos": [], "descritor": null})", {4, 28}},
        {R"({"termo_cessao_permissao_bens": false})", {28}},
        {R"({"termo_cessao_permissao_bens": "S"})", {28}},
        {R"({"codigo_ajuste": "X", "relacao_bens": [], "servidores_cedidos": {}})", {28}},
    };
    for (const auto& c : casos) {
        // A fresh recorder for each case, since the vectors only grow and would otherwise carry
        // rows over from the previous document.
        Gravacao g;
        const auto doc = json::Parse(c.doc);
        TFase5ValidacoesConformidade v(doc.get(), TFase5DocumentoTipo::dtConvenio, kHoje, g.fabricas);
        v.Validate();
        EXPECT_EQ(g.linhas, c.linhas) << c.doc;
        // The root scope stays on the stack after Validate; only the section scopes are popped.
        EXPECT_EQ(v.ProfundidadeScope(), 1u);
    }
    // With the program's checkers an object for "contratos" gives nothing either.
    const auto doc = json::Parse(R"({"contratos": {"numero": 1}})");
    EXPECT_TRUE(Julgar(*doc, TFase5DocumentoTipo::dtConvenio, kHoje).empty());
}

TEST(Fase5Driver, MembrosLidosPelaTabelaEAchadosEmSuaOrdem) {
    // Every member, written in reverse order and in capitals, with a first duplicate of the right type.
    std::string texto = "{";
    const auto& tabela = TabelaMembrosFase5();
    // Writing the members backwards separates table order from document order: a driver that
    // followed the document would run the rows from 31 down to 1.
    for (auto it = tabela.rbegin(); it != tabela.rend(); ++it) {
        std::string nome = it->membro;
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        for (char& ch : nome) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const char* valor = it->tipo == TTipoMembro::Objeto  ? "{}"
                            : it->tipo == TTipoMembro::Lista ? "[]"
                            : it->tipo == TTipoMembro::Texto ? "\"x\""
                                                              : "true";
        // Each name appears twice, for example "DESCRITOR": {} and then "descritor": 0. A lookup
        // that respected case, or that let the last duplicate win, would return the number 0.
        texto += "\"" + nome + "\": " + valor + ", \"" + it->membro + "\": 0, ";
    }
    // The extra member closes the object after the trailing comma left by the loop.
    texto += "\"fim\": 0}";
    const auto doc = json::Parse(texto);
    Gravacao g;
    TFase5ValidacoesConformidade v(doc.get(), TFase5DocumentoTipo::dtTermoParceria, kHoje, g.fabricas);
    // The accessors in the table's order.
    const std::vector<const JsonValue* (IFase5ValidacoesConformidade::*)() const> acessores = {
        &IFase5ValidacoesConformidade::Descritor, &IFase5ValidacoesConformidade::CodigoAjuste,
        &IFase5ValidacoesConformidade::RelacaoEmpregados, &IFase5ValidacoesConformidade::RelacaoBens,
        &IFase5ValidacoesConformidade::Contratos, &IFase5ValidacoesConformidade::DocumentosFiscais,
        &IFase5ValidacoesConformidade::Pagamentos, &IFase5ValidacoesConformidade::Disponibilidades,
        &IFase5ValidacoesConformidade::Receitas, &IFase5ValidacoesConformidade::AjustesSaldo,
        &IFase5ValidacoesConformidade::RelacaoServidores, &IFase5ValidacoesConformidade::Descontos,
        &IFase5ValidacoesConformidade::Devolucoes, &IFase5ValidacoesConformidade::Glosas,
        &IFase5ValidacoesConformidade::Empenhos, &IFase5ValidacoesConformidade::Repasses,
        &IFase5ValidacoesConformidade::RelatorioAtividades, &IFase5ValidacoesConformidade::DadosGeraisEntidade,
        &IFase5ValidacoesConformidade::ResponsaveisOrgaoConcessor,
        &IFase5ValidacoesConformidade::PublicacaoRegulamentoCompras,
        &IFase5ValidacoesConformidade::PublicacaoExtratoExecucaoFisicaFinanceira,
        &IFase5ValidacoesConformidade::Declaracoes, &IFase5ValidacoesConformidade::RelatorioComissaoAvaliacao,
        &IFase5ValidacoesConformidade::RelatorioGovernamentalAnaliseExecucao,
        &IFase5ValidacoesConformidade::RelatorioMonitoramentoAvaliacao,
        &IFase5ValidacoesConformidade::DemonstracoesContabeis, &IFase5ValidacoesConformidade::PublicacoesParecerAta,
        &IFase5ValidacoesConformidade::PublicacaoRelatorioAtividades,
        &IFase5ValidacoesConformidade::TermoRelacaoBensCedidos,
        &IFase5ValidacoesConformidade::PrestacaoContasEntidadeBeneficiaria,
        &IFase5ValidacoesConformidade::ParecerConclusivo, &IFase5ValidacoesConformidade::Transparencia};
    // The loop below indexes both lists with the same k, so a size mismatch has to stop the test
    // here.
    ASSERT_EQ(acessores.size(), tabela.size());
    const IFase5ValidacoesConformidade& i = v;
    for (std::size_t k = 0; k < tabela.size(); ++k) {
        const JsonValue* m = (i.*acessores[k])();
        ASSERT_NE(m, nullptr) << tabela[k].membro;
        EXPECT_EQ(m, v.Membro(k));
        // Only the second, lower-case duplicates are numbers, so a number here means the wrong one
        // was read.
        EXPECT_FALSE(m->IsNumber()) << "o primeiro membro do nome, ignorando a caixa: " << tabela[k].membro;
    }
    EXPECT_EQ(v.TipoDocumento(), TFase5DocumentoTipo::dtTermoParceria);

    const auto achados = v.Validate();
    std::vector<int> esperadas;
    for (int l = 1; l <= 31; ++l) esperadas.push_back(l);
    EXPECT_EQ(g.linhas, esperadas);
    // Depth 2 in all 31 rows shows that each section scope is popped before the next is pushed; a
    // leaked scope would make the later values grow.
    EXPECT_EQ(g.profundidades, std::vector<std::size_t>(31, 2u));
    ASSERT_EQ(achados.size(), 31u);
    const std::regex forma("^RN([0-9]{3}|XXX)-[A-Za-z]+: .*");
    for (std::size_t k = 0; k < achados.size(); ++k) {
        const int linha = static_cast<int>(k) + 1;
        // Same mapping as TGravador::Indice: k = 0 is row 1 and entry 0, k = 1 is row 2 and entry
        // 2.
        const auto& secao = tabela[linha == 1 ? 0 : static_cast<std::size_t>(linha)].secao;
        EXPECT_EQ(achados[k].ErrorMessage(), "RN001-" + std::string(secao) + ": achado da linha " + std::to_string(linha));
        EXPECT_TRUE(std::regex_match(achados[k].ErrorMessage(), forma));
        EXPECT_EQ(achados[k].InstancePath(), "#.linha");
        EXPECT_EQ(achados[k].CustomHint(), "dica");
        EXPECT_EQ(achados[k].InstanceNode(), nullptr);
    }
    // The loop takes the section code from the table itself, so this literal pins one code, with
    // its mixed case, independently of the table.
    EXPECT_EQ(achados[15].ErrorMessage(), "RN001-RELATATividades: achado da linha 16");
}

// A checker that runs the given steps on the driver.
class TRoteiro final : public IFase5Validacao {
public:
    TRoteiro(IFase5ValidacoesConformidade& pai, std::function<void(IFase5ValidacoesConformidade&)> passos)
        : pai_(pai), passos_(std::move(passos)) {}
    IFase5ValidacoesConformidade& Parent() override { return pai_; }
    // Runs the steps without pushing a scope, so they start on the bare stack that the driver set
    // up, at depth 1.
    void Validate() override { passos_(pai_); }

private:
    IFase5ValidacoesConformidade& pai_;
    std::function<void(IFase5ValidacoesConformidade&)> passos_;
};

TEST(Fase5Driver, PilhaDeEscoposEAchado) {
    const auto doc = json::Parse(R"({"descritor": {"ano": 2025}})");
    const JsonValue* ano = doc->Find("descritor")->Find("ano");
    // Only slot 0 is filled. Row 28 has no factory here, so all the findings counted at the end
    // come from the steps below.
    TFabricasValidacao f{};
    f[0] = [&](IFase5ValidacoesConformidade& pai) {
        return std::make_unique<TRoteiro>(pai, [&](IFase5ValidacoesConformidade& v) {
            EXPECT_EQ(v.ProfundidadeScope(), 1u);
            EXPECT_EQ(v.CurrentScope().Validacao, "");
            EXPECT_EQ(v.CurrentScope().NumeroRegra, "");
            EXPECT_EQ(v.CurrentNode(), doc.get());
            v.PushScope(TScope{"SECAO", "XXX", v.Descritor()});
            // A finding takes rule, section and node from the top scope at the moment of the call;
            // the updates that follow leave this one as RNXXX on the "descritor" node.
            v.AddError("na entrada", "#.descritor", "");
            v.UpdateNumeroRegra("007");
            v.UpdateCurrentNode(ano);
            // AddError returns something that can be chained, and an empty path or hint is
            // accepted as it is.
            v.AddError("texto", "#.descritor.ano", "dica").AddError("sem caminho", "", "");
            // Replaces the top scope instead of adding one, so the single pop below returns
            // "OUTRA" and brings the depth back to 1.
            v.UpdateScope(TScope{"OUTRA", "002", nullptr});
            v.AddError("outra", "", "");
            EXPECT_EQ(v.PopScope().Validacao, "OUTRA");
            EXPECT_EQ(v.ProfundidadeScope(), 1u);
            EXPECT_EQ(v.CurrentNode(), doc.get());
            // the root scope is popped like any other; an empty stack is neither read nor popped
            const TScope raiz = v.PopScope();
            EXPECT_EQ(raiz.CurrentNode, doc.get());
            EXPECT_EQ(v.ProfundidadeScope(), 0u);
            EXPECT_THROW(v.PopScope(), std::logic_error);
            EXPECT_THROW(v.CurrentScope(), std::logic_error);
            EXPECT_THROW(v.AddError("sem escopo", "", ""), std::logic_error);
            EXPECT_THROW(v.UpdateNumeroRegra("001"), std::logic_error);
            // Puts the root scope back, so the driver gets its stack at the depth it had when the
            // steps began.
            v.PushScope(raiz);
        });
    };
    TFase5ValidacoesConformidade v(doc.get(), TFase5DocumentoTipo::dtConvenio, kHoje, f);
    const auto achados = v.Validate();
    // Four, not five: the AddError on the empty stack threw without leaving a finding behind.
    ASSERT_EQ(achados.size(), 4u);
    EXPECT_EQ(achados[0].ErrorMessage(), "RNXXX-SECAO: na entrada");
    EXPECT_EQ(achados[0].InstanceNode(), v.Descritor());
    EXPECT_EQ(achados[1].ErrorMessage(), "RN007-SECAO: texto");
    EXPECT_EQ(achados[1].InstancePath(), "#.descritor.ano");
    EXPECT_EQ(achados[1].InstanceNode(), ano);
    EXPECT_EQ(achados[1].CustomHint(), "dica");
    EXPECT_EQ(achados[2].ErrorMessage(), "RN007-SECAO: sem caminho");
    EXPECT_EQ(achados[2].InstancePath(), "");
    EXPECT_EQ(achados[3].ErrorMessage(), "RN002-OUTRA: outra");
    EXPECT_EQ(achados[3].InstanceNode(), nullptr);
}

// A checker whose rule needs a value the document lacks.
class TLeituraObrigatoria final : public TFase5ValidacaoBase {
public:
    using TFase5ValidacaoBase::TFase5ValidacaoBase;

protected:
    std::string CodigoSecao() const override { return "RELBENS"; }
    const JsonValue* MembroSecao() const override { return FParent.RelacaoBens(); }
    bool ValidateRNXXX() override {
        Regra("XXX");
        return true;
    }
    void ValidarRegras() override {
        Regra("001");
        Erro("antes", "", "");
        // "responsavel" is the number 5 in the test document, so this read throws and the next
        // Erro is never reached.
        LerTextoObrigatorio(FParent.RelacaoBens(), "responsavel");
        Erro("depois", "", "");
    }
};

TEST(Fase5Driver, LeituraObrigatoriaSaiDoValidateSemAchados) {
    const auto doc = json::Parse(R"({"descritor": {"ano": 1}, "relacao_bens": {"responsavel": 5}})");
    TFabricasValidacao f = FabricasValidacaoFase5();
    // Slot 2 is row 3, whose table entry is "relacao_bens"; the other rows keep the program's
    // checkers.
    f[2] = [](IFase5ValidacoesConformidade& pai) { return std::make_unique<TLeituraObrigatoria>(pai); };
    TFase5ValidacoesConformidade v(doc.get(), TFase5DocumentoTipo::dtConvenio, kHoje, f);
    try {
        v.Validate();
        // Reached only if Validate returns normally. The exception means the caller gets no list
        // at all, not even the "antes" finding already added.
        FAIL() << "devia sair com a leitura obrigatória";
    } catch (const ELeituraObrigatoriaFase5& e) {
        EXPECT_STREQ(e.what(), "O campo \"responsavel\" não foi encontrado no documento ou não é um texto.");
    }
    // The exception leaves from inside a section scope, yet the stack must be back to the root
    // scope alone, recognised by its empty Validacao.
    EXPECT_EQ(v.ProfundidadeScope(), 1u);
    EXPECT_EQ(v.CurrentScope().Validacao, "");
}

}  // namespace
}  // namespace qvor::murave::fase5::teste
