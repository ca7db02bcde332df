#pragma once
// Pieces the type descriptors share: the three finding lines of a row, the court codes of the budget entity,
// the item written from its staged row, and the listing lines of the diary columns many types read.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "monthly/contacorrente/ContasCorrentes.h"
#include "monthly/contacorrente/TiposOrgaosEmpenhos.h"

namespace qvor::monthly::contacorrente::pecas {

// A type's identity: its number, its staging table and its captions in the file list and in the findings.
inline void Identifica(DescritorTipo& d, int numero, const char* tabela, const char* rotuloArquivo,
                       const char* rotuloErro) {
    d.numero = numero;
    d.tabela = tabela;
    d.rotuloArquivo = rotuloArquivo;
    d.rotuloErro = rotuloErro;
}

// A type from 9 to 27: its identity and the frame's flags these types share (the previous sums skipped for a
// repeated key, CONTINUA asked after the month and right after the month query, the entry-kind captions of the
// listing), the empty-key listing headed "ERRO TAG: " and the error caption.
inline DescritorTipo Descritor9a27(int numero, const char* tabela, const char* rotuloArquivo, const char* rotuloErro) {
    DescritorTipo d;
    Identifica(d, numero, tabela, rotuloArquivo, rotuloErro);
    d.pulaAnteriorMesmaChave = true;
    d.continuaAposMes = true;
    d.continuaAposConsulta = true;
    d.legenda = LegendaLancamento;
    d.cabecalhoListagem = std::string("ERRO TAG: ") + rotuloErro;
    return d;
}

// A type from 28 to 38: the frame's flags these types share, its identity, and an empty-key listing that, when it
// finds no line, clears all the type's findings; the listing is headed "ERRO TAG: " and the error caption unless
// `cabecalhoListagem` gives its heading.
inline DescritorTipo Descritor28a38(int numero, const char* tabela, const char* rotuloArquivo, const char* rotuloErro,
                                    const char* cabecalhoListagem = nullptr) {
    DescritorTipo d;
    orgaos::FrameParte6e7(d);
    Identifica(d, numero, tabela, rotuloArquivo, rotuloErro);
    d.listagemVaziaLimpaAchados = true;
    d.cabecalhoListagem = cabecalhoListagem ? std::string(cabecalhoListagem) : std::string("ERRO TAG: ") + rotuloErro;
    return d;
}

// The inverted-balance, differing-balance and not-found lines of a type: its prefix ("PREEMPENHO(26): "), what
// names the row in the inverted and not-found lines ("PREEMPENHO >= "), what names it after the two balances in
// the difference line ("PARA O PREEMPENHO >= ") and the row's description.
inline void Mensagens(DescritorTipo& d, const std::string& prefixo, const std::string& objeto,
                      const std::string& objetoDiferenca, std::function<std::string(const LinhaStaging&)> descricao) {
    d.linhaInvertido = [=](const LinhaDiario&, const LinhaStaging& r) {
        return prefixo + objeto + descricao(r) + " COM SALDO FINAL DE " + Valor(r.saldoFinal) +
               " INVERTIDO EM RELAÇÃO A SUA NATUREZA!";
    };
    d.linhaDiferenca = [=](const LinhaDiario&, const LinhaStaging& r, const std::string& a) {
        return prefixo + "SALDO DO XML ANTERIOR (" + a + ") DIFERENTE DO SALDO DO DIÁRIO (" + Valor(r.saldoInicial) +
               ") " + objetoDiferenca + descricao(r) + "!";
    };
    d.linhaNaoEncontrado = [=](const LinhaDiario&, const LinhaStaging& r) {
        return prefixo + objeto + descricao(r) + " COM SALDO DE " + Valor(r.saldoInicial) +
               " E NÃO ENCONTRANDO NO XML ANTERIOR!";
    };
}

// Where one court code is read in the diary row and staged.
struct PosicaoCodigo {
    size_t diario;
    size_t staging;
};

// The court codes of the organ, the budget unit and the executing unit, each staged as a whole number; a
// missing one is logged after `erro` ("(28)EMPENHOEMITIDO - ERRO: ") and is a finding, the organ's line with the
// row's entity column as read (under the court code, blanks are shown as blanks). False when one is missing.
inline bool CodigosTribunal(TGeradorContasCorrentes& g, const LinhaDiario& l, LinhaStaging& r, const std::string& erro,
                            PosicaoCodigo orgao, PosicaoCodigo uo, PosicaoCodigo ue) {
    bool ok = true;
    auto codigo = [&](PosicaoCodigo p, const std::string& falta) {
        if (orgaos::ChaveInteira(l.chaves[p.diario], r.chaves[p.staging])) return;
        g.M().adicionaLinhaMemo(erro + "CAMPO \"COD. MURAVE\" " + falta + " NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!");
        g.Contexto()->ErroTipo = true;
        ok = false;
    };
    codigo(orgao, "DA ENTIDADE " + l.ug.value_or(""));
    codigo(uo, "DA UNIDADE ORÇAMENTÁRIA");
    codigo(ue, "DA UNIDADE EXECUTORA");
    return ok;
}

// Writes the item with the account and the amounts of its staged row.
template <class Item>
void EscreveDaLinha(TGeradorContasCorrentes& g, const LinhaStaging& r, Item& v) {
    v.contaContabil = r.contaContabil;
    v.movimento = MovimentoDaLinha(r);
    cc::EscreveItem(*g.Contexto()->ItemContasCorrentes, v);
}

// As EscreveDaLinha, then marks the application code when it needs an amendment record.
template <class Item>
void EscreveComEmenda(TGeradorContasCorrentes& g, const LinhaStaging& r, Item& v, const std::string& codigo) {
    EscreveDaLinha(g, r, v);
    g.M().MarcaObrigaEmenda(r.contaContabil, codigo, r.saldoFinal.ToDouble());
}

// A type with two forms chosen by a client switch: `Monta(true)` while the switch is on, `Monta(false)` (built
// once) while it is off.
template <DescritorTipo (*Monta)(bool), bool ContasCorrentesContexto::*Chave>
DescritorTipo DuasFormas() {
    DescritorTipo d = Monta(true);
    d.forma = [](const ContasCorrentesContexto& ctx) -> const DescritorTipo* {
        static const DescritorTipo desligada = Monta(false);
        return ctx.*Chave ? nullptr : &desligada;
    };
    return d;
}

// The listing lines of the budget entity and the commitment, with the line of the type's date between them.
inline std::vector<ColunaDiario> ListagemEntidadeEmpenho(const char* campoData) {
    return {{"TABEMPRESA.CODMURAVE", "ORGAO", "**Campo Orgão (UG) não pode ser vazio"},
            {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODMURAVE)", "UO", "**Campo Unidade Orçamentária (UO) não pode ser vazio"},
            {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODMURAVE)", "UE", "**Campo Unidade Executora (UE) não pode ser vazio"},
            {"CONDIA_TCE.DATA_XML", "DATA_XML", campoData},
            {"CONDIA_TCE.NDOC", "NDOC", "**Campo Número do Empenho (NDOC) não pode ser vazio"},
            {"CONDIA_TCE.ANO_DOC", "ANO_DOC", "**Campo Ano do Empenho (ANO_DOC) não pode ser vazio"}};
}

// The listing lines of the columns most types read.
inline const ColunaDiario kListagemBalco{"CONDIA_TCE.BALCO", "BALCO",
                                         "**Campo Código do Plano de Contas (BALCO) não pode ser vazio"};
inline const ColunaDiario kListagemUg{"CONDIA_TCE.UG", "UG", "**Campo Unidade Gestora (UG) não pode ser vazio"};
inline const ColunaDiario kListagemFonte{"CONDIA_TCE.FONGRUPO", "FONGRUPO",
                                         "**Campo Fonte de Recurso (FONGRUPO) não pode ser vazio"};
inline const ColunaDiario kListagemGrupo{"CONDIA_TCE.VINGRUPO", "VINGRUPO",
                                         "**Campo Grupo do Código de Aplicação (VINGRUPO) não pode ser vazio"};
inline const ColunaDiario kListagemDesdobro{"CONDIA_TCE.VINCODIGO_DET", "VINCODIGO",
                                            "**Campo Desdobro do Código de Aplicação (VINCODIGO) não pode ser vazio"};

// The listing line shown only for a blank value, selecting no line of its own.
inline ColunaDiario SoMensagem(ColunaDiario c) {
    c.soMensagem = true;
    return c;
}

}  // namespace qvor::monthly::contacorrente::pecas
