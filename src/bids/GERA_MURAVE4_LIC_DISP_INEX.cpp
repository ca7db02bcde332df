/*
 * Fills one XML record for each dispensation or non-requirement process and runs the whole walk
 * inside a single read transaction. Escreve builds the context, ties its queries to that
 * transaction and hands EscreveLicitacoes two callbacks: one adds the record to the root, the
 * other fills it through GravaRegistro. GravaRegistro works from the current row of QrGeral and
 * passes the shared blocks to helper writers. A data finding leaves a neutral value and a message
 * and lets the record go on.
 */
#include "bids/GERA_MURAVE4_LIC_DISP_INEX.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "DataModules/tdm/BaseDados.h"
#include "bids/DispensaExecucao.h"
#include "bids/DocumentoLicitacao.h"
#include "bids/EscritoresLicitacao.h"
#include "bids/RecursosLicitacao.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

namespace dispensa {

// The walk's main queries come from the run; the five named ones are created here on the same
// connection. A query added to the context must also join the Leituras list in Escreve, or it will
// read outside the walk's transaction.
ContextoDispensa::ContextoDispensa(TExecucaoLicitacao& run)
    : run(run), QrGeral(run.QrGeral), QrAux(run.QrAux), QrAux2(run.QrAux2), cotacoes(run),
      QrRecursos(run.DM().Conexao, "QrRecursos"),
      QrPublicacoes(run.DM().Conexao, "QrPublicacoes"), QrTipoLic(run.DM().Conexao, "QrTipoLic"),
      QrTiposObra(run.DM().Conexao, "QrTiposObra"), QrLocais(run.DM().Conexao, "QrLocais") {}

std::string ContextoDispensa::DataOu(db::Query& q, const char* coluna, const std::string& texto) {
    return DataOuAchado(*this, q, coluna, texto);
}

// A quote row's supplier goes in as read (kind, MURAVE_NUMERO and foreign document); a works lot's supplier
// totals hand in their group's values already trimmed.
std::string ContextoDispensa::Documento(const DadosFornecedor& f) {
    return DocumentoComAchado(*this, RegraDocumentoFornecedorComoGravado(f));
}

void ContextoDispensa::GravaRegistro() {
    // registro must already hold the item of this bid, since it is dereferenced at once, before
    // the object block is written.
    x::TXMLRegistroPrecosNao3_t r = *registro;
    db::Query& q = QrGeral;

    // the object block, the item's first child
    GravaBlocoObjeto(*this, q);

    // ratification
    if (Aparado(q, "PublicacaoAtoRatificacao") == "S") {
        r.SetPublicacaoAtoRatificacaoDt(
            DataOu(q, "PublicacaoAtoRatificacaoDt",
                   "Licitação: A \"Data da publicação da ratificação (Publicação do ato de ratificação da contratação direta)\" "
                   "não pode ser vazio para o Processo Licitatório: "));
    } else {
        // Anything but "S", an empty column included, counts as not published, and the closing
        // date is then asked for instead of the publication date.
        x::TXMLPublicacaoAtoRatificacaoNao_t n = r.PublicacaoAtoRatificacaoNao();
        n.SetPublicacaoAtoRatificacao("N");
        n.SetDataFinalizacaoProcesso(DataOu(
            q, "DataFinalizacaoProcesso", "Licitação: A \"Data do Encerramento\" não pode ser vazio para o Processo Licitatório: "));
    }

    GravaExistenciaRecursos(*this, r, QrRecursos);

    // the kind of expense under the fiscal-responsibility law
    GravaLRFLicitacao(
        *this, q, [&] { return r.Artigo16(); }, [&] { return r.Artigo17(); }, [&] { r.SetNaoSeEnquadra("S"); });

    // legal opinion and public hearing
    GravaParecerAudiencia(
        *this, q, [&](std::string_view v) { r.SetExisteParecerTecnicoJuridico(v); },
        [&](const std::string& v) { r.SetAudienciaPublicaProcLicDt(v); }, [&] { r.SetAudienciaPublicaProcLicNao("N"); });

    // the legal basis
    const std::string modalidade = Aparado(q, "MODLICITACAO");
    // Only an empty modality is reported; a value other than the two below writes no contracting
    // block and adds no finding here.
    if (modalidade.empty()) Vazio("O", "Enquadramento / Modalidade");
    if (modalidade == "DISPENSA" || modalidade == "INEX") {
        const bool dispensa = modalidade == "DISPENSA";
        std::string codigo;
        std::string numero;
        // Two cases must stay apart: no article at all is a finding and writes 0, while an article
        // whose text yields no number writes 903 or 904 without a finding. In both numero is
        // empty, and n is used only when it has text.
        const bool semArtigo = Aparado(q, "ARTIGO_INCISO").empty();
        if (semArtigo)
            Vazio("O", "Artigo / Inciso");
        else
            numero = shell::Trim(ConverteFundamentoLegal(Texto(q, "FundamentoLeiArtigo"), codigo));
        const int n = Inteiro32(numero);
        if (dispensa) {
            x::TXMLContratacaoDiretaDispensaLicitacao_t c = r.ContratacaoDiretaDispensaLicitacao();
            c.SetModalidadeLicitacao(10);
            if (semArtigo) {
                c.SetFundamentoLei8666Art24(0);
            } else if (numero.empty()) {
                c.SetFundamentoLei8666Art24(903);
            } else if (codigo == kFundamento14133Art75) {
                c.SetFundamentoLei14133Art75(n);
            } else if (codigo == kFundamento13303Art29) {
                c.SetFundamentoLei13303Art29(n);
            } else if (codigo == kFundamento14133Art74) {
                // a non-requirement basis does not fit a dispensation
                c.SetFundamentoLei8666Art24(0);
                Erro("Licitação: O \"Artigo / Inciso\" de uma Dispensa não pode ser do Art. 74 da Lei 14.133/2021 "
                     "(Inexigibilidade) para o Processo Licitatório: ");
            } else {
                // Receives the Art. 24 code, which is also the conversion's answer when nothing
                // decides the law.
                c.SetFundamentoLei8666Art24(n);
            }
        } else {
            x::TXMLContratacaoDiretaInexigibilidadeLicitacao_t c = r.ContratacaoDiretaInexigibilidadeLicitacao();
            c.SetModalidadeLicitacao(11);
            if (semArtigo)
                c.SetFundamentoLei8666Art25(0);
            else if (numero.empty())
                c.SetFundamentoLei8666Art25(904);
            else if (codigo == kFundamento14133Art74)
                c.SetFundamentoLei14133Art74(n);
            else if (codigo == kFundamento13303Art30)
                c.SetFundamentoLei13303Art30(n);
            else
                c.SetFundamentoLei8666Art25(n);
        }
    }

    r.SetExisteJustificativaContratacaoDireta(Aparado(q, "JustificativaContratacaoDireta").empty() ? "N" : "S");
    const std::string art3 = RespostaSimNao(Texto(q, "Art3Resolucao072014Comprovacao"));
    // An unanswered declaration is written as "N" and also reported, unlike the justification
    // above, whose absence is simply the answer "N".
    if (art3.empty()) {
        r.SetTrataContratacaoFundArt3Resolucao07_2014("N");
        Vazio("A", "Declaração de disponibilidade de documentos");
    } else {
        r.SetTrataContratacaoFundArt3Resolucao07_2014(art3);
    }
    GravaAutorizacaoLicitacao(*this, r.Autorizacao(), q);
}

}  // namespace dispensa

TGeradorDispensa::TGeradorDispensa(OpcoesDispensa opcoes)
    : descricao_(DescricaoDocumentoLicitacao(kNomeBaseDispensa, kFamiliaDispensa)), opcoes_(std::move(opcoes)) {}

bool TGeradorDispensa::Escreve(TExecucaoLicitacao& run) {
    FormaDocumentoLicitacao f = FormaLicitacaoAberta(run, opcoes_.baseNamespace, "licitacao3", kLicRegistroPrecosNaoContratacaoDireta,
                                                     kDescricaoDispensa, kPrefixoLayoutDispensa);
    f.brancoNoPadrao = true;
    dispensa::ContextoDispensa s(run);
    // the whole walk reads in one read-only transaction of its own, not one per statement
    db::Transaction leitura(run.DM().Conexao, db::TransactionOptions{db::Isolation::ReadCommitted, true});
    leitura.Start();
    // Ties every listed query to the transaction and unties it on leaving the scope, also when an
    // exception passes through. The run's queries outlive leitura, so a pointer left in them would
    // dangle.
    class Leituras {
    public:
        Leituras(std::vector<db::Query*> c, db::Transaction& t) : consultas_(std::move(c)) {
            for (db::Query* q : consultas_) q->SetTransaction(&t);
        }
        ~Leituras() {
            for (db::Query* q : consultas_) {
                // Each query is closed while its transaction is still attached, and only then let
                // go.
                q->Close();
                q->SetTransaction(nullptr);
            }
        }

    private:
        std::vector<db::Query*> consultas_;
    };
    bool escrito = false;
    {
        // The inner scope ends this guard before Commit, so no listed query is still open or
        // attached when the transaction ends; escrito is declared outside to survive it.
        Leituras leituras({&run.QrGeral, &run.QrAux, &run.QrAux2, &s.QrRecursos, &s.QrPublicacoes, &s.QrTipoLic,
                           &s.QrTiposObra, &s.QrLocais, &s.cotacoes.Consulta(), &run.QrClassificacaoFinal,
                           &run.QrClassificacaoProposta},
                          leitura);
        escrito = EscreveLicitacoes<dispensa::x::TXMLLicitacao>(
            run, f, s, [](auto raiz) { return raiz.RegistroPrecosNao3().Add(); }, [&] { s.GravaRegistro(); });
    }
    // Reached whether or not anything was written; as the transaction only reads, committing just
    // ends it.
    leitura.Commit();
    return escrito;
}

void GERA_XML_LIC_DISP_INEX(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                            const OpcoesDispensa& opcoes) {
    TGeradorDispensa gerador(opcoes);
    GeraDocumento(gerador, argumentos, ambiente);
}

}  // namespace qvor::bids
