#include "host/JobCommandLines.h"

#include "host/JobArguments.h"
#include "library/ExportCatalog.h"

#include <QDate>

namespace torka::host {

QStringList paymentWriterNames()
{
    QStringList names;
    for (const library::ExportEntry& entry : library::kExports)
        if (entry.kind == library::ExportKind::PaymentFile) {
            const std::string_view name = entry.name.substr(library::kPaymentExportPrefix.size());
            names << QString::fromLatin1(name.data(), qsizetype(name.size()));
        }
    return names;
}

PaymentCommand parsePaymentCommand(const QStringList& arguments)
{
    requireArgumentCount(arguments, 3);
    PaymentCommand command;
    const QString& bank = arguments[0];
    if (!bank.isEmpty() && bank.front().isDigit())
        command.bank = QString::number(bankCode(bank));
    else if (paymentWriterNames().contains(bank, Qt::CaseInsensitive))
        command.bank = bank.toLower();
    else if (!bank.isEmpty() && (bank.front() == u'-' || bank.front() == u'+' || bank.front().isSpace()))
        bankCode(bank);  // refused: a code is written with digits only
    else
        refuseArguments(QStringLiteral("Banco ou gerador de pagamento desconhecido: %1").arg(shownName(bank)), true);
    command.lote = double(positiveNumber(arguments[1], QStringLiteral("O lote"), 9999999999LL));
    command.folder = folderToCreate(arguments[2]);
    return command;
}

void checkCollectionCommand(const QStringList& arguments)
{
    const QString kind = arguments.isEmpty() ? QString() : arguments[0];
    if (kind == u"retorno") {
        requireArgumentCount(arguments, 2);
        existingFile(arguments[1], QStringLiteral("O arquivo de retorno"));
        return;
    }
    if (kind != u"remessa")
        refuseArguments(kind.isEmpty() ? QStringLiteral("Informe remessa ou retorno.")
                                       : QStringLiteral("Tipo de arquivo de cobrança desconhecido: %1").arg(shownName(kind)),
                        true);
    requireArgumentCount(arguments, 4, true);
    bankCode(arguments[1]);
    existingFile(arguments[2], QStringLiteral("O arquivo dos títulos"));
    existingFolder(arguments[3]);
    for (int i = 4; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (option == u"--teste")
            continue;
        if (option != u"--layout" && option != u"--numero" && option != u"--data")
            refuseArguments(QStringLiteral("Opção desconhecida: %1").arg(shownName(option)), true);
        if (i + 1 >= arguments.size())
            refuseArguments(QStringLiteral("Falta o valor de %1.").arg(option), true);
        const QString& value = arguments[++i];
        if (option == u"--layout" && value != u"240" && value != u"400")
            refuseArguments(QStringLiteral("Layout inválido: %1 (240 ou 400)").arg(shownName(value)), true);
        if (option == u"--numero" && value != u"0")
            positiveNumber(value, QStringLiteral("O número do arquivo"), 999999);
        if (option == u"--data" && !QDate::fromString(value, QStringLiteral("dd/MM/yyyy")).isValid())
            refuseArguments(QStringLiteral("Data inválida: %1 (dd/mm/aaaa)").arg(shownName(value)), true);
    }
}

} // namespace torka::host
