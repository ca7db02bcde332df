// The publishing journal of a run's files: the step that puts a run's documents under their final names and
// the commit of the run's marks stand or fall together, even when the process is killed or the machine stops
// between them.
//
// Before the first rename, the run writes in each output folder a journal (".qvor-publicacao-<id>.diario")
// naming every file it is about to put in place or take away and whether an earlier file of that name
// exists; the journal is synced, with the folder, before any rename. A run whose marks go in a transaction
// inserts its id into PUBLICACAO_ARQUIVOS in that transaction, so "the marks are committed" and "the
// publication is complete" are one fact. While the run publishes it holds a lock on its journal; a journal no
// one holds belongs to a run that stopped. Such a journal is finished at the start of the next run on the
// folder (RecuperaPublicacoes): when the run had no marks, or its id is committed, the remaining temporary
// files are renamed and the earlier copies ("<name>.anterior") dropped; otherwise the earlier files come back
// and the new ones go. Either way the folder then holds one whole run or the state before it.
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
};

struct DiarioPublicacao {
    std::string id;
    std::string banco;     // the database whose transaction holds the marks (empty: none)
    bool marcas = false;   // the id goes into PUBLICACAO_ARQUIVOS with the marks
    std::vector<EntradaDiario> entradas;
};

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

private:
    std::filesystem::path pasta_, arquivo_;
    int fd_ = -1;
};

// A new unique id for a publication.
std::string NovoIdPublicacao();
// Inserts the id in the transaction of the marks; and removes it once the journal is gone (errors ignored).
void RegistraPublicacao(db::Transaction& tr, const std::string& id);
void EsqueceRegistroPublicacao(db::Connection& conexao, const std::string& id) noexcept;

// Syncs a folder's entries to disk (errors ignored).
void SincronizaPasta(const std::filesystem::path& pasta) noexcept;

// Finishes the publications stopped runs left in `pasta` (see above); a journal with marks is judged on
// `conexao` when it is the journal's database, and left as it is otherwise, as is a journal a live run holds.
// Answers whether the folder has no unfinished publication left. Errors are not raised.
bool RecuperaPublicacoes(const std::filesystem::path& pasta, db::Connection* conexao) noexcept;
// Whether a live run holds a lock file or a journal in `pasta`.
bool HaExecucaoViva(const std::filesystem::path& pasta) noexcept;

}  // namespace qvor::shell
