// The modality blocks of the all-modalities bid document and their bidders: the court's modality code, the
// nature and pre-qualification answer where the block has them, and every bidder of the bid's last session with
// its document, partners, administrator, small-business declaration, lots and (invitation) identification.
#include <type_traits>

#include "bids/EscritoresLicitacao.h"
#include "bids/LicRegNao1Execucao.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids::regnao1 {

namespace {

// Starts with the quotation mark that closes the supplier code, so the text put before it must end
// with the code and an open quote.
constexpr const char* kParaProcesso = "\" para o Processo Licitatório: ";

}  // namespace

// Generic over the block, so the three modalities that carry a nature share it. Only the digits of
// the answer are used, and an answer without digits is reported before the conversion.
void TExecucaoRegNao1::NaturezaLicitacao(auto bloco) {
    const std::string d = Digitos(Texto(QrGeral, "NaturezaLicitacao"));
    if (d.empty()) Vazio("A", "Natureza da Licitação");
    bloco.SetNaturezaLicitacao(Inteiro32(d));
}

// Also serves the modality "OUTRAS", which is therefore written with code "1". The
// pre-qualification answer is fixed at "N" and not read from the bid.
void TExecucaoRegNao1::GravaConcorrencia() {
    x::TXMLConcorrencia_t b = registro->Concorrencia();
    b.SetModalidadeLicitacao("1");
    NaturezaLicitacao(b);
    b.SetPreQualificacaoNao("N");
    GravaLicitantes(b, false);
}

void TExecucaoRegNao1::GravaTomadaPrecos() {
    x::TXMLTomadaPreco_t b = registro->TomadaPrecos();
    b.SetModalidadeLicitacao("3");
    GravaLicitantes(b, false);
}

// The only caller that passes true, which turns on the bidder identification and relaxes the
// demand for partners and administrator.
void TExecucaoRegNao1::GravaConvite() {
    x::TXMLConvite_t b = registro->Convite();
    b.SetModalidadeLicitacao("4");
    GravaLicitantes(b, true);
}

void TExecucaoRegNao1::GravaPregaoEletronico() {
    x::TXMLPregaoEletronico_t b = registro->PregaoEletronico();
    b.SetModalidadeLicitacao("5");
    NaturezaLicitacao(b);
    GravaLicitantes(b, false);
}

void TExecucaoRegNao1::GravaPregaoPresencial() {
    x::TXMLPregaoPresencial_t b = registro->PregaoPresencial();
    b.SetModalidadeLicitacao("6");
    NaturezaLicitacao(b);
    GravaLicitantes(b, false);
}

void TExecucaoRegNao1::GravaContratacaoRDC() {
    x::TXMLContrratacaoRDC_t b = registro->ContrratacaoRDC();
    b.SetModalidadeLicitacao("7");
    GravaLicitantes(b, false);
}

// Shared by bidders, their partners and appeals; the column name selects whose code is looked up
// in the row.
std::string TExecucaoRegNao1::DocumentoLicitante(db::Query& q, const char* colunaCodigo) {
    return DocumentoComAchado(*this, RegraDocumentoFornecedorComoGravado(Fornecedor(q, colunaCodigo)));
}

// Writes one element per bidder into the list that matches its person type. Being a template
// defined in this source file, it can be instantiated only by the modality methods here. A bid
// without bidders leaves the block with just the fields its caller has set, and no finding is
// recorded here.
template <typename Bloco>
void TExecucaoRegNao1::GravaLicitantes(Bloco bloco, bool convite) {
    if (!Abre(QrAux, TMURAVE_LicSQL::sql_forLic(numlic))) {
        QrAux.Close();
        return;
    }
    auto lista = bloco.Licitante();  // created by the first bidder
    for (QrAux.First(); !QrAux.Eof(); QrAux.Next()) {
        const std::string documento = DocumentoLicitante(QrAux, "CODIF");
        const std::string tipo = Aparado(QrAux, "CODTIP");
        const std::string nome = Texto(QrAux, "LicitanteNome");
        const std::string microEmpresa = Texto(QrAux, "MicroEmpresaPequenoPorte");
        const bool socios = !Aparado(QrAux, "CODIF_SOCIOS_ADM").empty();
        const std::string codigo = Texto(QrAux, "CODIF");
        // the invitation's identification: the catalogue's closed codes; anything else counts as none
        const std::optional<int> lida = convite ? InteiroDoTexto(Texto(QrAux, "IdentificacaoLicitante")) : std::optional<int>(0);
        // Unreadable text counts as 0 here, but lida stays empty so that identifica can still
        // report it.
        const int identificacao = lida.value_or(0);
        auto identifica = [&](auto licitante) {
            // Bidder types without this setter compile to an empty body, which lets empresa call
            // identifica for each block type.
            if constexpr (requires { licitante.SetIdentificacaoLicitante(0); }) {
                // Blank text needs its own test because InteiroDoTexto reads it as 0: blank is
                // reported, while a stored "0" is written as 0 with no finding.
                if (Aparado(QrAux, "IdentificacaoLicitante").empty() || !lida) {
                    licitante.SetIdentificacaoLicitante(0);
                    run.AdicionaErro("Licitação: Informe a Identificação do Proponente / Fornecedor para a Modalidade Convite, "
                                     "fornecedor com código \"" + codigo + "\" do Processo Licitatório: " + proclic);
                } else {
                    licitante.SetIdentificacaoLicitante(identificacao);
                }
            }
        };
        auto empresa = [&](auto l) {
            l.SetRazaoSocial(nome);
            // Runs only when the row has a partner or administrator code; without one, the
            // findings raised inside GravaSocios are not raised either.
            if (socios) GravaSocios(l, convite, identificacao);
            l.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte(microEmpresa);
            GravaLotesLicitante(l);
            identifica(l);
        };
        // Decided at compile time, so lista needs only the members named in its own branch.
        // Individuals get a name and no partners; companies and foreign bidders go through
        // empresa.
        if constexpr (std::is_same_v<Bloco, x::TXMLConvite_t>) {
            if (tipo == "02") {
                auto l = lista.LicitanteConviteCPF().Add();
                l.SetCPF(documento);
                l.SetNome(nome);
                l.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte(microEmpresa);
                GravaLotesLicitante(l);
                identifica(l);
            } else if (tipo == "01") {
                auto l = lista.LicitanteConviteCNPJ().Add();
                l.SetCNPJ(documento);
                empresa(l);
            } else {
                auto l = lista.LicitanteConviteEstrangeiro().Add();
                l.SetOutroDoc(documento);
                empresa(l);
            }
        } else {
            if (tipo == "02") {
                auto l = lista.LicitanteCPF().Add();
                l.SetCPF(documento);
                l.SetNome(nome);
                l.SetLicitanteDeclaracaoMicroEmpresa_PequenoPorte(microEmpresa);
                GravaLotesLicitante(l);
            } else if (tipo == "01") {
                auto l = lista.LicitanteCNPJ().Add();
                l.SetCNPJ(documento);
                empresa(l);
            } else {
                auto l = lista.LicitanteEstrangeiro().Add();
                l.SetOutroDoc(documento);
                empresa(l);
            }
        }
    }
    QrAux.Close();
}

// Writes partners and administrator of the bidder on the current QrAux row. It reads through
// QrAux2, because reopening QrAux would end the caller's loop over bidders. An invited bidder with
// identification 1 and no partners or administrator gets no finding; with 2 it gets one for each.
template <typename Licitante>
void TExecucaoRegNao1::GravaSocios(Licitante licitante, bool convite, int identificacao) {
    // in the invitation only a supplier that took part (identification 2 or 3) must name partners and administrator
    const bool exigido = !convite || identificacao == 2 || identificacao == 3;
    const std::string codigo = Texto(QrAux, "CODIF");
    if (!Abre(QrAux2, TMURAVE_LicSQL::sql_forSociosAdministradoresLic(numlic, QrAux.FieldByName("CODIF").AsValue()))) {
        if (exigido) run.AdicionaErro("Licitação: Informe os sócios do fornecedor com código \"" + codigo + kParaProcesso + proclic);
    } else {
        GravaSociosLicitante<TExecucaoRegNao1>(licitante.LicitanteSocio(), QrAux2,
                                               [&](db::Query& q) { return DocumentoLicitante(q, "CODIF_SOCIO"); });
    }
    QrAux2.Close();
    const std::string administrador = Texto(QrAux, "MURAVE_NUMERO_ADMIN");
    if (!shell::Trim(administrador).empty()) {
        // An administrator that is present is written even when not required; a missing one gives
        // "0" and a finding only when it is required.
        licitante.SetLicitanteAdministrador(administrador);
    } else if (exigido) {
        licitante.SetLicitanteAdministrador("0");
        run.AdicionaErro("Licitação: Informe os administradores do fornecedor com código \"" + codigo + kParaProcesso + proclic);
    }
}

// Passes the bidder element to the shared lot writer along with this run; individuals and
// companies alike use it.
template <typename Licitante>
void TExecucaoRegNao1::GravaLotesLicitante(Licitante licitante) {
    GravaLotesDoLicitante(*this, licitante);
}

}  // namespace qvor::bids::regnao1
