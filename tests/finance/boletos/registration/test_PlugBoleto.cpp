// The client's runs against the loopback server: what the service is sent, what
// is stored with the titles, what the user is told and what the history keeps.
#include "PlugBoletoFixture.h"
#include "platform/net/ServidorHttpTeste.h"

#include "finance/boletos/registration/U_PlugBoleto.h"
#include "platform/db/MemoryDataset.h"
#include "platform/values/TextCodec.h"

#include <QDate>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::plugboleto;
using namespace torka::plugboleto::testing;
using torka::test::Resposta;
using torka::test::ServidorHttpTeste;

namespace {

const char* const kToken = "0123456789abcdef0123456789abcdef";

struct Linha {
    QString texto;
    QColor cor;
    bool operator==(const Linha& o) const { return texto == o.texto && cor == o.cor; }
};

class PainelGravado : public PainelLogPlugBoleto {
public:
    void EscreveLinha(const QString& texto, const QColor& cor) override { linhas.append({texto, cor}); }
    QList<Linha> linhas;
};

class AvisosGravados : public AvisosPlugBoleto {
public:
    void Aviso(const QString& t) override { avisos.append(t); }
    void Erro(const QString& t) override { erros.append(t); }
    void ProcessaEventos() override {}
    void EntregaArquivo(const QString& arquivo, const QString& acao) override { entregues.append(acao + ":" + arquivo); }
    QStringList avisos, erros, entregues;
};

ConfiguracaoPlugBoleto ConfiguracaoDo(const ServidorHttpTeste& server)
{
    ConfiguracaoPlugBoleto c;
    c.hostPrincipalProducao = c.hostPrincipalTeste = server.base();
    c.hostFaturamentoProducao = c.hostFaturamentoTeste = server.base();
    c.cnpjSoftwareHouse = QStringLiteral("11222333000181");
    c.tokenSoftwareHouse = QString::fromLatin1(kToken);
    c.cnpjCedentePadrao = QStringLiteral("99888777000166");
    c.tempoLimiteSegundos = 2;
    return c;
}

QByteArray Json(const char* text) { return QByteArray(text); }

const char* const kConhecido = R"({"_status":"sucesso","_dados":[{"idintegracao":"ID-JA-CONHECIDO","situacao":"EMITIDO"}]})";
const char* const kDesconhecido = R"({"_status":"sucesso","_dados":[]})";
const char* const kIncluido = R"({"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":"NovoId501","situacao":"SALVO","TituloNumeroDocumento":"NF1234-1"}],"_falha":[]}})";
const char* const kRecusado400 = R"({"_status":"erro","_mensagem":"Campos obrigatórios não informados","_dados":[]})";

struct Historico {
    double titulo;
    QString envio, retorno, resultado, mensagem;
};

} // namespace

class PlugBoletoRuns : public PlugBoletoDatabase {
protected:
    QList<Historico> HistoricoGravado()
    {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, JSON_ENVIO, JSON_RETORNO, RESULTADO, MENSAGEM "
                                       "FROM TORKA_FIN.HISTORICO_PLUGBOLETO ORDER BY ID_HISTORICO_PLUGBOLETO"));
        q.Open();
        QList<Historico> h;
        for (; !q.Eof(); q.Next())
            h.append({q.Fields(0).AsFloat(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString(),
                      q.Fields(4).AsString()});
        return h;
    }
    QVariant IdDo(int titulo)
    {
        return Valor(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO FROM TORKA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = %1").arg(titulo));
    }
    AvisosGravados avisos;
};

TEST_F(PlugBoletoRuns, ThreeTitlesNewKnownAndRefusedWithAPane)
{
    ServidorHttpTeste server({Resposta("GET", "/api/v1/boletos", 200, Json(kConhecido)),
                              [] { auto r = Resposta("POST", "/api/v1/boletos/lote", 200, Json(kIncluido)); r.insert("times", 1); return r; }(),
                              Resposta("POST", "/api/v1/boletos/lote", 400, QByteArray(kRecusado400))});
    TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
    PainelGravado painel;
    titulos.Open();
    cliente.IncluiBoletoPlugBoleto(titulos, &observacao, &painel);

    const QColor vermelho(Qt::red), verde(0, 128, 0);
    EXPECT_EQ(painel.linhas,
              (QList<Linha>{{QStringLiteral("Boleto com o título nosso número 00000125 não foi incluído. "), vermelho},
                            {QStringLiteral("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                                            "Convenio Número. Campos Obrigatórios. "), vermelho},
                            {QStringLiteral("Boleto com título nosso número 00000123 foi incluído."), verde}}));
    EXPECT_TRUE(avisos.avisos.isEmpty());
    EXPECT_EQ(IdDo(501), QVariant(QStringLiteral("NovoId501")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TIPO_REMESSA FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501")),
              QVariant(QStringLiteral("PB")));
    EXPECT_EQ(IdDo(502), QVariant(QStringLiteral("ID-JA-CONHECIDO")));
    EXPECT_EQ(IdDo(503), QVariant());

    const auto recebidos = server.requests();
    ASSERT_EQ(recebidos.size(), 3);
    EXPECT_EQ(recebidos[0].method, "POST");
    EXPECT_EQ(FromWindows1252(recebidos[0].body), "[" + Golden(QStringLiteral("boleto_501.json")) + "]");
    EXPECT_EQ(recebidos[1].method, "GET");
    EXPECT_EQ(recebidos[1].query, QStringLiteral("IdIntegracao=ID-JA-CONHECIDO"));
    EXPECT_EQ(recebidos[2].method, "POST");
    for (const auto& r : recebidos) {
        EXPECT_EQ(r.header("Content-Type"), "application/json");
        EXPECT_EQ(r.header("Authorization"), "Basic Og==");  // basic authentication with no user
        EXPECT_EQ(r.header("cnpj-sh"), "11222333000181");
        EXPECT_EQ(r.header("token-sh"), kToken);
        EXPECT_EQ(r.header("cnpj-cedente"), "44555666000199");
    }

    const auto historico = HistoricoGravado();
    ASSERT_EQ(historico.size(), 2);  // the known title is neither sent nor logged
    EXPECT_EQ(historico[0].titulo, 501);
    EXPECT_EQ(historico[0].envio, FromWindows1252(recebidos[0].body));
    EXPECT_EQ(historico[0].retorno, QString::fromUtf8(kIncluido));
    EXPECT_EQ(historico[0].resultado, QStringLiteral("Sucesso"));
    EXPECT_EQ(historico[0].mensagem, QStringLiteral("Boleto com título nosso número 00000123 foi incluído."));
    EXPECT_EQ(historico[1].titulo, 503);
    EXPECT_EQ(historico[1].resultado, QStringLiteral("Erro"));
    EXPECT_EQ(historico[1].mensagem, QString::fromUtf8(kRecusado400));
    for (const auto& h : historico)
        for (const QString& campo : {h.envio, h.retorno, h.mensagem}) {
            EXPECT_FALSE(campo.contains(QLatin1String(kToken)));
            EXPECT_FALSE(campo.contains(QLatin1String("token-sh")));
        }
}

TEST_F(PlugBoletoRuns, WithoutAPaneTheStatusWarningsAreShownAndTheRunGoesOn)
{
    struct Case {
        int status;
        QString aviso;
    };
    const Case cases[] = {
        {400, QStringLiteral(" Boleto 00000123 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código "
                             "Banco e/ou Cedente Convenio Número. Campos Obrigatórios.")},
        {403, QStringLiteral(" Boleto 00000123 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ServidorHttpTeste server({Resposta("POST", "/api/v1/boletos/lote", c.status, "recusado")});
        AvisosGravados avisosDoCaso;
        TPlugBoleto cliente(&avisosDoCaso, ConfiguracaoDo(server));
        Titulos(QStringLiteral("501, 503"));
        cliente.IncluiBoletoPlugBoleto(titulos, &observacao, nullptr);
        ASSERT_EQ(avisosDoCaso.avisos.size(), 2);
        EXPECT_EQ(avisosDoCaso.avisos[0], c.aviso);
        EXPECT_TRUE(avisosDoCaso.avisos[1].contains(QLatin1String("00000125")));
        EXPECT_EQ(server.requests().size(), 2);
        EXPECT_EQ(IdDo(501), QVariant());
    }
}

TEST_F(PlugBoletoRuns, AStoredIdTheServiceForgotIsClearedAndSentAgain)
{
    ServidorHttpTeste server({Resposta("GET", "/api/v1/boletos", 200, Json(kDesconhecido)),
                              Resposta("POST", "/api/v1/boletos/lote", 200,
                                       R"({"_dados":{"_sucesso":[{"idintegracao":"Novo502","TituloNumeroDocumento":"NF1234-2"}],"_falha":[]}})")});
    TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
    Titulos(QStringLiteral("502"));
    cliente.IncluiBoletoPlugBoleto(titulos, &observacao, nullptr);
    EXPECT_EQ(IdDo(502), QVariant(QStringLiteral("Novo502")));
    const auto recebidos = server.requests();
    ASSERT_EQ(recebidos.size(), 2);
    EXPECT_EQ(recebidos[0].method, "GET");
    EXPECT_EQ(recebidos[1].method, "POST");
    ASSERT_EQ(HistoricoGravado().size(), 1);
    EXPECT_EQ(HistoricoGravado()[0].resultado, QStringLiteral("Sucesso"));
}

TEST_F(PlugBoletoRuns, AFailureWithAnIdKeepsItAndOneWithoutRaisesItsErrors)
{
    ServidorHttpTeste server(
        {[] {
             auto r = Resposta("POST", "/api/v1/boletos/lote", 200,
                               R"({"_dados":{"_sucesso":[],"_falha":[{"_dados":{"idintegracao":"IdDaFalha"},"_erro":{"erros":{"TituloNossoNumero":"já existe"}}}]}})");
             r.insert("times", 1);
             return r;
         }(),
         Resposta("POST", "/api/v1/boletos/lote", 200,
                  R"({"_dados":{"_sucesso":[],"_falha":[{"_dados":{},"_erro":{"erros":{"SacadoCPFCNPJ":"inválido"}}}]}})")});
    TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
    Titulos(QStringLiteral("501, 503"));
    try {
        cliente.IncluiBoletoPlugBoleto(titulos, &observacao, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Ocorreu um erro:\"SacadoCPFCNPJ\":\"inválido\"\n"));
    }
    EXPECT_EQ(IdDo(501), QVariant(QStringLiteral("IdDaFalha")));
    EXPECT_EQ(IdDo(503), QVariant());
    const auto historico = HistoricoGravado();
    ASSERT_EQ(historico.size(), 2);
    EXPECT_EQ(historico[0].resultado, QStringLiteral("Erro"));
    EXPECT_EQ(historico[0].mensagem, QStringLiteral("\"TituloNossoNumero\":\"já existe\""));
    EXPECT_EQ(historico[1].mensagem, QStringLiteral("\"SacadoCPFCNPJ\":\"inválido\""));
}

TEST_F(PlugBoletoRuns, RefusalsAndFailedExchangesStoreNoIdAndAreToldAndLogged)
{
    struct Case {
        const char* nome;
        QJsonObject resposta;
        QString linha;  // the start of the title's red line
    };
    auto comOpcao = [](QJsonObject r, const char* chave, QJsonValue v) {
        r.insert(QLatin1String(chave), v);
        return r;
    };
    const QString nao = QStringLiteral("Boleto com título nosso número 00000123 não foi incluído. ");
    const Case cases[] = {
        {"401", Resposta("POST", "/api/v1/boletos/lote", 401, R"({"_mensagem":"token-sh inválido"})"),
         nao + QStringLiteral("O serviço respondeu HTTP 401.")},
        {"403", Resposta("POST", "/api/v1/boletos/lote", 403, "proibido"), nao},
        {"404", Resposta("POST", "/api/v1/boletos/lote", 404, ""), nao + QStringLiteral("O serviço respondeu HTTP 404.")},
        {"dropped", QJsonObject{{"method", "POST"}, {"path", "/api/v1/boletos/lote"}, {"drop", true}},
         nao + QStringLiteral("A comunicação com o serviço")},
        {"slow", comOpcao(Resposta("POST", "/api/v1/boletos/lote", 200, kIncluido), "delay", 30),
         nao + QStringLiteral("O serviço http://127.0.0.1")},
        {"malformed", Resposta("POST", "/api/v1/boletos/lote", 200, R"({"_dados":{"_sucesso":[{"idintegr)"),
         nao + QStringLiteral("A resposta do PlugBoleto não pôde ser lida")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        session->execute(QStringLiteral("DELETE FROM TORKA_FIN.HISTORICO_PLUGBOLETO"));
        ServidorHttpTeste server({c.resposta});
        ConfiguracaoPlugBoleto cfg = ConfiguracaoDo(server);
        cfg.tempoLimiteSegundos = 1;
        TPlugBoleto cliente(&avisos, cfg);
        PainelGravado painel;
        Titulos(QStringLiteral("501"));
        cliente.IncluiBoletoPlugBoleto(titulos, &observacao, &painel);
        EXPECT_EQ(IdDo(501), QVariant());
        ASSERT_FALSE(painel.linhas.isEmpty());
        EXPECT_TRUE(painel.linhas[0].texto.startsWith(c.linha)) << qPrintable(painel.linhas[0].texto);
        for (const Linha& l : painel.linhas)
            EXPECT_EQ(l.cor, QColor(Qt::red));
        const auto historico = HistoricoGravado();
        ASSERT_EQ(historico.size(), 1);
        EXPECT_EQ(historico[0].resultado, QStringLiteral("Erro"));
        EXPECT_TRUE(historico[0].envio.startsWith(QStringLiteral("[{\"TituloLocalPagamento\"")));
    }
}

TEST_F(PlugBoletoRuns, AnAnswerTooLargeIsRefusedAndTheHistoryKeepsAnExcerpt)
{
    const QString nao = QStringLiteral("Boleto com título nosso número 00000123 não foi incluído. ");
    struct Case {
        const char* nome;
        int status;
        QByteArray corpo;
        QString linha;  // the start of the title's red line
    };
    const Case cases[] = {
        // 5 MB: past what an answer may hold; the exchange stops and nothing of it is kept.
        {"5 MB", 200, QByteArray(5 * 1024 * 1024, 'x'), nao + QStringLiteral("A resposta do serviço")},
        // 1 MB of refusal: read, and the history keeps its start.
        {"1 MB refusal", 500, QByteArray(1024 * 1024, 'y'), nao + QStringLiteral("O serviço respondeu HTTP 500.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        session->execute(QStringLiteral("DELETE FROM TORKA_FIN.HISTORICO_PLUGBOLETO"));
        ServidorHttpTeste server({Resposta("POST", "/api/v1/boletos/lote", c.status, c.corpo)});
        TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
        PainelGravado painel;
        Titulos(QStringLiteral("501"));
        cliente.IncluiBoletoPlugBoleto(titulos, &observacao, &painel);
        EXPECT_EQ(IdDo(501), QVariant());
        ASSERT_EQ(painel.linhas.size(), 1);
        EXPECT_TRUE(painel.linhas[0].texto.startsWith(c.linha)) << qPrintable(painel.linhas[0].texto.left(300));
        const auto historico = HistoricoGravado();
        ASSERT_EQ(historico.size(), 1);
        EXPECT_EQ(historico[0].resultado, QStringLiteral("Erro"));
        for (const QString& guardado : {historico[0].retorno, historico[0].mensagem})
            EXPECT_LE(guardado.size(), kTrechoHistorico + 100);
        if (c.status == 200) {
            EXPECT_TRUE(historico[0].mensagem.contains(QStringLiteral("passa de"))) << qPrintable(historico[0].mensagem);
        } else {
            EXPECT_TRUE(historico[0].retorno.startsWith(QString::fromLatin1(c.corpo.left(100))));
            EXPECT_TRUE(historico[0].retorno.contains(QString::number(c.corpo.size())));
        }
    }
}

TEST_F(PlugBoletoRuns, TheIdStoredIsTheOneTheAnswerGivesForTheTitlesDocument)
{
    const QByteArray outro = R"({"idintegracao":"IdDeOutro","situacao":"SALVO","TituloNumeroDocumento":"NF9999-9"})";
    const QByteArray proprio = R"({"idintegracao":"IdProprio","situacao":"SALVO","TituloNumeroDocumento":"NF1234-1"})";
    struct Case {
        const char* nome;
        QByteArray sucesso;
        QVariant id;
    };
    const Case cases[] = {
        {"own entry second", outro + "," + proprio, QVariant(QStringLiteral("IdProprio"))},
        {"another title's entry only", outro, QVariant()},
        {"an entry without a document", R"({"idintegracao":"IdSemDocumento"})", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        session->execute(QStringLiteral("DELETE FROM TORKA_FIN.HISTORICO_PLUGBOLETO"));
        session->execute(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL "
                                        "WHERE SEQUENCIAL_TITULO_RECEBER = 501"));
        ServidorHttpTeste server({Resposta("POST", "/api/v1/boletos/lote", 200,
                                           R"({"_status":"sucesso","_dados":{"_sucesso":[)" + c.sucesso + R"(],"_falha":[]}})")});
        TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
        PainelGravado painel;
        Titulos(QStringLiteral("501"));
        cliente.IncluiBoletoPlugBoleto(titulos, &observacao, &painel);
        EXPECT_EQ(IdDo(501), c.id);
        ASSERT_EQ(painel.linhas.size(), 1);
        const auto historico = HistoricoGravado();
        ASSERT_EQ(historico.size(), 1);
        if (c.id.isNull()) {
            EXPECT_EQ(painel.linhas[0].cor, QColor(Qt::red));
            EXPECT_TRUE(painel.linhas[0].texto.startsWith(QStringLiteral("Boleto com título nosso número 00000123 não foi "
                                                                         "incluído. ")));
            EXPECT_TRUE(painel.linhas[0].texto.contains(QStringLiteral("\"NF1234-1\""))) << qPrintable(painel.linhas[0].texto);
            EXPECT_EQ(historico[0].resultado, QStringLiteral("Erro"));
        } else {
            EXPECT_EQ(painel.linhas[0].texto, QStringLiteral("Boleto com título nosso número 00000123 foi incluído."));
            EXPECT_EQ(historico[0].resultado, QStringLiteral("Sucesso"));
        }
    }
}

TEST_F(PlugBoletoRuns, ARefusalWithoutItsErrorsStillSaysWhy)
{
    struct Case {
        const char* nome;
        QByteArray resposta;
        QString erro;
    };
    const Case cases[] = {
        {"the answer's message", R"({"_mensagem":"Convênio não cadastrado","_dados":{"_sucesso":[],"_falha":[{"_dados":{}}]}})",
         QStringLiteral("Ocorreu um erro:Convênio não cadastrado\n")},
        {"nothing said", R"({"_dados":{"_sucesso":[],"_falha":[]}})",
         QStringLiteral("Ocorreu um erro: o PlugBoleto não incluiu o boleto do nosso número 00000123 e não informou a "
                        "causa.\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        ServidorHttpTeste server({Resposta("POST", "/api/v1/boletos/lote", 200, c.resposta)});
        TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
        Titulos(QStringLiteral("501"));
        try {
            cliente.IncluiBoletoPlugBoleto(titulos, &observacao, nullptr);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.erro);
        }
        EXPECT_EQ(IdDo(501), QVariant());
    }
}

TEST_F(PlugBoletoRuns, AQueryThatFailsKeepsTheStoredIdAndSendsNothing)
{
    ServidorHttpTeste server({QJsonObject{{"method", "GET"}, {"path", "/api/v1/boletos"}, {"drop", true}},
                              Resposta("POST", "/api/v1/boletos/lote", 200, kIncluido)});
    TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
    PainelGravado painel;
    Titulos(QStringLiteral("502"));
    cliente.IncluiBoletoPlugBoleto(titulos, &observacao, &painel);
    EXPECT_EQ(IdDo(502), QVariant(QStringLiteral("ID-JA-CONHECIDO")));
    ASSERT_EQ(server.requests().size(), 1);
    ASSERT_EQ(painel.linhas.size(), 1);
    EXPECT_TRUE(painel.linhas[0].texto.startsWith(QStringLiteral("Boleto com título nosso número 00000124 não foi incluído.")));
    ASSERT_EQ(HistoricoGravado().size(), 1);
    EXPECT_EQ(HistoricoGravado()[0].resultado, QStringLiteral("Erro"));
}

// ---- PDFs --------------------------------------------------------------------------

namespace {

const QByteArray kPdf = QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj <<>> endobj\n") + QByteArray(300, '\x7f') +
                        "\n%%EOF\n";

QJsonArray RoteiroPdf(const char* situacao, const char* pedido = R"({"_status":"sucesso","_dados":{"situacao":"PROCESSANDO","protocolo":"PROTO1"}})")
{
    return {Resposta("GET", "/api/v1/boletos", 200,
                     QByteArray(R"({"_dados":[{"idintegracao":"ID-JA-CONHECIDO","situacao":")") + situacao + R"("}]})"),
            Resposta("POST", "/api/v1/boletos/impressao/lote", 200, pedido),
            Resposta("GET", "/api/v1/boletos/impressao/lote/PROTO1", 200, kPdf),
            Resposta("POST", "/api/v1/boletos/descarta/lote", 200, R"({"_status":"sucesso"})")};
}

} // namespace

TEST_F(PlugBoletoRuns, ThePdfOfAPrintableBoletoIsStoredWithItsTitle)
{
    ServidorHttpTeste server(RoteiroPdf("EMITIDO"));
    TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
    Titulos(QStringLiteral("501, 502"));
    cliente.SolicitaPDFBoletoPlugBoleto(titulos, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"),
                                        QStringLiteral("Segunda via"), nullptr);
    EXPECT_TRUE(avisos.erros.isEmpty()) << qPrintable(avisos.erros.join('\n'));
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO, ORIGEM, VALOR_BOLETO, "
                                   "JUSTIFICATIVA, USUARIO_CRIACAO FROM TORKA_FIN.TITULO_RECEBER_BOLETO"));
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.Fields(0).AsInteger(), 502);
    EXPECT_EQ(q.Fields(1).AsString(),
              QStringLiteral("pb_%1_ID-JA-CONHECIDO.pdf").arg(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))));
    EXPECT_EQ(q.Fields(2).Value().AsBlob(), kPdf);
    EXPECT_EQ(q.Fields(3).AsString(), QStringLiteral("M"));
    EXPECT_EQ(q.Fields(4).AsFloat(), 80.0);
    EXPECT_EQ(q.Fields(5).AsString(), QStringLiteral("Segunda via"));
    EXPECT_FALSE(q.Fields(6).AsString().isEmpty());
    q.Next();
    EXPECT_TRUE(q.Eof());

    const auto recebidos = server.requests();
    ASSERT_EQ(recebidos.size(), 3);
    EXPECT_EQ(recebidos[1].body, R"({"TipoImpressao":1,"Boletos":["ID-JA-CONHECIDO"]})");
    const auto historico = HistoricoGravado();
    ASSERT_EQ(historico.size(), 1);
    EXPECT_EQ(historico[0].titulo, 502);
    EXPECT_EQ(historico[0].resultado, QStringLiteral("Sucesso"));
    EXPECT_EQ(historico[0].mensagem, QStringLiteral("Impressão em processamento"));
}

TEST_F(PlugBoletoRuns, TheScreenDecidesWhetherOlderPdfsStay)
{
    struct Case {
        const char* tela;
        int linhas;
    };
    for (const Case& c : {Case{"E-DOC", 1}, Case{"TITULOS_RECEBER", 2}, Case{"OUTRA", 0}}) {
        SCOPED_TRACE(c.tela);
        session->execute(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER_BOLETO"));
        ServidorHttpTeste server(RoteiroPdf("EMITIDO"));
        TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
        for (int vez = 0; vez < 2; ++vez) {
            Titulos(QStringLiteral("502"));
            cliente.SolicitaPDFBoletoPlugBoleto(titulos, QStringLiteral("GESTAO_VENDAS"), QString::fromLatin1(c.tela),
                                                QString(), nullptr);
        }
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO")).toInt(), c.linhas);
    }
}

TEST_F(PlugBoletoRuns, ABoletoInFailureIsDiscardedAndOneSavedGetsNoPdf)
{
    {
        ServidorHttpTeste server(RoteiroPdf("EMITIDO", R"({"_status":"erro","_dados":{"situacao":"FALHA"}})"));
        TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
        Titulos(QStringLiteral("502"));
        cliente.SolicitaPDFBoletoPlugBoleto(titulos, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"),
                                            QString(), nullptr);
        EXPECT_EQ(avisos.avisos, QStringList{QStringLiteral(
                                     "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.")});
        EXPECT_EQ(IdDo(502), QVariant());
        const auto recebidos = server.requests();
        ASSERT_EQ(recebidos.size(), 3);
        EXPECT_EQ(recebidos[2].path, QStringLiteral("/api/v1/boletos/descarta/lote"));
        EXPECT_EQ(recebidos[2].body, R"(["ID-JA-CONHECIDO"])");
        const auto historico = HistoricoGravado();
        ASSERT_EQ(historico.size(), 1);
        EXPECT_EQ(historico[0].resultado, QStringLiteral("erro"));
        EXPECT_EQ(historico[0].mensagem, QStringLiteral("Boleto em situação de Falha"));
        EXPECT_TRUE(historico[0].retorno.isEmpty());
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO")).toInt(), 0);
    }
    session->execute(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'ID-JA-CONHECIDO'"));
    ServidorHttpTeste server(RoteiroPdf("SALVO"));
    TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
    Titulos(QStringLiteral("502"));
    cliente.SolicitaPDFBoletoPlugBoleto(titulos, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"),
                                        QString(), nullptr);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO")).toInt(), 0);
}

TEST_F(PlugBoletoRuns, AnAnswerThatIsNotAPdfIsAnErrorOfTheTitle)
{
    QJsonArray roteiro = RoteiroPdf("EMITIDO");
    roteiro[2] = Resposta("GET", "/api/v1/boletos/impressao/lote/PROTO1", 200, R"({"_status":"erro"})");
    ServidorHttpTeste server(roteiro);
    TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
    PainelGravado painel;
    Titulos(QStringLiteral("502"));
    cliente.SolicitaPDFBoletoPlugBoleto(titulos, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"),
                                        QString(), &painel);
    ASSERT_EQ(painel.linhas.size(), 1);
    EXPECT_EQ(painel.linhas[0].texto, QStringLiteral("O PlugBoleto não entregou um PDF para o protocolo PROTO1."));
    EXPECT_EQ(HistoricoGravado().at(0).resultado, QStringLiteral("Erro"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO")).toInt(), 0);
}

TEST_F(PlugBoletoRuns, OnePdfOfSeveralTitlesIsWrittenAndHandedOn)
{
    session->execute(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'ID-501' "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = 501"));
    ServidorHttpTeste server(
        {Resposta("GET", "/api/v1/boletos", 200,
                  R"({"_dados":[{"idintegracao":"ID-501","situacao":"EMITIDO"},{"idintegracao":"ID-JA-CONHECIDO","situacao":"REJEITADO"}]})"),
         Resposta("POST", "/api/v1/boletos/impressao/lote", 200, R"({"_dados":{"protocolo":"PROTO1"}})"),
         Resposta("GET", "/api/v1/boletos/impressao/lote/PROTO1", 200, kPdf)});
    TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
    QTemporaryDir pasta;
    Titulos(QStringLiteral("501, 502, 503"));
    const QString arquivo = cliente.ImprimeBoletosPlugBoleto(titulos, QStringLiteral("Print"), nullptr, pasta.path() + u'/');
    EXPECT_EQ(arquivo, pasta.filePath(QStringLiteral("VALDERONPlugBoleto.pdf")));
    EXPECT_EQ(avisos.entregues, QStringList{QStringLiteral("Print:") + arquivo});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kPdf);
    const auto recebidos = server.requests();
    ASSERT_EQ(recebidos.size(), 3);
    EXPECT_EQ(recebidos[0].query, QStringLiteral("IdIntegracao=ID-501,ID-JA-CONHECIDO"));
    EXPECT_EQ(recebidos[1].body, R"({"TipoImpressao":1,"Boletos":["ID-501"]})");

    for (int status : {401, 404}) {
        ServidorHttpTeste recusa({Resposta("GET", "/api/v1/boletos", status, "")});
        AvisosGravados avisosDaRecusa;
        TPlugBoleto outro(&avisosDaRecusa, ConfiguracaoDo(recusa));
        EXPECT_TRUE(outro.ImprimeBoletosPlugBoleto(titulos, QStringLiteral("Open"), nullptr, pasta.path() + u'/').isEmpty());
        EXPECT_EQ(avisosDaRecusa.avisos,
                  QStringList{QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ")});
        EXPECT_TRUE(avisosDaRecusa.entregues.isEmpty());
    }
}

TEST_F(PlugBoletoRuns, QueryAndDiscard)
{
    ServidorHttpTeste server({Resposta("GET", "/api/v1/boletos", 200, Json(kConhecido)),
                              Resposta("POST", "/api/v1/boletos/descarta/lote", 500, "indisponível")});
    TPlugBoleto cliente(&avisos, ConfiguracaoDo(server));
    Titulos(QStringLiteral("502"));
    const tplugBoleto b = cliente.ConsultaBoletoPlugBoleto(titulos);
    EXPECT_EQ(b.id_integracao, QStringLiteral("ID-JA-CONHECIDO"));
    EXPECT_EQ(b.situacao, QStringLiteral("EMITIDO"));
    // A discard the service refused keeps the id.
    EXPECT_THROW(cliente.DescartaBoletoPlugBoleto(titulos, QStringLiteral("ID-JA-CONHECIDO")), ErroStatusPlugBoleto);
    EXPECT_EQ(IdDo(502), QVariant(QStringLiteral("ID-JA-CONHECIDO")));
}

TEST_F(PlugBoletoRuns, TheCertificateCheck)
{
    const DateTime hoje = DateTime::fromDate(2026, 12, 16);
    struct Case {
        const char* nome;
        std::optional<int> diasAteVencer;  // none: no expiry date
        int diasAviso;
        const char* aviso;  // "" none
        const char* erro;   // "" none
    };
    const Case cases[] = {
        {"10 days left, warned 15 ahead", 10, 15,
         "Faltam 10 dias para o vencimento do Certificado! É necessário atualizá-lo na Plataforma PlugBoleto e também "
         "nos Parâmetros de Cobrança antes do vencimento que é 26/12/2026 !", ""},
        {"10 days left, warned 5 ahead", 10, 5, "", ""},
        {"expires today", 0, 5, "",
         "O Certificado está Vencido desde 16/12/2026! É necessário atualizá-lo na Plataforma PlugBoleto e também nos "
         "Parâmetros de Cobrança! "},
        {"no expiry date", std::nullopt, 30, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nome);
        session->execute(c.diasAteVencer
                             ? QStringLiteral("UPDATE TORKA_FIN.PARAMETROS_PLUGBOLETO_TESTE SET CERTIFICADO_BOLETO_VENCIMENTO = "
                                              "TO_DATE('16/12/2026', 'DD/MM/YYYY') + %1, CERTIFICADO_BOLETO_DIAS_AVISO = %2")
                                   .arg(*c.diasAteVencer)
                                   .arg(c.diasAviso)
                             : QStringLiteral("UPDATE TORKA_FIN.PARAMETROS_PLUGBOLETO_TESTE SET CERTIFICADO_BOLETO_VENCIMENTO = "
                                              "NULL, CERTIFICADO_BOLETO_DIAS_AVISO = %1")
                                   .arg(c.diasAviso));
        AvisosGravados avisosDoCaso;
        TPlugBoleto cliente(&avisosDoCaso, ConfiguracaoPlugBoleto{});
        cliente.Hoje = [hoje] { return hoje + 0.6; };
        Titulos(QStringLiteral("501"));
        QString erro;
        try {
            cliente.VerificaCertificadoPlugBoleto(titulos);
        } catch (const Exception& e) {
            erro = e.Message();
        }
        EXPECT_EQ(erro, QString::fromUtf8(c.erro));
        EXPECT_EQ(avisosDoCaso.avisos.join(u'|'), QString::fromUtf8(c.aviso));
    }
    db::MemoryDataset semColunas;
    semColunas.AddField(QStringLiteral("certificado_boleto_vencimento"), db::FieldType::DateTime);
    semColunas.Open();
    TPlugBoleto cliente(&avisos, ConfiguracaoPlugBoleto{});
    try {
        cliente.VerificaCertificadoPlugBoleto(semColunas);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! Campo [certificado_boleto_dias_aviso] não informado no processo "
                                              "de Inclusão do PlugBoleto"));
    }
}

// A service that echoes the request's headers in its answers: the history keeps the
// answers and messages with the token written "****", as sent and JSON-escaped.
TEST_F(PlugBoletoRuns, TheHistoryKeepsNoSecretTheServiceEchoes)
{
    const QByteArray echo = QByteArray(R"({"_status":"erro","_mensagem":"token-sh )") + kToken +
                            R"( inválido","_dados":{"headers":{"token-sh":")" + kToken + R"("}}})";
    for (const QByteArray& token : {QByteArray(kToken), QByteArray("zq/xk+wy=")}) {
        SCOPED_TRACE(token.constData());
        session->execute(QStringLiteral("DELETE FROM TORKA_FIN.HISTORICO_PLUGBOLETO"));
        QByteArray body = echo;
        body.replace(kToken, token == kToken ? token : QByteArray("zq\\/xk+wy="));
        ServidorHttpTeste server({Resposta("POST", "/api/v1/boletos/lote", 400, body)});
        ConfiguracaoPlugBoleto cfg = ConfiguracaoDo(server);
        cfg.tokenSoftwareHouse = QString::fromLatin1(token);
        TPlugBoleto cliente(&avisos, cfg);
        PainelGravado painel;
        Titulos(QStringLiteral("501"));
        cliente.IncluiBoletoPlugBoleto(titulos, &observacao, &painel);
        const auto historico = HistoricoGravado();
        ASSERT_EQ(historico.size(), 1);
        for (const QString& texto : {historico[0].envio, historico[0].retorno, historico[0].mensagem}) {
            EXPECT_FALSE(texto.contains(QStringLiteral("0123456789abcdef"))) << qPrintable(texto);
            EXPECT_FALSE(texto.contains(QStringLiteral("zq"))) << qPrintable(texto);
        }
        EXPECT_TRUE(historico[0].retorno.contains(QStringLiteral("\"token-sh\":\"****\""))) << qPrintable(historico[0].retorno);
    }
}

// A history row's key is drawn from the history's sequence: a key handed out is
// not handed out again when the rows after it are gone.
TEST_F(PlugBoletoDatabase, HistoryKeysAreNeverHandedOutTwice)
{
    const auto grava = [&] {
        db::Query q;
        q.SQL().SetText(QStringLiteral("BEGIN torka_fin.pkg_historico_plugboleto.inserir_log(501, 'envio', 'retorno', "
                                       "'Sucesso', 'ok'); END;"));
        q.ExecSQL();
        return Valor(QStringLiteral("SELECT MAX(ID_HISTORICO_PLUGBOLETO) FROM TORKA_FIN.HISTORICO_PLUGBOLETO")).toLongLong();
    };
    const long long primeiro = grava();
    const long long segundo = grava();
    EXPECT_GT(segundo, primeiro);
    session->execute(QStringLiteral("DELETE FROM TORKA_FIN.HISTORICO_PLUGBOLETO WHERE ID_HISTORICO_PLUGBOLETO = %1").arg(segundo));
    EXPECT_GT(grava(), segundo);
}
