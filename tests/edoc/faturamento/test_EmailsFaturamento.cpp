// The mails after invoicing: the carrier's notices of a load (ten notes a notice), the NF-e
// mail through the stand-in e-document server, and the expedition files' refusals per note.
#include "../EdocFixture.h"
#include "../ServidorManagerTeste.h"

#include "core/U_CodificaURL.h"
#include "edoc/server/ClienteManager.h"
#include "edoc/server/faturamento/EmailsFaturamento.h"
#include "platform/db/MemoryDataset.h"

namespace torka::edoc::testing {
namespace {

using faturamento::EmailsFaturamento;

// These tests fill an in-memory selection of notes, hand it to EmailsFaturamento and check what
// comes out: rows in TORKA.NOTIFICACAO, requests at a local HTTP server, or log lines. SetUp
// commits one load, 600, with 23 notes and a carrier with two addresses, then defines the
// selection's fields and hooks the log. A test adds rows with Nota, calls one of the sending
// methods and compares the collected log, whose prefixes stand for the colours. The tests of the
// NF-e mail also need a configured ClienteManager assigned to emails before the call.
class EmailsTeste : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        // The fixture's rows in one transaction of the owner.
        auto dono = db::EngineSession::open(path);
        dono->startTransaction();
        // This address has to come back as REMETENTE of the carrier's notices.
        dono->execute(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@frigorifico.com.br' WHERE CODIGO_EMPRESA = 1"));
        dono->execute(QStringLiteral("INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
                                       "ENVIAR_EMAIL_TRANSPORTADORA, ID_AUTO_TEXTO) VALUES (5, 50, 'TRANSPORTES RAPIDO', 1, 20)"));
        // The tags are written in upper, lower and mixed case, and the tests expect them all
        // replaced. The \r\n is a real line break inside the SQL text, so it also appears in the
        // expected start of each message.
        dono->execute(QStringLiteral("INSERT INTO TORKA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) VALUES (20, "
                                       "'Romaneio <SEQUENCIAL_ROMANEIO> placa <placa_veiculo>', '<razao_social_transportadora>, da "
                                       "<Razao_Social_Empresa>:\r\n<lista_dados_notas>', 4)"));
        // Entity 50 is the carrier's ID_ENTIDADE. Its two addresses differ in TIPO_MAIL, FA and
        // PE, and both are expected to receive the notices, which doubles the number of rows.
        dono->execute(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (11, 50, 'a@rapido.com.br', 'FA')"));
        dono->execute(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (12, 50, 'b@rapido.com.br', 'PE')"));
        dono->execute(QStringLiteral("INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, SEQUENCIAL_TRANSPORTADORA) "
                                       "VALUES (600, 1, 'ABC1D23', 5)"));
        // The keys run in step so that expected values can be computed from i: for i = 5 the note
        // is 8005, number 5, order 905, key CHAVE5. NOTA_SAIDA uses the same 8005 for its own key
        // and for ID_NOTA_FISCAL. Changing the count of 23 changes the split into notices that the
        // tests expect.
        for (int i = 1; i <= 23; ++i) {
            dono->execute(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, CODIGO_EMPRESA, "
                                           "CHAVE_ACESSO, VALOR_TOTAL) VALUES (%1, %2, '1', 'A', 1, 'CHAVE%2', 100.5)").arg(8000 + i).arg(i));
            dono->execute(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
                                           "DATA_EMISSAO, SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL, PESO_BRUTO) VALUES (%1, 1, %2, %3, DATE '2026-10-05', "
                                           "600, %1, 1250.5)").arg(8000 + i).arg(i).arg(900 + i));
        }
        // The rows were written through a session of their own, so they must be committed before
        // the code under test looks for them through another one.
        dono->commit();
        // The fields are declared before Open, and Nota fills them by these names; a field added
        // here needs its value there too.
        selecao.AddField(QStringLiteral("id_nota_fiscal"), db::FieldType::Float);
        selecao.AddField(QStringLiteral("situacao"), db::FieldType::String, 1);
        selecao.AddField(QStringLiteral("codigo_empresa"), db::FieldType::Float);
        selecao.AddField(QStringLiteral("numero_documento"), db::FieldType::String, 20);
        selecao.AddField(QStringLiteral("nome_dest"), db::FieldType::String, 100);
        selecao.AddField(QStringLiteral("id_entidade_dest"), db::FieldType::Float);
        selecao.AddField(QStringLiteral("chave_acesso"), db::FieldType::String, 44);
        selecao.Open();
        // The colour is folded into the text so that one string comparison checks both: red gives
        // "R:", black gives no prefix, and any other colour gives "G:".
        emails.exibirLog = [this](const QString& t, const QColor& c) {
            log << (c == QColor(Qt::red) ? QStringLiteral("R:") : c == QColor(Qt::black) ? QString() : QStringLiteral("G:")) + t;
        };
    }
    // Rows accumulate: nothing clears the selection between calls in one test. The company is
    // fixed at 1, and the access key is "3526" followed by the number, so number "2" gives
    // "35262". The texts are read as Latin-1, so keep the arguments to plain ASCII.
    void Nota(double id, const char* situacao, const char* numero = "", double entidade = 0, const char* nome = "")
    {
        selecao.Append();
        selecao.FieldByName(QStringLiteral("id_nota_fiscal")).SetValue(id);
        selecao.FieldByName(QStringLiteral("situacao")).SetValue(QString::fromLatin1(situacao));
        selecao.FieldByName(QStringLiteral("codigo_empresa")).SetValue(1.0);
        selecao.FieldByName(QStringLiteral("numero_documento")).SetValue(QString::fromLatin1(numero));
        selecao.FieldByName(QStringLiteral("nome_dest")).SetValue(QString::fromLatin1(nome));
        selecao.FieldByName(QStringLiteral("id_entidade_dest")).SetValue(entidade);
        selecao.FieldByName(QStringLiteral("chave_acesso")).SetValue(QStringLiteral("3526") + QString::fromLatin1(numero));
        selecao.Post();
    }
    // Ordering by ID_NOTIFICACAO lets the tests refer to a message by its position.
    QStringList Mensagens()
    {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT MENSAGEM FROM TORKA.NOTIFICACAO ORDER BY ID_NOTIFICACAO"));
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << q.Fields(0).AsString();
        return r;
    }
    // Builds the expected line with the same function the program offers, so a test using it
    // checks which values reach the message, not the layout of the line. Date, weight and total
    // repeat SetUp's values as displayed: 1250.5 becomes "1250,5".
    static QString linhaNota(int pedido, int nota)
    {
        return faturamento::linhaNotaTransportadora(QString::number(pedido), QString::number(nota), QStringLiteral("05/10/2026"),
                                                    QStringLiteral("CHAVE") + QString::number(nota), QStringLiteral("1250,5"),
                                                    QStringLiteral("100,5"));
    }
    db::MemoryDataset selecao;
    // SetUp sets only exibirLog; cliente and habilitarBotoes are set by the tests that need them.
    EmailsFaturamento emails;
    QStringList log;
};

// A load of 23 notes, one of them selected: three notices per address of the carrier, with
// 10, 10 and 3 notes, the first two saying the list goes on.
TEST_F(EmailsTeste, ALoadOfTwentyThreeNotesGivesTenTenAndThree)
{
    // Only note 8005 is selected, yet the notices must list the whole load it belongs to.
    Nota(8005, "A");
    emails.EnviarEmailTransportadora(selecao);
    const QStringList mensagens = Mensagens();
    ASSERT_EQ(mensagens.size(), 6) << log.join('\n').toStdString();
    const auto notas = [](const QString& m) { return m.count(QStringLiteral("     Pedido: ")); };
    // Each part goes to both addresses before the next part starts, hence pairs and not 10, 10, 3
    // twice. Messages 0 to 3 are the two full parts, which is why i < 4 marks those ending in
    // CONTINUE...; message 4 is the first copy of the last part and holds note 23.
    const int esperado[] = {10, 10, 10, 10, 3, 3};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notas(mensagens[i]), esperado[i]);
        EXPECT_EQ(mensagens[i].endsWith(QStringLiteral("CONTINUE...")), i < 4);
        EXPECT_TRUE(mensagens[i].startsWith(QStringLiteral("TRANSPORTES RAPIDO, da FRIGORIFICO DEMO LTDA:\r\n     Pedido: ")));
    }
    EXPECT_TRUE(mensagens[0].contains(linhaNota(901, 1)));
    EXPECT_TRUE(mensagens[4].contains(linhaNota(923, 23)));
    // One string checks the whole set of rows: one distinct subject, two distinct recipients.
    // CHAVE is the selected note, 8005; had the listed notes' ids been used, MAX would give 8023.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(DISTINCT ASSUNTO) || '|' || MAX(ASSUNTO) || '|' || MAX(REMETENTE) || '|' || "
                                                 "MAX(TABELA) || '|' || MAX(CHAVE) || '|' || MAX(ID_PROCESSO_NOTIFICACAO) || '|' || "
                                                 "COUNT(DISTINCT DESTINATARIO) FROM TORKA.NOTIFICACAO")),
              QStringLiteral("1|Romaneio 600 placa ABC1D23|faturamento@frigorifico.com.br|TORKA_NFE.NOTA_FISCAL|8005|4|2"));
    // The line is logged once per part, not once per address: three lines for six messages.
    EXPECT_EQ(log.count(QStringLiteral("E-mail do Romaneio (600) enviado para Transportadora (5).")), 3);
    EXPECT_EQ(log.first(), QStringLiteral("Enviando e-mail para Transportadora ..."));
    EXPECT_EQ(log.last(), QStringLiteral("Envio de email para Transportadora finalizado."));
}

TEST_F(EmailsTeste, NoAuthorisedNoteOrNoTextSendsNothing)
{
    // A selection without a note in situation A must end before the first log line, not merely
    // send nothing.
    Nota(8005, "P");
    emails.EnviarEmailTransportadora(selecao);
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_TRUE(log.isEmpty());
    ExecutaComoDono(QStringLiteral("DELETE FROM TORKA.AUTO_TEXTO"));
    // The selection now holds 8005 in P and 8006 in A, so one authorised note is enough to start
    // the sending. The missing text is then reported for each of the three parts of the load,
    // hence the count of 3.
    Nota(8006, "A");
    emails.EnviarEmailTransportadora(selecao);
    EXPECT_TRUE(Mensagens().isEmpty());
    EXPECT_EQ(log.count(QStringLiteral("Texto de E-mail da Transportadora (5) não configurado!")), 3);
}

// Adds the recipient's side: entity 40 gets an FA and an FI address, while 41 gets none here, so
// that the tests can tell a note that is mailed from one that is only logged.
class EmailNFeTeste : public EmailsTeste {
protected:
    void SetUp() override
    {
        EmailsTeste::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (21, 40, 'fat@cliente.com.br', 'FA')"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (22, 40, 'fin@cliente.com.br', 'FI')"));
    }
};

TEST_F(EmailNFeTeste, EachInvoicingAddressGetsTheNoteAndAMissingOneIsLogged)
{
    test::ServidorHttpTeste servidor(QJsonArray{test::Resposta(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfe/email"), 200,
                                                               QByteArray("Email enviado com sucesso"))});
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    // The client is a local whose address is handed over, so emails may use it only within this
    // test's body.
    emails.cliente = &cliente;
    Nota(8001, "A", "1", 41, "SEM EMAIL LTDA");
    Nota(8002, "A", "2", 40, "CLIENTE QUARENTA");
    emails.gerenciaReenvioemails(selecao);
    // The first two lines appear for both notes, so they come before the address is looked up. The
    // texts are compared exactly, including the double space in "Não  existe".
    EXPECT_EQ(log, (QStringList{QStringLiteral("Configurando envio de email..."), QStringLiteral("Carregando parâmetros..."),
                                QStringLiteral("R:Não  existe email cadastrado para destinatário: SEM EMAIL LTDA, nota :1"),
                                QStringLiteral("Configurando envio de email..."), QStringLiteral("Carregando parâmetros..."),
                                QStringLiteral("Enviando email..."), QStringLiteral("Recuperando retorno..."),
                                QStringLiteral("G:Email enviado com sucesso! Nota: 2 ! Destinatário :CLIENTE QUARENTA")}));
    const auto pedidos = servidor.requests();
    // One request for two notes: entity 41 has no address, and entity 40's FI address is not used.
    ASSERT_EQ(pedidos.size(), 1);
    // The expected body is the CRLF-separated list passed through CodificaURL as a whole.
    // ChaveNota 35262 is the key Nota made from number 2, and the same number ends the subject.
    EXPECT_EQ(QString::fromUtf8(pedidos[0].body),
              CodificaURL(QStringLiteral("EmailDestinatario=fat@cliente.com.br\r\nChaveNota=35262\r\nEmailCCo=\r\nEmailCC=\r\n"
                                         "Assunto=NOTA FISCAL ELETRÔNICA : 2\r\nTexto=Segue em anexo o XML e o PDF da Nota Fiscal "
                                         "Eletrônica\r\nAnexaPDF=1\r\n")));
}

TEST_F(EmailNFeTeste, AServerErrorEndsThatNotesMailsAndTheNextNoteFollows)
{
    test::ServidorHttpTeste servidor(QJsonArray{test::Resposta(QStringLiteral("POST"), QStringLiteral("/ManagerAPIWeb/nfe/email"), 500,
                                                               QByteArray("falhou"))});
    DefinePorta(servidor.port());
    ClienteManager cliente;
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    emails.cliente = &cliente;
    int ligados = 0;
    // Counts how often the buttons are given back; with two failing notes it must happen once for
    // each, not once at the end.
    emails.habilitarBotoes = [&ligados] { ++ligados; };
    Nota(8002, "A", "2", 40, "CLIENTE QUARENTA");
    Nota(8003, "A", "3", 40, "CLIENTE QUARENTA");
    emails.gerenciaReenvioemails(selecao);
    EXPECT_EQ(ligados, 2);
    EXPECT_EQ(servidor.requests().size(), 2);
    EXPECT_EQ(log.filter(QStringLiteral("Configurando envio de email...")).size(), 2);
    // The anchored pattern counts only lines logged in red, one for each note.
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^R:"))).size(), 2) << log.join('\n').toStdString();
}

TEST_F(EmailsTeste, ExpeditionFilesOfInactiveOrOtherLayoutsAreRefusedPerNote)
{
    // Each layout breaks a single condition: 1 is for expedition but inactive, 2 is active but not
    // for expedition. That way each refusal text can come from one cause only.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, EXPEDICAO, ATIVO, FORMATO) VALUES (1, 1, 0, 'P')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, EXPEDICAO, ATIVO, FORMATO) VALUES (2, 0, 1, 'P')"));
    // The client codes 1 and 2 differ from the entities 40 and 41 on purpose of the check below:
    // the messages must name the entity, which is also what the selection carries in
    // id_entidade_dest.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, ID_LAYOUT_ARQUIVO_EXP_REC) VALUES (1, 40, 1, 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, ID_LAYOUT_ARQUIVO_EXP_REC) VALUES (2, 41, 1, 2)"));
    Nota(7001, "A", "1", 40);
    Nota(7002, "A", "2", 41);
    emails.enviarArquivoExpedicaoEmail(selecao);
    // The whole log is compared, so the first refusal must not stop the second note, and nothing
    // else may be logged.
    EXPECT_EQ(log, (QStringList{
                       QStringLiteral("R:Arquivo Expedição não enviado porque o Layout 1 parametrizado nas Preferências do Cliente 40 não está Ativo."),
                       QStringLiteral("R:Arquivo Expedição não enviado porque o Layout 2 parametrizado nas Preferências do Cliente 41 não é do tipo "
                                      "Expedição.")}));
}

} // namespace
} // namespace torka::edoc::testing
