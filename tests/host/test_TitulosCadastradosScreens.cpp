// The working-slip and collection-file screens on stored titles, as a clerk reaches them
// from the main window on the demo database and the loaded libtorka.so: the titles picked
// by their numbers on the search screen, their boletos written into a folder, and then the
// collection remittance of the same titles, with the nosso número their boletos carry.
#include "MainWindowFixture.h"

#include "host/U_Arquivo_Cobranca.h"
#include "host/U_Boleto_Pdf.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace torka;
using namespace torka::host;

namespace {

using torka::host::testing::MainWindowTest;

QString NossoNumero(int titulo)
{
    db::Query q(QStringLiteral("Host_Base"));
    q.SQL().SetText(QStringLiteral("SELECT NVL(NUMERO_TITULO_BANCO, '-') FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                        .arg(titulo));
    q.Open();
    return q.Fields(0).AsString();
}

class TitulosCadastrados : public MainWindowTest {
protected:
    // The collection screen's remittance of the titles picked, into `pasta` as file 9.
    QString Remessa(const QStringList& numeros, const QString& pasta)
    {
        QString saida;
        dialogs.ExpectModal(QStringLiteral("F_Arquivo_Cobranca"), [&](ui::Form& form) {
            auto& screen = static_cast<TF_Arquivo_Cobranca&>(form);
            screen.edtBanco->setCurrentIndex(screen.edtBanco->findData(QStringLiteral("341")));
            dialogs.ExpectModal(QStringLiteral("F_Escolha_Documentos"), Escolhe(QStringLiteral("4500"), numeros));
            QTest::mouseClick(screen.b_escolher, Qt::LeftButton);
            EXPECT_FALSE(screen.edtTitulos->isEnabled());
            screen.edtPasta->setText(pasta);
            screen.edtNumero->setValue(9);
            screen.edtData->setDate(QDate(2026, 12, 18));
            QTest::mouseClick(screen.b_executar, Qt::LeftButton);
            saida = screen.M_Saida->toPlainText();
            QTest::mouseClick(screen.b_fechar, Qt::LeftButton);
        });
        Trigger(QStringLiteral("Cobrança/Remessa de cobrança..."));
        return saida;
    }
};

TEST_F(TitulosCadastrados, BoletosAndTheirRemittanceAreMadeFromTitlesPickedByNumber)
{
    const QString pasta = dir.filePath(QStringLiteral("boletos"));
    ASSERT_EQ(NossoNumero(1005), u"-");
    dialogs.ExpectModal(QStringLiteral("F_Boleto_Pdf"), [&](ui::Form& form) {
        auto& screen = static_cast<TF_Boleto_Pdf&>(form);
        dialogs.ExpectModal(QStringLiteral("F_Escolha_Documentos"), Escolhe(QStringLiteral("4500"), {"45005", "45006"}));
        QTest::mouseClick(screen.b_escolher, Qt::LeftButton);
        EXPECT_EQ(screen.lblEscolhidos->text(), QStringLiteral("2 título(s): 45005, 45006"));
        EXPECT_FALSE(screen.edtTitulo->isEnabled());
        screen.edtPdf->setText(pasta);
        dialogs.ExpectMessage(std::nullopt);
        QTest::mouseClick(screen.b_gerar, Qt::LeftButton);
        QTest::mouseClick(screen.b_fechar, Qt::LeftButton);
    });
    Trigger(QStringLiteral("Boletos/Boleto em PDF..."));
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    // Each title told by its number, never by its key; the merged PDF in the folder.
    const QString mensagem = dialogs.Calls().back().text;
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Título 45005: nosso número %1, linha digitável ").arg(NossoNumero(1005))))
        << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains(QStringLiteral("1005;")));
    const QStringList pdfs = QDir(pasta).entryList({QStringLiteral("Boletos_*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(Contents(QDir(pasta).filePath(pdfs[0])).startsWith("%PDF"));

    // The remittance of the billed titles carries the numbers of their boletos.
    const QString remessas = dir.filePath(QStringLiteral("remessas"));
    QDir().mkpath(remessas);
    const QString saida = Remessa({"45005", "45006"}, remessas);
    const QString arquivo = QDir(remessas).filePath(QStringLiteral("COB341_20261218_000009.REM"));
    EXPECT_TRUE(saida.contains(QStringLiteral("Arquivo remessa: ") + arquivo)) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("2 título(s)"))) << saida.toStdString();
    const QByteArray rem = Contents(arquivo);
    for (int titulo : {1005, 1006}) {
        const QString numero = NossoNumero(titulo);
        ASSERT_NE(numero, u"-");
        EXPECT_TRUE(rem.contains(numero.left(8).toLatin1())) << numero.toStdString();
    }
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
}

TEST_F(TitulosCadastrados, ATitleWithoutItsBoletoIsNotSentToTheBank)
{
    const QString remessas = dir.filePath(QStringLiteral("remessas"));
    QDir().mkpath(remessas);
    Remessa({"45006"}, remessas);
    const QStringList erros = TakeHandlerErrors();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("Título 45006: o título não tem boleto"))) << erros[0].toStdString();
    EXPECT_TRUE(QDir(remessas).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(NossoNumero(1006), u"-");
}

} // namespace
