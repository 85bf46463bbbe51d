// The EPEC control of the kit-mode manager on the test database: the timer's period from the
// company's parameters, the stored EPEC notes sent as one batch to the authority's stand-in with
// each protocol applied to the note of its key (also through the EPEC window's "Transmitir"),
// and the disabled entries of the mode list.
#include "../EdocFixture.h"

#include "edoc/frame/auxiliares/U_eDocContingenciaEPEC.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/ui/Controls.h"
#include "platform/values/Exceptions.h"
#include "platform/edoc_kit/ChaveAcesso.h"
#include "platform/edoc_kit/TspdNFe.h"
#include "tests/platform/edoc_kit/KitTeste.h"
#include "ui_U_eDoc_Nativo.h"

#include <QComboBox>
#include <QTextEdit>

namespace torka::edoc {
namespace {

// The key of the note numbered n (the kit's fixture note is 1234).
QString Chave(int numero)
{
    const QString base = QStringLiteral("352412123456780001955500100000") + QString::number(numero).rightJustified(4, u'0') +
                         QStringLiteral("112345678");
    return base + QString::number(edoc_kit::DigitoChaveAcesso(base));
}

// The kit's fixture note under another number, converted and signed with the test certificate.
QString NotaAssinada(int numero)
{
    QString tx2 = QString::fromUtf8(test::DadoKit(QStringLiteral("nfe-lote.tx2")));
    tx2.replace(QStringLiteral("Id_A03=NFe") + QLatin1String(test::kChaveFixture), QStringLiteral("Id_A03=NFe") + Chave(numero));
    tx2.replace(QStringLiteral("nNF_B08=1234"), QStringLiteral("nNF_B08=%1").arg(numero));
    tx2.replace(QStringLiteral("cDV_B23=1"), QStringLiteral("cDV_B23=") + Chave(numero).right(1));
    edoc_kit::TspdNFe kit;
    kit.UF = QStringLiteral("SP");
    kit.CNPJ = QStringLiteral("12345678000195");
    test::ComCertificado(kit);
    return kit.AssinarNota(kit.ConverterLoteParaXml(tx2, 0, QStringLiteral("pl_009o"), false));
}

// The batch's result: note 1234 authorised, 1235 a duplicate, 1236 denied, in that order.
QByteArray Recibo()
{
    auto prot = [](int numero, const char* cStat, const char* motivo) {
        return QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%1</chNFe><dhRecbto>2024-12-05T10:31:04"
                              "-03:00</dhRecbto><nProt>13524000000%2</nProt><cStat>%3</cStat><xMotivo>%4</xMotivo></infProt>"
                              "</protNFe>")
            .arg(Chave(numero))
            .arg(numero)
            .arg(QLatin1String(cStat), QLatin1String(motivo));
    };
    const QString recibo =
        QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                       "<nRec>351000012345678</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>") +
        prot(1234, "100", "Autorizado o uso da NF-e") + prot(1235, "204", "Rejeicao: Duplicidade de NF-e") +
        prot(1236, "110", "Uso Denegado") + QStringLiteral("</retConsReciNFe>");
    return "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4\">" +
           recibo.toUtf8() + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

QJsonArray Autoridade()
{
    return {test::RespostaSoap("/autorizacao", "nfe", "NFeAutorizacao4", "nfeResultMsg", QStringLiteral("103-lote-recebido.xml")),
            test::Resposta("POST", "/retorno", 200, Recibo())};
}

class EpecKitTest : public testing::EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        DefinePastaConfiguracaoKit(dir.filePath(QStringLiteral("config")));
        QDir().mkpath(dir.filePath(QStringLiteral("xml")));
    }
    // Notes 7011..7013 issued in EPEC and stored signed (numbers 1236, 1234, 1235: another
    // order than the protocols come back in); note 7010 (1237) before them in the list.
    void GuardaNotasEpec()
    {
        const std::pair<int, int> notas[] = {{7010, 1237}, {7011, 1236}, {7012, 1234}, {7013, 1235}};
        for (const auto& [id, numero] : notas) {
            xmls[numero] = NotaAssinada(numero);
            QString xml = xmls[numero];
            ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = %1, CHAVE_ACESSO = '%2', "
                                           "ARQUIVO_NFE = '%3' WHERE ID_NOTA_FISCAL = %4")
                                .arg(id == 7010 ? 1 : 4)
                                .arg(Chave(numero), xml.replace(QLatin1Char('\''), QStringLiteral("''")))
                                .arg(id));
        }
    }
    void TearDown() override
    {
        DefinePastaConfiguracaoKit(QString());
        EdocTest::TearDown();
    }
    std::unique_ptr<TF_eDoc_Nativo> Tela(const test::ServidorHttpTeste* autoridade = nullptr)
    {
        SpoolerFormularios semFilas;
        semFilas.filas = [] { return QStringList(); };
        auto t = std::make_unique<TF_eDoc_Nativo>(nullptr, net::Transport{}, semFilas);
        t->spdNFe.UF = t->spdCTe.UF = QStringLiteral("SP");
        test::ComCertificado(t->spdNFe);
        test::ComCertificado(t->spdCTe);
        t->statusKit.nfe = t->statusKit.cte = t->statusKit.mdfe = t->statusKit.nfce = [] {
            return QStringLiteral("<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cStat>107"
                                  "</cStat><xMotivo>ok</xMotivo></retConsStatServ>");
        };
        if (autoridade) {
            t->spdNFe.CNPJ = QStringLiteral("12345678000195");
            t->spdNFe.Raizes = test::Pki().path("ca.pem");
            test::ComCertificado(t->spdNFe);
            t->spdNFe.DiretorioXmlDestinatario = dir.filePath(QStringLiteral("xml"));
            t->spdNFe.Enderecos.insert(QStringLiteral("NFeAutorizacao"), autoridade->url(QStringLiteral("/autorizacao")));
            t->spdNFe.Enderecos.insert(QStringLiteral("NFeRetAutorizacao"), autoridade->url(QStringLiteral("/retorno")));
        }
        t->passosEpec.gravarReciboNFe = [this](int id, const QString& recibo) {
            recibos << QStringLiteral("%1:%2").arg(id).arg(recibo);
        };
        t->passosEpec.aplicarProtocoloNFe = [this](int id, const edoc_kit::TRetornoManager& p, const QString& modo) {
            const QString xml = p.XML.join(QString());
            const bool daNota = xmls.values().contains(xml) && xml.contains(p.chaveAcesso);
            aplicados << QStringLiteral("%1:%2:%3:%4").arg(id).arg(p.situacao, modo,
                                                                 daNota ? QStringLiteral("xml da nota") : QStringLiteral("?"));
        };
        return t;
    }
    static void AbreNotas(db::Query& q)
    {
        q.SQL().SetText(QStringLiteral("SELECT CHAVE_ACESSO, ID_NOTA_FISCAL, ARQUIVO_NFE FROM TORKA_NFE.NOTA_FISCAL "
                                       "WHERE ID_NOTA_FISCAL BETWEEN 7010 AND 7013 ORDER BY ID_NOTA_FISCAL"));
        q.Open();
    }
    QStringList recibos, aplicados;
    QMap<int, QString> xmls;
};

TEST_F(EpecKitTest, TheControlTimersPeriodIsTheCompanysIntervalInMinutesAndItStaysOffWithoutTheControl)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 15 "
                                   "WHERE CODIGO_EMPRESA = 1"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                                   "CODIGO_EMPRESA, VISUALIZAR, TIPO_DOCUMENTO, RAZAO_SOCIAL, VALOR_TOTAL, ORIGEM) VALUES "
                                   "(9101, 101, '1', 'D', 1, 1, 1, 'CLIENTE GAMA', 10, 'A')"));
    auto t = Tela();
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_TRUE(t->TimerStandBy.Enabled());
        EXPECT_EQ(t->TimerStandBy.Interval(), 900000);
        t->HabilitarControleContingenciaEPEC(false);
        EXPECT_FALSE(t->TimerStandBy.Enabled());

        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 0 WHERE CODIGO_EMPRESA = 1"));
        t->abrirParametros();
        t->HabilitarControleContingenciaEPEC(true);
        EXPECT_FALSE(t->TimerStandBy.Enabled()) << "the control off keeps the timer off";

        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = NULL "
                                       "WHERE CODIGO_EMPRESA = 1"));
        t->abrirParametros();
        t->TimerStandBy.SetEnabled(true);
        dialogs.ExpectMessage(QStringLiteral("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da "
                                             "NFe. Por favor Verique!"));
        EXPECT_THROW(t->HabilitarControleContingenciaEPEC(true), EAbort);
        EXPECT_FALSE(t->TimerStandBy.Enabled());
        form.Close();
    });
    t->gerenciarNFe(9101);
}

TEST_F(EpecKitTest, TheStoredNotesFromTheCurrentRowGoAsOneBatchAndEachProtocolReachesTheNoteOfItsKey)
{
    GuardaNotasEpec();
    test::ServidorHttpTeste autoridade(Autoridade(), test::TlsDe("servidor"));
    auto t = Tela(&autoridade);
    db::Query notas;
    AbreNotas(notas);
    notas.Next();  // from note 7011 on
    t->enviar_nfeEpec_completo(notas);
    EXPECT_EQ(recibos, (QStringList{"7012:351000012345678", "7013:351000012345678", "7011:351000012345678"}));
    EXPECT_EQ(aplicados, (QStringList{"7012:100:Normal:xml da nota", "7013:204:Normal:xml da nota",
                                      "7011:110:Normal:xml da nota"}));
    const auto pedidos = autoridade.requests();
    ASSERT_EQ(pedidos.size(), 2);
    for (int numero : {1234, 1235, 1236})
        EXPECT_TRUE(pedidos[0].body.contains(("Id=\"NFe" + Chave(numero) + "\"").toUtf8())) << numero;
    EXPECT_FALSE(pedidos[0].body.contains(("NFe" + Chave(1237)).toUtf8())) << "the note before the row";
    EXPECT_TRUE(pedidos[1].body.contains("<nRec>351000012345678</nRec>"));
    EXPECT_TRUE(t->tela->RichProgresso->toPlainText().endsWith(QStringLiteral("Processando retorno...")));

    // A batch not received: nothing more is asked nor applied.
    QByteArray recusado = test::DadoKit(QStringLiteral("retornos/103-lote-recebido.xml")).trimmed();
    recusado.replace("<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>",
                     "<cStat>225</cStat><xMotivo>Rejeicao: Falha no Schema XML</xMotivo>");
    test::ServidorHttpTeste recusa(
        QJsonArray{test::Resposta("POST", "/autorizacao", 200,
                                  "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                                  "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\">" +
                                      recusado + "</nfeResultMsg></soap:Body></soap:Envelope>")},
        test::TlsDe("servidor"));
    recibos.clear();
    aplicados.clear();
    auto outra = Tela(&recusa);
    db::Query todas;
    AbreNotas(todas);
    outra->enviar_nfeEpec_completo(todas);
    EXPECT_EQ(recusa.requests().size(), 1);
    EXPECT_TRUE(recibos.isEmpty());
    EXPECT_TRUE(aplicados.isEmpty());
}

TEST_F(EpecKitTest, WithTheScreensOwnStepsTheReceiptAndEachProtocolAreWrittenOnTheNotes)
{
    GuardaNotasEpec();
    test::ServidorHttpTeste autoridade(Autoridade(), test::TlsDe("servidor"));
    auto t = Tela(&autoridade);
    LigaPassosEpecKit(*t);  // the NF-e send's receipt writer and protocol interpretation
    db::Query notas;
    AbreNotas(notas);
    notas.Next();
    t->enviar_nfeEpec_completo(notas);
    for (int id : {7011, 7012, 7013})
        EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_RECIBO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).AsString(),
                  u"351000012345678") << id;
    EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7012")).AsString(), u"A");
    EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7011")).AsString(), u"G");
    EXPECT_FALSE(t->tela->RichProgresso->toPlainText().contains(QStringLiteral("não conectado")));
}

TEST_F(EpecKitTest, TheEpecWindowTransmitsItsSelectedNotesThroughTheKitManager)
{
    GuardaNotasEpec();
    test::ServidorHttpTeste autoridade(Autoridade(), test::TlsDe("servidor"));
    auto t = Tela(&autoridade);
    TF_eDocContingenciaEPEC epec;
    LigaGerenciadorNativo(epec, *t);
    epec.AbreLista();
    epec.Transmite(false);
    EXPECT_EQ(aplicados.size(), 3);
    EXPECT_TRUE(epec.RichProgresso->toPlainText().contains(QStringLiteral("Processando retorno...")));
    EXPECT_TRUE(epec.RichProgresso->toPlainText().endsWith(QStringLiteral("Processo Concluído")));
}

TEST_F(EpecKitTest, AModeEntryIsMarkedDisabledOnceAndOnlyWhenFSDAIsNotAllowed)
{
    auto t = Tela();
    QComboBox* combo = t->tela->comboModo;
    {
        const QSignalBlocker b(combo);
        combo->clear();
        combo->addItems({QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("EPEC")});
        combo->setCurrentIndex(1);
    }
    t->vPermiteContigenciaFSDA = true;
    t->desabilitarItemModo(combo, 1, true);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("FS-DA")) << "allowed: nothing marked";
    t->vPermiteContigenciaFSDA = false;
    t->desabilitarItemModo(combo, 1, false);
    t->desabilitarItemModo(combo, 3, true);
    t->desabilitarItemModo(nullptr, 1, true);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("FS-DA"));
    t->desabilitarItemModo(combo, 1, true);
    t->desabilitarItemModo(combo, 1, true);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("FS-DA (Desabilitado)"));
    EXPECT_EQ(ui::TagOf(combo), -1) << "it was the selected entry";
    EXPECT_EQ(combo->itemData(1).toInt(), 1);
}

} // namespace
} // namespace torka::edoc
