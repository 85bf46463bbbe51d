// Freight letters: the texts by CIOT and the header by the carrier's parameter as a table; the
// first print of the selection (a contingency CT-e printed, a normal one not authorised
// refused, the company's own fleet left out) read back against its golden text with the
// logos loaded once; the reprint control for a user without and with the second-copy right;
// two users printing the same new letter at once; a print that fails; one purchase invoice per
// letter; the server manager's CT-e document dialog printing through it.
#include "FreteFixture.h"

#include "../ManagerEmProcesso.h"
#include "edoc/frame/documentos/DocumentosManager.h"
#include "edoc/frame/documentos/U_eDocImpressaoDocumentos.h"
#include "edoc/frame/frete/RelatorioCartaFrete.h"
#include "edoc/frame/frete/U_ReimpressaoCartaFrete.h"
#include "edoc/server/U_eDoc.h"
#include "core/reports/U_Preview.h"
#include "platform/report/ReportViewer.h"
#include "platform/values/Exceptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>

namespace torka::edoc::testing {
namespace {

using frete::CartaFrete;

TEST(CartaFreteRegras, TextsFollowTheCiotAndTheHeaderTheCarriersParameter)
{
    const frete::TextosCartaFrete com = frete::TextosPorCiot(QStringLiteral("123456789012"));
    EXPECT_EQ(com.memo1.toStdString(), "A T E N Ç Ã O\nNÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS\nREGISTRO NO CIOT: 123456789012");
    EXPECT_EQ(com.memo2, com.memo1);
    EXPECT_EQ(com.memo3, com.memo1);
    EXPECT_EQ(com.contrato.toStdString(), "CONTRATO DE TRANSPORTES");
    EXPECT_EQ(com.label278.toStdString(), "RODOVIÁRIO DE BENS");
    const frete::TextosCartaFrete sem = frete::TextosPorCiot(QStringLiteral("  "));
    EXPECT_EQ(sem.memo3.toStdString(), "A T E N Ç Ã O\nVALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS\nEM ATÉ 10 DIAS DA EMISSÃO");
    EXPECT_EQ(sem.memo1.toStdString(), "A T E N Ç Ã O\nNO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,\nPLACA E DADOS DO MOTORISTA");
    EXPECT_EQ(sem.memo2.toStdString(), "A T E N Ç Ã O\nNÃO VALE PARA RECEBIMENTO DE FRETE");
    EXPECT_EQ(sem.contrato.toStdString(), "CARTA FRETE");
    EXPECT_TRUE(sem.label278.isEmpty());

    struct Caso {
        bool retirar, ciot, cabecalho, titulos, contrato;
    };
    const Caso casos[] = {
        {false, false, true, true, true},
        {false, true, true, true, true},
        {true, true, true, true, false},
        {true, false, false, false, false},
    };
    for (const Caso& c : casos) {
        const frete::CabecalhoCartaFrete r = frete::RegraCabecalho(c.retirar, c.ciot);
        EXPECT_EQ(r.cabecalho, c.cabecalho) << c.retirar << c.ciot;
        EXPECT_EQ(r.titulos, c.titulos) << c.retirar << c.ciot;
        EXPECT_EQ(r.contrato, c.contrato) << c.retirar << c.ciot;
    }
}

TEST_F(FreteTest, TheFirstPrintRegistersEachLetterAndPrintsItWithItsLogosOnce)
{
    selecionados = {61, 62, 63, 64};
    CartaFrete cartas(Tela());
    cartas.imprimeCartaFrete(true);

    EXPECT_EQ(avisos, QStringList{QStringLiteral("O CT-e 302 Não esta com situação Autorizada! Por favor Verifique.")});
    EXPECT_EQ(botoes, u"-+");
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_EQ(destinos, QStringList{QStringLiteral("impressora")});
    const report::PreparedReport& r = saidas[0];
    // 61 with its CIOT and 62 in contingency; 63 refused, 64 of the own fleet never listed.
    ASSERT_EQ(r.PageCount(), 2);
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE USUARIO = 'ANA' AND DATA IS NOT NULL "
                                   "AND ID_CTE_CARTA_FRETE IN (101, 102)")),
              2);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.CTE_CARTA_FRETE_EMISSAO")), 2);

    // The letter of 61 as it reads, against its golden text.
    QFile golden(test::sourcePath(QStringLiteral("tests/edoc/data/frete/carta_frete_61.txt")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QString esperado = QString::fromUtf8(golden.readAll()).trimmed();
    const QString lido = r.PageTexts(0).join(u'\n').trimmed();
    EXPECT_EQ(lido.toStdString(), esperado.toStdString());
    // The balance less every deduction printed, "(-) Outros" too.
    EXPECT_EQ(Texto(r, 0, QStringLiteral("ppDBSaldo2")), u"3.749,50");
    // The CT-e's notes in the order entered, the one without number left out.
    EXPECT_EQ(Texto(r, 0, QStringLiteral("ppDBDocumentos2")), u"8803, 8801, 8802");
    // The three logos of the first letter, read once for the report.
    for (const char* logo : {"ppLogoEmpresa", "ppLogoEmpresa1", "ppLogoEmpresa2"}) {
        const auto imagens = r.ItemsNamed(0, QString::fromLatin1(logo));
        ASSERT_EQ(imagens.size(), 1u) << logo;
        ASSERT_TRUE(imagens.front()->Image) << logo;
        EXPECT_EQ(imagens.front()->Image->pixelColor(1, 1), QColor(Qt::red)) << logo;
    }
    EXPECT_EQ(logos, 1);
    // The letter of 62 without CIOT: the plain freight letter's texts, no "Sem Valor".
    EXPECT_EQ(Texto(r, 1, QStringLiteral("pplblcontrato")), u"CARTA FRETE");
    EXPECT_TRUE(Texto(r, 1, QStringLiteral("ppMemo2")).contains(QStringLiteral("NÃO VALE PARA RECEBIMENTO DE FRETE")));
    EXPECT_EQ(Texto(r, 1, QStringLiteral("pplblSemValor2")), u"<ausente>");

    // The carrier that leaves the header out: 61 (CIOT) keeps it without the contract title;
    // 62 loses header and titles.
    ExecutaComoDono("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, RETIRAR_CABECALHO_CARTA_FRETE) "
                    "VALUES (2, 50, 1)");
    ExecutaComoDono("DELETE FROM TORKA_FIS.CTE_CARTA_FRETE_EMISSAO");
    saidas.clear();
    selecionados = {61, 62};
    cartas.imprimeCartaFrete(false);
    ASSERT_EQ(saidas.size(), 1u);
    const report::PreparedReport& semCabecalho = saidas[0];
    EXPECT_EQ(Texto(semCabecalho, 0, QStringLiteral("ppDBEmitenteNome2")), u"FRIGORIFICO DEMO LTDA");
    EXPECT_EQ(Texto(semCabecalho, 0, QStringLiteral("ppLabel153")), u"ADIANTAMENTO DE FRETE");
    EXPECT_EQ(Texto(semCabecalho, 0, QStringLiteral("pplblcontrato")), u"<ausente>");
    EXPECT_FALSE(semCabecalho.ItemsNamed(0, QStringLiteral("ppLogoEmpresa1")).empty());
    for (const char* item : {"ppDBEmitenteNome1", "ppDBEmitenteCnpj3", "ppLogoEmpresa", "ppLabel153", "ppLabel218", "pplblcontrato"})
        EXPECT_TRUE(semCabecalho.ItemsNamed(1, QString::fromLatin1(item)).empty()) << item;
    EXPECT_EQ(destinos.last(), u"tela");
}

TEST_F(FreteTest, ReprintsAreAskedOfListedUsersOnlyAndRegisteredOnlyWhenClean)
{
    ExecutaComoDono("INSERT INTO TORKA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO) "
                    "VALUES (900, 101, 'BETO')");
    const auto semValor = [this](const report::PreparedReport& r) {
        int n = 0;
        for (int i = 1; i <= 3; ++i)
            n += Texto(r, 0, QStringLiteral("pplblSemValor%1").arg(i)) == u"Sem Valor";
        return n;
    };
    struct Caso {
        const char* nome;
        bool listado, sim, rascunho;
        int perguntas, impressos, marcas, registros;
    };
    const Caso casos[] = {
        // Not listed: marked at once, never asked, nothing registered.
        {"sem direito", false, true, false, 0, 1, 3, 1},
        {"listado, Não", true, false, true, 1, 0, 0, 1},
        {"listado, rascunho", true, true, true, 1, 1, 3, 1},
        {"listado, limpa", true, true, false, 1, 1, 0, 2},
    };
    selecionados = {61};
    bool listado = false;
    for (const Caso& c : casos) {
        if (c.listado && !std::exchange(listado, true))
            ExecutaComoDono("INSERT INTO TORKA_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) VALUES ('ANA')");
        saidas.clear();
        perguntas.clear();
        respostaSim = c.sim;
        respostaRascunho = c.rascunho;
        CartaFrete cartas(Tela());
        cartas.imprimeCartaFrete(true);
        EXPECT_EQ(perguntas.size(), c.perguntas) << c.nome;
        if (c.perguntas)
            EXPECT_EQ(perguntas[0], u"1300") << c.nome;
        ASSERT_EQ(int(saidas.size()), c.impressos) << c.nome;
        if (c.impressos)
            EXPECT_EQ(semValor(saidas[0]), c.marcas) << c.nome;
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = 101")),
                  c.registros)
            << c.nome;
    }

    // One printed and one new: the new one printed and registered first, then the question
    // names only the printed one.
    saidas.clear();
    perguntas.clear();
    respostaRascunho = true;
    selecionados = {61, 62};
    CartaFrete cartas(Tela());
    cartas.imprimeCartaFrete(false);
    ASSERT_EQ(saidas.size(), 2u);
    EXPECT_EQ(Texto(saidas[0], 0, QStringLiteral("ppDBNumero1")), u"0000000001301");
    EXPECT_EQ(semValor(saidas[0]), 0);
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("1300")});
    EXPECT_EQ(Texto(saidas[1], 0, QStringLiteral("ppDBNumero1")), u"0000000001300");
    EXPECT_EQ(semValor(saidas[1]), 3);
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = 102")), 1);
}

TEST_F(FreteTest, TheReprintQuestionNamesTheLettersAndOffersTheDraftTicked)
{
    ExecutaComoDono({"INSERT INTO TORKA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO) "
                     "VALUES (900, 101, 'BETO')",
                     "INSERT INTO TORKA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO) "
                     "VALUES (901, 102, 'BETO')",
                     "INSERT INTO TORKA_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) VALUES ('ANA')"});
    selecionados = {61, 62};
    frete::TelaCartaFrete t = Tela();
    t.perguntaReimpressao = frete::TelaPadrao().perguntaReimpressao;
    dialogs.ExpectModal(QStringLiteral("F_ReimpressaoCartaFrete"), [](ui::Form& f) {
        auto& d = static_cast<frete::TF_ReimpressaoCartaFrete&>(f);
        EXPECT_EQ(d.Caption(), u"Reimpressão de Carta frete");
        EXPECT_EQ(d.lblMensagem->text(), u"Carta Frete  Nº [1300, 1301] já impressa.\rDeseja reimprimir?");
        EXPECT_EQ(d.chkRascunho->text(), u"Modo Rascunho.");
        EXPECT_TRUE(d.chkRascunho->isChecked());
        if (const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS"); !pasta.isEmpty())
            d.grab().save(QDir(pasta).filePath(QStringLiteral("reimpressao-carta-frete.png")));
        d.chkRascunho->setChecked(false);
        d.btnSimClick();
    });
    CartaFrete cartas(t);
    cartas.imprimeCartaFrete(true);
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_EQ(saidas[0].PageCount(), 2);
    EXPECT_EQ(Texto(saidas[0], 1, QStringLiteral("pplblSemValor3")), u"<ausente>");
    EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE USUARIO = 'ANA'")), 2);
}

TEST_F(FreteTest, TwoUsersPrintingANewLetterAtOncePrintOneOriginalAndAFailedPrintRegistersNothing)
{
    selecionados = {62};
    // The printer fails: the letter stays unprinted and the buttons come back.
    {
        frete::TelaCartaFrete t = Tela();
        t.saida = [](report::Report&, bool) { throw Exception(QStringLiteral("Impressora desligada")); };
        CartaFrete cartas(t);
        EXPECT_THROW(cartas.imprimeCartaFrete(true), Exception);
        EXPECT_EQ(botoes, u"-+");
        EXPECT_EQ(Conta(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.CTE_CARTA_FRETE_EMISSAO")), 0);
    }
    // Another workstation prints the letter between this one's listing and its claim: this one
    // prints a copy marked "Sem Valor" and registers nothing of its own.
    CartaFrete cartas(Tela());
    bool outro = false;
    // (Written on this process's connection, committed at once: another connection could not
    // write while this one's lists are open.)
    cartas.Q_CartaFrete.AfterOpen = [&](db::Dataset&) {
        if (std::exchange(outro, true))
            return;
        db::Query outraEstacao;
        outraEstacao.SQL().SetText(QStringLiteral("INSERT INTO TORKA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, "
                                                  "ID_CTE_CARTA_FRETE, USUARIO) VALUES (900, 102, 'BETO')"));
        outraEstacao.ExecSQL();
    };
    cartas.imprimeCartaFrete(true);
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_EQ(Texto(saidas[0], 0, QStringLiteral("pplblSemValor1")), u"Sem Valor");
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) || ':' || MAX(USUARIO) FROM TORKA_FIS.CTE_CARTA_FRETE_EMISSAO")),
              u"1:BETO");
}

TEST_F(FreteTest, EachLetterGetsOnePurchaseInvoiceHoweverOftenItIsAskedFor)
{
    selecionados = {61, 62};
    CartaFrete cartas(Tela());
    cartas.imprimeCartaFrete(true);
    cartas.geraNotaEntradaCartaFrete();
    db::Query notas;
    notas.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_CARTA_FRETE || ' ' || SITUACAO || ' ' || ESPECIE || ' ' || VALOR_TOTAL || "
                                       "' ' || CODIGO_FORNECEDOR FROM TORKA_MAT.NOTA_ENTRADA ORDER BY SEQUENCIAL_CARTA_FRETE"));
    notas.Open();
    QStringList linhas;
    for (; !notas.Eof(); notas.Next())
        linhas << notas.Fields(0).AsString();
    EXPECT_EQ(linhas.join(u',').toStdString(), "101 D CF 5000 30,102 D CF 3000 30");
    cartas.geraNotaEntradaCartaFrete();
    // Reprinted by another run, and the package asked again from another connection.
    CartaFrete reimpressao(Tela());
    reimpressao.imprimeCartaFrete(true);
    reimpressao.geraNotaEntradaCartaFrete();
    ExecutaComoDono("BEGIN TORKA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE(61); END;");
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_MAT.NOTA_ENTRADA")), u"2");
    // A CT-e without a letter is an error of the database, raised to the caller.
    db::Query bloco;
    bloco.SQL().SetText(QStringLiteral("BEGIN TORKA_FIS.PKG_CTE.gerar_nota_entrada_carta_frete(:id_cte); END;"));
    bloco.ParamByName(QStringLiteral("id_cte")).SetAsInteger(9001);
    EXPECT_THROW(bloco.ExecSQL(), Exception);
}

TEST_F(FreteTest, TheServerManagersDocumentDialogPrintsTheLetterAndItsPurchaseInvoice)
{
    SelaSenha(QStringLiteral("segredo"));
    ManagerEmProcesso manager;
    TF_eDoc t(nullptr, manager.Transporte());
    t.Q_Cte.Close();
    t.Q_Cte.SQL().SetText(QStringLiteral("SELECT ID_CTE, '1' SEL FROM TORKA_FIS.CTE WHERE ID_CTE = 61"));
    t.Q_Cte.Open();
    LimpaClausulaIn(16);
    InsereClausulaIn(16, Variant(61));
    int paginas = 0;
    QString contrato;
    dialogs.ExpectModal(QStringLiteral("F_eDocImpressaoDocumentos"), [](ui::Form& f) {
        auto& d = static_cast<TF_eDocImpressaoDocumentos&>(f);
        d.chkCartaFrete->setChecked(true);
        d.B_VisualizaClick(d.B_Visualiza);
        f.Close();
    });
    dialogs.ExpectModal(QStringLiteral("F_Preview"), [&](ui::Form& form) {
        QApplication::processEvents();
        auto& p = static_cast<reports::TF_Preview&>(form);
        paginas = p.ppViewer1->PageCount();
        const auto itens = p.ppViewer1->Pages().ItemsNamed(0, QStringLiteral("pplblcontrato"));
        if (!itens.empty())
            contrato = p.ppViewer1->Pages().TextOf(*itens.front());
        form.Close();
    });
    dialogs.ExpectMessage(QStringLiteral("Processo Concluído!"));
    SaidasPadrao(t).documentosCTe(TelaDocumentosDe(t));
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(contrato, u"CONTRATO DE TRANSPORTES");
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = 101")),
              u"1");
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 101")),
              u"1");
}

} // namespace
} // namespace torka::edoc::testing
