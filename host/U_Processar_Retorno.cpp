#include "host/U_Processar_Retorno.h"

#include "finance/return_files/ReturnDataset.h"
#include "finance/return_files/ReturnExports.h"
#include "finance/return_files/ReturnJob.h"
#include "finance/return_files/ReturnLookups.h"
#include "finance/return_files/ReturnReaders.h"
#include "platform/db/Database.h"
#include "platform/db/MemoryDataset.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>
#include <cstdio>

namespace torka::host {

using namespace torka::returns;

int ReturnListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReturnListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(returnColumns().size());
}

QVariant ReturnListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ColumnInfo& column = returnColumns()[static_cast<std::size_t>(index.column())];
    const ReturnRow& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole)
        return columnText(row, column.column);
    if (role == Qt::TextAlignmentRole && column.kind != ColumnKind::Text)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ReturnListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0
        || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(returnColumns()[static_cast<std::size_t>(section)].name);
}

void ReturnListModel::setRows(std::vector<ReturnRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

TF_Processar_Retorno::TF_Processar_Retorno(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_Processar_Retorno"));
    SetCaption(QStringLiteral("Processar Retorno de Pagamentos"));
    resize(1000, 600);

    auto* layout = new QVBoxLayout(this);
    auto* bankLine = new QHBoxLayout;
    bankLine->addWidget(new QLabel(QStringLiteral("Banco"), this));
    edtBanco = Add<QComboBox>(QStringLiteral("edtBanco"), this);
    for (const ReaderEntry& entry : returnReaders())
        edtBanco->addItem(QString::fromUtf8(entry.title), QString::fromLatin1(entry.name));
    bankLine->addWidget(edtBanco, 1);
    layout->addLayout(bankLine);

    auto* fileLine = new QHBoxLayout;
    fileLine->addWidget(new QLabel(QStringLiteral("Arquivo"), this));
    Edit2 = Add<QLineEdit>(QStringLiteral("Edit2"), this);
    fileLine->addWidget(Edit2, 1);
    b_arquivo = Add<QPushButton>(QStringLiteral("b_arquivo"), this, QStringLiteral("..."));
    fileLine->addWidget(b_arquivo);
    b_executar = Add<QPushButton>(QStringLiteral("b_executar"), this, QStringLiteral("&Executar"));
    fileLine->addWidget(b_executar);
    layout->addLayout(fileLine);

    Label8 = Add<QLabel>(QStringLiteral("Label8"), this, QStringLiteral("Confirmação de Agendamento"));
    layout->addWidget(Label8);

    retorno_ = std::make_unique<db::MemoryDataset>();
    Q_Retorno = retorno_.get();
    declareReturnFields(*Q_Retorno);
    Q_Retorno->Open();
    DS_Retorno = Add<ReturnListModel>(QStringLiteral("DS_Retorno"), nullptr);
    grdRetorno = Add<QTableView>(QStringLiteral("grdRetorno"), this);
    grdRetorno->setModel(DS_Retorno);
    grdRetorno->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRetorno->setSelectionMode(QAbstractItemView::SingleSelection);
    const QFontMetrics metrics(grdRetorno->font());
    for (std::size_t i = 0; i < returnColumns().size(); ++i) {
        const ColumnInfo& c = returnColumns()[i];
        const int chars = c.kind == ColumnKind::Text ? std::min(c.width, 30) : 12;
        grdRetorno->setColumnWidth(static_cast<int>(i), metrics.horizontalAdvance(QLatin1Char('M')) * chars / 2 + 16);
    }
    layout->addWidget(grdRetorno, 3);

    grdOcorrencias = Add<QTableWidget>(QStringLiteral("grdOcorrencias"), this, 0, 2);
    grdOcorrencias->setHorizontalHeaderLabels({QStringLiteral("Ocorrência"), QStringLiteral("Descrição")});
    grdOcorrencias->horizontalHeader()->setStretchLastSection(true);
    grdOcorrencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grdOcorrencias, 1);

    lstAvisos = Add<QListWidget>(QStringLiteral("lstAvisos"), this);
    lstAvisos->setVisible(false);
    layout->addWidget(lstAvisos, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    b_processa = Add<QPushButton>(QStringLiteral("b_processa"), this, QStringLiteral("&Processa Retorno"));
    b_processa->setEnabled(false);
    buttons->addWidget(b_processa);
    b_cancelar = Add<QPushButton>(QStringLiteral("b_cancelar"), this, QStringLiteral("&Cancelar Títulos"));
    b_cancelar->setEnabled(false);
    buttons->addWidget(b_cancelar);
    layout->addLayout(buttons);

    OpenDialog1 = Add<ui::OpenDialog>(QStringLiteral("OpenDialog1"), nullptr);
    OpenDialog1->Filter = QStringLiteral("ret|*.ret|txt|*.txt|dat|*.dat");

    // The occurrence texts of the library's main connection, when the host has one.
    Ocorrencias = [](std::int64_t bank, const QStringList& codes) {
        std::vector<OccurrenceText> texts;
        db::Database* database = db::Database::Find(QStringLiteral("Data_Base"));
        if (!database || !database->Handle())
            return texts;
        for (const auto& o : DbItemLookup(database->Handle()).occurrences(bank, codes))
            texts.push_back({o.code, o.description});
        return texts;
    };

    connect(b_arquivo, &QPushButton::clicked, this, [this] { b_arquivoClick(); });
    connect(b_executar, &QPushButton::clicked, this, [this] { b_executarClick(); });
    connect(grdRetorno->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowOcorrencias(); });
}

TF_Processar_Retorno::~TF_Processar_Retorno() = default;

QString TF_Processar_Retorno::returnFilePath() const
{
    return Edit2->text();
}

void TF_Processar_Retorno::setCaption(const QString& caption)
{
    Label8->setText(caption);
}

void TF_Processar_Retorno::setProcessEnabled(bool enabled)
{
    b_processa->setEnabled(enabled);
}

void TF_Processar_Retorno::clearRows()
{
    fillReturnDataset(*Q_Retorno, {});
    DS_Retorno->setRows({});
    lstAvisos->clear();
    lstAvisos->setVisible(false);
    grdOcorrencias->setRowCount(0);
}

void TF_Processar_Retorno::setRows(const std::vector<ReturnRow>& rows)
{
    fillReturnDataset(*Q_Retorno, rows);
    DS_Retorno->setRows(rows);
    if (!rows.empty())
        grdRetorno->selectRow(0);
    ShowOcorrencias();
}

void TF_Processar_Retorno::showRefusal(const QString& message)
{
    ui::MessageDlg(message, ui::MsgDlgType::Warning, ui::mbOK);
}

void TF_Processar_Retorno::showWarnings(const std::vector<ReturnWarning>& warnings)
{
    lstAvisos->clear();
    for (const ReturnWarning& w : warnings)
        lstAvisos->addItem(w.message);
    lstAvisos->setVisible(!warnings.empty());
}

void TF_Processar_Retorno::SelectBank(const QString& nameOrBank)
{
    if (const ReaderEntry* entry = findReader(nameOrBank))
        edtBanco->setCurrentIndex(edtBanco->findData(QString::fromLatin1(entry->name)));
}

void TF_Processar_Retorno::b_arquivoClick()
{
    if (OpenDialog1->Execute())
        Edit2->setText(OpenDialog1->FileName);
}

void TF_Processar_Retorno::b_executarClick()
{
    const ReaderEntry* entry = findReader(edtBanco->currentData().toString());
    if (!entry)
        return;
    ReturnScreen* self = this;
    if (RunExport) {
        const QByteArray name = "ex_processar_retorno_" + QByteArray(entry->name);
        RunExport(name.constData(), &self);
        return;
    }
    if (Lookups) {
        ItemLookup* lookup = Lookups();
        if (!lookup)
            throw Exception(QStringLiteral("Sem conexão com o banco de dados para localizar os pagamentos."));
        entry->process(*self, *lookup);
        return;
    }
    const std::unique_ptr<ItemLookup> lookup = MainConnectionLookup();
    entry->process(*self, *lookup);
}

void TF_Processar_Retorno::ShowOcorrencias()
{
    grdOcorrencias->setRowCount(0);
    const int current = grdRetorno->currentIndex().row();
    if (!Ocorrencias || current < 0 || current >= DS_Retorno->rowCount())
        return;
    const ReturnRow& row = DS_Retorno->rows()[static_cast<std::size_t>(current)];
    if (!row.codigoBanco)
        return;
    QStringList codes;
    for (const QString& c : row.ir)
        if (!c.isEmpty())
            codes << c;
    for (const OccurrenceText& t : Ocorrencias(*row.codigoBanco, codes)) {
        const int r = grdOcorrencias->rowCount();
        grdOcorrencias->insertRow(r);
        grdOcorrencias->setItem(r, 0, new QTableWidgetItem(t.code));
        grdOcorrencias->setItem(r, 1, new QTableWidgetItem(t.description));
    }
}

int RunProcessarRetornoJob(const QStringList& arguments, ItemLookup& lookup)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.size() != 2) {
        err << "uso: torka-host retorno <banco> <arquivo>\n"
               "  banco: cnab240, brasil, bradesco, bradescocnab240, hsbc, itau, real, santander,\n"
               "         unibanco, safra, ou o código do banco (1, 237, 399, 341, 356, 33, 409, 422)\n";
        return 2;
    }
    const int code = runReturnJob(arguments[0], arguments[1], lookup, out, err);
    out.flush();
    err.flush();
    return code;
}

int RunProcessarRetornoJob(const QStringList& arguments)
{
    std::unique_ptr<ItemLookup> lookup;
    try {
        lookup = MainConnectionLookup();
    } catch (const Exception& e) {
        QTextStream(stderr) << e.Message() << '\n';
        return 1;
    }
    return RunProcessarRetornoJob(arguments, *lookup);
}

} // namespace torka::host
