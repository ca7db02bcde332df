/*
 * Runs the re-sending of one entity's registers for one month: it checks the choices and the
 * client's settings, has the XML document built and saved, and reports each stage. btngerarClick
 * makes the first refusals and hands over to Cadastros. During the build the document builder
 * calls back into TProgresso, which moves the log and the bars and also loads each kind's rows
 * through LeTipo. Entidade has to be set before a run, because the typed code in the choices is
 * only tested for being blank. The overall gauge and the path of the last file outlive a run.
 */
#include "import/UReenvioEntidadeDados.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "DataModules/tdm/BaseDados.h"
#include "monthly/xml/SalvadorXMLShell.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"
#include "platform/xml/Documento.h"
#include "shell/messages/Mensagens.h"
#include "telas/config/MuraveIni.h"

namespace qvor::importacao {

namespace mx = monthly::xml;

namespace {

constexpr const char* kTitulo = "Atenção";
constexpr int kMaximoTotal = 11;

// Refusals and failures go through this box with its single OK button; Informa below carries the
// messages of a finished run.
void Caixa(const std::string& texto) {
    shell::MostraDialogoPadrao(texto, ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, kTitulo);
}

void Informa(const std::string& texto) { shell::MensagemOK(texto, ui::TipoDialogo::Informacao); }

// An empty string is not a number here, and signs and blanks fail too: "007" passes, "-7" and "7 "
// do not, so callers trim first.
bool SoDigitos(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// A column's text ("" for null); a column the table lacks fails the run.
std::string T(db::Query& q, const char* campo) {
    const db::Field& f = q.FieldByName(campo);
    // The text keeps its blanks; a caller that needs it trimmed does so itself, as Cadastros does
    // with MEXER.
    return f.IsNull() ? std::string() : f.AsString();
}

// The marked rows of one table (a name of the closed list below), in the order they are written: by CODIGO
// and, since every imported row has CODIGO 0, by the row key.
template <class Linha, class Le>
std::vector<Linha> LeMarcados(datamodules::TDM& dm, const char* tabela, const std::string& mes, std::int64_t entidade,
                              Le le) {
    db::Query q(dm.Conexao, "cdsConjunto");
    // A table name cannot be a bound parameter, so it is joined into the text and has to come from
    // the literals in LeTipo. It also forms the key column: ZMV_CAD_GENERICA is ordered by
    // PK_ZMV_CAD_GENERICA, and a table added later needs a key named the same way.
    q.SetSQL(std::string("SELECT * FROM ") + tabela + " WHERE REENVIO = :REENVIO AND ENTIDADE_QVOR = :ENTIDADE" +
             dm.FiltraDB("", "AND") + " ORDER BY CODIGO, PK_" + tabela);
    q.ParamByName("REENVIO").SetString(mes);
    q.ParamByName("ENTIDADE").SetInteger(entidade);
    q.Open();
    std::vector<Linha> linhas;
    // The reader gets the query on its current row and has to copy what it needs, since the next
    // step moves the cursor.
    for (q.First(); !q.Eof(); q.Next()) linhas.push_back(le(q));
    q.Close();
    return linhas;
}

// The wait text to the screen's wait window, every warning in a box titled "Atenção".
class TAvisosReenvio final : public shell::INotificador {
public:
    // The notifier is borrowed and may be null; the wait calls then do nothing, while warnings
    // still reach the box.
    explicit TAvisosReenvio(shell::INotificador* aguarde) : aguarde_(aguarde) {}
    void MostraAviso(const std::string& texto) override { Caixa(texto); }
    void MostraAguarde(const std::string& texto) override {
        if (aguarde_) aguarde_->MostraAguarde(texto);
    }
    void FechaAguarde() override {
        if (aguarde_) aguarde_->FechaAguarde();
    }

private:
    shell::INotificador* aguarde_;
};

std::string Hoje() {
    const auto d = os::RelogioPrograma().Hoje();
    // A four-digit year needs ten characters and the terminator: 5 March 2024 gives 2024-03-05.
    // The day comes from the program's clock.
    char t[16];
    std::snprintf(t, sizeof t, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return t;
}

}  // namespace

// The log lines of the building: the descriptor's line is added before the rows are read; each kind gets its
// line with its row count, is filled and then marked done; both bars follow.
class TdmReenvioEntidade::TProgresso final : public mx::IProgressoReenvioEntidade {
public:
    TProgresso(TdmReenvioEntidade& dm, std::string nome) : dm_(dm), nome_(std::move(nome)) {}

    // The row count shown is maximo_, so DefineMaximo has to come first. Opening a line adds one
    // to the overall gauge and closing it adds another.
    void AdicionaArquivoLista(const std::string& tipo) {
        shell::LinhaArquivo l;
        l.nome = nome_;
        l.registros = std::to_string(maximo_);
        l.descricao = tipo;
        l.estado = shell::kEstadoPreenchendo;
        ++linhas_;
        dm_.Relata([&](shell::IRelatorioExecucao& r) { r.AdicionaLinhaArquivo(linhas_ - 1, l); });
        aberta_ = true;
        posicao_ = 0;
        Progresso();
        dm_.progtotal_.Add(1);
        Total();
        dm_.Relata([](shell::IRelatorioExecucao& r) { r.ProcessaMensagens(); });
    }
    void DefineMaximo(int maximo) {
        maximo_ = maximo;
        Progresso();
    }
    // The line being filled is done.
    void Conclui() {
        // The flag makes a repeated call harmless. Passo clears it for the descriptor, so when the
        // first kind arrives the descriptor's line is not marked again and the gauge does not move
        // twice.
        if (!aberta_) return;
        aberta_ = false;
        Estado(shell::kEstadoGerado);
        dm_.progtotal_.Add(1);
        Total();
    }
    // A failure: the current line shows it.
    void Falha() {
        // The current line may already be marked done, as when saving fails after a complete
        // build; it then changes to the error state.
        if (linhas_ > 0) Estado(shell::kEstadoErros);
    }

    void Passo(const std::string& elemento, std::size_t registros) override {
        if (elemento == "Descritor") {
            // the document exists: the descriptor's line is done and the overall gauge starts again
            aberta_ = false;
            Estado(shell::kEstadoGerado);
            posicao_ = 1;
            Progresso();
            // Set rather than added, because the gauge may still hold the value of an earlier run
            // and opening the descriptor's line has just raised it. From 1, opening the first kind
            // gives 2 and closing it gives 3.
            dm_.progtotal_.SetProgress(1);
            Total();
            return;
        }
        // A call announces the start of a kind, not its end, so the previous line is closed here
        // and the last one by Cadastros after the build. The new count has to be set before the
        // line that prints it is added.
        Conclui();
        DefineMaximo(static_cast<int>(registros));
        AdicionaArquivoLista(elemento);
    }
    void Registro() override {
        ++posicao_;
        Progresso();
    }
    void Carrega(const std::string& elemento) override {
        if (carrega) carrega(elemento);
    }

    // Reads a kind's rows when the building comes to it.
    std::function<void(const std::string& elemento)> carrega;

private:
    void Estado(int estado) {
        // The report numbers its lines from 0 while linhas_ counts them, so the newest line is one
        // less.
        const int i = linhas_ - 1;
        dm_.Relata([&](shell::IRelatorioExecucao& r) { r.AlteraEstadoLinha(i, estado); });
    }
    void Progresso() { dm_.Barra(shell::Barra::Progresso, posicao_, maximo_); }
    void Total() { dm_.Barra(shell::Barra::Progtotal, dm_.progtotal_.Progress(), dm_.progtotal_.MaxValue()); }

    TdmReenvioEntidade& dm_;
    std::string nome_;
    int linhas_ = 0;
    int maximo_ = 1;
    int posicao_ = 0;
    // True from the adding of a line until it is marked done.
    bool aberta_ = false;
};

// The notifier and the report are borrowed pointers and have to outlive this object.
TdmReenvioEntidade::TdmReenvioEntidade(datamodules::TDM& dm, TContextoReenvioEntidade contexto,
                                       shell::INotificador* aguarde, shell::IRelatorioExecucao* relatorio)
    : dm_(dm), ctx_(std::move(contexto)), aguarde_(aguarde), relatorio_(relatorio) {
    // the overall gauge starts empty
    progtotal_.SetMaxValue(kMaximoTotal);
    progtotal_.SetProgress(0);
}

TdmReenvioEntidade::~TdmReenvioEntidade() = default;

void TdmReenvioEntidade::Relata(const std::function<void(shell::IRelatorioExecucao&)>& f) {
    // Without a report the progress calls do nothing, so a run does not depend on a screen.
    if (relatorio_) f(*relatorio_);
}

void TdmReenvioEntidade::Barra(shell::Barra barra, int posicao, int total) {
    Relata([&](shell::IRelatorioExecucao& r) { r.DefineBarra(barra, {posicao, total}); });
}

std::optional<std::string> TdmReenvioEntidade::LocalizaEntidade(const std::string& codigo) {
    const std::string c = os::Aparar(codigo);
    // Only digits reach the query. A found entity whose name is null gives an empty string, which
    // is not the same answer as nullopt.
    if (!SoDigitos(c)) return std::nullopt;
    dm_.AbreCliente();
    const db::Field* cliente = dm_.QrCliente.IsOpen() ? dm_.QrCliente.FindField("EMPRESA") : nullptr;
    db::Query q(dm_.Conexao, "FDAux");
    // EMPRESA_CLIENTE is bound as null when the client record is not open or has no EMPRESA. A
    // comparison with null is unknown in SQL, so then only entities whose GERA_MURAVE is null can
    // be found.
    q.SetSQL("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA AND ((GERA_MURAVE IS NULL) OR "
             "(GERA_MURAVE <> 'S' AND EMPRESA <> :EMPRESA_CLIENTE))" +
             dm_.FiltraDB("", "AND"));
    q.ParamByName("EMPRESA").SetString(c);
    if (cliente && !cliente->IsNull())
        q.ParamByName("EMPRESA_CLIENTE").SetValue(cliente->AsValue());
    else
        q.ParamByName("EMPRESA_CLIENTE").SetNull();
    q.Open();
    if (q.Eof()) return std::nullopt;
    return T(q, "NOME");
}

std::string TdmReenvioEntidade::SqlPesquisaEmpresa() const {
    // The separate IS NULL test is needed: with a null GERA_MURAVE the NOT part can never be true
    // in SQL, and those entities would drop out of the search.
    return "SELECT * FROM TABEMPRESA WHERE (NOT (GERA_MURAVE = 'S' OR EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI" +
           dm_.FiltraDB("CADCLI", "WHERE") + ")) OR (GERA_MURAVE IS NULL))" + dm_.FiltraDB("TABEMPRESA", "AND");
}

int TdmReenvioEntidade::RetornaCodigoEntidade(const std::string& Code) {
    auto& c = dm_.CdsEntidade;
    if (!c.IsOpen()) dm_.AbreCdsEntidade();
    const std::string codigo = os::Aparar(Code);
    if (codigo.empty() || codigo == "0" || !SoDigitos(codigo)) return 0;
    const auto n = xml::ConverteInteiro64(codigo);
    // A number too large for 64 bits gives no value and counts as unknown, like a code the list
    // does not hold.
    if (!n || !c.Locate("EMPRESA", db::Value{*n})) return 0;
    const db::Field& f = c.FieldByName("CODMURAVE");
    if (f.IsNull() || os::Aparar(f.AsString()).empty()) return 0;
    const std::string texto = f.AsString();
    const auto v = xml::ConverteInteiro(os::Aparar(texto));
    // Text that is present but not an integer is an error, not 0; Cadastros catches it, shows its
    // message and refuses the run.
    if (!v) throw xml::ErroConversao(texto, xml::MensagemErroConversao(texto));
    return *v;
}

std::string TdmReenvioEntidade::LeIniCliente(const std::string& Section, const std::string& Key) const {
    const std::string ini = ctx_.arquivoMuraveIni.empty() ? shell::CaminhoMuraveIni() : ctx_.arquivoMuraveIni;
    return shell::CAMINHO(Section, Key, ini);
}

std::string TdmReenvioEntidade::CnpjCliente() {
    // The context's function wins when it gives a non-empty value; otherwise the client record's
    // CGC is used as stored. An empty result is not refused here but goes on as the section name.
    if (ctx_.cnpjCliente) {
        std::string c = ctx_.cnpjCliente();
        if (!c.empty()) return c;
    }
    dm_.AbreCliente();
    return dm_.QrCliente.IsOpen() ? T(dm_.QrCliente, "CGC") : std::string();
}

// Reads the nine kinds in one go, with the month as its two-digit code; Cadastros instead calls
// LeTipo for each kind as the builder asks for it.
mx::CadastrosReenvioEntidade TdmReenvioEntidade::LeCadastros(const std::string& mes, std::int64_t ent) {
    mx::CadastrosReenvioEntidade c;
    for (const char* e : {"CodigoAplicacao", "DomicilioBancario", "CredorFornecedorDevedor", "InscricaoGenerica",
                          "HistoricoEmpenho", "ConvenioInicial", "ContratoInicial", "TermosAditivosConvenio",
                          "TermosAditivosContrato"})
        LeTipo(e, mes, ent, c);
    return c;
}

void TdmReenvioEntidade::LeTipo(const std::string& elemento, const std::string& mes, std::int64_t ent,
                                mx::CadastrosReenvioEntidade& c) {
    // Each branch replaces its own list in c and leaves the others alone, so reading a kind twice
    // does not double its rows.
    if (elemento == "CodigoAplicacao")
        c.aplicacoes = LeMarcados<mx::LinhaReenvioAplicacao>(dm_, "ZMV_CAD_APLICACAO", mes, ent, [](db::Query& q) {
            // The values fill the record by position, here and in the branches below. They are all
            // strings, so the compiler would not notice two swapped columns.
            return mx::LinhaReenvioAplicacao{T(q, "FIXO"), T(q, "VARIAVEL"), T(q, "FUNDEB"), T(q, "NOME"), T(q, "OPERACAO")};
        });
    else if (elemento == "DomicilioBancario")
        c.bancarios = LeMarcados<mx::LinhaReenvioBancario>(dm_, "ZMV_CAD_BANCARIO", mes, ent, [](db::Query& q) {
            return mx::LinhaReenvioBancario{T(q, "CODIGOBANCO"),     T(q, "CODIGOAGENCIA"),     T(q, "DVCODIGOAGENCIA"),
                                            T(q, "NOMEAGENCIA"),     T(q, "CONTACORRENTE"),     T(q, "DVCONTACORRENTE"),
                                            T(q, "TIPOCONTACORRENTE"), T(q, "NOMECONTACORRENTE"), T(q, "CODFONTEREC"),
                                            T(q, "CODIGOAPLICACAO"), T(q, "OPERACAO")};
        });
    else if (elemento == "CredorFornecedorDevedor")
        c.fornecedores = LeMarcados<mx::LinhaReenvioFornecedor>(dm_, "ZMV_CAD_FORNECEDOR", mes, ent, [](db::Query& q) {
            return mx::LinhaReenvioFornecedor{T(q, "TIPO"),   T(q, "NUMERO"), T(q, "NOME"),        T(q, "LOGRADOURO"),
                                              T(q, "BAIRRO"), T(q, "CIDADE"), T(q, "UF"),          T(q, "CEP"),
                                              T(q, "FORNECIMENTO"), T(q, "OPERACAO")};
        });
    else if (elemento == "InscricaoGenerica")
        c.genericas = LeMarcados<mx::LinhaReenvioGenerica>(dm_, "ZMV_CAD_GENERICA", mes, ent, [](db::Query& q) {
            return mx::LinhaReenvioGenerica{T(q, "TIPO"), T(q, "NUMERO"), T(q, "NOME"), T(q, "OPERACAO")};
        });
    else if (elemento == "HistoricoEmpenho")
        c.historicos = LeMarcados<mx::LinhaReenvioHistorico>(dm_, "ZMV_CAD_HISTORICO", mes, ent, [](db::Query& q) {
            return mx::LinhaReenvioHistorico{T(q, "NUMERO"), T(q, "ANO"),         T(q, "UO"),        T(q, "UE"),
                                             T(q, "NUMEROCONTRATO"), T(q, "ANOCONTRATO"), T(q, "HISTORICO"), T(q, "OPERACAO")};
        });
    else if (elemento == "ConvenioInicial")
        // an agreement's end date is the import's DATATERMINIO
        c.conveniosIniciais =
            LeMarcados<mx::LinhaReenvioConvenioInicial>(dm_, "ZMV_CAD_CONVENIOINICIAL", mes, ent, [](db::Query& q) {
                return mx::LinhaReenvioConvenioInicial{
                    T(q, "NUMEROCONVENIO"),   T(q, "ANOCONVENIO"),      T(q, "TIPOCONVENIO"),     T(q, "ORGAOCONCEDENTE"),
                    T(q, "FONTERECURSO"),     T(q, "CODIGOAPLICACAO"),  T(q, "TIPODOCUMENTO"),    T(q, "NUMERODOCUMENTO"),
                    T(q, "TIPOLEGISLACAO"),   T(q, "NUMEROLEGISLACAO"), T(q, "NUMEROPROCESSOORGAO"), T(q, "DATAASSINATURA"),
                    T(q, "DATATERMINIO"),     T(q, "OBJETO"),           T(q, "OPERACAO")};
            });
    else if (elemento == "ContratoInicial")
        c.contratosIniciais =
            LeMarcados<mx::LinhaReenvioContratoInicial>(dm_, "ZMV_CAD_CONTRATOINICIAL", mes, ent, [](db::Query& q) {
                // The contract table spells its end date DATATERMINO, unlike DATATERMINIO of the
                // agreements; the wrong spelling would fail the run when a row is read.
                return mx::LinhaReenvioContratoInicial{T(q, "NUMEROCONTRATO"),  T(q, "ANOCONTRATO"),    T(q, "TIPOCONTRATACAO"),
                                                       T(q, "TIPODOCUMENTO"),   T(q, "NUMERODOCUMENTO"), T(q, "NUMEROPROCESSOORGAO"),
                                                       T(q, "OBJETO"),          T(q, "DATAASSINATURA"), T(q, "DATATERMINO"),
                                                       T(q, "OPERACAO")};
            });
    else {
        // both kinds of amendment keep the amended agreement's or contract's number and year where the import
        // writes them, NUMEROCONVENIO and ANOCONVENIO
        auto aditivo = [](db::Query& q) {
            return mx::LinhaReenvioAditivo{T(q, "NUMEROTERMO"),        T(q, "ANOEMISSAO"),     T(q, "NUMEROCONVENIO"),
                                           T(q, "ANOCONVENIO"),        T(q, "DESCRICAOALTERACAO"), T(q, "DATAASSINATURA"),
                                           T(q, "OPERACAO")};
        };
        // An element outside the nine is a programming error; raised during the build, it ends the
        // run as Falhou.
        if (elemento == "TermosAditivosConvenio")
            c.aditivosConvenio = LeMarcados<mx::LinhaReenvioAditivo>(dm_, "ZMV_CAD_ADCONVENIO", mes, ent, aditivo);
        else if (elemento == "TermosAditivosContrato")
            c.aditivosContrato = LeMarcados<mx::LinhaReenvioAditivo>(dm_, "ZMV_CAD_ADCONTRATO", mes, ent, aditivo);
        else
            throw std::logic_error("tipo de cadastro desconhecido: " + elemento);
    }
}

TResultadoReenvio TdmReenvioEntidade::btngerarClick(const TEscolhasReenvioEntidade& e) {
    // A click during a run is dropped without a message. Cadastros repeats the test because it can
    // also be called directly.
    if (executando_) return TResultadoReenvio::Recusado;
    if (e.mes < 0) {
        Caixa("Informe o Mês de Referência!!! ");
        return TResultadoReenvio::Recusado;
    }
    // This only tests that something was typed; the run takes the entity from Entidade and checks
    // that separately.
    if (os::Aparar(e.editempresa).empty()) {
        Caixa("Informe a Entidade a ser Gerada!!!");
        if (foco) foco("editempresa");
        return TResultadoReenvio::Recusado;
    }
    return Cadastros(e);
}

TResultadoReenvio TdmReenvioEntidade::Cadastros(const TEscolhasReenvioEntidade& e) {
    if (executando_) return TResultadoReenvio::Recusado;
    executando_ = true;
    // Clears the flag on every way out, including an exception from the preparation steps outside
    // the try blocks. Left set, it would make the module refuse all later runs.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{executando_};

    // preparation: nothing is written yet
    Relata([](shell::IRelatorioExecucao& r) { r.LimpaTela(); });
    dm_.AbreCliente();
    const std::string exercicio = dm_.QrCliente.IsOpen() ? os::Aparar(T(dm_.QrCliente, "MEXER")) : std::string();
    const std::string cnpj = CnpjCliente();
    // The folder key carries the year, so a MEXER of 2024 reads DIR2024 from the client's section.
    const std::string pasta = LeIniCliente(cnpj, "DIR" + exercicio);
    const std::string siafi = LeIniCliente(cnpj, "SIAFI_CODIGO");
    // Takes up to four characters from the 30th on: a value of 33 characters gives its last four,
    // one of 31 only two. Below 30 the result is empty and refused next, and the length test keeps
    // substr from throwing on a short value.
    const std::string municipio = siafi.size() >= 30 ? siafi.substr(29, 4) : std::string();
    if (os::Aparar(municipio).empty()) {
        Caixa("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do município!");
        return TResultadoReenvio::Recusado;
    }
    // The index is used on the month list below, so both ends are tested.
    if (e.mes < 0 || e.mes >= static_cast<int>(mx::MesesReenvioEntidade().size())) {
        Caixa("Informe o mês de referência!");
        if (foco) foco("RzMes");
        return TResultadoReenvio::Recusado;
    }
    // the entity goes into the file name: the chosen code, digits only
    const std::string entidade = os::Aparar(Entidade);
    if (entidade.empty()) {
        Caixa("Informe a Entidade a ser Gerada!!!");
        if (foco) foco("editempresa");
        return TResultadoReenvio::Recusado;
    }
    mx::PedidoReenvioEntidade p;
    p.entidade = entidade;
    // A year that is not a number becomes 0 and is left to the check made with the file name.
    p.anoExercicio = xml::ConverteInteiro(exercicio).value_or(0);
    p.mes = mx::MesesReenvioEntidade()[static_cast<std::size_t>(e.mes)];
    p.municipio = municipio;
    p.dataCriacao = Hoje();
    p.baseNamespace = ctx_.baseNamespace;
    char mes[12];
    // The tables hold the month as a two-digit code, while the document gets the list's own entry:
    // index 0 gives 01, index 11 gives 12.
    std::snprintf(mes, sizeof mes, "%02d", e.mes + 1);
    std::string nome;
    std::int64_t codigo = 0;
    // These steps can throw, but nothing has been built yet, so a failure counts as a refusal.
    try {
        nome = mx::NomeArquivoReenvioEntidade(p);  // checks the entity, month and year
        const auto n = xml::ConverteInteiro64(entidade);
        if (!n) throw xml::ErroConversao(entidade, xml::MensagemErroConversao(entidade));
        codigo = *n;
        p.entidadeTribunal = RetornaCodigoEntidade(entidade);
    } catch (const std::exception& ex) {
        Caixa(ex.what());
        return TResultadoReenvio::Recusado;
    }
    Relata([&](shell::IRelatorioExecucao& r) {
        r.DefineLabel(nome);
        r.ProcessaMensagens();
    });
    // Declared outside the try block so that the handler can still mark the line where the run
    // stopped.
    TProgresso progresso(*this, nome);
    progresso.DefineMaximo(1);
    progtotal_.SetMaxValue(kMaximoTotal);

    // building and saving: any failure leaves the earlier file of that name as it was
    try {
        progresso.AdicionaArquivoLista("Descritor");
        // each kind's rows are read when the building comes to that kind
        mx::CadastrosReenvioEntidade cadastros;
        // The hook fills the same object that is passed to the builder. It refers to locals of
        // this block, so it must not be called once the block is left.
        progresso.carrega = [&](const std::string& elemento) { LeTipo(elemento, mes, codigo, cadastros); };
        auto documento = mx::MontaReenvioEntidade(p, cadastros, &progresso);
        progresso.Conclui();
        std::unique_ptr<mx::ISalvadorXML> proprio;
        // A saver from the context is borrowed; the default one belongs to proprio, which has to
        // live until the save returns.
        mx::ISalvadorXML* salvador = ctx_.salvador;
        if (!salvador) {
            proprio = std::make_unique<mx::TSalvadorXMLShell>(ctx_.salvamento);
            salvador = proprio.get();
        }
        TAvisosReenvio avisos(aguarde_);
        // Assigned only when the save returns, so after a failure the path of the previous written
        // file remains.
        arquivoGerado_ = mx::SalvaReenvioEntidade(documento.documento, p, pasta, *salvador, avisos);
    } catch (const std::exception& ex) {
        progresso.Falha();
        Caixa(ex.what());
        return TResultadoReenvio::Falhou;
    }
    Informa("Arquivo Gerado com Sucesso!!!");
    // The name comes from the caller's choices, not from a lookup, so labelempresa has to describe
    // the same entity as Entidade.
    Informa("O ARQUIVO DEVERÁ SER ENVIADO PELO USUÁRIO MURAVE DA ENTIDADE " + e.labelempresa + "!!!");
    return TResultadoReenvio::Gerado;
}

}  // namespace qvor::importacao
