#include "host/U_Processar_Retorno.h"

#include "host/HostSession.h"

#include "ui_U_Processar_Retorno.h"

#include "host/ReturnApply.h"
#include "host/ReturnListModel.h"
#include "platform/db/Database.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace torka::host {

namespace {

constexpr std::string_view kReturnPrefix = "ex_processar_retorno_";


} // namespace

QString ReturnExportBank(const library::ExportEntry& entry)
{
    const std::string_view bank = entry.name.substr(kReturnPrefix.size());
    return QString::fromLatin1(bank.data(), qsizetype(bank.size()));
}

const library::ExportEntry* FindReturnExport(const QString& nameOrBank)
{
    const QString key = nameOrBank.trimmed();
    bool isNumber = false;
    const int bank = key.toInt(&isNumber);
    for (const library::ExportEntry& entry : library::kExports) {
        if (entry.kind != library::ExportKind::ReturnFile)
            continue;
        if (isNumber ? entry.bank == bank && bank != 0
                     : key.compare(ReturnExportBank(entry), Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

std::vector<OccurrenceText> HostOccurrenceTexts(std::int64_t bank, const QStringList& codes)
{
    std::vector<OccurrenceText> texts;
    db::Database* database = db::Database::Find(kHostAlias);
    if (!database || !database->Handle())
        return texts;
    db::Query query(kHostAlias);
    query.SQL().SetText(QStringLiteral(
        "select digito_bancario, descricao from torka_fin.ocorrencia_retorno "
        " where codigo_banco = :codigo_banco and digito_bancario = :digito_bancario"));
    for (const QString& code : codes) {
        query.Close();
        query.ParamByName(QStringLiteral("codigo_banco")).SetAsInteger(bank);
        query.ParamByName(QStringLiteral("digito_bancario")).SetAsString(code);
        query.Open();
        for (; !query.Eof(); query.Next())
            texts.push_back({query.Fields(0).AsString(), query.Fields(1).AsString()});
    }
    return texts;
}

TF_Processar_Retorno::TF_Processar_Retorno(QWidget* owner) : ui::Form(owner)
{
    Ui_TF_Processar_Retorno tela;
    tela.setupUi(this);
    ui::UiBinder(*this).Apply();
    CloseOnEscape = true;
    edtBanco = tela.edtBanco;
    Edit2 = tela.Edit2;
    b_arquivo = tela.b_arquivo;
    b_executar = tela.b_executar;
    Label8 = tela.Label8;
    grdRetorno = tela.grdRetorno;
    grdOcorrencias = tela.grdOcorrencias;
    lstAvisos = tela.lstAvisos;
    b_processa = tela.b_processa;
    b_cancelar = tela.b_cancelar;
    b_fechar = tela.b_fechar;
    for (const library::ExportEntry& entry : library::kExports)
        if (entry.kind == library::ExportKind::ReturnFile)
            edtBanco->addItem(QString::fromUtf8(entry.caption.data(), qsizetype(entry.caption.size())),
                              ReturnExportBank(entry));
    grdOcorrencias->horizontalHeader()->resizeSection(0, 100);

    // Its columns come from the library with the first file read.
    retorno_ = std::make_unique<db::MemoryDataset>();
    Q_Retorno = retorno_.get();
    DS_Retorno = Add<ReturnListModel>(QStringLiteral("DS_Retorno"), nullptr, *Q_Retorno);
    grdRetorno->setModel(DS_Retorno);

    OpenDialog1 = Add<ui::OpenDialog>(QStringLiteral("OpenDialog1"), nullptr);
    OpenDialog1->Filter = QStringLiteral("ret|*.ret|txt|*.txt|dat|*.dat");

    // The export and the occurrence look-up can raise: the handlers run
    // through the guard, which hands the error to the application's handler.
    ui::ConnectHandler(b_arquivo, &QPushButton::clicked, this, [this] { b_arquivoClick(); });
    ui::ConnectHandler(b_executar, &QPushButton::clicked, this, [this] { b_executarClick(); });
    ui::ConnectHandler(b_processa, &QPushButton::clicked, this, [this] { b_processaClick(); });
    ui::ConnectHandler(b_cancelar, &QPushButton::clicked, this, [this] { b_cancelarClick(); });
    ui::ConnectHandler(b_fechar, &QPushButton::clicked, this, [this] { Close(); });
    ui::ConnectHandler(grdRetorno->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                       [this] { ShowOcorrencias(); });
}

TF_Processar_Retorno::~TF_Processar_Retorno() = default;

QString TF_Processar_Retorno::ReturnFilePath() const
{
    return Edit2->text();
}

void TF_Processar_Retorno::SetReturnCaption(const QString& caption)
{
    Label8->setText(caption);
}

void TF_Processar_Retorno::SetProcessEnabled(bool enabled)
{
    // The button follows the library's answer once the list is shown (ShowList).
    ProcessaLiberado = enabled;
}

void TF_Processar_Retorno::EnableButtons()
{
    b_processa->setEnabled(ProcessaLiberado && HasPaidRows(*Q_Retorno, ModoRetorno));
    b_cancelar->setEnabled(HasRejectedRows(*Q_Retorno));
}

void TF_Processar_Retorno::b_processaClick()
{
    if (ui::MessageDlg(QStringLiteral("Confirma a baixa dos títulos pagos deste retorno?"), ui::MsgDlgType::Confirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    const ReturnApplied applied = ApplyPaidRows(db::Database::ByName(kHostAlias), *Q_Retorno, ModoRetorno);
    b_processa->setEnabled(false);
    QString message = QStringLiteral("Retorno processado: %1 título(s) baixado(s).").arg(applied.settled);
    if (applied.scheduled > 0)
        message += QStringLiteral("\n%1 agendamento(s) aguardam a confirmação do pagamento.").arg(applied.scheduled);
    ui::MessageDlg(message, ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Processar_Retorno::b_cancelarClick()
{
    if (ui::MessageDlg(QStringLiteral("Confirma a retirada dos títulos rejeitados pelo banco do seu lote de pagamento?"),
                       ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    const ReturnApplied applied = ApplyRejectedRows(db::Database::ByName(kHostAlias), *Q_Retorno);
    b_cancelar->setEnabled(false);
    ui::MessageDlg(QStringLiteral("%1 pagamento(s) rejeitado(s) retirado(s) do lote.").arg(applied.items),
                   ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Processar_Retorno::ShowRefusal(const QString& message)
{
    ui::MessageDlg(message, ui::MsgDlgType::Warning, ui::mbOK);
}

void TF_Processar_Retorno::ShowWarnings(const QStringList& warnings)
{
    lstAvisos->clear();
    lstAvisos->addItems(warnings);
    lstAvisos->setVisible(!warnings.isEmpty());
}

void TF_Processar_Retorno::SelectBank(const QString& nameOrBank)
{
    if (const library::ExportEntry* entry = FindReturnExport(nameOrBank))
        edtBanco->setCurrentIndex(edtBanco->findData(ReturnExportBank(*entry)));
}

void TF_Processar_Retorno::b_arquivoClick()
{
    if (OpenDialog1->Execute())
        Edit2->setText(OpenDialog1->FileName);
}

void TF_Processar_Retorno::b_executarClick()
{
    const library::ExportEntry* entry = FindReturnExport(edtBanco->currentData().toString());
    if (!entry)
        return;
    if (!RunExport)
        throw Exception(QStringLiteral("A biblioteca não foi carregada: o retorno não pode ser lido."));
    // The list is shown as the library left it, also when the export raised
    // (an unreadable file leaves it empty).
    library::ReturnForm* self = this;
    try {
        RunExport(std::string(entry->name).c_str(), &self);
    } catch (...) {
        ShowList();
        throw;
    }
    ShowList();
}

void TF_Processar_Retorno::ShowList()
{
    DS_Retorno->Refresh();
    EnableButtons();
    // Every column as wide as its title and the rows it shows.
    grdRetorno->resizeColumnsToContents();
    grdOcorrencias->setRowCount(0);
    // Selecting the first row shows its occurrences (currentRowChanged).
    if (DS_Retorno->rowCount() > 0)
        grdRetorno->selectRow(0);
}

void TF_Processar_Retorno::ShowOcorrencias()
{
    grdOcorrencias->setRowCount(0);
    const int current = grdRetorno->currentIndex().row();
    if (!Ocorrencias || current < 0 || current >= DS_Retorno->rowCount())
        return;
    bool isNumber = false;
    const std::int64_t bank = DS_Retorno->Text(current, QStringLiteral("CODIGO_BANCO")).toLongLong(&isNumber);
    if (!isNumber)
        return;
    QStringList codes;
    for (const char* column : {"IR1", "IR2", "IR3", "IR4", "IR5"}) {
        const QString code = DS_Retorno->Text(current, QString::fromLatin1(column));
        if (!code.isEmpty())
            codes << code;
    }
    for (const OccurrenceText& t : Ocorrencias(bank, codes)) {
        const int r = grdOcorrencias->rowCount();
        grdOcorrencias->insertRow(r);
        grdOcorrencias->setItem(r, 0, new QTableWidgetItem(t.code));
        grdOcorrencias->setItem(r, 1, new QTableWidgetItem(t.description));
    }
}

} // namespace torka::host

#include "moc_U_Processar_Retorno.cpp"
