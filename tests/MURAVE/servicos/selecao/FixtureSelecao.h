/*
 * Builds the selection data module on a test installation and writes the procurement rows that its
 * searches read. SetUp creates the module for 2026 in environment 2; a test then inserts its rows
 * through the helpers, runs a search on dm and reads the resulting tables with Coluna and Valor.
 * The helpers link their rows through keys the caller passes, so parents come first: a process
 * before its adjustment, a batch before its documents. The filter controls are plain values that a
 * test sets directly and the module reads through their interfaces. Messages go to a scripted
 * presenter, which tests inspect instead of a screen.
 */
#pragma once
// A small procurement fixture for the Fase 4 selection and precedence tests: processes with their result
// and PNCP record, batch documents per environment, contracts, commitments and the stand-in controls of
// the selection filters. Every row is in partition 0, entity 1.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"

namespace qvor::test::selecao {

using namespace qvor::murave::servicos;

struct EdicaoTeste : IControleTextoFiltro {
    std::string t;
    std::string Texto() const override { return t; }
    void Limpa() override { t.clear(); }
};
// Any text that is not empty counts as one line, even if it holds line breaks.
struct MemoTeste : IControleMemoFiltro {
    std::string t;
    int QuantidadeLinhas() const override { return t.empty() ? 0 : 1; }
    std::string Texto() const override { return t; }
    void Limpa() override { t.clear(); }
};
// A date of 0 stands for an empty filter.
struct DataTeste : IControleDataFiltro {
    db::TDateTime d = 0;
    db::TDateTime Data() const override { return d; }
    void Limpa() override { d = 0; }
};
struct MarcadoTeste : IControleMarcadoFiltro {
    bool m = false;
    bool Marcado() const override { return m; }
    void Limpa() override { m = false; }
};
struct ListaTeste : IControleListaFiltro {
    std::vector<std::string> itens;
    // The first entry is selected from the start. With an empty list the index is still 0, and
    // Texto gives an empty text because it checks the range.
    int i = 0;
    explicit ListaTeste(std::vector<std::string> l) : itens(std::move(l)) {}
    int Indice() const override { return i; }
    std::string Texto() const override { return i >= 0 && i < static_cast<int>(itens.size()) ? itens[i] : ""; }
    // A text that is not in the list leaves the selection as it was. With duplicates the last one
    // wins, since the loop does not stop: "A" in A, B, A selects index 2.
    void SelecionaTexto(const std::string& t) override {
        for (size_t k = 0; k < itens.size(); ++k)
            if (itens[k] == t) i = static_cast<int>(k);
    }
};

class BaseSelecao : public ::testing::Test {
protected:
    // The order of these members matters. The connection belongs to the installation and the
    // module uses both the connection and the presenter, so dm is declared last and is destroyed
    // first.
    TestInstallation inst;
    db::Connection& con = inst.Fiscal();
    ui::ApresentadorRoteirizado apresentador;
    ui::ApresentadorTemporario temporario{apresentador};
    std::unique_ptr<TDmMuraveFase4Selecao> dm;

    void SetUp() override { Cria("2026"); }
    // Can be called again with another year. The new module is built before the old one is
    // released, and marks, filters and listeners set on the old one are lost.
    void Cria(const std::string& exercicio) {
        TContextoSelecaoFase4 c;
        c.conexao = &con;
        c.exercicio = exercicio;
        c.particao = 0;
        dm = std::make_unique<TDmMuraveFase4Selecao>(std::move(c));
        // Documents meant to be seen in the module's own environment go in a batch made with
        // Lote(2).
        dm->SetAmbiente(2);
    }

    // The helpers paste most texts between quotes, so a value with an apostrophe has to be passed
    // with it doubled.
    void Exec(const std::string& sql) { con.ExecuteImmediate(sql); }

    // A process of entity 1 with one result (key pk * 10) and, unless `pncp` is false, published on PNCP.
    void Processo(int pk, const std::string& proclic, const std::string& datae, const std::string& extra = "",
                  const std::string& valoresExtra = "", bool pncp = true) {
        // Both extra texts are appended to lists already begun and need a leading comma, for
        // example ", OBRA" with ", 'S'".
        Exec("INSERT INTO CADLIC (PK_CADLIC, DB, PROCLIC, EMPRESA, NUMLIC, DATAE, CODTCE, COMP, VALOR, ANO" + extra +
             ") VALUES (" + std::to_string(pk) + ", 0, '" + proclic + "', 1, '" + std::to_string(pk) + "', '" + datae +
             "', 'T" + std::to_string(pk) + "', '3', 200000, 2026" + valoresExtra + ")");
        // Process 3 gets result 30 with code R3, so an adjustment of it is created with 30 and not
        // 3.
        Exec("INSERT INTO CADLICITACAO (PK_CADLICITACAO, DB, FK_CADLIC, PROCLIC, CODTCE, ANOMOD) VALUES (" +
             std::to_string(pk * 10) + ", 0, " + std::to_string(pk) + ", '" + proclic + "', 'R" + std::to_string(pk) +
             "', 2026)");
        if (pncp)
            Exec("INSERT INTO CADLIC_PNCP (FK_CADLIC, SITUACAO, SEQUENCIAL, CNPJ_ORGAO) VALUES (" + std::to_string(pk) +
                 ", '1', 7, '12345678000195')");
    }
    int lotes_ = 0;
    // A batch of entity 1 in an environment.
    int Lote(int ambiente, int empresa = 1) {
        // The number is both key and code of the batch, starting at 1 in each test because
        // GoogleTest creates a new fixture object for every test. It is returned to be passed to
        // Doc.
        ++lotes_;
        Exec("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA) VALUES (" +
             std::to_string(lotes_) + ", 0, " + std::to_string(lotes_) + ", " + std::to_string(ambiente) + ", " +
             std::to_string(empresa) + ")");
        return lotes_;
    }
    int docs_ = 0;
    void Doc(int lote, const std::string& tipo, const std::string& chave, const std::string& status,
             const std::string& dt = "2026-03-01 10:00:00", const std::string& coddoc = "") {
        ++docs_;
        db::Query q(con);
        // The moment arrives as text, hence the CAST. The key goes into PROCLIC whatever the type
        // of the document.
        q.SetSQL("INSERT INTO ZMV_FASE4_LOTE_DOC (PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, PROCLIC, "
                 "COD_DOC, STATUS, DTSTATUS) VALUES (:PK, 0, :LOTE, :TIPO, :CHAVE, :COD, :STATUS, CAST(:DT AS TIMESTAMP))");
        q.ParamByName("PK").SetInteger(docs_);
        q.ParamByName("LOTE").SetInteger(lote);
        q.ParamByName("TIPO").SetString(tipo);
        q.ParamByName("CHAVE").SetString(chave);
        // Without a document code of its own, the document takes its key as the code.
        q.ParamByName("COD").SetString(coddoc.empty() ? chave : coddoc);
        q.ParamByName("STATUS").SetString(status);
        q.ParamByName("DT").SetString(dt);
        q.ExecSQL();
    }
    // An adjustment of the result of process `pk` with one contract (and its number as NUMAJUSTE).
    void Ajuste(int codajuste, const std::string& numajuste, int pkResultado, const std::string& enviou = "N",
                double valor = 200000, const std::string& ataRP = "N") {
        // One number identifies everything: 77 gives adjustment 77 and contract 77, with code C77
        // and number N77. A result key of 0 or less writes NULL, an adjustment linked to no
        // result.
        Exec("INSERT INTO AJUSTE_MURAVE (PK_AJUSTE_MURAVE, EMPRESA, FK_CADLICITACAO, CODAJUSTE, NUMAJUSTE, INSTRUMENTO, "
             "ENVIOU) VALUES (" + std::to_string(codajuste) + ", 1, " +
             (pkResultado > 0 ? std::to_string(pkResultado) : std::string("NULL")) + ", " + std::to_string(codajuste) +
             ", '" + numajuste + "', 'C', '" + enviou + "')");
        Exec("INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, EMPRESA, AJUSTE_MURAVE, DTASSI, VALCON, ATAREGPRECO, "
             "NUMERO) VALUES (" + std::to_string(codajuste) + ", 0, 'C" + std::to_string(codajuste) + "', 1, " +
             std::to_string(codajuste) + ", '2026-03-20', " + std::to_string(valor) + ", '" + ataRP + "', 'N" +
             std::to_string(codajuste) + "')");
    }
    // A commitment of contract `contrato` (budget line 1 of entity 1).
    void Empenho(int pk, int nempg, double vadem, double anula, int contrato, int codif = 0) {
        Exec("UPDATE OR INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 0, 1, 1, 'N') MATCHING (PK_DESDIS)");
        // A codif of 0 is written as NULL, a commitment without a creditor code.
        Exec("INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, DATAE, VADEM, ANULA, NEMPG, ANO_RESTO, FK_CONTRATOS, "
             "EMPRESA_UG, CODIF) VALUES (" + std::to_string(pk) + ", 0, " + std::to_string(pk) + ", 1, '2026-04-01', " +
             std::to_string(vadem) + ", " + std::to_string(anula) + ", " + std::to_string(nempg) + ", 2026, " +
             std::to_string(contrato) + ", 1, " + (codif ? std::to_string(codif) : std::string("NULL")) + ")");
    }

    static std::vector<std::string> Coluna(db::MemTable& t, const std::string& campo) {
        std::vector<std::string> r;
        if (!t.IsOpen()) return r;
        // The current row is remembered and restored, so reading a column does not move the cursor
        // a test depends on.
        const int b = t.Bookmark();
        for (t.First(); !t.Eof(); t.Next()) r.push_back(t.FieldByName(campo).AsString());
        t.GotoBookmark(b);
        return r;
    }
    // The value of a column in the row of a key; "<absent>" without such a row.
    static std::string Valor(db::MemTable& t, const std::string& campoChave, const std::string& chave,
                             const std::string& campo) {
        if (!t.IsOpen()) return "<absent>";
        // Unlike Coluna, this moves the cursor: it stays on the first row with the key, or at the
        // end if there is none. It must not be called inside a walk over the same table. The
        // "<absent>" result keeps a missing row apart from a row whose value is empty.
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(campoChave).AsString() == chave) return t.FieldByName(campo).AsString();
        return "<absent>";
    }
};

}  // namespace qvor::test::selecao
