// The owners of a client: the document by its length and check digits, the shares measured
// against the stored ones (without the changed row's old share) and refused above 100 %, the
// question for a partner of other clients; the rows written in the entity's transaction.
#include "ClienteFixture.h"

#include "registry/entities/clients/DependentesCliente.h"
#include "registry/entities/clients/ProprietariosCliente.h"

namespace torka::registry::testing {
namespace {

// The count of digits picks the check, not the text length: "111.444.777-35" has 14 characters but
// 11 digits, so it is judged as a CPF. Ten digits still give the CPF error, 13 give the CNPJ
// error, and 15 digits return no error.
TEST(DocumentoProprietario, PorTamanhoEDigitos)
{
    // The second value is the expected error, null for an accepted document. The "-36" and "-62"
    // rows differ from an accepted one in the last check digit alone.
    const std::pair<const char*, const char*> casos[] = {
        {"111.444.777-35", nullptr},       {"111.444.777-36", "CPF inválido !"}, {"1114447773", "CPF inválido !"},
        {"1114447773512", "CNPJ inválido !"}, {"11.444.777/0001-61", nullptr}, {"11.444.777/0001-62", "CNPJ inválido !"},
        {"123456789012345", nullptr},
    };
    for (const auto& [documento, erro] : casos) {
        const auto r = VerificaDocumentoProprietario(QString::fromLatin1(documento));
        // An absent error is turned into an empty string, so both sides compare as plain text.
        // fromUtf8 is needed because the messages carry accents.
        EXPECT_EQ(r.value_or(QString()), erro ? QString::fromUtf8(erro) : QString()) << documento;
    }
}

// Edits the owners of client 6600 while client 500 already has the partner JOSE. Notices and
// questions are collected in mensagens, and resposta decides the answer to a question.
class ProprietarioTest : public ClienteTest {
public:
    void SetUp() override
    {
        ClienteTest::SetUp();
        // Must come before the rules are read further down, since this setting switches on the
        // checks that aprovacaoLimiteCredito stands for.
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET APROVACAO_LIMITE_CREDITO = 1"));
        // Gives JOSE a share in another client, so that adding the same CPF to client 6600 raises
        // the question about partners.
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE_PROPRIETARIO (ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, "
                                       "NOME, CPF, PERCENTUAL) VALUES (900, 500, 'JOSE', '529.982.247-25', 10)"));
        entidade = std::make_unique<CadastroEntidade>();
        entidade->Prepara(600, false);
        // The document passed here is the entity's own; an owner with the same CNPJ is refused
        // although its check digits are right.
        donos.regras = RegrasProprietario::Le(QStringLiteral("11.444.777/0001-61"));
        donos.aviso = [this](const QString& m) { mensagens << m; };
        // The member is read when the question is asked, so a test can change the answer between
        // two writes.
        donos.pergunta = [this](const QString& m) {
            mensagens << m;
            return resposta;
        };
        // This is the client code; 600, given to Prepara, is the entity's number.
        donos.Abre(6600);
    }
    // Adds an owner and writes it; the error raised, empty when written.
    QString Adiciona(const char* nome, const char* cpf, double percentual)
    {
        db::Query& q = donos.Q_Entidade2_Proprietario;
        q.Append();
        q.FieldByName(QStringLiteral("NOME")).SetAsString(QString::fromLatin1(nome));
        q.FieldByName(QStringLiteral("CPF")).SetAsString(QString::fromLatin1(cpf));
        q.FieldByName(QStringLiteral("PERCENTUAL")).SetAsFloat(percentual);
        return Grava();
    }
    // Turns the outcome into text: empty when written, "<abort>" for a silent abort, otherwise the
    // error's message. The refused row is cancelled in both failing cases, so the next Adiciona
    // starts without it.
    QString Grava()
    {
        try {
            donos.Grava();
            // A null QString, which compares equal to the QString() the tests expect.
            return {};
        } catch (const EAbort&) {
            // Without this the refused row would stay pending and mix with the next Append.
            donos.Q_Entidade2_Proprietario.Cancel();
            return QStringLiteral("<abort>");
        } catch (const Exception& e) {
            donos.Q_Entidade2_Proprietario.Cancel();
            return e.Message();
        }
    }

    ProprietariosCliente donos;
    bool resposta = true;
};

TEST_F(ProprietarioTest, ParticipacaoAteCemPorCento)
{
    // 60 % is below the limit, so the row is written and a notice says so.
    EXPECT_EQ(Adiciona("ANA", "111.444.777-35", 60), QString());
    EXPECT_EQ(Mensagens(), "Percentual sobre participação não Excedeu 100%");
    mensagens.clear();
    // 60 + 40.01 = 100.01, just above the limit. The error arrives as an exception, not through
    // aviso.
    EXPECT_EQ(Adiciona("RUI", "390.533.447-05", 40.01), QStringLiteral("Percentual sobre participação Excede 100%"));
    // 60 + 40 = 100 is accepted, which also shows that the refused 40.01 was not counted.
    EXPECT_EQ(Adiciona("RUI", "390.533.447-05", 40), QString());
    EXPECT_TRUE(mensagens.isEmpty()) << "exactly 100 % says nothing";
    // Changing the first owner from 60 to 50 is measured without its old 60 %.
    ASSERT_TRUE(donos.Q_Entidade2_Proprietario.Locate(QStringLiteral("NOME"), Variant(QStringLiteral("ANA"))));
    // Called before the field changes, while the row still holds its old share, which has to be
    // left out of the sum.
    donos.Altera();
    // The other owner has 40, so 40 + 60.01 = 100.01 is refused.
    donos.Q_Entidade2_Proprietario.FieldByName(QStringLiteral("PERCENTUAL")).SetAsFloat(60.01);
    EXPECT_EQ(Grava(), QStringLiteral("Percentual sobre participação Excede 100%"));
    ASSERT_TRUE(donos.Q_Entidade2_Proprietario.Locate(QStringLiteral("NOME"), Variant(QStringLiteral("ANA"))));
    // The refused edit was cancelled, so the row is located and put into edit again.
    donos.Altera();
    // 40 + 50 = 90 passes; with the old 60 still counted it would be 150 and be refused.
    donos.Q_Entidade2_Proprietario.FieldByName(QStringLiteral("PERCENTUAL")).SetAsFloat(50);
    EXPECT_EQ(Grava(), QString());
    ASSERT_TRUE(entidade->Confirma());
    // 50 + 40: the changed share replaced the old one, and the refused writes left nothing behind.
    EXPECT_EQ(Probe(QStringLiteral("SELECT SUM(PERCENTUAL) FROM TORKA_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = 6600")),
              QStringLiteral("90"));
}

TEST_F(ProprietarioTest, DocumentoDaEntidadeESocioDeOutrosClientes)
{
    // The number passes the check digits, so it is the match with the entity's document that
    // refuses it.
    EXPECT_EQ(Adiciona("MERCADO", "11.444.777/0001-61", 10), QStringLiteral("CPF/CNPJ Inválido !"));
    resposta = false;
    // A "no" to the question ends in a silent abort. The share of 100 fits because the refused 10
    // % row is gone; otherwise the sum would be 110.
    EXPECT_EQ(Adiciona("JOSE", "529.982.247-25", 100), QStringLiteral("<abort>"));
    // The whole collected text is compared, so it also proves that the question was the sole
    // message so far.
    EXPECT_EQ(Mensagens(), "O sócio JOSE é também sócio do(s) seguinte(s) cliente(s): 500. Deseja continuar o Cadastramento "
                           "do mesmo?");
    resposta = true;
    // The same data is written once the answer is yes, so the question warns but does not forbid.
    EXPECT_EQ(Adiciona("JOSE", "529.982.247-25", 100), QString());
    ASSERT_TRUE(entidade->Confirma());
    // One row: neither the entity's own document nor the declined attempt was stored.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CLIENTE_PROPRIETARIO WHERE CODIGO_CLIENTE = 6600")),
              QStringLiteral("1"));
}

TEST_F(ProprietarioTest, SemAprovacaoDeLimiteNadaDissoSeConfere)
{
    // Changed after SetUp read the rules, so the database setting stays on and this copy alone
    // decides.
    donos.regras.aprovacaoLimiteCredito = false;
    // Breaks two rules at once, the entity's own CNPJ and a share above 100 %, and is still
    // written.
    EXPECT_EQ(Adiciona("MERCADO", "11.444.777/0001-61", 150), QString());
    EXPECT_TRUE(mensagens.isEmpty());
}

// Uses the plain client fixture, because dependants need neither the owner rules nor the seeded
// partner.
TEST_F(ClienteTest, DependenteNovoComSeusPadroesGravadoNaTransacaoDaEntidade)
{
    entidade = std::make_unique<CadastroEntidade>();
    entidade->Prepara(500, false);
    DependentesCliente dependentes;
    dependentes.Abre(500);
    // Append itself fills the defaults checked next: sex M and kinship 1.
    dependentes.Q_Dependentes.Append();
    EXPECT_EQ(dependentes.Q_Dependentes.FieldByName(QStringLiteral("SEXO")).AsString(), QStringLiteral("M"));
    EXPECT_EQ(dependentes.Q_Dependentes.FieldByName(QStringLiteral("GRAU_PARENTESCO")).AsInteger(), 1);
    dependentes.Q_Dependentes.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("LUCAS"));
    dependentes.Q_Dependentes.FieldByName(QStringLiteral("GRAU_PARENTESCO")).SetValue(Variant(7));
    // The time of 15:30 is given on purpose: the stored birth date must come back at 00:00.
    dependentes.Q_Dependentes.FieldByName(QStringLiteral("DATA_NASCIMENTO"))
        .SetValue(Variant(DateTime::fromQDateTime(QDateTime(QDate(2010, 5, 4), QTime(15, 30)))));
    dependentes.Grava();
    // Grava has written the row but not committed it, so Probe still counts none. A 1 here would
    // mean that the list commits on its own, apart from the entity.
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.DEPENDENTES")), QStringLiteral("0"));
    ASSERT_TRUE(entidade->Confirma());
    // Reopened so that the description of kinship 7 comes from the query.
    dependentes.Abre(500);
    EXPECT_EQ(dependentes.Q_Dependentes.FieldByName(QStringLiteral("DESCRICAO_PARENTESCO")).AsString(), QStringLiteral("Conjuge"));
    // SEXO and INATIVO were not set by the test, so M and 0 show that the defaults reach the
    // table.
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME || ' ' || SEXO || ' ' || INATIVO || ' ' || TO_CHAR(DATA_NASCIMENTO, "
                                   "'DD/MM/YYYY HH24:MI') FROM TORKA_FIN.DEPENDENTES WHERE CODIGO_CLIENTE = 500")),
              QStringLiteral("LUCAS M 0 04/05/2010 00:00"));
}

} // namespace
} // namespace torka::registry::testing
