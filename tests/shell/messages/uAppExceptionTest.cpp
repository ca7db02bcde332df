/*
 * Checks how errors are turned into the message boxes users see. A case builds an error record
 * from an origin, a text and sometimes engine codes, passes it to a handler and compares the whole
 * returned list of messages: text, title, box type and ownerless flag. The handlers return data,
 * with flags asking for connection recovery, so most cases need no screen. A later step shows
 * those messages and reopens the connection; it is tested with a scripted presenter and a fake
 * connection. Constraint errors take their own path, which may consult database lookups supplied
 * by a fake.
 */
#include "shell/messages/uAppException.h"

#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/os/ErroConversao.h"
#include "platform/ui/dialogos/ApresentadorRoteirizado.h"

#include <gtest/gtest.h>

using namespace qvor::shell;
using qvor::ui::ApresentadorRoteirizado;
using qvor::ui::ApresentadorTemporario;
using qvor::ui::TipoDialogo;

namespace {

const std::string DQ = "\"";
// Shared by the expected texts for a missing field or table, in both the application handler and
// the data-module handler. It stands between the advice to update the structure and the closing
// hint, and that hint differs by case.
const std::string L1 = "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!";
// Closing hint expected when the data layer reports the missing field. The engine's "Column
// unknown" path ends with E4 instead, so the two constants must not be merged although they begin
// alike.
const std::string E1 = "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
                       "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.";
const std::string E4 = "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
                       "através do módulo \"atualizador automático via internet\" ou pelo site.";

// Builds the fixed context the handlers draw on. Its values come back literally in expected texts:
// the support contact and e-mail in the corruption message, the site in the data-module field
// message and the title as a box title. The debugger flag defaults to false because the table
// expects an access violation to give no box at all.
ContextoExcecao Ctx(bool depurador = false) {
    ContextoExcecao c;
    c.contatoSuporte = "Suporte Teste";
    c.emailSuporte = "suporte@exemplo.test";
    c.siteFabricante = "www.exemplo.test";
    c.tituloAplicacao = "Murave (Layout 2026)";
    c.depuradorPresente = depurador;
    return c;
}

// Fills the origin, text and code and leaves the other members at their defaults. A test that
// depends on the structured kind, the field name, the code list or the lost-connection flag must
// set it afterwards.
ErroAplicacao Erro(OrigemErro o, const std::string& m, long codigo = 0) {
    ErroAplicacao e;
    e.origem = o;
    e.mensagem = m;
    e.codigo = codigo;
    return e;
}

// Expected box with the usual title and an owner window. The last member is the ownerless flag,
// which is false here and true in the constraint messages built by ErroSemDono.
MensagemErro Atencao(const std::string& t, TipoDialogo tipo = TipoDialogo::Informacao) {
    return {t, "Atenção", tipo, false};
}

// One table row: a label for the failure trace, the input error and the complete expected list. An
// empty list means that no box may appear, not that the result goes unchecked.
struct CasoHandler {
    const char* nome;
    ErroAplicacao erro;
    std::vector<MensagemErro> esperado;
};

// The data layer's conversion and length texts in Portuguese, the value or field named, the layer's own
// text in parentheses; other texts as they are.
TEST(ErroDadosEmPortugues, ConversoesETamanho) {
    // The value may come with or without quotes, and the result quotes it either way. The whole
    // original text follows in parentheses. A conversion text must end right after the type name:
    // with "here" added it comes back untouched, as "boom" does.
    const std::pair<const char*, const char*> casos[] = {
        {"'R9104' is not a valid integer value", "O valor \"R9104\" não é um número inteiro válido ('R9104' is not a valid integer value)"},
        {"'1,5x' is not a valid floating point value", "O valor \"1,5x\" não é um número válido ('1,5x' is not a valid floating point value)"},
        {"'3.x' is not a valid decimal value", "O valor \"3.x\" não é um número decimal válido ('3.x' is not a valid decimal value)"},
        {"'31/02/2026' is not a valid date", "O valor \"31/02/2026\" não é uma data válida ('31/02/2026' is not a valid date)"},
        {"'25:00' is not a valid time", "O valor \"25:00\" não é uma hora válida ('25:00' is not a valid time)"},
        {"'talvez' is not a valid boolean value", "O valor \"talvez\" não é um valor lógico válido ('talvez' is not a valid boolean value)"},
        {"99999999999 is not a valid integer value", "O valor \"99999999999\" não é um número inteiro válido (99999999999 is not a valid integer value)"},
        {"Field 'HISTORICO': text of 300 characters exceeds 255",
         "O campo \"HISTORICO\" recebeu um texto de 300 caracteres, mais que os 255 que ele comporta (Field 'HISTORICO': "
         "text of 300 characters exceeds 255)"},
        {"boom", "boom"},
        {"'a' is not a valid integer value here", "'a' is not a valid integer value here"},
    };
    // The English input is streamed into the failure output, because the rows carry no label of
    // their own.
    for (const auto& [ingles, portugues] : casos) EXPECT_EQ(ErroDadosEmPortugues(ingles), portugues) << ingles;
}

TEST(TrataExcecaoAplicacao, MessagesByCodeThenByText) {
    // Traced through the range message: the value 5 becomes "5%", PercPerda becomes the label
    // "Percentual da Perda", and the limits appear as 0 and "100%". The lower limit gets no
    // percent sign.
    const std::string faixa = "5 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100";
    // Each row pairs an origin with a text or code. The exact text "Key violation" gives a warning
    // box, while a longer text containing it gives an information box with the original appended.
    // In the "total" row the value itself contains "to", so the limits 1 and 9 must be taken from
    // the part after the range phrase. Qtd has no label and is shown under its own name.
    const CasoHandler casos[] = {
        {"key violation exata", Erro(OrigemErro::BibliotecaDados, "Key violation"),
         {Atencao("Não foi possível inserir este Registro. Violação de Chave!!", TipoDialogo::Aviso)}},
        {"key violation contida", Erro(OrigemErro::AcessoDados, "Key violation on index IX1"),
         {Atencao("Violação de chave primária! Código já existe! Verifique! \rKey violation on index IX1")}},
        {"campo não encontrado", Erro(OrigemErro::BibliotecaDados, "QrCliente: Field 'NOMCLI' not found"),
         {{"O Campo \"NOMCLI\" não foi encontrado na tabela QrCliente!! \rAtualize a estrutura dos arquivos!!!\r" + L1 +
               "\r\r" + E1,
           "ERRO DE ESTRUTURA", TipoDialogo::Informacao, false}}},
        {"faixa", Erro(OrigemErro::BibliotecaDados, faixa),
         {Atencao("O Valor Informado de: <5%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar "
                  "entre  <0>  e  <100%>")}},
        {"faixa de PercConsumo",
         Erro(OrigemErro::BibliotecaDados, "120 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"),
         {Atencao("O Valor Informado de: <120%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar "
                  "entre  <0>  e  <100%>")}},
        {"faixa com 'to' antes do intervalo",
         Erro(OrigemErro::BibliotecaDados, "total is not a valid value for field 'Qtd'. The allowed range is 1 to 9"),
         {Atencao("O Valor Informado de: <total%> é Inválido!!  O Valor do Campo  <Qtd>  deve estar entre  <1>  e  "
                  "<9%>")}},
        {"código 335544665", Erro(OrigemErro::Firebird, "violation of PRIMARY or UNIQUE KEY", 335544665),
         {Atencao("Chave Primária já existente. Regitro não pode ser duplicado")}},
        {"código com a mensagem", Erro(OrigemErro::Firebird, "xyz", 335544722),
         {Atencao("Erro na Conexão de Rede Local xyz")}},
        {"conflito de atualização (o servidor dá deadlock primeiro)",
         [] {
             // The code given here is the first of the chain set on the next line. The helper
             // fills just this single code, so the list has to be assigned separately.
             ErroAplicacao e = Erro(OrigemErro::Firebird, "deadlock\n-update conflicts with concurrent update", 335544336);
             // The expected message is about the concurrent update, although the first entry is
             // what the server reports as a deadlock. Reordering this list would change what the
             // row tests.
             e.codigos = {335544336, 335544451, 335544878};
             return e;
         }(),
         {Atencao("A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por "
                  "outro Usuário")}},
        {"banco corrompido", Erro(OrigemErro::Firebird, "", 335544404),
         {Atencao("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate Suporte "
                  "Teste\rou email suporte@exemplo.test")}},
        {"código desconhecido", Erro(OrigemErro::Firebird, "arithmetic exception, numeric overflow", 335544779),
         {Atencao("arithmetic exception, numeric overflow")}},
        {"código desconhecido com coluna",
         Erro(OrigemErro::Firebird, "Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nNOMCLI\nAt line 1",
              335544569),
         {{"O Campo \"NOMCLI\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r" + L1 + "\r\r" +
               E4,
           "ERRO DE ESTRUTURA", TipoDialogo::Informacao, false}}},
        {"campo obrigatório", Erro(OrigemErro::BibliotecaDados, "Field 'NOME' must have a value"),
         {Atencao("O Campo 'NOME' deve ser preenchido!!")}},
        {"campo requerido", Erro(OrigemErro::AcessoDados, "Field value required. Field: 'CODIGO' da tabela X"),
         {Atencao("O Campo 'CODIGO' deve ser preenchido!!")}},
        {"dataset fechado", Erro(OrigemErro::BibliotecaDados, "Cannot perform this operation on a closed dataset"),
         {Atencao("Um Arquivo utilizado por esta janela não está Aberto!!")}},
        {"fora de edição", Erro(OrigemErro::BibliotecaDados, "QrX: Dataset not in edit or insert mode"),
         {Atencao("O Arquivo não está em modo edição ou inserção!!")}},
        {"biblioteca de outra arquitetura",
         Erro(OrigemErro::BibliotecaDados, "Cannot load vendor library [libfbclient.so]: wrong ELF class, architecture"),
         {Atencao("DLL de conexão \u201CFBCLIENT.DLL\u201D do Firebird instalado no servidor deve ser de mesma versão e "
                  "32 bits (x86).\r\rCannot load vendor library [libfbclient.so]: wrong ELF class, architecture",
                  TipoDialogo::Erro)}},
        {"biblioteca ausente", Erro(OrigemErro::BibliotecaDados, "cannot load vendor library [x]: not found"),
         {Atencao("cannot load vendor library [x]: not found")}},
        {"conversão", Erro(OrigemErro::Conversao, "'abc' is not a valid integer value"),
         {Atencao("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O "
                  "seguinte Erro Ocorreu:O valor \"abc\" não é um número inteiro válido ('abc' is not a valid integer "
                  "value)")}},
        {"texto longo demais", Erro(OrigemErro::BibliotecaDados, "QrX: Field 'NOME': text of 61 characters exceeds 60"),
         {Atencao("O campo \"NOME\" recebeu um texto de 61 caracteres, mais que os 60 que ele comporta (QrX: Field "
                  "'NOME': text of 61 characters exceeds 60)")}},
        {"violação de acesso sem depurador", Erro(OrigemErro::ViolacaoAcesso, "Access violation"), {}},
        {"outro", Erro(OrigemErro::Outro, "boom"), {Atencao("O seguinte erro ocorreu...\rErro:boom")}},
        {"outro com tabela", Erro(OrigemErro::Outro, "Table unknown\nCADX\nAt line 1"),
         {{"A Tabela \"CADX\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r" + L1 +
               "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
               "atualizador automático ou pela internet no site. ",
           "ERRO DE ESTRUTURA", TipoDialogo::Informacao, false}}},
        {"vazio", Erro(OrigemErro::AcessoDados, ""), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The context has no debugger, which is what makes the access violation row expect an
        // empty list.
        TratamentoErro t = TrataExcecaoAplicacao(c.erro, Ctx());
        EXPECT_EQ(t.mensagens, c.esperado);
        // Message text and recovery are separate decisions. Even the row whose text speaks of a
        // local network connection error must not ask for recovery, since it has neither the
        // lost-connection flag nor the "unable to complete" phrase.
        EXPECT_FALSE(t.recuperaConexao);
    }
}

// The data-access tests in their order, each row on a message that only it matches.
TEST(TrataExcecaoAplicacao, DataAccessTestsTable) {
    // Joined with the row that uses it, this shows that the name is cut at its closing quote and
    // not at a fixed length: all 27 characters of the field must reach the message, and the table
    // name after it must not.
    const std::string longo = "Field value required. Field: 'CODIGO_DO_CONVENIO_ESTADUAL' da tabela CONVENIOS_DO_ESTADO";
    // The texts go in under the data-access origin, so the wording differs from that of the
    // conversion origin: an invalid date gives one short sentence without the offending value.
    // "Field value required" with no field part comes back unchanged, because there is no name to
    // put in the message. For a missing table, the path after "File: " is carried over behind the
    // arrow.
    const std::pair<std::string, std::string> casos[] = {
        {"Master has detail records. Cannot delete or modify.",
         "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e tente "
         "novamente..."},
        {"'32/01/2026' is not a valid date", "Data inválida, favor redigitá-la."},
        {"Record locked by another user", "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                                          "Verifique, ou tente mais tarde."},
        {"Record/Key deleted", "Este registro foi excluído por outro usuário!!"},
        // the field name after "Field: ", up to its closing quote, however long
        {longo, "O Campo 'CODIGO_DO_CONVENIO_ESTADUAL' deve ser preenchido!!"},
        {"Field value required", "Field value required"},
        {"There is no default printer currently selected", "ATENÇÃO! Não existe impressora instala ou definida como padrão."},
        {"Table does not exist. File: C:\\DADOS\\X.DB", "O Arquivo não existe. -> C:\\DADOS\\X.DB"},
        {"Cannot focus a disabled or invisible window", "Não é possível focar uma janela invisível ou inexistente!!"},
        {"Operation not allowed on an empty dataset", "Operação inválida em uma tabela vazia!!"},
        {"Circular datalinks are not allowed", "Ocorreu um Circular Datalink!!"},
        {"'1x' is not a valid floating point value", "Número inválido favor redigitá-lo!"},
        {"Invalid input value. Use escape key to abandon changes",
         "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior"},
        {"qualquer outra coisa", "qualquer outra coisa"},
    };
    for (const auto& [m, esperado] : casos) {
        SCOPED_TRACE(m);
        // Comparing with a one-element list also proves that no second test in the chain adds a
        // box of its own.
        EXPECT_EQ(TrataExcecaoAplicacao(Erro(OrigemErro::AcessoDados, m), Ctx()).mensagens,
                  std::vector<MensagemErro>{Atencao(esperado)});
    }
}

TEST(TrataExcecaoAplicacao, StructuredKindOfTheLayerComesFirst) {
    // This text matches none of the phrases tried in the tables, so the closed-dataset message
    // below can come only from the structured kind.
    ErroAplicacao e = Erro(OrigemErro::BibliotecaDados, "qualquer texto");
    e.tipo = TipoErroDados::DatasetFechado;
    EXPECT_EQ(TrataExcecaoAplicacao(e, Ctx()).mensagens,
              std::vector<MensagemErro>{Atencao("Um Arquivo utilizado por esta janela não está Aberto!!")});
    // The same record is reused with another kind. The field name now comes from the campo member,
    // since the text still names no field, and it is quoted as in the text-based path.
    e.tipo = TipoErroDados::CampoObrigatorio;
    e.campo = "VALOR";
    EXPECT_EQ(TrataExcecaoAplicacao(e, Ctx()).mensagens,
              std::vector<MensagemErro>{Atencao("O Campo 'VALOR' deve ser preenchido!!")});
    // the adapter from the layer's exception
    ErroAplicacao d = ErroDaExcecao(qvor::db::DbError(qvor::db::DbErrorKind::KeyViolation, "Key violation"));
    EXPECT_EQ(d.origem, OrigemErro::BibliotecaDados);
    EXPECT_EQ(d.tipo, TipoErroDados::ViolacaoChave);
    // With at(0), an empty list throws and fails the test instead of reading past the end. The
    // warning type shows that the adapted exception reaches the same branch as the plain "Key
    // violation" text.
    EXPECT_EQ(TrataExcecaoAplicacao(d, Ctx()).mensagens.at(0).tipo, TipoDialogo::Aviso);
    // The exception carries two codes. The single code of the record is expected to be the first,
    // 335544665, and that code selects the message, so the constraint name in the text does not
    // appear in the box.
    ErroAplicacao fb = ErroDaExcecao(qvor::db::FbError("violation of PRIMARY or UNIQUE KEY constraint \"PK_X\"",
                                                         {qvor::db::kGdsUniqueKeyViolation, 335544382}));
    EXPECT_EQ(fb.origem, OrigemErro::Firebird);
    EXPECT_EQ(fb.codigo, 335544665);
    EXPECT_EQ(TrataExcecaoAplicacao(fb, Ctx()).mensagens,
              std::vector<MensagemErro>{Atencao("Chave Primária já existente. Regitro não pode ser duplicado")});
    // the program's own whole-number readers raise a conversion error, shown as one
    ErroAplicacao conv = ErroDaExcecao(qvor::os::ErroConversao("ab", "'ab' não é um valor inteiro válido"));
    EXPECT_EQ(conv.origem, OrigemErro::Conversao);
    EXPECT_EQ(TrataExcecaoAplicacao(conv, Ctx()).mensagens,
              std::vector<MensagemErro>{Atencao("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro "
                                                "da faixa permitida! O seguinte Erro Ocorreu:'ab' não é um valor inteiro "
                                                "válido")});
    // An exception of no special type falls back to the general origin and keeps its what() text.
    ErroAplicacao s = ErroDaExcecao(std::runtime_error("falhou"));
    EXPECT_EQ(s.origem, OrigemErro::Outro);
    EXPECT_EQ(s.mensagem, "falhou");
}

TEST(TrataExcecaoAplicacao, AccessViolationUnderADebuggerAndConnectionFailure) {
    // The table passes the same origin without a debugger and expects no box; here the flag is on
    // and exactly one box must come.
    auto t = TrataExcecaoAplicacao(Erro(OrigemErro::ViolacaoAcesso, "AV at 0"), Ctx(true));
    ASSERT_EQ(t.mensagens.size(), 1u);
    // Nine characters are compared: two carriage returns plus the seven of "AV at 0". Were the
    // text shorter than nine, the subtraction would wrap and substr would throw, which fails the
    // test as well.
    EXPECT_EQ(t.mensagens[0].texto.substr(t.mensagens[0].texto.size() - 9), "\r\rAV at 0");

    auto r = TrataExcecaoAplicacao(Erro(OrigemErro::Outro, "Unable to complete network request"), Ctx());
    ASSERT_EQ(r.mensagens.size(), 1u);
    // The error text is appended directly after the exclamation marks, without a space or line
    // break, and the comparison is exact.
    EXPECT_EQ(r.mensagens[0].texto, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request");
    EXPECT_TRUE(r.recuperaConexao);
    EXPECT_TRUE(r.mostraParametros);

    // Lower case and the data-layer origin ask for recovery too, so the phrase is recognised in
    // either spelling of its first letter. The origin decides whether the parameters are shown
    // afterwards.
    auto f = TrataExcecaoAplicacao(Erro(OrigemErro::BibliotecaDados, "unable to complete network request"), Ctx());
    EXPECT_TRUE(f.recuperaConexao);
    EXPECT_FALSE(f.mostraParametros);  // no parameter text for the layer's own errors

    // The engine reports the connection gone: its code's text, then the recovery with the parameters.
    ErroAplicacao perdida = Erro(OrigemErro::Firebird, "Error reading data from the connection.", 335544726);
    // Recovery for an engine error hangs on this flag and not on the code. The last check of this
    // test sends the same code without the flag and expects no recovery.
    perdida.conexaoPerdida = true;
    auto p = TrataExcecaoAplicacao(perdida, Ctx());
    EXPECT_EQ(p.mensagens, (std::vector<MensagemErro>{Atencao("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede")}));
    EXPECT_TRUE(p.recuperaConexao);
    EXPECT_TRUE(p.mostraParametros);
    EXPECT_FALSE(TrataExcecaoAplicacao(Erro(OrigemErro::Firebird, "x", 335544726), Ctx()).recuperaConexao);
}

TEST(TrataExcecaoDM, DiffersFromTheFormsHandler) {
    // The rows cover the differences from the application handler. A key violation is information
    // here, not a warning. Engine, access-violation and general errors take the application title
    // from the context and the custom box type. The access violation is shown even without a
    // debugger. The missing-field text ends with the site address from the context.
    const CasoHandler casos[] = {
        {"key violation", Erro(OrigemErro::BibliotecaDados, "Key violation"),
         {{"Não foi possível inserir este Registro. Violação de Chave!!", "Informação", TipoDialogo::Informacao,
           false}}},
        {"código", Erro(OrigemErro::Firebird, "", 335544531),
         {{"Voce não pode entrar com um Registro NULO.", "Murave (Layout 2026)", TipoDialogo::Personalizado, false}}},
        {"violação de acesso",
         Erro(OrigemErro::ViolacaoAcesso, "AV"),
         {{"Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o módulo que você está "
           "operando\r e contate seu representante...",
           "Murave (Layout 2026)", TipoDialogo::Personalizado, false}}},
        {"outro", Erro(OrigemErro::Outro, "boom"),
         {{"O seguinte erro ocorreu.\rErro:boom", "Murave (Layout 2026)", TipoDialogo::Personalizado, false}}},
        {"biblioteca sem ramo próprio", Erro(OrigemErro::BibliotecaDados, "cannot load vendor library architecture"),
         {{"cannot load vendor library architecture", "Informação", TipoDialogo::Informacao, false}}},
        {"campo com o site", Erro(OrigemErro::AcessoDados, "Q: Field 'A' not found"),
         {{"O Campo \"A\" não foi encontrado na tabela Q!! \rAtualize a estrutura dos arquivos!!!\r" + L1 + "\r\r" +
               "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
               "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"www.exemplo.test\" - \"Downloads\".",
           "ERRO DE ESTRUTURA", TipoDialogo::Informacao, false}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TrataExcecaoDM(c.erro, Ctx()).mensagens, c.esperado);
    }
    // Part of the phrase, "unable to complete", is enough to ask for recovery. The data-access
    // origin again keeps the parameters out.
    auto r = TrataExcecaoDM(Erro(OrigemErro::AcessoDados, "unable to complete"), Ctx());
    EXPECT_TRUE(r.recuperaConexao);
    EXPECT_FALSE(r.mostraParametros);
}

// ---------------------------------------------------------------------------------------------------------

class ConsultasFalsas : public IConsultasRestricao {
public:
    bool falha = false;
    std::string receita = "S", cta = "S", bloq = "S";
    // Fails by throwing, whereas the blocking lookup below reports failure by returning false. The
    // test with falha set relies on this throw to prove that a lookup's exception does not leave
    // the message builder.
    bool ParametrosDesconto(std::string& r, std::string& c) override {
        if (falha) throw std::runtime_error("sem conexão");
        r = receita;
        c = cta;
        return true;
    }
    // The user and the message are fixed, and both must turn up in the expected blocking text. The
    // first output is the state that a test varies.
    bool BloqueioBanco(std::string& b, std::string& n, std::string& m) override {
        if (falha) return false;
        b = bloq;
        n = "ANA";
        m = "backup";
        return true;
    }
};

// Expected box of the constraint path: error title, error type and no owner window.
MensagemErro ErroSemDono(const std::string& t) { return {t, "Erro", TipoDialogo::Erro, true}; }

TEST(TrataErroRestricao, EveryMatchingMessageInOrder) {
    // Contains marks of both a foreign key and a primary key, so two messages are due, the foreign
    // key one first. The matches are collected; the first does not end the search.
    const std::string fk = "violation of FOREIGN KEY constraint \"FK_EMP_1\" on table \"EMP\" PK_EMP";
    auto r = MensagensErroRestricao(fk);
    ASSERT_EQ(r.size(), 2u);
    // The constraint name is cut from the text up to and including its closing quote, which is why
    // the expected message ends with a quote.
    EXPECT_EQ(r[0], ErroSemDono("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                                "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\n"
                                "FK_EMP_1\""));
    // This message ends with the entire error text in upper case, while the fallback below repeats
    // the text as it was given.
    EXPECT_EQ(r[1], ErroSemDono("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                                "cancelada.\rVIOLATION OF FOREIGN KEY CONSTRAINT \"FK_EMP_1\" ON TABLE \"EMP\" PK_EMP"));

    auto nada = MensagensErroRestricao("algo estranho");
    EXPECT_EQ(nada, std::vector<MensagemErro>{ErroSemDono("Ocorreram Problemas...\ralgo estranho")});

    // A deadlock is the exception among these boxes: a warning titled "Atenção" that has an owner
    // window.
    auto dl = MensagensErroRestricao("deadlock; update conflicts");
    ASSERT_EQ(dl.size(), 1u);
    EXPECT_EQ(dl[0].titulo, "Atenção");
    EXPECT_EQ(dl[0].tipo, TipoDialogo::Aviso);
    EXPECT_FALSE(dl[0].semDono);

    auto anul = MensagensErroRestricao("exception VALOR_MENOR_ANULADO \"x\" y");
    ASSERT_EQ(anul.size(), 1u);
    // The name is taken up to and including the first quote after it, so neither x nor y appears
    // behind it.
    EXPECT_NE(anul[0].texto.find("Checagem:\nVALOR_MENOR_ANULADO \""), std::string::npos);
}

TEST(TrataErroRestricao, LookupsDecideTheirTestsAndNeverFailOutwards) {
    ConsultasFalsas c;
    const std::string bloqueado = "Operação não permitida, banco de dados bloqueado!";
    // The long part is written in capitals by hand, accents included, because the conversion
    // handles ASCII letters only and could not produce them. The address of the fake is what
    // allows the lookup to take place.
    auto r = MensagensErroRestricao(MaiusculasAscii("x ") + "OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!", &c);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NE(r[0].texto.find("Usuário responsável pelo bloqueio: ANA\rMensagem do usuário: backup\r\rErro:"),
              std::string::npos);
    // only "S" is a block: any other value shows the error text alone
    for (const char* outro : {"N", "", "s"}) {
        c.bloq = outro;
        r = MensagensErroRestricao("FALHA CATASTRÓFICA", &c);
        // Without a block the message is the bare error text, with neither the blocking details
        // nor the "Ocorreram Problemas" introduction of the unmatched case.
        EXPECT_EQ(r, std::vector<MensagemErro>{ErroSemDono("FALHA CATASTRÓFICA")}) << outro;
    }
    // upper-casing leaves accented letters alone: "operação" does not become "OPERAÇÃO"
    r = MensagensErroRestricao("operação não permitida, banco de dados bloqueado!", &c);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // result is the fallback message, proving that the lower-case accented text matched no
    // blocking test.
    EXPECT_EQ(r[0].texto.rfind("Ocorreram Problemas...", 0), 0u);

    const std::string desconto = "UNQ1_DESCON_DETALHE X_RECEIT_DESCON_DETALHE Y_DESCSUB Z_SUBORD";
    // One value is enough to change here, as the other discount parameter keeps its default "S".
    // With this pair the discount text yields a single warning that repeats the original text
    // after its description label.
    c.receita = "ME";
    r = MensagensErroRestricao(desconto, &c);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].tipo, TipoDialogo::Aviso);
    EXPECT_NE(r[0].texto.find("Descrição do problema: \r" + desconto), std::string::npos);
    // The text is the same as before, but the lookup now throws. Its test then counts as not
    // matched, and the fallback message appears instead of an exception.
    c.falha = true;
    r = MensagensErroRestricao(desconto, &c);
    EXPECT_EQ(r, std::vector<MensagemErro>{ErroSemDono("Ocorreram Problemas...\r" + desconto)});
}

// Connection double for the recovery step. It offers fixed values for the three parameters that
// may be shown and records attempts to reopen.
class ConexaoFalsa : public IConexaoRecuperavel {
public:
    int reaberturas = 0;
    bool falha = false;
    std::string BancoDados() const override { return "/dados/QVOR2026.FDB"; }
    std::string Servidor() const override { return "srv01"; }
    std::string Porta() const override { return "3050"; }
    void Reabre() override {
        // Counted before the possible throw, so a failed attempt is counted too.
        ++reaberturas;
        if (falha) throw std::runtime_error("recusado");
    }
};

TEST(ExecutaTratamento, RecoveryShowsOnlyDatabaseServerAndPortAndReopens) {
    ApresentadorRoteirizado dialogos;
    // Routes the boxes to the scripted presenter while it exists. It is declared after that
    // presenter and therefore destroyed before it.
    ApresentadorTemporario instala(dialogos);
    ConexaoFalsa conexao;
    // This error sets both flags, recovery and parameters, so the execution below goes through
    // every step.
    auto t = TrataExcecaoAplicacao(Erro(OrigemErro::Outro, "Unable to complete network request"), Ctx());
    ExecutaTratamento(t, &conexao);
    EXPECT_EQ(conexao.reaberturas, 1);
    auto p = dialogos.Pedidos();
    // The first box is the failure message and the second the parameters. A successful reopening
    // adds no third one.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].titulo, "Atenção");
    // The exact comparison keeps anything else out of this text, such as a user name or password.
    // Its lines are separated by a carriage return and a line feed, whereas the messages use a
    // lone carriage return.
    EXPECT_EQ(p[1].texto, "Database=/dados/QVOR2026.FDB\r\nServer=srv01\r\nPort=3050");

    conexao.falha = true;
    dialogos.Limpa();
    // The same treatment is run again with a reopening that fails. The exception must be caught
    // and its text shown in a third box, after the message and the parameters.
    EXPECT_NO_THROW(ExecutaTratamento(t, &conexao));
    ASSERT_EQ(dialogos.Quantidade(), 3u);
    EXPECT_NE(dialogos.Ultimo().texto.find("recusado"), std::string::npos);

    dialogos.Limpa();
    // The text carries a foreign key mark and a primary key mark, which gives two boxes, and the
    // result is true once they have been shown.
    EXPECT_TRUE(TrataErroRestricao("FK_A\" PK_A"));
    EXPECT_EQ(dialogos.Quantidade(), 2u);
    EXPECT_TRUE(dialogos.Ultimo().semDono);
}

}  // namespace

TEST(TConexaoRecuperavelBanco, DatabaseServerAndPortOfTheTarget) {
    // The target strings show how the parts are told apart: "srv/3050:" gives server and port, and
    // "srv:C:\" splits at the first colon and keeps the drive. "C:\" alone is a drive and not a
    // server, and a plain path leaves server and port empty.
    struct Caso {
        const char* alvo;
        const char* banco;
        const char* servidor;
        const char* porta;
    } casos[] = {
        {"srv/3050:/dados/QVOR_8/ARQ2026/QVOR2026.FDB", "/dados/QVOR_8/ARQ2026/QVOR2026.FDB", "srv", "3050"},
        {"srv:C:\\QVOR_8\\ARQ2026\\QVOR2026.FDB", "C:\\QVOR_8\\ARQ2026\\QVOR2026.FDB", "srv", ""},
        {"C:\\QVOR_8\\ARQ2026\\QVOR2026.FDB", "C:\\QVOR_8\\ARQ2026\\QVOR2026.FDB", "", ""},
        {"/tmp/ARQ2026/QVOR2026.FDB", "/tmp/ARQ2026/QVOR2026.FDB", "", ""},
    };
    for (const auto& c : casos) {
        qvor::db::ConnectionParams p;
        p.database = c.alvo;
        p.user = "JVXQVOR8";
        p.password = "segredo";
        qvor::db::Connection con(p);
        TConexaoRecuperavelBanco r(con);
        // The user and password set above must not appear, and a missing server or port still
        // prints its label with nothing after it.
        EXPECT_EQ(TextoParametrosConexao(r),
                  std::string("Database=") + c.banco + "\r\nServer=" + c.servidor + "\r\nPort=" + c.porta)
            << c.alvo;
    }
}

namespace {

// The application's pending events are processed before each box of a failed save's messages.
TEST(TrataErroRestricao, PendingEventsRunBeforeEachBox) {
    ApresentadorRoteirizado dialogos;
    ApresentadorTemporario instala(dialogos);
    std::vector<std::size_t> caixasAntes;
    // The callback notes how many boxes have been shown at the moment it runs. It holds references
    // to local variables, so it must be removed before the test ends.
    DefineProcessaPendentes([&] { caixasAntes.push_back(dialogos.Quantidade()); });
    EXPECT_TRUE(TrataErroRestricao("FK_A\" PK_A"));   // two boxes
    DefineProcessaPendentes({});
    EXPECT_EQ(dialogos.Quantidade(), 2u);
    // The callback ran with 0 boxes shown and then with 1, so it precedes each box. Running it
    // after each box would have recorded 1 and 2.
    EXPECT_EQ(caixasAntes, (std::vector<std::size_t>{0, 1}));
}

}  // namespace
