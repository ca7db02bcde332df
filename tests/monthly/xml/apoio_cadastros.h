/*
 * Supplies sample registers data in two forms. One function builds a whole current-layout document
 * by setting values on its tree, while the other two return plain structs for the entity re-send:
 * a request, and rows of text grouped by kind. Each call builds its result afresh, so a test can
 * change what it receives without affecting another. Within a data set, some records point to
 * others by number and year, and those values have to be changed together.
 */
#pragma once

// The registers documents of the tests: one of each layout with every kind filled, as their writers fill
// them (children in the writers' order).

#include "apoio_mensal.h"
#include "monthly/xml/CadastrosReenvioEntidade.h"
#include "monthly/xml/DocumentoMensal.h"

namespace qvor::monthly::xml::teste {

namespace cad = qvor::monthly::xml::MURAVE_CADASTROSCONTABEIS_2026_A;

// The current layout's document of March 2026 with one record or more of each of the ten kinds, in the
// monthly writer's order of kinds.
inline DocumentoMensal<cad::TXMLCadastrosContabeis_t> CadastrosAtuaisCompletos() {
    // The month passed is 3, and the two amendment terms below are dated within that March.
    auto pedido = Pedido(TDocumentoMensal::Cadastros, 3);
    auto d = NovoCadastros(pedido);
    auto lista = d.raiz.ListaCadastros();

    auto ap = lista.CodigoAplicacao().Add();
    ap.SetCodigoAplicacaoFixo("110");
    ap.SetCodigoAplicacaoVariavel("0000");
    ap.SetNomeCodigoAplicacao("GERAL");
    ap.SetOperacaoCadastro("INCLUSAO");
    auto fundeb = lista.CodigoAplicacao().Add();
    // This second record fills the FUNDEB pair of code fields instead of the ordinary pair used by
    // the first, so the two records together cover both forms.
    fundeb.SetCodigoAplicacaoFixoFUNDEB("264");
    fundeb.SetCodigoAplicacaoVariavelFUNDEB("0001");
    fundeb.SetNomeCodigoAplicacao("FUNDEB - IMPOSTOS E TRANSFERENCIAS");
    fundeb.SetOperacaoCadastro("INCLUSAO");

    auto banco = lista.DomicilioBancario().Add();
    // Bank and agency codes are text because their leading zeros count, and the account's check
    // digit can be a letter, as "X" is below. The account type is a number.
    banco.SetCodigoBanco("001");
    banco.SetCodigoAgencia("00123");
    banco.SetDVCodigoAgencia("4");
    banco.SetNomeAgencia("CENTRO");
    banco.SetContaCorrente("98765");
    banco.SetDVContaCorrente("X");
    banco.SetTipoContaCorrente(3);
    banco.SetNomeContaCorrente("MOVIMENTO FUNDEB");
    banco.SetOperacaoCadastro("INCLUSAO");

    auto credor = lista.CredorFornecedorDevedor().Add();
    // Three forms of identification are spread over the document: CNPJ here, CPF in the agreement
    // and a generic registration in the contract. Each has its own type code, "01", "02" and "06".
    auto cnpj = credor.Identificacao().CNPJ();
    cnpj.SetTipo("01");
    cnpj.SetNumero("12345678000199");
    credor.SetNome("PAPELARIA CENTRAL LTDA");
    auto end = credor.Endereco();
    end.SetLogradouro("Rua X,12");
    end.SetBairro("Centro");
    end.SetCidade("Sao Paulo");
    end.SetUF("SP");
    end.SetCEP("01001-000");
    auto tel = credor.Telefone();
    tel.SetDDD("11");
    tel.SetNumero("32223333");
    credor.SetFornecimento("Papelaria Central Ltda");
    // Accounts form a list inside the creditor, so one is appended with Add, while address and
    // telephone are single children reached directly.
    auto conta = credor.ContaCorrente().Add();
    conta.SetBanco("237");
    conta.SetAgencia("1234");
    conta.SetContaCorrente("556677");
    conta.SetDVContaCorrente("1");
    credor.SetOperacaoCadastro("INCLUSAO");

    auto generica = lista.InscricaoGenerica().Add();
    // The record and its child share a name: the inner one holds type and number, the outer one
    // the name and the operation.
    auto ig = generica.InscricaoGenerica();
    ig.SetTipo("05");
    ig.SetNumero("4521");
    generica.SetNome("ASSOCIACAO DE MORADORES");
    generica.SetOperacaoCadastro("INCLUSAO");

    auto hist = lista.HistoricoEmpenho().Add();
    auto ne = hist.NumeroEmpenho();
    ne.SetNumero("150");
    ne.SetAno(2026);
    hist.SetUnidadeOrcamentaria(1);
    hist.SetUnidadeExecutora(2);
    // This refers to contract 12 of 2025, which is not the contract 0012 of 2026 registered
    // further down.
    auto nc = hist.NumeroContrato();
    nc.SetNumero("12");
    nc.SetAno(2025);
    hist.SetHistorico("Aquisicao de material de expediente");
    hist.SetOperacaoCadastro("INCLUSAO");

    auto conv = lista.ConvenioInicial().Add();
    auto num = conv.Numero();
    num.SetNumero("7");
    num.SetAno(2026);
    conv.SetTipoConvenio("3");
    conv.SetOrgaoConcedente("SECRETARIA DE ESTADO DA SAUDE");
    auto fav = conv.IdentificacaoFavorecido().CPF();
    fav.SetTipo("02");
    fav.SetNumero("12345678909");
    auto leg = conv.Legislacao();
    leg.SetTipo(2);
    leg.SetNumero("123/2025");
    conv.SetNumeroProcessoNoOrgao("45/2026");
    conv.SetDataAssinatura("2026-02-10");
    conv.SetDataTermino("2026-12-31");
    conv.SetObjeto("Reforma da unidade basica de saude");
    // Amounts are passed as text with a dot and two decimals, and dates as year-month-day text, so
    // the document carries them exactly as written here.
    conv.SetValorConvenioInicial("150000.00");
    conv.SetOperacaoCadastro("INCLUSAO");

    auto contr = lista.ContratoInicial().Add();
    auto cn = contr.Numero();
    cn.SetNumero("0012");
    cn.SetAno(2026);
    contr.SetTipoContratacao(1);
    auto contratado = contr.IdentificacaoContratado().InscricaoGenerica();
    contratado.SetTipo("06");
    contratado.SetNumero("778899");
    contr.SetNumeroProcessoNoOrgao("0012/2026");
    contr.SetObjeto("Fornecimento de merenda escolar");
    contr.SetDataAssinatura("2026-01-15");
    contr.SetDataTermino("2026-12-15");
    contr.SetValorContratoInicial("98000.50");
    auto lic = contr.DespesaComLicitacao();
    lic.SetCodigoComLicitacao("7");
    lic.SetNumeroLicitacao("33/2025");
    contr.SetOperacaoCadastro("INCLUSAO");

    auto adconv = lista.TermosAditivosConvenio().Add();
    adconv.SetNumeroTermo("1");
    adconv.SetAnoEmissao(2026);
    // Number 7 and year 2026 repeat those of the agreement above, so the term amends a record
    // present in the same document. Change both places together.
    auto anc = adconv.NumeroConvenio();
    anc.SetNumero("7");
    anc.SetAno(2026);
    adconv.SetDescricaoAlteracao("NÃO INFORMADO");
    adconv.SetDataAssinatura("2026-03-02");
    adconv.SetValorTermoAditivoConvenio("0.00");
    adconv.SetOperacaoCadastro("INCLUSAO");

    auto adcontr = lista.TermosAditivosContrato().Add();
    adcontr.SetNumeroTermo("2");
    adcontr.SetAnoEmissao(2026);
    // The contract is cited with the same text, "0012", leading zeros included.
    auto acn = adcontr.NumeroContrato();
    acn.SetNumero("0012");
    acn.SetAno(2026);
    adcontr.SetDescricaoAlteracao("Prorrogacao de prazo");
    adcontr.SetDataAssinatura("2026-03-20");
    adcontr.SetValorTermoAditivoContrato("1500.00");
    adcontr.SetOperacaoCadastro("INCLUSAO");

    auto emenda = lista.EmendasParlamentares().Add();
    emenda.SetAmbitoEmenda("F");
    emenda.SetTipoEmenda(1);
    emenda.SetFundamentoLegal("Resolução");
    emenda.SetParlamentarProponente("FULANO DE TAL");
    emenda.SetNumeroEmenda("202612340001");
    emenda.SetAnoEmenda(2026);
    emenda.SetObjetoEmenda("Custeio da atencao basica");
    emenda.SetFinalidadeEmenda("Custeio");
    emenda.SetFuncao("10");
    // The subfunction repeats and holds bare values, so Add takes the value itself. Two entries
    // make the repetition visible under a single function.
    emenda.SubFuncao().Add("122");
    emenda.SubFuncao().Add("301");
    emenda.SetDestinacaoEmenda("C");
    emenda.SetAberturaContaBancaria("S");
    // Here the application code is one seven-digit text, whereas the application-code records
    // above split it into three fixed and four variable digits, as in "110" and "0000".
    emenda.SetCodigoAplicacao("3100000");
    emenda.SetOperacaoCadastro("INCLUSAO");
    return d;
}

// The entity re-send request of entity 3, fiscal year 2026, March.
inline PedidoReenvioEntidade PedidoReenvio() {
    PedidoReenvioEntidade p;
    p.entidade = "3";
    // The entity has two different numbers, 3 as text and 45 as an integer, so a mix-up of the two
    // shows in the result.
    p.entidadeTribunal = 45;
    p.anoExercicio = 2026;
    // The month is given by its accented name, not as a number like the 3 passed to the monthly
    // request.
    p.mes = "Março";
    p.municipio = "6291";
    p.dataCriacao = "2026-04-05";
    p.baseNamespace = kBase;
    return p;
}

// Marked rows of every kind, with the cases the writer's rules turn on.
inline CadastrosReenvioEntidade CadastrosReenvioCompletos() {
    // The rows below are filled by position and hold text throughout, so moving a field in a row
    // type would still compile and silently shift the values.
    CadastrosReenvioEntidade c;
    // The third value is "N" for 110 and "S" for 264, the code that the current-layout document
    // puts in the FUNDEB fields.
    c.aplicacoes = {{"110", "0000", "N", "GERAL", "INCLUSAO"}, {"264", "0001", "S", "FUNDEB", "ALTERACAO"}};
    // The second account has a single blank as agency digit and an empty account digit, so both
    // ways of having no value occur. Its tenth value is empty too, where the first row has
    // "1100000".
    c.bancarios = {{"001", "00123", "4", "CENTRO", "98765", "X", "3", "MOVIMENTO", "01100000", "1100000", "INCLUSAO"},
                   {"104", "00456", " ", "SUL", "11223", "", "1", "ARRECADACAO", "01100000", "", "ALTERACAO"}};
    // The second supplier has no address: its district is one blank and the other address fields
    // are empty.
    c.fornecedores = {
        {"01", "12345678000199", "PAPELARIA CENTRAL LTDA", "Rua X,12", "Centro", "Sao Paulo", "SP", "01001-000",
         "Papelaria Central Ltda", "INCLUSAO"},
        {"07", "998877", "CONSORCIO INTERMUNICIPAL", "", " ", "", "", "", "", "ALTERACAO"}};
    c.genericas = {{"05", "4521", "ASSOCIACAO DE MORADORES", "INCLUSAO"}};
    // The first row has a zero-padded number and a contract; the second has neither, its contract
    // number and year being empty.
    c.historicos = {{"0150", "2026", "1", "2", "12", "2025", "Aquisicao de material", "INCLUSAO"},
                    {"151", "2026", "1", "2", "", "", "Diárias", "ALTERACAO"}};
    c.conveniosIniciais = {{"0012", "2026", "3", "SECRETARIA DE ESTADO DA SAUDE", "01", "3100000", "02",
                            "12345678909", "2", "123/2025", "45/2026", "2026-02-10", "2026-12-31",
                            "Reforma da unidade de saude", "INCLUSAO"}};
    c.contratosIniciais = {{"007", "2026", "1", "03", "5544", "7/2026", "Merenda escolar", "2026-01-15",
                            "2026-12-15", "INCLUSAO"}};
    // The term cites agreement "00012" while the agreement row says "0012", and the contract term
    // cites "0007" for "007". They agree as numbers but not as text.
    c.aditivosConvenio = {{"1", "2026", "00012", "2026", "Prorrogacao", "2026-03-02", "INCLUSAO"}};
    c.aditivosContrato = {{"2", "2026", "0007", "2026", "Acrescimo de valor", "2026-03-20", "ALTERACAO"}};
    return c;
}

}  // namespace qvor::monthly::xml::teste
