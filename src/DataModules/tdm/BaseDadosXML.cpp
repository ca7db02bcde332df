// Stored documents (XMLFORFILES) and the chart-of-accounts log of the main data module.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/ConexaoPropria.h"
#include "platform/db/DateTime.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"

namespace qvor::datamodules {
namespace {

std::optional<std::string> LeArquivo(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::string TDM::NomeXML_DB(const std::string& arquivo) {
    std::string nome = arquivo;
    const auto p = nome.find_last_of("/\\");
    if (p != std::string::npos) nome = nome.substr(p + 1);
    return os::Maiusculas(nome);
}

void TDM::GravaXML_DB(const std::string& arquivo, const std::string& conteudo) {
    const std::string nome = NomeXML_DB(arquivo);
    db::Transaction tr(Conexao);
    db::TransactionGuard guarda(tr);
    TQueryPrograma q(Conexao, "cdsXML_DB");
    q.SetTransaction(&tr);
    q.SetSQL("UPDATE OR INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO" + std::string(CADCLI && CADCLI->DB() >= 0 ? ", DB" : "") +
             ") VALUES (:NOME, :ARQUIVO" + (CADCLI && CADCLI->DB() >= 0 ? ", :DB" : "") + ") MATCHING (NOMEARQUIVO)");
    q.ParamByName("NOME").SetString(nome);
    q.ParamByName("ARQUIVO").SetBytes(conteudo);
    if (CADCLI && CADCLI->DB() >= 0) q.ParamByName("DB").SetInteger(CADCLI->DB());
    q.ExecSQL();
    guarda.Commit();
    // a loose file of that path gives way to the stored copy
    std::error_code ec;
    const std::filesystem::path disco(arquivo);
    if (std::filesystem::is_regular_file(disco, ec)) {
        const auto destino = disco.parent_path() / ("_IMPORTADO_" + disco.filename().string());
        std::filesystem::rename(disco, destino, ec);
    }
}

std::optional<std::string> TDM::LeXML_DB(const std::string& arquivo) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(arquivo, ec))
        if (auto bytes = LeArquivo(arquivo)) GravaXML_DB(arquivo, *bytes);
    FechaConsulta f{cdsXML_DB};
    cdsXML_DB.Close();
    cdsXML_DB.SetSQL("select * from XMLFORFILES where NOMEARQUIVO = :NOME");
    cdsXML_DB.ParamByName("NOME").SetString(NomeXML_DB(arquivo));
    cdsXML_DB.Open();
    if (cdsXML_DB.Eof() || cdsXML_DB.FieldByName("NOMEARQUIVO").AsString().empty()) return std::nullopt;
    return cdsXML_DB.FieldByName("ARQUIVO").AsBytes();
}

bool TDM::XML_DB_EXISTE(const std::string& arquivo) { return LeXML_DB(arquivo).has_value(); }

bool TDM::XML_DB_DELETE(const std::string& arquivo) {
    try {
        db::Transaction tr(Conexao);
        db::TransactionGuard guarda(tr);
        TQueryPrograma q(Conexao, "qApagaXML");
        q.SetTransaction(&tr);
        q.SetSQL("DELETE FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME");
        q.ParamByName("NOME").SetString(NomeXML_DB(arquivo));
        q.ExecSQL();
        guarda.Commit();
        return true;
    } catch (...) {
        return false;
    }
}

void TDM::GravaLogPCASP(const std::string& referencia, const std::string& tipoLancamento, const std::string& empresa) {
    datamodules::GravaLogPCASP(*this, Conexao, referencia, tipoLancamento, empresa);
}

void GravaLogPCASP(TDM& dm, db::Connection& c, const std::string& referencia, const std::string& tipoLancamento,
                   const std::string& empresa) {
    try {
        db::Transaction tr(c);
        db::TransactionGuard guarda(tr);
        TQueryPrograma q(c, "CdsLogPcasp");
        q.SetTransaction(&tr);
        q.SetSQL("INSERT INTO PCASP_LOG (PK_PCASP_LOG, SEQ, DB, REF, TIPO_LANC, VRS_EVENTO, VRS_EXE, USUARIO, EMPRESA, DATA, HORA) "
                 "VALUES (-1, 0, :DB, :REF, :TIPO, :VRS_EVENTO, :VRS_EXE, :USUARIO, :EMPRESA, CURRENT_DATE, CURRENT_TIME)");
        if (dm.CADCLI && dm.CADCLI->DB() >= 0)
            q.ParamByName("DB").SetInteger(dm.CADCLI->DB());
        else
            q.ParamByName("DB").SetNull();
        q.ParamByName("REF").SetString(referencia);
        q.ParamByName("TIPO").SetString(tipoLancamento);
        q.ParamByName("VRS_EVENTO").SetInteger(GlobaisBaseDados().VersaoPCASP);
        q.ParamByName("VRS_EXE").SetString(shell::VersaoExecutavel("", ""));
        q.ParamByName("USUARIO").SetString(dm.GetQVOR_Login());
        if (os::Aparar(empresa).empty())
            q.ParamByName("EMPRESA").SetNull();
        else
            q.ParamByName("EMPRESA").SetInteger(std::stoll(os::Aparar(empresa)));
        q.ExecSQL();
        guarda.Commit();
    } catch (...) {
        // the chart-of-accounts log never stops the work it records
    }
}

std::string TDM::CaptionForm() { return shell::VersaoExecutavel("Murave", ""); }

}  // namespace qvor::datamodules

#include <chrono>
#include <ctime>

#include "DataModules/UCaminhos.h"
#include "DataModules/tdm/PacoteDados.h"
#include "shell/messages/Mensagens.h"

namespace qvor::datamodules {

void TDM::LOAD_XML_DB(db::MemTable& tabela, const std::string& arquivo) {
    if (auto pacote = LeXML_DB(arquivo)) CarregaPacoteDados(tabela, *pacote);
}

void TDM::SAVE_XML_DB(db::MemTable& tabela, const std::string& arquivo) { GravaXML_DB(arquivo, SalvaPacoteDados(tabela)); }

namespace {

db::TDateTime Agora() {
    const std::time_t t = std::time(nullptr);
    std::tm l{};
    localtime_r(&t, &l);
    return db::EncodeDateTime(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, l.tm_hour, l.tm_min, l.tm_sec);
}

void SalvaArquivo(const std::string& caminho, const std::string& texto) {
    const std::string temporario = caminho + ".tmp";
    {
        std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
        out << texto;
        if (!out) throw std::runtime_error("Não foi possível gravar " + caminho);
    }
    std::filesystem::rename(temporario, caminho);
}

}  // namespace

void TDM::XML_RECENTES(const std::string& arquivo) {
    try {
        const std::string lista = CaminhoBaseDados("D") + "ARQMURAVERECENTE.XML";
        cdsRecente.Close();
        if (auto bytes = LeArquivo(lista)) {
            CarregaPacoteDados(cdsRecente, *bytes);
        } else {
            cdsRecente.ClearFields();
            cdsRecente.AddField("ARQUIVO", db::FieldType::String, 255);
            cdsRecente.AddField("DATAHORA", db::FieldType::DateTime);
            cdsRecente.CreateDataSet();
        }
        for (cdsRecente.First(); !cdsRecente.Eof();) {
            if (cdsRecente.FieldByName("ARQUIVO").AsString() == arquivo)
                cdsRecente.Delete();
            else
                cdsRecente.Next();
        }
        cdsRecente.Append();
        cdsRecente.FieldByName("ARQUIVO").SetString(arquivo);
        cdsRecente.FieldByName("DATAHORA").SetDateTime(Agora());
        cdsRecente.Post();
        SalvaArquivo(lista, SalvaPacoteDados(cdsRecente));
        cdsRecente.Close();
    } catch (...) {
        // the recent-files list never stops the document that was written
        try { cdsRecente.Close(); } catch (...) {}
    }
}

void TDM::CriaCdsAssinatura() {
    CdsAssinatura.Close();
    CdsAssinatura.ClearFilter();
    CdsAssinatura.ClearFields();
    CdsAssinatura.AddField("COD_EMPRESA", db::FieldType::String, 6);
    CdsAssinatura.AddField("CODLO", db::FieldType::String, 20);
    for (const char* pos : {"ESQUERDA", "CENTRO", "DIREITA"}) {
        CdsAssinatura.AddField(std::string("FAZ_") + pos, db::FieldType::Boolean);
        CdsAssinatura.AddField(std::string("NOME_") + pos, db::FieldType::String, 200);
        CdsAssinatura.AddField(std::string("CARGO_") + pos, db::FieldType::String, 200);
        CdsAssinatura.AddField(std::string("CPF_") + pos, db::FieldType::String, 20);
        CdsAssinatura.AddField(std::string("TIPO_") + pos, db::FieldType::Integer);
    }
    CdsAssinatura.CreateDataSet();
}

bool TDM::VerificaAssinatura(const std::string& entidade) {
    const std::string documento = CaminhoBaseDados("D") + "ASSINATURA_RELATORIO.XML";
    if (XML_DB_EXISTE(documento)) {
        LOAD_XML_DB(CdsAssinatura, documento);
        CdsAssinatura.Open();
    } else {
        CriaCdsAssinatura();
        SAVE_XML_DB(CdsAssinatura, documento);
    }
    // the entity's number: its digits, read as a number and written without leading zeros
    std::string digitos;
    for (char c : entidade)
        if (c >= '0' && c <= '9') digitos += c;
    const std::string numero = digitos.empty() ? std::string("0") : std::to_string(std::stoll(digitos.substr(0, 18)));
    CdsAssinatura.SetFilter([numero](db::Dataset& d) {
        const std::string cod = d.FieldByName("COD_EMPRESA").AsString();
        std::string dig;
        for (char c : cod)
            if (c >= '0' && c <= '9') dig += c;
        return !dig.empty() && std::to_string(std::stoll(dig.substr(0, 18))) == numero;
    });
    const bool tem = CdsAssinatura.RecordCount() > 0;
    CdsAssinatura.ClearFilter();
    if (tem) return true;
    const std::string DQ = "\"", CR = "\r";
    const auto r = shell::MostraDialogoPadrao(
        "Relatório sem Assinatura definida para a Entidade: " + DQ + numero + DQ + " " + CR +
            "Deseja definir as assinaturas agora?" + CR + CR + "Obs.: Caso escolha " + DQ + "NÃO" + DQ +
            " o relatório será apresentado sem as assinaturas.",
        ui::TipoDialogo::Confirmacao, ui::Botoes{ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Nao, "Definir Assinaturas?");
    return r != ui::ResultadoModal::Sim;
}

}  // namespace qvor::datamodules

namespace qvor::datamodules {

bool TConsultasRestricaoTDM::ParametrosDesconto(std::string& receitaDetalhe, std::string& ctaPagDesco) {
    try {
        receitaDetalhe = dm_.RETORNA_PARAMETRO("CONTAS", "RECEITA_DETALHE");
        ctaPagDesco = dm_.RETORNA_PARAMETRO("CONTAS", "CTA_PAG_DESCO");
        return true;
    } catch (...) {
        return false;
    }
}

bool TConsultasRestricaoTDM::BloqueioBanco(std::string& bloqBanco, std::string& bloqNome, std::string& bloqMsg) {
    try {
        TQueryPrograma q(dm_.Conexao, "qBloqueio");
        q.SetSQL("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI" + dm_.FiltraDB("CADCLI", "WHERE"));
        q.Open();
        if (q.Eof()) return false;
        bloqBanco = os::Aparar(q.FieldByName("BLOQBANCO").AsString());
        bloqNome = os::Aparar(q.FieldByName("BLOQNOME").AsString());
        bloqMsg = os::Aparar(q.FieldByName("BLOQMSG").AsString());
        return true;
    } catch (...) {
        return false;  // a database without the columns has no block
    }
}

}  // namespace qvor::datamodules
