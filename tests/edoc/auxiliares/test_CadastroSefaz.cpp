// The taxpayer registry query against recorded replies: the server road (its headers, basic
// authentication and every query value encoded), the kit road, the reply readings (111 enabled
// and not, 112 with several registrations and the client's own, 112 without any, 259, an
// EXCEPTION), the one-day cache, and the screen's choice of address.
#include "../EdocFixture.h"

#include "edoc/frame/auxiliares/CadastroSefaz.h"
#include "edoc/frame/auxiliares/U_SEFAZ.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "registry/entities/ConsultaSefaz.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QUrlQuery>

namespace torka::edoc::testing {
namespace {

QString Dado(const QString& nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/edoc/auxiliares/dados/cadastro/") + nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The server's stand-in: answers conscad with the reply recorded for the CNPJ queried.
struct ServidorCadastro {
    QHash<QString, QString> respostas;  // CNPJConsCad -> file
    QList<net::HttpRequest> recebidas;
    net::Transport transporte()
    {
        return [this](const net::HttpRequest& r) {
            recebidas.append(r);
            net::HttpResponse resposta;
            const QUrlQuery q(QUrl(r.url).query(QUrl::FullyEncoded));
            const QString cnpj = q.queryItemValue(QStringLiteral("CNPJConsCad"), QUrl::FullyDecoded);
            resposta.status = respostas.contains(cnpj) ? 200 : 404;
            if (resposta.status == 200)
                resposta.body = respostas.value(cnpj).startsWith(QLatin1Char('<'))
                                    ? respostas.value(cnpj).toUtf8()
                                    : Dado(respostas.value(cnpj)).toUtf8();
            return resposta;
        };
    }
};

class CadastroSefazTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        servidor.respostas = {{"98765432000198", "111-habilitado.xml"}, {"55444333000122", "111-nao-habilitado.xml"},
                              {"33222111000144", "112-dois-blocos.xml"}, {"77666555000188", "112-vazio.xml"},
                              {"11111111000191", "259-nao-encontrado.xml"}, {"22222222000191", "excecao.txt"}};
        roteiro.transporte = servidor.transporte();
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
                                       "VALUES (1, 1, 'PRESIDENTE PRUDENTE', 'SP', 3541406)"));
    }
    int Analisa(const QString& cnpj, TXMLCadastroSefaz& saida, const QString& ie = {})
    {
        return AnalisaCadastro(consultarCadastroSefaz(cnpj, QStringLiteral("SP"), roteiro), ie, saida);
    }
    ServidorCadastro servidor;
    RoteiroCadastro roteiro;
};

TEST_F(CadastroSefazTest, RepliesGiveTheRecordAndTheResult)
{
    TXMLCadastroSefaz x;
    EXPECT_EQ(Analisa(QStringLiteral("98765432000198"), x), 0);
    EXPECT_EQ(x.SituacaoRetorno, u"111");
    EXPECT_EQ(x.Nome, u"A&B COMÉRCIO DE CARNES LTDA");
    EXPECT_EQ(x.Fantasia, u"A&B CARNES");
    EXPECT_EQ(x.Endereco, u"RUA SÃO JOÃO, GALPÃO 2");
    EXPECT_EQ(x.Numero, u"120");
    EXPECT_EQ(x.Cidade, u"PRESIDENTE PRUDENTE");
    EXPECT_EQ(x.CEP, u"19010-080");
    EXPECT_EQ(x.IE, u"111111111119");
    EXPECT_EQ(x.CNAE, u"4634601");
    EXPECT_EQ(x.RegimeApuracao, u"NORMAL - REGIME PERI&Oacute;DICO DE APURA&Ccedil;&Atilde;O");  // only the texts shown are decoded
    EXPECT_EQ(x.SituacaoCadastro, u"1");

    // Not enabled, and a town given only by its code: the name comes from the town table.
    TXMLCadastroSefaz y;
    EXPECT_EQ(Analisa(QStringLiteral("55444333000122"), y), 1);
    EXPECT_EQ(y.Cidade, u"PRESIDENTE PRUDENTE");
    EXPECT_EQ(y.CEP, u"19010-000");

    // Several registrations: none enabled, the client's own is taken; without a client, the last.
    TXMLCadastroSefaz z;
    EXPECT_EQ(Analisa(QStringLiteral("33222111000144"), z, QStringLiteral("444444444442")), 1);
    EXPECT_EQ(z.IE, u"444444444442");
    EXPECT_EQ(z.Cidade, u"MARILIA");
    EXPECT_EQ(Analisa(QStringLiteral("33222111000144"), z), 1);
    EXPECT_EQ(z.IE, u"555555555553");

    // A 112 without any registration block is no usable reply; so are 259 and an EXCEPTION.
    TXMLCadastroSefaz w;
    EXPECT_EQ(Analisa(QStringLiteral("77666555000188"), w), -1);
    EXPECT_EQ(Analisa(QStringLiteral("11111111000191"), w), -1);
    EXPECT_EQ(w.SituacaoRetorno, u"259");
    const TXMLCadastroSefaz e = consultarCadastroSefaz(QStringLiteral("22222222000191"), QStringLiteral("SP"), roteiro);
    EXPECT_TRUE(e.SituacaoRetorno.isEmpty());
    EXPECT_EQ(e.MotivoRetorno, u"Certificado digital vencido");
    EXPECT_EQ(AnalisaCadastro(e, {}, w), -1);
}

TEST_F(CadastroSefazTest, TheServerRoadAuthenticatesAndEncodesEveryValue)
{
    consultarCadastroSefaz(QStringLiteral("98765432000198"), QStringLiteral("S&P"), roteiro);
    ASSERT_EQ(servidor.recebidas.size(), 1);
    const net::HttpRequest& r = servidor.recebidas[0];
    EXPECT_TRUE(r.url.startsWith(QLatin1String("http://127.0.0.1:1/ManagerAPIWeb/nfe/conscad?grupo=grupo1&cnpj=12345678000195&"
                                               "CNPJConsCad=98765432000198&UF=S%26P")))
        << r.url.toStdString();
    ASSERT_TRUE(r.basicAuth.has_value());
    EXPECT_EQ(r.basicAuth->user, u"usuario1");
    EXPECT_EQ(r.basicAuth->password, u"s3cr3t");
    EXPECT_TRUE(r.headers.contains(QPair<QByteArray, QByteArray>("grupo", "grupo1")));
    EXPECT_TRUE(r.headers.contains(QPair<QByteArray, QByteArray>("cnpj", "12345678000195")));

    // Any mode other than "M" and "N" asks the server without the authentication.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET MENSAGEIRO = 'X' WHERE CODIGO_EMPRESA = 1"));
    consultarCadastroSefaz(QStringLiteral("55444333000122"), QStringLiteral("SP"), roteiro);
    ASSERT_EQ(servidor.recebidas.size(), 2);
    EXPECT_FALSE(servidor.recebidas[1].basicAuth.has_value());
    EXPECT_TRUE(servidor.recebidas[1].url.startsWith(QLatin1String("http://127.0.0.1:1/ManagerAPIWeb/nfe/conscad?")));

    // A company without settings gets the texts of the record, and nothing is asked.
    db::oracle::OracleDialect::stateOf(*session)->company = 3;
    const TXMLCadastroSefaz x = consultarCadastroSefaz(QStringLiteral("98765432000198"), QStringLiteral("SP"), roteiro);
    EXPECT_EQ(x.MotivoRetorno, u"Parametros NFE não configurado para a empresa");
    EXPECT_EQ(servidor.recebidas.size(), 2);
}

TEST_F(CadastroSefazTest, ARepliesIsCachedForADayUnlessTooLong)
{
    for (int i = 0; i < 2; ++i)
        consultarCadastroSefaz(QStringLiteral("98765432000198"), QStringLiteral("SP"), roteiro);
    EXPECT_EQ(servidor.recebidas.size(), 1);
    // Another state is another query; a cached row older than a day is not used.
    consultarCadastroSefaz(QStringLiteral("98765432000198"), QStringLiteral("MS"), roteiro);
    EXPECT_EQ(servidor.recebidas.size(), 2);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CACHE_CADASTRO SET DATA = SYSDATE - 1.5"));
    consultarCadastroSefaz(QStringLiteral("98765432000198"), QStringLiteral("SP"), roteiro);
    EXPECT_EQ(servidor.recebidas.size(), 3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.CACHE_CADASTRO WHERE UF = 'SP'")).AsInteger(), 1);

    // A reply of 4,001 characters is used but not kept.
    QString longa = Dado(QStringLiteral("111-habilitado.xml")).trimmed();
    longa.insert(longa.indexOf(QLatin1String("</infCons>")), QString(4001 - longa.size(), QLatin1Char(' ')));
    ASSERT_EQ(longa.size(), 4001);
    servidor.respostas.insert(QStringLiteral("12312312000112"), longa);
    for (int i = 0; i < 2; ++i) {
        TXMLCadastroSefaz x;
        EXPECT_EQ(Analisa(QStringLiteral("12312312000112"), x), 0);
    }
    EXPECT_EQ(servidor.recebidas.size(), 5);
    // A refusal without status is not kept either.
    for (int i = 0; i < 2; ++i)
        consultarCadastroSefaz(QStringLiteral("22222222000191"), QStringLiteral("SP"), roteiro);
    EXPECT_EQ(servidor.recebidas.size(), 7);
}

TEST_F(CadastroSefazTest, TheKitRoadAsksTheComponent)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 1"));
    QStringList pedidos;
    roteiro.kit = [&pedidos](const QString& cnpj, const QString& uf) {
        pedidos << cnpj + QLatin1Char('/') + uf;
        return Dado(QStringLiteral("111-habilitado.xml"));
    };
    TXMLCadastroSefaz x;
    EXPECT_EQ(Analisa(QStringLiteral("98765432000198"), x), 0);
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("98765432000198/SP")});
    EXPECT_TRUE(servidor.recebidas.isEmpty());
    // A kit failure ends in the record's reason.
    roteiro.kit = [](const QString&, const QString&) -> QString { throw Exception(QStringLiteral("Certificado não encontrado")); };
    const TXMLCadastroSefaz f = consultarCadastroSefaz(QStringLiteral("55444333000122"), QStringLiteral("SP"), roteiro);
    EXPECT_EQ(f.MotivoRetorno, u"Certificado não encontrado");
    EXPECT_TRUE(f.SituacaoRetorno.isEmpty());
}

TEST(TextosCadastro, TagsAndEntities)
{
    EXPECT_EQ(GetValueTag(QStringLiteral("a"), QStringLiteral("<a>1</a><a>2</a>")), u"1");
    EXPECT_EQ(GetValueTag(QStringLiteral("a"), QStringLiteral("<a>1")), u"");
    EXPECT_EQ(GetValueTag(QStringLiteral("a"), QStringLiteral("</a><a>")), u"");
    EXPECT_EQ(DecodificaEntidadesHtml(QStringLiteral("P&amp;G &#231;&#xE7; &eacute; &naoexiste; &amp")), u"P&G çç é &naoexiste; &amp");
}

// The screen: the registry's data, the postal-code address offered and chosen, the answer the
// entity editor reads.
TEST_F(CadastroSefazTest, TheScreenOffersBothAddressesAndHandsTheChoiceToTheEditor)
{
    TF_SEFAZ tela;
    tela.Roteiro = roteiro;
    tela.ConsultaCep = [](const QString& cep, registry::postal::TDadosCEP& d) {
        EXPECT_EQ(cep, u"19010-080");
        d.Endereco = QStringLiteral("RUA SAO JOAO");
        d.Bairro = QStringLiteral("VILA MARCONDES");
        d.Municipio = QStringLiteral("PRESIDENTE PRUDENTE");
        d.UF = QStringLiteral("SP");
        return 0;
    };
    tela._Documento = QStringLiteral("98765432000198");
    tela.cmbUF->setCurrentText(QStringLiteral("SP"));
    tela.cxButton1Click();
    EXPECT_EQ(tela._Resultado, 0);
    EXPECT_EQ(tela.R_endereco1->text(), u"RUA SÃO JOÃO, GALPÃO 2 120 CENTRO PRESIDENTE PRUDENTE-SP");
    EXPECT_EQ(tela.R_endereco2->text(), u"RUA SAO JOAO VILA MARCONDES PRESIDENTE PRUDENTE-SP");
    EXPECT_EQ(tela.LProgresso->text(), u"Escolha o endereço e clique em \"Confirmar\".");
    tela.R_endereco2->setChecked(true);
    tela.b_confirmarClick();
    EXPECT_EQ(tela.XMLCadastro.Endereco, u"RUA SAO JOAO");
    EXPECT_EQ(tela.XMLCadastro.Bairro, u"VILA MARCONDES");
    EXPECT_TRUE(tela.XMLCadastro.Numero.isEmpty());
    EXPECT_EQ(tela.XMLCadastro.Nome, u"A&B COMÉRCIO DE CARNES LTDA");
    EXPECT_EQ(tela.XMLCadastro.CNPJ, u"98765432000198");

    // A postal code the service does not know: the registry's address only, result 3.
    tela.ConsultaCep = [](const QString&, registry::postal::TDadosCEP&) { return -1; };
    tela.cxButton1Click();
    EXPECT_EQ(tela._Resultado, 3);
    EXPECT_FALSE(tela.R_endereco2->isEnabled());
}

// The entity editor's query goes through this screen once it is installed.
TEST_F(CadastroSefazTest, TheEntityEditorsServiceIsThisScreen)
{
    InstalaSefaz();
    std::unique_ptr<registry::TF_SEFAZ> s = registry::CriaSefaz();
    auto* tela = dynamic_cast<TF_SEFAZ*>(s.get());
    ASSERT_NE(tela, nullptr);
    tela->Roteiro = roteiro;
    EXPECT_EQ(s->ConsultaCNPJ(QStringLiteral("55444333000122"), QStringLiteral("SP"), 1), 1);
    EXPECT_EQ(s->XMLCadastro.Nome, u"BAIXADA LTDA");
    EXPECT_EQ(s->XMLCadastro.SituacaoCadastro, u"0");
    // No usable answer: the number stands for no data, so the editor asks again next time.
    EXPECT_EQ(s->ConsultaCNPJ(QStringLiteral("11111111000191"), QStringLiteral("SP"), 1), -1);
    EXPECT_TRUE(s->XMLCadastro.CNPJ.isEmpty());
    EXPECT_TRUE(s->XMLCadastro.Nome.isEmpty());
    InstalaSefaz(false);
    EXPECT_EQ(dynamic_cast<TF_SEFAZ*>(registry::CriaSefaz().get()), nullptr);
}

// The registry clerk's road: the entity editor's new company asks the registry; the user picks
// the state, goes on, takes the postal code's address and confirms; the row gets the data.
TEST_F(CadastroSefazTest, TheNewCompanyIsFilledFromTheRegistryThroughTheScreen)
{
    InstalaSefaz();
    db::MemoryDataset entidade;
    for (const char* c : {"NOME", "FANTASIA", "RG_INSCRICAO", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "CODIGO_CNAE"})
        entidade.AddField(QLatin1String(c), db::FieldType::String, 100);
    entidade.AddField(QStringLiteral("SIMPLES_NACIONAL"), db::FieldType::Integer, 0);
    entidade.Open();
    entidade.Append();
    dialogs.ExpectModal(QStringLiteral("F_SEFAZ"), [this](ui::Form& f) {
        auto& tela = static_cast<TF_SEFAZ&>(f);
        EXPECT_EQ(tela.edDocumento->text(), u"98765432000198");
        EXPECT_FALSE(tela.Panel1->isVisible());
        tela.Roteiro = roteiro;
        tela.ConsultaCep = [](const QString&, registry::postal::TDadosCEP& d) {
            d.Endereco = QStringLiteral("RUA SAO JOAO");
            d.Bairro = QStringLiteral("VILA MARCONDES");
            d.Municipio = QStringLiteral("PRESIDENTE PRUDENTE");
            d.UF = QStringLiteral("SP");
            return 0;
        };
        tela.cmbUF->setCurrentText(QStringLiteral("SP"));
        tela.cxButton1->click();
        EXPECT_TRUE(tela.Panel1->isVisible());
        tela.R_endereco2->setChecked(true);
        tela.b_confirmar->click();
    });
    std::unique_ptr<registry::TF_SEFAZ> sefaz = registry::CriaSefaz();
    const registry::ResultadoSefaz r = registry::ConsultarDadosSefaz(*sefaz, entidade, QStringLiteral("98765432000198"), QString(),
                                                                     1, 0, registry::TTipoConsulta::Cadastro);
    InstalaSefaz(false);
    EXPECT_EQ(r.resposta, 0);
    EXPECT_TRUE(r.comDados);
    EXPECT_EQ(entidade.FieldByName(QStringLiteral("NOME")).AsString(), u"A&B COMÉRCIO DE CARNES LTDA");
    EXPECT_EQ(entidade.FieldByName(QStringLiteral("ENDERECO")).AsString(), u"RUA SAO JOAO");
    EXPECT_TRUE(entidade.FieldByName(QStringLiteral("NUMERO")).AsString().isEmpty());
    EXPECT_EQ(entidade.FieldByName(QStringLiteral("CEP")).AsString(), u"19010-080");
    EXPECT_EQ(entidade.FieldByName(QStringLiteral("RG_INSCRICAO")).AsString(), u"111111111119");
}

} // namespace
} // namespace torka::edoc::testing
