// A purchase invoice entered from the host's main window through the loaded libtorka.so, as a
// fiscal clerk does it: "Telas/Notas de Entrada...", the invoice picked in the list and opened
// with "&Altera", its two product items changed in the item editor (a new ICMS rate, an untaxed
// IPI code) and saved, the header's observation typed and the invoice saved; then the stored
// items, the tax summary rebuilt from them and the header read back, and the invoice opened
// again showing what was saved.
#include "MainWindowFixture.h"

#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/ui/DataControls.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <functional>
#include <ostream>

// The rows read back print as text when a case fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace torka;

namespace {

using torka::host::testing::MainWindowTest;

// Two items on the demo's packaging purchase 73003 (number 55401, products 7.410,40): 1.000
// boxes at 4,00 and one compressor at 3.410,40, both ICMS 12 % and IPI 10 % on code "00".
const char* const kItens =
    "INSERT INTO TORKA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO, DESCRICAO, "
    "UNIDADE_TRIBUTAVEL, ISENCAO_PIS_COFINS) VALUES (99701, '4819.10.00', 48191000, 'Caixas de papel ou cartão ondulados', 'UN', 0);\n"
    "INSERT INTO TORKA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO, DESCRICAO, "
    "UNIDADE_TRIBUTAVEL, ISENCAO_PIS_COFINS) VALUES (99702, '8414.30.00', 84143000, 'Compressores para refrigeração', 'UN', 0);\n"
    "INSERT INTO TORKA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NCM) VALUES (99701, 73003, '48191000');\n"
    "INSERT INTO TORKA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NCM) VALUES (99702, 73003, '84143000');\n"
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, ID_ITEM_NOTA, "
    "CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_UND, UNIDADE_ENTRADA, QUANTIDADE, "
    "VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, CREDITA_ICMS, "
    "CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, IPI, BASE_CALCULO_IPI, VALOR_IPI_NFE, VALOR_IPI, SITUACAO_TRIBUTARIA_PIS, "
    "CODIGO_NATUREZA_OPERACAO, VALOR_ICMS_ST) VALUES (99701, 73003, 7001, 99701, 701, 1000, 'UN', 1000, 'UN', 1000, 4, 4000, 4000, 12, "
    "4000, 480, 1, '000', '00', 10, 4000, 400, 0, '98', 1101, 0);\n"
    "INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, ID_ITEM_NOTA, "
    "CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_UND, UNIDADE_ENTRADA, QUANTIDADE, "
    "VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, CREDITA_ICMS, "
    "CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, IPI, BASE_CALCULO_IPI, VALOR_IPI_NFE, VALOR_IPI, SITUACAO_TRIBUTARIA_PIS, "
    "CODIGO_NATUREZA_OPERACAO, VALOR_ICMS_ST) VALUES (99702, 73003, 7003, 99702, 701, 1, 'UN', 1, 'UN', 1, 3410.40, 3410.40, 3410.40, "
    "12, 3410.40, 409.25, 1, '000', '00', 10, 3410.40, 341.04, 0, '98', 1101, 0)";

QString Valor(const QString& sql)
{
    db::Query q(QStringLiteral("Host_Base"));
    q.SQL().SetText(sql);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString();
}

// Enters the edit, types the text over its content and leaves it, as the Tab key does.
void Digita(QWidget& tela, const char* nome, const QString& texto)
{
    auto* edit = tela.findChild<QLineEdit*>(QLatin1String(nome));
    ASSERT_NE(edit, nullptr) << nome;
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &entra);
    edit->selectAll();
    QTest::keyClicks(edit, texto);
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &sai);
}

QAbstractButton* Botao(QWidget& tela, const char* nome)
{
    auto* b = tela.findChild<QAbstractButton*>(QLatin1String(nome));
    EXPECT_NE(b, nullptr) << nome;
    return b;
}

// The grid of the form that shows `texto` in a cell, with that row made current.
bool SelecionaLinha(QWidget& tela, const QString& texto)
{
    for (QTableView* grade : tela.findChildren<QTableView*>()) {
        if (!grade->model())
            continue;
        while (grade->model()->canFetchMore({}))
            grade->model()->fetchMore({});
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            for (int c = 0; c < grade->model()->columnCount(); ++c)
                if (grade->model()->index(r, c).data().toString().trimmed() == texto) {
                    grade->setCurrentIndex(grade->model()->index(r, c));
                    return true;
                }
    }
    return false;
}

class NotaEntradaHostTest : public MainWindowTest {
protected:
    // Opens the list from the main window, lists 2026, picks 55401 and opens it with "&Altera";
    // passo runs in the invoice editor.
    void AbreNota(const std::function<void(ui::Form&)>& passo)
    {
        bool abriu = false;
        dialogs.ExpectModal(QStringLiteral("F_NotasEntrada"), [&](ui::Form& lista) {
            auto* inicio = lista.findChild<ui::DateEdit*>(QStringLiteral("dtInicial"));
            auto* fim = lista.findChild<ui::DateEdit*>(QStringLiteral("dtFinal"));
            ASSERT_TRUE(inicio && fim);
            inicio->SetDate(Variant(DateTime::fromQDate(QDate(2026, 1, 1))));
            fim->SetDate(Variant(DateTime::fromQDate(QDate(2026, 12, 31))));
            Botao(lista, "b_executa")->click();
            // The list has no "Novo": invoices come in through their documents and are entered here.
            if (auto* novo = lista.findChild<QWidget*>(QStringLiteral("B_Novo")))
                EXPECT_FALSE(novo->isVisible());
            if (!SelecionaLinha(lista, QStringLiteral("55401"))) {
                ADD_FAILURE() << "55401 not listed";
                lista.Close();
                return;
            }
            dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalhe"), [&](ui::Form& editor) {
                abriu = true;
                passo(editor);
                editor.Close();
            });
            Botao(lista, "B_Altera")->click();
            lista.Close();
        });
        Trigger(QStringLiteral("Telas/Notas de Entrada..."));
        EXPECT_TRUE(abriu);
    }
    // In the invoice editor: the item of that material opened with "Modifica"; passo runs in the
    // item editor, then "&Grava".
    void ModificaItem(ui::Form& editor, const QString& material, const std::function<void(ui::Form&)>& passo)
    {
        if (!SelecionaLinha(editor, material)) {
            for (QTableView* g : editor.findChildren<QTableView*>()) {
                std::string linha = g->objectName().toStdString() + ":";
                if (g->model())
                    for (int r = 0; r < g->model()->rowCount() && r < 3; ++r)
                        for (int c = 0; c < g->model()->columnCount(); ++c)
                            linha += " [" + g->model()->index(r, c).data().toString().toStdString() + "]";
                ADD_FAILURE() << linha;
            }
            return;
        }
        bool abriu = false;
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalheItem"), [&](ui::Form& item) {
            abriu = true;
            passo(item);
            Botao(item, "B_Grava")->click();
        });
        Botao(editor, "b_modifica_item")->click();
        EXPECT_TRUE(abriu) << material.toStdString();
    }
};

TEST_F(NotaEntradaHostTest, AnInvoiceIsEnteredFromTheMainWindowAndReopensAsSaved)
{
    {
        auto dono = db::EngineSession::open(path);
        db::oracle::grantCompany(*dono, QStringLiteral("TORKA"), 1);
        db::runScript(*dono, QString::fromUtf8(kItens));
    }
    AbreNota([&](ui::Form& editor) {
        // The boxes: ICMS 12 % becomes 18 %, 720,00 on 4.000,00.
        ModificaItem(editor, QStringLiteral("7001"), [](ui::Form& item) { Digita(item, "DBEditAliquotaIcms", QStringLiteral("18")); });
        // The compressor: an untaxed IPI code takes its IPI away.
        ModificaItem(editor, QStringLiteral("7003"), [](ui::Form& item) { Digita(item, "DBEditCstIpi", QStringLiteral("03")); });
        // The header's observation, then "&Grava".
        auto* memo = editor.findChild<QPlainTextEdit*>(QStringLiteral("DBMemo_Observacao"));
        ASSERT_NE(memo, nullptr);
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(memo, &entra);
        memo->selectAll();
        QTest::keyClicks(memo, QStringLiteral("Conferida na entrada"));
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(memo, &sai);
        Botao(editor, "B_Grava")->click();
    });

    EXPECT_EQ(Valor(QStringLiteral("SELECT ICMS || ';' || BASE_CALCULO_ICMS || ';' || VALOR_ICMS_NFE FROM TORKA_MAT.ITEM_ENTRADA "
                                   "WHERE SEQUENCIAL_ITEM_ENTRADA = 99701")),
              QStringLiteral("18;4000;720"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO_TRIBUTARIA_IPI || ';' || IPI || ';' || VALOR_IPI_NFE FROM TORKA_MAT.ITEM_ENTRADA "
                                   "WHERE SEQUENCIAL_ITEM_ENTRADA = 99702")),
              QStringLiteral("03;0;0"));
    // The tax summary is rebuilt from the saved items: ICMS 720,00 + 409,25 on 7.410,40; the IPI
    // only of the boxes.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(BASE_CALCULO) || ';' || SUM(IMPOSTO_CALCULADO) FROM TORKA_MAT.TRIBUTACAO_ENTRADA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = 73003 AND CODIGO_TIPO_IMPOSTO = 1")),
              QStringLiteral("7410,4;1129,25"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(IMPOSTO_CALCULADO) FROM TORKA_MAT.TRIBUTACAO_ENTRADA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = 73003 AND CODIGO_TIPO_IMPOSTO = 2")),
              QStringLiteral("400"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACOES FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 73003")),
              QStringLiteral("Conferida na entrada"));

    // Opened again, the item editor shows the saved figures.
    AbreNota([&](ui::Form& editor) {
        ModificaItem(editor, QStringLiteral("7001"), [](ui::Form& item) {
            auto* valor = item.findChild<QLineEdit*>(QStringLiteral("DBEditValorIcms"));
            ASSERT_NE(valor, nullptr);
            EXPECT_EQ(valor->text(), QStringLiteral("720,00"));
        });
    });
    const QStringList erros = TakeHandlerErrors();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

} // namespace
