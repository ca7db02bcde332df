/*
 * Keeps report layout variants in RB_RELATORIOS and loads the default one into a report.
 * TArmazemLayouts builds the SQL; its reads and simple changes go through NumaTransacao, while
 * Inclui holds its own transaction because it may run two statements. CarregarLayoutPadrao asks
 * the store for the marked rows, settles on one, fetches its bytes by key and ends in the virtual
 * AposCarregar, where the grid class may add footer labels. The variant given at construction
 * decides whether statements carry the partition filter. Form and component names are upper-cased
 * both when written and when searched.
 */
#include "shell/relatorios/UdmRelatorios.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/Caminho.h"
#include "platform/report/LayoutJson.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/Interacao.h"
#include "shell/relatorios/TextoRelatorios.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace qvor::shell::relatorios {

namespace {

using os::Maiusculas;

db::Connection& Conexao(const ContextoRelatorios& ctx) {
    if (!ctx.conexao) throw std::runtime_error("Conexão com a base de dados não informada.");
    return *ctx.conexao;
}

// One statement in a transaction of its own, committed once `corpo` has run on the query.
template <class Corpo>
void NumaTransacao(const ContextoRelatorios& ctx, const char* nome, const std::string& sql, Corpo&& corpo) {
    // Throws before any transaction exists when the context has no connection.
    db::Connection& con = Conexao(ctx);
    db::Transaction tr(con);
    db::TransactionGuard g(tr);
    db::Query q(con, nome);
    q.SetTransaction(&tr);
    q.SetSQL(sql);
    // An exception from `corpo` leaves here without reaching Commit. Results must be copied out
    // inside `corpo`, since the query ends with this function.
    corpo(q);
    g.Commit();
}

}  // namespace

std::string LinhaLayout::DataHora() const {
    int a, m, d, h, mi, s, ms;
    db::DecodeDate(modificado, a, m, d);
    db::DecodeTime(modificado, h, mi, s, ms);
    char buf[32];
    // Seconds are dropped, not rounded: 5 March 2024 at 14:07:59 gives "05/03/2024 14:07".
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d", d, m, a, h, mi);
    return buf;
}

std::string CortaNome(const std::string& nome) {
    // 60 characters of UTF-8 text (a character's continuation bytes stay with it).
    std::size_t pos = 0;
    // Counts characters while `pos` counts bytes: sixty "é" are kept whole as 120 bytes, and the
    // cut never falls inside a character.
    int n = 0;
    while (pos < nome.size() && n < 60) {
        ++pos;
        while (pos < nome.size() && (static_cast<unsigned char>(nome[pos]) & 0xC0) == 0x80) ++pos;
        ++n;
    }
    return nome.substr(0, pos);
}

std::optional<std::string> PedeNomeRelatorio(const std::string& prompt, const std::string& inicial) {
    for (;;) {
        auto r = InteracaoAtual().PedeTexto("Gerador de Relatórios", prompt, inicial);
        if (!r) return std::nullopt;
        // Trimming serves only to detect a blank answer; the name returned keeps its outer spaces.
        // After a refusal the box opens again with `inicial`, not with what was typed.
        if (!Apara(*r).empty()) return CortaNome(*r);
        MostraDialogoPadrao("Nome de Relatório Inválido", ui::TipoDialogo::Aviso, {ui::Botao::OK}, ui::Botao::OK,
                            "Validação");
    }
}

// Drops the symbols without putting anything in their place and keeps spaces: "Receita/Despesa
// (2024)" becomes "ReceitaDespesa 2024".
std::string SemSimbolos(const std::string& nome) {
    static const std::string simbolos = ",.:/*-\"()[]{}|";
    static const std::string agudo = "\xC2\xB4";   // ´
    std::string r;
    for (std::size_t i = 0; i < nome.size(); ++i) {
        // The acute accent is two bytes in UTF-8, so it is compared as a sequence; listing its
        // bytes among `simbolos` would also damage other characters that contain one of them.
        if (nome.compare(i, agudo.size(), agudo) == 0) {
            i += agudo.size() - 1;
            continue;
        }
        if (simbolos.find(nome[i]) != std::string::npos) continue;
        r += nome[i];
    }
    return r;
}

// The context is kept by reference, so it must outlive this object.
TArmazemLayouts::TArmazemLayouts(const ContextoRelatorios& ctx, VarianteLayouts variante)
    : ctx_(ctx), variante_(variante) {}

// The clause is always appended to an existing WHERE condition, hence "AND"; for grids it is empty
// and statements reach the rows of every partition.
std::string TArmazemLayouts::Particao() const {
    return variante_ == VarianteLayouts::Relatorios ? ctx_.Filtro("", "AND") : std::string();
}

std::vector<LinhaLayout> TArmazemLayouts::Consulta(const std::string& formulario, const std::string& componente,
                                                   bool padroes) {
    std::string sql = "SELECT * FROM RB_RELATORIOS WHERE PASTA = 0 AND FORMULARIO =:FORM AND COMPONENTE =:REPORT";
    if (padroes) sql += variante_ == VarianteLayouts::Relatorios ? " AND PADRAO = 'S' " : " AND PADRAO = 'S'";
    else if (variante_ == VarianteLayouts::Relatorios) sql += " ";
    sql += Particao();
    std::vector<LinhaLayout> r;
    NumaTransacao(ctx_, "qryRelatorios", sql, [&](db::Query& q) {
        // Inclui stores both names in upper case as well; changing the case on one side only could
        // leave stored variants unfound.
        q.ParamByName("FORM").SetString(Maiusculas(formulario));
        q.ParamByName("REPORT").SetString(Maiusculas(componente));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            LinhaLayout l;
            l.pk = q.FieldByName("PK_RB_RELATORIOS").AsInt64();
            l.codigo = q.FieldByName("CODIGO").AsInteger();
            l.nome = q.FieldByName("NOME").AsString();
            l.modificado = q.FieldByName("MODIFICADO").AsDateTime();
            l.padrao = q.FieldByName("PADRAO").AsString();
            l.protegido = !q.FieldByName("CHAVE_BRESANTO").IsNull();
            // The template is read here only to describe its format; the row keeps no bytes, and
            // Layout fetches them later by key.
            l.formatoEstranho = report::DescricaoFormatoLayout(q.FieldByName("LAYOUT").AsBytes());
            r.push_back(std::move(l));
        }
        q.Close();
    });
    // In name order as a reader sorts names (accents and capitals do not put a name after "Z"); equal names by key.
    QCollator ordem{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(r.begin(), r.end(), [&ordem](const LinhaLayout& a, const LinhaLayout& b) {
        const int c = ordem.compare(QString::fromStdString(a.nome), QString::fromStdString(b.nome));
        if (c != 0) return c < 0;
        // The collator can rate two different spellings as equal; byte order then decides, and the
        // key only separates identical names, so the order is repeatable.
        return a.nome != b.nome ? a.nome < b.nome : a.pk < b.pk;
    });
    return r;
}

std::vector<LinhaLayout> TArmazemLayouts::Lista(const std::string& formulario, const std::string& componente) {
    return Consulta(formulario, componente, false);
}

std::vector<LinhaLayout> TArmazemLayouts::Padroes(const std::string& formulario, const std::string& componente) {
    return Consulta(formulario, componente, true);
}

std::string TArmazemLayouts::Layout(int64_t pk) {
    std::string bytes;
    NumaTransacao(ctx_, "qryLayout", "SELECT LAYOUT FROM RB_RELATORIOS WHERE PK_RB_RELATORIOS = :PK " + Particao(),
                  [&](db::Query& q) {
                      q.ParamByName("PK").SetInteger(pk);
                      q.Open();
                      // A key outside the current partition's filter gives this same error as a
                      // key that does not exist.
                      if (q.IsEmpty()) throw std::runtime_error("Relatório não encontrado.");
                      bytes = q.FieldByName("LAYOUT").AsBytes();
                      q.Close();
                  });
    return bytes;
}

// `parametros` must set every parameter of the statement, as it is executed right after. The
// number of rows affected is not looked at, so a key that matches nothing is not reported here,
// unlike in Layout.
void TArmazemLayouts::Executa(const std::string& sql, const std::function<void(db::Query&)>& parametros) {
    NumaTransacao(ctx_, "qryGravaRelatorio", sql, [&](db::Query& q) {
        parametros(q);
        q.ExecSQL();
    });
}

int64_t TArmazemLayouts::Inclui(const std::string& formulario, const std::string& componente,
                                const std::string& nome, const std::string& layout) {
    db::Connection& con = Conexao(ctx_);
    db::Transaction tr(con);
    db::TransactionGuard g(tr);
    bool grade = variante_ == VarianteLayouts::Grade;
    int codigo = 0;
    if (!grade) {
        // Codes continue from the highest one of the whole table.
        db::Query c(con, "QrAtualiza");
        c.SetTransaction(&tr);
        // COALESCE makes the first code 1 in an empty table; with a highest code of 41 the new one
        // is 42. It runs in the same transaction as the insert.
        c.SetSQL("SELECT COALESCE (MAX(CODIGO),0) + 1 CODIGO FROM RB_RELATORIOS");
        c.Open();
        codigo = c.FieldByName("CODIGO").AsInteger();
    }
    // One flag governs the column, its placeholder and the parameter below; the three must stay
    // together. Without a partition (a negative number) DB is left out of the statement.
    bool comDB = !grade && ctx_.particao >= 0;
    std::string sql = std::string("INSERT INTO RB_RELATORIOS (") + (comDB ? "DB, " : "") +
                      "PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, FORMULARIO, PADRAO, COMPONENTE) VALUES (" +
                      (comDB ? ":DB, " : "") +
                      "0, :CODIGO, :NOME, 1, :MODIFICADO, :LAYOUT, :FORMULARIO, 'N', :COMPONENTE) "
                      "RETURNING PK_RB_RELATORIOS";
    db::Query q(con, "qryIncluiRelatorio");
    q.SetTransaction(&tr);
    q.SetSQL(sql);
    if (comDB) q.ParamByName("DB").SetInteger(ctx_.particao);
    q.ParamByName("CODIGO").SetInteger(codigo);
    q.ParamByName("NOME").SetString(CortaNome(nome));
    q.ParamByName("MODIFICADO").SetDateTime(ctx_.Agora());
    q.ParamByName("LAYOUT").SetBytes(layout);
    q.ParamByName("FORMULARIO").SetString(Maiusculas(formulario));
    q.ParamByName("COMPONENTE").SetString(Maiusculas(componente));
    // RETURNING makes the insert yield a row, so it is opened like a SELECT and the new key is
    // read before the commit.
    q.Open();
    int64_t pk = q.FieldByName("PK_RB_RELATORIOS").AsInt64();
    q.Close();
    g.Commit();
    return pk;
}

void TArmazemLayouts::GravaLayout(int64_t pk, const std::string& layout) {
    Executa("UPDATE RB_RELATORIOS SET LAYOUT = :LAYOUT WHERE PK_RB_RELATORIOS = :PK " + Particao(),
            [&](db::Query& q) {
                q.ParamByName("LAYOUT").SetBytes(layout);
                q.ParamByName("PK").SetInteger(pk);
            });
}

void TArmazemLayouts::Renomeia(int64_t pk, const std::string& nome) {
    Executa("UPDATE RB_RELATORIOS SET NOME = :NOME WHERE PK_RB_RELATORIOS = :PK " + Particao(), [&](db::Query& q) {
        q.ParamByName("NOME").SetString(CortaNome(nome));
        q.ParamByName("PK").SetInteger(pk);
    });
}

void TArmazemLayouts::Exclui(int64_t pk) {
    Executa("DELETE FROM RB_RELATORIOS WHERE PK_RB_RELATORIOS = :PK " + Particao(),
            [&](db::Query& q) { q.ParamByName("PK").SetInteger(pk); });
}

// Marks or unmarks only this row. For a single default, LimpaPadroes has to run first; the two are
// separate transactions, so the clearing stays even if the marking fails.
void TArmazemLayouts::DefinePadrao(int64_t pk, const std::string& padrao) {
    Executa("UPDATE RB_RELATORIOS SET PADRAO = :PADRAO WHERE PK_RB_RELATORIOS = :PK " + Particao(),
            [&](db::Query& q) {
                q.ParamByName("PADRAO").SetString(padrao);
                q.ParamByName("PK").SetInteger(pk);
            });
}

void TArmazemLayouts::LimpaPadroes(const std::string& formulario, const std::string& componente) {
    Executa("UPDATE RB_RELATORIOS SET PADRAO = 'N' WHERE PASTA = 0 AND FORMULARIO =:FORM AND COMPONENTE =:REPORT " +
                Particao(),
            [&](db::Query& q) {
                q.ParamByName("FORM").SetString(Maiusculas(formulario));
                q.ParamByName("REPORT").SetString(Maiusculas(componente));
            });
}

// ---------------------------------------------------------------------------------------------------------

report::Relatorio& DonoRelatorios::Novo(const std::string& nome) {
    // Each report is allocated on its own, so references already handed out stay valid when the
    // vector grows.
    relatorios_.push_back(std::make_unique<report::Relatorio>());
    relatorios_.back()->nome = nome;
    return *relatorios_.back();
}

// Names are not kept unique: with duplicates the one created first is returned, and with none the
// answer is null.
report::Relatorio* DonoRelatorios::Procura(const std::string& nome) {
    for (auto& r : relatorios_)
        if (r->nome == nome) return r.get();
    return nullptr;
}

report::IFonteDados& DonoRelatorios::Fonte(db::Dataset& ds) {
    // The owner keeps the wrapper; the reference returned is valid only while this object lives.
    fontes_.push_back(std::make_unique<report::FonteDataset>(ds));
    return *fontes_.back();
}

TdmRelatorios::TdmRelatorios(const ContextoRelatorios& ctx, VarianteLayouts variante)
    : ctx_(ctx), armazem_(ctx, variante) {}

void TdmRelatorios::CarregarLayoutPadrao(DonoRelatorios* form, const std::string& nomeLayout,
                                         report::Relatorio& relatorio) {
    // The report's own name is the COMPONENTE key, so it must be set before this call.
    std::vector<LinhaLayout> linhas = armazem_.Padroes(nomeLayout, relatorio.nome);
    if (linhas.empty()) {
        relatorio.Reset();
    } else {
        std::size_t escolhida = 0;
        if (linhas.size() > 1) {
            std::vector<EntradaEscolha> entradas;
            // Entries are built in the order of `linhas`, so the index chosen serves directly as
            // the row's index.
            for (const LinhaLayout& l : linhas) entradas.push_back({l.nome, l.DataHora()});
            int i = InteracaoAtual().EscolheLayout(entradas, armazem_.Variante() == VarianteLayouts::Grade);
            // An answer outside the list, such as a negative one, falls back to the first row in
            // name order, so loading goes on.
            if (i < 0 || i >= static_cast<int>(linhas.size())) i = 0;
            // The row behind the chosen entry, found by its key (names may repeat).
            escolhida = static_cast<std::size_t>(i);
        }
        report::CarregaLayout(relatorio, armazem_.Layout(linhas[escolhida].pk));
    }
    // Runs whether a stored layout was loaded or the report was reset, but not when loading
    // throws.
    AposCarregar(form);
}

// The screens' reports: the main data module's client record, for the report's header.
void TdmRelatorios::AposCarregar(DonoRelatorios*) {
    // The callback is optional; without it this step does nothing.
    if (ctx_.abreCliente) ctx_.abreCliente();
}

// The grids' reports read the client record of their own (never the main data module's).
void TdmRelatoriosDBGrid::AposCarregar(DonoRelatorios* form) {
    // Without a form there are no reports to label, so the database is not read at all.
    if (!form || !Contexto().conexao) return;
    db::Connection& con = *Contexto().conexao;
    db::Transaction tr(con);
    db::TransactionGuard g(tr);
    std::string nroScript;
    {
        db::Query v(con, "qryVersao");
        v.SetTransaction(&tr);
        v.SetSQL("SELECT NROSCRIPT FROM VERSAO");
        v.Open();
        if (!v.IsEmpty()) nroScript = v.FieldByName("NROSCRIPT").AsString();
    }
    db::Query c(con, "cdsCliente");
    c.SetTransaction(&tr);
    c.SetSQL("select * from CADCLI");
    c.Open();
    // FindField lets the column be absent: a null field counts as "no", just like an empty table
    // or a value other than "S".
    db::Field* f = c.FindField("DATAHORAREL");
    bool dataHora = f && !c.IsEmpty() && f->AsString() == "S";
    g.Commit();
    if (!dataHora) return;
    std::string exe = Contexto().executavel;
    auto barra = exe.find_last_of("/\\");
    if (barra != std::string::npos) exe = exe.substr(barra + 1);
    // Drops the last four characters whatever they are: "Folha.EXE" gives "folha" after
    // lower-casing, and a name of four characters or fewer gives an empty text.
    exe = exe.size() > 4 ? exe.substr(0, exe.size() - 4) : std::string();
    exe = os::Minusculas(exe);
    std::string agora;
    {
        db::TDateTime t = Contexto().Agora();
        int a, m, d, h, mi, s, ms;
        db::DecodeDate(t, a, m, d);
        db::DecodeTime(t, h, mi, s, ms);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d", d, m, a, h, mi);
        agora = buf;
    }
    // Every report of the form is treated, not just the one whose layout was loaded.
    for (auto& r : form->Relatorios()) {
        // The unit is changed first because the heights and positions below are in millimetres.
        r->MudaUnidade(report::Unidade::Milimetro);
        report::Banda* rodape = r->BandaDe(report::TipoBanda::Rodape);
        // Raising the height to 10 also marks the footer as done: a second pass finds 10 and does
        // not add the labels again. Footers already that tall are left untouched.
        if (!rodape || rodape->altura >= 10) continue;
        rodape->altura = 10;
        // Values are font size, top and left. With a height of 3, the first line covers 3 to 6 and
        // the second 6 to 9, which fits the 10 set above.
        struct Rotulo { double tamanho, topo, esquerda; std::string texto; } rotulos[] = {
            {8, 3, 20, "Bresanto S/C Ltda. Software - (" + exe + " - " + Contexto().versaoExecutavel + " - " +
                           nroScript + ")"},
            {7, 6, 20, agora},
            {6, 6, 140, "Usuário: " + Contexto().usuario},
        };
        for (const Rotulo& x : rotulos) {
            report::Item& i = rodape->Adiciona(report::TipoItem::Rotulo);
            i.autoTamanho = true;
            i.fonte.nome = "Roman 20cpi";
            i.fonte.tamanho = x.tamanho;
            i.topo = x.topo;
            i.esquerda = x.esquerda;
            i.altura = 3;
            i.texto = x.texto;
        }
    }
}

}  // namespace qvor::shell::relatorios
