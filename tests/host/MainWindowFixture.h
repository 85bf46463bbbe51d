// The host's main window on the demo database and the loaded libtorka.so: a test
// triggers its menu entries as a clerk does.
#pragma once

#include "HostScreenFixture.h"

#include "host/MainWindow.h"
#include "host/U_Escolha_Documentos.h"
#include "SourceDir.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextStream>

#include <optional>
#include <stdexcept>
#include <string>

namespace torka::host::testing {

class MainWindowTest : public torka::host::testing::HostScreenTest {
protected:
    void SetUp() override
    {
        HostScreenTest::SetUp();
        context.emplace(HostContext{*session, *library, out, {}});
        window.emplace(*context);
    }
    void TearDown() override
    {
        window.reset();
        HostScreenTest::TearDown();
    }
    // Triggers the entry "Menu/Entry" of the window's menus.
    void Trigger(const QString& path)
    {
        for (QAction* menu : window->menuBar()->actions())
            if (menu->menu())
                for (QAction* entry : menu->menu()->actions())
                    if (QString(menu->text()).remove(u'&') + u'/' + QString(entry->text()).remove(u'&') == path) {
                        entry->trigger();
                        return;
                    }
        ADD_FAILURE() << "no entry " << path.toStdString();
    }
    // The search screen's script of a clerk: types busca, searches, selects the rows whose
    // first shown column is one of numeros and confirms; the numbers listed are kept in shown.
    ui::ScriptedDialogs::ModalScript Escolhe(const QString& busca, const QStringList& numeros, QStringList* shown = nullptr)
    {
        return [busca, numeros, shown](ui::Form& form) {
            auto& tela = static_cast<TF_Escolha_Documentos&>(form);
            tela.edtBusca->setText(busca);
            QTest::mouseClick(tela.b_procurar, Qt::LeftButton);
            QAbstractItemModel* m = tela.grdDocumentos->model();
            while (m->canFetchMore({}))
                m->fetchMore({});
            for (int r = 0; r < m->rowCount(); ++r) {
                const QString numero = m->index(r, 0).data().toString();
                if (shown)
                    *shown << numero;
                if (numeros.contains(numero))
                    tela.grdDocumentos->selectionModel()->select(m->index(r, 0),
                                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            QTest::mouseClick(tela.b_ok, Qt::LeftButton);
        };
    }
    // The row of the grid that shows `text` in one of its cells, or -1.
    static int RowWith(QTableView& grid, const QString& text)
    {
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            for (int c = 0; c < grid.model()->columnCount(); ++c)
                if (grid.model()->index(r, c).data().toString() == text)
                    return r;
        return -1;
    }
    // The named widget of a screen; a missing one fails the test.
    template <class W>
    static W& Child(QWidget& parent, const char* name)
    {
        W* child = parent.findChild<W*>(QLatin1String(name));
        if (!child)
            throw std::runtime_error(std::string("no widget ") + name);
        return *child;
    }
    static QString Golden(const char* path) { return torka::test::sourcePath(QString::fromLatin1(path)); }
    static QByteArray Contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString text;
    QTextStream out{&text};
    std::optional<HostContext> context;
    std::optional<MainWindow> window;
};

} // namespace torka::host::testing
