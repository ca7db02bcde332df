/*
 * Turns the settings of QVOR.INI into concrete paths and keeps one process-wide paths object, to
 * which the free functions near the end delegate. A path request first settles which folder holds
 * QVOR.INI (profile, per-user copy or the executable's folder), then reads its keys and joins them
 * according to the kind code. The profile is cached in the object after its first lookup, while
 * the INI keys are requested again on each call. IniciaAmbientePrograma has to run before other
 * use: a paths object built on demand without it knows no command-line arguments and has
 * development mode off.
 */
#include "DataModules/UCaminhos.h"

#include "DataModules/UInterceptadores.h"
#include "platform/os/ErroConversao.h"

#include <cstdlib>
#include <iostream>
#include <mutex>

namespace qvor::datamodules {

using os::Aparar;
using os::ComSeparadorFinal;
using os::Maiusculas;
using os::Minusculas;

namespace {

const char* const kArquivoQvor = "QVOR.INI";

// Accepts an optional sign followed by one to nine digits, without trimming: "2024" gives 2024 and
// "-3" gives -3, while "", "+", "20a4" and a ten-digit number raise ErroConversao.
int ParaInteiro(const std::string& texto) {
    size_t i = 0;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) ++i;
    bool ok = i < texto.size();
    for (size_t k = i; k < texto.size(); ++k)
        if (texto[k] < '0' || texto[k] > '9') ok = false;
    // At most nine digits (999999999) keeps std::stoi inside a 32-bit int, so its own out_of_range
    // cannot arise here.
    if (ok && texto.size() - i <= 9) return std::stoi(texto);
    // a year or a kind suffix that is not a number is a conversion error, as every whole-number reader raises
    throw os::ErroConversao(texto, "'" + texto + "' não é um valor inteiro válido");
}

bool Comeca(const std::string& k, const char* prefixo) { return k.rfind(prefixo, 0) == 0; }

// A function-local static exists from the first call on, whatever the order in which other units
// initialise their globals.
std::function<void()>& InstaladorTelaExcecao() {
    static std::function<void()> f;
    return f;
}

}  // namespace

// The search runs on an upper-cased copy and its position cuts the original: "D:\Apps\qvor_8\EXE\"
// gives "D:\Apps\QVOR_8". The result then has no final separator, so callers add one before
// appending a folder. A path without the marker comes back unchanged.
std::string RaizProduto(const std::string& caminho) {
    const auto pos = Maiusculas(caminho).find("QVOR_8");
    if (pos == std::string::npos) return caminho;
    return caminho.substr(0, pos) + "QVOR_8";
}

// The default is worked out in the body because PastaExecutavel reads the executable path and the
// style from ctx_, which must be filled first.
TCaminhos::TCaminhos(ContextoCaminhos contexto) : ctx_(std::move(contexto)) {
    if (ctx_.raizPerfil.empty())
        ctx_.raizPerfil = ctx_.estilo == os::EstiloCaminho::Windows ? std::string("C:\\QVOR_8\\") : PastaExecutavel();
}

std::string TCaminhos::PastaExecutavel() const { return os::PastaDe(ctx_.caminhoExecutavel, ctx_.estilo); }

// "Ordvik.EXE" gives "ordvik"; the lower case lets CaminhoArquivoIni compare with a plain
// lower-case literal.
std::string TCaminhos::NomeExecutavel() const {
    std::string nome = Minusculas(os::NomeDe(ctx_.caminhoExecutavel, ctx_.estilo));
    const std::string ext = os::ExtensaoDe(nome);
    return nome.substr(0, nome.size() - ext.size());
}

std::string TCaminhos::VariavelAmbiente(const std::string& nome) const {
    return ctx_.ambiente ? ctx_.ambiente->Variavel(nome) : std::string();
}

// Needs a non-null ctx_.ini, unlike VariavelAmbiente, which answers empty text when the context
// has no environment.
std::string TCaminhos::LerQvor(const std::string& arquivo, const char* chave, const char* padrao) const {
    return ctx_.ini->LerTexto(arquivo, "QVOR", chave, padrao);
}

// The first argument that begins with "/perfil=", in any case, decides even when nothing follows
// the sign; PerfilBase takes that empty result as no profile given.
std::string TCaminhos::PerfilLinhaComando() const {
    for (const auto& a : ctx_.argumentos)
        if (a.size() >= 8 && os::IguaisSemCaixa(std::string_view(a).substr(0, 8), "/perfil=")) return Aparar(a.substr(8));
    return {};
}

std::optional<std::string> TCaminhos::PerfilDaLista() const {
    const char w = SepLocal();
    const auto conteudo = ctx_.arquivos->LerArquivo(PastaExecutavel() + "qvor_perfil.on");
    if (!conteudo) return std::nullopt;
    const std::string caminho = Minusculas(ctx_.caminhoExecutavel);
    const std::string nome = Minusculas(os::NomeDe(ctx_.caminhoExecutavel, ctx_.estilo));
    size_t ini = 0;
    // A last line without a line break is still read: fim becomes the size, and ini then passes
    // it, which ends the loop.
    while (ini <= conteudo->size()) {
        auto fim = conteudo->find('\n', ini);
        if (fim == std::string::npos) fim = conteudo->size();
        std::string linha = conteudo->substr(ini, fim - ini);
        ini = fim + 1;
        // The comment is cut before the search for "=", so a commented-out entry never matches; a
        // folder name therefore cannot contain "#".
        if (auto h = linha.find('#'); h != std::string::npos) linha.resize(h);
        const auto eq = linha.find('=');
        if (eq == std::string::npos) continue;
        const std::string chave = Minusculas(Aparar(linha.substr(0, eq)));
        std::string pasta = Aparar(linha.substr(eq + 1));
        if (chave.empty() || pasta.empty() || (chave != caminho && chave != nome)) continue;
        // Lets a list written with backslashes serve a Linux workstation too; done before the
        // drive test and the joining so that both see the final form.
        if (ctx_.estilo == os::EstiloCaminho::Linux)
            for (char& c : pasta) if (c == '\\') c = '/';
        if (!os::TemUnidade(pasta, ctx_.estilo)) pasta = PastaExecutavel() + pasta;
        pasta = ComSeparadorFinal(pasta, w);
        if (ctx_.arquivos->ExisteDiretorio(pasta)) return pasta;
        // The first matching line settles the matter: when its folder does not exist, later lines
        // for the same executable are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

// perfil_ has three states: unset means not looked up yet, empty text means looked up and none,
// other text is the folder. In development mode a "/perfil=" argument goes before the list file;
// outside it the argument is ignored.
std::string TCaminhos::PerfilBase() {
    if (perfil_) return *perfil_;
    if (ctx_.modoDesenvolvimento) {
        std::string v = PerfilLinhaComando();
        if (!v.empty()) {
            if (!os::TemUnidade(v, ctx_.estilo)) v = ctx_.raizPerfil + v;
            v = ComSeparadorFinal(v, SepLocal());
            if (ctx_.arquivos->ExisteArquivo(v + kArquivoQvor)) {
                perfil_ = v;
                return v;
            }
            const std::string texto = std::string("Perfil da linha de comando sem QVOR.INI:\r\n\r\n") + v + kArquivoQvor +
                                      "\r\n\r\n" + "Corrija o argumento " + "/perfil=" +
                                      " ou retire-o para usar o qvor_perfil.on.";
            if (ctx_.erroPerfil) ctx_.erroPerfil("QVOR - perfil de base", texto);
            // Reached when no erroPerfil is set or when it returns. Caching the empty profile
            // keeps the message from appearing again, and the list file is not consulted as a
            // substitute.
            perfil_ = std::string();
            return *perfil_;
        }
    }
    perfil_ = PerfilDaLista().value_or(std::string());
    return *perfil_;
}

std::string TCaminhos::PastaUsuario(bool cidade) const {
    const std::string appdata = VariavelAmbiente("APPDATA");
    if (Aparar(appdata).empty()) return {};
    // The separator follows the APPDATA value itself rather than the workstation style, so the
    // joined path does not mix the two.
    const std::string sep = appdata.find('/') != std::string::npos ? "/" : "\\";
    std::string pasta = appdata + sep + "Bresanto" + sep;
    const std::string dominio = Maiusculas(Aparar(VariavelAmbiente("USERDOMAIN")));
    const bool daFabrica = !ctx_.dominioFabricante.empty() && dominio == Maiusculas(ctx_.dominioFabricante);
    if (daFabrica || cidade) {
        std::string exe = PastaExecutavel();
        for (char& c : exe) if (c == ' ') c = '_';
        exe = Aparar(exe);
        std::vector<std::string> partes;
        size_t ini = 0;
        const char w = SepLocal();
        for (;;) {
            const auto pos = exe.find(w, ini);
            partes.push_back(exe.substr(ini, pos == std::string::npos ? std::string::npos : pos - ini));
            if (pos == std::string::npos) break;
            ini = pos + 1;
        }
        if (partes.size() > 2) {
            // The final separator of the folder leaves an empty last part, so the third from the
            // end is the parent of the executable's folder: "C:", "QVOR_8", "Cidade_Um", "EXE", ""
            // gives "Cidade_Um".
            const std::string cid = Aparar(partes[partes.size() - 3]);
            if (!cid.empty()) pasta += cid + sep;
        }
    }
    return pasta + "QVOR_8" + sep;
}

// The exception form's installer runs on each call, including those that come through
// CaminhoBaseDados, so it has to tolerate being repeated. One executable name is exempt.
std::string TCaminhos::CaminhoArquivoIni(const std::string& nomeArquivo) {
    if (NomeExecutavel() != "ordvik_servidor" && ctx_.instalaTelaExcecao) ctx_.instalaTelaExcecao();
    return PastaIni(nomeArquivo, true);
}

std::string TCaminhos::CaminhoArquivoIniSemPerfil(const std::string& nomeArquivo) { return PastaIni(nomeArquivo, false); }

// Tries the profile folder, then the per-user folder, then falls back to the executable's folder.
// The profile counts only when it holds the requested file, so two files of the same program may
// resolve to different folders.
std::string TCaminhos::PastaIni(const std::string& nomeArquivo, bool comPerfil) {
    const std::string exe = PastaExecutavel();
    if (comPerfil) {
        const std::string perfil = PerfilBase();
        if (!perfil.empty() && ctx_.arquivos->ExisteArquivo(perfil + nomeArquivo)) return perfil;
    }

    // The terminal-services switches are read from the executable's own QVOR.INI, not from the
    // profile's or the user's copy, since they decide whether a user copy is used at all.
    const std::string iniExe = exe + kArquivoQvor;
    const bool terminal = Aparar(LerQvor(iniExe, "TERMINAL_SERVICES", "N")) == "S";
    if (!terminal) return exe;
    const bool cidade = Aparar(LerQvor(iniExe, "TERMINAL_SERVICES_INSTALL_BRESANTO_CIDADE_QVOR_EXES", "N")) == "S";
    const std::string usuario = PastaUsuario(cidade);
    if (usuario.empty()) return exe;
    // The first use copies the file from the executable's folder. From then on the user's copy is
    // kept as it is, so later changes to the common file do not reach it. A failed creation or
    // copy falls back to the common folder.
    if (!ctx_.arquivos->ExisteArquivo(usuario + nomeArquivo)) {
        if (!ctx_.arquivos->CriarDiretorios(usuario)) return exe;
        if (!ctx_.arquivos->CopiarArquivo(exe + nomeArquivo, usuario + nomeArquivo)) return exe;
    }
    return ctx_.arquivos->ExisteArquivo(usuario + nomeArquivo) ? usuario : exe;
}

std::string TCaminhos::CaminhoBaseDados(const std::string& tipo) {
    const std::string arquivo = CaminhoArquivoIni(kArquivoQvor) + kArquivoQvor;
    const std::string Y = LerQvor(arquivo, "Ano");
    const std::string S = LerQvor(arquivo, "Servidor");
    const std::string SF = LerQvor(arquivo, "ServidorFOTOS");
    std::string ST = LerQvor(arquivo, "ServidorTABDEF");
    if (ST.empty()) ST = S;
    const std::string SO = LerQvor(arquivo, "SO_Servidor", "WINDOWS");
    const std::string CBD = LerQvor(arquivo, "Caminho_Base_Dados");
    const std::string CBF = LerQvor(arquivo, "Caminho_Base_Fotos");
    const std::string DS = LerQvor(arquivo, "Diretorio_Servidor");
    std::string CBT = LerQvor(arquivo, "Caminho_Base_Dados_TABDEF");
    if (CBT.empty()) CBT = RaizProduto(CBD);
    std::string DST = LerQvor(arquivo, "Diretorio_Servidor_TABDEF");
    if (Aparar(DST).empty()) DST = DS;
    std::string DSF = LerQvor(arquivo, "Diretorio_Servidor_FOTOS");
    if (Aparar(DSF).empty()) DSF = DS;

    const char p = SO == "LINUX" ? '/' : '\\';
    const std::string P(1, p);
    const char w = SepLocal();
    const std::string W(1, w);
    const std::string k = Maiusculas(tipo);

    // Y shifted by a number of years
    auto ano = [&](int delta) { return std::to_string(ParaInteiro(Y) + delta); };
    // the decimal suffix after the first two characters, or the given default
    auto sufixo = [&](int semSufixo) { return k.size() > 2 ? ParaInteiro(k.substr(2)) : semSufixo; };
    auto fotos = [&](const std::string& cbf) {
        return Maiusculas(Aparar(os::ExtensaoDe(cbf))) == ".FDB" ? cbf : cbf + "FOTOS" + P + "QVORFOTOS.FDB";
    };
    // A path request can therefore touch the disk: kinds that name working folders create them,
    // and raise ErroCaminho when that fails.
    auto criar = [&](const std::string& pasta) {
        if (!ctx_.arquivos->ExisteDiretorio(pasta) && !ctx_.arquivos->CriarDiretorios(pasta))
            throw ErroCaminho("Não é possível criar o diretório: " + pasta);
    };
    auto criado = [&](const std::string& pasta) {
        criar(pasta);
        return pasta;
    };

    // With a server configured, kinds for the database engine build on CBD, the folder as the
    // server sees it, and kinds for file access build on DS, the same data as this workstation
    // sees it.
    if (!S.empty()) {
        const std::string SB = S + ":" + CBD + "ARQ";
        if (k == "D") return DS + "ARQ" + Y + W;
        if (k == "DF") return DSF + "FOTOS" + W;
        if (k == "B") return SB + Y + P;
        if (k == "BF") return SF + ":" + fotos(CBF);
        // Here the number after the prefix counts years, one when absent: for 2024, "DA" gives
        // 2023 and "DA2" gives 2022.
        if (Comeca(k, "DA")) return DS + "ARQ" + ano(-sufixo(1)) + W;
        if (Comeca(k, "DS")) return DS + "ARQ" + ano(sufixo(1)) + W;
        if (Comeca(k, "BA")) return SB + ano(-sufixo(1)) + P;
        if (Comeca(k, "BP")) return SB + ano(sufixo(1)) + P;
        if (Comeca(k, "BS")) return SB + ano(sufixo(1)) + P;
        // In these kinds the digit in the middle is the number of years back: "B3A" for 2024 gives
        // 2021. Text after the "A" is ignored.
        for (int d = 2; d <= 5; ++d)
            if (Comeca(k, ("B" + std::to_string(d) + "A").c_str())) return SB + ano(-d) + P;
        if (k == "TD") return criado(ComSeparadorFinal(RaizProduto(DST), w) + "TABDEF" + W);
        if (k == "TB") return ST + ":" + ComSeparadorFinal(CBT, p) + "TABDEF" + P;
        if (k == "BK") return CBD + "ARQ" + Y + P;
        if (k == "BKF") return fotos(CBF);
        if (k == "BKA") return CBD + "ARQ" + ano(-1) + P;
        if (k == "BKT") return CBD + "ARQ" + Y + P + "TEMP" + P;
        if (k == "BKAD") return criado(DS + "ARQ" + Y + W + "BCK" + W);
        // The folder is created through DS but answered through CBD, because the server is the one
        // that will use the path. Both settings must lead to the same place.
        if (k == "BKAB") {
            criar(DS + "ARQ" + Y + W + "BCK" + W);
            return CBD + "ARQ" + Y + W + "BCK" + W;
        }
        if (k == "AP") return DS;
        if (k == "TPD") return criado(DS + "ARQ" + Y + W + "TEMP" + W);
        if (k == "TPB") {
            criar(DS + "ARQ" + Y + W + "TEMP" + W);
            return CBD + "ARQ" + Y + W + "TEMP" + W;
        }
        if (k == "DE") return criado(DS + "ARQ" + Y + W + "EXPORTA" + W);
        if (k == "DI") return criado(DS + "ARQ" + Y + W + "IMPORTA" + W);
        if (k == "RTM") return criado(DS + "RTM" + W);
        if (k == "EXE") return ComSeparadorFinal(RaizProduto(DS), w);
        return {};
    }

    // Without a server there is one view of the disk, so database and folder kinds share the same
    // path: "B", "D" and "BK" coincide, as do "BKAD" and "BKAB".
    const std::string LB = CBD + "ARQ";
    if (k == "B" || k == "D" || k == "BK") return LB + Y + P;
    if (Comeca(k, "BA") || Comeca(k, "DA")) return LB + ano(-sufixo(1)) + P;
    for (int d = 2; d <= 4; ++d)
        if (Comeca(k, ("B" + std::to_string(d) + "A").c_str())) return LB + ano(-d) + P;
    if (k == "AP") return CBD;
    if (k == "BKAD" || k == "BKAB") return criado(LB + Y + P + "BCK" + P);
    if (k == "TPB" || k == "TPD") return criado(LB + Y + P + "TEMP" + P);
    if (k == "DE") return criado(LB + Y + P + "EXPORTA" + P);
    if (k == "DI") return criado(LB + Y + P + "IMPORTA" + P);
    if (k == "RTM") return criado(CBD + "RTM" + P);
    if (k == "EXE") return ComSeparadorFinal(RaizProduto(CBD), p);
    // "TD" and "TB" end here, and the folder is not created.
    return ComSeparadorFinal(RaizProduto(CBD), p) + "TABDEF" + P;
}

bool TCaminhos::TestaConexaoBase(const std::string& nomeArquivo, const std::string& tipo) {
    std::unique_ptr<db::Connection> aberta;
    return TestaConexaoBase(nomeArquivo, tipo, aberta);  // the test's connection closes on the way out
}

// The first capital "D" of the kind turns into "B", so a caller may pass the folder kind of the
// same data: "DA2" is tested as "BA2" and "TD" as "TB". Errors while working out the path, such as
// a year that is not a number, also come back as false.
bool TCaminhos::TestaConexaoBase(const std::string& nomeArquivo, const std::string& tipo,
                                 std::unique_ptr<db::Connection>& aberta) {
    aberta.reset();
    try {
        std::string t = tipo;
        if (auto pos = t.find('D'); pos != std::string::npos) t[pos] = 'B';
        const std::string banco = CaminhoBaseDados(t) + nomeArquivo;
        if (ctx_.abreBanco) return ctx_.abreBanco(banco);
        // the database user configured for the program's connections
        const auto credenciais = TCredenciaisBase::DoIni(*ctx_.ini, CaminhoArquivoIni(kArquivoQvor) + kArquivoQvor);
        aberta = AbreBancoTeste(banco, credenciais);
        return aberta != nullptr;
    } catch (...) {
        return false;
    }
}

namespace {

// Guards the pointer to the paths object, not the object's own state; it is released before the
// object is used.
std::mutex& MutexPrograma() {
    static std::mutex m;
    return m;
}

std::unique_ptr<TCaminhos>& CaminhosAtuais() {
    static std::unique_ptr<TCaminhos> c;
    return c;
}

}  // namespace

// The context carries plain pointers to these three objects, so they are static and shared by the
// contexts built here. ini is built over arquivos and has to come after it.
ContextoCaminhos ContextoDoProcesso(const std::vector<std::string>& argumentos, bool modoDesenvolvimento) {
    static os::SistemaArquivosReal arquivos;
    static os::AmbienteProcesso ambiente;
    static os::FonteIniArquivos ini(arquivos);
    ContextoCaminhos c;
    c.arquivos = &arquivos;
    c.ambiente = &ambiente;
    c.ini = &ini;
    c.estilo = os::EstiloLocal();
    c.caminhoExecutavel = os::CaminhoExecutavel();
    c.argumentos = argumentos;
    c.modoDesenvolvimento = modoDesenvolvimento;
    c.dominioFabricante = ambiente.Variavel("QVOR_DOMINIO_FABRICANTE");
    // Looks up the installer when called, so the form may register after the paths object is
    // built.
    c.instalaTelaExcecao = [] { InstalaTelaExcecao(); };
    c.erroPerfil = [](const std::string& titulo, const std::string& texto) {
        std::cerr << titulo << "\n" << texto << std::endl;
        std::exit(1);
    };
    return c;
}

// The reference outlives the lock, and DefinirCaminhosPrograma destroys the object behind it. Do
// not keep it across a replacement.
TCaminhos& CaminhosPrograma() {
    std::lock_guard<std::mutex> l(MutexPrograma());
    auto& c = CaminhosAtuais();
    if (!c) c = std::make_unique<TCaminhos>(ContextoDoProcesso({}, false));
    return *c;
}

// Replacing the object also drops its cached profile. With null, the next CaminhosPrograma builds
// a default one.
void DefinirCaminhosPrograma(std::unique_ptr<TCaminhos> caminhos) {
    std::lock_guard<std::mutex> l(MutexPrograma());
    CaminhosAtuais() = std::move(caminhos);
}

// The options come first so that the dataset rules and the paths object work from the same
// development-mode value.
void IniciaAmbientePrograma(const std::vector<std::string>& argumentos) {
    const os::AmbienteProcesso ambiente;
    const TOpcoesPrograma opcoes = TOpcoesPrograma::DaLinhaComando(argumentos, ValorModoDesenvolvimento(ambiente));
    DefinirOpcoesPrograma(opcoes);
    InstalaRegrasPrograma();
    DefinirCaminhosPrograma(std::make_unique<TCaminhos>(ContextoDoProcesso(argumentos, opcoes.modoDesenvolvimento)));
}

std::string CaminhoArquivoIni(const std::string& nomeArquivo) { return CaminhosPrograma().CaminhoArquivoIni(nomeArquivo); }
std::string CaminhoBaseDados(const std::string& tipo) { return CaminhosPrograma().CaminhoBaseDados(tipo); }
// The folder's year comes from Ano in QVOR.INI and the file's from the argument, so they agree
// only when anoExercicio equals Ano: 2024 gives ARQ2023 and QVOR2023.FDB.
std::string CaminhoBancoAnterior(int anoExercicio) {
    return CaminhoBaseDados("BA") + "QVOR" + std::to_string(anoExercicio - 1) + ".FDB";
}
bool TestaConexaoBase(const std::string& nomeArquivo, const std::string& tipo) {
    return CaminhosPrograma().TestaConexaoBase(nomeArquivo, tipo);
}
bool TestaConexaoBase(const std::string& nomeArquivo, const std::string& tipo, std::unique_ptr<db::Connection>& aberta) {
    return CaminhosPrograma().TestaConexaoBase(nomeArquivo, tipo, aberta);
}
std::string PerfilBase() { return CaminhosPrograma().PerfilBase(); }
std::string PerfilLinhaComando() { return CaminhosPrograma().PerfilLinhaComando(); }
std::string NomeExecutavel() { return CaminhosPrograma().NomeExecutavel(); }
std::string VariavelAmbiente(const std::string& nome) { return CaminhosPrograma().VariavelAmbiente(nome); }

void DefinirInstaladorTelaExcecao(std::function<void()> instalador) { InstaladorTelaExcecao() = std::move(instalador); }
void InstalaTelaExcecao() {
    if (InstaladorTelaExcecao()) InstaladorTelaExcecao()();
}

}  // namespace qvor::datamodules
