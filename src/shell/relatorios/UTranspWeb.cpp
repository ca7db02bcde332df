/*
 * Decides whether the current user may publish report PDFs, and stores one such PDF in the web
 * table. The check reads the client's flag first and the user's ciphered rights second, and turns
 * every failure into a refusal. Storing has the PDF's bytes in memory before it opens a
 * transaction, then updates the row already kept for the same report or inserts one when there is
 * none. Neither function calls the other, so a caller that needs the permission has to ask for it
 * before storing.
 */
#include "shell/relatorios/UTranspWeb.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/EvCriptografa.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/UImprimeRelatorio.h"

#include <cctype>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <stdlib.h>

namespace qvor::shell::relatorios {

namespace {

std::string Troca20(std::string s) {
    for (std::size_t p; (p = s.find("%20")) != std::string::npos;) s.replace(p, 3, " ");
    return s;
}

std::string LeBytes(const std::filesystem::path& p) {
    // Binary mode keeps the PDF's bytes unchanged, zero bytes included; an empty file gives an
    // empty string, not an error.
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error("Não foi possível ler o arquivo " + p.string());
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A fresh folder of our own under the user's temporary folder.
std::filesystem::path PastaTemporaria() {
    // mkdtemp creates the folder and writes the final name over the six X's in place, so it needs
    // a writable buffer and `modelo` holds the real path afterwards.
    std::string modelo = (std::filesystem::temp_directory_path() / "qvor-web-XXXXXX").string();
    if (!::mkdtemp(modelo.data())) throw std::runtime_error("Não foi possível criar a pasta temporária.");
    return modelo;
}

// The name of the exported PDF inside our temporary folder: the report code with every character other
// than a letter, a digit, "-" or "_" replaced, so that no code can name a path outside the folder.
std::string NomeArquivoPdf(const std::string& codigorel) {
    std::string nome;
    // isalnum is undefined for negative values, hence unsigned char; the 0x80 limit keeps a locale
    // from accepting bytes of accented letters. "01/2é" becomes "01_2__.PDF", since "é" is two
    // bytes in UTF-8.
    for (unsigned char c : codigorel)
        nome += (std::isalnum(c) && c < 0x80) || c == '-' || c == '_' ? static_cast<char>(c) : '_';
    if (nome.empty()) nome = "relatorio";
    return nome + ".PDF";
}

}  // namespace

bool PodePublicarWeb(db::Connection& conexao, const ContextoRelatorios& ctx) {
    if (ctx.modoDesenvolvimento) return true;
    try {
        db::Transaction tr(conexao);
        db::TransactionGuard g(tr);
        db::Query q(conexao, "qryTranspWeb");
        q.SetTransaction(&tr);
        q.SetSQL("SELECT TRANSP_WEB FROM CADCLI " + ctx.Filtro("", "WHERE"));
        q.Open();
        bool cliente = !q.IsEmpty() && q.FieldByName("TRANSP_WEB").AsString() == "S";
        if (!cliente) return false;
        TEvCriptografa cifra(ctx.chaveCifra);
        // SENHA.CODIGO is matched in its ciphered form, so the user name gets its spaces back, is
        // ciphered and then compared as bytes.
        cifra.SetText(Texto16DeUtf8(Troca20(ctx.argumentoUsuario)));
        q.SetSQL("SELECT CODIGO, PERMISSAO FROM SENHA WHERE CODIGO = :CODIGO " + ctx.Filtro("", "AND"));
        q.ParamByName("CODIGO").SetBytes(BytesDeTexto16(cifra.CriptoBin()));
        q.Open();
        if (q.IsEmpty()) return false;
        // The same cipher object now works the other way: it takes the ciphered PERMISSAO and
        // Text() gives the readable rights.
        cifra.SetCriptoBin(Texto16DeBytes(q.FieldByName("PERMISSAO").AsBytes()));
        const std::u16string& direitos = cifra.Text();
        g.Commit();
        // Index 19 is the 20th character; a rights text of 19 characters or fewer is refused
        // before the index is used.
        return direitos.size() >= 20 && direitos[19] == u'S';
    } catch (...) {
        return false;
    }
}

bool SalvaRelatorioWeb(const std::string& exercicio, const std::string& entidade, const std::string& grupo,
                       const std::string& subgrupo, const std::string& codigorel, const std::string& relatorio,
                       const std::string& periodo, const std::string& arquivo, report::Relatorio* report,
                       const std::string& item, const ContextoRelatorios& ctx) {
    // Stays empty when the caller gives `arquivo`, so `limpa` can remove only a folder created
    // here and never the caller's file. It is declared outside the try because the catch cleans up
    // too.
    std::filesystem::path pastaTemp;
    auto limpa = [&] {
        if (!pastaTemp.empty()) {
            // With an error_code a failed removal does not throw, which matters because `limpa`
            // also runs inside the catch.
            std::error_code ec;
            std::filesystem::remove_all(pastaTemp, ec);
        }
    };
    try {
        if (!ctx.conexao) throw std::runtime_error("Conexão com a base de dados não informada.");
        std::filesystem::path pdf;
        if (!arquivo.empty()) {
            pdf = arquivo;
        } else {
            if (!report) throw std::runtime_error("Relatório não informado.");
            pastaTemp = PastaTemporaria();
            pdf = pastaTemp / NomeArquivoPdf(codigorel);
            ExportaRelatorioArquivo(*report, "PDF", pdf.string(), false, ctx);
        }
        if (!std::filesystem::exists(pdf))
            throw std::runtime_error("Arquivo PDF do relatório não encontrado: " + pdf.string());
        std::string bytes = LeBytes(pdf);

        db::Connection& con = *ctx.conexao;
        db::Transaction tr(con);
        db::TransactionGuard g(tr);
        std::string particao = ctx.Filtro("", "AND");
        db::Query q(con, "cdsTranspWeb");
        q.SetTransaction(&tr);
        // A row with a null PERIODO matches whatever period is asked for; the UPDATE below then
        // gives it the period, if one was passed.
        q.SetSQL("SELECT PK_TAB_TRANSP_WEB FROM TAB_TRANSP_WEB WHERE EXERCICIO = :EXERCICIO AND ENTIDADE = :ENTIDADE "
                 "AND GRUPO = :GRUPO AND SUBGRUPO = :SUBGRUPO AND CODIGOREL = :CODIGOREL AND "
                 "(PERIODO = :PERIODO OR PERIODO IS NULL) " + particao);
        auto textos = [](db::Query& c, std::initializer_list<std::pair<const char*, const std::string*>> valores) {
            for (auto [nome, valor] : valores) c.ParamByName(nome).SetString(*valor);
        };
        textos(q, {{"EXERCICIO", &exercicio}, {"ENTIDADE", &entidade}, {"GRUPO", &grupo}, {"SUBGRUPO", &subgrupo},
                   {"CODIGOREL", &codigorel}, {"PERIODO", &periodo}});
        q.Open();
        db::Query w(con, "qryGravaTranspWeb");
        w.SetTransaction(&tr);
        if (!q.IsEmpty()) {
            std::string sql = "UPDATE TAB_TRANSP_WEB SET EXERCICIO = :EXERCICIO, GRUPO = :GRUPO, SUBGRUPO = :SUBGRUPO, "
                              "RELATORIO = :RELATORIO, CODIGOREL = :CODIGOREL, PDF = :PDF";
            // An empty item, period or entity leaves the stored column as it is on an update,
            // whereas the insert below writes null for it.
            if (!item.empty()) sql += ", ITEM = :ITEM";
            if (!periodo.empty()) sql += ", PERIODO = :PERIODO";
            if (!entidade.empty()) sql += ", ENTIDADE = :ENTIDADE";
            w.SetSQL(sql + " WHERE PK_TAB_TRANSP_WEB = :PK " + particao);
            w.ParamByName("PK").SetInteger(q.FieldByName("PK_TAB_TRANSP_WEB").AsInt64());
        } else {
            // DB is -1 unless the partition filter has text and the context's partition is zero or
            // more.
            int db = -1;
            if (!particao.empty() && ctx.particao >= 0) db = ctx.particao;
            w.SetSQL("INSERT INTO TAB_TRANSP_WEB (CODIGO, DB, EXERCICIO, GRUPO, SUBGRUPO, RELATORIO, CODIGOREL, PDF, "
                     "ITEM, PERIODO, ENTIDADE) VALUES (0, :DB, :EXERCICIO, :GRUPO, :SUBGRUPO, :RELATORIO, :CODIGOREL, "
                     ":PDF, :ITEM, :PERIODO, :ENTIDADE)");
            w.ParamByName("DB").SetInteger(db);
            for (auto [nome, valor] : {std::pair<const char*, const std::string*>{"ITEM", &item},
                                       {"PERIODO", &periodo}, {"ENTIDADE", &entidade}}) {
                if (valor->empty()) w.ParamByName(nome).SetNull();
            }
        }
        textos(w, {{"EXERCICIO", &exercicio}, {"GRUPO", &grupo}, {"SUBGRUPO", &subgrupo}, {"RELATORIO", &relatorio},
                   {"CODIGOREL", &codigorel}});
        w.ParamByName("PDF").SetBytes(bytes);
        // These conditions must mirror the ones that built the UPDATE: with an empty item the
        // statement has no :ITEM to set. On an insert the empty ones were already set to null.
        if (!item.empty()) w.ParamByName("ITEM").SetString(item);
        if (!periodo.empty()) w.ParamByName("PERIODO").SetString(periodo);
        if (!entidade.empty()) w.ParamByName("ENTIDADE").SetString(entidade);
        w.ExecSQL();
        g.Commit();
        // Removed only after the commit; when anything above throws, the catch does the same
        // cleanup before showing the message.
        limpa();
        return true;
    } catch (const std::exception& e) {
        limpa();
        MostraMensagem(std::string("O seguinte erro ocorreu:") + e.what(), ui::TipoDialogo::Informacao,
                       {ui::Botao::OK});
        return false;
    }
}

}  // namespace qvor::shell::relatorios
