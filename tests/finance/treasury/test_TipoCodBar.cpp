// The bar-code types and field maps of a bank: the column check against the data
// dictionary, one default type per bank at save, the copy of a type with its map
// to another bank, and the cutting of a bar code by a map.
#include "finance/treasury/TipoCodBar.h"

#include "platform/db/DatabaseModel.h"
#include "ProcessFiles.h"
#include "TreasuryFixture.h"
#include "platform/values/Exceptions.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace torka::treasury::testing {
namespace {

class TiposCodBar : public TreasuryFixture {
protected:
    void SetUp() override
    {
        TreasuryFixture::SetUp();
        exec(QStringLiteral(
            "INSERT INTO TORKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (101, 237, 'Boleto FEBRABAN', 1);"
            "INSERT INTO TORKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (102, 237, 'Concessionária', 0);"
            // Bar code of a FEBRABAN boleto: bank 1-3, currency 4, check digit 5, due factor 6-9,
            // value 10-19, free field 20-44 (here split in two rows of the same column).
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (101, 101, 0, 1, 'DIGITO_CODIGO_BARRA', 'Dígito', 5, 1);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (102, 101, 0, 2, 'FATOR_VENCIMENTO', 'Fator', 6, 4);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (103, 101, 0, 3, 'VALOR_DOCUMENTO', 'Valor', 10, 10);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (104, 101, 0, 4, 'CAMPO_LIVRE', 'Campo livre', 20, 10);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (105, 101, 0, 5, 'CAMPO_LIVRE', 'Campo livre', 30, 15);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (106, 101, 1, 1, 'VALOR_DOCUMENTO', 'Valor', 38, 10);"));
    }
    QString erro(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }
};

TEST_F(TiposCodBar, ColumnNamesAreTheDictionarysOwn)
{
    struct Case { const char* nome; bool valido; };
    const Case cases[] = {{"VALOR_DOCUMENTO", true}, {"CAMPO_LIVRE", true}, {"valor_documento", false},
                          {"VALOR_DOC", false}, {"", false}, {"VALOR_DOCUMENTO' OR '1'='1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(NomeCampoValido(QStringLiteral("Data_Base"), QString::fromUtf8(c.nome)), c.valido) << c.nome;
}

TEST_F(TiposCodBar, OneDefaultTypePerBank)
{
    // A second default of bank 237 is refused; the default itself saved again is accepted.
    EXPECT_EQ(erro([] { GravaTipoCodBar(QStringLiteral("Data_Base"), 102, 237, QStringLiteral("Concessionária"), true); }),
              QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
    EXPECT_EQ(count(QStringLiteral("SELECT CODIGO_BARRA_PADRAO FROM TORKA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 102")), 0);
    GravaTipoCodBar(QStringLiteral("Data_Base"), 101, 237, QStringLiteral("Boleto FEBRABAN"), true);
    // Another bank's default is its own.
    GravaTipoCodBar(QStringLiteral("Data_Base"), 9, 1, QStringLiteral("Boleto BB"), true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TIPO_CODBAR WHERE CODIGO_BARRA_PADRAO = 1")), 2);
    EXPECT_FALSE(db->database().InTransaction());
}

TEST_F(TiposCodBar, CopyTakesTheDescriptionAndEveryRowButNotTheDefaultMark)
{
    const double novo = CopiaTipoCodBar(QStringLiteral("Data_Base"), 101, 1);
    ASSERT_GT(novo, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT CODIGO_BANCO || '|' || DESCRICAO || '|' || CODIGO_BARRA_PADRAO FROM TORKA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = %1").arg(novo)).AsString(),
              QStringLiteral("1|Boleto FEBRABAN|0"));
    QStringList linhas;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT TIPO || ORDEM || NOME_CAMPO || POSICAO || '-' || TAMANHO || '@' || CODIGO_BANCO "
                                   "FROM TORKA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = %1 ORDER BY TIPO, ORDEM").arg(novo));
    for (q.Open(); !q.Eof(); q.Next())
        linhas << q.Fields(0).AsString();
    EXPECT_EQ(linhas, QStringList({"01DIGITO_CODIGO_BARRA5-1@1", "02FATOR_VENCIMENTO6-4@1", "03VALOR_DOCUMENTO10-10@1",
                                   "04CAMPO_LIVRE20-10@1", "05CAMPO_LIVRE30-15@1", "11VALOR_DOCUMENTO38-10@1"}));
    // The origin is untouched; a copy to the same bank is allowed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 101")), 6);
    EXPECT_GT(CopiaTipoCodBar(QStringLiteral("Data_Base"), 101, 237), novo);
    // A missing origin copies nothing; an unknown bank is refused with its message.
    EXPECT_DOUBLE_EQ(CopiaTipoCodBar(QStringLiteral("Data_Base"), 77, 1), 0);
    EXPECT_EQ(erro([] { CopiaTipoCodBar(QStringLiteral("Data_Base"), 101, 999); }),
              QStringLiteral("Banco Destino informado (999) não encontrado !\rInforme um Banco válido!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TIPO_CODBAR")), 4);
}

TEST_F(TiposCodBar, CuttingABarCodeByTheMap)
{
    // A published FEBRABAN layout: 237 9 digit 1 factor 1000 value 0000012345 free field 25 digits.
    const QString codigo = QStringLiteral("2379") + QStringLiteral("1") + QStringLiteral("1000") + QStringLiteral("0000012345")
                           + QStringLiteral("1234567890") + QStringLiteral("123456789012345");
    ASSERT_EQ(codigo.size(), 44);
    const auto campos = CortaCodigo(QStringLiteral("Data_Base"), 101, 0, codigo);
    ASSERT_EQ(campos.size(), 4u);
    EXPECT_EQ(campos[0].NomeCampo, QStringLiteral("DIGITO_CODIGO_BARRA"));
    EXPECT_EQ(campos[0].Valor.AsString(), QStringLiteral("1"));
    EXPECT_EQ(campos[1].Valor.AsString(), QStringLiteral("1000"));
    EXPECT_DOUBLE_EQ(campos[2].Valor.AsFloat(), 123.45);
    // The free field split over two rows is the concatenation in ORDEM order.
    EXPECT_EQ(campos[3].Valor.AsString(), QStringLiteral("1234567890123456789012345"));
    // Too short for the map: refused before anything is cut.
    EXPECT_TRUE(erro([&] { CortaCodigo(QStringLiteral("Data_Base"), 101, 0, codigo.left(40)); })
                    .contains(QStringLiteral("vão até a posição 44 e o código de barras informado possui apenas 40 posições.")));
    // A map row whose column the dictionary does not know is refused where it is used.
    exec(QStringLiteral("UPDATE TORKA_FIN.CONFIG_BOLETO SET NOME_CAMPO = 'campo_livre' WHERE SEQUENCIAL_CONFIG_BOLETO = 105"));
    EXPECT_EQ(erro([&] { CortaCodigo(QStringLiteral("Data_Base"), 101, 0, codigo); }), QStringLiteral("Nome de Campo Inválido!"));
}

TEST_F(TiposCodBar, TheSavesTransactionCatchesASecondDefaultWrittenMeanwhile)
{
    // What a second workstation's save leaves when both passed the screen's check at once.
    EXPECT_NO_THROW(ConfereUmPadraoPorBanco(237));
    exec(QStringLiteral("UPDATE TORKA_FIN.TIPO_CODBAR SET CODIGO_BARRA_PADRAO = 1 WHERE ID_TIPO_CODBAR = 102"));
    EXPECT_EQ(erro([] { ConfereUmPadraoPorBanco(237); }),
              QStringLiteral("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
    EXPECT_TRUE(OutroPadraoNoBanco(237, 102));
    EXPECT_FALSE(OutroPadraoNoBanco(1, 0));
    EXPECT_TRUE(TemCamposTipoCodBar(101));
    EXPECT_FALSE(TemCamposTipoCodBar(102));
    EXPECT_EQ(ProximaOrdemCodigoBarra(101), 6);  // after the five bar-code rows; the digitable line's do not count
    EXPECT_EQ(ProximaOrdemCodigoBarra(102), 1);
}

const char* const kArquivoOrdem = "TORKA_TESTE_ORDEM_CODBAR";

// The map of type 101 on a database file of the test's own, the library's connection on it.
class OrdemNoArquivo : public TiposCodBar {
protected:
    void abre(const QString& arquivo)
    {
        sessao = db::EngineSession::open(arquivo);
        db->database().SetHandle(sessao);
    }
    std::shared_ptr<db::EngineSession> sessao;
};

// The second workstation: a new map row of type 101 takes its order.
class OrdemOutraEstacao : public OrdemNoArquivo {};

TEST_F(OrdemOutraEstacao, NumeraUmaLinhaNova)
{
    if (qEnvironmentVariableIsEmpty(kArquivoOrdem))
        GTEST_SKIP() << "runs only as the child of the two-workstation test";
    abre(qEnvironmentVariable(kArquivoOrdem));
    std::fprintf(stderr, "ORDEM %d\n", ProximaOrdemCodigoBarra(101));
    std::fflush(stderr);
}

// Two workstations adding bar-code rows to one type, neither saved yet: each
// order is handed out once, after the rows stored, and the same type's rows
// already saved are still counted.
TEST_F(OrdemNoArquivo, EachNewRowOfATypeGetsItsOwnOrderOnTwoWorkstations)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("torka.db"));
    test::seedModel().copyTo(arquivo);
    abre(arquivo);
    db::Database& base = db->database();
    base.Execute(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO) VALUES (101, 237, 'Boleto')"));
    for (int ordem = 1; ordem <= 5; ++ordem)
        base.Execute(QStringLiteral("INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM) "
                                    "VALUES (%1, 101, 0, %1)").arg(ordem));
    base.Execute(QStringLiteral("INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM) "
                                "VALUES (9, 101, 1, 9)"));

    EXPECT_EQ(ProximaOrdemCodigoBarra(101), 6);
    QProcess filho;
    test::startTestChild(filho, QStringLiteral("OrdemOutraEstacao.*"), {{QString::fromLatin1(kArquivoOrdem), arquivo}});
    QByteArray saida;
    ASSERT_TRUE(test::waitForMarker(filho, "ORDEM ", saida)) << saida.toStdString();
    ASSERT_TRUE(filho.waitForFinished(120000));
    saida += filho.readAllStandardError();
    ASSERT_EQ(filho.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("ORDEM 7\n")) << saida.toStdString();
    EXPECT_EQ(ProximaOrdemCodigoBarra(101), 8);
    EXPECT_FALSE(base.InTransaction());

    // A row saved with a higher order (typed by the user, or copied) is counted.
    base.Execute(QStringLiteral("INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM) "
                                "VALUES (20, 101, 0, 20)"));
    EXPECT_EQ(ProximaOrdemCodigoBarra(101), 21);
    // A type that is not saved has no rows to number.
    EXPECT_THROW(ProximaOrdemCodigoBarra(999), Exception);
}

} // namespace
} // namespace torka::treasury::testing
