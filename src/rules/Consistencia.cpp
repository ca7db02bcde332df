// The consistency battery over the fiscal year's registers: negative allotment balances, the year-end
// situation of commitments, entries dated outside the year, extra commitments on budget sheets, paid
// orders without commitments, revenue variation control, excluded categories, national natures missing
// from the year's matrix, withholdings not carried to the instalments, the conference of the extra
// commitments carried over from the previous year, and the accounts module against the budget module.
#include <algorithm>
#include <map>
#include <set>

#include "DataModules/UCaminhos.h"
#include "platform/db/DateTime.h"
#include "platform/db/Decimal.h"
#include "rules/KitRegras.h"
#include "rules/Verificacoes_Cadastro.h"
#include "shell/Notificador.h"

namespace qvor::rules {

namespace {

// An amount in the display format, two decimals and grouping ("1.234,56").
std::string Valor(const db::Decimal& d) { return d.Format(2, ',', '.'); }
std::string Valor(const db::Field& f) { return Valor(f.AsDecimal()); }

// Frames the urgent blocks of the list, as both their first and their last line.
const char* const kUrgente = "  ********************    URGENTE ***************************";
// The one entry a failed conference leaves in the list; the exception's own text is not added to
// it.
const char* const kErroConferencia = "*** ERRO ao efetuar a conferência dos empenhos extras ***";

// The year's first and last day, for the date tests bound as dates.
db::TDateTime PrimeiroDia(int ano) { return db::EncodeDate(ano, 1, 1); }
db::TDateTime UltimoDia(int ano) { return db::EncodeDate(ano, 12, 31); }

}  // namespace

// Points ConexaoAnt at the database in `caminho` and prepares its session. On failure it returns
// false with the message in `erro` and tries to leave the connection closed; on success the caller
// has to close it.
bool TVerificacoesCadastro::ConectaBancoAnterior(const std::string& caminho, std::string& erro) {
    try {
        // Closed first, because the database name is replaced before the connection is opened
        // again.
        ConexaoAnt->Close();
        ConexaoAnt->Params().database = caminho;
        ConexaoAnt->Open();
        // Needs the open connection, so it follows Open. If this statement fails, the whole
        // connection counts as failed and is closed again.
        ConexaoAnt->ExecuteImmediate("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '" + std::to_string(FDB) + "');");
        return true;
    } catch (const std::exception& e) {
        erro = e.what();
        // The close has its own try so that a second failure cannot escape or replace the message
        // already kept in `erro`.
        try {
            ConexaoAnt->Close();
        } catch (...) {
        }
        return false;
    }
}

// Moves commitments to the current sheet that matches their previous-year extra sheet. For
// example, PKEMPE "K1" leads to extra "12" in the old database, and the current sheet 300 has
// EXTRA_ANT "12", so a commitment on sheet 250 goes to 300. CORR_EXTRA in CADCLI tells the
// outcome: 'V' while running, 'C' after a correction, NULL after a run that changed nothing or
// failed.
void TVerificacoesCadastro::ConferenciaEmpenhosExtras(std::vector<std::string>& lista) {
    const std::string filtro = MontaFiltroDB("", "AND");
    // CORR_EXTRA of the partition's client rows, by a statement committed alone (`teste`: the rows it
    // touches, besides the partition).
    auto marca = [&](const std::string& valor, const std::string& teste, db::Transaction* tr) {
        datamodules::TQueryPrograma u(Conexao.get(), "QRY_AUX_VERIFICA");
        u.SetTransaction(tr);
        std::string where = teste;
        // The filter brings its own leading keyword: AND after a test, WHERE when it is the
        // statement's sole condition.
        const std::string f = MontaFiltroDB("", teste.empty() ? "WHERE" : "AND");
        u.SetSQL("UPDATE CADCLI SET CORR_EXTRA = " + valor + (where.empty() ? std::string() : " WHERE " + where) + f);
        u.ExecSQL();
    };
    db::Transaction tr(*Conexao);
    try {
        const int ano = Ano();
        // Leaves before the transaction starts and before anything is marked. 'C' means an earlier
        // run made corrections, 'V' that a run has begun and not recorded its end, so neither is
        // started again.
        if (ano <= 2011 || CORR_EXTRA == "C" || CORR_EXTRA == "V") return;
        std::string erro;
        const std::string caminho = datamodules::CaminhoBancoAnterior(ano);
        bool corrigiu = false;
        if (!ConectaBancoAnterior(caminho, erro)) {
            // A previous-year database that cannot be opened is shown through the notifier, if
            // there is one, and `corrigiu` stays false.
            if (shell::INotificador* n = Notificador()) n->MostraErro(erro);
        } else {
            // Runs outside `tr` and before its start, so the mark does not depend on how `tr`
            // ends. COALESCE lets rows with a null CORR_EXTRA be marked too, since null <> 'V' is
            // not true.
            marca("'V'", "COALESCE(CORR_EXTRA, '') <> 'V'", nullptr);
            tr.Start();
            // The commitments carrying a previous-year commitment key.
            struct Empenho {
                // `pk` identifies the row to update, `pkempe` is the key looked up in the previous
                // year, and `ficha` is the sheet the commitment has now.
                int64_t pk;
                std::string pkempe;
                int ficha;
            };
            // Read into memory and the query closed before the updates, so DESPES is not being
            // read by this query while its rows change.
            std::vector<Empenho> empenhos;
            {
                datamodules::TQueryPrograma q(Conexao.get(), "CDS_VERIFICA_TEMP");
                q.SetTransaction(&tr);
                q.SetSQL("SELECT PK_DESPES, PKEMP, PKEMPE, FICHA FROM DESPES WHERE PKEMPE IS NOT NULL " + filtro +
                         " ORDER BY PKEMP");
                q.Open();
                for (q.First(); !q.Eof(); q.Next())
                    empenhos.push_back({q.FieldByName("PK_DESPES").AsInt64(), q.FieldByName("PKEMPE").AsString(),
                                        q.FieldByName("FICHA").AsInteger()});
                q.Close();
            }
            // The previous year's open extra commitments, with the number of their extra sheet.
            std::map<std::string, std::string> extraAnterior;
            {
                datamodules::TQueryPrograma q(ConexaoAnt.get(), "CDS_ANT_TEMP");
                // Open means committed minus paid and annulled is not zero: 100.00 - (60.00 + 0) =
                // 40.00 is taken, 100.00 - (60.00 + 40.00) = 0 is not. Null payments and
                // annulments count as zero. A null BALCO is left out as well, since NOT IN is not
                // true for it.
                q.SetSQL("SELECT a.PKEMP, a.NEMPG, a.TPEM, c.EXTRA AS FICHA FROM DESPES a INNER JOIN DESDIS b ON b.FICHA = "
                         "a.FICHA AND b.DB = a.DB INNER JOIN EXTRA c ON c.EXTRA = b.FICHA_EXTRA AND c.EMPRESA = b.EMPRESA AND "
                         "c.DB = b.DB WHERE b.EXTRA = 'S' AND SUBSTRING(b.BALCO FROM 1 FOR 4) NOT IN ('3237', '3211') AND "
                         "a.VADEM > 0 AND CAST(a.VADEM AS NUMERIC(14,2)) - (CAST(COALESCE(a.VAPAG, 0) AS NUMERIC(14,2)) + "
                         "CAST(COALESCE(a.ANULA, 0) AS NUMERIC(14,2))) <> 0 " +
                         MontaFiltroDB("b", "AND") + " ORDER BY a.PKEMP");
                q.Open();
                // With emplace, a repeated PKEMP keeps the first sheet read.
                for (q.First(); !q.Eof(); q.Next())
                    extraAnterior.emplace(q.FieldByName("PKEMP").AsString(), q.FieldByName("FICHA").AsString());
                q.Close();
            }
            // Each current expense sheet by the previous-year number of its extra sheet (the first in order).
            std::map<std::string, int> fichaAtual;
            {
                datamodules::TQueryPrograma q(Conexao.get(), "CDS_AUX_TEMP");
                q.SetTransaction(&tr);
                q.SetSQL("select a.ficha, b.extra_ant from desdis a inner join extra b on b.extra = a.ficha_extra and "
                         "b.empresa=a.empresa and a.db=b.db " +
                         MontaFiltroDB("a", "where") + " ORDER BY b.EXTRA_ANT, a.FICHA");
                q.Open();
                // A sheet whose extra has no previous-year number cannot be matched and is
                // skipped. Where several sheets share a number the order by FICHA decides: 300 and
                // 310 for the same EXTRA_ANT give 300.
                for (q.First(); !q.Eof(); q.Next())
                    if (!q.FieldByName("EXTRA_ANT").IsNull())
                        fichaAtual.emplace(q.FieldByName("EXTRA_ANT").AsString(), q.FieldByName("FICHA").AsInteger());
                q.Close();
            }
            for (const Empenho& e : empenhos) {
                const auto ant = extraAnterior.find(e.pkempe);
                // The key is not among the previous year's open extra commitments, so this
                // commitment keeps its sheet.
                if (ant == extraAnterior.end()) continue;
                const auto atual = fichaAtual.find(ant->second);
                // Skips a commitment without a matching current sheet and one already on the right
                // sheet. The second case matters for the mark: an update that changes nothing
                // would set `corrigiu` and end in 'C'.
                if (atual == fichaAtual.end() || atual->second == e.ficha) continue;
                datamodules::TQueryPrograma u(Conexao.get(), "CDS_VERIFICA_TEMP");
                u.SetTransaction(&tr);
                u.SetSQL("UPDATE DESPES SET FICHA = :FICHA WHERE PK_DESPES = :PK " + filtro);
                u.ParamByName("FICHA").SetInteger(atual->second);
                u.ParamByName("PK").SetInteger(e.pk);
                u.ExecSQL();
                corrigiu = true;
            }
        }
        if (corrigiu) {
            // Written in the same transaction as the sheet changes, so 'C' is stored together with
            // them or not at all.
            marca("'C'", "COALESCE(CORR_EXTRA, '') <> 'C'", &tr);
            tr.Commit();
        } else {
            tr.Rollback();
            // The rollback does not reach the 'V', which was written outside `tr`, so it takes a
            // statement of its own to clear it. With NULL the conference can run again next time.
            marca("NULL", "CORR_EXTRA IS NOT NULL", nullptr);
        }
        ConexaoAnt->Close();
    } catch (const std::exception&) {
        // Three separate tries, so that a failing rollback still lets the connection be closed and
        // the mark be cleared.
        try {
            tr.Rollback();
        } catch (...) {
        }
        try {
            ConexaoAnt->Close();
        } catch (...) {
        }
        try {
            // An empty test clears the mark on the partition's rows whatever their value, since
            // the failure may have come before or after the 'V' was set.
            marca("NULL", "", nullptr);
        } catch (...) {
        }
        lista.push_back(kErroConferencia);
    }
}

// Runs the battery step by step over one shared query and returns the messages in display order;
// an empty list means that no step added anything. The order of the steps matters: several put
// blank lines in depending on what is already in the list. Errors of a selection go to the caller,
// whereas the conference turns its own into an entry.
std::vector<std::string> TVerificacoesCadastro::VERIFICACOES_COM_ERRO() {
    std::vector<std::string> lista;
    // The run's work query; freed with the run, the connections closed on every path.
    auto trabalho = std::make_unique<TTrioTrabalho>(Conexao.get(), "QRY_AUX_VERIFICA", "DSP_AUX_VERIFICA", "CDS_AUX_VERIFICA");
    // Destroyed before `trabalho`, which is declared earlier, so the reference is still valid. The
    // queries are freed first and the connections closed after them. The close is guarded because
    // an exception leaving a destructor would end the program.
    struct Fim {
        TVerificacoesCadastro& v;
        std::unique_ptr<TTrioTrabalho>& t;
        ~Fim() {
            t.reset();
            try {
                v.FechaConexoes();
            } catch (...) {
            }
        }
    } fim{*this, trabalho};
    db::Query& q = trabalho->Q;
    const bool comEmpresa = !Trim(Empresa).empty();
    // Limits a selection to the entity chosen in Empresa; a blank Empresa adds nothing. Steps 2, 8
    // and 9 use it, while the other selections are limited by the partition filter.
    auto empresa = [&](const std::string& alias) {
        return comEmpresa ? " AND " + alias + ".EMPRESA = :EMPRESA " : std::string();
    };
    // Runs a selection: the headings when it has rows, then one entry per row.
    auto seleciona = [&](const std::string& sql, const std::function<void(db::Query&)>& parametros) {
        // Leaves `q` open on the result, so whoever calls this directly reads the rows and then
        // closes it. Since `q` is shared, a new selection discards the previous one.
        q.Close();
        q.SetSQL(sql);
        // The parameter exists only in statements built with `empresa`, so it is looked for before
        // it is bound.
        if (comEmpresa && q.FindParam("EMPRESA")) q.ParamByName("EMPRESA").SetInteger(LeInteiro(Trim(Empresa)));
        if (parametros) parametros(q);
        q.Open();
    };
    auto lista_ = [&](const std::string& sql, const std::vector<std::string>& cabecalhos,
                      const std::function<std::string(db::Query&)>& entrada,
                      const std::function<void(db::Query&)>& parametros = {}) {
        seleciona(sql, parametros);
        // Straight after the open, Eof means no rows, so an empty selection adds no headings
        // either.
        if (!q.Eof()) lista.insert(lista.end(), cabecalhos.begin(), cabecalhos.end());
        for (q.First(); !q.Eof(); q.Next()) lista.push_back(entrada(q));
        // Taken before the close, while the result is still there. Step 4 uses it to decide on its
        // closing blank line.
        const bool achou = q.RecordCount() > 0;
        q.Close();
        return achou;
    };
    const std::string mexer = Mexer;

    // 1. Negative allotment balances.
    lista_("SELECT FICHA, EMPRESA, CAST(SATUA AS NUMERIC(14,2)) AS SATUA FROM DESDIS WHERE EXTRA = 'N' AND CAST(SATUA AS "
           "NUMERIC(14,2)) < 0 " +
               MontaFiltroDB("", "AND") + " ORDER BY EMPRESA, FICHA",
           {kUrgente, "  As seguintes fichas de despesa estão com SALDOS DE DOTAÇÃO NEGATIVOS!!!",
            "  Providencie a correção da dotação através de decretos de suplementação ou com anulação de empenhos!!!",
            "  Esse erro só ocorre em casos que o banco de dados esta com problemas estruturais e com triggers de "
            "verificação de saldos desligadas ou com mal funcionamento!!!",
            "  O banco deve ser enviado ao suporte técnico ou Representação para correção e inspeção para verificar possível "
            "correção do problema!!!",
            "  Após corrigir os saldos o script 8943 deve ser executado novamente até que o banco possa ser enviado para "
            "correção !!!",
            kUrgente},
           [](db::Query& r) {
               return "Ficha n.º " + r.FieldByName("FICHA").AsString() + " --- Entidade: " + r.FieldByName("EMPRESA").AsString() +
                      " --SALDO DE DOTAÇÃO " + Valor(r.FieldByName("SATUA"));
           });

    // 2. The year-end situation of the commitments, read three times.
    {
        // The position is taken at 31 December, bound as text such as "31.12.2020". Budget sheets
        // take part, and extra sheets only when BALCO starts with 3211. Nulls are summed as zero,
        // giving one row per commitment and entity.
        seleciona("SELECT CS.PKEMP, CS.NEMPG, CS.TPEM, DD.EMPRESA, CAST(SUM(COALESCE(CS.VADEM, 0)) AS NUMERIC(15,2)) AS VADEM, "
                  "CAST(SUM(COALESCE(CS.VALIQ, 0)) AS NUMERIC(15,2)) AS VALIQ, CAST(SUM(COALESCE(CS.VAPAG, 0)) AS "
                  "NUMERIC(15,2)) AS VAPAG FROM CALCULA_SITUACAO(:DATA) CS INNER JOIN DESDIS DD ON DD.FICHA = CS.FICHA AND "
                  "DD.DB = CS.DB WHERE (DD.EXTRA = 'N' OR (DD.EXTRA = 'S' AND DD.BALCO LIKE '3211%')) " +
                      empresa("DD") + MontaFiltroDB("DD", "AND") +
                      " GROUP BY CS.PKEMP, CS.NEMPG, CS.TPEM, DD.EMPRESA ORDER BY CS.PKEMP, CS.NEMPG, CS.TPEM, DD.EMPRESA",
                  [&](db::Query& r) { r.ParamByName("DATA").SetString("31.12." + mexer); });
        struct Situacao {
            std::string nempg, tpem, empresa;
            // The first three come from the query, the other five are computed from them below.
            db::Decimal vadem, valiq, vapag, aprocessar, apagar, aliquidar, processado, nprocessado;
        };
        std::vector<Situacao> linhas;
        // Kept in memory because three passes follow, each with its own test and heading, from a
        // single run of the procedure.
        for (q.First(); !q.Eof(); q.Next()) {
            Situacao s{q.FieldByName("NEMPG").AsString(), q.FieldByName("TPEM").AsString(), q.FieldByName("EMPRESA").AsString(),
                       q.FieldByName("VADEM").AsDecimal(), q.FieldByName("VALIQ").AsDecimal(), q.FieldByName("VAPAG").AsDecimal(),
                       {}, {}, {}, {}, {}};
            // With 1000 committed, 600 liquidated and 250 paid: 350 liquidated and unpaid, 750
            // still to pay, 400 not yet liquidated, then processed 750 - 400 = 350 and not
            // processed 750 - 350 = 400.
            s.aprocessar = s.valiq - s.vapag;
            s.apagar = s.vadem - s.vapag;
            s.aliquidar = s.vadem - s.valiq;
            s.processado = s.apagar - s.aliquidar;
            s.nprocessado = s.apagar - s.aprocessar;
            linhas.push_back(s);
        }
        q.Close();
        // Adds the heading just before the first matching row, so a pass without matches leaves no
        // trace in the list.
        auto passo = [&](const std::function<bool(const Situacao&)>& filtro, const std::string& cabecalho,
                         const std::function<std::string(const Situacao&)>& entrada) {
            bool primeiro = true;
            for (const Situacao& s : linhas) {
                if (!filtro(s)) continue;
                if (primeiro) lista.push_back(cabecalho);
                primeiro = false;
                lista.push_back(entrada(s));
            }
        };
        // One commitment may appear in several passes: 150 committed, 100 liquidated and 120 paid
        // gives -20 processed, which is listed here and again in the next pass.
        passo([](const Situacao& s) { return s.apagar.Sign() < 0 || s.processado.Sign() < 0 || s.nprocessado.Sign() < 0; },
              "Inconsistência encontrada com o valor a pagar dos seguintes empenhos! Tire a situação do empenho e verifique a "
              "possível solução!",
              [](const Situacao& s) {
                  return "EMPENHO:" + s.nempg + " A PAGAR:" + Valor(s.apagar) + " A PAGAR PROCESSADO:" + Valor(s.processado) +
                         " A PAGAR NÃO PROCESSADO: " + Valor(s.nprocessado);
              });
        passo([](const Situacao& s) { return s.aprocessar.Sign() < 0; },
              "Inconsistência encontrada com o valor a pagar processado dos seguintes empenhos! Tire a situação do empenho e "
              "verifique a possível solução!",
              [](const Situacao& s) {
                  // The test is on `aprocessar` and the text shows `processado`; both come to
                  // liquidated minus paid, so the amount shown is the negative one.
                  return "ENTIDADE:" + s.empresa + "->   EMPENHO:" + s.nempg +
                         "     VALOR A PAGAR PROCESSADO ESTÁ NEGATIVO:" + Valor(s.processado);
              });
        passo([](const Situacao& s) { return s.aliquidar.Sign() < 0; },
              "Inconsistência encontrada com o valor Liquidado maior que o empenhado dos seguintes empenhos! Tire a situação "
              "do empenho e verifique a possível solução!",
              [](const Situacao& s) {
                  // The number is padded to six digits: "42" gives "000042", while "1234567" is
                  // longer and stays as it is.
                  const std::string n = s.nempg.size() < 6 ? std::string(6 - s.nempg.size(), '0') + s.nempg : s.nempg;
                  // One list entry holding several display lines, parted by carriage returns.
                  return "ENTIDADE:" + s.empresa + "->   EMPENHO:" + n + "/" + s.tpem + "\r     EMPENHADO:" + Valor(s.vadem) +
                         "\r     LIQUIDADO:" + Valor(s.valiq) + "\r\r";
              });
    }

    // The year's first and last day (the year as stored, read as a number here).
    const int ano = Ano();
    // Shared by steps 3 and 4, whose statements both name INICIO and FIM. Their tests are strict,
    // so 1 January and 31 December themselves are inside the year.
    auto datas = [&](db::Query& r) {
        r.ParamByName("INICIO").SetDate(PrimeiroDia(ano));
        r.ParamByName("FIM").SetDate(UltimoDia(ano));
    };
    // 3. Revenue entries outside the year.
    const std::string particao = MontaFiltroDB("", "AND");
    // The partition filter starts with AND, so it is repeated inside both arms of the OR to hold
    // for early and late entries alike. An entry without a date satisfies neither test and is not
    // listed. There are no headings because each message carries its own explanation.
    lista_("SELECT NLANC, FICHA, DTLAN FROM RECEIT WHERE ((DTLAN < :INICIO " + particao + ") OR (DTLAN > :FIM " + particao +
               ")) ORDER BY DTLAN, NLANC",
           {},
           [](db::Query& r) {
               return "Receita Numero " + r.FieldByName("NLANC").AsString() + " no dia " +
                      db::FormatDateBR(r.FieldByName("DTLAN").AsDate()) +
                      "! Não podem haver receitas efetuadas fora do exercício! Altere a data ou zere a receita!";
           },
           datas);
    // 4. Commitments outside the year.
    if (lista_("SELECT DESPES.NEMPG, DESPES.TPEM, DESPES.DATAE, DESPES.VADEM FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = "
               "DESPES.FICHA AND DESDIS.DB = DESPES.DB WHERE DESDIS.EXTRA = 'N' AND (DESPES.DATAE < :INICIO OR DESPES.DATAE > "
               ":FIM) " +
                   MontaFiltroDB("DESDIS", "AND") + " ORDER BY DESPES.NEMPG",
               {"", "ERRO:EXISTEM EMPENHOS COM DATA FORA DO EXERCÍCIO!",
                "SOLUÇÃO: Altere a data dos empenhos abaixo para o data correta ou zere o valor do empenho!"},
               [](db::Query& r) {
                   return "Empenho Numero " + r.FieldByName("NEMPG").AsString() + "-" + r.FieldByName("TPEM").AsString() +
                          " no valor de " + Valor(r.FieldByName("VADEM")) + " !";
               },
               datas))
        lista.push_back("");
    // Sets off what came before, from whichever of the steps so far. The test keeps an empty list
    // empty, so a run without findings is not turned into blank lines.
    if (!lista.empty()) lista.insert(lista.end(), 3, "");
    // 5. Extra-budgetary commitments on budget sheets.
    lista_("SELECT A.NEMPG, b.EMPRESA FROM DESPES A INNER JOIN DESDIS b ON b.FICHA = A.FICHA AND b.DB = A.DB WHERE A.TPEM = "
           "'EX' AND b.EXTRA = 'N' " +
               MontaFiltroDB("b", "AND") + " ORDER BY b.FICHA, A.NEMPG",
           {"Os seguintes empenhos estão classificadas com fichas Orçamentárias e com o Tipo do Empenho Extra-Orçamentário!!! ",
            "Entre na tela de empenho e efetue a alteração ou reincorpore!!! "},
           [](db::Query& r) {
               return "Empenho n.º " + r.FieldByName("NEMPG").AsString() + " - Entidade: " + r.FieldByName("EMPRESA").AsString();
           });
    // 6. Paid payment orders without commitments.
    lista_("SELECT a.ORDPGSEQ, a.EMPRESA FROM ORDPAG a WHERE a.COMP = 'S' AND NOT EXISTS (SELECT 1 FROM SUBORD s WHERE "
           "s.ORDPG = a.ORDPG AND s.DB = a.DB) " +
               MontaFiltroDB("a", "AND") + " ORDER BY a.ORDPGSEQ",
           {"As seguintes Ordens de Pagamento estão pagas e não constam os empenhos!!! ",
            "Entre na Ordem de Pagamento (tecla F10) e efetue a correção!!! "},
           [](db::Query& r) {
               // The number shown is ORDPGSEQ, whereas the search for the order's commitments in
               // SUBORD goes by ORDPG.
               return "Ordem de Pagamento n.º " + r.FieldByName("ORDPGSEQ").AsString() + " - Entidade: " +
                      r.FieldByName("EMPRESA").AsString();
           });
    // 7. The variation control of revenue sheets.
    if (PCASP == "S")
        lista_("SELECT A.FICHA, B.CODRE, A.EMPRESA FROM RECDIS A INNER JOIN RECORC B ON B.FICHA = A.FICHA AND B.DB = A.DB "
               "WHERE COALESCE(A.CONTR_VARIACAO, '0') <> COALESCE(B.CONTR_VARIACAO, '0') AND EXISTS (SELECT 1 FROM RECTAB R "
               "WHERE R.CODRE = A.CODRE AND R.DB = A.DB) " +
                   MontaFiltroDB("A", "AND") + " ORDER BY A.FICHA",
               {"As seguintes Fichas de Receita estão com o Controle de Variação divergente do Orçamento com o Contas!!! "},
               [](db::Query& r) {
                   // A missing control counts as '0' on both sides, so null against '0' is no
                   // divergence. Sheets whose CODRE is not in RECTAB are left out of the
                   // comparison.
                   return "Ficha n.º " + r.FieldByName("FICHA").AsString() + "-" + r.FieldByName("CODRE").AsString() +
                          " --- Entidade: " + r.FieldByName("EMPRESA").AsString();
               });
    // 8. Excluded economic categories (SP, 2020).
    if (UF == "SP" && mexer == "2020")
        lista_("SELECT A.NEMPG, A.FICHA, T.CATEC FROM DESPES A INNER JOIN TABCATEC T ON T.CATEGORIA = A.CATEGORIA AND T.GRUPO "
               "= A.GRUPO AND T.MODALIDADE = A.MODALIDADE AND T.ELEMENTO = A.ELEMENTO AND T.DESDOBRO = A.DESDOBRO AND T.DB = "
               "A.DB INNER JOIN DESDIS C ON C.FICHA = A.FICHA AND C.DB = A.DB WHERE COALESCE(T.EXCLUIDO, 'N') = 'S' " +
                   empresa("C") + MontaFiltroDB("A", "AND") + " ORDER BY A.NEMPG",
               {"Os Empenhos abaixo estão com Categoria Econômica inválida para o MURAVE!!! "}, [](db::Query& r) {
                   // The five parts of the classification, from category to breakdown, must all
                   // match a TABCATEC row marked as excluded; a null mark counts as not excluded.
                   return "Empenho n.º " + r.FieldByName("NEMPG").AsString() + "- Ficha: " + r.FieldByName("FICHA").AsString() +
                          " --- Categoria: " + r.FieldByName("CATEC").AsString();
               });
    // 9. National natures missing from the year's matrix (a year that is no number reads as 0).
    int anoOuZero = 0;
    // Only a failed conversion is absorbed: the year becomes 0 and step 9 is passed over, instead
    // of the whole run ending here.
    try {
        anoOuZero = LeInteiro(mexer);
    } catch (const os::ErroConversao&) {
        anoOuZero = 0;
    }
    if (anoOuZero > 2018) {
        // The natures come through another connection than the sheets, so they are collected in a
        // set and compared here rather than joined in SQL.
        std::set<std::string> naturezas;
        {
            // Declared before the query `n`, hence destroyed after it: the query is freed first,
            // then the connection is closed, also when the reading fails.
            struct Desliga {
                db::Connection& c;
                ~Desliga() {
                    try {
                        c.Close();
                    } catch (...) {
                    }
                }
            } desliga{*ConexaoPCASP};
            datamodules::TQueryPrograma n(ConexaoPCASP.get(), "QrNaturezasSTN");
            n.SetSQL("select catec from tabcatec where uf = 'ZZ' and ano = :ANO");
            n.ParamByName("ANO").SetString(mexer);
            n.Open();
            // Trimmed so that padding in CATEC cannot keep a key from matching.
            for (n.First(); !n.Eof(); n.Next()) naturezas.insert(Trim(n.FieldByName("CATEC").AsString()));
            n.Close();
        }
        // With no natures loaded for the year there is nothing to compare with, and each sheet
        // that has a CATEC_STN would be reported; the check is skipped instead.
        if (!naturezas.empty()) {
            seleciona("SELECT A.EMPRESA, A.FICHA, A.CATEC, A.CATEC_STN FROM DESDIS A WHERE A.CATEC_STN IS NOT NULL " +
                          empresa("A") + MontaFiltroDB("A", "AND") + " ORDER BY A.FICHA",
                      {});
            bool primeiro = true;
            for (q.First(); !q.Eof(); q.Next()) {
                const std::string stn = q.FieldByName("CATEC_STN").AsString();
                std::string chave;
                for (char c : Trim(stn))
                    if (c != '.') chave += c;
                chave += "00";
                if (naturezas.count(chave)) continue;
                if (primeiro) {
                    lista.push_back("As seguintes Fichas de Despesa estão com a Natureza da Despesa STN (MSC) que não existe na "
                                    "MSC de " +
                                    mexer + "!!!");
                    lista.push_back("Corrija ou limpe a Natureza da Despesa STN no cadastro da ficha.");
                    primeiro = false;
                }
                // Shows the nature as stored, with its dots, so that it can be recognised in the
                // sheet's form.
                lista.push_back("Ficha n.º " + q.FieldByName("FICHA").AsString() + " --- Entidade: " +
                                q.FieldByName("EMPRESA").AsString() + " --- Natureza: " + q.FieldByName("CATEC").AsString() +
                                " --- Natureza STN: " + stn);
            }
            q.Close();
        }
    }
    // 10. Withholdings of a liquidation not carried to its instalments.
    {
        // Takes instalments with a positive DESCO for which DESCSUB has no row at all; a partial
        // set of withholdings is not detected here. Entities marked as incorporated are left out,
        // and a null mark counts as not incorporated.
        seleciona("SELECT E.EMPRESA, D.NEMPG, D.TPEM, L.NUMSUB AS NUMSUB_LIQ, dessub.NUMSUB AS NUMSUB_PARC, dessub.DESCO FROM "
                  "DESSUB dessub INNER JOIN VIEWLIQ L ON L.PK_VIEWLIQ = dessub.FK_VIEWLIQ INNER JOIN DESPES D ON D.PK_DESPES = "
                  "L.FK_DESPES INNER JOIN DESDIS F ON F.PK_DESDIS = D.FK_DESDIS INNER JOIN TABEMPRESA E ON E.EMPRESA = "
                  "F.EMPRESA AND E.DB = F.DB WHERE dessub.DESCO > 0 AND NOT EXISTS (SELECT 1 FROM DESCSUB X WHERE X.FK_DESSUB "
                  "= dessub.PK_DESSUB) AND COALESCE(E.INCORPORADO, 'N') <> 'S' " +
                      MontaFiltroDB("dessub", "AND") + " ORDER BY E.EMPRESA, D.NEMPG",
                  {});
        if (!q.Eof()) {
            // Parts this block from earlier findings without starting the list with a blank line.
            if (!lista.empty()) lista.push_back("");
            lista.insert(lista.end(),
                         {kUrgente, "      As Liquidações e Parcelas listadas abaixo apresentam divergências nas retenções ",
                          "  a princípio informadas na liquidação e que NÃO foram transportadas para a Parcela. ",
                          "  Favor revisar as mesmas e fazer os ajustes na(s) Parcela(s) incluindo a(s) retenção(ões) ",
                          "  necessária(s). Essa divergência afeta a Ordem de Pagamento, Baixa Empenho e Borderô também."});
            for (q.First(); !q.Eof(); q.Next())
                lista.push_back("  - Entidade: " + std::to_string(q.FieldByName("EMPRESA").AsInteger()) + " Liquidação " +
                                q.FieldByName("TPEM").AsString() + " " + q.FieldByName("NEMPG").AsString() + "/" +
                                std::to_string(q.FieldByName("NUMSUB_LIQ").AsInteger()) + " Parc. " +
                                std::to_string(q.FieldByName("NUMSUB_PARC").AsInteger()) +
                                ", valor descontos não encontrados na parcela R$ " +
                                q.FieldByName("DESCO").AsDecimal().Format(2, ',', '\0') + " ");
            // Closes the frame opened by the headings, so it belongs inside the test for rows.
            lista.push_back(kUrgente);
        }
        // Closed before the conference, which works with its own queries. Since that comes after
        // these steps, their entries show the commitments on the sheets they had before its
        // corrections.
        q.Close();
    }
    // 11. The conference of the extra commitments carried over.
    ConferenciaEmpenhosExtras(lista);
    // 12. The accounts module against the budget module (RR from 2018), within the partition.
    if (UF == "RR" && ano > 2017) {
        // Each column feeds the comparison, the S/N flag and the phrase of the message. The
        // phrases are joined in this order; the last one ends in a full stop and the others in a
        // comma, which the clean-up of the message relies on.
        static const std::pair<const char*, const char*> campos[] = {
            {"FONINDUSO", " \"Identificador de Uso\" da Fonte de Recurso (IDUSO),"},
            {"FONCODIGO", " \"Código\" da Fonte de Recurso,"},
            {"FONGRUPO", " \"Grupo\" da Fonte de Recurso,"},
            {"FONRO", " \"Detalhamento\" da Fonte de Recurso (FONRO),"},
            {"VINGRUPO", " \"Grupo\" do Código de Aplicação,"},
            {"VINCODIGO", " \"Código\" do Código de Aplicação."}};
        // Builds one half of the union: the sheets of an accounts table joined to their budget
        // sheet, with a flag per column. Both tables must have the six columns, and the halves
        // share the same column list, as UNION ALL needs.
        auto parte = [&](const char* tipo, const char* contas, const char* orcamento) {
            std::string sql = std::string("SELECT '") + tipo + "' AS TIPO, a.FICHA";
            std::string difere;
            for (const auto& [c, frase] : campos) {
                // A null on either side makes the comparison unknown, so the flag is 'N' and, in
                // the WHERE, the column does not count as a difference.
                sql += std::string(", IIF(a.") + c + " <> b." + c + ", 'S', 'N') AS " + c + "_DIFERENTE";
                difere += std::string(difere.empty() ? "" : " OR ") + "a." + c + " <> b." + c;
            }
            return sql + " FROM " + contas + " a INNER JOIN " + orcamento + " b ON b.FICHA = a.FICHA AND b.DB = a.DB WHERE (" +
                   difere + ") " + MontaFiltroDB("a", "AND");
        };
        // A union is sorted by column position: 1 is the type and 2 the sheet.
        seleciona(parte("RECEITA", "RECDIS", "RECORC") + " UNION ALL " + parte("DESPESA", "DESDIS", "DESORC") + " ORDER BY 1, 2",
                  {});
        struct Divergencia {
            std::string tipo, entrada;
        };
        std::vector<Divergencia> divergencias;
        for (q.First(); !q.Eof(); q.Next()) {
            std::string e = "Ficha " + q.FieldByName("FICHA").AsString() + ":";
            for (const auto& [c, frase] : campos)
                if (q.FieldByName(std::string(c) + "_DIFERENTE").AsString() == "S") e += frase;
            // A message whose last phrase is not that of VINCODIGO ends in a comma, which becomes
            // a full stop. If only FONCODIGO differs on sheet 12, the entry reads: Ficha 12:
            // "Código" da Fonte de Recurso.
            if (!e.empty() && e.back() == ',') e.back() = '.';
            divergencias.push_back({Trim(q.FieldByName("TIPO").AsString()), e});
        }
        q.Close();
        // Expense sheets are listed first, then revenue sheets. The headings need the type, so the
        // rows are gone through once for each.
        for (const auto& [tipo, nome] : {std::pair<const char*, const char*>{"DESPESA", "Despesa"}, {"RECEITA", "Receita"}}) {
            bool primeiro = true;
            for (const Divergencia& d : divergencias) {
                if (d.tipo != tipo) continue;
                if (primeiro) {
                    // Checked when the heading is written, so the revenue block is also parted
                    // from the expense block before it.
                    if (!lista.empty()) lista.push_back("");
                    lista.push_back(std::string("As seguintes Fichas da ") + nome +
                                    " estão com informações divergentes no módulo contas e no módulo orçamento:");
                    primeiro = false;
                }
                lista.push_back(d.entrada);
            }
        }
    }
    return lista;
}

}  // namespace qvor::rules
