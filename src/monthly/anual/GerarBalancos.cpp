/*
 * Builds one XML document of yearly totals in memory and saves it as the last step, so a cancel or
 * an error on the way leaves no file from this run. Control passes through a check that the
 * journal is closed, the root element, the descriptor and the selection of entities, then four
 * sections for each selected block. The section totals come from statements that share one result,
 * QrGeral, so a result has to be read before the next statement is opened. The annex object is
 * recalculated for each block and supplies two sums to the financial balance.
 */
#include "monthly/anual/GerarBalancos.h"

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "DataModules/tdm/Layouts.h"
#include "monthly/anual/ExecucaoAnual.h"
#include "monthly/anual/MURAVE_BALANCOS_2009_A.h"
#include "monthly/anual/UBALANCOFINANCEIRO13A.h"
#include "pcasp/TPCASP.h"
#include "platform/db/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/os/FormatoNumero.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::anual {

namespace B = MURAVE_BALANCOS_2009_A;

namespace {

constexpr const char* kNamespaceXs = "http://www.w3.org/2001/XMLSchema";

// Null and blank both come out as empty text, so a caller has one case to test.
std::string Texto(db::Field& f) { return f.IsNull() ? std::string() : shell::Trim(f.AsString()); }

// The limit of nine digits keeps the later std::stoll from overflowing and the value inside 32
// bits. A sign or a blank is refused: "-5" and " 12" both give false.
bool SoDigitos(const std::string& t) {
    return !t.empty() && t.size() <= 9 && t.find_first_not_of("0123456789") == std::string::npos;
}

// A court code as a whole number: an empty code is 0; any other text that is not a whole number is the
// conversion error (never 0 or another entity's code).
int Inteiro(const std::string& t) {
    // Trimmed before the test, so a code made of blanks counts as empty and gives 0 instead of a
    // conversion error.
    const std::string v = shell::Trim(t);
    return v.empty() ? 0 : shell::StrToInt(v);
}

db::Decimal Zero() { return db::Decimal::FromInt(0); }

// A value of a result: null as 0, rounded to four decimals.
db::Decimal Valor(db::Field& f) { return f.IsNull() ? Zero() : f.AsDecimal().Round(4); }

// The element's text: two decimals, a point.
std::string Elemento(const db::Decimal& v) { return v.Round(4).ToString(2); }

// What one block of the document needs. The codmurave text keeps its blanks because the filters
// compare it as stored; the other two are trimmed.
struct Bloco {
    std::string empresa, codmurave, nomes;
};

// One total of a section: its statement, the block's element it fills and its line in the summary.
template <class Destino>
struct Total {
    // Called with the year and the filter; it leaves its rows in aux.QrGeral, where the value is
    // then read.
    void (TdmAuxiliar::*consulta)(const std::string&, const FiltroEntidade&);
    void (Destino::*escreve)(std::string_view) const;
    const char* rotulo;
    // A pointer, so the decimal it refers to must still be alive when the list is processed.
    const db::Decimal* somaCom = nullptr;  // set: the statement's rows summed plus this; else its one balance
};

}  // namespace

std::string MensagemDiarioNaoFinalizado(const std::string& ano) { return "Diário não Finalizado em 31/12/" + ano + "!!!"; }

// Needs a file saver in the options and a screen selection in the run. A journal that is not
// closed ends it by a normal return after a message; everything else that stops it is an
// exception. In grouped runs it changes run.CODMURAVE.
void GerarBalancos(TExecucaoAnual& run) {
    TdmMensais& k = run.Kernel();
    TdmAuxiliar& aux = run.Auxiliar();
    const OpcoesAnual& o = run.Opcoes();
    // Tested before any work, because the saver is not used until the very end.
    if (!o.salvador) throw std::logic_error("O salvador de arquivos XML não foi definido.");
    db::Connection& c = k.Conexao();
    const int particao = aux.Particao();
    // The condition it returns is joined on with AND, so each statement that uses it must already
    // have a WHERE.
    auto D = [particao](const char* alias) { return pcasp::FiltraDBParticao(particao, alias, "AND"); };

    // 1, 2
    aux.LimpaResumo();
    // This optional callback gets false here and true only after the save has returned, so a
    // refusal, a cancel or a failed save leaves it at false.
    if (o.mostraBtnImp) o.mostraBtnImp(false);
    const std::string Y = run.ANO;
    const int ano = run.MEXER;

    // 3: the journal closed on 31 December
    {
        db::Query q(c, "qBalancosFechamento");
        // Existence is all that matters, hence FIRST 1: a single entry dated 31 December with IE
        // above 32 is enough, and no entity is asked for.
        q.SetSQL("SELECT FIRST 1 CONDIA_TCE.IE FROM CONDIA_TCE WHERE CONDIA_TCE.IE > 32 AND CONDIA_TCE.DATAE = :DATAE" +
                 D("CONDIA_TCE"));
        q.ParamByName("DATAE").SetDate(db::EncodeDate(ano, 12, 31));
        q.Open();
        if (q.Eof()) {
            // The summary is already cleared at this point, and the caller gets no exception to
            // tell this case from a finished run.
            k.MsgDialog(MensagemDiarioNaoFinalizado(Y), "", ui::TipoDialogo::Personalizado);
            return;
        }
    }

    // 4: only the name; the earlier file stays until the new one replaces it
    k.alteraLabel("Dados de Balanço");
    const std::filesystem::path arquivo =
        std::filesystem::path(run.CAMINHO_SAIDA) / ("MURAVE_BALANCO_" + run.TipoTexto() + "_" + Y + ".XML");

    // 5
    qvor::xml::TXMLDocument documento;
    // The typed root writes into documento, so whatever is set through it or its children is what
    // the save at the end finds.
    auto raiz = qvor::xml::GetDocBinding<B::TXMLBalancosType>(documento, "bal:Balancos");
    documento.SetVersion("1.0");
    documento.SetEncoding("ISO-8859-1");
    const std::string ns = xml::NamespaceTribunal(o.baseNamespace, "balancos");
    raiz.DeclareNamespace("", ns + " ");
    raiz.DeclareNamespace("gen", xml::NamespaceTribunal(o.baseNamespace, "generico"));
    raiz.DeclareNamespace("bal", ns);
    raiz.DeclareNamespace("xs", kNamespaceXs);
    std::string esquema;
    // The schema's name depends on the year; if more than one entry matched, the last would win.
    for (const auto& l : datamodules::CalculaLayouts(Y))
        if (l.global == "LayoutBalancos") esquema = l.valor;
    // The attribute holds a pair, the namespace and then the schema's location, separated by a
    // blank.
    raiz.SetAttributeNS("xsi:schemaLocation", xml::kNamespaceXsi, ns + " ../balancos/" + esquema + ".XSD");

    auto feito = [&k] { k.alteraStatusXML(kEstadoGerado); };
    // Messages are processed first so that a cancel waiting among them can be seen by the test
    // right after. The exception leaves the function before the save step is reached.
    auto cancela = [&k, &run] {
        k.ProcessaMensagens();
        if (run.Cancelado()) throw db::AbortError();
    };
    // Index 1 is the joint package; any other index is treated as the isolated one.
    const bool conjunto = run.TipoIndex == 1;
    const bool agrupa = run.GERA_CODIGO_MURAVE;
    // A client code that is not one to nine digits becomes -1 instead of a conversion error.
    const int64_t cliente = SoDigitos(run.EMPRESA_CLIENTE) ? std::stoll(run.EMPRESA_CLIENTE) : -1;

    // 6: the descriptor
    k.atualizaProgressBar(Barra::Progresso, 0, 1, false, false);
    run.Insere("Descritor");
    auto d = raiz.Descritor();
    // The filing year is the one after the balances: for 2023 the descriptor gets exercise 2024
    // and, further down, reference year 2023.
    d.SetAnoExercicio(ano + 1);
    d.SetTipoDocumento(conjunto ? kTipoDocumentoConjuntos : kTipoDocumentoIsolados);
    int entidadeTribunal = 0;
    // The first source that applies wins: a non-zero code in run.TCE, then the group's code, then
    // the entity table. An empty TCE or "0" falls through, while text that is not a number raises
    // the conversion error.
    if (Inteiro(run.TCE) != 0) {
        entidadeTribunal = Inteiro(run.TCE);
    } else if (agrupa) {
        entidadeTribunal = Inteiro(run.CODMURAVE);
    } else {
        db::Query q(c, "qBalancosCodigo");
        if (conjunto) {
            // Only the first row is used, in EMPRESA order, so the code may belong to another
            // entity than the client. With client 5 and an entity 2 of TIPO 1, entity 2 supplies
            // it.
            q.SetSQL("SELECT TABEMPRESA.CODMURAVE FROM TABEMPRESA WHERE (TABEMPRESA.EMPRESA = :EMPRESA OR "
                     "(TABEMPRESA.TIPO = 1) OR (TABEMPRESA.GERA_MURAVE = 'S'))" + D("TABEMPRESA") +
                     " ORDER BY TABEMPRESA.EMPRESA");
            q.ParamByName("EMPRESA").SetInteger(cliente);
        } else {
            q.SetSQL("SELECT TABEMPRESA.CODMURAVE FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = :EMPRESA" + D("TABEMPRESA"));
            q.ParamByName("EMPRESA").SetInteger(SoDigitos(run.ENTIDADE) ? std::stoll(run.ENTIDADE) : -1);
        }
        q.Open();
        // No row, or a null code, leaves the descriptor's entity at 0.
        if (!q.Eof()) entidadeTribunal = Inteiro(Texto(q.FieldByName("CODMURAVE")));
    }
    d.SetEntidade(entidadeTribunal);
    d.SetMunicipio(run.SIAFI);
    d.SetDataCriacaoXML(xml::DataCriacaoXML(o.relogio));
    d.SetAnoReferencia(ano);
    k.atualizaProgressBar(Barra::Progresso, 1, -1, false, false);
    feito();

    // 7: the entity selection
    std::vector<Bloco> blocos;
    {
        db::Query q(c, "qBalancosEntidades");
        if (conjunto && agrupa) {
            // the entities sharing the client entity's court code make one block: the client's own
            q.SetSQL("SELECT A.EMPRESA, A.NOME, A.CODMURAVE FROM TABEMPRESA A WHERE A.EMPRESA NOT IN ("
                     "SELECT H.EMPRESA FROM TABEMPRESA H WHERE H.EMPRESA <> :EMPRESA AND H.CODMURAVE IN ("
                     "SELECT Y.CODMURAVE FROM TABEMPRESA Y WHERE Y.EMPRESA = :EMPRESA" + D("Y") + ")" + D("H") + ")" +
                     D("A") + " ORDER BY A.EMPRESA");
            q.ParamByName("EMPRESA").SetInteger(cliente);
        } else if (conjunto) {
            // The constant condition gives the partition filter a WHERE to attach its AND to.
            q.SetSQL("SELECT A.EMPRESA, A.NOME, A.CODMURAVE FROM TABEMPRESA A WHERE 1 = 1" + D("A") + " ORDER BY A.EMPRESA");
        } else if (agrupa) {
            q.SetSQL("SELECT A.EMPRESA, A.NOME, A.CODMURAVE FROM TABEMPRESA A WHERE A.CODMURAVE = :CODMURAVE" + D("A") +
                     " ORDER BY A.EMPRESA");
            q.ParamByName("CODMURAVE").SetString(run.CODMURAVE);
        } else {
            q.SetSQL("SELECT A.EMPRESA, A.NOME, A.CODMURAVE FROM TABEMPRESA A WHERE A.EMPRESA = :EMPRESA" + D("A"));
            q.ParamByName("EMPRESA").SetInteger(SoDigitos(run.ENTIDADE) ? std::stoll(run.ENTIDADE) : -1);
        }
        q.Open();
        for (; !q.Eof(); q.Next()) {
            // the court code as stored: the block's entities are those whose code is the same text
            auto& codigo = q.FieldByName("CODMURAVE");
            Bloco b{Texto(q.FieldByName("EMPRESA")), codigo.IsNull() ? std::string() : codigo.AsString(),
                    Texto(q.FieldByName("NOME"))};
            // Rows A, B and C become one block named "A e B e C", which keeps the entity number
            // and the code of A.
            if (!conjunto && agrupa && !blocos.empty()) {
                blocos.front().nomes += " e " + b.nomes;  // the whole selection is one block
                continue;
            }
            blocos.push_back(std::move(b));
        }
    }

    const auto& formato = os::FormatoNumero::Exibicao();
    // Lists one value already written to the block and then looks for a cancel, so a cancel waits
    // for one statement at the most within a section of totals.
    auto linha = [&](const char* rotulo, const db::Decimal& v) {
        k.atualizaProgressBar(Barra::Progresso, -1, 1, false, false);
        run.Insere(rotulo + shell::FormataMoeda(v, formato));
        feito();
        k.atualizaProgressBar(Barra::Progresso, -1, -1, true, false);
        cancela();
    };
    // The number of parts has to match the lines listed under the title: 6 and 4 for the next two
    // balances, 3 for the variations, which are two totals and their difference.
    auto titulo = [&](int partes, const char* texto) {
        k.atualizaProgressBar(Barra::Progresso, 0, partes, false, false);
        run.Insere(texto);
        feito();
    };
    // Reads the row the result stands on after opening; a statement without rows counts as 0.
    auto saldo = [&aux] { return aux.QrGeral.Eof() ? Zero() : Valor(aux.QrGeral.FieldByName("SALDO")); };
    // Rewinds first, so the sum does not depend on where the cursor was left. Rows with a null
    // balance add 0.
    auto somaSaldos = [&aux] {
        db::Decimal s = Zero();
        for (aux.QrGeral.First(); !aux.QrGeral.Eof(); aux.QrGeral.Next()) s += Valor(aux.QrGeral.FieldByName("SALDO"));
        return s;
    };

    auto lista = raiz.BalancosEntidade();
    TFRMBALANCOFINANCEIRO13A anexo(c, particao);
    // With no entity selected the loop is skipped, and the document is saved with its descriptor
    // alone.
    for (const Bloco& b : blocos) {
        // 9
        k.atualizaProgressBar(Barra::Progresso, -1, 1, false, false);
        run.Insere((!conjunto && agrupa ? "Entidade(s): " : "Entidade: ") + b.nomes);
        feito();
        // 10
        auto bloco = lista.Add();
        FiltroEntidade filtro;
        if (agrupa) {
            // Overwrites the code that the descriptor and the selection read, so both must be
            // finished before this loop begins.
            run.CODMURAVE = b.codmurave;
            // An empty code is written as 0 here, but in a grouped run the annex then refuses it
            // and the run ends without a file.
            bloco.SetEntidadeCtb(Inteiro(b.codmurave));
            filtro = FiltroEntidade::DoCodigo(b.codmurave);
        } else {
            bloco.SetEntidadeCtb(Inteiro(b.codmurave));
            filtro = FiltroEntidade::DaEntidade(b.empresa);
        }

        // 11: budget balance
        aux.receita_despesa(filtro, Y);
        titulo(aux.QrGeral.RecordCount(), "BALANÇO ORÇAMENTÁRIO");
        k.atualizaProgressBar(Barra::Progresso, -1, 1, false, false);
        auto orc = bloco.BalancoOrcamentario();
        struct Orcamento {
            const char* cod;
            void (B::TXMLBalancoOrcamentarioType::*escreve)(std::string_view) const;
            const char* rotulo;
        };
        static const Orcamento orcamento[] = {
            {"1", &B::TXMLBalancoOrcamentarioType::SetReceitaPrevistaAtualizada, "      Receita Prevista Atualizada........: "},
            {"2", &B::TXMLBalancoOrcamentarioType::SetTotalReceitaArrecadada, "      Total da  Receita Arrecadada......: "},
            {"3", &B::TXMLBalancoOrcamentarioType::SetDotacaoAtualizada, "      Dotação Atualizada....................: "},
            {"4", &B::TXMLBalancoOrcamentarioType::SetTotalDespesaEmpenhada, "      Total da Despesa Empenhada......: "},
        };
        // Each of the four lines scans the result again from its first row, so the order of the
        // rows does not matter. The first row with the code wins, and a code that is absent gives
        // "0.00" in the element.
        for (const auto& l : orcamento) {
            db::Decimal v = Zero();
            for (aux.QrGeral.First(); !aux.QrGeral.Eof(); aux.QrGeral.Next())
                if (Texto(aux.QrGeral.FieldByName("COD")) == l.cod) {
                    v = Valor(aux.QrGeral.FieldByName("SALDO_FINAL"));
                    break;
                }
            (orc.*l.escreve)(Elemento(v));
            run.Insere(l.rotulo + shell::FormataMoeda(v, formato));
            feito();
            k.atualizaProgressBar(Barra::Progresso, -1, -1, true, false);
            cancela();
        }
        feito();
        cancela();

        // 12: annex 13A
        anexo.Calcula({b.empresa, b.codmurave}, ano, agrupa);
        // Copied into locals because the financial balance takes their addresses; the annex must
        // therefore be calculated before that section's list is built.
        const db::Decimal anexoReceita = anexo.TotalReceita();
        const db::Decimal anexoDespesa = anexo.TotalDespesa();

        // a section's totals in order, each read, written to the block and listed
        auto totais = [&]<class Destino>(const Destino& destino, std::initializer_list<Total<Destino>> linhas) {
            // Kept in the order of the list, since the equity variations pick their values by
            // position.
            std::vector<db::Decimal> valores;
            for (const auto& t : linhas) {
                (aux.*t.consulta)(Y, filtro);
                // Rows of 100.00 and 50.00 with an annex sum of 25.00 give 175.00. Without the
                // pointer, only the 100.00 of the first row would be taken.
                const db::Decimal v = t.somaCom ? somaSaldos() + *t.somaCom : saldo();
                (destino.*t.escreve)(Elemento(v));
                linha(t.rotulo, v);
                valores.push_back(v);
            }
            return valores;
        };

        // 13: financial balance
        titulo(6, "BALANÇO FINANCEIRO");
        auto fin = bloco.BalancoFinanceiro();
        using Fin = decltype(fin);
        totais(fin, {
            {&TdmAuxiliar::SALDO_ANTERIOR_CONTAS, &Fin::SetSaldoExercAnterior, "      Saldo do Exercício Anterior.........: "},
            {&TdmAuxiliar::RECEITA_ORCAMENTARIA, &Fin::SetTotalReceitaOrcamentaria, "      Total da Receita Orçamentária.....: "},
            {&TdmAuxiliar::RESTOS_PAGAR_RECEITA, &Fin::SetTotalReceitaExtraOrcamentaria,
             "      Total da Receita Extra Orçament..: ", &anexoReceita},
            {&TdmAuxiliar::DESPESA_ORCAMENTARIA, &Fin::SetTotalDespesaOrcamentaria, "      Total da Despesa Orçamentária...: "},
            {&TdmAuxiliar::RESTOS_PAGAR_DESPESA, &Fin::SetTotalDespesaExtraOrcamentaria,
             "      Total da Despesa Extra Orçament: ", &anexoDespesa},
            {&TdmAuxiliar::SALDO_EXERCICIO_SEGUINTE, &Fin::SetSaldoExercAtual, "      Saldo Exercício Atual................: "},
        });

        // 14: balance sheet
        titulo(4, "BALANÇO PATRIMONIAL");
        auto pat = bloco.BalancoPatrimonial();
        using Pat = decltype(pat);
        totais(pat, {
            {&TdmAuxiliar::ATIVO_FINANCEIRO, &Pat::SetTotalAtivoFinanceiro, "      Total Ativo Financeiro...............: "},
            {&TdmAuxiliar::ATIVO_PERMANENTE, &Pat::SetTotalAtivoPermanente, "      Total Ativo Permanente.............: "},
            {&TdmAuxiliar::PASSIVO_FINANCEIRO, &Pat::SetTotalPassivoFinanceiro, "      Total Passivo Financeiro............: "},
            {&TdmAuxiliar::PASSIVO_PERMANENTE, &Pat::SetTotalPassivoPermanente, "      Total Passivo Permanente..........: "},
        });

        // 15: equity variations
        titulo(3, "VARIAÇÕES PATRIMONIAIS");
        auto var = bloco.DemVariacoesPatrimoniais();
        using Var = decltype(var);
        const auto variacoes = totais(var, {
            {&TdmAuxiliar::VARIACOES_AUMENTATIVAS_ATIVAS, &Var::SetTotalVariacoesAtivas, "      Total das Variações Ativas..........: "},
            {&TdmAuxiliar::VARIACOES_AUMENTATIVAS_PASSIVA, &Var::SetTotalVariacoesPassivas,
             "      Total das Variações Passivas.......: "},
        });
        // Position 0 is the active total and position 1 the passive one, as listed above. Totals
        // of 500.00 and 620.00 give a result of -120.00, which is written with its sign.
        const db::Decimal resultado = variacoes[0] - variacoes[1];
        var.SetResultadoEconomico(Elemento(resultado));
        linha("      Resultado Econômico................: ", resultado);
    }

    // 17
    try {
        // Destroyed when the try block is left, so on a failure it is gone before the handler
        // shows its message.
        shell::TAguardeNotificador aguarde(o.notificador, xml::kTextoSalvandoArquivo);
        xml::SalvaDocumentoXML(documento, arquivo, "", *o.salvador);
        if (o.mostraBtnImp) o.mostraBtnImp(true);
    } catch (const std::exception&) {
        k.MsgDialog(xml::kMensagemColetor, "", ui::TipoDialogo::Personalizado);
        // Thrown on after the message so that the caller knows no file was delivered. A cancel in
        // the loop is raised outside this try and does not show the message.
        throw;
    }
}

}  // namespace qvor::monthly::anual
