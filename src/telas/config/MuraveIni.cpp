/*
 * Reads and writes the per-client settings of MURAVE.INI and keeps the court's parameter record in
 * a cached query. Each write of the file loads it whole, changes the keys concerned and saves it
 * again, so other sections survive. The record goes through Abre, Alterar and Confirmar, with
 * Fecha at the end; typed values stay in the query until Confirmar applies them in one
 * transaction. The free functions read the file afresh at each call, so they see a saved change at
 * once.
 */
#include "telas/config/MuraveIni.h"

#include <sstream>

#include "DataModules/UCadCli.h"
#include "DataModules/UCaminhos.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "shell/RotinasGerais.h"

namespace qvor::shell {

extern const char* const DadosMunicipiosSIAFI;

std::string PastaComSeparador(std::string pasta) {
    if (pasta.empty()) return pasta;
    // "/srv/xml" becomes "/srv/xml/" and "C:\xml" becomes "C:\xml\". A text with both kinds, or
    // with neither, gets "\"; one that already ends in the chosen separator is unchanged.
    const bool soBarra = pasta.find('/') != std::string::npos && pasta.find('\\') == std::string::npos;
    const char sep = soBarra ? '/' : '\\';
    if (pasta.back() != sep) pasta += sep;
    return pasta;
}

std::string CaminhoMuraveIni() {
    return os::Juntar(datamodules::CaminhoArquivoIni("MURAVE.INI"), "MURAVE.INI", os::Separador(os::EstiloLocal()));
}

std::string CAMINHO(const std::string& secao, const std::string& chave, const std::string& arquivo) {
    auto ini = os::ArquivoIni::Ler(arquivo.empty() ? CaminhoMuraveIni() : arquivo);
    return ini ? ini->LerTexto(secao, chave, "") : std::string();
}

std::string RETORNA_CAMINHO_MURAVE(const std::string& arquivo) { return CAMINHO("PATH", "XSDOFICIAL", arquivo); }

std::uintmax_t TamanhoMaximoXmlExterno(const std::string& arquivo) {
    std::uintmax_t mb = kTamanhoMaximoXmlPadraoMB;
    if (const auto ini = os::ArquivoIni::Ler(arquivo.empty() ? CaminhoMuraveIni() : arquivo)) {
        const std::string t = os::Aparar(ini->LerTexto("XML", "TAMANHO_MAXIMO_IMPORTACAO_MB", ""));
        // Only digits, at most eight of them and above zero, are taken, so std::stoul can neither
        // throw nor overflow. "250" gives 262144000 bytes; "0", "-5" or "1.5" leave the default of
        // 104857600.
        if (!t.empty() && t.size() < 9 && t.find_first_not_of("0123456789") == std::string::npos && std::stoul(t) > 0)
            mb = std::stoul(t);
    }
    return mb * 1024 * 1024;
}

TMuraveIni::TMuraveIni(std::string caminho, std::string cnpj, std::string ano)
    : caminho_(std::move(caminho)), cnpj_(std::move(cnpj)), ano_(std::move(ano)) {}

bool TMuraveIni::Existe() const { return os::EncontrarSemCaixa(caminho_).has_value(); }

bool TMuraveIni::EscreveDir(const std::string& pasta) {
    // A file that cannot be read starts as an empty one. The key carries the year, so year "2010"
    // writes DIR2010 and leaves the folders of other years alone.
    os::ArquivoIni ini = os::ArquivoIni::Ler(caminho_).value_or(os::ArquivoIni());
    ini.EscreverTexto(cnpj_, "DIR" + ano_, pasta);
    return ini.Salvar(os::EncontrarSemCaixa(caminho_).value_or(caminho_));
}

ConfiguracaoPath TMuraveIni::Carrega(const std::function<std::string()>& pastaPadrao) {
    ConfiguracaoPath c;
    if (auto ini = os::ArquivoIni::Ler(caminho_)) {
        c.dirSaida = ini->LerTexto(cnpj_, "DIR" + ano_);
        c.fileTeste = ini->LerTexto("PATH", "FILETESTE");
        c.coletorOficial = ini->LerTexto("PATH", "COLETOROFICIAL");
        c.xsdOficial = ini->LerTexto("PATH", "XSDOFICIAL");
        // Any stored text other than exactly "ANTIGO" counts as the new kind, so the field holds
        // one of two values.
        c.coletorTipo = ini->LerTexto("PATH", "COLETORTIPO", "NOVO") == "ANTIGO" ? "ANTIGO" : "NOVO";
        c.siafiCodigo = ini->LerTexto(cnpj_, "SIAFI_CODIGO");
        // a position that is not a whole number selects no municipality (never the number it begins with)
        try {
            c.siafiItem = StrToInt(ini->LerTexto(cnpj_, "SIAFI_ITEM", "-1"));
        } catch (const ErroConversao&) {
            c.siafiItem = -1;
        }
    }
    if (c.dirSaida.empty() && pastaPadrao) {
        c.dirSaida = pastaPadrao();
        if (!c.dirSaida.empty()) EscreveDir(c.dirSaida);
    }
    return c;
}

bool TMuraveIni::Salva(ConfiguracaoPath& c) {
    // The caller's structure is changed too, so that the screen can show the folder as it was
    // written.
    c.dirSaida = PastaComSeparador(c.dirSaida);
    os::ArquivoIni ini = os::ArquivoIni::Ler(caminho_).value_or(os::ArquivoIni());
    ini.EscreverTexto(cnpj_, "DIR" + ano_, c.dirSaida);
    ini.EscreverTexto("PATH", "FILETESTE", c.fileTeste);
    ini.EscreverTexto("PATH", "COLETOROFICIAL", c.coletorOficial);
    ini.EscreverTexto("PATH", "XSDOFICIAL", c.xsdOficial);
    ini.EscreverTexto("PATH", "COLETORTIPO", c.ColetorNovo() ? "NOVO" : "ANTIGO");
    ini.EscreverTexto(cnpj_, "SIAFI_CODIGO", c.siafiCodigo);
    ini.EscreverTexto(cnpj_, "SIAFI_ITEM", std::to_string(c.siafiItem));
    return ini.Salvar(os::EncontrarSemCaixa(caminho_).value_or(caminho_));
}

std::string MunicipioSIAFI::Entrada() const {
    std::string e = nome;
    if (e.size() < 29) e.append(29 - e.size(), ' ');
    return e + codigo;
}

const std::vector<MunicipioSIAFI>& MunicipiosSIAFI() {
    // Built once, at the first call, from lines of name, tab and code; a line without a tab is
    // skipped. SIAFI_ITEM stores a position in this list, so the order of the text matters.
    static const std::vector<MunicipioSIAFI> lista = [] {
        std::vector<MunicipioSIAFI> r;
        std::istringstream in(DadosMunicipiosSIAFI);
        std::string linha;
        while (std::getline(in, linha)) {
            if (!linha.empty() && linha.back() == '\r') linha.pop_back();
            auto tab = linha.find('\t');
            if (tab == std::string::npos) continue;
            r.push_back({linha.substr(0, tab), linha.substr(tab + 1)});
        }
        return r;
    }();
    return lista;
}

// Offset 29 is where Entrada puts the code after padding the name. A text under 33 characters,
// such as the blank choice, has no code and gives "".
std::string CodigoSIAFI(const std::string& entrada) { return entrada.size() >= 33 ? entrada.substr(29, 4) : std::string(); }

// --- Parameters ------------------------------------------------------------------------------------

TParametrosMuraveDados::TParametrosMuraveDados(db::Connection& conexao, std::function<void(const std::string&)> erro)
    : conexao_(conexao), mostraErro_(std::move(erro)), qry_(conexao, "QrParametros") {
    // The key travels with the record so that its changes can be written back.
    qry_.SetSQL("SELECT PREF_MURAVE, VINC_MURAVE, VINC_PREVRECORC_MURAVE, VINC_CRODES_MURAVE, ZMV_TIPOBALANC, "
                "INDICADOR_MURAVE, ZMV_SOMAMETA, PK_CADCLI FROM CADCLI" +
                datamodules::FiltraDBPadrao("", "WHERE"));
    qry_.SetCachedUpdates(true);
}

void TParametrosMuraveDados::Abre() {
    qry_.Close();
    qry_.Open();
    editando_ = false;
}

void TParametrosMuraveDados::Alterar() {
    if (!qry_.IsOpen()) qry_.Open();
    if (qry_.IsEmpty()) return;
    // A record still in edit after Cancelar is not put in edit again; its typed values are simply
    // taken up once more.
    if (qry_.State() == db::DatasetState::Browse) qry_.Edit();
    editando_ = true;
}

bool TParametrosMuraveDados::Confirmar() {
    db::Transaction tr(conexao_);
    db::TransactionGuard guarda(tr);
    qry_.SetTransaction(&tr);
    // Declared after the guard, so it is destroyed before it: the query lets go of the transaction
    // while that object still exists, on every way out.
    struct Solta {
        db::Query& q;
        ~Solta() { q.SetTransaction(nullptr); }
    } solta{qry_};
    try {
        if (qry_.State() == db::DatasetState::Edit || qry_.State() == db::DatasetState::Insert) qry_.Post();
        if (qry_.ApplyUpdates(0) > 0) {
            guarda.Rollback();
            // The message is copied out before the record is put back in edit for the user to
            // correct.
            std::string erro = qry_.UpdateErrors().empty() ? std::string() : qry_.UpdateErrors().front().message;
            if (qry_.RecordCount() > 0) qry_.Edit();
            if (mostraErro_) mostraErro_(erro);
            return false;
        }
        guarda.Commit();
        // The pending changes are dropped from the cache only after the database has committed
        // them.
        qry_.CommitUpdates();
    } catch (const std::exception& e) {
        guarda.Rollback();
        if (qry_.State() == db::DatasetState::Browse && qry_.RecordCount() > 0) qry_.Edit();
        if (mostraErro_) mostraErro_(e.what());
        return false;
    }
    editando_ = false;
    return true;
}

void TParametrosMuraveDados::Fecha() {
    // The open edit is cancelled first, then the changes already posted to the cache, and only
    // then is the query closed.
    if (qry_.State() == db::DatasetState::Edit || qry_.State() == db::DatasetState::Insert) qry_.Cancel();
    if (qry_.IsOpen()) qry_.CancelUpdates();
    qry_.Close();
    editando_ = false;
}

}  // namespace qvor::shell
