// The payment receipts for a selection of three titles of two suppliers with partial, total
// and final payments: what each layout lays out (amount in figures and in words the same, the
// texts of the payments, the closing), the surcharges of layout A at the payment date, layout C
// with more payments than fit, the PDF's boxes read back with pdftotext and a page as a picture.
#include "VistasFixture.h"

#include "finance/payables/titles/U_Titulo_Pagar.h"
#include "finance/payables/views/HistoricoPagamento.h"
#include "finance/payables/views/ReciboPagamento.h"
#include "platform/report/DataPipeline.h"
#include "finance/payables/views/U_Titulo_Pagar_DataPagamento.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "ui_U_Titulo_Pagar.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"
#include "platform/report/ReportOutput.h"

#include <QBuffer>
#include <QImage>

#include <QProcess>
#include <QStandardPaths>

namespace torka::payables::views::testing {
namespace {

class ReciboTest : public VistasTest {
protected:
    // Runs "&Recibo" for the titles; the laid-out report's pages, or none with the message.
    report::PreparedReport Recibo(LayoutRecibo layout, const std::vector<double>& titulos, QDate data = {},
                                  ResultadoRecibo* resultado = nullptr)
    {
        report::PreparedReport pronto;
        const ResultadoRecibo r = ImprimeRecibo(
            layout, titulos, titulos.front(), QStringLiteral("NF-%1").arg(titulos.front()), 1,
            [data](const QDate&) { return std::optional<QDate>(data); }, [&](report::Report& rel) { pronto = rel.Prepare(); });
        if (resultado)
            *resultado = r;
        return pronto;
    }
    static QString Textos(const report::PreparedReport& p)
    {
        QStringList t;
        for (int i = 0; i < p.PageCount(); ++i)
            t << p.PageTexts(i);
        return t.join(QLatin1Char('\n'));
    }
    static QString TextosPagina(const report::PreparedReport& p, int pagina) { return p.PageTexts(pagina).join(QLatin1Char('\n')); }
};

TEST(ValorEmPalavrasTest, TheAmountInWords)
{
    struct Caso {
        double valor;
        const char* palavras;
    };
    for (const Caso& c : std::initializer_list<Caso>{{1300, "(mil e trezentos reais)"},
                                                     {100, "(cem reais)"},
                                                     {250.5, "(duzentos e cinquenta reais e cinquenta centavos)"},
                                                     {0.5, "(cinquenta centavos)"},
                                                     {1, "(um real)"},
                                                     {1000000, "(um milhão de reais)"},
                                                     {2125.01, "(dois mil cento e vinte e cinco reais e um centavo)"}})
        EXPECT_EQ(ValorEmPalavras(Currency::fromDouble(c.valor)), QString::fromUtf8(c.palavras)) << c.valor;
}

TEST(DataDoReciboTest, ADateOutsideTheRangeIsNoDate)
{
    const QDate hoje(2026, 12, 17);
    EXPECT_EQ(DataDoRecibo(QDate(2026, 11, 20), hoje), QDate(2026, 11, 20));
    EXPECT_EQ(DataDoRecibo(QDate(1970, 1, 1), hoje), QDate(1970, 1, 1));
    EXPECT_FALSE(DataDoRecibo(QDate(1969, 12, 31), hoje));
    EXPECT_EQ(DataDoRecibo(hoje.addDays(3650), hoje), hoje.addDays(3650));
    EXPECT_FALSE(DataDoRecibo(hoje.addDays(3651), hoje));
    EXPECT_FALSE(DataDoRecibo(QDate(), hoje));
}

TEST(LayoutReciboTest, TheConfigurationChoosesTheLayout)
{
    EXPECT_EQ(LayoutDaConfiguracao(QStringLiteral("LAYOUT_C")), LayoutRecibo::C);
    EXPECT_EQ(LayoutDaConfiguracao(QStringLiteral("LAYOUT_F")), LayoutRecibo::F);
    EXPECT_EQ(LayoutDaConfiguracao(QString()), LayoutRecibo::A);
    EXPECT_EQ(LayoutDaConfiguracao(QStringLiteral("OUTRO")), LayoutRecibo::A);
    EXPECT_TRUE(PedeData(LayoutRecibo::D));
    EXPECT_FALSE(PedeData(LayoutRecibo::B));
}

TEST_F(ReciboTest, LayoutBGivesEachSupplierItsPaidAmountInFiguresAndInWords)
{
    const report::PreparedReport p = Recibo(LayoutRecibo::B, {501, 502, 503});
    ASSERT_EQ(p.PageCount(), 2);
    const QString alfa = TextosPagina(p, 0);
    const QString joao = TextosPagina(p, 1);
    // The supplier's payments: 400 + 600 + 300, and the reversed 100 given back.
    for (const char* esperado : {"1ª Via", "2ª Via", "  Recibo", "1.300,00", "(mil e trezentos reais)", "FORNECEDOR ALFA LTDA",
                                 "Título(s):", "NF-501, NF-502", "01/10/2026, 02/10/2026", "Empresa FRIGORIFICO DEMO LTDA",
                                 "DECLARO, para os devidos fins de direito, ter recebido da firma", "referente ao pagamento do(s):",
                                 "CPF/CNPJ: 11.222.333/0001-81", "Endereço RUA DAS FLORES 10", "PRESIDENTE PRUDENTE,"})
        EXPECT_TRUE(alfa.contains(QString::fromUtf8(esperado))) << esperado << "\n" << alfa.toStdString();
    EXPECT_EQ(alfa.count(QStringLiteral("(mil e trezentos reais)")), 2);
    // The person paid 100,00 of a 250,50 title: the words are of what was paid.
    EXPECT_TRUE(joao.contains(QStringLiteral("(cem reais)"))) << joao.toStdString();
    EXPECT_TRUE(joao.contains(QStringLiteral("100,00")));
    EXPECT_FALSE(joao.contains(QStringLiteral("duzentos e cinquenta")));
    EXPECT_TRUE(joao.contains(QStringLiteral("CPF/CNPJ: 123.456.789-09")));
}

TEST_F(ReciboTest, LayoutCTellsPartialAndFinalPaymentsByTheirDay)
{
    const report::PreparedReport parcial = Recibo(LayoutRecibo::C, {501}, QDate(2026, 11, 5));
    ASSERT_EQ(parcial.PageCount(), 1);
    const QString t1 = Textos(parcial);
    for (const char* esperado : {"referente ao pagamento parcial do(s):", "400,00", "(quatrocentos reais)",
                                 "Através das formas de pagamento:", "Pagamento Bancário Nº DOC-1 do Banco 1 - BANCO DO BRASIL",
                                 "Observações:", "Título No. NF-501: ", "Compra de gado", "05 de novembro de 2026"})
        EXPECT_TRUE(t1.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t1.toStdString();
    EXPECT_FALSE(t1.contains(QStringLiteral("DOC-2")));

    const QString t2 = Textos(Recibo(LayoutRecibo::C, {501, 502}, QDate(2026, 11, 20)));
    for (const char* esperado : {"referente ao pagamento final do(s):", "900,00", "(novecentos reais)", "NF-501, NF-502",
                                 "Pagamento Bancário Nº DOC-2 do Banco 1 - BANCO DO BRASIL"})
        EXPECT_TRUE(t2.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t2.toStdString();
    EXPECT_EQ(t2.count(QStringLiteral("Pagamento Bancário Nº DOC-2")), 4);  // both titles, both copies

    const QString t3 = Textos(Recibo(LayoutRecibo::C, {502}, QDate(2026, 11, 20)));
    EXPECT_TRUE(t3.contains(QStringLiteral("referente ao pagamento total do(s):"))) << t3.toStdString();
}

TEST_F(ReciboTest, LayoutCPrintsTheFirstFourPaymentsOfTheDayAndTheWholeDaysTotal)
{
    // Six payments of one day (the case of the documents) and forty of another.
    struct Dia {
        int pagamentos;
        int dia;
        const char* lote;
        const char* extenso;
    };
    const Dia dias[] = {{6, 22, "SEIS", "(quinze reais)"}, {40, 21, "LOTE", "(cem reais)"}};
    int chave = 100;
    session->startTransaction();
    for (const Dia& d : dias)
        for (int i = 0; i < d.pagamentos; ++i, ++chave) {
            session->execute(QStringLiteral("INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
                                            "DATA, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR) VALUES (%1, 1, DATE '2026-11-%2', 'DB', "
                                            "'%3-%4', 2.5)").arg(chave).arg(d.dia).arg(QLatin1String(d.lote)).arg(i + 1));
            session->execute(QStringLiteral("INSERT INTO TORKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, "
                                            "DATA_CRIACAO, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR_LIQUIDO) VALUES (%1, 503, "
                                            "DATE '2026-11-%2', TIMESTAMP '2026-11-%2 08:%3:00', %1, 1, 2.5)").arg(chave).arg(d.dia).arg(i + 10));
        }
    session->commit();
    for (const Dia& d : dias) {
        SCOPED_TRACE(d.pagamentos);
        const report::PreparedReport p = Recibo(LayoutRecibo::C, {503}, QDate(2026, 11, d.dia));
        const QString t = Textos(p);
        for (int i = 1; i <= d.pagamentos; ++i)
            EXPECT_EQ(t.count(QStringLiteral("Nº %1-%2 do Banco").arg(QLatin1String(d.lote)).arg(i)), i <= 4 ? 2 : 0) << i;  // once per copy
        EXPECT_TRUE(t.contains(QStringLiteral("no valor de R$2,50")));
        EXPECT_TRUE(t.contains(QString::fromUtf8(d.extenso))) << t.toStdString();
        EXPECT_EQ(p.PageCount(), 1);
        EXPECT_TRUE(TextosPagina(p, 0).contains(QStringLiteral("Assinatura")));
    }
}

TEST_F(ReciboTest, LayoutAComputesTheSurchargesForTheSettlementDateNotToday)
{
    const report::PreparedReport p = Recibo(LayoutRecibo::A, {501});
    ASSERT_EQ(p.PageCount(), 1);
    const QString t = Textos(p);
    // Ten days late on 20/11: the fine 20,00 and 10 × 1,50 of daily interest.
    for (const char* esperado : {"R E C I B O", "1.000,00", "35,00", "1.035,00", "(mil reais)", "Recebemos de FRIGORIFICO DEMO LTDA",
                                 "Referente a:", "NF-501", "BANCO", "237", "1234-5", "98765-0",
                                 "PRESIDENTE PRUDENTE, 10 de novembro de 2026", "CNPJ/CPF: 11.222.333/0001-81",
                                 "FONE: (14) 3433-1111"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

// Each receipt of B to F and the printed history carry the company's logo when it has one.
TEST_F(ReciboTest, TheReceiptAndTheHistoryCarryTheCompanysLogo)
{
    const auto temLogo = [this](LayoutRecibo layout) {
        bool com = false;
        ImprimeRecibo(layout, {501}, 501, QStringLiteral("NF-501"), 1,
                      [](const QDate&) { return std::optional<QDate>(QDate(2026, 11, 20)); },
                      [&com](report::Report& rel) {
                          const auto* logo = rel.FindItem<report::Image>(QStringLiteral("ImgLogotipo"));
                          com = logo && logo->HasPicture();
                      });
        return com;
    };
    EXPECT_FALSE(temLogo(LayoutRecibo::B));
    QImage quadro(8, 6, QImage::Format_RGB32);
    quadro.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(quadro.save(&buffer, "PNG"));
    db::ParamList params;
    params.CreateParam(db::FieldType::Blob, QStringLiteral("logo")).SetAsBlob(bytes);
    database->Execute(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET LOGOTIPO = :logo WHERE CODIGO_EMPRESA = 1"), &params);
    for (LayoutRecibo layout : {LayoutRecibo::B, LayoutRecibo::C, LayoutRecibo::D, LayoutRecibo::E, LayoutRecibo::F})
        EXPECT_TRUE(temLogo(layout)) << static_cast<int>(layout);
    // A page with the logo drawn, for a look (TORKA_CAPTURA_TELAS names a folder).
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pasta = qEnvironmentVariable("TORKA_CAPTURA_TELAS");
    if (!pdftoppm.isEmpty() && !pasta.isEmpty()) {
        const QString pdf = dir.filePath(QStringLiteral("recibo_logo.pdf"));
        report::WritePdf(Recibo(LayoutRecibo::B, {501}), pdf);
        QProcess imagem;
        imagem.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                pasta + QStringLiteral("/recibo_logo")});
        ASSERT_TRUE(imagem.waitForFinished(30000));
        EXPECT_EQ(imagem.exitCode(), 0);
    }
    HistoricoImpresso historico(*database, 501);
    const auto* logo = historico.relatorio.FindItem<report::Image>(QStringLiteral("ppImage1"));
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->HasPicture());
}

TEST_F(ReciboTest, LayoutsDEFLayTheirOwnTexts)
{
    const QString d = Textos(Recibo(LayoutRecibo::D, {501}, QDate(2026, 11, 20)));
    EXPECT_TRUE(d.contains(QStringLiteral("1ª Via")));
    EXPECT_FALSE(d.contains(QStringLiteral("2ª Via")));
    EXPECT_TRUE(d.contains(QStringLiteral("600,00")));
    const QString e = Textos(Recibo(LayoutRecibo::E, {501, 502}));
    EXPECT_TRUE(e.contains(QStringLiteral("Vencimento(s):")));
    EXPECT_TRUE(e.contains(QStringLiteral("10/11/2026, 20/11/2026"))) << e.toStdString();
    const QString f = Textos(Recibo(LayoutRecibo::F, {503}));
    for (const char* esperado : {"DECLARO, para os devidos fins de direito, ter recebido da empresa", "Através das formas de Pagamento:",
                                 "Tipo: Pagamento Bancário", "Documento: (DB) DOC-3", "Data: 20/11/2026", "Valor : 100,00",
                                 "Por ser verdade, firmo o presente recibo. ", "Inscr. Est. 110.042.490.114",
                                 "CNPJ 12.345.678/0001-95", "PRESIDENTE PRUDENTE - SP,"})
        EXPECT_TRUE(f.contains(QString::fromUtf8(esperado))) << esperado << "\n" << f.toStdString();
    EXPECT_FALSE(f.contains(QStringLiteral("irrevogável")));
}

TEST_F(ReciboTest, TheMessagesStopTheReceipt)
{
    ResultadoRecibo r;
    Executa(QStringLiteral("DELETE FROM TORKA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = 503"));
    EXPECT_EQ(Recibo(LayoutRecibo::C, {503}, QDate(2026, 11, 20), &r).PageCount(), 0);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Não existe Pagamento nesta data!"));
    EXPECT_EQ(Recibo(LayoutRecibo::B, {503}, {}, &r).PageCount(), 0);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Não existe pagamento para o título NF-503!"));
    // A date outside the range finds no payments.
    EXPECT_EQ(Recibo(LayoutRecibo::C, {501}, QDate(1960, 1, 1), &r).PageCount(), 0);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Não existe pagamento para o título NF-501!"));
}

TEST_F(ReciboTest, ThePdfHoldsTheBoxesAndAPageLooksRight)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftotext.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    const QString pdf = dir.filePath(QStringLiteral("recibo.pdf"));
    report::WritePdf(Recibo(LayoutRecibo::B, {501, 502, 503}), pdf);
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* esperado : {"Recibo", "Valor Recebido", "1.300,00", "(mil e trezentos reais)", "(cem reais)", "1ª Via", "2ª Via",
                                 "DECLARO, para os devidos fins de direito, ter recebido da firma", "Assinatura", "NF-501, NF-502"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_EQ(texto.count(QLatin1Char('\f')), 2);  // two pages
    const QString png = qEnvironmentVariableIsSet("TORKA_RECIBO_PNG") ? qEnvironmentVariable("TORKA_RECIBO_PNG")
                                                                      : dir.filePath(QStringLiteral("recibo"));
    QProcess imagem;
    imagem.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, png});
    ASSERT_TRUE(imagem.waitForFinished(30000));
    EXPECT_EQ(imagem.exitCode(), 0);
}

} // namespace
} // namespace torka::payables::views::testing

namespace torka::payables::views::testing {
namespace {

// "&Recibo" of the payables list: the selection it needs, the date it asks for layout C.
class ReciboListaTest : public ReciboTest {
protected:
    void SetUp() override
    {
        ReciboTest::SetUp();
        InstalaReciboTitulosPagar();
        anterior = report::SetPreviewHandler([this](report::Report& r) { paginas = r.Prepare().PageCount(); });
    }
    void TearDown() override
    {
        report::SetPreviewHandler(anterior);
        ReciboTitulosPagar = nullptr;
        ReciboTest::TearDown();
    }
    report::PreviewHandler anterior;
    int paginas = -1;
};

TEST_F(ReciboListaTest, TheListsButtonNeedsTheCurrentRowSelectedAndAsksTheDateOfLayoutC)
{
    Executa(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_C'"));
    TF_Titulo_Pagar lista;
    lista.dados.AbreTitulo(501);
    ASSERT_FALSE(lista.Q_TituloPagar().IsEmpty());
    ASSERT_TRUE(lista.B_Recibo->isEnabled());
    dialogs.ExpectMessage(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"));
    lista.B_Recibo->Click();
    EXPECT_EQ(paginas, -1);

    lista.tela->DBGrid1->selectAll();
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_DataPagamento"), [](ui::Form& form) {
        auto& d = static_cast<TF_Titulo_Pagar_DataPagamento&>(form);
        // The latest payment date of the title is proposed.
        EXPECT_EQ(d.data_pagamento->Date().AsDateTime().toQDate(), QDate(2026, 11, 20));
        d.data_pagamento->SetDate(Variant());
        d.B_OK->Click();  // refused: the dialog stays
        d.data_pagamento->SetDate(Variant(DateTime::fromQDate(QDate(2026, 11, 5))));
        d.B_OK->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Informe uma data válida !"));
    lista.B_Recibo->Click();
    EXPECT_EQ(paginas, 1);
}

} // namespace
} // namespace torka::payables::views::testing
