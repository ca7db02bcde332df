// The main data module's shared components besides the connections: the chart's revenue and expense
// accounts, the revenue queries, the budget bodies and units, the planning tables, the reconcile
// message and publishing to the transparency portal.
#include "DataModules/tdm/BaseDados.h"

#include "DataModules/UCadCli.h"
#include "shell/messages/Mensagens.h"

namespace qvor::datamodules {

namespace {

using AcaoReconcilia = db::UpdateErrorAction;

}  // namespace

// The reconcile event of most shared queries: message R, the row is skipped (stays pending).
db::UpdateErrorAction TDM::ReconciliaComMensagemR(db::Query&, const db::UpdateError& e, db::UpdateStatus) {
    // Only the message text of the error is used; row and status play no part, so a refused
    // deletion stays pending just like a refused insert or change.
    shell::MostraMensagem(TDM::MensagemR(e.message), ui::TipoDialogo::Informacao, ui::Botoes{ui::Botao::OK});
    return AcaoReconcilia::Skip;
}

// Each query gets one of three reconcile handlers, and the groups below do not overlap. Moving a
// query to another group changes what happens to its refused rows, which AplicaAtualizacoes relies
// on when it reports errors.
void TDM::DefineEventosComponentes() {
    // The handlers keep a pointer to this module, so they must not be called after it is gone. The
    // helper for the restriction look-ups is built anew for each error and lives only while the
    // message is handled.
    auto erroBanco = [this](const std::string& texto) {
        TConsultasRestricaoTDM consultas(*this);
        shell::TrataErroRestricao(texto, &consultas);
    };
    // The database-error message; a refused deletion is undone, any other row stays pending to be corrected.
    auto reconciliaCorrige = [erroBanco](db::Query&, const db::UpdateError& e, db::UpdateStatus status) {
        erroBanco(e.message);
        return status == db::UpdateStatus::Deleted ? AcaoReconcilia::Cancel : AcaoReconcilia::Skip;
    };
    // Unlike reconciliaCorrige, this one ignores the status: a refused deletion is also kept
    // pending instead of being undone.
    auto reconciliaSalta = [erroBanco](db::Query&, const db::UpdateError& e, db::UpdateStatus) {
        erroBanco(e.message);
        return AcaoReconcilia::Skip;
    };
    // The casts bring the members to one common pointer type, which the braced list needs in order
    // to be iterated.
    for (db::Query* q : {static_cast<db::Query*>(&QrAux), static_cast<db::Query*>(&QrGeral),
                         static_cast<db::Query*>(&QrAux3), static_cast<db::Query*>(&cdsRetornaEnt),
                         static_cast<db::Query*>(&QrBalcoRec), static_cast<db::Query*>(&QrBalcoDes),
                         static_cast<db::Query*>(&CdsEntidade), static_cast<db::Query*>(&CDS_UO),
                         static_cast<db::Query*>(&CDS_UE)})
        q->SetOnUpdateError(ReconciliaComMensagemR);
    for (db::Query* q : {static_cast<db::Query*>(&CdsConpla_Tce), static_cast<db::Query*>(&QrCliente),
                         static_cast<db::Query*>(&CdsCatec), static_cast<db::Query*>(&CdsElemento),
                         static_cast<db::Query*>(&cdsEnt)})
        q->SetOnUpdateError(reconciliaCorrige);
    // the revenue queries: a refused post is aborted after the message, a refused row skipped
    for (db::Query* q : {static_cast<db::Query*>(&cdsTabela), static_cast<db::Query*>(&CdsDescontos),
                         static_cast<db::Query*>(&CdsRecorc)})
        q->SetOnUpdateError(reconciliaSalta);
    // This event belongs to posting a row into the dataset, before anything is sent to the
    // database; the handler set above deals with the later refusal by the database. cdsTabela
    // takes part only in the latter.
    for (db::Query* q : {static_cast<db::Query*>(&CdsDescontos), static_cast<db::Query*>(&CdsRecorc)})
        q->SetOnPostError([erroBanco](db::Dataset&, const std::exception& e) {
            erroBanco(e.what());
            return db::PostErrorAction::Abort;
        });

    // the chart's revenue and expense accounts come ordered by account
    for (db::Query* q : {static_cast<db::Query*>(&QrBalcoRec), static_cast<db::Query*>(&QrBalcoDes)})
        q->SetAfterOpen([](db::Dataset& d) { d.SetIndexFieldNames("BALCO"); });
    // the scratch queries leave no order behind for their next user
    for (db::Query* q : {static_cast<db::Query*>(&QrAux), static_cast<db::Query*>(&cdsTabAnt)})
        q->SetBeforeClose([](db::Dataset& d) { d.SetIndexFieldNames(""); });
    // Here the order is dropped after closing, not before, so the dataset is already closed when
    // its index fields are emptied.
    cdsCorrelacao.SetAfterClose([](db::Dataset& d) { d.SetIndexFieldNames(""); });

    // the budget body's code: power followed by body, kept current when a row is posted
    CDS_UO.SetBeforePost([](db::Dataset& d) {
        // The result has to match the column that the select builds as PODER||ORGAO: power "01"
        // and body "02" give "0102". If the open query has no UO column, nothing is written and
        // the post goes on.
        if (db::Field* uo = d.FindField("UO"))
            uo->SetString(d.FieldByName("PODER").AsString() + d.FieldByName("ORGAO").AsString());
    });

    // fields of the design
    using C = db::FieldSettings;
    // Settings come out in the order of the names given, which the index-based changes to the
    // discounts further down depend on. A required name that is missing from the first list has no
    // effect.
    auto campos = [](std::initializer_list<const char*> nomes, std::initializer_list<const char*> obrigatorios = {}) {
        std::vector<C> r;
        for (const char* n : nomes) {
            C c;
            c.name = n;
            // One side is turned into a std::string so that the characters are compared; two plain
            // pointers would compare addresses.
            for (const char* o : obrigatorios)
                if (std::string(o) == n) c.required = true;
            r.push_back(std::move(c));
        }
        return r;
    };
    CdsConpla_Tce.SetFieldSettings(
        campos({"BALCO", "TITCO", "D_C", "CREDIT", "DEBIT", "SALDO", "TIPO", "GRUPO", "ESPECIFIC", "FUNCAO"}, {"BALCO"}));
    CdsCatec.SetFieldSettings(campos({"CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "CATEC", "NOME"},
                                     {"CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "NOME"}));
    cdsXML_DB.SetFieldSettings(campos({"NOMEARQUIVO", "ARQUIVO"}, {"NOMEARQUIVO"}));
    CdsArqMurave.SetFieldSettings(
        campos({"CODIGO", "TABELA", "CHAVE", "CHAVE2", "CHAVE3", "USUARIO", "DATA", "HORA", "ARQUIVO"}, {"CODIGO"}));
    CdsConfig_QVOR.SetFieldSettings(
        campos({"MODULO", "PARAMETRO", "DESCRICAO", "VALOR", "TIPO", "VALORESVALIDOS", "DETALHAMENTO"}));
    CdsVincDetalhe.SetFieldSettings(campos({"VINGRUPO", "VINCODIGO", "DETALHE"}));
    for (db::Query* q : {static_cast<db::Query*>(&cdsLogo), static_cast<db::Query*>(&qrLogo)})
        q->SetFieldSettings(campos({"LOGO", "MOSTRA"}));
    auto descontos = campos({"CODRE_REF", "CODRE", "VINGRUPO", "VINCODIGO", "VALOR"});
    // Position 1 is CODRE and position 4 is VALOR in the list just above; inserting or reordering
    // names there would move the mask and the format to other fields. The mask groups ten digits
    // as 4, 2, 2 and 2.
    descontos[1].editMask = "0000\\.00\\.00\\.00;1;_";
    descontos[4].displayFormat = "#,##0.00";
    CdsDescontos.SetFieldSettings(std::move(descontos));
}

// Sets up what does not depend on the partition: events, the connection's parameters and the
// columns of the in-memory tables. Fields are added without clearing a table first, so the code
// expects tables that have none yet. SQL texts with a partition condition belong to
// DefineSQLParticao.
void TDM::DefineComponentes() {
    DefineEventosComponentes();
    ConexaoZJK.SetName("ConexaoZJK");
    // Host and port stand both in this text and in the extra parameters below; a change has to be
    // made in both places.
    ConexaoZJK.Params().database = "localhost/211:";
    ConexaoZJK.Params().SetExtra("DriverID", "DataSnap");
    ConexaoZJK.Params().SetExtra("Server", "localhost");
    ConexaoZJK.Params().SetExtra("Port", "211");

    // Without cached updates a posted row goes straight to the database, so these queries collect
    // nothing for AplicaAtualizacoes to send.
    for (db::Query* q : {static_cast<db::Query*>(&cdsAux2), static_cast<db::Query*>(&cdsAux3),
                         static_cast<db::Query*>(&QrAux2), static_cast<db::Query*>(&QrAux3),
                         static_cast<db::Query*>(&cdsPcaspAux)})
        q->SetCachedUpdates(false);

    using T = db::FieldType;
    // Each entry is a name with its type and size; the size matters for texts and is 0 for
    // numbers.
    auto campos = [](db::MemTable& t, std::initializer_list<std::pair<const char*, std::pair<T, int>>> lista) {
        for (const auto& [nome, tipo] : lista) t.AddField(nome, tipo.first, tipo.second);
    };
    // The four columns are numbered from 1: the prefix "ANO" gives ANO1, ANO2, ANO3 and ANO4.
    auto serie = [](db::MemTable& t, const char* prefixo, T tipo) {
        for (int i = 1; i <= 4; ++i) t.AddField(std::string(prefixo) + std::to_string(i), tipo);
    };
    // UO and UE are texts of 4 and 6 characters here but integers in CdsPrograma and the action
    // tables. Moving a value between them needs a conversion, and leading zeros do not survive in
    // the integer columns.
    campos(CdsTempPPA, {{"ORGAO", {T::Integer, 0}}, {"UO", {T::String, 4}}, {"UE", {T::String, 6}},
                        {"FUNCAO", {T::String, 2}}, {"SUBFUNCAO", {T::String, 3}}, {"PROJATIV", {T::String, 4}},
                        {"PROGRAMA", {T::String, 4}}});
    serie(CdsTempPPA, "META", T::Float);
    serie(CdsTempPPA, "ANO", T::Float);
    campos(CdsPrograma, {{"CODPROG", {T::Integer, 0}}, {"ORGAO", {T::Integer, 0}}, {"UO", {T::Integer, 0}},
                         {"UE", {T::Integer, 0}}, {"EMPRESA", {T::Integer, 0}}, {"UG", {T::Integer, 0}},
                         {"PROGRAMA", {T::String, 4}}, {"NOMEPROGRAMA", {T::String, 100}},
                         {"OBJETIVO", {T::String, 255}}, {"JUSTIFICATIVA", {T::String, 255}},
                         {"TOTALPROG", {T::Float, 0}}, {"TIPOPROGRAMA", {T::String, 1}}, {"OPERACAO", {T::String, 1}},
                         {"LOCAL", {T::String, 6}}});
    campos(CdsMetasPPA, {{"CODPROG", {T::Integer, 0}}, {"codmeta", {T::String, 20}}, {"codtce", {T::Integer, 0}},
                         {"INDICADOR", {T::String, 255}}, {"UNIDADEMEDIDA", {T::String, 100}},
                         {"INDICER", {T::Float, 0}}, {"INDICEF", {T::Float, 0}}});
    serie(CdsMetasPPA, "ANO", T::Float);
    campos(CdsAcao, {{"PROJATIV", {T::String, 4}}, {"NOME", {T::String, 100}}, {"TIPOACAO", {T::String, 20}},
                     {"INDICADOR", {T::String, 100}}, {"UNIDADEMEDIDA", {T::String, 100}}, {"OPERACAO", {T::String, 1}}});
    // The three counts are Float columns like the totals beside them, so the whole row has one
    // numeric type.
    campos(Sumario, {{"QTDPROGRAMAS", {T::Float, 0}}, {"QTDACAO", {T::Float, 0}}, {"QTDDADOSACAO", {T::Float, 0}},
                     {"TOTALRECEITA", {T::Float, 0}}, {"TOTALPROGRAMA", {T::Float, 0}}, {"TOTALACAO", {T::Float, 0}}});
    // Both tables are built by the same loop and so have identical columns in the same order. A
    // column added for one of them should be added here, for both.
    for (db::MemTable* t : {&CdsDadosAcao, &CdsTempDadosAcao}) {
        campos(*t, {{"ORGAO", {T::Integer, 0}}, {"UO", {T::Integer, 0}}, {"UE", {T::Integer, 0}},
                    {"CODACAO", {T::Integer, 0}}, {"EMPRESA", {T::Integer, 0}}, {"CODACAOMETA", {T::Integer, 0}},
                    {"PROGRAMA", {T::String, 4}}, {"FUNCAO", {T::String, 2}}, {"SUBFUNCAO", {T::String, 3}},
                    {"PROJATIV", {T::String, 4}}});
        // Goal and value alternate, META1, VALOR1, META2, VALOR2, whereas two calls of serie would
        // place all four goals before the values. Code that reads by position depends on this.
        for (int i = 1; i <= 4; ++i) {
            t->AddField("META" + std::to_string(i), T::Float);
            t->AddField("VALOR" + std::to_string(i), T::Float);
        }
        campos(*t, {{"FUNCIONAL", {T::String, 30}}, {"OPERACAO", {T::String, 1}}, {"UNIDORC", {T::String, 6}}});
    }
    campos(CdsReceita, {{"CODIGO", {T::String, 20}}, {"RECEITADEDUCAO", {T::String, 20}}, {"TIPO", {T::String, 20}}});
    serie(CdsReceita, "ANO", T::Float);
    campos(CdsCadIndicador, {{"CodigoIndicador", {T::String, 20}}, {"NumeroPrograma", {T::String, 4}},
                             {"NomeIndicador", {T::String, 100}}, {"UnidadeMedida", {T::String, 15}}});
    // The parent's single column has the name, type and length of the one in CdsCadIndicador, so
    // the two can be matched on it.
    campos(CdsCadIndicadorPai, {{"NumeroPrograma", {T::String, 4}}});
}

// The SQL texts that carry the partition condition, set once the partition is known.
void TDM::DefineSQLParticao() {
    // Shorthand for the partition condition joined with AND, used inside joins, subqueries and
    // conditions that already have a WHERE. Statements without a condition of their own call
    // FiltraDB with "WHERE" instead.
    auto P = [this](const char* alias) { return FiltraDB(alias, "AND"); };
    // The first digit of the account separates the two queries: 4 for revenue, 3 for expense. No
    // ORDER BY is needed, since the after-open event sorts both by BALCO.
    QrBalcoRec.SetSQL("SELECT * FROM CONPLA_TCE WHERE BALCO LIKE '4%'");
    QrBalcoDes.SetSQL("SELECT * FROM CONPLA_TCE WHERE BALCO LIKE '3%'");
    CdsDescontos.SetSQL("SELECT * FROM RECORC_DEDUCOES" + FiltraDB("RECORC_DEDUCOES", "WHERE"));
    // The partition conditions of the looked-up tables stand in the ON clauses. In the WHERE
    // clause they would drop the RECORC rows that have no match, which the left joins are there to
    // keep. ORDER BY 2 means the second result column, so a column placed before RECORC.* would
    // change the sorting.
    CdsRecorc.SetSQL(
        "SELECT  RECORC. *, RECTAB.NOMRE, RECTAB.NIVEL, VINGRUPO.VINGRUPONOME,\r\n"
        "        VINCODIGO.VINCODIGONOME, TABEMPRESA.NOME, FONGRUPO.FONGRUPODESC, FONCODIGO.FONCODIGODESC, FONINDUSO.DESCRICAO\r\n"
        "FROM  RECORC\r\n"
        "LEFT JOIN  RECTAB ON RECTAB.CODRE=RECORC.CODRE" + P("RECTAB") + "\r\n"
        "LEFT JOIN VINGRUPO ON VINGRUPO.VINGRUPO=RECORC.VINGRUPO" + P("VINGRUPO") + "\r\n"
        "LEFT JOIN VINCODIGO ON VINCODIGO.VINCODIGO=RECORC.VINCODIGO AND VINCODIGO.VINGRUPO=RECORC.VINGRUPO" +
        P("VINCODIGO") + "\r\n"
        "LEFT JOIN TABEMPRESA ON RECORC.EMPRESA=TABEMPRESA.EMPRESA" + P("TABEMPRESA") + "\r\n"
        "LEFT JOIN FONGRUPO ON RECORC.FONGRUPO = FONGRUPO.FONGRUPO" + P("FONGRUPO") + "\r\n"
        "LEFT JOIN FONCODIGO ON RECORC.FONCODIGO = FONCODIGO.FONCODIGO" + P("FONCODIGO") + "\r\n"
        "LEFT JOIN FONINDUSO ON RECORC.FONINDUSO = FONINDUSO.FONINDUSO" + P("FONINDUSO") + "\r\n" +
        FiltraDB("RECORC", "WHERE") +
        "ORDER BY 2\r\n");
    // The select joins several tables, so the one that receives posted rows has to be named; the
    // joined names and descriptions are for display.
    CdsRecorc.SetUpdateTable("RECORC");
    // A body is listed when at least one of four sources uses it: DESORC, DESDIS rows with EXTRA
    // 'N', a planning action through one of its units, or CONDIA_TCE outside power 99. EXISTS
    // keeps it to one row however many matches there are. The parentheses around the OR group make
    // the final partition condition apply to all four cases.
    CDS_UO.SetSQL(
        "SELECT TABORGAO.PODER||TABORGAO.ORGAO UO,TABORGAO.NOME,TABORGAO.CODMURAVE,TABORGAO.PODER,TABORGAO.ORGAO"
        // the body's key, so that a posted row is saved by its key (its partition's row only)
        ",TABORGAO.PK_TABORGAO FROM TABORGAO\r\n"
        "WHERE (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.PODER = TABORGAO.PODER AND DESORC.ORGAO = TABORGAO.ORGAO" +
        P("DESORC") + ")\r\n"
        "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EXTRA='N' AND DESDIS.PODER = TABORGAO.PODER AND DESDIS.ORGAO = TABORGAO.ORGAO" +
        P("DESDIS") + ") \r\n"
        "OR EXISTS (select 1 from PLA_PPAACOES P INNER JOIN TABUNIDADE T ON T.PK_TABUNIDADE = P.FK_TABUNIDADE" + P("T") + "\r\n"
        "                   WHERE T.FK_TABORGAO = TABORGAO.PK_TABORGAO " + P("P") + ") \r\n"
        "OR EXISTS (select 1 from CONDIA_TCE WHERE CONDIA_TCE.CDPODER = TABORGAO.PODER AND CONDIA_TCE.CDORGAO = TABORGAO.ORGAO AND CONDIA_TCE.CDPODER <> '99'" +
        P("CONDIA_TCE") + ")) \r\n" + P("TABORGAO") + "\r\n"
        "ORDER BY TABORGAO.PODER,TABORGAO.ORGAO");
    CDS_UO.SetUpdateTable("TABORGAO");
    // Works like the query above, one level lower: the unit joins the comparison, planning actions
    // point to it directly and CONDIA_TCE is matched by CODLO. The parentheses around the
    // alternatives are needed for the same reason.
    CDS_UE.SetSQL(
        "SELECT TABUNIDADE.* FROM TABUNIDADE\r\n"
        "WHERE (EXISTS (SELECT 1 FROM DESORC WHERE DESORC.PODER = TABUNIDADE.PODER AND DESORC.ORGAO = TABUNIDADE.ORGAO AND DESORC.UNIDADE = TABUNIDADE.UNIDADE" +
        P("DESORC") + ")\r\n"
        "OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EXTRA='N' AND DESDIS.PODER = TABUNIDADE.PODER AND DESDIS.ORGAO = TABUNIDADE.ORGAO AND DESDIS.UNIDADE = TABUNIDADE.UNIDADE" +
        P("DESDIS") + ")\r\n"
        "OR EXISTS (SELECT 1 FROM PLA_PPAACOES WHERE PLA_PPAACOES.FK_TABUNIDADE = TABUNIDADE.PK_TABUNIDADE" +
        P("PLA_PPAACOES") + ")\r\n"
        "OR EXISTS (select 1 FROM CONDIA_TCE WHERE CONDIA_TCE.CODLO = TABUNIDADE.CODLO AND CONDIA_TCE.CODLO NOT LIKE '99%'" +
        P("CONDIA_TCE") + "))\r\n" + P("TABUNIDADE") + "\r\n"
        "ORDER BY TABUNIDADE.PODER,TABUNIDADE.ORGAO,TABUNIDADE.UNIDADE");
    cdsLogo.SetSQL("select * from LOGO" + FiltraDB("LOGO", "WHERE"));
    qrLogo.SetSQL("select * from LOGO" + FiltraDB("LOGO", "WHERE"));
    // Only an empty text is filled, so a statement already given to cdsCabRel, including one from
    // an earlier call, is kept.
    if (cdsCabRel.SQL().empty()) cdsCabRel.SetSQL("SELECT * FROM CADCLI" + FiltraDB("CADCLI", "WHERE"));
}

void TDM::AbreCDS_UO() {
    // Closing first makes Open run the select again, so the list reflects rows that now exist in
    // its four sources. DefineSQLParticao must have set the text beforehand.
    CDS_UO.Close();
    CDS_UO.Open();
}

void TDM::AbreCDS_UE() {
    CDS_UE.Close();
    CDS_UE.Open();
}

// Adds up the discounts by walking the open dataset, so rows posted but not yet sent to the
// database count as well. A closed dataset gives zero and null amounts are passed over: 10.50,
// null and 4.50 add up to 15.00.
db::Decimal TDM::TotalDescontos() {
    db::Decimal total;
    if (!CdsDescontos.IsOpen()) return total;
    // The loop moves the cursor, so the current record is remembered and restored afterwards. An
    // empty dataset has no position to return to, hence the test for a number above 0.
    const int marca = CdsDescontos.RecNo();
    for (CdsDescontos.First(); !CdsDescontos.Eof(); CdsDescontos.Next())
        if (!CdsDescontos.FieldByName("VALOR").IsNull()) total += CdsDescontos.FieldByName("VALOR").AsDecimal();
    if (marca > 0) CdsDescontos.SetRecNo(marca);
    return total;
}

std::string TDM::MensagemR(const std::string& erro) {
    return "Atenção: O seguinte erro ocorreu: \r\r" + erro + "\r\rOperação Cancelada !!!";
}

// Returns the number of refused rows, or 1 when the whole run failed with an exception. Zero means
// success, but also that the query was closed or had nothing pending.
int TDM::AplicaAtualizacoes(db::Query& q) {
    if (!q.IsOpen() || !q.UpdatesPending()) return 0;
    db::Transaction tr(Conexao);
    db::TransactionGuard guarda(tr);
    // The transaction used here is local. The query must get its former one back on every way out,
    // the exception path included, or it would keep a pointer to a destroyed object.
    db::Transaction* anterior = q.GetTransaction();
    q.SetTransaction(&tr);
    int erros = 0;
    try {
        // The argument -1 sets no limit on errors, so the run goes on after a refusal and the user
        // hears about all refused rows at once.
        erros = q.ApplyUpdates(-1);  // each refused row reaches the query's own error event
    } catch (const std::exception& e) {
        q.SetTransaction(anterior);
        shell::MostraMensagem(MensagemR(e.what()), ui::TipoDialogo::Informacao, ui::Botoes{ui::Botao::OK});
        return 1;
    }
    q.SetTransaction(anterior);
    // the refused rows stay pending; the unit of work is all or nothing, so nothing is written
    if (erros > 0) return erros;
    // The database commit comes first. If it raised an error, the rows would still be marked as
    // pending and could be sent again; CommitUpdates removes those marks.
    guarda.Commit();
    q.CommitUpdates();
    return 0;
}

namespace {

// No is the default button, and an answer other than Sim, such as closing the dialog, counts as a
// refusal.
bool PerguntaPublicar(const std::string& pergunta) {
    return shell::MostraDialogoPadrao(pergunta, ui::TipoDialogo::Confirmacao, ui::Botoes{ui::Botao::Sim, ui::Botao::Nao},
                                      ui::Botao::Nao, "PUBLICAR WEB ?") == ui::ResultadoModal::Sim;
}

// A report of the accountability group for the transparency portal, of an entity and fiscal year.
TDM::TPublicacaoWeb PublicacaoPrestacao(std::string entidade, std::string exercicio, const std::string& subgrupo,
                                        const std::string& codigorel, const std::string& relatorio,
                                        const std::string& periodo) {
    // The group is fixed, while the content is left open: SALVA_WEB adds the report layout and
    // SALVA_WEB_TCE the path of a file.
    TDM::TPublicacaoWeb p;
    p.entidade = std::move(entidade);
    p.exercicio = std::move(exercicio);
    p.grupo = "PRESTACAO";
    p.subgrupo = subgrupo;
    p.codigorel = codigorel;
    p.relatorio = relatorio;
    p.periodo = periodo;
    return p;
}

}  // namespace

bool TDM::SALVA_WEB(const std::string& entidade, const std::string& codigorel, const std::string& subgrupo,
                    const std::string& relatorio, const std::string& periodo, report::Relatorio* layout) {
    // Both hooks may be unset, so they are tested before being called, and permission is checked
    // before the user is asked. The false result covers a missing hook, no permission and a
    // declined question alike.
    if (!PodePublicarWeb || !SalvaRelatorioWeb || !PodePublicarWeb(Conexao)) return false;
    if (!PerguntaPublicar("Deseja publicar ou republicar esse relatório no Portal da Transparência?")) return false;
    AbreCliente();
    // An entity given by the caller wins over the client's own, while the fiscal year is always
    // taken from the client's record. Without a client row the missing values are empty texts.
    TPublicacaoWeb p = PublicacaoPrestacao(!entidade.empty() ? entidade
                                           : QrCliente.Eof() ? std::string()
                                                             : QrCliente.FieldByName("EMPRESA").AsString(),
                                           QrCliente.Eof() ? std::string() : QrCliente.FieldByName("MEXER").AsString(),
                                           subgrupo, codigorel, relatorio, periodo);
    // The layout is passed on as a plain pointer; this method neither copies nor deletes it, so
    // the caller keeps it alive during the call.
    p.report = layout;
    return SalvaRelatorioWeb(p);
}

bool TDM::SALVA_WEB_TCE(const std::string& subgrupo, const std::string& codigorel, const std::string& relatorio,
                        const std::string& periodo, const std::string& arquivoPdf) {
    if (!PodePublicarWeb || !SalvaRelatorioWeb || !PodePublicarWeb(Conexao)) return false;
    if (!PerguntaPublicar(
            "Deseja publicar ou republicar esse relatório no Portal da Transparência também no menu Prestação de Contas?"))
        return false;
    // A header query that is already open is used at its current record, not read again, and it
    // stays open afterwards. Entity and year both come from that record.
    if (!cdsCabRel.IsOpen()) cdsCabRel.Open();
    TPublicacaoWeb p =
        PublicacaoPrestacao(cdsCabRel.Eof() ? std::string() : cdsCabRel.FieldByName("EMPRESA").AsString(),
                            cdsCabRel.Eof() ? std::string() : cdsCabRel.FieldByName("MEXER").AsString(), subgrupo,
                            codigorel, relatorio, periodo);
    p.arquivo = arquivoPdf;
    return SalvaRelatorioWeb(p);
}

}  // namespace qvor::datamodules
