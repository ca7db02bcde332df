// The publishing journal of a run's files: the step that puts a run's documents under their final names and
// the commit of the run's marks stand or fall together, even when the process is killed or the machine stops
// between them.
//
// Before the first rename, the run writes in each output folder a journal (".qvor-publicacao-<id>.diario")
// naming every file it is about to put in place or take away, whether an earlier file of that name exists
// and the bytes of each new file (their size and digest, by which the recovery knows its own files, in a
// folder copied meanwhile too); the journal is synced, with the folder, before any rename. A run whose marks
// go in a transaction inserts its id into PUBLICACAO_ARQUIVOS in that transaction, so "the marks are
// committed" and "the publication is complete" are one fact. While the run publishes it holds a lock on its
// journal; a journal no one holds belongs to a run that stopped. Such a journal is finished at the start of
// the next run on the folder (RecuperaPublicacoes): when the run had no marks, or its id is committed, the
// remaining temporary files are renamed and the earlier copies ("<name>.anterior") dropped; otherwise the
// earlier files come back and the new ones go. Either way the folder then holds one whole run or the state
// before it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvor::db {
class Connection;
class Transaction;
}  // namespace qvor::db

namespace qvor::shell {

// One file of a publication, by its name in the journal's folder.
struct EntradaDiario {
    std::string nome;
    bool remove = false;    // taken away (no new file)
    bool anterior = false;  // an earlier file of the name stood there when the journal was written
    // The file number (inode) of the new file when the journal was written, which the rename keeps; 0: not
    // known (a journal of the first layout). Only a journal without the new file's bytes (below) goes by it.
    unsigned long long numero = 0;
    // The new file's bytes as the run wrote them: their count and their SHA-256 (64 lowercase hex digits). A
    // file under the name with other bytes was put there by someone else (a later publication) and is never
    // touched by this journal's recovery; one with these bytes is the publication's, whatever its file number
    // (a folder copied or restored gives every file a new one). Empty digest: not known (a journal of an
    // earlier layout): then the file number decides (the name alone when there is none either), and a file
    // changed after the journal was written is never the publication's.
    unsigned long long tamanho = 0;
    std::string resumo = {};
};

// A file's bytes as a journal knows them: their count and SHA-256 (lowercase hex); nullopt when the file
// cannot be read.
struct BytesDoArquivo {
    unsigned long long tamanho = 0;
    std::string resumo = {};
};
std::optional<BytesDoArquivo> LeBytesDoArquivo(const std::filesystem::path& arquivo);

struct DiarioPublicacao {
    std::string id;
    // The database whose transaction holds the marks (empty: none), by the engine's own name of its file and
    // its creation moment (IdentidadeBanco), which every spelling of its server shares; a journal of the first
    // layout holds the connection's path.
    std::string banco;
    bool marcas = false;   // the id goes into PUBLICACAO_ARQUIVOS with the marks
    std::vector<EntradaDiario> entradas;
};

// The database's identity as the engine names it (file name and creation moment); empty when it cannot be
// read. `tr`: a transaction of `conexao` to read it in (nullptr: one of its own).
std::string IdentidadeBanco(db::Connection& conexao, db::Transaction* tr = nullptr) noexcept;
// The mark of a folder in the ids of the publications whose files all go there (see NovoIdPublicacao).
std::string MarcaDaPasta(const std::filesystem::path& pasta);

// The journal's text, and back (nullopt for a text that is not a whole journal, or names a file outside
// its folder).
std::string EscreveDiarioPublicacao(const DiarioPublicacao& d);
std::optional<DiarioPublicacao> LeDiarioPublicacao(std::string_view texto);

// The moments of a publication, for the tests' fault points.
enum class MomentoPublicacao {
    DiarioGravado,  // the journal is on disk, nothing renamed yet
    Afastado,       // the k-th earlier file moved aside
    Renomeado,      // the k-th file put in place (or taken away)
    Publicado,      // every file in place, the folder synced, before the owner commits
    Confirmado,     // the owner committed; the journal is still there
};
// Called at each moment with its ordinal (1-based for Afastado and Renomeado, 0 otherwise); empty: none.
void DefineGanchoPublicacao(std::function<void(MomentoPublicacao, int)> gancho);
void GanchoPublicacao(MomentoPublicacao momento, int k);

// A publication under way in one folder: the journal written, synced and held.
class TDiarioAberto {
public:
    TDiarioAberto() = default;
    ~TDiarioAberto();
    TDiarioAberto(TDiarioAberto&& o) noexcept;
    TDiarioAberto& operator=(TDiarioAberto&& o) noexcept;
    TDiarioAberto(const TDiarioAberto&) = delete;
    TDiarioAberto& operator=(const TDiarioAberto&) = delete;

    // Writes the journal `d` into `pasta` (ErroArquivo on failure: nothing renamed yet).
    static TDiarioAberto Grava(const std::filesystem::path& pasta, const DiarioPublicacao& d);
    // The publication is over (completed or undone): the journal goes, the folder synced.
    void Encerra() noexcept;
    const std::filesystem::path& Pasta() const { return pasta_; }

private:
    std::filesystem::path pasta_, arquivo_;
    int fd_ = -1;
};

// A lock file (".qvor-execucao-<id>.tmp") that tells a run in progress in `pasta`: the temporary files there
// may be its own. Held until the end of the object; a lock file no one holds is a stopped run's.
class TExecucaoNaPasta {
public:
    explicit TExecucaoNaPasta(const std::filesystem::path& pasta);
    ~TExecucaoNaPasta();
    TExecucaoNaPasta(const TExecucaoNaPasta&) = delete;
    TExecucaoNaPasta& operator=(const TExecucaoNaPasta&) = delete;
    const std::filesystem::path& Pasta() const { return pasta_; }
    // The lock file (empty when the folder took none).
    std::filesystem::path Arquivo() const { return fd_ >= 0 ? arquivo_ : std::filesystem::path(); }

private:
    std::filesystem::path pasta_, arquivo_;
    int fd_ = -1;
};

// A new unique id for a publication; `pasta`: the one folder all its files go to (empty: several), whose mark
// then ends the id, so that the recovery of that folder can tell the id's row of a publication whose journal is
// gone.
std::string NovoIdPublicacao(const std::filesystem::path& pasta = {});
// Inserts the id in the transaction of the marks; and removes it once the journal is gone (errors ignored).
void RegistraPublicacao(db::Transaction& tr, const std::string& id);
void EsqueceRegistroPublicacao(db::Connection& conexao, const std::string& id) noexcept;

// Syncs a folder's entries to disk (errors ignored).
void SincronizaPasta(const std::filesystem::path& pasta) noexcept;

// Finishes the publications stopped runs left in `pasta` (see above); a journal with marks is judged on
// `conexao` when it is the journal's database, and left as it is otherwise, as is a journal a live run holds.
// The journals are finished oldest first, and none takes away or puts back a file over one a later
// publication put in place. The lock files no run holds go, and so do, on `conexao`, the id rows of this
// folder's publications whose journal is gone (a run stopped after it removed its journal). Answers whether the
// folder has no unfinished publication left. Errors are not raised.
bool RecuperaPublicacoes(const std::filesystem::path& pasta, db::Connection* conexao) noexcept;
// Whether a live run holds a lock file or a journal in `pasta`; `propria`: the asking run's own lock file,
// not counted.
bool HaExecucaoViva(const std::filesystem::path& pasta, const std::filesystem::path& propria = {}) noexcept;

// Tries whether files can be made in `pasta`: a probe file created, written, closed and removed. Empty when
// it can; else what failed, for the user (in Portuguese: the disk full, the folder read-only, no permission).
std::string ProvaGravacaoNaPasta(const std::filesystem::path& pasta);
// A system error number as the user reads it.
std::string MotivoDoErro(int erro);

}  // namespace qvor::shell
