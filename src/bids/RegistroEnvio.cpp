/*
 * Builds and runs the UPDATE statements that mark records as sent, and hands out the numbers those
 * updates store. Rows queue in a register and are checked against a fixed descriptor table as they
 * are added; the batch number is supplied only when the rows are turned into statements, run or
 * audited. Those three uses build their texts through the same helper, so an audit text matches
 * the SQL that runs. Table and column names come from the descriptors, values travel as
 * parameters. Reserva goes before the transaction starts, then Proximo, then Aplica or Executa;
 * committing or rolling back is left to the caller.
 */
#include "bids/RegistroEnvio.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "DataModules/UCadCli.h"
#include "DataModules/UNumeracao.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

namespace {

// Indexed by the numeric value of DestinoEnvio, so entries must stay in the enum's order: a
// swapped pair would compile and update the wrong table. Trailing members left out are nullptr,
// which ColunaEnvio reports as a missing column. The two VIEWLIQ entries differ in status and date
// but write the same batch column, so the later batch update of a record replaces the earlier one.
const DescritorEnvio kDescritores[] = {
    {"CADLICITACAO", {"NUMLIC"}, "ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"},
    {"CADLIC", {"NUMLIC"}, "ENVIOTCE", "DTENVIO_TCE", "LOTEENVIO_TCE"},
    {"AJUSTE_MURAVE", {"CODAJUSTE"}, "ENVIOU", "DTENVIO", "LOTEENVIO_TCE"},
    {"AJUSTE_MURAVE", {"CODAJUSTE"}, "ENVIOU_TCE_CADOBRA", "DTENVIO_TCE_CADOBRA", "LOTEENVIO_TCE_CADOBRA"},
    {"DESPES", {"PKEMP"}, "ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE", "ENVIO_TIPO_TCE"},
    {"CONTRATOSADITAMENTO", {"CODIGO"}, "ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE", nullptr, "CODTCE"},
    {"AJUSTE_MURAVE_EXECUCAO", {"ID"}, "ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"},
    {"VIEWLIQ", {"PKEMP", "NUMSUB"}, "ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"},
    {"VIEWLIQ", {"PKEMP", "NUMSUB"}, "ENVIOU_DOC_TCE", "DTENVIO_DOC_TCE", "LOTEENVIO_TCE"},
    {"NOTA", {"PKEMP", "NUMSUB"}, "ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"},
    {"VIEWLIQ_DOCFISCAL", {"PKEMP", "NUMSUB"}, "ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"},
    {"DESSUB", {"PKEMP", "NUMSUB"}, "ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"},
};

// Indexed by the numeric value of ContadorEnvio, in the enum's order. The first flag drops the
// partition condition, the second reads the column as text. DESSUB appears twice for the same
// column because the two counters number it over different scopes.
const DescritorContador kContadores[] = {
    {"CADLICITACAO", "LOTEENVIO_TCE", true, true},
    {"AJUSTE_MURAVE", "LOTEENVIO_TCE", false, true},
    {"AJUSTE_MURAVE", "LOTEENVIO_TCE_CADOBRA", false, false},
    {"DESPES", "LOTEENVIO_TCE", false, false},
    {"CONTRATOSADITAMENTO", "LOTEENVIO_TCE", false, false},
    {"AJUSTE_MURAVE_EXECUCAO", "LOTEENVIO_TCE", false, false},
    {"VIEWLIQ", "LOTEENVIO_TCE", false, false},
    {"DESSUB", "LOTEENVIO_TCE", true, false},
    {"CONTRATOSADITAMENTO", "CODTCE", false, true},
    {"DESSUB", "LOTEENVIO_TCE", false, false},
};

// Parameter name for each key position; a descriptor with a fourth key column would need a name
// here and a larger pointer array in Executa.
const char* const kParametrosChave[] = {"CHAVEVALOR", "CHAVEVALOR2", "CHAVEVALOR3"};

}  // namespace

const DescritorEnvio& Descritor(DestinoEnvio destino) { return kDescritores[static_cast<int>(destino)]; }

const char* ColunaEnvio(DestinoEnvio destino, CampoEnvio campo) {
    const DescritorEnvio& d = Descritor(destino);
    const char* c = nullptr;
    switch (campo) {
        case CampoEnvio::Status: c = d.status; break;
        case CampoEnvio::Data: c = d.data; break;
        case CampoEnvio::Lote: c = d.lote; break;
        case CampoEnvio::TipoEnvio: c = d.tipoEnvio; break;
        case CampoEnvio::CodigoTCE: c = d.codigoTCE; break;
    }
    // Reached for the optional columns: TipoEnvio exists only for DESPES and CodigoTCE only for
    // CONTRATOSADITAMENTO.
    if (!c) throw std::invalid_argument(std::string("Coluna de envio inexistente em ") + d.tabela);
    return c;
}

const DescritorContador& Descritor(ContadorEnvio contador) { return kContadores[static_cast<int>(contador)]; }

// Static because it has to run before the transaction starts, ahead of any number being taken. It
// reserves whole tables, so two counters on one table, such as LoteAditamento and
// CodigoTCEAditamento, pass that table twice.
void TContadoresEnvio::Reserva(db::Transaction& tr, const std::vector<ContadorEnvio>& contadores) {
    for (ContadorEnvio c : contadores) datamodules::ReservaNumeracao(tr, Descritor(c).tabela);
}

std::int64_t TContadoresEnvio::Proximo(ContadorEnvio contador) {
    // Later numbers come from memory, not from the table: the row that will hold the previous
    // number may not be written yet, and a second query could then answer the same number. If the
    // first call gives 41, the next gives 42 without a query.
    if (auto it = ultimos_.find(contador); it != ultimos_.end()) return ++it->second;
    const DescritorContador& d = Descritor(contador);
    std::string condicao;
    std::vector<std::pair<std::string, db::Value>> parametros;
    // A negative partition means no partition filter, so even a partition counter then numbers
    // over the whole table.
    if (!d.todaTabela && particao_ >= 0) {
        condicao = "DB = :DB";
        parametros.emplace_back("DB", db::Value(static_cast<std::int64_t>(particao_)));
    }
    const std::int64_t n = datamodules::ProximoNumero(
        tr_, d.tabela, d.coluna, condicao, parametros,
        d.texto ? datamodules::ColunaNumeracao::Texto : datamodules::ColunaNumeracao::Numero);
    ultimos_[contador] = n;
    return n;
}

// Rejects a bad row when it is queued, before any SQL exists. At least one key is required, since
// the statement would otherwise have no "where" for the partition filter's AND to follow. Fewer
// keys than the descriptor lists are accepted: a VIEWLIQ row with PKEMP alone updates every NUMSUB
// of that PKEMP in the partition.
void TRegistroEnvio::Adiciona(LinhaRegistro linha) {
    const DescritorEnvio& d = Descritor(linha.destino);
    ColunaEnvio(linha.destino, linha.campo);  // the kind has the column
    if (linha.chaves.empty() || linha.chaves.size() > d.chaves.size())
        throw std::invalid_argument(std::string("Chaves do registro de envio não conferem com ") + d.tabela);
    linhas_.push_back(std::move(linha));
}

// Keys that do not fit throw on the first Adiciona, before any of the three rows is queued. The
// batch row is stored with an empty value and valorDoLote set, because the number is not known
// yet; the keys are moved only in this last use.
void TRegistroEnvio::MarcaEnviado(DestinoEnvio destino, std::vector<std::string> chaves, const std::string& data) {
    Adiciona({destino, chaves, CampoEnvio::Status, "S"});
    Adiciona({destino, chaves, CampoEnvio::Data, data});
    Adiciona({destino, std::move(chaves), CampoEnvio::Lote, {}, true});
}

namespace {

// The statement of a row for the partition of `cadCli`: it depends only on the row's kind, column and number
// of keys.
std::string SqlDaLinha(const LinhaRegistro& l, datamodules::TCadCli& cadCli) {
    const DescritorEnvio& d = Descritor(l.destino);
    const std::string tabela = d.tabela;
    std::string sql = "update " + tabela + " set " + ColunaEnvio(l.destino, l.campo) + " = :CAMPOVALOR";
    // The leading comma continues the "set" list, so this has to come before the "where".
    if (tabela == "CADLICITACAO") sql += ", CADLIC = 'S' ";
    // Key i pairs the descriptor's column i with parameter name i. A DESSUB status row with two
    // keys gives "update DESSUB set ENVIOU_TCE = :CAMPOVALOR where PKEMP = :CHAVEVALOR AND NUMSUB
    // = :CHAVEVALOR2", followed by the partition filter.
    for (std::size_t i = 0; i < l.chaves.size(); ++i)
        sql += std::string(i == 0 ? " where " : " AND ") + d.chaves[i] + " = :" + kParametrosChave[i];
    sql += cadCli.FiltraDB(tabela, "AND");
    return sql;
}

// A value set explicitly wins over the batch number, even on a batch row. The result refers to the
// row or to `lote`, so both must outlive its use.
const std::string& ValorDaLinha(const LinhaRegistro& l, const std::string& lote) {
    return l.valorDoLote && l.valor.empty() ? lote : l.valor;
}

// The statement texts of a register's rows, each made once for its kind of row.
class TextosDoRegistro {
public:
    TextosDoRegistro(datamodules::TCadCli& cadCli, std::int64_t lote) : cadCli_(cadCli), lote_(std::to_string(lote)) {}
    // The returned reference stays valid while this object lives, since std::map does not move its
    // nodes; Executa relies on that and uses the address as a key.
    const std::string& Sql(const LinhaRegistro& l) {
        // Packs kind, column and key count into one number without collisions, as long as there
        // are at most 8 CampoEnvio values and 3 keys. Pagamento (11), Data (1) and two keys give
        // (11 * 8 + 1) * 4 + 2 = 358.
        const int forma = (static_cast<int>(l.destino) * 8 + static_cast<int>(l.campo)) * 4 + static_cast<int>(l.chaves.size());
        auto it = textos_.find(forma);
        if (it == textos_.end()) it = textos_.emplace(forma, SqlDaLinha(l, cadCli_)).first;
        return it->second;
    }
    const std::string& Lote() const { return lote_; }
    ComandoRegistro Comando(const LinhaRegistro& l) {
        ComandoRegistro c;
        c.sql = Sql(l);
        c.parametros = Parametros(l);
        c.auditoria = TextoComValores(c.sql, c.parametros);
        return c;
    }
    std::string Auditoria(const LinhaRegistro& l) { return TextoComValores(Sql(l), Parametros(l)); }

private:
    std::vector<std::pair<std::string, std::string>> Parametros(const LinhaRegistro& l) const {
        std::vector<std::pair<std::string, std::string>> p;
        p.reserve(1 + l.chaves.size());
        p.emplace_back("CAMPOVALOR", ValorDaLinha(l, lote_));
        for (std::size_t i = 0; i < l.chaves.size(); ++i) p.emplace_back(kParametrosChave[i], l.chaves[i]);
        return p;
    }

    datamodules::TCadCli& cadCli_;
    const std::string lote_;
    std::map<int, std::string> textos_;
};

}  // namespace

// Runs nothing: it returns the statements, parameters and audit texts for the caller to use.
std::vector<ComandoRegistro> TRegistroEnvio::Comandos(datamodules::TCadCli& cadCli, std::int64_t lote) const {
    std::vector<ComandoRegistro> r;
    r.reserve(linhas_.size());
    TextosDoRegistro textos(cadCli, lote);
    for (const LinhaRegistro& l : linhas_) r.push_back(textos.Comando(l));
    return r;
}

void TRegistroEnvio::Executa(db::Transaction& tr, datamodules::TCadCli& cadCli, std::int64_t lote,
                             std::vector<std::string>* auditoria) const {
    // one statement per text, prepared once and run for every row that uses it, its parameters found once;
    // each row's values are bound as it runs, so that a long register holds no more than its rows
    struct Preparada {
        std::unique_ptr<db::Query> q;
        // Slot 0 is the new value, slots 1 to 3 the keys. The pointers refer to parameters of `q`,
        // so they are good only as long as that query exists.
        db::Param* parametros[4] = {};
    };
    TextosDoRegistro textos(cadCli, lote);
    // Keyed by the address of the cached text, which avoids comparing long strings on each row.
    // `textos` is declared first and so outlives these keys.
    std::map<const std::string*, Preparada> preparadas;
    for (const LinhaRegistro& l : linhas_) {
        const std::string& sql = textos.Sql(l);
        Preparada& p = preparadas[&sql];
        if (!p.q) {
            p.q = std::make_unique<db::Query>(tr.GetConnection(), "SQL");
            p.q->SetTransaction(&tr);
            p.q->SetSQL(sql);
            p.parametros[0] = &p.q->ParamByName("CAMPOVALOR");
            for (std::size_t i = 0; i < l.chaves.size(); ++i) p.parametros[i + 1] = &p.q->ParamByName(kParametrosChave[i]);
        }
        p.parametros[0]->SetString(ValorDaLinha(l, textos.Lote()));
        // Rows that share a statement have the same number of keys, because the count is part of
        // the cache key, so each slot used here was filled at preparation.
        for (std::size_t i = 0; i < l.chaves.size(); ++i) p.parametros[i + 1]->SetString(l.chaves[i]);
        p.q->ExecSQL();
        // Added only after the statement ran; when ExecSQL throws, the failing row leaves no text,
        // but those of earlier rows stay in the caller's list.
        if (auditoria) auditoria->push_back(textos.Auditoria(l));
    }
}

std::vector<std::string> TRegistroEnvio::Aplica(db::Transaction& tr, datamodules::TCadCli& cadCli, std::int64_t lote) const {
    std::vector<std::string> auditoria;
    auditoria.reserve(linhas_.size());
    Executa(tr, cadCli, lote, &auditoria);
    return auditoria;
}

// Rebuilds the texts from the queued rows, so they match what was executed only if rows, partition
// and `lote` are unchanged since then; it must come before Limpa.
void TRegistroEnvio::ParaCadaAuditoria(datamodules::TCadCli& cadCli, std::int64_t lote,
                                       const std::function<void(const std::string&)>& f) const {
    TextosDoRegistro textos(cadCli, lote);
    for (const LinhaRegistro& l : linhas_) f(textos.Auditoria(l));
}

std::string TextoComValores(const std::string& sql, const std::vector<std::pair<std::string, std::string>>& valores) {
    std::string r = sql;
    // longer names first, so ":CHAVEVALOR" does not eat ":CHAVEVALOR2"
    std::vector<const std::pair<std::string, std::string>*> ordem;
    ordem.reserve(valores.size());
    for (const auto& v : valores) ordem.push_back(&v);
    std::sort(ordem.begin(), ordem.end(), [](const auto* a, const auto* b) { return a->first.size() > b->first.size(); });
    std::string citado, marca;
    for (const auto* par : ordem) {
        const auto& [nome, valor] = *par;
        citado = "'";
        // Doubles each quote inside the value, as SQL literals require: O'Neil becomes 'O''Neil'.
        for (char ch : valor) {
            citado += ch;
            if (ch == '\'') citado += ch;
        }
        citado += "'";
        marca = ":";
        marca += nome;
        // Replaces every occurrence, and resumes after the inserted literal so that a value
        // containing its own marker is not expanded again without end.
        for (std::size_t p = r.find(marca); p != std::string::npos; p = r.find(marca, p + citado.size()))
            r.replace(p, marca.size(), citado);
    }
    return r;
}

}  // namespace qvor::bids
