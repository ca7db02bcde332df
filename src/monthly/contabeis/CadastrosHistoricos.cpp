// The registers document's commitment histories: one HistoricoEmpenho per commitment issued in the period
// (or marked for re-sending), with its number, its units' court codes, its contract and its description.
#include <map>
#include <string>

#include "monthly/contabeis/EscritorCadastros.h"

namespace qvor::monthly::cadcontabeis {

void Escritor::Historicos() {
    // Items come from two sources that fill the same list: the commitments read by the query
    // below, then the rows handed over by Guardados. Both report a bad row through Erro and go on
    // with the next, so one bad commitment does not end the section.
    LeConjunto("ZMV_CAD_HISTORICO");

    // The contracts of the partition by code, for the look-up of every commitment's contract; codes are
    // matched as the database matches them, trailing blanks aside.
    auto semBrancosFinais = [](std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    // Used just to check that the contract exists and has a year; the year written in the document
    // comes from the join in the main query. As emplace leaves an existing key alone and the rows
    // come in PK_CONTRATOS order, a repeated code keeps the year of its lowest key.
    std::map<std::string, std::string> anoContrato;  // CODIGO -> ANO
    {
        NovaConsulta();
        db::Query q(m_.Conexao(), "qContratosEmpenho");
        q.SetSQL("SELECT CODIGO, ANO FROM CONTRATOS WHERE 1 = 1" + Particao("") + " ORDER BY PK_CONTRATOS");
        Vincula(q);
        q.Open();
        for (; !q.Eof(); q.Next())
            anoContrato.emplace(semBrancosFinais(q.FieldByName("CODIGO").AsString()), q.FieldByName("ANO").AsString());
    }

    NovaConsulta();
    // The inner join drops a commitment without its DESDIS row, while the left join keeps one
    // without a contract, whose ANO and CONTRATO_XML then come back null. COALESCE lets rows with
    // a null TPEM or REFORCO through, as a comparison with null would drop them.
    std::string sql =
        "SELECT D.PKEMP, D.NEMPG, D.NEMPG_XML, D.TPEM, D.DATAE AS DT_INSERIR, D.CONTRATO,"
        " SUBSTRING(D.PRODU FROM 1 FOR 1000) AS PRODU, D.RESTOS, D.TIPOREENVIO, D.UE_MURAVE, D.UO_MURAVE, D.REFORCO,"
        " D.VADEM, D.PKEMPA, D.FK_DESDIS, D.FK_CONTRATOS, D.REENVIO, DESDIS.PODER, DESDIS.ORGAO, DESDIS.UNIDADE,"
        " DESDIS.CODLO, DESDIS.EXTRA, DESDIS.BALCO, DESDIS.EMPRESA, CONTRATOS.ANO, CONTRATOS.CONTRATO_XML"
        " FROM DESPES D INNER JOIN DESDIS ON DESDIS.PK_DESDIS = D.FK_DESDIS AND DESDIS.DB = D.DB"
        " LEFT JOIN CONTRATOS ON CONTRATOS.PK_CONTRATOS = D.FK_CONTRATOS AND CONTRATOS.DB = D.DB"
        " WHERE COALESCE(D.TPEM, '') <> 'RD' AND COALESCE(D.REFORCO, 'N') <> 'S'"
        " AND (DESDIS.EXTRA = 'N' OR DESDIS.BALCO LIKE '3211%') AND D.VADEM > 0" +
        Particao("D") + CondicaoEntidade("DESDIS.EMPRESA");
    if (reenvio_) {
        // A re-sending is chosen by its mark alone: neither the issue date nor a linked RD row is
        // looked at.
        Param("REENVIO", static_cast<int64_t>(mes_));
        sql += " AND D.REENVIO = :REENVIO ORDER BY D.NEMPG, D.PKEMP";
    } else {
        // Leaves out a commitment whose PKEMPA points to an RD row of the same partition; a null
        // PKEMPA passes.
        sql += " AND (D.PKEMPA IS NULL OR NOT EXISTS (SELECT 1 FROM DESPES R WHERE R.PKEMP = D.PKEMPA AND R.TPEM = 'RD'" +
               Particao("R") + ")) AND D.DATAE BETWEEN " + Data(inicio_) + " AND " + Data(fim_) +
               " ORDER BY D.NEMPG, D.PKEMP";
    }
    LeSecao("HistoricoEmpenho", sql);

    Linhas([&](db::MemTable& t, int linha) {
        const std::string nempg = Texto(t, "NEMPG");
        const std::string tpem = Texto(t, "TPEM");
        const std::string produ = Texto(t, "PRODU");
        // Added before the try, so the item and its count in elementos stand even when a field
        // below fails.
        auto item = Lista().HistoricoEmpenho().Add();
        ++elementos;
        try {
            auto numero = item.NumeroEmpenho();
            // the court's number as typed when there is one, else the commitment number
            const std::string nempgXml = Texto(t, "NEMPG_XML");
            // The typed number goes out exactly as stored, blanks included; NEMPG is trimmed.
            numero.SetNumero(shell::TextoEmBranco(nempgXml) ? shell::Trim(nempg) : nempgXml);
            int anoEmpenho = 0, mes = 0, dia = 0;
            if (t.FieldByName("DT_INSERIR").IsNull())
                throw std::invalid_argument("O empenho não possui data.");
            db::DecodeDate(t.FieldByName("DT_INSERIR").AsDate(), anoEmpenho, mes, dia);
            numero.SetAno(anoEmpenho);

            const std::string uo = Aparado(t, "UO_MURAVE");
            // A code given on the commitment itself wins; otherwise the unit is looked up from
            // PODER and ORGAO joined in that order. The executing unit below follows the same
            // pattern with CODLO.
            item.SetUnidadeOrcamentaria(!uo.empty() ? static_cast<int>(InteiroObrigatorio(uo))
                                                    : m_.RETORNA_UO(Texto(t, "PODER") + Texto(t, "ORGAO")));
            const std::string ue = Aparado(t, "UE_MURAVE");
            item.SetUnidadeExecutora(!ue.empty() ? static_cast<int>(InteiroObrigatorio(ue)) : m_.RETORNA_UE(Texto(t, "CODLO")));

            const std::string contrato = Texto(t, "CONTRATO");
            if (!shell::TextoEmBranco(contrato)) {
                auto numeroContrato = item.NumeroContrato();
                const std::string xml = Texto(t, "CONTRATO_XML");
                // Without a typed number the last three characters of the code are cut off:
                // "015/24" gives "015". A code of three characters or fewer gives an empty number.
                numeroContrato.SetNumero(!shell::TextoEmBranco(xml)
                                             ? xml
                                             : shell::Trim(contrato.substr(0, contrato.size() > 3 ? contrato.size() - 3 : 0)));
                const std::string ano = Aparado(t, "ANO");
                numeroContrato.SetAno(ano.empty() ? 0 : static_cast<int>(InteiroObrigatorio(ano)));
                // This look-up goes by the contract code, whereas the join went by FK_CONTRATOS,
                // so a commitment can have a year from one and still be reported by the other.
                // Either message leaves the item as it is.
                auto achado = anoContrato.find(semBrancosFinais(contrato));
                if (achado == anoContrato.end())
                    Erro("ERRO: MÓDULO CONTAS- CONTRATO N.º " + contrato + " INFORMADO NO EMPENHO N.º '" + nempg + "/" + tpem +
                         "' NÃO ENCONTRADO NA TABELA DE CADASTRO DE CONTRATOS!!!");
                else if (shell::TextoEmBranco(achado->second))
                    Erro("ERRO: MÓDULO CONTAS- ANO DO CONTRATO N.º " + contrato + " NÃO PODE SER VAZIO!!!");
            }

            const std::string semAcentos = Primeiros(shell::RemoveAcentos(produ), 1000);
            // The accents go first and the cut to 1000 comes after; the length test below measures
            // this text, before SemSeparadores changes it. A short description is still written,
            // with an error line beside it.
            item.SetHistorico(SemSeparadores(semAcentos));
            if (Caracteres(semAcentos) < 10)
                Erro("ERRO: MÓDULO CONTAS- EMPENHO - " + nempg + " " + tpem +
                     "->ERRO: HISTÓRICO DO EMPENHO DEVE POSSUIR MAIS DE 10 CARACTERES -> " +
                     Primeiros(shell::RemoveAcentos(produ), 100));
            item.SetOperacaoCadastro(Operacao(t));
        } catch (const std::exception&) {
            // The exception's own text is not shown, so a missing date and a unit code that is not
            // a number give the same line.
            Erro("ERRO: MÓDULO CONTAS- EMPENHO - " + nempg + "/" + tpem + "->ERRO: HISTÓRICO INVÁLIDO -> " +
                 Primeiros(produ, 100));
        }
        m_.atualizaProgressBar(Barra::Progresso, linha, -1, false, false);
    });

    Guardados([this] { return Lista().HistoricoEmpenho().Add(); }, [&](auto& item, db::Dataset& c) {
        try {
            NumeroGuardado(item.NumeroEmpenho(), c, "NUMERO", "ANO");
            // A blank stored unit leaves the field unset instead of failing the conversion.
            if (!shell::TextoEmBranco(Texto(c, "UO")))
                item.SetUnidadeOrcamentaria(static_cast<int>(InteiroObrigatorio(Texto(c, "UO"))));
            if (!shell::TextoEmBranco(Texto(c, "UE")))
                item.SetUnidadeExecutora(static_cast<int>(InteiroObrigatorio(Texto(c, "UE"))));
            const std::string numeroContrato = Texto(c, "NUMEROCONTRATO");
            const std::string anoContratoGuardado = Texto(c, "ANOCONTRATO");
            // Either half is enough to write the contract: a row with a year and no number gets
            // the year alone.
            if (!shell::TextoEmBranco(numeroContrato) || !shell::TextoEmBranco(anoContratoGuardado)) {
                auto contrato = item.NumeroContrato();
                if (!shell::TextoEmBranco(numeroContrato)) contrato.SetNumero(numeroContrato);
                if (!shell::TextoEmBranco(anoContratoGuardado))
                    contrato.SetAno(static_cast<int>(InteiroObrigatorio(anoContratoGuardado)));
            }
            // Stored text goes out unchanged, without the accent removal and length test of the
            // rows above.
            item.SetHistorico(Texto(c, "HISTORICO"));
            item.SetOperacaoCadastro(Texto(c, "OPERACAO"));
        } catch (const std::exception&) {
            // The stored rows have no PRODU column: the line shows the row's HISTORICO, the description it holds.
            Erro("ERRO: MÓDULO CONTAS- EMPENHO - " + Texto(c, "NUMERO") + "/" + Texto(c, "ANO") +
                 "->ERRO: HISTÓRICO INVÁLIDO -> " + Primeiros(Texto(c, "HISTORICO"), 100));
        }
    });
    FimSecao();
}

}  // namespace qvor::monthly::cadcontabeis
