/*
 * Runs one generation of the annual accounts: pre-checks fill the run state (year, entity, codes,
 * output folder), the ticked items then write their documents, and an end step gives the button
 * back. The pre-checks must come first, since the items read what they leave in the members. The
 * map turns one query over the debts into an XML document and logs a row per value; a missing
 * value sets ERROGERAL without stopping the map. Files are published together once the items are
 * through, and ERROGERAL then decides only the closing message and the result. A pre-check stops
 * the run by throwing Parada, which Executa turns into a result.
 */
#include "monthly/anual/ExecucaoAnual.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/ConexaoPerdida.h"
#include "DataModules/tdm/Layouts.h"
#include "monthly/anual/MURAVE_PRECATORIOS_2020_A.h"
#include "platform/db/DateTime.h"
#include "platform/db/Errors.h"
#include "platform/db/PerdasDeLigacao.h"
#include "platform/db/Query.h"
#include "platform/os/FormatoNumero.h"
#include "shell/RotinasGerais.h"
#include "shell/SalvaArquivoXML.h"

namespace qvor::monthly::anual {

namespace P = MURAVE_PRECATORIOS_2020_A;

namespace {

constexpr const char* kAtencao = "Atenção";
constexpr const char* kNamespaceXs = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kTipoDocumentoMapa = "Mapa de Precatórios";

// Ends the run where a pre-check stopped it.
struct Parada {};

// Guards the std::stoll calls on entity codes: a sign, a blank or an empty text answers false, so
// "12" passes while "-12" and " 12" do not.
bool SoDigitos(const std::string& t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// Null and empty text become the same here, and blanks are kept; callers trim where blanks must
// not count.
std::string Texto(db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }

// A code the document writes as a whole number (a court code, a debt type): a missing one counts as 0;
// any other text that is not a whole number is a conversion error, which ends the run before the file.
int Codigo(const std::string& t) {
    const std::string v = shell::Trim(t);
    return v.empty() ? 0 : shell::StrToInt(v);
}

// The register's debt number left-padded with zeros to six digits (a longer number is kept whole), "/"
// and its year; empty without a number.
std::string NumeroDivida(db::Field& numero, db::Field& ano) {
    if (numero.IsNull()) return {};
    std::string n = shell::Trim(Texto(numero));
    // Debt 123 of 2019 gives "000123/2019". The size test is needed because 6 minus a larger size
    // would wrap around, both being unsigned.
    if (n.size() < 6) n.insert(0, 6 - n.size(), '0');
    return n + "/" + shell::Trim(Texto(ano));
}

// A date column as "YYYY-MM-DD"; empty for a null date (never the zero date).
std::string Data(db::Field& f) {
    if (f.IsNull()) return {};
    int a = 0, m = 0, d = 0;
    db::DecodeDate(f.AsDate(), a, m, d);
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", a, m, d);
    return b;
}

// An amount rounded to four decimals, written with two and a point.
std::string Valor(db::Field& f) {
    // A null amount is written as zero rather than left out, so the document carries a number for
    // every amount.
    const db::Decimal v = f.IsNull() ? db::Decimal::FromInt(0) : f.AsDecimal();
    return v.Round(4).ToString(2);
}

db::Value DataValor(int a, int m, int d) { return db::Value(db::DateValue{db::EncodeDate(a, m, d), false}); }

}  // namespace

std::string PerguntaCriaDiretorio(const std::string& pasta) {
    return "O diretório " + pasta + " onde serão salvos os arquivos XML não existe! Deseja criar?";
}

std::string DescricaoTipoPrecatorio(int codigo) {
    // The code is the position in the table, so the order of the entries matters and the upper
    // bound in the return must follow the number of entries.
    static const char* const d[] = {
        "0 - Não Informado",
        "1 -\tOrdinário - Ações Iniciadas até 31.12.1999 (Art. 78, caput, ADCT, CF)",
        "2 -\tOrdinário - Pendente em 05.10.1988 (Arts. 33 e 78, ADCT, CF)",
        "3 -\tOrdinário - Demais Casos (art. 100, caput, e 1º, CF)",
        "4 -\tAlimentício (art. 100, § 1º-A, CF)",
        "5 -\tDe Pequeno Valor (§ 3º, art. 100, CF)",
        "6 -\tDecorrente de Desapropriação de Imóvel Residencial (§ 3º, art. 78, ADCT, CF)",
    };
    return codigo >= 0 && codigo <= 6 ? d[codigo] : std::string();
}

TExecucaoAnual::TExecucaoAnual(TdmMensais& kernel, TdmAuxiliar& aux, OpcoesAnual opcoes)
    : k_(kernel), aux_(aux), o_(std::move(opcoes)) {}

// Does not return: after the box it throws Parada, so callers need no return of their own. It may
// be called only under Executa's try, which is where Parada is caught.
void TExecucaoAnual::Para(const std::string& mensagem) {
    k_.MsgDialog(mensagem, kAtencao, ui::TipoDialogo::Aviso);
    throw Parada{};
}

void TExecucaoAnual::Insere(const std::string& Descricao) {
    // The callback receives the row's text and copies it to the run summary, except for rows
    // mentioning "Descritor", which stay in the file list alone.
    k_.Insere(Descricao, kEstadoPreenchendo, [this](const std::string& d) {
        if (d.find("Descritor") == std::string::npos) aux_.AdicionaResumo(d);
    });
}

bool TExecucaoAnual::SQL(const std::string& NODE, const ComandoAnual& S) {
    return k_.sql(aux_.QrGeral, NODE, S.texto, S.parametros, [this](const std::string& d) {
        if (d.find("Descritor") == std::string::npos) aux_.AdicionaResumo(d);
    });
}

void TExecucaoAnual::Erro(const std::string& mensagem) {
    k_.adicionaLinhaMemo(mensagem);
    // Stays set until the pre-checks of the next run clear it, so one error anywhere makes the
    // whole run end with the error message.
    ERROGERAL = true;
    k_.alteraStatusXML(kEstadoErros);
}

void TExecucaoAnual::FimEtapa() {
    // the mark is read before the button comes back, which clears it; a stop for the program's end counts
    // as a cancel (its box is not shown then)
    const bool cancelado = k_.CANCELA();
    k_.mostraBotaoGerar(true);
    if (cancelado) {
        // The mark is cleared before the box is shown, so it does not carry over into the next
        // run.
        k_.LimpaCancelamento();
        k_.MsgDialog(kOperacaoCancelada, kAtencao, ui::TipoDialogo::Aviso);
    }
}

// Goes through the checks in a fixed order and shows only the first one that fails, through Para;
// it therefore answers true or leaves by exception. On the way it fills the members the generators
// read, so a stopped run leaves them partly filled.
bool TExecucaoAnual::PreVerificacoes(const PedidoAnual& pedido) {
    db::Connection& c = k_.Conexao();
    // 1
    k_.limpaTela();
    k_.ControlaAba(0);
    ERROGERAL = false;
    TipoIndex = pedido.tipo;
    ENTIDADE = shell::Trim(pedido.entidade);
    // 2
    db::Query cli(c, "qAnualCliente");
    cli.SetSQL("SELECT MEXER, EMPRESA, ZMV_TIPOBALANC, CGC FROM CADCLI" + k_.FiltraDB("CADCLI", "WHERE"));
    cli.Open();
    // Without a client row the year, the entity and the balance type stay empty instead of failing
    // here; the empty entity is refused further down.
    ANO = cli.Eof() ? std::string() : shell::Trim(Texto(cli.FieldByName("MEXER")));
    MEXER = 0;  // converted once the pre-checks have passed
    EMPRESA_CLIENTE = cli.Eof() ? std::string() : shell::Trim(Texto(cli.FieldByName("EMPRESA")));
    const std::string tipoBalanco = cli.Eof() ? std::string() : shell::Trim(Texto(cli.FieldByName("ZMV_TIPOBALANC")));
    // The kernel's own CNPJ wins; the client row's CGC serves only when the kernel has none. Both
    // path settings below are looked up with it.
    const std::string cnpj = !k_.CNPJ_CLI.empty() ? k_.CNPJ_CLI : cli.Eof() ? std::string() : Texto(cli.FieldByName("CGC"));
    cli.Close();
    // 3, 4
    if (TipoIndex < 0 || TipoIndex > 1) Para(kSemTipoPacote);
    if (TipoIndex == 0 && ENTIDADE.empty()) Para(kSemEntidadeIsolado);
    // Nine digits at most keep the code within a 32-bit integer (999999999) and make the later
    // std::stoll calls unable to overflow. This is no Parada: the exception goes through the end
    // step and on to the caller.
    if (!ENTIDADE.empty() && (!SoDigitos(ENTIDADE) || ENTIDADE.size() > 9))
        throw std::invalid_argument("Entidade inválida: \"" + ENTIDADE + "\".");
    // 5
    GERA_CODIGO_MURAVE = tipoBalanco == "G";
    // Cleared first because the run object keeps its members between runs; an earlier entity's
    // code must not remain when no query follows.
    CODMURAVE.clear();
    if (GERA_CODIGO_MURAVE && !ENTIDADE.empty()) {
        db::Query q(c, "qAnualCodigo");
        q.SetSQL("SELECT CODMURAVE FROM TABEMPRESA WHERE EMPRESA = :EMPRESA " + k_.FiltraDB("TABEMPRESA", "AND"));
        q.ParamByName("EMPRESA").SetInteger(std::stoll(ENTIDADE));
        q.Open();
        // as stored: the entities sharing it are found by comparing the texts, blanks and all
        if (!q.Eof()) CODMURAVE = Texto(q.FieldByName("CODMURAVE"));
    }
    // 6
    {
        // One filter on the alias X serves the three subqueries, so each of them has to keep that
        // alias.
        const std::string d = k_.FiltraDB("X", "AND");
        db::Query q(c, "qAnualSemCodigo");
        q.SetSQL("select * from tabempresa where (exists (select 1 from desorc X where X.empresa = tabempresa.empresa" + d +
                 ") or  exists (select 1 from desdis X where X.empresa = tabempresa.empresa" + d +
                 ") or  exists (select 1 from descon X where X.empresa = tabempresa.empresa" + d +
                 ")) and  tabempresa.codmurave is null" + k_.FiltraDB("tabempresa", "AND"));
        q.Open();
        // A single entity with rows in desorc, desdis or descon and a null code stops the run,
        // whichever entity was chosen. A code that is blank but not null passes here and is looked
        // at again by the map.
        if (!q.Eof()) Para(kEntidadesSemCodigoMurave);
    }
    // 7
    CAMINHO_SAIDA = k_.CAMINHO(cnpj, "DIR" + ANO);
    const std::string siafi = k_.CAMINHO(cnpj, "SIAFI_CODIGO");
    // Takes characters 30 to 33 of the setting. A text of 33 or more gives four characters, one of
    // 30 gives a single character, and anything shorter gives an empty code, which the next check
    // refuses.
    SIAFI = siafi.size() >= 30 ? siafi.substr(29, 4) : std::string();
    // 8, 9
    if (shell::Trim(SIAFI).empty()) Para(kSemSiafi);
    if (EMPRESA_CLIENTE.empty()) Para(kSemEntidadeContabil);
    // 10
    TCE = std::to_string(aux_.RETORNA_ENTIDADE(ENTIDADE));
    // 11, 12
    if (shell::Trim(CAMINHO_SAIDA).empty()) Para(kSemDiretorio);
    if (!datamodules::TDM::Diretorio(CAMINHO_SAIDA, false)) {
        const auto r = k_.PerguntaDialog(PerguntaCriaDiretorio(CAMINHO_SAIDA), kAtencao, {ui::Botao::Sim, ui::Botao::Nao},
                                         ui::Botao::Nao, ui::TipoDialogo::Personalizado);
        // Closing the box or answering anything but Sim counts as a refusal, and ends with the
        // same message as a folder that could not be created.
        if (r != ui::ResultadoModal::Sim) Para(kDiretorioNaoCriado);
        if (!datamodules::TDM::Diretorio(CAMINHO_SAIDA, true)) Para(kDiretorioNaoCriado);
    }
    // 13, 14
    k_.limpaTela();
    k_.ContaPartes(Barra::Progtotal);
    k_.atualizaProgressBar(Barra::Progtotal, 0, -1, false, false);
    bool algum = false;
    for (bool b : pedido.itens) algum = algum || b;
    if (!algum) Para(kNenhumaOpcao);
    return true;
}

// Maps the ways a run can end: Parada gives PreCondicao, an abort gives ComErros, and any other
// exception is passed on. The end step runs on each of these paths, so the button comes back.
ResultadoAnual TExecucaoAnual::Executa(const PedidoAnual& pedido) {
    ResultadoAnual r = ResultadoAnual::PreCondicao;
    // The run's files stand or fall together: each stays "<name>.tmp" until the run has gone through its
    // items; a cancel that stops an item, a failure or a kill before that leaves the folder as it was.
    std::optional<shell::TArquivosDaExecucao> arquivos;
    // a server lost at any moment of the items is the run's, even when the connection attached again since
    std::optional<db::MemoriaDePerdas> perdas;
    try {
        // (an idle attachment the server lost meanwhile is attached again first; a server that cannot be
        // reached runs nothing, and says so)
        try {
            db::Revalida(k_.Conexao());
        } catch (const std::exception& e) {
            // Para throws from inside this handler; Parada is not a std::exception and is caught
            // by the outer handlers, so the run ends as a failed pre-check.
            Para(datamodules::TextoServidorInalcancado(e));
        }
        // Created after the reattachment, so that a loss already mended there is not held against
        // this run.
        perdas.emplace();
        PreVerificacoes(pedido);
        // the documents' year is a whole number, or the run ends with the conversion error before any file
        MEXER = shell::StrToInt(ANO);
        // Created only after the pre-checks and the year's conversion, so a run stopped by them
        // has no files to undo.
        arquivos.emplace(true);
        shell::RemoveTemporariosAbandonados(CAMINHO_SAIDA, &k_.Conexao());
        // 15
        k_.mostraBotaoGerar(false);
        // 16
        if (pedido.itens[kItemBalancos]) {
            // Without a writer the item is logged as an error and the run goes on to the map; the
            // run can then no longer end as Gerado.
            if (o_.gerarBalancos) {
                o_.gerarBalancos(*this);
            } else {
                k_.Insere("Balanços", kEstadoPreenchendo);
                Erro(kBalancosNaoGerados);
            }
            k_.atualizaProgressBar(Barra::Progtotal, -1, -1, true, false);
        }
        // 17
        bool mapaFeito = false;
        if (pedido.itens[kItemPrecatorios] && !Cancelado()) {
            GerarMapaPrecatorios();
            // Set only when the map returned normally, which includes its early return for a blank
            // court code; an exception skips it.
            mapaFeito = true;
            k_.atualizaProgressBar(Barra::Progtotal, -1, -1, true, false);
        }
        // 18 (a run that went through its items shows full bars; a last step with no rows left the step
        // bar empty)
        if (!Cancelado()) {
            k_.atualizaProgressBar(Barra::Progtotal, -1, -1, false, true);
            // The floor of 1 keeps a step bar whose total is 0 from being set to 0 of 0, which
            // would show it empty.
            const int passos = std::max(k_.EstadoDaBarra(Barra::Progresso).total, 1);
            k_.atualizaProgressBar(Barra::Progresso, passos, passos, false, false);
        }
        // a cancel pressed during the map lets the map finish: every item then ran, and the files go out
        bool publicado = false;
        // Tested before publishing, since after a lost connection the documents may rest on
        // incomplete reads.
        if (perdas->Perdeu()) {
            // nothing of the run goes out, and the message says why
            arquivos->Desfaz();
            k_.adicionaLinhaMemo(std::string("ERRO: ") + datamodules::kTextoConexaoPerdidaNaExecucao);
            k_.MsgDialog(datamodules::kTextoConexaoPerdidaNaExecucao, kAtencao, ui::TipoDialogo::Erro);
            k_.ControlaAba(1);
            arquivos.reset();
            // Caught by the AbortError handler below, so the result is ComErros and no second
            // error box appears.
            throw db::AbortError();
        }
        // A cancel after the balance sheets and before the map leaves mapaFeito false, and nothing
        // is published. A cancel during the map publishes, yet the result is still ComErros and
        // the end step shows the cancel.
        if (!Cancelado() || mapaFeito) {
            try {
                // A failure while publishing is logged and shown but not thrown on; publicado
                // stays false and the result becomes ComErros.
                arquivos->Publica();
                arquivos->Confirma();
                publicado = true;
            } catch (const std::exception& e) {
                k_.adicionaLinhaMemo(std::string("ERRO: ") + e.what());
                k_.MsgDialog(e.what(), kAtencao, ui::TipoDialogo::Erro);
            }
        }
        arquivos.reset();
        if (Cancelado() || !publicado) {  // the end step shows the cancel
            r = ResultadoAnual::ComErros;
        } else if (ERROGERAL) {
            k_.MsgDialog(kArquivosComErro, kAtencao, ui::TipoDialogo::Erro);
            k_.ControlaAba(1);
            // The files are already published at this point: ComErros here tells of logged errors,
            // not of missing files.
            r = ResultadoAnual::ComErros;
        } else {
            k_.MsgDialog(kArquivosGerados, kAtencao, ui::TipoDialogo::Informacao);
            r = ResultadoAnual::Gerado;
        }
    } catch (const Parada&) {
        r = ResultadoAnual::PreCondicao;
    } catch (const db::AbortError&) {
        r = ResultadoAnual::ComErros;
    } catch (...) {
        // The end step comes before the rethrow so that the button returns even when the caller
        // only reports the error.
        FimEtapa();
        throw;
    }
    // 19
    FimEtapa();
    return r;
}

// ---- the court-ordered-debts map ------------------------------------------------------------------

void TExecucaoAnual::GerarMapaPrecatorios() {
    // A missing saver is a setup mistake of the calling code, so it is thrown before the summary
    // is cleared or any row is logged.
    if (!o_.salvador) throw std::logic_error("O salvador de arquivos XML não foi definido.");
    db::Connection& c = k_.Conexao();
    // 1, 2
    aux_.LimpaResumo();
    k_.alteraLabel("Mapa de Precatórios");
    // 3: only the name; the earlier file stays until the new one replaces it.
    arquivoPrecatorios_ = std::filesystem::path(CAMINHO_SAIDA) / ("MURAVE_PRECATORIOS_" + TipoTexto() + "_" + ANO + ".XML");

    // 6 (its court code first: an empty code is refused before any statement runs)
    std::string condicao;
    // Grows together with the condition: every parameter named in the SQL text needs its value
    // here, and all are bound in one loop before the query opens.
    ParametrosSQL parametros;
    int entidadeTribunal = 0;
    if (GERA_CODIGO_MURAVE && TipoIndex == 0) {
        // The refusal is logged and shown, then the map simply returns: no document is saved, and
        // the run goes on to its end with ERROGERAL set.
        if (shell::Trim(CODMURAVE).empty()) {
            k_.Insere("Descritor", kEstadoPreenchendo);
            Erro(std::string("ERRO: ") + kEntidadesSemCodigoMurave);
            k_.MsgDialog(kEntidadesSemCodigoMurave, kAtencao, ui::TipoDialogo::Aviso);
            return;
        }
        entidadeTribunal = Codigo(CODMURAVE);
        // every entity whose court code is that number ("012" and "12" alike); the codes are compared as
        // numbers here, so that a code of another entity that is not one leaves it out instead of failing
        std::vector<int64_t> entidades;
        {
            db::Query q(c, "qPrecatoriosMesmoCodigo");
            q.SetSQL("SELECT TABEMPRESA.EMPRESA, TABEMPRESA.CODMURAVE FROM TABEMPRESA WHERE TABEMPRESA.CODMURAVE IS NOT NULL" +
                     k_.FiltraDB("TABEMPRESA", "AND") + " ORDER BY TABEMPRESA.EMPRESA");
            q.Open();
            for (; !q.Eof(); q.Next()) {
                const std::string codigo = shell::Trim(Texto(q.FieldByName("CODMURAVE")));
                int valor = 0;
                try {
                    valor = shell::StrToInt(codigo);
                } catch (const shell::ErroConversao&) {
                    continue;
                }
                if (!codigo.empty() && valor == entidadeTribunal) entidades.push_back(q.FieldByName("EMPRESA").AsInt64());
            }
        }
        if (entidades.empty()) {
            // An IN list may not be empty in SQL, so a condition that is never true takes its
            // place; the map then becomes a negative declaration.
            condicao = " AND 1 = 0 ";
        } else {
            condicao = " AND C.EMPRESA IN (";
            for (std::size_t k = 0; k < entidades.size(); ++k) {
                // Entities 3 and 7 give " AND C.EMPRESA IN (:EMPRESA_0, :EMPRESA_1) ", with 3 and
                // 7 bound as values rather than written into the text.
                const std::string nome = "EMPRESA_" + std::to_string(k);
                condicao += (k ? ", :" : ":") + nome;
                parametros.emplace_back(nome, db::Value(entidades[k]));
            }
            condicao += ") ";
        }
    } else if (TipoIndex == 0) {
        db::Query q(c, "qPrecatoriosCodigo");
        q.SetSQL("SELECT TABEMPRESA.CODMURAVE FROM TABEMPRESA WHERE EMPRESA = :EMPRESA" + k_.FiltraDB("TABEMPRESA", "AND"));
        q.ParamByName("EMPRESA").SetInteger(std::stoll(ENTIDADE));
        q.Open();
        // An entity not found keeps court code 0 in the header; a code that is not a whole number
        // ends the run.
        if (!q.Eof()) entidadeTribunal = Codigo(Texto(q.FieldByName("CODMURAVE")));
        condicao = " AND C.EMPRESA = :EMPRESA ";
        parametros.emplace_back("EMPRESA", db::Value(static_cast<int64_t>(std::stoll(ENTIDADE))));
    } else {
        // the joint list: the client's own entity, the entities of type 1 and those marked to generate
        const std::string lista =
            "(TABEMPRESA.EMPRESA = :EMPRESA_CLIENTE OR (TABEMPRESA.TIPO = 1) OR (TABEMPRESA.GERA_MURAVE = 'S'))";
        db::Query q(c, "qPrecatoriosConjunto");
        q.SetSQL("SELECT TABEMPRESA.CODMURAVE FROM TABEMPRESA WHERE " + lista + k_.FiltraDB("TABEMPRESA", "AND") +
                 " ORDER BY TABEMPRESA.EMPRESA");
        // A client entity that is not all digits is replaced by -1, so nothing is converted and
        // the list rests on the type and the mark. The main query below binds the same value.
        q.ParamByName("EMPRESA_CLIENTE").SetInteger(SoDigitos(EMPRESA_CLIENTE) ? std::stoll(EMPRESA_CLIENTE) : -1);
        q.Open();
        // The document has room for one court code, so the first row counts: the entity with the
        // lowest EMPRESA, because of the ORDER BY.
        if (!q.Eof()) entidadeTribunal = Codigo(Texto(q.FieldByName("CODMURAVE")));
        // The same three conditions as in the list above, on the alias C. They must change
        // together, or the header's code and the debts would come from different sets of entities.
        condicao = " AND (C.EMPRESA = :EMPRESA_CLIENTE OR (C.TIPO = 1) OR (C.GERA_MURAVE = 'S')) ";
        parametros.emplace_back("EMPRESA_CLIENTE",
                                db::Value(static_cast<int64_t>(SoDigitos(EMPRESA_CLIENTE) ? std::stoll(EMPRESA_CLIENTE) : -1)));
    }

    // 4
    qvor::xml::TXMLDocument documento;
    auto raiz = qvor::xml::GetDocBinding<P::TXMLMapaPrecatorios_t>(documento, "prec:MapaPrecatorios");
    documento.SetVersion("1.0");
    documento.SetEncoding("ISO-8859-1");
    const std::string ns = xml::NamespaceTribunal(o_.baseNamespace, "precatorios");
    // The default prefix and "prec" are bound to the same namespace, so elements with either form
    // belong to it.
    raiz.DeclareNamespace("", ns);
    raiz.DeclareNamespace("gen", xml::NamespaceTribunal(o_.baseNamespace, "generico"));
    raiz.DeclareNamespace("prec", ns);
    raiz.DeclareNamespace("xs", kNamespaceXs);
    const std::string esquema = "MURAVE_PRECATORIOS_" + datamodules::CalculaAnoLayout(ANO) + "_A";
    // The attribute holds a pair separated by a blank: the namespace, then the schema's path
    // relative to the document.
    raiz.SetAttributeNS("xsi:schemaLocation", xml::kNamespaceXsi, ns + " ../precatorios/" + esquema + ".XSD");

    // 5, 6
    k_.atualizaProgressBar(Barra::Progresso, 0, 1, false, false);
    Insere("Descritor");
    auto d = raiz.Descritor();
    // The exercise is the year after the reference year: for MEXER 2020 the header says exercise
    // 2021 and reference 2020.
    d.SetAnoExercicio(MEXER + 1);
    d.SetTipoDocumento(kTipoDocumentoMapa);
    d.SetEntidade(entidadeTribunal);
    d.SetMunicipio(SIAFI);
    d.SetDataCriacaoXML(xml::DataCriacaoXML(o_.relogio));
    d.SetAnoReferencia(MEXER);
    k_.atualizaProgressBar(Barra::Progresso, 1, -1, false, false);
    k_.alteraStatusXML(kEstadoGerado);

    // 7: the debts of origin '3' with the year's sums of their instalments' movements
    parametros.emplace_back("FIMANT", DataValor(MEXER - 1, 12, 31));
    // For MEXER 2020 the three dates are 2019-12-31, 2020-01-01 and 2020-12-31; BETWEEN includes
    // both ends, so the year's first and last days count.
    parametros.emplace_back("INI", DataValor(MEXER, 1, 1));
    parametros.emplace_back("FIM", DataValor(MEXER, 12, 31));
    const std::string pz = k_.FiltraDB("Z", "AND") + k_.FiltraDB("P", "AND");
    // Builds a subquery tied to the outer debt A. COALESCE turns a debt without matching movements
    // into 0 instead of null, and passing "-Z.VALOR" flips the sign, so that reductions stored as
    // negatives come out positive.
    auto soma = [&pz](const std::string& valor, const std::string& condicoes) {
        return "COALESCE((SELECT SUM(" + valor + ") FROM DIVIDA_PARCELA_MOV Z "
               "INNER JOIN DIVIDA_PARCELA P ON P.PKDIVPARC = Z.PKDIVPARC WHERE P.PKDIV = A.PKDIV AND " +
               condicoes + pz + "), 0)";
    };
    // Take an opening balance of 1000 and, within the year, movements of +50 (type 2) and -200
    // (type 4): monetary update 50, paid 200, updated value 1000 + 50 - 200 = 850. Type 1 is left
    // out of that last sum, which starts from SALDO_INICIAL. The left join keeps debts without a
    // beneficiary row, so they are reported rather than lost; its DB test sits in the ON clause
    // because in the WHERE it would drop them.
    const std::string s =
        "SELECT A.PKDIV, A.NDIV, A.ANODIV, "
        "A.COD_TCE AS NPRECAT, B.NOME AS BENEFICIARIO, "
        "COALESCE(NULLIF(TRIM(A.TIPO_TCE), ''), '0') AS TIPOPRECAT, A.PROC_JUD_NUM AS NACAO, "
        "A.DT_PROC_JUD AS DTAJUIZAMENTO, A.DT_APRES_JUD AS DATAAPRESENTACAO, A.SALDO_INICIAL AS VLRORIGINAL, " +
        soma("Z.VALOR", "Z.DATA_MOV <= :FIMANT") + " AS VLRATU3112ANT, " +
        soma("Z.VALOR", "Z.DATA_MOV <= :FIM AND P.VENCI <= :FIM") + " AS VLRVENCIDO, " +
        soma("Z.VALOR", "Z.DATA_MOV BETWEEN :INI AND :FIM AND Z.TIPO_LAN = 2") + " AS VLRATMONETARIO, " +
        soma("-Z.VALOR", "Z.DATA_MOV BETWEEN :INI AND :FIM AND Z.TIPO_LAN = 3") + " AS VLRCANCELADO, " +
        soma("-Z.VALOR", "Z.DATA_MOV BETWEEN :INI AND :FIM AND Z.TIPO_LAN IN (4, 17)") + " AS VLRPAGO, " +
        "COALESCE(A.SALDO_INICIAL, 0) + " + soma("Z.VALOR", "Z.DATA_MOV <= :FIM AND Z.TIPO_LAN <> 1") + " AS VLRATU3112ATU "
        "FROM DIVIDA A LEFT JOIN DESFOR B ON B.CODIF = A.CODIF" + (k_.GetDB() >= 0 ? " AND B.DB = A.DB" : std::string()) +
        " INNER JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA "
        "WHERE A.ORIGEM = '3'" + k_.FiltraDB("A", "AND") + k_.FiltraDB("C", "AND") + condicao + " ORDER BY A.PKDIV";
    db::Query q(c, "qPrecatorios");
    q.SetSQL(s);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).SetValue(valor);
    q.Open();

    // Acts on the row inserted last, so it must follow its own Insere before another row is added.
    auto ok = [this] { k_.alteraStatusXML(kEstadoGerado); };
    const std::string entre = " Entre no Módulo Contas > Cadatros Auxiliares > Dívida e informe";
    if (q.Eof()) {
        // 8
        Insere("Declaração Negativa");
        ok();
        // The declaration's own row is marked as generated, but ERROGERAL is set below: the file
        // is published and the run still closes with the error message.
        raiz.SetDeclaracaoNegativa("Nenhum dado a declarar");
        k_.adicionaLinhaMemo(kInformativoSemPrecatorio);
        ERROGERAL = true;
    }
    // 9
    auto lista = raiz.Precatorio();
    for (q.First(); !q.Eof(); q.Next()) {
        Insere("Número Dívida QVOR: " + NumeroDivida(q.FieldByName("NDIV"), q.FieldByName("ANODIV")));
        ok();
        // The element is added before its values are checked; a missing value is logged as an
        // error and the debt stays in the document with that value empty.
        auto p = lista.Add();
        const std::string nacao = Texto(q.FieldByName("NACAO"));
        p.SetNumAcao(nacao);
        Insere("Número Ação: " + nacao);
        if (!shell::Trim(nacao).empty()) ok(); else Erro("Número da Ação não Informado!!!" + entre);

        const std::string ajuiz = Data(q.FieldByName("DTAJUIZAMENTO"));
        p.SetDataAjuizamento(ajuiz);
        Insere("Data Ajuizamento: " + ajuiz);
        if (!ajuiz.empty()) ok(); else Erro("Número de Ajuizamento não Informado!!!" + entre);

        const std::string nprecat = Texto(q.FieldByName("NPRECAT"));
        p.SetNumPrecatorio(nprecat);
        Insere("N.Precatório Murave: " + nprecat);
        if (!shell::Trim(nprecat).empty()) ok(); else Erro("Número do Precatório Murave não Informado!!!" + entre);

        const std::string tipo = shell::Trim(Texto(q.FieldByName("TIPOPRECAT")));
        // A null or blank type arrives from the query as "0", so it is written as 0 and logged as
        // not informed. A text that is no whole number throws and ends the run.
        const int codigoTipo = Codigo(tipo);
        p.SetTipoPrecatorio(codigoTipo);
        Insere("Tipo Precatório: " + DescricaoTipoPrecatorio(codigoTipo));
        if (!tipo.empty() && tipo != "0") ok(); else Erro("Tipo de Precatório Murave não Informado!!!" + entre);

        const std::string benef = Texto(q.FieldByName("BENEFICIARIO"));
        p.SetNomeBeneficiario(benef);
        Insere("Beneficiário: " + benef);
        if (!shell::Trim(benef).empty()) ok(); else Erro("Beneficíario não Informado!!!" + entre);

        const std::string apres = Data(q.FieldByName("DATAAPRESENTACAO"));
        p.SetDataApresentacao(apres);
        Insere("Data Apresentacao: " + apres);
        if (!apres.empty()) ok(); else Erro("Data de Apresentação não Informado!!!" + entre);

        // Ties a query column to its log label and to the setter that writes it, so one loop
        // handles all the amounts.
        struct Montante {
            const char* campo;
            const char* rotulo;
            void (P::TXMLPrecatorio_t::*escreve)(std::string_view) const;
        };
        // The order here is the order in which the amounts are set and logged. Each column name
        // must match an alias of the query above.
        static const Montante montantes[] = {
            {"VLRORIGINAL", "Valor Original: ", &P::TXMLPrecatorio_t::SetValorOriginal},
            {"VLRATU3112ANT", "Valor Exerc.Anterior: ", &P::TXMLPrecatorio_t::SetValorAtualExercAnterior},
            {"VLRVENCIDO", "Valor Vencido: ", &P::TXMLPrecatorio_t::SetValorVencido},
            {"VLRATMONETARIO", "Valor Atual.Montetária: ", &P::TXMLPrecatorio_t::SetValorAtualMonetaria},
            {"VLRCANCELADO", "Valor Cancelado: ", &P::TXMLPrecatorio_t::SetValorCancelado},
            {"VLRPAGO", "Valor Pago: ", &P::TXMLPrecatorio_t::SetValorPago},
            {"VLRATU3112ATU", "Valor Atualizado: ", &P::TXMLPrecatorio_t::SetValorAtualExerc},
        };
        for (const auto& m : montantes) {
            const std::string v = Valor(q.FieldByName(m.campo));
            (p.*m.escreve)(v);
            // the file list shows the same amount with the screen's decimal separator
            Insere(m.rotulo + os::FormatoNumero::Exibicao().FormatarDecimal(v, "0.00"));
            ok();
        }
        // A row of asterisks closes each debt in the file list; it passes the summary filter as
        // well.
        Insere(std::string(59, '*'));
        ok();
    }
    q.Close();

    // 10
    try {
        // The wait notice lives for the scope of this block, so it ends both after a save and when
        // the save throws, before the error box is shown.
        shell::TAguardeNotificador aguarde(o_.notificador, xml::kTextoSalvandoArquivo);
        xml::SalvaDocumentoXML(documento, arquivoPrecatorios_, "", *o_.salvador);
    } catch (const std::exception&) {
        k_.alteraStatusXML(kEstadoErros);
        k_.MsgDialog(xml::kMensagemColetor, "", ui::TipoDialogo::Personalizado);
        // Rethrown unchanged after the box: Executa never marks the map as done, so the run
        // publishes nothing.
        throw;
    }
}

}  // namespace qvor::monthly::anual
