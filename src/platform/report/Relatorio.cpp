/*
 * Builds and walks the report model: a report owns bands and groups, and bands own items, which
 * may hold children. The functions that add return a reference to the stored object for the caller
 * to fill in. Unit changes and item searches go through TodasBandas, which also reaches the bands
 * inside groups. FonteDataset adapts a dataset to the report's record and value calls, and can put
 * its position back afterwards.
 */
#include "platform/report/Relatorio.h"

#include "platform/db/Dataset.h"

#include <algorithm>
#include <utility>

namespace qvor::report {

// The reference lasts until filhos grows again, since a vector may move its elements.
Item& Item::Adiciona(TipoItem t) {
    filhos.emplace_back();
    filhos.back().tipo = t;
    return filhos.back();
}

namespace {
// Puts an item at its place: top, left, width and height.
Item& Coloca(Item& i, double topo, double esquerda, double largura, double altura) {
    i.topo = topo;
    i.esquerda = esquerda;
    i.largura = largura;
    i.altura = altura;
    return i;
}
}  // namespace

Item& Item::Adiciona(TipoItem t, double topo, double esquerda, double largura, double altura) {
    return Coloca(Adiciona(t), topo, esquerda, largura, altura);
}

Item& Banda::Adiciona(TipoItem t) {
    itens.emplace_back();
    itens.back().tipo = t;
    return itens.back();
}

Item& Banda::Adiciona(TipoItem t, double topo, double esquerda, double largura, double altura) {
    return Coloca(Adiciona(t), topo, esquerda, largura, altura);
}

Banda& Relatorio::AdicionaBanda(TipoBanda tipo, double altura) {
    // A type already present only gets the new height; its items stay, and no second band is
    // added.
    if (Banda* b = BandaDe(tipo)) {
        b->altura = altura;
        return *b;
    }
    Banda b;
    b.tipo = tipo;
    b.altura = altura;
    bandas.push_back(std::move(b));
    return bandas.back();
}

Banda* Relatorio::BandaDe(TipoBanda tipo) {
    for (Banda& b : bandas)
        if (b.tipo == tipo) return &b;
    return nullptr;
}

const Banda* Relatorio::BandaDe(TipoBanda tipo) const {
    for (const Banda& b : bandas)
        if (b.tipo == tipo) return &b;
    return nullptr;
}

Grupo& Relatorio::AdicionaGrupo(const std::string& nome, const std::string& campo) {
    Grupo& g = grupos.emplace_back();
    g.nome = nome;
    g.campo = campo;
    return g;
}

Grupo* Relatorio::GrupoDe(const std::string& nome) {
    for (Grupo& g : grupos)
        if (g.nome == nome) return &g;
    return nullptr;
}

void Relatorio::DefineOrientacao(Orientacao o) {
    // Taken from the smaller and larger side, not swapped, so a repeated call changes nothing: 210
    // x 297 in landscape becomes 297 x 210.
    double menor = std::min(larguraPapelMm, alturaPapelMm);
    double maior = std::max(larguraPapelMm, alturaPapelMm);
    orientacao = o;
    larguraPapelMm = o == Orientacao::Retrato ? menor : maior;
    alturaPapelMm = o == Orientacao::Retrato ? maior : menor;
}

double Relatorio::LarguraPapel() const { return DeMm(larguraPapelMm); }
double Relatorio::AlturaPapel() const { return DeMm(alturaPapelMm); }

namespace {
void Converte(Item& i, double f) {
    i.topo *= f;
    i.esquerda *= f;
    i.largura *= f;
    i.altura *= f;
    for (Item& c : i.filhos) Converte(c, f);
}
// Each item comes before its children. The pointers lead into the vectors and go stale once those
// change.
void Coleta(std::vector<Item>& itens, std::vector<Item*>& saida) {
    for (Item& i : itens) {
        saida.push_back(&i);
        Coleta(i.filhos, saida);
    }
}
}  // namespace

void Relatorio::MudaUnidade(Unidade u) {
    // The factor depends only on the target, so without this test a repeated call would scale
    // again. To inches, 50.8 mm becomes 2; paper sizes stay in millimetres.
    if (u == unidade) return;
    double f = u == Unidade::Polegada ? 1.0 / 25.4 : 25.4;
    for (Banda* b : TodasBandas(*this)) {
        b->altura *= f;
        for (Item& i : b->itens) Converte(i, f);
    }
    unidade = u;
}

std::vector<Banda*> TodasBandas(Relatorio& r) {
    std::vector<Banda*> v;
    for (Banda& b : r.bandas) v.push_back(&b);
    for (Grupo& g : r.grupos) {
        v.push_back(&g.cabecalho);
        v.push_back(&g.rodape);
    }
    return v;
}

std::vector<Item*> TodosItens(Banda& b) {
    std::vector<Item*> r;
    Coleta(b.itens, r);
    return r;
}

// First match in the order of TodasBandas, children included; an empty name finds the first
// unnamed item.
Item* ProcuraItem(Relatorio& r, const std::string& nome) {
    for (Banda* b : TodasBandas(r))
        for (Item* i : TodosItens(*b))
            if (i->nome == nome) return i;
    return nullptr;
}

int FonteDataset::Registros() { return ds_.IsOpen() ? ds_.RecordCount() : 0; }

// registro counts from 0, RecNo from 1.
void FonteDataset::Posiciona(int registro) { ds_.SetRecNo(registro + 1); }

ValorCampo FonteDataset::Valor(const std::string& campo) {
    ValorCampo v;
    db::Field* f = ds_.FindField(campo);
    // An unknown field and a NULL one look the same to the caller.
    if (!f || f->IsNull()) return v;
    v.nulo = false;
    switch (f->Type()) {
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::BigInt:
        v.numerico = v.inteiro = true;
        v.numero = static_cast<double>(f->AsInt64());
        break;
    case db::FieldType::Float:
        v.numerico = true;
        v.numero = f->AsFloat();
        break;
    case db::FieldType::Decimal:
        v.numerico = true;
        v.numero = f->AsDecimal().ToDouble();
        break;
    case db::FieldType::Date:
        // Dates and times fill numero but leave numerico as it was.
        v.tempo = ValorCampo::Tempo::Data;
        v.numero = f->AsDate();
        break;
    case db::FieldType::Time:
        v.tempo = ValorCampo::Tempo::Hora;
        v.numero = f->AsDateTime();
        break;
    case db::FieldType::DateTime:
        v.tempo = ValorCampo::Tempo::DataHora;
        v.numero = f->AsDateTime();
        break;
    default:
        break;
    }
    v.texto = f->AsString();
    return v;
}

int FonteDataset::Posicao() { return ds_.IsOpen() ? ds_.RecNo() : 0; }

void FonteDataset::Restaura(int posicao) {
    // Posicao gives 0 for a closed dataset; this test ignores that value, as it does a position
    // past the last record.
    if (ds_.IsOpen() && posicao > 0 && posicao <= ds_.RecordCount()) ds_.SetRecNo(posicao);
}

}  // namespace qvor::report
