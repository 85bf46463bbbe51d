// A request of the host for a library export that prints lines (the collection files,
// the boleto run): its arguments, and each line and notice handed to the caller's
// functions, which outlive the call.
#pragma once

#include "library/CollectionRequest.h"

#include <functional>
#include <utility>

namespace torka::host {

class RequisicaoLinhas final : public library::CollectionRequest {
public:
    using Saida = std::function<void(const QString&)>;
    RequisicaoLinhas(QStringList argumentos, Saida linha, Saida aviso)
        : argumentos_(std::move(argumentos)), linha_(std::move(linha)), aviso_(std::move(aviso)) {}
    QStringList Arguments() const override { return argumentos_; }
    void PrintLine(const QString& line) override { linha_(line); }
    void PrintNotice(const QString& notice) override { aviso_(notice); }
    bool PrintUtf8Lines(QByteArrayView) override { return false; }

private:
    QStringList argumentos_;
    Saida linha_, aviso_;
};

} // namespace torka::host
