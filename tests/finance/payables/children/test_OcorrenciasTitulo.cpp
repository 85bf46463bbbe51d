// The occurrences of a payable title: the complement rule of each kind, the defaults and checks
// of a new occurrence, the rights and rules of a deletion (updating kinds last-in first-out),
// and the title read again after an occurrence changed it.
#include "FilhosFixture.h"

#include "finance/payables/children/OcorrenciasTitulo.h"
#include "platform/values/Exceptions.h"

namespace torka::payables::testing {
namespace {

TEST(RegraDoComplemento, EachKindSetsTheComplementEdit)
{
    using Cor = RegraComplemento::Cor;
    struct Caso {
        const char *tipo, *campo;
        int tem;
        bool habilitado;
        Cor cor;
        std::optional<QString> mascara, valor;
    };
    const Caso casos[] = {
        {"C", "U", 0, false, Cor::Menu, std::nullopt, QStringLiteral(".")},
        {"D", "", 1, true, Cor::Janela, QStringLiteral("!99/99/0000;0;"), std::nullopt},
        {"C", "U", 1, true, Cor::Janela, QString(), QStringLiteral("NF 10/2")},
        {"C", "R", 1, true, Cor::Janela, QString(), QStringLiteral("23790.504")},
        {"C", "G", 1, false, Cor::FaceBotao, QString(), QStringLiteral(".")},
        {"C", "X", 1, true, Cor::Janela, QString(), std::nullopt},
        {"V", "", 1, false, Cor::Janela, std::nullopt, QStringLiteral(".")},
        // "N" and the others keep the edit as it is, its mask included.
        {"N", "", 1, true, Cor::Janela, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casos) {
        const RegraComplemento r = RegraDoComplemento(QLatin1String(c.tipo), QLatin1String(c.campo), c.tem, QStringLiteral("NF 10/2"),
                                                      QStringLiteral("23790.504"));
        SCOPED_TRACE(std::string(c.tipo) + c.campo);
        EXPECT_EQ(r.habilitado, c.habilitado);
        EXPECT_EQ(r.cor, c.cor);
        EXPECT_EQ(r.mascara, c.mascara);
        EXPECT_EQ(r.valor, c.valor);
    }
}

class OcorrenciasTest : public FilhosTest {
public:
    void SetUp() override
    {
        FilhosTest::SetUp();
        titulos = std::make_unique<TituloPagarDataset>();
        ocorrencias = std::make_unique<OcorrenciasTitulo>(*titulos);
        titulos->AbreTitulo(20011);
        ocorrencias->Reabre();
    }
    void TearDown() override
    {
        ocorrencias.reset();
        titulos.reset();
        FilhosTest::TearDown();
    }
    db::Query& O() { return ocorrencias->Q_HistoricoOcorrencia; }
    db::Query& T() { return titulos->Q_TituloPagar; }
    void Nova(int tipo, const QString& complemento)
    {
        O().Insert();
        O().FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).SetAsInteger(tipo);
        O().FieldByName(QStringLiteral("COMPLEMENTO")).SetAsString(complemento);
    }
    void Grava()
    {
        O().Post();
        O().ApplyUpdates();
        O().CommitUpdates();
    }
    // An occurrence stored with a creation time, as another station would have stored it.
    void Guardada(int id, int tipo, const char* criacao)
    {
        Executa(QStringLiteral("INSERT INTO TORKA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
                               "ID_OCORRENCIA_PAGAR, COMPLEMENTO, DATA, USUARIO, DATA_CRIACAO) VALUES (%1, 20011, %2, '.', "
                               "TRUNC(SYSDATE), 'JOAO', TO_DATE('%3', 'YYYY-MM-DD HH24:MI:SS'))")
                    .arg(id)
                    .arg(tipo)
                    .arg(QLatin1String(criacao)));
    }
    bool Exclui()
    {
        if (!ocorrencias->PermiteExcluir())
            return false;
        O().Delete();
        O().ApplyUpdates();
        O().CommitUpdates();
        return true;
    }
    std::unique_ptr<TituloPagarDataset> titulos;
    std::unique_ptr<OcorrenciasTitulo> ocorrencias;
};

TEST_F(OcorrenciasTest, ANewOccurrenceIsStoredWithItsDefaults)
{
    int focos = 0;
    ocorrencias->FocaOcorrencia = [&] { ++focos; };
    QString log;
    ocorrencias->RegistraLog = [&](const QString& texto) { log = texto; };
    Nova(20003, QString());
    EXPECT_EQ(O().FieldByName(QStringLiteral("USUARIO")).AsString(), QStringLiteral("JOAO"));
    EXPECT_EQ(O().FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsInteger(), 20011);
    dialogs.ExpectMessage(QStringLiteral("Por Favor informe o Complemento!"));
    EXPECT_THROW(O().Post(), EAbort);
    EXPECT_EQ(focos, 1);
    O().FieldByName(QStringLiteral("COMPLEMENTO")).SetAsString(QStringLiteral("."));
    O().FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("Fornecedor pediu novo boleto"));
    Grava();
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT ID_OCORRENCIA_PAGAR, COMPLEMENTO, USUARIO, CASE WHEN DATA = TRUNC(SYSDATE) THEN 'hoje' END, "
                                           "CASE WHEN DATA_CRIACAO IS NOT NULL THEN 'criada' END, OBSERVACAO FROM TORKA_FIN.HISTORICO_OCORRENCIA "
                                           "WHERE SEQUENCIAL_TITULO_PAGAR = 20011 AND ID_OCORRENCIA_PAGAR = 20003")),
              QStringLiteral("20003\t.\tJOAO\thoje\tcriada\tFornecedor pediu novo boleto"));
    EXPECT_TRUE(log.startsWith(QStringLiteral("Chave: 20011; Emissao: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("; Valor: 1.000,00; Baixa: ; Valor Pago: 0,00; Local de cobrança: 1"))) << log.toStdString();
}

TEST_F(OcorrenciasTest, AKindReservedToOthersIsRefused)
{
    Nova(20006, QStringLiteral("."));
    dialogs.ExpectMessage(QStringLiteral("Operação não permitida! Usuário: \"JOAO\", não tem permissão na oocorrencia a pagar: "
                                         "\"Baixa por acordo\".  Por favor, verifique!"));
    EXPECT_THROW(O().Post(), EAbort);
    O().Cancel();
    // The administrator gives JOAO the kind while the title is closed; it is opened again.
    ocorrencias.reset();
    titulos.reset();
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) VALUES (20006, 'JOAO')"));
    titulos = std::make_unique<TituloPagarDataset>();
    ocorrencias = std::make_unique<OcorrenciasTitulo>(*titulos);
    titulos->AbreTitulo(20011);
    ocorrencias->Reabre();
    Nova(20006, QStringLiteral("."));
    Grava();
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.HISTORICO_OCORRENCIA WHERE ID_OCORRENCIA_PAGAR = 20006")), 1);
}

TEST_F(OcorrenciasTest, UpdatingOccurrencesAreDeletedLastInFirstOut)
{
    Executa(QStringLiteral("DELETE FROM TORKA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 20011"));
    Guardada(90001, 20001, "2026-03-01 10:00:00");  // abatement
    Guardada(90002, 20003, "2026-03-02 10:00:00");  // a note, which updates nothing
    Guardada(90003, 20002, "2026-03-03 10:00:00");  // rescheduling
    ocorrencias->Reabre();
    ASSERT_TRUE(O().Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), Variant(90001)));
    dialogs.ExpectMessage(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
                                         "devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser "
                                         "a primeira a ser excluída."));
    EXPECT_THROW(Exclui(), EAbort);
    // The note goes at any time; the rescheduling, then the abatement.
    for (int id : {90002, 90003, 90001}) {
        ocorrencias->Reabre();
        ASSERT_TRUE(O().Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), Variant(id)));
        EXPECT_TRUE(Exclui()) << id;
    }
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 20011")), 0);
}

TEST_F(OcorrenciasTest, TheRightsAndRulesOfADeletion)
{
    // The user may write rights (an administrator too), granted before the lists open.
    ocorrencias.reset();
    titulos.reset();
    TornaAdministrador();
    titulos = std::make_unique<TituloPagarDataset>();
    ocorrencias = std::make_unique<OcorrenciasTitulo>(*titulos);
    titulos->AbreTitulo(20011);
    ocorrencias->Reabre();
    Executa(QStringLiteral("DELETE FROM TORKA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 20011"));
    Guardada(90001, 20003, "2026-03-01 10:00:00");
    Guardada(90002, 20006, "2026-03-02 10:00:00");
    Guardada(90003, 20003, "2026-03-03 10:00:00");
    Executa(QStringLiteral("INSERT INTO TORKA_FIN.OCORRENCIA_LOGISTICA (ID_OCORRENCIA_LOGISTICA, ID_HISTORICO_OCORRENCIA) VALUES (77, 90003)"));
    Executa(QStringLiteral("UPDATE TORKA_FIN.HISTORICO_OCORRENCIA SET SEQUENCIAL_NOTA_ENTRADA = 7001, ORIGEM = 'A', "
                           "OBSERVACAO = '(CVF) vencimento em dia fixo' WHERE ID_HISTORICO_OCORRENCIA = 90001"));
    ocorrencias->Reabre();
    struct Caso {
        int id;
        const char* mensagem;
        bool lancaNaExclusao;
    };
    const Caso casos[] = {
        {90002, "Operação não permitida! Usuário: \"JOAO\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!", false},
        {90003,
         "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (77). Por favor, efetue a exclusão pela tela de "
         "Ocorrência de Logística.",
         false},
        {90001,
         "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo. Por favor "
         "verifique.",
         true},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(O().Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), Variant(c.id)));
        dialogs.ExpectMessage(QString::fromUtf8(c.mensagem));
        if (c.lancaNaExclusao)
            EXPECT_THROW(Exclui(), EAbort);
        else
            EXPECT_FALSE(Exclui());
    }
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 20011")), 3);
    // A user without an employee row deletes nothing.
    Executa(QStringLiteral("DELETE FROM TORKA_RH.FUNCIONARIO WHERE USERNAME = 'JOAO'"));
    dialogs.ExpectMessage(QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"));
    EXPECT_FALSE(Exclui());
}

TEST_F(OcorrenciasTest, TheTitleIsReadAgainAsStored)
{
    T().Edit();
    T().FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("não gravada"));
    // What an occurrence's database rule did to the stored title.
    Executa(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET ABATIMENTO = 80, DATA_VENCIMENTO = DATE '2030-05-10' "
                           "WHERE SEQUENCIAL_TITULO_PAGAR = 20011"));
    ocorrencias->RecarregaTitulo();
    EXPECT_EQ(T().State(), db::DataSetState::Browse);
    EXPECT_FALSE(T().UpdatesPending());
    EXPECT_EQ(T().FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDateTime().toQDate(), QDate(2030, 5, 10));
    EXPECT_NE(T().FieldByName(QStringLiteral("OBSERVACAO")).AsString(), QStringLiteral("não gravada"));
    // No row is left in the selection table, and the title itself is as stored.
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA.CLAUSULA_IN")), 0);
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT ABATIMENTO, VALOR FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20011")),
              QStringLiteral("80\t1000"));
}

} // namespace
} // namespace torka::payables::testing
