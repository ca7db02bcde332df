/*
 * Builds the two instalment-agreement documents, the register and the period's movements, from
 * database rows. Each public entry point passes its writer to ExecutaEscritor, and both writers
 * take the same path: IniciaEscritor, a query bound to the entity and period, a QuadroPrevidencia
 * that owns the document, one item for each row, then Conclui. The quadro is the shared state, as
 * findings go to it through Erro and every log line is inserted with its current Estado. With no
 * rows the two part ways: the register ends through SemFonte before a quadro exists, while the
 * movements still produce a document holding a declaration.
 */
#include "monthly/previdencia/Parcelamentos.h"

#include <cstdint>
#include <map>
#include <vector>

#include "monthly/RelatorioExecucao.h"
#include "monthly/uDm_Mensais.h"
#include "pension/xml/MURAVE_CADASTRO_PARCELAMENTOS_RPPS_2021_A.h"
#include "pension/xml/MURAVE_PARCELAMENTOS_RPPS_2021_A.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::previdencia {

namespace C = pension::xml::MURAVE_CADASTRO_PARCELAMENTOS_RPPS_2021_A;
namespace M = pension::xml::MURAVE_PARCELAMENTOS_RPPS_2021_A;

namespace {

// Binds :ENT, so it suits only queries that name that parameter. The cast settles on one integer
// type, because long long and int64_t are distinct types on some platforms.
void LigaEntidade(db::Query& q, long long entidade) {
    q.ParamByName("ENT").SetValue(db::Value(static_cast<int64_t>(entidade)));
}

// A null becomes 0 and no finding is recorded, so a row without its agreement number or instalment
// count still goes into the document, with 0 there.
std::uint32_t SemSinal(db::Field& f) { return f.IsNull() ? 0u : static_cast<std::uint32_t>(f.AsInt64()); }

// A date of an agreement: "YYYY-MM-DD"; a missing one is the register's finding for the field and leaves
// the element empty.
std::string DataParcelamento(QuadroPrevidencia& q, db::Field& f, const char* campo) {
    if (!f.IsNull()) return DataDocumento(f.AsDate());
    q.Erro(std::string("\"") + campo + "\" deve ser informada!!!");
    return {};
}

// ---- the register ----

ResultadoPrevidencia Cadastro(TdmMensais& m, const std::string& Mes, const OpcoesPrevidencia& opcoes) {
    // linhas counts the items added to the document, and arquivo is filled only once the quadro
    // exists.
    ResultadoPrevidencia r;
    // 1
    const auto [mes, entidade, mm] = IniciaEscritor(m, Mes);
    const std::string exercicio = std::to_string(m.Exercicio());
    db::Query q(m.Conexao(), "qCadastroParcelamentos");
    // MESENVIO is text with the month in characters 1 to 2 and the year in characters 4 to 7; the
    // third is not compared. "08/2026" therefore matches :MES "08" and :EXERC "2026". The primary
    // key as second sort column keeps the order stable among rows that share an ID.
    q.SetSQL("SELECT A.* FROM ZMV_CADDPARC A WHERE A.EMPRESA = :ENT AND SUBSTRING(A.MESENVIO FROM 1 FOR 2) = :MES "
             "AND SUBSTRING(A.MESENVIO FROM 4 FOR 4) = :EXERC" +
             m.FiltraDB("A", " AND ") + " ORDER BY A.ID, A.PK_ZMV_CADDPARC");
    LigaEntidade(q, entidade);
    // Both period parts are bound as text, since SUBSTRING yields text; mm must keep its leading
    // zero to match.
    q.ParamByName("MES").SetValue(db::Value(mm));
    q.ParamByName("EXERC").SetValue(db::Value(exercicio));
    q.Open();
    // 2
    if (q.Eof()) return SemFonte(m, kCadastroParcelamentos, {SemCadastroParcelamentos(mm), kCadastroDeclaracaoNegativa});
    // 3
    QuadroPrevidencia quadro(m, kCadastroParcelamentos, opcoes, exercicio);
    r.arquivo = quadro.Arquivo();
    // The root is a typed view over the quadro's own node, so what is added through raiz lands in
    // the document that Conclui later receives.
    C::TXMLCadastrodeParcelamentoscomRPPS_t raiz(quadro.Raiz());
    quadro.IniciaDescritor(raiz.Descritor());
    m.atualizaProgressBar(Barra::Progresso, 0, q.RecordCount(), false, false);
    // 4
    if (Cancelado(quadro, r)) return r;
    m.alteraLabel("     Cadastro Parcelamento");
    // 5: every row (not stopped by Cancelar)
    auto informa = [&](const std::string& descricao) { m.Insere(descricao, quadro.Estado()); };
    // Each field follows the same sequence: convert, set the element, log the same text. The log
    // therefore shows exactly what the document carries.
    for (q.First(); !q.Eof(); q.Next()) {
        auto item = raiz.CadastrodeParcelamentocomRPPS().Add();
        const std::uint32_t numero = SemSinal(q.FieldByName("CODMURAVE"));
        item.SetNumerodoParcelamento(numero);
        informa("Número do Parcelamento: " + std::to_string(numero));
        auto& valor = q.FieldByName("VLRPARC");
        // The finding does not skip the row; the item stays and the remaining fields are still
        // filled. Erro comes before informa, so the field's log line is inserted with the state
        // left by the finding.
        if (valor.IsNull()) quadro.Erro("Vlr.Total do Novo Parcelamento não pode ser vazio!!!");
        const std::string total = ValorDocumento(valor);
        item.SetValorTotaldoNovoParcelamento(total);
        informa("Vlr.Total do Novo Parcelamento: " + total);
        const std::string data = DataParcelamento(quadro, q.FieldByName("DTPARC"), "Data do Parcelamento");
        item.SetDatadoParcelamento(data);
        informa("Data do Parcelamento: " + data);
        const std::string vencimento =
            DataParcelamento(quadro, q.FieldByName("DTPARCVENC"), "Data de Vencimento da 1ª Parcela");
        item.SetDatadoVencimentodaPrimeiraParcela(vencimento);
        informa("Data de Venc. da 1ª Parcela: " + vencimento);
        const std::uint32_t parcelas = SemSinal(q.FieldByName("QTDPARC"));
        item.SetQuantidadedeParcelas(parcelas);
        informa("Quantidade de Parcelas: " + std::to_string(parcelas));
        const std::string obs = TextoCampo(q.FieldByName("OBS"));
        // The observation element is created only when there is a note to carry; otherwise the
        // item has none.
        if (NotaPresente(obs)) item.SetObservacao(obs);
        // Runs after the last field, when all findings of this row have been recorded.
        quadro.AplicaEstado();
        m.atualizaProgressBar(Barra::Progresso, -1, -1, true, false);
        ++r.linhas;
    }
    // 6
    return Conclui(quadro, r);
}

// ---- the movements ----

using Definidor = void (M::TXMLParcelamentocomRPPS_t::*)(std::string_view) const;

// One money value of a movement: where it is read, which setter receives it and how it is named.
// Adding a row to a table below is enough to have a value checked, written and logged.
struct ValorMovimento {
    const char* coluna;
    Definidor definidor;
    const char* rotulo;  // the file-log caption; without its ": ", the subject of the emptiness line
};

// The values set before the paid instalments, in this order. The tables are split in two because
// the instalment list, or its declaration, is set between them.
const ValorMovimento kAntesDasParcelas[] = {
    {"SLDINICIAL", &M::TXMLParcelamentocomRPPS_t::SetSaldoAnterior, "Saldo Anterior (Principal): "},
    {"JUR_ATU_MON_ANT", &M::TXMLParcelamentocomRPPS_t::SetJuroseAtualizacaoMonetaria,
     "Juros/At.Monetária (Saldo Anterior): "},
    {"TOTAPREV", &M::TXMLParcelamentocomRPPS_t::SetValorPrevistonoQuadrimestre, "Vlr.Previsto no Quadrim.(Principal): "},
    {"JUR_ATU_MON_PREV", &M::TXMLParcelamentocomRPPS_t::SetJurosAtualizacaoMonetariaeMultaPrevistosnoQuadrimestre,
     "Juros/At.Monetária Previstos Receb. Quadrim.: "},
    {"TOTRECEB", &M::TXMLParcelamentocomRPPS_t::SetValorRecebidonoQuadrimestre, "Vlr. Recebido no Quadrim.(Principal): "},
    {"JUR_ATU_MON_REC", &M::TXMLParcelamentocomRPPS_t::SetJurosAtualizacaoMonetariaRecebidosnoQuadrimestre,
     "Juros/At.Monetária Receb. Quadrim.: "},
    {"JUROS_MULTA_REC", &M::TXMLParcelamentocomRPPS_t::SetJurosMultaemCasodeMoraRecebidosnoQuadrimestre,
     "Juros e Multas de Mora Receb. Quadrim.: "},
};
// The closing balance and its interest, set after the instalments.
const ValorMovimento kDepoisDasParcelas[] = {
    {"SLDFINAL", &M::TXMLParcelamentocomRPPS_t::SetSaldodoParcelamentonoFinalnoQuadrimestre,
     "Saldo Final Parcelamento Quadrim. (Principal): "},
    {"JUR_ATU_MON_SLD", &M::TXMLParcelamentocomRPPS_t::SetJuroseAtualizacaoMonetariaRelativosaoSaldodoParcelamento,
     "Juros/At.Monetária relativo ao Sld. Parcelamento: "},
};

// The movements of the period of the run's entity (aliases A and B), bound :ENT and :MES.
std::string MovimentosDoPeriodo(const TdmMensais& m) {
    // The text starts at FROM and ends inside the WHERE clause, so a caller puts its column list
    // in front and may append further AND conditions or an ORDER BY. Both movement queries use it,
    // which keeps the instalments limited to the same movements as the main rows. The inner join
    // drops a movement whose agreement is not found.
    return " FROM ZMV_MOVDPARC A INNER JOIN ZMV_CADDPARC B ON B.ID = A.IDCADPARC WHERE B.EMPRESA = :ENT AND "
           "A.MESREF = :MES" +
           m.FiltraDB("A", " AND ") + m.FiltraDB("B", " AND ");
}

// The paid instalments of every movement of the period, read once, each movement's in ascending order.
std::map<long long, std::vector<std::uint32_t>> ParcelasPagas(TdmMensais& m, long long entidade, const std::string& mes) {
    // Keyed by the movement's ID. A movement without detail rows gets no key, which is how
    // Movimento recognises that nothing was paid.
    std::map<long long, std::vector<std::uint32_t>> parcelas;
    db::Query q(m.Conexao(), "qParcelasPagas");
    // EXISTS only tests for the movement, so a detail row comes back once however the join inside
    // it multiplies. The ORDER BY alone gives each vector its ascending order; there is no later
    // sort.
    q.SetSQL("SELECT D.ID_MOVDPARC, D.NPARC FROM ZMV_MOVDPARC_DET D WHERE EXISTS (SELECT 1" + MovimentosDoPeriodo(m) +
             " AND A.ID = D.ID_MOVDPARC)" + m.FiltraDB("D", " AND ") + " ORDER BY D.ID_MOVDPARC, D.NPARC ASC");
    LigaEntidade(q, entidade);
    q.ParamByName("MES").SetValue(db::Value(mes));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        parcelas[q.FieldByName("ID_MOVDPARC").AsInt64()].push_back(SemSinal(q.FieldByName("NPARC")));
    return parcelas;
}

// Writes one item for each movement of the period. The quadro and the root are made before the
// test for rows, because an empty period also needs them for its declaration.
ResultadoPrevidencia Movimento(TdmMensais& m, const std::string& Mes, const OpcoesPrevidencia& opcoes) {
    ResultadoPrevidencia r;
    // 1
    const auto [mes, entidade, mm] = IniciaEscritor(m, Mes);
    db::Query q(m.Conexao(), "qMovimentoParcelamentos");
    // the second column is the note's first 1000 characters; A.* repeats the whole note
    q.SetSQL("SELECT B.CODMURAVE, CAST(SUBSTRING(A.OBS FROM 1 FOR 1000) AS VARCHAR(1000)) OBS, A.*" +
             MovimentosDoPeriodo(m) + " ORDER BY A.ID");
    LigaEntidade(q, entidade);
    q.ParamByName("MES").SetValue(db::Value(mm));
    q.Open();
    // 2
    QuadroPrevidencia quadro(m, kMovimentoParcelamentos, opcoes, std::to_string(m.Exercicio()));
    r.arquivo = quadro.Arquivo();
    M::TXMLParcelamentoscomRPPS_t raiz(quadro.Raiz());
    quadro.IniciaDescritor(raiz.Descritor());
    m.atualizaProgressBar(Barra::Progresso, 0, q.RecordCount(), false, false);
    // 3
    if (Cancelado(quadro, r)) return r;
    if (q.Eof()) {
        // 4. The negative declaration; nothing goes to the error log.
        m.MsgDialog(MensagemSemMovimentoParcelamentos(mm), "Informação", ui::TipoDialogo::Informacao);
        // The declaration takes the place of the items, so linhas stays 0 while the run still goes
        // on to Conclui.
        raiz.SetDeclaracao(kDeclaracaoSemParcelamento);
        m.alteraLabel("     Declaração Negativa");
        m.Insere("", kEstadoGerado);
    } else {
        // 5: every row (not stopped by Cancelar)
        const auto pagas = ParcelasPagas(m, entidade, mm);
        auto informa = [&](const std::string& descricao) { m.Insere(descricao, quadro.Estado()); };
        // The table parameter is generic because the two arrays have different lengths, seven and
        // two entries. The row read is the one q currently stands on.
        auto valores = [&](const M::TXMLParcelamentocomRPPS_t& item, const auto& tabela) {
            for (const auto& v : tabela) {
                auto& campo = q.FieldByName(v.coluna);
                const std::string rotulo = v.rotulo;
                // Cuts the closing ": " from the caption: "Saldo Anterior (Principal): " gives
                // "Saldo Anterior (Principal) não pode ser vazio!!!". Every caption must therefore
                // end in exactly those two characters. The loop continues, so one row can record
                // several findings.
                if (campo.IsNull()) quadro.Erro(rotulo.substr(0, rotulo.size() - 2) + " não pode ser vazio!!!");
                const std::string valor = ValorDocumento(campo);
                (item.*(v.definidor))(valor);
                informa(rotulo + valor);
            }
        };
        for (q.First(); !q.Eof(); q.Next()) {
            auto item = raiz.ParcelamentocomRPPS().Add();
            const std::uint32_t numero = SemSinal(q.FieldByName("CODMURAVE"));
            item.SetNumerodoParcelamento(numero);
            informa("Número do Parcelamento: " + std::to_string(numero));
            valores(item, kAntesDasParcelas);
            // ID comes from A.*, as the only column taken from B is CODMURAVE. It is the same key
            // that ParcelasPagas reads as ID_MOVDPARC.
            const auto p = pagas.find(q.FieldByName("ID").AsInt64());
            if (p != pagas.end() && !p->second.empty()) {
                auto numeros = item.NumerodasParcelasPagasnoQuadrimestre();
                for (std::uint32_t n : p->second) numeros.Add(n);
            } else {
                // An item carries either the list of paid numbers or this declaration, never both.
                item.SetDeclaracaoNaoHouveParcelasPagas(kSemParcelasPagas);
            }
            valores(item, kDepoisDasParcelas);
            // Read by position because the result has two columns called OBS. Index 0 is CODMURAVE
            // and index 1 the shortened note, so a column put before it in the SELECT would shift
            // this. PrimeirosCaracteres applies the document's limit again, whatever the length
            // cut in the SQL.
            const std::string obs = PrimeirosCaracteres(TextoCampo(q.FieldAt(1)), kCaracteresObservacaoMovimento);
            if (NotaPresente(obs)) item.SetObservacao(obs);
            quadro.AplicaEstado();
            m.atualizaProgressBar(Barra::Progresso, -1, -1, true, false);
            ++r.linhas;
        }
    }
    // 6
    return Conclui(quadro, r);
}

}  // namespace

// Compares the exact two-digit text, so "4" is not recognised as "04".
std::string NomeQuadrimestre(const std::string& Mes) {
    if (Mes == "04") return "1º Quadrimestre";
    if (Mes == "08") return "2º Quadrimestre";
    if (Mes == "12") return "3º Quadrimestre";
    return {};
}

// Used as the first of the two lines that Cadastro hands to SemFonte when the register has no
// rows.
std::string SemCadastroParcelamentos(const std::string& Mes) {
    return "Cadastro de Parcelamentos não foram definidos para o " + NomeQuadrimestre(Mes) +
           ", clique no botão \"Previdência\" > \"Parcelamentos com RPPS\" > \"Cadastro\" e informe";
}

// The \r characters are the line breaks of the dialog text. The message is only shown; the
// document receives kDeclaracaoSemParcelamento instead.
std::string MensagemSemMovimentoParcelamentos(const std::string& Mes) {
    return "Não foi definido movimento de Parcelamento para o " + NomeQuadrimestre(Mes) + ".\r" +
           "Será gerado arquivo com declaração negativa. \r\r"
           "Caso hava movimentação clique no botão \"Previdência\" > \"Parcelamentos com RPPS\" > \"Movimento\" e informe ";
}

// The lambda captures by reference, which holds because its result is returned from this same call
// while the arguments are still alive.
ResultadoPrevidencia CadParcRPPS(TdmMensais& mensais, const std::string& Mes, const OpcoesPrevidencia& opcoes) {
    return ExecutaEscritor(mensais, [&] { return Cadastro(mensais, Mes, opcoes); });
}

// Takes the same route as CadParcRPPS, so both documents share the handling in ExecutaEscritor.
ResultadoPrevidencia MovParcRPPS(TdmMensais& mensais, const std::string& Mes, const OpcoesPrevidencia& opcoes) {
    return ExecutaEscritor(mensais, [&] { return Movimento(mensais, Mes, opcoes); });
}

}  // namespace qvor::monthly::previdencia
