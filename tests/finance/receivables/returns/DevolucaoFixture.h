// The returns' tests: the receivables' database (ReceberFixture.h) with a returned order 900
// of client 100 and agent 7 in company 1 and its two open titles 600 and 601, the
// instruction catalogue of returns (partial 10, integral 11, bonus 15, classification 16,
// a date instruction 12, a species change 13 and one only MARIA may give, 14), the
// company's return instructions, and the return being processed as the host's screen holds it.
#pragma once

#include "../ReceberFixture.h"

#include "finance/receivables/returns/AssistenteDevolucao.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo.h"
#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/returns/DevolucaoMercadoria.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace torka::receivables::returns::testing {

inline const char* const kCadastrosDevolucao = R"SQL(
INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, TIPO_COMPLEMENTO, COMPLEMENTO, GERA_REMESSA) VALUES (10, 'ABATIMENTO PARCIAL', 'V', 1, 1);
INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, TIPO_COMPLEMENTO, COMPLEMENTO, GERA_REMESSA) VALUES (11, 'ABATIMENTO INTEGRAL', 'V', 1, 1);
INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, TIPO_COMPLEMENTO, COMPLEMENTO, GERA_REMESSA) VALUES (12, 'PRORROGACAO', 'D', 1, 1);
INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, COMPLEMENTO) VALUES (13, 'ALTERA ESPECIE', 'I', 0);
INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO) VALUES (14, 'SO DA MARIA', 0);
INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, TIPO_COMPLEMENTO, COMPLEMENTO) VALUES (15, 'BONIFICACAO', 'V', 1);
INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, TIPO_COMPLEMENTO, COMPLEMENTO) VALUES (16, 'CLASSIFICACAO', 'V', 1);
INSERT INTO TORKA_FIN.INSTRUCAO_COBRANCA_USUARIO (ID_INSTRUCAO_COBRANCA, USERNAME) VALUES (14, 'MARIA');
UPDATE TORKA_FIN.PARAMETROS SET CODIGO_INSTRUCAO_PARCIAL = 10, CODIGO_INSTRUCAO_INTEGRAL = 11, INSTRUCAO_PARCIAL_DEPOSITO = 10,
       INSTRUCAO_INTEGRAL_DEPOSITO = 11, CLASSIFICACAO_SEM_ENVIO = 16, CLASSIFICACAO_COM_ENVIO = 16, CODIGO_BONIFICACAO = 15
 WHERE CODIGO_EMPRESA = 1;
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO) VALUES (900, 900, 7, 1, 100, TO_DATE('01/03/2026', 'DD/MM/YYYY'));
INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ABATIMENTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_BANCO, MULTA, MORA_DIARIA) VALUES (600, 1, 1, 100, 'NF-900/1', TO_DATE('01/03/2026', 'DD/MM/YYYY'), TO_DATE('31/03/2026', 'DD/MM/YYYY'), 300, 0, 1, 'D', 237, 0, 0);
INSERT INTO TORKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ABATIMENTO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_BANCO, MULTA, MORA_DIARIA) VALUES (601, 1, 1, 100, 'NF-900/2', TO_DATE('01/03/2026', 'DD/MM/YYYY'), TO_DATE('30/04/2026', 'DD/MM/YYYY'), 200, 0, 1, 'D', 341, 0, 0);
INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (600, 900);
INSERT INTO TORKA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (601, 900);
INSERT INTO TORKA_VEN.SETOR_OCORRENCIA_DEVOLUCAO (ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO) VALUES (1, 'EXPEDICAO');
INSERT INTO TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO) VALUES (101, 'AVARIA NO TRANSPORTE', 0, 1, 1);
INSERT INTO TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO) VALUES (102, 'QUEBRA DE PESO', 1, 0, 1);
INSERT INTO TORKA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO) VALUES (103, 'ANTIGO', 0, 0, 0)
)SQL";

// The re-billing order's registry: products 50 (units of 2.5 kg net, 2.6 gross) and 51
// (kilos), 52 made of two 50s and one 51; price table 1 (number 10, company 1) of agent 7
// with minimum prices 12.00 and 8.00, and table 2 (number 20) derived from base table 3
// (number 30) that lacks product 51; category 5 of agent 7, payment condition 3 ("30D") of
// the client's situation 1, species 1 of agent 7, region 4 ("OESTE PAULISTA", JOAO's) of the
// client and of agent 7 and region 8 ("LITORAL SUL"); commercial sections 3 and 9;
// sales parameters of company 1 (by region, category by agent) and an item limit of 10.
inline const char* const kCadastrosPedido = R"SQL(
UPDATE TORKA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 5 WHERE SEQUENCIAL_PEDIDO = 900;
INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, PESO_LIQUIDO, PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (50, 'P50', 'CAIXA DE CORTES', 2.6, 2.5, 1);
INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, PESO_LIQUIDO, PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (51, 'P51', 'CARNE A GRANEL', 1, 1, 0);
INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_BRUTO, PESO_LIQUIDO, PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (52, 'P52', 'KIT CHURRASCO', 6, 6, 0);
INSERT INTO TORKA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (52, 50, 2);
INSERT INTO TORKA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (52, 51, 1);
INSERT INTO TORKA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO, TIPO_PRECO) VALUES (1, 10, 1, 'TABELA VAREJO', 'NO');
INSERT INTO TORKA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO, TIPO_PRECO, SEQUENCIAL_TABELA_BASE) VALUES (2, 20, 1, 'TABELA DERIVADA', 'NO', 3);
INSERT INTO TORKA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO, TIPO_PRECO) VALUES (3, 30, 1, 'TABELA BASE', 'NO');
INSERT INTO TORKA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_MINIMO, PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_TABELA) VALUES (1, 50, 12, 1, 13.5);
INSERT INTO TORKA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_MINIMO, PESO_MINIMO_NEGOCIADO) VALUES (1, 51, 8, 0);
INSERT INTO TORKA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_MINIMO) VALUES (1, 52, 0);
INSERT INTO TORKA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_MINIMO, PRECO_BASE, PRECO_LIBERADO, PRECO_PROMOCAO) VALUES (2, 50, 9, 15, 0, 0);
INSERT INTO TORKA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_MINIMO, PRECO_BASE) VALUES (2, 51, 9, 15);
INSERT INTO TORKA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_MINIMO) VALUES (3, 50, 15);
INSERT INTO TORKA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (1, 7);
INSERT INTO TORKA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (2, 7);
INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, ATIVA, DESCRICAO, OPERACAO, PERMISSAO_EMPRESA) VALUES (5, 1, 'VENDA', 'V', 0);
INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, ATIVA, DESCRICAO, OPERACAO, PERMISSAO_EMPRESA) VALUES (6, 1, 'BONIFICACAO', 'B', 0);
INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) VALUES (5, 7);
INSERT INTO TORKA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (100, 7);
INSERT INTO TORKA_FIN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (3, '30D', '30 DIAS');
INSERT INTO TORKA_FIN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (4, '90D', '90 DIAS');
INSERT INTO TORKA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (3, 1);
UPDATE TORKA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 1, SEQUENCIAL_REGIAO_VENDA = 4 WHERE CODIGO_CLIENTE = 100;
INSERT INTO TORKA_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE) VALUES (1, 7);
INSERT INTO TORKA_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE) VALUES (4, 7);
INSERT INTO TORKA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (4, 'JOAO');
INSERT INTO TORKA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (4, 'OESTE PAULISTA');
INSERT INTO TORKA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (8, 'LITORAL SUL');
INSERT INTO TORKA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (3, 'ACOUGUE');
INSERT INTO TORKA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (9, 'PADARIA');
UPDATE TORKA_FIN.REPRESENTANTE SET VENDA_PADRAO = 'VP' WHERE CODIGO_REPRESENTANTE = 7;
INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_CATEGORIA_PEDIDO, FILTRO_DIGITACAO_PEDIDO, TABELA_PRECO_DESCENTRALIZADA) VALUES (1, 0, 'R', 1);
UPDATE TORKA.CONFIG_TORKA SET LIMITE_ITENS_PEDIDO = 10, UTILIZA_TABELA_PRECO = 1, CONTROLA_NUMERACAO_PEDIDO = 1
)SQL";

// The return being processed: a partial return of order 900 (invoice 7000) of client 100 in
// company 1, two boxes of product 50 and 10.5 kg of product 51.
inline DevolucaoMercadoria DevolucaoDoPedido900()
{
    DevolucaoMercadoria dev;
    dev.tipo = kDevolucao;
    dev.extensao = kParcial;
    dev.empresa = 1;
    dev.pedidoDevolvido = 900;
    dev.notaDevolvida = 7000;
    dev.clienteRetorno = 100;
    dev.clienteDevolucao = 100;
    dev.valorDevolucao = 45.5;
    dev.parametros.codigoInstrucaoParcial = 10;
    dev.parametros.codigoInstrucaoIntegral = 11;
    dev.parametros.classificacaoSemEnvio = 16;
    dev.parametros.codigoBonificacao = 15;
    dev.totais.totalDesconto = 45.5;
    dev.totais.totalGeral = 45.5;
    dev.totais.totalDesconto2 = 40;
    dev.totais.totalValorIcmsSt = 5.5;
    ItemDevolvido a;
    a.sequencialProduto = 50;
    a.desconto = 30;
    a.quantidade = 2;
    a.tipoUnidadeMedida = QStringLiteral("U");
    a.quantidadeCaixas = 2;
    a.valorUnitario = 15;
    a.unidadeMedidaFaturamento = QStringLiteral("KG");
    ItemDevolvido b;
    b.sequencialProduto = 51;
    b.desconto = 15.5;
    b.quantidade = 10.5;
    b.tipoUnidadeMedida = QStringLiteral("P");
    b.valorUnitario = 0;
    dev.itens = {a, b};
    return dev;
}

// A statement's rows as a second process reads them from the database file (torka_db_probe),
// or its error.
inline QString LidoPorOutroProcesso(const QString& arquivo, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral(TORKA_DB_PROBE), {arquivo, sql});
    if (!p.waitForFinished(60000))
        return QStringLiteral("<timeout>");
    return (QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())).trimmed();
}

// The receipt screen settles one of its listed titles with a write-off type, the title's
// values saved in its editor as they come.
inline void LiquidaNaTela(ui::ScriptedDialogs& dialogs, receipts::TF_Recebimento_Titulo& r, int titulo, const char* tipo)
{
    ASSERT_TRUE(r.Q_Titulo_Aberto.Locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), Variant(titulo)));
    r.Edit3->setText(QString::fromLatin1(tipo));
    r.Edit3Exit();
    ASSERT_TRUE(r.b_baixar->isEnabled());
    dialogs.ExpectModal(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"), [](ui::Form& editor) {
        EXPECT_TRUE(dynamic_cast<receipts::TF_Recebimento_Titulo_Banco_Detalhe&>(editor).B_GravaClick());
    });
    r.b_baixarClick();
}

// A screenshot of a screen, kept in the folder TORKA_SCREENSHOTS names.
inline void FotoTela(QWidget& tela, const QString& nome)
{
    const QImage imagem = tela.grab().toImage();
    EXPECT_FALSE(imagem.isNull());
    const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS");
    if (!pasta.isEmpty())
        imagem.save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

// Screens the assistant opens that do nothing; the instruction screen answers one instruction.
class TelasSemEfeito : public TelasDevolucao {
public:
    int Instrucoes(const AberturaInstrucoes&) override { return 1; }
    int Recebimento(bool, double) override { return 0; }
    void DigitacaoPedido(PedidoRefaturamento&) override {}
    void ExportacaoProdutosExpedidos(double, double, bool) override {}
    void ExportacaoManual() override {}
    void TituloReceber() override {}
    double TituloPagar(double, double, double) override { return 0; }
    void Motivos() override {}
};

class DevolucaoTest : public receivables::testing::ReceberTest {
public:
    void SetUp() override
    {
        ReceberTest::SetUp();
        if (HasFatalFailure())
            return;
        // The registries are arranged by the owner (the users' rights among them).
        db::runScript(dono_.em(arquivo), QString::fromUtf8(kCadastrosDevolucao));
        db::runScript(dono_.em(arquivo), QString::fromUtf8(kCadastrosPedido));
        dev = DevolucaoDoPedido900();
        dev.retiraItem = [this] {
            if (!dev.itens.empty())
                dev.itens.erase(dev.itens.begin());
        };
    }

    // The rows of a statement as "a|b|c" texts.
    QStringList linhas(const QString& sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) {
            QStringList campos;
            for (int i = 0; i < q.FieldCount(); ++i)
                campos << q.Fields(i).AsString();
            out << campos.join(QLatin1Char('|'));
        }
        return out;
    }

    DevolucaoMercadoria dev;
};

// The demo database on disk, opened as GERENTE of company 1.
class DemoDevolucoes : public ui::testing::ScreenTest {
public:
    void SetUp() override
    {
        ScreenTest::SetUp();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        arquivo = pasta.filePath(QStringLiteral("demo.db"));
        Modelo().copyTo(arquivo);
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, QStringLiteral("USER NAME=GERENTE"),
                                              QStringLiteral("PASSWORD=Demo1234")});
        database->Open();
    }
    // The demo database with the user GERENTE, made once for the program.
    static test::DatabaseModel& Modelo()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            db::runSeedScripts(dono, torka::test::sourcePath(QStringLiteral("db/demo")));
            db::oracle::createUser(dono, "GERENTE", "Demo1234");
            db::oracle::grantRole(dono, "GERENTE", "TORKA_USER");
            db::oracle::grantCompany(dono, "GERENTE", 1);
        });
        return modelo;
    }
    void TearDown() override
    {
        database.reset();
        ScreenTest::TearDown();
    }
    int Conta(const QString& sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.Open();
        return q.Fields(0).Value().AsInteger();
    }
    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
};

} // namespace torka::receivables::returns::testing
