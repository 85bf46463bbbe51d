// The Caixa slip of bank 104 (TBoleto104) as edits of the standard table: the bank's logo in
// every band, no CIP cell (the columns of the second and third rows move left), the bank's
// captions, left-aligned 6-point instructions, the digitable line in the payer's receipt and
// the bank's customer-service notice under it.
#include "finance/boletos/slips/gbLayoutsBoleto.h"

namespace torka::boletos {

namespace {

using K = report::LayoutBoxKind;
using A = report::Alignment;
using L = report::LayoutLineKind;
using E = report::LayoutEdit;

// The bank's customer-service notice (its published telephone lines and address).
constexpr const char16_t* AvisoCaixa =
    u"SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
    u"Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
    u"Ouvidoria: 0800 725 7474 - caixa.gov.br";

const report::LayoutEdit Edicoes[] = {
    // QRBandComprovanteEntrega: no logo boxes of other banks
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaUY3"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaSicredi"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaReal"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntrega"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaItau"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaSantander"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaOriginal"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaVoiter"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaFinaxis"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaIndustrial"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaQI"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaPine"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaABC"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaSicoob"),
    E::Remove(u"QRBandComprovanteEntrega", u"imgNomeBancoEntregaBMP"),
    // QRSubDetail1: no logo boxes of other banks
    E::Remove(u"QRSubDetail1", u"imgNomeBanco"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoReal"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoItau"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoSantander"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoABC"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoOriginal"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoVoiter"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoQI"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoUY3"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoFinaxis"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoBMP"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoIndustrial"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoFibra1"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoPine1"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoDaycoval1"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoSicoob"),
    E::Remove(u"QRSubDetail1", u"imgNomeBancoSicredi"),
    // QRFichaRegistro: no logo boxes of other banks
    E::Remove(u"QRFichaRegistro", u"imgNomeBanco2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoReal2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoItau2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoSantander2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoABC2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoOriginal2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoVoiter2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoQI2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoDaycoval2"),
    E::Remove(u"QRFichaRegistro", u"imgNomebancoFibra2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoUY32"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoFinaxis2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoBMP2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoIndustrial2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoPine2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoSicoob2"),
    E::Remove(u"QRFichaRegistro", u"imgNomeBancoSicredi2"),
    // bandDetalhe: no logo boxes of other banks
    E::Remove(u"bandDetalhe", u"imgNomeBancoABC3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoQI3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoUY33"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoFinaxis3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoBMP3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoOriginal3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoIndustrial3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoFibra3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoPine3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoDaycoval3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoSicoob3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoSicredi3"),
    E::Remove(u"bandDetalhe", u"imgNomeBanco03"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoReal3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoItau3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoSantander3"),
    E::Remove(u"bandDetalhe", u"imgNomeBancoVoiter3"),
    // one bank-104 logo per band, drawn above the bank-name box
    E::Add(u"QRBandComprovanteEntrega", {u"imgNomeBancoEntrega", K::Picture, 3, 3, 136, 32, 0, false, A::Left, nullptr, 3}),
    E::Add(u"QRSubDetail1", {u"imgNomeBanco", K::Picture, 1, 2, 134, 32, 0, false, A::Left, nullptr, 3}),
    E::Add(u"QRFichaRegistro", {u"imgNomeBanco2", K::Picture, 1, -1, 132, 32, 0, false, A::Left, nullptr, 3}),
    E::Add(u"bandDetalhe", {u"imgNomeBanco3", K::Picture, 1, 2, 132, 32, 0, false, A::Left, nullptr, 3}),
    E::Move(u"QRBandComprovanteEntrega", u"txtNomeBancoEntrega", 3, 15, 137, 16),
    E::Font(u"QRBandComprovanteEntrega", u"txtNomeBancoEntrega", 9, true, A::Center),
    E::Move(u"QRSubDetail1", u"txtNomeBanco", 0, 10, 136, 19),
    E::Move(u"QRFichaRegistro", u"txtNomeBanco2", 0, 1, 136, 30),
    E::Move(u"bandDetalhe", u"txtNomeBanco3", 0, 10, 136, 19),
    // delivery receipt
    E::Move(u"QRBandComprovanteEntrega", u"QRLabel7", 226, 15, 481, 19),
    E::Move(u"QRBandComprovanteEntrega", u"txtSacadoNomeEntrega", 3, 73, 291, 15),
    // payer's receipt: no CIP cell, the columns move left
    E::Remove(u"QRSubDetail1", u"txtCIP"),
    E::Remove(u"QRSubDetail1", u"QRLabel1"),
    E::RemoveLine(u"QRSubDetail1", L::Vertical, 96),
    E::RemoveLine(u"QRSubDetail1", L::Vertical, 125),
    E::AddLine(u"QRSubDetail1", {L::Vertical, 110, 84, 132}),
    E::RemoveLine(u"QRSubDetail1", L::Vertical, 180),
    E::AddLine(u"QRSubDetail1", {L::Vertical, 168, 109, 133}),
    E::Move(u"QRSubDetail1", u"lblDataDocumento", 2, 84, 99, 11),
    E::Move(u"QRSubDetail1", u"txtDataDocumento", 1, 96, 100, 15),
    E::Move(u"QRSubDetail1", u"lblNumeroDocumento", 113, 84, 95, 11),
    E::Move(u"QRSubDetail1", u"txtNumeroDocumento", 113, 96, 103, 15),
    E::Move(u"QRSubDetail1", u"lblCarteira", 114, 109, 45, 11),
    E::Move(u"QRSubDetail1", u"txtCarteira", 113, 120, 53, 15),
    E::Move(u"QRSubDetail1", u"lblEspecieMoeda", 172, 109, 55, 33),
    E::Move(u"QRSubDetail1", u"txtEspecieMoeda", 172, 120, 55, 15),
    E::Caption(u"QRSubDetail1", u"lblEspecieMoeda", u"Espécie Moeda"),
    E::Caption(u"QRSubDetail1", u"lblQuantidadeMoeda", u"Quantidade Moeda "),
    E::Caption(u"QRSubDetail1", u"lblValorMoeda", u"xValor"),
    E::Caption(u"QRSubDetail1", u"lblValorDescontoAbatimento", u"(-) Desconto"),
    E::Caption(u"QRSubDetail1", u"lblOutrasDeducoes", u"(-) Outras Deduções/Abatimentos"),
    E::Caption(u"QRSubDetail1", u"lblValorMoraMulta", u"(+) Mora/Multa/Juros"),
    E::Move(u"QRSubDetail1", u"txtInstrucoes", 7, 144, 500, 105),
    E::Font(u"QRSubDetail1", u"txtInstrucoes", 6, false, A::Left),
    // registration copy: no CIP cell, the columns move left
    E::Remove(u"QRFichaRegistro", u"txtCip2"),
    E::Remove(u"QRFichaRegistro", u"QRLabel2"),
    E::RemoveLine(u"QRFichaRegistro", L::Vertical, 96),
    E::RemoveLine(u"QRFichaRegistro", L::Vertical, 126),
    E::AddLine(u"QRFichaRegistro", {L::Vertical, 110, 81, 129}),
    E::RemoveLine(u"QRFichaRegistro", L::Vertical, 180),
    E::AddLine(u"QRFichaRegistro", {L::Vertical, 168, 105, 129}),
    E::Move(u"QRFichaRegistro", u"lblDataDocumento2", 3, 81, 107, 11),
    E::Move(u"QRFichaRegistro", u"txtDataDocumento2", 8, 92, 100, 15),
    E::Move(u"QRFichaRegistro", u"lblNumeroDocumento2", 113, 81, 95, 11),
    E::Move(u"QRFichaRegistro", u"txtNumeroDocumento2", 113, 92, 103, 15),
    E::Move(u"QRFichaRegistro", u"lblCarteira2", 114, 105, 45, 11),
    E::Move(u"QRFichaRegistro", u"txtCarteira2", 113, 116, 53, 15),
    E::Move(u"QRFichaRegistro", u"lblEspecieMoeda2", 172, 105, 55, 11),
    E::Move(u"QRFichaRegistro", u"txtEspecieMoeda2", 172, 116, 55, 15),
    E::Caption(u"QRFichaRegistro", u"lblEspecieMoeda2", u"Espécie Moeda"),
    E::Caption(u"QRFichaRegistro", u"lblQuantidadeMoeda2", u"Quantidade Moeda "),
    E::Caption(u"QRFichaRegistro", u"lblValorMoeda2", u"xValor"),
    E::Caption(u"QRFichaRegistro", u"lblValorDescontoAbatimento2", u"(-) Desconto"),
    E::Caption(u"QRFichaRegistro", u"lblOutrasDeducoes2", u"(-) Outras Deduções/Abatimentos"),
    E::Caption(u"QRFichaRegistro", u"lblMoraMulta2", u"(+) Mora/Multa/Juros"),
    E::Move(u"QRFichaRegistro", u"txtInstrucoes2", 8, 140, 500, 105),
    E::Font(u"QRFichaRegistro", u"txtInstrucoes2", 6, false, A::Left),
    // compensation slip: no CIP cell, the columns move left
    E::Remove(u"bandDetalhe", u"txtCIP3"),
    E::Remove(u"bandDetalhe", u"QRLabel3"),
    E::RemoveLine(u"bandDetalhe", L::Vertical, 96),
    E::RemoveLine(u"bandDetalhe", L::Vertical, 125),
    E::AddLine(u"bandDetalhe", {L::Vertical, 110, 85, 133}),
    E::RemoveLine(u"bandDetalhe", L::Vertical, 180),
    E::AddLine(u"bandDetalhe", {L::Vertical, 168, 109, 133}),
    E::Move(u"bandDetalhe", u"lblDataDocumento3", 2, 85, 106, 11),
    E::Move(u"bandDetalhe", u"txtDataDocumento3", 8, 96, 100, 15),
    E::Move(u"bandDetalhe", u"lblNumeroDocumento3", 113, 85, 95, 11),
    E::Move(u"bandDetalhe", u"txtNumeroDocumento3", 113, 96, 103, 15),
    E::Move(u"bandDetalhe", u"lblCarteira3", 116, 109, 46, 11),
    E::Move(u"bandDetalhe", u"txtCarteira3", 113, 120, 53, 15),
    E::Move(u"bandDetalhe", u"lblEspecieMoeda3", 172, 109, 55, 11),
    E::Move(u"bandDetalhe", u"txtEspecieMoeda3", 172, 120, 55, 15),
    E::Caption(u"bandDetalhe", u"lblEspecieMoeda3", u"Espécie Moeda"),
    E::Caption(u"bandDetalhe", u"lblQuantidadeMoeda3", u"Quantidade Moeda "),
    E::Caption(u"bandDetalhe", u"lblValorMoeda3", u"xValor"),
    E::Caption(u"bandDetalhe", u"lblValorDescontoAbatimento3", u"(-) Desconto"),
    E::Caption(u"bandDetalhe", u"lblOutrasDeducoes3", u"(-) Outras Deduções/Abatimentos"),
    E::Caption(u"bandDetalhe", u"lblMoraMulta3", u"(+) Mora/Multa/Juros"),
    E::Move(u"bandDetalhe", u"txtInstrucoes3", 8, 145, 500, 105),
    E::Font(u"bandDetalhe", u"txtInstrucoes3", 6, false, A::Left),
    // payer's receipt: taller, the digitable line always, the bank's notice at the foot
    E::Height(u"QRSubDetail1", 390),
    E::Move(u"QRSubDetail1", u"lblReciboSacado", 581, 1, 125, 19),
    E::Font(u"QRSubDetail1", u"lblReciboSacado", 9, false, A::Right),
    E::Remove(u"QRSubDetail1", u"txtLinhaDigitavel"),
    E::Remove(u"QRSubDetail1", u"lblReciboPagador"),
    E::Add(u"QRSubDetail1", {u"txtLinhaDigitavel4", K::Text, 224, 16, 481, 19, 12, false, A::Center, nullptr, 11}),
    E::Add(u"QRSubDetail1", {u"QRMemo1", K::Memo, 43, 343, 633, 36, 7, false, A::Center, AvisoCaixa, 0}),
    E::RemoveLine(u"QRSubDetail1", L::Cut, 343),
    E::AddLine(u"QRSubDetail1", {L::Cut, 380, 0, 718}),
    // registration copy
    E::Move(u"QRFichaRegistro", u"lblFichaCaixa", 222, 11, 483, 19),
    // compensation slip
    E::Height(u"bandDetalhe", 380),
    E::Move(u"bandDetalhe", u"txtLinhaDigitavel3", 224, 17, 481, 19),
    E::Move(u"bandDetalhe", u"imgCodigoBarras3", 21, 316, 413, 50),
};

} // namespace

std::span<const report::LayoutEdit> EdicoesBoleto104()
{
    return Edicoes;
}

} // namespace torka::boletos
