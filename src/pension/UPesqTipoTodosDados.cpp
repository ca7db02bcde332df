/*
 * Builds the rows a type picker shows, either in the in-memory CdsTipo or, for one form, through
 * the database query QrFornecedores, and filters them by what the user types. Preparar starts a
 * showing: it rebuilds CdsTipo, uses FormVindo to choose the list, title and grid adjustment, and
 * puts the cursor on the row to open at. The caller must therefore set FormVindo and the list's
 * parameters before it. DataSetGrade returns whichever of the two sources is in use, so
 * positioning, filtering and confirming share one path. Rows carry a lowercase search text in
 * TagsPesquisa, and AplicarFiltro looks for the typed words there.
 */
#include "pension/UPesqTipoTodosDados.h"

#include <charconv>
#include <cstdio>
#include <set>

#include "Enums/EnumUtils.h"
#include "Enums/IndicativoAquisicaoRural.h"
#include "Enums/IndicativoObra.h"
#include "Enums/LicitacaoDispensaInexigivel.h"
#include "Enums/LicitacaoUF.h"
#include "Enums/ServicoCessaoMO.h"
#include "MURAVE/Fase4/Enums/AmparoLegal.h"
#include "MURAVE/Fase4/Enums/TabelaDados.h"
#include "platform/db/Query.h"
#include "shell/QVORUtils.h"
#include "shell/RotinasGerais.h"

namespace qvor::pension {

using enums::Aparar;
using murave::fase4::enums::MaiusculasLocalidade;
using murave::fase4::enums::MinusculasLocalidade;

namespace {

// Fonte value of rows taken from history. condicaoFixa in AplicarFiltro compares against it, so a
// history row stays visible although its code is empty.
const char* const kHistorico = "Histórico";

bool Contem(std::string_view texto, std::string_view parte) { return texto.find(parte) != std::string_view::npos; }

// substr stops at the end of a shorter text, so a text shorter than the prefix compares unequal
// instead of failing.
bool Comeca(std::string_view texto, std::string_view inicio) { return texto.substr(0, inicio.size()) == inicio; }

// A missing field and a null one both give an empty text, so the same code can read datasets that
// lack some of the columns.
std::string Texto(db::Dataset& ds, std::string_view campo) {
    db::Field* f = ds.FindField(campo);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

// Replaces from left to right and continues after the inserted text, so a replacement is not
// scanned again: with "  " to " ", four blanks become two, not one. The searched text must not be
// empty, as it would match at every position without end.
void TrocaTodos(std::string& texto, std::string_view de, std::string_view para) {
    std::size_t p = 0;
    while ((p = texto.find(de, p)) != std::string::npos) {
        texto.replace(p, de.size(), para);
        p += para.size();
    }
}

// Accepts a text only if the whole of it is a number: "2024" passes, while "", "2024x", " 5" and a
// value too large for long long fail. After "2024x" valor already holds 2024, so callers must test
// the result before they use it.
bool Inteiro(std::string_view texto, long long& valor) {
    if (texto.empty()) return false;
    const char* fim = texto.data() + texto.size();
    auto [p, erro] = std::from_chars(texto.data(), fim, valor);
    return erro == std::errc() && p == fim;
}

// A code and its text, both pointing to string literals, so the tables below own no memory. The
// rows reach the grid in table order.
struct Par {
    const char* codigo;
    const char* descricao;
};

// Fund classifications, in the order the list shows them (122 to 125 before 120 and 121).
const Par kFundos[] = {
    {"101", "Renda Fixa: Títulos do Tesouro Nacional registrados no SELIC - Art 7º , I, \"a\""},
    {"102", "Renda Fixa: Fundos de Investimentos 100% Títulos Públicos - Art 7º , I, \"b\""},
    {"103", "Renda Fixa: ETF 100% Títulos Públicos - Art 7º, I, \"c\""},
    {"104", "Renda Fixa: Operações Compromissadas Lastreadas em Títulos do Tesouro Nacional   - Art 7º , II"},
    {"105", "Renda Fixa: Fundos de Investimento Renda Fixa \"Referenciados\" - Art 7º , III \"a\""},
    {"106", "Renda Fixa: ETF Renda Fixa \"Referenciado\" - Art 7º, III, \"b\""},
    {"107", "Renda Fixa: Fundos de Investimento Renda Fixa - Art 7º , IV, \"a\""},
    {"108", "Renda Fixa: ETF - Demais indicadores de RF - Art. 7º, IV, \"b\""},
    {"109", "Renda Fixa: Letras Imobiliárias Garantidas   - Art 7º, V, \"b\""},
    {"110", "Renda Fixa: Certificado de Depósito Bancário (CDB) - Art 7º , VI, \"a\""},
    {"111", "Renda Fixa: Poupança - Art 7º , VI, \"b\""},
    {"112", "Renda Fixa: Fundos de Investimentos em Direitos Creditórios - Cota Sênior - Art. 7º, VII, \"a\""},
    {"113", "Renda Fixa: Fundos de Investimento de Renda Fixa - Crédito Privado - Art 7º , VII, \"b\""},
    {"114", "Renda Fixa: Fundos de Investimentos - Debêntures - infraestrutura, ou de produção econômica intensiva "
            "em pesquisa, desenvolvimento e inovação -  Art 7º, VII, \"c\""},
    {"115", "Renda Fixa: Outros"},
    {"116", "Renda Variável: Fundos de Investimentos de Ações - Índices c/ no mínimo 50 ações - Art. 8º, I, \"a\""},
    {"117", "Renda Variável: ETF Índice de Ações - Índices c/ no mínimo 50 ações - Art. 8º, I, \"b\""},
    {"118", "Renda Variável: Fundos de investimentos - Ações - Cond. Aberto - Art 8º , II, \"a\""},
    {"119", "Renda Variável: ETF - Índice de mercado variável - Art. 8º, II, \"b\""},
    {"122", "Renda Variável: Fundo de Investimento Imobiliário  - Art 8º , IV, \"b\""},
    {"123", "Renda Variável: Outros"},
    {"124", "Imóveis: Segmento de Imóveis"},
    {"125", "Imóveis: Outros"},
    {"120", "Investimento Estruturado: Fundos de investimentos Multimercado  - Cond. Aberto - Art 8º , III"},
    {"121", "Investimento Estruturado: Fundos de investimentos em participações  - Art 8º , IV, \"a\""},
};

// Each entry must begin with its two-character code, because PreencherTipoNotaPB2027 cuts the code
// from the text.
const char* const kNotasPB2027[] = {
    "00 - Sem Nota Fiscal",
    "01 - A Nota Fiscal Avulsa Eletrônica - Estadual (NFA-e)",
    "02 - Nota Fiscal - Eletrônica - Estadua (NF-e)",
    "03 - Nota Fiscal de Prestação de Serviços - Eletrônica",
    "15 - Conhecimento de Transporte de Cargas Eletrônico (Rodoviário, Ferroviário, Aquaviário ou Aéreo) CT-e",
    "16 - Nota Fiscal/Conta de Energia Elétrica",
    "17 - Nota Fiscal/Conta de Comunicações ou de Telecomunicações",
    "19 - Conhecimento de Transporte Eletrônico para Outros Serviços (CT-e OS)",
    "20 - Bilhete de Passagem Eletrônico (BP-e)",
    "21 - Guia de Transporte de Valores Eletrônica (GTV-e)",
    "22 - Nota Fiscal de Serviços de Água e Saneamento Eletrônica (NFAg)",
    "23 - Nota Fiscal de Gás Canalizado Eletrônica (NFGas)",
    "24 - Nota Fiscal Eletrônica de Alienação de Bens Imóveis (NF-e ABI)",
    "25 - Declaração de Conteúdo Eletrônica (DC-e)",
    "26 - NFS-e de Exploração de Via (NFS-e Via)",
};

// Here the code is repeated inside the description, so the search text does not receive it a
// second time; see AtualizarTagsPesquisa.
const Par kDocRO[] = {{"1", "1 - Nota fiscal"}, {"2", "2 - Guia de pagamento"}, {"3", "3 - Ordem de Pagamento"},
                      {"4", "4 - Nota de Sistema"}, {"5", "5 - Recibo"}, {"0", "0 - Outros"}};

const Par kDocPI[] = {
    {"3", "Cupom Fiscal emitido por equipamento Emissor de Cupom Fiscal (ECF)"},
    {"8", "Conhecimento de Transporte Rodoviário de Cargas"},
    {"9", "Conhecimento de Transporte Aquaviário de Cargas"},
    {"10", "Conhecimento Aéreo"},
    {"11", "Conhecimento de Transporte Ferroviário de Cargas"},
    {"12", "Bilhete de Passagem Rodoviário"},
    {"13", "Bilhete de Passagem Aquaviário"},
    {"14", "Bilhete de Passagem e Nota de Bagagem"},
    {"15", "Bilhete de Passagem Ferroviário"},
    {"16", "Despacho de Transporte"},
    {"17", "Resumo de Movimento Diário"},
    {"18", "Ordem de Coleta de Cargas"},
    {"21", "Guia Nacional de Recolhimento de Tributos Estaduais On-Line"},
    {"22", "Manifesto de Carga"},
    {"23", "Conhecimento de Transporte Multimodal de Cargas"},
    {"27", "Conhecimento de Transporte Eletrônico - CT-e"},
    {"28", "Manifesto Eletrônico  de Documentos Fiscais - MDF-e"},
    {"30", "Guia de Recolhimento da União - GRU"},
    {"31", "Resgates de dívidas (Emprestímos/Parcelamentos)"},
    {"32", "PASEP (Retido no ato da distribuição da arrecadação)"},
    {"33", "Documento de Arrecadação de Receitas Federais - DARF"},
    {"34", "Guia da Previdência Social - GPS"},
    {"35", "Tarifas bancárias"},
    {"36", "Recibo"},
    {"37", "Folha de Pagamento"},
};

// The list for states without one of their own. The codes have a gap between 42 and 44, so a code
// cannot be derived from the position in the table.
const Par kDocOutros[] = {
    {"3", "RPA - Serviços"}, {"4", "Recibo Aluguel"}, {"5", "Guia de Recolhimento - União"},
    {"6", "Guia de Recolhimento - Estado"}, {"7", "Guia de Recolhimento - Entidade de Classe"},
    {"8", "Bilhete de Passagem"}, {"9", "Folha de Pagamento"}, {"10", "Folha de Pagamento - Abono FUNDEF"},
    {"11", "Sentença Judicial"}, {"12", "Aviso de Débito"}, {"13", "Repasse a Pessoas - Programa Federal"},
    {"14", "Número do Contrato - Operação de Crédito"}, {"15", "Termo de Confissão de Dívida"},
    {"16", "Processo de Adiantamento"}, {"17", "Devolução de Saldo de Convênio"}, {"18", "Guia de Retenção"},
    {"19", "Fatura Telefônica"}, {"20", "Fatura de Energia Elétrica"}, {"21", "Fatura de Água"},
    {"22", "Termo de Convênio"}, {"23", "Diárias"}, {"24", "DAM - Documento de Arrecadação Municipal"},
    {"25", "Recibos de entidades"}, {"26", "Auxílio Concedido"}, {"27", "Subvenção Concedida"},
    {"28", "Contribuição"}, {"29", "Recibos Cartórios"}, {"30", "Fatura Correio"}, {"31", "Indenizações"},
    {"32", "Restituições"}, {"33", "Cupom Fiscal"}, {"34", "Apólice de Seguro"},
    {"35", "Devolução de Tributos Municipais (Processo)"}, {"36", "Gratificações"},
    {"37", "Contribuições Associativas"}, {"38", "Rescisão Contrato de Trabalho"}, {"39", "Cancelamento de RAP"},
    {"40", "Ajuda de Custo"}, {"41", "Escritura Pública"}, {"42", "Nota Fiscal Eletrônica"}, {"44", "Boleto"},
};

// The code is not the series: code 1 is series "D-1", while series "1" has code 11.
const Par kSeries[] = {{"1", "D-1"}, {"2", "M-1"}, {"3", "A"},   {"4", "A-1"},  {"5", "A-2"}, {"6", "B"},
                       {"7", "B-1"}, {"8", "B-2"}, {"9", "M-7"}, {"10", "M-8"}, {"11", "1"}, {"99", "Outras Séries"}};

const Par kAtualizacoes[] = {{"1", "Reestimativa da Receita"},
                             {"2", "Estorno de Reestimativa da Receita"},
                             {"3", "Correção Monetária da Receita Orçamentária"},
                             {"4", "Estorno de Correção Monetária da Receita Orçamentária"},
                             {"5", "Correção Monetária da Despesa Orçamentária"},
                             {"6", "Estorno da Correção Monetária da Despesa Orçamentária"}};

const Par kSituacoesConvenio[] = {{"1", "Em Andamento"},
                                  {"2", "Cancelado"},
                                  {"3", "Paralisado"},
                                  {"4", "Execução Antecipada com Recursos Própios"},
                                  {"5", "Conclusão com Recursos Própios"},
                                  {"6", "Concluído com Recursos do Concedente"}};

const Par kExecucoesAntecipadas[] = {{"1", "Depósito de Contrapartida"},
                                     {"2", "Pagamento de Empenho com Contrapartida"},
                                     {"3", "Execução Antecipada de Operações de Crédito"},
                                     {"4", "Ressarcimento de Execução Antecipada"}};

std::string AvisoMS() {
    const char* const linhas[] = {
        "ATENÇÃO",
        "",
        "Não é permitido selecionar Artigo/Inciso de fundamento legal para Dispensa/Inexigibilidade sem código!",
        "",
        "Situações:",
        "- entidades do Mato Grosso do Sul (MS);",
        "- artigo/inciso de fonte diferente TCE;",
        "- artigo/inciso da Lei 14.133/2021;",
        "- artigo/inciso sem código oficial no layout SICOM.",
        "",
        "Nas situações descritas acima, aguardar publicação de layout oficial pelo TCE.",
        "",
        "A orientação é selecionar um código que melhor se adapte, analisando os textos entre a nova lei e a atual, "
        "e aguardar a atualização para próximo exercício.",
    };
    std::string r;
    for (const char* l : linhas) {
        // The separator depends on r, not on the entry. The first entry has text, so each empty
        // entry after it still adds its line break and shows as a blank line.
        if (!r.empty()) r += "\r\n";
        r += l;
    }
    return r;
}

// Adds a row to a dataset that need not be CdsTipo: it must have Codigo and Descr, while
// TagsPesquisa is optional. The search text is built between Append and Post because it is written
// into the row being inserted.
void AcrescentarEm(db::Dataset& ds, const std::string& codigo, const std::string& descricao) {
    ds.Append();
    ds.FieldByName("Codigo").SetString(codigo);
    ds.FieldByName("Descr").SetString(descricao);
    if (ds.FindField("TagsPesquisa")) TDadosPesqTipoTodos::AtualizarTagsPesquisa(ds);
    ds.Post();
}

}  // namespace

// The list is created on the first call and lives until the program ends, so the returned
// reference stays valid.
const std::vector<TParHistorico>& HistoricosPermitidos() {
    // No screen of this program asks for history rows yet; a caller's source is added here with it.
    static const std::vector<TParHistorico> pares;
    return pares;
}

// Members are initialised in the order the class declares them, so QrFornecedores has to be
// declared before contexto_ for the connection to be read before contexto is moved away.
TDadosPesqTipoTodos::TDadosPesqTipoTodos(TContextoPesqTipo contexto)
    : QrFornecedores(contexto.Conexao, "QrFornecedores"), contexto_(std::move(contexto)) {}

TDadosPesqTipoTodos::~TDadosPesqTipoTodos() = default;

// Criar turns usaFornecedores_ off and PreencherDetalhamentoIRAmplo turns it on, so a reference
// obtained before Preparar may be the wrong one afterwards. The cast gives both branches the same
// type.
db::Dataset& TDadosPesqTipoTodos::DataSetGrade() {
    return usaFornecedores_ ? static_cast<db::Dataset&>(QrFornecedores) : CdsTipo;
}

// Gives the connection's partition condition, joined with AND, or an empty text when the context
// supplies no function. It has to follow an existing condition, which is why the supplier query
// writes WHERE 1 = 1 before it.
std::string TDadosPesqTipoTodos::Filtro(std::string_view alias) const {
    return contexto_.FiltraDB ? contexto_.FiltraDB(alias, "AND") : std::string();
}

// The fiscal year as a number, or 0 when it is blank or not a whole number: " 2024 " gives 2024
// and "2024/1" gives 0. Zero passes "not after" tests such as the one in PodeConfirmar.
int TDadosPesqTipoTodos::Ano() const {
    long long ano = 0;
    return Inteiro(Aparar(contexto_.Exercicio), ano) ? static_cast<int>(ano) : 0;
}

// Returns the object to an empty, open list without a filter, so that the same instance can be
// prepared again for another form. The dataset is closed before its fields are cleared and defined
// anew.
void TDadosPesqTipoTodos::Criar() {
    CdsTipo.ClearFilter();
    CdsTipo.Close();
    CdsTipo.ClearFields();
    CdsTipo.AddField("Codigo", db::FieldType::String, 60);
    // The description and the modality hold texts longer than the 150 and 50 characters of their first
    // design (a fund classification of 161 characters, modality lists of the Fase 4 legal bases): they take
    // any length, so that no text is cut.
    CdsTipo.AddField("Descr", db::FieldType::String, 0);
    CdsTipo.AddField("Detalhado", db::FieldType::String, 0);
    CdsTipo.AddField("Modalidade", db::FieldType::String, 0);
    CdsTipo.AddField("TagsPesquisa", db::FieldType::String, 0);
    CdsTipo.AddField("Fonte", db::FieldType::String, 50);
    CdsTipo.CreateDataSet();
    CdsTipo.EmptyDataSet();
    // These belong to the previous list. If they stayed, the next one would inherit its hiding of
    // rows without a code, or the grid would go on reading the supplier query.
    filtroSemCodigo_.clear();
    usaFornecedores_ = false;
    QrFornecedores.Close();
}

// Builds the lowercase text that AplicarFiltro searches, from the row's other fields, so it must
// run after those are set and before Post. Descr "Boleto" with code "44" gives " boleto  44 ".
void TDadosPesqTipoTodos::AtualizarTagsPesquisa(db::Dataset& ds) {
    std::string tags = " " + Texto(ds, "Descr") + " ";
    const std::string detalhado = Texto(ds, "Detalhado");
    if (!detalhado.empty()) tags += " " + detalhado + " ";
    tags = MinusculasLocalidade(tags);
    for (const char* campo : {"Codigo", "Modalidade", "Fonte"}) {
        const std::string valor = MinusculasLocalidade(Texto(ds, campo));
        // The blanks around each value make this a whole-word test. Code "1" is skipped for "1 -
        // Nota fiscal", since " 1 " is already there, but is added for "10 - Nota", where it is
        // just part of a word.
        if (!valor.empty() && !Contem(tags, " " + valor + " ")) tags += " " + valor + " ";
    }
    ds.FieldByName("TagsPesquisa").SetString(tags);
}

// Appends one complete row to CdsTipo. Empty optional texts are left unassigned, which Texto reads
// back as empty. PreSelecionar is called right after this and expects the new row to be the
// current one.
void TDadosPesqTipoTodos::Acrescentar(const std::string& codigo, const std::string& descricao,
                                      const std::string& detalhado, const std::string& modalidade,
                                      const std::string& fonte) {
    CdsTipo.Append();
    CdsTipo.FieldByName("Codigo").SetString(codigo);
    CdsTipo.FieldByName("Descr").SetString(descricao);
    if (!detalhado.empty()) CdsTipo.FieldByName("Detalhado").SetString(detalhado);
    if (!modalidade.empty()) CdsTipo.FieldByName("Modalidade").SetString(modalidade);
    if (!fonte.empty()) CdsTipo.FieldByName("Fonte").SetString(fonte);
    AtualizarTagsPesquisa(CdsTipo);
    CdsTipo.Post();
}

// Runs the whole preparation and returns what the window needs besides the rows. An unknown
// FormVindo is no error: the list is open but empty and the title keeps its default.
TListaEscolhida TDadosPesqTipoTodos::Preparar() {
    Criar();
    TListaEscolhida r;
    const std::string& f = FormVindo;
    if (f == "FrmNotas_F2_PB2027") {
        r.Titulo = "  Tipos de Nota Fiscal (TCE-PB)";
        PreencherTipoNotaPB2027();
    } else if (f == "FrmLiqDocs_F2" || f == "FrmNotas_F2") {
        r.Titulo = "  Tipos de Documentos Fiscais";
        // This filler takes its target, state and year as arguments instead of reading the
        // object's context, so it also serves a dataset other than CdsTipo.
        PreencherTipoDocFiscal(CdsTipo, contexto_.Estado, contexto_.Exercicio);
    } else if (f == "FrmLiqDocs_F3" || f == "FrmNotas_F3") {
        r.Titulo = "  Tipos de Séries de Documentos Fiscais";
        PreencherTipoSerieDocFiscal();
    } else if (f == "FrmNotas_F6") {
        r.Titulo = "  Classificação de serviços prestados mediante cessão de mão de obra";
        r.Ajuste = TAjusteGrade::CessaoMO;
        PreencherTipoServicosCessaoMO();
    } else if (Comeca(f, "FrmNotas_F7")) {
        // Matched by prefix, so a form name that continues after "FrmNotas_F7" gets this same
        // list. The two R2010 names below work the same way and do not collide with this prefix.
        r.Titulo = "  Indicativo da Aquisição de Produção Rural (EFD-Reinf)";
        r.Ajuste = TAjusteGrade::Reinf;
        PreencherIndicativoAquisicaoRural();
    } else if (Comeca(f, "FrmNotas_R2010_F9")) {
        r.Titulo = "  Percentuais de Retenção Adicional (EFD-Reinf)";
        r.Ajuste = TAjusteGrade::Retencao;
        PreencherPercentuaisRetencaoAdicionalLayout();
    } else if (Comeca(f, "FrmNotas_R2010_F7")) {
        r.Titulo = "  Indicativo de Prestação Serviços em Obra de Construção Civil (EFD-Reinf)";
        r.Ajuste = TAjusteGrade::Reinf;
        PreencherIndicativoObra();
    } else if (f == "Frmempenho" || f == "frmContrato" || f == "FrmInciso" || f == "frmCadLic") {
        r.Titulo = "  Tipos de Fundamentos de Compra Direta";
        // The title must be set before this call, which appends the kind of purchase to it and
        // also asks for the detail to be opened.
        PreencherTipoCompraDireta_MT(r);
    } else if (f == "FrmAlteraPrevReceita") {
        r.Titulo = "  Tipos de Atualização da Receita e Despesa Orçamentária";
        PreencherTipoAtualizacaoOrcamentaria_PR();
    } else if (f == "FrmConvenios") {
        r.Titulo = "  Tipos de Situação de Convênio";
        PreencherTipoSituacaoConvenio_PR();
    } else if (f == "FrmConvenios_Mov") {
        r.Titulo = "  Tipos de Execução Antecipada";
        PreencherTipoExecucaoAntecipada_PR();
    } else if (f == "FrmFundoInvestTipoNovo") {
        r.Titulo = "  Enquadramento de Fundos de Investimento";
        PreencherTipoFundoInvest();
    } else if (MaiusculasLocalidade(f) == "FRMDETSERVICOSIRAMPLO_F2") {
        // This form name is compared in capitals, so its spelling may vary in case; the names
        // tested above must match exactly.
        r.CaptionJanela = "  Detalhamento IR Amplo Intermediação";
        r.Titulo = "  Fonte: Cad.Fornecedores / Histórico de Prestadores";
        r.Ajuste = TAjusteGrade::Fornecedores;
        r.UsaConsultaFornecedores = true;
        PreencherDetalhamentoIRAmplo();
    }
    // Asked for only after the filling, because the supplier list switches the source. That query
    // can be closed here, without a connection or after an error, and then there is nothing to
    // position.
    db::Dataset& ds = DataSetGrade();
    if (ds.IsOpen()) {
        ds.First();
        if (!CodigoLocateAbertura.empty()) {
            const db::LocateOptions semCaixa{true, false};
            // CodigoLocateAbertura may hold a code or a description, as PreSelecionar stores
            // either one, so the description is tried when no code matches.
            if (!ds.Locate("CODIGO", db::Value(CodigoLocateAbertura), semCaixa))
                ds.Locate("DESCR", db::Value(CodigoLocateAbertura), semCaixa);
        }
    }
    return r;
}

void TDadosPesqTipoTodos::PreencherTipoFundoInvest() {
    for (const auto& p : kFundos) Acrescentar(p.codigo, p.descricao);
}

// Earlier contents of lista are dropped, so the result is exactly the table.
void TDadosPesqTipoTodos::ListarTipoNotaPB2027(std::vector<std::string>& lista) {
    lista.clear();
    for (const char* t : kNotasPB2027) lista.emplace_back(t);
}

void TDadosPesqTipoTodos::PreencherTipoNotaPB2027() {
    std::vector<std::string> lista;
    ListarTipoNotaPB2027(lista);
    // "01 - A Nota Fiscal Avulsa..." gives code "01" and keeps the whole text as description.
    // Codes are texts, so the leading zero survives.
    for (const auto& t : lista) Acrescentar(t.substr(0, 2), t);
}

// Chooses the document kinds by state and, for RO, by year, and appends them to destino without
// emptying it first. RO gets its own table from 2023 on; for 2022 or an unreadable year it falls
// to the general one. The state is trimmed but compared in capitals, so "ro" also gets the general
// list.
void TDadosPesqTipoTodos::PreencherTipoDocFiscal(db::Dataset& destino, std::string_view estado,
                                                 std::string_view exercicio) {
    const std::string uf(Aparar(estado));
    long long ano = 0;
    const bool temAno = Inteiro(Aparar(exercicio), ano);
    // The parameter is generic because each table is an array of a different length, and so of a
    // different type.
    auto lista = [&destino](const auto& pares) {
        for (const auto& p : pares) AcrescentarEm(destino, p.codigo, p.descricao);
    };
    if (uf == "RO" && temAno && ano > 2022) {
        lista(kDocRO);
    } else if (uf == "SP" || uf == "GO") {
        // SP and GO share codes 1 to 4 and 99. GO adds 5, 6 and 9, SP adds 7 and 8, and the
        // separate tests keep the rows in code order.
        const bool go = uf == "GO", sp = uf == "SP";
        AcrescentarEm(destino, "1", "Recibo Aluguel");
        AcrescentarEm(destino, "2", "Fatura Telefônica");
        AcrescentarEm(destino, "3", "Fatura de Energia Elétrica");
        AcrescentarEm(destino, "4", "Fatura de Água");
        if (go) {
            AcrescentarEm(destino, "5", "Cupom Fiscal");
            AcrescentarEm(destino, "6", "Despesas Bancárias");
        }
        if (sp) {
            AcrescentarEm(destino, "7", "Faturas Diversas");
            AcrescentarEm(destino, "8", "Boleto");
        }
        if (go) AcrescentarEm(destino, "9", "Folha de Pagamento");
        AcrescentarEm(destino, "99", "Outros");
    } else if (uf == "PI") {
        lista(kDocPI);
    } else {
        lista(kDocOutros);
    }
}

void TDadosPesqTipoTodos::PreencherTipoSerieDocFiscal() {
    for (const auto& p : kSeries) Acrescentar(p.codigo, p.descricao);
}

void TDadosPesqTipoTodos::PreencherTipoServicosCessaoMO() {
    // Walks the enumeration by position, which needs its values to run from 0 without gaps. The
    // code shown comes from the helper and need not equal the position.
    for (int i = 0; i < enums::kQuantidadeServicoCessaoMO; ++i) {
        const auto m = static_cast<enums::TServicoCessaoMOEnum>(i);
        Acrescentar(std::to_string(enums::TServicoCessaoMOEnumHelper::ObterCodigo(m)),
                    enums::TServicoCessaoMOEnumHelper::ObterDescricao(m));
    }
}

// Offers the kinds that fit the supplier's type: Param2 if the caller gave it, otherwise the
// CODTIP stored for the supplier whose code is in Param1.
void TDadosPesqTipoTodos::PreencherIndicativoAquisicaoRural() {
    // A type given by the caller is taken as given (" 01" is neither kind); a blank one is read from the supplier.
    std::string tipo = Aparar(Param2).empty() ? std::string() : Param2;
    // The database is read only when a supplier was given, its type was not, and there is a
    // connection.
    if (!Aparar(Param1).empty() && tipo.empty() && contexto_.Conexao) {
        try {
            db::Query q(contexto_.Conexao);
            q.SetSQL("SELECT CODTIP FROM DESFOR WHERE CODIF = :CODIF" + Filtro(""));
            q.ParamByName("CODIF").SetString(std::string(Aparar(Param1)));
            q.Open();
            // No row or a null type leaves tipo empty, and then no kind is left out below.
            if (!q.Eof() && !q.FieldByName("CODTIP").IsNull()) tipo = std::string(Aparar(q.FieldByName("CODTIP").AsString()));
            q.Close();
        } catch (const std::exception&) {
            // The supplier's type is a convenience: without it every kind is offered.
        }
    }
    using H = enums::TIndicativoAquisicaoRuralEnumHelper;
    for (int i = 0; i < enums::kQuantidadeIndicativoAquisicaoRural; ++i) {
        const auto m = static_cast<enums::TIndicativoAquisicaoRuralEnum>(i);
        // "01" keeps the kinds for which EhPessoaJuridica holds and "02" keeps the others. Any
        // other value, empty included, passes both tests and lists them all.
        if (tipo == "01" && !H::EhPessoaJuridica(m)) continue;
        if (tipo == "02" && H::EhPessoaJuridica(m)) continue;
        Acrescentar(std::to_string(H::ObterCodigo(m)), H::ObterDescricao(m));
    }
}

void TDadosPesqTipoTodos::PreencherPercentuaisRetencaoAdicionalLayout() {
    // The percentage goes in as an argument, so its "%" is printed as it is; inside the format it
    // would start a conversion. snprintf bounds the text to the buffer, which a longer wording has
    // to fit.
    auto texto = [](int anos, const char* percentual) {
        char b[256];
        std::snprintf(b, sizeof b,
                      "Serviço prestado por segurado com concessão de aposentadoria especial após %d anos contribuição "
                      "e retenção adicional de %s",
                      anos, percentual);
        return std::string(b);
    };
    // The rate falls as the years rise: 15 years give 4%, 20 give 3% and 25 give 2%. The code is
    // itself a text with a decimal comma, not a number to calculate with.
    Acrescentar("4,0 %", texto(15, "4%"));
    Acrescentar("3,0 %", texto(20, "3%"));
    Acrescentar("2,0 %", texto(25, "2%"));
    Acrescentar("0,0 %", "Não se aplica retenção adicional");
}

void TDadosPesqTipoTodos::PreencherIndicativoObra() {
    using H = enums::TIndicativoObraEnumHelper;
    // Both conditions are needed: this exact value in Param1 and something other than blanks in
    // Param2.
    const bool construcao = Aparar(Param1) == "100000003" && !Aparar(Param2).empty();
    for (int i = 0; i < enums::kQuantidadeIndicativoObra; ++i) {
        const auto m = static_cast<enums::TIndicativoObraEnum>(i);
        // Skips a kind when "has a non-zero code" differs from construcao. With construcao true
        // the kinds with code 0 drop out; with it false only those remain, so code 1 is skipped
        // because true differs from false.
        if ((H::ObterCodigo(m) != 0) != construcao) continue;
        Acrescentar(std::to_string(H::ObterCodigo(m)), H::ObterDescricao(m));
    }
}

// Tests whether the row just added is the one in Inciso and, if so, notes it for Preparar to
// locate at the end. It has to run after each Acrescentar, while that row is current.
void TDadosPesqTipoTodos::PreSelecionar() {
    // A value that is already set wins, whether it came from the caller or from an earlier
    // matching row, so with duplicates the first match is kept.
    if (Inciso.empty() || !CodigoLocateAbertura.empty()) return;
    long long n = 0;
    // A numeric Inciso is compared with the code, as text; anything else is compared with the
    // description, ignoring case and outer blanks. What is stored is the row's own text, so that
    // Locate finds it.
    if (Inteiro(Inciso, n)) {
        if (Texto(CdsTipo, "Codigo") == Inciso) CodigoLocateAbertura = Texto(CdsTipo, "Codigo");
    } else if (MinusculasLocalidade(Aparar(Texto(CdsTipo, "Descr"))) == MinusculasLocalidade(Aparar(Inciso))) {
        CodigoLocateAbertura = Texto(CdsTipo, "Descr");
    }
}

// Fills the legal bases for a direct purchase. SP takes them from the AmparoLegal table; other
// states take those permitted for the state, the kind and the year. The kind comes from
// FundamentoLegal, lowercased, so "Dispensa de Licitação" appends " - Dispensa" to the title.
void TDadosPesqTipoTodos::PreencherTipoCompraDireta_MT(TListaEscolhida& lista) {
    const std::string tipo = MinusculasLocalidade(Aparar(FundamentoLegal));
    if (Contem(tipo, "dispensa")) lista.Titulo += " - Dispensa";
    else if (Contem(tipo, "inex")) lista.Titulo += " - Inexigibilidade";
    else lista.Titulo += " - " + std::string(Aparar(FundamentoLegal));

    const std::string uf(Aparar(contexto_.Estado));
    if (uf == "SP") {
        namespace f4 = murave::fase4::enums;
        // The upper bound is included, and the values between the two limits must be consecutive
        // for the cast to be valid.
        for (int i = f4::kPrimeiroAmparoLegal; i <= f4::kUltimoAmparoLegal; ++i) {
            const f4::TAmparoLegalInfo info = f4::AmparoLegalInfo(static_cast<f4::TAmparoLegal>(i));
            const std::string modalidades = f4::DescricaoModalidades(info.ModalidadesPermitidas);
            // The row shows only the article; the permitted modalities and the full description go
            // into the detail text, which is searched as well.
            Acrescentar(std::to_string(info.IdMurave), info.ArtigoInciso,
                        info.ArtigoInciso + "\r\nModalidades Permitidas: " + modalidades + ".\r\n\r\nDescrição: " +
                            info.Descricao,
                        modalidades, "MURAVE");
            PreSelecionar();
        }
    } else {
        using B = enums::TLicitacaoDispensaInexigivelEnumHelper;
        const enums::TLicitacaoUFEnum estado = enums::TLicitacaoUFUtil::ConverterLicitacaoUFEnum(uf);
        const int ano = Ano();
        // When true, every row is marked "QVOR". That is the case for a state that
        // VerificarLicitacaoUFEnumComRegras rejects, except MT, which is exempted by its
        // abbreviation.
        const bool fonteQvor = !enums::TLicitacaoUFUtil::VerificarLicitacaoUFEnumComRegras(estado) &&
                               MaiusculasLocalidade(uf) != "MT";
        const enums::TBasesLegais bases = enums::TLicitacaoUFEnumHelper::ObterBasesLegaisPermitidas(estado, tipo, ano);
        const std::string sigla = enums::TLicitacaoUFEnumHelper::ObterSigla(estado);
        for (int i = 0; i < enums::kQuantidadeBasesLegais; ++i) {
            // Bit i of the set stands for the enumeration value i, so the loop keeps the
            // enumeration's order.
            if (!bases.test(static_cast<std::size_t>(i))) continue;
            const auto m = static_cast<enums::TLicitacaoDispensaInexigivelEnum>(i);
            const std::string codigo = B::ObterCodigoTCE(m, sigla, ano);
            const std::string rotulo = B::ObterDescricaoTCE(m, sigla);
            // A base without a label for this state is not offered, even if its bit is set.
            if (rotulo.empty()) continue;
            const std::string lei = B::ObterLei(m), tipoBase = B::ObterTipo(m);
            std::string resto = B::Formatar(m);
            // The law gets a line of its own in the detail, so it is taken out of the formatted
            // text: "Art. 1, I, Lei X" with law "Lei X" leaves "Art. 1, I". Without the test, an
            // empty law would make the search text ", " and strip every such comma.
            if (!lei.empty()) TrocaTodos(resto, ", " + lei, "");
            std::string detalhe;
            if (!resto.empty()) {
                detalhe = lei + "\r\n" + resto;
                if (!tipoBase.empty()) detalhe += " (" + tipoBase + ")";
                detalhe += ":\r\n\r\n" + B::ObterTextoLegal(m) + "\r\n";
            }
            const std::string redacao = B::ObterRedacao(m);
            // The parentheses matter: they give 30 underscores, while braces would make a string
            // of two characters. The notes are added even when the heading above was left out.
            if (!redacao.empty()) detalhe += "\r\n" + std::string(30, '_') + "\r\nNota(s):\r\n" + redacao;
            // The "||" binds before the "?", so a row is "TCE" only if it has a code and fonteQvor
            // is false.
            Acrescentar(codigo, rotulo, detalhe, tipoBase, fonteQvor || codigo.empty() ? "QVOR" : "TCE");
            PreSelecionar();
        }
    }
    // Runs after the legal bases are in, because history texts that repeat one of their
    // descriptions are left out.
    PreencherHistorico(HistoricosPermitidos());
    lista.AbrirDetalhe = true;
    if (uf == "RS") {
        // AplicarFiltro only checks whether this text is empty; the condition it applies is
        // condicaoFixa there, so the two have to be changed together.
        filtroSemCodigo_ = " (Codigo <> '' OR Fonte = 'Histórico'  ) ";
        // The empty search puts the fixed condition into force at once. It comes after the history
        // step, whose search for duplicates reads the rows of CdsTipo and should see them
        // unfiltered.
        AplicarFiltro("");
    }
}

// Adds texts already used in a table column as rows without a code. The caller's table, column and
// criterion serve only to find an entry of permitidos, and the SQL is built from that entry.
// Entries need table and column in capitals and a criterion without outer blanks, or they will not
// match.
void TDadosPesqTipoTodos::PreencherHistorico(const std::vector<TParHistorico>& permitidos) {
    const std::string tabela = MaiusculasLocalidade(Aparar(HistoricoTabela));
    const std::string campo = MaiusculasLocalidade(Aparar(HistoricoCampo));
    if (tabela.empty() || campo.empty() || !contexto_.Conexao) return;
    const TParHistorico* par = nullptr;
    for (const auto& p : permitidos)
        if (p.Tabela == tabela && p.Campo == campo && p.Criterio == Aparar(CriterioSQL)) par = &p;
    if (!par) return;  // a source outside the accepted list is never read
    try {
        db::Query q(contexto_.Conexao);
        // Keeps values with at least four characters once trimmed and freed of tabs; a null counts
        // as empty and drops out. The entry's criterion follows a finished condition, so if not
        // empty it must begin with AND or OR.
        q.SetSQL("SELECT DISTINCT " + par->Campo + " \r\nFROM " + par->Tabela +
                 " \r\nWHERE CHAR_LENGTH( REPLACE(TRIM(COALESCE(" + par->Campo + ",'')), ASCII_CHAR(9), '') ) >= 4 " +
                 par->Criterio + Filtro("") + ";");
        q.Open();
        std::vector<std::string> valores;
        for (q.First(); !q.Eof(); q.Next()) valores.push_back(q.FieldAt(0).AsString());
        q.Close();
        std::set<std::string> descricoes;
        // Collects the descriptions already listed, in lowercase, so that the comparison ignores
        // case.
        for (CdsTipo.First(); !CdsTipo.Eof(); CdsTipo.Next()) descricoes.insert(MinusculasLocalidade(Texto(CdsTipo, "Descr")));
        for (const auto& v : valores) {
            // insert reports whether the text was new. Each accepted value joins the set, so
            // "Obra" and "OBRA", which DISTINCT returns as two values, give one row.
            const bool existe = !descricoes.insert(MinusculasLocalidade(v)).second;
            if (!existe) Acrescentar("", v, "", "", kHistorico);
        }
    } catch (const std::exception&) {
        // The history only adds suggestions: the list stands without them.
    }
}

void TDadosPesqTipoTodos::PreencherTipoAtualizacaoOrcamentaria_PR() {
    for (const auto& p : kAtualizacoes) Acrescentar(p.codigo, p.descricao);
}

void TDadosPesqTipoTodos::PreencherTipoSituacaoConvenio_PR() {
    for (const auto& p : kSituacoesConvenio) Acrescentar(p.codigo, p.descricao);
}

void TDadosPesqTipoTodos::PreencherTipoExecucaoAntecipada_PR() {
    for (const auto& p : kExecucoesAntecipadas) Acrescentar(p.codigo, p.descricao);
}

// Fills the grid from a query instead of CdsTipo, with one row per CPF or CNPJ found in the past
// notes or in the supplier register.
void TDadosPesqTipoTodos::PreencherDetalhamentoIRAmplo() {
    // Set before anything can fail, so that without a connection or after an error the grid's
    // source is the closed query and not the empty CdsTipo.
    usaFornecedores_ = true;
    if (!contexto_.Conexao) return;
    // Pattern that reduces a column to its bare number: "12.345.678/0001-95" becomes
    // "12345678000195" and a null becomes empty. "%c" is the place of the column name, filled in
    // by TrocaTodos. Both sources go through it, so different punctuation does not split one
    // number into two groups.
    const std::string numero = "CAST(REPLACE(REPLACE(REPLACE(TRIM(COALESCE(%c,'')), '.', ''), '-', ''), '/', '') AS VARCHAR(20))";
    auto numeroDe = [&numero](const char* coluna) {
        std::string r = numero;
        TrocaTodos(r, "%c", coluna);
        return r;
    };
    // The column names match the fields of CdsTipo, so locating and filtering work unchanged.
    // Numbers under 11 characters are dropped; those of 14 are shown as 12.345.678/0001-95, the
    // rest as 123.456.789-01. Different names for one number are joined with "ou". DESCR holds the
    // first 120 characters, while the search text has room for more and holds the number with and
    // without punctuation, so either way of typing finds it. SUBSTRING comes before CAST so that a
    // long list is cut instead of overflowing the type.
    const std::string sql =
        "SELECT T.CODIGO, T.DESCR, CAST('' AS VARCHAR(1)) AS DETALHADO, CAST('' AS VARCHAR(1)) AS MODALIDADE,\r\n"
        "  CAST(SUBSTRING(T.ORIGENS FROM 1 FOR 50) AS VARCHAR(50)) AS FONTE,\r\n"
        "  CAST(SUBSTRING((' ' || T.CODIGO || ' ' || T.NUMERO || ' ' || LOWER(T.NOMES) || ' ' || LOWER(T.ORIGENS) || ' ')"
        " FROM 1 FOR 3000) AS VARCHAR(3000)) AS TAGSPESQUISA\r\n"
        "FROM (SELECT G.NUMERO, G.NOMES, G.ORIGENS,\r\n"
        "    CAST(SUBSTRING(G.NOMES FROM 1 FOR 120) AS VARCHAR(120)) AS DESCR,\r\n"
        "    CAST(CASE WHEN CHAR_LENGTH(G.NUMERO) = 14 THEN\r\n"
        "      SUBSTRING(G.NUMERO FROM 1 FOR 2) || '.' || SUBSTRING(G.NUMERO FROM 3 FOR 3) || '.' ||\r\n"
        "      SUBSTRING(G.NUMERO FROM 6 FOR 3) || '/' || SUBSTRING(G.NUMERO FROM 9 FOR 4) || '-' ||\r\n"
        "      SUBSTRING(G.NUMERO FROM 13 FOR 2)\r\n"
        "    ELSE SUBSTRING(G.NUMERO FROM 1 FOR 3) || '.' || SUBSTRING(G.NUMERO FROM 4 FOR 3) || '.' ||\r\n"
        "      SUBSTRING(G.NUMERO FROM 7 FOR 3) || '-' || SUBSTRING(G.NUMERO FROM 10 FOR 2) END AS VARCHAR(30)) AS CODIGO\r\n"
        "  FROM (SELECT U.NUMERO, LIST(DISTINCT U.NOME, ' \"ou\" ') AS NOMES, LIST(DISTINCT U.ORIGEM, '/') AS ORIGENS\r\n"
        "    FROM (SELECT " + numeroDe("CPF_CNPJ") + " AS NUMERO, CAST(TRIM(NOME) AS VARCHAR(150)) AS NOME,\r\n"
        "            CAST('Histórico' AS VARCHAR(10)) AS ORIGEM FROM NOTA_IR_AMPLO WHERE 1 = 1" + Filtro("") + "\r\n"
        "          UNION ALL\r\n"
        "          SELECT " + numeroDe("INSMF") + ", CAST(TRIM(NOME) AS VARCHAR(150)),\r\n"
        "            CAST('Fornecedor' AS VARCHAR(10)) FROM DESFOR WHERE 1 = 1" + Filtro("") + ") U\r\n"
        "    WHERE CHAR_LENGTH(U.NUMERO) >= 11\r\n"
        "    GROUP BY U.NUMERO) G) T\r\n"
        "ORDER BY T.DESCR";
    try {
        QrFornecedores.Close();
        QrFornecedores.SetSQL(sql);
        QrFornecedores.Open();
    } catch (const std::exception&) {
        // Without the numbers the grid stays empty.
        QrFornecedores.Close();
    }
}

// Shows the rows whose search text contains every typed word, in any order and also inside words:
// "44 bol" finds " boleto  44 ". The text is lowercased like the stored one. It does nothing while
// the source is closed.
void TDadosPesqTipoTodos::AplicarFiltro(std::string_view texto) {
    std::string t(Aparar(texto));
    TrocaTodos(t, "   ", " ");
    TrocaTodos(t, "  ", " ");
    t = MinusculasLocalidade(t);
    const bool semCodigo = !filtroSemCodigo_.empty();
    db::Dataset& ds = DataSetGrade();
    if (!ds.IsOpen()) return;
    // The condition for lists that hide rows without a code: a row needs a code or must come from
    // history. It captures nothing, so copying it into a stored filter is harmless.
    auto condicaoFixa = [](db::Dataset& d) {
        return !Texto(d, "Codigo").empty() || Texto(d, "Fonte") == kHistorico;
    };
    // An empty text or "*" removes the search but not the fixed condition, which stays in force
    // for as long as the list lasts.
    if (t.empty() || t == "*") {
        if (semCodigo) ds.SetFilter(condicaoFixa);
        else ds.ClearFilter();
        return;
    }
    std::vector<std::string> termos;
    std::size_t ini = 0;
    // Splits at blanks; the fim > ini test drops empty pieces left by repeated blanks. For "ab cd"
    // the last piece ends at 5, ini becomes 6 and the loop stops.
    while (ini <= t.size()) {
        std::size_t fim = t.find(' ', ini);
        if (fim == std::string::npos) fim = t.size();
        if (fim > ini) termos.push_back(t.substr(ini, fim - ini));
        ini = fim + 1;
    }
    // Captured by value because the dataset keeps the function and calls it after this method has
    // returned, when its local variables are gone.
    ds.SetFilter([termos, semCodigo, condicaoFixa](db::Dataset& d) {
        const std::string tags = Texto(d, "TagsPesquisa");
        for (const auto& termo : termos)
            if (!Contem(tags, termo)) return false;
        return !semCodigo || condicaoFixa(d);
    });
}

// Decides whether the current row may be accepted; on false, aviso holds the message to show. It
// refuses only for MS, up to 2024 or with an unreadable year, for the two kinds tested below, when
// the row has no code.
bool TDadosPesqTipoTodos::PodeConfirmar(std::string& aviso) {
    aviso.clear();
    if (Aparar(contexto_.Estado) != "MS" || Ano() > 2024) return true;
    // The kind's own first six characters: a kind that begins with a blank is neither.
    const std::string tipo = MaiusculasLocalidade(FundamentoLegal);
    if (!Comeca(tipo, "DISPEN") && !Comeca(tipo, "INEXIG")) return true;
    db::Dataset& ds = DataSetGrade();
    // A closed or empty list counts as having no code, so it is refused too.
    if (ds.IsOpen() && !ds.IsEmpty() && !Texto(ds, "Codigo").empty()) return true;
    aviso = AvisoMS();
    return false;
}

// Clears the purchase and history parameters between uses. CodigoLocateAbertura matters most:
// PreSelecionar may have filled it, and a value left over would stop it from marking a row in the
// next list. FormVindo, Param1 and Param2 are kept.
void TDadosPesqTipoTodos::LimparPropriedades() {
    FundamentoLegal.clear();
    Inciso.clear();
    CodigoLocateAbertura.clear();
    HistoricoTabela.clear();
    HistoricoCampo.clear();
    CriterioSQL.clear();
}

// Sorts only the in-memory list; the supplier query keeps the order by description that its SQL
// gives.
void TDadosPesqTipoTodos::Ordenar(const std::string& campo) {
    if (!usaFornecedores_ && CdsTipo.IsOpen()) shell::OrdenaDataSet(CdsTipo, campo);
}

// Tells whether a code belongs to the legal bases of the state, kind and year in contexto. It
// builds its own list from the arguments, so no picker has to be prepared. Leading zeros are
// removed on both sides, so "075" matches "75".
bool TDadosPesqTipoTodos::VerificarIncisoValidoTCE_UF(const TContextoPesqTipo& contexto, std::string_view codigoInciso,
                                                      std::string_view fundamentoLegal) {
    const std::string tipo = MinusculasLocalidade(Aparar(fundamentoLegal));
    const std::string codigo = shell::TQVORUtil::RemoverZerosEsquerda(Aparar(codigoInciso));
    long long ano = 0;
    // Inteiro can leave a partial number behind when it fails ("2024x" leaves 2024), so the year
    // is set back to 0, the same value Ano gives.
    if (!Inteiro(Aparar(contexto.Exercicio), ano)) ano = 0;
    enums::TListaTextos lista;
    enums::TLicitacaoUFEnumHelper::ListarBasesLegais(enums::TLicitacaoUFUtil::ConverterLicitacaoUFEnum(contexto.Estado),
                                                     &lista, tipo, static_cast<int>(ano));
    // Items without an object carry no code and are passed over.
    for (const auto& item : lista)
        if (item.Objeto && shell::TQVORUtil::RemoverZerosEsquerda(Aparar(item.Objeto->StringValue())) == codigo)
            return true;
    return false;
}

}  // namespace qvor::pension
