// The search buttons of the receipt screens headless: each button opens the search
// over its own rows (the ledger accounts of the editor's company and the companies it
// is a branch of, receivable commitments only), and a choice writes the code into the
// edit beside it and fills the name shown next to it; F3 in the edit opens it too.
#include "RecebimentoFixture.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "finance/receivables/receipts/ConversaoTitulos.h"
#include "finance/receivables/receipts/RecebimentoCheque.h"
#include "finance/receivables/receipts/screens/PesquisasRecebimento.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>
#include <QTest>

namespace torka::receivables::testing {
namespace {

using namespace receipts;

class PesquisasRecebimentoTest : public RecebimentoTest {
public:
    void SetUp() override
    {
        RecebimentoTest::SetUp();
        if (HasFatalFailure())
            return;
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.PARAMETROS SET REC_ACRESCIMO1_PERMITE_VALOR = 1, REC_ACRESCIMO1_PERMITE_CONTA = 1 "
                               "WHERE CODIGO_EMPRESA IN (1, 2)"));
        Executa(QStringLiteral("INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                               "POSSUI_CENTRO_CUSTO) VALUES (6200, 2, 620, 'JUROS DA FILIAL', 0)"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                               "POSSUI_CENTRO_CUSTO) VALUES (6300, 3, 630, 'JUROS DE OUTRA EMPRESA', 0)"));
    }

    // Scripts the next search: records the column `coluna` of every row listed into
    // `vistos`, then chooses the row whose column `coluna` is `escolhe` (none: cancels).
    void Espera(QStringList& vistos, int coluna, const QString& escolhe)
    {
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [&vistos, coluna, escolhe](ui::Form& form) {
            auto& busca = dynamic_cast<forms::TF_PesquisaGlobal&>(form);
            vistos.clear();
            bool achou = false;
            for (busca.Query.First(); !busca.Query.Eof(); busca.Query.Next())
                vistos << busca.Query.Fields(coluna).AsString();
            for (busca.Query.First(); !busca.Query.Eof(); busca.Query.Next())
                if (busca.Query.Fields(coluna).AsString() == escolhe) {
                    achou = true;
                    break;
                }
            if (achou)
                busca.B_OK->Click();
            else
                busca.B_Cancela->Click();
        });
    }

    template <typename Tela>
    static ui::SpeedButton* botao(Tela& tela, const char* nome)
    {
        auto* b = tela.template findChild<ui::SpeedButton*>(QString::fromLatin1(nome));
        EXPECT_NE(b, nullptr) << nome;
        return b;
    }
};

TEST_F(PesquisasRecebimentoTest, TheSlotAccountSearchListsTheCompanysAccountsAndItsHeadOffices)
{
    struct Caso {
        const char* nome;
        double titulo;
        int empresa;
        QStringList contas;
    };
    const Caso casos[] = {
        {"company 1: its own accounts only", 500, 1,
         {QStringLiteral("300"), QStringLiteral("302"), QStringLiteral("303"), QStringLiteral("399"), QStringLiteral("410"),
          QStringLiteral("420"), QStringLiteral("510"), QStringLiteral("520")}},
        {"company 2, a branch of 1: its own and its head office's", 502, 2,
         {QStringLiteral("300"), QStringLiteral("302"), QStringLiteral("303"), QStringLiteral("399"), QStringLiteral("410"),
          QStringLiteral("420"), QStringLiteral("510"), QStringLiteral("520"), QStringLiteral("620")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        work::Esvazia();
        PreparaLiquidacao(tipo(2), {c.titulo}, 1, base());
        TF_Recebimento_Titulo_Banco_Detalhe editor(c.titulo, c.empresa, false);
        editor.show();
        EXPECT_TRUE(botao(editor, "b_ca1")->isEnabled());
        EXPECT_FALSE(botao(editor, "b_ca2")->isEnabled());  // slot 2's account is not the user's to change
        QStringList vistos;
        Espera(vistos, 1, QStringLiteral("410"));
        botao(editor, "b_ca1")->Click();
        QStringList ordenados = vistos;
        ordenados.sort();
        EXPECT_EQ(ordenados, c.contas);
        EXPECT_EQ(editor.Contas[0]->text(), QStringLiteral("410"));
        EXPECT_EQ(editor.NomesConta[0]->text(), QStringLiteral("JUROS RECEBIDOS"));
        // F3 in the edit opens the same search; cancelling leaves the account.
        Espera(vistos, 1, QString());
        int f3 = Qt::Key_F3;
        editor.Contas[0]->OnKeyDown(editor.Contas[0], f3, Qt::NoModifier);
        EXPECT_EQ(f3, 0);
        EXPECT_FALSE(vistos.isEmpty());
        EXPECT_EQ(editor.Contas[0]->text(), QStringLiteral("410"));
    }
}

TEST_F(PesquisasRecebimentoTest, TheClientButtonSearchesClientsOrAgentsByTheCriterion)
{
    auto* f = new TF_Recebimento_Titulo();
    f->show();
    struct Caso {
        int criterio;
        QStringList listados;
        const char* escolhe;
        const char* nome;
    };
    const Caso casos[] = {
        {2, {QStringLiteral("100"), QStringLiteral("101")}, "101", "MERCADO FECHADO SA"},
        {5, {QStringLiteral("7"), QStringLiteral("8")}, "7", "AGENTE NORTE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.criterio);
        f->ComboBox1->setCurrentIndex(c.criterio);
        auto* b = botao(*f, "b_cliente");
        EXPECT_TRUE(b->isVisibleTo(f));
        QStringList vistos;
        Espera(vistos, 1, QString::fromLatin1(c.escolhe));
        b->Click();
        EXPECT_EQ(vistos, c.listados);
        EXPECT_EQ(f->Edit2->text(), QString::fromLatin1(c.escolhe));
        EXPECT_EQ(f->findChild<ui::Label*>(QStringLiteral("Label2"))->text(), QString::fromLatin1(c.nome));
    }
    f->ComboBox1->setCurrentIndex(0);
    EXPECT_FALSE(botao(*f, "b_cliente")->isVisibleTo(f));
    delete f;
}

TEST_F(PesquisasRecebimentoTest, TheChequeAndNewTitleEditorsSearchTheirCodes)
{
    ChequeRecebido cheque;
    cheque.valor = Currency::fromString(QStringLiteral("10"));
    TF_Recebimento_Titulo_Cheque_Detalhe detalhe(cheque);
    detalhe.show();
    QStringList vistos;
    Espera(vistos, 1, QStringLiteral("341"));
    botao(detalhe, "b_banco")->Click();
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("237"), QStringLiteral("341")}));
    EXPECT_EQ(detalhe.DBEdit1->text(), QStringLiteral("341"));
    EXPECT_EQ(detalhe.DBText1->text(), QStringLiteral("ITAU UNIBANCO"));
    Espera(vistos, 1, QStringLiteral("NP"));
    botao(detalhe, "B_Especie")->Click();
    EXPECT_TRUE(vistos.contains(QStringLiteral("NPR")));
    EXPECT_EQ(detalhe.DBEdit12->text(), QStringLiteral("NP"));

    NovoTitulo novo;
    novo.valor = Currency::fromString(QStringLiteral("10"));
    TF_Recebimento_Titulo_Conversao_Detalhe titulo(novo);
    titulo.show();
    struct Caso {
        const char* botao;
        const char* escolhe;
        QStringList listados;
    };
    const Caso casos[] = {
        // Expense commitments (group 'D') are never offered.
        {"b_empenho", "300", {QStringLiteral("300"), QStringLiteral("302"), QStringLiteral("303")}},
        {"b_representante", "8", {QStringLiteral("7"), QStringLiteral("8")}},
        {"b_banco", "237", {QStringLiteral("237"), QStringLiteral("341")}},
        {"B_Especie", "DM", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        Espera(vistos, 1, QString::fromLatin1(c.escolhe));
        botao(titulo, c.botao)->Click();
        if (!c.listados.isEmpty()) {
            QStringList ordenados = vistos;
            ordenados.sort();
            EXPECT_EQ(ordenados, c.listados);
        }
    }
    Espera(vistos, 0, QStringLiteral("2"));
    botao(titulo, "b_Especie_Cobranca")->Click();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    const NovoTitulo lido = titulo.Titulo();
    EXPECT_EQ(lido.empenho.AsString(), QStringLiteral("300"));
    EXPECT_EQ(lido.representante.AsString(), QStringLiteral("8"));
    EXPECT_EQ(lido.banco.AsString(), QStringLiteral("237"));
    EXPECT_EQ(lido.especie, QStringLiteral("DM"));
    EXPECT_EQ(lido.especieCobranca.AsString(), QStringLiteral("2"));
    EXPECT_EQ(titulo.findChild<ui::Label*>(QStringLiteral("DBText3"))->text(), QStringLiteral("VENDA DE SUBPRODUTOS"));
}

// Under a unified chart of accounts a new title's commitment is a last-level ledger
// account of the title's company or of the company it is a branch of ("Conta Contábil").
TEST_F(PesquisasRecebimentoTest, UnderAUnifiedChartTheCommitmentsAreTheCompanysLastLevelAccounts)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET PLANO_CONTAS_UNIFICADO = 1"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                           "POSSUI_CENTRO_CUSTO) VALUES (6301, 3, 302, 'RECEITA COM RATEIO', 0)"));
    struct Caso {
        int empresa;
        QStringList listados;
    };
    const Caso casos[] = {
        {1, {QStringLiteral("300"), QStringLiteral("302")}},  // 303 has a child account; 301 is an expense
        {2, {QStringLiteral("300"), QStringLiteral("302")}},  // a branch: its head company's accounts
        {3, {QStringLiteral("302")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        NovoTitulo novo;
        novo.valor = Currency::fromString(QStringLiteral("10"));
        novo.empresa = c.empresa;
        TF_Recebimento_Titulo_Conversao_Detalhe titulo(novo);
        titulo.show();
        EXPECT_EQ(titulo.findChild<ui::Label*>(QStringLiteral("Label4"))->text(), QStringLiteral("Conta Contábil"));
        QStringList vistos;
        Espera(vistos, 1, QString());
        botao(titulo, "b_empenho")->Click();
        vistos.sort();
        EXPECT_EQ(vistos, c.listados);
    }
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET PLANO_CONTAS_UNIFICADO = 0"));
    EXPECT_EQ(SqlDaPesquisa(PesquisaRecebimento::Empenho).contains(QStringLiteral("CONTA_CONTABIL")), false);
}

} // namespace
} // namespace torka::receivables::testing
