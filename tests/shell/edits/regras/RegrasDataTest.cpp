/*
 * Checks the text rules behind date and time entry with fixed inputs and no window. A typed date
 * goes through NormalizaData, which pads it to a full text, and only a text that DataTextoVazia
 * does not call empty goes on to CompletaData, which turns it into a real day. Today is passed in
 * as a value, so the date results do not depend on the clock. Times go through NormalizaHora,
 * HoraTextoValida and LeHora, and FormataHora writes them back. Popup position and calendar grid
 * are checked as plain arithmetic.
 */
#include <gtest/gtest.h>

#include "shell/edits/regras/RegrasData.h"
#include "shell/edits/regras/RegrasHora.h"

using namespace qvor::shell::regras;
using qvor::db::EncodeDate;
using qvor::db::kEmptyDate;

namespace {

struct CasoData {
    const char* digitado;
    // Decides the century of a two-digit year. With 50 in 2025, 78 reads as 1978 and 23 as 2023;
    // with 0, 78 stays in the current century and reads as 2078.
    int overCentury;
    Hoje hoje;
    const char* normalizado;
    const char* aoSair;  // completion, or "" when the entry stays empty
};

class DataComHojeFixo : public ::testing::TestWithParam<CasoData> {};

TEST_P(DataComHojeFixo, NormalizaECompleta) {
    const CasoData& c = GetParam();
    std::string n = NormalizaData(c.digitado, '/', c.hoje.ano, c.overCentury);
    EXPECT_EQ(n, c.normalizado);
    // CompletaData fills zero fields from today, so a blank entry is kept away from it and must
    // come out blank.
    std::string saida = DataTextoVazia(n) ? std::string() : CompletaData(n, c.hoje, '/', true);
    EXPECT_EQ(saida, c.aoSair);
}

// Completion fills zeros from today first and lowers what is too high afterwards: "/04/2025" on 31
// May takes day 31, then drops to 30 April. Normalizing alone leaves 31/02/2024 as it is.
INSTANTIATE_TEST_SUITE_P(
    Casos, DataComHojeFixo,
    ::testing::Values(
        CasoData{"1/2/5", 0, {2025, 6, 15}, "01/02/2025", "01/02/2025"},
        CasoData{"1/2/78", 50, {2025, 6, 15}, "01/02/1978", "01/02/1978"},
        CasoData{"1/2/23", 50, {2025, 6, 15}, "01/02/2023", "01/02/2023"},
        CasoData{"1/2/78", 0, {2025, 6, 15}, "01/02/2078", "01/02/2078"},
        CasoData{"1/2/123", 50, {2025, 6, 15}, "01/02/2123", "01/02/2123"},
        CasoData{"31/02/2024", 0, {2025, 6, 15}, "31/02/2024", "29/02/2024"},
        CasoData{"31/02/2025", 0, {2025, 6, 15}, "31/02/2025", "28/02/2025"},
        CasoData{"10/13/2025", 0, {2025, 6, 15}, "10/13/2025", "10/12/2025"},
        CasoData{"00/13/2025", 0, {2025, 6, 15}, "00/13/2025", "15/12/2025"},
        CasoData{"/04/2025", 0, {2025, 5, 31}, "00/04/2025", "30/04/2025"},
        CasoData{"5", 0, {2025, 5, 31}, "05/00/0000", "05/05/2025"},
        CasoData{"00/00/0000", 0, {2025, 6, 15}, "00/00/0000", ""},
        CasoData{"__/__/____", 0, {2025, 6, 15}, "00/00/0000", ""},
        CasoData{"", 0, {2025, 6, 15}, "00/00/0000", ""}));

TEST(RegrasData, ValidadeEVazio) {
    EXPECT_TRUE(DataTextoValida("29/02/2024", 2025));
    EXPECT_FALSE(DataTextoValida("29/02/2025", 2025));
    EXPECT_FALSE(DataTextoValida("29/02/1900", 2025));
    EXPECT_TRUE(DataTextoValida("29/02/2000", 2025));
    EXPECT_FALSE(DataTextoValida("00/13/2025", 2025));
    EXPECT_FALSE(DataTextoValida("01/01/0000", 2025));
    EXPECT_TRUE(DataTextoVazia("00/00/0000"));
    EXPECT_FALSE(DataTextoVazia("00/00/0001"));
    // Two-digit year (8 characters): the current century is added.
    EXPECT_EQ(SeparaData("01/02/25", 2025).ano, 2025);
}

TEST(RegrasData, DataVaziaETextos) {
    EXPECT_EQ(LeData("00/00/0000", 2025), kEmptyDate);
    // Reading refuses an impossible day and gives the empty date, where completion would have
    // brought it to the 28th.
    EXPECT_EQ(LeData("31/02/2025", 2025), kEmptyDate);
    EXPECT_EQ(LeData("01/02/2025", 2025), EncodeDate(2025, 2, 1));
    EXPECT_EQ(FormataData(kEmptyDate, '/', true), "00/00/0000");
    EXPECT_EQ(FormataData(kEmptyDate, '/', false), "00/00/00");
    EXPECT_EQ(FormataData(EncodeDate(2025, 2, 1), '.', false), "01.02.25");
    EXPECT_EQ(MascaraData('/', true, '_'), "!99/99/9999;1;_");
    // Code that asks whether a date is above zero therefore treats the empty date as absent.
    EXPECT_FALSE(kEmptyDate > 0);
}

TEST(RegrasData, PosicaoDoPopupNasBordas) {
    // Room on both sides: x is 100 - 2 = 98 and y is 100 + 20 - 3 = 117, just under the control.
    auto p = PosicaoPopup(100, 100, 80, 20, 179, 131, 1024, 768, 179, 131);
    EXPECT_EQ(p.x, 98);
    EXPECT_EQ(p.y, 117);
    p = PosicaoPopup(900, 700, 80, 20, 179, 131, 1024, 768, 179, 131);
    EXPECT_EQ(p.x, 900 + 80 - 179 - 2);
    EXPECT_EQ(p.y, 700 - 131 - 2);
    // Only a popup that would pass the desktop's edge opens to the left or above: reaching it exactly is not passing.
    const struct {
        int x, y, esperadoX, esperadoY;
    } bordas[] = {{1024 - 179, 768 - 131, 1024 - 179 - 2, 768 - 131 + 20 - 3},
                  {1024 - 178, 768 - 130, 1024 - 178 + 80 - 179 - 2, 768 - 130 - 131 - 2}};
    // In the first row 845 + 179 is exactly 1024, so x becomes 843; one pixel further, 846 + 179 =
    // 1025 passes the edge and x becomes 846 + 80 - 179 - 2 = 745.
    for (const auto& b : bordas) {
        p = PosicaoPopup(b.x, b.y, 80, 20, 179, 131, 1024, 768, 179, 131);
        EXPECT_EQ(p.x, b.esperadoX) << b.x;
        EXPECT_EQ(p.y, b.esperadoY) << b.y;
    }
}

TEST(RegrasData, CalendarioPreencheENavega) {
    Calendario c;
    c.Define(EncodeDate(2025, 1, 31));
    // 1 January 2025 was a Wednesday: the grid starts on Sunday 29 December 2024.
    EXPECT_EQ(c.Celula(0), EncodeDate(2024, 12, 29));
    // Cell 0 is 29 December, so 1 January is cell 3 and 31 January is cell 3 + 30 = 33.
    EXPECT_EQ(c.CelulaAtiva(), 33);
    c.MoveMeses(1);
    EXPECT_EQ(c.Data(), EncodeDate(2025, 2, 28));
    // The day lost in February is not remembered: from the 28th, twelve months back gives 28
    // February 2024 although that year has a 29th.
    c.MoveMeses(-12);
    EXPECT_EQ(c.Data(), EncodeDate(2024, 2, 28));
    c.MoveMeses(120);
    EXPECT_EQ(c.Data(), EncodeDate(2034, 2, 28));
    c.Define(EncodeDate(2025, 12, 15));
    c.MoveMeses(1);
    EXPECT_EQ(c.Data(), EncodeDate(2026, 1, 15));
}

// Each piece is the last two characters of "00" and what was typed; each field's upper bound is its own.
TEST(RegrasHora, NormalizacaoELimitesDeCadaCampo) {
    // Letters are dropped before the last two characters are taken: "1a2" becomes "12", while
    // "123" becomes "23". Hour 24 is valid only with zero minutes and seconds.
    const struct {
        const char* texto;
        const char* normalizado;
        bool valido;
    } casos[] = {{":30", "00:30:00", true},      {"1:2:3", "01:02:03", true},    {"123:4", "23:04:00", true},
                 {"12:00:59", "12:00:59", true}, {"12:00:60", "12:00:60", false}, {"12:59:00", "12:59:00", true},
                 {"12:60:00", "12:60:00", false}, {"23:59:59", "23:59:59", true}, {"24:00:00", "24:00:00", true},
                 {"24:01:00", "24:01:00", false}, {"24:00:01", "24:00:01", false}, {"", "00:00:00", true},
                 {"1a2:3b", "12:03:00", true}};
    for (const auto& c : casos) {
        EXPECT_EQ(NormalizaHora(c.texto, ':'), c.normalizado) << c.texto;
        EXPECT_EQ(HoraTextoValida(c.normalizado), c.valido) << c.texto;
        if (!c.valido) {
            // A refused text reads as 0, the same value as midnight, so validity has to be asked
            // separately.
            EXPECT_EQ(LeHora(c.texto, ':'), 0) << c.texto;
        }
    }
    EXPECT_EQ(LeHora(":30", ':'), qvor::db::EncodeTime(0, 30, 0));
    EXPECT_EQ(LeHora("12:00:59", ':'), qvor::db::EncodeTime(12, 0, 59));
}

TEST(RegrasHora, NormalizaValidaELe) {
    EXPECT_EQ(NormalizaHora("9:5", ':'), "09:05:00");
    EXPECT_EQ(LeHora("9:5", ':'), qvor::db::EncodeTime(9, 5, 0));
    EXPECT_EQ(FormataHora(LeHora("9:5", ':'), ':', true), "09:05:00");
    // 24:00:00 is held as the last millisecond of the day, which keeps the value below one whole
    // day; formatting turns it back into 24:00:00.
    EXPECT_EQ(LeHora("24:00:00", ':'), qvor::db::EncodeTime(23, 59, 59, 999));
    EXPECT_EQ(FormataHora(LeHora("24:00:00", ':'), ':', true), "24:00:00");
    EXPECT_FALSE(HoraTextoValida(NormalizaHora("24:00:01", ':')));
    EXPECT_EQ(LeHora("24:00:01", ':'), 0);
    EXPECT_FALSE(HoraTextoValida(NormalizaHora("25:00", ':')));
    EXPECT_FALSE(HoraTextoValida(NormalizaHora("10:75", ':')));
    EXPECT_EQ(FormataHora(0, ':', true), "00:00:00");
    EXPECT_EQ(FormataHora(LeHora("13:45:30", ':'), ':', false), "13:45");
    EXPECT_EQ(NormalizaHora("13:45", ':'), "13:45:00");
    // A value of one day or more is written as 24:00:00, not as the 06:00:00 that its fraction .25
    // would give.
    EXPECT_EQ(FormataHora(45000.25, ':', true), "24:00:00");
    EXPECT_EQ(FormataHora(45000.25, ':', false), "24:00");
    EXPECT_EQ(MascaraHora(':', false, '_'), "!99:99;1;_");
}

}  // namespace
