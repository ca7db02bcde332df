/*
 * Turns the commitment notes picked by one query into document items and queues, for each note,
 * the marks and the stored-copy row that record the sending. The constructor fills the description
 * that the common run reads through Descricao, and GERA_XML_EMPENHO passes the generator to
 * GeraDocumento. Escreve opens the query, writes the header fields and then makes a single pass
 * over the rows, with PKEMP as the key that ties each item to its marks.
 */
#include "bids/GERA_MURAVE4_EMPENHO.h"

#include <utility>

#include "DataModules/tdm/BaseDados.h"
#include "bids/ConversoesContrato.h"
#include "bids/bindings/MURAVE4_EMPENHO_2021_A.h"

namespace qvor::bids {

namespace E = documentos::MURAVE4_EMPENHO_2021_A;

namespace {

// A note without its date: the court refuses the document, so the run writes nothing.
std::string SemDataEmpenho(const std::string& nota) {
    return "Empenho com Contrato: Data da Nota de Empenho não informada - Empenho: " + nota;
}

}  // namespace

TGeradorEmpenhoContrato::TGeradorEmpenhoContrato(std::string baseNamespace) : base_(std::move(baseNamespace)) {
    d_.nomeBase = "MURAVE4_EMPENHO.XML";
    d_.familia = "";
    d_.paginas = false;
    d_.tabelaArquivo = "DESPES";
    d_.lote = ContadorEnvio::LoteEmpenho;
    d_.usuario = [](datamodules::TDM& dm) { return dm.GetQVOR_Usuario(); };
    d_.mensagemRegistro = kErroRegistrarEnvioCurto;
    d_.escreveAntes = true;
}

TConsultaLic ConsultaEmpenhosContrato(const std::string& empresa, const std::string& filtroParticao) {
    TConsultaLic c;
    // The value is what is left after cancellation: 1000.00 with 250.00 cancelled gives 750.00,
    // and a fully cancelled note gives 0 and is left out by the last condition. The note's own FRG
    // wins over the FONGRUPO of its budget line. COALESCE on ENVIO_TIPO_TCE lets a null through,
    // since NULL NOT IN (...) would not be true and would drop the row. A note with a TERMO passes
    // only when that amendment of its contract is already sent. filtroParticao is appended
    // straight to the conditions, so it must bring its own AND and use the alias A.
    c.sql =
        "SELECT A.PKEMP, F.NUMAJUSTE, A.NEMPG AS NUMNOTAEMPENHO, A.DATAE AS NOTAEMPENHODT, "
        "CAST(A.VADEM - A.ANULA AS DECIMAL(14,2)) AS NOTAEMPENHOVALOR, "
        "COALESCE(A.FRG, B.FONGRUPO) AS FONGRUPO "
        "FROM DESPES A "
        "INNER JOIN DESDIS B ON (B.DB = A.DB AND B.FICHA = A.FICHA) "
        "INNER JOIN CADLICITACAO C ON (C.PK_CADLICITACAO = A.FK_CADLICITACAO) "
        "INNER JOIN DESFOR D ON (D.PK_DESFOR = A.FK_DESFOR) "
        "INNER JOIN CONTRATOS E ON (E.PK_CONTRATOS = A.FK_CONTRATOS) "
        "INNER JOIN AJUSTE_MURAVE F ON (F.PK_AJUSTE_MURAVE = E.FK_AJUSTE_MURAVE) "
        "WHERE B.EXTRA = 'N' AND A.VADEM > 0 AND A.AJUSTE_MURAVE IS NULL AND F.ENVIOU = 'S' "
        "AND C.ENVIOU_TCE = 'S' AND B.EMPRESA = F.EMPRESA AND A.ENVIOU_TCE = 'X' AND B.EMPRESA = :EMPRESA "
        "AND COALESCE(A.ENVIO_TIPO_TCE, 'X') NOT IN ('C', 'A') "
        "AND (A.TERMO IS NULL OR SUBSTRING(A.TERMO FROM 1 FOR 1) = '' OR EXISTS (SELECT 1 FROM "
        "CONTRATOSADITAMENTO G WHERE G.DB = A.DB AND G.CONTRATO = A.CONTRATO AND G.TERMO = A.TERMO "
        "AND COALESCE(G.ENVIOU_TCE, 'N') = 'S')) "
        "AND CAST(A.VADEM - A.ANULA AS DECIMAL(14,2)) > 0" +
        filtroParticao + " ORDER BY A.NEMPG";
    c.parametros.emplace_back("EMPRESA", db::Value(empresa));
    return c;
}

bool TGeradorEmpenhoContrato::Escreve(TExecucaoLicitacao& run) {
    db::Query& q = run.QrGeral;
    // IsEmpty is asked only of a query that opened, as the || stops at a failure. Both cases
    // return false before the document is bound or a mark is queued.
    if (!run.AbreConsulta("Empenho", ConsultaEmpenhosContrato(run.Argumentos().empresa, run.FiltraDB("A", "AND")), q) ||
        q.IsEmpty())
        return false;

    auto raiz = qvor::xml::GetDocBinding<E::TXMLEmpenho>(run.Documento, "ns3:Empenho");
    DeclaraNamespacesContrato(raiz, base_, "empenho", run.Argumentos().layout);
    auto descritor = raiz.Descritor();
    descritor.SetAnoExercicio(AnoExercicioContrato());
    descritor.SetTipoDocumento("EMPENHO");
    descritor.SetEntidade(run.Argumentos().codigoEntidade);
    descritor.SetMunicipio(run.Argumentos().municipio);
    descritor.SetDataCriacaoXML(DataContrato(run.Agora()));

    auto itens = raiz.ArrayNovoEmpenho();
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string pkemp = q.FieldByName("PKEMP").AsString();
        const std::string nota = q.FieldByName("NUMNOTAEMPENHO").AsString();
        auto item = itens.Add();
        qvor::xml::DescarregaAnteriores(item);
        // an empty or broken adjustment number ends the run with the conversion error
        item.SetCodigoAjuste(Inteiro64Contrato(q.FieldByName("NUMAJUSTE").AsString()));
        auto empenho = item.Empenho();
        empenho.SetNumNotaEmpenho(nota);
        const db::Field& data = q.FieldByName("NOTAEMPENHODT");
        if (data.IsNull()) {
            // The date element is still written, with the zero date, and the loop goes on, so one
            // run reports every note that lacks its date and not just the first.
            empenho.SetNotaEmpenhoDt(DataContrato(db::TDateTime{}));
            run.AdicionaErro(SemDataEmpenho(nota));
        } else {
            empenho.SetNotaEmpenhoDt(DataContrato(data.AsDate()));
        }
        empenho.SetNotaEmpenhoValor(ValorContrato(q.FieldByName("NOTAEMPENHOVALOR").AsDecimal()));
        empenho.SetFonteRecursos(FonteRecursosContrato(GrupoFonteContrato(q.FieldByName("FONGRUPO"))));

        // The four marks share the key PKEMP, one per field. The batch mark has an empty value and
        // the flag true, because no batch number is given in this loop.
        run.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::Data, run.Hoje()});
        run.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::TipoEnvio, "E"});
        run.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::Status, "S"});
        run.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::Lote, {}, true});
        run.AdicionaArquivo(LinhaArquivoRegistro{pkemp, {}, {}});
        run.AvancaProgresso(0, 0, true);
    }
    q.Close();
    return true;
}

void GERA_XML_EMPENHO(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                      const std::string& baseNamespace) {
    TGeradorEmpenhoContrato g(baseNamespace);
    GeraDocumento(g, argumentos, ambiente);
}

}  // namespace qvor::bids
