#pragma once
// The start of the older bid documents (the adhesion, all-modalities and direct-contracting documents write it the
// same way, each through its own binding): the root "ns3:Licitacao" with its namespaces and schema location, the
// descriptor, and the bid query of the document type opened through the frame; and the send marks of one record.
// Private to the bids library.
#include <optional>
#include <string>
#include <utility>

#include "DataModules/tdm/Layouts.h"
#include "bids/GeradorLicitacao.h"
#include "bids/ValoresLicitacao.h"
#include "shell/NamespaceTribunal.h"
#include "shell/RotinasGerais.h"

namespace qvor::bids {

struct FormaDocumentoLicitacao {
    std::string baseNamespace;  // the court's namespace base
    std::string palavra;        // the path word: "licitacao0", "licitacao1", "licitacao3"
    std::string layout;         // the schema name
    std::string tipoDocumento;  // the descriptor's TipoDocumento and the bid query's document type
    std::string descricao;      // the file-log row of the query
    bool brancoNoPadrao = false;  // the default namespace's value ends in a blank
};

// The form with the run's layout as given (empty when the screen named none).
inline FormaDocumentoLicitacao FormaLicitacao(TExecucaoLicitacao& run, const std::string& baseNamespace, const char* palavra,
                                              const char* tipoDocumento, const char* descricao) {
    FormaDocumentoLicitacao f;
    f.baseNamespace = baseNamespace;
    f.palavra = palavra;
    f.layout = run.Argumentos().layout;
    f.tipoDocumento = tipoDocumento;
    f.descricao = descricao;
    return f;
}

// The form of a document that writes its empty elements open, with the layout of `prefixoLayout` when the run
// named none.
inline FormaDocumentoLicitacao FormaLicitacaoAberta(TExecucaoLicitacao& run, const std::string& baseNamespace,
                                                    const char* palavra, const char* tipoDocumento, const char* descricao,
                                                    const char* prefixoLayout) {
    run.Documento.SetEmptyElementsOpen(true);
    FormaDocumentoLicitacao f = FormaLicitacao(run, baseNamespace, palavra, tipoDocumento, descricao);
    if (f.layout.empty()) f.layout = NomeLayout(prefixoLayout);
    return f;
}

// The root and descriptor written, the bid query open on its first row; nothing when the query failed (shown,
// the row keeps its mark) or holds no row (closed).
template <typename Raiz>
std::optional<Raiz> IniciaDocumentoLicitacao(TExecucaoLicitacao& run, const FormaDocumentoLicitacao& f) {
    const std::string ns = shell::NamespaceTribunal(f.baseNamespace, f.palavra);
    Raiz raiz = qvor::xml::GetDocBinding<Raiz>(run.Documento, "ns3:Licitacao");
    raiz.DeclareNamespace("", f.brancoNoPadrao ? ns + " " : ns);
    raiz.DeclareNamespace("ns1", shell::NamespaceTribunal(f.baseNamespace, "tagcomum"));
    raiz.DeclareNamespace("ns2", shell::NamespaceTribunal(f.baseNamespace, "generico"));
    raiz.DeclareNamespace("ns3", ns);
    raiz.SetAttributeNS("xsi:schemaLocation", "http://www.w3.org/2001/XMLSchema-instance",
                        ns + " file:../" + f.palavra + "/" + f.layout + ".XSD");

    auto d = raiz.Descritor();
    d.SetAnoExercicio(shell::StrToInt(datamodules::kAnoLayoutPrograma));
    d.SetTipoDocumento(f.tipoDocumento);
    d.SetEntidade(run.Argumentos().codigoEntidade);
    d.SetMunicipio(run.Argumentos().municipio);
    d.SetDataCriacaoXML(DataDocumento(run.Agora()));

    const db::Value empresa = shell::Trim(run.Argumentos().empresa).empty() ? db::Value() : db::Value(run.Argumentos().empresa);
    if (!run.AbreConsulta(f.descricao, TMURAVE_LicSQL::sql_lic(f.tipoDocumento, empresa, run.FiltraDB("L", "AND")), run.QrGeral))
        return std::nullopt;
    if (run.QrGeral.IsEmpty()) {
        run.QrGeral.Close();
        return std::nullopt;
    }
    run.AvancaProgresso(0, run.QrGeral.RecordCount(), false);
    return raiz;
}

// The current bid record's send status (bid header and bid) and its stored copy, applied only when the file is
// stored.
inline void MarcaLicitacaoEnviada(TExecucaoLicitacao& run) {
    const std::string chave = shell::Trim(run.QrGeral.FieldByName("NUMLIC").AsString());
    run.Registro.MarcaEnviado(DestinoEnvio::LicitacaoCadastro, {chave}, run.Hoje());
    run.Registro.MarcaEnviado(DestinoEnvio::Licitacao, {chave}, run.Hoje());
    run.AdicionaArquivo(LinhaArquivoRegistro{chave, {}, {}});
}

// What the three generators describe alike: the base name and family tag, the frame's two messages, the
// file-log table and the bid batch counter; each hands a record over as it starts the next.
inline TDescricaoGerador DescricaoDocumentoLicitacao(std::string nomeBase, std::string familia) {
    TDescricaoGerador d;
    d.escreveAntes = true;
    d.nomeBase = std::move(nomeBase);
    d.familia = std::move(familia);
    d.mensagemErros = kErroGerarOsArquivos;
    d.mensagemSucesso = kArquivosGeradosSucesso;
    d.tabelaArquivo = "CADLICITACAO";
    d.lote = ContadorEnvio::LoteLicitacao;
    return d;
}

// The whole walk of a generator: the start above, then per bid record one part of the bar, the run object `s` on
// the record (numlic, proclic and the record item that `novoRegistro(raiz)` appends), `grava()` for its elements
// and the record's marks. False when there was nothing to write.
template <typename Raiz, typename Execucao, typename NovoRegistro, typename Grava>
bool EscreveLicitacoes(TExecucaoLicitacao& run, const FormaDocumentoLicitacao& f, Execucao& s, NovoRegistro novoRegistro,
                       Grava grava) {
    auto raiz = IniciaDocumentoLicitacao<Raiz>(run, f);
    if (!raiz) return false;  // a failed query is shown and keeps its mark; none marked: no file, no message
    for (run.QrGeral.First(); !run.QrGeral.Eof(); run.QrGeral.Next()) {
        run.AvancaProgresso(0, 0, true);
        s.numlic = run.QrGeral.FieldByName("NUMLIC").AsValue();
        s.proclic = run.QrGeral.FieldByName("PROCLIC").AsString();
        s.registro = novoRegistro(*raiz);
        // the bids before this one are whole: a document written ahead hands them over now
        qvor::xml::DescarregaAnteriores(*s.registro);
        grava();
        MarcaLicitacaoEnviada(run);
    }
    run.QrGeral.Close();
    return true;
}

}  // namespace qvor::bids
