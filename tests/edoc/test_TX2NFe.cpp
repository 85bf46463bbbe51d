// The NF-e block's checks, e-mail lines and CSRT hash.
#include "EdocFixture.h"

#include "edoc/server/nfe/TX2NFe.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {
namespace {

using testing::EdocTest;

TEST(TX2NFe, PersonIssuerSeriesAndCsrtHash)
{
    const std::pair<const char*, bool> series[] = {{"919", false}, {"920", true}, {"969", true}, {"970", false}, {"1", false}};
    for (const auto& [serie, aceita] : series) {
        if (aceita)
            EXPECT_NO_THROW(validarSerieEmitentePF(QString::fromLatin1(serie), true)) << serie;
        else
            EXPECT_THROW(validarSerieEmitentePF(QString::fromLatin1(serie), true), Exception) << serie;
        EXPECT_NO_THROW(validarSerieEmitentePF(QString::fromLatin1(serie), false)) << "a company uses any series";
    }
    try {
        validarSerieEmitentePF(QStringLiteral("1"), true);
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! Série 1 não permitida para emitente Pessoa Física. Para este tipo de "
                                              "emitente utilize série entre 920 e 969"));
    }
    // The example of the published technical note on the technical responsible.
    EXPECT_EQ(hashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                       QStringLiteral("41180678393592000146558900000006041028190697")),
              QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw="));
}

TEST(TX2NFe, OnlyOneAddressOnOneLineBecomesAnEmailLine)
{
    const std::pair<const char*, bool> casos[] = {
        {"cliente@exemplo.com.br", true}, {"a.b+c@d.io", true},       {"sem-arroba.com", false},
        {"a@b", false},                   {"a@b.com\nAnexaPDF=0", false}, {"a@b.com,c@d.com", false},
        {"a b@c.com", false},             {"", false},
    };
    for (const auto& [email, valido] : casos)
        EXPECT_EQ(EmailValidoTX2(QString::fromLatin1(email)), valido) << email;
}

class EmailNFeTest : public EdocTest {};

TEST_F(EmailNFeTest, RecipientAndCarrierAddressesAndTheCarrierRule)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CODIGO_ENTIDADE = 300 WHERE ID_NOTA_FISCAL = 7001"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CODIGO_ENTIDADE = 301, SEQUENCIAL_TRANSPORTADORA = 9 "
                                   "WHERE ID_NOTA_FISCAL = 7003"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE) VALUES (9, 400)"));
    const char* const linhas[][2] = {{"300", "fiscal@cliente.com.br"}, {"300", "x@y.com\nAnexaPDF=0"}, {"300", "compras@cliente.com.br"},
                                     {"400", "frota@transp.com.br"}};
    int id = 1;
    for (const auto& [entidade, email] : linhas)
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                                       "VALUES (%1, %2, '%3', 'FA')")
                            .arg(id++)
                            .arg(QString::fromLatin1(entidade), QString::fromLatin1(email)));
    QStringList a;
    adicionarEmailTX2(7001, a);
    EXPECT_EQ(a, (QStringList{QStringLiteral("EmailDestinatario=fiscal@cliente.com.br,compras@cliente.com.br"),
                              QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : 1"),
                              QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "),
                              QStringLiteral("AnexaPDF=1")}));
    QStringList b;
    adicionarEmailTX2(7003, b);
    EXPECT_EQ(b.value(0), QStringLiteral("EmailDestinatario=frota@transp.com.br")) << "only the carrier has addresses";
    QStringList c;
    adicionarEmailTX2(7004, c);
    EXPECT_TRUE(c.isEmpty());

    EXPECT_NO_THROW(validarRegraTransportadora(7001));
    try {
        validarRegraTransportadora(1);
        ADD_FAILURE() << "a missing note passes the carrier rule";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Problemas na Validação\r"))) << e.Message().toStdString();
    }
}

} // namespace
} // namespace torka::edoc
