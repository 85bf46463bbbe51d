// The events of an authorised MDF-e against the server stand-in (data/manager/regras_mdfe.json):
// closing at the issuer's state and municipality, a driver added, the cancellation answered
// 135 and 217, the reason dialog not confirmed.
#include "MDFeTeste.h"
#include "ServidorManagerTeste.h"

#include "core/U_TORKA.h"
#include "edoc/server/mdfe/ArquivosMDFe.h"
#include "edoc/server/mdfe/EventosMDFe.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrlQuery>

namespace torka::edoc {
namespace {

using testing::MDFeTest;
using testing::ServidorManagerTeste;

const QString kRegrasEventos = QStringLiteral("regras_mdfe.json");

// The form fields of the posts to a path, in order.
QList<QList<QPair<QString, QString>>> Campos(const test::ServidorHttpTeste& servidor, const char* fim)
{
    QList<QList<QPair<QString, QString>>> v;
    for (const auto& r : servidor.requests())
        if (r.method == "POST" && r.path.endsWith(QLatin1String(fim)))
        {
            QByteArray corpo = r.body;
            corpo.replace('+', ' ');
            v << QUrlQuery(QString::fromUtf8(corpo)).queryItems(QUrl::FullyDecoded);
        }
    return v;
}

class EventosMDFeTest : public MDFeTest {
protected:
    void SetUp() override
    {
        MDFeTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        AutorizaManifesto101();
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ) VALUES "
                                       "(950, 'PEDRO MOTORISTA', 'F', '98765432100')"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ID_ENTIDADE) VALUES "
                                       "(40, 'PEDRO', 950)"));
    }
    void Configura(ClienteManager& cliente, const ServidorManagerTeste& servidor)
    {
        DefinePorta(servidor.port());
        ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
        envio = std::make_unique<EnvioMDFe>(
            cliente, [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
            [this](const QString& t) { avisos << t; });
        eventos = std::make_unique<EventosMDFe>(
            cliente, *envio, [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
            [this](const QString& t) { avisos << t; });
    }
    void Seleciona(db::Query& q, std::initializer_list<int> ids)
    {
        LimpaClausulaIn(1);
        for (int id : ids)
            InsereClausulaIn(1, Variant(double(id)));
        abrirSelecaoMDFe(q);
        q.Last();
        q.First();
    }
    QString Coluna(int id, const char* coluna)
    {
        return ValorEmOutraConexao(
            QStringLiteral("SELECT %1 FROM TORKA_FIS.MDFE WHERE ID_MDFE = %2").arg(QString::fromLatin1(coluna)).arg(id));
    }

    std::unique_ptr<EnvioMDFe> envio;
    std::unique_ptr<EventosMDFe> eventos;
    QStringList log, avisos;
};

TEST_F(EventosMDFeTest, EncerramentoNoEstadoEMunicipioDoEmitente)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasEventos);
    ClienteManager cliente;
    Configura(cliente, servidor);
    db::Query q;
    Seleciona(q, {101, 102});  // 102 is still in typing
    eventos->gerenciarEncerramentoMDFe(q);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!")});
    const auto posts = Campos(servidor, "/mdfe/encerra");
    ASSERT_EQ(posts.size(), 1);
    const auto& c = posts.first();
    QStringList nomes;
    for (const auto& [n, v] : c)
        nomes << n;
    EXPECT_EQ(nomes, QStringList({"ChaveNota", "DHEvento", "NumProtocolo", "SequenciaEvento", "DataEncerramento",
                                  "CodUfEncerramento", "CodMunicipioEncerramento"}));
    EXPECT_EQ(c.at(0).second, QStringLiteral("35261212345678000195580010000001041000001046"));
    EXPECT_TRUE(c.at(1).second.endsWith(QLatin1String("-03:00"))) << c.at(1).second.toStdString();
    EXPECT_EQ(c.at(3).second, QStringLiteral("1"));
    EXPECT_EQ(c.at(4).second, DataServidor().toQDate().toString(Qt::ISODate)) << "no closing date: today";
    EXPECT_EQ(c.at(5).second, QStringLiteral("35"));
    EXPECT_EQ(c.at(6).second, QStringLiteral("3541406"));
    // The consult after the event says closed: the closing columns are written.
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE || NUMERO_PROTOCOLO_ENCERRAMENTO"), QStringLiteral("E958260000009999"));
    EXPECT_EQ(Coluna(102, "SITUACAO_MDFE"), QStringLiteral("D"));
}

TEST_F(EventosMDFeTest, CondutorIncluidoNoServidorENaBase)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasEventos);
    ClienteManager cliente;
    Configura(cliente, servidor);
    db::Query q;
    Seleciona(q, {101});
    // A code without an employee contacts no server.
    eventos->inserirCondutorMDFe(Variant(99.0), q);
    EXPECT_TRUE(log.contains(QStringLiteral("[v] Condutor 99não localizado...")));
    EXPECT_TRUE(Campos(servidor, "/mdfe/inccond").isEmpty());

    eventos->inserirCondutorMDFe(Variant(40.0), q);
    const auto posts = Campos(servidor, "/mdfe/inccond");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().at(4), (QPair<QString, QString>(QStringLiteral("Documento"), QStringLiteral("ICO"))));
    EXPECT_EQ(posts.first().at(5).second, QStringLiteral("PEDRO MOTORISTA"));
    EXPECT_EQ(posts.first().at(6).second, QStringLiteral("98765432100"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT NOME || '/' || CPF || '/' || ID_ENTIDADE FROM TORKA_FIS.MDFE_MOTORISTA "
                                                 "WHERE ID_MDFE = 101 AND ID_ENTIDADE IS NOT NULL")),
              QStringLiteral("PEDRO MOTORISTA/98765432100/950"));
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE"), QStringLiteral("A"));
}

TEST_F(EventosMDFeTest, CancelamentoRespondido135E217)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasEventos);
    bool rejeita = false;
    ClienteManager cliente([&rejeita](const net::HttpRequest& r) {
        if (rejeita && r.url.endsWith(QLatin1String("/mdfe/cancela"))) {
            net::HttpResponse resposta;
            resposta.status = 200;
            resposta.body = testing::LeDadoManager(QStringLiteral("mdfe_cancela_217.txt"));
            return resposta;
        }
        return net::Send(r);
    });
    Configura(cliente, servidor);
    db::Query q;
    Seleciona(q, {101, 102});
    EXPECT_FALSE(eventos->verificarSelecaoCancelamentoMDFe(q));
    EXPECT_EQ(avisos.value(0), QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) 102 pois somente é permitido o "
                                              "cancelamento de MDFe Autorizadas! "));
    Seleciona(q, {101});
    ASSERT_TRUE(eventos->verificarSelecaoCancelamentoMDFe(q));

    // The reason dialog closed without confirming: nothing is sent, no state is set.
    eventos->mostrarDialogo = [] {};
    eventos->gerenciarCancelamentoMDFe(q);
    EXPECT_TRUE(Campos(servidor, "/mdfe/cancela").isEmpty());
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE"), QStringLiteral("A"));

    // 217: the server's message raised, the manifest left in processing for the resolve.
    eventos->mostrarDialogo = [this] {
        eventos->estado.justificativa = QStringLiteral("Manifesto emitido com a placa errada");
        eventos->estado.confirmado = true;
    };
    rejeita = true;
    try {
        eventos->gerenciarCancelamentoMDFe(q);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Rejeição: MDF-e não consta na base de dados da SEFAZ"));
    }
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE || NVL(NUMERO_PROTOCOLO_CANCELAMENTO, '-')"), QStringLiteral("P-"));

    // 135: cancelled with the protocol and the dialog's justification.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 101"));
    rejeita = false;
    eventos->gerenciarCancelamentoMDFe(q);
    const auto posts = Campos(servidor, "/mdfe/cancela");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().at(1).second, QStringLiteral("Manifesto emitido com a placa errada"));
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE || NUMERO_PROTOCOLO_CANCELAMENTO || USUARIO_CANCELAMENTO"),
              QStringLiteral("C958260000007777ANA"));
    EXPECT_EQ(Coluna(101, "JUSTIFICATIVA_CANCELAMENTO"), QStringLiteral("Manifesto emitido com a placa errada"));
    EXPECT_TRUE(log.contains(QStringLiteral("Evento registrado e vinculado a MDF-e")));
}

// Each event reaches the server with no transaction open on this connection, under a claim
// that another workstation already reads, and another workstation writes meanwhile; the
// claim is gone afterwards.
TEST_F(EventosMDFeTest, CadaEventoVaiAoServidorSemTransacaoAbertaESobReserva)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasEventos);
    QStringList durante;
    ClienteManager cliente([&](const net::HttpRequest& r) {
        if (r.url.contains(QLatin1String("/mdfe/encerra")) || r.url.contains(QLatin1String("/mdfe/inccond")) ||
            r.url.contains(QLatin1String("/mdfe/cancela")))
            durante << QUrl(r.url).path().section(QLatin1Char('/'), -1) + QLatin1Char(' ') + DuranteAChamada("MDFE", 101);
        return net::Send(r);
    });
    Configura(cliente, servidor);
    db::Query q;
    const struct {
        const char* evento;
        std::function<void()> roda;
    } casos[] = {
        {"inccond", [&] { Seleciona(q, {101}); eventos->inserirCondutorMDFe(Variant(40.0), q); }},
        {"encerra", [&] { Seleciona(q, {101}); eventos->gerenciarEncerramentoMDFe(q); }},
        {"cancela",
         [&] {
             ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 101"));
             eventos->mostrarDialogo = [this] {
                 eventos->estado.justificativa = QStringLiteral("Manifesto emitido com a placa errada");
                 eventos->estado.confirmado = true;
             };
             Seleciona(q, {101});
             eventos->gerenciarCancelamentoMDFe(q);
         }},
    };
    for (const auto& c : casos) {
        durante.clear();
        c.roda();
        EXPECT_EQ(durante, QStringList{QString::fromLatin1(c.evento) + QStringLiteral(" transacao=0 escrita=ok reservas=1")})
            << c.evento;
        EXPECT_EQ(Reservas(), QStringLiteral("0")) << c.evento;
        EXPECT_FALSE(database->InTransaction()) << c.evento;
    }
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE"), QStringLiteral("C"));
}

// A manifest another workstation holds is left alone: told, nothing posted, nothing written;
// a claim whose run is gone (this machine, no such process) is taken over.
TEST_F(EventosMDFeTest, ManifestoReservadoPorOutraEstacaoFicaComEla)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasEventos);
    ClienteManager cliente;
    Configura(cliente, servidor);
    ReservaDeOutraEstacao("MDFE", 101);
    const QString recusa = QStringLiteral("A MDF-e 101 já está sendo processada por outra estação (estação caixa-02, "
                                          "processo 4321, usuário BETO, desde 19/12/2026 10:00:00). Aguarde o fim dessa "
                                          "operação e selecione a nota de novo.");
    eventos->mostrarDialogo = [this] {
        eventos->estado.justificativa = QStringLiteral("Manifesto emitido com a placa errada");
        eventos->estado.confirmado = true;
    };
    db::Query q;
    Seleciona(q, {101});
    eventos->gerenciarEncerramentoMDFe(q);
    Seleciona(q, {101});
    eventos->inserirCondutorMDFe(Variant(40.0), q);
    Seleciona(q, {101});
    eventos->gerenciarCancelamentoMDFe(q);
    EXPECT_EQ(avisos, (QStringList{recusa, recusa, recusa}));
    EXPECT_TRUE(Campos(servidor, "/mdfe/encerra").isEmpty());
    EXPECT_TRUE(Campos(servidor, "/mdfe/inccond").isEmpty());
    EXPECT_TRUE(Campos(servidor, "/mdfe/cancela").isEmpty());
    EXPECT_EQ(Coluna(101, "SITUACAO_MDFE"), QStringLiteral("A"));
    EXPECT_EQ(Reservas(), QStringLiteral("1"));

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.RESERVA_DOCUMENTO SET ESTACAO = '%1', PROCESSO = 1073741823")
                        .arg(QSysInfo::machineHostName()));
    avisos.clear();
    Seleciona(q, {101});
    eventos->inserirCondutorMDFe(Variant(40.0), q);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
    EXPECT_EQ(Campos(servidor, "/mdfe/inccond").size(), 1);
    EXPECT_EQ(Reservas(), QStringLiteral("0"));
}

TEST_F(EventosMDFeTest, XmlEmailEVisualizacao)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegrasEventos);
    ClienteManager cliente;
    Configura(cliente, servidor);
    ArquivosMDFe arquivos(cliente, [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
                          [this](const QString& t) { avisos << t; });
    QStringList abertos;
    arquivos.abrirArquivo = [&abertos](const QString& a) {
        abertos << a;
        return true;
    };
    db::Query q;
    Seleciona(q, {101, 102});
    // Export and e-mail take authorised and cancelled manifests only.
    EXPECT_FALSE(arquivos.verificaSelecaoExportaXMLMDFe(q));
    EXPECT_FALSE(arquivos.verificaSelecaoReenviarEmailMDFe(q));
    EXPECT_EQ(avisos.value(1), QStringLiteral("Para a(s) mdfe(s) 102 selecionada(s) não é permitido envio de email! Somente é "
                                              "permitido enviar e-mail de MDFes Autorizadas ou Canceladas! "));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'C' WHERE ID_MDFE = 102"));
    Seleciona(q, {101, 102});
    EXPECT_TRUE(arquivos.verificaSelecaoReenviarEmailMDFe(q));

    const QString xml = arquivos.exportarXmlMDFe(QStringLiteral("35261212345678000195580010000001041000001046"), dir.path());
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<mdfeProc versao=\"3.00\"><MDFe/></mdfeProc>"));
    EXPECT_THROW(arquivos.exportarXmlMDFe(QStringLiteral("../../etc/passwd"), dir.path()), Exception);

    // The NF-e's recipient, a loose document's consignee (the same entity) and the issuer.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CODIGO_ENTIDADE = 901 WHERE ID_NOTA_FISCAL = 7003"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE_DOCUMENTO SET DESTINATARIO_ID_ENTIDADE = 901 WHERE ID_MDFE_DOCUMENTO = 2"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET EMITENTE_ID_ENTIDADE = 950 WHERE ID_MDFE = 101"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                                   "(1, 901, 'fiscal@rapido.com.br', 'FA')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                                   "(2, 950, 'pedro@frigodemo.com.br', 'FA')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                                   "(3, 950, 'cobranca@frigodemo.com.br', 'CO')"));
    EXPECT_EQ(EmailsMDFe(101), QStringList({"fiscal@rapido.com.br", "pedro@frigodemo.com.br"}));
    arquivos.enviarEmailMDFe(QStringLiteral("35261212345678000195580010000001041000001046"), 101, QStringLiteral("101"));
    QStringList corpos;
    for (const auto& r : servidor.requests())
        if (r.path.endsWith(QLatin1String("/mdfe/email")))
            corpos << QUrl::fromPercentEncoding(r.body);
    ASSERT_EQ(corpos.size(), 2);
    EXPECT_TRUE(corpos.at(0).startsWith(QStringLiteral("EmailDestinatario=fiscal@rapido.com.br\nChaveNota=3526")));
    EXPECT_TRUE(corpos.at(0).endsWith(QStringLiteral("\nAnexaPDF=1")));
    EXPECT_TRUE(log.contains(QStringLiteral("Email enviado com sucesso! MDFe: 101 ! Destinatário :pedro@frigodemo.com.br")));

    // Preview: the typing manifest in mode 1 is named, the authorised one merged and opened.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 1 WHERE ID_MDFE = 102"));
    Seleciona(q, {101, 102});
    avisos.clear();
    const QString pdf = arquivos.previewMDFe(q);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Os Documentos 102 não serão impressos pois não se encontram Autorizados, "
                                                 "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!")});
    EXPECT_EQ(abertos, QStringList{pdf});
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QLatin1String("MDFe")));
    QFile merged(pdf);
    ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
    EXPECT_TRUE(merged.read(5).startsWith("%PDF"));
}

} // namespace
} // namespace torka::edoc
