// Hostile outside input, case by case: each ends quickly, in bounded memory, with its reader's own clear
// refusal or with a correct result. Each case runs in a child process, so that its peak memory is its own.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Libraries/BBCode4D.h"
#include "integration/MURAVE.h"
#include "integration/MURAVERecords.h"
#include "planning/LeitorPlanejamento.h"
#include "platform/json/Json.h"
#include "platform/report/LayoutJson.h"
#include "platform/xml/LeituraSegura.h"

namespace {

using qvor::libraries::TBBCode4D;
using qvor::planning::ErroLeituraPlanejamento;
using qvor::planning::TipoArquivoPlanejamento;
using qvor::planning::TLeitorPlanejamento;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizado = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The feature test sits in its own nested #if because a compiler without __has_feature could not
// parse the call, even behind a defined() check on the same line.
constexpr bool kSanitizado = true;
#else
constexpr bool kSanitizado = false;
#endif
#else
constexpr bool kSanitizado = false;
#endif

// n must not be negative: the cast would turn it into a huge size for reserve. Zero gives an empty
// string, and Repete("[b]", 2) gives "[b][b]".
std::string Repete(const std::string& s, int n) {
    std::string r;
    r.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// The outcome of a case as text: the reader's error, or a short account of its result.
using Roda = std::function<std::string()>;

// A case passes when `esperado` occurs anywhere in the text `roda` returns, so it can pin down
// just the part that matters. An empty `esperado` would match every outcome.
struct Caso {
    const char* nome;
    // Runs in the forked child, so nothing it changes in memory reaches the test process or a
    // later case.
    Roda roda;
    std::string esperado;  // a piece of the outcome
};

// Rich text of a message, and whether it came out as plain text (its tags as written).
std::string Rtf(const std::string& texto) {
    auto r = TBBCode4D::ParseBBCode(texto);
    const std::string& rtf = r->RichText();
    // The bold code is the sole sign of conversion, so a case that tells the two outcomes apart
    // needs a [b] in its message. Only the last 40 characters of the rich text are kept, and an
    // expected piece of it must fit in that tail.
    return (rtf.find("\\b1 ") == std::string::npos ? "texto simples" : "convertido") + std::string(" ") +
           std::to_string(rtf.size()) + " " + rtf.substr(rtf.size() > 40 ? rtf.size() - 40 : 0);
}

// Reports "lido", or the refusal prefixed with whether the reader was still open after it. The
// cases expect "fechado ", so a refused file must not leave the reader open. Other exception types
// pass through to the handler in Mede.
std::string Planejamento(const std::string& xml, TipoArquivoPlanejamento tipo = TipoArquivoPlanejamento::LOAInicial) {
    TLeitorPlanejamento leitor(tipo);
    try {
        leitor.LeTexto(xml);
    } catch (const ErroLeituraPlanejamento& e) {
        return std::string(leitor.Aberto() ? "aberto " : "fechado ") + e.what();
    }
    return "lido";
}

std::string Layout(const std::string& json) {
    // These two calls stand outside the try: they must cope with a malformed layout without
    // throwing, since an exception here would be reported as unforeseen. The flag prints as 0 or
    // 1.
    std::string r = "proprio=" + std::to_string(qvor::report::EhLayoutProprio(json)) + " " +
                    qvor::report::DescricaoFormatoLayout(json) + " ";
    try {
        qvor::report::Relatorio rel;
        qvor::report::CarregaLayout(rel, json);
        r += "carregado";
    } catch (const qvor::report::ErroLayout& e) {
        r += e.what();
    }
    return r;
}

// The record type picks which answer is read. "recusado" is the reader returning false, while a
// field of the wrong type arrives as an exception whose text is the outcome. The JSON itself must
// be well formed, as only the record reader's error is caught.
template <class Registro>
std::string Resposta(const std::string& json) {
    Registro r;
    try {
        return qvor::integracao::murave::Ler(*qvor::json::Parse(json), r) ? "lido" : "recusado";
    } catch (const qvor::integracao::murave::ErroRespostaMurave& e) {
        return e.what();
    }
}

std::string Xml(const std::string& texto) {
    try {
        auto doc = qvor::xml::LerDocumentoExterno(texto);
        // The value of "a" joins the outcome, so a case can check that an attribute came through:
        // a="1" gives "lido 1".
        return "lido " + doc.DocumentElement().Attribute("a");
    } catch (const qvor::xml::ErroLeituraXML& e) {
        return e.what();
    }
}

// Each level costs 51 bytes, 25 to open and 26 to close, so 250 levels make about 13 KB: a small
// file is enough for deep nesting.
std::string ItensAninhados(int n) {
    return "<LOAInicial>" + Repete("<ProgramaContinuadoAnual>", n) +
           Repete("</ProgramaContinuadoAnual>", n) + "</LOAInicial>";
}

// The elements sit directly under the root, outside any item, so their names count against the
// field limit of the header ("o cabeçalho").
std::string MuitosNomes(int n) {
    std::string r = "<LOAInicial>";
    for (int i = 0; i < n; ++i) r += "<N" + std::to_string(i) + ">1</N" + std::to_string(i) + ">";
    return r + "</LOAInicial>";
}

// Each of the six item kinds at the root, with `filhos` kinds inside it: 6 + 6 x filhos item paths.
std::string TiposDeItem(int filhos) {
    // The first `filhos` entries also serve as the inner kinds, so `filhos` must stay between 0
    // and 6. With 3 there are 6 + 18 = 24 paths, exactly the limit; with 6 there are 6 + 36 = 42,
    // which is refused.
    const char* const tipos[] = {"Legislacao", "ProgramaContinuadoAnual", "ProgramaNaoContinuado", "IndicadorAnual",
                                 "AcaoDoProgramaLOA", "DemonstrativoAltOrcam"};
    // Every pass writes a new root item holding one field and one inner item with its own field,
    // so each path gets at least one row.
    std::string r = "<LOAInicial>";
    for (const char* a : tipos)
        for (int i = 0; i < filhos; ++i)
            r += std::string("<") + a + "><X>1</X><" + tipos[i] + "><Y>2</Y></" + tipos[i] + "></" + a + ">";
    return r + "</LOAInicial>";
}

// Numbers run from 0 to n - 1, so 5000 lines end in "erro 4999", the piece its case looks for at
// the end of the rich text.
std::string ErrosDistintos(int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += "[b]erro " + std::to_string(i) + "[/b]\n";
    return r;
}

// The names must differ, because XML forbids repeating an attribute in an element and a duplicate
// would be refused for that instead of for the count.
std::string AtributosDemais(int n) {
    std::string r = "<r";
    for (int i = 0; i < n; ++i) r += " a" + std::to_string(i) + "=\"1\"";
    return r + "/>";
}

// The list is built once, in the test process, and children inherit it through fork. The large
// inputs are built inside the lambdas, so their memory counts towards the child that runs them.
const std::vector<Caso>& Casos() {
    static const std::vector<Caso> casos = {
        // Court messages shown through the information dialog.
        {"bbcode: 1.000 [b] aninhados", [] { return Rtf(Repete("[b]", 1000) + "x" + Repete("[/b]", 1000)); },
         "texto simples"},
        {"bbcode: 2.000 [b] aninhados", [] { return Rtf(Repete("[b]", 2000) + "x" + Repete("[/b]", 2000)); },
         "texto simples"},
        {"bbcode: 31 [b] aninhados ainda convertidos", [] { return Rtf(Repete("[b]", 31) + "x" + Repete("[/b]", 31)); },
         "convertido"},
        {"bbcode: 5.000 [b]erro N[/b] distintos", [] { return Rtf(ErrosDistintos(5000)); }, "\\b1 erro 4999\\b0 \\par }"},
        {"bbcode: 100.000 [b] sem fechamento", [] { return Rtf(Repete("[b]", 100000)); }, "[b][b]}"},
        {"bbcode: resposta de envio com 20.000 [b]",
         [] { return Rtf("[b][color=FFC107]" + Repete("[b]", 20000) + "erro" + Repete("[/b]", 20000) + "[/color][/b]"); },
         "texto simples"},
        {"bbcode: links aninhados dobram o conteúdo",
         [] {
             // Each turn adds only 27 characters, so the message stays under 1 KB. If every level
             // wrote its content twice, 30 levels would produce 2^30 copies of the "x".
             std::string u = "x";
             for (int i = 0; i < 30; ++i) u = "[url]//a.example.com/" + u + "[/url]";
             // The leading [b] makes the check meaningful: without it the outcome would read
             // "texto simples" whether or not the message was converted.
             return Rtf("[b]a[/b]" + u);
         },
         "texto simples"},
        {"bbcode: atributo de 500 KB", [] { return Rtf("[b " + std::string(500000, 'a') + " c=d]x[/b]"); }, "\\b1 x\\b0 }"},
        // Planning files.
        {"planejamento: 250 itens aninhados (13 KB)", [] { return Planejamento(ItensAninhados(250)); },
         "fechado O arquivo tem itens aninhados em mais de 4 níveis"},
        {"planejamento: 1.200 itens aninhados (62 KB)", [] { return Planejamento(ItensAninhados(1200)); }, "fechado "},
        {"planejamento: 100.000 nomes de elemento distintos", [] { return Planejamento(MuitosNomes(100000)); },
         "fechado O arquivo tem mais de 1000 campos diferentes em o cabeçalho"},
        {"planejamento: texto fora do WIN1252",
         [] {
             // The first character, the euro sign, exists in WIN1252; the last, a Chinese one,
             // does not. The refusal must therefore come from the last.
             return Planejamento("<LOAInicial><ProgramaContinuadoAnual><NomePrograma>\xE2\x82\xAC ok \xE4\xB8\xAD"
                                 "</NomePrograma></ProgramaContinuadoAnual></LOAInicial>");
         },
         "fechado O valor de \"NomePrograma\" tem caracteres fora do conjunto WIN1252"},
        {"planejamento: campos que diferem só pela caixa",
         [] {
             // One name holds a number and the other a text, so treating them as one field would
             // mix two kinds of value in it.
             return Planejamento("<LOAInicial><ProgramaContinuadoAnual><CodigoPrograma>12</CodigoPrograma>"
                                 "<codigoprograma>texto</codigoprograma></ProgramaContinuadoAnual></LOAInicial>");
         },
         "fechado O arquivo tem os elementos \"CodigoPrograma\" e \"codigoprograma\""},
        {"planejamento: a chave do leitor como elemento",
         [] { return Planejamento("<LOAInicial><ProgramaContinuadoAnual><_ID>abc</_ID></ProgramaContinuadoAnual></LOAInicial>"); },
         "fechado O arquivo tem o elemento ou atributo \"_ID\""},
        {"planejamento: 42 tipos de item", [] { return Planejamento(TiposDeItem(6)); },
         "fechado O arquivo tem mais de 24 tipos de item"},
        {"planejamento: 24 tipos de item, todos com linhas", [] { return Planejamento(TiposDeItem(3)); }, "lido"},
        // Stored report layouts.
        {"layout: formato lista", [] { return Layout("{\"formato\":[]}"); },
         "proprio=0 (layout de outro formato) Layout de relatório em formato não suportado."},
        {"layout: formato número", [] { return Layout("{\"formato\":1,\"versao\":1}"); },
         "proprio=0 (layout de outro formato) Layout de relatório em formato não suportado."},
        {"layout: tamanho da fonte em texto",
         [] {
             return Layout("{\"formato\":\"QVOR-RELATORIO\",\"versao\":1,\"bandas\":[{\"tipo\":\"detalhe\",\"itens\":"
                           "[{\"tipo\":\"rotulo\",\"fonte\":{\"tamanho\":\"grande\"}}]}]}");
         },
         "Layout de relatório danificado: \"tamanho\" deveria ser um número, mas é \"grande\"."},
        {"layout: bandas como objeto",
         [] { return Layout("{\"formato\":\"QVOR-RELATORIO\",\"versao\":1,\"bandas\":{}}"); },
         "Layout de relatório danificado: \"bandas\" deveria ser uma lista, mas é {}."},
        // Court answers.
        {"resposta: protocolo lógico", [] { return Resposta<qvor::integracao::murave::TEnvio>("{\"protocolo\":true}"); },
         "Resposta inválida do MURAVE: o campo \"protocolo\" deveria ser um texto."},
        {"resposta: protocolo 1e999", [] { return Resposta<qvor::integracao::murave::TEnvio>("{\"protocolo\":1e999}"); },
         "o campo \"protocolo\" deveria ser um texto"},
        {"resposta: protocolo -0", [] { return Resposta<qvor::integracao::murave::TEnvio>("{\"protocolo\":-0}"); },
         "o campo \"protocolo\" deveria ser um texto"},
        {"resposta: status da consulta numérico",
         [] { return Resposta<qvor::integracao::murave::TDocumento>("{\"protocolo\":\"P\",\"status\":3}"); },
         "o campo \"status\" deveria ser um texto"},
        {"resposta: erros da consulta em texto",
         [] { return Resposta<qvor::integracao::murave::TDocumento>("{\"protocolo\":\"P\",\"erros\":\"nenhum\"}"); },
         "o campo \"erros\" deveria ser uma lista"},
        {"resposta: expire_in fracionário",
         [] { return Resposta<qvor::integracao::murave::TAuth>("{\"access_token\":\"t\",\"expire_in\":1.5}"); },
         "o campo \"expire_in\" deveria ser um número inteiro"},
        {"token: expire_in no menor inteiro de 64 bits",
         [] {
             // Both calls sit at the edge of the signed range, where stepping below the minimum is
             // undefined behaviour. The lowest value against 0 must be expired; a value 30 above
             // the lowest, against the lowest, must still be valid.
             return std::string(qvor::integracao::TokenVigente(std::numeric_limits<int64_t>::min(), 0) ? "vigente" : "vencido") +
                    (qvor::integracao::TokenVigente(std::numeric_limits<int64_t>::min() + 30, std::numeric_limits<int64_t>::min())
                         ? " limite vigente"
                         : " limite vencido");
         },
         "vencido limite vigente"},
        // Outside XML.
        {"xml: 50.000 atributos (540 KB)", [] { return Xml(AtributosDemais(50000)); },
         "Documento XML inválido (linha 1, coluna 0): um elemento tem mais de 1000 atributos"},
        {"xml: 1.000 atributos ainda lidos", [] { return Xml(AtributosDemais(1000)); }, "lido "},
        {"xml: valor padrão declarado no DTD",
         [] { return Xml("<!DOCTYPE r [<!ATTLIST r a CDATA \"&#x26;#x41;\">]><r/>"); },
         "o documento declara um valor padrão para o atributo \"a\" do elemento \"r\" (<!ATTLIST>)"},
        {"xml: atributo declarado sem valor padrão",
         [] { return Xml("<!DOCTYPE r [<!ATTLIST r a CDATA #IMPLIED>]><r a=\"1\"/>"); }, "lido 1"},
    };
    return casos;
}

struct Medida {
    std::string resultado;
    double segundos = 0;
    long picoKb = 0;  // the child's peak resident memory
    // True only for a normal exit with code 0. A child killed by a signal, or a pipe that could
    // not be created, leaves it false and fails the case.
    bool terminou = false;
};

// The second field of statm is the resident size in pages. If it cannot be read the result is 0,
// which makes the memory check stricter, as the whole peak then counts.
long RssAtualKb() {
    long paginas = 0, residentes = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = 0;
        std::fclose(f);
    }
    // With 4096-byte pages the factor is 4, so 1000 pages give 4000 KB, the unit of ru_maxrss on
    // Linux.
    return residentes * (sysconf(_SC_PAGESIZE) / 1024);
}

// Forks a child that runs the case and sends its outcome through a pipe; the parent reads to the
// end of the pipe, then collects exit status and resource use.
Medida Mede(const Roda& roda) {
    Medida m;
    int canal[2];
    if (pipe(canal) != 0) return m;
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t filho = fork();
    if (filho == 0) {
        close(canal[0]);
        std::string r;
        // An exception the case did not catch becomes its outcome text, so the failure message
        // shows it. One not derived from std::exception ends the child abnormally and leaves
        // `terminou` false.
        try {
            r = roda();
        } catch (const std::exception& e) {
            r = std::string("exceção não prevista: ") + e.what();
        }
        const char* p = r.data();
        std::size_t falta = r.size();
        // write may accept only part of a long text, so the loop goes on from where it stopped.
        while (falta > 0) {
            const ssize_t n = write(canal[1], p, falta);
            if (n <= 0) break;
            p += n;
            falta -= static_cast<std::size_t>(n);
        }
        close(canal[1]);
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or be flushed twice. Returning instead would let the child carry on with
        // the test loop.
        _exit(0);
    }
    // The parent must drop its own write end, or the read below would never see the end of the
    // data and would block for good.
    close(canal[1]);
    char buf[4096];
    // Reading comes before waiting: a pipe holds a limited amount, and a child with a longer
    // outcome would block in write while the parent waited for it to exit.
    for (ssize_t n; (n = read(canal[0], buf, sizeof buf)) > 0;) m.resultado.append(buf, static_cast<std::size_t>(n));
    close(canal[0]);
    int estado = 0;
    rusage uso{};
    // wait4 returns the usage of this one child, whereas getrusage for children would give the
    // largest peak among all those already collected.
    wait4(filho, &estado, 0, &uso);
    m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    m.picoKb = uso.ru_maxrss;
    m.terminou = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    return m;
}

TEST(EntradasHostis, CadaCasoTerminaRapidoComMemoriaLimitada) {
    // Sanitizers slow the code down and keep freed memory aside: only the outcome and a looser time count.
    const double limiteSegundos = kSanitizado ? 10.0 : 1.0;
    // A forked child starts with the parent's resident pages, so this baseline is subtracted from
    // its peak to leave roughly what the case itself added.
    const long base = RssAtualKb();
    for (const Caso& c : Casos()) {
        const Medida m = Mede(c.roda);
        // A child that dies stops the whole test here, since its other figures mean nothing; the
        // checks below let the remaining cases run.
        ASSERT_TRUE(m.terminou) << c.nome;
        EXPECT_NE(m.resultado.find(c.esperado), std::string::npos) << c.nome << "\n  resultado: " << m.resultado.substr(0, 300);
        EXPECT_LT(m.segundos, limiteSegundos) << c.nome;
        if (!kSanitizado) {
            // The limit is 100 MB in KB: a baseline of 30000 and a peak of 90000 add 60000, below
            // 102400.
            EXPECT_LT(m.picoKb - base, 100 * 1024) << c.nome << " (pico de " << m.picoKb / 1024 << " MB)";
        }
    }
}

}  // namespace
