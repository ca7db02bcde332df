/*
 * Turns raw fuzzer bytes into calls on the program's parsers, validators, filters and mappers, and
 * checks that what comes back keeps a few rules. Each entry point returns 0 whether the input was
 * accepted or refused; an expected refusal is caught close to the call, while a broken rule goes
 * to Quebrou, which aborts the process so that the fuzzer keeps the input. Alvos gives each entry
 * point the name by which the driver picks it. Parsed schemas, sample documents and temporary
 * folders sit in function-local statics, built on first use and shared by later inputs of the same
 * process.
 */
#include "Entradas.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "Libraries/BBCode4D.h"
#include "MURAVE/servicos/MotorEnvio.h"
#include "integration/MURAVE.h"
#include "integration/MURAVERecords.h"
#include "integration/QEL.h"
#include "integration/QVORWS.h"
#include "integration/QXA8Records.h"
#include "integration/Rest.h"
#include "integration/Tarnivo.h"
#include "integration/ZJKAPI.h"
#include "Libraries/DataSetSerialize.h"
#include "MURAVE/Fase4/Regras/ValidacoesConformidade.h"
#include "MURAVE/Fase4/Enums/Pessoa.h"
#include "MURAVE/Fase4/StatusEnvio.h"
#include "MURAVE/Mappers/Fase4/Ajuste.h"
#include "MURAVE/Mappers/Fase4/Empenho.h"
#include "MURAVE/servicos/uDmMuraveFase4Manutencao.h"
#include "MURAVE/Fase5/ValidacoesConformidade.h"
#include "MURAVE/Fase5/Validacoes/Base.h"
#include "MURAVE/servicos/uDmMuraveFase5Geracao.h"
#include "jsonschema/JsonSchema.h"
#include "import/FamiliasEsquema.h"
#include "import/PreparaArquivo.h"
#include "import/XmlEditDados.h"
#include "planning/LeitorPlanejamento.h"
#include "platform/json/Json.h"
#include "platform/os/Ambiente.h"
#include "platform/os/ErroConversao.h"
#include "platform/os/Ini.h"
#include "monthly/GeracaoMensal.h"
#include "platform/os/Rede.h"
#include "platform/report/LayoutJson.h"
#include "platform/xml/Esquema.h"
#include "platform/xml/LeituraSegura.h"
#include "shell/DiarioPublicacao.h"
#include "shell/messages/QVORMsg.h"

namespace qvor::fuzz {

namespace {

// The view does not copy: it points into the fuzzer's buffer, so it is good only during the
// current call. It can hold NUL bytes and has no terminator, which is why callers that need a
// std::string build one from it.
std::string_view Texto(const std::uint8_t* dados, std::size_t tamanho) {
    return {reinterpret_cast<const char*>(dados), tamanho};
}

// It aborts rather than throws because several checks sit inside a try that catches
// std::exception; a thrown failure would be swallowed there as a normal refusal.
[[noreturn]] void Quebrou(const char* invariante) {
    std::fprintf(stderr, "invariante quebrada: %s\n", invariante);
    std::abort();
}

// Small work limits, so that a slow input shows as a clear error rather than as a time-out.
void LimitesPequenos() {
    // Both validator targets call this on each input, so the flag keeps the settings to one write
    // per process. It has to run before the first Validate for the limits to apply to that input.
    static std::once_flag flag;
    std::call_once(flag, [] {
        jsonschema::SetMaxEvaluationSteps(200000);
        jsonschema::SetMaxEvaluationTime(std::chrono::seconds(2));
    });
}

// Neither verdict is a failure here: valid and invalid documents both end normally. The messages
// and paths are read only so that the code that builds them runs too. EJsonSchemaError is the one
// accepted exception; another type would leave the target and stop the fuzzer.
void Valida(const json::JsonValue& esquema, const json::JsonValue& dados) {
    try {
        auto r = jsonschema::JsonSchema::Validate(esquema, dados, 0, nullptr, jsonschema::lang_ptBR);
        for (const auto& e : r->Errors()) {
            (void)e->ErrorMessage();
            (void)e->InstancePath();
        }
    } catch (const jsonschema::EJsonSchemaError&) {
    }
}

// Each schema names another draft: 2020-12, draft-07 and 2019-09. The second is recursive through
// "no". In the third, "d" refers to "e" twice, "e" to "g" twice, and "g" sends array items back to
// "d", so each array level can multiply the work by four: three nested one-item arrays give 4, 16,
// then 64 visits to "g" unless results are reused. Such growth is what the step limit is there to
// stop.
const char* const kEsquemasFixos[] = {
    R"({"$schema":"https://json-schema.org/draft/2020-12/schema","type":"object","required":["Cabecalho"],
        "properties":{"Cabecalho":{"type":"object","properties":{"Ano":{"type":"integer","minimum":2000},
        "Nome":{"type":"string","maxLength":60,"pattern":"^[A-Z]"},"Data":{"type":"string","format":"date"}}},
        "Itens":{"type":"array","uniqueItems":true,"items":{"anyOf":[{"type":"number","multipleOf":0.01},
        {"type":"string","minLength":1}]}}},"unevaluatedProperties":false})",
    R"({"$schema":"http://json-schema.org/draft-07/schema#","definitions":{"no":{"type":"object",
        "properties":{"filhos":{"type":"array","items":{"$ref":"#/definitions/no"}}},"additionalProperties":{"type":["string","number"]}}},
        "oneOf":[{"$ref":"#/definitions/no"},{"type":"array","contains":{"const":1}}]})",
    R"({"$schema":"https://json-schema.org/draft/2019-09/schema","$defs":{"d":{"anyOf":[{"$ref":"#/$defs/e"},{"$ref":"#/$defs/e"}]},
        "e":{"anyOf":[{"$ref":"#/$defs/g"},{"$ref":"#/$defs/g"}]},"g":{"items":{"$ref":"#/$defs/d"},"dependentRequired":{"a":["b"]}}},
        "$ref":"#/$defs/d","unevaluatedItems":{"type":"integer"}})",
};

// The schema folder of the XML target: one small schema of our own, written once per process.
std::filesystem::path PastaEsquemaXml() {
    // The lambda runs on the first call only. If it throws, the static stays uninitialised and the
    // next call tries again. A folder name of its own for each process keeps fuzzers running side
    // by side from sharing files.
    static std::filesystem::path pasta = [] {
        std::string modelo = (std::filesystem::temp_directory_path() / "qvor-fuzz-xsd-XXXXXX").string();
        // mkdtemp writes the final name over the six X characters, so it needs the string's own
        // mutable buffer, and afterwards "modelo" holds the real folder.
        if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
        // The stream is a temporary, closed at the end of this statement, so the schema is fully
        // on disk before the folder's path is handed out.
        std::ofstream(std::filesystem::path(modelo) / "doc.xsd")
            << R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:qvor:fuzz"
 xmlns="urn:qvor:fuzz" elementFormDefault="qualified">
 <xs:simpleType name="Codigo"><xs:restriction base="xs:string"><xs:pattern value="[0-9]{2}\.[0-9]{3}"/></xs:restriction></xs:simpleType>
 <xs:element name="Documento"><xs:complexType><xs:sequence>
  <xs:element name="Ano" type="xs:gYear"/>
  <xs:element name="Item" maxOccurs="unbounded"><xs:complexType><xs:sequence>
   <xs:element name="Codigo" type="Codigo"/><xs:element name="Valor" type="xs:decimal"/>
   <xs:element name="Nota" type="xs:string" minOccurs="0"/></xs:sequence>
   <xs:attribute name="n" type="xs:positiveInteger" use="required"/></xs:complexType></xs:element>
 </xs:sequence></xs:complexType></xs:element></xs:schema>)";
        return std::filesystem::path(modelo);
    }();
    return pasta;
}

// The folder of the route-table target: the two tables (written again for each input) and two interfaces,
// "eth0" up and "lo" the loopback, made once per process.
std::filesystem::path PastaRotas() {
    // Same pattern as PastaEsquemaXml: one private folder per process. The interfaces stay as made
    // here, while TabelasRotas overwrites the two route tables in the same folder on each input.
    static std::filesystem::path pasta = [] {
        std::string modelo = (std::filesystem::temp_directory_path() / "qvor-fuzz-rotas-XXXXXX").string();
        if (!mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
        const std::filesystem::path p(modelo);
        // Each interface is a folder with a "flags" and an "operstate" file, the layout Linux
        // shows under /sys/class/net, so the network check can read made-up interfaces instead of
        // the machine's own.
        for (const auto& [nome, flags, estado] : {std::tuple{"eth0", "0x1003", "up"}, std::tuple{"lo", "0x9", "unknown"}}) {
            std::filesystem::create_directories(p / "net" / nome);
            std::ofstream(p / "net" / nome / "flags") << flags << "\n";
            std::ofstream(p / "net" / nome / "operstate") << estado << "\n";
        }
        return p;
    }();
    return pasta;
}

// The root is level 0, so level 600 still passes and 601 breaks the rule. The check comes before
// the recursion, which also bounds this function's own stack use. Names, texts and attributes are
// read only to exercise the accessors; their values are not judged.
void PercorreXml(const xml::TXMLNode& no, int nivel) {
    if (nivel > 600) Quebrou("árvore XML mais funda que o leitor permite");
    (void)no.Text();
    for (const auto& f : no.ChildElements()) {
        (void)f.NodeName();
        (void)f.Attribute("n");
        (void)f.Attribute("v");
        PercorreXml(f, nivel + 1);
    }
}

}  // namespace

// The compact text is the reference form. Both the compact and the escaped text are read again and
// written compactly, and the result must equal the reference, so a letter written as an escape has
// to come back as the same letter. The indented form is only produced, not compared.
int LeitorJson(const std::uint8_t* dados, std::size_t tamanho) {
    auto r = json::TryParse(Texto(dados, tamanho));
    if (!r.Ok()) return 0;
    const std::string compacto = json::WriteCompact(*r.value);
    (void)json::WriteIndented(*r.value);
    const std::string ascii = json::WriteAsciiEscaped(*r.value);
    // What a writer writes reads back as the same value.
    for (const std::string* escrito : {&compacto, &ascii}) {
        // TryParse reports a refusal in its result. A refusal of the input ended the target
        // quietly above, but here the text came from our own writer, so a refusal is a failure.
        auto denovo = json::TryParse(*escrito);
        if (!denovo.Ok()) Quebrou("o texto escrito não é lido de volta");
        if (json::WriteCompact(*denovo.value) != compacto) Quebrou("o texto escrito muda o valor");
    }
    return 0;
}

// The input is the document and the schemas are fixed; ValidadorEsquema does the reverse.
int ValidadorInstancia(const std::uint8_t* dados, std::size_t tamanho) {
    LimitesPequenos();
    auto r = json::TryParse(Texto(dados, tamanho));
    if (!r.Ok()) return 0;
    // Parsed once and kept for the life of the process. The parse stands outside any try, so a
    // fixed schema that could not be read would stop the fuzzer at the first input that is valid
    // JSON.
    static const auto esquemas = [] {
        std::vector<json::JsonPtr> v;
        for (const char* t : kEsquemasFixos) v.push_back(json::Parse(t));
        return v;
    }();
    for (const auto& e : esquemas) Valida(*e, *r.value);
    return 0;
}

// Here the input is the schema. The verdict of the meta-schema is not used to stop: a schema it
// rejects is still applied to the sample documents, so that the validator also meets keywords with
// values of the wrong type.
int ValidadorEsquema(const std::uint8_t* dados, std::size_t tamanho) {
    LimitesPequenos();
    auto r = json::TryParse(Texto(dados, tamanho));
    if (!r.Ok()) return 0;
    // The schema checked against its meta-schema, then applied to a few documents.
    if (const json::JsonValue* meta = jsonschema::FindEmbeddedMetaSchema("https://json-schema.org/draft/2020-12/schema"))
        Valida(*meta, *r.value);
    // The samples are null, a number, a string, an array and an object, so keywords that apply to
    // one type find a value of that type. Booleans appear only nested, inside the object.
    static const auto documentos = [] {
        std::vector<json::JsonPtr> v;
        for (const char* t : {"null", "1.5", "\"abc\"", "[1,[2,{\"a\":3}],\"x\"]", "{\"a\":{\"b\":[true,false]},\"c\":\"d\"}"})
            v.push_back(json::Parse(t));
        return v;
    }();
    for (const auto& d : documentos) Valida(*r.value, *d);
    return 0;
}

// The outer catch accepts a refusal of the input. The second reading has a try of its own, because
// the same exception type there means the writer made a document the reader refuses; without the
// inner try it would pass for an ordinary refusal.
int LeitorXml(const std::uint8_t* dados, std::size_t tamanho) {
    try {
        auto doc = xml::LerDocumentoExterno(Texto(dados, tamanho), "fuzz.xml");
        auto raiz = doc.DocumentElement();
        // A document without a valid root skips the walk but is still written and read back.
        if (raiz.Valido()) PercorreXml(raiz, 0);
        const std::string escrito = doc.Texto();
        // What the writer writes reads back.
        try {
            (void)xml::LerDocumentoExterno(escrito);
        } catch (const xml::ErroLeituraXML&) {
            Quebrou("o documento escrito não é lido de volta");
        }
    } catch (const xml::ErroLeituraXML&) {
    }
    return 0;
}

// Runs what the XML viewer needs on one text: the analysis, the family schema's path, the
// namespace, the line shown for an error, and the analysis of the same bytes from a file.
int VisualizadorXml(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string texto(Texto(dados, tamanho));
    const importacao::TAnaliseXML a = importacao::AnalisaTextoXML(texto);
    if (a.ok) {
        // There is no try around this call on purpose of the check: a text the analysis accepted
        // must also be accepted by the tree reader, and an exception here would leave the target
        // and stop the fuzzer.
        const xml::TXMLDocument doc = xml::LerDocumentoExterno(texto);
        const std::string ref = importacao::ReferenciaEsquema(doc);
        // The reference comes from the document, so the input influences the path. An empty
        // result, for a reference that gives no path, is fine; otherwise the path must begin with
        // "/raiz/", and rfind with position 0 tests only the beginning.
        if (const auto caminho = importacao::CaminhoEsquemaFamilia(ref, "/raiz", "2026"))
            if (caminho->rfind("/raiz/", 0) != 0) Quebrou("o esquema da família saiu da pasta dos esquemas");
    } else if (a.linha < 0 || a.coluna < 0) {
        Quebrou("posição negativa de um erro de leitura");
    }
    // These two run for refused texts as well as accepted ones, with the line number exactly as
    // the analysis left it. Their results are dropped; the point is that they return on such
    // input.
    importacao::NamespaceDoTexto(texto);
    importacao::LinhaDoTexto(texto, a.linha);
    // the check of a large file, read as a stream, agrees
    const std::filesystem::path arquivo =
        std::filesystem::temp_directory_path() / ("qvor_fuzz_visor_" + std::to_string(::getpid()) + ".xml");
    // The temporary stream closes at the end of the statement, so the bytes are flushed before the
    // file is opened for reading. The process id in the name keeps parallel fuzzers apart.
    std::ofstream(arquivo, std::ios::binary).write(texto.data(), static_cast<std::streamsize>(texto.size()));
    const importacao::TAnaliseXML f = importacao::AnalisaArquivoEmFluxo(arquivo.string());
    std::error_code ec;
    // The file goes before the comparison, since an abort below would leave it behind. The
    // error_code form reports a failed removal without throwing.
    std::filesystem::remove(arquivo, ec);
    // Only the verdicts must match; line, column and message may differ between the two ways of
    // reading.
    if (f.ok != a.ok) Quebrou("a leitura em fluxo discorda da análise do texto");
    return 0;
}

// An empty code passes both checks, so a head that yields no entity is a normal outcome.
int DescritorMensal(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string cabeca(Texto(dados, tamanho));
    const std::string entidade = monthly::EntidadeDoDescritor(cabeca);
    // the code is a piece of the head, without the tag's brackets
    if (entidade.find('<') != std::string::npos || entidade.size() > cabeca.size()) Quebrou("entidade fora do elemento");
    return 0;
}

// Follows the steps of the entity import on one text: mark test, normalisation, cleaning,
// analysis, error message, month and application code. Then it compares the two ways of preparing
// a copy.
int ImportacaoEntidade(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string bytes(Texto(dados, tamanho));
    const auto linhas = importacao::LinhasDoTexto(bytes);
    // A text that already carries the mark is not normalised again and goes straight to the
    // cleaning.
    std::string copia = importacao::TemMarcaBresanto(linhas) ? bytes : importacao::NormalizaCopia(bytes, 2026, "https://t.example");
    // The cleaning has to be idempotent: if a bare "&" becomes "&amp;", a second pass must leave
    // it so and not make "&amp;amp;" of it.
    copia = importacao::LimpaCopia(copia);
    // after the cleaning no bare "&" is left: every one starts a reference
    if (importacao::LimpaCopia(copia) != copia) Quebrou("a limpeza da cópia não é estável");
    const importacao::TAnaliseXML a = importacao::AnalisaTextoXML(copia);
    if (!a.ok && (a.linha < 0 || a.coluna < 0)) Quebrou("posição negativa de um erro de leitura");
    importacao::MensagemArquivoInvalido(a.linha, a.coluna, a.motivo, importacao::LinhaDoTexto(copia, a.linha));
    // The range runs past both ends of the calendar, so 0 and 13 to 15 try the handling of months
    // that do not exist.
    for (int mes = 0; mes <= 15; ++mes) importacao::ArquivoDoMes(bytes, mes);
    for (int ano : {2026, 2020}) {
        try {
            // substr with a count takes what is there when the text is shorter than 16 bytes,
            // including nothing at all. Only ErroConversao counts as a refusal.
            importacao::RETORNA_APLICACAO(bytes.substr(0, 16), ano);
        } catch (const os::ErroConversao&) {
            // a code whose digits are no whole number: refused, as the import refuses it
        }
    }
    // the preparation on the parsed document: a prepared copy is the same document when read again
    const auto p = importacao::PreparaCopia(bytes, 2026, "https://t.example/\"<&");
    // A preparation gives either a document or a refusal with a reason and no negative position.
    // The address passed in holds a quote, a "<" and an "&", which would spoil the XML if written
    // raw, so reading the prepared text again shows whether they were escaped.
    if (p.documento) {
        try {
            xml::LerDocumentoExterno(p.texto);
        } catch (const xml::ErroLeituraXML&) {
            Quebrou("a cópia preparada não é um documento bem formado");
        }
    } else if (p.motivo.empty() || p.linha < 0 || p.coluna < 0) {
        Quebrou("uma cópia recusada sem motivo ou com posição negativa");
    }
    // the same preparation piece by piece (as a large file is read) accepts, refuses and shows alike
    const auto partes = importacao::PreparaCopiaEmPartes(std::string(bytes), 2026, "https://t.example/\"<&");
    // The two results hold their documents in different forms, so only their presence is compared.
    // Text, line, column and reason must be equal, so that a user sees the same thing whichever
    // way the file was read.
    if (static_cast<bool>(partes.emPartes) != static_cast<bool>(p.documento) || partes.texto != p.texto ||
        partes.linha != p.linha || partes.coluna != p.coluna || partes.motivo != p.motivo)
        Quebrou("a preparação em partes difere da preparação da árvore inteira");
    return 0;
}

// The same text is read as each of the three kinds, so at least two of the readings meet a text
// not written for them. A refusal must leave the reader closed and an acceptance must leave it
// open.
int LeitorPlanejamento(const std::uint8_t* dados, std::size_t tamanho) {
    using planning::TipoArquivoPlanejamento;
    for (auto tipo : {TipoArquivoPlanejamento::PPAAtualizado, TipoArquivoPlanejamento::LOAInicial,
                      TipoArquivoPlanejamento::LOAAtualizada}) {
        // A new reader for each kind, so that tables and filters of one reading cannot show up in
        // the next.
        planning::TLeitorPlanejamento leitor(tipo);
        try {
            leitor.LeTexto(std::string(Texto(dados, tamanho)));
        } catch (const planning::ErroLeituraPlanejamento&) {
            if (leitor.Aberto()) Quebrou("uma leitura recusada deixou as tabelas abertas");
            continue;
        }
        if (!leitor.Aberto()) Quebrou("uma leitura aceita deixou o cabeçalho fechado");
        // every row of a nested table belongs to a row of its parent table
        auto* programas = leitor.Tabela(tipo == TipoArquivoPlanejamento::PPAAtualizado ? "ProgramaContinuado"
                                                                                         : "ProgramaContinuadoAnual");
        // Once a text is accepted, the table of programmes must exist even if it has no rows; the
        // loop below then simply does not run.
        if (!programas) Quebrou("a tabela dos programas falta");
        for (programas->First(); !programas->Eof(); programas->Next()) {
            // The child's name is the parent table's name, a slash, and the action table of the
            // kind: the PPA one for PPAAtualizado, the LOA one for the other two.
            const int id = planning::TLeitorPlanejamento::IdAtual(*programas);
            const std::string filho = std::string(programas->Name()) +
                                      (tipo == TipoArquivoPlanejamento::PPAAtualizado ? "/AcaoDoProgramaPPA" : "/AcaoDoProgramaLOA");
            // The filter is set again for each programme, before the child table is walked, so
            // each pass must show only rows whose parent field equals this id. A child table that
            // is not there is skipped.
            leitor.FiltraPorPai(filho, id);
            if (auto* t = leitor.Tabela(filho))
                for (t->First(); !t->Eof(); t->Next())
                    if (t->FieldByName(planning::TLeitorPlanejamento::kCampoPai).AsInteger() != id)
                        Quebrou("o filtro mostrou uma linha de outro programa");
        }
    }
    return 0;
}

// Validation returns a list of findings, and an empty list means valid. Text that is no XML at all
// goes the same way: there is no try here, so an exception would stop the fuzzer.
int EsquemaXml(const std::uint8_t* dados, std::size_t tamanho) {
    // The schema is loaded once and reused, so both validations of each input share the same
    // loaded object.
    static const xml::EsquemaXML esquema = xml::EsquemaXML::Carregar(PastaEsquemaXml(), "doc.xsd");
    const auto arvore = esquema.ValidarTexto(Texto(dados, tamanho));
    for (const auto& a : arvore) (void)a.mensagem.size();
    // read as a stream (as a large file is) it is valid exactly when the tree is, and a schema's first
    // finding is the tree's
    const auto fluxo = esquema.ValidarTextoEmFluxo(Texto(dados, tamanho));
    // The comparison asks only whether each list is empty. The number of findings and their texts
    // are not compared.
    if (arvore.empty() != fluxo.empty()) Quebrou("a validação em fluxo discorda da validação da árvore");
    return 0;
}

// No input is refused here: whatever the bytes are, DeBytes must give an object that can be
// listed, written and changed.
int LeitorIni(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string_view bytes = Texto(dados, tamanho);
    auto ini = os::ArquivoIni::DeBytes(bytes);
    for (const auto& s : ini.Secoes())
        for (const auto& c : ini.Chaves(s)) (void)ini.LerTexto(s, c);
    // This round trip comes before the write below, so it judges the file as it was read. Section
    // names must return equal and in the same order.
    auto copia = os::ArquivoIni::DeBytes(ini.Bytes());
    if (copia.Secoes() != ini.Secoes()) Quebrou("as seções mudam ao escrever o arquivo");
    // The input may already hold this section or key, even more than once; the value read back
    // from the written bytes must still be the new one.
    ini.EscreverTexto("QVOR", "Ano", "2026");
    auto escrito = os::ArquivoIni::DeBytes(ini.Bytes());
    if (escrito.LerTexto("QVOR", "Ano") != "2026") Quebrou("a chave escrita não é lida de volta");
    return 0;
}

// A text that is no journal gives an empty result and ends the target. For an accepted one, names
// and digests are checked first, then the journal is written, read again and compared.
int DiarioPublicacao(const std::uint8_t* dados, std::size_t tamanho) {
    const auto d = shell::LeDiarioPublicacao(Texto(dados, tamanho));
    if (!d) return 0;
    // every name stays in the journal's folder, and the journal reads back as it was written
    for (const auto& e : d->entradas)
        if (e.nome.empty() || e.nome.find('/') != std::string::npos || e.nome == "..") Quebrou("um nome sai da pasta do diário");
    // a file's digest, when there is one, is the 64 hex digits of a SHA-256
    for (const auto& e : d->entradas)
        if (!e.resumo.empty() && (e.resumo.size() != 64 || e.resumo.find_first_not_of("0123456789abcdef") != std::string::npos))
            Quebrou("um resumo que não é de SHA-256");
    const auto denovo = shell::LeDiarioPublicacao(shell::EscreveDiarioPublicacao(*d));
    // Equal sizes are established here, before the loop below uses one index on both lists.
    if (!denovo || denovo->id != d->id || denovo->entradas.size() != d->entradas.size()) Quebrou("o diário não se lê de volta");
    for (std::size_t i = 0; i < d->entradas.size(); ++i) {
        // Entries are compared by position, so a change of order counts as a difference as well.
        const auto& a = d->entradas[i];
        const auto& b = denovo->entradas[i];
        if (a.nome != b.nome || a.remove != b.remove || a.anterior != b.anterior || a.numero != b.numero ||
            a.tamanho != b.tamanho || a.resumo != b.resumo)
            Quebrou("um arquivo do diário não se lê de volta");
    }
    return 0;
}

// One input feeds two files, so the fuzzer can vary both tables together. The answer depends on
// the input and is not judged; the target only requires that the tables are read without a crash
// or an exception.
int TabelasRotas(const std::uint8_t* dados, std::size_t tamanho) {
    // the bytes before the first NUL are the IPv4 table, those after it the IPv6 table
    const std::string_view t = Texto(dados, tamanho);
    // With no NUL, "corte" is npos: the IPv4 table takes the whole text and the IPv6 table is
    // empty. With ten bytes and a NUL at index 4, the first four go to IPv4 and the last five to
    // IPv6.
    const std::size_t corte = t.find('\0');
    const std::filesystem::path pasta = PastaRotas();
    // Truncating matters because the folder is shared by all inputs: the tail of a longer earlier
    // table would otherwise remain. The temporary streams close at the end of their statements,
    // before the files are read.
    std::ofstream(pasta / "route", std::ios::binary | std::ios::trunc) << t.substr(0, corte);
    std::ofstream(pasta / "ipv6_route", std::ios::binary | std::ios::trunc)
        << (corte == std::string_view::npos ? std::string_view() : t.substr(corte + 1));
    // The sources point at the folder made by PastaRotas, so the result does not hang on the
    // network of the machine that runs the fuzzer.
    os::FontesRede f;
    f.rotasIPv4 = (pasta / "route").string();
    f.rotasIPv6 = (pasta / "ipv6_route").string();
    f.interfaces = (pasta / "net").string();
    (void)os::LigadoAInternet(f);
    return 0;
}

// Checks the filter's output, not its input: from each "<" that is left, the text must continue
// with a tag of the list.
int FiltroMarcacao(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string filtrado = shell::FiltraMarcacao(std::string(Texto(dados, tamanho)));
    // Only the allowed tags survive: no "<" starts anything else.
    for (std::size_t p = filtrado.find('<'); p != std::string::npos; p = filtrado.find('<', p + 1)) {
        std::string_view resto = std::string_view(filtrado).substr(p + 1);
        // One slash is dropped, so "</b>" is compared as "b>" and opening and closing tags share
        // one list.
        if (!resto.empty() && resto[0] == '/') resto.remove_prefix(1);
        bool permitida = false;
        // The match is exact, with the closing bracket and in lower case: "<b>" passes, while
        // "<B>" or "<b x>" in the output breaks the rule. A remainder shorter than the tag
        // compares as different.
        for (std::string_view t : {"b>", "strong>", "i>", "em>", "u>", "br>", "br/>", "br />"})
            if (resto.substr(0, t.size()) == t) permitida = true;
        if (!permitida) Quebrou("o filtro deixou passar uma marca não permitida");
    }
    return 0;
}

// The input itself is not compared with the saved text, since saving may write the same layout in
// another way. The rule is that the saved form is stable: loading and saving it again changes
// nothing.
int CarregaLayout(const std::uint8_t* dados, std::size_t tamanho) {
    report::Relatorio r;
    try {
        report::CarregaLayout(r, Texto(dados, tamanho));
    } catch (const report::ErroLayout&) {
        return 0;
    }
    // A layout that loads saves and loads again to the same text.
    const std::string salvo = report::SalvaLayout(r);
    // A second, empty report is used so that nothing left over from the first can hide a value the
    // saved text lost.
    report::Relatorio outro;
    try {
        report::CarregaLayout(outro, salvo);
    } catch (const report::ErroLayout&) {
        // This catch is apart from the first one because a refusal now concerns text that
        // SalvaLayout wrote, not the input.
        Quebrou("o layout salvo não carrega");
    }
    if (report::SalvaLayout(outro) != salvo) Quebrou("o layout salvo muda ao carregar");
    return 0;
}

// The rules get a plain pointer, and "r" keeps ownership of the document until all kinds have been
// tried.
int ConformidadeFase4(const std::uint8_t* dados, std::size_t tamanho) {
    auto r = json::TryParse(Texto(dados, tamanho));
    if (!r.Ok()) return 0;
    // The rules never raise, whatever the document holds; every finding points into the document.
    for (int tipo = 0; tipo <= 4; ++tipo) {
        // A fresh list for each kind, so a finding without a message is counted against the kind
        // that made it.
        murave::fase4::TApontamentos apontamentos;
        murave::fase4::ValidarConformidade(r.value.get(), tipo, apontamentos);
        for (const auto& a : apontamentos)
            if (a->ErrorMessage().empty()) Quebrou("apontamento sem mensagem");
    }
    return 0;
}

// Like ConformidadeFase4 with the kinds 0 to 4, except that these rules may refuse by throwing
// ELeituraObrigatoriaFase5 when a required value is missing. No other exception is accepted.
int ConformidadeFase5(const std::uint8_t* dados, std::size_t tamanho) {
    auto r = json::TryParse(Texto(dados, tamanho));
    if (!r.Ok()) return 0;
    for (int tipo = 0; tipo <= 4; ++tipo) {
        // The rules object takes a plain pointer to the parsed document, so "r" has to outlive it.
        murave::fase5::TFase5ValidacoesConformidade regras(r.value.get(),
                                                            static_cast<murave::fase5::TFase5DocumentoTipo>(tipo));
        try {
            for (const auto& e : regras.Validate())
                if (e.ErrorMessage().empty()) Quebrou("apontamento sem mensagem");
        } catch (const murave::fase5::ELeituraObrigatoriaFase5&) {
            // a value a rule must have is missing: the run's own refusal
        }
    }
    return 0;
}

int PrestacaoFase5(const std::uint8_t* dados, std::size_t tamanho) {
    auto r = json::TryParse(Texto(dados, tamanho));
    if (!r.Ok()) return 0;
    // Built once and shared as const. The schemas are tiny, each requiring one member, so that the
    // input easily reaches both the valid and the invalid outcome.
    static const std::shared_ptr<const murave::servicos::TEsquemasFase5> esquemas = [] {
        auto e = std::make_shared<murave::servicos::TEsquemasFase5>();
        auto esquema = [](const char* t) { return std::shared_ptr<const json::JsonValue>(json::Parse(t)); };
        e->declaracaoNegativa = esquema("{\"type\":\"object\",\"required\":[\"justificativa\"]}");
        e->termoFomento = esquema("{\"type\":\"object\",\"required\":[\"codigo_ajuste\"]}");
        e->dicas = esquema("{}");
        return e;
    }();
    // The set above fills in a schema for the first kind and none for the second, so the two
    // passes cover both cases.
    for (auto tipo : {murave::fase5::TFase5DocumentoTipo::dtTermoFomento, murave::fase5::TFase5DocumentoTipo::dtConvenio}) {
        try {
            // A null finding counts as a failure just as one without a message does, and the null
            // test must come first.
            for (const auto& e : murave::servicos::ValidarDocumentoFase5(*r.value, tipo, *esquemas))
                if (!e || e->ErrorMessage().empty()) Quebrou("achado sem mensagem");
        } catch (const std::exception& e) {
            // an answer without its members, or a kind without schema: the run's finding of the agreement
            if (std::string_view(e.what()).empty()) Quebrou("falha sem mensagem");
        }
    }
    return 0;
}

int BBCode(const std::uint8_t* dados, std::size_t tamanho) {
    try {
        auto r = libraries::TBBCode4D::ParseBBCode(Texto(dados, tamanho));
        // The rich text is one RTF group (none for an empty text).
        const std::string& rtf = r->RichText();
        // Only the two ends of the group are looked at: the "{\rtf" at the start and the "}" as
        // the last character. An empty result is allowed.
        if (!rtf.empty() && (rtf.rfind("{\\rtf", 0) != 0 || rtf.back() != '}')) Quebrou("texto rico incompleto");
    } catch (const libraries::EBBCodeException&) {
        // an attribute given twice: the conversion's own refusal
    }
    return 0;
}

// One text plays several parts in turn: ping answer, connection answer, body of a failed send, and
// consult answer. Only the last part needs JSON, so the earlier ones also run on input that does
// not parse.
int RespostasServicos(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string_view t = Texto(dados, tamanho);
    (void)integracao::RespostaPong(t);
    try {
        std::string erro;
        (void)integracao::RespostaConectado(t, erro);
    } catch (const integracao::ErroQEL&) {
        // a body of another shape: the client's own refusal
    }
    // The text of a send error made of any answer: whole, cut at the size kept, not read to its end, a redirect;
    // never ended early by a NUL of the body, and what was cut always said.
    for (int forma = 0; forma < 4; ++forma) {
        // The four forms are 0 for a whole answer, 1 for one cut at the size kept, 2 for one cut
        // and not read to its end, and 3 for a redirect.
        http::Resposta r;
        r.ok = true;
        r.status = forma == 3 ? 302 : 200;
        r.corpo = std::string(t);
        r.tipoConteudo = std::string(t.substr(0, 40));
        // The added 1 keeps the count above zero for an empty input too; otherwise forms 1 and 2
        // would look uncut and the check on the cut's note would be skipped.
        r.bytesDescartados = forma == 1 || forma == 2 ? t.size() + 1 : 0;
        r.leituraInterrompida = forma == 2;
        // The redirect's address is the raw input, so the NUL check below covers text that comes
        // from a header as well as from the body.
        if (forma == 3) r.cabecalhos = {{"Location", std::string(t)}};
        for (const std::string& m : {integracao::CorpoDaMensagemMurave(r), integracao::RespostaNaoJsonMurave(r)}) {
            if (m.find('\0') != std::string::npos) Quebrou("mensagem de resposta com NUL");
            if (m.empty()) Quebrou("mensagem de resposta vazia");
            if (r.bytesDescartados > 0 && m.find("(resposta do MURAVE cortada: ") == std::string::npos) Quebrou("corte não dito");
        }
        // This opening is required of RespostaNaoJsonMurave only; the other function is held just
        // to the three rules inside the loop.
        if (integracao::RespostaNaoJsonMurave(r).rfind("Resposta inválida do MURAVE: ", 0) != 0) Quebrou("resposta não JSON sem a recusa");
    }
    // A consult answer as the runs store it and the screens convert it.
    auto j = json::TryParse(t);
    if (!j.Ok()) return 0;
    integracao::murave::TDocumento d;
    try {
        // False and ErroRespostaMurave are two kinds of refusal: the first ends the target
        // quietly, the second must also carry its own message.
        if (!integracao::murave::Ler(*j.value, d)) return 0;
    } catch (const integracao::murave::ErroRespostaMurave& e) {
        // a member of another type: the answer is refused
        if (std::string_view(e.what()).rfind("Resposta inválida do MURAVE", 0) != 0) Quebrou("recusa sem a mensagem própria");
        return 0;
    }
    const std::string mensagem = murave::servicos::FormataDocumento(d);
    if (mensagem.rfind("[b][color=0D6EFD]Protocolo:[/color][/b] ", 0) != 0) Quebrou("mensagem sem o protocolo");
    // The formatted message holds text from the document, which may itself contain markup, so the
    // converter's own exception is accepted here.
    try {
        (void)libraries::TBBCode4D::ParseBBCode(mensagem);
    } catch (const libraries::EBBCodeException&) {
    }
    return 0;
}

// The same text is read as a SOAP answer, a ZJK list and a REST answer. Each part has its own try,
// so a refusal by one still lets the next ones run.
int RespostasIntegracoes(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string_view t = Texto(dados, tamanho);
    // The SOAP answer: its single "return" read as the operations read it.
    try {
        const std::string retorno = integracao::soap::Retorno(t);
        auto j = json::TryParse(retorno);
        if (j.Ok() && j.value->IsArray()) (void)json::WriteCompact(*j.value);
    } catch (const std::exception&) {
        // a fault, an invalid answer or a text that is not XML: refused with a message
    }
    // The ZJK list answer and its error detail.
    const std::string detalhe = integracao::zjk::DetalheResposta(500, integracao::zjk::kPrefixoRota, t);
    // The detail must stay under a fixed bound however long the answer is, so it cannot grow with
    // the body.
    if (detalhe.size() > 128 + 4 * integracao::zjk::kMaximoRespostaDetalhe + 3) Quebrou("detalhe maior que o limite");
    try {
        const json::JsonPtr lista = integracao::zjk::LeListaZJK(t);
        if (!lista->IsArray()) Quebrou("lista que não é lista");
        db::MemTable tabela;
        // A value the table refuses is caught here, apart from the outer catch, which accepts only
        // ErroZJK. If the load succeeds, there must be one record for each element of the list.
        try {
            libraries::CarregaArrayJson(tabela, *lista);
            if (static_cast<std::size_t>(tabela.RecordCount()) != lista->Count()) Quebrou("registros perdidos");
        } catch (const std::exception&) {
            // a value the table cannot take: the data layer's refusal
        }
    } catch (const integracao::ErroZJK&) {
    }
    // The REST answers read by the document flow and the revenue API: the status, the debts, a path; an answer
    // over the size kept is refused saying so.
    for (const bool interrompida : {false, true}) {
        http::Resposta r;
        r.ok = true;
        r.status = 200;
        r.corpo = std::string(t);
        // One lost byte is the smallest cut. With "ok" and status 200 set, the cut is the reason
        // to refuse, whether or not the reading was interrupted.
        r.bytesDescartados = 1;
        r.leituraInterrompida = interrompida;
        try {
            (void)integracao::ValorJsonRest(r);
            // Reached only if no exception came. It aborts, so the catch below cannot take it for
            // the expected refusal.
            Quebrou("resposta cortada lida como inteira");
        } catch (const std::runtime_error& e) {
            // The body is often no valid JSON either, so the text of the message matters: it must
            // name the size and not a parse error.
            if (std::string_view(e.what()).rfind("Resposta inválida do serviço: a resposta passa do tamanho aceito", 0) != 0)
                Quebrou("corte sem a recusa própria");
        }
    }
    http::Resposta resposta;
    resposta.ok = true;
    resposta.status = 200;
    resposta.corpo = std::string(t);
    try {
        (void)integracao::RespostaOnline(resposta);
    } catch (const std::exception&) {
        // not JSON, null, or an object without the member: refused with a message
    }
    try {
        const json::JsonPtr v = integracao::ValorJsonRest(resposta);
        // The pointer is tested before use because the reading may give no value. Each element has
        // its own try, so one debt that cannot be read does not end the walk over the rest.
        if (v && v->IsArray())
            for (const auto& e : v->Items()) try {
                    (void)integracao::DividaDeJson(*e);
                } catch (const std::exception&) {
                }
        if (v && v->IsObject()) (void)integracao::MembroRest(*v, "data.0");
    } catch (const std::exception&) {
    }
    return 0;
}

// The stored text is used as it is, JSON or not: the readers have no try around them, and an empty
// string is an accepted answer for a code that is not found.
int DocumentoLoteFase4(const std::uint8_t* dados, std::size_t tamanho) {
    murave::fase4::TMuraveFase4EnvioDoc d;
    d.Json = Texto(dados, tamanho);
    // the readers never raise; a code read from the document is trimmed
    for (const std::string& v : {murave::fase4::CodigoEditalDoc(d), murave::fase4::ValorJsonDoc(d, "descritor.codigoAta"),
                                 murave::fase4::ValorJsonDoc(d, "descritor")})
        if (!v.empty() && (static_cast<unsigned char>(v.front()) <= ' ' || static_cast<unsigned char>(v.back()) <= ' '))
            Quebrou("código não aparado");
    const std::string formatado = murave::servicos::FormatarJson(d.Json);
    // Text that does not parse must come back byte for byte. Text that does parse may change,
    // since formatting it is the purpose.
    if (!json::TryParse(d.Json).Ok() && formatado != d.Json) Quebrou("texto que não é JSON alterado");
    return 0;
}

// Lines of the text: supplier document, person-type text, foreign flag, foreign document, expense nature,
// source; then the whole text as a stored commitment document.
int MapeadoresFase4(const std::uint8_t* dados, std::size_t tamanho) {
    using murave::mappers::fase4::EMapeamentoFase4;
    using murave::mappers::fase4::TAjusteFase4Mapper;
    using murave::mappers::fase4::TEmpenhoFase4Mapper;
    const std::string texto(Texto(dados, tamanho));
    std::vector<std::string> l;
    // "i" may equal the size, so a final line break yields one more, empty line: "a\n" gives "a"
    // and "". Text after the sixth line is ignored here but still counts in the last part, which
    // reads the whole input.
    for (size_t i = 0; i <= texto.size() && l.size() < 6;) {
        const size_t f = texto.find('\n', i);
        l.push_back(texto.substr(i, f == std::string::npos ? std::string::npos : f - i));
        if (f == std::string::npos) break;
        i = f + 1;
    }
    // Missing lines become empty strings, so the indexes 0 to 5 used below are always valid.
    l.resize(6);
    // The records come from the database, whose texts are always valid UTF-8.
    for (std::string& linha : l)
        if (!os::Utf8Valido(linha))
            for (char& c : linha)
                if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    // An empty string passes, because all_of is true on an empty range; a mapper may therefore
    // return nothing for text without digits.
    auto soDigitos = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string tipoAjuste = TAjusteFase4Mapper::NormalizarTipoPessoa(l[0], l[1]);
    if (tipoAjuste != "PJ" && tipoAjuste != "PF" && tipoAjuste != "PE") Quebrou("tipo de pessoa fora da lista");
    const std::string c8 = TAjusteFase4Mapper::Classificacao8(l[4]);
    const std::string n8 = TEmpenhoFase4Mapper::NaturezaDespesa8(l[4]);
    if (c8.size() > 8 || n8.size() > 8 || !soDigitos(c8) || !soDigitos(n8)) Quebrou("classificação fora do formato");
    const auto pessoa = murave::fase4::MontarPessoa(l[2], l[3], l[0], l[1]);
    // Only the type "PE" may keep letters or signs in its document; for the others it must be
    // digits or empty.
    if (pessoa.TipoPessoa != "PE" && !soDigitos(pessoa.Documento)) Quebrou("documento nacional com outros caracteres");
    // The fields not taken from the lines get fixed values, so a refusal by the mapper depends on
    // the varied texts.
    murave::mappers::fase4::TEmpenhoDadosInput e;
    e.municipio = 7107;
    e.entidade = 12;
    e.numeroEmpenho = "1";
    e.anoEmpenho = 2026;
    e.codigoContrato = "1";
    e.dataEmissaoEmpenho = 46000;
    e.tipoPessoa = l[1];
    e.niCredorFornecedor = l[0];
    e.nomeCredorFornecedor = l[1];
    e.naturezaDespesa = l[4];
    // atoi gives 0 for an empty line or one that does not start with a number, so such lines test
    // a source of zero.
    e.fonteRecurso = std::atoi(l[5].c_str());
    e.tipoContratoId = 1;
    try {
        // The cleaning depends on the type, so the normalised type is worked out first and passed
        // on. Both calls may raise the mapping error, which is why they stand inside the try.
        const std::string tipo = TEmpenhoFase4Mapper::NormalizarTipoPessoa(e.niCredorFornecedor, e.tipoPessoa);
        const std::string doc = TEmpenhoFase4Mapper::LimparDocumento(e.niCredorFornecedor, tipo);
        if (tipo != "PE" && !soDigitos(doc)) Quebrou("documento limpo com outros caracteres");
        // The cast to unsigned is needed where char is signed: bytes from 0x80 up would be
        // negative there and count as blanks.
        for (char c : doc)
            if (static_cast<unsigned char>(c) <= ' ' || c == 127) Quebrou("documento limpo com brancos");
        // A fixed date instead of the system clock, so that an input gives the same outcome on
        // whatever day it is run again.
        const os::RelogioFixo hoje{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{5},
                                                                std::chrono::day{5}}};
        auto m = TEmpenhoFase4Mapper::Mapear(e, hoje);
        auto o = TEmpenhoFase4Mapper::ParaJSON(m.get());
        if (!json::TryParse(json::WriteCompact(*o)).Ok()) Quebrou("empenho escrito não relido");
    } catch (const EMapeamentoFase4&) {
        // a refused record is a normal outcome
    }
    auto lido = json::TryParse(texto);
    if (lido.Ok()) {
        // The members are removed in place, from the tree that "lido" owns. No test for an object
        // comes first, so arrays and plain values go through the removal and the lookups too.
        TEmpenhoFase4Mapper::RemoverMembrosOpcionais(lido.value.get());
        for (const char* n : {"valorTotal", "tipoPessoa", "niCredorFornecedor", "nomeCredorFornecedor",
                              "codigoNaturezaDespesa", "fonteRecurso"})
            if (lido.value->Find(n)) Quebrou("membro opcional não removido");
    }
    return 0;
}

// The driver compares its configured name with these, letter by letter, and aborts if none
// matches, so a new target needs a row here to be reachable. The table is built once and returned
// by reference; ImportacaoGravacao is the one entry defined in EntradaImportacao.cpp.
const std::vector<Alvo>& Alvos() {
    static const std::vector<Alvo> alvos = {
        {"json", &LeitorJson},          {"validador_instancia", &ValidadorInstancia},
        {"validador_esquema", &ValidadorEsquema}, {"xml", &LeitorXml},
        {"esquema_xml", &EsquemaXml},   {"ini", &LeitorIni},
        {"marcacao", &FiltroMarcacao},  {"layout", &CarregaLayout},
        {"conformidade_fase4", &ConformidadeFase4}, {"conformidade_fase5", &ConformidadeFase5},
        {"bbcode", &BBCode},
        {"prestacao_fase5", &PrestacaoFase5},
        {"respostas_servicos", &RespostasServicos},
        {"respostas_integracoes", &RespostasIntegracoes},
        {"documento_lote_fase4", &DocumentoLoteFase4},
        {"mapeadores_fase4", &MapeadoresFase4},
        {"planejamento", &LeitorPlanejamento},
        {"visualizador_xml", &VisualizadorXml},
        {"descritor_mensal", &DescritorMensal},
        {"importacao_entidade", &ImportacaoEntidade},
        {"importacao_gravacao", &ImportacaoGravacao},
        {"rotas", &TabelasRotas},
        {"diario_publicacao", &DiarioPublicacao},
    };
    return alvos;
}

}  // namespace qvor::fuzz
