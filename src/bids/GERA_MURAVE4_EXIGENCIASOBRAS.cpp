/*
 * Selects the works of an entity, checks that no contract has more than one, and writes one XML
 * item per selected row. The query builders only compose SQL text and parameters; Escreve opens
 * them on the run's queries. QrGeral stays open for both passes, while QrAux3 serves the count per
 * contract and QrAux the licences of the current works. A missing answer does not stop the walk: a
 * placeholder goes into the element and a message into the run's errors, so one run reports every
 * row's findings. The marks of sending are added to run.Registro as each item is finished.
 */
#include "bids/GERA_MURAVE4_EXIGENCIASOBRAS.h"

#include <utility>

#include "bids/bindings/MURAVE4_EXIGENCIASOBRAS_2021_A.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

namespace X = documentos::MURAVE4_EXIGENCIASOBRAS_2021_A;

namespace {

constexpr const char* kLeadObra = "Obra: ";
constexpr const char* kLeadLicenca = "Obra - Licença Ambiental: ";
// The two tails differ only in the ending of "vazio"/"vazia", to agree with the label between
// them; the service-order date is the one that takes the feminine form.
constexpr const char* kVazio = " não pode ser vazio para o Número da Obra: ";
constexpr const char* kVazia = " não pode ser vazia para o Número da Obra: ";
// Branch 2 reaches the adjustment through a commitment and has no contract of its own.
constexpr const char* kContratoDoEmpenho = "9999999";

// The label goes in quotes between lead and tail, and the works number closes the text: kLeadObra,
// "Consta Alvará de Construção de Obra", kVazio and "12" give: Obra: "Consta Alvará de Construção
// de Obra" não pode ser vazio para o Número da Obra: 12.
std::string MensagemFalta(const char* lead, const char* rotulo, const char* cauda, const std::string& sequencial) {
    return std::string(lead) + "\"" + rotulo + "\"" + cauda + sequencial;
}

std::string MensagemContrato(const std::string& contrato) {
    return "Obra: \"Foi informado mais de uma obra para o contrato " + contrato +
           ". Considerando que no arquivo \"EXIGENCIA OBRAS\" não há distinção de Obras, informe manualmente os dados "
           "da \"EXIGENCIA OBRAS\" no Portal Murave";
}

std::string MensagemAjuste(const std::string& proclic) {
    return "Licitação: O \"Código do Ajuste MURAVE\" não pode ser vazio para o Processo Licitatório: " + proclic;
}

// A column's text when given (not empty once trimmed), as stored.
bool Informado(const db::Field& f) { return !f.IsNull() && !shell::Trim(f.AsString()).empty(); }

// The selection's columns, one branch's FROM and WHERE after them.
std::string Ramo(const std::string& contrato, const std::string& origem, const std::string& aliasParticao, int particao) {
    // Both halves of the UNION come from this one column list, so their columns cannot drift
    // apart. The origin must supply the aliases O, F and L used here, besides the one named for
    // the partition. The contract expression, the origin and the alias are spliced in as SQL, so
    // they must be text fixed in the code and not stored values; the entity goes in as a
    // parameter.
    return "SELECT " + contrato +
           " AS CONTRATO, L.CODTCE AS CodigoLicitacao, L.PROCLIC, F.CODAJUSTE AS CodigoContrato, F.NUMAJUSTE, "
           "O.EMPRESA, O.SEQUENCIAL, O.REL_IMPACTO_AMBIENTAL, O.ART_ESTADUAL_11263_02, O.ALVARA_CONST_OBRA, "
           "O.OBRA_SANEAMENTO, O.COND_FISICAS_AREAS, O.TEC_ART6IXLEI866693, O.TIPO_CLASSE_ART11LEI866693, "
           "O.ART_RESP_TECNICOOBRA, O.DTEMISSOS, F.PK_AJUSTE_MURAVE " +
           origem +
           " WHERE L.ENVIOU_TCE = 'S' AND F.ENVIOU = 'S' AND O.EMPRESA = F.EMPRESA AND O.EMPRESA = :EMPRESA "
           "AND F.ENVIOU_TCE_CADOBRA = 'X'" +
           CondicaoParticaoExecucao(aliasParticao, particao);
}

}  // namespace

// UNION, not UNION ALL, drops equal rows: a works with three commitments under the same bid and
// adjustment comes out once, because no column of E is selected. A works reached both by a
// contract and by a commitment keeps two rows when the contract numbers differ. Both casts give
// the first column the same type. Sorting by the contract first keeps its rows together, which the
// check in Escreve depends on.
TConsultaLic ConsultaExigenciasObras(std::int64_t entidade, int particao) {
    TConsultaLic c;
    c.sql = Ramo("CAST(CO.CONTRATO AS VARCHAR(7))",
                 "FROM CONTRATOS_OBRA CO INNER JOIN CADOBRA O ON O.PK_CADOBRA = CO.FK_CADOBRA "
                 "INNER JOIN CONTRATOS C ON C.PK_CONTRATOS = CO.FK_CONTRATOS "
                 "INNER JOIN AJUSTE_MURAVE F ON F.PK_AJUSTE_MURAVE = C.FK_AJUSTE_MURAVE "
                 "INNER JOIN CADLICITACAO L ON L.PK_CADLICITACAO = C.FK_CADLICITACAO",
                 "CO", particao) +
            " UNION " +
            Ramo(std::string("CAST('") + kContratoDoEmpenho + "' AS VARCHAR(7))",
                 "FROM CADOBRA O INNER JOIN DESPES E ON E.DB = O.DB AND E.CODOBRA = O.SEQUENCIAL "
                 "INNER JOIN AJUSTE_MURAVE F ON F.PK_AJUSTE_MURAVE = E.FK_AJUSTE_MURAVE "
                 "INNER JOIN CADLICITACAO L ON L.PK_CADLICITACAO = E.FK_CADLICITACAO",
                 "O", particao) +
            " ORDER BY 1,2,3,4,5";
    // Both branches name :EMPRESA and the same partition condition, yet each parameter is added
    // once for the whole statement.
    c.parametros.emplace_back("EMPRESA", db::Value(entidade));
    ParametroParticaoExecucao(c, particao);
    return c;
}

// COUNT without GROUP BY gives exactly one row, so the caller reads QUANTOBRA without testing for
// an empty result. It counts the links in CONTRATOS_OBRA, whatever the state of their adjustment,
// so works left out of the selection count too.
TConsultaLic ConsultaObrasDoContrato(const std::string& contrato, int particao) {
    TConsultaLic c;
    c.sql = "SELECT COUNT(*) AS QUANTOBRA FROM CONTRATOS_OBRA CO WHERE CO.CONTRATO = :CONTRATO" +
            CondicaoParticaoExecucao("CO", particao);
    c.parametros.emplace_back("CONTRATO", contrato.empty() ? db::Value() : db::Value(contrato));  // none: no works
    ParametroParticaoExecucao(c, particao);
    return c;
}

// The kind is compared trimmed and in lower case, so " Licença Prévia " gives '1'. A null or
// unknown kind gives '', which Escreve reports as a missing kind while still writing the licence.
TConsultaLic ConsultaLicencasObra(const std::string& sequencial, int particao) {
    TConsultaLic c;
    c.sql =
        "SELECT L.CODOBRA, L.ID, CASE TRIM(LOWER(COALESCE(L.TIPO_LICENCA, ''))) "
        "WHEN 'licença prévia' THEN '1' WHEN 'licença de instalação' THEN '2' "
        "WHEN 'licença de operação' THEN '3' WHEN 'autorização ambiental' THEN '4' ELSE '' END "
        "AS TIPO_LICENCIAMENTO, L.NUMLICENCA, L.DTLICENCA FROM CADOBRA_LICENCA L WHERE L.CODOBRA = :SEQUENCIAL" +
        CondicaoParticaoExecucao("L", particao) + " ORDER BY L.CODOBRA, L.DTLICENCA, L.ID";
    // A works without a number is bound as null; an equality with null matches no row, so such a
    // works is written as having no licence.
    c.parametros.emplace_back("SEQUENCIAL", sequencial.empty() ? db::Value() : db::Value(sequencial));
    ParametroParticaoExecucao(c, particao);
    return c;
}

TGeradorExigenciasObras::TGeradorExigenciasObras(std::string baseNamespace)
    : TGeradorExecucaoContrato(DocumentoExecucao::ExigenciasObras, std::move(baseNamespace)) {
    EscreveAntes();
}

// The selection is walked twice from First(), so it must stay open and able to go back until the
// second pass ends. False means that no item was written: the selection did not open, was empty,
// or held a contract with more than one works.
bool TGeradorExigenciasObras::Escreve(TExecucaoLicitacao& run) {
    auto raiz = PreparaDocumento<X::TXMLExigenciasObras>(run);
    db::Query& q = run.QrGeral;
    const int particao = run.Particao();
    if (!run.AbreConsulta(Documento().descricao,
                          ConsultaExigenciasObras(EntidadeExecucao(run.Argumentos().empresa), particao), q))
        return false;

    // every contract of the selection, before anything is written: one message per contract with more works
    bool contratos = false;
    std::string ultimo;
    bool algum = false;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string contrato = q.FieldByName("CONTRATO").AsString();
        AbreConsultaExecucao(run.QrAux3, ConsultaObrasDoContrato(contrato, particao));
        const std::int64_t obras = run.QrAux3.FieldByName("QUANTOBRA").AsInt64();
        run.QrAux3.Close();
        // ultimo keeps the last contract reported, not the last one read. As the rows come sorted
        // by contract, comparing with it is enough: rows 15, 15 and 20, each contract with two
        // works, give two messages and not three.
        if (obras > 1 && (!algum || contrato != ultimo)) {
            run.AdicionaErro(MensagemContrato(contrato));
            contratos = true;
            ultimo = contrato;
            algum = true;
        }
    }
    // Both cases leave through the same exit, but an empty selection adds no message here.
    if (contratos || q.IsEmpty()) {
        q.Close();
        return false;
    }

    run.AvancaProgresso(0, q.RecordCount(), false);
    auto itens = raiz.ArrayExigenciasObras();
    for (q.First(); !q.Eof(); q.Next()) {
        run.AvancaProgresso(0, 0, true);
        const std::string sequencial = q.FieldByName("SEQUENCIAL").AsString();
        // the answer as stored, or the placeholder and its message
        auto texto = [&](const char* coluna, const char* rotulo, const char* lead = kLeadObra,
                         const char* cauda = kVazio, const char* falta = "NA") -> std::string {
            // The trimmed text only decides whether there is an answer; what is returned keeps its
            // stored blanks.
            const db::Field& f = q.FieldByName(coluna);
            if (Informado(f)) return f.AsString();
            run.AdicionaErro(MensagemFalta(lead, rotulo, cauda, sequencial));
            return falta;
        };

        auto item = itens.Add();
        qvor::xml::DescarregaAnteriores(item);
        const db::Field& ajuste = q.FieldByName("NUMAJUSTE");
        if (Informado(ajuste)) {
            item.SetCodigoAjuste(Inteiro64Contrato(ajuste.AsString()));
            // a row that follows a finding stays failed
            if (!run.Erros()) run.EstadoLinha(shell::kEstadoGerado);
        } else {
            // The item is still completed with number 0, so the remaining answers of this works
            // are checked in the same run.
            item.SetCodigoAjuste(0);
            run.AdicionaErro(MensagemAjuste(q.FieldByName("PROCLIC").AsString()));
        }
        item.SetExisteRelatorioImpactoAmbiental(
            texto("REL_IMPACTO_AMBIENTAL", "Existe Relatório de Impacto Ambiental"));
        item.SetObraContemplaExigenciasArtigosEstadual_11263_02(texto(
            "ART_ESTADUAL_11263_02", "Obra Contempla Exigências dos Artigos da Lei Estadual nº 11.263/02"));
        item.SetConstaAlvaraConstrucaoObra(texto("ALVARA_CONST_OBRA", "Consta Alvará de Construção de Obra"));
        // A missing answer is reported and comes back as "N" instead of "NA", so the row takes the
        // other branch and the two dependent answers are not asked for. Only the exact text "S"
        // opens the block.
        if (texto("OBRA_SANEAMENTO", "Obra Rodoviária com Saneamento", kLeadObra, kVazio, "N") == "S") {
            auto sim = item.ObraRodoviariaSaneamentoSim();
            sim.SetHouveLevantamentoCondicoesFisicasAreasSelecionadas(
                texto("COND_FISICAS_AREAS", "Existe Levantamento de Condições Físicas nas Áreas Selecionadas"));
            sim.SetAreasSelecionadasAdotadosCriteriosTecnicos_Art_6_IX_Lei_8666_93(texto(
                "TEC_ART6IXLEI866693",
                "As Áreas Selecionadas Adotam os Critérios Técnicos dos Artigos da Lei nº 8.666/93"));
        } else {
            item.SetObraRodoviariaSaneamentoNao("N");
        }
        item.SetHouvePadronizacaoTipoClasse_Art_11_Lei_8666_93(texto(
            "TIPO_CLASSE_ART11LEI866693", "Houve Padronização no Tipo da Classe conforme artigos da Lei nº 8.666/93"));
        item.SetExisteAnotacoesResponsabilidadeTecnica_ART(
            texto("ART_RESP_TECNICOOBRA", "Existem Anotações de Responsabilidade Técnica (ART)"));
        const db::Field& ordem = q.FieldByName("DTEMISSOS");
        if (!ordem.IsNull()) {
            item.SetDataEmissaoOrdemServico_Dt(DataContrato(ordem.AsDate()));
        } else {
            // The missing service-order date goes out as "NA", whereas a missing licence date
            // below goes out as 0001-01-01; each leaves its message.
            item.SetDataEmissaoOrdemServico_Dt("NA");
            run.AdicionaErro(MensagemFalta(kLeadObra, "Data de Emissão de Ordem de Serviço", kVazia, sequencial));
        }

        db::Query& l = run.QrAux;
        AbreConsultaExecucao(l, ConsultaLicencasObra(sequencial, particao));
        // Having no licences is a valid answer, not a finding: "N" is written without a message.
        if (l.IsEmpty()) {
            item.SetLicencaAmbientalNao("N");
        } else {
            auto licencas = item.LicencaAmbientalSim();
            for (l.First(); !l.Eof(); l.Next()) {
                auto licenca = licencas.Add();
                const std::string codigo = shell::Trim(shell::SoNumeros(l.FieldByName("TIPO_LICENCIAMENTO").AsString()));
                if (!codigo.empty()) {
                    // The query answers '1' to '4' or an empty text; '3' becomes "03" and is
                    // written as 3.
                    licenca.SetTipoLicenciamento(Inteiro32Contrato("0" + codigo));
                } else {
                    licenca.SetTipoLicenciamento(0);
                    run.AdicionaErro(MensagemFalta(kLeadLicenca, "Tipo de Licenciamento", kVazio, sequencial));
                }
                const db::Field& numero = l.FieldByName("NUMLICENCA");
                if (Informado(numero)) {
                    licenca.SetNumLicenca(numero.AsString());
                } else {
                    licenca.SetNumLicenca("0");
                    run.AdicionaErro(MensagemFalta(kLeadLicenca, "Número da Licença", kVazio, sequencial));
                }
                const db::Field& data = l.FieldByName("DTLICENCA");
                if (!data.IsNull()) {
                    licenca.SetDataLicenca(DataContrato(data.AsDate()));
                } else {
                    licenca.SetDataLicenca("0001-01-01");
                    run.AdicionaErro(MensagemFalta(kLeadLicenca, "Data da Licença", kVazio, sequencial));
                }
            }
        }
        l.Close();

        const std::string codigoContrato = q.FieldByName("CodigoContrato").AsString();
        // The three marks share one key, the adjustment's CODAJUSTE, which is not the NUMAJUSTE
        // written in the item. Two works of one adjustment add the same marks twice, but each row
        // adds its own file line. The batch entry carries no value here, unlike the date and the
        // status.
        run.Registro.Adiciona({DestinoEnvio::RegistroObra, {codigoContrato}, CampoEnvio::Lote, {}, true});
        run.Registro.Adiciona({DestinoEnvio::RegistroObra, {codigoContrato}, CampoEnvio::Data, run.Hoje()});
        run.Registro.Adiciona({DestinoEnvio::RegistroObra, {codigoContrato}, CampoEnvio::Status, "S"});
        run.AdicionaArquivo(LinhaArquivoRegistro{codigoContrato, {}, {}});
    }
    q.Close();
    // True says that the items were built, not that they had no findings; those stand in the run's
    // errors.
    return true;
}

void GERA_XML_EXIGENCIAOBRAS(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                             const std::string& baseNamespace) {
    TGeradorExigenciasObras g(baseNamespace);
    GeraDocumento(g, argumentos, ambiente);
}

}  // namespace qvor::bids
