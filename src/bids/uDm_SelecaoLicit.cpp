#include "bids/uDm_SelecaoLicit.h"

#include <cmath>
#include <exception>
#include <cstdio>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "DataModules/UCadCli.h"
#include "DataModules/UNumeracao.h"
#include "DataModules/tdm/BaseDados.h"
#include "bids/RegistroEnvio.h"
#include "bids/uMURAVE_LicSQL.h"
#include "platform/db/Query.h"
#include "platform/os/Ambiente.h"
#include "platform/os/Caminho.h"
#include "platform/os/ErroConversao.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"

namespace qvor::bids {

namespace {

using shell::Trim;

std::string Cr() { return shell::QuebraLinha(); }

std::string Texto(db::Dataset& ds, const char* campo) {
    db::Field& f = ds.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

db::TDateTime Data(int a, int m, int d) { return db::EncodeDate(a, m, d); }

int AnoDe(db::TDateTime d) {
    int a, m, dia;
    db::DecodeDate(d, a, m, dia);
    return a;
}

// Monday to Friday (serial 0, 30/12/1899, was a Saturday).
bool DiaDeSemana(db::TDateTime d) {
    const long long n = static_cast<long long>(std::floor(d));
    const int r = static_cast<int>(((n % 7) + 7) % 7);
    return r >= 2;
}

// A day/month/year text read as a date; os::ErroConversao when it is not one.
db::TDateTime LeData(const std::string& texto) {
    const std::string t = Trim(texto);
    int d = 0, m = 0, a = 0;
    char b1 = 0, b2 = 0;
    int lidos = 0;
    if (std::sscanf(t.c_str(), "%d%c%d%c%d%n", &d, &b1, &m, &b2, &a, &lidos) == 5 && b1 == '/' && b2 == '/' &&
        lidos == static_cast<int>(t.size())) {
        if (a < 100) a += 2000;
        db::TDateTime r;
        if (db::TryEncodeDate(a, m, d, r)) return r;
    }
    throw os::ErroConversao(texto, "'" + texto + "' não é uma data válida");
}

// A date field of the panel: "/  /", blanks and the empty date's forms ("00/00/0000") are empty.
bool DataInformada(const std::string& texto) {
    const std::string t = Trim(texto);
    const std::string digitos = shell::SoNumeros(t);
    return digitos.find_first_not_of('0') != std::string::npos && !shell::DataVazia(t);
}
// A process, contract or instrument number: the empty mask "/" counts as empty.
bool NumeroInformado(const std::string& texto) {
    const std::string t = Trim(texto);
    return !t.empty() && t != "/";
}

std::string Minusculas(const std::string& s) { return os::Minusculas(s); }

using Predicado = std::function<bool(db::Dataset&)>;

Predicado CampoIgual(const char* campo, std::string valor) {
    return [campo, valor = std::move(valor)](db::Dataset& ds) { return Texto(ds, campo) == valor; };
}
Predicado CampoContemQualquerCaixa(const char* campo, const std::string& valor) {
    return [campo, v = Minusculas(valor)](db::Dataset& ds) {
        return Minusculas(Texto(ds, campo)).find(v) != std::string::npos;
    };
}
Predicado DataEntre(const char* campo, bool temDe, db::TDateTime de, bool temAte, db::TDateTime ate) {
    return [=](db::Dataset& ds) {
        db::Field& f = ds.FieldByName(campo);
        if (f.IsNull()) return false;
        const db::TDateTime v = f.AsDate();
        return (!temDe || v >= de) && (!temAte || v <= ate);
    };
}
Predicado ValorEntre(const char* campo, double de, double ate) {
    const db::Decimal d = db::Decimal::FromDouble(de, 6), a = db::Decimal::FromDouble(ate, 6);
    return [=](db::Dataset& ds) {
        db::Field& f = ds.FieldByName(campo);
        const db::Decimal v = f.IsNull() ? db::Decimal::FromInt(0) : f.AsDecimal();
        return (de <= 0 || v >= d) && (ate <= 0 || v <= a);
    };
}

const char* const kSituacoes[][2] = {{"0", "INICIADA"},  {"1", "ABERTA"},     {"2", "CLASSIFICADA"},
                                     {"3", "ENCERRADA"}, {"4", "ANULADA"},    {"5", "DESERTA"},
                                     {"6", "FRACASSADA"}, {"7", "REVOGADA"}};

std::string MensagemFalha(const std::exception& e) {
    return "Erro:" + std::string(e.what()) + Cr() + Cr() + "Operação Cancelada!";
}

}  // namespace

std::string MensagemLimiteSelecao() {
    return "Número de registros selecionados não pode passar de: " + std::to_string(kLimiteSelecao) + ".";
}

TdmSelecaoLicit::TdmSelecaoLicit(datamodules::TDM& dm, const os::IRelogio* relogio)
    : TdmBase(&dm.Conexao), dm_(dm), relogio_(relogio) {}

TdmSelecaoLicit::~TdmSelecaoLicit() = default;

int TdmSelecaoLicit::Particao() const { return dm_.CADCLI ? dm_.CADCLI->DB() : -1; }

std::string TdmSelecaoLicit::Hoje() const {
    const std::chrono::year_month_day d = relogio_ ? relogio_->Hoje() : os::RelogioSistema().Hoje();
    return db::FormatDateISO(
        db::EncodeDate(static_cast<int>(d.year()), static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day())));
}

bool TdmSelecaoLicit::DaEmpresa(db::Dataset& ds) const {
    const std::string e = shell::SoNumeros(_empresa);
    if (e.empty() || e.size() > 18) return false;
    db::Field& f = ds.FieldByName("EMPRESA");
    return !f.IsNull() && f.AsInt64() == std::stoll(e);
}

// ---- the UFESP values and the holidays ----

void TdmSelecaoLicit::CarregaUFESP() {
    ufesp_.clear();
    try {
        db::Connection plano(dm_.ConexaoPCASP.Params());
        plano.SetName("ConexaoUFESP");
        plano.Open();
        db::Query q(plano, "cdsAuxPCASP");
        q.SetSQL("SELECT ANO, VALOR FROM INDICE WHERE INDICE = :INDICE ORDER BY ANO");
        q.ParamByName("INDICE").SetString("UFESP");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            if (!q.FieldByName("ANO").IsNull() && !q.FieldByName("VALOR").IsNull())
                ufesp_[q.FieldByName("ANO").AsInteger()] = q.FieldByName("VALOR").AsDecimal();
        q.Close();
        plano.Close();
    } catch (const std::exception& e) {
        ufesp_.clear();
        MsgErro = e.what();
    }
}

db::Decimal TdmSelecaoLicit::ValorUFESP(int ano) const {
    if (ufesp_.empty()) return db::Decimal::FromInt(0);
    if (auto it = ufesp_.find(ano); it != ufesp_.end()) return it->second;
    return ufesp_.rbegin()->second;
}

void TdmSelecaoLicit::CarregaFeriados() {
    feriados_.clear();
    db::Query q(dm_.Conexao, "cdsFeriados");
    q.SetSQL("SELECT DIA, MES, ANO FROM FERIADO" + dm_.FiltraDB("FERIADO", "WHERE"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string dia = shell::SoNumeros(Texto(q, "DIA")), mes = shell::SoNumeros(Texto(q, "MES"));
        const std::string ano = os::Maiusculas(Trim(Texto(q, "ANO")));
        if (dia.empty() || mes.empty() || dia.size() > 2 || mes.size() > 2) continue;
        int a = 0;
        if (ano != "NACI") {
            const std::string d = shell::SoNumeros(ano);
            if (d.size() != 4) continue;
            a = std::stoi(d);
        }
        feriados_.emplace(std::stoi(dia), std::stoi(mes), a);
    }
}

bool TdmSelecaoLicit::EhFeriado(db::TDateTime d) const {
    int a, m, dia;
    db::DecodeDate(d, a, m, dia);
    return feriados_.count({dia, m, 0}) > 0 || feriados_.count({dia, m, a}) > 0;
}

db::TDateTime TdmSelecaoLicit::SomaDiasUteis(int Dias, bool PulaFimDeSemana, bool ContaDiaInicial,
                                             db::TDateTime Data) const {
    if (Dias < 0) return Data;
    int i = ContaDiaInicial ? 0 : 1;
    db::TDateTime x = ContaDiaInicial ? Data : Data + 1;
    while (i <= Dias) {
        if (!PulaFimDeSemana || DiaDeSemana(x)) {
            if (i < Dias)
                ++i;
            else if (!EhFeriado(x))
                ++i;
        }
        if (i <= Dias) x += 1;
    }
    return x;
}

// ---- the bids' candidates ----

std::string TdmSelecaoLicit::SqlLicitacoes() const {
    std::string situacao = "TRIM(CASE TRIM(C.COMP)";
    for (const auto& s : kSituacoes) situacao += std::string(" WHEN '") + s[0] + "' THEN '" + s[1] + "'";
    situacao += " ELSE '' END)";
    auto simNao = [](const std::string& col) {
        return "TRIM(CASE WHEN " + col + " = 'S' THEN 'Sim' ELSE 'Não' END)";
    };
    return "SELECT * FROM (SELECT CL.PK_CADLICITACAO, CL.DB, CL.NLICITACAO, CL.ENVIOU_TCE, CL.DTENVIO_TCE, CL.LOTEENVIO_TCE, "
           "CL.CADLIC, CL.CODMOD, CL.ANOMOD, CL.MASCMOD, "
           "C.PK_CADLIC, C.NUMLIC, C.PROCESSO, C.PROCESSO_ANO, C.EMPRESA, C.PROCLIC, C.LICIT, C.NUMPRO, C.DISCR, "
           "C.DTREAL, C.HORREAL, C.DATAE, C.HORABE, C.DTADJ, C.DTHOM, C.DTENC, C.HORENC, C.COMP, "
           "C.HOUVEPUBLIC_RATIF_TCE, C.DTRATIF_PUBLIC_TCE, C.CONTROLE_ATA_RP, C.ARTIGO_INCISO, C.CODTCE, "
           "C.NOME_ORGAO_CARONA_RP, C.DTAUTORIZA_CARONA_RP, C.LIBERACOMPRA, C.REGISTROPRECO, C.CHAMADAPUB, "
           "C.CARONA, C.MODLIC, C.VALOR, C.VALOR1, C.GERA_CONTRATO_TCE, "
           "M.DESCMODLEI, M.DESCMOD, M.SIGLAMOD, M.MASCMOD AS MASCMODLIC, "
           "SUBSTRING(C.PROCLIC FROM 8 FOR 2) AS ANO, SUBSTRING(C.PROCLIC FROM 1 FOR 6) AS NUMERO, "
           "(SELECT FIRST 1 R.DTPRAZO FROM REGPRECODOC R WHERE R.FK_CADLIC = C.PK_CADLIC AND R.ULTIMA = 'S'" +
           dm_.FiltraDB("R", "AND") + ") AS DTPRAZO, " + situacao + " AS SITUACAO, " +
           simNao("C.REGISTROPRECO") + " AS REGPRECO, " + simNao("C.CHAMADAPUB") + " AS DESC_CHAMADAPUB, " +
           simNao("C.CARONA") + " AS DESC_CARONA, " + SqlTipoLicitacao("C") + " AS TIPOLIC, "
           "COALESCE(C.VALOR, 0) AS VALORCOT, COALESCE(C.VALOR1, 0) AS VALORLIC, "
           "(SELECT MIN(K.DTASSI) FROM CONTRATOS K WHERE K.FK_CADLICITACAO = CL.PK_CADLICITACAO" +
           dm_.FiltraDB("K", "AND") + ") AS DTASSI_PRIMEIRO_CONTRATO, "
           "(SELECT MIN(E.DATAE) FROM DESPES E WHERE E.FK_CADLICITACAO = CL.PK_CADLICITACAO" +
           dm_.FiltraDB("E", "AND") + ") AS DTASSI_PRIMEIRO_EMPENHO, "
           "(SELECT MAX(P.DTPUB) FROM PUBLICLIC P WHERE P.FK_CADLIC = C.PK_CADLIC" + dm_.FiltraDB("P", "AND") +
           ") AS DTPUB_ULTIMA_LIC, "
           "CAST(NULL AS DATE) AS DTPREVISAO_AUX, CAST(NULL AS VARCHAR(20)) AS DTPREVISAO_ENVIO "
           "FROM CADLICITACAO CL "
           "JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC "
           "LEFT JOIN MODLICANO MA ON MA.PK_MODLICANO = CL.FK_MODLICANO "
           "LEFT JOIN MODLIC M ON M.PK_MODLIC = MA.FK_MODLIC "
           "WHERE COALESCE(TRIM(C.COMP), '') NOT IN ('', '0', '1', '2') "
           "AND COALESCE(TRIM(C.CODTCE), '') <> '' AND COALESCE(TRIM(CL.CODTCE), '') <> '' "
           "AND COALESCE(TRIM(C.ALIENACAO_BENS), '') IN ('', 'N')" +
           dm_.FiltraDB("CL", "AND") + ") X ORDER BY X.ANO DESC, X.NUMERO DESC";
}

void TdmSelecaoLicit::AbreLicitacoes() {
    db::Query q(dm_.Conexao, "sqlLic");
    q.SetSQL(SqlLicitacoes());
    q.Open();
    CdsLic.Close();
    CdsLic.ClearFilter();
    CdsLic.CopyFrom(q);
    for (int i = 0; i < CdsLic.FieldCount(); ++i) {
        db::Field& f = CdsLic.FieldAt(i);
        f.SetRequired(false);
        f.SetReadOnly(false);
        if (f.Type() == db::FieldType::Decimal) f.SetDisplayFormat("#,##0.00");
    }
    CalculaPrevisaoEnvio();
    if (filtros_[0]) CdsLic.SetFilter(filtros_[0]);
    CdsLic.First();
}

std::string TdmSelecaoLicit::TextoPrevisao(const std::string& status, std::optional<db::TDateTime> prazo) {
    if (Trim(status) == "S") return "JÁ ENVIADA";
    return prazo ? db::FormatDateBR(*prazo) : "SEM PREVISÃO";
}

void TdmSelecaoLicit::CalculaPrevisaoEnvio() {
    if (!CdsLic.IsOpen() || CdsLic.IsEmpty()) return;
    const db::TDateTime inicioCancelada =
        Data(kInicioPrevisaoCancelada[0], kInicioPrevisaoCancelada[1], kInicioPrevisaoCancelada[2]);
    // the fields once: the loop runs over every candidate of the year
    db::Field &fAux = CdsLic.FieldByName("DTPREVISAO_AUX"), &fTexto = CdsLic.FieldByName("DTPREVISAO_ENVIO"),
              &fEnc = CdsLic.FieldByName("DTENC"), &fAdj = CdsLic.FieldByName("DTADJ"),
              &fHom = CdsLic.FieldByName("DTHOM"), &fSituacao = CdsLic.FieldByName("SITUACAO"),
              &fPub = CdsLic.FieldByName("DTPUB_ULTIMA_LIC"), &fValor = CdsLic.FieldByName("VALOR1"),
              &fLei = CdsLic.FieldByName("DESCMODLEI"), &fRatif = CdsLic.FieldByName("HOUVEPUBLIC_RATIF_TCE"),
              &fDtRatif = CdsLic.FieldByName("DTRATIF_PUBLIC_TCE"), &fEnviou = CdsLic.FieldByName("ENVIOU_TCE");
    auto texto = [](db::Field& f) { return f.IsNull() ? std::string() : Trim(f.AsString()); };
    const db::Decimal zero = db::Decimal::FromInt(0);
    for (CdsLic.First(); !CdsLic.Eof(); CdsLic.Next()) {
        // the reference date: the closing, or the earlier of adjudication and homologation
        bool temR = !fEnc.IsNull();
        db::TDateTime r = temR ? fEnc.AsDate() : 0;
        const bool adj = !fAdj.IsNull(), hom = !fHom.IsNull();
        if (adj && hom) {
            const db::TDateTime a = fAdj.AsDate(), h = fHom.AsDate();
            r = a < h ? a : h;
            temR = true;
        } else if (hom) {
            r = fHom.AsDate();
            temR = true;
        } else if (adj) {
            r = fAdj.AsDate();
            temR = true;
        }
        const std::string situacao = os::Maiusculas(texto(fSituacao));
        std::optional<db::TDateTime> prazo;
        if (situacao == "ANULADA" || situacao == "DESERTA" || situacao == "FRACASSADA" || situacao == "REVOGADA") {
            if (!fPub.IsNull()) {
                r = fPub.AsDate();
                temR = true;
            }
            if (temR && r >= inicioCancelada) prazo = SomaDiasUteis(kDiasUteisPrevisaoCancelada, true, false, r);
        } else {
            const db::Decimal valor = fValor.IsNull() ? zero : fValor.AsDecimal();
            if (valor != zero && temR) {
                db::TDateTime base = r;
                const std::string lei = os::Maiusculas(texto(fLei));
                if ((lei == "DISPENSA" || lei == "INEXIGIBILIDADE") && texto(fRatif) == "S" && !fDtRatif.IsNull())
                    base = fDtRatif.AsDate();
                for (const LimitePrevisao& l : kLimitesPrevisao) {
                    if (r < Data(l.ano, l.mes, l.dia)) continue;
                    const db::Decimal limite = l.valor ? db::Decimal::Parse(l.valor)
                                                       : ValorUFESP(AnoDe(r)) * db::Decimal::FromInt(kMultiploUFESP);
                    if (valor >= limite) prazo = SomaDiasUteis(kDiasUteisPrevisao, true, false, base);
                    break;
                }
            }
        }
        CdsLic.Edit();
        if (prazo)
            fAux.SetDate(*prazo);
        else
            fAux.Clear();
        fTexto.SetString(TextoPrevisao(texto(fEnviou), prazo));
        CdsLic.Post();
    }
    CdsLic.CommitUpdates();
    CdsLic.First();
}

void TdmSelecaoLicit::InicializaCds(bool TabLicitVisible, bool TabAjustesVisible, bool TabEmpenhoVisible,
                                    bool TabObraVisible, bool TabAditivoVisible, bool TabExecVisible,
                                    bool TabLiqVisible, bool TabPagVisible) {
    const std::pair<bool, TipoSelecao> ordem[] = {
        {TabLicitVisible, TipoSelecao::Licitacao}, {TabAjustesVisible, TipoSelecao::Ajuste},
        {TabEmpenhoVisible, TipoSelecao::Empenho}, {TabObraVisible, TipoSelecao::RegObra},
        {TabAditivoVisible, TipoSelecao::Aditivo}, {TabExecVisible, TipoSelecao::Exec},
        {TabLiqVisible, TipoSelecao::DocFiscal},   {TabPagVisible, TipoSelecao::Pag}};
    for (const auto& [visivel, tipo] : ordem)
        if (visivel) Inicializa(tipo);
}

void TdmSelecaoLicit::Recarrega() {
    const db::Value chave = CdsLic.IsOpen() && !CdsLic.IsEmpty() ? CdsLic.FieldByName("PK_CADLICITACAO").AsValue()
                                                                 : db::Value();
    AbreLicitacoes();
    if (!std::holds_alternative<std::monostate>(chave)) CdsLic.Locate("PK_CADLICITACAO", chave);
}

// ---- marks ----

// The bid keeps its own mark: it writes the bid register's copy with it, in one transaction.
bool TdmSelecaoLicit::AtualizaStatusLicitacao(const std::string& Campo) {
    const char* status = ColunaEnvio(DestinoEnvio::Licitacao, CampoEnvio::Status);
    if (!CdsLic.IsOpen() || CdsLic.IsEmpty() || Campo != status) return true;
    const std::string atual = Trim(Texto(CdsLic, status));
    if (atual == "S") return true;
    const bool marca = atual != "X";
    if (marca && vContLic + 1 > kLimiteSelecao) return false;
    const std::string novo = marca ? "X" : "N";
    const db::Value pk = CdsLic.FieldByName("PK_CADLICITACAO").AsValue();
    const std::string pkCadlic = Trim(Texto(CdsLic, "PK_CADLIC"));

    db::Transaction tr(dm_.Conexao);
    db::TransactionGuard g(tr);
    db::Query q(dm_.Conexao, "sqlAtualiza");
    q.SetTransaction(&tr);
    q.SetSQL(std::string("UPDATE ") + Descritor(DestinoEnvio::Licitacao).tabela + " SET " + status +
             " = :STATUS, CADLIC = 'S' WHERE PK_CADLICITACAO = :PK" + dm_.FiltraDB("", "AND"));
    q.ParamByName("STATUS").SetString(novo);
    q.ParamByName("PK").SetValue(pk);
    q.ExecSQL();
    if (!pkCadlic.empty()) {
        q.SetSQL(std::string("UPDATE ") + Descritor(DestinoEnvio::LicitacaoCadastro).tabela + " SET " +
                 ColunaEnvio(DestinoEnvio::LicitacaoCadastro, CampoEnvio::Status) +
                 " = :STATUS WHERE PK_CADLIC = :PK" + dm_.FiltraDB("", "AND"));
        q.ParamByName("STATUS").SetString(novo);
        q.ParamByName("PK").SetString(pkCadlic);
        q.ExecSQL();
    }
    g.Commit();

    CdsLic.Edit();
    CdsLic.FieldByName(status).SetString(novo);
    if (!pkCadlic.empty()) CdsLic.FieldByName("CADLIC").SetString("S");
    CdsLic.Post();
    CdsLic.CommitUpdates();
    vContLic += marca ? 1 : -1;
    return true;
}

// ---- manual sending ----

// ---- searches ----

}  // namespace qvor::bids

// ======== the seven other kinds ========

namespace qvor::bids {

namespace {

// One kind of record of the selection: where its candidates and counter live, its key, the register columns it
// writes (from the frame's descriptor) and the texts of its manual send and its unlock.
struct Especie {
    db::MemTable TdmSelecaoLicit::*cds;
    std::int32_t TdmSelecaoLicit::*contador;
    const char* chave;
    DestinoEnvio destino;
    void (TdmSelecaoLicit::*detalhe)();  // reloads the detail rows that follow the current row, or none
    const char* jaEnviado;               // the manual send's refusal
    ContadorEnvio lote;                  // the manual send's batch
    const char* naoEnviado;              // the unlock's refusal
    const char* abertura;                // the batch question: its opening ...
    const char* frase;                   // ... and the records it names
    const char* unico;                   // the single question: the record ...
    const char* campoUnico;              // ... and the column that identifies it (none: the kind words it itself)
};

// In the order of TipoSelecao.
const Especie kEspecies[] = {
    {&TdmSelecaoLicit::CdsLic, &TdmSelecaoLicit::vContLic, "PK_CADLICITACAO", DestinoEnvio::Licitacao, nullptr,
     "Licitação já Enviada ao TCE!!!", ContadorEnvio::LoteLicitacao, "Licitação não Enviada ao TCE!!!",
     "Deseja desbloquear os ", "processos licitatórios", "o processo licitatório", "PROCLIC"},
    {&TdmSelecaoLicit::CdsAjuste, &TdmSelecaoLicit::vContAjuste, "PK_AJUSTE_MURAVE", DestinoEnvio::Ajuste,
     &TdmSelecaoLicit::CdsAjusteAfterScroll, "Ajuste de Contrato/Empenho já Enviado ao TCE!!!",
     ContadorEnvio::LoteAjuste, "Ajuste não Enviado ao TCE!!!", "Deseja desbloquear os ", "ajuste - contrato/empenho",
     "o ajuste - contrato/empenho", "NUMAJUSTE"},
    {&TdmSelecaoLicit::CdsAditivo, &TdmSelecaoLicit::vContAdt, "PK_CONTRATOSADITAMENTO", DestinoEnvio::Aditamento,
     &TdmSelecaoLicit::CdsAditivoAfterScroll, "Aditamento já Enviado ao TCE!!!", ContadorEnvio::LoteAditamento,
     "Termo Aditivo não Enviado ao TCE!!!", "Deseja desbloquear os ", "aditamentos", "o aditamento", "TERMO"},
    {&TdmSelecaoLicit::CdsEmpenho, &TdmSelecaoLicit::vContEmp, "PK_DESPES", DestinoEnvio::Empenho, nullptr,
     "Empenho já Enviado ao TCE!!!", ContadorEnvio::LoteEmpenho, "Empenho não Enviado ao TCE!!!",
     "Deseja desbloquear os ", "empenhos", "o empenho", "NEMPG"},
    // the works register's question has always had two spaces after its opening
    {&TdmSelecaoLicit::CdsRegObra, &TdmSelecaoLicit::vContObra, "PK_AJUSTE_MURAVE", DestinoEnvio::RegistroObra,
     nullptr, "Obra já Enviada ao TCE!!!", ContadorEnvio::LoteRegistroObra,
     "Registro de Obra não Enviado ao TCE!!!", "Deseja desbloquear os  ", "registros de obras", "a obra",
     "SEQUENCIAL"},
    {&TdmSelecaoLicit::CdsExec, &TdmSelecaoLicit::vContExec, "PK_AJUSTE_MURAVE_EXECUCAO", DestinoEnvio::Execucao,
     &TdmSelecaoLicit::CdsExecAfterScroll, "Execução já Enviada ao TCE!!!", ContadorEnvio::LoteExecucao,
     "Execução do Ajuste não Enviado ao TCE!!!", "Deseja desbloquear os ", "execuções do ajuste",
     "a execução do ajuste", "ID"},
    {&TdmSelecaoLicit::CdsDocFiscal, &TdmSelecaoLicit::vContDoc, "PK_VIEWLIQ", DestinoEnvio::DocumentoFiscal, nullptr,
     "Documento Fiscal já Enviado ao TCE!!!", ContadorEnvio::LoteDocumentoFiscal,
     "Documento Fiscal não Enviado ao TCE!!!", "Deseja desbloquear os ", "documentos fiscais", "o documento",
     "DOCUMENTO"},
    {&TdmSelecaoLicit::CdsPag, &TdmSelecaoLicit::vContPag, "PK_DESSUB", DestinoEnvio::Pagamento, nullptr,
     "Pagamento já Enviado ao TCE!!!", ContadorEnvio::LotePagamentoManual, "Pagamento não Enviado ao TCE!!!",
     "Deseja desbloquear os ", "pagamentos", "o pagamento do empenho:", nullptr},
};

const Especie& De(TipoSelecao t) { return kEspecies[static_cast<int>(t)]; }
DestinoEnvio DestinoDe(TipoSelecao t) { return De(t).destino; }

bool NaoEnviado(const std::string& s) {
    const std::string t = Trim(s);
    return t.empty() || t == "N" || t == "X";
}

// The state choice of a search: always the entity; not sent, sent or every row.
Predicado CondicaoEstado(const std::string& escolha, const char* status,
                         const std::function<bool(db::Dataset&)>& daEmpresa) {
    const std::string e = os::Maiusculas(Trim(escolha));
    if (e == kNaoEnviados)
        return [=](db::Dataset& ds) { return daEmpresa(ds) && NaoEnviado(Texto(ds, status)); };
    if (e == kEnviados) return [=](db::Dataset& ds) { return daEmpresa(ds) && Trim(Texto(ds, status)) == "S"; };
    return daEmpresa;
}

// The conditions of the filled fields of a search, built before anything changes (an unreadable date raises).
class Condicoes {
public:
    // the state choice first
    explicit Condicoes(Predicado estado) { lista.push_back(std::move(estado)); }
    void Igual(const char* campo, const std::string& texto) {
        if (NumeroInformado(texto)) lista.push_back(CampoIgual(campo, Trim(texto)));
    }
    void NumeroIgual(const char* campo, const std::string& texto) {
        const std::string t = Trim(texto);
        if (t.empty()) return;
        if (shell::SoNumeros(t) != t || t.size() > 18)
            throw os::ErroConversao(texto, "'" + texto + "' não é um número válido");
        const std::int64_t n = std::stoll(t);
        lista.push_back([campo, n](db::Dataset& ds) {
            const std::string v = Trim(Texto(ds, campo));
            return !v.empty() && shell::SoNumeros(v) == v && v.size() <= 18 && std::stoll(v) == n;
        });
    }
    void Contem(const char* campo, const std::string& texto) {
        if (Trim(texto).empty()) return;
        lista.push_back([campo, texto](db::Dataset& ds) { return Texto(ds, campo).find(texto) != std::string::npos; });
    }
    void ComecaCom(const char* campo, const std::string& texto) {
        if (Trim(texto).empty()) return;
        lista.push_back([campo, texto](db::Dataset& ds) { return Texto(ds, campo).rfind(texto, 0) == 0; });
    }
    void Datas(const char* campo, const std::string& de, const std::string& ate) {
        const bool temDe = DataInformada(de), temAte = DataInformada(ate);
        const db::TDateTime d = temDe ? LeData(de) : 0, a = temAte ? LeData(ate) : 0;
        if (temDe || temAte) lista.push_back(DataEntre(campo, temDe, d, temAte, a));
    }
    void Lote(const char* campo, const std::string& texto) {
        const std::string t = Trim(texto);
        if (t.empty()) return;
        if (shell::SoNumeros(t) != t || t.size() > 18)
            throw os::ErroConversao(texto, "'" + texto + "' não é um número válido");
        lista.push_back([campo, n = std::stoll(t)](db::Dataset& ds) {
            const std::string v = Trim(Texto(ds, campo));
            return !v.empty() && datamodules::NumeroDosDigitos(v) == n;
        });
    }
    std::function<bool(db::Dataset&)> Todas() {
        return [l = std::move(lista)](db::Dataset& ds) {
            for (const Predicado& p : l)
                if (!p(ds)) return false;
            return true;
        };
    }
    std::vector<Predicado> lista;
};

std::string Situacoes() {
    static const char* const s[][2] = {{"1", "01 - Em Execução"},
                                       {"2", "02 - Suspenso (Paralisado)"},
                                       {"3", "03 - Encerrado - Cumprimento Integral"},
                                       {"4", "04 - Encerrado - Rescisão com imposição de sanção"},
                                       {"5", "05 - Encerrado - Rescisão sem imposição de sanção"},
                                       {"6", "06 - Encerrado - Anulado"}};
    std::string r = "CAST(CASE TRIM(E.SITUACAO)";
    for (const auto& x : s) r += std::string(" WHEN '") + x[0] + "' THEN '" + x[1] + "'";
    return r + " ELSE '' END AS VARCHAR(60))";
}

}  // namespace

db::MemTable& TdmSelecaoLicit::Cds(TipoSelecao t) { return this->*De(t).cds; }

const char* TdmSelecaoLicit::ColunaStatus(TipoSelecao t) { return ColunaEnvio(DestinoDe(t), CampoEnvio::Status); }

std::int32_t& TdmSelecaoLicit::Contador(TipoSelecao t) { return this->*De(t).contador; }

const char* TdmSelecaoLicit::Chave(TipoSelecao t) const { return De(t).chave; }

std::string TdmSelecaoLicit::MesmaParticao(const char* a, const char* b) const {
    if (Particao() < 0) return {};
    return std::string(" AND ") + a + ".DB = " + b + ".DB";
}

// The fiscal year (CADCLI.MEXER) of the partition of a row.
std::string TdmSelecaoLicit::ExercicioDe(const char* alias) const {
    return std::string("(SELECT FIRST 1 TRIM(CC.MEXER) FROM CADCLI CC") +
           (Particao() < 0 ? std::string() : std::string(" WHERE CC.DB = ") + alias + ".DB") + ")";
}

std::string TdmSelecaoLicit::Sql(TipoSelecao t) const {
    auto db = [this](const char* a) { return dm_.FiltraDB(a, "AND"); };
    auto prazo = [](const std::string& data, const char* particao) {
        return "(SELECT FIRST 1 P.DATA FROM INCREMENTA_DIAS_UTEIS(CAST(" + data + " AS DATE), 10, " + particao +
               ") P)";
    };
    auto ano4 = [](const std::string& data) { return "CAST(EXTRACT(YEAR FROM " + data + ") AS VARCHAR(4))"; };
    switch (t) {
        case TipoSelecao::Licitacao: return SqlLicitacoes();
        case TipoSelecao::Ajuste: {
            const std::string ct = "(SELECT FIRST 1 CT1.%C FROM CONTRATOS CT1 WHERE CT1.FK_AJUSTE_MURAVE = "
                                   "A.PK_AJUSTE_MURAVE" + db("CT1") + ")";
            const std::string de = "(SELECT FIRST 1 %C FROM DESPES D1 WHERE D1.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" +
                                   db("D1") + ")";
            auto com = [](std::string s, const std::string& c) { return s.replace(s.find("%C"), 2, c); };
            return "SELECT A.PK_AJUSTE_MURAVE, A.DB, A.CODAJUSTE, A.NUMAJUSTE, A.LOTEENVIO_TCE, A.DTENVIO, A.ENVIOU, "
                   "A.EMPRESA, C.PROCLIC, "
                   "CAST(CASE A.INSTRUMENTO WHEN 'C' THEN 'CONTRATO' WHEN 'E' THEN 'EMPENHO' ELSE '' END AS VARCHAR(10)) "
                   "AS NOMEINSTR, "
                   "CAST(CASE A.INSTRUMENTO WHEN 'C' THEN " + com(ct, "CODIGO") + " WHEN 'E' THEN " +
                   com(de, "D1.NEMPG || '/' || COALESCE(D1.ANO_RESTO, EXTRACT(YEAR FROM D1.DATAE))") +
                   " END AS VARCHAR(20)) AS NUMINSTRUMENTO, "
                   "CAST(CASE A.INSTRUMENTO WHEN 'C' THEN " + com(ct, "VALCON") + " WHEN 'E' THEN " +
                   com(de, "D1.VADEM") + " END AS NUMERIC(18,2)) AS VALOR, " +
                   prazo("CASE A.INSTRUMENTO WHEN 'C' THEN " + com(ct, "DTASSI") + " WHEN 'E' THEN " +
                             com(de, "D1.DATAE") + " END",
                         "A.DB") +
                   " AS DTPREVISAO_ENVIO, "
                   "CAST(CASE A.INSTRUMENTO "
                   "WHEN 'C' THEN CASE WHEN COALESCE(CL.ENVIOU_TCE, 'N') <> 'S' THEN 'E' "
                   "WHEN CT.PK_CONTRATOS IS NULL THEN 'C' WHEN CL.PK_CADLICITACAO IS NULL THEN 'L' ELSE 'S' END "
                   "WHEN 'E' THEN CASE WHEN COALESCE(CL.ENVIOU_TCE, 'N') <> 'S' THEN 'E' "
                   "WHEN D.PK_DESPES IS NULL THEN 'D' WHEN D.VADEM - COALESCE(D.ANULA, 0) <= 0 THEN 'V' ELSE 'S' END "
                   "ELSE 'N' END AS VARCHAR(1)) AS APTO_A_ENVIAR "
                   "FROM AJUSTE_MURAVE A "
                   "LEFT JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = A.FK_CADLICITACAO" + MesmaParticao("CL", "A") +
                   " LEFT JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC" + MesmaParticao("C", "CL") +
                   " LEFT JOIN DESPES D ON D.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" + MesmaParticao("D", "A") +
                   " LEFT JOIN CONTRATOS CT ON CT.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" + MesmaParticao("CT", "A") +
                   " WHERE (CT.PK_CONTRATOS IS NOT NULL OR D.PK_DESPES IS NOT NULL) "
                   "AND (SUBSTRING(A.NUMAJUSTE FROM 1 FOR 4) = " + ExercicioDe("A") +
                   " OR SUBSTRING(A.NUMAJUSTE FROM 1 FOR 4) = CAST(:ANO AS VARCHAR(4)))" + db("A") +
                   " ORDER BY A.CODAJUSTE DESC";
        }
        case TipoSelecao::Empenho:
            return "SELECT D.PK_DESPES, D.DB, "
                   "CASE WHEN A.INSTRUMENTO = 'C' THEN CT.FK_AJUSTE_MURAVE ELSE D.FK_AJUSTE_MURAVE END AS FK_AJUSTE_MURAVE, "
                   "CASE WHEN A.INSTRUMENTO = 'C' THEN CT.AJUSTE_MURAVE ELSE D.AJUSTE_MURAVE END AS AJUSTE_MURAVE, "
                   "A.NUMAJUSTE, A.CODAJUSTE, D.LOTEENVIO_TCE, D.PKEMP, D.NEMPG, DD.EMPRESA, C.PROCLIC, D.CONTRATO, "
                   "F.NOME AS NOMEFOR, D.ENVIO_TIPO_TCE, D.DTENVIO_TCE, D.ENVIOU_TCE, "
                   "CAST(D.VADEM AS NUMERIC(18,2)) AS VALOR, " + prazo("D.DATAE", "D.DB") + " AS DTPREVISAO_ENVIO "
                   "FROM DESPES D "
                   "JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS" + MesmaParticao("DD", "D") +
                   " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = D.FK_CADLICITACAO" + MesmaParticao("CL", "D") +
                   " JOIN DESFOR F ON F.PK_DESFOR = D.FK_DESFOR" +
                   " JOIN CONTRATOS CT ON CT.PK_CONTRATOS = D.FK_CONTRATOS" + MesmaParticao("CT", "D") +
                   " JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE" + MesmaParticao("A", "D") +
                   " JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC" + MesmaParticao("C", "D") +
                   " WHERE DD.EXTRA = 'N' AND D.VADEM > 0 AND A.EMPRESA = DD.EMPRESA "
                   "AND ROUND(D.VADEM - COALESCE(D.ANULA, 0), 2) > 0 AND COALESCE(D.REFORCO, 'N') <> 'S' "
                   "AND D.AJUSTE_MURAVE IS NULL AND A.ENVIOU = 'S' AND CL.ENVIOU_TCE = 'S' "
                   "AND COALESCE(D.ENVIO_TIPO_TCE, '') NOT IN ('C', 'A') "
                   "AND (COALESCE(TRIM(SUBSTRING(D.TERMO FROM 1 FOR 1)), '') = '' OR EXISTS (SELECT 1 FROM "
                   "CONTRATOSADITAMENTO T WHERE T.PK_CONTRATOSADITAMENTO = D.FK_CONTRATOSADITAMENTO "
                   "AND T.ENVIOU_TCE = 'S'" + db("T") + "))" + db("D") + " ORDER BY D.NEMPG";
        case TipoSelecao::Aditivo:
            return "SELECT T.PK_CONTRATOSADITAMENTO, CT.PK_CONTRATOS, A.PK_AJUSTE_MURAVE, CL.PK_CADLICITACAO, T.DB, "
                   "T.CODIGO, T.CONTRATO, T.TERMO, CT.EMPRESA, C.PROCLIC, C.NUMLIC, CT.AJUSTE_MURAVE, A.NUMAJUSTE, "
                   "T.LOTEENVIO_TCE, T.ENVIOU_TCE, T.DTENVIO_TCE, T.DTLAN, CAST(T.DTLAN AS DATE) AS DTAJUSTE, " +
                   prazo("T.DTLAN", "T.DB") + " AS DTPREVISAO_ENVIO "
                   "FROM CONTRATOSADITAMENTO T "
                   "JOIN CONTRATOS CT ON CT.PK_CONTRATOS = T.FK_CONTRATOS" + MesmaParticao("CT", "T") +
                   " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = CT.FK_CADLICITACAO" + MesmaParticao("CL", "T") +
                   " JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE "
                   "AND A.FK_CADLICITACAO = CT.FK_CADLICITACAO" + MesmaParticao("A", "T") +
                   " JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC" + MesmaParticao("C", "T") +
                   " WHERE CL.ENVIOU_TCE = 'S' AND CT.EMPRESA = A.EMPRESA AND (" + ano4("T.DTLAN") + " = " +
                   ExercicioDe("T") + " OR " + ano4("T.DATAABERTURA") + " = " + ExercicioDe("T") +
                   ") AND A.ENVIOU = 'S'" + db("T");
        case TipoSelecao::RegObra: {
            auto parte = [&](bool contratos) {
                return std::string("SELECT A.PK_AJUSTE_MURAVE, CL.PK_CADLICITACAO, O.PK_CADOBRA, A.DB, ") +
                       (contratos ? "CT.AJUSTE_MURAVE" : "D.AJUSTE_MURAVE") +
                       " AS AJUSTE_MURAVE, A.NUMAJUSTE, SUBSTRING(C.PROCLIC FROM 8 FOR 2) AS ANOLIC, "
                       "SUBSTRING(C.PROCLIC FROM 1 FOR 6) AS NUMEROLIC, A.CODAJUSTE, CL.NLICITACAO, A.INSTRUMENTO, "
                       "A.NEMPG_ANT, A.ANO_EMPENHO_ANT, A.CONTRATO_ANT, A.ENVIOU_TCE_CADOBRA, A.DTENVIO_TCE_CADOBRA, "
                       "C.PROCLIC, O.EMPRESA, O.ANO, O.SEQUENCIAL, O.DESCRICAO, "
                       "CAST(CASE A.INSTRUMENTO WHEN 'C' THEN 'CONTRATO' WHEN 'E' THEN 'EMPENHO' ELSE '' END AS "
                       "VARCHAR(10)) AS NOMEINSTR, CAST(" +
                       (contratos ? std::string("CT.CODIGO") : std::string("D.NEMPG")) +
                       " AS VARCHAR(20)) AS NUMINSTRUMENTO, A.LOTEENVIO_TCE_CADOBRA, " +
                       prazo("O.DATAINI", "A.DB") + " AS DTPREVISAO_ENVIO "
                       "FROM AJUSTE_MURAVE A "
                       "JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = A.FK_CADLICITACAO" + MesmaParticao("CL", "A") +
                       " JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC" + MesmaParticao("C", "A") +
                       (contratos ? " JOIN CONTRATOS CT ON CT.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" +
                                        MesmaParticao("CT", "A") +
                                        " JOIN CONTRATOS_OBRA CO ON CO.FK_CONTRATOS = CT.PK_CONTRATOS" +
                                        MesmaParticao("CO", "A") + " JOIN CADOBRA O ON O.PK_CADOBRA = CO.FK_CADOBRA" +
                                        MesmaParticao("O", "A")
                                  : " JOIN DESPES D ON D.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" +
                                        MesmaParticao("D", "A") +
                                        " JOIN CADOBRA O ON O.SEQUENCIAL = D.CODOBRA AND O.DB = D.DB") +
                       " WHERE CL.ENVIOU_TCE = 'S' AND O.EMPRESA = A.EMPRESA AND (SUBSTRING(A.NUMAJUSTE FROM 1 FOR 4) = " +
                       ExercicioDe("A") + " OR " + ano4("O.DTEMISSOS") + " = " + ExercicioDe("A") + " OR " +
                       ano4("O.DTLICENCA") + " = " + ExercicioDe("A") +
                       " OR SUBSTRING(A.NUMAJUSTE FROM 1 FOR 4) = CAST(:ANO AS VARCHAR(4))) AND A.ENVIOU = 'S'" +
                       db("A");
            };
            return "SELECT * FROM (" + parte(true) + " UNION " + parte(false) +
                   ") X ORDER BY X.AJUSTE_MURAVE DESC, X.NUMAJUSTE DESC, X.ANOLIC, X.DTENVIO_TCE_CADOBRA, X.PROCLIC, "
                   "X.EMPRESA";
        }
        case TipoSelecao::Exec:
            return "SELECT DISTINCT E.PK_AJUSTE_MURAVE_EXECUCAO, E.DB, E.FK_AJUSTE_MURAVE, E.CODAJUSTE AS AJUSTE_MURAVE, "
                   "A.NUMAJUSTE, A.NLICITACAO, E.LOTEENVIO_TCE, E.ID, C.PROCLIC, C.EMPRESA, "
                   "CAST(CASE WHEN A.INSTRUMENTO = 'C' THEN 'CONTRATO' ELSE 'EMPENHO' END AS VARCHAR(10)) AS INSTRUMENTO, " +
                   Situacoes() + " AS SITUACAO, E.NUMEROMEDICAO, E.HOUVEMEDICAO, E.ENVIOU_TCE, E.DTENVIO_TCE, "
                   "UPPER(CASE WHEN A.INSTRUMENTO = 'E' THEN (SELECT FIRST 1 F1.NOME FROM DESPES D1 JOIN DESFOR F1 "
                   "ON F1.PK_DESFOR = D1.FK_DESFOR WHERE D1.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" + db("D1") +
                   ") ELSE (SELECT FIRST 1 F2.NOME FROM CONTRATOS C2 JOIN DESFOR F2 ON F2.PK_DESFOR = C2.FK_CODIF "
                   "WHERE C2.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" + db("C2") + ") END) AS FORNECEDOR, "
                   "CAST(CASE WHEN A.INSTRUMENTO = 'E' THEN COALESCE(CAST(A.NEMPG_ANT AS VARCHAR(20)), "
                   "CAST(D.NEMPG AS VARCHAR(20))) ELSE COALESCE(A.CONTRATO_ANT, CT.CODIGO) END AS VARCHAR(20)) "
                   "AS NUMINSTRUMENTO, "
                   "CASE WHEN A.INSTRUMENTO = 'E' THEN COALESCE(A.ANO_EMPENHO_ANT, D.ANO_RESTO, EXTRACT(YEAR FROM "
                   "D.DATAE)) ELSE CT.ANO END AS ANOINSTRUMENTO, "
                   "CAST(COALESCE((SELECT SUM(L.VADEM - COALESCE(L.ANULA, 0)) FROM VIEWLIQ L JOIN DESPES DL ON "
                   "DL.PK_DESPES = L.FK_DESPES WHERE L.FK_AJUSTE_MURAVE_EXECUCAO = E.PK_AJUSTE_MURAVE_EXECUCAO "
                   "AND DL.ENVIOU_TCE = 'S' AND ROUND(L.VADEM, 2) > 0" + db("L") + "), 0) AS NUMERIC(18,2)) AS TOTLIQ, "
                   "CASE WHEN E.ENVIOU_TCE = 'S' THEN NULL ELSE " +
                   prazo("CASE WHEN E.INEXECUCAOCONTRATO IN ('S', 'P') THEN E.ABERTPROCADM WHEN E.HOUVEMEDICAO = 'S' "
                         "THEN COALESCE((SELECT MAX(L2.DATAE) FROM VIEWLIQ L2 WHERE L2.FK_AJUSTE_MURAVE_EXECUCAO = "
                         "E.PK_AJUSTE_MURAVE_EXECUCAO" + db("L2") + "), E.DATAMEDICAO) END",
                         "E.DB") +
                   " END AS DTPREVISAO_ENVIO "
                   "FROM AJUSTE_MURAVE_EXECUCAO E "
                   "JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = E.FK_AJUSTE_MURAVE" + MesmaParticao("A", "E") +
                   " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = A.FK_CADLICITACAO" + MesmaParticao("CL", "E") +
                   " JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC" + MesmaParticao("C", "E") +
                   " LEFT JOIN CONTRATOS CT ON CT.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" + MesmaParticao("CT", "E") +
                   " LEFT JOIN DESPES D ON D.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE" + MesmaParticao("D", "E") +
                   " WHERE CL.ENVIOU_TCE = 'S' AND A.ENVIOU = 'S' AND E.ID_ANT IS NULL AND C.EMPRESA = A.EMPRESA "
                   "AND C.EMPRESA = :EMPRESA" + db("E");
        case TipoSelecao::DocFiscal:
        case TipoSelecao::Pag: {
            const bool pag = t == TipoSelecao::Pag;
            std::string r;
            for (int i = 0; i < 4; ++i) {
                const bool nota = i % 2 == 0, contrato = i < 2;
                const char* n = "N";
                std::string s = "SELECT ";
                const std::string ajusteMurave =
                    contrato ? "CASE WHEN A.INSTRUMENTO = 'C' THEN CT.AJUSTE_MURAVE ELSE D.AJUSTE_MURAVE END"
                             : "D.AJUSTE_MURAVE";
                const std::string documento =
                    std::string("CAST(") + (nota ? "N.NOTA" : "N.NUMDOC") + " AS VARCHAR(20)) AS DOCUMENTO, CAST(" +
                    (nota ? std::string("'Nota Fiscal'")
                          : std::string("CASE TRIM(N.TIPODOC) WHEN '1' THEN 'Recibo de Aluguel' WHEN '2' THEN 'Fatura "
                                        "Telefônica' WHEN '3' THEN 'Fatura de Energia Elétrica' WHEN '4' THEN 'Fatura "
                                        "de Água' WHEN '99' THEN 'Outros' END")) +
                    " AS VARCHAR(30)) AS TIPODOC";
                if (!pag) {
                    s += std::string("L.PK_VIEWLIQ, N.DB, L.FK_AJUSTE_MURAVE_EXECUCAO, L.AJUSTEEXEC, "
                                     "A.PK_AJUSTE_MURAVE AS FK_AJUSTE_MURAVE, ") +
                         ajusteMurave + " AS AJUSTE_MURAVE, A.NUMAJUSTE, N.LOTEENVIO_TCE, N.ENVIOU_TCE, N.DTENVIO_TCE, "
                         "N.UF_ORIGEM, L.PKEMP, L.NUMSUB, U.CODLO, U.NOME AS NOMECODLO, DD.EMPRESA, D.NEMPG, D.PROCLIC, "
                         "D.CONTRATO, E.NUMEROMEDICAO, " + documento + ", CAST(" +
                         (nota ? "'Nota Fiscal'" : "N.DESCR") + " AS VARCHAR(100)) AS DESCRICAO, CAST(" +
                         (nota ? "N.DTLAN" : "N.DATADOC") + " AS DATE) AS DTDOC, F.NOME AS NOMECREDOR, CAST(" +
                         (nota ? "N.VALOR" : "N.VALORDOC") + " AS NUMERIC(18,2)) AS VALORDOC, "
                         "CAST(L.VADEM AS NUMERIC(18,2)) AS VALORLIQ, L.ENVIOU_DOC_TCE, L.DTENVIO_DOC_TCE, "
                         "CAST(COALESCE(L.ENVIOU_TCE, 'N') AS VARCHAR(1)) AS ENVIOU_TCE_EXEC, " +
                         prazo("L.DATAE", "N.DB") + " AS DTPREVISAO_ENVIO FROM VIEWLIQ L";
                } else {
                    n = "PG";
                    s += std::string("S.PK_DESSUB, S.DB, S.LOTEENVIO_TCE, S.ENVIOU_TCE, S.DTENVIO_TCE, "
                                     "A.PK_AJUSTE_MURAVE AS FK_AJUSTE_MURAVE, E.PK_AJUSTE_MURAVE_EXECUCAO AS "
                                     "FK_AJUSTE_MURAVE_EXECUCAO, ") +
                         ajusteMurave + " AS AJUSTE_MURAVE, A.NUMAJUSTE, A.CODAJUSTE, L.AJUSTEEXEC, L.NUMSUB AS NUMLIQ, "
                         "O.ORDPGSEQ, PG.PKEMP, PG.NUMSUB, DD.EMPRESA, D.NEMPG, D.PROCLIC, D.CONTRATO, "
                         "CL.CODTCE AS CODLICITACAO, E.NUMEROMEDICAO, " + documento +
                         ", CAST(PG.DTPAG AS DATE) AS DTPAGO, CAST(PG.VAPAG AS NUMERIC(18,2)) AS VALORPAGO, "
                         "F.NOME AS NOMEFOR, " + prazo("PG.DTPAG", "PG.DB") + " AS DTPREVISAO_ENVIO "
                         "FROM VIEWVAPAG PG JOIN DESSUB S ON S.PK_DESSUB = PG.FK_DESSUB" + MesmaParticao("S", "PG") +
                         " JOIN VIEWLIQ L ON L.PK_VIEWLIQ = S.FK_VIEWLIQ" + MesmaParticao("L", "PG");
                }
                s += nota ? " JOIN NOTA N ON N.PKEMP = L.PKEMP AND N.NUMSUB = L.NUMSUB AND N.DB = L.DB"
                          : std::string(" JOIN VIEWLIQ_DOCFISCAL N ON N.FK_VIEWLIQ = L.PK_VIEWLIQ") +
                                MesmaParticao("N", "L");
                s += std::string(" JOIN DESPES D ON D.PK_DESPES = ") + (pag ? "PG.FK_DESPES" : "L.FK_DESPES") +
                     MesmaParticao("D", "L") + " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = D.FK_CADLICITACAO" +
                     MesmaParticao("CL", "D") + " JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS" +
                     MesmaParticao("DD", "D");
                s += contrato ? " JOIN CONTRATOS CT ON CT.PK_CONTRATOS = D.FK_CONTRATOS" + MesmaParticao("CT", "D") +
                                    " JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE" +
                                    MesmaParticao("A", "D")
                              : " JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = D.FK_AJUSTE_MURAVE" +
                                    MesmaParticao("A", "D");
                if (pag)
                    s += " JOIN SUBORD SO ON SO.FK_DESSUB = S.PK_DESSUB" + MesmaParticao("SO", "S") +
                         " JOIN ORDPAG O ON O.PK_ORDPAG = SO.FK_ORDPAG" + MesmaParticao("O", "S");
                s += " LEFT JOIN AJUSTE_MURAVE_EXECUCAO E ON E.FK_AJUSTE_MURAVE = A.PK_AJUSTE_MURAVE "
                     "AND E.PK_AJUSTE_MURAVE_EXECUCAO = L.FK_AJUSTE_MURAVE_EXECUCAO" + MesmaParticao("E", "L");
                if (!pag)
                    s += " LEFT JOIN TABUNIDADE U ON U.CODLO = COALESCE(NULLIF(TRIM(D.CODLO_ANT), ''), DD.CODLO)" +
                         MesmaParticao("U", "N") + " LEFT JOIN DESFOR F ON F.PK_DESFOR = D.FK_DESFOR";
                else
                    s += " LEFT JOIN DESFOR F ON F.PK_DESFOR = PG.FK_DESFOR";
                s += " WHERE D.ENVIOU_TCE = 'S' AND CL.ENVIOU_TCE = 'S' AND A.ENVIOU = 'S' AND DD.EMPRESA = A.EMPRESA";
                if (!pag)
                    s += " AND COALESCE(E.ENVIOU_TCE, 'N') = 'S' AND " + ano4("L.DATAE") + " = " + ExercicioDe("N") +
                         " AND L.VADEM > 0 AND ROUND(L.VADEM - COALESCE(L.ANULA, 0), 2) > 0";
                else
                    s += " AND L.ENVIOU_DOC_TCE = 'S' AND PG.VAPAG > 0";
                s += db(n);
                r += (i ? " UNION ALL " : "") + s;
            }
            return r;
        }
    }
    return {};
}

void TdmSelecaoLicit::Abre(TipoSelecao t) {
    if (t == TipoSelecao::Licitacao) return AbreLicitacoes();
    db::MemTable& cds = Cds(t);
    db::Query q(dm_.Conexao, "sql" + cds.Name());
    q.SetSQL(Sql(t));
    if (db::Param* p = q.FindParam("ANO")) {
        const std::string ano = dm_.CADCLI ? shell::SoNumeros(dm_.CADCLI->Exercicio()) : std::string();
        p->SetInteger(ano.empty() || ano.size() > 9 ? 0 : std::stoll(ano));
    }
    if (db::Param* p = q.FindParam("EMPRESA")) {
        const std::string e = shell::SoNumeros(_empresa);
        p->SetInteger(e.empty() || e.size() > 18 ? -1 : std::stoll(e));
    }
    q.Open();
    cds.Close();
    cds.ClearFilter();
    cds.CopyFrom(q);
    for (int i = 0; i < cds.FieldCount(); ++i) {
        db::Field& f = cds.FieldAt(i);
        f.SetRequired(false);
        f.SetReadOnly(false);
        if (f.Type() == db::FieldType::Decimal) f.SetDisplayFormat("#,##0.00");
    }
    if (filtros_[static_cast<int>(t)]) cds.SetFilter(filtros_[static_cast<int>(t)]);
    cds.First();
    if (De(t).detalhe) (this->*De(t).detalhe)();
}

void TdmSelecaoLicit::Filtra(TipoSelecao t, std::function<bool(db::Dataset&)> filtro) {
    filtros_[static_cast<int>(t)] = std::move(filtro);
    db::MemTable& cds = Cds(t);
    if (!cds.IsOpen()) return;
    cds.SetFilter(filtros_[static_cast<int>(t)]);
    cds.First();
    if (De(t).detalhe) (this->*De(t).detalhe)();
}

void TdmSelecaoLicit::Inicializa(TipoSelecao t) {
    const char* status = ColunaStatus(t);
    auto daEmpresa = [this](db::Dataset& ds) { return DaEmpresa(ds); };
    if (t == TipoSelecao::Licitacao) {
        CarregaUFESP();
        CarregaFeriados();
    }
    filtros_[static_cast<int>(t)] = nullptr;
    Abre(t);
    db::MemTable& cds = Cds(t);
    cds.SetFilter([=](db::Dataset& ds) { return daEmpresa(ds) && Trim(Texto(ds, status)) == "X"; });
    Contador(t) = cds.RecordCount();
    Filtra(t, CondicaoEstado(kNaoEnviados, status, daEmpresa));
}

void TdmSelecaoLicit::Recarrega(TipoSelecao t) {
    if (t == TipoSelecao::Licitacao) return Recarrega();
    db::MemTable& cds = Cds(t);
    const char* chave = Chave(t);
    db::Value valor, obra;
    if (cds.IsOpen() && !cds.IsEmpty()) {
        valor = cds.FieldByName(chave).AsValue();
        if (t == TipoSelecao::RegObra) obra = cds.FieldByName("PK_CADOBRA").AsValue();
    }
    Abre(t);
    if (std::holds_alternative<std::monostate>(valor)) return;
    for (cds.First(); !cds.Eof(); cds.Next())
        if (cds.FieldByName(chave).AsValue() == valor &&
            (t != TipoSelecao::RegObra || cds.FieldByName("PK_CADOBRA").AsValue() == obra))
            break;
    if (cds.Eof()) cds.First();
    if (De(t).detalhe) (this->*De(t).detalhe)();
}

// ---- detail rows ----

void TdmSelecaoLicit::CdsExecAfterScroll() {
    const bool vazio = !CdsExec.IsOpen() || CdsExec.IsEmpty();
    const bool enviada = !vazio && Trim(Texto(CdsExec, "ENVIOU_TCE")) == "S";
    db::Query q(dm_.Conexao, "sqlExecLiq");
    q.SetSQL(std::string("SELECT L.PK_VIEWLIQ, D.NEMPG, L.NUMSUB, L.DATAE, L.VENCI, L.VADEM FROM VIEWLIQ L "
                         "JOIN DESPES D ON D.PK_DESPES = L.FK_DESPES") + MesmaParticao("D", "L") +
             " WHERE L.FK_AJUSTE_MURAVE_EXECUCAO = :PK" + (enviada ? " AND L.ENVIOU_TCE = 'S'" : "") +
             dm_.FiltraDB("L", "AND") + " ORDER BY D.NEMPG, L.NUMSUB");
    q.ParamByName("PK").SetValue(vazio ? db::Value(std::int64_t{-1}) : CdsExec.FieldByName("PK_AJUSTE_MURAVE_EXECUCAO").AsValue());
    q.Open();
    CdsExecLiq.Close();
    CdsExecLiq.CopyFrom(q);
}

namespace {
const char* kEmpenhosDoContrato =
    "SELECT CT.AJUSTE_MURAVE, D.NEMPG, EXTRACT(YEAR FROM D.DATAE) AS ANOEMP, D.VADEM, F.NOME AS CREDOR "
    "FROM DESPES D JOIN DESFOR F ON F.PK_DESFOR = D.FK_DESFOR JOIN CONTRATOS CT ON CT.PK_CONTRATOS = D.FK_CONTRATOS "
    "JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE "
    "WHERE D.VADEM > 0 AND COALESCE(D.REFORCO, 'N') <> 'S' AND A.INSTRUMENTO = 'C'";
}

void TdmSelecaoLicit::CdsAjusteAfterScroll() {
    CdsAjusteEmp.Close();
    if (!CdsAjuste.IsOpen() || CdsAjuste.IsEmpty() || Trim(Texto(CdsAjuste, "NOMEINSTR")) != "CONTRATO") return;
    const bool enviado = Trim(Texto(CdsAjuste, "ENVIOU")) == "S";
    db::Query q(dm_.Conexao, "sqlAjusteEmp");
    q.SetSQL(std::string(kEmpenhosDoContrato) + MesmaParticao("CT", "D") + MesmaParticao("A", "D") +
             " AND COALESCE(TRIM(SUBSTRING(D.TERMO FROM 1 FOR 1)), '') = '' AND CT.FK_AJUSTE_MURAVE = :PK "
             "AND D.AJUSTE_MURAVE IS NULL" +
             (enviado ? " AND D.ENVIOU_TCE = 'S' AND D.ENVIO_TIPO_TCE = 'C'" : "") + dm_.FiltraDB("D", "AND") +
             " ORDER BY D.NEMPG");
    q.ParamByName("PK").SetValue(CdsAjuste.FieldByName("PK_AJUSTE_MURAVE").AsValue());
    q.Open();
    CdsAjusteEmp.CopyFrom(q);
}

void TdmSelecaoLicit::CdsAditivoAfterScroll() {
    const bool vazio = !CdsAditivo.IsOpen() || CdsAditivo.IsEmpty();
    const bool enviado = !vazio && Trim(Texto(CdsAditivo, "ENVIOU_TCE")) == "S";
    db::Query q(dm_.Conexao, "sqlTermoEmp");
    q.SetSQL(std::string(kEmpenhosDoContrato) + MesmaParticao("CT", "D") + MesmaParticao("A", "D") +
             " AND D.FK_CONTRATOSADITAMENTO = :PKT AND CT.FK_AJUSTE_MURAVE = :PKA" +
             (enviado ? " AND D.ENVIOU_TCE = 'S' AND D.ENVIO_TIPO_TCE = 'A'" : " AND COALESCE(D.ENVIOU_TCE, 'N') <> 'S'") +
             dm_.FiltraDB("D", "AND") + " ORDER BY D.NEMPG");
    q.ParamByName("PKT").SetValue(vazio ? db::Value(std::int64_t{-1})
                                        : CdsAditivo.FieldByName("PK_CONTRATOSADITAMENTO").AsValue());
    q.ParamByName("PKA").SetValue(vazio ? db::Value(std::int64_t{-1})
                                        : CdsAditivo.FieldByName("PK_AJUSTE_MURAVE").AsValue());
    q.Open();
    CdsTermoEmp.Close();
    CdsTermoEmp.CopyFrom(q);
}

// ---- marks ----

bool TdmSelecaoLicit::Marcavel(TipoSelecao t, const std::string& Campo) const {
    auto& self = const_cast<TdmSelecaoLicit&>(*this);
    db::MemTable& cds = self.Cds(t);
    const char* status = ColunaStatus(t);
    return cds.IsOpen() && !cds.IsEmpty() && Campo == status && Trim(Texto(cds, status)) != "S";
}

bool TdmSelecaoLicit::AtualizaStatus(TipoSelecao t, const std::string& Campo, bool grava) {
    if (!Marcavel(t, Campo)) return true;
    const bool marca = Trim(Texto(Cds(t), ColunaStatus(t))) != "X";
    if (marca && Contador(t) + 1 > kLimiteSelecao) return false;
    if (grava) GravaMarca(t, marca ? "X" : "N");
    return true;
}

void TdmSelecaoLicit::GravaMarca(TipoSelecao t, const std::string& novo) {
    db::MemTable& cds = Cds(t);
    const char* status = ColunaStatus(t);
    const bool eraMarcado = Trim(Texto(cds, status)) == "X";
    const db::Value pk = cds.FieldByName(Chave(t)).AsValue();
    db::Transaction tr(dm_.Conexao);
    db::TransactionGuard g(tr);
    db::Query q(dm_.Conexao, "sqlAtualiza");
    q.SetTransaction(&tr);
    q.SetSQL(std::string("UPDATE ") + Descritor(DestinoDe(t)).tabela + " SET " + status + " = :STATUS WHERE " +
             Chave(t) + " = :PK" + dm_.FiltraDB("", "AND"));
    q.ParamByName("STATUS").SetString(novo);
    q.ParamByName("PK").SetValue(pk);
    q.ExecSQL();
    g.Commit();
    cds.Edit();
    cds.FieldByName(status).SetString(novo);
    cds.Post();
    cds.CommitUpdates();
    const bool marcado = novo == "X";
    if (marcado && !eraMarcado) ++Contador(t);
    if (!marcado && eraMarcado) --Contador(t);
}

bool TdmSelecaoLicit::AtualizaStatusAjuste(const std::string& Campo) {
    if (Marcavel(TipoSelecao::Ajuste, Campo) && Trim(Texto(CdsAjuste, "ENVIOU")) != "X") {
        CdsAjusteAfterScroll();
        const std::string apto = Trim(Texto(CdsAjuste, "APTO_A_ENVIAR"));
        std::string msg;
        if (os::Maiusculas(Trim(Texto(CdsAjuste, "NOMEINSTR"))) == "CONTRATO" &&
            (!CdsAjusteEmp.IsOpen() || CdsAjusteEmp.IsEmpty()))
            msg = "A prestação de contas do ajuste de instrumento CONTRATO deve ser feito apenas quando existir "
                  "EMPENHO já realizado";
        else if (apto == "E")
            msg = "O ajuste não pode ser selecionado pois a licitação precisa ser enviada ao tribunal de contas antes "
                  "do ajuste";
        else if (apto == "D")
            msg = "O ajuste do tipo Empenho não pode ser selecionado pois não tem nenhum empenho vinculado";
        else if (apto == "V")
            msg = "O ajuste do tipo Empenho não pode ser selecionado pois o valor do empenho deve ser maior que zero";
        else if (apto == "C")
            msg = "O ajuste do tipo contrato não pode ser selecionado pois não tem nenhum contrato vinculado";
        else if (apto == "L")
            msg = "O ajuste do tipo contrato não pode ser selecionado pois não tem nenhuma licitação gerada pelo "
                  "contrato";
        if (!msg.empty()) {
            shell::MostraMensagem(msg, ui::TipoDialogo::Informacao, {ui::Botao::OK});
            return true;
        }
    }
    return AtualizaStatus(TipoSelecao::Ajuste, Campo, true);
}
bool TdmSelecaoLicit::AtualizaStatusEmpenho(const std::string& Campo) {
    return AtualizaStatus(TipoSelecao::Empenho, Campo, true);
}
bool TdmSelecaoLicit::AtualizaStatusAditivo(const std::string& Campo) {
    return AtualizaStatus(TipoSelecao::Aditivo, Campo, true);
}
bool TdmSelecaoLicit::AtualizaStatusRegObra(const std::string& Campo) {
    return AtualizaStatus(TipoSelecao::RegObra, Campo, true);
}
bool TdmSelecaoLicit::AtualizaStatusPag(const std::string& Campo) { return AtualizaStatus(TipoSelecao::Pag, Campo, true); }
bool TdmSelecaoLicit::AtualizaStatusExec(const std::string& Campo) {
    return AtualizaStatus(TipoSelecao::Exec, Campo, false);
}
bool TdmSelecaoLicit::AtualizaStatusDoc(const std::string& Campo) {
    return AtualizaStatus(TipoSelecao::DocFiscal, Campo, false);
}

std::int64_t TdmSelecaoLicit::DocumentosDaLiquidacao(const std::string& pkemp, const std::string& numsub) {
    std::int64_t total = 0;
    for (const char* tabela : {"NOTA", "VIEWLIQ_DOCFISCAL"}) {
        db::Query q(dm_.Conexao, "QrAtualiza");
        q.SetSQL(std::string("SELECT COUNT(*) AS QTD FROM ") + tabela + " WHERE PKEMP = :PKEMP AND NUMSUB = :NUMSUB" +
                 dm_.FiltraDB("", "AND"));
        q.ParamByName("PKEMP").SetString(pkemp);
        q.ParamByName("NUMSUB").SetString(numsub);
        q.Open();
        total += q.FieldByName("QTD").AsInt64();
    }
    return total;
}

// ---- manual sending ----

namespace {
// Runs one statement in `tr` with its values bound.
void Executa(db::Connection& c, db::Transaction& tr, const std::string& sql,
             const std::vector<std::pair<const char*, db::Value>>& valores) {
    db::Query q(c, "sqlAtualiza");
    q.SetTransaction(&tr);
    q.SetSQL(sql);
    for (const auto& [nome, v] : valores) q.ParamByName(nome).SetValue(v);
    q.ExecSQL();
}
db::Value V(const std::string& s) { return db::Value(s); }
// The status, date and batch of the current row's own record.
std::string SqlEnviado(DestinoEnvio d, const char* chave, const std::string& particao, const char* outras = "") {
    return std::string("UPDATE ") + Descritor(d).tabela + " SET " + ColunaEnvio(d, CampoEnvio::Status) + " = 'S', " +
           ColunaEnvio(d, CampoEnvio::Data) + " = :DATA, " + ColunaEnvio(d, CampoEnvio::Lote) + " = :LOTE" + outras + " WHERE " +
           chave + " = :PK" + particao;
}
// Marks the current row of kind `t` as sent, with the date and batch.
void EnviaProprio(db::Connection& c, db::Transaction& tr, db::Dataset& cds, TipoSelecao t, const std::string& particao,
                  const std::string& lote, const std::string& hoje, const char* outras = "") {
    Executa(c, tr, SqlEnviado(De(t).destino, De(t).chave, particao, outras),
            {{"DATA", V(hoje)}, {"LOTE", V(lote)}, {"PK", cds.FieldByName(De(t).chave).AsValue()}});
}
}  // namespace

bool TdmSelecaoLicit::Bloqueia(
    TipoSelecao t, const std::function<void(db::Transaction&, const std::string&, const std::string&)>& escreve) {
    LimparMsgs();
    db::MemTable& cds = Cds(t);
    if (!cds.IsOpen() || cds.IsEmpty()) return true;
    const char* status = t == TipoSelecao::DocFiscal ? "ENVIOU_TCE" : ColunaStatus(t);  // the document's own status
    if (Trim(Texto(cds, status)) == "S") {
        MsgErro = De(t).jaEnviado;
        return false;
    }
    bool ok = true;
    try {
        db::Transaction tr(dm_.Conexao);
        TContadoresEnvio::Reserva(tr, {De(t).lote});
        tr.Start();
        TContadoresEnvio contadores(tr, Particao());
        const std::string lote = std::to_string(contadores.Proximo(De(t).lote));
        if (escreve)
            escreve(tr, lote, Hoje());
        else
            EnviaProprio(dm_.Conexao, tr, cds, t, dm_.FiltraDB("", "AND"), lote, Hoje());
        tr.Commit();
    } catch (const std::exception& e) {
        MsgErro = MensagemFalha(e);
        ok = false;
    }
    Recarrega(t);
    return ok;
}

bool TdmSelecaoLicit::BloqueiaLicitacao() {
    return Bloqueia(TipoSelecao::Licitacao,
                    [this](db::Transaction& tr, const std::string& lote, const std::string& hoje) {
                        // the bid register's copy first, then the bid, which records that its copy was written
                        const std::string pkCadlic = Trim(Texto(CdsLic, "PK_CADLIC"));
                        const std::string p = dm_.FiltraDB("", "AND");
                        if (!pkCadlic.empty())
                            Executa(dm_.Conexao, tr, SqlEnviado(DestinoEnvio::LicitacaoCadastro, "PK_CADLIC", p),
                                    {{"DATA", V(hoje)}, {"LOTE", V(lote)}, {"PK", V(pkCadlic)}});
                        EnviaProprio(dm_.Conexao, tr, CdsLic, TipoSelecao::Licitacao, p, lote, hoje,
                                     pkCadlic.empty() ? "" : ", CADLIC = 'S'");
                    });
}

// The kinds that write only their own record.
bool TdmSelecaoLicit::BloqueiaAjuste() { return Bloqueia(TipoSelecao::Ajuste); }
bool TdmSelecaoLicit::BloqueiaEmp() { return Bloqueia(TipoSelecao::Empenho); }
bool TdmSelecaoLicit::BloqueiaObra() { return Bloqueia(TipoSelecao::RegObra); }
bool TdmSelecaoLicit::BloqueiaPag() { return Bloqueia(TipoSelecao::Pag); }
bool TdmSelecaoLicit::BloqueiaAdt() {
    return Bloqueia(
        TipoSelecao::Aditivo,
        [this](db::Transaction& tr, const std::string& lote, const std::string& hoje) {
            const std::string contrato = Trim(Texto(CdsAditivo, "CONTRATO")), termo = Trim(Texto(CdsAditivo, "TERMO"));
            if (!contrato.empty() && !termo.empty())
                Executa(dm_.Conexao, tr,
                        "UPDATE DESPES D SET D.ENVIOU_TCE = 'S', D.DTENVIO_TCE = :DATA, D.LOTEENVIO_TCE = :LOTE "
                        "WHERE TRIM(D.CONTRATO) = :CONTRATO AND TRIM(D.TERMO) = :TERMO "
                        "AND COALESCE(TRIM(D.ENVIOU_TCE), 'N') IN ('N', '') "
                        "AND EXISTS (SELECT 1 FROM CADLICITACAO CL WHERE CL.PK_CADLICITACAO = D.FK_CADLICITACAO "
                        "AND CL.ENVIOU_TCE = 'S'" + dm_.FiltraDB("CL", "AND") + ") "
                        "AND NOT EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO T WHERE T.PK_CONTRATOSADITAMENTO = "
                        "D.FK_CONTRATOSADITAMENTO AND T.ENVIOU_TCE = 'S'" + dm_.FiltraDB("T", "AND") + ") "
                        "AND EXISTS (SELECT 1 FROM DESDIS DD WHERE DD.PK_DESDIS = D.FK_DESDIS" +
                            dm_.FiltraDB("DD", "AND") + ") "
                        "AND EXISTS (SELECT 1 FROM CONTRATOS CT JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = "
                        "CT.FK_AJUSTE_MURAVE WHERE CT.PK_CONTRATOS = D.FK_CONTRATOS AND A.INSTRUMENTO = 'C'" +
                            dm_.FiltraDB("CT", "AND") + ") "
                        "AND ROUND(D.VADEM - COALESCE(D.ANULA, 0), 2) > 0" + dm_.FiltraDB("D", "AND"),
                        {{"DATA", V(hoje)}, {"LOTE", V(lote)}, {"CONTRATO", V(contrato)}, {"TERMO", V(termo)}});
            EnviaProprio(dm_.Conexao, tr, CdsAditivo, TipoSelecao::Aditivo, dm_.FiltraDB("", "AND"), lote, hoje);
        });
}

bool TdmSelecaoLicit::BloqueiaExec() {
    return Bloqueia(TipoSelecao::Exec,
                    [this](db::Transaction& tr, const std::string& lote, const std::string& hoje) {
                        if (CdsExecLiq.IsOpen())
                            for (CdsExecLiq.First(); !CdsExecLiq.Eof(); CdsExecLiq.Next())
                                Executa(dm_.Conexao, tr,
                                        SqlEnviado(DestinoEnvio::LiquidacaoExecucao, "PK_VIEWLIQ", dm_.FiltraDB("", "AND")),
                                        {{"DATA", V(hoje)}, {"LOTE", V(lote)},
                                         {"PK", CdsExecLiq.FieldByName("PK_VIEWLIQ").AsValue()}});
                        EnviaProprio(dm_.Conexao, tr, CdsExec, TipoSelecao::Exec, dm_.FiltraDB("", "AND"), lote, hoje);
                    });
}

bool TdmSelecaoLicit::BloqueiaDoc() {
    if (CdsDocFiscal.IsOpen() && !CdsDocFiscal.IsEmpty() &&
        (Trim(Texto(CdsDocFiscal, "PKEMP")).empty() || Trim(Texto(CdsDocFiscal, "NUMSUB")).empty())) {
        LimparMsgs();
        return true;
    }
    return Bloqueia(TipoSelecao::DocFiscal,
                    [this](db::Transaction& tr, const std::string& lote, const std::string& hoje) {
                        const db::Value pkemp = V(Trim(Texto(CdsDocFiscal, "PKEMP"))),
                                        numsub = V(Trim(Texto(CdsDocFiscal, "NUMSUB"))),
                                        pk = CdsDocFiscal.FieldByName("PK_VIEWLIQ").AsValue();
                        const std::string p = dm_.FiltraDB("", "AND");
                        Executa(dm_.Conexao, tr,
                                "UPDATE NOTA SET ENVIOU_TCE = 'S', DTENVIO_TCE = :DATA, LOTEENVIO_TCE = :LOTE "
                                "WHERE PKEMP = :PKEMP AND NUMSUB = :NUMSUB" + p,
                                {{"DATA", V(hoje)}, {"LOTE", V(lote)}, {"PKEMP", pkemp}, {"NUMSUB", numsub}});
                        Executa(dm_.Conexao, tr,
                                "UPDATE VIEWLIQ_DOCFISCAL SET ENVIOU_TCE = 'S', DTENVIO_TCE = :DATA, "
                                "LOTEENVIO_TCE = :LOTE WHERE FK_VIEWLIQ = :PK" + p,
                                {{"DATA", V(hoje)}, {"LOTE", V(lote)}, {"PK", pk}});
                        EnviaProprio(dm_.Conexao, tr, CdsDocFiscal, TipoSelecao::DocFiscal, p, lote, hoje);
                    });
}


// ---- unlocking ----

namespace {
// The current row's value of a column; null on an empty view.
db::Value Atual(db::MemTable& c, const char* campo) {
    return !c.IsOpen() || c.IsEmpty() ? db::Value() : c.FieldByName(campo).AsValue();
}
// The current row's text of a column; empty on an empty view.
std::string TextoAtual(db::MemTable& c, const char* campo) {
    return !c.IsOpen() || c.IsEmpty() ? std::string() : Texto(c, campo);
}
std::string PerguntaUnica(const char* registro, const std::string& identificacao) {
    return std::string("Deseja desbloquear apenas ") + registro + " \"" + identificacao + "\" selecionado?";
}
// Takes a record's send back: its status to `status` ("NULL" or "'N'"), its date and batch to null; `resto` is
// the WHERE (and any column written after the batch).
std::string SqlDesfaz(DestinoEnvio d, const char* status, const std::string& resto) {
    return std::string("UPDATE ") + Descritor(d).tabela + " SET " + ColunaEnvio(d, CampoEnvio::Status) + " = " +
           status + ", " + ColunaEnvio(d, CampoEnvio::Data) + " = NULL, " + ColunaEnvio(d, CampoEnvio::Lote) +
           " = NULL" + resto;
}
}  // namespace

// The unlock of one kind: the texts from the kinds' table, the checks and resets its own.
struct TdmSelecaoLicit::Desbloqueio {
    Desbloqueio(TdmSelecaoLicit& s, TipoSelecao t)
        : tipo(t), naoEnviado(De(t).naoEnviado), colunaLote(ColunaEnvio(De(t).destino, CampoEnvio::Lote)),
          abertura(De(t).abertura), frase(De(t).frase) {
        if (De(t).campoUnico) perguntaUnica = PerguntaUnica(De(t).unico, TextoAtual(s.Cds(t), De(t).campoUnico));
    }
    TipoSelecao tipo;
    const char* naoEnviado;                      // the row is not sent
    std::function<std::string()> dependente;     // the refusal of a sent dependant, or empty
    const char* colunaLote;                      // the row's batch column
    std::string tabelaConta;                     // FROM and WHERE of the batch count (":LOTE" the batch)
    std::string abertura;                        // "Deseja desbloquear os "
    const char* frase;                           // "processos licitatórios"
    std::function<std::string(const std::string&)> checaLote;  // the batch's refusal, or empty
    std::function<void(db::Transaction&, const std::string&)> resetLote;
    std::string perguntaUnica;                   // the single question (opening, quotes, identification)
    std::function<void(db::Transaction&)> resetUnico;
};

bool TdmSelecaoLicit::Desbloqueia(const Desbloqueio& d) {
    LimparMsgs();
    db::MemTable& cds = Cds(d.tipo);
    if (!cds.IsOpen() || cds.IsEmpty() || Trim(Texto(cds, ColunaStatus(d.tipo))) != "S") {
        MsgErro = d.naoEnviado;
        return false;
    }
    if (d.dependente) {
        const std::string m = d.dependente();
        if (!m.empty()) {
            MsgErro = m;
            return false;
        }
    }
    const std::string lote = Trim(Texto(cds, d.colunaLote));
    bool emLote = false;
    if (!lote.empty()) {
        db::Query q(dm_.Conexao, "cdsBusca_1");
        q.SetSQL("SELECT COUNT(*) AS QTD FROM " + d.tabelaConta);
        q.ParamByName("LOTE").SetString(lote);
        q.Open();
        const std::int64_t qtd = q.FieldByName("QTD").AsInt64();
        if (qtd >= 2) {
            const std::string pergunta = d.abertura + "\"" + std::to_string(qtd) + "\" " + d.frase +
                                         " do Lote de Geração Número \"" + lote + "\"?";
            if (shell::PerguntaMensagem(pergunta, ui::TipoDialogo::Confirmacao, {ui::Botao::Sim, ui::Botao::Nao},
                                        ui::Botao::Nao) == ui::ResultadoModal::Sim)
                emLote = true;
            else if (shell::PerguntaMensagem(d.perguntaUnica, ui::TipoDialogo::Confirmacao,
                                             {ui::Botao::Sim, ui::Botao::Nao},
                                             ui::Botao::Nao) != ui::ResultadoModal::Sim)
                return true;
        }
    }
    if (emLote && d.checaLote) {
        const std::string m = d.checaLote(lote);
        if (!m.empty()) {
            MsgErro = m;
            return false;
        }
    }
    bool ok = true;
    try {
        db::Transaction tr(dm_.Conexao);
        db::TransactionGuard g(tr);
        if (emLote)
            d.resetLote(tr, lote);
        else
            d.resetUnico(tr);
        g.Commit();
    } catch (const std::exception& e) {
        MsgErro = MensagemFalha(e);
        ok = false;
    }
    Recarrega(d.tipo);
    return ok;
}

namespace {
std::string NaoPermitido(const std::string& segunda) { return "Desbloqueio não permitido!!!" + Cr() + segunda; }
}  // namespace

// The first row of a check (its fields by name), or none.
namespace {
bool Existe(db::Connection& c, const std::string& sql, const std::vector<std::pair<const char*, db::Value>>& valores,
            std::vector<std::string>* linhas = nullptr) {
    db::Query q(c, "FDAux");
    q.SetSQL(sql);
    for (const auto& [nome, v] : valores) q.ParamByName(nome).SetValue(v);
    q.Open();
    if (linhas)
        for (q.First(); !q.Eof(); q.Next())
            linhas->push_back("Empenho: " + Texto(q, "NEMPG") + "/" + Texto(q, "NUMSUB") + Cr());
    return !q.IsEmpty();
}
db::Value Entidade(const std::string& empresa) {
    const std::string e = shell::SoNumeros(empresa);
    return db::Value(static_cast<std::int64_t>(e.empty() || e.size() > 18 ? -1 : std::stoll(e)));
}
}  // namespace

bool TdmSelecaoLicit::DesbloqueiaLicitacao() {
    const db::Value pk = Atual(CdsLic, "PK_CADLICITACAO");
    const std::string pkCadlic = Trim(TextoAtual(CdsLic, "PK_CADLIC"));
    const std::string p = dm_.FiltraDB("", "AND");
    const std::string ajustes = "Existem Ajustes - Contrato/Empenho enviados ao TCE!!!";
    Desbloqueio d(*this, TipoSelecao::Licitacao);
    d.dependente = [this, pk, ajustes]() -> std::string {
        if (Existe(dm_.Conexao,
                   "SELECT FIRST 1 A.PK_AJUSTE_MURAVE FROM AJUSTE_MURAVE A WHERE A.FK_CADLICITACAO = :PK "
                   "AND A.ENVIOU = 'S'" + dm_.FiltraDB("A", "AND"),
                   {{"PK", pk}}))
            return NaoPermitido(ajustes);
        return {};
    };
    d.tabelaConta = "CADLICITACAO WHERE LOTEENVIO_TCE = :LOTE" + p;
    d.checaLote = [this, ajustes](const std::string& lote) -> std::string {
        db::Query q(dm_.Conexao, "QrAtualiza");
        q.SetSQL("SELECT FIRST 1 C.PROCLIC FROM AJUSTE_MURAVE A "
                 "JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = A.FK_CADLICITACAO "
                 "LEFT JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC "
                 "WHERE CL.LOTEENVIO_TCE = :LOTE AND A.ENVIOU = 'S'" + dm_.FiltraDB("CL", "AND") +
                 dm_.FiltraDB("A", "AND"));
        q.ParamByName("LOTE").SetString(lote);
        q.Open();
        if (q.Eof()) return {};
        return "Processo Licitatório: " + Texto(q, "PROCLIC") + Cr() + NaoPermitido(ajustes);
    };
    // the bid's reset writes CADLIC = 'S' before its send columns, the single one after them
    d.resetLote = [this, p](db::Transaction& tr, const std::string& lote) {
        Executa(dm_.Conexao, tr,
                "UPDATE CADLICITACAO SET CADLIC = 'S', ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL "
                "WHERE LOTEENVIO_TCE = :LOTE" + p,
                {{"LOTE", V(lote)}});
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::LicitacaoCadastro, "NULL", " WHERE LOTEENVIO_TCE = :LOTE" + p),
                {{"LOTE", V(lote)}});
    };
    d.resetUnico = [this, p, pk, pkCadlic](db::Transaction& tr) {
        Executa(dm_.Conexao, tr,
                SqlDesfaz(DestinoEnvio::Licitacao, "NULL",
                          std::string(pkCadlic.empty() ? "" : ", CADLIC = 'S'") + " WHERE PK_CADLICITACAO = :PK" + p),
                {{"PK", pk}});
        if (!pkCadlic.empty())
            Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::LicitacaoCadastro, "NULL", " WHERE PK_CADLIC = :PK" + p),
                    {{"PK", V(pkCadlic)}});
    };
    return Desbloqueia(d);
}

bool TdmSelecaoLicit::DesbloqueiaAjuste() {
    db::MemTable& c = CdsAjuste;
    const bool vazio = !c.IsOpen() || c.IsEmpty();
    const db::Value pk = Atual(c, "PK_AJUSTE_MURAVE");
    const bool contrato = !vazio && os::Maiusculas(Trim(Texto(c, "NOMEINSTR"))).rfind("C", 0) == 0;
    const std::string p = dm_.FiltraDB("", "AND");
    // the key of the adjustment's first contract, read before the questions
    db::Value primeiroContrato;
    if (!vazio && contrato) {
        db::Query q(dm_.Conexao, "sqlBusca");
        q.SetSQL("SELECT FIRST 1 PK_CONTRATOS FROM CONTRATOS WHERE FK_AJUSTE_MURAVE = :PK" + p);
        q.ParamByName("PK").SetValue(pk);
        q.Open();
        if (!q.Eof()) primeiroContrato = q.FieldByName("PK_CONTRATOS").AsValue();
    }
    Desbloqueio d(*this, TipoSelecao::Ajuste);
    d.dependente = [this, pk]() -> std::string {
        if (Existe(dm_.Conexao,
                   "SELECT FIRST 1 T.PK_CONTRATOSADITAMENTO FROM CONTRATOSADITAMENTO T JOIN CONTRATOS CT ON "
                   "CT.PK_CONTRATOS = T.FK_CONTRATOS" + MesmaParticao("CT", "T") +
                       " WHERE CT.FK_AJUSTE_MURAVE = :PK AND CT.EMPRESA = :EMPRESA AND T.ENVIOU_TCE = 'S'" +
                       dm_.FiltraDB("T", "AND"),
                   {{"PK", pk}, {"EMPRESA", Entidade(_empresa)}}))
            return NaoPermitido("Existem Aditamentos enviados ao TCE!!!");
        for (const char* ligacao : {"JOIN CONTRATOS CT ON CT.PK_CONTRATOS = D.FK_CONTRATOS AND CT.FK_AJUSTE_MURAVE = :PK "
                                    "JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE",
                                    "JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = D.FK_AJUSTE_MURAVE "
                                    "AND D.FK_AJUSTE_MURAVE = :PK"}) {
            std::vector<std::string> linhas;
            Existe(dm_.Conexao,
                   std::string("SELECT D.NEMPG, L.NUMSUB FROM VIEWLIQ L JOIN DESPES D ON D.PK_DESPES = L.FK_DESPES") +
                       MesmaParticao("D", "L") + " JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS " + ligacao +
                       " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = D.FK_CADLICITACAO "
                       "JOIN AJUSTE_MURAVE_EXECUCAO E ON E.PK_AJUSTE_MURAVE_EXECUCAO = L.FK_AJUSTE_MURAVE_EXECUCAO "
                       "WHERE CL.ENVIOU_TCE = 'S' AND A.ENVIOU = 'S' AND D.ENVIOU_TCE = 'S' AND L.ENVIOU_TCE = 'S' "
                       "AND E.ENVIOU_TCE = 'S'" + dm_.FiltraDB("L", "AND"),
                   {{"PK", pk}}, &linhas);
            if (!linhas.empty()) {
                std::string m = NaoPermitido("Existem Liquidações enviadas ao TCE!!!") + Cr();
                for (const auto& l : linhas) m += l;
                return m;
            }
        }
        if (Existe(dm_.Conexao,
                   "SELECT FIRST 1 D.PK_DESPES FROM DESPES D JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS" +
                       MesmaParticao("DD", "D") + " JOIN CONTRATOS CT ON CT.PK_CONTRATOS = D.FK_CONTRATOS" +
                       MesmaParticao("CT", "D") +
                       " WHERE CT.FK_AJUSTE_MURAVE = :PK AND DD.EMPRESA = :EMPRESA AND D.ENVIOU_TCE = 'S' "
                       "AND COALESCE(NULLIF(TRIM(D.ENVIO_TIPO_TCE), ''), 'A') <> 'C'" + dm_.FiltraDB("D", "AND"),
                   {{"PK", pk}, {"EMPRESA", Entidade(_empresa)}}))
            return NaoPermitido("Existem Empenhos enviados ao TCE!!!");
        return {};
    };
    d.tabelaConta = "AJUSTE_MURAVE WHERE LOTEENVIO_TCE = :LOTE" + p;
    const std::string tipoEnvio = contrato ? "C" : "E";
    d.resetLote = [this, p, contrato, tipoEnvio](db::Transaction& tr, const std::string& lote) {
        // the commitments sent with the batch's adjustments first, while the adjustments still carry the batch
        Executa(dm_.Conexao, tr,
                "UPDATE DESPES D SET D.ENVIOU_TCE = 'N', D.DTENVIO_TCE = NULL, D.ENVIO_TIPO_TCE = NULL "
                "WHERE D.ENVIOU_TCE = 'S' AND D.LOTEENVIO_TCE = :LOTE AND D.ENVIO_TIPO_TCE = :TIPO AND " +
                    std::string(contrato ? "D.FK_CONTRATOS IN (SELECT CT.PK_CONTRATOS FROM CONTRATOS CT JOIN "
                                           "AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE WHERE "
                                           "A.LOTEENVIO_TCE = :LOTE" + dm_.FiltraDB("A", "AND") + ")"
                                         : "D.FK_AJUSTE_MURAVE IN (SELECT A.PK_AJUSTE_MURAVE FROM AJUSTE_MURAVE A "
                                           "WHERE A.LOTEENVIO_TCE = :LOTE" + dm_.FiltraDB("A", "AND") + ")") +
                    dm_.FiltraDB("D", "AND"),
                {{"LOTE", V(lote)}, {"TIPO", V(tipoEnvio)}});
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::Ajuste, "'N'", " WHERE LOTEENVIO_TCE = :LOTE" + p),
                {{"LOTE", V(lote)}});
    };
    d.resetUnico = [this, p, pk, contrato, primeiroContrato, tipoEnvio](db::Transaction& tr) {
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::Ajuste, "'N'", " WHERE PK_AJUSTE_MURAVE = :PK" + p),
                {{"PK", pk}});
        Executa(dm_.Conexao, tr,
                std::string("UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL WHERE ") +
                    (contrato ? "FK_CONTRATOS" : "FK_AJUSTE_MURAVE") +
                    " = :PK AND ENVIOU_TCE = 'S' AND ENVIO_TIPO_TCE = :TIPO" + p,
                {{"PK", contrato ? primeiroContrato : pk}, {"TIPO", V(tipoEnvio)}});
    };
    return Desbloqueia(d);
}

bool TdmSelecaoLicit::DesbloqueiaAditivo() {
    const std::string p = dm_.FiltraDB("", "AND");
    Desbloqueio d(*this, TipoSelecao::Aditivo);
    d.tabelaConta = "CONTRATOSADITAMENTO T JOIN CONTRATOS CT ON CT.PK_CONTRATOS = T.FK_CONTRATOS" +
                    MesmaParticao("CT", "T") +
                    " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = CT.FK_CADLICITACAO" + MesmaParticao("CL", "T") +
                    " JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE AND A.FK_CADLICITACAO = "
                    "CT.FK_CADLICITACAO" + MesmaParticao("A", "T") + " WHERE T.LOTEENVIO_TCE = :LOTE" +
                    dm_.FiltraDB("T", "AND");
    d.resetLote = [this, p](db::Transaction& tr, const std::string& lote) {
        Executa(dm_.Conexao, tr,
                "UPDATE DESPES D SET D.ENVIOU_TCE = NULL, D.DTENVIO_TCE = NULL, D.LOTEENVIO_TCE = NULL "
                "WHERE D.LOTEENVIO_TCE = :LOTE AND D.ENVIO_TIPO_TCE = 'A' AND D.FK_CONTRATOSADITAMENTO IN (SELECT "
                "T.PK_CONTRATOSADITAMENTO FROM CONTRATOSADITAMENTO T WHERE T.LOTEENVIO_TCE = :LOTE" +
                    dm_.FiltraDB("T", "AND") + ")" + dm_.FiltraDB("D", "AND"),
                {{"LOTE", V(lote)}});
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::Aditamento, "NULL", " WHERE LOTEENVIO_TCE = :LOTE" + p),
                {{"LOTE", V(lote)}});
    };
    const db::Value pk = Atual(CdsAditivo, "PK_CONTRATOSADITAMENTO");
    const db::Value pkContrato = Atual(CdsAditivo, "PK_CONTRATOS");
    d.resetUnico = [this, p, pk, pkContrato](db::Transaction& tr) {
        Executa(dm_.Conexao, tr,
                SqlDesfaz(DestinoEnvio::Aditamento, "'N'", " WHERE PK_CONTRATOSADITAMENTO = :PK" + p), {{"PK", pk}});
        Executa(dm_.Conexao, tr,
                "UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL, LOTEENVIO_TCE = NULL "
                "WHERE FK_CONTRATOS = :CT AND FK_CONTRATOSADITAMENTO = :PK AND ENVIOU_TCE = 'S' "
                "AND ENVIO_TIPO_TCE = 'A'" + p,
                {{"CT", pkContrato}, {"PK", pk}});
    };
    return Desbloqueia(d);
}

bool TdmSelecaoLicit::DesbloqueiaEmpenho() {
    const std::string p = dm_.FiltraDB("", "AND");
    const db::Value pk = Atual(CdsEmpenho, "PK_DESPES");
    // The batch of the commitments tab: its own commitments, never those sent with a contract or an amendment,
    // nor those a commitment adjustment sent ("E" too) in its batch of the same number.
    const std::string proprios =
        " AND COALESCE(D.ENVIO_TIPO_TCE, '') NOT IN ('C', 'A') AND NOT (COALESCE(D.ENVIO_TIPO_TCE, '') = 'E' AND "
        "EXISTS (SELECT 1 FROM AJUSTE_MURAVE AJ WHERE AJ.PK_AJUSTE_MURAVE = D.FK_AJUSTE_MURAVE AND AJ.INSTRUMENTO = "
        "'E' AND TRIM(AJ.LOTEENVIO_TCE) = :LOTE" + dm_.FiltraDB("AJ", "AND") + "))";
    // the commitment's liquidations sent: of the row, or of the batch
    const std::string liquidacoes =
        "SELECT FIRST 1 L.PK_VIEWLIQ FROM VIEWLIQ L JOIN DESPES D ON D.PK_DESPES = L.FK_DESPES" +
        MesmaParticao("D", "L") + " JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS" + MesmaParticao("DD", "L");
    Desbloqueio d(*this, TipoSelecao::Empenho);
    d.dependente = [this, pk, liquidacoes]() -> std::string {
        if (Existe(dm_.Conexao, liquidacoes + " WHERE L.FK_DESPES = :PK AND L.ENVIOU_TCE = 'S'" + dm_.FiltraDB("L", "AND"),
                   {{"PK", pk}}))
            return NaoPermitido("Existem Liquidações enviadas ao TCE!!!");
        return {};
    };
    d.tabelaConta = "DESPES D WHERE D.LOTEENVIO_TCE = :LOTE" + proprios + dm_.FiltraDB("D", "AND");
    d.checaLote = [this, proprios, liquidacoes](const std::string& lote) -> std::string {
        if (Existe(dm_.Conexao,
                   liquidacoes + " WHERE D.LOTEENVIO_TCE = :LOTE AND L.ENVIOU_TCE = 'S'" + proprios +
                       dm_.FiltraDB("L", "AND"),
                   {{"LOTE", V(lote)}}))
            return NaoPermitido("Existem Liquidações enviadas ao TCE!!!");
        return {};
    };
    d.resetLote = [this, proprios](db::Transaction& tr, const std::string& lote) {
        Executa(dm_.Conexao, tr,
                "UPDATE DESPES D SET D.ENVIOU_TCE = NULL, D.DTENVIO_TCE = NULL, D.LOTEENVIO_TCE = NULL "
                "WHERE D.LOTEENVIO_TCE = :LOTE" + proprios + dm_.FiltraDB("D", "AND"),
                {{"LOTE", V(lote)}});
    };
    d.resetUnico = [this, p, pk](db::Transaction& tr) {
        Executa(dm_.Conexao, tr,
                "UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL, LOTEENVIO_TCE = NULL "
                "WHERE PK_DESPES = :PK" + p,
                {{"PK", pk}});
    };
    return Desbloqueia(d);
}

bool TdmSelecaoLicit::DesbloqueiaRegObra() {
    const std::string p = dm_.FiltraDB("", "AND");
    const db::Value pk = Atual(CdsRegObra, "PK_AJUSTE_MURAVE");
    Desbloqueio d(*this, TipoSelecao::RegObra);
    d.tabelaConta = "AJUSTE_MURAVE WHERE LOTEENVIO_TCE_CADOBRA = :LOTE" + p;
    // the works register takes its status back to null for the single row too
    d.resetLote = [this, p](db::Transaction& tr, const std::string& lote) {
        Executa(dm_.Conexao, tr,
                SqlDesfaz(DestinoEnvio::RegistroObra, "NULL", " WHERE LOTEENVIO_TCE_CADOBRA = :LOTE" + p),
                {{"LOTE", V(lote)}});
    };
    d.resetUnico = [this, p, pk](db::Transaction& tr) {
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::RegistroObra, "NULL", " WHERE PK_AJUSTE_MURAVE = :PK" + p),
                {{"PK", pk}});
    };
    return Desbloqueia(d);
}

bool TdmSelecaoLicit::DesbloqueiaExec() {
    const std::string p = dm_.FiltraDB("", "AND");
    const db::Value pk = Atual(CdsExec, "PK_AJUSTE_MURAVE_EXECUCAO");
    const db::Value id = Atual(CdsExec, "ID");
    const std::string notas = "SELECT FIRST 1 N.PK_NOTA FROM NOTA N JOIN VIEWLIQ L ON L.PKEMP = N.PKEMP AND "
                              "L.NUMSUB = N.NUMSUB AND L.DB = N.DB JOIN DESPES D ON D.PK_DESPES = L.FK_DESPES" +
                              MesmaParticao("D", "N") + " JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS" +
                              MesmaParticao("DD", "N");
    Desbloqueio d(*this, TipoSelecao::Exec);
    d.dependente = [this, notas, id]() -> std::string {
        if (Existe(dm_.Conexao, notas + " WHERE L.AJUSTEEXEC = :ID AND N.ENVIOU_TCE = 'S'" + dm_.FiltraDB("N", "AND"),
                   {{"ID", id}}))
            return NaoPermitido("Existem Notas Fiscais enviadas ao TCE!!!");
        return {};
    };
    d.tabelaConta = "AJUSTE_MURAVE_EXECUCAO WHERE LOTEENVIO_TCE = :LOTE" + p;
    d.checaLote = [this, notas](const std::string& lote) -> std::string {
        if (Existe(dm_.Conexao,
                   notas + " JOIN AJUSTE_MURAVE_EXECUCAO E ON E.PK_AJUSTE_MURAVE_EXECUCAO = "
                           "L.FK_AJUSTE_MURAVE_EXECUCAO" + MesmaParticao("E", "N") +
                       " WHERE E.LOTEENVIO_TCE = :LOTE AND N.ENVIOU_TCE = 'S'" + dm_.FiltraDB("N", "AND"),
                   {{"LOTE", V(lote)}}))
            return NaoPermitido("Existem Notas Fiscais enviadas ao TCE!!!");
        return {};
    };
    d.resetLote = [this, p](db::Transaction& tr, const std::string& lote) {
        // the liquidations sent with the batch's executions, not those of a fiscal-document batch of that number
        Executa(dm_.Conexao, tr,
                "UPDATE VIEWLIQ L SET L.ENVIOU_TCE = 'N', L.DTENVIO_TCE = NULL, L.LOTEENVIO_TCE = NULL "
                "WHERE L.LOTEENVIO_TCE = :LOTE AND L.FK_AJUSTE_MURAVE_EXECUCAO IN (SELECT "
                "E.PK_AJUSTE_MURAVE_EXECUCAO FROM AJUSTE_MURAVE_EXECUCAO E WHERE E.LOTEENVIO_TCE = :LOTE" +
                    dm_.FiltraDB("E", "AND") + ")" + dm_.FiltraDB("L", "AND"),
                {{"LOTE", V(lote)}});
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::Execucao, "NULL", " WHERE LOTEENVIO_TCE = :LOTE" + p),
                {{"LOTE", V(lote)}});
    };
    d.resetUnico = [this, p, pk, id](db::Transaction& tr) {
        Executa(dm_.Conexao, tr,
                SqlDesfaz(DestinoEnvio::Execucao, "'N'", " WHERE PK_AJUSTE_MURAVE_EXECUCAO = :PK" + p), {{"PK", pk}});
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::LiquidacaoExecucao, "'N'", " WHERE AJUSTEEXEC = :ID" + p),
                {{"ID", id}});
    };
    return Desbloqueia(d);
}

bool TdmSelecaoLicit::DesbloqueiaDocFiscal() {
    db::MemTable& c = CdsDocFiscal;
    const bool vazio = !c.IsOpen() || c.IsEmpty();
    const std::string p = dm_.FiltraDB("", "AND");
    const db::Value pk = Atual(c, "PK_VIEWLIQ");
    const db::Value pkemp = vazio ? db::Value() : V(Trim(Texto(c, "PKEMP")));
    const db::Value numsub = vazio ? db::Value() : V(Trim(Texto(c, "NUMSUB")));
    // the liquidations whose invoice or other document carries the batch
    const std::string doLote =
        "(EXISTS (SELECT 1 FROM NOTA N WHERE N.PKEMP = L.PKEMP AND N.NUMSUB = L.NUMSUB AND N.DB = L.DB AND "
        "N.LOTEENVIO_TCE = :LOTE) OR EXISTS (SELECT 1 FROM VIEWLIQ_DOCFISCAL V WHERE V.FK_VIEWLIQ = L.PK_VIEWLIQ AND "
        "V.LOTEENVIO_TCE = :LOTE" + dm_.FiltraDB("V", "AND") + "))";
    Desbloqueio d(*this, TipoSelecao::DocFiscal);
    const std::string pagamentos = NaoPermitido("Existem Pagamentos deste Documento Fiscal enviados ao TCE!!!");
    d.dependente = [this, pk, pagamentos]() -> std::string {
        if (Existe(dm_.Conexao,
                   "SELECT FIRST 1 S.PK_DESSUB FROM DESSUB S WHERE S.FK_VIEWLIQ = :PK AND S.ENVIOU_TCE = 'S'" +
                       dm_.FiltraDB("S", "AND"),
                   {{"PK", pk}}))
            return pagamentos;
        return {};
    };
    {
        std::string u;
        for (int i = 0; i < 4; ++i) {
            const bool nota = i % 2 == 0, contrato = i < 2;
            u += std::string(i ? " UNION ALL " : "") + "SELECT N.PK_" + (nota ? "NOTA" : "VIEWLIQ_DOCFISCAL") +
                 " AS K FROM " + (nota ? "NOTA N JOIN VIEWLIQ L ON L.PKEMP = N.PKEMP AND L.NUMSUB = N.NUMSUB AND "
                                          "L.DB = N.DB"
                                       : "VIEWLIQ_DOCFISCAL N JOIN VIEWLIQ L ON L.PK_VIEWLIQ = N.FK_VIEWLIQ") +
                 " JOIN DESPES D ON D.PK_DESPES = L.FK_DESPES" + MesmaParticao("D", "N") +
                 " JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = D.FK_CADLICITACAO" + MesmaParticao("CL", "N") +
                 " JOIN DESDIS DD ON DD.PK_DESDIS = D.FK_DESDIS" + MesmaParticao("DD", "N") +
                 (contrato ? " JOIN CONTRATOS CT ON CT.PK_CONTRATOS = D.FK_CONTRATOS" + MesmaParticao("CT", "N") +
                                 " JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = CT.FK_AJUSTE_MURAVE"
                           : std::string(" JOIN AJUSTE_MURAVE A ON A.PK_AJUSTE_MURAVE = D.FK_AJUSTE_MURAVE")) +
                 MesmaParticao("A", "N") +
                 " LEFT JOIN AJUSTE_MURAVE_EXECUCAO E ON E.PK_AJUSTE_MURAVE_EXECUCAO = L.FK_AJUSTE_MURAVE_EXECUCAO" +
                 " WHERE N.LOTEENVIO_TCE = :LOTE" + dm_.FiltraDB("N", "AND");
        }
        d.tabelaConta = "(" + u + ") X";
    }
    d.checaLote = [this, doLote, pagamentos](const std::string& lote) -> std::string {
        if (Existe(dm_.Conexao,
                   "SELECT FIRST 1 S.PK_DESSUB FROM DESSUB S JOIN VIEWLIQ L ON L.PK_VIEWLIQ = S.FK_VIEWLIQ" +
                       MesmaParticao("L", "S") + " WHERE S.ENVIOU_TCE = 'S' AND " + doLote + dm_.FiltraDB("S", "AND"),
                   {{"LOTE", V(lote)}}))
            return pagamentos;
        return {};
    };
    d.resetLote = [this, p, doLote](db::Transaction& tr, const std::string& lote) {
        Executa(dm_.Conexao, tr,
                "UPDATE VIEWLIQ L SET L.ENVIOU_DOC_TCE = NULL, L.DTENVIO_DOC_TCE = NULL, L.LOTEENVIO_TCE = NULL "
                "WHERE L.LOTEENVIO_TCE = :LOTE AND " + doLote + dm_.FiltraDB("L", "AND"),
                {{"LOTE", V(lote)}});
        for (DestinoEnvio documento : {DestinoEnvio::Nota, DestinoEnvio::DocumentoFiscalLiq})
            Executa(dm_.Conexao, tr, SqlDesfaz(documento, "NULL", " WHERE LOTEENVIO_TCE = :LOTE" + p),
                    {{"LOTE", V(lote)}});
    };
    d.resetUnico = [this, p, pk, pkemp, numsub](db::Transaction& tr) {
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::DocumentoFiscal, "'N'", " WHERE PK_VIEWLIQ = :PK" + p),
                {{"PK", pk}});
        Executa(dm_.Conexao, tr,
                SqlDesfaz(DestinoEnvio::Nota, "'N'", " WHERE PKEMP = :PKEMP AND NUMSUB = :NUMSUB" + p),
                {{"PKEMP", pkemp}, {"NUMSUB", numsub}});
        Executa(dm_.Conexao, tr,
                SqlDesfaz(DestinoEnvio::DocumentoFiscalLiq, "'N'", " WHERE FK_VIEWLIQ = :PK" + p), {{"PK", pk}});
    };
    return Desbloqueia(d);
}

bool TdmSelecaoLicit::DesbloqueiaPagamento() {
    const std::string p = dm_.FiltraDB("", "AND");
    const db::Value pk = Atual(CdsPag, "PK_DESSUB");
    Desbloqueio d(*this, TipoSelecao::Pag);
    d.tabelaConta = "DESSUB WHERE LOTEENVIO_TCE = :LOTE" + p;
    d.resetLote = [this, p](db::Transaction& tr, const std::string& lote) {
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::Pagamento, "NULL", " WHERE LOTEENVIO_TCE = :LOTE" + p),
                {{"LOTE", V(lote)}});
    };
    d.perguntaUnica = PerguntaUnica(De(TipoSelecao::Pag).unico,
                                    TextoAtual(CdsPag, "NEMPG") + ", parcela: " + TextoAtual(CdsPag, "NUMSUB"));
    d.resetUnico = [this, p, pk](db::Transaction& tr) {
        Executa(dm_.Conexao, tr, SqlDesfaz(DestinoEnvio::Pagamento, "'N'", " WHERE PK_DESSUB = :PK" + p),
                {{"PK", pk}});
    };
    return Desbloqueia(d);
}

// ---- searches ----

void TdmSelecaoLicit::Pesquisa_ajuste(const FiltroAjuste& f) {
    Condicoes c(CondicaoEstado(f.ajustenaoenviado, "ENVIOU", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    c.Igual("NOMEINSTR", f.Instrumento);
    c.Igual("PROCLIC", f.ProcLic);
    c.Contem("NUMINSTRUMENTO", f.Instrum);
    c.Datas("DTENVIO", f.dtEnvioDe, f.dtEnvioAte);
    c.Igual("NUMAJUSTE", f.edCodAjuste);
    c.Lote("LOTEENVIO_TCE", f.LoteEnvioAjuste);
    c.Datas("DTPREVISAO_ENVIO", f.DtPrevisaoEnvioDe, f.DtPrevisaoEnvioAte);
    Filtra(TipoSelecao::Ajuste, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_empenho(const FiltroEmpenho& f) {
    Condicoes c(CondicaoEstado(f.empenhonaoenviado, "ENVIOU_TCE", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    c.Igual("CONTRATO", f.ContratoEmp);
    c.Igual("PROCLIC", f.LicitEmp);
    c.Datas("DTENVIO_TCE", f.dtEnvioDe, f.dtEnvioAte);
    c.Igual("NUMAJUSTE", f.edCodAjusteEmp);
    c.Lote("LOTEENVIO_TCE", f.LoteEnvioEmp);
    c.Datas("DTPREVISAO_ENVIO", f.DtPrevisaoEnvioDe, f.DtPrevisaoEnvioAte);
    Filtra(TipoSelecao::Empenho, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_aditivo(const FiltroAditivo& f) {
    Condicoes c(CondicaoEstado(f.aditivonaoenviado, "ENVIOU_TCE", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    c.Igual("CONTRATO", f.ContratoAdt);
    c.Igual("PROCLIC", f.ProcLicAdt);
    c.Igual("TERMO", f.TermoAdt);
    c.Datas("DTENVIO_TCE", f.dtEnvioDe, f.dtEnvioAte);
    c.Igual("NUMAJUSTE", f.edCodAjusteAdt);
    c.Lote("LOTEENVIO_TCE", f.LoteEnvioAdt);
    c.Datas("DTPREVISAO_ENVIO", f.DtPrevisaoEnvioDe, f.DtPrevisaoEnvioAte);
    Filtra(TipoSelecao::Aditivo, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_obra(const FiltroObra& f) {
    Condicoes c(CondicaoEstado(f.obranaoenviado, "ENVIOU_TCE_CADOBRA", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    c.Igual("NOMEINSTR", f.NomeInstr);
    c.Igual("PROCLIC", f.Proclic);
    c.Igual("NUMINSTRUMENTO", f.NumInstrumento);
    c.Datas("DTENVIO_TCE_CADOBRA", f.dtEnvioDe, f.dtEnvioAte);
    c.Igual("NUMAJUSTE", f.edCodAjusteObra);
    c.Lote("LOTEENVIO_TCE_CADOBRA", f.LoteEnvioObra);
    c.Datas("DTPREVISAO_ENVIO", f.DtPrevisaoEnvioDe, f.DtPrevisaoEnvioAte);
    Filtra(TipoSelecao::RegObra, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_exec(const FiltroExec& f) {
    Condicoes c(CondicaoEstado(f.ExecNaoEnviado, "ENVIOU_TCE", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    c.Contem("INSTRUMENTO", f.InstrExec);
    c.Igual("NUMEROMEDICAO", f.medicao);
    c.Igual("PROCLIC", f.ProcLicExec);
    c.Igual("NUMINSTRUMENTO", f.NumInstrExec);
    c.Contem("FORNECEDOR", f.fornec);
    c.Datas("DTENVIO_TCE", f.dtEnvioDe, f.dtEnvioAte);
    c.Igual("NUMAJUSTE", f.edCodAjusteExec);
    c.Igual("ID", f.edCodExec);
    c.Lote("LOTEENVIO_TCE", f.LoteEnvioExec);
    c.Datas("DTPREVISAO_ENVIO", f.DtPrevisaoEnvioDe, f.DtPrevisaoEnvioAte);
    Filtra(TipoSelecao::Exec, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_doc(const FiltroDoc& f) {
    Condicoes c(CondicaoEstado(f.docnaoenviado, "ENVIOU_DOC_TCE", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    if (f.ckEnviou_tce_execChecked) c.lista.push_back(CampoIgual("ENVIOU_TCE_EXEC", "S"));
    c.Igual("PROCLIC", f.LicDoc);
    c.Igual("NEMPG", f.EmpDoc);
    c.Igual("CONTRATO", f.ContratoDoc);
    c.ComecaCom("CODLO", f.codlo);
    c.Datas("DTENVIO_DOC_TCE", f.dtEnvioDe, f.dtEnvioAte);
    c.NumeroIgual("NUMEROMEDICAO", f.medicao);
    c.Contem("DOCUMENTO", f.nroDoc);
    c.Igual("NUMAJUSTE", f.edCodAjusteDoc);
    c.Igual("AJUSTEEXEC", f.edCodAjusteExecDoc);
    c.Lote("LOTEENVIO_TCE", f.LoteEnvioDoc);
    c.Datas("DTPREVISAO_ENVIO", f.DtPrevisaoEnvioDe, f.DtPrevisaoEnvioAte);
    Filtra(TipoSelecao::DocFiscal, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_pag(const FiltroPag& f) {
    Condicoes c(CondicaoEstado(f.pagnaoenviado, "ENVIOU_TCE", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    c.Igual("PROCLIC", f.ProcPag);
    c.Igual("NEMPG", f.EmpPag);
    c.Igual("CONTRATO", f.ContratoPag);
    c.Datas("DTPAGO", f.depag, f.atepag);
    c.Datas("DTENVIO_TCE", f.dtEnvioDe, f.dtEnvioAte);
    c.Igual("NUMAJUSTE", f.edCodAjustePag);
    c.Igual("AJUSTEEXEC", f.edCodAjusteExecPag);
    c.Lote("LOTEENVIO_TCE", f.LoteEnvioPag);
    c.Datas("DTPREVISAO_ENVIO", f.DtPrevisaoEnvioDe, f.DtPrevisaoEnvioAte);
    Filtra(TipoSelecao::Pag, c.Todas());
}

void TdmSelecaoLicit::Pesquisa_licitacao(const FiltroLicitacao& f) {
    Condicoes c(CondicaoEstado(f.licitacaonaoenviada, "ENVIOU_TCE", [this](db::Dataset& ds) { return DaEmpresa(ds); }));
    if (f.CkRegPrecoChecked) c.lista.push_back(CampoIgual("REGISTROPRECO", "S"));
    if (f.CkChamamentoChecked) c.lista.push_back(CampoIgual("CHAMADAPUB", "S"));
    if (f.CkCaronaChecked) c.lista.push_back(CampoIgual("CARONA", "S"));
    c.Igual("CODTCE", f.CodTCE);
    c.Datas("DTENVIO_TCE", f.DtEnvioDe, f.DtEnvioAte);
    c.Datas("DTPREVISAO_AUX", f.DtPrevisaoEnvioDe, f.DtPrevisaoEnvioAte);
    c.Igual("PROCLIC", f.Licitacao);
    if (!Trim(f.Ano).empty()) {
        const std::string ano = Trim(f.Ano);
        c.lista.push_back(CampoIgual("ANO", ano.size() > 2 ? ano.substr(2, 2) : std::string()));
    }
    c.Igual("ANOMOD", f.AnoMod);
    c.Igual("CODMOD", f.CodMod);
    if (!Trim(f.DescModalidade).empty()) c.lista.push_back(CampoContemQualquerCaixa("DESCMOD", f.DescModalidade));
    c.Igual("NUMPRO", f.NroModalidade);
    if (!Trim(f.MascMod).empty()) c.lista.push_back(CampoContemQualquerCaixa("MASCMOD", f.MascMod));
    if (!Trim(f.NumRP).empty()) c.lista.push_back(CampoIgual("CONTROLE_ATA_RP", f.NumRP));
    if (f.ValorCotDe > 0 || f.ValorCotAte > 0) c.lista.push_back(ValorEntre("VALORCOT", f.ValorCotDe, f.ValorCotAte));
    if (f.ValorLicDe > 0 || f.ValorLicAte > 0) c.lista.push_back(ValorEntre("VALORLIC", f.ValorLicDe, f.ValorLicAte));
    if (!Trim(f.ProcAdm).empty()) c.lista.push_back(CampoIgual("PROCESSO", f.ProcAdm));
    c.Igual("PROCESSO_ANO", f.ProcAno);
    if (!Trim(f.Desc).empty()) c.lista.push_back(CampoContemQualquerCaixa("DISCR", f.Desc));
    c.Lote("LOTEENVIO_TCE", f.LoteEnvioTCE);
    const std::string situacao = os::Maiusculas(Trim(f.Situacao));
    if (situacao == "ABERTA") {
        c.lista.push_back([](db::Dataset& ds) {
            const std::string comp = Trim(Texto(ds, "COMP"));
            return comp == "0" || comp == "1";
        });
    } else {
        for (const auto& x : kSituacoes)
            if (situacao == x[1] && std::string(x[0]) != "0" && std::string(x[0]) != "1")
                c.lista.push_back([comp = std::string(x[0])](db::Dataset& ds) { return Trim(Texto(ds, "COMP")) == comp; });
    }
    Filtra(TipoSelecao::Licitacao, c.Todas());
}

}  // namespace qvor::bids
