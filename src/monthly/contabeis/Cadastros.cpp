/*
 * Builds the accounting-registers document of one month and hands it to the XML saver. cadastros
 * checks the month, fills the request, then runs the Escritor sections in a fixed order on one
 * document tree; Aplicacoes and Bancarios are two of those sections. Both read rows through
 * LeSecao, turn them into elements in Linhas, and add the stored rows of conjunto_ through
 * Guardados before FimSecao. The normal form picks what the ledger first used in the month, the
 * re-send form what is marked with the month's number. Data errors are logged while the section
 * goes on, whereas an exception ends the document.
 */
#include "monthly/contabeis/Cadastros.h"

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "DataModules/tdm/ConexaoPerdida.h"
#include "monthly/RelatorioExecucao.h"
#include "monthly/contabeis/ComumContabeis.h"
#include "monthly/contabeis/EscritorCadastros.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/DateTime.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly {

namespace cad = xml::MURAVE_CADASTROSCONTABEIS_2026_A;

namespace {

// The groups of application codes the document takes, in the court's order.
const char* const kGruposAplicacao[] = {
    "100", "112", "130", "190", "200", "201", "202", "203", "204", "205", "206", "207", "210", "212", "213",
    "220", "230", "232", "233", "240", "242", "243", "260", "280", "281", "282", "283", "284", "285", "286",
    "287", "288", "291", "292", "293", "294", "295", "296", "297", "298", "299", "300", "301", "302", "303",
    "304", "305", "307", "308", "309", "312", "400", "500", "700", "800", "801", "802", "803", "900", "901"};

}  // namespace

namespace cadcontabeis {

// Writes the CodigoAplicacao elements: first the codes read from VINCODIGO, then the stored rows
// that no live code replaced. conjunto_ has to be loaded before Linhas runs, because the row
// callback deletes from it the codes it has just written.
void Escritor::Aplicacoes() {
    LeConjunto("ZMV_CAD_APLICACAO");
    NovaConsulta();
    std::string sql =
        "SELECT A.VINGRUPO, A.VINCODIGO AS CODIGO, A.DETALHA_MURAVE, A.TIPOREENVIO, A.REENVIO, A.VINCODIGONOME"
        " FROM VINCODIGO A WHERE ";
    // The re-send form looks only at the REENVIO mark and ignores the ledger, so a code used for
    // years is taken again once it is marked with this month.
    if (reenvio_) {
        Param("REENVIO", static_cast<int64_t>(mes_));
        sql += "A.REENVIO = :REENVIO" + Particao("A");
    } else {
        auto diario = [&](const std::string& condicao) {
            return "SELECT 1 FROM CONDIA_TCE C WHERE C.DB = A.DB AND C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO" +
                   condicao + CondicaoEntidade("C.UG");
        };
        // A code counts as new when it has an entry inside the month, none flagged IE = 1, and
        // none dated before the month. For March, a code first used on 10 March is taken; one more
        // entry on 20 February leaves it out. The 1 = 1 gives the conditions that follow, which
        // start with AND, something to attach to.
        sql += "1 = 1" + Particao("A") + " AND EXISTS (" + diario(" AND C.DATAE BETWEEN " + Data(inicio_) + " AND " +
                                                               Data(fim_)) +
               ") AND NOT EXISTS (" + diario(" AND C.IE = 1") + ") AND NOT EXISTS (" +
               diario(" AND C.DATAE < " + Data(inicio_)) + ")";
    }
    sql += " ORDER BY A.VINGRUPO, A.VINCODIGO";
    LeSecao("CodigoAplicacao", sql);

    // One query object serves every row. It is closed before its parameters change and again after
    // the read, so each lookup starts from a closed query.
    db::Query detalhe(m_.Conexao(), "qDetalheVinculo");
    detalhe.SetSQL("SELECT FIRST 1 DETALHA_MURAVE FROM MURAVE_VINCULO_DETALHE(:VINGRUPO, :VINCODIGO)");
    Linhas([&](db::MemTable& t, int linha) {
        // The group and the court's detail code are written as read; the checks and the choices see them
        // without blanks.
        const std::string grupoLido = t.FieldByName("VINGRUPO").AsString();
        const std::string grupo = shell::Trim(grupoLido);
        const std::string codigoQvor = shell::Trim(t.FieldByName("CODIGO").AsString());
        std::string codigoLido = t.FieldByName("DETALHA_MURAVE").AsString();
        // A blank detail code in the table is looked up through the procedure, using the group and
        // code exactly as read, blanks included. If the procedure gives no row, the code stays
        // empty and the normal form then drops the row as having no detail code.
        if (shell::TextoEmBranco(codigoLido)) {
            codigoLido.clear();
            detalhe.Close();
            detalhe.ParamByName("VINGRUPO").SetString(grupoLido);
            detalhe.ParamByName("VINCODIGO").SetString(t.FieldByName("CODIGO").AsString());
            detalhe.Open();
            if (!detalhe.Eof()) codigoLido = detalhe.FieldAt(0).AsString();
            detalhe.Close();
        }
        const std::string codigo = shell::Trim(codigoLido);
        // Only the normal form filters. Returning here, before Add, leaves no empty element behind
        // and does not count the row.
        if (!reenvio_) {
            // The normal form takes the court's groups, a detail code other than 0, and leaves out 260-701 to 703.
            if (Inteiro(codigo).value_or(0) == 0 || !GrupoCadastroAplicacao(grupo)) return;
            if (grupo == "260" && (codigoQvor == "701" || codigoQvor == "702" || codigoQvor == "703")) return;
        }
        // Both checks are called before either result is tested, so a rejected group does not keep
        // the detail code from being checked too.
        const bool grupoValido = m_.VERIFICA_CODIGO_APLICACAO(
            grupo, "ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO UTILIZADO EM UMA DAS OPÇÕES RECEITA/DESPESA/CONTA CORRENTE");
        const bool desdobroValido = m_.VERIFICA_DESDOBRO_CODIGO_APLICACAO(
            grupo, codigo,
            "ERRO: MÓDULO CONTAS - O CÓDIGO DE APLICAÇÃO " + grupo + " NÃO PODE SER DESDOBRADO EM " + codigo +
                " POIS NÃO É PERMITIDO PELAS REGRAS MURAVE!");
        // A rejected row marks the section as failed and gets no element; the rows after it are
        // still processed.
        if (!grupoValido || !desdobroValido) {
            erro_ = true;
            return;
        }
        auto item = Lista().CodigoAplicacao().Add();
        ++elementos;
        // Group 001 is written as 110 with detail 0000, whatever detail code was read. It is not
        // among the groups of the normal form, so this branch is reached only when re-sending.
        const bool umUm = grupo == "001";
        if (umUm) {
            item.SetCodigoAplicacaoFixo("110");
            item.SetCodigoAplicacaoVariavel("0000");
        } else {
            const auto g = Inteiro(grupo);
            // Groups 264 to 269 go into the FUNDEB pair of elements instead of the ordinary pair.
            // They too are outside the normal form's list, so live rows get here only in the
            // re-send form.
            if (g && *g >= 264 && *g <= 269) {
                item.SetCodigoAplicacaoFixoFUNDEB(grupoLido);
                item.SetCodigoAplicacaoVariavelFUNDEB(codigoLido);
            } else {
                item.SetCodigoAplicacaoFixo(grupoLido);
                item.SetCodigoAplicacaoVariavel(codigoLido);
            }
        }
        // The stored row of the same code leaves the joint package; only here are group and code read as
        // integers (a text that is none ends the document).
        if (m_.CONJUNTO && conjunto_.Active() && conjunto_.RecordCount() > 0) {
            // The comparison uses the values as written, so group 001 looks for 110 and 0.
            // Comparing numbers lets a stored detail of "0000" match 0, which a text comparison
            // would miss.
            const long long fixo = umUm ? 110 : InteiroObrigatorio(grupo);
            const long long variavel = umUm ? 0 : InteiroObrigatorio(codigo);
            for (conjunto_.First(); !conjunto_.Eof(); conjunto_.Next()) {
                if (InteiroObrigatorio(conjunto_.FieldByName("FIXO").AsString()) == fixo &&
                    InteiroObrigatorio(conjunto_.FieldByName("VARIAVEL").AsString()) == variavel) {
                    conjunto_.Delete();
                    // The scan stops at the first match, so one live code removes at most one
                    // stored row.
                    break;
                }
            }
        }
        // Accents are removed before the cut to 100, so the limit applies to the text that is
        // really written.
        const std::string nome = Primeiros(shell::RemoveAcentos(t.FieldByName("VINCODIGONOME").AsString()), 100);
        item.SetNomeCodigoAplicacao(nome);
        // A short name is reported but stays in the document: "AGUA" has 4 characters, so it logs
        // both lines and its element is still completed below.
        if (Caracteres(nome) < 5) {
            const std::string par = grupo + "-" + codigo + ":" + nome;
            Erro("NOME DO VINCULO MUITO PEQUENO TEM QUE TER NO MÍNIMO 5 CARACTERES(" + par + ")");
            Erro(" SOLUÇÃO: ENTRE NO \"CADASTROS AUXILIARES\" \"CODIGO DE APLICAÇÃO\" E ALTERE O NOME DO VINCULO (" + par +
                 ") INFORMANDO UM NOME MAIOR, CONTENDO MAIS DE 5 LETRAS!");
        }
        item.SetOperacaoCadastro(Operacao(t));
        m_.atualizaProgressBar(Barra::Progresso, linha, -1, false, false);
    });
    // This has to follow Linhas: by now conjunto_ has lost the codes written above, so they are
    // not written twice. The kind of element is chosen by VINGRUPO, while the value written is
    // FIXO; the two can differ, as with 001 and 110.
    Guardados([this] { return Lista().CodigoAplicacao().Add(); }, [&](auto& item, db::Dataset&) {
        const long long g = InteiroObrigatorio(conjunto_.FieldByName("VINGRUPO").AsString());
        if (g >= 264 && g <= 269) {
            item.SetCodigoAplicacaoFixoFUNDEB(conjunto_.FieldByName("FIXO").AsString());
            item.SetCodigoAplicacaoVariavelFUNDEB(conjunto_.FieldByName("VARIAVEL").AsString());
        } else {
            item.SetCodigoAplicacaoFixo(conjunto_.FieldByName("FIXO").AsString());
            item.SetCodigoAplicacaoVariavel(conjunto_.FieldByName("VARIAVEL").AsString());
        }
        item.SetNomeCodigoAplicacao(conjunto_.FieldByName("NOME").AsString());
        item.SetOperacaoCadastro(conjunto_.FieldByName("OPERACAO").AsString());
    });
    FimSecao();
}

// Writes the DomicilioBancario elements. The client's CONTATCE setting is read first, because it
// decides both the columns of the normal query and the way agency, account and check digits are
// formed for each row.
void Escritor::Bancarios() {
    LeConjunto("ZMV_CAD_BANCARIO");
    // The client's choice of the court-specific agency and account columns.
    bool contaTce = false;
    {
        NovaConsulta();
        db::Query q(m_.Conexao(), "qContaTce");
        q.SetSQL("SELECT CONTATCE FROM CADCLI WHERE 1 = 1" + Particao(""));
        // This small query does not go through LeSecao, so the parameters gathered in parametros_
        // are bound here by hand.
        for (const auto& [nome, valor] : parametros_) q.ParamByName(nome).SetValue(valor);
        q.Open();
        // A client row that is not found counts as "not S", which selects the ordinary agency and
        // account columns.
        contaTce = !q.Eof() && shell::Trim(q.FieldAt(0).AsString()) == "S";
    }
    NovaConsulta();
    const std::string juncoes =
        " FROM DESCON LEFT JOIN AGENCIA ON AGENCIA.PK_AGENCIA = DESCON.FK_AGENCIA"
        " LEFT JOIN BANCOS ON BANCOS.PK_BANCOS = DESCON.FK_BANCOS";
    std::string sql;
    if (reenvio_) {
        Param("REENVIO", static_cast<int64_t>(mes_));
        sql = "SELECT DESCON.*, AGENCIA.NOMEAGENCIA, AGENCIA.DVAGENCIA, BANCOS.NOME AS NOME_BANCO" + juncoes +
              " WHERE DESCON.REENVIO = :REENVIO" + Particao("DESCON");
    } else {
        // With the court's columns, ledger accounts that share one court account collapse into a
        // single row through DISTINCT, provided all listed columns agree. BALCO is cut to 4
        // characters so that differences further along do not keep them apart. An empty court
        // agency or account falls back to the ordinary one.
        sql = contaTce ? "SELECT DISTINCT DESCON.RECUR, DESCON.TIPOREENVIO,"
                         " COALESCE(NULLIF(DESCON.AGENCIA_XML, ''), DESCON.AGENCIA) AS AGENCIA_XML, DESCON.DVAGENCIA_XML,"
                         " AGENCIA.NOMEAGENCIA, COALESCE(NULLIF(DESCON.CONTA_XML, ''), DESCON.CONTA) AS CONTA_XML,"
                         " DESCON.DV_CONTA_XML, DESCON.BANCO, BANCOS.NOME AS NOME_BANCO,"
                         " SUBSTRING(DESCON.BALCO FROM 1 FOR 4) AS BALCO, DESCON.VINGRUPO, DESCON.VINCODIGO, DESCON.FONGRUPO"
                       : "SELECT DESCON.*, AGENCIA.NOMEAGENCIA, AGENCIA.DVAGENCIA, BANCOS.NOME AS NOME_BANCO";
        // COALESCE matters here: with a null BALCO the STARTING WITH test would be unknown and the
        // account would silently disappear. Accounts under 3111 are left out, and the rest must
        // have an entry in the month and none before it.
        sql += juncoes + " WHERE NOT (COALESCE(DESCON.BALCO, '') STARTING WITH '3111')" +
               CondicaoEntidade("DESCON.EMPRESA") + Particao("DESCON") +
               " AND EXISTS (SELECT 1 FROM CONDIA_TCE C WHERE C.DB = DESCON.DB AND C.CONTA = DESCON.CONTA AND C.DATAE BETWEEN " +
               Data(inicio_) + " AND " + Data(fim_) +
               ") AND NOT EXISTS (SELECT 1 FROM CONDIA_TCE C WHERE C.DB = DESCON.DB AND C.CONTA = DESCON.CONTA AND C.DATAE < " +
               Data(inicio_) + ")";
    }
    // The DISTINCT list carries neither CONTA nor PK_DESCON, so the ordering by them is added only
    // to the other queries.
    if (reenvio_ || !contaTce) sql += " ORDER BY DESCON.CONTA, DESCON.PK_DESCON";
    LeSecao("DomicilioBancario", sql);
    // the client's choice holds in both forms (the re-send query reads every column of the account)
    const bool colunasTce = contaTce;

    // The accounts seen (number, check digit), in the order first seen, with their occurrences.
    std::vector<std::pair<std::string, std::string>> vistas;
    std::map<std::pair<std::string, std::string>, int> quantos;
    Linhas([&](db::MemTable& t, int linha) {
        auto item = Lista().DomicilioBancario().Add();
        ++elementos;
        const std::string recur = t.FieldByName("RECUR").AsString();
        const std::string banco = t.FieldByName("BANCO").AsString();
        const std::string conta = colunasTce ? t.FieldByName("CONTA_XML").AsString() : t.FieldByName("CONTA").AsString();
        std::string codigoBanco = banco;
        // With an invalid bank the element stays in the document without a bank code, and the
        // error line quotes the bank as it was read.
        if (m_.VALIDA_BANCO(codigoBanco))
            item.SetCodigoBanco(codigoBanco);
        else
            Erro("ERRO: MÓDULO CONTAS - CONTA CORRENTE - " + conta + " " + recur + " BANCO INVÁLIDO->" + banco);
        if (colunasTce) {
            // The agency is cut to 5 characters and filled with zeros on the left, so "123"
            // becomes "00123". A blank check digit is not written at all.
            item.SetCodigoAgencia(shell::CompletaZerosEsquerda(5, Primeiros(t.FieldByName("AGENCIA_XML").AsString(), 5)));
            const std::string dv = t.FieldByName("DVAGENCIA_XML").AsString();
            if (!shell::TextoEmBranco(dv)) item.SetDVCodigoAgencia(dv);
        } else {
            const std::string digitos = shell::SoNumeros(t.FieldByName("AGENCIA").AsString());
            item.SetCodigoAgencia(shell::CompletaZerosEsquerda(5, digitos.substr(0, 4)));
            item.SetDVCodigoAgencia(digitos.size() >= 6 ? digitos.substr(5, 1) : std::string("0"));
        }
        item.SetNomeAgencia(shell::RemoveAcentos(t.FieldByName("NOMEAGENCIA").AsString()));
        if (colunasTce) {
            item.SetContaCorrente(conta);
            const std::string dv = t.FieldByName("DV_CONTA_XML").AsString();
            if (!shell::TextoEmBranco(dv)) item.SetDVContaCorrente(dv);
        } else {
            // The last character of the account is its check digit and the digits before it are
            // the number: "12345-X" gives 12345 and X. An account of one character, such as "7",
            // leaves the number empty; that is reported, yet the element remains.
            const std::string semUltimo = conta.empty() ? std::string() : conta.substr(0, conta.size() - 1);
            const std::string numero = shell::SoNumeros(semUltimo);
            const std::string digito = shell::UltimoCaractereMaiusculo(conta);
            item.SetContaCorrente(numero);
            item.SetDVContaCorrente(digito);
            if (numero.empty()) {
                Erro("ERRO:CONTA BANCARIA FICARÁ VAZIA POR TER APENAS UM NÚMERO E NÃO POSSUIR DÍGITO OU POR TER SOMENTE "
                     "LETRAS-> CONTA:" + conta);
                Erro("     Solução:ENTRE NO MÓDULO CONTAS \"CONTA CORRENTE\" E ALTERE A CONTA INFORMANDO MAIS DE 1 DIGITO "
                     "PARA O NÚMERO DA CONTA OU NÚMEROS AO INVÉS DE LETRAS!");
            }
            // Accounts are counted after clean-up, so "12345-X" and "12.345-X" are the same key.
            // Bank and agency take no part in it. The branch for the court's columns never counts,
            // so no duplicates are reported there.
            const auto chave = std::make_pair(numero, digito);
            if (quantos[chave]++ == 0) vistas.push_back(chave);
        }
        item.SetTipoContaCorrente(TipoContaCorrente(t.FieldByName("BALCO").AsString()));
        item.SetNomeContaCorrente(shell::RemoveAcentos(recur));
        item.SetOperacaoCadastro(Operacao(t));
        m_.atualizaProgressBar(Barra::Progresso, linha, -1, false, false);
    });
    // Reported after all rows, so an account that occurs three times yields one pair of lines, not
    // one per repetition. The elements themselves are kept.
    for (const auto& chave : vistas) {
        if (quantos[chave] <= 1) continue;
        Erro("ERRO:CONTA BANCARIA DUPLICADA - CONTA:" + chave.first + " DV:" + chave.second);
        Erro("     Solução:ENTRE NO MÓDULO CONTAS \"CONTA CORRENTE\" E ALTERE A CONTA :" + chave.first);
    }
    // Stored values are already in their written form and are copied without padding or accent
    // removal. TIPOCONTACORRENTE must hold an integer.
    Guardados([this] { return Lista().DomicilioBancario().Add(); }, [&](auto& item, db::Dataset&) {
        auto texto = [&](const char* coluna) { return conjunto_.FieldByName(coluna).AsString(); };
        item.SetCodigoBanco(texto("CODIGOBANCO"));
        item.SetCodigoAgencia(texto("CODIGOAGENCIA"));
        if (!shell::TextoEmBranco(texto("DVCODIGOAGENCIA"))) item.SetDVCodigoAgencia(texto("DVCODIGOAGENCIA"));
        item.SetNomeAgencia(texto("NOMEAGENCIA"));
        item.SetContaCorrente(texto("CONTACORRENTE"));
        if (!shell::TextoEmBranco(texto("DVCONTACORRENTE"))) item.SetDVContaCorrente(texto("DVCONTACORRENTE"));
        item.SetTipoContaCorrente(static_cast<int>(InteiroObrigatorio(texto("TIPOCONTACORRENTE"))));
        item.SetNomeContaCorrente(texto("NOMECONTACORRENTE"));
        item.SetOperacaoCadastro(texto("OPERACAO"));
    });
    FimSecao();
}

}  // namespace cadcontabeis

using cadcontabeis::Inteiro;
using cadcontabeis::InteiroObrigatorio;
using cadcontabeis::Primeiros;

std::string TipoReenvioPadrao() { return "INCLUSAO"; }

// Compares the text exactly, so the caller has to remove blanks first, as Aplicacoes does.
bool GrupoCadastroAplicacao(const std::string& grupo) {
    for (const char* g : kGruposAplicacao)
        if (grupo == g) return true;
    return false;
}

// Only the first 4 characters count: "31140102" is read as 3114 and gives 3. Any other number
// gives 1. Since the normal bank query leaves out 3111, its kind 4 comes up for live rows only
// when re-sending.
int TipoContaCorrente(const std::string& balco) {
    const long long n = InteiroObrigatorio(Primeiros(balco, 4));
    switch (n) {
        case 3111: return 4;
        case 3114: return 3;
        case 3121: return 2;
        default: return 1;
    }
}

// Any Reenvio other than exactly "S" means the normal form. An early return gives the default
// result, with gravado false, so the caller must look at that flag and not expect an exception.
ResultadoCadastros cadastros(TdmMensais& m, const std::string& Reenvio, const OpcoesCadastros& o) {
    ResultadoCadastros r;
    if (!o.salvador) throw std::invalid_argument("cadastros: nenhum salvador de arquivos XML.");
    const bool reenvio = Reenvio == "S";

    m.AtualizaCliente();
    const int ano = m.Exercicio();
    if (!MesReferenciaInformado(m)) return r;
    const int mes = m.Mes();
    if (mes == 14) {
        const std::string msg = "O arquivo dos cadastros contábeis não é gerado no 14º Encerramento Final!";
        m.MsgDialog(msg, "Atenção", ui::TipoDialogo::Aviso);
        m.adicionaLinhaMemo("ERRO: " + msg);
        return r;
    }

    xml::PedidoDocumentoMensal pedido;
    pedido.documento = xml::TDocumentoMensal::Cadastros;
    pedido.mes = mes;
    pedido.tipoPacote = TipoPacoteEscolhido(m);
    pedido.anoExercicio = ano;
    // An explicit layout year wins over the one derived from the fiscal year. A text that gives no
    // integer becomes 0 and goes on to ValidaPedido with the rest of the request.
    pedido.anoLayout = m.AnoLayout.empty() ? xml::AnoLayout(ano) : static_cast<int>(Inteiro(m.AnoLayout).value_or(0));
    pedido.entidadeTribunal = static_cast<int>(Inteiro(m.TCE).value_or(0));
    pedido.entidade = m.ENTIDADE;
    pedido.municipio = m.SIAFI;
    pedido.dataCriacao = xml::DataCriacaoXML(m.HojeExecucao());
    pedido.reenvio = reenvio;
    pedido.baseNamespace = o.baseNamespace;
    // This runs outside the try block, so whatever it throws reaches the caller directly instead
    // of being shown by MostraFalha.
    xml::ValidaPedido(pedido);

    const std::string nomeArquivo = xml::NomeArquivo(pedido);
    m.alteraLabel(nomeArquivo);
    m.ProcessaMensagens();
    m.atualizaProgressBar(Barra::Progresso, -1, 1, false, false);

    try {
        m.Insere("Descritor", kEstadoPreenchendo);
        m.alteraStatusXML(kEstadoPreenchendo);
        auto documento = xml::NovoCadastros(pedido);
        m.alteraStatusXML(kEstadoGerado);
        m.atualizaProgressBar(Barra::Progresso, 1, -1, false, false);

        // Done in January only, and before the writer exists, so that no section has read its rows
        // yet.
        if (mes == 1 && !m.CARREGA_XML) m.CORRIGE_DOCUMENTOS_FORNECEDORES();

        using cadcontabeis::Escritor;
        Escritor escritor(m, reenvio, mes, ano, documento.raiz);
        // the sections in the document's order, the run asked before each (the suppliers' clean-up goes with
        // the bank accounts)
        for (void (Escritor::*secao)() : {&Escritor::Aplicacoes, &Escritor::Bancarios, &Escritor::Fornecedores,
                                          &Escritor::Historicos, &Escritor::Convenios, &Escritor::Contratos,
                                          &Escritor::AditamentosConvenio, &Escritor::AditamentosContrato}) {
            // Stopping here leaves the tree unsaved, and r still reports 0 elements because the
            // count is copied only after all sections.
            if (!m.CONTINUA()) return r;
            (escritor.*secao)();
            if (secao == &Escritor::Bancarios) escritor.EliminaFornecedoresSemNome();
        }
        if (escritor.EmendasNoMes()) {
            if (!m.CONTINUA()) return r;
            escritor.Emendas();
        }
        // Copied before saving: if the save throws, the result can show elements while gravado is
        // still false.
        r.elementos = escritor.elementos;

        NotificadorContabeis notificador(m);
        auto salvo = xml::SalvaDocumentoMensal(documento.documento, pedido, m.CAM, *o.salvador, notificador, nullptr);
        // Set only once the saver has returned, so a true value means the save ended without an
        // exception.
        r.gravado = true;
        r.arquivo = salvo.arquivo;
    } catch (const std::exception& ex) {
        if (datamodules::EhConexaoPerdida(ex)) throw;  // the run is undone whole, with its own message
        MostraFalha(m, ex);
    }
    return r;
}

}  // namespace qvor::monthly
