// Unibanco (bank 409) accounts-payable file, 320 positions: a header
// ("CONTAS A PAGAR"), one detail per item chosen by its two-character
// modality and a trailer. Modality "30" (a boleto by its nosso número) is a
// record of type "1"; the eight others are of type "2" and carry, at 263-280,
// a control number that the database computes from the item's favoured data,
// its nominal value and its operation type. Every line carries its number at
// 315-320.
#include "finance/payment_files/Cnab240Writing.h"
#include "finance/payment_files/PaymentGenerators.h"
#include "finance/payment_files/PaymentValidation.h"
#include "finance/payment_files/PaymentLayouts.h"
#include "finance/payment_files/PaymentRun.h"

#include "core/U_Rotinas.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace torka::payments {

using namespace layouts;
using enum layouts::Kind;

namespace unibanco {

namespace {

// Agency, account and digit are separate fields at 26-29, 30-35 and 36, whereas the details repeat
// them from position 2. The bank's code and name form one constant of 18 characters, its trailing
// blanks included, so shortening that text would leave the field short. The line number is fixed
// at "000001".
constexpr Field kHeader[] = {
    constant("0", 1, 1, N), constant("1", 2, 1, N), constant("REMESSA", 3, 7, A), constant("08", 10, 2, N),
    constant("CONTAS A PAGAR", 12, 14, A), value("codigo_agencia", 26, 4, N, CutRight),
    value("numero_conta", 30, 6, N, CutRight), value("digito_conta", 36, 1, N, CutRight),
    value("razao_social_empresa", 37, 30, A, Upper | CutRight), constant("409UNIBANCO       ", 67, 18, A),
    value("data_geracao", 85, 6, N), filler(91, 224), constant("000001", 315, 6, N),
};

// The trailer's line number stands at 21-26 and again at 315-320 under one name, which writeFile
// sets once. As the trailer is the last line, its number is also the count of lines in the file.
constexpr Field kTrailer[] = {
    constant("9", 1, 1, N), value("qtd_pagamentos", 2, 6, N, CutRight), value("valor_total", 8, 13, N),
    value("numero_linha", 21, 6, N), filler(27, 288), value("numero_linha", 315, 6, N),
};

// Positions 1-12 of every record of type "2": the paying account.
#define TORKA_UNIBANCO_CABECA                                                              \
    constant("2", 1, 1, N), value("codigo_agencia", 2, 4, N, CutRight),                    \
    value("numero_conta", 6, 6, N, CutRight), value("digito_conta", 12, 1, N, CutRight)

// Positions 51-67: the operation ("4", "0", the clearing's first character,
// the purpose's first character) and the nominal value.
#define TORKA_UNIBANCO_OPERACAO                                                            \
    constant("4", 51, 1, N), constant("0", 52, 1, N), value("tipo_operacao", 53, 1, N),    \
    value("finalidade", 54, 1, N, CutRight), value("valor_pagamento", 55, 13, N)

// Positions 68-124 of the payee records: the item, today, the payment date, the payee's name.
#define TORKA_UNIBANCO_ITEM                                                                \
    value("sequencial_item", 68, 15, N), value("data_geracao", 83, 6, N),                  \
    value("data_pagamento", 89, 6, N), value("nome_favorecido", 95, 30, A, Upper | CutRight)

// Positions 68-136 of the tax records, after the kind of taxpayer at 68.
#define TORKA_UNIBANCO_CONTRIBUINTE                                                        \
    value("id_contribuinte", 69, 14, N, Document | CutRight), value("data_geracao", 83, 6, N), \
    value("data_pagamento", 89, 6, N), value("nome_contribuinte", 95, 30, A, Upper | CutRight), \
    value("codigo_receita", 125, 4, A, CutRight)

#define TORKA_UNIBANCO_ENDERECO                                                            \
    value("endereco", 125, 30, A, Upper | CutRight), value("cidade", 155, 15, A, Upper | CutRight), \
    value("uf", 170, 2, A, Upper | CutRight), value("cep", 172, 5, N)

// The payee's CEP is split: its first five digits go to 172-176 and again to 307-311, its last
// three to 30-32. The account at 41-50 has no CutRight because contaComDigito builds ten
// characters, and a second digit character, if there is one, goes to 314.
constexpr Field kCreditoConta[] = {
    TORKA_UNIBANCO_CABECA, filler(13, 17), value("cep_complemento", 30, 3, A),
    value("banco_favorecido", 33, 4, N, CutRight), value("agencia_favorecido", 37, 4, N, CutRight),
    value("conta_favorecido", 41, 10, N), TORKA_UNIBANCO_OPERACAO, TORKA_UNIBANCO_ITEM, TORKA_UNIBANCO_ENDERECO,
    filler(177, 20), value("nome_banco", 197, 20, A, Upper | CutRight), constant("000", 217, 3, N),
    value("numero_titulo", 220, 15, A, Upper | CutRight), constant("14", 235, 2, N), filler(237, 11),
    filler(248, 11, N), constant("01", 259, 2, N), constant("0", 261, 1, N), filler(262, 1),
    value("numero_controle", 263, 18, N), value("tipo_pessoa", 281, 2, N),
    value("cnpj_favorecido", 283, 14, N, Document | CutRight), filler(297, 10), value("cep", 307, 5, N),
    filler(312, 1), value("digito_agencia_favorecido", 313, 1, A, Upper | CutRight),
    value("digito_conta_favorecido", 314, 1, A, Upper), value("numero_linha", 315, 6, N),
};

// Here the account takes its ten positions without any digit, and the digit goes to 314 alone.
// Positions 125-219, where modality "01" has the address and the bank's name, stay filler, and
// 307-311 holds the purpose code in place of the CEP.
constexpr Field kDocTed[] = {
    TORKA_UNIBANCO_CABECA, filler(13, 20), value("banco_favorecido", 33, 4, N, CutRight),
    value("agencia_favorecido", 37, 4, N, CutRight), value("conta_favorecido", 41, 10, N, CutRight),
    TORKA_UNIBANCO_OPERACAO, TORKA_UNIBANCO_ITEM, filler(125, 95),
    value("numero_titulo", 220, 15, A, Upper | CutRight), constant("14", 235, 2, N), filler(237, 11),
    filler(248, 11, N), constant("01", 259, 2, N), constant("0", 261, 1, N), filler(262, 1),
    value("numero_controle", 263, 18, N), value("tipo_pessoa", 281, 2, N),
    value("cnpj_favorecido", 283, 14, N, Document | CutRight), filler(297, 10), value("codigo_finalidade", 307, 5, A),
    filler(312, 2), value("digito_conta_favorecido", 314, 1, A, Upper | CutRight), value("numero_linha", 315, 6, N),
};

// The operation is spelled out instead of using the shared macro because position 54 is the
// constant "0" here. With no field called "finalidade", detailLine skips that source for this
// record.
constexpr Field kOrdemCompra[] = {
    TORKA_UNIBANCO_CABECA, filler(13, 20), value("banco_favorecido", 33, 4, N, CutRight),
    value("agencia_favorecido", 37, 4, N, CutRight), value("conta_favorecido", 41, 10, N, CutRight),
    constant("4", 51, 1, N), constant("0", 52, 1, N), value("tipo_operacao", 53, 1, N), constant("0", 54, 1, N),
    value("valor_pagamento", 55, 13, N), TORKA_UNIBANCO_ITEM, filler(125, 95),
    value("numero_ordem_compra", 220, 15, N, Digits | CutRight), constant("14", 235, 2, N),
    value("codigo_ordem_compra", 237, 5, N), value("data_vencimento", 242, 6, N), filler(248, 11, N),
    constant("01", 259, 2, N), filler(261, 2), value("numero_controle", 263, 18, N),
    value("sequencial_item_completo", 281, 20, N, CutRight), filler(301, 13),
    value("digito_conta_favorecido", 314, 1, A, Upper | CutRight), value("numero_linha", 315, 6, N),
};

// The account at 41-50 is a numeric filler. dadosFavorecido uses ten zeros for the same stretch in
// modality "04", so the control number agrees with what the line shows.
constexpr Field kSemConta[] = {
    TORKA_UNIBANCO_CABECA, filler(13, 17), value("cep_complemento", 30, 3, A),
    value("banco_favorecido", 33, 4, N, CutRight), value("agencia_favorecido", 37, 4, N, CutRight),
    filler(41, 10, N), TORKA_UNIBANCO_OPERACAO, TORKA_UNIBANCO_ITEM, TORKA_UNIBANCO_ENDERECO, filler(177, 43),
    value("numero_titulo", 220, 15, A, Upper | CutRight), constant("14", 235, 2, N), filler(237, 11),
    filler(248, 11, N), constant("01", 259, 2, N), filler(261, 2), value("numero_controle", 263, 18, N),
    value("tipo_pessoa", 281, 2, N), value("cnpj_favorecido", 283, 14, N, Document | CutRight), filler(297, 18),
    value("numero_linha", 315, 6, N),
};

// The kind of taxpayer is fixed at "2" and the accumulated gross revenue is followed by a
// five-digit percentage at 46-50. The nominal value appears twice, at 55-67 and again at 137-149,
// both from the same "valor_pagamento".
constexpr Field kTributoReceitaBruta[] = {
    TORKA_UNIBANCO_CABECA, filler(13, 20), value("receita_bruta", 33, 13, N), value("percentual", 46, 5, N),
    TORKA_UNIBANCO_OPERACAO, constant("2", 68, 1, N), TORKA_UNIBANCO_CONTRIBUINTE,
    value("exercicio", 129, 8, N, CutRight), value("valor_pagamento", 137, 13, N), value("multa", 150, 13, N),
    value("valor_mora", 163, 13, N), filler(176, 59), constant("14", 235, 2, N), constant("1", 237, 1, N),
    filler(238, 10), value("sequencial_item_curto", 248, 11, N, CutRight), constant("01", 259, 2, N), filler(261, 2),
    value("numero_controle", 263, 18, N), filler(281, 34), value("numero_linha", 315, 6, N),
};

// Modality "05" with a reference number of 17 positions in place of revenue and percentage, and
// the kind of taxpayer taken from the item. The due date at 240-247 is eight positions wide, so it
// needs a four-digit year, unlike the six-position dates elsewhere.
constexpr Field kTributoReferencia[] = {
    TORKA_UNIBANCO_CABECA, filler(13, 20), value("numero_referencia", 33, 17, N, CutRight), filler(50, 1),
    TORKA_UNIBANCO_OPERACAO, value("tipo_contribuinte", 68, 1, N), TORKA_UNIBANCO_CONTRIBUINTE,
    value("exercicio", 129, 8, N, CutRight), value("valor_pagamento", 137, 13, N), value("multa", 150, 13, N),
    value("valor_mora", 163, 13, N), filler(176, 59), constant("14", 235, 2, N), constant("1", 237, 1, N),
    filler(238, 2), value("data_vencimento", 240, 8, N), value("sequencial_item_curto", 248, 11, N, CutRight),
    constant("01", 259, 2, N), filler(261, 2), value("numero_controle", 263, 18, N), filler(281, 34),
    value("numero_linha", 315, 6, N),
};

// Unlike the other two tax records, the period at 129 has six positions, not eight, so the amounts
// after it start at 135. They are the gross value, the deductions and the charges, where the
// others have the nominal value, fine and arrears.
constexpr Field kTributoDocumento[] = {
    TORKA_UNIBANCO_CABECA, filler(13, 38), TORKA_UNIBANCO_OPERACAO, value("tipo_documento", 68, 1, N, CutRight),
    TORKA_UNIBANCO_CONTRIBUINTE, value("exercicio", 129, 6, N, CutRight), value("valor_bruto", 135, 13, N),
    value("valor_deducoes", 148, 13, N), value("valor_acrescimos", 161, 13, N), filler(174, 61),
    constant("14", 235, 2, N), constant("2", 237, 1, N), filler(238, 10),
    value("sequencial_item_curto", 248, 11, N, CutRight), constant("01", 259, 2, N), filler(261, 2),
    value("numero_controle", 263, 18, N), filler(281, 34), value("numero_linha", 315, 6, N),
};

// The paying account three times at 2-34.
constexpr Field kBoletoNossoNumero[] = {
    constant("1", 1, 1, N),
    value("codigo_agencia", 2, 4, N, CutRight), value("numero_conta", 6, 6, N, CutRight),
    value("digito_conta", 12, 1, N, CutRight),
    value("codigo_agencia", 13, 4, N, CutRight), value("numero_conta", 17, 6, N, CutRight),
    value("digito_conta", 23, 1, N, CutRight),
    value("codigo_agencia", 24, 4, N, CutRight), value("numero_conta", 28, 6, N, CutRight),
    value("digito_conta", 34, 1, N, CutRight),
    constant("01", 35, 2, N), filler(37, 7), value("sequencial_item", 44, 25, N), constant("14", 69, 2, N),
    constant("01", 71, 2, N), value("nosso_numero", 73, 11, N, CutRight), value("data_pagamento", 84, 6, N),
    value("valor_documento", 90, 13, N, CutRight), value("valor_mora", 103, 13, N), filler(116, 13, N),
    value("valor_deducoes", 129, 13, N), value("valor_pagamento", 142, 13, N), value("valor_acrescimos", 155, 13, N),
    filler(168, 147), value("numero_linha", 315, 6, N),
};

// Positions 125-168 hold the boleto's bar code in the FEBRABAN order.
constexpr Field kBoletoCodigoBarras[] = {
    TORKA_UNIBANCO_CABECA, filler(13, 20), value("banco_favorecido", 33, 4, N), filler(37, 14),
    TORKA_UNIBANCO_OPERACAO, TORKA_UNIBANCO_ITEM, value("banco_boleto", 125, 3, N), constant("9", 128, 1, N),
    value("digito_codigo_barra", 129, 1, N, CutRight), value("fator_vencimento", 130, 4, N),
    value("valor_documento", 134, 10, N), value("campo_livre", 144, 25, A, Upper), filler(169, 28),
    value("nosso_numero", 197, 20, A, CutRight), filler(217, 3), value("numero_titulo", 220, 15, A, Upper | CutRight),
    constant("14", 235, 2, N), filler(237, 5), value("data_vencimento", 242, 6, N), filler(248, 11, N),
    constant("01", 259, 2, N), filler(261, 2), value("numero_controle", 263, 18, N),
    value("agencia_favorecido", 281, 5, N, CutRight), value("conta_favorecido", 286, 15, N, CutRight),
    filler(301, 14), value("numero_linha", 315, 6, N),
};

#undef TORKA_UNIBANCO_CABECA
#undef TORKA_UNIBANCO_OPERACAO
#undef TORKA_UNIBANCO_ITEM
#undef TORKA_UNIBANCO_CONTRIBUINTE
#undef TORKA_UNIBANCO_ENDERECO

} // namespace

const RecordLayout Header{"Header", 320, kHeader};
// As in a lookup by identity, code below compares the addresses of these objects: validateItem
// singles out 01, 02 and 05, and the due date in detailLine depends on 03 and 06. Pass them by
// reference or pointer, never as copies.
const RecordLayout Detalhe01{"Detalhe 01 (crédito em conta)", 320, kCreditoConta};
const RecordLayout Detalhe02{"Detalhe 02 (DOC/TED no Unibanco)", 320, kDocTed};
const RecordLayout Detalhe03{"Detalhe 03 (ordem de compra)", 320, kOrdemCompra};
const RecordLayout Detalhe04{"Detalhe 04 (favorecido sem conta)", 320, kSemConta};
const RecordLayout Detalhe05{"Detalhe 05 (tributo com receita bruta)", 320, kTributoReceitaBruta};
const RecordLayout Detalhe06{"Detalhe 06 (tributo com referência)", 320, kTributoReferencia};
const RecordLayout Detalhe07{"Detalhe 07 (tributo com tipo de documento)", 320, kTributoDocumento};
const RecordLayout Detalhe30{"Detalhe 30 (boleto pelo nosso número)", 320, kBoletoNossoNumero};
const RecordLayout Detalhe31{"Detalhe 31 (boleto pelo código de barras)", 320, kBoletoCodigoBarras};
const RecordLayout Trailer{"Trailer", 320, kTrailer};

std::span<const RecordLayout* const> all()
{
    // Static storage keeps the pointers alive for the span that is returned.
    static const RecordLayout* const layouts[] = {&Header,    &Detalhe01, &Detalhe02, &Detalhe03,
                                                  &Detalhe04, &Detalhe05, &Detalhe06, &Detalhe07,
                                                  &Detalhe30, &Detalhe31, &Trailer};
    return layouts;
}

// The code must match exactly and without padding. Unlike a lookup with a default record, an
// unknown or empty modality gives a null pointer, and both callers below test for it before using
// the layout.
const RecordLayout* detailOf(std::string_view modality)
{
    static constexpr std::pair<std::string_view, const RecordLayout*> kDetails[] = {
        {"01", &Detalhe01}, {"02", &Detalhe02}, {"03", &Detalhe03}, {"04", &Detalhe04}, {"05", &Detalhe05},
        {"06", &Detalhe06}, {"07", &Detalhe07}, {"30", &Detalhe30}, {"31", &Detalhe31},
    };
    for (const auto& [code, layout] : kDetails)
        if (code == modality)
            return layout;
    return nullptr;
}

} // namespace unibanco

namespace {

using namespace unibanco;
using cnab240::col;

const QString kTag = QStringLiteral("/*PRG #7968*/");

// An invalid date yields a null string, which leaves the field without a value.
QString ddmmyy(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("ddMMyy")) : QString();
}

// The column name arrives at run time, so it goes through col() rather than the macro used with
// literals elsewhere.
QString first(const PaymentItem& it, const char* column, int count)
{
    return it.text(col(column)).left(count);
}

// N(width) of the first `width` characters: the favoured data's parts.
QString zerosOf(const PaymentItem& it, const char* column, int width)
{
    return CompletaZerosEsquerda(first(it, column, width), width);
}

// The eight digits of the payee's CEP.
QString cepOf(const PaymentItem& it)
{
    return FormataNumero8(it.text(TORKA_COLUMN("CEP_FORNECEDOR")));
}

// The payee's account at 41-50 of modality "01": a two-character digit keeps
// its first character beside the account and its second at 314.
QString contaComDigito(const PaymentItem& it)
{
    // With account "123456" and digit "12" the result is "000123456" followed by "1", and
    // digitoConta01 supplies the "2". With the single digit "7" the account fills all ten
    // positions as "0000123456" and the "7" goes to 314.
    const QString digito = it.text(TORKA_COLUMN("DIGITO_CONTA_CORRENTE"));
    if (digito.trimmed().size() < 2)
        return zerosOf(it, "CONTA_CORRENTE", 10);
    return zerosOf(it, "CONTA_CORRENTE", 9) + CompletaZerosEsquerda(digito.left(1), 1);
}

// The test on the digit's length must stay the same as in contaComDigito. If the two differed, a
// digit character would be written twice or lost between positions 50 and 314.
QString digitoConta01(const PaymentItem& it)
{
    const QString digito = it.text(TORKA_COLUMN("DIGITO_CONTA_CORRENTE"));
    return digito.trimmed().size() < 2 ? digito.left(1) : digito.mid(1, 1);
}

QString codigoFinalidade(const QString& finalidade)
{
    static constexpr std::pair<char16_t, const char*> kCodes[] = {
        {u'1', "00610"}, {u'2', "00636"}, {u'3', "00617"}, {u'4', "00606"}};
    // Only a text of exactly one character is looked up, so "3" gives "00617" while "13", an empty
    // text or an unlisted digit gives five blanks, the full width of the field at 307-311.
    if (finalidade.size() == 1)
        for (const auto& [code, text] : kCodes)
            if (finalidade[0] == QChar(code))
                return QString::fromLatin1(text);
    return Espacos(5);
}

// The item's codes and the record's are crossed: "1" is written as "2" and "2" as "1". Anything
// else, blank included, becomes "0".
QString codigoTipoContribuinte(const QString& tipo)
{
    if (tipo == QLatin1String("1"))
        return QStringLiteral("2");
    if (tipo == QLatin1String("2"))
        return QStringLiteral("1");
    return QStringLiteral("0");
}

// The favoured data of the control number, by modality. The tax records carry
// no favoured bank data: modality "07" and, alike, modality "05" (which has no
// reference number either) use eighteen zeros; "06" uses its reference number.
QString dadosFavorecido(const PaymentItem& it, const QString& modality)
{
    // Each branch returns text laid out for eighteen positions, the width of the control number.
    // Bank "409", agency "123" and a ten-position account give "0409", "0123" and the account in
    // turn. A part of another width would shift the digits and change the number.
    const QString bancoAgencia = zerosOf(it, "CODIGO_BANCO_FORNECEDOR", 4) + zerosOf(it, "CODIGO_AGENCIA_FORNECEDOR", 4);
    if (modality == QLatin1String("01"))
        return bancoAgencia + contaComDigito(it);
    if (modality == QLatin1String("02") || modality == QLatin1String("03"))
        return bancoAgencia + zerosOf(it, "CONTA_CORRENTE", 10);
    if (modality == QLatin1String("04"))
        return bancoAgencia + QString(10, u'0');
    // The 17 positions of the reference number are followed by one zero to reach eighteen, so the
    // reference counts ten times its own value in the sum.
    if (modality == QLatin1String("06"))
        return zerosOf(it, "NUMERO_REFERENCIA_TRIBUTO", 17) + u'0';
    if (modality == QLatin1String("31"))
        return CompletaZerosEsquerda(it.text(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")), 4) + QString(14, u'0');
    return QString(18, u'0');  // "05" and "07"
}

// The comparison is with the characters "0" to "9" alone, so a sign, a blank, a comma or a digit
// of another script is rejected. An empty text passes, there being no character to fail.
bool digitsOnly(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

namespace unibanco {

// Computes (favoured data + value) * operation in the database and keeps eighteen digits. Favoured
// data 040901230001234561, value 0000000010000 (100.00 in cents) and operation 5 give
// 40901230001244561 * 5, that is 204506150006222805. detailLine hands over the same zero-padded
// cents and operation character it writes at 53 and 55-67.
QString numeroControle(db::Database& database, const QString& dadosFavorecido, const QString& valor,
                       const QString& tipoOperacao)
{
    // A text the database cannot read as a number is the item's fault, not the
    // program's: it is refused like any value that does not fit its field.
    for (const QString& part : {dadosFavorecido, valor, tipoOperacao})
        if (!digitsOnly(part))
            throw LayoutError(QStringLiteral("Número de controle: o valor \"%1\" não é numérico").arg(part),
                              QStringLiteral("Detalhe"), QStringLiteral("numero_controle"));
    db::Query q(database.DatabaseName());
    // The zeros in the format mask keep leading zeros and FM drops the padding blank. The nines
    // leave room for a product of more than eighteen digits, which would otherwise come back as a
    // row of "#".
    q.SQL().SetText(QStringLiteral("SELECT %1 to_char((To_number(:dadosFavorecido) + To_number(:valor)) * "
                                   "To_number(:tipoOperacao), 'FM999999999999000000000000000000') retorno FROM dual")
                        .arg(kTag));
    // The three parts are bound as text and converted by To_number in the statement; the digit
    // check above has already kept out what that conversion would raise an error for.
    q.ParamByName(QStringLiteral("dadosFavorecido")).SetAsString(dadosFavorecido);
    q.ParamByName(QStringLiteral("valor")).SetAsString(valor);
    q.ParamByName(QStringLiteral("tipoOperacao")).SetAsString(tipoOperacao);
    q.Open();
    const QString retorno = q.Eof() ? QString() : q.FieldByName(QStringLiteral("retorno")).AsString();
    q.Close();
    // Only the low eighteen digits are kept: 900000000000000000 times 7 has nineteen, and its
    // leading 6 is dropped. If no row came back the empty text is padded to eighteen zeros.
    return CompletaZerosEsquerda(retorno.right(18), 18);
}

} // namespace unibanco

namespace {

// What one detail needs besides its layout and amounts. The first three members are references, so
// the context must not outlive the item and the run it was made from; both callers build it as a
// temporary for a single call. The members are filled by position, so their order matters.
struct ItemContext {
    const PaymentItem& item;
    const PaymentItem& parametro;
    db::Database& database;
    QDate paymentDate;
    QDate today;
    long long lineNumber;
};

// Fills the record of the given modality from one table of sources. The five names set directly
// exist in all nine details; the rest are looked up in the layout and set only where it has them.
// Validation and writing both come through here, so a line that passed the check is built the same
// way for the file.
QByteArray detailLine(const ItemContext& c, const RecordLayout& layout, const ItemAmounts& a)
{
    const PaymentItem& it = c.item;
    const QString modality = it.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
    // The control number needs the value as thirteen digits of cents, so 100.00 becomes
    // "0000000010000". It comes from the same nominal amount as the field at 55-67, and the two
    // must not drift apart.
    const QString valor = CompletaZerosEsquerda(centsText(a.nominal), 13);
    // Only the first character of the clearing code is used. A blank code becomes "0", and since
    // the operation is a factor in the control number, that number is then eighteen zeros.
    const QString tipoOperacao = CompletaZerosEsquerda(it.trimmed(TORKA_COLUMN("CODIGO_COMPENSACAO")).left(1), 1);
    const QString sequencial = it.trimmed(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO"));
    // A name counts only if the layout has it as a value: a constant or an absent field is left
    // alone.
    const auto has = [&layout](std::string_view name) {
        const Field* f = layout.find(name);
        return f && f->source == Source::Value;
    };

    RecordWriter w(layout);
    w.set("codigo_agencia", c.parametro.text(TORKA_COLUMN("CODIGO_AGENCIA")))
        .set("numero_conta", c.parametro.text(TORKA_COLUMN("NUMERO_CONTA")))
        .set("digito_conta", c.parametro.text(TORKA_COLUMN("DIGITO_CONTA")))
        .setAmount("valor_pagamento", a.nominal)
        .set("numero_linha", c.lineNumber);
    // Every field a record has is set from the one source it names.
    const std::pair<std::string_view, std::function<QString()>> sources[] = {
        {"tipo_operacao", [&] { return tipoOperacao; }},
        {"finalidade", [&] { return it.trimmed(TORKA_COLUMN("FINALIDADE_DOC")); }},
        {"sequencial_item", [&] { return sequencial; }},
        {"sequencial_item_curto", [&] { return sequencial; }},
        {"sequencial_item_completo", [&] { return it.text(TORKA_COLUMN("SEQUENCIAL_ITEM_PAGAMENTO")); }},
        {"data_geracao", [&] { return ddmmyy(c.today); }},
        {"data_pagamento", [&] { return ddmmyy(c.paymentDate); }},
        {"nome_favorecido", [&] { return it.text(TORKA_COLUMN("RAZAO_SOCIAL_FAVORECIDO")); }},
        {"nome_contribuinte", [&] { return it.text(TORKA_COLUMN("NOME_CONTRIBUINTE")); }},
        {"id_contribuinte", [&] { return it.text(TORKA_COLUMN("ID_CONTRIBUINTE")); }},
        {"codigo_receita", [&] { return it.text(TORKA_COLUMN("CODIGO_RECEITA_TRIBUTO")); }},
        {"exercicio", [&] { return it.text(TORKA_COLUMN("EXERCICIO")); }},
        {"endereco", [&] { return it.text(TORKA_COLUMN("ENDERECO_FORNECEDOR")); }},
        {"cidade", [&] { return it.text(TORKA_COLUMN("CIDADE_FORNECEDOR")); }},
        {"uf", [&] { return it.text(TORKA_COLUMN("UF_FORNECEDOR")); }},
        {"cep", [&] { return cepOf(it).left(5); }},
        {"cep_complemento", [&] { return cepOf(it).mid(5, 3); }},
        {"banco_favorecido", [&] { return it.text(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")); }},
        {"banco_boleto", [&] { return it.text(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")); }},
        {"agencia_favorecido", [&] { return it.text(TORKA_COLUMN("CODIGO_AGENCIA_FORNECEDOR")); }},
        {"conta_favorecido",
         [&] { return modality == QLatin1String("01") ? contaComDigito(it) : it.text(TORKA_COLUMN("CONTA_CORRENTE")); }},
        {"digito_agencia_favorecido", [&] { return it.text(TORKA_COLUMN("DIGITO_AGENCIA_FORNECEDOR")); }},
        {"digito_conta_favorecido",
         [&] {
             // The counterpart of contaComDigito at 314. For modality "01" the account may already
             // hold the digit's first character, so only what remains goes here; the other
             // modalities pass the whole digit text.
             return modality == QLatin1String("01") ? digitoConta01(it) : it.text(TORKA_COLUMN("DIGITO_CONTA_CORRENTE"));
         }},
        {"nome_banco", [&] { return QStringLiteral("AGENCIA ") + it.text(TORKA_COLUMN("NOME_BANCO_FORNECEDOR")); }},
        {"numero_titulo", [&] { return it.text(TORKA_COLUMN("NUMERO_TITULO")); }},
        {"tipo_pessoa",
         [&] {
             // Only "F" gives "01"; any other content, a blank one too, is written as "02".
             return it.trimmed(TORKA_COLUMN("TIPO_PESSOA_FAVORECIDO")) == QLatin1String("F") ? QStringLiteral("01")
                                                                                   : QStringLiteral("02");
         }},
        {"cnpj_favorecido", [&] { return it.text(TORKA_COLUMN("CNPJ_FAVORECIDO")); }},
        {"codigo_finalidade", [&] { return codigoFinalidade(it.text(TORKA_COLUMN("FINALIDADE_DOC"))); }},
        {"numero_ordem_compra", [&] { return RemoveAcentos(it.text(TORKA_COLUMN("NUMERO_TITULO_BANCO"))); }},
        {"codigo_ordem_compra",
         [&] {
             // The code depends on whether the payee's bank is 409 itself. For titles
             // validateTitle logs any other bank under modality "03".
             return it.integer(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")) == 409 ? QStringLiteral("77445")
                                                                      : QStringLiteral("77500");
         }},
        {"data_vencimento",
         [&] {
             // Three records have a due date and each wants its own: "03" the original due date,
             // "06" the current one with year first in eight digits, and "31" the current one in
             // six.
             if (&layout == &Detalhe03)
                 return ddmmyy(it.date(TORKA_COLUMN("DATA_VENCIMENTO_ORIGINAL")));
             const QDate vencimento = it.date(TORKA_COLUMN("DATA_VENCIMENTO_SEM_FORMATO"));
             if (&layout == &Detalhe06)
                 return vencimento.isValid() ? vencimento.toString(QStringLiteral("yyyyMMdd")) : QString();
             return ddmmyy(vencimento);
         }},
        {"receita_bruta", [&] { return centsText(it.amount(TORKA_COLUMN("VALOR_RECEITA_BRUTA_ACUMULADA"))); }},
        {"percentual",
         [&] {
             // The percentage is written as a whole number padded to five digits, so 125 becomes
             // "00125". When none can be computed the value is empty; validateItem stops a
             // modality "05" item in that state before a line is tried.
             const auto percent =
                 cnab240::revenuePercent(a.nominal, it.amount(TORKA_COLUMN("VALOR_RECEITA_BRUTA_ACUMULADA")));
             return percent ? QStringLiteral("%1").arg(*percent, 5, 10, QChar(u'0')) : QString();
         }},
        {"multa", [&] { return centsText(it.amount(TORKA_COLUMN("MULTA"))); }},
        {"valor_mora", [&] { return centsText(it.amount(TORKA_COLUMN("VALOR_MORA"))); }},
        {"numero_referencia", [&] { return first(it, "NUMERO_REFERENCIA_TRIBUTO", 17); }},
        {"tipo_contribuinte", [&] { return codigoTipoContribuinte(it.trimmed(TORKA_COLUMN("TIPO_CONTRIBUINTE"))); }},
        {"tipo_documento", [&] { return it.text(TORKA_COLUMN("TIPO_DOCUMENTO")); }},
        {"valor_bruto", [&] { return centsText(it.amount(TORKA_COLUMN("VALOR_BRUTO"))); }},
        {"valor_deducoes", [&] { return centsText(a.deductions); }},
        {"valor_acrescimos", [&] { return centsText(a.charges); }},
        {"nosso_numero", [&] { return it.text(TORKA_COLUMN("NOSSO_NUMERO")); }},
        {"valor_documento", [&] { return centsText(it.amount(TORKA_COLUMN("VALOR_DOCUMENTO"))); }},
        {"digito_codigo_barra", [&] { return it.text(TORKA_COLUMN("DIGITO_CODIGO_BARRA")); }},
        {"fator_vencimento", [&] { return it.text(TORKA_COLUMN("FATOR_VENCIMENTO")); }},
        {"campo_livre", [&] { return it.text(TORKA_COLUMN("CAMPO_LIVRE")); }},
        {"numero_controle",
         [&] { return numeroControle(c.database, dadosFavorecido(it, modality), valor, tipoOperacao); }},
    };
    // The sources are functions, so a value is computed only when the record has its field. This
    // matters for "numero_controle", whose source runs a database query: the boleto record of
    // modality "30" has no such field, so it costs no query.
    for (const auto& [name, source] : sources)
        if (has(name))
            w.set(name, source());
    return w.line();
}

// The %1 takes the description of the modality; modalities "02", "03" and "04" share the text.
const QString kMensagem409 = QStringLiteral("Para esta modalidade %1 o banco do favorecido deve ser 409-Unibanco!");

// A lone "." counts as not filled in, so it gets the same message as an empty column.
bool blankOrDot(const PaymentItem& item, const char* column)
{
    const QString t = item.trimmed(col(column));
    return t.isEmpty() || t == QLatin1String(".");
}

// Checks by modality that hold for titles only; validateItem does not call it for other items. No
// check returns early, so one pass can log several messages for the same item and the user sees
// them together. An empty or unlisted modality matches no branch.
void validateTitle(PaymentRun& run, const PaymentItem& item, const QString& modality)
{
    const QString d = item.text(TORKA_COLUMN("DESCRICAO_MODALIDADE"));
    const bool at409 = item.integer(TORKA_COLUMN("CODIGO_BANCO_FORNECEDOR")) == 409;
    if (modality == QLatin1String("02")) {
        if (!at409)
            run.log(item, kMensagem409.arg(d));
        // Codes 5 and 7 are the two clearings accepted here, DOC and TED as the message says. The
        // record writes the first character of this same column as its operation type, at 53.
        const long long compensacao = item.integer(TORKA_COLUMN("CODIGO_COMPENSACAO"));
        if (compensacao != 5 && compensacao != 7)
            run.log(item, QStringLiteral("Para esta modalidade %1 deve ser informado no campo \"Câmaras de "
                                         "Compensação\" a opção DOC ou TED!")
                              .arg(d));
    } else if (modality == QLatin1String("03")) {
        if (!at409)
            run.log(item, kMensagem409.arg(d));
        if (blankOrDot(item, "NUMERO_TITULO_BANCO"))
            run.log(item, QStringLiteral("É necessário informar o N° da OC no campo \"N° titulo banco\" no "
                                         "cadastro de titulos à pagar!"));
    } else if (modality == QLatin1String("04")) {
        if (!at409)
            run.log(item, kMensagem409.arg(d));
    } else if (modality == QLatin1String("30") || modality == QLatin1String("31")) {
        if (blankOrDot(item, "NOSSO_NUMERO"))
            run.log(item, QStringLiteral("É necessário informar o \"Nosso Número\" na modalidade de pagamento!"));
        // The free field is examined here for "30" only, where a first character of "5" sends the
        // user to another modality. For "31" the field is checked by the list of required columns
        // below.
        if (modality == QLatin1String("30")) {
            const QString campoLivre = item.text(TORKA_COLUMN("CAMPO_LIVRE"));
            if (campoLivre.isEmpty())
                run.log(item, QStringLiteral("É necessário informar o \"Campo Livre\"(25 posições) na modalidade "
                                             "de pagamento!"));
            else if (campoLivre.left(1).trimmed() == QLatin1String("5"))
                run.log(item, QStringLiteral("Este boleto deve ser pago com a modalidade \"OCT / Cobrança "
                                             "Especial\" pois é uma cobrança sem registro!"));
        }
    }
    if (modality == QLatin1String("31")) {
        // These columns feed the bar code of modality "31" at 125-168: bank, check digit, due
        // factor, document value and free field. With the constant "9" they make 3 + 1 + 1 + 4 +
        // 10 + 25 = 44 positions, so one blank part would spoil the whole code.
        static const std::pair<const char*, const char*> kRequired[] = {
            {"CODIGO_BANCO_FORNECEDOR", "Código Banco Favorecido"},
            {"DIGITO_CODIGO_BARRA", "Dígito do Código de Barra"},
            {"FATOR_VENCIMENTO", "Fator de Vencimento"},
            {"CAMPO_LIVRE", "Campo Livre"},
            {"VALOR_DOCUMENTO", "Valor Documento"},
        };
        for (const auto& [column, caption] : kRequired)
            if (item.blank(col(column)))
                run.log(item, QStringLiteral("É necessário informar o \"%1\" na modalidade de pagamento!")
                                  .arg(QString::fromUtf8(caption)));
    }
}

// Runs the checks from the general to the particular: the company's header data, the title's
// columns, the modality, the payee's account and at last a trial build of the line. The later
// steps need a layout, so an item without one leaves before them.
void validateItem(PaymentRun& run, const PaymentItem& item)
{
    refuseUnfitCompany(run, item, Header);
    const QString modality = item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO"));
    if (item.isTitle())
        validateTitle(run, item, modality);
    if (modality.isEmpty())
        return;  // the frame's modality message
    const RecordLayout* layout = detailOf(modality.toStdString());
    // An item without a record would leave the file short of the lines and the
    // total its trailer states, and the file check would refuse the whole file.
    if (!layout) {
        run.log(item, QStringLiteral("Modalidade de pagamento %1 não é aceita no arquivo do Unibanco!").arg(modality));
        return;
    }
    // Of the nine details these two are the ones sent through the credit check, both carrying the
    // payee's account, its digit and tax number.
    if (layout == &Detalhe01 || layout == &Detalhe02)
        refuseIncompleteCredit(run, item);
    const ItemAmounts a = itemAmounts(item, run.paymentDate());
    // The percentage at 46-50 is derived from the nominal value and the accumulated revenue.
    // Returning here gives the user this explanation alone, without a second message from the
    // trial build about the same field.
    if (layout == &Detalhe05 && !cnab240::revenuePercent(a.nominal, item.amount(TORKA_COLUMN("VALOR_RECEITA_BRUTA_ACUMULADA")))) {
        run.log(item, QStringLiteral("É necessário informar a \"Receita Bruta Acumulada\" na modalidade de "
                                     "pagamento: sem ela o percentual não pode ser calculado!"));
        return;
    }
    // The trial line is discarded, and 2 stands in as the number of the first detail. The build
    // includes the control number, so each item of type "2" queries the database once here and
    // again when the file is written.
    run.refuseUnfit(item, [&] {
        detailLine({item, run.parametro(), run.database(), run.paymentDate(), run.startedAt().date(), 2}, *layout, a);
    });
}

// Writes header, details and trailer in that order, carrying the counters and sums the trailer and
// the password screen need. The amounts come from itemAmounts with the run's payment date, as in
// validateItem, so the lines match the ones that were checked.
void writeFile(PaymentRun& run)
{
    const PaymentItem& par = run.parametro();
    const QDate today = run.startedAt().date();
    RecordWriter h(Header);
    h.set("codigo_agencia", par.text(TORKA_COLUMN("CODIGO_AGENCIA")))
        .set("numero_conta", par.text(TORKA_COLUMN("NUMERO_CONTA")))
        .set("digito_conta", par.text(TORKA_COLUMN("DIGITO_CONTA")))
        .set("razao_social_empresa", par.text(TORKA_COLUMN("RAZAO_SOCIAL_EMPRESA")))
        .set("data_geracao", ddmmyy(today));
    run.writeRecord(h);

    PasswordScreen& password = run.password();
    password.SetQtdRegistrosControle(1);
    run.ErroRemessa = 0;
    // Starts at 1 for the header and rises once for each item and once for the trailer, so three
    // items end at 5, the same as the trailer's line number. The registros counter takes items
    // alone and ends at 3.
    run.QtdDetalhes = 1;
    Currency gerado, pagar;
    long long lineNumber = 1;
    double registros = 0;
    for (const PaymentItem& item : run.items()) {
        ++lineNumber;
        ++registros;
        const ItemAmounts a = itemAmounts(item, run.paymentDate());
        pagar += a.nominal;
        // The amount to pay is added before this test and the generated amount inside it, so an
        // item without a record would show as a difference between the two totals. The line number
        // has already moved on by then, which is why validateItem refuses such an item.
        if (const RecordLayout* layout = detailOf(item.trimmed(TORKA_COLUMN("MODALIDADE_PAGAMENTO")).toStdString())) {
            run.writeRecord(detailLine({item, par, run.database(), run.paymentDate(), today, lineNumber}, *layout, a));
            gerado += a.nominal;
        }
        ++run.QtdDetalhes;
    }
    ++lineNumber;
    ++run.QtdDetalhes;
    // The control records are header and trailer: set to 1 after the header, the count becomes 2
    // here whatever the number of items.
    password.SetQtdRegistrosControle(password.QtdRegistrosControle() + 1);
    password.SetQtdRegistros(registros);
    password.SetTotalGerado(gerado.toDouble());
    password.SetTotalPagar(pagar.toDouble());

    RecordWriter t(Trailer);
    // The number of payments is not counted here but read from a column of the first item, so it
    // relies on the query behind the items. With no items there is no first one to read, and the
    // field gets an empty value.
    t.set("qtd_pagamentos", run.items().empty() ? QString() : run.items().front().trimmed(TORKA_COLUMN("QTD_PAGAMENTOS")))
        .setAmount("valor_total", gerado)
        .set("numero_linha", lineNumber);
    run.writeRecord(t);
}

const PaymentLayout& layout()
{
    // The lambda runs on the first call and its result is kept for later ones. It describes the
    // bank and the two functions to call, and must hold no data of a single run.
    static const PaymentLayout l = [] {
        PaymentLayout p;
        p.tag = kTag;
        p.bank = 409;
        p.leiaute = QStringLiteral("CNAB 320");
        p.endsWhenEmpty = true;
        p.validate = validateItem;
        p.write = writeFile;
        return p;
    }();
    return l;
}

} // namespace

// Nothing is checked or written in this function itself: runPaymentFile receives the layout and
// reaches validateItem and writeFile through it.
void GeraPagamentoEletronicoUnibanco(SendingScreen** sendingRef, PasswordScreen* password)
{
    runPaymentFile(layout(), sendingRef, password);
}

} // namespace torka::payments
