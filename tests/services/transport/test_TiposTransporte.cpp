// The telling message types of the transport service, each written to its
// golden XML (compared after canonicalisation) and read back: nested parties
// and trailers, the two EAN codes, the two result centres, a load record with
// two fields, a CT-e with its transport modes inside an insurance registration,
// the order of the passage ports and a 64-bit air waybill number.
#include "services/transport/RegistroTransporteTeste.h"

#include "platform/net/XmlCanonico.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::net::soap;
using namespace torka::test;
using namespace torka::test::transporte;

namespace {

constexpr std::string_view kCTe = "Dominio.ObjetosDeValor.Embarcador.CTe";
constexpr std::string_view kFrota = "Dominio.ObjetosDeValor.Embarcador.Frota";
constexpr std::string_view kPessoas = "Dominio.ObjetosDeValor.Embarcador.Pessoas";

std::unique_ptr<SoapObject> Novo(std::string_view ns, std::string_view wireName)
{
    return std::make_unique<SoapObject>(RegistroTransporte::Get().Class(ns, wireName));
}

// Written as the golden file says, and read back into the same reply.
void ConfereGolden(std::unique_ptr<SoapObject> object, const char* golden)
{
    const std::string expected = XmlCanonico(Golden(QString::fromUtf8(golden))).toStdString();
    EXPECT_EQ(XmlCanonico(Envelope(*object)).toStdString(), expected) << golden;
    const RegistroTransporte& r = RegistroTransporte::Get();
    QByteArray written;
    auto back = r.RoundTrip(std::move(object), &written);
    ASSERT_NE(back, nullptr) << golden;
    EXPECT_EQ(XmlCanonico(Envelope(*back)).toStdString(), expected) << golden;
    EXPECT_EQ(r.Reply(std::move(back)), written) << golden;
}

// A vehicle with a chain of `depth` trailers, each the only trailer of the one above.
std::unique_ptr<SoapObject> VeiculoComReboques(int depth)
{
    auto top = Novo(kFrota, "Veiculo");
    top->Set("Placa", QStringLiteral("ABC1D23"));
    top->SetEnum("TipoVeiculo", QStringLiteral("Tracao"));
    SoapObject* holder = top.get();
    for (int level = 1; level <= depth; ++level) {
        SoapObject& trailer = holder->New("Reboques");
        trailer.Set("OrdemReboque", level);
        trailer.Set("Placa", QStringLiteral("REB%1").arg(level));
        trailer.SetEnum("TipoVeiculo", QStringLiteral("Reboque"));
        holder = &trailer;
    }
    return top;
}

} // namespace

TEST(TiposTransporte, APersonsBankDataNestTwice)
{
    auto pessoa = Novo(kPessoas, "Pessoa");
    pessoa->Set("CPFCNPJ", QStringLiteral("12345678000195"));
    pessoa->SetEnum("TipoPessoa", QStringLiteral("Juridica"));
    SoapObject& dados = pessoa->New("DadosBancarios");
    dados.Set("Agencia", QStringLiteral("0001"));
    SoapObject& banco = dados.New("Banco");
    banco.Set("CodigoBanco", QStringLiteral("341"));
    SoapObject& portador = dados.New("PortadorConta");
    portador.Set("RazaoSocial", QStringLiteral("João Conceição"));
    SoapObject& dadosPortador = portador.New("DadosBancarios");
    dadosPortador.Set("NumeroConta", QStringLiteral("98765-4"));
    dadosPortador.SetEnum("TipoContaBanco", QStringLiteral("Poupança"));
    dados.SetEnum("TipoContaBanco", QStringLiteral("Corrente"));
    ConfereGolden(std::move(pessoa), "pessoa_dados_bancarios.xml");
}

TEST(TiposTransporte, AVehicleWithTrailersThreeDeepAndAReplyDeeperThanTheLimitRefused)
{
    ConfereGolden(VeiculoComReboques(3), "veiculo_reboques.xml");

    // Each trailer is two elements (Reboques, Veiculo) below the one above it.
    const RegistroTransporte& r = RegistroTransporte::Get();
    const MessageClass& veiculo = r.Class(kFrota, "Veiculo");
    const QByteArray deep = r.Reply(VeiculoComReboques(40));
    EXPECT_NO_THROW(r.Read(veiculo, deep, ReadLimits{100}));
    try {
        r.Read(veiculo, deep);
        FAIL() << "a reply 80 levels deep was read";
    } catch (const SoapTransportError& e) {
        EXPECT_EQ(e.kind(), SoapTransportError::Kind::Reply);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("transporte"))) << e.Message().toStdString();
    }
}

TEST(TiposTransporte, AProductCarriesBothEanCodes)
{
    auto produto = Novo("Dominio.ObjetosDeValor.Embarcador.Pedido", "Produto");
    produto->Set("DescricaoProduto", QStringLiteral("Picanha maturada"));
    produto->Set("CodigocEAN", QStringLiteral("17891234567895"));
    produto->Set("CodigoProduto", QStringLiteral("PIC-01"));
    produto->Set("CodigoEAN", QStringLiteral("7891234567895"));
    produto->Set("CSTICMS", QStringLiteral("00"));
    produto->Set("Camada", Decimal::FromText(QStringLiteral("4")));
    ConfereGolden(std::move(produto), "produto_ean.xml");
}

TEST(TiposTransporte, TheTwoResultCentresAreKeptApart)
{
    // Equipment holds the finance result centre; a web-service CT-e the accounting one.
    auto equipamento = Novo(kFrota, "Equipamento");
    SoapObject& financeiro = equipamento->New("CentroResultado");
    financeiro.Set("Codigo", 12);
    financeiro.Set("Descricao", QStringLiteral("Frota própria"));
    EXPECT_THROW(financeiro.Set("Valor", Decimal::FromText(QStringLiteral("1"))), SoapError);
    equipamento->Set("Marca", QStringLiteral("Scania"));
    ConfereGolden(std::move(equipamento), "equipamento_centro_resultado.xml");

    auto cte = Novo("Dominio.ObjetosDeValor.WebService.CTe", "CTe");
    SoapObject& contabil = cte->New("CentroResultado");
    contabil.Set("CodigoIntegracao", QStringLiteral("CR-100"));
    contabil.Set("Valor", Decimal::FromText(QStringLiteral("1500.25")));
    EXPECT_THROW(contabil.Set("Codigo", 12), SoapError);
    ConfereGolden(std::move(cte), "cte_centro_resultado.xml");
}

TEST(TiposTransporte, ALoadRecordWithOnlyItsNumberAndProtocolWritesThoseTwo)
{
    auto carga = Novo("Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao");
    carga->Set("ProtocoloCarga", 4711);
    carga->Set("NumeroCarga", QStringLiteral("C-2026-0042"));
    ConfereGolden(std::move(carga), "carga_integracao_minima.xml");

    // A false or a zero assigned is written; a marked reference without an object is nil.
    auto outra = Novo("Dominio.ObjetosDeValor.WebService.Carga", "CargaIntegracao");
    outra->Set("FecharCargaAutomaticamente", false);
    outra->Set("NumeroPaletes", 0);
    outra->SetNil("Veiculo");
    outra->Set("ProtocoloCotacao", qint64(5000000000));
    ConfereGolden(std::move(outra), "carga_integracao_valores_vazios.xml");
}

namespace {

// A shipper CT-e with its road and air details, a waterway container and its lists.
std::unique_ptr<SoapObject> CTeComModais()
{
    auto cte = Novo(kCTe, "CTe");
    cte->Set("Chave", QStringLiteral("35261212345678000195570010000001231000001234"));
    cte->Set("Numero", 123);
    cte->SetEnum("TipoModal", QStringLiteral("Rodoviario"));
    SoapObject& container = cte->New("Containers");
    container.Set("NumeroContainer", QStringLiteral("MSCU1234567"));
    SoapObject& documento = container.New("Documentos");
    documento.SetEnum("TipoDocumento", QStringLiteral("NFe"));
    documento.Set("UnidadeMedidaRateada", Decimal::FromText(QStringLiteral("12.500")));
    SoapObject& aereo = cte->New("ModalAereo");
    aereo.Set("NumeroMinuta", qint64(9007199254740993));  // beyond 32 bits and beyond a double's precision
    aereo.New("Manuseios").SetEnum("InformacaoManuseio", QStringLiteral("Im99"));
    aereo.SetNil("ValorTarifa");
    SoapObject& rodoviario = cte->New("ModalRodoviario");
    rodoviario.Set("RNTRC", QStringLiteral("12345678"));
    rodoviario.New("Motoristas").Set("CPF", QStringLiteral("12345678909"));
    rodoviario.New("Veiculos").Set("Placa", QStringLiteral("ABC1D23"));
    rodoviario.Set("Lotacao", true);
    cte->New("ObservacoesContribuinte").Set("Texto", QStringLiteral("Carga refrigerada"));
    cte->New("ObservacoesGeral").Set("Campo", QStringLiteral("xObs"));
    return cte;
}

} // namespace

TEST(TiposTransporte, ACTeCarriesItsTransportModeDetails)
{
    ConfereGolden(CTeComModais(), "cte_modais.xml");
}

TEST(TiposTransporte, AnInsuranceRegistrationHoldsAWholeCTe)
{
    auto averbacao = Novo(kCTe, "DadosAverbacao");
    averbacao->Set("tentativasIntegracao", 2);
    averbacao->Set("ChaveCTe", QStringLiteral("35261212345678000195570010000001231000001234"));
    averbacao->Set("CTe", CTeComModais());
    averbacao->SetEnum("Forma", QStringLiteral("Provisoria"));
    ConfereGolden(std::move(averbacao), "dados_averbacao.xml");
}

TEST(TiposTransporte, TheModalInformationKeepsItsWireOrder)
{
    auto info = Novo(kCTe, "InformacaoModal");
    const char* portos[] = {"Um", "Dois", "Tres", "Quatro", "Cinco"};
    for (int i = 0; i < 5; ++i) {
        info->Set(std::string("PortoPassagem") + portos[i], i + 1);
        info->Set(std::string("CodigoDocumentacaoPortoPassagem") + portos[i], QStringLiteral("BR%1").arg(i + 1));
    }
    info->Set("Viagem", 88);
    info->Set("DescricaoViagem", QStringLiteral("Viagem 88N"));
    info->Set("PortoOrigem", 10);
    info->Set("PortoDestino", 20);
    ConfereGolden(std::move(info), "informacao_modal.xml");
}

TEST(TiposTransporte, AnAirWaybillNumberBeyond32BitsIsReadWhole)
{
    const RegistroTransporte& r = RegistroTransporte::Get();
    const MessageClass& aereo = r.Class(kCTe, "ModalAereo");
    for (const qint64 numero : {qint64(2147483648), qint64(-2147483649), std::numeric_limits<qint64>::max()}) {
        auto o = std::make_unique<SoapObject>(aereo);
        o->Set("NumeroMinuta", numero);
        const auto back = r.RoundTrip(std::move(o));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Long("NumeroMinuta"), numero);
    }
    // A nil number in a reply reads as present without a value.
    auto o = std::make_unique<SoapObject>(aereo);
    o->SetNil("NumeroMinuta");
    const auto back = r.RoundTrip(std::move(o));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsNil("NumeroMinuta"));
    EXPECT_EQ(back->Long("NumeroMinuta"), 0);
}

TEST(TiposTransporte, ABookingWritesEveryFieldInItsOwnOrder)
{
    auto detalhes = Novo("Dominio.ObjetosDeValor.WebService.Carga", "BookingContainerDetails");
    detalhes->Set("ContainerNumber", QStringLiteral("MSCU1234567"));
    detalhes->Set("EmptyGate", ReadDateTime(QStringLiteral("2026-12-18T08:00:00")));
    // The elements of the body's message, in the order written.
    QXmlStreamReader xml(Envelope(*detalhes));
    QStringList names;
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth == 4)
            names << xml.name().toString();
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("EmptyGate"), QStringLiteral("TerminalName"), QStringLiteral("ContainerAtCY"),
                                  QStringLiteral("ContainerNumber"), QStringLiteral("SealNumber"),
                                  QStringLiteral("EmptyGateInDestination")}));
}
