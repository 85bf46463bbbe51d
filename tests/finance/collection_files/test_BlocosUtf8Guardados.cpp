// The report's kept UTF-8 blocks come back as they were given, in order, whether they
// stayed in memory or went on to the temporary file, with repeated lines, lines that
// hold line feeds of their own, blocks that grow and shrink, and a new run after an
// earlier one.
#include "finance/collection_files/BlocosUtf8Guardados.h"

#include <gtest/gtest.h>

#include <vector>

using namespace torka::cobranca;

namespace {

QByteArray entregue(BlocosUtf8Guardados& guardados)
{
    QByteArray tudo;
    EXPECT_TRUE(guardados.Entrega([&](QByteArrayView pedaco) {
        EXPECT_FALSE(pedaco.isEmpty());
        tudo += pedaco;
    }));
    return tudo;
}

} // namespace

TEST(BlocosUtf8Guardados, GivesTheBlocksBackAsGivenInMemoryAndThroughTheFile)
{
    const std::vector<QByteArray> blocos = {
        "\nTipo ocorrência  : Registrar\nNosso número     : 1\nCEDENTE\n Nome : Frigorífico\n\n----\n",
        "\nTipo ocorrência  : Registrar\nNosso número     : 2\nCEDENTE\n Nome : Frigorífico\n\n----\n",
        "\nTipo ocorrência  : Baixar\nNosso número     : 2\nCEDENTE\n Nome : Frigorífico\n\n----\n",
        "\nTipo ocorrência  : Baixar\n",
        "\nTipo ocorrência  : Baixar\nNosso número     : 3\n<INSTRUÇÕES>     :\numa\nduas\n\n----\n",
        "",
        "\n\n\n",
        "\nTipo ocorrência  : Baixar\nNosso número     : 3\n<INSTRUÇÕES>     :\numa\nduas\n\n----\n",
    };
    QByteArray esperado;
    for (const QByteArray& b : blocos)
        esperado += b;
    // Each piece of a megabyte and more: blocks that cross the pieces read back.
    QByteArray grande;
    for (int i = 0; i < 40000; ++i)
        grande += "Linha " + QByteArray::number(i % 7 == 0 ? i : 0) + " de um bloco grande\n";

    for (const qsizetype limite : {qsizetype(0), qsizetype(1), qsizetype(100), qsizetype(1) << 30}) {
        SCOPED_TRACE(limite);
        BlocosUtf8Guardados guardados(limite);
        guardados.Recomeca();
        for (QByteArray b : blocos) {
            ASSERT_TRUE(guardados.Guarda(b));
            EXPECT_TRUE(b.isEmpty());
        }
        EXPECT_EQ(entregue(guardados), esperado);

        // A new writing of the file keeps only its own blocks.
        guardados.Recomeca();
        QByteArray segundo;
        for (int i = 0; i < 3; ++i) {
            QByteArray b = grande;
            ASSERT_TRUE(guardados.Guarda(b));
            b = blocos[i];
            ASSERT_TRUE(guardados.Guarda(b));
            segundo += grande + blocos[i];
        }
        EXPECT_EQ(entregue(guardados), segundo);
    }
}
