// The planning screen's 2019 register of the programs' sustainable-development goals.
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>
#include <map>
#include <vector>

#include "DataModules/tdm/BaseDados.h"
#include "DataModules/tdm/Layouts.h"
#include "monthly/telas/Umensais.h"
#include "planning/telas/Uinicial.h"
#include "planning/udmInicial.h"
#include "planning/xml/MURAVE_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A.h"
#include "platform/db/DateTime.h"
#include "platform/os/Ambiente.h"
#include "shell/RotinasGerais.h"
#include "shell/SalvaArquivoXML.h"
#include "shell/messages/Mensagens.h"

namespace qvor::planning {

namespace {

namespace ods_xml = bindings::MURAVE_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A;

QString Q(const std::string& s) { return QString::fromUtf8(s.c_str(), static_cast<int>(s.size())); }

const char* const kPerguntaSemODS =
    "Não foi definida nenhuma ODS, se continuar o arquivo será gerado sem informações de ODS!!!";
const char* const kContinuaSemODS = "Deseja continuar a gerar o arquivo sem informação de ODS?";
const char* const kComoRelacionarODS =
    "Para relacionar a ODS aos programas entre no Módulo PPA, clique no menu PPA > 03 - Programas, em seguida "
    "clique no botão \"Objetivos de Desenvolvimento Sustentável\" e efetue o relacionamento";

// The plan cycle of the 2019 register, from the plan's first year: "1" to "5" for 2006 to 2025, none otherwise.
std::string CicloODS(int anoInicio) {
    // Integer division groups the years by four: 2018 gives 12 / 4 + 1 = 4, and 2025 gives 19 / 4
    // + 1 = 5, because the remainder is dropped. The range check comes first, so a year outside it
    // yields an empty string, which the caller takes as "set no cycle".
    if (anoInicio < 2006 || anoInicio > 2025) return {};
    return std::to_string((anoInicio - 2006) / 4 + 1);
}

// One goal-target pair of a program. The pairs are kept flat and matched later by program and goal
// text, so the order of the list decides the order in which a goal's targets are written.
struct TMetaODS {
    int programa;
    std::string ods, meta;
};

}  // namespace

// The document is built in memory and reaches the disk only through the last call, so each earlier
// return or exception leaves no file from this run. Two years are in play: the member Ano names
// the file and fills the Descritor, while the local ano, read from CADCLI, only bounds the date
// window of the program query.
void Tfrminicial::CADASTRO_PLANEJAMENTO_ODS() {
    auto& dm = *ctx_.dm;
    // The button's Tag property is read afresh at each call, so a value of 1 set while the method
    // runs takes effect at the next check, not at once.
    auto cancelado = [this] { return BtnGerar_->property("Tag").toInt() == 1; };
    auto icone = [this](int estado) {
        // topLevelItem returns null for an index outside the list, in which case neither the icon
        // nor the stored state changes.
        if (auto* it = lstArqs_->topLevelItem(i)) {
            it->setIcon(0, QIcon(monthly::ImagemEstado(estado)));
            it->setData(0, Qt::UserRole, estado);
        }
    };
    // 1: the fiscal year of the client record
    std::string ano;
    {
        auto q = dmInicial_->NovaConsulta("cdsAux2");
        q->SetSQL("SELECT MEXER FROM CADCLI " + dm.FiltraDB("CADCLI", "WHERE"));
        q->Open();
        // Without a row, or with a null MEXER, ano stays empty and the bounds built below shrink
        // to texts such as "01.01.".
        if (!q->Eof() && !q->FieldByName("MEXER").IsNull()) ano = q->FieldByName("MEXER").AsString();
    }
    // 2: without any goal, only on the user's word
    {
        auto q = dmInicial_->NovaConsulta("cdsAux3");
        q->SetSQL("SELECT FIRST 1 * FROM PPA_PROGODS " + dm.FiltraDB("", "WHERE"));
        q->Open();
        // One row is enough to show that some goal exists. With none, No is the default button and
        // only an explicit Yes goes on; the document is then still built, with each program marked
        // as having no goal.
        if (q->Eof()) {
            const auto r = shell::PerguntaMensagem(std::string(kPerguntaSemODS) + shell::QuebraLinha() + kContinuaSemODS,
                                                   ui::TipoDialogo::Confirmacao,
                                                   ui::Botoes{ui::Botao::Sim, ui::Botao::Nao}, ui::Botao::Nao);
            if (r != ui::ResultadoModal::Sim) {
                shell::MostraMensagem(kComoRelacionarODS, ui::TipoDialogo::Informacao, ui::Botoes{ui::Botao::OK});
                Memo1_->appendPlainText(Q("Arquivo não Gerado"));
                return;
            }
            Memo1_->appendPlainText(Q("Arquivo gerado sem informações de ODS"));
        }
    }
    // 3
    dmInicial_->VERIFICA_CODTCE();
    // 4
    const std::string arquivo = "MURAVE_CADASTRO_PLANEJAMENTO_ODS_" + Ano + ".XML";
    lblarqatu_->setText(Q(arquivo));
    progresso_->setMaximum(1);
    Insere("Descritor", 1);
    // 5: the document and its Descritor
    xml::TXMLDocument doc;
    auto raiz = xml::GetDocBinding<ods_xml::TXMLCadastroPlanejamentoODS>(doc, "CadastroPlanejamento");
    doc.SetVersion("1.0");
    doc.SetEncoding("ISO-8859-1");
    const auto ns = NamespacesDoPlanejamento(ctx_.opcoesGerador.baseNamespace);
    raiz.DeclareNamespace("", ns.padrao);
    raiz.DeclareNamespace("aux", ns.aux);
    raiz.DeclareNamespace("gen", ns.gen);
    // The attribute is a pair split by a space: the default namespace, then the schema path made
    // of the folder, the layout name and ".XSD". Both halves must stay in this order for a
    // validator to find the schema.
    raiz.SetAttributeNS("xsi:schemaLocation", kNamespaceXsi,
                        ns.padrao + " " + kPastaEsquemas +
                            datamodules::GlobaisBaseDados().Layout("LayoutCadastroPlanejamentoODS") + ".XSD");
    auto descritor = raiz.Descritor();
    descritor.SetAnoExercicio(shell::StrToInt(Ano));  // a year that is no whole number stops here: no file
    descritor.SetTipoDocumento("PLAN-CADASTRO-ODS");
    // Unlike the year above, atoi does not throw: text that starts with no digits gives 0 and the
    // run goes on.
    descritor.SetEntidade(std::atoi(entidade_.c_str()));
    descritor.SetMunicipio(municipio_);
    // A clock supplied in the generator options takes precedence over the program's clock, so the
    // creation date can be fixed from outside.
    const auto hoje = (ctx_.opcoesGerador.relogio ? *ctx_.opcoesGerador.relogio : os::RelogioPrograma()).Hoje();
    descritor.SetDataCriacaoXML(db::FormatDateISO(db::EncodeDate(static_cast<int>(hoje.year()),
                                                                 static_cast<int>(unsigned(hoje.month())),
                                                                 static_cast<int>(unsigned(hoje.day())))));
    if (cancelado()) return;
    // 6: the plan cycle from the plan's first year
    {
        auto q = dmInicial_->NovaConsulta("qrGeral");
        q->SetSQL("SELECT A.ANOINI FROM PPA_CADASTRO A WHERE A.MODULO = 'PPA' AND A.TIPO_LANC = 'NV' " +
                  dm.FiltraDB("A", "AND"));
        q->Open();
        if (cancelado()) return;
        // The cycle is set only for a row with a year that CicloODS accepts; otherwise the
        // Descritor goes without it and the run continues. Only the first row of the query counts.
        if (!q->Eof() && !q->FieldByName("ANOINI").IsNull()) {
            const std::string ciclo = CicloODS(q->FieldByName("ANOINI").AsInteger());
            if (!ciclo.empty()) descritor.SetCicloOrcamento(ciclo);
        }
    }
    // 7
    progresso_->setValue(1);
    icone(kEstadoGerado);
    // 8: the packages' date window, its bounds the day.month.year texts of the client record's fiscal year,
    // turned into dates by the database (a year that is not one fails there, and no file is written)
    bool janela = true;
    std::string de, ate;
    const std::string pacote = COMBOTIPO_->currentText().toStdString();
    const std::string periodo = RzMes_->currentText().toStdString();
    // For INICIAL the period combo is not consulted. In the other packages the period text is
    // compared whole, so these literals have to match the combo's items exactly.
    if (pacote == "INICIAL") {
        de = "01.01." + ano, ate = "02.01." + ano;
    } else if (periodo == "01 - QUADRIMESTRE") {
        de = "02.01." + ano, ate = "30.04." + ano;
    } else if (periodo == "02 - QUADRIMESTRE") {
        de = "01.04." + ano, ate = "31.08." + ano;
    } else if (periodo == "03 - QUADRIMESTRE") {
        de = "01.05." + ano, ate = "31.12." + ano;
    } else {
        // No known period: the query then carries no date condition and returns the programs of
        // all dates.
        janela = false;
    }
    // 9: the programs and their goals
    progresso_->setValue(0);
    auto programas = dmInicial_->NovaConsulta("qrGeral");
    // The inner CAST makes each parameter a text, so the outer CAST converts it to a date in the
    // database. The joins are inner ones: a program without its TABPROGRAMA or PPA_CADASTRO row
    // drops out, and with the window on, so does one whose DTINIALT is null.
    programas->SetSQL("SELECT A.CODPROG, A.PROGRAMA FROM PPA_PROGRAMA A "
                      "JOIN TABPROGRAMA B ON B.PK_TABPROGRAMA = A.FK_TABPROGRAMA "
                      "JOIN PPA_CADASTRO C ON C.PK_PPA_CADASTRO = A.FK_PPA_CADASTRO WHERE A.TIPO_LANC = 'IN' " +
                      std::string(janela ? "AND C.DTINIALT BETWEEN CAST(CAST(:DE AS VARCHAR(16)) AS DATE) AND "
                                                  "CAST(CAST(:ATE AS VARCHAR(16)) AS DATE) "
                                                : "") + dm.FiltraDB("A", "AND") +
                      " ORDER BY A.PROGRAMA");
    // The names DE and ATE exist in the SQL only when the window is on, so they are bound under
    // the same condition.
    if (janela) {
        programas->ParamByName("DE").SetString(de);
        programas->ParamByName("ATE").SetString(ate);
    }
    programas->Open();
    std::map<int, std::vector<std::string>> objetivos;  // CODPROG -> goals, in the order read
    {
        auto q = dmInicial_->NovaConsulta("cdsAux2");
        // DISTINCT reduces the rows of one goal to a single entry. If program 7 has goal 3 in two
        // rows, one for each of two targets, the goal is listed once here and both targets come
        // from the next query.
        q->SetSQL("SELECT DISTINCT CODPROG, CODODS FROM PPA_PROGODS " + dm.FiltraDB("", "WHERE") +
                  " ORDER BY CODPROG, CODODS");
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            objetivos[q->FieldByName("CODPROG").AsInteger()].push_back(q->FieldByName("CODODS").AsString());
    }
    std::vector<TMetaODS> metas;
    {
        auto q = dmInicial_->NovaConsulta("cdsAux3");
        q->SetSQL("SELECT CODPROG, CODODS, CODMETAODS FROM PPA_PROGODS " + dm.FiltraDB("", "WHERE"));
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            // A row without a target adds nothing here, but its goal is still written, since the
            // goals were gathered separately above.
            if (q->FieldByName("CODMETAODS").IsNull()) continue;
            metas.push_back({q->FieldByName("CODPROG").AsInteger(), q->FieldByName("CODODS").AsString(),
                             q->FieldByName("CODMETAODS").AsString()});
        }
    }
    // The maximum is kept at 1 or more because a QProgressBar whose minimum and maximum are both 0
    // turns into a busy indicator.
    progresso_->setMaximum(std::max(programas->RecordCount(), 1));
    Insere("ProgramasODS", programas->RecordCount());
    // 10
    int k = 0;
    for (programas->First(); !programas->Eof(); programas->Next()) {
        auto p = raiz.Programa().Add();
        p.SetNumeroPrograma(programas->FieldByName("PROGRAMA").AsInteger());
        // PROGRAMA is the number written to the document, while CODPROG is the key that links to
        // PPA_PROGODS. The two must not be swapped in the lookups below.
        const int codprog = programas->FieldByName("CODPROG").AsInteger();
        auto it = objetivos.find(codprog);
        // A program without goals still gets its element, holding the "not linked" marker in place
        // of a goal list.
        if (it == objetivos.end() || it->second.empty()) {
            (void)p.NaoAtreladoODS();
        } else {
            for (const auto& codigo : it->second) {
                auto o = p.Ods().Add();
                o.SetCodigoODS(codigo);
                // The whole target list is scanned for each goal, and both program and goal must
                // match, since the same goal can belong to several programs.
                for (const auto& m : metas)
                    if (m.programa == codprog && m.ods == codigo) o.Metas().CodigoMeta().Add(m.meta);
            }
        }
        progresso_->setValue(++k);
    }
    programas->Close();
    // 11
    icone(kEstadoGerado);
    // Last chance to cancel: past this point the document is saved.
    if (cancelado()) return;
    shell::OpcoesSalvaArquivoXML o;
    o.xmlRecentes = ctx_.xmlRecentes;
    shell::SalvaArquivoXML(doc.Linhas(), std::filesystem::path(pasta_) / arquivo, "CADASTRO_PLANEJAMENTO_ODS", o);
}

}  // namespace qvor::planning
