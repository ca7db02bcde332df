#include "bids/GeradorLicitacao.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "DataModules/UCadCli.h"
#include "DataModules/log/UdmLog.h"
#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/ConexaoPerdida.h"
#include "platform/db/DateTime.h"
#include "platform/db/PerdasDeLigacao.h"
#include "platform/os/Ambiente.h"
#include "shell/messages/Mensagens.h"

namespace qvor::bids {

namespace {

// While a document is written, its reads outside a transaction of their own (the selection and every record's
// look-ups) share one read-only read-committed transaction of the connection instead of starting and committing
// one each; the connection's own choice comes back (ending that transaction) before the completion, which
// writes in a transaction of its own.
class LeiturasDoDocumento {
public:
    explicit LeiturasDoDocumento(db::Connection& c) : c_(c), antes_(c.LeiturasCompartilhadas()) {
        c_.LeiturasNumaTransacao(true);
    }
    ~LeiturasDoDocumento() {
        try {
            c_.LeiturasNumaTransacao(antes_);
        } catch (...) {  // an attachment already lost: the reads' transaction went with it
        }
    }
    LeiturasDoDocumento(const LeiturasDoDocumento&) = delete;
    LeiturasDoDocumento& operator=(const LeiturasDoDocumento&) = delete;

private:
    db::Connection& c_;
    bool antes_;
};

}  // namespace

namespace fs = std::filesystem;

std::string NomeLayout(std::string_view prefixo) { return std::string(prefixo) + kAnoLayoutLicitacao + "_A"; }

namespace {

void Caixa(const std::string& texto, ui::TipoDialogo tipo, const std::string& titulo = {}) {
    shell::MostraDialogoPadrao(texto, tipo, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, titulo);
}

std::string UsuarioDaExecucao(const TDescricaoGerador& d, datamodules::TDM& dm) {
    return d.usuario ? d.usuario(dm) : dm.GetQVOR_Login();
}

// The steps of the completion, for the message of a failure.
enum class Etapa { Numeracao, Gancho, Gravacao, Registro, Copias, Renomeia, Confirma };

}  // namespace

TExecucaoLicitacao::TExecucaoLicitacao(const TGeradorLicitacao& gerador, ArgumentosGeracao argumentos,
                                       AmbienteGeracao ambiente)
    : QrGeral(ambiente.dm->Conexao, "QrGeral"), QrAux(ambiente.dm->Conexao, "QrAux"),
      QrAux2(ambiente.dm->Conexao, "QrAux2"), QrAux3(ambiente.dm->Conexao, "QrAux3"),
      QrClassificacaoFinal(ambiente.dm->Conexao, "QrClassificacaoFinal"),
      QrClassificacaoProposta(ambiente.dm->Conexao, "QrClassificacaoProposta"), desc_(gerador.Descricao()),
      args_(std::move(argumentos)), amb_(std::move(ambiente)) {
    if (!amb_.dm || !amb_.tela || !amb_.lista) throw std::invalid_argument("TExecucaoLicitacao: ambiente incompleto");
    primeiraLinha_ = amb_.lista->linhas;
    // "today" once for the whole run
    os::RelogioSistema sistema;
    const os::IRelogio& relogio = amb_.relogio ? *amb_.relogio : static_cast<const os::IRelogio&>(sistema);
    const auto dia = relogio.Hoje();
    const std::time_t t = std::chrono::system_clock::to_time_t(relogio.Agora());
    std::tm local{};
    localtime_r(&t, &local);
    agora_ = db::EncodeDate(static_cast<int>(dia.year()), static_cast<int>(static_cast<unsigned>(dia.month())),
                            static_cast<int>(static_cast<unsigned>(dia.day()))) +
             db::EncodeTime(local.tm_hour, local.tm_min, local.tm_sec);
    hoje_ = db::FormatDateDotted(agora_);
    Documento.SetVersion("1.0");
    Documento.SetEncoding("ISO-8859-1");
}

TExecucaoLicitacao::~TExecucaoLicitacao() = default;

int TExecucaoLicitacao::Particao() const { return DM().CADCLI ? DM().CADCLI->DB() : -1; }

std::string TExecucaoLicitacao::FiltraDB(const std::string& alias, const std::string& conj) const {
    return DM().CADCLI ? DM().CADCLI->FiltraDB(alias, conj) : std::string();
}

void TExecucaoLicitacao::EstadoLinha(int estado) {
    const TListaArquivos& l = *amb_.lista;
    if (l.LinhaArquivoAtual >= 0 && l.LinhaArquivoAtual < l.linhas) Tela().AlteraEstadoLinha(l.LinhaArquivoAtual, estado);
}

void TExecucaoLicitacao::DefineLabel(const std::string& texto) {
    rotulo_ = texto;
    Tela().DefineLabel(texto);
}

void TExecucaoLicitacao::AdicionaErro(const std::string& texto) {
    erros_ = true;
    Tela().AdicionaLinhaMemo(texto);
    EstadoLinha(shell::kEstadoErros);
}

void TExecucaoLicitacao::AvancaProgresso(int concluidas, int total, bool passo) {
    if (passo) {
        ++barra_.posicao;
    } else {
        if (total != -1) barra_.total = total;
        barra_.posicao = concluidas;
    }
    Tela().DefineBarra(shell::Barra::Progresso, barra_);
}

void TExecucaoLicitacao::AdicionaLog(const std::string& descricao, int registros) {
    shell::LinhaArquivo linha;
    linha.nome = rotulo_;
    linha.registros = std::to_string(registros);
    linha.descricao = descricao;
    linha.estado = shell::kEstadoPreenchendo;
    TListaArquivos& l = *amb_.lista;
    const int indice = l.linhas++;
    Tela().AdicionaLinhaArquivo(indice, linha);
    barra_.posicao = 0;
    Tela().DefineBarra(shell::Barra::Progresso, barra_);
    l.LinhaArquivoAtual = indice;
    Tela().ProcessaMensagens();
}

bool TExecucaoLicitacao::AbreConsulta(const std::string& descricao, const TConsultaLic& consulta, db::Query& q) {
    try {
        q.Close();
        q.SetSQL(consulta.sql);
        for (const auto& [nome, valor] : consulta.parametros) q.ParamByName(nome).SetValue(valor);
        Tela().ProcessaMensagens();
        q.Open();
        const int n = q.RecordCount();
        barra_.total = n;
        Tela().DefineBarra(shell::Barra::Progresso, barra_);
        AdicionaLog(descricao, n);
        EstadoLinha(shell::kEstadoPreenchendo);
        return true;
    } catch (const std::exception& e) {
        // a query that failed is not an empty one: the run writes nothing
        q.Close();
        erros_ = true;
        EstadoLinha(shell::kEstadoErros);
        Tela().AdicionaLinhaMemo(std::string("ERRO: ") + e.what());
        Caixa(e.what(), ui::TipoDialogo::Aviso, "Atenção");
        return false;
    }
}

void TExecucaoLicitacao::AdicionaArquivo(LinhaArquivoRegistro linha) { arquivos_.push_back(std::move(linha)); }

shell::ISalvadorArquivoXML& TExecucaoLicitacao::Salvador() {
    if (amb_.salvador) return *amb_.salvador;
    if (!salvadorProprio_) salvadorProprio_ = std::make_unique<shell::TSalvadorArquivoXMLShell>(amb_.salvamento, desc_.familia);
    return *salvadorProprio_;
}

void TExecucaoLicitacao::IniciaEscritaAntecipada() {
    if (!desc_.escreveAntes || antecipado_) return;
    // the folder held and cleared before the run's own file is there
    arquivosAntecipados_ = std::make_unique<shell::TArquivosDaExecucao>(true);
    shell::RemoveTemporariosAbandonados(args_.pasta, &DM().Conexao);
    const std::string& base = desc_.nomeBase;
    const fs::path provisorio = fs::path(args_.pasta) / (base.substr(0, base.size() >= 4 ? base.size() - 4 : 0) +
                                                         "_EM_CURSO_" + shell::NovoIdPublicacao() + ".XML");
    try {
        antecipado_ = Salvador().Antecipa(provisorio);
    } catch (const std::exception&) {
        // the file cannot be made now (a missing folder): the document goes whole, and its save reports that
        antecipado_.reset();
    }
    if (!antecipado_) {
        arquivosAntecipados_.reset();
        return;
    }
    Documento.IniciaDescarga(*antecipado_);
}

void TExecucaoLicitacao::DescartaAntecipado() noexcept {
    antecipado_.reset();
    arquivosAntecipados_.reset();
}

void TExecucaoLicitacao::Conclui(TGeradorLicitacao& gerador) {
    if (erros_) {
        // no file, no mark; the pending file-log rows and the file written ahead go
        arquivos_.clear();
        DescartaAntecipado();
        if (desc_.paginas) Tela().MostraAba(1);
        if (!desc_.mensagemErros.empty()) Caixa(desc_.mensagemErros, ui::TipoDialogo::Aviso);
        return;
    }
    ConcluiSemErros(gerador);
}

void TExecucaoLicitacao::ConcluiSemErros(TGeradorLicitacao& gerador) {
    datamodules::TDM& dm = DM();
    if (!dm.CADCLI) throw std::logic_error("TExecucaoLicitacao: o cadastro do cliente não foi criado");
    const std::string usuario = UsuarioDaExecucao(desc_, dm);
    shell::ISalvadorArquivoXML* salvador = &Salvador();
    std::vector<ContadorEnvio> contadores{desc_.lote};
    contadores.insert(contadores.end(), desc_.contadoresConclusao.begin(), desc_.contadoresConclusao.end());

    db::Transaction tr(dm.Conexao);
    Etapa etapa = Etapa::Numeracao;
    // the base name until the batch number gives the file its own
    std::string nome = desc_.nomeBase;
    fs::path caminho;
    bool temporario = false;
    std::int64_t loteGerado = 0;
    // the file goes in place under the publishing journal, the earlier one kept aside until the commit; a
    // stop between them is finished by the next run on the folder (a document written ahead has held the
    // folder since its walk began)
    std::optional<shell::TArquivosDaExecucao> proprios;
    if (!arquivosAntecipados_) proprios.emplace(true);
    shell::TArquivosDaExecucao& arquivos = arquivosAntecipados_ ? *arquivosAntecipados_ : *proprios;
    shell::RemoveTemporariosAbandonados(args_.pasta, &dm.Conexao);
    try {
        TContadoresEnvio::Reserva(tr, contadores);
        tr.Start();
        TContadoresEnvio numeros(tr, Particao());
        const std::int64_t lote = numeros.Proximo(desc_.lote);
        loteGerado = lote;
        const std::string& base = desc_.nomeBase;
        nome = base.substr(0, base.size() >= 4 ? base.size() - 4 : 0) + "_LT" + std::to_string(lote) + ".XML";
        caminho = fs::path(args_.pasta) / nome;

        etapa = Etapa::Gancho;
        TConclusaoLicitacao c{tr, numeros, *this, lote};
        gerador.Conclusao(c);

        {
            shell::TAguardeNotificador aguarde(amb_.notificador, kSalvandoArquivo);
            etapa = Etapa::Gravacao;
            temporario = true;
            if (antecipado_)
                antecipado_->Prepara(Documento, caminho);
            else
                salvador->Prepara(Documento, caminho);

            etapa = Etapa::Registro;
            Registro.Executa(tr, *dm.CADCLI, lote);

            etapa = Etapa::Copias;
            if (!arquivos_.empty()) {
                db::Query& cds = dm.CdsArqMurave;
                if (!cds.IsOpen()) cds.Open();
                for (const LinhaArquivoRegistro& a : arquivos_) {
                    cds.Append();
                    cds.FieldByName("CODIGO").SetInteger(--dm._PkMuraveArquivos);
                    cds.FieldByName("TABELA").SetString(desc_.tabelaArquivo);
                    cds.FieldByName("CHAVE").SetString(a.chave);
                    if (!a.chave2.empty()) cds.FieldByName("CHAVE2").SetString(a.chave2);
                    if (!a.chave3.empty()) cds.FieldByName("CHAVE3").SetString(a.chave3);
                    cds.FieldByName("USUARIO").SetString(usuario);
                    cds.Post();
                }
                // the stored copies read the prepared bytes, in this transaction
                // the run's log and its error box say what failed, not only that the file log did
                std::string motivo;
                if (!dm.MURAVE4_CARREGA_ARQ(caminho.string() + ".tmp", db::DateOf(agora_), db::TimeOf(agora_), &tr, &motivo))
                    throw std::runtime_error(std::string(kErroGravarLogArquivos) + (motivo.empty() ? "" : " " + motivo));
            }

            etapa = Etapa::Renomeia;
            salvador->Conclui(caminho);
            arquivos.Publica(&tr);
            temporario = false;
            etapa = Etapa::Confirma;
            tr.Commit();
        }
        arquivos.Confirma();
        DescartaAntecipado();
    } catch (const std::exception& e) {
        if (tr.IsActive()) tr.Rollback();
        if (dm.CdsArqMurave.IsOpen()) {
            dm.CdsArqMurave.CancelUpdates();
            dm.CdsArqMurave.Close();
        }
        if (temporario) salvador->Descarta(caminho);
        // a file already renamed goes and the earlier one comes back
        arquivos.Desfaz();
        DescartaAntecipado();
        arquivos_.clear();
        EstadoLinha(shell::kEstadoErros);
        Tela().AdicionaLinhaMemo(std::string("ERRO: ") + e.what());
        if (etapa == Etapa::Registro) {
            Caixa(desc_.textoRegistro              ? desc_.textoRegistro(e.what())
                  : desc_.mensagemRegistro.empty() ? std::string(kErroRegistrarEnvio) + "\r\r" + "Erro: " + e.what()
                                                   : desc_.mensagemRegistro,
                  ui::TipoDialogo::Erro);
            return;
        }
        Caixa("Erro ao Gerar o xml " + nome + "!", ui::TipoDialogo::Erro);
        throw;
    }
    // committed: the audit lines (made again from the register's rows, one at a time), the register emptied,
    // the file in place
    Registro.ParaCadaAuditoria(*dm.CADCLI, loteGerado, [&usuario](const std::string& texto) {
        datamodules::GravaLog(usuario, texto, datamodules::TAcao::acSQL);
    });
    Registro.Limpa();
    arquivos_.clear();
    gerado_ = caminho;
    DefineLabel(nome);
    // the log's rows of the document name the file as it was saved, batch suffix included
    for (int i = primeiraLinha_; i < amb_.lista->linhas; ++i) Tela().AlteraNomeLinha(i, nome);
    EstadoLinha(shell::kEstadoGerado);
    if (!desc_.mensagemSucesso.empty()) Caixa(desc_.mensagemSucesso, ui::TipoDialogo::Informacao);
}

void GeraDocumento(TGeradorLicitacao& gerador, const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente) {
    TExecucaoLicitacao run(gerador, argumentos, ambiente);
    // an idle attachment the server lost meanwhile is attached again first; a server that cannot be reached
    // writes nothing, and says so
    try {
        db::Revalida(run.DM().Conexao);
    } catch (const std::exception& e) {
        run.AdicionaErro("ERRO: " + datamodules::TextoServidorInalcancado(e));
        Caixa(datamodules::TextoServidorInalcancado(e), ui::TipoDialogo::Aviso);
        return;
    }
    // a server lost at any moment of the document is the document's, even when the connection attached again
    // since: no file, no mark
    const db::MemoriaDePerdas perdas;
    run.DM().AbreCliente();
    run.Registro.Limpa();
    run.DefineLabel(gerador.Descricao().nomeBase);
    switch (gerador.Descricao().inicioBarra) {
        case InicioBarra::Zera: run.AvancaProgresso(0, 0, false); break;
        case InicioBarra::SoConcluidas: run.AvancaProgresso(0, -1, false); break;
        case InicioBarra::Mantem: break;
    }
    run.IniciaEscritaAntecipada();
    bool escreveu = false;
    try {
        LeiturasDoDocumento leituras(run.DM().Conexao);
        escreveu = gerador.Escreve(run);
    } catch (const std::exception& e) {
        // a value that does not convert, a detail query that fails: the run's log says so, then the driver
        run.AdicionaErro(std::string("ERRO: ") + e.what());
        throw;
    }
    if (perdas.Perdeu()) {
        // the document written ahead and the pending file-log rows go with the run
        run.AdicionaErro(std::string("ERRO: ") + datamodules::kTextoConexaoPerdidaNaExecucao);
        Caixa(datamodules::kTextoConexaoPerdidaNaExecucao, ui::TipoDialogo::Erro);
        return;
    }
    if (!escreveu) {
        // nothing to send: the row is done, no file, no message (a failed query keeps its 0)
        if (!run.Erros()) run.EstadoLinha(shell::kEstadoGerado);
        return;
    }
    run.Conclui(gerador);
}

bool RegistraEnvio(TRegistroEnvio& registro, db::Connection& conexao, datamodules::TCadCli& cadCli,
                   const std::string& usuario, std::int64_t lote) {
    if (registro.Vazio()) return true;
    db::Transaction tr(conexao);
    std::vector<std::string> auditoria;
    try {
        tr.Start();
        auditoria = registro.Aplica(tr, cadCli, lote);
        tr.Commit();
    } catch (const std::exception& e) {
        if (tr.IsActive()) tr.Rollback();
        Caixa(std::string(kErroRegistrarEnvio) + "\r\r" + "Erro: " + e.what(), ui::TipoDialogo::Erro);
        return false;
    }
    for (const std::string& texto : auditoria) datamodules::GravaLog(usuario, texto, datamodules::TAcao::acSQL);
    registro.Limpa();
    return true;
}

}  // namespace qvor::bids
