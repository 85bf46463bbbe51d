/*
 * Lists payment batches and hands the chosen one to a bank file writer, either the one fixed in
 * ExportName or one derived from the batch's bank and layout. Refresh runs the query and
 * BatchListModel keeps the record numbers of the rows its filter accepts, so grid rows and query
 * records are numbered differently. Model and screen share one query and its cursor: painting a
 * cell moves it, and any code that needs a certain batch must position it first through RecNoOf.
 * b_enviarClick does so, checks the writer, prepares the folder, runs the export and reads the
 * list again.
 */
#include "host/U_Enviar_Pagamento_Banco.h"

#include "host/JobArguments.h"
#include "host/U_Enviar_Pagamento_Banco_Senha.h"

#include "ui_U_Enviar_Pagamento_Banco.h"

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace torka::host {

namespace {

// Chooses how cellText writes a value and whether data() aligns it to the right.
enum class CellFormat { Text, Date, Count, Amount };
struct GridColumn {
    const char* field;
    const char* title;
    CellFormat format;
};
// The position in this array is the column number in the grid: the model takes its column count,
// fields and titles from here, so adding a column needs no other change to the model.
constexpr GridColumn kGridColumns[] = {
    {"SEQUENCIAL_PAGAMENTO", "Lote", CellFormat::Count},
    {"NUMERO_PAGAMENTO", "Número", CellFormat::Count},
    {"DATA_PAGAMENTO", "Data", CellFormat::Date},
    {"RAZAO_SOCIAL_EMPRESA", "Empresa", CellFormat::Text},
    {"BANCO", "Banco", CellFormat::Text},
    {"LEIAUTE_PAGFOR", "Leiaute", CellFormat::Text},
    {"QTDE_ITENS_LOTE", "Itens", CellFormat::Count},
    {"VALOR_TOTAL_LOTE", "Total (R$)", CellFormat::Amount},
    {"NOME_ARQUIVO", "Arquivo", CellFormat::Text},
};

QString cellText(const db::Field& field, CellFormat format)
{
    if (field.IsNull())
        return {};
    switch (format) {
    case CellFormat::Date: return FormatDateTime(QStringLiteral("dd/mm/yyyy"), field.AsDateTime());
    case CellFormat::Count: return QString::number(field.AsLargeInt());
    case CellFormat::Amount: return FormatFloat(QStringLiteral("#,##0.00"), field.AsFloat());
    case CellFormat::Text: break;
    }
    return field.AsString();
}

} // namespace

int BatchListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no children, so a valid parent must report none.
    return parent.isValid() ? 0 : static_cast<int>(recNos_.size());
}

int BatchListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(std::size(kGridColumns));
}

QVariant BatchListModel::data(const QModelIndex& index, int role) const
{
    // Refresh closes the query before it reloads the model, and a paint in between must not read
    // from it.
    if (!index.isValid() || index.row() >= rowCount() || !query_.Active())
        return {};
    const GridColumn& column = kGridColumns[index.column()];
    if (role == Qt::TextAlignmentRole)
        return column.format == CellFormat::Count || column.format == CellFormat::Amount
                   ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    // The cursor is moved for each cell and not put back.
    query_.SetRecNo(RecNoOf(index.row()));
    return cellText(query_.FieldByName(QString::fromLatin1(column.field)), column.format);
}

QVariant BatchListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kGridColumns[section].title);
}

void BatchListModel::reload(const BatchFilter& filter)
{
    beginResetModel();
    recNos_.clear();
    if (query_.Active()) {
        int recNo = 0;
        for (query_.First(); !query_.Eof(); query_.Next()) {
            ++recNo;
            // The number counts refused rows too, because SetRecNo works on the whole query. Of
            // four batches with the second and fourth refused, recNos_ holds 1 and 3, and grid row
            // 1 leads to record 3. An empty filter accepts every batch.
            if (!filter || filter(query_.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(),
                                  query_.FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString().trimmed()))
                recNos_.push_back(recNo);
        }
    }
    endResetModel();
}

int BatchListModel::RecNoOf(int row) const
{
    // Record numbers start at 1, so 0 marks a row outside the list.
    return row >= 0 && row < rowCount() ? recNos_[static_cast<size_t>(row)] : 0;
}

TF_Enviar_Pagamento_Banco::TF_Enviar_Pagamento_Banco(QWidget* owner, const QString& databaseName)
    : ui::Form(owner), EnviarPagamentoQueries(databaseName)
{
    Ui_TF_Enviar_Pagamento_Banco tela;
    tela.setupUi(this);
    ui::UiBinder(*this).Apply();
    CloseOnEscape = true;
    edtSituacao = tela.edtSituacao;
    // The codes are attached by position, so they rely on the order of the combo's items in the
    // form; Refresh sends the selected code to the query as SITUACAO. The list itself isn't loaded
    // here but by the first Refresh.
    edtSituacao->setItemData(0, QStringLiteral("A"));
    edtSituacao->setItemData(1, QStringLiteral("E"));
    lblArquivo = tela.lblArquivo;
    grdPagamento = tela.grdPagamento;
    b_enviar = tela.b_enviar;
    b_fechar = tela.b_fechar;
    DS_Pagamento = Add<BatchListModel>(QStringLiteral("DS_Pagamento"), nullptr, Q_Pagamento());
    grdPagamento->setModel(DS_Pagamento);

    // The export, the queries and the writer check raise: every handler runs
    // through the guard, which hands the error to the application's handler
    // and leaves the screen usable.
    ui::ConnectHandler(edtSituacao, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    ui::ConnectHandler(b_enviar, &QPushButton::clicked, this, [this] { b_enviarClick(); });
    ui::ConnectHandler(b_fechar, &QPushButton::clicked, this, [this] { Close(); });
}

void TF_Enviar_Pagamento_Banco::Refresh()
{
    lblArquivo->setText(ExportName.isEmpty()
                            ? QStringLiteral("Arquivo de pagamento: o do banco de cada lote")
                            : QStringLiteral("Arquivo de pagamento: %1").arg(PaymentWriterCaption(ExportName)));
    // The query is closed so that reopening it runs with the new parameter; the model is reloaded
    // after that, since it walks the open rows.
    Q_Pagamento().Close();
    Q_Pagamento().ParamByName(QStringLiteral("SITUACAO")).SetAsString(edtSituacao->currentData().toString());
    Q_Pagamento().Open();
    BatchListModel::BatchFilter filter;
    if (!ExportName.isEmpty())
        filter = [name = ExportName](int bank, const QString& leiaute) { return WriterTakesBatch(name, bank, leiaute); };
    DS_Pagamento->reload(filter);
    grdPagamento->resizeColumnsToContents();
    if (DS_Pagamento->rowCount() > 0)
        grdPagamento->selectRow(0);
    b_enviar->setEnabled(DS_Pagamento->rowCount() > 0);
}

bool TF_Enviar_Pagamento_Banco::b_enviarClick()
{
    if (!Q_Pagamento().Active() || DS_Pagamento->rowCount() == 0)
        return false;
    // With no current cell the first batch is sent.
    const int row = grdPagamento->currentIndex().isValid() ? grdPagamento->currentIndex().row() : 0;
    Q_Pagamento().SetRecNo(DS_Pagamento->RecNoOf(row));
    QString name = ExportName;
    if (name.isEmpty())
        name = QStringLiteral("ex_gera_pagamento_eletronico_") +
               PaymentExportOf(Q_Pagamento().FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(),
                               Q_Pagamento().FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString().trimmed());
    // Done before the folder is created or the password form built, so a writer that is refused
    // leaves nothing behind.
    CheckBatchWriter(name);
    OpenParametro();
    // The account's folder of the files is made when it is missing, as the job
    // makes the folder it is given: the writer only creates files.
    if (!Q_Parametro().IsEmpty()) {
        const QString pasta = Q_Parametro().FieldByName(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA")).AsString().trimmed();
        if (!pasta.isEmpty())
            createFolder(pasta);
    }
    struct FreeForm {
        TF_Enviar_Pagamento_Banco_Senha* form;
        ~FreeForm() { form->Free(); }
    } senha{new TF_Enviar_Pagamento_Banco_Senha(this)};
    // The list is read again on every way out: a failed run may have changed
    // the batch (its log, its state).
    struct Reload {
        TF_Enviar_Pagamento_Banco& screen;
        // Runs before `senha` is freed, as locals are destroyed in reverse order. The guard
        // matters in a destructor: an error from Refresh escaping while another exception is
        // unwinding would end the program.
        ~Reload() { ui::Guard(&screen, [this] { screen.Refresh(); }); }
    } reload{*this};
    // The conversion comes before the address is taken, because the export receives a pointer to
    // an interface pointer and a base part may lie at a different address from the form.
    payments::SendingScreen* self = this;
    try {
        // The temporary holding the Latin-1 name lives until the call returns, so the pointer is
        // valid for that long and no longer.
        if (RunExport)
            RunExport(name.toLatin1().constData(), &self, senha.form);
    } catch (const EAbort&) {
        // A cancelled run ends quietly with false; other errors pass on to the caller.
        return false;
    }
    return true;
}

} // namespace torka::host

#include "moc_U_Enviar_Pagamento_Banco.cpp"
