// The writers and readers of the three banks on the golden files of golden/, composed
// field by field from the banks' published layouts: Itaú "Cobrança CNAB 400"
// (remittance and return records 0, 1 and 9) and Caixa's SIGCB collection layouts
// (CNAB 240 remittance segments P and Q, return segments T and U; CNAB 400).
#include "CobrancaTeste.h"

#include <QTemporaryDir>

using namespace torka;
using namespace torka::cobranca;
using namespace torka::cobranca::teste;

namespace {

QByteArray escreve(TgbCobranca& c)
{
    EXPECT_TRUE(c.GerarRemessa());
    return conteudo(c.NomeArquivo);
}

TEST(Golden, Itau400Remittance)
{
    QTemporaryDir dir;
    TgbCobranca c;
    remessa(c, QStringLiteral("titulos_341.json"), dir.filePath(QStringLiteral("itau.rem")));
    c.TipoMovimento = TTipoMovimento::tmRetornoTeste;  // any other movement becomes a remittance
    confereComGolden(escreve(c), QStringLiteral("itau_341.rem"));
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRemessa);
}

TEST(Golden, CaixaRemittances)
{
    QTemporaryDir dir;
    {
        TgbCobranca c;
        remessa(c, QStringLiteral("titulos_104.json"), dir.filePath(QStringLiteral("caixa240.rem")));
        c.LayoutArquivo = TLayoutArquivo::laCNAB240;
        c.TipoMovimento = TTipoMovimento::tmRemessaTeste;
        confereComGolden(escreve(c), QStringLiteral("caixa_104_240.rem"));
        EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRemessaTeste);
    }
    {
        TgbCobranca c;
        remessa(c, QStringLiteral("titulos_104.json"), dir.filePath(QStringLiteral("caixa400.rem")));
        c.Titulos.GetItem(1).TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
        c.Titulos.GetItem(1).DataBaixa = DateTime();
        confereComGolden(escreve(c), QStringLiteral("caixa_104_400.rem"));  // the default layout
    }
}

TEST(Golden, Returns)
{
    RegistrarArquivosCobrancaBancos();
    const struct {
        const char* arquivo;
        TLayoutArquivo layout;
        int numero;
        QDate data;
    } casos[] = {
        {"itau_341.ret", TLayoutArquivo::laCNAB400, 42, QDate(2024, 3, 8)},
        {"caixa_104_240.ret", TLayoutArquivo::laCNAB240, 42, QDate(2024, 3, 8)},
        {"caixa_104_400.ret", TLayoutArquivo::laCNAB400, 42, QDate(2024, 3, 8)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        TgbCobranca c;
        c.NomeArquivo = golden(QString::fromLatin1(caso.arquivo));
        c.TipoMovimento = TTipoMovimento::tmRemessa;
        EXPECT_TRUE(c.LerRetorno());
        EXPECT_EQ(c.LayoutArquivo, caso.layout);
        EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
        EXPECT_EQ(c.NumeroArquivo, caso.numero);
        EXPECT_EQ(c.DataArquivo.toQDate(), caso.data);
        confereTitulos(c.Titulos, QString::fromLatin1(caso.arquivo) + QStringLiteral(".json"));
    }
}

TEST(Golden, CaixaReturnSkipsOtherSegmentsWithANotice)
{
    RegistrarArquivosCobrancaBancos();
    TgbCobranca c;
    c.NomeArquivo = golden(QStringLiteral("caixa_104_240.ret"));
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.Avisos, QStringList{QStringLiteral(
                            "Linha 5: registro que não é segmento T nem U (segmento \"Y\"); ignorado")});
    // The payer's 15 positions print as the CPF or CNPJ they hold.
    const QString relatorio = c.GerarRelatorio().join(QString());
    EXPECT_TRUE(relatorio.contains(QStringLiteral("JOSE DA CONCEICAO / 123.456.789-09"))) << relatorio.toStdString();
    EXPECT_TRUE(relatorio.contains(QStringLiteral("MERCADO BOM PRECO LTDA / 11.222.333/0001-81"))) << relatorio.toStdString();
}

} // namespace
