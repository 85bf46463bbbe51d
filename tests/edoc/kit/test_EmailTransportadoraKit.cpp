// The carrier's mail of the kit manager: a load of 23 notes for two addresses gives three
// notices per address, each with the XML and the DANFE of its notes that are in the selection;
// a missing file takes its notice back and says so; a DANFE that cannot be made sends nothing
// for that notice and leaves no file.
#include "../EdocFixture.h"

#include "edoc/kit/expedicao/EmailTransportadoraKit.h"
#include "edoc/server/ClienteManager.h"
#include "platform/db/MemoryDataset.h"

#include <QDir>

namespace torka::edoc::testing {
namespace {

// Runs EnviarEmailTransportadora over load 600 and reads back the notices and attachments it
// queued in the database. SetUp commits a carrier with two addresses and 23 notes, puts three of
// the notes in an in-memory selection and prepares two callbacks, one gathering the log and one
// writing a small PDF. Chave ties the tables, the selection and the file names together: 3526 and
// the note number padded to 40 digits, so note 15 has 3526, 38 zeros and 15, 44 digits in all. The
// tests change only the PDF callback, to one that skips a note or throws.
QString Chave(int nota) { return QStringLiteral("3526%1").arg(nota, 40, 10, QLatin1Char('0')); }

// GoogleTest builds a new fixture object for each test, so linhas and danfes start empty; a second
// send inside one test has to clear what it counts.
class EmailTransportadoraKitTeste : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        auto dono = db::EngineSession::open(path);
        dono->startTransaction();
        dono->execute(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@frigorifico.com.br' WHERE CODIGO_EMPRESA = 1"));
        dono->execute(QStringLiteral("INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
                                     "ENVIAR_EMAIL_TRANSPORTADORA, ID_AUTO_TEXTO) VALUES (5, 50, 'TRANSPORTES RAPIDO', 1, 20)"));
        dono->execute(QStringLiteral("INSERT INTO TORKA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) VALUES (20, "
                                     "'Romaneio <sequencial_romaneio>', '<lista_dados_notas>', 4)"));
        // Two addresses of the same entity with different TIPO_MAIL; both are expected to receive
        // every group of notes.
        dono->execute(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (11, 50, 'a@rapido.com.br', 'FA')"));
        dono->execute(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (12, 50, 'b@rapido.com.br', 'PE')"));
        dono->execute(QStringLiteral("INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, SEQUENCIAL_TRANSPORTADORA) "
                                     "VALUES (600, 1, 'ABC1D23', 5)"));
        for (int i = 1; i <= 23; ++i) {
            // Note i has the id 8000 + i and the number i, so 15 is 8015 here, in NOTA_SAIDA and
            // in the selection.
            dono->execute(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, CODIGO_EMPRESA, "
                                         "CHAVE_ACESSO, VALOR_TOTAL) VALUES (%1, %2, '1', 'A', 1, '%3', 100.5)")
                              .arg(8000 + i)
                              .arg(i)
                              .arg(Chave(i)));
            // The marker %1 stands twice and arg fills both places, so SEQUENCIAL_NOTA_SAIDA and
            // ID_NOTA_FISCAL get the same id, which links the two tables.
            dono->execute(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
                                         "DATA_EMISSAO, SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL, PESO_BRUTO) VALUES (%1, 1, %2, %3, DATE '2026-10-05', "
                                         "600, %1, 1250.5)")
                              .arg(8000 + i)
                              .arg(i)
                              .arg(900 + i));
        }
        // The rows are written through a session of their own, and other connections see them only
        // after this commit.
        dono->commit();
        selecao.AddField(QStringLiteral("id_nota_fiscal"), db::FieldType::Float);
        selecao.AddField(QStringLiteral("situacao"), db::FieldType::String, 1);
        selecao.AddField(QStringLiteral("codigo_empresa"), db::FieldType::Float);
        selecao.AddField(QStringLiteral("chave_acesso"), db::FieldType::String, 44);
        selecao.AddField(QStringLiteral("arquivo_nfe"), db::FieldType::Memo);
        selecao.Open();
        // The notes 2, 3 and 15 of the load are in the selection.
        for (int i : {2, 3, 15}) {
            // With groups of ten in number order, 2 and 3 fall in the first group, 15 in the
            // second, and the third group (21 to 23) has no selected note.
            selecao.Append();
            selecao.FieldByName(QStringLiteral("id_nota_fiscal")).SetValue(8000.0 + i);
            selecao.FieldByName(QStringLiteral("situacao")).SetValue(QStringLiteral("A"));
            selecao.FieldByName(QStringLiteral("codigo_empresa")).SetValue(1.0);
            selecao.FieldByName(QStringLiteral("chave_acesso")).SetValue(Chave(i));
            // The note number is the whole content, which lets the callbacks tell the notes apart
            // by text such as >15<.
            selecao.FieldByName(QStringLiteral("arquivo_nfe")).SetValue(QStringLiteral("<nfeProc>%1</nfeProc>").arg(i));
            selecao.Post();
        }
        log = [this](const QString& t, const QColor&) { linhas << t; };
        // Keeps the XML it was given, in call order, and writes it after a PDF mark. The lambda
        // must return void, because ASSERT_TRUE leaves the function with a bare return.
        danfe = [this](const QString& xml, const QString& pdf) {
            danfes << xml;
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("%PDF " + xml.toUtf8());
        };
    }
    // Per notice: the address and its files' names.
    QStringList Avisos()
    {
        // The LEFT JOIN keeps a notice without attachments as one row with a null file name. The
        // order by notice id keeps the rows of a notice together, which the loop below relies on.
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT N.ID_NOTIFICACAO, N.DESTINATARIO, A.NOME_ARQUIVO FROM TORKA.NOTIFICACAO N "
                                       "LEFT JOIN TORKA.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO "
                                       "ORDER BY N.ID_NOTIFICACAO, A.ID_NOTIFICACAO_ANEXO"));
        q.Open();
        QStringList r;
        double atual = -1;
        for (; !q.Eof(); q.Next()) {
            // A change of id opens a new entry. The start value -1 differs from the first id, so
            // r.last() is not reached on an empty list.
            if (q.Fields(0).AsFloat() != atual) {
                r << q.Fields(1).AsString() + QLatin1Char(':');
                atual = q.Fields(0).AsFloat();
            }
            // Shortens each name to its first four characters and its extension: the key of note 2
            // with .xml becomes 3526.xml. Notes cannot be told apart in the result, only counted.
            if (!q.Fields(2).IsNull())
                r.last() += QLatin1Char(' ') + q.Fields(2).AsString().left(4) + QLatin1Char('.') + q.Fields(2).AsString().section(QLatin1Char('.'), -1);
        }
        return r;
    }
    QStringList Temporarios() const
    {
        // The files are named after the access key, so the 3526 prefix finds what a send left
        // behind in the directory it may share with other files.
        return QDir(ClienteManager::GetNomeDiretorioTemp()).entryList({QStringLiteral("3526*")}, QDir::Files);
    }
    db::MemoryDataset selecao;
    QStringList linhas, danfes;
    std::function<void(const QString&, const QColor&)> log;
    expedicao::ExportaDanfe danfe;
};

// Three groups for two addresses make six notices. The last two have an empty list of files and
// are still queued, since a group is announced even when none of its notes is selected.
TEST_F(EmailTransportadoraKitTeste, TwentyThreeNotesForTwoAddressesWithTheSelectedNotesFiles)
{
    expedicao::EnviarEmailTransportadora(selecao, danfe, log);
    // Ten notes (2 and 3 selected), ten (15 selected), three; each notice for each address.
    EXPECT_EQ(Avisos(), (QStringList{QStringLiteral("a@rapido.com.br: 3526.xml 3526.pdf 3526.xml 3526.pdf"),
                                     QStringLiteral("b@rapido.com.br: 3526.xml 3526.pdf 3526.xml 3526.pdf"),
                                     QStringLiteral("a@rapido.com.br: 3526.xml 3526.pdf"), QStringLiteral("b@rapido.com.br: 3526.xml 3526.pdf"),
                                     QStringLiteral("a@rapido.com.br:"), QStringLiteral("b@rapido.com.br:")}));
    // One XML per address, so note 15 appears twice, each time with content.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO = '%1.xml' "
                                                 "AND ANEXO IS NOT NULL")
                                      .arg(Chave(15))),
              QStringLiteral("2"));
    // Three calls and not six: the PDF is made once per note and used for both addresses.
    EXPECT_EQ(danfes, (QStringList{QStringLiteral("<nfeProc>2</nfeProc>"), QStringLiteral("<nfeProc>3</nfeProc>"),
                                   QStringLiteral("<nfeProc>15</nfeProc>")}));
    // The line is written once per group, not once per notice.
    EXPECT_EQ(linhas.count(QStringLiteral("E-mail do Romaneio (600) enviado para Transportadora (5).")), 3);
    EXPECT_TRUE(Temporarios().isEmpty());
}

// A DANFE that is not written: each notice of its group goes back with its files and the log
// says so; the other notices are queued.
TEST_F(EmailTransportadoraKitTeste, AMissingFileTakesItsNoticeBack)
{
    expedicao::ExportaDanfe semArquivo = [](const QString& xml, const QString& pdf) {
        // Leaves note 15 without a PDF and raises no error, so the fault shows up only when the
        // file is to be attached.
        if (!xml.contains(QStringLiteral(">15<"))) {
            QFile f(pdf);
            f.open(QIODevice::WriteOnly);
            f.write("%PDF");
        }
    };
    expedicao::EnviarEmailTransportadora(selecao, semArquivo, log);
    EXPECT_EQ(Avisos().size(), 4) << linhas.join('\n').toStdString();
    // The two notices of the first group keep four files each, 2 x 4 = 8; those of the third group
    // have none.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA.NOTIFICACAO_ANEXO")), QStringLiteral("8"));
    // One line per address of the second group.
    EXPECT_EQ(linhas.filter(QStringLiteral("Erro ao anexar os arquivos das notas ao e-mail de ")).size(), 2) << linhas.join('\n').toStdString();

    // A DANFE that fails: nothing for its notice, no file left behind.
    ExecutaComoDono({"DELETE FROM TORKA.NOTIFICACAO_ANEXO", "DELETE FROM TORKA.NOTIFICACAO"});
    linhas.clear();
    expedicao::ExportaDanfe falha = [this](const QString& xml, const QString& pdf) {
        // Note 2 comes before note 3 in the same group, so its files already exist when this
        // throws; the check on Temporarios shows that they are removed too.
        if (xml.contains(QStringLiteral(">3<")))
            throw std::runtime_error("modelo do DANFE não encontrado");
        danfe(xml, pdf);
    };
    expedicao::EnviarEmailTransportadora(selecao, falha, log);
    // The failure stops the first group alone: the second and third still give two notices each.
    EXPECT_EQ(Avisos().size(), 4);
    EXPECT_TRUE(linhas.contains(QStringLiteral("Erro ao preparar os arquivos das notas do Romaneio (600); o e-mail não foi gravado: modelo do "
                                               "DANFE não encontrado")));
    EXPECT_TRUE(Temporarios().isEmpty());
}

} // namespace
} // namespace torka::edoc::testing
