// Invoices printed on pre-printed forms: the selection check, each invoice printed with the
// stored layout of its category and marked printed only once its print returned, the stop at
// a category without layout, a failed print, a second run on the same invoices, and the
// retained ICMS-ST units of an undone exit note.
#include "EdocFixture.h"
#include "EnvioNFeTeste.h"

#include "edoc/server/cancelamento/CancelamentoNFe.h"
#include "edoc/server/formulario/CancelamentoFormulario.h"
#include "edoc/server/formulario/NotasFormulario.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/values/Exceptions.h"

#include <QPushButton>

#include <map>
#include <memory>

using namespace torka;
using namespace torka::edoc;
using namespace torka::report;

namespace {

// Builds a layout of one title band holding a label with the layout's own name and a field with
// the invoice number. The text of a printed page is then the name followed by the number, such as
// "LAYOUT VENDA 1", so a single string tells a test which layout was used and for which invoice.
StoredLayout layoutNamed(const QString& nome)
{
    StoredLayout l;
    l.Name = nome;
    l.Page.Paper = PaperSize::Custom;
    l.Page.CustomWidth = l.Page.CustomHeight = 180;
    StoredBand header{QStringLiteral("cabecalho"), BandKind::Title, 20};
    StoredBox titulo;
    titulo.Kind = StoredBoxKind::Label;
    titulo.Name = QStringLiteral("lblLayout");
    titulo.Width = 80;
    titulo.Height = 6;
    titulo.Text = nome;
    header.Boxes.push_back(titulo);
    // Copying the filled label hands its width and height to the field box. Left moves to 100,
    // past the label that ends at 80, and Text is cleared so the box carries no fixed text of its
    // own.
    StoredBox numero = titulo;
    numero.Kind = StoredBoxKind::Field;
    numero.Name = QStringLiteral("txtNumero");
    numero.Left = 100;
    numero.Text.clear();
    // This name has to match the key under which the pipeline callback in SetUp hands over its
    // record. The field is written in lower case while the record declares NUMERO_DOCUMENTO, so
    // the expected page texts also depend on a lookup that ignores case.
    numero.Pipeline = QStringLiteral("RBpp_NotaFiscal");
    numero.Field = QStringLiteral("numero_documento");
    header.Boxes.push_back(numero);
    l.Bands.push_back(header);
    return l;
}

// Runs ImpressaoFormulario against the test database with its callbacks replaced by lambdas that
// record what they receive. Invoice number n has the id 7000 + n throughout.
class NotasFormularioTest : public torka::edoc::testing::EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        // Puts 51 invoices in typing, one more than a run accepts, so the limit can be tried from
        // both sides with rows that would otherwise be printable.
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL BETWEEN 7001 AND 7051"));
        gravaLayout(1, QStringLiteral("LAYOUT VENDA"));
        gravaLayout(2, QStringLiteral("LAYOUT BONIFICACAO"));
        impressao.aviso = [this](const QString& t) { avisos << t; };
        impressao.erro = [this](const QString& t) { erros << t; };
        impressao.atribuiPropriedadesImpressora = [this] { ++formulariosPreparados; };
        // The answer comes from confirma, which a test sets to false to act as a user who cancels
        // at the number prompt.
        impressao.confirmaNumero = [this](const QString& numero) {
            numerosConfirmados << numero;
            return confirma;
        };
        // Odd invoices of the sales category (layout 1), even ones of the bonus category (2).
        impressao.criarPipelinesNotaFormulario = [this](double id) {
            auto nota = std::make_unique<RecordPipeline>(
                QStringList{QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("ID_LAYOUT_NOTA_FISCAL"), QStringLiteral("DESC_CATEGORIA")});
            const int numero = static_cast<int>(id) - 7000;
            // An entry in layoutDe wins over the odd and even rule. Invoice 7003 gives numero 3
            // and so layout 1, unless a test has set layoutDe[3]; the value 0 acts as a category
            // without a layout.
            const int layout = layoutDe.contains(numero) ? layoutDe.at(numero) : (numero % 2 ? 1 : 2);
            nota->AddRecord({Variant(numero), Variant(layout), Variant(QStringLiteral("CATEGORIA %1").arg(numero))});
            // The map holds a plain pointer, so it is taken before the record moves into
            // pipelines. Moving the unique_ptr keeps the record at the same address, and the
            // vector keeps it alive after this lambda returns, while the report still reads from
            // it.
            NamedPipelines p{{QStringLiteral("RBpp_NotaFiscal"), nota.get()}};
            pipelines.push_back(std::move(nota));
            return p;
        };
        // Takes the printer's place: the report is really prepared from its layout and pipelines,
        // and the text of its first page is the evidence the tests compare.
        impressao.imprime = [this](Report& r) {
            const PreparedReport pages = r.Prepare();
            const QString texto = pages.PageTexts(0).join(u' ');
            // The throw comes before anything is recorded, so a failed invoice is absent from
            // impressos. The value includes the space before the number: " 4" matches "LAYOUT
            // BONIFICACAO 4" but would not match a text ending in 14.
            if (falhaEm.isEmpty() == false && texto.endsWith(falhaEm))
                throw Exception(QStringLiteral("A impressora recusou o trabalho."));
            // The claim is not committed while the print runs: another workstation still sees "D"
            // (looked at for the first invoices of a run).
            if (impressos.size() < 3)
                situacaoDuranteImpressao << ValorEmOutraConexao(
                QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE NUMERO_DOCUMENTO = %1 AND ID_NOTA_FISCAL > 7000")
                    .arg(texto.section(u' ', -1)));
            // Added after the look at the status, so the size test above is true for sizes 0, 1
            // and 2 and the first three prints are sampled.
            impressos << texto;
        };
    }
    // Writes the layout through WriteStoredLayout into the table, which makes a run load it from
    // there. The name serves both as DESCRICAO and as the label that ends up on the page.
    void gravaLayout(int id, const QString& nome)
    {
        db::Query q;
        q.SQL().SetText(QStringLiteral("INSERT INTO TORKA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) "
                                       "VALUES (:id, :descricao, :layout)"));
        q.ParamByName(QStringLiteral("id")).SetAsFloat(id);
        q.ParamByName(QStringLiteral("descricao")).SetAsString(nome);
        q.ParamByName(QStringLiteral("layout")).SetValue(Variant::blob(WriteStoredLayout(layoutNamed(nome))));
        q.ExecSQL();
    }
    // Both ends are included, so selecao(1, 51) has 51 entries. The status "D" is fixed here and
    // not read from the database, which lets a test pass a selection that is out of date.
    std::vector<NotaFormulario> selecao(int de, int ate)
    {
        std::vector<NotaFormulario> s;
        for (int i = de; i <= ate; ++i)
            s.push_back({7000.0 + i, QString::number(i), QStringLiteral("D")});
        return s;
    }
    // Gives one letter for each invoice in number order, so "AADDD" means that 1 and 2 are printed
    // and 3 to 5 are still in typing.
    QString situacoes(int de, int ate)
    {
        QString s;
        for (int i = de; i <= ate; ++i)
            s += Valor(QStringLiteral("SELECT SITUACAO FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(7000 + i)).AsString();
        return s;
    }

    ImpressaoFormulario impressao;
    // Owns the records that the pipeline maps point to; emptying it during a run would leave those
    // pointers dangling.
    std::vector<std::unique_ptr<RecordPipeline>> pipelines;
    // Layout id by invoice number, for the invoices that should differ from the odd and even rule.
    std::map<int, int> layoutDe;
    bool confirma = true;
    int formulariosPreparados = 0;
    QString falhaEm;
    QStringList avisos, erros, numerosConfirmados, impressos, situacaoDuranteImpressao;
};

TEST_F(NotasFormularioTest, FiftyInvoicesPrintEachWithItsCategorysLayoutAndFiftyOneAreRefused)
{
    // The refusal has to come before any side effect: no number is confirmed and no form is
    // prepared for the 51 invoices.
    EXPECT_TRUE(impressao.imprimirNotasFormulario(selecao(1, 51)).empty());
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas")});
    EXPECT_TRUE(numerosConfirmados.isEmpty());
    EXPECT_EQ(formulariosPreparados, 0);

    EXPECT_EQ(impressao.imprimirNotasFormulario(selecao(1, 50)).size(), 50u);
    EXPECT_EQ(formulariosPreparados, 1);  // the "Custom" form, once before the first invoice
    // Only the first number is put to the user, once for the whole run of 50.
    EXPECT_EQ(numerosConfirmados, QStringList{QStringLiteral("1")});
    ASSERT_EQ(impressos.size(), 50);
    EXPECT_EQ(impressos[0], QStringLiteral("LAYOUT VENDA 1"));
    EXPECT_EQ(impressos[1], QStringLiteral("LAYOUT BONIFICACAO 2"));
    EXPECT_EQ(situacoes(1, 50), QString(50, u'A'));
    // One entry for each of the three sampled prints, each read while that invoice was being
    // printed.
    EXPECT_EQ(situacaoDuranteImpressao, QStringList(3, QStringLiteral("D")));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();

    // The same invoices again: the check sees them printed.
    avisos.clear();
    // The first entry still says "D" and only the second says "A", yet neither is printed: one
    // invoice out of typing refuses the whole selection.
    auto impressas = selecao(1, 2);
    impressas[1].situacao = QStringLiteral("A");
    EXPECT_TRUE(impressao.imprimirNotasFormulario(impressas).empty());
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!")});
    // A selection read before another run printed them: the claim skips every one.
    impressos.clear();
    // These entries say "D" while the table already holds "A", so they pass a check of the
    // selection and have to be stopped by the claim on the row.
    EXPECT_TRUE(impressao.imprimirNotasFormulario(selecao(1, 3)).empty());
    EXPECT_TRUE(impressos.isEmpty());
}

TEST_F(NotasFormularioTest, ACategoryWithoutLayoutOrAFailedPrintStopsTheRunThere)
{
    // Invoice 3 now has no layout. Invoices 1 and 2 keep their result, and 4 and 5 are not tried
    // although their layouts exist.
    layoutDe[3] = 0;
    EXPECT_EQ(impressao.imprimirNotasFormulario(selecao(1, 5)).size(), 2u);
    EXPECT_EQ(erros, QStringList{QStringLiteral("Layout não cadastrado na Categoria CATEGORIA 3! Por favor, verifique!")});
    EXPECT_EQ(situacoes(1, 5), QStringLiteral("AADDD"));

    erros.clear();
    // Without the entry, invoice 3 is odd again and gets layout 1, so the next run can start with
    // the invoice that stopped this one.
    layoutDe.clear();
    falhaEm = QStringLiteral(" 4");
    // Invoice 3 prints, 4 fails and 5 is not reached, hence one result. The status "AAADD" checked
    // below shows that the claim on 4 does not outlive its failed print.
    EXPECT_EQ(impressao.imprimirNotasFormulario(selecao(3, 5)).size(), 1u);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("A impressora recusou o trabalho."))) << erros[0].toStdString();
    EXPECT_EQ(situacoes(1, 5), QStringLiteral("AAADD"));

    // The number confirmation cancelled: nothing prints.
    falhaEm.clear();
    // The invoices left in typing are offered again with the answer No, so neither the printer nor
    // their status may be touched.
    confirma = false;
    impressos.clear();
    EXPECT_TRUE(impressao.imprimirNotasFormulario(selecao(4, 5)).empty());
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(situacoes(4, 5), QStringLiteral("DD"));
}

TEST_F(NotasFormularioTest, AStoredLayoutOfAnotherEngineIsRefusedByName)
{
    // The column receives text that WriteStoredLayout did not produce. The error must quote the
    // layout's description, so that a user knows which one to replace, and the invoice must stay
    // in typing.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) "
                                   "VALUES (3, 'ANTIGO', 'TPF0 TppReport')"));
    layoutDe[1] = 3;
    EXPECT_TRUE(impressao.imprimirNotasFormulario(selecao(1, 1)).empty());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(QStringLiteral("\"ANTIGO\""))) << erros[0].toStdString();
    EXPECT_EQ(situacoes(1, 1), QStringLiteral("D"));
    // Loading a good layout must give back a value equal to the one built in memory, which checks
    // writing and reading together.
    EXPECT_EQ(CarregaLayoutNotaFiscal(2), layoutNamed(QStringLiteral("LAYOUT BONIFICACAO")));
}

TEST_F(NotasFormularioTest, UndoingAnExitNoteGivesTheOtherNoteTheUnitsLeft)
{
    // The entry note brought 100 units of material 55. Notes 7001 and 7002 used 30 and 20, so both
    // control rows start with 100 - 30 - 20 = 50 available.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                                   "CODIGO_MATERIAL, QUANTIDADE) VALUES (1, 900, 55, 100)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_ENTRADA, "
                                   "CODIGO_MATERIAL, SEQUENCIAL_NOTA_SAIDA, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) VALUES "
                                   "(1, 900, 55, 7001, 30, 50)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_ENTRADA, "
                                   "CODIGO_MATERIAL, SEQUENCIAL_NOTA_SAIDA, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) VALUES "
                                   "(2, 900, 55, 7002, 20, 50)"));
    // With 7002 undone only the 30 units of 7001 count as used, so row 1 must rise to 100 - 30 =
    // 70. The row of the undone note itself keeps its 50.
    recalcularIcmsStRetido(QStringLiteral("7002"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT UNIDADES_DISPONIVEIS FROM TORKA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = 1"))
                  .AsFloat(),
              70.0);
    EXPECT_EQ(ValorEmOutraConexao(
                  QStringLiteral("SELECT UNIDADES_DISPONIVEIS FROM TORKA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = 2")),
              QStringLiteral("50"));
}

TEST(ControlesImpressao, FormularioOnlyOnTheRomaneioPageAndTheExtrasKeptOnAfterAnError)
{
    QPushButton integral, formulario, documentos, comprovante;
    bool romaneio = false;
    // The page test captures romaneio by reference, so each case below changes its answer without
    // building the controls again.
    const ControlesImpressao c{&integral, &formulario, &documentos, &comprovante, [&] { return romaneio; }};
    const struct {
        // The first three values are inputs, the last three the expected states. The full print
        // follows habilitar, the form print needs habilitar and the romaneio page together, and
        // the extras need habilitar or casoExcecao.
        bool habilitar, casoExcecao, romaneio;
        bool integral, formulario, extras;
    } casos[] = {
        {true, false, false, true, false, true},  {true, false, true, true, true, true},
        {false, false, true, false, false, false}, {false, true, true, false, false, true},
    };
    for (const auto& k : casos) {
        romaneio = k.romaneio;
        habilitaControlesImpressao(c, k.habilitar, k.casoExcecao);
        EXPECT_EQ(integral.isEnabled(), k.integral);
        EXPECT_EQ(formulario.isEnabled(), k.formulario);
        EXPECT_EQ(documentos.isEnabled(), k.extras);
        EXPECT_EQ(comprovante.isEnabled(), k.extras);
    }
}

// Wires the form cancellation into CancelamentoNFe the way a caller would, with the dialog
// answered by code and the messages gathered in lists.
class CancelamentoFormularioTest : public torka::edoc::testing::EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        // The order starts as 'F' so that its change to 'A' in registro can only come from the
        // cancellation.
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SITUACAO) VALUES (2, 'F')"));
        cancelamento.utilizaNFe = 0;
        cancelamento.mostrarDialogo = [this] {
            // Fills in the cancellation data at once, as if the user had typed it; registro later
            // looks for this reason in the invoice row.
            cancelamento.dadosCancelamento(QStringLiteral("Formulário rasgado na impressora"), QStringLiteral("D"), 1, 0, 0, true);
        };
        cancelamento.cancelarNotaFormulario = [this](double id) {
            cancelarNotaFormulario(cancelamento, id, [this](const QString& t) { avisos << t; }, [this](const QString& t) { erros << t; });
        };
    }
    // Joins invoice status, reason and order status into one string, read over a second connection
    // so that only committed work shows. NVL turns a missing reason into '-', which keeps it
    // visible in a comparison.
    QString registro(int id)
    {
        return ValorEmOutraConexao(QStringLiteral("SELECT SITUACAO || '|' || NVL(JUSTIFICATIVA_CANCELAMENTO, '-') || '|' || "
                                                  "(SELECT SITUACAO FROM TORKA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2) "
                                                  "FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                                       .arg(id));
    }
    ClienteManager cliente;
    EnvioNFe consulta{cliente, [](const QString&, const QColor&) {}, [](const QString&) {}};
    QStringList avisos, erros, log;
    // Members are built in the order of their declaration, and this one takes cliente and
    // consulta, so it has to stay below both.
    CancelamentoNFe cancelamento{cliente, consulta, [this](const QString& t, const QColor&) { log << t; },
                                 [this](const QString& t) { avisos << t; }};
    QPushButton integral, formulario, documentos, comprovante;
    ControlesImpressao controles{&integral, &formulario, &documentos, &comprovante, [] { return true; }};
};

TEST_F(CancelamentoFormularioTest, APrintedInvoiceIsRegisteredCancelledByTheDatabaseAlone)
{
    // The value -1 marks a callback that has not run. The calls pass 1 or 0, so it cannot be
    // mistaken for a passed value.
    int imprime = -1;
    dialogs.ExpectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mrYes);
    db::Query selecao;
    torka::edoc::testing::AbreSelecao(selecao, QStringLiteral("7002"));
    // Disabled first, so that finding it enabled after the call proves the controls were given
    // back.
    integral.setEnabled(false);
    cancelarImpressao(cancelamento, selecao, 1, controles, [&](int p) { imprime = p; }, [this](const QString& t) { log << t; });
    EXPECT_EQ(imprime, 1);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
    // The invoice keeps its 'A' while the reason is stored and the order goes from 'F' to 'A'.
    EXPECT_EQ(registro(7002), QStringLiteral("A|Formulário rasgado na impressora|A"));
    EXPECT_TRUE(integral.isEnabled() && formulario.isEnabled());

    // A typing invoice: the "Impressa" warning and no registration.
    cancelamento.estado.confirmado = true;
    // Called directly, without the dialog, which is why confirmado was set by hand above.
    cancelarNotaFormulario(cancelamento, 7003, [this](const QString& t) { avisos << t; }, [this](const QString& t) { erros << t; });
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Impressa\"!")});
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT NVL(JUSTIFICATIVA_CANCELAMENTO, '-') FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003")),
              QStringLiteral("-"));
    // The answer No: nothing runs, the controls come back.
    dialogs.ExpectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mrNo);
    db::Query outra;
    torka::edoc::testing::AbreSelecao(outra, QStringLiteral("7002"));
    imprime = -1;
    cancelarImpressao(cancelamento, outra, 0, controles, [&](int p) { imprime = p; }, [this](const QString& t) { log << t; });
    // The value is still -1, so the No ended the call before the print callback.
    EXPECT_EQ(imprime, -1);
    EXPECT_TRUE(erros.isEmpty());
}

} // namespace
