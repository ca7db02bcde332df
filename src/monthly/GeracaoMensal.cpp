/*
 * Runs one monthly package from the first check to the published files. GerarXML refuses early
 * through the checks, lets PassosDocumentos call the writers one by one, and leaves the lasting
 * changes of the package to ConcluiPacote, which commits records and files together. The steps
 * talk through dm_: its memo collects findings, and a memo that is not empty stops later documents
 * and marks the package as faulty. PreChecagens has to come first, because it sets ano_, dm_.Ano,
 * the court code and the folder that later queries and file names use. The writers are optional,
 * and an absent one is passed over.
 */
#include "monthly/GeracaoMensal.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/ConexaoPerdida.h"
#include "monthly/xml/DocumentoMensal.h"
#include "platform/db/Dataset.h"
#include "platform/db/DateTime.h"
#include "platform/os/Ambiente.h"
#include "shell/RotinasGerais.h"
#include "shell/SalvaArquivoXML.h"
#include "shell/messages/Mensagens.h"

namespace qvor::monthly {

namespace {

const char* const kAtencao = "Atenção";

// A step's own message ended the whole run; nothing more is said.
struct AbortoSilencioso {};

// The digits of a part of a version text as a number (0 when it has none).
long long NumeroDe(const std::string& texto) {
    // Digits on both sides of other characters are joined ("16a04" gives 1604). Only the first 15
    // are converted, which keeps std::stoll inside its range.
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    return d.empty() ? 0 : std::stoll(d.substr(0, 15));
}

// Characters `de` to `ate` (from 1) of a text, trimmed.
std::string Trecho(const std::string& t, size_t de, size_t ate) {
    // Both ends count: characters 9 to 16 of "8.50.29.3020" are "3020". A text shorter than `de`
    // gives an empty piece, where substr could throw.
    if (t.size() < de) return {};
    return shell::Trim(t.substr(de - 1, ate - de + 1));
}

// The current-account staging tables the closing cross-check reads, in its order.
const char* const kTabelasDetalhamento[] = {
    "ZMV_CCR_DISPONIBILIDADE", "ZMV_CCR_BANCARIO", "ZMV_CCR_FORNECEDOR", "ZMV_CCR_IDENTRECEITA", "ZMV_CCR_ARRECRECEITA",
    "ZMV_CCR_PREVRECORC", "ZMV_CCR_DOTACAOORC", "ZMV_CCR_ALTERACAODOTACAO", "ZMV_CCR_EMISSAOEMPENHO",
    "ZMV_CCR_REFORCOEMPENHO", "ZMV_CCR_ANULACAOEMPENHO", "ZMV_CCR_CRODES", "ZMV_CCR_VENCIMENTOEMPENHO",
    "ZMV_CCR_RPNPROCESSADO", "ZMV_CCR_PAGEMPENHO", "ZMV_CCR_CANCELRP", "ZMV_CCR_ARRECADACAODIARIA",
    "ZMV_CCR_CONCESSAOCONVENIO", "ZMV_CCR_UTILADIANTAMENTO", "ZMV_CCR_DEVOLADIANTAMENTO", "ZMV_CCR_CONCADIANTAMENTO",
    "ZMV_CCR_RECEBCONVENIO", "ZMV_CCR_QUITACAOCONVENIO", "ZMV_CCR_CONTRATOS", "ZMV_CCR_PREEMPENHO",
    "ZMV_CCR_DOTACAOUTILIZADA", "ZMV_CCR_EMPENHOEMITIDO", "ZMV_CCR_LIQUIDACAOEMPENHO", "ZMV_CCR_ORGAORECEBEDOR",
    "ZMV_CCR_TRANSFPREVIDENC", "ZMV_CCR_ORGAOCONCESSOR", "ZMV_CCR_CROTRANFIN", "ZMV_CCR_CROTRANPREV",
    "ZMV_CCR_ANTECRECEITA", "ZMV_CCR_CONTRATOSGESTAO", "ZMV_CCR_PCCONTRATOSGESTAO",
};

// Pads to two digits for dates: 3 gives "03", 12 stays "12".
std::string Dois(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void Aviso(const std::string& texto) { shell::MostraDialogoPadrao(texto, ui::TipoDialogo::Aviso, {ui::Botao::OK}, ui::Botao::OK); }
void Informacao(const std::string& texto) {
    shell::MostraDialogoPadrao(texto, ui::TipoDialogo::Informacao, {ui::Botao::OK}, ui::Botao::OK);
}

// Makes entity codes comparable: "0012" becomes "12" and "000" becomes "0", while an empty text
// stays empty and so differs from entity zero.
std::string SemZerosAEsquerda(const std::string& s) {
    const std::size_t i = s.find_first_not_of('0');
    return i == std::string::npos ? (s.empty() ? s : "0") : s.substr(i);
}

// The head of a package file (its first bytes, where the Descritor lies).
std::string CabecaDoArquivo(const std::filesystem::path& arquivo) {
    // A file that can't be opened gives an empty head, in which EntidadeDoDescritor finds no
    // owner.
    std::ifstream f(arquivo, std::ios::binary);
    if (!f) return {};
    std::string cabeca(8192, '\0');
    f.read(cabeca.data(), static_cast<std::streamsize>(cabeca.size()));
    // A file shorter than the buffer is cut back to the bytes really read, so no zero bytes trail
    // the text.
    cabeca.resize(static_cast<std::size_t>(f.gcount()));
    return cabeca;
}

}  // namespace

// Searches the text directly instead of parsing it, since the head may break off in the middle of
// the document. For "<x:Descritor><x:Entidade>0007</x:Entidade></x:Descritor>" it gives "0007";
// without a Descritor or an entity inside it, the answer is empty.
std::string EntidadeDoDescritor(std::string_view cabeca) {
    const std::size_t d = cabeca.find("Descritor");
    if (d == std::string_view::npos) return {};
    // Starting after the first name skips the opening tag, so this finds the closing one. If the
    // head ends before it, fim is npos and the search runs to the end of the text.
    const std::size_t fim = cabeca.find("Descritor>", d + 9);
    for (std::size_t i = cabeca.find("Entidade>", d); i != std::string_view::npos && i < fim;
         i = cabeca.find("Entidade>", i + 9)) {
        // an opening tag: "<Entidade>" or "<prefix:Entidade>"
        std::size_t a = i;
        while (a > 0 && cabeca[a - 1] != '<' && cabeca[a - 1] != '/' && cabeca[a - 1] != '>') --a;
        // For "</Entidade>" the walk back stops at the slash, so a closing tag is passed over and
        // the search goes on.
        if (a == 0 || cabeca[a - 1] != '<') continue;
        const std::size_t ini = i + 9, ate = cabeca.find('<', ini);
        // A value cut off by the end of the head is given up, so that half a code is not taken for
        // another entity.
        if (ate == std::string_view::npos) return {};
        return shell::Trim(std::string(cabeca.substr(ini, ate - ini)));
    }
    return {};
}

// Carries a request into the data module, from which all steps of the run read it; it has to be
// applied before GerarXML.
void AplicaPedido(TdmMensais& dm, const PedidoGeracao& p) {
    dm.ENTIDADE = p.ENTIDADE;
    dm.CNPJ_CLI = p.CNPJ_CLI;
    dm.ComboMesIndex = p.ComboMesIndex;
    dm.ComboTipoIndex = p.ComboTipoIndex;
    dm.CONJUNTO = p.CONJUNTO;
    // Assigns only the part with the document choices, which the request and the data module have
    // in common; the other members are copied one by one.
    static_cast<EscolhasDocumentosMensais&>(dm) = p;
    dm.AnoLayout = p.AnoLayout;
    dm.NomesLayout = p.NomesLayout;
    // A cancel left from an earlier run would make PassosDocumentos skip its documents at once.
    dm.LimpaCancelamento();
}

TGeracaoMensal::TGeracaoMensal(TdmMensais& dm, EscritoresMensais escritores) : dm_(dm), esc_(std::move(escritores)) {}

// Splits at anything that is not a digit: "8.25.25.2416" gives {8, 25, 25, 2416}. Neighbouring
// separators add no empty part, and a text without digits gives an empty list.
std::vector<long long> TGeracaoMensal::PartesVersao(const std::string& versao) {
    std::vector<long long> partes;
    std::string atual;
    auto fecha = [&] {
        // Limited to 15 digits so that a long run of digits cannot overflow std::stoll.
        if (!atual.empty()) partes.push_back(std::stoll(atual.substr(0, 15)));
        atual.clear();
    };
    for (char c : versao) {
        if (c >= '0' && c <= '9')
            atual += c;
        else
            fecha();
    }
    // The last number has no separator after it and would be lost without this call.
    fecha();
    return partes;
}

// `a` is the table alias with its dot, or empty. The condition names :CODMURAVE or :ENTIDADE
// depending on the kind of package, so a query that uses it must be bound by
// LigaParametrosEntidade, which chooses by the same flag.
std::string TGeracaoMensal::FiltroEntidadeDiario(const std::string& a) {
    if (dm_.GERA_CODIGO_MURAVE)
        return " AND " + a + "UG IN (SELECT TE.EMPRESA FROM TABEMPRESA TE WHERE TE.CODMURAVE = :CODMURAVE" +
               dm_.FiltraDB("TE", " AND ") + ")";
    return " AND " + a + "UG = :ENTIDADE";
}

// Binds only the one parameter that the entity condition contains. Changing the choice here means
// changing it in FiltroEntidadeDiario and in the queries that build their own condition from the
// same flag.
void TGeracaoMensal::LigaParametrosEntidade(db::Query& q) {
    if (dm_.GERA_CODIGO_MURAVE)
        q.ParamByName("CODMURAVE").SetString(dm_.CODMURAVE);
    else
        q.ParamByName("ENTIDADE").SetInteger(shell::StrToInt(shell::Trim(dm_.ENTIDADE)));
}

// Gives the single requested entity, or in a package by court code the entities that share the
// code, in ascending order. The diary validation and GravaDescritor both go through this list.
std::vector<int> TGeracaoMensal::EntidadesDaExecucao() {
    std::vector<int> r;
    if (!dm_.GERA_CODIGO_MURAVE) {
        r.push_back(shell::StrToInt(shell::Trim(dm_.ENTIDADE)));
        return r;
    }
    db::Query q(dm_.Conexao());
    q.SetSQL("SELECT EMPRESA FROM TABEMPRESA WHERE CODMURAVE = :CODMURAVE" + dm_.FiltraDB("", " AND ") + " ORDER BY EMPRESA");
    q.ParamByName("CODMURAVE").SetString(dm_.CODMURAVE);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldAt(0).AsInteger());
    return r;
}

// Two separate tests on the posting log: the program version that opened the year, then the event
// version of the month's own posting. Each takes the newest row by SEQ, and each shows its own
// message before refusing.
bool TGeracaoMensal::VerificaVersoes() {
    const int mes = dm_.Mes();
    {
        db::Query q(dm_.Conexao());
        // No opening row means nothing to compare, and the check goes on to the event version.
        q.SetSQL("SELECT FIRST 1 VRS_EXE FROM PCASP_LOG WHERE REF = '00' AND TIPO_LANC = 'INICIAL'" + dm_.FiltraDB("", " AND ") +
                 " ORDER BY SEQ DESC");
        q.Open();
        if (!q.Eof()) {
            // the version as recorded: its first character tells the generation, and the message shows it so
            const std::string vrs = q.FieldAt(0).IsNull() ? std::string("0") : q.FieldAt(0).AsString();
            const auto partes = PartesVersao(vrs);
            std::string necessaria;
            bool falha = false;
            if (!vrs.empty() && vrs[0] == '8') {
                // Vectors compare part by part, so "8.25.24.9999" is older (24 < 25) and "8.26" is
                // newer. Comparing the texts would put "8.9" after "8.25". A first character other
                // than 8 or 9 passes without a test.
                falha = partes < std::vector<long long>{8, 25, 25, 2416};
                necessaria = "Atualização do Diário Razão necessária é a vrs 8.25.25.2416 ou superior.";
            } else if (!vrs.empty() && vrs[0] == '9') {
                falha = partes < std::vector<long long>{9, 25, 1564, 68};
                necessaria = "Atualização do Diário Razão Web necessária é a vrs 9.25.1564.68 ou superior.";
            }
            if (falha) {
                Informacao("Abertura do Exercício efetuada com uma versão desatualizada do Diário Razão (vrs. lançada " + vrs +
                           ")!!!\r\r" + necessaria);
                return false;
            }
        }
    }
    db::Query q(dm_.Conexao());
    q.SetSQL("SELECT FIRST 1 VRS_EVENTO FROM PCASP_LOG WHERE REF = :REF AND TIPO_LANC = :TIPO" + dm_.FiltraDB("", " AND ") +
             " ORDER BY SEQ DESC");
    // Months 1 to 12 look for the month's "ROTINA" posting, the closings 13 and 14 for a "FINAL"
    // one.
    q.ParamByName("REF").SetString(dm_.MesTexto());
    q.ParamByName("TIPO").SetString(mes <= 12 ? "ROTINA" : "FINAL");
    q.Open();
    // no row, or no version on it, counts as 0; the message shows the version as recorded (nothing then)
    const bool semVersao = q.Eof() || q.FieldAt(0).IsNull();
    const long long evento = semVersao ? 0 : q.FieldAt(0).AsInt64();
    // A missing posting counts as 0 and is refused here as well, so this test also demands that
    // the month has been posted.
    if (evento < 2665) {
        Informacao("Lançamento de Rotina do Mês efetuada com uma versão desatualizada dos Eventos Contábeis (vrs. lançada " +
                   (semVersao ? std::string() : std::to_string(evento)) +
                   ")!!!\r\rAtualização dos Eventos Contábeis necessária é a vrs 2665 ou superior.");
        return false;
    }
    return true;
}

// Closing entries (kinds 33 and 34) not dated 31 December are removed: the lock lifted, the row log
// off, the delete, the log on and the lock put back, all in one transaction; the log is switched on
// again on every path.
bool TGeracaoMensal::RemoveEncerramentosForaDeData() {
    // The probe and the delete share this condition, so exactly the rows that were looked for are
    // removed; both must bind :FIM and the entity parameter.
    const std::string onde = " WHERE IE IN (33, 34) AND DATAE <> :FIM" + FiltroEntidadeDiario("") + dm_.FiltraDB("", " AND ");
    const db::TDateTime fim = db::EncodeDate(ano_, 12, 31);
    {
        db::Query q(dm_.Conexao());
        q.SetSQL("SELECT FIRST 1 1 FROM CONDIA_TCE" + onde);
        q.ParamByName("FIM").SetDate(fim);
        LigaParametrosEntidade(q);
        q.Open();
        // In the usual case nothing is dated elsewhere, and neither the lock nor the log setting
        // is touched.
        if (q.Eof()) return true;
    }
    auto& tdm = *datamodules::DM();
    db::Transaction tr(dm_.Conexao());
    db::Query log(dm_.Conexao());
    log.SetTransaction(&tr);
    try {
        tr.Start();
        // The old lock text is kept for RestauraTrava. Both calls use tr, so a rollback after the
        // release undoes the release too.
        const std::string antiga = tdm.LiberaTrava("TDO", dm_.ENTIDADE, dm_.CONJUNTO, &tr);
        log.SetSQL("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'N')");
        log.ExecSQL();
        db::Query apaga(dm_.Conexao());
        apaga.SetTransaction(&tr);
        apaga.SetSQL("DELETE FROM CONDIA_TCE" + onde);
        apaga.ParamByName("FIM").SetDate(fim);
        LigaParametrosEntidade(apaga);
        apaga.ExecSQL();
        log.SetSQL("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'S')");
        log.ExecSQL();
        tdm.RestauraTrava("TDO", dm_.ENTIDADE, antiga, dm_.CONJUNTO, &tr);
        tr.Commit();
        return true;
    } catch (const std::exception& e) {
        // A rollback that fails as well, for example on a dead connection, must not hide the first
        // error, which is shown below.
        try { tr.Rollback(); } catch (...) {}
        try {
            // The log needs a transaction of its own here, as the first one has ended. This is a
            // best effort: its failure is swallowed and the user sees the error that started it.
            db::Transaction t2(dm_.Conexao());
            db::Query liga(dm_.Conexao());
            liga.SetTransaction(&t2);
            t2.Start();
            liga.SetSQL("EXECUTE PROCEDURE SET_CONTEXTO('SESSION_LOG', 'S')");
            liga.ExecSQL();
            t2.Commit();
        } catch (...) {}
        Aviso(std::string("Não foi possível excluir os lançamentos de encerramento fora de 31/12: ") + e.what());
        return false;
    }
}

// Runs the numbered checks in order and stops at the first refusal, after its message is shown. It
// is more than a test: it fills ano_, the court code, the folder and the other fields of dm_ that
// later steps read, and step 4 deletes misdated closing entries. The order matters, since the
// folder in step 9 needs the year and step 15 counts on step 4.
bool TGeracaoMensal::PreChecagens() {
    // 1
    if (shell::Trim(dm_.ENTIDADE).empty()) {
        dm_.MsgDialog("Selecione a Entidade para Gerar o Movimento Isolado!!!", kAtencao, ui::TipoDialogo::Aviso);
        return false;
    }
    // the client record
    std::string tipoBalanc, carregaXml, empresaCliente;
    {
        db::Query q(dm_.Conexao());
        q.SetSQL("SELECT MEXER, ZMV_TIPOBALANC, CARREGA_XML, EMPRESA FROM CADCLI" + dm_.FiltraDB("", " WHERE "));
        q.Open();
        if (!q.Eof()) {
            // ano_ comes from the client record, not from the request; date limits, the dm_.Ano
            // text and the previous-year test all derive from it.
            ano_ = shell::StrToInt(shell::Trim(q.FieldAt(0).AsString()));
            tipoBalanc = q.FieldAt(1).IsNull() ? "" : shell::Trim(q.FieldAt(1).AsString());
            carregaXml = q.FieldAt(2).IsNull() ? "" : shell::Trim(q.FieldAt(2).AsString());
            empresaCliente = q.FieldAt(3).IsNull() ? "" : shell::Trim(q.FieldAt(3).AsString());
        }
    }
    // 2
    dm_.CAMPO_ENTIDADE_MURAVE = " CONDIA_TCE.UG ";
    // "G" makes the package cover all entities of one court code instead of a single entity; this
    // flag selects the SQL condition and the bound parameter throughout the class.
    dm_.GERA_CODIGO_MURAVE = tipoBalanc == "G";
    dm_.CODMURAVE.clear();
    if (dm_.GERA_CODIGO_MURAVE) {
        dm_.CAMPO_ENTIDADE_MURAVE = " TABEMPRESA.CODMURAVE ";
        db::Query q(dm_.Conexao());
        q.SetSQL("SELECT CODMURAVE FROM TABEMPRESA WHERE EMPRESA = :E" + dm_.FiltraDB("", " AND "));
        q.ParamByName("E").SetInteger(shell::StrToInt(shell::Trim(dm_.ENTIDADE)));
        q.Open();
        // the court code as stored: the package's entities are those whose code is the same text
        if (!q.Eof() && !q.FieldAt(0).IsNull()) dm_.CODMURAVE = q.FieldAt(0).AsString();
    }
    // The version check below applies only to the isolated package (type index 0) with a month
    // chosen and at least one of these two documents marked.
    const bool contabeis = dm_.ckContaContabilChecked || dm_.ckContaCorrenteChecked;
    // 3
    if (dm_.ComboTipoIndex == 0 && contabeis && dm_.ComboMesIndex >= 0 && !VerificaVersoes()) return false;
    // 4
    if (!RemoveEncerramentosForaDeData()) return false;
    // 5
    dm_.CARREGA_XML = carregaXml == "S";
    dm_.Ano = std::to_string(ano_);
    // Counts the steps of the overall progress bar. With ledger and current accounts marked the
    // total is 1 + 2 + 37 = 40, and 39 is passed. A writer that gains or loses a step needs its
    // share changed here.
    int partes = 1;
    if (dm_.ckCadContabeisChecked) partes += 9;
    if (dm_.ckContaContabilChecked) partes += 2;
    if (dm_.ckContaCorrenteChecked) partes += 37;
    if (dm_.ckConciBancariaChecked) partes += 1;
    if (dm_.ckFundoInvestChecked) partes += 1;
    dm_.atualizaProgressBar(Barra::Progtotal, 0, partes - 1, false, false);
    dm_.ControlaAba(0);
    // 6
    {
        db::Query q(dm_.Conexao());
        // Ties the inner tables to the partition of the outer row; without a partition the tables
        // are joined by key alone.
        const std::string db = dm_.GetDB() >= 0 ? " AND X.DB = T.DB" : "";
        // An entity without a court code is tolerated as long as it has no row in the three
        // expense tables; one row in any of them refuses the run.
        q.SetSQL("SELECT FIRST 1 1 FROM TABEMPRESA T WHERE T.CODMURAVE IS NULL AND (EXISTS (SELECT 1 FROM DESORC X WHERE "
                 "X.EMPRESA = T.EMPRESA" + db + ") OR EXISTS (SELECT 1 FROM DESDIS X WHERE X.EMPRESA = T.EMPRESA" + db +
                 ") OR EXISTS (SELECT 1 FROM DESCON X WHERE X.EMPRESA = T.EMPRESA" + db + "))" + dm_.FiltraDB("T", " AND "));
        q.Open();
        if (!q.Eof()) {
            Aviso("Existem empresas sem especificação do codigo murave fornecido pelo TCE. Entre na opção \"Configurações "
                  "Iniciais\" e informe o codigo Murave de cada uma das entidades existentes!");
            return false;
        }
    }
    // 7 and 8: a budget or executing unit without its court code that has budget or non-extra expense
    // lines (a line names its executing unit by the unit's key, as the initial configuration lists them)
    {
        const std::string db = dm_.GetDB() >= 0 ? " AND X.DB = U.DB" : "";
        // Written against the alias U, so the same condition serves the budget-unit query, where U
        // sits in a subquery, and the executing-unit query, where it is the main table.
        const std::string linhas = "(EXISTS (SELECT 1 FROM DESORC X WHERE X.FK_TABUNIDADE = U.PK_TABUNIDADE" + db +
                                   ") OR EXISTS (SELECT 1 FROM DESDIS X WHERE X.EXTRA = 'N' AND X.FK_TABUNIDADE = "
                                   "U.PK_TABUNIDADE" + db + "))";
        db::Query q(dm_.Conexao());
        q.SetSQL("SELECT FIRST 1 1 FROM TABORGAO O WHERE O.CODMURAVE IS NULL AND EXISTS (SELECT 1 FROM TABUNIDADE U WHERE "
                 "U.FK_TABORGAO = O.PK_TABORGAO" + std::string(dm_.GetDB() >= 0 ? " AND U.DB = O.DB" : "") + " AND " + linhas +
                 ")" + dm_.FiltraDB("O", " AND "));
        q.Open();
        if (!q.Eof()) {
            Aviso("Existem Unidades Orçamentárias sem especificação do codigo murave fornecido pelo TCE. Entre na opção "
                  "\"Configurações Iniciais\" e informe o codigo Murave de cada uma das Unidades Orçamentárias existentes!");
            return false;
        }
        db::Query u(dm_.Conexao());
        u.SetSQL("SELECT FIRST 1 1 FROM TABUNIDADE U WHERE U.CODMURAVE IS NULL AND " + linhas + dm_.FiltraDB("U", " AND "));
        u.Open();
        if (!u.Eof()) {
            Aviso("Existem Unidades Executoras sem especificação do codigo murave fornecido pelo TCE. Entre na opção "
                  "\"Configurações Iniciais\" e informe o codigo Murave de cada uma das Unidades Executoras existentes!");
            return false;
        }
    }
    // 9
    dm_.CAM = dm_.CAMINHO(dm_.CNPJ_CLI, "DIR" + dm_.Ano);
    const std::string siafi = dm_.CAMINHO(dm_.CNPJ_CLI, "SIAFI_CODIGO");
    // Takes characters 30 to 33 of the configured text. The length test comes first because substr
    // throws when it starts beyond the end; a shorter text becomes empty and is refused just
    // below.
    dm_.SIAFI = siafi.size() >= 30 ? siafi.substr(29, 4) : std::string();
    if (shell::Trim(dm_.SIAFI).empty()) {
        Aviso("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do município!");
        return false;
    }
    // 10
    if (empresaCliente.empty()) {
        Aviso("A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu \"Parametros\" \"Informações "
              "da Entidade\" e especifique a Entidade Contábil referente a este controle contábil!");
        return false;
    }
    // 11
    dm_.TCE = std::to_string(dm_.RETORNA_ENTIDADE(dm_.ENTIDADE));
    // 12
    if (dm_.CAM.empty()) {
        Aviso("O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na opção \"Configurações Iniciais\" "
              "e  especifique!");
        return false;
    }
    // First only asks whether the folder exists. It is created after the user agrees, and "Não" is
    // the preselected answer.
    if (!shell::VerificaDiretorio(dm_.CAM, false)) {
        if (dm_.PerguntaDialog("O diretório " + dm_.CAM + " onde serão salvos os arquivos XML não existe! Deseja criar?", kAtencao,
                               {ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Nao) != ui::ResultadoModal::Sim) {
            Aviso("Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não existir!");
            return false;
        }
        // The result is not read: a folder that could not be made shows up in the write probe that
        // follows.
        shell::VerificaDiretorio(dm_.CAM, true);
    }
    // the folder must take files: tried with a probe file before the run changes anything
    if (const std::string motivo = shell::ProvaGravacaoNaPasta(dm_.CAM); !motivo.empty()) {
        Aviso("Não é possível gravar na pasta " + dm_.CAM + ", onde serão salvos os arquivos XML (" + motivo +
              ")! Nada foi alterado. Verifique a pasta (ou escolha outra na opção \"Configurações Iniciais\") e gere "
              "novamente.");
        return false;
    }
    // 13
    dm_.limpaTela();
    // 14
    if (dm_.ComboTipoIndex == -1) {
        Aviso("Informe o tipo de pacote a ser gerado!");
        return false;
    }
    // 15
    if (dm_.Mes() == 12) {
        db::Query q(dm_.Conexao());
        q.SetSQL("SELECT FIRST 1 1 FROM CONDIA_TCE WHERE UG = :ENTIDADE AND IE IN (33, 34) AND DATAE = :FIM" +
                 dm_.FiltraDB("", " AND "));
        q.ParamByName("ENTIDADE").SetInteger(shell::StrToInt(shell::Trim(dm_.ENTIDADE)));
        q.ParamByName("FIM").SetDate(db::EncodeDate(ano_, 12, 31));
        q.Open();
        if (q.Eof()) {
            Aviso("Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!");
            return false;
        }
    }
    // 16
    dm_.FILTRO_DETALHAMENTO.clear();
    // Turned on for the closings 13 and 14 only.
    dm_.VERIFICA_DETALHAMENTO = dm_.Mes() > 12;
    return true;
}

// The court's names of the package files carry no entity, so the isolated package of another entity of
// the same month and type has the very same names in the same folder. Before the run would replace such
// a file (its Descritor names another entity), the user is asked; "Não" ends the run with nothing
// touched.
bool TGeracaoMensal::ConfereArquivosDeOutraEntidade() {
    // Without a package type or a folder no file name can be built, so there is nothing to
    // compare.
    if (dm_.ComboTipoIndex < 0 || dm_.CAM.empty()) return true;
    const std::string propria = shell::Trim(dm_.TCE);
    xml::PedidoDocumentoMensal p;
    p.mes = dm_.Mes();
    p.tipoPacote = dm_.ComboTipoIndex == 0 ? xml::kTipoBalanceteIsolado : xml::kTipoBalanceteConjunto;
    p.anoExercicio = ano_;
    struct Doc {
        bool marcado;
        xml::TDocumentoMensal documento;
        bool reenvio;
    };
    // One line per file the run may write. The registers and their resend are left out for month
    // 14, and the bank reconciliation and the funds are not compared.
    const Doc docs[] = {
        {dm_.ckCadContabeisChecked && p.mes != 14, xml::TDocumentoMensal::Cadastros, false},
        {dm_.ckCadContabeisReenvioChecked && p.mes != 14, xml::TDocumentoMensal::Cadastros, true},
        {dm_.ckContaContabilChecked, xml::TDocumentoMensal::BalanceteContabil, false},
        {dm_.ckContaCorrenteChecked, xml::TDocumentoMensal::ContasCorrentes, false},
    };
    std::vector<std::string> alheios;
    // Keeps the directory walk from throwing: an error while listing ends the loop, and a folder
    // that cannot be read yields no findings.
    std::error_code ec;
    const std::filesystem::path pasta(dm_.CAM);
    for (const Doc& d : docs) {
        if (!d.marcado) continue;
        p.documento = d.documento;
        p.reenvio = d.reenvio;
        // as the writers name them: the ledger and the registers honour a layout year set for the run
        p.anoLayout = d.documento != xml::TDocumentoMensal::ContasCorrentes && !dm_.AnoLayout.empty()
                          ? shell::StrToInt(shell::Trim(dm_.AnoLayout))
                          : xml::AnoLayout(ano_);
        std::string nome;
        try {
            nome = xml::NomeArquivo(p);
        } catch (const std::exception&) {
            continue;  // the writer itself reports a request it cannot name
        }
        // the file and, for the current accounts, its part files ("..._A.XML_Parte3")
        for (std::filesystem::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
            const std::string n = it->path().filename().string();
            // The second test means "begins with": for the current accounts, a name followed by
            // "_Parte3" belongs to the same document, while for the others only the exact name
            // counts.
            if (n != nome && !(d.documento == xml::TDocumentoMensal::ContasCorrentes && n.rfind(nome + "_Parte", 0) == 0))
                continue;
            const std::string dono = EntidadeDoDescritor(CabecaDoArquivo(it->path()));
            // "007" and "7" are the same entity. A file whose owner cannot be read is not listed,
            // so the user is not asked about it.
            if (!dono.empty() && SemZerosAEsquerda(dono) != SemZerosAEsquerda(propria)) alheios.push_back(n + " (entidade " + dono + ")");
        }
    }
    if (alheios.empty()) return true;
    // Directory order is unspecified; sorting gives the user the same list each time.
    std::sort(alheios.begin(), alheios.end());
    std::string lista;
    for (const auto& a : alheios) lista += "\r\n" + a;
    if (dm_.PerguntaDialog("Os arquivos abaixo, na pasta " + dm_.CAM + ", são do pacote de outra entidade e seriam "
                           "substituídos pelos da entidade " + propria + ":" + lista +
                           "\r\n\r\nDeseja substituí-los?", kAtencao, {ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Nao,
                           ui::TipoDialogo::Confirmacao) == ui::ResultadoModal::Sim)
        return true;
    Aviso("Operação cancelada: os arquivos da outra entidade foram mantidos. Mova-os para outra pasta antes de gerar o "
          "pacote desta entidade.");
    return false;
}

// Looks for diary entries that carry a link code but no detail for it, then asks the database's
// own validation. The first finding is shown and refuses the run.
bool TGeracaoMensal::VerificaLancamentos() {
    const int mes = dm_.Mes();
    const std::string base = "SELECT FIRST 1 1 FROM CONDIA_TCE WHERE UG = :ENTIDADE AND VINCODIGO IS NOT NULL AND "
                             "(VINCODIGO_DET IS NULL OR SUBSTRING(VINCODIGO_DET FROM 1 FOR 1) = '')" +
                             dm_.FiltraDB("", " AND ");
    // Answers whether at least one incomplete entry meets the extra condition. :MES is bound only
    // for the condition that contains it, hence the flag beside each text.
    auto existe = [&](const std::string& restricao, bool doMes) {
        db::Query q(dm_.Conexao());
        q.SetSQL(base + restricao);
        q.ParamByName("ENTIDADE").SetInteger(shell::StrToInt(shell::Trim(dm_.ENTIDADE)));
        if (doMes) q.ParamByName("MES").SetInteger(mes);
        q.Open();
        return !q.Eof();
    };
    struct Caso {
        bool aplica;
        std::string restricao;
        bool doMes;
        const char* mensagem;
    };
    // Tested from top to bottom, first hit wins. January goes through three cases, the opening
    // balance, the opening budget and the routine; February to December through the routine alone;
    // months 13 and 14 have one case each.
    const Caso casos[] = {
        {mes == 1, " AND IE = 1", false, "Carrega o XML e efetue novamente o lançamento de abertura patrimonial!!!"},
        {mes == 1, " AND IE = 2", false, "Efetue novamente o lançamento de abertura orçamentário!!!"},
        {mes <= 12, " AND IE BETWEEN 3 AND 29 AND EXTRACT(MONTH FROM DATAE) = :MES", true,
         "Efetue novamente o lançamento de rotina para o Mês!!!"},
        {mes == 13, " AND IE IN (32, 33)", false, "Efetue novamente o lançamento de finalização!!!"},
        {mes == 14, " AND IE = 34", false, "Efetue novamente o lançamento de finalização!!!"},
    };
    for (const auto& c : casos)
        if (c.aplica && existe(c.restricao, c.doMes)) {
            Informacao(c.mensagem);
            return false;
        }
    // The diary validation of the database, per entity of the run until one answers.
    const db::TDateTime inicio = mes <= 12 ? db::EncodeDate(ano_, mes, 1) : db::EncodeDate(ano_, 12, 1);
    const db::TDateTime fim = mes <= 12 ? db::EncodeDate(ano_, mes, shell::UltimoDiaMes(mes, ano_)) : db::EncodeDate(ano_, 12, 31);
    std::string achou;
    for (int ent : EntidadesDaExecucao()) {
        db::Query q(dm_.Conexao());
        q.SetSQL("SELECT ACHOU_ERRO FROM MURAVE_VALIDA_CA_DIARIO(:INICIO, :FIM, :EMPRESA, :DB)");
        q.ParamByName("INICIO").SetDate(inicio);
        q.ParamByName("FIM").SetDate(fim);
        q.ParamByName("EMPRESA").SetInteger(ent);
        q.ParamByName("DB").SetInteger(dm_.GetDB());
        q.Open();
        bool linha = false;
        for (q.First(); !q.Eof(); q.Next()) {
            linha = true;
            achou = q.FieldAt(0).IsNull() ? "" : shell::Trim(q.FieldAt(0).AsString());
        }
        // An entity without any row passes the question on to the next one; the first that returns
        // rows decides, by its last row.
        if (linha) break;
    }
    if (achou == "S") {
        Informacao(mes <= 12 ? "Efetue novamente o lançamento de rotina do Mês!!!" : "Efetue novamente o lançamento de Encerramento!!!");
        return false;
    }
    return true;
}

// Three looks at earlier work: a month already marked stored, earlier months still to be answered,
// and missing counterpart natures. The first can refuse through the user's answer and the last
// refuses by itself; the one in the middle only opens a dialog and goes on.
bool TGeracaoMensal::VerificaArmazenados() {
    // Both descriptor queries reuse this condition, which is why each calls LigaParametrosEntidade
    // once.
    const std::string entidade = dm_.GERA_CODIGO_MURAVE ? "T.CODMURAVE = :CODMURAVE" : "T.EMPRESA = :ENTIDADE";
    const std::string junta = std::string(dm_.GetDB() >= 0 ? " AND T.DB = D.DB" : "");
    {
        db::Query q(dm_.Conexao());
        q.SetSQL("SELECT FIRST 1 1 FROM DESCRITOR D JOIN TABEMPRESA T ON T.EMPRESA = D.ENTIDADE_QVOR" + junta +
                 " WHERE D.ARMAZENADO = 'S' AND D.MES = :MES AND D.EXERC = :EXERC AND D.TIPO IN ('CONTABIL', 'CORRENTE') AND " +
                 entidade + dm_.FiltraDB("D", " AND "));
        q.ParamByName("MES").SetString(dm_.MesTexto());
        q.ParamByName("EXERC").SetString(dm_.Ano);
        LigaParametrosEntidade(q);
        q.Open();
        // the plain confirmation box: captioned by its kind, not "Atenção"
        if (!q.Eof() && dm_.PerguntaDialog("O Mês selecionado esta com o murave armazenado, deseja continuar?", "",
                                           {ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Sim,
                                           ui::TipoDialogo::Confirmacao) != ui::ResultadoModal::Sim)
            return false;
    }
    {
        db::Query q(dm_.Conexao());
        q.SetSQL("SELECT FIRST 1 T.CODMURAVE FROM DESCRITOR D JOIN TABEMPRESA T ON T.EMPRESA = D.ENTIDADE_QVOR" + junta +
                 " WHERE D.TIPO IN ('CONTABIL', 'CORRENTE') AND D.EXERC = :EXERC AND D.MES < :MES AND " + entidade +
                 " AND COALESCE(D.ARMAZENADO, 'N') = :ARMAZENADO" + dm_.FiltraDB("D", " AND "));
        q.ParamByName("MES").SetString(dm_.MesTexto());
        q.ParamByName("EXERC").SetString(dm_.Ano);
        q.ParamByName("ARMAZENADO").SetString(dm_.GERA_CODIGO_MURAVE ? "S" : "N");
        LigaParametrosEntidade(q);
        q.Open();
        if (!q.Eof() && esc_.armazenado)
            esc_.armazenado->Mostra(dm_, dm_.MesTexto(), q.FieldAt(0).IsNull() ? "" : q.FieldAt(0).AsString(),
                                    dm_.CONJUNTO);
    }
    {
        // Runs after the stored-months dialog on purpose of order: confirming a month there
        // recomputes its counterpart natures, so what was missing before may be filled by now.
        db::Query q(dm_.Conexao());
        std::string s = "SELECT COUNT(*) FROM CONDIA_TCE C JOIN CONPLA_TCE P ON P.BALCO = C.BALCO" +
                        std::string(dm_.GetDB() >= 0 ? " AND P.DB = C.DB" : "");
        if (dm_.GERA_CODIGO_MURAVE)
            s += " JOIN TABEMPRESA T ON T.EMPRESA = C.UG" + std::string(dm_.GetDB() >= 0 ? " AND T.DB = C.DB" : "");
        s += " WHERE P.TAG IN (30, 36) AND C.NATCONTRAPARTIDA IS NULL AND C.IE < 30 AND EXTRACT(MONTH FROM C.DATAE) < :MES";
        s += dm_.GERA_CODIGO_MURAVE ? " AND T.CODMURAVE = :CODMURAVE AND (C.BALCO STARTING WITH '3' OR C.BALCO STARTING WITH '4')"
                                    : " AND C.UG = :ENTIDADE";
        q.SetSQL(s + dm_.FiltraDB("C", " AND "));
        q.ParamByName("MES").SetInteger(dm_.Mes());
        LigaParametrosEntidade(q);
        q.Open();
        // A COUNT without grouping gives exactly one row, so it is read without testing for the
        // end.
        if (q.FieldAt(0).AsInteger() >= 1) {
            // This refusal goes to the error memo and its tab, with no message box.
            dm_.adicionaLinhaMemo("Erro: Existe informações de natureza de contrapartida de VP não preenchidas ");
            dm_.ControlaAba(1);
            return false;
        }
    }
    return true;
}

// Only notes that the type's old records are to go; the delete waits for ConcluiPacote. If a
// writer fails or the user cancels, the old records are still there. A type is noted once, and the
// first call's scope stays.
void TGeracaoMensal::ApagaDescritor(const std::string& tipo, bool doCodigo) {
    for (const auto& a : apagar_)
        if (a.first == tipo) return;
    apagar_.emplace_back(tipo, doCodigo);
}

// Deletes the noted records on the caller's transaction, together with the new ones being written.
// `doCodigo` widens the delete to all entities of the court code, but only in a package by code;
// otherwise the requested entity alone is cleared.
void TGeracaoMensal::ApagaDescritores(db::Transaction& tr) {
    for (const auto& [tipo, doCodigo] : apagar_) {
        db::Query q(dm_.Conexao());
        q.SetTransaction(&tr);
        q.SetSQL("DELETE FROM DESCRITOR WHERE MES = :MES AND EXERC = :EXERC AND TIPO = :TIPO AND ENTIDADE_QVOR IN (" +
                 std::string(doCodigo && dm_.GERA_CODIGO_MURAVE
                                 ? "SELECT T.EMPRESA FROM TABEMPRESA T WHERE T.CODMURAVE = :CODMURAVE" + dm_.FiltraDB("T", " AND ")
                                 : ":ENTIDADE") +
                 ")" + dm_.FiltraDB("", " AND "));
        q.ParamByName("MES").SetString(dm_.MesTexto());
        q.ParamByName("EXERC").SetString(dm_.Ano);
        q.ParamByName("TIPO").SetString(tipo);
        // Must repeat the condition that built the SQL, because only one of the two parameters
        // exists in it.
        if (doCodigo && dm_.GERA_CODIGO_MURAVE)
            q.ParamByName("CODMURAVE").SetString(dm_.CODMURAVE);
        else
            q.ParamByName("ENTIDADE").SetInteger(shell::StrToInt(shell::Trim(dm_.ENTIDADE)));
        q.ExecSQL();
    }
}

// Also called while a writer's exception is on its way out, so an error on closing is swallowed
// and cannot replace the original one. `caches` closes the two lookup datasets as well.
void TGeracaoMensal::DesconectaPlano(bool caches) {
    try {
        dm_.ConexaoPlano().Close();
    } catch (...) {
    }
    if (caches) {
        try {
            dm_.cdsLocReceita.Close();
            dm_.cdsLocDespesa.Close();
        } catch (...) {
        }
    }
}

// For a joint package, lists the entities that have no record of the isolated document for the
// month. Each goes to the memo as a line, and the caller then stops before writing the joint
// document.
void TGeracaoMensal::VerificaIsolados(const std::string& tipo) {
    const bool contabil = tipo == "CONTABIL";
    // Leaves out entities of TIPO 1, the client's own entity and those closed before the month's
    // end. With DATA_EXT on 15 March an entity is still expected for February (15 March >= 28
    // February) but no longer for March.
    std::string s = "SELECT T.EMPRESA, T.NOME, T.GERA_MURAVE FROM TABEMPRESA T WHERE T.TIPO <> 1 AND T.EMPRESA <> "
                    "(SELECT FIRST 1 C.EMPRESA FROM CADCLI C" + dm_.FiltraDB("C", " WHERE ") +
                    ") AND (T.DATA_EXT IS NULL OR T.DATA_EXT >= :FIM)";
    // In SQL a comparison with NULL is not true, so the ledger variant drops entities without a
    // court code; the current-account variant names them explicitly to keep them.
    if (dm_.GERA_CODIGO_MURAVE)
        s += contabil ? " AND T.CODMURAVE <> :CODMURAVE" : " AND (T.CODMURAVE <> :CODMURAVE OR T.CODMURAVE IS NULL)";
    s += " AND NOT EXISTS (SELECT 1 FROM DESCRITOR D WHERE D.EXERC = :EXERC AND D.MES = :MES AND D.ENTIDADE_QVOR = "
         "T.EMPRESA AND D.TIPO = :TIPO" + dm_.FiltraDB("D", " AND ") + ")" + dm_.FiltraDB("T", " AND ") + " ORDER BY T.EMPRESA";
    db::Query q(dm_.Conexao());
    q.SetSQL(s);
    const int mes = dm_.Mes();
    q.ParamByName("FIM").SetDate(mes <= 12 ? db::EncodeDate(ano_, mes, shell::UltimoDiaMes(mes, ano_)) : db::EncodeDate(ano_, 12, 31));
    if (dm_.GERA_CODIGO_MURAVE) q.ParamByName("CODMURAVE").SetString(dm_.CODMURAVE);
    q.ParamByName("EXERC").SetString(dm_.Ano);
    q.ParamByName("MES").SetString(dm_.MesTexto());
    q.ParamByName("TIPO").SetString(tipo);
    q.Open();
    const std::string documento = contabil ? "XML Conta-Contábil Isolado da Entidade " : "XML Conta-Corrente Isolado da Entidade ";
    for (q.First(); !q.Eof(); q.Next()) {
        // Only the wording depends on this: "S" reports a document not generated, other values one
        // not loaded.
        const std::string gera = q.FieldAt(2).IsNull() ? "" : shell::Trim(q.FieldAt(2).AsString());
        dm_.adicionaLinhaMemo(documento + q.FieldAt(0).AsString() + "-" + (q.FieldAt(1).IsNull() ? "" : q.FieldAt(1).AsString()) +
                              (gera == "S" ? " não foi gerado para o Mês de Referencia" : " não foi carregado para o Mês de Referencia"));
    }
}

// Checks the newest routine posting of the month for this entity, first the event version and then
// the program version. It is stricter than VerificaVersoes (3172 against 2665) and guards the
// current accounts alone.
bool TGeracaoMensal::VersaoDiarioCorrente() {
    db::Query q(dm_.Conexao());
    q.SetSQL("SELECT FIRST 1 VRS_EVENTO, VRS_EXE FROM PCASP_LOG WHERE REF = :REF AND EMPRESA = :EMPRESA AND TIPO_LANC = 'ROTINA'" +
             dm_.FiltraDB("", " AND ") + " ORDER BY SEQ DESC");
    q.ParamByName("REF").SetString(dm_.MesTexto());
    q.ParamByName("EMPRESA").SetInteger(shell::StrToInt(shell::Trim(dm_.ENTIDADE)));
    q.Open();
    // No routine posting of this entity means nothing to judge, so it passes; a posting without an
    // event version counts as 0 and is refused.
    if (q.Eof()) return true;
    const long long evento = q.FieldAt(0).IsNull() ? 0 : q.FieldAt(0).AsInt64();
    if (evento < 3172) {
        Informacao("Diário Lançando com versão desatualizado dos eventos contábeis!!!Atualize para a Versão 3172 ou superior!!!");
        return false;
    }
    // the positions are those of the version as recorded (only the pieces read are trimmed)
    const std::string vrs = q.FieldAt(1).IsNull() ? std::string() : q.FieldAt(1).AsString();
    bool antiga = false;
    if (!vrs.empty() && vrs[0] == '8') {
        // In "8.50.29.3020" characters 9 to 16 hold "3020", which is just new enough;
        // "8.50.29.3019" is refused.
        antiga = NumeroDe(Trecho(vrs, 9, 16)) < 3020;
    } else if (!vrs.empty() && vrs[0] == '9') {
        const long long meio = NumeroDe(Trecho(vrs, 6, 9));
        // The last piece matters only when the middle one is equal: "9.50.1604.460" is too old,
        // while "9.50.1605.1" passes.
        antiga = meio < 1604 || (meio == 1604 && NumeroDe(Trecho(vrs, 11, 18)) < 461);
    }
    if (antiga) {
        Informacao("Diário Lançando com versão desatualizado!!!Atualize o Diário para a Versão 8.50.29.3020(QVOR8)/9.50.1604.461(QVOR9) "
                   "ou versões superiores e relance o rotina do mês de referência!!!");
        return false;
    }
    return true;
}

// A finding already in the memo, be it from an earlier document or from VerificaIsolados, stops
// the ledger before its writer runs. The old record is noted for deletion only after that test, so
// a document that was not attempted keeps its record.
void TGeracaoMensal::GeraContaContabil() {
    dm_.AtualizaCliente();
    if (dm_.ComboTipoIndex == 1) VerificaIsolados("CONTABIL");
    if (!dm_.MemoVazio()) {
        dm_.ControlaAba(1);
        return;
    }
    ApagaDescritor("CONTABIL", true);
    if (esc_.contasContabeis) esc_.contasContabeis->ContasContabeis(dm_, dataFinal_);
    if (!dm_.MemoVazio()) dm_.ControlaAba(1);
}

// Goes through the previous year's closing, the isolated packages and the diary version before it
// lets the writer run. The first two leave their findings in the memo; the version check ends the
// whole run.
void TGeracaoMensal::GeraContaCorrente() {
    // the previous year's final closing must have been loaded (or the client says it does not count)
    bool anterior = false;
    {
        db::Query q(dm_.Conexao());
        // Month 14 is the final closing, so one record of it for the year before is enough to show
        // that the year was loaded.
        q.SetSQL("SELECT FIRST 1 1 FROM DESCRITOR WHERE EXERC = :EXERC AND ENTIDADE_QVOR = :ENTIDADE AND MES = '14'" +
                 dm_.FiltraDB("", " AND "));
        q.ParamByName("EXERC").SetString(std::to_string(ano_ - 1));
        q.ParamByName("ENTIDADE").SetInteger(shell::StrToInt(shell::Trim(dm_.ENTIDADE)));
        q.Open();
        anterior = !q.Eof();
    }
    if (!anterior) {
        std::string considera;
        db::Query c(dm_.Conexao());
        c.SetSQL("SELECT FIRST 1 CONSIDERA_ANOANT FROM CADCLI" + dm_.FiltraDB("", " WHERE "));
        c.Open();
        if (!c.Eof() && !c.FieldAt(0).IsNull()) considera = shell::Trim(c.FieldAt(0).AsString());
        // Only an explicit "N" in the client record waives the previous year; NULL, an empty value
        // or a missing record still demands it.
        if (considera != "N") {
            const std::string texto =
                "Existem XMLs (Conta-Corrente) da Entidade referente ao exercício anterior que não foram carregados!";
            dm_.MsgDialog(texto, kAtencao, ui::TipoDialogo::Aviso);
            if (esc_.importacao) esc_.importacao->MostraAnoAnterior(dm_);
            // the document is not written: the run must not end as a clean package
            dm_.adicionaLinhaMemo("ERRO: " + texto);
            dm_.ControlaAba(1);
            return;
        }
    } else if (dm_.ComboTipoIndex == 1) {
        VerificaIsolados("CORRENTE");
    }
    if (!dm_.MemoVazio()) {
        dm_.ControlaAba(1);
        return;
    }
    // VersaoDiarioCorrente has already told the user why, so the exception carries no text and
    // GerarXML answers Interrompido without another message.
    if (!VersaoDiarioCorrente()) throw AbortoSilencioso{};
    ApagaDescritor("CORRENTE", false);
    try {
        if (esc_.contasCorrentes) esc_.contasCorrentes->contasCorrentes(dm_, dataFinal_);
    } catch (...) {
        // The plan connection and the lookup datasets must be closed whether the writer succeeds
        // or throws; the exception then goes on to GerarXML, which decides what it means.
        DesconectaPlano(true);
        throw;
    }
    DesconectaPlano(true);
    if (!dm_.MemoVazio()) dm_.ControlaAba(1);
}

// Follows the same pattern as the ledger: stop on an existing finding, note the old record, run
// the writer, then release the plan connection on both paths.
void TGeracaoMensal::GeraConciliacao() {
    dm_.AtualizaCliente();
    if (!dm_.MemoVazio()) {
        dm_.ControlaAba(1);
        return;
    }
    ApagaDescritor("CONCILIA", false);
    const int mes = dm_.Mes();
    const std::string fim = Dois(shell::UltimoDiaMes(mes, ano_)) + "." + dm_.MesTexto() + "." + dm_.Ano;
    try {
        if (esc_.conciliacao) esc_.conciliacao->Conciliacao(dm_, fim);
    } catch (...) {
        DesconectaPlano(true);
        throw;
    }
    DesconectaPlano(true);
}

// Like the reconciliation, but it uses the closing date prepared by PassosDocumentos and leaves
// the two lookup datasets open.
void TGeracaoMensal::GeraFundosInvestimento() {
    dm_.AtualizaCliente();
    if (!dm_.MemoVazio()) {
        dm_.ControlaAba(1);
        return;
    }
    ApagaDescritor("FUNDOINV", false);
    try {
        if (esc_.fundos) esc_.fundos->FundosInvestimento(dm_, dataFinal_);
    } catch (...) {
        DesconectaPlano(false);
        throw;
    }
    DesconectaPlano(false);
}

// For month 13 only, reports accounts that balance to zero in the diary while a current-account
// table still shows a balance for them. It adds memo lines, and through the memo the package ends
// with errors.
void TGeracaoMensal::VerificaDetalhamentoEncerramento() {
    if (dm_.Mes() != 13) return;
    const bool porEntidade = !shell::Trim(dm_.ENTIDADE).empty();
    const int entidade = porEntidade ? shell::StrToInt(shell::Trim(dm_.ENTIDADE)) : 0;
    std::vector<std::pair<std::string, int>> zeradas;
    {
        db::Query q(dm_.Conexao());
        // Both sums are rounded to two decimals before the subtraction, so a tiny binary remainder
        // does not hide a zero balance. Entries of kind 34 and above stay out of the sums.
        q.SetSQL("SELECT BALCO, UG FROM CONDIA_TCE WHERE IE < 34 AND EXTRACT(YEAR FROM DATAE) = :ANO" +
                 std::string(porEntidade ? " AND UG = :ENTIDADE" : "") + dm_.FiltraDB("", " AND ") +
                 " GROUP BY BALCO, UG HAVING CAST(SUM(DEBIT) AS NUMERIC(18, 2)) - CAST(SUM(CREDI) AS NUMERIC(18, 2)) = 0 "
                 "ORDER BY BALCO, UG");
        q.ParamByName("ANO").SetInteger(ano_);
        if (porEntidade) q.ParamByName("ENTIDADE").SetInteger(entidade);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            zeradas.emplace_back(q.FieldAt(0).IsNull() ? "" : q.FieldAt(0).AsString(),
                                 q.FieldAt(1).IsNull() ? 0 : q.FieldAt(1).AsInteger());
    }
    if (zeradas.empty()) return;
    const std::string separador(126, '=');
    bool achou = false;
    for (const char* tabela : kTabelasDetalhamento) {
        // Collects one table's accounts with a balance, so each zero account is looked up in
        // memory instead of by a query. Account and entity form the key together, as the same
        // account exists in several entities.
        std::set<std::pair<std::string, int>> comSaldo;
        db::Query q(dm_.Conexao());
        q.SetSQL(std::string("SELECT CONTACONTABIL, ENTIDADE_QVOR FROM ") + tabela +
                 " WHERE MES = '13' AND EXERC = :EXERC AND SALDOFINAL <> 0" +
                 std::string(porEntidade ? " AND ENTIDADE_QVOR = :ENTIDADE" : "") + dm_.FiltraDB("", " AND "));
        q.ParamByName("EXERC").SetString(dm_.Ano);
        if (porEntidade) q.ParamByName("ENTIDADE").SetInteger(entidade);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            comSaldo.emplace(q.FieldAt(0).IsNull() ? "" : q.FieldAt(0).AsString(),
                             q.FieldAt(1).IsNull() ? 0 : q.FieldAt(1).AsInteger());
        for (const auto& conta : zeradas) {
            if (!comSaldo.count(conta)) continue;
            // The separator opens the block at the first finding only. An account with balances in
            // two tables is reported twice, once per table.
            if (!achou) dm_.adicionaLinhaMemo(separador);
            achou = true;
            dm_.adicionaLinhaMemo("CONTA CONTÁBIL " + conta.first +
                                  " COM SALDO 0.00 POSSUI DETALHAMENTO COM SALDO QUE DEVE SER ZERADA ANTES DE ENVIAR O "
                                  "ENCERRAMENTO 13. ");
        }
    }
    if (achou) {
        dm_.adicionaLinhaMemo(separador);
        dm_.ControlaAba(1);
    }
}

// Calls the writers in their fixed order and asks for a cancel before each document, so a cancel
// takes effect between documents here.
void TGeracaoMensal::PassosDocumentos() {
    if (dm_.ckCadContabeisChecked && !dm_.CANCELA()) {
        ApagaDescritor("CADASTRO", true);
        if (esc_.cadastros) esc_.cadastros->cadastros(dm_, "N");
    }
    // The resend notes no descriptor for deletion and GravaDescritor has no type for it, so it
    // leaves the month's records alone.
    if (dm_.ckCadContabeisReenvioChecked && !dm_.CANCELA() && esc_.cadastros) esc_.cadastros->cadastros(dm_, "S");
    const int mes = dm_.Mes();
    // Dotted day, month and year, such as "31.03." and the year for March; the closings use 31
    // December. It has to be set before the ledger, current-account and fund writers, which
    // receive it.
    dataFinal_ = mes <= 12 ? Dois(shell::UltimoDiaMes(mes, ano_)) + "." + dm_.MesTexto() + "." + dm_.Ano : "31.12." + dm_.Ano;
    auto contabil = [&] {
        if (dm_.ckContaContabilChecked && !dm_.CANCELA()) GeraContaContabil();
    };
    auto corrente = [&] {
        if (dm_.ckContaCorrenteChecked && !dm_.CANCELA()) GeraContaCorrente();
    };
    // The order decides which document survives a finding, as each stops when the memo has lines:
    // in month 14 a finding of the current accounts holds back the ledger, in the other months it
    // is the reverse.
    if (mes == 14) {
        corrente();
        contabil();
    } else {
        contabil();
        corrente();
    }
    if (dm_.ckConciBancariaChecked && !dm_.CANCELA()) GeraConciliacao();
    if (dm_.ckFundoInvestChecked && !dm_.CANCELA()) GeraFundosInvestimento();
    if (dm_.ckContaContabilChecked || dm_.ckContaCorrenteChecked) VerificaDetalhamentoEncerramento();
}

// Records the month as generated: one row per marked document and entity of the run. It runs in
// ConcluiPacote's transaction, after the old rows are deleted.
void TGeracaoMensal::GravaDescritor(db::Transaction& tr) {
    std::vector<std::string> tipos;
    if (dm_.ckCadContabeisChecked) tipos.push_back("CADASTRO");
    if (dm_.ckContaContabilChecked) tipos.push_back("CONTABIL");
    if (dm_.ckContaCorrenteChecked) tipos.push_back("CORRENTE");
    if (dm_.ckConciBancariaChecked) tipos.push_back("CONCILIA");
    if (dm_.ckFundoInvestChecked) tipos.push_back("FUNDOINV");
    if (tipos.empty()) return;
    const auto entidades = EntidadesDaExecucao();
    db::Query existe(dm_.Conexao());
    existe.SetTransaction(&tr);
    existe.SetSQL("SELECT FIRST 1 1 FROM DESCRITOR WHERE ENTIDADE_QVOR = :E AND MES = :MES AND EXERC = :EXERC AND TIPO = :TIPO" +
                  dm_.FiltraDB("", " AND "));
    db::Query insere(dm_.Conexao());
    insere.SetTransaction(&tr);
    insere.SetSQL("INSERT INTO DESCRITOR (PK_DESCRITOR, DB, ENTIDADE_QVOR, MES, EXERC, TIPO, ARMAZENADO) "
                  "VALUES (-1, :DB, :E, :MES, :EXERC, :TIPO, :ARMAZENADO)");
    for (const auto& tipo : tipos)
        for (int ent : entidades) {
            // The query is opened again for each pair, so its last result is closed before new
            // values are bound.
            existe.Close();
            existe.ParamByName("E").SetInteger(ent);
            existe.ParamByName("MES").SetString(dm_.MesTexto());
            existe.ParamByName("EXERC").SetString(dm_.Ano);
            existe.ParamByName("TIPO").SetString(tipo);
            existe.Open();
            // Rows can remain after the delete: the current accounts clear only the requested
            // entity, while this loop covers all entities of the court code. Such a row is kept as
            // it is, with its stored flag.
            if (!existe.Eof()) continue;
            insere.ParamByName("DB").SetInteger(dm_.GetDB() >= 0 ? dm_.GetDB() : 0);
            insere.ParamByName("E").SetInteger(ent);
            insere.ParamByName("MES").SetString(dm_.MesTexto());
            insere.ParamByName("EXERC").SetString(dm_.Ano);
            insere.ParamByName("TIPO").SetString(tipo);
            // Only these two documents take part in the stored-months answers; they start as "N",
            // and the others have no flag.
            if (tipo == "CONTABIL" || tipo == "CORRENTE")
                insere.ParamByName("ARMAZENADO").SetString("N");
            else
                insere.ParamByName("ARMAZENADO").SetNull();
            insere.ExecSQL();
        }
    existe.Close();
}

// Ends the run in one transaction, with `limpo` telling whether the memo was empty. With findings
// the files are still published and the old records removed, but no new record and no diary lock
// is written. False means that nothing was kept and the user has been told.
bool TGeracaoMensal::ConcluiPacote(shell::TArquivosDaExecucao& arquivos, bool limpo, std::string& textoTrava) {
    db::Transaction tr(dm_.Conexao());
    try {
        db::TransactionGuard guarda(tr);
        ApagaDescritores(tr);
        if (limpo) GravaDescritor(tr);
        arquivos.GravaMarcas(tr);
        if (limpo && (dm_.ckContaContabilChecked || dm_.ckContaCorrenteChecked))
            textoTrava = dm_.GravaTravaDiario(dm_.ENTIDADE, tr);
        // Publishing comes after the database work and before the commit: an SQL error leaves the
        // folder untouched, and a file error still rolls the rows back.
        arquivos.Publica(&tr);
        guarda.Commit();
    } catch (const std::exception& e) {
        // The guard lives inside the try block, so it is gone before this handler runs. Files
        // already renamed are then put back to match the records.
        arquivos.Desfaz();
        // From the specific to the general: a lost connection and a failed file have their own
        // messages, and only what is left shows the exception's text.
        if (ConexaoCaiu()) {
            ConexaoPerdida(arquivos);
            return false;
        }
        if (arquivos.Falha()) {
            FalhaDeArquivo(arquivos);
            return false;
        }
        dm_.TimerAtivo(false);
        const std::string texto = std::string("Não foi possível concluir a geração dos arquivos: ") + e.what();
        dm_.adicionaLinhaMemo("ERRO: " + texto);
        dm_.MsgDialog(texto, kAtencao, ui::TipoDialogo::Aviso);
        dm_.ControlaAba(1);
        return false;
    }
    // Reached only after the commit; until then the files must remain reversible.
    arquivos.Confirma();
    return true;
}

bool TGeracaoMensal::ConexaoCaiu() const { return perdas_.Perdeu() || dm_.Conexao().IsLost(); }

// Tries the server before the run reads anything, so that a connection dropped while the window
// stood idle ends in a message instead of a failure halfway.
bool TGeracaoMensal::ServidorAlcancado() {
    try {
        db::Revalida(dm_.Conexao());
        // The plan connection is opened on demand and is tested only when it is open.
        if (dm_.ConexaoPlano().IsOpen()) db::Revalida(dm_.ConexaoPlano());
    } catch (const std::exception& e) {
        Aviso(datamodules::TextoServidorInalcancado(e));
        return false;
    }
    // Forgets losses noted earlier; otherwise ConexaoCaiu would go on reporting them and end the
    // new run.
    perdas_ = db::MemoriaDePerdas{};
    return true;
}

// Needs a failure noted in `arquivos`, as it reads it without a test. Undoes the run, then
// explains the file error in both the memo and a message.
ResultadoGeracao TGeracaoMensal::FalhaDeArquivo(shell::TArquivosDaExecucao& arquivos) {
    arquivos.Desfaz();
    // ConcluiPacote can only answer false, so this flag lets GerarXML tell a run undone whole
    // (Desfeito) from one that ended with errors.
    desfeito_ = true;
    const auto& f = *arquivos.Falha();
    const int e = f.erro;
    const std::string nome = f.arquivo.filename().string();
    // A full disk and an exhausted quota share one message with advice to free space. For other
    // errors the system's reason is shown, or the recorded reason when there is no error number.
    const std::string texto =
        (e == ENOSPC || e == EDQUOT
             ? "O disco da pasta " + dm_.CAM + " está cheio: não foi possível gravar o arquivo " + nome + "."
             : "Não foi possível gravar o arquivo " + nome + " na pasta " + dm_.CAM + " (" +
                   (e != 0 ? shell::MotivoDoErro(e) : f.motivo) + ").") +
        " Nada foi alterado: os arquivos e os registros do mês ficaram como estavam antes da geração." +
        (e == ENOSPC || e == EDQUOT ? " Libere espaço no disco e gere novamente." : " Corrija o problema e gere novamente.");
    dm_.TimerAtivo(false);
    dm_.adicionaLinhaMemo("ERRO: " + texto);
    dm_.MsgDialog(texto, kAtencao, ui::TipoDialogo::Aviso);
    dm_.ControlaAba(1);
    return ResultadoGeracao::Desfeito;
}

// Also reached from ConcluiPacote after it has called Desfaz, so a second Desfaz has to do no
// harm; the same goes for FalhaDeArquivo.
ResultadoGeracao TGeracaoMensal::ConexaoPerdida(shell::TArquivosDaExecucao& arquivos) {
    arquivos.Desfaz();
    desfeito_ = true;
    const std::string texto = datamodules::kTextoConexaoPerdidaNaGeracao;
    dm_.TimerAtivo(false);
    dm_.adicionaLinhaMemo("ERRO: " + texto);
    dm_.MsgDialog(texto, kAtencao, ui::TipoDialogo::Erro);
    dm_.ControlaAba(1);
    return ResultadoGeracao::Desfeito;
}

// The entry point of a run. Up to the lock on the folder a refusal returns PreCondicao or Ocupada
// with the buttons untouched; from then on the Restaura object gives the screen back on every
// exit. Findings of a document are no exception but lines in the memo, read at the end to choose
// between ComErros and Sucesso.
ResultadoGeracao TGeracaoMensal::GerarXML() {
    if (!ServidorAlcancado()) return ResultadoGeracao::PreCondicao;
    dm_.AtualizaCliente();
    dm_.CALCULA_BALANCETE = true;
    if (!PreChecagens()) return ResultadoGeracao::PreCondicao;
    // The diary checks matter only to the two documents built from the diary; a package of
    // registers, reconciliation or funds skips them.
    if ((dm_.ckContaContabilChecked || dm_.ckContaCorrenteChecked) && (!VerificaLancamentos() || !VerificaArmazenados()))
        return ResultadoGeracao::PreCondicao;
    if (!ConfereArquivosDeOutraEntidade()) return ResultadoGeracao::PreCondicao;

    // Its destructor runs on each return and on the rethrow below. It swallows errors because an
    // exception leaving a destructor ends the program.
    struct Restaura {
        TGeracaoMensal& g;
        ~Restaura() {
            try {
                g.dm_.TimerAtivo(false);
                g.dm_.mostraBotaoGerar(true);
                if (g.esc_.habilitaBotoesPrincipal) g.esc_.habilitaBotoesPrincipal(true);
            } catch (...) {
            }
            db::LiberaMemoriaOciosa();  // the package's largest moment is not kept for the next one
        }
    };
    // One unit of work: the documents wait under their temporary names and the writers' marks wait too,
    // until the end of the run writes the rows, the marks and the files together (see ConcluiPacote). A
    // cancel, a failure or a stop before that leaves the folder and the records as they were.
    shell::TArquivosDaExecucao arquivos(true);
    // The object may serve several runs, and types noted by an earlier one must not be deleted by
    // this one.
    apagar_.clear();
    // what stopped runs left is finished, and the folder is this run's (its lock file); a run of another
    // window or workstation working there now refuses this one before it writes anything
    shell::RemoveTemporariosAbandonados(dm_.CAM, &dm_.Conexao());
    // Marked before looking for others, so of two runs starting together at least one sees the
    // other. The folder's own lock is passed to the test so that the run does not take itself for
    // a rival.
    arquivos.MarcaPasta(dm_.CAM);
    if (shell::HaExecucaoViva(dm_.CAM, arquivos.TravaDaPasta(dm_.CAM))) {
        arquivos.Desfaz();
        Aviso("O pacote deste mês está sendo gerado em outra janela ou estação de trabalho (pasta " + dm_.CAM +
              "). Nada foi alterado. Aguarde o fim daquela geração e gere novamente.");
        return ResultadoGeracao::Ocupada;
    }
    dm_.TimerAtivo(true);
    if (esc_.habilitaBotoesPrincipal) esc_.habilitaBotoesPrincipal(false);
    dm_.mostraBotaoGerar(false);
    Restaura restaura{*this};

    try {
        PassosDocumentos();
    } catch (const AbortoSilencioso&) {
        // The step that threw has already shown its message, so the result alone is returned.
        return ResultadoGeracao::Interrompido;
    } catch (const datamodules::TConexaoPerdida&) {
        return ConexaoPerdida(arquivos);
    } catch (const std::exception&) {
        // a writer's failure leaves the run (and goes to the screen), unless it is one of the whole run
        if (ConexaoCaiu()) return ConexaoPerdida(arquivos);
        // A lost connection or a failed file often surfaces as some other exception from the
        // writer; asking the recorded state gives the user the real cause.
        if (arquivos.Falha()) return FalhaDeArquivo(arquivos);
        throw;
    }
    // a file not written, or the database server gone: no finding about a document, the run is undone whole
    if (ConexaoCaiu()) return ConexaoPerdida(arquivos);
    // Repeated after a normal return, since a writer may have gone on after such a failure without
    // throwing.
    if (arquivos.Falha()) return FalhaDeArquivo(arquivos);

    // Looked at after the failures, so a run that both failed and was cancelled is reported as
    // failed.
    if (dm_.CANCELA()) {
        arquivos.Desfaz();
        // nothing of the run stays: both bars are empty again, not where the cancel found them
        for (Barra b : {Barra::Progresso, Barra::Progtotal}) dm_.atualizaProgressBar(b, 0, 1, false, false);
        dm_.TimerAtivo(false);
        dm_.MsgDialog("Operação cancelada pelo usuário!", kAtencao, ui::TipoDialogo::Aviso);
        return ResultadoGeracao::Cancelado;
    }
    std::string textoTrava;
    // The files are published even with findings, so the user can inspect them, but the month gets
    // no new record and the diary is released instead of locked.
    if (!dm_.MemoVazio()) {
        if (!ConcluiPacote(arquivos, false, textoTrava)) return desfeito_ ? ResultadoGeracao::Desfeito : ResultadoGeracao::ComErros;
        dm_.TimerAtivo(false);
        dm_.MsgDialog("Arquivos gerados, verifique os erros encontrados na aba \"Log Erros\"!", kAtencao, ui::TipoDialogo::Aviso);
        dm_.ControlaAba(1);
        dm_.LIBERA_TRAVA();
        return ResultadoGeracao::ComErros;
    }
    dm_.AtualizaCliente();
    if (!ConcluiPacote(arquivos, true, textoTrava)) return desfeito_ ? ResultadoGeracao::Desfeito : ResultadoGeracao::ComErros;
    dm_.TimerAtivo(false);
    dm_.MsgDialog("Arquivos gerados com sucesso!", kAtencao, ui::TipoDialogo::Informacao);
    // textoTrava was filled inside ConcluiPacote's transaction and is shown only now, when the
    // lock is known to be committed.
    dm_.MostraTravaDiario(textoTrava);
    return ResultadoGeracao::Sucesso;
}

}  // namespace qvor::monthly
