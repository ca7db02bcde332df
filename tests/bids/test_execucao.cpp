// The execution document on the contract-execution fixture with three execution records, one per kind
// (tests/bids/fixtures/execucao.sql): the file against the schema written from the document format and against
// its golden file, the liquidation totals, the marks and their order, the common block and each kind's own
// elements over a table of cases, the findings that stop the file, a refused register; the binding's own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string_view>

#include "bids/DocumentosExecucao.h"
#include "bids/GERA_MURAVE4_EXECUCAO.h"
#include "bids/InstalacaoLicitacoes.h"
#include "bids/bindings/MURAVE4_EXECUCAO_2021_A.h"
#include "platform/os/ErroConversao.h"
#include "shell/RelatorioExecucaoMemoria.h"

using namespace qvor;
using namespace qvor::bids;
namespace fs = std::filesystem;

namespace {

using test::ComparaGabarito;
using test::LeArquivo;
using test::Valida;

constexpr const char* kBase = "https://tribunal.test";
namespace E = documentos::MURAVE4_EXECUCAO_2021_A;

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa". Whole tags cannot overlap, so for them this is the plain number of elements.
std::size_t Ocorrencias(const std::string& texto, const std::string& trecho) {
    std::size_t n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

// The entry of one adjustment number in the document text (empty when there is none).
std::string Entrada(const std::string& texto, const std::string& numajuste) {
    // The number is sought between its own tags, so one that merely contains the digits does not
    // match. The result runs from that element to the entry's closing tag, which is left out. An
    // empty result makes a check that something is absent pass by itself, so callers also look for
    // something that must be there.
    const auto inicio = texto.find("<ns3:CodigoAjuste>" + numajuste + "</ns3:CodigoAjuste>");
    if (inicio == std::string::npos) return {};
    return texto.substr(inicio, texto.find("</ns3:ArrayExecucao>", inicio) - inicio);
}

// The document with its entries sorted: the selection imposes no order, so a database whose plan differs may list
// the same entries in another order.
std::string EntradasOrdenadas(const std::string& texto) {
    // Whatever lies outside the entries is gathered in `resto` in its own order, and the sorted
    // entries are put after it: head, E2, E1, tail becomes head, tail, E1, E2. The result is good
    // for comparing only, since the entries end up outside the root element. Each opening tag
    // needs its closing one.
    const std::string abre = "<ns3:ArrayExecucao>", fecha = "</ns3:ArrayExecucao>";
    std::vector<std::string> entradas;
    std::string resto;
    std::size_t p = 0;
    for (auto i = texto.find(abre); i != std::string::npos; i = texto.find(abre, p)) {
        resto += texto.substr(p, i - p);
        // p ends just past the closing tag, which is both where the text outside entries goes on
        // and where the search for the next entry starts.
        p = texto.find(fecha, i) + fecha.size();
        entradas.push_back(texto.substr(i, p - i));
    }
    // Adds what follows the last entry. Without entries p is still 0, so the whole text comes back
    // unchanged.
    resto += texto.substr(p);
    std::sort(entradas.begin(), entradas.end());
    for (const auto& e : entradas) resto += e;
    return resto;
}

// The golden file compared byte for byte, entry by entry, whatever order the database listed the records in.
void ComparaGabaritoEntradas(const fs::path& arquivo, const std::string& gabarito) {
    // With this environment variable set, the work is left to ComparaGabarito, which is given the
    // file as written, its entries unsorted.
    if (std::getenv("QVOR_ATUALIZA_GABARITOS")) return ComparaGabarito(arquivo, gabarito);
    // Only the order between entries is forgiven. A missing, extra, doubled or altered entry still
    // differs, and so do elements in another order inside an entry.
    EXPECT_EQ(EntradasOrdenadas(LeArquivo(arquivo)),
              EntradasOrdenadas(LeArquivo(test::PastaTestesLicitacoes() / "gabaritos" / gabarito)));
}

// The adjustment numbers by which the tests find an entry in the text, one for each kind:
// purchases and services, IT purchases, works. The register does not use them: its rows carry the
// record's ID, 11 for the purchase and 12 for IT.
constexpr const char* kCompra = "2026000000123";
constexpr const char* kTI = "2026000000320";
constexpr const char* kObras = "2026000000321";

// Every test starts from a fresh installation holding the fixture's rows. One that needs other
// rows calls Prepara again, which replaces the installation, the report and the file list. That
// call belongs before Gera or Escreve, because both hand the run pointers to these objects.
class Execucao : public ::testing::Test {
protected:
    void SetUp() override { Prepara({}); }
    void Prepara(std::vector<std::string> extra) {
        const fs::path f = test::PastaTestesLicitacoes() / "fixtures";
        // Each script is put at the front, so they run in the reverse of these lines:
        // contratos.sql, execucao_contratos.sql, execucao.sql, then the test's own statements,
        // which can therefore change or delete rows of the fixture.
        extra.insert(extra.begin(), LeArquivo(f / "execucao.sql"));
        extra.insert(extra.begin(), LeArquivo(f / "execucao_contratos.sql"));
        extra.insert(extra.begin(), LeArquivo(f / "contratos.sql"));
        base = std::make_unique<test::InstalacaoLicitacoes>(std::move(extra));
        pasta = base->inst->Root() / "xml";
        // The folder is made even for runs that should write nothing: those tests call
        // fs::is_empty on it, which throws on a path that does not exist.
        fs::create_directories(pasta);
        relatorio = std::make_unique<shell::RelatorioExecucaoMemoria>();
        // The list is a member that outlives the installation, so the entries of an earlier run
        // are cleared by hand.
        lista = TListaArquivos{};
    }
    ArgumentosGeracao Argumentos() const {
        ArgumentosGeracao a;
        a.municipio = "3550";
        a.codigoEntidade = 101;
        a.pasta = pasta.string();
        // The layout name is derived from the document's descriptor instead of being written here,
        // so it follows a change made there.
        a.layout = NomeLayout(Descritor(DocumentoExecucao::Execucao).prefixoLayout);
        a.empresa = "1";
        return a;
    }
    // The environment holds plain pointers to the fixture's members and owns nothing. It is built
    // again for each run, so a run started after Prepara, or after the report is replaced, gets
    // the current objects.
    AmbienteGeracao Ambiente() {
        AmbienteGeracao amb;
        amb.dm = &base->DM();
        amb.tela = relatorio.get();
        amb.lista = &lista;
        // The run is handed the test clock: the tests expect the day as a literal, 2026-09-04 in
        // the marks and 04.09.2026 in the register.
        amb.relogio = &relogio;
        amb.salvamento.versao = "1.2.3.4";
        return amb;
    }
    // The complete run, with its file, its marks and its stored copies. Tests of what is left on
    // disk or in the database use this one; tests of the text or of the register's rows use
    // Escreve.
    void Gera() { GERA_XML_EXECUCAO(Argumentos(), Ambiente(), kBase); }
    // The generator's own steps alone (no completion): the document and the register stay in `run`.
    std::string Escreve() {
        // The run is kept in a member so that a test can read its Registro and Erros() after the
        // text has been returned.
        run = std::make_unique<TExecucaoLicitacao>(gerador, Argumentos(), Ambiente());
        run->DM().AbreCliente();
        // True here does not mean that there are no findings: the cases that expect one also pass
        // through this line. Whether the run found errors is told by run->Erros().
        EXPECT_TRUE(gerador.Escreve(*run));
        return run->Documento.Texto();
    }
    // These are the texts of the dialog boxes asked for. Findings about the records go to
    // tela().Memo() instead, so a test must look in the right one of the two.
    std::vector<std::string> Mensagens() const {
        std::vector<std::string> r;
        for (const auto& p : base->dialogos.Pedidos()) r.push_back(p.texto);
        return r;
    }
    // The statement must give one whole number: std::stoi throws on an empty text or on one that
    // does not start with a number.
    int Conta(const std::string& sql) { return std::stoi(base->Valor(sql)); }
    // The fixture's three selected records again, as its own statements insert them.
    void RestauraRegistros() {
        // The old rows go first, since they are inserted again under the same primary keys. Taking
        // the statements from the fixture keeps a single source for the rows' values.
        base->Executa("DELETE FROM AJUSTE_MURAVE_EXECUCAO WHERE PK_AJUSTE_MURAVE_EXECUCAO IN (950, 951, 952)");
        std::istringstream fixture(LeArquivo(test::PastaTestesLicitacoes() / "fixtures" / "execucao.sql"));
        int inseridos = 0;
        for (std::string linha; std::getline(fixture, linha);) {
            // rfind with position 0 asks whether the line starts with this text. The fixture must
            // therefore keep each of these inserts on one line, from its first column, with
            // "VALUES (950," and its like written exactly so.
            if (linha.rfind("INSERT INTO AJUSTE_MURAVE_EXECUCAO ", 0) != 0) continue;
            for (const char* pk : {"VALUES (950,", "VALUES (951,", "VALUES (952,"})
                if (linha.find(pk) != std::string::npos) {
                    // Executa is given the statement without its closing semicolon and whatever
                    // follows it.
                    base->Executa(linha.substr(0, linha.rfind(';')));
                    ++inseridos;
                }
        }
        // A fixture laid out differently would restore fewer rows, and the cases would fail for
        // reasons hard to trace. An ASSERT inside a helper leaves only the helper, so the calling
        // test still goes on.
        ASSERT_EQ(inseridos, 3);
    }

    // Members are destroyed in the reverse of their declaration: `run`, declared last, goes first,
    // while the generator, clock, list, report and installation it was given still exist. Keep
    // `base` first and `run` last.
    std::unique_ptr<test::InstalacaoLicitacoes> base;
    shell::RelatorioExecucaoMemoria& tela() { return *relatorio; }
    std::unique_ptr<shell::RelatorioExecucaoMemoria> relatorio;
    TListaArquivos lista;
    test::RelogioLicitacoes relogio;
    fs::path pasta;
    // A single generator serves each Escreve of a test, so the table of cases also runs it many
    // times over, and nothing of one document may leak into the next.
    TGeradorExecucao gerador{kBase};
    std::unique_ptr<TExecucaoLicitacao> run;
};

// The exception must exist before the trigger that raises it, so this goes first in the list given
// to Prepara. The grant lets a connection under another database user raise it.
const std::string kRecusa =
    "CREATE EXCEPTION E_TESTE_RECUSA 'gravacao recusada';\nGRANT USAGE ON EXCEPTION E_TESTE_RECUSA TO PUBLIC;";

}  // namespace

TEST_F(Execucao, TresTiposGeramOArquivoDoLoteValidoEIgualAoGabarito) {
    // One full run, whose outcome is then read in four places: the file, the database marks, the
    // stored copies and the report's last line.
    Gera();
    const fs::path arquivo = pasta / "MURAVE4_EXECUCAO_LT3.XML";
    // An ASSERT, since everything below reads the file. The report's memo and the dialog texts are
    // printed because they say why a run wrote nothing.
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(tela().Memo()) << ::testing::PrintToString(Mensagens());
    // No temporary file may stay beside the finished one.
    EXPECT_FALSE(fs::exists(arquivo.string() + ".tmp"));
    // The schema and the golden file check different things: the golden one catches every change
    // of the text, the schema catches a golden file that was itself renewed with a fault.
    Valida(arquivo, "execucao/MURAVE4_EXECUCAO_2026_A.XSD");
    ComparaGabaritoEntradas(arquivo, "MURAVE4_EXECUCAO_LT3.XML");
    const std::string texto = LeArquivo(arquivo);
    // The blank before the closing quote belongs to the namespace as it is expected; trimming it
    // would make another namespace.
    EXPECT_NE(texto.find("<ns3:Execucao xmlns=\"https://tribunal.test/murave/xml/execucao \""), std::string::npos);
    EXPECT_NE(texto.find("<ns3:Descritor>"), std::string::npos);
    EXPECT_NE(texto.find("<ns2:TipoDocumento>EXECUCAO</ns2:TipoDocumento>"), std::string::npos);
    EXPECT_EQ(Ocorrencias(texto, "<ns3:ArrayExecucao>"), 3u);

    // totals per (commitment, its date, liquidation date), ascending as numbers: 41 before 301
    const std::string compra = Entrada(texto, kCompra);
    ASSERT_NE(compra.find("<ns3:ExecucaoComprasServico>"), std::string::npos);
    // The three positions are compared below to prove the order. The values are unlike each other,
    // so each search can hit only its own total.
    const auto a = compra.find("<ns3:LiquidacaoEmpenhoValor>150.35</ns3:LiquidacaoEmpenhoValor>"),
               b = compra.find("<ns3:LiquidacaoEmpenhoValor>30.00</ns3:LiquidacaoEmpenhoValor>"),
               c = compra.find("<ns3:LiquidacaoEmpenhoValor>5.00</ns3:LiquidacaoEmpenhoValor>");
    // Checking c alone is enough: npos is the largest value of its type, so if a or b were
    // missing, a < b or b < c would fail.
    ASSERT_NE(c, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    // Four liquidations are taken but only three items are written, because two of them share
    // commitment and day and are added into 150.35.
    EXPECT_EQ(Ocorrencias(compra, "<ns3:LiquidacaoDocSimilarSim>"), 3u);
    EXPECT_NE(compra.find("<ns3:NotaEmpenhoNumero>41</ns3:NotaEmpenhoNumero>"), std::string::npos);
    EXPECT_NE(compra.find("<ns3:LiquidacaoEmpenhoDt>2025-05-12</ns3:LiquidacaoEmpenhoDt>"), std::string::npos);
    // the kinds' own elements
    EXPECT_NE(compra.find("<ns1:CPFResponsavel>12345678909</ns1:CPFResponsavel>"), std::string::npos);
    EXPECT_NE(compra.find("<ns3:PercentualExecucao>37.50</ns3:PercentualExecucao>"), std::string::npos);
    // "NA" is a full answer for this question and must be written as it is, not turned into "N".
    EXPECT_NE(compra.find("<ns3:HouveSupressaoObraBensServico>NA</ns3:HouveSupressaoObraBensServico>"), std::string::npos);
    EXPECT_NE(compra.find("<ns1:Nome>Bruno Reis</ns1:Nome>"), std::string::npos);
    // This text stands for rows of another partition, which must not reach any entry, so the whole
    // document is searched and not just one record's part.
    EXPECT_EQ(texto.find("Outra Particao"), std::string::npos);
    const std::string ti = Entrada(texto, kTI);
    EXPECT_NE(ti.find("<ns3:ExecucaoComprasServicoTI>"), std::string::npos);
    EXPECT_NE(ti.find("<ns1:ResponsavelAreaTI>S</ns1:ResponsavelAreaTI>"), std::string::npos);
    EXPECT_NE(ti.find("<ns3:PrestacaoServicoNao>N</ns3:PrestacaoServicoNao>"), std::string::npos);
    EXPECT_NE(ti.find("<ns3:LiquidacaoDocSimilarNao>N</ns3:LiquidacaoDocSimilarNao>"), std::string::npos);
    EXPECT_EQ(texto.find("Nao Lido"), std::string::npos);  // measurement "N": its verifiers are not read
    const std::string obras = Entrada(texto, kObras);
    EXPECT_NE(obras.find("<ns3:ExecucaoObrasEngenharia>"), std::string::npos);
    EXPECT_NE(obras.find("<ns3:FiscalCredenciadoCREA-Lei86666-93-art-67>N</ns3:FiscalCredenciadoCREA-Lei86666-93-art-67>"),
              std::string::npos);

    // marks: the four liquidations taken, the record, with the batch and the run's date; nothing else
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESLIQ WHERE PK_DESLIQ IN (959, 960, 961, 962) AND ENVIOU_TCE = 'S' "
                    "AND LOTEENVIO_TCE = 3 AND DTENVIO_TCE = '2026-09-04'"),
              4);
    // Liquidations that were not taken keep a null mark. One set to 'S' here would count as sent
    // although it is in no file.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESLIQ WHERE PK_DESLIQ IN (963, 964, 965) AND ENVIOU_TCE IS NULL"), 3);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM AJUSTE_MURAVE_EXECUCAO WHERE PK_AJUSTE_MURAVE_EXECUCAO IN (950, 951, 952) "
                    "AND ENVIOU_TCE = 'S' AND LOTEENVIO_TCE = 3 AND DTENVIO_TCE = '2026-09-04'"),
              3);
    // These two records stay waiting with 'X'. IS DISTINCT FROM is needed because their batch may
    // be null: with <> a null gives neither true nor false, and the row would drop out of the
    // count.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM AJUSTE_MURAVE_EXECUCAO WHERE PK_AJUSTE_MURAVE_EXECUCAO IN (953, 954) "
                    "AND ENVIOU_TCE = 'X' AND LOTEENVIO_TCE IS DISTINCT FROM 3"),
              2);
    // One copy is stored for each record, under the record's ID and not its primary key: '11',
    // '12' and '13', not 950 to 952.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS WHERE TABELA = 'AJUSTE_MURAVE_EXECUCAO' "
                    "AND CHAVE IN ('11', '12', '13')"),
              3);
    EXPECT_EQ(tela().Linhas().back().estado, shell::kEstadoGerado);
}

// Two liquidations of one commitment on one day make one item and six liquidation rows, then the record's three;
// a record without liquidations writes "N" and only its own three rows.
TEST_F(Execucao, LiquidacoesDoMesmoDiaSomamEMarcamCadaUma) {
    // With 959 and 960 gone, the purchase is left with the two liquidations that share commitment
    // 401 and one day, so the sum can be seen without other items around it.
    Prepara({"DELETE FROM DESLIQ WHERE PK_DESLIQ IN (959, 960);"});
    const std::string texto = Escreve();
    const std::string compra = Entrada(texto, kCompra);
    // One item in the text, yet both liquidations must appear in the register below: the sum
    // merges them for the reader, but each row of the database needs its own mark.
    EXPECT_EQ(Ocorrencias(compra, "<ns3:LiquidacaoDocSimilarSim>"), 1u);
    EXPECT_NE(compra.find("<ns3:LiquidacaoEmpenhoValor>150.35</ns3:LiquidacaoEmpenhoValor>"), std::string::npos);
    EXPECT_EQ(compra.find("LiquidacaoDocSimilarNao"), std::string::npos);

    // One expected row of the register, cut down to what identifies it; the value is worked out
    // from the field in `confere`. Note the order of the fields: a liquidation is marked batch,
    // date, status, but a record batch, status, date.
    struct Linha {
        DestinoEnvio destino;
        std::vector<std::string> chaves;
        CampoEnvio campo;
    };
    // the records come in the database's order: each record's rows are found where they start
    const std::vector<Linha> daCompra = {
        {DestinoEnvio::LiquidacaoExecucao, {"401", "20"}, CampoEnvio::Lote},
        {DestinoEnvio::LiquidacaoExecucao, {"401", "20"}, CampoEnvio::Data},
        {DestinoEnvio::LiquidacaoExecucao, {"401", "20"}, CampoEnvio::Status},
        {DestinoEnvio::LiquidacaoExecucao, {"401", "21"}, CampoEnvio::Lote},
        {DestinoEnvio::LiquidacaoExecucao, {"401", "21"}, CampoEnvio::Data},
        {DestinoEnvio::LiquidacaoExecucao, {"401", "21"}, CampoEnvio::Status},
        {DestinoEnvio::Execucao, {"11"}, CampoEnvio::Lote},
        {DestinoEnvio::Execucao, {"11"}, CampoEnvio::Status},
        {DestinoEnvio::Execucao, {"11"}, CampoEnvio::Data},
    };
    const std::vector<Linha> ti = {
        {DestinoEnvio::Execucao, {"12"}, CampoEnvio::Lote},
        {DestinoEnvio::Execucao, {"12"}, CampoEnvio::Status},
        {DestinoEnvio::Execucao, {"12"}, CampoEnvio::Data},
    };
    const auto& linhas = run->Registro.Linhas();
    // Two liquidations with three fields each make 6 rows and three records with three fields each
    // make 9, so 15.
    ASSERT_EQ(linhas.size(), 15u);  // the works record's three as well
    // Compares a run of rows from a given start. The first check bounds the indexing, and it also
    // catches a start that was not found: `inicio` then gives linhas.size(), and adding the
    // expected rows goes past the end.
    auto confere = [&](const std::vector<Linha>& esperadas, std::size_t inicio) {
        ASSERT_LE(inicio + esperadas.size(), linhas.size());
        // The row just before must close another record. A liquidation row there would mean one
        // too many was written ahead of this record.
        if (inicio > 0) {
            EXPECT_EQ(linhas[inicio - 1].destino, DestinoEnvio::Execucao);  // the rows of the record before end there
        }
        for (std::size_t k = 0; k < esperadas.size(); ++k) {
            const LinhaRegistro& l = linhas[inicio + k];
            EXPECT_EQ(l.destino, esperadas[k].destino) << k;
            EXPECT_EQ(l.chaves, esperadas[k].chaves) << k;
            EXPECT_EQ(l.campo, esperadas[k].campo) << k;
            // The date is written day.month.year with dots, unlike the "YYYY-MM-DD" of the file.
            // The batch row has an empty value and valorDoLote set instead: its number is not in
            // the row at this stage.
            const std::string valor = l.campo == CampoEnvio::Data ? "04.09.2026" : l.campo == CampoEnvio::Status ? "S" : "";
            EXPECT_EQ(l.valor, valor) << k;
            EXPECT_EQ(l.valorDoLote, l.campo == CampoEnvio::Lote) << k;
        }
    };
    // Finds the first row by destination and first key. For a liquidation that key is the
    // commitment, 401, which its rows share, so the first hit is where the group starts; for a
    // record it is the ID.
    auto inicio = [&](DestinoEnvio destino, const std::string& chave) {
        for (std::size_t k = 0; k < linhas.size(); ++k)
            if (linhas[k].destino == destino && linhas[k].chaves.front() == chave) return k;
        return linhas.size();
    };
    confere(daCompra, inicio(DestinoEnvio::LiquidacaoExecucao, "401"));
    confere(ti, inicio(DestinoEnvio::Execucao, "12"));
    EXPECT_NE(Entrada(texto, kTI).find("<ns3:LiquidacaoDocSimilarNao>N</ns3:LiquidacaoDocSimilarNao>"), std::string::npos);
    EXPECT_FALSE(run->Erros());
}

// The common block and the kinds' own elements, one record changed per case: what its entry must hold and must
// not, and the finding (if any) that stops the file.
TEST_F(Execucao, BlocoComumEElementosDosTiposPorCaso) {
    // `update` is put straight into the UPDATE statement. `tem` and `naoTem` are pieces of text
    // sought in the record's entry once line breaks and indentation are gone, and `achado` is the
    // whole text of the only finding expected.
    struct Caso {
        const char* descricao;
        const char* numajuste;
        const char* update;  // SET clause of the record of that adjustment
        std::vector<std::string> tem, naoTem;
        std::string achado;  // "" none
    };
    const std::string semEntrega = "Execução: O campo \"Data de Entrega\" não pode ser vazio para o Ajuste: ";
    // The same change can end differently by kind: an empty delivery date is left out for
    // purchases but is a finding for IT and works, and 'NA' gives "NaoObra" for purchases only. A
    // piece in `tem` that spans several elements also proves their order and that nothing stands
    // between them. The pieces in `naoTem` mostly have no "<" and are parts of names:
    // "ConferenciaMedicao" rules out both its "Sim" and "Nao" elements.
    const std::vector<Caso> casos = {
        {"cronograma vazio, compras", kCompra, "ACORDOCRONOGRAMA = NULL, MOTIVOACEITOADM = ' '",
         {"<ns3:ExecucaoAcordoCronogramaNao><ns1:AcordoCronogramaNao>N</ns1:AcordoCronogramaNao>"
          "<ns1:AcordoCronogramaNaoMotivo>Chuvas</ns1:AcordoCronogramaNaoMotivo></ns3:ExecucaoAcordoCronogramaNao>"},
         {"ExecucaoAcordoCronogramaSim", "MotivoAceitoAdministracao"}, ""},
        {"cronograma 's' minúsculo, TI: motivo aceito sempre", kTI, "ACORDOCRONOGRAMA = 's'",
         {"<ns1:AcordoCronogramaNao>N</ns1:AcordoCronogramaNao>"
          "<ns1:MotivoAceitoAdministracao></ns1:MotivoAceitoAdministracao>"},
         {"ExecucaoAcordoCronogramaSim", "AcordoCronogramaNaoMotivo"}, ""},
        {"cronograma S, obras", kObras, "ACORDOCRONOGRAMA = 'S'",
         {"<ns3:ExecucaoAcordoCronogramaSim>S</ns3:ExecucaoAcordoCronogramaSim>"}, {"ExecucaoAcordoCronogramaNao"}, ""},
        {"NA nas compras", kCompra, "OBRAPARALISADA = 'NA'",
         {"<ns3:ObraPublicaEstaParalisadaNaoObra>NaoObra</ns3:ObraPublicaEstaParalisadaNaoObra>"},
         {"<ns3:ObraPublicaEstaParalisadaNao>"}, ""},
        {"NA em TI", kTI, "OBRAPARALISADA = 'NA'",
         {"<ns3:ObraPublicaEstaParalisadaNao>N</ns3:ObraPublicaEstaParalisadaNao>"}, {"NaoObra"}, ""},
        {"NA nas obras", kObras, "OBRAPARALISADA = 'NA'",
         {"<ns3:ObraPublicaEstaParalisadaNao>N</ns3:ObraPublicaEstaParalisadaNao>"}, {"NaoObra"}, ""},
        {"paralisada S sem motivo", kObras, "OBRAPARALISADA = 'S', MOTIVOOBRAPARALISADA = '  '",
         {"<ns3:ObraPublicaEstaParalisadaSim><ns1:ObraParalisadaSim>S</ns1:ObraParalisadaSim></ns3:ObraPublicaEstaParalisadaSim>"},
         {"ObraPublicaMotivoParalisacao"}, ""},
        {"inexecução total sem sanção", kCompra, "INEXECUCAOCONTRATO = 'S', HOUVESANCAO = NULL, INEXECUCAOMOTIVO = NULL",
         {"<ns3:InexecucaoTotal><ns1:InexecucaoSim>T</ns1:InexecucaoSim><ns1:DataAberturaProcedimentoAdministrativo>"
          "2025-07-01</ns1:DataAberturaProcedimentoAdministrativo><ns1:ExisteAplicacaoSancoes></ns1:ExisteAplicacaoSancoes>"},
         {"InexecucaoMotivo", "InexecucaoNao"}, ""},
        {"inexecução parcial", kTI, "INEXECUCAOCONTRATO = 'P'",
         {"<ns3:InexecucaoParcial><ns1:InexecucaoSim>P</ns1:InexecucaoSim><ns1:InexecucaoMotivo>Parte entregue"},
         {"ExisteAplicacaoSancoes", "InexecucaoTotal"}, ""},
        {"inexecução 'p' minúsculo", kTI, "INEXECUCAOCONTRATO = 'p'",
         {"<ns3:InexecucaoNao>N</ns3:InexecucaoNao>"}, {"InexecucaoParcial"}, ""},
        {"entrega vazia nas compras", kCompra, "DATAENTREGA = NULL", {}, {"DataDeEntrega"}, ""},
        {"entrega vazia em TI", kTI, "DATAENTREGA = NULL", {}, {}, semEntrega + kTI},
        {"entrega vazia nas obras", kObras, "DATAENTREGA = NULL", {}, {}, semEntrega + kObras},
        {"recebimento vazio nas compras", kCompra, "FORMARECEBIMENTO = NULL, FORMARECEBIMENTODT = NULL", {},
         {"FormaRecebimento"}, ""},
        {"forma de recebimento vazia nas obras", kObras, "FORMARECEBIMENTO = NULL",
         {"<ns3:FormaRecebimento>0</ns3:FormaRecebimento><ns3:FormaRecebimentoDt>2025-04-02</ns3:FormaRecebimentoDt>"},
         {}, ""},
        {"data de recebimento vazia nas obras", kObras, "FORMARECEBIMENTODT = NULL", {}, {},
         std::string("Execução: O campo \"Data do Recebimento\" não pode ser vazio para o Ajuste: ") + kObras},
        {"abertura do procedimento vazia", kCompra, "ABERTPROCADM = NULL", {}, {},
         std::string("Execução: O campo \"Data de Abertura do Procedimento Administrativo\" não pode ser vazio para "
                     "o Ajuste: ") + kCompra},
        {"termo e vistoria", kCompra, "EXISTETERMOASSPARTE = ' ', EXISTEVISTORIA = 'n'",
         {"<ns3:ExisteVistoriaComproveAdequacaoObjeto>N</ns3:ExisteVistoriaComproveAdequacaoObjeto>"},
         {"ExisteTermoAssinadoPelasPartes"}, ""},
        {"medição sem supressão", kCompra, "SUPRESSAOOBRA = NULL",
         {"<ns3:ConferenciaMedicaoSim><ns3:NumeroMedicao>2</ns3:NumeroMedicao><ns3:ConferenciaDt>2025-06-15"
          "</ns3:ConferenciaDt><ns3:PercentualExecucao>37.50</ns3:PercentualExecucao><ns3:ResponsavelRecebimentoMedicao>"},
         {"HouveSupressaoObraBensServico"}, ""},
        {"supressão guardada como texto", kObras, "SUPRESSAOOBRA = 'S'",
         {"<ns3:HouveSupressaoObraBensServico>S</ns3:HouveSupressaoObraBensServico>"}, {}, ""},
        {"medição N", kCompra, "HOUVEMEDICAO = 'N'", {"<ns3:ConferenciaMedicaoNao>N</ns3:ConferenciaMedicaoNao>"},
         {"ConferenciaMedicaoSim", "Bruno Reis"}, ""},
        {"medição vazia", kCompra, "HOUVEMEDICAO = ''", {}, {"ConferenciaMedicao"}, ""},
        {"medição S em TI", kTI, "HOUVEMEDICAO = 'S', DATAMEDICAO = '2025-09-01', PERCEXECUTADO = 100",
         {"<ns3:PercentualExecucao>100.00</ns3:PercentualExecucao><ns3:ResponsavelRecebimentoMedicaoTI>"
          "<ns1:CPFResponsavel>33333333333</ns1:CPFResponsavel><ns1:Nome>Nao Lido</ns1:Nome><ns1:Cargo>Fiscal"
          "</ns1:Cargo><ns1:ResponsavelAreaTI>N</ns1:ResponsavelAreaTI>"},
         {}, ""},
        {"data da medição vazia", kObras, "DATAMEDICAO = NULL", {}, {},
         std::string("Execução: O campo \"Data da Medição\" não pode ser vazio para o Ajuste: ") + kObras},
        {"serviços em branco", kCompra, "PRESTACAOSERVICO = ' '",
         {"<ns3:PrestacaoServicoNao>N</ns3:PrestacaoServicoNao>"}, {"PrestacaoServicoSim"}, ""},
        {"serviços vazios", kCompra, "PRESTACAOSERVICO = NULL", {}, {"PrestacaoServico"}, ""},
        {"serviços S só com a resposta", kCompra, "EMPRESACONTRATADA = ' '",
         {"<ns3:PrestacaoServicoSim><ns3:PrestacaoServico>S</ns3:PrestacaoServico></ns3:PrestacaoServicoSim>"}, {}, ""},
        {"serviços S com respostas", kTI, "PRESTACAOSERVICO = 'S', EMPRESACONTRATADA = 'N', CONTROLESERVICO = 'S'",
         {"<ns3:PrestacaoServicoSim><ns3:PrestacaoServico>S</ns3:PrestacaoServico><ns3:HouveTransferencia>N"
          "</ns3:HouveTransferencia><ns3:ExisteControleServicoPrestado>S</ns3:ExisteControleServicoPrestado>"},
         {"MONumeroEmpregadoEstabelecidoEdital"}, ""},
        {"obras sem corpo técnico", kObras, "RESPOBRACONTRATO = NULL, FISCALCREA = ' '", {}, {"ObrasCorpoTecnico"}, ""},
        {"obras com preposto só", kObras, "RESPOBRACONTRATO = NULL, FISCALCREA = NULL, PREPOSTOOBRA = 'S'",
         {"<ns3:ObrasCorpoTecnico><ns3:ContratadaMantemPrepostoNaObra>S</ns3:ContratadaMantemPrepostoNaObra>"
          "</ns3:ObrasCorpoTecnico>"},
         {}, ""},
        {"situação vazia", kCompra, "SITUACAO = ''", {}, {"SituacaoDoAjuste"}, ""},
        {"situação nula", kObras, "SITUACAO = NULL", {}, {"SituacaoDoAjuste"}, ""},
        {"situação em branco", kCompra, "SITUACAO = ' '", {}, {}, std::string("Execução: o campo \"Situação do Ajuste\" \" \" "
         "não é um número inteiro válido na execução 11. >> Processo Licitatório: 10/2025")},
        {"situação com brancos", kTI, "SITUACAO = ' 3'", {"<ns3:SituacaoDoAjuste>3</ns3:SituacaoDoAjuste>"}, {}, ""},
        // answers compared exactly: a trailing blank is not "S", nor "A" the suppression's "A"
        {"respostas S com branco", kCompra,
         "ACORDOCRONOGRAMA = 'S ', OBRAPARALISADA = 'S ', EXISTETERMOASSPARTE = 'S ', EXISTEVISTORIA = 'S ', "
         "PRESTACAOSERVICO = 'S ', SUPRESSAOOBRA = 'A '",
         {"<ns1:AcordoCronogramaNao>N</ns1:AcordoCronogramaNao>",
          "<ns3:ObraPublicaEstaParalisadaNao>N</ns3:ObraPublicaEstaParalisadaNao>",
          "<ns3:ExisteTermoAssinadoPelasPartes>N</ns3:ExisteTermoAssinadoPelasPartes>",
          "<ns3:ExisteVistoriaComproveAdequacaoObjeto>N</ns3:ExisteVistoriaComproveAdequacaoObjeto>",
          "<ns3:PrestacaoServicoNao>N</ns3:PrestacaoServicoNao>",
          "<ns3:HouveSupressaoObraBensServico>A </ns3:HouveSupressaoObraBensServico>"},
         {"ExecucaoAcordoCronogramaSim", "ObraPublicaEstaParalisadaSim", "PrestacaoServicoSim"}, ""},
        {"na minúsculo nas compras", kCompra, "OBRAPARALISADA = 'na'",
         {"<ns3:ObraPublicaEstaParalisadaNao>N</ns3:ObraPublicaEstaParalisadaNao>"}, {"NaoObra"}, ""},
        // "when given": blanks are not given
        {"motivos em branco", kCompra, "CRONOGRAMAMOTIVO = '  ', INEXECUCAOMOTIVO = ' ', EXISTEVISTORIA = ' '",
         {"<ns3:InexecucaoTotal><ns1:InexecucaoSim>T</ns1:InexecucaoSim><ns1:DataAberturaProcedimentoAdministrativo>"},
         {"AcordoCronogramaNaoMotivo", "InexecucaoMotivo", "ExisteVistoriaComproveAdequacaoObjeto"}, ""},
        {"motivo da inexecução parcial em branco", kTI, "INEXECUCAOCONTRATO = 'P', INEXECUCAOMOTIVO = '  '",
         {"<ns3:InexecucaoParcial><ns1:InexecucaoSim>P</ns1:InexecucaoSim><ns1:DataAberturaProcedimentoAdministrativo>"},
         {"InexecucaoMotivo"}, ""},
        {"compras sem entrega nem importação", kCompra, "TIPOENTREGA = NULL, OBJETODEIMPORTADO = ' '", {},
         {"ExecucaoFornecimentoObjetoContratual", "ObjetoDecorrenteImportacao"}, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // one installation for every case: the three records as the fixture left them, then the case's change
        RestauraRegistros();
        // A new report for each case, because the memo is compared whole and would still hold the
        // findings of the case before. It must be in place before Escreve, which takes its
        // address.
        relatorio = std::make_unique<shell::RelatorioExecucaoMemoria>();
        // The record is reached through its adjustment, since NUMAJUSTE is a column of
        // AJUSTE_MURAVE and the execution record holds only the key to it.
        base->Executa(std::string("UPDATE AJUSTE_MURAVE_EXECUCAO SET ") + caso.update +
                      " WHERE FK_AJUSTE_MURAVE = (SELECT PK_AJUSTE_MURAVE FROM AJUSTE_MURAVE WHERE NUMAJUSTE = '" +
                      caso.numajuste + "')");
        // Escreve marks nothing in the database, so the liquidations stay free for the next case
        // and only the three records have to be restored.
        std::string texto = Escreve();
        // compare without the layout's line breaks and indentation
        std::string plano;
        for (char ch : texto)
            if (ch != '\n' && ch != '\r') plano += ch;
        // Removes the blanks after each ">": in "a>  <b", p is 1 and the next other character is
        // at 4, so two characters go and "a><b" is left. Blanks before a "<" stay, which lets a
        // case expect "A " with its trailing blank.
        for (auto p = plano.find("> "); p != std::string::npos; p = plano.find("> ", p))
            plano.erase(p + 1, plano.find_first_not_of(' ', p + 1) - p - 1), ++p;
        const std::string entrada = Entrada(plano, caso.numajuste);
        // An empty entry would satisfy all of `naoTem`, so the test ends here if the record is not
        // in the text. This holds for cases with a finding too: their entry is written all the
        // same.
        ASSERT_FALSE(entrada.empty());
        for (const auto& t : caso.tem) EXPECT_NE(entrada.find(t), std::string::npos) << t << "\n" << entrada;
        for (const auto& t : caso.naoTem) EXPECT_EQ(entrada.find(t), std::string::npos) << t << "\n" << entrada;
        if (caso.achado.empty()) {
            EXPECT_FALSE(run->Erros()) << ::testing::PrintToString(tela().Memo());
        } else {
            EXPECT_TRUE(run->Erros());
            // The memo must hold this one text and no other, so a fault reported twice, or a
            // second finding caused by the same change, fails the case.
            EXPECT_EQ(tela().Memo(), std::vector<std::string>{caso.achado});
        }
    }
}

// A record whose object type is blanks, or names no kind, is a finding: no file, no mark, although the other
// records are fine.
TEST_F(Execucao, TipoDeObjetoVazioOuDesconhecidoParaOArquivo) {
    // `cadlic` is the adjustment the extra record points to: 22 leads to a process with a blank
    // object type and 23 to one whose type names no kind.
    struct Caso {
        const char* cadlic;
        std::string achado;
    } casos[] = {
        {"22", "Licitação: O campo \"Tipo de Objeto do TCE\" não pode ser vazio para o Processo Licitatório: 22/2026"},
        {"23", "Licitação: O campo \"Tipo de Objeto do TCE\" não é válido para o Processo Licitatório: 23/2026"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cadlic);
        // The extra record, ID 16, joins the three good ones and has a liquidation of its own, so
        // the counts below show that neither its rows nor those of the good records were marked.
        Prepara({std::string("INSERT INTO AJUSTE_MURAVE_EXECUCAO (PK_AJUSTE_MURAVE_EXECUCAO, DB, ID, FK_AJUSTE_MURAVE, "
                             "ENVIOU_TCE) VALUES (955, 0, 16, ") + caso.cadlic + ", 'X');",
                 "INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, ANULA, FK_DESPES, AJUSTEEXEC) "
                 "VALUES (966, 0, 401, 26, '2025-05-10', 9, 0, 401, 16);"});
        // The complete run is needed here: Escreve alone writes no file and no mark, so their
        // absence would prove nothing.
        Gera();
        EXPECT_EQ(tela().Memo(), std::vector<std::string>{caso.achado});
        EXPECT_TRUE(fs::is_empty(pasta));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM AJUSTE_MURAVE_EXECUCAO WHERE ENVIOU_TCE = 'S'"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESLIQ WHERE AJUSTEEXEC IS NOT NULL AND ENVIOU_TCE = 'S'"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
        // back() on an empty list is undefined behaviour, so the list is checked first with an
        // ASSERT.
        ASSERT_FALSE(tela().Linhas().empty());
        EXPECT_EQ(tela().Linhas().back().estado, shell::kEstadoErros);
    }
    // Blanks around the name are ignored, but its letters are compared as written: "compras e
    // serviços" in lower case is no kind at all.
    EXPECT_EQ(TipoDaExecucao("  Compras e Serviços de TI "), TipoExecucao::CompraTI);
    EXPECT_EQ(TipoDaExecucao("compras e serviços"), TipoExecucao::Nenhum);
}

// A record without its key, or whose adjustment number is no whole number, is a finding naming the record
// and the field; the run goes on with the others and, as for every finding, writes and marks nothing.
TEST_F(Execucao, RegistroSemChaveOuNumeroQueNaoConverteEAchado) {
    // `sql` runs after the fixture's scripts, so it can add a record or spoil one of theirs.
    // `achado` is only a part of the finding's text.
    struct Caso {
        const char* sql;
        const char* achado;
    } casos[] = {
        {"INSERT INTO AJUSTE_MURAVE_EXECUCAO (PK_AJUSTE_MURAVE_EXECUCAO, DB, ID, FK_AJUSTE_MURAVE, ENVIOU_TCE) "
         "VALUES (956, 0, NULL, 1, 'X');",
         "não tem o campo \"ID\" preenchido"},
        {"UPDATE AJUSTE_MURAVE SET NUMAJUSTE = 'R9104' WHERE PK_AJUSTE_MURAVE = 1;",
         "o campo \"Número do Ajuste\" \"R9104\" não é um número inteiro válido na execução 11."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sql);
        Prepara({caso.sql});
        // A number that does not convert has to end up as a line of the memo. An exception leaving
        // the run would stop it before the other records were looked at.
        EXPECT_NO_THROW(Gera());
        const auto memo = tela().Memo();
        // One line holding the piece is enough, so this test says nothing about the number of
        // findings or their order.
        EXPECT_TRUE(std::any_of(memo.begin(), memo.end(),
                                [&](const std::string& l) { return l.find(caso.achado) != std::string::npos; }))
            << ::testing::PrintToString(memo);
        EXPECT_TRUE(fs::is_empty(pasta));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM AJUSTE_MURAVE_EXECUCAO WHERE ENVIOU_TCE = 'S'"), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
        ASSERT_FALSE(tela().Linhas().empty());
        EXPECT_EQ(tela().Linhas().back().estado, shell::kEstadoErros);
    }
}

// The liquidations and the persons read once for every record of the selection give, for each record, the rows
// the per-record statements they replaced gave it, in their order, without and with a partition: a commitment
// without a date, a liquidation without a date, two liquidations alike (one row), one that rounds to nothing, one
// of another partition, of a record of another partition, two records of one ID, two persons of one kind stored
// against their keys' order, a kind in lower case, a person of a record outside the selection.
TEST_F(Execucao, LiquidacoesEPessoasLidasUmaVezIguaisAsConsultasPorRegistro) {
    // the per-record statements as they were run once for every record (and, for the persons, each kind)
    const std::string liquidacoesPorRegistro =
        "select distinct v.pkemp, v.numsub, b.nempg, b.datae dtemp, v.datae, "
        "cast((v.vadem-v.anula) as numeric(14,2)) as vadem from viewliq v "
        "inner join despes b on b.PK_DESPES  = v.FK_DESPES "
        "where cast(v.vadem - v.anula as numeric(14,2)) > 0 and v.vadem > 0 and ajusteexec = :ID "
        "and b.enviou_tce = 'S'";
    // The kind is compared exactly, so the person stored with 'r' belongs to neither 'R' nor 'C'
    // and must be missing from the statements read once as well.
    auto pessoasPorRegistro = [](char tipo) {
        return std::string("select * from ajuste_exec_resp a where tiporesp = '") + tipo + "' and idexec = :ID";
    };
    const std::string liq = "INSERT INTO DESLIQ (PK_DESLIQ, DB, PKEMP, NUMSUB, DATAE, VADEM, ANULA, FK_DESPES, AJUSTEEXEC) VALUES ";
    const std::string pessoa = "INSERT INTO AJUSTE_EXEC_RESP (PK_AJUSTE_EXEC_RESP, DB, IDEXEC, TIPORESP, CPF, NOME, CARGO, AREATI) VALUES ";
    // Rows by case: 991 hangs on commitment 990, which has no date; 992 has no date itself; 993
    // repeats number 20 of commitment 401 under another primary key; 994 is worth 0.004 and rounds
    // to 0.00; 995 belongs to record 12; 996 and person 984 are in partition 1. Record 957 takes
    // ID 11 a second time. Person 981 is inserted before 980, so a sort by key would show.
    Prepara({"INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FK_DESDIS, NEMPG, DATAE, VADEM, ANULA, FK_CADLICITACAO, "
             "ENVIOU_TCE) VALUES (990, 0, 990, 20, 20, 990, NULL, 10, 0, 10, 'S');",
             liq + "(991, 0, 990, 1, '2025-05-10', 7, 0, 990, 11);", liq + "(992, 0, 401, 30, NULL, 8, 0, 401, 11);",
             liq + "(993, 0, 401, 20, '2025-05-10', 100.10, 0, 401, 11);",
             liq + "(994, 0, 401, 31, '2025-05-10', 0.004, 0, 401, 11);",
             liq + "(995, 0, 401, 32, '2025-05-13', 12, 0, 401, 12);", liq + "(996, 1, 401, 33, '2025-05-14', 13, 0, 401, 14);",
             "INSERT INTO AJUSTE_MURAVE_EXECUCAO (PK_AJUSTE_MURAVE_EXECUCAO, DB, ID, FK_AJUSTE_MURAVE, ENVIOU_TCE) VALUES "
             "(957, 0, 11, 20, 'X');",
             pessoa + "(981, 0, 11, 'R', '1', 'Segundo Recebedor', 'X', NULL);",
             pessoa + "(980, 0, 11, 'R', '2', 'Terceiro Recebedor', 'Y', 'S');",
             pessoa + "(982, 0, 11, 'r', '3', 'Tipo Minusculo', 'Z', NULL);",
             pessoa + "(983, 0, 1, 'R', '4', 'Registro Nao Marcado', 'W', NULL);",
             pessoa + "(984, 1, 14, 'C', '5', 'Fiscal da Particao 1', 'V', 'N');"});
    db::Connection c(base->inst->Params(base->inst->FiscalPath()));
    c.Open();
    // Turns each row into one text so that whole results compare with ==. A null becomes "<null>",
    // which keeps it apart from an empty value. The query is closed at the end because the caller
    // opens it again for the next statement.
    auto linhas = [](db::Query& q, std::initializer_list<const char*> colunas) {
        std::vector<std::string> r;
        for (q.First(); !q.Eof(); q.Next()) {
            std::string l;
            for (const char* k : colunas) l += (q.FieldByName(k).IsNull() ? std::string("<null>") : q.FieldByName(k).AsString()) + "|";
            r.push_back(l);
        }
        q.Close();
        return r;
    };
    // Both sides are read through the same list of columns, so their texts can be equal only if
    // the same fields, in the same order, hold the same values.
    const auto colunasLiquidacao = {"PKEMP", "NUMSUB", "NEMPG", "DTEMP", "DATAE", "VADEM"};
    const auto colunasPessoa = {"CPF", "NOME", "CARGO", "AREATI"};
    // Partition -1 stands for no restriction and brings in record 14 of partition 1. The IDs are a
    // multiset because two records share ID 11, and a set would hide the loss of one.
    struct Esperado {
        int particao;
        std::multiset<std::string> ids;  // the records selected, by ID
    } esperados[] = {{-1, {"11", "11", "12", "13", "14"}}, {0, {"11", "11", "12", "13"}}};
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(e.particao);
        // the statements read once: their rows by ID
        std::map<std::string, std::vector<std::string>> liquidacoes, recebimento, medicao;
        db::Query nova(c);
        AbreConsultaExecucao(nova, ConsultaLiquidacoesExecucoes(1, e.particao));
        for (nova.First(); !nova.Eof(); nova.Next()) {
            std::string l;
            for (const char* k : colunasLiquidacao)
                l += (nova.FieldByName(k).IsNull() ? std::string("<null>") : nova.FieldByName(k).AsString()) + "|";
            liquidacoes[nova.FieldByName("AJUSTEEXEC").AsString()].push_back(l);
        }
        nova.Close();
        // A single statement brings both kinds of person. Whatever is not "C" is put with the
        // receivers, so a row with 'r' let through by mistake lands there and breaks the
        // comparison.
        AbreConsultaExecucao(nova, ConsultaResponsaveisExecucoes(1, e.particao));
        for (nova.First(); !nova.Eof(); nova.Next()) {
            std::string l;
            for (const char* k : colunasPessoa)
                l += (nova.FieldByName(k).IsNull() ? std::string("<null>") : nova.FieldByName(k).AsString()) + "|";
            (nova.FieldByName("TIPORESP").AsString() == "C" ? medicao : recebimento)[nova.FieldByName("IDEXEC").AsString()]
                .push_back(l);
        }
        nova.Close();

        // the per-record statements, record by record
        db::Query selecao(c), velha(c);
        // The selection is walked record by record, and for each one the older statements run with
        // its ID and are compared with what was gathered above.
        AbreConsultaExecucao(selecao, ConsultaExecucoes(1, e.particao));
        std::multiset<std::string> ids;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const std::string id = selecao.FieldByName("ID").AsString();
            ids.insert(id);
            // The partition's condition is added to the text under the alias of the table in
            // question, "v" or "a". Its parameter comes after the list with the ID is assigned,
            // because that assignment replaces the whole list.
            auto porRegistro = [&](const std::string& sql, const char* alias) {
                TConsultaLic consulta;
                consulta.sql = sql + CondicaoParticaoExecucao(alias, e.particao);
                consulta.parametros = {{"ID", db::Value(selecao.FieldByName("ID").AsInt64())}};
                ParametroParticaoExecucao(consulta, e.particao);
                AbreConsultaExecucao(velha, consulta);
                return &velha;
            };
            // Using [] with an ID that has no rows creates an empty list, which equals an empty
            // result. That is why the check after the loop accepts empty lists.
            EXPECT_EQ(linhas(*porRegistro(liquidacoesPorRegistro, "v"), colunasLiquidacao), liquidacoes[id]) << id;
            EXPECT_EQ(linhas(*porRegistro(pessoasPorRegistro('R'), "a"), colunasPessoa), recebimento[id]) << id;
            EXPECT_EQ(linhas(*porRegistro(pessoasPorRegistro('C'), "a"), colunasPessoa), medicao[id]) << id;
        }
        EXPECT_EQ(ids, e.ids);
        // nothing of a record outside the selection
        for (const auto* porId : {&liquidacoes, &recebimento, &medicao})
            for (const auto& [id, lista] : *porId) EXPECT_TRUE(lista.empty() || ids.count(id)) << id;
        // the cases are there: the record's liquidations (the two alike once, the one of nothing out) and the
        // persons stored against their keys' order
        EXPECT_EQ(liquidacoes["11"].size(), e.particao < 0 ? 7u : 6u);
        // Of partition 0 there are the fixture's receiver and the two added here, 981 and 980;
        // without a restriction one more joins them ahead of 981, which moves it from index 1 to
        // 2. The size is asserted because the next line indexes the list.
        ASSERT_EQ(recebimento["11"].size(), e.particao < 0 ? 4u : 3u);
        EXPECT_NE(recebimento["11"][e.particao < 0 ? 2 : 1].find("Segundo Recebedor"), std::string::npos);
    }
}

// A refused register: its box, no mark, no file, no stored copy.
TEST_F(Execucao, RegistroRecusadoNaoDeixaNada) {
    // SET TERM makes ^ the end of a statement, so the semicolon inside the trigger's body does not
    // cut it in two. The trigger refuses a single row, liquidation 962, and only when it is being
    // marked 'S'.
    Prepara({kRecusa, "SET TERM ^ ;\nCREATE TRIGGER T_RECUSA_ENVIO FOR DESLIQ BEFORE UPDATE AS BEGIN IF "
                      "(OLD.PK_DESLIQ = 962 AND NEW.ENVIOU_TCE = 'S') THEN EXCEPTION E_TESTE_RECUSA; END^\nSET TERM ; ^"});
    Gera();
    // This failure is shown in a dialog box, not in the memo: nothing is wrong with the records,
    // it is the marking that did not go through.
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Erro ao registrar o Envio!!!"});
    EXPECT_TRUE(fs::is_empty(pasta));
    // The other liquidations have no trigger against them, so a count of zero shows that a single
    // refusal undoes all the marks of the run.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM DESLIQ WHERE AJUSTEEXEC IS NOT NULL AND LOTEENVIO_TCE IS NOT NULL"), 0);
    // All five records still wait with 'X': the three of this run and the two it does not select.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM AJUSTE_MURAVE_EXECUCAO WHERE ENVIOU_TCE = 'X'"), 5);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MURAVE4_ARQUIVOS"), 0);
}

// The document's script run again over a database holding its rows adds nothing and loses nothing (an upgrade
// runs every script again).
TEST_F(Execucao, OScriptDoDocumentoRodaDeNovoSemPerderNada) {
    const fs::path db = fs::path(QVOR_TESTS_DIR).parent_path() / "db" / "fiscal";
    // The scripts come after the fixture's, so they meet tables already filled with its rows, as
    // they would in an upgrade.
    Prepara({LeArquivo(db / "880_execucao_ajuste.sql"), LeArquivo(db / "820_execucao_contratos.sql")});
    Gera();
    const fs::path arquivo = pasta / "MURAVE4_EXECUCAO_LT3.XML";
    ASSERT_TRUE(fs::is_regular_file(arquivo)) << ::testing::PrintToString(tela().Memo());
    ComparaGabaritoEntradas(arquivo, "MURAVE4_EXECUCAO_LT3.XML");
    // The view still gives all seven liquidations of record 11, the ones just marked and the ones
    // not taken alike, so running its script again dropped none.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VIEWLIQ WHERE AJUSTEEXEC = 11"), 7);
}

TEST(BindingExecucao, RegrasDoPadrao) {
    xml::TXMLDocument d;
    // The document is built by hand through the binding, with no database and no generator, so a
    // failure here points to the binding itself.
    auto raiz = xml::GetDocBinding<E::TXMLExecucao>(d, "ns3:Execucao");
    DeclaraNamespacesDocumento(raiz, kBase, "execucao", "L", {"tagcomum", "generico", "execucao"});
    raiz.Descritor().SetAnoExercicio(2026);
    raiz.Descritor().SetTipoDocumento("EXECUCAO");
    auto item = raiz.ArrayExecucao().Add();
    // The result, 6442450944, does not fit in 32 bits. A narrower type anywhere between setting,
    // writing and reading back would give another number.
    item.SetCodigoAjuste(2147483648LL * 3);
    auto compra = item.ExecucaoComprasServico();
    compra.SetDataDeEntrega("2025-01-01");  // reached first, written first
    compra.SetSituacaoDoAjuste(1);
    compra.SetPrestacaoServicoNao("N");
    // Reaching a child block creates it when it is missing, so a chain of calls needs no separate
    // step to add it.
    compra.ExecucaoAcordoCronogramaNao().SetAcordoCronogramaNao("N");
    auto ti = raiz.ArrayExecucao().Add().ExecucaoComprasServicoTI();
    ti.SetPrestacaoServicoNao("N");
    ti.ResponsavelRecebimentoTI().Add().SetResponsavelAreaTI("S");
    const std::string t = d.Texto();
    // The descriptor was reached twice above, once for each value, and must still be one element.
    EXPECT_EQ(Ocorrencias(t, "<ns3:Descritor>"), 1u);
    EXPECT_NE(t.find("<ns2:AnoExercicio>2026</ns2:AnoExercicio>"), std::string::npos);
    EXPECT_NE(t.find("<ns3:CodigoAjuste>6442450944</ns3:CodigoAjuste>"), std::string::npos);
    EXPECT_NE(t.find("<ns3:ExecucaoComprasServico>"), std::string::npos);
    EXPECT_LT(t.find("ns3:DataDeEntrega"), t.find("ns3:SituacaoDoAjuste"));
    // the bare name of both purchase kinds comes out the same
    EXPECT_EQ(Ocorrencias(t, "<ns3:PrestacaoServicoNao>N</ns3:PrestacaoServicoNao>"), 2u);
    EXPECT_NE(t.find("<ns3:ResponsavelRecebimentoTI>"), std::string::npos);
    // The closing ">" in the search matters: without it "ResponsavelRecebimentoTI" would match as
    // well.
    EXPECT_EQ(t.find("ResponsavelRecebimento>"), std::string::npos);
    // reaching the block again finds it; a prefixed child gets the class registered for its local name
    EXPECT_EQ(raiz.Descritor().TipoDocumento(), "EXECUCAO");
    EXPECT_EQ(raiz.ArrayExecucao().Items(0).ExecucaoComprasServico().ExecucaoAcordoCronogramaNao().AcordoCronogramaNao(),
              "N");
    // Items and the getters above read existing entries; if one of them had added an entry, this
    // count would be more than two.
    EXPECT_EQ(raiz.ArrayExecucao().Count(), 2);

    // a kind registers its own names first, then the common block's
    const auto registros = E::TXMLExecucaoObrasEngenharia_t::RegistrosFilhos();
    // An ASSERT, because the lines below index up to 7.
    ASSERT_EQ(registros.size(), 8u);
    // The name is wrapped in a string_view so that its characters are compared and not the
    // addresses of two literals.
    EXPECT_EQ(std::string_view(registros[0].elemento), "ResponsavelRecebimento");
    EXPECT_EQ(std::string_view(registros[2].elemento), "ConferenciaMedicaoSim");
    EXPECT_EQ(std::string_view(registros[3].elemento), "ExecucaoAcordoCronogramaNao");
    EXPECT_EQ(std::string_view(registros[7].elemento), "LiquidacaoDocSimilarSim");
    EXPECT_EQ(std::string_view(E::TXMLExecucaoComprasServicoTI_t::RegistrosFilhos()[2].classe),
              "TXMLConferenciaMedicaoSimTI_t");

    // an integer read back from an empty element is a conversion error; a value set reads back as set
    auto obras = raiz.ArrayExecucao().Add().ExecucaoObrasEngenharia();
    // The new block has no such element yet, and an empty text is not read as 0. Code that reads
    // an integer back must set it first or be ready for this exception.
    EXPECT_THROW((void)obras.SituacaoDoAjuste(), os::ErroConversao);
    obras.ConferenciaMedicaoSim().SetNumeroMedicao(3);
    EXPECT_EQ(obras.ConferenciaMedicaoSim().NumeroMedicao(), 3);
    // The first entry still reads the same large number after further entries were added behind
    // it.
    EXPECT_EQ(raiz.ArrayExecucao().Items(0).CodigoAjuste(), 2147483648LL * 3);
}
