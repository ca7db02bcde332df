// One workstation of the server tests, run as a process of its own:
//
//   estacao_servidor salva    ALVO N ESTACAO       N saves of one row each through the cached-update path
//   estacao_servidor lote     ALVO N ESTACAO       one save of N rows (prints "INICIO" before it applies)
//   estacao_servidor atualiza ALVO ID VALOR segura|direto
//   estacao_servidor numeros  ALVO N ESTACAO FALHA N numbers of a MAX+1 series; every FALHA-th transaction
//                                                   takes its number and then fails
//
// ALVO is "host/port:path"; the user and password come from QVOR_ESTACAO_USUARIO and QVOR_ESTACAO_SENHA
// (never on the command line). Output: "OK ..." and exit 0, or "ERRO <code>" followed by the lines the
// application's exception handler would show, and exit 3.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "DataModules/UInterceptadores.h"
#include "DataModules/UNumeracao.h"
#include "DataModules/UQVORCommit.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "shell/messages/uAppException.h"

using namespace qvor;

namespace {

db::ConnectionParams Parametros(const std::string& alvo) {
    datamodules::TCredenciaisBase c;
    if (const char* u = std::getenv("QVOR_ESTACAO_USUARIO")) c.usuario = u;
    if (const char* s = std::getenv("QVOR_ESTACAO_SENHA")) c.senha = s;
    return datamodules::ParametrosConexaoPrograma(alvo, c);
}

std::int64_t NovaChave(db::Connection& con) {
    db::Query q(con, "qChave");
    q.SetSQL("SELECT ID FROM GEN_PK(:TABELA, 1)");
    q.ParamByName("TABELA").SetString("TESTE_ESTACAO");
    q.Open();
    return q.FieldAt(0).AsInt64();
}

void Acrescenta(datamodules::TQueryPrograma& q, std::int64_t id, const std::string& estacao, int n) {
    q.Append();
    q.FieldByName("ID").SetInt64(id);
    q.FieldByName("ESTACAO").SetString(estacao);
    q.FieldByName("N").SetInteger(n);
    q.Post();
}

int Salva(const std::string& alvo, int n, const std::string& estacao, bool lote) {
    db::Connection con(Parametros(alvo));
    con.Open();
    auto commit = datamodules::TQVORCommit::New();
    datamodules::TQueryPrograma q(con, "qEstacao");
    q.SetSQL("SELECT ID, ESTACAO, N FROM TESTE_ESTACAO WHERE ID = -1");
    if (lote) {
        q.Open();
        db::Query chaves(con, "qChaves");
        chaves.SetSQL("SELECT ID FROM GEN_PK(:TABELA, :QTD)");
        chaves.ParamByName("TABELA").SetString("TESTE_ESTACAO");
        chaves.ParamByName("QTD").SetInteger(n);
        chaves.Open();
        for (int i = 0; i < n && !chaves.Eof(); ++i, chaves.Next()) Acrescenta(q, chaves.FieldAt(0).AsInt64(), estacao, i);
        chaves.Close();
        std::cout << "INICIO" << std::endl;
        commit->SalvarQuery({&q}, false);
        std::cout << "OK " << n << std::endl;
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        q.Close();
        q.Open();
        Acrescenta(q, NovaChave(con), estacao, i);
        commit->SalvarQuery({&q}, false);
    }
    std::cout << "OK " << n << std::endl;
    return 0;
}

int Atualiza(const std::string& alvo, const std::string& id, const std::string& valor, bool segura) {
    db::Connection con(Parametros(alvo));
    con.Open();
    db::Transaction tr(con);
    db::TransactionGuard g(tr);
    db::Query q(con, "qAtualiza");
    q.SetTransaction(&tr);
    q.SetSQL("UPDATE TESTE_ESTACAO SET ESTACAO = :VALOR WHERE ID = :ID");
    q.ParamByName("VALOR").SetString(valor);
    q.ParamByName("ID").SetInt64(std::stoll(id));
    q.ExecSQL();
    if (segura) {
        std::cout << "ATUALIZADO" << std::endl;
        std::string linha;
        std::getline(std::cin, linha);  // the test says when to commit
    }
    g.Commit();
    std::cout << "OK" << std::endl;
    return 0;
}

int Numeros(const std::string& alvo, int n, const std::string& estacao, int falha) {
    db::Connection con(Parametros(alvo));
    con.Open();
    int tomados = 0, tentativa = 0;
    while (tomados < n) {
        ++tentativa;
        db::Transaction tr(con);
        datamodules::ReservaNumeracao(tr, "TESTE_NUMERO");
        db::TransactionGuard g(tr);
        const std::int64_t numero = datamodules::ProximoNumero(tr, "TESTE_NUMERO", "NUMERO", "SERIE = :SERIE",
                                                               {{"SERIE", std::string("LOTE")}});
        db::Query q(con, "qNumero");
        q.SetTransaction(&tr);
        q.SetSQL("INSERT INTO TESTE_NUMERO (SERIE, NUMERO, ESTACAO) VALUES ('LOTE', :NUMERO, :ESTACAO)");
        q.ParamByName("NUMERO").SetInt64(numero);
        q.ParamByName("ESTACAO").SetString(estacao);
        q.ExecSQL();
        if (falha > 0 && tentativa % falha == 0) continue;  // the guard rolls it back: the number is free again
        g.Commit();
        ++tomados;
    }
    std::cout << "OK " << tomados << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "uso: estacao_servidor salva|lote|atualiza|numeros ALVO ..." << std::endl;
        return 2;
    }
    const std::string modo = argv[1], alvo = argv[2];
    auto arg = [&](int i) { return i < argc ? std::string(argv[i]) : std::string(); };
    try {
        if (modo == "salva" || modo == "lote") return Salva(alvo, std::stoi(arg(3)), arg(4), modo == "lote");
        if (modo == "atualiza") return Atualiza(alvo, arg(3), arg(4), arg(5) == "segura");
        if (modo == "numeros") return Numeros(alvo, std::stoi(arg(3)), arg(4), std::stoi(arg(5).empty() ? "0" : arg(5)));
        std::cerr << "modo desconhecido: " << modo << std::endl;
        return 2;
    } catch (...) {
        const shell::ErroAplicacao erro = shell::ErroDaExcecaoAtual();
        const shell::TratamentoErro t = shell::TrataExcecaoAplicacao(erro, shell::ContextoExcecao{});
        std::cout << "ERRO " << erro.codigo << std::endl;
        for (const auto& m : t.mensagens) std::cout << m.texto << std::endl;
        if (t.recuperaConexao && t.mostraParametros) {
            db::Connection conexao(Parametros(alvo));  // what the recovery shows of it (not opened here)
            shell::TConexaoRecuperavelBanco recuperavel(conexao);
            std::cout << "RECUPERA " << shell::TextoParametrosConexao(recuperavel) << std::endl;
        }
        std::cout << "FIM" << std::endl;
        std::cerr << erro.mensagem << std::endl;
        return 3;
    }
}
