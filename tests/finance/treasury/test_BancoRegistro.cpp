// The bank registry's rules on the treasury's fixture: a new bank's defaults and the
// first remittance number stored as 1, the homologation lock (direct and through a
// correspondent account), the name by number, the statement-history checks and the
// financial products offered and linked once.
#include "finance/treasury/BancoRegistro.h"

#include "TreasuryFixture.h"
#include "platform/db/UpdateSQL.h"

namespace torka::treasury::testing {
namespace {

class Registro : public TreasuryFixture {
protected:
    void SetUp() override
    {
        TreasuryFixture::SetUp();
        exec(QStringLiteral(
            "INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE) VALUES (341, 'Itaú Unibanco', 'www.itau.com.br');"
            "INSERT INTO TORKA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (341, '0350', 'Paulista');"
            // 700 (Itaú) homologated directly; 710 (Bradesco) is the correspondent of 720 (BB), homologated.
            "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, ATIVA) VALUES (700, 1, 341, '0350', '7001', 'S');"
            "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, ATIVA) VALUES (710, 1, 237, '2372', '7101', 'S');"
            "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, ATIVA, SEQ_CONTA_CORRESPONDENTE) VALUES (720, 1, 1, '1234', '7201', 'S', 710);"
            "INSERT INTO TORKA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (1, 700, 1);"
            "INSERT INTO TORKA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (2, 720, 1);"
            "INSERT INTO TORKA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (1, 'CDB pós-fixado');"
            "INSERT INTO TORKA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (2, 'Conta garantida');"
            "INSERT INTO TORKA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (3, 'Cobrança registrada');"
            "INSERT INTO TORKA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) VALUES (30, 'Tarifa DOC/TED', 'DEB');"));
    }
    // Saves a new bank through the list's statements with the given first remittance number.
    void GravaNovo(int codigo, const Variant& remessa)
    {
        db::Query q(QStringLiteral("Data_Base"));
        db::UpdateSQL up;
        up.InsertSQL().SetText(SqlInsereBanco());
        up.ModifySQL().SetText(SqlAlteraBanco());
        q.SQL().SetText(QString::fromUtf8(kSqlBanco));
        q.SetCachedUpdates(true);
        q.SetUpdateObject(&up);
        q.Open();
        q.Insert();
        PreencheNovoBanco(q);
        q.FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(codigo);
        q.FieldByName(QStringLiteral("NOME")).SetValue(QStringLiteral("Banco %1").arg(codigo));
        q.FieldByName(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR")).SetValue(remessa);
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
    }
};

TEST_F(Registro, ANewBankGetsItsDefaultsAndTheFirstRemittanceIsNeverBelowOne)
{
    GravaNovo(104, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = 104 AND LEIAUTE_PAGFOR = 'CNAB 240' "
                                   "AND ANO_QUANTIDADE_CASAS = 4 AND DESCRICAO_VENCIMENTO = 'BOM PARA ' AND TIPO_NUMERACAO_BOLETO = 'B' "
                                   "AND NUMERO_DOCUMENTO_BOLETO = 'T' AND LINHA_VALOR = 0 AND COLUNA_ANO_CHEQUE3 = 0 "
                                   "AND BANCO_CORRESPONDENTE = 0 AND LARGURA = 0")),
              1);
    const struct {
        int banco;
        Variant remessa;
        int gravada;
    } casos[] = {{104, 0, 1}, {105, -3, 1}, {106, Variant(), 1}, {107, 25, 25}};
    for (const auto& c : casos) {
        if (c.banco != 104)
            GravaNovo(c.banco, c.remessa);
        EXPECT_EQ(count(QStringLiteral("SELECT NUMERO_INICIAL_REMESSA_PAGFOR FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = %1").arg(c.banco)),
                  c.gravada)
            << c.banco;
    }
}

TEST_F(Registro, AHomologatedBoletoAccountLocksItsBankDirectlyOrAsCorrespondent)
{
    EXPECT_TRUE(BancoHomologado(341));   // its own account
    EXPECT_TRUE(BancoHomologado(237));   // correspondent of a homologated account
    exec(QStringLiteral("DELETE FROM TORKA_FIN.HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 720"));
    EXPECT_FALSE(BancoHomologado(237));  // 710's own account was never homologated
    EXPECT_FALSE(BancoHomologado(1));
    EXPECT_FALSE(BancoHomologado(Variant()));
}

TEST_F(Registro, TheNameAndPageAreTheStoredOnes)
{
    const BancoCadastrado itau = LeBancoCadastrado(341);
    EXPECT_EQ(itau.Nome.AsString(), QStringLiteral("Itaú Unibanco"));
    EXPECT_EQ(itau.HomePage.AsString(), QStringLiteral("www.itau.com.br"));
    EXPECT_TRUE(LeBancoCadastrado(999).Nome.isNull());
}

TEST_F(Registro, StatementHistoriesMustBeOfTheirSide)
{
    const struct {
        Variant codigo;
        char tipo;
        const char* recusa;
        const char* descricao;
    } casos[] = {
        {10, 'C', nullptr, "Depósito em dinheiro"},
        {10, 'D', "Histórico Bancário não é do tipo 'Débito'.", ""},
        {30, 'C', "Histórico Bancário não é do tipo 'Crédito'.", ""},
        {30, 'D', nullptr, "Tarifa DOC/TED"},
        {99, 'C', "Histórico Bancário Inexistente.", ""},
        {Variant(), 'C', nullptr, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo.AsString().toStdString() + c.tipo);
        const HistoricoExtrato h = ConfereHistoricoExtrato(c.codigo, QLatin1Char(c.tipo));
        if (c.recusa) {
            ASSERT_TRUE(h.Recusa);
            EXPECT_EQ(h.Recusa->Mensagem, QString::fromUtf8(c.recusa));
        } else {
            EXPECT_FALSE(h.Recusa);
        }
        EXPECT_EQ(h.Descricao, QString::fromUtf8(c.descricao));
    }
}

TEST_F(Registro, AProductIsOfferedUntilLinkedAndLinkedOnce)
{
    auto oferecidos = [this] {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QString::fromUtf8(kSqlProdutosNaoVinculados));
        q.ParamByName(QStringLiteral("BANCO")).SetAsInteger(341);
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << q.Fields(0).AsString();
        r.sort();
        return r;
    };
    EXPECT_EQ(oferecidos(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    VinculaProduto(341, 2);
    VinculaProduto(341, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 341")), 1);
    EXPECT_EQ(oferecidos(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    DesvinculaProduto(value(QStringLiteral("SELECT ID_BANCO_PRODUTO_FINANCEIRO FROM TORKA_FIN.BANCO_PRODUTO_FINANCEIRO")));
    EXPECT_EQ(oferecidos().size(), 3);
}

} // namespace
} // namespace torka::treasury::testing
