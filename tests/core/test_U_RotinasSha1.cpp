#include "core/U_Rotinas.h"

#include "core/ImprimeQString.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

using namespace torka;

namespace {

QString Sha1DeTexto(const QString& texto)
{
    Sha1Digest digest{};
    Sha1Texto(texto, digest);
    return Sha1Hex(digest);
}

} // namespace

TEST(Sha1Test, VetoresFips180)
{
    struct { QString mensagem; const char* digest; } vetores[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmno"
         "pqrsmnopqrstnopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {QString(1000000, u'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& v : vetores)
        EXPECT_EQ(Sha1DeTexto(v.mensagem), v.digest) << v.mensagem.size() << " characters";
}

TEST(Sha1Test, ComprimentosNasBordasDoPreenchimento)
{
    // 55 bytes fit the length in the same block, 56 and 63 need a second one, 64 a full one.
    // Reference: Qt's own SHA-1.
    for (int n : {0, 1, 54, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 200}) {
        const QByteArray bytes(n, 'x');
        const QString esperado =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
        EXPECT_EQ(Sha1DeTexto(QString::fromLatin1(bytes)), esperado) << n;
    }
}

TEST(Sha1Test, AtualizacoesEmPedacosDaoOMesmoDigest)
{
    const QByteArray mensagem = QByteArray("Chave de acesso ").repeated(37);
    Sha1Contexto ctx;
    Sha1Inicializa(ctx);
    for (int i = 0; i < mensagem.size(); i += 7)
        Sha1Atualiza(ctx, mensagem.constData() + i, std::size_t(std::min<qsizetype>(7, mensagem.size() - i)));
    Sha1Digest pedacos{};
    Sha1Finaliza(ctx, pedacos);

    Sha1Digest inteiro{};
    Sha1Texto(QString::fromLatin1(mensagem), inteiro);
    EXPECT_EQ(pedacos, inteiro);
}

TEST(Sha1Test, FinalizaApagaOContexto)
{
    Sha1Contexto ctx;
    Sha1Inicializa(ctx);
    Sha1Atualiza(ctx, "segredo", 7);
    Sha1Digest digest{};
    Sha1Finaliza(ctx, digest);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&ctx);
    EXPECT_TRUE(std::all_of(bytes, bytes + sizeof ctx, [](unsigned char b) { return b == 0; }));
}

TEST(Sha1Test, CaracteresLatin1ContamUmByte)
{
    // "ç" is the byte 0xE7, not its two UTF-8 bytes.
    const QString esperado = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray("a\xE7"), QCryptographicHash::Sha1).toHex());
    EXPECT_EQ(Sha1DeTexto(QString::fromUtf8("aç")), esperado);
}

TEST(SeisBitsTest, ExemplosDoProprioAlfabeto)
{
    EXPECT_EQ(CodificaBase64("abc"), "OM9Z");   // RFC 4648 Base64 would give "YWJj"
    EXPECT_EQ(CodificaBase64(""), "");
    EXPECT_EQ(CodificaBase64("a"), "OG");        // 011000 01(0000)
    EXPECT_EQ(CodificaBase64("ab"), "OM8");      // 011000 010110 0010(00)
    EXPECT_EQ(CodificaBase64(QString(3, QChar(0))), "0000");
    EXPECT_EQ(CodificaBase64(QString(3, QChar(0xFF))), "////");
}

TEST(SeisBitsTest, ComprimentoSemPreenchimento)
{
    for (int n : {1, 2, 3, 4, 5, 6, 40, 41})
        EXPECT_EQ(CodificaBase64(QString(n, u'x')).size(), (8 * n + 5) / 6) << n;
    EXPECT_EQ(CodificaBase64(QString(40, u'x')).size(), 54);
}

TEST(SeisBitsTest, DigestDeCodigoEChave)
{
    // The e-document managers encode the 40 hex digits of a SHA-1 digest.
    const QString hex = Sha1DeTexto("abc");
    const QString codificado = CodificaBase64(hex);
    EXPECT_EQ(codificado.size(), 54);
    static const QString alfabeto =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
    for (QChar c : codificado)
        EXPECT_TRUE(alfabeto.contains(c));
}
