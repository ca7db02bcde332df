#pragma once
// The frame of the accounting-registers writer as its register sections see it: the run's settings, the
// period, the document, the entity and partition conditions (values bound), the reading of a section's rows
// into memory, the stored rows of a joint package, the error flag and the section's file-log state. The
// frame (Cadastros.cpp) runs the sections in the document's order; each section lives in a file of its own.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "monthly/RelatorioExecucao.h"
#include "monthly/contabeis/Cadastros.h"
#include "monthly/uDm_Mensais.h"
#include "monthly/xml/DocumentoMensal.h"
#include "platform/db/DateTime.h"
#include "platform/db/Decimal.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "shell/RotinasGerais.h"

namespace qvor::monthly::cadcontabeis {

namespace cad = xml::MURAVE_CADASTROSCONTABEIS_2026_A;

inline std::optional<long long> Inteiro(const std::string& texto) {
    const std::string t = shell::Trim(texto);
    if (t.empty()) return std::nullopt;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    for (std::size_t j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9') return std::nullopt;
    try {
        return std::stoll(t);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

inline long long InteiroObrigatorio(const std::string& texto) {
    auto v = Inteiro(texto);
    if (!v) throw std::invalid_argument("'" + texto + "' is not a valid integer value");
    return *v;
}

// The first `n` characters of a UTF-8 text.
inline std::string Primeiros(const std::string& texto, std::size_t n) {
    std::size_t i = 0, caracteres = 0;
    while (i < texto.size() && caracteres < n) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        i += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        ++caracteres;
    }
    return texto.substr(0, std::min(i, texto.size()));
}
inline std::size_t Caracteres(const std::string& texto) {
    std::size_t n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// A date column as "YYYY-MM-DD"; an empty date ends the document.
inline std::string DataISO(db::Field& campo) {
    if (campo.IsNull()) throw std::invalid_argument("O campo " + campo.Name() + " não possui uma data válida.");
    return db::FormatDateISO(campo.AsDate());
}
// A money column with two decimals and a point ("0.00" when empty).
inline std::string Valor2(db::Field& campo) {
    if (campo.IsNull()) return "0.00";
    return campo.AsDecimal().ToString(2);
}
// A text column, or empty when null.
inline std::string Texto(db::Dataset& d, const char* coluna) { return d.FieldByName(coluna).AsString(); }
inline std::string Aparado(db::Dataset& d, const char* coluna) { return shell::Trim(d.FieldByName(coluna).AsString()); }
inline bool TemDigito(const std::string& texto) { return !shell::SoNumeros(texto).empty(); }
// A description without the unit and record separators (codes 31 and 30).
inline std::string SemSeparadores(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if (c != '\x1f' && c != '\x1e') r += c;
    return r;
}

// A stored identification of a joint package by its type (without blanks): "01" CNPJ, "02" CPF, "03" special,
// any other the generic registration; the type goes into Tipo as stored.
inline void IdentificacaoGuardada(cad::TXMLIdentificacao_t_gen id, const std::string& tipo, const std::string& numero) {
    auto poe = [&](auto no) {
        no.SetTipo(tipo);
        no.SetNumero(numero);
    };
    const std::string t = shell::Trim(tipo);
    if (t == "01")
        poe(id.CNPJ());
    else if (t == "02")
        poe(id.CPF());
    else if (t == "03")
        poe(id.IdentificacaoEspecial());
    else
        poe(id.InscricaoGenerica());
}
// A party's identification from its document: without one (blank or under ten characters) the special
// one ("03") with the digits of `numero`, or in a run over loaded XML the loaded number `xml` by the type
// `codtip` (`numero`'s digits, or for a generic registration `genericoSemXml`, when it is blank); more than
// 13 characters a CNPJ ("01"); else a CPF ("02") with `numeroCpf`.
inline void IdentificacaoDocumento(cad::TXMLIdentificacao_t_gen id, const std::string& documento, bool semDocumento,
                                   bool carregaXml, const std::string& codtip, const std::string& xml,
                                   const std::string& numero, const std::string& genericoSemXml,
                                   const std::string& numeroCpf) {
    if (semDocumento) {
        if (!carregaXml) {
            auto e = id.IdentificacaoEspecial();
            e.SetTipo("03");
            e.SetNumero(shell::SoNumeros(numero));
        } else if (codtip == "03") {
            auto e = id.IdentificacaoEspecial();
            e.SetTipo(codtip);
            e.SetNumero(!shell::TextoEmBranco(xml) ? xml : shell::SoNumeros(numero));
        } else {
            auto g = id.InscricaoGenerica();
            g.SetTipo(codtip);
            g.SetNumero(!shell::TextoEmBranco(xml) ? xml : genericoSemXml);
        }
    } else if (Caracteres(documento) > 13) {
        auto c = id.CNPJ();
        c.SetTipo("01");
        c.SetNumero(documento);
    } else {
        auto c = id.CPF();
        c.SetTipo("02");
        c.SetNumero(numeroCpf);
    }
}
// A stored amount text with two decimals and a point (a decimal comma is read too); an amount that is not a
// number ends the document.
inline std::string ValorTexto(const std::string& texto) {
    std::string t = shell::Trim(texto);
    if (t.empty()) return "0.00";
    for (char& c : t)
        if (c == ',') c = '.';
    auto d = db::Decimal::TryParse(t);
    if (!d) throw std::invalid_argument("'" + texto + "' is not a valid floating point value");
    return d->ToString(2);
}

// A stored row's number and year (its columns `colunaNumero` and `colunaAno`) in an element's number.
template <typename Numero>
void NumeroGuardado(Numero numero, db::Dataset& c, const char* colunaNumero, const char* colunaAno) {
    numero.SetNumero(Texto(c, colunaNumero));
    numero.SetAno(static_cast<int>(InteiroObrigatorio(Texto(c, colunaAno))));
}

// The bidding modality code of a contract's modality text (upper-cased; the first keyword found wins).
int ModalidadeLicitacao(const std::string& modali);
// Codes 5, 6 and 9 are contracts without bidding.
inline bool SemLicitacao(int codigo) { return codigo == 5 || codigo == 6 || codigo == 9; }

// A number text as number, "/" and year: the leading digits, then the year made of the last two characters
// when they hold a digit ("20" up to 30, "19" above), else the fiscal year; "0/0000" without any digit or
// without a leading number and a year.
std::string FormataNumeroAno(const std::string& texto, int anoExercicio);

// One call of the writer: its settings, the period, the document and the shared steps of a section.
class Escritor {
public:
    Escritor(TdmMensais& m, bool reenvio, int mes, int ano, cad::TXMLCadastrosContabeis_t raiz)
        : m_(m), reenvio_(reenvio), mes_(mes), ano_(ano), raiz_(raiz) {
        if (mes == 13) {
            inicio_ = fim_ = db::EncodeDate(ano, 12, 31);
        } else {
            inicio_ = db::EncodeDate(ano, mes, 1);
            fim_ = db::EncodeDate(ano, mes, shell::UltimoDiaMes(mes, ano));
        }
        particao_ = m.GetDB();
    }

    int elementos = 0;

    // The register sections, in the document's order (one source file each after the bank accounts).
    void Aplicacoes();
    void Bancarios();
    void EliminaFornecedoresSemNome();
    void Fornecedores();
    void Historicos();
    void Convenios();
    void Contratos();
    void AditamentosConvenio();
    void AditamentosContrato();
    bool EmendasNoMes() const;
    void Emendas();

    // The client record's switches of the agreement sections ("S" keeps agreement numbers as typed).
    struct ClienteConvenios {
        bool carregaXml = false, zmvConv = false;
        std::string estado;
    };
    ClienteConvenios LeClienteConvenios();
    // An agreement's number for the court: as stored when the client keeps typed numbers, otherwise its
    // digits (the stored text when it has none).
    static std::string NumeroConvenio(const std::string& numconv, const ClienteConvenios& cliente);
    // The contract's court number is used with CARREGA_XML or from fiscal year 2022.
    bool NumeroContratoTribunal() const { return m_.CARREGA_XML || ano_ > 2021; }

    // ---- the frame's shared steps ----
    cad::TXMLListaCadastros_t Lista() { return raiz_.ListaCadastros(); }  // created with the first record
    std::string Operacao(db::Dataset& d) const {
        return reenvio_ ? d.FieldByName("TIPOREENVIO").AsString() : TipoReenvioPadrao();
    }
    // The frame's entity condition on a column, values bound.
    std::string CondicaoEntidade(const std::string& coluna) {
        const std::string entidade = shell::Trim(m_.ENTIDADE);
        if (entidade.empty()) return {};
        if (m_.GERA_CODIGO_MURAVE) {
            const std::string n = Nome("COD");
            Param(n, m_.CODMURAVE);  // as stored: the database compares it with the entities' codes
            return " AND EXISTS (SELECT 1 FROM TABEMPRESA Z WHERE Z.EMPRESA = " + coluna + " AND Z.CODMURAVE = :" + n +
                   Particao("Z") + ")";
        }
        const std::string n = Nome("ENT");
        Param(n, static_cast<int64_t>(InteiroObrigatorio(entidade)));
        return " AND " + coluna + " = :" + n;
    }
    std::string Particao(const std::string& alias) {
        if (particao_ < 0) return {};
        const std::string n = Nome("DB");
        Param(n, static_cast<int64_t>(particao_));
        return " AND " + (alias.empty() ? std::string() : alias + ".") + "DB = :" + n;
    }
    std::string Nome(const std::string& base) { return base + std::to_string(++contador_); }
    void Param(const std::string& nome, db::Value v) { parametros_.emplace_back(nome, std::move(v)); }
    std::string Data(db::TDateTime d) {
        const std::string n = Nome("D");
        Param(n, db::DateValue{d, false});
        return ":" + n;
    }
    void NovaConsulta() {
        parametros_.clear();
        contador_ = 0;
    }
    // Steps 2 and 3 of a section: the query through the run's routine, its rows copied to memory.
    void LeSecao(const std::string& elemento, const std::string& sql) {
        if (!m_.sql(elemento, sql, parametros_))
            throw std::runtime_error("Não foi possível ler os registros de " + elemento + ".");
        m_.FDGeralTemp.Close();
        m_.FDGeralTemp.CopyFrom(m_.QrGeral);
        m_.QrGeral.Close();
        m_.alteraStatusXML(kEstadoPreenchendo);
        erro_ = false;
    }
    // The stored rows of the month of a joint package (two-digit month), ordered by CODIGO and the row key.
    void LeConjunto(const std::string& tabela) {
        m_.FDConjunto.Close();
        if (!m_.CONJUNTO) return;
        NovaConsulta();
        char mm[4];
        std::snprintf(mm, sizeof mm, "%02d", mes_);
        Param("MES", std::string(mm));
        m_.FDConjunto.SetSQL("SELECT * FROM " + tabela + " WHERE MES = :MES" + Particao("") + " ORDER BY CODIGO, PK_" +
                             tabela);
        for (const auto& [nome, valor] : parametros_) m_.FDConjunto.ParamByName(nome).SetValue(valor);
        m_.FDConjunto.Open();
        conjunto_.Close();
        conjunto_.CopyFrom(m_.FDConjunto);
        m_.FDConjunto.Close();
    }
    // The section's rows read by LeSecao, in order while the run goes on: `escreve(row, n)`, n counted from 1 (a
    // row the section leaves out is returned from early).
    template <class Escreve>
    void Linhas(Escreve escreve) {
        auto& t = m_.FDGeralTemp;
        int linha = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            m_.ProcessaMensagens();
            if (!m_.CONTINUA()) break;
            escreve(t, ++linha);
        }
    }
    // The stored rows of a joint package (LeConjunto's): one element each, added by `novo` and filled by
    // `preenche(item, row)`; the stored rows are then let go.
    template <class Novo, class Preenche>
    void Guardados(Novo novo, Preenche preenche) {
        if (!m_.CONJUNTO || !conjunto_.Active()) return;
        for (conjunto_.First(); !conjunto_.Eof(); conjunto_.Next()) {
            auto item = novo();
            ++elementos;
            preenche(item, conjunto_);
            m_.incrementaProgressBar(Barra::Progresso, 1);
        }
        conjunto_.Close();
    }
    void FimSecao() {
        m_.FDGeralTemp.Close();
        m_.alteraStatusXML(erro_ ? kEstadoErros : kEstadoGerado);
    }
    void Erro(const std::string& linha) {
        m_.adicionaLinhaMemo(linha);
        erro_ = true;
    }
    // The values of the current query, bound to a query of the section's own.
    void Vincula(db::Query& q) const {
        for (const auto& [nome, valor] : parametros_) q.ParamByName(nome).SetValue(valor);
    }
    std::string FormataNumeroAno(const std::string& texto) const { return cadcontabeis::FormataNumeroAno(texto, ano_); }

    TdmMensais& m_;
    bool reenvio_;
    int mes_, ano_;
    cad::TXMLCadastrosContabeis_t raiz_;
    db::TDateTime inicio_ = 0, fim_ = 0;
    int particao_ = -1;
    bool erro_ = false;
    ParametrosSQL parametros_;
    int contador_ = 0;
    db::MemTable conjunto_{"Conjunto"};
};


}  // namespace qvor::monthly::cadcontabeis
