// The entry points the fuzz targets and the replay test share: each takes any bytes, runs one reader of
// outside data (and what naturally follows it: writers, validation) and must never crash, hang or leak.
// An expected refusal (a parse error, a validation error) is a normal outcome; only a broken invariant
// aborts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qvor::fuzz {

using Entrada = int (*)(const std::uint8_t* dados, std::size_t tamanho);

int LeitorJson(const std::uint8_t* dados, std::size_t tamanho);         // reader and the three writers
int ValidadorInstancia(const std::uint8_t* dados, std::size_t tamanho); // a document against fixed schemas
int ValidadorEsquema(const std::uint8_t* dados, std::size_t tamanho);   // a schema, checked and applied
int LeitorXml(const std::uint8_t* dados, std::size_t tamanho);          // reader, tree walk, writer
int EsquemaXml(const std::uint8_t* dados, std::size_t tamanho);         // schema validation of a text
int VisualizadorXml(const std::uint8_t* dados, std::size_t tamanho);    // the XML viewer's parse check and schema reference
int DescritorMensal(const std::uint8_t* dados, std::size_t tamanho);    // the entity of a monthly package file's head
int LeitorIni(const std::uint8_t* dados, std::size_t tamanho);          // INI reader and writer
int FiltroMarcacao(const std::uint8_t* dados, std::size_t tamanho);     // the message mark-up filter
int CarregaLayout(const std::uint8_t* dados, std::size_t tamanho);      // the report-layout loader
int ConformidadeFase4(const std::uint8_t* dados, std::size_t tamanho); // the Fase 4 rules of the five kinds
int ConformidadeFase5(const std::uint8_t* dados, std::size_t tamanho); // the Fase 5 rules of the five kinds
int BBCode(const std::uint8_t* dados, std::size_t tamanho);            // a service message to rich text
int PrestacaoFase5(const std::uint8_t* dados, std::size_t tamanho);    // a QEL accountability answer validated
int RespostasServicos(const std::uint8_t* dados, std::size_t tamanho); // QEL pings, a consult answer stored
int RespostasIntegracoes(const std::uint8_t* dados, std::size_t tamanho); // SOAP web-service and ZJK answers read
int DocumentoLoteFase4(const std::uint8_t* dados, std::size_t tamanho); // a stored batch document's codes and display
int MapeadoresFase4(const std::uint8_t* dados, std::size_t tamanho);    // registration texts through the Ajuste/Empenho mappers
int ImportacaoEntidade(const std::uint8_t* dados, std::size_t tamanho);    // another body's document prepared and parse-checked on its copy
int ImportacaoGravacao(const std::uint8_t* dados, std::size_t tamanho);    // the import's confirm on the engine: what it stores
int LeitorPlanejamento(const std::uint8_t* dados, std::size_t tamanho); // a planning document into the viewer's tables
int TabelasRotas(const std::uint8_t* dados, std::size_t tamanho);      // the kernel's route tables: connected or not
int DiarioPublicacao(const std::uint8_t* dados, std::size_t tamanho);  // a publishing journal a stopped run left

struct Alvo {
    const char* nome;  // also the folder of its seeds under tests/fuzz/corpus
    Entrada entrada;
};
const std::vector<Alvo>& Alvos();

}  // namespace qvor::fuzz
