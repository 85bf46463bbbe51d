// The bar codes of the bank tabs driven as the user drives them: on every paying bank's
// boleto page the boleto's bank left in its field gives the row its bar-code type, and a
// code typed or read by the reader is cut into the row; the bank exits an arrangement
// names run when the page shows; an account page's bank gives the row its name or is
// refused; the tax bar-code input shows each row's own code; the type fields, searches, clear
// buttons and the small defaults of the tabs.
#include "finance/treasury/CodigoBarraArrecadacao.h"
#include "finance/treasury/modalities/PaginasBanco.h"
#include "finance/treasury/modalities/SeletoresModalidade.h"

#include "TelaBancosFixture.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QTest>

#include <utility>

namespace torka::modalidades {
namespace {

// Bradesco's published boleto of 10,00 (the fixture's field map 7) and its digitable line.
const QString kBoleto = QStringLiteral("23794831200000010003021090189000000100521210");
const QString kLinha = QStringLiteral("23793021089018900000401005212103483120000001000");

class CodigoBarraAbas : public testing::TelaBancos {
public:
    // Entered, typed over and left by Tab, as the user does.
    static void Digita(QWidget* edit, const QString& texto)
    {
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &entra);
        if (auto* linha = qobject_cast<QLineEdit*>(edit))
            linha->selectAll();
        QTest::keyClicks(edit, texto);
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &sai);
    }
    ui::TabSheet* Aba() const { return tela->Tab(*tela->TabAtual()); }
    QWidget* BancoDaAba() const
    {
        return Aba()->findChild<QWidget*>(QStringLiteral("dbeBancoFornecedor_") + Aba()->objectName());
    }
    void LimpaCorte()
    {
        for (const char* c : {"ID_TIPO_CODBAR", "CODIGO_BANCO", "MOEDA", "FATOR_VENCIMENTO", "VALOR_DOCUMENTO", "CODIGO_BARRA_BOLETO"})
            Campo(c).Clear();
    }
};

// Every paying bank of the arrangement with the codes of its boleto page.
struct CasoBoleto {
    int banco;
    const char* leiaute;  // the paying bank's layout
    std::vector<const char*> codigos;
};

TEST_F(CodigoBarraAbas, EveryPayingBanksBoletoTakesItsBanksTypeAndIsCutTypedOrRead)
{
    const CasoBoleto casos[] = {
        {1, "CNAB 240", {"11", "30", "31"}},   {33, "CNAB 240", {"30", "31"}},
        {341, "CNAB 240", {"13", "19", "28", "30", "31"}}, {237, "CNAB 240", {"19", "30", "31"}},
        {356, "CNAB 240", {"11", "30", "31"}}, {409, "CNAB 240", {"30", "31"}},
        {745, "CNAB 240", {"081"}},            {399, "CNAB 240", {"30", "31"}},
        {41, "CNAB 240", {"20", "30", "31"}},  {422, "CNAB 240", {"CAB", "COB"}},
        {637, "CNAB 240", {"30", "31"}},       {756, "CNAB 240", {"30", "31"}},
        {237, "PAGFOR", {"31"}},
    };
    auto& t = Tela();
    for (const CasoBoleto& c : casos) {
        db->exec(QStringLiteral("UPDATE TORKA_FIN.BANCO SET LEIAUTE_PAGFOR = '%1' WHERE CODIGO_BANCO = 237").arg(QLatin1String(c.leiaute)));
        for (const char* codigo : c.codigos) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.banco).arg(QLatin1String(c.leiaute), QLatin1String(codigo)).toStdString());
            if (c.banco == 399) {
                NovaLinha(399, "");
                t.EscolheModalidadeDoSeletor(*SeletorDoBanco(399, QString()), QLatin1String(codigo) == QLatin1String("30") ? 6 : 7);
            } else
                NovaLinha(c.banco, codigo);
            ASSERT_EQ(Campo("MODALIDADE_PAGAMENTO").AsString(), QLatin1String(codigo));
            LimpaCorte();
            t.NovoCodBanco = 0;
            Digita(BancoDaAba(), QStringLiteral("237"));
            EXPECT_EQ(Campo("ID_TIPO_CODBAR").AsInteger(), 7) << "the boleto bank's default type";
            ui::Edit* entrada = t.EntradaCodBar();
            ASSERT_TRUE(entrada);
            entrada->SetText(kBoleto);
            QTest::keyClick(entrada, Qt::Key_Return);
            EXPECT_EQ(Campo("CODIGO_BANCO").AsString(), QStringLiteral("237"));
            EXPECT_EQ(Campo("FATOR_VENCIMENTO").AsString(), QStringLiteral("8312"));
            EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO").AsFloat(), 10);
            EXPECT_TRUE(t.Q_Grid.Active());
            // The reader's packet into the same entry, then Enter.
            for (const char* col : {"CODIGO_BANCO", "FATOR_VENCIMENTO", "VALOR_DOCUMENTO"})
                Campo(col).Clear();
            entrada->SetText(QString());
            t.CodigoLido(kBoleto);
            EXPECT_EQ(entrada->Text(), kBoleto);
            QTest::keyClick(entrada, Qt::Key_Return);
            EXPECT_EQ(Campo("CODIGO_BANCO").AsString(), QStringLiteral("237"));
            EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO").AsFloat(), 10);
            // Santander keeps the bar code itself.
            EXPECT_EQ(Campo("CODIGO_BARRA_BOLETO").AsString(), c.banco == 33 ? kBoleto : QString());
            dados->Q_Titulo_Modalidade.Cancel();
        }
    }
}

TEST_F(CodigoBarraAbas, SantanderStoresTheBarCodeOfATypedDigitableLine)
{
    auto& t = Tela();
    NovaLinha(33, "31");
    Digita(BancoDaAba(), QStringLiteral("237"));
    t.findChild<ui::RadioGroup*>(QStringLiteral("rgTipoLayoutSantander"))->SetItemIndex(1);
    Digita(t.EntradaCodBar(), kLinha);
    EXPECT_EQ(Campo("CODIGO_BARRA_BOLETO").AsString(), kBoleto);
    EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO").AsFloat(), 10);
    // A line whose digits fail is refused and stores nothing.
    LimpaCorte();
    Campo("ID_TIPO_CODBAR").SetAsInteger(7);
    t.EntradaCodBar()->SetText(QStringLiteral("23793021089018900000401005212103483120000001001"));
    dialogs.ExpectMessage(treasury::MsgDigitoGeral);
    EXPECT_THROW(t.SaidaCodBar(t.EntradaCodBar(), false), EAbort);
    EXPECT_TRUE(Campo("CODIGO_BARRA_BOLETO").IsNull());
}

// A new row whose supplier bank the title gave: the page's bank exits run as soon as the
// page shows, without the user touching the bank field.
TEST_F(CodigoBarraAbas, ThePagesBankExitsRunWhenThePageShows)
{
    db->exec(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                            "VALUES (9, 341, 'Boleto Itaú', 1)"));
    const struct {
        int banco;
        const char* boleto;
        const char* conta;
    } casos[] = {{756, "30", "01"}, {41, "31", "01"}, {637, "30", "01"}, {422, "COB", "CC"}};
    auto& t = Tela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        NovaLinha(c.banco, c.boleto);
        EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsInteger(), 341);
        EXPECT_EQ(Campo("ID_TIPO_CODBAR").AsInteger(), 9);
        dados->Q_Titulo_Modalidade.Cancel();
        NovaLinha(c.banco, c.conta);
        EXPECT_EQ(Campo("BANCO_CREDITO").AsString(), QStringLiteral("Itaú"));
        dados->Q_Titulo_Modalidade.Cancel();
    }
}

// Leaving an account page's supplier bank, by paying bank.
TEST_F(CodigoBarraAbas, AnAccountPagesBankGivesItsNameOrIsRefused)
{
    const struct {
        int banco;
        const char* codigo;
        const char* digitado;
        const char* nome;        // BANCO_CREDITO afterwards (nullptr: empty)
        bool recusa;
    } casos[] = {
        {756, "01", "237", "Bradesco", false}, {756, "01", "999", nullptr, true},
        {41, "03", "999", nullptr, true},      {637, "01", "999", nullptr, true},
        {422, "TED", "999", nullptr, true},    {422, "TED", "1", "Banco do Brasil", false},
        {1, "01", "999", nullptr, false},      {356, "01", "341", "Itaú", false},
        {341, "01", "237", "Bradesco", false},
    };
    Tela();
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.banco).arg(QLatin1String(c.codigo), QLatin1String(c.digitado)).toStdString());
        NovaLinha(c.banco, c.codigo);
        Campo("BANCO_CREDITO").SetAsString(QStringLiteral("antes"));
        if (c.recusa)
            dialogs.ExpectMessage(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"));
        Digita(BancoDaAba(), QLatin1String(c.digitado));
        EXPECT_EQ(Campo("BANCO_CREDITO").AsString(), c.nome ? QString::fromUtf8(c.nome) : QString());
        dados->Q_Titulo_Modalidade.Cancel();
    }
    // Banco do Brasil paying into its own bank uses no clearing chamber.
    NovaLinha(1, "01");
    Campo("CODIGO_COMPENSACAO").SetAsString(QStringLiteral("018"));
    Digita(BancoDaAba(), QStringLiteral("1"));
    EXPECT_EQ(Campo("BANCO_CREDITO").AsString(), QStringLiteral("Banco do Brasil"));
    EXPECT_TRUE(Campo("CODIGO_COMPENSACAO").IsNull());
}

// The tax bar-code input of each bank that has one: a second row starts empty and
// leaving its untouched input writes nothing; the first row shows its own code again.
TEST_F(CodigoBarraAbas, TheTaxBarCodeInputShowsEachRowsOwnCode)
{
    const QString codigo = QStringLiteral("83640000001331201380008128846271108013618155");
    auto& t = Tela();
    for (int banco : {237, 33, 756, 637, 41}) {
        SCOPED_TRACE(banco);
        NovaLinha(banco, "11");
        const QString nome = QStringLiteral("EdtCodBarra") + SufixoCodBarTributo(banco) + QStringLiteral("CtaTriComCodigoBarra");
        auto* entrada = Aba()->findChild<ui::Edit*>(nome);
        ASSERT_TRUE(entrada);
        Digita(entrada, codigo);
        EXPECT_EQ(Campo("CODIGO_BARRA_BOLETO").AsString(), codigo);
        EXPECT_DOUBLE_EQ(Campo("VALOR").AsFloat(), 133.12);
        Campo("DATA_VENCIMENTO_BOLETO").SetAsDateTime(DateTime::fromDate(2026, 12, 20));
        Campo("DATA_PAGAMENTO_BOLETO").SetAsDateTime(DateTime::fromDate(2026, 12, 20));
        // Kept in the payable's list as a stored row reads (its layout from its bank); the
        // posting rules are another test's.
        Campo("LEIAUTE_PAGFOR").SetAsString(t.leiaute_pagfor);
        const auto regras = std::exchange(dados->Q_Titulo_Modalidade.BeforePost, nullptr);
        dados->Q_Titulo_Modalidade.Post();
        dados->Q_Titulo_Modalidade.BeforePost = regras;
        const Variant primeira = Campo("ID_TITULO_PAGAR_MODALIDADE").Value();

        NovaLinha(banco, "11");
        entrada = Aba()->findChild<ui::Edit*>(nome);
        ASSERT_TRUE(entrada);
        EXPECT_EQ(entrada->Text(), QString()) << "a new row starts empty";
        Digita(entrada, QString());
        EXPECT_TRUE(Campo("CODIGO_BARRA_BOLETO").IsNull());
        EXPECT_TRUE(Campo("LINHA_DIGITAVEL_BLOCO1").IsNull());
        // A refused code typed in leaves nothing in the row.
        dialogs.ExpectMessage(treasury::MsgDigitoGeral);
        Digita(entrada, QStringLiteral("83650000001331201380008128846271108013618155"));
        EXPECT_TRUE(Campo("CODIGO_BARRA_BOLETO").IsNull());
        dados->Q_Titulo_Modalidade.Cancel();

        ASSERT_TRUE(dados->Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), primeira));
        dados->Q_Titulo_Modalidade.Edit();
        t.FormShowModalidade(&t);
        entrada = Aba()->findChild<ui::Edit*>(nome);
        ASSERT_TRUE(entrada);
        EXPECT_EQ(entrada->Text(), codigo) << "the stored row shows its code";
        Campo("VALOR").SetAsFloat(140);  // the user pays more than the code says
        Digita(entrada, codigo);  // left as it was: the value the user set stays
        EXPECT_DOUBLE_EQ(Campo("VALOR").AsFloat(), 140);
        dados->Q_Titulo_Modalidade.Cancel();
        dados->Q_Titulo_Modalidade.Delete();
    }
}

// The bar-code type of a boleto page: shown only there, it asks for the boleto bank first,
// describes only that bank's types, rebuilds the grid, and its search lists that bank's
// types; the supplier bank's search writes the bank and runs its exit.
TEST_F(CodigoBarraAbas, TheBarCodeTypeAndTheBankAreTypedOrSearchedOnTheBoletoPage)
{
    db->exec(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                            "VALUES (9, 341, 'Boleto Itaú', 1)"));
    auto& t = Tela();
    t.show();
    NovaLinha(1, "01");
    QWidget* tipo = Aba()->findChild<QWidget*>(QStringLiteral("dbtTipoCodBarBB"));
    ASSERT_TRUE(tipo);
    EXPECT_TRUE(tipo->isHidden()) << "an account page has no bar-code type";
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("31"));
    t.MostraPaginaModalidade();
    EXPECT_FALSE(tipo->isHidden());
    auto* descricao = Aba()->findChild<ui::Label*>(QStringLiteral("lblTipoCodBarBB"));
    ASSERT_TRUE(descricao);

    Campo("CODIGO_BANCO_FORNECEDOR").Clear();
    dialogs.ExpectMessage(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"));
    Digita(tipo, QStringLiteral("7"));
    // The boleto bank by its search: written, then its exit gives the default type.
    t.NovoCodBanco = 0;
    Pesquisa("Código", "237");
    Aba()->findChild<ui::SpeedButton*>(QStringLiteral("psqBancoBB1"))->click();
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsInteger(), 237);
    EXPECT_EQ(Campo("ID_TIPO_CODBAR").AsInteger(), 7);
    EXPECT_EQ(descricao->text(), QStringLiteral("Boleto"));
    EXPECT_TRUE(t.Q_Grid.Active());
    // Another bank's type typed by hand: no description, the grid rebuilt (empty map).
    Digita(tipo, QStringLiteral("9"));
    EXPECT_EQ(descricao->text(), QString());
    EXPECT_FALSE(t.Q_Grid.Active());
    // The search lists only the boleto bank's types; F3 opens it.
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal"), [](ui::Form& f) {
        auto& p = static_cast<forms::TF_PesquisaGlobal&>(f);
        p.B_Pesquisa->Click();
        EXPECT_EQ(p.Query.RecordCount(), 1);
        ASSERT_TRUE(p.Query.Locate(QStringLiteral("Código"), Variant(7)));
        p.B_OK->Click();
    });
    QTest::keyClick(tipo, Qt::Key_F3);
    EXPECT_EQ(Campo("ID_TIPO_CODBAR").AsInteger(), 7);
    EXPECT_EQ(descricao->text(), QStringLiteral("Boleto"));
    t.hide();
}

// The clear buttons: a free entry is emptied and focused; a tax page's code and blocks are
// emptied with their columns.
TEST_F(CodigoBarraAbas, TheClearButtonsEmptyTheEntriesAndTheirColumns)
{
    auto& t = Tela();
    t.show();
    for (const TabBanco& aba : TabsBanco()) {
        SCOPED_TRACE(aba.tab);
        auto* entrada = t.findChild<ui::Edit*>(QLatin1String(aba.entrada));
        auto* limpa = t.findChild<ui::SpeedButton*>(QLatin1String(aba.limpa));
        ASSERT_TRUE(entrada && limpa);
        entrada->SetText(kBoleto);
        limpa->click();
        EXPECT_EQ(entrada->Text(), QString());
    }
    const QString codigo = QStringLiteral("83640000001331201380008128846271108013618155");
    const struct {
        int banco;
        const char* codigo;
        const char* blocos;
    } casos[] = {{237, "SpeedButton27", "SpeedButton13"}, {33, "SpeedButton24", "SpeedButton28"}, {41, "SpeedButton39", nullptr},
                 {756, "SpeedButton30", "SpeedButton32"}, {637, "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        NovaLinha(c.banco, "11");
        auto* entrada = Aba()->findChild<ui::Edit*>(QStringLiteral("EdtCodBarra") + SufixoCodBarTributo(c.banco) +
                                                    QStringLiteral("CtaTriComCodigoBarra"));
        ASSERT_TRUE(entrada);
        Digita(entrada, codigo);
        ASSERT_EQ(Campo("LINHA_DIGITAVEL_BLOCO1").AsString(), QStringLiteral("836400000011"));
        if (c.blocos) {
            Aba()->findChild<ui::SpeedButton*>(QLatin1String(c.blocos))->click();
            EXPECT_TRUE(Campo("LINHA_DIGITAVEL_BOLETO").IsNull());
            EXPECT_TRUE(Campo("LINHA_DIGITAVEL_BLOCO1").IsNull());
            EXPECT_EQ(Aba()->findChild<ui::DBEdit*>(NomeBlocoCodBarTributo(c.banco, 4))->Text(), QString());
        }
        Aba()->findChild<ui::SpeedButton*>(QLatin1String(c.codigo))->click();
        EXPECT_TRUE(Campo("CODIGO_BARRA_BOLETO").IsNull());
        EXPECT_EQ(entrada->Text(), QString());
        dados->Q_Titulo_Modalidade.Cancel();
    }
    t.hide();
}

// Bradesco's own layout: its layout choice runs the boleto bank's exit when a bank is there;
// its favoured name makes the party "F"; HSBC completes the DOC purpose; Safra's boleto
// takes its document kind and occurrence when none is chosen.
TEST_F(CodigoBarraAbas, TheTabsSmallDefaults)
{
    db->exec(QStringLiteral("UPDATE TORKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'PAGFOR' WHERE CODIGO_BANCO = 237"));
    auto& t = Tela();
    NovaLinha(237, "31");
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsString(QStringLiteral("237"));
    Campo("ID_TIPO_CODBAR").Clear();
    t.NovoCodBanco = 0;
    t.findChild<ui::RadioGroup*>(QStringLiteral("rg_Linha_Barra"))->ClickItem(1);
    EXPECT_EQ(Campo("ID_TIPO_CODBAR").AsInteger(), 7);
    EXPECT_EQ(t.findChild<ui::Label*>(QStringLiteral("lblCodBar_TabBradesco"))->text(), QStringLiteral("Linha Digitável"));
    Campo("TIPO_PESSOA_FAVORECIDO").SetAsString(QStringLiteral("J"));
    Digita(Aba()->findChild<QWidget*>(QStringLiteral("dbeFavorecido_TabBradesco")), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(Campo("TIPO_PESSOA_FAVORECIDO").AsString(), QStringLiteral("F"));
    dados->Q_Titulo_Modalidade.Cancel();

    NovaLinha(399, "01");
    Campo("FINALIDADE_DOC").Clear();
    Digita(Aba()->findChild<QWidget*>(QStringLiteral("dbeCnpjCpf_TabHSBC")), QStringLiteral("52998224725"));
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), QStringLiteral("20"));
    Campo("FINALIDADE_DOC").SetAsString(QStringLiteral("01"));
    Digita(Aba()->findChild<QWidget*>(QStringLiteral("dbeCnpjCpf_TabHSBC")), QString());
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), QStringLiteral("01"));
    dados->Q_Titulo_Modalidade.Cancel();

    // A stored Safra boleto without them, being edited.
    db->exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = 422, MODALIDADE_PAGAMENTO = 'COB' "
                            "WHERE ID_TITULO_PAGAR_MODALIDADE = 502"));
    delete tela;
    Abre(1002, 20, 500);
    TF_Titulo_Pagar_Detalhe_Modalidade::DadosTitulo d;
    d.codigoFornecedor = 20;
    tela = ui::NewForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr, *dados, d);
    auto& s = *tela;
    ASSERT_TRUE(dados->Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Variant(502)));
    dados->Q_Titulo_Modalidade.Edit();
    s.FormShowModalidade(&s);
    EXPECT_TRUE(Campo("TIPO_DOCUMENTO").IsNull()) << "opening writes nothing";
    s.MostraPaginaModalidade();
    EXPECT_EQ(Campo("TIPO_DOCUMENTO").AsString(), QStringLiteral("OUT"));
    EXPECT_EQ(Campo("INDICATIVO_FORMA_PAGAMENTO").AsString(), QStringLiteral("01"));
    EXPECT_EQ(s.findChild<ui::RadioGroup*>(QStringLiteral("rgSafraTipoDocumentoTT"))->ItemIndex(), 5);
}

// A refused block of the digitable line: Bradesco, Santander and SICOOB keep the focus in the
// block left; Sofisa and Banrisul send a missing block 1 to the bar-code input and a wrong
// check digit to block 1.
TEST_F(CodigoBarraAbas, ARefusedBlockSendsTheFocusWhereItsBankSays)
{
    auto& t = Tela();
    t.show();
    for (int banco : {237, 33, 756, 637, 41}) {
        SCOPED_TRACE(banco);
        NovaLinha(banco, "11");
        ui::TabSheet* tab = Aba();
        AlternaEntradaCodBarra(tab, banco, QStringLiteral("L"), false);
        std::vector<ui::DBEdit*> blocos;
        for (int i = 1; i <= 4; ++i)
            blocos.push_back(tab->findChild<ui::DBEdit*>(NomeBlocoCodBarTributo(banco, i)));
        QWidget* codigo = tab->findChild<QWidget*>(QStringLiteral("EdtCodBarra") + SufixoCodBarTributo(banco) +
                                                   QStringLiteral("CtaTriComCodigoBarra"));
        const bool lista = banco == 637 || banco == 41;
        blocos[0]->SetText(QString());
        blocos[1]->SetText(QStringLiteral("331201380002"));
        dialogs.ExpectMessage(treasury::MsgBloco1Primeiro);
        EXPECT_THROW(t.BlocoTributoExit(banco, 2), EAbort);
        EXPECT_EQ(t.focusWidget(), lista ? codigo : static_cast<QWidget*>(blocos[1]));
        blocos[0]->SetText(QStringLiteral("836400000011"));
        blocos[1]->SetText(QStringLiteral("331201380003"));
        dialogs.ExpectMessage(treasury::MsgDigitoBloco);
        EXPECT_THROW(t.BlocoTributoExit(banco, 2), EAbort);
        EXPECT_EQ(t.focusWidget(), static_cast<QWidget*>(lista ? blocos[0] : blocos[1]));
        dados->Q_Titulo_Modalidade.Cancel();
    }
    t.hide();
}

} // namespace
} // namespace torka::modalidades
