// The bank tabs of the modality screen offscreen: the sub-page and panels each code
// shows agree with the arrangement table; a stored row opens without writes and an
// insert-only default of a selector is not written over it; a PIX chamber for a
// modality that is not PIX is taken back and the Safra chamber leaves Banrisul's
// controls alone; a wrong or short bar code is refused on every tab, on leaving and on
// Enter alike.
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

TEST_F(TelaBancos, TheScreenShowsThePageAndPanelsOfTheArrangement)
{
    const struct {
        int banco;
        const char* codigo;
    } casos[] = {{1, "16"}, {1, "31"}, {1, "02"}, {33, "03"}, {33, "11"}, {33, "25"}, {356, "22"}, {409, "07"},
                 {745, "073"}, {41, "45"}, {41, "17"}, {637, "47"}, {422, "CHQ"}, {237, "45"}, {341, "22"},
                 {756, "31"}, {637, "16"}, {41, "11"}, {422, "COB"}};
    auto& t = Tela();
    for (const auto& c : casos) {
        NovaLinha(c.banco, c.codigo);
        ContextoArranjo ctx;
        ctx.banco = c.banco;
        ctx.codigo = QLatin1String(c.codigo);
        ctx.leiaute = t.leiaute_pagfor;
        ctx.estado = EstadoLinha::Insercao;
        const Arranjo a = ArranjaModalidade(ctx);
        ui::TabSheet* tab = t.Tab(*t.TabAtual());
        auto* paginas = tab->findChild<ui::PageControl*>(a.controlePaginas);
        ASSERT_TRUE(paginas) << c.banco;
        auto* pagina = tab->findChild<ui::TabSheet*>(a.pagina);
        ASSERT_TRUE(pagina) << c.banco << " " << c.codigo;
        EXPECT_TRUE(pagina->TabVisible()) << c.banco << " " << c.codigo;
        if (a.ativa)
            EXPECT_EQ(paginas->ActivePage(), pagina) << c.banco << " " << c.codigo;
        if (a.ocultaOutras)
            for (int i = 0; i < paginas->PageCount(); ++i)
                if (paginas->Pages(i) != pagina && !a.abasVisiveis.contains(paginas->Pages(i)->objectName()))
                    EXPECT_FALSE(paginas->Pages(i)->TabVisible()) << c.banco << " " << c.codigo << " " << qPrintable(paginas->Pages(i)->objectName());
        int conferidos = 0;
        for (const auto& [nome, visivel] : a.visivel)
            if (auto* w = tab->findChild<QWidget*>(nome)) {
                EXPECT_EQ(!w->isHidden(), visivel) << c.banco << " " << c.codigo << " " << qPrintable(nome);
                ++conferidos;
            }
        EXPECT_TRUE(a.visivel.empty() || conferidos > 0) << c.banco << " " << c.codigo;
    }
    // The Itaú tax page shows its exercise label and the payment code panel for "16".
    NovaLinha(341, "16");
    EXPECT_EQ(t.findChild<ui::Label*>(QStringLiteral("lblExercicioItau"))->text(), QStringLiteral("Exercício (DDMMAAAA)"));
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("pnlCodigoPagamento"))->isHidden());
    EXPECT_TRUE(t.findChild<ui::RadioGroup*>(QStringLiteral("rgTipoServicoItau"))->ItemEnabled(3));
    EXPECT_FALSE(t.findChild<ui::RadioGroup*>(QStringLiteral("rgTipoServicoItau"))->ItemEnabled(0));
}

TEST_F(TelaBancos, AStoredRowOpensWithoutWritesAndInsertDefaultsStayOff)
{
    db->exec(QStringLiteral("UPDATE TORKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = '17', CODIGO_BANCO_MODALIDADE = 1, "
                            "DESCRICAO_MODALIDADE = 'Tributo - GPS (Guia da Previdência Social)', CODIGO_PARAMETRO_PAG_INSS = 2100, "
                            "FINALIDADE_DOC = '20', CODIGO_RECEITA_TRIBUTO = '1234' WHERE ID_TITULO_PAGAR_MODALIDADE = 502"));
    Abre(1002, 20, 500);
    TF_Titulo_Pagar_Detalhe_Modalidade::DadosTitulo d;
    d.codigoFornecedor = 20;
    tela = ui::NewForm<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr, *dados, d);
    auto& t = *tela;
    ASSERT_TRUE(dados->Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Variant(502)));
    dados->Q_Titulo_Modalidade.Edit();
    t.FormShowModalidade(&t);
    // The GPS code and the service are as stored.
    EXPECT_EQ(Campo("CODIGO_PARAMETRO_PAG_INSS").AsInteger(), 2100);
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), QStringLiteral("20"));
    EXPECT_TRUE(t.findChild<ui::TabSheet*>(QStringLiteral("TabTributoBB"))->TabVisible());
    // Choosing "DARF Simples" again on the stored row: the code and the cleared payment
    // code, not the revenue code and the service that only a new row gets.
    ui::DBComboBox* seletor = t.Seletor(QStringLiteral("dbFormaLancamento"));
    ASSERT_TRUE(seletor);
    seletor->SetItemIndex(11);
    t.EscolheModalidadeDoSeletor(*SeletorDoBanco(1, QString()), 11);
    EXPECT_EQ(Campo("MODALIDADE_PAGAMENTO").AsString(), QStringLiteral("18"));
    EXPECT_TRUE(Campo("CODIGO_PARAMETRO_PAG_INSS").IsNull());
    EXPECT_EQ(Campo("CODIGO_RECEITA_TRIBUTO").AsString(), QStringLiteral("1234"));
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), QStringLiteral("20"));
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("pnlReceitaTributoBB"))->isHidden());
}

TEST_F(TelaBancos, APixChamberIsTakenBackOffPixAndEachChamberWorksOnItsOwnTab)
{
    auto& t = Tela();
    NovaLinha(41, "41");
    EXPECT_EQ(Campo("CODIGO_COMPENSACAO").AsString(), QStringLiteral("018"));
    auto* camara = t.findChild<ui::RadioGroup*>(QStringLiteral("rgpBanrisulCamaraCompensacao"));
    ASSERT_TRUE(camara);
    camara->setEnabled(true);
    camara->SetItemIndex(2);
    dialogs.ExpectMessage(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""));
    EXPECT_THROW(t.rgpBanrisulCamaraCompensacaoClick(), EAbort);
    EXPECT_NE(Campo("CODIGO_COMPENSACAO").AsString(), QStringLiteral("009"));
    EXPECT_EQ(camara->ItemIndex(), -1);
    auto* tipoChave = t.findChild<ui::RadioGroup*>(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
    ASSERT_TRUE(tipoChave);
    EXPECT_FALSE(tipoChave->isEnabled());

    // For "45" the PIX chamber stands and the key fields open.
    NovaLinha(41, "45");
    EXPECT_EQ(Campo("CODIGO_COMPENSACAO").AsString(), QStringLiteral("009"));
    EXPECT_TRUE(tipoChave->isEnabled());
    // The supplier's e-mail key: the payee account is not typed; "Dados Bancários" opens it.
    EXPECT_EQ(Campo("TIPO_CHAVE").AsString(), QStringLiteral("02"));
    auto* agencia = t.findChild<QWidget*>(QStringLiteral("dbeAgencia_tabBanrisul"));
    EXPECT_FALSE(agencia->isEnabled());
    tipoChave->SetItemIndex(4);
    t.ckb_Banrisul_tipo_chave_pixClick();
    EXPECT_TRUE(agencia->isEnabled());
    EXPECT_EQ(Campo("TIPO_CHAVE").AsString(), QStringLiteral("02"));  // the click itself writes nothing
    // Safra's chamber click leaves Banrisul's PIX controls as they are.
    t.rgpSafraCamaraCompensacaoClick();
    EXPECT_TRUE(tipoChave->isEnabled());
}

TEST_F(TelaBancos, AWrongOrShortBarCodeIsRefusedOnEveryTabOnLeavingAndOnEnter)
{
    const QString certo = QStringLiteral("23794831200000010003021090189000000100521210");
    const struct {
        QString texto;
        int leiaute;
        const char* mensagem;
    } errados[] = {
        {certo.left(43), 0, "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
        {certo + QStringLiteral("1"), 0, "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"},
        {QStringLiteral("23795831200000010003021090189000000100521210"), 0,
         "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!"},
        {QStringLiteral("2379302108901890000040100521210348312000000100"), 1, "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"},
        {QStringLiteral("23793021099018900000401005212103483120000001000"), 1,
         "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"},
    };
    auto& t = Tela();
    for (const TabBanco& b : TabsBanco()) {
        if (b.cnab240 == 0)
            db->exec(QStringLiteral("UPDATE TORKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237"));
        NovaLinha(b.banco, "01");  // not a boleto code: the entry is checked all the same
        db->exec(QStringLiteral("UPDATE TORKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
        ASSERT_EQ(t.TabAtual(), &b) << b.tab;
        Campo("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
        ui::Edit* entrada = t.EntradaCodBar();
        ASSERT_TRUE(entrada) << b.tab;
        for (const auto& e : errados) {
            t.LeiauteCodBar()->SetItemIndex(e.leiaute);
            entrada->SetText(e.texto);
            dialogs.ExpectMessage(QString::fromUtf8(e.mensagem));
            EXPECT_THROW(t.SaidaCodBar(entrada, false), EAbort) << b.tab;
            dialogs.ExpectMessage(QString::fromUtf8(e.mensagem));
            int enter = Qt::Key_Return;
            EXPECT_THROW(entrada->OnKeyDown(entrada, enter, Qt::NoModifier), EAbort) << b.tab;
        }
        t.LeiauteCodBar()->SetItemIndex(0);
        entrada->SetText(certo);
        EXPECT_TRUE(t.SaidaCodBar(entrada, false)) << b.tab;
        entrada->SetText(QString());
    }
}

TEST_F(TelaBancos, ANewRowKeepsTheSuppliersFavouredDataOnlyWhereTheTabShowsThem)
{
    Tela();
    NovaLinha(1, "01");
    EXPECT_EQ(Campo("RAZAO_SOCIAL_FAVORECIDO").AsString(), QStringLiteral("FORNECEDOR DEZ"));
    EXPECT_EQ(Campo("CNPJ_CPF_FAVORECIDO").AsString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(Campo("TIPO_PESSOA_FAVORECIDO").AsString(), QStringLiteral("J"));
    // A Banco do Brasil tax form has no place for either.
    NovaLinha(1, "16");
    EXPECT_TRUE(Campo("RAZAO_SOCIAL_FAVORECIDO").IsNull());
    EXPECT_TRUE(Campo("CNPJ_CPF_FAVORECIDO").IsNull());
    // Itaú's tax page shows the name but not the document.
    NovaLinha(341, "17");
    EXPECT_TRUE(Campo("CNPJ_CPF_FAVORECIDO").IsNull());
}

TEST_F(TelaBancos, TheTaxBarCodePageTakesACollectionCodeIntoTheRow)
{
    auto& t = Tela();
    NovaLinha(33, "11");
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), QStringLiteral("98"));
    auto* codigo = t.findChild<ui::Edit*>(QStringLiteral("EdtCodBarraSantanderCtaTriComCodigoBarra"));
    auto* bloco1 = t.findChild<ui::DBEdit*>(QStringLiteral("EdtLinDig1SantanderCtaTriComCodigoBarra"));
    ASSERT_TRUE(codigo && bloco1);
    EXPECT_FALSE(codigo->isReadOnly());  // entry mode "B"
    EXPECT_TRUE(bloco1->ReadOnly());
    codigo->SetText(QStringLiteral("83640000001331201380008128846271108013618155"));
    int enter = Qt::Key_Return;
    codigo->OnKeyDown(codigo, enter, Qt::NoModifier);
    EXPECT_EQ(Campo("LINHA_DIGITAVEL_BOLETO").AsString(), QStringLiteral("836400000011331201380002812884627116080136181551"));
    EXPECT_DOUBLE_EQ(Campo("VALOR").AsFloat(), 133.12);
    EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO").AsFloat(), 133.12);
    // A wrong general digit is refused and the row keeps the code it had.
    codigo->SetText(QStringLiteral("83650000001331201380008128846271108013618155"));
    dialogs.ExpectMessage(treasury::MsgDigitoGeral);
    EXPECT_THROW(t.CodBarTributoExit(33), EAbort);
    EXPECT_EQ(Campo("CODIGO_BARRA_BOLETO").AsString(), QStringLiteral("83640000001331201380008128846271108013618155"));
    // A letter or another script's digit, and a value identifier the layout does not define
    // (digits that fit modulo 11), are refused the same way.
    const std::pair<QString, QString> recusados[] = {
        {QStringLiteral("8364000000133120138000812884627110801361815A"), treasury::MsgNaoNumerico},
        {QStringLiteral("836400000013312013800081288462711080136181\u0665\u0665"), treasury::MsgNaoNumerico},
        {QStringLiteral("83540000001331201380008128846271108013618155"), treasury::MsgIdentificadorValor},
    };
    for (const auto& [texto, mensagem] : recusados) {
        codigo->SetText(texto);
        dialogs.ExpectMessage(mensagem);
        EXPECT_THROW(t.CodBarTributoExit(33), EAbort);
        EXPECT_EQ(Campo("CODIGO_BARRA_BOLETO").AsString(), QStringLiteral("83640000001331201380008128846271108013618155"));
    }

    // By the blocks of its digitable line: each block checked as it is left, the whole
    // line gives the code.
    Campo("CODIGO_BARRA_BOLETO").Clear();
    codigo->SetText(QString());
    ui::TabSheet* tab = t.Tab(*t.TabAtual());
    AlternaEntradaCodBarra(tab, 33, QStringLiteral("L"), false);
    EXPECT_TRUE(codigo->isReadOnly());
    const QString blocos[] = {"836400000011", "331201380002", "812884627116", "080136181551"};
    std::vector<ui::DBEdit*> edits;
    for (int i = 1; i <= 4; ++i)
        edits.push_back(t.findChild<ui::DBEdit*>(NomeBlocoCodBarTributo(33, i)));
    edits[0]->SetText(QString());
    edits[1]->SetText(QStringLiteral("331201380003"));  // wrong block digit
    dialogs.ExpectMessage(treasury::MsgBloco1Primeiro);
    EXPECT_THROW(t.BlocoTributoExit(33, 2), EAbort);
    edits[0]->SetText(blocos[0]);
    dialogs.ExpectMessage(treasury::MsgDigitoBloco);
    EXPECT_THROW(t.BlocoTributoExit(33, 2), EAbort);
    edits[1]->SetText(QStringLiteral("3312013800"));
    dialogs.ExpectMessage(treasury::MsgBlocoTamanho);
    EXPECT_THROW(t.BlocoTributoExit(33, 2), EAbort);
    edits[1]->SetText(QStringLiteral("33120138000\uFF12"));
    dialogs.ExpectMessage(treasury::MsgNaoNumerico);
    EXPECT_THROW(t.BlocoTributoExit(33, 2), EAbort);
    edits[0]->SetText(QStringLiteral("835400000011"));
    edits[1]->SetText(blocos[1]);
    dialogs.ExpectMessage(treasury::MsgIdentificadorValor);
    EXPECT_THROW(t.BlocoTributoExit(33, 2), EAbort);
    for (int i = 0; i < 4; ++i)
        edits[size_t(i)]->SetText(blocos[i]);
    t.BlocoTributoExit(33, 4);
    EXPECT_EQ(Campo("CODIGO_BARRA_BOLETO").AsString(), QStringLiteral("83640000001331201380008128846271108013618155"));
    EXPECT_TRUE(codigo->isReadOnly());  // still entered by the blocks
}

// The tax bar-code page of each of the five banks that have it: the code typed there fills the
// line, its blocks and the value (Santander also the document value, the others not), through
// that page's own inputs only; a wrong general digit is refused and changes nothing.
TEST_F(TelaBancos, EachBanksTaxBarCodePageTakesTheCodeIntoTheRow)
{
    const QString certo = QStringLiteral("83640000001331201380008128846271108013618155");
    const QString linha = QStringLiteral("836400000011331201380002812884627116080136181551");
    auto& t = Tela();
    for (int banco : {237, 33, 756, 637, 41}) {
        SCOPED_TRACE(banco);
        NovaLinha(banco, "11");
        const QString nome = QStringLiteral("EdtCodBarra") + SufixoCodBarTributo(banco) + QStringLiteral("CtaTriComCodigoBarra");
        ui::TabSheet* tab = t.Tab(*t.TabAtual());
        auto* codigo = tab->findChild<ui::Edit*>(nome);
        ASSERT_TRUE(codigo);
        EXPECT_FALSE(codigo->isReadOnly()) << "by bar code when the page opens";
        for (int outro : {237, 33, 756, 637, 41})
            if (outro != banco)
                EXPECT_FALSE(tab->findChild<ui::Edit*>(QStringLiteral("EdtCodBarra") + SufixoCodBarTributo(outro) +
                                                       QStringLiteral("CtaTriComCodigoBarra")))
                    << "the tab has only its own bank's page";
        Campo("VALOR_DOCUMENTO").SetAsFloat(7);
        codigo->SetText(QStringLiteral("83650000001331201380008128846271108013618155"));
        dialogs.ExpectMessage(treasury::MsgDigitoGeral);
        EXPECT_THROW(t.CodBarTributoExit(banco), EAbort);
        EXPECT_TRUE(Campo("CODIGO_BARRA_BOLETO").IsNull());
        EXPECT_TRUE(Campo("LINHA_DIGITAVEL_BOLETO").IsNull());
        codigo->SetText(certo);
        t.CodBarTributoExit(banco);
        EXPECT_EQ(Campo("CODIGO_BARRA_BOLETO").AsString(), certo);
        EXPECT_EQ(Campo("LINHA_DIGITAVEL_BOLETO").AsString(), linha);
        EXPECT_EQ(Campo("LINHA_DIGITAVEL_BLOCO3").AsString(), linha.mid(24, 12));
        EXPECT_DOUBLE_EQ(Campo("VALOR").AsFloat(), 133.12);
        EXPECT_DOUBLE_EQ(Campo("VALOR_DOCUMENTO").AsFloat(), banco == 33 ? 133.12 : 7.0);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(tab->findChild<ui::DBEdit*>(NomeBlocoCodBarTributo(banco, i))->Text(), linha.mid((i - 1) * 12, 12)) << i;
        dados->Q_Titulo_Modalidade.Cancel();
    }
}

TEST_F(TelaBancos, TheBoletoBankTakesItsDefaultBarCodeTypeOnlyWhenItChanges)
{
    db->exec(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (8, 237, 'Outro', 0)"));
    EXPECT_EQ(TipoCodBarPadrao(237), 7);
    EXPECT_EQ(TipoCodBarPadrao(104), 0);
    auto& t = Tela();
    NovaLinha(1, "31");
    t.NovoCodBanco = 0;
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsInteger(237);
    t.BancoBoletoExit(QStringLiteral("237"));
    EXPECT_EQ(Campo("ID_TIPO_CODBAR").AsInteger(), 7);
    // The same bank again keeps a type the user chose.
    Campo("ID_TIPO_CODBAR").SetAsInteger(8);
    t.BancoBoletoExit(QStringLiteral("237"));
    EXPECT_EQ(Campo("ID_TIPO_CODBAR").AsInteger(), 8);
    // A bank without a default keeps it as well.
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsInteger(104);
    t.BancoBoletoExit(QStringLiteral("104"));
    EXPECT_EQ(Campo("ID_TIPO_CODBAR").AsInteger(), 8);
    EXPECT_EQ(t.NovoCodBanco, 104);
}

TEST_F(TelaBancos, SantanderComparesTheSupplierBankAsANumberAndBringsItBack)
{
    auto& t = Tela();
    NovaLinha(33, "");
    const SeletorModalidade& santander = *SeletorDoBanco(33, QString());
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsInteger(33);  // reads "33", not "033": still Santander
    t.EscolheModalidadeDoSeletor(santander, 0);
    EXPECT_EQ(Campo("MODALIDADE_PAGAMENTO").AsString(), QStringLiteral("01"));
    EXPECT_EQ(Campo("CODIGO_COMPENSACAO").AsString(), QStringLiteral("000"));
    Campo("CODIGO_BANCO_FORNECEDOR").SetAsInteger(341);
    dialogs.ExpectMessage(QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para "
                                         "efetuar o pagamento!!"));
    t.EscolheModalidadeDoSeletor(santander, 0);
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsInteger(), 33);
    // Another form brings back the supplier's bank.
    t.EscolheModalidadeDoSeletor(santander, 1);
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsInteger(), 341);
    EXPECT_EQ(Campo("BANCO_CREDITO").AsString(), QStringLiteral("Itaú"));
    EXPECT_EQ(Campo("CODIGO_COMPENSACAO").AsString(), QStringLiteral("700"));
}

TEST_F(TelaBancos, TheCitibankBranchShowsItsNameForTheChequeOnly)
{
    auto& t = Tela();
    NovaLinha(745, "");
    const SeletorModalidade& citi = *SeletorDoBanco(745, QString());
    Campo("CODIGO_FILIAL").SetAsString(QStringLiteral("016"));
    t.EscolheModalidadeDoSeletor(citi, 2);
    EXPECT_EQ(Campo("CODIGO_FILIAL").AsString(), QStringLiteral("016"));
    EXPECT_EQ(t.findChild<ui::Label*>(QStringLiteral("lblFilialCitiBank"))->text(), QStringLiteral("RIBEIRÃO PRETO"));
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("pnlFilialCCCtb"))->isHidden());
    t.EscolheModalidadeDoSeletor(citi, 0);
    EXPECT_TRUE(Campo("CODIGO_FILIAL").IsNull());
    EXPECT_TRUE(t.findChild<QWidget*>(QStringLiteral("pnlFilialCCCtb"))->isHidden());
    EXPECT_TRUE(t.findChild<ui::Label*>(QStringLiteral("lblFilialCitiBank"))->text().isEmpty());
}

TEST_F(TelaBancos, TheTaxPaymentCodeTakesItsGpsParameter)
{
    db->exec(QStringLiteral("INSERT INTO TORKA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) "
                            "VALUES (9, '2100', 'Empresas em Geral CNPJ')"));
    auto& t = Tela();
    NovaLinha(341, "16");
    auto* campo = t.findChild<ui::DBEdit*>(QStringLiteral("pnlCodigoPagamento_campo"));
    ASSERT_TRUE(campo);
    Campo("CODIGO_PARAMETRO_PAG_INSS").SetAsString(QStringLiteral("2100"));
    campo->OnExit(campo);
    EXPECT_EQ(Campo("ID_PARAMETRO_PAGAMENTO_INSS").AsInteger(), 9);
    EXPECT_EQ(Campo("DESCRICAO_PARAMETRO_PAG_INSS").AsString(), QStringLiteral("Empresas em Geral CNPJ"));
    Campo("CODIGO_PARAMETRO_PAG_INSS").SetAsString(QStringLiteral("9999"));
    dialogs.ExpectMessage(QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"));
    t.CodigoPagamentoExit();
    EXPECT_TRUE(Campo("ID_PARAMETRO_PAGAMENTO_INSS").IsNull());
    EXPECT_TRUE(Campo("DESCRICAO_PARAMETRO_PAG_INSS").IsNull());
    // A code of 0 does nothing.
    Campo("ID_PARAMETRO_PAGAMENTO_INSS").SetAsInteger(9);
    Campo("CODIGO_PARAMETRO_PAG_INSS").SetAsString(QStringLiteral("0"));
    t.CodigoPagamentoExit();
    EXPECT_EQ(Campo("ID_PARAMETRO_PAGAMENTO_INSS").AsInteger(), 9);
}

TEST_F(TelaBancos, FourBanksTabsOnScreen)
{
    auto& t = Tela();
    t.show();
    NovaLinha(1, "18");
    Captura(t, QStringLiteral("banco_brasil_darf_simples.png"));
    NovaLinha(33, "03");
    Captura(t, QStringLiteral("santander_doc_ted.png"));
    NovaLinha(341, "30");
    Captura(t, QStringLiteral("itau_boleto.png"));
    NovaLinha(41, "45");
    Captura(t, QStringLiteral("banrisul_pix.png"));
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("PnlBanrisulFavorecido"))->isHidden());
    NovaLinha(756, "03");
    Captura(t, QStringLiteral("sicoob_doc_ted.png"));
    NovaLinha(399, "");
    t.EscolheModalidadeDoSeletor(*SeletorDoBanco(399, QString()), 5);
    Captura(t, QStringLiteral("hsbc_tributos.png"));
    NovaLinha(409, "07");
    Captura(t, QStringLiteral("unibanco_gps.png"));
    db->exec(QStringLiteral("UPDATE TORKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 500' WHERE CODIGO_BANCO = 237"));
    NovaLinha(237, "03");
    Captura(t, QStringLiteral("bradesco_pagfor_doc.png"));
}

TEST_F(TelaBancos, TheLookUpListBanksPickTheirModalityFromTheirOwnList)
{
    auto& t = Tela();
    NovaLinha(41, "");
    auto* banrisul = t.findChild<ui::DBLookupComboBox*>(QStringLiteral("cmbBanrisulModalidade"));
    ASSERT_TRUE(banrisul);
    EXPECT_EQ(t.Listas.Q_ModalidadePagFor.RecordCount(), 14);
    Escolhe(banrisul, "41");
    EXPECT_EQ(Campo("MODALIDADE_PAGAMENTO").AsString(), QStringLiteral("41"));
    EXPECT_EQ(Campo("DESCRICAO_MODALIDADE").AsString(), QStringLiteral("TED - Outra Titularidade"));
    EXPECT_EQ(Campo("CODIGO_COMPENSACAO").AsString(), QStringLiteral("018"));
    auto* paginas = t.findChild<ui::PageControl*>(QStringLiteral("pgcBanrisulTipoDocumentos"));
    EXPECT_EQ(paginas->ActivePage()->objectName(), QStringLiteral("tabBanrisulContaCorrente"));
    // The account page's service and TED purpose lists show the defaults written.
    EXPECT_EQ(t.findChild<ui::DBLookupComboBox*>(QStringLiteral("cmbBanrisulFinalidadeDoc"))->Text(),
              QStringLiteral("Pagamento Fornecedor"));
    EXPECT_EQ(t.findChild<ui::DBLookupComboBox*>(QStringLiteral("cmbBanrisulFinalidadeTed"))->Text(),
              QStringLiteral("Pagamento de Fornecedores"));
    Escolhe(banrisul, "31");
    EXPECT_EQ(paginas->ActivePage()->objectName(), QStringLiteral("tabBanrisulTT"));
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), QStringLiteral("3"));

    // Another bank lists its own rows: SICOOB has no "OP à Disposição".
    NovaLinha(756, "");
    auto* sicoob = t.findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLkC_ModalidadeSicoob"));
    ASSERT_TRUE(sicoob);
    EXPECT_EQ(t.Listas.Q_ModalidadePagFor.RecordCount(), 11);
    sicoob->SetKeyValue(Variant(QStringLiteral("10")));
    EXPECT_EQ(sicoob->currentIndex(), -1);
    Escolhe(sicoob, "11");
    EXPECT_EQ(Campo("DESCRICAO_MODALIDADE").AsString(), QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"));
    EXPECT_EQ(t.findChild<ui::PageControl*>(QStringLiteral("PgCSicoob"))->ActivePage()->objectName(),
              QStringLiteral("TbSContasTributosComCodigoBarrasSicoob"));
}

TEST_F(TelaBancos, AStoredLookUpListRowShowsItsDescriptionAndWritesNothing)
{
    db->exec(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
                            "MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO_MODALIDADE, VALOR, FINALIDADE_DOC) "
                            "VALUES (601, 1001, '43', 'TED - Mesma Titularidade', 756, 300, '30')"));
    auto& t = Tela();
    dados->Q_Titulo_Modalidade.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), Variant(601));
    dados->Q_Titulo_Modalidade.Edit();
    t.FormShowModalidade(&t);
    EXPECT_EQ(t.findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLkC_ModalidadeSicoob"))->Text(),
              QStringLiteral("TED - Mesma Titularidade"));
    EXPECT_EQ(Campo("FINALIDADE_DOC").AsString(), QStringLiteral("30"));
    EXPECT_TRUE(Campo("CODIGO_COMPENSACAO").IsNull());
    // No column of the stored row changed.
    db::Dataset& q = dados->Q_Titulo_Modalidade;
    for (int i = 0; i < q.FieldCount(); ++i)
        // BANCO_CREDITO is the name shown for the bank, never saved.
        if (q.Fields(i).Kind() == db::FieldKind::Data && q.Fields(i).FieldName() != QLatin1String("BANCO_CREDITO"))
            EXPECT_EQ(q.Fields(i).Value().AsString().toStdString(), q.Fields(i).OldValue().AsString().toStdString()) << q.Fields(i).FieldName().toStdString();
    q.Cancel();
}

TEST_F(TelaBancos, TheSearchesWriteTheirColumnsAndACancelWritesNothing)
{
    db->exec(QStringLiteral("INSERT INTO TORKA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) "
                            "VALUES (9, '2100', 'Empresas em Geral CNPJ')"));
    auto& t = Tela();
    NovaLinha(409, "07");
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("psqCodPagGPSUnb"))->isHidden());
    EXPECT_FALSE(t.findChild<QWidget*>(QStringLiteral("pnlTipoDocumentoTribUnb"))->isHidden());
    Pesquisa("Código", "2208");
    t.findChild<ui::SpeedButton*>(QStringLiteral("psqCodPagGPSUnb"))->click();
    EXPECT_EQ(Campo("CODIGO_RECEITA_TRIBUTO").AsString(), QStringLiteral("2208"));
    // The document kind is the third column of the chosen code: CEI.
    Pesquisa("Código", "2208");
    t.findChild<ui::SpeedButton*>(QStringLiteral("psqTipoDocUnb"))->click();
    EXPECT_EQ(Campo("TIPO_DOCUMENTO").AsString(), QStringLiteral("6"));
    Pesquisa("Código", nullptr);
    t.findChild<ui::SpeedButton*>(QStringLiteral("psqTipoDocUnb"))->click();
    EXPECT_EQ(Campo("TIPO_DOCUMENTO").AsString(), QStringLiteral("6"));
    NovaLinha(409, "05");
    EXPECT_TRUE(t.findChild<QWidget*>(QStringLiteral("psqCodPagGPSUnb"))->isHidden());

    // The tax payment code comes with its parameter.
    NovaLinha(341, "16");
    Pesquisa("Código", "2100");
    t.findChild<ui::SpeedButton*>(QStringLiteral("psqCodigoPagamentoItau"))->click();
    EXPECT_EQ(Campo("CODIGO_PARAMETRO_PAG_INSS").AsString(), QStringLiteral("2100"));
    EXPECT_EQ(Campo("ID_PARAMETRO_PAGAMENTO_INSS").AsInteger(), 9);

    // The Citibank branch and its name.
    NovaLinha(745, "073");
    Pesquisa("Código", "011");
    t.findChild<ui::SpeedButton*>(QStringLiteral("psqFilialCitiBank"))->click();
    EXPECT_EQ(Campo("CODIGO_FILIAL").AsString(), QStringLiteral("011"));
    EXPECT_EQ(t.findChild<ui::Label*>(QStringLiteral("lblFilialCitiBank"))->text(), QStringLiteral("PORTO ALEGRE"));
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TelaBancos, EveryCadastrarBancosButtonOpensTheBankList)
{
    auto& t = Tela();
    QStringList botoes;
    for (ui::SpeedButton* b : t.findChildren<ui::SpeedButton*>())
        if (b->toolTip() == QLatin1String("Cadastrar Bancos"))
            botoes << b->objectName();
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{"SpeedButton11", "SpeedButton14", "SpeedButton15", "SpeedButton17", "SpeedButton19",
                                   "SpeedButton21", "SpeedButton25", "SpeedButton31", "SpeedButton35", "SpeedButton36",
                                   "SpeedButton5", "SpeedButton7", "btnCadastraBancoSafra", "cadBanco"}));
    for (const char* nome : {"SpeedButton7", "SpeedButton35"}) {
        dialogs.ExpectModal(QStringLiteral("F_Banco"), [](ui::Form& f) {
            EXPECT_EQ(treasury::F_Banco, &f);
            f.Close();
        });
        t.findChild<ui::SpeedButton*>(QLatin1String(nome))->click();
        EXPECT_EQ(treasury::F_Banco, nullptr);  // released when it closed
    }
    EXPECT_TRUE(dialogs.Pending().isEmpty());
}

TEST_F(TelaBancos, TheTitleHandsOverItsFavouredPartyAndItsObservation)
{
    titulo.codigoFavorecido = 20;
    titulo.favorecido = {QStringLiteral("FORNECEDOR DEZ"), QStringLiteral("J"), QStringLiteral("11222333000181"), 20,
                         QStringLiteral("FAVORECIDO VINTE"), QStringLiteral("52998224725"), QStringLiteral("1"),
                         QStringLiteral("3064"), QStringLiteral("2"), QStringLiteral("222"), QStringLiteral("7")};
    titulo.observacaoPagfor = QStringLiteral("PAGAR ATE O MEIO DIA");
    db->exec(QStringLiteral("DELETE FROM TORKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 77"));
    db->exec(QStringLiteral("INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, TIPO_PESSOA, CGC) "
                            "VALUES (77, 'EMPRESA LOCAL', 'J', '60701190000104')"));
    titulo.codigoEmpresaLocal = 77;
    auto& t = Tela();
    NovaLinha(1, "01");
    EXPECT_EQ(Campo("RAZAO_SOCIAL_FAVORECIDO").AsString(), QStringLiteral("FAVORECIDO VINTE"));
    EXPECT_EQ(Campo("CNPJ_CPF_FAVORECIDO").AsString(), QStringLiteral("52998224725"));
    EXPECT_EQ(Campo("CODIGO_BANCO_FORNECEDOR").AsString(), QStringLiteral("1"));
    EXPECT_EQ(Campo("CONTA_CORRENTE_FORNECEDOR").AsString(), QStringLiteral("222"));
    // Santander: a code that cannot carry the observation warns once; one that can is quiet.
    NovaLinha(33, "");
    const SeletorModalidade& santander = *SeletorDoBanco(33, QString());
    dialogs.ExpectMessage(QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não "
                                         "permite o envio.\r\nPor Favor verificar."));
    t.EscolheModalidadeDoSeletor(santander, 5);
    EXPECT_EQ(Campo("MODALIDADE_PAGAMENTO").AsString(), QStringLiteral("16"));
    t.EscolheModalidadeDoSeletor(santander, 1);
    EXPECT_TRUE(dialogs.Pending().isEmpty());
    // Itaú's drawer takes the favoured party, its payer the title's company.
    NovaLinha(341, "30");
    EXPECT_FALSE(Campo("RAZAO_SOCIAL_SACADOR").AsString().isEmpty());
    EXPECT_EQ(Campo("RAZAO_SOCIAL_PAGADOR").AsString(), QStringLiteral("EMPRESA LOCAL"));
    EXPECT_EQ(Campo("CNPJ_CPF_PAGADOR").AsString(), QStringLiteral("60701190000104"));
}

} // namespace
} // namespace torka::modalidades
