// The collection component's boleto: the account set-up and the document from a title's row,
// the layout chosen by the bank's template, and the page handed to the print layer with the
// title's values escaped.
#include "finance/boletos/cobrebemx/BoletoCobreBemX.h"
#include "../generation/GeracaoFixture.h"

#include "core/ConfiguracaoInstalacao.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torka::boletos::cobrebemx {
namespace {

struct Caso {
    geracao::LinhaTitulo titulo;
    ContextoCobreBemX contexto;
    Caso()
    {
        titulo.Define(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("46001/1"));
        titulo.Define(QStringLiteral("NOME_CLIENTE"), QStringLiteral("Grandvelle <Tecidos> & Cia"));
        titulo.Define(QStringLiteral("TIPO_INSCRICAO"), QStringLiteral("J"));
        titulo.Define(QStringLiteral("CNPJ_CLIENTE"), QStringLiteral("12.345.678/0001-95"));
        titulo.Define(QStringLiteral("VALOR"), 600.0);
        titulo.Define(QStringLiteral("MORA_DIARIA"), 0.5);
        titulo.Define(QStringLiteral("MULTA"), 2.0);
        titulo.Define(QStringLiteral("DESCONTO_ABATIMENTO"), 10.0);
        titulo.Define(QStringLiteral("DATA_VENCIMENTO"), DateTime::fromDate(2027, 1, 15));
        titulo.Define(QStringLiteral("CONTA_CORRENTE_DEFAULT"), QStringLiteral("55443"));
        titulo.Define(QStringLiteral("DIGITO_CONTA_CORRENTE_DEFAULT"), QStringLiteral("2"));
        titulo.Define(QStringLiteral("CODIGO_CEDENTE_FORMATADO"), QStringLiteral(" 1234/55443-2 "));
        contexto.Agencia.Define(QStringLiteral("CODIGO_AGENCIA_DEFAULT"), QStringLiteral("1234"));
        contexto.Agencia.Define(QStringLiteral("DIGITO_AGENCIA_DEFAULT"), QStringLiteral(" "));
        contexto.CaminhoImagens = QStringLiteral("C:\\CobreBemX\\Imagens");
        contexto.DescontoAbatimentoBoleto = 1;
        contexto.NossoNumero = QStringLiteral("00012345");
        contexto.Instrucoes = QStringLiteral("Não receber após 30 dias");
        contexto.Hoje = DateTime::fromDate(2026, 12, 16);
    }
};

TEST(BoletoCobreBemX, AccountAndDocumentFromTheTitle)
{
    Caso c;
    TCobreBemXContaCorrente cbx;
    PreparaBoletoCobreBemX(cbx, c.titulo, c.contexto);
    EXPECT_EQ(cbx.CodigoAgencia, u"1234");   // a blank digit is left out
    EXPECT_EQ(cbx.NumeroContaCorrente, u"55443-2");
    EXPECT_EQ(cbx.CodigoCedente, u"1234/55443-2");
    EXPECT_EQ(cbx.PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo, u"C:\\CobreBemX\\Imagens\\BannerCBX.gif");
    EXPECT_EQ(cbx.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto, u"CarnetReciboTopo");
    ASSERT_EQ(cbx.DocumentosCobranca.size(), 1u);
    const TDocumentoCobranca& d = cbx.DocumentosCobranca[0];
    EXPECT_EQ(d.CNPJSacado, u"12.345.678/0001-95");
    EXPECT_TRUE(d.CPFSacado.isEmpty());
    EXPECT_EQ(d.DataVencimento, u"15/01/2027");
    EXPECT_EQ(d.ValorJurosDiaAtraso, 0.5);
    EXPECT_EQ(d.valorMultaAtraso, 2.0);
    EXPECT_EQ(d.ValorDesconto, 10.0);
    EXPECT_TRUE(d.CalculaDacNossoNumero);

    // A natural person is a CPF; percent methods; no discount unless the parameter is 1.
    c.titulo.Define(QStringLiteral("TIPO_INSCRICAO"), QStringLiteral("F"));
    c.contexto.CalculoMora = QStringLiteral("METODO_C");
    c.contexto.CalculoMulta = QStringLiteral("METODO_A");
    c.contexto.DescontoAbatimentoBoleto = 0;
    c.contexto.HtmlBanco = QStringLiteral("<p>{{NomeSacado}} {{ValorDocumento}}</p>");
    PreparaBoletoCobreBemX(cbx, c.titulo, c.contexto);
    const TDocumentoCobranca& e = cbx.DocumentosCobranca.at(0);
    EXPECT_EQ(e.CPFSacado, u"12.345.678/0001-95");
    EXPECT_EQ(e.PercentualJurosDiaAtraso, 0.5);
    EXPECT_EQ(e.ValorJurosDiaAtraso, 0);
    EXPECT_EQ(e.PercentualMultaAtraso, 2.0);
    EXPECT_EQ(e.ValorDesconto, 0);
    EXPECT_EQ(cbx.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto, u"PadraoReciboPersonalizado");

    // The bank's template filled, the values escaped, handed to the print layer.
    QStringList paginas;
    cbx.Imprimir = [&](const QString& html) { paginas << html; };
    cbx.ImprimeBoletosSemPreview();
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(paginas[0], u"<p>Grandvelle &lt;Tecidos&gt; &amp; Cia 600,00</p>");
}

TEST(BoletoCobreBemX, RefusesAMissingFolderOrNossoNumero)
{
    const struct {
        const char* caminho;
        const char* nosso;
        const char* mensagem;
    } casos[] = {
        {"", "123", "É necessário informar o caminho das imagens nos Parâmetros Financeiro!"},
        {"C:\\x\\", "", "Nosso Número em branco ou Inválido ()"},
        {"C:\\x\\", "0000", "Nosso Número em branco ou Inválido (0000)"},
    };
    for (const auto& k : casos) {
        Caso c;
        c.contexto.CaminhoImagens = QString::fromUtf8(k.caminho);
        c.contexto.NossoNumero = QString::fromUtf8(k.nosso);
        TCobreBemXContaCorrente cbx;
        try {
            PreparaBoletoCobreBemX(cbx, c.titulo, c.contexto);
            ADD_FAILURE() << k.mensagem;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(k.mensagem));
        }
    }
}

// The installation's [CobreBemX] section, with a key file of its own for the seals.
class EmailCobreBemX : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        system::DefineArquivoChaveSegredos(pasta.filePath(QStringLiteral("chaves/segredos.chave")));
    }
    void TearDown() override
    {
        DefineArquivoConfiguracaoInstalacao(QString());
        system::DefineArquivoChaveSegredos(QString());
    }
    void Secao(const QString& linhas)
    {
        const QString caminho = pasta.filePath(QStringLiteral("torka.ini"));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[CobreBemX]\n" + linhas.toUtf8());
        f.close();
        DefineArquivoConfiguracaoInstalacao(caminho);
    }
    QTemporaryDir pasta;
};

TEST_F(EmailCobreBemX, TheSmtpUserSealedPasswordAndAddressesReachTheComponent)
{
    const QString senha = QStringLiteral("s3nha;do=smtp");
    const QString selada = system::SelaSegredo(senha, kContextoSenhaSmtp);
    Secao(QStringLiteral("UsuarioSmtp=cobranca@grandvelle.com.br\nSenhaSmtp=%1\n"
                         "URLImagensCodigoBarras=https://boletos.grandvelle.com.br/imagens\n"
                         "URLLogotipo=https://boletos.grandvelle.com.br/BannerCBX.gif\n")
              .arg(selada));
    Caso c;
    c.contexto.Email = LeConfiguracaoCobreBemX();
    EXPECT_EQ(c.contexto.Email.SenhaSmtpSelada, selada);  // kept sealed
    TCobreBemXContaCorrente cbx;
    PreparaBoletoCobreBemX(cbx, c.titulo, c.contexto);
    const TPadroesBoletoEmail& email = cbx.PadroesBoleto.PadroesBoletoEmail;
    EXPECT_EQ(email.SMTP.Servidor, u"localhost");
    EXPECT_EQ(email.SMTP.Porta, 25);
    EXPECT_EQ(email.SMTP.Usuario, u"cobranca@grandvelle.com.br");
    ASSERT_TRUE(email.SMTP.Senha);
    EXPECT_EQ(email.SMTP.Senha(), senha);  // opened only when asked
    EXPECT_EQ(email.URLImagensCodigoBarras, u"https://boletos.grandvelle.com.br/imagens");
    EXPECT_EQ(email.URLLogotipo, u"https://boletos.grandvelle.com.br/BannerCBX.gif");
    EXPECT_EQ(email.PadroesEmail.Assunto, u"Boleto de Cobrança");

    // Without the section: no user, no password, no addresses.
    Secao(QString());
    c.contexto.Email = LeConfiguracaoCobreBemX();
    PreparaBoletoCobreBemX(cbx, c.titulo, c.contexto);
    EXPECT_TRUE(cbx.PadroesBoleto.PadroesBoletoEmail.SMTP.Usuario.isEmpty());
    EXPECT_FALSE(cbx.PadroesBoleto.PadroesBoletoEmail.SMTP.Senha);
    EXPECT_TRUE(cbx.PadroesBoleto.PadroesBoletoEmail.URLLogotipo.isEmpty());
}

TEST_F(EmailCobreBemX, APasswordInTheClearOrAnAddressWithCredentialsIsRefusedWithoutRepeatingIt)
{
    const struct {
        const char* linha;
        const char* chave;
    } casos[] = {
        {"SenhaSmtp=segredo-em-claro", "SenhaSmtp"},
        {"URLLogotipo=https://usuario:segredo-em-claro@boletos.example/logo.gif", "URLLogotipo"},
        {"URLImagensCodigoBarras=file:///segredo-em-claro", "URLImagensCodigoBarras"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linha);
        Secao(QString::fromUtf8(k.linha) + u'\n');
        try {
            LeConfiguracaoCobreBemX();
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("A configuração [CobreBemX] ") + QString::fromUtf8(k.chave)))
                << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("segredo-em-claro"))) << e.Message().toStdString();
        }
    }
}

using geracao::teste::GeracaoFixture;

TEST_F(GeracaoFixture, AnAccountOfTheComponentPrintsItsHtmlBoletoAndStoresNothing)
{
    auto f = form();
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 1003);
    const auto selecao = f->LerSelecao(QStringLiteral("M"), 0, DateTime::fromDate(2026, 12, 16));
    ASSERT_EQ(selecao.size(), 1u);
    const QString conta = selecao.front().Texto(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
    const QString banco = selecao.front().Texto(QStringLiteral("CODIGO_BANCO"));
    exec(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = %1").arg(conta));
    exec(QStringLiteral("UPDATE TORKA_FIN.BANCO SET HTML_BOLETO_COBREBEMX = '<p>{{NomeSacado}}|{{NossoNumero}}|{{ValorDocumento}}</p>' "
                        "WHERE CODIGO_BANCO = %1").arg(banco));
    const auto recusa = [&] { return f->Log().join(u'\n'); };

    // Without the images folder the title fails with the system's message.
    exec(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = NULL"));
    QStringList paginas;
    f->ImprimirHtmlComponente = [&](const QString& html) { paginas << html; };
    EXPECT_FALSE(gerar(*f, {1003}, false, false));
    EXPECT_TRUE(recusa().contains(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro!")))
        << recusa().toStdString();

    exec(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\CobreBemX'"));
    if (valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1")) == u"0")
        exec(QStringLiteral("INSERT INTO TORKA_FIN.PARAMETROS (CODIGO_EMPRESA, CAMINHO_IMAGENS_COBREBEMX) VALUES (1, 'C:\\CobreBemX')"));
    EXPECT_TRUE(gerar(*f, {1003}, false, false)) << recusa().toStdString();
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].startsWith(QStringLiteral("<p>"))) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[0].contains(f->NumeroBoletoTitulo)) << paginas[0].toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1003")), u"0");
    EXPECT_TRUE(f->TitulosGerados().isEmpty());
    EXPECT_TRUE(mesclados.isEmpty());
}

// Caixa's component gets the title's stored nosso número without its first character; the
// stored number keeps it.
TEST_F(GeracaoFixture, CaixasComponentBoletoDropsTheFirstCharacterOfTheNossoNumero)
{
    auto f = form();
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 1009);
    const auto selecao = f->LerSelecao(QStringLiteral("M"), 0, DateTime::fromDate(2026, 12, 16));
    ASSERT_EQ(selecao.size(), 1u);
    ASSERT_EQ(selecao.front().Inteiro(QStringLiteral("CODIGO_BANCO")), 104);
    exec(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = %1")
             .arg(selecao.front().Texto(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))));
    exec(QStringLiteral("UPDATE TORKA_FIN.BANCO SET HTML_BOLETO_COBREBEMX = '<p>|{{NossoNumero}}|</p>' WHERE CODIGO_BANCO = 104"));
    exec(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\CobreBemX'"));
    if (valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1")) == u"0")
        exec(QStringLiteral("INSERT INTO TORKA_FIN.PARAMETROS (CODIGO_EMPRESA, CAMINHO_IMAGENS_COBREBEMX) VALUES (1, 'C:\\CobreBemX')"));
    QStringList paginas;
    f->ImprimirHtmlComponente = [&](const QString& html) { paginas << html; };
    EXPECT_TRUE(gerar(*f, {1009}, false, false)) << f->Log().join(u'\n').toStdString();
    const QString armazenado =
        valor(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1009"));
    ASSERT_GE(armazenado.size(), 2);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(u'|' + armazenado.mid(1))) << paginas[0].toStdString() << " " << armazenado.toStdString();
    EXPECT_FALSE(paginas[0].contains(u'|' + armazenado)) << paginas[0].toStdString() << " " << armazenado.toStdString();
    EXPECT_EQ(f->NumeroBoletoTitulo, armazenado.mid(1));
}

} // namespace
} // namespace torka::boletos::cobrebemx
