// The CT-e document dialog: the kinds of the selected CT-e under key 16 (a contract only for a
// trip subcontracted to a carrier that is not one of the companies, the declaration of the
// CT-e's taker), the authorisation check of normal emission, the contract filled for each
// CT-e in turn with key 17 holding it, a detail statement following its master, and the
// manager's freight-letter and fuelling prints.
#include "../EdocFixture.h"

#include "core/U_TORKA.h"
#include "edoc/frame/documentos/DocumentosCTe.h"
#include "edoc/frame/documentos/U_eDocImpressaoDocumentos.h"
#include "edoc/frame/modelos/PacoteZip.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace torka::edoc::testing {
namespace {

// Builds the smallest template the tests need: a zip whose only part is the document body with one
// paragraph. The numero_documento mark sits in escaped angle brackets, so that the XML stays well
// formed, and must be replaced by the field of the same name in the model's CTE query, whatever
// its case.
QByteArray contrato()
{
    return EscrevePacoteZip({
        {QStringLiteral("word/document.xml"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:body><w:p><w:r><w:t>Contrato do CT-e &lt;&lt;numero_documento&gt;&gt;</w:t></w:r></w:p></w:body></w:document>"},
    });
}

// Reads a filled document back as plain text: takes the body part of the package, drops what
// precedes the w:body tag, strips the tags and trims the rest. A package without that part gives
// an empty string.
QString corpo(const QString& arquivo)
{
    QFile f(arquivo);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns a QString. After a failed open the reading goes on with no bytes.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    for (const EntradaZip& e : LePacoteZip(f.readAll(), arquivo))
        if (e.nome == QLatin1String("word/document.xml"))
            return QString::fromUtf8(e.dados).section(QStringLiteral("<w:body>"), 1).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).trimmed();
    return {};
}

// Takes the manager's place in the dialog and records each print request instead of printing. The
// flag is written as 1 or 0, so "abastecimento:1" is a request to print and ":0" one to preview.
struct Impressoes : IImpressoesViagemCTe {
    QStringList chamadas;
    void imprimeCartaFrete(bool imprimir) override { chamadas << QStringLiteral("carta:%1").arg(imprimir); }
    void previewAbastecimentoViagem(bool imprimir) override { chamadas << QStringLiteral("abastecimento:%1").arg(imprimir); }
};

class DocumentosCTeTest : public EdocTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: the statements below update CT-e 61, company 1's parameters
        // and other rows that must already exist.
        EdocTest::SetUp();
        // Order matters, since later rows refer to earlier ones. User ANA reaches templates 5 and
        // 6 through group 1 and folder 10; 5 is company 1's contract and 6 the declaration for
        // entity 40, the receiver of CT-e 61. CT-e 63 has a freight letter and, through trip 3,
        // two fuellings. Query 2 of template 5 names query 1 as its master.
        for (const char* sql : {
                 "UPDATE TORKA_FIS.CTE SET SITUACAO = 'A', FORMA_EMISSAO = 1, TIPO_CTE = 0, TOMADOR_PAPEL = 2, "
                 "RECEBEDOR_ID_ENTIDADE = 40 WHERE ID_CTE = 61",
                 "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, TIPO_CTE) VALUES "
                 "(62, 1, 301, 'A', 1, 0)",
                 "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, TIPO_CTE) VALUES "
                 "(63, 1, 302, 'A', 1, 0)",
                 // Carrier 30 is an outside one; carrier 31 is company 1 itself.
                 "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, CPF_CNPJ) VALUES (30, 30, '55.444.333/0001-22')",
                 "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, CPF_CNPJ) VALUES (31, 31, '12345678000195')",
                 "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_CTE, SUBCONTRATACAO, SUBCONTRATADO_ID_ENTIDADE) VALUES (1, 61, 1, 30)",
                 "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_CTE, SUBCONTRATACAO, SUBCONTRATADO_ID_ENTIDADE) VALUES (2, 62, 1, 30)",
                 "INSERT INTO TORKA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_CTE, SUBCONTRATACAO, SUBCONTRATADO_ID_ENTIDADE) VALUES (3, 63, 1, 31)",
                 "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO) VALUES (1, 61, 11)",
                 "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO) VALUES (1, 61, 12)",
                 "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO) VALUES (2, 62, 13)",
                 "INSERT INTO TORKA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO) VALUES (3, 63, 14)",
                 "INSERT INTO TORKA_FIS.CTE_CARTA_FRETE (ID_CTE_CARTA_FRETE, ID_CTE) VALUES (1, 63)",
                 "INSERT INTO TORKA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM) VALUES (1, 3)",
                 "INSERT INTO TORKA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM) VALUES (2, 3)",
                 "INSERT INTO TORKA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (10, 1)",
                 "INSERT INTO TORKA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, 'ANA')",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, ID_GRUPO_DOCUMENTO_PASTA) "
                 "VALUES (5, 'Contrato', 'D', 'contrato.docx', 10)",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, ID_GRUPO_DOCUMENTO_PASTA) "
                 "VALUES (6, 'Declaração', 'D', 'declaracao.docx', 10)",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL) VALUES "
                 "(1, 5, 'CTE', 'SELECT ID_CTE, NUMERO_DOCUMENTO FROM TORKA_FIS.CTE WHERE ID_CTE IN (SELECT NUMERO FROM "
                 "TORKA.CLAUSULA_IN WHERE CHAVE = 17)')",
                 "INSERT INTO TORKA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL, "
                 "ID_QUERY_MASTER) VALUES (2, 5, 'PEDIDOS', 'SELECT SEQUENCIAL_PEDIDO FROM TORKA_FIS.CTE_VIAGEM_PEDIDO WHERE "
                 "ID_CTE = :ID_CTE ORDER BY 1', 1)",
                 "UPDATE TORKA_VEN.PARAMETROS SET ID_MODELO_DOCUMENTO_CONTRATO = 5 WHERE CODIGO_EMPRESA = 1",
                 "INSERT INTO TORKA_VEN.DOCUMENTOS_TRANSPORTADORA (CODIGO_EMPRESA, ID_ENTIDADE, ID_MODELO_DOCUMENTO) VALUES (1, 40, 6)",
             })
            ExecutaComoDono(QString::fromUtf8(sql));
        // The blobs go in after the rows, because gravaModelo only updates: for a template without
        // a row it would change nothing.
        gravaModelo(5, contrato());
        gravaModelo(6, contrato());
    }
    void gravaModelo(int id, const QByteArray& blob)
    {
        // Opens a second session on the same database file, named "Dono", because the template is
        // binary and has to be bound as a parameter rather than written into the SQL text. The
        // query is created with that name and so runs on this session.
        auto dono = db::EngineSession::open(path);
        db::Database outra(QStringLiteral("Dono"));
        outra.SetHandle(dono);
        db::Query q(QStringLiteral("Dono"));
        q.SQL().SetText(QStringLiteral("UPDATE TORKA.MODELO_DOCUMENTO SET MODELO = :M WHERE ID_MODELO_DOCUMENTO = :ID"));
        q.ParamByName(QStringLiteral("M")).SetValue(Variant::blob(blob));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ExecSQL();
    }
    static void Seleciona(std::initializer_list<int> ctes)
    {
        // Key 16 is emptied first, so that each call replaces the selection instead of adding to
        // it.
        LimpaClausulaIn(16);
        for (int c : ctes)
            InsereClausulaIn(16, Variant(c));
    }
    static QString Tipos()
    {
        // Writes each row as its id and kind in the order returned, so the expected strings check
        // order and repeats too: two fuellings of CT-e 63 must show as "63 AB,63 AB".
        QStringList t;
        for (const DocumentoCTe& d : DocumentosDosCTe())
            t << QStringLiteral("%1 %2").arg(static_cast<int>(d.idCte)).arg(d.tipo);
        return t.join(u',');
    }
};

// Changes one condition at a time and reads the same selection again. The changes pile up unless a
// statement undoes them, so the order of the steps is part of the test.
TEST_F(DocumentosCTeTest, EachCTeGivesTheKindsItsTripCarrierAndTakerAllow)
{
    Seleciona({61, 62, 63});
    // 61: outside subcontractor and a declaration for its receiver; 62: contract only; 63: the
    // subcontractor is a company, so no contract nor freight letter, but its two fuellings.
    EXPECT_EQ(Tipos(), QStringLiteral("61 CO,61 DE,62 CO,63 AB,63 AB"));
    // Another taker role names another entity; a CT-e replaced by another has no declaration.
    ExecutaComoDono("UPDATE TORKA_FIS.CTE SET TOMADOR_PAPEL = 0 WHERE ID_CTE = 61");
    // With role 0 the taker is no longer the receiver, entity 40, so template 6 matches nobody and
    // only "61 DE" goes.
    EXPECT_EQ(Tipos(), QStringLiteral("61 CO,62 CO,63 AB,63 AB"));
    // The role is put back first, so that the declaration missing in the next check can only come
    // from the replacement.
    ExecutaComoDono("UPDATE TORKA_FIS.CTE SET TOMADOR_PAPEL = 2 WHERE ID_CTE = 61");
    // The link is stored on the new CT-e: 62 says that it replaces 61, and it is 61 that loses its
    // declaration.
    ExecutaComoDono("UPDATE TORKA_FIS.CTE SET ID_CTE_SUBSTITUIDO = 61 WHERE ID_CTE = 62");
    EXPECT_EQ(Tipos(), QStringLiteral("61 CO,62 CO,63 AB,63 AB"));
    // A freight letter of a CT-e whose carrier is not a company; a complement CT-e (kind 1) has none.
    ExecutaComoDono("INSERT INTO TORKA_FIS.CTE_CARTA_FRETE (ID_CTE_CARTA_FRETE, ID_CTE) VALUES (2, 62)");
    // Within a CT-e the freight letter comes before the contract. The letter of 63 still gives no
    // row, because its subcontractor is a company.
    EXPECT_EQ(Tipos(), QStringLiteral("61 CO,62 CA,62 CO,63 AB,63 AB"));
    ExecutaComoDono("UPDATE TORKA_FIS.CTE SET TIPO_CTE = 1 WHERE ID_CTE = 62");
    // Kind 1 takes both the letter and the contract from 62, which leaves the list altogether.
    EXPECT_EQ(Tipos(), QStringLiteral("61 CO,63 AB,63 AB"));
    // A template outside the user's document groups gives no row.
    ExecutaComoDono("UPDATE TORKA.GRUPO_DOCUMENTO_USUARIO SET USUARIO = 'BETO'");
    // Both templates are now out of the user's reach, while the fuellings stay, as they come from
    // the trip and need no template.
    EXPECT_EQ(Tipos(), QStringLiteral("63 AB,63 AB"));
}

TEST_F(DocumentosCTeTest, TwoContractsFillOneDocumentEachWithKey17HoldingItsCTe)
{
    Seleciona({61, 62});
    Impressoes manager;
    // The dialog keeps a pointer to the manager, so the manager is declared before it and
    // destroyed after it.
    TF_eDocImpressaoDocumentos tela(nullptr, &manager);
    tela.FormShow();
    // The boxes follow the kinds found for the selection: 61 and 62 give contracts and one
    // declaration, but neither freight letters nor fuellings.
    EXPECT_TRUE(tela.chkContrato->isEnabled() && tela.chkContrato->isChecked());
    EXPECT_TRUE(tela.chkDeclaracao->isChecked());
    EXPECT_FALSE(tela.chkCartaFrete->isEnabled());
    EXPECT_FALSE(tela.chkAbastecimento->isEnabled());
    // Without this the declaration of 61 would be filled too and join the list of opened
    // documents.
    tela.chkDeclaracao->setChecked(false);
    QStringList vistos;
    // Called at the moment a document is opened, which is when key 17 must hold the CT-e being
    // filled. A look after the click would show only what the last one left.
    tela.abreDocumento = [&](const QString& arquivo) {
        vistos << QStringLiteral("%1 %2 %3")
                      .arg(QFileInfo(arquivo).fileName(), corpo(arquivo))
                      .arg(Valor(QStringLiteral("SELECT MAX(NUMERO) FROM TORKA.CLAUSULA_IN WHERE CHAVE = 17")).AsInteger());
    };
    dialogs.ExpectMessage(QStringLiteral("Processo Concluído!"));
    tela.B_VisualizaClick(tela.B_Visualiza);
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
    // The file name carries the id and the text the document number: CT-e 61 is number 300 and 62
    // is number 301. The last figure of each entry is key 17 at that moment.
    EXPECT_EQ(vistos.join(u'|').toStdString(), "contrato-61.docx Contrato do CT-e 300 61|contrato-62.docx Contrato do CT-e 301 62");
    EXPECT_EQ(tela.cont, 2);
    EXPECT_TRUE(manager.chamadas.isEmpty());
}

TEST_F(DocumentosCTeTest, ADetailStatementFollowsItsMastersRow)
{
    // Both CT-es are put under key 17 at once, unlike in the dialog's run, so that the master has
    // two rows to move between.
    LimpaClausulaIn(17);
    InsereClausulaIn(17, Variant(61));
    InsereClausulaIn(17, Variant(62));
    ConsultasCTe c = AbreConsultasCTe(*LeModelo(5));
    // The queries are found by the name stored in the model without regard to case: "pedidos"
    // finds PEDIDOS.
    db::Query* cte = c.query(QStringLiteral("CTE"));
    db::Query* pedidos = c.query(QStringLiteral("pedidos"));
    ASSERT_TRUE(cte && pedidos);
    EXPECT_EQ(pedidos->Name, u"RBspd_PEDIDOS");
    QStringList vistos;
    // Only the master is moved by hand. The detail has to be read again with the new row's ID_CTE,
    // giving orders 11 and 12 for 61 and then 13 for 62.
    for (cte->First(); !cte->Eof(); cte->Next())
        for (pedidos->First(); !pedidos->Eof(); pedidos->Next())
            vistos << cte->FieldByName(QStringLiteral("ID_CTE")).AsString() + u':' + pedidos->Fields(0).AsString();
    EXPECT_EQ(vistos.join(u',').toStdString(), "61:11,61:12,62:13");
}

TEST_F(DocumentosCTeTest, ANormalCTeNotAuthorisedStopsTheClickAContingencyOnePasses)
{
    Seleciona({63});
    Impressoes manager;
    TF_eDocImpressaoDocumentos tela(nullptr, &manager);
    ExecutaComoDono("UPDATE TORKA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 63");
    tela.FormShow();
    // The form still offers the fuelling, as the situation is checked on the click. If no box were
    // checked, the click could stop for want of a kind and say nothing about authorisation.
    ASSERT_TRUE(tela.chkAbastecimento->isChecked());
    // The message names the document number, 302, and not the id 63.
    dialogs.ExpectMessage(QStringLiteral("O CT-e 302 Não esta com situação Autorizada! Por favor Verifique."));
    tela.B_VisualizaClick(tela.B_Imprime);
    EXPECT_TRUE(manager.chamadas.isEmpty());

    // The situation stays 'P'; only the form of emission changes from 1 to 5, so that alone lets
    // the click pass.
    ExecutaComoDono("UPDATE TORKA_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 63");
    tela.FormShow();
    dialogs.ExpectMessage(QStringLiteral("Processo Concluído!"));
    tela.B_VisualizaClick(tela.B_Imprime);
    // One request serves the CT-e although it has two fuellings, and its flag is 1 because the
    // click came from B_Imprime.
    EXPECT_EQ(manager.chamadas, QStringList{QStringLiteral("abastecimento:1")});
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
}

TEST_F(DocumentosCTeTest, WithoutAnyKindNothingCanBeChosen)
{
    // No CT-e has this id, so the list of kinds is empty and the form has nothing to enable.
    Seleciona({9999});
    TF_eDocImpressaoDocumentos tela;
    tela.FormShow();
    for (QCheckBox* c : {tela.chkContrato, tela.chkDeclaracao, tela.chkCartaFrete, tela.chkAbastecimento})
        EXPECT_FALSE(c->isEnabled());
    dialogs.ExpectMessage(QStringLiteral("É Necessário Informar um Tipo de Documento!"));
    tela.B_VisualizaClick(tela.B_Visualiza);
    EXPECT_TRUE(dialogs.Pending().isEmpty());
}

} // namespace
} // namespace torka::edoc::testing
