#include "pension/UdmImpRIRPP.h"

#include "DataModules/tdm/BaseDados.h"
#include "platform/report/SaidaRelatorio.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/UdmRelatorios.h"

#include <QString>

namespace qvor::pension {

TDM_ImpRIRPP::TDM_ImpRIRPP(datamodules::TDM& dm) : CDS(dm.Conexao, "CDS"), dm_(dm) {
    ctxRel_.conexao = &dm.Conexao;
    ctxRel_.filtraDB = [&dm](std::string_view alias, std::string_view conj) {
        return dm.FiltraDB(std::string(alias), std::string(conj));
    };
    ctxRel_.particao = dm.CADCLI ? dm.CADCLI->DB() : -1;
    RELATORIO.nome = "RELATORIO";
}

void TDM_ImpRIRPP::AbreCDS() {
    const std::string filtro = dm_.FiltraDB("A", "where");
    CDS.Close();
    CDS.SetSQL("SELECT A.CODMOV, A.MES, A.PERCINVESTIDO, A.RESGATE, A.REINVESTIMENTO, A.RENDIMENTOPERIODO, A.RENDIMENTOTOTAL, "
               "A.SALDO, B.COD_TCE, B.EMPRESA, B.NOMEFUNDO, B.CNPJ FROM TABFUNDOINVESTMOV A INNER JOIN TABFUNDOINVEST B ON "
               "B.CODFI = A.CODFI " + std::string(filtro.empty() ? "" : "AND B.DB = A.DB ") + filtro + "ORDER BY A.CODMOV DESC");
    CDS.Open();
}

void TDM_ImpRIRPP::MontaLayoutPadrao(report::Relatorio& r, const std::string& mes) {
    using report::TipoBanda;
    using report::TipoItem;
    const std::string nome = r.nome;
    r = report::Relatorio{};
    r.nome = nome;
    r.margemMm = 6.35;
    dm_.AbreCliente();
    auto cliente = [this](const char* c) {
        db::Field* f = dm_.QrCliente.IsOpen() ? dm_.QrCliente.FindField(c) : nullptr;
        return f ? f->AsString() : std::string();
    };
    auto rotulo = [](report::Banda& b, const std::string& texto, double topo, double esq, double larg, bool negrito = false) {
        report::Item& i = b.Adiciona(TipoItem::Rotulo);
        i.texto = texto;
        i.topo = topo;
        i.esquerda = esq;
        i.largura = larg;
        i.altura = 4;
        i.fonte.negrito = negrito;
        return &i;
    };
    report::Banda& cab = r.AdicionaBanda(TipoBanda::Cabecalho, 36);
    rotulo(cab, "Exercício: " + cliente("MEXER"), 2, 165, 30);
    report::Item& pag = cab.Adiciona(TipoItem::Variavel);
    pag.variavel = report::Variavel::NumeroPagina;
    pag.topo = 7;
    pag.esquerda = 165;
    pag.largura = 30;
    pag.altura = 4;
    pag.formato = "pag 00";
    rotulo(cab, cliente("CLNT1"), 2, 30, 130, true);
    rotulo(cab, cliente("ENDERE"), 7, 30, 130);
    rotulo(cab, cliente("CGC"), 12, 30, 130);
    rotulo(cab, "Movimentações do Fundo de Investimentos do Mês de " + mes, 19, 0, 196, true)->nome = "lblMes";
    report::Item* consolidado = rotulo(cab, "CONSOLIDADO", 24, 0, 40, true);
    consolidado->visivel = false;
    const double t = 30;
    rotulo(cab, "Entidade", t, 0, 12, true);
    rotulo(cab, "Nome do Fundo", t, 13, 50, true);
    rotulo(cab, "Doc.", t, 64, 28, true);
    const char* titulos[] = {"% Investido.", "Resgate", "Reinvest.", "Rend. no Per.", "Tot. Rend.", "Saldo"};
    for (int i = 0; i < 6; ++i) rotulo(cab, titulos[i], t, 93 + i * 17.2, 17, true)->alinhamento = report::Alinhamento::Direita;
    report::Banda& det = r.AdicionaBanda(TipoBanda::Detalhe, 5);
    report::Item& sombra = det.Adiciona(TipoItem::Forma);
    sombra.largura = 196;
    sombra.altura = 5;
    sombra.alterna = true;
    auto campo = [&det](const char* c, double esq, double larg, const char* formato = "") {
        report::Item& i = det.Adiciona(TipoItem::CampoDados);
        i.campo = c;
        i.esquerda = esq;
        i.largura = larg;
        i.altura = 4;
        i.formato = formato;
        return &i;
    };
    campo("EMPRESA", 0, 12, "00000");
    campo("NOMEFUNDO", 13, 50);
    campo("CNPJ", 64, 28);
    // the total-yield column prints the period's yield: the screen never sets the total
    const char* valores[] = {"PERCINVESTIDO", "RESGATE", "REINVESTIMENTO", "RENDIMENTOPERIODO", "RENDIMENTOPERIODO", "SALDO"};
    for (int i = 0; i < 6; ++i)
        campo(valores[i], 93 + i * 17.2, 17, "#,0.00;-#,0.00")->alinhamento = report::Alinhamento::Direita;
    r.dados = &fonte_;
}

bool TDM_ImpRIRPP::_Imprimir(const std::string& textoMes) {
    const std::string mes = textoMes.size() > 5 ? QString::fromStdString(textoMes.substr(5)).toUpper().toStdString() : std::string();
    const std::string numero = textoMes.substr(0, 2);
    MontaLayoutPadrao(RELATORIO, mes);
    shell::relatorios::TdmRelatorios rel(ctxRel_);
    shell::relatorios::DonoRelatorios dono;
    rel.CarregarLayoutPadrao(&dono, "FrmImpRIRPP", RELATORIO);
    RELATORIO.dados = &fonte_;
    AbreCDS();
    CDS.SetFilter([numero](db::Dataset& d) { return d.FieldByName("MES").AsString() == numero; });
    const bool vazio = CDS.IsEmpty();
    if (vazio) {
        CDS.ClearFilter();
        shell::MensagemOK("Não existem movimentações no mês de " + mes + "!", ui::TipoDialogo::Aviso);
        return false;
    }
    RELATORIO.dispositivo = "Screen";
    report::Imprime(RELATORIO);
    CDS.ClearFilter();
    return true;
}

void TDM_ImpRIRPP::Leiaute() {
    if (!CDS.IsOpen()) AbreCDS();
    CDS.SetFilter([](db::Dataset&) { return false; });
    MontaLayoutPadrao(RELATORIO, "");
    report::Relatorio original;
    original.nome = RELATORIO.nome;
    MontaLayoutPadrao(original, "");
    shell::relatorios::TdmRelatorios rel(ctxRel_);
    rel.AbrirGerenciadorLayout("FrmImpRIRPP", RELATORIO.nome, RELATORIO, original);
    CDS.ClearFilter();
}

}  // namespace qvor::pension
