#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"

#include "ui_U_IntegracaoMonitoramentoViagens.h"

#include "integrations/ravex/RavexRest.h"
#include "integrations/trip_monitoring/PainelEdoc.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Format.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUrl>

#include <array>

namespace torka::integrations {

TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens = nullptr;

PainelLogEdoc*& F_eDoc()
{
    static PainelLogEdoc* painel = nullptr;
    return painel;
}

QString ValorDeCaminho(const QString& valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor, QByteArray(), QByteArrayLiteral(".")));
}

namespace {

// The provider of each layout: the parameter column of its console API and the caption.
struct Provedor {
    const char* layout;
    const char* colunaApi;
    const char* caption;
};
const std::array<Provedor, 4> kProvedores{{
    {"P", "id_api_carga_pathfind", "Integração Monioramento de Viagem - PathFind"},
    {"T", "id_api_carga_trafegus", "Integração Monioramento de Viagem - Trafegus"},
    {"X", "id_api_ravex", "Integração Monioramento de Viagem - Ravex"},
    {"A", "id_api_apisul", "Integração Monioramento de Viagem - ApisulLog"},
}};

const char* const kSqlParametros = R"SQL(SELECT layout_integracao, id_api_carga_pathfind, id_api_carga_trafegus,
       codigo_pgr_padrao, id_api_ravex, id_empresa_ravex, id_embarcador_ravex, id_api_apisul,
       cnpj_embarcador_apisullog, codigo_app_trafegus, log_documento_trafegus
  FROM torka_ven.parametros
 WHERE codigo_empresa = :codigo_empresa)SQL";

// One row per order of the load, with its driver and vehicle.
const char* const kSqlRomaneio = R"SQL(SELECT NVL(r.id_viagem_trafegus, 0) id_viagem_trafegus,
       NVL(p.rota_monitoramento_id, '0') rota_monitoramento_id,
       LPAD(p.sequencial_pedido, 15, '0') sequencial_pedido,
       NVL(r.status_monitoramento, '0') status_monitoramento,
       r.sequencial_romaneio,
       CASE WHEN p.rota_monitoramento_id IS NULL THEN 1 ELSE 0 END rota_monitoramento_pendente,
       r.codigo_veiculo, r.codigo_motorista,
       REPLACE(NVL(e.placa, r.placa_veiculo), ' ', '') placa_veiculo,
       CASE TRIM(e.tipo_rodado) WHEN '00' THEN '1' WHEN '03' THEN '2' WHEN '01' THEN '3'
            WHEN '04' THEN '5' WHEN '05' THEN '6' WHEN '02' THEN '7' ELSE '' END tipo_rodado,
       en.cpf_cnpj cpf_cnpj_motorista, f.nome, f.id_entidade id_entidade_motorista,
       f.id_motorista_trafegus, r.polyline_roteirizador
  FROM torka_ven.romaneio r, torka_ven.item_romaneio i, torka_ven.pedido p,
       torka_rh.funcionario f, torka_fro.equipamento e, torka_ven.entidade en
 WHERE r.codigo_empresa = :codigo_empresa
   AND r.sequencial_romaneio = :sequencial_romaneio
   AND i.sequencial_romaneio = r.sequencial_romaneio
   AND p.sequencial_pedido = i.sequencial_pedido
   AND f.codigo_funcionario(+) = r.codigo_motorista
   AND e.codigo_equipamento(+) = r.codigo_veiculo
   AND en.id_entidade(+) = f.id_entidade
 ORDER BY p.sequencial_pedido)SQL";

const char* const kSqlStatusRomaneio = R"SQL(SELECT NVL(status_monitoramento, '0') status_monitoramento,
       id_integracao_apisul
  FROM torka_ven.romaneio
 WHERE codigo_empresa = :codigo_empresa
   AND sequencial_romaneio = :sequencial_romaneio)SQL";

const char* const kSqlRotaIdRomaneio = R"SQL(SELECT p.rota_monitoramento_id, p.sequencial_pedido
  FROM torka_ven.item_romaneio i, torka_ven.pedido p
 WHERE i.sequencial_romaneio = :sequencial_romaneio
   AND p.sequencial_pedido = i.sequencial_pedido
   AND p.rota_monitoramento_id IS NULL
 ORDER BY p.sequencial_pedido)SQL";

// The distinct route and point pairs, in the order of the load's orders.
const char* const kSqlRotaPoi = R"SQL(SELECT p.rota_monitoramento_poi, p.rota_monitoramento_id
  FROM torka_ven.item_romaneio i, torka_ven.pedido p
 WHERE i.sequencial_romaneio = :sequencial_romaneio
   AND p.sequencial_pedido = i.sequencial_pedido
   AND p.rota_monitoramento_poi IS NOT NULL
 GROUP BY p.rota_monitoramento_poi, p.rota_monitoramento_id
 ORDER BY MIN(p.sequencial_pedido))SQL";

// The load's first helper; possui_entregador is 1 when it has a first or a second one.
const char* const kSqlAjudante = R"SQL(SELECT en.cpf_cnpj cpf_cnpj_entregador, f.id_entidade id_entidade_entregador,
       f.nome entregador_nome,
       CASE WHEN r.codigo_entregador IS NULL AND r.codigo_entregador2 IS NULL THEN 0 ELSE 1 END possui_entregador
  FROM torka_ven.romaneio r, torka_rh.funcionario f, torka_ven.entidade en
 WHERE r.codigo_empresa = :codigo_empresa
   AND r.sequencial_romaneio = :sequencial_romaneio
   AND f.codigo_funcionario(+) = r.codigo_entregador
   AND en.id_entidade(+) = f.id_entidade)SQL";

// The trip's header: one row per load, carrier and risk plan, for a load with invoices
// (company 0: any company). The value of the load is the sum of its invoices.
const char* const kSqlViagemTrafegus = R"SQL(SELECT r.sequencial_romaneio viag_codigo_externo,
       CASE WHEN (SELECT COUNT(*) FROM torka_mat.nota_saida ni
                   WHERE ni.sequencial_romaneio = r.sequencial_romaneio
                     AND ni.uf_dest <> ni.uf) = 0 THEN '1' ELSE '2' END viag_ttra_codigo,
       pa.codigo_pgr_padrao viag_pgpg_codigo,
       t.cgc documento_transportador, t.razao_social, t.id_entidade,
       ROUND(SUM(NVL(n.valor_total, 0)), 2) viag_valor_carga
  FROM torka_ven.romaneio r, torka_mat.nota_saida n, torka_ven.transportadora t, torka_ven.parametros pa
 WHERE r.sequencial_romaneio = :sequencial_romaneio
   AND (r.codigo_empresa = :codigo_empresa OR :codigo_empresa = 0)
   AND n.sequencial_romaneio = r.sequencial_romaneio
   AND NVL(n.situacao, ' ') <> 'C'
   AND t.sequencial_transportadora = r.sequencial_transportadora
   AND pa.codigo_empresa = r.codigo_empresa
 GROUP BY r.sequencial_romaneio, pa.codigo_pgr_padrao, t.cgc, t.razao_social, t.id_entidade)SQL";

} // namespace

TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(QWidget* owner)
    : ui::Form(owner), tela_(new Ui_TF_IntegracaoMonitoramentoViagens)
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_IntegracaoMonitoramentoViagens"));
    captionDesenho_ = windowTitle();
    memoRetorno = tela_->memoRetorno;
    mmRequest = tela_->mmRequest;
    mmRequest->setVisible(false);
    btn_Envia = tela_->btn_Envia;
    btnCorrige = tela_->btnCorrige;
    btnCancela = tela_->btnCancela;
    btnEnviaCarga = tela_->btnEnviaCarga;
    btnEnviaPedidos = tela_->btnEnviaPedidos;
    btnProcessaRetorno = tela_->btnProcessaRetorno;
    btnCancelaRota = tela_->btnCancelaRota;
    btnApisulEnvia = tela_->btnApisulEnvia;
    btnApisulCancela = tela_->btnApisulCancela;
    btnApisulBusca = tela_->btnApisulBusca;
    Q_Parametros.SQL().SetText(QString::fromUtf8(kSqlParametros));
    Q_Romaneio.SQL().SetText(QString::fromUtf8(kSqlRomaneio));
    DS_Romaneio.SetDataSet(&Q_Romaneio);
    Q_ValidaStatusRomaneio.SQL().SetText(QString::fromUtf8(kSqlStatusRomaneio));
    Q_ValidaRotaIdRomaneio.SQL().SetText(QString::fromUtf8(kSqlRotaIdRomaneio));
    Q_ValidaRotaMonitoramentoPOI.SQL().SetText(QString::fromUtf8(kSqlRotaPoi));
    Q_BuscaAjudanteRomaneio.SQL().SetText(QString::fromUtf8(kSqlAjudante));
    Q_InserirViagemTrafegus.SQL().SetText(QString::fromUtf8(kSqlViagemTrafegus));
    OnShow = [this](QObject* sender) { FormShow(sender); };
    btn_Envia->OnClick = [this](QObject* sender) { btn_EnviaClick(sender); };
    btnCorrige->OnClick = [this](QObject* sender) { btnCorrigeClick(sender); };
    btnCancela->OnClick = [this](QObject* sender) { btnCancelaClick(sender); };
    btnEnviaCarga->OnClick = [this](QObject* sender) { btnEnviaCargaClick(sender); };
    btnEnviaPedidos->OnClick = [this](QObject* sender) { btnEnviaPedidosClick(sender); };
    btnProcessaRetorno->OnClick = [this](QObject* sender) { btnProcessaRetornoClick(sender); };
    btnCancelaRota->OnClick = [this](QObject* sender) { btnCancelaRotaClick(sender); };
    btnApisulEnvia->OnClick = [this](QObject* sender) { btnApisulEnviaClick(sender); };
    btnApisulCancela->OnClick = [this](QObject* sender) { btnApisulCancelaClick(sender); };
    btnApisulBusca->OnClick = [this](QObject* sender) { btnApisulBuscaClick(sender); };
}

TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens()
{
    if (F_IntegracaoMonitoramentoViagens == this)
        F_IntegracaoMonitoramentoViagens = nullptr;
    delete tela_;
}

void TF_IntegracaoMonitoramentoViagens::FormShow(QObject*)
{
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
    Q_Parametros.Open();
    layout_.clear();
    vIdApi = 0;
    SetCaption(captionDesenho_);
    if (!Q_Parametros.IsEmpty()) {
        const QString layout = Q_Parametros.FieldByName(QStringLiteral("layout_integracao")).AsString().trimmed();
        for (const Provedor& p : kProvedores)
            if (layout == QLatin1String(p.layout)) {
                layout_ = layout;
                vIdApi = Q_Parametros.FieldByName(QString::fromLatin1(p.colunaApi)).AsInteger();
                SetCaption(QString::fromUtf8(p.caption));
            }
    }
    CarregaDadosRomaneio(vCodigoEmpresa, vSequencialRomaneio);
}

void TF_IntegracaoMonitoramentoViagens::CarregaDadosRomaneio(double, double)
{
    Q_Romaneio.Close();
    Q_Romaneio.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(vCodigoEmpresa);
    Q_Romaneio.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(vSequencialRomaneio);
    Q_Romaneio.Open();
    auto campo = [this](const char* nome) { return Q_Romaneio.FieldByName(QString::fromLatin1(nome)).AsString(); };
    tela_->txtRomaneio->setText(campo("sequencial_romaneio"));
    tela_->txtCodigoTransportador->setText(layout_ == u"P" ? campo("codigo_motorista") : campo("id_entidade_motorista"));
    tela_->txtNomeTransportador->setText(campo("nome"));
    tela_->txtPlaca->setText(campo("placa_veiculo"));
}

void TF_IntegracaoMonitoramentoViagens::exibirLog(const QString& texto, const QColor& cor)
{
    if (PainelLogEdoc* edoc = F_eDoc(); edoc && edoc->Visivel()) {
        edoc->exibirLog(texto, cor);
        return;
    }
    memoRetorno->setTextColor(cor);
    memoRetorno->setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    memoRetorno->append(texto + u'\n');
    memoRetorno->repaint();
    QCoreApplication::processEvents();
}

void TF_IntegracaoMonitoramentoViagens::OperacaoEnvia(double AIdAPI, const QString& AIntegracao)
{
    vViagemFaturada = false;
    vErro = false;
    if (AIntegracao != u"A" && !ValidaParametrizacao(AIdAPI, AIntegracao))
        return;
    if (!vErro && !Autenticacao(AIdAPI, AIntegracao == u"A" ? QStringLiteral("SMP") : QStringLiteral("Authenticate")))
        return;
    if (vErro)
        return;
    if (AIntegracao == u"P") {
        exibirLog(QStringLiteral("Integração Monitoramento de Viagens.."), Qt::black);
        if (ConfirmarCarregamento(QStringLiteral("confirmarCarregamento"), AIdAPI))
            LiberarViagem(QStringLiteral("consultarliberacaoViagem"), AIdAPI);
    } else if (AIntegracao == u"A") {
        btnApisulEnviaClick(nullptr);
    } else if (AIntegracao == u"X") {
        Ravex().EnviaViagemFaturada(AIdAPI);
    } else if (AIntegracao == u"T") {
        // Each step only while the steps before it went through.
        abreAjudante();
        const bool ajudante = Q_BuscaAjudanteRomaneio.FieldByName(QStringLiteral("possui_entregador")).AsInteger() == 1;
        bool ok = BuscarVeiculoTrafegus(AIdAPI, QStringLiteral("BuscarVeiculo"));
        ok = ok && !vErro && BuscarMotorista(AIdAPI, QStringLiteral("BuscarMotorista"));
        if (ajudante)
            ok = ok && !vErro && BuscarAjudante(AIdAPI, QStringLiteral("BuscarAjudante"));
        ok = ok && !vErro && BuscarTransportador(AIdAPI, QStringLiteral("BuscarTransportador"));
        if (ok && !vErro && InserirViagem(AIdAPI, QStringLiteral("InserirViagem")) && !vErro)
            AtualizarViagem(AIdAPI, QStringLiteral("AtualizarViagem"));
    }
}

void TF_IntegracaoMonitoramentoViagens::OperacaoResolve(double AIdAPI, const QString& AIntegracao)
{
    // A refusal or failure of an earlier run is that run's: this one starts clear.
    vErro = false;
    if (AIntegracao != u"A" && !ValidaParametrizacao(AIdAPI, AIntegracao))
        return;
    // The state read by the checks: a state written during this run is asked for by the next one.
    const int estado = estadoLido();
    if (!Autenticacao(AIdAPI, AIntegracao == u"A" ? QStringLiteral("SMP") : QStringLiteral("Authenticate")))
        return;
    if (AIntegracao == u"P") {
        if (estado == 1)
            LiberarViagem(QStringLiteral("liberarViagem"), AIdAPI);
        else if (estado == 2)
            ConsultarLiberacaoViagem(QStringLiteral("consultaliberacaoViagem"), AIdAPI);
    } else if (AIntegracao == u"T" && estado == 1) {
        AtualizarViagem(AIdAPI, QStringLiteral("AtualizarViagem"));
    } else if (AIntegracao == u"A") {
        btnApisulBuscaClick(nullptr);
    }
}

void TF_IntegracaoMonitoramentoViagens::OperacaoCancela(double AIdAPI, const QString& AIntegracao)
{
    vErro = false;
    if (AIntegracao != u"A" && !ValidaParametrizacao(AIdAPI, AIntegracao))
        return;
    if (!vErro && !Autenticacao(AIdAPI, AIntegracao == u"A" ? QStringLiteral("SMP") : QStringLiteral("Authenticate")))
        return;
    if (AIntegracao == u"P")
        ReverterLiberacaoViagem(QStringLiteral("reverterliberacaoViagem"), AIdAPI);
    else if (AIntegracao == u"T" && (estadoLido() == 1 || estadoLido() == 2))
        CancelarViagem(AIdAPI, QStringLiteral("cancelarViagem"));
    else if (AIntegracao == u"A")
        btnApisulCancelaClick(nullptr);
    else if (AIntegracao == u"X")
        Ravex().CancelaViagemFaturada(AIdAPI);
}

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(QObject*)
{
    executaBotao(QStringLiteral("Envia"), [this] { OperacaoEnvia(vIdApi, layout_); }, true, true);
}

void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick(QObject*)
{
    executaBotao(QStringLiteral("Resolve"), [this] { OperacaoResolve(vIdApi, layout_); }, false, false);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaClick(QObject*)
{
    if (ui::MessageDlg(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::MsgDlgType::Confirmation,
                       ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    executaBotao(QStringLiteral("Cancela"), [this] { OperacaoCancela(vIdApi, layout_); }, false, false);
}

void TF_IntegracaoMonitoramentoViagens::executaBotao(const QString& acao, const std::function<void()>& despacho,
                                                     bool mapeiaStatus, bool inclui404)
{
    actionButton = acao;
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    try {
        despacho();
    } catch (const Exception& e) {
        trataExcecao(e.Message(), dynamic_cast<const EAbort*>(&e) != nullptr, mapeiaStatus, inclui404);
    }
}

void TF_IntegracaoMonitoramentoViagens::trataExcecao(const QString& mensagem, bool abort, bool mapeiaStatus,
                                                     bool inclui404)
{
    vJsonRetorno = mensagem;
    if (mapeiaStatus) {
        const int status = ultimaResposta_.status;
        if ((status == 404 && inclui404) || status == 400)
            vJsonRetorno = QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API");
        else if (status == 403)
            vJsonRetorno = QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet");
        else if (status == 401)
            vJsonRetorno = QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
        else if (abort)
            vJsonRetorno.clear();
        exibirLog(vJsonRetorno, Qt::red);
    } else {
        exibirLog(vJsonRetorno, Qt::black);
    }
    GravaLogIntegracao(actionButton == u"Envia" ? vRecurso : ultimoRecurso_, 0, vIdApi, vStatusCode, chaveRomaneio(),
                       vJsonEnvio, vJsonRetorno, vIdentificador);
}

QString TF_IntegracaoMonitoramentoViagens::chaveRomaneio() const { return FloatToStr(vSequencialRomaneio); }

} // namespace torka::integrations

#include "moc_U_IntegracaoMonitoramentoViagens.cpp"
