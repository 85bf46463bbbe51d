// The observation dialog (entry and exit notes, CT-e, a manifest; one or several selected,
// cancelled, failing) and the NFS-e key dialog through a real ODBC data source: the SQLite ODBC driver on
// a fixture copy of the e-document server's table.
#include "../EdocFixture.h"

#include "edoc/frame/U_ControleTipoDocumento.h"
#include "edoc/frame/auxiliares/TabelaNFSe.h"
#include "edoc/frame/auxiliares/U_eDocObservacao.h"
#include "edoc/frame/auxiliares/U_eDocSetaChaveNFSe.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DataControls.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace torka::edoc::testing {
namespace {

// The manager as the dialog sees it: only its two selections.
class TelaEdocDeTeste : public IImplementsEdoc {
public:
    db::Query nfe, cte;
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
    void gerenciarOrdemCompra(int) override {}
    TNFe gerenciarNFe(int) override { return {}; }
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override { return &nfe; }
    db::Query* selecionarCTe() override { return &cte; }
};

const QString kVariasNFe = QStringLiteral("Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas "
                                          "NFe´s selecionadas.\rCofirma a operação?");

class ObservacaoTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'antes'"));
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL) VALUES "
                                       "(1, 9002)"));
        // The manager's observation query, which the memo edits in its cache.
        observacao.SetCachedUpdates(true);
        observacao.SQL().SetText(QStringLiteral("SELECT 'Texto da nota' AS OBSERVACOES FROM TORKA.CONFIG_TORKA"));
        observacao.Open();
    }
    void Seleciona(db::Query& q, const QString& coluna, const QList<int>& ids)
    {
        QStringList partes;
        for (int id : ids)
            partes << QStringLiteral("SELECT %1 AS %2 FROM TORKA.CONFIG_TORKA").arg(id).arg(coluna);
        q.SQL().SetText(partes.join(QStringLiteral(" UNION ALL ")));
        q.Open();
    }
    std::unique_ptr<TF_eDocObservacao> Dialogo(const QString& tipo, const QString& situacao = QStringLiteral("A"))
    {
        auto d = std::make_unique<TF_eDocObservacao>();
        d->prc_set_database(database.get());
        d->prc_set_dsObservacoes(&fonte);
        d->prc_set_situacaoDocumento(situacao);
        d->prc_set_telaEdoc(&tela);
        d->prc_set_tipoObservacao(tipo);
        d->OnShow(d.get());
        return d;
    }
    QString Corpo(int id)
    {
        return Valor(QStringLiteral("SELECT OBSERVACOES_CORPO FROM TORKA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = %1").arg(id))
            .AsString();
    }

    TelaEdocDeTeste tela;
    db::Query observacao;
    db::DataSource fonte{&observacao};
};

TEST_F(ObservacaoTest, OneExitNoteWritesWithoutAskingAndSeveralAskOnce)
{
    Seleciona(tela.nfe, QStringLiteral("ID_NOTA_FISCAL"), {7001});
    auto d = Dialogo(QStringLiteral("ns"));
    EXPECT_EQ(d->DBMemo1->Text(), QStringLiteral("Texto da nota"));
    EXPECT_FALSE(d->DBMemo1->isReadOnly());
    d->DBMemo1->setPlainText(QStringLiteral("Entregar pela manhã"));
    d->B_Grava->Click();
    EXPECT_EQ(Corpo(7001), QStringLiteral("Entregar pela manhã"));
    EXPECT_EQ(Corpo(7002), QStringLiteral("antes"));
    EXPECT_FALSE(database->InTransaction());

    // Two notes: No writes nothing, Yes writes both; the third is not selected.
    Seleciona(tela.nfe, QStringLiteral("ID_NOTA_FISCAL"), {7001, 7002});
    auto e = Dialogo(QStringLiteral("ns"));
    e->DBMemo1->setPlainText(QStringLiteral("Segunda via"));
    dialogs.ExpectMessage(kVariasNFe, ui::mrNo);
    e->gravaObservacoes();
    EXPECT_EQ(Corpo(7001), QStringLiteral("Entregar pela manhã"));
    dialogs.ExpectMessage(kVariasNFe, ui::mrYes);
    e->gravaObservacoes();
    EXPECT_EQ(Corpo(7001), QStringLiteral("Segunda via"));
    EXPECT_EQ(Corpo(7002), QStringLiteral("Segunda via"));
    EXPECT_EQ(Corpo(7003), QStringLiteral("antes"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT OBSERVACOES_CORPO FROM TORKA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 7002")),
              QStringLiteral("Segunda via"));
}

TEST_F(ObservacaoTest, EntryNotesAndCteGoToTheirOwnColumnsACancelledOneStillSaves)
{
    Seleciona(tela.nfe, QStringLiteral("ID_NOTA_FISCAL"), {9002});
    auto d = Dialogo(QStringLiteral("ne"), QStringLiteral("C"));
    EXPECT_TRUE(d->DBMemo1->isReadOnly());
    d->gravaObservacoes();
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACOES_ADICIONAIS FROM TORKA_MAT.NOTA_ENTRADA WHERE ID_NOTA_FISCAL = 9002"))
                  .AsString(),
              QStringLiteral("Texto da nota"));

    Seleciona(tela.cte, QStringLiteral("ID_CTE"), {61, 61});
    auto c = Dialogo(QStringLiteral("ct"));
    c->DBMemo1->setPlainText(QStringLiteral("Carga refrigerada"));
    dialogs.ExpectMessage(QStringLiteral("Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas "
                                         "CTe´s selecionadas.\rCofirma a operação?"),
                          ui::mrYes);
    c->gravaObservacoes();
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACOES_GERAIS FROM TORKA_FIS.CTE WHERE ID_CTE = 61")).AsString(),
              QStringLiteral("Carga refrigerada"));
}

TEST_F(ObservacaoTest, AnErrorRollsBackShowsTheMessageAndStillCloses)
{
    // The second row's id is no number: the first row's write is undone with it.
    tela.nfe.SQL().SetText(QStringLiteral("SELECT '7001' AS ID_NOTA_FISCAL FROM TORKA.CONFIG_TORKA UNION ALL "
                                          "SELECT 'x' FROM TORKA.CONFIG_TORKA"));
    tela.nfe.Open();
    auto d = Dialogo(QStringLiteral("ns"));
    d->DBMemo1->setPlainText(QStringLiteral("Nunca gravado"));
    dialogs.ExpectMessage(kVariasNFe, ui::mrYes);
    dialogs.ExpectMessage(std::nullopt);
    d->B_GravaObservacaoClick();
    ASSERT_FALSE(dialogs.Calls().empty());
    EXPECT_TRUE(dialogs.Calls().back().text.startsWith(QStringLiteral("Problemas ao gravar Observações!\r")));
    EXPECT_EQ(Corpo(7001), QStringLiteral("antes"));
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(d->ModalResult(), ui::mrOk);
}

TEST_F(ObservacaoTest, AManifestsTextGoesToItsOwnRowNeverToTheSelectedNotes)
{
    observacao.Close();
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIS.MDFE (ID_MDFE, SITUACAO_MDFE, INFORMACAO_COMPLEMENTAR) VALUES "
                                   "(301, 'D', 'Carga seca')"));
    Seleciona(tela.nfe, QStringLiteral("ID_NOTA_FISCAL"), {7001, 7002});
    observacao.SQL().SetText(QStringLiteral("SELECT 'mdf' TIPO, INFORMACAO_COMPLEMENTAR OBSERVACOES, ID_MDFE FROM "
                                            "TORKA_FIS.MDFE WHERE ID_MDFE = 301"));
    observacao.Open();
    auto d = Dialogo(QStringLiteral("mdf"), QStringLiteral("D"));
    EXPECT_EQ(d->DBMemo1->Text(), QStringLiteral("Carga seca"));
    d->DBMemo1->setPlainText(QStringLiteral("Carga seca, lona obrigatória"));
    d->B_Grava->Click();
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT INFORMACAO_COMPLEMENTAR FROM TORKA_FIS.MDFE WHERE ID_MDFE = 301")),
              QStringLiteral("Carga seca, lona obrigatória"));
    // The notes the manager has selected keep their own text, and nothing was asked.
    EXPECT_EQ(Corpo(7001), QStringLiteral("antes"));
    EXPECT_EQ(Corpo(7002), QStringLiteral("antes"));
    EXPECT_TRUE(dialogs.Calls().empty());
}

// The e-document server's table in a SQLite file, reached as the data source "EdocNFSe" through
// the SQLite ODBC driver registered in the test's own ODBC configuration.
class ChaveNFSeTest : public EdocTest {
protected:
    static constexpr const char* kDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

    void SetUp() override
    {
        EdocTest::SetUp();
        if (!QFileInfo::exists(QString::fromLatin1(kDriver)))
            GTEST_SKIP() << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        // unixODBC loads and unloads the driver and its configuration library for each
        // connection; kept loaded, what they hold stays reachable for the leak checker at exit.
        dlopen(kDriver, RTLD_NOW | RTLD_NODELETE);
        dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
        servidor = dir.filePath(QStringLiteral("edocnfse.db"));
        Escreve(QStringLiteral("odbcinst.ini"), QStringLiteral("[SQLite3]\nDriver=%1\nDontDLClose=1\n").arg(QString::fromLatin1(kDriver)));
        Escreve(QStringLiteral("odbc.ini"), QStringLiteral("[EdocNFSe]\nDriver=SQLite3\nDatabase=%1\n").arg(servidor));
        qputenv("ODBCSYSINI", dir.path().toLocal8Bit());
        qputenv("ODBCINI", dir.filePath(QStringLiteral("odbc.ini")).toLocal8Bit());
        Servidor([](QSqlQuery& q) {
            q.exec(QStringLiteral("CREATE TABLE TspdNFSe (nrps VARCHAR(20), nprotocolo VARCHAR(200), dtautorizacao DATE, "
                                  "nnota VARCHAR(20), codverificacao VARCHAR(50), situacao VARCHAR(20))"));
            q.exec(QStringLiteral("INSERT INTO TspdNFSe VALUES ('15', NULL, NULL, NULL, 'velho', 'REJEITADA')"));
            q.exec(QStringLiteral("INSERT INTO TspdNFSe VALUES ('16', 'P16', NULL, '16', 'V16', 'AUTORIZADA')"));
        });
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET CODIGO_MUNICIPIO = 3541406 WHERE CODIGO_EMPRESA = 1"));
    }
    void TearDown() override
    {
        qunsetenv("ODBCSYSINI");
        qunsetenv("ODBCINI");
        EdocTest::TearDown();
    }
    void Escreve(const QString& nome, const QString& texto)
    {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    }
    // A statement on the server's file through Qt's own SQLite driver.
    template <typename F>
    void Servidor(F&& f)
    {
        {
            QSqlDatabase b = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("servidor"));
            b.setDatabaseName(servidor);
            ASSERT_TRUE(b.open());
            QSqlQuery q(b);
            f(q);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("servidor"));
    }
    QStringList Linha(const QString& rps)
    {
        QStringList linha;
        Servidor([&](QSqlQuery& q) {
            q.prepare(QStringLiteral("SELECT nprotocolo, dtautorizacao, nnota, codverificacao IS NULL, codverificacao, situacao "
                                     "FROM TspdNFSe WHERE nrps = ?"));
            q.addBindValue(rps);
            q.exec();
            if (q.next())
                for (int i = 0; i < 6; ++i)
                    linha << q.value(i).toString();
        });
        return linha;
    }
    std::unique_ptr<TF_eDocSetaChaveNFSe> Dialogo(const QString& nfse)
    {
        auto d = std::make_unique<TF_eDocSetaChaveNFSe>();
        d->edNFSe->setText(nfse);
        d->codigoEmpresa = 1;
        d->hoje = [] { return QDate(2026, 3, 9); };
        return d;
    }
    QString servidor;
};

TEST_F(ChaveNFSeTest, TheKeyMarksOnlyTheRejectedRowAsSent)
{
    auto d = Dialogo(QStringLiteral("15"));
    d->edChave->setText(QStringLiteral("ABCD-XYZ"));  // 8 characters: enough
    EXPECT_EQ(d->edChave->GetCharCase(), ui::CharCase::Upper);
    dialogs.ExpectMessage(QStringLiteral("Ok, chave aplicada!"));
    d->B_OKClick();
    EXPECT_EQ(d->ModalResult(), ui::mrOk);
    EXPECT_EQ(Linha(QStringLiteral("15")),
              (QStringList{QStringLiteral("ABCD-XYZ_09/03/2026 00:00:00_1_3541406"), QStringLiteral("2026-03-09"),
                           QStringLiteral("15"), QStringLiteral("0"), QString(), QStringLiteral("ENVIADA")}));

    // Sent already, an authorised row and a number no row has: nothing changes, the user is
    // told so and the screen stays.
    for (const QString& rps : {QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("999")}) {
        const QStringList antes = Linha(rps);
        auto e = Dialogo(rps);
        e->edChave->setText(QStringLiteral("WXYZ-ABCD"));
        dialogs.ExpectMessage(QStringLiteral("Nenhuma NFS-e rejeitada com o RPS %1 foi encontrada. A chave não foi aplicada!").arg(rps));
        e->B_OKClick();
        EXPECT_NE(e->ModalResult(), ui::mrOk) << rps.toStdString();
        EXPECT_EQ(Linha(rps), antes) << rps.toStdString();
    }
}

TEST_F(ChaveNFSeTest, RefusalsAndFailuresKeepTheScreenOpen)
{
    const QStringList antes = Linha(QStringLiteral("15"));
    // A short key or no invoice number.
    for (const auto& [chave, nfse] : {std::pair{QStringLiteral("ABCD-XY"), QStringLiteral("15")},
                                      std::pair{QStringLiteral("ABCD-XYZW"), QString()}}) {
        auto d = Dialogo(nfse);
        d->edChave->setText(chave);
        dialogs.ExpectMessage(QStringLiteral("Informe a chave!"));
        d->B_OKClick();
        EXPECT_NE(d->ModalResult(), ui::mrOk);
    }
    // The company has no IBGE code of its own.
    auto semCodigo = Dialogo(QStringLiteral("15"));
    semCodigo->codigoEmpresa = 2;
    semCodigo->edChave->setText(QStringLiteral("ABCD-XYZW"));
    EXPECT_THROW(semCodigo->B_OKClick(), Exception);
    // The data source is missing from the workstation.
    auto semFonte = Dialogo(QStringLiteral("15"));
    semFonte->tabela = TabelaNFSePorOdbc(QStringLiteral("NaoExiste"));
    semFonte->edChave->setText(QStringLiteral("ABCD-XYZW"));
    EXPECT_THROW(semFonte->B_OKClick(), Exception);
    EXPECT_NE(semFonte->ModalResult(), ui::mrOk);
    EXPECT_EQ(Linha(QStringLiteral("15")), antes);
}

} // namespace
} // namespace torka::edoc::testing
