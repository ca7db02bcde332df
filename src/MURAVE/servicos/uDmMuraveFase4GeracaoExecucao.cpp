// The Fase 4 generation run: the checks of the generate button on the main thread, the run on a thread of
// its own with a connection of its own, the findings tree, batch saving and the immediate send.
#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <memory>

#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/Geradores/Fase4/Ajuste.h"
#include "MURAVE/Geradores/Fase4/Ata.h"
#include "MURAVE/Geradores/Fase4/Edital.h"
#include "MURAVE/Geradores/Fase4/Empenho.h"
#include "MURAVE/Geradores/Fase4/Licitacao.h"
#include "MURAVE/Models/Fase4/Esquemas.h"
#include "MURAVE/Types/JsonMarshal.h"
#include "MURAVE/servicos/uDmMuraveFase4Geracao.h"
#include "MURAVE/servicos/uDmMuraveFase4Selecao.h"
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

namespace gf4 = geradores::fase4;
using jsonschema::IErrorPtr;

namespace {

const std::string kCRLF = "\r\n";

std::atomic<TDmMuraveFase4Geracao*>& InstanciaAtual() {
    static std::atomic<TDmMuraveFase4Geracao*> i{nullptr};
    return i;
}

// The schemas and the custom hints: filled once (guarded), then only read.
struct CacheEsquemas {
    std::once_flag carregado;
    std::array<json::JsonPtr, 5> esquemas;
    json::JsonPtr dicas;
};
CacheEsquemas& Cache() {
    static CacheEsquemas c;
    return c;
}

json::JsonPtr LeEsquema(const char* nome) {
    std::string texto(models::fase4::TextoEsquemaFase4(nome));
    if (texto.size() >= 3 && static_cast<unsigned char>(texto[0]) == 0xEF &&
        static_cast<unsigned char>(texto[1]) == 0xBB && static_cast<unsigned char>(texto[2]) == 0xBF)
        texto.erase(0, 3);
    auto r = json::TryParse(texto);
    if (texto.empty() || !r.Ok()) return json::TryParse("{}").value;
    return std::move(r.value);
}

void Mensagem(const std::string& texto, ui::TipoDialogo tipo = ui::TipoDialogo::Aviso) {
    shell::MostraMensagem(texto, tipo, ui::Botoes{ui::Botao::OK});
}

// A finding of the rules, or of the run itself, as a validator finding: no instance path (its node shows
// its message), the message also as its keyword location.
IErrorPtr AchadoSimples(const std::string& mensagem, const std::string& dica = {},
                        const json::JsonValue* no = nullptr) {
    auto e = std::make_shared<jsonschema::TError>();
    e->ErrorMessage(mensagem);
    e->SchemaPath(mensagem);
    e->CustomHint(dica);
    e->ParentNode(no);
    return e;
}

std::string Aparado(const std::string& s) { return os::Aparar(s); }

}  // namespace

std::unique_ptr<db::Connection> AbreConexaoDaExecucao(const db::ConnectionParams& principal, int particao,
                                                      const std::string& nome) {
    auto c = std::make_unique<db::Connection>(principal);
    c->SetName(nome);
    c->SetAfterConnect([particao](db::Connection& con) {
        if (particao < 0) return;
        try {
            con.ExecuteImmediate("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '" + std::to_string(particao) + "');");
        } catch (...) {
            // a database without the procedure has no published partition
        }
    });
    c->EnsureOpen();
    return c;
}

int SeveridadeDaLetra(const std::string& letra) {
    const std::string l = os::Maiusculas(os::Aparar(letra));
    if (l == "I") return 0;
    if (l == "C") return 1;
    if (l == "W") return 2;
    if (l == "E") return 3;
    return -1;
}

const std::array<TTipoGeracaoFase4, 5>& TiposGeracaoFase4() {
    static const std::array<TTipoGeracaoFase4, 5> t = {{{"Edital", "Edital", "SCHEMA_EDITAL"},
                                                        {"Licitação", "Licitacao", "SCHEMA_LICITACAO"},
                                                        {"Ata", "Ata", "SCHEMA_ATA"},
                                                        {"Ajuste", "Ajuste", "SCHEMA_AJUSTE"},
                                                        {"Empenho", "Empenho", "SCHEMA_EMPENHO"}}};
    return t;
}

std::string MensagemDataZerada(const std::string& caminho) {
    return "A data em " + caminho +
           " não está preenchida no cadastro. Informe a data no registro de origem e gere o documento novamente.";
}

std::unique_ptr<json::JsonValue> JsonDoModeloFase4(const types::TObjetoModelo* modelo,
                                                   std::vector<std::string>* datasZeradas) {
    types::TJSONMarshal m;
    m.DateTimeIsUTC = true;
    m.DateFormat = types::TJsonDateFormat::ISO8601;
    m.BytesFormat = types::TJsonBytesFormat::Array;
    m.Converter().IdentCase = types::TConverter::TIdentCase::Camel;
    json::JsonPtr doc = m.Marshal(modelo);
    if (datasZeradas) *datasZeradas = m.DatasZeradas();
    return doc;
}

TDmMuraveFase4Geracao* TDmMuraveFase4Geracao::Instancia() { return InstanciaAtual().load(); }
void TDmMuraveFase4Geracao::RegistraInstancia(TDmMuraveFase4Geracao* dm) { InstanciaAtual() = dm; }

TDmMuraveFase4Geracao::~TDmMuraveFase4Geracao() {
    TDmMuraveFase4Geracao* eu = this;
    InstanciaAtual().compare_exchange_strong(eu, nullptr);
    FParar = true;
    if (FThread.joinable()) FThread.join();
}

void TDmMuraveFase4Geracao::DefineGeracao(TContextoGeracaoFase4 contexto, IPainelGeracao* painel) {
    contexto_ = std::move(contexto);
    painel_ = painel;
}

void TDmMuraveFase4Geracao::LiberaPainel(IPainelGeracao* painel) {
    if (painel_ == painel) painel_ = nullptr;
}

void TDmMuraveFase4Geracao::AguardaTermino() {
    if (FThread.joinable()) FThread.join();
}

void TDmMuraveFase4Geracao::AtualizaSchemas() {
    CacheEsquemas& c = Cache();
    std::call_once(c.carregado, [&c] {
        for (size_t i = 0; i < c.esquemas.size(); ++i) c.esquemas[i] = LeEsquema(TiposGeracaoFase4()[i].esquema);
        c.dicas = json::TryParse("{}").value;
    });
}

const json::JsonValue& TDmMuraveFase4Geracao::SchemaDoTipo(int tipo) {
    AtualizaSchemas();
    return *Cache().esquemas[static_cast<size_t>(std::clamp(tipo, 0, 4))];
}

const json::JsonValue& TDmMuraveFase4Geracao::CustomHints() {
    AtualizaSchemas();
    return *Cache().dicas;
}

int TDmMuraveFase4Geracao::CategoriaPDFEdital(db::Connection& conexao, const std::string& chave,
                                              const std::string& empresa) {
    const int e = EntidadeDasRegras(empresa);
    db::Transaction tr(conexao);
    tr.Start();
    db::TransactionGuard g(tr);
    const int categoria = TMURAVEServicoFase4::CarregaPdfEdital(conexao, tr, chave, e < 0 ? 0 : e, nullptr);
    g.Commit();
    return categoria;
}

std::string TDmMuraveFase4Geracao::DicaPDFEdital() {
    return "Para adicionar um PDF de edital siga os seguintes passos: " + kCRLF +
           "QVOR -> Compras -> Cadastro de Licitação -> Localize a Licitação" + kCRLF +
           "Primeiramente verifique se existe ao menos uma publicação com a flag \"Edital\" marcada (em Fases -> "
           "Publicações)" + kCRLF +
           "Agora verifique se já existe um documento do tipo \"Edital\" gerado (em Documentos -> Imprimir Documentos "
           "para licitação)" + kCRLF +
           "Agora na aba \"Documentos Salvos\", verifique se o documento gerado possui um arquivo PDF selecionado" +
           kCRLF + "Caso não tenha, selecione o documento PDF na lupa que fica na parte inferior" + kCRLF +
           "Agora verifique se existe a vinculação entre este documento e a publicação marcada como \"Edital\" (em "
           "Opções do Documento -> Selecionar Referências da Publicação)" + kCRLF +
           "Também servem os PDFs dos documentos da licitação pelo tipo do modelo no PNCP: \"Edital\" ou \"Aviso de "
           "Contratação Direta\"; na contratação direta (dispensa ou inexigibilidade), também \"Termo de "
           "Referência\" ou \"Ato que autoriza a Contratação Direta\". O tipo fica no modelo do documento: Compras "
           "-> Cadastro de Modelos para Licitação -> aba \"5. PNCP\" -> \"Tipo de Documento no PNCP\". Um documento "
           "sem esse tipo (por exemplo, o ato da dispensa emergencial) não é reconhecido.";
}

bool TDmMuraveFase4Geracao::JaEntregue(db::Connection& conexao, const std::string& tipoLote, const std::string& chave,
                                       const std::string& empresa, int ambiente, int particao) {
    db::Query q(conexao);
    q.SetSQL("SELECT FIRST 1 1 FROM ZMV_FASE4_LOTE_DOC D INNER JOIN ZMV_FASE4_LOTE_ENVIO E ON "
             "E.PK_ZMV_FASE4_LOTE_ENVIO = D.FK_ZMV_FASE4_LOTE_ENVIO WHERE D.TIPO = :TIPO AND "
             "(TRIM(D.COD_DOC) = :CHAVE OR TRIM(D.PROCLIC) = :CHAVE) AND E.EMPRESA = :EMPRESA AND E.AMBIENTE = :AMBIENTE "
             "AND D.STATUS IN ('Recebido', 'Validado', 'Armazenado', 'Manual')" +
             pcasp::FiltraDBParticao(particao, "D", "AND") + pcasp::FiltraDBParticao(particao, "E", "AND"));
    q.ParamByName("TIPO").SetString(tipoLote);
    q.ParamByName("CHAVE").SetString(Aparado(chave));
    q.ParamByName("EMPRESA").SetInteger(EntidadeDasRegras(empresa));
    q.ParamByName("AMBIENTE").SetInteger(ambiente);
    q.Open();
    return !q.Eof();
}

void TDmMuraveFase4Geracao::NoPrincipal(const TContextoGeracaoFase4& ctx, const std::function<void()>& f) {
    if (ctx.executor)
        ctx.executor(f);
    else
        f();
}

// ---- the generate button ----

void TDmMuraveFase4Geracao::Gerar() {
    TContextoGeracaoFase4& ctx = contexto_;
    IPainelGeracao* painel = painel_;
    if (!painel || !ctx.principal) return;
    if (ctx.podeOuAvisa && !ctx.podeOuAvisa("MURAVE_F4_GERAR", "gerar lotes da Nova Fase IV")) return;
    if (FWorking.load()) {
        FParar = true;
        return;
    }
    painel->BarraDocumento(0);
    painel->BarraGeral(0, 6);
    const std::string empresa = Aparado(painel->EntidadeTexto());
    if (empresa.empty()) {
        Mensagem("Informe a entidade do QVOR!");
        painel->FocaEntidade();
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
    if (Aparado(siafi).empty()) {
        Mensagem("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código SIAFI do "
                 "município!");
        return;
    }
    std::array<bool, 5> tipos{};
    bool algum = false;
    for (int i = 0; i < 5; ++i) algum = (tipos[static_cast<size_t>(i)] = painel->TipoMarcado(i)) || algum;
    if (!algum) {
        Mensagem("Selecione um dos tipos que deseja gerar!");
        return;
    }
    int codMurave = 0;
    {
        db::Query q(con);
        q.SetSQL("SELECT FIRST 1 T.CODMURAVE FROM TABEMPRESA T WHERE T.EMPRESA = :EMPRESA" +
                 pcasp::FiltraDBParticao(ctx.particao, "T", "AND"));
        q.ParamByName("EMPRESA").SetInteger(EntidadeDasRegras(empresa));
        q.Open();
        if (!q.Eof() && !q.FieldAt(0).IsNull()) codMurave = q.FieldAt(0).AsInteger();
    }
    painel->MostraPagina(0);
    painel->LimpaObjetos();
    if (FThread.joinable()) FThread.join();  // the last run has ended: it cleared FWorking as its last step
    FParar = false;
    FWorking = true;
    FThread = std::thread(&TDmMuraveFase4Geracao::Generate, this, siafi, codMurave, ctx, painel, painel->Ambiente(),
                          empresa, painel->RazaoSocial(), painel->Cnpj(), tipos);
}

// ---- the run ----

struct TDmMuraveFase4Geracao::Execucao {
    TContextoGeracaoFase4 ctx;
    IPainelGeracao* painel = nullptr;
    std::unique_ptr<db::Connection> conexao;
    const os::IRelogio* relogio = nullptr;
    std::string empresa, razao, cnpj, siafi;
    int ambiente = 1, codMurave = 0;
    bool FError = false;
    int FNoDocumento = -1;
    int imagemErros = -1;
    std::map<std::string, bool> objetos;

    void ElevaErros(int imagem) {
        if (imagem > imagemErros) {
            imagemErros = imagem;
            painel->ImagemPagina(1, imagem);
        }
    }
};

void TDmMuraveFase4Geracao::Generate(std::string siafi, int codMurave, TContextoGeracaoFase4 ctx,
                                     IPainelGeracao* painel, int ambiente, std::string empresa, std::string razao,
                                     std::string cnpj, std::array<bool, 5> tipos) {
    Execucao ex;
    ex.ctx = ctx;
    ex.painel = painel;
    ex.siafi = std::move(siafi);
    ex.codMurave = codMurave;
    ex.ambiente = ambiente;
    ex.empresa = std::move(empresa);
    ex.razao = std::move(razao);
    ex.cnpj = std::move(cnpj);
    ex.relogio = ctx.relogio ? ctx.relogio : &os::RelogioPrograma();
    // "today" of the whole run
    const auto desdeMeiaNoite = std::chrono::duration_cast<std::chrono::seconds>(
        ex.relogio->Agora() - std::chrono::sys_days(ex.relogio->Hoje()));
    const os::RelogioFixo hoje(ex.relogio->Hoje(), std::max(desdeMeiaNoite, std::chrono::seconds{0}));
    auto principal = [&](const std::function<void()>& f) { NoPrincipal(ctx, f); };
    // the run's own steps on the main thread
    auto incError = [&](int no, const IErrorPtr& e) {
        principal([&] {
            if (fase4::EhApontamentoIndicativo(e)) {
                ex.ElevaErros(2);
            } else {
                ex.FError = true;
                ex.ElevaErros(3);
            }
            const std::string texto = e->InstancePath().empty() ? e->ErrorMessage() : e->InstancePath();
            painel->AdicionaNo(no, texto, kImagemAchado, e);
        });
    };
    bool avancarFim = true;
    try {
        principal([&] {
            painel->Executando(true);
            painel->ImagemPagina(0, 2);
            painel->ImagemPagina(1, -1);
            painel->BarraGeral(0, 6);
        });
        AtualizaSchemas();
        principal([&] { painel->LimpaArvore(); });
        ex.FNoDocumento = -1;
        const int particao = ctx.particao;
        ex.conexao = AbreConexaoDaExecucao(ctx.principal->Params(), particao, "GeracaoFase4");
        const TContextoRegrasFase4 regras{ex.conexao.get(), ex.empresa, ex.ambiente, particao};
        std::array<TListaSelecao*, 5> listas = {&selecao_._Editais, &selecao_._Licitacoes, &selecao_._Atas,
                                                &selecao_._Ajustes, &selecao_._Empenhos};
        int geral = 0;
        auto logCb = [&](const std::string& nome, const std::string& letra, std::int64_t n) {
            principal([&] { painel->Objeto(nome, n, SeveridadeDaLetra(letra)); });
        };
        auto erroCb = [&](const std::string& letra, const std::string& mensagem, const std::string&) {
            const int sev = SeveridadeDaLetra(letra);
            if (sev == 3) {
                incError(ex.FNoDocumento, AchadoSimples(mensagem));
            } else if (sev >= 0) {
                principal([&] { ex.ElevaErros(sev); });
            }
        };
        int documentos = 0;
        for (size_t k = 0; k < 5 && !FParar.load(); ++k) {
            TListaSelecao& lista = *listas[k];
            const bool tratar = tipos[k] && (k != 4 || !lista.Chaves.empty());
            if (tratar) {
                int noTipo = -1;
                principal([&] { noTipo = painel->AdicionaNo(-1, TiposGeracaoFase4()[k].rotulo, kImagemGerando, nullptr); });
                bool LTipoCerto = true;
                // one generator for the kind; its error callback counts the messages of the current entry
                int filhosGerador = 0;
                auto erroDoc = [&](const std::string& letra, const std::string& mensagem, const std::string& info) {
                    if (SeveridadeDaLetra(letra) == 3) ++filhosGerador;
                    erroCb(letra, mensagem, info);
                };
                std::unique_ptr<gf4::TGeradorFase4Edital> gEdital;
                std::unique_ptr<gf4::TGeradorFase4Licitacao> gLicitacao;
                std::unique_ptr<gf4::TGeradorFase4Ata> gAta;
                std::unique_ptr<gf4::TGeradorFase4Ajuste> gAjuste;
                std::unique_ptr<gf4::TGeradorFase4Empenho> gEmpenho;
                switch (k) {
                    case 0: gEdital = std::make_unique<gf4::TGeradorFase4Edital>(*ex.conexao, erroDoc, logCb, particao); break;
                    case 1:
                        gLicitacao = std::make_unique<gf4::TGeradorFase4Licitacao>(*ex.conexao, erroDoc, logCb, particao);
                        break;
                    case 2: gAta = std::make_unique<gf4::TGeradorFase4Ata>(*ex.conexao, erroDoc, logCb, particao); break;
                    case 3: gAjuste = std::make_unique<gf4::TGeradorFase4Ajuste>(*ex.conexao, nullptr, nullptr, particao); break;
                    default:
                        gEmpenho = std::make_unique<gf4::TGeradorFase4Empenho>(*ex.conexao, nullptr, nullptr, particao);
                        gEmpenho->DefinirRelogio(&hoje);
                        break;
                }
                const std::vector<std::string> chaves = lista.Chaves;
                for (size_t LCount = 0; LCount < chaves.size(); ++LCount) {
                    if (FParar.load()) break;
                    const std::string& chave = chaves[LCount];
                    int noDoc = -1;
                    principal([&] { noDoc = painel->AdicionaNo(noTipo, chave, kImagemGerando, nullptr); });
                    ex.FNoDocumento = noDoc;
                    bool temFilho = false;
                    auto achado = [&](const IErrorPtr& e) {
                        temFilho = true;
                        incError(noDoc, e);
                    };
                    auto regra = [&](const std::optional<TError>& r) {
                        if (r) achado(AchadoSimples(r->ErrorMessage(), r->CustomHint(), r->InstanceNode()));
                    };
                    // the generator's messages land under the document too
                    filhosGerador = 0;
                    try {
                        if (k == 2) regra(PrecedenciaAta(regras, chave));
                        if (k == 3) {
                            regra(PrecedenciaAjuste(regras, chave));
                            regra(RN023Ajuste(regras, chave));
                        }
                        if (k == 4) regra(PrecedenciaEmpenho(regras, chave));
                        const bool entregue = JaEntregue(*ex.conexao, TiposGeracaoFase4()[k].tipoLote, chave,
                                                         ex.empresa, ex.ambiente, particao);
                        json::JsonPtr doc;
                        std::vector<std::string> datasZeradas;
                        auto escreve = [&](const types::TObjetoModelo* modelo) {
                            doc = JsonDoModeloFase4(modelo, &datasZeradas);
                        };
                        switch (k) {
                            case 0:
                                if (auto m = gEdital->Gerar(ex.siafi, ex.empresa, chave, ex.codMurave, ex.ambiente, entregue))
                                    escreve(m.get());
                                break;
                            case 1:
                                if (auto m = gLicitacao->Gerar(ex.siafi, ex.empresa, chave, ex.codMurave, ex.ambiente,
                                                               entregue))
                                    escreve(m.get());
                                break;
                            case 2:
                                if (auto m = gAta->Gerar(ex.siafi, ex.empresa, chave, ex.codMurave, ex.ambiente, entregue))
                                    escreve(m.get());
                                break;
                            case 3:
                                doc = gAjuste->GerarJSON(ex.siafi, ex.empresa, chave, ex.codMurave, ex.ambiente, entregue);
                                break;
                            default:
                                doc = gEmpenho->GerarJSON(ex.siafi, ex.empresa, chave, ex.codMurave, ex.ambiente, entregue);
                                break;
                        }
                        if (filhosGerador > 0) temFilho = true;
                        std::shared_ptr<json::JsonValue> valor(std::move(doc));
                        lista.Documentos[chave] = valor;
                        if (valor) {
                            for (const std::string& caminho : datasZeradas)
                                achado(AchadoSimples(MensagemDataZerada(caminho), {}, valor.get()));
                            jsonschema::IValidationResultPtr r;
                            jsonschema::JsonSchema::Validate(SchemaDoTipo(static_cast<int>(k)), *valor, 0, r,
                                                             &CustomHints());
                            if (r && !r->IsValid())
                                for (const auto& e : r->Errors()) achado(e);
                            if (valor->IsObject()) {
                                fase4::TApontamentos conf;
                                fase4::ValidarConformidade(valor.get(), static_cast<int>(k), conf,
                                                           fase4::FormatoConformidade(), hoje);
                                for (const auto& e : conf) achado(e);
                            }
                            if (k == 0 && valor->IsObject()) {
                                const json::JsonValue* m = valor->Find("modalidadeId");
                                int modalidade = 0;
                                if (m && !m->IsNull()) modalidade = std::atoi(m->Text().c_str());
                                const int categoria = CategoriaPDFEdital(*ex.conexao, chave, ex.empresa);
                                IErrorPtr pdf;
                                fase4::ApontamentoPdfEdital(fase4::ClassificarPdfEdital(categoria, modalidade),
                                                            DicaPDFEdital(), pdf);
                                if (pdf) achado(pdf);
                            }
                        }
                        if (k == 0 || k == 1) regra(ObrasLegado(regras, chave));
                        if (k == 1) regra(PrecedenciaLicitacao(regras, chave));
                    } catch (const std::exception& e) {
                        achado(AchadoSimples(e.what()));
                    }
                    ++documentos;
                    principal([&] {
                        painel->BarraDocumento(documentos);
                        painel->ImagemNo(noDoc, temFilho ? kImagemIncorreto : kImagemCorreto);
                    });
                    if (temFilho) LTipoCerto = false;
                }
                principal([&] { painel->ImagemNo(noTipo, LTipoCerto ? kImagemCorreto : kImagemIncorreto); });
            }
            ++geral;
            principal([&] { painel->BarraGeral(geral, 6); });
        }
        ex.FNoDocumento = -1;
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
        avancarFim = false;
        incError(-1, AchadoSimples(e.what()));
    }
    try {
        if (ex.conexao) ex.conexao->Close();
    } catch (...) {
        // closing the run's own connection: nothing of it is pending
    }
    principal([&] {
        if (avancarFim) painel->BarraGeral(6, 6);
        painel->ImagemPagina(0, -1);
        painel->Executando(false);
        FWorking = false;
    });
}

void TDmMuraveFase4Geracao::SalvarEEnviar(Execucao& ex) {
    const TContextoGeracaoFase4& ctx = ex.ctx;
    IPainelGeracao* painel = ex.painel;
    auto principal = [&](const std::function<void()>& f) { NoPrincipal(ctx, f); };
    TCabecalhoLoteFase4 cab;
    cab.empresa = ex.empresa;
    cab.empresaNome = ex.razao;
    cab.empresaCnpj = ex.cnpj;
    cab.login = ctx.login;
    cab.ambiente = ex.ambiente;
    std::array<TListaSelecao*, 5> listas = {&selecao_._Editais, &selecao_._Licitacoes, &selecao_._Atas,
                                            &selecao_._Ajustes, &selecao_._Empenhos};
    TLoteFase4Salvo lote;
    if (auto falha = SalvarLote(*ex.conexao, cab, listas, lote, ctx.particao)) {
        const IErrorPtr e = AchadoSimples(falha->ErrorMessage(), falha->CustomHint());
        principal([&] {
            ex.FError = true;
            ex.ElevaErros(3);
            painel->AdicionaNo(-1, e->ErrorMessage(), kImagemAchado, e);
        });
        return;
    }
    const std::string salvo = "O lote de envio " + std::to_string(lote.codigo) + " foi salvo com sucesso!";
    bool resetar = true;
    principal([&] {
        if (!ctx.pode || ctx.pode("MURAVE_F4_ENVIAR")) {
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
                TMURAVEServicoFase4::EnviaDocumentos(lote.documentos, login->email, login->senha);
            std::fill(login->senha.begin(), login->senha.end(), '\0');
        } else {
            shell::MsgSucesso("Geração de lotes", salvo).Exibir();
        }
    });
    if (resetar && ctx.resetarSelecao) principal([&] { ctx.resetarSelecao(); });
}

}  // namespace qvor::murave::servicos
