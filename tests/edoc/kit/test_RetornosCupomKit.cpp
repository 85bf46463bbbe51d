// How the kit-mode manager reads the server's coupon replies: a table of recorded consult
// lines (the state word, the processing texts, short replies), the send's reply in each
// contingency mode, the cancellation and voiding replies and both status texts.
#include "edoc/kit/nfce/RetornosCupomKit.h"

#include "platform/values/Exceptions.h"

#include <gtest/gtest.h>

namespace torka::edoc::kit {
namespace {

const QString d = QStringLiteral("|");

TEST(RetornosCupomKit, ConsultLinesGiveTheCouponsStates)
{
    struct Caso {
        const char* linha;
        const char* situacao;
    } const casos[] = {
        {"1|K|100|Autorizado o uso|autorizada|0||||1|1||", "A"},
        {"1|K|204|Rejeicao: Duplicidade de NF-e|AUTORIZADA|0||||1|1||", "P"},
        {"1|K|0|NULL|CANCELADA|0||||1|1||", "C"},
        {"1|K|0|valor null||0||||1|1||", "P"},
        {"1|K|302|Uso denegado|DENEGADA|0||||1|1||", "G"},
        {"1|K|225|Falha no schema|REJEITADA|0||||1|1||", "D"},
        {"1|K|0|Inutilizada|INUTILIZADA|0||||1|1||", "D"},
        // Accented capitals are folded too: the authority's "não consta" is still in process.
        {"1|K|217|NFC-e não consta na base de dados da SEFAZ|REJEITADA|0||||1|1||", "P"},
        {"1|K|0|Lote em processamento|RECEBIDA|0||||1|1||", "P"},
        {"1|K|0|Uso Indevido|X|0||||1|1||", "P"},
        {"1|K|0|Aguardando|REGISTRADA|0||||1|1||", "REGISTRADA"},
        {"1|K|0|Aguardando|ENVIADA|0||||1|1||", "ENVIADA"},
        {"1|K|0|Documento enviado|ENVIADA|0||||1|1||", "P"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lerRetornoConsulta(QString::fromUtf8(c.linha), d, 7).situacao, QString::fromLatin1(c.situacao)) << c.linha;

    const QString chave = QStringLiteral("35261212345678000195650010000001231000001002");
    TRetornoManager r = lerRetornoConsulta(QStringLiteral("135|") + chave +
                                               QStringLiteral("|100|Autorizado|AUTORIZADA|Sim|a@b.c|x|01/12/2026 10:16:00|123|1|"
                                                              "999|<![CDATA[<nfeProc/>]]>"),
                                           d, 100);
    EXPECT_EQ(r.id_documento, 100);
    EXPECT_EQ(r.protocolo, QStringLiteral("135"));
    EXPECT_EQ(r.digitoChaveAcesso, QStringLiteral("2"));
    EXPECT_EQ(r.eMailEnviado, QStringLiteral("Sim"));
    EXPECT_EQ(r.numero_documento, QStringLiteral("123"));
    EXPECT_EQ(r.protocoloCancelamento, QStringLiteral("999"));
    EXPECT_EQ(r.xmlDestinatario, QStringLiteral("<![CDATA[<nfeProc/>]]>"));
    EXPECT_EQ(limparCDataXml(r.xmlDestinatario), QStringLiteral("<nfeProc/>"));

    // Eleven fields: the series takes the rest, the cancellation protocol and XML stay empty.
    r = lerRetornoConsulta(QStringLiteral("1|K|100|Autorizado|AUTORIZADA|0||||123|1 SERIE"), d, 1);
    EXPECT_EQ(r.serie_documento, QStringLiteral("1 SERIE"));
    EXPECT_TRUE(r.protocoloCancelamento.isEmpty());
    EXPECT_TRUE(r.xmlDestinatario.isEmpty());
    // No delimiter at all: the first ten fields read empty, the text is the series.
    r = lerRetornoConsulta(QStringLiteral("Servidor indisponível"), d, 1);
    EXPECT_TRUE(r.protocolo.isEmpty());
    EXPECT_EQ(r.serie_documento, QStringLiteral("Servidor indisponível"));
}

TEST(RetornosCupomKit, ContingencyModesAdjustTheSendsOutcome)
{
    struct Caso {
        const char* modo;
        const char* linha;
        const char* situacao;
        const char* codigo;
        bool aceita;
    } const casos[] = {
        {"OFFLINE", "1|K|0|Registrada|AUTORIZADA|0||||1|1|77|", "R", "0", true},
        {"FS-DA", "1|K|0|Registrada 999|REGISTRADA|0||||1|1||", "REGISTRADA", "999", true},
        {"DPEC", "1|K|124|DPEC recebido|P|0||||1|1||", "P", "124", true},
        {"DPEC", "1|K|0|recebido|P|0||||1|1||", "P", "0", false},
        {"Contingencia Offline", "1|K|0|qualquer|REJEITADA|0||||1|1||", "P", "0", true},
        {"Normal", "1|K|225|Falha|REJEITADA|0||||1|1||", "D", "225", false},
    };
    for (const Caso& c : casos) {
        const TRetornoManager r =
            interpretarRetornoContingencia(QStringLiteral("K"), QString::fromUtf8(c.linha), d, QString::fromLatin1(c.modo), TTipoEnvio::teNFCE, 5);
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.situacao)) << c.modo;
        EXPECT_EQ(r.codigoRetorno, QString::fromLatin1(c.codigo)) << c.modo;
        EXPECT_EQ(r.descricaoRetorno == QStringLiteral("NFCe emitida em Contingência ") + QLatin1String(c.modo), c.aceita)
            << c.modo;
        EXPECT_TRUE(r.protocoloCancelamento.isEmpty()) << c.modo;
        EXPECT_EQ(r.id_documento, 5);
    }
    const TRetornoManager off = interpretarRetornoContingencia(QString(), QStringLiteral("1|K|0|x|REGISTRADA|0||||1|1||"), d,
                                                               QStringLiteral("OFFLINE"), TTipoEnvio::TeNFE, 5);
    EXPECT_EQ(off.descricaoSituacao, QStringLiteral("Em Digitação"));
    EXPECT_EQ(off.descricaoRetorno, QStringLiteral("NFe emitida em Contingência OFFLINE"));
    EXPECT_EQ(off.descricaoFormaEmissao, QStringLiteral("OFFLINE"));
}

TEST(RetornosCupomKit, CancellationAndVoidingReplies)
{
    TRetornoManager r = lerRetornoCancelamento(QStringLiteral("135260000099999|135|Evento registrado|e vinculado"), d);
    EXPECT_EQ(r.protocoloCancelamento, QStringLiteral("135260000099999"));
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("135"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Evento registrado|e vinculado"));
    EXPECT_TRUE(r.situacao.isEmpty());

    r.situacao = QStringLiteral("A");
    lerRetornoInutilizacao(QStringLiteral("135260000012345|102|Inutilizacao de numero homologado"), d, r);
    EXPECT_EQ(r.protocolo, QStringLiteral("135260000012345"));
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("102"));
    EXPECT_EQ(r.situacao, QStringLiteral("A"));  // the other fields stay

    // 102 is the authority's acceptance: returned, not raised.
    EXPECT_NO_THROW(verificarRetornoInutilizacao(QStringLiteral("135|102|Inutilizacao de numero homologado"), d));
    EXPECT_NO_THROW(verificarRetornoInutilizacao(QStringLiteral("135|999|qualquer texto"), d));
    struct Caso {
        const char* resposta;
        const char* texto;
    } const erros[] = {
        {"0|241|Rejeição: Um número da faixa já foi utilizado", "Rejeição: Um número da faixa já foi utilizado"},
        {"0|241|REJEICAO: Serie invalida", "REJEICAO: Serie invalida"},
        {"0|241|rejeição: série", "rejeição: série"},
        {"EXCEPTION|EspdManNFCeException|Falha na inutilizacao", "Falha na inutilizacao"},
    };
    for (const Caso& c : erros) {
        try {
            verificarRetornoInutilizacao(QString::fromUtf8(c.resposta), d);
            ADD_FAILURE() << c.resposta;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.texto));
        }
    }
}

TEST(RetornosCupomKit, BothStatusTexts)
{
    // The NFC-e status: SCAN's state 4 characters after its marker, SEFAZ's 4.
    TStatusNFCe s = ValidarStatusNFCe(
        QStringLiteral("[Status]\r\nAMBIENTE=Homologação|\r\nMODOATUAL=DPEC|NORMAL=1|SCAN=ABCDSVC INATIVO|NORMAL=WXYZSEFAZ OK|"
                       "[Estatística]"));
    EXPECT_EQ(s.Ambiente, QStringLiteral("Homologação"));
    EXPECT_EQ(s.Modo, 2);
    EXPECT_EQ(s.SitScan, QStringLiteral("SVC INATIVO"));
    EXPECT_EQ(s.SitSefaz, QStringLiteral("SEFAZ OK"));
    EXPECT_FALSE(ValidarStatusNFCe(QStringLiteral("AMBIENTE=Produção|MODOATUAL=SVC-AN|NORMAL=1|")).Modo.has_value());

    // The NF-e status: 13 characters after "SCAN=" and after "NORMAL=".
    s = ValidarStatusNFeParametros(QStringLiteral("AMBIENTE=Produção|\r\nMODOATUAL=EPEC|SCAN=1234567890123Inativo|"
                                                  "NORMAL=1234567890123Em operação|[Estatística]|x"));
    EXPECT_EQ(s.Ambiente, QStringLiteral("Produção"));
    EXPECT_EQ(s.Modo, 4);
    EXPECT_EQ(s.SitScan, QStringLiteral("Inativo"));
    EXPECT_EQ(s.SitSefaz, QStringLiteral("Em operação"));
    struct Caso {
        const char* modo;
        int codigo;
    } const modos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1}, {"DPEC", 2}, {"SCAN", 3}, {"SVCAN", 4}, {"SVCRS", 5}};
    for (const Caso& c : modos)
        EXPECT_EQ(ValidarStatusNFeParametros(QStringLiteral("AMBIENTE=P|MODOATUAL=%1|SCAN=x").arg(QLatin1String(c.modo))).Modo,
                  c.codigo)
            << c.modo;
    EXPECT_FALSE(ValidarStatusNFeParametros(QStringLiteral("AMBIENTE=P|MODOATUAL=SVC-AN|SCAN=x")).Modo.has_value());
}

} // namespace
} // namespace torka::edoc::kit
