// The collection's file roads: GerarRemessa and LerRetorno through the bank's rule,
// the recognition of a return by its first line, and the text report.
#include "CobrancaTeste.h"

#include "finance/boletos/engine/gbRotinas.h"

#include <QTemporaryDir>

using namespace torka;
using namespace torka::cobranca;
using namespace torka::cobranca::teste;

namespace {

// Lines come without their ending and get CR LF here. The file is closed when f goes out of scope
// at the return, so the caller can open the path at once. A failed open is reported with EXPECT,
// because ASSERT cannot be used in a function that returns a value.
QString arquivo(const QTemporaryDir& dir, const QString& nome, const QList<QByteArray>& linhas)
{
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QByteArray& l : linhas)
        f.write(l + "\r\n");
    return caminho;
}

// Builds a fixed-width record of blanks with some fields filled in. Positions count from 1, as in
// the layouts and the error messages: {77, "237"} fills bytes 76 to 78. Each text replaces as many
// bytes as it has, so the record keeps its length as long as the field ends inside it.
QByteArray linha(int tamanho, std::initializer_list<std::pair<int, const char*>> campos)
{
    QByteArray l(tamanho, ' ');
    for (const auto& [pos, texto] : campos)
        l.replace(pos - 1, static_cast<qsizetype>(qstrlen(texto)), texto);
    return l;
}

TEST(Remessa, RefusesAnEmptyCollectionAndKeepsItsMovement)
{
    TgbCobranca c;
    // Set to a value other than the one a new collection reports, so that a refused call that
    // changed it would show.
    c.TipoMovimento = TTipoMovimento::tmRetornoTeste;
    // mensagemDe runs the call and gives the text of the exception it raised.
    EXPECT_EQ(mensagemDe([&] { c.GerarRemessa(); }),
              QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetornoTeste);
}

TEST(Remessa, ARefusedTitleWritesNoFile)
{
    QTemporaryDir dir;
    TgbCobranca c;
    remessa(c, QStringLiteral("titulos_341.json"), dir.filePath(QStringLiteral("x.rem")));
    // GetItem counts from zero, so this is the second title. The first stays with 341, the bank
    // the refusal names, and the fault is met only after a good title.
    c.Titulos.GetItem(1).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("104"));
    EXPECT_EQ(mensagemDe([&] { c.GerarRemessa(); }), QStringLiteral("Titulo não pertence ao banco 341 - Banco Itaú S.A."));
    EXPECT_FALSE(QFile::exists(c.NomeArquivo));
    // A Caixa collection of another layout has nothing to write.
    TgbCobranca caixa;
    remessa(caixa, QStringLiteral("titulos_104.json"), dir.filePath(QStringLiteral("y.rem")));
    caixa.LayoutArquivo = TLayoutArquivo::laOutro;
    // An unsupported layout is answered with False and no exception, unlike the title of another
    // bank above.
    EXPECT_FALSE(caixa.GerarRemessa());
    EXPECT_FALSE(QFile::exists(caixa.NomeArquivo));
}

TEST(Retorno, RecognisesTheLayoutByTheFirstLine)
{
    // Repeated in each test that reads a return, since a test may be run alone; registering must
    // therefore bear being called several times in one process.
    RegistrarArquivosCobrancaBancos();
    QTemporaryDir dir;
    // Closing records that bring each case to three lines. With only two, LerRetorno answers False
    // before it looks at the layout, as the next test shows.
    const QByteArray fim240 = linha(240, {{1, "104"}});
    const QByteArray fim400 = linha(400, {{1, "9"}});
    // The first two cases have the length of a layout but not the content of a return, so the
    // layout is recognised and the file still refused. The third has 399 positions, which fits
    // neither length, and ends as laOutro.
    const struct {
        const char* nome;
        QList<QByteArray> linhas;
        const char* mensagem;  // after the file name
        TLayoutArquivo layout;
    } casos[] = {
        {"remessa240", {linha(240, {{1, "10400000"}, {143, "1"}}), fim240, fim240},
         " não é um arquivo de retorno de cobrança com layout CNAB240", TLayoutArquivo::laCNAB240},
        {"remessa400", {linha(400, {{1, "01REMESSA01COBRANCA"}}), fim400, fim400},
         " não é um arquivo de retorno de cobrança com layout CNAB400", TLayoutArquivo::laCNAB400},
        {"curto", {QByteArray(399, ' '), fim400, fim400},
         " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400", TLayoutArquivo::laOutro},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TgbCobranca c;
        // A known starting value: the 240 and laOutro results below can then only come from
        // LerRetorno.
        c.LayoutArquivo = TLayoutArquivo::laCNAB400;
        c.NomeArquivo = arquivo(dir, QString::fromLatin1(caso.nome), caso.linhas);
        EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }), c.NomeArquivo + QString::fromUtf8(caso.mensagem));
        // The layout found stays in the collection even though the call raised an exception.
        EXPECT_EQ(c.LayoutArquivo, caso.layout);
    }
    TgbCobranca c;
    c.NomeArquivo = dir.filePath(QStringLiteral("nao-existe.ret"));
    EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }), QStringLiteral("O arquivo %1 não foi localizado").arg(c.NomeArquivo));
}

TEST(Retorno, AnswersWhatTheBankReaderAnswers)
{
    RegistrarArquivosCobrancaBancos();
    QTemporaryDir dir;
    // Two lines: nothing is read and nothing changes.
    TgbCobranca c;
    // Differs on purpose from the 400-position lines of the file: had the first line been
    // examined, the layout would have become CNAB400.
    c.LayoutArquivo = TLayoutArquivo::laCNAB240;
    c.NomeArquivo = arquivo(dir, QStringLiteral("dois"), {linha(400, {{1, "02RETORNO01COBRANCA"}}), linha(400, {})});
    EXPECT_FALSE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB240);
    EXPECT_EQ(c.Titulos.Count(), 0);
    // A bank whose rule reads no return files answers False, and so does LerRetorno.
    c.NomeArquivo = arquivo(dir, QStringLiteral("bradesco"),
                            {linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "237"}}), linha(400, {}), linha(400, {{1, "9"}})});
    EXPECT_FALSE(c.LerRetorno());
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
    // A bank without a rule class.
    c.NomeArquivo = arquivo(dir, QStringLiteral("999"),
                            {linha(400, {{1, "02RETORNO01COBRANCA"}, {77, "999"}}), linha(400, {}), linha(400, {{1, "9"}})});
    EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }),
              QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"));
}

TEST(Retorno, RefusedFilesNameTheLine)
{
    RegistrarArquivosCobrancaBancos();
    QTemporaryDir dir;
    QByteArray itau = conteudo(golden(QStringLiteral("itau_341.ret")));
    QList<QByteArray> linhas = itau.split('\n');
    // The file ends in a line break, so split leaves an empty last piece, which is not a record.
    linhas.removeLast();
    for (QByteArray& l : linhas)
        l.chop(1);  // the CR
    const struct {
        const char* nome;
        int linhaAlterada;
        // The changes use byte offsets from 0 while the messages count from 1: offset 295 is
        // position 296, 152 is 153 and 49 is 50. The replacements keep the record at 400
        // positions, so only the intended check fails. "310224" has six digits but is 31 February
        // 2024, which does not exist.
        std::function<void(QByteArray&)> altera;
        const char* mensagem;
    } casos[] = {
        {"curta", 3, [](QByteArray& l) { l.chop(1); }, "Linha 3: o registro tem 399 posições em vez de 400"},
        {"data", 2, [](QByteArray& l) { l.replace(295, 6, "310224"); },
         "Linha 2: Registro de transação do retorno, campo DataCredito (posições 296-301): \"310224\" não é uma data"},
        {"valor", 2, [](QByteArray& l) { l.replace(152, 1, "X"); },
         "Linha 2: Registro de transação do retorno, campo ValorDocumento (posições 153-165): \"X000000123456\" não é um número"},
        {"controle", 2, [](QByteArray& l) { l[49] = '\x01'; },
         "Linha 2: a posição 50 tem um caractere de controle (código 1), que um arquivo de retorno não tem; o arquivo "
         "foi alterado ou danificado e não foi lido"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A copy for each case, so that one case's fault does not reach the next.
        QList<QByteArray> copia = linhas;
        caso.altera(copia[caso.linhaAlterada - 1]);
        TgbCobranca c;
        c.NomeArquivo = arquivo(dir, QString::fromLatin1(caso.nome), copia);
        EXPECT_EQ(mensagemDe([&] { c.LerRetorno(); }), QString::fromUtf8(caso.mensagem));
    }
    // A CNAB 240 record of another batch than the file's.
    QList<QByteArray> caixa = conteudo(golden(QStringLiteral("caixa_104_240.ret"))).split('\n');
    caixa.removeLast();
    for (QByteArray& l : caixa)
        l.chop(1);
    caixa[3].replace(3, 4, "0002");
    TgbCobranca outroLote;
    outroLote.NomeArquivo = arquivo(dir, QStringLiteral("lote"), caixa);
    EXPECT_EQ(mensagemDe([&] { outroLote.LerRetorno(); }),
              QStringLiteral("Linha 4: o registro é do lote \"0002\" (posições 4 a 7), e o lote do arquivo é o \"0001\" "
                             "(header de lote da linha 2); o arquivo não foi lido"));

    // Each reader takes only its own bank's files.
    QStringList r;
    // Latin-1 gives one character per byte, which keeps the field positions valid in the QString
    // lines.
    for (const QByteArray& l : linhas)
        r << QString::fromLatin1(l);
    TgbCobranca c;
    // The reader is called directly with a bank code that is not the file's, because LerRetorno
    // would choose the reader by the bank in the file.
    EXPECT_EQ(mensagemDe([&] { LerRetornoItau400(QStringLiteral("653"), c, r); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter"));
}

TEST(Relatorio, EmptyCollectionHasTheNineHeaderLines)
{
    TgbCobranca c;
    c.NomeArquivo = QStringLiteral("cobranca.ret");
    c.NumeroArquivo = 12;
    const QStringList r = c.Relatorio();
    // ASSERT, because the lines below index the list.
    ASSERT_EQ(r.size(), 9);
    EXPECT_EQ(r[0], QString(80, u'='));
    EXPECT_EQ(r[2], QStringLiteral("Nome do arquivo  : cobranca.ret"));
    EXPECT_EQ(r[3], QStringLiteral("Número do arquivo: 12"));
    // Layout and movement were not set in this test, so these two lines show a new collection's
    // defaults.
    EXPECT_EQ(r[5], QStringLiteral("Layout do arquivo: CNAB400"));
    EXPECT_EQ(r[6], QStringLiteral("Tipo de movimento: Retorno"));
}

TEST(Relatorio, TitleBlocks)
{
    TgbCobranca c;
    TgbTitulo t;
    t.ValorDocumento = Currency::fromCents(123456);
    t.DataDesconto = DateTime::fromDate(2024, 3, 10);  // without an amount: no discount line
    c.Titulos.Add(t);
    // Skips the nine header lines checked in the test above, leaving the block of the single
    // title.
    QStringList minimo = c.GerarRelatorio().mid(9);
    ASSERT_EQ(minimo.size(), 9);
    for (int i : {4, 6}) {
        EXPECT_TRUE(minimo[i].startsWith(QStringLiteral(" Nome / CPF      :  / "))) << minimo[i].toStdString();
        EXPECT_EQ(minimo[i].size(), 22 + 14);  // the masked empty number
        minimo[i].clear();
    }
    EXPECT_EQ(minimo, (QStringList{QString(), QStringLiteral("Tipo ocorrência  : Registrar o título no banco"),
                                   QStringLiteral("Valor documento  : 1.234,56"), QStringLiteral("CEDENTE"),
                                   QString(), QStringLiteral("SACADO"), QString(), QString(), QString(80, u'-')}));

    // A CPF of eleven digits fills its mask; a CNPJ keeps its own.
    TgbTitulo p;
    p.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidado;
    p.NossoNumero = QStringLiteral("12345678");
    p.DataCredito = DateTime::fromDate(2024, 3, 15);
    p.ValorDocumento = Currency::fromCents(10000);
    p.ValorDespesaCobranca = Currency::fromCents(250);
    p.ValorMoraJuros = Currency::fromCents(41);
    p.ValorIOF = Currency::fromCents(100);
    p.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    p.Cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    p.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    p.Cedente.Nome = QStringLiteral("BOI GORDO");
    p.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    p.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    p.Cedente.ContaBancaria.NumeroConta = QStringLiteral("72192");
    p.Cedente.ContaBancaria.DigitoConta = QStringLiteral("1");
    p.Carteira = QStringLiteral("109");
    p.Instrucoes = QStringList{QStringLiteral("NAO RECEBER")};
    TgbCobranca d;
    d.Titulos.Add(p);
    d.Titulos.GetItem(0).Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;  // Add leaves it out
    const QStringList r = d.GerarRelatorio();
    EXPECT_TRUE(r.contains(QStringLiteral("Tipo ocorrência  : O título foi liquidado")));
    // The check digit comes from the title itself, so this verifies that the report prints it, not
    // its value.
    EXPECT_TRUE(r.contains(QStringLiteral("Nosso número     : 12345678-") + p.DigitoNossoNumero()));
    // 100,00 less the 2,50 collection charge plus 0,41 interest gives 97,91; the 1,00 of IOF would
    // have moved it by a whole unit.
    EXPECT_TRUE(r.contains(QStringLiteral("Valor do crédito : 97,91")));  // IOF not counted
    // The payer has no name, hence the two blanks before the slash, and its kind of document was
    // left at the default, which is labelled CPF.
    EXPECT_TRUE(r.contains(QStringLiteral(" Nome / CPF      :  / 123.456.789-09")));
    EXPECT_TRUE(r.contains(QStringLiteral(" Nome / CNPJ     : BOI GORDO / 12.345.678/0001-95")));
    EXPECT_TRUE(r.contains(QStringLiteral(" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 72192-1")));
    const int i = static_cast<int>(r.indexOf(QStringLiteral("<INSTRUÇÕES>     :")));
    // indexOf gives -1 when the heading is missing, and the next line would then read the wrong
    // entry.
    ASSERT_GE(i, 0);
    // An instruction's entry carries its own line break inside the string, unlike the other lines
    // compared here.
    EXPECT_EQ(r[i + 1], QStringLiteral("NAO RECEBER\n"));
}

} // namespace
