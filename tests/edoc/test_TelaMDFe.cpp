// The MDF-e page's own buttons on the server-mode manager, driven offscreen against the server
// stand-in (data/manager/regras_mdfe.json): the status, the mode change, the closing of a marked
// manifest after its question, the observations only of a manifest in typing.
#include "MDFeTeste.h"
#include "ServidorManagerTeste.h"

#include "core/U_TORKA.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/Query.h"
#include "ui_U_eDoc.h"

#include <QComboBox>
#include <QTextEdit>

namespace torka::edoc {
namespace {

using testing::MDFeTest;
using testing::ServidorManagerTeste;

class TelaMDFeTest : public MDFeTest {
protected:
    void SetUp() override
    {
        MDFeTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        AutorizaManifesto101();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = NULL, SITUACAO_MDFE = 'D', "
                                       "INFORMACAO_COMPLEMENTAR = 'Carga seca' WHERE ID_MDFE = 102"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = NULL"));
        LimpaClausulaIn(16);
        InsereClausulaIn(16, Variant(101.0));
        InsereClausulaIn(16, Variant(102.0));
    }
    // The marks of the list as the user leaves them: only these manifests.
    static void Marca(TF_eDoc& t, std::initializer_list<int> ids)
    {
        for (t.Q_MDFe.First(); !t.Q_MDFe.Eof(); t.Q_MDFe.Next()) {
            const int id = t.Q_MDFe.FieldByName(QStringLiteral("ID_MDFE")).AsInteger();
            t.Q_MDFe.Edit();
            t.Q_MDFe.FieldByName(QStringLiteral("SEL")).SetValue(Variant(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0));
            t.Q_MDFe.Post();
        }
    }
    QString Coluna(int id, const char* coluna)
    {
        return ValorEmOutraConexao(
            QStringLiteral("SELECT %1 FROM TORKA_FIS.MDFE WHERE ID_MDFE = %2").arg(QString::fromLatin1(coluna)).arg(id));
    }
};

TEST_F(TelaMDFeTest, BotoesDaPaginaMDFeContraOServidor)
{
    ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_mdfe.json"));
    DefinePorta(servidor.port());
    TF_eDoc t;
    QStringList observacoes;
    t.Operacoes.editarObservacoes = [&observacoes](GerenciadorEdoc&, db::Query& q, const QString& situacao) {
        observacoes << q.FieldByName(QStringLiteral("TIPO")).AsString() + u'|' +
                           q.FieldByName(QStringLiteral("OBSERVACOES")).AsString() + u'|' + situacao;
    };
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        ASSERT_TRUE(t.abaMDFeAtiva());
        EXPECT_TRUE(t.tela->btnEncerra->isVisibleTo(&t));
        EXPECT_FALSE(t.tela->btnInserirCondutor->isVisibleTo(&t)) << "present, not offered";

        // The status button reads the MDF-e service.
        t.tela->btnAtualizaStatus->setEnabled(true);
        t.tela->btnAtualizaStatus->click();
        EXPECT_EQ(t.tela->lblAmbiente->text(), QStringLiteral("Homologação"));
        EXPECT_EQ(t.tela->lblSefaz->text(), QStringLiteral("Serviço em Operação"));

        // The mode chosen in the list, after its question, changes on the server.
        dialogs.ExpectMessage(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrYes);
        dialogs.ExpectMessage(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da "
                                             "Contingência."));
        t.tela->comboModo->setCurrentIndex(1);
        emit t.tela->comboModo->activated(1);
        EXPECT_TRUE(t.tela->GroupBoxMotivoContingencia->isVisibleTo(&t));
        EXPECT_TRUE(t.tela->RichProgresso->toPlainText().contains(QLatin1String("Modo alterado para Contingencia")))
            << t.tela->RichProgresso->toPlainText().toStdString();
        {
            const QSignalBlocker semMudanca(t.tela->comboModo);
            t.tela->comboModo->setCurrentIndex(0);
        }

        // Observations: refused for the authorised manifest, the editor for the one in typing.
        Marca(t, {101});
        dialogs.ExpectMessage(QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!"));
        t.tela->btnObservacaoMDFe->click();
        Marca(t, {102});
        t.tela->btnObservacaoMDFe->click();
        EXPECT_EQ(observacoes, QStringList{QStringLiteral("mdf|Carga seca|D")});

        // The closing: the question, then the authorised manifest closed at the server.
        Marca(t, {101});
        dialogs.ExpectMessage(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mrYes);
        t.tela->btnEncerra->click();
        EXPECT_EQ(Coluna(101, "SITUACAO_MDFE"), QStringLiteral("E")) << t.tela->RichProgresso->toPlainText().toStdString();
        EXPECT_EQ(Coluna(101, "NUMERO_PROTOCOLO_ENCERRAMENTO"), QStringLiteral("958260000009999"));
        EXPECT_TRUE(t.tela->btnEncerra->isEnabled());

        // Answered No: nothing is posted.
        dialogs.ExpectMessage(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mrNo);
        t.tela->btnEncerra->click();
        int encerramentos = 0;
        for (const auto& r : servidor.requests())
            encerramentos += r.path.endsWith(QLatin1String("/mdfe/encerra")) ? 1 : 0;
        EXPECT_EQ(encerramentos, 1);
        form.Close();
    });
    t.gerenciarMDFe();
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join('\n').toStdString();
}

} // namespace
} // namespace torka::edoc
