// Shared XML file saver: every generated XML document reaches the disk through SalvaArquivoXML.
//
// The generator hands over the document's lines (UTF-8, first line the XML declaration). The saver
// inserts the banner comment after the first line, declares the encoding ISO-8859-1, removes empty
// default-namespace declarations, turns a decimal comma of a whole numeric element content into a
// point, applies the family tag's prefix and suffix rules, and writes the bytes in ISO-8859-1 (a
// character outside ISO-8859-1 becomes a numeric character reference), each line ended by CR LF and
// without a byte-order mark. The file is written under "<name>.tmp" in the same folder (a new file: one
// left under that name is removed first, not written into) and renamed over the final name, so a failed
// write leaves the earlier file whole.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/DiarioPublicacao.h"

namespace qvor::db {
class Connection;
class Transaction;
}

namespace qvor::shell {

// Raised when an output file cannot be written; the message is for the user.
class ErroArquivo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised when a document line is not valid UTF-8 (a generator fault: nothing is written).
class ErroCodificacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OpcoesSalvaArquivoXML {
    // Version a.b.c.d shown in the banner; empty: the executable's version (VersaoExecutavel).
    std::string versao;
    // Recent-files service (XML_RECENTES of the main data module), called with the written file's path.
    // Any error it raises is ignored: the file stays written.
    std::function<void(const std::string& arquivo)> xmlRecentes;
};

// The seven banner lines for a version a.b.c.d (the first and last are empty).
std::vector<std::string> BannerXML(std::string_view versao);

// Rewrites one line by the saver's rules for the given family tag (no banner, no encoding).
std::string ReescreveLinhaXML(std::string linha, std::string_view familia);

// The saver's rules for one family, worked out once: the texts each rule replaces, in the order they apply.
// A line holding none of them and no comma comes out as it went in; one holding none of them but a comma
// comes out with only its decimal commas changed.
class TRegrasLinhaXML {
public:
    explicit TRegrasLinhaXML(std::string_view familia);
    // What the rules can do to a line: nothing, only the decimal comma, or any of them.
    enum class Efeito { Nenhum, SoVirgula, Todas };
    Efeito Exame(std::string_view linha) const;
    // True when no rule can change the line.
    bool Intacta(std::string_view linha) const { return Exame(linha) == Efeito::Nenhum; }
    void Reescreve(std::string& linha) const { Reescreve(linha, Exame(linha)); }
    // The same for a line whose Exame gave `efeito`.
    void Reescreve(std::string& linha, Efeito efeito) const;

private:
    const std::string& Texto(std::size_t k) const { return k < gerais_.size() ? gerais_[k].first : familia_[k - gerais_.size()].first; }
    // The rules (indexes: the general ones, then the family's) whose text is in the line, as bits.
    static constexpr std::size_t kMaxRegras = 256;
    using Conjunto = std::array<std::uint64_t, kMaxRegras / 64>;
    // Calls `achou(k)` for each place of a rule's text in the line until it answers true; answers whether it did.
    template <typename F>
    bool Procura(std::string_view linha, F&& achou) const;
    bool TemTexto(std::string_view linha) const;
    Conjunto Presentes(std::string_view linha) const;

    std::vector<std::pair<std::string, std::string>> gerais_;    // before the decimal comma
    std::vector<std::pair<std::string, std::string>> familia_;   // after it
    // Each rule's text is looked for at a pair of its bytes in a row, one of the pairs least common in a
    // document's lines and least shared with other rules (the anchor): per anchor pair (first byte times 256
    // plus the second), the rules (indexes: the general rules, then the family's) with the anchor's place in
    // their text, ordered by pair; and a bit for each pair that anchors any rule.
    struct Ancora {
        std::uint16_t par;
        std::vector<std::pair<std::uint16_t, std::size_t>> regras;
    };
    std::vector<Ancora> ancoras_;
    std::array<std::uint64_t, 65536 / 64> pares_{};
    std::array<bool, 256> inicios_{};  // the first bytes of those pairs
    bool nuncaIntacta_ = false;
    bool pontoNaFamilia_ = false;  // a family rule's text holds a '.', which the decimal comma writes
};

// The document's output lines (UTF-8): banner inserted after the first line (none for a one-line
// document) and every line rewritten.
std::vector<std::string> MontaLinhasXML(const std::vector<std::string>& linhas, std::string_view familia,
                                        std::string_view versao);

// UTF-8 text as ISO-8859-1 bytes; a character above U+00FF becomes "&#N;". Throws ErroCodificacao on
// malformed UTF-8.
std::string CodificaISO88591(std::string_view utf8);

// The file's bytes: MontaLinhasXML encoded by CodificaISO88591, each line followed by CR LF.
std::string MontaBytesArquivoXML(const std::vector<std::string>& linhas, std::string_view familia,
                                 std::string_view versao);

// Writes bytes atomically: "<arquivo>.tmp" in the same folder, flushed to disk, then renamed over
// `arquivo`. On any failure the temporary file is removed, the earlier file stays and ErroArquivo is
// raised.
void GravaArquivoAtomico(const std::filesystem::path& arquivo, std::string_view bytes);

// The same in two steps, for runs that mark records between writing and publishing the file:
// GravaTemporario writes "<arquivo>.tmp" (flushed to disk) and answers its path; PromoveTemporario
// renames it over `arquivo`; DescartaTemporario removes it (no error when it is missing). Both raise
// ErroArquivo on failure, leaving the earlier file in place.
std::filesystem::path GravaTemporario(const std::filesystem::path& arquivo, std::string_view bytes);
void PromoveTemporario(const std::filesystem::path& arquivo);
void DescartaTemporario(const std::filesystem::path& arquivo) noexcept;

// The files of a run that stand or fall together. While one is open on a thread, every file that
// PromoveTemporario puts in place there, and every file RemoveArquivoDaExecucao takes away, first moves the
// file it replaces aside ("<arquivo>.anterior"). Desfaz takes the run's files away and puts the earlier ones
// back; Confirma, or the end of the object without either, keeps the run's files and drops the earlier ones.
//
// Opened to publish at the end (a package that is one unit of work), nothing reaches the folder while the run
// builds: every document stays under "<arquivo>.tmp", removals and the recent-files entries wait, and the
// marks of the run's writers wait as routines of the run's closing transaction. At the end the owner starts
// that transaction, writes its own rows and GravaMarcas, then Publica with the transaction (the publishing
// journal written, the run's id inserted with the marks, the earlier files moved aside, every temporary file
// renamed over its final name, the removals done), then commits and Confirma (the earlier copies and the
// journal go); a failure there is undone by Desfaz (the new files go, the earlier ones come back). A stop by
// force between them is finished by the next run on the folder (see DiarioPublicacao.h). Ended without
// Publica, or by Desfaz before it, the temporary files go and the folder is as it was.
class TArquivosDaExecucao {
public:
    explicit TArquivosDaExecucao(bool publicaNoFim = false);
    ~TArquivosDaExecucao();
    TArquivosDaExecucao(const TArquivosDaExecucao&) = delete;
    TArquivosDaExecucao& operator=(const TArquivosDaExecucao&) = delete;

    void Desfaz() noexcept;
    void Confirma() noexcept;
    // The one open on this thread (nullptr: none).
    static TArquivosDaExecucao* Aberta();
    // Moves `arquivo` aside the first time the run replaces or removes it.
    void Guarda(const std::filesystem::path& arquivo);

    bool PublicaNoFim() const { return publicaNoFim_; }
    // A prepared "<arquivo>.tmp" that Publica renames over `arquivo`; `depois` runs once it is in place.
    void Adia(const std::filesystem::path& arquivo, std::function<void()> depois = {});
    // A file that Publica takes away (moved aside like a replaced one).
    void AdiaRemocao(const std::filesystem::path& arquivo);
    // A writer's marks, written by GravaMarcas in the run's closing transaction.
    void AdiaMarcas(std::function<void(db::Transaction&)> marcas);
    void GravaMarcas(db::Transaction& tr);
    // The final names waiting for Publica, in the order the run wrote them.
    std::vector<std::filesystem::path> Adiados() const;
    // Puts the waiting files in place, under a publishing journal in each of their folders; `marcas`: the
    // transaction the owner commits next, which then decides the publication (the run's id goes into it).
    // On failure what it did is undone (Desfaz) and ErroArquivo raised.
    void Publica(db::Transaction* marcas = nullptr);
    // The run works in `pasta`: a lock file there tells other runs that its temporary files are in use.
    void MarcaPasta(const std::filesystem::path& pasta);
    bool MarcouPasta(const std::filesystem::path& pasta) const;
    // The run's lock file in `pasta` (empty: none).
    std::filesystem::path TravaDaPasta(const std::filesystem::path& pasta) const;

    // A file of the run that could not be written, synced or renamed (the disk full, the folder gone or
    // read-only): no finding about a document, the whole run must be undone. The first one is kept.
    struct FalhaDeArquivo {
        std::filesystem::path arquivo;
        std::string motivo;  // the system's text
        int erro = 0;        // the system's error number (0: not known)
    };
    void AnotaFalhaDeArquivo(const std::filesystem::path& arquivo, const std::string& motivo, int erro);
    const std::optional<FalhaDeArquivo>& Falha() const { return falha_; }

private:
    struct Entrada {
        std::filesystem::path arquivo;
        std::filesystem::path anterior;  // empty: there was no earlier file
    };
    struct Adiado {
        std::filesystem::path arquivo;
        bool remove = false;
        std::function<void()> depois;
    };
    std::vector<Entrada> entradas_;
    std::vector<Adiado> adiados_;
    std::vector<std::function<void(db::Transaction&)>> marcas_;
    std::vector<TDiarioAberto> diarios_;
    std::vector<std::unique_ptr<TExecucaoNaPasta>> pastas_;
    std::optional<FalhaDeArquivo> falha_;
    std::string id_;
    db::Connection* conexao_ = nullptr;  // where the id went (nullptr: a publication without marks)
    void AbreDiarios(db::Transaction* marcas);
    void EncerraDiarios() noexcept;
    // The end both ways share: deferred temporaries dropped, journals closed, the folders let go.
    void Encerra(bool esqueceRegistro) noexcept;
    TArquivosDaExecucao* externa_;
    bool publicaNoFim_ = false;
    bool publicada_ = false;
    bool encerrada_ = false;
};
// The temporary files ("*.XML.tmp", any case) a run stopped by force left in `pasta`; they are no output
// (a run in progress keeps its own until its end). First the publications stopped runs left there are
// finished (RecuperaPublicacoes, judged on `conexao`); while a run of another workstation or thread works in
// the folder, or a publication is left unfinished, no temporary file is removed. Inside an open run, the run
// then marks the folder as its own (MarcaPasta). Errors are ignored.
void RemoveTemporariosAbandonados(const std::filesystem::path& pasta, db::Connection* conexao = nullptr) noexcept;
// Removes a file (no error when it is missing); inside a run, through the run's files. False with `ec` set
// when it could not be removed.
bool RemoveArquivoDaExecucao(const std::filesystem::path& arquivo, std::error_code& ec);

// The document's bytes written to "<arquivo>.tmp" (the step before the marks of a run).
std::filesystem::path PreparaArquivoXML(const std::vector<std::string>& linhas, const std::filesystem::path& arquivo,
                                        std::string_view familia, const OpcoesSalvaArquivoXML& opcoes = {});
// The prepared file renamed over `arquivo` and recorded in the recent-files list.
void ConcluiArquivoXML(const std::filesystem::path& arquivo, const OpcoesSalvaArquivoXML& opcoes = {});

// A document file written as its text arrives, with the bytes SalvaArquivoXML gives: each line rewritten and
// encoded as there, passed through a small buffer into "<arquivo>.tmp" (the folder must exist when it is made).
// Prepara flushes the temporary file to disk; Conclui (after Prepara when it was not called) renames it over
// `arquivo` and records it in the recent-files list. Destroyed before Conclui, the temporary file goes and the
// earlier file stays. ErroArquivo or ErroCodificacao on failure.
class TGravadorArquivoXML {
public:
    TGravadorArquivoXML(std::filesystem::path arquivo, std::string familia, const OpcoesSalvaArquivoXML& opcoes = {});
    ~TGravadorArquivoXML();
    TGravadorArquivoXML(const TGravadorArquivoXML&) = delete;
    TGravadorArquivoXML& operator=(const TGravadorArquivoXML&) = delete;

    // One line of the document as given (an empty line is written too).
    void Linha(std::string_view linha);
    // A piece of the document's text, lines separated by '\n'; empty lines at the very end are left out, as
    // the document's line list leaves them out.
    void Escreve(std::string_view texto);
    std::filesystem::path Prepara();
    // After Prepara: the temporary file outlives the writer, for ConcluiArquivoXML or DescartaTemporario.
    void MantemTemporario() { concluido_ = preparado_; }
    void Conclui();
    const std::filesystem::path& Arquivo() const { return arquivo_; }

private:
    void Grava(std::string_view linha);
    void Descarrega();

    std::filesystem::path arquivo_;
    std::string familia_;
    TRegrasLinhaXML regras_;
    std::string linha_;  // a line being rewritten
    OpcoesSalvaArquivoXML opcoes_;
    std::string versao_;
    int fd_ = -1;
    std::size_t linhas_ = 0;
    std::size_t vaziasPendentes_ = 0;
    std::string parcial_;
    std::string buffer_;
    bool preparado_ = false;
    bool concluido_ = false;
};

// A document file fed while the document is still being built: the first piece that fails is kept, what follows
// is not written, and LevantaErro raises it where the save reports its failure.
class TGravacaoEmCurso {
public:
    TGravacaoEmCurso(std::filesystem::path arquivo, std::string familia, const OpcoesSalvaArquivoXML& opcoes = {})
        : gravador_(std::move(arquivo), std::move(familia), opcoes) {}
    void Escreve(std::string_view trecho);
    bool Falhou() const { return static_cast<bool>(erro_); }
    void LevantaErro() const {
        if (erro_) std::rethrow_exception(erro_);
    }
    TGravadorArquivoXML& Gravador() { return gravador_; }

private:
    TGravadorArquivoXML gravador_;
    std::exception_ptr erro_;
};

// Builds and writes the document, then records it in the recent-files list (errors there ignored).
void SalvaArquivoXML(const std::vector<std::string>& linhas, const std::filesystem::path& arquivo,
                     std::string_view familia, const OpcoesSalvaArquivoXML& opcoes = {});

}  // namespace qvor::shell
