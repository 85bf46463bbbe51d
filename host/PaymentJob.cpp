// The payment-file job: `torka-host pagamento BANCO LOTE PASTA` writes the
// payment file of an approved batch into the folder through the bank's export,
// as the sending screen does, without a display: every message of the run is
// printed, the file dialog answers as cancelled, the log of a cancelled run is
// printed by its report. Exit code 0 when the file was written and the batch
// marked as sent, 1 when the run was cancelled or refused (a sent batch, a
// batch another run is writing), 3 when the file was refused by its check, 2
// for a wrong command line.
#include "host/HostLibrary.h"
#include "host/HostRegistry.h"
#include "host/HostSession.h"
#include "host/JobArguments.h"
#include "host/JobCommandLines.h"
#include "host/U_Enviar_Pagamento_Banco.h"
#include "host/U_Enviar_Pagamento_Banco_Senha.h"
#include "library/Exports.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/SystemErrors.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextStream>

namespace torka::host {

namespace {

// Answers every dialog without a user: messages are printed and confirmed,
// file dialogs cancelled.
class ConsoleDialogs : public ui::DialogService {
public:
    explicit ConsoleDialogs(QTextStream& out) : out_(out) {}
    ui::DialogAnswer Execute(const ui::DialogCall& call) override
    {
        ui::DialogAnswer answer;
        if (call.kind == ui::DialogKind::Message) {
            QString text = call.text;
            text.replace(u'\r', u'\n');
            out_ << text << "\n";
            out_.flush();
            messages << call.text;
            answer.result = ui::mrOk;
        } else {
            answer.result = ui::mrCancel;
        }
        return answer;
    }
    QStringList messages;

private:
    QTextStream& out_;
};

// A bank code picks the writer as the sending screen does, by the layout of the
// batch's account (a Bradesco account may be on the 500-position file or on
// Multipag); a name picks that export itself.
QString exportSuffix(const QString& bank, const QString& leiaute)
{
    bool number = false;
    const int code = bank.toInt(&number);
    return number ? PaymentExportOf(code, leiaute) : bank.toLower();
}

int runPayment(HostContext& context)
{
    QTextStream& out = context.out;
    QTextStream err(stderr);
    const PaymentCommand command = parsePaymentCommand(context.arguments);
    const QString folder = command.folder;
    const double lote = command.lote;

    TF_Enviar_Pagamento_Banco sending;
    // A sent batch goes to the library's run as well, which refuses it with
    // the rule the sending screen meets.
    if (!sending.SelectBatch(QStringLiteral("A"), lote) && !sending.SelectBatch(QStringLiteral("E"), lote)) {
        err << "o lote " << context.arguments[1] << " não está entre os pagamentos aprovados\n";
        return 2;
    }
    context.session.requireSessionCompany(QStringLiteral("TORKA_FIN.PAGAMENTO_ELETRONICO"),
                                          QStringLiteral("SEQUENCIAL_PAGAMENTO"), {lote}, QStringLiteral("Lote"));
    const QString leiaute = sending.Q_Pagamento().FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString().trimmed();
    const QByteArray exportName =
        ("ex_gera_pagamento_eletronico_" + exportSuffix(command.bank, leiaute)).toLatin1();
    sending.CheckBatchWriter(QString::fromLatin1(exportName));
    void* address = context.library.symbol(exportName.constData());
    if (!address) {
        err << "a biblioteca não tem a função " << exportName << "\n";
        return 2;
    }
    createFolder(folder);
    sending.OpenParametro(folder);
    TF_Enviar_Pagamento_Banco_Senha senha;
    senha.Interactive = false;
    ConsoleDialogs dialogs(out);
    ui::DialogServiceScope scope(dialogs);
    payments::SendingScreen* self = &sending;
    out.flush();
    try {
        reinterpret_cast<library::PaymentFileExport>(address)(&self, static_cast<payments::PasswordScreen*>(&senha));
    } catch (const EAbort&) {
        out << "Envio do arquivo cancelado.\n";
        return 1;
    }
    static const QRegularExpression generated(QStringLiteral("^Arquivo (.*) gerado !$"),
                                              QRegularExpression::DotMatchesEverythingOption);
    for (const QString& message : dialogs.messages) {
        const QRegularExpressionMatch match = generated.match(message);
        if (match.hasMatch()) {
            out << "Arquivo gerado: " << match.captured(1) << "\n";
            return 0;
        }
    }
    out << "Nenhum arquivo gerado.\n";
    return 3;
}

const HostRegistrar paymentJob(HostJob{
    QStringLiteral("pagamento"),
    QStringLiteral("grava o arquivo de pagamento eletrônico do lote aprovado na pasta e marca o lote como enviado\n"
                   "BANCO: o código do banco (1, 33, 237, 341, 356, 399, 409, 422, 745; outro: CNAB 240),\n"
                   "       que escolhe o gerador pelo leiaute da conta do lote, ou o gerador:\n"
                   "       %1\n"
                   "LOTE: o número do lote (SEQUENCIAL_PAGAMENTO) entre os aprovados\n"
                   "PASTA: criada quando não existe, depois de conferido o lote\n"
                   "saída: 0 arquivo gravado e lote enviado, 1 envio cancelado, 3 arquivo recusado na conferência")
        .arg(paymentWriterNames().join(QStringLiteral(", "))),
    runPayment, QStringLiteral("BANCO LOTE PASTA"), [](const QStringList& arguments) { parsePaymentCommand(arguments); }});

} // namespace

} // namespace torka::host
