// The cargo insurance registration of the kit manager: each reply kind written (or not) on the
// CT-e's, the trip orders' and the MDF-e's insurance rows and told in the log, the date the
// database gives when the insurer gives none, and the pending cancellations picked up only
// when their insurer takes pending sends.
#include "../EdocFixture.h"

#include "edoc/frame/viagem/AverbacaoSeguroKit.h"
#include "platform/db/MemoryDataset.h"

#include <map>

namespace torka::edoc::testing {
namespace {

using expedicao::AverbacaoSeguroKit;
using expedicao::TTipoRetorno;
using expedicao::TXMLAverbacao;

class AverbacaoSeguroKitTeste : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        ExecutaComoDono({
            "UPDATE TORKA_FIS.CTE SET DATA_EMISSAO = SYSDATE - 1 WHERE ID_CTE = 61",
            // Cancelled CT-e: 62 of an insurer that takes pending sends (within 30 days), 63 of one that does not.
            "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, DATA_EMISSAO) VALUES (62, 1, 301, '1', 'C', SYSDATE - 2)",
            "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, DATA_EMISSAO) VALUES (63, 1, 302, '1', 'C', SYSDATE - 2)",
            "INSERT INTO TORKA_FIS.SEGURADORA (ID_SEGURADORA, NOME, BO_ENVIAR_AVERBACAO_PENDENTE, NUMERO_DIA_ENVIO) VALUES (1, 'SEGURA', 1, 30)",
            "INSERT INTO TORKA_FIS.SEGURADORA (ID_SEGURADORA, NOME, BO_ENVIAR_AVERBACAO_PENDENTE, NUMERO_DIA_ENVIO) VALUES (2, 'OUTRA', 0, 30)",
            "INSERT INTO TORKA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO, SITUACAO_AVERBACAO) VALUES (1, 61, 1, 4, 'P')",
            "INSERT INTO TORKA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO, SITUACAO_AVERBACAO, XML_RETORNO_AVERBACAO) "
            "VALUES (2, 62, 1, 4, 'P', '<Retorno/>')",
            "INSERT INTO TORKA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, ID_SEGURADORA, RESPONSAVEL_SEGURO, SITUACAO_AVERBACAO, XML_RETORNO_AVERBACAO) "
            "VALUES (3, 63, 2, 4, 'P', '<Retorno/>')",
            // The trip orders of CT-e 61: one insured by the CT-e's insurer, one by another.
            "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, SEQUENCIAL_PEDIDO, ID_CTE_VIAGEM_PEDIDO, ID_CTE) VALUES (5, 3, 51, 61)",
            "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, ID_SEGURADORA) VALUES (1, 51, 1)",
            "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, ID_SEGURADORA) VALUES (2, 51, 2)",
            // MDF-e 80 carries CT-e 61 with two insurance rows; MDF-e 81 carries it and already declares PROT-1.
            "INSERT INTO TORKA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_CTE) VALUES (1, 80, 1, 61)",
            "INSERT INTO TORKA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_CTE) VALUES (2, 81, 1, 61)",
            "INSERT INTO TORKA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE) VALUES (800, 80)",
            "INSERT INTO TORKA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE) VALUES (801, 80)",
            "INSERT INTO TORKA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE) VALUES (810, 81)",
            "INSERT INTO TORKA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) VALUES (9000, 810, 'PROT-1')",
        });
        selecao.AddField(QStringLiteral("ID_CTE"), db::FieldType::Float);
        selecao.AddField(QStringLiteral("SITUACAO"), db::FieldType::String, 1);
        selecao.AddField(QStringLiteral("NUMERO_DOCUMENTO"), db::FieldType::Float);
        selecao.Open();
        averbacao.exibirLog = [this](const QString& t, const QColor& c) {
            log << (c == QColor(Qt::red) ? QStringLiteral("R:") : c == QColor(0, 128, 0) ? QStringLiteral("G:") : QString()) + t;
        };
        averbacao.averbaCTe = [this](int cancela, TXMLAverbacao& r, double idCte) {
            chamadas << QStringLiteral("%1/%2").arg(cancela).arg(idCte);
            r = respostas[idCte];
        };
    }
    void CTe(double id, const char* situacao, double numero)
    {
        selecao.Append();
        selecao.FieldByName(QStringLiteral("ID_CTE")).SetValue(id);
        selecao.FieldByName(QStringLiteral("SITUACAO")).SetValue(QString::fromLatin1(situacao));
        selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).SetValue(numero);
        selecao.Post();
    }
    static TXMLAverbacao Resposta(TTipoRetorno tipo, const char* protocolo, const char* data = "05/01/2026", const char* codigo = "")
    {
        TXMLAverbacao r;
        r.tipoRetorno = tipo;
        r.XML = QStringLiteral("<Resposta>%1</Resposta>").arg(QString::fromLatin1(protocolo));
        r.NumDoc = QStringLiteral("300");
        r.ProtocoloAverbacao = QString::fromLatin1(protocolo);
        r.DataAverbacao = QString::fromLatin1(data);
        r.HoraAverbacao = QStringLiteral("10:20:30");
        r.CodigoErro = QString::fromLatin1(codigo);
        r.DescCompletaErro = QStringLiteral("Recusado");
        return r;
    }
    // The CT-e's insurance as the file holds it: state, protocol, registration date.
    QString Seguro(int idCte)
    {
        return ValorEmOutraConexao(QStringLiteral("SELECT NVL(SITUACAO_AVERBACAO, '-') || '|' || NVL(NUMERO_AVERBACAO, '-') || '|' || "
                                                  "NVL(ORIGEM_AVERBACAO, '-') || '|' || NVL(TO_CHAR(DATA_AVERBACAO, 'DD/MM/YYYY HH24:MI:SS'), '-') "
                                                  "|| '|' || NVL(USUARIO_AVERBACAO, '-') FROM TORKA_FIS.CTE_SEGURO WHERE ID_CTE = %1")
                                       .arg(idCte));
    }
    QString Mdfe()
    {
        return ValorEmOutraConexao(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM TORKA_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO = 800) || '|' || "
            "(SELECT COUNT(*) FROM TORKA_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO = 801) || '|' || "
            "(SELECT COUNT(*) FROM TORKA_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO = 810) FROM DUAL"));
    }
    db::MemoryDataset selecao;
    AverbacaoSeguroKit averbacao;
    std::map<double, TXMLAverbacao> respostas;
    QStringList log, chamadas;
};

// A registration: the CT-e's rows, the trip order of the same insurer, and the first insurance
// row of the MDF-e that does not declare the number yet; the MDF-e that does gets none.
TEST_F(AverbacaoSeguroKitTeste, ARegistrationIsWrittenOnTheCTeTheTripOrdersAndTheMDFe)
{
    CTe(61, "A", 300);
    respostas[61] = Resposta(TTipoRetorno::trAverbado, "PROT-1");
    averbacao.processarAverbacaoCTe(selecao);
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("0/61")});
    EXPECT_EQ(Seguro(61), QStringLiteral("A|PROT-1|A|05/01/2026 10:20:30|ANA"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT XML_RETORNO_AVERBACAO FROM TORKA_FIS.CTE_SEGURO WHERE ID_CTE = 61")),
              QStringLiteral("<Resposta>PROT-1</Resposta>"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral(
                  "SELECT (SELECT NVL(NUMERO_AVERBACAO, '-') FROM TORKA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 1) "
                  "|| ',' || (SELECT NVL(NUMERO_AVERBACAO, '-') FROM TORKA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 2) "
                  "FROM DUAL")),
              QStringLiteral("PROT-1,-"));
    EXPECT_EQ(Mdfe(), QStringLiteral("1|0|1"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("G:"), QStringLiteral("G:Averbação Seguro. CTe 300 Averbado com Sucesso! Protocolo Averbação: PROT-1")}));
}

// The reply kinds: an error writes the pending state and names the CT-e by its number; error
// "001" and the kinds without a service write nothing (the latter log nothing either); a test
// reply is written as a registration; a reply without date takes the database's.
TEST_F(AverbacaoSeguroKitTeste, EachReplyKind)
{
    struct Caso {
        const char* nome;
        TXMLAverbacao resposta;
        const char* seguro;
        QStringList log;
    };
    const Caso casos[] = {
        {"erro", Resposta(TTipoRetorno::trErroAverbacao, "", "", "002"), "P|-|-|-|-",
         {QStringLiteral("R:"), QStringLiteral("R:Averbação Seguro. CTe 300. Erro: 002 | Recusado")}},
        {"erro 001", Resposta(TTipoRetorno::trErroAverbacao, "", "", "001"), "X|-|-|-|-",
         {QStringLiteral("R:"), QStringLiteral("R:Averbação Seguro. CTe 300. Erro: 001 | Recusado")}},
        {"sem serviço", Resposta(TTipoRetorno::trNaoUtilizaWebService, ""), "X|-|-|-|-", {}},
        {"sem seguradora", Resposta(TTipoRetorno::trNaoPossuiSeguradora, ""), "X|-|-|-|-", {}},
        {"teste", Resposta(TTipoRetorno::trTeste, "T-9"), "A|T-9|A|05/01/2026 10:20:30|ANA",
         {QStringLiteral("G:"), QStringLiteral("G:Averbação Seguro. CTe 300 Averbado com Sucesso! Protocolo Averbação: T-9")}},
    };
    CTe(61, "A", 300);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'X', NUMERO_AVERBACAO = NULL, "
                                       "ORIGEM_AVERBACAO = NULL, DATA_AVERBACAO = NULL, USUARIO_AVERBACAO = NULL WHERE ID_CTE = 61"));
        log.clear();
        respostas[61] = c.resposta;
        averbacao.processarAverbacaoCTe(selecao);
        EXPECT_EQ(Seguro(61), QString::fromLatin1(c.seguro));
        EXPECT_EQ(log, c.log);
    }
    // No date in the reply: the database's date and time.
    respostas[61] = Resposta(TTipoRetorno::trAverbado, "PROT-2", "");
    averbacao.processarAverbacaoCTe(selecao);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.CTE_SEGURO WHERE ID_CTE = 61 "
                                                 "AND ABS(DATA_AVERBACAO - SYSDATE) < 1 / 24")),
              QStringLiteral("1"));
}

// A cancelled CT-e has its registration cancelled: the reply on the CT-e's rows and the
// MDF-e's declaration of that number removed.
TEST_F(AverbacaoSeguroKitTeste, ACancelledCTeHasItsRegistrationCancelled)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'C' WHERE ID_CTE = 61"));
    CTe(61, "C", 300);
    respostas[61] = Resposta(TTipoRetorno::trAverbado, "PROT-1", "06/01/2026");
    averbacao.processarAverbacaoCTe(selecao);
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("1/61")});
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral(
                  "SELECT SITUACAO_AVERBACAO || '|' || NUMERO_AVERBACAO || '|' || TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY') || '|' || "
                  "USUARIO_CANCELAMENTO || '|' || XML_RETORNO_CANCELAMENTO FROM TORKA_FIS.CTE_SEGURO WHERE ID_CTE = 61")),
              QStringLiteral("C|PROT-1|06/01/2026|ANA|<Resposta>PROT-1</Resposta>"));
    EXPECT_EQ(Mdfe(), QStringLiteral("0|0|0"));
    EXPECT_EQ(log.last(), QStringLiteral("G:Averbação Seguro. CTe 300 Cancelamento Averbação com Sucesso! Protocolo Averbação: PROT-1"));
}

// The pending cancellations: only the CT-e of the insurer that takes pending sends, and only
// within its days; a failure of the insurer ends the run in red and refreshes the selection.
TEST_F(AverbacaoSeguroKitTeste, PendingCancellationsFollowTheirInsurer)
{
    int refrescos = 0;
    averbacao.selecionarCTe = [&]() -> db::Dataset* {
        ++refrescos;
        return &selecao;
    };
    respostas[62] = Resposta(TTipoRetorno::trAverbado, "PROT-62");
    averbacao.averbarSeguroCTe(selecao);
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("1/62")});
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO_AVERBACAO FROM TORKA_FIS.CTE_SEGURO WHERE ID_CTE = 62")), QStringLiteral("C"));
    EXPECT_EQ(refrescos, 1);

    // Beyond the insurer's days it is no longer sent.
    chamadas.clear();
    ExecutaComoDono({"UPDATE TORKA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P' WHERE ID_CTE = 62",
                     "UPDATE TORKA_FIS.CTE SET DATA_EMISSAO = SYSDATE - 31 WHERE ID_CTE = 62"});
    averbacao.averbarSeguroCTe(selecao);
    EXPECT_TRUE(chamadas.isEmpty());

    CTe(61, "A", 300);
    averbacao.averbaCTe = [](int, TXMLAverbacao&, double) { throw std::runtime_error("Seguradora fora do ar"); };
    log.clear();
    averbacao.averbarSeguroCTe(selecao);
    EXPECT_EQ(log, QStringList{QStringLiteral("R:Seguradora fora do ar")});
    EXPECT_EQ(refrescos, 3);
}

} // namespace
} // namespace torka::edoc::testing
