// Saving an invoice through its editor: every check that refuses the post with its message,
// the party codes taken from the typed tax numbers, the audit line of a changed number written
// with the save (and not by a refused save), and the database's bookkeeping run once the row
// is written, read back from the file by another connection.
#include "NotasFixture.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/DatabasePackages.h"
#include "platform/db/dialect/Packages.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/U_NotasEntrada.h"
#include "purchasing/invoices/U_NotasEntradaDetalhe.h"
#include "ui_U_NotasEntradaDetalhe.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/ui/Controls.h"
#include "OutroProcesso.h"

#include <QProcess>
#include <optional>
#include <functional>

namespace torka::purchasing::testing {
namespace {

// The steps reach the editor through these helpers: Campo types into a field, Recusada saves, and
// Edita opens and closes the form around both. The typing and the save have to happen inside the
// step given to Edita, because the editor is closed as soon as the step returns.
class GravacaoTest : public NotasTest {
protected:
    // The invoice opened in the editor (alter mode) on the unshown list; the step runs on the
    // editor and the editor is closed after it, its typing dropped.
    void Edita(double nota, const std::function<void(TF_NotasEntradaDetalhe&)>& passo, bool mensagem = false,
               std::optional<QString> texto = std::nullopt)
    {
        // A new list is created and queried on every call, so a second Edita on the same invoice
        // starts from what the file holds, not from what an earlier step typed. The tests that
        // save and then reopen depend on this.
        std::unique_ptr<TF_NotasEntrada> criada(ui::NewForm<TF_NotasEntrada>());
        TF_NotasEntrada& lista = *criada;
        FiltroNotas f;
        f.empresa = 1;
        // The period is a single day, 5 October 2026, and the key then narrows the list to one
        // invoice, such as 801.
        f.dataInicial = f.dataFinal = Variant(DateTime::fromDate(2026, 10, 5));
        f.chave = nota;
        lista.dados.Abre(f);
        // ASSERT leaves only Edita, not the calling test: with an empty list no dialog is expected
        // and the step never runs.
        ASSERT_FALSE(lista.Q_Nota_Entrada().IsEmpty()) << nota;
        // The handler is registered before AlteraRegistro because that call opens the editor
        // modally and does not return until the form closes. The references it captures stay
        // valid, since it runs while Edita is still on the stack.
        dialogs.ExpectModal(QStringLiteral("F_NotasEntradaDetalhe"), [&](ui::Form& form) {
            auto& editor = static_cast<TF_NotasEntradaDetalhe&>(form);
            passo(editor);
            // The editor works on the list's own dataset, so a refused save leaves that dataset in
            // Edit. The row's open edit is cancelled first, then the cached updates are dropped.
            // After a save that went through the state is no longer Edit and Cancel is skipped.
            if (lista.Q_Nota_Entrada().State() == db::DataSetState::Edit)
                lista.Q_Nota_Entrada().Cancel();
            lista.Q_Nota_Entrada().CancelUpdates();
            form.Close();
        });
        // The message the step's save shows comes inside the editor's modal loop.
        if (mensagem)
            dialogs.ExpectMessage(texto);
        // Both expectations are in place by now, the editor first and its message second, in the
        // order in which they appear. When a caller passes no text, as the series test does, it
        // checks the wording itself afterwards through dialogs.Calls().
        lista.F_NotasEntradaDetalhe->AlteraRegistro(lista.Q_Nota_Entrada());
    }
    // Grava, expecting it refused; false when it saved.
    static bool Recusada(TF_NotasEntradaDetalhe& editor)
    {
        // Only EAbort counts as a refusal. Any other exception passes through and fails the test,
        // so a broken save cannot be taken for a refused one. The reason for the refusal is not
        // known here; it is checked by the message expected in Edita.
        try {
            editor.Grava();
        } catch (const EAbort&) {
            return true;
        }
        return false;
    }
    // Goes through the editor's MainTable, so the step changes the same row that Grava then checks
    // and writes.
    static db::Field& Campo(TF_NotasEntradaDetalhe& e, const char* nome)
    {
        return e.MainTable->FieldByName(QLatin1String(nome));
    }
};

// Table-driven: each case opens an invoice, makes one change, tries to save and compares the file
// before and after. As nothing is written, the cases do not depend on each other's order.
TEST_F(GravacaoTest, EachCheckRefusesThePostWithItsMessage)
{
    // Category 2 is the one invoice 801 starts in. With this setting on, the save compares the
    // invoice's issue date with that of its purchase orders, which the case dated 30 September
    // needs.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDAR_EMISSAO_ORDEM_COMPRA = 1 WHERE ID_CATEGORIA = 2"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
                                   "CODIGO_FORNECEDOR, DATA_EMISSAO) VALUES (2026, 7, 1, 10, DATE '2026-10-01')"));
    // Ties order 7 of 2026 to invoice 801. The order was issued on 1 October, so an invoice dated
    // 30 September is one day too early, while the other cases on 801 keep an issue date that
    // passes this check.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.ORDEM_COMPRA_ENTREGUE (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                                   "SEQUENCIAL_NOTA_ENTRADA) VALUES (2026, 7, 801)"));
    // The change is stored as a function because it can be applied only once the editor is open.
    // The message is held as UTF-8 bytes and decoded when the case runs.
    struct Caso {
        const char* nome;
        double nota;
        std::function<void(TF_NotasEntradaDetalhe&)> muda;
        const char* mensagem;
    };
    // Builds the change for the common case of one field and one value. Both are captured by copy,
    // since the returned function runs in the loop below, long after poe's own arguments are gone.
    const auto poe = [](const char* campo, Variant valor) {
        return [campo, valor](TF_NotasEntradaDetalhe& e) { Campo(e, campo).SetValue(valor); };
    };
    // Each case makes a single change to an otherwise acceptable invoice, so the message tells
    // which check fired. The category cases go both ways: 801 moves from 2 to 3, and 802 from 3 to
    // 1. An empty Variant clears the field.
    const Caso casos[] = {
        {"no document model", 801, poe("CODIGO_MODELO_DOCUMENTO", Variant()),
         "É necessário informar o Modelo do Documento na Aba Dados! "},
        {"the number of an authorised NF-e", 800, poe("NOTA_ENTRADA", Variant(1235)),
         "Esta nota já foi transmitida, impossível alterar sua numeração!"},
        {"the issue date after an order's", 801, poe("DATA_EMISSAO", Variant(DateTime::fromDate(2026, 9, 30))),
         "ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"},
        {"an entry before the issue", 801, poe("DATA_ENTRADA", Variant(DateTime::fromDate(2026, 10, 4))),
         "ATENÇÃO: A data emissão da nota não pode ser maior que a data entrada!"},
        {"to a category that prints notes", 801, poe("SEQUENCIAL_CATEGORIA_ENTRADA", Variant(3)),
         "Não é possível alterar a categoria 2 que não imprime nota, para a 3 que imprime!"},
        {"from a category that prints notes", 802, poe("SEQUENCIAL_CATEGORIA_ENTRADA", Variant(1)),
         "Não é possível alterar a categoria 3 que imprime nota, para a 1 que não imprime!"},
        {"the series of a printed note", 802, poe("SERIE", Variant(QStringLiteral("2"))),
         "Não é permitido alterar série, espécie ou numeração de notas quando Categoria Imprime Nota Devolução! Pois notas com "
         "esta opção são transmitidas!"},
        {"to a category of assets", 801, poe("SEQUENCIAL_CATEGORIA_ENTRADA", Variant(4)),
         "Não é possível alterar a categoria 2 que Não Gera Patrimonio/Bem, para a 4 que Gera Patrimonio/Bem!"},
        {"an electronic note without its key", 800, poe("CHAVE_ACESSO_NFE", Variant()),
         "Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"},
        {"an electronic note of series A", 800, poe("SERIE", Variant(QStringLiteral("A"))),
         "Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"},
        {"a supplier's state without its authority code", 800,
         [](TF_NotasEntradaDetalhe& e) { Campo(e, "UF_CLIENTE_FORNECEDOR").SetAsString(QStringLiteral("MS")); },
         "É Necessário informar o Código do Orgão Sefaz para o Estado MS, Essa Código deve ser informado no Cadastro de estado!"},
        {"a supplier's state not registered", 800,
         [](TF_NotasEntradaDetalhe& e) { Campo(e, "UF_CLIENTE_FORNECEDOR").SetAsString(QStringLiteral("PR")); },
         "Estado (PR) Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por Favor Verifique o Cadastro!"},
        {"a key that is not the note's", 800, poe("CHAVE_ACESSO_NFE", Variant(QStringLiteral("35261011222333000181550010000012341123456780"))),
         "Chave de Acesso Inválida!\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Taken anew for each case, so a difference points to the case that wrote, not to an
        // earlier one.
        const QByteArray antes = Arquivo();
        Edita(c.nota, [&](TF_NotasEntradaDetalhe& e) {
            c.muda(e);
            EXPECT_TRUE(Recusada(e));
            EXPECT_EQ(e.MainTable->State(), db::DataSetState::Edit) << "the row stays in edit for another try";
        }, true, QString::fromUtf8(c.mensagem));
        // Compared after Edita has returned, so closing the editor and dropping its changes are
        // covered as well as the refused save.
        EXPECT_EQ(Arquivo(), antes) << "a refused save writes nothing";
        // Nothing may be left waiting: both the editor and the refusal message must really have
        // been shown.
        EXPECT_TRUE(dialogs.Pending().isEmpty());
    }
}

TEST_F(GravacaoTest, AReturnIssuedBeforeItsOrderWasBilledIsRefused)
{
    // Order 4321 billed on the 7th, returned through a report's item; order 4300 billed earlier.
    for (const char* linha :
         {"INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, DATA_FATURAMENTO) VALUES (1, 4321, DATE '2026-10-07')",
          "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, DATA_FATURAMENTO) VALUES (2, 4300, DATE '2026-09-01')",
          "INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_PEDIDO) "
          "VALUES (1, 801, 2)",
          "INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA) VALUES (2, 801)",
          "INSERT INTO TORKA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
          "SEQUENCIAL_PEDIDO) VALUES (1, 2, 1)"})
        ExecutaComoDono(QString::fromUtf8(linha));
    // Only the remarks are changed, which puts the row in edit without touching a date. The
    // refusal therefore comes from the invoice's stored issue date against the billing of 7
    // October. The message names 4321, reached through the item of report 2, and not 4300, which
    // report 1 names directly but which was billed on 1 September.
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        Campo(e, "OBSERVACOES").SetAsString(QStringLiteral("devolução"));
        EXPECT_TRUE(Recusada(e));
    }, true, QStringLiteral("ATENÇÃO: A data emissão da nota de devolução não pode ser menor que a data faturamento do pedido "
                            "devolvido! Pedido: 4321 Data Faturamento: 07/10/2026"));
    // Issued on the billing day: accepted.
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        // The entry date moves together with the issue date, because another check refuses an
        // entry earlier than the issue. With both on the 7th, only the limit of the billing check
        // is tested: the same day passes, an earlier one does not.
        Campo(e, "DATA_EMISSAO").SetValue(Variant(DateTime::fromDate(2026, 10, 7)));
        Campo(e, "DATA_ENTRADA").SetValue(Variant(DateTime::fromDate(2026, 10, 7)));
        EXPECT_FALSE(Recusada(e));
    });
}

TEST_F(GravacaoTest, UnderTheUnifiedChartTheCommitmentIsALeafAccountOfTheCompanyGroupWithItsCostObjects)
{
    // A commitment and its account meet by number: CODIGO_EMPENHO 3101 is the account whose CONTA
    // is 3101. The account's own key, 100, is what the parent and cost object rows refer to.
    // Object 5 is allowed for accounts 100 and 200, object 6 for neither. Company 1 is entered as
    // a branch of company 2, which lets it use account 3301.
    for (const char* linha : {
             "UPDATE TORKA.CONFIG_TORKA SET PLANO_CONTAS_UNIFICADO = 1",
             "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5, 'MANUTENCAO', 1)",
             "INSERT INTO TORKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (6, 'FROTA', 1)",
             // 3101 apportions to cost centres and allows object 5; 3201 has no cost centre; 3301
             // is the head company's; 3400 has an account below it.
             "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) VALUES "
             "(100, 1, 3101, 1)",
             "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) VALUES "
             "(200, 1, 3201, 0)",
             "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) VALUES "
             "(300, 2, 3301, 0)",
             "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, POSSUI_CENTRO_CUSTO) VALUES "
             "(400, 1, 3400, 0)",
             "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CODIGO_CONTA_CONTABIL_PAI) VALUES "
             "(401, 1, 3401, 400)",
             "INSERT INTO TORKA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)",
             "INSERT INTO TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (100, 5)",
             "INSERT INTO TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (200, 5)",
             "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3101, 1, 1)",
             "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3201, 1, 1)",
             "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3301, 1, 1)",
             "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3400, 1, 1)",
             "INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3500, 1, 0)"})
        ExecutaComoDono(QString::fromUtf8(linha));
    const char* const objetoNegado = "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ";
    // One text serves three different causes in the cases below: an account with others under it,
    // a commitment not visible to finance, and a number that does not exist.
    const char* const contaInvalida = "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                                      "necessário configurá-la no cadastro de Plano de Contas! ";
    // Each case fills exactly one of mensagem and gravado: a refused save has a message and a
    // successful one has a row to read back.
    struct Caso {
        int empenho;
        Variant objeto;
        const char* mensagem;  // null: saved
        const char* gravado;   // CODIGO_EMPENHO/CODIGO_OBJETO_CUSTO as saved
    };
    // The cases share invoice 801, and what one saves is where the next begins. The expected
    // "3201/" comes from typing object 6 on an account without a cost centre: the object is saved
    // as null, and joining a null to text adds nothing after the slash.
    const Caso casos[] = {
        {3101, 6, objetoNegado, nullptr},
        {3101, 5, nullptr, "3101/5"},
        {3201, 6, nullptr, "3201/"},  // no cost centre: the object is dropped, not refused
        {3301, Variant(), nullptr, "3301/"},  // the head company's account
        {3400, Variant(), contaInvalida, nullptr},  // not a leaf
        {3500, Variant(), contaInvalida, nullptr},  // not visible to finance
        {9999, Variant(), contaInvalida, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empenho);
        Edita(801, [&](TF_NotasEntradaDetalhe& e) {
            Campo(e, "CODIGO_EMPENHO").SetAsFloat(c.empenho);
            // Both fields are set in every case, even to an empty object, so that an object saved
            // by an earlier case, such as the 5 in 3101/5, cannot decide a later one.
            Campo(e, "CODIGO_OBJETO_CUSTO").SetValue(c.objeto);
            // Whether the case has a message decides three things together: the result expected
            // here, whether Edita waits for a message, and the text it must carry.
            EXPECT_EQ(Recusada(e), c.mensagem != nullptr);
        }, c.mensagem != nullptr, c.mensagem ? std::optional<QString>(QString::fromUtf8(c.mensagem)) : std::nullopt);
        // Read back from the table and not from the editor, so a value dropped during the save
        // shows as it was really written.
        if (c.gravado)
            EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_EMPENHO || '/' || CODIGO_OBJETO_CUSTO FROM TORKA_MAT.NOTA_ENTRADA "
                                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 801"))
                          .AsString(),
                      QString::fromUtf8(c.gravado));
    }
}

TEST_F(GravacaoTest, TheSeriesOfAnAuthorisedNoteMayChangeAndThePartyCodesFollowTheTaxNumbers)
{
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        Campo(e, "SERIE").SetAsString(QStringLiteral("3"));
        // Only the tax number is typed. The supplier code 11 read back below is never set by this
        // step, so it must have been found from the number during the save.
        Campo(e, "CGC_FORNECEDOR").SetAsString(QStringLiteral("22333444000105"));
        // Entry and issue on the same day is the limit of the date check, which refuses only an
        // entry that comes earlier.
        Campo(e, "DATA_ENTRADA").SetValue(Campo(e, "DATA_EMISSAO").Value());
        EXPECT_FALSE(Recusada(e)) << "an entry on the issue date passes";
    });
    EXPECT_EQ(Valor(QStringLiteral("SELECT SERIE || '/' || CODIGO_FORNECEDOR FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 801"))
                  .AsString(),
              QStringLiteral("3/11"));
    // Done before invoice 800 is opened, so that the editor and its save both meet the note in
    // this state.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 9800"));
    // The key names series 1: the note's series may change in a category that prints nothing,
    // and the key is checked against the typed series.
    Edita(800, [&](TF_NotasEntradaDetalhe& e) {
        Campo(e, "SERIE").SetAsString(QStringLiteral("2"));
        EXPECT_TRUE(Recusada(e));
    }, true);
    // No text was given to Edita, so the wording is checked here on the last dialog shown, and
    // only for the part about the series.
    EXPECT_TRUE(dialogs.Calls().back().text.contains(QStringLiteral("Série inválida")));
}

TEST_F(GravacaoTest, AChangedNumberIsAuditedWithTheSaveAndTheBookkeepingSeesTheWrittenRow)
{
    // The registry is shared by the whole process, so the probe defined below would stay in force
    // for later tests if it were not replaced at the end.
    auto& registro = db::oracle::PackageRegistry::instance();
    QString visto;
    // Takes the place of the bookkeeping routine and records what the table holds when the save
    // calls it. The first argument is the invoice's key, 801 here.
    registro.define("TORKA_MAT.ATUALIZA_NOTA_ENTRADA", [&](db::oracle::OracleSession& s, std::vector<db::oracle::SqlValue>& a) {
        // Uses the session's own connection, so it sees what the save has already written even if
        // that is not yet committed. At this level the table goes by its engine name, with two
        // underscores between schema and table.
        db::EngineStatement linha(s.db, "SELECT nota_entrada FROM torka_mat__nota_entrada WHERE sequencial_nota_entrada = ?1");
        linha.bind(1, a[0].number());
        // If the row is not found, visto stays as it was, and the comparison with "801:502" fails.
        if (linha.step())
            visto = QString::number(a[0].number()) + QLatin1Char(':') + QString::number(linha.integer(0));
        return db::oracle::SqlValue::null();
    }, "test probe");
    // Puts the real routines back when the test ends, including when an ASSERT leaves it early. It
    // is declared after visto and so is destroyed first, which means the probe is replaced before
    // the string it refers to goes away.
    struct Restaura {
        ~Restaura() { db::oracle::registerNotaEntradaRoutines(db::oracle::PackageRegistry::instance()); }
    } restaura;

    // A refused save leaves no audit line.
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        // The new number and the bad date are typed together, so an audit line would be due if the
        // save went through. Its absence afterwards shows that the line belongs to the save and
        // not to the typing.
        Campo(e, "NOTA_ENTRADA").SetAsInteger(502);
        Campo(e, "DATA_ENTRADA").SetValue(Variant(DateTime::fromDate(2026, 10, 1)));
        EXPECT_TRUE(Recusada(e));
    }, true, QStringLiteral("ATENÇÃO: A data emissão da nota não pode ser maior que a data entrada!"));
    // This also shows that the log starts empty, so the single line found later can only come from
    // the second save.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT COUNT(*) FROM TORKA.LOG_TORKA")).AsInteger() == 0);
    EXPECT_TRUE(visto.isEmpty()) << "nothing was saved";

    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        // The old number is 501 although the step before typed 502, because that typing was
        // dropped with the refused save. It is the value that the audit text gives as the old
        // number.
        EXPECT_EQ(e.numero_antigo, 501);
        Campo(e, "NOTA_ENTRADA").SetAsInteger(502);
        EXPECT_FALSE(Recusada(e));
    });
    // The probe joins the key it was given and the number it read from the table. A result of
    // "801:501" would mean the routine had run before the row was written.
    EXPECT_EQ(visto, QStringLiteral("801:502")) << "the bookkeeping runs on the row as written";
    // Another process reads the file: the save and its audit line were committed together.
    QProcess outro;
    // A separate process can see only what has been committed. The two tables are listed without a
    // condition between them, so the one invoice row is paired with each audit line, and the
    // number of rows returned is the number of audit lines.
    outro.start(QStringLiteral(TORKA_SQL), {QStringLiteral("--tsv"), path,
                                            QStringLiteral("SELECT L.USUARIO, L.FORM, L.ACTION, L.OBSERVACAO, N.NOTA_ENTRADA "
                                                           "FROM TORKA.LOG_TORKA L, TORKA_MAT.NOTA_ENTRADA N "
                                                           "WHERE N.SEQUENCIAL_NOTA_ENTRADA = 801")});
    // False after two minutes or if the program could not be started; the exit code would mean
    // nothing then, so the test stops here.
    ASSERT_TRUE(outro.waitForFinished(120000));
    ASSERT_EQ(outro.exitCode(), 0) << outro.readAllStandardError().toStdString();
    const QStringList linhas = QString::fromUtf8(outro.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Has to be an ASSERT, since the next line indexes the second entry. The same holds for the
    // column count before c[0] to c[4] are read.
    ASSERT_EQ(linhas.size(), 2) << "a header and one audit line";
    const QStringList c = linhas[1].split(QLatin1Char('\t'));
    ASSERT_EQ(c.size(), 5);
    EXPECT_EQ(c[0], QStringLiteral("ANA"));
    EXPECT_EQ(c[1], QStringLiteral("F_NotasEntradaDetalhe"));
    EXPECT_EQ(c[2], QStringLiteral("update"));
    // Only the beginning is compared, because what follows "Data: " changes from run to run.
    EXPECT_TRUE(c[3].startsWith(QStringLiteral("(Alteração) Numero Antigo da Nota: 501 - Numero Novo da Nota: 502 - Usuário: ANA - Data: ")))
        << c[3].toStdString();
    EXPECT_EQ(c[4], QStringLiteral("502"));
}

// The transport modality, the freight cities and the volumes' species: typed and left, each
// brings its description; saved, the row on the file carries the keys; reopened, the list's row
// carries the descriptions again.
TEST_F(GravacaoTest, TheTransportModalityAndFreightCitiesAreSavedAndReadBackWithTheirNames)
{
    // Keys and codes differ on purpose: the user types code '02', while the invoice stores key 2.
    // Modality 02 has UTILIZA_PLACA 0, which is what hides the plate field.
    for (const char* linha : {
             "INSERT INTO TORKA_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, "
             "DESCRICAO_MODALIDADE_TRANSP, UTILIZA_PLACA) VALUES (1, '01', 'RODOVIARIO', 1)",
             "INSERT INTO TORKA_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, "
             "DESCRICAO_MODALIDADE_TRANSP, UTILIZA_PLACA) VALUES (2, '02', 'AEREO', 0)",
             "INSERT INTO TORKA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (4001, 'CAMPO GRANDE', 'MS')",
             "INSERT INTO TORKA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (4002, 'SAO PAULO', 'SP')"})
        ExecutaComoDono(QString::fromUtf8(linha));
    // Sets the field and then calls the control's exit handler, as leaving the control would. The
    // handler does the lookup that fills the description; setting the value alone would not run
    // it.
    const auto digita = [](TF_NotasEntradaDetalhe& e, ui::Edit* edit, const char* campo, const Variant& valor) {
        Campo(e, campo).SetValue(valor);
        edit->OnExit(edit);
    };
    // An unknown modality is refused and keeps the row in edit.
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        Campo(e, "CODIGO_MODALIDADE_TRANSPORTE").SetAsString(QStringLiteral("99"));
        // The exit handler itself refuses the code, before any save, so the exception is expected
        // here directly and Grava is not called.
        EXPECT_THROW(e.tela->edtModalidadeTransporte->OnExit(e.tela->edtModalidadeTransporte), EAbort);
        EXPECT_EQ(e.MainTable->State(), db::DataSetState::Edit);
    }, true, QStringLiteral("Modalidade de Transporte não encontrada!"));

    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        auto* t = e.tela.get();
        digita(e, t->edtModalidadeTransporte, "CODIGO_MODALIDADE_TRANSPORTE", Variant(QStringLiteral("02")));
        EXPECT_EQ(Campo(e, "DESCRICAO_MODALIDADE_TRANSP").AsString(), QStringLiteral("AEREO"));
        // isVisibleTo asks whether the control would show if the panel did, so the answer does not
        // depend on which tab is open or whether the form is on screen.
        EXPECT_FALSE(t->DBEdit_Placa->isVisibleTo(t->PnlTransportadora)) << "no plate for a modality without a vehicle";
        digita(e, t->DBEdit_OrigemFrete, "ORIGEM_FRETE", Variant(4001));
        digita(e, t->DBEdit_DestinoFrete, "DESTINO_FRETE", Variant(4002));
        EXPECT_EQ(Campo(e, "CID_ORIG_DESC").AsString(), QStringLiteral("CAMPO GRANDE"));
        EXPECT_EQ(Campo(e, "CID_DEST_DESC").AsString(), QStringLiteral("SAO PAULO"));
        Campo(e, "ESPECIE_VOLUMES").SetAsString(QStringLiteral("CAIXAS"));
        EXPECT_FALSE(Recusada(e));
    });
    // The row holds key 2, found from the typed code '02', and the cities by their own keys. The
    // descriptions are checked on reopening.
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT ID_MODALIDADE_TRANSPORTE, ORIGEM_FRETE, DESTINO_FRETE, ESPECIE_VOLUMES "
                                                 "FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 801")),
              QStringList{QStringLiteral("2\t4001\t4002\tCAIXAS")});

    // Reopened: the list's row names them; a modality cleared clears its key on the next save.
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        EXPECT_EQ(Campo(e, "CODIGO_MODALIDADE_TRANSPORTE").AsString(), QStringLiteral("02"));
        EXPECT_EQ(Campo(e, "DESCRICAO_MODALIDADE_TRANSP").AsString(), QStringLiteral("AEREO"));
        EXPECT_EQ(Campo(e, "CID_ORIG_DESC").AsString(), QStringLiteral("CAMPO GRANDE"));
        EXPECT_EQ(Campo(e, "CID_DEST_DESC").AsString(), QStringLiteral("SAO PAULO"));
        // Leaving the modality empty is accepted, unlike the unknown code 99, and it must also
        // clear the key found earlier.
        digita(e, e.tela->edtModalidadeTransporte, "CODIGO_MODALIDADE_TRANSPORTE", Variant());
        EXPECT_EQ(Campo(e, "UTILIZA_PLACA").AsInteger(), 0);
        EXPECT_FALSE(Recusada(e));
    });
    // NVL turns the cleared key into a visible 0. The origin city is read as well, to show that
    // clearing the modality leaves the freight cities as they were.
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT NVL(ID_MODALIDADE_TRANSPORTE, 0), ORIGEM_FRETE FROM TORKA_MAT.NOTA_ENTRADA "
                                                 "WHERE SEQUENCIAL_NOTA_ENTRADA = 801")),
              QStringList{QStringLiteral("0\t4001")});
}

// The document number and the complement's number show where the installation shows them;
// typed, they are saved with the invoice.
TEST_F(GravacaoTest, TheDocumentAndComplementNumbersShowByTheInstallationAndAreSaved)
{
    // All four combinations are tried, so that one setting affecting the other's fields would be
    // noticed. With 1/0, for example, DBEdit25 shows while DBEdit30 and its label stay hidden.
    const struct {
        int documento, complemento;
    } casos[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.documento).arg(c.complemento).toStdString());
        // Changed before Edita, which builds a new list and editor each time, so each pass opens
        // under its own settings.
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET DOCUMENTO_NOTA_ENTRADA = %1, VISUALIZA_NUMERO_COMPLEMENTO = %2")
                            .arg(c.documento)
                            .arg(c.complemento));
        Edita(801, [&](TF_NotasEntradaDetalhe& e) {
            auto* t = e.tela.get();
            EXPECT_EQ(t->DBEdit25->isVisibleTo(t->Panel1), c.documento == 1);
            EXPECT_EQ(t->DBEdit30->isVisibleTo(t->Panel1), c.complemento == 1);
            EXPECT_EQ(t->lblComplemento->isVisibleTo(t->Panel1), c.complemento == 1);
        });
    }
    // The loop ends on 1/1, so both fields are shown when they are filled and saved here.
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        Campo(e, "DOCUMENTO").SetAsString(QStringLiteral("DOC-77"));
        Campo(e, "NUMERO_COMPLEMENTO").SetAsInteger(512);
        EXPECT_FALSE(Recusada(e));
    });
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT DOCUMENTO, NUMERO_COMPLEMENTO FROM TORKA_MAT.NOTA_ENTRADA "
                                                 "WHERE SEQUENCIAL_NOTA_ENTRADA = 801")),
              QStringList{QStringLiteral("DOC-77\t512")});
}

// A producer's rural property: the search offers the supplier entity's own properties, the
// chosen one is named and saved, and the reopened invoice takes the state of the property's
// city for its party.
TEST_F(GravacaoTest, TheRuralPropertyIsTheSuppliersAndGivesTheInvoiceItsState)
{
    // The state is reached in steps: property 900 has postal code 79000000, which belongs to city
    // 4001, which lies in MS. Property 901 belongs to entity 501, not to the supplier's entity
    // 500, and is there to be left out of the search.
    for (const char* linha : {
             "UPDATE TORKA_MAT.FORNECEDOR SET ID_ENTIDADE = 500 WHERE CODIGO_FORNECEDOR = 10",
             "INSERT INTO TORKA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (4001, 'CAMPO GRANDE', 'MS')",
             "INSERT INTO TORKA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79000000', 4001)",
             "INSERT INTO TORKA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP, ENDERECO, NUMERO) VALUES "
             "(900, 500, 'FAZENDA BOA VISTA', '79000000', 'ESTRADA MS-080', 'KM 12')",
             "INSERT INTO TORKA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO) VALUES (901, 501, 'SITIO ALHEIO')"})
        ExecutaComoDono(QString::fromUtf8(linha));
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        auto* t = e.tela.get();
        EXPECT_EQ(Campo(e, "UF_CLIENTE_FORNECEDOR").AsString(), QStringLiteral("SP")) << "the supplier's state without a property";
        QStringList vistos;
        // Registered before the click, since the button opens the search modally. By the time
        // Click returns, the handler has filled vistos.
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& pesquisa = static_cast<forms::TF_PesquisaGlobal5&>(f);
            for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
                vistos << pesquisa.Query.Fields(1).AsString() + QLatin1Char('/') + pesquisa.Query.Fields(3).AsString();
            // Reading the rows leaves the cursor past the last one, and OK takes the current row,
            // so the cursor goes back to the first.
            pesquisa.Query.First();
            pesquisa.B_OK->Click();
        });
        t->SpeedButton5->Click();
        // A single entry shows that 901 was not offered. The address shown is the property's
        // ENDERECO and NUMERO joined by a comma.
        EXPECT_EQ(vistos, QStringList{QStringLiteral("FAZENDA BOA VISTA/ESTRADA MS-080, KM 12")});
        EXPECT_EQ(Campo(e, "ID_PROPRIEDADE_RURAL").AsInteger(), 900);
        EXPECT_EQ(Campo(e, "PROPRIEDADE_RURAL").AsString(), QStringLiteral("FAZENDA BOA VISTA"));
        EXPECT_FALSE(Recusada(e));
    });
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT ID_PROPRIEDADE_RURAL FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 801")),
              QStringList{QStringLiteral("900")});
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        EXPECT_EQ(Campo(e, "PROPRIEDADE_RURAL").AsString(), QStringLiteral("FAZENDA BOA VISTA"));
        // The party's state was SP before the property was chosen and is MS once the invoice is
        // read again, so the property's city takes precedence over the supplier's state.
        EXPECT_EQ(Campo(e, "UF_CLIENTE_FORNECEDOR").AsString(), QStringLiteral("MS"));
    });
}

// The cattle purchase order is searched among the orders not cancelled of the supplier's own
// entity, and saved with the invoice.
TEST_F(GravacaoTest, TheCattleOrderIsOneOfTheSuppliersNotCancelled)
{
    // Of the four orders, 2 is cancelled and 4 belongs to another entity, so 1 and 3 remain. Order
    // 3 has no situation at all and must still be offered, which a plain "not equal to CA"
    // condition in SQL would prevent, since a comparison with null is not true. The supplier is
    // matched to entity 600 by the code 10.
    for (const char* linha : {
             "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (600, 10, 'JOAO PECUARISTA')",
             "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (601, 99, 'OUTRO PECUARISTA')",
             "INSERT INTO TORKA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PROPRIETARIO, SITUACAO) VALUES (1, 600, 'AB')",
             "INSERT INTO TORKA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PROPRIETARIO, SITUACAO) VALUES (2, 600, 'CA')",
             "INSERT INTO TORKA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PROPRIETARIO) VALUES (3, 600)",
             "INSERT INTO TORKA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PROPRIETARIO) VALUES (4, 601)"})
        ExecutaComoDono(QString::fromUtf8(linha));
    Edita(801, [&](TF_NotasEntradaDetalhe& e) {
        QStringList vistos;
        dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& pesquisa = static_cast<forms::TF_PesquisaGlobal5&>(f);
            for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
                vistos << pesquisa.Query.Fields(0).AsString() + QLatin1Char('/') + pesquisa.Query.Fields(1).AsString();
            // Moves to order 3 before OK, so that the order without a situation is the one carried
            // into the invoice and saved.
            ASSERT_TRUE(pesquisa.Query.Locate(QStringLiteral("Ordem Compra"), 3));
            pesquisa.B_OK->Click();
        });
        e.tela->b_ordem_compra->Click();
        // Sorted because the order of the rows in the search is not what is being checked.
        vistos.sort();
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("1/JOAO PECUARISTA"), QStringLiteral("3/JOAO PECUARISTA")}));
        EXPECT_EQ(Campo(e, "ID_ORDEM_COMPRA_GADO").AsInteger(), 3);
        EXPECT_FALSE(Recusada(e));
    });
    EXPECT_EQ(OutroProcesso(path, QStringLiteral("SELECT ID_ORDEM_COMPRA_GADO FROM TORKA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 801")),
              QStringList{QStringLiteral("3")});
}

} // namespace
} // namespace torka::purchasing::testing
