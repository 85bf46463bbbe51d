#include "finance/payment_files/PaymentFileCheck.h"

#include "finance/payment_files/PaymentLayouts.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace torka::payments {

namespace {

const QString kHeaderArquivo = QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!");
const QString kHeaderLote = QStringLiteral("Problemas com o Header do Lote, tente gerá-lo novamente!");
const QString kSemTrailer = QStringLiteral(
    "Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!");
const QString kFaltandoLinhas = QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!");
const QString kQuantidadeBrasil = QStringLiteral(
    "A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!");
const QString kQuantidade = QStringLiteral(
    "A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!");
const QString kTotal = QStringLiteral(
    "O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!");

QString trailerLine(int line)
{
    return QStringLiteral("Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!").arg(line);
}

using Line = std::string_view;

// The number in positions from-to (1-based), or nothing when they are not all digits.
std::optional<long long> numberAt(Line line, int from, int to)
{
    if (from < 1 || static_cast<std::size_t>(to) > line.size() || to < from)
        return std::nullopt;
    long long n = 0;
    for (int i = from; i <= to; ++i) {
        const char c = line[static_cast<std::size_t>(i - 1)];
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

char charAt(Line line, int pos)
{
    return static_cast<std::size_t>(pos) <= line.size() ? line[static_cast<std::size_t>(pos - 1)] : '\0';
}

bool startsWith(Line line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

bool isCnab240Bank(int bank, const QString& leiaute)
{
    return bank == 1 || bank == 341 || bank == 356 || bank == 399 ||
           (bank == 237 && leiaute == QLatin1String("CNAB 240"));
}

int expectedLength(int bank, const QString& leiaute)
{
    if (bank == 1)
        return 240;
    if (bank == 237 && leiaute == QLatin1String("CNAB 500"))
        return 500;
    if (bank == 237 && leiaute == QLatin1String("CNAB 240"))
        return 240;
    if (bank == 341 || bank == 356 || bank == 399 || bank == 33 || bank == 756)
        return 240;
    if (bank == 409)
        return 320;
    for (int width : {240, 320, 400, 500, 600})
        if (leiaute == QStringLiteral("CNAB %1").arg(width))
            return width;
    return 0;
}

// The amount a CNAB 240 detail segment pays (FEBRABAN positions), in cents.
long long segmentAmount(Line line)
{
    switch (charAt(line, 14)) {
    case 'A': return numberAt(line, 120, 134).value_or(0);
    case 'J': return line.substr(17, 2) == "52" ? 0 : numberAt(line, 153, 167).value_or(0);
    case 'O': return numberAt(line, 108, 122).value_or(0);
    case 'N': return numberAt(line, 96, 110).value_or(0);
    default: return 0;
    }
}

// Where a bank's CNAB 240 file holds the amount each segment pays and the
// total its batch trailer states: the FEBRABAN positions, or the fields
// "valor_pagamento" and "valor_total" of the bank's own record tables.
using RecordOf = const layouts::RecordLayout* (*)(std::string_view line, std::string_view batchModality);

RecordOf recordTablesOf(int bank)
{
    switch (bank) {
    case 399: return hsbc::recordOf;
    case 341: return itau::recordOf;
    case 356: return real::recordOf;
    case 237: return multipag::recordOf;  // the 500-position file has no batches
    default: return nullptr;
    }
}

std::optional<long long> fieldNumber(Line line, const layouts::RecordLayout* record, std::string_view name)
{
    const layouts::Field* f = record ? record->find(name) : nullptr;
    if (!f || f->source != layouts::Source::Value)
        return std::nullopt;
    return numberAt(line, f->pos, f->last());
}

long long paidAmount(Line line, RecordOf tables, std::string_view modality)
{
    if (!tables)
        return segmentAmount(line);
    return fieldNumber(line, tables(line, modality), "valor_pagamento").value_or(0);
}

std::optional<long long> batchTotal(Line line, RecordOf tables, std::string_view modality)
{
    if (!tables)
        return numberAt(line, 24, 41);
    return fieldNumber(line, tables(line, modality), "valor_total");
}

class Messages {
public:
    void add(const QString& m)
    {
        if (!list.contains(m))
            list << m;
    }
    QStringList list;
};

// Batches of a CNAB 240 file: each batch trailer against the records and the
// amounts between its header and itself, the file trailer against the batches
// and the lines.
void checkCnab240Contents(const std::vector<Line>& lines, int bank, Messages& out)
{
    long long batches = 0, count = 0, sum = 0;
    bool inBatch = false;
    const RecordOf tables = recordTablesOf(bank);
    std::string_view modality;
    const QString& quantidade = bank == 1 ? kQuantidadeBrasil : kQuantidade;
    for (Line line : lines) {
        switch (charAt(line, 8)) {
        case '1':
            if (inBatch)
                out.add(quantidade);  // a batch without its trailer
            inBatch = true;
            modality = line.size() >= 13 ? line.substr(11, 2) : std::string_view();
            ++batches;
            count = 1;
            sum = 0;
            break;
        case '3':
            if (!inBatch)
                out.add(quantidade);
            ++count;
            sum += paidAmount(line, tables, modality);
            break;
        case '5':
            ++count;
            if (!inBatch || numberAt(line, 18, 23) != count)
                out.add(quantidade);
            if (batchTotal(line, tables, modality) != sum)
                out.add(kTotal);
            inBatch = false;
            break;
        case '9':
            if (inBatch)
                out.add(quantidade);
            if (numberAt(line, 18, 23) != batches || numberAt(line, 24, 29) != static_cast<long long>(lines.size()))
                out.add(kFaltandoLinhas);
            break;
        default:
            break;
        }
    }
}

void checkCnab500Contents(const std::vector<Line>& lines, Messages& out)
{
    long long details = 0, sum = 0;
    bool numbered = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (charAt(lines[i], 1) != '1')
            continue;
        ++details;
        sum += numberAt(lines[i], 205, 219).value_or(0);
        if (numberAt(lines[i], 495, 500) != static_cast<long long>(i + 1))
            numbered = false;
    }
    const Line last = lines.back();
    if (details != static_cast<long long>(lines.size()) - 2 || !numbered)
        out.add(kQuantidade);
    if (numberAt(last, 2, 7) != static_cast<long long>(lines.size()))
        out.add(kFaltandoLinhas);
    if (charAt(last, 1) == '9' && numberAt(last, 8, 24) != sum)
        out.add(kTotal);
}

// The trailer of a Citibank file states the number of its PAY records and TotalGerado, the
// sum of the items' VALOR_BRUTO (the PAY records carry nominal values, which differ from it
// for a late or discounted title): the written total must be the run's.
void checkCitibankContents(const std::vector<Line>& lines, double totalGerado, Messages& out)
{
    long long pays = 0;
    for (Line line : lines)
        if (startsWith(line, "PAY"))
            ++pays;
    const Line last = lines.back();
    if (numberAt(last, 49, 63) != pays)
        out.add(kFaltandoLinhas);
    if (numberAt(last, 19, 33) != std::llround(totalGerado * 100.0))
        out.add(kTotal);
}

} // namespace

QStringList checkPaymentFile(const CheckSubject& s)
{
    QFile file(s.path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(s.path, file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();
    return checkPaymentContents(s, bytes);
}

QStringList checkPaymentContents(const CheckSubject& s, const QByteArray& bytes)
{
    std::vector<Line> lines;
    {
        const Line all(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        std::size_t start = 0;
        while (start < all.size()) {
            std::size_t end = all.find('\n', start);
            const bool last = end == Line::npos;
            if (last)
                end = all.size();
            Line line = all.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            lines.push_back(line);
            start = end + 1;
        }
    }

    Messages out;
    const int bank = s.bank;
    const bool cnab240 = isCnab240Bank(bank, s.leiaute);
    const bool cnab500 = bank == 237 && s.leiaute == QLatin1String("CNAB 500");

    // Line lengths: the first line that fails is named.
    const int length = expectedLength(bank, s.leiaute);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line line = lines[i];
        bool fails = false;
        if (bank == 745)
            fails = (startsWith(line, "PAY") && line.size() != 600) || (startsWith(line, "TRL") && line.size() != 100);
        else
            fails = static_cast<int>(line.size()) != length;
        if (fails) {
            out.add(QStringLiteral("Arquivo com erro na linha %1 (Tamanho inválido).\rTente gerá-lo novamente!").arg(i + 1));
            break;
        }
    }
    if (lines.empty()) {
        if (bank == 1 || cnab240 || cnab500 || bank == 409 || bank == 745)
            out.add(kSemTrailer);
        return out.list;
    }

    // Headers; a failure ends the check.
    bool headerFails = false;
    if (cnab240) {
        if (numberAt(lines[0], 1, 3) != bank || charAt(lines[0], 8) != '0') {
            out.add(kHeaderArquivo);
            headerFails = true;
        } else if (lines.size() < 2 || numberAt(lines[1], 1, 3) != bank || charAt(lines[1], 8) != '1') {
            out.add(kHeaderLote);
            headerFails = true;
        }
    } else if (cnab500) {
        if (charAt(lines[0], 1) != '0' || numberAt(lines[0], 495, 500) != 1) {
            out.add(kHeaderArquivo);
            headerFails = true;
        }
    } else if (bank == 409) {
        if (charAt(lines[0], 1) != '0' || numberAt(lines[0], 315, 320) != 1) {
            out.add(QStringLiteral("Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!"));
            headerFails = true;
        }
    }
    if (headerFails)
        return out.list;

    // The trailer: the last line.
    const Line last = lines.back();
    const int lastNumber = static_cast<int>(lines.size());
    bool trailerFound = true;
    if (bank == 1 || bank == 399) {
        if (charAt(last, 8) != '9') {
            out.add(kSemTrailer);
            trailerFound = false;
        }
    } else if (cnab240) {
        if (charAt(last, 8) != '9') {
            out.add(trailerLine(lastNumber));
            trailerFound = false;
        }
    } else if (cnab500) {
        if (charAt(last, 1) != '9') {
            out.add(kSemTrailer);
            trailerFound = false;
        } else if (numberAt(last, 495, 500) != lastNumber) {
            out.add(kFaltandoLinhas);
        }
    } else if (bank == 409) {
        if (charAt(last, 1) != '9') {
            out.add(trailerLine(lastNumber));
        } else if (numberAt(last, 315, 320) != lastNumber) {
            out.add(kFaltandoLinhas);
        }
    } else if (bank == 745) {
        if (!startsWith(last, "TRL")) {
            out.add(trailerLine(lastNumber));
            trailerFound = false;
        } else {
            const auto count = numberAt(last, 4, 18);
            if (!count || *count + 1 != lastNumber)
                out.add(kFaltandoLinhas);
        }
    }

    // What the file holds against what its trailers state.
    if (cnab240)
        checkCnab240Contents(lines, bank, out);
    else if (cnab500)
        checkCnab500Contents(lines, out);
    else if (bank == 745 && trailerFound)
        checkCitibankContents(lines, s.totalGerado, out);
    else if (bank == 409 && s.qtdRegistros + s.qtdRegistrosControle != s.qtdDetalhes)
        out.add(kQuantidade);

    // The run's totals, as texts with two decimals.
    if (QString::number(s.totalGerado, 'f', 2) != QString::number(s.totalPagar, 'f', 2))
        out.add(kTotal);
    return out.list;
}

} // namespace torka::payments
