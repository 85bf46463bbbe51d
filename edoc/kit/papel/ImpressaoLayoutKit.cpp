/*
 * Links the screen's print and cancel buttons to the runs for invoices on paper forms. Printing
 * hands a set of callbacks to an ImpressaoFormulario, which asks for the number, the data and the
 * printer through them. Cancelling runs in two halves: cancelarImpressao prepares the shared
 * cancellation state and starts the manager, and cancelarNotaImpressa then handles one invoice at
 * a time. The halves share reimprime_ and confirmado_, so the first must have set them before the
 * second runs.
 */
#include "edoc/kit/papel/ImpressaoLayoutKit.h"

#include "core/U_TORKA.h"
#include "edoc/frame/layout/FormulariosImpressora.h"
#include "edoc/frame/auxiliares/U_eDocValidaNumeroNota.h"
#include "edoc/kit/cancelamento/PassosCancelamentoKit.h"
#include "edoc/kit/facades/GerenciadoresKit.h"
#include "edoc/server/SelecaoEdoc.h"
#include "edoc/server/formulario/NotasFormulario.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <utility>

namespace torka::edoc {

namespace {

void mensagem(const QString& texto, ui::MsgDlgType tipo)
{
    ui::MessageDlg(texto, tipo, ui::mbOK);
}

} // namespace

// The callbacks capture this, so the object must stay at its address for as long as a button can
// be clicked. The screen's widgets must exist already, because they are connected here.
ImpressaoLayoutKit::ImpressaoLayoutKit(TelaImpressaoLayoutKit tela) : t_(std::move(tela))
{
    // Only mrOk counts as a confirmation; closing the dialog in another way returns false. Text
    // that is no number reaches the dialog as 0.
    confirmaNumero = [this](const QString& numero) {
        TF_eDocValidaNumeroNota confirmacao(t_.dono);
        confirmacao.v_numero_nota = numero.toDouble();
        return confirmacao.ShowModal() == ui::mrOk;
    };
    // The preference is read again for each form, so a changed printer is used from the next one
    // on.
    imprime = [this](report::Report& relatorio) {
        ImprimeNoFormulario(relatorio, carregarPreferenciasUsuario(EntidadeDoUsuario()).impressora, formularios, *t_.spooler);
    };
    atribuiPropriedadesImpressora = [this] {
        DefineFormularioPersonalizado(QStringLiteral("Custom"), 18, 18, formularios, *t_.spooler,
                                      carregarPreferenciasUsuario(EntidadeDoUsuario()).impressora);
    };

    Ui::TF_eDoc_Nativo& u = *t_.u;
    u.btnImprimeNota->OnClick = [this](QObject*) { btnImprimeNotaClick(); };
    u.BtnCancelaIntegral->OnClick = [this](QObject*) { cancelarImpressao(0); };
    u.BtnCancelaFormulario->OnClick = [this](QObject*) { cancelarImpressao(1); };
}

ImpressaoLayoutKit::~ImpressaoLayoutKit() = default;

void ImpressaoLayoutKit::btnImprimeNotaClick()
{
    imprimirNotasLayout(*t_.selecionarNFe());
}

// The callbacks are copied into the run when it starts, so a replaced confirmaNumero or imprime
// must be set before this call.
void ImpressaoLayoutKit::imprimirNotasLayout(db::Dataset& notas)
{
    const std::vector<NotaFormulario> selecao = NotasDaSelecao(notas);
    ImpressaoFormulario impressao;
    impressao.aviso = [](const QString& texto) { mensagem(texto, ui::MsgDlgType::Warning); };
    impressao.erro = [](const QString& texto) { mensagem(texto, ui::MsgDlgType::Error); };
    impressao.confirmaNumero = confirmaNumero;
    impressao.criarPipelinesNotaFormulario = [this](double id) { return criarPipelinesNotaLayout(id); };
    impressao.removerPipelinesNotaFormulario = [this] { removerPipelinesNotaLayout(); };
    impressao.imprime = imprime;
    impressao.atribuiPropriedadesImpressora = atribuiPropriedadesImpressora;
    try {
        impressao.imprimirNotasFormulario(selecao);
    } catch (...) {
        // An error can leave the pipelines of the current invoice in place, so they are removed
        // here before the list is read again. The exception then goes on to the caller.
        removerPipelinesNotaLayout();
        reabreLista();
        throw;
    }
    reabreLista();
}

report::NamedPipelines ImpressaoLayoutKit::criarPipelinesNotaLayout(double IdNota)
{
    return dados.criarPipelines(IdNota);
}

void ImpressaoLayoutKit::removerPipelinesNotaLayout()
{
    dados.removerPipelines();
}

// habilitarCasoException only matters when habilitar is false: (false, true) turns both cancel
// buttons off but leaves the two document buttons on. With (true, false) all come on, except that
// the form button also needs the load tab in front.
void ImpressaoLayoutKit::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException)
{
    Ui::TF_eDoc_Nativo& u = *t_.u;
    u.BtnCancelaIntegral->setEnabled(habilitar);
    u.btnDocumentosPy->setEnabled(habilitar || habilitarCasoException);
    u.btnComprovantePy->setEnabled(habilitar || habilitarCasoException);
    u.BtnCancelaFormulario->setEnabled(habilitar && u.PageControl1->currentWidget() == u.TabSheetRomaneio);
}

void ImpressaoLayoutKit::cancelarImpressao(int pImprime)
{
    Ui::TF_eDoc_Nativo& u = *t_.u;
    try {
        db::Dataset& selecao = *t_.selecionarNFe();
        selecao.First();
        // The check comes first, so a refused selection never reaches the question.
        if (t_.verificaSelecaoCancelamento(selecao) &&
            ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::MsgDlgType::Confirmation,
                           ui::mbYes | ui::mbNo) == ui::mrYes) {
            // The dialog opens with this reprint; each invoice's cancellation takes it.
            reimprime_ = pImprime;
            t_.cancelamento->reimprime = pImprime;
            // The cancellation state is shared with the screen, so the reason and flag of an
            // earlier run are cleared before the dialog opens.
            t_.cancelamento->justificativa.clear();
            t_.cancelamento->cancelamento_nota = false;
            habilitaControlesImpressao(false, false);
            // Stays false unless the manager reaches cancelarNotaImpressa, which is how the code
            // below knows that the user went through with the dialog.
            confirmado_ = false;
            t_.gerenciadores->gerenciaCancelamento(selecao, false, t_.cancelamento->tipoNota);
            if (confirmado_ && u.PageControl1->currentWidget() == u.TabSheetNFe) {
                u.GroupCancelamento->setVisible(true);
                if (QWidget* protocolo = t_.dono->findChild<QWidget*>(QStringLiteral("PnlProtocolo")))
                    protocolo->setVisible(false);
                u.GroupCancelamento->resize(u.GroupCancelamento->width(), 50);
            }
        }
    } catch (const std::exception& e) {
        // Some invoices may have been cancelled before the error, so the list is read again before
        // the message is logged.
        reabreLista();
        t_.exibirLog(QString(), Qt::red);
        t_.exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
    // Reached after success, a "No" and a logged error alike, so the buttons come back and no
    // reprint choice is left for the next cancellation.
    t_.cancelamento->reimprime = 0;
    habilitaControlesImpressao(true, false);
}

void ImpressaoLayoutKit::cancelarNotaImpressa(double IdNota)
{
    confirmado_ = true;  // the manager calls this only once the dialog confirmed
    db::Query Q_cancelamento;
    // A cancellation date already stored is kept; only an empty one becomes the database's current
    // time.
    Q_cancelamento.SQL().SetText(QStringLiteral("SELECT situacao, NVL(data_cancelamento, SYSDATE) AS data_cancelamento_nfe "
                                                "FROM torka_nfe.nota_fiscal WHERE id_nota_fiscal = :id_nota_fiscal"));
    Q_cancelamento.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(IdNota);
    Q_cancelamento.Open();
    // The state is read from the database and not from the list on screen, which may be out of
    // date. An invoice that is not found is refused in the same way.
    if (Q_cancelamento.IsEmpty() || Q_cancelamento.FieldByName(QStringLiteral("situacao")).AsString() != QLatin1String("A")) {
        mensagem(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!"),
                 ui::MsgDlgType::Warning);
        return;
    }
    const DateTime data = Q_cancelamento.FieldByName(QStringLiteral("data_cancelamento_nfe")).AsDateTime();
    db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
    // A transaction that is already open is joined, and its commit is left to whoever opened it.
    const bool propria = !base.InTransaction();
    try {
        if (propria)
            base.StartTransaction();
        // The dialog's close handed back no reprint; the run's is the button's.
        t_.cancelamento->reimprime = reimprime_;
        t_.cancelarNFeBanco(static_cast<int>(IdNota), data);
        if (propria)
            base.Commit();
    } catch (const std::exception&) {
        if (RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).AsFloat() == 5860)
            mensagem(QStringLiteral("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em "
                                    "vermelho no campo \"\"Progresso\"\" !"),
                     ui::MsgDlgType::Error);
        // The rollback also ends a transaction opened by the caller, whose earlier work in it is
        // then lost. The rethrow tells the caller so.
        if (base.InTransaction())
            base.Rollback();
        throw;
    }
}

void ImpressaoLayoutKit::reabreLista()
{
    Ui::TF_eDoc_Nativo& u = *t_.u;
    QWidget* aba = u.PageControl1->currentWidget();
    // Tabs other than the load and purchase order ones fall back to the NF-e list. A list that was
    // never opened stays closed.
    db::Query& lista = aba == u.TabSheetRomaneio ? *t_.Q_Romaneio : aba == u.TabSheetOrdemCompra ? *t_.Q_OrdemCompra : *t_.Q_NFe;
    if (!lista.Active())
        return;
    lista.Close();
    lista.Open();
}

} // namespace torka::edoc
