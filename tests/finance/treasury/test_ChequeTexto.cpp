// The cheque form's texts: the amount in words over two lines with their stars, the
// starred payee and the back side's title list.
#include "finance/treasury/ChequeTexto.h"

#include <gtest/gtest.h>

using namespace torka::treasury;

namespace {

QString letras(int n)
{
    QString s;
    for (int i = 0; i < n; ++i) s += QChar(u'A' + i % 26);
    return s;
}

TEST(ChequeTexto, ShortWordsCloseTheFirstLineAndStarTheSecond)
{
    const QString palavras = letras(30);
    const ExtensoCheque e = PreencheExtensoCheque(palavras, QString(), false);
    EXPECT_EQ(e.linha1, u'(' + palavras + QString(23, u'*') + u')');
    EXPECT_EQ(e.linha1.size(), 55);
    EXPECT_EQ(e.linha2, u'(' + QString(54, u'*') + u')');
}

TEST(ChequeTexto, LongWordsGoOnOnTheSecondLineAndAreCutPastIt)
{
    const struct {
        const char* nome;
        int tamanho;
        bool valorNoExtenso;
        QString linha1;
        QString linha2;
    } casos[] = {
        // 70 letters: 55 on the first line, 15 on the second, stars from 73 to 110.
        {"segunda_linha", 70, false, u'(' + letras(70).left(55),
         letras(70).mid(55) + QString(38, u'*') + u')'},
        // 130 letters: the words past position 110 are not printed.
        {"cortadas", 130, false, u'(' + letras(130).left(55), letras(130).mid(55, 55)},
        // With the value in figures (8 characters) the first line holds 44 letters
        // and the stars of the second stop at 99.
        {"com_valor", 60, true, QStringLiteral("(1.234,56)(") + letras(60).left(44),
         letras(60).mid(44) + QString(99 - 62, u'*') + u')'},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const ExtensoCheque e =
            PreencheExtensoCheque(letras(c.tamanho), QStringLiteral("1.234,56"), c.valorNoExtenso);
        EXPECT_EQ(e.linha1, c.linha1);
        EXPECT_EQ(e.linha2, c.linha2);
    }
}

TEST(ChequeTexto, ValueInFiguresShortensBothStarredLines)
{
    const QString valor = QStringLiteral("1.234,56");
    const ExtensoCheque e = PreencheExtensoCheque(letras(30), valor, true);
    // Words end at 30: stars from 33 to 52 - 8, then the second line up to 110 - 8.
    EXPECT_EQ(e.linha1, QStringLiteral("(1.234,56)(") + letras(30) + QString(12, u'*') + u')');
    EXPECT_EQ(e.linha2, u'(' + QString(102 - 46 + 1, u'*') + u')');
}

TEST(ChequeTexto, PayeeIsStarredToItsField)
{
    EXPECT_EQ(NominalCheque(letras(40)), letras(40) + QString(15, u'*'));
    EXPECT_EQ(NominalCheque(letras(60)), letras(60));
}

TEST(ChequeTexto, BackSideKeepsTo320Characters)
{
    const QString texto = letras(350);
    const QStringList linhas = LinhasVerso(texto);
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas[0], texto.left(20));
    EXPECT_EQ(linhas[1], texto.mid(20, 60));
    EXPECT_EQ(linhas[5], texto.mid(260, 60));
    EXPECT_EQ(LinhasVerso(letras(15)), QStringList{letras(15)});
}

}  // namespace
