// The national treasury's source table FONTE_STN: the fiscal year's built-in set, loaded once (a marker
// code tells whether it is there), with the conversions and clean-ups some years need first. The
// statements and the rows are one set: the rows are held in QrxGrava and applied together at the end
// in the set's transaction, so a refused row leaves the table as it was and the next call loads again.
#include "rules/CargaTabelas.h"

namespace qvor::rules {

namespace {

// The referring tables of a source, by code and (from 2024) by key: a source none of them names in
// the partition is deleted before the set is loaded.
const char* const kReferemPorCodigo[] = {"PPA_ACOES", "DESCON_DETALHE", "DESDIS", "DESORC", "RECDIS",
                                         "RECORC", "EXTRA", "CADCONV_DETALHE", "DESPES"};
const char* const kReferemPorChave[] = {"PLA_PPAACOESDET", "EP_DOTACAO", "PLA_PPARECEITA"};

std::string Limpeza(const TCargaTabelas& carga, bool porChave) {
    const std::string x = carga.Filtro("X", "AND");
    std::string sql = "DELETE FROM FONTE_STN A WHERE ";
    bool primeiro = true;
    for (const char* t : kReferemPorCodigo) {
        sql += std::string(primeiro ? "" : "AND ") + "NOT EXISTS (SELECT X.FONTE_STN FROM " + t +
               " X WHERE X.FONTE_STN = A.FONTE_STN" + x + ") ";
        primeiro = false;
    }
    if (porChave)
        for (const char* t : kReferemPorChave)
            sql += std::string("AND NOT EXISTS (SELECT X.FK_FONTE_STN FROM ") + t +
                   " X WHERE X.FK_FONTE_STN = A.PK_FONTE_STN" + x + ") ";
    return sql + carga.Filtro("A", "AND");
}

}  // namespace

void TVerificacoesCadastro::GRAVA_FONTE_STN(const std::string& codigo, const std::string& nome,
                                            const std::string& funcao) {
    db::Query& q = *QrxGrava;
    try {
        if (q.Locate("FONTE_STN", db::Value(codigo))) q.Edit();
        else q.Append();
        q.FieldByName("DB").SetInteger(FDB);
        q.FieldByName("FONTE_STN").SetString(codigo);
        q.FieldByName("NOME").SetString(nome);
        if (!Trim(funcao).empty()) q.FieldByName("FUNCAO").SetString(funcao);
        q.Post();
    } catch (const std::exception& e) {
        try {
            if (q.State() == db::DatasetState::Edit || q.State() == db::DatasetState::Insert) q.Cancel();
        } catch (...) {
        }
        AnotaErro("Erro :" + std::string(e.what()));
    }
}

void TVerificacoesCadastro::ATUALIZA_FONTE_STN() {
    TCargaTabelas carga(*this);
    struct Fim {
        TVerificacoesCadastro& v;
        ~Fim() {
            try {
                v.QrxGrava->Close();
                v.QrxGrava->SetIndexFieldNames("");
            } catch (...) {
            }
            try {
                v.FechaConexoes();
            } catch (...) {
            }
        }
    } fim{*this};

    AUX->Q.Close();
    const int ano = Ano();
    if (ano < 2019) return;
    db::Query& q = *QrxGrava;
    auto retorna = [&](const std::string& sql) {
        q.Close();
        q.SetSQL(sql);
        q.Open();
        return !q.Eof();
    };
    const std::string curtos = "select * from fonte_stn where substring(fonte_stn from 10 for 1) = ''" + MontaFiltroDB("", "and");
    auto marcador = [&](const char* sql) { return retorna(sql + MontaFiltroDB("", "AND")); };

    bool carrega = false;
    switch (ano) {
        case 2019:
            carrega = retorna(curtos) || marcador("SELECT * FROM FONTE_STN WHERE FONTE_STN = '1.941.0000'");
            break;
        case 2020:
            carrega = retorna(curtos) || !marcador("SELECT * FROM FONTE_STN WHERE FONTE_STN = '1.214.2100'");
            break;
        case 2021:
            carrega = retorna(curtos) || !marcador("SELECT * FROM FONTE_STN WHERE FONTE_STN = '1.129.0040'");
            break;
        case 2022: carrega = !marcador("SELECT FONTE_STN FROM FONTE_STN WHERE FONTE_STN = '9.715'"); break;
        case 2023: carrega = !marcador("SELECT * FROM FONTE_STN WHERE FONTE_STN = '9.605' "); break;
        default:
            carrega = !marcador(ano == 2024   ? "SELECT FONTE_STN FROM FONTE_STN WHERE FONTE_STN = '9.720' "
                                : ano == 2025 ? "SELECT FONTE_STN FROM FONTE_STN WHERE FONTE_STN = '9.762' "
                                              : "SELECT FONTE_STN FROM FONTE_STN WHERE FONTE_STN = '9.863' ");
    }
    q.Close();
    if (!carrega) return;

    TConjuntoCarga conjunto(carga, "FONTE_STN");
    if (ano <= 2021 && retorna(curtos))
        carga.Executa("UPDATE FONTE_STN SET FONTE_STN = FONTE_STN||'.0000' where substring(fonte_stn from 10 for 1) = ''" +
                      MontaFiltroDB("", "and"));
    if (ano == 2019) carga.Executa("DELETE FROM FONTE_STN WHERE FONTE_STN = '1.941.0000'" + MontaFiltroDB("", "AND"));
    if (ano == 2023) carga.Executa(Limpeza(carga, false));
    if (ano >= 2024) {
        // The clean-up's failure is passed over: the set is loaded all the same.
        carga.Executa("SAVEPOINT QVOR_LIMPEZA_FONTE_STN");
        try {
            carga.Executa(Limpeza(carga, true));
            carga.Executa("RELEASE SAVEPOINT QVOR_LIMPEZA_FONTE_STN");
        } catch (const std::exception&) {
            carga.Executa("ROLLBACK TO SAVEPOINT QVOR_LIMPEZA_FONTE_STN");
        }
    }
    q.Close();
    q.SetSQL("SELECT * FROM FONTE_STN" + MontaFiltroDB("", "where"));
    q.Open();
    q.SetIndexFieldNames("FONTE_STN");
    for (const TLinhaFonteSTN& l : ConjuntoFonteSTN(ano)) GRAVA_FONTE_STN(l.codigo, l.nome, l.funcao);
    if (q.ApplyUpdates(-1) > 0) {
        // One refused row refuses the set: nothing of it is kept, the next call loads again.
        AnotaErro("Erro :" + std::to_string(q.UpdateErrors().size()) +
                  " registro(s) de FONTE_STN recusado(s) pelo banco de dados: " + q.UpdateErrors().front().message);
        q.CancelUpdates();
        return;
    }
    q.CommitUpdates();
    conjunto.Confirma();
    DescartaCacheFonteSTN();
}

}  // namespace qvor::rules
