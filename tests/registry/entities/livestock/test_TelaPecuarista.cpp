// The rancher editor headless on the entity editor, opened from the role group: a new rancher
// with its defaults, the FUNRURAL rate typed only with FUNRURAL itemised on the payroll, a
// signature card attached from a file, and the row with its link committed by the entity
// editor when the rancher editor returns, read by a second process.
#include "EntidadeFixture.h"

#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/livestock/U_Entidade2_Pecuarista.h"
#include "registry/entities/livestock/U_EntidadePecuaristaDocumentos.h"

#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"

#include <QFile>
#include <QRadioButton>

namespace torka::registry::testing {
namespace {

TEST_F(EntidadeTest, TelaDoPecuaristaComFunruralECartaoGravaPelaEntidade)
{
    db::runScript(dono_.em(arquivo),
                  QStringLiteral("INSERT INTO TORKA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (1, 'JOAO');\n"
                                 "INSERT INTO TORKA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_ENTIDADE, PERMISSAO_FULL) "
                                 "VALUES (1, 15, 1)"));
    const QString cartao = pasta.filePath(QStringLiteral("cartao.png"));
    {
        QFile f(cartao);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG\r\n\x1a\n");
    }
    RegistraEditorPecuarista();
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Pecuarista"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Pecuarista&>(f);
        db::Query& q = tela.pecuarista.Q_Pecuarista;
        ASSERT_EQ(q.State(), db::DataSetState::Insert);
        EXPECT_EQ(q.FieldByName(QStringLiteral("CPF_CNPJ")).AsString(), QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(f.findChild<ui::Label*>(QStringLiteral("Label2"))->text(), QStringLiteral("CNPJ"));
        tela.habilitaFunrural(false);
        EXPECT_FALSE(tela.DBEFunrural->isEnabled());
        q.FieldByName(QStringLiteral("DESTACA_FUNRURAL")).SetAsInteger(1);
        q.FieldByName(QStringLiteral("INCIDENCIA_FUNRURAL")).SetAsString(QStringLiteral("F"));
        tela.habilitaFunrural(true);
        EXPECT_TRUE(tela.DBEFunrural->isEnabled()) << "FUNRURAL on the payroll: the rate is typed";
        q.FieldByName(QStringLiteral("ALIQUOTA_FUNRURAL")).SetAsFloat(1.5);
        tela.escolheArquivo = [&] { return cartao; };
        f.findChild<ui::SpeedButton*>(QStringLiteral("btnIncluiCartao"))->Click();
        EXPECT_EQ(tela.filhos.Q_CartaoAssinatura.RecordCount(), 1);
        tela.B_Grava->Click();
    });
    F_Entidade2_Detalhe->findChild<QRadioButton*>(QStringLiteral("rbPecuarista"))->setChecked(true);
    F_Entidade2_Detalhe->bbEditTipoEntidade->Click();
    EXPECT_TRUE(F_Entidade2_Detalhe->findChild<ui::CheckBox*>(QStringLiteral("cbPecuarista"))->isChecked());
    EXPECT_EQ(Probe(QStringLiteral("SELECT P.INCIDENCIA_FUNRURAL || ' ' || P.ALIQUOTA_FUNRURAL || ' ' || (SELECT COUNT(*) FROM "
                                   "TORKA_PEC.PECUARISTA_ASSINATURA A WHERE A.ID_PECUARISTA = P.ID_PECUARISTA) || ' ' || (SELECT "
                                   "COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE R WHERE R.ID_ENTIDADE = 500 AND "
                                   "R.ID_TIPO_ENTIDADE = 15) FROM TORKA_PEC.PECUARISTA P WHERE P.ID_ENTIDADE = 500")),
              QStringLiteral("F 1,5 1 1"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
    RegistraEditorPapel(Papel::Pecuarista, {});
}

// The rancher's documents through their editor: the type and the result chosen from their
// lists, a refused post kept in the editor with its message, the PDF stored as it is chosen, a
// document already sent to the traceability service not opened; all of it committed with the
// entity. The social-security indicator is chosen from its list.
TEST_F(EntidadeTest, DocumentoDoPecuaristaPeloEditorComAsListasEOArquivo)
{
    db::runScript(dono_.em(arquivo), QStringLiteral(
        "INSERT INTO TORKA_PEC.TIPO_DOC_PECUARISTA (CODIGO, DESCRICAO) VALUES (1, 'CERTIDAO AMBIENTAL');\n"
        "INSERT INTO TORKA_PEC.TIPO_DOC_PECUARISTA (CODIGO, DESCRICAO) VALUES (2, 'LICENCA');\n"
        "INSERT INTO TORKA_PEC.RESULT_DOC_PECUARISTA (CODIGO, DESCRICAO) VALUES (1, 'REGULAR');\n"
        "INSERT INTO TORKA_PEC.INDICADOR_AQUISICAO_PEC (CODIGO, DESCRICAO) VALUES ('1', 'PRODUTOR RURAL PESSOA FISICA');\n"
        "INSERT INTO TORKA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, DESTACA_FUNRURAL, POSSUI_CNPJ, "
        "UTILIZA_CNPJ_SEFAZ, TIPO_PESSOA, PREVIDENCIA_CONTRIBUICAO, NR_LOTE_INICIAL, NR_LOTE_FINAL, INCIDENCIA_FUNRURAL, "
        "ALIQUOTA_FUNRURAL) VALUES (600, 500, '11.222.333/0001-81', 0, 0, 0, 'J', '1', 0, 0, 'R', 0);\n"
        "INSERT INTO TORKA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES "
        "(902, 500, 15);\n"
        "INSERT INTO TORKA_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO, "
        "ID_INTEGRACAO, EXCLUIDO) VALUES (90, 600, 'ENVIADO', 2, 7, 0)"));
    const QString pdf = pasta.filePath(QStringLiteral("laudo.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n%%EOF\n");
    }
    ui::CreateForm(F_Entidade2_Detalhe);
    F_Entidade2_Detalhe->PreparaDetalhe(500, false);
    ui::CreateForm(F_Entidade2_Pecuarista, nullptr, *F_Entidade2_Detalhe);
    dialogs.ExpectModal(QStringLiteral("F_Entidade2_Pecuarista"), [&](ui::Form& f) {
        auto& tela = static_cast<TF_Entidade2_Pecuarista&>(f);
        EXPECT_EQ(f.findChild<ui::DBLookupComboBox*>(QStringLiteral("dbePrevidencia"))->Text(),
                  QStringLiteral("PRODUTOR RURAL PESSOA FISICA"));
        db::Query& docs = tela.filhos.Q_Documentos;
        ASSERT_EQ(docs.RecordCount(), 1);
        dialogs.ExpectMessage(QStringLiteral("Já foi integrado a NicePlanet"));
        f.findChild<ui::SpeedButton*>(QStringLiteral("btnAlterarDocumentos"))->Click();
        dialogs.ExpectModal(QStringLiteral("F_EntidadePecuaristaDocumentos"), [&](ui::Form& d) {
            auto& editor = static_cast<TF_EntidadePecuaristaDocumentos&>(d);
            EXPECT_EQ(editor.Q_Tipo.RecordCount(), 2);
            EXPECT_EQ(editor.Q_Resultado.RecordCount(), 1);
            docs.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("LICENCA AMBIENTAL"));
            docs.FieldByName(QStringLiteral("TIPO")).SetAsInteger(2);
            EXPECT_EQ(d.findChild<ui::DBLookupComboBox*>(QStringLiteral("cbTipo"))->Text(), QStringLiteral("2-LICENCA"));
            dialogs.ExpectMessage(QStringLiteral("Informe a Data de Validade! "));
            EXPECT_THROW(editor.B_Grava->Click(), EAbort);
            EXPECT_TRUE(d.isVisible()) << "refused: the document stays in the editor";
            docs.FieldByName(QStringLiteral("DATA_VALIDADE")).SetValue(Variant(DateTime::fromQDate(QDate(2027, 6, 30))));
            editor.escolheArquivo = [&] { return pdf; };
            d.findChild<ui::SpeedButton*>(QStringLiteral("btnArquivo"))->Click();
            EXPECT_EQ(docs.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString(), QStringLiteral("laudo.pdf"));
            editor.B_Grava->Click();
        });
        f.findChild<ui::SpeedButton*>(QStringLiteral("btnInserirDocumento"))->Click();
        EXPECT_EQ(docs.RecordCount(), 2);
        // The grid shows and takes the result by its description; the return file is its link column.
        auto* grade = f.findChild<ui::DBGrid*>(QStringLiteral("grdDocumentos"));
        int coluna = -1;
        for (int i = 0; i < grade->ColumnCount(); ++i)
            if (grade->Column(i).Caption == u"Resultado")
                coluna = i;
        ASSERT_GE(coluna, 0);
        EXPECT_EQ(grade->Column(coluna).FieldName, QStringLiteral("LKP_RESULTADO"));
        EXPECT_FALSE(grade->Column(coluna).ReadOnly);
        EXPECT_EQ(f.findChild<ui::SpeedButton*>(QStringLiteral("btnRetorno")), nullptr);
        docs.Edit();
        docs.FieldByName(QStringLiteral("LKP_RESULTADO")).SetAsString(QStringLiteral("REGULAR"));
        EXPECT_EQ(docs.FieldByName(QStringLiteral("RESULTADO")).AsInteger(), 1);
        docs.Cancel();
        dialogs.ExpectMessage(QStringLiteral("Deseja gravar os dados?"), ui::mrNo);
        tela.B_Sair->Click();
    });
    F_Entidade2_Pecuarista->ShowModal();
    ui::FreeAndNil(F_Entidade2_Pecuarista);
    const QString documento = QStringLiteral(
        "SELECT COUNT(*) || '|' || NVL(MAX(DESCRICAO || ':' || NOME_ARQUIVO || ':' || NVL2(ARQUIVO, 'A', '-')), '-') FROM "
        "TORKA_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA = 600 AND ID_INTEGRACAO = 0");
    EXPECT_EQ(Probe(documento), QStringLiteral("0|-")) << "not before the entity commits";
    ASSERT_TRUE(F_Entidade2_Detalhe->PapelEditado());
    EXPECT_EQ(Probe(documento), QStringLiteral("1|LICENCA AMBIENTAL:laudo.pdf:A"));
    ui::FreeAndNil(F_Entidade2_Detalhe);
}

} // namespace
} // namespace torka::registry::testing
