// PI's tables (the court's SAGRES table) by fiscal year: 2014 and 2018 a one-time conversion (the codes
// nothing refers to deleted, the stored source groups rewritten with three digits, the court's groups
// and application-code groups loaded, the user told); 2019 the indicators, groups and application-code
// groups on every run; from 2020 each table guarded by its marker. Under the block's own handler.
#include "platform/db/Query.h"
#include "rules/CargaTabelas.h"
#include "rules/ConjuntosEstado.h"

namespace qvor::rules {

// Brings one state's tables to the layout of the fiscal year, with the year alone deciding what is
// deleted, rewritten or loaded. The entry point leads either to a conversion, whose changes form
// one set confirmed at its end, or to a row of table steps that carry their own presence queries.
// Both paths draw their rows from the same data constant, picked by section name. A year without a
// branch, such as 2016, changes nothing.
extern const char* const DadosCargaPI;

namespace {

const TArquivoCarga kArquivo{DadosCargaPI, "CargaPI"};

// The tables whose records name a source group or an application code.
const std::initializer_list<const char*> kUsamGrupo = {"PPA_ACOES", "DESCON", "RECORC", "DESORC"};

void Conversao(TCargaTabelas& c, int ano) {
    // Each year has its own proof of an earlier conversion: in 2014 a VINCODIGO row with PADRAO
    // 'S', in 2018 a stored FONGRUPO '960'. A count above zero returns before the first deletion,
    // and the notice is skipped as well.
    if (ano == 2014) {
        if (ContaQ(c, "SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE PADRAO='S' " + c.Filtro("AND")))
            return;
    } else if (ContaQ(c, "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='960' " +
                                 c.Filtro("AND"))) {
        return;
    }
    {
        TSecaoTabela secao(c);
        TConjuntoCarga conjunto(c, "FONGRUPO/VINGRUPO/VINCODIGO");
        c.Executa(ExclusaoSemUso(c, "FONGRUPO", kUsamGrupo));
        if (ano == 2014) c.Executa(ExclusaoVinculosPadrao(c));
        else ExcluiVinculosSemUso(c, "540");
        c.Executa(ExclusaoGruposVazios(c));
        // Runs after the deletions and before the load, so the surviving codes already have their
        // new form when the year's groups arrive. It takes the same table list as the deletion
        // above, because records naming a group must change along with it.
        ReescreveGrupos(c, kUsamGrupo, ComZeros<3>, false);
        kArquivo.Conjunto(c, "grupos");
        c.FechaTabela();
        kArquivo.Conjunto(c, "vinculos");
        conjunto.Confirma();
    }
    // Placed after the inner block, so the set is confirmed and both guards are destroyed before
    // the user is told. An exception on the way skips the notice.
    c.MostraAviso("TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO SAGRES " +
                  std::to_string(ano) + "!");
}

// The table name doubles as the column name: fongrupo with 550 gives "select * from fongrupo where
// fongrupo = '550' ". It therefore suits only tables whose code column is named after them.
std::string Presenca(const char* tabela, const char* codigo) {
    return "select * from " + std::string(tabela) + " where " + tabela + " = '" + codigo + "' ";
}

// The four guarded steps of 2020 on.
void Passos(TCargaTabelas& c, const TPresenca& indicador, const std::vector<TPresenca>& grupos,
            const std::string& vinculo, const std::string& fonte) {
    PassoTabela(c, {{indicador}, "select * from foninduso", "", "FONINDUSO"}, kArquivo.Escritor(c, "indicadores"));
    PassoTabela(c, {grupos, "select * from fongrupo", "", "FONGRUPO"}, kArquivo.Escritor(c, "grupos"));
    PassoTabela(c, {{vinculo}, "", "", "VINGRUPO"}, kArquivo.Escritor(c, "vinculos"));
    PassoTabela(c, {{"SELECT * FROM FONRO WHERE FONRO = '" + fonte + "' "}, "SELECT * FROM FONRO", "FONRO", "FONRO"},
                kArquivo.Escritor(c, "fontes"));
}

}  // namespace

void CargaPI(TCargaTabelas& c) {
    if (c.UF() != "PI") return;
    try {
        const int ano = c.Ano();
        if (ano == 2014 || ano == 2018) {
            Conversao(c, ano);
        } else if (ano == 2019) {
            PassoTabela(c, {{}, "select * from foninduso", "", "FONINDUSO"}, kArquivo.Escritor(c, "indicadores"));
            PassoTabela(c, {{}, "select * from fongrupo", "", "FONGRUPO"}, kArquivo.Escritor(c, "grupos"));
            PassoTabela(c, {{}, "", "", "VINGRUPO"}, kArquivo.Escritor(c, "vinculos"));
            c.MostraAviso("TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO SAGRES 2019!");
        } else if (ano == 2020) {
            Passos(c, {"select * from foninduso where foninduso = :FONINDUSO", {"2"}}, {Presenca("fongrupo", "550")},
                   "select * from vingrupo where vingrupo = '170' ", "9130");
        } else if (ano == 2021) {
            // The code alone is not enough here: a group 118 or 129 whose description lacks VAAT
            // does not match its query.
            Passos(c, {"select * from foninduso where foninduso = :FONINDUSO", {"2"}},
                   {"select * from fongrupo where fongrupo = '118' and FONGRUPODESC LIKE '%VAAT%' ",
                    "select * from fongrupo where fongrupo = '129' and FONGRUPODESC LIKE '%VAAT%' "},
                   "select * from vingrupo where vingrupo = '118' ", "2100");
        } else if (ano == 2022 || ano == 2023) {
            Passos(c, {"select * from foninduso where foninduso = :FONINDUSO", {"9"}},
                   {Presenca("fongrupo", ano == 2022 ? "604" : "605")},
                   "select * from vingrupo where vingrupo = '999' ", ano == 2022 ? "1111" : "7000");
        } else if (ano >= 2024) {
            // Read the nested choices by year: 2024 looks for 704, 999 and 7000; 2025 for 546, 999
            // and 3202; 2026 and later for 863, 232 and 3240.
            Passos(c, {"select * from foninduso where foninduso = :FONINDUSO", {"9"}},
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
