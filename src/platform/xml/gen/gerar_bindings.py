#!/usr/bin/env python3
"""Generates the typed C++ binding classes of one XML schema module from its declarative file.

The declarative file is JSON:

  {
    "module": "MURAVE_CONTASCORRENTES_2026_A",          # file name of the generated header and source
    "namespace": "qvor::monthly::xml::MURAVE_CONTASCORRENTES_2026_A",
    "integerRead": "lenient" | "strict",                # how integer children and attributes are read
    "insertIndex": "nodes" | "items",                   # optional, default "nodes": what a list's Insert index
                                                        # counts (every child node of the owner, or the items)
    "unprefixed": "default" | "parent",                 # optional, default "default": a child named without a
                                                        # prefix is in the default namespace, or takes the
                                                        # prefix of the element it is created under
    "match": "qualified" | "qualifiedOrLocal",          # optional, default "qualified": how an accessor finds
                                                        # its child: by the qualified name alone, or also a bare
                                                        # name a prefixed child of that local name and a
                                                        # prefixed name a bare child (never across two prefixes)
    "listItems": "unprefixed" | "exact",                # optional, default "unprefixed": list items (element
                                                        # and value lists) are named by the "unprefixed" rule
                                                        # as other children, or created exactly as named (a
                                                        # bare item name stays bare under a prefixed parent)
    "registrations": "baseFirst" | "ownFirst",          # optional, default "baseFirst": a class with a base
                                                        # registers its base's child names before its own, or
                                                        # its own first (the order the wrappers are tried in)
    "classes": [
      {"name": "TXMLCNPJ_t_gen",
       "interface": "IXMLCNPJ_t_gen",                   # optional; default: the name with I for the T
       "base": "TXMLOther_t",                           # optional; a class of the same module
       "children": [
         {"name": "Tipo", "kind": "attribute"},         # text attribute
         {"name": "gen:Numero", "kind": "text"},
         {"name": "gen:Ano", "kind": "integer"},
         {"name": "Tipo", "kind": "integer", "integerRead": "lenient"},   # overrides the module's policy
         {"name": "Codigo", "kind": "unsigned"},
         {"name": "ns3:CodigoLicitacao", "kind": "integer64"},
         {"name": "SubFuncao", "kind": "textlist", "list": "TXMLCodigo_tList"},
         {"name": "NumeroParcela", "kind": "unsignedlist", "list": "TXMLNumeroParcela_tList"},
         {"name": "Outros", "kind": "integerlist", "list": "TXMLIntList"},
         {"name": "gen:CNPJ", "kind": "complex", "class": "TXMLCNPJ_t_gen", "register": "CNPJ"},
         {"name": "ContaCorrente", "kind": "list", "class": "TXMLConta_t", "list": "TXMLConta_tList"},
         {"name": "Legislacao", "kind": "list", "class": "TXMLLei_t", "field": "FLegislacaoLDOInicial"}
       ]}
    ],
    "lists": [{"name": "TXMLConta_tList", "item": "TXMLConta_t"}]   # lists declared without an owner here
  }

A class whose only content is one repeated simple element may instead be declared a value collection:
  {"name": "TXMLNumeroParcelasPagas_t", "values": {"item": "NumeroParcela", "kind": "unsigned"}}
("kind" "text" or "unsigned"): the class wraps its element and offers Add(value), Insert(index, value),
Items(index) and Count() over its children of the item tag; it declares no other children. With "kind" "item"
and a "class" of the module the block is its own list of complex items:
  {"name": "TXMLCredenciamento_t", "values": {"item": "PublicacaoCredenciamento", "kind": "item", "class": "TXMLPublicacao_t"}}
offers Items(index), Add() and Insert(index), each answering the item class, and Count(); the item tag is
created exactly as written and its local name is registered with the item class.

Kinds: "text", "widetext" (the same string type), "integer", "integer64" (signed 64 bits, std::int64_t, read
by the integer policy as "integer"), "unsigned" (unsigned 32 bits, written in decimal
digits, read through a 64-bit conversion keeping the low 32 bits; an empty or non-numeric text raises the
conversion error whatever the module's integer policy), "attribute" (text), "attribute-integer",
"complex" (read accessor only; the child's class is registered under "register", default the element name),
"list" (read accessor only, returning the list view of the children of that name; a "field" names the
collection the element keeps apart from its tag: a second read accessor of that name returns the same view),
"textlist" (read
accessor only, returning the list of the plain text children of that name: add with a text, insert with a
text at an index, the text at an index; the list's name is given under "list" and nothing is registered) and
"unsignedlist" (the same for plain children holding unsigned values) and "integerlist" (the same for plain
children holding signed 32-bit values: add and insert take an int, the item reads strictly as an int; one list
name may serve several children of one kind).

An "integer", "integer64" or "attribute-integer" child may carry its own "integerRead", which overrides the module's.

Every class wraps one element; a read accessor per child and attribute, a write accessor ("Set" + name) per
simple child and attribute. Reading a missing child creates it (the platform node rule).

Usage: gerar_bindings.py ARQUIVO.json PASTA_SAIDA PREFIXO_INCLUDE
writes PASTA_SAIDA/PREFIXO_INCLUDE/<module>.h and .cpp.
"""
import json
import os
import re
import sys

KINDS = {"text", "widetext", "integer", "integer64", "unsigned", "attribute", "attribute-integer", "complex", "list",
         "textlist", "unsignedlist", "integerlist"}
VALUE_LISTS = {"textlist": "qvor::xml::TXMLTextCollection", "unsignedlist": "qvor::xml::TXMLUnsignedCollection",
               "integerlist": "qvor::xml::TXMLIntegerCollection"}
VALUE_CLASSES = {"text": ("qvor::xml::TXMLTextCollection", "std::string_view", "std::string"),
                 "unsigned": ("qvor::xml::TXMLUnsignedCollection", "std::uint32_t", "std::uint32_t")}
CORRESPONDENCIAS = {"qualified": "Qualificado", "qualifiedOrLocal": "QualificadoOuLocal"}
POLITICAS = {"lenient": "Tolerante", "strict": "Estrita"}
INDICES = {"nodes": "Nos", "items": "Itens"}
SIMPLE = {"text", "widetext", "integer", "integer64", "unsigned", "attribute", "attribute-integer"}
# A simple child's accessors: the type read and the type written, the node's reader and writer, whether it is
# an attribute (named as written, no child matching) and whether it is read by the integer policy.
ESCALARES = {
    "text": ("std::string", "std::string_view", "ReadText", "WriteText", False, False),
    "widetext": ("std::string", "std::string_view", "ReadText", "WriteText", False, False),
    "integer": ("int", "int", "ReadInteger", "WriteInteger", False, True),
    "integer64": ("std::int64_t", "std::int64_t", "ReadInteger64", "WriteInteger64", False, True),
    "unsigned": ("std::uint32_t", "std::uint32_t", "ReadUnsigned", "WriteUnsigned", False, False),
    "attribute": ("std::string", "std::string_view", "Attribute", "SetAttribute", True, False),
    "attribute-integer": ("int", "int", "ReadAttributeInteger", "WriteAttributeInteger", True, True),
}
# Names of the platform node class that an accessor must not hide.
RESERVED = {
    "Valido", "Raw", "NodeName", "LocalName", "Prefixo", "NamespaceURI", "Text", "SetText", "ChildNode",
    "FindChild", "AddChild", "InsertChild", "ChildElements", "ChildNodeCount", "ReadText", "WriteText",
    "ReadInteger", "WriteInteger", "ReadInteger64", "WriteInteger64", "HasAttribute", "Attribute", "SetAttribute", "ReadAttributeInteger",
    "WriteAttributeInteger", "ReadUnsigned", "WriteUnsigned", "InsertChildBefore", "InsertChildAfter", "DeclareNamespace", "SetAttributeNS", "RegistrosFilhos", "NomeClasse",
}
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
ELEMENT = re.compile(r"^([A-Za-z_][A-Za-z0-9_.-]*:)?[A-Za-z_][A-Za-z0-9_.-]*$")


class ErroDeclaracao(Exception):
    pass


def falha(arquivo, msg):
    raise ErroDeclaracao(f"{arquivo}: {msg}")


def local(nome):
    return nome.split(":", 1)[-1]


def cstr(s):
    return json.dumps(s, ensure_ascii=True)


def carregar(arquivo):
    with open(arquivo, encoding="utf-8") as f:
        dados = json.load(f)
    for chave in ("module", "namespace", "integerRead", "classes"):
        if chave not in dados:
            falha(arquivo, f"missing key '{chave}'")
    if dados["integerRead"] not in POLITICAS:
        falha(arquivo, "integerRead must be 'lenient' or 'strict'")
    if dados.setdefault("insertIndex", "nodes") not in INDICES:
        falha(arquivo, "insertIndex must be 'nodes' or 'items'")
    if dados.setdefault("unprefixed", "default") not in ("default", "parent"):
        falha(arquivo, "unprefixed must be 'default' or 'parent'")
    if dados.setdefault("match", "qualified") not in CORRESPONDENCIAS:
        falha(arquivo, "match must be 'qualified' or 'qualifiedOrLocal'")
    if dados.setdefault("registrations", "baseFirst") not in ("baseFirst", "ownFirst"):
        falha(arquivo, "registrations must be 'baseFirst' or 'ownFirst'")
    if dados.setdefault("listItems", "unprefixed") not in ("unprefixed", "exact"):
        falha(arquivo, "listItems must be 'unprefixed' or 'exact'")
    if not IDENT.match(dados["module"]):
        falha(arquivo, f"bad module name {dados['module']!r}")
    if not all(IDENT.match(p) for p in dados["namespace"].split("::")):
        falha(arquivo, f"bad namespace {dados['namespace']!r}")
    classes = {}
    for c in dados["classes"]:
        nome = c.get("name", "")
        if not IDENT.match(nome) or not nome.startswith("T"):
            falha(arquivo, f"bad class name {nome!r}")
        if nome in classes:
            falha(arquivo, f"class {nome} declared twice")
        c.setdefault("interface", "I" + nome[1:])
        c.setdefault("children", [])
        if "values" in c:
            v = c["values"]
            if c["children"] or "base" in c:
                falha(arquivo, f"{nome}: a value collection declares no children and no base")
            if v.get("kind") not in VALUE_CLASSES and v.get("kind") != "item" or not ELEMENT.match(v.get("item", "")):
                falha(arquivo, f"{nome}: values needs an item element and a kind 'text', 'unsigned' or 'item'")
            if (v.get("kind") == "item") != ("class" in v):
                falha(arquivo, f"{nome}: a value collection names a class exactly when its kind is 'item'")
        classes[nome] = c
    for c in classes.values():
        v = c.get("values")
        if v and v["kind"] == "item" and v["class"] not in classes:
            falha(arquivo, f"{c['name']}: item class {v['class']!r} is not a class of this module")
    listas = {}
    listas_texto = {}
    for l in dados.get("lists", []):
        listas[l["name"]] = l["item"]
    for c in classes.values():
        if "base" in c and c["base"] not in classes:
            falha(arquivo, f"{c['name']}: base {c['base']} is not a class of this module")
        vistos = set()
        for f in c["children"]:
            nome = f.get("name", "")
            kind = f.get("kind")
            if kind not in KINDS:
                falha(arquivo, f"{c['name']}.{nome}: unknown kind {kind!r}")
            if not ELEMENT.match(nome):
                falha(arquivo, f"{c['name']}: bad element name {nome!r}")
            if kind.startswith("attribute") and ":" in nome:
                falha(arquivo, f"{c['name']}.{nome}: attributes carry no prefix")
            acc = f.setdefault("accessor", local(nome).replace("-", "_").replace(".", "_"))
            if not IDENT.match(acc) or acc in RESERVED or ("Set" + acc) in RESERVED:
                falha(arquivo, f"{c['name']}.{nome}: accessor name {acc!r} not allowed")
            if acc in vistos:
                falha(arquivo, f"{c['name']}: accessor {acc} twice")
            vistos.add(acc)
            if "integerRead" in f:
                if kind not in ("integer", "integer64", "attribute-integer"):
                    falha(arquivo, f"{c['name']}.{nome}: integerRead applies to integer children only")
                if f["integerRead"] not in POLITICAS:
                    falha(arquivo, f"{c['name']}.{nome}: integerRead must be 'lenient' or 'strict'")
            if kind in VALUE_LISTS:
                lista = f.get("list", "")
                if not IDENT.match(lista) or not lista.startswith("T"):
                    falha(arquivo, f"{c['name']}.{nome}: a {kind} needs a list name beginning with T")
                if lista in classes or lista in listas:
                    falha(arquivo, f"{c['name']}.{nome}: list name {lista} already names a class or list")
                if listas_texto.get(lista, kind) != kind:
                    falha(arquivo, f"{c['name']}.{nome}: list name {lista} declared with two item kinds")
                listas_texto[lista] = kind
            if kind in ("complex", "list"):
                if f.get("class") not in classes:
                    falha(arquivo, f"{c['name']}.{nome}: class {f.get('class')!r} is not a class of this module")
                f.setdefault("register", nome)
            if "field" in f:
                campo = f["field"]
                if kind != "list":
                    falha(arquivo, f"{c['name']}.{nome}: only a list keeps its collection in a field")
                if not IDENT.match(campo) or campo in RESERVED or campo in vistos:
                    falha(arquivo, f"{c['name']}.{nome}: field name {campo!r} not allowed")
                vistos.add(campo)
            if kind == "list":
                f.setdefault("list", f["class"] + "List")
                if listas.get(f["list"], f["class"]) != f["class"]:
                    falha(arquivo, f"list {f['list']} declared with two item classes")
                listas[f["list"]] = f["class"]
    for nome, item in listas.items():
        if item not in classes:
            falha(arquivo, f"list {nome}: item class {item!r} is not a class of this module")
        if nome in listas_texto:
            falha(arquivo, f"list {nome} declared both as a text list and as a list of {item}")
    dados["_classes"] = classes
    dados["_listas"] = listas
    dados["_listas_texto"] = listas_texto
    return dados


def ordem(dados):
    """Classes with their bases first, otherwise in declaration order."""
    classes = dados["_classes"]
    feitas, r = set(), []

    def visita(nome, pilha=()):
        if nome in feitas:
            return
        if nome in pilha:
            raise ErroDeclaracao(f"base cycle at {nome}")
        base = classes[nome].get("base")
        if base:
            visita(base, pilha + (nome,))
        feitas.add(nome)
        r.append(classes[nome])

    for c in dados["classes"]:
        visita(c["name"])
    return r


def todos_filhos(dados, c):
    base = c.get("base")
    herdados = todos_filhos(dados, dados["_classes"][base]) if base else []
    return herdados + c["children"]


def gerar(dados, fonte):
    mod = dados["module"]
    ns = dados["namespace"]
    def nome_el(el):
        # the element's name as the accessor asks for it
        if dados["unprefixed"] == "parent" and ":" not in el:
            return f"qvor::xml::NomeComPrefixoDoPai(qvor::xml::TXMLNode(no_), {cstr(el)})"
        return cstr(el)

    def nome_item(el):
        # a list's item name: by the children's rule, or exactly as declared
        return cstr(el) if dados["listItems"] == "exact" else nome_el(el)

    # the way an accessor finds its child, as a trailing argument of the node call (none: by qualified name)
    achar = "" if dados["match"] == "qualified" else ", qvor::xml::Correspondencia::" + CORRESPONDENCIAS[dados["match"]]
    modo = "" if dados["insertIndex"] == "nodes" else ", qvor::xml::IndiceInsercao::" + INDICES[dados["insertIndex"]]

    def politica(f):
        return "qvor::xml::LeituraInteiro::" + POLITICAS[f.get("integerRead", dados["integerRead"])]
    h, cpp = [], []
    aviso = f"// Generated by the binding generator from {os.path.basename(fonte)}; edit that file, not this one."
    h += [aviso, "#pragma once", "", "#include <cstdint>", "#include <span>", "#include <string>", "#include <string_view>", "",
          '#include "platform/xml/Documento.h"']
    if dados["_listas_texto"] or any("values" in c and c["values"]["kind"] != "item" for c in dados["classes"]):
        h.append('#include "platform/xml/ColecaoTexto.h"')
    h += ["", f"namespace {ns} {{", ""]
    for c in dados["classes"]:
        h.append(f"class {c['name']};")
    h.append("")
    for nome, item in dados["_listas"].items():
        h.append(f"using {nome} = qvor::xml::TXMLNodeCollection<{item}>;")
        h.append(f"using I{nome[1:]} = {nome};")
    for nome, kind in dados["_listas_texto"].items():
        h.append(f"using {nome} = {VALUE_LISTS[kind]};")
        h.append(f"using I{nome[1:]} = {nome};")
    h.append("")
    for c in ordem(dados):
        nome = c["name"]
        base = c.get("base") or "qvor::xml::TXMLNode"
        h.append(f"class {nome} : public {base} {{")
        h.append("public:")
        h.append(f"    static constexpr const char* NomeClasse = {cstr(nome)};")
        h.append(f"    using {base}::{base.split('::')[-1]};")
        h.append("    explicit " + nome + "(qvor::xml::TXMLNode no) : " + base + "(no.Raw()) {}")
        h.append("    static std::span<const qvor::xml::RegistroFilho> RegistrosFilhos();")
        leituras, escritas = [], []
        if "values" in c and c["values"]["kind"] == "item":
            cl = c["values"]["class"]
            item = cstr(c["values"]["item"])
            itens = f"qvor::xml::TXMLNodeCollection<{cl}>(qvor::xml::TXMLNode(no_), {item}{modo})"
            leituras += [
                (f"{cl} Items(std::size_t indice) const;",
                 f"{cl} {nome}::Items(std::size_t indice) const {{ return {itens}.Items(indice); }}"),
                (f"{cl} Add() const;", f"{cl} {nome}::Add() const {{ return {itens}.Add(); }}"),
                (f"{cl} Insert(std::size_t indice) const;",
                 f"{cl} {nome}::Insert(std::size_t indice) const {{ return {itens}.Insert(indice); }}"),
                ("std::size_t Count() const;", f"std::size_t {nome}::Count() const {{ return {itens}.Count(); }}"),
            ]
        elif "values" in c:
            col, arg, res = VALUE_CLASSES[c["values"]["kind"]]
            item = cstr(c["values"]["item"])
            valores = f"{col}(qvor::xml::TXMLNode(no_), {item}{modo})"
            leituras += [
                (f"qvor::xml::TXMLNode Add({arg} valor) const;",
                 f"qvor::xml::TXMLNode {nome}::Add({arg} valor) const {{ return {valores}.Add(valor); }}"),
                (f"qvor::xml::TXMLNode Insert(std::size_t indice, {arg} valor) const;",
                 f"qvor::xml::TXMLNode {nome}::Insert(std::size_t indice, {arg} valor) const {{ return {valores}.Insert(indice, valor); }}"),
                (f"{res} Items(std::size_t indice) const;",
                 f"{res} {nome}::Items(std::size_t indice) const {{ return {valores}.Items(indice); }}"),
                ("std::size_t Count() const;",
                 f"std::size_t {nome}::Count() const {{ return {valores}.Count(); }}"),
            ]
        for f in c["children"]:
            k, acc, el = f["kind"], f["accessor"], f["name"]
            if k in ESCALARES:
                lido, escrito, ler, escrever, atributo, com_politica = ESCALARES[k]
                chave = cstr(el) if atributo else nome_el(el)
                fim = "" if atributo else achar
                extra = f", {politica(f)}" if com_politica else ""
                leituras.append((f"{lido} {acc}() const;",
                                 f"{lido} {nome}::{acc}() const {{ return qvor::xml::TXMLNode(no_).{ler}({chave}{extra}{fim}); }}"))
                escritas.append((f"void Set{acc}({escrito} valor) const;",
                                 f"void {nome}::Set{acc}({escrito} valor) const {{ qvor::xml::TXMLNode(no_).{escrever}({chave}, valor{fim}); }}"))
            elif k == "complex":
                cl = f["class"]
                leituras.append((f"{cl} {acc}() const;",
                                 f"{cl} {nome}::{acc}() const {{ return qvor::xml::ComoFilho<{cl}>(*this, qvor::xml::TXMLNode(no_).ChildNode({nome_el(el)}{achar})); }}"))
            elif k in ("list",) or k in VALUE_LISTS:
                lc = f["list"]
                if "field" in f:
                    campo = f["field"]
                    leituras.append((f"{lc} {campo}() const;",
                                     f"{lc} {nome}::{campo}() const {{ return {lc}(qvor::xml::TXMLNode(no_), {nome_item(el)}{modo}); }}"))
                    leituras.append((f"{lc} {acc}() const;", f"{lc} {nome}::{acc}() const {{ return {campo}(); }}"))
                else:
                    leituras.append((f"{lc} {acc}() const;",
                                     f"{lc} {nome}::{acc}() const {{ return {lc}(qvor::xml::TXMLNode(no_), {nome_item(el)}{modo}); }}"))
        for decl, _ in leituras + escritas:
            h.append("    " + decl)
        h.append("};")
        h.append(f"using {c['interface']} = {nome};")
        h.append("")
        filhos = todos_filhos(dados, c)
        if dados["registrations"] == "ownFirst":
            filhos = c["children"] + filhos[: len(filhos) - len(c["children"])]
        regs = [f for f in filhos if f["kind"] in ("complex", "list")]
        if "values" in c and c["values"]["kind"] == "item":
            regs = [{"register": local(c["values"]["item"]), "class": c["values"]["class"]}]
        if regs:
            cpp.append(f"static const qvor::xml::RegistroFilho k{nome}Registros[] = {{")
            for f in regs:
                cpp.append(f"    {{{cstr(f['register'])}, {cstr(f['class'])}}},")
            cpp.append("};")
            cpp.append(f"std::span<const qvor::xml::RegistroFilho> {nome}::RegistrosFilhos() {{ return k{nome}Registros; }}")
        else:
            cpp.append(f"std::span<const qvor::xml::RegistroFilho> {nome}::RegistrosFilhos() {{ return {{}}; }}")
        for _, defin in leituras + escritas:
            cpp.append(defin)
        cpp.append("")
    h.append(f"}}  // namespace {ns}")
    return h, cpp


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    fonte, saida, prefixo = argv[1], argv[2], argv[3]
    try:
        dados = carregar(fonte)
        h, cpp = gerar(dados, fonte)
    except (ErroDeclaracao, KeyError, ValueError) as e:
        print(f"binding generator: {e}", file=sys.stderr)
        return 1
    pasta = os.path.join(saida, prefixo)
    os.makedirs(pasta, exist_ok=True)
    mod = dados["module"]
    inc = f"{prefixo}/{mod}.h" if prefixo else f"{mod}.h"
    aviso = f"// Generated by the binding generator from {os.path.basename(fonte)}; edit that file, not this one."
    corpo_cpp = [aviso, f'#include "{inc}"', "", f"namespace {dados['namespace']} {{", ""] + cpp + [
        f"}}  // namespace {dados['namespace']}"]
    for nome, linhas in ((mod + ".h", h), (mod + ".cpp", corpo_cpp)):
        texto = "\n".join(linhas) + "\n"
        destino = os.path.join(pasta, nome)
        # Rewrite only when changed, so that dependants are not rebuilt for nothing (the stamp is renewed).
        if os.path.exists(destino):
            with open(destino, encoding="utf-8") as f:
                if f.read() == texto:
                    os.utime(destino, None)
                    continue
        with open(destino + ".tmp", "w", encoding="utf-8") as f:
            f.write(texto)
        os.replace(destino + ".tmp", destino)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
