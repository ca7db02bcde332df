// The registers document's creditors and suppliers: the nameless suppliers offered for deletion before the
// section, then one CredorFornecedorDevedor (or, for the generic-registration kinds, one InscricaoGenerica)
// per supplier first used in the period or marked for re-sending.
#include <string>

#include "monthly/contabeis/EscritorCadastros.h"
#include "platform/db/Connection.h"
#include "platform/os/Caminho.h"

namespace qvor::monthly::cadcontabeis {

namespace {

// A generic-registration kind of supplier ("04" to "09").
bool TipoInscricaoGenerica(const std::string& codtip) {
    // Compared as two-character text, so "4" without its zero is not one of these kinds.
    return codtip == "04" || codtip == "05" || codtip == "06" || codtip == "07" || codtip == "08" || codtip == "09";
}

}  // namespace

// Works in steps: a quick count of nameless suppliers, a count of the unused ones among them, the
// question to the user, and the deletion. Any step that finds nothing, or an answer other than
// yes, leaves the register untouched.
void Escritor::EliminaFornecedoresSemNome() {
    // The suppliers without a name that no commitment, budget credit or asset names, of this partition. The
    // count shown and the deletion use this one condition.
    auto semNome = [&] { return " FROM DESFOR F WHERE (F.NOME = '' OR F.NOME IS NULL)" + Particao("F"); };
    // Takes the text from FROM onwards, so the same condition can follow either SELECT COUNT(*) or
    // DELETE.
    auto conta = [&](const std::string& sql) {
        db::Query q(m_.Conexao(), "qFornecedoresSemNome");
        q.SetSQL("SELECT COUNT(*)" + sql);
        Vincula(q);
        q.Open();
        return q.FieldAt(0).AsInt64();
    };
    // With no nameless supplier at all, the heavier condition with its three subqueries is never
    // run.
    NovaConsulta();
    if (conta(semNome()) <= 0) return;
    // The condition is built anew here. No further NovaConsulta follows, since the count and the
    // deletion are both bound to this same condition.
    NovaConsulta();
    // Use is looked up by the supplier code, with each table limited to its own partition. A
    // single commitment, budget credit or asset with that code is enough to keep the supplier.
    const std::string condicao =
        semNome() + " AND NOT EXISTS (SELECT 1 FROM DESPES D WHERE D.CODIF = F.CODIF" + Particao("D") +
        ") AND NOT EXISTS (SELECT 1 FROM FCADORC O WHERE O.CODIF = F.CODIF" + Particao("O") +
        ") AND NOT EXISTS (SELECT 1 FROM CADPAT P WHERE P.CODIF = F.CODIF" + Particao("P") + ")";
    const long long quantos = conta(condicao);
    if (quantos <= 0) return;
    // No is the default button, so confirming without reading deletes nothing.
    const auto resposta = m_.PerguntaDialog(
        "Foram encontrados no cadastro de fornecedores " + std::to_string(quantos) +
            " fornecedores sem nome. Esses fornecedores não estão sendo utilizados na contabilidade e podem "
            "ocasionar erros na geração do arquivo XML.Deseja que o sistema elimine-os?",
        "Atenção", ui::Botoes{ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Nao, ui::TipoDialogo::Confirmacao);
    if (resposta != ui::ResultadoModal::Sim) return;
    // The deletion has a transaction of its own, and Commit is reached only if ExecSQL returned
    // without an exception.
    db::Transaction tr(m_.Conexao());
    db::TransactionGuard guarda(tr);
    db::Query apaga(m_.Conexao(), "qEliminaFornecedoresSemNome");
    apaga.SetTransaction(&tr);
    // Gives "DELETE FROM DESFOR F WHERE ...", as the condition already begins with FROM.
    apaga.SetSQL("DELETE" + condicao);
    Vincula(apaga);
    apaga.ExecSQL();
    guarda.Commit();
}

// Writes to two lists, InscricaoGenerica and CredorFornecedorDevedor, first from the queried
// suppliers and then from the stored ones.
void Escritor::Fornecedores() {
    LeConjunto("ZMV_CAD_FORNECEDOR");
    NovaConsulta();
    std::string sql = "SELECT F.* FROM DESFOR F WHERE ";
    // The mark on the supplier decides alone here: no journal line is required and the entity is
    // not tested.
    if (reenvio_) {
        Param("REENVIO", static_cast<int64_t>(mes_));
        sql += "F.REENVIO = :REENVIO" + Particao("F");
    } else {
        // The journal lines of the run's entity linked to the supplier: some in the period, none before it.
        Param("UG", static_cast<int64_t>(InteiroObrigatorio(m_.ENTIDADE)));
        // Both tests look at the same entity, so a supplier used earlier only by another entity
        // still counts as new for this one.
        sql += "1 = 1" + Particao("F") +
               " AND EXISTS (SELECT 1 FROM CONDIA_TCE C WHERE C.FK_DESFOR = F.PK_DESFOR AND C.UG = :UG AND C.DATAE "
               "BETWEEN " + Data(inicio_) + " AND " + Data(fim_) + Particao("C") +
               ") AND NOT EXISTS (SELECT 1 FROM CONDIA_TCE C WHERE C.FK_DESFOR = F.PK_DESFOR AND C.UG = :UG AND "
               "C.DATAE < " + Data(inicio_) + Particao("C") + ")";
    }
    sql += " ORDER BY F.CODIF, F.PK_DESFOR";
    LeSecao("CredorFornecedorDevedor", sql);

    // Called once per supplier, so a return inside it ends that supplier and not the section.
    Linhas([&](db::MemTable& t, int linha) {
        const std::string codtip = Aparado(t, "CODTIP");
        const std::string codif = Texto(t, "CODIF");
        const std::string nomeOriginal = Texto(t, "NOME");
        const bool estrangeiro = codtip == "03" && Aparado(t, "ESTRANGEIRO") == "S";
        // The generic kinds get their own list only when CARREGA_XML is on; otherwise they
        // continue below as ordinary suppliers.
        const bool generica = !estrangeiro && m_.CARREGA_XML && TipoInscricaoGenerica(codtip);
        const std::string insmf = Texto(t, "INSMF");
        const std::string documento = shell::SoNumerosLetras(insmf, ano_);
        const std::size_t tamanho = Caracteres(documento);
        // Nine characters or fewer cannot be used as a document, and the supplier is then
        // identified by its code.
        const bool semDocumento = documento.empty() || tamanho < 10;
        // Accents are removed and the text is cut to 100 characters before upper-casing; the
        // length check and both kinds of item use this result.
        const std::string nome = os::Maiusculas(Primeiros(shell::RemoveAcentos(nomeOriginal), 100));
        auto confereNome = [&] {
            if (Caracteres(nome) < 5)
                Erro("ERRO:CADASTRO FORNECEDOR - NOME NÃO PODE TER MENOS DE CINCO CARACTERES - COD:" + codif +
                     " - NOME:" + nome);
        };

        if (generica) {
            auto item = Lista().InscricaoGenerica().Add();
            ++elementos;
            auto inscricao = item.InscricaoGenerica();
            inscricao.SetTipo(codtip);
            // Without a usable document, the digits of the supplier's code take its place.
            inscricao.SetNumero(shell::SoNumeros(semDocumento ? codif : insmf));
            item.SetNome(nome);
            confereNome();
            item.SetOperacaoCadastro(Operacao(t));
            m_.atualizaProgressBar(Barra::Progresso, linha, -1, false, false);
            return;
        }

        auto item = Lista().CredorFornecedorDevedor().Add();
        ++elementos;
        auto identificacao = item.Identificacao();
        // The foreign document is used only when the ordinary one is missing or too short.
        // Everyone else in that situation goes out as kind "03" with the code.
        if (semDocumento) {
            auto especial = identificacao.IdentificacaoEspecial();
            if (estrangeiro) {
                especial.SetTipo("10");
                especial.SetNumero(Texto(t, "ESTRANGEIRO_DOC"));
            } else {
                especial.SetTipo("03");
                especial.SetNumero(shell::SoNumeros(codif));
            }
        } else if (tamanho > 13) {
            // Fourteen characters or more are treated as a CNPJ. Fifteen are written and also
            // reported, since only exactly fourteen are accepted.
            auto cnpj = identificacao.CNPJ();
            cnpj.SetTipo("01");
            cnpj.SetNumero(shell::CompletaZerosEsquerda(14, documento));
            if (tamanho != 14)
                Erro("ERRO:CADASTRO FORNECEDOR - CNPJ INVÁLIDO(" + documento + ") COD:" + codif + " NOME:" + nomeOriginal);
        } else {
            // Takes lengths from 10 to 13. The error looks at the length before padding:
            // "1234567890" is written as "01234567890" and still reported.
            auto cpf = identificacao.CPF();
            cpf.SetTipo("02");
            cpf.SetNumero(shell::CompletaZerosEsquerda(11, documento));
            if (tamanho != 11)
                Erro("ERRO:CADASTRO FORNECEDOR - CPF INVÁLIDO(" + documento + ") COD:" + codif + " NOME:" + nomeOriginal);
        }
        item.SetNome(nome);
        confereNome();

        auto endereco = item.Endereco();
        const std::string rua = shell::RemoveAcentos(Texto(t, "ENDER"));
        if (!rua.empty()) {
            // The number counts towards the minimum of five: "RUA" with number "7" gives "RUA 7"
            // and passes, while "RUA" without a number gives four characters with the blank and is
            // reported.
            const std::string logradouro = rua + " " + shell::RemoveAcentos(Texto(t, "NUMERO"));
            endereco.SetLogradouro(logradouro);
            if (Caracteres(logradouro) < 5)
                Erro("ERRO:CADASTRO FORNECEDOR - LOGRADOURO NÃO PODE TER MENOS DE CINCO CARACTERES - COD:" + codif +
                     " - LOGRADOURO:" + Primeiros(rua, 100));
        } else {
            // An empty street is replaced by this text without an error; the district and the city
            // are treated the same way.
            endereco.SetLogradouro("Nao definido");
        }
        const std::string bairro = shell::RemoveAcentos(Texto(t, "BAIRRO"));
        if (!bairro.empty()) {
            // The minimum of three is tested on the text cut to 50, which is the one written; the
            // message may show up to 100.
            const std::string curto = Primeiros(bairro, 50);
            endereco.SetBairro(curto);
            if (Caracteres(curto) < 3)
                Erro("ERRO:CADASTRO FORNECEDOR - BAIRRO NÃO PODE TER MENOS DE TRÊS CARACTERES - COD:" + codif +
                     " - BAIRRO:" + Primeiros(bairro, 100));
        } else {
            endereco.SetBairro("Nao definido");
        }
        const std::string cidade = shell::RemoveAcentos(Texto(t, "CEPCI"));
        endereco.SetCidade(cidade.empty() ? std::string("Nao definido") : cidade);
        std::string uf = Texto(t, "UF");  // the validated code (upper case, an empty one "SP")
        // An invalid state is reported and the element stays unset, with no substitute value.
        if (m_.VALIDA_UF(uf))
            endereco.SetUF(uf);
        else
            Erro("ERRO: MÓDULO CONTAS- FORNECEDOR - " + codif + " " + nomeOriginal + "->ERRO: ESTADO INVÁLIDO->" + uf);
        std::string cep = Texto(t, "CEP");
        // An invalid postal code is replaced by zeros and, unlike the state, gives no error.
        endereco.SetCEP(m_.Valida_CEP(cep) ? cep : std::string("00000-000"));
        // Receives the name without accents, but neither cut to 100 characters nor upper-cased.
        item.SetFornecimento(shell::RemoveAcentos(nomeOriginal));
        item.SetOperacaoCadastro(Operacao(t));
        m_.atualizaProgressBar(Barra::Progresso, linha, -1, false, false);
    });

    // The stored suppliers are appended only when the run works with a set and LeConjunto left one
    // open. Their rows are divided between the same two lists.
    if (m_.CONJUNTO && conjunto_.Active()) {
        for (conjunto_.First(); !conjunto_.Eof(); conjunto_.Next()) {
            auto& c = conjunto_;
            const std::string tipo = Aparado(c, "TIPO");
            ++elementos;
            // Among stored rows, "09" goes to the generic list. "01" and "02" become CNPJ and CPF,
            // and any other kind becomes a special identification.
            if (tipo == "09") {
                auto item = Lista().InscricaoGenerica().Add();
                auto inscricao = item.InscricaoGenerica();
                inscricao.SetTipo(tipo);
                inscricao.SetNumero(Texto(c, "NUMERO"));
                item.SetNome(Texto(c, "NOME"));
                item.SetOperacaoCadastro(Texto(c, "OPERACAO"));
            } else {
                auto item = Lista().CredorFornecedorDevedor().Add();
                auto identificacao = item.Identificacao();
                if (tipo == "01") {
                    auto cnpj = identificacao.CNPJ();
                    cnpj.SetTipo("01");
                    cnpj.SetNumero(Texto(c, "NUMERO"));
                } else if (tipo == "02") {
                    auto cpf = identificacao.CPF();
                    cpf.SetTipo("02");
                    cpf.SetNumero(Texto(c, "NUMERO"));
                } else {
                    auto especial = identificacao.IdentificacaoEspecial();
                    especial.SetTipo(Texto(c, "TIPO"));  // the kind as stored
                    especial.SetNumero(Texto(c, "NUMERO"));
                }
                item.SetNome(Texto(c, "NOME"));
                auto endereco = item.Endereco();
                // A blank stored column leaves its element unset; the substitute texts used for
                // the queried suppliers are not applied here.
                auto poe = [&](const char* coluna, auto setter) {
                    const std::string v = Texto(c, coluna);
                    if (!shell::TextoEmBranco(v)) (endereco.*setter)(v);
                };
                poe("LOGRADOURO", &cad::TXMLEndereco_t_gen::SetLogradouro);
                poe("BAIRRO", &cad::TXMLEndereco_t_gen::SetBairro);
                poe("CIDADE", &cad::TXMLEndereco_t_gen::SetCidade);
                poe("UF", &cad::TXMLEndereco_t_gen::SetUF);
                poe("CEP", &cad::TXMLEndereco_t_gen::SetCEP);
                const std::string fornecimento = Texto(c, "FORNECIMENTO");
                if (!shell::TextoEmBranco(fornecimento)) item.SetFornecimento(fornecimento);
                item.SetOperacaoCadastro(Texto(c, "OPERACAO"));
            }
            // Advances by one step, because these rows have no line number of the query to set the
            // bar to.
            m_.incrementaProgressBar(Barra::Progresso, 1);
        }
        // Closed once all its rows are written, after the last read through c.
        conjunto_.Close();
    }
    FimSecao();
}

}  // namespace qvor::monthly::cadcontabeis
