// Fixtures of the report screens' tests: a dataset of titles with every kind of column, a
// grid over it answered from a list, and the screen test of the toolkit.
#pragma once

#include "core/reports/GradeListagem.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScreenTest.h"

#include <QProcess>
#include <QTemporaryDir>

namespace torka::testing {

// CODIGO text with leading zeros, NOME text, VALOR float, QTDE integer, SALDO currency,
// VENCIMENTO date, EMISSAO date and time.
inline void FillTitulos(db::MemoryDataset& data, int rows = 3)
{
    using db::FieldType;
    data.AddField(QStringLiteral("CODIGO"), FieldType::String, 10).SetDisplayLabel(QStringLiteral("Código"));
    data.AddField(QStringLiteral("NOME"), FieldType::String, 40);
    data.AddField(QStringLiteral("VALOR"), FieldType::Float);
    data.AddField(QStringLiteral("QTDE"), FieldType::Integer);
    data.AddField(QStringLiteral("SALDO"), FieldType::Currency);
    data.AddField(QStringLiteral("VENCIMENTO"), FieldType::Date);
    data.AddField(QStringLiteral("EMISSAO"), FieldType::DateTime);
    data.Open();
    for (int i = 1; i <= rows; ++i) {
        data.Append();
        data.SetFieldValues(QStringLiteral("CODIGO"), Variant(QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'))));
        data.SetFieldValues(QStringLiteral("NOME"), Variant(QStringLiteral("Cliente %1").arg(i)));
        data.SetFieldValues(QStringLiteral("VALOR"), Variant(1000.25 * i));
        data.SetFieldValues(QStringLiteral("QTDE"), Variant(i * 10));
        data.SetFieldValues(QStringLiteral("SALDO"), Variant(Currency::fromDouble(12.5 * i)));
        data.SetFieldValues(QStringLiteral("VENCIMENTO"), Variant(DateTime::fromDate(2027, 1, 1 + (i - 1) % 28)));
        data.SetFieldValues(QStringLiteral("EMISSAO"), Variant(DateTime::fromDate(2026, 12, 1 + (i - 1) % 28) + 0.5));
        data.Post();
    }
    data.First();
}

class GradeFixa : public reports::GradeListagem {
public:
    db::Dataset* dados = nullptr;
    std::vector<reports::ColunaGrade> colunas;
    db::Dataset* DataSet() const override { return dados; }
    std::vector<reports::ColunaGrade> Colunas() const override { return colunas; }
};

// The cells of the first worksheet (or of sheet), one line per row, cells separated by tabs
// as "type:value" (type str, int, float, datetime; empty cells "-"), read by openpyxl.
inline QString LeXlsx(const QString& file, int sheet = 0)
{
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "print('|'.join(wb.sheetnames))\n"
        "ws = wb.worksheets[int(sys.argv[2])]\n"
        "for row in ws.iter_rows():\n"
        "    out = []\n"
        "    for c in row:\n"
        "        v = c.value\n"
        "        if v is None: out.append('-')\n"
        "        elif hasattr(v, 'strftime'): out.append('datetime:' + v.strftime('%Y-%m-%d %H:%M:%S'))\n"
        "        else: out.append(type(v).__name__ + ':' + str(v))\n"
        "    print('\\t'.join(out))\n");
    QProcess python;
    const QString program = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    python.start(program, {QStringLiteral("-c"), script, file, QString::number(sheet)});
    python.waitForFinished(60000);
    return QString::fromUtf8(python.readAllStandardOutput()) + QString::fromUtf8(python.readAllStandardError());
}

} // namespace torka::testing
