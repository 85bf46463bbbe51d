// Golden files of the payment writers, compared field by field through the
// layouts' record tables: a difference names the record, the line and the
// field. TORKA_WRITE_GOLDEN=1 writes the golden files from the run.
#pragma once

#include "PaymentFixture.h"

#include "finance/file_layouts/FieldTable.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torka::payments::testing {

using layouts::Field;
using layouts::RecordLayout;

using Classifier = std::function<const RecordLayout*(std::string_view line)>;

inline std::string field(const std::string& line, int from, int to)
{
    return line.size() >= static_cast<std::size_t>(to) ? line.substr(static_cast<std::size_t>(from - 1),
                                                                      static_cast<std::size_t>(to - from + 1))
                                                        : std::string("<linha curta>");
}

// Compares a written file with its golden file record by record and field by field.
inline void expectSameFields(const std::vector<std::string>& written, const QString& goldenName, const Classifier& classify)
{
    const QString goldenPath = sourcePath("tests/finance/payment_files/golden/") + goldenName;
    if (qEnvironmentVariableIsSet("TORKA_WRITE_GOLDEN")) {
        QFile f(goldenPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const std::string& l : written)
            f.write((l + "\r\n").c_str());
    }
    QFile f(goldenPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << goldenPath.toStdString();
    std::vector<std::string> golden;
    for (const QByteArray& l : f.readAll().split('\n')) {
        std::string s(l.constData(), static_cast<std::size_t>(l.size()));
        if (!s.empty() && s.back() == '\r')
            s.pop_back();
        if (!s.empty())
            golden.push_back(s);
    }
    ASSERT_EQ(written.size(), golden.size()) << "linhas do arquivo " << goldenName.toStdString();
    for (std::size_t i = 0; i < golden.size(); ++i) {
        const RecordLayout* layout = classify(golden[i]);
        ASSERT_NE(layout, nullptr) << "linha " << i + 1 << " sem registro";
        EXPECT_EQ(classify(written[i]), layout) << "linha " << i + 1;
        EXPECT_EQ(written[i].size(), golden[i].size()) << layout->name << ", linha " << i + 1;
        for (const Field& f : layout->fields)
            EXPECT_EQ(field(written[i], f.pos, f.last()), field(golden[i], f.pos, f.last()))
                << layout->name << ", linha " << i + 1 << ", campo " << f.name << " (" << f.pos << "-" << f.last() << ")";
    }
}

// A classifier that follows the batch modality of the batch headers.
inline Classifier byBatchModality(const RecordLayout* (*recordOf)(std::string_view, std::string_view))
{
    auto modality = std::make_shared<std::string>();
    return [modality, recordOf](std::string_view line) {
        if (line.size() > 13 && line[7] == '1')
            *modality = std::string(line.substr(11, 2));
        return recordOf(line, *modality);
    };
}

// The general check digit of a 44-digit bar code (FEBRABAN): modulo 11 with
// weights 2 to 9 from the right over the other 43 digits; 0, 1 and 10 give 1.
inline int barCodeDigit(const std::string& code)
{
    std::string rest = code.substr(0, 4) + code.substr(5);
    int sum = 0, weight = 2;
    for (auto it = rest.rbegin(); it != rest.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int digit = 11 - sum % 11;
    return digit == 0 || digit == 1 || digit > 9 ? 1 : digit;
}

class PaymentLayoutsTest : public PaymentFixture {
protected:
    std::vector<std::string> write(Generator generator, double lote)
    {
        EXPECT_TRUE(run(generator, lote)) << (reports.empty() ? std::string() : reports.back().toStdString());
        EXPECT_EQ(files().size(), 1) << [this] {
            std::string all;
            for (const QString& m : dialogs.messages)
                all += m.toStdString() + "\n";
            return all;
        }();
        return files().isEmpty() ? std::vector<std::string>{} : linesOf(QDir(folder).filePath(files().front()));
    }
    // The rows the batch's validation logged.
    QStringList logged(int lote)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("SELECT OBSERVACAO FROM TORKA_FIN.LOG_REMESSA_PAGFOR WHERE SEQUENCIAL_PAGAMENTO = %1").arg(lote));
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << q.Fields(0).AsString();
        return rows;
    }
};

} // namespace torka::payments::testing
