/*
 * Fills the initial and the updated LDO documents through their typed XML bindings. Each
 * GerarArquivo keeps the year in a field and hands Gera a callback that writes below Raiz() in a
 * set order: descriptor, laws, program count, six fiscal goals, program codes. The base class's
 * readers deliver the data; the two documents differ in the listing type and date and in the
 * condition that picks the goals. Progress events are raised between the writes, so moving a step
 * moves its events too.
 */
#include "planning/ldo/GeradorLDO.h"

#include <chrono>
#include <exception>
#include <stdexcept>

#include "planning/LeisPlanejamento.h"
#include "planning/ldo/MURAVE_LDO_ATUALIZADA_2026_A.h"
#include "planning/ldo/MURAVE_LDO_INICIAL_2011_A.h"

namespace qvor::planning {

namespace xml_ini = bindings::MURAVE_LDO_INICIAL_2011_A;
namespace xml_atu = bindings::MURAVE_LDO_ATUALIZADA_2026_A;

namespace {

// The document's law kind for every law written.
constexpr const char* kTipoLegislacao = "03";

// Writes one goal into the goals element in document order (0 revenue ... 5 funded debt).
template <class TMetas>
void EscreveMeta(const TMetas& metas, int indice, const std::string& texto) {
    // The numbers are the positions in the table of EscreveMetas, where the floating debt (4)
    // comes before the funded debt (5), so the two must change together. The default branch takes
    // 5 and any other number. A template lets both documents' goal classes use it.
    switch (indice) {
        case 0: metas.SetMetasReceitasAnuais(texto); break;
        case 1: metas.SetMetasDespesasAnuais(texto); break;
        case 2: metas.SetResultadoPrimario(texto); break;
        case 3: metas.SetResultadoNominal(texto); break;
        case 4: metas.SetMontanteDaDividaFlutuante(texto); break;
        default: metas.SetMontanteDaDividaFundada(texto); break;
    }
}

}  // namespace

}  // namespace qvor::planning

namespace qvor::planning::bindings::MURAVE_LDO_INICIAL_2011_A {
// The unit's root: the document element "LDOInicial" bound to its class.
IXMLLDOInicial_t GetLDOInicial(qvor::xml::TXMLDocument& documento) {
    return qvor::xml::GetDocBinding<TXMLLDOInicial_t>(documento, "LDOInicial");
}
}  // namespace qvor::planning::bindings::MURAVE_LDO_INICIAL_2011_A

namespace qvor::planning::bindings::MURAVE_LDO_ATUALIZADA_2026_A {
// A new document's root "LDOAtualizada" bound to its class.
IXMLLDOAtualizada_t NewLDOAtualizada(qvor::xml::TXMLDocument& documento) {
    documento.SetVersion("1.0");
    return qvor::xml::GetDocBinding<TXMLLDOAtualizada_t>(documento, "LDOAtualizada");
}
}  // namespace qvor::planning::bindings::MURAVE_LDO_ATUALIZADA_2026_A

namespace qvor::planning {

// ---- the initial LDO ----

xml::TXMLNode TGeradorLDO::CriaRaiz(xml::TXMLDocument& documento) { return xml_ini::GetLDOInicial(documento); }

// The callback captures the arguments by reference, so it must run before this call returns. A
// year outside the plan is refused in ContaProgramas at the latest, where ColunaAnoPlano throws.
const TLinhasXML* TGeradorLDO::GerarArquivo(int Exercicio, int CodEntidade, const std::string& CodMunicipio) {
    FExercicio = Exercicio;
    return Gera(Exercicio, [&] {
        const xml_ini::TXMLLDOInicial_t FLDO(Raiz());
        Descritor(FLDO.Descritor(), FExercicio, CodEntidade, CodMunicipio);
        const auto conteudo = FLDO.LDOConteudo();

        TTextosLei textos;
        textos.tipoLei = "LDO";
        textos.naoEncontrada = "ERRO CRÍTICO: Lei da LDO não encontrada para o exercício ";
        textos.naoAprovada = "ERRO CRÍTICO: Lei da LDO Inicial não esta aprovada!!!";
        textos.comoResolver = "Como Resolver: Módulo PPA > Menu Cadastros Auxiliares > 01 - Lei";
        textos.partesAposAbrir = 1;
        const TLeiPlano lei = LeLeiPlano(FConexao, Descricao().unidade, FDB, FEventos, textos, FExercicio);
        // Without a law the legislation element gets no item, and the steps below still run.
        if (lei.encontrada) {
            auto item = conteudo.FLegislacaoLDOInicial().Add();
            item.SetTipo(kTipoLegislacao);
            item.SetNumero(lei.numero);
        }
        FimEtapa();

        // The initial listing has type "I" and an empty date. The same object goes to
        // ContaProgramas and ListaProgramas, so the count and the codes come from one selection.
        const TListagemPlano listagem{"I", ""};
        InicioEtapa("Sumário LDO", 1);
        const int qtd = ContaProgramas(listagem, FExercicio);
        conteudo.SumarioLDO().SetQuantidadeProgramas(qtd);
        Progresso(1, "Sumário - Qtd Programas: " + std::to_string(qtd), kEstadoGerado);
        FimEtapa();

        // The heading step is ended at once; EscreveMetas then begins and ends a step per goal,
        // and the FimEtapa after it ends the group.
        InicioEtapa("Metas Fiscais", 6);
        FimEtapa();
        const auto metas = conteudo.MetasFiscais();
        // Alias L is the AUTORCAM row joined inside LeMetas. The condition has no :LEI parameter,
        // so the -1 is not bound.
        EscreveMetas(LeMetas(FExercicio, "AND L.TIPOLEI = 'LDO'", -1),
                     [&](int i, const std::string& texto) { EscreveMeta(metas, i, texto); });
        FimEtapa();

        ListaProgramas(listagem, FExercicio,
                       [&](const std::string& codigo) { conteudo.ListaProgramasPriorizados().CodigoPrograma().Add(codigo); });
    });
}

// ---- the updated LDO ----

db::TDateTime TGeradorLDOAtualizada::DataReferencia(int exercicio, const std::string& mes) {
    // The month is compared as text, so "4" is refused and the leading zero is required. Past this
    // test stoi cannot fail.
    if (mes != "04" && mes != "08" && mes != "12")
        throw std::runtime_error("Mês de referência inválido: \"" + mes + "\" (use 04, 08 ou 12).");
    const int m = std::stoi(mes);
    // For 2026 and "04", m is 4 and the last day is 30, giving 30 April 2026; "08" and "12" give
    // the 31st.
    const std::chrono::year_month_day_last ultimo{std::chrono::year{exercicio} / std::chrono::month{unsigned(m)} /
                                                  std::chrono::last};
    return db::EncodeDate(exercicio, m, static_cast<int>(unsigned(ultimo.day())));
}

xml::TXMLNode TGeradorLDOAtualizada::CriaRaiz(xml::TXMLDocument& documento) {
    return xml_atu::NewLDOAtualizada(documento);
}

const TLinhasXML* TGeradorLDOAtualizada::GerarArquivo(int Exercicio, const std::string& MesReferencia, int CodEntidade,
                                                       const std::string& CodMunicipio) {
    // The month is kept as text for the descriptor and turned into a date for the queries.
    FExercicio = Exercicio;
    FMesReferencia = MesReferencia;
    return Gera(Exercicio, [&] {
        const xml_atu::TXMLLDOAtualizada_t FLDO(Raiz());
        // Worked out before anything is written to the descriptor, so a wrong month stops the
        // callback before its first step.
        const db::TDateTime referencia = DataReferencia(FExercicio, FMesReferencia);
        // a step that fails still ends before the failure is reported
        struct FimNaFalha {
            const TGeradorLDOAtualizada& g;
            // The number of exceptions in flight when the block is entered. A higher number in the
            // destructor means this block is being left by a throw; testing for any exception at
            // all would misfire if the generator ran during another unwinding.
            int excecoes = std::uncaught_exceptions();
            ~FimNaFalha() {
                // On the normal path the block's own FimEtapa has run and nothing happens here. An
                // exception escaping a destructor during unwinding would end the program, so one
                // thrown by FimEtapa is swallowed.
                if (std::uncaught_exceptions() > excecoes) try {
                        g.FimEtapa();
                    } catch (...) {
                    }
            }
        };

        // The month goes in through the callback, which views the descriptor node as the updated
        // document's own type.
        Descritor(FLDO.Descritor(), FExercicio, CodEntidade, CodMunicipio, [&](xml::TXMLNode& d) {
            xml_atu::TXMLDescritorPlanejamentoAtualizacao_t_gen(d).SetMesExercicio(FMesReferencia);
            Progresso(1, "", kEstadoGerado);
        });
        const auto conteudo = FLDO.LDOConteudoAtualizado();
        // The LDO law and the altering laws both pass through here, so they share the same kind.
        auto adicionaLei = [&](const std::string& numero) {
            auto item = conteudo.Legislacao().Add();
            item.SetTipo(kTipoLegislacao);
            item.SetNumero(numero);
        };

        {
            InicioEtapa("Legislação", 0);
            TTextosLei textos;
            textos.tipoLei = "LDO";
            textos.naoEncontrada = "ERRO CRÍTICO: Lei da LDO Inicial não encontrado para o exercício ";
            textos.naoAprovada = "ERRO CRÍTICO: Lei do LDO Inicial não esta aprovada!!!";
            textos.comoResolver = "Como Resolver: Módulo PPA/LDO > Menu Cadastros Auxiliares > 01 - Lei";
            const TLeiPlano lei = LeLeiPlano(FConexao, Descricao().unidade, FDB, FEventos, textos, FExercicio);
            if (lei.encontrada) adicionaLei(lei.numero);
            // lei is an input here, so the LDO law must be read first; it also stands before the
            // altering laws in the document.
            for (const auto& numero :
                 LeisAlteradoras(FConexao, Descricao().unidade, FDB, {"PPA", "LDO"}, lei, referencia, FExercicio))
                adicionaLei(numero);
            FimEtapa();
        }

        const TListagemPlano listagem{"A", db::FormatDateDotted(referencia)};
        {
            InicioEtapa("Sumário LDO", 1);
            FimNaFalha fim{*this};
            const int qtd = ContaProgramas(listagem, FExercicio);
            conteudo.SumarioLDO().SetQuantidadeProgramas(qtd);
            Progresso(1, "Qtd Programas: " + std::to_string(qtd), kEstadoGerado);
            FimEtapa();
        }

        {
            InicioEtapa("Metas Fiscais", 6);
            FimEtapa();
            // Declared after the heading step has ended, it covers the group's closing FimEtapa,
            // which a failure in the queries below would skip.
            FimNaFalha fim{*this};
            // the fiscal-goals law: among the partition's laws so marked and in force by the reference date,
            // the latest (law year, then number) marked in force, else the latest
            auto q = NovaConsulta(
                "SELECT A.PK_AUTORCAM, A.LEI, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI, A.LEIVIGMETALDO "
                "FROM AUTORCAM A WHERE A.LEIMETALDO = 'S' AND A.DTVIG <= :DATAREF" + CondicaoDB("A") +
                " ORDER BY 3 DESC, A.LEI DESC");
            q->ParamByName("DATAREF").SetDate(referencia);
            DefineDB(*q);
            // -1 stands for no law read yet, and remains after the loop when the query gave no
            // row.
            long long chave = -1;
            std::string numero;
            bool escolhida = false;
            // Rows come latest first. With 50/2026 unmarked, 40/2026 marked and 30/2025 marked,
            // the first is taken provisionally, the second replaces it and sets escolhida, and the
            // third is skipped. Without a marked row the first one stays.
            Percorre(*q, [&](db::Query& linha) {
                const auto& vig = linha.FieldByName("LEIVIGMETALDO");
                const bool marcada = !vig.IsNull() && vig.AsString() == "S";
                if (escolhida || (chave >= 0 && !marcada)) return;
                chave = linha.FieldByName("PK_AUTORCAM").AsInt64();
                const auto& lei = linha.FieldByName("LEI");
                const auto& ano = linha.FieldByName("ANOLEI");
                // A NULL part becomes empty but the slash stays: law 123 of 2026 gives 123/2026, a
                // missing number gives /2026.
                numero = (lei.IsNull() ? std::string() : lei.AsString()) + "/" + (ano.IsNull() ? std::string() : ano.AsString());
                escolhida = marcada;
            });
            if (chave < 0) Erro("ERRO CRÍTICO: Não foi encontrado Lei de Metas Fiscais para o Período!!!", kEstadoErroCritico);
            // The goals are tied to the chosen law by key; the :LEI in the condition is what makes
            // LeMetas bind chave.
            const TMetasFiscaisLidas m = LeMetas(FExercicio, "AND B.FK_AUTORCAM = :LEI", chave);
            // linha says that the query gave a row, not that the goals have values, so the law is
            // announced even when they are all zero.
            if (m.linha) {
                InicioEtapa("Metas Fiscais Anuais - Lei n.º : " + numero, 1);
                FimEtapa();
            }
            const auto metas = conteudo.MetasFiscais();
            EscreveMetas(m, [&](int i, const std::string& texto) { EscreveMeta(metas, i, texto); });
            FimEtapa();
        }

        ListaProgramas(listagem, FExercicio, [&](const std::string& codigo) {
            conteudo.ListaProgramasPriorizados().CodigoPrograma().Add(codigo);
        });
    });
}

}  // namespace qvor::planning
