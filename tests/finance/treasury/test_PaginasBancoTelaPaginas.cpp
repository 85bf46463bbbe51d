// The bank tabs' own pages of the modality screen offscreen: HSBC's selector arranges its
// pages, typing on the closed Bradesco or HSBC selector changes nothing, Bradesco's own layout
// and its DOC page, the look-up-list banks' indicator and tax fields, Safra's chamber chosen by
// the code, and the contributor and instalments of the tax pages.
#include "finance/treasury/CodigoBarraArrecadacao.h"
#include "finance/treasury/modalities/ArranjoModalidade.h"
#include "finance/treasury/modalities/PaginasBanco.h"
#include "finance/treasury/modalities/SeletoresModalidade.h"
#include "finance/treasury/modalities/TipoCodBarBanco.h"
#include "finance/treasury/modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/treasury/U_Banco.h"

#include "core/forms/C_PesquisaGlobal.h"

#include "TelaBancosFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/values/Exceptions.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QDir>
#include <QTest>
#include <QWheelEvent>

namespace torka::modalidades {
namespace {

using testing::TelaBancos;

TEST_F(TelaBancos, HsbcsSelectorArrangesItsPagesAndTakesItsBank)
{
    auto& t = Tela();
    NovaLinha(399, "");
    const SeletorModalidade& hsbc = *SeletorDoBanco(399, QString());
    auto* paginas = t.findChild<ui::PageControl*>(QStringLiteral("PageControl3"));
    ASSERT_TRUE(paginas);
    Campo("CODIGO_BANCO_FORNECEDOR").Clear();
    Campo("CODIGO_PARAMETRO_PAG_INSS").SetAsString(QStringLiteral("2100"));
    t.EscolheModalidadeDoSeletor(hsbc, 5);
    EXPECT_EQ(Campo("MODALIDADE_PAGAMENTO").AsString(), QStringLiteral("34"));
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), QStringLiteral("95"));
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsInteger(), 399);
    EXPECT_EQ(Campo("CODIGO_PARAMETRO_PAG_INSS").AsString(), QStringLiteral("2100"));  // the tax form keeps it
    EXPECT_FALSE(paginas->isHidden());
    EXPECT_EQ(paginas->ActivePage()->objectName(), QStringLiteral("TabSheet1"));
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("pnlCodigoPagamentoHSBC"))->isHidden());
    // (a radio group's buttons are named after it: "AdrockDBRadioGroup1" has a button "...12")
    EXPECT_FALSE(t.findChild<ui::RadioGroup*>(QStringLiteral("AdrockDBRadioGroup12"))->isEnabled());
    EXPECT_TRUE(t.findChild<QWidget*>(QStringLiteral("SpeedButton9")));
    t.EscolheModalidadeDoSeletor(hsbc, 1);
    EXPECT_TRUE(Campo("CODIGO_PARAMETRO_PAG_INSS").IsNull());
    EXPECT_TRUE(t.findChild<QWidget*>(QStringLiteral("pnlCodigoPagamentoHSBC"))->isHidden());
    EXPECT_TRUE(t.findChild<QWidget*>(QStringLiteral("dbeAgencia_TabHSBC"))->isEnabled());
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("dbeConta_TabHSBC"))->isEnabled());
    // Another bank's boleto: HSBC as the boleto's bank is taken back.
    t.EscolheModalidadeDoSeletor(hsbc, 7);
    EXPECT_TRUE(Campo("CODIGO_BANCO_FORNECEDOR").IsNull());
    EXPECT_EQ(paginas->ActivePage()->objectName(), QStringLiteral("TabSheet2"));
    EXPECT_EQ(paginas->tabText(1), QStringLiteral("Liquidação de Títulos em Carteira de Cobrança em outros Bancos"));
}

// Typing, the arrows and the wheel on the closed Bradesco or HSBC selector change neither
// the item nor the row; the dropped list still chooses. The other selectors keep Qt's
// keyboard choice.
TEST_F(TelaBancos, TypingInTheBradescoOrHsbcSelectorChangesNothing)
{
    std::vector<std::string> soDaLista;
    for (const SeletorModalidade& s : SeletoresModalidade())
        if (s.somenteLista)
            soDaLista.push_back(s.nome);
    EXPECT_EQ(soDaLista, (std::vector<std::string>{"DBComboBox1", "DBComboBox2"}));

    auto& t = Tela();
    t.show();
    NovaLinha(399, "01");
    ui::DBComboBox* hsbc = t.Seletor(QStringLiteral("DBComboBox2"));
    ASSERT_TRUE(hsbc);
    EXPECT_TRUE(hsbc->ChoiceFromListOnly());
    hsbc->SetItemIndex(0);
    const QString codigo = Campo("MODALIDADE_PAGAMENTO").AsString();
    hsbc->setFocus();
    QTest::keyClicks(hsbc, QStringLiteral("Liq"));
    QTest::keyClick(hsbc, Qt::Key_Down);
    QTest::keyClick(hsbc, Qt::Key_End);
    QWheelEvent roda(QPointF(5, 5), hsbc->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(hsbc, &roda);
    EXPECT_EQ(hsbc->ItemIndex(), 0);
    EXPECT_EQ(Campo("MODALIDADE_PAGAMENTO").AsString(), codigo);

    ui::DBComboBox* santander = t.Seletor(QStringLiteral("dbFormaLancamentoSantander"));
    ASSERT_TRUE(santander);
    EXPECT_FALSE(santander->ChoiceFromListOnly());
}

TEST_F(TelaBancos, BradescosOwnLayoutShowsItsDocAndDdaFields)
{
    db->exec(QStringLiteral("UPDATE TORKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237"));
    auto& t = Tela();
    NovaLinha(237, "07");
    auto* paginas = t.findChild<ui::PageControl*>(QStringLiteral("PageControl2"));
    ASSERT_TRUE(paginas);
    EXPECT_EQ(paginas->ActivePage()->objectName(), QStringLiteral("TabSheet_doc"));
    EXPECT_EQ(Campo("CAMPO_LIVRE").AsString(), QStringLiteral("C"));
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("AdrockDBDateTimeEdit4"))->isHidden());
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("DBEdit1"))->isEnabled());
    auto* tipoDoc = t.findChild<ui::RadioGroup*>(QStringLiteral("AdrockRadioGroup2"));
    ASSERT_TRUE(tipoDoc);
    EXPECT_EQ(tipoDoc->ItemIndex(), 0);  // "C (Outra Titularidade)" from the row
    NovaLinha(237, "08");
    EXPECT_TRUE(t.findChild<QWidget*>(QStringLiteral("DBEdit1"))->isEnabled());
    // DDA: the bar-code details only for another bank's title.
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsString(QStringLiteral("341"));
    NovaLinha(237, "30");
    EXPECT_EQ(paginas->ActivePage()->objectName(), QStringLiteral("TabDDA"));
    auto* dda = t.findChild<ui::DBEdit*>(QStringLiteral("DBEdit115"));
    ASSERT_TRUE(dda);
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("Panel14"))->isHidden());
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsString(QStringLiteral("237"));
    dda->OnExit(dda);
    EXPECT_TRUE(t.findChild<QWidget*>(QStringLiteral("Panel14"))->isHidden());
    EXPECT_EQ(Campo("BANCO_CREDITO").AsString(), QStringLiteral("Bradesco"));
    // Leaving the DOC page's choices completes what the file needs.
    NovaLinha(237, "03");
    Campo("FINALIDADE_DOC").Clear();
    Campo("TIPO_CONTA").SetAsString(QStringLiteral("2"));
    Campo("CAMPO_LIVRE").SetAsString(QStringLiteral("X"));
    auto sai = [&t](const char* nome) {
        auto* w = t.findChild<ui::RadioGroup*>(QLatin1String(nome));
        if (w) {
            w->OnExit(w);
            return;
        }
        auto* e = t.findChild<ui::DBEdit*>(QLatin1String(nome));
        ASSERT_TRUE(e) << nome;
        e->OnExit(e);
    };
    sai("AdrockRadioGroup2");
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), QStringLiteral("1"));
    sai("AdrockRadioGroup3");
    EXPECT_EQ(Campo("TIPO_CONTA").AsString(), QStringLiteral("01"));
    sai("AdrockDBDateTimeEdit4");
    EXPECT_EQ(Campo("CAMPO_LIVRE").AsString(), QStringLiteral("C"));
    Campo("CAMPO_LIVRE").SetAsString(QStringLiteral("D"));
    sai("AdrockDBDateTimeEdit4");
    EXPECT_EQ(Campo("CAMPO_LIVRE").AsString(), QStringLiteral("D"));
    // The cheque page's instruction.
    NovaLinha(237, "02");
    EXPECT_EQ(paginas->ActivePage()->objectName(), QStringLiteral("TabSheet_ChequeOp"));
    EXPECT_TRUE(t.findChild<ui::DBEdit*>(QStringLiteral("Edit1")));
}

// Bradesco's DOC page: "D (Mesma Titularidade)" shows the title's own purpose in place of
// the modality's, and a choice there goes into the title's row, not the modality's.
TEST_F(TelaBancos, BradescosDocToTheSameHolderTakesTheTitlesOwnPurpose)
{
    db->exec(QStringLiteral("UPDATE TORKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237"));
    db::Query doTituloQ(QStringLiteral("Data_Base"));
    doTituloQ.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_PAGAR, FINALIDADE_DOC FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1001"));
    doTituloQ.SetCachedUpdates(true);  // as the payables list's title, which the editor saves
    doTituloQ.Open();
    db::DataSource fonteTitulo(&doTituloQ);
    titulo.fonteTitulo = &fonteTitulo;
    auto& t = Tela();
    NovaLinha(237, "03");
    auto* daModalidade = t.findChild<ui::RadioGroup*>(QStringLiteral("AdrockRadioGroup3"));
    auto* doTitulo = t.findChild<ui::RadioGroup*>(QStringLiteral("AdrockRadioGroup4"));
    auto* tipoDoc = t.findChild<ui::RadioGroup*>(QStringLiteral("AdrockRadioGroup2"));
    ASSERT_TRUE(daModalidade && doTitulo && tipoDoc);
    EXPECT_EQ(doTitulo->Items(), (QStringList{QStringLiteral("Crédito em Conta Corrente"), QStringLiteral("DOC para Depósito Judicial")}));
    EXPECT_FALSE(daModalidade->isHidden());
    EXPECT_TRUE(doTitulo->isHidden());
    EXPECT_TRUE(doTitulo->isEnabled());

    tipoDoc->ClickItem(1);
    EXPECT_EQ(Campo("CAMPO_LIVRE").AsString(), QStringLiteral("D"));
    EXPECT_TRUE(daModalidade->isHidden());
    EXPECT_FALSE(doTitulo->isHidden());
    const QString daLinha = Campo("FINALIDADE_DOC").AsString();
    doTitulo->ClickItem(1);
    EXPECT_EQ(doTituloQ.FieldByName(QStringLiteral("FINALIDADE_DOC")).AsString(), QStringLiteral("12"));
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), daLinha) << "the modality's own purpose is untouched";
    const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!pasta.isEmpty()) {
        t.show();
        t.findChild<ui::PageControl*>(QStringLiteral("PageControl2"))->raise();
        Captura(t, QStringLiteral("bradesco_doc_mesma_titularidade.png"));
    }

    // The arrangement of another TED form keeps the same holder's purpose; "C" brings the
    // modality's back.
    NovaLinha(237, "08");
    EXPECT_FALSE(doTitulo->isHidden());
    tipoDoc->ClickItem(0);
    EXPECT_FALSE(daModalidade->isHidden());
    EXPECT_TRUE(doTitulo->isHidden());
    // The screen goes before the title's data source it is bound to.
    delete tela;
    tela = nullptr;
}

// The look-up-list banks' account pages carry the payment-form indicator (Safra its
// occurrence and document kind, which the arrangement chooses), and their tax pages the
// exercise, the reference and the payment code with its search and description.
TEST_F(TelaBancos, TheListBanksPagesCarryTheIndicatorAndTheTaxFields)
{
    db->exec(QStringLiteral("INSERT INTO TORKA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) "
                            "VALUES (9, 2100, 'Empresas em Geral - CNPJ')"));
    auto& t = Tela();
    t.show();
    for (const char* n : {"rgpBanrisulIndicativoFormaPagamento", "rgpSofisaIndicativoFormaPagamento", "rgSicoobIndicativoFormaPagamento"}) {
        auto* rg = t.findChild<ui::RadioGroup*>(QLatin1String(n));
        ASSERT_TRUE(rg) << n;
        EXPECT_EQ(rg->Values, (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")})) << n;
    }
    NovaLinha(756, "03");
    t.findChild<ui::RadioGroup*>(QStringLiteral("rgSicoobIndicativoFormaPagamento"))->ClickItem(2);
    EXPECT_EQ(Campo("INDICATIVO_FORMA_PAGAMENTO").AsString(), QStringLiteral("03"));

    NovaLinha(422, "DOC");
    auto* documento = t.findChild<ui::RadioGroup*>(QStringLiteral("rgSafraTipoDocumento"));
    auto* ocorrencia = t.findChild<ui::RadioGroup*>(QStringLiteral("rgSafraCodigoOcorrencia"));
    ASSERT_TRUE(documento && ocorrencia);
    EXPECT_EQ(documento->ItemIndex(), 5);
    EXPECT_EQ(Campo("TIPO_DOCUMENTO").AsString(), QStringLiteral("OUT"));
    EXPECT_EQ(ocorrencia->ItemIndex(), 0);
    ocorrencia->ClickItem(3);
    EXPECT_EQ(Campo("INDICATIVO_FORMA_PAGAMENTO").AsString(), QStringLiteral("04"));
    EXPECT_TRUE(t.findChild<ui::RadioGroup*>(QStringLiteral("rgSafraCodigoOcorrenciaTT")));
    Captura(t, QStringLiteral("safra_doc.png"));

    NovaLinha(637, "16");
    for (const char* n : {"edtExercicioSofisa", "edtSofisaTributoNumeroReferencia", "edtSofisaTributoCodPagamento",
                          "ettSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento"}) {
        QWidget* w = t.findChild<QWidget*>(QLatin1String(n));
        ASSERT_TRUE(w) << n;
        EXPECT_TRUE(w->isVisible()) << n;
    }
    EXPECT_EQ(t.findChild<ui::DBEdit*>(QStringLiteral("edtExercicioSofisa"))->MaxLength(), 8);
    Campo("CODIGO_PARAMETRO_PAG_INSS").SetAsString(QStringLiteral("2100"));
    auto* codigo = t.findChild<ui::DBEdit*>(QStringLiteral("edtSofisaTributoCodPagamento"));
    codigo->OnExit(codigo);
    EXPECT_EQ(Campo("DESCRICAO_PARAMETRO_PAG_INSS").AsString(), QStringLiteral("Empresas em Geral - CNPJ"));
    EXPECT_EQ(Campo("ID_PARAMETRO_PAGAMENTO_INSS").AsInteger(), 9);
    Captura(t, QStringLiteral("sofisa_tributo.png"));
    NovaLinha(637, "17");
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("edtSofisaTributoNumeroReferencia"))->isVisible());
    EXPECT_TRUE(t.findChild<QWidget*>(QStringLiteral("edtExercicioSofisa"))->isVisible());
    for (const char* n : {"DBEditExercicioSicoob", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "edtExercicioBanrisul",
                          "btnBanrisulTributoCodPagamento"})
        EXPECT_TRUE(t.findChild<QWidget*>(QLatin1String(n))) << n;
    t.hide();
}

// Safra's account page chooses its clearing chamber by the code, into the row: a new row
// of each code, the same row changed from one code to another, and a stored row opened
// (which keeps what it has).
TEST_F(TelaBancos, SafrasChamberIsChosenByTheCodeIntoTheRow)
{
    auto& t = Tela();
    t.show();
    auto* camara = t.findChild<ui::RadioGroup*>(QStringLiteral("rgpSafraCamaraCompensacao"));
    ASSERT_TRUE(camara);
    const struct {
        const char* codigo;
        int item;
        const char* valor;
    } casos[] = {{"DOC", 0, "01"}, {"TED", 1, "02"}, {"CC", 2, "03"}};
    for (const auto& caso : casos) {
        NovaLinha(422, caso.codigo);
        EXPECT_EQ(Campo("CODIGO_COMPENSACAO").AsString(), QLatin1String(caso.valor)) << caso.codigo;
        EXPECT_EQ(camara->ItemIndex(), caso.item) << caso.codigo;
        EXPECT_FALSE(camara->isEnabled()) << caso.codigo;
    }
    // The row being entered changes its code: the chamber follows it.
    Campo("MODALIDADE_PAGAMENTO").SetAsString(QStringLiteral("DOC"));
    t.MostraPaginaModalidade();
    EXPECT_EQ(Campo("CODIGO_COMPENSACAO").AsString(), QStringLiteral("01"));
    // A cheque has no chamber: nothing is chosen.
    NovaLinha(422, "CHQ");
    EXPECT_TRUE(Campo("CODIGO_COMPENSACAO").IsNull());
    t.hide();
    delete tela;
    tela = nullptr;

    // A stored TED row whose chamber reads DOC opens as it is stored.
    db->exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = 'TED', CODIGO_BANCO_MODALIDADE = 422, "
                            "CODIGO_COMPENSACAO = '01' WHERE ID_TITULO_PAGAR_MODALIDADE = 502"));
    Abre(1002, 20, 500);
    TF_Titulo_Pagar_Detalhe_Modalidade::DadosTitulo d;
    d.codigoFornecedor = 20;
    tela = ui::NewForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr, *dados, d);
    ASSERT_TRUE(dados->Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Variant(502)));
    dados->Q_Titulo_Modalidade.Edit();
    tela->FormShowModalidade(tela);
    EXPECT_EQ(Campo("CODIGO_COMPENSACAO").AsString(), QStringLiteral("01"));
    EXPECT_FALSE(dados->Q_Titulo_Modalidade.Modified());
}

// Every tax and vehicle-tax page takes the contributor the payment file writes: its kind
// in the bank's coding (CNPJ "1" and CPF "2", or the other way round), its identification
// and its name in upper case.
TEST_F(TelaBancos, EveryTaxPageTakesItsContributor)
{
    struct Caso {
        int banco;
        const char* leiaute;  // Bradesco's payment layout
        const char* codigo;
        const char* pagina;
        const char* cnpj;
        const char* cpf;
    };
    const Caso casos[] = {
        {1, nullptr, "16", "TabTributoBB", "1", "2"},          {356, nullptr, "17", "TabTributoReal", "1", "2"},
        {356, nullptr, "25", "TabIpvaReal", "1", "2"},         {341, nullptr, "16", "TabTributoItau", "2", "1"},
        {341, nullptr, "25", "TabIpvaItau", "1", "2"},         {33, nullptr, "17", "TabTributoSantander", "2", "1"},
        {33, nullptr, "25", "TabIpvaSantander", "1", "2"},     {237, "CNAB 240", "16", "TabTributoBradesco", "1", "2"},
        {237, "CNAB 240", "25", "TabIpvaBradeco", "1", "2"},   {409, nullptr, "06", "TabTributoUnb", "2", "1"},
        {756, nullptr, "17", "TbSTributoSicoob", "2", "1"},   {637, nullptr, "16", "tabSofisaTributo", "2", "1"},
        {41, nullptr, "18", "tabBanrisulTributo", "2", "1"},
    };
    auto& t = Tela();
    t.show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pagina);
        if (c.leiaute)
            db->exec(QStringLiteral("UPDATE TORKA_FIN.BANCO SET LEIAUTE_PAGFOR = '%1' WHERE CODIGO_BANCO = %2").arg(QLatin1String(c.leiaute)).arg(c.banco));
        NovaLinha(c.banco, c.codigo);
        const QString sufixo = QLatin1Char('_') + QLatin1String(c.pagina);
        auto* tipo = t.findChild<ui::DBRadioGroup*>(QStringLiteral("rgTipoContribuinte") + sufixo);
        auto* id = t.findChild<ui::DBEdit*>(QStringLiteral("dbeIdContribuinte") + sufixo);
        auto* nome = t.findChild<ui::DBEdit*>(QStringLiteral("dbeNomeContribuinte") + sufixo);
        ASSERT_TRUE(tipo && id && nome);
        EXPECT_TRUE(tipo->isVisible() && id->isVisible() && nome->isVisible()) << "a página do código mostra o contribuinte";
        EXPECT_EQ(tipo->Items().value(0), QStringLiteral("CNPJ"));
        EXPECT_EQ(tipo->Values.mid(0, 2), (QStringList{QLatin1String(c.cnpj), QLatin1String(c.cpf)}));
        EXPECT_EQ(tipo->Values.size(), 8);
        tipo->ClickItem(1);
        EXPECT_EQ(Campo("TIPO_CONTRIBUINTE").AsString(), QLatin1String(c.cpf));
        tipo->ClickItem(0);
        EXPECT_EQ(Campo("TIPO_CONTRIBUINTE").AsString(), QLatin1String(c.cnpj));
        // Inside the page, not over its other fields.
        const QRect pagina = tipo->parentWidget()->rect();
        for (QWidget* w : {static_cast<QWidget*>(tipo), static_cast<QWidget*>(id), static_cast<QWidget*>(nome)})
            EXPECT_TRUE(pagina.contains(w->geometry())) << w->objectName().toStdString();
        for (QWidget* w : tipo->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w != tipo && w != id && w != nome && !w->objectName().contains(QLatin1String("Contribuinte")) && w->isVisible())
                for (QWidget* novo : {static_cast<QWidget*>(tipo), static_cast<QWidget*>(id), static_cast<QWidget*>(nome)})
                    EXPECT_FALSE(novo->geometry().intersects(w->geometry()))
                        << novo->objectName().toStdString() << " sobre " << w->objectName().toStdString();
        // Typed as the user does: entered, typed and left by Tab.
        const auto digita = [](QWidget* edit, const QString& texto) {
            QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(edit, &entra);
            QTest::keyClicks(edit, texto);
            QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(edit, &sai);
        };
        digita(id, QStringLiteral("11444777000161"));
        digita(nome, QStringLiteral("Frigorifico Demo Ltda"));
        EXPECT_EQ(Campo("ID_CONTRIBUINTE").AsString(), QStringLiteral("11444777000161"));
        EXPECT_EQ(Campo("NOME_CONTRIBUINTE").AsString(), QStringLiteral("FRIGORIFICO DEMO LTDA"));
        Captura(t, QLatin1String(c.pagina) + QStringLiteral("_contribuinte.png"));
        dados->Q_Titulo_Modalidade.Cancel();
    }
    t.hide();
}

TEST_F(TelaBancos, TheVehicleTaxPagesOfferTheirInstalments)
{
    auto& t = Tela();
    NovaLinha(341, "25");
    auto* itau = t.findChild<ui::RadioGroup*>(QStringLiteral("rgParcelaIpvaItau"));
    ASSERT_TRUE(itau);
    EXPECT_EQ(itau->Items().size(), 9);
    EXPECT_EQ(itau->Values.last(), QStringLiteral("0"));
    itau->ClickItem(2);
    EXPECT_EQ(Campo("NUMERO_PARCELA_NOTIFICACAO").AsString(), QStringLiteral("3"));
    NovaLinha(356, "27");
    EXPECT_EQ(t.findChild<ui::RadioGroup*>(QStringLiteral("rgParcelaIpvaReal"))->Items().size(), 8);
    EXPECT_TRUE(t.findChild<QWidget*>(QStringLiteral("pnlParcelaIpvaReal"))->isHidden());
    NovaLinha(356, "25");
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("pnlParcelaIpvaReal"))->isHidden());
    EXPECT_TRUE(t.findChild<ui::DBEdit*>(QStringLiteral("dbeNovoRenavamSantander")));
}

} // namespace
} // namespace torka::modalidades
