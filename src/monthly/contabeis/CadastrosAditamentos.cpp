// The registers document's amendments: one TermosAditivosConvenio per amendment term of an agreement, then one
// TermosAditivosContrato per amendment term of a contract, dated in the reference month of the fiscal year or
// marked for re-sending. The two sections share one routine; their differences are the parameters below.
#include <string>

#include "monthly/contabeis/EscritorCadastros.h"

namespace qvor::monthly::cadcontabeis {

namespace {

// What sets the contract section apart from the agreement section.
struct TipoAditamento {
    bool contrato;
    const char* elemento;
    const char* tabelaGuardada;
    const char* erroTermo;      // after "COD:" and the code
    const char* erroDescricao;  // after "COD:" and the code
};

constexpr TipoAditamento kConvenio{false, "TermosAditivosConvenio", "ZMV_CAD_ADCONVENIO",
                                   " SEM O NÚMERO DO TERMO ADITIVO DO CONVENIO.",
                                   " SEM DESCRIÇÃO DO TERMO ADITIVO DO CONVENIO."};
constexpr TipoAditamento kContrato{true, "TermosAditivosContrato", "ZMV_CAD_ADCONTRATO",
                                   " SEM O NÚMERO DO TERMO ADITIVO DO CONTRATO.",
                                   " SEM DESCRIÇÃO DO TERMO ADITIVO DO CONTRATO."};

// The children both amendment elements share, in their order.
// (the number element is taken only after the term and its year, so it follows them).
template <typename Item, typename ElementoNumero>
void PreencheTermo(Item item, ElementoNumero elementoNumero, const std::string& termo, int anoEmissao,
                   const std::string& numeroRegistro, int anoRegistro) {
    item.SetNumeroTermo(termo);
    item.SetAnoEmissao(anoEmissao);
    auto numero = elementoNumero(item);
    numero.SetNumero(numeroRegistro);
    numero.SetAno(anoRegistro);
}

const auto NumeroDoConvenio = [](const cad::TXMLTermosAditivosConvenio_t& i) { return i.NumeroConvenio(); };
const auto NumeroDoContrato = [](const cad::TXMLTermosAditivosContrato_t& i) { return i.NumeroContrato(); };

}  // namespace

void Escritor::AditamentosConvenio() {
    const TipoAditamento& tipo = kConvenio;
    LeConjunto(tipo.tabelaGuardada);
    const ClienteConvenios cliente = LeClienteConvenios();
    NovaConsulta();
    std::string sql =
        "SELECT SUBSTRING(A.TERMO FROM 1 FOR 5) AS TERMO, EXTRACT(YEAR FROM A.DTLAN) AS ANO, A.DTLAN AS DATAASSINATURA,"
        " SUBSTRING(A.DESCRICAO FROM 1 FOR 255) AS DESCRICAO, COALESCE(A.VALOR, 0) AS VALOR, A.TIPOREENVIO, A.REENVIO,"
        " A.DB, A.FK_CADCONV, B.NUMCONV AS NUMEROCONVENIO, B.ANO AS ANOCONVENIO, B.EMPRESA"
        " FROM CADCONVADITAMENTO A INNER JOIN CADCONV B ON B.PK_CADCONV = A.FK_CADCONV AND B.DB = A.DB WHERE ";
    if (reenvio_) {
        Param("REENVIO", static_cast<int64_t>(mes_));
        sql += "A.REENVIO = :REENVIO";
    } else {
        Param("MES", static_cast<int64_t>(mes_));
        Param("ANO", static_cast<int64_t>(ano_));
        sql += "EXTRACT(MONTH FROM A.DTLAN) = :MES AND EXTRACT(YEAR FROM A.DTLAN) = :ANO";
    }
    sql += CondicaoEntidade("B.EMPRESA") + Particao("A") + " ORDER BY B.NUMCONV, A.DTLAN, A.PK_CADCONVADITAMENTO";
    LeSecao(tipo.elemento, sql);

    auto& t = m_.FDGeralTemp;
    int linha = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        m_.ProcessaMensagens();
        ++linha;
        const std::string numeroConvenio = Texto(t, "NUMEROCONVENIO");
        auto item = Lista().TermosAditivosConvenio().Add();
        ++elementos;
        const std::string termo = Texto(t, "TERMO");
        if (shell::TextoEmBranco(termo)) Erro("ERRO:CADASTRO DE CONVÊNIOS - COD:" + numeroConvenio + tipo.erroTermo);
        PreencheTermo(item, NumeroDoConvenio, termo, static_cast<int>(InteiroObrigatorio(Texto(t, "ANO"))),
                      NumeroConvenio(numeroConvenio, cliente),
                      static_cast<int>(InteiroObrigatorio(Texto(t, "ANOCONVENIO"))));
        const std::string descricao = Texto(t, "DESCRICAO");
        if (!shell::TextoEmBranco(descricao)) {
            item.SetDescricaoAlteracao(shell::RemoveAcentos(descricao));
        } else {
            Erro("ERRO:CADASTRO DE CONVÊNIOS - COD:" + numeroConvenio + tipo.erroDescricao);
            item.SetDescricaoAlteracao("NÃO INFORMADO");
        }
        item.SetDataAssinatura(DataISO(t.FieldByName("DATAASSINATURA")));
        item.SetValorTermoAditivoConvenio(Valor2(t.FieldByName("VALOR")));
        item.SetOperacaoCadastro(Operacao(t));
        m_.atualizaProgressBar(Barra::Progresso, linha, -1, false, false);
    }
    if (m_.CONJUNTO && conjunto_.Active()) {
        for (conjunto_.First(); !conjunto_.Eof(); conjunto_.Next()) {
            auto& c = conjunto_;
            auto item = Lista().TermosAditivosConvenio().Add();
            ++elementos;
            PreencheTermo(item, NumeroDoConvenio, Texto(c, "NUMEROTERMO"),
                          static_cast<int>(InteiroObrigatorio(Texto(c, "ANOEMISSAO"))), Texto(c, "NUMEROCONVENIO"),
                          static_cast<int>(InteiroObrigatorio(Texto(c, "ANOCONVENIO"))));
            item.SetDescricaoAlteracao(Texto(c, "DESCRICAOALTERACAO"));
            item.SetDataAssinatura(Texto(c, "DATAASSINATURA"));
            item.SetValorTermoAditivoConvenio(ValorTexto(Texto(c, "VALOR")));
            item.SetOperacaoCadastro(Texto(c, "OPERACAO"));
            m_.incrementaProgressBar(Barra::Progresso, 1);
        }
        conjunto_.Close();
    }
    FimSecao();
}

void Escritor::AditamentosContrato() {
    const TipoAditamento& tipo = kContrato;
    LeConjunto(tipo.tabelaGuardada);
    NovaConsulta();
    std::string sql =
        "SELECT SUBSTRING(A.CONTRATO FROM 1 FOR 4) AS NUMEROCONTRATO, A.CONTRATO AS CODIGO, A.CONTRATO,"
        " SUBSTRING(A.TERMO FROM 1 FOR 5) AS TERMO, EXTRACT(YEAR FROM A.DTLAN) AS ANO, A.DTLAN AS DATAASSINATURA,"
        " SUBSTRING(A.DESCRICAO FROM 1 FOR 255) AS DESCRICAO, COALESCE(A.VALOR, 0) AS VALOR, A.TIPOREENVIO, A.REENVIO,"
        " A.DB, A.FK_CONTRATOS, B.CONTRATO_XML, B.ANO AS ANOCONTRATO, B.EMPRESA"
        " FROM CONTRATOSADITAMENTO A INNER JOIN CONTRATOS B ON B.PK_CONTRATOS = A.FK_CONTRATOS AND B.DB = A.DB WHERE ";
    if (reenvio_) {
        Param("REENVIO", static_cast<int64_t>(mes_));
        sql += "A.REENVIO = :REENVIO";
    } else {
        Param("MES", static_cast<int64_t>(mes_));
        Param("ANO", static_cast<int64_t>(ano_));
        sql += "EXTRACT(MONTH FROM A.DTLAN) = :MES AND EXTRACT(YEAR FROM A.DTLAN) = :ANO";
    }
    sql += CondicaoEntidade("B.EMPRESA") + Particao("A") + " ORDER BY A.CONTRATO, A.DTLAN, A.PK_CONTRATOSADITAMENTO";
    LeSecao(tipo.elemento, sql);

    const bool numeroTribunal = NumeroContratoTribunal();
    auto& t = m_.FDGeralTemp;
    int linha = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        m_.ProcessaMensagens();
        ++linha;
        const std::string contrato = Texto(t, "CONTRATO");
        auto item = Lista().TermosAditivosContrato().Add();
        ++elementos;
        const std::string termo = Texto(t, "TERMO");
        if (shell::TextoEmBranco(termo)) Erro("ERRO:CADASTRO DE CONTRATOS - COD:" + contrato + tipo.erroTermo);
        const std::string xml = Texto(t, "CONTRATO_XML");
        const std::string numero =
            numeroTribunal && !shell::TextoEmBranco(xml) ? xml : shell::Trim(Texto(t, "NUMEROCONTRATO"));
        PreencheTermo(item, NumeroDoContrato, termo, static_cast<int>(InteiroObrigatorio(Texto(t, "ANO"))), numero,
                      static_cast<int>(InteiroObrigatorio(Texto(t, "ANOCONTRATO"))));
        const std::string descricao = Texto(t, "DESCRICAO");
        if (!shell::TextoEmBranco(descricao)) {
            item.SetDescricaoAlteracao(shell::RemoveAcentos(descricao));
        } else {
            Erro("ERRO:CADASTRO DE CONTRATOS - COD:" + contrato + tipo.erroDescricao);
            item.SetDescricaoAlteracao("NÃO INFORMADO");
        }
        item.SetDataAssinatura(DataISO(t.FieldByName("DATAASSINATURA")));
        item.SetValorTermoAditivoContrato(Valor2(t.FieldByName("VALOR")));
        item.SetOperacaoCadastro(Operacao(t));
        m_.atualizaProgressBar(Barra::Progresso, linha, -1, false, false);
    }
    if (m_.CONJUNTO && conjunto_.Active()) {
        for (conjunto_.First(); !conjunto_.Eof(); conjunto_.Next()) {
            auto& c = conjunto_;
            auto item = Lista().TermosAditivosContrato().Add();
            ++elementos;
            // The stored contract amendments keep the contract's number and year in NUMEROCONVENIO/ANOCONVENIO.
            PreencheTermo(item, NumeroDoContrato, Texto(c, "NUMEROTERMO"),
                          static_cast<int>(InteiroObrigatorio(Texto(c, "ANOEMISSAO"))), Texto(c, "NUMEROCONVENIO"),
                          static_cast<int>(InteiroObrigatorio(Texto(c, "ANOCONVENIO"))));
            item.SetDescricaoAlteracao(Texto(c, "DESCRICAOALTERACAO"));
            item.SetDataAssinatura(Texto(c, "DATAASSINATURA"));
            item.SetValorTermoAditivoContrato(ValorTexto(Texto(c, "VALOR")));
            item.SetOperacaoCadastro(Texto(c, "OPERACAO"));
            m_.incrementaProgressBar(Barra::Progresso, 1);
        }
        conjunto_.Close();
    }
    FimSecao();
}

}  // namespace qvor::monthly::cadcontabeis
