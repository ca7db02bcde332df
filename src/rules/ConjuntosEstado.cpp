// Reading the states' data files and writing their calls (see ConjuntosEstado.h).
#include "rules/ConjuntosEstado.h"

namespace qvor::rules {

std::vector<TChamadaEscritor> ChamadasEstado(const char* dados, const char* arquivo, const std::string& passo,
                                             const std::string& tabela, int ano) {
    std::vector<TChamadaEscritor> r;
    for (TChamadaEscritor& ch : ChamadasConjunto(dados, arquivo, passo, ano))
        if (tabela.empty() || ch.tabela == tabela) r.push_back(std::move(ch));
    return r;
}

void PassoTabela(TCargaTabelas& c, const char* dados, const char* arquivo, const std::string& passo,
                 const std::string& tabela, const std::string& ordem) {
    const std::vector<TChamadaEscritor> chamadas = ChamadasEstado(dados, arquivo, passo, tabela, c.Ano());
    TSecaoTabela secao(c);
    AbreTabelaParticao(c, "SELECT * FROM " + tabela, ordem);
    for (const TChamadaEscritor& ch : chamadas) Grava(c, ch);
}

std::string NaoUsadoEm(TCargaTabelas& c, const std::string& coluna, std::initializer_list<const char*> tabelas) {
    std::string r;
    for (const char* t : tabelas)
        r += " AND " + coluna + " NOT IN (SELECT " + coluna + " FROM " + t + c.Filtro("where") + ") ";
    return r;
}

int ContaQ(TCargaTabelas& c, const std::string& sql) {
    db::Query& q = c.Qrx();
    q.Close();
    q.SetSQL(sql);
    q.Open();
    const int n = static_cast<int>(q.FieldByName("Q").AsInteger());
    q.Close();
    return n;
}

}  // namespace qvor::rules
