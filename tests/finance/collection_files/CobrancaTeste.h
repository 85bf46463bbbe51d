// Helpers of the collection-file tests: the golden folder, titles from the JSON form,
// a file's lines, and the field-by-field comparison of written records.
#pragma once

#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/engine/gbTituloJson.h"
#include "finance/collection_files/ArquivosCobranca.h"
#include "platform/values/Exceptions.h"

#include "SourceDir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace torka::cobranca::teste {

using namespace torka::boletos;

inline QString golden(const QString& nome)
{
    return torka::test::sourcePath(QStringLiteral("tests/finance/collection_files/golden/") + nome);
}

inline QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

inline void titulosDe(const QString& arquivo, TgbTituloList& titulos)
{
    RegistrarArquivosCobrancaBancos();
    LerTitulosJson(conteudo(golden(arquivo)), titulos);
}

inline QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

// Each line of the file against the golden one, every differing run of positions
// reported with both texts, so a failure names the positions of the field.
inline void confereComGolden(const QByteArray& escrito, const QString& arquivoGolden)
{
    const QList<QByteArray> esperado = conteudo(golden(arquivoGolden)).split('\n');
    const QList<QByteArray> obtido = escrito.split('\n');
    ASSERT_EQ(obtido.size(), esperado.size()) << arquivoGolden.toStdString();
    for (qsizetype l = 0; l < esperado.size(); ++l) {
        const QByteArray& e = esperado[l];
        const QByteArray& o = obtido[l];
        EXPECT_EQ(o.size(), e.size()) << "linha " << l + 1;
        for (qsizetype i = 0; i < std::min(e.size(), o.size()); ++i) {
            if (e[i] == o[i])
                continue;
            qsizetype j = i;
            while (j < std::min(e.size(), o.size()) && e[j] != o[j])
                ++j;
            ADD_FAILURE() << arquivoGolden.toStdString() << " linha " << l + 1 << ", posições " << i + 1 << "-" << j
                          << ": esperado \"" << e.mid(i, j - i).toStdString() << "\", obtido \""
                          << o.mid(i, j - i).toStdString() << "\"";
            i = j;
        }
    }
}

// The titles read against the expected members (a list of objects of property paths).
inline void confereTitulos(const TgbTituloList& titulos, const QString& arquivoEsperado)
{
    const QJsonArray esperado = QJsonDocument::fromJson(conteudo(golden(arquivoEsperado))).array();
    ASSERT_EQ(titulos.Count(), esperado.size());
    for (int i = 0; i < titulos.Count(); ++i) {
        const QJsonObject o = esperado[i].toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            EXPECT_EQ(ValorJsonDoCampo(titulos.GetItem(i), it.key()), it.value())
                << "título " << i + 1 << ", " << it.key().toStdString();
    }
}

// A collection of the fixture titles, writing to a file of the folder.
inline void remessa(TgbCobranca& c, const QString& titulos, const QString& caminho)
{
    titulosDe(titulos, c.Titulos);
    c.NomeArquivo = caminho;
    c.DataArquivo = DateTime::fromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(10, 30, 0)));
    c.NumeroArquivo = 7;
}

} // namespace torka::cobranca::teste
