// The search dialogs' tests: a small supplier table with accents, quotes and a percent sign in
// its names, and a helper that runs one modal search and reads what the grid lists.
#pragma once

#include "FormsFixture.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <vector>

namespace torka::forms::testing {

inline const char* const kTabelasPesquisa[] = {
    "CREATE TABLE TORKA.FORNECEDOR_DEMO (CODIGO NUMBER(6) PRIMARY KEY, NOME VARCHAR2(40))",
    "INSERT INTO TORKA.FORNECEDOR_DEMO VALUES (1, 'São Paulo Ltda')",
    "INSERT INTO TORKA.FORNECEDOR_DEMO VALUES (2, 'SANTOS & CIA')",
    "INSERT INTO TORKA.FORNECEDOR_DEMO VALUES (3, '100% Algodão')",
    "INSERT INTO TORKA.FORNECEDOR_DEMO VALUES (4, 'O''Brien Peças')",
    "INSERT INTO TORKA.FORNECEDOR_DEMO VALUES (5, 'sapataria são jorge')",
    "INSERT INTO TORKA.FORNECEDOR_DEMO VALUES (6, 'Santa Rita')",
};

inline const QString kSqlFornecedores =
    QStringLiteral("SELECT CODIGO \"Código\", NOME \"Nome\" FROM TORKA.FORNECEDOR_DEMO ORDER BY CODIGO");

class PesquisaTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ComoDono(kTabelasPesquisa);
    }
    // The first column of every row the dialog's query lists, in order.
    template <class Dialogo>
    static std::vector<int> Codigos(Dialogo& tela) {
        std::vector<int> codigos;
        if (!tela.Query.Active()) return codigos;
        const db::Bookmark onde = tela.Query.GetBookmark();
        for (tela.Query.First(); !tela.Query.Eof(); tela.Query.Next())
            codigos.push_back(tela.Query.Fields(0).AsInteger());
        if (!onde.isNull()) tela.Query.GotoBookmark(onde);
        return codigos;
    }
    // A key pressed in a control that has the focus of the active dialog.
    static void Tecla(QWidget* controle, Qt::Key tecla) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(controle->window()));
        controle->activateWindow();
        controle->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == controle; }));
        QTest::keyClick(controle, tecla);
    }
    // Chooses the column, mode and case and types the text, as the user does.
    static void Prepara(PesquisaGlobalBase& tela, const QString& coluna, const QString& modo, CaixaPesquisa caixa,
                        const QString& texto) {
        tela.ComboBox1->setCurrentIndex(tela.ComboBox1->findText(coluna));
        tela.ComboBox2->setCurrentIndex(tela.ComboBox2->findText(modo));
        (caixa == CaixaPesquisa::Maiusculas   ? tela.RadioMaiuscula
         : caixa == CaixaPesquisa::Minusculas ? tela.RadioMinuscula
                                              : tela.RadioIdentico)
            ->setChecked(true);
        tela.Word_Search->SetText(texto);
    }
};

} // namespace torka::forms::testing
