// The MDF-e service status of the server: its reply read into the environment, the mode's item
// of the screen's list (0 Normal, 1 Contingência) and the authority's state.
#pragma once

#include <QString>

namespace torka::edoc {

struct StatusMDFe {
    QString ambiente, sefaz;
    int itemModo = 0;
};
StatusMDFe validarStatusMDFe(const QString& retorno);

} // namespace torka::edoc
