// The entity import's confirm on the real engine, for any document: it either refuses, with a message, and
// leaves the month's earlier load and DESCRITOR exactly as they were, or it stores rows of the chosen
// entity, month and year only and a DESCRITOR row that says so; and the same confirm run as the screen runs
// it, on a worker with connections of its own, ends the same way. The first byte chooses the kind; the rest
// is the file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "DataModules/tdm/BaseDados.h"
#include "Entradas.h"
#include "import/PreparaArquivo.h"
#include "import/RegrasImportacao.h"
#include "import/UCarregaXMLEntidadeDados.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/CaminhosTeste.h"
#include "support/TestInstallation.h"

namespace qvor::fuzz {

namespace {

namespace fs = std::filesystem;
using namespace qvor::importacao;

[[noreturn]] void Quebrou(const std::string& invariante) {
    std::fprintf(stderr, "invariante quebrada: %s\n", invariante.c_str());
    std::abort();
}

// The keys of the earlier load, above any the generators give to imported rows.
constexpr long long kPkAnterior = 2000000000;

// One installation for the whole process: entity 5 (court code 12) is the one chosen, 6 (13) another body,
// 1 (10) the city hall; court code 77 belongs to another partition.
struct Ambiente {
    std::unique_ptr<test::TestInstallation> inst;
    std::unique_ptr<datamodules::TDM> dm;
    fs::path pasta, ini;
    std::vector<std::string> tabelas;  // every table an import of any kind writes
    std::set<std::string> comEntidadeMurave;  // those of them whose ENTIDADE_MURAVE is the body's court code

    Ambiente() {
        auto o = test::DefaultInstallationOptions();
        o.previousYear = false;
        o.fiscalSql = {
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (1, 0, 1, 'CLIENTE', '2026', 'SP', '1')",
            "INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC) VALUES (2, 1, 1, 'OUTRO', '2026', 'SP', '2')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (1, 0, 1, 'PREFEITURA', 1, 'N', '10')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (5, 0, 5, 'CAMARA', 2, 'S', '12')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (6, 0, 6, 'AUTARQUIA', 8, 'S', '13')",
            "INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, TIPO, GERA_MURAVE, CODMURAVE) VALUES (15, 1, 9, 'OUTRA', 2, 'S', '77')",
        };
        inst = std::make_unique<test::TestInstallation>(o);
        inst->CloseAll();
        test::DefineCaminhosTeste(*inst);
        pasta = inst->Root() / "fuzz_importacao";
        fs::create_directories(pasta);
        ini = pasta / "MURAVE.INI";
        std::ofstream(ini, std::ios::binary) << "[PATH]\r\nXSDOFICIAL=" << pasta.string() << "\r\n";
        dm = std::make_unique<datamodules::TDM>();
        for (const auto& t : TiposCadastro()) tabelas.push_back(t.tabela);
        for (const auto& t : TiposCorrente()) tabelas.push_back(t.tabela);
        tabelas.push_back("CONPLA_TCE_MES");
        // the registers' rows carry the descriptor's entity, the current accounts' that of their Entidade
        // element (the budget records' column holds their organ: not compared)
        std::set<std::string> orgao;
        for (const auto& t : TiposCorrente())
            if (t.entidadeOrgao) orgao.insert(t.tabela);
        for (const auto& t : Linhas("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'ENTIDADE_MURAVE'"))
            if (!orgao.count(t)) comEntidadeMurave.insert(t);
    }
    void Executa(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.ExecSQL();
    }
    std::vector<std::string> Linhas(const std::string& sql) {
        db::Query q(dm->Conexao);
        q.SetSQL(sql);
        q.Open();
        std::vector<std::string> r;
        for (; !q.Eof(); q.Next()) {
            std::string l;
            for (int i = 0; i < q.FieldCount(); ++i) l += (i ? "|" : "") + (q.FieldAt(i).IsNull() ? std::string("-") : q.FieldAt(i).AsString());
            r.push_back(l);
        }
        return r;
    }
    // The earlier load: March of entity 5 in every kind, and rows no import of entity 5's March may touch.
    void CargaAnterior() {
        Executa("DELETE FROM DESCRITOR");
        for (const auto& t : tabelas) Executa("DELETE FROM " + t);
        long long pk = kPkAnterior;
        for (const char* tipo : {"CADASTRO", "CONTABIL", "CORRENTE"})
            for (const char* mes : {"03", "04"})
                Executa(std::string("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, BRESANTO) VALUES (") +
                        std::to_string(pk++) + ", 0, 5, '" + mes + "', '2026', '" + tipo + "', 'N')");
        for (const char* t : {"ZMV_CAD_APLICACAO", "ZMV_CCR_DISPONIBILIDADE"})
            for (const char* ent : {"5", "6"})
                Executa(std::string("INSERT INTO ") + t + " (PK_" + t + ", DB, ENTIDADE_QVOR, MES, EXERC) VALUES (" + std::to_string(pk++) +
                        ", 0, " + ent + ", '03', '2026')");
        for (const char* ug : {"5", "6"})
            Executa("INSERT INTO CONPLA_TCE_MES (PK_CONPLA_TCE_MES, DB, UG, MES, BALCO) VALUES (" + std::to_string(pk++) + ", 0, " + ug +
                    ", 3, 'ANTES')");
    }
    // Every row of DESCRITOR and of the staging tables, as one text.
    std::string Retrato() {
        std::string r;
        for (const auto& l : Linhas("SELECT PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, BRESANTO FROM DESCRITOR ORDER BY 1")) r += l + ";";
        for (const auto& t : tabelas) {
            r += "|" + t + ":";
            for (const auto& l : Linhas("SELECT PK_" + t + " FROM " + t + " ORDER BY 1")) r += l + ",";
        }
        return r;
    }
};

Ambiente& O() {
    static Ambiente a;
    return a;
}

}  // namespace

namespace {

struct Desfecho {
    TResultadoConfirmacao r = TResultadoConfirmacao::Recusado;
    std::string ultima;  // the last box
};

// One confirm of the file from the month's earlier load, its outcome checked; on the calling thread with the
// main data module's connections, or, as the screen runs it, on a worker with connections of its own.
Desfecho Confirma(Ambiente& a, TTipoArquivo tipo, const fs::path& arquivo, bool segundoPlano) {
    a.CargaAnterior();
    const std::string antes = a.Retrato();

    ui::ApresentadorRoteirizado dialogos;
    dialogos.respostaPadrao = ui::ResultadoModal::Sim;
    ui::ApresentadorTemporario apresentador(dialogos);
    TdmCarregaXML d(*a.dm, {}, CriaPercursoPrograma(), nullptr, a.ini.string(), "http://tribunal.test");
    if (segundoPlano)
        d.emSegundoPlano = [](const std::function<void()>& trabalho) {
            std::thread t(trabalho);
            t.join();
        };
    d.FormShow();
    TEscolhasCarregaXML e;
    e.OPERACAO = "I";
    e.tipo = static_cast<int>(tipo);
    e.mes = 3;
    e.entidade = "5";
    e.nomeEntidade = "CAMARA";
    e.caminho = arquivo.string();
    const TResultadoConfirmacao r = d.BtnOkClick(e);
    const auto pedidos = dialogos.Pedidos();
    // QVOR_FUZZ_RASTRO=1: each outcome on the error output (to see what a seed does)
    if (const char* r2 = std::getenv("QVOR_FUZZ_RASTRO"); r2 && *r2 == '1')
        std::fprintf(stderr, "importacao_gravacao: tipo %d%s, %s: %s\n", static_cast<int>(tipo), segundoPlano ? " (segundo plano)" : "",
                     r == TResultadoConfirmacao::Gravado ? "gravado" : "recusado", pedidos.empty() ? "" : pedidos.back().texto.c_str());
    Desfecho desfecho{r, pedidos.empty() ? std::string() : pedidos.back().texto};
    if (r != TResultadoConfirmacao::Gravado) {
        if (pedidos.empty() || pedidos.back().texto.empty()) Quebrou("uma importação recusada não disse por quê");
        if (pedidos.back().texto.find(" is not ") != std::string::npos || pedidos.back().texto.find("exceeds") != std::string::npos)
            Quebrou("a mensagem da recusa está em inglês: " + pedidos.back().texto);
        if (a.Retrato() != antes) Quebrou("uma importação recusada mudou a carga anterior do mês");
        return desfecho;
    }
    if (pedidos.empty() || pedidos.back().texto != "Registros do XML Gravados com Sucesso!!!") Quebrou("sucesso sem a mensagem de sucesso");
    // the DESCRITOR row of the chosen entity, month and kind, and the rows of no other entity or month
    const std::string tipoDescritor = TipoDescritor(tipo);
    const auto descritores = a.Linhas("SELECT EXERC FROM DESCRITOR WHERE DB = 0 AND ENTIDADE_QVOR = 5 AND MES = '03' AND TIPO = '" +
                                      tipoDescritor + "'");
    if (descritores.size() != 1) Quebrou("a importação não deixou um só DESCRITOR do mês");
    const std::string exerc = descritores.front();
    if (tipo != TTipoArquivo::Cadastros && exerc != "2026") Quebrou("DESCRITOR de outro exercício");
    if (exerc.size() != 4 || exerc.find_first_not_of("0123456789") != std::string::npos) Quebrou("DESCRITOR sem exercício");
    long novas = 0;
    for (const auto& t : a.tabelas) {
        const bool razao = t == "CONPLA_TCE_MES";
        const std::string nova = "PK_" + t + " < " + std::to_string(kPkAnterior);
        const auto fora = a.Linhas("SELECT COUNT(*) FROM " + t + " WHERE " + nova);
        if (razao) {
            if (!a.Linhas("SELECT PK_CONPLA_TCE_MES FROM CONPLA_TCE_MES WHERE " + nova + " AND (UG <> 5 OR MES <> 3 OR DB <> 0)")
                     .empty())
                Quebrou("linha do balancete de outra entidade ou mês");
        } else if (!a.Linhas("SELECT PK_" + t + " FROM " + t + " WHERE " + nova + " AND (ENTIDADE_QVOR <> 5 OR MES <> '03' OR DB <> 0 OR " +
                             "EXERC IS NULL OR EXERC <> '" + exerc + "')")
                        .empty()) {
            Quebrou("linha de " + t + " de outra entidade, mês ou exercício");
        }
        // the body's court code of every stored row is the chosen entity's (12), whatever the document's records
        // say; a row stored without one is no row of this body either
        if (a.comEntidadeMurave.count(t) &&
            !a.Linhas("SELECT PK_" + t + " FROM " + t + " WHERE " + nova + " AND ENTIDADE_MURAVE IS NULL").empty())
            Quebrou("linha de " + t + " gravada sem o código do Murave da entidade");
        if (a.comEntidadeMurave.count(t) &&
            !a.Linhas("SELECT PK_" + t + " FROM " + t + " WHERE " + nova + " AND ENTIDADE_MURAVE <> 12").empty())
            Quebrou("linha de " + t + " gravada com o código do Murave de outra entidade");
        novas += std::stol(fora.front());
    }
    if (novas == 0) Quebrou("sucesso sem nenhuma linha gravada");
    // the earlier rows of another entity stay
    if (a.Linhas("SELECT COUNT(*) FROM ZMV_CCR_DISPONIBILIDADE WHERE ENTIDADE_QVOR = 6").front() != "1" ||
        a.Linhas("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE UG = 6").front() != "1")
        Quebrou("a importação apagou linhas de outra entidade");
    return desfecho;
}

}  // namespace

int ImportacaoGravacao(const std::uint8_t* dados, std::size_t tamanho) {
    if (tamanho == 0) return 0;
    auto& a = O();
    const auto tipo = static_cast<TTipoArquivo>(dados[0] % 3);
    const fs::path arquivo = a.pasta / "MARCO_fuzz.xml";
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(dados + 1),
                                                                     static_cast<std::streamsize>(tamanho - 1));
    // the screen's worker stores what the calling thread stores, and says the same
    const Desfecho aqui = Confirma(a, tipo, arquivo, false);
    const Desfecho trabalhador = Confirma(a, tipo, arquivo, true);
    if (aqui.r != trabalhador.r || aqui.ultima != trabalhador.ultima)
        Quebrou("a confirmação num segundo plano terminou de outro modo: '" + aqui.ultima + "' / '" + trabalhador.ultima + "'");
    return 0;
}

}  // namespace qvor::fuzz
