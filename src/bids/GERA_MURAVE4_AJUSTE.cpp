/*
 * Builds the adjustment document for one instrument, contracts or commitments, from the rows of a
 * main query. Escreve opens that query, fills the header and hands each row to a single
 * EscritaAjuste, which writes the bid block and then the form the instrument calls for. The
 * writers share the run: they read the adjustment from its main cursor, report findings to it and
 * add to its registry what is to be marked as sent. A missing value is a finding and writing goes
 * on; a value that must be a whole number and is not throws ValorInvalido and ends that adjustment
 * only.
 */
#include "bids/GERA_MURAVE4_AJUSTE.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include "DataModules/tdm/BaseDados.h"
#include "bids/ConversoesContrato.h"
#include "bids/bindings/MURAVE4_AJUSTE_2021_A.h"
#include "platform/os/ErroConversao.h"
#include "platform/xml/Documento.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

namespace A = documentos::MURAVE4_AJUSTE_2021_A;

namespace {

// Written in place of a date the record lacks (the run then writes no file).
constexpr const char* kDataAusente = "0001-01-01";

// Null and empty text come out the same, so callers test for a missing value with Branco alone.
// Where null must be told apart, they ask the field itself.
std::string Texto(db::Query& q, const char* campo) {
    const db::Field& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

// Only the test trims. The caller still holds the text as stored, so whoever converts or compares
// it trims it again.
bool Branco(std::string_view s) { return shell::Trim(s).empty(); }

// A stored value of an adjustment that is no whole number: the record's finding, naming the field.
struct ValorInvalido {
    // `campo` is the label shown to the user, not the column name; `texto` is the rejected value
    // as it was handed over. The catch in Escreve quotes both in its finding.
    std::string campo, texto;
};

// Changes the conversion error into ValorInvalido, which Escreve catches for each adjustment.
// Another kind of exception passes through untouched and is not caught there, so it leaves the
// loop over the adjustments.
std::int64_t Inteiro(const std::string& texto, const char* campo) {
    try {
        return Inteiro64Contrato(texto);
    } catch (const os::ErroConversao&) {
        throw ValorInvalido{campo, texto};
    }
}

// The same for a field written in 32 bits: a wider value is no whole number either.
int Inteiro32(const std::string& texto, const char* campo) {
    try {
        return Inteiro32Contrato(texto);
    } catch (const os::ErroConversao&) {
        throw ValorInvalido{campo, texto};
    }
}

// Null is formatted as a default decimal, so the result cannot show that the amount was missing. A
// caller that must report the gap tests IsNull first, as the guarantee block does.
std::string Valor(db::Query& q, const char* campo) {
    const db::Field& f = q.FieldByName(campo);
    return ValorContrato(f.IsNull() ? db::Decimal() : f.AsDecimal());
}

// Every character of `de` (UTF-8 sequences) replaced by `por` ("" removes it).
void Troca(std::string& s, std::string_view de, std::string_view por) {
    // The search resumes behind the inserted text, so a replacement is not searched again. `de`
    // must not be empty: an empty text is found at every position and the loop would not end.
    for (std::size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + por.size())) s.replace(p, de.size(), por);
}

// Each constant is a whole three-byte sequence and all four begin with the same two bytes. They
// have to be matched entire; replacing single bytes would damage other characters that share them.
constexpr std::string_view kAspasAbre = "\xE2\x80\x9C", kAspasFecha = "\xE2\x80\x9D", kTravessao = "\xE2\x80\x93",
                           kApostrofo = "\xE2\x80\x99";

// The clauses as the court takes them: without curly double quotes and en dashes.
std::string SemAspasNemTravessao(std::string s) {
    // The marks are removed, not turned into blanks, so the text closes up around them: a dash
    // standing between two blanks leaves both blanks side by side.
    Troca(s, kAspasAbre, "");
    Troca(s, kAspasFecha, "");
    Troca(s, kTravessao, "");
    return s;
}

// The contract's object: the clauses' clean-up, the curly apostrophe and character 2 as blanks, 1000 characters.
std::string LimpaObjeto(std::string s) {
    // The cut comes last, so the limit applies to the cleaned text. An object of 1003 characters
    // holding two curly quotes and one en dash is down to 1000 by then and loses nothing more.
    s = SemAspasNemTravessao(std::move(s));
    Troca(s, kApostrofo, " ");
    Troca(s, "\x02", " ");
    return PrimeirosCaracteres(s, 1000);
}

// A statement of the run prepared once and run again with its keys bound.
class Preparada {
public:
    // Only hands the SQL to the query; no rows are read until Abre. The connection has to outlive
    // this object.
    Preparada(db::Connection& conexao, std::string sql) : q_(conexao) { q_.SetSQL(std::move(sql)); }
    // The reference returned is this object's own query, so a second call takes away the rows the
    // caller was reading. Statements that are open at the same time therefore need one Preparada
    // each, and a caller of Abre closes the query itself.
    db::Query& Abre(std::initializer_list<std::pair<const char*, db::Value>> chaves) {
        // The query can still be open from the key before: when `linha` throws, Percorre does not
        // reach its own Close. Closing here lets the next adjustment reuse the statement after
        // such a failure.
        q_.Close();
        for (const auto& [nome, valor] : chaves) q_.ParamByName(nome).SetValue(valor);
        q_.Open();
        return q_;
    }
    // Opens with the keys, hands every row to `linha` front to back and closes; answers whether it had none.
    template <class Linha>
    bool Percorre(std::initializer_list<std::pair<const char*, db::Value>> chaves, Linha&& linha) {
        db::Query& q = Abre(chaves);
        // Taken before the walk, because the query is closed by the time the answer is returned.
        // True means there were no rows, so an `if` around Percorre holds the missing-rows case.
        const bool vazia = q.IsEmpty();
        for (q.First(); !q.Eof(); q.Next()) linha(q);
        q.Close();
        return vazia;
    }

private:
    db::Query q_;
};

// The supplier test of a bid product CP and a commitment D: the same supplier code, or the same first ten
// characters of both suppliers' tax numbers ("0" for a product without one, "1" for a commitment without one).
std::string MesmoFornecedor(std::string_view cp, std::string_view d) {
    // The arguments are table aliases spliced into the SQL, not values. The two fallbacks differ
    // on purpose of the comparison: with the same one, two suppliers lacking a tax number would
    // match each other. Numbers stored as 12.345.678/0001-10 and 12.345.678/0002-09 both give
    // 12.345.678 and count as one supplier.
    const std::string p(cp), e(d);
    return "(" + p + ".CODIF = " + e + ".CODIF OR SUBSTRING(COALESCE((SELECT FIRST 1 FP.INSMF FROM DESFOR FP WHERE FP.DB = " +
           p + ".DB AND FP.CODIF = " + p + ".CODIF), '0') FROM 1 FOR 10) = SUBSTRING(COALESCE((SELECT FIRST 1 FE.INSMF FROM "
           "DESFOR FE WHERE FE.DB = " + e + ".DB AND FE.CODIF = " + e + ".CODIF), '1') FROM 1 FOR 10))";
}

// The run of one instrument: the statements, prepared once, and the writers of both forms.
class EscritaAjuste {
public:
    // The form is fixed here for every adjustment this object writes, so of the two groups of
    // statements below only one gets built.
    EscritaAjuste(TExecucaoLicitacao& run, bool contrato) : run_(run), contrato_(contrato) {}

    // The main cursor must stand on the adjustment to write. The bid block comes first and can
    // throw over the origin entity; then no form is written and nothing of this adjustment is
    // registered.
    void EscreveAjuste(A::TXMLArrayAjuste_t item) {
        EscreveLicitacao(item);
        if (contrato_)
            Contratos(item);
        else
            Empenhos(item);
    }

private:
    db::Connection& Conexao() { return run_.DM().Conexao; }
    // The filter is asked for with AND as its lead-in, so it goes behind an existing condition and
    // before ORDER BY. The alias must be one that the statement's FROM declares.
    std::string Particao(const char* alias) { return run_.FiltraDB(alias, "AND"); }
    // The signers of the instrument that `instrumento` picks (its key and kind), on one side (:LADO), in their order.
    std::string SqlAssinantes(const char* instrumento) {
        // `instrumento` is a piece of SQL that brings its own key parameter, :CONTRATO or :PKEMP.
        // The side stays a parameter, so one prepared statement serves both sides. A null
        // ASSINATURA reads as N and a lower-case s as S.
        return std::string("SELECT S.CPF, S.NOME, S.EMAILPRO, S.EMAILPES, UPPER(COALESCE(S.ASSINATURA, 'N')) AS ASSINATURA "
                           "FROM CPFCONTRATOS S WHERE ") +
               instrumento + " AND S.TIPOASSINATURA = :LADO" + Particao("S") + " ORDER BY S.PK_CPFCONTRATOS + 0";
    }
    // The cursor that the loop in Escreve advances. The writers read its current row and must not
    // move or close it, or adjustments would be skipped.
    db::Query& Ajuste() { return run_.QrGeral; }

    // A finding of a form: its message, its solution and an empty line.
    void Falta(const std::string& mensagem, const std::string& solucao) {
        // Records the finding without stopping: the caller goes on with an empty value or a
        // placeholder, so one pass can report several gaps of the same record.
        run_.AdicionaErro(mensagem);
        run_.AdicionaErro(solucao);
        run_.AdicionaErro("");
    }

    // A date the document needs: written as it stands, or a finding and the placeholder.
    std::string Data(db::Query& q, const char* campo, const std::string& mensagem, const std::string& solucao) {
        // `mensagem` must already name the record, because nothing is added to it here. The
        // placeholder keeps the element filled while the remaining fields are still examined.
        const db::Field& f = q.FieldByName(campo);
        if (!f.IsNull()) return DataContrato(f.AsDate());
        Falta(mensagem, solucao);
        return kDataAusente;
    }

    // The bid block that opens every adjustment.
    void EscreveLicitacao(A::TXMLArrayAjuste_t item) {
        // The origin flag decides where the bid's code comes from: CODTCE for an own bid,
        // CODTCE_OUTRO_ORGAO for one of another body, which also needs its municipality and
        // entity. Both paths then meet in the same check of the code.
        db::Query& q = Ajuste();
        const std::string processo = Texto(q, "PROCLIC");
        std::string codigo;
        if (Texto(q, "LIC_OUTRO_ORGAO") == "S") {
            const std::string municipio = shell::SoNumeros(Texto(q, "MUNI"));
            const std::string orgao = Texto(q, "CODMURAVE_CARONA");
            if (Branco(municipio))
                run_.AdicionaErro("Licitação: \"Municipio de Origem\" não informado quando o Processo Licitatório pertence a "
                                  "outro Orgão. >> Processo: " + processo);
            // This test looks at the digits only, while the conversion below takes the whole
            // trimmed text. A value such as 12-A passes here and is then rejected there.
            if (Branco(shell::SoNumeros(orgao)))
                run_.AdicionaErro("Licitação: \"Orgão de Origem\" não informado quando o Processo Licitatório pertence a "
                                  "outro Orgão. >> Processo: " + processo);
            auto outro = item.LicitacaoProprioOrgaoNao();
            outro.SetMunicipio(municipio);
            // A filled value that is no 32-bit whole number throws here and ends the adjustment
            // before its form. A blank one has its finding already; the element is left out and
            // writing goes on.
            if (!Branco(orgao)) outro.SetEntidade(Inteiro32(shell::Trim(orgao), "Orgão de Origem"));
            // ConsultaAjustes already falls back to the bid's own CODTCE when the origin code is
            // null, so this is blank only if that fallback gives nothing either.
            codigo = Texto(q, "CODTCE_OUTRO_ORGAO");
        } else {
            item.SetLicitacaoProprioOrgaoSim("S");
            codigo = Texto(q, "CODTCE");
        }
        if (Branco(codigo)) {
            // Zero fills the element while the finding is recorded. Nothing is thrown, so the
            // contracts or commitments of this adjustment are still written and checked.
            item.SetCodigoLicitacao(0);
            run_.AdicionaErro(std::string(contrato_ ? "Licitação" : "Empenho") +
                              ": Número de \"Licitação do Tribunal\" não pode ser vazio para o Processo Licitatório: " +
                              processo);
        } else if (const auto numero = qvor::xml::ConverteInteiro64(shell::Trim(codigo)); !numero) {
            // a code that is no whole number is the record's finding; the other adjustments go on
            item.SetCodigoLicitacao(0);
            run_.AdicionaErro(std::string(contrato_ ? "Licitação" : "Empenho") +
                              ": Número de \"Licitação do Tribunal\" \"" + shell::Trim(codigo) +
                              "\" não é um número inteiro válido para o Processo Licitatório: " + processo +
                              " (Ajuste " + Texto(q, "CODAJUSTE") + ")");
        } else {
            // `numero` was declared in the condition above and is still in scope in this branch.
            // It holds a value here, because the failed conversion took the branch before.
            item.SetCodigoLicitacao(*numero);
            // a row that already holds a finding keeps its error mark
            if (!run_.Erros()) run_.EstadoLinha(shell::kEstadoGerado);
        }
    }

    // One signatory of the acknowledgement term from the current row of `s`.
    static void Assinante(A::TXMLTermoCiencia_t_tag a, db::Query& s) {
        // The number and the name are written even when empty, and no finding is raised for them;
        // the two e-mail addresses are left out when blank. ASSINATURA needs no null test, as
        // SqlAssinantes already turns null into N.
        a.SetCPF(shell::SoNumeros(Texto(s, "CPF")));
        a.SetNome(Texto(s, "NOME"));
        const std::string pro = Texto(s, "EMAILPRO"), pes = Texto(s, "EMAILPES");
        if (!Branco(pro)) a.SetEmailProfissional(shell::RemoveEspacos(pro));
        if (!Branco(pes)) a.SetEmailPessoal(shell::RemoveEspacos(pes));
        a.SetAssinouContrato(Texto(s, "ASSINATURA"));
    }

    // One commitment note from the current row of `n` (NEMPG, NOTAEMPENHODT, VALOR, FONGRUPO).
    void Nota(A::TXMLEmpenho_t_tag nota, db::Query& n, const std::string& semData, const std::string& solucao) {
        // Used by both forms, so the notes statement of the contracts and the commitments
        // statement must keep the same column aliases. `semData` is the complete message with the
        // record's number in it, since Data passes it on as it is.
        nota.SetNumNotaEmpenho(Texto(n, "NEMPG"));
        nota.SetNotaEmpenhoDt(Data(n, "NOTAEMPENHODT", semData, solucao));
        nota.SetNotaEmpenhoValor(Valor(n, "VALOR"));
        nota.SetFonteRecursos(FonteRecursosContrato(GrupoFonteContrato(n.FieldByName("FONGRUPO"))));
    }

    // The three rows that mark the adjustment as sent and its stored copy.
    void MarcaAjuste(const std::string& codajuste) {
        // The contract form calls this once per adjustment, the commitment form once per
        // commitment. An adjustment with three commitments therefore adds nine registry entries
        // and three file rows under the same code.
        run_.Registro.Adiciona({DestinoEnvio::Ajuste, {codajuste}, CampoEnvio::Lote, {}, true});
        run_.Registro.Adiciona({DestinoEnvio::Ajuste, {codajuste}, CampoEnvio::Data, run_.Hoje()});
        run_.Registro.Adiciona({DestinoEnvio::Ajuste, {codajuste}, CampoEnvio::Status, "S"});
        run_.AdicionaArquivo(LinhaArquivoRegistro{codajuste, {}, {}});
    }

    // ---- the contract form ----

    void PreparaContratos() {
        // `contratos_` alone tells whether the whole set exists. A new statement of this form
        // belongs in this method, so that the first contract adjustment builds it and the later
        // ones reuse it.
        if (contratos_) return;
        db::Connection& c = Conexao();
        // The per-record look-ups below order by the table's key written "+ 0": the engine then finds the
        // record's few rows by its index on the filter and sorts them, instead of walking the key's whole index
        // for every record (the same rows in the same order; the key is unique).
        contratos_ = std::make_unique<Preparada>(
            c,
            "SELECT A.PK_CONTRATOS, A.CODIGO AS CONTRATO, SUBSTRING(A.CODIGO FROM 1 FOR 4) AS NUMCONTRATO, "
            "A.ANO AS ANOCONTRATO, A.CONTRATO_XML, A.VALCON AS VALORCONTRATO, A.OBJETO_COMPLETO AS OBJETOCONTRATO, "
            "CASE WHEN B.CODTIP = '01' THEN 'CNPJ' WHEN B.CODTIP = '02' THEN 'CPF' ELSE 'OUTRODOC' END AS TIPODOC, "
            "COALESCE(B.DOC_XML, B.INSMF, CAST(A.CODIF AS VARCHAR(20))) AS DOCUMENTOCONTRATADO, B.NOME AS NOMECONTRATADO, "
            "A.CLAUFINAN AS CLAUSULASFINANCEIRA, A.ELEMENTO AS ELEMENTOECONOMICO, A.EXIGARANTIA, "
            "A.VALGARANTIA AS VALORGARANTIA, A.PERCGARANTIA AS VALORGARANTIAPERC, A.CLAUGARANTIA AS CLAUSULASGARANTIA, "
            "A.EXICLAUPENAL, A.CLAUPENAL AS CLAUSULASPENAIS, G.INSMF AS GESTORCPF, G.CARGO AS GESTORCARGO, "
            "A.VIGENI AS INICIOVIGENCIADT, A.VIGENF AS FIMVIGENCIADT, A.DTASSI AS ASSINATURADT "
            "FROM CONTRATOS A "
            "INNER JOIN DESFOR B ON (B.PK_DESFOR = A.FK_CODIF) "
            "LEFT JOIN DESFOR G ON (G.PK_DESFOR = (SELECT FIRST 1 R.FK_DESFOR FROM CONTRATOS_RESPONSAVEL R "
            "WHERE R.DB = A.DB AND R.NUMERO = A.CODIGO AND R.TIPO = 'G' ORDER BY R.CODIGO DESC)) "
            "WHERE A.FK_AJUSTE_MURAVE = :AJUSTE" + Particao("A") + " ORDER BY A.PK_CONTRATOS + 0");
        // The number expression and the common FROM are built once because both halves of the
        // union need the same ones. The halves differ in the item's lot: with a lot the product
        // code is enough, without one the product's ITEM must also equal the item's.
        const std::string numero = ExpressaoNumeroLote("CP", "LI");
        // The joins are inner ones, so a contract whose bid or product is not found yields no
        // number. Contrato then reports it as a contract without items. A null SUBEM counts as
        // zero and drops the product.
        const std::string itens =
            "FROM CONTRATOSITEMLICIT I "
            "INNER JOIN CONTRATOS C ON (C.PK_CONTRATOS = I.FK_CONTRATOS) "
            "INNER JOIN CADLICITACAO B ON (B.PK_CADLICITACAO = C.FK_CADLICITACAO) "
            "INNER JOIN CADLIC LI ON (LI.PK_CADLIC = B.FK_CADLIC) "
            "INNER JOIN CADPRO CP ON (CP.DB = I.DB AND CP.NUMLIC = LI.NUMLIC AND CP.CADPRO = I.CADPRO) "
            "WHERE C.PK_CONTRATOS = :CONTRATO AND COALESCE(CP.SUBEM, 0) > 0" + Particao("I");
        // a number found by both parts stands twice
        lotes_ = std::make_unique<Preparada>(
            c, "SELECT N.NUMERO FROM (SELECT DISTINCT " + numero + " AS NUMERO " + itens +
                   " AND I.LOTELIC IS NOT NULL UNION ALL SELECT DISTINCT " + numero + " AS NUMERO " + itens +
                   " AND I.LOTELIC IS NULL AND CP.ITEM = I.ITEM) N ORDER BY N.NUMERO");
        // A COUNT without grouping gives a row even when nothing matches, so there are two rows
        // for each contract, with zeros where needed. An item without a catalogue row has no
        // TIPOPRO and is counted under M.
        contagens_ = std::make_unique<Preparada>(
            c, "SELECT 'M' AS TIPO, COUNT(*) AS TOT FROM CONTRATOSITEMLICIT I LEFT JOIN CADEST E ON (E.PK_CADEST = I.FK_CADEST) "
               "WHERE I.FK_CONTRATOS = :CONTRATO AND COALESCE(E.TIPOPRO, '') <> 'S'" + Particao("I") +
                   " UNION ALL SELECT 'S' AS TIPO, COUNT(*) AS TOT FROM CONTRATOSITEMLICIT I LEFT JOIN CADEST E ON "
                   "(E.PK_CADEST = I.FK_CADEST) WHERE I.FK_CONTRATOS = :CONTRATO AND E.TIPOPRO = 'S'" + Particao("I"));
        // Takes only notes with something left after annulment: 500 committed and 120 annulled
        // gives 380.00, while 500 and 500 drops out. A null ENVIO_TIPO_TCE is read as C and stays
        // in. The bid must already be sent and the adjustment marked X.
        notas_ = std::make_unique<Preparada>(
            c, "SELECT A.PKEMP, A.NEMPG, A.DATAE AS NOTAEMPENHODT, CAST(A.VADEM - A.ANULA AS DECIMAL(14,2)) AS VALOR, "
               "COALESCE(A.FRG, B.FONGRUPO) AS FONGRUPO FROM DESPES A "
               "INNER JOIN DESDIS B ON (B.PK_DESDIS = A.FK_DESDIS) "
               "INNER JOIN CADLICITACAO C ON (C.PK_CADLICITACAO = A.FK_CADLICITACAO) "
               "INNER JOIN DESFOR D ON (D.PK_DESFOR = A.FK_DESFOR) "
               "INNER JOIN CONTRATOS K ON (K.PK_CONTRATOS = A.FK_CONTRATOS) "
               "INNER JOIN AJUSTE_MURAVE J ON (J.PK_AJUSTE_MURAVE = K.FK_AJUSTE_MURAVE) "
               "WHERE A.FK_CONTRATOS = :CONTRATO AND (B.EXTRA = 'N' OR B.BALCO STARTING WITH '3211') "
               "AND CAST(A.VADEM - A.ANULA AS DECIMAL(14,2)) > 0 AND A.VADEM > 0 AND A.AJUSTE_MURAVE IS NULL "
               "AND (A.TERMO IS NULL OR SUBSTRING(A.TERMO FROM 1 FOR 1) = '') AND C.ENVIOU_TCE = 'S' AND J.ENVIOU = 'X' "
               "AND COALESCE(A.ENVIO_TIPO_TCE, 'C') <> 'A'" + Particao("A") + " ORDER BY A.NEMPG");
        // Vehicle 15 is written as 3 and the other values pass unchanged. A null stays null, and
        // Contrato writes it as 0.
        publicacoes_ = std::make_unique<Preparada>(
            c, "SELECT CASE WHEN P.VEICPUB = 15 THEN 3 ELSE P.VEICPUB END AS VEICULOPUBLICACAO, P.DTPUB AS PUBLICACAODATA, "
               "P.DESCR AS PUBLICACAODESCRICAO, P.PUBVEIOFICIAL AS PUBLICACAOOFICIAL FROM CONTRATOS_PUBLICACOES P "
               "WHERE P.FK_CONTRATOS = :CONTRATO AND P.TIPO = 'C'" + Particao("P") + " ORDER BY P.PK_CONTRATOS_PUBLICACOES + 0");
        // The contracts' and the commitments' signers share one table. TIPO keeps them apart: C
        // with the contract's key here, E with the commitment's key in the other form.
        assinantesContrato_ =
            std::make_unique<Preparada>(c, SqlAssinantes("S.FK_CONTRATOS = :CONTRATO AND S.TIPO = 'C'"));
    }

    // The adjustment is marked after its contracts have been walked, so a ValorInvalido thrown by
    // one of them leaves it unmarked. The statements opened for each contract are separate
    // objects, which keeps the contracts' own cursor open meanwhile.
    void Contratos(A::TXMLArrayAjuste_t item) {
        PreparaContratos();
        db::Query& aj = Ajuste();
        const std::string codajuste = Texto(aj, "CODAJUSTE");
        auto lista = item.Contrato();
        contratos_->Percorre({{"AJUSTE", aj.FieldByName("PK_AJUSTE_MURAVE").AsValue()}},
                             [&](db::Query& k) { Contrato(lista.Add(), k); });
        MarcaAjuste(codajuste);
    }

    // `k` stays on the contract's row while the look-ups run on their own queries. A whole number
    // that does not convert ends not just this contract but the rest of the adjustment.
    void Contrato(A::TXMLContrato_t c, db::Query& k) {
        const std::string codigo = Texto(k, "CONTRATO");
        const db::Value chave = k.FieldByName("PK_CONTRATOS").AsValue();
        // Adds the contract's code, so the messages passed to it end where the code belongs.
        // Messages for Data and Nota do not go through here and carry the code themselves.
        auto falta = [&](const std::string& mensagem, const char* solucao) { Falta(mensagem + codigo, solucao); };

        // The number comes from the main cursor's row, not from the contract's, so the contracts
        // of one adjustment all repeat it.
        c.SetCodigoAjuste(Inteiro(Texto(Ajuste(), "NUMAJUSTE"), "Número do Ajuste"));
        auto numeros = c.NumeroLotes();
        // The numbers are added in the order the statement sorts them, repeats included. The
        // branch is entered when there was no row at all.
        if (lotes_->Percorre({{"CONTRATO", chave}}, [&](db::Query& l) { numeros.Add(l.FieldByName("NUMERO").AsInteger()); }))
            falta("Contrato: Não foi informando nenhum item para o Contrato. - Contrato: ", kSolucaoContrato);

        // CONTRATO_XML, when filled, takes the place of the number cut from the code. With code
        // 00452024 and no CONTRATO_XML, the number written is 0045; the year comes from its own
        // column.
        const std::string xml = Texto(k, "CONTRATO_XML");
        c.SetNumContrato(Branco(xml) ? Texto(k, "NUMCONTRATO") : xml);
        c.SetAnoContrato(Inteiro32(shell::Trim(Texto(k, "ANOCONTRATO")), "Ano do Contrato"));
        c.SetValorContrato(Valor(k, "VALORCONTRATO"));
        const std::string objeto = Texto(k, "OBJETOCONTRATO");
        if (Branco(objeto)) {
            c.SetObjetoContrato("");
            falta("Contrato: \"Objeto\" do Contrato não informado. - Contrato: ", kSolucaoContrato);
        } else {
            c.SetObjetoContrato(LimpaObjeto(objeto));
        }

        // goods and services of the contract's items
        std::int64_t bens = 0, servicos = 0;
        // Each row adds its total to the variable that its kind selects; a kind other than S goes
        // to the goods.
        contagens_->Percorre({{"CONTRATO", chave}}, [&](db::Query& t) {
            (Texto(t, "TIPO") == "S" ? servicos : bens) += t.FieldByName("TOT").AsInteger();
        });
        // Item rows are counted, not the quantities in them. Three goods and two services give
        // 5.00 and ITEM/SERVICO; a contract with no items gives 1.00 and CONTRATO, so neither
        // element is left at zero or empty.
        const std::int64_t quantidade = bens + servicos == 0 ? 1 : bens + servicos;
        std::string unidade;
        if (bens > 0) unidade = "ITEM";
        if (servicos > 0) unidade = unidade.empty() ? "SERVICO" : unidade + "/SERVICO";
        if (unidade.empty()) unidade = "CONTRATO";
        c.SetQuantidade(std::to_string(quantidade) + ".00");
        c.SetUnidadeMedida(unidade);

        // The words of the CASE differ in length and may come back padded to the longest, so they
        // are trimmed before comparing. The CASE yields just these three words, so one of the
        // three document elements is set.
        const std::string tipo = shell::Trim(Texto(k, "TIPODOC"));
        // The statement takes the first filled of DOC_XML, INSMF and the contract's supplier code,
        // so a supplier without any document still goes out under its code.
        const std::string documento = shell::SoNumeros(Texto(k, "DOCUMENTOCONTRATADO"));
        if (tipo == "CNPJ")
            c.SetCNPJ(documento);
        else if (tipo == "CPF")
            c.SetCPF(documento);
        else if (tipo == "OUTRODOC")
            c.SetOutroDoc(documento);
        c.SetNomeRazaoSocial(Texto(k, "NOMECONTRATADO"));
        // These clauses are optional: blank ones leave the element out and raise no finding,
        // unlike the guarantee and penalty clauses below once their flag is S.
        const std::string financeiras = Texto(k, "CLAUSULASFINANCEIRA");
        if (!Branco(financeiras)) c.SetClausulasFinanceira(SemAspasNemTravessao(financeiras));

        auto classificacao = c.ClassificacaoEconomica();
        classificacao.SetTipoClassificacaoEconomica(2);
        const std::string elemento = shell::SoNumeros(Texto(k, "ELEMENTOECONOMICO"));
        classificacao.SetCodigoClassificacaoEconomica(elemento);
        if (Branco(elemento))
            falta("Contrato: \"Elemento Econômico\" do Contrato não informado. - Contrato: ", kSolucaoContratoTCE);

        // the contract's commitment notes, in the order of their numbers
        auto notas = c.NotaEmpenho();
        // A contract without qualifying notes is accepted silently: the list stays empty, no
        // finding is raised and no commitment is registered.
        notas_->Percorre({{"CONTRATO", chave}}, [&](db::Query& n) {
            const std::string pkemp = Texto(n, "PKEMP");
            Nota(notas.Add(), n,
                 "Contrato: \"Data da Nota de Empenho\" " + Texto(n, "NEMPG") + " não informada. - Contrato: " + codigo,
                 kSolucaoContrato);
            // The registry entries are added per note under the commitment's own key. The sending
            // type C tells these notes from those of the commitment form, which registers E.
            run_.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::Lote, {}, true});
            run_.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::Status, "S"});
            run_.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::Data, run_.Hoje()});
            run_.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::TipoEnvio, "C"});
        });

        // Only a stored S opens the guarantee block. Null or another value takes the other branch,
        // where a single N is written and the guarantee fields are not checked.
        if (Texto(k, "EXIGARANTIA") == "S") {
            auto g = c.ExigenciaGarantiaSim();
            // Null is tested before Valor is called, because Valor would turn it into a formatted
            // amount and the gap would go unreported. The percentage below follows the same rule.
            if (k.FieldByName("VALORGARANTIA").IsNull()) {
                g.SetValorGarantia("");
                falta("Contrato: \"Valor da Garantia\" não informado. - Contrato: ", kSolucaoContratoTCE);
            } else {
                g.SetValorGarantia(Valor(k, "VALORGARANTIA"));
            }
            if (k.FieldByName("VALORGARANTIAPERC").IsNull()) {
                g.SetValorGarantiaPercentualContrato("");
                falta("Contrato: \"Percentual Valor da Garantia com relação ao Contrato\" não informado. - Contrato: ",
                      kSolucaoContratoTCE);
            } else {
                g.SetValorGarantiaPercentualContrato(Valor(k, "VALORGARANTIAPERC"));
            }
            const std::string clausulas = Texto(k, "CLAUSULASGARANTIA");
            // Clauses of nothing but blanks are written as empty text, and the finding is raised
            // separately. The element is present either way.
            g.SetClausulasGarantia(Branco(clausulas) ? std::string() : SemAspasNemTravessao(clausulas));
            if (Branco(clausulas))
                falta("Contrato: \"Clausula de Garantia\" do Contrato não informado. - Contrato: ", kSolucaoContratoTCE);
        } else {
            c.SetExigenciaGarantiaNao("N");
        }

        // Works like the guarantee, except that the affirmative side is the clause text itself,
        // without a block around it.
        if (Texto(k, "EXICLAUPENAL") == "S") {
            const std::string penais = Texto(k, "CLAUSULASPENAIS");
            c.SetClausulasPenaisSim(Branco(penais) ? std::string() : SemAspasNemTravessao(penais));
            if (Branco(penais))
                falta("Contrato: \"Clausulas Penais\" do Contrato não informado. - Contrato: ", kSolucaoContratoTCE);
        } else {
            c.SetClausulasPenaisNao("N");
        }

        // The statement picks the responsible person of type G with the highest CODIGO. The join
        // is a left one, so a contract without a manager is still written, with N and no finding;
        // a manager without a post is a finding.
        const std::string gestor = Texto(k, "GESTORCPF");
        if (!Branco(gestor)) {
            auto g = c.GestorDoContratoSim();
            g.SetGestorCPF(shell::SoNumeros(gestor));
            const std::string cargo = Texto(k, "GESTORCARGO");
            if (Branco(cargo)) falta("Contrato: \"Cargo do Gestor\" do Contrato não informado. - Contrato: ", kSolucaoContrato);
            g.SetGestorCargo(cargo);
        } else {
            c.SetGestorDoContratoNao("N");
        }

        // The start, the end and the signing date all go through Data. A contract lacking all
        // three yields three findings and three placeholders, and the writing continues.
        auto vigencia = c.VigenciaPorData();
        vigencia.SetInicioVigenciaDt(Data(k, "INICIOVIGENCIADT",
                                          "Contrato: \"Data de Início da Vigência\" do Contrato não informada. - Contrato: " +
                                              codigo,
                                          kSolucaoContrato));
        vigencia.SetFimVigenciaDt(Data(k, "FIMVIGENCIADT",
                                       "Contrato: \"Data do Fim da Vigência\" do Contrato não informada. - Contrato: " + codigo,
                                       kSolucaoContrato));
        c.SetAssinaturaDt(Data(k, "ASSINATURADT",
                               "Contrato: \"Data de Assinatura\" do Contrato não informada. - Contrato: " + codigo,
                               kSolucaoContrato));

        // The list is obtained before the walk, but an element is added only for a row. Whether
        // the negative form is needed is known only afterwards, and it raises no finding.
        auto publicacoes = c.PublicacaoExtratoContrato();
        const bool semPublicacao = publicacoes_->Percorre({{"CONTRATO", chave}}, [&](db::Query& p) {
            auto pub = publicacoes.Add();
            const db::Field& veiculo = p.FieldByName("VEICULOPUBLICACAO");
            // A publication without a vehicle is written as 0 and not reported, while a missing
            // publication date is.
            pub.SetVeiculoPublicacao(veiculo.IsNull() ? 0 : static_cast<int>(veiculo.AsInteger()));
            pub.SetPublicacaoData(Data(p, "PUBLICACAODATA",
                                       "Contrato: \"Data da Publicação\" do Extrato do Contrato não informada. - Contrato: " +
                                           codigo,
                                       kSolucaoContratoTCE));
            pub.SetPublicacaoDescr(Texto(p, "PUBLICACAODESCRICAO"));
            pub.SetPublicacaoOficial(Texto(p, "PUBLICACAOOFICIAL"));
        });
        if (semPublicacao) c.SetPublicacaoExtratoContratoNao("N");

        // Ties the value bound to :LADO to the list it fills and to the message for an empty side,
        // so that both sides run through one loop. A changed order of the entries would change the
        // order in which the sides are handled.
        struct Lado {
            const char* tipo;
            A::TXMLTermoCiencia_t_tagList lista;
            const char* semAssinantes;
        } lados[] = {
            {"E", c.TermoCienciaContratantes(),
             "Contrato: Não foi informado os dados dos Assinantes do Contrato por parte do Contratante. - Contrato: "},
            {"F", c.TermoCienciaContratados(),
             "Contrato: Não foi informado os dados dos Assinantes do Contrato por parte do Contratado. - Contrato: "},
        };
        for (Lado& lado : lados) {
            // Both keys are bound anew on each pass, as the same statement is opened once per
            // side. All signers found are written here, while the commitment form writes only the
            // first.
            if (assinantesContrato_->Percorre({{"CONTRATO", chave}, {"LADO", db::Value(std::string(lado.tipo))}},
                                              [&](db::Query& s) { Assinante(lado.lista.Add(), s); }))
                falta(lado.semAssinantes, kSolucaoContratoCiencia);
        }
    }

    // ---- the commitment form ----

    void PreparaEmpenhos() {
        // The counterpart of PreparaContratos: `empenhos_` stands for the whole set, which is
        // built at the first adjustment of a commitment run.
        if (empenhos_) return;
        db::Connection& c = Conexao();
        // TIPOLIC tells Empenho how to number the lots. GLOBAL in DISCR7 gives LOTE if no
        // CADPROLIC row of the bid lacks a lot, otherwise GLOBAL; everything else gives ITEM,
        // including a missing CADLIC row. A bid without CADPROLIC rows also counts as having none
        // without a lot. PKEMP settles the order between equal note numbers.
        empenhos_ = std::make_unique<Preparada>(
            c,
            "SELECT A.CODAJUSTE, A.NUMAJUSTE, C.PKEMP, D.MURAVE_TIPO AS TIPODOCFORNECEDOR, D.MURAVE_NUMERO AS DOCFORNECEDOR, "
            "D.NOME AS NOMEFORNECEDOR, C.NEMPG, C.DATAE AS NOTAEMPENHODT, COALESCE(C.FRG, DE.FONGRUPO) AS FONGRUPO, "
            "CAST(C.VADEM - C.ANULA AS DECIMAL(14,2)) AS VALOR, "
            "CASE WHEN UPPER(L.DISCR7) CONTAINING 'GLOBAL' AND NOT EXISTS (SELECT 1 FROM CADPROLIC P WHERE P.DB = L.DB "
            "AND P.NUMLIC = L.NUMLIC AND P.LOTELIC IS NULL) THEN 'LOTE' WHEN UPPER(L.DISCR7) CONTAINING 'GLOBAL' THEN "
            "'GLOBAL' ELSE 'ITEM' END AS TIPOLIC "
            "FROM DESPES C "
            "INNER JOIN AJUSTE_MURAVE A ON (A.PK_AJUSTE_MURAVE = C.FK_AJUSTE_MURAVE) "
            "INNER JOIN CADLICITACAO B ON (B.PK_CADLICITACAO = A.FK_CADLICITACAO) "
            "LEFT JOIN CADLIC L ON (L.PK_CADLIC = B.FK_CADLIC) "
            "INNER JOIN DESDIS DE ON (DE.PK_DESDIS = C.FK_DESDIS) "
            "INNER JOIN DESFOR D ON (D.PK_DESFOR = C.FK_DESFOR) "
            "WHERE C.FK_AJUSTE_MURAVE = :AJUSTE AND A.INSTRUMENTO = 'E' AND B.ENVIOU_TCE = 'S' "
            "AND CAST(C.VADEM - C.ANULA AS DECIMAL(14,2)) > 0 AND B.EMPRESA = A.EMPRESA AND B.EMPRESA = :EMPRESA "
            "AND A.ENVIOU = 'X'" + Particao("A") + " ORDER BY C.NEMPG, C.PKEMP");
        // The filter is built on alias I, the commitment item in ItensDoEmpenho. Renaming it there
        // would break this statement and the next.
        itens_ = std::make_unique<Preparada>(c, ConsultaItensEmpenhoAjuste(Particao("I")));
        lotesEmpenho_ = std::make_unique<Preparada>(c, ConsultaLotesEmpenhoAjuste(Particao("I")));
        assinantesEmpenho_ = std::make_unique<Preparada>(c, SqlAssinantes("S.PKEMP = :PKEMP AND S.TIPO = 'E'"));
    }

    void Empenhos(A::TXMLArrayAjuste_t item) {
        PreparaEmpenhos();
        auto lista = item.NotaEmpenhoDocSimilar();
        // The adjustment is not marked here: Empenho does so at the end of each commitment. If the
        // statement returns no commitment, the adjustment stays unmarked.
        empenhos_->Percorre({{"AJUSTE", Ajuste().FieldByName("PK_AJUSTE_MURAVE").AsValue()},
                             {"EMPRESA", db::Value(run_.Argumentos().empresa)}},
                            [&](db::Query& e) { Empenho(lista.Add(), e); });
    }

    void Empenho(A::TXMLNotaEmpenhoDocSimilar_t n, db::Query& e) {
        const std::string nota = Texto(e, "NEMPG");
        const std::string pkemp = Texto(e, "PKEMP");
        // The same key as `pkemp`, kept here as a value for binding; the text form serves the
        // registry entries.
        const db::Value chave = e.FieldByName("PKEMP").AsValue();
        // Adds the note's number, so the messages passed to it end in the abbreviation that comes
        // before it.
        auto falta = [&](const char* mensagem, const char* solucao) { Falta(mensagem + nota, solucao); };

        n.SetCodigoAjuste(Inteiro(Texto(e, "NUMAJUSTE"), "Número do Ajuste"));
        const std::string tipo = shell::Trim(Texto(e, "TIPOLIC"));
        auto lotes = n.NumeroDosLotes();
        // A bid taken as a whole has no numbers to look up: one lot, number 1, is written and the
        // commitment's items are not read, so missing items go unreported in this case.
        if (tipo == "GLOBAL") {
            lotes.Add(1);
        } else if (tipo == "ITEM") {
            if (itens_->Percorre({{"PKEMP", chave}}, [&](db::Query& i) { lotes.Add(i.FieldByName("NUMERO").AsInteger()); }))
                falta("Empenho: Não foi informado Itens para o Empenho, entretato, caso tenha informado não pertencem ao "
                      "Processo Licitatório!. Emp. ",
                      "Solução: Entre no módulo Contas e altere o Empenho e informe os Itens corretamente!");
        } else if (tipo == "LOTE") {
            // an item that matches no product of the bid gives no lot: a commitment left with none has no items
            int escritos = 0;
            // The answer of Percorre would not do here, since a row with number 0 is still a row.
            // Rows 0 and 3 write lot 3 and raise nothing; a single row 0 writes no lot and raises
            // the finding.
            lotesEmpenho_->Percorre({{"PKEMP", chave}}, [&](db::Query& l) {
                if (const auto numero = l.FieldByName("NUMERO").AsInteger(); numero != 0) {
                    lotes.Add(static_cast<int>(numero));
                    ++escritos;
                }
            });
            if (escritos == 0)
                falta("Empenho: Não foi informado Itens para o Empenho!. Emp. ",
                      "Solução: Entre no módulo Contas e altere o Empenho e informe os Itens!");
        }

        const std::string tipoDocumento = shell::Trim(Texto(e, "TIPODOCFORNECEDOR"));
        // A blank type becomes 0 and so falls to the other-document element, as does a number
        // other than 1 or 2. A filled type that is no whole number throws and ends the adjustment.
        const std::int64_t kind = tipoDocumento.empty() ? 0 : Inteiro(tipoDocumento, "Tipo de Documento do Fornecedor");
        // Written as stored, whereas the contract form first passes the document through
        // SoNumeros.
        const std::string documento = Texto(e, "DOCFORNECEDOR");
        if (kind == 1)
            n.SetCNPJ(documento);
        else if (kind == 2)
            n.SetCPF(documento);
        else
            n.SetOutroDoc(documento);
        n.SetNomeRazaoSocial(Texto(e, "NOMEFORNECEDOR"));
        // A single element rather than a list: each commitment of this form is itself one note,
        // read from the same row `e`.
        Nota(n.NotaEmpenho(), e, "Empenho: Data da Nota de Empenho não informada!. Emp. " + nota,
             "Solução: Entre no módulo Contas e altere o Empenho e informe a Data!");

        struct Lado {
            const char* tipo;
            A::TXMLTermoCiencia_t_tagList lista;
            const char* semAssinantes;
        } lados[] = {
            {"E", n.TermoCienciaContratantes(), "Empenho: Assinantes do Termo de Ciência do Contratante não Informado!. Emp. "},
            {"F", n.TermoCienciaContratados(), "Empenho: Assinantes do Termo de Ciência do Contratado não Informado!. Emp. "},
        };
        for (Lado& lado : lados) {
            // Abre is used instead of Percorre because one row is enough. The statement sorts by
            // key, so that is the signer with the lowest one.
            db::Query& s = assinantesEmpenho_->Abre({{"PKEMP", chave}, {"LADO", db::Value(std::string(lado.tipo))}});
            if (s.IsEmpty())
                falta(lado.semAssinantes, kSolucaoEmpenhoCiencia);
            else
                Assinante(lado.lista.Add(), s);  // the first row only
            // Abre leaves closing to its caller. The same statement is opened again for the second
            // side.
            s.Close();
        }

        // Registered only after everything is written. The conversions that can throw come
        // earlier, so a commitment abandoned by one of them adds no entries of its own.
        run_.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::Data, run_.Hoje()});
        run_.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::TipoEnvio, "E"});
        run_.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::Status, "S"});
        run_.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::Lote, {}, true});
        // the adjustment's rows and copy once per commitment
        MarcaAjuste(Texto(e, "CODAJUSTE"));
    }

    // Held by reference, so the run must outlive this object. The main cursor, the findings and
    // the registry are all reached through it.
    TExecucaoLicitacao& run_;
    bool contrato_;
    // Empty until the first adjustment of their form. Each statement has its own query because
    // several are open at once: the contracts' cursor stays open while the others are read.
    std::unique_ptr<Preparada> contratos_, lotes_, contagens_, notas_, publicacoes_, assinantesContrato_;
    std::unique_ptr<Preparada> empenhos_, itens_, lotesEmpenho_, assinantesEmpenho_;
};

}  // namespace

// Returns a scalar SQL expression; `cp` and `li` are aliases that the surrounding statement must
// declare for the product and the bid. If the chosen look-up finds nothing, the product's ITEMP is
// the number: with ITEMP 7 and no ITEM_CARONA the result is 7.
std::string ExpressaoNumeroLote(std::string_view cp, std::string_view li) {
    const std::string p(cp), l(li);
    // Bids flagged as reference tables are kept out of the global cases, so they are numbered
    // through the item even when DISCR7 says GLOBAL. A null flag counts as not set.
    const std::string global = "POSITION('GLOBAL' IN " + l + ".DISCR7) > 0 AND COALESCE(" + l + ".FLG_TABELA_REF, '') <> 'S'";
    // Finds ITEM_CARONA through the status row of the product's ITEMP. `coluna` names the column,
    // LOTELIC or ITEM, that links the status to the bid's product row; it is spliced into the SQL
    // and so must be a fixed name, not data.
    auto doStatus = [&](const char* coluna) {
        return "(SELECT FIRST 1 PL.ITEM_CARONA FROM CADPROLIC PL INNER JOIN CADPRO_STATUS PS ON (PS.DB = PL.DB AND "
               "PS.NUMLIC = PL.NUMLIC AND PS." + std::string(coluna) + " = PL." + coluna + ") WHERE PL.DB = " + l +
               ".DB AND PL.NUMLIC = " + l + ".NUMLIC AND PS.ITEMP = " + p + ".ITEMP)";
    };
    // The order of the cases matters. A global bid whose products all have a lot is matched by
    // lot; one that failed this test takes the ITEM_CARONA of a row of the bid, whichever the
    // product; the rest are matched by item.
    return "COALESCE(CASE WHEN " + global + " AND NOT EXISTS (SELECT 1 FROM CADPROLIC PN WHERE PN.DB = " + l +
           ".DB AND PN.NUMLIC = " + l + ".NUMLIC AND PN.LOTELIC IS NULL) THEN " + doStatus("LOTELIC") + " WHEN " + global +
           " THEN (SELECT FIRST 1 PG.ITEM_CARONA FROM CADPROLIC PG WHERE PG.DB = " + l + ".DB AND PG.NUMLIC = " + l +
           ".NUMLIC) ELSE " + doStatus("ITEM") + " END, " + p + ".ITEMP)";
}

namespace {

// The items of a commitment D with its bid's lot LI. The commitment is reached first, by its key, and its items
// then by theirs: the join is written so that the commitment's key cannot drive it (an engine without index
// statistics would otherwise read every commitment item for each commitment).
std::string ItensDoEmpenho() {
    // The callers append their joins and conditions to this text and rely on the aliases I, D, B
    // and LI and on the closing blank. The bid is left-joined, so a commitment without one keeps
    // its items, with LI null.
    return "FROM DESPESITEM I "
           "INNER JOIN DESPES D ON (D.PK_DESPES + 0 = I.FK_DESPES) "
           "LEFT JOIN CADLICITACAO B ON (B.PK_CADLICITACAO = D.FK_CADLICITACAO) "
           "LEFT JOIN CADLIC LI ON (LI.PK_CADLIC = B.FK_CADLIC) ";
}

}  // namespace

std::string ConsultaItensEmpenhoAjuste(const std::string& filtroParticao) {
    // The first half finds the product by its code and the same supplier. The second goes through
    // the purchase order's item instead, without the supplier test, and only for bids flagged as
    // reference tables.
    const std::string numero = ExpressaoNumeroLote("CP", "LI");
    const std::string despesa = ItensDoEmpenho();
    // Shared by both halves. Requiring ITEMP undoes the left join for items without a product, so
    // an empty result means that no item belongs to the bid, which Empenho reports.
    const std::string condicao =
        "D.PKEMP = :PKEMP AND CP.ITEMP IS NOT NULL AND (COALESCE(CP.SUBEM, 0) > 0 OR COALESCE(CP.SUBEM_ORIGEM, 0) > 0)" +
        filtroParticao;
    // a number found by both parts stands once
    return "SELECT N.NUMERO FROM (SELECT " + numero + " AS NUMERO " + despesa +
           "LEFT JOIN CADPRO CP ON (CP.DB = I.DB AND CP.NUMLIC = LI.NUMLIC AND CP.CADPRO = I.CADPRO AND " +
           MesmoFornecedor("CP", "D") + ") WHERE " + condicao + " UNION SELECT " + numero + " AS NUMERO " + despesa +
           "LEFT JOIN ICADPED IP ON (IP.DB = I.DB AND IP.ID_CADPED = D.ID_CADPED AND IP.CADPRO = I.CADPRO) "
           "LEFT JOIN CADPRO CP ON (CP.DB = IP.DB AND CP.NUMLIC = LI.NUMLIC AND CP.ITEM = IP.ITEM_LICIT) WHERE " +
           condicao + " AND LI.FLG_TABELA_REF = 'S') N ORDER BY N.NUMERO";
}

std::string ConsultaLotesEmpenhoAjuste(const std::string& filtroParticao) {
    // The product code is taken from the order's bid product if there is one, then from the
    // order's product, then from the commitment item. Both product joins below use this same
    // expression.
    const std::string produto = "COALESCE(X.CADPRO_LICIT, X.CADPRO, I.CADPRO)";
    // CP asks for the same supplier and CP2 does not, so CP2 is only the fallback. No match in CP
    // and ITEMP 5 in CP2 gives 5; no match in either gives 0, which Empenho skips.
    return "SELECT DISTINCT COALESCE(CP.ITEMP, CP2.ITEMP, 0) AS NUMERO " + ItensDoEmpenho() +
           "LEFT JOIN ICADPED X ON (X.DB = I.DB AND X.ID_CADPED = D.ID_CADPED AND X.ITEM = I.ITEM AND X.CADPRO = I.CADPRO) "
           "LEFT JOIN CADPRO CP ON (CP.DB = LI.DB AND CP.NUMLIC = LI.NUMLIC AND CP.CADPRO = " + produto + " AND " +
           MesmoFornecedor("CP", "D") + ") "
           "LEFT JOIN CADPRO CP2 ON (CP2.DB = LI.DB AND CP2.NUMLIC = LI.NUMLIC AND CP2.CADPRO = " + produto + ") "
           "WHERE D.PKEMP = :PKEMP" + filtroParticao + " ORDER BY 1";
}

TConsultaLic ConsultaAjustes(const std::string& instrumento, const std::string& empresa,
                             const std::string& filtroParticao) {
    // Anything other than the contract instrument is treated as a commitment, here and in Escreve.
    // The two tests must agree, or the rows selected would not suit the form written.
    const bool contrato = instrumento == kInstrumentoContrato;
    TConsultaLic c;
    // The aliases are the names EscreveLicitacao reads from the main cursor. The bid is required
    // and its CADLIC row optional; without that row the origin flag reads N and the bid counts as
    // the body's own.
    c.sql =
        "SELECT A.PK_AJUSTE_MURAVE, A.CODAJUSTE, A.NUMAJUSTE, B.PROCLIC, B.CODTCE, L.CODSIAFI_CARONA_RP AS MUNI, "
        "L.CODUG_CARONA_RP AS CODMURAVE_CARONA, COALESCE(L.OUTRORGAO_CARONA_RP, 'N') AS LIC_OUTRO_ORGAO, "
        "COALESCE(L.CODTCE_CARONA_RP, B.CODTCE) AS CODTCE_OUTRO_ORGAO "
        "FROM AJUSTE_MURAVE A "
        "INNER JOIN CADLICITACAO B ON (B.PK_CADLICITACAO = A.FK_CADLICITACAO) "
        "LEFT JOIN CADLIC L ON (L.PK_CADLIC = B.FK_CADLIC) "
        "WHERE A.INSTRUMENTO = :INSTRUMENTO AND A.EMPRESA = :EMPRESA AND A.ENVIOU = 'X' AND B.ENVIOU_TCE = 'S' AND ";
    // EXISTS instead of a join keeps one row per adjustment, however many contracts or commitments
    // hang on it; a join would write the same adjustment several times. Commitments count only
    // with an amount left after annulment.
    c.sql += contrato ? "EXISTS (SELECT 1 FROM CONTRATOS K WHERE K.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE "
                        "AND K.EMPRESA = B.EMPRESA AND K.EMPRESA = A.EMPRESA)"
                      : "EXISTS (SELECT 1 FROM DESPES D INNER JOIN DESFOR F ON (F.PK_DESFOR = D.FK_DESFOR) "
                        "INNER JOIN DESDIS E ON (E.PK_DESDIS = D.FK_DESDIS) WHERE D.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE "
                        "AND CAST(D.VADEM - D.ANULA AS DECIMAL(14,2)) > 0 AND E.EMPRESA = B.EMPRESA AND E.EMPRESA = A.EMPRESA)";
    // Appended directly behind the EXISTS, so the filter has to bring its own AND and refer to
    // alias A, as Escreve passes it.
    c.sql += filtroParticao + " ORDER BY A.CODAJUSTE";
    // Bound from the flag and not from the argument, so the value always agrees with the EXISTS
    // chosen above.
    c.parametros.emplace_back("INSTRUMENTO", db::Value(std::string(contrato ? "C" : "E")));
    c.parametros.emplace_back("EMPRESA", db::Value(empresa));
    return c;
}

TGeradorAjuste::TGeradorAjuste(std::string instrumento, std::string baseNamespace)
    : instrumento_(std::move(instrumento)), base_(std::move(baseNamespace)) {
    // Read from the member, because the parameter of similar name has been moved from by now. An
    // instrument C gives MURAVE4_0_AJUSTE_C.XML.
    d_.nomeBase = "MURAVE4_0_AJUSTE_" + instrumento_ + ".XML";
    d_.familia = "";
    d_.paginas = false;
    d_.tabelaArquivo = "AJUSTE_MURAVE";
    d_.lote = ContadorEnvio::LoteAjuste;
    // Captures nothing: the user is asked of the data module passed in when the function is
    // called, not when the generator is built.
    d_.usuario = [](datamodules::TDM& dm) { return dm.GetQVOR_Usuario(); };
    d_.mensagemRegistro = kErroRegistrarEnvioCurto;
    d_.escreveAntes = true;
}

// Answers false when the query does not open or finds no adjustment, before anything is put into
// the document. True means the loop ran to its end, not that it ended without findings.
bool TGeradorAjuste::Escreve(TExecucaoLicitacao& run) {
    const bool contrato = instrumento_ == kInstrumentoContrato;
    db::Query& q = run.QrGeral;
    if (!run.AbreConsulta(contrato ? "Ajuste - Contratos" : "Ajuste - Empenho",
                          ConsultaAjustes(instrumento_, run.Argumentos().empresa, run.FiltraDB("A", "AND")), q) ||
        q.IsEmpty())
        return false;

    run.Documento.SetEmptyElementsOpen(true);
    auto raiz = qvor::xml::GetDocBinding<A::TXMLAjuste>(run.Documento, "ns3:Ajuste");
    DeclaraNamespacesContrato(raiz, base_, "ajuste", run.Argumentos().layout);
    auto descritor = raiz.Descritor();
    descritor.SetAnoExercicio(AnoExercicioContrato());
    descritor.SetTipoDocumento("AJUSTE");
    descritor.SetEntidade(run.Argumentos().codigoEntidade);
    descritor.SetMunicipio(run.Argumentos().municipio);
    descritor.SetDataCriacaoXML(DataContrato(run.Agora()));

    // One writer serves the whole loop, so the statements prepared for the first adjustment are
    // reused by the rest. Creating it inside the loop would prepare them anew each time.
    EscritaAjuste escrita(run, contrato);
    auto itens = raiz.ArrayAjuste();
    for (q.First(); !q.Eof(); q.Next()) {
        // The try covers a single adjustment, so a value that does not convert costs only the rest
        // of that one and the loop moves on to the next row.
        try {
            auto item = itens.Add();
            qvor::xml::DescarregaAnteriores(item);
            escrita.EscreveAjuste(item);
        } catch (const ValorInvalido& v) {
            // a stored value that does not convert is the adjustment's finding, not the end of the run
            run.AdicionaErro(std::string(contrato ? "Contrato" : "Empenho") + ": O campo \"" + v.campo + "\" (\"" +
                             v.texto + "\") não é um número inteiro válido. - Ajuste: " + Texto(q, "CODAJUSTE") +
                             " >> Processo: " + Texto(q, "PROCLIC"));
            // Marks the row as failed. The mark for a generated row may already have been set by
            // EscreveLicitacao when the value that failed came later, in the form.
            run.EstadoLinha(shell::kEstadoErros);
        }
        // Stands outside the try, so the progress also advances for an adjustment that was
        // abandoned.
        run.AvancaProgresso(0, 0, true);
    }
    // The writers read the adjustment from this cursor, so it is closed only after the last one
    // has been written.
    q.Close();
    return true;
}

void GERA_XML_AJUSTE(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                     const std::string& baseNamespace) {
    // The instrument reaches the generator here, while the same arguments also go to the run, from
    // which Escreve takes the company, the entity and the layout. The generator lives only for
    // this call.
    TGeradorAjuste g(argumentos.instrumento, baseNamespace);
    GeraDocumento(g, argumentos, ambiente);
}

}  // namespace qvor::bids
