// The run frame both generation runs share: the checks of the generate button, the run's thread, the
// loop over the kinds and entries with the findings tree, and the shared steps of saving and sending a
// batch.
#include <algorithm>
#include <exception>

#include "MURAVE/servicos/GeracaoFase4.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/Mappers/Fase4/Comum.h"
#include "MURAVE/servicos/Servicos.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/PerdasDeLigacao.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "platform/os/Sinais.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/QVORMsg.h"

namespace qvor::murave::servicos {

using jsonschema::IErrorPtr;

namespace {

void Mensagem(const std::string& texto, ui::TipoDialogo tipo = ui::TipoDialogo::Aviso) {
    shell::MostraMensagem(texto, tipo, ui::Botoes{ui::Botao::OK});
}

}  // namespace

// Without an executor f runs on the calling thread. An executor must finish f before returning,
// since callers such as OfereceEnvio capture locals by reference and read them right after the
// call.
void NoPrincipal(const TExecutorPrincipal& executor, const std::function<void()>& f) {
    if (executor)
        executor(f);
    else
        f();
}

// ---- the generate button ----

std::optional<TPedidoGeracao> ChecagensGerar(const TContextoGeracaoFase4& ctx, IPainelGeracao& painel,
                                             const std::function<bool()>& entradaPropria) {
    // The checks run from the cheapest input to the database and ini reads, and the first one that
    // fails ends the request with nullopt, so later steps may rely on the earlier ones. The
    // request is returned only when all have passed.
    TPedidoGeracao p;
    p.empresa = os::Aparar(painel.EntidadeTexto());
    if (p.empresa.empty()) {
        Mensagem("Informe a entidade do QVOR!");
        painel.FocaEntidade();
        return std::nullopt;
    }
    // The caller's own check is optional, and its refusal adds no message here, so it has to tell
    // the user itself.
    if (entradaPropria && !entradaPropria()) return std::nullopt;
    db::Connection& con = *ctx.principal;
    if (EntidadesSemCodigoMurave(con, ctx.particao)) {
        Mensagem("Existem Entidades sem especificação do código murave fornecido pelo TCE. Entre na opção "
                 "\"Configurações Iniciais\" e  informe o codigo Murave de cada uma das entidades existentes!");
        return std::nullopt;
    }
    p.siafi = TextoSiafiCliente(ctx.arquivoMuraveIni, ctx.cnpjCliente);
    if (os::Aparar(p.siafi).empty()) {
        Mensagem("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
                 "município!");
        return std::nullopt;
    }
    // The assignment inside the condition is intended: it stores each mark and counts it in one
    // step. Marks on kinds 0 and 3 give marcados = 2.
    for (int i = 0; i < 5; ++i)
        if ((p.tipos[static_cast<size_t>(i)] = painel.TipoMarcado(i))) ++p.marcados;
    if (p.marcados == 0) {
        Mensagem("Selecione um dos tipos que deseja gerar!");
        return std::nullopt;
    }
    p.codMurave = CodigoMuraveEntidade(con, ctx.particao, EntidadeDasRegras(p.empresa));
    return p;
}

// Only existence matters, so one row is enough. An entity without a code blocks the run only if
// DESORC, DESDIS or DESCON refers to it; one that appears in none of them is ignored. The
// partition filter is repeated for each table with its own alias.
bool EntidadesSemCodigoMurave(db::Connection& conexao, int particao) {
    const auto p = [particao](const char* alias, const char* conj) { return pcasp::FiltraDBParticao(particao, alias, conj); };
    db::Query q(conexao);
    q.SetSQL("SELECT FIRST 1 1 FROM TABEMPRESA T WHERE T.CODMURAVE IS NULL" + p("T", "AND") +
             " AND (T.EMPRESA IN (SELECT O.EMPRESA FROM DESORC O WHERE 1 = 1" + p("O", "AND") +
             ") OR T.EMPRESA IN (SELECT D.EMPRESA FROM DESDIS D WHERE 1 = 1" + p("D", "AND") +
             ") OR T.EMPRESA IN (SELECT C.EMPRESA FROM DESCON C WHERE 1 = 1" + p("C", "AND") + "))");
    q.Open();
    return !q.Eof();
}

int CodigoMuraveEntidade(db::Connection& conexao, int particao, std::int64_t empresa) {
    db::Query q(conexao);
    q.SetSQL("SELECT FIRST 1 T.CODMURAVE FROM TABEMPRESA T WHERE T.EMPRESA = :EMPRESA" +
             pcasp::FiltraDBParticao(particao, "T", "AND"));
    q.ParamByName("EMPRESA").SetInt64(empresa);
    q.Open();
    // The condition groups as (no row or null) ? 0 : value, so 0 stands for "no code". Eof is
    // tested first, which keeps the field from being read on an empty result.
    return q.Eof() || q.FieldAt(0).IsNull() ? 0 : q.FieldAt(0).AsInteger();
}

// The code sits at a fixed position inside the ini value: characters 30 to 33, counted from 1. A
// missing file or a value shorter than 30 characters gives an empty text, which ChecagensGerar
// reports as an undefined code. A value of 31 characters yields only its last two.
std::string TextoSiafiCliente(const std::string& arquivoMuraveIni, const std::string& cnpjCliente) {
    const auto ini = os::ArquivoIni::Ler(arquivoMuraveIni);
    if (!ini) return {};
    const std::string v = ini->LerTexto(cnpjCliente, "SIAFI_CODIGO", "");
    return v.size() < 30 ? std::string() : v.substr(29, 4);
}

// ---- the run's thread ----

TCorridaGeracao::~TCorridaGeracao() {
    FParar = true;
    Aguarda();
}

// True on the run's own flag or on a request to end the program; encerramento_, when set, replaces
// the process-wide query. The stop is cooperative: Executa asks between kinds and between
// documents, so a document already started is finished first.
bool TCorridaGeracao::Parar() const {
    if (FParar.load()) return true;
    return encerramento_ ? encerramento_() : os::EncerramentoPedido();
}

// Returns false when no run is active, leaving the flag alone, so the caller can tell whether
// there was something to stop.
bool TCorridaGeracao::PedeParada() {
    if (!FWorking.load()) return false;
    FParar = true;
    return true;
}

// The join must come first: assigning to a thread that is still joinable terminates the program,
// and clearing FParar earlier could cancel a stop meant for the previous run. FWorking is set
// before the thread exists, so PedeParada works from the very start and a fast run cannot have its
// final clearing overwritten.
void TCorridaGeracao::Inicia(std::function<void()> corpo) {
    Aguarda();  // the last run has ended: it cleared FWorking as its last step
    FParar = false;
    FWorking = true;
    FThread = std::thread(std::move(corpo));
}

void TCorridaGeracao::Aguarda() {
    if (FThread.joinable()) FThread.join();
}

// ---- the run ----

TExecucaoGeracao::TExecucaoGeracao(TCorridaGeracao& corrida, const TContextoGeracaoFase4& ctx, IPainelGeracao* p,
                                   std::string nomeConexao)
    : painel(p), corrida_(corrida), ctx_(ctx), executor_(ctx.executor), nomeConexao_(std::move(nomeConexao)) {}

// The icon of the findings page only rises in severity: after an error (3), a later indicative
// finding (2) leaves it unchanged.
void TExecucaoGeracao::ElevaErros(int imagem) {
    if (imagem > imagemErros_) {
        imagemErros_ = imagem;
        painel->ImagemPagina(1, imagem);
    }
}

// Records a finding under a tree node. Any finding on the current document marks that document as
// incorrect, but only a non-indicative one sets FError and so prevents saving. A run whose
// findings are all indicative can therefore show incorrect nodes and still save its batch.
void TExecucaoGeracao::Achado(int no, const IErrorPtr& e) {
    if (no >= 0 && no == noAtual_) temFilho_ = true;
    Principal([&] {
        if (Indicativo(e)) {
            ElevaErros(2);
        } else {
            FError = true;
            ElevaErros(3);
        }
        painel->AdicionaNo(no, TextoDoNo(e), kImagemAchado, e);
    });
}

// The tree shows where the finding lies when a path is known, and falls back to the message
// otherwise.
std::string TExecucaoGeracao::TextoDoNo(const IErrorPtr& e) const {
    return e->InstancePath().empty() ? e->ErrorMessage() : e->InstancePath();
}

// Wraps an exception's text as a finding, so that a document that failed to build appears in the
// tree like a validation error.
IErrorPtr TExecucaoGeracao::AchadoDaFalha(const std::string& mensagem) const {
    auto e = std::make_shared<jsonschema::TError>();
    e->ErrorMessage(mensagem);
    return e;
}

// Body of the run's thread. Panel work goes through Principal, while the reading and building of
// documents stays on this thread. The derived run supplies Prepara, TrataTipo, Chaves, Documento
// and Salva; this frame fixes their order and makes sure that the panel is released at the end,
// whichever way the run went.
void TExecucaoGeracao::Executa() {
    bool completo = true;
    // a server lost at any moment of the run is the run's, even when its connection attached again since: its
    // batch is not saved
    const db::MemoriaDePerdas perdas;
    // Tells the user about the loss and returns whether there was one. It is asked both on the
    // normal path and after an exception, where it takes the place of the generic failure message.
    const auto perdeuServidor = [&] {
        if (!perdas.Perdeu()) return false;
        Principal([&] { Mensagem(db::kTextoConexaoPerdidaNaExecucao, ui::TipoDialogo::Erro); });
        return true;
    };
    try {
        Principal([&] {
            painel->Executando(true);
            painel->ImagemPagina(0, 2);
            painel->ImagemPagina(1, -1);
            painel->BarraGeral(0, totalGeral);
        });
        // Runs before the tree is cleared, so an exception here leaves the findings of the
        // previous run on screen.
        Prepara();
        Principal([&] {
            painel->LimpaArvore();
            AposLimparArvore();
        });
        // The run works on a connection of its own, opened with the main connection's parameters,
        // and closes it at the end.
        conexao = AbreConexaoDaExecucao(ctx_.principal->Params(), ctx_.particao, nomeConexao_);
        int geral = 0, documentos = 0;
        for (size_t k = 0; k < 5 && !corrida_.Parar(); ++k) {
            const bool tratar = TrataTipo(k);
            if (tratar) {
                int noTipo = -1;
                const std::string rotulo = RotuloTipo(k);
                Principal([&] {
                    noTipo = painel->AdicionaNo(-1, rotulo, kImagemGerando, nullptr);
                    painel->Objeto(rotulo, 0, kImagemGerando);
                });
                ComecaTipo(k);
                bool tipoCerto = true;
                std::int64_t doTipo = 0;
                for (const std::string& chave : Chaves(k)) {
                    if (corrida_.Parar()) break;
                    int noDoc = -1;
                    Principal([&] { noDoc = painel->AdicionaNo(noTipo, RotuloDocumento(k, chave), kImagemGerando, nullptr); });
                    // Links findings to this document: Achado sets temFilho_ only when the node it
                    // receives equals noAtual_. Both must be set before Documento is called.
                    noAtual_ = noDoc;
                    temFilho_ = false;
                    // A failure is confined to its document: it becomes a finding and the loop
                    // goes on with the next key. The counters below advance for failed documents
                    // too, so the progress bar still moves.
                    try {
                        Documento(k, chave, noDoc);
                    } catch (const std::exception& e) {
                        Achado(noDoc, AchadoDaFalha(e.what()));
                    }
                    ++documentos;
                    ++doTipo;
                    const bool errado = temFilho_;
                    Principal([&] {
                        painel->BarraDocumento(documentos);
                        painel->ImagemNo(noDoc, errado ? kImagemIncorreto : kImagemCorreto);
                        painel->Objeto(rotulo, doTipo, kImagemGerando);
                    });
                    if (errado) tipoCerto = false;
                    noAtual_ = -1;
                }
                Principal([&] {
                    painel->ImagemNo(noTipo, tipoCerto ? kImagemCorreto : kImagemIncorreto);
                    painel->Objeto(rotulo, doTipo, tipoCerto ? kImagemCorreto : kImagemIncorreto);
                });
            }
            // The overall bar must count the same kinds as totalGeral. With two of the five kinds
            // treated it advances 2 steps, or 5 when contaNaoMarcados also counts the skipped
            // ones.
            if (tratar || contaNaoMarcados) {
                ++geral;
                Principal([&] { painel->BarraGeral(geral, totalGeral); });
            }
        }
        noAtual_ = -1;
        // The order of these cases decides the outcome: a stop wins over everything, then a lost
        // server, then errors found, and only a run clear of all three reaches Salva.
        if (corrida_.Parar()) {
            // a stopped run saves nothing
        } else if (perdeuServidor()) {
            completo = false;
        } else if (FError) {
            Principal([&] {
                Mensagem("Os arquivos gerados contém erros, analise os erros e gere novamente!" + shell::QuebraLinha() +
                         "O lote não será salvo!");
            });
        } else {
            Salva();
        }
    } catch (const std::exception& e) {
        completo = false;
        if (!perdeuServidor()) Falhou(e.what());
    }
    // An error on closing is swallowed so that the final step below still runs; otherwise the
    // panel would stay in its running state.
    try {
        if (conexao) conexao->Close();
    } catch (...) {
        // closing the run's own connection: nothing of it is pending
    }
    // Terminou comes last, after the panel is back at rest, because it marks the run as over and a
    // new one may then start. Findings do not clear completo, so such a run can still fill the
    // bar; an exception or a lost server does.
    Principal([&] {
        if (completo && completaNoFim) painel->BarraGeral(totalGeral, totalGeral);
        painel->ImagemPagina(0, -1);
        painel->Executando(false);
        corrida_.Terminou();
    });
}

// ---- saving and sending a batch ----

bool GravaLoteEnvio(db::Connection& conexao, const TGravacaoLote& g, const std::string& login, int p,
                    TLoteFase4Salvo& lote) {
    // Clears the caller's batch first, so a false return leaves it empty. After an exception it
    // may already hold a number or keys that were never committed, and must not be used.
    lote = TLoteFase4Salvo{};
    db::Transaction tr(conexao);
    // Both tables are reserved before any work because the batch number is computed as MAX + 1:
    // without the reservation two simultaneous saves could read the same maximum and take the same
    // number.
    tr.ReserveProtectedWrite({g.tabelaEnvio, g.tabelaDocumento});
    db::TransactionGuard guarda(tr);
    std::string usuario, nome, cpf;
    {
        db::Query q(conexao);
        q.SetTransaction(&tr);
        q.SetSQL("SELECT FIRST 1 S.LOGIN, S.NOME, S.CPF FROM SENHA S WHERE UPPER(TRIM(S.LOGIN)) = :LOGIN" +
                 pcasp::FiltraDBParticao(p, "S", "AND"));
        // Trimmed and upper-cased like the column in the query, so " maria " finds "Maria". The
        // batch then stores the login as the register spells it.
        q.ParamByName("LOGIN").SetString(os::Maiusculas(os::Aparar(login)));
        q.Open();
        // An unknown user ends the save before anything is inserted or committed.
        if (q.Eof()) return false;
        usuario = q.FieldByName("LOGIN").AsString();
        nome = q.FieldByName("NOME").AsString();
        // the user register keeps the CPF as typed ("529.982.247-25", up to 18 characters); the batch column
        // holds its 11 digits
        cpf = mappers::fase4::SoDigitos(q.FieldByName("CPF").AsString());
    }
    {
        // the batch number runs over the whole table (every entity and partition)
        db::Query q(conexao);
        q.SetTransaction(&tr);
        // An empty table gives 1, and a highest number of 41 gives 42. Codes of zero or below are
        // left out of the maximum.
        q.SetSQL("SELECT COALESCE(MAX(E.CODIGO), 0) + 1 AS CODIGO FROM " + g.tabelaEnvio + " E WHERE E.CODIGO > 0");
        q.Open();
        lote.codigo = q.FieldByName("CODIGO").AsInteger();
    }
    {
        db::Query q(conexao);
        q.SetTransaction(&tr);
        // The caller's SQL must accept DB, CODIGO, LOGIN, NOME and CPF, and return the new key as
        // a column named "PK_" plus the table name. That is why it is opened and read like a
        // select; g.cabecalho binds the remaining parameters.
        q.SetSQL(g.sqlCabecalho);
        q.ParamByName("DB").SetInteger(p);
        q.ParamByName("CODIGO").SetInteger(lote.codigo);
        q.ParamByName("LOGIN").SetString(usuario);
        q.ParamByName("NOME").SetString(nome);
        q.ParamByName("CPF").SetString(cpf);
        g.cabecalho(q);
        q.Open();
        lote.chave = q.FieldByName("PK_" + g.tabelaEnvio).AsInt64();
    }
    // One query serves every document. Each pass binds the batch key, lets the caller bind
    // document i, reads the generated key and closes the cursor before the next binding.
    db::Query q(conexao);
    q.SetTransaction(&tr);
    q.SetSQL(g.sqlDocumento);
    for (size_t i = 0; i < g.documentos; ++i) {
        q.ParamByName("DB").SetInteger(p);
        q.ParamByName("LOTE").SetInteger(lote.chave);
        g.documento(q, i);
        q.Open();
        lote.documentos.push_back(q.FieldByName("PK_" + g.tabelaDocumento).AsInt64());
        q.Close();
    }
    // The header and all its documents become permanent together; an exception in any insert skips
    // this line, so no partial batch is committed.
    guarda.Commit();
    // Keys end up in ascending order, so their position in the list need not match the index
    // passed to g.documento.
    std::sort(lote.documentos.begin(), lote.documentos.end());
    return true;
}

void OfereceEnvio(const TContextoGeracaoFase4& ctx, const std::string& chaveEnviar, const TLoteFase4Salvo& lote,
                  const TEnviaDocumentos& padrao) {
    const std::string salvo = "O lote de envio " + std::to_string(lote.codigo) + " foi salvo com sucesso!";
    // Decides whether the selection is cleared afterwards. Only a cancelled login keeps it, so the
    // user can try again; declining the send, sending, or lacking the permission all clear it.
    bool resetar = true;
    NoPrincipal(ctx.executor, [&] {
        // An empty permission function counts as allowed. Without permission the user is told only
        // that the batch was saved, with no offer to send it.
        if (!ctx.pode || ctx.pode(chaveEnviar)) {
            const auto r = shell::PerguntaMensagem(salvo + shell::QuebraLinha() + "Deseja enviar o lote agora?",
                                                   ui::TipoDialogo::Confirmacao,
                                                   ui::Botoes{ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Sim);
            // Leaves only the lambda, with resetar still true, so the reset after it still takes
            // place.
            if (r != ui::ResultadoModal::Sim) return;
            std::optional<TLoginEnvio> login = ctx.pedeLogin ? ctx.pedeLogin() : std::nullopt;
            if (!login) {
                resetar = false;
                return;
            }
            (ctx.envia ? ctx.envia : padrao)(lote.documentos, login->email, login->senha);
            std::fill(login->senha.begin(), login->senha.end(), '\0');
        } else {
            shell::MsgSucesso("Geração de lotes", salvo).Exibir();
        }
    });
    if (resetar && ctx.resetarSelecao) NoPrincipal(ctx.executor, [&] { ctx.resetarSelecao(); });
}

}  // namespace qvor::murave::servicos
