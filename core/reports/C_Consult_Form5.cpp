#include "core/reports/C_Consult_Form5.h"

#include "core/reports/GuardaBotoesRelatorio.h"
#include "platform/db/Query.h"
#include "platform/ui/Cursor.h"

#include <QCoreApplication>

namespace torka::reports {

namespace {

const QString MarcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString MarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Where the statement's own closing ORDER BY starts (outside literals, comments and
// parentheses); -1 when it has none.
qsizetype OrderByFinal(const QString& sql)
{
    qsizetype achado = -1;
    int nivel = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype fim = sql.indexOf(c, i + 1);
            i = fim < 0 ? sql.size() : fim;
        } else if (c == u'-' && sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype fim = sql.indexOf(u'\n', i);
            i = fim < 0 ? sql.size() : fim;
        } else if (c == u'/' && sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? sql.size() : fim + 1;
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (nivel == 0 && (c == u'o' || c == u'O') && (i == 0 || !sql[i - 1].isLetterOrNumber()) &&
                   sql.mid(i, 5).compare(QLatin1String("order"), Qt::CaseInsensitive) == 0) {
            qsizetype j = i + 5;
            while (j < sql.size() && sql[j].isSpace())
                ++j;
            if (j > i + 5 && sql.mid(j, 2).compare(QLatin1String("by"), Qt::CaseInsensitive) == 0 &&
                (j + 2 >= sql.size() || !sql[j + 2].isLetterOrNumber()))
                achado = i;
        }
    }
    return achado;
}

} // namespace

QStringList OrdenaPorCampo(const QStringList& linhas, const QString& campo)
{
    QStringList sql = linhas;
    qsizetype marca = -1;
    for (qsizetype i = sql.size() - 1; i >= 0; --i)
        if (sql[i].contains(MarcaOrderBy)) {
            marca = i;
            break;
        }
    if (marca > 0) {
        sql = sql.mid(0, marca);
    } else {
        const QString texto = sql.join(u'\n');
        const qsizetype ordem = OrderByFinal(texto);
        if (ordem >= 0) {
            QString antes = texto.left(ordem);
            while (!antes.isEmpty() && antes.back().isSpace())
                antes.chop(1);
            sql = antes.split(u'\n');
        }
        sql << MarcaWhere;
    }
    QString nome = campo;
    nome.replace(u'"', QStringLiteral("\"\""));
    sql << MarcaOrderBy << QStringLiteral("ORDER BY \"%1\"").arg(nome);
    return sql;
}

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner) : forms::TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    ToolButton1 = ToolBar1->AddDivider(QStringLiteral("ToolButton1"));
    B_Localiza = ToolBar1->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"), 65);
    b_detalhe = ToolBar1->AddButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                    QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = ToolBar1->AddButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = ToolBar1->AddButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"), QStringLiteral("Exibir o gráfico da consulta"));
    b_grafico->setVisible(false);
    ToolBar1->Arrange();
    PrintDialog1 = Add<ui::PrintDialog>(QStringLiteral("PrintDialog1"), nullptr);
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
}

void TF_Consult_Form5::Retranslate()
{
    forms::TF_Single_Form5::Retranslate();
    SetCaption(QStringLiteral("F_Consult_Form5"));
    B_Localiza->SetCaption(QStringLiteral("&Localizar"));
    B_Localiza->SetHint(QStringLiteral("Localiza um registro"));
    b_detalhe->SetCaption(QStringLiteral("&Detalhes"));
    b_detalhe->SetHint(QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime->SetCaption(QStringLiteral("&Imprime"));
    b_imprime->SetHint(QStringLiteral("Imprimir os dados da consulta"));
    b_grafico->SetCaption(QStringLiteral("&Gráfico"));
    b_grafico->SetHint(QStringLiteral("Exibir o gráfico da consulta"));
}

void TF_Consult_Form5::B_LocalizaClick(QObject*)
{
    FinalizaEdicao(*this);
}

void TF_Consult_Form5::CliqueTitulo(const QString& Campo, db::Query& Query)
{
    ui::WaitCursor espera(ui::Cursor::HourGlass);
    Query.Close();
    Query.SQL().Assign(OrdenaPorCampo(Query.SQL().lines(), Campo));
    Query.Open();
}

} // namespace torka::reports

#include "moc_C_Consult_Form5.cpp"
