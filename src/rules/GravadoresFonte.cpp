// The reference-table loaders' row writers and sets: each writer edits the row of its key in the table
// the work query holds (the whole table of the partition) or adds one, and applies that row alone in
// the current set's transaction; a row the database refuses is undone and counted, never left pending.
#include <stdexcept>

#include "DataModules/UCadCli.h"
#include "rules/CargaTabelas.h"
#include "shell/Notificador.h"
#include "shell/RotinasGerais.h"

namespace qvor::rules {

namespace {

// A sign and decimal digits as one 64-bit number ("0000" is 0); else the program's conversion error.
int64_t LeCodigo64(const std::string& texto) {
    std::string_view t = texto;
    bool negativo = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negativo = t[0] == '-';
        t.remove_prefix(1);
    }
    // Empty text and a bare sign both end here, so "" and "-" count as conversion errors and not
    // as 0.
    if (t.empty()) throw shell::ErroInteiroInvalido(texto);
    uint64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') throw shell::ErroInteiroInvalido(texto);
        v = v * 10 + static_cast<uint64_t>(c - '0');
        if (v > static_cast<uint64_t>(INT64_MAX) + (negativo ? 1u : 0u)) throw shell::ErroInteiroInvalido(texto);
    }
    // The sign is applied in unsigned arithmetic, where 0 - v wraps by definition; negating after
    // the cast would overflow for the smallest int64_t, whose magnitude has no positive
    // counterpart.
    return negativo ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
}

// The group as a whole number with at least three digits ("90" and "090" give "090", "1000" stays).
std::string NormalizaGrupo(const std::string& grupo) {
    // Text that is no number raises out of StrToInt, so GRAVA_VINGRUPO calls this inside its try
    // blocks.
    const int v = shell::StrToInt(grupo);
    // Widening to long long before the negation keeps the smallest int representable. The sign is
    // left out of the padding: "-5" becomes "-005".
    std::string d = std::to_string(v < 0 ? -static_cast<long long>(v) : static_cast<long long>(v));
    if (d.size() < 3) d.insert(0, 3 - d.size(), '0');
    return v < 0 ? "-" + d : d;
}

// A new row: the dataset rules gave it a temporary key unique in the set; the partition is the checker's.
void NovaLinha(db::Query& q, int particao) {
    q.Append();
    // A negative partition number leaves the DB column untouched, and a table without that column
    // is accepted too, because FindField is tested for null.
    if (particao >= 0)
        if (auto* f = q.FindField("DB")) f->SetInteger(particao);
}

}  // namespace

// A failed writer leaves nothing pending behind it for the next apply.
void Descarta(db::Query& q) {
    // The writers call this from inside their catch handlers. An exception leaving here would skip
    // the AnotaErro that follows and the first error would go unreported, so whatever fails is
    // swallowed.
    try {
        if (q.IsOpen()) {
            // An open edit has to be cancelled first; CancelUpdates then drops a row that was
            // posted but not applied.
            if (q.State() == db::DatasetState::Edit || q.State() == db::DatasetState::Insert) q.Cancel();
            q.CancelUpdates();
        }
    } catch (...) {
    }
}

// Messages pile up in one text separated by a carriage return, with none before the first or after
// the last.
void TVerificacoesCadastro::AnotaErro(const std::string& texto) {
    if (!VErros.empty()) VErros += '\r';
    VErros += texto;
}

// Two kinds of failure leave by different ways: an exception goes to the calling writer, which
// discards the row and notes the error, while a refusal reported by ApplyUpdates is just counted
// here. TConjuntoCarga::Confirma later turns the counters into a single message.
void TVerificacoesCadastro::AplicaLinha(db::Query& q) {
    q.Post();
    const int recusadas = q.ApplyUpdates(-1);
    if (recusadas > 0) {
        // The text kept is that of the first refusal since the counter was last zero; later ones
        // add to the number alone. The test must come before the addition below, or it would never
        // see zero.
        if (recusadas_ == 0 && !q.UpdateErrors().empty()) primeiraRecusa_ = q.UpdateErrors().front().message;
        recusadas_ += recusadas;
        q.CancelUpdates();
        return;
    }
    q.CommitUpdates();
}

// The caller must have the table open in AUX->Q beforehand, since Locate searches that query and
// nothing is opened here. Errors do not propagate: they are added to VErros and the loader can go
// on with its next row.
void TVerificacoesCadastro::GRAVA_FONINDUSO(const std::string& codigo, const std::string& descricao) {
    db::Query& q = AUX->Q;
    try {
        if (q.Locate("FONINDUSO", db::Value(codigo))) q.Edit();
        else NovaLinha(q, FDB);
        q.FieldByName("FONINDUSO").SetString(codigo);
        q.FieldByName("DESCRICAO").SetString(descricao);
        AplicaLinha(q);
    } catch (const std::exception& e) {
        Descarta(q);
        AnotaErro("Erro :" + std::string(e.what()));
    }
}

// Works on the table already open in AUX->Q, with FONGRUPO alone as the key.
void TVerificacoesCadastro::GRAVA_FONGRUPO(const std::string& grupo, const std::string& tipo,
                                           const std::string& descricao) {
    db::Query& q = AUX->Q;
    try {
        if (q.Locate("FONGRUPO", db::Value(grupo))) q.Edit();
        else NovaLinha(q, FDB);
        q.FieldByName("FONGRUPO").SetString(grupo);
        q.FieldByName("FONGRUPODESC").SetString(descricao);
        // A blank type is stored as null. On an edited row this also erases the type that was
        // there before.
        if (Trim(tipo).empty()) q.FieldByName("FONTIPO").Clear();
        else q.FieldByName("FONTIPO").SetString(tipo);
        AplicaLinha(q);
    } catch (const std::exception& e) {
        Descarta(q);
        AnotaErro("Erro :" + std::string(e.what()));
    }
}

// Works on the table already open in AUX->Q, keyed by FONCODIGO. TIPO is stored just as it is
// passed, blank or not, whereas a blank VINCULADO becomes null.
void TVerificacoesCadastro::GRAVA_FONCODIGO(const std::string& codigo, const std::string& tipo,
                                            const std::string& descricao, const std::string& vinculado) {
    db::Query& q = AUX->Q;
    try {
        if (q.Locate("FONCODIGO", db::Value(codigo))) q.Edit();
        else NovaLinha(q, FDB);
        q.FieldByName("FONCODIGO").SetString(codigo);
        q.FieldByName("TIPO").SetString(tipo);
        q.FieldByName("FONCODIGODESC").SetString(descricao);
        // no flag passed: none stored
        if (Trim(vinculado).empty()) q.FieldByName("VINCULADO").Clear();
        else q.FieldByName("VINCULADO").SetString(vinculado);
        AplicaLinha(q);
    } catch (const std::exception& e) {
        Descarta(q);
        AnotaErro("Erro :" + std::string(e.what()));
    }
}

// Locate would compare the texts, so this writer walks the rows and compares numbers: code "500"
// finds a row stored as "0500". A code that is no number raises before any row is touched and ends
// up in VErros.
void TVerificacoesCadastro::GRAVA_FONRO(const std::string& codigo, const std::string& descricao) {
    db::Query& q = AUX->Q;
    try {
        // FONRO is text in the table: the row is the one whose text reads as the same number.
        const int64_t valor = LeCodigo64(codigo);
        db::Field& campo = q.FieldByName("FONRO");
        int achada = 0;
        // Record numbers run from 1, which leaves 0 free to mean "not found". The loop stops at
        // the first match, so with several spellings of the same number the earliest row is
        // edited.
        for (int i = 1; i <= q.RecordCount() && !achada; ++i) {
            const db::Value v = q.ValueAt(i, campo.Name());
            const std::string* texto = std::get_if<std::string>(&v);
            // A value that holds no text, such as a null, cannot match. Text that does not read as
            // a number is passed over in the same way by the inner catch, so one odd row does not
            // stop the search.
            if (!texto) continue;
            try {
                if (LeCodigo64(*texto) == valor) achada = i;
            } catch (const os::ErroConversao&) {
            }
        }
        if (achada) {
            q.SetRecNo(achada);
            q.Edit();
        } else {
            NovaLinha(q, FDB);
        }
        // The edited row takes the caller's spelling: "0500" found through code "500" is rewritten
        // as "500".
        q.FieldByName("FONRO").SetString(codigo);
        q.FieldByName("DESCRICAO").SetString(descricao);
        AplicaLinha(q);
    } catch (const std::exception& e) {
        Descarta(q);
        AnotaErro("Erro :" + std::string(e.what()));
    }
}

void TVerificacoesCadastro::GRAVA_VINCODIGO(const std::string& grupo, const std::string& codigo,
                                            const std::string& nome) {
    db::Query& q = AUX->Q;
    try {
        // The key is the pair of group and code, because the same code may exist under several
        // groups. For a row that is found both fields are left alone and just the name changes.
        if (q.Locate({"VINGRUPO", "VINCODIGO"}, {db::Value(grupo), db::Value(codigo)})) {
            q.Edit();
        } else {
            NovaLinha(q, FDB);
            q.FieldByName("VINGRUPO").SetString(grupo);
            q.FieldByName("VINCODIGO").SetString(codigo);
        }
        q.FieldByName("VINCODIGONOME").SetString(nome);
        AplicaLinha(q);
    } catch (const std::exception& e) {
        Descarta(q);
        AnotaErro("Erro :" + std::string(e.what()));
    }
}

// Unlike the writers above, this one opens the tables itself, one row at a time, and replaces
// whatever AUX->Q held. The group and its code are written in separate try blocks, so an error in
// the first is noted and the second is still attempted.
void TVerificacoesCadastro::GRAVA_VINGRUPO(const std::string& grupo, const std::string& nomeGrupo,
                                           const std::string& nomeCodigo, const std::string& codigo,
                                           const std::string& detalhamento) {
    TCargaTabelas carga(*this);
    db::Query& q = AUX->Q;
    // The group.
    try {
        carga.FechaTabela();
        // Both blocks normalize the group, so the group row and the code row carry the same key:
        // "7" is stored as "007" in each.
        const std::string g = NormalizaGrupo(grupo);
        // The values are bound as long as they are (one longer than the column finds no row).
        q.SetSQL("SELECT * FROM VINGRUPO WHERE VINGRUPO = CAST(:VINGRUPO AS VARCHAR(20))" + MontaFiltroDB("", " AND "));
        q.ParamByName("VINGRUPO").SetString(g);
        q.Open();
        if (!q.Eof()) q.Edit();
        else NovaLinha(q, FDB);
        q.FieldByName("VINGRUPO").SetString(g);
        q.FieldByName("VINGRUPONOME").SetString(nomeGrupo);
        AplicaLinha(q);
    } catch (const std::exception& e) {
        Descarta(q);
        AnotaErro("Erro :" + std::string(e.what()));
    }
    // Its application code.
    try {
        carga.FechaTabela();
        const std::string g = NormalizaGrupo(grupo);
        // A blank code stands for "000". The formatting depends on the client's fiscal year, so
        // the same input may be stored differently from one year to another.
        const std::string c = shell::FormataCodigoNumerico(Trim(codigo).empty() ? "000" : codigo, carga.AnoCliente());
        q.SetSQL("SELECT * FROM VINCODIGO WHERE VINGRUPO = CAST(:VINGRUPO AS VARCHAR(20)) AND VINCODIGO = "
                 "CAST(:VINCODIGO AS VARCHAR(20))" + MontaFiltroDB("", "AND"));
        q.ParamByName("VINGRUPO").SetString(g);
        q.ParamByName("VINCODIGO").SetString(c);
        q.Open();
        if (!q.Eof()) q.Edit();
        else NovaLinha(q, FDB);
        // Blank names fall back step by step: the code's name takes the group's name, and the
        // detail takes the resulting name. With group name "Saúde" and the other two blank, all
        // three texts are "Saúde".
        const std::string nome = Trim(nomeCodigo).empty() ? nomeGrupo : nomeCodigo;
        q.FieldByName("VINGRUPO").SetString(g);
        q.FieldByName("VINCODIGO").SetString(c);
        q.FieldByName("VINCODIGONOME").SetString(nome);
        q.FieldByName("DETALHAMENTO").SetString(Trim(detalhamento).empty() ? nome : detalhamento);
        // Set on edited rows as well as on new ones, so an existing code written through here
        // becomes a default one.
        q.FieldByName("PADRAO").SetString("S");
        AplicaLinha(q);
    } catch (const std::exception& e) {
        Descarta(q);
        AnotaErro("Erro :" + std::string(e.what()));
    }
}

// --- the loaders' work ----------------------------------------------------------------------------

int TCargaTabelas::AnoCliente() const {
    // The year of the open main client form wins; the checker's own year serves when there is no
    // such form. An Exercicio that is not a number raises here.
    if (datamodules::TCadCli* c = datamodules::CadCliPrincipal()) return shell::StrToInt(c->Exercicio());
    return v_.Ano();
}

void TCargaTabelas::FechaTabela() {
    db::Query& q = CDSAUX();
    q.Close();
    // The order names fields of the table just closed. Left in place, it would carry over to the
    // next table, which may not have them.
    q.SetIndexFieldNames("");
}

void LigaTextos(db::Query& q, const std::vector<std::string>& valores) {
    // Parameters are filled by position from 0, so valores must follow the order in which they
    // appear in the SQL text.
    for (std::size_t k = 0; k < valores.size(); ++k) q.ParamAt(static_cast<int>(k)).SetString(valores[k]);
}

void TCargaTabelas::AbreTabela(const std::string& sql, const std::string& ordem, const std::vector<std::string>& valores) {
    FechaTabela();
    db::Query& q = CDSAUX();
    // The text is set before the values are bound, because the parameters belong to it, and the
    // order is applied after opening, when the fields exist.
    q.SetSQL(sql);
    LigaTextos(q, valores);
    q.Open();
    if (!ordem.empty()) q.SetIndexFieldNames(ordem);
}

bool TCargaTabelas::Presente(const std::string& sql, const std::vector<std::string>& valores) {
    // The work query is replaced and stays open, so after a true answer the caller can read the
    // row found from CDSAUX.
    AbreTabela(sql, {}, valores);
    return !CDSAUX().Eof();
}

void TCargaTabelas::Executa(const std::string& sql) {
    Conexao().Open();
    // Inside a set the statement runs in that set's transaction and is undone with it; outside one
    // it runs on the connection alone.
    if (conjunto_) Conexao().ExecuteImmediate(conjunto_->Transacao(), sql);
    else Conexao().ExecuteImmediate(sql);
}

void TCargaTabelas::MostraErro(const std::string& texto) {
    // Without a notifier the message is dropped, so what must be kept has to go through AnotaErro
    // too, as FalhaBloco does.
    if (shell::INotificador* n = v_.Notificador()) n->MostraErro(texto);
}

void TCargaTabelas::MostraAviso(const std::string& texto) {
    if (shell::INotificador* n = v_.Notificador()) n->MostraAviso(texto);
}

void TCargaTabelas::FalhaBloco(const std::string& mensagem, const std::exception& e) {
    const std::string texto = mensagem + e.what();
    AnotaErro(texto);
    MostraErro(texto);
}

TConjuntoCarga::TConjuntoCarga(TCargaTabelas& carga, std::string nome) : carga_(carga), nome_(std::move(nome)) {
    carga_.Conexao().Open();
    tr_ = std::make_unique<db::Transaction>(carga_.Conexao());
    // Nothing of the checker has been changed up to here. If Start throws, the destructor will not
    // run, and there is neither a query to detach nor a counter to restore.
    tr_->Start();
    for (db::Query* q : {&carga_.CDSAUX(), &carga_.CDSVERIFICA(), &carga_.Qrx(), &carga_.QrxGrava()})
        q->SetTransaction(tr_.get());
    // The counters belong to the checker. Their values are put aside so that this set counts from
    // zero, and Solta puts them back.
    recusadasAntes_ = carga_.v_.recusadas_;
    recusaAntes_ = carga_.v_.primeiraRecusa_;
    carga_.v_.recusadas_ = 0;
    carga_.v_.primeiraRecusa_.clear();
    carga_.conjunto_ = this;
}

// Refusals do not prevent the commit: the rows that were accepted stay, and the refused ones are
// reported in one message afterwards. If Commit throws, the destructor still rolls back an active
// transaction and releases the queries.
void TConjuntoCarga::Confirma() {
    tr_->Commit();
    // Both values are copied before Solta, which overwrites them with those from before the set.
    const int recusadas = carga_.v_.recusadas_;
    const std::string primeira = carga_.v_.primeiraRecusa_;
    Solta();
    if (recusadas > 0)
        carga_.AnotaErro("Erro :" + std::to_string(recusadas) + " registro(s) de " + nome_ +
                         " recusado(s) pelo banco de dados: " + primeira);
}

void TConjuntoCarga::Solta() {
    // Confirma releases the set and the destructor asks for it again; this test makes the second
    // call do nothing.
    if (carga_.conjunto_ != this) return;
    for (db::Query* q : {&carga_.CDSAUX(), &carga_.CDSVERIFICA(), &carga_.Qrx(), &carga_.QrxGrava()}) {
        // Rows read in the set stay readable; nothing of the set stays pending.
        try {
            if (q->IsOpen()) q->CancelUpdates();
        } catch (...) {
        }
        q->SetTransaction(nullptr);
    }
    carga_.v_.recusadas_ = recusadasAntes_;
    carga_.v_.primeiraRecusa_ = recusaAntes_;
    carga_.conjunto_ = nullptr;
}

// A set that was never confirmed still has an active transaction and is rolled back here, so
// leaving the scope through an exception undoes its work.
TConjuntoCarga::~TConjuntoCarga() {
    try {
        if (tr_ && tr_->IsActive()) tr_->Rollback();
    } catch (...) {
    }
    // tr_ is destroyed right after this body, so the four queries must drop their pointer to it
    // now.
    Solta();
}

}  // namespace qvor::rules
