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
// A deadline field of the panel: empty by DataVazia (and the empty mask).
bool PrevisaoInformada(const std::string& texto) { return DataInformada(texto); }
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
    if (filtroLic_) CdsLic.SetFilter(filtroLic_);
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

void TdmSelecaoLicit::InicializaCds(bool TabLicitVisible, bool, bool, bool, bool, bool, bool, bool) {
    if (!TabLicitVisible) return;
    CarregaUFESP();
    CarregaFeriados();
    filtroLic_ = nullptr;
    AbreLicitacoes();
    int marcados = 0;
    CdsLic.SetFilter([this](db::Dataset& ds) { return DaEmpresa(ds) && Trim(Texto(ds, "ENVIOU_TCE")) == "X"; });
    marcados = CdsLic.RecordCount();
    vContLic = marcados;
    filtroLic_ = [this](db::Dataset& ds) {
        const std::string s = Trim(Texto(ds, "ENVIOU_TCE"));
        return DaEmpresa(ds) && (s.empty() || s == "N" || s == "X");
    };
    CdsLic.SetFilter(filtroLic_);
    CdsLic.First();
}

void TdmSelecaoLicit::Recarrega() {
    const db::Value chave = CdsLic.IsOpen() && !CdsLic.IsEmpty() ? CdsLic.FieldByName("PK_CADLICITACAO").AsValue()
                                                                 : db::Value();
    AbreLicitacoes();
    if (!std::holds_alternative<std::monostate>(chave)) CdsLic.Locate("PK_CADLICITACAO", chave);
}

// ---- marks ----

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

bool TdmSelecaoLicit::BloqueiaLicitacao() {
    LimparMsgs();
    if (!CdsLic.IsOpen() || CdsLic.IsEmpty()) return true;
    if (Trim(Texto(CdsLic, "ENVIOU_TCE")) == "S") {
        MsgErro = "Licitação já Enviada ao TCE!!!";
        return false;
    }
    const db::Value pk = CdsLic.FieldByName("PK_CADLICITACAO").AsValue();
    const std::string pkCadlic = Trim(Texto(CdsLic, "PK_CADLIC"));
    bool ok = true;
    try {
        db::Transaction tr(dm_.Conexao);
        TContadoresEnvio::Reserva(tr, {ContadorEnvio::LoteLicitacao});
        tr.Start();
        TContadoresEnvio contadores(tr, Particao());
        const std::string lote = std::to_string(contadores.Proximo(ContadorEnvio::LoteLicitacao));
        const std::string hoje = Hoje();
        db::Query q(dm_.Conexao, "sqlAtualiza");
        q.SetTransaction(&tr);
        auto atualiza = [&](DestinoEnvio destino, const char* chave, const db::Value& valor, const char* extra) {
            q.SetSQL(std::string("UPDATE ") + Descritor(destino).tabela + " SET " +
                     ColunaEnvio(destino, CampoEnvio::Status) + " = 'S', " + ColunaEnvio(destino, CampoEnvio::Data) +
                     " = :DATA, " + ColunaEnvio(destino, CampoEnvio::Lote) + " = :LOTE" + extra + " WHERE " + chave +
                     " = :PK" + dm_.FiltraDB("", "AND"));
            q.ParamByName("DATA").SetString(hoje);
            q.ParamByName("LOTE").SetString(lote);
            q.ParamByName("PK").SetValue(valor);
            q.ExecSQL();
        };
        if (!pkCadlic.empty()) atualiza(DestinoEnvio::LicitacaoCadastro, "PK_CADLIC", db::Value(pkCadlic), "");
        atualiza(DestinoEnvio::Licitacao, "PK_CADLICITACAO", pk, pkCadlic.empty() ? "" : ", CADLIC = 'S'");
        tr.Commit();
    } catch (const std::exception& e) {
        MsgErro = MensagemFalha(e);
        ok = false;
    }
    Recarrega();
    return ok;
}

// ---- unlocking ----

bool TdmSelecaoLicit::DesbloqueiaLicitacao() {
    LimparMsgs();
    if (!CdsLic.IsOpen() || CdsLic.IsEmpty() || Trim(Texto(CdsLic, "ENVIOU_TCE")) != "S") {
        MsgErro = "Licitação não Enviada ao TCE!!!";
        return false;
    }
    const std::string naoPermitido = "Desbloqueio não permitido!!!" + Cr();
    const std::string ajustes = "Existem Ajustes - Contrato/Empenho enviados ao TCE!!!";
    const db::Value pk = CdsLic.FieldByName("PK_CADLICITACAO").AsValue();
    const std::string pkCadlic = Trim(Texto(CdsLic, "PK_CADLIC"));
    {
        db::Query q(dm_.Conexao, "FDAux");
        q.SetSQL("SELECT FIRST 1 A.PK_AJUSTE_MURAVE FROM AJUSTE_MURAVE A WHERE A.FK_CADLICITACAO = :PK "
                 "AND A.ENVIOU = 'S'" + dm_.FiltraDB("A", "AND"));
        q.ParamByName("PK").SetValue(pk);
        q.Open();
        if (!q.Eof()) {
            MsgErro = naoPermitido + ajustes;
            return false;
        }
    }
    const std::string lote = Trim(Texto(CdsLic, "LOTEENVIO_TCE"));
    bool emLote = false;
    if (!lote.empty()) {
        db::Query q(dm_.Conexao, "cdsBusca_1");
        q.SetSQL("SELECT COUNT(*) AS QTD FROM CADLICITACAO WHERE LOTEENVIO_TCE = :LOTE" + dm_.FiltraDB("", "AND"));
        q.ParamByName("LOTE").SetString(lote);
        q.Open();
        const std::int64_t qtd = q.FieldByName("QTD").AsInt64();
        if (qtd >= 2) {
            const std::string pergunta = "Deseja desbloquear os \"" + std::to_string(qtd) +
                                         "\" processos licitatórios do Lote de Geração Número \"" + lote + "\"?";
            if (shell::PerguntaMensagem(pergunta, ui::TipoDialogo::Confirmacao, {ui::Botao::Sim, ui::Botao::Nao},
                                        ui::Botao::Nao) == ui::ResultadoModal::Sim) {
                emLote = true;
            } else {
                const std::string unico = "Deseja desbloquear apenas o processo licitatório \"" +
                                          Texto(CdsLic, "PROCLIC") + "\" selecionado?";
                if (shell::PerguntaMensagem(unico, ui::TipoDialogo::Confirmacao, {ui::Botao::Sim, ui::Botao::Nao},
                                            ui::Botao::Nao) != ui::ResultadoModal::Sim)
                    return true;
            }
        }
    }
    if (emLote) {
        db::Query q(dm_.Conexao, "QrAtualiza");
        q.SetSQL("SELECT FIRST 1 C.PROCLIC FROM AJUSTE_MURAVE A "
                 "JOIN CADLICITACAO CL ON CL.PK_CADLICITACAO = A.FK_CADLICITACAO "
                 "LEFT JOIN CADLIC C ON C.PK_CADLIC = CL.FK_CADLIC "
                 "WHERE CL.LOTEENVIO_TCE = :LOTE AND A.ENVIOU = 'S'" + dm_.FiltraDB("CL", "AND") +
                 dm_.FiltraDB("A", "AND"));
        q.ParamByName("LOTE").SetString(lote);
        q.Open();
        if (!q.Eof()) {
            MsgErro = "Processo Licitatório: " + Texto(q, "PROCLIC") + Cr() + naoPermitido + ajustes;
            return false;
        }
    }
    bool ok = true;
    try {
        db::Transaction tr(dm_.Conexao);
        db::TransactionGuard g(tr);
        db::Query q(dm_.Conexao, "sqlAtualiza");
        q.SetTransaction(&tr);
        if (emLote) {
            q.SetSQL("UPDATE CADLICITACAO SET CADLIC = 'S', ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, "
                     "LOTEENVIO_TCE = NULL WHERE LOTEENVIO_TCE = :LOTE" + dm_.FiltraDB("", "AND"));
            q.ParamByName("LOTE").SetString(lote);
            q.ExecSQL();
            q.SetSQL("UPDATE CADLIC SET ENVIOTCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL "
                     "WHERE LOTEENVIO_TCE = :LOTE" + dm_.FiltraDB("", "AND"));
            q.ParamByName("LOTE").SetString(lote);
            q.ExecSQL();
        } else {
            q.SetSQL(std::string("UPDATE CADLICITACAO SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL") +
                     (pkCadlic.empty() ? "" : ", CADLIC = 'S'") + " WHERE PK_CADLICITACAO = :PK" +
                     dm_.FiltraDB("", "AND"));
            q.ParamByName("PK").SetValue(pk);
            q.ExecSQL();
            if (!pkCadlic.empty()) {
                q.SetSQL("UPDATE CADLIC SET ENVIOTCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL "
                         "WHERE PK_CADLIC = :PK" + dm_.FiltraDB("", "AND"));
                q.ParamByName("PK").SetString(pkCadlic);
                q.ExecSQL();
            }
        }
        g.Commit();
    } catch (const std::exception& e) {
        MsgErro = MensagemFalha(e);
        ok = false;
    }
    Recarrega();
    return ok;
}

// ---- searches ----

void TdmSelecaoLicit::Pesquisa_licitacao(const FiltroLicitacao& f) {
    // the dates first: an unreadable one raises before anything changes
    const bool envDe = DataInformada(f.DtEnvioDe), envAte = DataInformada(f.DtEnvioAte);
    const db::TDateTime dEnvDe = envDe ? LeData(f.DtEnvioDe) : 0, dEnvAte = envAte ? LeData(f.DtEnvioAte) : 0;
    const bool preDe = PrevisaoInformada(f.DtPrevisaoEnvioDe), preAte = PrevisaoInformada(f.DtPrevisaoEnvioAte);
    const db::TDateTime dPreDe = preDe ? LeData(f.DtPrevisaoEnvioDe) : 0,
                        dPreAte = preAte ? LeData(f.DtPrevisaoEnvioAte) : 0;
    std::optional<std::int64_t> loteNumero;
    if (!Trim(f.LoteEnvioTCE).empty()) {
        const std::string t = Trim(f.LoteEnvioTCE);
        if (shell::SoNumeros(t) != t || t.size() > 18)
            throw os::ErroConversao(f.LoteEnvioTCE, "'" + f.LoteEnvioTCE + "' não é um número válido");
        loteNumero = std::stoll(t);
    }

    std::vector<Predicado> condicoes;
    const std::string escolha = os::Maiusculas(Trim(f.licitacaonaoenviada));
    condicoes.push_back([this](db::Dataset& ds) { return DaEmpresa(ds); });
    if (escolha == kNaoEnviados)
        condicoes.push_back([](db::Dataset& ds) {
            const std::string s = Trim(Texto(ds, "ENVIOU_TCE"));
            return s.empty() || s == "N" || s == "X";
        });
    else if (escolha == kEnviados)
        condicoes.push_back([](db::Dataset& ds) { return Trim(Texto(ds, "ENVIOU_TCE")) == "S"; });

    if (f.CkRegPrecoChecked) condicoes.push_back(CampoIgual("REGISTROPRECO", "S"));
    if (f.CkChamamentoChecked) condicoes.push_back(CampoIgual("CHAMADAPUB", "S"));
    if (f.CkCaronaChecked) condicoes.push_back(CampoIgual("CARONA", "S"));
    if (!Trim(f.CodTCE).empty()) condicoes.push_back(CampoIgual("CODTCE", Trim(f.CodTCE)));
    if (envDe || envAte) condicoes.push_back(DataEntre("DTENVIO_TCE", envDe, dEnvDe, envAte, dEnvAte));
    if (preDe || preAte) condicoes.push_back(DataEntre("DTPREVISAO_AUX", preDe, dPreDe, preAte, dPreAte));
    if (NumeroInformado(f.Licitacao)) condicoes.push_back(CampoIgual("PROCLIC", Trim(f.Licitacao)));
    if (!Trim(f.Ano).empty()) {
        const std::string ano = Trim(f.Ano);
        condicoes.push_back(CampoIgual("ANO", ano.size() > 2 ? ano.substr(2, 2) : std::string()));
    }
    if (!Trim(f.AnoMod).empty()) condicoes.push_back(CampoIgual("ANOMOD", Trim(f.AnoMod)));
    if (!Trim(f.CodMod).empty()) condicoes.push_back(CampoIgual("CODMOD", Trim(f.CodMod)));
    if (!Trim(f.DescModalidade).empty()) condicoes.push_back(CampoContemQualquerCaixa("DESCMOD", f.DescModalidade));
    if (!Trim(f.NroModalidade).empty()) condicoes.push_back(CampoIgual("NUMPRO", Trim(f.NroModalidade)));
    if (!Trim(f.MascMod).empty()) condicoes.push_back(CampoContemQualquerCaixa("MASCMOD", f.MascMod));
    if (!Trim(f.NumRP).empty()) condicoes.push_back(CampoIgual("CONTROLE_ATA_RP", f.NumRP));
    if (f.ValorCotDe > 0 || f.ValorCotAte > 0) condicoes.push_back(ValorEntre("VALORCOT", f.ValorCotDe, f.ValorCotAte));
    if (f.ValorLicDe > 0 || f.ValorLicAte > 0) condicoes.push_back(ValorEntre("VALORLIC", f.ValorLicDe, f.ValorLicAte));
    if (!Trim(f.ProcAdm).empty()) condicoes.push_back(CampoIgual("PROCESSO", f.ProcAdm));
    if (!Trim(f.ProcAno).empty()) condicoes.push_back(CampoIgual("PROCESSO_ANO", Trim(f.ProcAno)));
    if (!Trim(f.Desc).empty()) condicoes.push_back(CampoContemQualquerCaixa("DISCR", f.Desc));
    if (loteNumero)
        condicoes.push_back([n = *loteNumero](db::Dataset& ds) {
            const std::string t = Trim(Texto(ds, "LOTEENVIO_TCE"));
            return !t.empty() && datamodules::NumeroDosDigitos(t) == n;
        });
    const std::string situacao = os::Maiusculas(Trim(f.Situacao));
    if (situacao == "ABERTA") {
        condicoes.push_back([](db::Dataset& ds) {
            const std::string c = Trim(Texto(ds, "COMP"));
            return c == "0" || c == "1";
        });
    } else {
        for (const auto& s : kSituacoes)
            if (situacao == s[1] && std::string(s[0]) != "0" && std::string(s[0]) != "1")
                condicoes.push_back([c = std::string(s[0])](db::Dataset& ds) { return Trim(Texto(ds, "COMP")) == c; });
    }

    filtroLic_ = [condicoes = std::move(condicoes)](db::Dataset& ds) {
        for (const Predicado& p : condicoes)
            if (!p(ds)) return false;
        return true;
    };
    if (CdsLic.IsOpen()) {
        CdsLic.SetFilter(filtroLic_);
        CdsLic.First();
    }
}

}  // namespace qvor::bids
