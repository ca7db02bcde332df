#include "demo/DadosDemo.h"

#include "municipio/MunicipioSintetico.h"
#include "shell/EvCriptografa.h"

namespace qvor::demo {
namespace {

// The demo installation's text-cipher key, written into its QVOR.INI by the setup step.
constexpr const char* kChaveDemo = "QVOR-DEMO-CHAVE";

// The enciphered form of a text as an SQL binary literal (x'…').
std::string CifradoHex(const std::string& texto) {
    const shell::TEvCriptografa cifra(shell::Texto16DeUtf8(kChaveDemo));
    const std::string bytes = shell::BytesDeTexto16(cifra.TextToCriptoBin(shell::Texto16DeUtf8(texto)));
    static const char* digitos = "0123456789ABCDEF";
    std::string hex = "x'";
    for (unsigned char c : bytes) {
        hex += digitos[c >> 4];
        hex += digitos[c & 15];
    }
    return hex + "'";
}

}  // namespace

std::string MuraveIniDemo(const std::filesystem::path& pastaXml) {
    std::string siafi = "VALE DO SABIA";
    siafi.append(29 - siafi.size(), ' ');
    return std::string("[") + kCnpjDemo + "]\nDIR2026=" + pastaXml.string() + "\nSIAFI_CODIGO=" + siafi + kSiafiDemo +
           "\n[XML]\nNAMESPACE_BASE=" + kNamespaceDemo + "\n";
}

install::InstallationOptions OpcoesDemo() {
    install::InstallationOptions o;
    o.year = 2026;
    o.nroScript = 18546;
    o.nroVersao = 2469;
    o.fiscalSql.push_back(R"SQL(
INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, CLNT2, MEXER, EST, CGC, CID, ENDERE, CICLO_PPA,
                    CONTROLE_RESERVA, SEMXML, PCASP, CIDADE_IBGE, CARREGA_XML, ORDCRE, ORCAMENTO, TRANSP_WEB,
                    CONSIDERA_ANOANT, VINC_MURAVE)
VALUES (1, 0, 1, 'PREFEITURA MUNICIPAL DE VALE DO SABIÁ', 'MUNICÍPIO DE VALE DO SABIÁ', '2026', 'MG',
        '11.222.333/0001-81', 'VALE DO SABIÁ', 'PRAÇA DA MATRIZ, 100 - CENTRO', 2026,
        'N', 'N', 'S', '3199999', 'N', 'N', 'IMPLANTADO', 'N', 'N', 'S');
INSERT INTO AUTORCAM (PK_AUTORCAM, DB, EMPRESA, LEI, TIPOLEI, DATALEI, DTVIG, DESCRICAO)
VALUES (1, 0, 1, '1.234/2025', 'LOA', '2025-12-15', '2026-01-01', 'ORÇAMENTO ANUAL 2026');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODMURAVE)
VALUES (1, 0, '01', '01', 'CÂMARA MUNICIPAL', '01');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODMURAVE)
VALUES (2, 0, '02', '01', 'GABINETE DO PREFEITO', '02');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, FK_TABORGAO)
VALUES (1, 0, '01', '01', '01', '010101', 'SECRETARIA DA CÂMARA', '01', 1);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, CODMURAVE, FK_TABORGAO)
VALUES (2, 0, '02', '01', '01', '020101', 'GABINETE DO PREFEITO', '02', 2);
INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, 0, 2, '01', '01', '01');
INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (2, 0, 1, '02', '01', '01');
)SQL");
    // A small plan and budget for the planning screen: the plan and budget-guidelines laws of the 2026 cycle,
    // the revenue evolution, two goals (one still without its court code) and the plan's lines as the
    // listing procedures return them.
    o.fiscalSql.push_back(R"SQL(
INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOINI, MODULO, TIPO_LANC) VALUES (1, 0, 1201, 2026, 'PPA', 'NV');
INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, DB, CODLEI, ANOINI, MODULO, TIPO_LANC) VALUES (2, 0, 1230, 2026, 'LDO', 'NV');
INSERT INTO PLA_PPARECEITA (PK_PLA_PPARECEITA, DB) VALUES (1, 0);
INSERT INTO PPA_METAS (PK_PPA_METAS, DB, CODMETA, CODTCE) VALUES (1, 0, '0001', '0001');
INSERT INTO PPA_METAS (PK_PPA_METAS, DB, CODMETA, CODTCE) VALUES (2, 0, '0002', NULL);
INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, DB, EMPRESA, FK_TABUNIDADE) VALUES (1, 0, 1, 1);
INSERT INTO PLA_PPA_LISTA_ACOES_DADOS (PK_PLA_PPA_LISTA_ACOES_DADOS, TIPO_LISTA, DATA_LISTA, DB, PPA, LDO, PROGRAMA,
  EMPRESA, FK_TABUNIDADE, PROJATIV, TIPO_PROJATIV, NOMEPROJATIV, PRODUTO_NOME, UNIMEDIDA_NOME, ANO1_FINAL, ANO2_FINAL,
  ANO3_FINAL, ANO4_FINAL, META1_FINAL, META2_FINAL, META3_FINAL, META4_FINAL)
VALUES (1, 'I', '', 0, 'S', 'S', '0001', 1, 1, '2001', '2', 'MANUTENÇÃO DA CÂMARA', 'CÂMARA MANTIDA', 'UNIDADE',
  850000.00, 880000.00, 910000.00, 940000.00, 1, 1, 1, 1);
INSERT INTO PLA_PPA_LISTA_METAS_DADOS (PK_PLA_PPA_LISTA_METAS_DADOS, TIPO_LISTA, DATA_LISTA, DB, PROGRAMA, NUMINDMOV,
  INDICADOR_NOME, UNIMEDIDA_NOME, INDICER_FINAL, INDICEF_FINAL, INDICE1_FINAL, INDICE2_FINAL, INDICE3_FINAL, INDICE4_FINAL)
VALUES (1, 'I', '', 0, '0001', 1, 'SESSÕES REALIZADAS', 'PERCENTUAL', 90, 100, 92.5, 95, 97.5, 100);
)SQL");
    // One closed price-registration adhesion bid of the city hall marked for sending, for the bid screen's
    // first document: purchases and services by item, one quoted item, the winning company with its partner.
    o.fiscalSql.push_back(R"SQL(
INSERT INTO CADLIC (PK_CADLIC, DB, EMPRESA, NUMLIC, PROCLIC, ANO, COMP, CARONA, DISCR7, DISCR10, DTHOM, REGISTROPRECO,
  CODTCE, PROCESSO, PROCESSO_ANO, CONTROLE_ATA_RP, NOME_ORGAO_CARONA_RP, NUMPRO, DTAUTORIZA_CARONA_RP, DISCR, JUSTIFCONTRATACAOTCE,
  PERMITE_SUBCONTRATACAOTCE, TIPOOBJETOTCE, OBJETOLICTCE, LRF_ESPECIE_TCE, PARECER, AUDIENCIAPUBLIC_TCE, AMOSTRAS_TCE,
  AUTORIZACAO_TCE, DECLARA_DOC_TCE, POSSUI_PARTICIPANTES_TCE)
  VALUES (9001, 0, 1, 9001, '9001/2026', 2026, '3', 'S', 'Menor Preco Unitario', '31/12/2026', '2026-01-15', 'S',
  '2026000900100', '900', 2026, '7', 'CONSÓRCIO INTERMUNICIPAL DO VALE', 7, '2026-02-02', 'Aquisição de papel A4',
  'Adesão à ata do consórcio', 'N', 'Compras e Serviços', '1', 'Não se enquadra nas anteriores', 'S', 'N', 'N',
  'Não se aplica', 'S', 'S');
INSERT INTO CADLICITACAO (PK_CADLICITACAO, FK_CADLIC, DB, NUMLIC, EMPRESA, ENVIOU_TCE) VALUES (9001, 9001, 0, 9001, 1, 'X');
INSERT INTO CADLIC_SESSAO (PK_CADLIC_SESSAO, DB, NUMLIC, SESSAO) VALUES (9001, 0, 9001, 1);
INSERT INTO RECURSOLIC (PK_RECURSOLIC, DB, FK_CADLIC, NUMLIC, CODRECURSO, TESOURO, DTDECLARACAO, VALOR)
  VALUES (9001, 0, 9001, 9001, 1, 'S', '2026-01-20', 4800);
INSERT INTO CADEST (PK_CADEST, DISC1, UNID1) VALUES (9001, 'PAPEL A4 75G', 'RESMA');
INSERT INTO CADPROLIC (PK_CADPROLIC, FK_CADLIC, DB, NUMLIC, ITEM, FK_CADEST, QUAN1, TIPOEXECUCAO)
  VALUES (9001, 9001, 0, 9001, 1, 9001, 200, 'Execução direta');
INSERT INTO CADPRO_STATUS (PK_CADPRO_STATUS, DB, NUMLIC, ITEMP, ITEM, SESSAO) VALUES (9001, 0, 9001, 1, 1, 1);
INSERT INTO ZLIC_FICHA_SALDO (PK_ZLIC_FICHA_SALDO, DB, NUMLIC, ITEM, FICHA, ELEMENTO, DESDOBRO) VALUES (9001, 0, 9001, 1, 9001, '30', '16');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) VALUES (90001, 0, 9001, 1, 'N', '3', '3', '90', '30');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, NOMEFOR, CODTIP, INSMF, MURAVE_NUMERO) VALUES (90001, 0, 90001, 'PAPELARIA DO VALE LTDA', 'PAPELARIA DO VALE LTDA', '01', '44555666000177', '44555666000177');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME, NOMEFOR, CODTIP, INSMF, MURAVE_NUMERO) VALUES (90002, 0, 90002, 'ANA PEREIRA', 'ANA PEREIRA', '02', '11144477735', '11144477735');
INSERT INTO DESFOR_SOCIOS (PK_DESFOR_SOCIOS, DB, CODIF, CODIF_SOCIO) VALUES (9001, 0, 90001, 90002);
INSERT INTO DESFOR_ADMIN (PK_DESFOR_ADMIN, DB, CODIF, CODIF_ADMIN) VALUES (9001, 0, 90001, 90002);
INSERT INTO CADPROLIC_DETALHE (PK_CADPROLIC_DETALHE, DB, NUMLIC, ITEM, ID_CADORC) VALUES (9001, 0, 9001, 1, 9001);
INSERT INTO VCADORC (PK_VCADORC, DB, ID_CADORC, ITEM, CODIF, VLRUNI) VALUES (9001, 0, 9001, 1, 90001, 24);
INSERT INTO FCADORC (PK_FCADORC, DB, ID_CADORC, CODIF, DTORC) VALUES (9001, 0, 9001, 90001, '2026-01-08');
INSERT INTO PROLICS (PK_PROLICS, DB, NUMLIC, CODIF, SESSAO, STATUS) VALUES (9001, 0, 9001, 90001, 1, 'A');
INSERT INTO CADPRO_FINAL (PK_CADPRO_FINAL, DB, NUMLIC, ITEMP, CODIF, ULT_SESSAO, STATUS, SUBEM, VAUNF) VALUES (9001, 0, 9001, 1, 90001, 1, 'C', 1, 4800);
)SQL");
    // The demo user: code and rights enciphered with the demo's own cipher key, as the launching
    // programs store them (administrator: position 10; listed in the permission editor: position 19).
    o.iniKeys.push_back({"Chave_Criptografia", kChaveDemo});
    o.iniKeys.push_back({"Autor_Empresa_PDF", "Empresa de Demonstração"});
    o.iniKeys.push_back({"Autor_Fabricante_PDF", "Fabricante de Demonstração"});
    std::string direitos(20, 'N');
    direitos[10 - 1] = 'S';
    direitos[19 - 1] = 'S';
    o.fiscalSql.push_back(
        "INSERT INTO SENHA (PK_SENHA, DB, CODIGO, LOGIN, NOME, CPF, GRUPO, BLOQUEADO, PERMISSAO)\n"
        "VALUES (1, 0, " + CifradoHex(kUsuarioDemo) + ", 'DEMO', 'USUÁRIO DE DEMONSTRAÇÃO', '000.000.000-00', 'N', 'N', " +
        CifradoHex(direitos) + ");\n");
    // The entities, the chart, the budget and the journal of January: the synthetic municipality, small.
    o.seed = [](db::Connection& fiscal, db::Connection& plano) {
        municipio::OpcoesMunicipio m;
        m.linhas = kLinhasDiarioDemo;
        m.semente = 2026;
        m.estado = "MG";
        m.cliente = false;
        // the municipality's pension fund: its investment funds, Pró-Gestão level, DRPA, DREI and
        // instalment agreements, for the monthly screen's pension documents
        m.entidades = {{"PREFEITURA MUNICIPAL DE VALE DO SABIÁ", kCnpjDemo, "9001"},
                       {"CÂMARA MUNICIPAL DE VALE DO SABIÁ", "11.222.444/0001-98", "9002"},
                       {"INSTITUTO DE PREVIDÊNCIA DE VALE DO SABIÁ", "11.222.555/0001-02", "9003"}};
        m.entidadePrevidencia = kEntidadePrevidenciaDemo;
        m.travaDiario.clear();  // January not yet locked
        m.primeiraChaveOrcamento = 10;
        municipio::SemeiaMunicipio(fiscal, m);
        municipio::SemeiaListasPlano(plano, m.estado);
    };
    // The reference-table files the built screens look for in TABDEF: the planning viewer's transformation
    // files (the viewer only checks that they are there; it maps the documents' elements itself).
    for (const char* nome : {"MURAVE_PPA_ATUALIZADO_2015_A.xtr", "MURAVE_LOA_INICIAL_2015_A.xtr",
                             "MURAVE_LOA_ATUALIZADA_2015_A.xtr"})
        o.files.push_back({std::filesystem::path("TABDEF") / nome,
                           std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                       "<!-- Arquivo auxiliar do Tabdef (demonstração): ") +
                               nome + " -->\r\n<XmlTransformation Version=\"1.0\"/>\r\n"});
    o.previousSql.push_back(R"SQL(
INSERT INTO CADCLI (PK_CADCLI, DB, EMPRESA, CLNT1, MEXER, EST, CGC, CID)
VALUES (1, 0, 1, 'PREFEITURA MUNICIPAL DE VALE DO SABIÁ', '2025', 'MG', '11.222.333/0001-81', 'VALE DO SABIÁ');
)SQL");
    return o;
}

}  // namespace qvor::demo
