// The host objects of the pre-printed exports as the tests drive them: a printer whose
// set-up dialog answers as the test says, a duplicata form whose print queue is recorded.
#pragma once

#include "finance/boletos/preprinted/DuplicatasPreImpressas.h"
#include "platform/text_printer/TRDprint.h"

#include <functional>

namespace torka::boletos::preimpresso {

class ImpressoraTeste : public TRDprint {
public:
    using TRDprint::TRDprint;
    std::function<bool()> AoConfigurar;
    bool Setup() override { return AoConfigurar ? AoConfigurar() : true; }
};

class FormDuplicataTeste : public FormImpressaoDuplicata {
public:
    std::function<bool(const QString&, const QStringList&)> AoEnviar;
    bool EnviaArquivo(const QString& programa, const QStringList& argumentos) override
    {
        return AoEnviar(programa, argumentos);
    }
};

} // namespace torka::boletos::preimpresso
