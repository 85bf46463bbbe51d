// The exits of the line value, the line discount and the ICMS base on an item of 1,000.00 with
// taxed ICMS (12%), IPI (10%) and PIS/COFINS: a change clears the value boxes it feeds and
// recomputes them; a box the user ticks after a change survives a later exit without one.
#include "purchasing/invoices/items/SaidasValorItem.h"

#include "purchasing/invoices/taxes/Arredondamento.h"
#include "purchasing/invoices/taxes/TributosFixture.h"

#include <gtest/gtest.h>

using namespace torka::purchasing;
using namespace torka::purchasing::items;
using taxes::Liberacao;
using taxes::teste::R;

namespace {

// The item with its ICMS value released and typed by the user.
taxes::EntradaTributos ComIcmsDigitado(double valor)
{
    taxes::EntradaTributos e = taxes::teste::ItemComum();
    e.item.Libera(Liberacao::ValorIcms, true);
    e.item.VALOR_ICMS_NFE = R(valor);
    return e;
}

} // namespace

TEST(SaidasValorItem, ValorMudadoSoltaOValorDoIcmsERecalcula)
{
    taxes::EntradaTributos e = ComIcmsDigitado(99);
    SnapshotsItem snapshots{0, 1000, 0};
    e.item.VALOR_MERCADORIA = R(1200);
    const auto r = SaiDoValor(e, SaidaValor::ValorMercadoria, 1200, snapshots);
    ASSERT_FALSE(r.recusa);
    EXPECT_FALSE(r.item.Liberado(Liberacao::ValorIcms));
    EXPECT_GT(r.item.BASE_CALCULO_ICMS, R(0));
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, taxes::Percentual(r.item.BASE_CALCULO_ICMS, 12));
    EXPECT_FALSE(r.tela.CaixaDe(taxes::Caixa::LiberaValorIcms).marcada);
    EXPECT_EQ(snapshots.valorTotal, 1200);
}

TEST(SaidasValorItem, CaixaMarcadaDepoisDaMudancaSobreviveAOutraSaida)
{
    for (const SaidaValor saida : {SaidaValor::ValorMercadoria, SaidaValor::PercentualDesconto, SaidaValor::BaseIcms}) {
        taxes::EntradaTributos e = ComIcmsDigitado(99);
        SnapshotsItem snapshots{0, 1000, 0};
        const double novo = saida == SaidaValor::ValorMercadoria ? 1200 : saida == SaidaValor::BaseIcms ? 800 : 5;
        auto r = SaiDoValor(e, saida, novo, snapshots);
        ASSERT_FALSE(r.recusa);
        ASSERT_FALSE(r.item.Liberado(Liberacao::ValorIcms));

        // The user releases the ICMS value again and types it; leaving the field once more
        // without a new change keeps both.
        e.item = r.item;
        e.item.Libera(Liberacao::ValorIcms, true);
        e.item.VALOR_ICMS_NFE = R(150);
        r = SaiDoValor(e, saida, novo, snapshots);
        ASSERT_FALSE(r.recusa);
        EXPECT_TRUE(r.item.Liberado(Liberacao::ValorIcms)) << static_cast<int>(saida);
        EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(150)) << static_cast<int>(saida);
    }
}

TEST(SaidasValorItem, BaseMudadaSoltaSoOValorDoIcms)
{
    taxes::EntradaTributos e = ComIcmsDigitado(99);
    e.item.Libera(Liberacao::ValorIpi, true);
    e.item.VALOR_IPI_NFE = R(7);
    e.item.BASE_CALCULO_ICMS = R(500);
    SnapshotsItem snapshots{0, 1000, 0};
    const auto r = SaiDoValor(e, SaidaValor::BaseIcms, 500, snapshots);
    ASSERT_FALSE(r.recusa);
    EXPECT_FALSE(r.item.Liberado(Liberacao::ValorIcms));
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(60));
    EXPECT_TRUE(r.item.Liberado(Liberacao::ValorIpi));
    EXPECT_EQ(r.item.VALOR_IPI_NFE, R(7));
    EXPECT_EQ(snapshots.base, 500);
}

TEST(SaidasValorItem, DescontoMudadoSoltaTambemOIpi)
{
    taxes::EntradaTributos e = ComIcmsDigitado(99);
    e.item.Libera(Liberacao::ValorIpi, true);
    e.item.VALOR_IPI_NFE = R(7);
    SnapshotsItem snapshots{0, 1000, 0};
    const auto r = SaiDoValor(e, SaidaValor::PercentualDesconto, 10, snapshots);
    ASSERT_FALSE(r.recusa);
    EXPECT_FALSE(r.item.Liberado(Liberacao::ValorIpi));
    EXPECT_EQ(r.item.VALOR_IPI_NFE, taxes::Percentual(r.item.BASE_CALCULO_IPI, 10));
    EXPECT_GT(r.item.BASE_CALCULO_IPI, R(0));
}

TEST(SaidasValorItem, SemMudancaNadaSeSolta)
{
    taxes::EntradaTributos e = ComIcmsDigitado(99);
    SnapshotsItem snapshots{0, 1000, 0};
    const auto r = SaiDoValor(e, SaidaValor::ValorMercadoria, 1000, snapshots);
    ASSERT_FALSE(r.recusa);
    EXPECT_TRUE(r.item.Liberado(Liberacao::ValorIcms));
    EXPECT_EQ(r.item.VALOR_ICMS_NFE, R(99));
}
