// The set-up of a kit component for one company: the kit's own configuration
// file of the document kind, read from the host program's folder, and then the
// company's values. Without that file the component is left as it was and no
// company value is applied (the kit reports its own errors when used).
#pragma once

#include "platform/edoc_kit/TspdNFe.h"

#include <functional>

namespace torka::edoc_kit {

// What the set-up takes of the company's e-document settings.
struct EmpresaKit {
    QString cnpj;                        // digits are kept, the rest dropped
    QString uf;
    QString caminhoCertificado;
    std::function<QString()> senhaCertificado;  // the sealed password, opened only when the kit asks
    QString arquivoLogo;                 // empty: the kit's own logo stays
};

// The folder of the host program (the process's own executable).
QString PastaProgramaHospedeiro();

// "nfeConfig.ini" / "nfceConfig.ini" in `pasta` (the host program's folder
// when empty): when it exists, AtualizarArquivoServidores off, LoadConfig,
// then CNPJ, UF, certificate path and password, and the logo when given.
// Returns whether the file existed.
bool ConfiguraComponenteNFe(TspdNFe& componente, const EmpresaKit& empresa, const QString& pasta = {});
bool ConfiguraComponenteNFCe(TspdNFCe& componente, const EmpresaKit& empresa, const QString& pasta = {});

} // namespace torka::edoc_kit
