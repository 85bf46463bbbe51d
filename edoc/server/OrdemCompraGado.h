// What the cancellation of a cattle purchase's notes must know of the order: whether the
// slaughter of its settlements is in a closed SIGSIF slaughter report, whether ICMS collection
// guides are still linked to it, and the order of a settlement's entry note.
#pragma once

namespace torka::edoc {

// The company asks for the ICMS collection guide of a cattle purchase order
// (INFORMAR_GUIA_RECOLHIMENTO 1) and the order has one.
bool verificaGuiaRecolhimento(double IdOrdemCompraGado, double CodigoEmpresa);
// Some slaughter batch of the order's settlements is in a closed slaughter report.
bool possuiAbateApurado(int IdOrdemCompraGado);
// The cattle purchase order of the settlement that covers an entry note (TORKA_PEC.ACERTO by
// TORKA_PEC.ACERTO_NOTA_FISCAL); 0 without one.
double ordemCompraDaNotaEntrada(double SequencialNotaEntrada);
// For an entry note of a settlement (origin "FE"): its order's collection guides, as
// verificaGuiaRecolhimento answers for the note's company; false for any other note.
bool notaComGuiaRecolhimento(double IdNotaFiscal);

} // namespace torka::edoc
