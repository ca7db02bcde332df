/*
 * Builds the frame shared by the three monthly accounting XML documents and puts the finished
 * document on disk. One request value drives it: names, namespaces, schema location and descriptor
 * are derived from its fields, and nothing is remembered between calls. A writer first gets a new
 * document with its root and descriptor filled, may then open the output file so that text is
 * written ahead while the body grows, and last hands document, request and open file to the save.
 * Older files and the log are touched there, once the new file is complete.
 */
#include "monthly/xml/DocumentoMensal.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "platform/os/Ambiente.h"
#include "shell/SalvaArquivoXML.h"

namespace qvor::monthly::xml {

namespace {

// Indexed by month minus one, so the order and the count of 14 must stay in step with the range
// ValidaMes accepts. The names also become part of file names through TextoMes: a changed spelling
// changes which older files NomesAntigos can find.
constexpr std::array<const char*, 14> kMeses = {
    "Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
    "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro",
    "13º Encerramento Parcial", "14º Encerramento Final"};

void ValidaMes(int mes) {
    if (mes < 1 || mes > 14)
        throw std::invalid_argument("Mês inválido: " + std::to_string(mes) + ". Informe um mês de 1 a 14.");
}

// Pads months below ten, 3 to "03" while 13 stays "13", for the file name and the log reference.
std::string DoisDigitos(int mes) { return (mes < 10 ? "0" : "") + std::to_string(mes); }

std::string Ano(int anoLayout) { return std::to_string(anoLayout); }

}  // namespace

int AnoLayout(int anoFiscal) { return anoFiscal <= kAnoLayoutMinimo ? kAnoLayoutMinimo : anoFiscal; }

std::string TextoMes(int mes) {
    ValidaMes(mes);
    return kMeses[static_cast<std::size_t>(mes - 1)];
}

std::string TagMes(TDocumentoMensal documento, int mes) {
    // Checked before the registers shortcut, so a bad month fails for that kind too, although its
    // tag does not depend on the month.
    ValidaMes(mes);
    if (documento == TDocumentoMensal::Cadastros) return {};
    if (mes == 13) return "_13";
    if (mes == 14) return "_14";
    return {};
}

const char* NomeRaiz(TDocumentoMensal documento) {
    switch (documento) {
        case TDocumentoMensal::BalanceteContabil: return "BalanceteContabilGeral";
        case TDocumentoMensal::ContasCorrentes: return "DetalheMovimentoMensal";
        case TDocumentoMensal::Cadastros: return "CadastrosContabeis";
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new kind is added without a name here.
    throw std::invalid_argument("Documento mensal desconhecido.");
}

std::string DataCriacaoXML(const os::IRelogio* relogio) {
    return DataCriacaoXML((relogio ? *relogio : os::RelogioPrograma()).Hoje());
}

std::string DataCriacaoXML(std::chrono::year_month_day d) {
    char b[16];
    // The zero padding turns 5 March 2026 into "2026-03-05": ten characters and the terminator,
    // which fit in the 16 bytes. snprintf would cut a longer text instead of running past the
    // buffer.
    std::snprintf(b, sizeof b, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return b;
}

NamespacesDocumento Namespaces(TDocumentoMensal documento, std::string_view base) {
    NamespacesDocumento n;
    n.aux = NamespaceTribunal(base, "auxiliar");
    n.gen = NamespaceTribunal(base, "generico");
    switch (documento) {
        case TDocumentoMensal::BalanceteContabil:
            n.padrao = NamespaceTribunal(base, "dadoscontabeis");
            n.cadc = NamespaceTribunal(base, "cadcontabeis");
            break;
        case TDocumentoMensal::ContasCorrentes:
            n.padrao = NamespaceTribunal(base, "dadoscontabeis");
            n.cadc = NamespaceTribunal(base, "cadastroscontabeis");
            break;
        case TDocumentoMensal::Cadastros:
            // cadc stays empty because the registers' own namespace is already the default one;
            // IniciaRaiz takes the empty text as the sign to leave the prefix undeclared.
            n.padrao = NamespaceTribunal(base, "cadastroscontabeis");
            break;
    }
    return n;
}

std::string PastaEsquema(TDocumentoMensal documento) {
    return documento == TDocumentoMensal::Cadastros ? "cadcontabeis" : "dadoscontabeis";
}

std::string NomeEsquema(TDocumentoMensal documento, int mes, int anoLayout) {
    ValidaMes(mes);
    std::string raiz;
    switch (documento) {
        case TDocumentoMensal::BalanceteContabil: raiz = "MURAVE_CONTASCONTABEIS_"; break;
        case TDocumentoMensal::ContasCorrentes: raiz = "MURAVE_CONTASCORRENTES_"; break;
        // Returns before the closing-month part is added: month 13 with layout year 2026 still
        // gives MURAVE_CADASTROSCONTABEIS_2026_A.
        case TDocumentoMensal::Cadastros: return "MURAVE_CADASTROSCONTABEIS_" + Ano(anoLayout) + "_A";
    }
    // The closing month goes between the stem and the year: the ledger balance of month 13 with
    // layout year 2026 gives MURAVE_CONTASCONTABEIS_13_2026_A.
    if (mes == 13) raiz += "13_";
    if (mes == 14) raiz += "14_";
    return raiz + Ano(anoLayout) + "_A";
}

std::string LocalizacaoEsquema(TDocumentoMensal documento, int mes, int anoLayout, std::string_view base) {
    // The namespace in this pair has to equal the default one declared on the root, so both are
    // taken from Namespaces with the same base.
    return Namespaces(documento, base).padrao + " ../" + PastaEsquema(documento) + "/" +
           NomeEsquema(documento, mes, anoLayout) + ".XSD";
}

std::string TipoDocumento(TDocumentoMensal documento, std::string_view tipoPacote, int mes) {
    ValidaMes(mes);
    if (documento == TDocumentoMensal::Cadastros) return "CADASTROS-CONTABEIS";
    // Singular for current accounts, whereas the file name has CONTAS-CORRENTES.
    // BALANCETE-CONJUNTO in month 14 gives "BALANCETE-CONJUNTO-ENCERRAMENTO-14-CONTA-CORRENTE".
    std::string sufixo = documento == TDocumentoMensal::BalanceteContabil ? "CONTA-CONTABIL" : "CONTA-CORRENTE";
    std::string r(tipoPacote);
    if (mes == 13) return r + "-ENCERRAMENTO-13-" + sufixo;
    if (mes == 14) return r + "-ENCERRAMENTO-14-" + sufixo;
    return r + "-" + sufixo;
}

// Runs first in NomeArquivo, NomesAntigos and IniciaRaiz, so no name or root is made from an
// unchecked month, package type or layout year. The package type is compared exactly, case
// included.
void ValidaPedido(const PedidoDocumentoMensal& pedido) {
    ValidaMes(pedido.mes);
    if (pedido.tipoPacote != kTipoBalanceteIsolado && pedido.tipoPacote != kTipoBalanceteConjunto)
        throw std::invalid_argument("Tipo de balancete inválido: \"" + pedido.tipoPacote +
                                    "\". Informe BALANCETE-ISOLADO ou BALANCETE-CONJUNTO.");
    if (pedido.anoLayout < 1000 || pedido.anoLayout > 9999)
        throw std::invalid_argument("Ano do layout inválido: " + std::to_string(pedido.anoLayout) + ".");
}

std::string NomeArquivo(const PedidoDocumentoMensal& p) {
    ValidaPedido(p);
    // An isolated ledger balance of March with layout year 2026 becomes
    // "BALANCETE-ISOLADO_2026_03_Março_CONTA-CONTABIL_A.XML". The number before the month name
    // makes the files of a year sort by month.
    const std::string y = Ano(p.anoLayout), mm = DoisDigitos(p.mes), texto = TextoMes(p.mes);
    switch (p.documento) {
        case TDocumentoMensal::BalanceteContabil:
            return p.tipoPacote + "_" + y + "_" + mm + "_" + texto + "_CONTA-CONTABIL_A.XML";
        case TDocumentoMensal::ContasCorrentes:
            return p.tipoPacote + "_" + y + "_" + mm + "_" + texto + "_CONTAS-CORRENTES_A.XML";
        case TDocumentoMensal::Cadastros:
            return p.tipoPacote + (p.reenvio ? "_Reenvio_" : "_") + y + "_" + mm + "_" + texto +
                   "_Cadastros-Contabeis_A.XML";
    }
    throw std::invalid_argument("Documento mensal desconhecido.");
}

// Gives two older patterns for each kind; neither has the two-digit month of the present name.
// They use the request's own package type, layout year and month, so a save looks for no other
// month's files, and a registers re-send looks only for re-send names.
std::vector<std::string> NomesAntigos(const PedidoDocumentoMensal& p) {
    ValidaPedido(p);
    const std::string y = Ano(p.anoLayout), texto = TextoMes(p.mes);
    switch (p.documento) {
        case TDocumentoMensal::BalanceteContabil:
            return {p.tipoPacote + "_CONTASCONTABEIS_" + y + "_A_" + texto + ".XML",
                    p.tipoPacote + "_" + y + "_" + texto + "_CONTA-CONTABIL_A.XML"};
        case TDocumentoMensal::ContasCorrentes:
            return {p.tipoPacote + "_CONTASCORRENTES_" + y + "_A" + texto + ".XML",
                    p.tipoPacote + "_" + y + "_" + texto + "_CONTAS-CORRENTES_A.XML"};
        case TDocumentoMensal::Cadastros:
            return {p.tipoPacote + (p.reenvio ? "_CadastrosContabeis_A_Reenvio_" : "_CadastrosContabeis_A_") + y +
                        "_" + texto + ".XML",
                    p.tipoPacote + (p.reenvio ? "_Reenvio_" : "_") + y + "_" + texto + "_Cadastros-Contabeis_A.XML"};
    }
    throw std::invalid_argument("Documento mensal desconhecido.");
}

qvor::xml::TXMLNode IniciaRaiz(qvor::xml::TXMLDocument& documento, const PedidoDocumentoMensal& pedido) {
    ValidaPedido(pedido);
    // The root has to exist before namespaces and attributes can be put on it. The xsi namespace
    // is not among the declarations below; its URI is passed along with the schemaLocation
    // attribute.
    auto raiz = qvor::xml::GetDocBinding<qvor::xml::TXMLNode>(documento, NomeRaiz(pedido.documento));
    documento.SetVersion("1.0");
    documento.SetEncoding("ISO-8859-1");
    auto ns = Namespaces(pedido.documento, pedido.baseNamespace);
    raiz.DeclareNamespace("", ns.padrao);
    raiz.DeclareNamespace("aux", ns.aux);
    if (!ns.cadc.empty()) raiz.DeclareNamespace("cadc", ns.cadc);
    raiz.DeclareNamespace("gen", ns.gen);
    raiz.SetAttributeNS("xsi:schemaLocation", kNamespaceXsi,
                        LocalizacaoEsquema(pedido.documento, pedido.mes, pedido.anoLayout, pedido.baseNamespace));
    return raiz;
}

namespace {
// The accounting Descritor of both balance families (year as text, month last).
template <typename Descritor>
void PreencheDescritorContabil(const Descritor& d, const PedidoDocumentoMensal& p) {
    d.SetAnoExercicio(std::to_string(p.anoExercicio));
    d.SetTipoDocumento(TipoDocumento(p.documento, p.tipoPacote, p.mes));
    d.SetEntidade(p.entidadeTribunal);
    d.SetMunicipio(p.municipio);
    d.SetDataCriacaoXML(p.dataCriacao);
    d.SetMesExercicio(p.mes);
}
}  // namespace

void PreencheDescritor(const UContasContabeis::TXMLDescritorContabil_t& d, const PedidoDocumentoMensal& p) {
    PreencheDescritorContabil(d, p);
}

void PreencheDescritor(const MURAVE_CONTASCORRENTES_2026_A::TXMLDescritorContabil_t_gen& d,
                       const PedidoDocumentoMensal& p) {
    PreencheDescritorContabil(d, p);
}

void PreencheDescritor(const MURAVE_CADASTROSCONTABEIS_2026_A::TXMLDescritor_t_gen& d, const PedidoDocumentoMensal& p) {
    // Kept apart from the shared template because the year is passed as a number here and there is
    // no MesExercicio. Neither this descriptor nor the registers schema name tells the month; the
    // file name does.
    d.SetAnoExercicio(p.anoExercicio);
    d.SetTipoDocumento(TipoDocumento(p.documento, p.tipoPacote, p.mes));
    d.SetEntidade(p.entidadeTribunal);
    d.SetMunicipio(p.municipio);
    d.SetDataCriacaoXML(p.dataCriacao);
}

namespace {
// Keeps a request of one kind from being framed with the root type of another, where the element
// name from NomeRaiz and the typed wrapper would disagree.
void ExigeDocumento(const PedidoDocumentoMensal& p, TDocumentoMensal esperado) {
    if (p.documento != esperado) throw std::invalid_argument("Pedido de documento mensal de outro tipo.");
}

// A new document of the request with its root and filled Descritor; `descritorPrimeiro` appends the
// Descritor element before filling it through the root's accessor (the current-account writer does so).
template <typename Raiz>
DocumentoMensal<Raiz> NovoDocumento(const PedidoDocumentoMensal& p, TDocumentoMensal esperado,
                                    bool descritorPrimeiro = false) {
    ExigeDocumento(p, esperado);
    qvor::xml::TXMLDocument doc;
    Raiz raiz(IniciaRaiz(doc, p));
    if (descritorPrimeiro) raiz.AddChild("Descritor");
    PreencheDescritor(raiz.Descritor(), p);
    // raiz is a handle into the document being moved out, so the pair relies on a move of
    // TXMLDocument leaving its nodes in place.
    return {std::move(doc), raiz};
}
}  // namespace

DocumentoMensal<UContasContabeis::TXMLBalanceteContabilGeral_t> NovoBalanceteContabil(const PedidoDocumentoMensal& p) {
    return NovoDocumento<UContasContabeis::TXMLBalanceteContabilGeral_t>(p, TDocumentoMensal::BalanceteContabil);
}

DocumentoMensal<MURAVE_CONTASCORRENTES_2026_A::TXMLCCDetalheMovimentoMensal_t> NovoContasCorrentes(
    const PedidoDocumentoMensal& p) {
    return NovoDocumento<MURAVE_CONTASCORRENTES_2026_A::TXMLCCDetalheMovimentoMensal_t>(
        p, TDocumentoMensal::ContasCorrentes, true);
}

DocumentoMensal<MURAVE_CADASTROSCONTABEIS_2026_A::TXMLCadastrosContabeis_t> NovoCadastros(
    const PedidoDocumentoMensal& p) {
    return NovoDocumento<MURAVE_CADASTROSCONTABEIS_2026_A::TXMLCadastrosContabeis_t>(p, TDocumentoMensal::Cadastros);
}

void SalvaDocumentoXML(const qvor::xml::TXMLDocument& documento, const std::filesystem::path& arquivo,
                       const std::string& tag, ISalvadorXML& salvador, IArquivoXMLEmCurso* emCurso) {
    std::unique_ptr<IArquivoXMLEmCurso> aberto;
    // aberto owns a file opened here; a caller's emCurso stays the caller's, and then neither
    // arquivo nor tag is read. If writing throws, aberto is destroyed without Conclui and so
    // leaves nothing on disk.
    if (!emCurso) aberto = salvador.AbreArquivoXML(arquivo, tag);
    if (IArquivoXMLEmCurso* saida = emCurso ? emCurso : aberto.get()) {
        documento.EscreveTexto(*saida);
        saida->Conclui();
    } else {
        salvador.SalvaArquivoXML(documento.Linhas(), arquivo, tag);
    }
}

ResultadoSalvamento SalvaDocumentoMensal(const qvor::xml::TXMLDocument& documento, const PedidoDocumentoMensal& pedido,
                                         const std::filesystem::path& pastaSaida, ISalvadorXML& salvador,
                                         shell::INotificador& notificador, IRegistroPcaspLog* registroLog,
                                         IArquivoXMLEmCurso* emCurso) {
    ResultadoSalvamento r;
    // Both name lists are built before the wait notice and the try block, so an invalid request
    // raises std::invalid_argument without the collector message and before the saver is called.
    r.arquivo = pastaSaida / (NomeArquivo(pedido) + pedido.sufixoParte);
    const auto antigos = NomesAntigos(pedido);

    {
        shell::TAguardeNotificador aguarde(&notificador, kTextoSalvandoArquivo);
        try {
            SalvaDocumentoXML(documento, r.arquivo, TagMes(pedido.documento, pedido.mes), salvador, emCurso);
        } catch (...) {
            notificador.MostraAviso(kMensagemColetor);
            throw;
        }
    }

    // The new file is in place: only now the older names of the same document and month go.
    for (const auto& nome : antigos) {
        auto antigo = pastaSaida / nome;
        // Keeps the file just written, should an older pattern ever yield the present name.
        if (antigo == r.arquivo) continue;
        std::error_code ec;
        // This form of exists answers false on an error, so a path that cannot be queried is
        // skipped and not listed as left behind. A failed removal is listed instead of raised, as
        // the new document is already saved.
        if (!std::filesystem::exists(antigo, ec)) continue;
        if (!qvor::shell::RemoveArquivoDaExecucao(antigo, ec)) r.antigosNaoRemovidos.push_back(antigo);
    }

    // Comes last, so a row stands for a file already in place. A null registroLog means that no
    // row is written.
    if (registroLog && pedido.documento != TDocumentoMensal::Cadastros)
        registroLog->GravaLogPCASP(DoisDigitos(pedido.mes),
                                   pedido.documento == TDocumentoMensal::BalanceteContabil ? kLogXmlContabil
                                                                                           : kLogXmlCorrente,
                                   pedido.entidade);
    return r;
}

std::unique_ptr<IArquivoXMLEmCurso> AbreDocumentoMensal(qvor::xml::TXMLDocument& documento,
                                                        const PedidoDocumentoMensal& pedido,
                                                        const std::filesystem::path& pastaSaida,
                                                        ISalvadorXML& salvador) {
    std::unique_ptr<IArquivoXMLEmCurso> arquivo;
    try {
        // NomeArquivo runs inside the try too, so an invalid request also ends in null here;
        // SalvaDocumentoMensal builds the same name again and raises the failure there.
        arquivo = salvador.AbreArquivoXML(pastaSaida / (NomeArquivo(pedido) + pedido.sufixoParte),
                                          TagMes(pedido.documento, pedido.mes));
    } catch (const std::exception&) {
        // The file cannot be opened now (a missing folder): the document is saved whole at the end, where the
        // failure is reported as every failed save is.
        return nullptr;
    }
    if (arquivo) documento.IniciaDescarga(*arquivo);
    return arquivo;
}

}  // namespace qvor::monthly::xml
