// The delivery places of a client: a new place takes the client code and its key as its code
// and is written in the entity's transaction; the web-map address carries the coordinates
// encoded inside its query; the receiving-hour choices.
#include "ClienteFixture.h"

#include "registry/entities/clients/LocaisEntregaCliente.h"

#include <QUrlQuery>

namespace torka::registry::testing {
namespace {

TEST_F(ClienteTest, LocalDeEntregaNovoGravadoNaTransacaoDaEntidade)
{
    Abre();
    Preenche();
    ASSERT_TRUE(cliente->GravaCliente()) << "the client row first, so the place finds its code";
    LocaisEntregaCliente locais;
    locais.Abre(Campo("CODIGO_CLIENTE").AsFloat());
    for (const char* endereco : {"RUA DA DOCA", "RUA DO PATIO"}) {
        locais.qryLocalEntrega.Append();
        // The postal code typed keeps its dash, the state is typed in capitals.
        locais.qryLocalEntrega.FieldByName(QStringLiteral("CEP")).SetText(QStringLiteral("01310100"));
        locais.qryLocalEntrega.FieldByName(QStringLiteral("UF")).SetText(QStringLiteral("sp"));
        EXPECT_EQ(locais.qryLocalEntrega.FieldByName(QStringLiteral("CEP")).AsString(), QStringLiteral("01310-100"));
        EXPECT_EQ(locais.qryLocalEntrega.FieldByName(QStringLiteral("UF")).AsString(), QStringLiteral("SP"));
        locais.qryLocalEntrega.FieldByName(QStringLiteral("ENDERECO")).SetAsString(QString::fromLatin1(endereco));
        locais.Grava();
    }
    const QString primeiro = locais.qryLocalEntrega.FieldByName(QStringLiteral("CODIGO_LOCAL")).AsString();
    EXPECT_EQ(primeiro, locais.qryLocalEntrega.FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).AsString());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.LOCAL_ENTREGA")), QStringLiteral("0"));
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) || ' ' || MIN(CODIGO_CLIENTE) FROM TORKA_FIN.LOCAL_ENTREGA WHERE "
                                   "CODIGO_LOCAL = TO_CHAR(SEQUENCIAL_LOCAL_ENTREGA)")),
              QStringLiteral("2 6600"));

    // Positioned on the place asked for, else on the last one.
    locais.qryLocalEntrega.First();
    const double codigo = locais.qryLocalEntrega.FieldByName(QStringLiteral("CODIGO_LOCAL")).AsFloat();
    locais.AtualizaGridLocalEntrega(6600, codigo);
    EXPECT_EQ(locais.qryLocalEntrega.FieldByName(QStringLiteral("ENDERECO")).AsString(), QStringLiteral("RUA DA DOCA"));
    locais.AtualizaGridLocalEntrega(6600, 99999);
    EXPECT_EQ(locais.qryLocalEntrega.FieldByName(QStringLiteral("ENDERECO")).AsString(), QStringLiteral("RUA DO PATIO"));
}

TEST(EnderecoMapa, CoordenadasCodificadasNaConsulta)
{
    const QUrl base(QStringLiteral("https://mapas.example.com"));
    EXPECT_FALSE(EnderecoMapa(base, QStringLiteral("   "), QStringLiteral("-46.65")).has_value());
    EXPECT_FALSE(EnderecoMapa(base, QStringLiteral("-23.56"), QString()).has_value());

    const auto url = EnderecoMapa(base, QStringLiteral("-23.56"), QStringLiteral("-46.65"));
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->toString(QUrl::FullyEncoded).toStdString(),
              "https://mapas.example.com/maps/search/?api=1&query=-23.56,-46.65");
    // A coordinate that carries query syntax stays inside the one query value, as typed.
    const auto hostil = EnderecoMapa(base, QStringLiteral("-23.56&api=2"), QStringLiteral("-46.65 #x"));
    ASSERT_TRUE(hostil.has_value());
    const QUrlQuery consulta(*hostil);
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("api")), QStringLiteral("1"));
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded), QStringLiteral("-23.56&api=2,-46.65 #x"));
    EXPECT_TRUE(hostil->fragment().isEmpty());
    EXPECT_EQ(hostil->host(), QStringLiteral("mapas.example.com"));
}

TEST_F(ClienteTest, HorariosDeRecebimentoDosClientes)
{
    EXPECT_EQ(HorariosRecebimento(), QStringList{QString()});
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.CLIENTE SET HORARIO_RECEBIMENTO = '14:00'"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, HORARIO_RECEBIMENTO) VALUES "
                                   "(501, 501, '07:00')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, HORARIO_RECEBIMENTO) VALUES "
                                   "(502, 502, '14:00')"));
    EXPECT_EQ(HorariosRecebimento(), (QStringList{QStringLiteral("07:00"), QStringLiteral("14:00")}));
}

} // namespace
} // namespace torka::registry::testing
