// A database on disk made from the schema files with the payments of a few payable titles:
// company 1 (national currency R$, first foreign US$), two suppliers, a bank account, and
//   501 NF-501 of supplier 10, 1.000,00 due 10/11/2026, paid 400,00 on 05/11 and 600,00 on
//       20/11 (settled that day), a payment of 100,00 on 02/11 reversed on 03/11;
//   502 NF-502 of supplier 10, 300,00, paid whole on 20/11;
//   503 NF-503 of supplier 20 (a person), 250,50, 100,00 paid on 20/11, still open;
//   505 NF-505 of supplier 10 in US$, 500,00, paid 200,00 in US$ and 50,00 in R$.
// The main connection "Data_Base" is on it, with the receipts' routines defined.
#pragma once

#include "core/FuncoesSql.h"
#include "finance/payables/views/FuncoesRecibo.h"
#include "finance/payables/views/HistoricoPagamento.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/ScreenTest.h"
#include "SourceDir.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace torka::payables::views::testing {

inline const char* const kLinhasVistas[] = {
    "INSERT INTO TORKA.CONFIG_TORKA (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1, CONTA_MOEDA_INTERNACIONAL) VALUES (1, 2, 0)",
    "INSERT INTO TORKA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
    "INSERT INTO TORKA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')",
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO, NUMERO, CIDADE, CEP, UF, FONE, "
    "INSCRICAO_ESTADUAL) VALUES (1, 'FRIGORIFICO DEMO LTDA', '12345678000195', 'J', 'AV BRASIL', '100', 'PRESIDENTE PRUDENTE', "
    "'19000-000', 'SP', '(18) 3222-0000', '110042490114')",
    "INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO, CIDADE, UF, FONE, "
    "CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE) VALUES (10, "
    "'FORNECEDOR ALFA LTDA', 'J', '11222333000181', 'RUA DAS FLORES', '10', 'MARILIA', 'SP', '(14) 3433-1111', 237, '1234', '5', "
    "'98765', '0')",
    "INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, NUMERO, CIDADE, UF) VALUES "
    "(20, 'JOAO DA SILVA', 'F', '12345678909', 'RUA SETE', '7', 'ASSIS', 'SP')",
    "INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')",
    "INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA) "
    "VALUES (1, 1, 1, '0001', '55555')",
    "INSERT INTO TORKA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (1, 'Pagamento Bancário', 'B', 1)",
    "INSERT INTO TORKA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (29, 'Débito Automático', 'D', 1)",
    "INSERT INTO TORKA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO_ESPECIE_TITULO) VALUES (1, 'DUP', 'Duplicata')",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, DATA_EMISSAO, "
    "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, DATA_BAIXA, VALOR, VALOR_PAGO, MULTA, MORA_DIARIA, CODIGO_INDICE, OBSERVACAO, "
    "SEQUENCIAL_ESPECIE_TITULO, DATA_CRIACAO) VALUES (501, 1, 10, 'NF-501', DATE '2026-10-01', DATE '2026-11-10', DATE '2026-11-10', "
    "DATE '2026-11-20', 1000, 1000, 20, 1.5, 1, 'Compra de gado', 1, TIMESTAMP '2026-10-01 08:30:00')",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, DATA_EMISSAO, "
    "DATA_VENCIMENTO, DATA_BAIXA, VALOR, VALOR_PAGO, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO) VALUES (502, 1, 10, 'NF-502', "
    "DATE '2026-10-02', DATE '2026-11-20', DATE '2026-11-20', 300, 300, 1, 1)",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, DATA_EMISSAO, "
    "DATA_VENCIMENTO, VALOR, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO) VALUES (503, 1, 20, 'NF-503', DATE '2026-10-03', "
    "DATE '2026-12-20', 250.5, 1, 1)",
    "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, DATA_EMISSAO, "
    "DATA_VENCIMENTO, VALOR, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO) VALUES (505, 1, 10, 'NF-505', DATE '2026-10-05', "
    "DATE '2026-12-05', 500, 2, 1)",
    "UPDATE TORKA_FIN.TITULO_PAGAR SET CODIGO_EMPRESA_LOCAL = 1",
    // The session's user sees every payable title of the species (the payables list's own rule).
    "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, CODIGO_FUNCIONARIO, NOME, VISUALIZAR_TITULO_PAGAR) VALUES ('TORKA', 9, 'Torka', 1)",
    "INSERT INTO TORKA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (1, 'TORKA')",
    // The movements that paid them (6: the reversal of 5, reconciled 4).
    "INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, "
    "DOCUMENTO, VALOR, SITUACAO) VALUES (1, 1, DATE '2026-11-05', 'DB', 'DOC-1', 400, 'N')",
    "INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, "
    "DOCUMENTO, VALOR, SITUACAO) VALUES (2, 1, DATE '2026-11-20', 'DB', 'DOC-2', 900, 'C')",
    "INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, "
    "DOCUMENTO, VALOR, SITUACAO) VALUES (3, 1, DATE '2026-11-20', 'DB', 'DOC-3', 100, 'N')",
    "INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, "
    "DOCUMENTO, VALOR, SITUACAO) VALUES (5, 1, DATE '2026-11-02', 'DB', 'DOC-5', 100, 'N')",
    "INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, "
    "DOCUMENTO, VALOR, SITUACAO) VALUES (6, 1, DATE '2026-11-03', 'CR', 'EST-5', 100, 'N')",
    "INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_ESPECIE_MOVIMENTO, "
    "DOCUMENTO, VALOR, SITUACAO) VALUES (7, 1, DATE '2026-11-25', 'DB', 'DOC-7', 250, 'N')",
    "INSERT INTO TORKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, DATA_CRIACAO, "
    "SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, OBSERVACAO) VALUES "
    "(1, 501, DATE '2026-11-05', 'ANA', TIMESTAMP '2026-11-05 10:00:00', 1, 1, 400, 400, 1, 'Primeira parcela')",
    "INSERT INTO TORKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, DATA_CRIACAO, "
    "SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR_BRUTO, ACRESCIMO1, VALOR_LIQUIDO, MOEDA_PAGAMENTO) VALUES "
    "(2, 501, DATE '2026-11-20', 'ANA', TIMESTAMP '2026-11-20 10:00:00', 2, 1, 600, 35, 600, 1)",
    "INSERT INTO TORKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, DATA_CRIACAO, "
    "SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO) VALUES "
    "(3, 502, DATE '2026-11-20', 'ANA', TIMESTAMP '2026-11-20 10:01:00', 2, 1, 300, 300, 1)",
    "INSERT INTO TORKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, DATA_CRIACAO, "
    "SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO) VALUES "
    "(4, 503, DATE '2026-11-20', 'BETO', TIMESTAMP '2026-11-20 11:00:00', 3, 1, 100, 100, 1)",
    "INSERT INTO TORKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, DATA_CRIACAO, "
    "SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, VALOR_COTACAO) VALUES "
    "(5, 505, DATE '2026-11-25', 'ANA', TIMESTAMP '2026-11-25 09:00:00', 7, 1, 200, 200, 2, 5.1)",
    "INSERT INTO TORKA_FIN.PAGAMENTO_FATURA (SEQUENCIAL_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, DATA_CRIACAO, "
    "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ORIGEM_LANCAMENTO) VALUES (1, 505, DATE '2026-11-26', 'ANA', "
    "TIMESTAMP '2026-11-26 09:00:00', 1, 50, 50, 'LTR')",
    "INSERT INTO TORKA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO, DATA, "
    "USUARIO_CRIACAO, DATA_CRIACAO) VALUES (1, 5, 6, DATE '2026-11-03', 'BETO', TIMESTAMP '2026-11-03 15:00:00')",
    "INSERT INTO TORKA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
    "VALOR_LIQUIDO, MOEDA_PAGAMENTO) VALUES (1, 501, 1, 100, 100, 1)",
};

class VistasTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        path = dir.filePath(QStringLiteral("torka.db"));
        session = Modelo().openCopy(path);
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(session);
        RegistraFuncoesSql();
        RegistraFuncoesRecibo();
    }
    void TearDown() override
    {
        database.reset();
        ScreenTest::TearDown();
    }
    void Executa(const QString& sql) { session->execute(sql); }
    // The schema files with the rows above, company 1 granted to TORKA, made once for the
    // program.
    static test::DatabaseModel& Modelo()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            dono.startTransaction();
            for (const char* linha : kLinhasVistas)
                dono.execute(QString::fromUtf8(linha));
            dono.commit();
            db::oracle::grantCompany(dono, QStringLiteral("TORKA"), 1);
        });
        return modelo;
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> database;
};

// The printed history of a payable title as its editor's tab prints it, with the queries it reads.
struct HistoricoImpresso {
    db::Query baixa;
    db::Query cabecalho;
    report::DatasetPipeline linhas{baixa};
    report::Report relatorio;

    HistoricoImpresso(db::Database& database, double titulo)
    {
        PreparaHistorico(baixa, titulo);
        baixa.Open();
        cabecalho.SQL().SetText(QString::fromUtf8(kSqlCabecalhoHistorico));
        cabecalho.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(titulo);
        cabecalho.Open();
        MontaRelatorioHistorico(relatorio, linhas, baixa, cabecalho, LeTotais(database, titulo));
    }
};

} // namespace torka::payables::views::testing
