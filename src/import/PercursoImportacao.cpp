// The walk of an imported document and its element mapper: first the document as a whole shows whose month
// it is (its family, then its descriptor wherever it stands among the root's children, with the entity, the
// year and, but for registers, the month; a joint package's own entity a body of this client; at least one
// record of the kind), and only then the month's earlier load is removed at the document element; one staging row per
// record element with its columns copied by the closed rule tables of RegrasImportacao, the rows of a
// joint package's other entities dropped, and the conversions of the previous year's documents. It runs
// inside the confirm's one transaction; a rejected document ends the walk at once with one warning, and a
// walk that wrote no row is rejected too (the removal is rolled back with it). A value that cannot be stored
// raises ErroImportacao naming the element, its line, the field and the value in Portuguese.
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/tdm/BaseDados.h"
#include "import/RegrasImportacao.h"
#include "import/UCarregaXMLEntidadeDados.h"
#include "monthly/balancete/udmBalanceteVinculo.h"
#include "platform/os/Caminho.h"
#include "platform/xml/LeituraSegura.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/TraducaoErrosDados.h"

namespace qvor::importacao {

namespace {

std::string Maiusculas(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

const char* Texto(const xmlChar* x) { return x ? reinterpret_cast<const char*>(x) : ""; }

// The qualified name of an element as the document writes it ("gen:Numero").
std::string NomeExato(const xmlNode* no) {
    if (!no || no->type != XML_ELEMENT_NODE) return {};
    if (no->ns && no->ns->prefix) return std::string(Texto(no->ns->prefix)) + ":" + Texto(no->name);
    return Texto(no->name);
}

// An element whose only child is a text node.
bool ElementoTexto(const xmlNode* no) {
    const xmlNode* c = no->children;
    return c && !c->next && (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE);
}

// The element's value: its text for a text element, empty for any other.
std::string Valor(const xmlNode* no) { return ElementoTexto(no) ? Texto(no->children->content) : std::string(); }

// The first n characters of a UTF-8 text.
std::string Primeiros(const std::string& s, std::size_t n) {
    std::size_t i = 0, contados = 0;
    while (i < s.size() && contados < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++contados;
    }
    return s.substr(0, std::min(i, s.size()));
}

// A code read as a number, taken to the nearest integer and written with at least `digitos` digits.
std::string CodigoComDigitos(const std::string& texto, int digitos) {
    const auto d = db::Decimal::TryParse(texto);
    if (!d) throw os::ErroConversao(texto, "'" + texto + "' is not a valid floating point value");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", digitos, static_cast<long long>(d->Rescaled(0).Mantissa()));
    return buf;
}

// An amount of a document: decimal point, a comma also accepted, never the locale's.
void DefineValor(db::Field& f, const std::string& texto) {
    const std::string t = os::Aparar(texto);
    if (t.empty()) {
        f.SetNull();
        return;
    }
    const auto d = db::Decimal::TryParse(t);
    if (!d) throw os::ErroConversao(t, "'" + t + "' is not a valid floating point value");
    f.SetDecimal(*d);
}

bool Identificacao(const std::string& pai) {
    return pai == "GEN:CNPJ" || pai == "GEN:CPF" || pai == "GEN:IDENTIFICACAOESPECIAL" || pai == "GEN:INSCRICAOGENERICA";
}

// The line of an element in its document (0 when unknown).
long Linha(const xmlNode* no) { return no ? xmlGetLineNo(no) : 0; }

// A value as a message quotes it: at most 60 characters.
std::string Citado(const std::string& v) { return "'" + (v.size() > 60 ? Primeiros(v, 60) + "..." : v) + "'"; }

// One element as the rules see it.
class TNo {
    std::string paiExatoLido_, paiLido_;  // the parent's names, when no description of the parent is at hand

public:
    const xmlNode* no;
    std::string exato, nome;
    const std::string& paiExato;
    const std::string& pai;
    bool texto;
    explicit TNo(const xmlNode* n)
        : paiExatoLido_(NomeExato(n->parent)), paiLido_(Maiusculas(paiExatoLido_)), no(n), exato(NomeExato(n)),
          nome(Maiusculas(exato)), paiExato(paiExatoLido_), pai(paiLido_), texto(ElementoTexto(n)) {}
    // a child element of the element `p` describes: its parent's names are p's (not copied: p outlives it)
    TNo(const xmlNode* n, const TNo& p)
        : no(n), exato(NomeExato(n)), nome(Maiusculas(exato)), paiExato(p.exato), pai(p.nome), texto(ElementoTexto(n)) {}
    TNo(const TNo&) = delete;
    TNo& operator=(const TNo&) = delete;
};

// The rules of a record type by the element name they compare (their positions in the type's list, in
// order), and those that act on every element.
struct TIndiceRegras {
    using PorNome = std::unordered_map<std::string, std::vector<std::size_t>>;
    PorNome exatas, maiusculas;
    std::vector<std::size_t> todas;
    // the rules that may act on an element, in order, by its exact name as met (for so many names at most)
    PorNome porElemento;
    static constexpr std::size_t kMaximoElementos = 1024;
    explicit TIndiceRegras(const TTipoRegistro& tipo) {
        for (std::size_t i = 0; i < tipo.regras.size(); ++i) {
            const TRegra& r = tipo.regras[i];
            if (!r.elemento) todas.push_back(i);
            else (r.exato ? exatas : maiusculas)[r.elemento].push_back(i);
        }
    }
};

// How many written rows wait in the work query before they are applied together.
constexpr int kLinhasPorGravacao = 500;

class TPercursoPrograma final : public IPercursoImportacao {
public:
    void PERCORRE_XML(TdmCarregaXML& d, const xml::TXMLDocument& documento) override;
    void PERCORRE_PARTES(TdmCarregaXML& d, const TTextoPreparado& texto) override;

private:
    // The walk.
    void Inicia(TdmCarregaXML& d);
    void Conclui();
    bool VerificaDocumento(const xmlNode* raiz, const xmlNode* descritor, bool temRegistro);
    bool RaizAceita(const TNo& n);
    bool Registro(const xmlNode* pai, const xmlNode* no) const;
    long ContaRegistros(const xmlNode* no) const;
    void Percorre(const xmlNode* no, const TNo* pai = nullptr);
    void Percorre(const TNo& n);
    void Cabeca(const TNo& n);
    void Descritor(const TNo& n);
    bool Exercicio(const std::string& valor);
    bool Mes(const std::string& valor);
    void Entidade(const std::string& valor);
    void RegraCadastro(const TNo& n);
    void RegraRazao(const TNo& n);
    void RegraCorrente(const TNo& n);
    bool Lanca();
    void ConversoesCorrente();
    void Aguarde(const char* texto);
    void AbreTabela(const std::string& tabela, const char* chave);
    void Posta();
    void Grava();
    void ColunasDoPercurso(bool entidadeMurave);

    // The mapper.
    void CARREGA_VALOR(const xmlNode* no);
    // What the mapper does with each element of one record (the record's kind, read once for all of them).
    struct TCarga {
        bool cadastro = false, razao = false, corrente = false, aplicaCorrente = false, domicilioFixo = false;
    };
    void CARREGA_VALOR(const TNo& n, const TCarga& carga);
    void Aplica(const TTipoRegistro& tipo, const TNo& n);
    void Define(const TRegra& r, const TNo& n);
    void DefineColuna(const TRegra& r, const std::string& valor);
    void MapeiaRazao(const TNo& n);
    void MapeiaValorRazao(const TNo& n);
    bool Invertida();
    std::string Receita(const std::string& texto);
    std::string Categoria(const std::string& texto);
    void DomicilioFixo();

    // The look-ups of a run, each loaded once.
    void CarregaCatecDePara();
    struct TResto {
        std::string convenioTipo, contratoTipo, catecAnt;
    };
    const TResto* Resto();
    using TChaveResto = std::tuple<std::string, std::string, std::string, std::string, std::string>;

    // A column of the open table; each name is looked up once while the table stays open (AbreTabela).
    db::Field& Campo(const char* nome) {
        db::Field*& f = campos_[nome];
        if (!f) f = &d_->QRB.FieldByName(nome);
        return *f;
    }
    std::string Coluna(const char* nome) {
        const db::Field& f = Campo(nome);
        return f.IsNull() ? std::string() : f.AsString();
    }

    TdmCarregaXML* d_ = nullptr;
    datamodules::TDM* dm_ = nullptr;
    TTipoArquivo tipo_ = TTipoArquivo::Cadastros;
    int ano_ = 0;
    bool anterior_ = false;
    int particao_ = -1;
    std::string mes_;
    std::string tabela_;
    int pendentes_ = 0;
    const TTipoRegistro* tipoCorrente_ = nullptr;
    std::string aguarde_;
    long registros_ = 0;
    std::string contaInversao_;
    bool inverte_ = false;
    std::optional<std::map<std::string, std::string>> catecDePara_, planoAnterior_;
    std::optional<std::map<TChaveResto, TResto>> restos_;
    std::map<const TTipoRegistro*, TIndiceRegras> indices_;  // built as each type is first met
    std::vector<std::size_t> candidatas_;                      // the rules that may act on an element
    std::unordered_map<const char*, db::Field*> campos_;       // the open table's columns by the names asked
    std::optional<std::pair<std::string, std::string>> ent_;  // TIPO and ADM of the imported entity
    const xmlNode* descritor_ = nullptr;  // the descriptor checked before the walk
    long gravadas_ = 0;                    // rows posted in this walk
};

void TPercursoPrograma::Inicia(TdmCarregaXML& d) {
    d_ = &d;
    dm_ = &d.DM();
    tipo_ = static_cast<TTipoArquivo>(d.Escolhas().tipo);
    ano_ = d.AnoFiscal();
    anterior_ = d.Modo().AnoAnterior();
    particao_ = dm_->CADCLI ? dm_->CADCLI->DB() : -1;  // read only: no run changes the partition
    mes_ = MesDoisDigitos(d.Escolhas().mes);
    tabela_.clear();
    pendentes_ = 0;
    tipoCorrente_ = nullptr;
    aguarde_.clear();
    registros_ = 0;
    contaInversao_.clear();
    catecDePara_.reset();
    planoAnterior_.reset();
    restos_.reset();
    ent_.reset();
    d.TAGPAI.clear();
    d.TAGMASTER.clear();
    d.QRB.Close();
    campos_.clear();
    descritor_ = nullptr;
    gravadas_ = 0;
}

void TPercursoPrograma::Conclui() {
    if (d_->SITUACAO == 99) return;
    Grava();
    if (d_->SITUACAO != 99 && gravadas_ == 0)
        d_->Rejeita("Nenhum registro do arquivo XML pertence à entidade " + os::Aparar(d_->Escolhas().entidade) +
                    ": nada foi gravado e a carga anterior do mês foi mantida!!!");
}

void TPercursoPrograma::PERCORRE_XML(TdmCarregaXML& d, const xml::TXMLDocument& documento) {
    Inicia(d);
    const xmlNode* raiz = documento.DocumentElement().Raw();
    // the document shows whose it is before anything of the month is touched
    const xmlNode* descritor = nullptr;
    if (raiz && raiz->type == XML_ELEMENT_NODE)
        for (const xmlNode* c = raiz->children; c && !descritor; c = c->next)
            if (c->type == XML_ELEMENT_NODE && Maiusculas(Texto(c->name)) == "DESCRITOR") descritor = c;
    if (!VerificaDocumento(raiz, descritor, raiz && ContaRegistros(raiz) > 0)) return;
    Percorre(raiz);
    Conclui();
}

namespace {

bool Elemento(const xmlNode* no) { return no && no->type == XML_ELEMENT_NODE; }

// The root renamed as the preparation names it (a file without the maker's mark).
void NomeiaRaiz(xmlNode* raiz, bool marcado) {
    if (marcado) return;
    const std::string nome = NomeExato(raiz), canonico = NomeRaizCanonico(nome);
    if (canonico != nome) {
        xmlNodeSetName(raiz, reinterpret_cast<const xmlChar*>(canonico.c_str()));
        raiz->ns = nullptr;
    }
}

// The record containers: their children are walked one at a time, as the parser completes each.
bool Recipiente(const std::string& nome) {
    return nome == "LISTACADASTROS" || nome == "MOVIMENTOMENSAL" || nome == "CONTASCORRENTES" || nome == "CONTASCORRENTES_14";
}

[[noreturn]] void DocumentoInvalido(const xml::ResultadoAnalise& a) {
    throw xml::ErroLeituraXML("Documento XML inválido (linha " + std::to_string(a.linha) + ", coluna " + std::to_string(a.coluna) +
                                  "): " + a.mensagem,
                              a.linha, a.coluna);
}

}  // namespace

// The walk of a large document without its whole tree, in two reads of its text: the first finds the root,
// the descriptor and whether any record of the kind is there (all else freed as it is read); the second
// walks it in the order of the whole tree's walk, the root and the record containers as they open, every
// other element of theirs once complete, and frees each record once it is stored.
void TPercursoPrograma::PERCORRE_PARTES(TdmCarregaXML& d, const TTextoPreparado& texto) {
    Inicia(d);
    const int opcoes = xml::OpcoesLeituraExterna(texto.convertido);
    const char* nome = texto.nome.empty() ? nullptr : texto.nome.c_str();
    const char* codificacao = nullptr;  // a converted text is UTF-8 already; its declaration is ignored
    {
        xmlNode* raiz = nullptr;
        xmlNode* descritor = nullptr;
        xmlNode* emDescritor = nullptr;  // the first root child named Descritor, while it is read
        bool temRegistro = false;
        xml::GanchosAnalise g;
        g.emPedacos = true;
        g.atributosConferidos = texto.atributosConferidos;
        g.inicio = [&](_xmlParserCtxt*, _xmlNode* no) {
            if (!Elemento(no->parent)) {
                raiz = no;
                NomeiaRaiz(no, texto.marcado);
                return true;
            }
            if (no->parent == raiz && !descritor && !emDescritor && Maiusculas(Texto(no->name)) == "DESCRITOR") emDescritor = no;
            if (!temRegistro && Registro(no->parent, no)) temRegistro = true;
            return true;
        };
        g.fim = [&](_xmlParserCtxt*, _xmlNode* no) {
            if (no == emDescritor) {
                descritor = no;
                emDescritor = nullptr;
            }
            if (!emDescritor && Elemento(no->parent)) LiberaFilhos(no->parent, descritor);
            return !(descritor && temRegistro);  // all the check needs
        };
        xml::ResultadoAnalise a = xml::AnalisaTextoSeguro(texto.texto, opcoes, nome, codificacao, &g);
        if (!a.doc) DocumentoInvalido(a);
        const xml::TXMLDocument documento(a.doc);
        const bool aceito = VerificaDocumento(raiz, descritor, temRegistro);
        descritor_ = nullptr;
        if (!aceito) return;
    }
    std::vector<const xmlNode*> recipientes;  // the root and the containers open, outermost first
    const xmlNode* pulado = nullptr;          // the descriptor, checked before the walk
    bool descritorVisto = false;
    xml::GanchosAnalise g;
    g.emPedacos = true;  // the walk reads elements and their texts only
    g.atributosConferidos = texto.atributosConferidos;
    g.inicio = [&](_xmlParserCtxt*, _xmlNode* no) {
        if (!Elemento(no->parent)) {
            NomeiaRaiz(no, texto.marcado);
            recipientes.push_back(no);
            Cabeca(TNo(no));
            return d_->SITUACAO != 99;
        }
        if (pulado || recipientes.empty() || recipientes.back() != no->parent) return true;
        if (no->parent == recipientes.front() && !descritorVisto && Maiusculas(Texto(no->name)) == "DESCRITOR") {
            descritorVisto = true;
            pulado = no;
            return true;
        }
        // an element under a container is a record of its own, walked whole
        if (Recipiente(Maiusculas(NomeExato(no))) && !Recipiente(Maiusculas(NomeExato(no->parent)))) {
            recipientes.push_back(no);
            Cabeca(TNo(no));
        }
        return d_->SITUACAO != 99;
    };
    g.fim = [&](_xmlParserCtxt*, _xmlNode* no) {
        if (no == pulado) {
            pulado = nullptr;
            LiberaFilhos(no->parent);
            return true;
        }
        if (!recipientes.empty() && recipientes.back() == no) {
            recipientes.pop_back();
            LiberaFilhos(no);
            return true;
        }
        if (pulado || recipientes.empty() || recipientes.back() != no->parent) return true;
        Percorre(no);
        LiberaFilhos(no->parent);
        return d_->SITUACAO != 99;
    };
    xml::ResultadoAnalise a = xml::AnalisaTextoSeguro(texto.texto, opcoes, nome, codificacao, &g);
    if (!a.doc && !g.parado) DocumentoInvalido(a);
    if (a.doc) xmlFreeDoc(a.doc);
    if (d_->SITUACAO == 99) return;
    Conclui();
}

bool TPercursoPrograma::RaizAceita(const TNo& n) {
    switch (tipo_) {
        case TTipoArquivo::Cadastros: return n.nome == "CADASTROSCONTABEIS";
        case TTipoArquivo::ContasContabeis:
            return n.nome == "BALANCETECONTABILGERAL" || n.nome == "BALANCETECONTABILGERAL_13" || n.nome == "BALANCETECONTABILGERAL_14";
        case TTipoArquivo::ContasCorrentes:
            return n.nome == "DETALHEMOVIMENTOMENSAL" || n.nome == "DETALHEMOVIMENTOMENSAL_13" || n.nome == "DETALHEMOVIMENTOMENSAL_14";
    }
    return false;
}

// Whether an element is a record of the chosen kind that the rules would store (before any joint-package
// filter).
bool TPercursoPrograma::Registro(const xmlNode* paiNo, const xmlNode* c) const {
    const std::string pai = Maiusculas(NomeExato(paiNo)), nome = Maiusculas(NomeExato(c));
    switch (tipo_) {
        case TTipoArquivo::Cadastros:
            if (pai == "LISTACADASTROS")
                for (const auto& t : TiposCadastro())
                    if (nome == t.elemento) return true;
            return false;
        case TTipoArquivo::ContasContabeis: return pai == "MOVIMENTOMENSAL";
        case TTipoArquivo::ContasCorrentes:
            if (pai == "CONTASCORRENTES" || pai == "CONTASCORRENTES_14") {
                std::string tipo = nome;
                if (tipo.size() > 3 && tipo.compare(tipo.size() - 3, 3, "_14") == 0) tipo.resize(tipo.size() - 3);
                for (const auto& t : TiposCorrente())
                    if (tipo == t.elemento) return true;
            }
            return false;
    }
    return false;
}

// The record elements of the chosen kind that the rules would store (before any joint-package filter).
long TPercursoPrograma::ContaRegistros(const xmlNode* raiz) const {
    // an explicit stack: a deep document costs no recursion
    std::vector<const xmlNode*> pilha{raiz};
    while (!pilha.empty()) {
        const xmlNode* no = pilha.back();
        pilha.pop_back();
        for (const xmlNode* c = no->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            if (Registro(no, c)) return 1;
            pilha.push_back(c);
        }
    }
    return 0;
}

// The checks of the document as a whole, before the month's earlier load is removed: the family of the
// root, then the descriptor (wherever it stands among the root's children) with its year, month and
// entity, and at least one record of the kind. A failure rejects the document with one warning.
bool TPercursoPrograma::VerificaDocumento(const xmlNode* raiz, const xmlNode* descritor, bool temRegistro) {
    if (!raiz || raiz->type != XML_ELEMENT_NODE) {
        d_->Rejeita("Arquivo XML não é referente ao Arquivo Selecionado!!!");
        return false;
    }
    Aguarde("Verificando Arquivo...");
    if (!RaizAceita(TNo(raiz))) {
        d_->Rejeita("Arquivo XML não é referente ao Arquivo Selecionado!!!");
        return false;
    }
    d_->SITUACAO = 1;
    descritor_ = descritor;
    if (!descritor_) {
        d_->Rejeita("Arquivo XML sem o Descritor (elemento Descritor): a entidade, o exercício e o mês do arquivo não podem "
                    "ser conferidos!!!");
        return false;
    }
    // the descriptor's values: each text element within it; an element that decides whose month this is
    // (entity, year, month, kind of package) and stands twice with two values leaves it undecided
    std::map<std::string, std::string> valores;
    std::vector<const xmlNode*> pilha{descritor_};
    while (!pilha.empty()) {
        const xmlNode* no = pilha.back();
        pilha.pop_back();
        std::vector<const xmlNode*> filhos;
        for (const xmlNode* c = no->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) filhos.push_back(c);
        for (auto it = filhos.rbegin(); it != filhos.rend(); ++it) pilha.push_back(*it);
        if (no == descritor_ || !ElementoTexto(no)) continue;
        const std::string nome = Maiusculas(NomeExato(no)), v = os::Aparar(Valor(no));
        const auto [it, novo] = valores.emplace(nome, v);
        const bool decide = nome == "GEN:ANOEXERCICIO" || nome == "GEN:MESEXERCICIO" || nome == "GEN:ENTIDADE" || nome == "GEN:TIPODOCUMENTO";
        if (!novo && decide && it->second != v) {
            d_->Rejeita("O Descritor do arquivo XML repete o elemento " + NomeExato(no) + " com outro valor (" + Citado(it->second) +
                        " e " + Citado(v) + ", linha " + std::to_string(Linha(no)) +
                        "): nada foi importado e a carga anterior do mês foi mantida!!!");
            return false;
        }
    }
    auto valor = [&](const char* nome) {
        const auto it = valores.find(nome);
        return it == valores.end() ? std::string() : it->second;
    };
    const bool temMes = tipo_ != TTipoArquivo::Cadastros;  // the registers' descriptor has no month; their file name says it
    const std::string ano = valor("GEN:ANOEXERCICIO"), mes = valor("GEN:MESEXERCICIO"), entidade = valor("GEN:ENTIDADE");
    std::string falta;
    if (entidade.empty()) falta = "a Entidade (gen:Entidade)";
    else if (ano.empty()) falta = "o Exercício (gen:AnoExercicio)";
    else if (temMes && mes.empty()) falta = "o Mês (gen:MesExercicio)";
    if (!falta.empty()) {
        d_->Rejeita("O Descritor do arquivo XML não informa " + falta + ": nada foi importado!!!");
        return false;
    }
    Aguarde("Verificando Ano Exercício...");
    if (!Exercicio(ano)) return false;
    if (temMes || !mes.empty()) {  // a registers descriptor that names a month is held to it as well
        Aguarde("Verificando Mês...");
        if (!Mes(mes)) return false;
    }
    // only the ledger balance and the current accounts have joint packages (their rows carry their entity)
    d_->CONJUNTO = tipo_ != TTipoArquivo::Cadastros && Maiusculas(valor("GEN:TIPODOCUMENTO")).find("CONJUNTO") != std::string::npos;
    Aguarde("Verificando Entidade...");
    Entidade(entidade);
    if (d_->SITUACAO == 99) return false;
    if (!temRegistro) {
        d_->Rejeita("O arquivo XML não contém nenhum registro de " + TextosTipoArquivo()[static_cast<std::size_t>(tipo_)] +
                    ": nada foi importado e a carga anterior do mês foi mantida!!!");
        return false;
    }
    return true;
}

bool TPercursoPrograma::Exercicio(const std::string& valor) {
    const std::string esperado = std::to_string(ano_ - (anterior_ ? 1 : 0));
    if (tipo_ != TTipoArquivo::Cadastros && valor != esperado) {
        d_->Rejeita("Arquivo XML não é referente ao Exercício de " + esperado + "!!!");
        return false;
    }
    // registers keep the year they name (one not a year is refused)
    if (valor.size() != 4 || valor.find_first_not_of("0123456789") != std::string::npos) {
        d_->Rejeita("O Exercício do Descritor (gen:AnoExercicio) não é um ano: '" + valor + "'!!!");
        return false;
    }
    d_->EXERC = valor;
    return true;
}

bool TPercursoPrograma::Mes(const std::string& valor) {
    const auto mes = xml::ConverteInteiro(valor);
    if (!mes) {
        d_->Rejeita("O Mês do Descritor (gen:MesExercicio) não é um número: '" + valor + "'!!!");
        return false;
    }
    if (*mes != d_->Escolhas().mes) {
        d_->Rejeita("Arquivo XML não é referente ao Mês Selecionado!!!");
        return false;
    }
    return true;
}

void TPercursoPrograma::Aguarde(const char* texto) {
    // a text is shown when it changes, and again now and then, so the screen keeps painting
    if (!texto) texto = aguarde_.c_str();
    if (aguarde_ != texto || ++registros_ % 256 == 0) {
        aguarde_ = texto;
        d_->Aguarde(aguarde_);
    }
}

void TPercursoPrograma::Percorre(const xmlNode* no, const TNo* pai) {
    if (!no || no->type != XML_ELEMENT_NODE) return;
    if (no == descritor_) return;  // checked as a whole before the walk
    if (pai) Percorre(TNo(no, *pai));
    else Percorre(TNo(no));
}

void TPercursoPrograma::Percorre(const TNo& n) {
    if (n.texto) {
        Descritor(n);
        if (d_->SITUACAO == 99) return;
        RegraCorrente(n);
    } else {
        Cabeca(n);
    }
    if (d_->SITUACAO == 99) return;
    for (const xmlNode* c = n.no->children; c; c = c->next) {
        Percorre(c, &n);
        if (d_->SITUACAO == 99) return;
    }
}

// An element with elements of its own, before them.
void TPercursoPrograma::Cabeca(const TNo& n) {
    if (d_->SITUACAO == 1) d_->AceitaRaiz();  // the month's earlier load goes, inside the run's transaction
    try {
        RegraCadastro(n);
        RegraRazao(n);
        RegraCorrente(n);
    } catch (const ErroImportacao&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroImportacao("Registro " + n.exato + " (linha " + std::to_string(Linha(n.no)) + "): " + shell::TraduzErroDados(e.what()));
    }
}

// A descriptor element met outside the descriptor: it must agree with what the descriptor said (the
// year stays the descriptor's; the kind of package is the descriptor's).
void TPercursoPrograma::Descritor(const TNo& n) {
    if (n.nome == "GEN:ANOEXERCICIO") {
        Aguarde("Verificando Ano Exercício...");
        const std::string valor = os::Aparar(Valor(n.no));
        if (valor != d_->EXERC) d_->Rejeita("Arquivo XML não é referente ao Exercício de " + d_->EXERC + "!!!");
    } else if (n.nome == "GEN:MESEXERCICIO") {
        Aguarde("Verificando Mês...");
        Mes(os::Aparar(Valor(n.no)));
    } else if (n.nome == "GEN:ENTIDADE") {
        Aguarde("Verificando Entidade...");
        Entidade(os::Aparar(Valor(n.no)));
    }
}

void TPercursoPrograma::Entidade(const std::string& valor) {
    const std::string escolhida = os::Aparar(d_->Escolhas().entidade);
    datamodules::TQueryPrograma q(d_->ConexaoExecucao(), "QrAux");
    q.SetTransaction(&d_->Transacao());
    const auto codigo = xml::ConverteInteiro(valor);
    if (!codigo) {
        d_->Rejeita("A Entidade do Descritor (gen:Entidade) não é um número: '" + valor + "'!!!");
        return;
    }
    if (d_->CONJUNTO) {
        // a joint package: its own entity must be a body of this client; the chosen entity's rows are kept
        q.SetSQL("select EMPRESA from TABEMPRESA where CODMURAVE = :CODMURAVE" + d_->FiltraDB("", "and"));
        q.ParamByName("CODMURAVE").SetString(std::to_string(*codigo));
        q.Open();
        const bool daCliente = !q.Eof();
        q.Close();
        if (!daCliente) {
            d_->Rejeita("Código da Entidade do Murave não Encontrada!!!");
            return;
        }
        q.SetSQL("select EMPRESA, CODMURAVE from TABEMPRESA where EMPRESA = :EMPRESA" + d_->FiltraDB("", "and"));
        q.ParamByName("EMPRESA").SetString(escolhida);
        q.Open();
        d_->ENTIDADEMURAVE = q.Eof() ? 0 : xml::LeInteiro(q.FieldByName("CODMURAVE").AsString(), xml::LeituraInteiro::Tolerante);
        d_->ENTIDADEQVOR = xml::LeInteiro(escolhida, xml::LeituraInteiro::Estrita);
        return;
    }
    q.SetSQL("select EMPRESA, CODMURAVE from TABEMPRESA where CODMURAVE = :CODMURAVE" + d_->FiltraDB("", "and"));
    q.ParamByName("CODMURAVE").SetString(std::to_string(*codigo));
    q.Open();
    if (q.Eof()) {
        d_->Rejeita("Código da Entidade do Murave não Encontrada!!!");
        return;
    }
    const std::string empresa = os::Aparar(q.FieldByName("EMPRESA").AsString());
    if (empresa != escolhida) {
        d_->Rejeita("XML selecionado não pertence a Entidade selecionada!!!");
        return;
    }
    d_->ENTIDADEMURAVE = *codigo;
    d_->ENTIDADEQVOR = xml::LeInteiro(empresa, xml::LeituraInteiro::Estrita);
}

void TPercursoPrograma::AbreTabela(const std::string& tabela, const char* chave) {
    auto& q = d_->QRB;
    if (tabela_ == tabela && q.IsOpen()) {
        if (q.State() == db::DatasetState::Insert) q.Cancel();
        return;
    }
    Grava();
    campos_.clear();
    q.Close();
    q.SetTransaction(&d_->Transacao());
    // an empty result with the table's columns
    q.SetSQL("SELECT * FROM " + tabela + " WHERE " + chave + " = -1" + d_->FiltraDB("", "AND"));
    q.Open();
    tabela_ = tabela;
}

void TPercursoPrograma::Posta() {
    d_->QRB.Post();
    ++gravadas_;
    if (++pendentes_ >= kLinhasPorGravacao) Grava();
}

void TPercursoPrograma::Grava() {
    pendentes_ = 0;
    if (!d_->QRB.IsOpen()) return;
    // a row still unfinished (an account without all its amounts and natures) is never written
    if (d_->QRB.State() == db::DatasetState::Insert) d_->QRB.Cancel();
    d_->GravaLinhas();
}

void TPercursoPrograma::ColunasDoPercurso(bool entidadeMurave) {
    if (particao_ >= 0) Campo("DB").SetInteger(particao_);
    Campo("ENTIDADE_QVOR").SetInteger(d_->ENTIDADEQVOR);
    if (entidadeMurave) Campo("ENTIDADE_MURAVE").SetInteger(d_->ENTIDADEMURAVE);
    Campo("MES").SetString(mes_);
    Campo("EXERC").SetString(d_->EXERC);
    Campo("CODIGO").SetInteger(0);
}

void TPercursoPrograma::RegraCadastro(const TNo& n) {
    if (n.pai != "LISTACADASTROS") return;
    d_->TAGMASTER = "LISTACADASTROS";
    for (const auto& t : TiposCadastro()) {
        if (n.nome != t.elemento) continue;
        Aguarde(t.aguarde);
        d_->TAGPAI = n.nome;
        AbreTabela(t.tabela, "CODIGO");
        d_->NovaLinha(std::string("PK_") + t.tabela);
        CARREGA_VALOR(n.no);
        ColunasDoPercurso(true);
        Posta();
        return;
    }
}

void TPercursoPrograma::RegraRazao(const TNo& n) {
    if (n.pai != "MOVIMENTOMENSAL") return;
    auto& q = d_->QRB;
    if (d_->GRAVAR || q.State() != db::DatasetState::Insert) {
        // a new row; otherwise the row an earlier part of the account began goes on
        Aguarde("Movimento Mensal...");
        d_->NATI.clear();
        d_->NATF.clear();
        d_->TAGMASTER = d_->TAGPAI = "MOVIMENTOMENSAL";
        AbreTabela(kTabelaRazao, "UG");
        d_->NovaLinha("PK_CONPLA_TCE_MES");
        if (particao_ >= 0) Campo("DB").SetInteger(particao_);
    }
    CARREGA_VALOR(n.no);
    if (!d_->GRAVAR) return;
    d_->LANCA = Lanca();
    if (!d_->LANCA) {
        q.Cancel();  // complete, but not this body's or a synthetic account: dropped
        return;
    }
    Campo("UG").SetInteger(d_->ENTIDADEQVOR);
    Campo("MES").SetString(mes_);
    for (auto [coluna, natureza] : {std::pair{"SALDO_INICIAL", &d_->NATI}, std::pair{"SALDO_FINAL", &d_->NATF}}) {
        db::Field& f = Campo(coluna);
        if (*natureza == "C" && !f.IsNull() && !f.AsDecimal().IsZero()) f.SetDecimal(-f.AsDecimal());
    }
    Posta();
}

bool TPercursoPrograma::Lanca() {
    if (ano_ == 2012 || ano_ == 2013) return d_->ENTIDADEMURAVE == d_->ENTIDADE_MURAVE_PADRAO;
    if (d_->ENTIDADEMURAVE != d_->ENTIDADE_MURAVE_PADRAO) return false;
    if (!planoAnterior_) {
        // the chart of the year before, once per run, for the client's state
        db::Connection& plano = d_->PlanoExecucao();
        if (!plano.IsOpen()) plano.Open();
        datamodules::TQueryPrograma q(plano, "CdsPCasp");
        q.SetSQL("select * from plano_tce where uf = :UF and ano = :ANO ");
        q.ParamByName("UF").SetString(d_->EST);
        q.ParamByName("ANO").SetString(std::to_string(ano_ - 1));
        q.Open();
        std::map<std::string, std::string> m;
        for (q.First(); !q.Eof(); q.Next())
            m.emplace(os::Aparar(q.FieldByName("CONTA").AsString()),
                      q.FieldByName("TIPO").IsNull() ? std::string() : q.FieldByName("TIPO").AsString());
        planoAnterior_ = std::move(m);
    }
    // the previous account, or the account itself when the row has none
    std::string conta = os::Aparar(Coluna("BALCO_ANTERIOR"));
    if (conta.empty()) conta = os::Aparar(Coluna("BALCO"));
    const auto it = planoAnterior_->find(conta);
    return it == planoAnterior_->end() || it->second != "S";
}

void TPercursoPrograma::RegraCorrente(const TNo& n) {
    if (n.pai != "CONTASCORRENTES" && n.pai != "CONTASCORRENTES_14") return;
    d_->TAGMASTER = "CONTASCORRENTES";
    std::string nome = n.nome;
    if (nome.size() > 3 && nome.compare(nome.size() - 3, 3, "_14") == 0) nome.resize(nome.size() - 3);
    const TTipoRegistro* tipo = nullptr;
    for (const auto& t : TiposCorrente())
        if (nome == t.elemento) tipo = &t;
    if (!tipo) return;
    Aguarde(tipo->aguarde);
    AbreTabela(tipo->tabela, "CODIGO");  // consecutive records of one type share the open table
    d_->TAGPAI = nome;
    tipoCorrente_ = tipo;
    d_->NovaLinha(std::string("PK_") + tipo->tabela);
    CARREGA_VALOR(n.no);
    ColunasDoPercurso(false);
    if (d_->CONJUNTO && Campo("ENTIDADE_MURAVE").AsInteger() != d_->ENTIDADE_MURAVE_PADRAO) {
        d_->QRB.Cancel();  // another entity of the joint package
        return;
    }
    // a document of one body holds that body's records only: a record naming another body (its Entidade; the
    // budget records name their organ in its place), or naming none that can be read (no Entidade, an empty one,
    // one split by a comment or holding an element), is never stored under it
    if (!d_->CONJUNTO && !tipo->entidadeOrgao && Campo("ENTIDADE_MURAVE").IsNull()) {
        d_->Rejeita("O registro " + n.exato + " (linha " + std::to_string(Linha(n.no)) +
                    ") está sem o código da entidade (Entidade): nada foi importado e a carga anterior do mês foi mantida!!!");
        return;
    }
    if (!d_->CONJUNTO && !tipo->entidadeOrgao && Campo("ENTIDADE_MURAVE").AsInteger() != d_->ENTIDADEMURAVE) {
        d_->Rejeita("O registro " + n.exato + " (linha " + std::to_string(Linha(n.no)) + ") é da entidade " +
                    std::to_string(Campo("ENTIDADE_MURAVE").AsInteger()) + " do Murave, mas o Descritor do arquivo é da entidade " +
                    std::to_string(d_->ENTIDADEMURAVE) + ": nada foi importado e a carga anterior do mês foi mantida!!!");
        return;
    }
    ConversoesCorrente();
    Posta();
}

const TPercursoPrograma::TResto* TPercursoPrograma::Resto() {
    if (!restos_) {
        std::map<TChaveResto, TResto> m;
        auto& r = d_->CdsResto;
        if (r.IsOpen()) {
            auto t = [&r](const char* c) {
                const auto& f = r.FieldByName(c);
                return f.IsNull() ? std::string() : os::Aparar(f.AsString());
            };
            for (r.First(); !r.Eof(); r.Next())
                m.emplace(TChaveResto{t("NEMPG"), t("ANO_RESTO"), t("UO_MURAVE"), t("UE_MURAVE"), t("EMPRESA")},
                          TResto{t("CONVENIO_TIPO"), t("CONTRATO_TIPO"), t("CATEC_ANT")});
        }
        restos_ = std::move(m);
    }
    auto c = [this](const char* n) { return os::Aparar(Coluna(n)); };
    const auto it = restos_->find({c("NUMEROEMPENHO"), c("ANOEMPENHO"), c("UO"), c("UE"), c("ENTIDADE_QVOR")});
    return it == restos_->end() ? nullptr : &it->second;
}

void TPercursoPrograma::ConversoesCorrente() {
    const std::string tipo = d_->TAGPAI;
    if (tipo == "EMISSAOEMPENHO") {
        if (ano_ == 2020) {
            if (Coluna("TIPOCONVENIO").empty() && anterior_)
                if (const TResto* r = Resto(); r && !r->convenioTipo.empty())
                    Campo("TIPOCONVENIO").SetString(shell::TipoConvenioMurave(r->convenioTipo, d_->EST, ano_));
            if (os::Aparar(Coluna("TIPOCONVENIO")).empty()) Campo("TIPOCONVENIO").SetString("00");
            if (Coluna("TIPOCONTRATO").empty() && anterior_)
                if (const TResto* r = Resto(); r && !r->contratoTipo.empty())
                    Campo("TIPOCONTRATO").SetString(CodigoComDigitos(shell::SoNumeros(r->contratoTipo), 2));
            if (os::Aparar(Coluna("TIPOCONTRATO")).empty()) Campo("TIPOCONTRATO").SetString("99");
        }
        if (!d_->VERIFICA_CATEC(Coluna("CLASSIFICACAO")))
            if (const TResto* r = Resto()) Campo("CLASSIFICACAO").SetString(shell::SoNumeros(r->catecAnt));
    } else if (tipo == "DOTACAOUTILIZADA") {
        if (ano_ == 2020 && os::Aparar(Coluna("TIPOCONVENIO")).empty()) Campo("TIPOCONVENIO").SetString("00");
    } else if (tipo == "CONCESSAOCONVENIOS" || tipo == "RECEBIMENTOCONVENIOS" || tipo == "QUITACAOCONVENIOS") {
        if (!anterior_ || ano_ != 2021 || !os::Aparar(Coluna("FONTERECURSOS")).empty()) return;
        auto& conv = d_->CdsConv;
        const bool achou = conv.IsOpen() &&
                           conv.Locate({"EMPRESA", "NUMCONVMURAVE", "ANO"},
                                       {db::Value(os::Aparar(Coluna("ENTIDADE_QVOR"))), db::Value(os::Aparar(Coluna("NUMEROCONVENIO"))),
                                        db::Value(os::Aparar(Coluna("ANOCONVENIO")))});
        if (!achou) {
            Campo("FONTERECURSOS").SetString("01");
            Campo("CODIGOAPLICACAO").SetString("1100000");
            return;
        }
        auto t = [&conv](const char* c) {
            const auto& f = conv.FieldByName(c);
            return f.IsNull() ? std::string() : os::Aparar(f.AsString());
        };
        const std::string fonte = t("FONGRUPO"), grupo = t("VINGRUPO");
        Campo("FONTERECURSOS").SetString(fonte.empty() ? "01" : CodigoComDigitos(fonte, 2));
        Campo("CODIGOAPLICACAO")
            .SetString(grupo.empty() || grupo == "001"
                           ? std::string("1100000")
                           : grupo + d_->DetalheVinculo(grupo, t("VINCODIGO")));
    }
}

// ---- the mapper ----

void TPercursoPrograma::CARREGA_VALOR(const xmlNode* no) {
    if (!no || no->type != XML_ELEMENT_NODE) return;
    // the record's kind and type stay the same while its elements are mapped
    TCarga c;
    c.cadastro = d_->TAGMASTER == "LISTACADASTROS";
    c.razao = d_->TAGMASTER == "MOVIMENTOMENSAL" && d_->TAGPAI == "MOVIMENTOMENSAL";
    c.corrente = d_->TAGMASTER == "CONTASCORRENTES";
    c.aplicaCorrente = c.corrente && tipoCorrente_ && d_->TAGPAI == tipoCorrente_->elemento;
    c.domicilioFixo = anterior_ && ano_ == 2018 && d_->TAGPAI == "DOMICILIOBANCARIO";
    CARREGA_VALOR(TNo(no), c);
}

// The element and, below it, its elements (each told its parent's names, not read again).
void TPercursoPrograma::CARREGA_VALOR(const TNo& n, const TCarga& carga) {
    if (carga.cadastro) {
        for (const auto& t : TiposCadastro())
            if (d_->TAGPAI == t.elemento || (t.gatilho && n.exato == t.gatilho)) Aplica(t, n);
    }
    if (carga.razao) MapeiaRazao(n);
    if (carga.corrente) {
        CarregaCatecDePara();
        if (carga.aplicaCorrente) {
            Aplica(*tipoCorrente_, n);
            if (n.texto && carga.domicilioFixo) DomicilioFixo();
        }
    }
    for (const xmlNode* c = n.no->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) CARREGA_VALOR(TNo(c, n), carga);
}

void TPercursoPrograma::Aplica(const TTipoRegistro& tipo, const TNo& n) {
    const bool fixo = anterior_ && ano_ == 2018;
    // only the rules that name this element or none are tried, in the type's order
    TIndiceRegras& indice = indices_.try_emplace(&tipo, tipo).first->second;
    const auto guardada = indice.porElemento.find(n.exato);
    const bool guarda = guardada == indice.porElemento.end() && indice.porElemento.size() < TIndiceRegras::kMaximoElementos;
    if (guardada == indice.porElemento.end()) {
        candidatas_.assign(indice.todas.begin(), indice.todas.end());
        auto junta = [this](const TIndiceRegras::PorNome& porNome, const std::string& nome) {
            if (const auto it = porNome.find(nome); it != porNome.end())
                candidatas_.insert(candidatas_.end(), it->second.begin(), it->second.end());
        };
        junta(indice.exatas, n.exato);
        junta(indice.maiusculas, n.nome);
        std::sort(candidatas_.begin(), candidatas_.end());
    }
    const std::vector<std::size_t>& candidatas =
        guardada != indice.porElemento.end() ? guardada->second
        : guarda                              ? indice.porElemento.emplace(n.exato, candidatas_).first->second
                                              : candidatas_;
    for (const std::size_t i : candidatas) {  // nothing below applies rules again
        const TRegra& r = tipo.regras[i];
        if (r.soTexto && !n.texto) continue;
        if ((r.anoDe && ano_ < r.anoDe) || (r.anoAte && ano_ > r.anoAte) || (r.domicilio && fixo)) continue;
        if (r.elemento && (r.exato ? n.exato : n.nome) != r.elemento) continue;
        const std::string& pai = r.exato ? n.paiExato : n.pai;
        switch (r.pai) {
            case TCondicaoPai::Qualquer: break;
            case TCondicaoPai::Igual:
                if (pai != r.nomePai) continue;
                break;
            case TCondicaoPai::Diferente:
                if (pai == r.nomePai) continue;
                break;
            case TCondicaoPai::Identificacao:
                if (!Identificacao(pai)) continue;
                break;
        }
        if (r.atributos) {
            for (const xmlAttr* a = n.no->properties; a; a = a->next) {
                xmlChar* v = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
                const std::string valor = Texto(v);
                xmlFree(v);
                Campo(r.coluna).SetString(valor);
            }
            continue;
        }
        Define(r, n);
    }
}

bool TPercursoPrograma::Invertida() {
    if (!anterior_) return false;
    const std::string conta = os::Aparar(Coluna("CONTA_ANTERIOR"));
    if (conta.empty()) return false;
    if (conta != contaInversao_) {
        contaInversao_ = conta;
        inverte_ = d_->InverteOrigemCorrelacao(conta, d_->EST, d_->ANO_ATUAL) == "S";
    }
    return inverte_;
}

void TPercursoPrograma::Define(const TRegra& r, const TNo& n) {
    const std::string valor = Valor(n.no);
    try {
        DefineColuna(r, valor);
    } catch (const ErroImportacao&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroImportacao("Elemento " + n.exato + " (linha " + std::to_string(Linha(n.no)) + "), campo " + r.coluna + ", valor " +
                             Citado(valor) + ": " + shell::TraduzErroDados(e.what()));
    }
}

void TPercursoPrograma::DefineColuna(const TRegra& r, const std::string& valor) {
    switch (r.conversao) {
        case TConversao::Texto: Campo(r.coluna).SetString(r.constante ? r.constante : valor); break;
        case TConversao::DoisDigitos: Campo(r.coluna).SetString(CodigoComDigitos(valor, 2)); break;
        case TConversao::QuatroDigitos: Campo(r.coluna).SetString(CodigoComDigitos(valor, 4)); break;
        case TConversao::Inteiro: Campo(r.coluna).SetInteger(xml::LeInteiro(valor, xml::LeituraInteiro::Estrita)); break;
        case TConversao::Primeiros255: Campo(r.coluna).SetString(Primeiros(valor, 255)); break;
        case TConversao::Aplicacao: Campo(r.coluna).SetString(RETORNA_APLICACAO(valor, ano_)); break;
        case TConversao::Valor: DefineValor(Campo(r.coluna), valor); break;
        case TConversao::Credito: DefineValor(Campo(Invertida() ? "MOVIMENTODEBITO" : "MOVIMENTOCREDITO"), valor); break;
        case TConversao::Debito: DefineValor(Campo(Invertida() ? "MOVIMENTOCREDITO" : "MOVIMENTODEBITO"), valor); break;
        case TConversao::NatInicial:
            Campo(r.coluna).SetString(Invertida() ? (os::Aparar(valor) == "D" ? "C" : "D") : valor);
            break;
        case TConversao::NatFinal: Campo(r.coluna).SetString(Invertida() ? (valor == "D" ? "C" : "D") : valor); break;
        case TConversao::Conta: {
            const std::string conta = Primeiros(valor, 18);
            if (!anterior_) {
                Campo(r.coluna).SetString(conta);
                break;
            }
            // the previous year's account, and the current one it corresponds to
            Campo("CONTA_ANTERIOR").SetString(conta);
            if (ano_ < 2014 && ano_ != 2013) Campo(r.coluna).SetString(conta);
            else if (ano_ >= 2014) Campo(r.coluna).SetString(d_->ContaCorrelacionada(conta, d_->EST, d_->ANO_ATUAL));
            break;
        }
        case TConversao::Receita: Campo(r.coluna).SetString(anterior_ ? Receita(valor) : valor); break;
        case TConversao::Categoria: Campo(r.coluna).SetString(anterior_ ? Categoria(valor) : valor); break;
    }
}

std::string TPercursoPrograma::Receita(const std::string& texto) {
    if (ano_ == 2017) return os::Aparar(texto) == "12202900" ? std::string("12300000") : texto;
    std::string codigo = os::Aparar(texto);
    if (ano_ == 2022) {
        codigo += "00";
        if (codigo.size() >= 8 && codigo[7] == '9') codigo = codigo.substr(0, 7) + "3" + "00";
    }
    return Primeiros(d_->Retorna_codre_correlacao(codigo, ano_ >= 2023), 8);
}

std::string TPercursoPrograma::Categoria(const std::string& texto) {
    const auto it = catecDePara_->find(shell::SoNumeros(texto));
    return it == catecDePara_->end() ? texto : it->second;
}

void TPercursoPrograma::DomicilioFixo() {
    if (!ent_) {
        datamodules::TQueryPrograma q(d_->ConexaoExecucao(), "CdsEnt");
        q.SetTransaction(&d_->Transacao());
        q.SetSQL("select TIPO, ADM from TABEMPRESA where EMPRESA = :empresa" + d_->FiltraDB("", "and"));
        q.ParamByName("empresa").SetInteger(d_->ENTIDADEQVOR);
        q.Open();
        auto t = [&q](const char* c) {
            return q.Eof() || q.FieldByName(c).IsNull() ? std::string() : os::Aparar(q.FieldByName(c).AsString());
        };
        ent_ = std::pair{t("TIPO"), t("ADM")};
    }
    const bool autarquia = ent_->first == "8";
    Campo("FONTERECURSOS").SetString(autarquia || ent_->second == "I" ? "04" : "01");
    Campo("CODIGOAPLICACAO").SetString(autarquia ? "600000" : "110000");
}

void TPercursoPrograma::CarregaCatecDePara() {
    if (catecDePara_) return;
    std::map<std::string, std::string> m;
    db::Connection& pcasp = d_->PCASPExecucao();
    struct Fecha {
        db::Connection& c;
        ~Fecha() {
            try { c.Close(); } catch (...) {}
        }
    } fecha{pcasp};
    if (!d_->ConexoesProprias()) dm_->CdsPCasp.Close();
    if (!pcasp.IsOpen()) pcasp.Open();
    datamodules::TQueryPrograma q(pcasp, "CdsPCasp");
    q.SetSQL("select a.* from correlacao_despesa a where uf = 'SP' and ano = :ANO ");
    q.ParamByName("ANO").SetString(std::to_string(ano_));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const auto& ant = q.FieldByName("CATEC_ANT");
        const auto& atual = q.FieldByName("CATEC_ATUAL");
        m.emplace(ant.IsNull() ? std::string() : os::Aparar(ant.AsString()), atual.IsNull() ? std::string() : atual.AsString());
    }
    catecDePara_ = std::move(m);
}

void TPercursoPrograma::MapeiaRazao(const TNo& n) {
    if (!n.texto) return;
    try {
        MapeiaValorRazao(n);
    } catch (const ErroImportacao&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroImportacao("Elemento " + n.exato + " (linha " + std::to_string(Linha(n.no)) + "), valor " + Citado(Valor(n.no)) +
                             ": " + shell::TraduzErroDados(e.what()));
    }
}

void TPercursoPrograma::MapeiaValorRazao(const TNo& n) {
    d_->GRAVAR = true;
    const std::string valor = Valor(n.no);
    if (n.nome == "ENTIDADECTB") d_->ENTIDADEMURAVE = xml::LeInteiro(valor, xml::LeituraInteiro::Estrita);
    else if (n.nome == "CONTACONTABIL") Campo("BALCO").SetString(Primeiros(valor, 18));
    else if (n.nome == "SALDOINICIAL") DefineValor(Campo("SALDO_INICIAL"), AjustaSeparadorDecimal(valor, anterior_));
    else if (n.nome == "MOVIMENTOCREDITO") DefineValor(Campo("CREDI"), valor);
    else if (n.nome == "MOVIMENTODEBITO") DefineValor(Campo("DEBIT"), valor);
    else if (n.nome == "SALDOFINAL") DefineValor(Campo("SALDO_FINAL"), AjustaSeparadorDecimal(valor, anterior_));
    else if (n.nome == "NATINICIAL") d_->NATI = valor;
    else if (n.nome == "NATFINAL") d_->NATF = valor;
    d_->GRAVAR = !Coluna("BALCO").empty() && !Coluna("SALDO_INICIAL").empty() && !Coluna("CREDI").empty() &&
                 !Coluna("DEBIT").empty() && !Coluna("SALDO_FINAL").empty() && !os::Aparar(d_->NATI).empty() &&
                 !os::Aparar(d_->NATF).empty();
}

}  // namespace

std::unique_ptr<IPercursoImportacao> CriaPercursoPrograma() { return std::make_unique<TPercursoPrograma>(); }

}  // namespace qvor::importacao
