#include "monthly/SalvarRegistros.h"

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "DataModules/tdm/ConexaoPerdida.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"

namespace qvor::monthly {

namespace {

constexpr const char* kSavepoint = "QVOR_SALVAR_REGISTROS";

// Rows of one insert statement: at most this many (blocks of 16 to 32 rows cost the engine least per row),
// and no more than fit the message and text budgets below (well under the engine's limits on the input
// message and the statement length).
constexpr int kMaximoLinhasPorInsercao = 32;
constexpr unsigned kOrcamentoMensagem = 48000;  // bytes of the bound values of one statement
constexpr size_t kOrcamentoTexto = 60000;       // characters of one statement's text

struct Coluna {
    std::string nome;    // as the catalogue writes it
    unsigned bytes = 0;  // the column's storage in the input message (with length and null indicator)
};

// The target's columns by upper-case name.
std::map<std::string, Coluna> ColunasDaTabela(db::Connection& conexao, db::Transaction& tr, const std::string& tabela) {
    db::Query q(conexao, "qColunasStaging");
    q.SetTransaction(&tr);
    q.SetSQL("SELECT TRIM(R.RDB$FIELD_NAME) AS CAMPO, F.RDB$FIELD_LENGTH AS BYTES FROM RDB$RELATION_FIELDS R "
             "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = :TABELA");
    q.ParamByName("TABELA").SetString(tabela);
    q.Open();
    std::map<std::string, Coluna> r;
    for (q.First(); !q.Eof(); q.Next()) {
        Coluna c{q.FieldByName("CAMPO").AsString(), 0};
        c.bytes = static_cast<unsigned>(std::max(0, q.FieldByName("BYTES").AsInteger())) + 8;
        r.emplace(os::Maiusculas(c.nome), std::move(c));
    }
    return r;
}

// Rows per statement for a row of `bytes` in the message and `texto` characters in the statement.
int LinhasPorInsercao(unsigned bytes, size_t texto) {
    int n = kMaximoLinhasPorInsercao;
    if (bytes > 0) n = std::min<int>(n, static_cast<int>(kOrcamentoMensagem / bytes));
    if (texto > 0) n = std::min<int>(n, static_cast<int>(kOrcamentoTexto / texto));
    return std::max(n, 1);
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
        std::string listaColunas;
        std::vector<const Coluna*> destino;
        std::vector<db::Field*> campos;
        unsigned bytesLinha = 0;
        for (int k = 0; k < Tabela.FieldCount(); ++k) {
            db::Field& f = Tabela.FieldAt(k);
            auto it = colunas.find(os::Maiusculas(f.Name()));
            if (it == colunas.end())
                throw std::runtime_error("O campo \"" + f.Name() + "\" não existe na tabela " + NomeTabela + ".");
            if (!campos.empty()) listaColunas += ", ";
            listaColunas += it->second.nome;
            destino.push_back(&it->second);
            campos.push_back(&f);
            bytesLinha += it->second.bytes;
        }
        if (campos.empty()) throw std::runtime_error("A tabela de memória não tem campos.");

        // One statement inserts a block of rows: an EXECUTE BLOCK whose input list takes every value of the
        // block, each typed as its column, and whose body inserts the rows one by one.
        auto declaracoes = [&](int linha) {
            std::string t;
            for (size_t k = 0; k < campos.size(); ++k) {
                const std::string p = "P" + std::to_string(linha) + "_" + std::to_string(k);
                t += (linha || k ? ", " : "") + p + " TYPE OF COLUMN " + NomeTabela + "." + destino[k]->nome + " = :" + p;
            }
            return t;
        };
        auto insercao = [&](int linha) {
            std::string t = "INSERT INTO " + NomeTabela + " (" + listaColunas + ") VALUES (";
            for (size_t k = 0; k < campos.size(); ++k)
                t += (k ? ", :P" : ":P") + std::to_string(linha) + "_" + std::to_string(k);
            return t + "); ";
        };
        auto texto = [&](int linhas) {
            std::string t = "EXECUTE BLOCK (";
            for (int r = 0; r < linhas; ++r) t += declaracoes(r);
            t += ") AS BEGIN ";
            for (int r = 0; r < linhas; ++r) t += insercao(r);
            return t + "END";
        };
        const int porInsercao = LinhasPorInsercao(
            bytesLinha, declaracoes(kMaximoLinhasPorInsercao).size() + insercao(kMaximoLinhasPorInsercao).size());

        std::vector<db::Field*> linhaCampos;
        db::Query q(Conexao, "qSalvarRegistros");
        q.SetTransaction(&tr);
        int textoLinhas = 0;  // rows of the text the query holds
        int lidas = 0;
        Tabela.First();
        while (!Tabela.Eof() && lidas < Quantidade) {
            const int bloco = std::min(porInsercao, Quantidade - lidas);
            if (bloco != textoLinhas) {
                q.Close();
                q.SetSQL(texto(bloco));
                textoLinhas = bloco;
            }
            int r = 0;
            for (; r < bloco && !Tabela.Eof(); ++r, Tabela.Next(), ++lidas)
                for (size_t k = 0; k < campos.size(); ++k)
                    AtribuiValor(q.ParamAt(static_cast<int>(static_cast<size_t>(r) * campos.size() + k)), *campos[k]);
            if (r < bloco) {  // fewer rows than counted: the last block as it is
                q.Close();
                q.SetSQL(texto(r));
                textoLinhas = -1;
                // the values bound so far keep their names in the shorter text
            }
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
        // a server lost is no finding about the rows: the run it belongs to is undone whole, with its own message
        if (datamodules::EhConexaoPerdida(e) || Conexao.IsLost()) throw;
        const std::string erro = e.what();
        shell::MostraMensagem("Erro ao tentar salvar o registro!!!" + shell::QuebraLinha() + erro,
                              ui::TipoDialogo::Informacao, {ui::Botao::OK});
        if (registraErro) registraErro("ERRO: " + NomeTabela + " - " + erro);
        return false;
    }
}

}  // namespace qvor::monthly
