/*
 * Runs the phase IV selection and generation services against a real connection, one kind per
 * pass, and judges the result by reading the batch table back. A pass searches, marks, pre-checks,
 * generates, waits for the run, validates the stored documents and then changes their status. That
 * status is the state the passes share: it separates the batch just made from those of earlier
 * passes, so the steps cannot be reordered. The context, schema and validation helpers hold no
 * state and also serve tests that generate documents by themselves.
 */
#include "cobertura/LotesFase4.h"

#include <gtest/gtest.h>

#include <cctype>

#include "MURAVE/Geradores/Fase4/Empenho.h"
#include "MURAVE/Mappers/Fase4/Empenho.h"
#include "MURAVE/Models/Fase4/Esquemas.h"
#include "MURAVE/servicos/FixtureEnvio.h"
#include "MURAVE/servicos/PainelGeracaoGravador.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "jsonschema/JsonSchema.h"
#include "platform/db/Query.h"

namespace qvor::test {

using namespace murave::servicos;
namespace fs = std::filesystem;

namespace {

struct Guardado {
    std::string chave, json;
};
// The documents of a kind in the batch just saved, in the batch's order.
std::vector<Guardado> Guardados(db::Connection& c, const std::string& tipo) {
    db::Query q(c);
    // The status filter is what limits the result to the current pass, since each pass ends by
    // moving its rows from 'Gerado' to 'Armazenado'.
    q.SetSQL("SELECT D.PROCLIC, D.JSON FROM ZMV_FASE4_LOTE_DOC D WHERE D.TIPO = :TIPO AND D.STATUS = 'Gerado' "
             "ORDER BY D.PK_ZMV_FASE4_LOTE_DOC");
    q.ParamByName("TIPO").SetString(tipo);
    q.Open();
    std::vector<Guardado> r;
    for (; !q.Eof(); q.Next()) r.push_back({q.FieldByName("PROCLIC").AsString(), q.FieldByName("JSON").AsString()});
    return r;
}

}  // namespace

// Fills only these fields and leaves the others as the caller has them. The connection and the
// clock are handed over as the pointers held in `p`, so what they point to must outlive the
// context's use.
void ContextoDoPrograma(TContextoGeracaoFase4& c, const ProgramaFase4& p) {
    c.principal = p.conexao;
    c.particao = 0;
    c.login = p.login;
    c.cnpjCliente = p.cnpjCliente;
    c.arquivoMuraveIni = p.muraveIni.string();
    c.relogio = p.hoje;
    c.pode = [](const std::string&) { return false; };
}

json::JsonPtr EsquemaFase4DosTestes(const std::string& tipoLote) {
    std::string nome;
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF. A kind named "Ata" is looked up as ata.schema.json.
    for (char ch : tipoLote) nome += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const fs::path caminho = fs::path(QVOR_TESTS_DIR) / "MURAVE/Geradores/Fase4/esquemas" / (nome + ".schema.json");
    // A kind without a file is no failure here; the caller decides whether null is acceptable.
    if (!fs::exists(caminho)) return nullptr;
    auto lido = json::TryParse(envio::LeArquivo(caminho.string()));
    EXPECT_TRUE(lido.Ok()) << caminho << ": " << lido.error;
    return std::move(lido.value);
}

void ValidaFase4(const char* esquema, const json::JsonValue* esquemaTeste, const json::JsonValue& doc,
                 const std::string& nome) {
    for (const json::JsonValue* e : {murave::models::fase4::EsquemaFase4(esquema), esquemaTeste}) {
        // A null schema is skipped, so a kind without a tests' schema is judged by the embedded
        // one alone.
        if (!e) continue;
        jsonschema::IValidationResultPtr r;
        jsonschema::JsonSchema::Validate(*e, doc, 0, r);
        for (const auto& a : r->Errors())
            ADD_FAILURE() << nome << (e == esquemaTeste ? " (tests' schema) " : " ") << a->InstancePath() << ": "
                          << a->ErrorMessage();
    }
}

// The index k ties together the kind list, the search, the selection table, the panel's mark and
// `esperados`, so all must keep the same order.
void LotesFase4NaOrdem(const ProgramaFase4& p, const std::array<int, 5>& esperados, const AoLoteFase4& aoLote) {
    db::Connection& con = *p.conexao;
    TContextoSelecaoFase4 cs;
    cs.conexao = &con;
    cs.exercicio = "2026";
    cs.particao = 0;
    TDmMuraveFase4Selecao selecao(std::move(cs));
    selecao.SetAmbiente(p.ambiente);
    selecao.Programa.arquivoMuraveIni = p.muraveIni.string();
    selecao.Programa.cnpjCliente = p.cnpjCliente;
    selecao.Programa.relogio = p.hoje;
    TDmMuraveFase4Geracao geracao(selecao);
    PainelGravador painel;
    painel.cnpj = p.cnpjEntidade;
    painel.ambiente = p.ambiente;
    TContextoGeracaoFase4 c;
    ContextoDoPrograma(c, p);
    geracao.DefineGeracao(std::move(c), &painel);

    const auto& tipos = TiposGeracaoFase4();
    for (size_t k = 0; k < tipos.size(); ++k) {
        const std::string tipo = tipos[k].tipoLote;
        SCOPED_TRACE(tipo);
        switch (k) {
            case 0: selecao.BuscaEditais("1"); break;
            case 1: selecao.BuscaLicitacoes("1"); break;
            case 2: selecao.BuscaAtas("1"); break;
            case 3: selecao.BuscaAjustes("1"); break;
            default: selecao.BuscaEmpenhos("1"); break;
        }
        db::MemTable& tabela = selecao.Tabela(static_cast<int>(k));
        EXPECT_EQ(tabela.RecordCount(), esperados[k]) << "candidates";
        selecao.SelecionarTodos(&tabela, true);
        // the pre-check and the run judge alike: every marked record passes both
        EXPECT_EQ(selecao.VerificarConformidadeSelecionados("1"), 0) << selecao.ResumoConformidade() << "\n" << [&] {
            // gtest evaluates streamed text only on failure, so this walk over the result table
            // costs nothing when the check passes.
            std::string m;
            db::MemTable& r = selecao.ResultadoConformidade();
            for (r.First(); !r.Eof(); r.Next())
                m += r.FieldByName("DOCUMENTO").AsString() + ": " + r.FieldByName("MENSAGEM").AsString() + "\n";
            return m;
        }();
        // Unmarks the previous kind; otherwise the run would take it up again along with kind k.
        painel.tipos = {};
        painel.tipos[k] = true;
        painel.nos.clear();
        geracao.Gerar();
        // The panel's nodes and the batch table are read only once the run has ended.
        geracao.AguardaTermino();
        for (const auto& n : painel.nos)
            if (n.achado) ADD_FAILURE() << n.texto << ": " << n.achado->ErrorMessage();

        const auto guardados = Guardados(con, tipo);
        const json::JsonPtr esquemaTeste = EsquemaFase4DosTestes(tipo);
        // Only kind 0 may lack a tests' schema.
        if (k > 0) {
            EXPECT_NE(esquemaTeste, nullptr) << "the tests' schema of the kind";
        }
        std::string arvore;
        for (const auto& n : painel.nos) arvore += n.texto + "\n";
        EXPECT_EQ(static_cast<int>(guardados.size()), esperados[k]) << "documents in the batch; the run showed:\n" << arvore;
        murave::geradores::fase4::TGeradorFase4Empenho gEmpenho(con, {}, {}, 0);
        // The regenerated text is compared exactly with the stored one, so both generations must
        // see the same date.
        gEmpenho.DefinirRelogio(p.hoje);
        std::vector<json::JsonPtr> documentos;
        for (const Guardado& d : guardados) {
            SCOPED_TRACE(d.chave);
            auto lido = json::TryParse(d.json);
            // A fatal failure leaves the whole function, so the remaining kinds are not run.
            ASSERT_TRUE(lido.Ok()) << lido.error;
            if (k != 4) {
                ValidaFase4(tipos[k].esquema, esquemaTeste.get(), *lido.value, tipo);
                documentos.push_back(std::move(lido.value));
                continue;
            }
            // the commitment's value and creditor are checked by the run but never stored nor sent: the document
            // the run checked is generated again, passes the schema, and is the stored one with those members
            auto gerado = gEmpenho.GerarJSON(p.siafi, "1", d.chave, p.codigoEntidade, p.ambiente, false);
            ASSERT_NE(gerado, nullptr);
            ValidaFase4(tipos[k].esquema, esquemaTeste.get(), *gerado, tipo);
            // Members are removed from a copy because `aoLote` must receive the full document.
            auto semOpcionais = gerado->Clone();
            murave::mappers::fase4::TEmpenhoFase4Mapper::RemoverMembrosOpcionais(semOpcionais.get());
            EXPECT_EQ(json::WriteAsciiEscaped(*semOpcionais), d.json);
            documentos.push_back(std::move(gerado));
        }
        if (aoLote) aoLote(k, documentos);
        // the court stored them: the next kind may go
        con.ExecuteImmediate("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Armazenado' WHERE STATUS = 'Gerado'");
        // Clears this kind's marks, as the next pre-check is given no table to limit it.
        selecao.SelecionarTodos(&tabela, false);
    }
}

}  // namespace qvor::test
