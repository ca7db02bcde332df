#pragma once
// TVerificacoesCadastro: the registration-data rules. One object answers whether a source-of-funds
// classification, an application code or a national-treasury code is accepted by the audit court of
// the client's state in the client's fiscal year, and holds the reference-table loaders' work.
//
// It has three connections of its own (fiscal year, chart of accounts, previous year), with the
// program's connection defaults and the installation's database login, WIN1252, dialect 3 and CHAR
// columns trimmed. The fiscal year's one is opened at creation; each time it connects it stores the
// partition in the session context "_DB" and switches the database's row log off ("SESSION_LOG" 'N');
// destroying the checker switches it on again. Any rule may close all three (FechaConexoes); the next
// query reconnects.
//
// The client values (UF, fiscal year, tax number, CORR_EXTRA, PCASP) are read once at creation. A
// partition below zero means a single-body database; creating the checker so on a database with more
// than one client row is refused. Every statement on the fiscal year's database ends with the
// partition condition of MontaFiltroDB.
//
// The work components keep their names ("CDS_AUX_TEMP", ...), which the data layer's errors carry.
// The checker runs on one thread; its operations must not run interleaved. Codes and years read as
// numbers raise os::ErroConversao ("'<code>' is not a valid integer value"), which the rules pass on;
// database errors pass on too, after each rule's clean-up. Only the reference-table loaders write (below).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DataModules/UInterceptadores.h"
#include "platform/db/Connection.h"

namespace qvor::shell {
class INotificador;
}

namespace qvor::rules {

class TTabelaFaixas;
struct TFaixaRegra;
struct TLeituraCodigo;

// What the installation gives the checker besides the databases.
struct TConfiguracaoVerificacoes {
    datamodules::TCredenciaisBase credenciais;  // the database login (never logged)
    // The tax number of the one MG municipal chamber exempt from the revenue-code links up to 2017,
    // as the client record writes it; empty: no body is exempt.
    std::string cnpjCamaraIsentaMG;
    // Where the loaders tell the user something (not owned; none: nothing is shown).
    shell::INotificador* notificador = nullptr;
};

// The installation setting of the exempt chamber's tax number: QVOR.INI, section [QVOR], key
// "CNPJ_Camara_Isenta_MG" (no built-in value). The chart rules' twin setting reads the same key.
std::string CnpjCamaraIsentaMG(const os::IFonteIni& ini, const std::string& caminhoQvorIni);

// The work trio of a client dataset: the query, its provider's name and the in-memory table.
struct TTrioTrabalho {
    TTrioTrabalho(db::Connection* conexao, const char* query, const char* provedor, const char* tabela);
    datamodules::TQueryPrograma Q;
    std::string NomeProvedor;
    datamodules::TMemTablePrograma CDS;
};

class TVerificacoesCadastro {
public:
    // CodEmpresa: the company code; StrConn / StrConnPCASP: the fiscal year's and the chart's databases;
    // _DB: the partition, or -1 for a single-body database. A failure (a database error, the refusal
    // of a missing partition) passes on; what was built is released first.
    TVerificacoesCadastro(std::string CodEmpresa, std::string StrConn, std::string StrConnPCASP,
                          bool UtilizaPlanoPadrao, int _DB, TConfiguracaoVerificacoes configuracao = {});
    ~TVerificacoesCadastro();
    TVerificacoesCadastro(const TVerificacoesCadastro&) = delete;
    TVerificacoesCadastro& operator=(const TVerificacoesCadastro&) = delete;

    // --- core ---
    // The after-connect steps of the fiscal year's connection.
    void afterconection(db::Connection& sender);
    void FechaConexoes();
    const std::string& Erros() const { return VErros; }
    // The partition condition: empty for a partition below zero, else " " + [" " + connector + " "] +
    // [alias + "."] + "DB = n " (alias and connector trimmed).
    std::string MontaFiltroDB(const std::string& alias, const std::string& conector) const;

    const std::string& GetUF() const { return UF; }
    const std::string& GetMexer() const { return Mexer; }
    const std::string& GetCGC() const { return CGC; }
    const std::string& GetEmpresa() const { return Empresa; }
    int GetDB() const { return FDB; }
    shell::INotificador* Notificador() const { return configuracao_.notificador; }
    // The fiscal year's connection (its session context is the checker's).
    db::Connection& GetConexao() { return *Conexao; }

    // --- revenue-to-source links and the MG court's lookups ---
    // The values of CampoFonteRetorno of the links of the revenue code, joined by ", " (in MG and GO).
    // CampoSQL must be a column of TABRECEITA_FONTE and CampoFonteRetorno an SQL name; Filtros ("FRG=v",
    // "FRC=v") restrict GO's links. The three connections are closed at the end, on every path.
    std::string RetornaFiltroVincReceita(const std::string& Codre, const std::string& CampoSQL,
                                         const std::string& CampoFonteRetorno,
                                         const std::vector<std::string>* Filtros = nullptr);
    // " AND ((<CampoSQL> LIKE '110%') OR ...) " over the linked values' digits, or empty. CampoSQL is a
    // column name, with an alias or without.
    std::string MontaFiltroVinculoReceitaFonte(const std::string& CampoSQL, const std::string& Codre,
                                               const std::string& CampoFonteRetorno,
                                               const std::vector<std::string>* Filtros = nullptr);
    bool ValidaVinculoReceitaFonte(const std::string& Codre, const std::string& Fonte,
                                   const std::string& CampoFonteRetorno,
                                   const std::vector<std::string>* Filtros = nullptr);
    bool UtilizaVinculoReceitaFonte();
    bool Verifica_CamaraTirvelMG();
    std::string RetornaFoniduso_SICOMMG(const std::string& VINGRUPO);
    std::string RetornaFongrupo_SICOMMG(const std::string& VINGRUPO);

    // --- application-code groups ---
    bool VERIFICA_GRUPO_VINCULO(const std::string& X, bool ARestos);

    // --- extra sources ---
    bool Existe_Fonte_Extra();
    bool Obriga_fonte_extra_tce();
    std::string Retorna_Fonte_Extra(const std::string& AtpFonte);
    bool Fonte_Extra_Valida(const std::string& AtpFonte, const std::string& AFonte);
    bool Valida_Fonte_Extra(const std::string& Foninduso, const std::string& FONGRUPO, const std::string& Foncodigo,
                            const std::string& FONRO, const std::string& VINGRUPO, const std::string& VINCODIGO,
                            const std::string& TipoValidacao, std::string& MsgErro);
    bool Valida_Fonte_Orcam(const std::string& Foninduso, const std::string& FONGRUPO, const std::string& Foncodigo,
                            const std::string& FONRO, const std::string& VINGRUPO, const std::string& VINCODIGO,
                            const std::string& TipoValidacao, std::string& MsgErro);

    // --- national-treasury sources ---
    bool VALIDA_FONTESTN(const std::string& F);
    bool VALIDA_COMPL_FONTESTN(const std::string& F);
    std::string RETORNA_LISTA_FONTE_STN();
    std::string RETORNA_FONTE_STN(const std::string& FONTE_STN);
    std::string RETORNA_FONTE_STN_TCE(const std::string& FONIDUSO, const std::string& FONGRUPO,
                                      const std::string& FONCODIGO, const std::string& FONRO,
                                      const std::string& FONTE_STN);
    std::string RETORNA_COMPL_STN_TCE(const std::string& FONCODIGO, const std::string& FONRO,
                                      const std::string& COMPLEMENTO_STN);
    // --- source-classification codes, functions and sub-functions ---
    // Whether the court of the client's state accepts the code in the fiscal year: pure rules of UF,
    // Mexer and the standard-chart flag (and, in MG, the exempt chamber); a code the rule reads as a
    // number and that is none raises os::ErroConversao.
    bool VALIDA_IDUSO_FR(const std::string& X);
    bool VALIDA_GRUPO_FR(const std::string& X);
    bool VALIDA_CODIGO_FR(const std::string& X);
    bool VALIDA_FONRO_FR(const std::string& X);
    // Functions and sub-functions read the code's digits alone; ANO (when not empty) is the fiscal year
    // the sub-function is judged by.
    bool VALIDA_FUNCAO(const std::string& X);
    bool VALIDA_SUBFUNCAO(const std::string& X, const std::string& ANO);

    // --- application codes ---
    // Whether the court of the client's state (SP, ES, RN, RR; any other accepts all) accepts the
    // application code VINGRUPO / VINCODIGO in the fiscal year. INVALIDAVINCODIGOZERO: SP refuses the zero
    // code of groups 800–804 and 900–903 from 2026; ARestos: SP's lists of carried-over balances from 2027.
    bool VALIDA_APLICACAO(const std::string& VINGRUPO, const std::string& VINCODIGO, bool INVALIDAVINCODIGOZERO,
                          bool ARestos);

    // --- Piauí: the auxiliary table of SAGRES (the state is not looked at) ---
    // Whether the source FONGRUPO may take the complement FONRO (empty: "0000"); a refusal leaves its text
    // in MSG, which is emptied at entry. Before 2020 the table has no rows: every pair is accepted.
    bool VALIDA_COMPL_FONTE_SAGRES_PI(const std::string& FONGRUPO, const std::string& FONRO, std::string& MSG,
                                      const std::string& TIPO_ENTIDADE);
    // Whether the application-code group VINGRUPO may be used with the source FONGRUPO.
    bool VALIDA_VINGRUPO_SAGRES_PI(const std::string& FONGRUPO, const std::string& VINGRUPO, std::string& MSG);

    // --- MA compositions, function/sub-function pairs and groups ---
    // The accepted compositions of the fiscal year in ascending order; nothing when `uf` is not "MA" or
    // the year is before 2018.
    std::optional<std::vector<std::string>> Composicoes(const std::string& uf);
    // Whether the composition is accepted (MA 2018–2020); there the four values come back padded with
    // zeros on the left to their widths (never shortened).
    bool Composicao_valida(std::string& Foniduso, std::string& FONGRUPO, std::string& Foncodigo, std::string& FONRO);
    // The accepted compositions that contain Desdobro, for a message: each followed by two blanks, a
    // carriage return before the first one appended after five or more were walked since the last break.
    std::string Composicao_valida_string(const std::string& Desdobro);
    bool VALIDA_FUNCAOSUBFUNCAO(const std::string& F, const std::string& S);
    bool VALIDA_VINGRUPO(const std::string& VINGRUPO);

    // --- child-budget areas (OCA) ---
    // "NEX", "EXC" or empty, for a function and sub-function.
    std::string RetornaGrupo_OCA(const std::string& AFuncao, const std::string& ASubFuncao);
    // The areas a function and sub-function may take, or the sub-areas of an area, in the order the rules
    // add them: Tp "D" the texts ("2.2 - Ensino Fundamental"), "V" the codes ("2.2"), anything else none.
    // LimpaCampos has no effect.
    std::vector<std::string> CarregaComboarea_OCA(const std::string& Funcao, const std::string& SubFuncao,
                                                  const std::string& Tp, bool LimpaCampos);
    std::vector<std::string> CarregaComboSubArea_OCA(const std::string& Area, const std::string& Tp, bool LimpaCampos,
                                                     const std::string& funcao, const std::string& subfuncao);

    // --- the court's chart of accounts and the municipalities' coordinates ---
    // Whether CONPLA_TCE has to be loaded again: empty, or an account of the current chart missing or one
    // of an outdated chart present, by the probes of the state, fiscal year and standard-chart flag. Only
    // reads; the three connections are closed at the end, on every path, and a database error passes on.
    bool VERIFICA_SE_ATUALIZA_PLANO();
    // The municipality's range as a text to show ("Latitude entre: <min> e <max>", display format), or
    // empty (a blank code: no query). In MG the range is shown with its sign turned round.
    std::string GetIntervaloLatitude(const std::string& CodCidade_IBGE);
    std::string GetIntervaloLongitude(const std::string& CodCidade_IBGE);
    // Whether the coordinate ("," or "." as the decimal separator; in MG compared negated) lies in the
    // municipality's range, bounds included; a blank code or coordinate is accepted without a query, an
    // unknown code refused. Errors go to the notifier and give false.
    bool LatitudePermitida(const std::string& CodCidade_IBGE, const std::string& Latitude);
    bool LongitudePermitida(const std::string& CodCidade_IBGE, const std::string& Longitude);

    // --- consistency of the registration data ---
    // The sheet checks: the source classification, application code and national-treasury source of the
    // revenue, expense and extra sheets, each sheet from 9000 on against its extra sheet, and the bank
    // accounts' details. Empty classification fields of extra sheets are completed first (and, in RO or
    // with CONTAS/HABIL_FONRO "S", the detailed source aligned both ways), in one transaction committed
    // before the findings are returned; a failure rolls it back and passes on. The three connections are
    // closed at the end, on every path.
    std::vector<std::string> VERIFICACOES_DESCON_DETALHE();
    // The consistency battery: twelve checks over the fiscal year's registers, their findings as lines for
    // a person to read. The conference of the extra commitments carried over from the previous year
    // (database CaminhoBaseDados("BA") + "QVOR" + (year - 1) + ".FDB") also corrects the commitments'
    // sheets and marks CADCLI.CORR_EXTRA ("V" while it runs, "C" once corrected, NULL when nothing was
    // corrected or on a failure, which rolls every correction back and adds an entry); every other
    // database error passes on. The three connections are closed at the end, on every path.
    std::vector<std::string> VERIFICACOES_COM_ERRO();

    // Drops the partition's FONTE_STN rows kept by RETORNA_FONTE_STN (the loader of the table calls it
    // once its changes are committed); the next call reads the table again.
    void DescartaCacheFonteSTN() { cacheFonteSTN_.reset(); }

    // --- reference-table loaders ---
    // They fill the code tables the checks above read, from the sets built into the program (data
    // files of this folder), on the fiscal year's connection, in the caller's thread. Each set (the rows
    // one presence test guards, with the statements that prepare them) is one transaction; a row the
    // database refuses is undone alone and counted. Every failure is appended to Erros() on a line of
    // its own; the failures that end a loader or a state block are also shown through the notifier.
    // The three connections are closed at the end, on every path.
    //
    // The source-of-funds tables of the client's state for the fiscal year, after FONTE_STN.
    void ATUALIZA_FONTES();
    // The national treasury's sources of the fiscal year (FONTE_STN). A failure other than a refused
    // row passes on.
    void ATUALIZA_FONTE_STN();
    // The 17 sustainable-development goals and their 169 targets.
    void ATUALIZA_OBJETIVO_META_ODS();

private:
    // The loaders' work: the state blocks and the tests reach the row writers through it.
    friend class TCargaTabelas;
    friend class TConjuntoCarga;
    // The row writers: each edits the row of its key or adds one, and applies it alone.
    void GRAVA_FONINDUSO(const std::string& codigo, const std::string& descricao);
    void GRAVA_FONGRUPO(const std::string& grupo, const std::string& tipo, const std::string& descricao);
    void GRAVA_FONCODIGO(const std::string& codigo, const std::string& tipo, const std::string& descricao,
                         const std::string& vinculado);
    void GRAVA_FONRO(const std::string& codigo, const std::string& descricao);
    void GRAVA_VINCODIGO(const std::string& grupo, const std::string& codigo, const std::string& nome);
    void GRAVA_VINGRUPO(const std::string& grupo, const std::string& nomeGrupo, const std::string& nomeCodigo,
                        const std::string& codigo, const std::string& detalhamento);
    void GRAVA_FONTE_STN(const std::string& codigo, const std::string& nome, const std::string& funcao);
    void GRAVA_OBJETIVO_ODS(const std::string& codigo, const std::string& nome);
    void GRAVA_META_ODS(const std::string& codigo, const std::string& chaveObjetivo, const std::string& texto);
    // Appends a failure text to VErros on a line of its own.
    void AnotaErro(const std::string& texto);
    // A new or found row of the work query: applied alone; a refusal undoes it and is counted.
    void AplicaLinha(db::Query& q);
    int recusadas_ = 0;            // rows refused in the current set
    std::string primeiraRecusa_;   // the database's text for the first of them

    void Libera();
    // The statement with the partition condition added where a condition may follow (before an ORDER BY;
    // "WHERE" or "AND"; with the table's alias when it has one).
    std::string ComFiltroDB(const std::string& sql) const;
    struct TEixo;
    static const TEixo kLatitude, kLongitude;
    std::string IntervaloCoordenada(const TEixo& eixo, const std::string& codigo);
    bool CoordenadaPermitida(const TEixo& eixo, const std::string& codigo, const std::string& valor);
    int Ano() const;  // Mexer as a whole number (raises each time when it is none)
    // The checks of source-classification codes: the table's rule for the state and year, applied as the
    // state reads the code; `vazioAntes`: an empty code answered before the year is chosen, when every
    // range of the state answers it alike.
    // `propria`: the rule of a row that the table leaves to the check (an answer), or nothing.
    using RegraPropria = std::function<std::optional<bool>(const TFaixaRegra&, const std::string&)>;
    bool JulgaCodigoFR(const char* verificacao, const TTabelaFaixas& tabela, const std::string& X, bool vazioAntes,
                       const RegraPropria& propria = {});
    std::string RetornaValorConfigGuardado(const std::string& modulo, const std::string& parametro);
    // The trimmed VALOR of CONFIG_QVOR for the module and parameter in the partition, read afresh (in
    // `transacao` when given); empty when there is no row.
    std::string RetornaValorConfig(const std::string& modulo, const std::string& parametro, db::Transaction* transacao);
    // The sheet checks' guidance for a divergent sheet and its extra sheet (VERIFICACOES_DESCON_DETALHE).
    std::string VERIFICA_FICHA_EXTRA(const std::string& ficha, const std::string& extra);
    // The previous year's connection on `caminho` with the partition in its session; false (and the
    // error's text) when it cannot be opened.
    bool ConectaBancoAnterior(const std::string& caminho, std::string& erro);
    void ConferenciaEmpenhosExtras(std::vector<std::string>& lista);
    // The SICOM row of a group: {source group, use identifier}; empty texts when none.
    std::pair<std::string, std::string> LinhaSicomMG(const std::string& VINGRUPO);

    TConfiguracaoVerificacoes configuracao_;
    std::unique_ptr<db::Connection> Conexao;
    std::unique_ptr<db::Connection> ConexaoPCASP;
    std::unique_ptr<db::Connection> ConexaoAnt;
    bool conectou_ = false;  // the fiscal year's connection opened at least once
    std::unique_ptr<datamodules::TQueryPrograma> Qrx;
    std::unique_ptr<datamodules::TQueryPrograma> Qra;
    std::unique_ptr<datamodules::TQueryPrograma> QrxGrava;
    std::unique_ptr<TTrioTrabalho> AUX, VERIFICA, ANT;
    std::string Empresa;
    std::string Mexer;
    std::optional<int> ano_;  // Mexer read once when it is a whole number (Mexer is set only when made)
    std::string UF;
    std::string CGC;
    std::string CORR_EXTRA;
    std::string PCASP;
    std::string VErros;
    int FDB = -1;
    bool VUtilizaPlanoPadrao = false;
    std::string _PARAMETRO_CONTROLE_EXTRA;
    std::optional<std::set<std::string>> cacheFonteSTN_;
    // What a check of source-classification codes or of application-code groups found for this client,
    // whose state, year and chart do not change: found at its first code, kept for the next ones (a
    // step that raised is tried again, and raises again).
    struct TEscolhaCodigoFR {
        const char* verificacao = nullptr;
        const TTabelaFaixas* tabela = nullptr;
        std::optional<bool> temEstado;              // whether the table names the client's state
        const TLeituraCodigo* leitura = nullptr;
        std::string mexer;                          // the year as the reading reads it
        std::optional<std::optional<bool>> vazio;   // the empty code's answer given before the year
        bool faixaEscolhida = false;
        const TFaixaRegra* faixa = nullptr;         // the row for the year (none: accepted)
    };
    std::vector<TEscolhaCodigoFR> escolhasCodigoFR_;
    TEscolhaCodigoFR& EscolhaCodigoFR(const char* verificacao, const TTabelaFaixas& tabela);
    struct TEscolhaGrupoVinculo {
        bool faixasLidas = false;
        std::vector<const TFaixaRegra*> faixas;  // the state's rows that apply
        bool faixaEscolhida = false;
        const TFaixaRegra* faixa = nullptr;      // the row for the year
    };
    TEscolhaGrupoVinculo escolhasGrupoVinculo_[2];  // by ARestos
};

}  // namespace qvor::rules
