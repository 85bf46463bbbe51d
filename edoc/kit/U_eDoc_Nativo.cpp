#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfe/EnvioNFeKit.h"

#include "edoc/kit/expedicao/ExpedicaoKit.h"

#include "edoc/kit/facades/AcoesNativo.h"

#include "core/U_TORKA.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/frame/ComponentesKitEdoc.h"
#include "edoc/frame/auxiliares/Inutilizacao.h"
#include "edoc/kit/nfce/CuponsKit.h"
#include "edoc/kit/papel/CertificadosKit.h"
#include "edoc/kit/papel/ComprovantesKit.h"
#include "edoc/kit/papel/PreferenciasKit.h"
#include "edoc/kit/papel/DesfazerFaturamentoCTeKit.h"
#include "edoc/kit/papel/ImpressaoLayoutKit.h"
#include "edoc/kit/servicos/FaturamentoKit.h"
#include "edoc/kit/servicos/ServicosBancoKit.h"
#include "edoc/kit/servicos/ServicosTelaKit.h"
#include "edoc/server/ConsultasEdoc.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/SelecaoEdoc.h"
#include "edoc/server/nfe/ModosNFe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <QComboBox>
#include <QDir>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextEdit>

namespace torka::edoc {

namespace {

QString& pastaDefinida()
{
    static QString pasta;
    return pasta;
}

// The columns of the list pages' grids: the mark first, then what identifies a document.
std::vector<ui::GridColumn> Colunas(std::initializer_list<ui::GridColumn> resto)
{
    ui::GridColumn marca = ui::GridColumn::Of("SEL", "", 24);
    marca.CheckBox = true;
    std::vector<ui::GridColumn> colunas{marca};
    colunas.insert(colunas.end(), resto);
    return colunas;
}

void Prepara(db::Query& q, const char* nome, const char* sql)
{
    q.Name = QString::fromLatin1(nome);
    q.SQL().SetText(QString::fromUtf8(sql));
    // The marks live on the client; nothing of a list is written back.
    q.SetLocalEdits(true);
}

// The selection of the server-mode manager with the re-delivery of each note's order on the
// note's load (a closed delivery control), which the undo-invoicing check lets through.
QByteArray SqlNFeSelecionada()
{
    return QByteArray("SELECT S.*, CASE WHEN EXISTS (SELECT 1 FROM TORKA_MAT.NOTA_SAIDA NS, TORKA_VEN.CONTROLE_ENTREGA CE "
                      "WHERE NS.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL AND CE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
                      "AND CE.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO AND CE.SITUACAO = 'F') THEN 'Sim' ELSE 'Não' END "
                      "REENTREGA FROM (") +
           sql::kNFeSelecionada + ") S";
}

// The server-mode manager's load list with each order's "Conta e Ordem" facts, which the undo of
// invoicing reads: whether the order's category asks for the acquirer's key, the load's
// remittance closing date, and how many acquirer notes of the order carry a key (the
// remittance note it references).
QByteArray SqlRomaneioKit()
{
    return QByteArray("SELECT L.*, (SELECT NVL(MAX(CP.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN), 0) FROM TORKA_VEN.PEDIDO P, "
                      "TORKA_VEN.CATEGORIA_PEDIDO CP WHERE P.SEQUENCIAL_PEDIDO = L.SEQUENCIAL_PEDIDO "
                      "AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO) EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, "
                      "(SELECT TO_CHAR(MAX(RR.DATA_FECHAMENTO_REMESSA), 'DD/MM/YYYY') FROM TORKA_VEN.ROMANEIO RR "
                      "WHERE RR.SEQUENCIAL_ROMANEIO = L.SEQUENCIAL_ROMANEIO) DATA_FECHAMENTO_REMESSA, "
                      "(SELECT COUNT(*) FROM TORKA_VEN.NOTA_VENDA_ADQUIRENTE N WHERE N.SEQUENCIAL_PEDIDO = L.SEQUENCIAL_PEDIDO "
                      "AND TRIM(N.CHAVE_ACESSO) IS NOT NULL) NOTA_REMESSA_REFERENCIADA FROM (") +
           sql::kRomaneio + ") L ORDER BY L.NUMERO_DOCUMENTO";
}

int Inteiro(QSettings& ini, const QString& chave, const QString& padrao)
{
    QString valor = ini.value(chave).toString().trimmed();
    if (valor.isEmpty()) {
        valor = padrao;
        ini.setValue(chave, padrao);
    }
    bool ok = false;
    const int numero = valor.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um valor inteiro válido (%2).").arg(valor, chave));
    return numero;
}

} // namespace

QString PastaConfiguracaoKit()
{
    if (!pastaDefinida().isEmpty())
        return pastaDefinida();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/torka");
}

void DefinePastaConfiguracaoKit(const QString& pasta) { pastaDefinida() = pasta; }

ConfiguracaoLoteNFe LeConfiguracaoLoteNFe(const QString& arquivo)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QSettings ini(arquivo, QSettings::IniFormat);
    ConfiguracaoLoteNFe c;
    c.intervaloConsulta = Inteiro(ini, QStringLiteral("NFe/IntervaloConsulta"), QStringLiteral("5000"));
    c.numeroTentativas = Inteiro(ini, QStringLiteral("NFe/NumeroTentativas"), QStringLiteral("2"));
    ini.sync();
    return c;
}

TF_eDoc_Nativo::TF_eDoc_Nativo(QWidget* owner, net::Transport transporte, SpoolerFormularios spoolerSistema)
    : TF_Single_Form5(owner), cliente(transporte), spooler(std::move(spoolerSistema)), TimerAtualizaStatus(this),
      TimerStandBy(this), tela(std::make_unique<Ui::TF_eDoc_Nativo>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_eDoc_Nativo"));
    SetCaption(QStringLiteral("Gerenciador e-Doc"));
    Prepara(Q_NFe, "Q_NFe", sql::kNFe);
    Prepara(Q_Romaneio, "Q_Romaneio", SqlRomaneioKit().constData());
    Prepara(Q_OrdemCompra, "Q_OrdemCompra", sql::kOrdemCompra);
    Prepara(Q_Cte, "Q_Cte", sql::kCte);
    Prepara(Q_Viagem, "Q_Viagem", sql::kViagem);
    Prepara(Q_MDFe, "Q_MDFe", sql::kMDFe);
    Prepara(Q_NFSe, "Q_NFSe", sql::kNFSe);
    Prepara(Q_NotasDestinadas, "Q_NotasDestinadas", sql::kNotasDestinadas);
    Prepara(Q_NFeSelecionada, "Q_NFeSelecionada", SqlNFeSelecionada().constData());
    Prepara(Q_CTeSelecionado, "Q_CTeSelecionado", sql::kCTeSelecionado);
    Prepara(Q_ParametrosVendas, "Q_ParametrosVendas", sql::kParametrosVendas);
    for (db::Query* q : {&Q_NFe, &Q_OrdemCompra})
        q->AfterOpen = [q](db::Dataset&) {
            if (db::Field* f = q->FindField(QStringLiteral("VALOR_TOTAL")))
                f->SetDisplayFormat(QStringLiteral("#,0.00"));
        };
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_NFe"), &DS_NFe)
        .DataSource(QStringLiteral("DS_Romaneio"), &DS_Romaneio)
        .DataSource(QStringLiteral("DS_OrdemCompra"), &DS_OrdemCompra)
        .DataSource(QStringLiteral("DS_Cte"), &DS_Cte)
        .DataSource(QStringLiteral("DS_Viagem"), &DS_Viagem)
        .DataSource(QStringLiteral("DS_MDFe"), &DS_MDFe)
        .DataSource(QStringLiteral("DS_NFSe"), &DS_NFSe)
        .DataSource(QStringLiteral("DS_NotasDestinadas"), &DS_NotasDestinadas)
        .Apply();
    using C = ui::GridColumn;
    tela->DBTVRomaneio->SetColumns(Colunas({C::Of("ID_NOTA_FISCAL", "ID", 80), C::Of("MODELO", "Modelo", 50),
                                            C::Of("SERIE", "Série", 50), C::Of("NUMERO_DOCUMENTO", "Documento", 90),
                                            C::Of("SITUACAO_NOTA", "Situação", 160), C::Of("MODO", "Modo", 120),
                                            C::Of("DESTINATARIO", "Destinatário", 260), C::Of("REENTREGA", "Reentrega", 70),
                                            C::Of("CHAVE_ACESSO", "Chave de Acesso", 300)}));
    tela->DBTVOrdemCompra->SetColumns(Colunas({C::Of("TIPO", "Tipo", 40), C::Of("SERIE", "Série", 50),
                                               C::Of("NUMERO_DOCUMENTO", "Documento", 90),
                                               C::Of("SITUACAO_NOTA", "Situação", 160), C::Of("MODO", "Modo", 120),
                                               C::Of("VALOR_TOTAL", "Valor", 100)}));
    tela->cxGridDBTCTeAvulso->SetColumns(Colunas({C::Of("ESPECIE", "Espécie", 60), C::Of("SERIE", "Série", 50),
                                                  C::Of("NUMERO_DOCUMENTO", "Documento", 90),
                                                  C::Of("SITUACAO_NOTA", "Situação", 160), C::Of("CHAVE_ACESSO", "Chave de Acesso", 300)}));
    tela->cxGridDBTViagem->SetColumns(Colunas({C::Of("SEQUENCIAL_VIAGEM", "Viagem", 70), C::Of("ESPECIE", "Espécie", 60),
                                               C::Of("SERIE", "Série", 50), C::Of("NUMERO_DOCUMENTO", "Documento", 90),
                                               C::Of("SITUACAO_NOTA", "Situação", 160)}));
    tela->cxGridDBTVMDFe->SetColumns(Colunas({C::Of("SERIE", "Série", 50), C::Of("NUMERO_MDFE", "MDF-e", 90),
                                              C::Of("SITUACAO_NOTA", "Situação", 160), C::Of("CHAVE_ACESSO", "Chave de Acesso", 300)}));
    tela->cxGridNFSeDBTb->SetColumns(Colunas({C::Of("SERIE", "Série", 50), C::Of("NUMERO_DOCUMENTO", "Documento", 90),
                                              C::Of("SITUACAO_NOTA", "Situação", 160)}));
    tela->comboModo->addItems({QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SCAN"), QStringLiteral("EPEC")});

    statusKit.nfe = [this] { return spdNFe.StatusDoServico(); };
    statusKit.cte = [this] { return spdCTe.StatusDoServico(); };
    statusKit.mdfe = [this] { return spdMDFe.StatusDoServicoMDFe(); };
    statusKit.nfce = [this] {
        if (!spdNFCe)
            throw Exception(QStringLiteral("O componente de NFC-e não foi configurado."));
        return spdNFCe->StatusDoServico();
    };
    dataServidor = [] {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT SYSDATE FROM DUAL"));
        q.Open();
        return q.Fields(0).AsDateTime().toQDateTime();
    };
    criaComponenteNFCe = [](int empresa) { return CriaComponenteNFCe(empresa); };

    cupons = std::make_unique<kit::CuponsKit>(std::move(transporte));
    cupons->aviso = [](const QString& t) { ui::MessageDlg(t, ui::MsgDlgType::Warning, ui::mbOK); };
    cupons->erro = [](const QString& t) { ui::MessageDlg(t, ui::MsgDlgType::Error, ui::mbOK); };
    cupons->informacao = [](const QString& t) { ui::MessageDlg(t, ui::MsgDlgType::Information, ui::mbOK); };
    cupons->pergunta = [](const QString& t) { return ui::MessageDlg(t, ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes; };
    cupons->mostraAmbiente = [this](const QString& a) { tela->lblAmbiente->setText(a); };
    cupons->selecionaModo = [this](int i) { tela->comboModo->setCurrentIndex(i); };

    tela->btnAtualizaStatus->OnClick = [this](QObject*) { btnAtualizaStatusClick(); };
    ligaExpedicao();
    ui::ConnectHandler(tela->comboModo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                       [this](int i) { comboModoChange(i); });
    ui::ConnectHandler(tela->comboModo, QOverload<int>::of(&QComboBox::activated), this, [this](int) { comboModoCloseUp(); });

    // The status button comes back once, 180 s after a status query started the timer.
    TimerAtualizaStatus.SetInterval(180000);
    TimerAtualizaStatus.SetOnTimer([this](QObject*) {
        tela->btnAtualizaStatus->setEnabled(true);
        TimerAtualizaStatus.SetEnabled(false);
    });
    TimerAtualizaStatus.SetEnabled(true);
    TimerStandBy.SetInterval(60000);
    TimerStandBy.SetEnabled(false);
    TimerStandBy.SetOnTimer([this](QObject*) { TrataIndicadoresContingencia(formaEmissaoNFe()); });
    acoes = std::make_unique<AcoesNativo>(TelaAcoesNativo{
        .janela = this,
        .u = tela.get(),
        .cliente = &cliente,
        .parametros = &parametros,
        .spdNFe = &spdNFe,
        .spdCTe = &spdCTe,
        .spdMDFe = &spdMDFe,
        .spdNFCe = &spdNFCe,
        .Q_NFe = &Q_NFe,
        .Q_Romaneio = &Q_Romaneio,
        .Q_OrdemCompra = &Q_OrdemCompra,
        .Q_Cte = &Q_Cte,
        .Q_Viagem = &Q_Viagem,
        .Q_MDFe = &Q_MDFe,
        .Q_NFSe = &Q_NFSe,
        .Q_NotasDestinadas = &Q_NotasDestinadas,
        .Q_NFeSelecionada = &Q_NFeSelecionada,
        .Q_ParametrosVendas = &Q_ParametrosVendas,
        .cancelamento = &cancelamento,
        .vIdentificador = &vIdentificador,
        .FNomeImpressora = &FNomeImpressora,
        .Caminho_RTM = &Caminho_RTM,
        .FIs_NFCe = &FIs_NFCe,
        .utilizaSistemaMonitoramento = &utilizaSistemaMonitoramento,
        .exibirLog = [this](const QString& texto, const QColor& cor) { exibirLog(texto, cor); },
        .validaException = [this](const QString& retorno) { validaException(retorno); },
        .dadosCancelamento =
            [this](const QString& justificativa, const QString& motivo, int reimprime, int id_recepcao_produto,
                   int sequencial_pedido_destino, bool cancelamento_nota) {
                dadosCancelamento(justificativa, motivo, reimprime, id_recepcao_produto, sequencial_pedido_destino,
                                  cancelamento_nota);
            },
        .selecionarNFe = [this] { return selecionarNFe(); },
        .selecionarCTe = [this] { return selecionarCTe(); },
        .selecionarMDFe = [this] { return selecionarMDFe(); },
        .avisoSelecao = [this] { return avisoSelecao(); },
        .verificaSelecaoCancelamento = [this](db::Dataset& selecao) { return verificaSelecaoCancelamento(selecao); },
        .verificaSelecaoCancelamentoCTe = [this](db::Dataset& selecao) { return verificaSelecaoCancelamentoCTe(selecao); },
        .verificaSelecaoEnvio = [this](const QString& operacao) { return verificaSelecaoEnvio(operacao); },
        .abaCTeAtiva = [this] { return abaCTeAtiva(); },
        .abaMDFeAtiva = [this] { return abaMDFeAtiva(); },
        .habilitarBotoes =
            [this](bool habilitar, bool manterDocumentos) {
                if (servicosTela)
                    servicosTela->habilitarBotoes(habilitar, manterDocumentos);
            },
        .enviarEmailsRomaneio = [this] { enviarEmailsRomaneio(); },
    });

    // The services around invoicing and their handlers.
    servicosTela = std::make_unique<ServicosTelaKit>(TelaServicosKit{
        .janela = this,
        .gerenciador = this,
        .u = tela.get(),
        .spdNFe = &spdNFe,
        .spdCTe = &spdCTe,
        .spdMDFe = &spdMDFe,
        .Q_NFe = &Q_NFe,
        .Q_Romaneio = &Q_Romaneio,
        .Q_Cte = &Q_Cte,
        .Q_Viagem = &Q_Viagem,
        .Q_MDFe = &Q_MDFe,
        .Q_CTeSelecionado = &Q_CTeSelecionado,
        .Q_NotasDestinadas = &Q_NotasDestinadas,
        .parametros = &parametros,
        .FNomeImpressora = &FNomeImpressora,
        .v_id_viagem_romaneio = &v_id_viagem_romaneio,
        .v_sequencial_romaneio_viagem = &v_sequencial_romaneio_viagem,
        .TimerAtualizaStatus = &TimerAtualizaStatus,
        .exibirLog = [this](const QString& texto, const QColor& cor) { exibirLog(texto, cor); },
        .selecionarNFe = [this] { return selecionarNFe(); },
        .selecionarCTe = [this] { return selecionarCTe(); },
        .selecionarMDFe = [this] { return selecionarMDFe(); },
        .avisoSelecao = [this] { return avisoSelecao(); },
        .formaEmissaoNFe = [this] { return formaEmissaoNFe(); },
        .abrirParametros = [this] { abrirParametros(); },
        .carregarModosNFe = [this] { carregarModosNFe(); },
        .carregarModosCTe = [this] { carregarModosCTe(); },
        .carregarModosMDFe = [this] { carregarModosMDFe(); },
        .carregarMotivosContingencia = [this](const QString& motivos) { carregarMotivosContingencia(motivos); },
        .enviarEmailNFSe = [this](double id, const QString& nome, const QString& numero, double entidade) {
            acoes->nfse.enviarEmailNFSe(id, nome, numero, entidade);
        },
    });
    faturamentoKit = std::make_unique<FaturamentoKit>(TelaFaturamentoKit{
        .u = tela.get(),
        .Q_Romaneio = &Q_Romaneio,
        .Q_NFe = &Q_NFe,
        .Q_NFeSelecionada = &Q_NFeSelecionada,
        .parametros = &parametros,
        .queryDocumentoAtual = [this] { return queryDocumentoAtual(); },
        .exibirLog = [this](const QString& texto, const QColor& cor) { exibirLog(texto, cor); },
    });
    impressaoLayout = std::make_unique<ImpressaoLayoutKit>(TelaImpressaoLayoutKit{
        .dono = this,
        .u = tela.get(),
        .spooler = &spooler,
        .Q_Romaneio = &Q_Romaneio,
        .Q_OrdemCompra = &Q_OrdemCompra,
        .Q_NFe = &Q_NFe,
        .selecionarNFe = [this] { return selecionarNFe(); },
        .verificaSelecaoCancelamento = [this](db::Dataset& selecao) { return verificaSelecaoCancelamento(selecao); },
        .cancelamento = &cancelamento,
        .gerenciadores = &acoes->gerenciadores,
        .exibirLog = [this](const QString& texto, const QColor& cor) { exibirLog(texto, cor); },
        .cancelarNFeBanco = [this](int id, const DateTime& data) { edoc::cancelarNFeBanco(*this, id, data); },
    });
    desfazerCTe = std::make_unique<DesfazerFaturamentoCTeKit>(TelaDesfazerFaturamentoCTeKit{
        .dono = this,
        .botao = tela->btnDesfazerFaturamentoCTe,
        .paginas = tela->PageControl1,
        .paginaViagem = tela->TabSheetViagem,
        .paginaRomaneio = tela->TabSheetRomaneio,
        .paginaCTe = tela->TabSheetCTe,
        .Q_Romaneio = &Q_Romaneio,
        .Q_Cte = &Q_Cte,
        .Q_Viagem = &Q_Viagem,
        .selecionarCTe = [this]() -> db::Dataset* { return selecionarCTe(); },
        .verificaSelecaoFaturamento = [this](db::Dataset& selecao) { return verificaSelecaoFaturamento(selecao); },
        .habilitarBotoes = [this](bool habilitado) { servicosTela->habilitarBotoes(habilitado, false); },
        .atualizarSelecaoCTe = [this](db::Dataset& selecao) { atualizarSelecaoCTe(selecao); },
        .selecionarNFe = [this] { selecionarNFe(); },
    });
    comprovantes = std::make_unique<ComprovantesKit>(TelaComprovantesKit{
        .comprovante = tela->btnComprovante,
        .comprovantePy = tela->btnComprovantePy,
        .impressao = &acoes->impressao,
        .Q_Viagem = &Q_Viagem,
        .Q_NFeSelecionada = &Q_NFeSelecionada,
        .selecionarNFe = [this] { return selecionarNFe(); },
        .exibirLog = [this](const QString& texto, const QColor& cor) { exibirLog(texto, cor); },
        .habilitarBotoes = [this](bool habilitar) { acoes->habilitarBotoes(habilitar); },
    });
    preferencias = std::make_unique<PreferenciasKit>();
    LigaCertificadosKit(*tela->BtnCertificados,
                        {[this] { return selecionarNFe(); }, [this] { return avisoSelecao(); }});
    tela->btnContingencia->OnClick = [this](QObject*) { servicosTela->btnContingenciaClick(); };
    ui::ConnectHandler(tela->PageControl1, &QTabWidget::currentChanged, this, [this](int) { servicosTela->atualizarBotoesAba(); });
    ui::ConnectHandler(tela->cmbImpressoras, QOverload<int>::of(&QComboBox::activated), this,
                       [this](int) { servicosTela->gravarImpressoraPadrao(); });
    Q_Romaneio.AfterScroll = [this](db::Dataset&) { servicosTela->Q_RomaneioAfterScroll(); };
    Q_Romaneio.AfterOpen = [this](db::Dataset&) { servicosTela->Q_RomaneioAfterOpen(); };
    Q_Cte.AfterOpen = [this](db::Dataset&) { servicosTela->Q_CteAfterOpen(); };

    const auto mostra = OnShow;
    OnShow = [this, mostra](QObject* s) {
        if (mostra)
            mostra(s);
        FormShow();
    };
    // The frame keeps the screen until unload; closing only hides it.
    OnClose = [this](QObject*, ui::CloseAction& acao) {
        tela->RichProgresso->clear();
        acao = ui::CloseAction::Hide;
    };
    criaMDFe();
    // Cancellation and EPEC: their steps' defaults and the "Cancela" button.
    LigaPassosCancelamentoKit(*this);
    LigaPassosEpecKit(*this);
    preparaCTe();
    ligaEnvioNFe();
    ligaPartes();
    FormCreate();
}

TF_eDoc_Nativo::~TF_eDoc_Nativo()
{
    Q_Romaneio.AfterScroll = Q_Romaneio.AfterOpen = Q_Cte.AfterOpen = Q_Viagem.AfterScroll = Q_Viagem.AfterOpen = nullptr;
    if (F_eDoc_Nativo == this)
        F_eDoc_Nativo = nullptr;
}

void TF_eDoc_Nativo::FormCreate()
{
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    V_ValidaSigSifApuracaoFechamentoAbate = V_ExistGuiaRecolhimento = false;
    tela->PageControl1->setTabVisible(tela->PageControl1->indexOf(tela->TabSheetDFe), false);

    QComboBox* impressoras = tela->cmbImpressoras;
    impressoras->clear();
    const QStringList filas = spooler.filas ? spooler.filas() : QStringList();
    impressoras->addItems(filas);
    if (!filas.isEmpty())
        impressoras->addItem(QString());

    const ConfiguracaoLoteNFe lote =
        LeConfiguracaoLoteNFe(QDir(PastaConfiguracaoKit()).filePath(QStringLiteral("nfeConfig.ini")));
    FIntervaloConsultaSefaz = lote.intervaloConsulta;
    FNumeroTentativas = lote.numeroTentativas;

    QSettings edoc(GetNomeDiretorioTemp() + QStringLiteral("eDOC.ini"), QSettings::IniFormat);
    FNomeImpressora = edoc.value(QStringLiteral("NFe/Printer")).toString();
    impressoras->setCurrentIndex(impressoras->findText(FNomeImpressora, Qt::MatchExactly));
}

void TF_eDoc_Nativo::Q_ParametrosAfterOpen()
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT ARQUIVO_LOGO, ARQUIVO_RTM FROM TORKA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"));
    q.ParamByName(QStringLiteral("empresa")).SetAsInteger(parametros.codigoEmpresa);
    q.Open();
    Caminho_Logo = q.Eof() ? QString() : q.Fields(0).AsString();
    Caminho_RTM = q.Eof() ? QString() : q.Fields(1).AsString();
    if (Caminho_RTM.isEmpty())
        Caminho_RTM = QDir(spdNFe.DiretorioTemplates).filePath(QStringLiteral("Danfe/retrato.rtm"));
}

void TF_eDoc_Nativo::FormShow()
{
    tela->pnlAlerta->setVisible(false);
    tela->pnlAlerta->setEnabled(false);
    preferencias->carregarPreferenciasUsuario();
    if (casoDFe()) {
        tela->GroupBoxEdoc->setVisible(false);
        return;
    }
    const bool certificados = visivel(tela->TabSheetNFe) && paginaAtiva() == tela->TabSheetNFe && Q_NFe.Active() &&
                              !Q_NFe.IsEmpty() && Q_NFe.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("A") &&
                              Q_NFe.FieldByName(QStringLiteral("SITUACAO")).AsString() == QLatin1String("A");
    tela->BtnCertificados->setVisible(certificados);
    QWidget* ativa = paginaAtiva();
    tela->btnDocumentos->setVisible(ativa == tela->TabSheetNFe || ativa == tela->TabSheetRomaneio ||
                                    ativa == tela->TabSheetViagem || ativa == tela->TabSheetCTe || ativa == tela->TabSheetNFSe);
    tela->btnTermoCompromisso->setVisible(ativa == tela->TabSheetRomaneio);
    tela->btnDesfazer->setVisible(ativa == tela->TabSheetRomaneio);
    tela->btnAverbarSeguro->setVisible(ativa == tela->TabSheetCTe || ativa == tela->TabSheetViagem);
    tela->btnImprimeNota->setEnabled(true);
    tela->BtnMonitoramento->setVisible(utilizaSistemaMonitoramento);
    try {
        HabilitarControleContingenciaEPEC(true);
        TrataIndicadoresContingencia(formaEmissaoNFe());
    } catch (const EAbort&) {
        // Warned: the strip stays as it was.
    } catch (const Exception& e) {
        exibirLog(e.Message(), Qt::red);
    }
    db::Query* atual = queryDocumentoAtual();
    vPermiteContigenciaFSDA = !atual || permiteContingenciaFSDA(atual->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    marcaFSDADesabilitado();
}

// ---- Shared routines --------------------------------------------------------------------

bool TF_eDoc_Nativo::pais5860()
{
    if (!pais5860_)
        pais5860_ = RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).AsString() == QLatin1String("5860");
    return *pais5860_;
}

void TF_eDoc_Nativo::exibirLog(const QString& texto, const QColor& cor)
{
    QTextEdit* log = tela->RichProgresso;
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    // A written line marks its block, so an empty line is a line too.
    if (!log->document()->isEmpty() || cursor.block().userState() == 1)
        cursor.insertBlock();
    cursor.insertText(texto, formato);
    cursor.block().setUserState(1);
    log->setTextCursor(cursor);
    if (log->isVisible() && log->isEnabled())
        log->setFocus();
    if (!texto.isEmpty() && pais5860())
        ui::MessageDlg(QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\r") +
                           texto,
                       ui::MsgDlgType::Warning, ui::mbOK);
    // The line shows at once, also in the middle of a long operation.
    ui::Application::Instance().ProcessMessages();
}

void TF_eDoc_Nativo::validaException(const QString& retorno)
{
    if (!validaExceptionSemRetornarExcecao(retorno))
        return;
    if (cliente.delimitador().isEmpty())
        throw Exception(QLatin1Char(' ') + retorno);
    edoc::validaException(retorno, cliente.delimitador());
}

bool TF_eDoc_Nativo::validaExceptionSemRetornarExcecao(const QString& retorno)
{
    return edoc::validaExceptionSemRetornarExcecao(retorno);
}

void TF_eDoc_Nativo::dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
                                       int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota)
{
    cancelamento.justificativa = justificativa;
    cancelamento.motivo = motivo;
    cancelamento.reimprime = reimprime;
    cancelamento.id_recepcao_produto = id_recepcao_produto;
    cancelamento.sequencial_pedido_destino = sequencial_pedido_destino;
    cancelamento.cancelamento_nota = cancelamento_nota;
}

db::Query* TF_eDoc_Nativo::queryDocumentoAtual()
{
    for (db::Query* q : {&Q_NFe, &Q_Romaneio, &Q_OrdemCompra, &Q_Cte, &Q_Viagem, &Q_NFSe, &Q_MDFe})
        if (q->Active() && !q->IsEmpty())
            return q;
    if (vIdentificador == kIdentificadorNotaEntrada && Q_NotasDestinadas.Active() && !Q_NotasDestinadas.IsEmpty())
        return &Q_NotasDestinadas;
    return nullptr;
}

void TF_eDoc_Nativo::abrirParametros()
{
    db::Query* atual = queryDocumentoAtual();
    parametros = atual ? LeParametrosManager(atual->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger())
                       : ParametrosManager();
    // A failure stays with the client: every server call then raises its message.
    cliente.configurar(parametros);
    Q_ParametrosAfterOpen();
}

QWidget* TF_eDoc_Nativo::paginaAtiva() const { return tela->PageControl1->currentWidget(); }

bool TF_eDoc_Nativo::visivel(QWidget* pagina) const
{
    return tela->PageControl1->isTabVisible(tela->PageControl1->indexOf(pagina));
}

void TF_eDoc_Nativo::parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                                      int pCodigoEmpresa)
{
    vParametroDataFaturamento = pParametroDataFaturamento;
    vDataFaturamento = pDataFaturamento;
    vCodigoEmpresa = pCodigoEmpresa;
}

edoc_kit::TRetornoManager TF_eDoc_Nativo::InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                                        const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                                        const QString& aJustificativa)
{
    return acoes->facades->InutilizarNFe(aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa);
}

void InstalaGerenciadorEdocNativo()
{
    // A voiding screen opened without the kit's road (not from this screen) reaches the
    // kit-mode manager, created for the company when there is none yet.
    InstalaInutilizacaoGerenciadorKit([](int empresa) -> InutilizacaoKit {
        return [empresa](const QString& ano, const QString& cnpj, const QString& modelo, const QString& serie,
                         const QString& inicial, const QString& final, const QString& justificativa) {
            IImplementsEdoc* gerenciador = F_eDoc_Nativo;
            if (!dynamic_cast<TF_eDoc_Nativo*>(gerenciador))
                CriaGerenciadorEdoc(0, gerenciador, empresa);
            auto* nativo = dynamic_cast<TF_eDoc_Nativo*>(gerenciador);
            if (!nativo)
                throw Exception(QStringLiteral("Gerenciador de documentos eletrônicos do kit não disponível."));
            return nativo->InutilizarNFe(ano, cnpj, modelo, serie, inicial, final, justificativa).retorno_completo;
        };
    });
    InstalaGerenciadorNativo([] {
        auto tela = std::make_unique<TF_eDoc_Nativo>();
        // The company of the factory's settings (ParametrosEdoc) and the kinds' kit files.
        ConfiguraComponenteNFe(tela->spdNFe);
        ConfiguraComponenteCTe(tela->spdCTe);
        ConfiguraComponenteMDFe(tela->spdMDFe);
        return std::unique_ptr<IImplementsEdoc>(std::move(tela));
    });
}

} // namespace torka::edoc

#include "moc_U_eDoc_Nativo.cpp"
