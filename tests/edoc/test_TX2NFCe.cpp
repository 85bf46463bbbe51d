// A coupon's TX2: the checked-in text of an anonymous consumer's NFC-e (layout 4.00), and
// the rules that change it: CST 900 in a Simples company, layout 3.10, print mode "E"
// without a printer, the intermediary and the payment codes before and after their
// technical note, the card brands, an NF-e through the coupon path.
#include "CupomFixture.h"
#include "LeiauteNFeTeste.h"

#include "SourceDir.h"
#include "edoc/server/TX2.h"
#include "platform/values/Exceptions.h"

#include <QFile>

#include <algorithm>

namespace torka::edoc::testing {
namespace {

using T = TTipoEnvio;

class TX2NFCeTest : public CupomTest {
protected:
    QStringList Tx2(T tipo = T::teNFCE, double pdv = 1)
    {
        CuponsNFCe& c = Cupons(TOrigemEnvio_Log::oePDV, pdv);
        TNFCe n;
        n.id_NFCe = 100;
        n.TipoEnvio = tipo;
        c.gerarTX2NFCe(n, fita);
        return n.NFCe;
    }
    static QString Valor(const QStringList& linhas, const char* nome)
    {
        return CampoTX2(linhas, QString::fromLatin1(nome)).value_or(QStringLiteral("<ausente>"));
    }
    void Vigencia(const char* versao, const char* data)
    {
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, "
                                       "NOTA_TECNICA, VERSAO, DATA_VIGENCIA) VALUES (1, '65', 1, '2020.006', '%1', DATE '%2')")
                            .arg(QLatin1String(versao), QLatin1String(data)));
    }
};

TEST_F(TX2NFCeTest, AnonymousConsumerMatchesTheCheckedInText)
{
    const QStringList linhas = Tx2();
    QFile f(test::sourcePath(QStringLiteral("tests/edoc/data/nfce/cupom_anonimo_400.tx2")));
    if (qEnvironmentVariableIsSet("TORKA_GRAVA_TX2") && f.open(QIODevice::WriteOnly))
        f.write((linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList esperadas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::max(linhas.size(), esperadas.size()); ++i)
        EXPECT_EQ(linhas.value(i), esperadas.value(i)) << "line " << i + 1;
    // Every field is an element of the published 4.00 layout.
    EXPECT_EQ(ForaDoLeiaute(linhas), QString());

    // The access key carries its own check digit (mod 11 of the 43 digits before it).
    const QString chave = Valor(linhas, "ID_A03").mid(4);
    int soma = 0, peso = 2;
    for (int i = 42; i >= 0; --i) {
        soma += chave.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    EXPECT_EQ(Valor(linhas, "CDV_B23").toInt(), resto < 2 ? 0 : 11 - resto);
    EXPECT_EQ(Valor(linhas, "CDV_B23"), chave.right(1));
}

TEST_F(TX2NFCeTest, TotalsFollowThePublishedRule)
{
    // vNF = vProd - vDesc + vST + vFrete + vSeg + vOutro + vII + vIPI (+ vIPIDevol), the
    // import tax of the items in VII_W11 (not the IPI a second time).
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM_ITEM SET VALOR_II = 0 WHERE ID_CUPOM_ITEM = 1"));
    const QStringList linhas = Tx2();
    auto n = [&](const char* nome) { return Valor(linhas, nome).toDouble(); };
    EXPECT_EQ(Valor(linhas, "VII_W11"), QStringLiteral("0.00"));
    EXPECT_DOUBLE_EQ(n("VNF_W16"), n("VPROD_W07") - n("VDESC_W10") + n("VST_W06") + n("VFRETE_W08") + n("VSEG_W09") +
                                       n("VOUTRO_W15") + n("VII_W11") + n("VIPI_W12") + n("VIPIDEVOL_W12A"));
}

TEST_F(TX2NFCeTest, SimplesCompanyTotalsItsBaseOnlyWithCst900)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.EMPRESA SET REGIME_TRIBUTARIO = 1"));
    EXPECT_EQ(Valor(Tx2(), "VBC_W03"), QStringLiteral("0.00"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM_ITEM SET ICMS_CST = '900' WHERE ID_CUPOM_ITEM = 1"));
    const QStringList linhas = Tx2();
    EXPECT_EQ(Valor(linhas, "VBC_W03"), QStringLiteral("90.00"));
    EXPECT_EQ(Valor(linhas, "CSOSN_N12A"), QStringLiteral("900"));
}

TEST_F(TX2NFCeTest, LayoutsPrinterAndEmail)
{
    // Layout 3.10: the change after "SALVAR", no fund totals.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PARAMETROS SET VERSAO_XML = '3.10', VERSAO_XML_NFCE = '3.10'"));
    QStringList linhas = Tx2();
    EXPECT_EQ(linhas.mid(linhas.indexOf(QStringLiteral("SALVAR"))), QStringList({QStringLiteral("SALVAR"), QStringLiteral("VALORTROCO=5.00")}));
    EXPECT_EQ(Valor(linhas, "VFCP_W04H"), QStringLiteral("<ausente>"));
    EXPECT_EQ(Valor(linhas, "CEAN_I03"), QStringLiteral(""));
    // An NF-e through the coupon path in 3.10 has no payments.
    EXPECT_FALSE(Tx2(T::TeNFE).contains(QStringLiteral("INCLUIRPARTE=YA")));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PARAMETROS SET VERSAO_XML = '4.00', VERSAO_XML_NFCE = '4.00'"));
    EXPECT_EQ(Tx2().last(), QStringLiteral("SALVAR"));

    // Print mode "E": the printer line only with a printer.
    EXPECT_FALSE(Tx2().join(QLatin1Char('\n')).contains(QStringLiteral("Impressora=")));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PDV SET NFCE_IMPRESSORA = 'CAIXA 1' WHERE SEQUENCIAL_PDV = 1"));
    EXPECT_TRUE(Tx2().contains(QStringLiteral("Impressora=CAIXA 1")));

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET EMAIL = ' cliente@exemplo.com.br '"));
    linhas = Tx2(T::TeNFE);
    EXPECT_EQ(linhas.mid(linhas.indexOf(QStringLiteral("EmailDestinatario=cliente@exemplo.com.br")), 4),
              QStringList({QStringLiteral("EmailDestinatario=cliente@exemplo.com.br"), QStringLiteral("Assunto= Você recebeu uma NF-e!"),
                           QStringLiteral("Texto=Segue em anexo o XML e o PDF da NF-e"), QStringLiteral("AnexaPDF=1")}));
    EXPECT_EQ(Valor(linhas, "ID_A03").left(3), QStringLiteral("NFe"));
    EXPECT_EQ(Valor(linhas, "SERIE_B07"), QStringLiteral("<ausente>"));  // the coupon has no NF-e series
}

TEST_F(TX2NFCeTest, IdentifiedConsumerInHomologation)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.CLIENTE (SEQUENCIAL_CLIENTE, NOME, ENDERECO, NUMERO, BAIRRO, "
                                   "CODIGO_IBGE_CIDADE, CIDADE, UF, CEP, TELEFONE) VALUES (9, 'JOAO DA SILVA', 'RUA A', '', "
                                   "'VILA B', '3541406', 'Presidente Prudente', 'SP', '19020000', '18 99999-0000')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET CPF = '12345678909', SEQUENCIAL_CLIENTE = 9"));
    QStringList linhas = Tx2();
    EXPECT_EQ(Valor(linhas, "XNOME_E04"), QStringLiteral("JOAO DA SILVA"));
    EXPECT_EQ(Valor(linhas, "NRO_E07"), QStringLiteral("SN"));
    EXPECT_EQ(Valor(linhas, "CPF_E03"), QStringLiteral("12345678909"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 2"));
    linhas = Tx2();
    EXPECT_EQ(Valor(linhas, "XNOME_E04"), QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_EQ(Valor(linhas, "XPROD_I04"), QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
}

TEST_F(TX2NFCeTest, IntermediaryBeforeAndAfterItsNote)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM SET SEQUENCIAL_CATEGORIA_PEDIDO = 5"));
    // Version 1.10 in force for the header, 1.00 not yet: the indicator line is dropped.
    Vigencia("1.10", "2021-04-01");
    Vigencia("1.00", "2099-01-01");
    QStringList linhas = Tx2();
    EXPECT_EQ(Valor(linhas, "indIntermed_b25c"), QStringLiteral("<ausente>"));
    EXPECT_FALSE(linhas.contains(QStringLiteral("INCLUIRPARTE=YB")));
    EXPECT_EQ(Valor(linhas, "CNPJ_YA05"), QStringLiteral("01425787000104"));  // the card operator's

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = DATE '2021-04-01'"));
    linhas = Tx2();
    EXPECT_EQ(Valor(linhas, "INDINTERMED_B25C"), QStringLiteral("1"));
    const qsizetype yb = linhas.indexOf(QStringLiteral("INCLUIRPARTE=YB"));
    ASSERT_GE(yb, 0);
    EXPECT_EQ(linhas.mid(yb, 4), QStringList({QStringLiteral("INCLUIRPARTE=YB"), QStringLiteral("CNPJ_YB02=03007331000141"),
                                              QStringLiteral("IDCADINTTRAN_YB03=LOJA-DEMO"), QStringLiteral("SALVARPARTE=YB")}));
    EXPECT_EQ(Valor(linhas, "CNPJ_YA05"), QStringLiteral("03007331000141"));
}

TEST_F(TX2NFCeTest, PaymentCode17BeforeAndAfterItsNote)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 17 WHERE ID_CUPOM_RECEBIMENTO = 1"));
    Vigencia("1.00", "2099-01-01");
    EXPECT_THROW(Tx2(), EAbort);
    EXPECT_TRUE(fita->toPlainText().contains(QStringLiteral("só estarão válidos a partir do dia 01/01/2099")));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = DATE '2021-04-01'"));
    EXPECT_EQ(Valor(Tx2(), "TPAG_YA02"), QStringLiteral("17"));
}

TEST_F(TX2NFCeTest, CardBrandsFromTheOperatorsName)
{
    struct Caso {
        const char* operadora;
        const char* administradora;
        const char* bandeira;
    } const casos[] = {
        {"VISA CREDITO", "REDE", "01"},     {"ALELO REFEICAO", "ALELO", "10"}, {"CIELO", "CIELO", "99"},
        {"CIELO ELO DEBITO", "CIELO", "06"}, {"ELO", "REDE", "06"},            {"", "MASTERCARD", "02"},
        {"HIPERCARD", "", "07"},             {"HIPER", "", "17"},              {"DINERS CLUB", "", "05"},
    };
    for (const Caso& c : casos) {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_PDV.OPERADORA_CARTAO SET DESCRICAO = NULLIF('%1', ''), "
                                       "ADMINISTRADORA = NULLIF('%2', '') WHERE ID_OPERADORA_CARTAO = 1")
                            .arg(QLatin1String(c.operadora), QLatin1String(c.administradora)));
        EXPECT_EQ(Valor(Tx2(), "TBAND_YA06"), QLatin1String(c.bandeira)) << c.operadora << " / " << c.administradora;
    }
}

} // namespace
} // namespace torka::edoc::testing
