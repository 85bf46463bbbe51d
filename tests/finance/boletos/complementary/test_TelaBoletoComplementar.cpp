// The complementary boleto screen driven offscreen on the demo database: shown for a title,
// it proposes the number and the value basis; Gravar generates and turns into Desfazer,
// which undoes.
#include "finance/boletos/complementary/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "../generation/GeracaoFixture.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Field.h"
#include "finance/boletos/complementary/U_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/NumEdit.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/values/Format.h"

#include <QApplication>
#include <QKeyEvent>

namespace torka::boletos::complementar {
namespace {

using geracao::teste::GeracaoFixture;

class TelaComplementar : public GeracaoFixture {
protected:
    class Sim : public ui::DialogService {
    public:
        ui::DialogAnswer Execute(const ui::DialogCall& call) override
        {
            mensagens << call.text;
            return {ui::mrYes};
        }
        QStringList mensagens;
    };
    void SetUp() override
    {
        GeracaoFixture::SetUp();
        anterior = ui::SetDialogService(&sim);
    }
    void TearDown() override
    {
        ui::SetDialogService(anterior);
        GeracaoFixture::TearDown();
    }
    Sim sim;
    ui::DialogService* anterior = nullptr;
};

TEST_F(TelaComplementar, ProposesGeneratesAndUndoes)
{
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar tela;
    tela.Origem.Titulo = {7101, 1, 7, 0};
    tela.Origem.Cliente = QStringLiteral("7 - Grandvelle Comércio de Tecidos Ltda");
    tela.Origem.EspecieCobranca = 2;
    tela.Origem.Banco = 237;
    tela.Origem.NumeroConta = QStringLiteral("55443");
    tela.Origem.ContaCorrente = 3;
    tela.Origem.ValorAberto = 600;
    tela.Origem.ValorAtualizado = 600;
    tela.Origem.Vencimento = DateTime::fromDate(2099, 1, 15);
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TO_DATE('15/01/2099', 'DD/MM/YYYY'), "
                        "MULTA = 2, MORA_DIARIA = 0.5 WHERE SEQUENCIAL_TITULO_RECEBER = 7101"));
    tela.show();
    tela.FormShow();
    EXPECT_FALSE(tela.edtTitulo->text().isEmpty());
    EXPECT_EQ(tela.cxRadioGroupValor->ItemIndex(), 1);
    EXPECT_EQ(tela.edtDataVencimento->Date().AsDateTime(), DateTime::fromDate(2099, 1, 15));
    EXPECT_EQ(tela.txtValor->text(), u"600,00");   // "Atualizado" by default, not yet due
    // Five days past the origin's due date: the fine and five days of interest.
    tela.edtDataVencimento->SetDate(Variant(DateTime::fromDate(2099, 1, 20)));
    EXPECT_EQ(tela.txtValor->text(), u"614,50");
    tela.cxRadioGroupValor->SetItemIndex(0);
    tela.cxRadioGroupValorClick(nullptr);
    EXPECT_EQ(tela.txtValor->text(), u"600,00");
    tela.cxRadioGroupValor->SetItemIndex(1);
    tela.cxRadioGroupValorClick(nullptr);
    EXPECT_EQ(tela.txtValor->text(), u"614,50");
    EXPECT_FALSE(tela.b_imprime->isEnabled());
    if (!qEnvironmentVariableIsEmpty("TORKA_TEST_SCREENSHOT"))
        tela.grab().save(qEnvironmentVariable("TORKA_TEST_SCREENSHOT"));

    tela.B_Gravar->Click();
    ASSERT_GT(tela.TituloGerado(), 0);
    EXPECT_EQ(tela.B_Gravar->Caption(), u"&Desfazer");
    EXPECT_TRUE(tela.b_imprime->isEnabled());
    EXPECT_EQ(TituloGerado(7101), tela.TituloGerado());
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                        .arg(FloatToStr(tela.TituloGerado()))),
              u"614,5");

    tela.B_Gravar->Click();
    EXPECT_EQ(tela.B_Gravar->Caption(), u"&Gravar");
    EXPECT_EQ(TituloGerado(7101), 0);
    EXPECT_TRUE(sim.mensagens.contains(QStringLiteral("Conversão desfeita com sucesso!")));
}

// A part-paid late title: value 1.000,00, 400,00 received, fine 2 %, 1,00 a day, ten days
// late. The open 600,00 bears its share of the fine and interest (60 % of 20,00 and of 10,00):
// the screen shows 618,00 and the new title is made with 618,00, the origin settled.
TEST_F(TelaComplementar, ThePartPaidLateTitleGetsTheValueTheScreenShows)
{
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET VALOR = 1000, MULTA = 2, MORA_DIARIA = 1, SEQUENCIAL_CONTA_CORRENTE = 3, "
                        "DATA_VENCIMENTO = TRUNC(SYSDATE) - 10 WHERE SEQUENCIAL_TITULO_RECEBER = 7101"));
    exec(QStringLiteral("INSERT INTO TORKA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (7990, 7101, 103, 400, 400, TRUNC(SYSDATE) - 5)"));
    exec(QStringLiteral("BEGIN TORKA_FIN.PKG_RECEBIMENTO_TITULO.ATUALIZA_BAIXA(7101); END;"));

    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar tela;
    tela.Origem = LeOrigemComplementar(7101, 0, 0);
    tela.show();
    tela.FormShow();
    EXPECT_EQ(tela.txtValor->text(), u"618,00");
    tela.B_Gravar->Click();
    ASSERT_GT(tela.TituloGerado(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                        .arg(FloatToStr(tela.TituloGerado()))),
              u"618");
    EXPECT_EQ(valor(QStringLiteral("SELECT NVL(VALOR_PAGO, 0) || ':' || NVL2(DATA_BAIXA, 'B', '-') FROM TORKA_FIN.TITULO_RECEBER "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 7101")),
              u"1000:B");
}

// Another workstation receives part of the origin after the screen showed its value: nothing
// is made, the clerk is told and sees the value now due.
TEST_F(TelaComplementar, AValueChangedSinceItWasShownMakesNothing)
{
    exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 3 WHERE SEQUENCIAL_TITULO_RECEBER = 7101"));
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar tela;
    tela.Origem = LeOrigemComplementar(7101, 0, 0);
    tela.show();
    tela.FormShow();
    tela.cxRadioGroupValor->SetItemIndex(0);
    tela.cxRadioGroupValorClick(nullptr);
    EXPECT_EQ(tela.txtValor->text(), u"600,00");
    exec(QStringLiteral("INSERT INTO TORKA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
                        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (7990, 7101, 103, 100, 100, SYSDATE)"));
    exec(QStringLiteral("BEGIN TORKA_FIN.PKG_RECEBIMENTO_TITULO.ATUALIZA_BAIXA(7101); END;"));
    tela.B_Gravar->Click();
    EXPECT_EQ(tela.TituloGerado(), 0);
    EXPECT_EQ(TituloGerado(7101), 0);
    EXPECT_TRUE(sim.mensagens.filter(QStringLiteral("O valor do título mudou")).size() == 1) << sim.mensagens.join(u'\n').toStdString();
    EXPECT_EQ(tela.txtValor->text(), u"500,00");
    tela.B_Gravar->Click();
    ASSERT_GT(tela.TituloGerado(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = %1")
                        .arg(FloatToStr(tela.TituloGerado()))),
              u"500");
}

// The screen driven through the scripted dialogs: every message and modal screen in turn.
class TelaRoteirizada : public GeracaoFixture {
protected:
    void SetUp() override
    {
        GeracaoFixture::SetUp();
        roteiro.SetFailureReporter([](const QString& f) { ADD_FAILURE() << f.toStdString(); });
        anterior = ui::SetDialogService(&roteiro);
        // Title 7101 charged through the Bradesco account 55443.
        exec("UPDATE TORKA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 3 WHERE SEQUENCIAL_TITULO_RECEBER = 7101");
    }
    void TearDown() override
    {
        EXPECT_TRUE(roteiro.Pending().isEmpty()) << roteiro.Pending().join(u'\n').toStdString();
        ui::SetDialogService(anterior);
        GeracaoFixture::TearDown();
    }
    // The screen shown for title 7101 (Bradesco, account 55443) as the editor opens it.
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> tela()
    {
        auto t = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>();
        t->Origem = LeOrigemComplementar(7101, 0, 0);
        t->show();
        t->FormShow();
        return t;
    }
    // The search dialog: its rows' column values, then the row whose column has the value chosen.
    static ui::ScriptedDialogs::ModalScript escolhe(int coluna, const QString& valor, QStringList* vistos = nullptr)
    {
        return [=](ui::Form& f) {
            auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(f);
            bool achou = false;
            for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next()) {
                if (vistos)
                    *vistos << pesquisa.Query.Fields(coluna).AsString();
                achou = achou || pesquisa.Query.Fields(coluna).AsString() == valor;
            }
            ASSERT_TRUE(achou) << valor.toStdString();
            for (pesquisa.Query.First(); pesquisa.Query.Fields(coluna).AsString() != valor;)
                pesquisa.Query.Next();
            pesquisa.B_OK->Click();
        };
    }
    ui::ScriptedDialogs roteiro;
    ui::DialogService* anterior = nullptr;
};

TEST_F(TelaRoteirizada, TheOriginIsReadFromTheTitle)
{
    const OrigemComplementar o = LeOrigemComplementar(7101, 1, 0);
    EXPECT_EQ(o.Cliente, u"7 - Grandvelle Comércio de Tecidos Ltda");
    EXPECT_EQ(o.Titulo.Empresa, 1);
    EXPECT_EQ(o.Titulo.Cliente, 7);
    EXPECT_EQ(o.Banco, 237);
    EXPECT_EQ(o.NumeroConta, u"55443");
    EXPECT_EQ(o.ContaCorrente, 3);
    EXPECT_EQ(o.EspecieCobranca, 2);
    EXPECT_EQ(o.DescricaoEspecieCobranca, u"Cobrança Bradesco");
    EXPECT_EQ(o.UtilizaEmpresaLocal, 1);
    EXPECT_FALSE(o.TemBancoCorrespondente);
    EXPECT_EQ(o.Vencimento, DateTime::fromDate(2027, 1, 15));
    EXPECT_THROW(LeOrigemComplementar(999999, 0, 0), Exception);
}

// The substitute opener's caption; the details of the generated title, read only, with the
// system's formats.
TEST_F(TelaRoteirizada, TheSubstituteOpensAndTheGeneratedTitleIsShownInDetail)
{
    roteiro.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"), [&](ui::Form& f) {
        auto& t = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&>(f);
        EXPECT_EQ(t.Caption(), u"Título a Receber Detalhe - Boleto Substituto");
        EXPECT_EQ(t.v_origem_processo, u"S");
        EXPECT_EQ(t.txtCliente->text(), u"7 - Grandvelle Comércio de Tecidos Ltda");
        EXPECT_EQ(t.edtBanco->Value(), 237);
        EXPECT_FALSE(t.b_detalhe->isEnabled());
        t.B_Gravar->Click();
        const double gerado = t.TituloGerado();
        EXPECT_GT(gerado, 0);
        EXPECT_TRUE(t.b_detalhe->isEnabled());
        roteiro.ExpectModal(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"), [&](ui::Form& v) {
            EXPECT_EQ(v.Caption(), u"Detalhes Título Receber");
            auto texto = [&v](const char* nome) {
                auto* d = v.findChild<ui::DBText*>(QString::fromLatin1(nome));
                return d ? d->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(nome));
            };
            EXPECT_EQ(texto("txtSequencialTituloReceber"), FloatToStr(gerado));
            EXPECT_EQ(texto("txtRazaoSocialCliente"), u"7 - Grandvelle Comércio de Tecidos Ltda");
            EXPECT_EQ(texto("txtNomeBanco"), QStringLiteral("237 - ") + valor("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = 237"));
            EXPECT_EQ(texto("txtNumeroTitulo"), t.edtTitulo->text());
            EXPECT_EQ(texto("txtValor").right(3), u",00");
            EXPECT_EQ(t.Q_TituloReceberGerado.FieldByName(QStringLiteral("MORA_DIARIA")).DisplayFormat(), u",0.0000");
            if (!qEnvironmentVariableIsEmpty("TORKA_TEST_SCREENSHOT_DETALHE"))
                v.grab().save(qEnvironmentVariable("TORKA_TEST_SCREENSHOT_DETALHE"));
            v.Close();
        });
        t.b_detalhe->Click();
        f.Close();
    });
    roteiro.ExpectMessage(std::nullopt);   // "Conversão realizada com sucesso! Gerado a Chave ..."
    AbreTelaBoletoComplementar(nullptr, 7101, QStringLiteral("S"), 0, 0);
    EXPECT_GT(TituloGerado(7101), 0);
}

// The bank search (also F3 in its edit) writes the chosen code and runs the bank's exit; the
// account search of that bank fills number, name and key; the species of a bank fixes the bank.
TEST_F(TelaRoteirizada, SearchesFillTheEditsAndRunTheirExits)
{
    auto t = tela();
    QStringList bancos;
    roteiro.ExpectModal(QStringLiteral("F_PesquisaGlobal"), escolhe(1, QStringLiteral("341"), &bancos));
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(t->edtBanco, &f3);
    EXPECT_TRUE(bancos.contains(QStringLiteral("237")));
    EXPECT_EQ(t->edtBanco->Value(), 341);
    EXPECT_EQ(t->txtDescricaoBanco->text(), valor("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = 341"));
    EXPECT_EQ(t->NewCodBanco, 341);

    QStringList contas;
    roteiro.ExpectModal(QStringLiteral("F_PesquisaGlobal"), escolhe(4, QStringLiteral("5"), &contas));
    t->btnContaCorrente->Click();
    EXPECT_EQ(contas.size(), valor("SELECT COUNT(*) FROM TORKA_FIN.CONTA_CORRENTE WHERE CODIGO_BANCO = 341").toInt());
    EXPECT_EQ(t->v_sequencial_conta_corrente, 5);
    EXPECT_EQ(t->edtContaCorrente->text(), u"22222");
    EXPECT_EQ(t->txtDescricaoContaCorrente->text(), u"Itaú Sispag");

    // A typed account number of the bank is looked up; an unknown one clears the key.
    t->edtContaCorrente->setText(QStringLiteral("22222"));
    t->edtContaCorrenteExit(nullptr);
    EXPECT_EQ(t->v_sequencial_conta_corrente, 5);
    t->edtContaCorrente->setText(QStringLiteral("00000"));
    t->edtContaCorrenteExit(nullptr);
    EXPECT_EQ(t->v_sequencial_conta_corrente, 0);
    EXPECT_TRUE(t->txtDescricaoContaCorrente->text().isEmpty());

    // A bank code that does not exist is refused.
    roteiro.ExpectMessage(QStringLiteral("Banco inválido! Verifique!"));
    t->edtBanco->SetValue(998);
    t->edtBancoExit(nullptr);

    // A species collected by a bank puts its bank, with the bank's default account when the
    // configuration asks for it, and locks the bank edit.
    exec("UPDATE TORKA_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 1 WHERE ID_ESPECIE_COBRANCA = 1");
    exec("UPDATE TORKA.CONFIG_TORKA SET CONTA_CORRENTE_TITULO_RECEBER = 1");
    t->edtBanco->SetValue(237);
    t->edtBancoEnter(nullptr);
    t->edtEspecieCobranca->SetValue(1);
    t->edtEspecieCobrancaExit(nullptr);
    EXPECT_EQ(t->txtDescricaoEspecieCobranca->text(), u"Cobrança Banco do Brasil");
    EXPECT_EQ(t->edtBanco->Value(), 1);
    EXPECT_FALSE(t->edtBanco->isEnabled());
    EXPECT_FALSE(t->btnBanco->isEnabled());
    const QString padrao = valor("SELECT C.SEQUENCIAL_CONTA_CORRENTE FROM TORKA_FIN.BANCO B JOIN TORKA_FIN.CONTA_CORRENTE C "
                                 "ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE WHERE B.CODIGO_BANCO = 1");
    EXPECT_EQ(t->v_sequencial_conta_corrente, padrao.isEmpty() ? 0 : padrao.toDouble());
    EXPECT_EQ(t->txtDescricaoBanco->text(), valor("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = 1"));
    // A species without a bank frees it again; an empty one shows "< Todos >".
    t->edtEspecieCobranca->SetValue(9);
    t->edtEspecieCobrancaExit(nullptr);
    EXPECT_TRUE(t->edtBanco->isEnabled());
    t->edtEspecieCobranca->clear();
    t->edtEspecieCobrancaExit(nullptr);
    EXPECT_EQ(t->txtDescricaoEspecieCobranca->text(), u"< Todos >");
}

// Two accounts of one bank with the typed number: the warning, then the account search;
// cancelling it leaves no account.
TEST_F(TelaRoteirizada, TwoAccountsWithTheTypedNumberLeadToTheSearch)
{
    exec("INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
         "NUMERO_CONTA, NOME_CONTA) VALUES (9301, 1, 237, '2372', '55443', 'Bradesco Cobrança 2')");
    auto t = tela();
    roteiro.ExpectMessage(QStringLiteral("Existem várias contas correntes com o número informado..\r"
                                         " Informe a conta corrente desejada na pesquisa a seguir!"));
    roteiro.ExpectModal(QStringLiteral("F_PesquisaGlobal"), escolhe(4, QStringLiteral("9301")));
    t->edtContaCorrenteExit(nullptr);
    EXPECT_EQ(t->v_sequencial_conta_corrente, 9301);
    EXPECT_EQ(t->txtDescricaoContaCorrente->text(), u"Bradesco Cobrança 2");

    roteiro.ExpectMessage(std::nullopt);
    roteiro.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [](ui::Form& f) { f.Close(); });
    t->edtContaCorrenteExit(nullptr);
    EXPECT_EQ(t->edtContaCorrente->text(), u"0");
    EXPECT_EQ(t->v_sequencial_conta_corrente, 0);
}

// The commitment's exit: its description, and the refusals of a disabled one or one not
// enabled for finance.
TEST_F(TelaRoteirizada, TheCommitmentExitRefusesADisabledCommitment)
{
    const QString empenho = valor("SELECT MIN(CODIGO_EMPENHO) FROM TORKA_GER.EMPENHO");
    ASSERT_FALSE(empenho.isEmpty());
    auto t = tela();
    exec("UPDATE TORKA_GER.EMPENHO SET ATIVO = 1, TIPO_EMPENHO_FINANCEIRO = 1 WHERE CODIGO_EMPENHO = " + empenho);
    t->edtContaContabil->SetValue(empenho.toDouble());
    t->edtContaContabilExit(nullptr);
    EXPECT_EQ(t->txtDescricaoContaContabil->text(), valor("SELECT DESCRICAO FROM TORKA_GER.EMPENHO WHERE CODIGO_EMPENHO = " + empenho));
    struct Caso { const char* set; const char* mensagem; };
    for (const Caso c : {Caso{"ATIVO = 0", "Empenho Desativado!!"},
                         Caso{"ATIVO = 1, TIPO_EMPENHO_FINANCEIRO = 0", "Empenho não ativado para Financeiro!!"}}) {
        exec(QStringLiteral("UPDATE TORKA_GER.EMPENHO SET %1 WHERE CODIGO_EMPENHO = %2").arg(QString::fromLatin1(c.set), empenho));
        roteiro.ExpectMessage(QString::fromUtf8(c.mensagem));
        EXPECT_THROW(t->edtContaContabilExit(nullptr), EAbort);
    }
}

// The generated title's stored boleto is what "Imprime" shows; once it is stored the
// generation cannot be undone.
TEST_F(TelaRoteirizada, TheStoredBoletoOfTheGeneratedTitleIsShownAndBlocksTheUndo)
{
    auto t = tela();
    roteiro.ExpectMessage(std::nullopt);   // "Conversão realizada com sucesso! ..."
    t->B_Gravar->Click();
    const double gerado = t->TituloGerado();
    ASSERT_GT(gerado, 0);
    exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
                        "NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO) VALUES "
                        "(TORKA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, %1, 'Complementar.pdf', '%PDF-1.4', USER, SYSDATE, 'M', 600)")
             .arg(gerado));
    t->b_imprime->Click();
    ASSERT_EQ(shell.abertos.size(), 1);
    EXPECT_TRUE(shell.abertos[0].endsWith(u"Complementar.pdf")) << shell.abertos[0].toStdString();
    roteiro.ExpectMessage(QStringLiteral("Deseja realmente desfazer a Conversão do Título?"), ui::mrYes)
        .ExpectMessage(QStringLiteral("Operação não permitida o boleto já foi impresso!"));
    t->B_Gravar->Click();
    EXPECT_EQ(TituloGerado(7101), gerado);
    EXPECT_EQ(t->B_Gravar->Caption(), u"&Desfazer");
}

// An account whose remittance kind is "PA" or "PM" goes to the registration service; the
// others show the stored boleto.
TEST_F(TelaRoteirizada, TheRemittanceKindOfTheAccountChoosesThePrintRoad)
{
    exec("UPDATE TORKA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PA' WHERE SEQUENCIAL_CONTA_CORRENTE = 3");
    EXPECT_EQ(TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(7101), u"PA");
    exec("UPDATE TORKA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = ' CN ' WHERE SEQUENCIAL_CONTA_CORRENTE = 3");
    EXPECT_EQ(TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(7101), u"CN");
    EXPECT_TRUE(TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TipoParametrizacao(999999).isEmpty());
}

} // namespace
} // namespace torka::boletos::complementar
