// The run's list of slip files kept in a file of its private folder: every name comes back
// whole and in order, across the blocks written and the one still in memory, and none is lost
// when the folder cannot take the file.
#include "finance/boletos/generation/LoteBoletos.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace torka::boletos::geracao {

namespace {

// Names long enough that a few thousand fill several of the list's blocks, with characters
// outside ASCII and a name that spans a block's end somewhere.
QStringList nomes(int quantos)
{
    QStringList n;
    for (int i = 0; i < quantos; ++i)
        n << QStringLiteral("/pasta/privada/run-ÁÇÕ/Boleto_Título_%1_%2.pdf").arg(i).arg(QString(i % 37, u'x'));
    return n;
}

QStringList lidos(ArquivosDaExecucao& lista)
{
    QStringList l;
    lista.ParaCada([&l](const QString& nome) { l << nome; });
    return l;
}

} // namespace

TEST(ArquivosDaExecucao, TheNamesComeBackInOrderFromTheFileAndTheBlock)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    struct Caso {
        const char* nome;
        int quantos;
    };
    for (const Caso& caso : {Caso{"none", 0}, Caso{"one", 1}, Caso{"under a block", 100}, Caso{"several blocks", 5000}}) {
        SCOPED_TRACE(caso.nome);
        const QStringList esperados = nomes(caso.quantos);
        {
            ArquivosDaExecucao lista([&pasta] { return pasta.path(); });
            for (const QString& n : esperados)
                lista.Acrescenta(n);
            EXPECT_EQ(lista.Vazia(), esperados.isEmpty());
            EXPECT_EQ(lidos(lista), esperados);
            // Read again, and added to after a read: the list goes on at its end.
            EXPECT_EQ(lista.Todos(), esperados);
            const QStringList mais = nomes(caso.quantos + 3000).mid(caso.quantos);
            for (const QString& n : mais)
                lista.Acrescenta(n);
            EXPECT_EQ(lista.Todos(), esperados + mais);
        }
        // The list's file goes with it.
        EXPECT_TRUE(QDir(pasta.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

TEST(ArquivosDaExecucao, AFolderThatCannotTakeTheFileKeepsTheNamesInMemory)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString ausente = pasta.filePath(QStringLiteral("nao-existe"));
    int perguntas = 0;
    ArquivosDaExecucao lista([&] {
        ++perguntas;
        return ausente;
    });
    const QStringList esperados = nomes(5000);
    for (const QString& n : esperados)
        lista.Acrescenta(n);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(lista.Todos(), esperados);
}

} // namespace torka::boletos::geracao
