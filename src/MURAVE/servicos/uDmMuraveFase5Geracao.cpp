// The Fase 5 generation run: the checks of the generate button on the main thread, the run on a thread of
// its own with a connection of its own, the schema snapshot shared with the general analysis, the findings
// tree, batch saving and the immediate send.
#include "MURAVE/servicos/uDmMuraveFase5Geracao.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "MURAVE/Fase5/ValidacoesConformidade.h"
#include "MURAVE/servicos/uDmMuraveFase5Selecao.h"
#include "integration/QEL.h"
#include "jsonschema/JsonSchema.h"
#include "pcasp/TPCASP.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/json/Json.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"
#include "platform/os/Ini.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/QVORMsg.h"

namespace qvor::murave::servicos {

using fase5::TFase5DocumentoTipo;
using jsonschema::IErrorPtr;

namespace {

std::atomic<TDmMuraveFase5Geracao*>& InstanciaAtual() {
    static std::atomic<TDmMuraveFase5Geracao*> i{nullptr};
    return i;
}

std::mutex& TravaEsquemas() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const TEsquemasFase5>& EsquemasAtuais() {
    static std::shared_ptr<const TEsquemasFase5> e = std::make_shared<const TEsquemasFase5>();
    return e;
}

void Mensagem(const std::string& texto, ui::TipoDialogo tipo = ui::TipoDialogo::Aviso) {
    shell::MostraMensagem(texto, tipo, ui::Botoes{ui::Botao::OK});
}

// A failure of the run as a finding: no instance path, so its node shows no text; its message is read in
// the detail window.
IErrorPtr AchadoDeFalha(const std::string& mensagem) {
    auto e = std::make_shared<jsonschema::TError>();
    e->ErrorMessage(mensagem);
    return e;
}

std::string Aparado(const std::string& s) { return os::Aparar(s); }

// The integer of a text, or `padrao` when it is not one (trimmed; leading zeros allowed).
int Inteiro(const std::string& texto, int padrao) {
    const std::string t = Aparado(texto);
    if (t.empty()) return padrao;
    try {
        size_t fim = 0;
        const long long v = std::stoll(t, &fim);
        if (fim != t.size() || v < INT32_MIN || v > INT32_MAX) return padrao;
        return static_cast<int>(v);
    } catch (...) {
        return padrao;
    }
}

const char* kListasSalvar[5] = {"Contrato de Gestao", "Convenio", "Termo de Fomento", "Termo de Colaboracao",
                                "Termo de Parceria"};
constexpr TFase5DocumentoTipo kTiposSalvar[5] = {TFase5DocumentoTipo::dtContratoGestao, TFase5DocumentoTipo::dtConvenio,
                                                 TFase5DocumentoTipo::dtTermoFomento,
                                                 TFase5DocumentoTipo::dtTermoColaboracao,
                                                 TFase5DocumentoTipo::dtTermoParceria};

}  // namespace

// ---- the schema snapshot ----

const json::JsonValue* TEsquemasFase5::DoTipo(TFase5DocumentoTipo tipo) const {
    switch (tipo) {
        case TFase5DocumentoTipo::dtContratoGestao: return contratoGestao.get();
        case TFase5DocumentoTipo::dtConvenio: return convenio.get();
        case TFase5DocumentoTipo::dtTermoFomento: return termoFomento.get();
        case TFase5DocumentoTipo::dtTermoColaboracao: return termoColaboracao.get();
        case TFase5DocumentoTipo::dtTermoParceria: break;
    }
    return termoParceria.get();
}

std::shared_ptr<const TEsquemasFase5> EsquemasFase5() {
    std::lock_guard<std::mutex> l(TravaEsquemas());
    return EsquemasAtuais();
}

void DefineEsquemasFase5(std::shared_ptr<const TEsquemasFase5> esquemas) {
    if (!esquemas) esquemas = std::make_shared<const TEsquemasFase5>();
    std::lock_guard<std::mutex> l(TravaEsquemas());
    EsquemasAtuais() = std::move(esquemas);
}

void AtualizaSchemasFase5(integracao::TIntegracaoQEL* qel, int exercicio) {
    if (!qel || !qel->Integrado() || !qel->Test(exercicio, false)) return;
    auto novo = std::make_shared<TEsquemasFase5>();
    auto le = [](json::JsonPtr v) { return std::shared_ptr<const json::JsonValue>(std::move(v)); };
    novo->declaracaoNegativa = le(qel->SchemaDeclaracaoNegativa());
    novo->contratoGestao = le(qel->SchemaContratoGestao());
    novo->convenio = le(qel->SchemaConvenio());
    novo->termoColaboracao = le(qel->SchemaTermoColaboracao());
    novo->termoFomento = le(qel->SchemaTermoFomento());
    novo->termoParceria = le(qel->SchemaTermoParceria());
    novo->dicas = le(qel->CustomHints());
    DefineEsquemasFase5(std::move(novo));
}

std::string MensagemSemEsquemaFase5() {
    return "O schema de validação da prestação de contas não foi carregado do QEL. Verifique a conexão com o "
           "servidor do Terceiro Setor e gere novamente.";
}

std::vector<IErrorPtr> ValidarDocumentoFase5(const json::JsonValue& valor, TFase5DocumentoTipo tipo,
                                             const TEsquemasFase5& esquemas, const os::IRelogio* relogio,
                                             bool raizNasConformidades) {
    if (!valor.IsObject()) throw std::runtime_error("A resposta do QEL não é um objeto JSON.");
    const json::JsonValue* objeto = valor.Find("objeto");
    if (!objeto) throw std::runtime_error("A resposta do QEL não contém o membro \"objeto\".");
    if (!objeto->IsObject()) throw std::runtime_error("O membro \"objeto\" da resposta do QEL não é um objeto JSON.");
    const json::JsonValue* negativa = valor.Find("declaracao_negativa");
    if (!negativa) throw std::runtime_error("A resposta do QEL não contém o membro \"declaracao_negativa\".");
    if (!negativa->IsBool())
        throw std::runtime_error("O membro \"declaracao_negativa\" da resposta do QEL não é um valor lógico.");
    std::vector<IErrorPtr> achados;
    const json::JsonValue* dicas = esquemas.dicas.get();
    auto valida = [&](const json::JsonValue* esquema) {
        if (!esquema) throw std::runtime_error(MensagemSemEsquemaFase5());
        jsonschema::IValidationResultPtr r;
        jsonschema::JsonSchema::Validate(*esquema, *objeto, 0, r, dicas);
        if (r && !r->IsValid())
            for (const auto& e : r->Errors()) achados.push_back(e);
    };
    if (negativa->IsTrue()) {
        valida(esquemas.declaracaoNegativa.get());
        return achados;
    }
    valida(esquemas.DoTipo(tipo));
    std::unique_ptr<fase5::TFase5ValidacoesConformidade> regras =
        relogio ? std::make_unique<fase5::TFase5ValidacoesConformidade>(objeto, tipo, *relogio)
                : std::make_unique<fase5::TFase5ValidacoesConformidade>(objeto, tipo);
    for (const TError& f : regras->Validate()) {
        auto e = std::make_shared<jsonschema::TError>();
        e->ErrorMessage(f.ErrorMessage());
        e->ParentNode(f.InstanceNode());
        e->InstanceNode(f.InstanceNode());
        e->InstancePath(f.InstancePath());
        if (raizNasConformidades) e->RootNode(objeto);
        e->CustomHint(f.CustomHint());
        achados.push_back(std::move(e));
    }
    return achados;
}

const std::array<TTipoGeracaoFase5, 5>& TiposGeracaoFase5() {
    static const std::array<TTipoGeracaoFase5, 5> t = {{
        {TFase5DocumentoTipo::dtContratoGestao, "Contrato de Gestão", "Contratos de Gestão", "Contrato de Gestao"},
        {TFase5DocumentoTipo::dtConvenio, "Convênio", "Convênio", "Convenio"},
        {TFase5DocumentoTipo::dtTermoColaboracao, "Termo de Colaboração", "Termo de Colaboração", "Termo de Colaboracao"},
        {TFase5DocumentoTipo::dtTermoFomento, "Termo de Fomento", "Termo de Fomento", "Termo de Fomento"},
        {TFase5DocumentoTipo::dtTermoParceria, "Termo de Parceria", "Termo de Parceria", "Termo de Parceria"},
    }};
    return t;
}

// ---- the module ----

TDmMuraveFase5Geracao::TDmMuraveFase5Geracao(TDmMuraveFase5Selecao& selecao)
    : TModuloInicial("TDmMuraveFase5Geracao"), selecao_(selecao) {
    InstanciaAtual() = this;
}

TDmMuraveFase5Geracao::~TDmMuraveFase5Geracao() {
    TDmMuraveFase5Geracao* eu = this;
    InstanciaAtual().compare_exchange_strong(eu, nullptr);
    FParar = true;
    if (FThread.joinable()) FThread.join();
}

TDmMuraveFase5Geracao* TDmMuraveFase5Geracao::Instancia() { return InstanciaAtual().load(); }

void TDmMuraveFase5Geracao::DefineGeracao(TContextoGeracaoFase5 contexto, IPainelGeracaoFase5* painel) {
    contexto_ = std::move(contexto);
    painel_ = painel;
}

void TDmMuraveFase5Geracao::LiberaPainel(IPainelGeracaoFase5* painel) {
    if (painel_ == painel) painel_ = nullptr;
}

void TDmMuraveFase5Geracao::AguardaTermino() {
    if (FThread.joinable()) FThread.join();
}

struct TDmMuraveFase5Geracao::Execucao {
    TContextoGeracaoFase5 ctx;
    IPainelGeracaoFase5* painel = nullptr;
    std::unique_ptr<db::Connection> conexao;
    TCabecalhoLoteFase5 cabecalho;
    int siafi = 0, codMurave = 0;
    std::array<bool, 5> tipos{};  // in check-list order
    int totalDocumentos = 0;
    bool FError = false;
    int imagemErros = -1;

    void Principal(const std::function<void()>& f) const {
        if (ctx.executor)
            ctx.executor(f);
        else
            f();
    }
};

void TDmMuraveFase5Geracao::Gerar() {
    TContextoGeracaoFase5& ctx = contexto_;
    IPainelGeracaoFase5* painel = painel_;
    if (!painel || !ctx.principal) return;
    if (ctx.podeOuAvisa && !ctx.podeOuAvisa("MURAVE_F5_GERAR", "gerar lotes da Fase V")) return;
    if (FWorking.load()) {
        FParar = true;
        return;
    }
    painel->BarraDocumento(0);
    painel->BarraGeral(0, 0);
    const std::string entidade = Aparado(painel->EntidadeTexto());
    if (entidade.empty()) {
        Mensagem("Informe a entidade do QVOR!");
        painel->FocaEntidade();
        return;
    }
    const std::string empresa = Aparado(painel->EntidadeQelTexto());
    if (empresa.empty()) {
        Mensagem("Informe a entidade do QEL!");
        painel->FocaEntidadeQel();
        return;
    }
    db::Connection& con = *ctx.principal;
    {
        db::Query q(con);
        q.SetSQL("SELECT FIRST 1 1 FROM TABEMPRESA T WHERE T.CODMURAVE IS NULL AND (T.EMPRESA IN (SELECT O.EMPRESA "
                 "FROM DESORC O) OR T.EMPRESA IN (SELECT D.EMPRESA FROM DESDIS D) OR T.EMPRESA IN (SELECT C.EMPRESA "
                 "FROM DESCON C))" + pcasp::FiltraDBParticao(ctx.particao, "T", "AND"));
        q.Open();
        if (!q.Eof()) {
            Mensagem("Existem Entidades sem especificação do código murave fornecido pelo TCE. Entre na opção "
                     "\"Configurações Iniciais\" e  informe o codigo Murave de cada uma das entidades existentes!");
            return;
        }
    }
    std::string siafi;
    if (auto ini = os::ArquivoIni::Ler(ctx.arquivoMuraveIni)) {
        const std::string v = ini->LerTexto(ctx.cnpjCliente, "SIAFI_CODIGO", "");
        if (v.size() >= 30) siafi = v.substr(29, 4);
    }
    siafi = Aparado(siafi);
    if (siafi.empty()) {
        Mensagem("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
                 "município!");
        return;
    }
    auto ex = std::make_shared<Execucao>();
    int marcados = 0;
    for (int i = 0; i < 5; ++i)
        if ((ex->tipos[static_cast<size_t>(i)] = painel->TipoMarcado(i))) {
            ++marcados;
            ex->totalDocumentos +=
                static_cast<int>(selecao_.Lista(TiposGeracaoFase5()[static_cast<size_t>(i)].tipo).Chaves.size());
        }
    if (marcados == 0) {
        Mensagem("Selecione um dos tipos que deseja gerar!");
        return;
    }
    {
        db::Query q(con);
        q.SetSQL("SELECT FIRST 1 T.CODMURAVE FROM TABEMPRESA T WHERE T.EMPRESA = :EMPRESA" +
                 pcasp::FiltraDBParticao(ctx.particao, "T", "AND"));
        q.ParamByName("EMPRESA").SetInteger(Inteiro(entidade, -1));
        q.Open();
        if (!q.Eof() && !q.FieldAt(0).IsNull()) ex->codMurave = q.FieldAt(0).AsInteger();
    }
    painel->MostraPagina(0);
    painel->BarraGeral(0, marcados);
    painel->TotalDocumentos(ex->totalDocumentos);
    painel->LimpaObjetos();
    ex->ctx = ctx;
    ex->painel = painel;
    ex->siafi = Inteiro(siafi, 0);
    ex->cabecalho.entidade = entidade;
    ex->cabecalho.entidadeNome = painel->RazaoSocial();
    ex->cabecalho.entidadeCnpj = painel->Cnpj();
    ex->cabecalho.empresa = empresa;
    ex->cabecalho.empresaNome = painel->RazaoSocialQel();
    ex->cabecalho.empresaCnpj = painel->CnpjQel();
    ex->cabecalho.login = ctx.login;
    ex->cabecalho.ambiente = painel->Ambiente();
    if (FThread.joinable()) FThread.join();  // the last run has ended: it cleared FWorking as its last step
    FParar = false;
    FWorking = true;
    FThread = std::thread(&TDmMuraveFase5Geracao::Generate, this, std::move(ex));
}

void TDmMuraveFase5Geracao::Generate(std::shared_ptr<Execucao> exp) {
    Execucao& ex = *exp;
    IPainelGeracaoFase5* painel = ex.painel;
    const TContextoGeracaoFase5& ctx = ex.ctx;
    auto principal = [&](const std::function<void()>& f) { ex.Principal(f); };
    auto incError = [&](int no, const IErrorPtr& e) {
        principal([&] {
            ex.FError = true;
            painel->AdicionaNo(no, e->InstancePath(), kImagemAchado, e);
            if (ex.imagemErros < 3) {
                ex.imagemErros = 3;
                painel->ImagemPagina(1, 3);
            }
        });
    };
    int marcados = 0;
    for (bool t : ex.tipos) marcados += t;
    int geral = 0;
    try {
        principal([&] {
            painel->Executando(true);
            painel->ImagemPagina(0, 2);
            painel->ImagemPagina(1, -1);
        });
        integracao::TIntegracaoQEL* qel = ctx.qel ? ctx.qel() : TIntegracoes::IntegracaoQEL();
        AtualizaSchemasFase5(qel, ctx.exercicio);
        const std::shared_ptr<const TEsquemasFase5> esquemas = EsquemasFase5();
        principal([&] {
            painel->LimpaArvore();
            documentosArvore_.clear();
        });
        ex.conexao = AbreConexaoDaExecucao(ctx.principal->Params(), ctx.particao, "GeracaoFase5");
        int nDocumentos = 0;
        for (size_t k = 0; k < 5 && !FParar.load(); ++k) {
            const TTipoGeracaoFase5& tipo = TiposGeracaoFase5()[k];
            if (ex.tipos[k]) {
                TListaSelecao& lista = selecao_.Lista(tipo.tipo);
                int noTipo = -1;
                principal([&] { noTipo = painel->AdicionaNo(-1, tipo.rotuloArvore, kImagemGerando, nullptr); });
                bool tipoCerto = true;
                const std::vector<std::string> chaves = lista.Chaves;
                for (const std::string& chave : chaves) {
                    if (FParar.load()) break;
                    const int codigo = Inteiro(chave, 0);
                    int noDoc = -1;
                    principal([&] {
                        noDoc = painel->AdicionaNo(noTipo, std::to_string(codigo), kImagemGerando, nullptr);
                    });
                    bool temFilho = false;
                    try {
                        if (!qel) throw std::runtime_error("Erro ao acessar a API: \"O sistema não está integrado com o QEL.\"");
                        std::shared_ptr<json::JsonValue> valor(
                            qel->PrestacaoContas(ctx.exercicio, 12, codigo, ex.codMurave, ex.siafi));
                        if (!valor) throw std::runtime_error("A resposta do QEL não é um documento JSON.");
                        principal([&] {
                            lista.Documentos[chave] = valor;
                            documentosArvore_.push_back(valor);
                        });
                        for (const IErrorPtr& e : ValidarDocumentoFase5(*valor, tipo.tipo, *esquemas, ctx.relogio)) {
                            temFilho = true;
                            incError(noDoc, e);
                        }
                    } catch (const std::exception& e) {
                        temFilho = true;
                        incError(noDoc, AchadoDeFalha(e.what()));
                    }
                    ++nDocumentos;
                    principal([&] {
                        painel->BarraDocumento(nDocumentos);
                        painel->ImagemNo(noDoc, temFilho ? kImagemIncorreto : kImagemCorreto);
                    });
                    if (temFilho) tipoCerto = false;
                }
                principal([&] { painel->ImagemNo(noTipo, tipoCerto ? kImagemCorreto : kImagemIncorreto); });
                ++geral;
                principal([&] { painel->BarraGeral(geral, marcados); });
            }
        }
        if (FParar.load()) {
            // a stopped run saves nothing
        } else if (ex.FError) {
            principal([&] {
                Mensagem("Os arquivos gerados contém erros, analise os erros e gere novamente!" + shell::QuebraLinha() +
                         "O lote não será salvo!");
            });
        } else {
            SalvarEEnviar(ex);
        }
    } catch (const std::exception& e) {
        const std::string texto = e.what();
        principal([&] { Mensagem(texto, ui::TipoDialogo::Erro); });
    }
    try {
        if (ex.conexao) ex.conexao->Close();
    } catch (...) {
        // closing the run's own connection: nothing of it is pending
    }
    principal([&] {
        painel->ImagemPagina(0, -1);
        painel->Executando(false);
        FWorking = false;
    });
}

void TDmMuraveFase5Geracao::SalvarEEnviar(Execucao& ex) {
    const TContextoGeracaoFase5& ctx = ex.ctx;
    auto principal = [&](const std::function<void()>& f) { ex.Principal(f); };
    TLoteFase4Salvo lote;
    if (auto falha = SalvarLote(*ex.conexao, ex.cabecalho, lote, ctx.particao)) {
        principal([&] { Mensagem(*falha, ui::TipoDialogo::Erro); });
        return;
    }
    if (auto falha = AtualizaStatusConvenios(*ex.conexao, ctx.particao)) {
        principal([&] {
            Mensagem("O lote de envio " + std::to_string(lote.codigo) +
                         " foi salvo, mas a situação de envio dos convênios não foi atualizada: " + *falha,
                     ui::TipoDialogo::Erro);
        });
    }
    const std::string salvo = "O lote de envio " + std::to_string(lote.codigo) + " foi salvo com sucesso!";
    bool resetar = true;
    principal([&] {
        if (!ctx.pode || ctx.pode("MURAVE_F5_ENVIAR")) {
            const auto r = shell::PerguntaMensagem(salvo + shell::QuebraLinha() + "Deseja enviar o lote agora?",
                                                   ui::TipoDialogo::Confirmacao,
                                                   ui::Botoes{ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Sim);
            if (r != ui::ResultadoModal::Sim) return;
            std::optional<TLoginEnvio> login = ctx.pedeLogin ? ctx.pedeLogin() : std::nullopt;
            if (!login) {
                resetar = false;
                return;
            }
            if (ctx.envia)
                ctx.envia(lote.documentos, login->email, login->senha);
            else
                TMURAVEServicoFase5::EnviaDocumentos(lote.documentos, login->email, login->senha);
            std::fill(login->senha.begin(), login->senha.end(), '\0');
        } else {
            shell::MsgSucesso("Geração de lotes", salvo).Exibir();
        }
    });
    if (resetar && ctx.resetarSelecao) principal([&] { ctx.resetarSelecao(); });
}

std::optional<std::string> TDmMuraveFase5Geracao::SalvarLote(db::Connection& conexao, const TCabecalhoLoteFase5& cab,
                                                             TLoteFase4Salvo& lote, int p) {
    lote = TLoteFase4Salvo{};
    struct Linha {
        const char* tipo;
        int codigo;
        std::string convenio, codAjuste, json;
    };
    std::vector<Linha> linhas;
    for (size_t k = 0; k < 5; ++k) {
        TListaSelecao& lista = selecao_.Lista(kTiposSalvar[k]);
        int codigo = 0;
        for (const std::string& chave : lista.Chaves) {
            ++codigo;
            const auto it = lista.Documentos.find(chave);
            const json::JsonValue* valor = it == lista.Documentos.end() ? nullptr : it->second.get();
            const json::JsonValue* objeto = valor && valor->IsObject() ? valor->Find("objeto") : nullptr;
            if (!objeto || !objeto->IsObject())
                return "O documento do convênio " + chave + " (" + kListasSalvar[k] +
                       ") não tem o objeto da prestação de contas. Nada foi gravado.";
            const json::JsonValue* ajuste = objeto->Find("codigo_ajuste");
            if (!ajuste || !(ajuste->IsString() || ajuste->IsNumber()))
                return "O documento do convênio " + chave + " (" + kListasSalvar[k] +
                       ") não tem o código do ajuste (\"codigo_ajuste\"). Nada foi gravado.";
            linhas.push_back({kListasSalvar[k], codigo, chave, ajuste->Text(), json::WriteAsciiEscaped(*objeto)});
        }
    }
    if (linhas.empty()) return std::string("Lote de envio gerado não contem dados.");
    try {
        db::Transaction tr(conexao);
        tr.ReserveProtectedWrite({"ZMV_FASE5_LOTE_ENVIO", "ZMV_FASE5_LOTE_DOC"});
        db::TransactionGuard g(tr);
        std::string login, nome, cpf;
        {
            db::Query q(conexao);
            q.SetTransaction(&tr);
            q.SetSQL("SELECT FIRST 1 S.LOGIN, S.NOME, S.CPF FROM SENHA S WHERE UPPER(TRIM(S.LOGIN)) = :LOGIN" +
                     pcasp::FiltraDBParticao(p, "S", "AND"));
            q.ParamByName("LOGIN").SetString(os::Maiusculas(Aparado(cab.login)));
            q.Open();
            if (q.Eof())
                return "O usuário " + Aparado(cab.login) + " não foi encontrado no cadastro de usuários. Nada foi gravado.";
            login = q.FieldByName("LOGIN").AsString();
            nome = q.FieldByName("NOME").AsString();
            cpf = q.FieldByName("CPF").AsString();
        }
        {
            // the batch number runs over the whole table (every entity and partition)
            db::Query q(conexao);
            q.SetTransaction(&tr);
            q.SetSQL("SELECT COALESCE(MAX(E.CODIGO), 0) + 1 AS CODIGO FROM ZMV_FASE5_LOTE_ENVIO E WHERE E.CODIGO > 0");
            q.Open();
            lote.codigo = q.FieldByName("CODIGO").AsInteger();
        }
        {
            db::Query q(conexao);
            q.SetTransaction(&tr);
            q.SetSQL("INSERT INTO ZMV_FASE5_LOTE_ENVIO (PK_ZMV_FASE5_LOTE_ENVIO, DB, CODIGO, ENTIDADE, ENTIDADE_NOME, "
                     "ENTIDADE_CNPJ, EMPRESA, EMPRESA_NOME, EMPRESA_CNPJ, DTLAN, LOGIN, NOME, CPF, AMBIENTE) VALUES (-1, "
                     ":DB, :CODIGO, :ENTIDADE, :ENTIDADE_NOME, :ENTIDADE_CNPJ, :EMPRESA, :EMPRESA_NOME, :EMPRESA_CNPJ, "
                     "CURRENT_TIMESTAMP, :LOGIN, :NOME, :CPF, :AMBIENTE) RETURNING PK_ZMV_FASE5_LOTE_ENVIO");
            q.ParamByName("DB").SetInteger(p);
            q.ParamByName("CODIGO").SetInteger(lote.codigo);
            q.ParamByName("ENTIDADE").SetInteger(Inteiro(cab.entidade, -1));
            q.ParamByName("ENTIDADE_NOME").SetString(cab.entidadeNome);
            q.ParamByName("ENTIDADE_CNPJ").SetString(cab.entidadeCnpj);
            q.ParamByName("EMPRESA").SetInteger(Inteiro(cab.empresa, -1));
            q.ParamByName("EMPRESA_NOME").SetString(cab.empresaNome);
            q.ParamByName("EMPRESA_CNPJ").SetString(cab.empresaCnpj);
            q.ParamByName("LOGIN").SetString(login);
            q.ParamByName("NOME").SetString(nome);
            q.ParamByName("CPF").SetString(cpf);
            q.ParamByName("AMBIENTE").SetInteger(cab.ambiente);
            q.Open();
            lote.chave = q.FieldByName("PK_ZMV_FASE5_LOTE_ENVIO").AsInt64();
        }
        db::Query q(conexao);
        q.SetTransaction(&tr);
        q.SetSQL("INSERT INTO ZMV_FASE5_LOTE_DOC (PK_ZMV_FASE5_LOTE_DOC, DB, FK_ZMV_FASE5_LOTE_ENVIO, TIPO, CODIGO, "
                 "COD_CADCONV, COD_AJUSTE, STATUS, DTSTATUS, JSON) VALUES (-1, :DB, :LOTE, :TIPO, :CODIGO, :CONVENIO, "
                 ":AJUSTE, 'Gerado', CURRENT_TIMESTAMP, :JSON) RETURNING PK_ZMV_FASE5_LOTE_DOC");
        for (const Linha& l : linhas) {
            q.ParamByName("DB").SetInteger(p);
            q.ParamByName("LOTE").SetInteger(lote.chave);
            q.ParamByName("TIPO").SetString(l.tipo);
            q.ParamByName("CODIGO").SetInteger(l.codigo);
            q.ParamByName("CONVENIO").SetString(l.convenio);
            q.ParamByName("AJUSTE").SetString(l.codAjuste);
            q.ParamByName("JSON").SetString(l.json);
            q.Open();
            lote.documentos.push_back(q.FieldByName("PK_ZMV_FASE5_LOTE_DOC").AsInt64());
            q.Close();
        }
        g.Commit();
    } catch (const std::exception& e) {
        lote = TLoteFase4Salvo{};
        return std::string("Erro ao salvar o lote de envio: ") + e.what();
    }
    std::sort(lote.documentos.begin(), lote.documentos.end());
    selecao_.LimpaTudo();
    return std::nullopt;
}

std::optional<std::string> TDmMuraveFase5Geracao::AtualizaStatusConvenios(db::Connection& conexao, int p) {
    try {
        db::Transaction tr(conexao);
        db::TransactionGuard g(tr);
        db::Query q(conexao);
        q.SetTransaction(&tr);
        q.SetSQL("UPDATE CADCONV C SET C.FASE5_STATUS_ENVIO = (SELECT FIRST 1 CASE D.STATUS WHEN 'Gerado' THEN 'G' "
                 "WHEN 'Armazenado' THEN 'A' WHEN 'Manual' THEN 'M' WHEN 'Recebido' THEN 'R' ELSE NULL END FROM "
                 "ZMV_FASE5_LOTE_DOC D INNER JOIN ZMV_FASE5_LOTE_ENVIO E ON E.PK_ZMV_FASE5_LOTE_ENVIO = "
                 "D.FK_ZMV_FASE5_LOTE_ENVIO WHERE D.COD_CADCONV = C.CONVENIO AND E.ENTIDADE = C.EMPRESA" +
                 pcasp::FiltraDBParticao(p, "D", "AND") + pcasp::FiltraDBParticao(p, "E", "AND") +
                 " ORDER BY D.DTSTATUS DESC, D.PK_ZMV_FASE5_LOTE_DOC DESC)" + pcasp::FiltraDBParticao(p, "C", "WHERE"));
        q.ExecSQL();
        g.Commit();
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace qvor::murave::servicos
