// Services of the main data module: generated-file log, entity groups, ledger locks, correlations and the
// current-account balance SQL.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "DataModules/UQVORCommit.h"
#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/ConexaoPropria.h"
#include "platform/db/DateTime.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"

namespace qvor::datamodules {
namespace {

// An empty text is refused explicitly, because all_of is true for an empty range. The unsigned
// char parameter keeps accented bytes from reaching isdigit as negative values.
bool SoDigitos(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A whole number given as text (blanks around it allowed); raises std::invalid_argument otherwise.
int64_t Inteiro(const std::string& texto, const char* oque) {
    const std::string t = os::Aparar(texto);
    // A leading minus is set aside before the digits are checked, so "-12" passes while "-" alone
    // and "+12" are refused.
    const bool negativo = !t.empty() && t[0] == '-';
    // At most 18 characters, sign included, always fit in 64 bits, so stoll cannot overflow.
    if (!SoDigitos(negativo ? t.substr(1) : t) || t.size() > 18)
        throw std::invalid_argument(std::string(oque) + " inválido: " + texto);
    return std::stoll(t);
}

// Reduces a formatted code to its bare digits: "1.2.3" becomes "123", and a text without digits
// becomes empty.
std::string Digitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) r += c;
    return r;
}

// Translates the lock type into a column name. The name is pasted into SQL, so it comes from fixed
// texts and never from the caller; an unknown type gives null, on which the lock routines return
// without doing anything.
const char* ColunaTrava(const std::string& tipo) {
    if (tipo == "TDO") return "TRAVADIARIO";
    if (tipo == "TRA") return "TRAVA";
    return nullptr;
}

// "DD/MM/YYYY" -> date; raises the conversion error for another text.
db::TDateTime DataBR(const std::string& texto) {
    // The text runs day, month, year while EncodeDate expects year first, hence the reversed
    // arguments below.
    int d = 0, m = 0, a = 0;
    char b1 = 0, b2 = 0;
    std::istringstream in(os::Aparar(texto));
    if (!(in >> d >> b1 >> m >> b2 >> a) || b1 != '/' || b2 != '/')
        throw std::invalid_argument("'" + texto + "' is not a valid date");
    return db::EncodeDate(a, m, d);
}

// A query that runs in `tr` (active) for the life of the object.
struct NaTransacao {
    db::Query& q;
    db::Transaction* anterior;
    // The module's queries are shared, so the transaction found on the query is remembered and put
    // back by the destructor, also when the work in between throws.
    NaTransacao(db::Query& qq, db::Transaction& tr) : q(qq), anterior(qq.GetTransaction()) { q.SetTransaction(&tr); }
    ~NaTransacao() { q.SetTransaction(anterior); }
};

// A lock routine in the caller's transaction or in one of its own (committed at its end, rolled back on a
// failure): `corpo(aux, atu)` with the module's look-up and update queries, or, for a transaction of another
// connection (a run on a connection of its own), queries of that connection.
template <class Corpo>
auto NaTransacaoDaTrava(TDM& dm, db::Transaction* tr, Corpo corpo) {
    // This transaction is always constructed but started only when the caller gave none, so
    // IsActive in the catch block also tells whether there is something of our own to roll back.
    db::Transaction propria(dm.Conexao);
    db::Transaction& t = tr ? *tr : propria;
    try {
        if (!tr) propria.Start();
        // A query can only run in a transaction of its own connection. When the caller's belongs
        // to another one, the module's shared queries are left alone and the two local ones do the
        // work.
        const bool outra = &t.GetConnection() != &dm.Conexao;
        db::Query auxPropria(t.GetConnection(), "CdsAuxTrava"), atuPropria(t.GetConnection(), "QrAtualizaTrava");
        db::Query& aux = outra ? static_cast<db::Query&>(auxPropria) : dm.CdsAux;
        db::Query& atu = outra ? static_cast<db::Query&>(atuPropria) : dm.QrAtualiza;
        // Destruction runs in reverse order: f, declared last, finishes with aux before a and u
        // give the former transactions back.
        NaTransacao a(aux, t), u(atu, t);
        FechaConsulta f{aux};
        aux.Close();
        // A body without a result has nothing to hold over the commit, so it needs a branch of its
        // own; a void value could not be stored in a variable.
        if constexpr (std::is_void_v<decltype(corpo(aux, atu))>) {
            corpo(aux, atu);
            if (!tr) propria.Commit();
        } else {
            // The answer is returned only after the commit. If the commit fails, the caller gets
            // the exception and not a result that was never stored.
            auto resposta = corpo(aux, atu);
            if (!tr) propria.Commit();
            return resposta;
        }
    } catch (...) {
        // A transaction passed in by the caller is left as it is; after the rethrow the caller
        // decides whether to roll it back.
        if (propria.IsActive()) propria.Rollback();
        throw;
    }
}

// Opens the lock dates `coluna` of the entities a lock routine touches: all those the client's runs take, or
// one; answers the condition that picks them (for its update).
std::string AbreTravas(const TDM& dm, db::Query& aux, const char* coluna, const std::string& empresa, bool todas) {
    // The parentheses around the OR are needed: without them the partition condition would bind to
    // the second alternative alone, and flagged entities of other partitions would be taken too.
    const std::string onde =
        todas ? " WHERE (GERA_MURAVE = 'S' OR EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI" + dm.FiltraDB("CADCLI", "WHERE") +
                    "))" + dm.FiltraDB("TABEMPRESA", "AND")
              : " WHERE EMPRESA = :EMPRESA" + dm.FiltraDB("TABEMPRESA", "AND");
    AtribuiSQL(aux, std::string("SELECT EMPRESA, ") + coluna + " FROM TABEMPRESA" + onde);
    // The parameter is bound for this select only. The returned condition still contains :EMPRESA,
    // so a caller that reuses it for one entity has to bind it again.
    if (!todas) aux.ParamByName("EMPRESA").SetInteger(Inteiro(empresa, "Código da entidade"));
    aux.Open();
    return onde;
}

}  // namespace

// Zeros are added on the right up to the configured number of digits: with 9 digits "1234" becomes
// "123400000". An account already that long or longer is returned unchanged.
std::string CompletaContaComZeros(const std::string& conta) {
    std::string r = conta;
    const auto digitos = static_cast<size_t>(GlobaisBaseDados().DigitosConta);
    while (r.size() < digitos) r += '0';
    return r;
}

std::string TDM::Estado() {
    // The client query must be open before its record is read; without a client row the state is
    // empty.
    AbreCliente();
    return QrCliente.Eof() ? std::string() : QrCliente.FieldByName("EST").AsString();
}

bool TDM::MURAVE4_CARREGA_ARQ(const std::string& arquivo, db::TDateTime data, db::TDateTime hora, db::Transaction* tr,
                              std::string* motivo) {
    FechaConsulta f{CdsArqMurave};
    // A log dataset that is not open means there is nothing to record, which counts as success.
    if (!CdsArqMurave.IsOpen()) return true;
    db::Transaction propria(Conexao);
    try {
        // The file is checked before a transaction starts, so a missing or unreadable one fails
        // without touching the database.
        if (!std::ifstream(arquivo, std::ios::binary)) throw std::runtime_error("Arquivo não encontrado: " + arquivo);
        db::Transaction& t = tr ? *tr : propria;
        if (!tr) propria.Start();
        // the file's bytes are stored once, and every record the file carried gets its log row naming them
        // (MURAVE4_ARQUIVOS shows each row with those bytes)
        struct Envio {
            // A copy of one log row, taken so that the rows can be sorted and grouped away from
            // the dataset. The optional members keep a null apart from an empty text or a zero.
            std::optional<double> codigo;
            std::int64_t db = 0;
            std::optional<std::string> tabela, chave, chave2, chave3, usuario;
        };
        std::vector<Envio> envios;
        const db::Field* campoDB = CdsArqMurave.FindField("DB");
        auto texto = [](const db::Field& c) { return c.IsNull() ? std::nullopt : std::optional<std::string>(c.AsString()); };
        for (CdsArqMurave.First(); !CdsArqMurave.Eof(); CdsArqMurave.Next()) {
            // Only rows added to the dataset are written; rows that were loaded with it are
            // already in the log.
            if (CdsArqMurave.RowStatus() != db::UpdateStatus::Inserted) continue;
            Envio e;
            const db::Field& codigo = CdsArqMurave.FieldByName("CODIGO");
            if (!codigo.IsNull()) e.codigo = codigo.AsFloat();
            // The client's partition takes precedence when it is 0 or higher. Otherwise the row's
            // own DB value is used if that column exists and is filled, and 0 remains as the last
            // resort.
            if (CADCLI && CADCLI->DB() >= 0) e.db = CADCLI->DB();
            else if (campoDB && !campoDB->IsNull()) e.db = campoDB->AsInteger();
            e.tabela = texto(CdsArqMurave.FieldByName("TABELA"));
            e.chave = texto(CdsArqMurave.FieldByName("CHAVE"));
            e.chave2 = texto(CdsArqMurave.FieldByName("CHAVE2"));
            e.chave3 = texto(CdsArqMurave.FieldByName("CHAVE3"));
            e.usuario = texto(CdsArqMurave.FieldByName("USUARIO"));
            envios.push_back(std::move(e));
        }
        // written in the order of table and key (an empty value first), as the log lists them
        std::stable_sort(envios.begin(), envios.end(), [](const Envio& a, const Envio& b) {
            return std::tie(a.tabela, a.chave) < std::tie(b.tabela, b.chave);
        });
        // Without new rows the file's content is not stored either, so no content is left without
        // a log row pointing to it.
        if (!envios.empty()) {
            db::Query q(Conexao, "QrArqMuraveConteudo");
            q.SetTransaction(&t);
            q.SetSQL("INSERT INTO MURAVE4_ARQUIVOS_CONTEUDO (ARQUIVO) VALUES (:ARQUIVO) RETURNING CODIGO");
            // read from the file as it is stored, never held whole (a batch's file can be large)
            q.ParamByName("ARQUIVO").SetBytesDeArquivo(arquivo);
            // The insert is opened like a select because RETURNING yields a row; its CODIGO is
            // read before closing and links the log rows to the content.
            q.Open();
            const std::int64_t codigoConteudo = q.FieldByName("CODIGO").AsInt64();
            q.Close();
            // the log rows in blocks of rows per statement (one block statement for each block size used)
            constexpr std::size_t kPorBloco = 50;
            // Builds one statement that inserts n rows: three shared inputs, then seven per row
            // whose names end in the row's index, C0 to U0, C1 to U1 and so on. A full block of 50
            // rows has 3 + 7 * 50 = 353 parameters.
            auto bloco = [](std::size_t n) {
                std::string entrada = "DATA DATE = :DATA, HORA TIME = :HORA, CONTEUDO BIGINT = :CONTEUDO";
                std::string corpo;
                for (std::size_t k = 0; k < n; ++k) {
                    const std::string i = std::to_string(k);
                    entrada += ", C" + i + " DOUBLE PRECISION = :C" + i + ", D" + i + " INTEGER = :D" + i + ", T" + i +
                               " VARCHAR(30) = :T" + i + ", K" + i + " VARCHAR(60) = :K" + i + ", L" + i +
                               " VARCHAR(60) = :L" + i + ", M" + i + " VARCHAR(60) = :M" + i + ", U" + i +
                               " VARCHAR(30) = :U" + i;
                    corpo += " INSERT INTO MURAVE4_ARQUIVOS_ENVIOS (CODIGO, DB, TABELA, CHAVE, CHAVE2, CHAVE3, USUARIO, "
                             "DATA, HORA, CONTEUDO) VALUES (:C" + i + ", :D" + i + ", :T" + i + ", :K" + i + ", :L" + i +
                             ", :M" + i + ", :U" + i + ", :DATA, :HORA, :CONTEUDO);";
                }
                return "EXECUTE BLOCK (" + entrada + ") AS BEGIN" + corpo + " END";
            };
            auto valor = [](db::Param& p, const std::optional<std::string>& v) {
                if (v) p.SetString(*v);
                else p.SetNull();
            };
            // a block statement with its parameters found once: the three shared ones, then seven per row
            struct Bloco {
                // The pointers refer to parameters owned by q, so they are collected after its
                // text is set and hold only while that text stays. That is why full and partial
                // blocks have a Bloco each instead of sharing one with changing SQL.
                explicit Bloco(db::Connection& c) : q(c, "QrArqMuraveEnvio") {}
                db::Query q;
                std::vector<db::Param*> parametros;
            };
            Bloco cheio(Conexao), resto(Conexao);
            for (Bloco* b : {&cheio, &resto}) b->q.SetTransaction(&t);
            for (std::size_t inicio = 0; inicio < envios.size(); inicio += kPorBloco) {
                // With 120 rows the loop runs at 0, 50 and 100: two full blocks through cheio,
                // then 20 rows through resto. Only the last block can be smaller, so the text of
                // resto is built for one size and used once.
                const std::size_t n = std::min(kPorBloco, envios.size() - inicio);
                Bloco& b = n == kPorBloco ? cheio : resto;
                if (b.q.SQL().empty()) {
                    b.q.SetSQL(bloco(n));
                    // The order of collection is a contract with the code below: date, time and
                    // content take positions 0 to 2, and the seven letters of a row match r[0] to
                    // r[6].
                    for (const char* nome : {"DATA", "HORA", "CONTEUDO"}) b.parametros.push_back(&b.q.ParamByName(nome));
                    for (std::size_t k = 0; k < n; ++k)
                        for (const char* letra : {"C", "D", "T", "K", "L", "M", "U"})
                            b.parametros.push_back(&b.q.ParamByName(letra + std::to_string(k)));
                }
                db::Param* const* p = b.parametros.data();
                // Date and time are stored in separate columns, so each argument is reduced to its
                // own part.
                p[0]->SetDate(db::DateOf(data));
                p[1]->SetDateTime(db::TimeOf(hora));
                p[2]->SetInteger(codigoConteudo);
                for (std::size_t k = 0; k < n; ++k) {
                    const Envio& e = envios[inicio + k];
                    // Skips the three shared parameters and the earlier rows: row 2 starts at
                    // position 3 + 7 * 2 = 17.
                    db::Param* const* r = p + 3 + 7 * k;
                    if (e.codigo) r[0]->SetFloat(*e.codigo);
                    else r[0]->SetNull();
                    r[1]->SetInteger(e.db);
                    valor(*r[2], e.tabela);
                    valor(*r[3], e.chave);
                    valor(*r[4], e.chave2);
                    valor(*r[5], e.chave3);
                    valor(*r[6], e.usuario);
                }
                b.q.ExecSQL();
            }
        }
        // With a caller's transaction nothing is committed here; the log then becomes permanent or
        // vanishes together with the caller's work.
        if (!tr) propria.Commit();
        // the rows are in the log: nothing of them stays pending
        CdsArqMurave.CancelUpdates();
        return true;
    } catch (const std::exception& e) {
        // Only our own transaction is rolled back. With the caller's, part of the log may already
        // be written when false is returned, so the caller has to decide what becomes of it.
        if (propria.IsActive()) propria.Rollback();
        // The pending rows are dropped on failure too, so another attempt needs the dataset filled
        // again.
        CdsArqMurave.CancelUpdates();
        if (motivo) *motivo = e.what();
        shell::MostraMensagem(std::string("Erro ao Gravar Log dos Arquivos !!!") + "\r" + e.what(), ui::TipoDialogo::Erro,
                              ui::Botoes{ui::Botao::OK});
        return false;
    }
}

// Answers a bracketed list for an SQL IN, holding the entities that share the client entity's
// CODMURAVE. If the client's entity is 1, entity 2 is flagged with the same code and entity 3 with
// another, the result is "(1,2)".
std::string TDM::UG_MESMO_COD_MURAVE() {
    AbreCliente();
    const std::string propria = QrCliente.Eof() ? std::string() : QrCliente.FieldByName("EMPRESA").AsString();
    FechaConsulta f{cdsUG};
    cdsUG.Close();
    cdsUG.SetSQL("SELECT * FROM TABEMPRESA" + FiltraDB("TABEMPRESA", "WHERE"));
    cdsUG.Open();
    std::string codigo;
    // If the client's entity is not found the code stays empty, and the loop then compares against
    // an empty code.
    if (cdsUG.Locate("EMPRESA", db::Value(static_cast<int64_t>(std::atoll(propria.c_str())))))
        codigo = cdsUG.FieldByName("CODMURAVE").AsString();
    std::string lista;
    for (cdsUG.First(); !cdsUG.Eof(); cdsUG.Next()) {
        const std::string empresa = cdsUG.FieldByName("EMPRESA").AsString();
        // The client's own entity is taken when its type is 1; an entity flagged with GERA_MURAVE
        // is taken whichever it is. Both must still carry the same code.
        const bool tomada = (cdsUG.FieldByName("TIPO").AsString() == "1" && empresa == propria) ||
                            cdsUG.FieldByName("GERA_MURAVE").AsString() == "S";
        if (tomada && cdsUG.FieldByName("CODMURAVE").AsString() == codigo) lista += (lista.empty() ? "" : ",") + empresa;
    }
    // The list falls back to the client's own entity, so that IN receives a value when no entity
    // qualified.
    if (lista.empty()) lista = propria;
    return "(" + lista + ")";
}

// Clears the lock dates and answers the latest one as text, or an empty text if none was set or
// the type is unknown. That answer is meant to be handed back to RestauraTrava, and the single
// dates are kept in travasSalvas_ for it.
std::string TDM::LiberaTrava(const std::string& tipo, const std::string& empresa, bool todas, db::Transaction* tr) {
    const char* coluna = ColunaTrava(tipo);
    if (!coluna) return {};
    auto& salvas = travasSalvas_[tipo == "TDO" ? 1 : 0];
    return NaTransacaoDaTrava(*this, tr, [&](db::Query& aux, db::Query& atu) {
        const std::string onde = AbreTravas(*this, aux, coluna, empresa, todas);
        db::TDateTime maior = 0;
        bool algum = false;
        // A run over all entities starts a new record of saved dates; a run for one entity
        // replaces just that entity's entry.
        if (todas) salvas.clear();
        for (aux.First(); !aux.Eof(); aux.Next()) {
            const db::Field& d = aux.FieldByName(coluna);
            const std::string ent = aux.FieldByName("EMPRESA").AsString();
            // An entity without a lock is remembered with an empty text, so that restoring can
            // tell it had none.
            salvas[ent] = d.IsNull() ? std::string() : db::FormatDateBR(d.AsDate());
            if (!d.IsNull() && (!algum || d.AsDate() > maior)) maior = d.AsDate(), algum = true;
        }
        aux.Close();
        std::string resposta = algum ? db::FormatDateBR(maior) : std::string();
        // When no date was found there is nothing to clear and the update is skipped.
        if (!resposta.empty()) {
            atu.Close();
            AtribuiSQL(atu, std::string("UPDATE TABEMPRESA SET ") + coluna + " = NULL" + onde);
            // The condition came from AbreTravas with its parameter still open, and it is now part
            // of another query.
            if (!todas) atu.ParamByName("EMPRESA").SetInteger(Inteiro(empresa, "Código da entidade"));
            atu.ExecSQL();
        }
        return resposta;
    });
}

void TDM::RestauraTrava(const std::string& tipo, const std::string& empresa, const std::string& salva, bool todas,
                        db::Transaction* tr) {
    const char* coluna = ColunaTrava(tipo);
    if (!coluna) return;
    auto& salvas = travasSalvas_[tipo == "TDO" ? 1 : 0];
    NaTransacaoDaTrava(*this, tr, [&](db::Query& aux, db::Query& atu) {
        // Only the opened dates are needed; the returned condition is unused because the update
        // below works entity by entity.
        AbreTravas(*this, aux, coluna, empresa, todas);
        const std::string particao = FiltraDB("TABEMPRESA", "AND");
        // the lifted text restores each entity's own date; another date moves each one forward to it
        db::TDateTime maiorSalva = 0;
        for (const auto& [e, d] : salvas)
            if (!d.empty()) maiorSalva = std::max(maiorSalva, DataBR(d));
        // Suppose entity A was saved with day 10 and entity B with day 20 of a month. LiberaTrava
        // answered day 20, so getting day 20 back gives A its 10 and B its 20. Getting day 25 is a
        // new lock, and both move to 25.
        const bool restaurando = todas && !salva.empty() && !salvas.empty() && DataBR(salva) == maiorSalva;
        struct Alvo {
            int64_t empresa;
            db::TDateTime data;
        };
        std::vector<Alvo> alvos;
        for (aux.First(); !aux.Eof(); aux.Next()) {
            const db::Field& d = aux.FieldByName(coluna);
            const db::TDateTime atual = d.IsNull() ? 0 : d.AsDate();  // a null date counts as the zero date
            const std::string ent = aux.FieldByName("EMPRESA").AsString();
            db::TDateTime novo = 0;
            if (restaurando) {
                const auto it = salvas.find(ent);
                // An entity that had no lock when the dates were saved is not given one by the
                // restore.
                if (it == salvas.end() || it->second.empty()) continue;
                novo = DataBR(it->second);
            } else {
                if (salva.empty()) continue;
                novo = DataBR(salva);
                if (todas) {
                    const auto it = salvas.find(ent);
                    // A new common date never falls short of the date this entity had before, so
                    // an earlier date cannot shorten its lock.
                    if (it != salvas.end() && !it->second.empty()) novo = std::max(novo, DataBR(it->second));
                }
            }
            // A lock set in the meantime to a later date is kept. An equal date is written again,
            // which changes nothing.
            if (novo >= atual) alvos.push_back({aux.FieldByName("EMPRESA").AsInt64(), novo});
        }
        // The targets were gathered in a list first, so the look-up is closed before the updates
        // to the same table begin.
        aux.Close();
        atu.Close();
        AtribuiSQL(atu, std::string("UPDATE TABEMPRESA SET ") + coluna + " = :DATA WHERE EMPRESA = :EMPRESA" + particao);
        for (const auto& a : alvos) {
            atu.ParamByName("DATA").SetDate(a.data);
            atu.ParamByName("EMPRESA").SetInteger(a.empresa);
            atu.ExecSQL();
        }
    });
}

// Translates an old revenue code into the current one through a map that is read once and then
// kept. With recarrega it is read again; for a code without an entry, mantem decides between its
// bare digits and an empty text.
std::string TDM::Retorna_codre_correlacao(const std::string& codre, bool recarrega, bool mantem) {
    const std::string digitos = Digitos(codre);
    if (_CdsCorReceita && recarrega) _CdsCorReceita.reset();
    if (!_CdsCorReceita) {
        AbreCliente();
        const std::string ano = QrCliente.Eof() ? std::string() : QrCliente.FieldByName("MEXER").AsString();
        CdsPCasp.Close();
        struct FechaPlano {
            db::Connection& c;
            // Closes the connection even when reading the map throws. Errors from closing are
            // swallowed, since an exception leaving a destructor would end the program.
            ~FechaPlano() {
                try { c.Close(); } catch (...) {}
            }
        } fecha{ConexaoPCASP};
        // The map is assigned only after a complete read, so a failure leaves it unset and the
        // next call tries again.
        _CdsCorReceita = LeCorrelacaoReceita(ConexaoPCASP, PCASP_OBJ ? PCASP_OBJ->GetUFReceita() : std::string(), ano);
    }
    const auto it = _CdsCorReceita->find(digitos);
    if (it != _CdsCorReceita->end()) return it->second;
    return mantem ? digitos : std::string();
}

std::map<std::string, std::string> LeCorrelacaoReceita(db::Connection& pcasp, const std::string& uf, const std::string& ano) {
    std::map<std::string, std::string> mapa;
    // The connection is opened on demand and left open; closing it is up to the caller, as
    // Retorna_codre_correlacao does.
    if (!pcasp.IsOpen()) pcasp.Open();
    TQueryPrograma q(pcasp, "CdsPCasp");
    AtribuiSQL(q, "select codre_atual, codre_ant from correlacao_receita where uf = :UF and ano = :ANO ");
    q.ParamByName("UF").SetString(uf);
    q.ParamByName("ANO").SetString(ano);
    q.Open();
    // The old code is the key. If it appears more than once, emplace keeps the first row read and
    // ignores the later ones.
    for (q.First(); !q.Eof(); q.Next()) mapa.emplace(q.FieldByName("CODRE_ANT").AsString(), q.FieldByName("CODRE_ATUAL").AsString());
    return mapa;
}

namespace {

void AbreCorrelacao(db::Connection& plano, db::Query& q, const std::string& uf, const std::string& ano) {
    // An open query is reused without comparing state and year, so whoever needs another pair has
    // to close it first.
    if (q.IsOpen()) return;
    if (!plano.IsOpen()) plano.Open();
    q.SetSQL("select * from correlacao where uf = :UF and ano = :ANO");
    q.ParamByName("UF").SetString(uf);
    q.ParamByName("ANO").SetString(ano);
    q.Open();
}

}  // namespace

std::string InverteOrigemCorrelacao(db::Connection& plano, db::Query& q, const std::string& conta, const std::string& uf,
                                    const std::string& ano, const std::string& pula) {
    // A blank account or a skip request is answered before the connection is touched.
    if (os::Aparar(conta).empty() || pula == "S") return "N";
    AbreCorrelacao(plano, q, uf, ano);
    // A filter left on the shared query would hide rows from both the emptiness test and the
    // search.
    q.ClearFilter();
    if (q.IsEmpty()) return "N";
    // looked up as given, as the account's translation is: an account that is not translated is not inverted
    if (!q.Locate("CONTAANTERIOR", db::Value(conta))) return "N";
    return q.FieldByName("INVERTE_ORIGEM").AsString() == "S" ? "S" : "N";
}

std::string ContaCorrelacionada(db::Connection& plano, db::Query& q, const std::string& conta, const std::string& uf,
                                const std::string& ano, const std::string& pula) {
    if (pula == "S") return conta;
    AbreCorrelacao(plano, q, uf, ano);
    if (q.Locate("CONTAANTERIOR", db::Value(conta))) return q.FieldByName("CONTAATUAL").AsString();
    // The year decides what an untranslated account gives: up to 2013, or with an empty year,
    // which reads as 0, the marker text; from 2014 on, the account itself.
    return std::atoi(ano.c_str()) < 2014 ? std::string("NAO_ECONTRADO") : conta;
}

std::string TDM::InverteOrigemCorrelacao(const std::string& conta, const std::string& uf, const std::string& ano,
                                         const std::string& pula) {
    // The namespace is spelled out because inside the class the bare name would find this method
    // and not the free function.
    return datamodules::InverteOrigemCorrelacao(plano, cdsCorrelacao, conta, uf, ano, pula);
}

std::string TDM::ContaCorrelacionada(const std::string& conta, const std::string& uf, const std::string& ano,
                                     const std::string& pula) {
    return datamodules::ContaCorrelacionada(plano, cdsCorrelacao, conta, uf, ano, pula);
}

namespace {

// The longer lists are built from this one, so it must stay above them: constants of one source
// file are initialised in the order they are written.
const std::string kLista7 = "CDCATEC,UO,UE,CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,FONGRUPO,VINGRUPO,VINCODIGO";
const std::string kLista8 = kLista7 + ",DATA_XML";
const std::string kLista33 = "FONGRUPO,VINGRUPO,VINCODIGO,ORGAOCONCESSOR,ORGAORECEBEDOR,MES";

// The grouping columns after "UG,CONDIA_TCE.BALCO," of each current-account detail key.
const std::map<std::string, std::string>& ColunasPorChave() {
    // The brackets belong to the key. In the search on ESPECIFIC they stop "(1)" from also
    // matching "(10)" or "(12)".
    static const std::map<std::string, std::string> m = {
        {"(1)", "FONGRUPO,VINGRUPO,VINCODIGO"},
        {"(2)", "BANCO,AGENCIA,DVAGENCIA,CONTA_XML,DVCONTA_XML"},
        {"(3)", "FORN_TIPO,FORN_IDENT"},
        {"(4)", "CODRE"},
        {"(5)", "CODRE,FONGRUPO,VINGRUPO,VINCODIGO"},
        {"(6)", "CODRE,FONGRUPO,VINGRUPO,VINCODIGO,MES"},
        {"(7)", kLista7},
        {"(27)", kLista7},
        {"(8)", kLista8},
        {"(9)", kLista8 + ",ANO_DOC,NDOC,TPEM_NDOC,LICIT,NUMLIC,REGIMEDESPESA,FORN_TIPO,FORN_IDENT"},
        {"(10)", "UO,UE,DATA_XML,ANO_DOC,NDOC"},
        {"(11)", "UO,UE,DATA_XML,ANO_DOC,NDOC"},
        {"(14)", "UO,UE,DATA_XML,ANO_DOC,NDOC"},
        {"(15)", "UO,UE,DATA_XML,ANO_DOC,NDOC"},
        {"(16)", "UO,UE,DATA_XML,ANO_DOC,NDOC"},
        {"(17)", "UO,UE,DATA_XML,ANO_DOC,NDOC"},
        {"(29)", "UO,UE,DATA_XML,ANO_DOC,NDOC"},
        {"(12)", "FONGRUPO,VINGRUPO,VINCODIGO,GRUPO_DES,MES"},
        {"(18)", "CODRE,FONGRUPO,VINGRUPO,DATA_XML"},
        {"(19)", "UO,UE,DATA_XML,ANO_DOC,NDOC,FORN_TIPO,FORN_IDENT,AD_PERIODO"},
        {"(20)", "UO,UE,DATA_XML,ANO_DOC,NDOC,FORN_TIPO,FORN_IDENT"},
        {"(21)", "UO,UE,DATA_XML,ANO_DOC,NDOC,FORN_TIPO,FORN_IDENT"},
        {"(22)", "ANO_CONV,NUMCONV,DATA_XML,FORN_TIPO,FORN_IDENT"},
        {"(23)", "ANO_CONV,NUMCONV,DATA_XML,FORN_TIPO,FORN_IDENT"},
        {"(24)", "ANO_CONV,NUMCONV,DATA_XML,FORN_TIPO,FORN_IDENT"},
        {"(25)", "ANO_CONTRATO,NUMCONTRATO,FORN_TIPO,FORN_IDENT"},
        {"(26)", kLista7 + ",PROCESSO,DATA_XML"},
        {"(28)", "CDCATEC,UO,UE,NDOC,ANO_DOC"},
        {"(30)", "ORGAORECEBEDOR"},
        {"(31)", "CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,FONGRUPO,VINGRUPO,VINCODIGO"},
        {"(32)", "ORGAOCONCESSOR"},
        {"(33)", kLista33},
        {"(34)", kLista33 + ",ANO_DOC,CODCONTRIBUICAO"},
        {"(35)", "FONGRUPO,VINGRUPO,VINCODIGO,ANO_CONTRATO,NUMCONTRATO,FORN_TIPO,FORN_IDENT,DATA_XML"},
    };
    return m;
}

bool ContaValida(const std::string& conta) {
    // The account is pasted into SQL between quotes, so only digits and dots may pass. An empty
    // account passes as well and means that no account condition is added.
    return std::all_of(conta.begin(), conta.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; });
}

// The statement itself, over the conditions gathered so far.
std::string SQLSaldoContaCorrenteCondicoes(const std::string& chave, const std::string& conta, int having,
                                           std::vector<std::string> condicoes, const std::string& U) {
    const auto it = ColunasPorChave().find(os::Aparar(chave));
    if (it == ColunasPorChave().end()) throw std::invalid_argument("Especificação de conta corrente desconhecida: " + chave);
    // From here on the key's own text from the table is used, not the text the caller passed.
    const std::string k = it->first;
    if (!ContaValida(conta)) throw std::invalid_argument("Conta contábil inválida: " + conta);
    condicoes.push_back("CONPLA_TCE.ESPECIFIC LIKE '%" + k + "%'");
    if (!conta.empty()) condicoes.push_back("CONDIA_TCE.BALCO='" + conta + "'");
    std::string onde = " WHERE ";
    for (size_t i = 0; i < condicoes.size(); ++i) onde += (i ? " AND " : "") + condicoes[i];
    // The same column list serves the select and the GROUP BY, which must agree or the database
    // rejects the statement. For key "(4)" it is UG, CONDIA_TCE.BALCO and CODRE.
    const std::string G = "UG,CONDIA_TCE.BALCO," + it->second;
    std::string sql = "SELECT " + G +
                      ",CAST(SUM(CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) DEBIT,CAST(SUM(CONDIA_TCE.CREDI) AS NUMERIC(14,2)) CREDI,CAST(SUM(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI) AS NUMERIC(14,2)) SALDO FROM CONDIA_TCE " +
                      "INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=CONDIA_TCE.BALCO " + onde + U + " GROUP BY " + G;
    // With having set to 1, groups whose debits and credits cancel out to the cent are left out.
    if (having == 1) sql += " HAVING CAST(SUM(CONDIA_TCE.DEBIT)-SUM(CONDIA_TCE.CREDI) AS NUMERIC(14,2)) <>0 ";
    return sql;
}

}  // namespace

std::string SQLSaldoContaCorrenteDetalhe(const std::string& chave, const std::string& conta, int having,
                                         const std::string& condicaoExtra, const std::string& condicaoUG) {
    // An empty extra condition is turned into an empty list; as an element it would leave an AND
    // with nothing beside it.
    return SQLSaldoContaCorrenteCondicoes(chave, conta, having, condicaoExtra.empty() ? std::vector<std::string>{}
                                                                                       : std::vector<std::string>{condicaoExtra},
                                          condicaoUG);
}

std::string TDM::SQLSaldoContaCorrente(const std::string& chave, const std::string& conta, int having,
                                       const std::string& condicaoExtra, bool somenteZeradas, const std::string& ug) {
    // The statement exists only where EstadoSP() holds and for fiscal years after 2009; otherwise
    // the text is empty, and callers must test for that before opening it. An empty year reads as
    // 0 and gives an empty text too.
    if (!EstadoSP() || std::atoi(GlobaisBaseDados().AnoExercicio.c_str()) <= 2009) return {};
    const auto it = ColunasPorChave().find(os::Aparar(chave));
    if (it == ColunasPorChave().end()) throw std::invalid_argument("Especificação de conta corrente desconhecida: " + chave);
    // Key and account are checked here as well as in the shared function, because the key already
    // goes into the look-up below, which runs before that function is reached.
    const std::string k = it->first;
    if (!ContaValida(conta)) throw std::invalid_argument("Conta contábil inválida: " + conta);
    std::string U;
    if (!os::Aparar(ug).empty())
        U = " AND ( CONDIA_TCE.UG=" + std::to_string(Inteiro(ug, "Unidade gestora")) + " OR CONDIA_TCE.UG IN " +
            UG_MESMO_COD_MURAVE() + ")";
    std::vector<std::string> condicoes;
    // Finds the accounts whose total is zero and limits the statement to them. Together with
    // having set to 1 it shows details that cancel out within an account: 50 on one and -50 on
    // another give a total of 0, yet both appear.
    if (somenteZeradas) {
        FechaConsulta f{CdsAux};
        CdsAux.Close();
        AtribuiSQL(CdsAux,
                   "SELECT CONDIA_TCE.BALCO, CAST(SUM(CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) - CAST(SUM(CONDIA_TCE.CREDI) AS NUMERIC(14,2)) AS SALDO FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO WHERE CONPLA_TCE.ESPECIFIC LIKE '%" +
                       k + "%' " + " " + U + "AND (CONPLA_TCE.GRUPO IN ('P', 'F', 'C','O') " + ")  " + "AND IE<=33 " +
                       "GROUP BY 1 " +
                       "HAVING CAST(SUM(CONDIA_TCE.DEBIT) AS NUMERIC(14,2)) - CAST(SUM(CONDIA_TCE.CREDI) AS NUMERIC(14,2)) = 0  ");
        CdsAux.Open();
        std::string lista;
        for (CdsAux.First(); !CdsAux.Eof(); CdsAux.Next()) {
            const std::string balco = CdsAux.FieldByName("BALCO").AsString();
            if (!ContaValida(balco)) continue;
            lista += (lista.empty() ? "'" : ",'") + balco + "'";
        }
        // IN with an empty list is not valid SQL, so when no account qualifies the list holds a
        // single '0' instead.
        condicoes.push_back(lista.empty() ? "CONPLA_TCE.BALCO IN ('0') " : "CONPLA_TCE.BALCO IN (" + lista + ") ");
    }
    if (!condicaoExtra.empty()) condicoes.push_back(condicaoExtra);
    return SQLSaldoContaCorrenteCondicoes(k, conta, having, condicoes, U);
}

void TDM::FiltroGrupoEmpresa(const std::string& campo, const std::string& grupo, std::string& descricao, std::string& filtro) {
    // A column name cannot be passed as a parameter and is pasted into the text, so it may hold
    // only letters, digits, underscore, dot and dollar sign.
    const bool nomeValido = !campo.empty() && std::all_of(campo.begin(), campo.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.' || c == '$';
    });
    if (!nomeValido) throw std::invalid_argument("Campo inválido: " + campo);
    FechaConsulta f{QrAux};
    QrAux.Close();
    AtribuiSQL(QrAux,
               "SELECT EMPRESA,DESCRICAO from TABEMPREL INNER JOIN TABEMPGRUPO ON TABEMPGRUPO.GRUPO=TABEMPREL.GRUPO" +
                   std::string(CADCLI && CADCLI->DB() >= 0 ? " AND TABEMPGRUPO.DB=TABEMPREL.DB" : "") +
                   " WHERE TABEMPREL.GRUPO = :GRUPO" + FiltraDB("TABEMPREL", "AND"));
    QrAux.ParamByName("GRUPO").SetInteger(Inteiro(grupo, "Grupo de entidades"));
    QrAux.Open();
    std::string partes;
    // For a group without rows the description is left as the caller had it.
    if (!QrAux.Eof()) descricao = QrAux.FieldByName("DESCRICAO").AsString();
    for (QrAux.First(); !QrAux.Eof(); QrAux.Next()) partes += " OR " + campo + "=" + QrAux.FieldByName("EMPRESA").AsString();
    // Entities 1 and 2 with the field UG give " OR UG=1 OR UG=2"; dropping the first three
    // characters and trimming leaves "(UG=1 OR UG=2)". The brackets let the caller join it with
    // AND. A group without entities gives an empty filter, which restricts nothing.
    filtro = partes.empty() ? std::string() : "(" + os::Aparar(partes.substr(3)) + ")";
}

void TDM::LogAlteracoesDataSet(const std::string& Usuario, const std::string& Tabela, const TRegistroDelta& DataSet,
                               int kind) {
    // Passes the change on with the second text empty; note that kind comes before the record in
    // that call.
    LogRegistroDataSet(Usuario, "", Tabela, kind, DataSet);
}

}  // namespace qvor::datamodules
