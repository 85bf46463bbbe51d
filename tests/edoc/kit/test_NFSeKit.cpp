// The service invoices of the kit-mode manager: the RPS in both layouts against golden text
// (dados/rps_*.tx2), the printer and e-mail lines, and against the server stand-in
// (data/manager/regras_nfse_kit.json) the send with the company's resolve name, the e-mail to
// each address, the resend check and the XML export into a folder.
#include "../EdocFixture.h"
#include "../EnvioNFeTeste.h"
#include "../ServidorManagerTeste.h"

#include "edoc/kit/nfse/NFSeKit.h"
#include "edoc/server/nfse/RpsNFSe.h"
#include "platform/db/Query.h"
#include "platform/ui/ScreenTest.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace torka::edoc {
namespace {

using testing::EdocTest;
using testing::ServidorManagerTeste;

QString DadoKit(const QString& nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/edoc/kit/dados/")) + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The golden text; with TORKA_GRAVA_DOURADOS set the actual text is written over it first.
QString Dourado(const QString& nome, const QString& atual)
{
    if (qEnvironmentVariableIsSet("TORKA_GRAVA_DOURADOS")) {
        QFile f(test::sourcePath(QStringLiteral("tests/edoc/kit/dados/")) + nome);
        if (f.open(QIODevice::WriteOnly))
            f.write(atual.toUtf8());
    }
    return DadoKit(nome);
}

QString Corpo(const test::RequisicaoRecebida& r)
{
    QByteArray corpo = r.body;
    corpo.replace('+', ' ');
    return QUrl::fromPercentEncoding(corpo);
}

class NFSeKitTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        for (const QString& sql : DadoKit(QStringLiteral("rps_nota.sql")).split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                ExecutaComoDono(sql.trimmed());
    }
    std::unique_ptr<NFSeKit> Kit(ClienteManager& cliente)
    {
        auto k = std::make_unique<NFSeKit>(
            cliente, [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
            [this](const QString& t) { avisos << t; });
        k->cidade = QStringLiteral("Presidente Prudente");
        k->cnpj = cliente.cnpj();
        k->configuracao = LeConfiguracaoNFSe(1);
        k->informarChaveNFSe = [this](const QString& numero) { chaves << numero; };
        return k;
    }
    void SegundoTitulo()
    {
        ExecutaComoDono({"INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, NUMERO_TITULO, "
                         "DATA_VENCIMENTO, VALOR) VALUES (5002, 880, '123-2', DATE '2026-12-05', 500)",
                         "UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR = 1000 WHERE SEQUENCIAL_TITULO_RECEBER = 5001",
                         "INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                         "SEQUENCIAL_NOTA_SAIDA) VALUES (5002, 88010)"});
    }
    QStringList log, avisos, chaves;
};

TEST_F(NFSeKitTest, RpsNosDoisLeiautes)
{
    ConfiguracaoNFSe c = LeConfiguracaoNFSe(1);
    EXPECT_EQ(c.municipioEspecial, QStringLiteral("MARILIA"));
    EXPECT_FALSE(c.leiauteMunicipal(QStringLiteral("Presidente Prudente")));
    EXPECT_TRUE(c.leiauteMunicipal(QStringLiteral("Marilia ")));

    // Standard layout: every field of the row but its key, the printer and the e-mail lines
    // (the recipient's two 'FA' addresses with ";") before SALVARRPS; no instalment blocks.
    const QStringList padrao = gerarNFSe(8801, QStringLiteral("Presidente Prudente"), c, QStringLiteral("HP Fiscal"));
    EXPECT_EQ(padrao.join('\n') + '\n', Dourado(QStringLiteral("rps_padrao.tx2"), padrao.join('\n') + '\n'));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ARQUIVO_TX2 FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 8801")).AsString(),
              padrao.join('\n'));
    EXPECT_FALSE(padrao.join('\n').contains(QLatin1String("INCLUIRFATURA")));

    // A company of the itemised layout's municipality: one title gives no instalment block.
    const QStringList umTitulo = gerarNFSe(8801, QStringLiteral("Marilia"), c, QString());
    EXPECT_EQ(umTitulo.count(QStringLiteral("INCLUIRFATURA")), 0);
    EXPECT_EQ(umTitulo.count(QStringLiteral("INCLUIRSERVICO")), 2);
    EXPECT_FALSE(umTitulo.join('\n').contains(QLatin1String("IMPRESSORA=")));

    SegundoTitulo();
    const QStringList municipal = gerarNFSe(8801, QStringLiteral("Marilia"), c, QString());
    EXPECT_EQ(municipal.count(QStringLiteral("INCLUIRFATURA")), 2);
    EXPECT_EQ(municipal.join('\n') + '\n', Dourado(QStringLiteral("rps_municipal.tx2"), municipal.join('\n') + '\n'));

    // In homologation the provider's registration is the server's test number.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 1"));
    EXPECT_TRUE(gerarNFSe(8801, QStringLiteral("Presidente Prudente"), c, QString())
                    .contains(QStringLiteral("INSCRICAOMUNICIPALPRESTADOR=555555")));
}

TEST_F(NFSeKitTest, LinhasDeImpressoraEEmail)
{
    struct Caso {
        bool existe, utiliza;
        const char* impressora;
        const char* esperada;
    };
    for (const Caso& caso : {Caso{false, false, "HP", ""}, Caso{true, false, "HP", ""}, Caso{true, true, "  ", ""},
                             Caso{true, true, "HP\nFiscal", "HP Fiscal"}}) {
        PreferenciaImpressao p;
        p.existe = caso.existe;
        p.utilizaImpressaoEdoc = caso.utiliza;
        p.impressora = QString::fromLatin1(caso.impressora);
        QStringList linhas;
        incluirImpressoraTX2(linhas, impressoraTX2(p));
        EXPECT_EQ(linhas.join('|'), *caso.esperada ? QStringLiteral("IMPRESSORA=") + QLatin1String(caso.esperada) : QString())
            << caso.impressora;
    }

    // The carrier's address goes as blind copy; NF-e with "," and the attachment line.
    ExecutaComoDono({"INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE) VALUES (9, 881)",
                     "INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (4, 881, "
                     "'frete@transp.com.br', 'FA')",
                     "UPDATE TORKA_NFE.NOTA_FISCAL SET SEQUENCIAL_TRANSPORTADORA = 9 WHERE ID_NOTA_FISCAL = 8801"});
    QStringList nfse, nfe;
    montarEmailNFSe(8801, nfse);
    montarEmailNFe(8801, nfe);
    EXPECT_EQ(nfse, QStringList({"EmailDestinatario=fiscal@tomadora.com.br;contas@tomadora.com.br", "EmailCCo=frete@transp.com.br",
                                 "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 123",
                                 "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica "}));
    EXPECT_EQ(nfe.value(0), QStringLiteral("EmailDestinatario=fiscal@tomadora.com.br,contas@tomadora.com.br"));
    EXPECT_EQ(nfe.last(), QStringLiteral("AnexaPDF=1"));

    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_VEN.ENTIDADE_EMAIL WHERE TIPO_MAIL = 'FA'"));
    QStringList nenhuma;
    montarEmailNFSe(8801, nenhuma);
    EXPECT_TRUE(nenhuma.isEmpty());
}

TEST_F(NFSeKitTest, EnvioComONomeDoResolveDaEmpresa)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_nfse_kit.json"));
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto kit = Kit(cliente);
    db::Query q;
    testing::AbreSelecao(q, QStringLiteral("8801"));
    kit->enviarNFSe(q);
    QString lote, resolve;
    for (const auto& r : servidor.requests()) {
        if (r.path.endsWith(QLatin1String("/nfse/envia")))
            lote = Corpo(r);
        if (r.path.endsWith(QLatin1String("/nfse/resolve")))
            resolve = Corpo(r);
    }
    EXPECT_TRUE(lote.contains(QLatin1String("INCLUIRRPS\r\nNUMERORPS=123\r\n"))) << lote.toStdString();
    EXPECT_TRUE(resolve.contains(QLatin1String("NomeCidade=MariliaSP"))) << resolve.toStdString();
    EXPECT_EQ(chaves, QStringList{QStringLiteral("123")});
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || NUMERO_PROTOCOLO FROM TORKA_NFE.NOTA_FISCAL WHERE "
                                                 "ID_NOTA_FISCAL = 8801")),
              QStringLiteral("APROT880"))
        << log.join('\n').toStdString();
}

TEST_F(NFSeKitTest, EmailPorEnderecoEExportacaoDoXml)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_nfse_kit.json"));
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto kit = Kit(cliente);

    kit->enviarEmailNFSe(8801, QStringLiteral("CONSULTORIA TOMADORA LTDA"), QStringLiteral("123"), 880);
    QStringList pedidos;
    for (const auto& r : servidor.requests())
        if (r.path.endsWith(QLatin1String("/nfse/email")))
            pedidos << Corpo(r);
    ASSERT_EQ(pedidos.size(), 2) << log.join('\n').toStdString();
    for (const QString& p : pedidos) {
        EXPECT_EQ(p.count(QLatin1String("EmailTomador=")), 1);
        EXPECT_TRUE(p.contains(QLatin1String("Handle=H881\r\n")));
    }
    EXPECT_TRUE(pedidos[0].contains(QLatin1String("EmailTomador=fiscal@tomadora.com.br\r\n")));
    EXPECT_TRUE(pedidos[1].contains(QLatin1String("EmailTomador=contas@tomadora.com.br\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("E-mail agendado para envio! Nota: 123 ! Destinatário :CONSULTORIA TOMADORA LTDA")));

    // Without any 'FA' address: the red line, no request.
    kit->enviarEmailNFSe(8801, QStringLiteral("SEM EMAIL"), QStringLiteral("123"), 77);
    EXPECT_TRUE(log.contains(QStringLiteral("[v] Não existe email cadastrado para destinatário: SEM EMAIL, nota :123")));

    QTemporaryDir pasta;
    const QString gravado = kit->exportarXmlNFSe(8801, pasta.path());
    EXPECT_EQ(gravado, QDir(pasta.path()).filePath(QStringLiteral("123.xml")));
    QFile f(gravado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromUtf8(testing::LeDadoManager(QStringLiteral("nfse_kit_123.xml"))));
    QString pedido;
    for (const auto& r : servidor.requests())
        if (r.path.endsWith(QLatin1String("/nfse/exportaxml")))
            pedido = Corpo(r);
    EXPECT_TRUE(pedido.contains(QLatin1String("DtInicial=05/10/2026\r\n")) && pedido.contains(QLatin1String("NInicial=123\r\n")) &&
                pedido.contains(QLatin1String("NomeCidade=Presidente Prudente\r\n")))
        << pedido.toStdString();

    // The PDF the server offers, fetched from the server itself and checked.
    const QString pdf = kit->baixarPdfNFSe(QStringLiteral("123"), QStringLiteral("1"), QString());
    EXPECT_TRUE(pdf.endsWith(QLatin1String("/123.pdf")));
}

TEST_F(NFSeKitTest, ReenvioSoDeAutorizadasOuCanceladas)
{
    ClienteManager cliente;
    auto kit = Kit(cliente);
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT 'A' SITUACAO, 10 NUMERO_DOCUMENTO FROM DUAL UNION ALL SELECT 'X', 11 FROM DUAL "
                                   "UNION ALL SELECT 'D', 12 FROM DUAL"));
    q.Open();
    EXPECT_FALSE(kit->verificaSelecaoReenviarEmailNFSe(q));
    EXPECT_EQ(avisos.value(0), QStringLiteral("Para a(s) NFSe(s) 11,12 selecionada(s) não é permitido envio de email! Somente é "
                                              "permitido enviar e-mail de NFSes Autorizadas ou Canceladas! "));
    db::Query vazia;
    vazia.SQL().SetText(QStringLiteral("SELECT 'A' SITUACAO, 1 NUMERO_DOCUMENTO FROM DUAL WHERE 1 = 0"));
    vazia.Open();
    EXPECT_FALSE(kit->verificaSelecaoReenviarEmailNFSe(vazia));
    EXPECT_EQ(avisos.value(1), QStringLiteral("Atenção! Selecione uma NFS-e para prosseguir! "));
}

} // namespace
} // namespace torka::edoc

namespace torka::edoc {
namespace {

TEST_F(NFSeKitTest, RespostaSemHandleParaOLoteEResolveSemNFSeVoltaADigitacao)
{
    testing::ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_nfse_kit_sem_handle.json"));
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto kit = Kit(cliente);
    db::Query q;
    testing::AbreSelecao(q, QStringLiteral("8801"));
    kit->enviarNFSe(q);
    auto situacao = [this] {
        return ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 8801"));
    };
    // The first line has no handle: the reply ends there, the note stays in processing.
    EXPECT_EQ(situacao(), QStringLiteral("P"));
    EXPECT_TRUE(chaves.isEmpty());
    for (const auto& r : servidor.requests())
        EXPECT_FALSE(r.path.endsWith(QLatin1String("/nfse/resolve")));

    // Neither consult finds it: back to typing, to be sent again.
    testing::AbreSelecao(q, QStringLiteral("8801"));
    kit->resolverNFSe(q);
    EXPECT_EQ(situacao(), QStringLiteral("D")) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("  NFSe não localizada, envie-a novamente...")));
}

} // namespace
} // namespace torka::edoc
