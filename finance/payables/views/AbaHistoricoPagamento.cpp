#include "finance/payables/views/AbaHistoricoPagamento.h"

#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/UiBinder.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"
#include "core/U_TORKA.h"
#include "ui_AbaHistoricoPagamento.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace torka::payables::views {

AbaHistoricoPagamento::AbaHistoricoPagamento(TF_Titulo_Pagar_Detalhe& editor, ui::TabSheet* aba)
    : tela_(std::make_unique<Ui_AbaHistoricoPagamento>()), editor_(editor)
{
    for (QWidget* w : aba->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->hide();  // the tab's placeholder
    auto* conteudo = new QWidget(aba);
    tela_->setupUi(conteudo);
    (new QVBoxLayout(aba))->addWidget(conteudo);
    b_imprimir = tela_->b_imprimir;
    b_imprimir->OnClick = [this](QObject*) { b_imprimirClick(); };
    DBGrid1 = tela_->DBGrid1;
    pMoedaNacional = tela_->pMoedaNacional;
    pMoedaEstrangeira = tela_->pMoedaEstrangeira;
    pCotacao = tela_->pCotacao;
    lbMoedaNacional = tela_->lbMoedaNacional;
    lbMoedaEstrangeira = tela_->lbMoedaEstrangeira;
    lbLiquidadoNacional = tela_->lbLiquidadoNacional;
    lbLiquidado1 = tela_->lbLiquidado1;
    lbLiquidado2 = tela_->lbLiquidado2;
    lbOriginal = tela_->lbOriginal;
    lbAtualizado = tela_->lbAtualizado;
    lbEmAberto = tela_->lbEmAberto;
    lbValorTotal = tela_->lbValorTotal;
    lbAtualizadoEstrangeira = tela_->lbAtualizadoEstrangeira;
    lbLiquidoEstrangeira = tela_->lbLiquidoEstrangeira;
    lbValorCambio = tela_->lbValorCambio;
    lbCotacaoHoje = tela_->lbCotacaoHoje;

    Q_Baixa.Name = QStringLiteral("Q_Baixa");
    Q_Baixa.SetDatabaseName(QStringLiteral("Data_Base"));
    // The tab's controls are the editor's components, its grid bound as its file says.
    ui::UiBinder(editor_).Within(conteudo).DataSource(QStringLiteral("DS_Baixa"), &DS_Baixa).Apply();
    // A reversal row in red, every other in black; the selected row of the focused grid in white.
    DBGrid1->OnDrawColumnCell = [this](QObject*, ui::DrawCellArgs& a) {
        if ((a.State & ui::gdSelected) && DBGrid1->hasFocus()) {
            a.Handled = false;  // the selection's own white text
            return;
        }
        bool estorno = false;
        if (const db::Field* f = Q_Baixa.FindField(QStringLiteral("ESTORNO")); f && a.Row < Q_Baixa.FetchedCount())
            estorno = Q_Baixa.RowValue(DBGrid1->Model()->DatasetRow(a.Row), f->Index()).AsInteger() == 1;
        a.Painter->fillRect(a.Rect, Qt::white);
        a.Painter->setPen(CorDaLinha(estorno));
        const bool numero = a.Field && (a.Field->DataType() == db::FieldType::Float || a.Field->DataType() == db::FieldType::Integer ||
                                        a.Field->DataType() == db::FieldType::Currency);
        a.Painter->drawText(a.Rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft), a.Text);
    };
    auto* imprime = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), DBGrid1);
    imprime->setContext(Qt::WidgetShortcut);
    ui::ConnectHandler(imprime, &QShortcut::activated, DBGrid1, [this] {
        if (b_imprimir->isEnabled())
            b_imprimirClick();
    });
    relacionadas = std::make_unique<AbasConsultaTitulo>(editor_);
    // Entering the tab sets the panels again.
    ui::ConnectHandler(editor_.tela->PageControl1, &QTabWidget::currentChanged, DBGrid1, [this] {
        if (editor_.tela->PageControl1->ActivePage() == editor_.tela->TabSheet3)
            MostraValores();
    });
}

AbaHistoricoPagamento::~AbaHistoricoPagamento()
{
    relacionadas.reset();
    DBGrid1->SetDataSource(nullptr);
}

void AbaHistoricoPagamento::Mostra()
{
    db::Query& titulo = *editor_.MainTable;
    titulo_ = titulo.Active() && !titulo.IsEmpty() ? titulo.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat() : 0;
    // The history is read and printed also where the editor's controls are switched off.
    DBGrid1->setEnabled(true);
    b_imprimir->setEnabled(true);
    PreparaHistorico(Q_Baixa, titulo_);
    sql_baixa = Q_Baixa.SQL().Text();
    Q_Baixa.Open();
    Totais = LeTotais(db::Database::ByName(Q_Baixa.DatabaseName()), titulo_);
    const QString formato = QStringLiteral("##,###,##0.00");
    lbLiquidadoNacional->setText(Totais.LegendaNacional + QStringLiteral(": ") + FormatFloat(formato, Totais.LiquidadoNacional.toDouble()));
    lbLiquidado1->setVisible(Totais.Estrangeira1Visivel);
    lbLiquidado2->setVisible(Totais.Estrangeira2Visivel);
    lbLiquidado1->setText(Totais.LegendaEstrangeira1 + FormatFloat(formato, Totais.Liquidado1.toDouble()));
    lbLiquidado2->setText(Totais.LegendaEstrangeira2 + FormatFloat(formato, Totais.Liquidado2.toDouble()));
    MostraValores();
    if (relacionadas)
        relacionadas->Mostra();
}

void AbaHistoricoPagamento::ReabreTotais(double titulo)
{
    if (!relacionadas)
        return;
    db::Query& total = relacionadas->consultas.Q_Total;
    total.Close();
    total.ParamByName(QStringLiteral("TITULO")).SetValue(titulo);
    total.Open();
}

double AbaHistoricoPagamento::ValorPagoSemModalidade()
{
    // A query of its own, so the tab keeps listing every payment.
    db::Query q(Q_Baixa.DatabaseName());
    PreparaHistorico(q, titulo_);
    QString texto = q.SQL().Text();
    texto.replace(QStringLiteral("/*FILTRO*/"), QStringLiteral("AND P.ID_TITULO_PAGAR_MODALIDADE IS NULL"));
    q.SQL().SetText(texto);
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(titulo_);
    q.Open();
    double soma = 0;
    for (; !q.Eof(); q.Next()) {
        const double bruto = q.FieldByName(QStringLiteral("VALOR_BRUTO")).AsFloat();
        soma += q.FieldByName(QStringLiteral("ESTORNO")).AsInteger() != 0 ? -bruto : bruto;
    }
    return soma;
}

void AbaHistoricoPagamento::MostraValores()
{
    db::Query& titulo = *editor_.MainTable;
    const bool temTitulo = titulo.Active() && !titulo.IsEmpty();
    const auto valor = [&titulo, temTitulo](const char* campo) {
        const db::Field* f = temTitulo ? titulo.FindField(QLatin1String(campo)) : nullptr;
        return f ? f->AsFloat() : 0.0;
    };
    const QString formato = QStringLiteral("##,###,##0.00");
    const QString cotacoes = QStringLiteral(",0.0000");
    const double nacional = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).AsFloat();
    const double moeda = temTitulo ? titulo.FieldByName(QStringLiteral("CODIGO_INDICE")).AsFloat() : nacional;
    lbMoedaNacional->setText(QStringLiteral("Moeda Nacional (") + editor_.RetornaCifraMoeda(nacional) + QStringLiteral(") "));
    lbOriginal->setText(QStringLiteral("Original: ") + FormatFloat(formato, valor("VALOR_TITULO")));
    lbAtualizado->setText(QStringLiteral("Atualizado: ") + FormatFloat(formato, valor("VALOR_ATUALIZADO")));
    // The open value of the history, or the title's updated value while it has none.
    const double aberto = Q_Baixa.Active() && !Q_Baixa.IsEmpty() ? Q_Baixa.FieldByName(QStringLiteral("VALOR_ABERTO")).AsFloat()
                                                                 : valor("VALOR_ATUALIZADO");
    lbEmAberto->setText(QStringLiteral("Em Aberto: ") + FormatFloat(formato, aberto));
    ExibePaineisMoeda = temTitulo && moeda != nacional;
    pMoedaEstrangeira->setVisible(ExibePaineisMoeda);
    pCotacao->setVisible(ExibePaineisMoeda);
    lbMoedaEstrangeira->setText(Totais.SufixoMoedaEstrangeira.isEmpty() && ExibePaineisMoeda
                                    ? QStringLiteral("Moeda Estrangeira (") + editor_.RetornaCifraMoeda(moeda) + QStringLiteral(") ")
                                    : QStringLiteral("Moeda Estrangeira") + Totais.SufixoMoedaEstrangeira);
    lbValorTotal->setText(QStringLiteral("Original: ") + FormatFloat(formato, valor("VALOR_TOTAL")));
    lbAtualizadoEstrangeira->setText(QStringLiteral("Atualizado: ") + FormatFloat(formato, valor("VALOR_ATUALIZADO_DOLAR")));
    lbLiquidoEstrangeira->setText(QStringLiteral("Líquido: ") + FormatFloat(formato, valor("VALOR_LIQUIDO_DOLAR")));
    lbValorCambio->setText(QStringLiteral("Título: ") + FormatFloat(cotacoes, valor("VALOR_CAMBIO")));
    // A title with nothing left open has no quotation of today to pay by; shown as 0 without
    // touching the title's row.
    const double hoje = valor("VALOR_ABERTO") == 0 ? 0 : valor("COTACAO_HOJE");
    lbCotacaoHoje->setText(QStringLiteral("Hoje: ") + FormatFloat(cotacoes, hoje));
}

void AbaHistoricoPagamento::b_imprimirClick() { ImprimeHistorico(Q_Baixa, titulo_); }

void InstalaAbaHistoricoPagamento()
{
    InstalaAbaHistorico([](TF_Titulo_Pagar_Detalhe& editor, ui::TabSheet* aba) -> std::unique_ptr<AbaHistoricoTitulo> {
        return std::make_unique<AbaHistoricoPagamento>(editor, aba);
    });
}

} // namespace torka::payables::views
