/*
 * Builds the SQL for looking up suppliers, contracts, agreements, their amendments and
 * parliamentary amendments, and filters rows of the last kind in memory. Nothing here opens a
 * query: the functions return text, or a ConsultaPesquisa whose parameters the caller must bind by
 * name. Typed search values travel as parameters, while the particao text is joined to the SQL as
 * it stands. It follows "WHERE 1 = 1", so it must be empty or begin with its own AND.
 */
#include "monthly/reenvio/LocalizaCadastros.h"

#include "platform/os/Caminho.h"

namespace qvor::monthly::reenvio {

namespace {

// The position in each of these three lists is the index that FiltroEmenda carries, and the text
// is what the column holds. Reordering a list would change what a stored or selected index means.
const char* const kTiposEmenda[] = {"INDIVIDUAL", "BANCADA", "COMISSAO", "RELATOR"};
const char* const kEsferas[] = {"FEDERAL", "ESTADUAL", "MUNICIPAL"};
const char* const kTransferencias[] = {"ESPECIAL", "FINALIDADE", "ORCAMENTARIA"};

// Takes the array by reference so that its length N is known to the compiler.
template <std::size_t N>
std::string Item(const char* const (&lista)[N], int indice) {
    // The sign is tested before the conversion to an unsigned type; a negative index such as -1
    // would otherwise turn into a huge number. An index outside the list never reads the array.
    return indice >= 0 && static_cast<std::size_t>(indice) < N ? lista[indice] : "";
}

}  // namespace

// With blank text no condition and no parameter are added, so the search lists every supplier of
// the partition. Otherwise exactly one condition is added, chosen by campo, along with its :TEXTO.
ConsultaPesquisa PesquisaFornecedor(CampoFornecedor campo, bool contem, const std::string& texto,
                                    const std::string& particao) {
    ConsultaPesquisa c;
    c.sql = "SELECT CODIF AS CODIGO, NOME, NOM_FANT AS NOME_FANTASIA, CEPCI AS CIDADE, INSMF FROM DESFOR WHERE 1 = 1" +
            particao;
    const std::string t = shell::Trim(texto);
    if (!t.empty()) {
        const std::string valor = os::Maiusculas(t);
        switch (campo) {
            case CampoFornecedor::Codigo:
                // The numeric code is compared as text and contem is not consulted. No wildcard is
                // added, so "12" finds code 12 but not 123, unless the user types a % or _.
                c.sql += " AND CAST(CODIF AS VARCHAR(20)) LIKE :TEXTO";
                c.parametros.emplace_back("TEXTO", db::Value{t});
                break;
            case CampoFornecedor::RazaoSocial:
            case CampoFornecedor::NomeFantasia: {
                const std::string coluna = campo == CampoFornecedor::RazaoSocial ? "NOME" : "NOM_FANT";
                // Both sides are in capitals, the column through UPPER and the text through
                // os::Maiusculas, so case does not matter. For "SILVA", contem also finds "JOSE
                // SILVA"; without it the name must begin with "SILVA".
                c.sql += contem ? " AND UPPER(" + coluna + ") LIKE '%' || :TEXTO || '%'"
                                : " AND UPPER(" + coluna + ") STARTING WITH :TEXTO";
                c.parametros.emplace_back("TEXTO", db::Value{valor});
                break;
            }
            case CampoFornecedor::Documento:
                // The document number is compared as typed, without the change to capitals used
                // for names. Any punctuation has to match the stored form.
                c.sql += contem ? " AND INSMF LIKE '%' || :TEXTO || '%'" : " AND INSMF STARTING WITH :TEXTO";
                c.parametros.emplace_back("TEXTO", db::Value{t});
                break;
        }
    }
    c.sql += " ORDER BY NOME";
    return c;
}

// Each filled filter narrows the result with a further AND, and its parameter is added in the same
// step, so SQL and parameters stay in agreement. With no filter, all contracts of the partition
// are returned, in no set order.
ConsultaPesquisa PesquisaContratos(const FiltrosContrato& f, const std::string& particao) {
    ConsultaPesquisa c;
    c.sql = "SELECT CODIGO, DTASSI, DTPUBL, OBJETO, VALCON FROM CONTRATOS WHERE 1 = 1" + particao;
    const std::string numero = shell::Trim(f.numero);
    // A number holding just the "/" separator counts as not filled in.
    if (!numero.empty() && numero != "/") {
        c.sql += " AND CODIGO = :CODIGO";
        c.parametros.emplace_back("CODIGO", db::Value{numero});
    }
    // The flag, not the date value, decides whether the filter applies.
    if (f.temAssinatura) {
        c.sql += " AND DTASSI = :DTASSI";
        c.parametros.emplace_back("DTASSI", db::Value{db::DateValue{f.assinatura, false}});
    }
    if (f.temPublicacao) {
        c.sql += " AND DTPUBL = :DTPUBL";
        c.parametros.emplace_back("DTPUBL", db::Value{db::DateValue{f.publicacao, false}});
    }
    const std::string objeto = shell::Trim(f.objeto);
    if (!objeto.empty()) {
        c.sql += " AND OBJETO LIKE :OBJETO";
        // A leading ";" is replaced by the wildcard: ";PONTE" becomes "%PONTE", which finds
        // objects that end in PONTE. Without it the text is the pattern itself, so other wildcards
        // must be typed by the user. objeto[0] can be read because the text is not empty here.
        c.parametros.emplace_back("OBJETO", db::Value{objeto[0] == ';' ? "%" + objeto.substr(1) : objeto});
    }
    return c;
}

// The left join keeps an agreement whose supplier is not found, with NOMEFOR null. DB is part of
// the join because the same CODIF may occur in another partition. As both tables have a DB column,
// the condition in particao must say which table it means.
std::string SqlLocalizaConvenio(const std::string& particao) {
    return "SELECT CADCONV.*, DESFOR.NOME AS NOMEFOR FROM CADCONV LEFT JOIN DESFOR ON DESFOR.CODIF = CADCONV.CODIF"
           " AND DESFOR.DB = CADCONV.DB WHERE 1 = 1" +
           particao;
}

// The description is cut to its first 60 characters under the same column name, so a reader of the
// result does not get the full text.
std::string SqlLocalizaConvenioAditamento(const std::string& particao) {
    return "SELECT CONVENIO, DTLAN, SUBSTRING(DESCRICAO FROM 1 FOR 60) AS DESCRICAO, VALOR, REENVIO FROM CADCONVADITAMENTO"
           " WHERE 1 = 1" + particao + " ORDER BY CONVENIO";
}

// Its columns differ from those of the agreement amendments: TERMO and DATAENCERRAMENTO exist only
// here.
std::string SqlLocalizaContratoAditamento(const std::string& particao) {
    return "SELECT CONTRATO, DTLAN, TERMO, DATAENCERRAMENTO, VALOR, SUBSTRING(DESCRICAO FROM 1 FOR 60) AS DESCRICAO,"
           " REENVIO FROM CONTRATOSADITAMENTO WHERE 1 = 1" + particao + " ORDER BY CONTRATO";
}

// Codes above 3 are received and the rest granted: "4" gives RECEBIDO, "3" gives CONCEDIDO. Blank,
// non-numeric or overflowing text counts as 0 and so gives CONCEDIDO. std::stoll stops at the
// first character that is not a digit, so "5A" is read as 5.
std::string TipoRecebidoConcedido(const std::string& tipo) {
    const std::string t = shell::Trim(tipo);
    long long n = 0;
    try {
        n = t.empty() ? 0 : std::stoll(t);
    } catch (const std::exception&) {
        n = 0;
    }
    return n > 3 ? "RECEBIDO" : "CONCEDIDO";
}

// The result has one row for each pairing of author and beneficiary: two authors and three
// beneficiaries give six rows for one amendment. The inner joins leave out an amendment lacking
// either.
ConsultaPesquisa PesquisaEmendas(const std::string& vingrupo, const std::string& vincodigo, const std::string& particao) {
    ConsultaPesquisa c;
    c.sql = "SELECT EP.*, AU.NOME AS AUTOR, F.NOME AS BENEFICIARIO FROM EP_EMENDA EP"
            " INNER JOIN EP_EMENDA_AUTOR EA ON EA.FK_EP_EMENDA = EP.PK_EP_EMENDA AND EA.DB = EP.DB"
            " INNER JOIN EP_AUTOR AU ON AU.PK_EP_AUTOR = EA.FK_EP_AUTOR AND AU.DB = EP.DB"
            " INNER JOIN EP_EMENDA_BENEFICIARIO EB ON EB.FK_EP_EMENDA = EP.PK_EP_EMENDA AND EB.DB = EP.DB"
            " INNER JOIN DESFOR F ON F.PK_DESFOR = EB.FK_DESFOR AND F.DB = EP.DB WHERE 1 = 1" + particao;
    const std::string g = shell::Trim(vingrupo), k = shell::Trim(vincodigo);
    // EXISTS keeps the allocations from multiplying the rows further. When both values are given
    // they must hold for the same VINCODIGO row, not for two different allocations.
    if (!g.empty() || !k.empty()) {
        c.sql += " AND EXISTS (SELECT 1 FROM EP_DOTACAO D INNER JOIN VINCODIGO V ON V.PK_VINCODIGO = D.FK_VINCODIGO"
                 " AND V.DB = D.DB WHERE D.FK_EP_EMENDA = EP.PK_EP_EMENDA AND D.DB = EP.DB";
        if (!g.empty()) {
            c.sql += " AND V.VINGRUPO = :VINGRUPO";
            c.parametros.emplace_back("VINGRUPO", db::Value{g});
        }
        if (!k.empty()) {
            c.sql += " AND V.VINCODIGO = :VINCODIGO";
            c.parametros.emplace_back("VINCODIGO", db::Value{k});
        }
        c.sql += ")";
    }
    // The three keys make the order of the repeated rows fixed, with all rows of an amendment
    // together.
    c.sql += " ORDER BY EP.PK_EP_EMENDA, EA.PK_EP_EMENDA_AUTOR, EB.PK_EP_EMENDA_BENEFICIARIO";
    return c;
}

// Tests the row on which linha stands and does not move it. Filters left blank, or negative in the
// case of indexes, are skipped; all others must hold, and the first that fails ends the test.
bool AtendeFiltroEmenda(const FiltroEmenda& f, db::Dataset& linha, int particao) {
    auto texto = [&](const char* coluna) { return shell::Trim(linha.FieldByName(coluna).AsString()); };
    // A negative particao accepts rows of every partition.
    if (particao >= 0 && linha.FieldByName("DB").AsInteger() != particao) return false;
    // Number and summary match on any part of the text, so "12" finds "0123". The other text
    // filters need the whole trimmed value, and all of them distinguish capitals.
    if (!shell::Trim(f.numero).empty() && texto("NUMERO_EMENDA").find(shell::Trim(f.numero)) == std::string::npos)
        return false;
    if (!shell::Trim(f.ano).empty() && texto("ANO") != shell::Trim(f.ano)) return false;
    if (!shell::Trim(f.empresa).empty() && texto("EMPRESA") != shell::Trim(f.empresa)) return false;
    if (f.tipo >= 0 && texto("TIPO_EMENDA") != Item(kTiposEmenda, f.tipo)) return false;
    if (f.esfera >= 0 && texto("ESFERA_ORIGEM") != Item(kEsferas, f.esfera)) return false;
    if (f.transferencia >= 0 && texto("TIPO_TRANSFERENCIA") != Item(kTransferencias, f.transferencia)) return false;
    if (f.temData) {
        auto& data = linha.FieldByName("DATA");
        // Only the calendar day counts, as DateOf removes the time on both sides. A row without a
        // date fails once this filter is on.
        if (data.IsNull() || db::DateOf(data.AsDate()) != db::DateOf(f.data)) return false;
    }
    if (!shell::Trim(f.destinacao).empty() && texto("DESTINACAO") != shell::Trim(f.destinacao)) return false;
    if (!shell::Trim(f.beneficiario).empty() && texto("BENEFICIARIO") != shell::Trim(f.beneficiario)) return false;
    if (!shell::Trim(f.autor).empty() && texto("AUTOR") != shell::Trim(f.autor)) return false;
    if (!shell::Trim(f.resumo).empty() && texto("RESUMO").find(shell::Trim(f.resumo)) == std::string::npos) return false;
    return true;
}

}  // namespace qvor::monthly::reenvio
