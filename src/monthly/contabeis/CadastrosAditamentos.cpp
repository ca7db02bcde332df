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
    const char* consulta;       // the rows' SELECT up to its WHERE
    const char* ordem;          // its ORDER BY
    const char* codigo;         // the column of the amended one's code
    const char* anoRegistro;    // the column of the amended one's year
    const char* cadastro;       // the error lines' start, up to the code
};

constexpr TipoAditamento kConvenio{
    false, "TermosAditivosConvenio", "ZMV_CAD_ADCONVENIO", " SEM O NÚMERO DO TERMO ADITIVO DO CONVENIO.",
    " SEM DESCRIÇÃO DO TERMO ADITIVO DO CONVENIO.",
    "SELECT SUBSTRING(A.TERMO FROM 1 FOR 5) AS TERMO, EXTRACT(YEAR FROM A.DTLAN) AS ANO, A.DTLAN AS DATAASSINATURA,"
    " SUBSTRING(A.DESCRICAO FROM 1 FOR 255) AS DESCRICAO, COALESCE(A.VALOR, 0) AS VALOR, A.TIPOREENVIO, A.REENVIO,"
    " A.DB, A.FK_CADCONV, B.NUMCONV AS NUMEROCONVENIO, B.ANO AS ANOCONVENIO, B.EMPRESA"
    " FROM CADCONVADITAMENTO A INNER JOIN CADCONV B ON B.PK_CADCONV = A.FK_CADCONV AND B.DB = A.DB WHERE ",
    " ORDER BY B.NUMCONV, A.DTLAN, A.PK_CADCONVADITAMENTO", "NUMEROCONVENIO", "ANOCONVENIO",
    "ERRO:CADASTRO DE CONVÊNIOS - COD:"};
constexpr TipoAditamento kContrato{
    true, "TermosAditivosContrato", "ZMV_CAD_ADCONTRATO", " SEM O NÚMERO DO TERMO ADITIVO DO CONTRATO.",
    " SEM DESCRIÇÃO DO TERMO ADITIVO DO CONTRATO.",
    "SELECT SUBSTRING(A.CONTRATO FROM 1 FOR 4) AS NUMEROCONTRATO, A.CONTRATO AS CODIGO, A.CONTRATO,"
    " SUBSTRING(A.TERMO FROM 1 FOR 5) AS TERMO, EXTRACT(YEAR FROM A.DTLAN) AS ANO, A.DTLAN AS DATAASSINATURA,"
    " SUBSTRING(A.DESCRICAO FROM 1 FOR 255) AS DESCRICAO, COALESCE(A.VALOR, 0) AS VALOR, A.TIPOREENVIO, A.REENVIO,"
    " A.DB, A.FK_CONTRATOS, B.CONTRATO_XML, B.ANO AS ANOCONTRATO, B.EMPRESA"
    " FROM CONTRATOSADITAMENTO A INNER JOIN CONTRATOS B ON B.PK_CONTRATOS = A.FK_CONTRATOS AND B.DB = A.DB WHERE ",
    " ORDER BY A.CONTRATO, A.DTLAN, A.PK_CONTRATOSADITAMENTO", "CONTRATO", "ANOCONTRATO",
    "ERRO:CADASTRO DE CONTRATOS - COD:"};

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

// One amendment section: the rows of the month (or marked for re-sending), then the stored rows of a joint
// package. `novo` adds the section's element, `numeroRegistro(row, code)` gives the amended one's number and
// `poeValor` writes the term's amount.
template <typename Novo, typename ElementoNumero, typename NumeroRegistro, typename PoeValor>
void EscreveAditamentos(Escritor& e, const TipoAditamento& tipo, Novo novo, ElementoNumero elementoNumero,
                        NumeroRegistro numeroRegistro, PoeValor poeValor) {
    e.NovaConsulta();
    std::string sql = tipo.consulta;
    if (e.reenvio_) {
        e.Param("REENVIO", static_cast<int64_t>(e.mes_));
        sql += "A.REENVIO = :REENVIO";
    } else {
        e.Param("MES", static_cast<int64_t>(e.mes_));
        e.Param("ANO", static_cast<int64_t>(e.ano_));
        sql += "EXTRACT(MONTH FROM A.DTLAN) = :MES AND EXTRACT(YEAR FROM A.DTLAN) = :ANO";
    }
    sql += e.CondicaoEntidade("B.EMPRESA") + e.Particao("A") + tipo.ordem;
    e.LeSecao(tipo.elemento, sql);

    auto& m = e.m_;
    auto& t = m.FDGeralTemp;
    int linha = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        m.ProcessaMensagens();
        ++linha;
        const std::string codigo = Texto(t, tipo.codigo);
        auto item = novo();
        ++e.elementos;
        const std::string termo = Texto(t, "TERMO");
        if (shell::TextoEmBranco(termo)) e.Erro(tipo.cadastro + codigo + tipo.erroTermo);
        PreencheTermo(item, elementoNumero, termo, static_cast<int>(InteiroObrigatorio(Texto(t, "ANO"))),
                      numeroRegistro(t, codigo), static_cast<int>(InteiroObrigatorio(Texto(t, tipo.anoRegistro))));
        const std::string descricao = Texto(t, "DESCRICAO");
        if (!shell::TextoEmBranco(descricao)) {
            item.SetDescricaoAlteracao(shell::RemoveAcentos(descricao));
        } else {
            e.Erro(tipo.cadastro + codigo + tipo.erroDescricao);
            item.SetDescricaoAlteracao("NÃO INFORMADO");
        }
        item.SetDataAssinatura(DataISO(t.FieldByName("DATAASSINATURA")));
        poeValor(item, Valor2(t.FieldByName("VALOR")));
        item.SetOperacaoCadastro(e.Operacao(t));
        m.atualizaProgressBar(Barra::Progresso, linha, -1, false, false);
    }
    e.Guardados(novo, [&](auto& item, db::Dataset& c) {
        // The stored contract amendments too keep the contract's number and year in NUMEROCONVENIO/ANOCONVENIO.
        PreencheTermo(item, elementoNumero, Texto(c, "NUMEROTERMO"),
                      static_cast<int>(InteiroObrigatorio(Texto(c, "ANOEMISSAO"))), Texto(c, "NUMEROCONVENIO"),
                      static_cast<int>(InteiroObrigatorio(Texto(c, "ANOCONVENIO"))));
        item.SetDescricaoAlteracao(Texto(c, "DESCRICAOALTERACAO"));
        item.SetDataAssinatura(Texto(c, "DATAASSINATURA"));
        poeValor(item, ValorTexto(Texto(c, "VALOR")));
        item.SetOperacaoCadastro(Texto(c, "OPERACAO"));
    });
    e.FimSecao();
}

}  // namespace

void Escritor::AditamentosConvenio() {
    LeConjunto(kConvenio.tabelaGuardada);
    const ClienteConvenios cliente = LeClienteConvenios();
    EscreveAditamentos(
        *this, kConvenio, [this] { return Lista().TermosAditivosConvenio().Add(); },
        [](const cad::TXMLTermosAditivosConvenio_t& i) { return i.NumeroConvenio(); },
        [&cliente](db::Dataset&, const std::string& numconv) { return NumeroConvenio(numconv, cliente); },
        [](const cad::TXMLTermosAditivosConvenio_t& i, const std::string& v) { i.SetValorTermoAditivoConvenio(v); });
}

void Escritor::AditamentosContrato() {
    LeConjunto(kContrato.tabelaGuardada);
    const bool numeroTribunal = NumeroContratoTribunal();
    EscreveAditamentos(
        *this, kContrato, [this] { return Lista().TermosAditivosContrato().Add(); },
        [](const cad::TXMLTermosAditivosContrato_t& i) { return i.NumeroContrato(); },
        [numeroTribunal](db::Dataset& t, const std::string&) {
            const std::string xml = Texto(t, "CONTRATO_XML");
            return numeroTribunal && !shell::TextoEmBranco(xml) ? xml : shell::Trim(Texto(t, "NUMEROCONTRATO"));
        },
        [](const cad::TXMLTermosAditivosContrato_t& i, const std::string& v) { i.SetValorTermoAditivoContrato(v); });
}

}  // namespace qvor::monthly::cadcontabeis
