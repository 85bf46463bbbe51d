// The remittance job reads its JSON list a title at a time, once for the checks, once
// for the file and once for the report, instead of holding every title. What it writes,
// prints and refuses must be what the collection holding every title gives: the job
// against that road, on the golden titles, a large list and a table of faulty lists.
#include "CobrancaTeste.h"

#include "finance/boletos/engine/gbRotinas.h"
#include "finance/collection_files/CobrancaTarefas.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>

using namespace torka;
using namespace torka::cobranca;
using namespace torka::cobranca::teste;

namespace {

struct Resultado {
    QByteArray arquivo;
    QStringList linhas;
    QString erro;
    QByteArray utf8;  // what a host that takes UTF-8 lines prints (peloTrabalhoEmUtf8)
};

void grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray unicoArquivo(const QString& pasta)
{
    const QStringList arquivos = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    return arquivos.size() == 1 ? conteudo(pasta + u'/' + arquivos.first()) : QByteArray();
}

// Runs the job on the titles in a folder of its own, as the host runs it, giving
// its output to `saida`; `porPasta` is then called with the folder's path.
void rodaTrabalho(Resultado& r, const QByteArray& json, const QString& banco, const QStringList& opcoes,
                  const SaidaCobranca& saida, const std::function<void(const QString&)>& porPasta)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("pasta"));
    QDir().mkpath(pasta);
    grava(dir.filePath(QStringLiteral("titulos.json")), json);
    r.erro = mensagemDe([&] {
        GerarRemessaDeTitulos(QStringList{banco, dir.filePath(QStringLiteral("titulos.json")), pasta} + opcoes, saida);
    });
    r.arquivo = unicoArquivo(pasta);
    porPasta(pasta);
}

// The job as the host runs it; the folder's name printed as "PASTA".
Resultado peloTrabalho(const QByteArray& json, const QString& banco, const QStringList& opcoes)
{
    Resultado r;
    const SaidaCobranca saida{[&r](const QString& l) { r.linhas << l; }, [](const QString&) {}};
    rodaTrabalho(r, json, banco, opcoes, saida,
                 [&r](const QString& pasta) { r.linhas.replaceInStrings(pasta, QStringLiteral("PASTA")); });
    return r;
}

// The job as a host that takes the report's blocks as UTF-8 lines runs it: everything
// printed, in order, as the bytes of the output.
Resultado peloTrabalhoEmUtf8(const QByteArray& json, const QString& banco, const QStringList& opcoes)
{
    Resultado r;
    const SaidaCobranca saida{[&r](const QString& l) { r.utf8 += l.toUtf8() + '\n'; }, [](const QString&) {},
                              [&r](QByteArrayView bytes) { r.utf8 += bytes; }};
    rodaTrabalho(r, json, banco, opcoes, saida,
                 [&r](const QString& pasta) { r.utf8.replace(pasta.toUtf8(), "PASTA"); });
    return r;
}

// The lines as a host prints them: each in UTF-8 and ended.
QByteArray emUtf8(const QStringList& linhas)
{
    QByteArray bytes;
    for (const QString& l : linhas)
        bytes += l.toUtf8() + '\n';
    return bytes;
}

// The same titles held in the collection, as the job read them before: the whole list,
// the command line's bank for titles without one, the first title's bank, then the
// collection's own checks, file and report. DataArquivo is the job's (its time is the
// clock's), read back from its report.
Resultado comTodos(const QByteArray& json, const QString& banco, TLayoutArquivo layout, bool teste,
                   const Resultado& doTrabalho)
{
    QTemporaryDir dir;
    Resultado r;
    TgbCobranca c;
    c.LayoutArquivo = layout;
    if (teste)
        c.TipoMovimento = TTipoMovimento::tmRemessaTeste;
    c.NumeroArquivo = 1;
    c.DataArquivo = DateTime::fromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    for (const QString& l : doTrabalho.linhas)
        if (l.startsWith(u"Data do arquivo  : "))
            c.DataArquivo = DateTime::fromQDateTime(QDateTime::fromString(l.mid(19), QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    const QString nome = QStringLiteral("COB%1_20240305_000001.REM").arg(banco);
    r.erro = mensagemDe([&] {
        LerTitulosJson(json, c.Titulos);
        for (int i = 0; i < c.Titulos.Count(); ++i) {
            TgbBanco& b = c.Titulos.GetItem(i).Cedente.ContaBancaria.Banco;
            if (b.Codigo().isEmpty())
                b.setCodigo(banco);
        }
        if (c.Titulos.Count() > 0 && c.Titulos.GetItem(0).CodigoBancoCedente() != banco)
            throw Exception(QStringLiteral("O primeiro título é do banco %1, não do banco %2")
                                .arg(c.Titulos.GetItem(0).CodigoBancoCedente(), banco));
        c.NomeArquivo = dir.filePath(nome);
        if (!c.GerarRemessa())
            throw Exception(QStringLiteral("O banco %1 não gera arquivo remessa deste layout").arg(banco));
        r.linhas << QStringLiteral("Arquivo remessa: PASTA/") + nome << QStringLiteral("%1 título(s)").arg(c.Titulos.Count());
        c.NomeArquivo = QStringLiteral("PASTA/") + nome;
        for (const QString& l : c.GerarRelatorio())
            r.linhas << (l.endsWith(u'\n') ? l.chopped(1) : l);
    });
    r.arquivo = unicoArquivo(dir.path());
    return r;
}

// The job's refusal (empty when it wrote the file), once checked against the other road.
QString confere(const QByteArray& json, const QString& banco, TLayoutArquivo layout, const QStringList& opcoes = {})
{
    const Resultado trabalho =
        peloTrabalho(json, banco, QStringList{QStringLiteral("--numero"), QStringLiteral("1"), QStringLiteral("--data"),
                                              QStringLiteral("05/03/2024")} + opcoes);
    const Resultado todos = comTodos(json, banco, layout, opcoes.contains(QStringLiteral("--teste")), trabalho);
    EXPECT_EQ(trabalho.erro, todos.erro);
    EXPECT_EQ(trabalho.arquivo, todos.arquivo);
    EXPECT_EQ(trabalho.linhas, todos.linhas);
    // The report's blocks written as UTF-8 lines give the bytes of those lines.
    const Resultado utf8 =
        peloTrabalhoEmUtf8(json, banco, QStringList{QStringLiteral("--numero"), QStringLiteral("1"), QStringLiteral("--data"),
                                                    QStringLiteral("05/03/2024")} + opcoes);
    EXPECT_EQ(utf8.erro, trabalho.erro);
    EXPECT_EQ(utf8.arquivo.isEmpty(), trabalho.arquivo.isEmpty());  // (a CNAB 240 header holds the time)
    QStringList linhas = trabalho.linhas;
    // Each run has its own clock for the file's date and time.
    const auto semHora = [](QByteArray b) {
        const qsizetype i = b.indexOf("Data do arquivo  : ");
        return i < 0 ? b : b.left(i) + b.mid(b.indexOf('\n', i));
    };
    EXPECT_EQ(semHora(utf8.utf8), semHora(emUtf8(linhas)));
    if (trabalho.erro.isEmpty())
        EXPECT_FALSE(trabalho.arquivo.isEmpty());
    else
        EXPECT_TRUE(trabalho.arquivo.isEmpty()) << "a refused list leaves no file";
    return trabalho.erro;
}

QJsonArray titulosGolden(const QString& nome)
{
    return QJsonDocument::fromJson(conteudo(golden(nome))).array();
}

QByteArray compacto(const QJsonArray& a)
{
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

TEST(RemessaEmPartes, GoldenTitlesGiveTheSameFileAndReport)
{
    RegistrarArquivosCobrancaBancos();
    confere(conteudo(golden(QStringLiteral("titulos_341.json"))), QStringLiteral("341"), TLayoutArquivo::laCNAB400);
    confere(conteudo(golden(QStringLiteral("titulos_104.json"))), QStringLiteral("104"), TLayoutArquivo::laCNAB400,
            {QStringLiteral("--layout"), QStringLiteral("400")});
    confere(conteudo(golden(QStringLiteral("titulos_104.json"))), QStringLiteral("104"), TLayoutArquivo::laCNAB240,
            {QStringLiteral("--layout"), QStringLiteral("240"), QStringLiteral("--teste")});
}

TEST(RemessaEmPartes, ALargeListGivesTheSameFileAndReport)
{
    RegistrarArquivosCobrancaBancos();
    const QJsonArray golden = titulosGolden(QStringLiteral("titulos_341.json"));
    QJsonArray lista;
    for (int i = 0; i < 2000; ++i) {
        QJsonObject t = golden[i % golden.size()].toObject();
        t[QStringLiteral("NossoNumero")] = QString::number(20000000 + i);
        t[QStringLiteral("SeuNumero")] = QStringLiteral("NF %1").arg(i);
        t[QStringLiteral("ValorDocumento")] = QString::number(10 + (i % 97) * 3.01, 'f', 2);
        if (i % 3 == 0)  // these take the command line's bank
            t[QStringLiteral("Cedente.ContaBancaria.Banco.Codigo")] = QString();
        lista.append(t);
    }
    // Pretty-printed, with blanks between the objects.
    confere(QJsonDocument(lista).toJson(QJsonDocument::Indented), QStringLiteral("341"), TLayoutArquivo::laCNAB400);
}

// Titles whose report blocks differ from the one before in many ways: a line more or
// less (so the lines after it stand in other places), a line equal to one elsewhere
// in the block before, the same payer again or another one, instructions of several
// lines. The temporary blocks keep a repeated line as a mark; the report must still
// be the whole list's.
TEST(RemessaEmPartes, ReportBlocksThatRepeatOrShiftTheLinesBefore)
{
    RegistrarArquivosCobrancaBancos();
    const QJsonArray golden = titulosGolden(QStringLiteral("titulos_341.json"));
    QJsonArray lista;
    for (int i = 0; i < 60; ++i) {
        QJsonObject t = golden[(i / 4) % golden.size()].toObject();
        t[QStringLiteral("NossoNumero")] = QString::number(30000000 + i);
        if (i % 5 != 1)
            t[QStringLiteral("SeuNumero")] = QStringLiteral("NF %1").arg(i % 7 == 0 ? 1 : i);
        if (i % 2 == 0) {
            t[QStringLiteral("DataDesconto")] = QStringLiteral("10/03/2024");
            t[QStringLiteral("ValorDesconto")] = QStringLiteral("1,50");
        }
        if (i % 3 == 0)
            t[QStringLiteral("NumeroDocumento")] = QString();
        if (i % 4 == 3)
            t[QStringLiteral("Instrucoes")] = QJsonArray{QStringLiteral("Não receber após o vencimento"), QStringLiteral("Juros de 1% ao mês")};
        if (i % 6 >= 3)
            t[QStringLiteral("Sacado.Nome")] = QStringLiteral("Pagador %1").arg(i % 2);
        lista.append(t);
    }
    EXPECT_EQ(confere(compacto(lista), QStringLiteral("341"), TLayoutArquivo::laCNAB400), QString());
}

// Report fields in every form their lines take: letters beyond ASCII and beyond the
// BMP, blanks around a text, line breaks inside one, amounts of thousands and one below
// zero, the account's digit shown, each kind of payer document, assignors that change.
TEST(RemessaEmPartes, ReportLinesOfEveryKindOfText)
{
    RegistrarArquivosCobrancaBancos();
    const QJsonArray golden = titulosGolden(QStringLiteral("titulos_341.json"));
    const QString textos[] = {QStringLiteral("Zoë Ñandú"), QStringLiteral("Ωμέγα 中文"), QStringLiteral("  com brancos \t"),
                              QStringLiteral("duas\nlinhas\n"), QStringLiteral("emoji \U0001F600 fim"), QStringLiteral(" ")};
    const char* inscricoes[] = {"tiPessoaFisica", "tiPessoaJuridica", "tiOutro"};
    // A CPF, a CNPJ, a CPF in 15 positions and one without its leading zero (012.345.678-90).
    const char* documentos[] = {"12345678909", "11222333000181", "000012345678909", "1234567890"};
    QJsonArray lista;
    for (int i = 0; i < 36; ++i) {
        QJsonObject t = golden[i % golden.size()].toObject();
        const QString& texto = textos[i % std::size(textos)];
        t[QStringLiteral("NossoNumero")] = QString::number(40000000 + i);
        t[QStringLiteral("MotivoRejeicaoComando")] = texto;
        t[QStringLiteral("SeuNumero")] = texto.trimmed().left(20);
        t[QStringLiteral("Sacado.Nome")] = QStringLiteral("Pagador ") + texto;
        t[QStringLiteral("Sacado.TipoInscricao")] = QLatin1String(inscricoes[i % 3]);
        t[QStringLiteral("Sacado.NumeroCPFCGC")] = QLatin1String(documentos[i % std::size(documentos)]);
        t[QStringLiteral("Instrucoes")] = QJsonArray{texto, QStringLiteral("Juros de 1% ao mês")};
        t[QStringLiteral("ValorDocumento")] = QStringLiteral("1.234.567,8%1").arg(i % 10);
        if (i % 4 == 0) {  // the credit: the document's value less a larger discount is below zero
            t[QStringLiteral("DataCredito")] = QStringLiteral("20/03/2024");
            t[QStringLiteral("ValorOutrasDespesas")] = QStringLiteral("2000000,00");
        }
        if (i % 5 == 0)
            t[QStringLiteral("Cedente.ContaBancaria.ImprimirDigitoBoleto")] = 1;
        // The assignor's lines as well: runs of titles that show the same assignor and
        // titles that show another one (its name, kind of document, address).
        QJsonObject cedente = t[QStringLiteral("Cedente")].toObject();
        if ((i / 2) % 3 != 0)
            cedente[QStringLiteral("Nome")] = QStringLiteral("Cedente ") + textos[(i / 2) % std::size(textos)];
        cedente[QStringLiteral("TipoInscricao")] = QLatin1String(inscricoes[(i / 3) % 3]);
        if ((i / 4) % 2 == 1)
            cedente[QStringLiteral("Endereco")] = QJsonObject{{QStringLiteral("Cidade"), texto}};
        t[QStringLiteral("Cedente")] = cedente;
        lista.append(t);
    }
    EXPECT_EQ(confere(compacto(lista), QStringLiteral("341"), TLayoutArquivo::laCNAB400), QString());
}

// Each case a list with its faults: the refusal the job gives must be the one the
// collection holding every title gives (the list's reading first, then the first
// title's bank, then a title's own fault, the account, a repeated number, the bank's rule).
TEST(RemessaEmPartes, AFaultyListIsRefusedAsTheWholeListIs)
{
    RegistrarArquivosCobrancaBancos();
    const QJsonArray golden = titulosGolden(QStringLiteral("titulos_341.json"));
    const QJsonObject modelo = golden[0].toObject();
    auto lista = [&](const std::function<void(int, QJsonObject&)>& muda) {
        QJsonArray a;
        for (int i = 0; i < 6; ++i) {
            QJsonObject t = modelo;
            t[QStringLiteral("NossoNumero")] = QString::number(30000000 + i);
            muda(i + 1, t);
            a.append(t);
        }
        return compacto(a);
    };
    auto conta = [](QJsonObject& t, const char* numero) {
        QJsonObject cedente = t[QStringLiteral("Cedente")].toObject();
        QJsonObject contaBancaria = cedente[QStringLiteral("ContaBancaria")].toObject();
        contaBancaria[QStringLiteral("NumeroConta")] = QString::fromLatin1(numero);
        cedente[QStringLiteral("ContaBancaria")] = contaBancaria;
        t[QStringLiteral("Cedente")] = cedente;
    };
    // The account's bank, in the nested object where the titles hold it (a dotted key
    // beside it would name the member twice).
    const auto banco = [](QJsonObject& t, const char* codigo) {
        QJsonObject cedente = t[QStringLiteral("Cedente")].toObject();
        QJsonObject contaBancaria = cedente[QStringLiteral("ContaBancaria")].toObject();
        contaBancaria[QStringLiteral("Banco")] = QJsonObject{{QStringLiteral("Codigo"), QString::fromLatin1(codigo)}};
        cedente[QStringLiteral("ContaBancaria")] = contaBancaria;
        t[QStringLiteral("Cedente")] = cedente;
    };
    struct Caso {
        const char* nome;
        QByteArray json;
        const char* recusa;  // a part of the refusal
    };
    const Caso casos[] = {
        {"a title's value unreadable after a title without value",
         lista([](int n, QJsonObject& t) {
             if (n == 2)
                 t[QStringLiteral("ValorDocumento")] = 0;
             if (n == 5)
                 t[QStringLiteral("ValorDocumento")] = QStringLiteral("abc");
         }), "Título 5"},
        {"an unknown key",
         lista([](int n, QJsonObject& t) {
             if (n == 4)
                 t[QStringLiteral("Desconhecido")] = 1;
         }), "Desconhecido"},
        {"a title without payer before a repeated number",
         lista([](int n, QJsonObject& t) {
             if (n == 4)
                 t[QStringLiteral("Sacado.Nome")] = QString();
             if (n == 2)
                 t[QStringLiteral("NossoNumero")] = QStringLiteral("30000000");
         }), "Sacado.Nome"},
        {"another account after a repeated number",
         lista([&](int n, QJsonObject& t) {
             if (n == 5)
                 conta(t, "11111");
             if (n == 3)
                 t[QStringLiteral("NossoNumero")] = QStringLiteral("030000000");
         }), "não da conta do arquivo"},
        {"a repeated number",
         lista([](int n, QJsonObject& t) {
             if (n == 6)
                 t[QStringLiteral("NossoNumero")] = QStringLiteral("30000002");
         }), "já é o do título 3"},
        {"the first title of another bank, with a title's fault",
         lista([&](int n, QJsonObject& t) {
             if (n == 1)
                 banco(t, "104");
             if (n == 3)
                 t[QStringLiteral("ValorDocumento")] = 0;
         }), "O primeiro título é do banco 104"},
        {"a later title of another bank",
         lista([&](int n, QJsonObject& t) {
             if (n == 4)
                 banco(t, "104");
         }), "Titulo não pertence ao banco 341"},
        {"a later title of another bank before a title without payer",
         lista([&](int n, QJsonObject& t) {
             if (n == 2)
                 banco(t, "104");
             if (n == 5)
                 t[QStringLiteral("Sacado.Nome")] = QString();
         }), "Sacado.Nome"},
        {"a later title of another bank before an unreadable title",
         lista([&](int n, QJsonObject& t) {
             if (n == 2)
                 banco(t, "104");
             if (n == 6)
                 t[QStringLiteral("ValorDocumento")] = QStringLiteral("abc");
         }), "Título 6"},
        {"an occurrence without code before another account",
         lista([&](int n, QJsonObject& t) {
             if (n == 2)
                 t[QStringLiteral("TipoOcorrencia")] = QStringLiteral("toRetornoLiquidado");
             if (n == 4)
                 conta(t, "11111");
         }), "não da conta do arquivo"},
        {"the first title of another bank before an unreadable title",
         lista([&](int n, QJsonObject& t) {
             if (n == 1)
                 banco(t, "104");
             if (n == 6)
                 t[QStringLiteral("Desconhecido")] = 1;
         }), "Desconhecido"},
        {"an occurrence the remittance has no code for",
         lista([](int n, QJsonObject& t) {
             if (n == 3)
                 t[QStringLiteral("TipoOcorrencia")] = QStringLiteral("toRetornoLiquidado");
         }), "Ocorrência inválida"},
        {"invalid JSON after a refused title",
         lista([](int n, QJsonObject& t) {
             if (n == 2)
                 t[QStringLiteral("Desconhecido")] = 1;
         }).replace("\"30000004\"", "\"30000004\",,"), "JSON inválido"},
        {"a cut list", compacto(golden).chopped(40), "JSON inválido"},
        {"one object", QJsonDocument(modelo).toJson(), ""},
        {"an empty list", "[]", "Não há títulos"},
        {"a list of other values", "[{\"NossoNumero\": \"1\"}, 3]", "esperado um objeto"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString erro = confere(caso.json, QStringLiteral("341"), TLayoutArquivo::laCNAB400);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(caso.recusa))) << erro.toStdString();
    }
}

// With --numero, a file that exists is refused only after the titles are read: an
// unreadable title is what the job names, as when every title was read first; a list
// that reads is refused for the file, and the file is left as it was.
TEST(RemessaEmPartes, AnExistingFileIsNamedAfterWhatReadingTheTitlesRaises)
{
    RegistrarArquivosCobrancaBancos();
    const QJsonArray golden = titulosGolden(QStringLiteral("titulos_341.json"));
    QJsonArray lista;
    for (int i = 0; i < 6; ++i) {
        QJsonObject t = golden[0].toObject();
        t[QStringLiteral("NossoNumero")] = QString::number(40000000 + i);
        if (i == 4)
            t[QStringLiteral("Sacado.Nome")] = QString();  // a check's refusal comes after the file
        lista.append(t);
    }
    QJsonArray ilegivel = lista;
    QJsonObject ultimo = ilegivel[5].toObject();
    ultimo[QStringLiteral("ValorDocumento")] = QStringLiteral("abc");
    ilegivel[5] = ultimo;

    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("pasta"));
    QDir().mkpath(pasta);
    const QString existente = pasta + QStringLiteral("/COB341_20240305_000003.REM");
    grava(existente, "antes");
    const SaidaCobranca saida{[](const QString&) {}, [](const QString&) {}};
    auto roda = [&](const QJsonArray& titulos) {
        grava(dir.filePath(QStringLiteral("titulos.json")), compacto(titulos));
        return mensagemDe([&] {
            GerarRemessaDeTitulos({QStringLiteral("341"), dir.filePath(QStringLiteral("titulos.json")), pasta,
                                   QStringLiteral("--numero"), QStringLiteral("3"), QStringLiteral("--data"),
                                   QStringLiteral("05/03/2024")},
                                  saida);
        });
    };
    EXPECT_TRUE(roda(ilegivel).startsWith(QStringLiteral("Título 6: Campo ValorDocumento"))) << roda(ilegivel).toStdString();
    EXPECT_TRUE(roda(lista).contains(QStringLiteral("já existe"))) << roda(lista).toStdString();
    EXPECT_EQ(conteudo(existente), QByteArray("antes"));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("COB341_20240305_000003.REM")});
}

} // namespace

// A list with more titles than the layout can number is refused at once, by the number
// that does not fit, without its other titles being read (here they are empty objects,
// which the checks refuse); one title less is read and checked as any list is.
TEST(RemessaEmPartes, AListTooLongToNumberIsRefusedBeforeItsTitlesAreRead)
{
    RegistrarArquivosCobrancaBancos();
    const QByteArray modelo = QJsonDocument(titulosGolden(QStringLiteral("titulos_341.json"))[0].toObject())
                                  .toJson(QJsonDocument::Compact);
    const QByteArray modelo104 = QJsonDocument(titulosGolden(QStringLiteral("titulos_104.json"))[0].toObject())
                                     .toJson(QJsonDocument::Compact);
    auto lista = [](const QByteArray& primeiro, int titulos) {
        QByteArray texto = '[' + primeiro;
        texto.reserve(texto.size() + 3LL * titulos);
        for (int i = 1; i < titulos; ++i)
            texto += ",{}";
        return texto + ']';
    };
    const struct {
        const char* banco;
        const QByteArray& primeiro;
        int titulos;
        const char* erro;
    } casos[] = {
        {"341", modelo, 999998, "Trailer de arquivo, campo sequencial"},
        {"104", modelo104, 999998, "Trailer de arquivo, campo sequencial"},
        {"341", modelo, 999997, "Título 2"},
    };
    for (const auto& c : casos) {
        Resultado r = peloTrabalho(lista(c.primeiro, c.titulos), QString::fromLatin1(c.banco),
                                   {QStringLiteral("--layout"), QStringLiteral("400")});
        EXPECT_TRUE(r.erro.startsWith(QString::fromUtf8(c.erro))) << c.banco << " " << c.titulos << ": " << r.erro.toStdString();
        if (QLatin1String(c.erro).startsWith(QLatin1String("Trailer")))
            EXPECT_TRUE(r.erro.contains(QStringLiteral("1000000"))) << r.erro.toStdString();
        EXPECT_TRUE(r.arquivo.isEmpty()) << c.banco << " " << c.titulos;
    }
}
