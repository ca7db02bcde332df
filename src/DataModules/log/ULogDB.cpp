/*
 * Describes the running program to the database's own log and sends it log entries. A
 * TAmbienteLogDB of callbacks supplies the facts about machine, user, program and server, and
 * Completa fills the ones left unset. CriaLogDB builds the logger, and iniciaLog collects the
 * facts, sends each through Contexto and finishes with the CH1 and CH2 values computed from a
 * CADCLI row. The other public methods are thin calls to Contexto, ExceptTables or AddLog that
 * return the logger for chaining.
 */
#include "DataModules/log/ULogDB.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "DataModules/UCaminhos.h"
#include "DataModules/log/TextoLog.h"
#include "DataModules/scripts/QVORFDScriptsUtils.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "shell/EvCriptografa.h"
#include "shell/RotinasGerais.h"

namespace qvor::datamodules {

namespace {

using detail::Aparar;
using detail::Primeiros;
using os::Maiusculas;

// File names can be case-sensitive here, so any spelling of the name is accepted. With no match
// the usual path is returned, and LerQvorIni falls back to its default when that cannot be read.
std::string QvorIniDoExecutavel() {
    const std::string pasta = os::PastaExecutavel();
    if (auto achado = os::EncontrarSemCaixa(pasta + "Qvor.ini")) return *achado;
    return pasta + "Qvor.ini";
}

std::string LerQvorIni(std::string_view chave, std::string_view padrao) {
    auto ini = os::ArquivoIni::Ler(QvorIniDoExecutavel());
    if (!ini) return std::string(padrao);
    return ini->LerTexto("QVOR", chave, padrao);
}

// Guards the program-wide environment, which is built from the system's on first use.
std::mutex gAmbienteMutex;
TAmbienteLogDB& AmbienteGlobal() {
    static TAmbienteLogDB ambiente = AmbienteLogDBSistema();
    return ambiente;
}

// Members left unset take the system's.
TAmbienteLogDB Completa(TAmbienteLogDB a) {
    const TAmbienteLogDB s = AmbienteLogDBSistema();
    if (!a.executavel) a.executavel = s.executavel;
    if (!a.nomeComputador) a.nomeComputador = s.nomeComputador;
    if (!a.enderecoComputador) a.enderecoComputador = s.enderecoComputador;
    if (!a.usuarioSO) a.usuarioSO = s.usuarioSO;
    if (!a.descricaoSO) a.descricaoSO = s.descricaoSO;
    if (!a.tipoConexao) a.tipoConexao = s.tipoConexao;
    if (!a.versaoServidor) a.versaoServidor = s.versaoServidor;
    if (!a.chaveContexto) a.chaveContexto = s.chaveContexto;
    return a;
}

// For facts that only describe the session: an exception gives the default text instead of
// stopping the start of the log.
template <typename F>
std::string SemFalha(const F& f, const char* padrao) {
    try {
        return f();
    } catch (...) {
        return padrao;
    }
}

}  // namespace

TInfoExecutavel InfoExecutavelPrograma() {
    TInfoExecutavel info;
    info.caminho = os::CaminhoExecutavel();
    // Both separators are accepted: "/opt/qvor/Qvor" gives the name "Qvor", and a path without a
    // separator is taken whole.
    const auto barra = info.caminho.find_last_of("/\\");
    info.nome = barra == std::string::npos ? info.caminho : info.caminho.substr(barra + 1);
    info.versao = shell::VersaoCompletaPrograma();
    return info;
}

TAmbienteLogDB AmbienteLogDBSistema() {
    TAmbienteLogDB a;
    a.executavel = [] { return InfoExecutavelPrograma(); };
    a.nomeComputador = [] {
        char nome[256] = {0};
        // The last byte is left out of the size so that the zeroed buffer stays terminated even
        // when the name is cut.
        if (gethostname(nome, sizeof nome - 1) != 0) return std::string();
        return std::string(nome);
    };
    a.enderecoComputador = [] {
        char nome[256] = {0};
        if (gethostname(nome, sizeof nome - 1) != 0) return std::string();
        addrinfo dica{};
        dica.ai_family = AF_INET;
        addrinfo* lista = nullptr;
        if (getaddrinfo(nome, nullptr, &dica, &lista) != 0 || !lista) return std::string();
        std::string ultimo;
        // Each IPv4 address found overwrites the one before, so a machine with several reports the
        // last of the list.
        for (addrinfo* p = lista; p; p = p->ai_next) {
            char texto[INET_ADDRSTRLEN] = {0};
            auto* sin = reinterpret_cast<sockaddr_in*>(p->ai_addr);
            if (inet_ntop(AF_INET, &sin->sin_addr, texto, sizeof texto)) ultimo = texto;
        }
        freeaddrinfo(lista);
        return ultimo;
    };
    a.usuarioSO = [] {
        // The account of the effective user comes first, then USER, then USERNAME. The name is
        // copied at once because getpwuid returns storage that a later call may overwrite.
        if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name) return std::string(pw->pw_name);
        os::AmbienteProcesso amb;
        std::string u = amb.Variavel("USER");
        if (u.empty()) u = amb.Variavel("USERNAME");
        return u.empty() ? std::string("Unknown") : u;
    };
    a.descricaoSO = [] {
        utsname u{};
        if (uname(&u) != 0) return std::string();
        return std::string(u.sysname) + " " + u.release + " " + u.version + " " + u.machine;
    };
    a.tipoConexao = [] {
        // QVOR.INI where the configuration is found (a terminal server's per-user copy), no profile folder.
        TCaminhos& caminhos = CaminhosPrograma();
        return caminhos.LerQvor(caminhos.CaminhoArquivoIniSemPerfil("QVOR.INI") + "QVOR.INI", "Tipo", "TERMINAL");
    };
    a.versaoServidor = [](db::Connection& conexao) {
        // The version is asked through a separate scripts object that takes its library, database
        // and credentials from the given connection. The fields must be filled before
        // setParamsConfig, which precedes the query.
        TFDScripts scripts(conexao.Params().clientLibrary);
        scripts._paramsConfig.Server_Port_Database = conexao.Params().database;
        scripts._paramsConfig.User_Name = conexao.Params().user;
        scripts._paramsConfig.Password = conexao.Params().password;
        scripts.setParamsConfig();
        return scripts.getVrsFD();
    };
    a.chaveContexto = [] { return LerQvorIni("Chave_Contexto_Log", ""); };
    return a;
}

const TAmbienteLogDB& AmbienteLogDBPrograma() {
    std::lock_guard trava(gAmbienteMutex);
    return AmbienteGlobal();
}

// Affects loggers created afterwards; an existing TLogDB keeps the environment it received at
// construction.
void DefinirAmbienteLogDB(TAmbienteLogDB ambiente) {
    std::lock_guard trava(gAmbienteMutex);
    AmbienteGlobal() = Completa(std::move(ambiente));
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<ILogDB> TLogDB::Create() {
    throw ErroLogDB("Não use o constructor da classe diretamente, recupere a instância ativa com TLogDB.GetInstance");
}

TLogDB::TLogDB(Chave, db::Connection& conexao, TAmbienteLogDB ambiente)
    : conexao_(conexao), ambiente_(Completa(std::move(ambiente))) {}

std::shared_ptr<ILogDB> CriaLogDB(db::Connection* conexao) { return CriaLogDB(conexao, AmbienteLogDBPrograma()); }

// A closed connection that names a database is opened and the log is started at once. One that is
// already open is left as it is, so its caller must call iniciaLog. With a blank database name the
// connection stays closed.
std::shared_ptr<ILogDB> CriaLogDB(db::Connection* conexao, TAmbienteLogDB ambiente) {
    if (!conexao) throw ErroLogDB("Obrigado informar a conexão!!!");
    auto log = std::make_shared<TLogDB>(TLogDB::Chave{}, *conexao, std::move(ambiente));
    if (!conexao->IsOpen() && !Aparar(conexao->Params().database).empty()) {
        conexao->Open();
        log->iniciaLog();
    }
    return log;
}

// Each variable is sent in a short transaction of its own, so those already sent remain when a
// later one fails. On a closed connection the call does nothing, which lets the chained methods be
// used before opening.
void TLogDB::Contexto(const std::string& nome, const std::string& valor) {
    if (!conexao_.IsOpen()) return;
    db::Transaction tr(conexao_);
    db::TransactionGuard guarda(tr);
    db::Query q(conexao_, "LogDB");
    q.SetTransaction(&tr);
    // The variable's name is one of this unit's fixed names; the value is bound.
    q.SetSQL("EXECUTE PROCEDURE SET_CONTEXTO('" + nome + "', :VALOR)");
    q.ParamByName("VALOR").SetString(Aparar(valor));
    q.ExecSQL();
    guarda.Commit();
}

void TLogDB::ExceptTables(const std::string& tabela) {
    if (!conexao_.IsOpen()) return;
    try {
        db::Transaction tr(conexao_);
        db::TransactionGuard guarda(tr);
        db::Query q(conexao_, "LogDB");
        q.SetTransaction(&tr);
        q.SetSQL("EXECUTE PROCEDURE EXEC_SESSION_EXCEPT_TABLES(:TABELA)");
        q.ParamByName("TABELA").SetString(Aparar(tabela));
        q.ExecSQL();
        guarda.Commit();
    } catch (const std::exception&) {
        // The except list is a convenience of the database's log: a database without it runs unchanged.
    }
}

// Unlike Contexto, this opens a closed connection, but only after a blank text has been discarded.
// The table name goes in upper case, or as null when missing or blank.
void TLogDB::AddLog(const std::string& texto, const std::string& acao, const std::string* tabela, int particao) {
    const std::string t = Aparar(texto);
    if (t.empty()) return;
    conexao_.EnsureOpen();
    db::Transaction tr(conexao_);
    db::TransactionGuard guarda(tr);
    db::Query q(conexao_, "LogDB");
    q.SetTransaction(&tr);
    q.SetSQL("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, :ACAO, :TABELA, :DB)");
    q.ParamByName("TEXTOLOG").SetString(t);
    q.ParamByName("ACAO").SetString(acao);
    if (tabela && !Aparar(*tabela).empty())
        q.ParamByName("TABELA").SetString(Maiusculas(Aparar(*tabela)));
    else
        q.ParamByName("TABELA").SetNull();
    q.ParamByName("DB").SetInteger(particao);
    q.ExecSQL();
    guarda.Commit();
}

// All facts below are collected before the first variable is sent. The executable's data and the
// server version are read without SemFalha, so their errors reach the caller with none of the
// variables changed.
ILogDB& TLogDB::iniciaLog() {
    const TInfoExecutavel exe = ambiente_.executavel();
    const std::string caminho = Aparar(exe.caminho);
    const std::string nome = Aparar(exe.nome);
    const std::string so = SemFalha(ambiente_.descricaoSO, "");
    const std::string cabecalho = Aparar(so).empty() ? std::string() : "Versão SO: " + so;
    // The session counts as web when the program's name contains ".DLL" or its path has two
    // backslashes in a row.
    const bool web = Maiusculas(nome).find(".DLL") != std::string::npos ||
                     Maiusculas(caminho).find("\\\\") != std::string::npos;
    const std::string versao = Aparar(exe.versao).empty() ? std::string("0.0.0.0") : Aparar(exe.versao);
    const std::string computador = Aparar(SemFalha(ambiente_.nomeComputador, ""));
    const std::string endereco = Aparar(SemFalha(ambiente_.enderecoComputador, ""));
    // With both facts the text reads "name (address)"; with just one, that one stands alone.
    std::string textoComputador;
    if (!computador.empty() && !endereco.empty())
        textoComputador = computador + " (" + endereco + ")";
    else
        textoComputador = computador.empty() ? endereco : computador;
    const std::string tipo = SemFalha(ambiente_.tipoConexao, "TERMINAL");
    std::string usuarioSO = SemFalha(ambiente_.usuarioSO, "Unknown");
    // SemFalha covers only exceptions, so a callback that answers blank is handled here.
    if (Aparar(usuarioSO).empty()) usuarioSO = "Unknown";
    const std::string versaoServidor = ambiente_.versaoServidor(conexao_);

    Contexto("SESSION_WEB", web ? "S" : "N");
    Contexto("SESSION_PROCESSO_CAM", caminho);
    Contexto("SESSION_PROCESSO_NOME", nome);
    Contexto("SESSION_PROCESSO_VRS", versao);
    Contexto("SESSION_COMPUTADOR", textoComputador);
    Contexto("SESSION_TIPOCNX", tipo);
    Contexto("SESSION_USER_SO", usuarioSO);
    Contexto("SESSION_CONECTADO_FB", versaoServidor);
    // The cut counts characters, not bytes, so an accented letter at the limit is not split.
    if (!Aparar(cabecalho).empty()) Contexto("SESSION_ADD_HEADER_LOG", Primeiros(cabecalho, 255));

    const TProvaContexto prova = LeProva();
    Contexto("CH1", prova.CH1);
    Contexto("CH2", prova.CH2);
    return *this;
}

// Without an open connection, or with no row in CADCLI, the id stays "-1" and the source text
// stays empty; CalculaProva still runs on them.
TProvaContexto TLogDB::LeProva() {
    std::string id = "-1";
    std::string origem;
    if (conexao_.IsOpen()) {
        db::Transaction tr(conexao_, db::TransactionOptions{db::Isolation::ReadCommitted, true});
        db::TransactionGuard guarda(tr);
        db::Query q(conexao_, "LogDBCadCli");
        q.SetTransaction(&tr);
        q.SetSQL("SELECT FIRST 1 X.PK_CADCLI, X.CGC, X.CLNT1, X.CID, X.EST, X.MEXER, CURRENT_CONNECTION AS IDSESSION, "
                 "CURRENT_TIMESTAMP AS DTHR FROM CADCLI X");
        q.Open();
        if (!q.IsEmpty()) {
            id = Aparar(q.FieldByName("IDSESSION").AsString());
            origem = id;
            // The connection id separates the fields: id 57 and PK_CADCLI 1 start the text as
            // "57157". The order of the fields is part of the result, so changing it changes CH1
            // and CH2.
            for (const char* campo : {"PK_CADCLI", "CGC", "CLNT1", "CID", "EST", "MEXER", "DTHR"})
                origem += Aparar(q.FieldByName(campo).AsString()) + id;
        }
        q.Close();
        guarda.Commit();
    }
    return CalculaProva(id, origem, ambiente_.chaveContexto());
}

// Works only on its arguments and touches no connection, so equal inputs pass through the same
// steps. Spaces are removed throughout the source text before it is encrypted.
TProvaContexto TLogDB::CalculaProva(const std::string& idConexao, const std::string& origem, const std::string& chave) {
    TProvaContexto p;
    p.idConexao = idConexao;
    std::string semBrancos;
    for (char c : origem)
        if (c != ' ') semBrancos.push_back(c);
    p.origem = Aparar(semBrancos);
    std::string hex;
    // An empty source is not encrypted: CH1 is then empty and CH2 is the connection id alone, "-1"
    // when LeProva found nothing.
    if (!p.origem.empty()) {
        shell::TEvCriptografa crip(shell::Texto16DeUtf8(chave));
        hex = shell::Utf8DeTexto16(crip.TextToCriptoHex(shell::Texto16DeUtf8(p.origem)));
    }
    p.CH1 = hex.substr(0, std::min<std::size_t>(200, hex.size()));
    const std::string h25 = hex.substr(0, std::min<std::size_t>(25, hex.size()));
    // With 200 or more hex characters and id "57", the parts take 25, 200 and 2, so the cut at 255
    // keeps just 28 characters of the second CH1.
    p.CH2 = (h25 + p.CH1 + idConexao + p.CH1).substr(0, 255);
    return p;
}

ILogDB& TLogDB::logLigado() {
    Contexto("SESSION_LOG", "S");
    return *this;
}
ILogDB& TLogDB::logDesligado() {
    Contexto("SESSION_LOG", "N");
    return *this;
}
ILogDB& TLogDB::logNomeUsuarioQVOR(const std::string& ANomeUsuarioQVOR) {
    Contexto("SESSION_USER", ANomeUsuarioQVOR);
    return *this;
}
ILogDB& TLogDB::logCpfUsuarioQVOR(const std::string& ACpfUsuarioQVOR) {
    Contexto("SESSION_CPF", ACpfUsuarioQVOR);
    return *this;
}
// Writes the same variable iniciaLog uses for the system description, so calling it afterwards
// replaces that text. No cut to 255 characters is made here.
ILogDB& TLogDB::logAddHeaderLog(const std::string& ATexto) {
    Contexto("SESSION_ADD_HEADER_LOG", ATexto);
    return *this;
}
ILogDB& TLogDB::addTabelaIgnoraLog(const std::string& ATabela) {
    ExceptTables(ATabela);
    return *this;
}
ILogDB& TLogDB::removeTabelaIgnoraLog(const std::string& ATabela) {
    const std::string t = Aparar(ATabela);
    // The leading "-" is the mark that takes a table off the list: "LOTES" is sent as "-LOTES". A
    // name that already carries it is ignored, and a blank one is sent without the mark.
    if (!t.empty() && t.front() == '-') return *this;
    ExceptTables(t.empty() ? std::string() : "-" + t);
    return *this;
}
ILogDB& TLogDB::addTextoLog(const std::string& ATexto, int ADB) {
    AddLog(ATexto, "MSG", nullptr, ADB);
    return *this;
}
ILogDB& TLogDB::addTextoLog(const std::string& ATexto, TAcaoLogDB AAcao, int ADB) {
    AddLog(ATexto, Maiusculas(NomeAcaoLogDB(AAcao)), nullptr, ADB);
    return *this;
}
ILogDB& TLogDB::addTextoLog(const std::string& ATexto, TAcaoLogDB AAcao, const std::string& ATabela, int ADB) {
    AddLog(ATexto, NomeAcaoLogDB(AAcao), &ATabela, ADB);
    return *this;
}

// Registers the hook that prepares the log for script connections. Each call creates a logger just
// for the preparation, and the user's name is sent after iniciaLog.
void InstalaLogEmScripts() {
    DefinirPreparaLogScript([](db::Connection& conexao, const std::string& usuario, bool ligado) {
        auto log = CriaLogDB(&conexao);
        // With a blank user iniciaLog is not called here, so a connection that was already open
        // gets no session facts; switching the log off still applies.
        if (!Aparar(usuario).empty()) log->iniciaLog().logNomeUsuarioQVOR(usuario);
        if (!ligado) log->logDesligado();
    });
}

}  // namespace qvor::datamodules
