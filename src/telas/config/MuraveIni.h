#pragma once
// MURAVE.INI, kept per client: the section named by the client's tax number holds the output folder of
// each fiscal year ("DIR" + year) and the municipality's SIAFI entry; section [PATH] the collector
// program, its kind and the court's schema folder. Every other line of the file is kept as it was.
// Also the parameter record of the court (CADCLI) with its read-only and edit states. No widgets.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DataModules/UInterceptadores.h"
#include "platform/db/Connection.h"

namespace qvor::shell {

struct ConfiguracaoPath {
    std::string dirSaida;                 // output folder of the fiscal year
    std::string fileTeste;                // test-collector path (no control shows it)
    std::string coletorOficial;           // collector program
    std::string xsdOficial;               // schema folder
    std::string coletorTipo = "NOVO";     // "NOVO" or "ANTIGO"
    std::string siafiCodigo;              // the municipality entry (name and code)
    int siafiItem = -1;                   // its position in the list (-1: none)
    bool ColetorNovo() const { return coletorTipo != "ANTIGO"; }
};

// The folder with a final separator: "\" unless the folder is written with "/" only (an empty text
// stays empty).
std::string PastaComSeparador(std::string pasta);

// MURAVE.INI in the folder the configuration-file resolver gives for it.
std::string CaminhoMuraveIni();

// One key of MURAVE.INI (arquivo: that file; empty: CaminhoMuraveIni()); "" when the file or the key is
// missing. The output folders ("DIR" + year), the SIAFI entry and the [PATH] keys are read through it.
std::string CAMINHO(const std::string& secao, const std::string& chave, const std::string& arquivo = {});

// The court's schema folder: [PATH] XSDOFICIAL of MURAVE.INI ("" when not set).
std::string RETORNA_CAMINHO_MURAVE(const std::string& arquivo = {});

// The largest XML file of another body or of a user's choice that the readers of such files take (the
// import, the XML viewer, the planning viewer), in bytes: [XML] TAMANHO_MAXIMO_IMPORTACAO_MB of MURAVE.INI
// (arquivo: that file; empty: CaminhoMuraveIni()), else 100 MB.
constexpr std::uintmax_t kTamanhoMaximoXmlPadraoMB = 100;
std::uintmax_t TamanhoMaximoXmlExterno(const std::string& arquivo = {});

class TMuraveIni {
public:
    // caminho: the full path of MURAVE.INI; cnpj: the client's CGC; ano: the fiscal year.
    TMuraveIni(std::string caminho, std::string cnpj, std::string ano);

    bool Existe() const;
    // The values of the file (defaults when it or a key is missing). With the output folder empty,
    // pastaPadrao() becomes the folder and is written at once.
    ConfiguracaoPath Carrega(const std::function<std::string()>& pastaPadrao);
    // Writes every key; the output folder gets its final separator. False when the file cannot be
    // written (nothing else is lost: the file keeps its earlier content).
    bool Salva(ConfiguracaoPath& c);
    const std::string& Caminho() const { return caminho_; }

private:
    bool EscreveDir(const std::string& pasta);
    std::string caminho_, cnpj_, ano_;
};

// The municipality list: each entry the name padded with blanks to 29 characters and the four-digit
// SIAFI code (33 characters); the code is characters 30 to 33.
struct MunicipioSIAFI {
    std::string nome;
    std::string codigo;
    std::string Entrada() const;
};
const std::vector<MunicipioSIAFI>& MunicipiosSIAFI();
std::string CodigoSIAFI(const std::string& entrada);

// The court parameters of the client record, edited by the parameter screen.
class TParametrosMuraveDados {
public:
    // mostraErro: shows the refused row's error (the restriction handler on screen).
    TParametrosMuraveDados(db::Connection& conexao, std::function<void(const std::string&)> mostraErro);
    void Abre();
    void Alterar();
    // Posts and applies the record in a transaction of its own; on a refusal rolls back, shows the
    // row's error and stays in edit mode (false).
    bool Confirmar();
    // Leaves edit mode keeping the typed values pending.
    void Cancelar() { editando_ = false; }
    // Closing the screen drops pending values.
    void Fecha();
    bool Editando() const { return editando_; }
    datamodules::TQueryPrograma& Consulta() { return qry_; }

private:
    db::Connection& conexao_;
    std::function<void(const std::string&)> mostraErro_;
    datamodules::TQueryPrograma qry_;
    bool editando_ = false;
};

}  // namespace qvor::shell
