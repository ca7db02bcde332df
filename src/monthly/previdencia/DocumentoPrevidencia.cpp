/*
 * Holds what the pension documents share: their descriptors, names and formats, the frame that
 * builds and saves one document, and the checks at a writer's start and end. A writer calls
 * IniciaEscritor, then either reports a missing source with SemFonte or constructs a
 * QuadroPrevidencia, which prepares the root element and the file path without touching the disk.
 * Findings gather in the frame's state while the writer fills the document. Conclui offers the
 * last chance to cancel and then saves.
 */
#include "monthly/previdencia/DocumentoPrevidencia.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "monthly/RelatorioExecucao.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::previdencia {

// The initialisers are positional and must follow the field order of the descriptor. The number is
// the document's position in the run's list of layout names, 2 to 7 across the six descriptors, so
// it has to match the order of that list.
const DocumentoPrevidencia kCadastroFundos{
    "Cadastro de Fundo de Investimento", "CadastrosFundosInvestimento", FamiliaPrevidencia::FundosInvestimento,
    "MURAVE_CADASTRO_FUNDOS_INVESTIMENTO_", 2, "Cadastro de Fundos de Investimento", "FUNDO_INVESTIMENTO_CADASTRO_", ""};
const DocumentoPrevidencia kMovimentoFundos{
    "Movimento de Fundo de Investimento", "FundosInvestimento", FamiliaPrevidencia::FundosInvestimento,
    "MURAVE_FUNDOS_INVESTIMENTO_", 3, "Fundos de Investimento", "FUNDO_INVESTIMENTO_MOVIMENTO_", ""};
const DocumentoPrevidencia kReceitaPrevidenciaria{
    "Receita Previdênciaria (DRPA)", "DRPR", FamiliaPrevidencia::Demonstrativos, "MURAVE_DRPR_", 4,
    "Demonstrativo de Receitas Previdenciárias", "DEMONSTRATIVO_DRPA_", "RECEITA_PREV"};
const DocumentoPrevidencia kRentabilidade{
    "Rentabilidade de Investimentos (DREI)", "DREI", FamiliaPrevidencia::Demonstrativos, "MURAVE_DREI_", 5,
    "Demonstrativo da Rentabilidade e Evolução dos Investimentos", "DEMONSTRATIVO_DREI_", "RENT_PREV"};
const DocumentoPrevidencia kCadastroParcelamentos{
    "Cadastro de Parcelamentos com RPPS", "CadastrodeParcelamentoscomRPPS", FamiliaPrevidencia::Demonstrativos,
    "MURAVE_CADASTRO_PARCELAMENTOS_RPPS_", 6, "Cadastro de Parcelamentos com RPPS", "CADASTRO_PARCELAMENTO_RPPS_",
    "CADASTRO_PARCELAMENTOS_RPPS"};
const DocumentoPrevidencia kMovimentoParcelamentos{
    "Parcelamentos com RPPS", "ParcelamentoscomRPPS", FamiliaPrevidencia::Demonstrativos,
    "MURAVE_PARCELAMENTOS_RPPS_", 7, "Parcelamentos com RPPS", "MOV_PARCELAMENTO_RPPS_", "MOV_PARCELAMENTOS_RPPS"};

namespace {

// Empty text is refused, as are signs, blanks and separators; the callers rely on this before
// converting to a number or building a file name.
bool SoDigitos(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string Dois(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}


}  // namespace

std::string PastaPrevidencia(FamiliaPrevidencia familia) {
    return familia == FamiliaPrevidencia::FundosInvestimento ? "fundosinvestimento" : "demonstrativosprevidenciarios";
}

std::string NamespacePrevidencia(std::string_view base, FamiliaPrevidencia familia) {
    return xml::NamespaceTribunal(base, PastaPrevidencia(familia));
}

std::string NomeEsquemaPrevidencia(const DocumentoPrevidencia& documento, const std::vector<std::string>& nomesLayout,
                                   int anoFiscal) {
    // A name configured in the list wins; a list that is too short or an empty entry falls back to
    // the prefix, the layout year and "_A". A negative index turns into a huge one in the cast and
    // takes the fallback too.
    const auto i = static_cast<std::size_t>(documento.indiceLayout);
    if (i < nomesLayout.size() && !nomesLayout[i].empty()) return nomesLayout[i];
    return std::string(documento.prefixoEsquema) + std::to_string(xml::AnoLayout(anoFiscal)) + "_A";
}

std::string LocalizacaoEsquemaPrevidencia(const DocumentoPrevidencia& documento, std::string_view base,
                                          std::string_view esquema) {
    // A schema location is a pair of namespace and path separated by a blank, so neither part may
    // contain one. For the statements the path reads ./demonstrativosprevidenciarios/ followed by
    // the schema name and .XSD.
    return NamespacePrevidencia(base, documento.familia) + " ./" + PastaPrevidencia(documento.familia) + "/" +
           std::string(esquema) + ".XSD";
}

std::string NomeArquivoPrevidencia(const DocumentoPrevidencia& documento, std::string_view ano, int mes,
                                   std::string_view entidade) {
    // The checks refuse a bad part instead of producing a misleading name, and digits alone keep
    // path separators out of it. Year "2024", month 5 and entity "1" of the DRPA statement give
    // DEMONSTRATIVO_DRPA_2024_05_ENT_1.XML. Months run up to 14, not 12.
    if (ano.size() != 4 || !SoDigitos(ano))
        throw std::invalid_argument("Exercício inválido para o nome do arquivo: \"" + std::string(ano) + "\".");
    if (mes < 1 || mes > 14) throw std::invalid_argument("Mês inválido para o nome do arquivo: " + std::to_string(mes) + ".");
    if (!SoDigitos(entidade))
        throw std::invalid_argument("Entidade inválida para o nome do arquivo: \"" + std::string(entidade) + "\".");
    return std::string(documento.prefixoArquivo) + std::string(ano) + "_" + Dois(mes) + "_ENT_" + std::string(entidade) +
           ".XML";
}

// ---- formats ----

std::string ValorDocumento(const db::Field& campo) {
    // After this a missing value looks the same as zero, so a writer that must tell them apart has
    // to test IsNull on the field first.
    if (campo.IsNull()) return "0.00";
    return campo.AsDecimal().Rescaled(4).ToString(2);
}

std::string CotasDocumento(const db::Field& campo) {
    if (campo.IsNull()) return "0.000000";
    // The value is brought to four decimals before six are printed, so the text ends in two zeros:
    // 1.5 gives "1.500000".
    return campo.AsDecimal().Rescaled(4).ToString(6);
}

std::string DataDocumento(db::TDateTime data) { return db::FormatDateISO(data); }

std::string TextoCampo(const db::Field& campo) { return campo.IsNull() ? std::string() : campo.AsString(); }

std::string TextoComPonto(const db::Field& campo) {
    std::string t = TextoCampo(campo);
    // Replaces each comma, wherever it stands: "1,25" becomes "1.25".
    for (char& c : t)
        if (c == ',') c = '.';
    return t;
}

// Counts characters of UTF-8 text by skipping the continuation bytes, which have the top bits 10.
// "Mês" takes four bytes and counts as three.
int Caracteres(std::string_view texto) {
    int n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool NotaPresente(std::string_view texto) {
    // The byte must be unsigned here: as a signed char, the bytes of accented letters would be
    // negative and count as blanks.
    for (unsigned char c : texto)
        if (c > ' ' && c != 0x7F) return true;
    return false;
}

// Stops at the first byte of character n + 1, so a character of several bytes is never split:
// "ação" with n = 2 gives "aç", three bytes. A text shorter than n comes back whole.
std::string PrimeirosCaracteres(std::string_view texto, int n) {
    std::size_t fim = 0;
    int vistos = 0;
    while (fim < texto.size()) {
        if ((static_cast<unsigned char>(texto[fim]) & 0xC0) != 0x80) {
            if (vistos == n) break;
            ++vistos;
        }
        ++fim;
    }
    return std::string(texto.substr(0, fim));
}

// ---- the frame ----

QuadroPrevidencia::QuadroPrevidencia(TdmMensais& mensais, const DocumentoPrevidencia& documento,
                                     const OpcoesPrevidencia& opcoes, const std::string& ano)
    : m_(mensais), d_(documento), o_(opcoes) {
    // Tested before the label or anything else changes, because Salva later dereferences the
    // pointer without a test.
    if (!o_.salvador) throw std::logic_error("O salvador de arquivos XML não foi definido.");
    // 1, 2
    m_.alteraLabel(d_.rotulo);
    // 3: only the name; nothing is deleted before the writer's outcome is known.
    arquivo_ = std::filesystem::path(m_.CAM) / NomeArquivoPrevidencia(d_, shell::Trim(ano), m_.Mes(),
                                                                       shell::Trim(m_.ENTIDADE));
    anoExercicio_ = m_.Exercicio();
    documento_tipo_ = d_.tipoDocumento;
    const std::string tce = shell::Trim(m_.TCE);
    // The digits are checked before the conversion, and the message quotes the code untrimmed so
    // that stray blanks can be seen.
    if (!SoDigitos(tce)) throw std::invalid_argument("Código da entidade no tribunal inválido: \"" + m_.TCE + "\".");
    entidadeTribunal_ = shell::StrToInt(tce);
    municipio_ = m_.SIAFI;
    dataCriacao_ = o_.dataCriacao.empty() ? xml::DataCriacaoXML() : o_.dataCriacao;
    mes_ = m_.Mes();
    // 4, 5
    raiz_ = documento_.CreateDocumentElement(d_.raiz);
    documento_.SetVersion("1.0");
    documento_.SetEncoding("ISO-8859-1");
    const std::string ns = NamespacePrevidencia(o_.baseNamespace, d_.familia);
    // The family's namespace is declared twice, as the default and under the prefix fi, so that
    // names with and without the prefix belong to the same one.
    raiz_.DeclareNamespace("", ns);
    raiz_.DeclareNamespace("gen", xml::NamespaceTribunal(o_.baseNamespace, "generico"));
    raiz_.DeclareNamespace("fi", ns);
    const std::string esquema = NomeEsquemaPrevidencia(d_, m_.NomesLayout, anoExercicio_);
    raiz_.SetAttributeNS("xsi:schemaLocation", xml::kNamespaceXsi,
                         LocalizacaoEsquemaPrevidencia(d_, o_.baseNamespace, esquema));
}

void QuadroPrevidencia::AntesDescritor() {
    // 6
    m_.atualizaProgressBar(Barra::Progresso, 0, 1, false, false);
    m_.Insere("Descritor", kEstadoPreenchendo);
    m_.alteraStatusXML(kEstadoPreenchendo);
}

void QuadroPrevidencia::DepoisDescritor() {
    // 8
    m_.atualizaProgressBar(Barra::Progresso, 1, -1, false, false);
    // Sets the status to generated whatever the frame's state is; findings show in that status
    // only through AplicaEstado.
    m_.alteraStatusXML(kEstadoGerado);
}

// Records the finding without throwing, so the writer goes on. The state stays at errors for the
// rest of the document, as nothing here sets it back.
void QuadroPrevidencia::Erro(const std::string& linha) {
    m_.adicionaLinhaMemo(linha);
    estado_ = kEstadoErros;
}

void QuadroPrevidencia::AplicaEstado() { m_.alteraStatusXML(estado_); }

// Pending messages are processed first so that a click on cancel can take effect before CONTINUA
// is asked. Once cancelled, the answer is kept and CONTINUA is not called again.
bool QuadroPrevidencia::Cancelou() {
    if (cancelado_) return true;
    m_.ProcessaMensagens();
    cancelado_ = !m_.CONTINUA();
    return cancelado_;
}

void QuadroPrevidencia::Salva() {
    // The notifier object lives until the end of the function, so it spans the save and the
    // handling of a failure.
    shell::TAguardeNotificador aguarde(o_.notificador, xml::kTextoSalvandoArquivo);
    try {
        xml::SalvaDocumentoXML(documento_, arquivo_, d_.tagSalvador, *o_.salvador);
    } catch (const std::exception& e) {
        m_.alteraStatusXML(kEstadoErros);
        if (o_.notificador)
            o_.notificador->MostraAviso(xml::kMensagemColetor);
        else
            m_.MsgDialog(xml::kMensagemColetor, "", ui::TipoDialogo::Personalizado);
        // Replaces whatever exception came with one type, keeping the file name and the cause in
        // its text, so that callers can recognise a failed save.
        throw FalhaSalvamento(arquivo_.filename().string() + " - " + e.what());
    }
}

// Works without a frame, so no path is computed and no earlier file is touched. The result carries
// preCondicao, which sets a missing source apart from a cancelled run.
ResultadoPrevidencia SemFonte(TdmMensais& mensais, const DocumentoPrevidencia& documento,
                              const std::vector<std::string>& linhas) {
    mensais.alteraLabel(documento.rotulo);
    mensais.Insere("Descritor", kEstadoPreenchendo);
    mensais.alteraStatusXML(kEstadoErros);
    for (const auto& l : linhas) mensais.adicionaLinhaMemo(l);
    ResultadoPrevidencia r;
    r.preCondicao = true;
    return r;
}

bool Cancelado(QuadroPrevidencia& quadro, ResultadoPrevidencia& r) {
    if (!quadro.Cancelou()) return false;
    r.cancelado = true;
    return true;
}

ResultadoPrevidencia Conclui(QuadroPrevidencia& quadro, ResultadoPrevidencia& r) {
    // Asks once more right before the file is written; after this point a cancel no longer
    // prevents the save. Since Salva throws on failure, gravado is true only for a save that
    // returned.
    if (Cancelado(quadro, r)) return r;
    quadro.Salva();
    r.gravado = true;
    return r;
}

InicioEscritor IniciaEscritor(TdmMensais& mensais, const std::string& Mes) {
    mensais.AtualizaCliente();
    // Both checks throw on bad input, so a writer gets no further than this with a month or entity
    // that does not fit the run. The month is returned as a number and as trimmed text, the latter
    // for binding.
    const int mes = MesDoArgumento(mensais, Mes);
    const long long entidade = EntidadeDaExecucao(mensais);
    return {mes, entidade, shell::Trim(Mes)};
}

void RelataFalha(TdmMensais& mensais, const std::exception& e) {
    mensais.alteraStatusXML(kEstadoErros);
    mensais.adicionaLinhaMemo(std::string("ERRO: ") + e.what());
    mensais.MsgDialog(e.what(), "Atenção", ui::TipoDialogo::Aviso);
}

void QuadroPrevidencia::RemoveAnterior() {
    std::error_code ec;
    if (!std::filesystem::exists(arquivo_, ec)) return;
    // The error_code overloads report failure through their results instead of throwing. A removal
    // that returns false without an error code also leaves the line, then without the cause in
    // brackets.
    if (!std::filesystem::remove(arquivo_, ec) || ec)
        m_.adicionaLinhaMemo("ERRO: Não foi possível excluir o arquivo anterior " + arquivo_.filename().string() +
                             (ec ? " (" + ec.message() + ")" : std::string()) + "!");
}

// ---- look-ups ----

bool ModoGrupo(TdmMensais& mensais) {
    db::Query q(mensais.Conexao(), "qPrevidenciaGrupo");
    q.SetSQL("SELECT ZMV_TIPOBALANC FROM CADCLI" + mensais.FiltraDB("", " WHERE "));
    q.Open();
    // With no client row the answer is false, which means the single-entity scope.
    return !q.Eof() && shell::Trim(TextoCampo(q.FieldAt(0))) == "G";
}

long long EntidadeDaExecucao(const TdmMensais& mensais) {
    const std::string e = shell::Trim(mensais.ENTIDADE);
    // The limit of nine digits keeps the value below one thousand million, so the conversion
    // cannot overflow.
    if (!SoDigitos(e) || e.size() > 9) throw std::invalid_argument("Entidade inválida: \"" + mensais.ENTIDADE + "\".");
    return std::stoll(e);
}

int MesDoArgumento(const TdmMensais& m, const std::string& Mes) {
    const std::string t = shell::Trim(Mes);
    // The month must have two digits and equal the run's own: in a run for May "05" passes, while
    // "5" and "06" are refused. The digits are tested before StrToInt is called.
    if (t.size() != 2 || t[0] < '0' || t[0] > '9' || t[1] < '0' || t[1] > '9' || shell::StrToInt(t) != m.Mes())
        throw std::invalid_argument("Mês inválido: \"" + Mes + "\".");
    return shell::StrToInt(t);
}

std::string EscopoEntidade(const TdmMensais& mensais, bool grupo, const std::string& empresa, const std::string& coluna) {
    // Both forms bind :ENT, so the caller sets the same parameter either way. Outside group mode
    // coluna is compared directly and empresa is ignored; in group mode empresa is the table alias
    // whose CODMURAVE must belong to the entity, and coluna is ignored. EXISTS keeps several
    // matching companies from repeating a row.
    if (!grupo) return " AND " + coluna + " = :ENT";
    return " AND EXISTS (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODMURAVE = " + empresa +
           ".CODMURAVE AND Z.EMPRESA = :ENT" + mensais.FiltraDB("Z", " AND ") + ")";
}

}  // namespace qvor::monthly::previdencia
