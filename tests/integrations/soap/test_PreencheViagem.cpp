// The trip of a load as its four statements fill it: header, deliveries grouped
// by place or client in loading order, their invoices and items, the sums with
// one decimal place, the transshipment loads and a load without header.
#include "MonitoramentoFixture.h"

#include "core/U_TORKA.h"
#include "integrations/soap/U_IntegracaoMonitoramento.h"
#include "platform/net/soap/SoapRegistry.h"
#include "platform/values/Format.h"

using namespace torka;
using namespace torka::net::soap;
using namespace torka::integrations::soap;
using namespace torka::test::soap;

namespace {

std::unique_ptr<SoapObject> Viagem(double romaneio)
{
    auto viagem = std::make_unique<SoapObject>(GlobalRegistry().Class(kRavexNsModelo, "Viagem"));
    PreencheViagemMonitoramento(*viagem, romaneio);
    return viagem;
}

QString Dec(const SoapObject& o, std::string_view field)
{
    const Decimal* d = o.DecimalValue(field);
    return d ? d->text() : QStringLiteral("(none)");
}

QString Data(const SoapObject& o, std::string_view field)
{
    const XsDateTime* d = o.DateTime(field);
    return d ? WriteDateTime(*d) : QStringLiteral("(none)");
}

class PreencheViagem : public MonitoramentoTeste {};

} // namespace

TEST_F(PreencheViagem, TheHeaderComesFromTheLoadItsCompanyRegionDriverAndWeighing)
{
    const auto v = Viagem(500);
    EXPECT_EQ(v->String("Identificador"), QStringLiteral("500"));
    for (const char* zero : {"IdCliente", "IdEmbarcador", "IdUnidade", "IdCooperativa", "ViagemPrioritaria"})
        EXPECT_TRUE(v->IsPresent(zero) && v->Int(zero) == 0) << zero;
    EXPECT_EQ(v->String("CNPJUnidade"), QStringLiteral("11222333000181"));
    EXPECT_EQ(v->Int("IdTransportadora"), 33);
    EXPECT_EQ(v->String("CodigoOrigem"), QStringLiteral("5002704"));
    EXPECT_EQ(v->String("CodigoDestino"), QStringLiteral("7"));
    EXPECT_EQ(v->String("Destino"), QStringLiteral("CAMPO GRANDE"));
    for (const char* branco : {"Origem", "Produto", "Observacoes"})
        EXPECT_EQ(v->String(branco), QStringLiteral(" ")) << branco;
    EXPECT_EQ(v->Int("TemperaturaMinima"), -18);
    EXPECT_EQ(v->Int("TemperaturaMaxima"), -12);
    EXPECT_EQ(v->String("Motorista"), QStringLiteral("JOSE MOTORISTA"));
    EXPECT_EQ(v->String("FoneMotorista"), QStringLiteral("67999990000"));
    EXPECT_EQ(v->String("Placa"), QStringLiteral("ABC1D23"));
    EXPECT_EQ(v->String("Tipo"), QStringLiteral("REFRIGERADA"));
    EXPECT_EQ(Dec(*v, "Peso"), QStringLiteral("15230.5"));
    EXPECT_EQ(Dec(*v, "Cubagem"), QStringLiteral("0"));
    // What no statement fills stays unset.
    for (const char* unset : {"NumeroOrdemCarregamento", "QtdCaixas", "PossuiOrdemEspecial", "InicioCarregamento"})
        EXPECT_FALSE(v->IsPresent(unset)) << unset;
    // The latest delivery date of all the rows (an order without one counts its invoice's exit), as UTC, unconverted.
    EXPECT_EQ(Data(*v, "EstimativaInicio"), QStringLiteral("2026-12-20T08:00:00Z"));
    EXPECT_EQ(Data(*v, "EstimativaFim"), QStringLiteral("2026-12-20T08:00:00Z"));
    // 100.04 + 200.03 + 0.04 + 50 is 350.11; the invoice of the order without representative is not sent.
    EXPECT_EQ(Dec(*v, "Valor"), QStringLiteral("350.1"));
    EXPECT_EQ(formatSettings().decimalSeparator, u',');  // the process's settings untouched
}

TEST_F(PreencheViagem, DeliveriesAreGroupedByPlaceOrClientInLoadingOrderWithTheirInvoices)
{
    const auto v = Viagem(500);
    const ObjectList& entregas = v->Objects("Entregas");
    ASSERT_EQ(entregas.size(), 3u);
    struct Esperada {
        int sequencia;
        const char* codigo;
        const char* referencia;
        const char* endereco;
        const char* cidade;
        const char* latitude;
        std::size_t notas;
        const char* valor;
        const char* peso;
    };
    const Esperada esperadas[] = {
        {1, "99888777000166", "MERCADO BOM PRECO LTDA", "RUA A 10", "DOURADOS", "-22.2211", 1, "50.0", "5.0"},
        {2, "LOJA-02", "MERCADO BOM PRECO LTDA", "RUA C 30", "DOURADOS", "-22.23", 3, "300.1", "30.3"},
        {3, "55444333000122", "ACOUGUE SUL", "AV B 200", "PONTA PORA", "0", 0, "0.0", "0.0"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SoapObject& e = *entregas[i];
        const Esperada& x = esperadas[i];
        EXPECT_EQ(e.Int("Sequencia"), x.sequencia);
        EXPECT_EQ(e.String("Codigo"), QString::fromUtf8(x.codigo));
        EXPECT_EQ(e.String("Referencia"), QString::fromUtf8(x.referencia));
        EXPECT_EQ(e.String("Endereco"), QString::fromUtf8(x.endereco));
        EXPECT_EQ(e.String("Cidade"), QString::fromUtf8(x.cidade));
        EXPECT_EQ(Dec(e, "Latitude"), QString::fromUtf8(x.latitude));
        EXPECT_EQ(e.Objects("NotasFiscais").size(), x.notas);
        EXPECT_TRUE(e.IsPresent("NotasFiscais"));
        EXPECT_EQ(Dec(e, "Valor"), QString::fromUtf8(x.valor));
        EXPECT_EQ(Dec(e, "Peso"), QString::fromUtf8(x.peso));
        EXPECT_EQ(Data(e, "EstimativaInicio"), QStringLiteral("2026-12-20T08:00:00Z"));
    }
    const SoapObject& nota = *entregas[1]->Objects("NotasFiscais").at(0);
    EXPECT_EQ(nota.Int("Sequencia"), 2);
    EXPECT_EQ(nota.String("Numero"), QStringLiteral("1234"));
    EXPECT_EQ(nota.Int("Serie"), 1);
    EXPECT_EQ(nota.String("TipoOperacao"), QStringLiteral("E"));
    EXPECT_EQ(nota.String("Referencia"), QStringLiteral("MERCADO BOM PRECO LTDA"));
    EXPECT_EQ(Data(nota, "EstimativaFim"), QStringLiteral("2026-12-20T08:00:00Z"));
    EXPECT_EQ(Dec(nota, "Peso"), QStringLiteral("10.11"));
    EXPECT_EQ(Dec(nota, "PesoLiquido"), QStringLiteral("9.5"));
    EXPECT_EQ(Dec(nota, "Valor"), QStringLiteral("100.04"));
    EXPECT_EQ(nota.String("Observacoes"), QStringLiteral("CORPO ADICIONAIS"));
    EXPECT_EQ(nota.String("CodigoVendedor"), QStringLiteral("50"));
    EXPECT_EQ(nota.String("NomeVendedor"), QStringLiteral("REPRESENTACOES OESTE"));
    EXPECT_EQ(nota.String("FoneVendedor"), QStringLiteral("6733334444"));
    EXPECT_EQ(nota.String("EmailVendedor"), QStringLiteral("oeste@example.com"));
    EXPECT_EQ(nota.String("NomeGerente"), QStringLiteral(" "));
    EXPECT_EQ(nota.Int("DivisaoEmpresarial"), 1);
    EXPECT_FALSE(nota.IsPresent("NumeroPedido"));
    // The client's own delivery (the order without place): the estimate of its own rows.
    const SoapObject& propria = *entregas[0]->Objects("NotasFiscais").at(0);
    EXPECT_EQ(propria.String("Numero"), QStringLiteral("1240"));
    EXPECT_EQ(Data(propria, "EstimativaInicio"), QStringLiteral("2026-12-18T09:00:00Z"));
}

TEST_F(PreencheViagem, ItemsTakeTheirBatchesOrTheShippedWeight)
{
    const auto v = Viagem(500);
    const ObjectList& itens = v->Objects("Entregas").at(1)->Objects("NotasFiscais").at(0)->Objects("Itens");
    ASSERT_EQ(itens.size(), 2u);  // the item of another state is left out
    const SoapObject& picanha = *itens[0];
    EXPECT_EQ(picanha.Int("Sequencia"), 1);
    EXPECT_EQ(picanha.String("Codigo"), QStringLiteral("P300"));
    EXPECT_EQ(picanha.String("Descricao"), QStringLiteral("PICANHA"));
    EXPECT_EQ(picanha.String("Unidade"), QStringLiteral("QUILOGRAMA"));
    EXPECT_EQ(Dec(picanha, "Quantidade"), QStringLiteral("10"));
    EXPECT_EQ(Dec(picanha, "ValorUnitario"), QStringLiteral("55.5"));
    EXPECT_EQ(Dec(picanha, "PesoUnitario"), QStringLiteral("10"));
    EXPECT_EQ(Dec(picanha, "PesoTotalLiquido"), QStringLiteral("10"));
    // The batches' weights (10.2 + 5.1) plus their tare (0.3; the empty one adds nothing).
    EXPECT_EQ(Dec(picanha, "PesoTotalBruto"), QStringLiteral("15.6"));
    EXPECT_EQ(picanha.String("Lote"), QStringLiteral(" "));
    EXPECT_EQ(Data(picanha, "FabricadoEm"), QStringLiteral("2026-11-28T00:00:00Z"));
    EXPECT_EQ(Data(picanha, "ValidoAte"), QStringLiteral("2099-02-15T00:00:00Z"));
    EXPECT_EQ(picanha.Int("DiasValidade"), static_cast<qint32>(Trunc(DateTime::fromDate(2099, 2, 15) - DataServidor())));

    const SoapObject& costela = *itens[1];
    EXPECT_EQ(costela.Int("Sequencia"), 2);
    EXPECT_EQ(costela.String("Unidade"), QStringLiteral("CAIXA"));  // the product's unit
    EXPECT_EQ(Dec(costela, "PesoTotalBruto"), QStringLiteral("22.75"));  // shipped by gross weight
    EXPECT_EQ(Data(costela, "FabricadoEm"), QStringLiteral("1899-12-30T00:00:00Z"));
    EXPECT_EQ(Data(costela, "ValidoAte"), QStringLiteral("1899-12-30T00:00:00Z"));
}

TEST_F(PreencheViagem, ALoadWithTransshipmentLoadsIsRepresentedByThem)
{
    const auto v = Viagem(600);
    EXPECT_EQ(v->String("Identificador"), QStringLiteral("600"));
    EXPECT_EQ(Dec(*v, "Peso"), QStringLiteral("0"));  // no weighing
    EXPECT_EQ(v->String("Motorista"), QString());
    const ObjectList& entregas = v->Objects("Entregas");
    ASSERT_EQ(entregas.size(), 2u);
    EXPECT_EQ(entregas[0]->Objects("NotasFiscais").at(0)->String("Numero"), QStringLiteral("1261"));
    EXPECT_EQ(entregas[1]->Objects("NotasFiscais").at(0)->String("Numero"), QStringLiteral("1262"));
    EXPECT_EQ(Dec(*v, "Valor"), QStringLiteral("25.0"));
}

TEST_F(PreencheViagem, ALoadWithoutHeaderGivesAnEmptyTripAndAnInvoiceWrapsItsItemSequenceAt256)
{
    const auto vazia = Viagem(700);
    for (int i = 0; i < static_cast<int>(vazia->type().fields().size()); ++i)
        EXPECT_EQ(vazia->presenceAt(i), Presence::Absent) << std::string(vazia->type().fields()[static_cast<std::size_t>(i)].name);

    QString script;
    for (int i = 0; i < 257; ++i)
        script += QStringLiteral("INSERT INTO torka_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
                             "sequencial_produto, quantidade, valor_unitario, peso, unidade_medida, situacao) "
                             "VALUES (%1, 1010, 301, 1, 1, 1, NULL, 'I');").arg(100 + i);
    banco.exec(script);
    const auto v = Viagem(500);
    const ObjectList& itens = v->Objects("Entregas").at(0)->Objects("NotasFiscais").at(0)->Objects("Itens");
    ASSERT_EQ(itens.size(), 257u);
    EXPECT_EQ(itens[254]->Int("Sequencia"), 255);
    EXPECT_EQ(itens[255]->Int("Sequencia"), 0);
    EXPECT_EQ(itens[256]->Int("Sequencia"), 1);
}
