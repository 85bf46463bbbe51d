// The promissory note of a conversion: the texts laid out on its page (due date and
// amount in words, payee, issuer, the converted titles), the page size, and a picture
// of the page for a person to look at.
#include "RecebimentoFixture.h"

#include "finance/receivables/receipts/ConversaoTitulos.h"
#include "finance/receivables/receipts/RelatorioNotaPromissoria.h"
#include "core/U_TORKA.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"

namespace torka::receivables::testing {
namespace {

using namespace receipts;

class NotaPromissoria : public ui::testing::ScreenTest {};

TEST_F(NotaPromissoria, TheDueDateInWords)
{
    EXPECT_EQ(DataPorExtenso(QDate(2026, 4, 10)), QStringLiteral("dez dia(s) do mês de abril do ano de dois mil e vinte e seis"));
    EXPECT_EQ(DataPorExtenso(QDate(2026, 3, 1)), QStringLiteral("um dia(s) do mês de março do ano de dois mil e vinte e seis"));
}

TEST_F(NotaPromissoria, TwoLinesFilledToTheEdge)
{
    report::FontSpec fonte;
    fonte.Size = 9;
    const auto [l1, l2] = DuasLinhasComPreenchimento(QStringLiteral("cento e cinquenta reais e cinquenta centavos"), fonte, 40);
    EXPECT_TRUE(l1.startsWith(QStringLiteral("cento e cinquenta"))) << l1.toStdString();
    EXPECT_TRUE(l1.endsWith(QStringLiteral(" *")));
    EXPECT_LE(report::TextWidth(fonte, l1, report::Unit::Millimeters), 40);
    EXPECT_GT(report::TextWidth(fonte, l1 + QStringLiteral(" *"), report::Unit::Millimeters), 40);
    EXPECT_TRUE(l2.contains(QStringLiteral("centavos")));
    // Nothing left for the second line: it is all filler.
    const auto [c1, c2] = DuasLinhasComPreenchimento(QStringLiteral("cem reais"), fonte, 80);
    EXPECT_TRUE(c1.startsWith(QStringLiteral("cem reais *")));
    EXPECT_TRUE(c2.startsWith(QStringLiteral(" * *")));
}

TEST_F(RecebimentoTest, TheNoteOfAConversionShowsItsAmountDueDateAndTitles)
{
    Executa(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET INSCRICAO_ESTADUAL = '12.345.678-9', ENDERECO = 'RUA DAS FLORES', "
                           "NUMERO = '10', BAIRRO = 'CENTRO', UF = 'SP' WHERE CODIGO_CLIENTE = 100"));
    Executa(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET CGC = '99.999.999/0001-99', CIDADE = 'PRESIDENTE PRUDENTE', UF = 'SP' "
                           "WHERE CODIGO_EMPRESA = 1"));
    PreparaLiquidacao(tipo(4), {500, 501}, 1, base());
    ConversaoTitulos c;
    NovoTitulo n = c.Novo();
    n.vencimento = QDate(2026, 4, 10);
    c.Adiciona(n);
    c.Confirma();

    LimpaClausulaIn(0);
    InsereClausulaIn(0, Variant(c.NovasChaves().at(0)));
    db::Query notas(QStringLiteral("Data_Base"));
    notas.SQL().SetText(QString::fromUtf8(kSqlNotaPromissoria));
    notas.Open();
    db::Query lista(QStringLiteral("Data_Base"));
    lista.SQL().SetText(QString::fromUtf8(kSqlTitulosDaNota));
    report::DatasetPipeline dadosNotas(notas);
    report::DatasetPipeline dadosLista(lista);
    report::Report relatorio;
    MontaNotaPromissoria(relatorio, dadosNotas, notas, lista, dadosLista);
    const report::PreparedReport pronto = relatorio.Prepare();
    ASSERT_EQ(pronto.PageCount(), 1);
    const QString textos = pronto.PageTexts(0).join(QLatin1Char('\n'));
    for (const char* esperado : {"10 de abril de 2026", "R$150,50", "dez dia(s) do mês de abril do ano de dois mil e",
                                 "cento e cinquenta reais e cinquenta centavos", "FRIGORIFICO DEMO LTDA",
                                 "99.999.999/0001-99", "ACOUGUE BOM CORTE LTDA", "RG: 12.345.678-9",
                                 "RUA DAS FLORES 10 - CENTRO - SAO PAULO/SP", "PRESIDENTE PRUDENTE/SP, 10/03/2026",
                                 "pagarei por esta única via de NOTA PROMISSÓRIA", "NF-500", "NF-501", "100,00", "50,50",
                                 "Nota Promissória referente ao(s) Título(s) :"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado << "\n" << textos.toStdString();
    EXPECT_EQ(textos.count(QStringLiteral("Nota Promissória referente")), 1);  // on the first title only
    const QImage pagina = pronto.PageImage(0, 96);
    EXPECT_NEAR(pagina.width() * 25.4 / 96, 210.1, 1);
    EXPECT_NEAR(pagina.height() * 25.4 / 96, 137.6, 1);
    const QByteArray destino = qgetenv("TORKA_NOTA_PNG");
    if (!destino.isEmpty())
        pronto.PageImage(0, 120).save(QString::fromUtf8(destino));
}

} // namespace
} // namespace torka::receivables::testing
