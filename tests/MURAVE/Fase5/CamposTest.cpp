// The shared field checks, the dates and the accountability period.
#include "ApoioFase5.h"
#include "MURAVE/Fase5/Validacoes/Base.h"
#include "MURAVE/Fase5/Validacoes/Descritor.h"

namespace qvor::murave::fase5::teste {
namespace {

using namespace std::chrono;
using namespace validacoes;

TEST(Fase5Campos, DocumentosNumerosDeSaudeERegistroNoConselho) {
    using F = bool (*)(std::string_view);
    // One function pointer type lets the four checks share a table, and the name serves only the
    // failure message. A CPF of eleven equal digits satisfies the check-digit arithmetic and so
    // has to be refused on its own. A CNPJ with letters is refused. A CRC is accepted in spite of
    // outer blanks and lower case, but needs a leading 1 or 2, two letters and exactly six digits.
    const struct {
        const char* nome;
        F funcao;
        const char* texto;
        bool valido;
    } casos[] = {
        {"CPF", IsCPFValido, "11111111111", false},
        {"CPF", IsCPFValido, "111.111.111-11", false},
        {"CPF", IsCPFValido, "529.982.247-25", true},
        {"CPF", IsCPFValido, "52998224725", true},
        {"CPF", IsCPFValido, "5299822472", false},
        {"CPF", IsCPFValido, "52998224724", false},
        {"CPF", IsCPFValido, "", false},
        {"CNPJ", IsCNPJValido, "11.222.333/0001-81", true},
        {"CNPJ", IsCNPJValido, "11222333000181", true},
        {"CNPJ", IsCNPJValido, "11.222.333/0001-82", false},
        {"CNPJ", IsCNPJValido, "12.ABC.345/01DE-35", false},
        {"CNPJ", IsCNPJValido, "11111111111111", false},
        {"CNS", IsCNSValido, "700000000000005", true},
        {"CNS", IsCNSValido, "7000 0000 0000 005", true},
        {"CNS", IsCNSValido, "100000000000007", true},
        {"CNS", IsCNSValido, "200123456789019", true},
        {"CNS", IsCNSValido, "800000000000001", true},
        {"CNS", IsCNSValido, "900000000000008", true},
        {"CNS", IsCNSValido, "100000000000008", false},
        {"CNS", IsCNSValido, "300123456789015", false},  // weighted sum divisible by 11, first digit 3
        {"CNS", IsCNSValido, "70000000000005", false},
        {"CRC", IsCRCValido, " 1sp004781 ", true},
        {"CRC", IsCRCValido, "2RJ123456", true},
        {"CRC", IsCRCValido, "3SP004781", false},
        {"CRC", IsCRCValido, "1SP04781", false},
        {"CRC", IsCRCValido, "1SP0047810", false},
        {"CRC", IsCRCValido, "1S P004781", false},
        {"CRC", IsCRCValido, "1SP004781\nx", false},
    };
    for (const auto& c : casos) EXPECT_EQ(c.funcao(c.texto), c.valido) << c.nome << " \"" << c.texto << "\"";
    // Worked for the first CPF digit: 529982247 with weights 10 down to 2 sums to 295, which
    // leaves 9 when divided by 11, and 11 - 9 = 2. The second digit repeats this over ten digits
    // from weight 11.
    EXPECT_EQ(DigitoCPF("529982247", 10), 2);
    EXPECT_EQ(DigitoCPF("5299822472", 11), 5);
    // For a CNPJ the second argument equals the count of digits passed: 112223330001 sums to 102,
    // which leaves 3, and 11 - 3 = 8.
    EXPECT_EQ(DigitoCNPJ("112223330001", 12), 8);
    EXPECT_EQ(DigitoCNPJ("1122233300018", 13), 1);
    EXPECT_EQ(SomenteDigitos("123.456.789-09"), "12345678909");
    EXPECT_EQ(SomenteDigitos(" a1b2 "), "12");
    EXPECT_EQ(SomenteDigitos("ação \xD9\xA1"), "");  // a digit of another script is no decimal digit here
}

TEST(Fase5Campos, DatasISO) {
    // A text passes only as a full year, two-digit month and two-digit day of a date that exists.
    // Year 0000, a time part and a leading blank are refused, with no trimming.
    const struct {
        const char* texto;
        bool valida;
    } casos[] = {
        {"2025-02-28", true}, {"2024-02-29", true},  {"2025-02-30", false}, {"2025-02-29", false},
        {"10/01/2026", false}, {"2025-2-28", false}, {"2025-02-28T10:00:00", false}, {" 2025-02-28", false},
        {"2025-13-01", false}, {"0000-01-01", false}, {"", false},
    };
    for (const auto& c : casos) {
        year_month_day d;
        EXPECT_EQ(TryDataISO(c.texto, d), c.valida) << c.texto;
    }
    year_month_day d;
    ASSERT_TRUE(TryDataISO("2024-02-29", d));
    EXPECT_EQ(d, year{2024} / February / 29);
    EXPECT_EQ(FormatarData(year{2025} / January / 5), "05/01/2025");
}

TEST(Fase5Campos, PeriodoDaPrestacaoEMeses) {
    // December closes the whole year. The other months here close four months ending in
    // themselves, so March 2025 reaches back to 1 December 2024 and January to 1 October.
    const struct {
        int ano, mes;
        const char *inicio, *fim;
    } casos[] = {
        {2025, 12, "01/01/2025", "31/12/2025"},
        {2025, 8, "01/05/2025", "31/08/2025"},
        {2025, 3, "01/12/2024", "31/03/2025"},
        {2025, 2, "01/11/2024", "28/02/2025"},
        {2024, 2, "01/11/2023", "29/02/2024"},
        {2025, 1, "01/10/2024", "31/01/2025"},
    };
    for (const auto& c : casos) {
        const auto p = PeriodoPrestacao(c.ano, c.mes);
        // The period is optional; ASSERT leaves the test before an empty one is dereferenced
        // below.
        ASSERT_TRUE(p) << c.mes;
        EXPECT_EQ(FormatarData(p->inicio), c.inicio) << c.mes;
        EXPECT_EQ(FormatarData(p->fim), c.fim) << c.mes;
        EXPECT_EQ(FormatarData(*FimDoMesPrestacao(c.ano, c.mes)), c.fim);
    }
    // A month outside 1 to 12 gives no value and is not carried into a neighbouring year.
    EXPECT_FALSE(PeriodoPrestacao(2025, 0));
    EXPECT_FALSE(PeriodoPrestacao(2025, 13));
    EXPECT_FALSE(FimDoMesPrestacao(2025, -1));
    const auto p = *PeriodoPrestacao(2025, 8);
    // Both ends belong to the period.
    EXPECT_TRUE(p.Contem(year{2025} / May / 1));
    EXPECT_TRUE(p.Contem(year{2025} / August / 31));
    EXPECT_FALSE(p.Contem(year{2025} / April / 30));
    EXPECT_FALSE(p.Contem(year{2025} / September / 1));

    // The day is clipped to the last one of the target month: 31 May minus one month is 30 April.
    // The 1200 months further down are exactly 100 years.
    EXPECT_EQ(SomarMeses(year{2025} / May / 31, -1), year{2025} / April / 30);
    EXPECT_EQ(SomarMeses(year{2024} / January / 31, 1), year{2024} / February / 29);
    EXPECT_EQ(SomarMeses(year{2025} / December / 15, 1200), year{2125} / December / 15);

    // A missing text counts as blank, just like one of white space.
    EXPECT_TRUE(EmBranco(std::nullopt));
    EXPECT_TRUE(EmBranco(std::string(" \t\r\n ")));
    EXPECT_FALSE(EmBranco(std::string(" x ")));
}

TEST(Fase5Campos, LeiturasTolerantes) {
    const auto o = json::Parse(R"({"Ano": 2025, "ano": "2026", "mes": 12.5, "grande": 99999999999, "t": 5,
                                   "nulo": null, "lista": [], "texto": " a "})");
    // Names are matched without regard to case, and with both "Ano" and "ano" present the expected
    // value is 2025, that of the first.
    EXPECT_EQ(LerInteiroFase5(o.get(), "ano"), 2025);
    // A fraction and a number beyond 32 bits give no value; they are neither rounded nor
    // truncated.
    EXPECT_FALSE(LerInteiroFase5(o.get(), "mes"));
    EXPECT_FALSE(LerInteiroFase5(o.get(), "grande"));
    EXPECT_FALSE(LerTextoFase5(o.get(), "t"));
    EXPECT_FALSE(LerTextoFase5(o.get(), "nulo"));
    EXPECT_EQ(LerTextoFase5(o.get(), "TEXTO"), " a ");
    // An empty list is still a list and so not null, whereas reading it as an object gives null.
    EXPECT_NE(LerListaFase5(o.get(), "lista"), nullptr);
    EXPECT_EQ(LerObjetoFase5(o.get(), "lista"), nullptr);
    // The mandatory read throws where the tolerant one above just returns nothing.
    EXPECT_THROW(LerInteiroObrigatorio(o.get(), "mes"), ELeituraObrigatoriaFase5);
    EXPECT_EQ(LerInteiroObrigatorio(o.get(), "ano"), 2025);
    EXPECT_EQ(NomeTipoDocumento(TFase5DocumentoTipo::dtTermoColaboracao), "Termo de Colaboração");
    // Pins the number behind the enumerator, so that reordering the enumeration fails here.
    EXPECT_EQ(static_cast<int>(TFase5DocumentoTipo::dtTermoParceria), 4);
}

}  // namespace
}  // namespace qvor::murave::fase5::teste
