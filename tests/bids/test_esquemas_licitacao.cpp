// The schemas of the all-modalities and direct-contracting bid documents (fixtures/licitacao_todas_modalidades)
// against hand-made faults of their golden files: each fault is one the court refuses (a date not written
// "YYYY-MM-DD", a mandatory element missing, a value out of its pattern, an element twice), and each is refused;
// the golden files themselves pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bids/GeracaoLicitacaoTeste.h"
#include "platform/xml/Esquema.h"

using namespace qvor;
namespace fs = std::filesystem;

namespace {

// The folder and the schema's file name are kept apart because Carregar takes them as two
// arguments: this folder serves both documents, and the name comes from the Documento at hand.
const fs::path kEsquemas = fs::path(QVOR_TESTS_DIR) / "fixtures" / "licitacao_todas_modalidades";
const fs::path kGolden = fs::path(QVOR_TESTS_DIR) / "bids" / "fixtures" / "golden";

// One change of the golden text: its first `de` becomes `para`.
struct Troca {
    // Both ends are literal text, not patterns. The cases write `de` with the opening tag, the
    // value and the next "<", so a value that merely begins the same way cannot match.
    std::string de, para;
};

// The text comes by value, so the caller's golden text stays as read and each case starts from it.
// Changes run in the order given, each over the result of the one before.
std::string Aplica(std::string texto, const std::vector<Troca>& trocas) {
    for (const auto& t : trocas) {
        const auto p = texto.find(t.de);
        if (p == std::string::npos) {
            // ADD_FAILURE is used because an ASSERT cannot stand in a function that returns a
            // value. The failure is recorded and the remaining changes are still applied.
            ADD_FAILURE() << "not in the golden file: " << t.de;
            continue;
        }
        // The search is not repeated after the replacement, so a `para` that contains its own
        // `de`, as in the cases that write an element twice, is put in once and does not loop.
        texto.replace(p, t.de.size(), t.para);
    }
    return texto;
}

// The text of a line that holds `trecho`, its end of line included: removing it leaves the document well formed.
std::string Linha(const std::string& texto, const std::string& trecho) {
    // With the text "a\n<x>1</x>\nb\n" and `trecho` "<x>", p is 2, the line starts at 2 and its
    // end of line is at 10, so nine characters come back: "<x>1</x>\n".
    const auto p = texto.find(trecho);
    // Giving back `trecho` itself passes the miss on: Aplica will not find it either and reports
    // it by name, so an element absent from the golden file fails the test instead of changing
    // nothing.
    if (p == std::string::npos) return trecho;
    // On the first line rfind gives npos, and npos + 1 wraps to 0, the start of the text, so that
    // line needs no case of its own.
    const auto inicio = texto.rfind('\n', p) + 1;
    return texto.substr(inicio, texto.find('\n', p) + 1 - inicio);
}

// The lines from the one that holds the first `abre` to the one that holds the first `fecha` after it.
std::string Bloco(const std::string& texto, const std::string& abre, const std::string& fecha) {
    // The closing text is sought from the opening one onwards, so an earlier element's end is not
    // taken. The first `fecha` wins: a block holding another of the same name would be cut at the
    // inner end. Removing the result takes the whole element, children included, and leaves its
    // neighbours in place.
    const auto p = texto.find(abre);
    if (p == std::string::npos) return abre;
    const auto inicio = texto.rfind('\n', p) + 1;
    return texto.substr(inicio, texto.find('\n', texto.find(fecha, p)) + 1 - inicio);
}

// The line before the one that holds `trecho`.
std::string LinhaAntes(const std::string& texto, const std::string& trecho) {
    // Used where the element wanted has no text of its own to search for but the line after it
    // has. With "<a>\n<b>\n<c>\n" and "<c>", fim is 7 and inicio 4, so "<b>\n" comes back. A line
    // must exist before the one found.
    const auto p = texto.find(trecho);
    if (p == std::string::npos) return trecho;
    const auto fim = texto.rfind('\n', p);
    // The search starts at fim - 1 because fim is itself an end of line: from fim, rfind would
    // find it again and the result would be empty.
    const auto inicio = texto.rfind('\n', fim - 1) + 1;
    return texto.substr(inicio, fim + 1 - inicio);
}

// A schema with the golden file it must accept. The golden name also serves as the document's
// identity when the cases are run.
struct Documento {
    const char* esquema;
    const char* golden;
};
const Documento kTodasModalidades{"licitacao1.xsd", "MURAVE4_1_LICITACAO_LT42.XML"};
const Documento kContratacaoDireta{"licitacao3.xsd", "MURAVE4_3_DISPENSA_INEXIGIBILIDADE_LT1.XML"};

// `oQue` is printed when the case fails and is the only thing that tells the cases apart in the
// output, so it should stay distinct.
struct Caso {
    const char* oQue;
    Documento doc;
    std::vector<Troca> trocas;
};

}  // namespace

// The refusals of the next test mean something only while this one passes: if a golden file had a
// finding of its own, each changed text would be refused whatever the change.
TEST(EsquemasLicitacao, TheGoldenFilesPass) {
    for (const Documento& d : {kTodasModalidades, kContratacaoDireta}) {
        const auto esquema = xml::EsquemaXML::Carregar(kEsquemas, d.esquema);
        // An empty list means the file is valid. Each finding becomes a failure of its own with
        // file and line, so one run shows them all.
        for (const auto& a : esquema.ValidarArquivo(kGolden / d.golden)) ADD_FAILURE() << d.golden << ":" << a.linha << ": " << a.mensagem;
    }
}

// Each case makes its change on a fresh copy of the golden text and must then get at least one
// finding from that document's schema.
TEST(EsquemasLicitacao, WhatTheCourtRefusesIsRefused) {
    const std::string todas = test::LeArquivo(kGolden / kTodasModalidades.golden);
    const std::string direta = test::LeArquivo(kGolden / kContratacaoDireta.golden);
    // The pieces to remove or double are cut from the golden text itself, so their indentation and
    // values match it exactly and need no update here when the golden file's layout changes.
    const std::string codigo = Linha(todas, "<ns3:CodigoLicitacao>");
    const std::string lotes = Linha(todas, "<ns3:QuantidadeLotes>");
    const std::string municipio = Linha(todas, "<ns2:Municipio>");
    // The funds question is answered by one of two elements. Taking this whole block out leaves
    // neither, while another case adds the "Nao" element beside it to give both.
    const std::string recursosSim = Bloco(todas, "<ns3:ExistenciaRecursosSim>", "</ns3:ExistenciaRecursosSim>");
    const std::string lotesLicitante = Bloco(todas, "<ns1:LicitanteLoteItens>", "</ns1:LicitanteLoteItens>");
    const std::string situacao = Linha(todas, "<ns3:SituacaoLicitacao>");
    // the document line of the first quotation of an item
    const std::string cnpj = LinhaAntes(todas, "<ns1:ValorUnitario>12.30000");
    const std::string justificativa = Linha(direta, "<ns3:ExisteJustificativaContratacaoDireta>");
    const std::string resolucao = Linha(direta, "<ns1:ExisteAutorizacao-Resolucao7_2014>");
    // The changes keep tags paired, so a refusal comes from the schema and not from broken XML.
    // Near misses are chosen on purpose: "2026-02-30" has the right shape but is no day of the
    // calendar, "2026000000O41" holds the letter O among the digits, and " 123 " passes in the
    // golden file with its blanks while " 12A " must not. An empty `para` removes the piece; a
    // piece joined to itself writes it twice. A new case must take its `de` from the golden file
    // of the document it names.
    const Caso casos[] = {
        // dates
        {"descriptor date day first", kTodasModalidades,
         {{"<ns2:DataCriacaoXML>2026-09-04<", "<ns2:DataCriacaoXML>04/09/2026<"}}},
        {"descriptor date of no calendar", kTodasModalidades,
         {{"<ns2:DataCriacaoXML>2026-09-04<", "<ns2:DataCriacaoXML>2026-02-30<"}}},
        {"quotation date day first", kTodasModalidades, {{"<ns1:DtOrcamento>2026-01-12<", "<ns1:DtOrcamento>12/01/2026<"}}},
        {"judgement date with its time", kTodasModalidades,
         {{"<ns3:Datas-JulgamentoDt>2026-03-12<", "<ns3:Datas-JulgamentoDt>2026-03-12T10:00:00<"}}},
        {"edital date day first", kTodasModalidades, {{"<ns1:EditalDt>2026-02-20<", "<ns1:EditalDt>20/02/2026<"}}},
        {"situation date empty", kTodasModalidades, {{"<ns3:DtSituacaoLicitacao>2026-04-25<", "<ns3:DtSituacaoLicitacao><"}}},
        {"ratification date day first", kContratacaoDireta,
         {{"<ns3:PublicacaoAtoRatificacaoDt>2026-05-02<", "<ns3:PublicacaoAtoRatificacaoDt>02/05/2026<"}}},
        {"direct-contracting descriptor date", kContratacaoDireta,
         {{"<ns2:DataCriacaoXML>2026-09-04<", "<ns2:DataCriacaoXML>28/12/2026<"}}},
        // mandatory elements
        {"record without its court code", kTodasModalidades, {{codigo, ""}}},
        {"record without its number of lots", kTodasModalidades, {{lotes, ""}}},
        {"record without either answer on funds", kTodasModalidades, {{recursosSim, ""}}},
        {"record without its situation", kTodasModalidades, {{situacao, ""}}},
        {"descriptor without its municipality", kTodasModalidades, {{municipio, ""}}},
        {"descriptor with an empty document type", kTodasModalidades,
         {{"<ns2:TipoDocumento>LICITACAO-REGISTRO-PRECOS-NAO-TODAS-MODALIDADES-MENOS-INTERNACIONAL<",
           "<ns2:TipoDocumento><"}}},
        {"quotation without its party's document", kTodasModalidades,
         {{cnpj, ""}}},
        {"appeal without its date", kTodasModalidades, {{Linha(todas, "<ns1:RecursoDtImpetracao>"), ""}}},
        {"bidder without its lots", kTodasModalidades, {{lotesLicitante, ""}}},
        {"publication without its date", kTodasModalidades, {{Linha(todas, "<ns1:PublicacaoData>"), ""}}},
        {"edital without its number", kTodasModalidades, {{Linha(todas, "<ns1:EditalNumero>"), ""}}},
        {"judgement without the comparison of proposals", kTodasModalidades,
         {{Linha(todas, "<ns1:QuadroComparativoAberturaProposta>"), ""}}},
        {"judgement's minutes without their date", kTodasModalidades, {{Linha(todas, "<ns1:Data>"), ""}}},
        {"judgement without the minutes of the proposals", kTodasModalidades,
         {{Bloco(todas, "<ns1:ExisteAtaJulgamentoPropostas>", "</ns1:ExisteAtaJulgamentoPropostas>"), ""}}},
        {"economic index without its value", kTodasModalidades, {{Linha(todas, "<ns1:IndiceEconomico-Valor>"), ""}}},
        {"commission without its type", kTodasModalidades, {{Linha(todas, "<ns1:TipoComissaoLicitacao>"), ""}}},
        {"certificate without its percentage", kTodasModalidades, {{Linha(todas, "<ns1:AtestadoPercentual>"), ""}}},
        {"direct contracting without the justification's answer", kContratacaoDireta, {{justificativa, ""}}},
        {"direct contracting's authorisation without the resolution", kContratacaoDireta, {{resolucao, ""}}},
        {"direct contracting without its court code", kContratacaoDireta, {{Linha(direta, "<ns3:CodigoLicitacao>"), ""}}},
        {"direct-contracting lot without its classification", kContratacaoDireta,
         {{Bloco(direta, "<ns1:ClassificacaoEconomica>", "</ns1:ClassificacaoEconomica>"), ""}}},
        {"direct-contracting works lot without its place", kContratacaoDireta,
         {{Bloco(direta, "<ns1:LocalizacaoObra>", "</ns1:LocalizacaoObra>"), ""}}},
        {"direct contracting without its bid data", kContratacaoDireta,
         {{Bloco(direta, "<ns3:DadosLicitacao>", "</ns3:DadosLicitacao>"), ""}}},
        // patterns and types
        {"estimated value with one decimal", kTodasModalidades,
         {{"<ns3:TotalLicitacaoValor>1234.50<", "<ns3:TotalLicitacaoValor>1234.5<"}}},
        {"estimated value with a decimal comma", kTodasModalidades,
         {{"<ns3:TotalLicitacaoValor>1234.50<", "<ns3:TotalLicitacaoValor>1234,50<"}}},
        {"unit value with two decimals", kTodasModalidades, {{"<ns1:ValorUnitario>12.30000<", "<ns1:ValorUnitario>12.30<"}}},
        {"quantity without decimals", kTodasModalidades, {{"<ns1:Quantidade>100.00000<", "<ns1:Quantidade>100<"}}},
        {"funds value with thousands", kTodasModalidades,
         {{"<ns1:ExistenciaRecursosValor>1234.50<", "<ns1:ExistenciaRecursosValor>1,234.50<"}}},
        {"proposal value as a whole number", kTodasModalidades, {{"<ns1:ValorProposta>0.00<", "<ns1:ValorProposta>0<"}}},
        {"court code with a letter", kTodasModalidades,
         {{"<ns3:CodigoLicitacao>2026000000041<", "<ns3:CodigoLicitacao>2026000000O41<"}}},
        {"process number with a letter", kTodasModalidades,
         {{"<ns3:NumeroProcessoAdm> 123 <", "<ns3:NumeroProcessoAdm> 12A <"}}},
        {"process number of nine digits", kTodasModalidades,
         {{"<ns3:NumeroProcessoAdm> 123 <", "<ns3:NumeroProcessoAdm>123456789<"}}},
        {"no lots", kTodasModalidades, {{"<ns3:QuantidadeLotes>1<", "<ns3:QuantidadeLotes>0<"}}},
        {"empty object", kTodasModalidades,
         {{"<ns3:DescricaoObjeto>Material de expediente<", "<ns3:DescricaoObjeto><"}}},
        {"commission member's name of 101 characters", kTodasModalidades,
         {{"<ns1:NomeIntegrante>ANA PREGOEIRA<", "<ns1:NomeIntegrante>" + std::string(101, 'A') + "<"}}},
        {"appointment act of nine characters", kTodasModalidades,
         {{"<ns1:NumAtoDesignacao>00123<", "<ns1:NumAtoDesignacao>000000123<"}}},
        {"appointment year of two digits", kTodasModalidades,
         {{"<ns1:AnoAtoDesignacao>2026<", "<ns1:AnoAtoDesignacao>26<"}}},
        {"lot description of 1001 characters", kTodasModalidades,
         {{"<ns1:DescricaoLote>PAPEL SULFITE RESMA<", "<ns1:DescricaoLote>" + std::string(1001, 'P') + "<"}}},
        {"latitude of eleven characters", kTodasModalidades,
         {{"<ns1:Latitude>23.5505000<", "<ns1:Latitude>23.55050001<"}}},
        {"entity as a name", kTodasModalidades, {{"<ns2:Entidade>104<", "<ns2:Entidade>Prefeitura<"}}},
        {"direct-contracting process number with a letter", kContratacaoDireta,
         {{"<ns3:NumeroProcessoAdm> 610 <", "<ns3:NumeroProcessoAdm> 6I0 <"}}},
        {"direct-contracting total with one decimal", kContratacaoDireta,
         {{"<ns3:VlTotalLicitacao>812.40<", "<ns3:VlTotalLicitacao>812.4<"}}},
        // occurrences
        {"court code twice", kTodasModalidades, {{codigo, codigo + codigo}}},
        {"descriptor date twice", kTodasModalidades,
         {{"<ns2:DataCriacaoXML>2026-09-04</ns2:DataCriacaoXML>",
           "<ns2:DataCriacaoXML>2026-09-04</ns2:DataCriacaoXML><ns2:DataCriacaoXML>2026-09-04</ns2:DataCriacaoXML>"}}},
        {"both answers on funds", kTodasModalidades,
         {{"</ns3:ExistenciaRecursosSim>", "</ns3:ExistenciaRecursosSim><ns3:ExistenciaRecursosNao>N</ns3:ExistenciaRecursosNao>"}}},
        {"quotation with two documents", kTodasModalidades,
         {{cnpj, cnpj + cnpj}}},
        {"direct contracting's justification twice", kContratacaoDireta, {{justificativa, justificativa + justificativa}}},
    };
    // Each schema is loaded once, outside the loop, and serves every case of its document.
    const auto esquemaTodas = xml::EsquemaXML::Carregar(kEsquemas, kTodasModalidades.esquema);
    const auto esquemaDireta = xml::EsquemaXML::Carregar(kEsquemas, kContratacaoDireta.esquema);
    for (const Caso& c : casos) {
        // The name is made a std::string so that the characters are compared; two const char*
        // would compare addresses.
        const bool ehTodas = std::string(c.doc.golden) == kTodasModalidades.golden;
        const std::string texto = Aplica(ehTodas ? todas : direta, c.trocas);
        // Catches a case whose `para` equals its `de`: the text would be unchanged, and the case
        // would test nothing.
        EXPECT_TRUE(texto != (ehTodas ? todas : direta)) << c.oQue;
        // One finding of whatever kind is enough. The message is not checked, so a case should
        // hold a single fault, or another one could hide that its own is accepted.
        EXPECT_FALSE((ehTodas ? esquemaTodas : esquemaDireta).ValidarTexto(texto).empty()) << c.oQue;
    }
}

// The adhesion, payments and amendment documents write their dates as "YYYY-MM-DD" too: a time zone or a time of
// day after the date is refused, as the date day first.
TEST(EsquemasLicitacao, TheOtherDocumentsTakeTheirDatesWithoutZoneOrTime) {
    const fs::path bids = fs::path(QVOR_TESTS_DIR) / "bids";
    // `esquema` is relative to `pasta` and may name a subfolder. `data` must be an opening tag, a
    // ten-character date and the "<" that follows, because the loop cuts it by position.
    struct Arquivo {
        fs::path pasta, esquema, arquivo;
        std::string data;
    } arquivos[] = {
        {bids / "fixtures" / "esquemas" / "regsim", "MURAVE4_LIC_REG_SIM_2026_A.XSD", kGolden / "MURAVE4_0_REGISTRO_PRECO_LT1.XML",
         "<ns2:DataCriacaoXML>2026-09-04<"},
        {bids / "esquemas", "pagamento/MURAVE4_PAGAMENTO_2026_A.XSD", bids / "gabaritos" / "MURAVE4_PAGAMENTO_LT7.XML",
         "<ns1:NotaFiscalPagtoDt>2025-04-10<"},
        {bids / "esquemas", "termoaditivo/MURAVE4_TERMOADITIVO_2026_A.XSD", bids / "gabaritos" / "MURAVE4_TERMOADITIVO_LT1.XML",
         "<ns2:DataCriacaoXML>2026-09-04<"},
    };
    for (const Arquivo& a : arquivos) {
        SCOPED_TRACE(a.arquivo.filename().string());
        const auto esquema = xml::EsquemaXML::Carregar(a.pasta, a.esquema);
        const std::string texto = test::LeArquivo(a.arquivo);
        // The untouched file has to pass first, otherwise the refusals below would prove nothing
        // about the dates.
        EXPECT_TRUE(esquema.ValidarTexto(texto).empty());
        // From "<ns2:DataCriacaoXML>2026-09-04<" this keeps the tag up to its ">", and the next
        // line takes the ten characters of the date.
        const std::string inicio = a.data.substr(0, a.data.find('>') + 1);
        const std::string data = a.data.substr(inicio.size(), 10);
        // For 2026-09-04 the four forms are "2026-09-04Z", "2026-09-04-03:00",
        // "2026-09-04T00:00:00" and "04/09/2026". The first two are legal for the plain xs:date
        // type, so they are refused only if the schema narrows it.
        for (const std::string& ruim : {data + "Z", data + "-03:00", data + "T00:00:00", data.substr(8, 2) + "/" +
                                                                                      data.substr(5, 2) + "/" + data.substr(0, 4)}) {
            std::string t = texto;
            // replace would throw if the position were npos, so a file that no longer holds this
            // date ends the test here with a clear message.
            ASSERT_NE(t.find(a.data), std::string::npos);
            // Only the first such date is changed. The closing "<" is part of the text replaced,
            // so it is written back after the bad date.
            t.replace(t.find(a.data), a.data.size(), inicio + ruim + "<");
            EXPECT_FALSE(esquema.ValidarTexto(t).empty()) << ruim;
        }
    }
}
