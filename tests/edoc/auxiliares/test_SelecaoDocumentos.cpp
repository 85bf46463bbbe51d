// The manager's shared selection checks (refused numbers, empty selections, the contingency
// and observation rules), the printer name sent to the server and the log-table writer.
#include "../EdocFixture.h"

#include "../ManagerEmProcesso.h"
#include "edoc/frame/auxiliares/RotinasManager.h"
#include "edoc/frame/auxiliares/SelecaoDocumentos.h"
#include "edoc/server/U_eDoc.h"
#include "platform/db/Query.h"

#include <QCheckBox>
#include <QComboBox>

namespace torka::edoc::testing {
namespace {

// Feeds the shared selection checks with hand-built selections and compares the message each one
// raises; two more tests cover the printer name and the log row. A test describes its selection as
// short strings, Seleciona turns them into a query held in the fixture's selecao, and Aviso runs
// one check on it and returns the text. Seleciona has to come before Aviso, because the check
// works on the dataset left open there.
class SelecaoDocumentosTest : public EdocTest {
protected:
    // Rows "numero:situacao:forma_emissao".
    void Seleciona(const QStringList& linhas)
    {
        QStringList partes;
        for (const QString& l : linhas) {
            // "2:D:5" becomes SELECT 2 AS NUMERO_DOCUMENTO, 'D' AS SITUACAO, 5 AS FORMA_EMISSAO.
            // All three parts must be present, as c[0] to c[2] are read directly, and CONFIG_TORKA
            // has to hold one row for each string to give one note.
            const QStringList c = l.split(QLatin1Char(':'));
            partes << QStringLiteral("SELECT %1 AS NUMERO_DOCUMENTO, '%2' AS SITUACAO, %3 AS FORMA_EMISSAO FROM TORKA.CONFIG_TORKA")
                          .arg(c[0], c[1], c[2]);
        }
        // An empty selection still needs an open dataset with the same three columns, so its query
        // returns no rows through WHERE 1 = 0 instead of being left out.
        selecao.SQL().SetText(partes.isEmpty() ? QStringLiteral("SELECT 1 AS NUMERO_DOCUMENTO, 'A' AS SITUACAO, 1 AS "
                                                                "FORMA_EMISSAO FROM TORKA.CONFIG_TORKA WHERE 1 = 0")
                                               : partes.join(QStringLiteral(" UNION ALL ")));
        selecao.Open();
    }
    // The check's message, empty when it passed.
    QString Aviso(void (*verifica)(db::Dataset&, const AvisoSelecao&))
    {
        QString aviso;
        try {
            // The text is stored through a reference, so it survives the EAbort with which a check
            // may end.
            verifica(selecao, [&aviso](const QString& t) { aviso = t; });
        } catch (const EAbort&) {
            // An abort with no message before it fails the test; a check that neither warns nor
            // aborts gives the empty text.
            EXPECT_FALSE(aviso.isEmpty());
        }
        return aviso;
    }
    db::Query selecao;
};

TEST_F(SelecaoDocumentosTest, ChecksNameTheRefusedNotes)
{
    // Texts are compared character for character, the closing space included.
    const QString vazia = QStringLiteral("Atenção! Selecione uma nota para prosseguir! ");
    const struct {
        void (*verifica)(db::Dataset&, const AvisoSelecao&);
        QStringList linhas;
        QString aviso;
    } casos[] = {
        {verificaSelecaoExportaXml, {"1:A:1", "2:C:1"}, {}},
        {verificaSelecaoExportaXml, {"1:A:1", "2:D:5", "3:P:1"},
         "A(s) nota(s) 2,3 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas fiscais "
         "Autorizadas ou Canceladas! "},
        {verificaSelecaoExportaXml, {}, vazia},
        {verificaSelecaoReenviarEmail, {"4:G:1"},
         "Para a(s) nota(s) 4 selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de notas "
         "fiscais Autorizadas ou Canceladas! "},
        {verificaSelecaoReenviarEmail, {}, vazia},
        // In typing passes in FS-DA, not in Normal; a cancelled one never prints.
        {verificaSelecaoAutorizada, {"1:A:1", "2:D:5", "3:P:3"}, {}},
        {verificaSelecaoAutorizada, {"1:D:1", "2:C:5"},
         "Não é permitido a impressão dos Documentos da(s) nota(s) 1,2 pois somente é permitido a impressão de Documentos "
         "de notas fiscais Autorizadas ou Emitidas em Contingência! "},
        {verificaSelecaoObservacoes, {"1:D:1", "2:D:1"}, {}},
        {verificaSelecaoObservacoes, {"1:A:1", "2:C:1"}, {}},
        {verificaSelecaoObservacoes, {"1:D:1", "2:A:1"}, "Somente é permitido alterar observações de notas fiscais em digitaçao!"},
        {verificaSelecaoObservacoes, {}, "Selecione uma nota para prosseguir!"},
    };
    for (const auto& c : casos) {
        Seleciona(c.linhas);
        EXPECT_EQ(Aviso(c.verifica), c.aviso) << c.linhas.join(u' ').toStdString();
        // An empty selection has no first row to compare.
        if (!c.linhas.isEmpty())
            EXPECT_EQ(selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO")).AsString(), c.linhas[0].section(u':', 0, 0))
                << "the selection is left on its first row";
    }
}

TEST_F(SelecaoDocumentosTest, PrinterOnlyWhenTheServerPrintsOnAChosenOne)
{
    SelaSenha(QStringLiteral("s3cr3t"));
    ManagerEmProcesso manager;
    TF_eDoc t(nullptr, manager.Transporte());
    auto* usa = t.findChild<QCheckBox*>(QStringLiteral("CheckUtilizaImpressaoEdoc"));
    auto* impressoras = t.findChild<QComboBox*>(QStringLiteral("ComboBoxImpressoras"));
    ASSERT_TRUE(usa && impressoras);
    impressoras->clear();
    // The list is refilled so that both positions are known: index 0 is the entry that yields no
    // printer name, index 1 a printer sent by name.
    impressoras->addItems({QStringLiteral("Impressora Padrão eDoc"), QStringLiteral("Expedicao")});
    usa->setChecked(false);
    impressoras->setCurrentIndex(1);
    // A named printer is selected but the box is off, so no name may be sent.
    EXPECT_EQ(impressoraEdoc(t), QString());
    usa->setChecked(true);
    EXPECT_EQ(impressoraEdoc(t), QStringLiteral("Expedicao"));
    impressoras->setCurrentIndex(0);
    EXPECT_EQ(impressoraEdoc(t), QString());
}

TEST_F(SelecaoDocumentosTest, TheLogRowIsCommittedOnItsOwn)
{
    Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("TRANSMITIR"), QStringLiteral("MDFe 12 : O'Brien"));
    // Read through another connection, which sees the row only once it is committed; the
    // apostrophe in O'Brien has to arrive unchanged.
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT USUARIO || '|' || FORM || '|' || ACTION || '|' || OBSERVACAO "
                                                 "FROM TORKA.LOG_TORKA")),
              QStringLiteral("ANA|F_eDoc|TRANSMITIR|MDFe 12 : O'Brien"));
    EXPECT_FALSE(database->InTransaction());
}

} // namespace
} // namespace torka::edoc::testing
