/*
 * Loads the earlier months of the fiscal year as rows with a yes/no pair, lets the pair be
 * toggled, and writes the months answered yes. Carrega fills linhas_, Marca changes it in memory
 * only, and Confirma is the one place that writes to the database. Confirma refuses while
 * PrimeiraSemResposta finds an open row. The rows hold the answers as last loaded or clicked, so a
 * new Carrega drops clicks not yet confirmed.
 */
#include "monthly/Armazenado.h"

#include <set>

#include "DataModules/tdm/BaseDados.h"
#include "monthly/uDm_Mensais.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly {

namespace {

// Indexed by month number minus one; months 13 and 14 are the two closings, so the 14 entries must
// match the range test in RotuloMesArmazenado.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",    "Maio",
                              "Junho",   "Julho",     "Agosto",   "Setembro", "Outubro",
                              "Novembro", "Dezembro", "Encerramento Parcial", "Encerramento Final"};

std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : shell::Trim(f.AsString()); }

}  // namespace

// Wants exactly two digits: "03" gives 3 and the label "03 - Março", while "3", "00" and "15" give
// an empty text.
std::string RotuloMesArmazenado(const std::string& mes) {
    if (mes.size() != 2 || mes[0] < '0' || mes[0] > '9' || mes[1] < '0' || mes[1] > '9') return {};
    const int m = (mes[0] - '0') * 10 + (mes[1] - '0');
    if (m < 1 || m > 14) return {};
    return mes + " - " + kMeses[m - 1];
}

const char* TArmazenadoDados::MensagemSemResposta() {
    return "Marque \"Sim\" ou \"Não\" para os meses já gerados.!!!";
}

TArmazenadoDados::TArmazenadoDados(TdmMensais& dm, std::string AMES, std::string ACODMURAVE, bool ACONJUNTO)
    : dm_(dm), AMES_(std::move(AMES)), ACODMURAVE_(std::move(ACODMURAVE)), ACONJUNTO_(ACONJUNTO) {}

void TArmazenadoDados::Carrega() {
    linhas_.clear();
    db::Query q(dm_.Conexao(), "CdsD");
    // DISTINCT covers the stored flag too, so a month whose documents carry different flags comes
    // back as several rows. MES is compared as text, which keeps calendar order because the months
    // have two digits ("09" < "10").
    q.SetSQL("SELECT DISTINCT D.MES, T.CODMURAVE, COALESCE(D.ARMAZENADO, '') FROM DESCRITOR D JOIN TABEMPRESA T ON "
             "T.EMPRESA = D.ENTIDADE_QVOR" + std::string(dm_.GetDB() >= 0 ? " AND T.DB = D.DB" : "") +
             " WHERE D.MES < :MES AND D.EXERC = :EXERC AND D.TIPO IN ('CONTABIL', 'CORRENTE') AND T.CODMURAVE = :CODMURAVE" +
             dm_.FiltraDB("D", " AND ") + " ORDER BY 1, 3");
    q.ParamByName("MES").SetString(AMES_);
    q.ParamByName("EXERC").SetString(std::to_string(dm_.Exercicio()));
    q.ParamByName("CODMURAVE").SetString(ACODMURAVE_);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        LinhaArmazenado l;
        l.MES = Texto(q.FieldAt(0));
        l.MESREF = RotuloMesArmazenado(l.MES);
        l.CODMURAVE = Texto(q.FieldAt(1));
        const std::string armazenado = Texto(q.FieldAt(2));
        // A flag that is neither "S" nor "N", such as NULL, leaves both marks at "N": the row
        // counts as unanswered and holds up Confirma.
        l.SIM = armazenado == "S" ? "S" : "N";
        l.NAO = armazenado == "N" ? "S" : "N";
        linhas_.push_back(std::move(l));
    }
}

// Clicking a mark that is already set clears it and leaves the row unanswered again; a row index
// out of range is ignored.
void TArmazenadoDados::Marca(int linha, Coluna coluna) {
    if (linha < 0 || linha >= static_cast<int>(linhas_.size())) return;
    auto& l = linhas_[linha];
    std::string& esta = coluna == Coluna::Sim ? l.SIM : l.NAO;
    std::string& outra = coluna == Coluna::Sim ? l.NAO : l.SIM;
    if (esta == "S") {
        esta = "N";
    } else {
        esta = "S";
        outra = "N";
    }
}

int TArmazenadoDados::PrimeiraSemResposta() const {
    for (size_t k = 0; k < linhas_.size(); ++k)
        if (linhas_[k].SIM != "S" && linhas_[k].NAO != "S") return static_cast<int>(k);
    return -1;
}

// Months answered "Não" are not written at all. With no month answered "Sim" it reports Gravado
// without opening a transaction.
TArmazenadoDados::Confirmacao TArmazenadoDados::Confirma() {
    if (PrimeiraSemResposta() >= 0) return Confirmacao::SemResposta;
    std::vector<std::string> meses;
    // Carrega can give the same month in two rows; the set keeps the procedure from running twice
    // for it.
    std::set<std::string> vistos;
    for (const auto& l : linhas_)
        if (l.SIM == "S" && vistos.insert(l.MES).second) meses.push_back(l.MES);
    if (meses.empty()) return Confirmacao::Gravado;

    auto& tdm = *datamodules::DM();
    db::Transaction tr(dm_.Conexao());
    db::TransactionGuard guarda(tr);
    std::vector<int> entidades;
    {
        db::Query q(dm_.Conexao(), "cdsAux");
        q.SetTransaction(&tr);
        q.SetSQL("SELECT EMPRESA FROM TABEMPRESA WHERE CODMURAVE = :CODMURAVE" + dm_.FiltraDB("", " AND ") + " ORDER BY EMPRESA");
        q.ParamByName("CODMURAVE").SetString(ACODMURAVE_);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) entidades.push_back(q.FieldAt(0).AsInteger());
    }
    db::Query procedimento(dm_.Conexao(), "SQL");
    procedimento.SetTransaction(&tr);
    procedimento.SetSQL("EXECUTE PROCEDURE MURAVE_NATCONTRAPARTIDA(:EMPRESA, :MES, 'XML')");
    db::Query marca(dm_.Conexao(), "SQL");
    marca.SetTransaction(&tr);
    marca.SetSQL("UPDATE DESCRITOR SET ARMAZENADO = 'S' WHERE TIPO IN ('CONTABIL', 'CORRENTE') AND MES = :MES AND "
                 "ENTIDADE_QVOR = :EMPRESA AND EXERC = :EXERC" + dm_.FiltraDB("", " AND "));
    const std::string exerc = std::to_string(dm_.Exercicio());
    for (const auto& mes : meses)
        for (int e : entidades) {
            const std::string ent = std::to_string(e);
            // The lock is lifted, the procedure run and the lock put back entity by entity, all on
            // tr. An exception in between skips RestauraTrava, and it is the rollback that brings
            // the old lock back.
            const std::string salva = tdm.LiberaTrava("TDO", ent, ACONJUNTO_, &tr);
            procedimento.ParamByName("EMPRESA").SetInteger(e);
            procedimento.ParamByName("MES").SetString(mes);
            procedimento.ExecSQL();
            tdm.RestauraTrava("TDO", ent, salva, ACONJUNTO_, &tr);
            marca.ParamByName("MES").SetString(mes);
            marca.ParamByName("EMPRESA").SetInteger(e);
            marca.ParamByName("EXERC").SetString(exerc);
            marca.ExecSQL();
        }
    guarda.Commit();
    return Confirmacao::Gravado;
}

}  // namespace qvor::monthly
