// The Caixa slip of bank 104 (TBoleto104) as edits of the standard table: the bank's logo in
// every band, no CIP cell (the columns of the second and third rows move left), the bank's
// captions, left-aligned 6-point instructions, the digitable line in the payer's receipt and
// the bank's customer-service notice under it.
//
// The three main bands change the same boxes in the same way, each at its own places, so the
// edits are written once (one row per band below) and built from the rows.
#include "finance/boletos/slips/gbLayoutsBoleto.h"

#include <vector>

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

// A box and its new place.
struct Lugar {
    const char16_t* caixa;
    short x, y, w, h;
};

// The logo boxes of other banks that the standard slip has in each band; the Caixa slip has
// none of them.
constexpr const char16_t* LogosEntrega[] = {
    u"imgNomeBancoEntregaUY3", u"imgNomeBancoEntregaSicredi", u"imgNomeBancoEntregaReal", u"imgNomeBancoEntrega",
    u"imgNomeBancoEntregaItau", u"imgNomeBancoEntregaSantander", u"imgNomeBancoEntregaOriginal",
    u"imgNomeBancoEntregaVoiter", u"imgNomeBancoEntregaFinaxis", u"imgNomeBancoEntregaIndustrial",
    u"imgNomeBancoEntregaQI", u"imgNomeBancoEntregaPine", u"imgNomeBancoEntregaABC", u"imgNomeBancoEntregaSicoob",
    u"imgNomeBancoEntregaBMP",
};
constexpr const char16_t* LogosRecibo[] = {
    u"imgNomeBanco", u"imgNomeBancoReal", u"imgNomeBancoItau", u"imgNomeBancoSantander", u"imgNomeBancoABC",
    u"imgNomeBancoOriginal", u"imgNomeBancoVoiter", u"imgNomeBancoQI", u"imgNomeBancoUY3", u"imgNomeBancoFinaxis",
    u"imgNomeBancoBMP", u"imgNomeBancoIndustrial", u"imgNomeBancoFibra1", u"imgNomeBancoPine1",
    u"imgNomeBancoDaycoval1", u"imgNomeBancoSicoob", u"imgNomeBancoSicredi",
};
constexpr const char16_t* LogosFicha[] = {
    u"imgNomeBanco2", u"imgNomeBancoReal2", u"imgNomeBancoItau2", u"imgNomeBancoSantander2", u"imgNomeBancoABC2",
    u"imgNomeBancoOriginal2", u"imgNomeBancoVoiter2", u"imgNomeBancoQI2", u"imgNomeBancoDaycoval2",
    u"imgNomebancoFibra2", u"imgNomeBancoUY32", u"imgNomeBancoFinaxis2", u"imgNomeBancoBMP2",
    u"imgNomeBancoIndustrial2", u"imgNomeBancoPine2", u"imgNomeBancoSicoob2", u"imgNomeBancoSicredi2",
};
constexpr const char16_t* LogosCompensacao[] = {
    u"imgNomeBancoABC3", u"imgNomeBancoQI3", u"imgNomeBancoUY33", u"imgNomeBancoFinaxis3", u"imgNomeBancoBMP3",
    u"imgNomeBancoOriginal3", u"imgNomeBancoIndustrial3", u"imgNomeBancoFibra3", u"imgNomeBancoPine3",
    u"imgNomeBancoDaycoval3", u"imgNomeBancoSicoob3", u"imgNomeBancoSicredi3", u"imgNomeBanco03",
    u"imgNomeBancoReal3", u"imgNomeBancoItau3", u"imgNomeBancoSantander3", u"imgNomeBancoVoiter3",
};

// Per band: the other banks' logos it loses, the bank-104 logo drawn above the bank-name box,
// and the bank-name box's new place.
struct BancoDaBanda {
    const char16_t* banda;
    std::span<const char16_t* const> outrosLogos;
    report::LayoutBoxRow logo;
    Lugar nomeBanco;
};

const BancoDaBanda BancoPorBanda[] = {
    {BandaComprovanteEntrega, LogosEntrega, {u"imgNomeBancoEntrega", K::Picture, 3, 3, 136, 32, 0, false, A::Left, nullptr, 3},
     {u"txtNomeBancoEntrega", 3, 15, 137, 16}},
    {BandaReciboPagador, LogosRecibo, {u"imgNomeBanco", K::Picture, 1, 2, 134, 32, 0, false, A::Left, nullptr, 3},
     {u"txtNomeBanco", 0, 10, 136, 19}},
    {BandaFichaRegistro, LogosFicha, {u"imgNomeBanco2", K::Picture, 1, -1, 132, 32, 0, false, A::Left, nullptr, 3},
     {u"txtNomeBanco2", 0, 1, 136, 30}},
    {BandaFichaCompensacao, LogosCompensacao, {u"imgNomeBanco3", K::Picture, 1, 2, 132, 32, 0, false, A::Left, nullptr, 3},
     {u"txtNomeBanco3", 0, 10, 136, 19}},
};

// Per main band: the CIP cell and its caption that go, the standard's rule between the wallet
// and the currency kind (x 125, 126 in the registration copy), the two rules that replace the
// columns' rules at x 110 and 168, the boxes of the second and third rows that move left, the
// Caixa's captions, and the instruction memo.
struct ColunasDaBanda {
    const char16_t* banda;
    const char16_t* cip;
    const char16_t* rotuloCip;
    short reguaCarteira;
    report::LayoutLineRow regua110, regua168;
    Lugar movidas[8];  // document date caption and value, document number, wallet, currency kind
    const char16_t* rotuloQuantidadeMoeda;
    const char16_t* rotuloValorMoeda;
    const char16_t* rotuloDesconto;
    const char16_t* rotuloOutrasDeducoes;
    const char16_t* rotuloMoraMulta;
    Lugar instrucoes;
};

const ColunasDaBanda ColunasPorBanda[] = {
    {BandaReciboPagador, u"txtCIP", u"QRLabel1", 125, {L::Vertical, 110, 84, 132}, {L::Vertical, 168, 109, 133},
     {{u"lblDataDocumento", 2, 84, 99, 11}, {u"txtDataDocumento", 1, 96, 100, 15},
      {u"lblNumeroDocumento", 113, 84, 95, 11}, {u"txtNumeroDocumento", 113, 96, 103, 15},
      {u"lblCarteira", 114, 109, 45, 11}, {u"txtCarteira", 113, 120, 53, 15},
      {u"lblEspecieMoeda", 172, 109, 55, 33}, {u"txtEspecieMoeda", 172, 120, 55, 15}},
     u"lblQuantidadeMoeda", u"lblValorMoeda", u"lblValorDescontoAbatimento", u"lblOutrasDeducoes", u"lblValorMoraMulta",
     {u"txtInstrucoes", 7, 144, 500, 105}},
    {BandaFichaRegistro, u"txtCip2", u"QRLabel2", 126, {L::Vertical, 110, 81, 129}, {L::Vertical, 168, 105, 129},
     {{u"lblDataDocumento2", 3, 81, 107, 11}, {u"txtDataDocumento2", 8, 92, 100, 15},
      {u"lblNumeroDocumento2", 113, 81, 95, 11}, {u"txtNumeroDocumento2", 113, 92, 103, 15},
      {u"lblCarteira2", 114, 105, 45, 11}, {u"txtCarteira2", 113, 116, 53, 15},
      {u"lblEspecieMoeda2", 172, 105, 55, 11}, {u"txtEspecieMoeda2", 172, 116, 55, 15}},
     u"lblQuantidadeMoeda2", u"lblValorMoeda2", u"lblValorDescontoAbatimento2", u"lblOutrasDeducoes2", u"lblMoraMulta2",
     {u"txtInstrucoes2", 8, 140, 500, 105}},
    {BandaFichaCompensacao, u"txtCIP3", u"QRLabel3", 125, {L::Vertical, 110, 85, 133}, {L::Vertical, 168, 109, 133},
     {{u"lblDataDocumento3", 2, 85, 106, 11}, {u"txtDataDocumento3", 8, 96, 100, 15},
      {u"lblNumeroDocumento3", 113, 85, 95, 11}, {u"txtNumeroDocumento3", 113, 96, 103, 15},
      {u"lblCarteira3", 116, 109, 46, 11}, {u"txtCarteira3", 113, 120, 53, 15},
      {u"lblEspecieMoeda3", 172, 109, 55, 11}, {u"txtEspecieMoeda3", 172, 120, 55, 15}},
     u"lblQuantidadeMoeda3", u"lblValorMoeda3", u"lblValorDescontoAbatimento3", u"lblOutrasDeducoes3", u"lblMoraMulta3",
     {u"txtInstrucoes3", 8, 145, 500, 105}},
};

// What is particular to one band.
const report::LayoutEdit EdicoesEntrega[] = {
    E::Font(BandaComprovanteEntrega, u"txtNomeBancoEntrega", 9, true, A::Center),
    E::Move(BandaComprovanteEntrega, u"QRLabel7", 226, 15, 481, 19),
    E::Move(BandaComprovanteEntrega, u"txtSacadoNomeEntrega", 3, 73, 291, 15),
};
// The payer's receipt is taller, shows the digitable line always and the bank's notice at its foot.
const report::LayoutEdit EdicoesRecibo[] = {
    E::Height(BandaReciboPagador, 390),
    E::Move(BandaReciboPagador, u"lblReciboSacado", 581, 1, 125, 19),
    E::Font(BandaReciboPagador, u"lblReciboSacado", 9, false, A::Right),
    E::Remove(BandaReciboPagador, u"txtLinhaDigitavel"),
    E::Remove(BandaReciboPagador, u"lblReciboPagador"),
    E::Add(BandaReciboPagador, {u"txtLinhaDigitavel4", K::Text, 224, 16, 481, 19, 12, false, A::Center, nullptr, 11}),
    E::Add(BandaReciboPagador, {u"QRMemo1", K::Memo, 43, 343, 633, 36, 7, false, A::Center, AvisoCaixa, 0}),
    E::RemoveLine(BandaReciboPagador, L::Cut, 343),
    E::AddLine(BandaReciboPagador, {L::Cut, 380, 0, 718}),
};
const report::LayoutEdit EdicoesFicha[] = {
    E::Move(BandaFichaRegistro, u"lblFichaCaixa", 222, 11, 483, 19),
};
const report::LayoutEdit EdicoesCompensacao[] = {
    E::Height(BandaFichaCompensacao, 380),
    E::Move(BandaFichaCompensacao, u"txtLinhaDigitavel3", 224, 17, 481, 19),
    E::Move(BandaFichaCompensacao, u"imgCodigoBarras3", 21, 316, 413, 50),
};

E mover(const char16_t* banda, const Lugar& l)
{
    return E::Move(banda, l.caixa, l.x, l.y, l.w, l.h);
}

void bancoDaBanda(std::vector<E>& r, const BancoDaBanda& b)
{
    for (const char16_t* logo : b.outrosLogos)
        r.push_back(E::Remove(b.banda, logo));
    r.push_back(E::Add(b.banda, b.logo));
    r.push_back(mover(b.banda, b.nomeBanco));
}

void colunasDaBanda(std::vector<E>& r, const ColunasDaBanda& c)
{
    r.push_back(E::Remove(c.banda, c.cip));
    r.push_back(E::Remove(c.banda, c.rotuloCip));
    r.push_back(E::RemoveLine(c.banda, L::Vertical, 96));
    r.push_back(E::RemoveLine(c.banda, L::Vertical, c.reguaCarteira));
    r.push_back(E::AddLine(c.banda, c.regua110));
    r.push_back(E::RemoveLine(c.banda, L::Vertical, 180));
    r.push_back(E::AddLine(c.banda, c.regua168));
    for (const Lugar& l : c.movidas)
        r.push_back(mover(c.banda, l));
    r.push_back(E::Caption(c.banda, c.movidas[6].caixa, u"Espécie Moeda"));
    r.push_back(E::Caption(c.banda, c.rotuloQuantidadeMoeda, u"Quantidade Moeda "));
    r.push_back(E::Caption(c.banda, c.rotuloValorMoeda, u"xValor"));
    r.push_back(E::Caption(c.banda, c.rotuloDesconto, u"(-) Desconto"));
    r.push_back(E::Caption(c.banda, c.rotuloOutrasDeducoes, u"(-) Outras Deduções/Abatimentos"));
    r.push_back(E::Caption(c.banda, c.rotuloMoraMulta, u"(+) Mora/Multa/Juros"));
    r.push_back(mover(c.banda, c.instrucoes));
    r.push_back(E::Font(c.banda, c.instrucoes.caixa, 6, false, A::Left));
}

// Each band's edits in the order they apply: the bank box, then the columns, then what is
// particular to the band.
std::vector<E> construir()
{
    std::vector<E> r;
    const std::span<const E> proprias[] = {EdicoesEntrega, EdicoesRecibo, EdicoesFicha, EdicoesCompensacao};
    for (int b = 0; b < 4; ++b) {
        bancoDaBanda(r, BancoPorBanda[b]);
        if (b > 0)
            colunasDaBanda(r, ColunasPorBanda[b - 1]);
        r.insert(r.end(), proprias[b].begin(), proprias[b].end());
    }
    return r;
}

} // namespace

std::span<const report::LayoutEdit> EdicoesBoleto104()
{
    static const std::vector<E> edicoes = construir();
    return edicoes;
}

} // namespace torka::boletos
