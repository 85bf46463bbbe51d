#include "core/reports/PlanilhaXlsx.h"

#include "core/U_TORKA_Telas.h"
#include "platform/db/Dataset.h"
#include "platform/system/SystemLibrary.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QDir>
#include <QFile>
#include <xlsxwriter.h>

#include <algorithm>
#include <vector>

namespace torka::reports {

namespace {

// libxlsxwriter's functions the spreadsheets call, from the library opened on the
// first spreadsheet (linked, it and its crypto library cost every process that
// loads the library).
struct XlsxApi {
    decltype(&::workbook_new) workbook_new;
    decltype(&::workbook_close) workbook_close;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_boolean) worksheet_write_boolean;
    decltype(&::worksheet_set_column) worksheet_set_column;
};

void resolveXlsx(XlsxApi& api)
{
    sys::OpenSystemLibrary("libxlsxwriter.so." LXW_SOVERSION,
                           {{"workbook_new", sys::Slot(api.workbook_new)},
                            {"workbook_close", sys::Slot(api.workbook_close)},
                            {"workbook_add_worksheet", sys::Slot(api.workbook_add_worksheet)},
                            {"workbook_add_format", sys::Slot(api.workbook_add_format)},
                            {"format_set_num_format", sys::Slot(api.format_set_num_format)},
                            {"worksheet_write_number", sys::Slot(api.worksheet_write_number)},
                            {"worksheet_write_datetime", sys::Slot(api.worksheet_write_datetime)},
                            {"worksheet_write_string", sys::Slot(api.worksheet_write_string)},
                            {"worksheet_write_boolean", sys::Slot(api.worksheet_write_boolean)},
                            {"worksheet_set_column", sys::Slot(api.worksheet_set_column)}});
}

const XlsxApi& xlsx()
{
    return sys::SystemLibraryApi<XlsxApi, resolveXlsx>();
}

// Closes the workbook on every way out; Close reports whether it was written.
class Pasta {
public:
    explicit Pasta(const QString& arquivo) : book_(xlsx().workbook_new(QFile::encodeName(arquivo).constData())) {}
    ~Pasta() { if (book_) xlsx().workbook_close(book_); }
    lxw_workbook* get() const { return book_; }
    bool Close() { lxw_error e = xlsx().workbook_close(std::exchange(book_, nullptr)); return e == LXW_NO_ERROR; }

private:
    lxw_workbook* book_;
};

lxw_datetime DataXlsx(const DateTime& valor)
{
    const DateParts p = valor.decode();
    return lxw_datetime{p.year, p.month, p.day, p.hour, p.minute, p.second + p.millisecond / 1000.0};
}

// A text that reads as a number or as a date, written as one; false for any other text.
bool EscreveTextoComoValor(lxw_worksheet* aba, lxw_row_t linha, lxw_col_t col, const QString& texto, lxw_format* data,
                           lxw_format* dataHora)
{
    try {
        xlsx().worksheet_write_number(aba, linha, col, StrToFloat(texto), nullptr);
        return true;
    } catch (const Exception&) {
    }
    try {
        const DateTime valor = StrToDateTime(texto);
        lxw_datetime dt = DataXlsx(valor);
        xlsx().worksheet_write_datetime(aba, linha, col, &dt, valor.timePart().days() == 0.0 ? data : dataHora);
        return true;
    } catch (const Exception&) {
    }
    return false;
}

} // namespace

bool NomeDePlanilhaXls(const QString& arquivo)
{
    return arquivo.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive);
}

QString MensagemPlanilhaXls()
{
    return QStringLiteral("O formato .xls não é gerado. Informe um arquivo com a extensão .xlsx.");
}

void GravaPlanilhaXlsx(db::Dataset& dados, const QString& arquivo, const OpcoesPlanilha& opcoes)
{
    const int colunas = opcoes.Colunas > 0 ? opcoes.Colunas : dados.FieldCount();
    std::vector<db::Field*> campos;
    for (int i = 0; i < colunas; ++i)
        campos.push_back(&dados.Fields(i));  // raises for a column past the fields

    Pasta pasta(arquivo);
    auto falha = [&] {
        return Exception(QStringLiteral("Não foi possível gravar a planilha %1").arg(QDir::toNativeSeparators(arquivo)));
    };
    if (!pasta.get())
        throw falha();
    lxw_worksheet* aba = xlsx().workbook_add_worksheet(pasta.get(), opcoes.NomeAba.toUtf8().constData());
    if (opcoes.AbaVaziaNoFim)
        xlsx().workbook_add_worksheet(pasta.get(), nullptr);
    lxw_format* data = xlsx().workbook_add_format(pasta.get());
    xlsx().format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* dataHora = xlsx().workbook_add_format(pasta.get());
    xlsx().format_set_num_format(dataHora, "dd/mm/yyyy hh:mm:ss");
    lxw_format* hora = xlsx().workbook_add_format(pasta.get());
    xlsx().format_set_num_format(hora, "hh:mm:ss");

    std::vector<double> larguras(campos.size(), 8.43);
    for (size_t c = 0; c < campos.size(); ++c) {
        const QString rotulo = campos[c]->DisplayLabel();
        xlsx().worksheet_write_string(aba, 0, static_cast<lxw_col_t>(c), rotulo.toUtf8().constData(), nullptr);
        larguras[c] = std::max(larguras[c], rotulo.size() + 3.0);
    }
    lxw_row_t linha = 1;
    for (dados.First(); !dados.Eof(); dados.Next(), ++linha) {
        for (size_t c = 0; c < campos.size(); ++c) {
            const db::Field& campo = *campos[c];
            const auto col = static_cast<lxw_col_t>(c);
            if (campo.IsNull())
                continue;
            switch (campo.DataType()) {
            case db::FieldType::Integer:
            case db::FieldType::Float:
            case db::FieldType::Currency:
                xlsx().worksheet_write_number(aba, linha, col, campo.AsFloat(), nullptr);
                break;
            case db::FieldType::Date:
            case db::FieldType::DateTime:
            case db::FieldType::Time: {
                const DateTime valor = campo.AsDateTime();
                lxw_datetime dt = DataXlsx(valor);
                lxw_format* formato = campo.DataType() == db::FieldType::Time ? hora
                                      : valor.timePart().days() == 0.0       ? data
                                                                             : dataHora;
                if (campo.DataType() == db::FieldType::Time)
                    xlsx().worksheet_write_number(aba, linha, col, valor.timePart().days(), formato);
                else
                    xlsx().worksheet_write_datetime(aba, linha, col, &dt, formato);
                break;
            }
            case db::FieldType::Boolean:
                xlsx().worksheet_write_boolean(aba, linha, col, campo.AsBoolean(), nullptr);
                break;
            case db::FieldType::Blob:
                break;
            default:
                if (!opcoes.TextoComoValor || !EscreveTextoComoValor(aba, linha, col, campo.DisplayText(), data, dataHora))
                    xlsx().worksheet_write_string(aba, linha, col, campo.DisplayText().toUtf8().constData(), nullptr);
                break;
            }
            larguras[c] = std::max(larguras[c], campo.DisplayText().size() + 5.0);
        }
    }
    for (size_t c = 0; c < campos.size(); ++c)
        xlsx().worksheet_set_column(aba, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), std::min(larguras[c], 100.0), nullptr);
    if (!pasta.Close())
        throw falha();
}

void GravaTabelaXlsx(const TabelaExportada& tabela, const QString& arquivo)
{
    Pasta pasta(arquivo);
    auto falha = [&] {
        return Exception(QStringLiteral("Não foi possível gravar a planilha %1").arg(QDir::toNativeSeparators(arquivo)));
    };
    if (!pasta.get())
        throw falha();
    lxw_worksheet* aba = xlsx().workbook_add_worksheet(pasta.get(), "Grid");
    lxw_format* data = xlsx().workbook_add_format(pasta.get());
    xlsx().format_set_num_format(data, "dd/mm/yyyy");
    lxw_format* dataHora = xlsx().workbook_add_format(pasta.get());
    xlsx().format_set_num_format(dataHora, "dd/mm/yyyy hh:mm:ss");

    const int colunas = static_cast<int>(tabela.Titulos.size());
    std::vector<double> larguras(static_cast<size_t>(colunas), 8.43);
    for (int c = 0; c < colunas; ++c) {
        const QString& titulo = tabela.Titulos[c];
        xlsx().worksheet_write_string(aba, 0, static_cast<lxw_col_t>(c), titulo.toUtf8().constData(), nullptr);
        larguras[static_cast<size_t>(c)] = std::max(larguras[static_cast<size_t>(c)], titulo.size() + 3.0);
    }
    for (int l = 0; l < tabela.Linhas; ++l) {
        const auto linha = static_cast<lxw_row_t>(l + 1);
        for (int c = 0; c < colunas; ++c) {
            const Variant valor = tabela.Valor(l, c);
            const auto col = static_cast<lxw_col_t>(c);
            switch (valor.type()) {
            case VarType::Null:
            case VarType::Blob:
                continue;
            case VarType::Integer:
            case VarType::Int64:
            case VarType::Double:
            case VarType::Currency:
                xlsx().worksheet_write_number(aba, linha, col, valor.AsFloat(), nullptr);
                break;
            case VarType::DateTime: {
                const DateTime quando = valor.AsDateTime();
                lxw_datetime dt = DataXlsx(quando);
                xlsx().worksheet_write_datetime(aba, linha, col, &dt, quando.timePart().days() == 0.0 ? data : dataHora);
                break;
            }
            case VarType::Boolean:
                xlsx().worksheet_write_boolean(aba, linha, col, valor.AsBoolean(), nullptr);
                break;
            case VarType::String:
                xlsx().worksheet_write_string(aba, linha, col, valor.AsString().toUtf8().constData(), nullptr);
                break;
            }
            larguras[static_cast<size_t>(c)] = std::max(larguras[static_cast<size_t>(c)], valor.AsString().size() + 5.0);
        }
    }
    for (int c = 0; c < colunas; ++c)
        xlsx().worksheet_set_column(aba, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             std::min(larguras[static_cast<size_t>(c)], 100.0), nullptr);
    if (!pasta.Close())
        throw falha();
}

void InstalaExportacaoDeGrades()
{
    DefineEscritorPlanilha([](const TabelaExportada& tabela, const QString& arquivo, const QString& formato) {
        if (formato.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
            throw Exception(MensagemPlanilhaXls());
        GravaTabelaXlsx(tabela, arquivo);
    });
}

} // namespace torka::reports
