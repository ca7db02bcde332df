/*
 * Feeds schema findings to the data modules of phases 4 and 5 and opens the detail windows on the
 * tables they fill. A finding names a JSON tree and a path in it; the module works out the first
 * and last line of that node in the formatted text, and the window paints those lines, puts the
 * caret on the first and scrolls to it. The tests compare the editor with these line numbers,
 * counted from 1, while Qt counts blocks from 0. They also cover folding, searching and a finding
 * without a document.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

#include "MURAVE/servicos/uDmMuraveFase4ErroDetalhes.h"
#include "MURAVE/servicos/uDmMuraveFase5ErroDetalhes.h"
#include "MURAVE/telas/erros/UFrmMuraveFase4ErroDetalhes.h"
#include "MURAVE/telas/erros/UFrmMuraveFase5ErroDetalhes.h"
#include "MURAVE/telas/erros/VisualizadorJson.h"
#include "jsonschema/Validation.h"
#include "platform/json/Json.h"
#include "support/qt/AmbienteQt.h"

using namespace qvor;
using namespace qvor::murave::telas;

namespace {

// Runs when the binary loads, before main, so that the Qt environment is registered before the
// tests start; the pointer itself is not read.
[[maybe_unused]] ::testing::Environment* const g_ambiente = qvor::testes::RegistraAmbienteQt("test_MURAVE_telas_erros");

// Twenty items make the text long enough to scroll, so that the position of the top line can be
// checked for item 10. The comma goes before each item but the first.
std::string Documento() {
    std::string s = R"({"descritor": {"codigoEdital": "ED-1", "retificacao": false}, "itens": [)";
    for (int i = 0; i < 20; ++i) s += std::string(i ? "," : "") + R"({"numeroItem": )" + std::to_string(i + 1) + R"(, "descricao": "Item"})";
    return s + "]}";
}

TEST(ErroDetalhesTela, MostraOApontamentoComAsLinhasDestacadas) {
    const auto doc = json::Parse(Documento());
    murave::servicos::TDmMuraveFase4ErroDetalhes dm;
    jsonschema::TError e;
    // The error receives a bare pointer to the tree, which doc keeps alive for the whole test.
    // Index 9 is the tenth item, as indexes start at 0.
    e.RootNode(doc.get()).InstancePath("#/itens/9").ErrorMessage("O item 10 está incompleto.");
    e.SchemaPath("#/properties/itens/items/required").CustomHint("Informe a quantidade do item.");
    dm.AtualizaErro(e);
    const int inicio = dm.mtErroDetalhe().FieldByName("ERROR_START_LINE").AsInteger();
    const int fim = dm.mtErroDetalhe().FieldByName("ERROR_END_LINE").AsInteger();
    // The scroll check below expects three lines above the finding, which needs a start beyond the
    // first lines.
    ASSERT_GT(inicio, 4);
    // With one member per line, an item of two members takes four lines, braces included: last
    // minus first is 3.
    EXPECT_EQ(fim - inicio, 3);

    TFrmMuraveFase4ErroDetalhes d(dm.mtErroDetalhe());
    d.show();
    // Lets the show and layout events run before sizes, scroll position and caret are read.
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("MURAVE Nova Fase IV - Erro Detalhes"));
    EXPECT_EQ(d.size(), QSize(897, 568));
    ASSERT_NE(d.findChild<QLabel*>("lblTitulo"), nullptr);
    EXPECT_EQ(d.findChild<QLabel*>("lblTitulo")->text(), QStringLiteral("Detalhes do erro - NOVA FASE IV - MURAVE"));
    // the fields from top to bottom, each read-only
    auto* form = d.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    // Collects the labels by form row, so that the comparison covers their order as well as their
    // texts.
    QStringList rotulos;
    for (int r = 0; r < form->rowCount(); ++r)
        rotulos << qobject_cast<QLabel*>(form->itemAt(r, QFormLayout::LabelRole)->widget())->text();
    EXPECT_EQ(rotulos, (QStringList{QStringLiteral("Caminho JSON"), QStringLiteral("Caminho Schema"),
                                    QStringLiteral("Descrição"), QStringLiteral("Como corrigir")}));
    for (const char* nome : {"edtCaminhoJson", "edtCaminhoSchema", "edtDescricao"})
        EXPECT_TRUE(d.findChild<QLineEdit*>(nome)->isReadOnly()) << nome;
    EXPECT_TRUE(d.findChild<QPlainTextEdit*>("mmoComoCorrigir")->isReadOnly());
    EXPECT_EQ(d.findChild<QLineEdit*>("edtCaminhoJson")->text(), QStringLiteral("#/itens/9"));
    EXPECT_EQ(d.findChild<QLineEdit*>("edtCaminhoSchema")->text(), QStringLiteral("#/properties/itens/items/required"));
    EXPECT_EQ(d.findChild<QLineEdit*>("edtDescricao")->text(), QStringLiteral("O item 10 está incompleto."));
    EXPECT_EQ(d.findChild<QPlainTextEdit*>("mmoComoCorrigir")->toPlainText(), QStringLiteral("Informe a quantidade do item."));
    auto& v = d.Visualizador();
    EXPECT_TRUE(v.isReadOnly());
    // the faulty lines painted, the caret on the first, the top line three above it
    const auto sels = v.extraSelections();
    // One selection per painted line, 4 for this item. The ASSERT guards front() against an empty
    // list.
    ASSERT_EQ(sels.size(), fim - inicio + 1);
    EXPECT_EQ(sels.front().format.background().color(), QColor(233, 150, 122));
    EXPECT_EQ(sels.front().cursor.block().blockNumber() + 1, inicio);
    EXPECT_EQ(v.textCursor().block().blockNumber() + 1, inicio);
    EXPECT_EQ(v.verticalScrollBar()->value() + 1, inicio - 3);
    EXPECT_TRUE(d.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/erro_detalhes.png")));

    // folding the "descritor" object (line 2) hides its members; again shows them
    EXPECT_TRUE(v.AlternaDobra(2));
    EXPECT_TRUE(v.Dobrada(2));
    EXPECT_FALSE(v.document()->findBlockByNumber(2).isVisible());
    EXPECT_TRUE(v.AlternaDobra(2));
    EXPECT_TRUE(v.document()->findBlockByNumber(2).isVisible());
    EXPECT_FALSE(v.AlternaDobra(3));  // a plain member opens nothing
    EXPECT_TRUE(v.Procura(QStringLiteral("retificacao")));
    EXPECT_FALSE(v.Procura(QStringLiteral("inexistente")));
    d.findChild<QPushButton*>("btnSair")->click();
    EXPECT_FALSE(d.isVisible());
}

TEST(ErroDetalhesTela, LinhaProximaDoInicioEApontamentoSemDocumento) {
    const auto doc = json::Parse(R"({"a": 1, "b": {"c": 2}})");
    murave::servicos::TDmMuraveFase4ErroDetalhes dm;
    jsonschema::TError e;
    e.RootNode(doc.get()).InstancePath("#/a").ErrorMessage("x");
    dm.AtualizaErro(e);
    {
        TFrmMuraveFase4ErroDetalhes d(dm.mtErroDetalhe());
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(d.Visualizador().PrimeiraDestacada(), 2);
        EXPECT_EQ(d.Visualizador().verticalScrollBar()->value(), 0);  // line 1 on top below line 4
    }
    jsonschema::TError vazio;
    // An error without a root node has no text to show and no lines to paint. The first window is
    // already destroyed here, so the module can refill its table with no window on it.
    vazio.ErrorMessage("sem documento");
    dm.AtualizaErro(vazio);
    TFrmMuraveFase4ErroDetalhes d(dm.mtErroDetalhe());
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(d.Visualizador().toPlainText().isEmpty());
    EXPECT_TRUE(d.Visualizador().extraSelections().isEmpty());
}

// The Fase 5 window: its captions, the message above the paths, a finding on lines 2 to 5 with the caret
// on line 2, line 1 on top and lines 2 to 5 painted.
TEST(ErroDetalhesTela, Fase5) {
    const auto doc = json::Parse(R"({"descritor": {"codigo": "", "ano": 2026}, "pagamentos": [{"valor": 1}]})");
    murave::servicos::TDmMuraveFase5ErroDetalhes dm;
    jsonschema::TError e;
    e.RootNode(doc.get()).InstancePath("#/descritor").ErrorMessage("O código do ajuste é obrigatório.");
    e.SchemaPath("#/properties/descritor/required").CustomHint("Informe o código.");
    dm.AtualizaErro(e);
    TFrmMuraveFase5ErroDetalhes d(dm.mmtblErros());
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("MURAVE Fase V - Erro Detalhes"));
    EXPECT_EQ(d.objectName(), QStringLiteral("FrmMuraveFase5ErroDetalhes"));
    EXPECT_NE(d.findChild<QLabel*>("lblTitulo"), nullptr);
    EXPECT_EQ(d.findChild<QLabel*>("lblTitulo")->text(), QStringLiteral("Detalhes do erro - FASE V - MURAVE"));
    auto* form = d.findChild<QFormLayout*>();
    ASSERT_NE(form, nullptr);
    QStringList rotulos;
    for (int r = 0; r < form->rowCount(); ++r)
        rotulos << qobject_cast<QLabel*>(form->itemAt(r, QFormLayout::LabelRole)->widget())->text();
    // Here the description comes first, while the phase 4 window puts it after the two paths.
    EXPECT_EQ(rotulos, (QStringList{QStringLiteral("Descrição"), QStringLiteral("Caminho JSON"),
                                    QStringLiteral("Caminho Schema"), QStringLiteral("Como corrigir")}));
    EXPECT_EQ(d.findChild<QLineEdit*>("edtDescricao")->text(), QStringLiteral("O código do ajuste é obrigatório."));
    EXPECT_EQ(d.findChild<QLineEdit*>("edtCaminhoJson")->text(), QStringLiteral("#/descritor"));
    auto& v = d.Visualizador();
    const auto sels = v.extraSelections();
    ASSERT_EQ(sels.size(), 4);
    // The same colour as in the phase 4 window: E9, 96 and 7A are 233, 150 and 122.
    for (const auto& s : sels) EXPECT_EQ(s.format.background().color(), QColor(0xE9, 0x96, 0x7A));
    EXPECT_EQ(sels.front().cursor.block().blockNumber() + 1, 2);
    EXPECT_EQ(sels.back().cursor.block().blockNumber() + 1, 5);
    EXPECT_EQ(v.textCursor().block().blockNumber() + 1, 2);
    EXPECT_EQ(v.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(d.grab().save(QStringLiteral(QVOR_TEST_BINARY_DIR "/erro_detalhes_fase5.png")));
}

}  // namespace
