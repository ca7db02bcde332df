/*
 * Fills one bid record of the tender XML document from database rows. Escreve gives the shared
 * loop two callbacks: one adds a record under the root, the other calls GravaLicitacao, which runs
 * the Grava steps in a fixed order. Single values come from QrGeral, while the steps that read
 * lists reopen QrAux one after another, so a step cannot count on rows left there by an earlier
 * one. Missing data mostly gets a placeholder plus a recorded finding and the run continues, but a
 * few conversions throw instead.
 */
#include "bids/GERA_MURAVE4_LIC_REG_NAO1.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "DataModules/tdm/Layouts.h"
#include "bids/DocumentoLicitacao.h"
#include "bids/EscritoresLicitacao.h"
#include "bids/LicRegNao1Execucao.h"
#include "bids/RecursosLicitacao.h"
#include "shell/NamespaceTribunal.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

namespace {

// Placeholder for a date that is required but absent. Each use in these methods comes with a
// recorded finding, so it marks an incomplete bid and does not stand for a real day.
constexpr const char* kDataEspera = "0001-01-01";

}  // namespace

namespace regnao1 {

// ---- readers and value rules ----

std::optional<int> TExecucaoRegNao1::InteiroDoTexto(const std::string& texto) {
    // The leading "0" makes blank text read as 0 and makes signs fail: "" gives 0, " 4 " becomes
    // "04" and gives 4, while "-4" becomes "0-4", where parsing stops at the minus, and yields
    // nothing. Letters and values too large for int also yield nothing, so the caller can report
    // the text without handling an exception.
    const std::string t = "0" + shell::Trim(texto);
    int v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (erro != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    return v;
}

// Strict reader for numeric columns: null gives 0, but text that is blank, not a number or too
// large for int throws. Callers that want a finding for an empty column test Aparado first, as is
// done for QuantidadeLotes and TipoLicitacao.
int TExecucaoRegNao1::Inteiro(db::Query& q, const char* coluna) {
    db::Field& f = q.FieldByName(coluna);
    if (f.IsNull()) return 0;
    const std::string t = shell::Trim(f.AsString());
    int v = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), v);
    // from_chars stops without an error at the first character it cannot use, so "12a" would pass
    // as 12 if the end pointer were not compared as well.
    if (t.empty() || erro != std::errc() || fim != t.data() + t.size())
        throw std::runtime_error("'" + t + "' is not a valid integer value");
    return v;
}

std::string TExecucaoRegNao1::DataOu(db::Query& q, const char* coluna, const std::string& texto) {
    return DataOuAchado(*this, q, coluna, texto);
}

// Uses the RegraDocumentoCotante rule; bidders, their partners and those who appeal go through
// DocumentoLicitante, which applies a different rule.
std::string TExecucaoRegNao1::Documento(const DadosFornecedor& f) {
    return DocumentoComAchado(*this, RegraDocumentoCotante(f));
}

// A null quantity throws here instead of becoming a finding, with the supplier and the process
// named in the message. A stored 0 is not null and is returned as it is.
db::Decimal TExecucaoRegNao1::QuantidadeCotacao(db::Query& q) const {
    if (!Nulo(q, "Quantidade")) return Numero(q, "Quantidade");
    throw os::ErroConversao("", "A \"Quantidade\" da cotação do fornecedor com código \"" + Aparado(q, "CODIF") +
                                    "\" não está informada e não pode ser convertida em número para o Processo "
                                    "Licitatório: " + proclic);
}

// ---- the bid ----

void TExecucaoRegNao1::GravaLicitacao() {
    // The steps below share QrAux: the modality block reads its bidders through it and closes it
    // before the commission, certificates, indices and appeals open their own queries. A new step
    // that uses QrAux must be finished with it before the next one starts, and must not be called
    // from inside another step's row loop.
    GravaCabecalho();
    GravaExistenciaRecursos(*this, *registro);

    x::TXMLRegistroPrecosNao1_t r = *registro;
    const std::string lotes = Aparado(QrGeral, "QuantidadeLotes");
    // Inteiro would throw on a column holding only blanks, so emptiness is settled first and
    // counts as 0. Zero and negative counts then take the same branch: 0 is written and the
    // missing lots are reported.
    const int quantidadeLotes = lotes.empty() ? 0 : Inteiro(QrGeral, "QuantidadeLotes");
    if (quantidadeLotes > 0) {
        r.SetQuantidadeLotes(quantidadeLotes);
    } else {
        r.SetQuantidadeLotes(0);
        Erro("Licitação: Os Itens ou Lotes devem ser informados para o Processo Licitatório: ");
    }

    GravaBlocoObjeto(*this, QrGeral);

    const std::string modalidade = Aparado(QrGeral, "MODLICITACAO");
    if (modalidade.empty()) Vazio("O", "Enquadramento / Modalidade");
    // At most one block is written, and "OUTRAS" shares the block of "CONCORRENCIA". An empty
    // modality is reported above and then matches none of these names, so the bid gets no modality
    // block and, with it, no bidders.
    if (modalidade == "CONCORRENCIA" || modalidade == "OUTRAS")
        GravaConcorrencia();
    else if (modalidade == "TOMADA")
        GravaTomadaPrecos();
    else if (modalidade == "CONVITE")
        GravaConvite();
    else if (modalidade == "PREGAOELETRONICO")
        GravaPregaoEletronico();
    else if (modalidade == "PREGAOPRESENCIAL")
        GravaPregaoPresencial();
    else if (modalidade == "CONTRATACAORDC")
        GravaContratacaoRDC();

    GravaLRF();
    GravaParecerAudienciaDatas();
    GravaComissao();
    GravaAtestados();
    GravaIndices();
    r.SetTributosFederais(Texto(QrGeral, "TributosFederais"));
    r.SetTributosEstaduais(Texto(QrGeral, "TributosEstaduais"));
    r.SetTributosMunicipais(Texto(QrGeral, "TributosMunicipais"));
    GravaJulgamento();
    GravaRecursos();
    GravaSessaoPublicacoes();
    GravaAutorizacao();
    GravaSituacao();
}

void TExecucaoRegNao1::GravaCabecalho() {
    x::TXMLRegistroPrecosNao1_t r = *registro;
    db::Query& q = QrGeral;
    r.SetLicitacaoPossuiParticipantes(Texto(q, "LicitacaoPossuiParticipantes"));

    GravaProcessoLicitacao(*this, r, q);
    // The article and label become part of the Portuguese message, so "O" or "A" has to agree with
    // the gender of the label: "O" for "Objeto", "A" for "Justificativa para Contratação".
    auto texto = [&](const char* coluna, const std::string& artigo, const std::string& oQue, auto set) {
        GravaTextoOuZero(*this, q, coluna, artigo, oQue, set);
    };
    texto("NumeroLicitacao", "O", "Número da Modalidade", [&](std::string_view v) { r.SetNumeroLicitacao(v); });
    GravaNumeroOuVazio(*this, q, "AnoLicitacao", "Ano do Processo Licitatório", [&](int v) { r.SetAnoLicitacao(v); });
    r.SetLei13121(Texto(q, "Lei13121"));
    texto("DescricaoObjeto", "O", "Objeto", [&](std::string_view v) { r.SetDescricaoObjeto(v); });
    texto("JustificativaContratacao", "A", "Justificativa para Contratação",
          [&](std::string_view v) { r.SetJustificativaContratacao(v); });

    // the estimated value (not the column TotalLicitacaoValor)
    if (!Nulo(q, "TotalPrevistoLicValor") && Numero(q, "TotalPrevistoLicValor").Sign() > 0) {
        // Null is tested before the number is read, and only an amount above zero gets here: 1500
        // is written through Moeda, whereas null, 0 and -10 all lead to "0" and the same finding.
        r.SetTotalLicitacaoValor(Moeda(Numero(q, "TotalPrevistoLicValor")));
    } else {
        r.SetTotalLicitacaoValor("0");
        Erro("Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo Licitatório: ");
    }

    if (Aparado(q, "TipoLicitacao").empty()) {
        // Inteiro alone would turn a null criterion into 0 with no finding, so the empty case is
        // handled apart.
        r.SetTipoLicitacao(1);
        Erro("Licitação: O \"Critério de Julgamento\" não pode ser vazio para para o Processo Licitatório: ");
    } else {
        r.SetTipoLicitacao(Inteiro(q, "TipoLicitacao"));
    }
    r.SetSubcontratacao(Texto(q, "Subcontratacao"));
    r.SetBeneficioLei1232006(Inteiro(q, "BeneficioLei1232006"));
}

// The elements for the two articles are passed as callbacks, so neither is requested from the
// record until the shared writer calls for it. The third callback writes the marker for a bid to
// which the articles do not apply.
void TExecucaoRegNao1::GravaLRF() {
    x::TXMLRegistroPrecosNao1_t r = *registro;
    GravaLRFLicitacao(
        *this, QrGeral, [&] { return r.LRFArtigo16(); }, [&] { return r.LRFArtigo17(); }, [&] { r.SetLRFNaoSeEnquadra("S"); });
}

void TExecucaoRegNao1::GravaParecerAudienciaDatas() {
    x::TXMLRegistroPrecosNao1_t r = *registro;
    db::Query& q = QrGeral;
    // without a hearing this document writes no marker
    GravaParecerAudiencia(
        *this, q, [&](std::string_view v) { r.SetParecerTecnicoJuridico(v); },
        [&](const std::string& v) { r.SetAudienciaPublicaDt(v); }, [] {});

    // a revoked bid leaves its empty dates out
    const bool revogada = Aparado(q, "SituacaoLicitacao") == "4";
    // Each date has three outcomes: a present date is written whatever the situation; a missing
    // one is skipped if the situation is "4"; otherwise the placeholder is written and a finding
    // recorded. So a bid in situation "1" without DatasJulgamentoDt gets 0001-01-01 and a finding,
    // and the same bid in situation "4" gets neither.
    auto data = [&](const char* coluna, const char* oQue, auto set) {
        if (auto d = Data(q, coluna)) {
            set(DataDocumento(*d));
        } else if (!revogada) {
            set(kDataEspera);
            Vazio("A", oQue);
        }
    };
    data("DatasEntregaPropostaDt", "Data de Abertura dos Envelopes", [&](const std::string& v) { r.SetDatas_EntregaPropostaDt(v); });
    data("DatasAberturaLicitacaoDt", "Data do Edital / Ratificação",
         [&](const std::string& v) { r.SetDatas_AberturaLicitacaoDt(v); });
    data("DatasJulgamentoDt", "Data de Realização", [&](const std::string& v) { r.SetDatas_JulgamentoDt(v); });
}

// ---- procedure blocks ----

// The year of a designation act: the column holds the year itself (a number) or, on older installations, the
// act's date; nothing when it is empty.
std::optional<int> TExecucaoRegNao1::AnoDoAto(db::Query& q, const char* coluna) {
    const std::string t = Aparado(q, coluna);
    if (t.empty()) return std::nullopt;
    // Up to four digits are taken as the year unchanged: "2019" gives 2019 and "19" gives 19, with
    // no century added. Longer text, or text with other characters, is read as a date below, so an
    // act of 1 March 2019 also gives 2019.
    if (t.size() <= 4 && t.find_first_not_of("0123456789") == std::string::npos) return Inteiro32(t);
    int ano = 0, mes = 0, dia = 0;
    db::DecodeDate(q.FieldByName(coluna).AsDate(), ano, mes, dia);
    return ano;
}

// Works in three passes over QrAux: the members, the designation acts, then the members again for
// the publication and mandate. The second pass replaces the rows of the first, which is why the
// member query is opened twice. A bid without members returns before the commission element is
// requested, and its acts are not looked at.
void TExecucaoRegNao1::GravaComissao() {
    x::TXMLRegistroPrecosNao1_t r = *registro;
    if (!Abre(QrAux, TMURAVE_LicSQL::sql_membrosComissaoLic(numlic))) {
        QrAux.Close();
        return;
    }
    x::TXMLComissaoLicitacao_t_tag c = r.ComissaoLicitacao();
    const std::string inicioComissao = " para a Comissão código ";
    int tipo = 0;
    // The members are stored as parallel lists, not as one element per person, so each row must
    // add exactly one entry to each list. That is why a missing CPF, name or post still adds "0":
    // skipping it would shift later members' values onto the wrong person.
    for (QrAux.First(); !QrAux.Eof(); QrAux.Next()) {
        const std::string codigo = Texto(QrAux, "CODCOMISS");
        const std::string cpf = Digitos(Texto(QrAux, "CPFIntegrante"));
        if (cpf.empty()) ErroDe("Licitação: O \"CPF do Membro da Comissão\" não pode ser vazio" + inicioComissao, codigo);
        c.CPFIntegrante().Add(cpf.empty() ? "0" : cpf);
        const std::string nome = Texto(QrAux, "NomeIntegrante");
        if (shell::Trim(nome).empty())
            ErroDe("Licitação: O \"Nome do Membro da Comissão\" não pode ser vazio" + inicioComissao, codigo);
        c.NomeIntegrante().Add(shell::Trim(nome).empty() ? "0" : nome);
        c.AtribuicaoIntegrante().Add(Inteiro(QrAux, "AtribuicaoIntegrante"));
        const std::string cargo = Texto(QrAux, "CargoOcupadoIntegrante");
        if (shell::Trim(cargo).empty())
            ErroDe("Licitação: O \"Cargo Ocupado no Orgão / Entidade do Membro da Comissão\" não pode ser vazio" + inicioComissao,
                   codigo);
        c.CargoOcupadoIntegrante().Add(shell::Trim(cargo).empty() ? "0" : cargo);
        c.NaturezaCargoOcupado().Add(Inteiro(QrAux, "NaturezaCargoOcupado"));
        // The type belongs to the commission as a whole but is repeated on each row; the last row
        // read decides the value written after the loop.
        tipo = Inteiro(QrAux, "TipoComissaoLicitacao");
    }
    c.SetTipoComissaoLicitacao(tipo);

    // the designation acts
    if (Abre(QrAux, TMURAVE_LicSQL::sql_portariaComissaoLic(numlic))) {
        for (QrAux.First(); !QrAux.Eof(); QrAux.Next()) {
            const std::string codigo = Texto(QrAux, "CODCOMISS");
            const std::string lido = Texto(QrAux, "NumAtoDesignacao");
            const std::string aparado = shell::Trim(lido);
            // Comparing the trimmed text with its digits alone shows whether it holds anything
            // else: "12/2019" differs from "122019" and is refused, "123456789" is refused for
            // having nine digits, and "00012" passes with its zeros kept. The act number and year
            // are parallel lists too, so refused values still add an entry.
            const std::string digitos = Digitos(aparado);
            const std::string inicio = "Licitação: O \"Número da Portaria para a Comissão\" não pode ";
            if (digitos.empty()) {
                c.NumAtoDesignacao().Add("0");
                ErroDe(inicio + "ser vazio" + inicioComissao, codigo);
            } else if (aparado != digitos || digitos.size() > 8) {
                c.NumAtoDesignacao().Add("0");
                ErroDe(inicio + "ser alfanumérico e nem conter mais que 8 dígitos" + inicioComissao, codigo);
            } else {
                c.NumAtoDesignacao().Add(lido);
            }
            if (auto ano = AnoDoAto(QrAux, "AnoAtoDesignacao")) {
                c.AnoAtoDesignacao().Add(*ano);
            } else {
                c.AnoAtoDesignacao().Add(1);
                ErroDe("Licitação: A \"Data da Portaria para a Comissão\" não pode ser vazio" + inicioComissao, codigo);
            }
        }
    }

    // the publication of the act and the mandate, from the first member row
    if (Abre(QrAux, TMURAVE_LicSQL::sql_membrosComissaoLic(numlic))) {
        // Only the first row is used, since these values describe the commission and not a single
        // member.
        QrAux.First();
        if (Aparado(QrAux, "AtoDesignacaoCommissao") == "S") {
            if (auto d = Data(QrAux, "AtoDesignacaoCommissaoDt")) {
                c.SetAtoDesignacaoComissaoDt(DataDocumento(*d));
            } else {
                c.SetAtoDesignacaoComissaoDt(kDataEspera);
                ErroDe("Licitação: A \"Data da Publicação do Ato de Designação da Comissão\" não pode ser vazio" + inicioComissao,
                       Texto(QrAux, "CODCOMISS"));
            }
        }
        const auto inicio = Data(QrAux, "DT_INI_PI"), fim = Data(QrAux, "DT_FIM_PI");
        // The mandate is written as a pair and only for commission type "1"; if either end is
        // missing, both are left out and no finding is recorded.
        if (Aparado(QrAux, "TipoComissaoLicitacao") == "1" && inicio && fim) {
            c.SetAtoDesignacaoComissaoInicio(DataDocumento(*inicio));
            c.SetAtoDesignacaoComissaoFim(DataDocumento(*fim));
        }
    }
    QrAux.Close();
}

// Adds one certificate element per row. The edital item, description, percentage and quantity are
// required, and a missing one gives "0" and a finding that names the item; the lot number goes
// through Inteiro, so null becomes 0 without a finding.
void TExecucaoRegNao1::GravaAtestados() {
    x::TXMLRegistroPrecosNao1_t r = *registro;
    const std::string paraItem = " para o Item ";
    CadaLinha<TExecucaoRegNao1>(QrAux, TMURAVE_LicSQL::sql_atestadoDesempenhoLic(numlic), [&] {
        const std::string item = Texto(QrAux, "ITEMP");
        x::TXMLAtestadoDesempenho_t_tag a = r.AtestadoDesempenho().Add();
        a.SetNumeroLote(Inteiro(QrAux, "NumeroLote"));
        const std::string editalItem = Texto(QrAux, "AtestadoEditalItem");
        if (shell::Trim(editalItem).empty()) {
            a.SetAtestadoEditalItem("0");
            ErroDe("Licitação: O \"Tópico do Item no Edital do Atestado de Desempenho\" não pode ser vazio" + paraItem, item);
        } else {
            a.SetAtestadoEditalItem(editalItem);
        }
        const std::string descricao = Texto(QrAux, "AtestadoDescricao");
        const std::string inicio = "Licitação: A \"Descrição do Atestado de Desempenho\" não pode ";
        if (shell::Trim(descricao).empty()) {
            a.SetAtestadoDescricao("0");
            ErroDe(inicio + "ser vazio" + paraItem, item);
        } else if (Caracteres(shell::Trim(descricao)) > 100) {
            // The limit is measured on the trimmed text: 100 characters pass, 101 do not. Text
            // that is too long is replaced by "0" and not cut, so no shortened description goes
            // into the record.
            a.SetAtestadoDescricao("0");
            ErroDe(inicio + "conter mais que 100 caracteres" + paraItem, item);
        } else {
            a.SetAtestadoDescricao(descricao);
        }
        // The emptiness test has to come before Numero, because only this branch can report the
        // gap together with its item.
        auto moeda = [&](const char* coluna, const std::string& texto, auto set) {
            if (Aparado(QrAux, coluna).empty()) {
                set("0");
                ErroDe(texto + paraItem, item);
            } else {
                set(Moeda(Numero(QrAux, coluna)));
            }
        };
        moeda("AtestadoPercentual", "Licitação: O \"Percentual do Atestado de Desempenho\" não pode ser vazio",
              [&](const std::string& v) { a.SetAtestadoPercentual(v); });
        moeda("AtestadoQuantidade", "Licitação: A \"Quantidade do Atestado de Desempenho\" não pode ser vazio",
              [&](const std::string& v) { a.SetAtestadoQuantidade(v); });
    });
}

void TExecucaoRegNao1::GravaIndices() {
    x::TXMLRegistroPrecosNao1_t r = *registro;
    CadaLinha<TExecucaoRegNao1>(QrAux, TMURAVE_LicSQL::sql_indicesEconomicosLic(numlic), [&] {
        x::TXMLIndiceEconomico_t_tag i = r.IndiceEconomico().Add();
        const int tipo = Inteiro(QrAux, "IndiceEconomicoTipo");
        // Type 8 is the open category: it goes into its own element, where a description is
        // required. The other types are written as a plain code, including the 0 that a null
        // column gives.
        if (tipo == 8) {
            x::TXMLTipoIndiceEconomicoOutro_t_tag outro = i.IndiceEconomicoOutro_Tipo();
            outro.SetOutro(8);
            GravaTextoOuZero(*this, QrAux, "DESCROUTROS", "A", "Descrição do Outro Índice Econômico",
                             [&](std::string_view v) { outro.SetDescricao(v); });
        } else {
            i.SetIndiceEconomico_Tipo(tipo);
        }
        GravaTextoOuZero(*this, QrAux, "IndiceEconomicoItemEdital", "O", "Tópico do Item no Edital do Índice Econômico",
                         [&](std::string_view v) { i.SetIndiceEconomico_ItemEdital(v); });
        if (Aparado(QrAux, "IndiceEconomicoValor").empty()) {
            i.SetIndiceEconomico_Valor("0");
            Vazio("O", "Valor do Índice Econômico");
        } else {
            i.SetIndiceEconomico_Valor(Moeda(Numero(QrAux, "IndiceEconomicoValor")));
        }
    });
}

// Writes the judgement minutes in one of two shapes, depending on whether proposals are judged
// before qualification. Each kind of minutes ends either as "S" with a date or as a "does not
// exist" marker set to "N".
void TExecucaoRegNao1::GravaJulgamento() {
    x::TXMLRegistroPrecosNao1_t r = *registro;
    db::Query& q = QrGeral;
    const std::string situacao = Aparado(q, "SituacaoLicitacao");
    // In situations "2" and "4" the proposal minutes are marked as not existing, so their date is
    // neither read nor reported when missing.
    const bool semPropostas = situacao == "2" || situacao == "4";
    const bool ataHabilitacao = Aparado(q, "JulgRecursosAtaJulgHab") == "S";
    const std::string textoHabilitacao =
        "Licitação: A \"Data da ata de julgamento dos documentos de habilitação\" não pode ser vazio para o Processo "
        "Licitatório: ";
    const std::string textoPropostas = "Licitação: A \"Data de Abertura dos Envelopes\" não pode ser vazio para o Processo "
                                       "Licitatório: ";
    // a minutes block: "S" and its date, or "0001-01-01" and the finding
    auto ata = [&](x::TXMLSimData_t_tag a, const char* coluna, const std::string& texto) {
        a.SetExisteData("S");
        a.SetData(DataOu(q, coluna, texto));
    };
    // Only an answer recognised as "S" gives "S"; blank or unknown answers become "N" without a
    // finding.
    const std::string quadro = RespostaSimNao(Texto(q, "QuadroCompAberturaProp")) == "S" ? "S" : "N";
    // the proposal minutes, written alike with or without the inversion
    auto propostas = [&](auto j) {
        // The parameter is generic because the two judgement types are separate classes that share
        // these member names. Both proposal minutes take their date from the same column, so if it
        // is missing the finding is raised for each of them.
        if (semPropostas) {
            j.SetNaoExisteAtaAberturaJulgamentoPropostas("N");
            j.SetNaoExisteAtaJulgamentoPropostas("N");
        } else {
            ata(j.ExisteAtaAberturaJulgamentoPropostas(), "JulgRecursosAtaAberturaPropDt", textoPropostas);
            ata(j.ExisteAtaJulgamentoPropostas(), "JulgRecursosAtaAberturaPropDt", textoPropostas);
        }
    };
    // Only an explicit "N" selects the order without inversion; a blank answer takes the other
    // branch. Here qualification comes first and has separate opening and judgement minutes.
    if (Aparado(q, "Lei13121") == "N") {
        x::TXMLJulgamentoSemInversao_t_tag j = r.JulgamentoSemInversao();
        if (ataHabilitacao) {
            ata(j.ExisteAtaAberturaDocumentosHabilitacao(), "JulgRecursosAtaJulgHabDt", textoHabilitacao);
            ata(j.ExisteAtaJulgamentoDocumentosHabilitacao(), "JulgRecursosAtaJulgHabDt", textoHabilitacao);
        } else {
            j.SetNaoExisteAtaAberturaDocumentosHabilitacao("N");
            j.SetNaoExisteAtaJulgamentoDocumentosHabilitacao("N");
        }
        propostas(j);
        j.SetQuadroComparativoAberturaProposta(quadro);
    } else {
        // With inversion the proposals come first, and qualification has one combined set of
        // minutes in place of two.
        x::TXMLJulgamentoComInversao_t_tag j = r.JulgamentoComInversao();
        propostas(j);
        if (ataHabilitacao)
            ata(j.ExisteAtaAberturaJulgamentoDocumentosHabilitacao(), "JulgRecursosAtaJulgHabDt", textoHabilitacao);
        else
            j.SetNaoExisteAtaAberturaJulgamentoDocumentosHabilitacao("N");
        j.SetQuadroComparativoAberturaProposta(quadro);
    }
}

// Adds one element per appeal, with the document placed by person type: "01" as CNPJ, "02" as CPF,
// and any other code as a foreign or other document. The document comes from the same rule as for
// bidders, so a person appears alike in both places.
void TExecucaoRegNao1::GravaRecursos() {
    x::TXMLRegistroPrecosNao1_t r = *registro;
    const std::string paraResponsavel = " para o responsável com código ";
    CadaLinha<TExecucaoRegNao1>(QrAux, TMURAVE_LicSQL::sql_recursosLic(numlic), [&] {
        const std::string codigo = Texto(QrAux, "CODIF");
        const std::string documento = DocumentoLicitante(QrAux, "CODIF");
        x::TXMLRecurso_t_tag rec = r.Recurso().Add();
        const std::string tipo = Aparado(QrAux, "CODTIP");
        if (tipo == "01")
            rec.SetCNPJ(documento);
        else if (tipo == "02")
            rec.SetCPF(documento);
        else
            rec.SetOutroDoc(documento);
        if (auto d = Data(QrAux, "RecursoDtImpetracao")) {
            rec.SetRecursoDtImpetracao(DataDocumento(*d));
        } else {
            rec.SetRecursoDtImpetracao(kDataEspera);
            ErroDe("Licitação: A \"Data (Interposição de Recurso)\" não pode ser vazio" + paraResponsavel, codigo);
        }
        const std::string prazo = Texto(QrAux, "RecursoPrazoLegal");
        if (shell::Trim(prazo).empty()) {
            // "N" is only a filler that keeps the element present; the finding recorded with it
            // separates an unanswered question from a real "N".
            rec.SetRecursoPrazoLegal("N");
            ErroDe("Licitação: O campo \"Foi Respeitado o Prazo Legal para Interposição do Recurso\" não pode ser vazio" +
                       paraResponsavel,
                   codigo);
        } else {
            rec.SetRecursoPrazoLegal(prazo);
        }
        // Tested before Inteiro, which would turn a null result into 0 without reporting it.
        if (Aparado(QrAux, "RecursoResultado").empty()) {
            rec.SetRecursoResultado(0);
            ErroDe("Licitação: O campo \"Resultado do Recurso (Interposição de Recurso)\" não pode ser vazio" +
                       paraResponsavel,
                   codigo);
        } else {
            rec.SetRecursoResultado(Inteiro(QrAux, "RecursoResultado"));
        }
    });
}

// An unanswered public session is reported and its element left out, unlike the dates below, which
// get a placeholder.
void TExecucaoRegNao1::GravaSessaoPublicacoes() {
    x::TXMLRegistroPrecosNao1_t r = *registro;
    db::Query& q = QrGeral;
    const std::string sessao = RespostaSimNao(Texto(q, "SessaoPublica"));
    if (sessao.empty())
        Erro("Licitação: O campo \"Sessão Pública\" não pode ser vazio para o Processo Licitatório: ");
    else
        r.SetSessaoPublica(sessao);
    // Only an explicit "N" waives the publication date. A blank answer counts as published, so the
    // date is then required and its absence is reported; the adjudication below follows the same
    // rule.
    if (Aparado(q, "HOUVEPUBLIC_HOM_TCE") != "N")
        r.SetHomologacao_PublicacaoDt(DataOu(q, "HomologacaoPublicacaoDt",
                                             "Licitação: A \"Data da publicação (Procedimento comprovação da publicação da "
                                             "homologação)\" não pode ser vazio para o Processo Licitatório: "));
    if (Aparado(q, "HOUVEPUBLIC_ADJ_TCE") != "N")
        r.SetAdjudicacao_Dt(DataOu(q, "AdjudicacaoDt",
                                   "Licitação: A \"Data da publicação (Procedimento comprovação da publicação da "
                                   "adjudicação)\" não pode ser vazio para o Processo Licitatório: "));
}

void TExecucaoRegNao1::GravaAutorizacao() {
    GravaAutorizacaoLicitacao(*this, registro->Autorizacao(), QrGeral);
}

// The situation code goes through InteiroDoTexto and not Inteiro, so bad text becomes a finding:
// "2" is written as 2 and "X" as 0 with a finding. Blank text also gives 0, but without a finding,
// because that reader takes it as zero.
void TExecucaoRegNao1::GravaSituacao() {
    x::TXMLRegistroPrecosNao1_t r = *registro;
    db::Query& q = QrGeral;
    // the catalogue's closed codes; anything else is a finding of the bid, not the end of the run
    if (auto situacao = InteiroDoTexto(Texto(q, "SituacaoLicitacao"))) {
        r.SetSituacaoLicitacao(*situacao);
    } else {
        r.SetSituacaoLicitacao(0);
        Erro("Licitação: A \"Situação da Licitação\" não é um código válido para o Processo Licitatório: ");
    }
    // The closing date is required in each situation, "4" included, unlike the three procedure
    // dates, which may be missing there.
    r.SetDtSituacaoLicitacao(
        DataOu(q, "DtSituacaoLicitacao", "Licitação: A \"Data do Encerramento\" não pode ser vazio para o Processo Licitatório: "));
    r.SetDescricaoSituacaoLicitacao(Aparado(q, "DescricaoSituacaoLicitacao"));
}

}  // namespace regnao1

// Alike the other bid documents' generators: their shared steps are in DocumentoLicitacao.h, these are its names.
TGeradorLicRegNao1::TGeradorLicRegNao1(OpcoesLicRegNao1 opcoes)
    : descricao_(DescricaoDocumentoLicitacao(kNomeBaseLicRegNao1, kFamiliaLicRegNao1)), opcoes_(std::move(opcoes)) {}

bool TGeradorLicRegNao1::Escreve(TExecucaoLicitacao& run) {
    FormaDocumentoLicitacao f = FormaLicitacaoAberta(run, opcoes_.baseNamespace, "licitacao1", kLicRegistroPrecosNaoTodasModalidades,
                                                     kDescricaoLicRegNao1, kPrefixoLayoutLicRegNao1);
    // One execution object serves the whole run. The fill callback takes no arguments, so the
    // current bid's record, keys and main row must already be set in s when it is called.
    regnao1::TExecucaoRegNao1 s(run);
    return EscreveLicitacoes<regnao1::x::TXMLLicitacao>(
        run, f, s, [](auto raiz) { return raiz.RegistroPrecosNao1().Add(); }, [&] {
            s.GravaLicitacao();
        });
}

// Entry point: builds a generator for this one call and hands it to the shared frame, so no
// generator state carries over between calls.
void GERA_XML_LIC_REG_NAO1(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                           const OpcoesLicRegNao1& opcoes) {
    TGeradorLicRegNao1 gerador(opcoes);
    GeraDocumento(gerador, argumentos, ambiente);
}

}  // namespace qvor::bids
