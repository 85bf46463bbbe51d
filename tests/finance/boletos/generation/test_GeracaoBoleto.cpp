// The boleto run on the demo database: one title per bank through GerarBoleto, its
// stored boleto, digitable line and queued e-mail; a bad title among good ones; the
// caller's transaction; regeneration; the nosso-número range.
#include "tests/finance/boletos/generation/GeracaoFixture.h"

#include "finance/boletos/generation/ConsultasBoleto.h"
#include "finance/boletos/generation/TarefaBoletos.h"
#include "finance/boletos/slips/gbSaidaBoleto.h"
#include "tests/platform/report/PdfTools.h"

#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>


#include <algorithm>

namespace torka::boletos::geracao::teste {

namespace {

QString digitos(const QString& t)
{
    QString d;
    for (QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

int modulo10(const QString& campo)
{
    int soma = 0, peso = 2;
    for (qsizetype i = campo.size() - 1; i >= 0; --i) {
        int p = campo[i].digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

int modulo11Geral(const QString& codigo43)
{
    int soma = 0, peso = 2;
    for (qsizetype i = codigo43.size() - 1; i >= 0; --i) {
        soma += codigo43[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return d == 0 || d == 10 || d == 11 ? 1 : d;
}

// The FEBRABAN rules of a digitable line, worked out here, not by the engine: the
// three field digits (modulo 10), the general digit (modulo 11 of the bar code), and
// the bank, due-date factor and value it carries.
struct LinhaLida {
    QString banco, fator, valor, codigoBarras;
    bool digitosCertos = false;
};

LinhaLida ler(const QString& linha)
{
    const QString l = digitos(linha);
    LinhaLida r;
    if (l.size() != 47)
        return r;
    const QString c1 = l.mid(0, 9), c2 = l.mid(10, 10), c3 = l.mid(21, 10);
    r.codigoBarras = l.mid(0, 4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + c2 + c3;
    const QString semDv = r.codigoBarras.left(4) + r.codigoBarras.mid(5);
    r.digitosCertos = modulo10(c1) == l[9].digitValue() && modulo10(c2) == l[20].digitValue() &&
                      modulo10(c3) == l[31].digitValue() && modulo11Geral(semDv) == l[32].digitValue();
    r.banco = l.left(3);
    r.fator = l.mid(33, 4);
    r.valor = l.mid(37, 10);
    return r;
}

// The due-date factor: days since 07/10/1997, starting again at 1000 after 9999.
QString fator(const QDate& vencimento)
{
    qint64 dias = QDate(1997, 10, 7).daysTo(vencimento);
    while (dias > 9999)
        dias -= 9000;
    return QString::number(dias).rightJustified(4, u'0');
}

// The Interleaved 2 of 5 code that ZXingReader decodes from page 1 of the PDF drawn at
// 300 dpi by pdftoppm: the strip under the slip's last "Compensação" caption (where the
// bar code stands), with white around it. Empty when none is found.
QString codigoLidoDaPagina(const QString& pdf, const QString& pasta)
{
    const QString leitor = QStandardPaths::findExecutable(QStringLiteral("ZXingReader"));
    double topo = -1;
    for (const torka::testing::PdfWord& w : torka::testing::PdfWords(pdf, 1))
        if (w.Text == u"Compensação")
            topo = w.Bottom;
    if (topo < 0)
        return QStringLiteral("<no \"Compensação\" caption>");
    const QImage pagina(torka::testing::PdfPagePicture(pdf, 1, pasta + QStringLiteral("/pagina"), 300));
    if (pagina.isNull())
        return QStringLiteral("<pdftoppm drew no page>");
    const double px = 300.0 / 72;
    const QString recorte = pasta + QStringLiteral("/barras.png");
    pagina.copy(QRect(0, qRound((topo + 1) * px), pagina.width() * 3 / 4, qRound(60 * px))).save(recorte);
    QProcess leitura;
    leitura.start(leitor, {QStringLiteral("-format"), QStringLiteral("ITF"), QStringLiteral("-1"), recorte});
    if (!leitura.waitForFinished(60000))
        return QStringLiteral("<ZXingReader did not finish>");
    const QString saida = QString::fromUtf8(leitura.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("ITF \"(\\d+)\"")).match(saida);
    return m.hasMatch() ? m.captured(1) : saida;
}

} // namespace

TEST_F(GeracaoFixture, OneTitleOfEachBankBecomesAStoredBoletoWithItsLine)
{
    // Itaú's collection kind prints the first due date (five days before the due date).
    struct Caso { double titulo; const char* banco; bool vencimentoOriginal; };
    const Caso casos[] = {{1001, "001", false}, {1003, "237", false}, {1005, "341", true},
                          {1007, "033", false}, {1009, "104", false}, {1011, "756", false}};
    auto f = form();
    QList<double> titulos;
    for (const Caso& c : casos)
        titulos << c.titulo;
    ASSERT_TRUE(gerar(*f, titulos, false, false)) << f->Log().join(u'\n').toStdString();
    EXPECT_EQ(f->TitulosGerados(), titulos);
    ASSERT_EQ(mesclados.size(), 1);
    EXPECT_TRUE(mesclados[0].startsWith("%PDF"));
    // The run's own files are gone once the merged one was handed on.
    EXPECT_TRUE(QDir(PastaPdfBoletos()).entryList(QDir::Files).isEmpty());
    f.reset();
    EXPECT_TRUE(QDir(PastaPdfBoletos()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    for (const Caso& c : casos) {
        const QString chave = QString::number(c.titulo);
        SCOPED_TRACE(chave.toStdString());
        const QString linha = valor("SELECT LINHA_DIGITAVEL_BOLETO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " + chave);
        const LinhaLida lida = ler(linha);
        EXPECT_TRUE(lida.digitosCertos) << linha.toStdString();
        EXPECT_EQ(lida.banco, QString::fromLatin1(c.banco));
        const QDate vencimento = QDate(2027, 1, c.vencimentoOriginal ? 10 : 15).addDays(static_cast<int>(c.titulo) - 1000);
        EXPECT_EQ(lida.fator, fator(vencimento));
        const double v = 500 + 125.5 * (c.titulo - 1000);
        EXPECT_EQ(lida.valor, QString::number(qRound64(v * 100)).rightJustified(10, u'0'));
        // One stored row: the PDF, its value and the nosso número drawn for the title.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " + chave), "1");
        EXPECT_TRUE(bytes("SELECT BOLETO_IMPRESSO FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " + chave)
                        .startsWith("%PDF"));
        EXPECT_FALSE(valor("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " + chave).isEmpty());
    }
    // The numbers come from each account's range, the first one first.
    EXPECT_EQ(valor("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1001"),
              "12345670000000001");
    EXPECT_EQ(valor("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1009"),
              "14000000000000001");
    // Sicoob numbers by the bank: the bank's counter moved, not the account's.
    EXPECT_EQ(valor("SELECT NUMERO_BOLETO FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = 756"), "1");
    EXPECT_EQ(valor("SELECT NUMERO_BOLETO FROM TORKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 31"), "");
}

// The bar code printed on each stored boleto, read back from the page picture, is the
// engine's: the 44 digits the digitable line stored with it was made from (turned back
// into the bar code by the FEBRABAN field order here, not by the engine).
// The job's run writes its PDFs through few of the file's pages and gives the connection back
// its own cache and file map: the lists read after it in the same process keep theirs.
TEST_F(GeracaoFixture, TheJobLeavesTheConnectionsPageMemoryAsItFoundIt)
{
    const QString arquivo = runtime.filePath(QStringLiteral("torka.db"));
    test::demoSeedModel().copyTo(arquivo);
    database.reset();
    session = db::EngineSession::open(arquivo);
    database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    database->SetHandle(session);
    session->exec("PRAGMA cache_size = -12345");
    session->exec("PRAGMA mmap_size = 1048576");
    const auto pragma = [this](const char* texto) { return session->pragmaValue(texto).value_or(-1); };
    long long cacheNaExecucao = 0, mapaNaExecucao = -1;
    QStringList linhas;
    const SaidaTarefa saida{[&](const QString& l) {
                                linhas << l;
                                cacheNaExecucao = pragma("PRAGMA cache_size");
                                mapaNaExecucao = pragma("PRAGMA mmap_size");
                            },
                            [](const QString&) {}};
    GerarBoletosDeTitulos({QStringLiteral("1003,1005"), runtime.filePath(QStringLiteral("boletos"))}, saida);
    ASSERT_EQ(linhas.size(), 3) << linhas.join(u'\n').toStdString();
    // While the run told its titles: a cache of a few megabytes, no map.
    EXPECT_LT(cacheNaExecucao, 0);
    EXPECT_GT(cacheNaExecucao, -12345);
    EXPECT_EQ(mapaNaExecucao, 0);
    EXPECT_EQ(pragma("PRAGMA cache_size"), -12345);
    EXPECT_EQ(pragma("PRAGMA mmap_size"), 1048576);
}

TEST_F(GeracaoFixture, TheStoredPdfsBarCodeReadsAsTheEnginesCode)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ZXingReader")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "ZXingReader (zxing-cpp-tools) or pdftoppm (poppler-utils) is not installed";
    const QList<double> titulos = {1001, 1003, 1005, 1007, 1009, 1011};   // 001, 237, 341, 033, 104, 756
    auto f = form();
    ASSERT_TRUE(gerar(*f, titulos, false, false)) << f->Log().join(u'\n').toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (double titulo : titulos) {
        const QString chave = QString::number(titulo);
        SCOPED_TRACE(chave.toStdString());
        const LinhaLida lida = ler(valor("SELECT LINHA_DIGITAVEL_BOLETO FROM TORKA_FIN.TITULO_RECEBER "
                                         "WHERE SEQUENCIAL_TITULO_RECEBER = " + chave));
        ASSERT_TRUE(lida.digitosCertos);
        ASSERT_EQ(lida.codigoBarras.size(), 44);
        const QString pdf = dir.filePath(chave + QStringLiteral(".pdf"));
        QFile arquivo(pdf);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes("SELECT BOLETO_IMPRESSO FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " + chave));
        arquivo.close();
        EXPECT_EQ(codigoLidoDaPagina(pdf, dir.path()), lida.codigoBarras);
    }
}

TEST_F(GeracaoFixture, StoredInstructionLinesFollowTheObservation)
{
    auto f = form();
    ASSERT_TRUE(gerar(*f, {1003, 1001}, false, false)) << f->Log().join(u'\n').toStdString();
    auto linha = [this](int titulo, int n) {
        return valor(QStringLiteral("SELECT LINHA_INSTRUCAO_%1 FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = %2")
                         .arg(n).arg(titulo));
    };
    // Bradesco's bank observation, bare values: wallet 09 protests after 10 days.
    EXPECT_EQ(linha(1003, 1), "Protestar após 10 dias do vencimento.");
    EXPECT_EQ(linha(1003, 2), "Após o vencimento cobrar multa de 2,00% e mora de R$ 0,55 ao dia.");
    EXPECT_EQ(linha(1003, 3), "Nota fiscal 45001.");
    EXPECT_EQ(linha(1003, 4), "");
    // Banco do Brasil's account observation with whole sentences (5 days of wallet 18);
    // the text after the last "." is kept as a line of its own.
    EXPECT_EQ(linha(1001, 1), "Sujeito a Protesto após 5 dias do Vencimento.");
    EXPECT_EQ(linha(1001, 2), "Não receber após 30 dias do vencimento.");
    EXPECT_EQ(linha(1001, 3), "Desconto de R$ 12,51 até 10/01/2027.");
}

TEST_F(GeracaoFixture, ABadTitleInTheMiddleIsLoggedAndTheOthersAreGenerated)
{
    // The documents are numbered by the invoice (45001 for 1005).
    exec("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR = 0 WHERE SEQUENCIAL_TITULO_RECEBER = 1005");
    const QString antes = valor("SELECT NUMERO_BOLETO FROM TORKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 5");
    auto f = form();
    EXPECT_FALSE(gerar(*f, {1003, 1005, 1007}, false, false));
    EXPECT_EQ(f->TitulosGerados(), (QList<double>{1003, 1007}));
    EXPECT_EQ(f->TitulosComFalha(), QList<double>{1005});
    ASSERT_EQ(f->Log().size(), 1);
    EXPECT_TRUE(f->Log()[0].startsWith("Título 1005 (45001): O título 45001 não tem valor a cobrar!")) << f->Log()[0].toStdString();
    // The failing title used no number and stored nothing; the run still handed on the others.
    EXPECT_EQ(valor("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1005"), "");
    EXPECT_EQ(valor("SELECT NUMERO_BOLETO FROM TORKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 5"), antes);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO"), "2");
    EXPECT_EQ(mesclados.size(), 1);
}

TEST_F(GeracaoFixture, EveryTitleIsCheckedNotOnlyTheFirst)
{
    struct Caso { double primeiro; const char* mudanca; const char* mensagem; };
    const Caso casos[] = {
        {1003, "UPDATE TORKA_FIN.TITULO_RECEBER SET CODIGO_BANCO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 1004",
         "O título referente a nota 45002 não esta relacionado a nenhum banco!"},
        {1001, "UPDATE TORKA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = NULL WHERE CODIGO_BANCO = 237;"
               "UPDATE TORKA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 1004",
         "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"},
        {1003, "UPDATE TORKA_FIN.CLIENTE SET CGC = NULL WHERE CODIGO_CLIENTE = 2",
         "O título 45002 não tem o CPF/CNPJ do sacado!"},
        {1003, "UPDATE TORKA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 1004",
         "Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mudanca);
        database->StartTransaction();
        for (const QString& comando : QString::fromUtf8(c.mudanca).split(u';'))
            exec(comando);
        auto f = form();
        gerar(*f, {c.primeiro, 1004}, false, false);
        EXPECT_EQ(f->TitulosGerados(), QList<double>{c.primeiro});
        EXPECT_EQ(f->TitulosComFalha(), QList<double>{1004});
        ASSERT_EQ(f->Log().size(), 1);
        EXPECT_TRUE(f->Log()[0].endsWith(QString::fromUtf8(c.mensagem))) << f->Log()[0].toStdString();
        database->Rollback();
    }
}

TEST_F(GeracaoFixture, TheCallersTransactionIsNeverCommittedByTheRun)
{
    database->StartTransaction();
    exec("INSERT INTO TORKA.PARAMETERS (NAME) VALUES ('pendente')");
    auto f = form();
    ASSERT_TRUE(gerar(*f, {1003}, false, false));
    EXPECT_TRUE(database->InTransaction());
    database->Rollback();
    // The caller's rollback takes the boleto with it: it was part of the caller's work.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA.PARAMETERS WHERE NAME = 'pendente'"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO"), "0");
    EXPECT_EQ(valor("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1003"), "");
}

TEST_F(GeracaoFixture, AStoredBoletoIsReusedUnlessTheRunRegenerates)
{
    auto f = form();
    ASSERT_TRUE(gerar(*f, {1005}, false, false));
    const QString numero = valor("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1005");
    ASSERT_TRUE(gerar(*f, {1005}, false, false));
    EXPECT_TRUE(f->TitulosGerados().isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO"), "1");
    EXPECT_EQ(mesclados.size(), 2);  // the stored PDF is handed on again
    ASSERT_TRUE(gerar(*f, {1005}, true, false));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO"), "2");
    EXPECT_NE(valor("SELECT NUMERO_TITULO_BANCO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1005"), numero);

    // Only when none is stored, with EnviaBoletoApenasSeNaoExistir = 1: nothing to hand on.
    f->SetEnviaBoletoApenasSeNaoExistir(1);
    mesclados.clear();
    ASSERT_TRUE(gerar(*f, {1005}, false, false));
    EXPECT_TRUE(mesclados.isEmpty());
}

TEST_F(GeracaoFixture, TheEndOfTheNossoNumeroRangeFailsTheTitle)
{
    exec("UPDATE TORKA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 99999999 WHERE SEQUENCIAL_CONTA_CORRENTE = 5");
    auto f = form();
    QStringList avisos;
    f->AvisoFaixa.mensagem = [&avisos](const QString& m, double) { avisos << m; };
    EXPECT_FALSE(gerar(*f, {1005, 1006}, false, false));
    EXPECT_EQ(f->TitulosComFalha(), (QList<double>{1005, 1006}));
    EXPECT_TRUE(f->Log()[0].contains("A faixa de nosso-número da conta 5 acabou!")) << f->Log()[0].toStdString();
    EXPECT_TRUE(avisos.isEmpty()) << "a title that drew no number warned of its range";
}

// The account's range is told after each title's number is drawn and stored: running
// out, then used up, each once in the run, while no write of the run is open.
TEST_F(GeracaoFixture, TheRangeWarningIsShownOnceTheTitleIsStored)
{
    const QString conta = QStringLiteral("da conta corrente ") +
                          valor("SELECT NUMERO_CONTA || '-' || DIGITO_CONTA || '(' || NOME_CONTA || ')' "
                                "FROM TORKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 5");
    const QString banco = valor("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = 341");
    auto texto = [&](const QString& situacao, const char* atual) {
        return QStringLiteral("A faixa de nosso-número ") + situacao + QStringLiteral("\rNosso-Número: \r Atual  -> ") +
               QLatin1String(atual) + QStringLiteral("\r Limite -> 99999999\r\rEntre em contato com o Banco ") + banco +
               QStringLiteral(", para obter uma nova faixa.");
    };
    struct Aviso {
        QString texto;
        double conta;
        bool emTransacao;
        QString numeroGravado;
    };
    std::vector<Aviso> avisos;
    auto f = form();
    f->AvisoFaixa.mensagem = [&](const QString& m, double c) {
        avisos.push_back({m, c, database->InTransaction(),
                          valor("SELECT MAX(NUMERO_TITULO_BANCO) FROM TORKA_FIN.TITULO_RECEBER T "
                                "JOIN TORKA_FIN.TITULO_RECEBER_BOLETO B ON B.SEQUENCIAL_TITULO_RECEBER = "
                                "T.SEQUENCIAL_TITULO_RECEBER WHERE T.SEQUENCIAL_TITULO_RECEBER IN (1005, 1006)")});
    };
    // First run: 1005 draws 99999991 and 1006 99999992, both within the warning distance:
    // one warning. Second run: 1005 draws 99999997 (running out), 1006 99999998, after
    // which the next number is the range's last.
    exec("UPDATE TORKA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 99999990 WHERE SEQUENCIAL_CONTA_CORRENTE = 5");
    ASSERT_TRUE(gerar(*f, {1005, 1006}, true, false));
    exec("UPDATE TORKA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 99999996 WHERE SEQUENCIAL_CONTA_CORRENTE = 5");
    ASSERT_TRUE(gerar(*f, {1005, 1006}, true, false));
    ASSERT_EQ(avisos.size(), 3u);
    const QString acabando = QStringLiteral("atual ") + conta + QStringLiteral(" está acabando!!");
    EXPECT_EQ(avisos[0].texto, texto(acabando, "99999992"));
    EXPECT_EQ(avisos[1].texto, texto(acabando, "99999998"));
    EXPECT_EQ(avisos[2].texto, texto(conta + QStringLiteral(" acabou!"), "99999999"));
    EXPECT_EQ(avisos[0].numeroGravado, QStringLiteral("99999991"));
    EXPECT_EQ(avisos[1].numeroGravado, QStringLiteral("99999997"));
    EXPECT_EQ(avisos[2].numeroGravado, QStringLiteral("99999998"));
    for (const Aviso& a : avisos) {
        EXPECT_EQ(a.conta, 5);
        EXPECT_FALSE(a.emTransacao) << "the warning was shown while the title's write was open";
    }
    EXPECT_EQ(f->TitulosGerados(), (QList<double>{1005, 1006}));
}

TEST_F(GeracaoFixture, TheEmailIsQueuedWithTheStoredPdf)
{
    auto f = form();
    // 1003: client 1 with two finance addresses; 1005: client 3 without any; 1008 too.
    gerar(*f, {1003, 1005, 1008}, false, true);
    EXPECT_EQ(f->TitulosGerados(), (QList<double>{1003, 1005, 1008}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA.NOTIFICACAO"), "1");
    EXPECT_EQ(valor("SELECT DESTINATARIO FROM TORKA.NOTIFICACAO"),
              "contas@acougue-central.com.br;pagar@acougue-central.com.br");
    EXPECT_EQ(valor("SELECT REMETENTE || '|' || CHAVE || '|' || TABELA || '|' || TIPO || '|' || ENVIADO FROM TORKA.NOTIFICACAO"),
              "cobranca@frigorifico-demo.com.br|1003|TORKA_FIN.TITULO_RECEBER|E|0");
    EXPECT_EQ(bytes("SELECT ANEXO FROM TORKA.NOTIFICACAO_ANEXO"),
              bytes("SELECT BOLETO_IMPRESSO FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1003"));
    // The markers are replaced in the queued subject and message: the note and the file.
    EXPECT_TRUE(valor("SELECT ASSUNTO FROM TORKA.NOTIFICACAO").startsWith("Boleto 45001 - ")) << valor("SELECT ASSUNTO FROM TORKA.NOTIFICACAO").toStdString();
    const QString mensagem = valor("SELECT MENSAGEM FROM TORKA.NOTIFICACAO");
    EXPECT_TRUE(mensagem.contains("segue o boleto da nota 45001 ")) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.endsWith("(" + valor("SELECT NOME_ARQUIVO FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1003") + ")."))
        << mensagem.toStdString();
    // Both titles without a recipient are logged, not only the first.
    int semDestinatario = 0;
    for (const QString& l : f->Log())
        semDestinatario += l.startsWith("É necessário informar o email do destinatário") ? 1 : 0;
    EXPECT_EQ(semDestinatario, 2) << f->Log().join(u'\n').toStdString();
}

// After billing, a client without a finance address holds back the run's output only where an
// e-document manager screen shows the log; with no screen the output is written all the same.
TEST_F(GeracaoFixture, AMissingEmailSettingHoldsTheOutputBackOnlyWithAManagerScreen)
{
    const QString semDestinatario = QStringLiteral("É necessário informar o email do destinatário");
    const auto linhas = [](const QStringList& log, const QString& inicio) {
        return std::count_if(log.begin(), log.end(), [&](const QString& l) { return l.startsWith(inicio); });
    };
    LimpaClausulaIn(9);
    InsereClausulaIn(9, 6001.0);   // invoice 45001: titles of clients 1, 2 and 3 (no address)
    const auto semAvisos = [](TF_eDocImpressaoBoleto& f) {
        f.AvisoFaixa.mensagem = [](const QString&, double) {};
        f.AvisoFaixa.erro = [](const QString&) {};
        f.AvisoExecucao = [](const QString&, const QString&) {};
    };
    {
        auto f = form();
        semAvisos(*f);
        f->GerenciarGeracaoBoleto(TOperacaoBoleto::opEnviar, true, false);
        ASSERT_FALSE(f->TitulosGerados().isEmpty()) << f->Log().join(u'\n').toStdString();
        EXPECT_EQ(mesclados.size(), 1) << f->Log().join(u'\n').toStdString();
        // Client 3 has two titles on the invoice: each is logged once.
        EXPECT_EQ(linhas(f->Log(), semDestinatario), 2) << f->Log().join(u'\n').toStdString();
        EXPECT_TRUE(dialogos.mensagens.isEmpty()) << qPrintable(dialogos.mensagens.join('\n'));
        // Asked directly (the receivable dialog's e-mail button), nothing queued is still False.
        EXPECT_FALSE(f->GerarNotificacaoEnvioBoleto(1005, true));
    }
    mesclados.clear();
    {
        auto f = form();
        semAvisos(*f);
        TelaEdoc tela;
        QStringList logDaTela;
        tela.exibirLog = [&logDaTela](const QString& t, const QColor&) { logDaTela << t; };
        f->F_eDoc = &tela;
        EXPECT_FALSE(f->GerenciarGeracaoBoleto(TOperacaoBoleto::opEnviar, true, false));
        EXPECT_TRUE(mesclados.isEmpty());
        EXPECT_EQ(linhas(logDaTela, semDestinatario), 2) << logDaTela.join(u'\n').toStdString();
    }
}

// One title of each bank, every client with a finance address: each title's e-mail is queued
// once, to its client, with that title's own stored PDF and its name as the attachment.
TEST_F(GeracaoFixture, EachBanksBoletoIsQueuedWithItsOwnPdf)
{
    exec("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (503, 'jose.silva@example.com.br', 'FI')");
    // Clients 2, 1 and 3 in turn (the titles of the demo database).
    const char* const c1 = "contas@acougue-central.com.br;pagar@acougue-central.com.br";
    const char* const c2 = "financeiro@mercadobomprecolj.com.br";
    const char* const c3 = "jose.silva@example.com.br";
    const std::pair<double, const char*> casos[] = {{1001, c2}, {1003, c1}, {1005, c3}, {1007, c2}, {1009, c1}, {1011, c3}};
    QList<double> titulos;   // 001, 237, 341, 033, 104, 756
    for (const auto& c : casos)
        titulos << c.first;
    auto f = form();
    ASSERT_TRUE(gerar(*f, titulos, false, true)) << f->Log().join(u'\n').toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA.NOTIFICACAO"), "6");
    for (const auto& [titulo, destinatario] : casos) {
        const QString chave = QString::number(titulo);
        SCOPED_TRACE(chave.toStdString());
        const QString id = valor("SELECT ID_NOTIFICACAO FROM TORKA.NOTIFICACAO WHERE CHAVE = '" + chave + "'");
        ASSERT_FALSE(id.isEmpty());
        EXPECT_EQ(valor("SELECT DESTINATARIO FROM TORKA.NOTIFICACAO WHERE ID_NOTIFICACAO = " + id), QString::fromLatin1(destinatario));
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = " + id), "1");
        EXPECT_EQ(bytes("SELECT ANEXO FROM TORKA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = " + id),
                  bytes("SELECT BOLETO_IMPRESSO FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " + chave));
        EXPECT_EQ(valor("SELECT NOME_ARQUIVO FROM TORKA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = " + id),
                  valor("SELECT NOME_ARQUIVO FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " + chave));
    }
}

// The assignor code as the selection reads it (PKG_REMESSA.FORMATA_CODIGO_CEDENTE): the digits
// of code and digit, without the digit for Santander and Caixa.
TEST_F(GeracaoFixture, TheAssignorCodeIsTheDigitsOfCodeAndDigit)
{
    const std::tuple<int, const char*, const char*> casos[] = {
        {237, "12.345-6", "123456"}, {341, " 0042 / 12345-7 ", "0042123457"}, {33, "1234567-8", "1234567"},
        {104, "123456-0", "123456"}, {756, "", ""}, {33, "9", "9"}};
    for (const auto& [banco, codigo, esperado] : casos)
        EXPECT_EQ(valor(QStringLiteral("SELECT TORKA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(%1, '%2') FROM DUAL")
                            .arg(banco)
                            .arg(QLatin1String(codigo))),
                  QLatin1String(esperado))
            << banco << " " << codigo;
}

TEST_F(GeracaoFixture, AnEmptySelectionIsRefused)
{
    auto f = form();
    try {
        gerar(*f, {1013, 9999});  // settled, and no such title
        ADD_FAILURE() << "no failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Não há boletos a serem impressos!");
    }
}

TEST_F(GeracaoFixture, MergedOutputFailuresAreReported)
{
    auto f = std::make_unique<TF_eDocImpressaoBoleto>();
    f->ImpressaoBoletoPelaTelaTituloReceber = true;
    shell.resposta = false;  // the spooler refuses
    EXPECT_FALSE(gerar(*f, {1003}, false, false));
    ASSERT_EQ(shell.impressos.size(), 1);
    // The merged file is the user's own, named for this run.
    EXPECT_TRUE(QFileInfo(shell.impressos[0]).fileName().startsWith("Boletos-"));
    EXPECT_NE(QFileInfo(shell.impressos[0]).fileName(), "Merge.pdf");
    EXPECT_EQ(QFileInfo(QFileInfo(shell.impressos[0]).path()).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    QFile::remove(shell.impressos[0]);
}

TEST_F(GeracaoFixture, AStoredFileNameIsCleanedBeforeItBecomesAPath)
{
    auto f = form();
    ASSERT_TRUE(gerar(*f, {1003}, false, false));
    exec("UPDATE TORKA_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = '../../etc/x:y.pdf'");
    const QString caminho = f->carregarBoleto(1003);
    ASSERT_FALSE(caminho.isEmpty());
    EXPECT_EQ(QFileInfo(caminho).fileName(), "x-y.pdf");
    EXPECT_TRUE(QFileInfo(caminho).path().startsWith(PastaPdfBoletos() + "/run-")) << caminho.toStdString();
    QFile::remove(caminho);
    exec("UPDATE TORKA_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = '  '");
    const QString semNome = f->carregarBoleto(1003);
    EXPECT_TRUE(QFileInfo(semNome).fileName().startsWith("Tit1003")) << semNome.toStdString();
    QFile::remove(semNome);
    EXPECT_TRUE(f->carregarBoleto(1004).isEmpty());
}

} // namespace torka::boletos::geracao::teste

namespace torka::boletos::geracao::teste {

TEST_F(GeracaoFixture, TheEDocumentManagersSelectByInvoiceOrByTitle)
{
    LimpaClausulaIn(9);
    InsereClausulaIn(9, 6002.0);  // invoice 45002: titles 1002, 1004, ... 1012 and 1014 (no bank)
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 1003.0);
    auto f = form();
    f->GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, false, false);
    EXPECT_EQ(f->TitulosGerados(), (QList<double>{1002, 1004, 1006, 1008, 1010, 1012}));
    EXPECT_EQ(f->TitulosComFalha(), QList<double>{1014});
    // With the NFS-e tab of a showing manager the titles of key 10 are taken.
    TelaEdoc tela;
    tela.Mostrando = true;
    tela.TabSheetNFSeVisivel = true;
    QStringList logDaTela;
    tela.exibirLog = [&logDaTela](const QString& t, const QColor&) { logDaTela << t; };
    f->F_eDoc = &tela;
    f->GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, true, false);
    EXPECT_EQ(f->TitulosGerados(), QList<double>{1003});
    EXPECT_TRUE(logDaTela.isEmpty());  // client 1 has its finance addresses
}

// The merged file of a run shows, page for page, what the stored boletos show: the same texts
// where they stand and the same picture (logos and bar code).
TEST_F(GeracaoFixture, TheMergedFileShowsTheStoredBoletosPageForPage)
{
    const QList<double> titulos = {1001, 1003, 1009};
    auto f = form();
    ASSERT_TRUE(gerar(*f, titulos, false, false)) << f->Log().join(u'\n').toStdString();
    ASSERT_EQ(mesclados.size(), 1);
    QTemporaryDir dir;
    auto grava = [&](const QString& nome, const QByteArray& conteudo) {
        QFile arquivo(dir.filePath(nome));
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
        return arquivo.fileName();
    };
    const QString mesclado = grava(QStringLiteral("mesclado.pdf"), mesclados[0]);
    ASSERT_EQ(torka::testing::PdfPageCount(mesclado), titulos.size());
    for (int i = 0; i < titulos.size(); ++i) {
        const QString chave = QString::number(titulos[i]);
        SCOPED_TRACE(chave.toStdString());
        const QString guardado = grava(chave + QStringLiteral(".pdf"),
                                       bytes("SELECT BOLETO_IMPRESSO FROM TORKA_FIN.TITULO_RECEBER_BOLETO "
                                             "WHERE SEQUENCIAL_TITULO_RECEBER = " + chave));
        EXPECT_EQ(torka::testing::PdfText(mesclado, i + 1), torka::testing::PdfText(guardado, 1));
        const QImage pagina(torka::testing::PdfPagePicture(mesclado, i + 1, dir.filePath(QStringLiteral("m") + chave)));
        const QImage esperada(torka::testing::PdfPagePicture(guardado, 1, dir.filePath(QStringLiteral("g") + chave)));
        ASSERT_FALSE(esperada.isNull());
        EXPECT_TRUE(pagina == esperada);
    }
}

} // namespace torka::boletos::geracao::teste

namespace torka::boletos::geracao::teste {

// Each difference of the invoice-bound selection replaces exactly one fragment of the title
// selection as it stands when the difference is applied: none is silently lost.
TEST(SelecaoNotas, EachDifferenceReplacesOneFragment)
{
    QString sql = consultas::SelecaoTitulos();
    for (const consultas::DiferencaSelecao& d : consultas::DiferencasSelecaoNotas()) {
        EXPECT_EQ(sql.count(d.Titulos), 1) << d.Titulos.toStdString();
        sql.replace(d.Titulos, d.Notas);
    }
    EXPECT_EQ(sql, consultas::SelecaoNotas());
}

// While an e-document manager shows its NF-e tab the run reads the invoice-bound text: only
// titles with an invoice and a bank, the title's own representative, the client's document
// as typed, the installment without Sicoob's rule, the Daycoval columns of the account's
// collection parameters; the title text otherwise.
TEST_F(GeracaoFixture, TheInvoiceBoundSelectionFollowsTheManagersTab)
{
    exec("INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
         "CODIGO_REPRESENTANTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_BANCO, ID_ESPECIE_COBRANCA, "
         "SITUACAO_APROVACAO) SELECT 1020, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, '45020', "
         "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_BANCO, ID_ESPECIE_COBRANCA, 'A' FROM TORKA_FIN.TITULO_RECEBER "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 1003");
    exec("UPDATE TORKA_FIN.TITULO_RECEBER SET CODIGO_REPRESENTANTE = 43 WHERE SEQUENCIAL_TITULO_RECEBER = 1003");
    const QString conta = valor("SELECT NVL(T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) FROM TORKA_FIN.TITULO_RECEBER T "
                                "JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO WHERE T.SEQUENCIAL_TITULO_RECEBER = 1003");
    ASSERT_FALSE(conta.isEmpty());
    exec("DELETE FROM TORKA_FIN.PARAMETROS_COBRANCA WHERE SEQUENCIAL_CONTA_CORRENTE = " + conta + " AND ID_ESPECIE_COBRANCA = 2");
    exec("INSERT INTO TORKA_FIN.PARAMETROS_COBRANCA (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, CODIGO_OPERACAO, CODIGO_CEDENTE, "
         "DIGITO_CEDENTE) VALUES (" + conta + ", 2, 'OP7', '778899', '4')");
    LimpaClausulaIn(10);
    for (double t : {1003.0, 1011.0, 1014.0, 1020.0})
        InsereClausulaIn(10, t);
    auto f = form();
    auto chaves = [](const std::vector<LinhaTitulo>& linhas) {
        QList<double> r;
        for (const LinhaTitulo& l : linhas)
            r << l.Numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
        return r;
    };
    const DateTime base = DateTime::fromDate(2026, 12, 16);
    // The keys read alone are the rows' keys, in the rows' order, on each text.
    auto soChaves = [&f, &base] {
        const std::vector<double> c = f->ChavesDaSelecao(QStringLiteral("M"), 0, base);
        return QList<double>(c.begin(), c.end());
    };
    const std::vector<LinhaTitulo> porTitulo = f->LerSelecao(QStringLiteral("M"), 0, base);
    EXPECT_EQ(soChaves(), chaves(porTitulo));
    EXPECT_EQ(chaves(porTitulo), (QList<double>{1003, 1011, 1014, 1020}));
    EXPECT_EQ(porTitulo[0].Texto(QStringLiteral("CODIGO_REPRESENTANTE")), u"41");   // the order's
    EXPECT_EQ(porTitulo[1].Texto(QStringLiteral("PARCELA")), u"001");
    // The rows of one read share their columns' places: a change to one row is its own.
    LinhaTitulo mudada = porTitulo[1];
    mudada.Define(QStringLiteral("parcela"), QStringLiteral("XYZ"));
    mudada.Define(QStringLiteral("COLUNA_NOVA"), 7);
    EXPECT_EQ(mudada.Texto(QStringLiteral("PARCELA")), u"XYZ");
    EXPECT_EQ(mudada.Numero(QStringLiteral("COLUNA_NOVA")), 7);
    EXPECT_EQ(mudada.Numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")), 1011);
    EXPECT_EQ(porTitulo[1].Texto(QStringLiteral("PARCELA")), u"001");
    EXPECT_FALSE(porTitulo[1].Tem(QStringLiteral("COLUNA_NOVA")));
    EXPECT_FALSE(porTitulo[2].Tem(QStringLiteral("COLUNA_NOVA")));

    TelaEdoc tela;
    tela.Mostrando = true;
    tela.TabSheetNFeVisivel = true;
    f->F_eDoc_Nativo = &tela;
    const std::vector<LinhaTitulo> porNota = f->LerSelecao(QStringLiteral("M"), 0, base);
    ASSERT_EQ(chaves(porNota), (QList<double>{1003, 1011}));
    EXPECT_EQ(soChaves(), chaves(porNota));
    const LinhaTitulo& l = porNota[0];
    EXPECT_EQ(l.Texto(QStringLiteral("CODIGO_REPRESENTANTE")), u"43");
    EXPECT_EQ(l.Texto(QStringLiteral("CNPJ_CLIENTE")),
              valor("SELECT C.CGC FROM TORKA_FIN.CLIENTE C JOIN TORKA_FIN.TITULO_RECEBER T ON T.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
                    "WHERE T.SEQUENCIAL_TITULO_RECEBER = 1003"));
    EXPECT_EQ(l.Texto(QStringLiteral("OPERACAO_DAYCOVAL")), u"OP7");
    EXPECT_EQ(l.Texto(QStringLiteral("CODIGO_CEDENTE_DAYCOVAL")), u"778899");
    EXPECT_EQ(l.Texto(QStringLiteral("DIGITO_CEDENTE_DAYCOVAL")), u"4");
    EXPECT_EQ(porNota[1].Texto(QStringLiteral("PARCELA")), valor("SELECT TORKA_FIN.PARCELA(1011) FROM DUAL"));
    // Every other column is the title text's.
    for (const QString& coluna : {QStringLiteral("VALOR"), QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("NOSSO_NUMERO_INI"),
                                  QStringLiteral("NOTA_SAIDA"), QStringLiteral("CODIGO_CEDENTE_FORMATADO")})
        EXPECT_EQ(l.Texto(coluna), porTitulo[0].Texto(coluna)) << coluna.toStdString();
    // A manager that is not showing leaves the title text.
    tela.Mostrando = false;
    EXPECT_EQ(chaves(f->LerSelecao(QStringLiteral("M"), 0, base)).size(), 4);
    EXPECT_EQ(soChaves().size(), 4);
}

} // namespace torka::boletos::geracao::teste

namespace torka::boletos::geracao::teste {

// A credit-bureau item's boleto is stored on the item (file, digitable line, instruction
// lines, payment place) and nothing is written for the title it is generated from.
TEST_F(GeracaoFixture, ACreditBureauItemKeepsItsBoletoOnTheItem)
{
    exec("INSERT INTO TORKA_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, CODIGO_EMPRESA, NUMERO_REMESSA) VALUES (71, 1, 1)");
    exec("INSERT INTO TORKA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, CODIGO_EMPRESA, INDICADOR_TIPO_COMUNICADO) "
         "VALUES (77, 71, 1, 'B')");
    auto f = form();
    f->ID_SERASA_PEFIN_ITEM = 77;
    ASSERT_TRUE(gerar(*f, {1003}, false, false)) << f->Log().join(u'\n').toStdString();
    EXPECT_TRUE(bytes("SELECT BOLETO_IMPRESSO FROM TORKA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 77").startsWith("%PDF"));
    EXPECT_TRUE(valor("SELECT NOME_ARQUIVO FROM TORKA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 77").endsWith(u".pdf"));
    const LinhaLida lida = ler(valor("SELECT LINHA_DIGITAVEL FROM TORKA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 77"));
    EXPECT_TRUE(lida.digitosCertos);
    EXPECT_EQ(lida.banco, u"237");
    EXPECT_FALSE(valor("SELECT LOCAL_PAGAMENTO FROM TORKA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 77").isEmpty());
    EXPECT_FALSE(valor("SELECT LINHA_INSTRUCAO_1 || LINHA_INSTRUCAO_2 || LINHA_INSTRUCAO_3 FROM TORKA_FIN.SERASA_PEFIN_ITEM "
                       "WHERE ID_SERASA_PEFIN_ITEM = 77").isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1003"), "0");
    EXPECT_EQ(valor("SELECT LINHA_DIGITAVEL_BOLETO FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1003"), "");
}

} // namespace torka::boletos::geracao::teste

namespace torka::boletos::geracao::teste {
namespace {

// The discount box counts an instruction whose kind needs approval only once it is approved:
// the demo's 250,00 of instruction 30001 on title 1001 awaits approval, its 15,00 of
// instruction 1 needs none.
TEST_F(GeracaoFixture, TheDiscountBoxLeavesOutInstructionsAwaitingApproval)
{
    const QString desconto = QStringLiteral("SELECT ") + consultas::DescontoAbatimento() +
                             QStringLiteral(" FROM TORKA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = 1001");
    for (const char* situacao : {"N", "V", "R"}) {
        exec(QStringLiteral("UPDATE TORKA_FIN.INSTRUCAO_TITULO SET SITUACAO_APROVACAO = '%1' "
                            "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 30001").arg(QLatin1String(situacao)));
        EXPECT_EQ(valor(desconto), QStringLiteral("15")) << situacao;
    }
    exec("UPDATE TORKA_FIN.INSTRUCAO_TITULO SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 30001");
    EXPECT_EQ(valor(desconto), QStringLiteral("265"));
    // A kind that needs no approval counts at once, whatever the row's state.
    exec("UPDATE TORKA_FIN.INSTRUCAO_TITULO SET SITUACAO_APROVACAO = 'N' WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 30001");
    exec("UPDATE TORKA_FIN.INSTRUCAO_COBRANCA SET NECESSITA_APROVACAO = 0 WHERE ID_INSTRUCAO_COBRANCA = 30001");
    EXPECT_EQ(valor(desconto), QStringLiteral("265"));
}

} // namespace
} // namespace torka::boletos::geracao::teste
