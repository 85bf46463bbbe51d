// The manual transfer as one transaction: the two movements of a transfer in the
// same currency and between currencies with the day's quotation, the direction,
// the refusals of the package, and a failing transfer that leaves nothing behind
// (neither the quotation nor a movement).
#include "finance/treasury/TransferenciaManual.h"

#include "TreasuryFixture.h"
#include "platform/db/DatabaseError.h"

namespace torka::treasury::testing {
namespace {

const DateTime kDia = DateTime::fromDate(2026, 12, 15);

LadoTransferencia conta(double empresa, double numero, double chave, Variant indice)
{
    return LadoTransferencia{empresa, numero, chave, indice};
}

class Transferencia : public TreasuryFixture {
protected:
    void SetUp() override
    {
        TreasuryFixture::SetUp();
        exec(QStringLiteral("INSERT INTO TORKA_FIN.MOVIMENTO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 5.0)"));
    }
    int movimentos() { return count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_BANCARIO")); }
    double cotacaoDoDia() { return number(QStringLiteral("SELECT VALOR FROM TORKA_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = 2 AND DATA = TO_DATE('15/12/2026', 'DD/MM/YYYY')")); }
    QString movimento(int conta, const char* colunas)
    {
        return value(QStringLiteral("SELECT %1 FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = %2")
                         .arg(QString::fromLatin1(colunas)).arg(conta)).AsString();
    }
    QString falha(const DadosTransferencia& d)
    {
        try {
            ExecutaTransferencia(QStringLiteral("Data_Base"), d);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

TEST_F(Transferencia, SameCurrencyMovesTheValueBetweenCompaniesAndTouchesNoQuotation)
{
    const auto d = MontaTransferencia(conta(1, 1001, 100, 1), conta(2, 3003, 300, 1), true, kDia, 50, 1500.25,
                                      QStringLiteral("Reforço de caixa"), QStringLiteral("TR-1"), 0);
    EXPECT_DOUBLE_EQ(d.Cotacao, 1.0);
    ExecutaTransferencia(QStringLiteral("Data_Base"), d);
    EXPECT_EQ(movimentos(), 2);
    EXPECT_EQ(movimento(100, "CODIGO_ESPECIE_MOVIMENTO || '|' || VALOR || '|' || TC_VALOR || '|' || ORIGEM || TRANSFERENCIA || '|' || DOCUMENTO || '|' || COMPLEMENTO"),
              QStringLiteral("TRD|1500,25|1|B1|TR-1|Reforço de caixa"));
    EXPECT_EQ(movimento(300, "CODIGO_ESPECIE_MOVIMENTO || '|' || VALOR || '|' || TC_VALOR || '|' || TO_CHAR(DATA, 'DD/MM/YYYY')"),
              QStringLiteral("TRC|1500,25|1|15/12/2026"));
    // The credit is the counterpart of the debit, so the list never deletes it.
    EXPECT_EQ(movimento(300, "ID_MOVIMENTO_CONTRAPARTIDA"), movimento(100, "SEQUENCIAL_MOVIMENTO_BANCARIO"));
    EXPECT_DOUBLE_EQ(cotacaoDoDia(), 5.0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.LOG_COTACAO_INDICE")), 0);
}

TEST_F(Transferencia, BetweenCurrenciesStoresTheConfirmedRateWithAnAuditRow)
{
    // Reais to dollars at 5.20 instead of the day's 5.00: 1040.00 reais are 200.00 dollars.
    const auto d = MontaTransferencia(conta(1, 1001, 100, 1), conta(1, 2002, 200, 2), true, kDia, 50, 1040, {}, {}, 5.2);
    ExecutaTransferencia(QStringLiteral("Data_Base"), d);
    EXPECT_DOUBLE_EQ(cotacaoDoDia(), 5.2);
    EXPECT_EQ(movimento(100, "VALOR || '|' || TC_VALOR"), QStringLiteral("1040|1"));
    EXPECT_EQ(movimento(200, "VALOR || '|' || TC_VALOR"), QStringLiteral("200|5,2"));
    EXPECT_EQ(value(QStringLiteral("SELECT CODIGO_INDICE || '|' || VALOR_ANTERIOR || '|' || VALOR_NOVO || '|' || USUARIO FROM TORKA_FIN.LOG_COTACAO_INDICE")).AsString(),
              QStringLiteral("2|5|5,2|TORKA"));
}

TEST_F(Transferencia, ReceivingSwapsOriginAndDestinationWithTheirCompanies)
{
    // Dollars received from account 200 into the list's account 100: the destination is
    // the national currency (rate 1); the origin converts at its own quotation of the day.
    const auto d = MontaTransferencia(conta(1, 1001, 100, 1), conta(1, 2002, 200, 2), false, kDia, 50, 100, {}, {}, 0);
    EXPECT_DOUBLE_EQ(d.Origem.Conta, 200);
    EXPECT_DOUBLE_EQ(d.Destino.Conta, 100);
    ExecutaTransferencia(QStringLiteral("Data_Base"), d);
    EXPECT_EQ(movimento(200, "CODIGO_ESPECIE_MOVIMENTO || '|' || VALOR || '|' || TC_VALOR"), QStringLiteral("TRD|100|5"));
    EXPECT_EQ(movimento(100, "CODIGO_ESPECIE_MOVIMENTO || '|' || VALOR || '|' || TC_VALOR"), QStringLiteral("TRC|500|1"));
    // The national currency has no quotation of its own to write.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.LOG_COTACAO_INDICE")), 0);
}

TEST_F(Transferencia, RefusalsLeaveNothingBehind)
{
    struct Case {
        const char* nome;
        std::function<void(Transferencia&)> prepara;
        DadosTransferencia dados;
        const char* mensagem;
    };
    const auto base = [](LadoTransferencia destino, double historico = 50, double valor = 1040, double cotacao = 5.2) {
        return MontaTransferencia(conta(1, 1001, 100, 1), destino, true, kDia, historico, valor, {}, {}, cotacao);
    };
    const Case cases[] = {
        {"not a transfer history", nullptr, base(conta(1, 2002, 200, 2), 10), "não é um histórico de transferência"},
        {"a company the user may not work in", nullptr, base(conta(3, 4004, 400, 1)), "Usuário sem permissão na empresa 3"},
        {"an account of another company", nullptr, base(conta(2, 2002, 200, 2)), "Conta corrente de destino não encontrada"},
        {"an inactive account", nullptr, base(conta(1, 5005, 500, 1)), "Conta corrente de destino inativa"},
        {"the same account", nullptr, base(conta(1, 1001, 100, 1)), "diferente da conta de origem"},
        {"no value", nullptr, base(conta(1, 2002, 200, 2), 50, 0), "Informe o valor correto"},
        {"a rate changed without the right",
         [](Transferencia& t) { t.exec(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET ALTERA_COTACAO_TRANSFERENCIA = 0")); },
         base(conta(1, 2002, 200, 2)), "Usuário sem permissão para alterar a cotação do dia"},
        // The quotation is written first; the credit's kind is missing afterwards.
        {"a failure after the quotation was written",
         [](Transferencia& t) { t.exec(QStringLiteral("DELETE FROM TORKA_FIN.ESPECIE_MOVIMENTO WHERE CODIGO_ESPECIE_MOVIMENTO = 'TRC'")); },
         base(conta(1, 2002, 200, 2)), "espécie de movimento de transferência do tipo 'C'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        if (c.prepara)
            c.prepara(*this);
        const QString erro = falha(c.dados);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_EQ(movimentos(), 0);
        EXPECT_DOUBLE_EQ(cotacaoDoDia(), 5.0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.LOG_COTACAO_INDICE")), 0);
        EXPECT_FALSE(db->database().InTransaction());
        TearDown();  // a fresh database for the next case
        SetUp();
    }
}

TEST_F(Transferencia, RightsAreTheExactUsersNotALikeMatch)
{
    // A row whose name only matches by LIKE ('TORK_') gives no right.
    exec(QStringLiteral("DELETE FROM TORKA_RH.FUNCIONARIO;"
                        "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, ALTERA_COTACAO_TRANSFERENCIA) VALUES ('TORK_', 1);"
                        "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, ALTERA_COTACAO_TRANSFERENCIA) VALUES ('%', 1)"));
    const auto d = MontaTransferencia(conta(1, 1001, 100, 1), conta(1, 2002, 200, 2), true, kDia, 50, 1040, {}, {}, 5.2);
    EXPECT_TRUE(falha(d).contains(QStringLiteral("sem permissão para alterar a cotação")));
    // The day's own rate needs no right.
    const auto same = MontaTransferencia(conta(1, 1001, 100, 1), conta(1, 2002, 200, 2), true, kDia, 50, 1000, {}, {}, 5.0);
    ExecutaTransferencia(QStringLiteral("Data_Base"), same);
    EXPECT_EQ(movimento(200, "VALOR"), QStringLiteral("200"));
}

// A day without a quotation row shows the last earlier quotation: that rate kept needs no
// right and writes no quotation; another rate still does, and its refusal reads once.
TEST_F(Transferencia, ADayWithoutAQuotationTakesTheShownRateWithoutTheRight)
{
    exec(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET ALTERA_COTACAO_TRANSFERENCIA = 0"));
    const DateTime diaSeguinte = DateTime::fromDate(2026, 12, 16);
    const auto mostrada = MontaTransferencia(conta(1, 1001, 100, 1), conta(1, 2002, 200, 2), true, diaSeguinte, 50, 1000, {}, {}, 5.0);
    ExecutaTransferencia(QStringLiteral("Data_Base"), mostrada);
    EXPECT_EQ(movimento(200, "VALOR || '|' || TC_VALOR"), QStringLiteral("200|5"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = 2")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.LOG_COTACAO_INDICE")), 0);

    const auto outra = MontaTransferencia(conta(1, 1001, 100, 1), conta(1, 2002, 200, 2), true, diaSeguinte, 50, 1040, {}, {}, 5.2);
    const QString erro = falha(outra);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("ORA-20001: Usuário sem permissão para alterar a cotação do dia."))) << erro.toStdString();
    EXPECT_FALSE(erro.contains(QStringLiteral("ORA-20001: ORA-20001"))) << erro.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.MOVIMENTO_INDICE WHERE CODIGO_INDICE = 2")), 1);
    EXPECT_EQ(movimentos(), 2);
}

TEST_F(Transferencia, InsideAnOpenTransactionItIsTheCallersToCommit)
{
    db->database().StartTransaction();
    ExecutaTransferencia(QStringLiteral("Data_Base"),
                         MontaTransferencia(conta(1, 1001, 100, 1), conta(2, 3003, 300, 1), true, kDia, 50, 10, {}, {}, 0));
    EXPECT_TRUE(db->database().InTransaction());
    db->database().Rollback();
    EXPECT_EQ(movimentos(), 0);
}

} // namespace
} // namespace torka::treasury::testing
