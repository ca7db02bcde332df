// The extra sources of SP (from 2021): the reserved codes of items outside the budget, whether the body
// must use them, and the checks of an extra item and of a budget item against them.
#include <map>
#include <regex>

#include "rules/DadosRegras.h"
#include "rules/Verificacoes_Cadastro.h"
#include "shell/messages/Mensagens.h"
#include "platform/os/Caminho.h"

namespace qvor::rules {

namespace {

// The first text between double quotes of a cell.
std::string PrimeiroEntreAspas(const std::string& celula) {
    // Both quotes are needed: without a first or a second one, b ends as npos and the result is
    // empty. In `x "AB" y`, a is 2 and b is 5, so two characters are taken from position 3, giving
    // AB.
    const std::size_t a = celula.find('"');
    const std::size_t b = a == std::string::npos ? a : celula.find('"', a + 1);
    return b == std::string::npos ? std::string() : celula.substr(a + 1, b - a - 1);
}

// The extra code of each kind; kinds the table does not name have none.
const std::map<std::string, std::string>& CodigosExtra() {
    // Built on the first call and kept for the life of the program, so the callers may hold
    // references and iterators into it.
    static const auto m = [] {
        std::map<std::string, std::string> r;
        // Rows whose first cell does not start with a quote are skipped. When a kind is repeated,
        // the later row replaces the earlier one. The first cell must not be empty, since front()
        // reads it unchecked.
        for (const auto& l : LeArquivoDados(DadosFonteExtra, "FonteExtra", 2))
            if (l[0].front() == '"') r[PrimeiroEntreAspas(l[0])] = PrimeiroEntreAspas(l[1]);
        return r;
    }();
    return m;
}

// The position here is the column of the budget messages table, less one, so the order must follow
// that table's columns.
const char* const kTiposValidacao[] = {"FICHA", "RECEITA", "PAGAMENTO"};

// Upper and lower case count the same: "receita" gives 1. A kind outside the list gives -1, which
// the callers must test before using it as an index.
int ColunaTipo(const std::string& tipoValidacao) {
    const std::string t = os::Maiusculas(tipoValidacao);
    for (int i = 0; i < 3; ++i)
        if (t == kTiposValidacao[i]) return i;
    return -1;
}

// A tail cell: texts between quotes, and "the extra <kind> (...)" standing for that kind's extra code.
std::string Cauda(const std::string& celula, const std::function<std::string(const std::string&)>& codigo) {
    // Group 1 holds the kind named in the phrase, group 2 a plain quoted text. The phrase takes in
    // its own bracketed quote, so that quote is not copied as text as well. Whatever matches
    // neither form is dropped from the result.
    static const std::regex partes(R"re(the extra (source group|application group|application code) \("[^"]*"\)|"([^"]*)")re");
    std::string r;
    for (std::sregex_iterator it(celula.begin(), celula.end(), partes), fim; it != fim; ++it) {
        if ((*it)[1].matched) {
            const std::string k = (*it)[1];
            r += codigo(k == "source group" ? "FONGRUPO" : k == "application group" ? "VINGRUPO" : "VINCODIGO");
        } else {
            r += (*it)[2];
        }
    }
    return r;
}

}  // namespace

// The gate for the whole group: when it is false, Retorna_Fonte_Extra gives an empty code, and
// both item checks accept.
bool TVerificacoesCadastro::Existe_Fonte_Extra() { return UF == "SP" && Ano() >= 2021; }

// Keeps the first value that is not empty in the object. An empty result looks the same as "not
// read yet", so a missing or blank parameter is queried again on each call.
std::string TVerificacoesCadastro::RetornaValorConfigGuardado(const std::string& modulo, const std::string& parametro) {
    if (!_PARAMETRO_CONTROLE_EXTRA.empty()) return _PARAMETRO_CONTROLE_EXTRA;
    _PARAMETRO_CONTROLE_EXTRA = RetornaValorConfig(modulo, parametro, nullptr);
    return _PARAMETRO_CONTROLE_EXTRA;
}

// Takes the first row found and trims it; no row gives an empty text, which a caller cannot tell
// from a blank value.
std::string TVerificacoesCadastro::RetornaValorConfig(const std::string& modulo, const std::string& parametro,
                                                      db::Transaction* transacao) {
    datamodules::TQueryPrograma q(Conexao.get(), "QrConfig");
    q.SetTransaction(transacao);
    q.SetSQL("SELECT VALOR FROM CONFIG_QVOR WHERE modulo = :MODULO  AND parametro = :PARAMETRO " +
             MontaFiltroDB("", "AND"));
    q.ParamByName("MODULO").SetString(modulo);
    q.ParamByName("PARAMETRO").SetString(parametro);
    q.Open();
    const std::string valor = q.Eof() ? std::string() : Trim(q.FieldByName("VALOR").AsString());
    q.Close();
    return valor;
}

// State and year are tested first, so elsewhere the configuration is not queried. Only the exact
// value "S" obliges; an empty one does not.
bool TVerificacoesCadastro::Obriga_fonte_extra_tce() {
    if (!Existe_Fonte_Extra()) return false;
    return RetornaValorConfigGuardado("CONTAS", "CONTROLE_EXTRA") == "S";
}

// The kind is put in upper case before the look-up, so the table's keys must be in upper case to
// be found.
std::string TVerificacoesCadastro::Retorna_Fonte_Extra(const std::string& AtpFonte) {
    if (!Existe_Fonte_Extra()) return {};
    const auto& m = CodigosExtra();
    const auto it = m.find(os::Maiusculas(AtpFonte));
    return it == m.end() ? std::string() : it->second;
}

// The comparison is exact, with no trimming. When the codes are obligatory and the table lacks the
// kind, only an empty source passes.
bool TVerificacoesCadastro::Fonte_Extra_Valida(const std::string& AtpFonte, const std::string& AFonte) {
    if (!Obriga_fonte_extra_tce()) return true;
    return AFonte == Retorna_Fonte_Extra(AtpFonte);
}

// The source group is checked before the application, and the first failure decides the message.
// The result does not depend on the message: with an unrecognised TipoValidacao the item is still
// refused, but MsgErro stays empty.
bool TVerificacoesCadastro::Valida_Fonte_Extra(const std::string& /*Foninduso*/, const std::string& FONGRUPO,
                                               const std::string& /*Foncodigo*/, const std::string& /*FONRO*/,
                                               const std::string& VINGRUPO, const std::string& VINCODIGO,
                                               const std::string& TipoValidacao, std::string& MsgErro) {
    static const auto tabela = LeArquivoDados(DadosFonteExtraMensagens, "FonteExtraMensagens", 3);
    MsgErro.clear();
    if (!Obriga_fonte_extra_tce()) return true;
    // The row of the kind of check and the tail row; another kind of check has no message.
    auto mensagem = [&](std::size_t coluna) {
        const std::vector<std::string>* linha = nullptr;
        const std::vector<std::string>* cauda = nullptr;
        for (const auto& l : tabela) {
            if (l[0] == "tail") cauda = &l;
            else if (ColunaTipo(TipoValidacao) >= 0 && TextoCelula(l[0]) == os::Maiusculas(TipoValidacao)) linha = &l;
        }
        if (!linha || !cauda) return;
        // The opening text comes from the row of the kind of check and the ending from the tail
        // row, both in the same column: 1 for the source group, 2 for the application. The codes
        // in the ending are looked up now, so they follow the table of extra codes.
        MsgErro = TextoCelula((*linha)[coluna]) + shell::QuebraLinha() +
                  Cauda((*cauda)[coluna], [this](const std::string& k) { return Retorna_Fonte_Extra(k); });
    };
    if (!Fonte_Extra_Valida("FONGRUPO", FONGRUPO)) {
        mensagem(1);
        return false;
    }
    // Group and code are joined and compared with a single entry of the table, not with the
    // separate VINGRUPO and VINCODIGO entries that the message uses.
    if (!Fonte_Extra_Valida("VINGRUPOVINCODIGO", VINGRUPO + VINCODIGO)) {
        mensagem(2);
        return false;
    }
    return true;
}

// The reverse of Valida_Fonte_Extra: a budget item is refused as soon as one of its five fields
// holds the extra code of its kind. It does not ask Obriga_fonte_extra_tce, so the refusal applies
// even where the configuration does not oblige the use of the codes.
bool TVerificacoesCadastro::Valida_Fonte_Orcam(const std::string& Foninduso, const std::string& FONGRUPO,
                                               const std::string& Foncodigo, const std::string& FONRO,
                                               const std::string& VINGRUPO, const std::string& /*VINCODIGO*/,
                                               const std::string& TipoValidacao, std::string& MsgErro) {
    static const auto tabela = LeArquivoDados(DadosFonteOrcamMensagens, "FonteOrcamMensagens", 5);
    // The rows of the table, in order, and the kind and argument each one tests.
    const std::pair<const char*, const std::string*> tipos[] = {
        {"FONINDUSO", &Foninduso}, {"FONGRUPO", &FONGRUPO}, {"FONCODIGO", &Foncodigo},
        {"FONRO", &FONRO},         {"VINGRUPO", &VINGRUPO}};
    MsgErro.clear();
    // Row i of the table is paired with tipos[i] by position alone, so the two orders must change
    // together.
    for (std::size_t i = 0; i < std::size(tipos) && i < tabela.size(); ++i) {
        const std::string extra = Trim(Retorna_Fonte_Extra(tipos[i].first));
        // A kind without a code is passed over; otherwise an empty field would equal the empty
        // code and be refused.
        if (extra.empty() || extra != *tipos[i].second) continue;
        const int t = ColunaTipo(TipoValidacao);
        // Cells 1 to 3 hold the texts for FICHA, RECEITA and PAGAMENTO, and cell 4 the ending that
        // goes before the code. For PAGAMENTO, t is 2 and cell 3 is used.
        if (t >= 0)
            MsgErro = TextoCelula(tabela[i][static_cast<std::size_t>(t) + 1]) + shell::QuebraLinha() +
                      TextoCelula(tabela[i][4]) + extra;
        return false;
    }
    return true;
}

}  // namespace qvor::rules
