// The NFS-e page of the server-mode manager driven offscreen against the server stand-in
// (data/manager/regras_nfse_tela.json): the send button posts the RPS of the note in the
// standard and in the itemised layout (the same golden text as the kit-mode manager's,
// kit/dados/rps_*.tx2) and asks the verification key for the note's own number; the status
// button; the e-mail button, one request per address after its question.
#include "EdocFixture.h"
#include "ServidorManagerTeste.h"

#include "core/U_TORKA.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/Query.h"
#include "ui_U_eDoc.h"

#include <QComboBox>
#include <QFile>
#include <QTextEdit>
#include <QUrl>

namespace torka::edoc {
namespace {

using testing::EdocTest;
using testing::ServidorManagerTeste;

QString DadoRps(const char* nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/edoc/kit/dados/")) + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

QString Corpo(const test::RequisicaoRecebida& r)
{
    QByteArray corpo = r.body;
    corpo.replace('+', ' ');
    return QUrl::fromPercentEncoding(corpo);
}

// The RPS of the last batch posted: its lines from INCLUIRRPS on, one per line, as the golden text.
QString UltimoRps(const test::ServidorHttpTeste& servidor)
{
    QString lote;
    for (const auto& r : servidor.requests())
        if (r.path.endsWith(QLatin1String("/nfse/envia")))
            lote = Corpo(r).mid(QStringLiteral("arquivo=").size());
    return testing::LinhasTX2(lote.mid(lote.indexOf(QLatin1String("INCLUIRRPS")))).join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int Pedidos(const test::ServidorHttpTeste& servidor, const char* fim)
{
    int n = 0;
    for (const auto& r : servidor.requests())
        n += r.path.endsWith(QLatin1String(fim)) ? 1 : 0;
    return n;
}

class TelaNFSeTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        for (const QString& sql : DadoRps("rps_nota.sql").split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                ExecutaComoDono(sql.trimmed());
        InsereClausulaIn(30, Variant(8801));
    }
    QString Situacao()
    {
        return ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || NUMERO_PROTOCOLO FROM TORKA_NFE.NOTA_FISCAL WHERE "
                                                  "ID_NOTA_FISCAL = 8801"));
    }
    // The note back in typing and marked in the list, as the user finds it for a new send.
    void NotaEmDigitacao(TF_eDoc& t)
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D', NUMERO_PROTOCOLO = NULL WHERE "
                                       "ID_NOTA_FISCAL = 8801"));
        t.Q_NFSe.Close();
        t.Q_NFSe.Open();
    }
};

TEST_F(TelaNFSeTest, BotoesDaPaginaNFSeContraOServidor)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_nfse_tela.json"));
    DefinePorta(servidor.port());
    TF_eDoc t;
    QStringList chaves;
    t.Operacoes.informarChaveNFSe = [&chaves](GerenciadorEdoc&, const QString& numero) { chaves << numero; };
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        ASSERT_TRUE(t.abaNFSeAtiva());
        ASSERT_FALSE(t.FSemControle) << t.tela->MemoMensagemFalhaComunicacao->toPlainText().toStdString();

        // The status asks the server nothing: production, Normal alone, no authority.
        t.tela->btnAtualizaStatus->setEnabled(true);
        t.tela->btnAtualizaStatus->click();
        EXPECT_EQ(t.tela->lblAmbiente->text(), QStringLiteral("Produção"));
        EXPECT_EQ(t.tela->lblSefaz->text(), QStringLiteral("-"));
        EXPECT_EQ(t.tela->lblScan->text(), QStringLiteral("-"));
        EXPECT_EQ(t.tela->comboModo->currentIndex(), 0);
        EXPECT_FALSE(t.tela->comboModo->isEnabled());
        EXPECT_FALSE(t.TimerAtualizaStatus.Enabled());

        // Standard layout, on the printer the user chose on the screen.
        t.tela->CheckUtilizaImpressaoEdoc->setChecked(true);
        t.tela->ComboBoxImpressoras->clear();
        t.tela->ComboBoxImpressoras->addItems({QStringLiteral("Impressora Padrão eDoc"), QStringLiteral("HP Fiscal")});
        t.tela->ComboBoxImpressoras->setCurrentIndex(1);
        // After the batch, the boletos of the note's titles: the fixture's bank account has no
        // homologated slip, which the run tells.
        dialogs.ExpectMessage(std::nullopt);
        t.tela->btnEnvia->click();
        EXPECT_EQ(UltimoRps(servidor), DadoRps("rps_padrao.tx2"));
        EXPECT_EQ(chaves, QStringList{QStringLiteral("123")});
        EXPECT_EQ(Situacao(), QStringLiteral("APROT880")) << t.tela->RichProgresso->toPlainText().toStdString();

        // The e-mail of the authorised note: the question, then one request per 'FA' address.
        dialogs.ExpectMessage(QStringLiteral("Deseja reenviar o email da NFS-e?"), ui::mrYes);
        t.tela->btnReenvia->click();
        EXPECT_EQ(Pedidos(servidor, "/nfse/email"), 2) << t.tela->RichProgresso->toPlainText().toStdString();
        EXPECT_TRUE(t.tela->btnEnvia->isEnabled());

        // The company of the itemised layout's municipality, its note in two instalments.
        ExecutaComoDono({"INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO, "
                         "DATA_VENCIMENTO, VALOR) VALUES (5002, 880, '123-2', DATE '2026-12-05', 500)",
                         "UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR = 1000 WHERE SEQUENCIAL_TITULO_RECEBER = 5001",
                         "INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                         "SEQUENCIAL_NOTA_SAIDA) VALUES (5002, 88010)"});
        t.parametros.cidade = QStringLiteral("Marilia");
        t.tela->ComboBoxImpressoras->setCurrentIndex(0);
        NotaEmDigitacao(t);
        dialogs.ExpectMessage(std::nullopt);
        t.tela->btnEnvia->click();
        EXPECT_EQ(UltimoRps(servidor), DadoRps("rps_municipal.tx2"));
        EXPECT_EQ(Pedidos(servidor, "/nfse/envia"), 2);

        form.Close();
    });
    t.gerenciarNFSe(30);
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join('\n').toStdString();
}

} // namespace
} // namespace torka::edoc
