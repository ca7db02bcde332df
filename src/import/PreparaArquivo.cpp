/*
 * Prepares an accounting document as plain text and holds the tables and small conversions that go
 * with it. NormalizaCopia splits a copy into lines, lets AlteraTopoXml swap the root start tag,
 * joins the lines again and breaks the text between adjacent tags; LimpaCopia is a separate pass
 * that cleans line by line. RaizesImportacao and Referencia also serve the preparation on the
 * parsed tree, so a change to either reaches both ways of preparing. The tables are constant
 * statics and the functions otherwise work on their arguments alone. CorteEmFimDeElemento and
 * NotaDoCorte deal with showing just the beginning of a large text.
 */
#include "import/PreparaArquivo.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "import/RaizesImportacao.h"
#include "platform/os/Caminho.h"
#include "platform/xml/Documento.h"
#include "shell/NamespaceTribunal.h"

namespace qvor::importacao {

namespace {

std::string Aspas(const std::string& t) { return "\"" + t + "\""; }

// Every occurrence replaced, left to right, in one pass (a large document stays linear).
std::string Substitui(std::string_view t, std::string_view de, std::string_view para) {
    std::string r;
    r.reserve(t.size() + t.size() / 8);
    std::size_t i = 0;
    for (std::size_t p = t.find(de); p != std::string_view::npos; p = t.find(de, i)) {
        r.append(t.substr(i, p - i));
        r.append(para);
        // The search resumes after the match in the source, so inserted text is never searched
        // again and a replacement that contains the searched text cannot loop.
        i = p + de.size();
    }
    r.append(t.substr(i));
    return r;
}

// Upper case with the cedilla written "C" (the path is UTF-8; other letters in ASCII case only).
std::string MaiusculasSemCedilha(std::string_view t) {
    // Both UTF-8 forms of the cedilla are replaced before the case change, which leaves non-ASCII
    // letters alone: "Março" and "MARÇO" both end as "MARCO".
    return os::Maiusculas(Substitui(Substitui(t, "\xC3\xA7", "C"), "\xC3\x87", "C"));
}

}  // namespace

std::span<const RaizImportacao> RaizesImportacao() {
    // The order matters, since callers take the first row whose name begins the root's name.
    // "BalanceteContabilGeral" also begins "BalanceteContabilGeral_13", so the suffixed rows must
    // stay above the bare one. A null cadc leaves out that declaration, and the final flag selects
    // the schema of the year before.
    static const RaizImportacao raizes[] = {
        {"BalanceteContabilGeral_14", "dadoscontabeis", "cadcontabeis", "../dadoscontabeis/MURAVE_CONTASCONTABEIS_14_", true},
        {"BalanceteContabilGeral_13", "dadoscontabeis", "cadcontabeis", "../dadoscontabeis/MURAVE_CONTASCONTABEIS_13_", false},
        {"BalanceteContabilGeral", "dadoscontabeis", "cadcontabeis", "../dadoscontabeis/MURAVE_CONTASCONTABEIS_", false},
        {"DetalheMovimentoMensal_14", "dadoscontabeis", "cadastroscontabeis", "../dadoscontabeis/MURAVE_CONTASCORRENTES_14_", true},
        {"DetalheMovimentoMensal_13", "dadoscontabeis", "cadastroscontabeis", "../dadoscontabeis/MURAVE_CONTASCORRENTES_13_", false},
        {"DetalheMovimentoMensal", "dadoscontabeis", "cadastroscontabeis", "../dadoscontabeis/MURAVE_CONTASCORRENTES_", false},
        {"CadastrosContabeis", "cadastroscontabeis", nullptr, "../cadcontabeis/MURAVE_CADASTROSCONTABEIS_", false},
    };
    return raizes;
}

// Gives the length of the reference that starts at the "&" in position p, counting both "&" and
// ";", or 0 when there is none: "&amp;" gives 5, "&#xA0;" gives 6, "& " gives 0. The caller must
// pass the position of an "&", which is not checked here. The form alone is tested, not whether
// the entity is declared or the number is a valid character.
std::size_t Referencia(std::string_view t, std::size_t p) {
    std::size_t i = p + 1;
    auto digito = [](char c) { return c >= '0' && c <= '9'; };
    auto hexa = [&](char c) { return digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    if (i < t.size() && t[i] == '#') {
        ++i;
        const bool h = i < t.size() && (t[i] == 'x' || t[i] == 'X');
        if (h) ++i;
        const std::size_t inicio = i;
        while (i < t.size() && (h ? hexa(t[i]) : digito(t[i]))) ++i;
        // At least one digit is required, so "&#;" and "&#x;" give 0.
        return i > inicio && i < t.size() && t[i] == ';' ? i + 1 - p : 0;
    }
    auto inicioNome = [](unsigned char c) {
        // Bytes from 0x80 up count as name characters, which lets accented UTF-8 names through
        // without decoding them.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
    };
    auto nome = [&](unsigned char c) { return inicioNome(c) || digito(static_cast<char>(c)) || c == '.' || c == '-'; };
    if (i >= t.size() || !inicioNome(static_cast<unsigned char>(t[i]))) return 0;
    while (i < t.size() && nome(static_cast<unsigned char>(t[i]))) ++i;
    return i < t.size() && t[i] == ';' ? i + 1 - p : 0;
}

const std::vector<std::string>& TextosTipoArquivo() {
    // The positions must follow the values of TTipoArquivo.
    static const std::vector<std::string> t = {"CADASTROS CONTÁBEIS", "CONTAS CONTÁBEIS", "CONTAS CORRENTES"};
    return t;
}

const std::vector<std::string>& TextosMes() {
    // Month m sits at index m - 1; ArquivoDoMes relies on this order and on there being 14
    // entries.
    static const std::vector<std::string> t = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                               "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO",
                                               "13º ENCERRAMENTO PARCIAL", "14º ENCERRAMENTO FINAL"};
    return t;
}

std::string TipoDescritor(TTipoArquivo tipo) {
    switch (tipo) {
        case TTipoArquivo::Cadastros: return "CADASTRO";
        case TTipoArquivo::ContasContabeis: return "CONTABIL";
        case TTipoArquivo::ContasCorrentes: return "CORRENTE";
    }
    return {};
}

std::string MesDoisDigitos(int mes) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", mes);
    return b;
}

std::vector<std::string> LinhasDoTexto(std::string_view texto) {
    std::vector<std::string> r;
    std::size_t inicio = 0;
    // A line break at the very end adds no empty last line, while empty lines in the middle are
    // kept: "a\n\nb" gives "a", "" and "b".
    while (inicio < texto.size()) {
        std::size_t fim = texto.find('\n', inicio);
        if (fim == std::string_view::npos) fim = texto.size();
        std::string l(texto.substr(inicio, fim - inicio));
        if (!l.empty() && l.back() == '\r') l.pop_back();
        r.push_back(std::move(l));
        inicio = fim + 1;
    }
    return r;
}

std::string JuntaLinhas(const std::vector<std::string>& linhas) {
    std::string r;
    // The last line gets its CR LF too, even when the source text did not end in a line break.
    for (const auto& l : linhas) r += l + "\r\n";
    return r;
}

bool TemMarcaBresanto(const std::vector<std::string>& linhas) {
    return linhas.size() >= 4 && linhas[3].find("BRESANTO") != std::string::npos;
}

bool AlteraTopoXml(std::vector<std::string>& linhas, int anoFiscal, std::string_view baseNamespace) {
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const RaizImportacao* raiz = nullptr;
        for (const RaizImportacao& r : RaizesImportacao())
            if (linhas[i].find(std::string("<") + r.elemento) != std::string::npos) {
                raiz = &r;
                break;
            }
        if (!raiz) continue;
        // the old start tag: the lines without ">" and then the first line holding one
        while (i < linhas.size() && linhas[i].find('>') == std::string::npos) linhas.erase(linhas.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < linhas.size()) linhas.erase(linhas.begin() + static_cast<std::ptrdiff_t>(i));
        auto ns = [&](const char* palavra) { return shell::NamespaceTribunal(baseNamespace, palavra); };
        const std::string padrao = ns(raiz->padrao);
        // With fiscal year 2014, the "BalanceteContabilGeral_14" row gives
        // "../dadoscontabeis/MURAVE_CONTASCONTABEIS_14_2013_A.XSD", and the "_13" row keeps 2014.
        const std::string esquema = std::string(raiz->esquema) + std::to_string(raiz->anoAnterior ? anoFiscal - 1 : anoFiscal) + "_A.XSD";
        std::vector<std::string> tag;
        // The pieces carry no blank between them: the line ends that JuntaLinhas adds later are
        // what separates the attributes.
        tag.push_back("<" + std::string(raiz->elemento) + " xmlns=" + Aspas(padrao));
        tag.push_back("xmlns:aux=" + Aspas(ns("auxiliar")));
        if (raiz->cadc) tag.push_back("xmlns:cadc=" + Aspas(ns(raiz->cadc)));
        tag.push_back("xmlns:gen=" + Aspas(ns("generico")));
        tag.push_back("xmlns:xsi=" + Aspas("http://www.w3.org/2001/XMLSchema-instance"));
        tag.push_back("xsi:schemaLocation=\"" + padrao + " " + esquema + "\">");
        linhas.insert(linhas.begin() + static_cast<std::ptrdiff_t>(i), tag.begin(), tag.end());
        return true;
    }
    return false;
}

std::string QuebraTags(std::string_view texto) { return Substitui(texto, "><", ">\r\n<"); }

std::string NormalizaCopia(std::string_view copia, int anoFiscal, std::string_view baseNamespace) {
    auto linhas = LinhasDoTexto(copia);
    // The answer is not used: a copy without a known root still has its tags split.
    AlteraTopoXml(linhas, anoFiscal, baseNamespace);
    return QuebraTags(JuntaLinhas(linhas));
}

std::string LimpaLinha(std::string_view linha) {
    // every empty default-namespace declaration, also one that a removal brings together
    std::string t(linha);
    const std::string_view vazio = " xmlns=\"\"";
    // A removal can join the text on both sides into a new match that starts before p, so the
    // search steps back by the pattern's nine characters, or to the start. For example, " xm
    // xmlns=\"\"lns=\"\"" first becomes " xmlns=\"\"", which is then removed as well.
    for (std::size_t p = t.find(vazio); p != std::string::npos; p = t.find(vazio, p >= vazio.size() ? p - vazio.size() : 0))
        t.erase(p, vazio.size());
    std::string r;
    r.reserve(t.size());
    for (std::size_t p = 0; p < t.size(); ++p) {
        if (t[p] != '&') {
            r += t[p];
            continue;
        }
        const std::size_t n = Referencia(t, p);
        if (n == 0) {
            r += 'E';
        } else {
            r.append(t, p, n);
            // The loop's own increment supplies the last step, so the whole reference is skipped
            // and its "&" is not tested again.
            p += n - 1;
        }
    }
    return r;
}

std::string LimpaCopia(std::string_view copia) {
    auto linhas = LinhasDoTexto(copia);
    for (auto& l : linhas) l = LimpaLinha(l);
    return JuntaLinhas(linhas);
}

bool ArquivoDoMes(std::string_view caminho, int mes) {
    // This range check also protects the table index below.
    if (mes < 1 || mes > 14) return false;
    const std::string c = MaiusculasSemCedilha(caminho);
    // Month 13 looks for the one word, so a path that names the month 14 closing matches it too;
    // month 14 needs its whole text.
    const std::string procura = mes == 13 ? std::string("ENCERRAMENTO") : MaiusculasSemCedilha(TextosMes()[static_cast<std::size_t>(mes - 1)]);
    return c.find(procura) != std::string::npos;
}

// The first three characters are the group and the rest a number, padded to four digits from 2021
// on and to three before. "11005" becomes "1100005" for 2021 and "110005" for 2020. From 2021 on,
// a code longer than seven characters gives an empty result.
std::string RETORNA_APLICACAO(std::string_view CODIGO, int anoFiscal) {
    const std::string codigo = os::Aparar(CODIGO);
    if (codigo.empty()) return {};
    // the integer of the trimmed characters from the fourth on (at most `n` of them); an empty text is 0, a
    // text that is no whole number is the conversion error (the import stops, nothing is stored)
    auto numero = [&](std::size_t n) -> long {
        const std::string t = codigo.size() > 3 ? os::Aparar(codigo.substr(3, n)) : std::string();
        if (t.empty()) return 0;
        return xml::LeInteiro(t, xml::LeituraInteiro::Estrita);
    };
    auto digitos = [](long n, int largura) {
        char b[32];
        // The width is a minimum: a longer number is written whole, never cut.
        std::snprintf(b, sizeof b, "%0*ld", largura, n);
        return std::string(b);
    };
    const std::string P = codigo.substr(0, 3);
    const std::size_t tam = codigo.size();
    if (anoFiscal >= 2021) {
        if (tam == 7) return codigo;
        if (tam < 7) return P + digitos(numero(4), 4);
        return {};
    }
    if (tam == 6 || tam > 7) return codigo;
    if (tam < 6) return P + digitos(numero(3), 3);
    const long n = numero(4);
    // A seven-character code shrinks to six when its number fits three digits: "1100005" becomes
    // "110005", while "1101234" keeps all four.
    return n < 1000 ? P + digitos(n, 3) : P + os::Aparar(codigo.substr(3, 4));
}

std::string AjustaSeparadorDecimal(std::string_view valor, bool anoAnterior) {
    std::string r(valor);
    if (anoAnterior)
        for (char& c : r)
            if (c == '.') c = ',';
    return r;
}

TCorteMemo CorteEmFimDeElemento(std::string_view t, std::size_t limite) {
    // Two candidates are kept during the scan: the last end at record level or above, and the last
    // end at any depth, used when the first was never set.
    TCorteMemo melhor, qualquer;
    const std::size_t n = std::min(limite, t.size());
    int profundidade = 0, linha = 1;
    std::size_t i = 0, contadas = 0;  // the line breaks before `contadas` are in `linha`
    // Line breaks are counted onward from the previous mark, so the text is counted once in total.
    // This needs `fim` never to go back; marking both candidates at one position adds nothing the
    // second time.
    auto marca = [&](TCorteMemo& c, std::size_t fim, std::string_view nome) {
        for (; contadas < fim; ++contadas)
            if (t[contadas] == '\n') ++linha;
        c.fim = fim;
        c.elemento = std::string(nome);
        c.linha = linha;
    };
    // Gives the position just after the closing mark, or npos when that mark is absent or does not
    // fit whole within the limit, which ends the scan.
    auto ate = [&](std::size_t de, std::string_view fim) -> std::size_t {
        const std::size_t p = t.find(fim, de);
        return p == std::string_view::npos || p + fim.size() > n ? std::string_view::npos : p + fim.size();
    };
    while (i < n) {
        const std::size_t lt = t.find('<', i);
        if (lt == std::string_view::npos || lt + 1 >= n) break;
        std::size_t depois;
        if (t.compare(lt, 4, "<!--") == 0) depois = ate(lt + 4, "-->");
        else if (t.compare(lt, 9, "<![CDATA[") == 0) depois = ate(lt + 9, "]]>");
        else if (t[lt + 1] == '?') depois = ate(lt + 2, "?>");
        else if (t[lt + 1] == '!') depois = ate(lt + 2, ">");
        else {
            // a tag: its end is the first ">" outside quotes
            std::size_t j = lt + 1;
            // Holds the quote character that is open, so the ">" in an attribute such as a="x>y"
            // does not end the tag.
            char aspas = 0;
            for (; j < n; ++j) {
                const char c = t[j];
                if (aspas) {
                    if (c == aspas) aspas = 0;
                } else if (c == '"' || c == '\'') {
                    aspas = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (j >= n) break;
            const bool fecha = t[lt + 1] == '/';
            const bool vazio = !fecha && t[j - 1] == '/';
            const std::size_t inicioNome = lt + 1 + (fecha ? 1 : 0);
            std::size_t fimNome = inicioNome;
            while (fimNome < j && t[fimNome] != '/' && t[fimNome] != ' ' && t[fimNome] != '\t' && t[fimNome] != '\r' &&
                   t[fimNome] != '\n')
                ++fimNome;
            const std::string_view nome = t.substr(inicioNome, fimNome - inicioNome);
            if (fecha) {
                --profundidade;
                marca(qualquer, j + 1, nome);
                // The depth is already lowered here, so it counts the ancestors still open. In
                // root, list, record, the record's end tag takes it from 3 to 2 and qualifies; a
                // field inside the record leaves 3 and does not.
                if (profundidade <= 2) marca(melhor, j + 1, nome);
            } else if (vazio) {
                marca(qualquer, j + 1, nome);
                // An empty element never raised the depth, so the same comparison applies without
                // lowering it.
                if (profundidade <= 2) marca(melhor, j + 1, nome);
            } else {
                ++profundidade;
            }
            depois = j + 1;
        }
        if (depois == std::string_view::npos) break;
        i = depois;
    }
    return melhor.fim != std::string_view::npos ? melhor : qualquer;
}

std::string NotaDoCorte(std::uintmax_t tamanhoArquivo, const TCorteMemo& corte, const std::string& quemLeTudo) {
    // Adding half a megabyte before the division rounds to the nearest: 1.5 MB is written as 2,
    // and a file under half a megabyte as 0.
    std::string r = "\n... (arquivo de " + std::to_string((tamanhoArquivo + 512 * 1024) / (1024 * 1024)) +
                    " MB: só o início é mostrado aqui";
    if (corte.fim != std::string_view::npos)
        r += ", até o fim do elemento " + corte.elemento + " (linha " + std::to_string(corte.linha) + ")";
    return r + "; " + quemLeTudo + ")\n";
}

}  // namespace qvor::importacao
