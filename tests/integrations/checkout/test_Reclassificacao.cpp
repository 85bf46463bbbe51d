// The stock reclassification documents of the four types from seeded production,
// purchase, invoicing and deboning rows, compared with golden documents, and the post
// through the webhook connection module with its log row.
#include "integrations/checkout/Reclassificacao.h"

#include "CheckoutFixture.h"
#include "SourceDir.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

namespace torka::integrations::checkout {
namespace {

using namespace testing;

const char* const kProducao[] = {
    "INSERT INTO TORKA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO, DESCRICAO) VALUES (1, '04', 'PRODUTO ACABADO')",
    "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, ID_TIPO_ITEM_EFD) VALUES (501, 'BOI CASADO', 1)",
    "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, ID_TIPO_ITEM_EFD) VALUES (502, 'PICANHA', 1)",
    "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL) VALUES (503, 'FRALDINHA')",
    "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES (601, 'BOI-CASADO', 501, 10)",
    "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CONTROLA_QUANTIDADE_EXPEDIDA)"
    " VALUES (602, 'PICANHA', 502, 10, 1)",
    "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (603, 'FRALDINHA', 503)",
    "INSERT INTO TORKA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (601, 602, 3)",
    // OP 900: a cutting of the whole carcass into picanha and fraldinha (and carcass again,
    // which is no reclassification); 901: only carcass again.
    "INSERT INTO TORKA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DATA_CRIACAO, OPERACAO)"
    " VALUES (900, 1, TO_DATE('2026-12-10 08:00:00', 'YYYY-MM-DD HH24:MI:SS'), 'C')",
    "INSERT INTO TORKA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (9001, 900, 601)",
    "INSERT INTO TORKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (9101, 900, 602)",
    "INSERT INTO TORKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (9102, 900, 603)",
    "INSERT INTO TORKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (9103, 900, 601)",
    "INSERT INTO TORKA_PCP.LOTE_ENTRADA (SEQUENCIAL_LOTE_ENTRADA, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO) VALUES (70001, 900, 602, 10, 12.5)",
    "INSERT INTO TORKA_PCP.LOTE_ENTRADA (SEQUENCIAL_LOTE_ENTRADA, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO) VALUES (70002, 900, 602, 10, 12.25)",
    "INSERT INTO TORKA_PCP.LOTE_ENTRADA (SEQUENCIAL_LOTE_ENTRADA, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO) VALUES (70003, 900, 603, 10, 8)",
    "INSERT INTO TORKA_PCP.LOTE_ENTRADA (SEQUENCIAL_LOTE_ENTRADA, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO) VALUES (70004, 900, 601, 10, 5)",
    "INSERT INTO TORKA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DATA_CRIACAO, OPERACAO) VALUES (901, 1, SYSDATE, 'C')",
    "INSERT INTO TORKA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (9011, 901, 601)",
    "INSERT INTO TORKA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (9111, 901, 601)",
    "INSERT INTO TORKA_PCP.LOTE_ENTRADA (SEQUENCIAL_LOTE_ENTRADA, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, PESO) VALUES (70011, 901, 601, 10, 5)",
    // Load 950: picanha ordered, shipped in two fraldinha batches from a picanha stock entry;
    // load 951 has no batches.
    "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_EMISSAO)"
    " VALUES (9501, 80, 1, 950, TO_DATE('2026-12-12', 'YYYY-MM-DD'))",
    "INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, DATA_EMISSAO)"
    " VALUES (9511, 81, 1, 951, TO_DATE('2026-12-12', 'YYYY-MM-DD'))",
    "INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (95011, 9501, 602)",
    "INSERT INTO TORKA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, OPERACAO) VALUES (1, 602, 'E')",
    "INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQ_CONTA_CORRENTE_ENTRADA, CODIGO_ALMOXARIFADO, PESO)"
    " VALUES (95011, 603, 1, 20, 10.5)",
    "INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQ_CONTA_CORRENTE_ENTRADA, CODIGO_ALMOXARIFADO, PESO)"
    " VALUES (95011, 603, 1, 20, 9.5)",
    // Purchase invoice 9601 of the carcass; its reception brought picanha (4 and none counted).
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, DATA_ENTRADA)"
    " VALUES (9601, 1, 30, 1234, '1', TO_DATE('2026-12-14', 'YYYY-MM-DD'))",
    "INSERT INTO TORKA_MAT.ITEM_NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (9601, 501, 1)",
    "INSERT INTO TORKA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE) VALUES (961, 30, 1234, '1')",
    "INSERT INTO TORKA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO,"
    " QUANTIDADE, PESO) VALUES (9611, 961, 602, 30, 4, 40)",
    "INSERT INTO TORKA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO,"
    " QUANTIDADE, PESO) VALUES (9612, 961, 602, 30, 0, 10)",
    // Deboning 980 of the carcass: two weighings whose picanha left as a reclassification,
    // one whose exit was of another kind.
    "INSERT INTO TORKA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DATA_CRIACAO, OPERACAO)"
    " VALUES (980, 1, TO_DATE('2026-12-15 06:00:00', 'YYYY-MM-DD HH24:MI:SS'), 'D')",
    "INSERT INTO TORKA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (9801, 980, 601)",
    "INSERT INTO TORKA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, PESO) VALUES (98011, 9801, 100)",
    "INSERT INTO TORKA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, PESO) VALUES (98012, 9801, 50)",
    "INSERT INTO TORKA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, PESO) VALUES (98013, 9801, 7)",
    "INSERT INTO TORKA_VEN.TIPO_MOVIMENTO (ID_TIPO_MOVIMENTO, DESCRICAO, CLASSIFICACAO) VALUES (1, 'RECLASSIFICACAO', 'R')",
    "INSERT INTO TORKA_VEN.TIPO_MOVIMENTO (ID_TIPO_MOVIMENTO, DESCRICAO, CLASSIFICACAO) VALUES (2, 'VENDA', 'N')",
    "INSERT INTO TORKA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, OPERACAO, QUANTIDADE, QUANTIDADE_PESO,"
    " ID_TIPO_MOVIMENTO, DOCUMENTO, ID_PESAGEM_DESOSSA) VALUES (2, 602, 'S', 1, 100, 1, 980, 98011)",
    "INSERT INTO TORKA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, OPERACAO, QUANTIDADE, QUANTIDADE_PESO,"
    " ID_TIPO_MOVIMENTO, DOCUMENTO, ID_PESAGEM_DESOSSA) VALUES (3, 602, 'S', 1, 50, 1, 980, 98012)",
    "INSERT INTO TORKA_VEN.CONTA_CORRENTE_PRODUTO (SEQ_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, OPERACAO, QUANTIDADE, QUANTIDADE_PESO,"
    " ID_TIPO_MOVIMENTO, DOCUMENTO, ID_PESAGEM_DESOSSA) VALUES (4, 602, 'S', 1, 7, 2, 980, 98013)",
};

QJsonObject Golden(const char* nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/integrations/checkout/reclassificacao/") + QString::fromLatin1(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QJsonDocument::fromJson(f.readAll()).object();
}

QString Texto(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
// A golden document's text without its line breaks and indentation, its members in the
// order written.
QString GoldenTexto(const char* nome)
{
    QFile f(test::sourcePath(QStringLiteral("tests/integrations/checkout/reclassificacao/") + QString::fromLatin1(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll()).remove(QRegularExpression(QStringLiteral("\n *")));
}

class ReclassificacaoTest : public CheckoutTest {
public:
    void SetUp() override
    {
        CheckoutTest::SetUp();
        QStringList script;
        for (const char* sql : kProducao)
            script << QString::fromUtf8(sql);
        db::runScript(*db::EngineSession::open(arquivo), script.join(QStringLiteral(";\n")));
    }
    TReclassificacao Cliente()
    {
        TReclassificacao r;
        r.PreparaConexao = [](TConexao& c) {
            c.Agora = [] { return kAgora; };
            c.TempoLimiteMs = 3000;
        };
        return r;
    }
};

TEST_F(ReclassificacaoTest, TheDocumentOfEachType)
{
    struct Caso {
        const char* id;
        const char* operacao;
        const char* tipo;
        const char* golden;
    };
    const Caso casos[] = {
        {"900", "I", "OP", "op.json"}, {"9601", "U", "NF", "nf.json"}, {"950", "D", "FAT", "fat.json"}, {"980", "I", "EP", "ep.json"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(QString::fromUtf8(TReclassificacao::Documento(QString::fromLatin1(c.id), QString::fromLatin1(c.operacao),
                                                                QString::fromLatin1(c.tipo))),
                  GoldenTexto(c.golden));
    }
    // Each branch answers only for its type.
    EXPECT_TRUE(TReclassificacao::Documento(QStringLiteral("900"), QStringLiteral("I"), QStringLiteral("EP")).isEmpty());
    EXPECT_TRUE(TReclassificacao::Documento(QStringLiteral("980"), QStringLiteral("I"), QStringLiteral("OP")).isEmpty());
}

// Posted as a POST whatever the operation, logged under the id with the operation's word;
// nothing to send answers "OK" without a call; a header without items fails without one.
TEST_F(ReclassificacaoTest, PostedAndLogged)
{
    Servico({Uma("POST", "/api/reclassificacao", 200, R"({"status":"OK","message":"recebido"})")});
    EXPECT_EQ(Cliente().Post_Reclassificacao(QStringLiteral("950"), QStringLiteral("D"), QStringLiteral("FAT"), QStringLiteral("N")),
              u"OK");
    auto pedidos = servidor->requests();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].header("Authorization"), "Basic " + QByteArray("erp:Segredo-Hook-77").toBase64());
    EXPECT_EQ(Texto(QJsonDocument::fromJson(pedidos[0].body).object()), Texto(Golden("fat.json")));
    EXPECT_EQ(QString::fromUtf8(pedidos[0].body), GoldenTexto("fat.json"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT identificador, chave FROM torka_mat.integracao_log")), QStringLiteral("EXCLUSÃO 950"));

    EXPECT_EQ(Cliente().Post_Reclassificacao(QStringLiteral("951"), QStringLiteral("D"), QStringLiteral("FAT"), QStringLiteral("N")),
              u"OK");
    EXPECT_EQ(Cliente().Post_Reclassificacao(QStringLiteral("901"), QStringLiteral("I"), QStringLiteral("OP"), QStringLiteral("N")),
              QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: 901"));
    EXPECT_EQ(servidor->requests().size(), 1);

    // Without the resource in the console nothing is sent.
    Dono(QStringLiteral("DELETE FROM TORKA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 401"));
    EXPECT_EQ(Cliente().Post_Reclassificacao(QStringLiteral("950"), QStringLiteral("D"), QStringLiteral("FAT"), QStringLiteral("N")),
              u"OK");
    EXPECT_EQ(servidor->requests().size(), 1);
}

// A refusal of the service is the result, as its message.
TEST_F(ReclassificacaoTest, ARefusalIsTheResult)
{
    Servico({Uma("POST", "/api/reclassificacao", 200, R"({"status":"ERRO","message":"produto sem estoque"})")});
    EXPECT_EQ(Cliente().Post_Reclassificacao(QStringLiteral("980"), QStringLiteral("I"), QStringLiteral("EP"), QStringLiteral("N")),
              QStringLiteral("produto sem estoque"));
}

} // namespace
} // namespace torka::integrations::checkout
