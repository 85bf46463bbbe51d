// The kit-mode manager screen offscreen on the test database: its creation (the NF-e batch
// settings, printers), the NF-e, load and purchase-order entries with the mode list, status
// labels and environment, the print-only layout, the EPEC strip, the FS-DA guard, the mode
// change of the NF-e component, the log pane, the reply errors, the selection it hands over,
// and the factory's kit branch.
#include "../EdocFixture.h"

#include "core/U_TORKA.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/servicos/ServicosBancoKit.h"
#include "edoc/kit/servicos/ServicosTelaKit.h"
#include "platform/values/Exceptions.h"
#include "tests/platform/edoc_kit/KitTeste.h"
#include "ui_U_eDoc_Nativo.h"

#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QTextBlock>
#include <QTextEdit>

namespace torka::edoc {
namespace {

QString RespostaStatus(const char* cStat, const char* motivo)
{
    return QStringLiteral("<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cStat>%1</cStat>"
                          "<xMotivo>%2</xMotivo></retConsStatServ>")
        .arg(QString::fromLatin1(cStat), QString::fromUtf8(motivo));
}

class TelaNativoTest : public testing::EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        DefinePastaConfiguracaoKit(dir.filePath(QStringLiteral("config")));
        DefinePastaTemporariaKit(dir.filePath(QStringLiteral("tmp")));
        SelaSenha(QStringLiteral("s3cr3t"));
        // An NF-e of company 1 that the NF-e view shows.
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                                       "CODIGO_EMPRESA, VISUALIZAR, TIPO_DOCUMENTO, RAZAO_SOCIAL, VALOR_TOTAL, ORIGEM) VALUES "
                                       "(9101, 101, '1', 'D', 1, 1, 1, 'CLIENTE GAMA', 10, 'A')"));
    }
    void TearDown() override
    {
        DefinePastaConfiguracaoKit(QString());
        DefinePastaTemporariaKit(QString());
        EdocTest::TearDown();
    }
    // A screen whose NF-e component is of SP and whose authority answers from the list.
    std::unique_ptr<TF_eDoc_Nativo> Tela(QStringList respostas = {})
    {
        SpoolerFormularios spooler;
        spooler.filas = [] { return QStringList{QStringLiteral("Expedicao"), QStringLiteral("Faturamento")}; };
        auto t = std::make_unique<TF_eDoc_Nativo>(nullptr, net::Transport{}, spooler);
        t->spdNFe.UF = t->spdCTe.UF = QStringLiteral("SP");
        test::ComCertificado(t->spdNFe);
        test::ComCertificado(t->spdCTe);
        respostas_ = respostas;
        t->statusKit.nfe = t->statusKit.cte = t->statusKit.mdfe = t->statusKit.nfce = [this, tela = t.get()] {
            modosPedidos << tela->spdNFe.ModoOperacao;
            if (respostas_.isEmpty())
                throw Exception(QStringLiteral("sem resposta"));
            return respostas_.takeFirst();
        };
        return t;
    }
    // The screen's picture in TORKA_CAPTURAS, when it names a folder.
    static void Captura(ui::Form& form, const char* nome)
    {
        const QString pasta = qEnvironmentVariable("TORKA_CAPTURAS");
        if (!pasta.isEmpty())
            form.grab().save(pasta + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
    }
    static QStringList Itens(const QComboBox* combo)
    {
        QStringList v;
        for (int i = 0; i < combo->count(); ++i)
            v << combo->itemText(i);
        return v;
    }
    QStringList respostas_;
    QList<edoc_kit::TModoOperacao> modosPedidos;
};

TEST_F(TelaNativoTest, CreationReadsTheBatchSettingsWritingBackTheMissingOnesAndTheRememberedPrinter)
{
    QSettings(GetNomeDiretorioTemp() + QStringLiteral("eDOC.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("NFe/Printer"), QStringLiteral("Faturamento"));
    auto t = Tela();
    EXPECT_EQ(t->FIntervaloConsultaSefaz, 5000);
    EXPECT_EQ(t->FNumeroTentativas, 2);
    const QString arquivo = dir.filePath(QStringLiteral("config/nfeConfig.ini"));
    QSettings escrito(arquivo, QSettings::IniFormat);
    EXPECT_EQ(escrito.value(QStringLiteral("NFe/IntervaloConsulta")).toString(), QStringLiteral("5000"));
    EXPECT_EQ(escrito.value(QStringLiteral("NFe/NumeroTentativas")).toString(), QStringLiteral("2"));
    EXPECT_EQ(Itens(t->tela->cmbImpressoras), (QStringList{"Expedicao", "Faturamento", ""}));
    EXPECT_EQ(t->tela->cmbImpressoras->currentText(), QStringLiteral("Faturamento"));
    EXPECT_FALSE(t->tela->PageControl1->isTabVisible(t->tela->PageControl1->indexOf(t->tela->TabSheetDFe)));
    QFile::remove(GetNomeDiretorioTemp() + QStringLiteral("eDOC.ini"));

    escrito.setValue(QStringLiteral("NFe/IntervaloConsulta"), QStringLiteral("800"));
    escrito.setValue(QStringLiteral("NFe/NumeroTentativas"), QStringLiteral(""));
    escrito.sync();
    EXPECT_EQ(LeConfiguracaoLoteNFe(arquivo).intervaloConsulta, 800);
    escrito.setValue(QStringLiteral("NFe/NumeroTentativas"), QStringLiteral("duas"));
    escrito.sync();
    EXPECT_THROW(Tela(), Exception) << "a value that is not a whole number stops the creation";
}

TEST_F(TelaNativoTest, AnNFeOpensWithTheStatesModesTheAuthoritysStateAndReturnsTheNotesFinalState)
{
    auto t = Tela({RespostaStatus("107", "Servico em Operacao")});
    t->spdNFe.ModoOperacao = edoc_kit::moEPEC;
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_EQ(Itens(t->tela->comboModo), (QStringList{"Normal", "SVC-AN", "EPEC"}));
        EXPECT_EQ(t->tela->comboModo->currentIndex(), 0);
        EXPECT_EQ(t->tela->Label22->text(), QStringLiteral("Situação SVC-AN"));
        EXPECT_EQ(t->tela->lblSefaz->text(), QStringLiteral("Serviço em operação"));
        EXPECT_EQ(t->tela->lblScan->text(), QStringLiteral("Status do serviço não consultado - SEFAZ em Operação"));
        EXPECT_EQ(t->spdNFe.ModoOperacao, edoc_kit::moEPEC) << "the status query puts the mode back";
        EXPECT_TRUE(t->tela->GroupBoxMotivoContingencia->isVisibleTo(t.get()));
        EXPECT_EQ(t->tela->lblAmbiente->text(), QStringLiteral("Homologação"));
        EXPECT_EQ(Itens(t->tela->ComboBoxMotivoContingencia), (QStringList{"Falha na internet", "Servidor SEFAZ fora"}));
        EXPECT_EQ(t->tela->ComboBoxMotivoContingencia->currentIndex(), -1);
        EXPECT_TRUE(t->tela->Panel1->isVisibleTo(t.get()));
        EXPECT_FALSE(t->tela->Pnl_Impressao->isVisibleTo(t.get()));
        EXPECT_FALSE(t->tela->Panel4->isVisibleTo(t.get()));
        EXPECT_TRUE(t->tela->btnComprovante->isVisibleTo(t.get()));
        EXPECT_FALSE(t->tela->GroupCancelamento->isVisibleTo(t.get()));
        Captura(form, "edoc_kit_nfe");
        EXPECT_EQ(t->cliente.ServerURL(), QStringLiteral("http://127.0.0.1:1")) << "the server settings come with the list";
        // The selection of the NF-e page is its note.
        db::Query* selecao = t->selecionarNFe();
        EXPECT_EQ(selecao->RecordCount(), 1);
        EXPECT_EQ(selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsInteger(), 9101);
        // An action authorises the note (another workstation's write here); the result reads it again.
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 9101"));
        form.Close();
    });
    const TNFe r = t->gerenciarNFe(9101);
    EXPECT_EQ(r.id_nota, 9101);
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_FALSE(r.descricao_situacao.isEmpty());
    EXPECT_EQ(modosPedidos, (QList<edoc_kit::TModoOperacao>{edoc_kit::moNormal}));

    // A note the NF-e view does not show: the warning, no screen, an empty result.
    auto outra = Tela();
    dialogs.ExpectMessage(QStringLiteral("Não foi encontrado nenhum documento eletrônico a ser gerenciado"));
    const TNFe vazio = outra->gerenciarNFe(9002);
    EXPECT_EQ(vazio.id_nota, 0);
    EXPECT_TRUE(vazio.situacao.isEmpty());
}

TEST_F(TelaNativoTest, ACouponsNoteGetsItsOwnComponentWithTheNormalModeOnlyAndItsStatus)
{
    auto t = Tela({RespostaStatus("107", "ok"), RespostaStatus("108", "Servico Paralisado")});
    int empresa = 0;
    t->criaComponenteNFCe = [&](int codigo) {
        empresa = codigo;
        auto c = std::make_unique<edoc_kit::TspdNFCe>();
        c->Ambiente = edoc_kit::akProducao;
        return c;
    };
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_TRUE(t->FIs_NFCe);
        EXPECT_EQ(Itens(t->tela->comboModo), QStringList{QStringLiteral("Normal")});
        EXPECT_EQ(t->tela->lblSefaz->text(), QStringLiteral("Servico Paralisado")) << "the coupon component's answer";
        EXPECT_FALSE(t->tela->GroupBoxMotivoContingencia->isVisibleTo(t.get()));
        EXPECT_EQ(t->tela->lblAmbiente->text(), QStringLiteral("Produção"));
        form.Close();
    });
    t->gerenciarNFe(9001);
    EXPECT_EQ(empresa, 1);
    ASSERT_NE(t->spdNFCe, nullptr);
}

TEST_F(TelaNativoTest, APrintOnlyCompanyGetsThePrintingPanelAndAFailedFirstAnswerAsksTheContingencyServer)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1"));
    auto t = Tela();
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_FALSE(t->tela->Panel1->isVisibleTo(t.get()));
        EXPECT_TRUE(t->tela->Pnl_Impressao->isVisibleTo(t.get()));
        EXPECT_EQ(t->height(), 607 - t->tela->Panel1->height());
        EXPECT_FALSE(t->tela->BtnCancelaFormulario->isEnabled());
        form.Close();
    });
    t->gerenciarNFe(9101);
    EXPECT_TRUE(modosPedidos.isEmpty()) << "no status query for a print-only company";

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1"));
    auto comNFe = Tela({QString(), RespostaStatus("107", "Servico em Operacao")});  // the first query fails
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_EQ(comNFe->tela->lblSefaz->text(), QStringLiteral("Não foi possível verificar o status do serviço"));
        EXPECT_EQ(comNFe->tela->lblScan->text(), QStringLiteral("Serviço em operação"));
        EXPECT_EQ(comNFe->height(), 605);
        form.Close();
    });
    comNFe->gerenciarNFe(9101);
    EXPECT_EQ(modosPedidos, (QList<edoc_kit::TModoOperacao>{edoc_kit::moNormal, edoc_kit::moSVCAN}));
}

TEST_F(TelaNativoTest, TheLoadsListTheirNotesMarkedForSendingAndKey14IsEmptiedWhateverHappened)
{
    auto t = Tela({RespostaStatus("107", "ok")});
    InsereClausulaIn(14, Variant(999));  // no such load
    t->gerenciarRomaneio();
    EXPECT_TRUE(Valor(QStringLiteral("SELECT COUNT(1) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 14")).AsInteger() == 0);

    InsereClausulaIn(14, Variant(500));
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_EQ(t->Q_Romaneio.RecordCount(), 51);
        EXPECT_TRUE(t->tela->Panel4->isVisibleTo(t.get()));
        EXPECT_TRUE(t->tela->btnExportaRomaneioExcel->isVisibleTo(t.get()));
        EXPECT_EQ(t->height(), 600);
        Captura(form, "edoc_kit_romaneio");
        db::Query* selecao = t->selecionarNFe();
        EXPECT_EQ(selecao->RecordCount(), 50) << "the authorised note 7002 is not marked";
        EXPECT_EQ(t->V_QtdeReentradaSelecionado, 1) << "the order of note 7003 is re-delivered on this load";
        ASSERT_TRUE(selecao->Locate(QStringLiteral("ID_NOTA_FISCAL"), Variant(7003)));
        EXPECT_EQ(selecao->FieldByName(QStringLiteral("REENTREGA")).AsString(), QStringLiteral("Sim"));
        ASSERT_TRUE(selecao->Locate(QStringLiteral("ID_NOTA_FISCAL"), Variant(7004)));
        EXPECT_EQ(selecao->FieldByName(QStringLiteral("REENTREGA")).AsString(), QStringLiteral("Não"));
        // Undo invoicing: the notes in processing are refused, the re-delivered one alone passes.
        dialogs.ExpectMessage(QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"));
        EXPECT_FALSE(t->verificaSelecaoFaturamento(*selecao));
        EXPECT_FALSE(t->abaCTeAtiva());
        // The send check of the screen: 50 notes, but in processing.
        dialogs.ExpectMessage(QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver "
                                             "caso tenha NFe em Processamento."));
        EXPECT_FALSE(t->verificaSelecaoEnvio(QStringLiteral("E")));
        EXPECT_TRUE(t->verificaSelecaoEnvio(QStringLiteral("R")));
        form.Close();
    });
    t->gerenciarRomaneio();
    EXPECT_TRUE(Valor(QStringLiteral("SELECT COUNT(1) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 14")).AsInteger() == 0);

    auto ordem = Tela({RespostaStatus("107", "ok")});
    dialogs.ExpectMessage(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    ordem->gerenciarOrdemCompra(4242);

    // Order 77: a closed settlement with the entry note 9101 and one with an open note.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO) VALUES (1, 77, 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 5)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL) "
                                   "VALUES (5, 1, 9101)"));
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_EQ(ordem->Q_OrdemCompra.RecordCount(), 1);
        EXPECT_TRUE(ordem->tela->Panel4->isVisibleTo(ordem.get()));
        EXPECT_FALSE(ordem->tela->btnComprovante->isVisibleTo(ordem.get()));
        EXPECT_EQ(Itens(ordem->tela->comboModo), (QStringList{"Normal", "SVC-AN", "EPEC"}));
        db::Query* selecao = ordem->selecionarNFe();
        EXPECT_EQ(selecao->RecordCount(), 1);
        EXPECT_EQ(selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsInteger(), 9101);
        Captura(form, "edoc_kit_ordem_compra");
        form.Close();
    });
    ordem->gerenciarOrdemCompra(77);
}

TEST_F(TelaNativoTest, TheEpecStripCountsTheCompanysContingencyNotesWaitingForAuthorisation)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5 "
                                   "WHERE CODIGO_EMPRESA = 1"));
    for (int id : {7001, 7003, 7004})
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4, CHAVE_ACESSO = "
                                       "'35261012345678000195550010000000011000000010' WHERE ID_NOTA_FISCAL = %1")
                            .arg(id));
    auto t = Tela({RespostaStatus("107", "ok")});
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_TRUE(t->tela->pnlAlerta->isVisibleTo(t.get()));
        EXPECT_EQ(t->tela->lblTextoDocumentosPendentes->text(),
                  QStringLiteral("Documentos em Contingência não Autorizados: 3 (Transmitir)"));
        EXPECT_TRUE(t->TimerStandBy.Enabled());
        EXPECT_EQ(t->TimerStandBy.Interval(), 5 * 60000);
        // In another mode the strip is left as it is.
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE FORMA_EMISSAO = 4"));
        TFormaEmissao epec;
        epec.codigo = 4;
        t->TrataIndicadoresContingencia(epec);
        EXPECT_TRUE(t->tela->pnlAlerta->isVisibleTo(t.get()));
        t->TrataIndicadoresContingencia(t->formaEmissaoNFe());
        EXPECT_FALSE(t->tela->pnlAlerta->isVisibleTo(t.get()));
        form.Close();
    });
    t->gerenciarNFe(9101);
}

TEST_F(TelaNativoTest, ModeChangesSetTheComponentAndWithoutFSDAItsCTeEntryGoesBackToNormal)
{
    auto t = Tela({RespostaStatus("107", "ok")});
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        t->tela->comboModo->setCurrentIndex(2);  // EPEC
        dialogs.ExpectMessage(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência EPEC\rInforme o Motivo da "
                                             "Contingência."));
        t->comboModoCloseUp();
        EXPECT_EQ(t->spdNFe.ModoOperacao, edoc_kit::moEPEC);
        EXPECT_TRUE(t->tela->GroupBoxMotivoContingencia->isVisibleTo(t.get()));
        EXPECT_EQ(t->formaEmissaoNFe().codigo, 4);
        // A contingency send needs its reason.
        t->selecionarNFe();
        dialogs.ExpectMessage(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
        EXPECT_FALSE(t->verificaSelecaoEnvio(QStringLiteral("E")));
        t->tela->ComboBoxMotivoContingencia->setCurrentIndex(0);
        EXPECT_TRUE(t->verificaSelecaoEnvio(QStringLiteral("E")));
        TNFe nota;
        nota.id_nota = 9101;
        t->aplicarFormaEmissao(nota);
        EXPECT_EQ(nota.descricaoFormaEmissao, QStringLiteral("EPEC"));
        EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT FORMA_EMISSAO || '/' || JUSTIFICATIVA_CONTINGENCIA FROM "
                                                     "TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9101")),
                  QStringLiteral("4/Falha na internet"));
        t->tela->comboModo->setCurrentIndex(0);
        dialogs.ExpectMessage(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("Modo de Emissão alterado com sucesso para Normal"));
        t->comboModoCloseUp();
        EXPECT_EQ(t->spdNFe.ModoOperacao, edoc_kit::moNormal);
        EXPECT_EQ(t->tela->ComboBoxMotivoContingencia->currentIndex(), -1);
        form.Close();
    });
    t->gerenciarNFe(9101);

    // The CT-e page of a company without FS-DA: the entry is marked, choosing it goes back.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0 WHERE CODIGO_EMPRESA = 1"));
    InsereClausulaIn(15, Variant(61));
    auto cte = Tela({RespostaStatus("107", "ok"), RespostaStatus("107", "ok")});
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_EQ(Itens(cte->tela->comboModo), (QStringList{"Normal", "FS-DA (Desabilitado)", "SVC-SP", "EPEC", "NFF"}));
        EXPECT_TRUE(cte->abaCTeAtiva());
        EXPECT_EQ(cte->tela->lblAmbiente->text(), QStringLiteral("Homologação"));
        cte->tela->comboModo->setCurrentIndex(2);
        EXPECT_EQ(cte->formaEmissaoCTe().codigo, 8);
        cte->tela->comboModo->setCurrentIndex(1);
        EXPECT_EQ(cte->tela->comboModo->currentIndex(), 2) << "the disabled entry is not taken";
        EXPECT_EQ(cte->formaEmissaoCTe().codigo, 8);
        cte->tela->comboModo->setCurrentIndex(3);
        EXPECT_EQ(cte->formaEmissaoCTe().codigo, 2);
        form.Close();
    });
    cte->gerenciarCTe();
}

// The NF-e and the CT-e pages each warn of their own component's certificate expiring.
TEST_F(TelaNativoTest, TheNFeAndCTePagesWarnOfTheirCertificatesExpiry)
{
    db::Query hoje;
    hoje.SQL().SetText(QStringLiteral("SELECT SYSDATE FROM DUAL"));
    hoje.Open();
    const QDate dia = hoje.Fields(0).AsDateTime().toQDateTime().date();
    QStringList tipos;
    const auto vencimento = [&](const QString& tipo) {
        tipos << tipo;
        return QDateTime(dia.addDays(tipo == u"nfe" ? 10 : 3), QTime(8, 30));
    };
    auto t = Tela({RespostaStatus("107", "ok")});
    t->servicosTela->vencimentoCertificado = vencimento;
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_EQ(t->tela->lblInfoCertificado->text(), QStringLiteral("Faltam 10 Dia(s) para vencer o Certificado Digital!"));
        EXPECT_TRUE(t->tela->lblInfoDataCertificado->styleSheet().contains(QLatin1String("red")));
        form.Close();
    });
    t->gerenciarNFe(9101);
    EXPECT_EQ(tipos, QStringList{QStringLiteral("nfe")});

    tipos.clear();
    InsereClausulaIn(15, Variant(61));
    auto cte = Tela({RespostaStatus("107", "ok"), RespostaStatus("107", "ok")});
    cte->servicosTela->vencimentoCertificado = vencimento;
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_EQ(cte->tela->lblInfoCertificado->text(), QStringLiteral("Faltam 3 Dia(s) para vencer o Certificado Digital!"));
        form.Close();
    });
    cte->gerenciarCTe();
    EXPECT_EQ(tipos, QStringList{QStringLiteral("cte")});
}

TEST_F(TelaNativoTest, TheLogWritesEmptyLinesAndCountry5860AlsoShowsEachLineAndReplyErrorsAreCutAtTheDelimiter)
{
    auto t = Tela();
    t->exibirLog(QStringLiteral("Enviando"), Qt::black);
    t->exibirLog(QString(), Qt::black);
    t->exibirLog(QStringLiteral("Falhou"), Qt::red);
    const QTextDocument* doc = t->tela->RichProgresso->document();
    ASSERT_EQ(doc->blockCount(), 3);
    EXPECT_EQ(doc->findBlockByNumber(1).text(), QString());
    EXPECT_EQ(doc->findBlockByNumber(2).charFormat().fontWeight(), QFont::Normal);  // the block's own format
    QTextCursor c(doc->findBlockByNumber(2));
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(Qt::red));

    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_PAIS_EMPRESA = 5860"));
    auto py = Tela();
    dialogs.ExpectMessage(QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
                                         "retornado.\rSem conexão"));
    py->exibirLog(QStringLiteral("Sem conexão"), Qt::red);
    py->exibirLog(QString(), Qt::black);  // no dialog
    // Country 5860 makes no NF-e status query from the button.
    py->atualizarStatusNFe();
    EXPECT_TRUE(modosPedidos.isEmpty());

    const QString erro = QStringLiteral("Exception|EspdManNFCeStandByException|Em espera");
    try {
        t->validaException(erro);
        ADD_FAILURE() << "an error reply was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral(" ") + erro) << "no delimiter loaded yet";
    }
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_PAIS_EMPRESA = 1058"));
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        try {
            t->validaException(erro);
            ADD_FAILURE() << "an error reply was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("EspdManNFCeStandByException Em espera"));
        }
        EXPECT_NO_THROW(t->validaException(QStringLiteral("OK|tudo certo")));
        EXPECT_TRUE(t->validaExceptionSemRetornarExcecao(QStringLiteral("eXcEpTiOn")));
        form.Close();
    });
    t->gerenciarNFe(9101);
    t->dadosCancelamento(QStringLiteral("Erro de digitação"), QStringLiteral("2"), 1, 3, 4, true);
    EXPECT_EQ(t->cancelamento.justificativa, QStringLiteral("Erro de digitação"));
    EXPECT_TRUE(t->cancelamento.cancelamento_nota);
}

TEST_F(TelaNativoTest, TheStatusQueryGoesToTheAuthorityThroughTheScreensComponentAndLeavesItsMode)
{
    test::ServidorHttpTeste autoridade(
        QJsonArray{test::RespostaSoap("/status", "nfe", "NFeStatusServico4", "nfeResultMsg", QStringLiteral("107-status.xml"))},
        test::TlsDe("servidor"));
    SpoolerFormularios semFilas;
    semFilas.filas = [] { return QStringList(); };
    TF_eDoc_Nativo t(nullptr, net::Transport{}, semFilas);
    t.spdNFe.UF = QStringLiteral("SP");
    t.spdNFe.CNPJ = QStringLiteral("12345678000195");
    t.spdNFe.Raizes = test::Pki().path("ca.pem");
    t.spdNFe.Enderecos.insert(QStringLiteral("NFeStatusServico"), autoridade.url(QStringLiteral("/status")));
    test::ComCertificado(t.spdNFe);
    t.spdNFe.ModoOperacao = edoc_kit::moSVCAN;
    t.consultarStatusServicoNFe();
    EXPECT_EQ(t.tela->lblSefaz->text(), QStringLiteral("Serviço em operação"));
    EXPECT_EQ(t.tela->lblScan->text(), QStringLiteral("Status do serviço não consultado - SEFAZ em Operação"));
    EXPECT_EQ(t.spdNFe.ModoOperacao, edoc_kit::moSVCAN);
    const auto pedidos = autoridade.requests();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(pedidos[0].body.contains("<xServ>STATUS</xServ>"));
}

TEST_F(TelaNativoTest, TheStatusButtonComesBackOnlyFromItsTimerAndNotInEpecNorWithAnExpiredCertificate)
{
    auto t = Tela({RespostaStatus("107", "ok"), RespostaStatus("107", "ok"), RespostaStatus("107", "ok")});
    test::ComCertificado(t->spdNFe);
    const QDateTime vencimento = t->spdNFe.VencimentoCertificado();
    ASSERT_TRUE(vencimento.isValid());
    t->dataServidor = [vencimento] { return vencimento.addDays(-1); };
    t->TimerAtualizaStatus.SetEnabled(false);
    t->atualizarStatusNFe();
    EXPECT_FALSE(t->tela->btnAtualizaStatus->isEnabled());
    EXPECT_TRUE(t->TimerAtualizaStatus.Enabled()) << "180 s later the button comes back";
    EXPECT_EQ(t->TimerAtualizaStatus.Interval(), 180000);
    EXPECT_TRUE(t->tela->RichProgresso->toPlainText().isEmpty()) << "the progress line is cleared";
    t->atualizarStatusNFe();
    EXPECT_EQ(modosPedidos.size(), 1) << "the disabled button makes no query";
    t->TimerAtualizaStatus.Tick();
    EXPECT_TRUE(t->tela->btnAtualizaStatus->isEnabled());
    EXPECT_FALSE(t->TimerAtualizaStatus.Enabled());

    // The component in EPEC: the timer is switched off.
    t->spdNFe.ModoOperacao = edoc_kit::moEPEC;
    t->TimerAtualizaStatus.SetEnabled(true);
    t->atualizarStatusNFe();
    EXPECT_FALSE(t->TimerAtualizaStatus.Enabled());
    t->TimerAtualizaStatus.Tick();
    // An expired certificate: the timer is not touched and the log keeps its line.
    t->dataServidor = [vencimento] { return vencimento.addDays(1); };
    t->tela->btnAtualizaStatus->setEnabled(true);
    t->atualizarStatusNFe();
    EXPECT_FALSE(t->TimerAtualizaStatus.Enabled());
    EXPECT_FALSE(t->tela->btnAtualizaStatus->isEnabled());
    EXPECT_EQ(t->tela->RichProgresso->toPlainText(), QStringLiteral("Consultando Status do Serviço..."));
    EXPECT_EQ(modosPedidos.size(), 3);
}

TEST_F(TelaNativoTest, TheFactorysKitBranchCreatesThisScreen)
{
    InstalaGerenciadorEdocNativo();
    IImplementsEdoc* tela = nullptr;
    CriaGerenciadorEdoc(0, tela, 2);  // MENSAGEIRO "N"
    auto* nativo = dynamic_cast<TF_eDoc_Nativo*>(tela);
    ASSERT_NE(nativo, nullptr);
    EXPECT_EQ(F_eDoc_Nativo, tela);
    EXPECT_EQ(nativo->objectName(), QStringLiteral("F_eDoc_Nativo"));
    LiberaGerenciadoresEdoc();
    InstalaGerenciadorNativo(nullptr);
}

} // namespace
} // namespace torka::edoc
