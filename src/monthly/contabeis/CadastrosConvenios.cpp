// The registers document's agreements: one ConvenioInicial per agreement that the period's expenses or
// revenues used for the first time (or marked for re-sending), after its eight completeness checks.
#include <string>

#include "monthly/contabeis/EscritorCadastros.h"

namespace qvor::monthly::cadcontabeis {

// Builds "number/year" from free text. "123/24" gives "123/2024" and "45/1998" gives "45/1998",
// because only the last two digits of the year are read and the century is added again.
std::string FormataNumeroAno(const std::string& texto, int anoExercicio) {
    const std::string t = shell::Trim(texto);
    // Covers empty and blank texts as well as words without a digit.
    if (shell::SoNumeros(t).empty()) return "0/0000";
    std::string numero;
    for (char c : t) {
        // Only the leading run of digits forms the number: "12-3/24" gives "12/2024".
        if (c < '0' || c > '9') break;
        numero += c;
    }
    // A two-digit year at the end: "20" before it up to 30, "19" above.
    if (t.size() >= 2 && t[t.size() - 2] >= '0' && t[t.size() - 2] <= '9' && t.back() >= '0' && t.back() <= '9') {
        // The limit of 30 is included in the 2000s: "8/30" gives "8/2030", while "8/31" gives
        // "8/1931".
        const std::string fim = t.substr(t.size() - 2);
        return numero + (std::stoi(fim) <= 30 ? "/20" : "/19") + fim;
    }
    // Reached when the text does not end in two digits, so the year given by the caller is used:
    // "7" with 2025 gives "7/2025", and so does "7-A".
    if (!numero.empty()) return numero + "/" + std::to_string(anoExercicio);
    // There is a digit, but neither at the start nor as a closing pair, as in "A1B".
    return "0/0000";
}

// Takes the first client row of the partition. Without a row the structure goes back as it was
// initialised.
Escritor::ClienteConvenios Escritor::LeClienteConvenios() {
    NovaConsulta();
    db::Query q(m_.Conexao(), "qClienteConvenios");
    // The always-true condition lets Particao append its own part to the WHERE.
    q.SetSQL("SELECT CARREGA_XML, ZMV_CONV, EST FROM CADCLI WHERE 1 = 1" + Particao(""));
    Vincula(q);
    q.Open();
    ClienteConvenios c;
    if (!q.Eof()) {
        // Only "S", after trimming, turns a flag on; an empty or null-like text leaves it off.
        c.carregaXml = shell::Trim(q.FieldByName("CARREGA_XML").AsString()) == "S";
        c.zmvConv = shell::Trim(q.FieldByName("ZMV_CONV").AsString()) == "S";
        c.estado = shell::Trim(q.FieldByName("EST").AsString());
    }
    return c;
}

// With either flag on, the number goes out exactly as typed. Otherwise only its digits remain, so
// "12/2023" becomes "122023". A text without digits is returned unchanged, which keeps a blank
// number blank for the check in Convenios.
std::string Escritor::NumeroConvenio(const std::string& numconv, const ClienteConvenios& cliente) {
    if (cliente.carregaXml || cliente.zmvConv) return numconv;
    const std::string digitos = shell::SoNumeros(numconv);
    return digitos.empty() ? numconv : digitos;
}

// Each agreement is checked first and then written, even when checks failed: the errors inform the
// user and do not filter the rows.
void Escritor::Convenios() {
    LeConjunto("ZMV_CAD_CONVENIOINICIAL");
    // Read before the NovaConsulta of the section, because this call starts a query of its own.
    const ClienteConvenios cliente = LeClienteConvenios();
    NovaConsulta();
    // DESFOR is joined twice, as A for the beneficiary and as B for the grantor. Both are left
    // joins, so an agreement lacking either still produces a row and can be reported by the checks
    // on CODIF_FAVORECIDO and CODIF_CONCEDIDO. The aliases keep these columns apart from those of
    // CADCONV.*.
    std::string sql =
        "SELECT CADCONV.*, CADCONV.ANO AS ANOCONVENIO, A.CODIF AS CODIF_FAVORECIDO, A.CODTIP,"
        " A.NOME AS NOME_FAVORECIDO, A.INSMF AS INSMF_FAVORECIDO, A.DOC_XML AS XML_FAVORECIDO,"
        " B.CODIF AS CODIF_CONCEDIDO, B.NOME AS NOME_CONCEDIDO, B.INSMF AS INSMF_CONCEDIDO"
        " FROM CADCONV LEFT JOIN DESFOR A ON A.PK_DESFOR = CADCONV.FK_CODIF AND A.DB = CADCONV.DB"
        " LEFT JOIN DESFOR B ON B.PK_DESFOR = CADCONV.FK_CODIF_CONC AND B.DB = CADCONV.DB WHERE ";
    if (reenvio_) {
        Param("REENVIO", static_cast<int64_t>(mes_));
        sql += "CADCONV.REENVIO = :REENVIO";
    } else {
        // Expenses are dated by DATAE and revenues by DTLAN, hence two builders that take the same
        // period text.
        auto despesa = [&](const std::string& periodo) {
            return "SELECT 1 FROM DESPES D WHERE D.FK_CADCONV = CADCONV.PK_CADCONV AND D.DB = CADCONV.DB AND D.DATAE " +
                   periodo;
        };
        auto receita = [&](const std::string& periodo) {
            return "SELECT 1 FROM RECEIT R WHERE R.FK_CADCONV IS NOT NULL AND R.FK_CADCONV = CADCONV.PK_CADCONV AND "
                   "R.DB = CADCONV.DB AND R.DTLAN " + periodo;
        };
        const std::string noPeriodo1 = "BETWEEN " + Data(inicio_) + " AND " + Data(fim_);
        const std::string noPeriodo2 = "BETWEEN " + Data(inicio_) + " AND " + Data(fim_);
        // Either source in the period is enough, but an earlier use in either one excludes the
        // agreement. With a period of March, a first expense in March does not count as first use
        // if a revenue was entered in January.
        sql += "(EXISTS (" + despesa(noPeriodo1) + ") OR EXISTS (" + receita(noPeriodo2) + ")) AND NOT EXISTS (" +
               despesa("< " + Data(inicio_)) + ") AND NOT EXISTS (" + receita("< " + Data(inicio_)) + ")";
    }
    sql += CondicaoEntidade("CADCONV.EMPRESA") + Particao("CADCONV") + " ORDER BY CADCONV.CONVENIO, CADCONV.PK_CADCONV";
    LeSecao("ConvenioInicial", sql);

    auto& t = m_.FDGeralTemp;
    int linha = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        m_.ProcessaMensagens();
        // Cancelling ends only this loop; the stored records and FimSecao below still run.
        if (m_.CANCELA()) break;
        ++linha;
        const std::string convenio = Texto(t, "CONVENIO");
        const std::string numero = NumeroConvenio(Texto(t, "NUMCONV"), cliente);
        // Writes a pair of messages, the error and then where to correct it. The code of the
        // agreement stands in the middle of the first and closes the second, so the solution texts
        // must end ready to receive it.
        auto falta = [&](const std::string& erro, const std::string& solucao) {
            Erro("ERRO:CADASTRO DE CONVÊNIOS - COD:" + convenio + erro);
            Erro("     Solução:ENTRE NO CADASTRO DE CONVÊNIO E " + solucao + convenio);
        };
        // Tests the number after NumeroConvenio, the same text that is written below.
        if (shell::TextoEmBranco(numero))
            falta(" SEM NÚMERO DO CONVÊNIO.", "INFORME O NÚMERO DO CONVENIO P/ O CONVENIO DE COD:");
        // The presence of a digit is the test for a filled field, here and in the checks that
        // follow. A date made up only of separators or blanks therefore counts as missing.
        if (!TemDigito(Texto(t, "DATA")))
            falta(" SEM DATA DO CONVÊNIO.", "INFORME A DATA DO CONVENIO P/ O CONVENIO DE COD:");
        if (!TemDigito(Texto(t, "DTVENC")))
            falta(" SEM DATA DE VENCIMENTO.", "INFORME A DATA DE VENCIMENTO P/ O CONVENIO DE COD:");
        if (!TemDigito(Texto(t, "VINGRUPO")))
            falta(" SEM GRUPO DE APLICAÇÃO.", "INFORME O GRUPO DE APLICAÇÃO P/ O CONVENIO DE COD:");
        if (!TemDigito(Texto(t, "CODIF_FAVORECIDO")))
            falta(" SEM INFORMAÇÃO DO FAVORECIDO.", "INFORME O ORGÃO FAVORECIDO P/ O CONVENIO DE COD:");
        if (!TemDigito(Texto(t, "CODIF_CONCEDIDO")))
            falta(" SEM INFORMAÇÃO DO ORGÃO CONCESSOR.", "INFORME O ORGÃO CONCESSOR P/ O CONVENIO DE COD:");
        if (!TemDigito(Texto(t, "LEGISLACAOTIPO")))
            falta(" SEM INFORMAÇÃO DO TIPO DE LEGISLAÇÃO.", "INFORME O TIPO DE LEGISLAÇÃO P/ O CONVENIO DE COD:");
        // Cut to 100 characters before the length test, so the text checked is the text written.
        const std::string objeto = Primeiros(shell::RemoveAcentos(Texto(t, "ESPECIF")), 100);
        // Five characters are still too few: "OBRAS" is reported as too short and "OBRAS 1"
        // passes. An empty text gets the other message.
        if (Caracteres(objeto) <= 5) {
            if (!objeto.empty())
                falta(" DESCRIÇÃO DO CONVENIO DEVE POSSUIR MAIS DE 5 CARACTERES.",
                      "ALTERE A DESCRIÇÃO DETALHANDO UM POUCO MAIS SOBRE CONVENIO DE COD:");
            else
                falta(" SEM DESCRIÇÃO DO CONVENIO.", "INFORME A DESCRIÇÃO P/ O CONVENIO DE COD:");
        }

        auto item = Lista().ConvenioInicial().Add();
        ++elementos;
        auto n = item.Numero();
        n.SetNumero(numero);
        n.SetAno(static_cast<int>(InteiroObrigatorio(Texto(t, "ANOCONVENIO"))));
        // An empty result means that the type was not recognised: it is reported and written
        // empty. A recognised one passes through an integer, which drops leading zeros, so "05" is
        // written as "5".
        const std::string tipo = shell::TipoConvenioMurave(Texto(t, "TIPO"), cliente.estado, ano_);
        if (!tipo.empty()) {
            item.SetTipoConvenio(std::to_string(InteiroObrigatorio(tipo)));
        } else {
            Erro("ERRO:CADASTRO DE CONVÊNIOS - COD:" + convenio + " TIPO DE CONVÊNIO INFORMADO É INVÁLIDO.");
            item.SetTipoConvenio(tipo);
        }
        item.SetOrgaoConcedente(Primeiros(shell::RemoveAcentos(Texto(t, "NOME_CONCEDIDO")), 100));

        auto identificacao = item.IdentificacaoFavorecido();
        const std::string insmf = Texto(t, "INSMF_FAVORECIDO");
        const std::string documento = shell::SoNumerosLetras(insmf, ano_);
        const std::string codtip = Aparado(t, "CODTIP");
        const std::string xmlFavorecido = Texto(t, "XML_FAVORECIDO");
        // A blank registration, or one with fewer than ten characters once cleaned, counts as
        // missing. Only then is the code read to stand in for it; otherwise codif stays empty.
        const bool semDocumento = shell::TextoEmBranco(insmf) || Caracteres(documento) < 10;
        const std::string codif = semDocumento ? Texto(t, "CODIF") : std::string();
        IdentificacaoDocumento(identificacao, documento, semDocumento, m_.CARREGA_XML, codtip, xmlFavorecido, codif,
                               codif, documento);
        auto legislacao = item.Legislacao();
        legislacao.SetTipo(static_cast<int>(InteiroObrigatorio(Texto(t, "LEGISLACAOTIPO"))));
        // A blank number is written as "0/0000", and the process number below follows the same
        // rule.
        legislacao.SetNumero(FormataNumeroAno(Texto(t, "LEGISLACAONUM")));
        item.SetNumeroProcessoNoOrgao(FormataNumeroAno(Texto(t, "PROCESSO")));
        item.SetDataAssinatura(DataISO(t.FieldByName("DATA")));
        item.SetDataTermino(DataISO(t.FieldByName("DTVENC")));
        item.SetObjeto(objeto);
        item.SetValorConvenioInicial(Valor2(t.FieldByName("VALOR")));
        item.SetOperacaoCadastro(Operacao(t));
        m_.atualizaProgressBar(Barra::Progresso, linha, -1, false, false);
    }

    // Stored agreements are appended after the queried ones and skip the completeness checks.
    // Their numbers already have their final form, so FormataNumeroAno is not applied again.
    Guardados([this] { return Lista().ConvenioInicial().Add(); }, [&](auto& item, db::Dataset& c) {
        NumeroGuardado(item.Numero(), c, "NUMEROCONVENIO", "ANOCONVENIO");
        item.SetTipoConvenio(Texto(c, "TIPOCONVENIO"));
        item.SetOrgaoConcedente(Texto(c, "ORGAOCONCEDENTE"));
        IdentificacaoGuardada(item.IdentificacaoFavorecido(), Texto(c, "TIPODOCUMENTO"), Texto(c, "NUMERODOCUMENTO"));
        auto legislacao = item.Legislacao();
        legislacao.SetTipo(static_cast<int>(InteiroObrigatorio(Texto(c, "TIPOLEGISLACAO"))));
        legislacao.SetNumero(Texto(c, "NUMEROLEGISLACAO"));
        item.SetNumeroProcessoNoOrgao(Texto(c, "NUMEROPROCESSOORGAO"));
        item.SetDataAssinatura(Texto(c, "DATAASSINATURA"));
        item.SetDataTermino(Texto(c, "DATATERMINIO"));
        item.SetObjeto(Texto(c, "OBJETO"));
        // Unlike the other stored texts, the value passes through ValorTexto before it is written.
        item.SetValorConvenioInicial(ValorTexto(Texto(c, "VALOR")));
        item.SetOperacaoCadastro(Texto(c, "OPERACAO"));
    });
    FimSecao();
}

}  // namespace qvor::monthly::cadcontabeis
