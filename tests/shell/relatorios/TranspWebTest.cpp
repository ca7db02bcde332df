/*
 * Checks, against a test installation's database, who may publish reports to the web and how a
 * published PDF is stored. Tests seed the client flag and an encrypted user row, call
 * PodePublicarWeb or SalvaRelatorioWeb with a shared context, and read TAB_TRANSP_WEB back. The
 * context, the seeded rows and the partition filter must agree on one key and one DB value,
 * otherwise the user lookup finds nothing. A scripted presenter receives the messages, so tests
 * can count and inspect them.
 */
#include "platform/db/Query.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "shell/EvCriptografa.h"
#include "shell/relatorios/UTranspWeb.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace qvor::shell::relatorios;
namespace db = qvor::db;
namespace ui = qvor::ui;
namespace sh = qvor::shell;

namespace {

const std::u16string kChave = u"chave-de-teste";

class TranspWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.conexao = &inst.Fiscal();
        ctx.chaveCifra = kChave;
        // Given URL-escaped, while the tests seed the user as "USU 001": %20 has to become a space
        // before the code can match.
        ctx.argumentoUsuario = "USU%20001";
        ctx.particao = 1;
        // Ignores the first argument and yields a fixed condition, e.g. " AND DB = 1 " for "AND".
        // It must match the DB value 1 that Cliente and Usuario insert.
        ctx.filtraDB = [](std::string_view, std::string_view conj) { return " " + std::string(conj) + " DB = 1 "; };
        pasta = qvor::test::MakeTempFolder("qvor-web-teste-");
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }
    // The value is pasted between quotes, so NULL cannot be seeded through here; the test that
    // needs it builds its own INSERT.
    void Cliente(const std::string& transp) {
        inst.Fiscal().ExecuteImmediate("INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, TRANSP_WEB) VALUES (1, 1, 'P', '" +
                                       transp + "')");
    }
    // Code and rights are encrypted separately with the key held by ctx and bound as raw bytes;
    // LOGIN stays plain.
    void Usuario(const std::string& codigo, const std::string& direitos) {
        sh::TEvCriptografa c(kChave);
        db::Query q(inst.Fiscal());
        q.SetSQL("INSERT INTO SENHA (DB, CODIGO, LOGIN, PERMISSAO) VALUES (1, :C, 'ANA', :P)");
        c.SetText(sh::Texto16DeUtf8(codigo));
        q.ParamByName("C").SetBytes(sh::BytesDeTexto16(c.CriptoBin()));
        c.SetText(sh::Texto16DeUtf8(direitos));
        q.ParamByName("P").SetBytes(sh::BytesDeTexto16(c.CriptoBin()));
        q.ExecSQL();
    }
    std::string Pdf(const std::string& nome, const std::string& conteudo) {
        auto p = pasta / nome;
        // The temporary stream is destroyed at the end of this statement, so the content is
        // flushed and closed before the path is returned.
        std::ofstream(p, std::ios::binary) << conteudo;
        return p.string();
    }
    struct Linha { std::string pdf, periodo, db; };
    // Rows come back in key order. A null PERIODO becomes "<nulo>", which keeps it distinct from
    // an empty string.
    std::vector<Linha> Linhas() {
        db::Query q(inst.Fiscal());
        q.SetSQL("SELECT * FROM TAB_TRANSP_WEB ORDER BY PK_TAB_TRANSP_WEB");
        q.Open();
        std::vector<Linha> r;
        for (q.First(); !q.Eof(); q.Next())
            r.push_back({q.FieldByName("PDF").AsBytes(), q.FieldByName("PERIODO").IsNull() ? "<nulo>" : q.FieldByName("PERIODO").AsString(),
                         q.FieldByName("DB").AsString()});
        return r;
    }
    // Passes an empty item. Callers give either a ready PDF path or an empty path plus a report to
    // export; ctx applies unless another context is passed.
    bool Salva(const std::string& arquivo, const std::string& periodo, qvor::report::Relatorio* r = nullptr,
               const ContextoRelatorios* c = nullptr) {
        return SalvaRelatorioWeb("2026", "01", "PRESTACAO", "RREO", "REL01", "Relatório 1", periodo, arquivo, r, "",
                                 c ? *c : ctx);
    }

    qvor::test::TestInstallation inst;
    ContextoRelatorios ctx;
    std::filesystem::path pasta;
    ui::ApresentadorRoteirizado apresentador;
    // Declared after the presenter it refers to, so it is destroyed first.
    ui::ApresentadorTemporario guarda{apresentador};
};

TEST_F(TranspWebTest, PodePublicar) {
    // Holds 19 letters; adding "S" gives 20, with the grant in the last position.
    std::string vinte(19, 'N');
    Cliente("S");
    Usuario("USU 001", vinte + "S");
    EXPECT_TRUE(PodePublicarWeb(inst.Fiscal(), ctx));
    ContextoRelatorios outro = ctx;
    outro.argumentoUsuario = "OUTRO";
    EXPECT_FALSE(PodePublicarWeb(inst.Fiscal(), outro));
    // Development mode lets the same unknown user through.
    outro.modoDesenvolvimento = true;
    EXPECT_TRUE(PodePublicarWeb(inst.Fiscal(), outro));
    inst.Fiscal().ExecuteImmediate("UPDATE SENHA SET PERMISSAO = NULL");
    Usuario("CURTO", "SSSSS");
    outro = ctx;
    outro.argumentoUsuario = "CURTO";
    EXPECT_FALSE(PodePublicarWeb(inst.Fiscal(), outro));   // rights shorter than 20 characters
    inst.Fiscal().ExecuteImmediate("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    EXPECT_FALSE(PodePublicarWeb(inst.Fiscal(), ctx));
    // Refusals are silent: none of the calls above showed a message.
    EXPECT_EQ(apresentador.Quantidade(), 0u);
}

// Only "S" in TRANSP_WEB publishes; the user is looked up in the client's partition only.
TEST_F(TranspWebTest, ClienteSoComSEUsuarioDaParticao) {
    Usuario("USU 001", std::string(19, 'N') + "S");
    // SQL literals carrying their own quotes, so that NULL and the empty string can both be tried.
    const std::pair<const char*, bool> casos[] = {{"'S'", true}, {"'N'", false}, {"NULL", false}, {"''", false}, {"'s'", false}};
    for (const auto& [valor, publica] : casos) {
        SCOPED_TRACE(valor);
        inst.Fiscal().ExecuteImmediate("DELETE FROM CADCLI");
        inst.Fiscal().ExecuteImmediate(std::string("INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, TRANSP_WEB) VALUES (1, 1, 'P', ") +
                                       valor + ")");
        EXPECT_EQ(PodePublicarWeb(inst.Fiscal(), ctx), publica);
    }
    inst.Fiscal().ExecuteImmediate("UPDATE CADCLI SET TRANSP_WEB = 'S'");
    // Confirms that publishing is allowed first, so the refusal below can only come from moving
    // the user to partition 2.
    ASSERT_TRUE(PodePublicarWeb(inst.Fiscal(), ctx));
    inst.Fiscal().ExecuteImmediate("UPDATE SENHA SET DB = 2");
    EXPECT_FALSE(PodePublicarWeb(inst.Fiscal(), ctx));
}

// Republishing without an item keeps the item stored with the report.
TEST_F(TranspWebTest, RepublicarSemItemMantemOItem) {
    // Called directly because Salva cannot pass an item.
    ASSERT_TRUE(SalvaRelatorioWeb("2026", "01", "PRESTACAO", "RREO", "REL01", "Relatório 1", "", Pdf("a.pdf", "%PDF-um"),
                                  nullptr, "Anexo 1", ctx));
    ASSERT_TRUE(Salva(Pdf("b.pdf", "%PDF-dois"), ""));
    db::Query q(inst.Fiscal());
    q.SetSQL("SELECT ITEM, PDF FROM TAB_TRANSP_WEB");
    q.Open();
    EXPECT_EQ(q.FieldByName("ITEM").AsString(), "Anexo 1");
    EXPECT_EQ(q.FieldByName("PDF").AsBytes(), "%PDF-dois");
    // Moving past the first row must reach the end, proving the row was replaced and not added.
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(TranspWebTest, SegundaPublicacaoSubstituiInclusivePeriodoNulo) {
    ASSERT_TRUE(Salva(Pdf("a.pdf", "%PDF-um"), ""));
    auto l = Linhas();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].periodo, "<nulo>");
    EXPECT_EQ(l[0].db, "1");
    ASSERT_TRUE(Salva(Pdf("b.pdf", "%PDF-dois"), "01/2026"));   // the null period row is found
    l = Linhas();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].pdf, "%PDF-dois");
    EXPECT_EQ(l[0].periodo, "01/2026");
    // This time the stored period is not null, so the match is on equal values.
    ASSERT_TRUE(Salva(Pdf("c.pdf", "%PDF-tres"), "01/2026"));
    EXPECT_EQ(Linhas().size(), 1u);
    EXPECT_EQ(Linhas()[0].pdf, "%PDF-tres");
}

TEST_F(TranspWebTest, SemParticaoGravaDBMenosUmEExportaEmPastaTemporaria) {
    ContextoRelatorios semParticao = ctx;
    // particao is still 1 in this copy; without the filter the row is nevertheless stored with DB
    // -1.
    semParticao.filtraDB = nullptr;
    qvor::report::Relatorio r;
    r.nome = "Relatorio";
    r.AdicionaBanda(qvor::report::TipoBanda::Cabecalho, 10).Adiciona(qvor::report::TipoItem::Rotulo).texto = "Publicado";
    ASSERT_TRUE(Salva("", "", &r, &semParticao));
    auto l = Linhas();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].db, "-1");
    // Exported bytes are not fixed, so only the PDF signature is compared.
    EXPECT_EQ(l[0].pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(r.dispositivo, "Screen");
}

// The report code names the exported file only inside the temporary folder: "../" cannot leave it.
TEST_F(TranspWebTest, CodigoDoRelatorioNaoSaiDaPastaTemporaria) {
    // The process id keeps parallel runs from sharing a name.
    const std::string fora = "qvor-web-fora-" + std::to_string(::getpid());
    // Where "../" would land from a folder directly under the temporary directory:
    // tmp/x/../name.PDF is tmp/name.PDF.
    const auto alvo = std::filesystem::temp_directory_path() / (fora + ".PDF");
    // A leftover from an earlier run would make the existence check fail wrongly.
    std::filesystem::remove(alvo);
    qvor::report::Relatorio r;
    r.nome = "Relatorio";
    r.AdicionaBanda(qvor::report::TipoBanda::Cabecalho, 10).Adiciona(qvor::report::TipoItem::Rotulo).texto = "Publicado";
    ASSERT_TRUE(SalvaRelatorioWeb("2026", "01", "PRESTACAO", "RREO", "../" + fora, "Relatório 1", "", "", &r, "", ctx));
    EXPECT_FALSE(std::filesystem::exists(alvo));
    std::filesystem::remove(alvo);
    auto l = Linhas();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].pdf.substr(0, 5), "%PDF-");
    db::Query q(inst.Fiscal());
    q.SetSQL("SELECT CODIGOREL FROM TAB_TRANSP_WEB");
    q.Open();
    EXPECT_EQ(q.FieldByName("CODIGOREL").AsString(), "../" + fora);  // the code itself is stored as given
}

TEST_F(TranspWebTest, PdfAusenteRespondeFalsoComMensagem) {
    EXPECT_FALSE(Salva((pasta / "naoexiste.pdf").string(), ""));
    // Must stop here on failure, since Ultimo() needs a recorded message.
    ASSERT_EQ(apresentador.Quantidade(), 1u);
    // rfind with position 0 can only match at the start, making this a prefix test that leaves the
    // error detail open.
    EXPECT_EQ(apresentador.Ultimo().texto.rfind("O seguinte erro ocorreu:", 0), 0u);
    EXPECT_TRUE(Linhas().empty());
}

}  // namespace
