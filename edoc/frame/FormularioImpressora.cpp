#include "edoc/frame/FormularioImpressora.h"

#include <QPrinterInfo>

namespace torka::edoc {

SpoolerFormularios SpoolerDoSistema()
{
    SpoolerFormularios s;
    s.filas = [] { return QPrinterInfo::availablePrinterNames(); };
    s.filaPadrao = [] { return QPrinterInfo::defaultPrinterName(); };
    return s;
}

} // namespace torka::edoc
