// A whole run of the rule body on a fixture month that plants one fault per step that applies and keeps one
// clean account: its memo lines and finding rows, byte for byte, against a transcript under transcricoes/.
// The transcripts are written from the rules' own texts, not from a run; QVOR_GRAVA_TRANSCRICOES=1 also writes
// the run's transcript as <name>.obtida in the working directory, to compare with a diff tool.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FixtureRegras.h"

namespace qvor::monthly::balancete::regras::teste {
namespace {

std::string Transcricao(const std::vector<std::string>& memo, db::MemTable& erros) {
    std::string s;
    for (const auto& l : memo) s += l + "\n";
    s += "=== CDSERROS ===\n";
    if (erros.Active())
        for (erros.First(); !erros.Eof(); erros.Next())
            s += erros.FieldByName("ORDEM").AsString() + "|" + erros.FieldByName("NERRO").AsString() + "|" +
                 erros.FieldByName("LERRO").AsString() + "|" + erros.FieldByName("ERRO").AsString() + "|" +
                 erros.FieldByName("TIPO").AsString() + "\n";
    return s;
}

void ConfereTranscricao(const std::string& nome, const std::string& obtida) {
    const std::string caminho = std::string(QVOR_TESTS_DIR) + "/monthly/balancete/regras/transcricoes/" + nome;
    if (const char* g = std::getenv("QVOR_GRAVA_TRANSCRICOES"); g && *g == '1')
        std::ofstream(nome + ".obtida", std::ios::binary) << obtida;
    std::ifstream f(caminho, std::ios::binary);
    ASSERT_TRUE(f) << caminho;
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(obtida, ss.str()) << nome;
}

class TranscricaoTeste : public RegrasTeste {
protected:
    TContaRegra Natureza(const std::string& dc, const std::string& titulo = "CONTA") {
        TContaRegra c;
        c.titulo = titulo;
        c.dc = dc;
        return c;
    }
    // A bank account of entity 1 whose detail "11" (resource 01, code 190.000) sits on the court account 111110100,
    // with a cash-book entry that the diary does not have.
    void CaixaSemDiario(const std::string& data) {
        Exec("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA) VALUES (1, 0, '1', 1)");
        Exec("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, CONTA, CONTAD, CONTADNUM, DESCRICAO, FONGRUPO, "
             "VINGRUPO, VINCODIGO, BALCO_TCE, FK_DESCON) VALUES (1, 0, '1', '1', '11', 'CONTA', '01', '190', '000', "
             "'111110100', 1)");
        Exec("INSERT INTO ORDCAI (PK_ORDCAI, DB, REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI, FK_DESCON_DETALHE) VALUES "
             "(1, 0, 1, '1', '1', '" + data + "', 0, 30, 1)");
    }
    // The faults of a month of 2026 in SP (January or the final closing), each for one step that runs in it.
    void PlantaSP2026(int mes) {
        const bool janeiro = mes == 1;
        Prepara("SP", 2026, true);
        Parametro("CONTAS", "PAG_RET_EXTRA", "S");
        Exec("UPDATE TABEMPRESA SET TIPO = 1 WHERE EMPRESA = 1");
        Exec("INSERT INTO DESORC (PK_DESORC, DB, FICHA, EMPRESA) VALUES (1, 0, 10, 1)");
        TContaRegra f;
        f.isf = "F";
        f.grupo = "P";
        // the clean account
        ContaRegra("111110100", f);
        Linha(mes, 1, "111110100", "0", "0", "0", "0");
        // step 1: 47.4.3, pair 892000000 / 792000000
        ContaRegra("892000000", {});
        ContaRegra("792000000", {});
        Linha(mes, 1, "892000000", "0", "0", "0", "-10.00");
        Linha(mes, 1, "792000000", "0", "0", "0", "9.00");
        // step 2 (January): a credit on a commitment-issue account
        if (janeiro) {
            ContaRegra("522920102", {});
            Linha(mes, 1, "522920102", "0", "6.00", "0", "0");
        }
        // step 3: a credit and a debit on the payables of prior years (and step 23 in the final closing)
        ContaRegra("531700000", {});
        Linha(mes, 1, "531700000", "0", "3.00", "2.00", "0");
        // step 4: another year's commitment on 522920101
        Lanca("522920101", "900", "2025", "2026-01-15", "1", "0");
        // step 6: 47.4.30, 630000000 against 896200000
        ContaRegra("630000000", Natureza("C"));
        ContaRegra("896200000", {});
        Linha(mes, 1, "630000000", "0", "0", "0", "-5.00");
        Linha(mes, 1, "896200000", "0", "0", "0", "4.00");
        // step 8: a processed payables control without its inscription
        ContaRegra("632900000", Natureza("C"));
        Linha(mes, 1, "632900000", "0", "0", "0", "-3.00");
        // step 10: a retention without its control account
        ContaRegra("218810100", Natureza("C"));
        Linha(mes, 1, "218810100", "0", "0", "0", "-10.00");
        if (janeiro) {
            // step 11: 47.4.57, a commitment of retentions without the retention
            ContaRegra("821130200", {});
            Linha(mes, 1, "821130200", "0", "0", "0", "3.00");
            // step 11's reconciliation: processed payables of the diary that the Contas module does not have
            ContaRegra("632700100", Natureza("C"));
            Linha(mes, 1, "632700100", "0", "0", "0", "-20.00");
        }
        // step 12: the control system's movements (January) or its final balance (closing) not zero
        TContaRegra c;
        c.grupo = "C";
        c.titulo = "CONTROLE";
        ContaRegra("811110100", c);
        if (janeiro)
            Linha(mes, 1, "811110100", "0", "0", "4.00", "0");
        else
            Linha(mes, 1, "811110100", "0", "0", "0", "4.00");
        if (janeiro) {
            // step 13: an account of closing class 1 that opens the year with a balance
            TContaRegra encerra;
            encerra.encerra = "1";
            ContaRegra("711110100", encerra);
            Linha(mes, 1, "711110100", "8.00", "8.00", "0", "0");
            // step 13: accumulated results of the year not moved by the budget opening
            // step 13: a budget account whose opening balance of the year is not zero
            ContaRegra("621100000", Natureza("C"));
            Linha(0, 1, "621100000", "-5.00", "0", "0", "-5.00");
            ContaRegra("237110100", Natureza("C"));
            Linha(mes, 1, "237110100", "0", "0", "0", "-9.00", "P");
        } else {
            // step 14: a result account that does not close the year at zero
            ContaRegra("311110100", {});
            Linha(mes, 1, "311110100", "0", "0", "0", "6.00");
        }
        // step 15: a payables inscription with a balance against its nature (in January also one of its
        // used-appropriation details)
        TContaRegra dotacao;
        dotacao.especific = "(27)";
        ContaRegra("531210100", dotacao);
        Linha(mes, 1, "531210100", "0", "0", "0", "-1.50");
        if (janeiro)
            Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, "
                 "CDPROJATIV, CDCATEC, FONGRUPO, VINGRUPO, VINCODIGO, DATAE, DEBIT, CREDI, IE) VALUES (NULL, 0, 1, "
                 "'531210100', '01', '001', '04', '122', '0001', '2001', '33903000', '01', '110', '000', "
                 "'2026-01-05', 0, 2.50, 1)");
        // step 16: an account that may invert with a credit balance on a debit nature
        TContaRegra iptu;
        iptu.titulo = "IPTU A RECEBER";
        iptu.inverte = "S";
        ContaRegra("112210100", iptu);
        Linha(mes, 1, "112210100", "0", "0", "0", "-7.00");
        // step 16: an account barred from inverting
        TContaRegra barrada;
        barrada.titulo = "FORNECEDORES";
        barrada.dc = "C";
        barrada.inverte = "N";
        ContaRegra("213110100", barrada);
        Linha(mes, 1, "213110100", "0", "0", "0", "2.00");
        if (!janeiro) {
            // step 17: an advance still open at the year end (the group's other account is listed too)
            ContaRegra("899310100", {});
            ContaRegra("899310200", {});
            Linha(mes, 1, "899310100", "0", "0", "0", "9.00");
            Linha(mes, 1, "899310200", "0", "0", "0", "0");
        }
        // step 18: a patrimonial asset without its counterpart (permanent, so outside the financial checks)
        TContaRegra imobilizado;
        imobilizado.grupo = "P";
        imobilizado.isf = "P";
        ContaRegra("123110100", imobilizado);
        if (janeiro)
            Linha(mes, 1, "123110100", "0", "0", "1234.50", "1234.50", "P");
        else
            Linha(mes, 1, "123110100", "0", "0", "0", "1234.50", "P");
        // step 19: 531000000 against 631000000
        ContaRegra("531000000", {});
        ContaRegra("631000000", Natureza("C"));
        Linha(mes, 1, "531000000", "0", "0", "0", "7.00");
        Linha(mes, 1, "631000000", "0", "0", "0", "-6.00");
        // step 20's commitment list: liquidations that created no liability, of January and of December (the
        // month the closing periods read)
        ContaRegra("622130200", {});
        Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, NDOC, ANO_DOC, DATAE, DEBIT, CREDI, IE) VALUES "
             "(NULL, 0, 1, '622130200', '777', '2026', '2026-01-20', 15, 0, 4)");
        if (!janeiro)
            Exec("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, UG, BALCO, NDOC, ANO_DOC, DATAE, DEBIT, CREDI, IE) "
                 "VALUES (NULL, 0, 1, '622130200', '778', '2026', '2026-12-10', 16, 0, 4)");
        if (!janeiro) {
            // step 23: movements in the final closing; those of 6313 and 8962102 are allowed
            ContaRegra("631310100", Natureza("C"));
            ContaRegra("896210200", {});
            ContaRegra("896220100", {});
            Linha(mes, 1, "631310100", "0", "1.00", "1.00", "0");
            Linha(mes, 1, "896210200", "0", "2.00", "2.00", "0");
            Linha(mes, 1, "896220100", "0", "5.00", "5.00", "0");
        }
        // step 22: cash in the Contas module that the diary does not have
        CaixaSemDiario("2026-01-10");
        // step 28: a retention record whose balance differs from its origin's
        Exec("INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO_TCE, SALDO) VALUES (1, 0, 5, 1, '218810100', 25)");
        if (janeiro) {
            // step 24: a processed payables commitment of the Contas module without journal lines, ...
            Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, BALCO, RPROC) VALUES (11, 0, 11, 1, "
                 "'321100000', 'S')");
            Exec("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES "
                 "(1, 0, 1, 300, 2025, 11, '2025-12-01', 1500)");
            // ... an unprocessed one, and a processed payables document of the journal that the module lacks
            Exec("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, BALCO, RPROC) VALUES (12, 0, 12, 1, "
                 "'321100000', 'N')");
            Exec("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, NEMPG, ANO_RESTO, FICHA, DATAE, VADEM) VALUES "
                 "(2, 0, 2, 301, 2025, 12, '2025-11-01', 40)");
            Lanca("632110100", "302", "2025", "2025-12-31", "0", "12");
            // step 27: taxes collected in January and nothing transferred
            Exec("INSERT INTO RECTAB (PK_RECTAB, DB, CODRE) VALUES (1, 0, '111250000')");
            Exec("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, FK_RECTAB) VALUES (10, 0, 10, 1, 1)");
            Exec("INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, DTLAN, VAREC) VALUES (1, 0, 10, '2026-01-05', 4000)");
            // step 29: a restitutable revenue (on the retention record above) on a bank detail outside 1113
            Exec("INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (20, 0, 20, 1, 'S', 5)");
            Exec("INSERT INTO RECEIT (PK_RECEIT, DB, FK_FICHA, NLANC, CONTA, CONTAD, DTLAN, VAREC) VALUES "
                 "(2, 0, 20, 7, '1', '1', '2026-01-06', 10)");
        }
    }
    // The faults of December 2020 in MT, a state without the standard chart; the year-end zero of 531100000
    // is not asked in MT.
    void PlantaMT2020() {
        Prepara("MT", 2020, false);
        Parametro("CONTAS", "PAG_RET_EXTRA", "S");
        TContaRegra f;
        f.isf = "F";
        // the clean account
        ContaRegra("111110100", f);
        Linha(12, 1, "111110100", "0", "0", "0", "0");
        // step 1: the state's pair 14
        ContaRegra("522930000", {});
        ContaRegra("622130000", {});
        Linha(12, 1, "522930000", "0", "0", "0", "5.00");
        Linha(12, 1, "622130000", "0", "0", "0", "-6.00");
        // steps 2 and 3: a credit on the payables of prior years (both forms of 47.4.14)
        ContaRegra("531700000", {});
        Linha(12, 1, "531700000", "0", "3.00", "0", "0");
        // step 8: 47.4.44, an inscription without its control
        ContaRegra("531100000", {});
        Linha(12, 1, "531100000", "0", "0", "0", "1.00");
        // step 10: 47.4.52, a retention without its control account, and DES 36-05
        ContaRegra("21881010000", {});
        Linha(12, 1, "21881010000", "0", "0", "0", "-10.00");
        ContaRegra("82113020000", {});
        Linha(12, 1, "82113020000", "0", "0", "0", "-5.00");
        // step 11's reconciliation: revenue of the diary that the Contas module does not have
        ContaRegra("621210100", Natureza("C"));
        Linha(12, 1, "621210100", "0", "0", "0", "-40.00");
        // step 12: a control opening of 0.0049 (not zero at four decimals) and a budgetary final balance
        TContaRegra c;
        c.grupo = "C";
        ContaRegra("811110100", c);
        Linha(12, 1, "811110100", "0.0049", "0.0049", "0", "0");
        TContaRegra o;
        o.grupo = "O";
        ContaRegra("522110100", o);
        Linha(12, 1, "522110100", "0", "0", "0", "3.00");
        // step 18: a patrimonial liability without its counterpart
        TContaRegra p = Natureza("C");
        p.grupo = "P";
        ContaRegra("211110100", p);
        Linha(12, 1, "211110100", "0", "0", "0", "-4.00");
        // step 19: 510000000 against 610000000
        ContaRegra("510000000", {});
        ContaRegra("610000000", Natureza("C"));
        Linha(12, 1, "510000000", "0", "0", "0", "2.00");
        Linha(12, 1, "610000000", "0", "0", "0", "-3.00");
        // steps 20 and 21: a court deposit that is no bank detail counts with the liabilities and the assets
        ContaRegra("113510100", f);
        Linha(12, 1, "113510100", "0", "0", "0", "3.00");
        // step 21: availability control without financial assets
        ContaRegra("72111000000", {});
        Linha(12, 1, "72111000000", "0", "0", "0", "7.00");
        // step 22: cash in the Contas module that the diary does not have
        CaixaSemDiario("2020-12-05");
    }
    // A whole run on the screen's totals `t`.
    void Roda(const std::string& nome, int mes, const TTotaisBalancete& t) {
        TPedidoInconsistencias p = Pedido(mes);
        p.panelEntidadeVisible = true;
        p.AnaliseOrigemExtra = true;  // the extra-budget records are checked too (in SP only)
        Executa(p, nullptr, t);
        ConfereTranscricao(nome, Transcricao(tela.memo, regras->CDSERROS()));
        EXPECT_EQ(regras->LInconsistencias(), "E");
    }
};

TEST_F(TranscricaoTeste, SP2026January) {
    PlantaSP2026(1);
    Roda("SP_2026_01.txt", 1, Totais("0.004", "10.00", "12.00", "0"));  // credits and debits differ
}

TEST_F(TranscricaoTeste, SP2026FinalClosing) {
    PlantaSP2026(14);
    Roda("SP_2026_14.txt", 14, Totais());
}

TEST_F(TranscricaoTeste, MT2020December) {
    PlantaMT2020();
    Roda("MT_2020_12.txt", 12, Totais("-0.80", "0", "0", "1.50"));  // opening and final sums not zero
}

}  // namespace
}  // namespace qvor::monthly::balancete::regras::teste
