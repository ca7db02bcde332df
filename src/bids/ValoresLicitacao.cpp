/*
 * Turns stored values into the text that bid documents carry, and picks which document number
 * identifies a supplier. The functions keep no state. The number helpers start from Digitos, the
 * length limits count UTF-8 characters through one shared byte test, and the three supplier rules
 * are variants of Regra. Unusable input is answered differently by each group: a zero or empty
 * result, an exception, or "0" with a message for the user.
 */
#include "bids/ValoresLicitacao.h"

#include <charconv>
#include <stdexcept>

#include "shell/RotinasGerais.h"

namespace qvor::bids {

namespace {

// Byte length of the first `n` characters of a UTF-8 text (the whole text when it has fewer).
std::size_t BytesDosCaracteres(std::string_view texto, std::size_t n) {
    std::size_t i = 0, contados = 0;
    while (i < texto.size()) {
        // Bytes of the form 10xxxxxx continue a character; any other byte starts one. Stopping
        // only at a start byte keeps a cut from splitting an accented letter: for "ção" and n = 1
        // the result is 2, the full length of "ç".
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
            if (contados == n) return i;
            ++contados;
        }
        ++i;
    }
    return i;
}

}  // namespace

std::string Digitos(std::string_view texto) { return shell::Trim(shell::SoNumeros(texto)); }

std::int64_t InteiroDeDigitos(std::string_view texto) {
    const std::string d = Digitos(texto);
    std::int64_t v = 0;
    const auto [fim, erro] = std::from_chars(d.data(), d.data() + d.size(), v);
    // No digits and overflow both end here as 0, so a caller cannot tell them from a real zero;
    // Inteiro32DeDigitos throws on overflow instead.
    if (erro != std::errc() || fim != d.data() + d.size()) return 0;
    return v;
}

// Works on the text, so length is no limit. "000" gives "0", which keeps a zero distinct from a
// text without digits.
std::string NumeroSemZeros(std::string_view texto) {
    const std::string d = Digitos(texto);
    if (d.empty()) return {};
    const auto p = d.find_first_not_of('0');
    return p == std::string::npos ? std::string("0") : d.substr(p);
}

int Inteiro32DeDigitos(std::string_view texto) {
    // The added "0" makes a text without digits parse as 0, leaving overflow to raise the error:
    // "2147483647" passes, "2147483648" throws.
    const std::string d = "0" + Digitos(texto);
    int v = 0;
    const auto [fim, erro] = std::from_chars(d.data(), d.data() + d.size(), v);
    if (erro != std::errc() || fim != d.data() + d.size())
        throw std::runtime_error("'" + Digitos(texto) + "' is not a valid integer value");
    return v;
}

std::string ValorMoeda(const db::Decimal& valor) { return valor.Format(2, '.', '\0'); }

// Rounding happens in two steps, which can change the cents: 1.00496 first becomes 1.0050, and the
// two-decimal format starts from that.
std::string ValorMoedaQuatroDecimais(const db::Decimal& valor) { return ValorMoeda(shell::ArredondaValor(valor, 4)); }

std::string ValorCincoDecimais(const db::Decimal& valor) { return valor.Format(5, '.', '\0'); }

std::string DataDocumento(db::TDateTime data) { return db::FormatDateISO(data); }

std::size_t Caracteres(std::string_view texto) {
    std::size_t n = 0;
    for (char c : texto)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The first trim keeps leading blanks from using up the limit, the second removes a blank left at
// the cut: "AB CD" cut to 3 gives "AB".
std::string CortaAparado(std::string_view texto, std::size_t maximo) {
    const std::string t = shell::Trim(texto);
    return shell::Trim(std::string_view(t).substr(0, BytesDosCaracteres(t, maximo)));
}

// Filtering comes before the cut, so dropped characters do not count towards `maximo`.
std::string TextoLimpo(std::string_view texto, std::size_t maximo) {
    return CortaAparado(shell::FiltraCaracteresValidos(shell::RemoveAcentos(texto)), maximo);
}

std::string RespostaSimNao(std::string_view texto) {
    const std::string t = shell::Trim(texto);
    if (t.empty()) return {};
    // The comparison is case-sensitive: "s" gives "N".
    return t == "S" ? "S" : "N";
}

std::string Coordenada(std::string_view texto) {
    std::string s;
    for (char c : texto) {
        if (c == '-') continue;
        s += c == ',' ? '.' : c;
    }
    // The zeros pad short values up to the cut: "-23,55" becomes "23.55", then "23.550000000", and
    // is kept as "23.5500000". An empty text gives "0000000".
    s = shell::Trim(s) + "0000000";
    return shell::Trim(std::string_view(s).substr(0, BytesDosCaracteres(s, 10)));
}

std::string NumeroConvenio(std::string_view texto, EsferaConvenio esfera) {
    const std::string d = Digitos(texto);
    if (d.empty()) return {};
    // The federal form keeps zeros already there: "0123" gives "00123".
    return esfera == EsferaConvenio::Federal ? "0" + d : NumeroSemZeros(d);
}

namespace {

std::string InicioRevisaoFornecedor(const DadosFornecedor& f) {
    return "Licitação: Rever o cadastro do fornecedor com código \"" + shell::Trim(f.codigo) + "\"";
}

std::string NaoSeEnquadra(const DadosFornecedor& f) {
    return InicioRevisaoFornecedor(f) +
           ", não se enquadra nos tipos: \"CNPJ\", \"CPF\" ou \"Documento Estrangeiro\" para o Processo Licitatório: ";
}

}  // namespace

namespace {

// With `comoGravado` the kind is parsed and the document returned untrimmed; the foreign flag and
// the test for an empty foreign document use trimmed text in both forms.
DocumentoFornecedor Regra(const DadosFornecedor& f, bool comoGravado) {
    const std::string tipo = comoGravado ? f.codtip : shell::Trim(f.codtip);
    int codigo = -1;
    // The "0" lets an empty kind parse as 0, which is not national. "01" reads as 1, while a
    // stored " 1" becomes "0 1", stops at the blank and counts as national only in the trimmed
    // form.
    const std::string t = "0" + tipo;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), codigo);
    const bool nacional = erro == std::errc() && fim == t.data() + t.size() && (codigo == 1 || codigo == 2);
    // The number is not checked for being blank, so a national supplier without one gets an empty
    // document and no error.
    if (nacional) return {comoGravado ? f.numero : shell::Trim(f.numero), {}};
    const std::string inicio = InicioRevisaoFornecedor(f);
    if (shell::Trim(f.estrangeiro) != "S") return {"0", NaoSeEnquadra(f)};
    const std::string doc = shell::Trim(f.documentoEstrangeiro);
    if (doc.empty()) return {"0", inicio + ", não informado o \"Documento Estrangeiro\" para o Processo Licitatório: "};
    return {comoGravado ? f.documentoEstrangeiro : doc, {}};
}

}  // namespace

DocumentoFornecedor RegraDocumentoFornecedor(const DadosFornecedor& f) { return Regra(f, false); }

DocumentoFornecedor RegraDocumentoFornecedorComoGravado(const DadosFornecedor& f) { return Regra(f, true); }

DocumentoFornecedor RegraDocumentoCotante(const DadosFornecedor& f) {
    DocumentoFornecedor d = Regra(f, true);
    // Only a national supplier can get here with a blank document, since Regra has already refused
    // a blank foreign one.
    if (d.erro.empty() && shell::Trim(d.documento).empty()) return {"0", NaoSeEnquadra(f)};
    return d;
}

}  // namespace qvor::bids
