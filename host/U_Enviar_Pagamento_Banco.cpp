#include "host/U_Enviar_Pagamento_Banco.h"

#include "host/U_Enviar_Pagamento_Banco_Senha.h"
#include "platform/db/Field.h"
#include "platform/values/Exceptions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace torka::host {

namespace {

struct GridColumn {
    const char* field;
    const char* title;
};
constexpr GridColumn kGridColumns[] = {
    {"SEQUENCIAL_PAGAMENTO", "Lote"},        {"NUMERO_PAGAMENTO", "Número"}, {"DATA_PAGAMENTO", "Data"},
    {"RAZAO_SOCIAL_EMPRESA", "Empresa"},     {"BANCO", "Banco"},             {"LEIAUTE_PAGFOR", "Leiaute"},
    {"NOME_ARQUIVO", "Arquivo"},
};

} // namespace

int BatchListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int BatchListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(std::size(kGridColumns));
}

QVariant BatchListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_ || !query_.Active())
        return {};
    query_.SetRecNo(index.row() + 1);
    return query_.FieldByName(QString::fromLatin1(kGridColumns[index.column()].field)).DisplayText();
}

QVariant BatchListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kGridColumns[section].title);
}

void BatchListModel::reload()
{
    beginResetModel();
    rows_ = query_.Active() ? query_.RecordCount() : 0;
    endResetModel();
}

QString PaymentExportOf(int bank, const QString& leiaute)
{
    switch (bank) {
    case 1: return QStringLiteral("brasil");
    case 745: return QStringLiteral("citibank");
    case 237: return leiaute == QLatin1String("CNAB 240") ? QStringLiteral("bradescocnab240") : QStringLiteral("bradesco");
    case 399: return QStringLiteral("hsbc");
    case 341: return QStringLiteral("itau");
    case 356: return QStringLiteral("real");
    case 33: return QStringLiteral("santander");
    case 422: return QStringLiteral("safra");
    case 409: return QStringLiteral("unibanco");
    default: return QStringLiteral("cnab240");
    }
}

TF_Enviar_Pagamento_Banco::TF_Enviar_Pagamento_Banco(QWidget* owner, const QString& databaseName)
    : ui::Form(owner), EnviarPagamentoQueries(databaseName)
{
    setObjectName(QStringLiteral("F_Enviar_Pagamento_Banco"));
    SetCaption(QStringLiteral("Enviar Pagamento Eletrônico para o Banco"));
    resize(900, 500);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Situação"), this));
    edtSituacao = Add<QComboBox>(QStringLiteral("edtSituacao"), this);
    edtSituacao->addItem(QStringLiteral("Aprovados"), QStringLiteral("A"));
    edtSituacao->addItem(QStringLiteral("Enviados"), QStringLiteral("E"));
    top->addWidget(edtSituacao, 1);
    layout->addLayout(top);
    DS_Pagamento = Add<BatchListModel>(QStringLiteral("DS_Pagamento"), nullptr, Q_Pagamento());
    grdPagamento = Add<QTableView>(QStringLiteral("grdPagamento"), this);
    grdPagamento->setModel(DS_Pagamento);
    grdPagamento->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPagamento->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPagamento->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdPagamento, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    b_enviar = Add<QPushButton>(QStringLiteral("b_enviar"), this, QStringLiteral("&Enviar"));
    b_fechar = Add<QPushButton>(QStringLiteral("b_fechar"), this, QStringLiteral("&Fechar"));
    buttons->addWidget(b_enviar);
    buttons->addWidget(b_fechar);
    layout->addLayout(buttons);

    connect(edtSituacao, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    connect(b_enviar, &QPushButton::clicked, this, [this] { b_enviarClick(); });
    connect(b_fechar, &QPushButton::clicked, this, [this] { close(); });
}

void TF_Enviar_Pagamento_Banco::Refresh()
{
    Q_Pagamento().Close();
    Q_Pagamento().ParamByName(QStringLiteral("SITUACAO")).SetAsString(edtSituacao->currentData().toString());
    Q_Pagamento().Open();
    DS_Pagamento->reload();
    if (DS_Pagamento->rowCount() > 0)
        grdPagamento->selectRow(0);
}

bool TF_Enviar_Pagamento_Banco::b_enviarClick()
{
    if (!Q_Pagamento().Active() || Q_Pagamento().IsEmpty())
        return false;
    const int row = grdPagamento->currentIndex().isValid() ? grdPagamento->currentIndex().row() : 0;
    Q_Pagamento().SetRecNo(row + 1);
    OpenParametro();
    QString name = ExportName;
    if (name.isEmpty())
        name = QStringLiteral("ex_gera_pagamento_eletronico_") +
               PaymentExportOf(Q_Pagamento().FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(),
                               Q_Pagamento().FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString().trimmed());
    auto* senha = new TF_Enviar_Pagamento_Banco_Senha(this);
    payments::SendingScreen* self = this;
    bool sent = true;
    try {
        if (RunExport)
            RunExport(name.toLatin1().constData(), &self, senha);
    } catch (const EAbort&) {
        sent = false;
    }
    senha->Free();
    Refresh();
    return sent;
}

} // namespace torka::host
