// The NF-e send, reply reading, state writing, resolve and discard of the server-mode manager,
// against the stand-in of the e-document server (data/manager/regras_envio.json); the batch
// run twice at once and killed after its claim in processes of this program.
#include "EdocFixture.h"
#include "EnvioNFeTeste.h"
#include "ServidorManagerTeste.h"

#include "edoc/server/U_eDoc.h"
#include "core/U_TORKA.h"
#include "edoc/frame/viagem/MonitoramentoKit.h"
#include "edoc/server/nfe/EnvioNFe.h"
#include "edoc/server/nfe/OperacoesNFe.h"
#include "edoc/server/TX2.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "ui_U_eDoc.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QProcess>
#include <QUrl>

#include <unistd.h>

namespace torka::edoc {
namespace {

using testing::AbreSelecao;
using testing::Chave;
using testing::EdocTest;
using testing::Tx2DeTeste;
using testing::ServidorManagerTeste;

const QString kRegras = QStringLiteral("regras_envio.json");

// The TX2 lines each batch POST carried.
QList<QStringList> LotesEnviados(const test::ServidorHttpTeste& servidor)
{
    QList<QStringList> lotes;
    for (const auto& r : servidor.requests()) {
        if (r.method != "POST" || !r.path.endsWith(QLatin1String("/nfe/envia")))
            continue;
        QByteArray corpo = r.body;
        corpo.replace('+', ' ');
        lotes << testing::LinhasTX2(QUrl::fromPercentEncoding(corpo.mid(corpo.indexOf('=') + 1)));
    }
    return lotes;
}

// The note numbers each batch POST carried.
QList<QStringList> NotasEnviadas(const test::ServidorHttpTeste& servidor)
{
    QList<QStringList> lotes;
    for (const QStringList& lote : LotesEnviados(servidor)) {
        QStringList numeros;
        for (const QString& linha : lote)
            if (linha.startsWith(QLatin1String("nNF_B08="), Qt::CaseInsensitive))
                numeros << linha.mid(8);
        lotes << numeros;
    }
    return lotes;
}

int Pedidos(const test::ServidorHttpTeste& servidor, const char* fimDoCaminho)
{
    int n = 0;
    for (const auto& r : servidor.requests())
        n += r.path.endsWith(QLatin1String(fimDoCaminho)) ? 1 : 0;
    return n;
}

class EnvioNFeTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        for (int n = 3; n <= 7; ++n)
            ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CHAVE_ACESSO = '%1' "
                                           "WHERE ID_NOTA_FISCAL = %2")
                                .arg(Chave(n))
                                .arg(7000 + n));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<antigo/>' WHERE ID_NOTA_FISCAL = 7007"));
    }
    void Configura(const ServidorManagerTeste& servidor, ClienteManager& cliente)
    {
        DefinePorta(servidor.port());
        ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    }
    std::unique_ptr<EnvioNFe> Envio(ClienteManager& cliente)
    {
        auto e = std::make_unique<EnvioNFe>(
            cliente, [this](const QString& t, const QColor& c) { log << (c == QColor(Qt::red) ? "[v] " : "") + t; },
            [this](const QString& t) { avisos << t; });
        e->gerarTX2NFe = Tx2DeTeste;
        return e;
    }
    QString Situacao(int nota) { return Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(nota)).AsString(); }
    // Runs this program's child case on the same file and server; pausa names the step at
    // which the child stops to be killed.
    std::unique_ptr<QProcess> Filho(const ServidorManagerTeste& servidor, const QString& ids, const QString& pausa = {})
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        env.insert(QStringLiteral("TORKA_TESTE_ENVIO_BASE"), path);
        env.insert(QStringLiteral("TORKA_TESTE_ENVIO_CHAVES"), dir.filePath(QStringLiteral("chaves/segredos.chave")));
        env.insert(QStringLiteral("TORKA_TESTE_ENVIO_NOTAS"), ids);
        env.insert(QStringLiteral("TORKA_TESTE_ENVIO_PAUSA"), pausa);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                 {QStringLiteral("--gtest_filter=EnvioNFeFilho.EnviaAsNotasDoAmbiente")});
        (void)servidor;
        return p;
    }

    QStringList log, avisos;
};

TEST_F(EnvioNFeTest, StateWordsAndDescriptionsGiveTheLetter)
{
    const QString epec = QStringLiteral("35261012345678000195550010000000034100000034");  // mode 4 in the key
    struct Caso {
        const char* palavra;
        const char* descricao;
        bool chaveEpec;
        PaginaEdoc pagina;
        const char* letra;
    } casos[] = {
        {"AUTORIZADA", "Autorizado o uso da NF-e", false, PaginaEdoc::NFe, "A"},
        {"Cancelada", "Cancelamento homologado", false, PaginaEdoc::NFe, "C"},
        {"DENEGADA", "Uso Denegado", false, PaginaEdoc::NFe, "G"},
        {"ENCERRADA", "Encerramento homologado", false, PaginaEdoc::MDFe, "E"},
        {"REJEITADA", "Rejeição: Falha no Schema", false, PaginaEdoc::NFe, "D"},
        {"INUTILIZADA", "Inutilização homologada", false, PaginaEdoc::NFe, "D"},
        {"REJEITADA", "Rejeição: Duplicidade de NF-e", false, PaginaEdoc::NFe, "P"},
        {"REJEITADA", "Rejeição: NF-e já está AUTORIZADO", false, PaginaEdoc::NFe, "P"},
        {"REJEITADA", "Rejeição: qualquer", true, PaginaEdoc::NFe, "P"},
        {"RECEBIDA", "Lote recebido", false, PaginaEdoc::NFe, "RECEBIDA"},
        {"RECEBIDA", "Lote recebido", true, PaginaEdoc::NFe, "P"},
        {"INUTILIZADA", "Inutilização", true, PaginaEdoc::NFe, "INUTILIZADA"},
        {"REJEITADA", "Rejeição 656: Consumo Indevido", false, PaginaEdoc::NFe, "P"},
        {"REJEITADA", "Lote em processamento", false, PaginaEdoc::NFe, "P"},
        {"REJEITADA", "Evento posterior a data/hora", false, PaginaEdoc::NFe, "D"},
        {"REJEITADA", "Evento posterior a data/hora", false, PaginaEdoc::MDFe, "P"},
        {"AUTORIZADA", "Rejeição: Duplicidade", false, PaginaEdoc::NFe, "P"},
    };
    for (const Caso& c : casos) {
        const QString linha = QStringLiteral("1|%1|100|%2|%3|0||||||1|").arg(c.chaveEpec ? epec : Chave(3),
                                                                              QString::fromUtf8(c.descricao),
                                                                              QString::fromLatin1(c.palavra));
        const TRetornoManager r = interpretarRetorno(linha, QStringLiteral("|"), 7003, c.pagina);
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.letra)) << c.palavra << " / " << c.descricao;
    }
    const TRetornoManager r = interpretarRetorno(
        QStringLiteral("135|%1|100|Autorizado|AUTORIZADA|1|a@b.com|01/01/2027|05/10/2026 10:20:30|3|1|77|XXXXXXXXX"
                       "<nfeProc><NFe/></nfeProc>lixo")
            .arg(epec),
        QStringLiteral("|"), 7003, PaginaEdoc::NFe);
    EXPECT_EQ(r.digitoChaveAcesso, QStringLiteral("4"));
    EXPECT_EQ(r.modeloDocumento, QStringLiteral("55"));
    EXPECT_EQ(r.formaEmissao, QStringLiteral("4"));
    EXPECT_TRUE(r.EPEC);
    EXPECT_EQ(r.numero_documento, QStringLiteral("3"));
    EXPECT_EQ(r.protocoloCancelamento, QStringLiteral("77"));
    EXPECT_EQ(r.xmlDestinatario, QStringLiteral("<nfeProc><NFe/></nfeProc>")) << "nine characters dropped, cut after the tag";
    EXPECT_EQ(r.descricaoSituacao, QStringLiteral("Autorizada"));
}

TEST_F(EnvioNFeTest, ContingencyRegistrationsAndTheEpecHint)
{
    ClienteManager cliente;
    auto envio = Envio(cliente);
    envio->pagina = PaginaEdoc::NFe;
    const QString linhaFsda = QStringLiteral("|%1|999|NFe REGISTRADA em contingência|REGISTRADA|0||||||1|").arg(Chave(3));
    // The reader needs the delimiter of a configured client; the fields come from the line.
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegras);
    Configura(servidor, cliente);
    TRetornoManager r = envio->lerRetornoDocumento(7003, Chave(3), false, QStringLiteral("FS-DA"), linhaFsda);
    EXPECT_EQ(r.situacao, QStringLiteral("P"));
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("999"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("NFe emitida em Contingência FS-DA"));
    EXPECT_EQ(r.descricaoFormaEmissao, QStringLiteral("FS-DA"));
    r = envio->lerRetornoDocumento(7003, Chave(3), false, QStringLiteral("Normal"), linhaFsda);
    EXPECT_EQ(r.situacao, QStringLiteral("REGISTRADA")) << "no registration outside its mode";

    const QString epec = QStringLiteral("35261012345678000195550010000000034100000034");
    r = envio->lerRetornoDocumento(7003, epec, false, QString(),
                                   QStringLiteral("|%1|468|Rejeição: NF-e com EPEC pendente|REJEITADA|0||||||1|").arg(epec));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Rejeição: NF-e com EPEC pendente\rPor Favor Aguarde o Compartilhamento do "
                                                 "Evento EPEC pela Sefaz Nacional e Realize a Trasmissão da NFe Novamente."));
    EXPECT_TRUE(registradaEmContingencia(QStringLiteral("EPEC"), QStringLiteral("evento epec 124 enviado")));
    EXPECT_FALSE(registradaEmContingencia(QStringLiteral("DPEC"), QStringLiteral("DPEC 124 ENVIADO")));
}

TEST_F(EnvioNFeTest, SelectionCheckWarnsAndRefuses)
{
    ClienteManager cliente;
    auto envio = Envio(cliente);
    db::Query q;
    AbreSelecao(q, QStringLiteral("0"));
    EXPECT_FALSE(envio->verificarSelecaoNFe(q, QLatin1Char('E')));
    QStringList ids;
    for (int i = 1; i <= 51; ++i)
        ids << QString::number(7000 + i);
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL BETWEEN 7001 AND 7051"));
    AbreSelecao(q, ids.join(QLatin1Char(',')));
    EXPECT_FALSE(envio->verificarSelecaoNFe(q, QLatin1Char('E')));
    AbreSelecao(q, ids.mid(0, 50).join(QLatin1Char(',')));
    EXPECT_TRUE(envio->verificarSelecaoNFe(q, QLatin1Char('E'))) << "50 notes go";
    EXPECT_FALSE(envio->verificarSelecaoNFe(q, QLatin1Char('R'))) << "resolve takes only notes in processing";
    envio->modo = {5, QStringLiteral("FS-DA"), QStringLiteral("  ")};
    EXPECT_FALSE(envio->verificarSelecaoNFe(q, QLatin1Char('E')));
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("Atenção! Selecione uma nota para prosseguir! "),
                                   QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"),
                                   QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o "
                                                  "botão enviar caso tenha NFe em Digitação."),
                                   QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! ")}));
}

TEST_F(EnvioNFeTest, BatchSendWritesEachNoteAsTheServerAnswered)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegras);
    ClienteManager cliente;
    Configura(servidor, cliente);
    auto envio = Envio(cliente);
    envio->modo.MotivoContingencia = QStringLiteral("sem motivo");
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003,7004,7005,7006,7007"));
    envio->enviarLoteNFe(q);

    EXPECT_EQ(NotasEnviadas(servidor), (QList<QStringList>{{"3", "4", "5", "6", "7"}}));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || ';' || NUMERO_PROTOCOLO || ';' || "
                                   "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') || ';' || USUARIO_TRANSMISSAO "
                                   "FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003")),
              QStringLiteral("A;135260000000003;05/10/2026 10:20:30;ANA"));
    EXPECT_TRUE(ValorEmOutraConexao(QStringLiteral("SELECT ARQUIVO_NFE FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003"))
                    .contains(QLatin1String("<nProt>135260000000003</nProt>")));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || ';' || FORMA_EMISSAO || ';' || JUSTIFICATIVA_CONTINGENCIA "
                                   "FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7004")),
              QStringLiteral("D;1;sem motivo"))
        << "a rejected note is discarded and typed again in mode Normal";
    EXPECT_EQ(Pedidos(servidor, "/nfe/descarta"), 1);
    EXPECT_EQ(Situacao(7005), QStringLiteral("P")) << "a duplicate stays in processing";
    EXPECT_EQ(Situacao(7006), QStringLiteral("P")) << "a note missing from the reply waits for Resolve";
    EXPECT_TRUE(log.contains(QStringLiteral("[v] NFe 6 sem retorno do lote: permanece em processamento, utilize o botão "
                                            "resolver.")));
    EXPECT_EQ(Situacao(7007), QStringLiteral("A"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT ARQUIVO_NFE FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7007")),
              QStringLiteral("<antigo/>"))
        << "a failed XML fetch keeps the stored XML";
    EXPECT_TRUE(log.filter(QStringLiteral("[v]  Falha ao obter o XML da NFe!")).size() == 1) << log.join('\n').toStdString();
    EXPECT_EQ(Situacao(7009), QStringLiteral("P")) << "a line of a note not sent is skipped";
    EXPECT_TRUE(log.contains(QStringLiteral("NFe: 3 : Autorizado o uso da NF-e"))) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[v] NFe: 4 : Código 225  Rejeição: Falha no Schema XML da NFe")));
}

// The plain-sale note built from its tag queries goes out and comes back authorised.
TEST_F(EnvioNFeTest, APlainSaleBuiltFromItsTagQueriesIsSentAndAuthorised)
{
    CarregaVendaSimples();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 7003"));
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegras);
    ClienteManager cliente;
    Configura(servidor, cliente);
    auto envio = Envio(cliente);
    envio->gerarTX2NFe = [](double nota, QStringList& lote) { gerarTX2NFe(nota, lote); };
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003"));
    envio->enviarLoteNFe(q);

    const QList<QStringList> lotes = LotesEnviados(servidor);
    ASSERT_EQ(lotes.size(), 1);
    const QStringList bloco = DadoNFe("venda_simples.tx2").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const qsizetype inicio = lotes[0].indexOf(QStringLiteral("INCLUIR"));
    ASSERT_GE(inicio, 0) << lotes[0].join('\n').toStdString();
    EXPECT_EQ(lotes[0].mid(inicio, bloco.size()), bloco) << "the batch carries the note's whole block";
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || ';' || NUMERO_PROTOCOLO FROM TORKA_NFE.NOTA_FISCAL "
                                                 "WHERE ID_NOTA_FISCAL = 7003")),
              QStringLiteral("A;135260000000003"));
}

// A note with freight and a discount shared by its items, sent to the server: the batch the
// server receives carries the items' shares, and they add up to the note's totals.
TEST_F(EnvioNFeTest, ANoteWithFreightAndDiscountReachesTheServerWithTheItemsShares)
{
    CarregaVendaSimples();
    ExecutaComoDono({
        "UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D', VALOR_FRETE = 50, VALOR_DESCONTO = 30, VALOR_TOTAL = 1520 "
        "WHERE ID_NOTA_FISCAL = 7003",
        "UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET VALOR_FRETE = 40, VALOR_DESCONTO = 30 WHERE ID_ITEM_NOTA = 2",
        "UPDATE TORKA_NFE.ITEM_NOTA_FISCAL SET VALOR_FRETE = 10 WHERE ID_ITEM_NOTA = 1",
    });
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegras);
    ClienteManager cliente;
    Configura(servidor, cliente);
    auto envio = Envio(cliente);
    envio->gerarTX2NFe = [](double nota, QStringList& lote) { gerarTX2NFe(nota, lote); };
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003"));
    envio->enviarLoteNFe(q);
    const QList<QStringList> lotes = LotesEnviados(servidor);
    ASSERT_EQ(lotes.size(), 1);
    const auto soma = [&](const char* campo) {
        double total = 0;
        for (const QString& linha : lotes[0])
            if (linha.section(QLatin1Char('='), 0, 0).compare(QLatin1String(campo), Qt::CaseInsensitive) == 0)
                total += linha.section(QLatin1Char('='), 1).toDouble();
        return total;
    };
    EXPECT_EQ(soma("vFrete_W08"), 50.0);
    EXPECT_EQ(soma("vFrete_I15"), 50.0) << lotes[0].join(u'\n').toStdString();
    EXPECT_EQ(soma("vDesc_W10"), 30.0);
    EXPECT_EQ(soma("vDesc_I17"), 30.0);
    EXPECT_EQ(Situacao(7003), QStringLiteral("A"));
}

// After the send the first selected note's pallet voucher is shown; a voucher that fails
// stops nothing: the selection is read again and the note stays authorised.
TEST_F(EnvioNFeTest, ThePalletVoucherFollowsTheSendAndItsFailureIsIgnored)
{
    CarregaVendaSimples();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 7003"));
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegras);
    ClienteManager cliente;
    Configura(servidor, cliente);
    auto envio = Envio(cliente);
    envio->gerarTX2NFe = [](double nota, QStringList& lote) { gerarTX2NFe(nota, lote); };
    QList<double> vales;
    int releituras = 0;
    envio->valePallet = [&](double nota) {
        vales << nota;
        throw Exception(QStringLiteral("relatório ValePallet indisponível"));
    };
    envio->reselecionarDocumentos = [&](db::Dataset&) { ++releituras; };
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003"));
    envio->enviarNFeFacade(q);
    EXPECT_EQ(vales, QList<double>{7003});
    EXPECT_EQ(releituras, 1);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003")),
              QStringLiteral("A"));
}

TEST_F(EnvioNFeTest, APaymentCodeNotYetValidStopsTheSendAfterOneRedLine)
{
    CarregaVendaSimples();
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_PGTO_SEFAZ = '17' WHERE ID_NOTA_FISCAL = 7003"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, NOTA_TECNICA, "
                                   "VERSAO, DATA_VIGENCIA) VALUES (1, '55', 2, '2020.006', '1.10', DATE '2999-01-01')"));
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegras);
    ClienteManager cliente;
    Configura(servidor, cliente);
    auto envio = Envio(cliente);
    envio->gerarTX2NFe = [](double nota, QStringList& lote) { gerarTX2NFe(nota, lote); };
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003,7004"));
    envio->enviarNFeFacade(q);

    EXPECT_EQ(Pedidos(servidor, "/nfe/envia"), 0);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003")),
              QStringLiteral("D"));
    EXPECT_EQ(Situacao(7004), QStringLiteral("D")) << "a note after it is not claimed";
    const QStringList vermelhas = log.filter(QStringLiteral("[v] "));
    ASSERT_EQ(vermelhas.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(vermelhas[0].startsWith(QStringLiteral("[v] Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19)")));
}

TEST_F(EnvioNFeTest, ABatchStoppedBeforeThePostGivesItsNotesBack)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegras);
    ClienteManager cliente;
    Configura(servidor, cliente);
    auto envio = Envio(cliente);
    envio->modo = {5, QStringLiteral("FS-DA"), QStringLiteral("Falha na internet")};
    envio->validarRegraTransportadora = [](double nota) {
        if (nota == 7004)
            throw Exception(QStringLiteral("Transportadora obrigatória"));
    };
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 7005"));
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003,7004,7005"));
    EXPECT_THROW(envio->enviarLoteNFe(q), Exception);
    EXPECT_EQ(Pedidos(servidor, "/nfe/envia"), 0);
    for (int nota : {7003, 7004})
        EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || FORMA_EMISSAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                            .arg(nota)),
                  QStringLiteral("D1"))
            << nota;
    EXPECT_EQ(Situacao(7005), QStringLiteral("P")) << "a note another batch holds is left alone";
}

TEST_F(EnvioNFeTest, TwoSendsAtOnceSendEachNoteOnce)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegras);
    DefinePorta(servidor.port());
    // Notes the reply leaves out of typing: a rejected one goes back to "D" and may rightly be
    // sent again by the later run.
    const QString ids = QStringLiteral("7003,7005,7006,7007");
    auto a = Filho(servidor, ids), b = Filho(servidor, ids);
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        // The database stand-in may refuse a sequence to one of two processes writing at the
        // same moment; that run stops before it claims anything.
        const QByteArray saida = p->readAll();
        EXPECT_TRUE(p->exitCode() == 0 || saida.contains("sq_numero_lote")) << saida.toStdString();
    }
    QStringList todas;
    for (const QStringList& lote : NotasEnviadas(servidor))
        todas += lote;
    todas.sort();
    EXPECT_EQ(todas, (QStringList{"3", "5", "6", "7"}));
    EXPECT_EQ(Situacao(7003), QStringLiteral("A"));
    EXPECT_EQ(Situacao(7006), QStringLiteral("P"));
}

TEST_F(EnvioNFeTest, ASendKilledAfterItsClaimLeavesTheNotesForResolve)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegras);
    DefinePorta(servidor.port());
    auto p = Filho(servidor, QStringLiteral("7003,7004"), QStringLiteral("nfe-reservada"));
    QByteArray err;
    while (!err.contains("PAUSA nfe-reservada")) {
        ASSERT_TRUE(p->waitForReadyRead(60000)) << err.toStdString();
        err += p->readAll();
    }
    p->kill();
    p->waitForFinished();
    EXPECT_EQ(Pedidos(servidor, "/nfe/envia"), 0);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || USUARIO_TRANSMISSAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003")),
              QStringLiteral("PANA"));
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto envio = Envio(cliente);
    db::Query q;
    AbreSelecao(q, QStringLiteral("7003,7004"));
    envio->enviarNFeFacade(q);
    EXPECT_EQ(Pedidos(servidor, "/nfe/envia"), 0) << "claimed notes are not sent again";
}

TEST_F(EnvioNFeTest, ResolveWritesTheServersAnswerAndKeepsPendingNotesOnTransportFailure)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegras);
    DefinePorta(servidor.port());
    bool falhaResolve = false;
    ClienteManager cliente([&falhaResolve](const net::HttpRequest& r) {
        if (falhaResolve && r.url.endsWith(QLatin1String("/nfe/resolve")))
            throw net::HttpError(net::HttpError::Kind::Timeout, QStringLiteral("tempo esgotado"));
        return net::Send(r);
    });
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto envio = Envio(cliente);
    const QString autorizada = QStringLiteral("35261012345678000195550010000012341123456780");  // consulta_chave.txt
    const QString pendente = QString(44, QLatin1Char('0'));                                   // nenhum.txt
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '%1' WHERE ID_NOTA_FISCAL = 7010").arg(autorizada));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '%1' WHERE ID_NOTA_FISCAL IN (7011, 7012)").arg(pendente));
    db::Query q;
    AbreSelecao(q, QStringLiteral("7010,7011,7013"));
    envio->resolverNFeFacade(q);
    EXPECT_EQ(Situacao(7010), QStringLiteral("A")) << "an authorised note is written at once";
    EXPECT_EQ(Situacao(7011), QStringLiteral("D")) << "the server's missing handle: typing again";
    EXPECT_EQ(Situacao(7013), QStringLiteral("D")) << "a note without a key";
    EXPECT_EQ(Pedidos(servidor, "/nfe/resolve"), 1);
    EXPECT_EQ(Pedidos(servidor, "/nfe/descarta"), 0) << "no discard for a missing handle";
    EXPECT_TRUE(log.contains(QStringLiteral("NFe Resolvida!!")));

    falhaResolve = true;
    AbreSelecao(q, QStringLiteral("7012"));
    envio->resolverNFeFacade(q);
    EXPECT_EQ(Situacao(7012), QStringLiteral("P")) << "a time-out says nothing of the note";
    EXPECT_TRUE(log.contains(QStringLiteral("[v] tempo esgotado")));

    envio->modo = {4, QStringLiteral("EPEC"), QStringLiteral("x")};
    avisos.clear();
    envio->resolverNFeFacade(q);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!")});
}

TEST_F(EnvioNFeTest, TheScreensResolveButtonWritesTheNoteOfTheNFePage)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegras);
    DefinePorta(servidor.port());
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P', "
                                   "CHAVE_ACESSO = '35261012345678000195550010000012341123456780' WHERE ID_NOTA_FISCAL = 9001"));
    TF_eDoc t;
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        t.btnResolveClick();
        EXPECT_TRUE(t.tela->RichProgresso->toPlainText().contains(QLatin1String("NFe: 1234 : Autorizado o uso da NF-e")))
            << t.tela->RichProgresso->toPlainText().toStdString();
        form.Close();
    });
    t.gerenciarNFe(9001);
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || PROTOCOLO || TO_CHAR(DATA_AUTORIZACAO, ' DD/MM/YYYY') "
                                                 "FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9001")),
              QStringLiteral("A135260000001234 05/10/2026"));
}

// Two stations resolve one note at once: the one that claimed it goes on, the other is told who
// holds it and asks the server nothing; once the first is gone its claim is taken over.
TEST_F(EnvioNFeTest, OfTwoResolvesOfOneNoteOneGoesOnAndTheOtherIsTold)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, kRegras);
    DefinePorta(servidor.port());
    const QString autorizada = QStringLiteral("35261012345678000195550010000012341123456780");  // consulta_chave.txt
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO = '%1' WHERE ID_NOTA_FISCAL = 7010")
                        .arg(autorizada));
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.insert(QStringLiteral("TORKA_TESTE_ENVIO_BASE"), path);
    env.insert(QStringLiteral("TORKA_TESTE_ENVIO_CHAVES"), dir.filePath(QStringLiteral("chaves/segredos.chave")));
    env.insert(QStringLiteral("TORKA_TESTE_ENVIO_NOTAS"), QStringLiteral("7010"));
    env.insert(QStringLiteral("TORKA_TESTE_ENVIO_PAUSA"), QStringLiteral("nfe-resolvendo"));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
             {QStringLiteral("--gtest_filter=EnvioNFeFilho.ResolveAsNotasDoAmbiente")});
    QByteArray saida;
    while (!saida.contains("PAUSA nfe-resolvendo")) {
        ASSERT_TRUE(p->waitForReadyRead(60000)) << saida.toStdString();
        saida += p->readAll();
    }
    // The first station holds the note, before it asked the server anything.
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    auto envio = Envio(cliente);
    db::Query q;
    AbreSelecao(q, QStringLiteral("7010"));
    envio->resolverNFeFacade(q);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("A NF-e 10 já está sendo processada por outra estação (estação %1, "
                                                         "processo %2, usuário ANA, desde ")
                                              .arg(QSysInfo::machineHostName())
                                              .arg(p->processId())))
        << avisos.first().toStdString();
    EXPECT_EQ(Pedidos(servidor, "/nfe/consultaChave") + Pedidos(servidor, "/nfe/resolve"), 0) << "the second asked the server";
    EXPECT_EQ(Situacao(7010), QStringLiteral("P"));
    // A send of the held note leaves it out of the batch too.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 7010"));
    AbreSelecao(q, QStringLiteral("7010"));
    envio->enviarLoteNFe(q);
    EXPECT_EQ(Pedidos(servidor, "/nfe/envia"), 0);
    EXPECT_EQ(Situacao(7010), QStringLiteral("D"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 7010"));

    // The first station dies: its claim is stale and the next resolve takes it over.
    p->kill();
    p->waitForFinished();
    avisos.clear();
    AbreSelecao(q, QStringLiteral("7010"));
    envio->resolverNFeFacade(q);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
    EXPECT_EQ(Situacao(7010), QStringLiteral("A"));
    EXPECT_EQ(Reservas(), QStringLiteral("0"));
}

// The printer the user chose on the screen reaches the note's block (and its stored copy) as
// the printer field; the first entry, the server's default, or the box unticked, gives none.
TEST_F(EdocTest, TheChosenServerPrinterGoesIntoTheNotesBlock)
{
    CarregaVendaSimples();
    TF_eDoc t;
    t.tela->CheckUtilizaImpressaoEdoc->setChecked(true);
    t.tela->ComboBoxImpressoras->clear();
    t.tela->ComboBoxImpressoras->addItems({QStringLiteral("Impressora Padrão eDoc"), QStringLiteral("HP Fiscal")});
    const struct {
        bool marcada;
        int indice;
        std::optional<QString> impressora;
    } casos[] = {
        {true, 1, QStringLiteral("HP Fiscal")},
        {true, 0, std::nullopt},
        {false, 1, std::nullopt},
    };
    for (const auto& c : casos) {
        t.tela->CheckUtilizaImpressaoEdoc->setChecked(c.marcada);
        t.tela->ComboBoxImpressoras->setCurrentIndex(c.indice);
        QStringList lote;
        EnvioNFeDaTela(t)->gerarTX2NFe(7003, lote);
        EXPECT_EQ(CampoTX2(lote, u"impressora"), c.impressora) << c.marcada << " " << c.indice;
        EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT ARQUIVO_TX2 FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003"))
                      .contains(QLatin1String("\r\nIMPRESSORA=HP Fiscal\r\n")),
                  c.impressora.has_value());
    }
}

// The child of the two tests above: a send of the notes of TORKA_TESTE_ENVIO_NOTAS on the file
// of TORKA_TESTE_ENVIO_BASE, stopping at TORKA_TESTE_ENVIO_PAUSA; nothing without them.
TEST(EnvioNFeFilho, EnviaAsNotasDoAmbiente)
{
    const QString base = qEnvironmentVariable("TORKA_TESTE_ENVIO_BASE");
    if (base.isEmpty())
        GTEST_SKIP() << "only as a child of the send tests";
    system::DefineArquivoChaveSegredos(qEnvironmentVariable("TORKA_TESTE_ENVIO_CHAVES"));
    auto session = db::EngineSession::open(base);
    db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    RegistraFuncoesSql();
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    EnvioNFe envio(cliente, [](const QString&, const QColor&) {}, [](const QString&) {});
    envio.gerarTX2NFe = Tx2DeTeste;
    const QString pausa = qEnvironmentVariable("TORKA_TESTE_ENVIO_PAUSA");
    envio.pontoDeTeste = [&pausa](const char* ponto) {
        if (pausa != QLatin1String(ponto))
            return;
        std::fprintf(stderr, "PAUSA %s\n", ponto);
        std::fflush(stderr);
        for (int i = 0; i < 600; ++i)
            ::usleep(100000);
    };
    db::Query q;
    AbreSelecao(q, qEnvironmentVariable("TORKA_TESTE_ENVIO_NOTAS"));
    envio.enviarLoteNFe(q);
}

// The child of the two resolves above: the resolve of the notes of TORKA_TESTE_ENVIO_NOTAS,
// stopping at TORKA_TESTE_ENVIO_PAUSA; nothing without them.
TEST(EnvioNFeFilho, ResolveAsNotasDoAmbiente)
{
    const QString base = qEnvironmentVariable("TORKA_TESTE_ENVIO_BASE");
    if (base.isEmpty())
        GTEST_SKIP() << "only as a child of the resolve tests";
    system::DefineArquivoChaveSegredos(qEnvironmentVariable("TORKA_TESTE_ENVIO_CHAVES"));
    auto session = db::EngineSession::open(base);
    db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    db::Database database(QStringLiteral("Data_Base"));
    database.SetHandle(session);
    RegistraFuncoesSql();
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    EnvioNFe envio(cliente, [](const QString&, const QColor&) {}, [](const QString&) {});
    const QString pausa = qEnvironmentVariable("TORKA_TESTE_ENVIO_PAUSA");
    envio.pontoDeTeste = [&pausa](const char* ponto) {
        if (pausa != QLatin1String(ponto))
            return;
        std::fprintf(stderr, "PAUSA %s\n", ponto);
        std::fflush(stderr);
        for (int i = 0; i < 600; ++i)
            ::usleep(100000);
    };
    db::Query q;
    AbreSelecao(q, qEnvironmentVariable("TORKA_TESTE_ENVIO_NOTAS"));
    envio.resolverNFeFacade(q);
}

// After an NF-e send the screen hands its loads on: the trip to the carrier's monitoring and the
// orders to traceability by the screen's flags, and the loads of key 14 to the company's
// trip-monitoring integration when it integrates trips ("T" or "A").
TEST_F(EdocTest, AfterTheSendTheLoadsGoToMonitoringTraceabilityAndTheTripIntegration)
{
    ExecutaComoDono({
        "INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, UTILIZA_SISTEMA_MONITORAMENTO) VALUES (1, 'RODO', 1)",
        "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ATIVO_SAFE_TRACE) VALUES (1, 'RASTREADO', 1)",
        "INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA) VALUES (601, 1, 1)",
        "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL, "
        "CODIGO_CLIENTE) VALUES (60101, 1, 'I', 601, 60101, 1)",
    });
    LimpaClausulaIn(1);
    InsereClausulaIn(1, Variant(60101.0));
    LimpaClausulaIn(14);
    InsereClausulaIn(14, Variant(601.0));
    TF_eDoc t;
    t.Q_NFe.SQL().SetText(QStringLiteral("SELECT 1 CODIGO_EMPRESA FROM DUAL"));
    t.Q_NFe.Open();
    QStringList chamadas;
    const auto roda = [&] {
        expedicao::MonitoramentoKit m;
        m.enviaViagem = [&](double romaneio, double empresa, int& resultado, QString& mensagem) {
            chamadas << QStringLiteral("monitoramento %1 empresa %2").arg(romaneio).arg(empresa);
            resultado = 1;
            mensagem = QStringLiteral("recebida");
        };
        m.enviaPedidoSafeTrace = [&](QString&, double romaneio, double) { chamadas << QStringLiteral("rastreio %1").arg(romaneio); };
        m.integraViagem = [&](double romaneio, double) {
            chamadas << QStringLiteral("integracao %1").arg(romaneio);
            return expedicao::MonitoramentoKit::RetornoIntegracao{true, QStringLiteral("ok")};
        };
        viagensAposEnvioNFe(t, m);
    };
    roda();
    EXPECT_TRUE(chamadas.isEmpty()) << "no flag and no trip integration: nothing goes out";
    t.utilizaSistemaMonitoramento = t.utilizaIntegracaoSafeTrace = true;
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'T' "
                                   "WHERE CODIGO_EMPRESA = 1"));
    roda();
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("monitoramento 601 empresa 1"), QStringLiteral("rastreio 601"),
                                     QStringLiteral("integracao 601")}));
    EXPECT_TRUE(t.tela->RichProgresso->toPlainText().contains(QStringLiteral("Iniciando Integração")));
}

} // namespace
} // namespace torka::edoc
