// A dataset written to an XLSX spreadsheet (libxlsxwriter): row 1 the fields' display labels,
// then one row per record with cells typed by the field: text stays text (codes keep their
// leading zeros) unless TextoComoValor, numbers are numbers, dates and date-times are dates. The format is Excel
// 2007's; there is no writer of the older binary ".xls".
#pragma once

#include <QString>

namespace torka::db {
class Dataset;
}
namespace torka {
struct TabelaExportada;
}

namespace torka::reports {

struct OpcoesPlanilha {
    QString NomeAba = QStringLiteral("Relatório");
    // How many fields, from the first (0: all).
    int Colunas = 0;
    // A second, empty worksheet after the first.
    bool AbaVaziaNoFim = false;
    // Text cells as the spreadsheet automation types them: a text that reads as a number
    // (with the library's separators) goes in as that number, one that reads as a date as
    // that date; a code of digits alone therefore loses its leading zeros.
    bool TextoComoValor = false;
};

// Writes every row from the first on and leaves the dataset on its last row. Raises
// torka::Exception when the file cannot be written, and the dataset's error for a column
// number past its fields.
void GravaPlanilhaXlsx(db::Dataset& dados, const QString& arquivo, const OpcoesPlanilha& opcoes = {});

// A grid's exported table (ExportaGridExcel) to an XLSX file: row 1 the titles, then the rows,
// each cell typed by its value (numbers, dates, booleans, texts; Null left empty).
void GravaTabelaXlsx(const TabelaExportada& tabela, const QString& arquivo);
// Installs GravaTabelaXlsx as the writer of ExportaGridExcel ("xls" raises MensagemPlanilhaXls;
// no file is written). The library's start-up block runs it.
void InstalaExportacaoDeGrades();

// True for a name ending in ".xls" (any case): a format that is not written.
bool NomeDePlanilhaXls(const QString& arquivo);
// The message for such a name.
QString MensagemPlanilhaXls();

} // namespace torka::reports
