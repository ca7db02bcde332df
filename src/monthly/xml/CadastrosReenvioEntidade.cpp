#include "monthly/xml/CadastrosReenvioEntidade.h"

#include <optional>
#include <stdexcept>

namespace qvor::monthly::xml {

namespace U = UCadastrosContabeis;

namespace {

std::string_view Apara(std::string_view s) {
    const char* brancos = " \t\r\n";
    auto i = s.find_first_not_of(brancos);
    if (i == std::string_view::npos) return {};
    auto f = s.find_last_not_of(brancos);
    return s.substr(i, f - i + 1);
}

bool Preenchido(const std::string& s) { return !Apara(s).empty(); }

// A column read as a whole number: its text, blanks around it aside, must be one.
int Inteiro(const std::string& texto) {
    auto v = qvor::xml::ConverteInteiro(Apara(texto));
    if (!v) throw qvor::xml::ErroConversao(texto, qvor::xml::MensagemErroConversao(texto));
    return *v;
}

// An agreement's or contract's number: the digits of the stored text read as a whole number, so "7/2026"
// is written 72026 and "007" is written 7. A text without digits is a conversion error.
std::string NumeroSemZeros(const std::string& texto) {
    std::string digitos;
    for (char c : texto)
        if (c >= '0' && c <= '9' && !(digitos.empty() && c == '0')) digitos += c;
    if (!digitos.empty()) return digitos;
    for (char c : texto)
        if (c >= '0' && c <= '9') return "0";
    throw qvor::xml::ErroConversao(texto, qvor::xml::MensagemErroConversao(texto));
}

// One alternative of the identification chosen by the code, with the code in Tipo and the number.
void PreencheIdentificacao(const U::TXMLIdentificacaoCadastral_t& id, const std::string& tipo,
                           const std::string& numero) {
    auto preenche = [&](const auto& alternativa) {
        alternativa.SetTipo(tipo);
        alternativa.SetNumero(numero);
    };
    auto codigo = Apara(tipo);
    if (codigo == "01")
        preenche(id.CNPJ());
    else if (codigo == "02")
        preenche(id.CPF());
    else if (codigo == "03")
        preenche(id.IdentificacaoEspecial());
    else
        preenche(id.InscricaoGenerica());
}

// ListaCadastros comes into being with the first record.
class Lista {
public:
    explicit Lista(const U::TXMLCadastrosContabeis_t& raiz) : raiz_(raiz) {}
    template <class Registro>
    Registro Novo(const char* elemento) {
        if (!lista_) lista_ = raiz_.ListaCadastros();
        return qvor::xml::ComoFilho<Registro>(*lista_, lista_->AddChild(elemento));
    }

private:
    U::TXMLCadastrosContabeis_t raiz_;
    std::optional<U::TXMLListaCadastros_t> lista_;
};

struct Progresso {
    IProgressoReenvioEntidade* p;
    void Passo(const char* elemento, std::size_t registros) const {
        if (p) p->Passo(elemento, registros);
    }
    void Registro() const {
        if (p) p->Registro();
    }
};

template <class Linha, class Escreve>
void Tipo(const Progresso& progresso, const char* elemento, const std::vector<Linha>& linhas, Escreve escreve) {
    progresso.Passo(elemento, linhas.size());
    for (const auto& l : linhas) {
        escreve(l);
        progresso.Registro();
    }
}

// The amendments of agreements and of contracts: the same fields, the amended one's number under its own
// element (`numeroAditado` gives it).
template <class Registro, class NumeroAditado>
void Aditivos(const Progresso& progresso, Lista& lista, const char* elemento,
              const std::vector<LinhaReenvioAditivo>& linhas, NumeroAditado numeroAditado) {
    Tipo(progresso, elemento, linhas, [&](const LinhaReenvioAditivo& l) {
        auto r = lista.Novo<Registro>(elemento);
        r.SetNumeroTermo(l.numeroTermo);
        r.SetAnoEmissao(l.anoEmissao);
        auto n = numeroAditado(r);
        n.SetNumero(NumeroSemZeros(l.numero));
        n.SetAno(l.ano);
        r.SetDescricaoAlteracao(l.descricaoAlteracao);
        r.SetDataAssinatura(l.dataAssinatura);
        r.SetOperacaoCadastro(l.operacao);
    });
}

}  // namespace

const std::vector<std::string>& MesesReenvioEntidade() {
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
    if (p.anoExercicio < 1000 || p.anoExercicio > 9999)
        throw std::invalid_argument("Exercício inválido: " + std::to_string(p.anoExercicio) + ".");
}

std::string NomeArquivoReenvioEntidade(const PedidoReenvioEntidade& p) {
    ValidaPedidoReenvioEntidade(p);
    return "CadastrosContabeis_A_Reenvio_entidade_qvor_" + p.entidade + "_" + std::to_string(p.anoExercicio) + "_" +
           p.mes + ".XML";
}

DocumentoReenvioEntidade MontaReenvioEntidade(const PedidoReenvioEntidade& p, const CadastrosReenvioEntidade& c,
                                              IProgressoReenvioEntidade* observador) {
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

    progresso.Passo("Descritor", 1);
    auto d = raiz.Descritor();
    d.SetAnoExercicio(std::to_string(p.anoExercicio));
    d.SetTipoDocumento("CADASTROS-CONTABEIS");
    d.SetEntidade(p.entidadeTribunal);
    d.SetMunicipio(p.municipio);
    d.SetDataCriacaoXML(p.dataCriacao);

    Lista lista(raiz);
    Tipo(progresso, "CodigoAplicacao", c.aplicacoes, [&](const LinhaReenvioAplicacao& l) {
        auto r = lista.Novo<U::TXMLCodigoAplicacao_t>("CodigoAplicacao");
        if (Apara(l.fundeb) == "N") {
            r.SetCodigoAplicacaoFixo(Inteiro(l.fixo));
            r.SetCodigoAplicacaoVariavel(Inteiro(l.variavel));
        } else {
            r.SetCodigoAplicacaoFixoFundeb(Inteiro(l.fixo));
            r.SetCodigoAplicacaoVariavelFundeb(Inteiro(l.variavel));
        }
        r.SetNomeCodigoAplicacao(l.nome);
        r.SetOperacaoCadastro(l.operacao);
    });
    Tipo(progresso, "DomicilioBancario", c.bancarios, [&](const LinhaReenvioBancario& l) {
        auto r = lista.Novo<U::TXMLDomicilioBancario_t>("DomicilioBancario");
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
        r.SetOperacaoCadastro(l.operacao);
    });
    Tipo(progresso, "CredorFornecedorDevedor", c.fornecedores, [&](const LinhaReenvioFornecedor& l) {
        auto r = lista.Novo<U::TXMLCredorFornecedorDevedor_t>("CredorFornecedorDevedor");
        PreencheIdentificacao(r.Identificacao(), l.tipo, l.numero);
        r.SetNome(l.nome);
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
        r.SetOperacaoCadastro(l.operacao);
    });
    Tipo(progresso, "InscricaoGenerica", c.genericas, [&](const LinhaReenvioGenerica& l) {
        auto r = lista.Novo<U::TXMLInscricaoGenerica_t>("InscricaoGenerica");
        auto i = r.InscricaoGenerica();
        i.SetTipo(l.tipo);
        i.SetNumero(l.numero);
        r.SetNome(l.nome);
        r.SetOperacaoCadastro(l.operacao);
    });
    Tipo(progresso, "HistoricoEmpenho", c.historicos, [&](const LinhaReenvioHistorico& l) {
        auto r = lista.Novo<U::TXMLHistoricoEmpenho_t>("HistoricoEmpenho");
        auto e = r.NumeroEmpenho();
        e.SetNumero(l.numero);
        e.SetAno(l.ano);
        r.SetUnidadeOrcamentaria(Inteiro(l.uo));
        r.SetUnidadeExecutora(Inteiro(l.ue));
        if (Preenchido(l.numeroContrato) || Preenchido(l.anoContrato)) {
            auto n = r.NumeroContrato();
            if (Preenchido(l.numeroContrato)) n.SetNumero(l.numeroContrato);
            if (Preenchido(l.anoContrato)) n.SetAno(l.anoContrato);
        }
        r.SetHistorico(l.historico);
        r.SetOperacaoCadastro(l.operacao);
    });
    Tipo(progresso, "ConvenioInicial", c.conveniosIniciais, [&](const LinhaReenvioConvenioInicial& l) {
        auto r = lista.Novo<U::TXMLConvenioInicial_t>("ConvenioInicial");
        auto n = r.Numero();
        n.SetNumero(NumeroSemZeros(l.numeroConvenio));
        n.SetAno(l.anoConvenio);
        r.SetTipoConvenio(l.tipoConvenio);
        r.SetOrgaoConcedente(l.orgaoConcedente);
        r.SetFonteRecursos(l.fonteRecurso);
        r.SetCodigoAplicacao(l.codigoAplicacao);
        PreencheIdentificacao(r.IdentificacaoFavorecido(), l.tipoDocumento, l.numeroDocumento);
        auto leg = r.Legislacao();
        leg.SetTipo(Inteiro(l.tipoLegislacao));
        leg.SetNumero(l.numeroLegislacao);
        r.SetNumeroProcessoNoOrgao(l.numeroProcessoOrgao);
        r.SetDataAssinatura(l.dataAssinatura);
        r.SetDataTermino(l.dataTermino);
        r.SetObjeto(l.objeto);
        r.SetOperacaoCadastro(l.operacao);
    });
    Tipo(progresso, "ContratoInicial", c.contratosIniciais, [&](const LinhaReenvioContratoInicial& l) {
        auto r = lista.Novo<U::TXMLContratoInicial_t>("ContratoInicial");
        auto n = r.Numero();
        n.SetNumero(NumeroSemZeros(l.numeroContrato));
        n.SetAno(l.anoContrato);
        r.SetTipoContratacao(Inteiro(l.tipoContratacao));
        PreencheIdentificacao(r.IdentificacaoContratado(), l.tipoDocumento, l.numeroDocumento);
        r.SetNumeroProcessoNoOrgao(l.numeroProcessoOrgao);
        r.SetObjeto(l.objeto);
        r.SetDataAssinatura(l.dataAssinatura);
        r.SetDataTermino(l.dataTermino);
        r.SetOperacaoCadastro(l.operacao);
    });
    Aditivos<U::TXMLTermosAditivosConvenio_t>(progresso, lista, "TermosAditivosConvenio", c.aditivosConvenio,
                                              [](const auto& r) { return r.NumeroConvenio(); });
    Aditivos<U::TXMLTermosAditivosContrato_t>(progresso, lista, "TermosAditivosContrato", c.aditivosContrato,
                                              [](const auto& r) { return r.NumeroContrato(); });
    return {std::move(doc), raiz};
}

std::filesystem::path SalvaReenvioEntidade(const qvor::xml::TXMLDocument& documento, const PedidoReenvioEntidade& p,
                                           const std::filesystem::path& pastaSaida, ISalvadorXML& salvador,
                                           shell::INotificador& notificador) {
    const auto arquivo = pastaSaida / NomeArquivoReenvioEntidade(p);
    const auto linhas = documento.Linhas();
    try {
        // the wait window is closed before any message
        shell::TAguardeNotificador aguarde(&notificador, kTextoSalvandoArquivo);
        salvador.SalvaArquivoXML(linhas, arquivo, "");
    } catch (...) {
        notificador.MostraAviso(kMensagemColetor);
        throw;
    }
    return arquivo;
}

}  // namespace qvor::monthly::xml
