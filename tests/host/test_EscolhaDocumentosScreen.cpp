// The host's search screen on the demo database: the titles for boletos listed by number,
// narrowed by a number or a client's name (the typed text bound, never part of the statement),
// the keys of the selected rows handed back in the list's order, nothing when cancelled.
#include "MainWindowFixture.h"

namespace torka::host::testing {
namespace {

class EscolhaDocumentos : public HostScreenTest {
protected:
    // The numbers the screen lists for the typed text.
    static QStringList Listados(TF_Escolha_Documentos& tela, const QString& busca)
    {
        tela.edtBusca->setText(busca);
        QTest::mouseClick(tela.b_procurar, Qt::LeftButton);
        QAbstractItemModel* m = tela.grdDocumentos->model();
        while (m->canFetchMore({}))
            m->fetchMore({});
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, 0).data().toString();
        return r;
    }
};

TEST_F(EscolhaDocumentos, NarrowsByNumberOrClientAndHandsBackTheSelectedKeys)
{
    TF_Escolha_Documentos tela(TitulosParaBoleto());
    tela.show();
    EXPECT_EQ(Listados(tela, QStringLiteral("45003")), QStringList{QStringLiteral("45003")});
    // A client's name, in any case; settled titles and titles of a wallet kind are not offered.
    const QStringList doCliente = Listados(tela, QStringLiteral("açougue"));
    EXPECT_TRUE(doCliente.contains(QStringLiteral("45003"))) << doCliente.join(u' ').toStdString();
    EXPECT_FALSE(doCliente.contains(QStringLiteral("45004")));  // another client's
    EXPECT_FALSE(doCliente.contains(QStringLiteral("45013")));  // settled
    // The typed text is a value: quotes and SQL find nothing and break nothing.
    for (const char* estranho : {"' OR 1=1 --", "45003'", "%' || '"})
        EXPECT_TRUE(Listados(tela, QString::fromUtf8(estranho)).isEmpty()) << estranho;
    const QStringList todos = Listados(tela, QString());
    ASSERT_GT(todos.size(), 3);
    Screenshot(tela, QStringLiteral("TF_Escolha_Documentos"));
    QItemSelectionModel* s = tela.grdDocumentos->selectionModel();
    QAbstractItemModel* m = tela.grdDocumentos->model();
    s->select(m->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    s->select(m->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QStringList chaves = tela.Selecionados();
    ASSERT_EQ(chaves.size(), 2);
    const auto chaveDe = [](const QString& numero) {
        db::Query q(QStringLiteral("Host_Base"));
        q.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM TORKA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :N"));
        q.ParamByName(QStringLiteral("N")).SetValue(numero);
        q.Open();
        return q.Fields(0).AsString();
    };
    EXPECT_EQ(chaves, (QStringList{chaveDe(todos[0]), chaveDe(todos[2])}));
}

TEST_F(EscolhaDocumentos, CancelGivesNothingAndOkWithoutASelectionSaysSo)
{
    auto* tela = new TF_Escolha_Documentos(NotasDeSaida());
    dialogs.ExpectModal(QStringLiteral("F_Escolha_Documentos"), [](ui::Form& form) {
        auto& t = static_cast<TF_Escolha_Documentos&>(form);
        QTest::mouseClick(t.b_ok, Qt::LeftButton);
        QTest::mouseClick(t.b_cancelar, Qt::LeftButton);
    });
    dialogs.ExpectMessage(QStringLiteral("Nenhum documento foi selecionado."));
    EXPECT_TRUE(tela->Escolhe().isEmpty());
    tela->Free();
    EXPECT_TRUE(dialogs.Failures().isEmpty()) << dialogs.Failures().join(u'\n').toStdString();
}

} // namespace
} // namespace torka::host::testing
