// A whole run of the rule body on a fixture month that plants one fault per step that applies and keeps one
// clean account: its memo lines and finding rows, byte for byte, against a transcript under transcricoes/.
// (QVOR_GRAVA_TRANSCRICOES=1 writes the transcript instead, for a reviewed update.)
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
    if (const char* g = std::getenv("QVOR_GRAVA_TRANSCRICOES"); g && *g == '1') {
        std::ofstream(caminho, std::ios::binary) << obtida;
        return;
    }
    std::ifstream f(caminho, std::ios::binary);
    ASSERT_TRUE(f) << caminho;
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(obtida, ss.str()) << nome;
}

class TranscricaoTeste : public RegrasTeste {
protected:
    // The faults of a month of 2026 in SP, each for one step.
    void PlantaSP2026(int mes) {
        Prepara("SP", 2026, true);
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
        // steps 2 and 3: a credit and a debit on the payables of prior years
        ContaRegra("531700000", {});
        Linha(mes, 1, "531700000", "0", "3.00", "2.00", "0");
        // step 4: another year's commitment on 522920101
        Lanca("522920101", "900", "2025", "2026-01-15", "1", "0");
        // step 12: the control system's movements differ
        TContaRegra c;
        c.grupo = "C";
        c.titulo = "CONTROLE";
        ContaRegra("811110100", c);
        Linha(mes, 1, "811110100", "0", "0", "4.00", "0");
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
    }
    // The faults of December 2020 in MT: the state's pair 14, the retentions under PAG_RET_EXTRA and an
    // inverted balance; the year-end zero of 531100000 is not asked in MT.
    void PlantaMT2020() {
        Prepara("MT", 2020, false);
        Parametro("CONTAS", "PAG_RET_EXTRA", "S");
        TContaRegra f;
        f.isf = "F";
        ContaRegra("111110100", f);
        Linha(12, 1, "111110100", "0", "0", "0", "0");
        ContaRegra("522930000", {});
        ContaRegra("622130000", {});
        Linha(12, 1, "522930000", "0", "0", "0", "5.00");
        Linha(12, 1, "622130000", "0", "0", "0", "-6.00");
        ContaRegra("21881010000", {});
        Linha(12, 1, "21881010000", "0", "0", "0", "-10.00");
        ContaRegra("531100000", {});
        Linha(12, 1, "531100000", "0", "0", "0", "1.00");
    }
    void Roda(const std::string& nome, int mes) {
        TPedidoInconsistencias p = Pedido(mes);
        p.panelEntidadeVisible = true;
        Executa(p, nullptr);
        ConfereTranscricao(nome, Transcricao(tela.memo, regras->CDSERROS()));
        EXPECT_EQ(regras->LInconsistencias(), "E");
    }
};

TEST_F(TranscricaoTeste, SP2026January) {
    PlantaSP2026(1);
    Roda("SP_2026_01.txt", 1);
}

TEST_F(TranscricaoTeste, SP2026FinalClosing) {
    PlantaSP2026(14);
    Roda("SP_2026_14.txt", 14);
}

TEST_F(TranscricaoTeste, MT2020December) {
    PlantaMT2020();
    Roda("MT_2020_12.txt", 12);
}

}  // namespace
}  // namespace qvor::monthly::balancete::regras::teste
