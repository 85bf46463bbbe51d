#include "core/U_CodificaURL.h"

#include "core/ImprimeQString.h"

#include <gtest/gtest.h>

using namespace torka;

TEST(CodificaURLTest, TabelaDeCasos)
{
    struct { QString entrada; const char* esperado; } casos[] = {
        {"", ""},
        {QString::fromUtf8("São Paulo"), "S%C3%A3o+Paulo"},
        {"a+b", "a%2Bb"},
        {"AZaz09!$'()*-._@", "AZaz09!$'()*-._@"},
        {"\"#%&+,/:;<=>?[\\]^`{|}~", "%22%23%25%26%2B%2C%2F%3A%3B%3C%3D%3E%3F%5B%5C%5D%5E%60%7B%7C%7D%7E"},
        {QString("\x01\t\n\x7F"), "%01%09%0A%7F"},
        {QString::fromUtf8("çÇ€"), "%C3%A7%C3%87%E2%82%AC"},
        {QString::fromUtf8("ÿ"), "%C3%BF"},
        {"chave=1 2", "chave%3D1+2"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CodificaURL(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(CodificaURLTest, ParaNoPrimeiroCaractereZero)
{
    QString texto = "ab";
    texto.append(QChar(0));
    texto.append("cd");
    EXPECT_EQ(CodificaURL(texto), "ab");
}

TEST(CodificaURLTest, ForaDoPlanoBasico)
{
    // U+1F600 is the surrogate pair D83D DE00; the server reads its UTF-8 form.
    EXPECT_EQ(CodificaURL(QString::fromUtf8("a\xF0\x9F\x98\x80" "b")), "a%F0%9F%98%80b");
    // A lone surrogate has no UTF-8 form: it goes as the replacement character.
    QString sozinho;
    sozinho.append(QChar(0xD83D));
    sozinho.append(u'x');
    EXPECT_EQ(CodificaURL(sozinho), "%EF%BF%BDx");
}
