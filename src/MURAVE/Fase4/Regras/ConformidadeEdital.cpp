// The edital's rules RN-ED00 to RN-ED08 and RN-ED10, and the rule on the edital's PDF (RN-ED09).

#include "MURAVE/Fase4/Regras/ConformidadeInterno.h"
#include "MURAVE/Fase4/Regras/DePara.h"
#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "platform/os/FormatoNumero.h"

namespace qvor::murave::fase4 {

namespace {

// Counts UTF-8 code points by skipping continuation bytes (those of the form 10xxxxxx). "São"
// takes four bytes but counts as 3, so a length limit tested with it is in characters, not bytes.
// The bytes are not checked for being valid UTF-8.
size_t Caracteres(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Compatibility table for RN-ED05. An instrument outside 1 to 4, including the 0 read when the
// field is absent, is accepted with any modality except 10 and 11. For example, instrument 2 with
// modality 9 is refused, while instrument 3 with modality 9 passes.
bool InstrumentoCompativel(int instrumento, int modalidade) {
    // Has to come before the switch: the default branch returns true and would let these two
    // modalities through for an unlisted instrument.
    if (modalidade == 10 || modalidade == 11) return false;
    switch (instrumento) {
        // The last range is open-ended, so any modality from 997 up goes with instrument 1.
        // Modality 14 is the one value accepted by instruments 1, 2 and 3 alike.
        case 1: return (modalidade >= 1 && modalidade <= 7) || modalidade == 13 || modalidade == 14 || modalidade >= 997;
        case 2: return modalidade == 8 || modalidade == 14;
        case 3: return modalidade == 8 || modalidade == 9 || modalidade == 14;
        case 4: return false;
        default: return true;
    }
}

// Checks the publications only when "houvePublicacao" is true. A document without the
// "publicidade" object, or with the flag absent or false, yields no finding here, even if a list
// of publications is present.
void Publicacoes(const JsonValue* doc, TApontamentos& r) {
    const JsonValue* publicidade = LerObjeto(doc, "publicidade");
    if (publicidade == nullptr || !LerLogico(publicidade, "houvePublicacao", false)) return;
    // ListaComItens records the RN-ED01 finding itself when the list is absent or empty, so the
    // null test below only has to leave.
    const JsonValue* publicacoes =
        detail::ListaComItens(publicidade, "publicacoes", r, "RN-ED01", "#.publicidade.publicacoes", nullptr,
                              "Adicione ao menos uma publicação oficial na aba de publicidade do edital.",
                              "O campo \"houvePublicacao\" é verdadeiro, mas nenhuma publicação foi informada.");
    if (publicacoes == nullptr) return;
    // "base" already ends in a dot, as in "#.publicidade.publicacoes[0].", so each check appends
    // just the field name to get the path.
    detail::ParaCadaObjeto(publicacoes, "#.publicidade.publicacoes",
                           [&](const JsonValue* p, size_t, const std::string& base) {
        const std::string data = LerTexto(p, "dataPublicacao");
        const std::string idPncp = LerTexto(p, "idContratacaoPNCP");
        const std::string nomeVeiculo = LerTexto(p, "veiculoPublicacaoNome");
        const int veiculo = LerInteiro(p, "veiculoPublicacao", 0);
        // An absent vehicle reads as 0 and is treated like an invalid one. Without a publication
        // date the vehicle may be missing, and then none of the three checks reports anything.
        if (!data.empty() && veiculo <= 0)
            AdicionarApontamento(r, "RN-ED02", base + "veiculoPublicacao", p,
                                 "Selecione o veículo de divulgação oficial da publicação.",
                                 "Veículo de publicação é obrigatório quando a data de publicação for informada.");
        // The limit is inclusive: an identifier of 25 characters passes and one of 26 is reported.
        // Missing and too long share one finding.
        if (veiculo == 5 && (idPncp.empty() || Caracteres(idPncp) > 25))
            AdicionarApontamento(r, "RN-ED03", base + "idContratacaoPNCP", p,
                                 "Informe o código de identificação da contratação no Portal Nacional de "
                                 "Contratações Públicas.",
                                 "Para publicações no PNCP (veículo 5), o campo \"idContratacaoPNCP\" é obrigatório "
                                 "e deve ter até 25 caracteres.");
        if (veiculo == 10 && nomeVeiculo.empty())
            AdicionarApontamento(r, "RN-ED04", base + "veiculoPublicacaoNome", p,
                                 "Descreva o nome do veículo de divulgação utilizado.",
                                 "O nome do veículo de publicação é obrigatório quando a opção selecionada for "
                                 "\"Outros\" (10).");
    });
}

// Checks the purchase items: at least one must exist, numbers must not repeat, and quantity and
// values must be in range. One item can yield several RN-ED08 findings, since the three amount
// checks are independent.
void Itens(const JsonValue* doc, const os::FormatoNumero& formato, TApontamentos& r) {
    const JsonValue* itens =
        detail::ListaComItens(doc, "itensCompra", r, "RN-ED07", "#.itensCompra", doc,
                              "Cadastre ao menos um item de material ou serviço no processo licitatório.",
                              "O edital deve conter pelo menos um item de compra cadastrado.");
    if (itens == nullptr) return;
    // Declared outside the loop because it remembers the numbers met so far; one made per item
    // would never see a repetition.
    detail::TNumerosItens numeros(r, "RN-ED07", "Verifique a numeração sequencial dos itens do edital.",
                                  "Número de item duplicado: ", ".");
    detail::ParaCadaObjeto(itens, "#.itensCompra", [&](const JsonValue* item, size_t, const std::string& base) {
        // Ler both returns the number and records it as met, so it must be called once per item; a
        // second call would report the item as a duplicate of itself.
        const std::string n = std::to_string(numeros.Ler(item, base));
        // The default of 0 acts differently per field. A missing quantity is reported, because
        // zero is refused, while a missing unit or total value passes, because only negative
        // amounts are refused there.
        const double quantidade = LerNumero(item, "quantidade", 0);
        const double unitario = LerNumero(item, "valorUnitarioEstimado", 0);
        const double total = LerNumero(item, "valorTotal", 0);
        if (quantidade <= 0)
            AdicionarApontamento(r, "RN-ED08", base + "quantidade", item,
                                 "Informe quantidade estritamente maior que zero.",
                                 "Item " + n + " possui quantidade zerada ou negativa (" +
                                     formato.Formatar(quantidade, "0.0000") + ").");
        if (unitario < 0)
            AdicionarApontamento(r, "RN-ED08", base + "valorUnitarioEstimado", item,
                                 "O valor unitário estimado não pode ser negativo.",
                                 "Item " + n + " possui valor unitário negativo (" + formato.Formatar(unitario, "0.00") +
                                     ").");
        if (total < 0)
            AdicionarApontamento(r, "RN-ED08", base + "valorTotal", item,
                                 "O valor total do item não pode ser negativo.",
                                 "Item " + n + " possui valor total negativo (" + formato.Formatar(total, "0.00") + ").");
    });
}

}  // namespace

// Runs the edital's checks on one document and returns the findings in the order the checks run. A
// finding in one check does not stop the next; only a missing document ends the run early, with
// that single finding in the list.
TApontamentos ValidarConformidadeEdital(const JsonValue* doc, const os::FormatoNumero& formato) {
    TApontamentos r;
    if (detail::SemDocumento(doc, TFase4DocumentoTipo::f4dEdital, r)) return r;
    Publicacoes(doc, r);

    const int instrumento = LerInteiro(doc, "tipoInstrumentoConvocatorioId", 0);
    const int modalidade = LerInteiro(doc, "modalidadeId", 0);
    // Modalities below 1 (absent reads as 0) and 15 to 19 are left out of the comparison. Any
    // other value is tested: modality 20 with instrument 1 is reported, as 20 is not in that
    // instrument's list.
    if (modalidade >= 1 && !(modalidade >= 15 && modalidade <= 19) && !InstrumentoCompativel(instrumento, modalidade))
        AdicionarApontamento(
            r, "RN-ED05", "#.tipoInstrumentoConvocatorioId", doc,
            "Edital: leilão, diálogo competitivo, concurso, concorrência e pregão; Aviso de Contratação Direta: "
            "dispensa com disputa; Ato que autoriza a Contratação Direta: dispensa sem disputa e inexigibilidade. O "
            "Chamamento Público (4) e as modalidades Manifestação de Interesse (10) e Pré-Qualificação (11) foram "
            "excluídos pelo TCE. Confira a modalidade e a disputa no cadastro da licitação (Compras).",
            "Instrumento convocatório " + std::to_string(instrumento) + " incompatível com a modalidade " +
                std::to_string(modalidade) + ".");

    const int amparo = LerInteiro(doc, "amparoLegalId", 0);
    if (AmparoLegalExcluido(amparo))
        AdicionarApontamento(r, "RN-ED10", "#.amparoLegalId", doc,
                             "Escolha um amparo legal vigente no cadastro da licitação (Compras).",
                             "Amparo legal " + std::to_string(amparo) +
                                 " foi excluído do domínio do TCE (planilha da Nova Fase IV, v04).");

    // Only instruments 1 and 2 need a proposal period; for the others the two dates are not even
    // read.
    if (instrumento == 1 || instrumento == 2) {
        const std::string abertura = LerTexto(doc, "dataAberturaProposta");
        const std::string encerramento = LerTexto(doc, "dataEncerramentoProposta");
        // Filled in by LerDataISO. The && chain below compares them only after both texts have
        // parsed, so a date that cannot be read gives no RN-ED06 finding. The comparison is by
        // whole days: opening and closing on the same day pass, and closing one day before opening
        // is reported.
        std::chrono::year_month_day dA, dE;
        // One missing date is enough, and the finding points to "dataAberturaProposta" even when
        // only the closing date is absent.
        if (abertura.empty() || encerramento.empty())
            AdicionarApontamento(
                r, "RN-ED06", "#.dataAberturaProposta", doc,
                "Preencha as datas e horários de abertura e encerramento de propostas: Compras -> Cadastro de "
                "Licitação -> localize o processo -> Alterar -> aba \"1. Informações\" -> \"Período de Lançamento da "
                "Proposta Escrita\" (De e Até, com hora). Sem o período, vale a data de envio do edital (como no "
                "PNCP).",
                "Data de abertura e data de encerramento de envio de propostas são obrigatórias para certames com "
                "disputa.");
        else if (LerDataISO(abertura, dA) && LerDataISO(encerramento, dE) &&
                 std::chrono::sys_days{dA} > std::chrono::sys_days{dE})
            AdicionarApontamento(r, "RN-ED06", "#.dataEncerramentoProposta", doc,
                                 "Ajuste o cronograma para que a data final seja igual ou posterior à data inicial.",
                                 "Data de encerramento de propostas (" + encerramento +
                                     ") não pode ser anterior à data de abertura (" + abertura + ").");
    }

    Itens(doc, formato, r);
    return r;
}

// Returns 0 when the PDF's category is accepted, 1 for a finding that is merely indicative and 2
// for an ordinary one; ApontamentoPdfEdital turns the class into the finding. Category 2 with
// modality 8 gives 0, and with modality 1 gives 2. Category 3 gives 1 with modality 9 and 2 with
// modality 8.
int ClassificarPdfEdital(int categoria, int modalidade) {
    if (categoria == 1 || (categoria == 2 && (modalidade == 8 || modalidade == 9))) return 0;
    // Reached only when the category was not accepted, so modality 9 softens the finding but does
    // not hide an accepted PDF.
    if (modalidade == 9) return 1;
    return 2;
}

// Builds the RN-ED09 finding for a class from ClassificarPdfEdital and hands it back through
// "apontamento", with "dica" as supplied by the caller.
void ApontamentoPdfEdital(int classe, const std::string& dica, jsonschema::IErrorPtr& apontamento) {
    // Cleared first, so that class 0, or any value other than 1 and 2, leaves the caller with null
    // and not with a finding from an earlier call.
    apontamento = nullptr;
    if (classe == 1)
        apontamento = NovoApontamentoIndicativo(
            "RN-ED09", "#.edital_pdf",
            "Inexigibilidade sem PDF do edital, do aviso, do termo de referência ou do ato que autoriza a "
            "contratação direta: o TCE aceita o edital e registra o apontamento.",
            nullptr, dica);
    else if (classe == 2)
        apontamento = NovoApontamento(
            "RN-ED09", "#.edital_pdf",
            "Não há um arquivo PDF do edital vinculado a esta licitação. Na contratação direta (dispensa ou "
            "inexigibilidade) servem também o aviso de contratação direta, o termo de referência ou o ato que autoriza "
            "a contratação.",
            nullptr, dica);
}

}  // namespace qvor::murave::fase4
