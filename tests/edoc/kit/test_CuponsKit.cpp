// The coupons on the kit-mode manager against the in-process server stand-in: the settings
// of the coupon's company loaded before the first call, the TX2 with this screen's kind word
// (checked-in text, names of the published layout, the key's check digit), the send with its
// one claim (twice at once, stopped after the claim), the resolve and the resend.
#include "CupomKitFixture.h"

#include "../LeiauteNFeTeste.h"
#include "SourceDir.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/values/Exceptions.h"

#include <QFile>

#include <algorithm>

namespace torka::edoc::testing {
namespace {

using T = TTipoEnvio;

class CuponsKitTest : public CupomKitTest {
protected:
    QStringList Tx2(T tipo = T::teNFCE)
    {
        kit::CuponsKit& c = Kit();
        c.carregarParametrosCupom(100);
        TNFCe n;
        n.id_NFCe = 100;
        n.TipoEnvio = tipo;
        c.gerarTX2NFCe(n, fita);
        return n.NFCe;
    }
    void Vigencia(const char* nota, const char* versao, const char* data)
    {
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, "
                                       "NOTA_TECNICA, VERSAO, DATA_VIGENCIA) VALUES (1, '65', 1, '%1', '%2', DATE '%3')")
                            .arg(QLatin1String(nota), QLatin1String(versao), QLatin1String(data)));
    }
};

TEST_F(CuponsKitTest, TheCouponsCompanyIsLoadedBeforeTheFirstCallAndAnUnknownOneRefused)
{
    RespondeEnvio(Consulta(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso")));
    kit::CuponsKit& c = Kit();
    EXPECT_FALSE(c.cliente().configurado());
    EXPECT_TRUE(c.EnviarNFCe(100, fita, TFormaEmissao(), T::teNFCE));
    EXPECT_EQ(c.cliente().ServerURL(), QStringLiteral("http://127.0.0.1:1"));
    EXPECT_EQ(c.parametros().sequencialPdv, 1);
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("A"));
    EXPECT_EQ(CampoCupom("NUMERO_PROTOCOLO"), QStringLiteral("135260000012345"));
    // The manager's own lines stay out of the coupon's log.
    EXPECT_EQ(CampoCupom("LOG_OPERACAO_VENDA"), QString());

    // A coupon of a company without its point-of-sale row: refused, the settings cleared.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SITUACAO) "
                                   "VALUES (200, 2, 1, 'D')"));
    const qsizetype antes = manager.Recebidas().size();
    EXPECT_THROW(c.EnviarNFCe(200, fita, TFormaEmissao(), T::teNFCE), Exception);
    EXPECT_FALSE(c.cliente().configurado());
    EXPECT_EQ(manager.Recebidas().size(), antes);
}

TEST_F(CuponsKitTest, CardAndCashCouponMatchesTheCheckedInText)
{
    const QStringList linhas = Tx2();
    QFile f(test::sourcePath(QStringLiteral("tests/edoc/data/nfce/kit_cupom_anonimo_400.tx2")));
    if (qEnvironmentVariableIsSet("TORKA_GRAVA_TX2") && f.open(QIODevice::WriteOnly))
        f.write((linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList esperadas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::max(linhas.size(), esperadas.size()); ++i)
        EXPECT_EQ(linhas.value(i), esperadas.value(i)) << "line " << i + 1;
    EXPECT_EQ(ForaDoLeiaute(linhas), QString());

    // The kind word as the send names it, then the key, whose last digit is its mod-11 digit.
    const QString id = Valor(linhas, "ID_A03");
    ASSERT_TRUE(id.startsWith(QLatin1String("NFCE")));
    const QString chave = id.mid(4);
    ASSERT_EQ(chave, kChaveCupom);
    int soma = 0, peso = 2;
    for (int i = 42; i >= 0; --i) {
        soma += chave.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    EXPECT_EQ(Valor(linhas, "CDV_B23").toInt(), soma % 11 < 2 ? 0 : 11 - soma % 11);
    // The terminal's card receipt first, then the cash one with its change (the public tPag
    // and tBand codes: 03 credit card, 01 Visa, 01 cash).
    const qsizetype ya = linhas.indexOf(QStringLiteral("INCLUIRPARTE=YA"));
    ASSERT_GE(ya, 0);
    EXPECT_EQ(linhas.count(QStringLiteral("INCLUIRPARTE=YA")), 2);
    EXPECT_EQ(linhas.at(ya + 1), QStringLiteral("TPAG_YA02=03"));
    EXPECT_EQ(Valor(linhas, "TBAND_YA06"), QStringLiteral("01"));
    EXPECT_EQ(Valor(linhas, "CNPJRECEB_YA07A"), QStringLiteral("<ausente>"));
}

TEST_F(CuponsKitTest, RulesThatChangeTheText)
{
    // An NF-e through the coupon: "NFE" and the 44 digits after it.
    QStringList linhas = Tx2(T::TeNFE);
    EXPECT_EQ(Valor(linhas, "ID_A03"), QStringLiteral("NFE") + kChaveCupom);
    EXPECT_EQ(Valor(linhas, "TPIMP_B21"), QStringLiteral("1"));

    // Layout 3.10: the change after "SALVAR", and the coupon's NF-e has no payments.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PARAMETROS SET VERSAO_XML = '3.10', VERSAO_XML_NFCE = '3.10'"));
    linhas = Tx2(T::TeNFE);
    EXPECT_EQ(linhas.mid(linhas.indexOf(QStringLiteral("SALVAR"))), QStringList({QStringLiteral("SALVAR"), QStringLiteral("VALORTROCO=5.00")}));
    EXPECT_FALSE(linhas.contains(QStringLiteral("INCLUIRPARTE=YA")));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PARAMETROS SET VERSAO_XML = '4.00', VERSAO_XML_NFCE = '4.00'"));

    // ALELO keeps its own brand; "ELO" is a word, not part of CIELO.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.OPERADORA_CARTAO SET DESCRICAO = 'ALELO REFEICAO'"));
    EXPECT_EQ(Valor(Tx2(), "TBAND_YA06"), QStringLiteral("10"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.OPERADORA_CARTAO SET DESCRICAO = 'CIELO'"));
    EXPECT_EQ(Valor(Tx2(), "TBAND_YA06"), QStringLiteral("99"));

    // The screen in homologation marks the first item.
    kit::CuponsKit& c = Kit();
    c.lblAmbiente = QStringLiteral("Homologação");
    c.carregarParametrosCupom(100);
    QStringList itens;
    c.incluirItensNFCe(itens, 100);
    EXPECT_EQ(Valor(itens, "XPROD_I04"), QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));

    // Technical note 2023.004 in force: the card's beneficiary is the company.
    Vigencia("2023.004", "1.11", "2024-01-01");
    linhas = Tx2();
    EXPECT_EQ(Valor(linhas, "CNPJRECEB_YA07A"), QStringLiteral("12345678000195"));
    EXPECT_EQ(linhas.count(QStringLiteral("CNPJRECEB_YA07A=12345678000195")), 1);  // the card only
}

TEST_F(CuponsKitTest, IntermediaryBeforeAndAfterItsNote)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SEQUENCIAL_CATEGORIA_PEDIDO = 5"));
    Vigencia("2020.006", "1.10", "2021-04-01");
    Vigencia("2020.006", "1.00", "2099-01-01");
    QStringList linhas = Tx2();
    EXPECT_EQ(Valor(linhas, "indIntermed_b25c"), QStringLiteral("<ausente>"));
    EXPECT_FALSE(linhas.contains(QStringLiteral("INCLUIRPARTE=YB")));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = DATE '2021-04-01'"));
    linhas = Tx2();
    EXPECT_EQ(Valor(linhas, "indIntermed_b25c"), QStringLiteral("1"));
    const qsizetype yb = linhas.indexOf(QStringLiteral("INCLUIRPARTE=YB"));
    ASSERT_GE(yb, 0);
    EXPECT_EQ(linhas.mid(yb, 4), QStringList({QStringLiteral("INCLUIRPARTE=YB"), QStringLiteral("CNPJ_YB02=03007331000141"),
                                              QStringLiteral("IDCADINTTRAN_YB03=LOJA-DEMO"), QStringLiteral("SALVARPARTE=YB")}));
}

TEST_F(CuponsKitTest, ASendRunTwiceAtOnceOrStoppedAfterItsClaimIssuesTheCouponOnce)
{
    RespondeEnvio(Consulta(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso")));
    kit::CuponsKit& primeira = Kit();
    kit::CuponsKit segunda(manager.Transporte());
    segunda.lblAmbiente = QStringLiteral("Produção");
    bool resultadoSegunda = true;
    QTextEdit fitaSegunda;
    primeira.pontoDeTeste = [&](const char* ponto) {
        if (QLatin1String(ponto) == QLatin1String("cupom-reservado"))
            resultadoSegunda = segunda.EnviarNFCe(100, &fitaSegunda, TFormaEmissao(), T::teNFCE);
    };
    EXPECT_TRUE(primeira.EnviarNFCe(100, fita, TFormaEmissao(), T::teNFCE));
    EXPECT_FALSE(resultadoSegunda);
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/envia")), 1);
    EXPECT_TRUE(ArquivoEnviado().contains(QStringLiteral("ID_A03=NFCE") + kChaveCupom));
    EXPECT_TRUE(CampoCupom("TXT2").contains(QStringLiteral("NumLote=")));

    // Stopped after the claim, before the post: the coupon stays "P"; the resend finds the
    // server without it, puts it back in typing and sends it once.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'D', NUMERO_PROTOCOLO = NULL"));
    kit::CuponsKit& morta = Kit();
    morta.pontoDeTeste = [](const char* ponto) {
        if (QLatin1String(ponto) == QLatin1String("cupom-reservado"))
            throw std::runtime_error("morto");
    };
    EXPECT_THROW(morta.EnviarNFCe(100, fita, TFormaEmissao(), T::teNFCE), std::runtime_error);
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("P"));
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/envia")), 1);
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QStringLiteral("limite=1"), "");
    kit::CuponsKit& outra = Kit();
    EXPECT_TRUE(outra.ReenviarNFCe(100, fita, TFormaEmissao(), QStringLiteral("ANA"), T::teNFCE, 0));
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/envia")), 2);
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("A"));
}

TEST_F(CuponsKitTest, ADeniedCouponAndAContingencySend)
{
    RespondeEnvio(Consulta(QStringLiteral("DENEGADA"), QStringLiteral("302"), QStringLiteral("Uso denegado")));
    EXPECT_TRUE(Kit().EnviarNFCe(100, fita, TFormaEmissao(), T::teNFCE));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("G"));
    EXPECT_EQ(CampoCupom("NUMERO_PROTOCOLO"), QStringLiteral("135260000012345"));

    // Offline contingency: the server registers it; the coupon waits in typing, the send is true.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'D'"));
    RespondeEnvio(Consulta(QStringLiteral("REGISTRADA"), QStringLiteral("0"), QStringLiteral("Registrada")));
    TFormaEmissao offline{9, QStringLiteral("OFFLINE"), QString()};
    EXPECT_FALSE(Kit().EnviarNFCe(100, fita, offline, T::teNFCE));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.first(), QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    offline.MotivoContingencia = QStringLiteral("Falha na internet");
    EXPECT_TRUE(Kit().EnviarNFCe(100, fita, offline, T::teNFCE));
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("D"));
    EXPECT_EQ(CampoCupom("TIPO_EMISSAO_NFCE"), QStringLiteral("9"));
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("NFCe emitida em Contingência OFFLINE")));
}

TEST_F(CuponsKitTest, ResolveWithoutAnAnswerKeepsTheCouponInProcess)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'P'"));
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfce/consulta"), QString(),
                     Consulta(QStringLiteral("RECEBIDA"), QStringLiteral("0"), QStringLiteral("Recebida")));
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/descarta"), QString(), "Descartada");
    // The resolve's post gets no answer: nothing is known, nothing discarded.
    net::Transport servidor = manager.Transporte();
    kit = std::make_unique<kit::CuponsKit>([servidor](const net::HttpRequest& r) -> net::HttpResponse {
        if (r.url.endsWith(QLatin1String("/nfce/resolve")))
            throw net::HttpError(net::HttpError::Kind::Timeout, QStringLiteral("Tempo esgotado"));
        return servidor(r);
    });
    kit->lblAmbiente = QStringLiteral("Produção");
    kit->ResolverNFCe(100, kChaveCupom, fita, T::teNFCE);
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("P"));
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/descarta")), 0);
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("Tempo esgotado")));

    // The server answers that it has no such handle: back in typing, not discarded.
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/resolve"), QString(),
                     "EXCEPTION|EspdManNFCeHandleNotFoundException|Handle nao encontrado");
    Kit().ResolverNFCe(100, kChaveCupom, fita, T::teNFCE);
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("D"));
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/descarta")), 0);
    EXPECT_FALSE(kit->exceptionStandBy);

    // In stand-by: noted for the caller.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SITUACAO = 'P'"));
    manager.Responde(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfce/resolve"), QString(),
                     "EXCEPTION|EspdManNFCeStandByException|Em stand-by");
    Kit().ResolverNFCe(100, kChaveCupom, fita, T::teNFCE);
    EXPECT_TRUE(kit->exceptionStandBy);
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/descarta")), 0);
}

TEST_F(CuponsKitTest, TheScreensCouponsGoThroughItsServerTransport)
{
    RespondeEnvio(Consulta(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso")));
    TF_eDoc_Nativo tela(nullptr, manager.Transporte());
    ASSERT_TRUE(tela.cupons);
    tela.cupons->lblAmbiente = QStringLiteral("Produção");
    EXPECT_TRUE(tela.cupons->EnviarNFCe(100, fita, TFormaEmissao(), T::teNFCE));
    EXPECT_EQ(Contagem(QStringLiteral("/ManagerAPIWeb/nfce/envia")), 1);
    EXPECT_EQ(CampoCupom("SITUACAO"), QStringLiteral("A"));
}

} // namespace
} // namespace torka::edoc::testing
