// The XML-schema coverage walker on a schema of its own: which declarations and values the files leave
// unused, and which of them head the list (what an unused element holds is implied by it, while a member
// of a type that a used element has stays on the list).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cobertura/CoberturaEsquema.h"

using namespace qvor;
namespace fs = std::filesystem;

namespace {

// A creditor with a telephone (a type only it has) and bank accounts (a type the document's own account
// shares), a situation whose kind the creditor and the document share, and a kind only the creditor has.
constexpr const char* kEsquema = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns="urn:t" targetNamespace="urn:t" elementFormDefault="qualified">
  <xs:simpleType name="Situacao_t"><xs:restriction base="xs:string">
    <xs:enumeration value="A"/><xs:enumeration value="B"/></xs:restriction></xs:simpleType>
  <xs:simpleType name="Tipo_t"><xs:restriction base="xs:string">
    <xs:enumeration value="X"/><xs:enumeration value="Y"/></xs:restriction></xs:simpleType>
  <xs:complexType name="Telefone_t"><xs:sequence>
    <xs:element name="DDD" type="xs:string"/><xs:element name="Numero" type="xs:string"/></xs:sequence></xs:complexType>
  <xs:complexType name="Conta_t"><xs:sequence>
    <xs:element name="Banco" type="xs:string"/><xs:element name="Digito" type="xs:string" minOccurs="0"/></xs:sequence></xs:complexType>
  <xs:complexType name="Credor_t"><xs:sequence>
    <xs:element name="Nome" type="xs:string"/>
    <xs:element name="Telefone" type="Telefone_t" minOccurs="0"/>
    <xs:element name="Conta" type="Conta_t" minOccurs="0" maxOccurs="unbounded"/>
    <xs:element name="Situacao" type="Situacao_t" minOccurs="0"/>
    <xs:element name="Tipo" type="Tipo_t" minOccurs="0"/>
  </xs:sequence></xs:complexType>
  <xs:element name="Documento"><xs:complexType><xs:sequence>
    <xs:element name="Credor" type="Credor_t" minOccurs="0" maxOccurs="unbounded"/>
    <xs:element name="ContaPropria" type="Conta_t" minOccurs="0"/>
    <xs:element name="Situacao" type="Situacao_t" minOccurs="0"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";

struct Resultado {
    std::vector<std::string> naoUsados, noTopo;
};

Resultado Percorre(const std::string& corpo, const std::string& nome) {
    const fs::path pasta = fs::temp_directory_path() / ("cobertura-esquema-" + nome);
    fs::create_directories(pasta);
    std::ofstream(pasta / "t.xsd") << kEsquema;
    std::ofstream(pasta / "d.xml") << R"(<?xml version="1.0"?><Documento xmlns="urn:t">)" << corpo << "</Documento>";
    test::CoberturaEsquema c;
    c.CarregaRaiz(pasta / "t.xsd");
    EXPECT_TRUE(c.Registra(pasta / "d.xml")) << nome;
    Resultado r{c.NaoUsados(), c.NaoUsadosNoTopo()};
    fs::remove_all(pasta);
    return r;
}

TEST(CoberturaEsquema, SoODeclaradoMaisAltoSemUsoEntraNaLista) {
    struct Caso {
        const char* nome;
        std::string corpo;
        std::vector<std::string> noTopo;
    };
    const std::vector<Caso> casos = {
        // an empty document: its three children head the list, everything below them is implied
        {"empty", "", {"Documento/ContaPropria", "Documento/Credor", "Documento/Situacao"}},
        // a creditor with its name only: its unused members head the list, not the telephone's children nor
        // the kind's values; the account's children and the situation's values stay listed through the
        // document's own account and situation, which are unused too, so they are implied as well
        {"creditor's name",
         "<Credor><Nome>a</Nome></Credor>",
         {"Credor_t/Conta", "Credor_t/Situacao", "Credor_t/Telefone", "Credor_t/Tipo", "Documento/ContaPropria",
          "Documento/Situacao"}},
        // a member unused while its parent is used is still listed: the telephone without its number, the
        // document's account without its check digit (though the creditor has no account), the situation's
        // value B (though the creditor's situation is unused), the kind's value Y
        {"parent used",
         "<Credor><Nome>a</Nome><Telefone><DDD>11</DDD></Telefone><Tipo>X</Tipo></Credor>"
         "<ContaPropria><Banco>1</Banco></ContaPropria><Situacao>A</Situacao>",
         {"Conta_t/Digito", "Credor_t/Conta", "Credor_t/Situacao", "Situacao_t=B", "Telefone_t/Numero", "Tipo_t=Y"}},
        // everything used
        {"all",
         "<Credor><Nome>a</Nome><Telefone><DDD>11</DDD><Numero>1</Numero></Telefone>"
         "<Conta><Banco>1</Banco><Digito>2</Digito></Conta><Situacao>B</Situacao><Tipo>Y</Tipo></Credor>"
         "<Credor><Nome>b</Nome><Tipo>X</Tipo></Credor><Situacao>A</Situacao><ContaPropria><Banco>1</Banco></ContaPropria>",
         {}},
    };
    for (size_t k = 0; k < casos.size(); ++k) {
        const Resultado r = Percorre(casos[k].corpo, std::to_string(k));
        EXPECT_EQ(r.noTopo, casos[k].noTopo) << casos[k].nome;
        // the topmost list is a part of the whole one
        for (const auto& x : r.noTopo)
            EXPECT_TRUE(std::find(r.naoUsados.begin(), r.naoUsados.end(), x) != r.naoUsados.end()) << casos[k].nome << ": " << x;
    }
    // the whole list of the empty document: every declaration and value below the root
    EXPECT_EQ(Percorre("", "whole").naoUsados,
              (std::vector<std::string>{"Conta_t/Banco", "Conta_t/Digito", "Credor_t/Conta", "Credor_t/Nome", "Credor_t/Situacao",
                                        "Credor_t/Telefone", "Credor_t/Tipo", "Documento/ContaPropria", "Documento/Credor",
                                        "Documento/Situacao", "Situacao_t=A", "Situacao_t=B", "Telefone_t/DDD",
                                        "Telefone_t/Numero", "Tipo_t=X", "Tipo_t=Y"}));
}

}  // namespace
