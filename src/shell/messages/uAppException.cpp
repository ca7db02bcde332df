/*
 * Turns errors into Portuguese message boxes and decides whether the connection must be reopened.
 * Trata picks a path by the error's origin, for both the form variant and the data-module variant,
 * and only returns a TratamentoErro; nothing is shown until ExecutaTratamento displays its
 * messages and then reopens the connection if asked. Database constraint errors take a separate
 * path: MensagensErroRestricao builds the boxes, with optional look-ups in the database, and
 * TrataErroRestricao shows them after running the pending-events callback. Most rules match
 * English fragments of the error text, so the order of the tests decides the result.
 */
#include "shell/messages/uAppException.h"

#include <cstring>

#include "platform/os/Caminho.h"
#include "shell/messages/Mensagens.h"

#include <map>
#include <mutex>

namespace qvor::shell {

using ui::TipoDialogo;

// Changes only a to z, byte for byte, so the result has the same length as the input. Callers rely
// on this: a position found in the uppercase copy is used to cut the name out of the original
// text.
std::string MaiusculasAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

namespace {

// L1 and L2 below are built from DQ during static initialization, which runs in order of
// definition within a file, so DQ has to stay above them.
const std::string DQ = "\"";
const std::string CR = "\r";

bool Contem(const std::string& s, const char* sub) { return s.find(sub) != std::string::npos; }

// copy(s, i, n) with 1-based i.
std::string Copia(const std::string& s, long i, long n) {
    // Callers compute n by subtracting positions, so it can be zero or negative for an unexpected
    // text; that yields an empty string instead of a huge unsigned count.
    if (n <= 0) return {};
    if (i < 1) i = 1;
    // std::string::substr throws when the start lies past the end, so that case returns empty
    // first. A count that runs past the end needs no check, as substr clamps it.
    if (static_cast<std::size_t>(i) > s.size()) return {};
    return s.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(n));
}

// Pos(sub, s): 1-based, 0 when absent.
long Pos(const std::string& sub, const std::string& s, std::size_t desde0 = 0) {
    // The starting offset is 0-based while the result is 1-based, so a caller that continues from
    // an earlier result must subtract 1 first, as MensagemFaixa does with R - 1 + 20.
    std::size_t p = s.find(sub, desde0);
    return p == std::string::npos ? 0 : static_cast<long>(p) + 1;
}

// The variants of the two handlers.
struct Variante {
    bool dm = false;  // the main data module's handler
    // Not owned. It points at the context passed to the public handlers and is valid only during
    // that call.
    const ContextoExcecao* ctx = nullptr;
};

MensagemErro Atencao(const std::string& texto, TipoDialogo tipo = TipoDialogo::Informacao) {
    return {texto, "Atenção", tipo, false};
}

// Used for the data module's boxes: the application title becomes the caption and the kind is the
// custom one. The form shows the same texts through Atencao.
MensagemErro JanelaSimples(const Variante& v, const std::string& texto) {
    return {texto, v.ctx->tituloAplicacao, TipoDialogo::Personalizado, false};
}

// Box of the data-access tests: "Atenção" for the form, the standard information dialog for the data module.
MensagemErro CaixaDados(const Variante& v, const std::string& texto, TipoDialogo tipo = TipoDialogo::Informacao) {
    // The requested kind is ignored for the data module. The key violation text, for example, asks
    // for a warning: the form shows it as one, the data module as plain information.
    if (v.dm) return {texto, "Informação", TipoDialogo::Informacao, false};
    return Atencao(texto, tipo);
}

// ---- structure messages ----------------------------------------------------------------------------------

const std::string L1 = "Como: " + DQ + "Módulo Principal" + DQ + "- Menu " + DQ + "Utilitarios" + DQ + "-" + DQ +
                       "Atualização da Base de Dados" + DQ + " !!!";
// Differs from L1 in sending the user to the structure correction. TipoCampoMudou uses it for a
// changed field type, while missing fields, tables and columns use L1.
const std::string L2 = "Entre no " + DQ + "Módulo Principal" + DQ + "- Menu " + DQ + "Utilitarios" + DQ + "-" + DQ +
                       "Correção da Base de Dados" + DQ + " - " + DQ + "Correção da Estrutura" + DQ + "!!!";

// Closing advice of the structure messages. The number selects the wording: 1 for a missing field,
// 2 for a changed type, 3 for a missing table, and the default branch for a missing column, which
// passes 4.
std::string Fecho(const Variante& v, int n) {
    const std::string inicio = "Caso a atualização não resolver o problema, atualize a " + DQ + "Definição das tabelas" + DQ;
    std::string corpo, fim;
    switch (n) {
        case 1:
            corpo = inicio + "-" + DQ + "TABDEF" + DQ + " pelo " + DQ + "ATUALIZADOR AUTOMÁTICO" + DQ +
                    " ou pela internet no site";
            fim = ".";
            break;
        case 2:
            corpo = inicio + " pela internet no site";
            fim = ".";
            break;
        case 3:
            corpo = inicio + "-" + DQ + "TABDEF" + DQ + " pelo atualizador automático ou pela internet no site";
            fim = ". ";
            break;
        default:
            corpo = inicio + "-" + DQ + "TABDEF" + DQ + " através do módulo " + DQ +
                    "atualizador automático via internet" + DQ + " ou pelo site";
            fim = ".";
            break;
    }
    // The site goes in before the final punctuation, which is why the ending is kept apart in fim.
    // With n = 1 the form reads "... no site." and the data module continues with the quoted site
    // name and "Downloads" before the period.
    if (v.dm) corpo += " " + DQ + v.ctx->siteFabricante + DQ + " - " + DQ + "Downloads" + DQ;
    return corpo + fim;
}

MensagemErro Estrutura(const std::string& texto) { return {texto, "ERRO DE ESTRUTURA", TipoDialogo::Informacao, false}; }

// Table part and field name of "<dataset>: Field 'X' ...".
void PartesCampo(const ErroAplicacao& e, std::string& tabela, std::string& campo) {
    // For "QRB: Field 'TIPO' not found" p0 is 5, so the table is the first 3 characters, "QRB".
    // The name starts at 5 + 7 = 12 and runs to the apostrophe at 16, giving "TIPO". Without
    // "Field" both parts stay empty, and without a closing apostrophe the name runs to the end of
    // the text.
    const std::string& m = e.mensagem;
    tabela.clear();
    campo.clear();
    std::size_t p0 = m.find("Field");
    if (p0 != std::string::npos) {
        tabela = p0 >= 2 ? m.substr(0, p0 - 2) : std::string{};  // the dataset name before ": Field"
        std::size_t inicio = p0 + 6 + 1;                           // after "Field " and the opening apostrophe
        if (inicio < m.size()) {
            std::size_t q = m.find('\'', inicio);
            campo = q == std::string::npos ? m.substr(inicio) : m.substr(inicio, q - inicio);
        }
    }
    // A field name delivered with the error is preferred over the one cut from the text.
    if (!e.campo.empty()) campo = e.campo;
}

MensagemErro CampoNaoEncontrado(const Variante& v, const ErroAplicacao& e) {
    std::string tabela, campo;
    PartesCampo(e, tabela, campo);
    return Estrutura("O Campo " + DQ + campo + DQ + " não foi encontrado na tabela " + tabela + "!! " + CR +
                     "Atualize a estrutura dos arquivos!!!" + CR + L1 + CR + CR + Fecho(v, 1));
}

MensagemErro TipoCampoMudou(const Variante& v, const ErroAplicacao& e) {
    std::string tabela, campo;
    PartesCampo(e, tabela, campo);
    return Estrutura("O Tipo do Campo " + DQ + campo + DQ + " foi modificado !!  " + CR +
                     "Atualize a estrutura dos arquivos!!!" + CR + L2 + CR + CR + Fecho(v, 2));
}

// The name that follows a marker up to the first line feed.
std::string AteQuebra(const std::string& m, std::size_t inicio0, std::size_t maximo = std::string::npos) {
    // A start at or past the end gives an empty name, so callers may pass an offset computed from
    // a marker that ends the text.
    if (inicio0 >= m.size()) return {};
    std::size_t lf = m.find('\n', inicio0);
    std::size_t n = (lf == std::string::npos ? m.size() : lf) - inicio0;
    if (n > maximo) n = maximo;
    std::string r = m.substr(inicio0, n);
    // The search stops at the line feed, so with CR LF breaks the carriage return is still at the
    // end of the name and would break the line inside the message.
    if (!r.empty() && r.back() == '\r') r.pop_back();
    return r;
}

MensagemErro TabelaNaoEncontrada(const Variante& v, const std::string& m) {
    // the name follows "Table unknown" and its line break (the engine's own layout)
    std::size_t t = MaiusculasAscii(m).find("TABLE UNKNOWN");
    // The marker has 13 characters and the break is counted as one, hence 14. In "Table unknown",
    // line feed, "QRB", the name starts at offset 14. The search uses the uppercase copy and the
    // cut uses m, so the name keeps its own case.
    std::size_t inicio = t == std::string::npos ? 14 : t + 14;
    std::string nome = AteQuebra(m, inicio);
    return Estrutura("A Tabela " + DQ + nome + DQ + " não foi encontrada no banco de dados !! " + CR +
                     "Atualize a estrutura dos arquivos!!!" + CR + L1 + CR + CR + Fecho(v, 3));
}

MensagemErro ColunaNaoEncontrada(const Variante& v, const std::string& m) {
    std::size_t u = MaiusculasAscii(m).find("UNKNOWN");
    // Skips the 7 letters of the marker and one break character. The name is then read to the end
    // of its line and cut at 19999 characters.
    std::string nome = u == std::string::npos ? std::string{} : AteQuebra(m, u + 8, 19999);
    return Estrutura("O Campo " + DQ + nome + DQ + " não foi encontrado na tabela !! " + CR +
                     "Atualize a estrutura dos arquivos!!!" + CR + L1 + CR + CR + Fecho(v, 4));
}

// ---- the other texts ------------------------------------------------------------------------------------

std::string MensagemFaixa(const std::string& m) {
    long P = Pos("is not a valid value for field", m);
    long R = Pos("The allowed range is", m);
    // Everything below is offset arithmetic on one fixed layout, so a text without both markers in
    // this order is returned unchanged.
    if (P == 0 || R == 0 || R < P) return m;  // not the layer's layout: the error's own text
    // The search for "to" starts behind the 20 characters of the range marker, so a "to" inside
    // the value or the field name cannot be taken for the separator.
    long T = Pos("to", m, static_cast<std::size_t>(R - 1 + 20));
    if (T == 0) return m;
    std::string valor = os::Aparar(Copia(m, 1, P - 1));
    // Take "150 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100": P is 5
    // and R is 49. The marker's 30 characters, a space and a quote put the name at P + 32 = 37.
    // The 35 also covers the closing quote, the period and the space before R, so the length is 49
    // - 5 - 35 = 9.
    std::string campo = os::Aparar(Copia(m, P + 32, R - P - 35));
    std::string menor = os::Aparar(Copia(m, R + 20, T - R - 20));
    // The count is larger than what remains, and Copia cuts it at the end of the text. In the
    // example above T is 72, so the copy starts at 74 and yields " 100" before trimming.
    std::string maior = os::Aparar(Copia(m, T + 2, static_cast<long>(m.size()) - T + 2));
    // These two field names are replaced by readable labels; any other name is shown as it came.
    if (campo == "PercConsumo") campo = "Percentual de Consumo";
    else if (campo == "PercPerda") campo = "Percentual da Perda";
    return "O Valor Informado de: <" + valor + "%> é Inválido!!  O Valor do Campo  <" + campo +
           ">  deve estar entre  <" + menor + ">  e  <" + maior + "%>";
}

}  // namespace

// Rewords a conversion or length error and appends the original text in parentheses, so support
// staff can still read it. A text that fits no rule comes back unchanged, which lets callers pass
// in any message.
std::string ErroDadosEmPortugues(const std::string& m) {
    // "'<text>' is not a valid <kind>" (the quotes may be missing for a number)
    static const std::pair<const char*, const char*> kTipos[] = {
        {" is not a valid integer value", "não é um número inteiro válido"},
        {" is not a valid floating point value", "não é um número válido"},
        {" is not a valid decimal value", "não é um número decimal válido"},
        {" is not a valid date", "não é uma data válida"},
        {" is not a valid time", "não é uma hora válida"},
        {" is not a valid boolean value", "não é um valor lógico válido"},
    };
    for (const auto& [ingles, portugues] : kTipos) {
        const std::size_t p = m.rfind(ingles);
        // The phrase has to end the text. With rfind, a phrase that also occurs inside the quoted
        // value does not hide the one at the end.
        if (p == std::string::npos || p + std::strlen(ingles) != m.size()) continue;
        std::string valor = m.substr(0, p);
        // Surrounding apostrophes are removed because the Portuguese sentence adds its own double
        // quotes: 'abc' becomes "abc". An unquoted number passes through untouched.
        if (valor.size() >= 2 && valor.front() == '\'' && valor.back() == '\'') valor = valor.substr(1, valor.size() - 2);
        return "O valor \"" + valor + "\" " + portugues + " (" + m + ")";
    }
    // "[<dataset>: ]Field '<name>': text of <n> characters exceeds <limit>"
    if (const std::size_t c = m.find("Field '"); c != std::string::npos) {
        // Searching for the apostrophe together with ": text of " means an apostrophe inside the
        // field name does not end it early.
        const std::size_t fimNome = m.find("': text of ", c + 7);
        const std::size_t excede = m.find(" characters exceeds ", fimNome == std::string::npos ? c : fimNome);
        if (fimNome != std::string::npos && excede != std::string::npos) {
            // For "Field 'TIPO': text of 300 characters exceeds 2", c is 0, fimNome 11 and excede
            // 25. The name is 4 characters from 7, the size is 25 - 11 - 11 = 3 characters from
            // 22, and the limit starts at 45.
            const std::string campo = m.substr(c + 7, fimNome - c - 7);
            const std::string tamanho = m.substr(fimNome + 11, excede - fimNome - 11);
            const std::string limite = m.substr(excede + 20);
            return "O campo \"" + campo + "\" recebeu um texto de " + tamanho + " caracteres, mais que os " + limite +
                   " que ele comporta (" + m + ")";
        }
    }
    return m;
}

namespace {

// Here p is the 1-based position of "must have a value". In "Field 'NOME' must have a value" it is
// 14, so 6 characters from position 7 give 'NOME' with its quotes, matching the form used when
// e.campo is set.
std::string CampoObrigatorio(const ErroAplicacao& e, long p) {
    if (!e.campo.empty()) return "O Campo '" + e.campo + "' deve ser preenchido!!";
    return "O Campo " + Copia(e.mensagem, 7, p - 8) + " deve ser preenchido!!";
}

std::string CampoRequerido(const ErroAplicacao& e) {
    const std::string& m = e.mensagem;
    if (!e.campo.empty()) return "O Campo '" + e.campo + "' deve ser preenchido!!";
    long q = Pos("Field:", m);
    if (q == 0) return m;
    // the field name, from just after "Field: " up to its closing quote
    std::size_t inicio = static_cast<std::size_t>(q - 1 + 7);
    if (inicio >= m.size()) return m;
    // The search starts one past inicio to step over the opening quote, and the closing one is
    // kept. "Field: 'NOME'" gives inicio 7 and fecha 12, hence the 6 characters 'NOME'. Without a
    // closing quote the rest of the text is taken.
    std::size_t fecha = m.find_first_of("'\"", inicio + 1);
    std::string campo = fecha == std::string::npos ? m.substr(inicio) : m.substr(inicio, fecha - inicio + 1);
    return "O Campo " + campo + " deve ser preenchido!!";
}

// Each status code maps to its text and a flag; true means that the engine's own message is
// appended. Texts with the flag set therefore end in a space or read as a lead-in, and a new entry
// has to choose both together.
const std::map<long, std::pair<std::string, bool>>& TabelaCodigos() {
    static const std::map<long, std::pair<std::string, bool>> t = {
        {335544321, {"Expressão numérica inválida ou string truncada. Contate Suporte", false}},
        {335544324, {"Endereço inválido para o Banco de dados. Conexão não está Ativa", true}},
        {335544346, {"Tabelas de Sistema Corrompidas", false}},
        {335544363, {"Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", false}},
        {335544375,
         {"O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r(*) "
          "O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo "
          "ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está "
          "ativo",
          false}},
        {335544402, {"Internal ERROR. ", true}},
        {335544415, {"Internal ERROR. ", true}},
        {335544451,
         {"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por "
          "outro Usuário",
          false}},
        {335544466,
         {"Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos",
          false}},
        {335544472, {"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", true}},
        {335544517, {"Exceção encontrata no banco de dados. ", true}},
        {335544531, {"Voce não pode entrar com um Registro NULO.", false}},
        {335544665, {"Chave Primária já existente. Regitro não pode ser duplicado", false}},
        {335544676, {"Falta de Memória no Servidor Interbase", false}},
        {335544706, {"O Nome do Servidor não foi Encontrado ", true}},
        {335544721, {"O servidor de rede selecionado no SetupServer não foi encontrado ", true}},
        {335544722, {"Erro na Conexão de Rede Local ", true}},
        {335544726, {"Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", false}},
        {335544741,
         {"Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade "
          "selecionada ou tente mais tarde.",
          false}},
        {335544751, {"O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido", false}},
        {335544753, {"Usuário Já Existente no Interbase", false}},
        {335544754, {"Erro Adicionando Usuário", false}},
        {335544755, {"Erro Modificando dados do Usuário", false}},
        {335544756, {"Erro deletando Usuário do Servidor Interbase", false}},
    };
    return t;
}

// The text of a status code; false when the code is not in the table.
bool TextoCodigo(const ErroAplicacao& e, const ContextoExcecao& ctx, std::string& texto) {
    // Kept out of the table because its text includes the support contact and e-mail from the
    // context, while the table holds only fixed strings.
    if (e.codigo == 335544404) {
        texto = "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate " +
                ctx.contatoSuporte + "\rou email " + ctx.emailSuporte;
        return true;
    }
    // The engine's first code is often a general one (an update conflict arrives as "deadlock" first):
    // the first code of the status that the table knows decides.
    auto it = TabelaCodigos().find(e.codigo);
    // Looks at e.codigo first and then at the list in order, stopping at the first known code. If
    // e.codigo is unknown and the list holds an unknown code followed by 335544451, the
    // update-conflict text is chosen.
    for (std::size_t i = 0; it == TabelaCodigos().end() && i < e.codigos.size(); ++i) it = TabelaCodigos().find(e.codigos[i]);
    if (it == TabelaCodigos().end()) return false;
    texto = it->second.first + (it->second.second ? e.mensagem : std::string{});
    return true;
}

// Only records that a recovery is wanted. The reopening happens in ExecutaTratamento, after the
// message stored here has been shown.
void Recuperacao(TratamentoErro& t, const Variante& v, const std::string& m, bool parametros) {
    std::string texto = "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + m;
    t.mensagens.push_back(v.dm ? JanelaSimples(v, texto) : Atencao(texto));
    t.recuperaConexao = true;
    t.mostraParametros = parametros;
}

// Tests of the table kept by the layer when it names its error kind: the row to apply, 0 when none.
int TesteDoTipo(TipoErroDados t) {
    // The numbers are the case labels of aplica in TestesDados and must be changed together with
    // them. With 0 the text tests decide.
    switch (t) {
        case TipoErroDados::CampoNaoEncontrado: return 1;
        case TipoErroDados::ViolacaoChave: return 3;
        case TipoErroDados::CampoObrigatorio: return 6;
        case TipoErroDados::DatasetFechado: return 10;
        case TipoErroDados::ForaDeEdicao: return 13;
        case TipoErroDados::ForaDaFaixa: return 20;
        default: return 0;
    }
}

// The data-access tests 1 to 20: true when one decided.
bool TestesDados(TratamentoErro& t, const Variante& v, const ErroAplicacao& e) {
    const std::string& m = e.mensagem;
    const std::string u = MaiusculasAscii(m);
    // Returns true so that a case can add its box and report the decision in a single return
    // statement.
    auto caixa = [&](const std::string& s, TipoDialogo tipo = TipoDialogo::Informacao) {
        t.mensagens.push_back(CaixaDados(v, s, tipo));
        return true;
    };
    auto aplica = [&](int n) -> bool {
        switch (n) {
            case 1: t.mensagens.push_back(CampoNaoEncontrado(v, e)); return true;
            case 2: t.mensagens.push_back(TipoCampoMudou(v, e)); return true;
            case 3: return caixa("Não foi possível inserir este Registro. Violação de Chave!!", TipoDialogo::Aviso);
            case 4:
                return caixa("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                             "cadastro(s).\r\rVerifique e tente novamente...");
            case 5: return caixa("Data inválida, favor redigitá-la.");
            // The position is 0 when the phrase is absent. That reaches CampoObrigatorio only with
            // e.campo filled, where the position is not used, because the check on row 6 below
            // filters out the other case.
            case 6: return caixa(CampoObrigatorio(e, Pos("must have a value", m)));
            case 7:
                return caixa("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou "
                             "tente mais tarde.");
            case 8: return caixa("Este registro foi excluído por outro usuário!!");
            case 9: return caixa(CampoRequerido(e));
            case 10: return caixa("Um Arquivo utilizado por esta janela não está Aberto!!");
            case 11: return caixa("ATENÇÃO! Não existe impressora instala ou definida como padrão.");
            case 12: {
                // The name starts 6 characters after the marker's position, past "File:" and one
                // space. Without the marker the whole error text is shown.
                long f = Pos("File:", m);
                return caixa("O Arquivo não existe. -> " + (f ? Copia(m, f + 6, static_cast<long>(m.size())) : m));
            }
            case 13: return caixa("O Arquivo não está em modo edição ou inserção!!");
            case 14: return caixa("Não é possível focar uma janela invisível ou inexistente!!");
            case 15: return caixa("Operação inválida em uma tabela vazia!!");
            case 16: return caixa("Ocorreu um Circular Datalink!!");
            case 17: return caixa("Número inválido favor redigitá-lo!");
            case 18: return caixa("Violação de chave primária! Código já existe! Verifique! \r" + m);
            case 19:
                return caixa("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                             "conteúdo anterior");
            case 20: return caixa(MensagemFaixa(m));
        }
        return false;
    };
    // the layer's own kind first
    if (int n = TesteDoTipo(e.tipo)) {
        if (n == 6 && !Contem(m, "must have a value") && e.campo.empty()) n = 0;  // no field to name
        // Row 3 says nothing about the cause, so it is kept for the bare text. A longer
        // key-violation message goes to row 18, which appends it.
        if (n == 3 && m != "Key violation") n = 18;
        // A row reset to 0 above falls through to the text tests instead of ending the search.
        if (n) return aplica(n);
    }
    // The first matching test wins, so the order matters. "Key violation" is compared as a whole
    // here before the looser search further down, which would otherwise send the bare text to row
    // 18.
    if (Contem(m, "Field") && Contem(u, "NOT FOUND")) return aplica(1);
    if (Contem(m, "Field") && Contem(u, "IS NOT OF THE EXPECTED TYPE")) return aplica(2);
    if (m == "Key violation") return aplica(3);
    if (m == "Master has detail records. Cannot delete or modify.") return aplica(4);
    if (Contem(m, "a valid date")) return aplica(5);
    if (Contem(m, "must have a value")) return aplica(6);
    if (Contem(m, "Record locked by another user")) return aplica(7);
    if (m == "Record/Key deleted") return aplica(8);
    if (Contem(m, "Field value required")) return aplica(9);
    if (m == "Cannot perform this operation on a closed dataset") return aplica(10);
    if (Contem(m, "There is no default printer currently selected")) return aplica(11);
    if (Contem(m, "Table does not exist")) return aplica(12);
    if (Contem(m, "Dataset not in edit or insert mode")) return aplica(13);
    if (Contem(m, "Cannot focus a disable")) return aplica(14);
    if (Contem(m, "empty dataset")) return aplica(15);
    if (Contem(m, "Circular datalinks are not")) return aplica(16);
    if (Contem(m, "is not a valid floating point")) return aplica(17);
    if (Contem(m, "Key violation")) return aplica(18);
    if (Contem(m, "Invalid input value.")) return aplica(19);
    if (Contem(m, "is not a valid value for field")) return aplica(20);
    return false;
}

// The data-access branch of both handlers, after tests 1 to 20.
void RestoDados(TratamentoErro& t, const Variante& v, const ErroAplicacao& e, bool parametros) {
    const std::string& m = e.mensagem;
    const std::string u = MaiusculasAscii(m);
    // The form reads these two engine messages only from a Firebird error, while the data module
    // looks for them whatever the origin.
    if (v.dm || e.origem == OrigemErro::Firebird) {
        if (Contem(u, "TABLE UNKNOWN")) { t.mensagens.push_back(TabelaNaoEncontrada(v, m)); return; }
        if (Contem(u, "COLUMN UNKNOWN")) { t.mensagens.push_back(ColunaNaoEncontrada(v, m)); return; }
    }
    // The connection parameters are shown only when the caller asks for them and the handler is
    // the form's. For the data module the flag is forced to false.
    if (Contem(u, "UNABLE TO COMPLETE")) { Recuperacao(t, v, m, parametros && !v.dm); return; }
    // An empty error text adds no box, so the treatment may come back without messages.
    if (!m.empty()) {
        const std::string texto = ErroDadosEmPortugues(m);
        t.mensagens.push_back(v.dm ? CaixaDados(v, texto) : Atencao(texto));
    }
}

const char* TextoViolacao =
    "Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o módulo que você está "
    "operando\r e contate seu representante...";

// Common body of both handlers. Each case of the switch returns its own result except Outro, which
// breaks out to the text tests at the end.
TratamentoErro Trata(const ErroAplicacao& e, const Variante& v) {
    TratamentoErro t;
    const std::string& m = e.mensagem;
    const std::string u = MaiusculasAscii(m);
    const std::string lower = [&] {
        std::string s = m;
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    }();
    switch (e.origem) {
        case OrigemErro::Firebird: {
            // A connection the engine reports gone is recovered after the messages (database, server and
            // port shown, then closed and opened again), so the program can go on once the server is back.
            const auto perdida = [&](TratamentoErro& r) -> TratamentoErro& {
                // A recovery already requested by the text rules keeps its own choice about
                // showing the parameters; only otherwise are both flags set. It applies to every
                // exit of this branch, including those where the table or the tests decided.
                if (e.conexaoPerdida && !r.recuperaConexao) r.recuperaConexao = r.mostraParametros = true;
                return r;
            };
            std::string texto;
            // The status code is tried before any text, as it does not depend on the wording of
            // the message.
            if (TextoCodigo(e, *v.ctx, texto)) {
                t.mensagens.push_back(v.dm ? JanelaSimples(v, texto) : Atencao(texto));
                return perdida(t);
            }
            // a code the table does not know: the text rules, and at last the error's own text
            if (TestesDados(t, v, e)) return perdida(t);
            RestoDados(t, v, e, false);
            return perdida(t);
        }
        case OrigemErro::BibliotecaDados:
            // Form only. The text must also mention "architecture", so other failures to load the
            // library go on to the general tests. The comparison uses the lowercase copy and so
            // ignores case.
            if (!v.dm && (e.tipo == TipoErroDados::CarregaBiblioteca || Contem(lower, "cannot load vendor library")) &&
                Contem(lower, "architecture")) {
                t.mensagens.push_back(Atencao("DLL de conexão \u201CFBCLIENT.DLL\u201D do Firebird instalado no servidor "
                                              "deve ser de mesma versão e 32 bits (x86).\r\r" + m,
                                              TipoDialogo::Erro));
                return t;
            }
            if (TestesDados(t, v, e)) return t;
            RestoDados(t, v, e, false);
            return t;
        case OrigemErro::AcessoDados:
            if (TestesDados(t, v, e)) return t;
            // Passes true, unlike the two branches above, so a form that fails with "unable to
            // complete" also shows the connection parameters before reopening.
            RestoDados(t, v, e, true);
            return t;
        // Goes straight to one generic sentence and skips tests 1 to 20, so a bad date gets this
        // text and not the one of row 5. The detail is reworded by ErroDadosEmPortugues.
        case OrigemErro::Conversao: {
            std::string texto =
                "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O "
                "seguinte Erro Ocorreu:" + ErroDadosEmPortugues(m);
            t.mensagens.push_back(v.dm ? JanelaSimples(v, texto) : Atencao(texto));
            return t;
        }
        case OrigemErro::ViolacaoAcesso:
            if (v.dm) t.mensagens.push_back(JanelaSimples(v, TextoViolacao));
            else if (v.ctx->depuradorPresente) t.mensagens.push_back(Atencao(std::string(TextoViolacao) + "\r\r" + m));
            return t;
        case OrigemErro::Outro:
            break;
    }
    // Reached only for Outro. The data module is tested before "unable to complete", so for this
    // origin it gives the generic box and requests no recovery.
    if (Contem(u, "TABLE UNKNOWN")) t.mensagens.push_back(TabelaNaoEncontrada(v, m));
    else if (Contem(u, "COLUMN UNKNOWN")) t.mensagens.push_back(ColunaNaoEncontrada(v, m));
    else if (v.dm) t.mensagens.push_back(JanelaSimples(v, "O seguinte erro ocorreu.\rErro:" + m));
    else if (Contem(u, "UNABLE TO COMPLETE")) Recuperacao(t, v, m, true);
    else t.mensagens.push_back(Atencao("O seguinte erro ocorreu...\rErro:" + m));
    return t;
}

}  // namespace

TratamentoErro TrataExcecaoAplicacao(const ErroAplicacao& erro, const ContextoExcecao& ctx) {
    return Trata(erro, Variante{false, &ctx});
}

TratamentoErro TrataExcecaoDM(const ErroAplicacao& erro, const ContextoExcecao& ctx) {
    return Trata(erro, Variante{true, &ctx});
}

// ---------------------------------------------------------------------------------------------------------

namespace {
// Returning a reference to the function's static lets the same function serve for reading and
// replacing the source, and creates it on first use whatever the initialization order.
TFonteConsultasRestricao& FonteConsultasPadrao() {
    static TFonteConsultasRestricao fonte;
    return fonte;
}
}  // namespace

void DefinirConsultasRestricaoPadrao(TFonteConsultasRestricao fonte) { FonteConsultasPadrao() = std::move(fonte); }

std::vector<MensagemErro> MensagensErroRestricao(const std::string& texto, IConsultasRestricao* consultas) {
    std::unique_ptr<IConsultasRestricao> padrao;
    // A source is consulted only when the caller passes no look-ups. The object it creates is
    // owned by padrao and lives until this function returns; a pointer given by the caller stays
    // the caller's. The result may still be null, so the tests that need look-ups check for it.
    if (!consultas && FonteConsultasPadrao()) {
        try {
            padrao = FonteConsultasPadrao()();
        } catch (...) {
            padrao.reset();  // no look-ups: their tests do not match
        }
        consultas = padrao.get();
    }
    std::vector<MensagemErro> r;
    const std::string u = MaiusculasAscii(texto);
    // These boxes set the last field to true, which is later passed to the dialog as semDono; the
    // warnings pushed directly use false.
    auto erro = [&](const std::string& s) { r.push_back({s, "Erro", TipoDialogo::Erro, true}); };
    // LF and the given text from `a` up to and including the first double quote at or after it
    auto extrato = [&](std::size_t a) {
        // The position comes from the uppercase copy but cuts the original. For a text containing
        // "FK_ITEM" in double quotes, the extract is FK_ITEM with its closing quote. Without a
        // later quote it runs to the end.
        std::size_t q = texto.find('"', a);
        return "\n" + (q == std::string::npos ? texto.substr(a) : texto.substr(a, q - a + 1));
    };

    // Four fragments must all be present before the database is asked, so the look-up runs only
    // for this one constraint.
    if (Contem(u, "UNQ1_DESCON_DETALHE") && Contem(u, "_RECEIT_DESCON_DETALHE") && Contem(u, "_DESCSUB") &&
        Contem(u, "_SUBORD") && consultas) {
        std::string receita, cta;
        bool ok = false;
        try {
            ok = consultas->ParametrosDesconto(receita, cta);
        } catch (...) {
            ok = false;
        }
        // The explanation is added only for these parameter values. When the look-up fails or
        // throws, nothing is added here and the remaining tests still run.
        if (ok && (receita == "N" || receita == "ME" || cta == "N"))
            r.push_back({"Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\rConforme "
                         "parametrizado, o sistema está controlando o saldo financeiro do desconto pelo Detalhamento "
                         "da Ficha de Receita. \r\rVerifique se existe Detalhamento da Conta Corrente igual o "
                         "Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação ocorre independente do "
                         "Detalhamento da Conta Corrente possuir data de encerramento. \r\rDescrição do problema: \r" +
                             texto,
                         "Atenção", TipoDialogo::Aviso, false});
    }
    // The tests from here on are independent, not alternatives: a text that matches several of
    // them produces several boxes, in this order.
    if (Contem(u, "DEADLOCK"))
        r.push_back({"Ocorreram Problemas com conflito de transação! \r\rTente novamente! Se persistir o problema "
                     "entre em contato com seu representante ou suporte técnico, informando o problema "
                     "abaixo.\r\rDescrição do problema: \r" + texto,
                     "Atenção", TipoDialogo::Aviso, false});
    if (std::size_t a = u.find("VALOR_MENOR_ANULADO"); a != std::string::npos)
        erro("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma "
             "anulação! \rA Operação será cancelada.\r\r Checagem:" + extrato(a));
    if (std::size_t a = u.find("FK_"); a != std::string::npos)
        erro("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
             "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:" + extrato(a));
    if (Contem(u, "UNIQUE INDEX") || Contem(u, "PK_"))
        erro("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r" + u);
    if (Contem(u, "MUST HAVE A VALUE"))
        erro("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor");
    if (Contem(u, "COLUMN UNKNOWN"))
        erro("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
             "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
             "Encontrado:" + u);
    // The message itself does not say who locked the database, so the look-up supplies the user's
    // name and note. If it fails, no box is added here.
    if ((Contem(u, "OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!") || Contem(u, "FALHA CATASTRÓFICA")) &&
        consultas) {
        std::string banco, nome, msg;
        bool ok = false;
        try {
            ok = consultas->BloqueioBanco(banco, nome, msg);
        } catch (...) {
            ok = false;
        }
        if (ok) {
            // "S" selects the maintenance text with the user and the note. For any other value the
            // original message is shown as it is.
            if (banco == "S")
                erro("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação "
                     "será cancelada.\r\rUsuário responsável pelo bloqueio: " + nome + "\r" + "Mensagem do usuário: " +
                     msg + "\r" + "\r" + "Erro:" + texto);
            else
                erro(texto);
        }
    }
    // Ensures at least one message, so an error that no test recognizes is still reported with its
    // full text.
    if (r.empty()) erro("Ocorreram Problemas...\r" + texto);
    return r;
}

namespace {
// Guards the callback below, which may be replaced on one thread while another is reading it.
std::mutex g_mxPendentes;
std::function<void()> g_processaPendentes;
}  // namespace

void DefineProcessaPendentes(std::function<void()> processa) {
    std::lock_guard lk(g_mxPendentes);
    g_processaPendentes = std::move(processa);
}

bool TrataErroRestricao(const std::string& texto, IConsultasRestricao* consultas) {
    std::function<void()> pendentes;
    {
        // The callback is copied under the lock and called after its release. std::mutex is not
        // recursive, so a callback that reached DefineProcessaPendentes while the lock was held
        // would deadlock.
        std::lock_guard lk(g_mxPendentes);
        pendentes = g_processaPendentes;
    }
    for (const MensagemErro& m : MensagensErroRestricao(texto, consultas)) {
        // the application's pending events run before each box
        if (pendentes) pendentes();
        MostraDialogoPadrao(m.texto, m.tipo, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, m.titulo, m.semDono);
    }
    // The result is the same whatever the text, since MensagensErroRestricao returns at least one
    // message to show.
    return true;
}

std::string TextoParametrosConexao(const IConexaoRecuperavel& c) {
    return "Database=" + c.BancoDados() + "\r\nServer=" + c.Servidor() + "\r\nPort=" + c.Porta();
}

void ExecutaTratamento(const TratamentoErro& t, IConexaoRecuperavel* conexao) {
    // The messages come before the reopening, so the user has read the failure and closed the
    // boxes by the time the new attempt starts.
    for (const MensagemErro& m : t.mensagens)
        MostraDialogoPadrao(m.texto, m.tipo, ui::Botoes{ui::Botao::OK}, ui::Botao::OK, m.titulo, m.semDono);
    // A null connection is accepted: the messages are shown and the recovery is skipped.
    if (!t.recuperaConexao || !conexao) return;
    try {
        // Inside the try because building the text calls the connection object; an exception from
        // those calls ends in the same failure box as one from Reabre.
        if (t.mostraParametros)
            MostraDialogoPadrao(TextoParametrosConexao(*conexao), TipoDialogo::Informacao, ui::Botoes{ui::Botao::OK},
                                ui::Botao::OK, "Atenção");
        conexao->Reabre();
    } catch (const std::exception& ex) {
        // A failed attempt is reported with its cause and not repeated here. The exception does
        // not leave this function, so the caller learns of the failure only through the box.
        MostraDialogoPadrao(std::string("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + ex.what(), TipoDialogo::Erro,
                            ui::Botoes{ui::Botao::OK}, ui::Botao::OK, "Atenção");
    } catch (...) {
        // Exceptions not derived from std::exception carry no text to append.
        MostraDialogoPadrao("FALHA DE CONEXÃO. TENTE NOVAMENTE!!", TipoDialogo::Erro, ui::Botoes{ui::Botao::OK},
                            ui::Botao::OK, "Atenção");
    }
}

}  // namespace qvor::shell
