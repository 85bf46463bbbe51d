// The CT-e cancellation over the e-document server, against its stand-in
// (data/manager/regras_cancelamento_cte.json: the first cancel post refused, the next accepted):
// the selection check, a refusal rolled back leaving the CT-e "P" unregistered, an accepted
// one registered once with its protocol, date and XML, a CT-e issued outside the system
// registered without a post, and a CT-e with a received title refused.
#include "EdocFixture.h"
#include "ServidorManagerTeste.h"

#include "edoc/server/cancelamento/CancelamentoCTe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QUrl>

namespace torka::edoc::teste_cancelamento_cte {
namespace {

using testing::EdocTest;
using testing::ServidorManagerTeste;

const QString kChave62 = QStringLiteral("35261099888777000166570010000003021000003021");

QList<QStringList> PostsCancelamento(const test::ServidorHttpTeste& servidor)
{
    QList<QStringList> posts;
    for (const auto& r : servidor.requests()) {
        if (r.method != "POST" || !r.path.endsWith(QLatin1String("/cte/cancela")))
            continue;
        QStringList campos;
        for (QByteArray par : r.body.split('&')) {
            par.replace('+', ' ');
            campos << QUrl::fromPercentEncoding(par);
        }
        posts << campos;
    }
    return posts;
}

struct Execucao {
    ClienteManager cliente;
    CancelamentoCTe cancelamento;
    QStringList log, avisos;
    explicit Execucao(net::Transport transporte = {})
        : cliente(std::move(transporte)), cancelamento(cliente, [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
                       [this](const QString& t) { avisos << t; })
    {
        EXPECT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
        cancelamento.mostrarDialogo = [this] { cancelamento.dadosCancelamento(QStringLiteral("Frete contratado em duplicidade"), true); };
    }
    void cancela(const QString& ids)
    {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT ID_CTE, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO FROM TORKA_FIS.CTE "
                                       "WHERE ID_CTE IN (%1) ORDER BY ID_CTE")
                            .arg(ids));
        q.Open();
        if (cancelamento.verificaSelecaoCancelamentoCTe(q))
            cancelamento.gerenciaCancelamentoCTe(q);
    }
};

class CancelamentoCTeTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        for (const QString& sql : {
                 QStringLiteral("INSERT INTO TORKA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (1, 0)"),
                 QStringLiteral("INSERT INTO TORKA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (2, 1)"),
                 QStringLiteral("INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, CNPJ, "
                                "CHAVE_ACESSO, ID_CATEGORIA_CTE, FORMA_EMISSAO) VALUES (62, 1, 302, '1', 'A', '99888777000166', '") +
                     kChave62 + QStringLiteral("', 1, 1)"),
                 QStringLiteral("INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, CNPJ, "
                                "CHAVE_ACESSO, ID_CATEGORIA_CTE, FORMA_EMISSAO) VALUES (63, 1, 303, '1', 'A', '99888777000166', "
                                "'35261099888777000166570010000003031000003031', 2, 1)"),
                 QStringLiteral("INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, CNPJ, "
                                "CHAVE_ACESSO, ID_CATEGORIA_CTE, FORMA_EMISSAO) VALUES (64, 1, 304, '1', 'A', '99888777000166', "
                                "'35261099888777000166570010000003041000003041', 1, 3)"),
                 QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, "
                                "VALOR_PAGO) VALUES (900, 1, 150, 150)"),
                 QStringLiteral("INSERT INTO TORKA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (64, 900)"),
             })
            ExecutaComoDono(sql);
    }
    QString Linha(int cte)
    {
        return ValorEmOutraConexao(
            QStringLiteral("SELECT SITUACAO || '|' || NVL(JUSTIFICATIVA_CANCELAMENTO, '-') || '|' || "
                           "NVL(NUMERO_PROTOCOLO_CANCELAMENTO, '-') || '|' || "
                           "CASE WHEN DATA_REGISTRO_CANCELAMENTO IS NULL THEN 'sem registro' ELSE 'registrado' END || '|' || "
                           "CASE WHEN XML_CANCELAMENTO IS NULL THEN 'sem xml' ELSE 'xml' END FROM TORKA_FIS.CTE WHERE ID_CTE = %1")
                .arg(cte));
    }
};

TEST_F(CancelamentoCTeTest, SelectionCheckRefusesWithItsMessages)
{
    Execucao e;
    e.cancela(QStringLiteral("61,62"));
    e.cancela(QStringLiteral("0"));
    e.cancela(QStringLiteral("64"));
    EXPECT_EQ(e.avisos, (QStringList{QStringLiteral("Não é permitido o cancelamento da(s) CTe(s) 300 pois somente é permitido o "
                                                    "cancelamento de CTe Autorizadas! "),
                                     QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "),
                                     QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe "
                                                    "CTe selecionada transmitida em Contigência SCAN ")}));
    // In SCAN the CT-e passes the check but its received title refuses it.
    e.avisos.clear();
    e.cancelamento.formaEmissao = 3;
    e.cancela(QStringLiteral("64"));
    EXPECT_EQ(e.avisos, QStringList{QStringLiteral("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. "
                                                   "Por favor cancele a baixa do Titulo se quiser continuar o Cancelamento!\"")});
    EXPECT_EQ(Linha(64), QStringLiteral("A|-|-|sem registro|sem xml"));
}

TEST_F(CancelamentoCTeTest, ARefusalRollsBackAndTheAcceptedCancellationIsRegisteredOnce)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_cancelamento_cte.json"));
    DefinePorta(servidor.port());
    {
        Execucao e;
        EXPECT_THROW(e.cancela(QStringLiteral("62")), Exception);
        EXPECT_EQ(e.avisos, QStringList{QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem "
                                                       "destacada em vermelho no campo \"Progresso\" !")});
    }
    EXPECT_EQ(Linha(62), QStringLiteral("P|-|-|sem registro|sem xml")) << "the claim stays for the resolve";
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 62"));

    Execucao e;
    e.cancela(QStringLiteral("62,63"));
    EXPECT_TRUE(e.avisos.isEmpty()) << e.avisos.join(u'\n').toStdString();
    ASSERT_EQ(PostsCancelamento(servidor).size(), 2) << "the outside CT-e is not sent";
    EXPECT_EQ(PostsCancelamento(servidor)[1],
              (QStringList{QStringLiteral("ChaveNota=") + kChave62, QStringLiteral("Justificativa=Frete contratado em duplicidade"),
                           QStringLiteral("fuso=-03:00"), QStringLiteral("CNPJ=99888777000166"), QStringLiteral("Grupo=grupo1")}));
    EXPECT_EQ(Linha(62), QStringLiteral("C|Frete contratado em duplicidade|135260000005555|registrado|xml"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI') FROM TORKA_FIS.CTE "
                                                 "WHERE ID_CTE = 62")),
              QStringLiteral("07/10/2026 14:30"));
    EXPECT_TRUE(ValorEmOutraConexao(QStringLiteral("SELECT XML_CANCELAMENTO FROM TORKA_FIS.CTE WHERE ID_CTE = 62"))
                    .endsWith(QLatin1String("</procEventoCTe>")));
    EXPECT_EQ(Linha(63), QStringLiteral("C|-|-|registrado|sem xml")) << "issued outside: the registration committed";

    // A second run finds nothing authorised and sends nothing.
    Execucao segunda;
    segunda.cancela(QStringLiteral("62"));
    EXPECT_EQ(PostsCancelamento(servidor).size(), 2);
}

// The post and the consultations reach the server with no transaction open on this
// connection, under a claim another workstation already reads, while that workstation writes;
// a CT-e another workstation holds is left alone and told.
TEST_F(CancelamentoCTeTest, TheServerIsAskedOutsideAnyTransactionUnderTheCTesClaim)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_cancelamento_cte.json"));
    DefinePorta(servidor.port());
    ReservaDeOutraEstacao("CTE", 62);
    {
        Execucao e;
        e.cancela(QStringLiteral("62"));
        EXPECT_EQ(e.avisos, QStringList{QStringLiteral("A CT-e 302 já está sendo processada por outra estação (estação caixa-02, "
                                                       "processo 4321, usuário BETO, desde 19/12/2026 10:00:00). Aguarde o "
                                                       "fim dessa operação e selecione a nota de novo.")});
        EXPECT_TRUE(PostsCancelamento(servidor).isEmpty());
        EXPECT_EQ(Linha(62), QStringLiteral("A|-|-|sem registro|sem xml"));
    }
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_NFE.RESERVA_DOCUMENTO"));
    // The stand-in refuses the first post and accepts the next.
    {
        Execucao e;
        EXPECT_THROW(e.cancela(QStringLiteral("62")), Exception);
    }
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 62"));
    QStringList durante;
    Execucao e([&](const net::HttpRequest& r) {
        durante << QUrl(r.url).path().section(QLatin1Char('/'), -1) + QLatin1Char(' ') + DuranteAChamada("CTE", 62);
        return net::Send(r);
    });
    e.cancela(QStringLiteral("62"));
    EXPECT_TRUE(e.avisos.isEmpty()) << e.avisos.join(u'\n').toStdString();
    ASSERT_FALSE(durante.isEmpty());
    for (const QString& d : durante)
        EXPECT_TRUE(d.endsWith(QLatin1String(" transacao=0 escrita=ok reservas=1"))) << d.toStdString();
    EXPECT_EQ(Linha(62), QStringLiteral("C|Frete contratado em duplicidade|135260000005555|registrado|xml"));
    EXPECT_EQ(Reservas(), QStringLiteral("0"));
}

} // namespace
} // namespace torka::edoc::teste_cancelamento_cte
