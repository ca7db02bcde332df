/*
 * Turns one entity's amendments marked 'X' for a year into items of the run's XML document, and
 * queues the register rows that will mark them and their commitment notes as sent. Escreve walks
 * the main query in run.QrGeral and hands each row to EscreveAditamento, which runs three detail
 * queries prepared once per run. Findings go to run.AdicionaErro and stop the run before
 * Conclusao. Amendments without a stored code wait in semCodigo_; Conclusao must run before the
 * file is prepared and the register executed, because it puts the new code in both.
 */
#include "bids/GERA_MURAVE4_TERMOADITIVO.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/Layouts.h"
#include "bids/ConversoesContrato.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

namespace T = documentos::MURAVE4_TERMOADITIVO_2021_A;

namespace {

// Text of nothing but blanks gives an empty string; without that early return, substr would be
// called with npos and throw. Past it a non-blank character exists, so the second search cannot
// fail. For "  12 " ini is 2 and fim is 3, so two characters are kept: "12".
std::string Apara(std::string s) {
    const auto ini = s.find_first_not_of(" \t\r\n");
    if (ini == std::string::npos) return {};
    const auto fim = s.find_last_not_of(" \t\r\n");
    return s.substr(ini, fim - ini + 1);
}

// Null and empty text come back alike, so callers need one test for both. Nothing is trimmed here:
// a field holding just spaces counts as filled unless the caller also applies Apara.
std::string Texto(db::Query& q, const char* campo) {
    const db::Field& f = q.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
}

// The identification that ends the first line of every finding of an amendment.
std::string Identificacao(const std::string& contrato, const std::string& termo) {
    return contrato + " - Termo: " + termo;
}

}  // namespace

// The per-amendment statements of a run, prepared once and run again with each amendment's keys bound.
struct TGeradorTermoAditivo::Consultas {
    explicit Consultas(TExecucaoLicitacao& run)
        : notas(run.DM().Conexao), publicacoes(run.DM().Conexao), assinantes(run.DM().Conexao) {
        // Picks notes not yet sent (null or blank counts as 'N') whose bid was sent and whose
        // amendment is still marked 'X'. The net value must be positive: a note of 1000.00 with
        // 1000.00 annulled gives 0.00 and is left out. The note's own FRG wins over the group of
        // its DESDIS row. The joins are inner, so a note lacking one of the linked rows does not
        // appear.
        notas.SetSQL(
            "SELECT A.PKEMP, A.NEMPG, A.DATAE, CAST(A.VADEM - A.ANULA AS DECIMAL(18,2)) AS VALOR, "
            "COALESCE(A.FRG, B.FONGRUPO) AS FONGRUPO FROM DESPES A "
            "INNER JOIN DESDIS B ON (B.PK_DESDIS = A.FK_DESDIS) "
            "INNER JOIN CADLICITACAO C ON (C.PK_CADLICITACAO = A.FK_CADLICITACAO) "
            "INNER JOIN CONTRATOS E ON (E.PK_CONTRATOS = A.FK_CONTRATOS) "
            "INNER JOIN AJUSTE_MURAVE F ON (F.PK_AJUSTE_MURAVE = E.FK_AJUSTE_MURAVE) "
            "INNER JOIN CONTRATOSADITAMENTO AD ON (AD.DB = A.DB AND AD.CONTRATO = A.CONTRATO AND AD.TERMO = A.TERMO) "
            "WHERE COALESCE(NULLIF(TRIM(A.ENVIOU_TCE), ''), 'N') = 'N' AND COALESCE(NULLIF(TRIM(C.ENVIOU_TCE), ''), 'N') = 'S' "
            "AND COALESCE(NULLIF(TRIM(AD.ENVIOU_TCE), ''), 'N') = 'X' AND CAST(A.VADEM - A.ANULA AS DECIMAL(18,2)) > 0 "
            "AND A.CONTRATO = :CONTRATO AND A.TERMO = :TERMO AND B.EMPRESA = :EMPRESA" +
            run.FiltraDB("A", "AND") + " ORDER BY A.NEMPG");
        // ordered by the key "+ 0": the amendment's few rows found by their index and sorted, not the key's whole
        // index walked for every amendment
        publicacoes.SetSQL("SELECT P.VEICPUB, P.DTPUB, P.DESCR, P.PUBVEIOFICIAL FROM CONTRATOS_PUBLICACOES P "
                           "WHERE P.CONTRATO = :CONTRATO AND P.CODADIT = :CODADIT AND P.TIPO = 'A'" +
                           run.FiltraDB("P", "AND") + " ORDER BY P.PK_CONTRATOS_PUBLICACOES + 0");
        // One statement serves both sides of the signature, chosen by LADO. A null ASSINATURA
        // arrives as 'N', so a blank value seen by the caller was stored as blank.
        assinantes.SetSQL("SELECT S.CPF, S.NOME, S.EMAILPRO, S.EMAILPES, COALESCE(S.ASSINATURA, 'N') AS ASSINATURA "
                          "FROM CPFCONTRATOS S WHERE S.TIPO = 'A' AND S.CONTRATO = :CONTRATO AND S.CODADIT = :CODADIT "
                          "AND S.TIPOASSINATURA = :LADO" +
                          run.FiltraDB("S", "AND") + " ORDER BY S.PK_CPFCONTRATOS + 0");
    }
    db::Query notas, publicacoes, assinantes;
};

TGeradorTermoAditivo::TGeradorTermoAditivo(std::string baseNamespace) : base_(std::move(baseNamespace)) {
    d_.nomeBase = "MURAVE4_TERMOADITIVO.XML";
    d_.familia = "TERMOADITIVO";
    d_.paginas = false;
    d_.tabelaArquivo = "CONTRATOSADITAMENTO";
    d_.lote = ContadorEnvio::LoteAditamento;
    // Replaces the login name that the completion would otherwise record as the user of the stored
    // copies and the audit lines.
    d_.usuario = [](datamodules::TDM& dm) { return dm.GetQVOR_Usuario(); };
    // With this text set, a failure while the register is being executed shows it in the message
    // box instead of the general text with the exception's detail; the detail still goes to the
    // run's memo.
    d_.mensagemRegistro = kErroRegistrarEnvioCurto;
}

TConsultaLic ConsultaTermosAditivos(const std::string& empresa, int ano, const std::string& filtroParticao) {
    TConsultaLic c;
    // The amendment number is the first five characters of TERMO: "00012/2024" gives 12. Text
    // there that does not convert to an integer fails the query, and the run then writes nothing.
    // The value loses its sign, so -500 goes out as 500.00, and a null one as 0.00. A row with a
    // null DTLAN has no year to match and is not selected. The partition filter is pasted before
    // ORDER BY, so it must be empty or begin with its own AND.
    c.sql =
        "SELECT AD.CODIGO AS CODIGOTERMO, AD.CONTRATO, AD.TERMO, AD.DTLAN AS DTTERMO, F.NUMAJUSTE AS NUMAJUSTE, "
        "AD.CODTCE AS TERMOADITIVOCODIGO, CAST(SUBSTRING(AD.TERMO FROM 1 FOR 5) AS INTEGER) AS TERMOADITIVONUMERO, "
        "EXTRACT(YEAR FROM AD.DTLAN) AS TERMOADITIVOANO, "
        "CAST(ABS(COALESCE(AD.VALOR, 0)) AS DECIMAL(18,2)) AS TERMOADITIVOVALOR, "
        "AD.DESCRICAO AS TERMOADITIVOOBJETIVO, AD.TIPO_TCE AS TIPOTADITIVO, "
        "COALESCE(AD.TIPOHIST, 'Outros') AS TADITIVOOUTROS, AD.JUSTIF AS TADITIVOJUSTIFICATIVA, "
        "AD.DATAABERTURA AS TADITIVOINICIOVIGENCIA, AD.DATAENCERRAMENTO AS TADITIVOFIMVIGENCIA, "
        "AD.DTLAN AS TADITIVOASSINATURADT, AD.POSSUIGARANTIA AS POSSUIGARANTIA, "
        "AD.POSSUIAUTORIZTERMO AS POSSUIAUTORIZTERMO, AD.DTAUTORIZ AS TADITIVOAUTORIZACAODT "
        "FROM CONTRATOSADITAMENTO AD "
        "INNER JOIN CONTRATOS E ON (E.PK_CONTRATOS = AD.FK_CONTRATOS) "
        "INNER JOIN CADLICITACAO C ON (C.PK_CADLICITACAO = E.FK_CADLICITACAO) "
        "INNER JOIN AJUSTE_MURAVE F ON (F.PK_AJUSTE_MURAVE = E.FK_AJUSTE_MURAVE) "
        "WHERE C.ENVIOU_TCE = 'S' AND F.ENVIOU = 'S' AND E.EMPRESA = F.EMPRESA AND E.EMPRESA = :EMPRESA "
        "AND EXTRACT(YEAR FROM AD.DTLAN) = :ANO AND COALESCE(NULLIF(TRIM(AD.ENVIOU_TCE), ''), 'N') = 'X'" +
        filtroParticao + " ORDER BY AD.CODIGO";
    c.parametros.emplace_back("EMPRESA", db::Value(empresa));
    c.parametros.emplace_back("ANO", db::Value(static_cast<std::int64_t>(ano)));
    return c;
}

std::int64_t ProximoCodigoAditamento(db::Transaction& tr, const std::string& empresa, const std::string& ano,
                                     const std::string& filtroParticao) {
    db::Query q(tr.GetConnection(), "QrAux");
    // The caller's transaction does the reading, so the highest code is looked up in the same
    // transaction that later stores the new ones.
    q.SetTransaction(&tr);
    // Codes are compared as numbers, not as text. A four-digit year and nine digits make 13
    // digits, which a double holds exactly, so the conversion back to an integer loses nothing.
    q.SetSQL(
        "SELECT MAX(CAST(AD.CODTCE AS DOUBLE PRECISION)) AS CODIGO FROM CONTRATOSADITAMENTO AD "
        "INNER JOIN CONTRATOS E ON (E.PK_CONTRATOS = AD.FK_CONTRATOS) "
        "INNER JOIN AJUSTE_MURAVE F ON (F.PK_AJUSTE_MURAVE = E.FK_AJUSTE_MURAVE) "
        "INNER JOIN CADLICITACAO C ON (C.PK_CADLICITACAO = F.FK_CADLICITACAO) "
        "WHERE E.EMPRESA = :EMPRESA AND AD.CODTCE STARTING WITH :ANO AND F.ENVIOU = 'S' AND C.ENVIOU_TCE = 'S'" +
        filtroParticao);
    q.ParamByName("EMPRESA").SetValue(db::Value(empresa));
    q.ParamByName("ANO").SetValue(db::Value(ano));
    q.Open();
    // MAX over no rows still returns one row, holding null, so the null test is the one that
    // detects a year without codes.
    const bool nenhum = q.Eof() || q.FieldByName("CODIGO").IsNull();
    const std::int64_t maior = nenhum ? 0 : static_cast<std::int64_t>(std::llround(q.FieldByName("CODIGO").AsFloat()));
    q.Close();
    // For the year "2021" the first code is 2021000000001; with 2021000000041 as the highest, the
    // next is 2021000000042.
    if (nenhum) return Inteiro64Contrato(ano + "000000001");
    return maior + 1;
}

bool TGeradorTermoAditivo::Escreve(TExecucaoLicitacao& run) {
    // Entries kept from an earlier run would point to items of another document and to rows of a
    // register since emptied.
    semCodigo_.clear();
    db::Query& q = run.QrGeral;
    const std::string& mexer = run.DM().Cliente().MEXER;
    // An empty MEXER becomes year 0, which matches no amendment, so the run ends as one with
    // nothing to send.
    const int ano = mexer.empty() ? 0 : Inteiro32Contrato(mexer);
    // A failed query and an empty one both return false. The driver tells them apart by the error
    // flag, which AbreConsulta sets on failure.
    if (!run.AbreConsulta("Termo Aditivo", ConsultaTermosAditivos(run.Argumentos().empresa, ano, run.FiltraDB("AD", "AND")),
                          q) ||
        q.IsEmpty())
        return false;

    auto raiz = qvor::xml::GetDocBinding<T::TXMLTermoAditivo>(run.Documento, "ns3:TermoAditivo");
    DeclaraNamespacesContrato(raiz, base_, "termoaditivo", run.Argumentos().layout);
    auto descritor = raiz.Descritor();
    descritor.SetAnoExercicio(AnoExercicioContrato());
    descritor.SetTipoDocumento("TERMOADITIVO");
    descritor.SetEntidade(run.Argumentos().codigoEntidade);
    descritor.SetMunicipio(run.Argumentos().municipio);
    descritor.SetDataCriacaoXML(DataContrato(run.Agora()));

    // Built only once there is at least one amendment, so an empty run prepares no detail
    // statements.
    Consultas consultas(run);
    auto itens = raiz.ArrayTermoAditivo();
    for (q.First(); !q.Eof(); q.Next()) {
        EscreveAditamento(run, consultas, itens.Add());
        // With the last argument true the bar moves one step and the two zeros are ignored.
        run.AvancaProgresso(0, 0, true);
    }
    q.Close();
    // True means that a document was built, even one with findings; the run's completion checks
    // the error flag and discards it in that case.
    return true;
}

// Works on the current row of run.QrGeral and must not move or reopen that query, since Escreve is
// still walking it. A finding does not end the method: the remaining fields are still checked, so
// one run reports all the gaps it meets in an amendment.
void TGeradorTermoAditivo::EscreveAditamento(TExecucaoLicitacao& run, Consultas& c, T::TXMLArrayTermoAditivo_t item) {
    db::Query& q = run.QrGeral;
    const std::string codigoTermo = Texto(q, "CODIGOTERMO");
    const std::string contrato = Texto(q, "CONTRATO");
    const std::string termo = Texto(q, "TERMO");
    const std::string id = Identificacao(contrato, termo);
    const std::string& empresa = run.Argumentos().empresa;
    auto erro = [&run, &id](const std::string& mensagem, const char* solucao, bool linhaVazia) {
        // The messages end in "- Contrato: " and the identification completes them, as in "... -
        // Contrato: 15 - Termo: 00012/2024".
        run.AdicionaErro(mensagem + id);
        run.AdicionaErro(solucao);
        if (linhaVazia) run.AdicionaErro("");
    };
    // a date the court needs: written as the zero date and a finding when missing
    auto data = [&](db::Query& origem, const char* campo, const std::string& mensagem, const char* solucao) {
        const db::Field& f = origem.FieldByName(campo);
        if (f.IsNull()) {
            // An empty message means the caller reports the missing date itself; the solution is
            // not read then and may be null.
            if (!mensagem.empty()) erro(mensagem, solucao, false);
            return DataContrato(db::TDateTime{});
        }
        return DataContrato(f.AsDate());
    };

    item.SetCodigoAjuste(Inteiro64Contrato(Texto(q, "NUMAJUSTE")));
    const std::string guardado = Apara(Texto(q, "TERMOADITIVOCODIGO"));
    std::string codigo;
    if (!guardado.empty()) {
        const std::int64_t n = Inteiro64Contrato(guardado);
        // The text is made again from the parsed number, so the item and the register row carry
        // the same code whatever the stored text's spacing. An empty codigo is what later sends
        // the amendment to semCodigo_.
        codigo = std::to_string(n);
        item.SetTermoAditivoCodigo(n);
    } else {
        item.SetTermoAditivoCodigo(0);  // the completion gives the code before the file is written
    }
    item.SetTermoAditivoNumero(Texto(q, "TERMOADITIVONUMERO"));
    item.SetTermoAditivoAno(q.FieldByName("TERMOADITIVOANO").IsNull() ? 0 : q.FieldByName("TERMOADITIVOANO").AsInteger());
    // "0.00", a half away from zero (no four-decimal step here)
    item.SetTermoAditivoValor(q.FieldByName("TERMOADITIVOVALOR").AsDecimal().ToString(2));
    const std::string objetivo = Texto(q, "TERMOADITIVOOBJETIVO");
    item.SetTermoAditivoObjeto(LimpaTextoContrato(objetivo, 1000));
    if (Apara(objetivo).empty())
        erro("Termo Aditivo: Descrição do Termo Aditivo não informado: - Contrato: ", kSolucaoAditamento, true);

    const std::string tipoTexto = Apara(Texto(q, "TIPOTADITIVO"));
    // A blank type becomes 0 and is written as such, but the finding below keeps that document
    // from being saved.
    const int tipo = tipoTexto.empty() ? 0 : Inteiro32Contrato(tipoTexto);
    auto tipoItem = item.TermoAditivoTipo().Add();
    // Type 99 is not written as a number: it goes into the "others" group with the fixed code "14"
    // and a description, which the main query fills with 'Outros' when TIPOHIST is null. Other
    // types go out unchanged.
    if (tipo == 99) {
        auto outros = tipoItem.TAditivoOutros();
        outros.SetTipoTAditivoOutros("14");
        outros.SetDescricaoTAditivoOutros(Texto(q, "TADITIVOOUTROS"));
    } else {
        tipoItem.SetTipoTAditivo(tipo);
    }
    if (tipoTexto.empty())
        erro("Termo Aditivo: Tipo do Termo Aditivo não informado: - Contrato: ", kSolucaoAditamento, true);

    const std::string justificativa = Texto(q, "TADITIVOJUSTIFICATIVA");
    // The justification is optional: a blank one gives the "N" answer and no finding, unlike the
    // description above.
    if (Apara(justificativa).empty()) {
        item.SetTermoAditivoJustificativaNao("N");
    } else {
        auto j = item.TermoAditivoJustificativaSim();
        j.SetJustificativaSim("S");
        j.SetJustificativaApresentada(LimpaTextoContrato(justificativa, 100));
    }
    item.SetTermoAditivoInicioVigenciaDt(data(
        q, "TADITIVOINICIOVIGENCIA",
        "Termo Aditivo: Data de Início de Vigência do Termo Aditivo não informado: - Contrato: ", kSolucaoAditamento));
    item.SetTermoAditivoFimVigenciaDt(data(
        q, "TADITIVOFIMVIGENCIA", "Termo Aditivo: Data do Fim da Vigência do Termo Aditivo não informado: - Contrato: ",
        kSolucaoAditamento));
    item.SetTermoAditivoAssinaturaDt(data(
        q, "TADITIVOASSINATURADT", "Termo Aditivo: Data de Assinatura do Termo Aditivo não informado: - Contrato: ",
        kSolucaoAditamento));

    // the commitment notes issued under the amendment
    db::Query& n = c.notas;
    // The statement still holds the previous amendment's result, so it is closed before the new
    // keys are bound.
    n.Close();
    n.ParamByName("CONTRATO").SetValue(db::Value(contrato));
    n.ParamByName("TERMO").SetValue(db::Value(termo));
    n.ParamByName("EMPRESA").SetValue(db::Value(empresa));
    n.Open();
    if (n.IsEmpty()) item.SetNotaEmpenhoDocSimilarNao("N");
    auto notas = item.NotaEmpenhoDocSimilarSim();
    for (n.First(); !n.Eof(); n.Next()) {
        const std::string pkemp = n.FieldByName("PKEMP").AsString();
        const std::string nempg = Texto(n, "NEMPG");
        auto nota = notas.Add();
        nota.SetNumNotaEmpenho(nempg);
        // Called without a message because the finding must name the note; the test that follows
        // adds it with the note's number.
        nota.SetNotaEmpenhoDt(data(n, "DATAE", "", nullptr));
        if (n.FieldByName("DATAE").IsNull())
            erro("Termo Aditivo: Data da Nota de Empenho " + nempg + " não informada: - Contrato: ", kSolucaoAditamento,
                 false);
        nota.SetNotaEmpenhoValor(n.FieldByName("VALOR").AsDecimal().ToString(2));
        nota.SetFonteRecursos(FonteRecursosContrato(GrupoFonteContrato(n.FieldByName("FONGRUPO"))));
        run.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::Data, run.Hoje()});
        run.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::TipoEnvio, "A"});
        run.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::Status, "S"});
        // The batch number does not exist yet: the completion draws it and passes it when the
        // register is executed. This row therefore carries no value, only the flag in its last
        // field.
        run.Registro.Adiciona({DestinoEnvio::Empenho, {pkemp}, CampoEnvio::Lote, {}, true});
    }
    n.Close();

    // Anything other than exactly "S", null and blank included, is written as "N".
    item.SetPossuiExigenciaGarantia(Texto(q, "POSSUIGARANTIA") == "S" ? "S" : "N");
    // The authorization date is demanded only when the amendment says it has an authorization, so
    // its absence is no finding otherwise.
    if (Texto(q, "POSSUIAUTORIZTERMO") == "S") {
        auto a = item.AutorizacaoAssinaturaSim();
        a.SetAutorizacaoSim("S");
        a.SetTermoAditivoAutorizacaoDt(data(
            q, "TADITIVOAUTORIZACAODT",
            "Termo Aditivo: Data da Autorização para Assinatura do Termo Aditivo não informado: - Contrato: ",
            kSolucaoAditamento));
    } else {
        item.SetAutorizacaoAssinaturaNao("N");
    }

    // publications
    db::Query& pb = c.publicacoes;
    pb.Close();
    pb.ParamByName("CONTRATO").SetValue(db::Value(contrato));
    // Publications and signatories are keyed by the amendment's CODIGO, while the notes above are
    // keyed by its TERMO; the two are not interchangeable.
    pb.ParamByName("CODADIT").SetValue(db::Value(codigoTermo));
    pb.Open();
    if (pb.IsEmpty()) item.SetTermoAditivoPublicacaoNao("N");
    auto publicacoes = item.TermoAditivoPublicacaoSim();
    for (pb.First(); !pb.Eof(); pb.Next()) {
        auto p = publicacoes.Add();
        const int veiculo = pb.FieldByName("VEICPUB").IsNull() ? 0 : pb.FieldByName("VEICPUB").AsInteger();
        // Vehicle 15 is written as 3; the other values pass unchanged, and a null one goes out as
        // 0.
        p.SetVeiculoPublicacao(veiculo == 15 ? 3 : veiculo);
        p.SetPublicacaoData(data(pb, "DTPUB", "Termo Aditivo: Data da Publicação do Termo Aditivo não informada: - Contrato: ",
                                 kSolucaoAditamento));
        p.SetPublicacaoDescr(Texto(pb, "DESCR"));
        p.SetPublicacaoOficial(Texto(pb, "PUBVEIOFICIAL"));
    }
    pb.Close();

    // signatories: the contracting side under the code with "." for "/", the contracted side as it stands
    struct Lado {
        const char* tipo;
        std::string codadit;
        T::TXMLTermoCiencia_t_tagList lista;
        const char* semAssinantes;
        const char* semAssinatura;
    };
    // For a code "12/2024" the contracting side is looked up as "12.2024" and the contracted side
    // as "12/2024". The original must stay untouched, since the register rows below use it as
    // their key.
    std::string comPonto = codigoTermo;
    std::replace(comPonto.begin(), comPonto.end(), '/', '.');
    Lado lados[] = {
        {"E", comPonto, item.TermoCienciaContratantes(),
         "Termo Aditivo: Não foi informado os dados dos Assinantes do Termo Aditivo por parte do Contratante. - Contrato: ",
         "Termo Aditivo: Não foi informado se responsável do Termo Aditivo por parte do Contratante assinou Contrato. - "
         "Contrato: "},
        {"F", codigoTermo, item.TermoCienciaContratados(),
         "Termo Aditivo: Não foi informado os dados dos Assinantes do Termo Aditivo por parte do Contratado. - Contrato: ",
         "Termo Aditivo: Não foi informado se responsável do Termo Aditivo por parte do Contratado assinou Contrato. - "
         "Contrato: "},
    };
    db::Query& s = c.assinantes;
    for (Lado& lado : lados) {
        s.Close();
        s.ParamByName("CONTRATO").SetValue(db::Value(contrato));
        s.ParamByName("CODADIT").SetValue(db::Value(lado.codadit));
        s.ParamByName("LADO").SetValue(db::Value(std::string(lado.tipo)));
        s.Open();
        // Each side needs at least one signatory, so an amendment with neither produces two
        // separate findings.
        if (s.IsEmpty()) erro(lado.semAssinantes, kSolucaoAditamentoCiencia, false);
        for (s.First(); !s.Eof(); s.Next()) {
            auto a = lado.lista.Add();
            a.SetCPF(shell::SoNumeros(Texto(s, "CPF")));
            a.SetNome(Texto(s, "NOME"));
            const std::string pro = Texto(s, "EMAILPRO"), pes = Texto(s, "EMAILPES");
            // A blank e-mail leaves its setter uncalled, and its absence is not a finding.
            if (!Apara(pro).empty()) a.SetEmailProfissional(pro);
            if (!Apara(pes).empty()) a.SetEmailPessoal(pes);
            const std::string assinou = Texto(s, "ASSINATURA");
            a.SetAssinouContrato(assinou);
            if (Apara(assinou).empty()) erro(lado.semAssinatura, kSolucaoAditamentoCiencia, false);
        }
        s.Close();
    }

    // the amendment's register rows (after its notes') and its stored copy
    run.Registro.Adiciona({DestinoEnvio::Aditamento, {codigoTermo}, CampoEnvio::Data, run.Hoje()});
    // The current size is the index of the row added next, so nothing may be queued between these
    // two lines. For a first amendment with two notes, the notes take rows 0 to 7 and the date row
    // 8; the size is then 9, the index of the CodigoTCE row that Conclusao will fill.
    if (codigo.empty()) semCodigo_.push_back({item, run.Registro.Linhas().size()});
    run.Registro.Adiciona({DestinoEnvio::Aditamento, {codigoTermo}, CampoEnvio::CodigoTCE, codigo});
    run.Registro.Adiciona({DestinoEnvio::Aditamento, {codigoTermo}, CampoEnvio::Status, "S"});
    run.Registro.Adiciona({DestinoEnvio::Aditamento, {codigoTermo}, CampoEnvio::Lote, {}, true});
    const db::Field& dt = q.FieldByName("DTTERMO");
    run.AdicionaArquivo(LinhaArquivoRegistro{contrato, dt.IsNull() ? std::string() : db::FormatDateDotted(dt.AsDate()), termo});
}

void TGeradorTermoAditivo::Conclusao(TConclusaoLicitacao& c) {
    // When every amendment already had a code, the search for the highest one is skipped.
    if (semCodigo_.empty()) return;
    TExecucaoLicitacao& run = c.execucao;
    // Read once and then counted up in the loop. The new codes reach the table only when the
    // register is executed, after this method, so asking again for each item would return the same
    // number. With 2021000000041 stored, three items get the codes ending in 42, 43 and 44.
    std::int64_t codigo = ProximoCodigoAditamento(c.transacao, run.Argumentos().empresa, datamodules::kAnoLayoutPrograma,
                                                  run.FiltraDB("AD", "AND"));
    for (std::size_t i = 0; i < semCodigo_.size(); ++i, ++codigo) {
        semCodigo_[i].item.SetTermoAditivoCodigo(codigo);
        // Item and register row must change together; otherwise the file sent and the table would
        // hold different codes for the amendment.
        run.Registro.DefineValor(semCodigo_[i].linhaRegistro, std::to_string(codigo));
    }
}

void GERA_XML_TERMOADITIVO(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                           const std::string& baseNamespace) {
    // A new generator for each call, so no pending codes pass from one run to the next. It must
    // outlive GeraDocumento, which calls both Escreve and Conclusao on it; exceptions the driver
    // rethrows reach this function's caller.
    TGeradorTermoAditivo g(baseNamespace);
    GeraDocumento(g, argumentos, ambiente);
}

}  // namespace qvor::bids
