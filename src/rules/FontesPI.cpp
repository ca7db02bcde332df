// PI's tables (the court's SAGRES table) by fiscal year: 2014 and 2018 a one-time conversion (the codes
// nothing refers to deleted, the stored source groups rewritten with three digits, the court's groups
// and application-code groups loaded, the user told); 2019 the indicators, groups and application-code
// groups on every run; from 2020 each table guarded by its marker. Under the block's own handler.
#include "platform/db/Query.h"
#include "rules/CargaTabelas.h"
#include "rules/ConjuntosEstado.h"

namespace qvor::rules {

extern const char* const DadosCargaPI;

namespace {

void Escreve(TCargaTabelas& c, const char* conjunto) { GravaConjunto(c, DadosCargaPI, "CargaPI", conjunto, c.Ano()); }

int Quantidade(TCargaTabelas& c, const std::string& sql) {
    db::Query& q = c.Qrx();
    q.Close();
    q.SetSQL(sql);
    q.Open();
    const int n = q.FieldByName("Q").AsInteger();
    q.Close();
    return n;
}

// The tables whose records name a source group or an application code.
const std::initializer_list<const char*> kUsamGrupo = {"PPA_ACOES", "DESCON", "RECORC", "DESORC"};

std::string ExclusaoGrupos(const TCargaTabelas& c) {
    std::string sql = "DELETE FROM FONGRUPO where ";
    const char* e = "";
    for (const char* t : kUsamGrupo) {
        sql += std::string(e) + "FONGRUPO NOT IN (SELECT FONGRUPO FROM " + t + c.Filtro("where") + ") ";
        e = " AND ";
    }
    return sql + c.Filtro("AND");
}

// An application code no record of `tabela` names: the pair compared part by part. A record with a
// group or code missing keeps every code, as the comparison of the joined texts always did.
std::string NaoReferido(const TCargaTabelas& c, const char* tabela) {
    const std::string t = tabela;
    return "NOT EXISTS (SELECT 1 FROM " + t +
           " R WHERE R.VINGRUPO = VINCODIGO.VINGRUPO AND R.VINCODIGO = VINCODIGO.VINCODIGO" + c.Filtro("R", "AND") +
           ") AND NOT EXISTS (SELECT 1 FROM " + t + " R WHERE (R.VINGRUPO IS NULL OR R.VINCODIGO IS NULL)" +
           c.Filtro("R", "AND") + ")";
}

std::string ExclusaoCodigosPadrao(const TCargaTabelas& c) {
    return "DELETE FROM VINCODIGO WHERE " + NaoReferido(c, "EXTRA") + " AND PADRAO='S' " + c.Filtro("AND");
}

std::string ExclusaoCodigosSemUso(const TCargaTabelas& c) {
    std::string sql = "DELETE FROM VINCODIGO WHERE " + NaoReferido(c, "EXTRA");
    for (const char* t : {"DESCON", "RECORC", "DESORC"}) sql += " AND " + NaoReferido(c, t);
    return sql + " " + c.Filtro("AND");
}

std::string ExclusaoGruposVazios(const TCargaTabelas& c) {
    return "DELETE FROM VINGRUPO WHERE VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO" + c.Filtro("where") + ")" +
           c.Filtro("AND");
}

// At least three digits, zero-padded ("1" gives "001", "1000" stays "1000", -5 gives "-005").
std::string TresDigitos(int valor) {
    std::string d = std::to_string(valor < 0 ? -static_cast<int64_t>(valor) : valor);
    if (d.size() < 3) d.insert(0, 3 - d.size(), '0');
    return valor < 0 ? "-" + d : d;
}

void Conversao(TCargaTabelas& c, int ano) {
    if (ano == 2014) {
        if (Quantidade(c, "SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE PADRAO='S' " + c.Filtro("AND")))
            return;
    } else if (Quantidade(c, "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='960' " +
                                 c.Filtro("AND"))) {
        return;
    }
    {
        TSecaoTabela secao(c);
        TConjuntoCarga conjunto(c, "FONGRUPO/VINGRUPO/VINCODIGO");
        c.Executa(ExclusaoGrupos(c));
        if (ano == 2014) {
            c.Executa(ExclusaoCodigosPadrao(c));
        } else {
            const bool grupo540 = Quantidade(c, "SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE "
                                                "VINGRUPO='540' " + c.Filtro("AND")) > 0;
            // A failure of this delete has always been passed over: it is undone alone.
            c.Executa("SAVEPOINT QVOR_CODIGOS_PI");
            try {
                c.Executa(grupo540 ? ExclusaoCodigosSemUso(c) : ExclusaoCodigosPadrao(c));
                c.Executa("RELEASE SAVEPOINT QVOR_CODIGOS_PI");
            } catch (const std::exception&) {
                c.Executa("ROLLBACK TO SAVEPOINT QVOR_CODIGOS_PI");
            }
        }
        c.Executa(ExclusaoGruposVazios(c));
        ReescreveGrupos(c, kUsamGrupo, TresDigitos, false);
        Escreve(c, "grupos");
        c.FechaTabela();
        Escreve(c, "vinculos");
        conjunto.Confirma();
    }
    c.MostraAviso("TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO SAGRES " +
                  std::to_string(ano) + "!");
}

std::string Presenca(const char* tabela, const char* codigo) {
    return "select * from " + std::string(tabela) + " where " + tabela + " = '" + codigo + "' ";
}

// The four guarded steps of 2020 on.
void Passos(TCargaTabelas& c, const std::string& indicador, const std::vector<std::string>& grupos,
            const std::string& vinculo, const std::string& fonte) {
    PassoTabela(c, {{indicador}, "select * from foninduso", "", "FONINDUSO"}, [&] { Escreve(c, "indicadores"); });
    PassoTabela(c, {grupos, "select * from fongrupo", "", "FONGRUPO"}, [&] { Escreve(c, "grupos"); });
    PassoTabela(c, {{vinculo}, "", "", "VINGRUPO"}, [&] { Escreve(c, "vinculos"); });
    PassoTabela(c, {{"SELECT * FROM FONRO WHERE FONRO = '" + fonte + "' "}, "SELECT * FROM FONRO", "FONRO", "FONRO"},
                [&] { Escreve(c, "fontes"); });
}

}  // namespace

void CargaPI(TCargaTabelas& c) {
    if (c.UF() != "PI") return;
    try {
        const int ano = c.Ano();
        if (ano == 2014 || ano == 2018) {
            Conversao(c, ano);
        } else if (ano == 2019) {
            PassoTabela(c, {{}, "select * from foninduso", "", "FONINDUSO"}, [&] { Escreve(c, "indicadores"); });
            PassoTabela(c, {{}, "select * from fongrupo", "", "FONGRUPO"}, [&] { Escreve(c, "grupos"); });
            PassoTabela(c, {{}, "", "", "VINGRUPO"}, [&] { Escreve(c, "vinculos"); });
            c.MostraAviso("TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO SAGRES 2019!");
        } else if (ano == 2020) {
            Passos(c, "select * from foninduso where foninduso = 2", {Presenca("fongrupo", "550")},
                   "select * from vingrupo where vingrupo = '170' ", "9130");
        } else if (ano == 2021) {
            Passos(c, "select * from foninduso where foninduso = 2",
                   {"select * from fongrupo where fongrupo = '118' and FONGRUPODESC LIKE '%VAAT%' ",
                    "select * from fongrupo where fongrupo = '129' and FONGRUPODESC LIKE '%VAAT%' "},
                   "select * from vingrupo where vingrupo = '118' ", "2100");
        } else if (ano == 2022 || ano == 2023) {
            Passos(c, "select * from foninduso where foninduso = 9", {Presenca("fongrupo", ano == 2022 ? "604" : "605")},
                   "select * from vingrupo where vingrupo = '999' ", ano == 2022 ? "1111" : "7000");
        } else if (ano >= 2024) {
            Passos(c, "select * from foninduso where foninduso = 9",
                   {Presenca("fongrupo", ano >= 2026 ? "863" : ano == 2025 ? "546" : "704")},
                   Presenca("vingrupo", ano >= 2026 ? "232" : "999"), ano >= 2026 ? "3240" : ano == 2025 ? "3202" : "7000");
        }
    } catch (const std::exception& e) {
        c.FalhaBloco("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SAGRES " +
                         c.Mexer() + "! \r\rERRO:",
                     e);
    }
}

}  // namespace qvor::rules
