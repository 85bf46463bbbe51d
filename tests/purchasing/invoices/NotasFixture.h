// A database on disk made from the schema files with a few purchase invoices of company 1:
//   categories 1 "Compra de materiais" (stock, fiscal book), 2 "Serviços" (services, debit
//   account), 3 "Devolução" (prints return notes), 4 "Ativo" (generates assets, stock),
//   5 "Frete" (freight);
//   models 55 (electronic), 01 (paper), 06 (electricity);
//   800 NF 1234/1 of supplier 10, category 1, model 55 with its valid access key, its NF-e 9800
//       authorised; 801 NF 501/1 of supplier 10, category 2, model 01; 802 of category 3;
//       803 a customer return (origin D) of client 30; 804 origin F with cattle-species items;
//   books on 2026-10-05 (the approval screens open them with that date).
// The main connection "Data_Base" is on it, as user ANA (who may see company 1).
#pragma once

#include "platform/db/ConexaoDono.h"
#include "core/FuncoesSql.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/ui/ScreenTest.h"
#include "SourceDir.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace torka::purchasing::testing {

inline const char* const kChaveNota800 = "35261011222333000181550010000012341123456787";

inline const char* const kLinhasNotas[] = {
    "INSERT INTO TORKA.CONFIG_TORKA (ATIVA_LOG_AUDITORIA, CODIGO_PAIS_EMPRESA, PLANO_CONTAS_UNIFICADO) VALUES (0, 1058, 0)",
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'FRIGORIFICO DEMO LTDA', '12345678000195', 'SP')",
    "INSERT INTO TORKA_MAT.ESTADO (UF, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 35)",
    "INSERT INTO TORKA_MAT.ESTADO (UF, CODIGO_ORGAO_SEFAZ) VALUES ('MS', NULL)",
    "INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF) VALUES (10, 'FORNECEDOR ALFA LTDA', "
    "'11222333000181', 'SP')",
    "INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF) VALUES (11, 'FORNECEDOR PANTANAL', "
    "'22333444000105', 'MS')",
    "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF) VALUES (30, 'CLIENTE BETA', '33444555000100', 'SP')",
    "INSERT INTO TORKA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) VALUES (1, '55', "
    "'Nota Fiscal Eletrônica', 1)",
    "INSERT INTO TORKA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) VALUES (2, '01', "
    "'Nota Fiscal', 0)",
    "INSERT INTO TORKA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) VALUES (3, '06', "
    "'Nota Fiscal de Energia Elétrica', 0)",
    "INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, ESTOQUE, LIVRO_FISCAL, ATIVA) VALUES (1, "
    "'Compra de materiais', 1, 1, 1)",
    "INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, SERVICOS, CONTA_DEBITO, ATIVA) VALUES (2, 'Serviços', "
    "1, 1, 1)",
    "INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, ESTOQUE, IMPRIME_NOTA_DEVOLUCAO, ATIVA) VALUES (3, "
    "'Devolução', 1, 1, 1)",
    "INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, ESTOQUE, CONTROLE_PATRIMONIAL, ATIVA) VALUES (4, "
    "'Ativo', 1, 1, 1)",
    "INSERT INTO TORKA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA, DESCRICAO, FRETE, LIVRO_FISCAL, ATIVA) VALUES (5, 'Frete', 1, 1, 1)",
    "INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, CODIGO_EMPRESA, CHAVE_ACESSO, EMITENTE) "
    "VALUES (9800, 1234, '1', 'A', 1, '35261011222333000181550010000012341123456787', 1)",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_LIVRO, SITUACAO, ID_CATEGORIA, "
    "CODIGO_FORNECEDOR, VALOR_TOTAL, ORIGEM, DATA_ENTRADA, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, TOTAL_PRODUTOS, DESCONTOS, "
    "CHAVE_ACESSO_NFE, ID_NOTA_FISCAL, ID_MODELO_DOCUMENTO_EFD, UF) VALUES (800, 1, DATE '2026-10-05', 'F', 1, 10, 1500, 'M', "
    "DATE '2026-10-06', 1234, '1', 'NF', DATE '2026-10-05', 1500, 0, '35261011222333000181550010000012341123456787', 9800, 1, 'SP')",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_LIVRO, SITUACAO, ID_CATEGORIA, "
    "CODIGO_FORNECEDOR, VALOR_TOTAL, ORIGEM, DATA_ENTRADA, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, ID_MODELO_DOCUMENTO_EFD) "
    "VALUES (801, 1, DATE '2026-10-05', 'F', 2, 10, 320, 'M', DATE '2026-10-05', 501, '1', 'NFS', DATE '2026-10-05', 2)",
    "INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, CODIGO_EMPRESA) VALUES (9803, 77, '1', "
    "'D', 1)",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_LIVRO, SITUACAO, ID_CATEGORIA, "
    "CODIGO_FORNECEDOR, VALOR_TOTAL, ORIGEM, DATA_ENTRADA, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, ID_MODELO_DOCUMENTO_EFD, "
    "ID_NOTA_FISCAL) VALUES (802, 1, DATE '2026-10-05', 'F', 3, 10, 90, 'M', DATE '2026-10-05', 77, '1', 'NF', DATE '2026-10-05', 2, "
    "9803)",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_LIVRO, SITUACAO, ID_CATEGORIA, "
    "CODIGO_CLIENTE, VALOR_TOTAL, ORIGEM, DATA_ENTRADA, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, ID_MODELO_DOCUMENTO_EFD) "
    "VALUES (803, 1, DATE '2026-10-05', 'F', 1, 30, 45, 'D', DATE '2026-10-05', 88, '1', 'NF', DATE '2026-10-05', 2)",
    "INSERT INTO TORKA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA) VALUES (60, 803)",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_LIVRO, SITUACAO, ID_CATEGORIA, "
    "CODIGO_FORNECEDOR, VALOR_TOTAL, ORIGEM, DATA_ENTRADA, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, ID_MODELO_DOCUMENTO_EFD) "
    "VALUES (804, 1, DATE '2026-10-05', 'F', 1, 10, 12000, 'F', DATE '2026-10-05', 99, '1', 'NFP', DATE '2026-10-05', 2)",
    "INSERT INTO TORKA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 804)",
    "INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_LIVRO, SITUACAO, ID_CATEGORIA, "
    "CODIGO_FORNECEDOR, VALOR_TOTAL, ORIGEM, DATA_ENTRADA, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, ID_MODELO_DOCUMENTO_EFD) "
    "VALUES (805, 1, DATE '2026-10-05', 'A', 1, 10, 10, 'M', DATE '2026-10-05', 100, '1', 'NF', DATE '2026-10-05', 2)",
};

class NotasTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        path = dir.filePath(QStringLiteral("torka.db"));
        session = Modelo().openCopy(path);
        db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(session);
        RegistraFuncoesSql();
    }
    void TearDown() override
    {
        dono_.fecha();
        database.reset();
        ScreenTest::TearDown();
    }
    // A statement on the file as its owner, on a connection of its own.
    void ExecutaComoDono(const QString& sql) { dono_.execute(path, sql); }
    Variant Valor(const QString& sql)
    {
        db::Query q;
        q.SQL().SetText(sql);
        q.Open();
        return q.Eof() ? Variant() : q.Fields(0).Value();
    }
    // The file's bytes with every committed write in them: the write-ahead log is folded
    // into the file first, so that a fold made meanwhile is no difference.
    QByteArray Arquivo() const
    {
        session->exec("PRAGMA wal_checkpoint(TRUNCATE)");
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static test::DatabaseModel& Modelo()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            dono.startTransaction();
            for (const char* linha : kLinhasNotas)
                dono.execute(QString::fromUtf8(linha));
            dono.commit();
            db::oracle::grantCompany(dono, QStringLiteral("ANA"), 1);
        });
        return modelo;
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> database;
    test::ConexaoDono dono_;
};

} // namespace torka::purchasing::testing
