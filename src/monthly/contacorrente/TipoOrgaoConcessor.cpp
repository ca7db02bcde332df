// The granting bodies (32): detailed by the body that grants the transfer.
#include "monthly/contacorrente/PecasDescritores.h"
#include "monthly/contacorrente/TiposOrgaosEmpenhos.h"

namespace qvor::monthly::contacorrente {

using namespace orgaos;

// Fills the descriptor of type 32, whose detail key is a single diary column staged as a whole
// number. derivaChaves writes that number into the staged row; the finding lines and escreve later
// read it back from position 0 of the same row, while linhaDetalhe takes the text from position 0
// of the diary key. A second key column would therefore have to be added to both column lists and
// to these callbacks together.
DescritorTipo Tipo32() {
    DescritorTipo d = pecas::Descritor28a38(32, "ZMV_CCR_ORGAOCONCESSOR", "(32)OrgaoConcessor", "(32)ORGAOCONCESSOR");
    d.juncoesListagem = SoPlano;
    d.colunas = {{"CONDIA_TCE.ORGAOCONCESSOR", "ORGAOCONCESSOR", nullptr}};
    d.colunasStaging = {"ORGAO"};
    // "007" is staged as 7; the diary key keeps the text as read
    d.derivaChaves = [](TGeradorContasCorrentes&, const LinhaDiario& l, LinhaStaging& r) {
        // The slot must exist before ChaveInteira writes into it, and its answer becomes the
        // answer of the whole key.
        r.chaves.assign(1, std::string());
        return ChaveInteira(l.chaves[0], r.chaves[0]);
    };
    auto orgao = [](const LinhaStaging& r) {
        return "ORGÃO CONCESSOR >= ORGÃO: " + r.Texto(0) + ", CONTA CONTABIL: " + r.contaContabil +
               ", ENTIDADE QVOR: " + std::to_string(r.entidadeQvor);
    };
    pecas::Mensagens(d, "ORGAOCONCESSOR(32): ", "", "PARA O ", orgao);
    d.linhaDetalhe = [](const std::string& ug, const std::string& conta, const Chave& k, const std::string& saldo) {
        return "CONTA CORRENTE: UG: " + ug + "; CONTA CONTÁBIL: " + conta + "; ORGÃO CONCESSOR: " + k[0].value_or("") +
               " == SALDO: " + saldo;
    };
    d.listagem = {{"CONDIA_TCE.ORGAOCONCESSOR", "ORGAOCONCESSOR", "**Campo Orgão Concessor (ORGAOCONCESSOR) não pode ser vazio"},
                  pecas::kListagemBalco,
                  pecas::kListagemUg};
    d.escreve = [](TGeradorContasCorrentes& g, const LinhaStaging& r) {
        cc::ItemOrgaoConcessor v;
        v.entidade = r.entidadeMurave;
        v.orgao = Inteiro(r.Texto(0));
        pecas::EscreveDaLinha(g, r, v);
    };
    return d;
}

}  // namespace qvor::monthly::contacorrente
