#include "finance/payment_files/PaymentRun.h"

#include "core/ConfiguracaoInstalacao.h"
#include "core/U_TORKA.h"
#include "core/run_claims/RunOwner.h"
#include "finance/file_layouts/SafeFiles.h"
#include "finance/payment_files/PaymentFileCheck.h"
#include "finance/payment_files/PaymentLogReport.h"
#include "platform/db/Database.h"
#include "platform/db/FieldType.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/StringList.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/DateTime.h"
#include "platform/values/Exceptions.h"
#include "platform/values/SystemErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <functional>

namespace torka::payments {

namespace {

Clock& installedClock()
{
    static Clock clock;
    return clock;
}

const QString kMainAlias = QStringLiteral("Data_Base");

// Cents of an amount as the bank files write it: whole cents, half away from zero.
Currency percentOf(const Currency& percent, const Currency& base)
{
    return Currency::fromDouble(percent.toDouble() / 100.0 * base.toDouble());
}

void message(const QString& text, ui::MsgDlgType type = ui::MsgDlgType::Information)
{
    ui::MessageDlg(text, type, ui::mbOK);
}

} // namespace

Clock SetPaymentClock(Clock clock)
{
    Clock previous = std::move(installedClock());
    installedClock() = std::move(clock);
    return previous;
}

QDateTime paymentNow()
{
    return installedClock() ? installedClock()() : QDateTime::currentDateTime();
}

ItemAmounts itemAmounts(const PaymentItem& item, const QDate& paymentDate)
{
    ItemAmounts a;
    const Currency bruto = item.amount(TORKA_COLUMN("VALOR_BRUTO"));
    if (!item.isTitle()) {
        a.nominal = bruto;
        return a;
    }
    const Currency despesas = item.amount(TORKA_COLUMN("DESPESAS"));
    const Currency multa = item.amount(TORKA_COLUMN("MULTA"));
    const Currency mora = item.amount(TORKA_COLUMN("VALOR_MORA"));
    Currency chargeA = despesas, chargeB;
    if (item.integer(TORKA_COLUMN("DIAS_ATRASO")) > 0) {
        if (chargeA == Currency()) {
            chargeA = multa;
            chargeB = mora;
        } else if (multa > Currency()) {
            chargeB = multa;
        } else if (item.amount(TORKA_COLUMN("MORA_DIARIA")) > Currency()) {
            chargeB = mora;
        }
    }
    const Currency abatimento = item.amount(TORKA_COLUMN("ABATIMENTO"));
    Currency c = abatimento > Currency() ? abatimento : Currency();
    Currency d;
    const QDate dataDesconto = item.date(TORKA_COLUMN("DATA_DESCONTO1"));
    const QDate vencimentoOriginal = item.date(TORKA_COLUMN("DATA_VENCIMENTO_ORIGINAL"));
    const Currency desconto = item.amount(TORKA_COLUMN("DESCONTO"));
    const bool percentual = item.trimmed(TORKA_COLUMN("TIPO_DESCONTO")) == QLatin1String("P");
    auto discount = [&] { return percentual ? percentOf(desconto, bruto) : desconto; };
    // The daily discount runs from the payment date (the day the bank pays) to the due date.
    auto daily = [&] {
        const Currency perDay = item.amount(TORKA_COLUMN("DESCONTO_DIARIO"));
        if (vencimentoOriginal.isValid() && vencimentoOriginal >= paymentDate && perDay > Currency())
            return perDay * paymentDate.daysTo(vencimentoOriginal);
        return Currency();
    };
    const bool discountValid = dataDesconto.isValid() && dataDesconto >= paymentDate;
    if (c == Currency()) {
        if (discountValid)
            c = discount();
        d = daily();
    } else if (discountValid && desconto > Currency()) {
        d = discount();
    } else {
        d = daily();
    }
    a.deductions = c + d;
    a.charges = chargeA + chargeB;
    a.nominal = bruto - a.charges + a.deductions;
    return a;
}

QString CompletaZerosEsquerda(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), u'0') + text;
}

QString CompletaEspacosDireita(const QString& text, int width)
{
    return text.size() >= width ? text : text + QString(width - text.size(), u' ');
}

void GravaLogRemessaPagfor(db::Database& database, double sequencialPagamento, double sequencialTitulo,
                           double codigoFornecedor, const QString& mensagem)
{
    db::ParamList params;
    params.CreateParam(db::FieldType::Float, QStringLiteral("PAGAMENTO")).SetAsFloat(sequencialPagamento);
    params.CreateParam(db::FieldType::Float, QStringLiteral("SEQUENCIAL")).SetAsFloat(sequencialTitulo);
    params.CreateParam(db::FieldType::Float, QStringLiteral("CODIGO")).SetAsFloat(codigoFornecedor);
    params.CreateParam(db::FieldType::String, QStringLiteral("MENSAGEM")).SetAsString(mensagem);
    database.Execute(QStringLiteral("INSERT INTO TORKA_FIN.LOG_REMESSA_PAGFOR"
                                    "(SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) "
                                    "VALUES (:PAGAMENTO, :SEQUENCIAL, :CODIGO, :MENSAGEM)"),
                     &params);
}

QStringList columnNames(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

PaymentRun::PaymentRun(const PaymentLayout& layout, SendingScreen** sendingRef, PasswordScreen& password)
    : layout_(layout), sendingRef_(sendingRef), password_(password),
      database_(db::Database::ByName(kMainAlias)), now_(paymentNow())
{
}

SendingScreen& PaymentRun::sending() const
{
    if (!sendingRef_ || !*sendingRef_)
        throw Exception(QStringLiteral("Tela de envio de pagamentos não informada."));
    return **sendingRef_;
}

std::vector<PaymentItem> PaymentRun::openItems(const QStringList& extraLines,
                                               const std::vector<std::pair<QString, QString>>& textParams)
{
    // The layout's columns, read from the statement as it stands; lines
    // appended to it (a filter, an order) keep the whole statement.
    if (!extraLines.isEmpty())
        return readItems(extraLines, textParams, QStringList());
    if (!layout_.narrowColumns.isEmpty() && layout_.narrowServes) {
        std::vector<PaymentItem> items = readItems(extraLines, textParams, layout_.narrowColumns);
        if (std::all_of(items.begin(), items.end(), layout_.narrowServes))
            return items;
    }
    return readItems(extraLines, textParams, layout_.itemColumns);
}

std::vector<PaymentItem> PaymentRun::readItems(const QStringList& extraLines,
                                               const std::vector<std::pair<QString, QString>>& textParams,
                                               const QStringList& columns)
{
    db::Query& q = sending().Q_Arquivo();
    q.Close();
    // The statement of the last read, when it is the same, keeps its parse
    // and its prepared statement.
    db::StringList wanted;
    wanted.SetText(sending().SQLArquivo());
    for (const QString& line : extraLines)
        wanted.Add(line);
    if (wanted.lines() != q.SQL().lines())
        q.SQL().Assign(wanted);
    q.SetColumnsRead(columns);
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(sequencialPagamento());
    // The host's statement may take the payment date as well as the batch.
    if (db::Param* date = q.Params().FindParam(QStringLiteral("DATA_PAGAMENTO")))
        date->SetAsDateTime(DateTime::fromQDate(paymentDate()));
    for (const auto& [name, value] : textParams)
        q.ParamByName(name).SetAsString(value);
    q.Open();
    return allRows(q);
}

void PaymentRun::log(const PaymentItem& item, const QString& text)
{
    const double titulo = item.number(TORKA_COLUMN("SEQUENCIAL_TITULO_PAGAR"));
    const double fornecedor = item.number(TORKA_COLUMN("CODIGO_FORNECEDOR"));
    if (validating_)
        logWriter_.add(titulo, fornecedor, text);
    else
        GravaLogRemessaPagfor(database_, sequencialPagamento(), titulo, fornecedor, text);
}

std::size_t PaymentRun::indexOf(const PaymentItem& item) const
{
    const PaymentItem* first = items_.data();
    const PaymentItem* at = &item;
    const bool inside = !std::less<const PaymentItem*>()(at, first) &&
                        std::less<const PaymentItem*>()(at, first + items_.size());
    return inside ? static_cast<std::size_t>(at - first) : items_.size();
}

void PaymentRun::keepRecords(const PaymentItem& item, std::vector<layouts::WrittenRecord> records)
{
    const std::size_t index = indexOf(item);
    if (index == items_.size())
        return;
    if (keptRecords_.size() < items_.size())
        keptRecords_.resize(items_.size());
    keptRecords_[index] = std::move(records);
}

std::vector<layouts::WrittenRecord>* PaymentRun::kept(const PaymentItem& item)
{
    const std::size_t index = indexOf(item);
    return index < keptRecords_.size() && !keptRecords_[index].empty() ? &keptRecords_[index] : nullptr;
}

void PaymentRun::writeRecord(const QByteArray& line)
{
    // The run's buffer takes the lines with their line ends and goes to the
    // file in whole blocks; writeFile syncs it once at the end. The same room
    // takes block after block, so a batch of any size writes through a buffer
    // of one block.
    // The line and its end copied at once into the room made for them.
    const qsizetype at = recordBuffer_.size();
    recordBuffer_.resize(at + line.size() + 2);
    char* const to = recordBuffer_.data() + at;
    std::memcpy(to, line.constData(), static_cast<std::size_t>(line.size()));
    to[line.size()] = '\r';
    to[line.size() + 1] = '\n';
    if (++recordsWritten_ == 1) {
        flushRecords();
        layouts::testPoint("gravando");
    } else if (recordBuffer_.size() >= kRecordBlock) {
        flushRecords();
    }
}

void PaymentRun::flushRecords()
{
    // Written whole through the descriptor: a disk that fills half-way names
    // its cause (no space, read-only, permission).
    const int error = WriteWhole(*file_, recordBuffer_.constData(), recordBuffer_.size());
    recordBuffer_.resize(0);  // keeps its room
    if (error != 0)
        throw Exception(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(temporaryPath_, SystemErrorText(error)));
}

void PaymentRun::validate()
{
    // The batch's settled titles and, when the CNPJ/CPF test runs, its
    // suppliers' person types, read once for all its items. Without the test
    // only the settled titles are read: the batch's other rows stay in the
    // engine, and no supplier is looked up.
    const bool checksDocuments = layout_.checksCnpjCpf && validarCnpjCpf_ == 1;
    QSet<qint64> settled;
    QHash<qint64, QString> supplierTypes;
    {
        db::Query q(database_.DatabaseName());
        if (checksDocuments)
            q.SQL().SetText(QStringLiteral("SELECT %1 T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_FORNECEDOR, F.TIPO_PESSOA, T.DATA_BAIXA "
                                           "  FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO I "
                                           "  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR "
                                           "  LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
                                           " WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL").arg(layout_.tag));
        else
            q.SQL().SetText(QStringLiteral("SELECT %1 T.SEQUENCIAL_TITULO_PAGAR "
                                           "  FROM TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO I "
                                           "  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR "
                                           " WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL AND T.DATA_BAIXA IS NOT NULL").arg(layout_.tag));
        q.ParamByName(QStringLiteral("SEQUENCIAL")).SetAsFloat(sequencialPagamento());
        q.Open();
        // The rows handed over as they are read, none kept: numbers as
        // Field::AsLargeInt reads them, the person type a text column.
        const auto number = [](const Variant& v) {
            return v.type() == VarType::String ? db::convertToFieldType(v, db::FieldType::Integer).AsInt64() : v.AsInt64();
        };
        q.TakeRows([&](std::vector<Variant>& row) {
            if (!checksDocuments) {
                settled.insert(number(row[0]));
                return;
            }
            if (!row[3].isNull())
                settled.insert(number(row[0]));
            supplierTypes.insert(number(row[1]), row[2].isNull() ? QString() : row[2].AsString().trimmed());
        });
    }
    for (const PaymentItem& item : items_) {
        if (item.isTitle()) {
            if (settled.contains(item.integer(TORKA_COLUMN("SEQUENCIAL_TITULO_PAGAR"))))
                log(item, QStringLiteral("Título já está liquidado!"));
            if (checksDocuments) {
                const QString tipo = supplierTypes.value(item.integer(TORKA_COLUMN("CODIGO_FORNECEDOR")));
                const QString number = item.text(TORKA_COLUMN("CGC_FORNECEDOR"));
                if (tipo == QLatin1String("F")) {
                    if (!password_.ValidCpf(number))
                        log(item, QStringLiteral("CPF %1 está inválido!").arg(number));
                } else if (!password_.ValidCnpj(number)) {
                    log(item, QStringLiteral("CNPJ %1 está inválido!").arg(number));
                }
            }
        }
        // An amount the bank cannot be sent: refused here, never written with a
        // sign, nor a payment of nothing.
        const Currency amount = item.amount(TORKA_COLUMN("VALOR_BRUTO"));
        if (amount < Currency())
            log(item, QStringLiteral("O valor do pagamento não pode ser negativo!"));
        else if (amount == Currency())
            log(item, QStringLiteral("O valor do pagamento não pode ser zero!"));
        if (layout_.validate)
            layout_.validate(*this, item);
        if (item.blank(TORKA_COLUMN("MODALIDADE_PAGAMENTO")))
            log(item, layout_.modalityMessage);
    }
}

bool PaymentRun::logHasRows()
{
    return payments::logHasRows(database_, sequencialPagamento());
}

void PaymentRun::cancelWithReport()
{
    try {
        TF_Relatorio_Log_Remessa_Pagfor report(database_.DatabaseName());
        report.QRLabel2->Caption = QStringLiteral("Empresa: ") + pagamento_.text(QStringLiteral("RAZAO_SOCIAL_EMPRESA"));
        report.QRLabel3->Caption = QStringLiteral("Data Pagamento: ") + paymentDate().toString(QStringLiteral("dd/MM/yyyy"));
        report.QRLabel11->Caption = QStringLiteral("Número Pagamento: ") + pagamento_.text(QStringLiteral("SEQUENCIAL_PAGAMENTO"));
        report.Open(sequencialPagamento());
        report.Preview();
    } catch (const std::exception&) {
        // The run is cancelled all the same; the log stays in the table.
    }
    if (layout_.plainCancelBox) {
        QCoreApplication::processEvents();
        ui::MessageBox(layout_.cancelMessage, ui::ApplicationTitle(), ui::MB_OK);
    } else {
        message(layout_.cancelMessage);
    }
    Abort();
}

QString PaymentRun::reserveName(const PaymentClaim::NameTaken& taken)
{
    db::Query& remessa = sending().Q_Remessa();
    remessa.Close();
    remessa.ParamByName(QStringLiteral("DATA")).SetAsDateTime(DateTime::fromQDate(paymentDate()));
    remessa.Open();
    long long sequence = remessa.Eof() ? 0 : remessa.FieldByName(QStringLiteral("REMESSA")).AsLargeInt();
    remessa.Close();
    // The daily number counts on past 99 and skips every name a batch holds or
    // a running claim reserved, so no two files of a day share a name.
    const QString day = now_.date().toString(QStringLiteral("ddMM"));
    QString name;
    do {
        name = QStringLiteral("PG") + day + CompletaZerosEsquerda(QString::number(sequence++), 2);
    } while (taken(name));
    return name;
}

QString PaymentRun::askAnotherFile(const QString& text)
{
    message(text, ui::MsgDlgType::Warning);
    const std::optional<QString> chosen = password_.ChooseFile(path_);
    if (!chosen || chosen->isEmpty())
        Abort();
    return *chosen;
}

void PaymentRun::chooseFile()
{
    const QString folder = parametro_.text(QStringLiteral("DIRETORIO_ARQUIVO_REMESSA"));
    if (folder.trimmed().isEmpty()) {
        message(QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"), ui::MsgDlgType::Error);
        Abort();
    }
    plainName_ = claim_->plainName();
    path_ = QDir(folder).filePath(plainName_ + layout_.extension);
    // The reserved name is the batch's alone; a file of that name in the folder
    // is someone else's and is never overwritten: the user picks another, which
    // must not be a name another batch holds.
    for (;;) {
        if (QFileInfo::exists(path_)) {
            path_ = askAnotherFile(
                QStringLiteral("O arquivo %1 já existe no diretório! Por favor, digite outro nome!").arg(path_));
            plainName_ = QFileInfo(path_).completeBaseName();
            continue;
        }
        const QFileInfo target(path_);
        if (fileGroup_)
            layouts::shareFolderWithGroup(target.absolutePath(), *fileGroup_);
        temporaryPath_ = layouts::temporaryFileFor(target.absolutePath(), target.fileName());
        if (claim_->setFiles(plainName_, path_, temporaryPath_))
            return;
        path_ = askAnotherFile(
            QStringLiteral("O nome %1 já pertence a outro lote! Por favor, digite outro nome!").arg(plainName_));
        plainName_ = QFileInfo(path_).completeBaseName();
    }
}

void PaymentRun::writeFile()
{
    layouts::testPoint("reservado");
    // The temporary name is this process's own: one left by an earlier run of
    // it goes first.
    QFile::remove(temporaryPath_);
    file_ = std::make_unique<QFile>(temporaryPath_);
    if (!file_->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(temporaryPath_, FileErrorText(*file_)));
    recordBuffer_.clear();
    // A block and the longest record with its line end.
    recordBuffer_.reserve(kRecordBlock + 1024);
    recordsWritten_ = 0;
    QtdDetalhes = 0;
    password_.SetQtdRegistros(0);
    password_.SetQtdRegistrosControle(0);
    password_.SetTotalGerado(0);
    password_.SetTotalPagar(0);
    ErroRemessa = 0;
    try {
        layout_.write(*this);
        flushRecords();
        // On disk before the batch may be marked sent.
        layouts::syncFile(*file_);
    } catch (const std::exception& e) {
        // A half-written file must not reach the bank: it is removed and the
        // cause goes on to the caller.
        file_->close();
        QFile::remove(temporaryPath_);
        const QString cause = dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).Message()
                                                                 : QString::fromUtf8(e.what());
        throw Exception(QStringLiteral("Erro ao gerar o arquivo %1: %2").arg(path_, cause));
    }
    file_->close();
}

void PaymentRun::finish()
{
    // The account's sequence, the file's name and the batch's state change
    // together with the file's final name, or not at all.
    claim_->complete(pagamento_.number(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")), fileGroup_);
    message(QStringLiteral("Arquivo %1 gerado !").arg(path_));
}

void PaymentRun::run()
{
    database_.session();  // connects when the host has not attached its session yet
    {
        db::Query& q = sending().Q_Pagamento();
        if (!q.Active() || q.Eof())
            throw Exception(QStringLiteral("Nenhum pagamento selecionado para envio."));
        pagamento_ = currentRow(q);
        paymentDate_ = pagamento_.date(QStringLiteral("DATA_PAGAMENTO"));
        paymentDateDigits_ = paymentDate_.isValid() ? paymentDate_.toString(QStringLiteral("ddMMyyyy")) : QString();
    }
    {
        db::Query& q = sending().Q_Parametro();
        if (q.Active() && !q.Eof())
            parametro_ = currentRow(q);
    }
    // The installation's group for the bank's transfer program: a setting
    // that names no group stops the run before the batch is touched.
    fileGroup_ = GrupoArquivosPagamento();
    // Step 0: the batch is claimed before anything of it is read or logged;
    // the claim ends with the run (released unless the batch was marked sent).
    claim_ = std::make_unique<PaymentClaim>(database_, layout_.tag, sequencialPagamento());
    claim_->take([this](const PaymentClaim::NameTaken& taken) { return reserveName(taken); });
    // Steps 1 and 2: the items, the switch; the batch's log starts empty.
    items_ = openItems();
    ErroRemessa = 0;
    validarCnpjCpf_ = RetornaConfiguracao(QStringLiteral("validar_cnpj_cpf")).AsInteger();
    clearLog(database_, sequencialPagamento());
    // The problems go to the log in one transaction when the validation ends,
    // also when it ends with an error.
    validating_ = true;
    try {
        validate();
    } catch (...) {
        validating_ = false;
        logWriter_.flush(database_, sequencialPagamento());
        throw;
    }
    validating_ = false;
    logWriter_.flush(database_, sequencialPagamento());
    if (logHasRows())
        ErroRemessa = 1;
    if (ErroRemessa != 0)
        cancelWithReport();
    if (layout_.endsWhenEmpty && items_.empty())
        return;
    if (!sending().Q_Parametro().Active() || sending().Q_Parametro().Eof()) {
        message(QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"), ui::MsgDlgType::Error);
        Abort();
    }
    chooseFile();
    writeFile();
    VerificaArquivoRemessa(*this);
    if (ErroRemessa != 0) {
        // A refused file is removed so that no transfer tool sends it.
        claim_->release();
        return;
    }
    finish();
}

void runPaymentFile(const PaymentLayout& layout, SendingScreen** sendingRef, PasswordScreen* password)
{
    if (!password)
        throw Exception(QStringLiteral("Tela de senha do envio de pagamentos não informada."));
    PaymentRun run(layout, sendingRef, *password);
    run.run();
}

void VerificaArquivoRemessa(PaymentRun& run)
{
    const PaymentItem& pagamento = run.pagamento();
    CheckSubject subject;
    subject.path = run.workingPath();
    subject.bank = static_cast<int>(pagamento.integer(QStringLiteral("CODIGO_BANCO")));
    subject.leiaute = pagamento.trimmed(QStringLiteral("LEIAUTE_PAGFOR"));
    subject.totalGerado = run.password().TotalGerado();
    subject.totalPagar = run.password().TotalPagar();
    subject.qtdRegistros = run.password().QtdRegistros();
    subject.qtdRegistrosControle = run.password().QtdRegistrosControle();
    subject.qtdDetalhes = run.QtdDetalhes;
    // The file as it stands on disk, read back: what the bank will receive.
    for (const QString& message : checkPaymentFile(subject)) {
        ui::MessageDlg(message, ui::MsgDlgType::Information, ui::mbOK);
        run.ErroRemessa = 1;
    }
}

} // namespace torka::payments
