// The registers document's contracts: one ContratoInicial per contract of the fiscal year that the period's
// journal used for the first time in its contract accounts (or marked for re-sending), with its bidding data.
#include <string>

#include "monthly/contabeis/EscritorCadastros.h"
#include "platform/os/Caminho.h"

namespace qvor::monthly::cadcontabeis {

namespace {

// The modality keywords in the order they are tried; the first one the text contains gives the code.
struct Modalidade {
    // Searched anywhere in the text, not just at its start. Keep it in capitals, because
    // ModalidadeLicitacao upper-cases the text before the search and a lower-case keyword would
    // never be found.
    const char* contem;
    int codigo;
};
// The order decides when a text holds several keywords: "Dispensa - outros" gives 5, because
// DISPENSA stands before OUTRO, which would give 9.
constexpr Modalidade kModalidades[] = {
    {"DISPENSA ART.", 5}, {"DISPENSA", 5}, {"INEX", 6}, {"OUTRO", 9},  {"CONCUR", 1}, {"CONV", 2},
    {"TOMAD", 3},         {"CONCOR", 4},   {"PREG", 7}, {"BEC", 8},    {"LEIL", 11},
};
// An empty field gets the same code as the OUTRO keyword.
constexpr int kModalidadeVazia = 9;
// No keyword has code 0, so it marks a filled text that matched nothing.
constexpr int kModalidadeDesconhecida = 0;

}  // namespace

// "Pregão Eletrônico" contains PREG after upper-casing and gives 7; "" gives 9; "   " gives 0.
int ModalidadeLicitacao(const std::string& modali) {
    const std::string texto = os::Maiusculas(modali);  // a text of blanks is not empty: it matches nothing
    if (texto.empty()) return kModalidadeVazia;
    for (const auto& m : kModalidades)
        if (texto.find(m.contem) != std::string::npos) return m.codigo;
    return kModalidadeDesconhecida;
}

// The query result is read row by row through FDGeralTemp into new items, then the stored records
// are appended, and FimSecao closes the section. Errors are only reported: a faulty contract still
// goes into the document.
void Escritor::Contratos() {
    LeConjunto("ZMV_CAD_CONTRATOINICIAL");
    NovaConsulta();
    // The contract number is the first four characters of CODIGO. A supplier whose INSMF is null
    // has its code put in NUMERODOCUMENTO, and the length test below then recognises it as no
    // document.
    std::string sql =
        "SELECT DISTINCT SUBSTRING(A.CODIGO FROM 1 FOR 4) AS NUMEROCONTRATO, A.CODIGO, A.CONTRATO_XML,"
        " A.ANO AS ANOCONTRATO, A.TIPOCO AS TIPOCONTRATACAO, A.OBJETO, A.DTASSI AS DATAASSINATURA, A.VIGENF AS VIGENCIA,"
        " COALESCE(A.VALCON, 0) AS VALCON, A.FUNDLEGAL, A.MODALI, A.PROCLIC, A.EMPRESA, A.DB, A.FK_CODIF,"
        " A.PK_CONTRATOS, B.CODTIP, B.CODTIP AS TIPODOCUMENTO, B.DOC_XML, B.ESTRANGEIRO, B.ESTRANGEIRO_DOC,"
        " COALESCE(B.INSMF, CAST(A.CODIF AS VARCHAR(20))) AS NUMERODOCUMENTO";
    if (reenvio_) sql += ", A.TIPOREENVIO";
    // A re-sent contract is kept even when its supplier row is missing; in a normal run the inner
    // join leaves such a contract out.
    sql += std::string(" FROM CONTRATOS A ") + (reenvio_ ? "LEFT" : "INNER") +
           " JOIN DESFOR B ON B.PK_DESFOR = A.FK_CODIF AND B.DB = A.DB WHERE ";
    // Re-sending looks only at the month marked on the contract; neither the fiscal year nor the
    // journal is consulted.
    if (reenvio_) {
        Param("REENVIO", static_cast<int64_t>(mes_));
        sql += "A.REENVIO = :REENVIO";
    } else {
        Param("ANO", std::to_string(ano_));
        // Correlated to the outer contract by partition, code and entity, so both EXISTS tests
        // below differ only in their dates.
        auto diario = [&](const std::string& periodo) {
            return "SELECT 1 FROM CONDIA_TCE C WHERE C.DB = A.DB AND C.CONTRATO = A.CODIGO AND C.UG = A.EMPRESA AND "
                   "C.BALCO STARTING WITH '81' AND C.DATAE " + periodo;
        };
        // First use means a line inside the period and none before its start. With a period of
        // March, a contract with lines on 10 February and 12 March is left out, and one with only
        // the March line is taken.
        sql += "A.ANO = :ANO AND EXISTS (" + diario("BETWEEN " + Data(inicio_) + " AND " + Data(fim_)) +
               ") AND NOT EXISTS (" + diario("< " + Data(inicio_)) + ")";
    }
    // The key breaks ties between equal codes, which keeps the order of the items stable.
    sql += CondicaoEntidade("A.EMPRESA") + Particao("A") + " ORDER BY A.CODIGO, A.PK_CONTRATOS";
    LeSecao("ContratoInicial", sql);

    const bool numeroTribunal = NumeroContratoTribunal();
    auto& t = m_.FDGeralTemp;
    int linha = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        m_.ProcessaMensagens();
        ++linha;
        const std::string numeroContrato = Texto(t, "NUMEROCONTRATO");
        const std::string anoContrato = Texto(t, "ANOCONTRATO");
        const std::string cod = "ERRO:CADASTRO DE CONTRATOS - COD:" + numeroContrato + "/" + anoContrato;
        auto item = Lista().ContratoInicial().Add();
        ++elementos;
        auto numero = item.Numero();
        const std::string xml = Texto(t, "CONTRATO_XML");
        // CONTRATO_XML is used only when the flag is on and the column is filled, and then
        // untrimmed; otherwise the four-character number is written.
        numero.SetNumero(numeroTribunal && !shell::TextoEmBranco(xml) ? xml : shell::Trim(numeroContrato));
        const int ano = static_cast<int>(InteiroObrigatorio(shell::Trim(anoContrato)));
        numero.SetAno(ano);
        if (ano < 1970) Erro(cod + " COM O ANO DO CONTRATO INVÁLIDO");
        item.SetTipoContratacao(static_cast<int>(InteiroObrigatorio(Aparado(t, "TIPOCONTRATACAO"))));

        auto identificacao = item.IdentificacaoContratado();
        const std::string codtip = Aparado(t, "CODTIP");
        const std::string numeroDocumento = Texto(t, "NUMERODOCUMENTO");
        const std::string documento = shell::SoNumerosLetras(numeroDocumento, ano_);
        const std::string docXml = Texto(t, "DOC_XML");
        // A foreign supplier is identified by its own document column as kind "10", whatever
        // NUMERODOCUMENTO holds.
        if (codtip == "03" && Aparado(t, "ESTRANGEIRO") == "S") {
            auto e = identificacao.IdentificacaoEspecial();
            e.SetTipo("10");
            e.SetNumero(Texto(t, "ESTRANGEIRO_DOC"));
        } else {
            // Under ten characters counts as no document. A supplier with null INSMF and code 1234
            // arrives here as "1234", four characters, so the flag is true and the raw text is
            // still handed over for the identification.
            IdentificacaoDocumento(identificacao, documento,
                                   shell::TextoEmBranco(numeroDocumento) || Caracteres(documento) < 10, m_.CARREGA_XML,
                                   codtip, docXml, numeroDocumento, std::string(), shell::SoNumeros(numeroDocumento));
        }

        if (numeroTribunal) {
            item.SetNumeroProcessoNoOrgao(shell::Trim(numeroContrato) + "/" + anoContrato);
        } else {
            // The year comes from the end of CODIGO: "00122024" becomes "00122024/2024", whose
            // last four characters give "0012/2024" together with the contract number.
            const std::string comAno = FormataNumeroAno(Aparado(t, "CODIGO"));
            item.SetNumeroProcessoNoOrgao(shell::Trim(numeroContrato) + "/" + shell::CopiaDireita(comAno, 4));
        }
        item.SetObjeto(shell::RemoveAcentos(Texto(t, "OBJETO")));
        item.SetDataAssinatura(DataISO(t.FieldByName("DATAASSINATURA")));
        auto& vigencia = t.FieldByName("VIGENCIA");
        item.SetDataTermino(DataISO(vigencia));
        int anoVigencia = 0, mesVigencia = 0, diaVigencia = 0;
        db::DecodeDate(vigencia.AsDate(), anoVigencia, mesVigencia, diaVigencia);
        // The end date has already been written at this point; a year above 2100 adds an error but
        // does not remove it.
        if (anoVigencia > 2100)
            Erro(cod + " COM A DATA DE VIGÊNCIA FINAL \"" + db::FormatDateBR(vigencia.AsDate()) + "\" INVÁLIDA");
        item.SetValorContratoInicial(Valor2(t.FieldByName("VALCON")));

        const int modalidade = ModalidadeLicitacao(Texto(t, "MODALI"));
        // A modality without bidding needs only its code. The others need PROCLIC as well, and
        // when that is blank neither of the two elements is filled and the error is reported
        // instead.
        if (SemLicitacao(modalidade)) {
            item.SetDespesaSemLicitacao(std::to_string(modalidade));
        } else if (!shell::TextoEmBranco(Texto(t, "PROCLIC"))) {
            auto licitacao = item.DespesaComLicitacao();
            licitacao.SetCodigoComLicitacao(std::to_string(modalidade));
            licitacao.SetNumeroLicitacao(FormataNumeroAno(Texto(t, "PROCLIC")));
        } else {
            Erro(cod + " SEM INFORMAÇÃO DO NÚMERO DE LICITAÇÃO");
        }
        item.SetOperacaoCadastro(Operacao(t));
        m_.atualizaProgressBar(Barra::Progresso, linha, -1, false, false);
    }

    // The first callback creates the item and the second fills it from a stored row. Texts, dates
    // and value are copied as stored, without the checks made on the rows above.
    Guardados([this] { return Lista().ContratoInicial().Add(); }, [&](auto& item, db::Dataset& c) {
        NumeroGuardado(item.Numero(), c, "NUMEROCONTRATO", "ANOCONTRATO");
        item.SetTipoContratacao(static_cast<int>(InteiroObrigatorio(Texto(c, "TIPOCONTRATACAO"))));
        IdentificacaoGuardada(item.IdentificacaoContratado(), Texto(c, "TIPODOCUMENTO"), Texto(c, "NUMERODOCUMENTO"));
        item.SetNumeroProcessoNoOrgao(Texto(c, "NUMEROPROCESSOORGAO"));
        item.SetObjeto(Texto(c, "OBJETO"));
        item.SetDataAssinatura(Texto(c, "DATAASSINATURA"));
        item.SetDataTermino(Texto(c, "DATATERMINO"));
        item.SetValorContratoInicial(Texto(c, "VALCON"));
        item.SetOperacaoCadastro(Texto(c, "OPERACAO"));
    });
    // Comes last, so that the section covers both the queried and the stored contracts.
    FimSecao();
}

}  // namespace qvor::monthly::cadcontabeis
