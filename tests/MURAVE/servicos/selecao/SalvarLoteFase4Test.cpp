/*
 * Covers the saving of a selection as one sending batch: its number, the header and document rows,
 * the stored JSON and the refusal of unusable input. A test fills the selection lists kept in dm,
 * hands them with the header data to SalvarLote and reads the rows back by SQL. A successful save
 * empties the lists and fills lote with the batch's number, key and documents. A failed one
 * returns an error and leaves no header behind, and the entries stay in the lists, so the tests
 * clear them by hand between failing cases.
 */
#include "FixtureSelecao.h"

#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "platform/json/Json.h"

using namespace qvor;
using namespace qvor::test::selecao;

namespace {

class SalvarLoteFase4 : public BaseSelecao {
protected:
    std::unique_ptr<TDmMuraveFase4Geracao> geracao;
    TCabecalhoLoteFase4 cab;

    void SetUp() override {
        BaseSelecao::SetUp();
        geracao = std::make_unique<TDmMuraveFase4Geracao>(*dm);
        // SalvarLote looks this row up by login and copies the name and the CPF from it to the
        // batch header.
        Exec("INSERT INTO SENHA (PK_SENHA, DB, LOGIN, NOME, CPF) VALUES (9001, 0, 'Maria', 'Maria Souza', '12345678901')");
        cab.empresa = " 1 ";
        cab.empresaNome = "Prefeitura";
        cab.empresaCnpj = "12.345.678/0001-95";
        // Padded and in capitals, while the register has "Maria": the lookup must ignore both
        // differences, and the batch keeps the register's spelling.
        cab.login = " MARIA ";
        cab.ambiente = 2;
    }
    // Adds a key with its document. An empty json stores a null pointer under the key, which is
    // how a selected record without a generated document looks. release() hands the parsed tree
    // over to the shared_ptr, which then owns it.
    static void Poe(TListaSelecao& l, const std::string& chave, const std::string& json) {
        l.Chaves.push_back(chave);
        l.Documentos[chave] = json.empty() ? nullptr : std::shared_ptr<json::JsonValue>(json::Parse(json).release());
    }
    // Pointers into dm, so SalvarLote empties the real lists. The document rows are written in
    // this order of types, which the comparison with Linhas relies on.
    std::array<TListaSelecao*, 5> Listas() { return {&dm->_Editais, &dm->_Licitacoes, &dm->_Atas, &dm->_Ajustes, &dm->_Empenhos}; }
    // Flattens the document rows, joined with their header, into one string in key order, so a
    // single comparison checks content, order and number of rows. A header without documents does
    // not show here because of the join; Cabecalhos counts those.
    std::string Linhas() {
        db::Query q(con);
        q.SetSQL("SELECT E.CODIGO AS LOTE, E.LOGIN, E.NOME, E.CPF, E.AMBIENTE, D.TIPO, D.CODIGO, D.COD_DOC, D.PROCLIC, "
                 "D.STATUS, D.DB FROM ZMV_FASE4_LOTE_DOC D JOIN ZMV_FASE4_LOTE_ENVIO E ON "
                 "E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO ORDER BY D.PK_ZMV_FASE4_LOTE_DOC");
        q.Open();
        std::string r;
        for (; !q.Eof(); q.Next()) {
            for (int i = 0; i < q.FieldCount(); ++i) r += q.FieldAt(i).AsString() + (i + 1 < q.FieldCount() ? "," : "");
            r += ";";
        }
        return r;
    }
    int Cabecalhos() {
        db::Query q(con);
        q.SetSQL("SELECT COUNT(*) AS N FROM ZMV_FASE4_LOTE_ENVIO");
        q.Open();
        return q.FieldByName("N").AsInteger();
    }
};

TEST_F(SalvarLoteFase4, DocumentosNumeradosPorTipoEmUmaTransacao) {
    Exec("INSERT INTO ZMV_FASE4_LOTE_ENVIO (PK_ZMV_FASE4_LOTE_ENVIO, DB, CODIGO, AMBIENTE, EMPRESA) VALUES (500, 3, 0, 2, 1)");
    Poe(dm->_Editais, "000123/26", R"({"descritor": {"codigoEdital": "ED-1"}, "objeto": "Aquisição"})");
    Poe(dm->_Editais, "000124/26", "");  // not generated: skipped, yet it keeps its place in the list
    Poe(dm->_Editais, "000125/26", R"({"descritor": {"codigoEdital": "ED-2"}})");
    Poe(dm->_Atas, "000123/26", R"({"descritor": {"codigoEdital": "ED-1", "codigoAta": "A"}})");
    // The three fields besides descritor and n are there to be dropped: the JSON stored for the
    // commitment keeps just {"descritor":{},"n":1}.
    Poe(dm->_Empenhos, "12/2026", R"({"descritor": {}, "valorTotal": 10, "tipoPessoa": "PJ", "fonteRecurso": 1, "n": 1})");
    TLoteFase4Salvo lote;
    const auto falha = geracao->SalvarLote(con, cab, Listas(), lote, 0);
    ASSERT_FALSE(falha) << falha->ErrorMessage();
    // a table whose only batch has number 0 gives 1
    EXPECT_EQ(lote.codigo, 1);
    EXPECT_EQ(lote.documentos.size(), 4u);
    // The number after the type is the place in that type's list, counted from 1: the skipped
    // 000124/26 leaves a gap, so 000125/26 gets 3, and the Ata starts again at 1. The document
    // code is descritor.codigoEdital, but for the Empenho it is the key, 12/2026.
    EXPECT_EQ(Linhas(), "1,Maria,Maria Souza,12345678901,2,Edital,1,ED-1,000123/26,Gerado,0;"
                        "1,Maria,Maria Souza,12345678901,2,Edital,3,ED-2,000125/26,Gerado,0;"
                        "1,Maria,Maria Souza,12345678901,2,Ata,1,ED-1,000123/26,Gerado,0;"
                        "1,Maria,Maria Souza,12345678901,2,Empenho,1,12/2026,12/2026,Gerado,0;");
    db::Query q(con);
    q.SetSQL("SELECT D.JSON FROM ZMV_FASE4_LOTE_DOC D WHERE D.TIPO = :T ORDER BY D.CODIGO");
    q.ParamByName("T").SetString("Edital");
    q.Open();
    EXPECT_EQ(q.FieldByName("JSON").AsString(), R"({"descritor":{"codigoEdital":"ED-1"},"objeto":"Aquisi\u00e7\u00e3o"})");
    q.Close();
    q.ParamByName("T").SetString("Empenho");
    q.Open();
    EXPECT_EQ(q.FieldByName("JSON").AsString(), R"({"descritor":{},"n":1})");
    EXPECT_TRUE(dm->_Editais.Chaves.empty());
    EXPECT_TRUE(dm->_Empenhos.Documentos.empty());
    // the next batch continues the series, here in the homologation environment
    Poe(dm->_Licitacoes, "000123/26", R"({"descritor": {"codigoEdital": "ED-1"}})");
    cab.ambiente = 1;
    ASSERT_FALSE(geracao->SalvarLote(con, cab, Listas(), lote, 0));
    // The series runs across environments: this batch is of environment 1 and still follows number
    // 1, which was given in environment 2.
    EXPECT_EQ(lote.codigo, 2);
    db::Query h(con);
    h.SetSQL("SELECT E.AMBIENTE, E.EMPRESA, E.EMPRESA_NOME, E.EMPRESA_CNPJ FROM ZMV_FASE4_LOTE_ENVIO E WHERE "
             "E.PK_ZMV_FASE4_LOTE_ENVIO = :PK");
    h.ParamByName("PK").SetInt64(lote.chave);
    h.Open();
    EXPECT_EQ(h.FieldByName("AMBIENTE").AsInteger(), 1);
    EXPECT_EQ(h.FieldByName("EMPRESA").AsInteger(), 1);
    EXPECT_EQ(h.FieldByName("EMPRESA_NOME").AsString(), "Prefeitura");
    EXPECT_EQ(h.FieldByName("EMPRESA_CNPJ").AsString(), "12.345.678/0001-95");
}

TEST_F(SalvarLoteFase4, FalhasNaoGravamNada) {
    TLoteFase4Salvo lote;
    auto falha = geracao->SalvarLote(con, cab, Listas(), lote, 0);
    ASSERT_TRUE(falha);
    EXPECT_EQ(falha->ErrorMessage(), "SalvarLote: Lote de envio gerado não contem dados.");
    EXPECT_EQ(falha->InstancePath(), "#");
    // entries without any generated document: nothing to save either
    Poe(dm->_Editais, "000124/26", "");
    Poe(dm->_Empenhos, "12/2026", "");
    falha = geracao->SalvarLote(con, cab, Listas(), lote, 0);
    ASSERT_TRUE(falha);
    EXPECT_EQ(falha->ErrorMessage(), "SalvarLote: Lote de envio gerado não contem dados.");
    EXPECT_EQ(Cabecalhos(), 0);
    dm->_Editais.Limpa();
    dm->_Empenhos.Limpa();
    // a key longer than the batch column: named, nothing written
    Poe(dm->_Empenhos, "123456789012/2026-XYZ", R"({"descritor": {}})");
    falha = geracao->SalvarLote(con, cab, Listas(), lote, 0);
    ASSERT_TRUE(falha);
    EXPECT_EQ(falha->ErrorMessage(), "SalvarLote: A chave \"123456789012/2026-XYZ\" do documento Empenho tem mais de 20 "
                                     "caracteres e não cabe no lote de envio. Nada foi gravado.");
    // a document without its descritor.codigoEdital (or with an object there) cannot take its code
    dm->_Empenhos.Limpa();
    // Three shapes with the same outcome: the field is absent, it holds an object, or it stands at
    // the top level instead of inside descritor.
    for (const char* json : {R"({"descritor": {"codigoAta": "A"}})", R"({"descritor": {"codigoEdital": {"x": 1}}})",
                             R"({"codigoEdital": "ED-1"})"}) {
        SCOPED_TRACE(json);
        dm->_Atas.Limpa();
        Poe(dm->_Atas, "000123/26", json);
        falha = geracao->SalvarLote(con, cab, Listas(), lote, 0);
        ASSERT_TRUE(falha);
        EXPECT_EQ(falha->ErrorMessage(), "SalvarLote: O documento Ata 000123/26 não tem descritor.codigoEdital.");
        EXPECT_EQ(Cabecalhos(), 0);
    }
    dm->_Atas.Limpa();
    // a database failure on the second document row: neither header nor documents stay
    Poe(dm->_Editais, "000123/26", R"({"descritor": {"codigoEdital": "ED-1"}})");
    // Eighty characters pass the checks made before writing and fail in the database, when the
    // header and the first document are already inserted; both have to be rolled back.
    Poe(dm->_Editais, "000125/26", R"({"descritor": {"codigoEdital": ")" + std::string(80, 'X') + R"("}})");
    falha = geracao->SalvarLote(con, cab, Listas(), lote, 0);
    ASSERT_TRUE(falha);
    // rfind with position 0 tests for a prefix, because the rest of the text comes from the
    // database.
    EXPECT_EQ(falha->ErrorMessage().rfind("SalvarLote: ", 0), 0u);
    EXPECT_EQ(Cabecalhos(), 0);
    EXPECT_EQ(Linhas(), "");
    EXPECT_EQ(dm->_Editais.Chaves.size(), 2u);  // the selection stays for another try
    // a user without a SENHA row
    dm->_Editais.Limpa();
    Poe(dm->_Editais, "000123/26", R"({"descritor": {"codigoEdital": "ED-1"}})");
    cab.login = "JOAO";
    falha = geracao->SalvarLote(con, cab, Listas(), lote, 0);
    ASSERT_TRUE(falha);
    EXPECT_EQ(falha->ErrorMessage(), "SalvarLote: O usuário JOAO não foi encontrado no cadastro de usuários.");
    EXPECT_EQ(Cabecalhos(), 0);
}

// The user register keeps a CPF as it was typed, dots and dash included: the batch takes its 11 digits
// (the formatted text does not fit the batch's column, and no batch could be saved for that user).
TEST_F(SalvarLoteFase4, OCpfDoUsuarioVaiAoLoteSoComOsDigitos) {
    for (const char* cpf : {"529.982.247-25", " 529.982.247-25 ", "52998224725"}) {
        SCOPED_TRACE(cpf);
        db::Query u(con);
        u.SetSQL("UPDATE SENHA SET CPF = :CPF WHERE PK_SENHA = 9001");
        u.ParamByName("CPF").SetString(cpf);
        u.ExecSQL();
        // The same key can be added on each pass because the successful save before it emptied the
        // list.
        Poe(dm->_Editais, "000123/26", R"({"descritor": {"codigoEdital": "ED-1"}})");
        TLoteFase4Salvo lote;
        const auto falha = geracao->SalvarLote(con, cab, Listas(), lote, 0);
        ASSERT_FALSE(falha) << falha->ErrorMessage();
        db::Query q(con);
        q.SetSQL("SELECT E.CPF FROM ZMV_FASE4_LOTE_ENVIO E WHERE E.PK_ZMV_FASE4_LOTE_ENVIO = :PK");
        q.ParamByName("PK").SetInteger(lote.chave);
        q.Open();
        EXPECT_EQ(q.FieldByName("CPF").AsString(), "52998224725");
    }
}

}  // namespace
