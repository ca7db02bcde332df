/*
 * Turns staged rows held in memory into an XML document and saves it under a name derived from the
 * request. MontaReenvioEntidade checks the request, fills the descriptor, then passes nine row
 * vectors in a fixed order through one shared Lista; its Registros creates the records and calls
 * back for the fields of each kind. Checks and conversions report by throwing, so one unreadable
 * number ends the whole build. SalvaReenvioEntidade runs on the finished document and must get the
 * same request, because it takes the name from that request without comparing it with the content.
 */
#include "monthly/xml/CadastrosReenvioEntidade.h"

#include <optional>
#include <stdexcept>

namespace qvor::monthly::xml {

namespace U = UCadastrosContabeis;

namespace {

// Returns a view into the caller's text, not a copy, so the argument must outlive the result.
std::string_view Apara(std::string_view s) {
    const char* brancos = " \t\r\n";
    auto i = s.find_first_not_of(brancos);
    // Text of blanks only must leave here: substr with npos as its start would throw. For " N\t"
    // both searches give 1, so the result is one character long.
    if (i == std::string_view::npos) return {};
    auto f = s.find_last_not_of(brancos);
    return s.substr(i, f - i + 1);
}

// Blanks count as empty, but this only decides whether a column is written; the callers pass on
// the stored text with its blanks.
bool Preenchido(const std::string& s) { return !Apara(s).empty(); }

// A column read as a whole number by the standard conversion: blanks before it and a sign are taken, a
// blank after it is not.
int Inteiro(const std::string& texto) {
    auto v = qvor::xml::ConverteInteiro(texto);
    // Text that does not convert stops the build and is carried in the error, so a bad column
    // cannot pass as zero.
    if (!v) throw qvor::xml::ErroConversao(texto, qvor::xml::MensagemErroConversao(texto));
    return *v;
}

// An agreement's or contract's number: the digits of the stored text read as a whole number, so "7/2026"
// is written 72026 and "007" is written 7. A text without digits is a conversion error.
std::string NumeroSemZeros(const std::string& texto) {
    // The digits stay text and never become an integer, so a number longer than an int neither
    // overflows nor loses digits.
    std::string digitos;
    for (char c : texto)
        if (c >= '0' && c <= '9' && !(digitos.empty() && c == '0')) digitos += c;
    // Leading zeros were skipped, so a non-empty result means that at least one digit other than
    // zero was found.
    if (!digitos.empty()) return digitos;
    // Tells zero from no number at all: "000" gives "0", while "S/N" has no digit and reaches the
    // throw.
    for (char c : texto)
        if (c >= '0' && c <= '9') return "0";
    throw qvor::xml::ErroConversao(texto, qvor::xml::MensagemErroConversao(texto));
}

// The number (as NumeroSemZeros gives it) and the year of an agreement or contract.
template <class Numero>
void PreencheNumeroAno(const Numero& n, const std::string& numero, const std::string& ano) {
    n.SetNumero(NumeroSemZeros(numero));
    // Unlike the number, the year is passed on as stored, without conversion or check.
    n.SetAno(ano);
}

// One alternative of the identification chosen by the code as stored (a code with a blank is another code),
// with the code in Tipo and the number.
void PreencheIdentificacao(const U::TXMLIdentificacaoCadastral_t& id, const std::string& tipo,
                           const std::string& numero) {
    // Generic because the alternatives are separate types that share these two setters.
    auto preenche = [&](const auto& alternativa) {
        alternativa.SetTipo(tipo);
        alternativa.SetNumero(numero);
    };
    const std::string& codigo = tipo;
    // Only the chosen alternative's accessor is called. The comparison is exact, so "1" and an
    // empty code both end in the generic registration.
    if (codigo == "01")
        preenche(id.CNPJ());
    else if (codigo == "02")
        preenche(id.CPF());
    else if (codigo == "03")
        preenche(id.IdentificacaoEspecial());
    else
        preenche(id.InscricaoGenerica());
}

// Lets the building code report progress without testing for an observer each time; a null pointer
// makes every call do nothing. The observer is not owned and must live as long as the build.
struct Progresso {
    IProgressoReenvioEntidade* p;
    void Carrega(const char* elemento) const {
        if (p) p->Carrega(elemento);
    }
    void Passo(const char* elemento, std::size_t registros) const {
        if (p) p->Passo(elemento, registros);
    }
    void Registro() const {
        if (p) p->Registro();
    }
};

// The records of the document, kind by kind; ListaCadastros comes into being with the first record.
class Lista {
public:
    Lista(const U::TXMLCadastrosContabeis_t& raiz, Progresso progresso) : raiz_(raiz), progresso_(progresso) {}

    // The rows of one kind, each a record appended under the kind's element, filled by `preenche` and closed by
    // its operation; the observer is told of the kind, then of each record.
    template <class Registro, class Linha, class Preenche>
    void Registros(const char* elemento, const std::vector<Linha>& linhas, Preenche preenche) {
        // The order matters: the rows are held by reference, so what the observer adds to this
        // vector during Carrega is seen by the count and the loop below. Once the loop has started
        // the vector must not change, or its iterators may become invalid.
        progresso_.Carrega(elemento);
        progresso_.Passo(elemento, linhas.size());
        for (const auto& l : linhas) {
            // Reached only when there is a row, so a kind without rows adds nothing, and a
            // document without any rows gets no list.
            if (!lista_) lista_ = raiz_.ListaCadastros();
            const auto r = qvor::xml::ComoFilho<Registro>(*lista_, lista_->AddChild(elemento));
            preenche(r, l);
            r.SetOperacaoCadastro(l.operacao);
            progresso_.Registro();
        }
    }

private:
    U::TXMLCadastrosContabeis_t raiz_;
    Progresso progresso_;
    // Kept from one kind to the next, so that all of them append to the same list.
    std::optional<U::TXMLListaCadastros_t> lista_;
};

// The amendments of agreements and of contracts: the same fields, the amended one's number under its own
// element (`numeroAditado` gives it).
template <class Registro, class NumeroAditado>
void Aditivos(Lista& lista, const char* elemento, const std::vector<LinhaReenvioAditivo>& linhas,
              NumeroAditado numeroAditado) {
    // Capturing by reference is fine here because Registros calls the lambda before it returns.
    // The term's own number goes out as stored; only the amended number loses its leading zeros.
    lista.Registros<Registro>(elemento, linhas, [&](const Registro& r, const LinhaReenvioAditivo& l) {
        r.SetNumeroTermo(l.numeroTermo);
        r.SetAnoEmissao(l.anoEmissao);
        PreencheNumeroAno(numeroAditado(r), l.numero, l.ano);
        r.SetDescricaoAlteracao(l.descricaoAlteracao);
        r.SetDataAssinatura(l.dataAssinatura);
    });
}

}  // namespace

const std::vector<std::string>& MesesReenvioEntidade() {
    // Compared byte for byte with the request's month, so "13º Encerramento" without the final
    // blank is refused. The same texts end up in the file name.
    static const std::vector<std::string> meses = {
        "Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",     "Julho",
        "Agosto",  "Setembro",  "Outubro", "Novembro", "Dezembro", "13º Encerramento "};
    return meses;
}

void ValidaPedidoReenvioEntidade(const PedidoReenvioEntidade& p) {
    if (p.entidade.empty() || p.entidade.find_first_not_of("0123456789") != std::string::npos)
        throw std::invalid_argument("Código de entidade inválido: \"" + p.entidade +
                                    "\". Informe o código numérico da entidade.");
    bool mesListado = false;
    for (const auto& m : MesesReenvioEntidade()) mesListado = mesListado || m == p.mes;
    if (!mesListado) throw std::invalid_argument("Mês de referência inválido: \"" + p.mes + "\".");
    // The range keeps the year at exactly four characters in the file name and the descriptor.
    if (p.anoExercicio < 1000 || p.anoExercicio > 9999)
        throw std::invalid_argument("Exercício inválido: " + std::to_string(p.anoExercicio) + ".");
}

std::string NomeArquivoReenvioEntidade(const PedidoReenvioEntidade& p) {
    // Checking first means the entity adds only digits and the month only a listed text, so
    // neither can bring a folder separator into the name. Entity "12", 2026 and "Março" end in
    // "_12_2026_Março.XML".
    ValidaPedidoReenvioEntidade(p);
    return "CadastrosContabeis_A_Reenvio_entidade_qvor_" + p.entidade + "_" + std::to_string(p.anoExercicio) + "_" +
           p.mes + ".XML";
}

DocumentoReenvioEntidade MontaReenvioEntidade(const PedidoReenvioEntidade& p, const CadastrosReenvioEntidade& c,
                                              IProgressoReenvioEntidade* observador) {
    // The month and the ledger code are checked here although neither is written to the document,
    // which carries the court code instead.
    ValidaPedidoReenvioEntidade(p);
    const Progresso progresso{observador};

    // The registers frame, with the fiscal year itself naming the schema.
    PedidoDocumentoMensal quadro;
    quadro.documento = TDocumentoMensal::Cadastros;
    quadro.mes = 1;  // the registers schema name carries no month
    quadro.tipoPacote = kTipoBalanceteConjunto;
    quadro.anoExercicio = p.anoExercicio;
    quadro.anoLayout = p.anoExercicio;
    quadro.baseNamespace = p.baseNamespace;
    qvor::xml::TXMLDocument doc;
    U::TXMLCadastrosContabeis_t raiz(IniciaRaiz(doc, quadro));

    // The descriptor comes from the request, so there is nothing to load and no Carrega call
    // before this step.
    progresso.Passo("Descritor", 1);
    auto d = raiz.Descritor();
    d.SetAnoExercicio(std::to_string(p.anoExercicio));
    d.SetTipoDocumento("CADASTROS-CONTABEIS");
    d.SetEntidade(p.entidadeTribunal);
    d.SetMunicipio(p.municipio);
    d.SetDataCriacaoXML(p.dataCriacao);

    // From here on the order of the calls is the order of the records in the document; moving a
    // call changes the output.
    Lista lista(raiz, progresso);
    lista.Registros<U::TXMLCodigoAplicacao_t>("CodigoAplicacao", c.aplicacoes, [](const auto& r, const auto& l) {
        // Trimmed before comparing, so "N " still selects the plain pair, but a lower-case "n"
        // selects the other one.
        if (Apara(l.fundeb) == "N") {
            r.SetCodigoAplicacaoFixo(Inteiro(l.fixo));
            r.SetCodigoAplicacaoVariavel(Inteiro(l.variavel));
        } else {
            r.SetCodigoAplicacaoFixoFundeb(Inteiro(l.fixo));
            r.SetCodigoAplicacaoVariavelFundeb(Inteiro(l.variavel));
        }
        r.SetNomeCodigoAplicacao(l.nome);
    });
    lista.Registros<U::TXMLDomicilioBancario_t>("DomicilioBancario", c.bancarios, [](const auto& r, const auto& l) {
        r.SetCodigoBanco(l.codigoBanco);
        r.SetCodigoAgencia(l.codigoAgencia);
        if (Preenchido(l.dvCodigoAgencia)) r.SetDVCodigoAgencia(l.dvCodigoAgencia);
        r.SetNomeAgencia(l.nomeAgencia);
        r.SetContaCorrente(l.contaCorrente);
        if (Preenchido(l.dvContaCorrente)) r.SetDVContaCorrente(l.dvContaCorrente);
        r.SetTipoContaCorrente(Inteiro(l.tipoContaCorrente));
        r.SetNomeContaCorrente(l.nomeContaCorrente);
        r.SetCodigoFonteRecursos(l.codFonteRec);
        if (Preenchido(l.codigoAplicacao)) r.SetCodigoAplicacao(l.codigoAplicacao);
    });
    lista.Registros<U::TXMLCredorFornecedorDevedor_t>("CredorFornecedorDevedor", c.fornecedores,
                                                      [](const auto& r, const auto& l) {
        PreencheIdentificacao(r.Identificacao(), l.tipo, l.numero);
        r.SetNome(l.nome);
        // The address is created only when at least one column is filled, which avoids an empty
        // element; with only the city filled it holds just the city.
        if (Preenchido(l.logradouro) || Preenchido(l.bairro) || Preenchido(l.cidade) || Preenchido(l.uf) ||
            Preenchido(l.cep)) {
            auto e = r.Endereco();
            if (Preenchido(l.logradouro)) e.SetLogradouro(l.logradouro);
            if (Preenchido(l.bairro)) e.SetBairro(l.bairro);
            if (Preenchido(l.cidade)) e.SetCidade(l.cidade);
            if (Preenchido(l.uf)) e.SetUF(l.uf);
            if (Preenchido(l.cep)) e.SetCEP(l.cep);
        }
        if (Preenchido(l.fornecimento)) r.SetFornecimento(l.fornecimento);
    });
    lista.Registros<U::TXMLInscricaoGenerica_t>("InscricaoGenerica", c.genericas, [](const auto& r, const auto& l) {
        // The code does not choose an alternative here: even "01" stays a generic registration.
        auto i = r.InscricaoGenerica();
        i.SetTipo(l.tipo);
        i.SetNumero(l.numero);
        r.SetNome(l.nome);
    });
    lista.Registros<U::TXMLHistoricoEmpenho_t>("HistoricoEmpenho", c.historicos, [](const auto& r, const auto& l) {
        auto e = r.NumeroEmpenho();
        // Set directly rather than through PreencheNumeroAno, so "007" is passed on as "007".
        e.SetNumero(l.numero);
        e.SetAno(l.ano);
        r.SetUnidadeOrcamentaria(Inteiro(l.uo));
        r.SetUnidadeExecutora(Inteiro(l.ue));
        // Either half is enough to create the contract element, which then holds only the filled
        // half.
        if (Preenchido(l.numeroContrato) || Preenchido(l.anoContrato)) {
            auto n = r.NumeroContrato();
            if (Preenchido(l.numeroContrato)) n.SetNumero(l.numeroContrato);
            if (Preenchido(l.anoContrato)) n.SetAno(l.anoContrato);
        }
        r.SetHistorico(l.historico);
    });
    lista.Registros<U::TXMLConvenioInicial_t>("ConvenioInicial", c.conveniosIniciais, [](const auto& r, const auto& l) {
        PreencheNumeroAno(r.Numero(), l.numeroConvenio, l.anoConvenio);
        r.SetTipoConvenio(l.tipoConvenio);
        r.SetOrgaoConcedente(l.orgaoConcedente);
        r.SetFonteRecursos(l.fonteRecurso);
        // Set even when blank, unlike the same column of the bank records.
        r.SetCodigoAplicacao(l.codigoAplicacao);
        PreencheIdentificacao(r.IdentificacaoFavorecido(), l.tipoDocumento, l.numeroDocumento);
        auto leg = r.Legislacao();
        leg.SetTipo(Inteiro(l.tipoLegislacao));
        leg.SetNumero(l.numeroLegislacao);
        r.SetNumeroProcessoNoOrgao(l.numeroProcessoOrgao);
        r.SetDataAssinatura(l.dataAssinatura);
        r.SetDataTermino(l.dataTermino);
        r.SetObjeto(l.objeto);
    });
    lista.Registros<U::TXMLContratoInicial_t>("ContratoInicial", c.contratosIniciais, [](const auto& r, const auto& l) {
        PreencheNumeroAno(r.Numero(), l.numeroContrato, l.anoContrato);
        r.SetTipoContratacao(Inteiro(l.tipoContratacao));
        PreencheIdentificacao(r.IdentificacaoContratado(), l.tipoDocumento, l.numeroDocumento);
        r.SetNumeroProcessoNoOrgao(l.numeroProcessoOrgao);
        r.SetObjeto(l.objeto);
        r.SetDataAssinatura(l.dataAssinatura);
        r.SetDataTermino(l.dataTermino);
    });
    // Both amendment kinds share one row type; the lambda picks the element that receives the
    // amended number and year.
    Aditivos<U::TXMLTermosAditivosConvenio_t>(lista, "TermosAditivosConvenio", c.aditivosConvenio,
                                              [](const auto& r) { return r.NumeroConvenio(); });
    Aditivos<U::TXMLTermosAditivosContrato_t>(lista, "TermosAditivosContrato", c.aditivosContrato,
                                              [](const auto& r) { return r.NumeroContrato(); });
    return {std::move(doc), raiz};
}

std::filesystem::path SalvaReenvioEntidade(const qvor::xml::TXMLDocument& documento, const PedidoReenvioEntidade& p,
                                           const std::filesystem::path& pastaSaida, ISalvadorXML& salvador,
                                           shell::INotificador& notificador) {
    // The name and the lines are prepared outside the try, so a refused request reaches the caller
    // without the collector message.
    const auto arquivo = pastaSaida / NomeArquivoReenvioEntidade(p);
    const auto linhas = documento.Linhas();
    try {
        // the wait window is closed before any message
        shell::TAguardeNotificador aguarde(&notificador, kTextoSalvandoArquivo);
        salvador.SalvaArquivoXML(linhas, arquivo, "");
    } catch (...) {
        notificador.MostraAviso(kMensagemColetor);
        // Rethrows the same exception with its type intact, so the path below is returned only
        // when the saver did not throw.
        throw;
    }
    return arquivo;
}

}  // namespace qvor::monthly::xml
