// The payment modality screen offscreen: the paying bank chooses the one visible tab
// (Bradesco by its layout), a bank without a payment remittance is refused, a new row
// takes the supplier's account where it is empty, a stored PIX modality opens without
// bank data, a favoured party locks the account, a code typed into the tab's entry is
// cut into the row and listed in the grid, a reader packet reaches the tab's entry, and
// the save writes the row.
#include "finance/treasury/modalities/AbaModalidades.h"
#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "ModalidadesFixture.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QRadioButton>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <QTest>

namespace torka::modalidades {
namespace {

class TelaModalidade : public testing::Modalidades {
public:
    TF_Titulo_Pagar_Detalhe_Modalidade& Tela(double titulo, double fornecedor, double liquido, double favorecido = 0)
    {
        Abre(titulo, fornecedor, liquido);
        TF_Titulo_Pagar_Detalhe_Modalidade::DadosTitulo t;
        t.codigoFornecedor = fornecedor;
        t.codigoFavorecido = favorecido;
        tela = ui::NewForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr, *dados, t);
        tela->resize(780, 600);
        return *tela;
    }
    void TearDown() override
    {
        delete tela;
        tela = nullptr;
        Modalidades::TearDown();
    }
    QStringList Visiveis() const
    {
        QStringList v;
        for (const TabBanco& t : TabsBanco())
            if (tela->Tab(t)->TabVisible())
                v << QLatin1String(t.tab);
        return v;
    }
    static void Captura(QWidget& w, const QString& nome)
    {
        const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
        if (!pasta.isEmpty())
            w.grab().save(QDir(pasta).filePath(nome));
    }
    TF_Titulo_Pagar_Detalhe_Modalidade* tela = nullptr;
};

TEST_F(TelaModalidade, ThePayingBankChoosesTheOnlyVisibleTab)
{
    auto& t = Tela(1001, 10, 1000);
    dados->Q_Titulo_Modalidade.Append();
    t.FormShowModalidade(&t);
    EXPECT_TRUE(Visiveis().isEmpty());  // no paying bank yet
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
    t.DBEdit2Exit();
    EXPECT_EQ(t.leiaute_pagfor, QStringLiteral("CNAB 240"));
    EXPECT_EQ(Visiveis(), QStringList{QStringLiteral("TabBradescoCNAB240")});
    EXPECT_EQ(Campo("BANCO_MODALIDADE").AsString(), QStringLiteral("Bradesco"));
    // The supplier's bank as the default of the empty supplier bank.
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsInteger(), 341);
    t.show();
    Captura(t, QStringLiteral("modalidade_bradesco_cnab240.png"));
    // Another layout shows the other Bradesco tab.
    db->exec(QStringLiteral("UPDATE TORKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'PAGFOR' WHERE CODIGO_BANCO = 237"));
    t.DBEdit2Exit();
    EXPECT_EQ(Visiveis(), QStringList{QStringLiteral("TabBradesco")});
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
    t.DBEdit2Exit();
    EXPECT_EQ(Visiveis(), QStringList{QStringLiteral("TabItau")});
    Captura(t, QStringLiteral("modalidade_itau.png"));
    // A bank without a payment remittance is refused like an unknown one.
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(1);
    dialogs.ExpectMessage(QStringLiteral("Banco não Localizado! Por favor, verifique!"));
    EXPECT_THROW(t.DBEdit2Exit(), EAbort);
    EXPECT_TRUE(Visiveis().isEmpty());
}

TEST_F(TelaModalidade, ANewRowTakesTheSuppliersAccountOnlyWhereItIsEmpty)
{
    auto& t = Tela(1001, 10, 1000);
    dados->Q_Titulo_Modalidade.Append();
    Campo("CONTA_CORRENTE_FORNECEDOR").SetAsString(QStringLiteral("55555"));
    t.FormShowModalidade(&t);
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsInteger(), 341);
    EXPECT_EQ(Campo("CODIGO_AGENCIA_FORNECEDOR").AsString(), QStringLiteral("1500"));
    EXPECT_EQ(Campo("CONTA_CORRENTE_FORNECEDOR").AsString(), QStringLiteral("55555"));
    EXPECT_TRUE(t.B_AtualizaCadForn->isEnabled());
}

TEST_F(TelaModalidade, AStoredPixModalityOpensWithoutBankDataAndAFavouredPartyLocksTheAccount)
{
    db->exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '45', CODIGO_BANCO_MODALIDADE = 237, "
                            "PIX_QRCODE = 'QR', TIPO_CHAVE = '02', CHAVE_PIX = 'a@b.com' WHERE ID_TITULO_PAGAR_MODALIDADE = 502"));
    db->exec(QStringLiteral("INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                            "VALUES (356, 'Real', 'CNAB 240', 'U_PagamentoReal')"));
    auto& t = Tela(1002, 20, 500, 77);
    ASSERT_TRUE(dados->Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Variant(502)));
    dados->Q_Titulo_Modalidade.Edit();
    t.FormShowModalidade(&t);
    EXPECT_TRUE(Campo("CODIGO_BANCO_FORNECEDOR").IsNull());
    EXPECT_TRUE(Campo("CONTA_CORRENTE_FORNECEDOR").IsNull());
    EXPECT_TRUE(Campo("PIX_QRCODE").IsNull());
    EXPECT_EQ(Campo("CHAVE_PIX").AsString(), QStringLiteral("a@b.com"));
    EXPECT_EQ(Visiveis(), QStringList{QStringLiteral("TabBradescoCNAB240")});
    EXPECT_TRUE(t.findChild<ui::TabSheet*>(QStringLiteral("TabPix"))->TabVisible());
    EXPECT_FALSE(t.B_AtualizaCadForn->isEnabled());
    // Nor can the locked bank be chosen through a search, whatever form is chosen after.
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(356);
    t.DBEdit2Exit();
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("03"));
    t.MostraPaginaModalidade();
    for (const char* busca : {"psqBancoBradesco", "psqBancoItau1", "psqBancoBB1", "psqBancoReal1"}) {
        auto* b = t.findChild<QWidget*>(QLatin1String(busca));
        ASSERT_TRUE(b) << busca;
        EXPECT_FALSE(b->isEnabled()) << busca;
    }
    auto* conta = t.findChild<ui::DBEdit*>(QStringLiteral("dbeConta_TabBradescoCNAB240"));
    ASSERT_TRUE(conta);
    EXPECT_TRUE(conta->ReadOnly());
    auto* valor = t.findChild<ui::DBEdit*>(QStringLiteral("dbeValor_TabItau"));
    EXPECT_FALSE(valor->ReadOnly());
}

// Itaú's PIX page: a transfer to a key ("45") typed on the page (a phone key takes digits
// only and gets "+55"; another key type empties the key; an e-mail without its form is
// refused on leaving, a good one stored in lower case) and a QR-code payment ("47") whose
// code is typed on the page; both save with the service "Fornecedores" "20".
TEST_F(TelaModalidade, TheItauPixPageTakesAKeyAndAQrCodeAndBothSave)
{
    auto& t = Tela(1001, 10, 1000);
    t.show();
    dados->Q_Titulo_Modalidade.Append();
    t.FormShowModalidade(&t);
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
    t.DBEdit2Exit();
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("45"));
    t.MostraPaginaModalidade();
    auto* pagina = t.findChild<ui::TabSheet*>(QStringLiteral("tbPIX"));
    ASSERT_TRUE(pagina);
    EXPECT_TRUE(pagina->TabVisible());
    auto* tipo = pagina->findChild<ui::DBRadioGroup*>(QStringLiteral("cxTipoChave"));
    auto* chave = pagina->findChild<ui::DBMemo*>(QStringLiteral("memoChave"));
    auto* qr = pagina->findChild<ui::DBMemo*>(QStringLiteral("memoQRCode"));
    auto* servico = pagina->findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRG_itau_pix"));
    ASSERT_TRUE(tipo && chave && qr && servico && pagina->findChild<ui::DBRadioGroup*>(QStringLiteral("cxTipoConta")));
    EXPECT_TRUE(chave->isEnabled());
    EXPECT_TRUE(tipo->isEnabled());
    EXPECT_FALSE(qr->isEnabled());
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), QStringLiteral("20"));
    EXPECT_EQ(servico->ItemIndex(), 2);

    const auto botoes = tipo->findChildren<QRadioButton*>();
    ASSERT_EQ(botoes.size(), 4);
    botoes[0]->click();
    EXPECT_EQ(Campo("TIPO_CHAVE").AsString(), QStringLiteral("01"));
    chave->setFocus();
    QTest::keyClicks(chave, QStringLiteral("11a98765-43219"));
    EXPECT_EQ(chave->toPlainText(), QStringLiteral("+5511987654321"));  // letters dropped, 14 at most
    chave->OnExit(chave);
    EXPECT_EQ(Campo("CHAVE_PIX").AsString(), QStringLiteral("+5511987654321"));
    botoes[1]->click();
    EXPECT_TRUE(Campo("CHAVE_PIX").AsString().isEmpty());
    chave->setPlainText(QStringLiteral("fulano.exemplo.com"));
    dialogs.ExpectMessage(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
    EXPECT_THROW(chave->OnExit(chave), EAbort);
    chave->setPlainText(QStringLiteral("Fulano@Exemplo.com"));
    chave->OnExit(chave);
    EXPECT_EQ(Campo("CHAVE_PIX").AsString(), QStringLiteral("fulano@exemplo.com"));
    pagina->PageControl()->SetActivePage(pagina);
    Captura(t, QStringLiteral("modalidade_itau_pix.png"));
    Campo("VALOR").SetAsFloat(600);
    t.Grava();

    dados->Q_Titulo_Modalidade.Append();
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
    t.DBEdit2Exit();
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("47"));
    t.MostraPaginaModalidade();
    EXPECT_TRUE(qr->isEnabled());
    EXPECT_FALSE(chave->isEnabled());
    EXPECT_FALSE(tipo->isEnabled());
    qr->setFocus();
    QTest::keyClicks(qr, QStringLiteral("00020126360014br.gov.bcb.pix0114+5511987654321"));
    qr->UpdateRecord();
    Campo("VALOR").SetAsFloat(400);
    t.Grava();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1001")).AsInteger(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_CHAVE || ' ' || CHAVE_PIX || ' ' || FINALIDADE_DOC FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = 1001 AND MODALIDADE_PAGAMENTO = '45'")).AsString(),
              QStringLiteral("02 fulano@exemplo.com 20"));
    EXPECT_EQ(valor(QStringLiteral("SELECT PIX_QRCODE || ' ' || FINALIDADE_DOC FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = 1001 AND MODALIDADE_PAGAMENTO = '47'")).AsString(),
              QStringLiteral("00020126360014br.gov.bcb.pix0114+5511987654321 20"));
}

// Bradesco CNAB 240's PIX page: the account type and the service choice are on it, "45"
// chooses the service " Crédito em Conta" "01"; the key field takes the typing rule and
// refuses a CPF/CNPJ key of the wrong length on leaving, the key kept on another key type.
TEST_F(TelaModalidade, TheBradescoPixPageHasItsAccountTypeAndService)
{
    auto& t = Tela(1001, 10, 1000);
    t.show();
    dados->Q_Titulo_Modalidade.Append();
    t.FormShowModalidade(&t);
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
    t.DBEdit2Exit();
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("45"));
    t.MostraPaginaModalidade();
    auto* pagina = t.findChild<ui::TabSheet*>(QStringLiteral("TabPix"));
    ASSERT_TRUE(pagina);
    auto* servico = pagina->findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRG_tipo_do_pagamento"));
    auto* conta = pagina->findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRG_tipo_conta_pix"));
    ASSERT_TRUE(servico && conta);
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), QStringLiteral("01"));
    EXPECT_EQ(servico->ItemIndex(), 0);
    conta->findChildren<QRadioButton*>().at(2)->click();
    EXPECT_EQ(Campo("TIPO_CONTA").AsString(), QStringLiteral("03"));
    pagina->PageControl()->SetActivePage(pagina);
    Captura(t, QStringLiteral("modalidade_bradesco_pix.png"));

    auto* tipo = pagina->findChild<ui::DBRadioGroup*>(QStringLiteral("cxDBRG_tipo_chave_pix"));
    auto* chave = pagina->findChild<ui::DBMemo*>(QStringLiteral("DBM_chave_pix"));
    tipo->findChildren<QRadioButton*>().at(2)->click();  // CPF/CNPJ
    chave->setFocus();
    QTest::keyClicks(chave, QStringLiteral("529.982.247-2512345"));
    EXPECT_EQ(chave->toPlainText(), QStringLiteral("52998224725123"));  // no marks, 14 at most
    chave->setPlainText(QStringLiteral("529982247251"));
    dialogs.ExpectMessage(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
    EXPECT_THROW(chave->OnExit(chave), EAbort);
    chave->setPlainText(QStringLiteral("52998224725"));
    chave->OnExit(chave);
    tipo->findChildren<QRadioButton*>().at(3)->click();
    EXPECT_EQ(Campo("CHAVE_PIX").AsString(), QStringLiteral("52998224725"));  // only Itaú empties it
    tipo->findChildren<QRadioButton*>().at(2)->click();
    Campo("VALOR").SetAsFloat(1000);
    t.Grava();
    EXPECT_EQ(valor(QStringLiteral("SELECT CHAVE_PIX || ' ' || TIPO_CONTA || ' ' || FINALIDADE_DOC FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = 1001")).AsString(),
              QStringLiteral("52998224725 03 01"));
}

// Banrisul's PIX transfer takes its key and account type on the account page, and Sofisa's
// PIX page its QR code with the service " Crédito em Conta" "01"; both save.
TEST_F(TelaModalidade, TheBanrisulAndSofisaPixInputsTakeTheKeyAndTheQrCode)
{
    db->exec(QStringLiteral("INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                            "VALUES (41, 'Banrisul', 'CNAB 240', 'U_PagamentoBanrisul')"));
    db->exec(QStringLiteral("INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                            "VALUES (637, 'Sofisa', 'CNAB 240', 'U_PagamentoSofisa')"));
    auto& t = Tela(1001, 10, 1000);
    t.show();
    dados->Q_Titulo_Modalidade.Append();
    t.FormShowModalidade(&t);
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(41);
    t.DBEdit2Exit();
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("45"));
    t.MostraPaginaModalidade();
    auto* chave = t.findChild<ui::DBMemo*>(QStringLiteral("edt_Banrisul_chave_pix"));
    auto* conta = t.findChild<ui::DBRadioGroup*>(QStringLiteral("ckb_Banrisul_tipo_conta_pix"));
    auto* tipo = t.findChild<ui::DBRadioGroup*>(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
    ASSERT_TRUE(chave && conta && tipo);
    EXPECT_TRUE(chave->isEnabled());
    EXPECT_TRUE(conta->isEnabled());
    tipo->findChildren<QRadioButton*>().at(2)->click();  // CPF/CNPJ
    conta->findChildren<QRadioButton*>().at(0)->click();
    EXPECT_EQ(chave->toPlainText(), QStringLiteral("pix@dez.com.br"));  // the supplier's key, kept on another type
    chave->setPlainText(QString());
    chave->setFocus();
    QTest::keyClicks(chave, QStringLiteral("529.982.247-25"));
    EXPECT_EQ(chave->toPlainText(), QStringLiteral("52998224725"));
    chave->OnExit(chave);
    if (auto* pagina = chave->parentWidget()->parentWidget(); auto* tab = qobject_cast<ui::TabSheet*>(pagina))
        tab->PageControl()->SetActivePage(tab);
    Captura(t, QStringLiteral("modalidade_banrisul_pix.png"));
    Campo("VALOR").SetAsFloat(600);
    t.Grava();
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO_CHAVE || ' ' || CHAVE_PIX || ' ' || TIPO_CONTA || ' ' || CODIGO_COMPENSACAO "
                                   "FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1001")).AsString(),
              QStringLiteral("03 52998224725 01 009"));

    dados->Q_Titulo_Modalidade.Append();
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(637);
    t.DBEdit2Exit();
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("47"));
    t.MostraPaginaModalidade();
    auto* pagina = t.findChild<ui::TabSheet*>(QStringLiteral("tabSofisaPIX"));
    ASSERT_TRUE(pagina);
    auto* qr = pagina->findChild<ui::DBMemo*>(QStringLiteral("edt_sofisa_pix_qrcode"));
    auto* chaveSofisa = pagina->findChild<ui::DBMemo*>(QStringLiteral("edt_Sofisa_chave_pix"));
    ASSERT_TRUE(qr && chaveSofisa && pagina->findChild<ui::DBRadioGroup*>(QStringLiteral("ckb_sofisa_tipo_do_pagamento")));
    EXPECT_TRUE(qr->isEnabled());
    EXPECT_FALSE(chaveSofisa->isEnabled());
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), QStringLiteral("01"));
    qr->setFocus();
    QTest::keyClicks(qr, QStringLiteral("00020126360014br.gov.bcb.pix"));
    qr->UpdateRecord();
    pagina->PageControl()->SetActivePage(pagina);
    Captura(t, QStringLiteral("modalidade_sofisa_pix.png"));
    Campo("VALOR").SetAsFloat(400);
    t.Grava();
    EXPECT_EQ(valor(QStringLiteral("SELECT PIX_QRCODE || ' ' || FINALIDADE_DOC FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = 1001 AND MODALIDADE_PAGAMENTO = '47'")).AsString(),
              QStringLiteral("00020126360014br.gov.bcb.pix 01"));
}

TEST_F(TelaModalidade, ACodeTypedIntoTheTabIsCutIntoTheRowAndListedInTheGrid)
{
    // The boleto is of 10,00, the title too.
    auto& t = Tela(1001, 10, 10);
    dados->Q_Titulo_Modalidade.Append();
    t.FormShowModalidade(&t);
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
    t.DBEdit2Exit();
    Campo("ID_TIPO_CODBAR").SetAsInteger(7);
    Campo("VALOR").SetAsFloat(10);
    ui::Edit* entrada = t.EntradaCodBar();
    ASSERT_TRUE(entrada);
    EXPECT_EQ(entrada->objectName(), QStringLiteral("edtCodBarBradesco"));
    entrada->SetText(QStringLiteral("23794831200000010003021090189000000100521210"));
    t.SetarCodBarraBoleto();
    EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO").AsFloat(), 10);
    EXPECT_EQ(Campo("FATOR_VENCIMENTO").AsString(), QStringLiteral("8312"));
    ASSERT_TRUE(t.Q_Grid.Active());
    EXPECT_EQ(t.Q_Grid.RecordCount(), 6);  // distinct description and column pairs
    // A grid value edited is in the row at the save.
    ASSERT_TRUE(t.Q_Grid.Locate(QStringLiteral("NOME_CAMPO"), Variant("NOSSO_NUMERO")) == false);
    ASSERT_TRUE(t.Q_Grid.Locate(QStringLiteral("NOME_CAMPO"), Variant("MOEDA")));
    t.Q_Grid.Edit();
    t.Q_Grid.FieldByName(QStringLiteral("VALOR_CAMPO")).SetAsString(QStringLiteral("0"));
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341);
    Captura(t, QStringLiteral("modalidade_codigo_barras.png"));
    t.Grava();
    EXPECT_EQ(valor(QStringLiteral("SELECT MOEDA || '/' || FATOR_VENCIMENTO || '/' || VALOR_DOCUMENTO FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = 1001")).AsString(),
              QStringLiteral("0/8312/10"));
    // A wrong check digit is refused and the row keeps what it had.
    dados->Q_Titulo_Modalidade.Edit();
    entrada->SetText(QStringLiteral("23795831200000010003021090189000000100521210"));
    dialogs.ExpectMessage(QStringLiteral("Atenção! Dígito Verificador não confere!"));
    EXPECT_THROW(t.SetarCodBarraBoleto(), EAbort);
    EXPECT_EQ(Campo("MOEDA").AsString(), QStringLiteral("0"));
}

// Leaving the paying bank of a stored row brings its stored supplier bank back over a typed
// one; a new row keeps what was typed; a favoured party's locked account keeps its bank.
TEST_F(TelaModalidade, LeavingThePayingBankBringsTheStoredSupplierBankBack)
{
    auto& t = Tela(1002, 20, 500);
    ASSERT_TRUE(dados->Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Variant(502)));
    dados->Q_Titulo_Modalidade.Edit();
    t.FormShowModalidade(&t);
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsInteger(756);
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
    t.DBEdit2Exit();
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsInteger(), 237);
    EXPECT_EQ(Campo("BANCO_CREDITO").AsString(), QStringLiteral("Bradesco"));
    dados->Q_Titulo_Modalidade.Cancel();
    dados->Q_Titulo_Modalidade.Append();
    t.FormShowModalidade(&t);
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsInteger(756);
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
    t.DBEdit2Exit();
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsInteger(), 756);
}

TEST_F(TelaModalidade, AFavouredPartysLockedAccountKeepsItsBank)
{
    auto& t = Tela(1002, 20, 500, 77);
    ASSERT_TRUE(dados->Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Variant(502)));
    dados->Q_Titulo_Modalidade.Edit();
    t.FormShowModalidade(&t);
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsInteger(756);
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
    t.DBEdit2Exit();
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsInteger(), 756);
}

TEST_F(TelaModalidade, BanrisulPixTransferOnlyForModality45)
{
    db->exec(QStringLiteral("INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) "
                            "VALUES (41, 'Banrisul', 'CNAB 240', 'U_PagamentoBanrisul')"));
    auto& t = Tela(1001, 10, 1000);
    dados->Q_Titulo_Modalidade.Append();
    t.FormShowModalidade(&t);
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(41);
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("41"));
    Campo("CODIGO_COMPENSACAO").SetAsString(QStringLiteral("009"));
    dialogs.ExpectMessage(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""));
    EXPECT_THROW(t.Grava(), EAbort);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1001")).AsInteger(), 0);
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("45"));
    Campo("TIPO_CHAVE").SetAsString(QStringLiteral("05"));
    Campo("CHAVE_PIX").Clear();
    Campo("FINALIDADE_DOC").SetAsInteger(20);
    Campo("VALOR").SetAsFloat(100);
    t.Grava();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1001")).AsInteger(), 1);
}

TEST_F(TelaModalidade, AReaderPacketGoesIntoThePayingBanksEntry)
{
    auto& t = Tela(1001, 10, 1000);
    dados->Q_Titulo_Modalidade.Append();
    t.FormShowModalidade(&t);
    dialogs.ExpectMessage(MsgBancoLeitor);
    t.CodigoLido(QStringLiteral("123"));
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
    t.DBEdit2Exit();
    t.CodigoLido(QStringLiteral("23794831200000010003021090189000000100521210"));
    EXPECT_EQ(t.EntradaCodBar()->Text(), QStringLiteral("23794831200000010003021090189000000100521210"));
    // Modality "11" on Bradesco CNAB 240 goes to the tab's tax bar-code entry.
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("11"));
    t.CodigoLido(QStringLiteral("83640000001331201380008128846271108013618155"));
    EXPECT_EQ(t.findChild<ui::Edit*>(QStringLiteral("EdtCodBarraBradescoCtaTriComCodigoBarra"))->Text(),
              QStringLiteral("83640000001331201380008128846271108013618155"));
    EXPECT_EQ(t.EntradaCodBar()->Text(), QStringLiteral("23794831200000010003021090189000000100521210"));
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("01"));

    // From the device: a packet through a pseudo-terminal pair reaches the same entry.
    int mestre = -1, escravo = -1;
    char nome[256] = {};
    ASSERT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
    termios cru{};
    tcgetattr(escravo, &cru);
    cfmakeraw(&cru);
    tcsetattr(escravo, TCSANOW, &cru);
    ParametrosLeitor p;
    p.porta = QString::fromLocal8Bit(nome);
    p.bitsSegundo = 9600;
    p.bitsDados = 8;
    ASSERT_TRUE(t.Leitor.AbreConexao(p));
    auto* lampada = t.findChild<ui::Label*>(QStringLiteral("lblLeitor_TabBradescoCNAB240"));
    EXPECT_EQ(lampada->text(), QStringLiteral("Leitor CodBar ativado"));
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("31"));
    t.EntradaCodBar()->SetText(QString());
    const QByteArray pacote("23794831200000010003021090189000000100521210\r\n");
    ASSERT_EQ(write(mestre, pacote.constData(), pacote.size()), pacote.size());
    for (int i = 0; i < 200 && t.EntradaCodBar()->Text().isEmpty(); ++i)
        QTest::qWait(50);
    EXPECT_EQ(t.EntradaCodBar()->Text(), QStringLiteral("23794831200000010003021090189000000100521210"));
    t.Leitor.ComPortLeitor.Close();
    close(escravo);
    close(mestre);
}

TEST_F(TelaModalidade, TheBankSearchListsTheBanksWithARemittanceAndEntersTheChosenOne)
{
    auto& t = Tela(1001, 10, 1000);
    dados->Q_Titulo_Modalidade.Append();
    t.FormShowModalidade(&t);
    dialogs.ExpectModal(QStringLiteral("TF_PesquisaGlobal"), [&](ui::Form& form) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(form);
        ASSERT_TRUE(pesquisa.Query.Active());
        QStringList nomes;
        for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
            nomes << pesquisa.Query.Fields(0).AsString();
        nomes.sort();
        EXPECT_EQ(nomes, (QStringList{QStringLiteral("Bradesco"), QStringLiteral("Itaú"), QStringLiteral("Sicoob")}));
        ASSERT_TRUE(pesquisa.Query.Locate(QStringLiteral("Nome"), Variant("Itaú")));
        pesquisa.B_OKClick(&pesquisa);
    });
    t.SpeedButton6Click();
    EXPECT_EQ(Campo("CODIGO_BANCO_MODALIDADE").AsInteger(), 341);
    EXPECT_EQ(Visiveis(), QStringList{QStringLiteral("TabItau")});
}

TEST_F(TelaModalidade, TheLayoutOfOneRowDoesNotCarryOverToTheNextInsert)
{
    auto& t = Tela(1001, 10, 1000);
    dados->Q_Titulo_Modalidade.Append();
    t.FormShowModalidade(&t);
    Campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
    t.DBEdit2Exit();
    ASSERT_EQ(t.leiaute_pagfor, QStringLiteral("CNAB 240"));
    dados->Q_Titulo_Modalidade.Cancel();
    dados->Q_Titulo_Modalidade.Append();
    t.FormShowModalidade(&t);
    EXPECT_TRUE(t.leiaute_pagfor.isEmpty());
    EXPECT_TRUE(Visiveis().isEmpty());
}

} // namespace
} // namespace torka::modalidades

namespace torka::modalidades {
namespace {

// The payable editor's modality tab over the fixture's titles.
class AbaDoTitulo : public testing::Modalidades {
public:
    void SetUp() override
    {
        Modalidades::SetUp();
        host = std::make_unique<QWidget>();
        grade = new ui::DBGrid(host.get());
        adiciona = new ui::SpeedButton(host.get());
        modifica = new ui::SpeedButton(host.get());
        exclui = new ui::SpeedButton(host.get());
        carteira = new ui::Label(host.get());
        aba = new AbaModalidades(host.get(), {grade, adiciona, modifica, exclui, carteira});
    }
    void TearDown() override
    {
        host.reset();
        Modalidades::TearDown();
    }
    void Titulo(double sequencial, double fornecedor, double liquido)
    {
        aba->Titulo = [=] {
            TituloDaModalidade t;
            t.sequencial = sequencial;
            t.codigoFornecedor = fornecedor;
            t.valor = t.valorAberto = t.valorAtualizado = t.valorLiquido = liquido;
            return t;
        };
        aba->ValorCarteiraGravado = [] { return 123.0; };
    }
    std::unique_ptr<QWidget> host;
    ui::DBGrid* grade = nullptr;
    ui::SpeedButton *adiciona = nullptr, *modifica = nullptr, *exclui = nullptr;
    ui::Label* carteira = nullptr;
    AbaModalidades* aba = nullptr;
};

TEST_F(AbaDoTitulo, OpeningTheTabShowsTheWalletValueAndWritesNothing)
{
    db->exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR SET VALOR_CARTEIRA = 123 WHERE SEQUENCIAL_TITULO_PAGAR = 1002"));
    // 300 assigned of 500, one item of the 100 rejected by the bank.
    db->exec(QStringLiteral("INSERT INTO TORKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, "
                            "ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (1, 1002, 502, 'R')"));
    Titulo(1002, 20, 500);
    aba->Abre();
    EXPECT_DOUBLE_EQ(aba->situacao.aAtribuir, 300);
    EXPECT_EQ(carteira->text(), QStringLiteral("300,00"));
    EXPECT_TRUE(adiciona->isEnabled());
    EXPECT_TRUE(modifica->isEnabled());
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR_CARTEIRA FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1002")).AsFloat(), 123);
    // A settled title shows what it has.
    aba->TituloBaixado = [] { return true; };
    aba->Abre();
    EXPECT_EQ(carteira->text(), QStringLiteral("123,00"));
}

TEST_F(AbaDoTitulo, AddOpensTheScreenAndTheSavedModalityIsListed)
{
    Titulo(1001, 10, 1000);
    aba->Abre();
    EXPECT_EQ(carteira->text(), QStringLiteral("1.000,00"));
    EXPECT_FALSE(modifica->isEnabled());
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& form) {
        auto& tela = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(form);
        EXPECT_EQ(aba->dados.Q_Titulo_Modalidade.State(), db::DataSetState::Insert);
        EXPECT_EQ(tela.windowTitle(), QStringLiteral("Modalidade de Pagamento"));
        EXPECT_EQ(aba->dados.Q_Titulo_Modalidade.FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).AsInteger(), 341);
        aba->dados.Q_Titulo_Modalidade.FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).SetAsInteger(341);
        tela.DBEdit2Exit();
        aba->dados.Q_Titulo_Modalidade.FieldByName(QStringLiteral("VALOR")).SetAsFloat(250);
        QTest::mouseClick(tela.B_Grava, Qt::LeftButton);
    });
    aba->Adiciona();
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());
    EXPECT_EQ(aba->dados.Q_Titulo_Modalidade.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1001")).AsFloat(), 250);
    EXPECT_EQ(carteira->text(), QStringLiteral("750,00"));
    EXPECT_TRUE(modifica->isEnabled());
    ASSERT_EQ(grade->ColumnCount(), 9);
    EXPECT_EQ(grade->Column(0).Caption, QStringLiteral("Banco"));
    EXPECT_EQ(grade->Column(7).Caption, QStringLiteral("CC Fornecedor"));
}

TEST_F(AbaDoTitulo, TheTabHandsTheScreenTheTitlesFavouredPartyAndObservation)
{
    aba->Titulo = [] {
        TituloDaModalidade t;
        t.sequencial = 1001;
        t.codigoFornecedor = 10;
        t.codigoFavorecido = 20;
        t.valor = t.valorAberto = t.valorAtualizado = t.valorLiquido = 1000;
        t.favorecido = {QStringLiteral("FORNECEDOR DEZ"), QStringLiteral("J"), QStringLiteral("11222333000181"), 20,
                        QStringLiteral("FAVORECIDO VINTE"), QStringLiteral("52998224725"), QStringLiteral("1"),
                        QStringLiteral("3064"), QStringLiteral("2"), QStringLiteral("222"), QStringLiteral("7")};
        t.observacaoPagfor = QStringLiteral("PAGAR ATE O MEIO DIA");
        return t;
    };
    aba->Abre();
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& form) {
        auto& tela = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(form);
        db::Query& q = aba->dados.Q_Titulo_Modalidade;
        q.FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).SetAsInteger(341);
        tela.DBEdit2Exit();
        q.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).SetAsString(QStringLiteral("01"));
        tela.MostraPaginaModalidade();
        // The favoured party's account, over the supplier's.
        EXPECT_EQ(q.FieldByName(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).AsString(), QStringLiteral("FAVORECIDO VINTE"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")).AsString(), QStringLiteral("222"));
        q.Cancel();
        tela.Close();
    });
    aba->Adiciona();
    EXPECT_TRUE(dialogs.Pending().isEmpty());
}

TEST_F(AbaDoTitulo, ForTheReturnAssistantTheScreenPostsAndAppliesWithoutItsOwnSave)
{
    Titulo(1001, 10, 1000);
    aba->utiliza_devolucao = 1;
    aba->Abre();
    dialogs.ExpectModal(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](ui::Form& form) {
        auto& tela = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(form);
        EXPECT_FALSE(tela.B_Novo->isEnabled());
        aba->dados.Q_Titulo_Modalidade.FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).SetAsInteger(341);
        aba->dados.Q_Titulo_Modalidade.FieldByName(QStringLiteral("VALOR")).SetAsFloat(1001);
        // The posting checks still run on this road.
        dialogs.ExpectMessage(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"));
        QTest::mouseClick(tela.B_Grava, Qt::LeftButton);
        EXPECT_EQ(aba->dados.Q_Titulo_Modalidade.State(), db::DataSetState::Insert);
        aba->dados.Q_Titulo_Modalidade.FieldByName(QStringLiteral("VALOR")).SetAsFloat(1000);
        QTest::mouseClick(tela.B_Grava, Qt::LeftButton);
    });
    aba->Adiciona();
    EXPECT_TRUE(TakeHandlerErrors().isEmpty());  // the refusal is a silent abort
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 1001")).AsFloat(), 1000);
}

} // namespace
} // namespace torka::modalidades
