#include "finance/payables/views/AbaHistoricoPagamento.h"

#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/db/Field.h"
#include "platform/values/Format.h"
#include "core/U_TORKA.h"
#include "ui_U_Titulo_Pagar_Detalhe.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace torka::payables::views {

namespace {

struct ColunaAba {
    const char* campo;
    const char* titulo;
    int largura;
};
constexpr ColunaAba kColunasAba[] = {
    {"CONCILIADO", "Conc.", 34},        {"DATA", "Data", 80},           {"DESCRICAO_TIPO_BAIXA", "Tipo", 130},
    {"CIFRA", "Moeda", 44},             {"VALOR_BRUTO", "Bruto", 84},   {"ACRESCIMOS", "Acréscimos", 80},
    {"DESCONTOS", "Descontos", 80},     {"VALOR_LIQUIDO", "Líquido", 84}, {"VALOR_COTACAO", "Cotação", 70},
    {"CODIGO_BANCO", "Banco", 44},      {"CODIGO_AGENCIA", "Agência", 54}, {"NUMERO_CONTA", "Conta", 70},
    {"SITUACAO", "Situação", 120},      {"DOCUMENTO", "Documento", 120}, {"OBSERVACAO", "Observações", 200},
    {"USUARIO", "Usuário", 80},         {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem", 60},
};

ui::Label* Rotulo(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new ui::Label(pai);
    l->setObjectName(QLatin1String(nome));
    l->setText(texto);
    return l;
}

} // namespace

AbaHistoricoPagamento::AbaHistoricoPagamento(TF_Titulo_Pagar_Detalhe& editor, ui::TabSheet* aba) : editor_(editor)
{
    for (QWidget* w : aba->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->hide();  // the tab's placeholder
    auto* corpo = new QHBoxLayout(aba);
    auto* esquerda = new QVBoxLayout;
    corpo->addLayout(esquerda, 1);
    b_imprimir = new ui::SpeedButton(aba);
    b_imprimir->setObjectName(QStringLiteral("b_imprimir"));
    b_imprimir->SetCaption(QStringLiteral("Im&prime"));
    b_imprimir->OnClick = [this](QObject*) { b_imprimirClick(); };
    esquerda->addWidget(b_imprimir, 0, Qt::AlignLeft);
    DBGrid1 = new ui::DBGrid(aba);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    esquerda->addWidget(DBGrid1, 1);
    auto* legenda = new ui::Panel(aba);
    legenda->setObjectName(QStringLiteral("pLegenda"));
    auto* linhaLegenda = new QHBoxLayout(legenda);
    linhaLegenda->addWidget(Rotulo(legenda, "lbLiquidacao", QStringLiteral("Liquidação")));
    auto* estorno = Rotulo(legenda, "lbEstorno", QStringLiteral("Estorno"));
    estorno->setStyleSheet(QStringLiteral("color: red;"));
    linhaLegenda->addWidget(estorno);
    linhaLegenda->addStretch();
    esquerda->addWidget(legenda);

    auto* direita = new QVBoxLayout;
    corpo->addLayout(direita);
    pMoedaNacional = new ui::Panel(aba);
    pMoedaNacional->setObjectName(QStringLiteral("pMoedaNacional"));
    auto* nacional = new QVBoxLayout(pMoedaNacional);
    lbMoedaNacional = Rotulo(pMoedaNacional, "lbMoedaNacional", QStringLiteral("Moeda Nacional"));
    lbLiquidadoNacional = Rotulo(pMoedaNacional, "lbLiquidadoNacional", {});
    lbOriginal = Rotulo(pMoedaNacional, "lbOriginal", {});
    lbAtualizado = Rotulo(pMoedaNacional, "lbAtualizado", {});
    lbEmAberto = Rotulo(pMoedaNacional, "lbEmAberto", {});
    nacional->addWidget(lbMoedaNacional);
    nacional->addWidget(lbOriginal);
    nacional->addWidget(lbAtualizado);
    nacional->addWidget(lbLiquidadoNacional);
    nacional->addWidget(lbEmAberto);
    pMoedaEstrangeira = new ui::Panel(aba);
    pMoedaEstrangeira->setObjectName(QStringLiteral("pMoedaEstrangeira"));
    auto* estrangeira = new QVBoxLayout(pMoedaEstrangeira);
    lbMoedaEstrangeira = Rotulo(pMoedaEstrangeira, "lbMoedaEstrangeira", QStringLiteral("Moeda Estrangeira"));
    lbLiquidado1 = Rotulo(pMoedaEstrangeira, "lbLiquidado1", {});
    lbLiquidado2 = Rotulo(pMoedaEstrangeira, "lbLiquidado2", {});
    lbValorTotal = Rotulo(pMoedaEstrangeira, "lbValorTotal", {});
    lbAtualizadoEstrangeira = Rotulo(pMoedaEstrangeira, "lbAtualizadoEstrangeira", {});
    lbLiquidoEstrangeira = Rotulo(pMoedaEstrangeira, "lbLiquidoEstrangeira", {});
    estrangeira->addWidget(lbMoedaEstrangeira);
    estrangeira->addWidget(lbValorTotal);
    estrangeira->addWidget(lbAtualizadoEstrangeira);
    estrangeira->addWidget(lbLiquidado1);
    estrangeira->addWidget(lbLiquidado2);
    estrangeira->addWidget(lbLiquidoEstrangeira);
    pCotacao = new ui::Panel(aba);
    pCotacao->setObjectName(QStringLiteral("pCotacao"));
    auto* cotacao = new QVBoxLayout(pCotacao);
    cotacao->addWidget(Rotulo(pCotacao, "lbCotacao", QStringLiteral("Cotação")));
    lbValorCambio = Rotulo(pCotacao, "lbValorCambio", {});
    lbCotacaoHoje = Rotulo(pCotacao, "lbCotacaoHoje", {});
    cotacao->addWidget(lbValorCambio);
    cotacao->addWidget(lbCotacaoHoje);
    direita->addWidget(pMoedaNacional);
    direita->addWidget(pMoedaEstrangeira);
    direita->addWidget(pCotacao);
    direita->addStretch();

    Q_Baixa.Name = QStringLiteral("Q_Baixa");
    Q_Baixa.SetDatabaseName(QStringLiteral("Data_Base"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DS_Baixa);
    std::vector<ui::GridColumn> colunas;
    for (const ColunaAba& c : kColunasAba)
        colunas.push_back(ui::GridColumn::Of(c.campo, c.titulo, c.largura));
    DBGrid1->SetColumns(colunas);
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
