// torka-host's boleto job, as a user runs it: a title written as JSON becomes the PDF of its
// slip through the loaded libtorka.so, with its bar code and digitable line on the output.
#include "SourceDir.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torka;

namespace {

struct Execucao {
    int codigo = -1;
    QString saida, erro;
};

Execucao torkaHost(const QStringList& argumentos)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(TORKA_HOST_PATH), argumentos);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString grava(const QTemporaryDir& pasta, const char* nome, const QByteArray& texto)
{
    const QString caminho = pasta.filePath(QString::fromLatin1(nome));
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(texto);
    return caminho;
}

// The Itaú example boleto of carteira 109 (digitable line published by the bank).
const QByteArray TituloItau = R"({
    "Cedente.ContaBancaria.Banco.Codigo": "341", "Cedente.ContaBancaria.CodigoAgencia": "6077",
    "Cedente.ContaBancaria.NumeroConta": "21985", "Carteira": "109", "NossoNumero": "00003601",
    "ValorDocumento": "87,00", "DataVencimento": "05/03/2018", "NumeroDocumento": "4512",
    "Cedente.Nome": "Frigorífico Boa Carne", "Sacado.Nome": "Açougue São João",
    "Sacado.TipoInscricao": "tiPessoaJuridica", "Sacado.NumeroCPFCGC": "11222333000181"
})";

// The same title with the members of a case set over it (in the place of the title's own:
// a key written twice is refused).
QByteArray tituloItauCom(const QByteArray& membros)
{
    QJsonObject t = QJsonDocument::fromJson(TituloItau).object();
    const QJsonObject novos = QJsonDocument::fromJson("{" + membros + "}").object();
    EXPECT_FALSE(novos.isEmpty()) << membros.constData();
    for (auto it = novos.begin(); it != novos.end(); ++it)
        t.insert(it.key(), it.value());
    return QJsonDocument(t).toJson();
}

TEST(BoletoJob, WritesTheSlipAndPrintsItsCodes)
{
    QTemporaryDir pasta;
    const QString banco = pasta.filePath("empresa.db");
    test::seedModel().copyTo(banco);
    const QString pdf = pasta.filePath("boleto.pdf");
    const Execucao e = torkaHost({"--database", banco, "boleto", grava(pasta, "titulo.json", TituloItau), pdf});
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("Código de barras: 34191745400000087001090000360186077219852000"))) << e.saida.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("Linha digitável: 34191.09008 00360.186076 72198.520008 1 74540000008700")))
        << e.saida.toStdString();
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    texto.waitForFinished(60000);
    const QString conteudo = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(conteudo.contains(QStringLiteral("34191.09008 00360.186076 72198.520008 1 74540000008700"))) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains(QStringLiteral("AÇOUGUE SÃO JOÃO")));
    // The title has no beneficiary code: the slip is written, with a warning.
    EXPECT_TRUE(e.erro.contains(QStringLiteral("Aviso: O título não tem o código do beneficiário (Cedente.CodigoCedente)")))
        << e.erro.toStdString();
}

TEST(BoletoJob, RefusedTitlesExitWithTheMessage)
{
    QTemporaryDir pasta;
    const QString banco = pasta.filePath("empresa.db");
    test::seedModel().copyTo(banco);
    struct Caso {
        const char* json;
        const char* mensagem;
    };
    const Caso casos[] = {
        {R"("NossoNumero": "000")", "Nosso Número em branco ou Inválido (000)!"},
        {R"("Sacado.Apelido": "Zé")", "Campo desconhecido no título: Sacado.Apelido"},
        {R"("ValorDocumento": "1.000")", "Campo ValorDocumento do título: \"1.000\" é ambíguo"},
        {R"("ValorDocumento": 87.005)", "Campo ValorDocumento do título: 87.005 tem mais de duas casas decimais"},
        {R"("ValorDocumento": 0)", "campo ValorDocumento: o valor do documento deve ser maior que zero"},
        {R"("Sacado.Nome": "")", "campo Sacado.Nome: o título não tem pagador"},
        {R"("Sacado.NumeroCPFCGC": "00000000000000")", "campo Sacado.NumeroCPFCGC: o pagador não tem CNPJ"},
        {R"("DataVencimento": "")", "campo DataVencimento: o título não tem data de vencimento"},
        {R"("DataDocumento": "06/03/2018")", "campo DataVencimento: o vencimento 05/03/2018 é anterior à data do documento"},
        {R"("DataVencimento": "01/01/2200")", "campo DataVencimento: o vencimento 01/01/2200 está fora do intervalo"},
        {R"("Sacado.Endereco.Estado": "SAO PAULO")", "campo Sacado.Endereco.Estado: \"SAO PAULO\" não é uma UF"},
        {R"("Sacado.Endereco.CEP": "0131010012345")", "campo Sacado.Endereco.CEP: \"0131010012345\" não é um CEP de 8 dígitos"},
        // Digits of other scripts in numeric members, and values a bank would register
        // wrongly: each refused with its field.
        {R"("Cedente.ContaBancaria.CodigoAgencia": "٦٠٧٧")",
         "O campo Agência do título (\"٦٠٧٧\") aceita só os algarismos de 0 a 9."},
        {R"("Cedente.ContaBancaria.NumeroConta": "２１９８５")",
         "O campo Conta do título (\"２１９８５\") aceita só os algarismos de 0 a 9."},
        {R"("Carteira": "999")", "Campo Carteira do título: \"999\" não é uma carteira do banco 341"},
        {R"("Cedente.ContaBancaria.DigitoConta": "12")",
         "campo Cedente.ContaBancaria.DigitoConta: \"12\" não é um dígito de conta"},
        {R"("Sacado.NumeroCPFCGC": "11222333000182")",
         "campo Sacado.NumeroCPFCGC: o CNPJ \"11222333000182\" não confere com seus dígitos verificadores"},
        {R"("Sacado.NumeroCPFCGC": "12ABC34501DE35")",
         "campo Sacado.NumeroCPFCGC: \"12ABC34501DE35\" tem caracteres que não são algarismos de 0 a 9"},
        {R"("Sacado.NumeroCPFCGC": "١١٢٢٢٣٣٣٠٠٠١٨١")",
         "campo Sacado.NumeroCPFCGC: \"١١٢٢٢٣٣٣٠٠٠١٨١\" tem caracteres que não são algarismos de 0 a 9"},
        {R"("Sacado.TipoInscricao": "tiPessoaFisica", "Sacado.NumeroCPFCGC": "123.456.789-00")",
         "campo Sacado.NumeroCPFCGC: o CPF \"123.456.789-00\" não confere com seus dígitos verificadores"},
        {R"("Cedente.NumeroCPFCGC": "11.222.333/0001-80")",
         "campo Cedente.NumeroCPFCGC: o CNPJ \"11.222.333/0001-80\" não confere com seus dígitos verificadores"},
        {R"("Cedente.Nome": " ")", "campo Cedente.Nome: o título não tem beneficiário"},
        {R"("ValorMoraJuros": -0.29)", "campo ValorMoraJuros: o valor -0,29 é negativo"},
        {R"("ValorDesconto": "87,01")", "campo ValorDesconto: o desconto (87,01) passa do valor do documento (87,00)"},
        {R"("ValorAbatimento": 100)", "campo ValorAbatimento: o abatimento (100,00) passa do valor do documento (87,00)"},
        {R"("ValorDesconto": 50, "ValorAbatimento": 40)",
         "campo ValorAbatimento: o desconto e o abatimento somados (90,00) passa do valor do documento (87,00)"},
    };
    for (const Caso& c : casos) {
        const QString pdf = pasta.filePath("recusado.pdf");
        const Execucao e =
            torkaHost({"--database", banco, "boleto", grava(pasta, "recusado.json", tituloItauCom(c.json)), pdf});
        EXPECT_EQ(e.codigo, 1) << c.json;
        EXPECT_TRUE(e.erro.contains(QString::fromUtf8(c.mensagem))) << c.json << ": " << e.erro.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    EXPECT_EQ(torkaHost({"--database", banco, "boleto", "so-um-argumento"}).codigo, 2);
}

TEST(BoletoJob, AMemberGivenTwiceIsRefusedNotTakenFromTheLast)
{
    QTemporaryDir pasta;
    const QString banco = pasta.filePath("empresa.db");
    test::seedModel().copyTo(banco);
    const auto com = [](const QByteArray& titulo, const QByteArray& membros) {
        return titulo.trimmed().chopped(1) + ", " + membros + "}";
    };
    const QByteArray semPagador = QByteArray(TituloItau).replace(R"("Sacado.Nome": "Açougue São João",)", "");
    ASSERT_NE(semPagador, TituloItau);
    const struct {
        const char* nome;
        QByteArray json;
        const char* mensagem;
    } casos[] = {
        {"mesma_chave", com(TituloItau, R"("Carteira": "109")"), "Campo Carteira do título: informado mais de uma vez"},
        {"mesma_chave_aninhada", com(semPagador, R"("Sacado": {"Nome": "A", "Nome": "B"})"),
         "Campo Sacado.Nome do título: informado mais de uma vez"},
        {"pontuada_e_aninhada", com(TituloItau, R"("Cedente": {"Nome": "B"})"),
         "Campo Cedente.Nome do título: informado mais de uma vez"},
    };
    for (const auto& c : casos) {
        const QString pdf = pasta.filePath("recusado.pdf");
        const Execucao e = torkaHost({"--database", banco, "boleto", grava(pasta, "recusado.json", c.json), pdf});
        EXPECT_EQ(e.codigo, 1) << c.nome;
        EXPECT_TRUE(e.erro.contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << e.erro.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.nome;
    }
    // In a remittance the title is named by its place in the list, and no file is written.
    const QByteArray comEndereco = tituloItauCom(R"("Sacado.Endereco.Estado": "SP", "Sacado.Endereco.CEP": "13010000")");
    const QByteArray lista = "[" + comEndereco + ", " + com(comEndereco, R"("Carteira": "109")") + "]";
    const Execucao remessa = torkaHost({"--database", banco, "cobranca", "remessa", "341",
                                        grava(pasta, "titulos.json", lista), pasta.path(), "--data", "20/02/2018"});
    EXPECT_NE(remessa.codigo, 0);
    EXPECT_TRUE(remessa.erro.contains(QStringLiteral("Título 2: Campo Carteira do título: informado mais de uma vez")))
        << remessa.erro.toStdString();
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.REM")}).isEmpty());
}

// The complete title of the README, as a user copies it: the boleto job and the
// collection remittance both take it.
TEST(BoletoJob, TheReadmeTitleIsTaken)
{
    QFile readme(test::sourcePath(QStringLiteral("README.md")));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QByteArray text = readme.readAll();
    const qsizetype start = text.indexOf("```json\n");
    ASSERT_GE(start, 0);
    const qsizetype end = text.indexOf("```", start + 8);
    const QByteArray titulo = text.mid(start + 8, end - start - 8);

    QTemporaryDir pasta;
    const QString banco = pasta.filePath("empresa.db");
    test::seedModel().copyTo(banco);
    const QString pdf = pasta.filePath("boleto.pdf");
    const Execucao boleto = torkaHost({"--database", banco, "boleto", grava(pasta, "titulo.json", titulo), pdf});
    ASSERT_EQ(boleto.codigo, 0) << boleto.erro.toStdString();
    EXPECT_TRUE(boleto.saida.contains(QStringLiteral("Linha digitável: 34191.09008 00360.186076 72198.520008 1 74540000008700")))
        << boleto.saida.toStdString();
    // The box "Agência/Código Beneficiário" shows the agency and the beneficiary code with its digit.
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    texto.waitForFinished(60000);
    const QString conteudo = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(conteudo.contains(QStringLiteral("6077/21985-2"))) << conteudo.toStdString();
    EXPECT_FALSE(boleto.erro.contains(QStringLiteral("Aviso"))) << boleto.erro.toStdString();
    const Execucao remessa = torkaHost({"--database", banco, "cobranca", "remessa", "341",
                                        grava(pasta, "titulos.json", '[' + titulo + ']'), pasta.path(), "--data", "20/02/2018"});
    ASSERT_EQ(remessa.codigo, 0) << remessa.erro.toStdString();
    EXPECT_TRUE(QFile::exists(pasta.filePath("COB341_20180220_000001.REM"))) << remessa.saida.toStdString();
}

} // namespace
