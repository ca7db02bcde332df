#include "import/UCarregaXMLEntidadeDados.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DataModules/UQVORCommit.h"
#include "DataModules/tdm/BaseDados.h"
#include "import/RegrasImportacao.h"
#include "import/XmlEditDados.h"
#include "platform/os/Caminho.h"
#include "platform/xml/LeituraSegura.h"
#include "shell/messages/Mensagens.h"
#include "shell/messages/TraducaoErrosDados.h"
#include "shell/messages/uAppException.h"
#include "platform/os/Ini.h"
#include "telas/config/MuraveIni.h"

namespace qvor::importacao {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTitulo = "Atenção";

void Caixa(const std::string& texto, ui::TipoDialogo tipo = ui::TipoDialogo::Aviso) {
    shell::MostraDialogoPadrao(texto, tipo, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, kTitulo);
}

bool Confirma(const std::string& texto) {
    return shell::MostraDialogoPadrao(texto, ui::TipoDialogo::Confirmacao, ui::Botoes{ui::Botao::Sim, ui::Botao::Nao},
                                      ui::Botao::Nao, kTitulo) == ui::ResultadoModal::Sim;
}

bool ArquivoExiste(const std::string& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

std::optional<std::string> LeArquivo(const std::string& caminho) {
    // read straight into one string of the file's size (a stream buffer would hold a second copy)
    std::ifstream in(caminho, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code ec;
    const auto tamanho = fs::file_size(caminho, ec);
    std::string r;
    if (!ec) {
        r.resize(static_cast<std::size_t>(tamanho));
        in.read(r.data(), static_cast<std::streamsize>(r.size()));
        r.resize(static_cast<std::size_t>(in.gcount()));
        if (in.gcount() == static_cast<std::streamsize>(tamanho)) {
            char extra;
            if (!in.get(extra)) return r;  // the whole file
            r += extra;
        }
    }
    std::ostringstream s;
    s << in.rdbuf();
    return r + s.str();
}

const std::string kSqlResto =
    "select coalesce(A.NEMPG_XML, A.NEMPG) NEMPG, coalesce(C.TIPO, '00') as CONVENIO_TIPO,  coalesce(D.TIPOCO, "
    "A.CONTRATO_TIPO, '99') as CONTRATO_TIPO, A.ANO_RESTO, A.CFPRO_ANT, A.FONTE_STN, A.COMPFR_STN, A.CATEC_STN, "
    "A.TIPO_QVOR, A.TIPO_MSC, A.BALCO_CREDITO, B.EMPRESA, A.CODLO_ANT, A.CATEC_ANT, UO_MURAVE, UE_MURAVE from DESPES A "
    "inner join DESDIS B on B.FICHA = A.FICHA left join CADCONV C on C.CONVENIO = A.CONVENIO left join CONTRATOS D on "
    "D.CODIGO = A.CONTRATO where B.BALCO like '3211%'";

}  // namespace

TModoCarregaXML ModoDosDados(const std::vector<std::pair<std::string, std::string>>& dados) {
    TModoCarregaXML m;
    for (const auto& [chave, valor] : dados) {
        if (chave == "Tag") m.Tag = valor == "2" ? 2 : 0;
        if (chave == "XMLANTERIOR") m.XMLANTERIOR = valor == "S";
        if (chave == "CADASTRO") m.CADASTRO = valor;
    }
    return m;
}

void IPercursoImportacao::PERCORRE_PARTES(TdmCarregaXML& dm, const TTextoPreparado& texto) {
    xml::ResultadoAnalise a = xml::AnalisaTextoSeguro(texto.texto, xml::OpcoesLeituraExterna(texto.convertido),
                                                      texto.nome.empty() ? nullptr : texto.nome.c_str(),
                                                      texto.convertido ? "UTF-8" : nullptr);
    if (!a.doc)
        throw xml::ErroLeituraXML("Documento XML inválido (linha " + std::to_string(a.linha) + ", coluna " +
                                      std::to_string(a.coluna) + "): " + a.mensagem,
                                  a.linha, a.coluna);
    xml::TXMLDocument documento(a.doc);
    RemoveNamespacesVazios(documento);
    if (!texto.marcado) NormalizaRaiz(documento, dm.AnoFiscal(), dm.BaseNamespace());
    PERCORRE_XML(dm, documento);
}

TdmCarregaXML::TdmCarregaXML(datamodules::TDM& dm, TModoCarregaXML modo, std::unique_ptr<IPercursoImportacao> percurso,
                             shell::INotificador* notificador, std::string arquivoMuraveIni, std::string baseNamespace,
                             std::function<std::string()> escolhePasta)
    : QRB(dm.Conexao, "QRB"), CdsResto(dm.Conexao, "CdsResto"), CdsConv(dm.Conexao, "CdsConv"),
      CdsDescritor(dm.Conexao, "CdsDescritor"), dm_(dm), modo_(std::move(modo)), percurso_(std::move(percurso)),
      notificador_(notificador), arquivoIni_(std::move(arquivoMuraveIni)), baseNamespace_(std::move(baseNamespace)),
      escolhePasta_(std::move(escolhePasta)) {
    // before each new work row the key counter goes down by one
    QRB.SetOnNewRecord([this](db::Dataset&) { --_PkQRB; });
}

TdmCarregaXML::~TdmCarregaXML() = default;

int TdmCarregaXML::AnoFiscal() {
    dm_.AbreCliente();
    if (!dm_.QrCliente.IsOpen()) return 0;
    try {
        return dm_.QrCliente.FieldByName("MEXER").AsInteger();
    } catch (...) {
        return 0;
    }
}

void TdmCarregaXML::FormShow() {
    _PkQRB = 0;
    if (modo_.AnoAnterior() && AnoFiscal() == 2021) {
        // the agreements the previous-year walk completes its sources from
        CdsConv.Close();
        CdsConv.SetSQL("select empresa, convenio, numconv, ano, fongrupo, vingrupo, vincodigo, cast(null as varchar(30)) as "
                       "numconvmurave from cadconv " +
                       dm_.FiltraDB("", "where") + "order by convenio asc ");
        CdsConv.Open();
        auto campo = [this](const char* c) {
            auto* f = dm_.QrCliente.FindField(c);
            return f && !f->IsNull() ? f->AsString() : std::string();
        };
        const bool mantem = campo("CARREGA_XML") == "S" || campo("ZMV_CONV") == "S";
        for (CdsConv.First(); !CdsConv.Eof(); CdsConv.Next()) {
            const std::string num = CdsConv.FieldByName("NUMCONV").AsString();
            std::string digitos;
            for (char c : num)
                if (c >= '0' && c <= '9') digitos += c;
            CdsConv.Edit();
            CdsConv.FieldByName("NUMCONVMURAVE").SetString(mantem ? num : digitos);
            CdsConv.Post();
        }
        CdsConv.SetIndexFieldNames("EMPRESA;NUMCONVMURAVE;ANO");
    }
}

std::string TdmCarregaXML::ArquivoIni() const {
    const std::string ini = arquivoIni_.empty() ? shell::CaminhoMuraveIni() : arquivoIni_;
    return os::EncontrarSemCaixa(ini).value_or(ini);
}

std::uintmax_t TdmCarregaXML::TamanhoMaximo() const {
    if (tamanhoMaximo_) return *tamanhoMaximo_;
    std::uintmax_t mb = kTamanhoMaximoPadraoMB;
    if (const auto ini = os::ArquivoIni::Ler(ArquivoIni())) {
        const std::string t = os::Aparar(ini->LerTexto("XML", "TAMANHO_MAXIMO_IMPORTACAO_MB", ""));
        if (!t.empty() && t.size() < 9 && t.find_first_not_of("0123456789") == std::string::npos && std::stoul(t) > 0)
            mb = std::stoul(t);
    }
    return mb * 1024 * 1024;
}

TArquivoPreparado TdmCarregaXML::LePrepara(const std::string& caminho, int anoFiscal, const std::string& baseNamespace,
                                           std::uintmax_t tamanhoMaximo, std::uintmax_t limiteArvore) {
    TArquivoPreparado r;
    std::error_code ec;
    if (!fs::is_regular_file(caminho, ec)) return r;
    r.tamanho = fs::file_size(caminho, ec);
    if (ec) return r;
    if (r.tamanho > tamanhoMaximo) {
        r.grandeDemais = true;  // refused before it is read
        return r;
    }
    auto bytes = LeArquivo(caminho);
    if (!bytes) return r;
    r.lido = true;
    r.copia = r.tamanho > limiteArvore ? PreparaCopiaEmPartes(std::move(*bytes), anoFiscal, baseNamespace, caminho)
                                       : PreparaCopiaTomando(std::move(*bytes), anoFiscal, baseNamespace, caminho);
    return r;
}

std::string TdmCarregaXML::MensagemGrandeDemais(const std::string& caminho, std::uintmax_t tamanho, std::uintmax_t maximo) {
    auto mb = [](std::uintmax_t b) { return std::to_string((b + 1024 * 1024 - 1) / (1024 * 1024)); };
    return "O arquivo " + caminho + " tem " + mb(tamanho) + " MB, mais que o limite de " + mb(maximo) +
           " MB desta tela: ele não foi lido!!!" + shell::QuebraLinha() +
           "(o limite é o valor TAMANHO_MAXIMO_IMPORTACAO_MB da seção [XML] do MURAVE.INI)";
}

std::optional<std::string> TdmCarregaXML::AdotaArquivo(const std::string& caminho, TArquivoPreparado p) {
    LimpaArquivo();
    if (p.grandeDemais) {
        Caixa(MensagemGrandeDemais(caminho, p.tamanho, TamanhoMaximo()));
        return std::nullopt;
    }
    if (!p.lido) return std::nullopt;
    arquivoCopia_ = caminho;
    BRESANTO = p.copia.marcado ? "S" : "N";
    copia_ = std::move(p.copia.texto);
    copiaCompleta_ = p.copia.textoCompleto;
    tamanhoArquivo_ = p.tamanho;
    documento_ = std::move(p.copia.documento);
    emPartes_ = std::move(p.copia.emPartes);
    falha_ = {p.copia.linha, p.copia.coluna, std::move(p.copia.motivo)};
    return copia_;
}

std::optional<std::string> TdmCarregaXML::CarregaArquivo(const std::string& caminho) {
    return AdotaArquivo(caminho, LePrepara(caminho, AnoFiscal(), baseNamespace_, TamanhoMaximo(), limiteArvore_));
}

std::string TdmCarregaXML::TextoMemo() const { return copia_; }

void TdmCarregaXML::LimpaArquivo() {
    copia_.clear();
    arquivoCopia_.clear();
    documento_.reset();
    emPartes_.reset();
    falha_ = {};
    copiaCompleta_ = true;
    tamanhoArquivo_ = 0;
}

std::string TdmCarregaXML::RETORNA_CAMINHO_MURAVE() { return PastaEsquemasMurave(ArquivoIni(), escolhePasta_); }

bool TdmCarregaXML::Valida_xml(const std::string& Caminho) {
    if (!ArquivoExiste(Caminho)) {
        Caixa("Arquivo Xml não Encontrado!");
        return false;
    }
    // a file chosen outside the file button is read now, as the button would (a file too large says so)
    if (arquivoCopia_ != Caminho) {
        std::error_code ec;
        const auto tamanho = fs::file_size(Caminho, ec);
        if (!ec && tamanho > TamanhoMaximo()) {
            Caixa(MensagemGrandeDemais(Caminho, tamanho, TamanhoMaximo()));
            return false;
        }
        if (!CarregaArquivo(Caminho)) {
            Caixa("Arquivo Xml não Encontrado!");
            return false;
        }
    }
    RETORNA_CAMINHO_MURAVE();  // asked for as always; the parse does not use it
    {
        shell::TAguardeNotificador aguarde(notificador_, "Carregando Arquivo...");
    }
    {
        shell::TAguardeNotificador aguarde(notificador_, "Validando...");
    }
    if (documento_ || emPartes_) return true;
    shell::MostraDialogoPadrao(MensagemArquivoInvalido(falha_.linha, falha_.coluna, falha_.motivo, LinhaDoTexto(copia_, falha_.linha)),
                               ui::TipoDialogo::Aviso, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, kTitulo, true);
    return false;
}

std::array<bool, 14> TdmCarregaXML::StatusXML(const std::string& Entidade, TTipoArquivo tipo) {
    std::array<bool, 14> r{};
    const int ano = AnoFiscal() - (modo_.AnoAnterior() ? 1 : 0);
    datamodules::TQueryPrograma q(dm_.Conexao, "FDAux");
    q.SetSQL("SELECT DISTINCT MES FROM DESCRITOR WHERE EXERC = :EXERC AND ENTIDADE_QVOR = :ENTIDADE AND TIPO = :TIPO " +
             dm_.FiltraDB("", "AND"));
    q.ParamByName("EXERC").SetString(std::to_string(ano));
    q.ParamByName("ENTIDADE").SetString(os::Aparar(Entidade));
    q.ParamByName("TIPO").SetString(TipoDescritor(tipo));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const std::string mes = q.FieldByName("MES").AsString();
        for (int m = 1; m <= 14; ++m)
            if (mes == MesDoisDigitos(m)) r[static_cast<std::size_t>(m - 1)] = true;
    }
    return r;
}

bool TdmCarregaXML::VERIFICA_CATEC(const std::string& catec) {
    if (!CdsCatec) {
        auto& q = dm_.CdsPCasp;
        struct Fecha {
            datamodules::TDM& dm;
            ~Fecha() {
                dm.CdsPCasp.Close();
                dm.ConexaoPCASP.Close();
            }
        } fecha{dm_};
        q.Close();
        q.SetSQL("select SUBSTRING(A.CATEC FROM 1 FOR 8) as catec,a.tipo, a.excluido, a.permite_restos from tabcatec a "
                 "where uf = 'SP' and ano = :ANO ");
        q.ParamByName("ANO").SetString(std::to_string(AnoFiscal()));
        q.Open();
        std::map<std::string, TCatec> m;
        auto texto = [&q](const char* c) {
            const auto& f = q.FieldByName(c);
            return f.IsNull() ? std::string() : f.AsString();
        };
        for (q.First(); !q.Eof(); q.Next())
            m.emplace(texto("CATEC"), TCatec{texto("TIPO"), texto("EXCLUIDO"), texto("PERMITE_RESTOS")});
        CdsCatec = std::move(m);
    }
    const auto it = CdsCatec->find(catec);
    if (it == CdsCatec->end()) return false;
    const TCatec& c = it->second;
    if (c.tipo == "S") return c.permiteRestos == "S";
    if (c.excluido == "N" || os::Aparar(c.excluido).empty()) return true;
    return c.permiteRestos == "S";
}

std::string TdmCarregaXML::SqlPesquisaEmpresa() {
    std::string sql =
        "select a.EMPRESA, a.NOME, a.CGC, a.INCORPORADO, a.INCORPORADO_DETALHADO, (select first 1 c.DATAE from CONDIA_TCE c "
        "where c.UG = a.EMPRESA and c.IE >= 33" + dm_.FiltraDB("c", "and") + ") as LANC_FINAL from TABEMPRESA a where ";
    sql += modo_.AnoAnterior() ? "(a.EMPRESA = :EMPRESA_CLIENTE or a.GERA_MURAVE = 'S')" : "(a.TIPO is not null and a.TIPO <> 1)";
    return sql + dm_.FiltraDB("a", "and") + " order by a.NOME";
}

void TdmCarregaXML::PreparaPesquisaEmpresa(db::Query& q) {
    q.Close();
    q.SetSQL(SqlPesquisaEmpresa());
    if (auto* p = q.FindParam("EMPRESA_CLIENTE")) {
        dm_.AbreCliente();
        p->SetString(dm_.QrCliente.IsOpen() ? dm_.QrCliente.FieldByName("EMPRESA").AsString() : std::string());
    }
}

std::optional<TdmCarregaXML::TEntidade> TdmCarregaXML::LocalizaEntidade(const std::string& codigo) {
    const std::string c = os::Aparar(codigo);
    if (c.empty() || c.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    datamodules::TQueryPrograma q(dm_.Conexao, "FDAux");
    std::string cliente;
    if (modo_.AnoAnterior()) {
        dm_.AbreCliente();
        cliente = dm_.QrCliente.IsOpen() ? dm_.QrCliente.FieldByName("EMPRESA").AsString() : std::string();
        q.SetSQL("select EMPRESA, NOME from TABEMPRESA where EMPRESA = :EMPRESA and (EMPRESA = :EMPRESA_CLIENTE or "
                 "GERA_MURAVE = 'S')" + dm_.FiltraDB("", "and"));
        q.ParamByName("EMPRESA_CLIENTE").SetString(cliente);
    } else {
        q.SetSQL("select EMPRESA, NOME from TABEMPRESA where EMPRESA = :EMPRESA and (TIPO is null or TIPO <> 1)" +
                 dm_.FiltraDB("", "and"));
    }
    q.ParamByName("EMPRESA").SetString(c);
    q.Open();
    if (q.Eof()) return std::nullopt;
    TEntidade e;
    e.nome = q.FieldByName("NOME").IsNull() ? std::string() : q.FieldByName("NOME").AsString();
    e.daCliente = !modo_.AnoAnterior() || q.FieldByName("EMPRESA").AsString() == cliente;
    return e;
}

void TdmCarregaXML::Prepara() {
    dm_.CdsVincDetalhe.Close();
    if (!CdsResto.IsOpen()) {
        // the commitments and their allocations of the current partition
        CdsResto.SetSQL(kSqlResto + dm_.FiltraDB("A", "and") + dm_.FiltraDB("B", "and"));
        CdsResto.Open();
        CdsResto.SetIndexFieldNames("NEMPG;ANO_RESTO;UO_MURAVE;UE_MURAVE;EMPRESA");
    }
    SITUACAO = 0;
    ERROR = 0;
    recusa_.clear();
    GRAVAR = true;
    dm_.Retorna_codre_correlacao("-1", true, false);
    dm_.AbreCliente();
    EST = dm_.QrCliente.FieldByName("EST").AsString();
    ANO_ATUAL = dm_.QrCliente.FieldByName("MEXER").AsString();
}

void TdmCarregaXML::NovaLinha(const std::string& campoChave) {
    QRB.Append();
    QRB.FieldByName(campoChave).SetInteger(_PkQRB);
}

void TdmCarregaXML::GravaLinhas() {
    if (!QRB.UpdatesPending()) return;
    QRB.SetTransaction(transacao_.get());
    const int erros = QRB.ApplyUpdates(-1);
    ERROR += erros;
    // the first refusal of the run is told with its table, in Portuguese, before the run's failure
    if (erros > 0 && recusa_.empty() && !QRB.UpdateErrors().empty()) {
        std::string tabela = QRB.SQL();
        const auto de = os::Maiusculas(tabela).find("FROM ");
        tabela = de == std::string::npos ? std::string() : tabela.substr(de + 5, tabela.find(' ', de + 5) - de - 5);
        const auto mensagens = shell::MensagensErroRestricao(QRB.UpdateErrors().front().message);
        recusa_ = "O banco de dados recusou " + std::to_string(erros) + (erros == 1 ? " registro" : " registros") +
                  (tabela.empty() ? std::string() : " da tabela " + tabela) + ":" + shell::QuebraLinha() +
                  shell::TraduzErroDados(mensagens.empty() ? QRB.UpdateErrors().front().message : mensagens.front().texto);
    }
    // refused rows are counted and dropped: the run is rolled back at its end, and they are not tried again
    if (erros == 0) QRB.CommitUpdates();
    else QRB.CancelUpdates();
}

void TdmCarregaXML::Aguarde(const std::string& texto) {
    if (notificador_) notificador_->MostraAguarde(texto);
}

void TdmCarregaXML::Rejeita(const std::string& texto) {
    if (notificador_) notificador_->FechaAguarde();
    Caixa(texto);
    if (QRB.IsOpen()) {
        if (QRB.State() == db::DatasetState::Insert || QRB.State() == db::DatasetState::Edit) QRB.Cancel();
        QRB.CancelUpdates();
    }
    SITUACAO = 99;
}

void TdmCarregaXML::AceitaRaiz() {
    SITUACAO = 1;
    APAGA_TABELA(*transacao_);
    SITUACAO = 2;
}

void TdmCarregaXML::APAGA_TABELA(db::Transaction& tr) {
    dm_.QrCliente.Close();
    dm_.AbreCliente();
    const std::string E = os::Aparar(escolhas_.entidade);
    const std::string MM = MesDoisDigitos(escolhas_.mes);
    int ano = dm_.QrCliente.FieldByName("MEXER").AsInteger();
    if (modo_.AnoAnterior()) --ano;
    const std::string Y = std::to_string(ano);
    const std::string db = dm_.FiltraDB("", "AND");
    auto executa = [&](const std::string& sql, bool comAno) {
        datamodules::TQueryPrograma q(dm_.Conexao, "SQL");
        q.SetTransaction(&tr);
        q.SetSQL(sql + db);
        if (auto* p = q.FindParam("ENTIDADE")) p->SetString(E);
        q.ParamByName("MES").SetString(MM);
        if (comAno) q.ParamByName("EXERC").SetString(Y);
        if (auto* p = q.FindParam("TIPO")) p->SetString(TipoDescritor(static_cast<TTipoArquivo>(escolhas_.tipo)));
        q.ExecSQL();
    };
    const auto tipo = static_cast<TTipoArquivo>(escolhas_.tipo);
    executa("DELETE FROM DESCRITOR WHERE ENTIDADE_QVOR = :ENTIDADE AND MES = :MES AND EXERC = :EXERC AND TIPO = :TIPO ", true);
    switch (tipo) {
        case TTipoArquivo::Cadastros:
            for (const auto& c : TiposCadastro()) {
                const std::string t = c.tabela;
                executa("DELETE FROM " + t + " WHERE ENTIDADE_QVOR = :ENTIDADE AND MES = :MES AND EXERC = :EXERC ", true);
                executa("DELETE FROM " + t + " WHERE ENTIDADE_QVOR = :ENTIDADE AND MES = :MES AND EXERC IS NULL ", false);
            }
            break;
        case TTipoArquivo::ContasContabeis:
            executa("DELETE FROM CONPLA_TCE_MES WHERE UG = :ENTIDADE AND MES = :MES ", false);
            break;
        case TTipoArquivo::ContasCorrentes:
            for (const auto& c : TiposCorrente())
                executa(std::string("DELETE FROM ") + c.tabela + " WHERE ENTIDADE_QVOR = :ENTIDADE AND MES = :MES AND EXERC = :EXERC ", true);
            break;
    }
}

TResultadoConfirmacao TdmCarregaXML::BtnOkClick(const TEscolhasCarregaXML& e) {
    if (executando_) return TResultadoConfirmacao::Recusado;
    executando_ = true;
    // at the end of every confirm its transaction is gone and no query keeps it
    struct Fim {
        TdmCarregaXML& d;
        ~Fim() {
            d.QRB.SetTransaction(nullptr);
            d.CdsDescritor.SetTransaction(nullptr);
            d.transacao_.reset();
            d.executando_ = false;
        }
    } fim{*this};
    escolhas_ = e;
    auto recusa = [this](const std::string& texto, const char* controle) {
        Caixa(texto);
        if (foco) foco(controle);
        return TResultadoConfirmacao::Recusado;
    };
    Prepara();
    if (e.tipo < 0 || e.tipo > 2) return recusa("Informe o Tipo de Arquivo!!!", "ArqRef");
    if (e.mes < 1 || e.mes > 14) return recusa("Informe o Mês de Referência!!!", "MesRef");
    const std::string entidade = os::Aparar(e.entidade);
    if (entidade.empty()) return recusa("Informe a Entidade do QVOR!!!", "EdtEntidade");
    {
        ENTIDADE_MURAVE_PADRAO = 0;
        std::string incorporado;
        if (entidade.find_first_not_of("0123456789") == std::string::npos) {
            datamodules::TQueryPrograma q(dm_.Conexao, "FDAux");
            q.SetSQL("select CODMURAVE, INCORPORADO from TABEMPRESA where EMPRESA = :EMPRESA" + dm_.FiltraDB("", "and"));
            q.ParamByName("EMPRESA").SetString(entidade);
            q.Open();
            if (!q.Eof()) {
                const auto& f = q.FieldByName("CODMURAVE");
                try {
                    ENTIDADE_MURAVE_PADRAO = f.IsNull() ? 0 : std::stoi(os::Aparar(f.AsString()));
                } catch (...) {
                    ENTIDADE_MURAVE_PADRAO = 0;
                }
                incorporado = q.FieldByName("INCORPORADO").IsNull() ? "" : q.FieldByName("INCORPORADO").AsString();
            }
        }
        if (ENTIDADE_MURAVE_PADRAO == 0)
            return recusa("Informe o Código do Murave para a Entidade " + entidade + " !!!", "EdtEntidade");
        FAZ_MSC_DEPARA = incorporado == "S" && AnoFiscal() > 2018;
    }
    const std::string tipoTexto = TextosTipoArquivo()[static_cast<std::size_t>(e.tipo)];
    const std::string mesTexto = TextosMes()[static_cast<std::size_t>(e.mes - 1)];
    const auto tipo = static_cast<TTipoArquivo>(e.tipo);
    TResultadoConfirmacao resultado = TResultadoConfirmacao::Falhou;

    if (e.OPERACAO == "E") {
        if (!Confirma("Deseja realmente excluir os registros de " + tipoTexto + " referente ao mês de " + mesTexto +
                      " pertencente a entidade " + e.nomeEntidade + "?"))
            return TResultadoConfirmacao::Recusado;
        transacao_ = std::make_unique<db::Transaction>(dm_.Conexao);
        try {
            dm_.Conexao.EnsureOpen();
            transacao_->Start();
            APAGA_TABELA(*transacao_);
        } catch (const std::exception&) {
            Caixa("Erro ao Excluir os Registros!!!", ui::TipoDialogo::Erro);
            transacao_->Rollback();
        }
        try {
            Fecha(false, resultado);
        } catch (const std::exception& ex) {
            transacao_->Rollback();
            Caixa(shell::TraduzErroDados(ex.what()), ui::TipoDialogo::Erro);
            resultado = TResultadoConfirmacao::Falhou;
        }
        transacao_.reset();
        return resultado;
    }
    if (e.OPERACAO != "I") return TResultadoConfirmacao::Recusado;
    if (os::Aparar(e.caminho).empty()) return recusa("Informe o Arquivo XML de " + tipoTexto + "!!!", "EdtLocal");
    if (!Valida_xml(e.caminho)) {
        Caixa("Operação Cancelada!!!" + shell::QuebraLinha() + "Arquivo com Erros, verifique!!!");
        return TResultadoConfirmacao::Recusado;
    }
    if (!ArquivoExiste(e.caminho)) {
        Caixa("Arquivo não encontrado " + e.caminho + "!");
        return TResultadoConfirmacao::Recusado;
    }
    if (!Confirma("O dados já incluidos de " + tipoTexto + " do mês de " + mesTexto + " pertencente a entidade " +
                  e.nomeEntidade + " serão excluídos para a Importação!!!" + shell::QuebraLinha() + "Deseja realmente continuar?"))
        return TResultadoConfirmacao::Recusado;
    if (tipo == TTipoArquivo::Cadastros && !ArquivoDoMes(e.caminho, e.mes))
        return recusa("Arquivo XML não é referente ao Mês Selecionado!!!", "MesRef");

    transacao_ = std::make_unique<db::Transaction>(dm_.Conexao);
    try {
        shell::TAguardeNotificador aguarde(notificador_, "Carregando XML...");
        QRB.Close();
        dm_.Conexao.EnsureOpen();
        transacao_->Start();
        if (percurso_ && documento_) percurso_->PERCORRE_XML(*this, *documento_);
        else if (percurso_ && emPartes_) percurso_->PERCORRE_PARTES(*this, *emPartes_);
        else SITUACAO = 99;
        if (tipo == TTipoArquivo::Cadastros) {
            dm_.CdsPCasp.Close();
            dm_.cdsPcaspAux.Close();
            dm_.ConexaoPCASP.Close();
        }
        if (SITUACAO == 99) transacao_->Rollback();  // the document was rejected: nothing of it stays
        Fecha(true, resultado);
    } catch (const std::exception& ex) {
        transacao_->Rollback();
        QRB.CancelUpdates();
        Caixa(shell::TraduzErroDados(ex.what()), ui::TipoDialogo::Erro);
        resultado = TResultadoConfirmacao::Falhou;
    }
    transacao_.reset();
    return resultado;
}

// The closing step, only while the confirm's transaction is open: the DESCRITOR row of the month replaced
// (an import writes the new one), then commit, or rollback when any row was refused.
void TdmCarregaXML::Fecha(bool importacao, TResultadoConfirmacao& resultado) {
    resultado = TResultadoConfirmacao::Falhou;
    if (!transacao_ || !transacao_->IsActive()) return;
    const auto tipo = static_cast<TTipoArquivo>(escolhas_.tipo);
    const std::string TIPO = TipoDescritor(tipo);
    // no document walked yet: the year of the removal (the year before in the previous-year mode)
    if (EXERC.empty()) EXERC = modo_.AnoAnterior() ? std::to_string(AnoFiscal() - 1) : ANO_ATUAL;
    const std::string MM = MesDoisDigitos(escolhas_.mes);
    const std::string entidade = os::Aparar(escolhas_.entidade);
    {
        datamodules::TQueryPrograma q(dm_.Conexao, "SQL");
        q.SetTransaction(transacao_.get());
        q.SetSQL("DELETE FROM DESCRITOR WHERE ENTIDADE_QVOR = :ENTIDADE AND MES = :MES AND EXERC = :EXERC AND TIPO = :TIPO " +
                 dm_.FiltraDB("", "AND"));
        q.ParamByName("ENTIDADE").SetString(entidade);
        q.ParamByName("MES").SetString(MM);
        q.ParamByName("EXERC").SetString(EXERC);
        q.ParamByName("TIPO").SetString(TIPO);
        q.ExecSQL();
    }
    CdsDescritor.Close();
    CdsDescritor.SetTransaction(transacao_.get());
    CdsDescritor.SetSQL("SELECT * FROM DESCRITOR WHERE ENTIDADE_QVOR = -1");
    CdsDescritor.Open();
    if (importacao) {
        CdsDescritor.Append();
        CdsDescritor.FieldByName("PK_DESCRITOR").SetInteger(-1);
        CdsDescritor.FieldByName("ENTIDADE_QVOR").SetString(entidade);
        CdsDescritor.FieldByName("MES").SetString(MM);
        CdsDescritor.FieldByName("EXERC").SetString(EXERC);
        if (dm_.CADCLI && dm_.CADCLI->DB() >= 0) CdsDescritor.FieldByName("DB").SetInteger(dm_.CADCLI->DB());
        CdsDescritor.FieldByName("BRESANTO").SetString(BRESANTO);
        CdsDescritor.FieldByName("TIPO").SetString(TIPO);
        CdsDescritor.Post();
    }
    if (CdsDescritor.UpdatesPending()) {
        const int erros = CdsDescritor.ApplyUpdates(-1);
        if (erros > 0)
            for (const auto& u : CdsDescritor.UpdateErrors())
                shell::MostraDialogoPadrao("Atenção: O seguinte erro ocorreu: \n\n" + shell::TraduzErroDados(u.message) + "\n\nOperação Cancelada !!!",
                                           ui::TipoDialogo::Informacao, ui::Botoes{ui::Botao::OK}, ui::Botao::OK);
        ERROR += erros;
    }
    if (ERROR == 0) {
        transacao_->Commit();
        CdsDescritor.CommitUpdates();
        CdsDescritor.Close();
        QRB.Close();
        if (tipo == TTipoArquivo::ContasContabeis) try {
            datamodules::TQVORCommit::New()->ExecutarSql(
                dm_.Conexao,
                {"update conpla_tce_mes b set b.isf=(select identificador_sup_finan from conpla_tce a where a.balco=b.balco and "
                 "a.db = b.db) where b.isf is null and (b.balco like '1%' or b.balco like '2%') " +
                 dm_.FiltraDB("b", "and")},
                false);
        } catch (const std::exception& ex) {
            // the import itself is committed; the fill runs again with the next ledger import
            Caixa(ex.what(), ui::TipoDialogo::Erro);
        }
        dm_.CdsPCasp.Close();
        dm_.ConexaoPCASP.Close();
        dm_.plano.Close();
        resultado = TResultadoConfirmacao::Gravado;
        Caixa(importacao ? "Registros do XML Gravados com Sucesso!!!" : "Registros do Excluídos com Sucesso!!!",
              ui::TipoDialogo::Informacao);
    } else {
        dm_.CdsPCasp.Close();
        dm_.ConexaoPCASP.Close();
        dm_.plano.Close();
        transacao_->Rollback();
        CdsDescritor.CancelUpdates();
        CdsDescritor.Close();
        QRB.CancelUpdates();
        if (!recusa_.empty()) Caixa(recusa_, ui::TipoDialogo::Erro);
        Caixa("Erro ao Gravar os Registros do XML!!!", ui::TipoDialogo::Erro);
    }
}

}  // namespace qvor::importacao
