#include "bids/GERA_MURAVE4_EXECUCAO.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "bids/bindings/MURAVE4_EXECUCAO_2021_A.h"
#include "platform/os/Caminho.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

namespace E = documentos::MURAVE4_EXECUCAO_2021_A;

namespace {

// What the common block writes differently for each kind.
struct RegrasComum {
    bool entregaSempre;       // ns3:DataDeEntrega whatever the column holds (else only when present)
    bool motivoAceitoSempre;  // ns1:MotivoAceitoAdministracao whatever the column holds (else only when given)
    bool naoObra;             // "NA" as the stoppage answer writes ns3:ObraPublicaEstaParalisadaNaoObra
    bool recebimentoSempre;   // ns3:FormaRecebimento and its date whatever the columns hold (else when given)
};

RegrasComum Regras(TipoExecucao tipo) {
    switch (tipo) {
        case TipoExecucao::CompraTI: return {true, true, false, false};
        case TipoExecucao::Obras: return {true, false, false, true};
        default: return {false, false, true, false};
    }
}

// One liquidation of a record as the run reads it: its keys and commitment number as texts, and, when both
// dates are given, the day numbers and the commitment number.
struct Liquidacao {
    std::string pkemp, numsub, nempg;
    bool semDataEmpenho = false, semDataLiquidacao = false;
    std::int64_t numeroEmpenho = 0;
    long diaEmpenho = 0, diaLiquidacao = 0;
    db::Decimal valor;
};

// One person of a record: the columns the document writes, as texts.
struct Responsavel {
    std::string cpf, nome, cargo, areaTI;
};

// What the records of the run have besides their own columns, read once for every record of the selection:
// the liquidations and the persons of each kind, by the record's ID, each list in the order it is written in.
struct DadosExecucoes {
    std::map<std::int64_t, std::vector<Liquidacao>> liquidacoes;
    std::map<std::int64_t, std::vector<Responsavel>> recebimento, medicao;
};

// The record being written: its columns, its keys, what was read for it and the run's statements.
struct Registro {
    TExecucaoLicitacao& run;
    db::Query& q;
    std::int64_t id;
    std::string chave;     // the ID as the register and the file log key it
    std::string numajuste;
    const DadosExecucoes& dados;

    std::string Texto(const char* coluna) const { return q.FieldByName(coluna).AsString(); }
    // not empty after trimming
    bool Informado(const char* coluna) const { return !shell::Trim(Texto(coluna)).empty(); }
    // not empty as stored
    bool Presente(const char* coluna) const { return !Texto(coluna).empty(); }
    bool Nulo(const char* coluna) const { return q.FieldByName(coluna).IsNull(); }
    // A date the document always writes: empty, a finding of the record (never day zero).
    std::string DataExigida(const char* coluna, const char* nome) const {
        return DataExigidaExecucao(run, q.FieldByName(coluna),
                                   std::string("Execução: O campo \"") + nome +
                                       "\" não pode ser vazio para o Ajuste: " + numajuste);
    }
    std::string Data(const char* coluna) const { return DataContrato(q.FieldByName(coluna).AsDate()); }
};

long Dia(db::TDateTime data) { return std::lround(std::floor(data)); }

std::string SemData(const char* qual, const std::string& nempg, const std::string& numsub) {
    return std::string("Execução: ") + qual + " não informada - Empenho: " + nempg + " - Liquidação: " + numsub;
}

template <class T>
const std::vector<T>& Do(const std::map<std::int64_t, std::vector<T>>& porId, std::int64_t id) {
    static const std::vector<T> nenhum;
    const auto it = porId.find(id);
    return it == porId.end() ? nenhum : it->second;
}

// The liquidations and persons of every record of the selection, by ID.
DadosExecucoes LeDadosExecucoes(TExecucaoLicitacao& run, std::int64_t entidade, int particao) {
    DadosExecucoes d;
    db::Query& l = run.QrAux;
    AbreConsultaExecucao(l, ConsultaLiquidacoesExecucoes(entidade, particao));
    for (l.First(); !l.Eof(); l.Next()) {
        Liquidacao x;
        x.pkemp = l.FieldByName("PKEMP").AsString();
        x.numsub = l.FieldByName("NUMSUB").AsString();
        x.nempg = l.FieldByName("NEMPG").AsString();
        const db::Field& dtemp = l.FieldByName("DTEMP");
        const db::Field& dtliq = l.FieldByName("DATAE");
        x.semDataEmpenho = dtemp.IsNull();
        x.semDataLiquidacao = dtliq.IsNull();
        if (!x.semDataEmpenho && !x.semDataLiquidacao) {
            x.numeroEmpenho = l.FieldByName("NEMPG").AsInt64();
            x.diaEmpenho = Dia(dtemp.AsDate());
            x.diaLiquidacao = Dia(dtliq.AsDate());
            x.valor = l.FieldByName("VADEM").AsDecimal();
        }
        d.liquidacoes[l.FieldByName("AJUSTEEXEC").AsInt64()].push_back(std::move(x));
    }
    l.Close();
    db::Query& p = run.QrAux2;
    AbreConsultaExecucao(p, ConsultaResponsaveisExecucoes(entidade, particao));
    for (p.First(); !p.Eof(); p.Next()) {
        auto& lista = p.FieldByName("TIPORESP").AsString() == "C" ? d.medicao : d.recebimento;
        lista[p.FieldByName("IDEXEC").AsInt64()].push_back({p.FieldByName("CPF").AsString(), p.FieldByName("NOME").AsString(),
                                                            p.FieldByName("CARGO").AsString(),
                                                            p.FieldByName("AREATI").AsString()});
    }
    p.Close();
    return d;
}

// The liquidations of the record: one item per (commitment number, commitment date, liquidation date), in that
// order, holding the sum of its rows; every liquidation marked with the batch, the date and "S".
void EscreveLiquidacoes(const Registro& r, const E::TXMLExecucaoComum_t& comum) {
    const std::vector<Liquidacao>& lidas = Do(r.dados.liquidacoes, r.id);
    std::map<std::tuple<std::int64_t, long, long>, db::Decimal> totais;
    for (const Liquidacao& l : lidas) {
        if (l.semDataEmpenho || l.semDataLiquidacao) {
            if (l.semDataEmpenho) r.run.AdicionaErro(SemData("Data da Nota de Empenho", l.nempg, l.numsub));
            if (l.semDataLiquidacao) r.run.AdicionaErro(SemData("Data da Liquidação", l.nempg, l.numsub));
        } else {
            totais[{l.numeroEmpenho, l.diaEmpenho, l.diaLiquidacao}] += l.valor;
        }
        r.run.Registro.Adiciona({DestinoEnvio::LiquidacaoExecucao, {l.pkemp, l.numsub}, CampoEnvio::Lote, {}, true});
        r.run.Registro.Adiciona({DestinoEnvio::LiquidacaoExecucao, {l.pkemp, l.numsub}, CampoEnvio::Data, r.run.Hoje()});
        r.run.Registro.Adiciona({DestinoEnvio::LiquidacaoExecucao, {l.pkemp, l.numsub}, CampoEnvio::Status, "S"});
    }
    if (lidas.empty()) {
        comum.SetLiquidacaoDocSimilarNao("N");
        return;
    }
    auto itens = comum.LiquidacaoDocSimilarSim();
    for (const auto& [chave, valor] : totais) {
        auto item = itens.Add();
        item.SetNotaEmpenhoNumero(std::to_string(std::get<0>(chave)));
        item.SetNotaEmpenhoDataEmissao(DataContrato(static_cast<db::TDateTime>(std::get<1>(chave))));
        item.SetLiquidacaoEmpenhoDt(DataContrato(static_cast<db::TDateTime>(std::get<2>(chave))));
        item.SetLiquidacaoEmpenhoValor(ValorContrato(valor));
    }
}

// The common block of every kind, in element order, then the liquidations.
void EscreveComum(const Registro& r, const E::TXMLExecucaoComum_t& comum, const RegrasComum& regras) {
    // the situation only when present (an empty text is no situation, never 0); a present one that holds no
    // whole number (blanks, letters) is a finding of the record
    if (r.Presente("SITUACAO")) {
        const std::string situacao = r.Texto("SITUACAO");
        if (const auto numero = qvor::xml::ConverteInteiro(shell::Trim(situacao)))
            comum.SetSituacaoDoAjuste(*numero);
        else
            r.run.AdicionaErro("Execução: o campo \"Situação do Ajuste\" \"" + situacao +
                               "\" não é um número inteiro válido na execução " + r.chave +
                               ". >> Processo Licitatório: " + r.Texto("PROCLIC"));
    }
    if (regras.entregaSempre)
        comum.SetDataDeEntrega(r.DataExigida("DATAENTREGA", "Data de Entrega"));
    else if (!r.Nulo("DATAENTREGA"))
        comum.SetDataDeEntrega(r.Data("DATAENTREGA"));

    if (r.Texto("ACORDOCRONOGRAMA") == "S") {
        comum.SetExecucaoAcordoCronogramaSim("S");
    } else {
        auto nao = comum.ExecucaoAcordoCronogramaNao();
        nao.SetAcordoCronogramaNao("N");
        if (r.Informado("CRONOGRAMAMOTIVO")) nao.SetAcordoCronogramaNaoMotivo(r.Texto("CRONOGRAMAMOTIVO"));
        if (regras.motivoAceitoSempre || r.Informado("MOTIVOACEITOADM"))
            nao.SetMotivoAceitoAdministracao(r.Texto("MOTIVOACEITOADM"));
    }

    const std::string paralisada = r.Texto("OBRAPARALISADA");
    if (regras.naoObra && paralisada == "NA") {
        comum.SetObraPublicaEstaParalisadaNaoObra("NaoObra");
    } else if (paralisada == "S") {
        auto sim = comum.ObraPublicaEstaParalisadaSim();
        sim.SetObraParalisadaSim("S");
        if (r.Informado("MOTIVOOBRAPARALISADA")) sim.SetObraPublicaMotivoParalisacao(r.Texto("MOTIVOOBRAPARALISADA"));
    } else {
        comum.SetObraPublicaEstaParalisadaNao("N");
    }

    if (regras.recebimentoSempre) {
        comum.SetFormaRecebimento(MedicaoExecucao(r.q.FieldByName("FORMARECEBIMENTO")));
        comum.SetFormaRecebimentoDt(r.DataExigida("FORMARECEBIMENTODT", "Data do Recebimento"));
    } else {
        if (!r.Nulo("FORMARECEBIMENTO")) comum.SetFormaRecebimento(r.q.FieldByName("FORMARECEBIMENTO").AsInteger());
        if (!r.Nulo("FORMARECEBIMENTODT")) comum.SetFormaRecebimentoDt(r.Data("FORMARECEBIMENTODT"));
    }

    if (r.Informado("EXISTETERMOASSPARTE"))
        comum.SetExisteTermoAssinadoPelasPartes(r.Texto("EXISTETERMOASSPARTE") == "S" ? "S" : "N");
    if (r.Informado("EXISTEVISTORIA"))
        comum.SetExisteVistoriaComproveAdequacaoObjeto(r.Texto("EXISTEVISTORIA") == "S" ? "S" : "N");

    const std::string inexecucao = r.Texto("INEXECUCAOCONTRATO");
    if (inexecucao == "S") {
        auto total = comum.InexecucaoTotal();
        total.SetInexecucaoSim("T");
        if (r.Informado("INEXECUCAOMOTIVO")) total.SetInexecucaoMotivo(r.Texto("INEXECUCAOMOTIVO"));
        total.SetDataAberturaProcedimentoAdministrativo(
            r.DataExigida("ABERTPROCADM", "Data de Abertura do Procedimento Administrativo"));
        total.SetExisteAplicacaoSancoes(r.Texto("HOUVESANCAO"));
    } else if (inexecucao == "P") {
        auto parcial = comum.InexecucaoParcial();
        parcial.SetInexecucaoSim("P");
        if (r.Informado("INEXECUCAOMOTIVO")) parcial.SetInexecucaoMotivo(r.Texto("INEXECUCAOMOTIVO"));
        parcial.SetDataAberturaProcedimentoAdministrativo(
            r.DataExigida("ABERTPROCADM", "Data de Abertura do Procedimento Administrativo"));
    } else {
        comum.SetInexecucaoNao("N");
    }

    EscreveLiquidacoes(r, comum);
}

// The persons of one kind as items of `lista`: the CPF's digits, name, position and, for the IT kind, the
// IT-area answer in upper case.
template <bool TI, class Lista>
void EscreveResponsaveis(const std::vector<Responsavel>& pessoas, Lista lista) {
    for (const Responsavel& p : pessoas) {
        auto item = lista.Add();
        item.SetCPFResponsavel(shell::SoNumeros(p.cpf));
        item.SetNome(p.nome);
        item.SetCargo(p.cargo);
        if constexpr (TI) item.SetResponsavelAreaTI(os::Maiusculas(p.areaTI));
    }
}

// The persons who received the object (each kind's first list).
template <bool TI, class Lista>
void EscreveRecebimento(const Registro& r, Lista lista) {
    EscreveResponsaveis<TI>(Do(r.dados.recebimento, r.id), lista);
}

// The measurement: nothing when its answer is empty, "N" unless it is "S"; the persons who verified it are read
// only for a measurement block.
template <bool TI, class Tipo>
void EscreveMedicao(const Registro& r, const Tipo& tipo) {
    const std::string houve = r.Texto("HOUVEMEDICAO");
    if (houve.empty()) return;
    if (houve != "S") {
        tipo.SetConferenciaMedicaoNao("N");
        return;
    }
    auto c = tipo.ConferenciaMedicaoSim();
    c.SetNumeroMedicao(MedicaoExecucao(r.q.FieldByName("NUMEROMEDICAO")));
    c.SetConferenciaDt(r.DataExigida("DATAMEDICAO", "Data da Medição"));
    c.SetPercentualExecucao(ValorExecucao(r.q.FieldByName("PERCEXECUTADO")));
    if (r.Informado("SUPRESSAOOBRA"))
        c.SetHouveSupressaoObraBensServico(r.Texto("SUPRESSAOOBRA") == "A" ? "NA" : r.Texto("SUPRESSAOOBRA"));
    if constexpr (TI)
        EscreveResponsaveis<true>(Do(r.dados.medicao, r.id), c.ResponsavelRecebimentoMedicaoTI());
    else
        EscreveResponsaveis<false>(Do(r.dados.medicao, r.id), c.ResponsavelRecebimentoMedicao());
}

// The purchases kinds' own elements (with or without IT).
template <bool TI, class Tipo>
void EscreveCompra(const Registro& r, const Tipo& tipo) {
    if (!r.Nulo("TIPOENTREGA")) tipo.SetExecucaoFornecimentoObjetoContratual(r.q.FieldByName("TIPOENTREGA").AsInteger());
    if (r.Informado("OBJETODEIMPORTADO")) tipo.SetObjetoDecorrenteImportacao(r.Texto("OBJETODEIMPORTADO"));
    if constexpr (TI)
        EscreveRecebimento<true>(r, tipo.ResponsavelRecebimentoTI());
    else
        EscreveRecebimento<false>(r, tipo.ResponsavelRecebimento());
    if (r.Presente("PRESTACAOSERVICO")) {
        if (r.Texto("PRESTACAOSERVICO") == "S") {
            auto s = tipo.PrestacaoServicoSim();
            s.SetPrestacaoServico("S");
            if (r.Informado("EMPRESACONTRATADA")) s.SetHouveTransferencia(r.Texto("EMPRESACONTRATADA"));
            if (r.Informado("EMPREGADOSEDITAL")) s.SetMONumeroEmpregadoEstabelecidoEdital(r.Texto("EMPREGADOSEDITAL"));
            if (r.Informado("CONTROLESERVICO")) s.SetExisteControleServicoPrestado(r.Texto("CONTROLESERVICO"));
        } else {
            tipo.SetPrestacaoServicoNao("N");
        }
    }
    EscreveMedicao<TI>(r, tipo);
}

void EscreveObras(const Registro& r, const E::TXMLExecucaoObrasEngenharia_t& obras) {
    EscreveRecebimento<false>(r, obras.ResponsavelRecebimento());
    if (r.Informado("RESPOBRACONTRATO") || r.Informado("PREPOSTOOBRA") || r.Informado("FISCALCREA")) {
        auto corpo = obras.ObrasCorpoTecnico();
        if (r.Informado("RESPOBRACONTRATO")) corpo.SetResponsavelObraCorrespondeContrato(r.Texto("RESPOBRACONTRATO"));
        if (r.Informado("PREPOSTOOBRA")) corpo.SetContratadaMantemPrepostoNaObra(r.Texto("PREPOSTOOBRA"));
        if (r.Informado("FISCALCREA")) corpo.SetFiscalCredenciadoCREA_Lei86666_93_art_67(r.Texto("FISCALCREA"));
    }
    EscreveMedicao<false>(r, obras);
}

const std::string kCampoTipoObjeto = "Licitação: O campo \"Tipo de Objeto do TCE\" ";

}  // namespace

TipoExecucao TipoDaExecucao(std::string_view tipoObjeto) {
    const std::string tipo = shell::Trim(tipoObjeto);
    if (tipo == "Compras e Serviços") return TipoExecucao::Compra;
    if (tipo == "Compras e Serviços de TI") return TipoExecucao::CompraTI;
    if (tipo == "Obras e Serviços de Engenharia") return TipoExecucao::Obras;
    return TipoExecucao::Nenhum;
}

namespace {

// The selection's tables and conditions (after its columns).
std::string OrigemExecucoes(int particao) {
    return " from ajuste_murave_execucao a"
           " inner join ajuste_murave b on B.PK_AJUSTE_MURAVE = A.FK_AJUSTE_MURAVE"
           " inner join cadlicitacao c on C.PK_CADLICITACAO = B.FK_CADLICITACAO"
           " left join cadlic d on D.PK_CADLIC = C.FK_CADLIC"
           " where b.enviou = 'S' and c.enviou_tce = 'S' and a.enviou_tce = 'X' and c.empresa = b.empresa"
           " and c.empresa = :EMPRESA" +
           CondicaoParticaoExecucao("a", particao);
}

// The IDs of the selection's records, once each, as a derived table S (ID).
std::string IdsExecucoes(int particao) { return "(select distinct a.id" + OrigemExecucoes(particao) + ") s"; }

TConsultaLic ConsultaDasExecucoes(std::string sql, std::int64_t entidade, int particao) {
    TConsultaLic c;
    c.sql = std::move(sql);
    c.parametros.emplace_back("EMPRESA", db::Value(entidade));
    ParametroParticaoExecucao(c, particao);
    return c;
}

}  // namespace

TConsultaLic ConsultaExecucoes(std::int64_t entidade, int particao) {
    return ConsultaDasExecucoes(
        "select a.*, b.numajuste, c.proclic, c.codtce as CodigoLicitacao, d.TIPOOBJETOTCE" + OrigemExecucoes(particao),
        entidade, particao);
}

TConsultaLic ConsultaLiquidacoesExecucoes(std::int64_t entidade, int particao) {
    // the records' IDs first, each liquidation then reached by its index on the ID
    return ConsultaDasExecucoes(
        "select distinct s.id as ajusteexec, v.pkemp, v.numsub, e.nempg, e.datae dtemp, v.datae, "
        "cast((v.vadem-v.anula) as numeric(14,2)) as vadem from " +
            IdsExecucoes(particao) +
            " inner join viewliq v on v.ajusteexec = s.id"
            " inner join despes e on e.PK_DESPES = v.FK_DESPES"
            " where cast(v.vadem - v.anula as numeric(14,2)) > 0 and v.vadem > 0 and e.enviou_tce = 'S'" +
            CondicaoParticaoExecucao("v", particao) + " order by 1, 2, 3, 4, 5, 6, 7",
        entidade, particao);
}

TConsultaLic ConsultaResponsaveisExecucoes(std::int64_t entidade, int particao) {
    return ConsultaDasExecucoes(
        "select r.idexec, r.tiporesp, r.cpf, r.nome, r.cargo, r.areati from " + IdsExecucoes(particao) +
            " inner join ajuste_exec_resp r on r.idexec = s.id where r.tiporesp in ('R', 'C')" +
            CondicaoParticaoExecucao("r", particao) + " order by r.idexec, r.tiporesp, r.rdb$db_key",
        entidade, particao);
}

TGeradorExecucao::TGeradorExecucao(std::string baseNamespace)
    : TGeradorExecucaoContrato(DocumentoExecucao::Execucao, std::move(baseNamespace)) {
    EscreveAntes();
}

bool TGeradorExecucao::Escreve(TExecucaoLicitacao& run) {
    db::Query& q = run.QrGeral;
    const int particao = run.Particao();
    if (!run.AbreConsulta(Documento().descricao,
                          ConsultaExecucoes(EntidadeExecucao(run.Argumentos().empresa), particao), q) ||
        q.IsEmpty())
        return false;

    const DadosExecucoes dados = LeDadosExecucoes(run, EntidadeExecucao(run.Argumentos().empresa), particao);
    run.Documento.SetEmptyElementsOpen(true);  // an empty answer written "always" comes out as <x></x>
    auto raiz = PreparaDocumento<E::TXMLExecucao>(run);
    auto entradas = raiz.ArrayExecucao();
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string tipoObjeto = q.FieldByName("TIPOOBJETOTCE").AsString();
        const std::string proclic = q.FieldByName("PROCLIC").AsString();
        if (shell::Trim(tipoObjeto).empty()) {
            run.AdicionaErro(kCampoTipoObjeto + "não pode ser vazio para o Processo Licitatório: " + proclic);
            run.AvancaProgresso(0, 0, true);
            continue;
        }
        const TipoExecucao tipo = TipoDaExecucao(tipoObjeto);
        if (tipo == TipoExecucao::Nenhum) {
            // nothing the court could read: a finding, never an entry sent with only its number
            run.AdicionaErro(kCampoTipoObjeto + "não é válido para o Processo Licitatório: " + proclic);
            run.AvancaProgresso(0, 0, true);
            continue;
        }

        // A record without its key, or whose adjustment number is no whole number, is a finding of that
        // record: nothing of it is written or registered, and the others go on.
        if (q.FieldByName("ID").IsNull()) {
            run.AdicionaErro("Execução: o registro de execução do ajuste " + q.FieldByName("NUMAJUSTE").AsString() +
                             " não tem o campo \"ID\" preenchido. >> Processo Licitatório: " + proclic);
            run.AvancaProgresso(0, 0, true);
            continue;
        }
        const auto codigoAjuste = qvor::xml::ConverteInteiro64(shell::Trim(q.FieldByName("NUMAJUSTE").AsString()));
        if (!codigoAjuste) {
            run.AdicionaErro("Execução: o campo \"Número do Ajuste\" \"" + q.FieldByName("NUMAJUSTE").AsString() +
                             "\" não é um número inteiro válido na execução " + q.FieldByName("ID").AsString() +
                             ". >> Processo Licitatório: " + proclic);
            run.AvancaProgresso(0, 0, true);
            continue;
        }
        const Registro r{run, q, q.FieldByName("ID").AsInt64(), q.FieldByName("ID").AsString(),
                         q.FieldByName("NUMAJUSTE").AsString(), dados};
        auto entrada = entradas.Add();
        qvor::xml::DescarregaAnteriores(entrada);
        entrada.SetCodigoAjuste(*codigoAjuste);
        const RegrasComum regras = Regras(tipo);
        switch (tipo) {
            case TipoExecucao::Compra: {
                auto k = entrada.ExecucaoComprasServico();
                EscreveComum(r, k, regras);
                EscreveCompra<false>(r, k);
                break;
            }
            case TipoExecucao::CompraTI: {
                auto k = entrada.ExecucaoComprasServicoTI();
                EscreveComum(r, k, regras);
                EscreveCompra<true>(r, k);
                break;
            }
            case TipoExecucao::Obras: {
                auto k = entrada.ExecucaoObrasEngenharia();
                EscreveComum(r, k, regras);
                EscreveObras(r, k);
                break;
            }
            case TipoExecucao::Nenhum: break;
        }

        run.Registro.Adiciona({DestinoEnvio::Execucao, {r.chave}, CampoEnvio::Lote, {}, true});
        run.Registro.Adiciona({DestinoEnvio::Execucao, {r.chave}, CampoEnvio::Status, "S"});
        run.Registro.Adiciona({DestinoEnvio::Execucao, {r.chave}, CampoEnvio::Data, run.Hoje()});
        run.AdicionaArquivo(LinhaArquivoRegistro{r.chave, {}, {}});
        run.AvancaProgresso(0, 0, true);
    }
    // the row is marked done by the completion, once the marks and the file exist
    q.Close();
    return true;
}

void GERA_XML_EXECUCAO(const ArgumentosGeracao& argumentos, const AmbienteGeracao& ambiente,
                       const std::string& baseNamespace) {
    TGeradorExecucao g(baseNamespace);
    GeraDocumento(g, argumentos, ambiente);
}

}  // namespace qvor::bids
