// The readers of the authority's replies against the recorded manual samples,
// the state letters, event names and date-time conversions, and their edge cases.
#include "platform/edoc_kit/KitTeste.h"

#include "platform/edoc_kit/RetornosSefaz.h"
#include "platform/edoc_kit/Tx2.h"

#include <gtest/gtest.h>

using namespace torka::edoc_kit;

namespace {

QString Retorno(const char* nome) { return QString::fromUtf8(torka::test::DadoKit(QStringLiteral("retornos/") + nome)); }

QString EmResultado(const QString& xml)
{
    return QStringLiteral("<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\">") + xml.trimmed()
           + QStringLiteral("</nfeResultMsg>");
}

} // namespace

TEST(RetornosSefaz, EachReaderTakesItsFieldsFromTheManualSamples)
{
    TRetornoManager r;
    LeRetornoStatus(Retorno("107-status.xml"), r);
    EXPECT_EQ(r.situacao, QStringLiteral("107"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Servico em Operacao"));
    EXPECT_EQ(r.XML.join(u'\n'), Retorno("107-status.xml"));

    // The registry replies keep their status one level down, where the registry query takes it by tag.
    LeRetornoStatus(Retorno("111-cadastro.xml"), r);
    EXPECT_TRUE(r.situacao.isEmpty());
    EXPECT_EQ(ExtraiValorTag(Retorno("111-cadastro.xml"), QStringLiteral("<cStat"), QStringLiteral("</cStat")),
              QStringLiteral("111"));
    EXPECT_EQ(ExtraiValorTag(Retorno("111-cadastro.xml"), QStringLiteral("<xNome"), QStringLiteral("</xNome")),
              QStringLiteral("CLIENTE TESTE LTDA"));
    EXPECT_EQ(ExtraiValorTag(Retorno("259-cadastro-nao-encontrado.xml"), QStringLiteral("<cStat"), QStringLiteral("</cStat")),
              QStringLiteral("259"));

    TRetornoRecibo lote;
    LeRetornoEnvioNFe(Retorno("103-lote-recebido.xml"), 1, lote);
    EXPECT_EQ(lote.cStat, QStringLiteral("103"));
    EXPECT_EQ(lote.dhRecbto, QStringLiteral("05/12/2024 10:31:00"));
    ASSERT_EQ(lote.protNFe.size(), 1u);
    EXPECT_TRUE(lote.protNFe[0].chaveAcesso.isEmpty());
    LeRetornoRecibo(Retorno("103-lote-recebido.xml"), r);
    EXPECT_EQ(r.recibo, QStringLiteral("351000012345678"));
    EXPECT_EQ(r.situacao, QStringLiteral("103"));
    EXPECT_EQ(r.descricaoSituacao, QStringLiteral("Lote recebido com sucesso"));

    // Three protocols for a batch said to hold two: every one is kept, in order.
    LeRetornoEnvioNFe(Retorno("104-tres-protocolos.xml"), 2, lote);
    EXPECT_EQ(lote.nRec, QStringLiteral("351000012345678"));
    EXPECT_EQ(lote.cStat, QStringLiteral("104"));
    ASSERT_EQ(lote.protNFe.size(), 3u);
    EXPECT_EQ(lote.protNFe[0].chaveAcesso, QString::fromLatin1(torka::test::kChaveFixture));
    EXPECT_EQ(lote.protNFe[0].situacao, QStringLiteral("100"));
    EXPECT_EQ(lote.protNFe[0].protocolo, QStringLiteral("135240000000001"));
    EXPECT_EQ(lote.protNFe[0].dataAutorizacao, QStringLiteral("05/12/2024 10:31:04"));
    EXPECT_EQ(lote.protNFe[1].situacao, QStringLiteral("204"));
    EXPECT_EQ(lote.protNFe[1].descricaoSituacao, QStringLiteral("Rejeicao: Duplicidade de NF-e"));
    EXPECT_EQ(lote.protNFe[2].situacao, QStringLiteral("110"));
    EXPECT_FALSE(lote.protNFe[2].XML.isEmpty());
    EXPECT_TRUE(lote.protNFe[2].XML.join(u'\n').startsWith(QLatin1String("<protNFe")));

    // A reply of many protocols: each keeps its own element, so what is kept stays a small
    // multiple of the reply instead of the reply once a protocol.
    {
        QString muitos = QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                        "<nRec>351000012345678</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>");
        for (int i = 0; i < 300; ++i)
            muitos += QStringLiteral("<protNFe versao=\"4.00\"><infProt><chNFe>%1</chNFe><cStat>100</cStat><nProt>%2</nProt>"
                                     "</infProt></protNFe>")
                          .arg(i, 44, 10, QChar(u'0'))
                          .arg(i, 15, 10, QChar(u'0'));
        muitos += QStringLiteral("</retConsReciNFe>");
        TRetornoRecibo grande;
        LeRetornoEnvioNFe(muitos, 300, grande);
        ASSERT_EQ(grande.protNFe.size(), 300u);
        qsizetype guardado = 0;
        for (const TRetornoManager& p : grande.protNFe)
            guardado += p.XML.join(u'\n').size();
        EXPECT_LT(guardado, 2 * muitos.size());
        EXPECT_TRUE(grande.protNFe[299].XML.join(u'\n').contains(QString::number(299).rightJustified(44, u'0')));
        EXPECT_FALSE(grande.protNFe[299].XML.join(u'\n').contains(QString::number(298).rightJustified(44, u'0')));
    }

    LeRetornoEvento(EmResultado(Retorno("135-cancelamento.xml")), r);
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("135"));
    EXPECT_EQ(r.chaveAcesso, QString::fromLatin1(torka::test::kChaveFixture));
    EXPECT_EQ(r.protocoloCancelamento, QStringLiteral("135240000000009"));
    EXPECT_EQ(r.dataCancelamento, QStringLiteral("05/12/2024 11:00:00"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Evento registrado e vinculado a NF-e. Cancelamento registrado"));
    LeRetornoEvento(Retorno("135-cancelamento.xml"), r);  // retEvento as a root child: its own fields
    EXPECT_EQ(r.situacao, QStringLiteral("135"));
    EXPECT_TRUE(r.codigoRetorno.isEmpty());
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Evento registrado e vinculado a NF-e. Cancelamento registrado"));

    LeRetornoEventoCCe(EmResultado(Retorno("135-cce.xml")), r);
    EXPECT_EQ(r.situacao, QStringLiteral("135"));
    EXPECT_EQ(r.protocolo, QStringLiteral("135240000000010"));
    EXPECT_EQ(r.dataAutorizacao, QStringLiteral("06/12/2024 09:15:00"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Evento registrado e vinculado a NF-e"));

    // A situation with a correction letter and then a cancellation: only the cancellation fills its fields.
    LeRetornoDocumento(Retorno("101-situacao-cancelada.xml"), r);
    EXPECT_EQ(r.situacao, QStringLiteral("101"));
    EXPECT_EQ(r.protocolo, QStringLiteral("135240000000001"));
    EXPECT_EQ(r.dataAutorizacao, QStringLiteral("05/12/2024 10:31:04"));
    EXPECT_EQ(r.protocoloCancelamento, QStringLiteral("135240000000009"));
    EXPECT_EQ(r.dataCancelamento, QStringLiteral("05/12/2024 11:00:00"));

    LeRetornoInutilizacao(Retorno("102-inutilizacao.xml"), r);
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("102"));
    EXPECT_EQ(r.protocolo, QStringLiteral("135240000000020"));
    EXPECT_EQ(r.dataAutorizacao, QStringLiteral("08/12/2024 14:00:00"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Inutilizacao de numero homologado"));

    TRetEventos eventos;
    LeRetornoProcessamentoEvento(Retorno("101-situacao-cancelada.xml"), eventos);
    ASSERT_EQ(eventos.Eventos.size(), 2u);
    EXPECT_EQ(eventos.Eventos[0].evento, QStringLiteral("Carta de Correção"));
    EXPECT_EQ(eventos.Eventos[1].evento, QStringLiteral("Cancelamento"));
    EXPECT_EQ(eventos.Eventos[1].protocolo, QStringLiteral("135240000000009"));
    EXPECT_EQ(eventos.Eventos[1].data, QStringLiteral("05/12/2024 11:00:00"));
    EXPECT_EQ(eventos.Eventos[1].situacao, QStringLiteral("135"));
    eventos.Xml = QStringList{QStringLiteral("antes")};
    try {
        LeRetornoProcessamentoEvento(Retorno("656-consumo-indevido.xml"), eventos);
        ADD_FAILURE() << "656 read as a reply";
    } catch (const ErroKit& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("656 - Consumo Indevido"));
    }
    EXPECT_EQ(eventos.Xml, QStringList{QStringLiteral("antes")});
}

TEST(RetornosSefaz, EdgeCases)
{
    TRetornoManager r;
    r.protocolo = QStringLiteral("antes");
    LeRetornoStatus(QStringLiteral("<retConsStatServ/>"), r);  // a root without children
    EXPECT_TRUE(r.protocolo.isEmpty() && r.situacao.isEmpty());
    EXPECT_EQ(r.XML, QStringList{QStringLiteral("<retConsStatServ/>")});

    r.protocolo = QStringLiteral("antes");
    EXPECT_THROW(LeRetornoStatus(QStringLiteral("<retConsStatServ><cStat>1"), r), ErroKit);
    EXPECT_THROW(LeRetornoStatus(QStringLiteral("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"), r), ErroKit);
    EXPECT_EQ(r.protocolo, QStringLiteral("antes"));

    // xMotivo then xEvento: the motive, a full stop and the event; the other way round the motive replaces it.
    LeRetornoEvento(QStringLiteral("<r><retEnvEvento><retEvento><infEvento><xMotivo>M</xMotivo><xEvento>E</xEvento>"
                                   "</infEvento></retEvento></retEnvEvento></r>"),
                    r);
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("M. E"));
    LeRetornoEvento(QStringLiteral("<r><retEnvEvento><retEvento><infEvento><xEvento>E</xEvento><xMotivo>M</xMotivo>"
                                   "</infEvento></retEvento></retEnvEvento></r>"),
                    r);
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("M"));
    // A later name replaces an earlier one; names are compared with their case.
    LeRetornoStatus(QStringLiteral("<r><cStat>1</cStat><cstat>9</cstat><cStat>2</cStat></r>"), r);
    EXPECT_EQ(r.situacao, QStringLiteral("2"));

    const struct {
        int cStat;
        const char* documento;
        const char* evento;
    } situacoes[] = {{1, "A", "P"},   {100, "A", "P"}, {138, "A", "P"}, {3, "C", "P"},   {101, "C", "P"},
                     {135, "C", "A"}, {151, "C", "P"}, {103, "P", "P"}, {104, "P", "P"}, {105, "P", "P"},
                     {204, "P", "P"}, {501, "P", "P"}, {110, "G", "P"}, {132, "E", "P"}, {656, "X", "P"},
                     {2, "D", "P"},   {999, "D", "P"}};
    for (const auto& s : situacoes) {
        EXPECT_EQ(SituacaoPorCStat(s.cStat), QString::fromLatin1(s.documento)) << s.cStat;
        EXPECT_EQ(SituacaoEventoPorCStat(s.cStat), QString::fromLatin1(s.evento)) << s.cStat;
    }

    QString nome = QStringLiteral("x");
    DescricaoEvento(QStringLiteral("110112"), nome);
    EXPECT_EQ(nome, QStringLiteral("Encerramento"));
    DescricaoEvento(QStringLiteral("210200"), nome);
    EXPECT_TRUE(nome.isEmpty());
    EXPECT_THROW(DescricaoEvento(QStringLiteral("11011A"), nome), ErroKit);

    EXPECT_EQ(ConverteDataHoraXML(QStringLiteral("2024-12-31T23:59:59-03:00")), QStringLiteral("31/12/2024 23:59:59"));
    EXPECT_EQ(ConverteDataHoraXML(QStringLiteral("2024-03-05T14:22:31")), QStringLiteral("05/03/2024 14:22:31"));
    const QDateTime quando(QDate(2024, 3, 5), QTime(14, 22, 31));
    EXPECT_EQ(FormataDataHoraXML({}, quando), QStringLiteral("2024-03-05T14:22:31"));
    EXPECT_EQ(FormataDataHoraXML(QStringLiteral("-03:00"), quando), QStringLiteral("2024-03-05T14:22:31-03:00"));

    const QString dois = QStringLiteral("<r><cStat>135</cStat><cStat>136</cStat></r>");
    EXPECT_EQ(ExtraiValorTag(dois, QStringLiteral("<cStat"), QStringLiteral("</cStat")), QStringLiteral("135"));
    EXPECT_TRUE(ExtraiValorTag(dois, QStringLiteral("<nProt"), QStringLiteral("</nProt")).isEmpty());
    EXPECT_TRUE(ExtraiValorTag(QStringLiteral("</cStat><cStat>1"), QStringLiteral("<cStat"), QStringLiteral("</cStat"))
                    .isEmpty());
    EXPECT_TRUE(ExtraiValorTag(QStringLiteral("<cStat>1"), QStringLiteral("<cStat"), QStringLiteral("</cStat")).isEmpty());
}
