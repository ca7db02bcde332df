#pragma once
// A temporary installation for the current-account document tests: the client record, the entities and
// the chart rows that a test names, the monthly module set for an isolated March package of one part,
// and the readers of what a run leaves (log, file list, staged rows, written file).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/RelatorioExecucaoMemoria.h"
#include "monthly/contacorrente/ContasCorrentes.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

namespace qvor::test {

struct NotificadorMensalTeste : monthly::xml::INotificadorMensal {
    std::vector<std::string> avisos;
    void MostraAviso(const std::string& t) override { avisos.push_back(t); }
};

// A March context of the builder engine without the run's entity condition, on a fresh document (for
// running one type directly).
struct ContextoMarco {
    monthly::xml::MURAVE_CONTASCORRENTES_2026_A::DocumentoContasCorrentes documento;
    monthly::contacorrente::ContasCorrentesContexto ctx;
    ContextoMarco() : documento(monthly::xml::MURAVE_CONTASCORRENTES_2026_A::NovoDetalheMovimentoMensal(Pedido())) {
        ctx.Exercicio = "2026";
        ctx.dataInicial = db::EncodeDate(2026, 3, 1);
        ctx.dataFinal = db::EncodeDate(2026, 3, 31);
        ctx.FiltroPeriodo = {" AND CONDIA_TCE.DATAE BETWEEN :P1 AND :P2",
                             {{"P1", db::DateValue{ctx.dataInicial, false}}, {"P2", db::DateValue{ctx.dataFinal, false}}}};
        ctx.FiltroMovimento.texto = " AND CONDIA_TCE.IE < 32";
        ctx.ItemContasCorrentes = &documento.contasCorrentes;
    }
    ContextoMarco(const ContextoMarco&) = delete;
    ContextoMarco& operator=(const ContextoMarco&) = delete;
    static monthly::xml::PedidoDocumentoMensal Pedido() {
        monthly::xml::PedidoDocumentoMensal pedido;
        pedido.documento = monthly::xml::TDocumentoMensal::ContasCorrentes;
        pedido.mes = 3;
        pedido.tipoPacote = monthly::xml::kTipoBalanceteIsolado;
        pedido.anoExercicio = 2026;
        pedido.anoLayout = monthly::xml::AnoLayout(2026);
        return pedido;
    }
};

class InstalacaoContasCorrentes : public ::testing::Test {
protected:
    // The installation with these fiscal-database statements (client record, entities, chart, diary ...).
    void Monta(const std::vector<std::string>& sql, int parte) {
        auto o = DefaultInstallationOptions();
        o.fiscalSql = sql;
        inst = std::make_unique<TestInstallation>(o);
        inst->CloseAll();
        DefineCaminhosTeste(*inst);
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        dm = std::make_unique<datamodules::TDM>();
        m = std::make_unique<monthly::TdmMensais>(*dm);
        m->DefineTela(&tela);
        m->ENTIDADE = "1";
        m->ComboMesIndex = 2;
        m->ComboTipoIndex = 0;
        m->SIAFI = "6291";
        pasta = inst->Root() / "saida";
        std::filesystem::create_directories(pasta);
        m->CAM = pasta.string() + "/";
        m->gravatabela = m->GERA_ISOLADO = true;
        Parte(parte);
        dialogos.Limpa();
    }
    void Parte(int p) {
        for (int k = 1; k <= 7; ++k) tela.MarcaParte(k, k == p);
    }
    void TearDown() override {
        m.reset();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    monthly::contacorrente::OpcoesContasCorrentes Opcoes() {
        log = std::make_unique<monthly::TRegistroPcaspLogTDM>(*dm);
        return {"http://tribunal.test", "2026-04-05", &salvador, &notificador, log.get(), {}};
    }
    std::optional<std::filesystem::path> Gera() {
        monthly::contacorrente::TGeradorContasCorrentes g(*m, *dm, Opcoes());
        return g.contasCorrentes();
    }
    void Executa(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    std::string Um(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.IsEmpty() || q.FieldAt(0).IsNull() ? "<nulo>" : q.FieldAt(0).AsString();
    }
    // Every row of a statement, its columns joined by "|".
    std::vector<std::string> Todas(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        std::vector<std::string> r;
        for (q.First(); !q.Eof(); q.Next()) {
            std::string s;
            for (int i = 0; i < q.FieldCount(); ++i)
                s += (i ? "|" : "") + (q.FieldAt(i).IsNull() ? std::string("<nulo>") : q.FieldAt(i).AsString());
            r.push_back(s);
        }
        return r;
    }
    static std::string Le(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Memo() const { return m->LinhasMemo(); }
    bool NoMemo(const std::string& linha) const {
        const auto memo = Memo();
        return std::find(memo.begin(), memo.end(), linha) != memo.end();
    }
    // The log lines from position `desde` on that begin with `inicio`.
    std::vector<std::string> ComecandoCom(const std::string& inicio, size_t desde = 0) const {
        std::vector<std::string> r;
        const auto memo = Memo();
        for (size_t i = desde; i < memo.size(); ++i)
            if (memo[i].rfind(inicio, 0) == 0) r.push_back(memo[i]);
        return r;
    }
    int Estado(const std::string& descricao) const {
        int e = -1;
        for (const auto& l : tela.Linhas())
            if (l.descricao == descricao) e = l.estado;
        return e;
    }
    // The written file against the court's schema written for the tests.
    void Valida(const std::filesystem::path& arquivo, const char* esquemaNome = "MURAVE_CONTASCORRENTES_2026_A.XSD") {
        auto esquema = qvor::xml::EsquemaXML::Carregar(std::filesystem::path(QVOR_MONTHLY_XML_FIXTURES) / "esquemas",
                                                       std::filesystem::path("dadoscontabeis") / esquemaNome);
        auto achados = esquema.ValidarArquivo(arquivo);
        EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados[0].mensagem);
    }
    // The written bytes against a reference file of fixtures/golden; a difference keeps the new file aside.
    void ComparaReferencia(const std::string& bytes, const std::string& nome) {
        const auto referencia = std::filesystem::path(QVOR_CONTACORRENTE_FIXTURES) / "golden" / nome;
        if (bytes == Le(referencia)) return;
        const auto atual = std::filesystem::temp_directory_path() / ("atual_" + nome);
        std::ofstream(atual, std::ios::binary) << bytes;
        ADD_FAILURE() << "difere de " << referencia << "; gravado em " << atual;
    }

    std::unique_ptr<TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmMensais> m;
    monthly::RelatorioExecucaoMemoria tela;
    monthly::xml::TSalvadorXMLShell salvador{qvor::shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
    NotificadorMensalTeste notificador;
    std::unique_ptr<monthly::TRegistroPcaspLogTDM> log;
    std::filesystem::path pasta;
};

}  // namespace qvor::test
