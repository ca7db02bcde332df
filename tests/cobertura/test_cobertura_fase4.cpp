// The new phase IV documents over the synthetic municipality's procurement (tools/municipio): for each kind in
// the court's order (Edital, Licitação, Ata, Ajuste, Empenho) the selection's search finds the candidates, all
// are marked and the generation run makes one batch of them, with no finding; the earlier kind's documents
// are then taken as stored by the court, so the next kind's precedence holds. Each stored document passes
// its embedded schema, and every property and enumeration value of each schema is reached by some document,
// except for the entries of the reviewed list beside this test (excecoes_fase4.txt), each with why no data
// reaches it. The edital's legal basis is a list of the court's own: every basis the court keeps is given to
// one process in turn through the portal record and generated as the run does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "MURAVE/Fase4/Regras/DePara.h"
#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/Geradores/Fase4/Edital.h"
#include "MURAVE/Geradores/Fase4/Empenho.h"
#include "MURAVE/Mappers/Fase4/Empenho.h"
#include "MURAVE/Models/Fase4/Esquemas.h"
#include "MURAVE/servicos/PainelGeracaoGravador.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "cobertura/CoberturaEsquema.h"
#include "cobertura/CoberturaJson.h"
#include "cobertura/ConfereExcecoes.h"
#include "jsonschema/JsonSchema.h"
#include "municipio/MunicipioSintetico.h"
#include "municipio/SemeiaFase4.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"

using namespace qvor;
using namespace qvor::murave::servicos;
namespace fs = std::filesystem;

namespace {

class CoberturaFase4 : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto oi = test::DefaultInstallationOptions();
        oi.previousYear = false;
        inst_ = std::make_unique<test::TestInstallation>(oi);
        municipio::OpcoesMunicipio o;
        o.linhas = 1000;
        o.semente = 7;
        municipio::SemeiaMunicipio(inst_->Fiscal(), o);
        resumo_ = municipio::SemeiaFase4(inst_->Fiscal(), o);
        inst_->Fiscal().ExecuteImmediate(
            "INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (9001, 0, 'MARIA', 'Maria Souza', '27182818205')");
        std::ofstream((inst_->Root() / "MURAVE.INI").string(), std::ios::binary)
            << "[21436587000156]\r\nSIAFI_CODIGO=" << std::string(29, 'x') << "7107\r\n";
    }
    static void TearDownTestSuite() { inst_.reset(); }

    static std::unique_ptr<test::TestInstallation> inst_;
    static municipio::ResumoFase4 resumo_;
};
std::unique_ptr<test::TestInstallation> CoberturaFase4::inst_;
municipio::ResumoFase4 CoberturaFase4::resumo_;

struct Guardado {
    std::string chave, json;
};
// The documents of a kind in the batch just saved, in the batch's order.
std::vector<Guardado> Guardados(db::Connection& c, const std::string& tipo) {
    db::Query q(c);
    q.SetSQL("SELECT D.PROCLIC, D.JSON FROM ZMV_FASE4_LOTE_DOC D WHERE D.TIPO = :TIPO AND D.STATUS = 'Gerado' "
             "ORDER BY D.PK_ZMV_FASE4_LOTE_DOC");
    q.ParamByName("TIPO").SetString(tipo);
    q.Open();
    std::vector<Guardado> r;
    for (; !q.Eof(); q.Next()) r.push_back({q.FieldByName("PROCLIC").AsString(), q.FieldByName("JSON").AsString()});
    return r;
}

void Valida(const char* esquema, const json::JsonValue& doc, const std::string& nome) {
    jsonschema::IValidationResultPtr r;
    jsonschema::JsonSchema::Validate(*murave::models::fase4::EsquemaFase4(esquema), doc, 0, r);
    for (const auto& a : r->Errors()) ADD_FAILURE() << nome << " " << a->InstancePath() << ": " << a->ErrorMessage();
}

TEST_F(CoberturaFase4, OsLotesDoAnoPassamOsEsquemasEAlcancamCadaDeclaracao) {
    db::Connection& con = inst_->Fiscal();
    ui::ApresentadorRoteirizado dialogos;
    ui::ApresentadorTemporario temporario(dialogos);
    os::RelogioFixo hoje{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{6}, std::chrono::day{15}}};
    TContextoSelecaoFase4 cs;
    cs.conexao = &con;
    cs.exercicio = "2026";
    cs.particao = 0;
    TDmMuraveFase4Selecao selecao(std::move(cs));
    selecao.SetAmbiente(2);
    TDmMuraveFase4Geracao geracao(selecao);
    test::PainelGravador painel;
    painel.cnpj = "21.436.587/0001-56";
    TContextoGeracaoFase4 c;
    c.principal = &con;
    c.particao = 0;
    c.login = "maria";
    c.cnpjCliente = "21436587000156";
    c.arquivoMuraveIni = (inst_->Root() / "MURAVE.INI").string();
    c.relogio = &hoje;
    c.pode = [](const std::string&) { return false; };  // saved, not sent
    geracao.DefineGeracao(std::move(c), &painel);

    const auto excecoes = test::LeExcecoes(fs::path(QVOR_COBERTURA_DIR) / "excecoes_fase4.txt");
    // the candidates each kind should have: every process but the adhesions (Edital), every process not
    // revoked nor adhered (Licitação: the revoked one is still reported), those with a price registration,
    // every adjustment, every commitment
    const std::array<int, 5> esperados = {resumo_.processos - resumo_.adesoes, resumo_.processos - resumo_.adesoes,
                                          resumo_.registrosPreco, resumo_.ajustes, resumo_.empenhos};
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
        painel.tipos = {};
        painel.tipos[k] = true;
        painel.nos.clear();
        geracao.Gerar();
        geracao.AguardaTermino();
        for (const auto& n : painel.nos)
            if (n.achado) ADD_FAILURE() << n.texto << ": " << n.achado->ErrorMessage();

        const auto guardados = Guardados(con, tipo);
        EXPECT_EQ(static_cast<int>(guardados.size()), esperados[k]) << "documents in the batch";
        test::CoberturaJson cobertura(*murave::models::fase4::EsquemaFase4(tipos[k].esquema));
        murave::geradores::fase4::TGeradorFase4Empenho gEmpenho(con, {}, {}, 0);
        gEmpenho.DefinirRelogio(&hoje);
        for (const Guardado& d : guardados) {
            SCOPED_TRACE(d.chave);
            auto lido = json::TryParse(d.json);
            ASSERT_TRUE(lido.Ok()) << lido.error;
            if (k != 4) {
                Valida(tipos[k].esquema, *lido.value, tipo);
                cobertura.Registra(*lido.value);
                continue;
            }
            // the commitment's value and creditor are checked by the run but never stored nor sent: the document
            // the run checked is generated again, passes the schema, and is the stored one with those members
            auto gerado = gEmpenho.GerarJSON("7107", "1", d.chave, 11, 2, false);
            ASSERT_NE(gerado, nullptr);
            Valida(tipos[k].esquema, *gerado, tipo);
            cobertura.Registra(*gerado);
            auto semOpcionais = gerado->Clone();
            murave::mappers::fase4::TEmpenhoFase4Mapper::RemoverMembrosOpcionais(semOpcionais.get());
            EXPECT_EQ(json::WriteAsciiEscaped(*semOpcionais), d.json);
        }
        if (k == 0) {
            // every legal basis the court keeps, on the first process in turn, generated and checked as the run does
            murave::geradores::fase4::TGeradorFase4Edital g(con, {}, {}, 0);
            const json::JsonValue* amparo = murave::models::fase4::EsquemaFase4("SCHEMA_EDITAL")->Find("properties");
            amparo = amparo ? amparo->Find("amparoLegalId") : nullptr;
            const json::JsonValue* valores = amparo ? amparo->Find("enum") : nullptr;
            ASSERT_NE(valores, nullptr);
            for (size_t i = 0; i < valores->Count(); ++i) {
                const int id = std::atoi(valores->Item(i)->Text().c_str());
                if (murave::fase4::AmparoLegalExcluido(id)) continue;
                db::Query q(con);
                q.SetSQL("UPDATE CADLIC_PNCP SET AMPARO_LEGAL = :A WHERE FK_CADLIC = 5001");
                q.ParamByName("A").SetString(std::to_string(id));
                q.ExecSQL();
                auto m = g.Gerar("7107", "1", "000100/26", 11, 2, false);
                auto doc = JsonDoModeloFase4(m.get());
                Valida(tipos[k].esquema, *doc, "amparo " + std::to_string(id));
                murave::fase4::TApontamentos achados;
                murave::fase4::ValidarConformidade(doc.get(), 0, achados, murave::fase4::FormatoConformidade(), hoje);
                for (const auto& a : achados) ADD_FAILURE() << "amparo " << id << ": " << a->ErrorMessage();
                cobertura.Registra(*doc);
            }
            con.ExecuteImmediate("UPDATE CADLIC_PNCP SET AMPARO_LEGAL = NULL WHERE FK_CADLIC = 5001");
        }
        test::ConfereExcecoes(tipo, cobertura.NaoUsados(), cobertura.Todos(), excecoes);
        // the court stored them: the next kind may go
        con.ExecuteImmediate("UPDATE ZMV_FASE4_LOTE_DOC SET STATUS = 'Armazenado' WHERE STATUS = 'Gerado'");
    }
}

}  // namespace
