/*
 * Feeds the screens that list submission batches, in two views: by batch and by bid process.
 * TListaLotes does the batch work (search, send, status query, deletion) for whichever tables and
 * services its definition names. TDmMuraveFase4 wraps it with the Fase 4 definition and adds the
 * by-process view, built by walking one ordered query into two memory tables. The filter controls
 * feed both views, and Pesquisar refreshes both. Sending and status queries go from a selection to
 * a login, then to the documents' keys or protocols, and then to the service.
 */
#include "MURAVE/servicos/uDmMuraveFase4.h"

#include "MURAVE/servicos/uDmMuraveFase4Manutencao.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/PorNome.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"

namespace qvor::murave::servicos {
namespace {

// A non-owning pointer to the module constructed last; the destructor clears it only if it still
// points to the module being destroyed.
TDmMuraveFase4*& InstanciaAtual() {
    static TDmMuraveFase4* i = nullptr;
    return i;
}

// An empty parte is found in every text, so PassaFiltro calls this only for filters that are
// filled in.
bool Contem(const std::string& texto, const std::string& parte) {
    return MinusculasUnicode(texto).find(MinusculasUnicode(parte)) != std::string::npos;
}

// The whole text must be one number: "12a" fails because reading stops before the end, and a value
// too large for 64 bits fails too. v may already have been written when this returns false, as
// with the 12 of "12a". The plus sign is skipped by hand because from_chars does not accept one.
bool LeInteiro(const std::string& t, std::int64_t& v) {
    if (t.empty()) return false;
    const char* b = t.data();
    if (*b == '+') ++b;
    auto [fim, ec] = std::from_chars(b, t.data() + t.size(), v);
    return ec == std::errc() && fim == t.data() + t.size();
}

// Zero means "no date"; a real date loses its time of day so that comparisons go by whole days.
db::TDateTime DataValida(db::TDateTime d) { return d > 0 ? db::DateOf(d) : 0; }

// Accepts a number in any of the forms a database value may hold. A double loses its fraction;
// null and unreadable text give 0, which EstadoAcoes reads as "no documents".
std::int64_t Inteiro(const db::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    if (const auto* t = std::get_if<std::string>(&v)) {
        std::int64_t r = 0;
        return LeInteiro(*t, r) ? r : 0;
    }
    return 0;
}

std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }
db::TDateTime DataHora(const db::Field& f) { return f.IsNull() ? 0 : f.AsDateTime(); }

}  // namespace

// An unlisted number is shown as it is; a batch without an environment reaches here as 0 and shows
// "0".
std::string TextoAmbienteLote(int ambiente) {
    switch (ambiente) {
        case 1: return "1 - Homologação";
        case 2: return "2 - Produção";
        default: return std::to_string(ambiente);
    }
}

std::string SituacaoLicitacao(const std::string& comp) {
    static const char* const nomes[] = {"INICIADA",   "ABERTA",   "CLASSIFICADA", "ENCERRADA",
                                        "ANULADA",    "DESERTA",  "FRACASSADA",   "REVOGADA"};
    // One digit from 0 to 7 is the index into the names: " 3 " is trimmed to "3" and gives
    // "ENCERRADA". Empty, longer or other text gives an empty string, not an index outside the
    // array.
    const std::string c = os::Aparar(comp);
    if (c.size() == 1 && c[0] >= '0' && c[0] <= '7') return nomes[c[0] - '0'];
    return {};
}

// 5 documents with 3 stored give "5 (3 armazenado(s))"; with no documents the cell stays blank.
std::string TextoContagemTipo(int documentos, int armazenados) {
    if (documentos <= 0) return {};
    return std::to_string(documentos) + " (" + std::to_string(armazenados) + " armazenado(s))";
}

// lista must be declared before licitacaoDocs: members are initialised in this order, and the
// query takes its connection from the context that has just been moved into the list.
struct TDmMuraveFase4::Dados {
    TListaLotes lista;
    db::Query licitacaoDocs;
    db::MemTable entidades{"mmtblEntidades"}, licitacoes{"mmtblLicitacoes"}, licitacaoDocsTab{"mmtblLicitacaoDocs"};
    explicit Dados(TContextoListaLotes c)
        : lista(DefinicaoListaLotesFase4(), std::move(c)), licitacaoDocs(*lista.Contexto().conexao, "qryLicitacaoDocs") {}
};

namespace {

// The batch list: the header's columns, the date and entity texts, the counts by status and the phase's
// derived columns.
std::string SqlLotes(const TDefinicaoListaLotes& d, int part) {
    // The partition condition comes with its own conjunction, which is why the statements carry
    // "WHERE 1 = 1" for it to follow. It is applied to the documents in the subquery and to the
    // batches outside.
    const auto P = [part](const char* a, const char* conj) { return pcasp::FiltraDBParticao(part, a, conj); };
    const std::string fk = d.fkDoc;
    // NOME_EMPRESA has the form "code - name", the same as the entity combo's items, and the
    // entity filter compares the two as whole texts. The left join with COALESCE keeps a batch
    // without documents in the list, with zero counts. ARMAZENADO also counts the status 'Manual',
    // so such documents prevent deletion as well.
    return std::string("SELECT ") + d.colunasLote + ", CAST(LE.DTLAN AS DATE) AS DTGERACAO,\n"
           "  COALESCE(CAST(LE.EMPRESA AS VARCHAR(11)), '') || ' - ' || COALESCE(LE.EMPRESA_NOME, '') AS NOME_EMPRESA,\n"
           "  COALESCE(S.GERADO, 0) AS GERADO, COALESCE(S.INVALIDO, 0) AS INVALIDO,\n"
           "  COALESCE(S.RECEBIDO, 0) AS RECEBIDO, COALESCE(S.REJEITADO, 0) AS REJEITADO,\n"
           "  COALESCE(S.VALIDADO, 0) AS VALIDADO, COALESCE(S.ARMAZENADO, 0) AS ARMAZENADO" +
           (d.colunasDerivadas ? ",\n  " + d.colunasDerivadas(part) : std::string()) + "\n"
           "FROM " + d.tabelaLote + " LE\n"
           "LEFT JOIN (SELECT D." + fk + " AS FK,\n"
           "    SUM(IIF(D.STATUS = 'Gerado', 1, 0)) AS GERADO, SUM(IIF(D.STATUS = 'Invalido', 1, 0)) AS INVALIDO,\n"
           "    SUM(IIF(D.STATUS = 'Recebido', 1, 0)) AS RECEBIDO, SUM(IIF(D.STATUS = 'Rejeitado', 1, 0)) AS REJEITADO,\n"
           "    SUM(IIF(D.STATUS = 'Validado', 1, 0)) AS VALIDADO,\n"
           "    SUM(IIF(D.STATUS IN ('Armazenado', 'Manual'), 1, 0)) AS ARMAZENADO\n"
           "  FROM " + d.tabelaDoc + " D WHERE 1 = 1" + P("D", "AND") + " GROUP BY D." + fk + ") S\n"
           "  ON S.FK = LE." + d.chaveLote + "\n"
           "WHERE 1 = 1" + P("LE", "AND") + "\n"
           "ORDER BY LE.DTLAN, LE." + d.chaveLote;
}

// The bid process of a contract register row A: the court-module bid record's own process number (the
// key of its minutes), else that of the bid it records, else the bid's by number.
std::string ProcessoDoAjuste(int part, const char* a) {
    const std::string A = a;
    // Yields a scalar expression to be placed inside another SELECT: FIRST 1 keeps each subquery
    // to a single row. The aliases T, C1 and C2 are taken here, so the caller's alias must be a
    // different one.
    return "COALESCE((SELECT FIRST 1 COALESCE(NULLIF(TRIM(T.PROCLIC), ''), C1.PROCLIC) FROM CADLICITACAO T"
           " LEFT JOIN CADLIC C1 ON C1.PK_CADLIC = T.FK_CADLIC"
           " WHERE T.PK_CADLICITACAO = " + A + ".FK_CADLICITACAO), (SELECT FIRST 1 C2.PROCLIC FROM CADLIC C2"
           " WHERE C2.NUMLIC = CAST(" + A + ".NLICITACAO AS VARCHAR(20)) AND C2.EMPRESA = " + A + ".EMPRESA" +
           pcasp::FiltraDBParticao(part, "C2", "AND") + " ORDER BY C2.PK_CADLIC))";
}

std::string SqlLicitacaoDocs(int part) {
    const auto P = [part](const char* a) { return pcasp::FiltraDBParticao(part, a, "AND"); };
    // PROCESSO is worked out by document type: through the contract register for 'Ajuste', through
    // the commitment for 'Empenho', and the document's own key otherwise. An 'Empenho' key such as
    // "123/2024" is split into number 123 and year 2024; the pattern test comes first so that the
    // casts do not meet other text, and a key of another shape gives null. The final ORDER BY is
    // essential: PesquisarPorLicitacao finds groups and documents by comparing neighbouring rows,
    // and takes the last row's status.
    return "SELECT Q.*, CL.DISCR AS OBJETO, M.DESCMOD AS MODALIDADE, CL.COMP\n"
           "FROM (\n"
           "  SELECT LD.PK_ZMV_FASE4_LOTE_DOC, LD.FK_ZMV_FASE4_LOTE_ENVIO, LE.CODIGO AS LOTE, LE.DTLAN AS DTLOTE,\n"
           "    LE.AMBIENTE, LE.EMPRESA, LE.NOME AS USUARIO, LD.TIPO, LD.COD_DOC, LD.PROCLIC AS CHAVE, LD.STATUS,\n"
           "    LD.PROTOCOLO, LD.DTENVIO, LD.DTSTATUS,\n"
           "    CAST(IIF(LD.JSON LIKE '%\"retificacao\":true%', 'Sim', 'Não') AS VARCHAR(3)) AS RETIFICACAO,\n"
           "    CAST(CASE\n"
           "      WHEN LD.TIPO = 'Ajuste' THEN (SELECT FIRST 1 " + ProcessoDoAjuste(part, "A") + " FROM AJUSTE_MURAVE A\n"
           "        WHERE A.NUMAJUSTE = LD.PROCLIC AND A.EMPRESA = LE.EMPRESA" + P("A") + "\n"
           "        ORDER BY A.PK_AJUSTE_MURAVE)\n"
           "      WHEN LD.TIPO = 'Empenho' AND LD.PROCLIC SIMILAR TO '[0-9]{1,9}/[0-9]{4}' THEN (\n"
           "        SELECT FIRST 1 " + ProcessoDoAjuste(part, "A") + " FROM DESPES DP\n"
           "        LEFT JOIN DESDIS DD ON DD.DB = DP.DB AND DD.FICHA = DP.FICHA\n"
           "        LEFT JOIN CONTRATOS C ON C.PK_CONTRATOS = DP.FK_CONTRATOS\n"
           "        INNER JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = COALESCE(C.FK_AJUSTE_MURAVE, DP.FK_AJUSTE_MURAVE)" + P("A") + "\n"
           "        WHERE DP.NEMPG = CAST(SUBSTRING(LD.PROCLIC FROM 1 FOR POSITION('/' IN LD.PROCLIC) - 1) AS INTEGER)\n"
           "          AND COALESCE(DP.ANO_RESTO, EXTRACT(YEAR FROM DP.DATAE)) =\n"
           "              CAST(SUBSTRING(LD.PROCLIC FROM POSITION('/' IN LD.PROCLIC) + 1) AS INTEGER)\n"
           "          AND COALESCE(DP.EMPRESA_UG, DD.EMPRESA) = LE.EMPRESA" + P("DP") + "\n"
           "        ORDER BY DP.PKEMP)\n"
           "      WHEN LD.TIPO = 'Empenho' THEN NULL\n"
           "      ELSE LD.PROCLIC END AS VARCHAR(20)) AS PROCESSO\n"
           "  FROM ZMV_FASE4_LOTE_DOC LD\n"
           "  INNER JOIN ZMV_FASE4_LOTE_ENVIO LE ON LE.PK_ZMV_FASE4_LOTE_ENVIO = LD.FK_ZMV_FASE4_LOTE_ENVIO\n"
           "  WHERE 1 = 1" + P("LD") + P("LE") + "\n"
           ") Q\n"
           "LEFT JOIN CADLIC CL ON CL.PK_CADLIC = (SELECT FIRST 1 X.PK_CADLIC FROM CADLIC X\n"
           "  WHERE X.PROCLIC = Q.PROCESSO AND X.EMPRESA = Q.EMPRESA" + P("X") + " ORDER BY X.PK_CADLIC)\n"
           "LEFT JOIN MODLICANO MA ON MA.PK_MODLICANO = CL.FK_MODLICANO\n"
           "LEFT JOIN MODLIC M ON M.PK_MODLIC = MA.FK_MODLIC\n"
           "ORDER BY Q.PROCESSO, Q.AMBIENTE, Q.TIPO, Q.CHAVE, Q.PK_ZMV_FASE4_LOTE_DOC";
}

// Each grid's own columns, sizes and order: the tables are alike only in how a memory table is declared.
void DefineLicitacoes(db::MemTable& t) {
    using db::FieldType;
    // The text sizes here are repeated as limits in the Corta calls that fill PROCESSO, MODALIDADE
    // and OBJETO; change both together.
    t.AddField("PROCESSO", FieldType::String, 20);
    t.AddField("AMBIENTE", FieldType::Integer);
    t.AddField("AMBIENTE_DESC", FieldType::String, 20);
    t.AddField("MODALIDADE", FieldType::String, 100);
    t.AddField("OBJETO", FieldType::String, 300);
    t.AddField("SITUACAO", FieldType::String, 20);
    t.AddField("EDITAL", FieldType::String, 20);
    t.AddField("LICITACAO", FieldType::String, 20);
    // These three hold the text of TextoContagemTipo, not numbers.
    t.AddField("ATAS", FieldType::String, 30);
    t.AddField("AJUSTES", FieldType::String, 30);
    t.AddField("EMPENHOS", FieldType::String, 30);
    t.AddField("DOCUMENTOS", FieldType::Integer);
    t.AddField("ENVIOS", FieldType::Integer);
    // The two dates stay null when no document of the process has one.
    t.AddField("ULTIMO_ENVIO", FieldType::DateTime);
    t.AddField("ULTIMA_ATUALIZACAO", FieldType::DateTime);
    t.AddIndex(db::IndexDef{"ordem", {"ULTIMA_ATUALIZACAO", "PROCESSO"}, {true, false}});
    t.CreateDataSet();
    t.SetIndexName("ordem");
}

void DefineLicitacaoDocs(db::MemTable& t) {
    using db::FieldType;
    // The second of these keys is what lets LoteSelecionado get from a document row back to its
    // batch.
    t.AddField("PK_ZMV_FASE4_LOTE_DOC", FieldType::BigInt);
    t.AddField("FK_ZMV_FASE4_LOTE_ENVIO", FieldType::BigInt);
    t.AddField("LOTE", FieldType::Integer);
    t.AddField("DTLOTE", FieldType::DateTime);
    t.AddField("AMBIENTE_DESC", FieldType::String, 20);
    t.AddField("TIPO", FieldType::String, 25);
    t.AddField("COD_DOC", FieldType::String, 40);
    t.AddField("CHAVE", FieldType::String, 20);
    t.AddField("STATUS", FieldType::String, 25);
    t.AddField("PROTOCOLO", FieldType::String, 25);
    t.AddField("DTENVIO", FieldType::DateTime);
    t.AddField("DTSTATUS", FieldType::DateTime);
    t.AddField("RETIFICACAO", FieldType::String, 3);
    t.AddIndex(db::IndexDef{"ordem", {"LOTE", "TIPO", "CHAVE"}, {true, false, false}});
    t.CreateDataSet();
    t.SetIndexName("ordem");
}

// A text cut to the table field's size (characters, not bytes).
std::string Corta(const std::string& s, size_t caracteres) {
    // Counts the bytes that begin a UTF-8 character; continuation bytes have the form 10xxxxxx.
    // The loop stops at the first byte of the character beyond the limit, so none is split: "ação"
    // cut to 2 characters stops at byte 3 and gives "aç".
    size_t n = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == caracteres) break;
            ++n;
        }
    }
    return s.substr(0, i);
}

// Documents without a process share one placeholder, so they form one row for each environment.
// PesquisarPorLicitacao and DetalheLicitacao both go through here and must agree on the name.
std::string ProcessoDaLinha(db::Dataset& q) {
    std::string p = os::Aparar(Texto(q.FieldByName("PROCESSO")));
    return p.empty() ? "(sem processo)" : p;
}

}  // namespace

const TDefinicaoListaLotes& DefinicaoListaLotesFase4() {
    // Built on first use and kept until the program ends, so a reference to it stays valid. The
    // values are matched to the fields by position: a field added to the structure needs its value
    // at the same place here.
    static const TDefinicaoListaLotes d{
        FaseEnvio::Fase4,
        "ZMV_FASE4_LOTE_ENVIO",
        "PK_ZMV_FASE4_LOTE_ENVIO",
        "ZMV_FASE4_LOTE_DOC",
        "PK_ZMV_FASE4_LOTE_DOC",
        "FK_ZMV_FASE4_LOTE_ENVIO",
        "LE.PK_ZMV_FASE4_LOTE_ENVIO, LE.DB, LE.CODIGO, LE.EMPRESA, LE.EMPRESA_NOME, LE.EMPRESA_CNPJ,\n"
        "  LE.DTLAN, LE.LOGIN, LE.NOME, LE.CPF, LE.AMBIENTE",
        nullptr,
        "PK_ZMV_FASE4_LOTE_DOC, DB, FK_ZMV_FASE4_LOTE_ENVIO, TIPO, CODIGO, COD_DOC, JSON, PROTOCOLO, DTENVIO, STATUS, "
        "DTSTATUS, MENSAGEM, COD_AJUSTE",
        "MURAVE_F4_EXCLUIR",
        "excluir lotes da Nova Fase IV",
        false,
        [] { return TMURAVEServicoFase4::PodeEnviar(); },
        [](const std::vector<std::int64_t>& k, const std::string& e, const std::string& s) {
            TMURAVEServicoFase4::EnviaDocumentos(k, e, s);
        },
        [](const std::vector<std::string>& p, const std::string& e, const std::string& s) {
            TMURAVEServicoFase4::ConsultaProtocolos(p, e, s);
        },
    };
    return d;
}

// ---- the batch list shared by the submissions ----

TListaLotes::TListaLotes(const TDefinicaoListaLotes& definicao, TContextoListaLotes contexto)
    : def_(definicao), ctx_(std::move(contexto)) {
    // The context must carry a connection; it is used without a test. The constructor only sets
    // the statements up, and the queries are opened by the methods that need them.
    db::Connection& c = *ctx_.conexao;
    const int part = ctx_.particao;
    lotes_ = std::make_unique<db::Query>(c, "qryConsLotesEnvio");
    usuarios_ = std::make_unique<db::Query>(c, "qryUsuarios");
    docs_ = std::make_unique<db::Query>(c, "qryConsLotesDocs");
    lotes_->SetSQL(SqlLotes(def_, part));
    // The list's statement joins counts to the batch, so the table and key that a deletion applies
    // to are named explicitly.
    lotes_->SetUpdateTable(def_.tabelaLote);
    lotes_->SetKeyFields({def_.chaveLote});
    usuarios_->SetSQL(std::string("SELECT DISTINCT NOME FROM ") + def_.tabelaLote + " WHERE NOME IS NOT NULL" +
                      pcasp::FiltraDBParticao(part, "", "AND") + " ORDER BY NOME");
    docs_->SetSQL(std::string("SELECT ") + def_.colunasDoc + " FROM " + def_.tabelaDoc + " WHERE 1 = 1" +
                  pcasp::FiltraDBParticao(part, "", "AND") + " ORDER BY " + def_.chaveDoc);
}

TListaLotes::~TListaLotes() = default;

// Refills the entity and user combos and keeps the user's choice where it still exists. Either
// control may be null, since not every screen has both.
void TListaLotes::UpdateCombo(const TControlsLotes& c, const std::vector<std::string>& entidades) {
    // Closing first makes the query read the names again, including those from batches created
    // since.
    if (usuarios_->IsOpen()) usuarios_->Close();
    usuarios_->Open();
    const auto refaz = [](IControleListaLotes* l, const std::vector<std::string>& itens) {
        if (!l) return;
        // The choice is remembered as text, because the same name may have another position in the
        // new list.
        const std::string antes = l->Indice() >= 0 ? l->Texto() : std::string();
        l->Preenche(itens);
        if (!antes.empty() && std::find(itens.begin(), itens.end(), antes) != itens.end()) l->SelecionaTexto(antes);
    };
    std::vector<std::string> usuarios;
    for (usuarios_->First(); !usuarios_->Eof(); usuarios_->Next()) usuarios.push_back(usuarios_->FieldByName("NOME").AsString());
    refaz(c.cbbEntidade, entidades);
    refaz(c.cbbUsuario, usuarios);
}

void TListaLotes::LimparFiltros(const TControlsLotes& c) {
    if (c.edtCodigo) c.edtCodigo->Limpa();
    if (c.dtedtGeracao) c.dtedtGeracao->Limpa();
    if (c.cbbEntidade) c.cbbEntidade->SelecionaNenhum();
    if (c.cbbUsuario) c.cbbUsuario->SelecionaNenhum();
    if (c.edtProcesso) c.edtProcesso->Limpa();
    if (c.edtModalidade) c.edtModalidade->Limpa();
    // Pesquisar applies an environment filter for positions above 0.
    if (c.cbbAmbiente) c.cbbAmbiente->SelecionaTexto("Todos");
    if (c.chkOcultarSubstituidos) c.chkOcultarSubstituidos->Marca(true);
}

// Reads the batches again and then filters them in memory with one predicate per filled control.
// The conditions capture their values by copy because the filter goes on being used after this
// method has returned.
void TListaLotes::Pesquisar(const TControlsLotes& c) {
    db::Query& q = *lotes_;
    if (q.IsOpen()) {
        q.ClearFilter();
        q.Close();
    }
    q.Open();
    // each filled field is one condition, all of them together
    std::vector<std::function<bool(db::Dataset&)>> condicoes;
    if (c.edtCodigo) {
        const std::string t = os::Aparar(c.edtCodigo->Texto());
        if (!t.empty()) {
            std::int64_t codigo = 0;
            if (!LeInteiro(t, codigo)) {
                // The list has already been reopened at this point, so after the exception it is
                // open without the new conditions.
                if (!def_.codigoNaoNumericoZero) throw std::invalid_argument("'" + t + "' não é um número inteiro válido");
                // LeInteiro may have left a partial number here: "12a" leaves 12.
                codigo = 0;
            }
            condicoes.push_back([codigo](db::Dataset& d) {
                const db::Field& f = d.FieldByName("CODIGO");
                return !f.IsNull() && f.AsInt64() == codigo;
            });
        }
    }
    if (c.dtedtGeracao) {
        // The chosen day is a lower limit: a batch from that day at 14:00 is kept, and so are
        // later ones.
        const db::TDateTime data = DataValida(c.dtedtGeracao->Data());
        if (data > 0)
            condicoes.push_back([data](db::Dataset& d) {
                const db::Field& f = d.FieldByName("DTLAN");
                return !f.IsNull() && f.AsDateTime() >= data;
            });
    }
    if (c.cbbEntidade) {
        const std::string t = os::Aparar(c.cbbEntidade->Indice() >= 0 ? c.cbbEntidade->Texto() : std::string());
        // An exact comparison with the "code - name" text built in SqlLotes, which also depends on
        // the name stored with the batch.
        if (!t.empty()) condicoes.push_back([t](db::Dataset& d) { return Texto(d.FieldByName("NOME_EMPRESA")) == t; });
    }
    if (c.cbbUsuario) {
        const std::string t = os::Aparar(c.cbbUsuario->Indice() >= 0 ? c.cbbUsuario->Texto() : std::string());
        // the users list holds the distinct names by the database's rules (blanks at the end do not count)
        // and shows no blank: its entry finds the batches of the name with blanks around it or without
        if (!t.empty())
            condicoes.push_back([t](db::Dataset& d) { return os::Aparar(Texto(d.FieldByName("NOME"))) == t; });
    }
    // The position in the combo is itself the environment number: entry 1 selects environment 1
    // and entry 2 selects environment 2.
    if (c.cbbAmbiente && c.cbbAmbiente->Indice() > 0) {
        const int amb = c.cbbAmbiente->Indice();
        condicoes.push_back([amb](db::Dataset& d) {
            const db::Field& f = d.FieldByName("AMBIENTE");
            return !f.IsNull() && f.AsInteger() == amb;
        });
    }
    // SITUACAO_ENVIO is not among the columns SqlLotes adds by itself, so a screen that has this
    // box needs a definition that supplies the column.
    if (c.chkOcultarSubstituidos && c.chkOcultarSubstituidos->Marcado())
        condicoes.push_back([](db::Dataset& d) { return Texto(d.FieldByName("SITUACAO_ENVIO")) != "Substituido"; });
    if (!condicoes.empty())
        q.SetFilter([condicoes](db::Dataset& d) {
            for (const auto& f : condicoes)
                if (!f(d)) return false;
            return true;
        });
}

void TListaLotes::Atualiza() {
    db::Query& q = *lotes_;
    if (!q.IsOpen()) return;
    // The current batch is remembered by key, since its row number may change after the rereading;
    // -1 stands for an empty list.
    const std::int64_t marca = q.IsEmpty() ? -1 : q.FieldByName(def_.chaveLote).AsInt64();
    q.Close();
    q.Open();
    if (marca >= 0) q.Locate(def_.chaveLote, db::Value(marca));
}

TLoteSelecionado TListaLotes::Atual() {
    TLoteSelecionado r;
    db::Query& q = *lotes_;
    if (q.IsOpen() && !q.IsEmpty()) {
        r.chave = q.FieldByName(def_.chaveLote).AsInt64();
        // A batch without a code gets -1, which EstadoAcoes does not match with any row.
        r.codigo = q.FieldByName("CODIGO").IsNull() ? -1 : q.FieldByName("CODIGO").AsInt64();
    }
    return r;
}

// Works out which buttons can be used. Rows are read by number instead of with First and Next,
// which would move the list's current row. Example: batch 7 has 2 generated documents, batch 8 has
// 1 received, and 8 is selected; then "send all", "update all" and "update selected" are on, and
// "send selected" is off.
TEstadoAcoes TListaLotes::EstadoAcoes(const TLoteSelecionado& sel) {
    TEstadoAcoes e;
    db::Query& q = *lotes_;
    if (!q.IsOpen() || q.IsEmpty()) return e;
    for (int n = 1; n <= q.RecordCount(); ++n) {
        const db::Value codigo = q.ValueAt(n, "CODIGO");
        const bool selecionado = sel.codigo >= 0 && !db::IsNull(codigo) && Inteiro(codigo) == sel.codigo;
        if (Inteiro(q.ValueAt(n, "GERADO")) > 0) {
            e.enviarTodos = true;
            if (selecionado) e.enviarSelecionado = true;
        }
        if (Inteiro(q.ValueAt(n, "RECEBIDO")) > 0) {
            e.atualizarTodos = true;
            if (selecionado) e.atualizarSelecionado = true;
        }
    }
    return e;
}

// One query serves both kinds of action, so a caller has to copy what it needs before the next
// call changes the filter. It is reopened each time so that statuses changed since the last action
// are seen.
db::Query& TListaLotes::DocumentosParaAcao(std::int64_t lote, const char* status) {
    db::Query& q = *docs_;
    q.ClearFilter();
    if (q.IsOpen()) q.Close();
    q.Open();
    if (lote >= 0)
        q.SetFilter([lote, status = std::string(status), fk = std::string(def_.fkDoc)](db::Dataset& d) {
            return d.FieldByName(fk).AsInt64() == lote && Texto(d.FieldByName("STATUS")) == status;
        });
    return q;
}

std::vector<std::int64_t> TListaLotes::ChavesParaEnvio(std::int64_t lote) {
    db::Query& q = DocumentosParaAcao(lote, "Gerado");
    std::vector<std::int64_t> r;
    // The keys are copied into a vector, so the submission does not depend on the position or
    // filter of the shared query.
    for (q.First(); !q.Eof(); q.Next()) r.push_back(q.FieldByName(def_.chaveDoc).AsInt64());
    return r;
}

std::vector<std::string> TListaLotes::ProtocolosParaConsulta(std::int64_t lote) {
    db::Query& q = DocumentosParaAcao(lote, "Recebido");
    std::vector<std::string> r;
    for (q.First(); !q.Eof(); q.Next()) r.push_back(Texto(q.FieldByName("PROTOCOLO")));
    return r;
}

// The order matters: permission comes first, so nobody is asked for a login in vain, and the keys
// are read after the login window, so they reflect the documents at that moment. A missing or
// cancelled login ends the action without a message. Callbacks in the context take precedence over
// the services in the definition.
void TListaLotes::Enviar(std::int64_t lote, const TPedeLogin& pedeLogin) {
    const bool pode = ctx_.podeEnviar ? ctx_.podeEnviar() : def_.podeEnviar();
    if (!pode || !pedeLogin) return;
    const auto login = pedeLogin();
    if (!login) return;
    const auto chaves = ChavesParaEnvio(lote);
    if (ctx_.enviaDocumentos)
        ctx_.enviaDocumentos(chaves, login->email, login->senha);
    else
        def_.enviaDocumentos(chaves, login->email, login->senha);
}

// Takes the same path as Enviar from the login on, with protocols in place of document keys.
void TListaLotes::AtualizarStatus(std::int64_t lote, const TPedeLogin& pedeLogin) {
    if (!pedeLogin) return;
    const auto login = pedeLogin();
    if (!login) return;
    const auto protocolos = ProtocolosParaConsulta(lote);
    if (ctx_.consultaProtocolos)
        ctx_.consultaProtocolos(protocolos, login->email, login->senha);
    else
        def_.consultaProtocolos(protocolos, login->email, login->senha);
}

// Writes the query's pending changes in a transaction of its own, unless the context supplies its
// own way of saving, which then takes over the whole job.
void TListaLotes::Salva(db::Query& q) {
    if (ctx_.salvarQuery) {
        ctx_.salvarQuery(q);
        return;
    }
    db::Transaction tr(*ctx_.conexao);
    db::TransactionGuard guarda(tr);
    q.SetTransaction(&tr);
    try {
        // ApplyUpdates reports failures as a count; turning it into an exception sends them down
        // the same path as a thrown error.
        if (q.ApplyUpdates(0) > 0) throw std::runtime_error(q.UpdateErrors().empty() ? "" : q.UpdateErrors().front().message);
        guarda.Commit();
    } catch (...) {
        // The transaction is a local object, so the query must let go of it on this path as on the
        // normal one. The pending change is then dropped, so that it is not applied with a later
        // save.
        q.SetTransaction(nullptr);
        q.CancelUpdates();
        throw;
    }
    q.SetTransaction(nullptr);
    // The changes are marked as done only after the database commit has succeeded.
    q.CommitUpdates();
}

bool TListaLotes::Delete() {
    // Without a permission callback nothing can be deleted.
    if (!ctx_.podeOuAvisa || !ctx_.podeOuAvisa(def_.permissaoExcluir, def_.acaoExcluir)) return false;
    db::Query& q = *lotes_;
    // Returns false so that each refusal can show its message and leave Delete in one statement.
    const auto info = [](const char* texto) {
        shell::MostraMensagem(texto, ui::TipoDialogo::Informacao, ui::Botoes{ui::Botao::OK});
        return false;
    };
    if (!q.IsOpen() || q.IsEmpty()) return info("Não há dados para excluir");
    // A single document received, validated or stored is enough to keep the whole batch.
    if (q.FieldByName("RECEBIDO").AsInteger() > 0) return info("Não é possivel excluir lotes com documentos já recebidos");
    if (q.FieldByName("VALIDADO").AsInteger() > 0) return info("Não é possivel excluir lotes com documentos já validados");
    if (q.FieldByName("ARMAZENADO").AsInteger() > 0)
        return info("Não é possivel excluir lotes com documentos já armazenados");
    if (shell::PerguntaMensagem("Confirma a exclusão do registro selecionado?", ui::TipoDialogo::Confirmacao,
                                ui::Botoes{ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Sim) == ui::ResultadoModal::Nao)
        return false;
    // the batch's documents go with it (the reference cascades)
    q.Delete();
    // Delete changes only the query's own rows; this call writes the removal to the database and
    // throws if that fails, so true means it was saved.
    Salva(q);
    return true;
}

// ---- the Fase 4 batch list ----

TDmMuraveFase4::TDmMuraveFase4(TContextoListaLotes contexto)
    : TModuloInicial("TDmMuraveFase4"),
      d_(std::make_unique<Dados>(std::move(contexto))),
      qryConsLotesEnvio(d_->lista.Lotes()),
      qryUsuarios(d_->lista.Usuarios()),
      mmtblEntidades(d_->entidades),
      qryConsLotesDocs(d_->lista.Documentos()),
      qryLicitacaoDocs(d_->licitacaoDocs),
      mmtblLicitacoes(d_->licitacoes),
      mmtblLicitacaoDocs(d_->licitacaoDocsTab) {
    // The public query and table members are references into Dados, which therefore has to exist
    // before them. This statement is set here because it depends on the context's partition.
    qryLicitacaoDocs.SetSQL(SqlLicitacaoDocs(Contexto().particao));
    mmtblEntidades.AddField("CODIGO", db::FieldType::BigInt);
    mmtblEntidades.AddField("NOME", db::FieldType::String, 255);
    mmtblEntidades.AddField("CNPJ", db::FieldType::String, 20);
    DefineLicitacoes(mmtblLicitacoes);
    DefineLicitacaoDocs(mmtblLicitacaoDocs);
    InstanciaAtual() = this;
    // The callback holds this object's address, so the subscription must not outlive it; the
    // destructor cancels it.
    inscricao_ = InscreveLotesAlterados(FaseEnvio::Fase4, [this] { AtualizaListaLotes(); });
}

TDmMuraveFase4::~TDmMuraveFase4() {
    CancelaLotesAlterados(inscricao_);
    // A newer module may have registered itself in the meantime, and its entry must stay.
    if (InstanciaAtual() == this) InstanciaAtual() = nullptr;
}

TDmMuraveFase4* TDmMuraveFase4::Instancia() { return InstanciaAtual(); }

const TContextoListaLotes& TDmMuraveFase4::Contexto() const { return d_->lista.Contexto(); }
TListaLotes& TDmMuraveFase4::Lista() { return d_->lista; }

void TDmMuraveFase4::Avisa() {
    if (OnListasAtualizadas) OnListasAtualizadas();
}

void TDmMuraveFase4::AtualizaListaLotes() {
    // Before the first search there is no list to refresh, and a change notice must not open one.
    if (!qryConsLotesEnvio.IsOpen()) return;
    d_->lista.Atualiza();
    Avisa();
}

// The order matters: the combo is filled from the entity table, and the search reads the controls
// that LimparFiltros has just reset.
void TDmMuraveFase4::Start() {
    AtualizaEntidades();
    UpdateCombo();
    LimparFiltros();
    Pesquisar();
}

void TDmMuraveFase4::AtualizaEntidades() {
    // The entities are read once for each module: with rows already present the table is kept, so
    // entities registered later do not appear in it.
    if (mmtblEntidades.IsOpen() && !mmtblEntidades.IsEmpty()) return;
    db::Query q(*Contexto().conexao);
    q.SetSQL("SELECT DISTINCT EMPRESA, NOME, CGC FROM TABEMPRESA WHERE 1 = 1" +
             pcasp::FiltraDBParticao(Contexto().particao, "", "AND") + " ORDER BY EMPRESA, NOME, CGC");
    q.Open();
    // The memory table is opened before it is emptied and filled.
    if (!mmtblEntidades.IsOpen()) mmtblEntidades.Open();
    mmtblEntidades.EmptyDataSet();
    for (q.First(); !q.Eof(); q.Next()) {
        mmtblEntidades.Append();
        mmtblEntidades.FieldByName("CODIGO").SetInteger(q.FieldByName("EMPRESA").AsInt64());
        mmtblEntidades.FieldByName("NOME").SetString(Texto(q.FieldByName("NOME")));
        mmtblEntidades.FieldByName("CNPJ").SetString(Texto(q.FieldByName("CGC")));
        mmtblEntidades.Post();
    }
    mmtblEntidades.First();
}

// The item form "code - name" is relied on twice: the batch filter compares it whole with
// NOME_EMPRESA, and FiltrosLicitacao reads the code before the first dash. A table that is not
// open gives an empty list.
std::vector<std::string> ItensEntidadesLotes(db::MemTable& entidades) {
    std::vector<std::string> r;
    if (entidades.IsOpen())
        for (entidades.First(); !entidades.Eof(); entidades.Next())
            r.push_back(entidades.FieldByName("CODIGO").AsString() + " - " + Texto(entidades.FieldByName("NOME")));
    return r;
}

void TDmMuraveFase4::UpdateCombo() { d_->lista.UpdateCombo(Controls, ItensEntidadesLotes(mmtblEntidades)); }

void TDmMuraveFase4::LimparFiltros() { TListaLotes::LimparFiltros(Controls); }

void TDmMuraveFase4::Pesquisar() {
    d_->lista.Pesquisar(Controls);
    PesquisarPorLicitacao();
}

// Reads the controls into plain values for the by-process view; a missing or empty control leaves
// its filter off.
TFiltrosLicitacao TDmMuraveFase4::FiltrosLicitacao() const {
    TFiltrosLicitacao f;
    const auto& c = Controls;
    if (c.cbbEntidade && c.cbbEntidade->Indice() >= 0) {
        std::string t = c.cbbEntidade->Texto();
        // For "12 - Nome - Filial" the text before the first dash is "12 ", which is trimmed and
        // read as 12; later dashes belong to the name. If no number can be read, the entity filter
        // keeps its default.
        const size_t traco = t.find('-');
        if (traco != std::string::npos) t = t.substr(0, traco);
        std::int64_t v = 0;
        if (LeInteiro(os::Aparar(t), v)) f.empresa = static_cast<int>(v);
    }
    if (c.dtedtGeracao) f.data = DataValida(c.dtedtGeracao->Data());
    if (c.cbbUsuario && c.cbbUsuario->Indice() >= 0) f.usuario = os::Aparar(c.cbbUsuario->Texto());
    if (c.edtProcesso) f.processo = os::Aparar(c.edtProcesso->Texto());
    if (c.edtModalidade) f.modalidade = os::Aparar(c.edtModalidade->Texto());
    if (c.cbbAmbiente && c.cbbAmbiente->Indice() > 0) f.ambiente = c.cbbAmbiente->Indice();
    return f;
}

// Tests the current row of the by-process query. The grouping and the detail both use it, so the
// documents listed under a process are those that were counted. A null entity, date or environment
// fails a filter set on it.
bool TDmMuraveFase4::PassaFiltro(const TFiltrosLicitacao& f) const {
    db::Query& q = qryLicitacaoDocs;
    if (f.empresa != -1) {
        const db::Field& e = q.FieldByName("EMPRESA");
        if (e.IsNull() || e.AsInteger() != f.empresa) return false;
    }
    if (f.data > 0) {
        const db::Field& d = q.FieldByName("DTLOTE");
        if (d.IsNull() || db::DateOf(d.AsDateTime()) < f.data) return false;
    }
    // The user must match in full, ignoring case, whereas process and modality below match on any
    // part: "12" finds "112/2024".
    if (!f.usuario.empty() && MinusculasUnicode(Texto(q.FieldByName("USUARIO"))) != MinusculasUnicode(f.usuario)) return false;
    if (f.ambiente != 0) {
        const db::Field& a = q.FieldByName("AMBIENTE");
        if (a.IsNull() || a.AsInteger() != f.ambiente) return false;
    }
    // The raw column is tested, not the placeholder, so rows without a process drop out as soon as
    // a process is typed.
    if (!f.processo.empty() && !Contem(Texto(q.FieldByName("PROCESSO")), f.processo)) return false;
    if (!f.modalidade.empty() && !Contem(Texto(q.FieldByName("MODALIDADE")), f.modalidade)) return false;
    return true;
}

namespace {

// The counters of one process row while the by-process query is walked.
struct TGrupo {
    std::string edital, licitacao;
    // Position 0 is for minutes ("ata"), 1 for contracts ("ajuste") and 2 for commitments
    // ("empenho"). These count distinct documents, while documentos below counts query rows, so a
    // document submitted twice adds 2 there and 1 here.
    int docs[3] = {0, 0, 0}, armazenados[3] = {0, 0, 0};
    int documentos = 0, envios = 0;
    db::TDateTime ultimoEnvio = 0, ultimaAtualizacao = 0;
    std::string tipoAtual, statusAtual;
    bool temDocumento = false;

    // Books the document whose rows have just ended, with the status of its last row. An "Ata"
    // rejected in one batch and stored in a later one counts as one document, stored: "1 (1
    // armazenado(s))". The flag makes a second call harmless, which matters because it is called
    // both on a change of document and at the end of a group.
    void FechaDocumento() {
        if (!temDocumento) return;
        temDocumento = false;
        const std::string t = os::Minusculas(tipoAtual);
        if (t == "edital") {
            edital = statusAtual;
            return;
        }
        if (t == "licitacao") {
            licitacao = statusAtual;
            return;
        }
        const int k = t == "ata" ? 0 : t == "ajuste" ? 1 : t == "empenho" ? 2 : -1;
        // Other types have no column of their own; their rows still count in documentos.
        if (k < 0) return;
        ++docs[k];
        const std::string s = os::Minusculas(statusAtual);
        if (s == "armazenado" || s == "manual") ++armazenados[k];
    }
};

}  // namespace

// Builds one row for each process and environment in a single walk over the ordered query. A row
// is appended when a group begins and stays in insert state while TGrupo gathers the figures, then
// fecha fills in the totals and posts it. The detail is rebuilt at the end.
void TDmMuraveFase4::PesquisarPorLicitacao() {
    FFiltroEmpresa = -1;
    const TFiltrosLicitacao f = FiltrosLicitacao();
    // Kept because DetalheLicitacao runs again when another process is selected, and must use the
    // filters of this search and not what has been typed since.
    FFiltroEmpresa = f.empresa;
    FFiltroData = f.data;
    FFiltroUsuario = f.usuario;
    FFiltroProcesso = f.processo;
    FFiltroModalidade = f.modalidade;
    FFiltroAmbiente = f.ambiente;

    db::MemTable& t = mmtblLicitacoes;
    // While this is set DetalheLicitacao returns at once, so it does not rebuild the detail from a
    // half-filled table or move the query being walked.
    FMontandoLicitacoes = true;
    // the rows are put in order once, after the walk
    t.SetIndexName("");
    try {
        t.EmptyDataSet();
        db::Query& q = qryLicitacaoDocs;
        if (q.IsOpen()) q.Close();
        q.Open();
        // The fields are looked up once, after the query is open, and then give the values of
        // whichever row is current.
        auto [fStatus, fTipo, fChave, fAmb, fEnvio, fStatusData, fLote] =
            db::CamposPorNome(q, "STATUS", "TIPO", "CHAVE", "AMBIENTE", "DTENVIO", "DTSTATUS", "DTLOTE");

        std::string grupoAtual, docAtual;
        TGrupo g;
        bool aberto = false;
        // Does nothing when no row is open, so it can be called before the first group and after
        // an empty result.
        const auto fecha = [&] {
            if (!aberto) return;
            g.FechaDocumento();
            t.FieldByName("EDITAL").SetString(g.edital);
            t.FieldByName("LICITACAO").SetString(g.licitacao);
            t.FieldByName("ATAS").SetString(TextoContagemTipo(g.docs[0], g.armazenados[0]));
            t.FieldByName("AJUSTES").SetString(TextoContagemTipo(g.docs[1], g.armazenados[1]));
            t.FieldByName("EMPENHOS").SetString(TextoContagemTipo(g.docs[2], g.armazenados[2]));
            t.FieldByName("DOCUMENTOS").SetInteger(g.documentos);
            t.FieldByName("ENVIOS").SetInteger(g.envios);
            if (g.ultimoEnvio > 0) t.FieldByName("ULTIMO_ENVIO").SetDateTime(g.ultimoEnvio);
            if (g.ultimaAtualizacao > 0) t.FieldByName("ULTIMA_ATUALIZACAO").SetDateTime(g.ultimaAtualizacao);
            t.Post();
            aberto = false;
        };
        for (q.First(); !q.Eof(); q.Next()) {
            if (!PassaFiltro(f)) continue;
            const std::string processo = ProcessoDaLinha(q);
            const int amb = fAmb.IsNull() ? 0 : fAmb.AsInteger();
            // The environment is part of the key: the same process sent to environments 1 and 2
            // gives two rows.
            const std::string chaveGrupo = processo + "|" + std::to_string(amb);
            if (!aberto || chaveGrupo != grupoAtual) {
                fecha();
                grupoAtual = chaveGrupo;
                docAtual.clear();
                // Counters, dates and the pending document start afresh; fecha has already booked
                // those of the previous group.
                g = TGrupo{};
                t.Append();
                t.FieldByName("PROCESSO").SetString(Corta(processo, 20));
                t.FieldByName("AMBIENTE").SetInteger(amb);
                t.FieldByName("AMBIENTE_DESC").SetString(TextoAmbienteLote(amb));
                t.FieldByName("MODALIDADE").SetString(Corta(Texto(q.FieldByName("MODALIDADE")), 100));
                t.FieldByName("OBJETO").SetString(Corta(Texto(q.FieldByName("OBJETO")), 300));
                t.FieldByName("SITUACAO").SetString(SituacaoLicitacao(Texto(q.FieldByName("COMP"))));
                aberto = true;
            }
            // Type and key identify a document. Its submissions are neighbouring rows in order of
            // record key.
            const std::string chaveDoc = Texto(fTipo) + "|" + Texto(fChave);
            if (!g.temDocumento || chaveDoc != docAtual) {
                g.FechaDocumento();
                docAtual = chaveDoc;
                g.tipoAtual = Texto(fTipo);
                g.temDocumento = true;
            }
            // Overwritten by each row of the document, so the latest record's status is the one
            // that counts.
            g.statusAtual = Texto(fStatus);
            ++g.documentos;
            // A document that was generated but not sent has no send date: it counts as a document
            // and not as a submission.
            if (!fEnvio.IsNull()) {
                ++g.envios;
                g.ultimoEnvio = std::max(g.ultimoEnvio, fEnvio.AsDateTime());
            }
            // Null dates come in as 0 and so cannot win against a real one.
            g.ultimaAtualizacao = std::max({g.ultimaAtualizacao, DataHora(fStatusData), DataHora(fLote)});
        }
        // No following row announces the end of the last group, so it is closed here.
        fecha();
    } catch (...) {
        // A row still being filled is discarded, and the order and the flag are restored before
        // the exception goes on. With the flag left set, the detail would not be rebuilt again.
        if (t.State() == db::DatasetState::Insert) t.Cancel();
        t.SetIndexName("ordem");
        FMontandoLicitacoes = false;
        throw;
    }
    // The order is restored before First, so that the cursor lands on the first row as displayed;
    // the flag is cleared before DetalheLicitacao, which would otherwise return at once.
    t.SetIndexName("ordem");
    FMontandoLicitacoes = false;
    t.First();
    DetalheLicitacao();
    Avisa();
}

void TDmMuraveFase4::DetalheLicitacao() {
    if (FMontandoLicitacoes) return;
    db::MemTable& d = mmtblLicitacaoDocs;
    d.SetIndexName("");
    d.EmptyDataSet();
    db::MemTable& t = mmtblLicitacoes;
    db::Query& q = qryLicitacaoDocs;
    if (t.IsOpen() && !t.IsEmpty() && q.IsOpen()) {
        const std::string processo = t.FieldByName("PROCESSO").AsString();
        const int amb = t.FieldByName("AMBIENTE").AsInteger();
        // Filled by position, so these values must stay in the order of the structure's fields.
        const TFiltrosLicitacao f{FFiltroEmpresa, FFiltroData, FFiltroUsuario, FFiltroProcesso, FFiltroModalidade,
                                  FFiltroAmbiente};
        const std::vector<std::string> campos = {"PK_ZMV_FASE4_LOTE_DOC", "FK_ZMV_FASE4_LOTE_ENVIO", "LOTE", "DTLOTE",
                                                 "TIPO", "COD_DOC", "CHAVE", "STATUS", "PROTOCOLO", "RETIFICACAO"};
        // The walk moves the query's current row; the position is put back afterwards.
        const int marca = q.Bookmark();
        for (q.First(); !q.Eof(); q.Next()) {
            const db::Field& a = q.FieldByName("AMBIENTE");
            // Repeats the grouping's rules: a null environment is 0, and the process is cut to 20
            // characters because that is how the row stores it. A rule changed in one place must
            // be changed in the other.
            if ((a.IsNull() ? 0 : a.AsInteger()) != amb || Corta(ProcessoDaLinha(q), 20) != processo || !PassaFiltro(f))
                continue;
            d.Append();
            for (const auto& c : campos) d.FieldByName(c).SetValue(q.FieldByName(c).AsValue());
            d.FieldByName("AMBIENTE_DESC").SetString(TextoAmbienteLote(amb));
            // Null dates are left unset in the detail row.
            for (const char* c : {"DTENVIO", "DTSTATUS"})
                if (!q.FieldByName(c).IsNull()) d.FieldByName(c).SetDateTime(q.FieldByName(c).AsDateTime());
            d.Post();
        }
        q.GotoBookmark(marca);
    }
    d.SetIndexName("ordem");
    d.First();
    // Called even when no process is selected, so the screen can clear its detail.
    if (OnDetalheLicitacao) OnDetalheLicitacao(*this);
}

// The batch comes from the current row of the visible view: the batch list itself, or the batch
// that the selected document belongs to.
TLoteSelecionado TDmMuraveFase4::LoteSelecionado(bool porLicitacao) {
    if (!porLicitacao) return d_->lista.Atual();
    TLoteSelecionado r;
    db::MemTable& d = mmtblLicitacaoDocs;
    if (d.IsOpen() && !d.IsEmpty()) {
        r.chave = d.FieldByName("FK_ZMV_FASE4_LOTE_ENVIO").AsInt64();
        r.codigo = d.FieldByName("LOTE").AsInt64();
    }
    return r;
}

TEstadoAcoes TDmMuraveFase4::EstadoAcoes(bool porLicitacao) { return d_->lista.EstadoAcoes(LoteSelecionado(porLicitacao)); }

std::vector<std::int64_t> TDmMuraveFase4::ChavesParaEnvio(std::int64_t lote) { return d_->lista.ChavesParaEnvio(lote); }

std::vector<std::string> TDmMuraveFase4::ProtocolosParaConsulta(std::int64_t lote) {
    return d_->lista.ProtocolosParaConsulta(lote);
}

void TDmMuraveFase4::EnviarSelecionado(bool porLicitacao) {
    // Without a selected batch nothing is sent and no login is asked for.
    const TLoteSelecionado sel = LoteSelecionado(porLicitacao);
    if (sel.chave > 0) d_->lista.Enviar(sel.chave, Janelas.pedeLogin);
}

void TDmMuraveFase4::EnviarTodos() {
    // An empty batch list ends the action before the login window appears.
    if (qryConsLotesEnvio.IsOpen() && !qryConsLotesEnvio.IsEmpty()) d_->lista.Enviar(-1, Janelas.pedeLogin);
}

void TDmMuraveFase4::AtualizarSelecionado(bool porLicitacao) {
    const TLoteSelecionado sel = LoteSelecionado(porLicitacao);
    if (sel.chave > 0) d_->lista.AtualizarStatus(sel.chave, Janelas.pedeLogin);
}

void TDmMuraveFase4::AtualizarTodos() {
    if (qryConsLotesEnvio.IsOpen() && !qryConsLotesEnvio.IsEmpty()) d_->lista.AtualizarStatus(-1, Janelas.pedeLogin);
}

void TDmMuraveFase4::Delete() {
    // the batch's documents went with it
    if (d_->lista.Delete()) PesquisarPorLicitacao();
}

void TDmMuraveFase4::Edit() {
    db::Query& q = qryConsLotesEnvio;
    // Unlike the other actions, editing with nothing selected throws, and the caller has to show
    // the message.
    if (!q.IsOpen() || q.IsEmpty()) throw std::runtime_error("Não há dados para editar");
    EditLote(q.FieldByName("PK_ZMV_FASE4_LOTE_ENVIO").AsInt64());
}

void TDmMuraveFase4::EditLote(std::int64_t pLote) {
    // The refresh follows as soon as the callback returns, so it sees the window's changes only if
    // the callback waits for the window to close. The combos come before the search because the
    // search reads them.
    if (Janelas.abreManutencao) Janelas.abreManutencao(pLote);
    UpdateCombo();
    Pesquisar();
}

void TDmMuraveFase4::Insert() {
    // As in EditLote, the callback has to wait for its window: a new batch, and perhaps a new user
    // name, is picked up by the two calls below.
    if (Janelas.abreGeracao) Janelas.abreGeracao();
    UpdateCombo();
    Pesquisar();
}

}  // namespace qvor::murave::servicos
