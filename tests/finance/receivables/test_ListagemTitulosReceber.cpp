// The list report of the receivable titles as pdftotext reads its PDF: the title above the
// column heads, and a long client name that stops before the dates beside it.
#include "finance/receivables/ListagemTitulosReceber.h"

#include "platform/db/MemoryDataset.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PdfTools.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

namespace torka::receivables::testing {
namespace {

using torka::testing::PdfOverlappingWords;
using torka::testing::PdfWord;
using torka::testing::PdfWords;

TEST(ListagemTitulosReceber, TitleAboveTheHeadsAndNoTextRunsIntoAnother)
{
    ui::Application::Instance();
    db::MemoryDataset titulos;
    using db::FieldType;
    for (const char* campo : {"CODIGO_EMPRESA", "CHAVE", "CODIGO_ESPECIE", "NUMERO_TITULO"})
        titulos.AddField(QString::fromLatin1(campo), FieldType::Integer);
    titulos.AddField(QStringLiteral("DESCRICAO_TITULO"), FieldType::String, 60);
    titulos.AddField(QStringLiteral("DATA_EMISSAO"), FieldType::Date);
    titulos.AddField(QStringLiteral("DATA_VENCIMENTO"), FieldType::Date);
    for (const char* campo : {"VALOR", "VALOR_RECEBIDO_GRID", "VALOR_ATUALIZADO"})
        titulos.AddField(QString::fromLatin1(campo), FieldType::Float);
    titulos.Open();
    const char* const nomes[] = {"Tecidos Ltda Comércio e Indústria de Confecções", "JOAO", "Frigorífico Boi Gordo S.A. Matriz"};
    int linha = 0;
    for (const char* nome : nomes) {
        ++linha;
        titulos.Append();
        titulos.SetFieldValues(QStringLiteral("CODIGO_EMPRESA"), Variant(1));
        titulos.SetFieldValues(QStringLiteral("CHAVE"), Variant(1000 + linha));
        titulos.SetFieldValues(QStringLiteral("CODIGO_ESPECIE"), Variant(1));
        titulos.SetFieldValues(QStringLiteral("NUMERO_TITULO"), Variant(123456 + linha));
        titulos.SetFieldValues(QStringLiteral("DESCRICAO_TITULO"), Variant(QString::fromUtf8(nome)));
        titulos.SetFieldValues(QStringLiteral("DATA_EMISSAO"), Variant(DateTime::fromDate(2026, 12, 16)));
        titulos.SetFieldValues(QStringLiteral("DATA_VENCIMENTO"), Variant(DateTime::fromDate(2027, 1, 16)));
        titulos.SetFieldValues(QStringLiteral("VALOR"), Variant(1052.5 * linha));
        titulos.SetFieldValues(QStringLiteral("VALOR_RECEBIDO_GRID"), Variant(625.5));
        titulos.SetFieldValues(QStringLiteral("VALOR_ATUALIZADO"), Variant(1052.5 * linha - 625.5));
        titulos.Post();
    }
    titulos.First();
    report::Report relatorio;
    report::DatasetPipeline dados(titulos);
    MontaListagemTitulosReceber(relatorio, dados, {QStringLiteral("TORKA DEMONSTRAÇÃO LTDA"), QStringLiteral("TORKA"), true, true, false});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
    relatorio.ExportPdf(pdf);

    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(PdfOverlappingWords(words), QStringList());
    const auto find = [&](const QString& text) {
        for (const PdfWord& w : words)
            if (w.Text == text)
                return w;
        return PdfWord{};
    };
    const PdfWord receber = find(QStringLiteral("Receber"));
    ASSERT_FALSE(receber.Text.isEmpty());
    for (const char* head : {"Emp.", "Chave", "Favorecido", "Emissão", "Vencimento"}) {
        const PdfWord w = find(QString::fromUtf8(head));
        ASSERT_FALSE(w.Text.isEmpty()) << head;
        EXPECT_GE(w.Top, receber.Bottom) << head;
    }
    // The cut name keeps a blank before the issue date, which reads as a word of its own.
    int datas = 0;
    for (const PdfWord& w : words)
        datas += w.Text == QLatin1String("16/12/2026");
    EXPECT_EQ(datas, 3);
    bool cortado = false;
    for (const PdfWord& w : words)
        cortado = cortado || (w.Text.endsWith(QChar(0x2026)) && w.Right < find(QStringLiteral("16/12/2026")).Left);
    EXPECT_TRUE(cortado);
    // Every amount in the one money format.
    for (const char* valor : {"1.052,50", "625,50", "427,00", "2.105,00"})
        EXPECT_FALSE(find(QString::fromLatin1(valor)).Text.isEmpty()) << valor;
}

} // namespace
} // namespace torka::receivables::testing
