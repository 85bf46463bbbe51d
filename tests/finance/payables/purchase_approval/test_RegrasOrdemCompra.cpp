// The rules of the purchase-order approval as tables: order colours, the buttons of the
// focused order and item (consultation included), an item's total after a quantity change,
// the request range's bounds and the consumption block.
#include "finance/payables/purchase_approval/RegrasOrdemCompra.h"

#include <gtest/gtest.h>

namespace torka::payables::compras {
namespace {

TEST(CorDaOrdem, FollowsTheLegendTable)
{
    struct Caso {
        bool decidida;
        int aprovados, recusados;
        const char* situacao;
        CorOrdem cor;
    };
    const Caso casos[] = {
        {false, 2, 0, "S", CorOrdem::Azul},      // Em Aprovação
        {false, 1, 1, "S", CorOrdem::Roxo},      // Em Aprovação com Itens Não Aprovado
        {false, 2, 0, "PE", CorOrdem::Preto},    // Aguardando Aprovação
        {false, 1, 1, "PE", CorOrdem::Preto},
        {false, 0, 2, "PE", CorOrdem::Vermelho}, // every item refused
        {false, 2, 0, "N", CorOrdem::Vermelho},  // the latest record is a refusal
        {true, 2, 0, "S", CorOrdem::Vermelho},   // a decided order
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CorDaOrdem({c.decidida, c.aprovados, c.recusados, QString::fromLatin1(c.situacao)}), c.cor)
            << c.aprovados << "/" << c.recusados << " " << c.situacao;
    EXPECT_EQ(Cor(CorOrdem::Roxo), QColor(128, 0, 128));
    EXPECT_EQ(CorDoItem(true), QColor(Qt::red));
    EXPECT_EQ(CorDoItem(false), QColor(Qt::black));
}

TEST(RegrasBotoes, OfTheFocusedOrderAndItem)
{
    struct Caso {
        const char* nome;
        EstadoTela e;
        // Aprovar NaoAprovar Cotacao b1visivel b1 aprovarVisivel aprovar Modifica Detalhes
        const char* esperado;
    };
    const Caso casos[] = {
        {"empty list", {false, true, "", true, false, true}, "00000000D"},
        {"pending item of a process order", {false, false, "PC", false, false, true}, "111VN00MD"},
        {"refused item", {false, false, "PC", false, true, true}, "11100VAMD"},
        {"direct purchase: no quotation", {false, false, "DI", false, false, false}, "110VN00M0"},
        {"order without items", {false, false, "PC", true, false, true}, "11000000D"},
        {"consultation writes nothing", {true, false, "PC", false, false, true}, "001V0000D"},
        {"consultation of a refused item", {true, false, "PC", false, true, true}, "00100V00D"},
    };
    for (const Caso& c : casos) {
        const BotoesOrdem b = RegrasBotoes(c.e);
        const QString t = QString(b.Aprovar ? "1" : "0") + (b.NaoAprovar ? "1" : "0") + (b.Cotacao ? "1" : "0") +
                          (b.ItemNaoAprovarVisivel ? "V" : "0") + (b.ItemNaoAprovar ? "N" : "0") +
                          (b.ItemAprovarVisivel ? "V" : "0") + (b.ItemAprovar ? "A" : "0") + (b.Modifica ? "M" : "0") +
                          (b.Detalhes ? "D" : "0");
        EXPECT_EQ(t, QString::fromLatin1(c.esperado)) << c.nome;
    }
}

TEST(NomesAposAssinatura, AppendsTheSigner)
{
    EXPECT_EQ(NomesAposAssinatura(QString(), QStringLiteral("ALICE")), QStringLiteral("ALICE"));
    EXPECT_EQ(NomesAposAssinatura(QStringLiteral("ALICE"), QStringLiteral("BETO")), QStringLiteral("ALICE; BETO"));
}

TEST(LimiteSolicitacao, EmptyEditsOpenTheRange)
{
    EXPECT_EQ(LimiteInicial(QString(), QString()).Ano, 0);
    EXPECT_EQ(LimiteInicial(QString(), QString()).Numero, 0);
    EXPECT_EQ(LimiteFinal(QString(), QString()).Ano, 9999);
    EXPECT_EQ(LimiteFinal(QStringLiteral("2026"), QString()).Numero, 9999999999LL);
    EXPECT_EQ(LimiteFinal(QStringLiteral("2026"), QStringLiteral(" 15 ")).Numero, 15);
    EXPECT_EQ(SequencialSolicitacao(2026, 15), 202615);
    EXPECT_EQ(SequencialSolicitacao(2026, 120), 2026120);
}

TEST(MontaConsumo, DividesTheListedMonthsBySix)
{
    struct Caso {
        const char* nome;
        std::vector<ConsumoMes> meses;
        int listados;
        double media;
        const char* texto;
    };
    const Caso casos[] = {
        {"none", {}, 0, 0, ""},
        {"four months", {{"NOV/2026", 10}, {"OCT/2026", 15}, {"SEP/2026", 25}, {"AUG/2026", 10}}, 4, 10,
         "NOV/2026: 10,00 - OCT/2026: 15,00 - SEP/2026: 25,00 - AUG/2026: 10,00 - "},
        {"a month once", {{"NOV/2026", 10}, {"NOV/2026", 10}, {"OCT/2026", 20}}, 2, 5,
         "NOV/2026: 10,00 - OCT/2026: 20,00 - "},
        {"at most six",
         {{"M8", 6}, {"M7", 6}, {"M6", 6}, {"M5", 6}, {"M4", 6}, {"M3", 6}, {"M2", 600}, {"M1", 600}}, 6, 6, nullptr},
        {"one month of six", {{"NOV/2026", 1234.5}}, 1, 205.75, "NOV/2026: 1.234,50 - "},
    };
    for (const Caso& c : casos) {
        const BlocoConsumo b = MontaConsumo(c.meses);
        EXPECT_EQ(b.Meses, c.listados) << c.nome;
        EXPECT_DOUBLE_EQ(b.Media, c.media) << c.nome;
        if (c.texto)
            EXPECT_EQ(b.Texto, QString::fromUtf8(c.texto)) << c.nome;
    }
}

} // namespace
} // namespace torka::payables::compras
