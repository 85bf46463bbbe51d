#include "finance/boletos/registration/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "ui_U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "core/U_TORKA.h"
#include "finance/boletos/registration/ConsultasImpressaoBoleto.h"
#include "finance/boletos/registration/U_PlugBoleto.h"
#include "platform/db/Database.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

namespace torka::plugboleto {

TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;

namespace {

const QString kBanco = QStringLiteral("Data_Base");
const QColor kCorJanela = Qt::white;
const QColor kCorBotao = QColor(0xF0, 0xF0, 0xF0);

constexpr int kValorOriginal = 0;
constexpr int kValorAtualizado = 2;
constexpr int kChaveTitulos = 10;
constexpr int kMinimoJustificativa = 10;

const QString kSemDataBase = QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");

void Aviso(const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); }

bool ServicoDeRegistro(const QString& tipoRemessa)
{
    return tipoRemessa == u"PM" || tipoRemessa == u"PA" || tipoRemessa == u"PB";
}

} // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* owner)
    : reports::TF_Print_Form5(owner),
      qryParametrosFinanceiro(kBanco),
      Q_Obs_Banco(kBanco),
      Q_SolicitaPlugBoleto(kBanco),
      Q_ParametrosPlugBoleto(kBanco),
      ui_(std::make_unique<Ui::TF_Titulo_Receber_Novo_Detalhe_Boleto>())
{
    ui_->setupUi(this);
    Label1 = ui_->Label1;
    edtDataBase = ui_->edtDataBase;
    Label2 = ui_->Label2;
    mmJustificativa = ui_->mmJustificativa;
    rdgValorDocumento = ui_->rdgValorDocumento;
    ui::UiBinder(*this).Apply();

    qryParametrosFinanceiro.Name = QStringLiteral("qryParametrosFinanceiro");
    qryParametrosFinanceiro.SQL().SetText(consultas::ParametrosFinanceiro());
    Q_Obs_Banco.Name = QStringLiteral("Q_Obs_Banco");
    Q_Obs_Banco.SQL().SetText(consultas::ObservacaoBanco());
    Q_SolicitaPlugBoleto.Name = QStringLiteral("Q_SolicitaPlugBoleto");
    Q_SolicitaPlugBoleto.SQL().SetText(consultas::SolicitaPlugBoleto());
    Q_ParametrosPlugBoleto.Name = QStringLiteral("Q_ParametrosPlugBoleto");
    Q_ParametrosPlugBoleto.SQL().SetText(consultas::ParametrosPlugBoleto());

    // Both report buttons run the one handler; the base's guard takes them over at creation.
    B_Visualiza->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
    B_Envia->OnClick = [this](QObject* s) { B_EnviaClick(s); };
    B_Envia->setVisible(true);
    rdgValorDocumento->OnClick = [this](QObject* s) { rdgValorDocumentoClick(s); };
    OnCreate = [this](QObject*) { FormCreate(); };
    OnShow = [this](QObject*) { FormShow(); };
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto() = default;

void TF_Titulo_Receber_Novo_Detalhe_Boleto::Retranslate()
{
    reports::TF_Print_Form5::Retranslate();
    ui_->retranslateUi(this);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate()
{
    reports::TF_Print_Form5::FormCreate();
    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (Editor)
        Editor->vMostrouTelaImpressaoBoleto = false;
    geracao_ = std::make_unique<boletos::geracao::TF_eDocImpressaoBoleto>();
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL().Text();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow()
{
    edtDataBase->SetDate(DataServidor().datePart());
    mmJustificativa->SetText(QString());
    rdgValorDocumento->SetItemIndex(kValorOriginal);

    qryParametrosFinanceiro.Close();
    qryParametrosFinanceiro.ParamByName(QStringLiteral("TITULO_RECEBER")).SetValue(SequencialTitulo);
    qryParametrosFinanceiro.Open();
    const bool envia = !qryParametrosFinanceiro.Eof() &&
                       qryParametrosFinanceiro.FieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO")).AsInteger() == 1;
    qryParametrosFinanceiro.Close();
    B_Envia->setEnabled(envia);
    B_Envia->setVisible(envia);
    PreencheBotoes();
}

// The tool bar from the left without gaps: hidden buttons take no place.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::PreencheBotoes()
{
    int x = 0;
    for (QWidget* w : {static_cast<QWidget*>(B_Visualiza), static_cast<QWidget*>(B_Imprime),
                       static_cast<QWidget*>(B_Envia), static_cast<QWidget*>(ToolButton1),
                       static_cast<QWidget*>(B_Sair)}) {
        if (w->isHidden())
            continue;
        w->move(x, w->y());
        x += w->width();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo)
{
    SequencialTitulo = vSequencialTitulo;
    LimpaClausulaIn(kChaveTitulos);
    InsereClausulaIn(kChaveTitulos, vSequencialTitulo);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar)
{
    if (habilitar) {
        edtDataBase->SetDate(Variant());
        edtDataBase->SetColor(kCorBotao);
        edtDataBase->setFocusPolicy(Qt::NoFocus);
        rdgValorDocumento->SetItemIndex(kValorOriginal);
        rdgValorDocumento->setEnabled(false);
    } else {
        edtDataBase->SetDate(DataServidor().datePart());
        edtDataBase->SetReadOnly(false);
        edtDataBase->SetColor(kCorJanela);
        edtDataBase->setFocusPolicy(Qt::StrongFocus);
        rdgValorDocumento->SetItemIndex(kValorOriginal);
        rdgValorDocumento->setEnabled(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar)
{
    edtDataBase->SetDate(habilitar ? Variant(DataServidor().datePart()) : Variant());
    edtDataBase->SetReadOnly(!habilitar);
    edtDataBase->SetColor(habilitar ? kCorJanela : kCorBotao);
    edtDataBase->setFocusPolicy(habilitar ? Qt::StrongFocus : Qt::NoFocus);
    rdgValorDocumento->SetItemIndex(kValorOriginal);
    rdgValorDocumento->setEnabled(habilitar);
    mmJustificativa->setEnabled(habilitar);
    mmJustificativa->SetColor(habilitar ? kCorJanela : kCorBotao);
}

DateTime TF_Titulo_Receber_Novo_Detalhe_Boleto::DataBaseInformada() const
{
    const Variant d = edtDataBase->Date();
    return d.isNull() ? DateTime() : d.AsDateTime();
}

// The list's current title when a list opened the dialog, else the title's own.
DateTime TF_Titulo_Receber_Novo_Detalhe_Boleto::vencimentoOriginal()
{
    if (Lista)
        return Lista->DataVencimentoOriginal;
    db::Query q(kBanco);
    q.SQL().SetText(consultas::VencimentoOriginal());
    q.ParamByName(QStringLiteral("TITULO_RECEBER")).SetValue(SequencialTitulo);
    q.Open();
    const Variant v = q.Eof() ? Variant() : q.Fields(0).AsVariant();
    return v.isNull() ? DateTime() : v.AsDateTime();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick(QObject*)
{
    if (rdgValorDocumento->ItemIndex() != kValorAtualizado)
        return;
    const DateTime agora = DataServidor();
    const DateTime original = vencimentoOriginal();
    if (original.datePart() < agora.datePart())
        edtDataBase->SetDate(agora);
    else
        edtDataBase->SetDate(original);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBase()
{
    if (rdgValorDocumento->ItemIndex() != kValorAtualizado)
        return;
    const DateTime hoje = DataServidor().datePart();
    const DateTime original = vencimentoOriginal();
    const DateTime base = DataBaseInformada();
    if (original >= hoje && base < original) {
        ui::MessageDlg(QStringLiteral("A Data Base não pode ser menor que a data de vencimento!"),
                       ui::MsgDlgType::Information, ui::mbOK);
        Abort();
    }
    if (original < hoje && base < hoje) {
        ui::MessageDlg(QStringLiteral("A Data Base não pode ser menor que a data corrente!"),
                       ui::MsgDlgType::Information, ui::mbOK);
        Abort();
    }
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto::RetornaTipoRemessaTitulo()
{
    db::Query q(kBanco);
    q.SQL().SetText(consultas::TipoRemessaTitulo());
    q.ParamByName(QStringLiteral("TITULO_RECEBER")).SetValue(SequencialTitulo);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

// The nosso número of every title of the query that has none yet; a failure is rolled back
// and the road goes on with what the title holds.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraNossoNumero()
{
    db::Database* banco = db::Database::Find(kBanco);
    if (!banco)
        return;
    for (Q_ParametrosPlugBoleto.First(); !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next()) {
        const qint64 titulo = static_cast<qint64>(
            Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat());
        const bool propria = !banco->InTransaction();
        try {
            if (propria)
                banco->StartTransaction();
            // Read again under the write lock: another workstation may have drawn the title's
            // number since the dialog read it, and a second number would not be the bank's.
            db::Query atual(kBanco);
            atual.SQL().SetText(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER "
                                               "WHERE SEQUENCIAL_TITULO_RECEBER = :titulo"));
            atual.ParamByName(QStringLiteral("titulo")).SetValue(titulo);
            atual.Open();
            const QString nosso = atual.Eof() ? QString() : atual.Fields(0).AsString().trimmed();
            atual.Close();
            if (nosso.isEmpty() || nosso == u".") {
                db::Query bloco(kBanco);
                bloco.SQL().SetText(consultas::GeraNossoNumero());
                bloco.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetValue(titulo);
                bloco.ExecSQL();
            }
            if (propria)
                banco->Commit();
        } catch (const std::exception&) {
            if (propria && banco->InTransaction())
                banco->Rollback();
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::RoteiroServico(bool visualizar)
{
    auto abre = [this](db::Query& q) {
        q.Close();
        q.ParamByName(QStringLiteral("TITULO_RECEBER")).SetValue(SequencialTitulo);
        q.Open();
    };
    auto abreParametros = [&] {
        Q_ParametrosPlugBoleto.Close();
        Q_ParametrosPlugBoleto.SQL().SetText(FSQLPlugBoleto);
        Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("DATA_BASE")).SetValue(
            DataBaseInformada().days() <= 0 ? Variant() : Variant(DataBaseInformada()));
        Q_ParametrosPlugBoleto.ParamByName(QStringLiteral("OPCAO_VALOR")).SetValue(rdgValorDocumento->ItemIndex());
        abre(Q_ParametrosPlugBoleto);
    };
    abreParametros();
    Q_Obs_Banco.Close();
    Q_Obs_Banco.ParamByName(QStringLiteral("BANCO")).SetValue(
        Q_ParametrosPlugBoleto.Eof() ? Variant() : Variant(Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger()));
    Q_Obs_Banco.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(
        Q_ParametrosPlugBoleto.Eof() ? Variant()
                                     : Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).AsVariant());
    Q_Obs_Banco.Open();
    abre(Q_SolicitaPlugBoleto);

    if (!Q_ParametrosPlugBoleto.Eof()) {
        const QString nosso = Q_ParametrosPlugBoleto.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString();
        if (nosso.isEmpty() || nosso == u".") {
            GeraNossoNumero();
            abreParametros();
        }
    }
    TPlugBoleto servico(AvisosServico, ConfiguracaoServico);
    servico.IncluiBoletoPlugBoleto(Q_ParametrosPlugBoleto, &Q_Obs_Banco, nullptr);
    abre(Q_SolicitaPlugBoleto);
    servico.SolicitaPDFBoletoPlugBoleto(Q_SolicitaPlugBoleto, QStringLiteral("FINANCEIRO"),
                                        QStringLiteral("TITULOS_RECEBER"), mmJustificativa->Text(), nullptr);
    if (Editor && Editor->Mostrando && Editor->AtualizaBoletos)
        Editor->AtualizaBoletos();
    geracao_->ImprimeBoletoGerado(SequencialTitulo, visualizar);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::terminaLote()
{
    if (Editor) {
        Editor->vErroHomologacao = Editor->vErroHomologacao || geracao_->VDivergenciaHomologacao;
        for (const double id : geracao_->VerificacoesHomologacao())
            if (!Editor->VerificacoesHomologacao.contains(id))
                Editor->VerificacoesHomologacao << id;
    }
    Close();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(QObject* Sender)
{
    reports::TF_Print_Form5::B_VisualizaClick(Sender);
    const bool visualizar = Sender == B_Visualiza;
    const bool lote = ImpressaoBoletoPelaTelaTituloReceber;
    geracao_->ImpressaoBoletoPelaTelaTituloReceber = lote;
    if (lote)
        NovoBoletoGerado = false;

    if (!edtDataBase->ReadOnly()) {
        QString aviso;
        if (DataBaseInformada().days() <= 0)
            aviso = kSemDataBase;
        else if (mmJustificativa->Text().size() < kMinimoJustificativa)
            aviso = QStringLiteral("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.");
        if (!aviso.isEmpty()) {
            Aviso(aviso);
            if (lote)
                return;
            Abort();
        }
    }

    if (Lista) {
        Lista->ImprimeVisualiza = QStringLiteral("V");
        Lista->ImpressaoBoletoDataBase = DataBaseInformada();
        Lista->ImpressaoBoletoJustificativa = mmJustificativa->Text();
        Lista->ImpressaoBoletoValorDocumento = rdgValorDocumento->ItemIndex();
    }
    geracao_->Imprimir = 0;

    try {
        ValidaDataBase();
        const QString tipoRemessa = RetornaTipoRemessaTitulo();
        if (!ServicoDeRegistro(tipoRemessa)) {
            if (NovoBoletoGerado)
                geracao_->ImprimeBoletoGerado(SequencialTitulo, visualizar);
            else {
                NovoBoletoGerado = geracao_->GerarBoleto(QStringLiteral("M"), visualizar ? QStringLiteral("V") : QStringLiteral("I"),
                                                         rdgValorDocumento->ItemIndex(), DataBaseInformada(),
                                                         mmJustificativa->Text(), true, true, false);
                // The run logs a failing title and goes on; here its error is this click's.
                const QString falha = geracao_->FalhaDoTitulo(SequencialTitulo);
                if (!falha.isEmpty())
                    throw Exception(falha);
                // Stored, but its file was not shown: the user is told, and the next click
                // shows the stored boleto instead of numbering another.
                if (!NovoBoletoGerado && geracao_->TitulosGerados().contains(SequencialTitulo)) {
                    NovoBoletoGerado = true;
                    const QString causa = geracao_->ErroMesclado();
                    throw Exception(QStringLiteral("O boleto foi gerado, mas não pôde ser exibido") +
                                    (causa.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + causa));
                }
            }
        } else {
            RoteiroServico(visualizar);
        }
        rdgValorDocumento->setEnabled(false);
        if (lote)
            terminaLote();
    } catch (const Exception& e) {
        if (!lote) {
            ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
            Abort();
        }
        if (Lista && Lista->InsereInconsistencia)
            Lista->InsereInconsistencia(SequencialTitulo, e.Message());
        terminaLote();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(QObject*)
{
    if (!B_Envia->isEnabled())
        return;
    const QString semNotificacao = QStringLiteral(
        "Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo Financeiro está preenchido!");
    if (NovoBoletoGerado) {
        if (geracao_->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            ui::MessageDlg(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"),
                           ui::MsgDlgType::Information, ui::mbOK);
        else
            ui::MessageDlg(semNotificacao, ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    if (DataBaseInformada().days() <= 0) {
        Aviso(kSemDataBase);
        Abort();
    }
    if (mmJustificativa->Text().size() < kMinimoJustificativa) {
        Aviso(QStringLiteral("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."));
        Abort();
    }
    // The run is not let send: the notification below is this click's only one, so the
    // customer is not e-mailed the same boleto twice.
    NovoBoletoGerado = geracao_->GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), rdgValorDocumento->ItemIndex(),
                                             DataBaseInformada(), mmJustificativa->Text(), true, false, false);
    // The run logs a failing title and goes on; here its error is this click's.
    if (const QString falha = geracao_->FalhaDoTitulo(SequencialTitulo); !falha.isEmpty()) {
        ui::MessageDlg(falha, ui::MsgDlgType::Error, ui::mbOK);
        Abort();
    }
    // Stored, though its file was not shown: it is the boleto to send.
    if (!NovoBoletoGerado && geracao_->TitulosGerados().contains(SequencialTitulo))
        NovoBoletoGerado = true;
    if (NovoBoletoGerado) {
        if (geracao_->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            ui::MessageDlg(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"),
                           ui::MsgDlgType::Information, ui::mbOK);
        else
            ui::MessageDlg(QStringLiteral("Falha ao gerar Notificação de Envio de E-mail."), ui::MsgDlgType::Error,
                           ui::mbOK);
    }
}

} // namespace torka::plugboleto

#include "moc_U_Titulo_Receber_Novo_Detalhe_Boleto.cpp"
