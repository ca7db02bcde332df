#include "monthly/SalvarRegistros.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"

namespace qvor::monthly {

namespace {

constexpr const char* kSavepoint = "QVOR_SALVAR_REGISTROS";

// The target's columns by upper-case name, as the catalogue writes them.
std::map<std::string, std::string> ColunasDaTabela(db::Connection& conexao, db::Transaction& tr, const std::string& tabela) {
    db::Query q(conexao, "qColunasStaging");
    q.SetTransaction(&tr);
    q.SetSQL("SELECT TRIM(RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :TABELA");
    q.ParamByName("TABELA").SetString(tabela);
    q.Open();
    std::map<std::string, std::string> r;
    for (q.First(); !q.Eof(); q.Next()) {
        std::string nome = q.FieldByName("CAMPO").AsString();
        r.emplace(os::Maiusculas(nome), nome);
    }
    return r;
}

void AtribuiValor(db::Param& p, db::Field& f) {
    if (f.IsNull()) {
        p.SetNull();
        return;
    }
    switch (f.Type()) {
        case db::FieldType::String:
        case db::FieldType::FixedChar:
        case db::FieldType::Memo: p.SetString(f.AsString()); break;
        case db::FieldType::SmallInt:
        case db::FieldType::Integer:
        case db::FieldType::BigInt: p.SetInteger(f.AsInt64()); break;
        case db::FieldType::Float: p.SetFloat(f.AsFloat()); break;
        case db::FieldType::Decimal: p.SetDecimal(f.AsDecimal()); break;
        case db::FieldType::Date: p.SetDate(f.AsDate()); break;
        case db::FieldType::Time:
        case db::FieldType::DateTime: p.SetDateTime(f.AsDateTime()); break;
        case db::FieldType::Boolean: p.SetBoolean(f.AsBoolean()); break;
        case db::FieldType::Blob: p.SetBytes(f.AsBytes()); break;
        default:
            shell::MostraMensagem("Tipo de parametro não encontrado", ui::TipoDialogo::Informacao, {ui::Botao::OK});
            p.SetNull();
            break;
    }
}

}  // namespace

const std::array<const char*, kQuantidadeTabelasContaCorrente>& TabelasContaCorrente() {
    static const std::array<const char*, kQuantidadeTabelasContaCorrente> tabelas{
        "ZMV_CCR_DISPONIBILIDADE",   "ZMV_CCR_BANCARIO",          "ZMV_CCR_FORNECEDOR",
        "ZMV_CCR_IDENTRECEITA",      "ZMV_CCR_ARRECRECEITA",      "ZMV_CCR_PREVRECORC",
        "ZMV_CCR_DOTACAOORC",        "ZMV_CCR_ALTERACAODOTACAO",  "ZMV_CCR_EMISSAOEMPENHO",
        "ZMV_CCR_REFORCOEMPENHO",    "ZMV_CCR_ANULACAOEMPENHO",   "ZMV_CCR_CRODES",
        "ZMV_CCR_VENCIMENTOEMPENHO", "ZMV_CCR_RPNPROCESSADO",     "ZMV_CCR_PAGEMPENHO",
        "ZMV_CCR_CANCELRP",          "ZMV_CCR_ARRECADACAODIARIA", "ZMV_CCR_CONCADIANTAMENTO",
        "ZMV_CCR_UTILADIANTAMENTO",  "ZMV_CCR_DEVOLADIANTAMENTO", "ZMV_CCR_CONCESSAOCONVENIO",
        "ZMV_CCR_RECEBCONVENIO",     "ZMV_CCR_QUITACAOCONVENIO",  "ZMV_CCR_CONTRATOS",
        "ZMV_CCR_PREEMPENHO",        "ZMV_CCR_DOTACAOUTILIZADA",  "ZMV_CCR_EMPENHOEMITIDO",
        "ZMV_CCR_LIQUIDACAOEMPENHO", "ZMV_CCR_ORGAORECEBEDOR",    "ZMV_CCR_TRANSFPREVIDENC",
        "ZMV_CCR_ORGAOCONCESSOR",    "ZMV_CCR_CROTRANFIN",        "ZMV_CCR_CROTRANPREV",
        "ZMV_CCR_ANTECRECEITA",      "ZMV_CCR_CONTRAPARTIDA",     "ZMV_CCR_CONTRATOSGESTAO",
        "ZMV_CCR_PCCONTRATOSGESTAO",
    };
    return tabelas;
}

bool EhTabelaContaCorrente(std::string_view nome) {
    for (const char* t : TabelasContaCorrente())
        if (nome == t) return true;
    return false;
}

bool EhTabelaStaging(std::string_view nome) {
    return EhTabelaContaCorrente(nome) || nome == "ZMV_CONCILIA" || nome == "ZMV_CONCILIAMOV";
}

bool SalvarRegistros(db::Connection& Conexao, db::Dataset& Tabela, int Quantidade, const std::string& NomeTabela,
                     db::Transaction* transacao, const std::function<void(const std::string&)>& registraErro) {
    if (Quantidade <= 0) return true;
    const bool doChamador = transacao != nullptr && transacao->IsActive();
    std::unique_ptr<db::Transaction> propria;
    bool savepoint = false;
    try {
        if (!EhTabelaStaging(NomeTabela))
            throw std::invalid_argument("A tabela \"" + NomeTabela + "\" não é uma tabela de contas correntes.");
        if (!doChamador) {
            propria = std::make_unique<db::Transaction>(Conexao);
            propria->Start();
        }
        db::Transaction& tr = doChamador ? *transacao : *propria;
        if (doChamador) {
            Conexao.ExecuteImmediate(tr, std::string("SAVEPOINT ") + kSavepoint);
            savepoint = true;
        }

        const auto colunas = ColunasDaTabela(Conexao, tr, NomeTabela);
        if (colunas.empty()) throw std::runtime_error("A tabela \"" + NomeTabela + "\" não existe no banco de dados.");
        std::string listaColunas, listaParametros;
        std::vector<db::Field*> campos;
        for (int k = 0; k < Tabela.FieldCount(); ++k) {
            db::Field& f = Tabela.FieldAt(k);
            auto it = colunas.find(os::Maiusculas(f.Name()));
            if (it == colunas.end())
                throw std::runtime_error("O campo \"" + f.Name() + "\" não existe na tabela " + NomeTabela + ".");
            if (!campos.empty()) {
                listaColunas += ", ";
                listaParametros += ", ";
            }
            listaColunas += it->second;
            listaParametros += ":P" + std::to_string(k);
            campos.push_back(&f);
        }
        if (campos.empty()) throw std::runtime_error("A tabela de memória não tem campos.");

        db::Query q(Conexao, "qSalvarRegistros");
        q.SetTransaction(&tr);
        q.SetSQL("INSERT INTO " + NomeTabela + " (" + listaColunas + ") VALUES (" + listaParametros + ") ");
        std::vector<db::Param*> parametros;
        for (size_t k = 0; k < campos.size(); ++k) parametros.push_back(&q.ParamByName("P" + std::to_string(k)));

        int lidas = 0;
        for (Tabela.First(); !Tabela.Eof() && lidas < Quantidade; Tabela.Next(), ++lidas) {
            for (size_t k = 0; k < campos.size(); ++k) AtribuiValor(*parametros[k], *campos[k]);
            q.ExecSQL();
        }
        q.Close();
        if (doChamador) {
            Conexao.ExecuteImmediate(tr, std::string("RELEASE SAVEPOINT ") + kSavepoint);
        } else {
            propria->Commit();
        }
        return true;
    } catch (const std::exception& e) {
        try {
            if (savepoint && transacao->IsActive()) {
                Conexao.ExecuteImmediate(*transacao, std::string("ROLLBACK TO SAVEPOINT ") + kSavepoint);
                Conexao.ExecuteImmediate(*transacao, std::string("RELEASE SAVEPOINT ") + kSavepoint);
            }
            if (propria) propria->Rollback();
        } catch (...) {
            // the rollback of an attachment that is gone: nothing of the call stays either way
        }
        const std::string erro = e.what();
        shell::MostraMensagem("Erro ao tentar salvar o registro!!!" + shell::QuebraLinha() + erro,
                              ui::TipoDialogo::Informacao, {ui::Botao::OK});
        if (registraErro) registraErro("ERRO: " + NomeTabela + " - " + erro);
        return false;
    }
}

}  // namespace qvor::monthly
