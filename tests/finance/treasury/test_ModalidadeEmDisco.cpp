// The road a user takes: a modality saved through its dataset into a database on disk and a
// supplier updated from it are read back by another process (torka-sql), and a refused post
// leaves nothing there for that process to see.
#include "finance/treasury/modalities/AtualizaFornecedor.h"
#include "finance/treasury/modalities/ModalidadeDataset.h"

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/Packages.h"
#include "platform/ui/ScreenTest.h"
#include "platform/values/Exceptions.h"
#include "SourceDir.h"

#include <QProcess>
#include <QTemporaryDir>

namespace torka::modalidades {
namespace {

class ModalidadeEmDisco : public ui::testing::ScreenTest {
public:
    void SetUp() override
    {
        ScreenTest::SetUp();
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        {
            auto dono = db::createDatabase(arquivo, test::sourcePath(QStringLiteral("db/schema")));
            for (const char* sql : {
                     "INSERT INTO TORKA.CONFIG_TORKA (ATIVA_LOG_AUDITORIA, VALIDAR_CNPJ_CPF) VALUES (1, 1)",
                     "INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) VALUES (341, 'Itaú', 'CNAB 240', 'U_PagamentoItau')",
                     "INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CODIGO_BANCO, CODIGO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, TIPO_CONTA) VALUES (10, 'FORNECEDOR DEZ', 'J', 341, '1500', '45678', '1')",
                     "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR) VALUES (1001, 10, 1000)",
                     "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, ATUALIZA_BANCO_FORNECEDOR) VALUES ('JOAO', 1)",
                 })
                dono->execute(QString::fromUtf8(sql));
            db::oracle::createUser(*dono, QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
            db::oracle::grantRole(*dono, QStringLiteral("JOAO"), QStringLiteral("TORKA_USER"));
            db::oracle::grantCompany(*dono, QStringLiteral("JOAO"), 1);
        }
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=JOAO",
                                              "PASSWORD=Segredo1"});
        database->Open();
    }
    void TearDown() override
    {
        database.reset();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        ScreenTest::TearDown();
    }
    // A statement's rows as another process reads them, without the line of column names.
    QString OutroProcesso(const QString& consulta)
    {
        QProcess p;
        p.start(QStringLiteral(TORKA_SQL), {QStringLiteral("--tsv"), arquivo, consulta});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            return QStringLiteral("falhou: ") + QString::fromUtf8(p.readAllStandardError());
        QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
        linhas.removeFirst();
        return linhas.join(QLatin1Char('\n'));
    }

    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
};

TEST_F(ModalidadeEmDisco, ASavedModalityAndASupplierUpdateAreReadByAnotherProcess)
{
    ModalidadeDataset dados;
    TituloDaModalidade t;
    t.sequencial = 1001;
    t.codigoFornecedor = 10;
    t.valor = t.valorAberto = t.valorAtualizado = t.valorLiquido = 1000;
    dados.Abre(t);
    dados.Q_Titulo_Modalidade.Append();
    auto campo = [&](const char* nome) -> db::Field& { return dados.Q_Titulo_Modalidade.FieldByName(QLatin1String(nome)); };
    campo("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
    campo("RAZAO_SOCIAL_FAVORECIDO").SetAsString(QStringLiteral("FAVORECIDO"));
    campo("TIPO_PESSOA_FAVORECIDO").SetAsString(QStringLiteral("J"));
    // A wrong CNPJ is refused and nothing reaches the file.
    campo("CNPJ_CPF_FAVORECIDO").SetAsString(QStringLiteral("12.ABC.345/01DE-36"));
    dialogs.ExpectMessage(QStringLiteral("CNPJ do Favorecido inválido !"));
    EXPECT_THROW(dados.Grava(), EAbort);
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE")), QStringLiteral("0"));
    // The alphanumeric CNPJ with its right digits is saved.
    campo("CNPJ_CPF_FAVORECIDO").SetAsString(QStringLiteral("12.ABC.345/01DE-35"));
    campo("CODIGO_BANCO_FORNECEDOR").SetAsString(QStringLiteral("237"));
    campo("CONTA_CORRENTE_FORNECEDOR").SetAsString(QStringLiteral("777"));
    dados.Grava();
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT MODALIDADE_PAGAMENTO, VALOR, CNPJ_FAVORECIDO, CONTA_CORRENTE, TIPO_CONTA "
                                           "FROM TORKA_FIN.TITULO_PAGAR_MODALIDADE")),
              QStringLiteral("01\t1000\t12.ABC.345/01DE-35\t777\t1"));

    dados.Reabre();
    const ResultadoAtualizacao r = AtualizaCadastroFornecedor(dados.LinhaAtual(), 10, QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    EXPECT_TRUE(r.atualizado) << r.mensagem.toStdString();
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT CODIGO_BANCO, CONTA_CORRENTE_FORNECEDOR FROM TORKA_MAT.FORNECEDOR")),
              QStringLiteral("237\t777"));
    EXPECT_EQ(OutroProcesso(QStringLiteral("SELECT USUARIO, ACTION FROM TORKA.LOG_TORKA")), QStringLiteral("JOAO\tAtualizar Fornecedor"));
}

} // namespace
} // namespace torka::modalidades
