/*
 * Opens the look-ups of entities, budget units and executing units on first use, finds court codes
 * in them by scanning their rows, and fills in missing goal codes in a transaction. The look-ups
 * stay open after a search, so later searches reuse the same rows and share one cursor per
 * look-up. Edits posted to those rows go through the main data module unless the look-up's tag is
 * set. The plan position and the error report are independent of the look-ups; the report reads
 * its text from a member string that must stay in place while it is used.
 */
#include "planning/udmInicial.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "DataModules/tdm/BaseDados.h"
#include "shell/RotinasGerais.h"
#include "telas/relatorios/RelatorioErros.h"
#include "platform/db/Connection.h"

namespace qvor::planning {

namespace {

// Trims white space at both ends; text made only of blanks gives an empty string. The cast to
// unsigned char is needed because isspace is undefined for negative values, which accented
// characters can produce.
std::string Apara(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// The memo of the report: one record whose only field holds the error log's text.
class FonteMemo final : public report::IFonteDados {
public:
    explicit FonteMemo(const std::string& texto) : texto_(texto) {}
    int Registros() override { return 1; }
    void Posiciona(int) override {}
    // The field name is ignored: whatever field the report asks for, it gets the whole log text,
    // never null.
    report::ValorCampo Valor(const std::string&) override {
        report::ValorCampo v;
        v.nulo = false;
        v.texto = texto_;
        return v;
    }
    int Posicao() override { return 0; }
    void Restaura(int) override {}

private:
    // A reference, not a copy: the string given to the constructor must outlive this source.
    const std::string& texto_;
};

}  // namespace

TdmInicial::TdmInicial(datamodules::TDM& dm)
    : datamodules::TdmBase(&dm.Conexao), cdsEntidade(dm.Conexao, "cdsEntidade"), cds_UO(dm.Conexao, "cds_UO"),
      cds_UE(dm.Conexao, "cds_UE"), qrGeral(dm.Conexao, "qrGeral"),
      cdsAux2(dm.Conexao, "cdsAux2"), dm_(dm) {
    ConfiguraConsulta(cdsEntidade, TagEntidade);
    ConfiguraConsulta(cds_UO, TagUO);
    ConfiguraConsulta(cds_UE, TagUE);
    CriaTabelasMemoria();
}

TdmInicial::~TdmInicial() = default;

// The post handler captures the query and its tag by reference, so a tag changed later takes
// effect at the next post. Both must therefore live as long as the handler, which holds for the
// members the constructor passes.
void TdmInicial::ConfiguraConsulta(datamodules::TQueryPrograma& q, int& tag) {
    // existing rows only: a new row is cancelled at once and a deletion refused, without a message
    q.SetOnNewRecord([](db::Dataset& d) { d.Cancel(); });
    q.SetBeforeDelete([](db::Dataset&) { return false; });
    // a posted row is saved at once, all or nothing; a refusal shows the reconcile message
    q.SetOnUpdateError(datamodules::TDM::ReconciliaComMensagemR);
    q.SetAfterPost([this, &q, &tag](db::Dataset&) {
        if (tag == 0) dm_.AplicaAtualizacoes(q);
    });
}

void TdmInicial::AbreEntidade() {
    if (cdsEntidade.IsOpen()) return;
    cdsEntidade.SetSQL(dm_.TextoCdsEntidade());
    cdsEntidade.Open();
}

void TdmInicial::AbreUO() {
    if (cds_UO.IsOpen()) return;
    const auto P = [this](const char* alias) { return dm_.FiltraDB(alias, "AND"); };
    // The parentheses around the EXISTS alternatives matter: the partition filter is appended with
    // AND, and without them it would bind to the last alternative alone.
    cds_UO.SetSQL(
        "SELECT TABORGAO.PODER||TABORGAO.ORGAO UO,TABORGAO.NOME,TABORGAO.CODMURAVE,TABORGAO.PODER,TABORGAO.ORGAO,"
        "TABORGAO.PK_TABORGAO FROM TABORGAO\r\n"
        "WHERE (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.PODER = TABORGAO.PODER AND DESORC.ORGAO = TABORGAO.ORGAO AND "
        "DESORC.DB = TABORGAO.DB)\r\n"
        "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EXTRA='N' AND DESDIS.PODER = TABORGAO.PODER AND DESDIS.ORGAO = "
        "TABORGAO.ORGAO AND DESDIS.DB = TABORGAO.DB)\r\n"
        "OR EXISTS (select 1 from PLA_PPAACOES P\r\n"
        "           INNER JOIN TABUNIDADE TU ON TU.PK_TABUNIDADE = P.FK_TABUNIDADE AND TU.DB = P.DB\r\n"
        "           WHERE TU.FK_TABORGAO = TABORGAO.PK_TABORGAO" + P("P") + ")\r\n"
        "OR EXISTS (select 1 from CONDIA_TCE WHERE CONDIA_TCE.CDPODER = TABORGAO.PODER AND CONDIA_TCE.CDORGAO = "
        "TABORGAO.ORGAO AND CONDIA_TCE.DB = TABORGAO.DB))\r\n" +
        P("TABORGAO") + "\r\nORDER BY TABORGAO.PODER,TABORGAO.ORGAO");
    // UO is a computed column, so updates are directed to TABORGAO and find their row by
    // PK_TABORGAO, which the select list must keep.
    cds_UO.SetUpdateTable("TABORGAO");
    cds_UO.SetKeyFields({"PK_TABORGAO"});
    cds_UO.Open();
}

void TdmInicial::AbreUE() {
    if (cds_UE.IsOpen()) return;
    const auto P = [this](const char* alias) { return dm_.FiltraDB(alias, "AND"); };
    cds_UE.SetSQL(
        "SELECT TABUNIDADE.* FROM TABUNIDADE\r\n"
        "WHERE (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.PODER = TABUNIDADE.PODER AND DESORC.ORGAO = TABUNIDADE.ORGAO "
        "AND DESORC.UNIDADE = TABUNIDADE.UNIDADE AND DESORC.DB = TABUNIDADE.DB)\r\n"
        "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EXTRA='N' AND DESDIS.PODER = TABUNIDADE.PODER AND DESDIS.ORGAO = "
        "TABUNIDADE.ORGAO AND DESDIS.UNIDADE = TABUNIDADE.UNIDADE AND DESDIS.DB = TABUNIDADE.DB)\r\n"
        "OR EXISTS (SELECT 1 FROM PLA_PPAACOES WHERE PLA_PPAACOES.FK_TABUNIDADE = TABUNIDADE.PK_TABUNIDADE AND "
        "PLA_PPAACOES.DB = TABUNIDADE.DB)\r\n"
        "OR EXISTS (select 1 FROM CONDIA_TCE WHERE CONDIA_TCE.CODLO = TABUNIDADE.CODLO AND CONDIA_TCE.DB = TABUNIDADE.DB))\r\n" +
        P("TABUNIDADE") + "\r\nORDER BY TABUNIDADE.PODER,TABUNIDADE.ORGAO,TABUNIDADE.UNIDADE");
    cds_UE.Open();
}

// Scans from the first row and stops at the first match, leaving the cursor there; without a match
// the cursor ends at Eof. Only the stored value is trimmed here, so callers pass an already
// trimmed one. A code of 0 is ambiguous by itself: the return value tells an empty code (true)
// from a missing row (false).
bool TdmInicial::Codigo(datamodules::TQueryPrograma& q, const char* campo, const std::string& valor, int& codigo) {
    codigo = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const auto& f = q.FieldByName(campo);
        if (f.IsNull() || Apara(f.AsString()) != valor) continue;
        const auto& c = q.FieldByName("CODMURAVE");
        const std::string texto = c.IsNull() ? std::string() : Apara(c.AsString());
        // an empty code reads as 0; any other text must be a whole number (the conversion error otherwise)
        codigo = texto.empty() ? 0 : shell::StrToInt(texto);
        return true;
    }
    return false;
}

// Trims the argument because the search compares it with trimmed column values: " 01 " finds a row
// holding "01".
bool TdmInicial::CodigoEntidade(const std::string& empresa, int& codigo) {
    AbreEntidade();
    return Codigo(cdsEntidade, "EMPRESA", Apara(empresa), codigo);
}

bool TdmInicial::CodigoUO(const std::string& uo, int& codigo) {
    AbreUO();
    return Codigo(cds_UO, "UO", Apara(uo), codigo);
}

bool TdmInicial::CodigoUE(const std::string& codlo, int& codigo) {
    AbreUE();
    return Codigo(cds_UE, "CODLO", Apara(codlo), codigo);
}

std::unique_ptr<datamodules::TQueryPrograma> TdmInicial::NovaConsulta(const std::string& nome) const {
    return std::make_unique<datamodules::TQueryPrograma>(dm_.Conexao, nome);
}

void TdmInicial::VERIFICA_CODTCE() {
    {
        // The probe lives in its own block, so the query is destroyed before the write transaction
        // is created.
        datamodules::TQueryPrograma q(dm_.Conexao, "CdsAux");
        q.SetSQL("SELECT FIRST 1 A.CODMETA FROM PPA_METAS A WHERE A.CODTCE IS NULL " + dm_.FiltraDB("A", "AND"));
        q.Open();
        if (q.Eof()) return;
    }
    db::Transaction tr(dm_.Conexao);
    db::TransactionGuard guarda(tr);
    datamodules::TQueryPrograma u(dm_.Conexao, "SQL");
    u.SetTransaction(&tr);
    u.SetSQL("UPDATE PPA_METAS SET CODTCE = CODMETA WHERE CODTCE IS NULL " + dm_.FiltraDB("", "AND"));
    u.ExecSQL();
    // Reached only if the update did not throw, so a failed update is never committed.
    guarda.Commit();
}

// Compares the starting years of the two laws. With a PPA starting in 2022 and an LDO in 2024, k
// reaches 2, giving "ANO3", "META3" and "2024". Each call runs both queries again, whichever value
// is asked for.
std::string TdmInicial::CAMPO_LDO(const std::string& campo) {
    // Reads the first matching row of the module, null numbers as 0; without a row it returns
    // false and leaves both outputs untouched.
    auto lei = [this](const char* modulo, int& codlei, int& anoini) {
        datamodules::TQueryPrograma q(dm_.Conexao, "cdsLdo");
        q.SetSQL("SELECT * FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = :MODULO " + dm_.FiltraDB("", "AND"));
        q.ParamByName("MODULO").SetString(modulo);
        q.Open();
        if (q.Eof()) return false;
        codlei = q.FieldByName("CODLEI").IsNull() ? 0 : static_cast<int>(q.FieldByName("CODLEI").AsInteger());
        anoini = q.FieldByName("ANOINI").IsNull() ? 0 : static_cast<int>(q.FieldByName("ANOINI").AsInteger());
        return true;
    };
    int leiLdo = 0, anoLdo = 1900, leiPpa = 0, anoPpa = 0;
    if (!lei("LDO", leiLdo, anoLdo)) {
        leiLdo = 0;
        // A year outside any current plan, so a missing LDO matches none of the four years and the
        // column stays empty.
        anoLdo = 1900;
    }
    std::string coluna, meta;
    int exercicio = 0;
    if (lei("PPA", leiPpa, anoPpa)) {
        for (int k = 0; k < 4; ++k)
            if (anoLdo == anoPpa + k) {
                coluna = "ANO" + std::to_string(k + 1);
                meta = "META" + std::to_string(k + 1);
                exercicio = anoPpa + k;
                break;
            }
    } else {
        coluna = "0000";
        // Without a plan the LDO law's code is dropped even if that law was found; the goal column
        // stays empty and the year 0.
        leiLdo = 0;
    }
    if (campo == "CAMPO") return coluna;
    if (campo == "EXERC") return std::to_string(exercicio);
    if (campo == "LEI") return std::to_string(leiLdo);
    if (campo == "META") return meta;
    return {};
}

void TdmInicial::PreparaRelatorioErros(const std::string& linhas) {
    // The member is assigned first because the source refers to it; the source is then kept in
    // fonteMemo_, since the report is given only a raw pointer.
    ppMemo1 = linhas;
    fonteMemo_ = std::make_unique<FonteMemo>(ppMemo1);
    shell::MontaRelatorioErros(relatorio_erros, shell::ClienteDoRelatorioErros(dm_), fonteMemo_.get());
}

}  // namespace qvor::planning
