// TF_Relatorio_Cep: the listing of the postal-code register on the older report base: the title
// "Cep" with the base's header and footer, the column titles "Cep" and "Cidade", one line per row.
#pragma once

namespace torka::report {
class DataPipeline;
}
namespace torka::reports {
class TF_Relatorio_Default;
}

namespace torka::registry::postal {

void MontaRelatorioCep(reports::TF_Relatorio_Default& base, report::DataPipeline& dados);

} // namespace torka::registry::postal
