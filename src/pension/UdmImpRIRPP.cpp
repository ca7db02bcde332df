/*
 * Builds the monthly movement report and sends it to the preview or to the layout manager. The
 * query reads the movements of all months, and a filter on CDS narrows it to the month printed, or
 * to no rows for the layout manager. MontaLayoutPadrao must run before a stored layout is loaded
 * over it, and fonte_ ties the report to CDS. The filter is removed at the end of either path, so
 * CDS can be used again unfiltered.
 */
#include "pension/UdmImpRIRPP.h"

#include "DataModules/tdm/BaseDados.h"
#include "pension/LeiautesFundos.h"
#include "platform/report/SaidaRelatorio.h"
#include "shell/RotinasGerais.h"
#include "shell/messages/Mensagens.h"
#include "shell/relatorios/UdmRelatorios.h"

#include <QString>

namespace qvor::pension {

TDM_ImpRIRPP::TDM_ImpRIRPP(datamodules::TDM& dm) : CDS(dm.Conexao, "CDS"), dm_(dm) {
    ctxRel_.conexao = &dm.Conexao;
    // The filter function holds dm by reference, so dm must outlive this object. The partition
    // number, in contrast, is read once here, and is -1 without a CADCLI.
    ctxRel_.filtraDB = [&dm](std::string_view alias, std::string_view conj) {
        return dm.FiltraDB(std::string(alias), std::string(conj));
    };
    ctxRel_.particao = dm.CADCLI ? dm.CADCLI->DB() : -1;
    RELATORIO.nome = "RELATORIO";
}

void TDM_ImpRIRPP::AbreCDS() {
    // The filter starts with "where", so the partition match of the two tables is added before it,
    // as part of the join.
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
    // Emptied first because the same report is built again at each print; otherwise its bands
    // would pile up. AbreCliente must precede the header, which reads the client's fields.
    ReiniciaRelatorio(r);
    dm_.AbreCliente();
    auto cliente = [this](const char* c) { return CampoCliente(dm_, c); };
    report::Banda& cab = r.AdicionaBanda(TipoBanda::Cabecalho, 36);
    RotuloBanda(cab, "Exercício: " + cliente("MEXER"), 2, 165, 30);
    NumeroPagina(cab);
    RotuloBanda(cab, cliente("CLNT1"), 2, 30, 130, true);
    RotuloBanda(cab, cliente("ENDERE"), 7, 30, 130);
    RotuloBanda(cab, cliente("CGC"), 12, 30, 130);
    RotuloBanda(cab, "Movimentações do Fundo de Investimentos do Mês de " + mes, 19, 0, 196, true)->nome = "lblMes";
    report::Item* consolidado = RotuloBanda(cab, "CONSOLIDADO", 24, 0, 40, true);
    consolidado->visivel = false;
    const double t = 30;
    RotuloBanda(cab, "Entidade", t, 0, 12, true);
    RotuloBanda(cab, "Nome do Fundo", t, 13, 50, true);
    RotuloBanda(cab, "Doc.", t, 64, 28, true);
    const char* titulos[] = {"% Investido.", "Resgate", "Reinvest.", "Rend. no Per.", "Tot. Rend.", "Saldo"};
    // Six columns 17.2 apart and 17 wide: the last starts at 93 + 5 * 17.2 = 179 and ends at 196,
    // the width of the shaded row. The detail fields use the same formula, so change both
    // together.
    for (int i = 0; i < 6; ++i) RotuloBanda(cab, titulos[i], t, 93 + i * 17.2, 17, true)->alinhamento = report::Alinhamento::Direita;
    report::Banda& det = r.AdicionaBanda(TipoBanda::Detalhe, 5);
    report::Item& sombra = det.Adiciona(TipoItem::Forma);
    sombra.largura = 196;
    sombra.altura = 5;
    sombra.alterna = true;
    CampoBanda(det, "EMPRESA", 0, 12, "00000");
    CampoBanda(det, "NOMEFUNDO", 13, 50);
    CampoBanda(det, "CNPJ", 64, 28);
    // the total-yield column prints the period's yield: the screen never sets the total
    const char* valores[] = {"PERCINVESTIDO", "RESGATE", "REINVESTIMENTO", "RENDIMENTOPERIODO", "RENDIMENTOPERIODO", "SALDO"};
    for (int i = 0; i < 6; ++i)
        CampoBanda(det, valores[i], 93 + i * 17.2, 17, "#,0.00;-#,0.00")->alinhamento = report::Alinhamento::Direita;
    r.dados = &fonte_;
}

bool TDM_ImpRIRPP::_Imprimir(const std::string& textoMes) {
    // From "03 - MARÇO" the number is "03" and the name, from position 5, "MARÇO". A text of five
    // characters or fewer gives no name. QString does the upper case because a letter such as "ç"
    // takes more than one byte in UTF-8.
    const std::string mes = textoMes.size() > 5 ? QString::fromStdString(textoMes.substr(5)).toUpper().toStdString() : std::string();
    const std::string numero = textoMes.substr(0, 2);
    MontaLayoutPadrao(RELATORIO, mes);
    shell::relatorios::TdmRelatorios rel(ctxRel_);
    shell::relatorios::DonoRelatorios dono;
    rel.CarregarLayoutPadrao(&dono, "FrmImpRIRPP", RELATORIO);
    // Set again after loading, so the report reads this object's rows whichever layout is in
    // force.
    RELATORIO.dados = &fonte_;
    AbreCDS();
    // The comparison is with the text of MES, so "3" would not match "03". The emptiness test has
    // to follow the filter, as CDS itself holds every month.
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
    // Rejects every row, yet the query stays open so that its fields are there for the layout
    // manager.
    CDS.SetFilter([](db::Dataset&) { return false; });
    MontaLayoutPadrao(RELATORIO, "");
    // A second, separately built copy of the built-in layout goes along with RELATORIO, so the
    // manager has both the report and its default form.
    report::Relatorio original;
    original.nome = RELATORIO.nome;
    MontaLayoutPadrao(original, "");
    shell::relatorios::TdmRelatorios rel(ctxRel_);
    rel.AbrirGerenciadorLayout("FrmImpRIRPP", RELATORIO.nome, RELATORIO, original);
    CDS.ClearFilter();
}

}  // namespace qvor::pension
