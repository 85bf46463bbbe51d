#include "platform/host_forms/FormImpressaoDuplicata.h"

namespace torka::boletos::preimpresso {

FormImpressaoDuplicata::~FormImpressaoDuplicata() = default;

bool FormImpressaoDuplicata::EnviaArquivo(const QString& programa, const QStringList& argumentos)
{
    return text_printer::SpoolerTextPrinter::RunProgram(programa, argumentos, QByteArray());
}

} // namespace torka::boletos::preimpresso
