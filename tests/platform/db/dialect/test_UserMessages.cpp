// The engine's messages, refused statements run through the stand-in, read in Portuguese with
// their codes kept; the application's own errors and the texts already Portuguese untouched.
#include "DialectFixture.h"

#include "platform/db/dialect/UserMessages.h"

namespace torka::db::oracle::testing {
namespace {

class UserMessagesTest : public DialectTest {
protected:
    // The message of the refusal of a statement.
    QString refusal(const QString& sql)
    {
        try {
            exec(sql);
        } catch (const DatabaseError& e) {
            return e.Message();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        ADD_FAILURE() << "not refused: " << sql.toStdString();
        return {};
    }
};

TEST_F(UserMessagesTest, TheRefusalsOfTheEngineReadInPortugueseWithTheirCodes)
{
    exec(QStringLiteral("CREATE TABLE T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(5) NOT NULL)"));
    exec(QStringLiteral("INSERT INTO T (ID, NOME) VALUES (1, 'A')"));
    const struct {
        const char* sql;
        const char* code;      // kept in the Portuguese text ("" when the message has none)
        const char* portuguese;
    } cases[] = {
        {"SELECT SQ_NENHUMA.NEXTVAL FROM DUAL", "ORA-02289", "a sequência não existe"},
        {"INSERT INTO T (ID, NOME) VALUES (1, 'B')", "ORA-00001", "já existe um registro com esta chave"},
        {"INSERT INTO T (ID) VALUES (2)", "ORA-01400", "não pode ficar vazio"},
        {"SELECT TO_NUMBER('12x') FROM DUAL", "ORA-01722", "número inválido"},
        {"SELECT MAX(ID) KEEP (DENSE_RANK FIRST ORDER BY NOME) FROM T", "",
         "recurso do Oracle não suportado pelo banco de dados local: agregações KEEP/WITHIN GROUP perto de "},
        {"SELECT * FROM NENHUMA_TABELA", "ORA-00942", "a tabela ou visão"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString engine = refusal(QString::fromUtf8(c.sql));
        const QString shown = MessageInPortuguese(engine);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.portuguese))) << shown.toStdString() << " from " << engine.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.code))) << shown.toStdString();
        for (const char* english : {"does not exist", "violated", "cannot", "invalid", "not supported", " near ", "aggregates"})
            EXPECT_FALSE(shown.contains(QLatin1String(english))) << shown.toStdString();
    }
}

TEST(UserMessages, ScreensQuotesAndTheApplicationsOwnErrors)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        // A screen quotes the message after its own words, on one of its lines.
        {"Itens não processados:\nTítulo 30003: sequence does not exist",
         "Itens não processados:\nTítulo 30003: a sequência não existe"},
        {"Não foi possível salvar: ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired",
         "Não foi possível salvar: ORA-00054: o registro está em uso por outra estação e a espera terminou; tente novamente"},
        {"ORA-00904: \"VALORX\": invalid identifier", "ORA-00904: \"VALORX\": identificador inválido"},
        // The application's own errors and the stand-in's Portuguese texts stay as they are.
        {"ORA-20001: Título a receber 7 não encontrado", "ORA-20001: Título a receber 7 não encontrado"},
        {"ORA-00054: o registro está reservado para alteração por MARCOS; tente novamente.",
         "ORA-00054: o registro está reservado para alteração por MARCOS; tente novamente."},
        {"'31/02/2027' não é uma data válida", "'31/02/2027' não é uma data válida"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageInPortuguese(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown));
}

} // namespace
} // namespace torka::db::oracle::testing
