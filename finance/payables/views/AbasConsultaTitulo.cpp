#include "finance/payables/views/AbasConsultaTitulo.h"

#include "finance/payables/children/U_Titulo_Pagar_Notas_Entrada.h"
#include "finance/payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/values/Format.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

#include <QPainter>
#include <QShortcut>

namespace torka::payables::views {

namespace {

// The edited title's row of a conversion grid in navy and bold, except the selected row of the
// focused grid, which keeps the selection's white.
void RealcaTitulo(ui::DBGrid* grade, db::Query& q, const double& titulo)
{
    grade->OnDrawColumnCell = [grade, &q, &titulo](QObject*, ui::DrawCellArgs& a) {
        if ((a.State & ui::gdSelected) && grade->hasFocus()) {
            a.Handled = false;
            return;
        }
        bool proprio = false;
        if (const db::Field* f = q.FindField(QStringLiteral("CHAVE")); f && a.Row < q.FetchedCount())
            proprio = q.RowValue(grade->Model()->DatasetRow(a.Row), f->Index()).AsFloat() == titulo;
        a.Painter->fillRect(a.Rect, Qt::white);
        QFont fonte = a.Painter->font();
        fonte.setBold(proprio);
        a.Painter->setFont(fonte);
        a.Painter->setPen(proprio ? QColor(0, 0, 128) : QColor(Qt::black));
        const bool numero = a.Field && (a.Field->DataType() == db::FieldType::Float ||
                                        a.Field->DataType() == db::FieldType::Integer ||
                                        a.Field->DataType() == db::FieldType::Currency);
        a.Painter->drawText(a.Rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft), a.Text);
    };
}

QString Dinheiro(double v) { return FormatFloat(QStringLiteral("##,###,##0.00"), v); }

} // namespace

AbasConsultaTitulo::AbasConsultaTitulo(TF_Titulo_Pagar_Detalhe& editor) : editor_(editor)
{
    auto* t = editor_.tela.get();
    t->DBGrid5->SetDataSource(&consultas.DS_NotaEntrada);
    t->DBGrid6->SetDataSource(&consultas.DS_TipoBaixa);
    t->DBGrid7->SetDataSource(&consultas.DS_HistoricoCancelamentoPagFor);
    t->grdConversaoOrigem->SetDataSource(&consultas.DS_ConversaoOrigem);
    t->grdConversaoDestino->SetDataSource(&consultas.DS_ConversaoDestino);
    t->grdTitulosAdiantamento->SetDataSource(&consultas.DS_TitulosAdiantamento);
    t->grdHistoricoCancelamento->SetDataSource(&consultas.DS_HistoricoCancelamento);
    t->grdHistoricoAprovacao->SetDataSource(&consultas.DS_HistoricoAprovacao);
    RealcaTitulo(t->grdConversaoOrigem, consultas.Q_ConversaoOrigem, titulo_);
    RealcaTitulo(t->grdConversaoDestino, consultas.Q_ConversaoDestino, titulo_);
    t->SpeedButton6->OnClick = [this](QObject*) { SpeedButton6Click(); };
    auto* vencimentos = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_V), t->DBGrid5);
    vencimentos->setContext(Qt::WidgetShortcut);
    ui::ConnectHandler(vencimentos, &QShortcut::activated, t->DBGrid5, [this] {
        if (editor_.tela->SpeedButton6->isEnabled())
            SpeedButton6Click();
    });
    t->B_AnexosNotaEntrada->OnClick = [this](QObject*) { B_AnexosNotaEntradaClick(); };
    consultas.Q_ConversaoDestino.AfterScroll = [this](db::Dataset&) { MostraCabecalhoConversao(); };
    MostraVencimentos = [this](int nota) {
        TF_Titulo_Pagar_Vencimentos_Notas_Entrada tela(&editor_);
        tela.pb_Sequencial_Nota_Entrada = nota;
        tela.ShowModal();
    };
}

AbasConsultaTitulo::~AbasConsultaTitulo()
{
    auto* t = editor_.tela.get();
    for (ui::DBGrid* g : {t->DBGrid5, t->DBGrid6, t->DBGrid7, t->grdConversaoOrigem, t->grdConversaoDestino,
                          t->grdTitulosAdiantamento, t->grdHistoricoCancelamento, t->grdHistoricoAprovacao}) {
        g->OnDrawColumnCell = nullptr;
        g->SetDataSource(nullptr);
    }
}

void AbasConsultaTitulo::ArrumaAbaNotas(bool adiantamento)
{
    auto* t = editor_.tela.get();
    t->pnlTotal->setVisible(adiantamento);
    t->gbTipoBaixa->setVisible(adiantamento);
    // An advance: the totals, the invoices on top (132 pixels) and the settlements below; any
    // other title: the invoices fill the tab.
    if (adiantamento) {
        t->gbNotaEntrada->setGeometry(8, 40, 900, 132);
        t->DBGrid5->setGeometry(8, 20, 790, 86);
        t->lblTotalValorPago->setGeometry(8, 110, 400, 16);
        t->gbTipoBaixa->setGeometry(8, 178, 900, 170);
    } else {
        t->gbNotaEntrada->setGeometry(8, 8, 900, 340);
        t->DBGrid5->setGeometry(8, 20, 790, 290);
        t->lblTotalValorPago->setGeometry(8, 316, 400, 16);
    }
}

void AbasConsultaTitulo::Mostra()
{
    db::Query& titulo = *editor_.MainTable;
    const bool temTitulo = titulo.Active() && !titulo.IsEmpty();
    titulo_ = temTitulo ? titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat() : 0;
    consultas.Abre(titulo_);
    auto* t = editor_.tela.get();
    // Read also where the editor's controls are switched off (a consultation).
    for (QWidget* w : std::initializer_list<QWidget*>{t->DBGrid5, t->DBGrid6, t->DBGrid7, t->grdConversaoOrigem,
                                                      t->grdConversaoDestino, t->grdTitulosAdiantamento,
                                                      t->grdHistoricoCancelamento, t->grdHistoricoAprovacao,
                                                      t->gbNotaEntrada, t->gbTipoBaixa, t->pnlTotal})
        w->setEnabled(true);
    t->SpeedButton6->setEnabled(true);
    t->B_AnexosNotaEntrada->setEnabled(consultas.Q_NotaEntrada.Active() && !consultas.Q_NotaEntrada.IsEmpty());

    const bool adiantamento = temTitulo && titulo.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("A");
    ArrumaAbaNotas(adiantamento);
    db::Query& total = consultas.Q_Total;
    const auto valor = [&total](const char* campo) {
        return total.IsEmpty() ? 0.0 : total.FieldByName(QLatin1String(campo)).AsFloat();
    };
    t->lblAdiantamentoValor->setText(QStringLiteral("Valor Título: ") + Dinheiro(valor("VALOR_TITULO")));
    t->lblAdiantamentoCompensado->setText(QStringLiteral("Compensado: ") + Dinheiro(valor("COMPENSADO")));
    t->lblAdiantamentoRessarcido->setText(QStringLiteral("Ressarcido: ") + Dinheiro(valor("RESSARCIDO")));
    t->lblAdiantamentoSaldo->setText(QStringLiteral("Saldo: ") + Dinheiro(valor("SALDO")));
    t->lblTotalValorPago->setText(QStringLiteral("Valor Pago: ") + FormatFloat(QStringLiteral(",0.00"), consultas.TotalPagoNotas()));

    t->TabSheet7->SetTabVisible(!consultas.Q_HistoricoCancelamentoPagFor.IsEmpty());
    t->tbs_Conversao->SetTabVisible(!consultas.Q_ConversaoDestino.IsEmpty());
    MostraCabecalhoConversao();
    t->tabTitulosAdiantamento->SetTabVisible(!consultas.Q_TitulosAdiantamento.IsEmpty());
    t->lblTotalPagoAdiantamento->setText(QStringLiteral("Total Pago: ") +
                                         FormatFloat(QStringLiteral(",0.00;-,0.00"), consultas.TotalPagoAdiantamentos()));
    const int empresa = temTitulo ? titulo.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger() : 0;
    t->tbsHistoricoAprovacao->SetTabVisible(ConsultasTituloPagar::QtdeAprovacao(empresa) > 1);
}

void AbasConsultaTitulo::MostraCabecalhoConversao()
{
    // The conversion number, date and value of the focused destination title.
    db::Query& d = consultas.Q_ConversaoDestino;
    auto* t = editor_.tela.get();
    if (!d.Active() || d.IsEmpty()) {
        t->lblConversao->clear();
        return;
    }
    const QDate data = d.FieldByName(QStringLiteral("DATA")).AsDateTime().toQDate();
    t->lblConversao->setText(QStringLiteral("Conversão: %1    Data: %2    Valor: %3")
                                 .arg(FormatFloat(QStringLiteral("0"), d.FieldByName(QStringLiteral("CONVERSAO")).AsFloat()),
                                      data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                      FormatFloat(QStringLiteral("0.00"), d.FieldByName(QStringLiteral("VALOR")).AsFloat())));
}

void AbasConsultaTitulo::SpeedButton6Click()
{
    db::Query& notas = consultas.Q_NotaEntrada;
    if (!notas.Active() || notas.IsEmpty())
        return;
    const int nota = notas.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsInteger();
    if (nota >= 1 && MostraVencimentos)
        MostraVencimentos(nota);
}

void AbasConsultaTitulo::B_AnexosNotaEntradaClick()
{
    db::Query& notas = consultas.Q_NotaEntrada;
    if (!notas.Active() || notas.IsEmpty())
        return;
    MostraAnexosNotaEntrada(&editor_, notas.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat());
}

} // namespace torka::payables::views
