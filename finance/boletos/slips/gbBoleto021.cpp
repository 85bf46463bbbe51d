// The ASBACE slip of bank 021 (TBoleto021) as edits of the standard table: the Banestes logo
// in place of the bank-name and logo boxes, the ASBACE key under shortened instruction memos,
// and the layout's own local-payment captions.
#include "finance/boletos/slips/gbLayoutsBoleto.h"

namespace torka::boletos {

namespace {

using K = report::LayoutBoxKind;
using A = report::Alignment;
using L = report::LayoutLineKind;
using E = report::LayoutEdit;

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
    E::Remove(u"QRBandComprovanteEntrega", u"txtNomeBancoEntrega"),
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
    E::Remove(u"QRSubDetail1", u"txtNomeBanco"),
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
    E::Remove(u"QRFichaRegistro", u"txtNomeBanco2"),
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
    E::Remove(u"bandDetalhe", u"txtNomeBanco3"),
    // one Banestes logo per band
    E::Add(u"QRBandComprovanteEntrega", {u"imgNomeBancoEntregaBanestes", K::Picture, 2, 3, 136, 32, 0, false, A::Left, nullptr, 3}),
    E::Add(u"QRSubDetail1", {u"imgNomeBancoBanestes1", K::Picture, 2, 2, 131, 32, 0, false, A::Left, nullptr, 3}),
    E::Add(u"QRFichaRegistro", {u"imgNomeBancoBanestes2", K::Picture, 1, 0, 132, 28, 0, false, A::Left, nullptr, 3}),
    E::Add(u"bandDetalhe", {u"imgNomeBancoBanestes3", K::Picture, 4, 5, 128, 26, 0, false, A::Left, nullptr, 3}),
    // delivery receipt
    E::Move(u"QRBandComprovanteEntrega", u"QRLabel7", 226, 15, 481, 19),
    E::Caption(u"QRBandComprovanteEntrega", u"lblLocalPagamentoEntrega", u"Local de Pagamento"),
    // payer's receipt
    E::Move(u"QRSubDetail1", u"txtCodigoBanco", 135, 6, 84, 30),
    E::Move(u"QRSubDetail1", u"lblLocalPagamento", 2, 37, 510, 20),
    E::Caption(u"QRSubDetail1", u"lblLocalPagamento", u"Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"),
    E::Move(u"QRSubDetail1", u"lblReciboPagador", 224, 0, 481, 19),
    E::Move(u"QRSubDetail1", u"txtInstrucoes", 7, 144, 502, 96),
    E::Add(u"QRSubDetail1", {u"txtChaveASBACE1", K::Text, 5, 240, 504, 12, 6, true, A::Left, nullptr, 12}),
    // registration copy
    E::Caption(u"QRFichaRegistro", u"lblLocalPagamento2", u"Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"),
    E::Move(u"QRFichaRegistro", u"txtInstrucoes2", 8, 140, 502, 96),
    E::Add(u"QRFichaRegistro", {u"txtChaveASBACE2", K::Text, 5, 236, 504, 12, 6, true, A::Left, nullptr, 12}),
    // compensation slip
    E::Caption(u"bandDetalhe", u"lblLocalPagamento3", u"Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"),
    E::Move(u"bandDetalhe", u"txtInstrucoes3", 8, 145, 502, 95),
    E::Add(u"bandDetalhe", {u"txtChaveASBACE3", K::Text, 5, 239, 504, 12, 6, true, A::Left, nullptr, 12}),
};

} // namespace

std::span<const report::LayoutEdit> EdicoesBoleto021()
{
    return Edicoes;
}

} // namespace torka::boletos
