// The reports the documents button previews after the duplicatas and boletos, on the server
// manager and the kit screen alike: the credit voucher of a return (ppVoucher), the clients'
// delivery stubs still pending (ppRelatorio) and the pallet voucher of a note's order in four
// copies (ValePallet). Each shows the company's logo, loaded once per report as it prints.
#pragma once

#include <QString>

#include <functional>

namespace torka::report {
class Image;
class Report;
}

namespace torka::edoc {

using VisualizaRelatorio = std::function<void(report::Report& relatorio)>;

// QVoucher (:ID_NOTAFISCAL): the unused credit voucher ('C') of the return whose entry note is
// the note.
QString SqlVoucher();
// Q_Relatorio: the notes of the clients of the loads under key 14 whose delivery stub has no
// number yet, not cancelled and issued at least CANHOTO_PENDENTE_DIAS days ago, for companies
// that print the list (IMPRIME_CANHOTO_PENDENTE_FAT 1); by client, issue date and note.
QString SqlCanhotosPendentes();
// Q_ValePallet (:p_id_nota_fiscal): the pallets of the note's order, once per copy (VIA).
QString SqlValePallet();

// Each report of its query, previewed when the query has rows; true when it was shown.
bool VisualizaVoucher(double idNotaFiscal, const VisualizaRelatorio& visualiza);
bool VisualizaCanhotosPendentes(const VisualizaRelatorio& visualiza);
bool VisualizaValePallet(double idNotaFiscal, const VisualizaRelatorio& visualiza);

// The logo rule of the managers' reports (CarregaLogotipoUmaVez) run before the report prints.
void LogoEmpresaAoImprimir(report::Report& relatorio, report::Image* imagem);

} // namespace torka::edoc
