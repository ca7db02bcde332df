/*
 * Carries out the import or removal of one entity's month of XML data. Choosing a file reads and
 * parses it once, and the result stays in the object; a confirm then checks the choices, asks the
 * user and stores the data in a single transaction. The walker in percurso_ goes through the
 * document and calls back into this class to accept or reject the root and to add and apply rows.
 * SITUACAO and ERROR gather the outcome on the way, and Fecha reads ERROR to commit or roll back.
 * The storing can run on the main data module's connections or, through emSegundoPlano, on
 * connections opened just for that run, so code it reaches must pick its connection and hold its
 * messages accordingly.
 */
#include "import/UCarregaXMLEntidadeDados.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DataModules/UQVORCommit.h"
#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/ConexaoPropria.h"
#include "import/RegrasImportacao.h"
#include "monthly/balancete/udmBalanceteVinculo.h"
#include "import/XmlEditDados.h"
#include "platform/os/Caminho.h"
#include "platform/os/LeituraArquivo.h"
#include "platform/xml/Documento.h"
#include "platform/xml/LeituraSegura.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/TraducaoErrosDados.h"
#include "shell/messages/uAppException.h"
#include "platform/os/Ini.h"
#include "telas/config/MuraveIni.h"

namespace qvor::importacao {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTitulo = "Atenção";

void Caixa(const std::string& texto, ui::TipoDialogo tipo = ui::TipoDialogo::Aviso) {
    shell::MostraDialogoPadrao(texto, tipo, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, kTitulo);
}

// Only an explicit Sim counts as consent; whatever else the dialog returns is taken as a no.
bool Confirma(const std::string& texto) {
    return shell::MostraDialogoPadrao(texto, ui::TipoDialogo::Confirmacao, ui::Botoes{ui::Botao::Sim, ui::Botao::Nao},
                                      ui::Botao::Nao, kTitulo) == ui::ResultadoModal::Sim;
}

// The staging tables a removal empties, in the order it deletes them (not the walker's order).
constexpr const char* kExclusaoCadastros[] = {"ZMV_CAD_APLICACAO",       "ZMV_CAD_BANCARIO",        "ZMV_CAD_FORNECEDOR",
                                              "ZMV_CAD_GENERICA",        "ZMV_CAD_HISTORICO",       "ZMV_CAD_CONTRATOINICIAL",
                                              "ZMV_CAD_CONVENIOINICIAL", "ZMV_CAD_ADCONTRATO",      "ZMV_CAD_ADCONVENIO"};
// These are suffixes, not whole table names: APAGA_TABELA puts ZMV_CCR_ in front, so BANCARIO
// stands for ZMV_CCR_BANCARIO. A table added to the import needs its entry here, or a second load
// of the same month would leave its old rows in place.
constexpr const char* kExclusaoCorrentes[] = {
    "DISPONIBILIDADE",   "BANCARIO",          "FORNECEDOR",        "IDENTRECEITA",      "ARRECRECEITA",    "PREVRECORC",
    "DOTACAOORC",        "EMISSAOEMPENHO",    "REFORCOEMPENHO",    "ANULACAOEMPENHO",   "ALTERACAODOTACAO", "CRODES",
    "VENCIMENTOEMPENHO", "RPNPROCESSADO",     "PAGEMPENHO",        "CANCELRP",          "CONCADIANTAMENTO", "UTILADIANTAMENTO",
    "DEVOLADIANTAMENTO", "CONTRATOS",         "DOTACAOUTILIZADA",  "EMPENHOEMITIDO",    "LIQUIDACAOEMPENHO", "ORGAORECEBEDOR",
    "TRANSFPREVIDENC",   "CROTRANFIN",        "CROTRANPREV",       "ARRECADACAODIARIA", "CONCESSAOCONVENIO", "RECEBCONVENIO",
    "QUITACAOCONVENIO",  "PREEMPENHO",        "ORGAOCONCESSOR",    "ANTECRECEITA",      "CONTRAPARTIDA"};

// The error_code form keeps a path that cannot be examined from throwing; it just counts as no
// file. An empty path, a folder or a device gives false too.
bool ArquivoExiste(const std::string& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}


// The text ends inside its where clause, so Prepara can append the partition filters with "and".
// The left joins keep commitments without an agreement or a contract, and coalesce then supplies
// '00' and '99'; a commitment's own CONTRATO_TIPO is tried before the '99'.
const std::string kSqlResto =
    "select coalesce(A.NEMPG_XML, A.NEMPG) NEMPG, coalesce(C.TIPO, '00') as CONVENIO_TIPO,  coalesce(D.TIPOCO, "
    "A.CONTRATO_TIPO, '99') as CONTRATO_TIPO, A.ANO_RESTO, A.CFPRO_ANT, A.FONTE_STN, A.COMPFR_STN, A.CATEC_STN, "
    "A.TIPO_QVOR, A.TIPO_MSC, A.BALCO_CREDITO, B.EMPRESA, A.CODLO_ANT, A.CATEC_ANT, UO_MURAVE, UE_MURAVE from DESPES A "
    "inner join DESDIS B on B.FICHA = A.FICHA left join CADCONV C on C.CONVENIO = A.CONVENIO left join CONTRATOS D on "
    "D.CODIGO = A.CONTRATO where B.BALCO like '3211%'";

}  // namespace

// Unknown keys are ignored and a repeated key takes its last value. Tag knows just two outcomes:
// "2" gives 2 and anything else, even "1", gives 0. XMLANTERIOR is on for exactly "S", so a
// lowercase "s" leaves it off.
TModoCarregaXML ModoDosDados(const std::vector<std::pair<std::string, std::string>>& dados) {
    TModoCarregaXML m;
    for (const auto& [chave, valor] : dados) {
        if (chave == "Tag") m.Tag = valor == "2" ? 2 : 0;
        if (chave == "XMLANTERIOR") m.XMLANTERIOR = valor == "S";
        if (chave == "CADASTRO") m.CADASTRO = valor;
    }
    return m;
}

// Turns a text that was kept without a tree into a full document and hands it to PERCORRE_XML, so
// a walker going through here sees the same kind of input as for a small file. When the text was
// converted on preparation, UTF-8 is imposed on the parser, because the encoding named in the XML
// declaration may no longer match the bytes.
void IPercursoImportacao::PERCORRE_PARTES(TdmCarregaXML& dm, const TTextoPreparado& texto) {
    xml::ResultadoAnalise a = xml::AnalisaTextoSeguro(texto.texto, xml::OpcoesLeituraExterna(texto.convertido),
                                                      texto.nome.empty() ? nullptr : texto.nome.c_str(),
                                                      texto.convertido ? "UTF-8" : nullptr);
    // A parse failure leaves here before any walking, so PERCORRE_XML never sees a missing
    // document. The position goes into the text for the user and into the exception's own fields.
    if (!a.doc)
        throw xml::ErroLeituraXML("Documento XML inválido (linha " + std::to_string(a.linha) + ", coluna " +
                                      std::to_string(a.coluna) + "): " + a.mensagem,
                                  a.linha, a.coluna);
    xml::TXMLDocument documento(a.doc);
    RemoveNamespacesVazios(documento);
    // A marked text keeps its root as it came; otherwise the root is normalised with the fiscal
    // year and base namespace, and this has to happen before the walker looks at it.
    if (!texto.marcado) NormalizaRaiz(documento, dm.AnoFiscal(), dm.BaseNamespace());
    PERCORRE_XML(dm, documento);
}

// The datasets start on the main connection and dm is kept by reference, so the data module must
// outlive this object. GravaComConexoesProprias moves QRB and CdsDescritor to other connections
// for a run and puts them back afterwards.
TdmCarregaXML::TdmCarregaXML(datamodules::TDM& dm, TModoCarregaXML modo, std::unique_ptr<IPercursoImportacao> percurso,
                             shell::INotificador* notificador, std::string arquivoMuraveIni, std::string baseNamespace,
                             std::function<std::string()> escolhePasta)
    : QRB(dm.Conexao, "QRB"), CdsResto(dm.Conexao, "CdsResto"), CdsConv(dm.Conexao, "CdsConv"),
      CdsDescritor(dm.Conexao, "CdsDescritor"), dm_(dm), modo_(std::move(modo)), percurso_(std::move(percurso)),
      notificador_(notificador), arquivoIni_(std::move(arquivoMuraveIni)), baseNamespace_(std::move(baseNamespace)),
      escolhePasta_(std::move(escolhePasta)) {
    // before each new work row the key counter goes down by one
    QRB.SetOnNewRecord([this](db::Dataset&) { --_PkQRB; });
}

TdmCarregaXML::~TdmCarregaXML() = default;

// During a run the year fixed by Grava is returned, so every step uses the same one and a worker
// does not touch the main QrCliente. Outside a run it is read from the client record, and 0 means
// that the record could not be opened or its year could not be read.
int TdmCarregaXML::AnoFiscal() {
    if (anoExecucao_) return *anoExecucao_;
    dm_.AbreCliente();
    if (!dm_.QrCliente.IsOpen()) return 0;
    try {
        return dm_.QrCliente.FieldByName("MEXER").AsInteger();
    } catch (...) {
        return 0;
    }
}

void TdmCarregaXML::FormShow() {
    // Work rows get negative provisional keys: after this reset the first Append gives -1, the
    // second -2. The counter goes back to zero only here, so later confirms on the same screen
    // carry on downwards.
    _PkQRB = 0;
    // The agreements are loaded solely when the previous-year mode is on and the fiscal year is
    // 2021; in other cases CdsConv is left untouched.
    if (modo_.AnoAnterior() && AnoFiscal() == 2021) {
        // the agreements the previous-year walk completes its sources from
        CdsConv.Close();
        CdsConv.SetSQL("select empresa, convenio, numconv, ano, fongrupo, vingrupo, vincodigo, cast(null as varchar(30)) as "
                       "numconvmurave from cadconv " +
                       dm_.FiltraDB("", "where") + "order by convenio asc ");
        CdsConv.Open();
        auto campo = [this](const char* c) {
            auto* f = dm_.QrCliente.FindField(c);
            return f && !f->IsNull() ? f->AsString() : std::string();
        };
        // Either flag set to "S" keeps the agreement number as typed. Without them only its digits
        // count, so "012/2020" becomes "0122020", and a lookup by NUMCONVMURAVE has to use the
        // same form.
        const bool mantem = campo("CARREGA_XML") == "S" || campo("ZMV_CONV") == "S";
        for (CdsConv.First(); !CdsConv.Eof(); CdsConv.Next()) {
            const std::string num = CdsConv.FieldByName("NUMCONV").AsString();
            std::string digitos;
            for (char c : num)
                if (c >= '0' && c <= '9') digitos += c;
            CdsConv.Edit();
            // NUMCONVMURAVE comes from a null cast in the select and has no table column behind
            // it; the value serves searches in this dataset.
            CdsConv.FieldByName("NUMCONVMURAVE").SetString(mantem ? num : digitos);
            CdsConv.Post();
        }
        // Set after the loop, so that the rows do not change place while they are being walked and
        // their key is being filled.
        CdsConv.SetIndexFieldNames("EMPRESA;NUMCONVMURAVE;ANO");
    }
}

// The path given to the constructor wins over the shell's default. The file is looked up without
// regard to case, and if nothing matches the path is returned as it was, so the caller always gets
// a name to work with.
std::string TdmCarregaXML::ArquivoIni() const {
    const std::string ini = arquivoIni_.empty() ? shell::CaminhoMuraveIni() : arquivoIni_;
    return os::EncontrarSemCaixa(ini).value_or(ini);
}

// A limit set on the object takes precedence; otherwise the INI is consulted on each call, so a
// changed setting applies without reopening the screen.
std::uintmax_t TdmCarregaXML::TamanhoMaximo() const {
    if (tamanhoMaximo_) return *tamanhoMaximo_;
    return shell::TamanhoMaximoXmlExterno(ArquivoIni());
}

// Reads and parses without adopting anything: year, namespace and limits come in as parameters and
// the outcome goes out in the result, which AdotaArquivo then puts into the object. Keep it that
// way, as a failed read must not disturb the file currently held.
TArquivoPreparado TdmCarregaXML::LePrepara(const std::string& caminho, int anoFiscal, const std::string& baseNamespace,
                                           std::uintmax_t tamanhoMaximo, std::uintmax_t limiteArvore) {
    TArquivoPreparado r;
    // kind and size before any byte is read
    os::LeituraArquivo l = os::LeArquivoComum(caminho, tamanhoMaximo);
    r.tamanho = l.tamanho;
    r.grandeDemais = l.situacao == os::SituacaoLeitura::GrandeDemais;
    r.naoComum = l.situacao == os::SituacaoLeitura::NaoComum;
    if (!l.Lido()) return r;
    r.lido = true;
    // Size decides the form of the result: above limiteArvore the text is prepared for walking in
    // parts, while a file of exactly that size still gets a tree. The bytes are moved, so a large
    // file is not held twice at this point and l.bytes must not be used afterwards.
    r.copia = r.tamanho > limiteArvore ? PreparaCopiaEmPartes(std::move(l.bytes), anoFiscal, baseNamespace, caminho)
                                       : PreparaCopiaTomando(std::move(l.bytes), anoFiscal, baseNamespace, caminho);
    return r;
}

std::string TdmCarregaXML::MensagemGrandeDemais(const std::string& caminho, std::uintmax_t tamanho, std::uintmax_t maximo) {
    // Rounds up to whole megabytes. With a limit of 10 MB, a file of 10485761 bytes is shown as 11
    // MB; rounding down would tell the user that 10 MB is more than 10 MB.
    auto mb = [](std::uintmax_t b) { return std::to_string((b + 1024 * 1024 - 1) / (1024 * 1024)); };
    return "O arquivo " + caminho + " tem " + mb(tamanho) + " MB, mais que o limite de " + mb(maximo) +
           " MB desta tela: ele não foi lido!!!" + shell::QuebraLinha() +
           "(o limite é o valor TAMANHO_MAXIMO_IMPORTACAO_MB da seção [XML] do MURAVE.INI)";
}

// Takes over a prepared file as the current one. The previous file is dropped first, so after any
// refusal no older document is left to be imported by mistake. A file that was read but did not
// parse is still adopted, with its position and reason in falha_, and Valida_xml reports it later.
std::optional<std::string> TdmCarregaXML::AdotaArquivo(const std::string& caminho, TArquivoPreparado p) {
    LimpaArquivo();
    // Lets Valida_xml know that the user has already been told why, so the same failure does not
    // bring up a second box.
    leituraRecusada_ = p.grandeDemais || p.naoComum;
    if (p.grandeDemais) {
        Caixa(MensagemGrandeDemais(caminho, p.tamanho, TamanhoMaximo()));
        return std::nullopt;
    }
    if (p.naoComum) {
        os::LeituraArquivo l;
        l.situacao = os::SituacaoLeitura::NaoComum;
        Caixa(os::MensagemLeituraArquivo(l, caminho, TamanhoMaximo()));
        return std::nullopt;
    }
    // Other read failures return without a message; the caller has to speak.
    if (!p.lido) return std::nullopt;
    arquivoCopia_ = caminho;
    // Kept until the closing step, where Fecha writes it into the DESCRITOR row.
    BRESANTO = p.copia.marcado ? "S" : "N";
    copia_ = std::move(p.copia.texto);
    copiaCompleta_ = p.copia.textoCompleto;
    tamanhoArquivo_ = p.tamanho;
    documento_ = std::move(p.copia.documento);
    emPartes_ = std::move(p.copia.emPartes);
    falha_ = {p.copia.linha, p.copia.coluna, std::move(p.copia.motivo)};
    return copia_;
}

std::optional<std::string> TdmCarregaXML::CarregaArquivo(const std::string& caminho) {
    return AdotaArquivo(caminho, LePrepara(caminho, AnoFiscal(), baseNamespace_, TamanhoMaximo(), limiteArvore_));
}

std::string TdmCarregaXML::TextoMemo() const { return copia_; }

// Brings the file state back to "none chosen". The empty arquivoCopia_ matters most: it makes
// Valida_xml read the next path instead of relying on an earlier copy.
void TdmCarregaXML::LimpaArquivo() {
    copia_.clear();
    arquivoCopia_.clear();
    documento_.reset();
    emPartes_.reset();
    falha_ = {};
    copiaCompleta_ = true;
    tamanhoArquivo_ = 0;
}

std::string TdmCarregaXML::RETORNA_CAMINHO_MURAVE() { return PastaEsquemasMurave(ArquivoIni(), escolhePasta_); }

// Answers whether the confirm may go on with this path. It makes sure the path is the adopted
// file, reading it if needed, and then judges by the parse already made; the document is not
// parsed a second time for validation.
bool TdmCarregaXML::Valida_xml(const std::string& Caminho) {
    if (!ArquivoExiste(Caminho)) {
        // a device, a FIFO or a folder is there, and is no file to import
        std::error_code ec;
        if (!Caminho.empty() && fs::exists(Caminho, ec)) {
            os::LeituraArquivo l;
            l.situacao = os::SituacaoLeitura::NaoComum;
            Caixa(os::MensagemLeituraArquivo(l, Caminho, TamanhoMaximo()));
            return false;
        }
        // told here; the confirm's own test that follows names the missing path and stops
        Caixa("Arquivo Xml não Encontrado!");
        return true;
    }
    // a file chosen outside the file button is read now, as the button would (a file too large says so)
    if (arquivoCopia_ != Caminho) {
        const os::LeituraArquivo l = os::ConfereArquivoComum(Caminho, TamanhoMaximo());
        if (l.situacao == os::SituacaoLeitura::GrandeDemais) {
            Caixa(MensagemGrandeDemais(Caminho, l.tamanho, TamanhoMaximo()));
            return false;
        }
        if (l.situacao == os::SituacaoLeitura::NaoComum) {
            Caixa(os::MensagemLeituraArquivo(l, Caminho, TamanhoMaximo()));
            return false;
        }
        if (!CarregaArquivo(Caminho)) {
            if (!leituraRecusada_) Caixa("Arquivo Xml não Encontrado!");  // a refusal of its kind or size is told already
            return false;
        }
    }
    RETORNA_CAMINHO_MURAVE();  // asked for as always; the parse does not use it
    {
        shell::TAguardeNotificador aguarde(notificador_, "Carregando Arquivo...");
    }
    {
        shell::TAguardeNotificador aguarde(notificador_, "Validando...");
    }
    // A usable file has one of two forms: a tree, or a text to be walked in parts. With neither,
    // the parse failed and falha_ holds where and why; the offending line is cut from the copy for
    // the message.
    if (documento_ || emPartes_) return true;
    shell::MostraDialogoPadrao(MensagemArquivoInvalido(falha_.linha, falha_.coluna, falha_.motivo, LinhaDoTexto(copia_, falha_.linha)),
                               ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, kTitulo, true);
    return false;
}

// Tells which of the fourteen periods already have a DESCRITOR row for this entity and file type.
// Slot 0 is month 1 and slot 13 is month 14. A code that is not a valid number gives all false
// without a query.
std::array<bool, 14> TdmCarregaXML::StatusXML(const std::string& Entidade, TTipoArquivo tipo) {
    std::array<bool, 14> r{};
    // entity codes are whole numbers: another text is no entity's and has no month loaded
    const std::string codigo = os::Aparar(Entidade);
    // The length test comes before stoll, so the conversion cannot overflow: ten digits always
    // fit. The last test then holds the value to a 32-bit integer, letting 2147483647 through and
    // stopping 2147483648.
    if (codigo.empty() || codigo.find_first_not_of("0123456789") != std::string::npos || codigo.size() > 10 ||
        std::stoll(codigo) > 2147483647LL)
        return r;
    // In the previous-year mode the loads are filed under the year before: with fiscal year 2021
    // the search is for 2020.
    const int ano = AnoFiscal() - (modo_.AnoAnterior() ? 1 : 0);
    datamodules::TQueryPrograma q(dm_.Conexao, "FDAux");
    q.SetSQL("SELECT DISTINCT MES FROM DESCRITOR WHERE EXERC = :EXERC AND ENTIDADE_QVOR = :ENTIDADE AND TIPO = :TIPO " +
             dm_.FiltraDB("", "AND"));
    q.ParamByName("EXERC").SetString(std::to_string(ano));
    q.ParamByName("ENTIDADE").SetString(codigo);
    q.ParamByName("TIPO").SetString(TipoDescritor(tipo));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const std::string mes = q.FieldByName("MES").AsString();
        for (int m = 1; m <= 14; ++m)
            if (mes == MesDoisDigitos(m)) r[static_cast<std::size_t>(m - 1)] = true;
    }
    return r;
}

// Tells whether a category code may be used. The year's table is read whole on first use and
// answers later calls from memory. Keys hold at most the first eight characters, so a longer code
// is never found and gives false.
bool TdmCarregaXML::VERIFICA_CATEC(const std::string& catec) {
    if (!CdsCatec) {
        db::Connection& pcasp = PCASPExecucao();
        // Closes the chart connection on every way out of the load, a failed query included. It is
        // declared before the query, so the query is destroyed first, while its connection is
        // still there.
        struct Fecha {
            db::Connection& c;
            ~Fecha() {
                try { c.Close(); } catch (...) {}
            }
        } fecha{pcasp};
        // CdsPCasp belongs to the main data module, so a run with its own connections leaves it
        // alone.
        if (!ConexoesProprias()) dm_.CdsPCasp.Close();
        if (!pcasp.IsOpen()) pcasp.Open();
        datamodules::TQueryPrograma q(pcasp, "CdsPCasp");
        q.SetSQL("select SUBSTRING(A.CATEC FROM 1 FOR 8) as catec,a.tipo, a.excluido, a.permite_restos from tabcatec a "
                 "where uf = 'SP' and ano = :ANO ");
        q.ParamByName("ANO").SetString(std::to_string(AnoFiscal()));
        q.Open();
        std::map<std::string, TCatec> m;
        auto texto = [&q](const char* c) {
            const auto& f = q.FieldByName(c);
            return f.IsNull() ? std::string() : f.AsString();
        };
        for (q.First(); !q.Eof(); q.Next())
            m.emplace(texto("CATEC"), TCatec{texto("TIPO"), texto("EXCLUIDO"), texto("PERMITE_RESTOS")});
        // Assigned only after the complete read: if the query fails, CdsCatec stays empty and the
        // next call tries again instead of working with half a table.
        CdsCatec = std::move(m);
    }
    const auto it = CdsCatec->find(catec);
    if (it == CdsCatec->end()) return false;
    const TCatec& c = it->second;
    // For tipo "S" only PERMITE_RESTOS counts, even if the row is not excluded. For other types a
    // blank or "N" EXCLUIDO is enough, and an excluded code still passes with PERMITE_RESTOS "S".
    // So tipo "S", excluido "N", restos "N" is refused, while the same row with another tipo is
    // accepted.
    if (c.tipo == "S") return c.permiteRestos == "S";
    if (c.excluido == "N" || os::Aparar(c.excluido).empty()) return true;
    return c.permiteRestos == "S";
}

// The parameter EMPRESA_CLIENTE appears in the previous-year text alone, which is why
// PreparaPesquisaEmpresa looks for it before setting it. The filter inside the subselect uses
// alias c and the outer one alias a; each table needs its own.
std::string TdmCarregaXML::SqlPesquisaEmpresa() {
    std::string sql =
        "select a.EMPRESA, a.NOME, a.CGC, a.INCORPORADO, a.INCORPORADO_DETALHADO, (select first 1 c.DATAE from CONDIA_TCE c "
        "where c.UG = a.EMPRESA and c.IE >= 33" + dm_.FiltraDB("c", "and") + ") as LANC_FINAL from TABEMPRESA a where ";
    sql += modo_.AnoAnterior() ? "(a.EMPRESA = :EMPRESA_CLIENTE or a.GERA_MURAVE = 'S')" : "(a.TIPO is not null and a.TIPO <> 1)";
    return sql + dm_.FiltraDB("a", "and") + " order by a.NOME";
}

void TdmCarregaXML::PreparaPesquisaEmpresa(db::Query& q) {
    q.Close();
    q.SetSQL(SqlPesquisaEmpresa());
    if (auto* p = q.FindParam("EMPRESA_CLIENTE")) {
        dm_.AbreCliente();
        p->SetString(dm_.QrCliente.IsOpen() ? dm_.QrCliente.FieldByName("EMPRESA").AsString() : std::string());
    }
}

// Finds a typed entity under the rules of the current mode, and gives nothing for text that is no
// 32-bit whole number or for an entity the mode does not admit. In the previous-year mode that
// means the client's own entity or one with GERA_MURAVE 'S'.
std::optional<TdmCarregaXML::TEntidade> TdmCarregaXML::LocalizaEntidade(const std::string& codigo) {
    const std::string c = os::Aparar(codigo);
    if (c.empty() || c.find_first_not_of("0123456789") != std::string::npos || c.size() > 10 || std::stoll(c) > 2147483647LL)
        return std::nullopt;
    datamodules::TQueryPrograma q(dm_.Conexao, "FDAux");
    std::string cliente;
    if (modo_.AnoAnterior()) {
        dm_.AbreCliente();
        cliente = dm_.QrCliente.IsOpen() ? dm_.QrCliente.FieldByName("EMPRESA").AsString() : std::string();
        q.SetSQL("select EMPRESA, NOME from TABEMPRESA where EMPRESA = :EMPRESA and (EMPRESA = :EMPRESA_CLIENTE or "
                 "GERA_MURAVE = 'S')" + dm_.FiltraDB("", "and"));
        q.ParamByName("EMPRESA_CLIENTE").SetString(cliente);
    } else {
        q.SetSQL("select EMPRESA, NOME from TABEMPRESA where EMPRESA = :EMPRESA and TIPO <> 1" +
                 dm_.FiltraDB("", "and"));
    }
    q.ParamByName("EMPRESA").SetString(c);
    q.Open();
    if (q.Eof()) return std::nullopt;
    TEntidade e;
    e.nome = q.FieldByName("NOME").IsNull() ? std::string() : q.FieldByName("NOME").AsString();
    // Outside the previous-year mode this is true for any entity found; in that mode only for the
    // client's own code.
    e.daCliente = !modo_.AnoAnterior() || q.FieldByName("EMPRESA").AsString() == cliente;
    return e;
}

// Resets what a previous confirm left behind, so it has to run before any check or storing. An old
// ERROR count, for example, would make Fecha roll back a good import.
void TdmCarregaXML::Prepara() {
    dm_.CdsVincDetalhe.Close();
    // Opened once and kept for later confirms, so commitments changed meanwhile are not seen until
    // CdsResto is closed.
    if (!CdsResto.IsOpen()) {
        // the commitments and their allocations of the current partition
        CdsResto.SetSQL(kSqlResto + dm_.FiltraDB("A", "and") + dm_.FiltraDB("B", "and"));
        CdsResto.Open();
        CdsResto.SetIndexFieldNames("NEMPG;ANO_RESTO;UO_MURAVE;UE_MURAVE;EMPRESA");
    }
    SITUACAO = 0;
    ERROR = 0;
    recusa_.clear();
    GRAVAR = true;
    // The returned value is dropped. The next line takes the UF from PCASP_OBJ, which may be
    // absent; ufReceita_ is then empty.
    dm_.Retorna_codre_correlacao("-1", true, false);
    ufReceita_ = dm_.PCASP_OBJ ? dm_.PCASP_OBJ->GetUFReceita() : std::string();
    correlacaoReceita_.reset();
    dm_.AbreCliente();
    EST = dm_.QrCliente.FieldByName("EST").AsString();
    ANO_ATUAL = dm_.QrCliente.FieldByName("MEXER").AsString();
}

std::string TdmCarregaXML::FiltraDB(const std::string& alias, const std::string& conj) const { return dm_.FiltraDB(alias, conj); }

db::Connection& TdmCarregaXML::ConexaoPrincipal() { return dm_.Conexao; }
db::Connection& TdmCarregaXML::ConexaoPCASPPrincipal() { return dm_.ConexaoPCASP; }
db::Connection& TdmCarregaXML::PlanoPrincipal() { return dm_.plano; }

std::string TdmCarregaXML::Retorna_codre_correlacao(const std::string& codre, bool mantem) {
    if (!ConexoesProprias()) return dm_.Retorna_codre_correlacao(codre, false, mantem);
    if (!correlacaoReceita_) correlacaoReceita_ = datamodules::LeCorrelacaoReceita(PCASPExecucao(), ufReceita_, ANO_ATUAL);
    std::string digitos;
    for (char c : codre)
        if (c >= '0' && c <= '9') digitos += c;
    const auto it = correlacaoReceita_->find(digitos);
    if (it != correlacaoReceita_->end()) return it->second;
    return mantem ? digitos : std::string();
}

std::string TdmCarregaXML::InverteOrigemCorrelacao(const std::string& conta, const std::string& uf, const std::string& ano) {
    if (!ConexoesProprias()) return dm_.InverteOrigemCorrelacao(conta, uf, ano, "N");
    // The query is created on first use and shared with ContaCorrelacionada. It is tied to the
    // plan connection of the run, so it must be reset before that connection is closed or
    // replaced.
    if (!correlacao_) correlacao_ = std::make_unique<datamodules::TQueryPrograma>(PlanoExecucao(), "cdsCorrelacao");
    return datamodules::InverteOrigemCorrelacao(PlanoExecucao(), *correlacao_, conta, uf, ano, "N");
}

std::string TdmCarregaXML::ContaCorrelacionada(const std::string& conta, const std::string& uf, const std::string& ano) {
    if (!ConexoesProprias()) return dm_.ContaCorrelacionada(conta, uf, ano, "N");
    if (!correlacao_) correlacao_ = std::make_unique<datamodules::TQueryPrograma>(PlanoExecucao(), "cdsCorrelacao");
    return datamodules::ContaCorrelacionada(PlanoExecucao(), *correlacao_, conta, uf, ano, "N");
}

// With own connections the client data come from the copy in cliente_, taken before the worker
// started. A blank group or code returns empty there before any query, and -1 is passed as
// partition when there is no CADCLI.
std::string TdmCarregaXML::DetalheVinculo(const std::string& grupo, const std::string& codigo) {
    if (!ConexoesProprias() || !cliente_) return monthly::balancete::RETORNA_DETALHE_VINCULO(dm_, grupo, codigo, false);
    if (os::Aparar(grupo).empty() || os::Aparar(codigo).empty()) return {};
    return monthly::balancete::RETORNA_DETALHE_VINCULO(ConexaoExecucao(), *cliente_, dm_.CADCLI ? dm_.CADCLI->DB() : -1, grupo,
                                                       codigo, false);
}

// Messages raised during the storing must come through here and not through Caixa: while
// guardaAvisos_ is on they are queued, since the code may be on a worker thread and a transaction
// may be open. Outside a run they show at once.
void TdmCarregaXML::Diz(std::string texto, ui::TipoDialogo tipo, std::string titulo) {
    if (guardaAvisos_) {
        avisos_.push_back({std::move(texto), tipo, std::move(titulo)});
        return;
    }
    shell::MostraDialogoPadrao(texto, tipo, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, titulo);
}

void TdmCarregaXML::MostraAvisos() {
    std::vector<TAvisoConfirmacao> avisos;
    // The list is taken out before the first dialog opens, so avisos_ is already empty while boxes
    // are on screen and no message is shown twice.
    avisos.swap(avisos_);
    for (const auto& a : avisos) shell::MostraDialogoPadrao(a.texto, a.tipo, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, a.titulo);
}

// The chart connections a confirm used, closed as it ends.
void TdmCarregaXML::FechaPlano() {
    if (ConexoesProprias()) {
        // The correlation query goes first, because it works on the connection closed next.
        correlacao_.reset();
        conexoes_.plano->Close();
        return;
    }
    dm_.CdsPCasp.Close();
    dm_.ConexaoPCASP.Close();
    dm_.plano.Close();
}

// Append sets off the OnNewRecord handler, which lowers the counter, and only then is the key
// written. Taking the key before Append would repeat the previous row's number.
void TdmCarregaXML::NovaLinha(const std::string& campoChave) {
    QRB.Append();
    QRB.FieldByName(campoChave).SetInteger(_PkQRB);
}

// Sends the pending work rows to the database inside the run's transaction. Refusals do not stop
// the walk: they add to ERROR, and any count above zero makes Fecha roll everything back.
void TdmCarregaXML::GravaLinhas() {
    if (!QRB.UpdatesPending()) return;
    QRB.SetTransaction(transacao_.get());
    const int erros = QRB.ApplyUpdates(-1);
    ERROR += erros;
    // the first refusal of the run is told with its table, in Portuguese, before the run's failure
    if (erros > 0 && recusa_.empty() && !QRB.UpdateErrors().empty()) {
        std::string tabela = QRB.SQL();
        const auto de = os::Maiusculas(tabela).find("FROM ");
        // Cuts the table name out of the dataset's own SQL. In "SELECT * FROM ZMV_CAD_BANCARIO
        // WHERE" the "FROM " is at 9, the name starts at 14 and the next space is at 30, so 16
        // characters are taken. Without a later space the rest of the text is used.
        tabela = de == std::string::npos ? std::string() : tabela.substr(de + 5, tabela.find(' ', de + 5) - de - 5);
        const auto mensagens = shell::MensagensErroRestricao(QRB.UpdateErrors().front().message);
        recusa_ = "O banco de dados recusou " + std::to_string(erros) + (erros == 1 ? " registro" : " registros") +
                  (tabela.empty() ? std::string() : " da tabela " + tabela) + ":" + shell::QuebraLinha() +
                  shell::TraduzErroDados(mensagens.empty() ? QRB.UpdateErrors().front().message : mensagens.front().texto);
    }
    // refused rows are counted and dropped: the run is rolled back at its end, and they are not tried again
    if (erros == 0) QRB.CommitUpdates();
    else QRB.CancelUpdates();
}

void TdmCarregaXML::Aguarde(const std::string& texto) {
    if (notificador_) notificador_->MostraAguarde(texto);
}

// Refuses the whole document: the open row and the rows not yet sent are dropped, and 99 tells
// Armazena to roll back those already sent. It does not throw, so the walker itself has to stop
// after calling it.
void TdmCarregaXML::Rejeita(const std::string& texto) {
    if (notificador_) notificador_->FechaAguarde();
    Diz(texto);
    if (QRB.IsOpen()) {
        if (QRB.State() == db::DatasetState::Insert || QRB.State() == db::DatasetState::Edit) QRB.Cancel();
        QRB.CancelUpdates();
    }
    SITUACAO = 99;
}

// On an import this is where the month's old rows are removed, so the walker must call it after
// checking the root and before adding rows. SITUACAO stays at 1 if the removal throws and reaches
// 2 once it is done.
void TdmCarregaXML::AceitaRaiz() {
    SITUACAO = 1;
    APAGA_TABELA(*transacao_);
    SITUACAO = 2;
}

// Deletes the earlier load of the chosen entity, month and file type within the given transaction,
// so a rollback brings it all back. The partition filter is added to each statement.
void TdmCarregaXML::APAGA_TABELA(db::Transaction& tr) {
    const std::string E = os::Aparar(escolhas_.entidade);
    const std::string MM = MesDoisDigitos(escolhas_.mes);
    int ano = 0;
    if (anoExecucao_) {
        ano = *anoExecucao_;  // read afresh before the storing
    } else {
        dm_.QrCliente.Close();
        dm_.AbreCliente();
        ano = dm_.QrCliente.FieldByName("MEXER").AsInteger();
    }
    if (modo_.AnoAnterior()) --ano;
    const std::string Y = std::to_string(ano);
    const std::string db = dm_.FiltraDB("", "AND");
    // Every statement passed must contain :MES, and comAno must be true exactly when it contains
    // :EXERC. ENTIDADE and TIPO are looked up first, so a statement may go without them.
    auto executa = [&](const std::string& sql, bool comAno) {
        datamodules::TQueryPrograma q(tr.GetConnection(), "SQL");
        q.SetTransaction(&tr);
        q.SetSQL(sql + db);
        if (auto* p = q.FindParam("ENTIDADE")) p->SetString(E);
        q.ParamByName("MES").SetString(MM);
        if (comAno) q.ParamByName("EXERC").SetString(Y);
        if (auto* p = q.FindParam("TIPO")) p->SetString(TipoDescritor(static_cast<TTipoArquivo>(escolhas_.tipo)));
        q.ExecSQL();
    };
    const auto tipo = static_cast<TTipoArquivo>(escolhas_.tipo);
    executa("DELETE FROM DESCRITOR WHERE ENTIDADE_QVOR = :ENTIDADE AND MES = :MES AND EXERC = :EXERC AND TIPO = :TIPO ", true);
    switch (tipo) {
        case TTipoArquivo::Cadastros:
            for (const char* tabela : kExclusaoCadastros) {
                const std::string t = tabela;
                // Two deletes per table, because in SQL a null EXERC is never equal to a year:
                // rows stored without one would survive the first statement and be joined by the
                // new load.
                executa("DELETE FROM " + t + " WHERE ENTIDADE_QVOR = :ENTIDADE AND MES = :MES AND EXERC = :EXERC ", true);
                executa("DELETE FROM " + t + " WHERE ENTIDADE_QVOR = :ENTIDADE AND MES = :MES AND EXERC IS NULL ", false);
            }
            break;
        case TTipoArquivo::ContasContabeis:
            // This delete has no year condition, so it clears the entity's month whatever year the
            // rows came from.
            executa("DELETE FROM CONPLA_TCE_MES WHERE UG = :ENTIDADE AND MES = :MES ", false);
            break;
        case TTipoArquivo::ContasCorrentes:
            for (const char* sufixo : kExclusaoCorrentes)
                executa(std::string("DELETE FROM ZMV_CCR_") + sufixo + " WHERE ENTIDADE_QVOR = :ENTIDADE AND MES = :MES AND EXERC = :EXERC ", true);
            break;
    }
}

// Runs a confirm from checks to result. Everything that can refuse comes before Grava, so a
// refusal or a "no" leaves the database as it was. "E" removes without needing a file, "I"
// imports, and any other operation is refused.
TResultadoConfirmacao TdmCarregaXML::BtnOkClick(const TEscolhasCarregaXML& e) {
    // Dialogs and a background run can let a second click arrive before the first confirm ends; it
    // is turned away here, before the cleanup object exists, so it cannot reset the running
    // confirm's state.
    if (executando_) return TResultadoConfirmacao::Recusado;
    executando_ = true;
    // at the end of every confirm its transaction is gone and no query keeps it
    struct Fim {
        TdmCarregaXML& d;
        ~Fim() {
            d.QRB.SetTransaction(nullptr);
            d.CdsDescritor.SetTransaction(nullptr);
            d.transacao_.reset();
            d.anoExecucao_.reset();
            d.guardaAvisos_ = false;
            d.executando_ = false;
        }
    } fim{*this};
    escolhas_ = e;
    // Tells the reason, moves the focus to the control concerned if the screen supplied a way to
    // do so, and gives the value to return.
    auto recusa = [this](const std::string& texto, const char* controle) {
        Caixa(texto);
        if (foco) foco(controle);
        return TResultadoConfirmacao::Recusado;
    };
    Prepara();
    if (e.tipo < 0 || e.tipo > 2) return recusa("Informe o Tipo de Arquivo!!!", "ArqRef");
    if (e.mes < 1 || e.mes > 14) return recusa("Informe o Mês de Referência!!!", "MesRef");
    const std::string entidade = os::Aparar(e.entidade);
    if (entidade.empty()) return recusa("Informe a Entidade do QVOR!!!", "EdtEntidade");
    {
        ENTIDADE_MURAVE_PADRAO = 0;
        std::string incorporado;
        if (entidade.find_first_not_of("0123456789") == std::string::npos) {
            datamodules::TQueryPrograma q(dm_.Conexao, "FDAux");
            q.SetSQL("select CODMURAVE, INCORPORADO from TABEMPRESA where EMPRESA = :EMPRESA" + dm_.FiltraDB("", "and"));
            q.ParamByName("EMPRESA").SetString(entidade);
            q.Open();
            if (!q.Eof()) {
                // the whole code read as a whole number: "12A" is no court code 12 (refused as no code at all)
                const auto& f = q.FieldByName("CODMURAVE");
                ENTIDADE_MURAVE_PADRAO = f.IsNull() ? 0 : xml::ConverteInteiro(os::Aparar(f.AsString())).value_or(0);
                incorporado = q.FieldByName("INCORPORADO").IsNull() ? "" : q.FieldByName("INCORPORADO").AsString();
            }
        }
        // Zero stands for several cases at once: a code with non-digits, an entity not found, and
        // an empty or unreadable CODMURAVE. All end in the same message.
        if (ENTIDADE_MURAVE_PADRAO == 0)
            return recusa("Informe o Código do Murave para a Entidade " + entidade + " !!!", "EdtEntidade");
        // The first year for which this can be true is 2019, and only for an entity whose
        // INCORPORADO is "S".
        FAZ_MSC_DEPARA = incorporado == "S" && AnoFiscal() > 2018;
    }
    const std::string tipoTexto = TextosTipoArquivo()[static_cast<std::size_t>(e.tipo)];
    const std::string mesTexto = TextosMes()[static_cast<std::size_t>(e.mes - 1)];
    const auto tipo = static_cast<TTipoArquivo>(e.tipo);
    TResultadoConfirmacao resultado = TResultadoConfirmacao::Falhou;

    if (e.OPERACAO == "E") {
        if (!Confirma("Deseja realmente excluir os registros de " + tipoTexto + " referente ao mês de " + mesTexto +
                      " pertencente a entidade " + e.nomeEntidade + "?"))
            return TResultadoConfirmacao::Recusado;
        Grava(false, resultado);
        return resultado;
    }
    if (e.OPERACAO != "I") return TResultadoConfirmacao::Recusado;
    if (os::Aparar(e.caminho).empty()) return recusa("Informe o Arquivo XML de " + tipoTexto + "!!!", "EdtLocal");
    if (!Valida_xml(e.caminho)) {
        Caixa("Operação Cancelada!!!" + shell::QuebraLinha() + "Arquivo com Erros, verifique!!!");
        return TResultadoConfirmacao::Recusado;
    }
    // Needed as well as the validation, which lets a missing file through after its own message;
    // the file may also have disappeared since.
    if (!ArquivoExiste(e.caminho)) {
        Caixa("Arquivo não encontrado " + e.caminho + "!");
        return TResultadoConfirmacao::Recusado;
    }
    if (!Confirma("O dados já incluidos de " + tipoTexto + " do mês de " + mesTexto + " pertencente a entidade " +
                  e.nomeEntidade + " serão excluídos para a Importação!!!" + shell::QuebraLinha() + "Deseja realmente continuar?"))
        return TResultadoConfirmacao::Recusado;
    // Only this file type has its month compared with the choice here. The check stands before
    // Grava, so a file of the wrong month does not cost the user the rows already stored.
    if (tipo == TTipoArquivo::Cadastros && !ArquivoDoMes(e.caminho, e.mes))
        return recusa("Arquivo XML não é referente ao Mês Selecionado!!!", "MesRef");

    Grava(true, resultado);
    return resultado;
}

// The storing of a confirm, its boxes kept and shown after it: on a worker with connections of its own when
// the screen runs it there, else here on the main data module's.
void TdmCarregaXML::Grava(bool importacao, TResultadoConfirmacao& resultado) {
    resultado = TResultadoConfirmacao::Falhou;
    // the year as the removal reads it, afresh, for the whole run
    dm_.QrCliente.Close();
    dm_.AbreCliente();
    try {
        anoExecucao_ = dm_.QrCliente.IsOpen() && !dm_.QrCliente.Eof() ? dm_.QrCliente.FieldByName("MEXER").AsInteger() : 0;
    } catch (...) {
        anoExecucao_ = 0;
    }
    avisos_.clear();
    guardaAvisos_ = true;
    // Whichever way the storing goes, its messages wait until guardaAvisos_ is off again and then
    // appear on the calling thread.
    if (!emSegundoPlano) {
        Armazena(importacao, resultado);
    } else {
        GravaComConexoesProprias(importacao, resultado);
    }
    guardaAvisos_ = false;
    MostraAvisos();
}

void TdmCarregaXML::GravaComConexoesProprias(bool importacao, TResultadoConfirmacao& resultado) {
    // the run's connections take the main ones' settings (the chart's as its last connect left them; the
    // confirm's preparation has just connected it)
    db::ConnectionParams paramsPrincipal = dm_.Conexao.Params();
    db::ConnectionParams paramsPlano = dm_.ConexaoPCASP.Params();
    if (paramsPlano.database.empty()) paramsPlano = dm_.plano.Params();
    // nothing left open on them is committed when they close
    paramsPrincipal.commitOnClose = paramsPlano.commitOnClose = false;
    auto principal = std::make_unique<db::Connection>(paramsPrincipal);
    principal->SetName("ConexaoImportacao");
    auto plano = std::make_unique<db::Connection>(paramsPlano);
    plano->SetName("ConexaoPCASPImportacao");
    // Read here on the main connection, before the worker starts, so that DetalheVinculo later has
    // no need of the main client record.
    cliente_ = std::make_unique<monthly::balancete::TRegistroCliente>(monthly::balancete::LeRegistroCliente(dm_));
    // These are bare pointers; the two unique_ptrs above own the connections. Volta is declared
    // after them and therefore runs first, clearing the pointers and moving the datasets back
    // before the connections are destroyed.
    conexoes_ = {principal.get(), plano.get()};
    QRB.Close();
    QRB.SetConnection(principal.get());
    CdsDescritor.Close();
    CdsDescritor.SetConnection(principal.get());
    CdsCatec.reset();  // read again on the run's chart connection
    struct Volta {
        TdmCarregaXML& d;
        ~Volta() {
            d.QRB.SetTransaction(nullptr);
            d.CdsDescritor.SetTransaction(nullptr);
            d.QRB.SetConnection(&d.dm_.Conexao);
            d.CdsDescritor.SetConnection(&d.dm_.Conexao);
            d.correlacao_.reset();
            d.correlacaoReceita_.reset();
            d.cliente_.reset();
            d.conexoes_ = {};
        }
    } volta{*this};
    std::string falha;
    // The task uses this function's locals by reference, so emSegundoPlano must not return until
    // the task has ended. Exceptions are kept from crossing the thread: their text travels in
    // falha and is told below.
    emSegundoPlano([&] {
        try {
            Armazena(importacao, resultado);
        } catch (const std::exception& ex) {
            falha = ex.what();
        } catch (...) {
            falha = "Erro desconhecido ao gravar os registros do XML.";
        }
        // the run's transaction has ended; its connections are let go on this thread
        transacao_.reset();
        // Datasets and the correlation query are closed before the connections they use. Each
        // connection is closed in its own try, so a failure on the first does not leave the second
        // open.
        QRB.Close();
        CdsDescritor.Close();
        correlacao_.reset();
        for (db::Connection* c : {conexoes_.principal, conexoes_.plano}) try {
                c->Close();
            } catch (...) {
            }
    });
    if (!falha.empty()) {
        resultado = TResultadoConfirmacao::Falhou;
        Diz(shell::TraduzErroDados(falha), ui::TipoDialogo::Erro);
    }
}

// The removal of the month's earlier load and, for an import, the walk, in one transaction on the run's
// connection, then DESCRITOR and the commit (Fecha).
void TdmCarregaXML::Armazena(bool importacao, TResultadoConfirmacao& resultado) {
    db::Connection& conexao = ConexaoExecucao();
    transacao_ = std::make_unique<db::Transaction>(conexao);
    if (!importacao) {
        try {
            conexao.EnsureOpen();
            transacao_->Start();
            APAGA_TABELA(*transacao_);
        } catch (const std::exception&) {
            Diz("Erro ao Excluir os Registros!!!", ui::TipoDialogo::Erro);
            // After this rollback Fecha finds no active transaction and returns with Falhou,
            // without a second message.
            transacao_->Rollback();
        }
        try {
            Fecha(false, resultado);
        } catch (const std::exception& ex) {
            transacao_->Rollback();
            Diz(shell::TraduzErroDados(ex.what()), ui::TipoDialogo::Erro);
            resultado = TResultadoConfirmacao::Falhou;
        }
        transacao_.reset();
        return;
    }
    const auto tipo = static_cast<TTipoArquivo>(escolhas_.tipo);
    try {
        shell::TAguardeNotificador aguarde(notificador_, "Carregando XML...");
        QRB.Close();
        conexao.EnsureOpen();
        transacao_->Start();
        // A tree is preferred over the text in parts. With no walker or no document the run counts
        // as rejected, so the 99 below undoes it.
        if (percurso_ && documento_) percurso_->PERCORRE_XML(*this, *documento_);
        else if (percurso_ && emPartes_) percurso_->PERCORRE_PARTES(*this, *emPartes_);
        else SITUACAO = 99;
        if (tipo == TTipoArquivo::Cadastros) {
            if (ConexoesProprias()) {
                conexoes_.plano->Close();
            } else {
                dm_.CdsPCasp.Close();
                dm_.cdsPcaspAux.Close();
                dm_.ConexaoPCASP.Close();
            }
        }
        if (SITUACAO == 99) transacao_->Rollback();  // the document was rejected: nothing of it stays
        Fecha(true, resultado);
    } catch (const std::exception& ex) {
        transacao_->Rollback();
        // The rollback covers rows already sent; the rows still waiting in QRB have to be dropped
        // separately, or a later apply would send them.
        QRB.CancelUpdates();
        Diz(shell::TraduzErroDados(ex.what()), ui::TipoDialogo::Erro);
        resultado = TResultadoConfirmacao::Falhou;
    }
    transacao_.reset();
}

// The closing step, only while the confirm's transaction is open: the DESCRITOR row of the month replaced
// (an import writes the new one), then commit, or rollback when any row was refused.
void TdmCarregaXML::Fecha(bool importacao, TResultadoConfirmacao& resultado) {
    resultado = TResultadoConfirmacao::Falhou;
    // Rejected documents and failed removals arrive here already rolled back. The result then
    // stays Falhou, and nothing is written outside a transaction.
    if (!transacao_ || !transacao_->IsActive()) return;
    const auto tipo = static_cast<TTipoArquivo>(escolhas_.tipo);
    const std::string TIPO = TipoDescritor(tipo);
    // no document walked yet: the year of the removal (the year before in the previous-year mode)
    if (EXERC.empty()) EXERC = modo_.AnoAnterior() ? std::to_string(AnoFiscal() - 1) : ANO_ATUAL;
    const std::string MM = MesDoisDigitos(escolhas_.mes);
    const std::string entidade = os::Aparar(escolhas_.entidade);
    {
        // APAGA_TABELA deletes by the client's year, this by EXERC, the value the new row is about
        // to get. If the two differ, only this delete prevents a second row for the same entity,
        // month, year and type.
        datamodules::TQueryPrograma q(ConexaoExecucao(), "SQL");
        q.SetTransaction(transacao_.get());
        q.SetSQL("DELETE FROM DESCRITOR WHERE ENTIDADE_QVOR = :ENTIDADE AND MES = :MES AND EXERC = :EXERC AND TIPO = :TIPO " +
                 dm_.FiltraDB("", "AND"));
        q.ParamByName("ENTIDADE").SetString(entidade);
        q.ParamByName("MES").SetString(MM);
        q.ParamByName("EXERC").SetString(EXERC);
        q.ParamByName("TIPO").SetString(TIPO);
        q.ExecSQL();
    }
    CdsDescritor.Close();
    CdsDescritor.SetTransaction(transacao_.get());
    // Opens the table's columns without rows, as the entity codes accepted by the confirm contain
    // digits only and never match -1. The new row is then appended to it.
    CdsDescritor.SetSQL("SELECT * FROM DESCRITOR WHERE ENTIDADE_QVOR = -1");
    CdsDescritor.Open();
    if (importacao) {
        CdsDescritor.Append();
        CdsDescritor.FieldByName("PK_DESCRITOR").SetInteger(-1);
        CdsDescritor.FieldByName("ENTIDADE_QVOR").SetString(entidade);
        CdsDescritor.FieldByName("MES").SetString(MM);
        CdsDescritor.FieldByName("EXERC").SetString(EXERC);
        // Without a partition the column is not set at all, instead of receiving a negative
        // number.
        if (dm_.CADCLI && dm_.CADCLI->DB() >= 0) CdsDescritor.FieldByName("DB").SetInteger(dm_.CADCLI->DB());
        CdsDescritor.FieldByName("BRESANTO").SetString(BRESANTO);
        CdsDescritor.FieldByName("TIPO").SetString(TIPO);
        CdsDescritor.Post();
    }
    if (CdsDescritor.UpdatesPending()) {
        const int erros = CdsDescritor.ApplyUpdates(-1);
        if (erros > 0)
            for (const auto& u : CdsDescritor.UpdateErrors())
                Diz("Atenção: O seguinte erro ocorreu: \n\n" + shell::TraduzErroDados(u.message) + "\n\nOperação Cancelada !!!",
                    ui::TipoDialogo::Informacao, "");
        ERROR += erros;
    }
    // ERROR covers the rows refused during the walk and the descriptor just applied, so one
    // refused row is enough to undo the removal and the import together.
    if (ERROR == 0) {
        transacao_->Commit();
        // The dataset's changes are marked as done only after the database has committed; had
        // Commit thrown, they would still count as pending.
        CdsDescritor.CommitUpdates();
        CdsDescritor.Close();
        QRB.Close();
        // Fills isf from conpla_tce for ledger rows that have none and whose balco starts with 1
        // or 2. It runs after the commit, so a failure is only told and the result is still
        // Gravado.
        if (tipo == TTipoArquivo::ContasContabeis) try {
            datamodules::TQVORCommit::New()->ExecutarSql(
                ConexaoExecucao(),
                {"update conpla_tce_mes b set b.isf=(select identificador_sup_finan from conpla_tce a where a.balco=b.balco and "
                 "a.db = b.db) where b.isf is null and (b.balco like '1%' or b.balco like '2%') " +
                 dm_.FiltraDB("b", "and")},
                false);
        } catch (const std::exception& ex) {
            // the import itself is committed; the fill runs again with the next ledger import
            Diz(ex.what(), ui::TipoDialogo::Erro);
        }
        FechaPlano();
        resultado = TResultadoConfirmacao::Gravado;
        Diz(importacao ? "Registros do XML Gravados com Sucesso!!!" : "Registros do Excluídos com Sucesso!!!",
            ui::TipoDialogo::Informacao);
    } else {
        FechaPlano();
        transacao_->Rollback();
        CdsDescritor.CancelUpdates();
        CdsDescritor.Close();
        QRB.CancelUpdates();
        // The first database refusal, kept by GravaLinhas, is told before the general failure so
        // that the user sees the cause first.
        if (!recusa_.empty()) Diz(recusa_, ui::TipoDialogo::Erro);
        Diz("Erro ao Gravar os Registros do XML!!!", ui::TipoDialogo::Erro);
    }
}

}  // namespace qvor::importacao
