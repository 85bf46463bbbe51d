// The CMC-7 line of a cheque: the module-10 digit against the published Luhn example,
// a line built by hand from its fields, each check digit spoiled in turn, and the
// cheque reader through a pseudo-terminal pair (the test holds the reader's end).
#include "RecebimentoFixture.h"

#include "finance/receivables/receipts/LeitorCmc7.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/devices/SerialSettingsDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScreenTest.h"

#include <QComboBox>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace torka::receivables::testing {
namespace {

using namespace receipts;

// Bank 341, agency 0157, clearing 018, cheque 000123, type 5, account 0000123456.
// Field 1 "3410157": products from the right 14 5 2 0 2 4 6, digit sums 24, digit 6
// (position 19). Field 2 "0180001235": 10 3 4 1 0 0 0 8 2 0, sums 19, digit 1
// (position 8). Field 3 "0000123456": 12 5 8 3 4 1 0 0 0 0, sums 24, digit 6
// (position 30).
const char* const kLinha = "341015710180001235600001234566";
const char* const kPacote = "34101571<0180001235>600001234566";

TEST(Cmc7, TheModule10DigitIsLuhnsCheckDigit)
{
    // The Luhn algorithm's published example: 7992739871 takes the check digit 3.
    EXPECT_EQ(DigitoModulo10(QStringLiteral("7992739871")), 3);
    EXPECT_EQ(DigitoModulo10(QStringLiteral("3410157")), 6);
    EXPECT_EQ(DigitoModulo10(QStringLiteral("0000000000")), 0);
}

TEST(Cmc7, ALineGivesBankAgencyNumberAndTheWholeAccount)
{
    const auto c = LeCmc7(QString::fromLatin1(kPacote));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->linha, QString::fromLatin1(kLinha));
    EXPECT_EQ(c->banco, QStringLiteral("341"));
    EXPECT_EQ(c->agencia, QStringLiteral("0157"));
    EXPECT_EQ(c->compensacao, QStringLiteral("018"));
    EXPECT_EQ(c->numeroCheque, QStringLiteral("000123"));
    EXPECT_EQ(c->tipificacao, QStringLiteral("5"));
    EXPECT_EQ(c->conta, QStringLiteral("123456"));
    // The account's ten digits are kept, not only the last six.
    QString longa = QString::fromLatin1(kLinha);
    longa.replace(19, 10, QStringLiteral("9876543210"));
    longa[29] = QChar(u'0' + DigitoModulo10(QStringLiteral("9876543210")));
    const auto l = LeCmc7(longa);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->conta, QStringLiteral("9876543210"));
}

TEST(Cmc7, AWrongCheckDigitOrLengthIsRefused)
{
    for (int posicao : {8, 19, 30}) {
        QString linha = QString::fromLatin1(kLinha);
        linha[posicao - 1] = QChar(u'0' + (linha.at(posicao - 1).digitValue() + 1) % 10);
        QString erro;
        EXPECT_FALSE(LeCmc7(linha, &erro)) << posicao;
        EXPECT_TRUE(erro.contains(QStringLiteral("Dígito verificador"))) << posicao;
    }
    for (const char* ruim : {"34101571018000123560000123456", "3410157101800012356000012345X", ""}) {
        QString erro;
        EXPECT_FALSE(LeCmc7(QString::fromLatin1(ruim), &erro)) << ruim;
        EXPECT_EQ(erro, QStringLiteral("Quantidade de caracteres inválida para o código de barras !"));
    }
}

TEST(Cmc7, TheReadersColumnsGiveItsPortSettings)
{
    ColunasLeitor c;
    c.porta = QStringLiteral("ttyS1");
    EXPECT_EQ(ConfiguracaoLeitor(c).BaudRate, 2400);
    EXPECT_EQ(ConfiguracaoLeitor(c).DataBits, 7);
    EXPECT_EQ(ConfiguracaoLeitor(c).ParityBits, devices::Parity::Space);
    c.bitsSegundo = 9600;
    c.bitsDados = 8;
    c.bitsParada = 1.5;
    c.paridade = QStringLiteral("Par");
    c.controleFluxo = QStringLiteral("Software");
    const devices::SerialSettings s = ConfiguracaoLeitor(c);
    EXPECT_EQ(s.BaudRate, 9600);
    EXPECT_EQ(s.DataBits, 8);
    EXPECT_EQ(s.Stop, devices::StopBits::OneAndHalf);
    EXPECT_EQ(s.ParityBits, devices::Parity::Even);
    EXPECT_EQ(s.Flow, devices::FlowControl::Software);
    c.bitsSegundo = 1200;
    c.bitsParada = 2;
    EXPECT_EQ(ConfiguracaoLeitor(c).BaudRate, 2400);
    EXPECT_EQ(ConfiguracaoLeitor(c).Stop, devices::StopBits::Two);
}

// The reader's end of a pseudo-terminal pair, raw.
class LeitorFalso {
public:
    LeitorFalso()
    {
        char nome[256] = {};
        if (openpty(&mestre_, &escravo_, nome, nullptr, nullptr) != 0)
            return;
        caminho_ = QString::fromLocal8Bit(nome);
        termios raw{};
        tcgetattr(escravo_, &raw);
        cfmakeraw(&raw);
        tcsetattr(escravo_, TCSANOW, &raw);
    }
    ~LeitorFalso()
    {
        if (escravo_ >= 0)
            close(escravo_);
        if (mestre_ >= 0)
            close(mestre_);
    }
    bool Ok() const { return mestre_ >= 0; }
    const QString& Caminho() const { return caminho_; }
    void Envia(const QByteArray& bytes) { ASSERT_EQ(write(mestre_, bytes.constData(), bytes.size()), bytes.size()); }

private:
    int mestre_ = -1, escravo_ = -1;
    QString caminho_;
};

class LeitorCmc7Test : public ui::testing::ScreenTest {};
class LeitorNoEditor : public RecebimentoTest {};

TEST_F(LeitorCmc7Test, AFramedPacketIsReadAndABadCheckDigitRefused)
{
    LeitorFalso leitor;
    ASSERT_TRUE(leitor.Ok());
    LeitorCmc7 porta;
    ColunasLeitor colunas;
    colunas.porta = leitor.Caminho();
    colunas.bitsSegundo = 9600;
    colunas.bitsDados = 8;
    colunas.paridade = QStringLiteral("Nenhum");
    porta.Abre(ConfiguracaoLeitor(colunas));
    ASSERT_TRUE(porta.Aberto());
    QSignalSpy lidos(&porta, &LeitorCmc7::ChequeLido);
    QSignalSpy recusas(&porta, &LeitorCmc7::LeituraRecusada);
    // Noise, then a good cheque in two pieces, then one with its second digit spoiled.
    leitor.Envia(QByteArray("xx\x02<34101571<018000") );
    leitor.Envia(QByteArray("1235>600001234566:\x03"));
    leitor.Envia(QByteArray("\x02<34101571<0180001235>700001234566:\x03"));
    while (lidos.count() + recusas.count() < 2)
        if (!recusas.wait(10000))
            break;
    ASSERT_EQ(lidos.count(), 1);
    const Cmc7 c = lidos.at(0).at(0).value<Cmc7>();
    EXPECT_EQ(c.banco, QStringLiteral("341"));
    EXPECT_EQ(c.conta, QStringLiteral("123456"));
    ASSERT_EQ(recusas.count(), 1);
    EXPECT_TRUE(recusas.at(0).at(0).toString().contains(QStringLiteral("Dígito verificador")));
    porta.Fecha();
    EXPECT_FALSE(porta.Aberto());
}

TEST_F(LeitorNoEditor, TheChequeEditorTakesWhatTheReaderReads)
{
    LeitorFalso leitor;
    ASSERT_TRUE(leitor.Ok());
    LeitorCmc7 porta;
    ColunasLeitor colunas;
    colunas.porta = leitor.Caminho();
    colunas.bitsSegundo = 9600;
    colunas.bitsDados = 8;
    porta.Abre(ConfiguracaoLeitor(colunas));
    ChequeRecebido vazio;
    TF_Recebimento_Titulo_Cheque_Detalhe detalhe(vazio);
    detalhe.LigaLeitor(porta);
    QSignalSpy lidos(&porta, &LeitorCmc7::ChequeLido);
    QSignalSpy recusas(&porta, &LeitorCmc7::LeituraRecusada);
    dialogs.ExpectMessage(QStringLiteral("Erro na leitura do cheque! Dígito verificador do CMC-7 inválido."));
    leitor.Envia(QByteArray("\x02<34101571<0180001235>600001234567:\x03"));
    ASSERT_TRUE(recusas.wait(10000));
    EXPECT_TRUE(detalhe.DBEdit4->text().isEmpty());
    leitor.Envia(QByteArray("\x02<34101571<0180001235>600001234566:\x03"));
    ASSERT_TRUE(lidos.wait(10000));
    EXPECT_EQ(detalhe.DBEdit7->text(), QStringLiteral("0157"));
    EXPECT_EQ(detalhe.DBEdit3->text(), QStringLiteral("000123"));
    EXPECT_EQ(detalhe.DBEdit4->text(), QString::fromLatin1(kLinha));
    EXPECT_EQ(detalhe.DBText1->text(), QStringLiteral("ITAU UNIBANCO"));
    EXPECT_EQ(detalhe.Cheque().codigoBarra, QString::fromLatin1(kLinha));
}

TEST_F(LeitorCmc7Test, APortThatCannotOpenSaysSo)
{
    LeitorCmc7 porta;
    ColunasLeitor colunas;
    colunas.porta = QStringLiteral("/dev/nao-existe-leitor");
    try {
        porta.Abre(ConfiguracaoLeitor(colunas));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!")));
    }
}

TEST_F(LeitorNoEditor, TheStationsReaderRowDecidesWhereTheLineComesFrom)
{
    LeitorFalso leitor;
    ASSERT_TRUE(leitor.Ok());
    const QString estacao = NomeComputadorCliente().toUpper();
    struct Caso {
        const char* nome;
        QVariant usaLeitor;   // UTILIZA_LEITOR_CHEQUE
        const char* tipo;     // the row's TIPO_LEITOR; nullptr: no row
        QString porta;
        bool bancoDigitado, linhaDigitada, botaoLinha, portaAberta;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no reader in use: everything typed", QVariant(0), "S", leitor.Caminho(), true, true, true, false, nullptr},
        {"reader in use, no row for the station", QVariant(1), nullptr, QString(), false, false, true, false, nullptr},
        {"a reader that types into the code field", QVariant(1), "L", QString(), false, true, false, false, nullptr},
        {"a serial reader on the station's port", QVariant(1), "S", leitor.Caminho(), false, false, true, true, nullptr},
        {"a serial reader whose port does not open", QVariant(1), "S", QStringLiteral("/dev/nao-existe-leitor"), false, true,
         false, false, "Problemas ao abrir conexão com o leitor de CodBar!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(QStringLiteral("DELETE FROM TORKA_PCP.PARAMETRO_BALANCA"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET UTILIZA_LEITOR_CHEQUE = %1").arg(c.usaLeitor.toInt()));
        if (c.tipo)
            Executa(QStringLiteral("INSERT INTO TORKA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, "
                                   "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, TIPO_LEITOR) VALUES (1, '%1', '%2', 9600, 8, '%3')")
                        .arg(estacao, c.porta, QString::fromLatin1(c.tipo)));
        if (c.mensagem)
            dialogs.ExpectMessage(std::nullopt);
        ChequeRecebido vazio;
        TF_Recebimento_Titulo_Cheque_Detalhe detalhe(vazio);
        EXPECT_EQ(!detalhe.DBEdit1->isReadOnly(), c.bancoDigitado);
        EXPECT_EQ(!detalhe.DBEdit3->isReadOnly(), c.bancoDigitado);
        EXPECT_EQ(!detalhe.DBEdit4->isReadOnly(), c.linhaDigitada);
        EXPECT_EQ(detalhe.findChild<ui::SpeedButton*>(QStringLiteral("B_CodigoBarra"))->isEnabled(), c.botaoLinha);
        EXPECT_EQ(detalhe.Leitor() != nullptr && detalhe.Leitor()->Aberto(), c.portaAberta);
        EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
        if (c.portaAberta) {
            QSignalSpy lidos(detalhe.Leitor(), &LeitorCmc7::ChequeLido);
            leitor.Envia(QByteArray("\x02<34101571<0180001235>600001234566:\x03"));
            ASSERT_TRUE(lidos.wait(10000));
            EXPECT_EQ(detalhe.DBEdit3->text(), QStringLiteral("000123"));
            EXPECT_EQ(detalhe.DBEdit2->text(), QStringLiteral("123456"));
        }
    }
}

// With a serial reader in use the editor shows "Configurar" and the connection light: lit
// on the station's port; "Configurar" on a port that does not open puts it out without an
// error box, and back on the reader's port it is lit again and the reader reads.
TEST_F(LeitorNoEditor, ThePortButtonAndTheLightFollowTheConnection)
{
    LeitorFalso leitor;
    ASSERT_TRUE(leitor.Ok());
    const QString estacao = NomeComputadorCliente().toUpper();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET UTILIZA_LEITOR_CHEQUE = 1"));
    Executa(QStringLiteral("INSERT INTO TORKA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, "
                           "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, TIPO_LEITOR) VALUES (1, '%1', '%2', 9600, 8, 'S')")
                .arg(estacao, leitor.Caminho()));
    ChequeRecebido vazio;
    TF_Recebimento_Titulo_Cheque_Detalhe detalhe(vazio);
    detalhe.show();
    auto* porta = detalhe.findChild<ui::SpeedButton*>(QStringLiteral("B_Porta"));
    auto* luz = detalhe.findChild<QWidget*>(QStringLiteral("ComLed1"));
    ASSERT_TRUE(porta && luz);
    EXPECT_TRUE(porta->isVisible());
    EXPECT_TRUE(luz->isVisible());
    EXPECT_TRUE(detalhe.LuzAcesa());
    EXPECT_EQ(luz->toolTip(), QStringLiteral("Leitor Ativado"));
    const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!pasta.isEmpty())
        detalhe.grab().toImage().save(pasta + QStringLiteral("/recebimento-cheque-detalhe-leitor.png"));

    const auto configura = [&](const QString& caminho) {
        dialogs.ExpectModal(QStringLiteral("F_ConfiguraPortaSerial"), [caminho](ui::Form& form) {
            auto& dialogo = static_cast<devices::SerialSettingsDialog&>(form);
            dialogo.CB_Porta->setCurrentText(caminho);
            dialogo.B_OK->Click();
        });
        porta->Click();
        EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(QLatin1Char('\n')).toStdString();
    };
    configura(QStringLiteral("/dev/nao-existe-leitor"));
    EXPECT_FALSE(detalhe.LuzAcesa());
    EXPECT_EQ(luz->toolTip(), QStringLiteral("Leitor Desativado"));
    configura(leitor.Caminho());
    EXPECT_TRUE(detalhe.LuzAcesa());
    EXPECT_EQ(luz->toolTip(), QStringLiteral("Leitor Ativado"));
    EXPECT_EQ(detalhe.Leitor()->Configuracao().BaudRate, 9600);
    QSignalSpy lidos(detalhe.Leitor(), &LeitorCmc7::ChequeLido);
    leitor.Envia(QByteArray("\x02<34101571<0180001235>600001234566:\x03"));
    ASSERT_TRUE(lidos.wait(10000));
    EXPECT_EQ(detalhe.DBEdit3->text(), QStringLiteral("000123"));

    // Without a reader in use neither is shown.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET UTILIZA_LEITOR_CHEQUE = 0"));
    TF_Recebimento_Titulo_Cheque_Detalhe semLeitor(vazio);
    semLeitor.show();
    EXPECT_FALSE(semLeitor.findChild<QWidget*>(QStringLiteral("B_Porta"))->isVisible());
    EXPECT_FALSE(semLeitor.findChild<QWidget*>(QStringLiteral("ComLed1"))->isVisible());
}

} // namespace
} // namespace torka::receivables::testing
