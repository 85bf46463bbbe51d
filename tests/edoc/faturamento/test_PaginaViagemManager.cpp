// The server manager's trip page: "Desfazer Manifestação" over the ticked CT-e of the trips
// (the undo shared with the kit screen), the remarks of a CT-e in typing, the MDF-e page of a trip with manifests, and
// "Monitoramento" sending the loads' trips after the user's Yes.
#include "../EdocFixture.h"
#include "../ManagerEmProcesso.h"

#include "core/U_TORKA.h"
#include "edoc/frame/viagem/MonitoramentoKit.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/cte/PaginaViagem.h"
#include "edoc/server/faturamento/DesfazerFaturamentoManager.h"
#include "platform/ui/Controls.h"
#include "ui_U_eDoc.h"

#include <QTextEdit>

namespace torka::edoc::testing {
namespace {

// Trip 1 carries CT-e 61 (id 31) and CT-e 62 (id 32), both in typing.
class PaginaViagemTeste : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        ExecutaComoDono({"UPDATE TORKA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 61",
                         "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, CNPJ) "
                         "VALUES (62, 1, 301, '1', 'CTE', 'D', '99888777000166')",
                         "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE) VALUES (31, 1, 61)",
                         "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SEQUENCIAL_VIAGEM, ID_CTE) VALUES (32, 1, 62)"});
        LimpaClausulaIn(14);
        InsereClausulaIn(14, Variant(1.0));
        // The CT-e's cookie carries its issuer's CNPJ, which no rule of the file knows.
        manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/cte/modo"), QStringLiteral("GETVENCIMENTOCERTIFICADO"),
                         "31/12/2099 23:59:59");
    }
    // "trip:CT-e" of trips 31 and 32 (0: no CT-e), and how many of the two CT-e are left.
    QString Viagens()
    {
        QStringList v;
        for (int id : {31, 32})
            v << Valor(QStringLiteral("SELECT ID_CTE_VIAGEM || ':' || NVL(ID_CTE, 0) FROM TORKA_FIS.CTE_VIAGEM WHERE ID_CTE_VIAGEM = %1")
                           .arg(id))
                     .AsString();
        v << Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIS.CTE WHERE ID_CTE IN (61, 62)")).AsString();
        return v.join(u' ');
    }
    void Desmarca(TF_eDoc& t, int idCte)
    {
        for (t.Q_Viagem.First(); !t.Q_Viagem.Eof(); t.Q_Viagem.Next())
            if (t.Q_Viagem.FieldByName(QStringLiteral("ID_CTE")).AsInteger() == idCte) {
                t.Q_Viagem.Edit();
                t.Q_Viagem.FieldByName(QStringLiteral("SEL")).SetAsInteger(0);
                t.Q_Viagem.Post();
            }
        t.Q_Viagem.First();
    }
    // The trip entry, with the page's undo connected as the library's start connects it.
    void NaPaginaViagem(const std::function<void(TF_eDoc&)>& acoes)
    {
        TF_eDoc t(nullptr, manager.Transporte());
        LigaDesfazerFaturamento(t);
        dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
            EXPECT_TRUE(t.tela->btnDesfazerFaturamentoCTe->isVisibleTo(&form));
            EXPECT_FALSE(t.tela->btnDesfazer->isVisibleTo(&form));
            acoes(t);
            form.Close();
        });
        t.gerenciarViagem();
    }
    ManagerEmProcesso manager;
};

TEST_F(PaginaViagemTeste, TheTickedCTeLeaveTheirTripAndTheOthersStay)
{
    NaPaginaViagem([&](TF_eDoc& t) {
        EXPECT_EQ(t.tela->btnDesfazerFaturamentoCTe->text(), QStringLiteral("Desfazer Manifestação"));
        Desmarca(t, 62);
        // No: nothing is undone.
        dialogs.ExpectMessage(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), ui::mrNo);
        t.tela->btnDesfazerFaturamentoCTe->click();
        EXPECT_EQ(Viagens(), QStringLiteral("31:61 32:62 2"));
        dialogs.ExpectMessage(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), ui::mrYes)
            .ExpectMessage(QStringLiteral("Processamento Concluído!"));
        t.tela->btnDesfazerFaturamentoCTe->click();
        EXPECT_EQ(Viagens(), QStringLiteral("31:0 32:62 1"));
        // The list is read again and the buttons are back.
        EXPECT_EQ(t.Q_Viagem.RecordCount(), 1);
        EXPECT_TRUE(t.tela->btnEnvia->isEnabled());
    });
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

TEST_F(PaginaViagemTeste, ATickedCTeNotInTypingIsRefusedAndNothingChanges)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 62"));
    NaPaginaViagem([&](TF_eDoc& t) {
        dialogs.ExpectMessage(QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"));
        t.tela->btnDesfazerFaturamentoCTe->click();
        EXPECT_EQ(Viagens(), QStringLiteral("31:61 32:62 2"));
        Desmarca(t, 61);
        Desmarca(t, 62);
        dialogs.ExpectMessage(QStringLiteral("Selecione um CTe para prosseguir!"));
        t.tela->btnDesfazerFaturamentoCTe->click();
        EXPECT_EQ(Viagens(), QStringLiteral("31:61 32:62 2"));
    });
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

// "Observações" gives the editor the first ticked CT-e's remarks with its state, and only when
// every ticked CT-e is in typing.
TEST_F(PaginaViagemTeste, RemarksOpenOnlyWhenEveryTickedCTeIsInTyping)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET OBSERVACOES_GERAIS = 'Carga frágil' WHERE ID_CTE = 61"));
    QStringList editados;
    NaPaginaViagem([&](TF_eDoc& t) {
        t.Operacoes.editarObservacoes = [&editados](GerenciadorEdoc&, db::Query& q, const QString& situacao) {
            editados << q.FieldByName(QStringLiteral("TIPO")).AsString() + u'/' + q.FieldByName(QStringLiteral("ID_CTE")).AsString() +
                            u'/' + q.FieldByName(QStringLiteral("OBSERVACOES")).AsString() + u'/' + situacao;
        };
        auto* botao = t.findChild<ui::SpeedButton*>(QStringLiteral("btnObservacoesViagem"));
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->text(), QStringLiteral("Observações"));
        botao->click();
        EXPECT_EQ(editados, QStringList{QStringLiteral("ct/61/Carga frágil/D")});
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 62"));
        dialogs.ExpectMessage(QStringLiteral("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"));
        botao->click();
        Desmarca(t, 61);
        Desmarca(t, 62);
        dialogs.ExpectMessage(QStringLiteral("Selecione um conhecimento para prosseguir!"));
        botao->click();
        EXPECT_EQ(editados.size(), 1);
    });
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

// CT-e 62's trip row (32) is in the closed MDF-e 80: moving to it shows the MDF-e page with the
// manifest; staying on it asks nothing again; a trip without one leaves the list as it was.
TEST_F(PaginaViagemTeste, AnotherTripShowsItsManifestsOnceAndTheSameTripAsksNothing)
{
    ExecutaComoDono({"INSERT INTO TORKA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, SITUACAO, SITUACAO_ENCERRAMENTO) "
                     "VALUES (80, 1, 7, '1', 'A', 'F')",
                     "INSERT INTO TORKA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, SITUACAO, SITUACAO_ENCERRAMENTO) "
                     "VALUES (81, 1, 8, '1', 'A', 'A')",
                     "INSERT INTO TORKA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_CTE) VALUES (1, 80, 1, 32)",
                     "INSERT INTO TORKA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_CTE) VALUES (2, 81, 1, 32)"});
    NaPaginaViagem([&](TF_eDoc& t) {
        ui::PageControl* paginas = t.tela->PageControl1;
        auto mdfeVisivel = [&] { return paginas->isTabVisible(paginas->indexOf(t.tela->TabSheetMDFe)); };
        // The first trip (CT-e 61) has none.
        EXPECT_EQ(t.v_sequencial_viagem_selecionada, 31);
        EXPECT_FALSE(mdfeVisivel());
        t.Q_Viagem.Last();
        EXPECT_EQ(t.v_sequencial_viagem_selecionada, 32);
        EXPECT_TRUE(mdfeVisivel());
        ASSERT_TRUE(t.Q_MDFe.Active());
        EXPECT_EQ(t.Q_MDFe.RecordCount(), 1);  // only the closed one
        EXPECT_EQ(t.Q_MDFe.FieldByName(QStringLiteral("ID_MDFE")).AsInteger(), 80);
        EXPECT_EQ(t.Q_MDFe.FieldByName(QStringLiteral("SEL")).AsInteger(), 0);
        t.Q_MDFe.Close();
        t.Q_Viagem.Last();
        EXPECT_FALSE(t.Q_MDFe.Active());
        // Back on CT-e 61's trip: asked, none, and the list is left alone.
        t.Q_Viagem.First();
        EXPECT_EQ(t.v_sequencial_viagem_selecionada, 31);
        EXPECT_FALSE(t.Q_MDFe.Active());
    });
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

// Load 601's notes are issued, load 602 still has one in typing: only 601 goes, after the Yes;
// a disabled button asks nothing.
TEST_F(PaginaViagemTeste, MonitoringSendsTheLoadsWhoseNotesAreAllIssuedAfterTheYes)
{
    ExecutaComoDono(
        {"INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, UTILIZA_SISTEMA_MONITORAMENTO) VALUES (1, 'RODO', 1)",
         "INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA) VALUES (601, 1, 1)",
         "INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA) VALUES (602, 1, 1)",
         "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL) "
         "VALUES (60101, 1, 'I', 601, 60101)",
         "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL) "
         "VALUES (60201, 1, 'I', 602, 60201)",
         "INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL) "
         "VALUES (60202, 1, 'G', 602, 60202)"});
    LimpaClausulaIn(1);
    InsereClausulaIn(1, Variant(60101.0));
    InsereClausulaIn(1, Variant(60201.0));
    TF_eDoc t(nullptr, manager.Transporte());
    auto kit = std::make_shared<expedicao::MonitoramentoKit>();
    QList<double> envios;
    kit->enviaViagem = [&envios](double romaneio, double, int& resultado, QString& mensagem) {
        envios << romaneio;
        resultado = 15;
        mensagem = QStringLiteral("15 - Viagem recebida");
    };
    LigaPaginaViagem(t, kit);
    ui::SpeedButton* botao = t.tela->BtnMonitoramento;
    EXPECT_EQ(botao->text(), QStringLiteral("Monitoramento"));
    const QString pergunta = QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?");
    dialogs.ExpectMessage(pergunta, ui::mrNo);
    botao->Click();
    EXPECT_TRUE(envios.isEmpty());
    dialogs.ExpectMessage(pergunta, ui::mrYes);
    botao->Click();
    EXPECT_EQ(envios, QList<double>{601});
    const QString log = t.tela->RichProgresso->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: 601\nEnvio do XML Concluído!\n"
                                            "15 - Viagem recebida")))
        << log.toStdString();
    botao->setEnabled(false);
    botao->Click();
    EXPECT_EQ(envios, QList<double>{601});
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join('\n').toStdString();
}

} // namespace
} // namespace torka::edoc::testing
