// The NF-e events query: the server's address, cookie and missing settings, the reading of its
// replies (every other line, quoted delimiters, the day of the event), the component's reply
// XML, each new event stored once over two openings by either back-end, and the XML files of
// chosen events named from the key and the event alone, never written over a file there.
#include "NotasFixture.h"

#include "purchasing/invoices/EventosNFe.h"
#include "purchasing/invoices/U_Consultar_Eventos_NFe.h"

#include <QDir>
#include <QFile>
#include <optional>
#include <thread>

namespace torka::purchasing::testing {
namespace {

TEST(EventosNFeServidor, AddressCookieAndMissingSettings)
{
    // One object is filled step by step through this test, so later checks rely on earlier
    // assignments: the query address below has the https host because that was the last host set.
    ParametrosServidorEdoc p;
    p.host = QStringLiteral("edoc.local");
    p.porta = 8080;
    EXPECT_EQ(p.ServerURL(), QStringLiteral("http://edoc.local:8080"));
    p.host = QStringLiteral("https://edoc.local");
    EXPECT_EQ(p.ServerURL(), QStringLiteral("https://edoc.local:8080")) << "a host with its scheme is used as it stands";
    p.cnpj = QStringLiteral("12345678000195");
    p.grupo = QStringLiteral("G1");
    p.usuario = QStringLiteral("edoc");
    p.senha = QStringLiteral("s3nh@");
    EXPECT_EQ(p.Cookie(), QStringLiteral("ManagerAPIWeb=cnpj=12345678000195&grupo=G1&usuario=edoc&senha=s3nh@;"));
    // The seven names after Campos are in the same order as the delimited columns of the sample
    // replies further down, starting with handle and ending with the XML. Changing the order here
    // means changing how replies are read too.
    EXPECT_EQ(UrlConsultaEventos(p, QString::fromLatin1(kChaveNota800)),
              QStringLiteral("https://edoc.local:8080/ManagerAPIWeb/nfe/consulta?Campos=handle,datahoraevento,tipo,protocolo,"
                             "situacao,motivo,xmldestinatario&Visao=TspdVWEventos&Filtro=chavenota=") +
                  QString::fromLatin1(kChaveNota800));
    EXPECT_FALSE(UrlConsultaEventos(p, QString::fromLatin1(kChaveNota800)).contains(p.senha)) << "the password travels in the cookie only";

    // Pointers to members let one loop blank each text setting in turn. The port is a number, so
    // it does not fit this table and has its own check below.
    const std::pair<QString ParametrosServidorEdoc::*, const char*> ordem[] = {
        {&ParametrosServidorEdoc::host, "Atenção! Host não configurado!"},
        {&ParametrosServidorEdoc::grupo, "Atenção! Grupo não configurado!"},
        {&ParametrosServidorEdoc::usuario, "Atenção! Usuario não configurado!"},
        {&ParametrosServidorEdoc::senha, "Atenção! Senha não configurada!"},
        {&ParametrosServidorEdoc::delimitador, "Atenção! Delimitador não configurado!"},
    };
    p.delimitador = QStringLiteral("|");
    // The settings must be complete before the loop starts; otherwise a message there could come
    // from a field other than the one blanked.
    EXPECT_EQ(p.Falta(), std::nullopt);
    for (const auto& [campo, texto] : ordem) {
        // A fresh copy each round keeps the blanks from adding up, so exactly one setting is
        // missing when Falta() is asked.
        ParametrosServidorEdoc faltando = p;
        faltando.*campo = QString();
        EXPECT_EQ(faltando.Falta(), QString::fromUtf8(texto));
    }
    // Two settings are missing here but one message comes back, which fixes the order of the
    // checks.
    ParametrosServidorEdoc semPorta = p;
    semPorta.porta = 0;
    semPorta.senha.clear();
    EXPECT_EQ(semPorta.Falta(), QStringLiteral("Atenção! Porta não configurada!")) << "the port is asked for before the password";
}

TEST(EventosNFeServidor, TheReplyIsReadEveryOtherLine)
{
    // The empty field between the two bars is dropped and the final bar adds nothing. A bar inside
    // single or double quotes does not split, and the quotes stay in the piece, so this line gives
    // four pieces.
    EXPECT_EQ(DivideLinha(QStringLiteral("1||a|'b|c'|\"d|e\"|"), QLatin1Char('|')),
              (QStringList{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("'b|c'"), QStringLiteral("\"d|e\"")}));
    const QString resposta = QStringLiteral(
        "101|2024-03-05 10:11:12|Cancelamento|135240000001|135|Evento registrado|<![CDATA[<procEvento>1</procEvento>]]>\r\n"
        "linha de continuação\r\n"
        "102|2024-03-06|Carta de Correção|135240000002|135|Evento registrado|<x/>\r\n"
        "ignorada\r\n"
        "103|2024-03-07|Outro|135240000003|135|ok|<y/>");
    const std::vector<EventoNFe> eventos = LeRespostaServidor(resposta, QLatin1Char('|'));
    ASSERT_EQ(eventos.size(), 3u);
    EXPECT_EQ(eventos[0].handle, 101);
    EXPECT_EQ(eventos[0].dataHora.toQDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << "the day only";
    EXPECT_EQ(eventos[0].xml, QStringLiteral("<procEvento>1</procEvento>"));
    EXPECT_EQ(eventos[1].tipo, QStringLiteral("Carta de Correção"));
    EXPECT_EQ(eventos[2].handle, 103);
    // A handle that is not a number, or a date not written year first, raises an error instead of
    // skipping the line or yielding a half-filled event.
    EXPECT_THROW(LeRespostaServidor(QStringLiteral("x|2024-03-05|a"), QLatin1Char('|')), EConvertError);
    EXPECT_THROW(LeRespostaServidor(QStringLiteral("7|05/03/2024|a"), QLatin1Char('|')), EConvertError);
}

TEST(EventosNFeComponente, TheReplyXmlGivesOneEventPerProcessedEvent)
{
    // The tpEvento tag occurs in both the request part and the answer part. The description stands
    // only in the request, while status, protocol and time stand only in the answer, so one result
    // has to combine the two.
    const QString xml = QStringLiteral(
        "<retConsSitNFe><procEventoNFe><evento><infEvento><tpEvento>110111</tpEvento><detEvento><descEvento>Cancelamento"
        "</descEvento></detEvento></infEvento></evento><retEvento><infEvento><tpEvento>110111</tpEvento><cStat>135</cStat>"
        "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><nProt>135240000009</nProt>"
        "<dhRegEvento>2024-03-05T10:11:12-03:00</dhRegEvento></infEvento></retEvento></procEventoNFe></retConsSitNFe>");
    const auto eventos = LeRetornoProcessamentoEvento(xml);
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0].tipo, QStringLiteral("Cancelamento"));
    EXPECT_EQ(eventos[0].protocolo, QStringLiteral("135240000009"));
    EXPECT_EQ(eventos[0].situacao, QStringLiteral("135"));
    // The time of day is kept here, unlike in the server's replies, where 10:11:12 is cut to
    // midnight.
    EXPECT_EQ(eventos[0].dataHora.toQDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
    QString indevido = xml;
    indevido.replace(QStringLiteral("<cStat>135</cStat>"), QStringLiteral("<cStat>656</cStat>"));
    try {
        LeRetornoProcessamentoEvento(indevido);
        // Without this line the test would pass silently if nothing were thrown, because the check
        // in the handler would never run.
        ADD_FAILURE() << "a 656 status raises";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("656 - Consumo Indevido"));
    }
}

TEST(EventosNFeArquivos, TheNameComesFromTheKeyAndTheEventAlone)
{
    // Spaces become underscores, accented letters stay, and the number closes the name, so equal
    // descriptions with different numbers get different files.
    EXPECT_EQ(NomeArquivoEvento(QString::fromLatin1(kChaveNota800), QStringLiteral("Carta de Correção"), 12),
              QString::fromLatin1(kChaveNota800) + QStringLiteral("_Carta_de_Correção_12.xml"));
    const QString hostil = NomeArquivoEvento(QStringLiteral("../35"), QStringLiteral("../../etc/x"), 3);
    // With no slash and no leading dot, the name can neither point outside the chosen folder nor
    // become a hidden file.
    EXPECT_FALSE(hostil.contains(QLatin1Char('/')));
    EXPECT_FALSE(hostil.startsWith(QLatin1Char('.')));
}

TEST(EventosNFeArquivos, TwoWritersAtOnceGiveOneWholeFileAndAnExistingFileIsKept)
{
    QTemporaryDir pasta;
    // Each text repeats a single letter, so a file mixed from both writers would differ from
    // either one.
    const QString conteudoA(200000, QLatin1Char('a')), conteudoB(200000, QLatin1Char('b'));
    bool a = false, b = false;
    std::thread t1([&] { a = SalvaXmlEvento(pasta.path(), QStringLiteral("e.xml"), conteudoA); });
    std::thread t2([&] { b = SalvaXmlEvento(pasta.path(), QStringLiteral("e.xml"), conteudoB); });
    // Both threads must end before a and b are read, since each thread writes its own flag without
    // a lock.
    t1.join();
    t2.join();
    EXPECT_NE(a, b) << "exactly one writer names the file";
    QFile f(pasta.filePath(QStringLiteral("e.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The flag that came back true tells whose text must be in the file, in full.
    EXPECT_EQ(f.readAll(), (a ? conteudoA : conteudoB).toUtf8());
    EXPECT_FALSE(SalvaXmlEvento(pasta.path(), QStringLiteral("e.xml"), QStringLiteral("<outro/>")));
    // Hidden files are listed as well, so a temporary file left by the losing writer or the
    // refused third call would show up.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("e.xml")});
}

// A writer killed before its file is whole leaves only its hidden temporary file, never a
// partial file under the event's name; the next run writes the file.
TEST(EventosNFeArquivos, AWriterKilledHalfWayLeavesNoPartialFile)
{
    QTemporaryDir pasta;
    // The child gets its own copy of pasta's object but works in the same folder on disk, which is
    // how the parent can watch its progress.
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // The child writes a large file slowly and is killed while writing.
        const QString grande(50'000'000, QLatin1Char('x'));
        SalvaXmlEvento(pasta.path(), QStringLiteral("k.xml"), grande);
        // Leaving at once keeps the child from running the rest of the test and from destroying
        // its copy of pasta, which would delete the folder under the parent.
        _exit(0);
    }
    // Kill it once its temporary file exists.
    for (int i = 0; i < 100000; ++i) {
        // The temporary name starts with a dot, so the Hidden filter is needed to see it. The loop
        // is bounded, so the test goes on even if the file is never caught.
        if (!QDir(pasta.path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden).isEmpty())
            break;
        std::this_thread::yield();
    }
    // This works even if the child has already finished, as its process id stays reserved until
    // waitpid collects it.
    kill(filho, SIGKILL);
    int estado = 0;
    // Waiting here makes sure the child can no longer touch the folder when the result is
    // examined.
    waitpid(filho, &estado, 0);
    QFile parcial(pasta.filePath(QStringLiteral("k.xml")));
    // The kill may come too late, so both outcomes are accepted: a file of the full size, one byte
    // per letter, or no file at all.
    if (parcial.exists()) {
        ASSERT_TRUE(parcial.open(QIODevice::ReadOnly));
        EXPECT_EQ(parcial.size(), 50'000'000) << "a file under the name is whole";
    } else {
        // The name must still be free, and a temporary file left by the killed child must not
        // block the new write.
        EXPECT_TRUE(SalvaXmlEvento(pasta.path(), QStringLiteral("k.xml"), QStringLiteral("<e/>")));
        QFile f(pasta.filePath(QStringLiteral("k.xml")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("<e/>"));
    }
}

// The server road through the screen: a recorded reply, asked twice on separate openings.
class ServidorGravado : public ConsultaServidorEdoc {
public:
    QString Get(const QString& url, const QString& cookie) override
    {
        // Address and cookie are joined by a space, so a test can check the first with startsWith
        // and the second with endsWith.
        pedidos << url + QStringLiteral(" ") + cookie;
        return resposta;
    }
    // The factory creates a new object on request, so requests and reply are static to remain
    // reachable from the tests.
    static inline QStringList pedidos;
    static inline QString resposta;
};

class EventosTelaTest : public NotasTest {
protected:
    void SetUp() override
    {
        NotasTest::SetUp();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET EMITENTE = 0 WHERE ID_NOTA_FISCAL = 9800"));
        // MENSAGEIRO 'M' selects the server here; the component test changes it to 'N'. The host
        // is stored in capitals, although the address is expected in lower case.
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, XML_USUARIO, XML_HOST, XML_PORTA, "
                                       "XML_GRUPO, XML_SENHA, EDOC_DELIMITADOR) VALUES (1, 'M', 'edoc', 'EDOC.LOCAL', 8080, 'G1', "
                                       "'s3nh@', '|')"));
        // Static data outlives a test, so requests from an earlier one must be cleared before
        // counting. The reply is not cleared; a test that uses the server sets its own.
        ServidorGravado::pedidos.clear();
        InstalaConsultaServidorEdoc([] { return std::make_unique<ServidorGravado>(); });
    }
    void TearDown() override
    {
        // Both replacements are withdrawn so that they do not carry over into later tests.
        InstalaConsultaServidorEdoc(nullptr);
        InstalaComponenteNFe(nullptr);
        NotasTest::TearDown();
    }
    // Opens the screen on NF-e 9800 and presses "&Localizar".
    void Localiza(std::optional<QString> mensagem = std::nullopt)
    {
        // A new screen per call matters, because the button works once per opening and must start
        // enabled again.
        TF_Consultar_Eventos_NFe tela;
        // The callback runs while the modal form is open, so it has to be registered before
        // ConsultaEventosNFe opens it.
        dialogs.ExpectModal(QStringLiteral("F_Consultar_Eventos_NFe"), [&](ui::Form& form) {
            EXPECT_TRUE(tela.B_Localizar->isEnabled());
            try {
                // A refusal shows its message and may end in EAbort; swallowing it lets the button
                // check and form.Close() still run.
                tela.LocalizarClick();
            } catch (const EAbort&) {
            }
            EXPECT_FALSE(tela.B_Localizar->isEnabled()) << "once per opening";
            form.Close();
        });
        if (mensagem)
            dialogs.ExpectMessage(*mensagem);
        tela.ConsultaEventosNFe(9800);
    }
    QStringList Eventos()
    {
        QStringList s;
        db::Query q;
        // Events without a handle are shown as '-', which tells component rows from server rows.
        // Sorting by the row's id makes the list comparable as a whole.
        q.SQL().SetText(QStringLiteral("SELECT NVL(TO_CHAR(HANDLE_EDOC), '-') || ' ' || PROTOCOLO, DATA_HORA "
                                       "FROM TORKA_NFE.NOTA_FISCAL_EVENTOS WHERE ID_NOTA_FISCAL = 9800 ORDER BY ID_NOTA_FISCAL_EVENTOS"));
        for (q.Open(); !q.Eof(); q.Next())
            s << q.Fields(0).AsString() + QLatin1Char(' ') + q.Fields(1).AsDateTime().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        return s;
    }
};

TEST_F(EventosTelaTest, TheServerRoadStoresEachEventOnceOverTwoOpenings)
{
    ServidorGravado::resposta = QStringLiteral("101|2024-03-05 10:11:12|Cancelamento|P1|135|ok|<a/>\nx\n102|2024-03-06|CCe|P2|135|ok|<b/>");
    Localiza();
    // The second reply repeats events 101 and 102 and adds 103. Five event lines are received in
    // all, but three rows must remain.
    ServidorGravado::resposta += QStringLiteral("\ny\n103|2024-03-07|CCe|P3|135|ok|<c/>");
    Localiza();
    EXPECT_EQ(Eventos(), (QStringList{QStringLiteral("101 P1 2024-03-05 00:00"), QStringLiteral("102 P2 2024-03-06 00:00"),
                                      QStringLiteral("103 P3 2024-03-07 00:00")}));
    // Two requests show that the second opening did ask the server again, so the missing
    // duplicates are due to the comparison with stored rows.
    ASSERT_EQ(ServidorGravado::pedidos.size(), 2);
    EXPECT_TRUE(ServidorGravado::pedidos[0].startsWith(QStringLiteral("http://edoc.local:8080/ManagerAPIWeb/nfe/consulta?")));
    EXPECT_TRUE(ServidorGravado::pedidos[0].endsWith(
        QStringLiteral(" ManagerAPIWeb=cnpj=12345678000195&grupo=G1&usuario=edoc&senha=s3nh@;")));
}

TEST_F(EventosTelaTest, TheServersRefusalsStopWithTheirMessageAndWriteNothing)
{
    struct Caso {
        const char* resposta;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"EXCEPTION: falhou", "Ocorreu um erro ao executar consulta: \"EXCEPTION: falhou\""},
        {"Nenhum registro encontrado", "Nenhum registro encontrado."},
    };
    // An error reply is quoted inside a longer message, while the reply for no records is shown as
    // a plain sentence with a full stop.
    for (const Caso& c : casos) {
        ServidorGravado::resposta = QString::fromUtf8(c.resposta);
        Localiza(QString::fromUtf8(c.mensagem));
    }
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET XML_SENHA = NULL"));
    // The recorded reply is still the one for no records, so getting this message instead shows
    // that the settings are checked before any reply is interpreted.
    Localiza(QStringLiteral("Atenção! Senha não configurada!"));
    EXPECT_TRUE(Eventos().isEmpty());
    for (const ui::DialogCall& call : dialogs.Calls())
        EXPECT_FALSE(call.text.contains(QStringLiteral("s3nh@"))) << "the password is never shown";
}

TEST_F(EventosTelaTest, TheComponentRoadAnswersFromRecordedRepliesAndComparesProtocols)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET MENSAGEIRO = 'N'"));
    QTemporaryDir gravadas;
    {
        // The recorded component looks its reply up by the note's key, hence the file name. The
        // inner block closes the file, so its content is on disk before the screen reads it.
        QFile f(gravadas.filePath(QString::fromLatin1(kChaveNota800) + QStringLiteral(".xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<r><procEventoNFe><retEvento><infEvento><tpEvento>110110</tpEvento><xEvento>Carta de Correção</xEvento>"
                "<cStat>135</cStat><nProt>P9</nProt><dhRegEvento>2024-04-01T08:00:00-03:00</dhRegEvento></infEvento></retEvento>"
                "</procEventoNFe></r>");
    }
    const QString pasta = gravadas.path();
    // The folder's path is captured by value, so the factory does not depend on a local variable.
    InstalaComponenteNFe([pasta](int) { return ComponenteNFeGravado(pasta); });
    Localiza();
    Localiza();
    // This reply carries no handle, so the second opening can recognise the event only by its
    // protocol, P9, and one row remains.
    EXPECT_EQ(Eventos(), QStringList{QStringLiteral("- P9 2024-04-01 08:00")});
    EXPECT_TRUE(ServidorGravado::pedidos.isEmpty()) << "MENSAGEIRO N never asks the server";
}

TEST_F(EventosTelaTest, BaixarXmlWritesTheCheckedEventsOnly)
{
    ServidorGravado::resposta = QStringLiteral("101|2024-03-05|Cancelamento|P1|135|ok|<a/>\nx\n102|2024-03-06|CCe|P2|135|ok|<b/>");
    // This first opening only stores the two events; the second screen below works on them without
    // asking the server again.
    Localiza();
    QTemporaryDir pasta;
    TF_Consultar_Eventos_NFe tela;
    dialogs.ExpectModal(QStringLiteral("F_Consultar_Eventos_NFe"), [&](ui::Form& form) {
        tela.BaixarXmlClick();  // nothing checked: nothing asked but the folder
        // Last() moves to the CCe event, and Post() must follow the edit so that the mark is in
        // the dataset before the next click.
        tela.Q_Eventos.Last();
        tela.Q_Eventos.Edit();
        tela.Q_Eventos.FieldByName(QStringLiteral("CHECK_")).SetAsInteger(1);
        tela.Q_Eventos.Post();
        tela.BaixarXmlClick();
        form.Close();
    });
    // Both clicks ask for a folder, so two answers are queued. The closing message is queued once,
    // as only the second click writes a file.
    dialogs.ExpectInput(QStringLiteral("Pasta"), pasta.path());
    dialogs.ExpectInput(QStringLiteral("Pasta"), pasta.path());
    dialogs.ExpectMessage(QStringLiteral("Arquivos salvos na pasta selecionada. Deseja abrir a pasta?"), ui::mrNo);
    tela.ConsultaEventosNFe(9800);
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_TRUE(arquivos[0].startsWith(QString::fromLatin1(kChaveNota800) + QStringLiteral("_CCe_")));
}

} // namespace
} // namespace torka::purchasing::testing
