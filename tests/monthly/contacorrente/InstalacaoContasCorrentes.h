#pragma once
// A temporary installation for the current-account document: a client record (in one partition, or in
// partitions 1 and 2), entity 1 with court code 10 and the chart accounts a test gives, the monthly data
// module on a run report that can press Cancelar, and the driver with a fixed creation date; with the reading
// helpers the tests share (first value, all values, the log, a file-list row's state, the schema check).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/BaseDados.h"
#include "monthly/contacorrente/ContasCorrentes.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "platform/xml/Esquema.h"
#include "support/CaminhosTeste.h"
#include "support/TelaCancelavel.h"
#include "support/TestInstallation.h"

namespace qvor::test {

class InstalacaoContasCorrentes : public ::testing::Test {
protected:
    struct Notificador : monthly::xml::INotificadorMensal {
        std::vector<std::string> avisos;
        void MostraAviso(const std::string& t) override { avisos.push_back(t); }
    };

    // The partitions of the next installation (call before building its statements): with `duas` the client
    // record has rows in partitions 1 (fiscal year 2026) and 2 (2025), and the run works in partition 1;
    // otherwise in the one client of partition 0.
    void DuasParticoes(bool duas) { db_ = duas ? 1 : 0; }

    // The installation: `contas` are the chart rows (BALCO, D_C, INVERTE_SALDO, TAG), `extra` any further
    // statements.
    void Monta(const std::vector<std::string>& contas, const std::vector<std::string>& extra) {
        const bool duasParticoes = db_ == 1;
        const std::string d = std::to_string(db_);
        auto o = DefaultInstallationOptions();
        o.fiscalSql = {"INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, VINC_MURAVE) VALUES (1, " + d +
                           ", 1, 'CLIENTE', '2026', 'SP', '1', 'S')",
                       "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, TIPO, GERA_MURAVE, CODMURAVE, TRAVA) VALUES (1, " +
                           d + ", 1, 1, 'S', '10', '2026-12-31')"};
        if (duasParticoes)
            o.fiscalSql.push_back("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, VINC_MURAVE) VALUES "
                                  "(2, 2, 1, 'OUTRO', '2025', 'SP', '2', 'S')");
        for (const auto& c : contas)
            o.fiscalSql.push_back("INSERT INTO CONPLA_TCE (BALCO, D_C, INVERTE_SALDO, TAG, DB) VALUES (" + c + ", " + d + ")");
        o.fiscalSql.insert(o.fiscalSql.end(), extra.begin(), extra.end());
        inst = std::make_unique<TestInstallation>(o);
        inst->CloseAll();
        DefineCaminhosTeste(*inst);
        // the earlier stand-in gives the presenter back first, so the chain never ends on a gone one
        apresentador.reset();
        apresentador = std::make_unique<ui::ApresentadorTemporario>(dialogos);
        m.reset();
        dm = std::make_unique<datamodules::TDM>();
        m = std::make_unique<monthly::TdmMensais>(*dm);
        tela = std::make_unique<TelaCancelavel>();
        tela->mensais = m.get();
        m->DefineTela(tela.get());
        m->ENTIDADE = "1";
        m->CODMURAVE = "10";
        m->ComboMesIndex = 2;
        m->ComboTipoIndex = 0;
        m->TCE = "10";
        m->SIAFI = "6291";
        pasta = inst->Root() / "saida";
        std::filesystem::create_directories(pasta);
        m->CAM = pasta.string() + "/";
        m->gravatabela = m->GERA_ISOLADO = true;
        Partes(7);
        dialogos.Limpa();
    }
    void TearDown() override {
        m.reset();
        dm.reset();
        datamodules::DefinirCaminhosPrograma(nullptr);
    }
    void Partes(int so) {
        for (int p = 1; p <= 7; ++p) tela->memoria.MarcaParte(p, p == so);
    }
    std::optional<std::filesystem::path> Gera() {
        log = std::make_unique<monthly::TRegistroPcaspLogTDM>(*dm);
        monthly::contacorrente::OpcoesContasCorrentes op{"http://tribunal.test", "2026-04-05", &salvador, &notificador,
                                                         log.get()};
        monthly::contacorrente::TGeradorContasCorrentes g(*m, *dm, op);
        return g.contasCorrentes();
    }

    // A diary line of the run's partition with the columns every type reads and the type's own ones.
    std::string Lancamento(int pk, const std::string& balco, const std::string& data, int ie, const std::string& credi,
                       const std::string& debit, const std::string& colunas = "", const std::string& valores = "") const {
        return "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, DATAE, IE, CREDI, DEBIT, SEQUENCIA, EVENTO, GRUPO, "
               "DISCRI" + (colunas.empty() ? "" : ", " + colunas) + ") VALUES (" + std::to_string(pk) + ", " +
               std::to_string(db_) + ", 1, '" + balco + "', '" + data + "', " + std::to_string(ie) + ", " + credi + ", " +
               debit + ", " + std::to_string(pk) + ", '10', '1', 'HISTORICO'" + (valores.empty() ? "" : ", " + valores) + ")";
    }
    // A row an earlier run staged in `tabela` for entity 1 (court code 10): its own columns and values, the
    // month and the account, the final balance.
    std::string Armazenado(const std::string& tabela, int pk, const std::string& mes, const std::string& colunas,
                           const std::string& valores, const std::string& conta, const std::string& saldoFinal) const {
        return "INSERT INTO " + tabela + " (PK_" + tabela + ", DB, ENTIDADE_QVOR, ENTIDADE_MURAVE, MES, EXERC, CODIGO, " +
               colunas + ", CONTACONTABIL, SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, "
               "NATFINAL) VALUES (" + std::to_string(pk) + ", " + std::to_string(db_) + ", 1, 10, '" + mes + "', '2026', 0, " +
               valores + ", '" + conta + "', 0, 'D', 0, 0, " + saldoFinal + ", 'D')";
    }

    std::string Um(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        return q.IsEmpty() || q.FieldAt(0).IsNull() ? "<nulo>" : q.FieldAt(0).AsString();
    }
    std::vector<std::string> Todos(const std::string& sql) {
        db::Query q(&dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        std::vector<std::string> r;
        for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldAt(0).IsNull() ? "<nulo>" : q.FieldAt(0).AsString());
        return r;
    }
    static std::string Le(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static int Ocorrencias(const std::string& texto, const std::string& trecho) {
        int n = 0;
        for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
        return n;
    }
    // The log without the lines of the types this installation does not build.
    std::vector<std::string> Memo() const {
        std::vector<std::string> r;
        for (const auto& l : m->LinhasMemo())
            if (l.find("não é gerada por esta versão do programa!") == std::string::npos) r.push_back(l);
        return r;
    }
    std::string MemoTexto() const {
        std::string r;
        for (const auto& l : Memo()) r += l + "\n";
        return r;
    }
    bool NoMemo(const std::string& linha) const {
        const auto v = Memo();
        return std::find(v.begin(), v.end(), linha) != v.end();
    }
    int VezesNoMemo(const std::string& linha) const {
        const auto v = Memo();
        return static_cast<int>(std::count(v.begin(), v.end(), linha));
    }
    // The state of the type's file-list row; -1 when it has none.
    int Estado(const std::string& rotulo) const {
        int e = -1;
        for (const auto& l : tela->memoria.Linhas())
            if (l.descricao == rotulo) e = l.estado;
        return e;
    }
    void Valida(const std::filesystem::path& arquivo, const char* esquema = "MURAVE_CONTASCORRENTES_2026_A.XSD") {
        auto x = qvor::xml::EsquemaXML::Carregar(std::filesystem::path(QVOR_MONTHLY_XML_FIXTURES) / "esquemas",
                                                 std::filesystem::path("dadoscontabeis") / esquema);
        auto achados = x.ValidarArquivo(arquivo);
        EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados[0].mensagem);
    }
    // The file equals the reference file of that name; otherwise the file is kept beside for a look.
    void ComparaReferencia(const std::filesystem::path& arquivo, const std::string& referencia) {
        const auto esperado = std::filesystem::path(QVOR_CONTACORRENTE_FIXTURES) / "golden" / referencia;
        const std::string xml = Le(arquivo);
        if (xml == Le(esperado)) return;
        const auto atual = std::filesystem::temp_directory_path() / ("atual_" + referencia);
        std::ofstream(atual, std::ios::binary) << xml;
        ADD_FAILURE() << "difere de " << esperado << "; gravado em " << atual;
    }

    std::unique_ptr<TestInstallation> inst;
    ui::ApresentadorRoteirizado dialogos;
    std::unique_ptr<ui::ApresentadorTemporario> apresentador;
    std::unique_ptr<datamodules::TDM> dm;
    std::unique_ptr<monthly::TdmMensais> m;
    std::unique_ptr<TelaCancelavel> tela;
    monthly::xml::TSalvadorXMLShell salvador{qvor::shell::OpcoesSalvaArquivoXML{"1.2.3.4", {}}};
    Notificador notificador;
    std::unique_ptr<monthly::TRegistroPcaspLogTDM> log;
    std::filesystem::path pasta;

private:
    int db_ = 0;
};

}  // namespace qvor::test
