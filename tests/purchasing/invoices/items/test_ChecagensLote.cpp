// A lot row's checks in their order and the lot total against the item's stock quantity.
#include "purchasing/invoices/items/ChecagensLote.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::purchasing::items;

namespace {

LoteEmEdicao Completo(DateTime validade)
{
    LoteEmEdicao l;
    l.QUANTIDADE = 12.5;
    l.DATA_VALIDADE = validade;
    l.NUMERO_LOTE_FABRICA = QStringLiteral("L-2026-118");
    l.SEQUENCIAL_ITEM_ENTRADA = 4001;
    return l;
}

} // namespace

TEST(ChecagensLote, PrimeiraFalhaNaOrdemComSuaColuna)
{
    // The database's clock in the middle of a working day.
    const DateTime agora = DateTime::fromParts({2026, 12, 18, 10, 30});
    const DateTime hoje = DateTime::fromDate(2026, 12, 18);
    const DateTime amanha = DateTime::fromDate(2026, 12, 19);

    struct Caso {
        const char* nome;
        LoteEmEdicao lote;
        const char* mensagem;
        ColunaLote coluna;
    };
    LoteEmEdicao semNada;  // every field missing: the quantity is named first
    LoteEmEdicao semData = Completo(amanha);
    semData.DATA_VALIDADE.reset();
    semData.NUMERO_LOTE_FABRICA.clear();
    LoteEmEdicao semNumero = Completo(hoje);  // also of today: the number comes first
    semNumero.NUMERO_LOTE_FABRICA.clear();
    LoteEmEdicao semItem = Completo(amanha);
    semItem.SEQUENCIAL_ITEM_ENTRADA.reset();
    LoteEmEdicao negativo = Completo(amanha);
    negativo.QUANTIDADE = -1;

    const Caso casos[] = {
        {"nothing", semNada, "Quantidade do Lote não pode ser zero! ", ColunaLote::Quantidade},
        {"no date", semData, "Data de Validade não pode ser nula! ", ColunaLote::Validade},
        {"no number", semNumero, "Número do Lote não pode ser nulo! ", ColunaLote::LoteFabrica},
        {"valid today", Completo(hoje), "Data de Validade tem que ser maior que a Data Atual !", ColunaLote::Validade},
        {"valid until now", Completo(agora), "Data de Validade tem que ser maior que a Data Atual !", ColunaLote::Validade},
        {"no item", semItem, "Sequencial Item Entrada não pode ser nulo !", ColunaLote::Nenhuma},
        {"valid tomorrow", Completo(amanha), nullptr, ColunaLote::Nenhuma},
        {"a negative quantity is not zero", negativo, nullptr, ColunaLote::Nenhuma},
    };
    for (const Caso& c : casos) {
        const auto recusa = ChecaLote(c.lote, agora);
        if (!c.mensagem) {
            EXPECT_FALSE(recusa) << c.nome;
            continue;
        }
        ASSERT_TRUE(recusa) << c.nome;
        EXPECT_EQ(recusa->mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(recusa->coluna, c.coluna) << c.nome;
    }
}

TEST(ChecagensLote, TotalContraQuantidadeDeEstoque)
{
    // Three lots of 0.1, 0.2 and 9.7 make the 10 units of the item.
    const double total = 0.1 + 0.2 + 9.7;
    EXPECT_FALSE(ExcessoLote(total, 10));
    EXPECT_FALSE(DivergenciaLote(total, 10));

    EXPECT_EQ(ExcessoLote(10.0001, 10), QStringLiteral("Quantidade do Lote não pode ser maior que a Quantidade da Nota !"));
    EXPECT_FALSE(ExcessoLote(9.9999, 10));
    for (const double menosOuMais : {9.9999, 10.0001, 0.0})
        EXPECT_EQ(DivergenciaLote(menosOuMais, 10), QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"))
            << menosOuMais;
}
