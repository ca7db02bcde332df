// The frame of the conformity rules: dispatcher, findings, readers and the shared checks.
#include <algorithm>
#include <climits>

#include "ApoioRegras.h"
#include "platform/os/FormatoNumero.h"

namespace qvor::murave::fase4::teste {
namespace {

using json::JsonValue;
using namespace std::chrono;

// A null document stops at one finding of the kind's own, with the path "#" and no nodes, instead
// of one finding per missing member.
TEST(ConformidadeDespacho, DocumentoAusenteDaAta) {
    TApontamentos r;
    ValidarConformidade(nullptr, static_cast<int>(TFase4DocumentoTipo::f4dAta), r, FormatoConformidade(), Hoje());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->ErrorMessage(), "[RN-ATA00] Documento de Ata não informado.");
    EXPECT_EQ(r[0]->InstancePath(), "#");
    EXPECT_EQ(r[0]->CustomHint(), "Verifique os dados cadastrais da Ata de Registro de Preços.");
    EXPECT_EQ(r[0]->InstanceNode(), nullptr);
    EXPECT_EQ(r[0]->RootNode(), nullptr);
}

TEST(ConformidadeDespacho, DocumentoAusenteDeCadaTipo) {
    // The kinds go in as plain integers. 2 is left out because it is the ata, which has its own
    // test above.
    const std::vector<std::pair<int, std::string>> casos = {
        {0, "[RN-ED00] Documento de Edital não informado."},
        {1, "[RN-LIC00] Documento de Licitação não informado."},
        {3, "[RN-AJ00] Documento de Ajuste não informado."},
        {4, "[RN-EMP00] Documento de Empenho não informado."}};
    // This list runs parallel to `casos` and is read with the same index, so a new kind needs an
    // entry in both, in the same place.
    const std::vector<std::string> dicas = {"Verifique os dados cadastrais do processo licitatório.",
                                            "Verifique os dados cadastrais da licitação.",
                                            "Verifique os dados cadastrais do contrato ou termo de ajuste.",
                                            "Verifique os dados cadastrais do empenho de contrato."};
    for (size_t i = 0; i < casos.size(); ++i) {
        TApontamentos r;
        ValidarConformidade(nullptr, casos[i].first, r, FormatoConformidade(), Hoje());
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0]->ErrorMessage(), casos[i].second);
        EXPECT_EQ(r[0]->CustomHint(), dicas[i]);
        EXPECT_EQ(r[0]->InstancePath(), "#");
    }
}

// A document without "descritor": the kind's own rule, text and hint, on the document.
TEST(ConformidadeDespacho, DescritorAusenteDeCadaTipo) {
    struct Caso {
        TFase4DocumentoTipo tipo;
        const char* mensagem;
        const char* dica;
    };
    const Caso casos[] = {
        {TFase4DocumentoTipo::f4dAta, "[RN-ATA01] Estrutura \"descritor\" não encontrada no documento de Ata.",
         "Verifique a geração dos metadados da ata."},
        {TFase4DocumentoTipo::f4dAjuste, "[RN-AJ01] Estrutura \"descritor\" não encontrada no documento de Ajuste.",
         "Verifique a geração dos metadados do contrato."},
        {TFase4DocumentoTipo::f4dEmpenho,
         "[RN-EMP01] Estrutura \"descritor\" não encontrada no documento de Empenho.",
         "Verifique a geração dos metadados do empenho."}};
    // The document is present but empty, which is a different case from null: the rules run and
    // report what is missing.
    const auto doc = json::Parse("{}");
    for (const Caso& c : casos) {
        const auto r = Validar(doc.get(), c.tipo);
        // An empty object trips other rules too, so the finding is picked by its path and not by
        // its position.
        const auto it =
            std::find_if(r.begin(), r.end(), [](const auto& e) { return e->InstancePath() == "#.descritor"; });
        // This must stop the test, since the lines below dereference the iterator.
        ASSERT_NE(it, r.end()) << c.mensagem;
        EXPECT_EQ((*it)->ErrorMessage(), c.mensagem);
        EXPECT_EQ((*it)->CustomHint(), c.dica) << c.mensagem;
        // The missing member has no node, so the finding points at the object that should hold it.
        EXPECT_EQ((*it)->InstanceNode(), doc.get()) << c.mensagem;
    }
}

TEST(ConformidadeDespacho, TipoForaDaEnumeracaoNaoDaApontamento) {
    const auto doc = json::Parse("{}");
    for (int tipo : {5, -1, 99}) {
        // The list starts with a leftover finding, so finding it empty afterwards proves that the
        // validator clears its output even for a kind it doesn't know.
        TApontamentos r{NovoApontamento("X", "#", "y", nullptr, "")};
        ValidarConformidade(doc.get(), tipo, r, FormatoConformidade(), Hoje());
        EXPECT_TRUE(r.empty()) << tipo;
        // For an unknown kind a null document isn't reported as missing, as there is no kind to
        // name in the message.
        ValidarConformidade(nullptr, tipo, r, FormatoConformidade(), Hoje());
        EXPECT_TRUE(r.empty()) << tipo;
    }
}

TEST(ConformidadeDespacho, RaizDefinidaEmTodoApontamentoEDemaisPropriedadesIntactas) {
    const auto doc = json::Parse("{}");  // an empty ata trips every rule that reads a member
    const auto r = Validar(doc.get(), TFase4DocumentoTipo::f4dAta);
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(r.empty());
    for (const auto& e : r) {
        // The validator sets the root; a finding fresh from `NovoApontamento` has none, as the
        // test of its form shows.
        EXPECT_EQ(e->RootNode(), doc.get());
        EXPECT_EQ(e->ErrorType(), jsonschema::vetInvalidType);
        EXPECT_EQ(e->StandardHint(), "");
        EXPECT_EQ(e->SchemaPath(), "");
        EXPECT_EQ(e->SchemaNode(), nullptr);
        EXPECT_EQ(e->ParentNode(), nullptr);
        EXPECT_FALSE(EhApontamentoIndicativo(e));
    }
}

// The rules never raise: every member of every clean document replaced by values of other shapes.
TEST(ConformidadeDespacho, FormasInesperadasNaoLevantamExcecao) {
    // The numbers sit past the edges: 1e400 is too large for a double, 2147483648 is one above the
    // largest 32-bit integer and -2147483649 one below the smallest. The others are wrong types,
    // empty values, a text with an embedded NUL, a mixed list and a negative zero.
    const char* estranhos[] = {"null", "true", "-1e400", "1e400", "2147483648", "-2147483649", "\"\"", "\"\\u0000x\"",
                               "[]", "[null, 1, \"a\", [], {}]", "{}", "{\"numeroItem\": {}}", "-0.0"};
    for (const char* fixture : {"edital.json", "licitacao.json", "ata.json", "ajuste.json", "empenho.json"}) {
        const auto original = json::Parse(LerFixture(fixture));
        for (const auto& m : original->Members())
            for (const char* valor : estranhos) {
                // Each round rebuilds the document with one odd value, the other members being
                // cloned from the original. Only top-level members are replaced, not those nested
                // deeper.
                auto doc = json::JsonValue::MakeObject();
                for (const auto& n : original->Members())
                    doc->AddMember(n.name, &n == &m ? json::Parse(valor) : n.value->Clone());
                // Each altered document also runs through the rules of the other kinds, which then
                // meet members they don't expect and miss those they read.
                for (int tipo = 0; tipo <= 4; ++tipo) {
                    TApontamentos r;
                    EXPECT_NO_THROW(ValidarConformidade(doc.get(), tipo, r, FormatoConformidade(), Hoje()))
                        << fixture << " " << m.name << "=" << valor << " tipo " << tipo;
                    for (const auto& e : r) EXPECT_EQ(e->RootNode(), doc.get());
                }
            }
    }
}

TEST(ConformidadeApontamento, FormaEMarcaIndicativa) {
    const auto doc = json::Parse(R"({"a":1})");
    const auto e = NovoApontamento("RN-X01", "#.a", "Texto.", doc.get(), "Dica.");
    EXPECT_EQ(e->ErrorMessage(), "[RN-X01] Texto.");
    EXPECT_EQ(e->InstancePath(), "#.a");
    EXPECT_EQ(e->CustomHint(), "Dica.");
    EXPECT_EQ(e->InstanceNode(), doc.get());
    // The root stays null here because it is filled in later, by the validator.
    EXPECT_EQ(e->RootNode(), nullptr);
    EXPECT_FALSE(EhApontamentoIndicativo(e));

    // The mark is part of the message text: the helper writes it after the rule's bracket, and
    // `EhApontamentoIndicativo` reads it back from there. Changing the wording in one place only
    // would turn indicative findings into plain ones.
    const auto i = NovoApontamentoIndicativo("RN-X02", "#", "Aviso.", nullptr, "");
    EXPECT_EQ(i->ErrorMessage(), "[RN-X02] (indicativo) Aviso.");
    EXPECT_TRUE(EhApontamentoIndicativo(i));

    // The mark counts only after the closing bracket and its blank.
    jsonschema::TError semColchete;
    semColchete.ErrorMessage("(indicativo) Aviso.");
    EXPECT_FALSE(EhApontamentoIndicativo(&semColchete));
    // The cast picks the overload for a raw pointer; the next line covers the smart pointer. Null
    // is not indicative in either form.
    EXPECT_FALSE(EhApontamentoIndicativo(static_cast<const jsonschema::IError*>(nullptr)));
    EXPECT_FALSE(EhApontamentoIndicativo(jsonschema::IErrorPtr{}));

    TApontamentos lista;
    // The argument order differs from `NovoApontamento`: here the node and the hint come before
    // the text, there the text comes first. Hint and text are both strings, so swapping them still
    // compiles.
    AdicionarApontamento(lista, "RN-X03", "#.b", nullptr, "Dica 3.", "Texto 3.");
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0]->ErrorMessage(), "[RN-X03] Texto 3.");
    EXPECT_EQ(lista[0]->CustomHint(), "Dica 3.");
}

TEST(ConformidadeLeitores, MembroIgnoraCaixaAsciiEPegaOPrimeiro) {
    // The first two names differ only in case. Document order decides, so a lookup of
    // "modalidadeId" gives 6 from the first member, though the second one, with 9, is spelled
    // exactly that way.
    const auto doc = json::Parse(R"({"Modalidadeid": 6, "modalidadeId": 9, "nulo": null, "Ação": 1})");
    const JsonValue* m = MembroJson(doc.get(), "modalidadeId");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Text(), "6");
    EXPECT_EQ(LerInteiro(doc.get(), "MODALIDADEID", 0), 6);
    ASSERT_NE(MembroJson(doc.get(), "nulo"), nullptr);  // null is present
    EXPECT_TRUE(MembroJson(doc.get(), "nulo")->IsNull());
    EXPECT_EQ(MembroJson(doc.get(), "AÇÃO"), nullptr);  // only ASCII letters ignore case
    EXPECT_EQ(MembroJson(doc.get(), "falta"), nullptr);
    const auto lista = json::Parse(R"([{"a":1}])");
    // A list has no members of its own, and the lookup doesn't go into its elements.
    EXPECT_EQ(MembroJson(lista.get(), "a"), nullptr);
    EXPECT_EQ(MembroJson(nullptr, "a"), nullptr);
}

TEST(ConformidadeLeitores, TabelaDeLeituras) {
    // One document serves all the readers, so the same value can be read as different types. Names
    // starting with n mostly hold numbers and those with s mostly texts.
    const auto doc = json::Parse(R"({
      "n79": 7.9, "nm79": -7.9, "s12": "12", "s12a": "12a", "t": true, "f": false, "nulo": null,
      "grande": 3000000000, "sgrande": "3000000000", "exp": 1e3, "smais": "+5", "sbranco": " 12",
      "s15v": "1,5", "s15p": "1.5", "smil": "1.234,5", "sinf": "inf", "snan": "nan", "n15": 1.50,
      "ssim": " sim ", "ss": "s", "s1": "1", "sTrue": "True", "sN": "N", "s0": "0", "syes": "yes",
      "n0": 0, "n2": 2, "obj": {"x": 1}, "arr": [1], "str": "  texto  ", "n3": 3, "vazio": ""
    })");
    const JsonValue* d = doc.get();
    // LerInteiro
    EXPECT_EQ(LerInteiro(d, "n79", -1), 7);
    // The fraction is cut towards zero: -7.9 gives -7, not -8.
    EXPECT_EQ(LerInteiro(d, "nm79", -1), -7);
    EXPECT_EQ(LerInteiro(d, "s12", -1), 12);
    // The text must be a number to its end; the leading 12 isn't taken from "12a".
    EXPECT_EQ(LerInteiro(d, "s12a", -1), -1);
    // Booleans are not read as 0 or 1 but give the default.
    EXPECT_EQ(LerInteiro(d, "t", -1), -1);
    EXPECT_EQ(LerInteiro(d, "f", -1), -1);
    EXPECT_EQ(LerInteiro(d, "nulo", -1), -1);
    EXPECT_EQ(LerInteiro(d, "falta", -1), -1);
    EXPECT_EQ(LerInteiro(d, "grande", -1), -1);   // outside the integer range
    EXPECT_EQ(LerInteiro(d, "sgrande", -1), -1);
    EXPECT_EQ(LerInteiro(d, "exp", -1), 1000);
    EXPECT_EQ(LerInteiro(d, "smais", -1), 5);
    EXPECT_EQ(LerInteiro(d, "obj", -1), -1);
    // LerNumero
    EXPECT_DOUBLE_EQ(LerNumero(d, "s15v", -1), 1.5);
    // Comma and point both work as the decimal sign, but a text with both, such as "1.234,5", is
    // refused whole and gives the default.
    EXPECT_DOUBLE_EQ(LerNumero(d, "s15p", -1), 1.5);
    EXPECT_DOUBLE_EQ(LerNumero(d, "smil", -1), -1);
    // The words "inf" and "nan" are refused, so a text can't bring a non-finite value into the
    // comparisons.
    EXPECT_DOUBLE_EQ(LerNumero(d, "sinf", -1), -1);
    EXPECT_DOUBLE_EQ(LerNumero(d, "snan", -1), -1);
    EXPECT_DOUBLE_EQ(LerNumero(d, "n15", -1), 1.5);
    EXPECT_DOUBLE_EQ(LerNumero(d, "nm79", 0), -7.9);
    EXPECT_DOUBLE_EQ(LerNumero(d, "t", -1), -1);
    EXPECT_DOUBLE_EQ(LerNumero(d, "nulo", -1), -1);
    // LerLogico
    for (const char* v : {"ssim", "ss", "s1", "sTrue", "t", "n2"}) EXPECT_TRUE(LerLogico(d, v, false)) << v;
    // The default is true here to show that it isn't used: a value that is present but not a
    // recognised yes is false, even "yes", an object or an empty text. The default serves null and
    // missing members, as the next lines show.
    for (const char* v : {"sN", "s0", "syes", "f", "n0", "obj", "vazio"}) EXPECT_FALSE(LerLogico(d, v, true)) << v;
    EXPECT_TRUE(LerLogico(d, "nulo", true));
    EXPECT_FALSE(LerLogico(d, "nulo", false));
    EXPECT_TRUE(LerLogico(d, "falta", true));
    // LerTexto
    EXPECT_EQ(LerTexto(d, "nulo"), "");
    EXPECT_EQ(LerTexto(d, "str"), "texto");
    EXPECT_EQ(LerTexto(d, "n3"), "3");
    EXPECT_EQ(LerTexto(d, "n15"), "1.50");  // a number's text as written
    EXPECT_EQ(LerTexto(d, "t"), "true");
    // Objects and lists have no text form here and give an empty string, the same as null.
    EXPECT_EQ(LerTexto(d, "obj"), "");
    EXPECT_EQ(LerTexto(d, "arr"), "");
    // LerObjeto, LerLista
    EXPECT_EQ(LerObjeto(d, "obj"), MembroJson(d, "obj"));
    EXPECT_EQ(LerObjeto(d, "arr"), nullptr);
    EXPECT_EQ(LerLista(d, "arr"), MembroJson(d, "arr"));
    EXPECT_EQ(LerLista(d, "obj"), nullptr);
    EXPECT_EQ(LerLista(d, "nulo"), nullptr);
}

TEST(ConformidadeLeitores, TextoAparaControlesEEspacos) {
    // The doubled backslashes leave the escapes to the JSON parser, which turns them into real
    // control characters. Those at both ends go, U+0001 included, while the blank between x and y
    // stays.
    const auto doc = json::Parse("{\"a\": \"\\t\\r\\n x y \\u0001\"}");
    EXPECT_EQ(LerTexto(doc.get(), "a"), "x y");
}

TEST(ConformidadeVerificacoes, DataISO) {
    year_month_day d;
    EXPECT_TRUE(LerDataISO("2024-02-29", d));
    EXPECT_EQ(d, year{2024} / February / 29);
    // The time after the date is ignored, so both forms give the same day.
    EXPECT_TRUE(LerDataISO("2024-02-29T10:00:00", d));
    EXPECT_EQ(d, year{2024} / February / 29);
    // Outer blanks are trimmed. 1900-01-01 is accepted and 1899-12-31, in the list below, is
    // refused, which fixes the lower limit.
    EXPECT_TRUE(LerDataISO("  1900-01-01 ", d));
    EXPECT_EQ(d, year{1900} / January / 1);
    for (const char* t : {"2023-02-29", "1899-12-31", "2024-2-29", "29/02/2024", "2024-04-31", "2024-13-01",
                          "2024-00-10", "2024-01-00", "2024-01-32", "", "abcd-ef-gh", "2024/02/29"}) {
        // `d` is reset to a valid date on each pass, so the check that it isn't ok proves that a
        // failed read overwrites it and leaves no old date behind.
        d = year{2000} / 1 / 1;
        EXPECT_FALSE(LerDataISO(t, d)) << t;
        EXPECT_FALSE(d.ok()) << t;
    }
}

TEST(ConformidadeVerificacoes, CpfCnpjEDocumentoDePessoa) {
    EXPECT_TRUE(CpfValido("529.982.247-25"));
    EXPECT_TRUE(CpfValido("52998224725"));
    EXPECT_TRUE(CpfValido("111.444.777-35"));
    EXPECT_FALSE(CpfValido("529.982.247-24"));
    // Eleven equal digits satisfy the check digits: the ones add up to 54, 54 mod 11 is 10, and 11
    // - 10 is 1 again. They are refused by a rule of their own.
    EXPECT_FALSE(CpfValido("11111111111"));
    EXPECT_FALSE(CpfValido("111.111.111-11"));
    EXPECT_FALSE(CpfValido("5299822472"));
    EXPECT_FALSE(CpfValido("529982247250"));
    EXPECT_FALSE(CpfValido(""));
    // The second argument is the first weight, going down to 2. For 529982247 the weighted sum is
    // 295, 295 mod 11 is 9, and 11 - 9 gives 2. The next digit starts at 11 and includes that 2:
    // 347 mod 11 is 6, giving 5.
    EXPECT_EQ(DigitoCpf("529982247", 10), 2);
    EXPECT_EQ(DigitoCpf("5299822472", 11), 5);

    EXPECT_TRUE(CnpjValido("11.222.333/0001-81"));
    EXPECT_TRUE(CnpjValido("11222333000181"));
    EXPECT_FALSE(CnpjValido("11222333000182"));
    // Zeros add up to 0 and would match check digits of 0, so they too need a refusal of their
    // own.
    EXPECT_FALSE(CnpjValido("00000000000000"));
    EXPECT_FALSE(CnpjValido("12.ABC.345/01DE-35"));  // the alphanumeric form
    EXPECT_FALSE(CnpjValido("1122233300018"));
    // Here the second argument is how many leading digits are summed, and the full number may be
    // passed. The first 12 give 102, 102 mod 11 is 3, and 11 - 3 is 8; the first 13 give 120,
    // which leaves 10 and so 1.
    EXPECT_EQ(DigitoCnpj("11222333000181", 12), 8);
    EXPECT_EQ(DigitoCnpj("11222333000181", 13), 1);

    // For a foreign person any text that isn't blank will do, with no check digits. The kind is
    // matched without regard to case or outer blanks.
    EXPECT_TRUE(DocumentoPessoaValido("AB123", "pe"));
    EXPECT_TRUE(DocumentoPessoaValido("X", " Estrangeira "));
    EXPECT_FALSE(DocumentoPessoaValido("  ", "PE"));
    EXPECT_FALSE(DocumentoPessoaValido("123456789012", ""));
    // A valid CPF is refused when the kind asks for a company, and the reverse holds four cases
    // below: a known kind decides which check applies.
    EXPECT_FALSE(DocumentoPessoaValido("529.982.247-25", "PJ"));
    EXPECT_TRUE(DocumentoPessoaValido("529.982.247-25", "pf"));
    EXPECT_TRUE(DocumentoPessoaValido("529.982.247-25", "1"));
    EXPECT_TRUE(DocumentoPessoaValido("529.982.247-25", "fisica"));
    EXPECT_TRUE(DocumentoPessoaValido("11222333000181", "2"));
    EXPECT_TRUE(DocumentoPessoaValido("11222333000181", "J"));
    EXPECT_FALSE(DocumentoPessoaValido("11222333000181", "F"));
    // With a blank or unknown kind, a valid CPF or a valid CNPJ is accepted; the 12 digits tried
    // above fit neither.
    EXPECT_TRUE(DocumentoPessoaValido("529.982.247-25", ""));
    EXPECT_TRUE(DocumentoPessoaValido("11222333000181", "XX"));
    EXPECT_FALSE(DocumentoPessoaValido("", ""));
    EXPECT_EQ(ApenasDigitos("a1-2.3/é4"), "1234");
}

TEST(ConformidadeFormato, VirgulaDecimalSemAgrupamento) {
    // The picture is written with a point, yet the result has a comma and no thousands separator.
    // The rules' messages depend on this form, such as the "(0,0000)" for a quantity of zero.
    EXPECT_EQ(FormatoConformidade().Formatar(-1234.5, "0.00"), "-1234,50");
    EXPECT_EQ(FormatoConformidade().Formatar(0, "0.0000"), "0,0000");
}

}  // namespace
}  // namespace qvor::murave::fase4::teste
