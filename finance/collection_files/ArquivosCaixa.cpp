// Collection files of bank 104 (Caixa): the remittance in CNAB 240 (segments P and Q)
// and CNAB 400, and the return in CNAB 240 (segments T and U) and CNAB 400.
//
// The nosso número has the 17 positions of Caixa's SIGCB layouts (modality, two
// digits, then the title's fifteen) in every file, as in the bar code's free field:
// CNAB 240 remittance segment P positions 41-57, return segment T 40-56; CNAB 400
// remittance and return positions 57-73 (modality 57-58, number 59-73).
//
// Both layouts are Caixa's SIGCB ones ("Leiaute de Arquivo Eletrônico Padrão CNAB 240 /
// CNAB 400 - Cobrança Bancária CAIXA - SIGCB"). In CNAB 240 the beneficiary is its
// agency, the agency's digit and its six-digit code at the bank (file header 53-58 and
// 59-64, batch header 34-39 and 54-65, segment P 18-29; the return's file header 53-64);
// the remittance is of layout version "050", its batch "030".
//
// The CNAB 400 records are those of the SIGCB layout: the beneficiary is named by its
// agency and its six-digit code at the bank (header 27-30 and 31-36, detail 18-21 and
// 22-27), the detail carries the emission and delivery codes at 28-29 and the company's
// own reference ("uso da empresa") at 32-56; the return gives the occurrence at 109-110
// and the reason of a refusal at 80-82.
#include "finance/collection_files/ArquivosCobranca.h"
#include "finance/collection_files/RegistroCobranca.h"

#include "finance/boletos/engine/gbRotinas.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <cmath>

namespace torka::cobranca {

using namespace boletos;
using layouts::constant;
using layouts::Field;
using layouts::filler;
using layouts::Kind;
using layouts::RecordLayout;
using layouts::Trimmed;
using layouts::value;
using O = TTipoOcorrencia;
using E = TEspecieDocumento;

namespace {

// Compared with each title's bank code and with the bank positions of a return's first line, and
// stamped on every title read. The name beside it only goes into the messages.
const QString Codigo104 = QStringLiteral("104");
const QString NomeCaixa = QStringLiteral("Caixa Econ. Federal");

// ---- CNAB 240 remittance ----

constexpr Field headerArquivo240[] = {
    constant("104", 1, 3, Kind::N), constant("0000", 4, 4, Kind::N), constant("0", 8, 1, Kind::N),
    filler(9, 9),
    value("inscricaoEmpresa", 18, 1, Kind::N),
    value("Cedente.NumeroCPFCGC", 19, 14, Kind::N),
    filler(33, 20, Kind::N),  // for Caixa's use
    value("Cedente.ContaBancaria.CodigoAgencia", 53, 5, Kind::N),
    value("Cedente.ContaBancaria.DigitoAgencia", 58, 1, Kind::N),
    value("Cedente.CodigoCedente", 59, 6, Kind::N),
    filler(65, 8, Kind::N),  // for Caixa's use
    value("Cedente.Nome", 73, 30, Kind::A),
    constant("CAIXA ECONOMICA FEDERAL       ", 103, 30, Kind::A),
    filler(133, 10),
    constant("1", 143, 1, Kind::N),
    value("dataArquivo", 144, 8, Kind::N),
    value("horaArquivo", 152, 6, Kind::N),
    value("numeroArquivo", 158, 6, Kind::N),
    constant("050", 164, 3, Kind::N),
    filler(167, 5, Kind::N),
    filler(172, 20),
    value("reservadoEmpresa", 192, 20, Kind::A),
    filler(212, 29),
};

// Values whose names are paths such as Cedente.Nome come from the title handed to the writer; the
// plain names (lote, dataArquivo) have to be set by the caller. The beneficiary code stands twice,
// at 34-39 under a plain name and at 60-65 by its path, so only the first needs a set().
constexpr Field headerLote240[] = {
    constant("104", 1, 3, Kind::N), value("lote", 4, 4, Kind::N), constant("1", 8, 1, Kind::N),
    constant("R", 9, 1, Kind::A), constant("01", 10, 2, Kind::N), constant("00", 12, 2, Kind::N),
    constant("030", 14, 3, Kind::N), filler(17, 1),
    value("inscricaoEmpresa", 18, 1, Kind::N),
    value("Cedente.NumeroCPFCGC", 19, 15, Kind::N),
    value("codigoBeneficiario", 34, 6, Kind::N),
    filler(40, 14, Kind::N),  // for Caixa's use
    value("Cedente.ContaBancaria.CodigoAgencia", 54, 5, Kind::N),
    value("Cedente.ContaBancaria.DigitoAgencia", 59, 1, Kind::N),
    value("Cedente.CodigoCedente", 60, 6, Kind::N),
    filler(66, 7, Kind::N),  // custom slip model: none
    filler(73, 1, Kind::N),
    value("Cedente.Nome", 74, 30, Kind::A),
    filler(104, 80),  // messages 1 and 2 of every slip: none
    value("numeroArquivo", 184, 8, Kind::N),
    value("dataArquivo", 192, 8, Kind::N),
    filler(200, 8, Kind::N),  // credit date: returns only
    filler(208, 33),
};

// The fields follow one another without gap or overlap from 1 to 240, so widening one means moving
// all those after it. SeuNumero goes out twice: its path at 63-73, 11 wide, and usoEmpresa at
// 196-220, 25 wide, which gerarRemessa240 sets. The sequential number has five digits and each
// title uses two of them, so a batch holds at most 49999 titles (last number 99998).
constexpr Field segmentoP[] = {
    constant("104", 1, 3, Kind::N), value("lote", 4, 4, Kind::N), constant("3", 8, 1, Kind::N),
    value("sequencial", 9, 5, Kind::N), constant("P", 14, 1, Kind::A), filler(15, 1),
    value("codigoOcorrencia", 16, 2, Kind::N),
    value("Cedente.ContaBancaria.CodigoAgencia", 18, 5, Kind::N),
    value("Cedente.ContaBancaria.DigitoAgencia", 23, 1, Kind::N),
    value("Cedente.CodigoCedente", 24, 6, Kind::N),
    filler(30, 11, Kind::N),  // for Caixa's use
    value("NossoNumero", 41, 17, Kind::N),
    constant("112", 58, 3, Kind::N),  // simple collection, registered, book-entry document
    value("emissao", 61, 2, Kind::N),
    value("SeuNumero", 63, 11, Kind::A),
    filler(74, 4),
    value("DataVencimento", 78, 8, Kind::N),
    value("ValorDocumento", 86, 15, Kind::N),
    filler(101, 5, Kind::N),  // collecting agency: chosen by the bank
    filler(106, 1, Kind::N),
    value("especie", 107, 2, Kind::N),
    value("aceite", 109, 1, Kind::A),
    value("DataDocumento", 110, 8, Kind::N),
    value("codigoJuros", 118, 1, Kind::N),
    value("dataJuros", 119, 8, Kind::N),
    value("valorJuros", 127, 15, Kind::N),
    value("codigoDesconto", 142, 1, Kind::N),
    value("dataDesconto", 143, 8, Kind::N),
    value("valorDesconto", 151, 15, Kind::N),
    value("ValorIOF", 166, 15, Kind::N),
    value("ValorAbatimento", 181, 15, Kind::N),
    value("usoEmpresa", 196, 25, Kind::A),
    value("codigoProtesto", 221, 1, Kind::N),
    value("prazoProtesto", 222, 2, Kind::N),
    value("codigoBaixa", 224, 1, Kind::N),
    value("prazoBaixa", 225, 3, Kind::N),
    constant("09", 228, 2, Kind::N),
    filler(230, 10, Kind::N),  // for Caixa's use
    filler(240, 1),
};

// Carries the payer of the title whose segment P comes right before it. Positions 1-17 repeat the
// frame of segment P, with the letter at 14 telling the two apart and the sequential number one
// higher.
constexpr Field segmentoQ[] = {
    constant("104", 1, 3, Kind::N), value("lote", 4, 4, Kind::N), constant("3", 8, 1, Kind::N),
    value("sequencial", 9, 5, Kind::N), constant("Q", 14, 1, Kind::A), filler(15, 1),
    value("codigoOcorrencia", 16, 2, Kind::N),
    value("inscricaoSacado", 18, 1, Kind::N),
    value("Sacado.NumeroCPFCGC", 19, 15, Kind::N),
    value("Sacado.Nome", 34, 40, Kind::A),
    value("enderecoSacado", 74, 40, Kind::A),
    value("Sacado.Endereco.Bairro", 114, 15, Kind::A),
    value("Sacado.Endereco.CEP", 129, 8, Kind::N, ZerosADireita),
    value("Sacado.Endereco.Cidade", 137, 15, Kind::A),
    value("Sacado.Endereco.Estado", 152, 2, Kind::A, BrancosAEsquerda),
    constant("0", 154, 1, Kind::N),  // guarantor: none
    filler(155, 15, Kind::N),
    filler(170, 40),
    filler(210, 3, Kind::N),  // correspondent bank: none
    filler(213, 28),
};

// Its writer gets no title (nullptr), so every value here has to be set by hand.
// ConfereNumeracaoCaixa fills this same table, so a value added here has to be set there as well.
constexpr Field trailerLote240[] = {
    constant("104", 1, 3, Kind::N), value("lote", 4, 4, Kind::N), constant("5", 8, 1, Kind::N),
    filler(9, 9), value("registros", 18, 6, Kind::N),
    value("titulos", 24, 6, Kind::N), value("valorTitulos", 30, 17, Kind::N),  // simple collection
    filler(47, 46, Kind::N),  // secured and discounted collection: none
    filler(93, 148),
};

// Closes the file, with the fixed batch number 9999 in place of the real one. Here registros
// counts the whole file, both file records included, while the field of the same name in the batch
// trailer counts only the batch.
constexpr Field trailerArquivo240[] = {
    constant("104", 1, 3, Kind::N), constant("9999", 4, 4, Kind::N), constant("9", 8, 1, Kind::N),
    filler(9, 9), value("lotes", 18, 6, Kind::N), value("registros", 24, 6, Kind::N), filler(30, 211),
};

// ---- CNAB 400 remittance ----

constexpr Field header400[] = {
    constant("01REMESSA01", 1, 11, Kind::A),
    constant("COBRANCA       ", 12, 15, Kind::A),
    value("Cedente.ContaBancaria.CodigoAgencia", 27, 4, Kind::N),
    value("Cedente.CodigoCedente", 31, 6, Kind::N),
    filler(37, 10),
    value("Cedente.Nome", 47, 30, Kind::A),
    value("Cedente.ContaBancaria.Banco.Codigo", 77, 3, Kind::N),
    constant("C ECON FEDERAL ", 80, 15, Kind::A),
    value("dataArquivo", 95, 6, Kind::N),
    filler(101, 289),
    value("numeroArquivo", 390, 5, Kind::N),
    constant("000001", 395, 6, Kind::N),
};

// One record holds the whole title, company and payer included, where CNAB 240 needs two segments.
// Dates are six wide here against eight there, and amounts 13 against 15. Interest, discount and
// rebate come straight from the title by their paths, with no code fields to say whether they
// apply. SeuNumero goes out at 32-56 and again, as numeroDocumento, at 111-120, only 10 wide.
constexpr Field detalhe400[] = {
    constant("1", 1, 1, Kind::N),
    value("inscricaoCedente", 2, 2, Kind::N),
    value("Cedente.NumeroCPFCGC", 4, 14, Kind::N),
    value("Cedente.ContaBancaria.CodigoAgencia", 18, 4, Kind::N),
    value("Cedente.CodigoCedente", 22, 6, Kind::N),
    value("emissao", 28, 2, Kind::N),
    constant("00", 30, 2, Kind::N),
    value("SeuNumero", 32, 25, Kind::A),
    value("NossoNumero", 57, 17, Kind::N),
    filler(74, 3),
    value("Instrucoes", 77, 30, Kind::A),
    value("Carteira", 107, 2, Kind::N),
    value("codigoOcorrencia", 109, 2, Kind::N),
    value("numeroDocumento", 111, 10, Kind::A),
    value("DataVencimento", 121, 6, Kind::N),
    value("ValorDocumento", 127, 13, Kind::N),
    value("Cedente.ContaBancaria.Banco.Codigo", 140, 3, Kind::N),
    filler(143, 5, Kind::N),
    value("especie", 148, 2, Kind::N),
    value("aceite", 150, 1, Kind::A),
    value("DataDocumento", 151, 6, Kind::N),
    filler(157, 4),
    value("ValorMoraJuros", 161, 13, Kind::N),
    value("DataDesconto", 174, 6, Kind::N),
    value("ValorDesconto", 180, 13, Kind::N),
    value("ValorIOF", 193, 13, Kind::N),
    value("ValorAbatimento", 206, 13, Kind::N),
    value("inscricaoSacado", 219, 2, Kind::N),
    value("Sacado.NumeroCPFCGC", 221, 14, Kind::N),
    value("Sacado.Nome", 235, 40, Kind::A),
    value("enderecoSacado", 275, 40, Kind::A),
    value("Sacado.Endereco.Bairro", 315, 12, Kind::A),
    value("Sacado.Endereco.CEP", 327, 8, Kind::N, ZerosADireita),
    value("Sacado.Endereco.Cidade", 335, 15, Kind::A),
    value("Sacado.Endereco.Estado", 350, 2, Kind::A, BrancosAEsquerda),
    filler(352, 16, Kind::N),
    filler(368, 22),
    constant("0000", 390, 4, Kind::N),
    constant("1", 394, 1, Kind::N),
    value("sequencial", 395, 6, Kind::N),
};

// The sequential number is the only value, which is why ConfereNumeracaoCaixa can use this record
// alone to test whether the numbering of a CNAB 400 file fits.
constexpr Field trailer400[] = {
    constant("9", 1, 1, Kind::N),
    filler(2, 393),
    value("sequencial", 395, 6, Kind::N),
};

// ---- CNAB 240 return ----

constexpr Field headerArquivoRetorno240[] = {
    value("inscricaoEmpresa", 18, 1, Kind::A),
    value("Cedente.NumeroCPFCGC", 19, 14, Kind::A),
    value("Cedente.ContaBancaria.CodigoAgencia", 53, 5, Kind::A),
    value("Cedente.ContaBancaria.DigitoAgencia", 58, 1, Kind::A),
    value("Cedente.CodigoCedente", 59, 6, Kind::A),  // SIGCB: the beneficiary's code, no account
    value("Cedente.Nome", 73, 30, Kind::A, Trimmed),
};

// The file's date and number are taken from this batch header, the second line, and not from the
// file header, whose return table has neither.
constexpr Field headerLoteRetorno240[] = {
    value("numeroArquivo", 184, 8, Kind::N, Trimmed),
    value("dataArquivo", 192, 8, Kind::N),
};

// Return tables list only what is read, so they have gaps. The occurrence and the payer's
// registration type have plain names: lerRetorno240 translates them into the model's enums itself,
// after the path fields have been filled.
constexpr Field segmentoT[] = {
    value("codigoOcorrencia", 16, 2, Kind::N),
    value("NossoNumero", 40, 17, Kind::A),
    value("SeuNumero", 59, 11, Kind::A),
    value("DataVencimento", 74, 8, Kind::N),
    value("ValorDocumento", 82, 15, Kind::N),
    value("inscricaoSacado", 133, 1, Kind::A),
    value("Sacado.NumeroCPFCGC", 134, 15, Kind::A),
    value("Sacado.Nome", 149, 40, Kind::A, Trimmed),
    value("ValorDespesaCobranca", 199, 15, Kind::N),
    value("MotivoRejeicaoComando", 214, 10, Kind::A),
};

// None of these names occurs in segment T, so filling a title from T and then from U overwrites
// nothing. A title whose T has no U after it gets no credit date, occurrence date, interest or
// discount from the file.
constexpr Field segmentoU[] = {
    value("ValorMoraJuros", 18, 15, Kind::N),
    value("ValorDesconto", 33, 15, Kind::N),
    value("ValorAbatimento", 48, 15, Kind::N),
    value("ValorIOF", 63, 15, Kind::N),
    value("ValorOutrasDespesas", 108, 15, Kind::N, Trimmed),
    value("ValorOutrosCreditos", 123, 15, Kind::N, Trimmed),
    value("DataOcorrencia", 138, 8, Kind::N),
    value("DataCredito", 146, 8, Kind::N),
};

// ---- CNAB 400 return ----

constexpr Field headerRetorno400[] = {
    value("Cedente.Nome", 47, 30, Kind::A, Trimmed),
    value("dataArquivo", 95, 6, Kind::N),
    value("numeroArquivo", 390, 5, Kind::N, Trimmed),
};

// Unlike the CNAB 240 return, each detail repeats the company's registration, agency and code, so
// they are read here per title. The company's name is missing from the detail, and lerRetorno400
// copies it from the header.
constexpr Field detalheRetorno400[] = {
    value("inscricaoCedente", 2, 2, Kind::A),
    value("Cedente.NumeroCPFCGC", 4, 14, Kind::A),
    value("Cedente.ContaBancaria.CodigoAgencia", 18, 4, Kind::A),
    value("Cedente.CodigoCedente", 22, 6, Kind::A),
    value("SeuNumero", 32, 25, Kind::A),
    value("NossoNumero", 57, 17, Kind::A),
    value("MotivoRejeicaoComando", 80, 3, Kind::A),
    value("Carteira", 107, 2, Kind::A),
    value("codigoOcorrencia", 109, 2, Kind::N),
    value("DataOcorrencia", 111, 6, Kind::N),
    value("DataVencimento", 147, 6, Kind::N),
    value("ValorDocumento", 153, 13, Kind::N),
    value("ValorDespesaCobranca", 176, 13, Kind::N),
    value("ValorIOF", 215, 13, Kind::N),
    value("ValorAbatimento", 228, 13, Kind::N),
    value("ValorDesconto", 241, 13, Kind::N),
    value("ValorMoraJuros", 267, 13, Kind::N),
    value("ValorOutrosCreditos", 280, 13, Kind::N, Trimmed),
    value("DataCredito", 294, 6, Kind::N),
    value("Sacado.Nome", 325, 30, Kind::A),
};

// Each layout ties a table to its record length: 240 or 400. The remittance tables cover the
// record in full, the return ones only the positions that are read.
constexpr RecordLayout HeaderArquivo240{"Header de arquivo", 240, headerArquivo240};
constexpr RecordLayout HeaderLote240{"Header de lote", 240, headerLote240};
constexpr RecordLayout SegmentoP{"Segmento P", 240, segmentoP};
constexpr RecordLayout SegmentoQ{"Segmento Q", 240, segmentoQ};
constexpr RecordLayout TrailerLote240{"Trailer de lote", 240, trailerLote240};
constexpr RecordLayout TrailerArquivo240{"Trailer de arquivo", 240, trailerArquivo240};
constexpr RecordLayout Header400{"Header de arquivo", 400, header400};
constexpr RecordLayout Detalhe400{"Registro de transação", 400, detalhe400};
constexpr RecordLayout Trailer400{"Trailer de arquivo", 400, trailer400};
constexpr RecordLayout HeaderArquivoRetorno240{"Header de arquivo do retorno", 240, headerArquivoRetorno240};
constexpr RecordLayout HeaderLoteRetorno240{"Header de lote do retorno", 240, headerLoteRetorno240};
constexpr RecordLayout SegmentoT{"Segmento T", 240, segmentoT};
constexpr RecordLayout SegmentoU{"Segmento U", 240, segmentoU};
constexpr RecordLayout HeaderRetorno400{"Header de retorno", 400, headerRetorno400};
constexpr RecordLayout DetalheRetorno400{"Registro de transação do retorno", 400, detalheRetorno400};

// Searched from the model's occurrence to the bank's code, so "31" can stand twice: two
// occurrences go out under one code. An occurrence not listed makes codigoDe return null, and
// ocorrencia240 turns that into a refusal.
constexpr Codigo<O> ocorrencias240[] = {
    {"01", O::toRemessaRegistrar}, {"02", O::toRemessaBaixar},
    {"04", O::toRemessaConcederAbatimento}, {"05", O::toRemessaCancelarAbatimento},
    {"06", O::toRemessaAlterarVencimento}, {"07", O::toRemessaConcederDesconto},
    {"08", O::toRemessaCancelarDesconto}, {"09", O::toRemessaProtestar},
    {"10", O::toRemessaCancelarInstrucaoProtesto}, {"31", O::toRemessaDispensarJuros},
    {"31", O::toRemessaAlterarNomeEnderecoSacado},
};

// The commands of the SIGCB CNAB 400 remittance for the occurrences the model has.
constexpr Codigo<O> ocorrencias400[] = {
    {"01", O::toRemessaRegistrar}, {"02", O::toRemessaBaixar},
    {"03", O::toRemessaConcederAbatimento}, {"04", O::toRemessaCancelarAbatimento},
    {"05", O::toRemessaAlterarVencimento}, {"09", O::toRemessaAlterarNomeEnderecoSacado},
};

// A kind not listed here is no error: gerarRemessa240 sends it as "99". The numbers are not those
// of CNAB 400: edDuplicataMercantil is "02" here and "01" there, so the two tables cannot be
// merged.
constexpr Codigo<E> especies240[] = {
    {"01", E::edCheque}, {"02", E::edDuplicataMercantil}, {"03", E::edDuplicataMercantialIndicacao},
    {"04", E::edDuplicataServico}, {"05", E::edDuplicataServicoIndicacao}, {"06", E::edDuplicataRural},
    {"07", E::edLetraCambio}, {"08", E::edNotaCreditoComercial}, {"09", E::edNotaCreditoExportacao},
    {"10", E::edNotaCreditoIndustrial}, {"11", E::edNotaCreditoRural}, {"12", E::edNotaPromissoria},
    {"13", E::edNotaPromissoriaRural}, {"14", E::edTriplicataMercantil}, {"15", E::edTriplicataServico},
    {"16", E::edNotaSeguro}, {"17", E::edRecibo}, {"18", E::edFatura}, {"19", E::edNotaDebito},
    {"20", E::edApoliceSeguro}, {"21", E::edMensalidadeEscolar}, {"22", E::edParcelaConsorcio},
};

// The kinds of the SIGCB CNAB 400 detail (148-149); any other kind is "09", others.
constexpr Codigo<E> especies400[] = {
    {"01", E::edDuplicataMercantil}, {"01", E::edDuplicataMercantialIndicacao},
    {"02", E::edNotaPromissoria}, {"02", E::edNotaPromissoriaRural},
    {"03", E::edDuplicataServico}, {"03", E::edDuplicataServicoIndicacao},
    {"05", E::edNotaSeguro}, {"06", E::edLetraCambio},
};

// Several codes may end in one occurrence (6 and 17 are both a settlement), so the original code
// cannot be got back from the title. An unlisted code gives toRetornoOutrasOcorrencias instead of
// raising, and the title is still added to the list.
O ocorrenciaRetorno240(long long c)
{
    switch (c) {
    case 2: return O::toRetornoRegistroConfirmado;
    case 3: case 30: return O::toRetornoRegistroRecusado;
    case 6: case 17: return O::toRetornoLiquidado;
    case 9: return O::toRetornoBaixado;
    case 12: return O::toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return O::toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return O::toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return O::toRetornoRecebimentoInstrucaoProtestar;
    case 20: return O::toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return O::toRetornoEncaminhadoACartorio;
    case 24: return O::toRetornoRetiradoDeCartorio;
    case 25: return O::toRetornoProtestado;
    case 26: return O::toRetornoComandoRecusado;
    case 27: return O::toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return O::toRetornoDebitoTarifas;
    case 36: return O::toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return O::toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return O::toRetornoProtestoOuSustacaoEstornado;
    case 44: return O::toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return O::toRetornoDadosAlterados;
    default: return O::toRetornoOutrasOcorrencias;
    }
}

// The same number means something else than in CNAB 240: 2 is a write-off here and a confirmed
// registration there, 3 a granted rebate here and a refused registration there. Each reader has to
// call the function of its own layout. Codes not listed fall to toRetornoOutrasOcorrencias.
O ocorrenciaRetorno400(long long c)
{
    switch (c) {
    case 1: return O::toRetornoRegistroConfirmado;
    case 2: case 23: case 24: return O::toRetornoBaixado;
    case 3: return O::toRetornoAbatimentoConcedido;
    case 4: return O::toRetornoAbatimentoCancelado;
    case 5: return O::toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return O::toRetornoDadosAlterados;
    case 20: return O::toRetornoTituloEmSer;
    case 21: case 22: return O::toRetornoLiquidado;
    case 25: return O::toRetornoProtestado;
    case 26: return O::toRetornoEncaminhadoACartorio;
    case 27: return O::toRetornoProtestoSustado;
    case 28: case 29: return O::toRetornoProtestoOuSustacaoEstornado;
    case 31: case 32: return O::toRetornoDebitoTarifas;
    case 33: return O::toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return O::toRetornoRegistroRecusado;
    default: return O::toRetornoOutrasOcorrencias;
    }
}

// The caller gives the three texts because width and codes change with the field: "1", "2", "3"
// for the company in CNAB 240, "01", "02", "03" in CNAB 400, and "9" instead of "3" for a payer of
// another type in segment Q.
QString inscricao(TTipoInscricao t, const char* fisica, const char* juridica, const char* outro)
{
    switch (t) {
    case TTipoInscricao::tiPessoaFisica: return QString::fromLatin1(fisica);
    case TTipoInscricao::tiPessoaJuridica: return QString::fromLatin1(juridica);
    default: return QString::fromLatin1(outro);
    }
}

// The reverse of inscricao for returns. The comparison is exact, so the caller must give codes as
// wide as the field: "1" for CNAB 240, "01" for CNAB 400. Whatever matches neither, blanks
// included, becomes tiOutro.
TTipoInscricao inscricaoLida(const QString& codigo, QStringView fisica, QStringView juridica)
{
    return codigo == fisica     ? TTipoInscricao::tiPessoaFisica
           : codigo == juridica ? TTipoInscricao::tiPessoaJuridica
                                : TTipoInscricao::tiOutro;
}

// Called for the first title before the headers are built from it, and again for each title in the
// loop, so a remittance mixing banks is refused with the nosso número of the title at fault.
void confereBanco240(const TgbTitulo& t)
{
    if (t.CodigoBancoCedente() != Codigo104)
        throw Exception(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                            .arg(t.NossoNumero, Codigo104, NomeCaixa));
}

// Raises instead of returning null, so the caller can use the result without a test.
const char* ocorrencia240(const TgbTitulo& t)
{
    const char* c = codigoDe(ocorrencias240, t.TipoOcorrencia);
    if (!c)
        throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                            .arg(t.NossoNumero, t.SeuNumero));
    // Points into the constant table, so it stays valid and nobody has to free it.
    return c;
}

// Whole days from the due date to a later date; a count that does not fit its field
// is refused rather than cut to its rightmost digits.
int diasApos(const TgbTitulo& t, DateTime data, int maximo, const char* oque)
{
    // Both times of day are dropped first, so only calendar days count: due on the 10th at 18:00
    // and protested on the 15th at 08:00 gives 5. Callers ask only when the date is later than the
    // due date, so the result is at least 1.
    const int dias = static_cast<int>(std::floor(data.datePart() - t.DataVencimento.datePart()));
    if (dias > maximo)
        throw Exception(QStringLiteral("O prazo de %1 de %2 dias do título (Nosso Número: %3) não cabe no arquivo "
                                       "remessa: no máximo %4 dias.")
                            .arg(QLatin1String(oque))
                            .arg(dias)
                            .arg(t.NossoNumero)
                            .arg(maximo));
    return dias;
}

// The emission and delivery codes of both SIGCB layouts (CNAB 240 segment P 61-62,
// CNAB 400 detail 28-29): "1" the bank emits and "1" posts it to the payer, or "2"
// the beneficiary emits and "0" delivers it itself. The bank's reissue variants of
// the model are bank emissions here.
const char* emissao(TEmissaoBoleto e)
{
    return e == TEmissaoBoleto::ebClienteEmite ? "20" : "11";
}

// Writes file header, batch header, segments P and Q of each title, batch trailer and file
// trailer, in that order. Each record is handed to Remessa as soon as it is built, so when a title
// is refused in the loop, the headers and the records of the titles before it have already been
// handed over.
bool gerarRemessa240(TgbCobranca& ACobranca, boletos::TgbLinhasRemessa& Remessa)
{
    // Has to come before the next line, which reads title 0.
    if (ACobranca.QuantidadeRemessa() == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
    // The company data of both headers comes from this first title alone. Segment P takes agency
    // and beneficiary code from its own title.
    const TgbTitulo& primeiro = ACobranca.TituloRemessa(0);
    confereBanco240(primeiro);
    const QString inscricaoEmpresa = inscricao(primeiro.Cedente.TipoInscricao, "1", "2", "3");
    // The date and time fields come from the one DataArquivo. In this format "nn" stands for
    // minutes, so 14:05:09 is written as 140509.
    Remessa << EscritorRegistro(HeaderArquivo240, &primeiro)
                   .set("inscricaoEmpresa", inscricaoEmpresa)
                   .setData("dataArquivo", ACobranca.DataArquivo)
                   .set("horaArquivo", FormatDateTime(QStringLiteral("hhnnss"), ACobranca.DataArquivo))
                   .set("numeroArquivo", ACobranca.NumeroArquivo)
                   .set("reservadoEmpresa", ACobranca.TipoMovimento == TTipoMovimento::tmRemessaTeste
                                                ? QStringLiteral("REMESSA-TESTE")
                                                : QStringLiteral("REMESSA-PRODUCAO"))
                   .linha();
    // The file has a single batch, numbered 1. The same number goes into every segment and the
    // batch trailer, and the file trailer states one batch; a second batch would mean changing all
    // of them.
    Remessa << EscritorRegistro(HeaderLote240, &primeiro)
                   .set("lote", 1)
                   .set("inscricaoEmpresa", inscricaoEmpresa)
                   .set("codigoBeneficiario", primeiro.Cedente.CodigoCedente)
                   .set("numeroArquivo", ACobranca.NumeroArquivo)
                   .setData("dataArquivo", ACobranca.DataArquivo)
                   .linha();
    // Sum of the face values of the titles written, for the batch trailer. Interest, discounts and
    // rebates do not enter it.
    Currency total;
    for (int k = 0; k < ACobranca.QuantidadeRemessa(); ++k) {
        const TgbTitulo& t = ACobranca.TituloRemessa(k);
        confereBanco240(t);
        total += t.ValorDocumento;
        // Looked up before either segment is built, since an occurrence without a code raises, and
        // both segments of the title must carry the same one.
        const QString ocorrencia = QString::fromLatin1(ocorrencia240(t));
        const char* especie = codigoDe(especies240, t.EspecieDocumento);
        // One test governs three fields of segment P, so that code, date and amount agree. With
        // interest of 0.33 a day they are 1, DataMoraJuros and 0.33; with zero they are 3, an
        // empty date and zero, even if the title has a date for interest.
        const bool juros = t.ValorMoraJuros > Currency();
        // The same pattern as for interest, but here the code for none is 0 and not 3.
        const bool desconto = t.ValorDesconto > Currency();
        // A date of zero days counts as not set. A protest on or before the due date is treated as
        // no protest: due on the 10th, a protest date of the 15th gives code 1 and 5 days, while
        // the 10th gives code 3 and 0 days.
        const bool protesta = t.DataProtesto.days() != 0 && t.DataProtesto.datePart() > t.DataVencimento.datePart();
        // The same rule for the write-off, with 2 as the code for none. Its term field has three
        // positions, hence the limit of 999 days passed below, against 99 for the two positions of
        // the protest.
        const bool baixa = t.DataBaixa.days() != 0 && t.DataBaixa.datePart() > t.DataVencimento.datePart();
        // Numbers run through the batch in pairs: title k, counted from 0, takes 2k+1 for P and
        // 2k+2 for Q, so the third title has 5 and 6. Fields of the table not set here come from
        // the title by their paths. The calls to diasApos run before the record is handed over, so
        // a term too long leaves no segment P behind.
        Remessa << EscritorRegistro(SegmentoP, &t)
                       .set("lote", 1)
                       .set("sequencial", 2 * k + 1)
                       .set("codigoOcorrencia", ocorrencia)
                       .set("emissao", QString::fromLatin1(emissao(t.EmissaoBoleto)))
                       .set("especie", QString::fromLatin1(especie ? especie : "99"))
                       .set("aceite", t.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("A") : QStringLiteral("N"))
                       // Interest: "1" an amount a day, "3" none.
                       .set("codigoJuros", juros ? 1 : 3)
                       .setData("dataJuros", juros ? t.DataMoraJuros : DateTime())
                       .setValor("valorJuros", juros ? t.ValorMoraJuros : Currency())
                       .set("codigoDesconto", desconto ? 1 : 0)
                       .setData("dataDesconto", desconto ? t.DataDesconto : DateTime())
                       .setValor("valorDesconto", desconto ? t.ValorDesconto : Currency())
                       .set("usoEmpresa", t.SeuNumero)
                       .set("codigoProtesto", protesta ? 1 : 3)
                       .set("prazoProtesto", protesta ? diasApos(t, t.DataProtesto, 99, "protesto") : 0)
                       .set("codigoBaixa", baixa ? 1 : 2)
                       .set("prazoBaixa", baixa ? diasApos(t, t.DataBaixa, 999, "baixa") : 0)
                       .linha();
        // Must follow its segment P at once: Q has no nosso número, so only its place and
        // sequential number tie the payer to the title.
        Remessa << EscritorRegistro(SegmentoQ, &t)
                       .set("lote", 1)
                       .set("sequencial", 2 * k + 2)
                       .set("codigoOcorrencia", ocorrencia)
                       .set("inscricaoSacado", inscricao(t.Sacado.TipoInscricao, "1", "2", "9"))
                       .set("enderecoSacado", EnderecoSacado(t))
                       .linha();
    }
    // The batch holds two segments a title plus its own header and trailer, hence 2n+2: three
    // titles make 8 records. The same formulas stand in ConfereNumeracaoCaixa and have to change
    // together with these.
    const int titulos = ACobranca.QuantidadeRemessa();
    Remessa << EscritorRegistro(TrailerLote240, nullptr)
                   .set("lote", 1)
                   .set("registros", 2 * titulos + 2)
                   .set("titulos", titulos)
                   .setValor("valorTitulos", total)
                   .linha();
    // Adds the file header and this trailer to the batch's records, hence 2n+4: 10 for three
    // titles.
    Remessa << EscritorRegistro(TrailerArquivo240, nullptr).set("lotes", 1).set("registros", 2 * titulos + 4).linha();
    return true;
}

// Header, one detail for each title, trailer; CNAB 400 has no batches and no file total. It
// accepts fewer occurrences than CNAB 240: a protest or a discount instruction, for one, has no
// code in ocorrencias400 and is refused here.
bool gerarRemessa400(TgbCobranca& ACobranca, boletos::TgbLinhasRemessa& Remessa)
{
    // Gives the header its agency, beneficiary code, name and bank; the details take theirs from
    // their own titles.
    const TgbTitulo& primeiro = ACobranca.TituloRemessa(0);
    Remessa << EscritorRegistro(Header400, &primeiro)
                   .setData("dataArquivo", ACobranca.DataArquivo)
                   .set("numeroArquivo", ACobranca.NumeroArquivo)
                   .linha();
    for (int i = 0; i < ACobranca.QuantidadeRemessa(); ++i) {
        const TgbTitulo& t = ACobranca.TituloRemessa(i);
        if (t.CodigoBancoCedente() != Codigo104)
            throw Exception(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(Codigo104, NomeCaixa));
        // Tested before the detail is built, so a title whose occurrence has no code adds no
        // record.
        const char* ocorrencia = codigoDe(ocorrencias400, t.TipoOcorrencia);
        if (!ocorrencia)
            throw Exception(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                                .arg(t.NossoNumero, t.SeuNumero));
        // Null for a kind without a code of its own, which is then sent as "09" below.
        const char* especie400 = codigoDe(especies400, t.EspecieDocumento);
        // The header is record 1, so the title at index i is record i+2: three titles get 2, 3 and
        // 4, and the trailer 5.
        Remessa << EscritorRegistro(Detalhe400, &t)
                       .set("inscricaoCedente", inscricao(t.Cedente.TipoInscricao, "01", "02", "03"))
                       .set("emissao", QString::fromLatin1(emissao(t.EmissaoBoleto)))
                       .set("codigoOcorrencia", QString::fromLatin1(ocorrencia))
                       .set("especie", QString::fromLatin1(especie400 ? especie400 : "09"))
                       .set("aceite", t.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("A") : QStringLiteral("N"))
                       .set("numeroDocumento", t.SeuNumero)
                       .set("inscricaoSacado", inscricao(t.Sacado.TipoInscricao, "01", "02", "03"))
                       .set("enderecoSacado", EnderecoSacado(t))
                       .set("sequencial", i + 2)
                       .linha();
    }
    Remessa << EscritorRegistro(Trailer400, nullptr).set("sequencial", ACobranca.QuantidadeRemessa() + 2).linha();
    return true;
}

// The company data of the file header, given to every title read.
void cedenteDoHeader(const LeitorRegistro& header, TgbTitulo& t)
{
    // Fills only the path fields of the header table. The registration type has a plain name there
    // and is translated next, and the bank is not in the table at all, so it is set from the
    // constant that the first line was checked against.
    header.preencher(t);
    t.Cedente.TipoInscricao = inscricaoLida(header.texto("inscricaoEmpresa"), u"1", u"2");
    t.Cedente.ContaBancaria.Banco.setCodigo(Codigo104);
}

// Reads in two stages. First the whole file is checked: kind, bank, batch, line lengths, trailers
// and batch numbers. Only then are the details turned into titles, each from a segment T and the U
// right after it. Failures of the first stage refuse the file before any title is added; stray or
// repeated records in the second only leave a warning in Avisos and are skipped.
bool lerRetorno240(TgbCobranca& ACobranca, const QStringList& Retorno)
{
    ACobranca.Titulos.Clear();
    const QString& primeira = Retorno.first();
    // Index 142 is position 143, where a return has 2 and the remittance header above writes 1, so
    // a remittance given by mistake is refused. Reading it relies on LerRetornoCaixa having found
    // the first line to be 240 long.
    if (primeira.at(142) != u'2')
        throw Exception(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (primeira.left(3) != Codigo104)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(Codigo104, NomeCaixa));
    // Position 8 holds the record type: 0 file header, 3 detail, 5 batch trailer, 9 file trailer.
    if (primeira.at(7) != u'0')
        throw Exception(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    // Positions 9-11 of the batch header; the remittance writes R01 there. The size is tested
    // first, so that a file of one line does not reach Retorno[1], and mid() copes with a second
    // line that is too short.
    if (Retorno.size() < 2 || Retorno[1].mid(8, 3) != u"T01")
        throw Exception(QStringLiteral("Este não é um lote de retorno de cobrança"));
    // Needed before the loops below, which read single characters of every line at fixed indexes.
    // Up to here only the first line's length is known.
    ConfereTamanhos(Retorno, 240);

    const LeitorRegistro header(HeaderArquivoRetorno240, primeira, 1);
    const LeitorRegistro lote(HeaderLoteRetorno240, Retorno[1], 2);
    // Date and number come from the batch header, the line numbers passed to the readers being
    // counted from 1.
    ACobranca.DataArquivo = lote.data("dataArquivo");
    ACobranca.NumeroArquivo = static_cast<int>(lote.numero("numeroArquivo"));

    // The batch trailer and the file trailer close the file and are not read; a file
    // without them may have been cut short.
    ConfereTrailer(Retorno, 8, u'9', QStringLiteral("trailer de arquivo"));
    // The last line was just checked as the file trailer, so it is left out here to make the batch
    // trailer the last one.
    ConfereTrailer(Retorno.mid(0, Retorno.size() - 1), 8, u'5', QStringLiteral("trailer de lote"));
    const int fim = static_cast<int>(Retorno.size()) - 2;
    // Remembers the details already met in this file; it starts empty with each call.
    DetalhesLidos lidos;
    // A record without its sequence number (positions 9-13), to find one given twice.
    auto semSequencial = [](const QString& linha) { return linha.left(8) + linha.mid(13); };
    // Every record of the batch carries its number (positions 4-7): one of another
    // batch comes from another file or an edited one.
    const QString numeroLote = Retorno[1].mid(3, 4);
    // Goes up to and including the batch trailer, but not the file trailer, which has no real
    // batch number. It is a loop of its own so that a record of another batch is found before the
    // first title is added.
    for (int i = 2; i < fim + 1; ++i)
        if (Retorno[i].mid(3, 4) != numeroLote)
            RecusaLinha(i + 1, QStringLiteral("o registro é do lote \"%1\" (posições 4 a 7), e o lote do arquivo é o "
                                              "\"%2\" (header de lote da linha 2); o arquivo não foi lido")
                                   .arg(Retorno[i].mid(3, 4), numeroLote));
    for (int i = 2; i < fim; ++i) {
        if (Retorno[i].at(7) != u'3') {
            ACobranca.Avisos << QStringLiteral("Linha %1: registro de tipo \"%2\", que não é um detalhe (tipo 3); ignorado")
                                    .arg(i + 1)
                                    .arg(Retorno[i].at(7));
            continue;
        }
        const QChar segmento = Retorno[i].at(13);
        // A U that follows its T is consumed together with it further down, so one met here has no
        // T directly before it. Without a title to receive its amounts it is only reported.
        if (segmento == u'U') {
            ACobranca.Avisos << QStringLiteral("Linha %1: segmento U sem o segmento T do título; ignorado").arg(i + 1);
            continue;
        }
        if (segmento != u'T') {
            ACobranca.Avisos << QStringLiteral("Linha %1: registro que não é segmento T nem U (segmento \"%2\"); ignorado")
                                    .arg(i + 1)
                                    .arg(segmento);
            continue;
        }
        // Only the very next line can be this title's U. The test against fim comes first and
        // keeps the search from reaching the batch trailer. A T without U is accepted and becomes
        // a title with the data of T alone.
        const bool comU = i + 1 < fim && Retorno[i + 1].at(7) == u'3' && Retorno[i + 1].at(13) == u'U';
        // T and U are compared as one text, without the sequential numbers. The same title sent
        // twice as records 1-2 and 7-8 is therefore a repeat, while an equal T with a different U
        // is another entry.
        const QString registro = semSequencial(Retorno[i]) + (comU ? semSequencial(Retorno[i + 1]) : QString());
        if (lidos.repetido(registro, i + 1, ACobranca.Avisos)) {
            // Steps over the repeated title's U too; otherwise the next turn would report it as a
            // U without its T.
            i += comU ? 1 : 0;
            continue;
        }
        // Every title starts empty: nothing carries over from the record before.
        TgbTitulo t;
        // The company first, since segment T has none of its fields.
        cedenteDoHeader(header, t);
        const LeitorRegistro rt(SegmentoT, Retorno[i], i + 1);
        rt.preencher(t);
        t.TipoOcorrencia = ocorrenciaRetorno240(rt.numero("codigoOcorrencia"));
        t.Sacado.TipoInscricao = inscricaoLida(rt.texto("inscricaoSacado"), u"1", u"2");
        if (comU) {
            // Moves on to the U line, so that the loop does not meet it again and report it as
            // stray.
            ++i;
            LeitorRegistro(SegmentoU, Retorno[i], i + 1).preencher(t);
        }
        ACobranca.Titulos.Add(t);
    }
    return true;
}

// Same order as lerRetorno240, checks first and titles after, but with one record for each title
// and no batch: the first line is the header, the last the trailer and the rest details.
bool lerRetorno400(TgbCobranca& ACobranca, const QStringList& Retorno)
{
    ACobranca.Titulos.Clear();
    const QString& primeira = Retorno.first();
    // The remittance header starts with 01REMESSA01, so a remittance file of 400 positions is
    // refused here.
    if (!primeira.startsWith(u"02RETORNO01COBRANCA"))
        throw Exception(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    // Positions 77-79, the same place where header400 writes the bank's code.
    if (primeira.mid(76, 3) != Codigo104)
        throw Exception(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(Codigo104, NomeCaixa));
    // Only the first line's length was known until now; the readers below work at fixed positions
    // of every line.
    ConfereTamanhos(Retorno, 400);

    const LeitorRegistro header(HeaderRetorno400, primeira, 1);
    // Kept outside the loop because the details do not have the name; each title gets a copy.
    const QString nomeCedente = header.texto("Cedente.Nome");
    ACobranca.DataArquivo = header.data("dataArquivo");
    ACobranca.NumeroArquivo = static_cast<int>(header.numero("numeroArquivo"));
    ConfereTrailer(Retorno, 1, u'9', QStringLiteral("trailer de arquivo"));
    DetalhesLidos lidos;
    // Starts after the header and stops before the trailer: with 5 lines it reads indexes 1 to 3.
    for (int i = 1; i + 1 < Retorno.size(); ++i) {
        // False means the line is not to become a title; Avisos is handed over for the warnings.
        if (!lidos.detalhe400(Retorno[i], i + 1, ACobranca.Avisos))
            continue;
        const LeitorRegistro r(DetalheRetorno400, Retorno[i], i + 1);
        TgbTitulo t;
        // Name and bank are absent from the detail table, so filling the title from the record
        // below does not replace them.
        t.Cedente.Nome = nomeCedente;
        t.Cedente.ContaBancaria.Banco.setCodigo(Codigo104);
        r.preencher(t);
        // Two-digit codes here, unlike the single digit of CNAB 240. With "1" and "2" every
        // company would come out as tiOutro.
        t.Cedente.TipoInscricao = inscricaoLida(r.texto("inscricaoCedente"), u"01", u"02");
        t.TipoOcorrencia = ocorrenciaRetorno400(r.numero("codigoOcorrencia"));
        ACobranca.Titulos.Add(t);
    }
    return true;
}

} // namespace

// False means only that the layout is neither of the two, and then nothing is written. Titles that
// cannot be sent are reported by an exception, not by the result.
bool GerarRemessaCaixa(TgbCobranca& ACobranca, boletos::TgbLinhasRemessa& Remessa)
{
    switch (ACobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240: return gerarRemessa240(ACobranca, Remessa);
    case TLayoutArquivo::laCNAB400: return gerarRemessa400(ACobranca, Remessa);
    default: return false;
    }
}

// Tests the numbering by building the records that hold the highest counts and dropping the lines,
// so an exception from the writer is all it can report. Six digits hold up to 999997 titles in
// CNAB 400 (n+2) and 499997 in CNAB 240 (2n+4 gives 999998; one title more gives 1000000). Other
// layouts are not tested. Remessa is not involved, so it can be called before anything is written.
void ConfereNumeracaoCaixa(const TgbCobranca& ACobranca)
{
    const int titulos = ACobranca.QuantidadeRemessa();
    if (ACobranca.LayoutArquivo == TLayoutArquivo::laCNAB400) {
        // The trailer has the last and so the highest sequential number of the file; if it fits,
        // those of the details do too.
        EscritorRegistro(Trailer400, nullptr).set("sequencial", titulos + 2).linha();
    } else if (ACobranca.LayoutArquivo == TLayoutArquivo::laCNAB240) {
        // The trailers' counts; a segment's sequence of five digits is met by the rule.
        EscritorRegistro(TrailerLote240, nullptr)
            .set("lote", 1)
            .set("registros", 2LL * titulos + 2)
            .set("titulos", titulos)
            .setValor("valorTitulos", Currency())
            .linha();
        // The largest count of a CNAB 240 file, two above the batch's. The 2LL makes the product
        // 64 bits wide, so it cannot overflow an int before the writer sees it.
        EscritorRegistro(TrailerArquivo240, nullptr).set("lotes", 1).set("registros", 2LL * titulos + 4).linha();
    }
}

// Chooses the layout by the length of the first line and stores it in LayoutArquivo, whatever was
// there before. The readers rely on this choice: they read fixed positions of the first line
// before the other lengths are checked.
bool LerRetornoCaixa(TgbCobranca& ACobranca, const QStringList& Retorno)
{
    // Comes before every test, so even an empty or unrecognised return leaves no titles of an
    // earlier reading in the list.
    ACobranca.Titulos.Clear();
    if (Retorno.isEmpty())
        throw Exception(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    const qsizetype tamanho = Retorno.first().size();
    if (tamanho == 240) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
        return lerRetorno240(ACobranca, Retorno);
    }
    if (tamanho == 400) {
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
        return lerRetorno400(ACobranca, Retorno);
    }
    // Set before raising, so after the exception the object does not keep the layout of an earlier
    // file.
    ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
    throw Exception(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

} // namespace torka::cobranca
