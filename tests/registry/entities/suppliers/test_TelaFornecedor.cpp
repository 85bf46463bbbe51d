// The supplier role editor headless: opened from the entity editor it edits, refuses a save with
// the check's message, asks before dropping a typed change and saves in the entity editor's
// transaction; opened read-only by a screen that only shows the supplier, it stays read-only and
// nothing typed there reaches the database.
#include "FornecedorFixture.h"

#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_ContasBancarias.h"

#include "core/forms/PesquisaGlobalBase.h"
#include "platform/db/Field.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataNavigator.h"

#include <QImage>
#include <QLabel>
#include <QTest>

namespace torka::registry::testing {
namespace {

bool Editavel(ui::Form& f, const char* nome)
{
    auto* e = f.findChild<ui::DBEdit*>(QLatin1String(nome));
    return e && e->isEnabled() && !e->isReadOnly();
}

void Campo(TF_Entidade2_Fornecedor& f, const char* nome, const QString& valor)
{
    if (!f.fornecedor.Pendente())
        f.qryFornecedor.Edit();
    f.qryFornecedor.FieldByName(QLatin1String(nome)).SetAsString(valor);
}

TEST_F(FornecedorTest, AbertoSoParaVerNadaDigitadoEGravado)
{
    const QString retrato = QStringLiteral(
        "SELECT NVL(NOME_VENDEDOR, '-') || '|' || NVL(CONTA_CORRENTE_FORNECEDOR, '-') || '|' || (SELECT COUNT(*) FROM "
        "TORKA.LOG_TORKA) FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 500");
    const QString antes = Probe(retrato);
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    F_Entidade2_Fornecedor->SomenteSair();
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        // The entity is active: the show step would enable an editor opened to edit.
        EXPECT_FALSE(Editavel(f, "dbeVendedor"));
        EXPECT_FALSE(Editavel(f, "dbeContaCorrente"));
        EXPECT_FALSE(tela.B_Grava->isEnabled());
        EXPECT_TRUE(tela.B_Sair->isEnabled());
        Campo(tela, "NOME_VENDEDOR", QStringLiteral("INTRUSO"));
        Campo(tela, "CONTA_CORRENTE_FORNECEDOR", QStringLiteral("666"));
        EXPECT_FALSE(tela.B_Grava->isEnabled());
        tela.B_Grava->Click();  // as if enabled by any road: the handler refuses too
        f.Close();
    });
    F_Entidade2_Fornecedor->ShowModal();
    EXPECT_EQ(F_Entidade2_Fornecedor->qryFornecedor.State(), db::DataSetState::Browse);
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
    EXPECT_EQ(Probe(retrato), antes);
    EXPECT_EQ(antes, QStringLiteral("-|-|0"));
}

TEST_F(FornecedorTest, DoEditorDaEntidadeRecusaPerguntaAoFecharEGravaNaTransacaoDela)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(77, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        EXPECT_TRUE(Editavel(f, "dbeVendedor"));
        EXPECT_FALSE(tela.B_Grava->isEnabled());
        tela.fornecedor.GaranteRegistro();
        EXPECT_TRUE(tela.B_Grava->isEnabled());
        Campo(tela, "FORMA_LANCAMENTO", QStringLiteral("D"));
        Campo(tela, "NOME_VENDEDOR", QStringLiteral("CARLOS"));
        tela.B_Grava->Click();
        // Cancel keeps the editor open with the change; then the bank data and the save.
        EXPECT_FALSE(f.CloseQuery());
        EXPECT_EQ(tela.qryFornecedor.FieldByName(QStringLiteral("NOME_VENDEDOR")).AsString(), QStringLiteral("CARLOS"));
        Campo(tela, "CODIGO_BANCO", QStringLiteral("237"));
        Campo(tela, "CODIGO_AGENCIA", QStringLiteral("1500"));
        Campo(tela, "CONTA_CORRENTE_FORNECEDOR", QStringLiteral("123456"));
        Campo(tela, "DIGITO_CONTA_CORRENTE", QStringLiteral("7"));
        tela.B_Grava->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Atenção! É obrigatório informar o Banco! Por favor, verifique!!"));
    dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrCancel);
    EXPECT_EQ(F_Entidade2_Fornecedor->ShowModal(), ui::mrOk);
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_FORNECEDOR || '|' || CODIGO_BANCO || '|' || CONTA_CORRENTE_FORNECEDOR FROM "
                                   "TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 77")),
              QStringLiteral("1234|237|123456"));
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

TEST_F(FornecedorTest, EntidadeInativaAbreSoParaSair)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 500"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        EXPECT_FALSE(Editavel(f, "dbeVendedor"));
        EXPECT_TRUE(tela.B_Sair->isEnabled());
        tela.B_Sair->Click();
    });
    EXPECT_EQ(F_Entidade2_Fornecedor->ShowModal(), ui::mrCancel);
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

TEST_F(FornecedorTest, AdicionarUmaContaFazDaEntidadeUmFornecedorEGravaAContaNaTransacaoDela)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(77, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor_ContasBancarias"), [&](ui::Form& conta) {
            auto& editor = static_cast<TF_Entidade2_Fornecedor_ContasBancarias&>(conta);
            db::Query& q = tela.contas.Q_ContaCorrenteEntidade;
            q.FieldByName(QStringLiteral("TIPO_CONTA")).SetAsString(QStringLiteral("3"));
            q.FieldByName(QStringLiteral("TIPO_CHAVE")).SetAsString(QStringLiteral("02"));
            editor.B_Grava->Click();
            EXPECT_TRUE(conta.isVisible());
            q.FieldByName(QStringLiteral("CHAVE_PIX")).SetAsString(QStringLiteral("pix@serrano.com.br"));
            editor.B_Grava->Click();
        });
        dialogs.ExpectMessage(QStringLiteral("Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!"));
        tela.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton4"))->Click();
        EXPECT_EQ(tela.contas.Q_ContaCorrenteEntidade.RecordCount(), 1);
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT NOME || '|' || CHAVE_PIX FROM TORKA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 77")),
              QStringLiteral("FRIGORIFICO SERRANO LTDA|pix@serrano.com.br"));
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The supplier's bank data on screen: the search writes the chosen code and shows the bank's
// name, a typed code names its bank on leaving the edit (none for a code no bank has), and the
// account type is chosen and stored; a second process sees it after the entity's commit.
TEST_F(FornecedorTest, BancoPesquisadoComNomeETipoDeContaEscolhido)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (748, 'Sicredi')"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(77, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        QString sql;
        tela.pesquisa = [&sql](const forms::PedidoPesquisa& p) {
            sql = p.SQL;
            return Variant(QStringLiteral("748"));
        };
        Campo(tela, "FORMA_LANCAMENTO", QStringLiteral("D"));
        tela.HabilitaDadosPagamento();
        auto* pesquisa = f.findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaBanco"));
        ASSERT_TRUE(pesquisa);
        ASSERT_TRUE(pesquisa->isEnabled());
        pesquisa->Click();
        EXPECT_TRUE(sql.contains(QStringLiteral("TORKA_FIN.BANCO"))) << sql.toStdString();
        EXPECT_EQ(tela.qryFornecedor.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString(), QStringLiteral("748"));
        auto* nome = f.findChild<QLabel*>(QStringLiteral("dbtDescricaoBanco"));
        ASSERT_TRUE(nome);
        EXPECT_EQ(nome->text(), QStringLiteral("Sicredi"));
        // A typed code no bank has: no name.
        Campo(tela, "CODIGO_BANCO", QStringLiteral("999"));
        tela.dbeBancoExit();
        EXPECT_TRUE(tela.qryFornecedor.FieldByName(QStringLiteral("DESCRICAO_BANCO")).IsNull());
        Campo(tela, "CODIGO_BANCO", QStringLiteral("748"));
        tela.dbeBancoExit();
        EXPECT_EQ(nome->text(), QStringLiteral("Sicredi"));
        // The savings account, chosen on the radio group.
        ASSERT_TRUE(tela.rdgTipoConta);
        EXPECT_EQ(tela.rdgTipoConta->title(), QStringLiteral("Tipo de Conta"));
        tela.rdgTipoConta->ClickItem(1);
        EXPECT_EQ(tela.qryFornecedor.FieldByName(QStringLiteral("TIPO_CONTA")).AsString(), QStringLiteral("2"));
        Campo(tela, "CODIGO_AGENCIA", QStringLiteral("0812"));
        Campo(tela, "CONTA_CORRENTE_FORNECEDOR", QStringLiteral("55012"));
        Campo(tela, "DIGITO_CONTA_CORRENTE", QStringLiteral("3"));
        tela.B_Grava->Click();
    });
    EXPECT_EQ(F_Entidade2_Fornecedor->ShowModal(), ui::mrOk);
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_BANCO || '|' || TIPO_CONTA FROM TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 77")),
              QStringLiteral("748|2"));
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// An account typed and closed with the window's X is not dropped unasked: Cancel goes back to
// it, Yes saves it, and the account opened again shows what was typed (the bank found by its
// search, its name beside the code); the entity's commit writes it.
TEST_F(FornecedorTest, ContaDigitadaEFechadaPerguntaEGuardaOQueFoiDigitado)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (748, 'Sicredi')"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(77, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        db::Query& q = tela.contas.Q_ContaCorrenteEntidade;
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor_ContasBancarias"), [&](ui::Form& conta) {
            auto& editor = static_cast<TF_Entidade2_Fornecedor_ContasBancarias&>(conta);
            editor.pesquisa = [](const forms::PedidoPesquisa&) { return Variant(QStringLiteral("748")); };
            conta.findChild<ui::SpeedButton*>(QStringLiteral("b_pesquisaBanco"))->Click();
            EXPECT_EQ(conta.findChild<QLabel*>(QStringLiteral("DBText1"))->text(), QStringLiteral("Sicredi"));
            q.FieldByName(QStringLiteral("AGENCIA")).SetAsString(QStringLiteral("0812"));
            q.FieldByName(QStringLiteral("CONTA")).SetAsString(QStringLiteral("55012"));
            q.FieldByName(QStringLiteral("DIGITO_CONTA")).SetAsString(QStringLiteral("3"));
            EXPECT_FALSE(conta.CloseQuery()) << "Cancel keeps the editor open";
            EXPECT_EQ(q.FieldByName(QStringLiteral("CONTA")).AsString(), QStringLiteral("55012"));
            conta.Close();
        });
        dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrCancel);
        dialogs.ExpectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrYes);
        tela.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton4"))->Click();
        ASSERT_EQ(q.RecordCount(), 1);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor_ContasBancarias"), [&](ui::Form& conta) {
            EXPECT_EQ(conta.findChild<ui::DBEdit*>(QStringLiteral("DBEdit1"))->text(), QStringLiteral("748"));
            EXPECT_EQ(conta.findChild<ui::DBEdit*>(QStringLiteral("DBEdit4"))->text(), QStringLiteral("55012"));
            EXPECT_EQ(conta.findChild<QLabel*>(QStringLiteral("DBText1"))->text(), QStringLiteral("Sicredi"));
            conta.Close();  // nothing changed: nothing asked
        });
        tela.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton6"))->Click();
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CODIGO_BANCO || '|' || AGENCIA || '|' || CONTA || '-' || DIGITO_CONTA FROM "
                                   "TORKA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_ENTIDADE = 77")),
              QStringLiteral("748|0812|55012-3"));
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The PIX key typed on the supplier row: a phone key takes digits only and gets "+55" before its
// second digit, a CPF/CNPJ key drops the mask's signs, no key passes its type's length; a new key
// type empties the key; leaving an e-mail or CPF/CNPJ key of the wrong form is refused with its
// message, and the save runs the same rule.
TEST_F(FornecedorTest, ChavePixDigitadaTrocadaEConferidaAoSair)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(77, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        auto* memo = tela.memChavePix;
        const auto chave = [&] { return tela.qryFornecedor.FieldByName(QStringLiteral("CHAVE_PIX")).AsString(); };
        Campo(tela, "FORMA_LANCAMENTO", QStringLiteral("P"));
        tela.HabilitaDadosPagamento();
        struct Caso {
            int tipo;
            const char* digitado;
            const char* texto;
        };
        const Caso casos[] = {
            {0, "1a1-9", "+55119"},
            {0, "11987654321999", "+5511987654321"},
            {2, "529.982.247-25", "52998224725"},
            {2, "1144477700016199", "11444777000161"},
            {1, "Pix@Serrano.com.br", "Pix@Serrano.com.br"},
        };
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.digitado);
            tela.rdgTipoChavePix->ClickItem(caso.tipo == 0 ? 3 : 0);
            tela.rdgTipoChavePix->ClickItem(caso.tipo);
            EXPECT_EQ(memo->Text(), QString()) << "a new type starts empty";
            EXPECT_TRUE(chave().isEmpty());
            ASSERT_TRUE(memo->isEnabled());
            QTest::keyClicks(memo, QString::fromUtf8(caso.digitado));
            EXPECT_EQ(memo->Text(), QString::fromUtf8(caso.texto));
            EXPECT_TRUE(tela.memChavePixExit());
        }
        EXPECT_EQ(chave(), QStringLiteral("Pix@Serrano.com.br"));
        // Leaving a key of the wrong form.
        const std::pair<int, const char*> errados[] = {
            {1, "Padrão tipo chave E-mail está incorreto! Por favor, verifique!"},
            {2, "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!"},
        };
        for (const auto& [tipo, mensagem] : errados) {
            tela.rdgTipoChavePix->ClickItem(3);
            tela.rdgTipoChavePix->ClickItem(tipo);
            QTest::keyClicks(memo, QStringLiteral("529982247"));
            dialogs.ExpectMessage(QString::fromUtf8(mensagem));
            EXPECT_FALSE(tela.memChavePixExit()) << mensagem;
        }
        // A phone key half typed passes the exit; the save refuses it.
        tela.rdgTipoChavePix->ClickItem(0);
        QTest::keyClicks(memo, QStringLiteral("1198765"));
        EXPECT_TRUE(tela.memChavePixExit());
        dialogs.ExpectMessage(QStringLiteral("Padrão tipo chave Telefone está incorreto! Por favor, verifique!"));
        tela.B_Grava->Click();
        EXPECT_TRUE(f.isVisible());
        tela.rdgTipoChavePix->ClickItem(1);
        QTest::keyClicks(memo, QStringLiteral("semarroba"));
        dialogs.ExpectMessage(QStringLiteral("Padrão tipo chave E-mail está incorreto! Por favor, verifique!"));
        tela.B_Grava->Click();
        EXPECT_TRUE(f.isVisible());
        tela.qryFornecedor.Cancel();
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The account editor's key: the same typing rule without a length limit, the same exit rule.
TEST_F(FornecedorTest, ChavePixDaContaDigitadaEConferidaAoSair)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(77, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor_ContasBancarias"), [&](ui::Form& conta) {
            auto& editor = static_cast<TF_Entidade2_Fornecedor_ContasBancarias&>(conta);
            auto* memo = conta.findChild<ui::DBMemo*>(QStringLiteral("MemoChavePix"));
            editor.rdgTipoFavorecido->ClickItem(2);
            editor.rdgTipoChavePix->ClickItem(0);
            ASSERT_TRUE(memo->isEnabled());
            QTest::keyClicks(memo, QStringLiteral("1x19"));
            EXPECT_EQ(memo->Text(), QStringLiteral("+55119"));
            QTest::keyClicks(memo, QStringLiteral("12345678901234"));
            EXPECT_EQ(memo->Text().size(), 20) << "no length limit here";
            EXPECT_TRUE(editor.MemoChavePixExit());
            memo->SetText(QString());
            tela.contas.Q_ContaCorrenteEntidade.FieldByName(QStringLiteral("CHAVE_PIX")).Clear();
            editor.rdgTipoChavePix->ClickItem(1);
            QTest::keyClicks(memo, QStringLiteral("serrano.com.br"));
            dialogs.ExpectMessage(QStringLiteral("Padrão tipo chave E-mail está incorreto! Por favor, verifique!"));
            EXPECT_FALSE(editor.MemoChavePixExit());
            tela.contas.Q_ContaCorrenteEntidade.Cancel();
            editor.B_Sair->Click();
        });
        tela.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton4"))->Click();
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// A refused save shows the tab of its check and focuses the check's control there, whatever tab
// was shown.
TEST_F(FornecedorTest, RecusaDaGravacaoMostraAAbaDaConferencia)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(77, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        auto* paginas = f.findChild<ui::PageControl*>(QStringLiteral("PageControl1"));
        paginas->SetActivePage(f.findChild<ui::TabSheet*>(QStringLiteral("tsFiscal")));
        Campo(tela, "FORMA_LANCAMENTO", QStringLiteral("B"));
        Campo(tela, "TIPO_FORNECEDOR", QStringLiteral("P"));
        Campo(tela, "SIF", QStringLiteral("1234"));
        tela.B_Grava->Click();
        EXPECT_EQ(paginas->ActivePage()->objectName(), QStringLiteral("tsRecebimento"));
        tela.qryFornecedor.Cancel();
        tela.B_Sair->Click();
    });
    dialogs.ExpectMessage(QStringLiteral("Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!"));
    F_Entidade2_Fornecedor->ShowModal();
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The account editor's beneficiary kind: a third party locks the name, the document and the
// person type and opens the beneficiary's code; unticking clears the beneficiary. The document's
// label follows the person type.
TEST_F(FornecedorTest, ContaDeTerceiroTravaONomeEDesmarcadaLimpaOFavorecido)
{
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(77, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        db::Query& q = tela.contas.Q_ContaCorrenteEntidade;
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor_ContasBancarias"), [&](ui::Form& conta) {
            auto& editor = static_cast<TF_Entidade2_Fornecedor_ContasBancarias&>(conta);
            auto* rotulo = conta.findChild<QLabel*>(QStringLiteral("lbl_edtCnpjCpf"));
            auto* favorecido = conta.findChild<QWidget*>(QStringLiteral("edtFavorecido"));
            EXPECT_EQ(rotulo->text(), QStringLiteral("CNPJ"));
            EXPECT_TRUE(Editavel(conta, "DBEdit6"));
            EXPECT_FALSE(favorecido->isEnabled());
            editor.chkTerceiro->click();
            EXPECT_FALSE(Editavel(conta, "DBEdit6"));
            EXPECT_FALSE(Editavel(conta, "edtCnpjCpf"));
            EXPECT_FALSE(editor.rdgTipo->isEnabled());
            EXPECT_TRUE(favorecido->isEnabled());
            q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsString(QStringLiteral("1234"));
            q.FieldByName(QStringLiteral("ID_ENTIDADE_FAVORECIDO")).SetAsInteger(500);
            q.FieldByName(QStringLiteral("RAZAO_FAVORECIDO")).SetAsString(QStringLiteral("OUTRO"));
            editor.chkTerceiro->click();
            for (const char* coluna : {"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO"})
                EXPECT_TRUE(q.FieldByName(QLatin1String(coluna)).IsNull()) << coluna;
            EXPECT_TRUE(Editavel(conta, "DBEdit6"));
            EXPECT_TRUE(editor.rdgTipo->isEnabled());
            EXPECT_FALSE(favorecido->isEnabled());
            editor.rdgTipo->ClickItem(1);
            EXPECT_EQ(rotulo->text(), QStringLiteral("CPF"));
            q.Cancel();
            editor.B_Sair->Click();
        });
        tela.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton4"))->Click();
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The beneficiary's search offers the active suppliers and runs the beneficiary's exit on the
// chosen code (an unknown one is refused and cleared); the document takes the installation's
// CNPJ mask, alphanumeric CNPJs included.
TEST_F(FornecedorTest, PesquisaDoFavorecidoEMascaraDoDocumento)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET MASCARA_CNPJ = '99.999.999/9999-99;1;_', "
                                   "MASCARA_CPF = '999.999.999-99;1;_'"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(77, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        db::Query& q = tela.contas.Q_ContaCorrenteEntidade;
        dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor_ContasBancarias"), [&](ui::Form& conta) {
            auto& editor = static_cast<TF_Entidade2_Fornecedor_ContasBancarias&>(conta);
            auto* busca = conta.findChild<ui::SpeedButton*>(QStringLiteral("btnFavorecido"));
            ASSERT_NE(busca, nullptr);
            EXPECT_FALSE(busca->isEnabled());
            editor.rdgTipo->ClickItem(0);
            db::Field& documento = q.FieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO"));
            documento.SetText(QStringLiteral("12ABC34501DE35"));
            EXPECT_EQ(documento.AsString(), QStringLiteral("12.ABC.345/01DE-35"));
            editor.rdgTipo->ClickItem(1);
            documento.SetText(QStringLiteral("52998224725"));
            EXPECT_EQ(documento.AsString(), QStringLiteral("529.982.247-25"));
            editor.chkTerceiro->click();
            EXPECT_TRUE(busca->isEnabled());
            QString sql;
            editor.pesquisa = [&](const forms::PedidoPesquisa& pedido) {
                sql = pedido.SQL;
                return Variant(QStringLiteral("999"));
            };
            dialogs.ExpectMessage(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"));
            busca->Click();
            EXPECT_TRUE(sql.contains(QStringLiteral("TORKA_MAT.FORNECEDOR")) && sql.contains(QStringLiteral("SITUACAO = 'A'")))
                << sql.toStdString();
            EXPECT_TRUE(q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).IsNull());
            q.Cancel();
            editor.B_Sair->Click();
        });
        tela.findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton4"))->Click();
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The accounts' grid draws an inactive account on the dark shadow (in italics), an active one as
// the grid draws any row.
TEST_F(FornecedorTest, ContaInativaDesenhadaApagada)
{
    for (const char* sql :
         {"INSERT INTO TORKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, CONTA, "
          "ATIVA, TIPO_CONTA, NOME) VALUES (9001, 77, 1, '1', '11', 1, 1, 'ATIVA')",
          "INSERT INTO TORKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, CONTA, "
          "ATIVA, TIPO_CONTA, NOME) VALUES (9002, 77, 1, '1', '22', 0, 1, 'INATIVA')"})
        ExecutaComoDono(QString::fromLatin1(sql));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(77, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        auto* grade = tela.findChild<ui::DBGrid*>(QStringLiteral("DBGrid4"));
        ASSERT_NE(grade, nullptr);
        db::Query& q = tela.contas.Q_ContaCorrenteEntidade;
        ASSERT_EQ(q.RecordCount(), 2);
        grade->resize(650, 150);
        const QImage imagem = grade->viewport()->grab().toImage();
        for (int linha = 0; linha < 2; ++linha) {
            const bool ativa = q.RowValue(linha, q.FieldByName(QStringLiteral("ATIVA")).Index()).AsInteger() == 1;
            const QRect celula = grade->visualRect(grade->model()->index(linha, 0));
            const QColor fundo = imagem.pixelColor(celula.right() - 2, celula.bottom() - 2);
            const QRgb sombra = grade->palette().color(QPalette::Shadow).rgb();
            if (ativa)
                EXPECT_NE(fundo.rgb(), sombra) << "row " << linha << " active";
            else
                EXPECT_EQ(fundo.rgb(), sombra) << "row " << linha << " inactive";
        }
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The purchase block: each click asks the reason and adds the entry opposite to the latest one
// (a cancelled reason adds nothing); the entries are committed with the entity.
TEST_F(FornecedorTest, BloqueioDeCompraAlternaComOMotivoENaTransacaoDaEntidade)
{
    const QString historico = QStringLiteral(
        "SELECT COUNT(*) || '|' || NVL(MAX(TIPO || ':' || MOTIVO || ':' || USUARIO), '-') FROM "
        "TORKA_MAT.HISTORICO_BLOQUEIO_FORNECEDOR WHERE CODIGO_FORNECEDOR = 500");
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        EXPECT_EQ(tela.b_bloquear->text(), QStringLiteral("&Bloquear Compra"));
        dialogs.ExpectInput(QStringLiteral("Motivo: "), std::nullopt);
        tela.b_bloquear->Click();
        EXPECT_TRUE(tela.bloqueio.qryBloqueio.IsEmpty()) << "cancelled: nothing added";
        dialogs.ExpectInput(QStringLiteral("Motivo: "), QStringLiteral("NOTA FISCAL RECUSADA"));
        tela.b_bloquear->Click();
        EXPECT_EQ(tela.b_bloquear->text(), QStringLiteral("Des&bloquear Compra"));
        EXPECT_EQ(tela.bloqueio.qryBloqueio.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("Bloqueado"));
        EXPECT_EQ(Probe(historico), QStringLiteral("0|-")) << "not before the entity commits";
        dialogs.ExpectInput(QStringLiteral("Motivo: "), QString());
        tela.b_bloquear->Click();
        EXPECT_EQ(tela.b_bloquear->text(), QStringLiteral("&Bloquear Compra"));
        EXPECT_EQ(tela.bloqueio.qryBloqueio.RecordCount(), 2);
        tela.B_Sair->Click();
    });
    F_Entidade2_Fornecedor->ShowModal();
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(historico), QStringLiteral("2|D::JOAO"));
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The pages of the supplier row: the SIF and its agency typed only for raw material, the
// reception form's list clearing the model it does not use, a person's INSS panel, and the
// agencies' list; the values saved with the row.
TEST_F(FornecedorTest, PaginasDoFornecedorComInspecaoERecepcao)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.ORGAO_SANITARIO (CODIGO, DESCRICAO) VALUES ('SIF', 'FEDERAL')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.TIPO_FORNECEDOR (ID_TIPO_FORNECEDOR, CODIGO_TIPO_FORNECEDOR, DESCRICAO) "
                                   "VALUES (5, 1, 'FRIGORIFICO')"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        EXPECT_FALSE(f.findChild<QWidget*>(QStringLiteral("Panel8"))->isVisibleTo(&f)) << "a company has no INSS number";
        auto* sif = f.findChild<ui::DBEdit*>(QStringLiteral("DBEditCodigoInspecao"));
        EXPECT_FALSE(sif->isEnabled()) << "a supplier of material";
        EXPECT_EQ(tela.Q_Orgao_Sanitario.RecordCount(), 1);
        EXPECT_EQ(tela.Q_FormaRecepcao.RecordCount(), 6);
        Campo(tela, "TIPO_FORNECEDOR", QStringLiteral("P"));
        tela.HabilitaInspecaoSanitaria();
        EXPECT_TRUE(sif->isEnabled());
        Campo(tela, "SIF", QStringLiteral("1234"));
        Campo(tela, "ORGAO_SANITARIO", QStringLiteral("SIF"));
        Campo(tela, "ID_LAYOUT_ARQUIVO_EXP_REC", QStringLiteral("7"));
        Campo(tela, "ID_LAYOUT_ETIQUETA_TERCEIROS", QStringLiteral("8"));
        Campo(tela, "FORMA_RECEPCAO_PROD_MAT", QStringLiteral("0"));
        f.findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLkpCb_FormaRecepProdMat"))->OnCloseUp(nullptr);
        EXPECT_EQ(tela.qryFornecedor.FieldByName(QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC")).AsString(), QStringLiteral("7"));
        EXPECT_TRUE(tela.qryFornecedor.FieldByName(QStringLiteral("ID_LAYOUT_ETIQUETA_TERCEIROS")).IsNull())
            << "the file's form keeps only the file model";
        Campo(tela, "PRECO_JUSTO", QStringLiteral("8"));
        // A supplier type that does not exist is refused; one chosen in its search is kept.
        Campo(tela, "CODIGO_TIPO_FORNECEDOR", QStringLiteral("9"));
        dialogs.ExpectMessage(QStringLiteral("Tipo Fornecedor Inválido !"));
        tela.B_Grava->Click();
        tela.pesquisa = [](const forms::PedidoPesquisa&) { return Variant(1); };
        f.findChild<ui::SpeedButton*>(QStringLiteral("b_Tipo"))->Click();
        EXPECT_EQ(tela.qryFornecedor.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("FRIGORIFICO"));
        tela.B_Grava->Click();
    });
    EXPECT_EQ(F_Entidade2_Fornecedor->ShowModal(), ui::mrOk);
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QStringLiteral("SELECT TIPO_FORNECEDOR || SIF || ORGAO_SANITARIO || '|' || ID_LAYOUT_ARQUIVO_EXP_REC || '|' || "
                                   "NVL(ID_LAYOUT_ETIQUETA_TERCEIROS, 0) || '|' || PRECO_JUSTO || '|' || ID_TIPO_FORNECEDOR FROM "
                                   "TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 500")),
              QStringLiteral("P1234SIF|7|0|8|5"));
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

// The reception models checked on leaving their edits, each refusal with its message and the
// model cleared; a model chosen in its search shows its description and is saved.
TEST_F(FornecedorTest, ModelosDeRecepcaoPesquisadosEConferidos)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, RECEPCAO, "
                                   "ATIVO) VALUES (1, 'NOTA XML', 1, 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, "
                                   "RECEPCAO, ATIVO) VALUES (2, 'EXPEDICAO', 1, 0, 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, RECEPCAO, "
                                   "ATIVO) VALUES (4, 'ANTIGO', 1, 0)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.LAYOUT_ETIQUETA_TERCEIROS (ID_LAYOUT_ETIQUETA_TERCEIROS, DESCRICAO, "
                                   "LEITURAS, ATIVO) VALUES (7, 'GS1-128', 2, 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.LAYOUT_ETIQUETA_TERCEIROS (ID_LAYOUT_ETIQUETA_TERCEIROS, DESCRICAO, "
                                   "LEITURAS, ATIVO) VALUES (8, 'VELHA', 1, 0)"));
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    ui::CreateForm(F_Entidade2_Fornecedor, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Fornecedor"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Fornecedor&>(f);
        using Modelo = CadastroFornecedor::ModeloRecepcao;
        const struct {
            Modelo modelo;
            const char* coluna;
            const char* valor;
            const char* mensagem;
        } recusas[] = {
            {Modelo::Arquivo, "ID_LAYOUT_ARQUIVO_EXP_REC", "3", "O Modelo Arquivo escolhido não existe ou ainda não foi cadastrado!"},
            {Modelo::Arquivo, "ID_LAYOUT_ARQUIVO_EXP_REC", "4",
             "O Modelo Arquivo escolhido não está Ativo! Por favor, verifique o Cadastro de Layout Arquivo Expedição/Recepção!"},
            {Modelo::Arquivo, "ID_LAYOUT_ARQUIVO_EXP_REC", "2",
             "O Modelo Arquivo escolhido não é do Tipo \"Recepção\"! Por favor, verifique o Cadastro de Layout Arquivo "
             "Expedição/Recepção!"},
            {Modelo::Etiqueta, "ID_LAYOUT_ETIQUETA_TERCEIROS", "9",
             "Modelo Etiqueta escolhido não existe ou ainda não foi cadastrado no Layout Etiqueta Terceiros!"},
            {Modelo::Etiqueta, "ID_LAYOUT_ETIQUETA_TERCEIROS", "8",
             "Modelo Etiqueta escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Etiqueta Terceiros!"},
        };
        for (const auto& r : recusas) {
            Campo(tela, r.coluna, QString::fromLatin1(r.valor));
            EXPECT_EQ(tela.fornecedor.ConfereModelo(r.modelo).value_or(QString()), QString::fromUtf8(r.mensagem)) << r.valor;
            EXPECT_TRUE(tela.qryFornecedor.FieldByName(QLatin1String(r.coluna)).IsNull()) << r.valor;
        }
        QStringList pedidos, legendas;
        tela.pesquisa = [&](const forms::PedidoPesquisa& p) {
            pedidos << p.SQL;
            legendas << p.Caption;
            return p.SQL.contains(QStringLiteral("ETIQUETA")) ? Variant(7) : Variant(1);
        };
        f.findChild<ui::SpeedButton*>(QStringLiteral("Btn_RecModeloArquivo"))->Click();
        f.findChild<ui::SpeedButton*>(QStringLiteral("Btn_RecModeloEtiqueta"))->Click();
        EXPECT_EQ(legendas, (QStringList{QStringLiteral("Pesquisa Modelo Arquivo"), QStringLiteral("Pesquisa Modelo Etiqueta")}));
        EXPECT_TRUE(pedidos.value(0).contains(QStringLiteral("RECEPCAO = 1 AND ATIVO = 1")));
        EXPECT_TRUE(pedidos.value(1).contains(QStringLiteral("LEITURAS")));
        EXPECT_EQ(tela.qryFornecedor.FieldByName(QStringLiteral("DESCRICAO_MODELO_ARQUIVO")).AsString(), QStringLiteral("NOTA XML"));
        EXPECT_EQ(tela.qryFornecedor.FieldByName(QStringLiteral("DESCRICAO_MODELO_ETIQUETA")).AsString(), QStringLiteral("GS1-128"));
        Campo(tela, "FORMA_RECEPCAO_PROD_MAT", QStringLiteral("4"));
        f.findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLkpCb_FormaRecepProdMat"))->OnCloseUp(nullptr);
        EXPECT_TRUE(tela.qryFornecedor.FieldByName(QStringLiteral("DESCRICAO_MODELO_ARQUIVO")).IsNull());
        tela.B_Grava->Click();
    });
    EXPECT_EQ(F_Entidade2_Fornecedor->ShowModal(), ui::mrOk);
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(QStringLiteral("SELECT NVL(ID_LAYOUT_ARQUIVO_EXP_REC, 0) || '|' || ID_LAYOUT_ETIQUETA_TERCEIROS FROM "
                                   "TORKA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 500")),
              QStringLiteral("0|7"));
    ui::FreeAndNil(F_Entidade2_Fornecedor);
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

} // namespace
} // namespace torka::registry::testing
