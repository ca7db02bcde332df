#pragma once
// The agreement fixture of the Fase 5 selection: the client record of partition 0 (entity 1), two
// partners (one with the third-sector entity's CNPJ), agreements of every kind with the cases of the send
// letter and batches in every status, and the helpers for more agreements, batches and documents.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"
#include "support/TestInstallation.h"

namespace qvor::test::selecao5 {

using namespace qvor::murave::servicos;
using qvor::murave::fase5::TFase5DocumentoTipo;

inline constexpr const char* kCnpjEntidade = "11.111.111/0001-11";

class BaseSelecaoFase5 : public ::testing::Test {
protected:
    TestInstallation inst;
    db::Connection& con = inst.Fiscal();
    ui::ApresentadorRoteirizado apresentador;
    ui::ApresentadorTemporario temporario{apresentador};
    TDmMuraveFase5Selecao dm;
    // the third-sector entity table: code 7 has the partner's CNPJ
    std::map<std::string, std::string> entidades{{"7", kCnpjEntidade}, {"8", "99.999.999/0001-99"}};

    void SetUp() override {
        // the batch number of the header, until the batch tables' scripts give it
        Exec("EXECUTE BLOCK AS BEGIN IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
             "'ZMV_FASE5_LOTE_ENVIO' AND RDB$FIELD_NAME = 'CODIGO')) THEN EXECUTE STATEMENT "
             "'ALTER TABLE ZMV_FASE5_LOTE_ENVIO ADD CODIGO INTEGER'; END");
        Exec("INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA) VALUES (1, 0, 1)");
        Exec("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (10, 0, 100, 'Instituto Parceiro', '" +
             std::string(kCnpjEntidade) + "')");
        Exec("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, INSMF) VALUES (11, 0, 101, 'Outra Entidade', "
             "'22.222.222/0001-22')");
        Contexto(0);
        dm.CnpjEntidade = [this](const std::string& codigo) -> std::optional<std::string> {
            auto it = entidades.find(codigo);
            if (it == entidades.end()) return std::nullopt;
            return it->second;
        };
    }

    void Contexto(int particao) {
        TContextoSelecaoFase5 c;
        c.conexao = &con;
        c.particao = particao;
        c.empresaCliente = "1";
        dm.DefineContexto(std::move(c));
    }

    void Exec(const std::string& sql) { con.ExecuteImmediate(sql); }

    // An agreement of the fixture: a promotion term of the partner, in Fase 5, of entity 1, partition 0,
    // with its partner pair; the setters change one thing each.
    struct Convenio {
        explicit Convenio(std::string c) : codigo(std::move(c)) {}
        std::string codigo;
        TFase5DocumentoTipo tipo = TFase5DocumentoTipo::dtTermoFomento;
        std::string letra;        // stored send letter; empty: null
        std::string participa = "S";
        int fkCodif = 10;
        int empresa = 1;
        int db = 0;
        bool parceria = true;     // the pair in TS_ENTIDADE_CONV
        std::string especif = "Objeto do ajuste";
        Convenio& Tipo(TFase5DocumentoTipo v) { tipo = v; return *this; }
        Convenio& Letra(std::string v) { letra = std::move(v); return *this; }
        Convenio& Participa(std::string v) { participa = std::move(v); return *this; }
        Convenio& Parceiro(int v) { fkCodif = v; return *this; }
        Convenio& Empresa(int v) { empresa = v; return *this; }
        Convenio& Particao(int v) { db = v; return *this; }
        Convenio& SemParceria() { parceria = false; return *this; }
        Convenio& Especif(std::string v) { especif = std::move(v); return *this; }
    };
    int convenios_ = 0;
    void Agreement(const Convenio& c) {
        ++convenios_;
        db::Query q(con);
        q.SetSQL("INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, NOME, ESPECIF, DATA, PRAZO, VALOR, FK_CODIF, "
                 "EH_AJUSTE_MURAVE_F5, TIPO_AJUSTE_MURAVE_F5, FASE5_STATUS_ENVIO) VALUES (:PK, :DB, :CONV, :EMP, :NOME, "
                 ":ESPECIF, '2026-02-10', 12, 15000.5, :FK, :PART, :TIPO, :LETRA)");
        q.ParamByName("PK").SetInteger(convenios_);
        q.ParamByName("DB").SetInteger(c.db);
        q.ParamByName("CONV").SetString(c.codigo);
        q.ParamByName("EMP").SetInteger(c.empresa);
        q.ParamByName("NOME").SetString("Ajuste " + c.codigo);
        q.ParamByName("ESPECIF").SetString(c.especif);
        q.ParamByName("FK").SetInteger(c.fkCodif);
        q.ParamByName("PART").SetString(c.participa);
        q.ParamByName("TIPO").SetString(RotuloTipoAjusteFase5(c.tipo));
        if (c.letra.empty()) q.ParamByName("LETRA").Clear();
        else q.ParamByName("LETRA").SetString(c.letra);
        q.ExecSQL();
        if (c.parceria)
            Exec("INSERT INTO TS_ENTIDADE_CONV (CONVENIO, CODIF, FK_TS_ENTIDADES) VALUES ('" + c.codigo + "', " +
                 std::to_string(c.fkCodif == 10 ? 100 : 101) + ", 1)");
    }

    int lotes_ = 0;
    int Lote(int entidade = 1, int ambiente = 1, int db = 0) {
        ++lotes_;
        Exec("INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, CODIGO, ENTIDADE, AMBIENTE) VALUES (" +
             std::to_string(lotes_) + ", " + std::to_string(db) + ", " + std::to_string(lotes_) + ", " +
             std::to_string(entidade) + ", " + std::to_string(ambiente) + ")");
        return lotes_;
    }
    int docs_ = 0;
    void Doc(int lote, const std::string& tipo, const std::string& convenio, const std::string& status,
             const std::string& dt, int db = 0) {
        ++docs_;
        db::Query q(con);
        q.SetSQL("INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, CODIGO, "
                 "COD_CADCONV, STATUS, DTSTATUS) VALUES (:PK, :DB, :LOTE, :TIPO, 1, :CONV, :STATUS, "
                 "CAST(:DT AS TIMESTAMP))");
        q.ParamByName("PK").SetInteger(docs_);
        q.ParamByName("DB").SetInteger(db);
        q.ParamByName("LOTE").SetInteger(lote);
        q.ParamByName("TIPO").SetString(tipo);
        q.ParamByName("CONV").SetString(convenio);
        q.ParamByName("STATUS").SetString(status);
        q.ParamByName("DT").SetString(dt);
        q.ExecSQL();
    }

    // The agreements of the fixture, of every kind: the promotion terms with the cases of their letter and
    // the ones no search lists (one not flagged "S" for Fase 5, another partner, no partner pair, another
    // entity), and documents in batches 1 and 2 in every status.
    void TodosOsConvenios() {
        // the promotion terms that are listed, in code order
        Agreement(Convenio("001"));                       // nothing sent
        Agreement(Convenio("002"));                       // a batch "Gerado"
        Agreement(Convenio("003"));                       // "Recebido", then "Invalido"
        Agreement(Convenio("004").Letra("A"));            // stored letter over documents
        Agreement(Convenio("010"));                       // a document of another kind
        Agreement(Convenio("011"));                       // only "Rejeitado"
        Agreement(Convenio("012").Letra("M"));            // delivered by hand
        Agreement(Convenio("013"));                       // "Validado"
        Agreement(Convenio("301"));                       // nothing sent
        Agreement(Convenio("302"));                       // a batch "Gerado"
        // the agreements that are not
        Agreement(Convenio("005").Participa("N"));        // not in Fase 5
        Agreement(Convenio("006").Parceiro(11));          // another partner
        Agreement(Convenio("007").SemParceria());         // no partner pair
        Agreement(Convenio("008").Empresa(2));            // another entity
        // the other kinds
        Agreement(Convenio("101").Tipo(TFase5DocumentoTipo::dtContratoGestao).Especif("Gestão do hospital"));
        Agreement(Convenio("102").Tipo(TFase5DocumentoTipo::dtContratoGestao).Letra("A"));
        Agreement(Convenio("401").Tipo(TFase5DocumentoTipo::dtTermoColaboracao).Letra("R"));
        Agreement(Convenio("501").Tipo(TFase5DocumentoTipo::dtTermoParceria).Letra("M"));
        const int l1 = Lote(), l2 = Lote();
        Doc(l1, "Termo de Fomento", "002", "Gerado", "2026-03-01 10:00:00");
        Doc(l1, "Termo de Fomento", "003", "Recebido", "2026-03-01 10:00:00");
        Doc(l2, "Termo de Fomento", "003", "Invalido", "2026-03-05 10:00:00");
        Doc(l2, "Termo de Fomento", "004", "Gerado", "2026-03-05 10:00:00");
        Doc(l1, "Convenio", "010", "Gerado", "2026-03-01 10:00:00");
        Doc(l1, "Termo de Fomento", "011", "Rejeitado", "2026-03-01 10:00:00");
        Doc(l2, "Termo de Fomento", "012", "Manual", "2026-03-05 10:00:00");
        Doc(l1, "Termo de Fomento", "013", "Validado", "2026-03-01 10:00:00");
        Doc(l1, "Termo de Fomento", "302", "Gerado", "2026-03-01 10:00:00");
        Doc(l1, "Contrato de Gestao", "102", "Armazenado", "2026-03-01 10:00:00");
    }

    // code -> send letter of the rows of a table, in their order
    static std::vector<std::pair<std::string, std::string>> Linhas(db::MemTable& t) {
        std::vector<std::pair<std::string, std::string>> r;
        if (!t.IsOpen()) return r;
        for (t.First(); !t.Eof(); t.Next())
            r.emplace_back(t.FieldByName("CONVENIO").AsString(), t.FieldByName("FASE5_STATUS_ENVIO").AsString());
        t.First();
        return r;
    }
    // Moves to the row of a code; false without one.
    static bool Vai(db::MemTable& t, const std::string& codigo) {
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("CONVENIO").AsString() == codigo) return true;
        return false;
    }
    static std::string Letra(db::MemTable& t, const std::string& codigo) {
        return Vai(t, codigo) ? t.FieldByName("FASE5_STATUS_ENVIO").AsString() : "<absent>";
    }
};

}  // namespace qvor::test::selecao5
