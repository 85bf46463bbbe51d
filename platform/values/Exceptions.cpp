#include "platform/values/Exceptions.h"

namespace torka {

Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

EAbort::EAbort() : Exception(QStringLiteral("Operação abortada")) {}

void Abort() { throw EAbort(); }

} // namespace torka
