# Written by scripts/lotes-unity.py: the batches of the unity build (QVOR_UNITY=ON).
# qvor_lote(<target> <batch> <units...>)
qvor_lote(DataModules 0
  src/DataModules/UCadCli.cpp
  src/DataModules/UNumeracao.cpp
)
qvor_lote(DataModules 1
  src/DataModules/UInterceptadores.cpp
  src/DataModules/UQVORCommit.cpp
)
qvor_lote(DataModules_log 0
  src/DataModules/log/UAcaoLog.cpp
  src/DataModules/log/ULogDB.cpp
)
qvor_lote(DataModules_tdm 0
  src/DataModules/tdm/BaseDados.cpp
  src/DataModules/tdm/BaseDadosAchata.cpp
  src/DataModules/tdm/BaseDadosComponentes.cpp
  src/DataModules/tdm/BaseDadosServicos.cpp
  src/DataModules/tdm/BaseDadosXML.cpp
  src/DataModules/tdm/Layouts.cpp
  src/DataModules/tdm/PacoteDados.cpp
)
qvor_lote(Enums 0
  src/Enums/EnumUtils.cpp
  src/Enums/LicitacaoDispensaInexigivel.cpp
)
qvor_lote(Libraries 0
  src/Libraries/BBCode4D.cpp
  src/Libraries/DataSetSerialize.cpp
)
qvor_lote(Libraries 1
  src/Libraries/BCrypt4D.cpp
  src/Libraries/IndyRequest.cpp
)
qvor_lote(MURAVE 0
  src/MURAVE/JsonErroLocalizacao.cpp
  src/MURAVE/Types.cpp
)
qvor_lote(MURAVE_Fase4 0
  src/MURAVE/Fase4/FiltroSql.cpp
  src/MURAVE/Fase4/NumeracaoItens.cpp
  src/MURAVE/Fase4/RegrasSelecao.cpp
)
qvor_lote(MURAVE_Fase4_Enums 0
  src/MURAVE/Fase4/Enums/AmparoLegal.cpp
  src/MURAVE/Fase4/Enums/DeclaracaoMeEpp.cpp
  src/MURAVE/Fase4/Enums/IndiceEconomico.cpp
  src/MURAVE/Fase4/Enums/OrcamentoProposta.cpp
  src/MURAVE/Fase4/Enums/Pessoa.cpp
  src/MURAVE/Fase4/Enums/ResultadoHabilitacao.cpp
  src/MURAVE/Fase4/Enums/SituacaoItem.cpp
  src/MURAVE/Fase4/Enums/TabelaDados.cpp
  src/MURAVE/Fase4/Enums/ValorLicitante.cpp
  src/MURAVE/Fase4/Enums/VeiculoComunicacao.cpp
)
qvor_lote(MURAVE_Fase4_Regras 0
  src/MURAVE/Fase4/Regras/ConformidadeContratos.cpp
  src/MURAVE/Fase4/Regras/DePara.cpp
)
qvor_lote(MURAVE_Fase4_Regras 1
  src/MURAVE/Fase4/Regras/ConformidadeEdital.cpp
  src/MURAVE/Fase4/Regras/ValidacoesConformidade.cpp
)
qvor_lote(MURAVE_Fase5 0
  src/MURAVE/Fase5/Validacoes/Base.cpp
  src/MURAVE/Fase5/Validacoes/Financeiro.cpp
  src/MURAVE/Fase5/Validacoes/Narrativas.cpp
  src/MURAVE/Fase5/ValidacoesConformidade.cpp
)
qvor_lote(MURAVE_Fase5 1
  src/MURAVE/Fase5/Validacoes/Declaracoes.cpp
  src/MURAVE/Fase5/Validacoes/Descritor.cpp
  src/MURAVE/Fase5/Validacoes/Despesas.cpp
  src/MURAVE/Fase5/Validacoes/RelacaoBens.cpp
  src/MURAVE/Fase5/Validacoes/RelacaoEmpregados.cpp
  src/MURAVE/Fase5/Validacoes/RelacaoServidores.cpp
  src/MURAVE/Fase5/Validacoes/RelatorioAtividades.cpp
)
qvor_lote(MURAVE_Fase5 2
  src/MURAVE/Fase5/Validacoes/Empenhos.cpp
  src/MURAVE/Fase5/Validacoes/Pareceres.cpp
)
qvor_lote(MURAVE_Fase5 3
  src/MURAVE/Fase5/Validacoes/Glosas.cpp
  src/MURAVE/Fase5/Validacoes/Publicacoes.cpp
)
qvor_lote(MURAVE_Geradores_Fase4 0
  src/MURAVE/Geradores/Fase4/Ajuste.cpp
  src/MURAVE/Geradores/Fase4/Ata.cpp
  src/MURAVE/Geradores/Fase4/Auxiliares.cpp
  src/MURAVE/Geradores/Fase4/Base.cpp
  src/MURAVE/Geradores/Fase4/Edital.cpp
  src/MURAVE/Geradores/Fase4/Empenho.cpp
)
qvor_lote(MURAVE_Mappers_Fase4 0
  src/MURAVE/Mappers/Fase4/Ajuste.cpp
  src/MURAVE/Mappers/Fase4/Comum.cpp
)
qvor_lote(MURAVE_Models_Fase4 0
  src/MURAVE/Models/Fase4/AtaAjusteEmpenho.cpp
  src/MURAVE/Models/Fase4/Esquemas.cpp
)
qvor_lote(MURAVE_servicos 0
  src/MURAVE/servicos/GeracaoExecucao.cpp
  src/MURAVE/servicos/ServicoFase4.cpp
  src/MURAVE/servicos/uDmMuraveFase4.cpp
  src/MURAVE/servicos/uDmMuraveFase4Manutencao.cpp
  src/MURAVE/servicos/uDmMuraveFase5ErroDetalhes.cpp
)
qvor_lote(MURAVE_servicos 1
  src/MURAVE/servicos/MotorEnvio.cpp
  src/MURAVE/servicos/uDmMuraveFase4ErroDetalhes.cpp
  src/MURAVE/servicos/uDmMuraveFase4Geracao.cpp
  src/MURAVE/servicos/uDmMuraveFase5AnaliseGeral.cpp
  src/MURAVE/servicos/uDmMuraveFase5Manutencao.cpp
)
qvor_lote(MURAVE_servicos 2
  src/MURAVE/servicos/Servicos.cpp
  src/MURAVE/servicos/uDmMuraveFase5.cpp
  src/MURAVE/servicos/uDmMuraveFase5Selecao.cpp
)
qvor_lote(MURAVE_servicos 3
  src/MURAVE/servicos/uDmMuraveFase4GeracaoExecucao.cpp
  src/MURAVE/servicos/uDmMuraveFase4Selecao.cpp
)
qvor_lote(MURAVE_servicos 4
  src/MURAVE/servicos/uDmMuraveFase4SelecaoConformidade.cpp
  src/MURAVE/servicos/uDmMuraveFase5Lotes.cpp
)
qvor_lote(MURAVE_servicos 5
  src/MURAVE/servicos/uDmMuraveFase4SelecaoMarcacao.cpp
  src/MURAVE/servicos/uDmMuraveFase5Geracao.cpp
)
qvor_lote(MURAVE_servicos_tela 0
  src/MURAVE/servicos/tela/AvisosServicoTela.cpp
  src/MURAVE/servicos/tela/RichTextMurave.cpp
)
qvor_lote(MURAVE_telas_erros 0
  src/MURAVE/telas/erros/UFrmMuraveFase4Conformidade.cpp
  src/MURAVE/telas/erros/UFrmMuraveFase4ErroDetalhes.cpp
  src/MURAVE/telas/erros/UFrmMuraveFase5ErroDetalhes.cpp
  src/MURAVE/telas/erros/VisualizadorJson.cpp
)
qvor_lote(MURAVE_telas_lotes 0
  src/MURAVE/telas/lotes/TelasLotes.cpp
  src/MURAVE/telas/lotes/UFrmMuraveFase4.cpp
  src/MURAVE/telas/lotes/UFrmMuraveFase5Manutencao.cpp
)
qvor_lote(MURAVE_telas_lotes 1
  src/MURAVE/telas/lotes/UFrmMuraveFase4Manutencao.cpp
  src/MURAVE/telas/lotes/UFrmMuraveFase5.cpp
)
qvor_lote(bids 0
  src/bids/ConversoesContrato.cpp
  src/bids/CotacoesLicitacao.cpp
  src/bids/DocumentosExecucao.cpp
  src/bids/EscritoresLicitacao.cpp
  src/bids/FundamentoLegal.cpp
  src/bids/GERA_MURAVE4_AJUSTE.cpp
  src/bids/GERA_MURAVE4_DOCUMENTOFISCAL.cpp
  src/bids/GERA_MURAVE4_EMPENHO.cpp
  src/bids/GeradorLicitacao.cpp
  src/bids/ValoresLicitacao.cpp
  src/bids/uDmLicitacao.cpp
  src/bids/uMURAVE_LicSQL.cpp
)
qvor_lote(bids 1
  src/bids/GERA_MURAVE4_EXECUCAO.cpp
  src/bids/GERA_MURAVE4_LIC_DISP_INEX.cpp
  src/bids/GERA_MURAVE4_LIC_DISP_INEX_Objeto.cpp
  src/bids/GERA_MURAVE4_LIC_REG_NAO1.cpp
  src/bids/GERA_MURAVE4_LIC_REG_NAO1_Modalidade.cpp
  src/bids/GERA_MURAVE4_LIC_REG_NAO1_Objeto.cpp
  src/bids/GERA_MURAVE4_LIC_REG_SIM_Objeto.cpp
  src/bids/RegistroEnvio.cpp
  src/bids/uDm_SelecaoLicit_Desbloqueio.cpp
)
qvor_lote(bids 2
  src/bids/GERA_MURAVE4_EXIGENCIASOBRAS.cpp
  src/bids/GERA_MURAVE4_LIC_REG_SIM.cpp
  src/bids/uDm_SelecaoLicit_Marcas.cpp
)
qvor_lote(bids 3
  src/bids/GERA_MURAVE4_PAGAMENTO.cpp
  src/bids/GERA_MURAVE4_TERMOADITIVO.cpp
)
qvor_lote(bids_telas 0
  src/bids/telas/ULicitacao.cpp
  src/bids/telas/uMuraveXML.cpp
)
qvor_lote(import 0
  src/import/FamiliasEsquema.cpp
  src/import/NotificadorTela.cpp
  src/import/PreparaArquivo.cpp
  src/import/PreparaDocumento.cpp
  src/import/RegrasImportacao.cpp
  src/import/UCarregaXMLEntidadeDados.cpp
  src/import/URelacionaReenvio.cpp
  src/import/UZmvCad.cpp
)
qvor_lote(import 1
  src/import/PercursoImportacao.cpp
  src/import/URelacionaReenvioDados.cpp
)
qvor_lote(import 2
  src/import/UCarregaXMLEntidade.cpp
  src/import/UReenvioEntidadeDados.cpp
)
qvor_lote(import 3
  src/import/UReenvioEntidade.cpp
  src/import/XmlEditDados.cpp
)
qvor_lote(integration 0
  src/integration/Analytics.cpp
  src/integration/Anexos.cpp
  src/integration/Credenciais.cpp
  src/integration/CryptAES.cpp
  src/integration/Integracoes.cpp
  src/integration/PortalCompras.cpp
  src/integration/QVORWS.cpp
  src/integration/QXA.cpp
  src/integration/QXA7.cpp
  src/integration/QXA8Records.cpp
  src/integration/Rest.cpp
  src/integration/Tarnivo.cpp
  src/integration/ZJK.cpp
)
qvor_lote(integration 1
  src/integration/Base.cpp
  src/integration/MURAVERecords.cpp
)
qvor_lote(integration 2
  src/integration/Datasnap.cpp
  src/integration/QEL.cpp
  src/integration/QXA7Proxy.cpp
  src/integration/QXA8.cpp
  src/integration/Transportes.cpp
)
qvor_lote(jsonschema 0
  src/jsonschema/Compile.cpp
  src/jsonschema/Evaluate.cpp
  src/jsonschema/EvaluateApplicators.cpp
  src/jsonschema/EvaluateAssertions.cpp
  src/jsonschema/Output.cpp
  src/jsonschema/QuickCheck.cpp
  src/jsonschema/URIReference.cpp
  src/jsonschema/Validator.cpp
  src/jsonschema/content/Content.cpp
  src/jsonschema/formats/Utf8.cpp
)
qvor_lote(jsonschema 1
  src/jsonschema/Registry.cpp
  src/jsonschema/Translate.cpp
  src/jsonschema/Utils.cpp
  src/jsonschema/formats/CompiledPattern.cpp
)
qvor_lote(monthly 0
  src/monthly/Armazenado.cpp
  src/monthly/CalculoBalancete.cpp
  src/monthly/GeracaoMensal.cpp
  src/monthly/RegrasCodigoAplicacao.cpp
)
qvor_lote(monthly 1
  src/monthly/SalvarRegistros.cpp
  src/monthly/uDm_Mensais.cpp
)
qvor_lote(monthly_anual 0
  src/monthly/anual/UBALANCOFINANCEIRO13A.cpp
  src/monthly/anual/udmAuxiliar.cpp
)
qvor_lote(monthly_balancete 0
  src/monthly/balancete/Previdencia.cpp
  src/monthly/balancete/uDmBalanceteDetalha.cpp
  src/monthly/balancete/uDmDefineAssina.cpp
  src/monthly/balancete/udmBalanceteCredor.cpp
)
qvor_lote(monthly_balancete 1
  src/monthly/balancete/uIPCASP.cpp
  src/monthly/balancete/udmBalanceteMURAVE.cpp
  src/monthly/balancete/udmBalanceteVinculo.cpp
)
qvor_lote(monthly_balancete_regras 0
  src/monthly/balancete/regras/AdaptadorQtRegras.cpp
  src/monthly/balancete/regras/CatalogoRegras.cpp
  src/monthly/balancete/regras/ConfereDiarioModulos.cpp
  src/monthly/balancete/regras/ContextoRegras.cpp
  src/monthly/balancete/regras/ExecucaoRegras.cpp
  src/monthly/balancete/regras/OrientaSaldoInvertido.cpp
  src/monthly/balancete/regras/PassosGruposSistema.cpp
  src/monthly/balancete/regras/PassosRegras.cpp
  src/monthly/balancete/regras/TabelasRegras.cpp
)
qvor_lote(monthly_balancete_regras 1
  src/monthly/balancete/regras/ConfereEstado.cpp
  src/monthly/balancete/regras/VerificacoesContas.cpp
)
qvor_lote(monthly_balancete_regras 2
  src/monthly/balancete/regras/PassosConferenciaContas.cpp
  src/monthly/balancete/regras/PassosMatrizSaldos.cpp
)
qvor_lote(monthly_balancete_telas 0
  src/monthly/balancete/telas/UBALANCETEDetalha.cpp
  src/monthly/balancete/telas/UDefineAssina.cpp
)
qvor_lote(monthly_contabeis 0
  src/monthly/contabeis/Cadastros.cpp
  src/monthly/contabeis/CalculoBalanceteMURAVE.cpp
)
qvor_lote(monthly_contabeis 1
  src/monthly/contabeis/CadastrosAditamentos.cpp
  src/monthly/contabeis/CadastrosContratos.cpp
  src/monthly/contabeis/CadastrosConvenios.cpp
  src/monthly/contabeis/CadastrosEmendas.cpp
  src/monthly/contabeis/CadastrosFornecedores.cpp
  src/monthly/contabeis/CadastrosHistoricos.cpp
)
qvor_lote(monthly_contacorrente 0
  src/monthly/contacorrente/ConfereTotais.cpp
  src/monthly/contacorrente/TipoOrgaoConcessor.cpp
  src/monthly/contacorrente/TiposClassificacao.cpp
  src/monthly/contacorrente/TiposContrapartida.cpp
  src/monthly/contacorrente/TiposEmpenhoEmitido.cpp
  src/monthly/contacorrente/TiposParte1.cpp
)
qvor_lote(monthly_previdencia 0
  src/monthly/previdencia/Demonstrativos.cpp
  src/monthly/previdencia/Parcelamentos.cpp
)
qvor_lote(monthly_reenvio 0
  src/monthly/reenvio/LocalizaCadastros.cpp
  src/monthly/reenvio/PesquisaEmpenho.cpp
  src/monthly/reenvio/uDm_Reenvio.cpp
)
qvor_lote(monthly_xml 0
  src/monthly/xml/CadastrosReenvioEntidade.cpp
  src/monthly/xml/DocumentoMensal.cpp
  src/monthly/xml/TiposContaCorrente.cpp
)
qvor_lote(murave_app 0
  src/Inicio.cpp
  src/TelasPrograma.cpp
)
qvor_lote(pcasp 0
  src/pcasp/Codigos.cpp
  src/pcasp/DadosPCASP.cpp
  src/pcasp/PCASPUF.cpp
  src/pcasp/TPCASP.cpp
  src/pcasp/TPCASPDataQVOR.cpp
  src/pcasp/TPCASP_Consultas.cpp
  src/pcasp/TPCASP_Filtros.cpp
  src/pcasp/TPCASP_Mascaras.cpp
  src/pcasp/TPCASP_Movimento.cpp
  src/pcasp/TPCASP_Regras.cpp
  src/pcasp/Texto.cpp
  src/pcasp/contacorrente/ContaCorrente.cpp
  src/pcasp/contacorrente/TabelaACPBPR.cpp
  src/pcasp/contacorrente/TabelaAM.cpp
  src/pcasp/contacorrente/TabelaBA.cpp
  src/pcasp/contacorrente/TabelaMG.cpp
)
qvor_lote(pcasp 1
  src/pcasp/contacorrente/TabelaContaCorrente.cpp
  src/pcasp/contacorrente/TabelaMSPA.cpp
  src/pcasp/contacorrente/TabelaMT.cpp
  src/pcasp/contacorrente/TabelaPE.cpp
  src/pcasp/contacorrente/TabelaPI.cpp
  src/pcasp/contacorrente/TabelaRO.cpp
  src/pcasp/contacorrente/TabelaRR.cpp
  src/pcasp/contacorrente/TabelaSE.cpp
  src/pcasp/contacorrente/TabelaSPGO.cpp
  src/pcasp/msc/Contexto.cpp
  src/pcasp/msc/Notacao.cpp
)
qvor_lote(pcasp 2
  src/pcasp/msc/ComplementoMSC.cpp
  src/pcasp/msc/FiltrosCategoria.cpp
)
qvor_lote(pension 0
  src/pension/ClassificacaoFundos.cpp
  src/pension/LeiautesFundos.cpp
  src/pension/UCadFundoInv.cpp
  src/pension/UCadFundoInvCertif.cpp
  src/pension/ULocFundoInvest.cpp
  src/pension/UPesqTipoTodos.cpp
  src/pension/UPesqTipoTodosDados.cpp
  src/pension/UdmImpRIRPP.cpp
)
qvor_lote(pension 1
  src/pension/UFundoInvestTipoNovo.cpp
  src/pension/URIRPP.cpp
)
qvor_lote(pension 2
  src/pension/UdmCadFundoInv.cpp
  src/pension/VinculoCampos.cpp
)
qvor_lote(pension_previdencia_telas 0
  src/pension/previdencia/telas/UFrmCadDParc.cpp
  src/pension/previdencia/telas/UFrmCadDREI.cpp
  src/pension/previdencia/telas/UFrmCadDRPA.cpp
  src/pension/previdencia/telas/UFrmMovDParc.cpp
)
qvor_lote(planning 0
  src/planning/AlteracoesOrcamento.cpp
  src/planning/FabricaGeradores.cpp
  src/planning/GeradorCadastro.cpp
  src/planning/GeradorPlanejamento.cpp
  src/planning/ProgramasLOA.cpp
  src/planning/UCadPlanejDados.cpp
  src/planning/ldo/GeradorLDO.cpp
  src/planning/ldo/GeradorLDOBase.cpp
)
qvor_lote(planning 1
  src/planning/GeradorLOA.cpp
  src/planning/GeradorPPA.cpp
)
qvor_lote(planning 2
  src/planning/GeradorLOAAtualizada.cpp
  src/planning/LeisPlanejamento.cpp
  src/planning/ServicosPlanejamento.cpp
)
qvor_lote(planning 3
  src/planning/LeitorPlanejamento.cpp
  src/planning/udmInicial.cpp
)
qvor_lote(platform_db 0
  src/platform/db/Charset.cpp
  src/platform/db/Connection.cpp
  src/platform/db/Dataset.cpp
  src/platform/db/DateTime.cpp
  src/platform/db/Decimal.cpp
  src/platform/db/Errors.cpp
  src/platform/db/Field.cpp
  src/platform/db/LigacaoAntecipada.cpp
  src/platform/db/MemTable.cpp
  src/platform/db/Query.cpp
  src/platform/db/QueryCursor.cpp
  src/platform/db/QueryParametros.cpp
  src/platform/db/Script.cpp
)
qvor_lote(platform_os 0
  src/platform/os/Ambiente.cpp
  src/platform/os/AvisoServico.cpp
  src/platform/os/Caminho.cpp
  src/platform/os/FormatoNumero.cpp
  src/platform/os/Marcacao.cpp
  src/platform/os/Rede.cpp
  src/platform/os/Sinais.cpp
)
qvor_lote(platform_os 1
  src/platform/os/Ini.cpp
  src/platform/os/LeituraArquivo.cpp
)
qvor_lote(platform_report 0
  src/platform/report/LayoutJson.cpp
  src/platform/report/SaidaRelatorio.cpp
)
qvor_lote(platform_report 1
  src/platform/report/Relatorio.cpp
  src/platform/report/RenderizaRelatorio.cpp
)
qvor_lote(platform_ui 0
  src/platform/ui/ApresentadorQt.cpp
  src/platform/ui/ModeloDataset.cpp
)
qvor_lote(platform_xml 0
  src/platform/xml/Esquema.cpp
  src/platform/xml/LeituraSegura.cpp
)
qvor_lote(qvor_demo_dados 0
  tools/demo/DadosDemo.cpp
  tools/demo/EsquemasDemo.cpp
)
qvor_lote(qvor_municipio 0
  tools/municipio/MunicipioSintetico.cpp
  tools/municipio/SemeiaFase4.cpp
)
qvor_lote(rules 0
  src/rules/AplicacaoCodigo.cpp
  src/rules/AreasOCA.cpp
  src/rules/AtualizaFontes.cpp
  src/rules/CargaDados.cpp
  src/rules/CargaEstados.cpp
  src/rules/ClassificacaoFonte.cpp
  src/rules/Composicoes.cpp
  src/rules/ConjuntosEstado.cpp
  src/rules/Consistencia.cpp
  src/rules/FonteExtra.cpp
  src/rules/FonteRecursos.cpp
  src/rules/FonteSTN.cpp
  src/rules/FonteSTNCarga.cpp
  src/rules/FontesAL.cpp
  src/rules/FontesAM.cpp
  src/rules/FontesBA.cpp
)
qvor_lote(rules 1
  src/rules/Coordenadas.cpp
  src/rules/FontesCE.cpp
  src/rules/FontesGO.cpp
  src/rules/FontesMA.cpp
  src/rules/FontesMG.cpp
  src/rules/FontesMS.cpp
  src/rules/FontesPA.cpp
  src/rules/FontesPE.cpp
  src/rules/FontesRS.cpp
  src/rules/FontesSP.cpp
  src/rules/FontesTO.cpp
)
qvor_lote(rules 2
  src/rules/FichasExtras.cpp
  src/rules/FontesMT.cpp
  src/rules/FontesRN.cpp
  src/rules/FontesSE.cpp
  src/rules/GravadoresFonte.cpp
  src/rules/GrupoVinculo.cpp
  src/rules/ObjetivosODS.cpp
  src/rules/SagresPI.cpp
  src/rules/Verificacoes_Cadastro.cpp
  src/rules/VinculoReceita.cpp
)
qvor_lote(rules 3
  src/rules/FontesPB.cpp
  src/rules/FontesRO.cpp
  src/rules/PlanoContas.cpp
)
qvor_lote(shell 0
  src/shell/DiarioPublicacao.cpp
  src/shell/EvCheckCNPJ.cpp
  src/shell/EvCriptografa.cpp
  src/shell/NamespaceTribunal.cpp
  src/shell/QVORUtils.cpp
  src/shell/SalvadorArquivoXML.cpp
  src/shell/Utf8Interno.cpp
)
qvor_lote(shell 1
  src/shell/RelatorioExecucaoMemoria.cpp
  src/shell/RotinasGerais.cpp
  src/shell/SalvaArquivoXML.cpp
)
qvor_lote(shell_edits 0
  src/shell/edits/EvEdits.cpp
  src/shell/edits/EvGauge.cpp
)
qvor_lote(shell_edits_regras 0
  src/shell/edits/regras/RegrasData.cpp
  src/shell/edits/regras/RegrasGauge.cpp
  src/shell/edits/regras/RegrasNumero.cpp
)
qvor_lote(shell_forms 0
  src/shell/forms/Analytics.cpp
  src/shell/forms/InterceptTForm.cpp
  src/shell/forms/PosicaoDialogos.cpp
  src/shell/forms/UAguardeVista.cpp
  src/shell/forms/UFormBase.cpp
  src/shell/forms/UFundo.cpp
  src/shell/forms/UImg.cpp
)
qvor_lote(shell_messages 0
  src/shell/messages/ExpressaoRegular.cpp
  src/shell/messages/Mensagens.cpp
  src/shell/messages/MessageDlgHTMLUtil.cpp
  src/shell/messages/TextosPortugues.cpp
  src/shell/messages/TraducaoErrosDados.cpp
  src/shell/messages/uAppExceptionDb.cpp
)
qvor_lote(shell_permissoes 0
  src/shell/permissoes/uDmMuravePermissao.cpp
  src/shell/permissoes/uMuravePermissaoCatalogo.cpp
)
qvor_lote(shell_relatorios 0
  src/shell/relatorios/GridPrinting.cpp
  src/shell/relatorios/TDBGrid.cpp
  src/shell/relatorios/UImprimeRelatorio.cpp
  src/shell/relatorios/URelatorio.cpp
  src/shell/relatorios/UTranspWeb.cpp
)
qvor_lote(shell_relatorios 1
  src/shell/relatorios/InteracaoQt.cpp
  src/shell/relatorios/UExportaPlanilha.cpp
)
qvor_lote(shell_relatorios 2
  src/shell/relatorios/UGerenciadorLayouts.cpp
  src/shell/relatorios/UImprimeListaDBGrid.cpp
)
qvor_lote(shell_widgets 0
  src/shell/widgets/EstadoFormulario.cpp
  src/shell/widgets/GuardaNumeroFiscal.cpp
  src/shell/widgets/RotinasWidgets.cpp
)
qvor_lote(telas_config 0
  src/telas/config/MuraveIni.cpp
  src/telas/config/UPath.cpp
)
qvor_lote(telas_exporta 0
  src/telas/exporta/ExportaEntidade.cpp
  src/telas/exporta/UExportaEntidade.cpp
)
qvor_lote(telas_lookups 0
  src/telas/lookups/ConsultasLocaliza.cpp
  src/telas/lookups/Localiza.cpp
  src/telas/lookups/VerificacoesVinculo.cpp
)
qvor_lote(test_DataModules 0
  tests/DataModules/UCaminhosTest.cpp
  tests/DataModules/UInterceptadoresTest.cpp
  tests/DataModules/UNumeracaoTest.cpp
)
qvor_lote(test_DataModules_log 0
  tests/DataModules/log/ULogDBTest.cpp
  tests/DataModules/log/UdmNewLogTest.cpp
)
qvor_lote(test_Libraries 0
  tests/Libraries/BBCode4DTest.cpp
  tests/Libraries/BCrypt4DTest.cpp
  tests/Libraries/DataSetSerializeTest.cpp
)
qvor_lote(test_MURAVE_Fase4 0
  tests/MURAVE/Fase4/FiltroSqlTest.cpp
  tests/MURAVE/Fase4/StatusEnvioTest.cpp
)
qvor_lote(test_MURAVE_Fase4_Enums 0
  tests/MURAVE/Fase4/Enums/DadosListasTest.cpp
  tests/MURAVE/Fase4/Enums/ListasEditalTest.cpp
  tests/MURAVE/Fase4/Enums/ListasLicitacaoTest.cpp
)
qvor_lote(test_MURAVE_Fase4_Regras 0
  tests/MURAVE/Fase4/Regras/DeParaTest.cpp
  tests/MURAVE/Fase4/Regras/ValidacoesConformidadeTest.cpp
)
qvor_lote(test_MURAVE_Fase5 0
  tests/MURAVE/Fase5/CamposTest.cpp
  tests/MURAVE/Fase5/DinheiroTest.cpp
  tests/MURAVE/Fase5/ValidacoesConformidadeTest.cpp
)
qvor_lote(test_MURAVE_Geradores_Fase4 0
  tests/MURAVE/Geradores/Fase4/AjusteTest.cpp
  tests/MURAVE/Geradores/Fase4/AtaTest.cpp
  tests/MURAVE/Geradores/Fase4/EmpenhoTest.cpp
  tests/MURAVE/Geradores/Fase4/LicitacaoTest.cpp
)
qvor_lote(test_MURAVE_manutencao_fase5 0
  tests/MURAVE/servicos/manutencao5/ErroDetalhesFase5Test.cpp
  tests/MURAVE/servicos/manutencao5/ManutencaoFase5Test.cpp
)
qvor_lote(test_MURAVE_selecao_fase4 0
  tests/MURAVE/servicos/selecao/ConformidadeFase4Test.cpp
  tests/MURAVE/servicos/selecao/GeracaoFase4Test.cpp
)
qvor_lote(test_MURAVE_selecao_fase4 1
  tests/MURAVE/servicos/selecao/MarcacaoFase4Test.cpp
  tests/MURAVE/servicos/selecao/PrecedenciaFase4Test.cpp
  tests/MURAVE/servicos/selecao/SalvarLoteFase4Test.cpp
  tests/MURAVE/servicos/selecao/SelecaoFase4Test.cpp
)
qvor_lote(test_MURAVE_telas_erros 0
  tests/MURAVE/telas/erros/ConformidadeTelaTest.cpp
  tests/MURAVE/telas/erros/ErroDetalhesTelaTest.cpp
)
qvor_lote(test_bids 0
  tests/bids/test_ajuste.cpp
  tests/bids/test_selecao_licit.cpp
)
qvor_lote(test_bids 1
  tests/bids/test_catalogo.cpp
  tests/bids/test_selecao_cadastros.cpp
)
qvor_lote(test_bids_tela 0
  tests/bids/telas/test_tela_licitacao.cpp
  tests/bids/telas/test_tela_selecao.cpp
)
qvor_lote(test_cobertura 0
  tests/cobertura/CoberturaEsquema.cpp
  tests/cobertura/CoberturaJson.cpp
  tests/cobertura/ConfereExcecoes.cpp
  tests/cobertura/test_cobertura_fase4.cpp
)
qvor_lote(test_cobertura 1
  tests/cobertura/test_cobertura_json.cpp
  tests/cobertura/test_cobertura_mensal.cpp
)
qvor_lote(test_import 0
  tests/import/CarregaXMLTest.cpp
  tests/import/FamiliasEsquemaTest.cpp
)
qvor_lote(test_import 1
  tests/import/PreparaDocumentoTest.cpp
  tests/import/RelacionaReenvioTest.cpp
)
qvor_lote(test_integration 0
  tests/integration/AnalyticsTest.cpp
  tests/integration/DiOETest.cpp
)
qvor_lote(test_integration 1
  tests/integration/AnexosPortalTest.cpp
  tests/integration/IntegracoesTest.cpp
  tests/integration/QELTest.cpp
)
qvor_lote(test_integration 2
  tests/integration/BaseTest.cpp
  tests/integration/CryptAESTest.cpp
  tests/integration/MURAVETest.cpp
)
qvor_lote(test_jsonschema 0
  tests/jsonschema/test_budget.cpp
  tests/jsonschema/test_evaluate_applicators.cpp
  tests/jsonschema/test_uri.cpp
)
qvor_lote(test_jsonschema_formats 0
  tests/jsonschema/formats/ContentTest.cpp
  tests/jsonschema/formats/FormatsTest.cpp
  tests/jsonschema/formats/KeywordsTest.cpp
)
qvor_lote(test_monthly_balancete 0
  tests/monthly/balancete/test_balancete.cpp
  tests/monthly/balancete/test_regras_cliente.cpp
)
qvor_lote(test_monthly_balancete_impressao 0
  tests/monthly/balancete/impressao/test_assinatura.cpp
  tests/monthly/balancete/impressao/test_credor.cpp
  tests/monthly/balancete/impressao/test_detalha.cpp
)
qvor_lote(test_monthly_balancete_regras 0
  tests/monthly/balancete/regras/test_execucao.cpp
  tests/monthly/balancete/regras/test_passos_contas.cpp
  tests/monthly/balancete/regras/test_passos_matriz.cpp
  tests/monthly/balancete/regras/test_passos_pares.cpp
  tests/monthly/balancete/regras/test_passos_plano.cpp
  tests/monthly/balancete/regras/test_transcricoes.cpp
  tests/monthly/balancete/regras/test_verificacoes.cpp
)
qvor_lote(test_monthly_conciliacao 0
  tests/monthly/conciliacao/test_conciliacao.cpp
  tests/monthly/conciliacao/test_conta_conciliacao.cpp
)
qvor_lote(test_monthly_reenvio 0
  tests/monthly/reenvio/test_pesquisa_empenho.cpp
  tests/monthly/reenvio/test_reenvio.cpp
)
qvor_lote(test_monthly_xml 0
  tests/monthly/xml/test_cadastros.cpp
  tests/monthly/xml/test_cadastros_shell.cpp
)
qvor_lote(test_pcasp 0
  tests/pcasp/BancoTest.cpp
  tests/pcasp/ServicoTest.cpp
)
qvor_lote(test_pcasp_contacorrente 0
  tests/pcasp/contacorrente/ContaCorrenteTest.cpp
  tests/pcasp/contacorrente/ServicoContaCorrenteTest.cpp
  tests/pcasp/contacorrente/TabelaContaCorrenteTest.cpp
)
qvor_lote(test_pcasp_msc 0
  tests/pcasp/msc/ComplementoFonteTest.cpp
  tests/pcasp/msc/ContextoTest.cpp
)
qvor_lote(test_pcasp_msc 1
  tests/pcasp/msc/ComplementoMSCTest.cpp
  tests/pcasp/msc/PreparaTextosTest.cpp
)
qvor_lote(test_pension 0
  tests/pension/CadFundoInvTest.cpp
  tests/pension/PesqTipoTodosTest.cpp
  tests/pension/TelasFundosTest.cpp
)
qvor_lote(test_pension_previdencia 0
  tests/pension/previdencia/AjudaTest.cpp
  tests/pension/previdencia/TelasTest.cpp
)
qvor_lote(test_platform_db 0
  tests/platform/db/ConnectionTest.cpp
  tests/platform/db/ValuesTest.cpp
)
qvor_lote(test_platform_db 1
  tests/platform/db/MemTableTest.cpp
  tests/platform/db/ScriptTest.cpp
)
qvor_lote(test_platform_db 2
  tests/platform/db/PorNomeTest.cpp
  tests/platform/db/QueryTest.cpp
)
qvor_lote(test_platform_http 0
  tests/platform/http/HttpExtrasTest.cpp
  tests/platform/http/HttpTest.cpp
)
qvor_lote(test_platform_os 0
  tests/platform/os/FormatoNumeroTest.cpp
  tests/platform/os/SinaisTest.cpp
)
qvor_lote(test_platform_report 0
  tests/platform/report/GruposTest.cpp
  tests/platform/report/LayoutJsonLimitesTest.cpp
  tests/platform/report/LayoutJsonMembrosTest.cpp
  tests/platform/report/SaidaXlsxTest.cpp
)
qvor_lote(test_platform_ui 0
  tests/platform/ui/ApresentadorQtTest.cpp
  tests/platform/ui/ModeloDatasetTest.cpp
)
qvor_lote(test_platform_xml 0
  tests/platform/xml/test_documento.cpp
  tests/platform/xml/test_leitura_esquema.cpp
)
qvor_lote(test_rules 0
  tests/rules/CargaEstadosTest.cpp
  tests/rules/ConsistenciaTest.cpp
  tests/rules/KitRegrasTest.cpp
  tests/rules/PlanoCoordenadasTest.cpp
  tests/rules/RegrasAplicacaoTest.cpp
  tests/rules/VerificacoesCadastroTest.cpp
)
qvor_lote(test_rules 1
  tests/rules/CargaReferenciaTest.cpp
  tests/rules/FichasExtrasTest.cpp
  tests/rules/FontesEstadosTest.cpp
)
qvor_lote(test_shell 0
  tests/shell/TestDiarioPublicacao.cpp
  tests/shell/TestEvCheckCNPJ.cpp
  tests/shell/TestEvCriptografa.cpp
)
qvor_lote(test_shell 1
  tests/shell/TestFiltroBanco.cpp
  tests/shell/TestQVORUtils.cpp
  tests/shell/TestRotinasGerais.cpp
)
qvor_lote(test_shell_edits_regras 0
  tests/shell/edits/regras/RegrasDataTest.cpp
  tests/shell/edits/regras/RegrasNumeroTest.cpp
)
qvor_lote(test_shell_relatorios 0
  tests/shell/relatorios/AmbienteQt.cpp
  tests/shell/relatorios/FuncDBGridTest.cpp
)
qvor_lote(test_support 0
  tests/support/RastroInstrucoes.cpp
  tests/support/TestInstallation.cpp
)
