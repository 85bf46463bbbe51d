// The label-transfer tests' two databases: this one (orders 100 and 101 with their boxes,
// 102 invoiced) and the master (orders 200 and 201), each a file built from db/schema, the
// master reached through the link MASTER. JOAO may move boxes (TORKA_EXPEDICAO), MARIA
// may not.
#pragma once

#include "core/label_transfer/TransferenciaEtiquetas.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseLinks.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Schema.h"
#include "platform/db/TestDatabase.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/Packages.h"
#include "platform/ui/ScreenTest.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace torka::integrations::testing {

// Shared by both databases: clients, products (3 is a kit of product 1), the category
// whose boxes carry a reception consistency, the users.
inline const char* const kComum = R"SQL(
INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (10, 'FRIGORIFICO LOCAL');
INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (20, 'ATACADO MASTER');
INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, '12', 'PICANHA');
INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, '13', 'ALCATRA');
INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (3, '14', 'KIT CHURRASCO');
INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (4, '15', 'MAMINHA');
INSERT INTO TORKA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (3, 4, 1);
INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_CONSISTENCIA_ENTRADA) VALUES (1, 'VENDA', 1)
)SQL";

inline const char* const kLocal = R"SQL(
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (100, 1, 1, 10, 'A', 1);
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (101, 2, 1, 10, 'A', 1);
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (102, 3, 1, 10, 'F', 1);
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (1000, 100, 1);
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (1001, 100, 2);
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (1002, 100, 4);
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (1010, 101, 1);
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (1011, 101, 3);
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (1012, 101, 2);
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (1020, 102, 1);
INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE, ID_LOTE, LIBERADO) VALUES (1001, 1000, 1, 'CX1', 10.5, 1, 7, 0);
INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE, ID_LOTE, LIBERADO) VALUES (1002, 1000, 1, 'CX2', 11.25, 1, 7, 0);
INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE, ID_LOTE, LIBERADO) VALUES (1003, 1001, 2, 'CX3', 9, 1, 8, 0);
INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE, ID_LOTE, LIBERADO) VALUES (1004, 1002, 4, 'CX4', 8, 1, 9, 0);
INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE, ID_LOTE, LIBERADO) VALUES (1005, 1020, 1, 'CX5', 12, 1, 7, 0);
INSERT INTO TORKA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA, ID_ITEM_PEDIDO_LOTE) VALUES (1, 100, 'CX1', 1001);
INSERT INTO TORKA_PCP.LOTE_ENTRADA (SEQUENCIAL_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF) VALUES (1, 'CX1', 4507)
)SQL";

inline const char* const kMaster = R"SQL(
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (200, 9, 1, 20, 'A', 1);
INSERT INTO TORKA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (201, 10, 1, 20, 'A', 1);
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (2000, 200, 1);
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (2001, 200, 2);
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (2002, 200, 3);
INSERT INTO TORKA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (2010, 201, 1);
INSERT INTO TORKA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE, ID_LOTE, LIBERADO) VALUES (5001, 2000, 1, 'CX50', 13, 1, 70, 0)
)SQL";

inline void Usuarios(db::EngineSession& dono)
{
    for (const char* usuario : {"JOAO", "MARIA"}) {
        db::oracle::createUser(dono, usuario, "Segredo1");
        db::oracle::grantRole(dono, usuario, "TORKA_USER");
        db::oracle::grantCompany(dono, usuario, 1);
    }
    db::oracle::grantRole(dono, "JOAO", "TORKA_EXPEDICAO");
}

class EtiquetasTest : public ui::testing::ScreenTest {
public:
    static test::DatabaseModel& ModeloLocal()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            db::runScript(dono, QString::fromUtf8(kComum));
            db::runScript(dono, QString::fromUtf8(kLocal));
            Usuarios(dono);
        });
        return modelo;
    }
    static test::DatabaseModel& ModeloMaster()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            db::runScript(dono, QString::fromUtf8(kComum));
            db::runScript(dono, QString::fromUtf8(kMaster));
            Usuarios(dono);
        });
        return modelo;
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        db::oracle::PackageRegistry::instance().resetTestHooks();
        arquivo = pasta.filePath(QStringLiteral("local.db"));
        master = pasta.filePath(QStringLiteral("master.db"));
        ModeloLocal().copyTo(arquivo);
        ModeloMaster().copyTo(master);
        db::SetDatabaseLink(QStringLiteral("MASTER"), master);
        Conecta(QStringLiteral("JOAO"));
    }
    void TearDown() override
    {
        database.reset();
        db::SetDatabaseLink(QStringLiteral("MASTER"), QString());
        ScreenTest::TearDown();
    }
    void Conecta(const QString& usuario)
    {
        database.reset();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=" + usuario,
                                              "PASSWORD=Segredo1"});
        database->Open();
    }

    // Each box as "box:order" (with its new id left out), in box order, per database.
    static QString Caixas(const QString& arquivo)
    {
        return test::LinhasDono(arquivo, QStringLiteral(
                                             "SELECT l.numero_caixa || ':' || i.sequencial_pedido || ':' || l.sequencial_item_pedido\n"
                                             "FROM torka_ven.item_pedido_lote l, torka_ven.item_pedido i\n"
                                             "WHERE i.sequencial_item_pedido = l.sequencial_item_pedido ORDER BY l.numero_caixa"));
    }
    QString Retrato() { return Caixas(arquivo) + QStringLiteral(" | ") + Caixas(master); }
    QString Controle()
    {
        return test::LinhasDono(arquivo, QStringLiteral("SELECT numero_caixa, sequencial_pedido_origem, sequencial_pedido_destino,\n"
                                                        "usuario_transferencia FROM torka_ven.controle_etiqueta ORDER BY 1, 2"));
    }

    static Transferencia Mover(double origem, BasePedido baseOrigem, double destino, BasePedido baseDestino,
                               const std::vector<CaixaExpedida>& caixas)
    {
        Transferencia t;
        t.pedidoOrigem = origem;
        t.baseOrigem = baseOrigem;
        t.pedidoDestino = destino;
        t.baseDestino = baseDestino;
        t.caixas = caixas;
        return t;
    }

    QTemporaryDir pasta;
    QString arquivo, master;
    std::unique_ptr<db::Database> database;
};

} // namespace torka::integrations::testing
