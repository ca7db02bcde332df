#include "DataModules/scripts/QVORFDScriptsUtils.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/db/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/Script.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"

namespace qvor::datamodules {

namespace {

using namespace Firebird;

using os::Aparar;
using os::Maiusculas;
using os::Minusculas;

void SubstituiTodos(std::string& s, const std::string& de, const std::string& para) {
    if (de.empty()) return;
    for (std::size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
}

std::mutex gPreparaMutex;
TPreparaLogScript& PreparaGlobal() {
    static TPreparaLogScript p;
    return p;
}

// ---- services manager ----------------------------------------------------------------------

struct StatusFb {
    explicit StatusFb(IMaster* m) : raw(m->getStatus()), wrapper(raw) {}
    ~StatusFb() { raw->dispose(); }
    bool Falhou() const { return (raw->getState() & IStatus::STATE_ERRORS) != 0; }
    IStatus* raw;
    CheckStatusWrapper wrapper;
};

// One attachment to the services manager; detached on destruction.
class Servico {
public:
    Servico(db::ClientLibrary& lib, const std::string& alvo, const std::string& usuario, const std::string& senha)
        : lib_(lib) {
        StatusFb st(lib_.Master());
        IXpbBuilder* spb = lib_.Util()->getXpbBuilder(&st.wrapper, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        if (st.Falhou()) lib_.Raise(st.raw);
        if (!Aparar(usuario).empty()) spb->insertString(&st.wrapper, isc_spb_user_name, Aparar(usuario).c_str());
        if (!senha.empty()) spb->insertString(&st.wrapper, isc_spb_password, senha.c_str());
        const unsigned len = spb->getBufferLength(&st.wrapper);
        const unsigned char* buf = spb->getBuffer(&st.wrapper);
        svc_ = lib_.Provider()->attachServiceManager(&st.wrapper, alvo.c_str(), len, buf);
        spb->dispose();
        if (st.Falhou()) lib_.Raise(st.raw);
    }
    ~Servico() {
        if (!svc_) return;
        StatusFb st(lib_.Master());
        svc_->detach(&st.wrapper);
        if (st.Falhou()) svc_->release();
    }
    Servico(const Servico&) = delete;
    Servico& operator=(const Servico&) = delete;

    // The text answer of one information item.
    std::string Texto(unsigned char item) {
        std::vector<unsigned char> resp(16384);
        Consulta({}, {item}, resp);
        if (resp[0] != item) return {};
        const unsigned n = resp[1] | (resp[2] << 8);
        return std::string(reinterpret_cast<const char*>(resp.data() + 3), std::min<std::size_t>(n, resp.size() - 3));
    }

    void Inicia(const std::vector<unsigned char>& spb) {
        StatusFb st(lib_.Master());
        svc_->start(&st.wrapper, static_cast<unsigned>(spb.size()), spb.data());
        if (st.Falhou()) lib_.Raise(st.raw);
    }

    // The progress lines of a started action, until it ends.
    void Linhas(const std::function<void(const std::string&)>& linha) {
        std::vector<unsigned char> resp(16384);
        for (;;) {
            Consulta({}, {isc_info_svc_line}, resp);
            if (resp[0] != isc_info_svc_line) break;
            const unsigned n = resp[1] | (resp[2] << 8);
            if (n == 0) break;
            linha(std::string(reinterpret_cast<const char*>(resp.data() + 3), std::min<std::size_t>(n, resp.size() - 3)));
        }
    }

    // Waits until the started action has ended: its last progress line can reach us before the service
    // has finished (a restore brings the database online after it), and an attach made then is refused
    // as if the database were shut down.
    void EsperaFim() {
        std::vector<unsigned char> resp(64);
        for (int vez = 0; vez < 6000; ++vez) {  // at most about a minute
            Consulta({}, {isc_info_svc_running}, resp);
            if (resp[0] != isc_info_svc_running) return;
            const uint32_t rodando = resp[1] | (resp[2] << 8) | (resp[3] << 16) | (static_cast<uint32_t>(resp[4]) << 24);
            if (rodando == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // The user names of the security service's list.
    std::vector<std::string> Usuarios() {
        // The list may come in several pieces (a remote server sends it as its buffer fills): every piece
        // is gathered before the entries are read, so an entry split between two pieces stays whole.
        std::vector<unsigned char> resp(16384), dados;
        for (int vez = 0; vez < 10000; ++vez) {
            Consulta({}, {isc_info_svc_get_users}, resp);
            if (resp[0] != isc_info_svc_get_users) break;
            const unsigned n = resp[1] | (resp[2] << 8);
            if (n == 0) break;
            dados.insert(dados.end(), resp.begin() + 3, resp.begin() + 3 + std::min<std::size_t>(n, resp.size() - 3));
        }
        std::vector<std::string> nomes;
        const unsigned total = static_cast<unsigned>(dados.size());
        resp.assign(3, 0);
        resp.insert(resp.end(), dados.begin(), dados.end());
        std::size_t p = 3;
        const std::size_t fim = std::min<std::size_t>(3 + total, resp.size());
        while (p < fim) {
            const unsigned char tag = resp[p++];
            if (tag == isc_spb_sec_username || tag == isc_spb_sec_firstname || tag == isc_spb_sec_middlename ||
                tag == isc_spb_sec_lastname || tag == isc_spb_sec_groupname) {
                if (p + 2 > fim) break;
                const unsigned n = resp[p] | (resp[p + 1] << 8);
                if (p + 2 + n > fim) break;
                std::string texto(reinterpret_cast<const char*>(resp.data() + p + 2), n);
                if (tag == isc_spb_sec_username) nomes.push_back(texto);
                p += 2 + n;
            } else if (tag == isc_spb_sec_userid || tag == isc_spb_sec_groupid || tag == isc_spb_sec_admin) {
                p += 4;
            } else {
                break;
            }
        }
        return nomes;
    }

private:
    void Consulta(const std::vector<unsigned char>& envio, const std::vector<unsigned char>& pedido,
                  std::vector<unsigned char>& resp) {
        std::fill(resp.begin(), resp.end(), 0);
        StatusFb st(lib_.Master());
        svc_->query(&st.wrapper, static_cast<unsigned>(envio.size()), envio.data(), static_cast<unsigned>(pedido.size()),
                    pedido.data(), static_cast<unsigned>(resp.size()), resp.data());
        if (st.Falhou()) lib_.Raise(st.raw);
    }

    db::ClientLibrary& lib_;
    IService* svc_ = nullptr;
};

void TagTexto(std::vector<unsigned char>& spb, unsigned char tag, const std::string& texto) {
    spb.push_back(tag);
    spb.push_back(static_cast<unsigned char>(texto.size() & 0xFF));
    spb.push_back(static_cast<unsigned char>((texto.size() >> 8) & 0xFF));
    spb.insert(spb.end(), texto.begin(), texto.end());
}
void TagNumero(std::vector<unsigned char>& spb, unsigned char tag, uint32_t n) {
    spb.push_back(tag);
    for (int i = 0; i < 4; ++i) spb.push_back(static_cast<unsigned char>((n >> (8 * i)) & 0xFF));
}

std::string DoisDigitos(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// "DD/MM/YYYY HH:MM:SS"
std::string TextoDataHora(db::TDateTime v) {
    int a, m, d, h, mi, s, ms;
    db::DecodeDate(v, a, m, d);
    db::DecodeTime(v, h, mi, s, ms);
    return DoisDigitos(d) + "/" + DoisDigitos(m) + "/" + std::to_string(a) + " " + DoisDigitos(h) + ":" +
           DoisDigitos(mi) + ":" + DoisDigitos(s);
}

std::optional<db::TDateTime> LeDataHora(const std::string& texto) {
    int d, m, a, h = 0, mi = 0, s = 0;
    if (std::sscanf(texto.c_str(), "%d/%d/%d %d:%d:%d", &d, &m, &a, &h, &mi, &s) < 3) return std::nullopt;
    db::TDateTime r;
    if (!db::TryEncodeDate(a, m, d, r)) return std::nullopt;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    return r + db::EncodeTime(h, mi, s);
}

db::TDateTime Agora() {
    const auto t = std::chrono::system_clock::to_time_t(os::RelogioPrograma().Agora());
    std::tm tm{};
    localtime_r(&t, &tm);
    return db::EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

bool ObjetoNaoExiste(const db::FbError& e) {
    static const long kCodigos[] = {335544580 /* table unknown */, 335544581 /* procedure unknown */,
                                    335544578 /* column unknown */, 335544552 /* trigger unknown */,
                                    335544453 /* relation not defined */, 335544463 /* generator not found */,
                                    335544395 /* object not found */};
    for (long c : kCodigos)
        if (e.HasCode(c)) return true;
    return Maiusculas(e.what()).find("DOES NOT EXIST") != std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TVersaoFD MapeiaVersaoFD(const std::string& versaoServidor, const std::string& ods) {
    struct Linha {
        const char* desc;
        const char* sigla;
        const char* cliente;
    };
    static const Linha kTabela[] = {
        {"FireBird 1.0", "FB10", ""}, {"FireBird 1.5", "FB15", ""}, {"FireBird 2.0", "FB20", ""},
        {"FireBird 2.1", "FB21", ""}, {"FireBird 2.5", "FB25", "2.5.9.27139"}, {"FireBird 3.0", "FB30", ""},
        {"FireBird 4.0", "FB40", ""}, {"FireBird 5.0", "FB50", "5.0.0.0"},
    };
    const std::string v = Maiusculas(versaoServidor);
    for (const Linha& l : kTabela) {
        if (v.find(Maiusculas(l.desc)) == std::string::npos) continue;
        TVersaoFD r{l.desc, l.sigla, l.cliente};
        if (std::string(l.sigla) == "FB50") {
            const auto p = versaoServidor.find("5.");
            if (p != std::string::npos) {
                const auto fim = versaoServidor.find(' ', p);
                r.clienteRequerido = versaoServidor.substr(p, fim == std::string::npos ? std::string::npos : fim - p);
            }
        }
        return r;
    }
    return TVersaoFD{ods, ods, ""};
}

TVersaoFD MapeiaVersaoODS(const std::string& ods) {
    static const std::pair<const char*, const char*> kTabela[] = {
        {"10.0", "FireBird 1.0"}, {"10.1", "FireBird 1.5"}, {"11.0", "FireBird 2.0"}, {"11.1", "FireBird 2.1"},
        {"11.2", "FireBird 2.5"}, {"12.0", "FireBird 3.0"}, {"13.0", "FireBird 4.0"}, {"13.1", "FireBird 5.0"},
    };
    static const char* kSiglas[] = {"FB10", "FB15", "FB20", "FB21", "FB25", "FB30", "FB40", "FB50"};
    for (std::size_t i = 0; i < std::size(kTabela); ++i)
        if (ods == kTabela[i].first) return TVersaoFD{kTabela[i].second, kSiglas[i], ""};
    return TVersaoFD{"FireBird OSD " + ods, ods, ""};
}

std::string TextoVersaoServidor(const std::string& versao) {
    const std::string t = Aparar(versao);
    if (t.empty() || Maiusculas(t).find("FIREBIRD") != std::string::npos) return t;
    // "3.0.11" -> major and minor
    const auto p1 = t.find('.');
    if (p1 == std::string::npos || p1 == 0) return t;
    std::size_t p2 = p1 + 1;
    while (p2 < t.size() && std::isdigit(static_cast<unsigned char>(t[p2]))) ++p2;
    if (p2 == p1 + 1) return t;
    for (std::size_t i = 0; i < p1; ++i)
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return t;
    return t + " Firebird " + t.substr(0, p2);
}

void DefinirPreparaLogScript(TPreparaLogScript preparador) {
    std::lock_guard trava(gPreparaMutex);
    PreparaGlobal() = std::move(preparador);
}

// ---------------------------------------------------------------------------------------------

TFDScripts::TFDScripts(std::string clientLibrary)
    : clientLibrary_(std::move(clientLibrary)), conexao_(std::make_unique<db::Connection>()) {
    conexao_->SetName("FDScripts");
    setParamsConfig();
}

TFDScripts::~TFDScripts() {
    try {
        conexao_->Close();
    } catch (...) {
    }
}

void TFDScripts::setParamsConfig() {
    const std::string alvo = Aparar(_paramsConfig.Server_Port_Database);
    if (!alvo.empty()) {
        const bool barra = alvo.find('\\') != std::string::npos;
        const auto doisPontos = std::count(alvo.begin(), alvo.end(), ':');
        if ((barra && doisPontos < 2) || (!barra && doisPontos != 1)) {
            vDatabase_ = alvo;
            alvoComServidor_ = false;
        } else {
            alvoComServidor_ = true;
            const auto p = alvo.find('/');
            vServer_ = p == std::string::npos ? std::string() : Aparar(alvo.substr(0, p));
            const std::string resto = p == std::string::npos ? alvo : Aparar(alvo.substr(p + 1));
            const auto c = resto.find(':');
            vPort_ = Aparar(resto.substr(0, c));
            vDatabase_ = c == std::string::npos ? std::string() : Aparar(resto.substr(c + 1));
        }
    }
    // The client library named by the settings (kept for callers; the connection loads the program's).
    const std::string pasta = os::PastaExecutavel();
    std::string lib = Aparar(_paramsConfig.ClientLib);
    if (!lib.empty() && lib.find_first_of("/\\") == std::string::npos) lib = pasta + lib;
    const std::string nome = lib.substr(lib.find_last_of("/\\") == std::string::npos ? 0 : lib.find_last_of("/\\") + 1);
    std::error_code ec;
    if (lib.empty() || !std::filesystem::exists(lib, ec) || Minusculas(nome) == "fbclient.dll") lib = pasta + "fbclient.dll";
    clientLibResolvida_ = lib;
    ConfiguraCnx(false);
}

void TFDScripts::ConfiguraCnx(bool alvoInterpretado) {
    conexao_->Close();
    db::ConnectionParams p;
    if (alvoInterpretado) {
        // The local protocol reaches a server on this machine through its loopback port (opening the file
        // with the embedded engine while the server holds it would be refused); a bare file stays embedded.
        if (!alvoComServidor_ || Aparar(vServer_).empty())
            p.database = vDatabase_;
        else
            p.database = Aparar(vServer_) + (Aparar(vPort_).empty() ? "" : "/" + Aparar(vPort_)) + ":" + vDatabase_;
    } else {
        p.database = Aparar(_paramsConfig.Server_Port_Database);
    }
    p.user = Aparar(_paramsConfig.User_Name);
    p.password = _paramsConfig.Password;
    p.charset = Aparar(_paramsConfig.DefaultCharacter).empty() ? "WIN1252" : Aparar(_paramsConfig.DefaultCharacter);
    p.dialect = 3;
    p.clientLibrary = clientLibrary_;
    // Whatever is left open when the connection closes is rolled back: nothing relies on it.
    p.commitOnClose = false;
    conexao_->SetParams(p);
}

std::string TFDScripts::AlvoServicos() const {
    // A target that names a server (even this machine's) is served by that server over TCP/IP; a bare
    // database file by the embedded engine.
    if (!alvoComServidor_ || Aparar(vServer_).empty()) return "service_mgr";
    return Aparar(vServer_) + "/" + Aparar(vPort_) + ":service_mgr";
}

bool TFDScripts::testCnx(bool vMsgError) {
    try {
        conexao_->Close();
        conexao_->Open();
        return true;
    } catch (...) {
        try {
            conexao_->Close();
        } catch (...) {
        }
        if (vMsgError) throw;
        return false;
    }
}

void TFDScripts::closeCnx() { conexao_->Close(); }

std::string TFDScripts::getVrsFD() {
    _getParams.GetFD.clear();
    _getParams.GetDescFD.clear();
    _getParams.GetSiglaFD.clear();
    _getParams.GetVrsFBClientRequired.clear();
    if (Aparar(_paramsConfig.User_Name).empty()) return {};
    auto lib = db::ClientLibrary::Load(clientLibrary_);
    Servico svc(*lib, AlvoServicos(), _paramsConfig.User_Name, _paramsConfig.Password);
    _getParams.GetFD = TextoVersaoServidor(svc.Texto(isc_info_svc_server_version));
    const TVersaoFD v = MapeiaVersaoFD(_getParams.GetFD, _getParams.GetODS);
    _getParams.GetDescFD = v.descricao;
    _getParams.GetSiglaFD = v.sigla;
    _getParams.GetVrsFBClientRequired = v.clienteRequerido;
    return _getParams.GetFD;
}

std::string TFDScripts::getCaminhoFD() {
    auto lib = db::ClientLibrary::Load(clientLibrary_);
    Servico svc(*lib, AlvoServicos(), _paramsConfig.Default_User_Name, _paramsConfig.Default_Password);
    return svc.Texto(isc_info_svc_get_env);
}

std::string TFDScripts::getVrsDB() {
    _getParams.GetODS.clear();
    _getParams.GetDescODS.clear();
    _getParams.GetSiglaODS.clear();
    _getParams.GetPageSize.clear();
    _getParams.GetDescPageSize.clear();
    if (testCnx(true)) {
        CarregaDataInfo(2);
        _getParams.GetODS = Aparar(_DataInfo.vODS_MAJOR) + "." + Aparar(_DataInfo.vODS_MINOR);
        _getParams.GetPageSize = Aparar(_DataInfo.vPAGE_SIZE);
        if (!_getParams.GetPageSize.empty()) _getParams.GetDescPageSize = "Pag. " + _getParams.GetPageSize;
    }
    const TVersaoFD v = MapeiaVersaoODS(_getParams.GetODS);
    _getParams.GetDescODS = v.descricao;
    _getParams.GetSiglaODS = v.sigla;
    return _getParams.GetDescODS;
}

namespace {
void BindChaveDataInfo(db::Query& q) {
    q.ParamByName("CODIGO_USER").SetString("GERAL");
    q.ParamByName("ARQUIVO").SetString("DataInfo.ini");
    q.ParamByName("SECAO").SetString("cnxData");
    q.ParamByName("CHAVE").SetString("data");
}

void GravaDataInfo(db::Connection& c, const std::string& valor) {
    db::Transaction tr(c);
    db::TransactionGuard guarda(tr);
    db::Query q(c, "qrDataInfo");
    q.SetTransaction(&tr);
    q.SetSQL("update or insert into TAB_INIDB (CODIGO_USER, ARQUIVO, SECAO, CHAVE, VALOR) values (:CODIGO_USER, "
             ":ARQUIVO, :SECAO, :CHAVE, :VALOR) matching (CODIGO_USER, ARQUIVO, SECAO, CHAVE)");
    BindChaveDataInfo(q);
    q.ParamByName("VALOR").SetString(valor);
    q.ExecSQL();
    guarda.Commit();
}
}  // namespace

void TFDScripts::CarregaDataInfo(int tentativas) {
    _DataInfo = TDataInfo{};
    _DataInfo.vDateTime = TextoDataHora(Agora());
    conexao_->Open();
    db::TDateTime servidor = Agora();
    {
        db::Transaction tr(*conexao_, db::TransactionOptions{db::Isolation::ReadCommitted, true});
        db::TransactionGuard guarda(tr);
        db::Query q(*conexao_, "qrDataInfo");
        q.SetTransaction(&tr);
        q.SetSQL("SELECT VALOR, CAST(CURRENT_TIMESTAMP AS TIMESTAMP) AS \"CURRENT_TIMESTAMP\" FROM TAB_INIDB WHERE     "
                 "(CODIGO_USER = :CODIGO_USER) AND (ARQUIVO = :ARQUIVO) AND (SECAO   = :SECAO) AND (CHAVE   = :CHAVE)");
        BindChaveDataInfo(q);
        q.Open();
        if (!q.IsEmpty()) {
            servidor = q.FieldByName("CURRENT_TIMESTAMP").AsDateTime();
            std::vector<std::string> partes;
            std::string valor = q.FieldByName("VALOR").AsString(), atual;
            for (char ch : valor) {
                if (ch == ';') {
                    partes.push_back(atual);
                    atual.clear();
                } else {
                    atual.push_back(ch);
                }
            }
            partes.push_back(atual);
            if (partes.size() >= 4 && !Aparar(partes[0]).empty()) {
                std::string dt = partes[0];
                std::replace(dt.begin(), dt.end(), '_', ' ');
                if (auto quando = LeDataHora(dt); quando && std::fabs(*quando - servidor) < 1.0) {
                    _DataInfo.vDateTime = dt;
                    _DataInfo.vODS_MAJOR = Aparar(partes[1]);
                    _DataInfo.vODS_MINOR = Aparar(partes[2]);
                    _DataInfo.vPAGE_SIZE = Aparar(partes[3]);
                    q.Close();
                    guarda.Commit();
                    return;
                }
            }
        }
        q.Close();
        guarda.Commit();
    }
    std::string major = "10", minor = "1", pagina = "4096";
    db::TDateTime quando = Agora();
    bool lido = false;
    for (const char* sql :
         {"SELECT I.MON$ODS_MAJOR AS ODS_MAJOR, I.MON$ODS_MINOR AS ODS_MINOR, I.MON$PAGE_SIZE AS PAGE_SIZE, "
          "CAST(CURRENT_TIMESTAMP AS TIMESTAMP) AS \"CURRENT_TIMESTAMP\" FROM MON$DATABASE I",
          "SELECT * FROM MON$DATABASE"}) {
        try {
            db::Transaction tr(*conexao_, db::TransactionOptions{db::Isolation::ReadCommitted, true});
            db::TransactionGuard guarda(tr);
            db::Query q(*conexao_, "qrMonDatabase");
            q.SetTransaction(&tr);
            q.SetSQL(sql);
            q.Open();
            if (!q.IsEmpty()) {
                auto campo = [&](const char* a, const char* b) -> db::Field* {
                    db::Field* f = q.FindField(a);
                    return f ? f : q.FindField(b);
                };
                if (db::Field* f = campo("CURRENT_TIMESTAMP", "CURRENT_TIMESTAMP")) quando = f->AsDateTime();
                if (db::Field* f = campo("ODS_MAJOR", "MON$ODS_MAJOR")) major = Aparar(f->AsString());
                if (db::Field* f = campo("ODS_MINOR", "MON$ODS_MINOR")) minor = Aparar(f->AsString());
                if (db::Field* f = campo("PAGE_SIZE", "MON$PAGE_SIZE")) pagina = Aparar(f->AsString());
                lido = true;
            }
            q.Close();
            guarda.Commit();
            if (lido) break;
        } catch (const std::exception&) {
            // the next form of the question, then the fixed values
        }
    }
    std::string dt = TextoDataHora(quando);
    std::replace(dt.begin(), dt.end(), ' ', '_');
    GravaDataInfo(*conexao_, dt + ";" + major + ";" + minor + ";" + pagina + ";");
    if (tentativas > 0) {
        CarregaDataInfo(tentativas - 1);
    } else {
        _DataInfo.vDateTime = TextoDataHora(quando);
        _DataInfo.vODS_MAJOR = major;
        _DataInfo.vODS_MINOR = minor;
        _DataInfo.vPAGE_SIZE = pagina;
    }
}

void TFDScripts::clearDataInfo() {
    conexao_->Open();
    GravaDataInfo(*conexao_, "");
}

std::string TFDScripts::getListaProcessosConectados() {
    conexao_->Open();
    std::string exe = os::CaminhoExecutavel();
    const auto barra = exe.find_last_of("/\\");
    if (barra != std::string::npos) exe = exe.substr(barra + 1);
    if (const auto ponto = exe.find_last_of('.'); ponto != std::string::npos && ponto > 0) exe = exe.substr(0, ponto);
    const std::string ip =
        "TRIM(SUBSTRING(COALESCE(A.MON$REMOTE_ADDRESS, '') FROM 1 FOR POSITION('/', (COALESCE(A.MON$REMOTE_ADDRESS, '') "
        "|| '/'))))";
    const std::string ipAtual =
        "(SELECT TRIM(SUBSTRING(COALESCE(B.MON$REMOTE_ADDRESS, '') FROM 1 FOR POSITION('/', "
        "(COALESCE(B.MON$REMOTE_ADDRESS, '') || '/')))) FROM MON$ATTACHMENTS B WHERE B.MON$ATTACHMENT_ID = "
        "CURRENT_CONNECTION)";
    db::Transaction tr(*conexao_, db::TransactionOptions{db::Isolation::ReadCommitted, true});
    db::TransactionGuard guarda(tr);
    db::Query q(*conexao_, "qrProcessos");
    q.SetTransaction(&tr);
    q.SetSQL("SELECT FIRST 20 DISTINCT " + ip + " AS IP, COALESCE(A.MON$REMOTE_PROCESS, '') AS PROCESSO " +
             "FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND (NOT ((" + ip + " = " +
             ipAtual + ")) AND " +
             "((UPPER(A.MON$REMOTE_PROCESS) LIKE UPPER('%QVOR8.EXE%')) OR (UPPER(A.MON$REMOTE_PROCESS) LIKE "
             "UPPER('%KORVELT.EXE%')) OR (UPPER(A.MON$REMOTE_PROCESS) LIKE UPPER('%' || :EXECUTAVEL || '%')))) "
             "ORDER BY 2, 1");
    q.ParamByName("EXECUTAVEL").SetString(exe);
    q.Open();
    std::string r;
    int n = 0;
    for (q.First(); !q.Eof(); q.Next(), ++n)
        r += Aparar(Aparar(q.FieldByName("IP").AsString()) + " " + Aparar(q.FieldByName("PROCESSO").AsString())) + "\r";
    if (n == 20) r += "...";
    q.Close();
    guarda.Commit();
    return r;
}

void TFDScripts::setPErrorScriptExec(const std::string& texto) {
    errorScript_ = texto;
    if (Aparar(texto).empty()) nErros_ = nErrosObjNaoExiste_ = nErrosUnknownIsc_ = 0;
}

bool TFDScripts::pErrorScriptSoObjNaoExiste() const {
    return nErros_ > 0 && nErros_ == nErrosObjNaoExiste_ && nErros_ == nErrosUnknownIsc_;
}

void TFDScripts::ColetaErroScript(const std::string& mensagem, long) {
    if (Aparar(mensagem).empty()) return;
    errorScript_ += (errorScript_.empty() ? "" : "\r") + mensagem;
}

bool TFDScripts::execScripts(const std::string& sqls, int nroScript, bool usaTransaction, bool logLigado,
                             const std::string& logUsuarioSistema) {
    if (Aparar(sqls).empty()) return false;
    nroScript_ = nroScript;
    script_ = sqls;
    setPErrorScriptExec("");
    auto conta = [this](const std::exception& e) {
        ++nErros_;
        if (auto* fb = dynamic_cast<const db::FbError*>(&e)) {
            if (ObjetoNaoExiste(*fb)) ++nErrosObjNaoExiste_;
        }
        if (Maiusculas(e.what()).find("UNKNOWN ISC ERROR") != std::string::npos) ++nErrosUnknownIsc_;
        ColetaErroScript(e.what(), 0);
    };
    std::unique_ptr<db::Transaction> tr;
    try {
        // The runner sends the text as it is: nothing in it is taken as a macro, so "!" and "&" need no escape.
        ConfiguraCnx(true);
        const std::string maiusc = Maiusculas(sqls);
        autoCommit_ = !(maiusc.find("COMMIT WORK;") != std::string::npos || maiusc.find("COMMIT;") != std::string::npos);
        conexao_->Open();
        if (!Aparar(logUsuarioSistema).empty() || !logLigado) {
            TPreparaLogScript prepara;
            {
                std::lock_guard trava(gPreparaMutex);
                prepara = PreparaGlobal();
            }
            if (prepara) {
                try {
                    prepara(*conexao_, Aparar(logUsuarioSistema), logLigado);
                } catch (...) {
                    // the log context is a help for the database's log; the script runs without it
                }
            }
        }
        const std::vector<db::ScriptStatement> comandos = db::SplitScript(sqls);
        tr = std::make_unique<db::Transaction>(*conexao_);
        const bool umaTransacao = usaTransaction || !autoCommit_;
        for (const db::ScriptStatement& cmd : comandos) {
            const std::string texto = Maiusculas(Aparar(cmd.sql));
            if (texto == "COMMIT" || texto == "COMMIT WORK") {
                if (tr->IsActive()) tr->Commit();
                continue;
            }
            if (texto == "ROLLBACK" || texto == "ROLLBACK WORK") {
                if (tr->IsActive()) tr->Rollback();
                continue;
            }
            if (texto.rfind("SET SQL DIALECT", 0) == 0 || texto.rfind("SET NAMES", 0) == 0 ||
                texto.rfind("SET AUTODDL", 0) == 0)
                continue;
            try {
                if (!tr->IsActive()) tr->Start();
                conexao_->ExecuteImmediate(*tr, cmd.sql);
                if (!umaTransacao) tr->Commit();
            } catch (const std::exception& e) {
                conta(e);
                if (!umaTransacao && tr->IsActive()) tr->Rollback();
            }
        }
        if (tr->IsActive()) {
            if (usaTransaction && nErros_ > 0) throw std::runtime_error("Erro script " + std::to_string(nroScript_));
            if (nErros_ > 0)
                tr->Rollback();
            else
                tr->Commit();
        }
        tr.reset();
        ConfiguraCnx(false);
        return nErros_ == 0;
    } catch (const std::exception& e) {
        conta(e);
        try {
            if (tr && tr->IsActive()) tr->Rollback();
            tr.reset();
            ConfiguraCnx(false);
        } catch (...) {
        }
        return false;
    }
}

void TFDScripts::Progresso(const std::string& linha, bool mostraUsuario, std::vector<std::string>* linhas) {
    if (!linhas || Aparar(linha).empty()) return;
    std::string l = linha;
    if (!mostraUsuario) {
        SubstituiTodos(l, Aparar(_paramsConfig.User_Name), "*****");
        SubstituiTodos(l, Aparar(_paramsConfig.Default_User_Name), "*****");
    }
    linhas->push_back(l);
}

std::vector<unsigned char> TFDScripts::SpbAcao(unsigned char acao) const {
    std::vector<unsigned char> spb{acao};
    TagTexto(spb, isc_spb_dbname, vDatabase_);
    return spb;
}

void TFDScripts::RodaServico(const std::vector<unsigned char>& spb, bool mostraUsuario, std::vector<std::string>* linhas,
                             std::string& erros) {
    auto lib = db::ClientLibrary::Load(clientLibrary_);
    try {
        Servico svc(*lib, AlvoServicos(), _paramsConfig.User_Name, _paramsConfig.Password);
        svc.Inicia(spb);
        svc.Linhas([&](const std::string& l) { Progresso(l, mostraUsuario, linhas); });
        svc.EsperaFim();
    } catch (const std::exception& e) {
        if (!Aparar(e.what()).empty()) erros += (erros.empty() ? "" : "\r") + std::string(e.what());
        throw;
    }
}

bool TFDScripts::execBackup(const std::string& pathBackupFile, bool showUserNameMsgProgress,
                            std::vector<std::string>* vMemoLines) {
    if (Aparar(pathBackupFile).empty()) return false;
    errorBackup_.clear();
    std::vector<unsigned char> spb = SpbAcao(isc_action_svc_backup);
    TagTexto(spb, isc_spb_bkp_file, Aparar(pathBackupFile));
    spb.push_back(isc_spb_verbose);
    RodaServico(spb, showUserNameMsgProgress, vMemoLines, errorBackup_);
    return true;
}

bool TFDScripts::execRestore(const std::string& pathBackupFile, bool showUserNameMsgProgress,
                             std::vector<std::string>* vMemoLines) {
    if (Aparar(pathBackupFile).empty()) return false;
    errorRestore_.clear();
    std::vector<unsigned char> spb{isc_action_svc_restore};
    TagTexto(spb, isc_spb_bkp_file, Aparar(pathBackupFile));
    TagTexto(spb, isc_spb_dbname, vDatabase_);
    TagNumero(spb, isc_spb_options, isc_spb_res_replace | isc_spb_res_use_all_space);
    uint32_t pagina = 0;
    try {
        pagina = static_cast<uint32_t>(std::stoul("0" + Aparar(_paramsConfig.PageSize)));
    } catch (...) {
        pagina = 0;
    }
    if (pagina > 0) TagNumero(spb, isc_spb_res_page_size, pagina);
    spb.push_back(isc_spb_verbose);
    RodaServico(spb, showUserNameMsgProgress, vMemoLines, errorRestore_);
    try {
        AguardaBaseDisponivel(std::chrono::minutes(2));
    } catch (const std::exception& e) {
        errorRestore_ += (errorRestore_.empty() ? "" : "\r") + std::string(e.what());
        throw;
    }
    return true;
}

void TFDScripts::AguardaBaseDisponivel(std::chrono::milliseconds limite) {
    struct Volta {
        TFDScripts& s;
        ~Volta() { s.ConfiguraCnx(false); }
    } volta{*this};
    ConfiguraCnx(true);
    const auto fim = std::chrono::steady_clock::now() + limite;
    for (;;) {
        try {
            conexao_->Open();
            conexao_->Close();
            return;
        } catch (const db::FbError& e) {
            if (!e.HasCode(isc_shutdown)) return;
            if (std::chrono::steady_clock::now() >= fim)
                throw std::runtime_error("A base de dados continua fechada (shutdown) e não pôde ser aberta: " +
                                         std::string(e.what()));
        } catch (const std::exception&) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool TFDScripts::execSweep(bool showUserNameMsgProgress, std::vector<std::string>* vMemoLines) {
    errorValidate_.clear();
    std::vector<unsigned char> spb = SpbAcao(isc_action_svc_repair);
    TagNumero(spb, isc_spb_options, isc_spb_rpr_sweep_db);
    RodaServico(spb, showUserNameMsgProgress, vMemoLines, errorValidate_);
    return true;
}

bool TFDScripts::execAnalyze(bool showUserNameMsgProgress, std::vector<std::string>* vMemoLines) {
    errorValidate_.clear();
    std::vector<unsigned char> spb = SpbAcao(isc_action_svc_repair);
    TagNumero(spb, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full | isc_spb_rpr_check_db);
    RodaServico(spb, showUserNameMsgProgress, vMemoLines, errorValidate_);
    return true;
}

bool TFDScripts::verifFD_addUsrDB() {
    auto lib = db::ClientLibrary::Load(clientLibrary_);
    std::vector<std::string> usuarios;
    {
        Servico svc(*lib, AlvoServicos(), _paramsConfig.Default_User_Name, _paramsConfig.Default_Password);
        svc.Inicia({isc_action_svc_display_user});
        usuarios = svc.Usuarios();
    }
    if (usuarios.empty()) return false;
    const std::string alvo = Maiusculas(Aparar(_paramsConfig.User_Name));
    for (const std::string& u : usuarios)
        if (Maiusculas(Aparar(u)) == alvo) return true;
    Servico svc(*lib, AlvoServicos(), _paramsConfig.Default_User_Name, _paramsConfig.Default_Password);
    std::vector<unsigned char> spb{isc_action_svc_add_user};
    TagTexto(spb, isc_spb_sec_username, Aparar(_paramsConfig.User_Name));
    TagTexto(spb, isc_spb_sec_password, _paramsConfig.Password);
    svc.Inicia(spb);
    return true;
}

}  // namespace qvor::datamodules
