#include "platform/text_printer/TRDprint.h"

namespace torka::boletos::preimpresso {

TRDprint::TRDprint(text_printer::TextPrinter& saida) : saida_(saida) {}

TRDprint::~TRDprint() = default;

bool TRDprint::Setup() { return true; }

} // namespace torka::boletos::preimpresso
