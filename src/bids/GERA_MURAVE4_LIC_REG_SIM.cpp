/*
 * Fills the adhesion document bid by bid: the frame positions QrGeral on a bid row, Escreve reads
 * the lot kind into tipoLic, and GravaLicitacao then writes the bid data, object block, funds,
 * fiscal declarations, bidders and authorisations. One execution object serves the whole run, so
 * its queries and tipoLic carry over from bid to bid and must be reset or reopened. QrAux holds
 * the bidder being written while QrAux2 reads its partners, which keeps the bidder loop in place.
 * Missing values are replaced by a neutral one ("0", 0 or 0001-01-01) and reported, so one pass
 * collects the findings of many fields.
 */
#include "bids/GERA_MURAVE4_LIC_REG_SIM.h"

#include "DataModules/tdm/Layouts.h"
#include "bids/DocumentoLicitacao.h"
#include "bids/EscritoresLicitacao.h"
#include "bids/LicRegSimExecucao.h"
#include "bids/RecursosLicitacao.h"
#include "shell/NamespaceTribunal.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

namespace regsim {

// ---- readers ----

bool TExecucaoRegSim::Abre(db::Query& q, const TConsultaLic& c) {
    // True means the query is open with at least one row. False covers two states: an empty
    // TConsultaLic leaves the query closed, while a select without rows leaves it open, so callers
    // close it after either result.
    q.Close();
    if (c.Vazia()) return false;
    // the same text again (the next lot, bidder or agreement) keeps its prepared statement
    if (q.SQL() != c.sql) q.SetSQL(c.sql);
    // The values are set on each call, also when the text was kept, because they are what differs
    // between two lots or bidders sharing a statement.
    for (const auto& [nome, valor] : c.parametros) q.ParamByName(nome).SetValue(valor);
    q.Open();
    return !q.IsEmpty();
}

std::string TExecucaoRegSim::Texto(db::Query& q, const char* coluna) { return q.FieldByName(coluna).AsString(); }

// Texto keeps surrounding blanks, so codes and flags that are compared or tested for emptiness go
// through this trimmed form: "01 " would not equal "01".
std::string TExecucaoRegSim::Aparado(db::Query& q, const char* coluna) { return shell::Trim(Texto(q, coluna)); }

bool TExecucaoRegSim::Nulo(db::Query& q, const char* coluna) { return q.FieldByName(coluna).IsNull(); }

db::Decimal TExecucaoRegSim::Numero(db::Query& q, const char* coluna) { return q.FieldByName(coluna).AsDecimal(); }

// A date stored as blank text counts as missing just like a null, and the caller decides whether
// that is a finding.
std::optional<db::TDateTime> TExecucaoRegSim::Data(db::Query& q, const char* coluna) {
    db::Field& f = q.FieldByName(coluna);
    if (f.IsNull() || shell::Trim(f.AsString()).empty()) return std::nullopt;
    return f.AsDate();
}

// The code column is a parameter because a bidder's row names it CODIF and a partner's row
// CODIF_SOCIO; the other four columns must have the same names in both selects.
DadosFornecedor TExecucaoRegSim::Fornecedor(db::Query& q, const char* colunaCodigo) {
    return DadosFornecedor{Texto(q, colunaCodigo), Texto(q, "CODTIP"), Texto(q, "MURAVE_NUMERO"), Texto(q, "ESTRANGEIRO"),
                           Texto(q, "ESTRANGEIRO_DOC")};
}

// Reports a missing date and still returns a well-formed one, so the element is filled and the
// remaining fields are checked in the same run.
std::string TExecucaoRegSim::DataOuErro(db::Query& q, const char* coluna, const std::string& oQue) {
    if (auto d = Data(q, coluna)) return DataDocumento(*d);
    Vazio("A", oQue);
    return "0001-01-01";
}

std::string TExecucaoRegSim::Documento(const DadosFornecedor& f) {
    return DocumentoComAchado(*this, RegraDocumentoFornecedor(f));
}

// ---- the bid ----

void TExecucaoRegSim::GravaLicitacao() {
    x::TXMLRegistroPrecosSim_t r = *registro;
    db::Query& q = QrGeral;
    r.SetLicitacaoPossuiParticipantes(Texto(q, "LicitacaoPossuiParticipantes"));

    GravaProcessoLicitacao(*this, r, q);
    auto texto = [&](const char* coluna, const std::string& artigo, const std::string& oQue, auto set) {
        GravaTextoOuZero(*this, q, coluna, artigo, oQue, set);
    };
    GravaNumeroOuVazio(*this, q, "NumAtaRegPreco", "Número Controle Ata", [&](int v) { r.SetNumAtaRegPreco(v); });
    r.SetDtAtaRegPreco(DataOuErro(q, "DtAtaRegPreco", "Data de Homologação"));
    texto("NomeDetentor", "O", "Nome do Órgão Detentor", [&](std::string_view v) { r.SetNomeDetentor(v); });
    texto("NumeroLicitacao", "O", "Número da Modalidade", [&](std::string_view v) { r.SetNumeroLicitacao(v); });
    r.SetDtAutorizacao(DataOuErro(q, "DtAutorizacao", "Data da Autorização"));

    // The test looks for digits, not for text: a blank or a lone "-" has none, so 0 is written and
    // the term is reported as missing.
    if (Digitos(Texto(q, "Validade")).empty()) {
        r.SetValidade(0);
        Vazio("O", "Prazo de validade do Registro de Preços");
    } else {
        r.SetValidade(static_cast<int>(q.FieldByName("Validade").AsInt64()));
    }

    // A blank count is taken as 0 without converting the field. Blank, 0 and negative counts
    // therefore all end in the finding below with 0 written, while "3" is written as 3.
    const std::string lotes = Aparado(q, "QuantidadeLotes");
    const std::int64_t quantidadeLotes = lotes.empty() ? 0 : q.FieldByName("QuantidadeLotes").AsInt64();
    if (quantidadeLotes >= 1) {
        r.SetQuantidadeLotes(static_cast<int>(quantidadeLotes));
    } else {
        r.SetQuantidadeLotes(0);
        Erro("Licitação: Os Itens ou Lotes devem ser informados para o Processo Licitatório: ");
    }

    texto("DescricaoObjeto", "O", "Objeto", [&](std::string_view v) { r.SetDescricaoObjeto(v); });
    texto("JustificativaContratacao", "A", "Justificativa para Contratação",
          [&](std::string_view v) { r.SetJustificativaContratacao(v); });
    r.SetSubcontratacao(Texto(q, "Subcontratacao"));

    GravaBlocoObjeto(*this, q);

    // These parts come after the object block is finished. GravaLicitantes opens QrAux, the same
    // query from which the works lots take their ITEMP, so the two must not be nested.
    GravaRecursos();
    GravaLRF();
    GravaLicitantes();
    GravaAutorizacao();
}

void TExecucaoRegSim::GravaRecursos() { GravaExistenciaRecursos(*this, *registro); }

void TExecucaoRegSim::GravaLRF() {
    x::TXMLRegistroPrecosSim_t r = *registro;
    db::Query& q = QrGeral;
    // The accessors and setters are handed over as callables, so an article or the "S" of
    // LRF_NaoSeEnquadra is touched only if the shared writer calls for it.
    GravaLRFLicitacao(
        *this, q, [&] { return r.LRF_Artigo16(); }, [&] { return r.LRF_Artigo17(); }, [&] { r.SetLRF_NaoSeEnquadra("S"); });

    GravaParecerAudiencia(
        *this, q, [&](std::string_view v) { r.SetParecerTecnicoJuridico(v); },
        [&](const std::string& v) { r.SetAudienciaPublica_Dt(v); }, [&] { r.SetAudienciaPublicaNao("N"); });
}

template <typename Licitante>
void TExecucaoRegSim::GravaSocios(Licitante licitante) {
    // QrAux must stand on the bidder being written. The trimmed code serves the messages, while
    // the partner query is bound to the field's own value.
    const std::string codigo = Aparado(QrAux, "CODIF");
    if (!Abre(QrAux2, TMURAVE_LicSQL::sql_forSociosAdministradoresLic(numlic, QrAux.FieldByName("CODIF").AsValue()))) {
        Erro("Licitação: Informe os sócios do fornecedor com código \"" + codigo + "\"" + kParaProcesso);
    } else {
        GravaSociosLicitante<TExecucaoRegSim>(licitante.LicitanteSocio(), QrAux2,
                                              [&](db::Query& q) { return Documento(Fornecedor(q, "CODIF_SOCIO")); });
    }
    // Closed on both paths, since Abre leaves a select without rows open.
    QrAux2.Close();
    // The administrator comes from the bidder's row, not from the partner rows, and is checked
    // even when no partner was found. One bidder can thus raise two findings.
    const std::string administrador = Aparado(QrAux, "MURAVE_NUMERO_ADMIN");
    if (administrador.empty()) {
        licitante.SetLicitanteAdministrador("0");
        Erro("Licitação: Informe os administradores do fornecedor com código \"" + codigo + "\"" + kParaProcesso);
    } else {
        licitante.SetLicitanteAdministrador(administrador);
    }
}

template <typename Licitante>
void TExecucaoRegSim::GravaLotesLicitante(Licitante licitante) {
    GravaLotesDoLicitante(*this, licitante);
}

void TExecucaoRegSim::GravaLicitantes() {
    x::TXMLRegistroPrecosSim_t r = *registro;
    // A bid without bidders writes no bidder element and raises no finding here.
    if (!Abre(QrAux, TMURAVE_LicSQL::sql_forLic(numlic))) {
        QrAux.Close();
        return;
    }
    for (QrAux.First(); !QrAux.Eof(); QrAux.Next()) {
        const std::string documento = Documento(Fornecedor(QrAux, "CODIF"));
        const std::string tipo = Aparado(QrAux, "CODTIP");
        const std::string nome = Texto(QrAux, "LicitanteNome");
        const std::string microEmpresa = Texto(QrAux, "MicroEmpresaPequenoPorte");
        // Decides whether GravaSocios runs at all: a company with this column blank gets neither
        // partners nor administrator, and no finding about them. The "02" branch ignores it.
        const bool socios = !Aparado(QrAux, "CODIF_SOCIOS_ADM").empty();
        // The kind picks the element: "02" gives LicitanteCPF, "01" gives LicitanteCNPJ, and every
        // other value, a blank one included, falls to LicitanteEstrangeiro.
        if (tipo == "02") {
            x::TXMLLicitanteCPF_t_tag l = r.LicitanteCPF().Add();
            l.SetCPF(documento);
            l.SetNome(nome);
            l.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte(microEmpresa);
            GravaLotesLicitante(l);
        } else if (tipo == "01") {
            x::TXMLLicitanteCNPJ_t_tag l = r.LicitanteCNPJ().Add();
            l.SetCNPJ(documento);
            l.SetRazaoSocial(nome);
            if (socios) GravaSocios(l);
            l.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte(microEmpresa);
            GravaLotesLicitante(l);
        } else {
            x::TXMLLicitanteEstrangeiro_t_tag l = r.LicitanteEstrangeiro().Add();
            l.SetOutroDoc(documento);
            l.SetRazaoSocial(nome);
            if (socios) GravaSocios(l);
            l.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte(microEmpresa);
            GravaLotesLicitante(l);
        }
    }
    QrAux.Close();
}

void TExecucaoRegSim::GravaAutorizacao() {
    GravaAutorizacaoLicitacao(*this, registro->Autorizacao(), QrGeral);
}

}  // namespace regsim

TGeradorLicRegSim::TGeradorLicRegSim(OpcoesLicRegSim opcoes)
    : descricao_(DescricaoDocumentoLicitacao(kNomeBaseLicRegSim, kFamiliaLicRegSim)), opcoes_(std::move(opcoes)) {}

bool TGeradorLicRegSim::Escreve(TExecucaoLicitacao& run) {
    FormaDocumentoLicitacao f =
        FormaLicitacao(run, opcoes_.baseNamespace, "licitacao0", kLicRegistroPrecosSimTodasModalidades, kDescricaoLicRegSim);
    // The layout name is settled in three steps: the one already in the form, then the fiscal
    // year's "LayoutLicRegSim", then a name built from the prefix. Each step applies only while
    // the name is still empty.
    if (f.layout.empty()) f.layout = datamodules::GlobaisBaseDados().Layout("LayoutLicRegSim");
    if (f.layout.empty()) f.layout = NomeLayout(kPrefixoLayoutLicRegSim);
    regsim::TExecucaoRegSim s(run);
    return EscreveLicitacoes<regsim::x::TXMLLicitacao>(
        run, f, s, [](auto raiz) { return raiz.RegistroPrecosSim().Add(); }, [&] {
            run.Tela().ProcessaMensagens();
            // Cleared first because s outlives the bid: without it, a bid whose select finds
            // nothing would inherit the previous bid's kind. It must be set before GravaLicitacao,
            // as GravaLotesObra chooses between quotations per item and per party by it and writes
            // none when it is empty.
            s.tipoLic.clear();
            if (regsim::TExecucaoRegSim::Abre(s.QrAux3, TMURAVE_LicSQL::sql_tipoLic(s.numlic)))
                s.tipoLic = regsim::TExecucaoRegSim::Aparado(s.QrAux3, "TIPOLIC");
            s.QrAux3.Close();
            s.GravaLicitacao();
        });
}

void GERA_XML_LIC_REG_SIM(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                          const OpcoesLicRegSim& opcoes) {
    TGeradorLicRegSim gerador(opcoes);
    GeraDocumento(gerador, argumentos, ambiente);
}

}  // namespace qvor::bids
