// CF-e SAT coupons from the kit-mode manager, through TSAT against the SAT server's
// stand-in on the loopback: the send answered 06000, the cancellation 07000 (and a refusal
// rolled back), the resend of a coupon the SAT does not know.
#include "../SatFixture.h"

#include "edoc/kit/nfce/CuponsKit.h"

#include <QTextEdit>

namespace torka::edoc::testing {
namespace {

class CuponsKitSatTest : public SatTest {
protected:
    QTextEdit fita;
    TFormaEmissao normal;
};

TEST_F(CuponsKitSatTest, SendAndCancelThroughTheSat)
{
    ServidorManagerTeste servidor(kCookieSat, false, kRegrasSat);
    DefinePortaSat(servidor.port());
    kit::CuponsKit kit;
    // 06000: issued.
    EXPECT_EQ(kit.EnviarCFeSAT(1001, &fita, normal, TTipoEnvio::TeCFE).situacao, QStringLiteral("A"));
    EXPECT_EQ(Situacao(1001), QStringLiteral("A"));
    EXPECT_TRUE(fita.toPlainText().contains(QStringLiteral("Autorizado o uso da CFe")));
    EXPECT_EQ(Posts(servidor, QStringLiteral("/ManagerAPIWeb/nfce/envia")).size(), 1);

    // 07000: cancelled, the justification kept on the coupon.
    kit.CancelarCFe(1004, kChaveSat, QStringLiteral("Cliente desistiu"), &fita, QStringLiteral("ANA"), TTipoEnvio::TeCFE);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || '|' || CANCELAMENTO_MOTIVO FROM TORKA_PDV.CUPOM "
                                                 "WHERE ID_CUPOM = 1004")),
              QStringLiteral("C|Cliente desistiu"));
    EXPECT_TRUE(fita.toPlainText().contains(QStringLiteral("Evento Registrado e Vinculado a CFe!")));

    // A coupon the SAT does not know, left in process: back in typing and sent once.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 1006"));
    EXPECT_TRUE(kit.ReenviarCFe(1006, &fita, normal, QStringLiteral("ANA"), TTipoEnvio::TeCFE));
    EXPECT_EQ(Situacao(1006), QStringLiteral("A"));
    EXPECT_EQ(Posts(servidor, QStringLiteral("/ManagerAPIWeb/nfce/envia")).size(), 2);
}

TEST_F(CuponsKitSatTest, ARefusedCancellationIsRolledBack)
{
    ManagerEmProcesso manager(kCookieSat, kRegrasSat);
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/cancela"), QString(),
                     LeDadoManager(QStringLiteral("sat/cancela_07002.txt")));
    kit::CuponsKit kit;
    kit.transporteSat = manager.Transporte();
    kit.CancelarCFe(1004, kChaveSat, QStringLiteral("Cliente desistiu"), &fita, QStringLiteral("ANA"), TTipoEnvio::TeCFE);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || NVL(CANCELAMENTO_MOTIVO, '-') FROM TORKA_PDV.CUPOM "
                                                 "WHERE ID_CUPOM = 1004")),
              QStringLiteral("A-"));
    EXPECT_TRUE(fita.toPlainText().contains(QStringLiteral("07002")));
}

} // namespace
} // namespace torka::edoc::testing
