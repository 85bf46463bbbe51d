// The head-office network: the head office is the client whose own CNPJ is the head-office
// CNPJ, its branches are the other clients naming it; none without a head-office CNPJ.
#include "ClienteFixture.h"

#include "registry/entities/clients/RedeCliente.h"

namespace torka::registry::testing {
namespace {

QStringList Filiais(RedeCliente& rede)
{
    QStringList nomes;
    for (rede.qryFilial.First(); !rede.qryFilial.Eof(); rede.qryFilial.Next())
        nomes << rede.qryFilial.FieldByName(QStringLiteral("NOME")).AsString();
    return nomes;
}

TEST_F(ClienteTest, MatrizEFiliaisPeloCnpjDaMatriz)
{
    const QString matriz = QStringLiteral("11.222.333/0001-81");
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET CGC_MATRIZ = CGC WHERE ID_ENTIDADE = 500"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, CGC_MATRIZ) VALUES (6600, 600, "
                                   "'11.444.777/0001-61', '11.222.333/0001-81')"));
    RedeCliente rede;
    rede.Atualiza(matriz);
    ASSERT_FALSE(rede.qryMatriz.IsEmpty());
    EXPECT_EQ(rede.qryMatriz.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("ACOUGUE BOM CORTE LTDA"));
    EXPECT_EQ(Filiais(rede), QStringList{QStringLiteral("MERCADO CENTRAL LTDA")}) << "the head office itself left out";
    rede.Atualiza(QString());
    EXPECT_TRUE(rede.qryMatriz.IsEmpty());
    EXPECT_TRUE(Filiais(rede).isEmpty());
    // A head-office CNPJ with no client of its own: no head office and no branches.
    rede.Atualiza(QStringLiteral("11.444.777/0001-61"));
    EXPECT_TRUE(rede.qryMatriz.IsEmpty());
    EXPECT_TRUE(Filiais(rede).isEmpty());
}

} // namespace
} // namespace torka::registry::testing
