// The postal-code register as a user works it: a CEP typed as eight digits stored with its
// hyphen, a city code without a city saved as typed, a row the lookup wrote keeping its
// district when changed here, and the print: the grid's listing, then the report of the same
// rows.
#include "CepFixture.h"

#include "platform/db/Field.h"
#include "platform/report/PdfTools.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "registry/postal/U_CepCadastro.h"
#include "registry/postal/U_CepCadastroDetalhe.h"

namespace torka::registry::testing {
namespace {

using postal::TF_CepCadastro;

// List and detail form work on the same query, so q also sees the row being edited in the detail.
// Each ExpectModal comes before the click or ShowModal that opens its form, because the handler
// runs inside that call.
TEST_F(CepTest, ORegistroGravaOCepComHifenEMantemOBairro)
{
    auto* lista = ui::NewForm<TF_CepCadastro>(nullptr);
    db::Query& q = lista->Cadastro.MainTable;
    dialogs.ExpectModal(QStringLiteral("F_CepCadastro"), [&](ui::Form&) {
        ASSERT_EQ(q.RecordCount(), 1);
        dialogs.ExpectModal(QStringLiteral("F_CepCadastroDetalhe"), [&](ui::Form&) {
            q.FieldByName(QStringLiteral("CEP")).SetText(QStringLiteral("13010000"));
            q.FieldByName(QStringLiteral("LOGRADOURO")).SetAsString(QStringLiteral("RUA NOVA"));
            // No city has the code 999. The exit handler is called by hand because setting the
            // field moves no focus; it has to leave CIDADE empty and still let 999 be saved.
            q.FieldByName(QStringLiteral("CODIGO_CIDADE")).SetAsInteger(999);
            lista->Detalhe->dbeCodigoCidade->OnExit(lista->Detalhe->dbeCodigoCidade);
            EXPECT_TRUE(q.FieldByName(QStringLiteral("CIDADE")).AsString().isEmpty());
            lista->Detalhe->B_Grava->Click();
        });
        lista->B_Novo->Click();
        // The new row went in before the current one.
        q.Last();
        // Stopping here on a mismatch keeps the edit below off the wrong row: were the new CEP
        // current, AV PAULISTA would be written into it.
        ASSERT_EQ(q.FieldByName(QStringLiteral("CEP")).AsString(), QStringLiteral("01310-100"));
        EXPECT_EQ(q.FieldByName(QStringLiteral("CIDADE")).AsString(), QStringLiteral("SAO PAULO"));
        dialogs.ExpectModal(QStringLiteral("F_CepCadastroDetalhe"), [&](ui::Form&) {
            q.FieldByName(QStringLiteral("LOGRADOURO")).SetAsString(QStringLiteral("AV PAULISTA"));
            lista->Detalhe->B_Grava->Click();
        });
        lista->B_Altera->Click();
        lista->B_Sair->Click();
    });
    lista->ShowModal();
    delete lista;
    // In the expected text 13010000 has become 13010-000, and BAIRRO, never set on the new row,
    // shows as two colons side by side. BELA VISTA and 7 prove that changing LOGRADOURO leaves the
    // district and city alone.
    EXPECT_EQ(Probe(QStringLiteral("SELECT WM_CONCAT(L) FROM (SELECT CEP || ':' || LOGRADOURO || ':' || BAIRRO || ':' || "
                                   "CODIGO_CIDADE L FROM TORKA_FIN.CEP ORDER BY CEP)"))
                  .toStdString(),
              "01310-100:AV PAULISTA:BELA VISTA:7,13010-000:RUA NOVA::999");
}

TEST_F(CepTest, UmCepRepetidoERecusadoPeloBanco)
{
    auto* lista = ui::NewForm<TF_CepCadastro>(nullptr);
    db::Query& q = lista->Cadastro.MainTable;
    lista->Cadastro.Abre();
    dialogs.ExpectModal(QStringLiteral("F_CepCadastroDetalhe"), [&](ui::Form&) {
        q.FieldByName(QStringLiteral("CEP")).SetText(QStringLiteral("01310100"));
        // The typed digits stand for 01310-100, which is already stored. Grava is called directly
        // so that its exception reaches EXPECT_THROW; Cancela then drops the unsaved row before
        // AbortModal ends the dialog.
        EXPECT_THROW(lista->Detalhe->Grava(), std::exception);
        lista->Detalhe->Cancela();
        lista->Detalhe->AbortModal();
    });
    lista->B_Novo->Click();
    EXPECT_EQ(Probe(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CEP")), QStringLiteral("1"));
    delete lista;
}

TEST_F(CepTest, ImprimeAListagemDaGradeEDepoisORelatorioDasMesmasLinhas)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('01001-000', 'PRACA DA SE', 7)"));
    auto* lista = ui::NewForm<TF_CepCadastro>(nullptr);
    lista->Cadastro.Abre();
    QStringList previas;
    const QString pdf = pasta.filePath(QStringLiteral("cep.pdf"));
    // The handler holds references to previas and pdf, so it must be replaced before they go out
    // of scope; anterior keeps the handler to put back.
    const report::PreviewHandler anterior = report::SetPreviewHandler([&](report::Report& r) {
        previas << r.Name;
        if (r.Name == u"TF_Relatorio_Cep")
            r.ExportPdf(pdf);
    });
    lista->B_Print->Click();
    report::SetPreviewHandler(anterior);
    // Two previews must exist before at(1) is read. The first is recorded by name only; the second
    // is also exported to the PDF.
    ASSERT_EQ(previas.size(), 2);
    EXPECT_EQ(previas.at(1), QStringLiteral("TF_Relatorio_Cep"));
    const QString texto = torka::testing::PdfText(pdf);
    for (const char* esperado : {"Cep", "Cidade", "01001-000", "01310-100", "SAO PAULO"})
        EXPECT_TRUE(texto.contains(QLatin1String(esperado))) << esperado << "\n" << texto.toStdString();
    // 01001-000 was inserted after 01310-100, so its earlier place in the text shows that the rows
    // come in CEP order and not in the order of insertion.
    EXPECT_LT(texto.indexOf(QStringLiteral("01001-000")), texto.indexOf(QStringLiteral("01310-100")));
    delete lista;
}

} // namespace
} // namespace torka::registry::testing
