// The worker row as other processes see it: a process killed after writing the row, its user
// and its link row but before the entity editor committed leaves nothing; two processes saving
// the same worker at once leave one row, the second refused by the check it makes after the
// first one's commit.
#include "FuncionarioFixture.h"
#include "ProcessFiles.h"

#include <QThread>
#include <cstdio>

namespace torka::registry::testing {
namespace {

const char* const kArquivo = "TORKA_FUNCIONARIO_ARQUIVO";
const char* const kPonto = "TORKA_FUNCIONARIO_PONTO";

// The child: as ANA, a new worker of entity 500 with the user PEDRO, saved; then either stopped
// before the commit until killed ("parada") or committed, printing its refusal ("fim").
TEST(FuncionarioFilho, GravaOFuncionario)
{
    const QByteArray arquivo = qgetenv(kArquivo);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho";
    const QByteArray ponto = qgetenv(kPonto);
    RegistraFuncoesSql();
    db::Database database(QStringLiteral("Data_Base"));
    database.Params().Assign(QStringList{"PATH=" + QString::fromUtf8(arquivo), "SERVER NAME=" + QString::fromUtf8(arquivo),
                                         QStringLiteral("USER NAME=ANA"), QStringLiteral("PASSWORD=Admin3")});
    database.Open();
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroFuncionario f(c);
    f.Novo();
    f.qryFuncionario.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(Variant(1));
    f.qryFuncionario.FieldByName(QStringLiteral("USERNAME")).SetValue(Variant(QStringLiteral("PEDRO")));
    const auto recusa = f.Grava();
    if (ponto == "parada") {
        // Stopped only once its writes are in the open transaction.
        if (recusa)
            std::fprintf(stderr, "RECUSADO %s\n", recusa->mensagem.toUtf8().constData());
        else
            std::fprintf(stderr, "FUNCIONARIO PARADO\n");
        std::fflush(stderr);
        for (;;)
            QThread::msleep(50);
    }
    const bool confirmada = c.Confirma();
    std::fprintf(stderr, "RESULTADO %s%s\n", confirmada ? "" : "<commit>", recusa ? recusa->mensagem.toUtf8().constData() : "gravado");
}

const char* const kRetrato = "SELECT (SELECT COUNT(*) FROM TORKA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 500) || ' ' || "
                             "(SELECT COUNT(*) FROM TORKA_RH.FUNCIONARIO WHERE USERNAME = 'PEDRO') || ' ' || "
                             "(SELECT COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 500 AND "
                             "ID_TIPO_ENTIDADE = 17) || ' ' || (SELECT COUNT(*) FROM TORKA.LOG_TORKA) FROM DUAL";

TEST_F(FuncionarioTest, MortoAntesDaConfirmacaoNadaFica)
{
    QProcess filho;
    test::startTestChild(filho, QStringLiteral("FuncionarioFilho.*"),
                         {{QString::fromLatin1(kArquivo), arquivo}, {QString::fromLatin1(kPonto), QStringLiteral("parada")}});
    QByteArray saida;
    ASSERT_TRUE(test::waitForMarker(filho, "FUNCIONARIO PARADO", saida)) << saida.toStdString();
    filho.kill();
    filho.waitForFinished();
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0 0 0"));
}

TEST_F(FuncionarioTest, DoisProcessosAoMesmoTempoDeixamUmaLinha)
{
    QProcess filhos[2];
    for (QProcess& filho : filhos)
        test::startTestChild(filho, QStringLiteral("FuncionarioFilho.*"),
                             {{QString::fromLatin1(kArquivo), arquivo}, {QString::fromLatin1(kPonto), QStringLiteral("fim")}});
    QStringList resultados;
    for (QProcess& filho : filhos) {
        QByteArray saida;
        ASSERT_TRUE(test::waitForMarker(filho, "RESULTADO", saida)) << saida.toStdString();
        filho.waitForFinished();
        saida += filho.readAllStandardError();
        const QString texto = QString::fromUtf8(saida);
        resultados << texto.mid(texto.indexOf(QStringLiteral("RESULTADO ")) + 10).section(QLatin1Char('\n'), 0, 0);
    }
    resultados.sort();
    ASSERT_EQ(resultados.size(), 2);
    EXPECT_EQ(resultados[1], QStringLiteral("gravado")) << resultados.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(resultados[0].startsWith(QStringLiteral("O Funcionário: "))) << resultados.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1 1 1"));
}

} // namespace
} // namespace torka::registry::testing
