/*
 * Builds the tables that say which elements and attributes of an imported record fill which
 * database columns, and with which conversion. Small helpers each make one rule or a group of
 * rules, and Junta strings the groups together into the rule list of a record type. TiposCadastro
 * and TiposCorrente build their lists once, on first use, and hand out references that stay valid
 * afterwards. ColunasImportadas walks both lists and adds the columns that no rule fills, so a
 * column added to a rule shows up there without a second edit.
 */
#include "import/RegrasImportacao.h"

#include <set>

namespace qvor::importacao {

namespace {

using C = TConversao;
using R = std::vector<TRegra>;

// A text-element rule.
TRegra T(const char* elemento, const char* coluna, C conversao = C::Texto) {
    // Whatever is not assigned here keeps the default TRegra gives it. The helpers below start
    // from this rule and override only what differs, except Atributos, which begins with a bare
    // rule because it has no element to name.
    TRegra r;
    r.elemento = elemento;
    r.coluna = coluna;
    r.conversao = conversao;
    return r;
}
// A rule that reads any element of the name (an element without text gives an empty value).
TRegra Q(const char* elemento, const char* coluna, C conversao = C::Texto) {
    TRegra r = T(elemento, coluna, conversao);
    r.soTexto = false;
    return r;
}
// A text-element rule whose parent has (or has not) the given upper-case name.
TRegra Sob(const char* elemento, const char* pai, const char* coluna, C conversao = C::Texto) {
    TRegra r = T(elemento, coluna, conversao);
    r.pai = TCondicaoPai::Igual;
    r.nomePai = pai;
    return r;
}
// The complement of Sob for the same element and parent: it reuses that rule and only turns the
// condition round. Used as a pair, the two send each occurrence of an element to one column or the
// other, never to both.
TRegra ForaDe(const char* elemento, const char* pai, const char* coluna) {
    TRegra r = Sob(elemento, pai, coluna);
    r.pai = TCondicaoPai::Diferente;
    return r;
}
// A gen:Numero under one of the four identification kinds of a person.
TRegra Identificado(const char* coluna) {
    // No parent name is stored, since the condition itself stands for the set of accepted parents.
    // Other GEN:NUMERO elements of the same record, such as the contract number under NUMERO, are
    // left to their own rules.
    TRegra r = T("GEN:NUMERO", coluna);
    r.pai = TCondicaoPai::Identificacao;
    return r;
}
// Every attribute of every element of the record.
TRegra Atributos(const char* coluna) {
    // The element stays at its default, which is what makes the rule apply to every element. A
    // caller that wants fewer attributes narrows the returned rule afterwards, by element or by
    // parent, as TiposCadastro does for CONVENIOINICIAL.
    TRegra r;
    r.coluna = coluna;
    r.atributos = true;
    r.soTexto = false;
    return r;
}
// The column set to a fixed text when the element is met.
TRegra Fixo(const char* elemento, const char* coluna, const char* valor) {
    // The element's own text is not what ends up in this column, so a second rule on the same
    // element is needed to keep it: CODIGOAPLICACAOFIXO fills FIXO with its text and FUNDEB with
    // "N".
    TRegra r = T(elemento, coluna);
    r.constante = valor;
    return r;
}
// Limits a finished rule to a range of years. Callers pass 0 for the end they leave open: (2026,
// 0) has no last year and (0, 2025) no first one. The rule is taken by value, so the one passed in
// stays as it was.
TRegra Anos(TRegra r, int de, int ate) {
    r.anoDe = de;
    r.anoAte = ate;
    return r;
}
// Marks a rule for the bank account record and starts it in 2018; the last year is left as the
// rule already had it. Wrapping the result in Anos would overwrite that 2018.
TRegra Domicilio(TRegra r) {
    r.domicilio = true;
    r.anoDe = 2018;
    return r;
}

// Copies the rules in the order given and drops no duplicates, so two parts that fill the same
// column both remain in the list. The parts are only read, which lets the shared static groups
// below be passed again and again.
R Junta(std::initializer_list<R> partes) {
    R r;
    for (const R& p : partes) r.insert(r.end(), p.begin(), p.end());
    return r;
}

// One GEN:ORGAO fills two columns, ORGAO and ENTIDADE_MURAVE. A record type with this group must
// therefore pass true for `orgao` to Corrente, or Comuns would add a second rule for
// ENTIDADE_MURAVE.
const R& Orgao() {
    static const R r = {T("GEN:ORGAO", "ORGAO"), T("GEN:ORGAO", "ENTIDADE_MURAVE"), T("GEN:UO", "UO"), T("GEN:UE", "UE")};
    return r;
}
const R& Programa() {
    static const R r = {T("FUNCAO", "FUNCAO"), T("SUBFUNCAO", "SUBFUNCAO"), T("PROGRAMA", "PROGRAMA", C::QuatroDigitos),
                        T("ACAO", "ACAO")};
    return r;
}
// The bank account record in TiposCorrente does not use this group: it fills the same two columns
// with rules of its own, limited by year and with a different conversion for FONTERECURSOS. A
// change here does not reach it.
const R& Fonte() {
    static const R r = {T("FONTERECURSOS", "FONTERECURSOS"), T("CODIGOAPLICACAO", "CODIGOAPLICACAO", C::Aplicacao)};
    return r;
}
// GEN:NUMERO and GEN:ANO are general names that occur under several parents, so both rules demand
// NUMEROEMPENHO as the parent. Without that, a creditor's number could land in the column of the
// commitment.
const R& Empenho() {
    static const R r = {Sob("GEN:NUMERO", "NUMEROEMPENHO", "NUMEROEMPENHO"), Sob("GEN:ANO", "NUMEROEMPENHO", "ANOEMPENHO")};
    return r;
}
// `pai` is the parent whose number is not the creditor's, and must be the same one given to Numero
// or used by Empenho. With NUMEROEMPENHO, a 123 under that parent goes to NUMEROEMPENHO and a 45
// under another parent goes to NUMEROCREDOR.
R Credor(const char* pai) { return {Atributos("TIPOCREDOR"), ForaDe("GEN:NUMERO", pai, "NUMEROCREDOR")}; }
// The general form of Empenho, with free column names, because the parent and the column often
// differ: in CONVENIOINICIAL the parent is NUMERO while the columns are NUMEROCONVENIO and
// ANOCONVENIO.
R Numero(const char* pai, const char* numero, const char* ano) { return {Sob("GEN:NUMERO", pai, numero), Sob("GEN:ANO", pai, ano)}; }
// The account, balance and movement rules that start every current-account type: seven with
// `entidadeOrgao`, eight without. The extra one reads ENTIDADE_MURAVE from ENTIDADE; with the flag
// set, the Orgao group has to supply that column instead.
R Comuns(bool entidadeOrgao) {
    R r = {T("CONTACONTABIL", "CONTACONTABIL", C::Conta)};
    if (!entidadeOrgao) r.push_back(T("ENTIDADE", "ENTIDADE_MURAVE"));
    for (TRegra x : {T("SALDOINICIAL", "SALDOINICIAL", C::Valor), T("NATINICIAL", "NATINICIAL", C::NatInicial),
                     T("MOVIMENTOCREDITO", "MOVIMENTOCREDITO", C::Credito), T("MOVIMENTODEBITO", "MOVIMENTODEBITO", C::Debito),
                     T("SALDOFINAL", "SALDOFINAL", C::Valor), T("NATFINAL", "NATFINAL", C::NatFinal)})
        r.push_back(x);
    return r;
}

// `orgao` does two jobs: it selects the variant of Comuns and is also stored in the record type,
// so the two cannot drift apart. The common rules come before the type's own. `aguarde` may be
// null, as it is for DOMICILIOBANCARIO.
TTipoRegistro Corrente(const char* elemento, const char* sufixo, const char* aguarde, bool orgao, R proprias) {
    static std::set<std::string> nomes;  // the table names live as long as the program
    // The record type receives a bare pointer to the characters, so the string must not move. A
    // set keeps its elements in place as it grows, whereas a growing vector could relocate short
    // strings. The suffix "BANCARIO" gives "ZMV_CCR_BANCARIO", and a repeated suffix gets the
    // string already stored.
    const std::string& tabela = *nomes.insert(std::string("ZMV_CCR_") + sufixo).first;
    return {elemento, tabela.c_str(), aguarde, nullptr, orgao, Junta({Comuns(orgao), proprias})};
}

}  // namespace

// DOMICILIOBANCARIO is a record name here and in TiposCorrente, with a different table in each
// (ZMV_CAD_BANCARIO and ZMV_CCR_BANCARIO). The element name alone does not identify a type; the
// list it is looked up in matters too.
const std::vector<TTipoRegistro>& TiposCadastro() {
    static const std::vector<TTipoRegistro> tipos = [] {
        const TRegra operacao = Q("OPERACAOCADASTRO", "OPERACAO");
        // Puts the operation rule at the head of the list. Each type below is built through this,
        // so a new registration type has to be wrapped in it as well or its OPERACAO column gets
        // no rule.
        auto com = [&](R r) {
            r.insert(r.begin(), operacao);
            return r;
        };
        // Shared by the agreement and the contract amendments, which differ only in element, table
        // and waiting text. A contract amendment therefore also stores its number in
        // NUMEROCONVENIO. GEN:NUMERO and GEN:ANO carry no parent condition here.
        const R aditivo = com({Q("NUMEROTERMO", "NUMEROTERMO"), Q("ANOEMISSAO", "ANOEMISSAO"), Q("GEN:NUMERO", "NUMEROCONVENIO"),
                               Q("GEN:ANO", "ANOCONVENIO"), Q("DESCRICAOALTERACAO", "DESCRICAOALTERACAO", C::Primeiros255),
                               Q("DATAASSINATURA", "DATAASSINATURA")});
        // Takes attributes only from elements directly under IdentificacaoFavorecido. This name
        // and Legislacao below are written in mixed case and go with `exato`, unlike the
        // upper-case names in the other rules.
        TRegra favorecido = Atributos("TIPODOCUMENTO");
        favorecido.pai = TCondicaoPai::Igual;
        favorecido.nomePai = "IdentificacaoFavorecido";
        favorecido.exato = true;
        TRegra legislacao = Atributos("TIPOLEGISLACAO");
        legislacao.elemento = "Legislacao";
        legislacao.exato = true;
        // Pairs with Numero("NUMERO", ...) in the same type: the number under NUMERO is the
        // agreement's own, and a GEN:NUMERO under another parent is the document of the favoured
        // party.
        TRegra numeroDocumento = ForaDe("GEN:NUMERO", "NUMERO", "NUMERODOCUMENTO");
        return std::vector<TTipoRegistro>{
            {"CODIGOAPLICACAO", "ZMV_CAD_APLICACAO", "Código de Aplicação...", nullptr, false,
             com({T("CODIGOAPLICACAOFIXO", "FIXO"), Fixo("CODIGOAPLICACAOFIXO", "FUNDEB", "N"), T("CODIGOAPLICACAOVARIAVEL", "VARIAVEL"),
                  T("CODIGOAPLICACAOFIXOFUNDEB", "FIXO"), Fixo("CODIGOAPLICACAOFIXOFUNDEB", "FUNDEB", "S"),
                  T("CODIGOAPLICACAOVARIAVELFUNDEB", "VARIAVEL"), T("NOMECODIGOAPLICACAO", "NOME")})},
            {"DOMICILIOBANCARIO", "ZMV_CAD_BANCARIO", "Domicilio Bancario...", nullptr, false,
             com({Q("CODIGOBANCO", "CODIGOBANCO"), Q("CODIGOAGENCIA", "CODIGOAGENCIA"), Q("DVCODIGOAGENCIA", "DVCODIGOAGENCIA"),
                  Q("NOMEAGENCIA", "NOMEAGENCIA"), Q("CONTACORRENTE", "CONTACORRENTE"), Q("DVCONTACORRENTE", "DVCONTACORRENTE"),
                  Q("TIPOCONTACORRENTE", "TIPOCONTACORRENTE"), Q("NOMECONTACORRENTE", "NOMECONTACORRENTE"),
                  Q("CODIGOFONTERECURSOS", "CODFONTEREC"), Q("CODIGOAPLICACAO", "CODIGOAPLICACAO")})},
            {"CREDORFORNECEDORDEVEDOR", "ZMV_CAD_FORNECEDOR", "Credor/Fornecedor...", "Identificacao", false,
             com({Atributos("TIPO"), Identificado("NUMERO"), T("NOME", "NOME"), T("GEN:LOGRADOURO", "LOGRADOURO"),
                  T("GEN:BAIRRO", "BAIRRO"), T("GEN:CIDADE", "CIDADE"), T("GEN:UF", "UF"), T("GEN:CEP", "CEP"),
                  T("FORNECIMENTO", "FORNECIMENTO")})},
            {"INSCRICAOGENERICA", "ZMV_CAD_GENERICA", "Inscrição Genérica...", "InscricaoGenerica", false,
             com({Atributos("TIPO"), T("GEN:NUMERO", "NUMERO"), T("NOME", "NOME")})},
            {"HISTORICOEMPENHO", "ZMV_CAD_HISTORICO", "Histórico do Empenho...", nullptr, false,
             com(Junta({Numero("NUMEROEMPENHO", "NUMERO", "ANO"), Numero("NUMEROCONTRATO", "NUMEROCONTRATO", "ANOCONTRATO"),
                        {T("UNIDADEORCAMENTARIA", "UO"), T("UNIDADEEXECUTORA", "UE"), T("HISTORICO", "HISTORICO")}}))},
            {"CONTRATOINICIAL", "ZMV_CAD_CONTRATOINICIAL", "Contrato Inicial...", "IdentificacaoContratado", false,
             com(Junta({{Atributos("TIPODOCUMENTO")}, Numero("NUMERO", "NUMEROCONTRATO", "ANOCONTRATO"),
                        {Identificado("NUMERODOCUMENTO"), T("NUMEROPROCESSONOORGAO", "NUMEROPROCESSOORGAO"),
                         T("TIPOCONTRATACAO", "TIPOCONTRATACAO"), T("OBJETO", "OBJETO"), T("DATAASSINATURA", "DATAASSINATURA"),
                         T("DATATERMINO", "DATATERMINO")}}))},
            {"CONVENIOINICIAL", "ZMV_CAD_CONVENIOINICIAL", "Convênio Inicial...", nullptr, false,
             com(Junta({{favorecido, legislacao}, Numero("NUMERO", "NUMEROCONVENIO", "ANOCONVENIO"),
                        {numeroDocumento, T("AUX:NUMERO", "NUMEROLEGISLACAO"), T("TIPOCONVENIO", "TIPOCONVENIO", C::DoisDigitos),
                         T("CODIGOTIPOCONTRATACAO", "TIPOCONTRATO", C::DoisDigitos), T("ORGAOCONCEDENTE", "ORGAOCONCEDENTE"),
                         T("FONTERECURSOS", "FONTERECURSO"), T("CODIGOAPLICACAO", "CODIGOAPLICACAO"),
                         T("NUMEROPROCESSONOORGAO", "NUMEROPROCESSOORGAO"), T("OBJETO", "OBJETO"),
                         T("DATAASSINATURA", "DATAASSINATURA"), T("DATATERMINO", "DATATERMINIO")}}))},
            {"TERMOSADITIVOSCONVENIO", "ZMV_CAD_ADCONVENIO", "Aditivo Convênio...", nullptr, false, aditivo},
            {"TERMOSADITIVOSCONTRATO", "ZMV_CAD_ADCONTRATO", "Aditivo Contrato...", nullptr, false, aditivo},
        };
    }();
    return tipos;
}

// Every type goes through Corrente, which adds the common rules, so the lists below hold only what
// is particular to a type. Types with `true` as fourth argument include Orgao(), and those with
// `false` do not; a new type has to keep that pairing.
const std::vector<TTipoRegistro>& TiposCorrente() {
    static const std::vector<TTipoRegistro> tipos = [] {
        const R conv = Junta({Credor("NUMEROCONVENIO"), Numero("NUMEROCONVENIO", "NUMEROCONVENIO", "ANOCONVENIO")});
        const R contrapartida = {T("CONTRAPARTIDAVP", "CONTRAPARTIDA"), T("CODIGOTIPOLANCAMENTO", "NATCONTRAPARTIDA"),
                                 T("DATALANCAMENTO", "DATALANCAMENTO")};
        const R transferencia = {T("ORGAOCONCESSOR", "ORGAOCONCESSOR"), T("ORGAORECEBEDOR", "ORGAORECEBEDOR")};
        // The attribute rule for the act is bounded by year like the rules around it in
        // ALTERACAODOTACAOORCAMENTARIA. There, the law and decree columns start at 2026 and
        // DATAPUBLICACAOATO ends at 2025, so one record type serves several layouts.
        TRegra ato = Anos(Atributos("TIPOATO"), 2014, 2026);
        // An element MES goes to a column of its own, such as MESPREV or MESCRODES, because each
        // of these tables already has a MES column that ColunasImportadas lists apart from the
        // rules. CLASSIFICACAO likewise takes its conversion from the type: Receita for most
        // revenue records, Categoria for expenses, plain text for the revenue forecast.
        return std::vector<TTipoRegistro>{
            Corrente("DISPONIBILIDADEFINANCEIRA", "DISPONIBILIDADE", "Disponib. Financeira...", false, Fonte()),
            Corrente("DOMICILIOBANCARIO", "BANCARIO", nullptr, false,
                     {T("BANCO", "CODIGOBANCO"), T("AGENCIA", "CODIGOAGENCIA"), T("DVAGENCIA", "DVAGENCIA"),
                      T("CONTACORRENTE", "CONTACORRENTE"), T("DVCONTACORRENTE", "DVCONTACORRENTE"),
                      Domicilio(T("FONTERECURSOS", "FONTERECURSOS", C::DoisDigitos)),
                      Domicilio(T("CODIGOAPLICACAO", "CODIGOAPLICACAO", C::Aplicacao))}),
            Corrente("CREDORFORNECEDOR", "FORNECEDOR", "Credor/Fornecedor...", false,
                     {Atributos("TIPO"), T("GEN:NUMERO", "NUMERO")}),
            Corrente("IDENTIFICADORRECEITAS", "IDENTRECEITA", "Identif. Receitas...", false,
                     {T("CLASSIFICACAOECONOMICARECEITA", "CLASSIFICACAO", C::Receita)}),
            Corrente("RECEITAARRECADAR", "ARRECRECEITA", "Receita Arrecadar...", false,
                     Junta({{T("CLASSIFICACAOECONOMICARECEITA", "CLASSIFICACAO", C::Receita)}, Fonte()})),
            Corrente("PREVISAORECEITAORCAMENTARIA", "PREVRECORC", "Prev. Rec. Orçamentária...", false,
                     Junta({{T("CLASSIFICACAOECONOMICARECEITA", "CLASSIFICACAO")}, Fonte(), {T("MES", "MESPREV", C::Inteiro)}})),
            Corrente("DOTACAOORCAMENTARIA", "DOTACAOORC", "Dotação Orçamentária...", true,
                     Junta({Orgao(), Programa(), {T("CLASSIFICACAOECONOMICADESPESA", "CLASSIFICACAO", C::Categoria)}, Fonte()})),
            Corrente("EMISSAOEMPENHO", "EMISSAOEMPENHO", "Emissão de Empenho...", true,
                     Junta({Credor("NUMEROEMPENHO"), Orgao(), Programa(), Fonte(), Empenho(),
                            {T("CLASSIFICACAODESPESA", "CLASSIFICACAO", C::Categoria), T("TIPOEMPENHO", "TIPOEMPENHO"),
                             T("REGIMEDESPESA", "REGIMEDESPESA"), T("DESPESASEMLICITACAO", "DESPESASEMLICITACAO"),
                             T("AUX:CODIGOCOMLICITACAO", "DESPESACOMLICITACAO"), T("AUX:NUMEROLICITACAO", "NUMEROLICITACAO"),
                             T("DATAEMISSAO", "DATAEMISSAO"), T("TIPOCONVENIO", "TIPOCONVENIO", C::DoisDigitos),
                             T("TIPOCONTRATACAO", "TIPOCONTRATO", C::DoisDigitos)}})),
            Corrente("REFORCOEMPENHO", "REFORCOEMPENHO", "Reforço do Empenho...", true,
                     Junta({Orgao(), Empenho(), {T("DATAEMISSAOREFORCO", "DATAEMISSAOREFORCO")}})),
            Corrente("ANULACAOEMPENHO", "ANULACAOEMPENHO", "Anulação do Empenho...", true,
                     Junta({Orgao(), Empenho(), {T("DATAEMISSAOANULACAO", "DATAEMISSAOANULACAO")}})),
            Corrente("ALTERACAODOTACAOORCAMENTARIA", "ALTERACAODOTACAO", "Alteração de Dotação...", true,
                     Junta({Orgao(), Programa(), Fonte(),
                            {T("CLASSIFICACAOECONOMICADESPESA", "CLASSIFICACAO", C::Categoria), ato,
                             Anos(T("AUX:NUMERO", "NUMEROATO"), 2014, 2026), Anos(T("NUMEROLEI", "LEINUMERO"), 2026, 0),
                             Anos(T("ANOLEI", "LEIANO"), 2026, 0), Anos(T("NUMERODECRETO", "DECRETONUM"), 2026, 0),
                             Anos(T("ANODECRETO", "DECRETOANO"), 2026, 0),
                             Anos(T("DATAALTERACAOORCAMENTARIA", "DATAALTERACAO"), 2026, 0),
                             Anos(T("DATAPUBLICACAOATO", "DATAPUBLICACAOATO"), 0, 2025)}})),
            Corrente("CRONOGRAMADESEMBOLSOMENSAL", "CRODES", "Cron.Desembolso Mensal...", false,
                     Junta({{T("GRUPODESPESA", "GRUPODESPESA")}, Fonte(), {T("MES", "MESCRODES", C::Inteiro)}})),
            Corrente("VENCIMENTOEMPENHO", "VENCIMENTOEMPENHO", "Vencimento de Empenho...", true,
                     Junta({Orgao(), Empenho(), {T("DATAVENCIMENTO", "DATAVENCIMENTO")}})),
            Corrente("INSCRICAORPNAOPROCESSADO", "RPNPROCESSADO", "Restos à Pagar...", true,
                     Junta({Orgao(), Empenho(), {T("DATAINSCRICAO", "DATAINSCRICAO")}})),
            Corrente("PAGAMENTOEMPENHO", "PAGEMPENHO", "Pagamento de Empenho...", true,
                     Junta({Orgao(), Empenho(), {T("DATAPAGAMENTO", "DATAPAGAMENTO")}})),
            Corrente("CANCELAMENTORP", "CANCELRP", "Cancelamento de Restos à Pagar...", true,
                     Junta({Orgao(), Empenho(), {T("DATACANCELAMENTO", "DATACANCELAMENTO")}})),
            Corrente("CONCESSAOADIANTAMENTOS", "CONCADIANTAMENTO", "Concessão de Adiantamentos...", true,
                     Junta({Credor("NUMEROEMPENHO"), Orgao(), Empenho(),
                            {T("PERIODOAPLICACAO", "PERIODOAPLICACAO"), T("DATAPAGAMENTO", "DATAPAGAMENTO")}})),
            Corrente("UTILIZADOADIANTAMENTOS", "UTILADIANTAMENTO", "Utiliz.Adiantamento...", true,
                     Junta({Credor("NUMEROEMPENHO"), Orgao(), Empenho(), {T("DATAPRESTACAOCONTAS", "DATAPRESTACAOCONTAS")}})),
            Corrente("DEVOLUCAOADIANTAMENTOS", "DEVOLADIANTAMENTO", "Devolução de Adiantamento...", true,
                     Junta({Credor("NUMEROEMPENHO"), Orgao(), Empenho(), {T("DATADEVOLUCAO", "DATADEVOLUCAO")}})),
            Corrente("CONTRATOS", "CONTRATOS", "Contratos...", false,
                     Junta({Credor("NUMEROCONTRATO"), Numero("NUMEROCONTRATO", "NUMEROCONTRATO", "ANOCONTRATO")})),
            Corrente("DOTACAOUTILIZADA", "DOTACAOUTILIZADA", "Dotação Utilizada...", true,
                     Junta({Orgao(), Programa(), Fonte(),
                            {T("CLASSIFICACAODESPESA", "CLASSIFICACAO", C::Categoria),
                             T("TIPOCONVENIO", "TIPOCONVENIO", C::DoisDigitos)}})),
            Corrente("EMPENHOEMITIDO", "EMPENHOEMITIDO", "Empenho Emitido...", true, Junta({Orgao(), Empenho()})),
            Corrente("LIQUIDACAOEMPENHO", "LIQUIDACAOEMPENHO", "Liquidação Empenho...", true,
                     Junta({Orgao(), Empenho(), {T("DATALIQUIDACAO", "DATALIQUIDACAO")}})),
            Corrente("CONTRAPARTIDAVARIACOESPATRIMONIAIS", "CONTRAPARTIDA", "Contrapartida...", false, contrapartida),
            Corrente("ORGAORECEBEDOR", "ORGAORECEBEDOR", "Orgão Recebedor...", false,
                     Junta({{T("ORGAO", "ORGAO")}, contrapartida})),
            Corrente("TRANSFERENCIAPREVIDENCIARIA", "TRANSFPREVIDENC", "Transf. Previdênciaria...", false,
                     Junta({Programa(), Fonte()})),
            Corrente("CRONOGRAMATRANSFERENCIASFINANCEIRAS", "CROTRANFIN", "Cron. Transf. Financeira...", false,
                     Junta({transferencia, Fonte(), {T("MES", "MESCROTRANFIN", C::Inteiro)}})),
            Corrente("CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS", "CROTRANPREV", "Cron. Transf. Previdênciaria...", false,
                     Junta({transferencia, Fonte(),
                            {T("CODIGOCONTRIBUICAO", "CODIGOCONTRIBUICAO"), T("EXERCICIOCOMPETENCIA", "EXERCICIOCOMPETENCIA"),
                             T("MES", "MESCROTRANPREV", C::Inteiro)}})),
            Corrente("ARRECADACAODIARIA", "ARRECADACAODIARIA", "Arrecadação Diária...", false,
                     Junta({{T("CLASSIFICACAOECONOMICARECEITA", "CLASSIFICACAO", C::Receita)}, Fonte(), {T("MESDIA", "MESDIA")}})),
            Corrente("CONCESSAOCONVENIOS", "CONCESSAOCONVENIO", "Concessão Convênios...", false,
                     Junta({conv, {T("DATACONCESSAO", "DATACONCESSAO")}, Fonte()})),
            Corrente("RECEBIMENTOCONVENIOS", "RECEBCONVENIO", "Recebimento Convênios...", false,
                     Junta({conv, {T("DATARECEBIMENTO", "DATARECEBIMENTO")}, Fonte()})),
            Corrente("QUITACAOCONVENIOS", "QUITACAOCONVENIO", "Quitação Convênios...", false,
                     Junta({conv, {T("DATAQUITACAO", "DATAQUITACAO")}, Fonte()})),
            Corrente("PREEMPENHO", "PREEMPENHO", "Pré-Empenho...", true,
                     Junta({Orgao(), Programa(), Fonte(),
                            {T("CLASSIFICACAOECONOMICADESPESA", "CLASSIFICACAO", C::Categoria),
                             T("NUMEROPROCESSONOORGAO", "NUMPROCORGAO"), T("DATAEMISSAO", "DATAEMISSAO")}})),
            Corrente("ORGAOCONCESSOR", "ORGAOCONCESSOR", "Orgão Concessor...", false, {T("ORGAO", "ORGAO")}),
            Corrente("ANTECIPACAORECEITAORCAMENTARIA", "ANTECRECEITA", "Antec.Rec.Orçamentária...", false,
                     Junta({Credor("NUMEROCONTRATO"), Numero("NUMEROCONTRATO", "NUMEROCONTRATO", "ANOCONTRATO"), Fonte(),
                            {T("DATA", "DATA")}})),
        };
    }();
    return tipos;
}

// Returns pairs of table and column, built anew on each call. Year limits are ignored, so
// ALTERACAODOTACAO yields both TIPOATO and LEINUMERO whatever the client's year. Pairs can repeat:
// FUNDEB comes twice for ZMV_CAD_APLICACAO, once for each Fixo rule, and a caller that needs
// unique pairs has to remove the repeats.
std::vector<std::pair<std::string, std::string>> ColunasImportadas() {
    std::vector<std::pair<std::string, std::string>> r;
    auto walker = [&](const std::string& tabela, bool entidadeMurave) {
        // These columns, and the key named after the table (PK_ZMV_CAD_BANCARIO, for example),
        // have no rule in either list, so they must be named here to appear in the result.
        for (const char* c : {"DB", "ENTIDADE_QVOR", "MES", "EXERC", "CODIGO"}) r.emplace_back(tabela, c);
        r.emplace_back(tabela, "PK_" + tabela);
        if (entidadeMurave) r.emplace_back(tabela, "ENTIDADE_MURAVE");
    };
    for (const auto& t : TiposCadastro()) {
        // No registration rule fills ENTIDADE_MURAVE, so it is asked for here. The current-account
        // types pass false, as Comuns or Orgao already brings a rule for it and the pair would
        // otherwise be listed twice.
        walker(t.tabela, true);
        for (const auto& g : t.regras) r.emplace_back(t.tabela, g.coluna);
    }
    for (const auto& t : TiposCorrente()) {
        walker(t.tabela, false);
        // Another column without a rule, present only in the current-account tables.
        r.emplace_back(t.tabela, "CONTA_ANTERIOR");
        for (const auto& g : t.regras) r.emplace_back(t.tabela, g.coluna);
    }
    // The table kTabelaRazao belongs to no record type, so nothing derives its columns: this list
    // has to be kept in step with the table by hand.
    for (const char* c : {"PK_CONPLA_TCE_MES", "DB", "UG", "MES", "BALCO", "BALCO_ANTERIOR", "SALDO_INICIAL", "CREDI", "DEBIT", "SALDO_FINAL"})
        r.emplace_back(kTabelaRazao, c);
    return r;
}

}  // namespace qvor::importacao
