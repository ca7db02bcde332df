// The advice written after an account listed with a balance against its nature: the usual cause and the
// fix for the account groups where an inverted balance has a known origin. It records no finding.
#include <cctype>
#include <string>

#include "monthly/balancete/Previdencia.h"
#include "monthly/balancete/regras/ContextoRegras.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::balancete::regras {

namespace {

// rfind with start 0 tries position 0 only, so this is a prefix test that does not scan the rest
// of the text. A text shorter than the prefix gives false.
bool Comeca(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The two halves are written as two consecutive memo lines. Despite their names they serve groups
// 4 and 5, so a change of wording reaches the advice on debt interest and the advice on
// agreements.
const char* const kSolucao1JurosA =
    "          SOLUÇÃO 1:Verifique se o saldo já inscrito anteriormente encontra-se na mesma conta onde as baixas "
    "estão sendo lançadas! ";
const char* const kSolucao1JurosB =
    "                    Caso não esteja na mesma conta, faça um lançamento independente transferindo o saldo "
    "anterior para a mesma conta das baixas!";

}  // namespace

void OrientaSaldoInvertido(TContextoRegras& ctx, const std::string& BALCO, const std::string& TITCO) {
    // The leading blanks in the texts are part of the memo layout: headings are indented by 7 and
    // the advice by 10.
    auto w = [&](const std::string& s) { ctx.WriteMemo(s); };
    // 1. IPTU receivable
    if (Comeca(BALCO, "1122") || Comeca(BALCO, "11211")) {
        // "112110000" gets here through the prefix 11211, while "112120000" matches neither
        // prefix.
        w("       ---RECONHECER SALDOS INICIAIS DE IPTU A RECEBER-------");
        w("          Indica que o total recebido de IPTU ultrapassou o valor do Saldo inscrito por reconhecimento!");
        w("          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"RECONHECIMENTO POR COMPETÊNCIA - "
          "CRÉDITOS TRIBUTÁRIOS A RECEBER\"");
    }
    // 2. losses on the pension regime's investments
    if (ctx.ContasPerdasRPPS().Contem(BALCO)) {
        // Membership comes from a list held by the context, not from a prefix written here, so the
        // accounts of this group are not changed in this function.
        w("       ---RECONHECER SALDOS DE PROVISÃO DE PERDAS DE INVESTIMENTOS DO RPPS-------");
        w("          Indica que o total lançado mês a mês das receitas negativas 1328xxx(rendimento de aplicação do "
          "RPPS) agrupadas por conta contabil ");
        w("          ultrapassou o valor do Saldo inscrito por reconhecimento das perdas com investimentos do RPPS!");
        w("          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"PROVISÃO PARA PERDAS COM "
          "INVESTIMENTO DO RPPS-INSCRIÇÃO\"");
    }
    // 3. active debt
    const bool dividaAte2013 = (Comeca(BALCO, "1123") || Comeca(BALCO, "11241")) && ctx.Ano == 2013;
    // Characters 6 and 7 of the account: "121110400" gives "04". The length test is needed because
    // substr throws when its start lies beyond the end of the text. A shorter code leaves pos67
    // empty, which matches neither value below.
    const std::string pos67 = BALCO.size() >= 7 ? BALCO.substr(5, 2) : std::string();
    // The year decides which accounts count as active debt: 1123 and 11241 in 2013 alone, the set
    // below from 2014 on. So "112500000" gets the block in 2014 but not in 2013, and "121110600"
    // does not get it in either year.
    const bool divida2014 = (Comeca(BALCO, "1125") || Comeca(BALCO, "1126") ||
                             (Comeca(BALCO, "1211") && (pos67 == "04" || pos67 == "05"))) &&
                            ctx.Ano >= 2014;
    if (dividaAte2013 || divida2014) {
        w("       ---VERIFICAR OU RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA-------");
        w("          CAUSA 1-Indica que o total recebido de DÍVIDA ATIVA ultrapassou o valor do Saldo inscrito por "
          "reconhecimento!");
        w("          CAUSA 2:Verifique se o saldo já inscrito anteriormente encontra-se na mesma conta onde as baixas "
          "estão sendo lançadas! Caso não esteja na mesma conta, faça um lançamento independente transferindo o "
          "saldo anterior para a mesma conta das baixas!");
        w("          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"DÍVIDA ATIVA - TRANSFERENCIA DE "
          "LONGO PARA CURTO PRAZO (VICE-VERSA)\" transferindo os saldos iniciais para as mesmas contas onde estão "
          "sendo lançadas as baixas!");
    }
    // 4. interest and charges of the debt
    if (Comeca(BALCO, "2125")) {
        w("       ---RECONHECER SALDOS A PAGAR DE JUROS E ENCARGOS DA DÍVIDA -------");
        w("          Indica que o total empenhado com JUROS E ENCARGOS (Elemento 21 E 22) ultrapassou o valor do "
          "Saldo inscrito por reconhecimento!");
        w(kSolucao1JurosA);
        w(kSolucao1JurosB);
        w("          SOLUÇÃO 2:Verifique se foram feitos os lançamento de reconhecimento dos saldos a pagar com Juros "
          "e Encargos! Caso não tenha feito, faça um lançamento independente inscrevendo os saldos a pagar de JUROS "
          "e ENCARGOS!");
    }
    // 5. agreements receivable
    if (BALCO.substr(0, 9) == "811219901") {
        // Comparing nine characters accepts the account itself and longer codes that begin with
        // it. A shorter code is simply unequal; substr does not throw here, as its start is 0.
        w("       ---RECONHECER SALDOS DE CONVÊNIOS A RECEBER -------");
        w("          Pelo cadastro do convênio no módulo contas será inscrito na conta 811219901 o saldo a receber, ");
        w("          e após os recebimentos será transferido da 811219901 para a conta 811219904! ");
        w("          Verifique se o cadastro do convênio esteja correto, caso esteja correto, mas o cadastro é de "
          "exercícios anteriores,");
        w("          será necessário um lançamendo independente inserindo o saldo a receber do convênio!");
        w("          Indica que o total recebido de convênios ultrapassou o valor do Saldo inscrito por "
          "reconhecimento!");
        w(kSolucao1JurosA);
        w(kSolucao1JurosB);
        w("          SOLUÇÃO 2:Verifique se foram feitos os lançamento de reconhecimento dos saldos de convênios a "
          "receber! Caso não tenha feito, faça um lançamento independente no evento \"4.R.16\" inscrevendo os "
          "saldos de Convênios a Receber!");
    }
    // 6. grants to be given
    if (Comeca(BALCO, "8122")) {
        // The fourth digit separates this group from the contracts under 8123, so these two blocks
        // cannot both appear for one account.
        w("       ---RECONHECER SALDOS INICIAIS DOS AUXILIOS, SUBVENÇOES E CONTRIBUIÇÕES A CONCEDER-------");
        w("          Indica que o total liquidado nos elemento (41,42,43 - Aux. Subvençoes e Contrib.) ultrapassou o "
          "valor do Saldo inscrito por reconhecimento dos valores a repassar!");
        w("          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"Atos Potenciais Passivo - Aux. "
          "Subvenções e contribuições - A Executar");
    }
    // 7. contracts
    if (Comeca(BALCO, "8123")) {
        w("       ---RECONHECER SALDOS INICIAIS DOS CONTRATOS -----------------------");
        w("          Indica que o total liquidado nos empenhos com contrato ultrapassou o valor do Saldo inscrito por "
          "reconhecimento dos valores dos contratos!");
        // The choice depends on the client's chart, not on the account: the same 8123 account gets
        // two menu-based solutions with the standard chart and one independent entry without it.
        if (ctx.planoPadrao) {
            w("          SOLUÇÃO1:Entre no menu \"lançamento de Rotina\" - \"Ajustes de Contratos\" e Ajuste o saldo "
              "inicial dos contratos!");
            w("          SOLUÇÃO2:Entre no modulo contas \"Cadastro de Contratos\" e verifique se a conta contabil "
              "informada no cadastro é a mesma onde está lançado o saldo inicial do contrato no diário!");
        } else {
            w("          SOLUÇÃO:Faça o lançamento \"Independente da execução\" ");
        }
    }
    // 8. court-ordered debts, by the title
    std::string titulo = shell::RemoveAcentos(TITCO);
    // Accents are removed first because toupper works byte by byte and would not turn an accented
    // letter into a plain capital: "Precatórios a pagar" ends as "PRECATORIOS A PAGAR". The cast
    // to unsigned char is required, since toupper is undefined for negative char values.
    for (char& c : titulo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The word may stand anywhere in the title, so this group does not depend on the account
    // number.
    if (titulo.find("PRECATORIO") != std::string::npos) {
        w("       ---RECONHECER SALDOS DE PRECATÓRIOS -----------------------");
        w("          Indica que o total empenhado com PRECATÓRIO ultrapassou o valor do Saldo inscrito por "
          "reconhecimento!");
        w("          SOLUÇÃO 1:Verifique se o saldo já inscrito anteriormente encontra-se na mesma conta onde as "
          "baixas estão sendo lançadas! Caso não esteja na mesma conta, faça um lançamento independente "
          "transferindo o saldo anterior para a mesma conta das baixas!");
        w("          SOLUÇÃO 2:Verifique se foram feitos os lançamento de reconhecimento dos saldos a pagar com "
          "precatórios!Caso não tenha feito, faça um lançamento independente inscrevendo os saldos a pagar de "
          "precatório!");
    }
    // 9. active debt in the control accounts
    if (Comeca(BALCO, "8323")) {
        // One prefix leads to two alternative remedies, separated by the line "ou": dividing the
        // balance between the two control accounts, or entering an opening balance that was not
        // recognised.
        w("       ---VERIFICAR SE OS SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO SISTEMA COMPENSADO FOI DIVIDIDO "
          "ENTRE AS CONTAS \"832310000-Dívida ativa tributária\" e \"832320000-Dívida ativa não tributária\")-------");
        w("          SOLUÇÃO:Entre no menu \"Lançamento de Rotina\" \"Verificação e Ajuste <DÍVIDA ATIVA>\" e faça as "
          "devidas transferencias");
        w("          ou");
        w("       ---RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO SISTEMA COMPENSADO-------");
        w("          Indica que o total recebido de dívida ativa ultrapassou o valor do Saldo inscrito por "
          "reconhecimento nas contas de controle!");
        w("          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"DIVIDA ATIVA - APENAS CONTAS "
          "CONTROLE COMPENSADO -  INSCRIÇÃO\"");
    }
}

// Takes the account from the current row of AUX, so the caller must have its listing query open
// and standing on that row. This function does not advance the cursor; the loop that lists the
// accounts has to.
void ORIENTA_SALDO_INVERTIDO(TContextoRegras& ctx) {
    OrientaSaldoInvertido(ctx, ctx.AUX.FieldByName("BALCO").AsString(), ctx.AUX.FieldByName("TITCO").AsString());
}

}  // namespace qvor::monthly::balancete::regras
