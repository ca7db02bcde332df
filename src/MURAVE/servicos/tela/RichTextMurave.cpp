/*
 * Reads the converter's RTF in one pass and writes it into a Qt document, piece by piece. Leitor
 * keeps a stack of groups; the top one holds the character format in force and says where text
 * goes: into the document, into the colour or font table, into a link instruction, or nowhere.
 * Controle splits off control words, Palavra applies them to the top group, and Texto delivers the
 * text. The tables have to come before the text that refers to them, since they are looked up at
 * the moment of insertion. ConfiguraLinks separately decides what a click on a resulting link may
 * do.
 */
#include "MURAVE/servicos/tela/RichTextMurave.h"

#include <QDesktopServices>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

#include "Libraries/BBCode4D.h"
#include "platform/os/Ini.h"

namespace qvor::murave::servicos {

namespace {

// tamanho is in half-points, as RTF gives it: the initial 20 is 10 points.
struct Caracteres {
    int cor = 0, fonte = 0, tamanho = 20;
    bool negrito = false, italico = false, sublinhado = false, riscado = false, versalete = false;
    int vertical = 0;  // -1 sub, 1 super
};

// The unit of the stack. It is copied when a brace opens and dropped when it closes, so a format
// or destination set inside a group ends with it.
struct Grupo {
    Caracteres c;
    enum class Destino { Texto, Ignorar, TabelaFontes, TabelaCores, Instrucao, Resultado } destino = Destino::Texto;
};

// The reader of one rich text.
class Leitor {
public:
    Leitor(const std::string& rtf, QTextDocument& doc) : rtf_(rtf), doc_(doc), cursor_(&doc) {}

    void Le() {
        doc_.clear();
        cursor_ = QTextCursor(&doc_);
        // The base group. FechaGrupo does not remove it, so Atual() has an element to return
        // throughout the reading.
        pilha_.push_back({});
        std::size_t i = 0;
        while (i < rtf_.size()) {
            const char ch = rtf_[i];
            if (ch == '{') {
                // The new group starts as a copy of its parent, destination included: groups
                // nested in a skipped one are skipped too, unless a destination word changes that.
                pilha_.push_back(pilha_.back());
                ++i;
            } else if (ch == '}') {
                FechaGrupo();
                ++i;
            } else if (ch == '\\') {
                i = Controle(i + 1);
            } else if (ch == '\r' || ch == '\n') {
                // A line break in the RTF source is not text; paragraphs come from the word "par".
                ++i;
            } else {
                std::size_t f = i;
                // A run ends at an ASCII character, and no byte of a multi-byte UTF-8 character
                // has an ASCII value, so a run does not cut a character in two.
                while (f < rtf_.size() && rtf_[f] != '{' && rtf_[f] != '}' && rtf_[f] != '\\' && rtf_[f] != '\r' &&
                       rtf_[f] != '\n')
                    ++f;
                Texto(rtf_.substr(i, f - i));
                i = f;
            }
        }
    }

private:
    Grupo& Atual() { return pilha_.back(); }

    void FechaGrupo() {
        // A surplus closing brace is ignored.
        if (pilha_.size() <= 1) return;
        const Grupo g = pilha_.back();
        pilha_.pop_back();
        // The instruction may be spread over nested groups, so it is evaluated only when the
        // parent is no longer part of it.
        if (g.destino == Grupo::Destino::Instrucao && Atual().destino != Grupo::Destino::Instrucao) {
            // "HYPERLINK address " or "HYPERLINK mailto:address "
            std::string t = instrucao_;
            const auto p = t.find("HYPERLINK");
            link_.reset();
            if (p != std::string::npos) {
                // "HYPERLINK" has 9 characters. From "HYPERLINK abc " the rest is " abc ", and
                // trimming leaves "abc" as the link of the result text that follows.
                std::string url = t.substr(p + 9);
                while (!url.empty() && std::isspace(static_cast<unsigned char>(url.front()))) url.erase(url.begin());
                while (!url.empty() && std::isspace(static_cast<unsigned char>(url.back()))) url.pop_back();
                if (!url.empty()) link_ = url;
            }
            instrucao_.clear();
        }
        // The link ends with the outermost result group; text after the field is inserted without
        // it.
        if (g.destino == Grupo::Destino::Resultado && Atual().destino != Grupo::Destino::Resultado) link_.reset();
    }

    // A control word or symbol after "\"; returns the position after it.
    std::size_t Controle(std::size_t i) {
        // A backslash at the very end of the text has nothing to introduce.
        if (i >= rtf_.size()) return i;
        const char c = rtf_[i];
        if (c == '\\' || c == '{' || c == '}') {
            Texto(std::string(1, c));
            return i + 1;
        }
        if (c == '\'') {  // a character of code page 1252 (the page the document declares) by its hexadecimal code
            // i is at the apostrophe, so both digits must lie before the end. "\'e7" gives 231,
            // which is "ç" in code page 1252 and is passed on as UTF-8. With digits missing, the
            // position returned lies past the end and the reading loop stops.
            if (i + 2 < rtf_.size()) {
                const std::string h = rtf_.substr(i + 1, 2);
                const int v = static_cast<int>(std::strtol(h.c_str(), nullptr, 16));
                Texto(os::Win1252ParaUtf8(std::string(1, static_cast<char>(v))));
            }
            return i + 3;
        }
        // The group is skipped unless a destination word known to Palavra follows: in "{\*\fldinst
        // ...}" the word "fldinst" replaces Ignorar with Instrucao.
        if (c == '*') {
            Atual().destino = Grupo::Destino::Ignorar;
            return i + 1;
        }
        // Other control symbols are dropped together with their backslash.
        if (!std::isalpha(static_cast<unsigned char>(c))) return i + 1;
        std::size_t f = i;
        while (f < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[f]))) ++f;
        const std::string palavra = rtf_.substr(i, f - i);
        // An optional number directly after the letters: "fs24" gives the word "fs" and 24, while
        // "par" has no number.
        std::optional<int> n;
        std::size_t g = f;
        if (g < rtf_.size() && (rtf_[g] == '-' || std::isdigit(static_cast<unsigned char>(rtf_[g])))) {
            ++g;
            while (g < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[g]))) ++g;
            n = std::stoi(rtf_.substr(f, g - f));
        }
        // One blank is taken; a second one would be text.
        if (g < rtf_.size() && rtf_[g] == ' ') ++g;  // the delimiter belongs to the word
        Palavra(palavra, n);
        return g;
    }

    void Palavra(const std::string& p, std::optional<int> n) {
        Grupo& g = Atual();
        // A word without a number counts as 1, so "b" switches bold on and "b0" switches it off.
        const int v = n.value_or(1);
        // The destination words are tested first so that they work in whatever group they appear.
        // The two table branches come next and swallow the other words, so a formatting word
        // inside a table does not touch the document.
        if (p == "fonttbl") g.destino = Grupo::Destino::TabelaFontes;
        else if (p == "colortbl") g.destino = Grupo::Destino::TabelaCores;
        else if (p == "fldinst") {
            g.destino = Grupo::Destino::Instrucao;
            instrucao_.clear();
        } else if (p == "fldrslt") g.destino = Grupo::Destino::Resultado;
        else if (p == "pn") g.destino = Grupo::Destino::Ignorar;
        else if (g.destino == Grupo::Destino::TabelaCores) {
            if (p == "red") cor_.setRed(v);
            else if (p == "green") cor_.setGreen(v);
            else if (p == "blue") cor_.setBlue(v);
        } else if (g.destino == Grupo::Destino::TabelaFontes) {
            // A new "f" while a name is pending closes that name, which covers entries without a
            // semicolon. The number is not kept: a font is later found by its position in the
            // table.
            if (p == "f" && !fonte_.empty()) {
                fontes_.push_back(fonte_);
                fonte_.clear();
            }
        } else if (p == "par") NovoParagrafo();
        else if (p == "pard") Alinha(Qt::AlignLeft);
        else if (p == "ql") Alinha(Qt::AlignLeft);
        else if (p == "qc") Alinha(Qt::AlignHCenter);
        else if (p == "qr") Alinha(Qt::AlignRight);
        else if (p == "qj") Alinha(Qt::AlignJustify);
        else if (p == "tab") Texto("\t");
        else if (p == "cf") g.c.cor = v;
        else if (p == "f") g.c.fonte = v;
        else if (p == "fs") g.c.tamanho = v;
        else if (p == "b") g.c.negrito = v != 0;
        else if (p == "i") g.c.italico = v != 0;
        else if (p == "ul") g.c.sublinhado = v != 0;
        else if (p == "ulnone") g.c.sublinhado = false;
        else if (p == "strike") g.c.riscado = v != 0;
        else if (p == "scaps") g.c.versalete = v != 0;
        else if (p == "sub") g.c.vertical = -1;
        else if (p == "super") g.c.vertical = 1;
        else if (p == "nosupersub") g.c.vertical = 0;
    }

    void Texto(const std::string& t) {
        Grupo& g = Atual();
        switch (g.destino) {
            case Grupo::Destino::Ignorar: return;
            case Grupo::Destino::Instrucao: instrucao_ += t; return;
            case Grupo::Destino::TabelaCores:
                for (char c : t)
                    if (c == ';') {
                        // Each ";" closes an entry. For ";\red255\green0\blue0;" entry 0 is black
                        // and entry 1 is red, so "cf1" selects red. The reset to black keeps
                        // components of one entry from leaking into the next.
                        cores_.push_back(cor_);
                        cor_ = QColor(0, 0, 0);
                    }
                return;
            case Grupo::Destino::TabelaFontes:
                for (char c : t) {
                    if (c == ';') {
                        fontes_.push_back(fonte_);
                        fonte_.clear();
                    } else if (!(fonte_.empty() && c == ' ')) {
                        fonte_ += c;
                    }
                }
                return;
            default: break;
        }
        QTextCharFormat f;
        const Caracteres& c = g.c;
        // colour 0 is the "auto" entry before the first ";" of the table
        if (c.cor > 0 && c.cor < static_cast<int>(cores_.size()))
            f.setForeground(cores_[static_cast<std::size_t>(c.cor)]);
        if (c.fonte >= 0 && c.fonte < static_cast<int>(fontes_.size()))
            f.setFontFamilies({QString::fromStdString(fontes_[static_cast<std::size_t>(c.fonte)])});
        // Half-points to points: 24 becomes 12.
        if (c.tamanho > 0) f.setFontPointSize(c.tamanho / 2.0);
        f.setFontWeight(c.negrito ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italico);
        // Link text is underlined even when the RTF does not ask for it.
        f.setFontUnderline(c.sublinhado || link_.has_value());
        f.setFontStrikeOut(c.riscado);
        if (c.versalete) f.setFontCapitalization(QFont::SmallCaps);
        if (c.vertical != 0)
            f.setVerticalAlignment(c.vertical < 0 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignSuperScript);
        if (link_) {
            f.setAnchor(true);
            f.setAnchorHref(QString::fromStdString(*link_));
        }
        cursor_.insertText(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())), f);
    }

    void NovoParagrafo() {
        // A paragraph mark inside a table, an instruction or a skipped group must not create an
        // empty paragraph in the document.
        if (Atual().destino != Grupo::Destino::Texto && Atual().destino != Grupo::Destino::Resultado) return;
        cursor_.insertBlock();
        Alinha(alinhamento_);
    }

    void Alinha(Qt::Alignment a) {
        alinhamento_ = a;
        // Starting from the block's present format changes the alignment and leaves its other
        // properties alone.
        QTextBlockFormat b = cursor_.blockFormat();
        b.setAlignment(a);
        cursor_.setBlockFormat(b);
    }

    // Both are references, so the text and the document must outlive the reader; WriteToRich keeps
    // it within one call.
    const std::string& rtf_;
    QTextDocument& doc_;
    QTextCursor cursor_;
    std::vector<Grupo> pilha_;
    std::vector<QColor> cores_;
    QColor cor_{0, 0, 0};
    std::vector<std::string> fontes_;
    std::string fonte_;
    std::string instrucao_;
    std::optional<std::string> link_;
    Qt::Alignment alinhamento_ = Qt::AlignLeft;
};

}  // namespace

// A failure while reading ends it: what was read stays in the document, and nothing reaches the caller.
void WriteToRich(const std::string& richText, QTextDocument& documento) {
    try {
        Leitor l(richText, documento);
        l.Le();
    } catch (...) {
    }
}

void WriteToRich(const libraries::TBBCode4D& bbcode, QTextDocument& documento) {
    WriteToRich(bbcode.RichText(), documento);
}

// The plain-text fallback serves the conversion alone, because WriteToRich keeps its own failures
// to itself.
void MostraMensagemMurave(const std::string& mensagem, QTextBrowser& visor) {
    try {
        const auto b = libraries::TBBCode4D::ParseBBCode(mensagem);
        WriteToRich(*b, *visor.document());
    } catch (const std::exception&) {
        visor.setPlainText(QString::fromStdString(mensagem));
    }
}

bool LinkPermitido(const QUrl& url) {
    const QString s = url.scheme().toLower();
    // An address with an accepted scheme but no host is refused as well.
    return url.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !url.host().isEmpty();
}

void ConfiguraLinks(QTextBrowser& visor) {
    // The viewer must not navigate by itself. anchorClicked is still emitted with this off, which
    // makes the handler below the one place where a click is decided.
    visor.setOpenLinks(false);
    visor.setOpenExternalLinks(false);
    // The viewer is also the context object, so the connection ends with it. Call this once for a
    // viewer: a second call adds a second connection, and one click would open the link twice.
    QObject::connect(&visor, &QTextBrowser::anchorClicked, &visor, [](const QUrl& url) {
        if (LinkPermitido(url)) QDesktopServices::openUrl(url);
    });
}

}  // namespace qvor::murave::servicos
