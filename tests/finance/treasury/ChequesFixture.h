// The cheque printing's database on disk: a bank whose form holds three cheques of 80
// columns side by side on 22 lines, its account 100 (agency 1234, number 1001) with five
// unnumbered cheques and one numbered 9, a second account 300 of the same bank, a company
// in Promissão, payable titles paid by the cheques and a commitment.
#pragma once

#include "finance/treasury/ImpressaoCheque.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/Packages.h"
#include "platform/text_printer/TextPrinters.h"
#include "SourceDir.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

namespace torka::treasury::testing {

inline const char* const kCadastrosCheque = R"SQL(
INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE) VALUES (1, 'Frigorífico Matriz', 'Promissão');
INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE) VALUES (2, 'Frigorífico Filial', 'Lins');
INSERT INTO TORKA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIMIR_VALOR_EXTENSO) VALUES (1, 0);
INSERT INTO TORKA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIMIR_VALOR_EXTENSO) VALUES (2, 1);
INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, QUANTIDADE_CHEQUES, QUANTIDADE_LINHAS, LARGURA, IMPRESSAO_OITAVOS, LINHA_VALOR, COLUNA_VALOR, LINHA_EXTENSO1, COLUNA_EXTENSO1, LINHA_EXTENSO2, COLUNA_EXTENSO2, LINHA_NOMINAL, COLUNA_NOMINAL, LINHA_DATA, COLUNA_DATA, LINHA_ANO, COLUNA_ANO) VALUES (1, 'Banco do Brasil', 100, 3, 22, 80, 1, 2, 60, 4, 10, 5, 2, 7, 6, 9, 35, 9, 66);
INSERT INTO TORKA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, '1234', 'Centro');
INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA) VALUES (100, 1, 1, '1234', '1001', 'BB Movimento', 'S');
INSERT INTO TORKA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NOME_CONTA, ATIVA) VALUES (300, 2, 1, '1234', '3003', 'BB Filial', 'S');
INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DATA, VALOR, DOCUMENTO, NOMINAL, CODIGO_EMPRESA) VALUES (1, 100, 'CHE', TO_DATE('05/03/2024', 'DD/MM/YYYY'), 100, '-', 'Agropecuária Boa Vista Ltda', 1);
INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DATA, VALOR, DOCUMENTO, NOMINAL, CODIGO_EMPRESA) VALUES (2, 100, 'CHE', TO_DATE('05/03/2024', 'DD/MM/YYYY'), 1234.56, '-', 'Bezerra Transportes', 1);
INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DATA, VALOR, DOCUMENTO, NOMINAL, CODIGO_EMPRESA) VALUES (3, 100, 'CHE', TO_DATE('06/03/2024', 'DD/MM/YYYY'), 50, '-', 'Casa do Criador', 1);
INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DATA, VALOR, DOCUMENTO, NOMINAL, CODIGO_EMPRESA) VALUES (4, 100, 'CHE', TO_DATE('06/03/2024', 'DD/MM/YYYY'), 75, '-', 'Duarte Leilões', 1);
INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DATA, VALOR, DOCUMENTO, NOMINAL, CODIGO_EMPRESA, CODIGO_EMPENHO) VALUES (5, 100, 'CHE', TO_DATE('07/03/2024', 'DD/MM/YYYY'), 10, '-', 'Estância Santa Rita', 1, '77');
INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DATA, VALOR, DOCUMENTO, NOMINAL, CODIGO_EMPRESA) VALUES (6, 100, 'CHE', TO_DATE('01/03/2024', 'DD/MM/YYYY'), 20, '9', 'Já Numerado', 1);
INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DATA, VALOR, DOCUMENTO, NOMINAL, CODIGO_EMPRESA) VALUES (7, 100, 'DEB', TO_DATE('01/03/2024', 'DD/MM/YYYY'), 20, '900', 'Débito', 1);
INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_ESPECIE_MOVIMENTO, DATA, VALOR, DOCUMENTO, NOMINAL, CODIGO_EMPRESA) VALUES (8, 300, 'CHE', TO_DATE('05/03/2024', 'DD/MM/YYYY'), 300, '-', 'Filial Fornecedor', 2);
INSERT INTO TORKA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (1, 'DUP');
INSERT INTO TORKA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE) VALUES (2, 'NF');
INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (10, 'Agropecuária Boa Vista Ltda');
INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, NUMERO_TITULO_BANCO, SEQUENCIAL_ESPECIE_TITULO) VALUES (501, 1, 10, '1001', '-', 1);
INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, NUMERO_TITULO_BANCO, SEQUENCIAL_ESPECIE_TITULO) VALUES (502, 1, 10, '1002', '88812', 2);
INSERT INTO TORKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR, VALOR_LIQUIDO) VALUES (1, 501, 1, 60, 60);
INSERT INTO TORKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR, VALOR_LIQUIDO) VALUES (2, 502, 1, 40, 40);
INSERT INTO TORKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (77, 'Manutenção de cercas')
)SQL";

// The printer of one printout: the pages in memory, the set-up asked for recorded and
// answered as the test says; `falha` makes the printer refuse the pages.
class SaidaMemoria : public SaidaCheque {
public:
    // The request is noted before the answer is given, so a refused set-up is found in preparos as
    // well. Prepara(66, 80, true) adds "66x80 1/8"; with oitavos false the text ends in "1/6".
    bool Prepara(int linhas, int colunas, bool oitavos) override
    {
        preparos << QStringLiteral("%1x%2 %3").arg(linhas).arg(colunas).arg(oitavos ? QStringLiteral("1/8") : QStringLiteral("1/6"));
        return confirma;
    }
    // The cast brings both branches to the base type, so the conditional yields a reference to the
    // member itself and not a copy. The flag is read on each call, so a test may change it between
    // printouts.
    text_printer::TextPrinter& Impressora() override { return falha ? static_cast<text_printer::TextPrinter&>(falhando) : memoria; }

    // Only the delivery is replaced; the rest behaves as in MemoryTextPrinter, so the failure
    // comes when the document is handed over and not while it is being written.
    class Falhando : public text_printer::MemoryTextPrinter {
    protected:
        // This failure is an exception, while a refused set-up is a false from Prepara; a test can
        // provoke one without the other.
        void Deliver(const text_printer::TextDocument&) override { throw Exception(QStringLiteral("impressora desligada")); }
    };

    // The answer Prepara returns; set it to false to play a user or printer that declines the
    // set-up.
    bool confirma = true;
    bool falha = false;
    // One text per call of Prepara, in call order; nothing here empties it, so reusing the object
    // adds to the earlier entries.
    QStringList preparos;
    // Receives the pages only while falha is false; otherwise Impressora hands out the other
    // printer and this one is left untouched.
    text_printer::MemoryTextPrinter memoria;
    Falhando falhando;
};

// GoogleTest builds a new object for each test, so the folder and the file copy are new too, and
// cheque numbers written by one test do not reach the next.
class ChequesFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        // The registry is shared by the whole program, so a hook left by an earlier test would
        // still act here; it is cleared before the connection is opened.
        db::oracle::PackageRegistry::instance().resetTestHooks();
        // The path must be set before the next two steps: the copy is written to it and Conecta
        // opens it.
        arquivo = pasta.filePath(QStringLiteral("torka.db"));
        Modelo().copyTo(arquivo);
        Conecta();
    }
    // The schema files with the rows above and the user JOAO, made once for the program.
    static test::DatabaseModel& Modelo()
    {
        // A function-local static is built on the first call only; later tests pay just for the
        // file copy. Changes to the seed therefore belong in this lambda and not in a test, which
        // sees only its own copy.
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            // The text holds accented names such as "Frigorífico", so it is decoded as UTF-8;
            // reading it as Latin-1 would turn each accented letter into two characters.
            db::runScript(dono, QString::fromUtf8(kCadastrosCheque));
            // The user is created before the role and company grants that name it, and its
            // password must match the one ConectaEm logs in with.
            db::oracle::createUser(dono, "JOAO", "Segredo1");
            db::oracle::grantRole(dono, "JOAO", "TORKA_USER");
            db::oracle::grantCompany(dono, "JOAO", 1);
            // The account 300 and its cheques are the branch's (company 2).
            db::oracle::grantCompany(dono, "JOAO", 2);
        });
        return modelo;
    }
    void TearDown() override
    {
        // The connection is dropped while the temporary folder still exists, and before the hooks
        // are cleared.
        database.reset();
        db::oracle::PackageRegistry::instance().resetTestHooks();
    }
    void Conecta()
    {
        // The old connection goes first: a plain assignment would build the new one while the old
        // one was still alive, leaving two under the same name for a moment. Calling this in
        // mid-test reopens the same file with its data kept.
        database.reset();
        database = ConectaEm(arquivo);
    }
    // The caller owns the returned connection and must keep it alive for as long as the helpers
    // are used.
    static std::unique_ptr<db::Database> ConectaEm(const QString& arquivo)
    {
        auto d = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        // The file is given both as path and as server name, and all the parameters are in place
        // before Open.
        d->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, QStringLiteral("USER NAME=JOAO"),
                                       QStringLiteral("PASSWORD=Segredo1")});
        d->Open();
        db::Query q(QStringLiteral("Data_Base"));
        // Run on every new connection, reopened ones included, so each starts in company 1; a test
        // about the branch's account 300 has to change company itself.
        q.SQL().SetText(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
        q.ExecSQL();
        return d;
    }
    static void Executa(const QString& sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.ExecSQL();
    }
    // The rows of a statement as "a|b|c" texts.
    static QStringList Linhas(const QString& sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        q.Open();
        QStringList out;
        // A statement without rows gives an empty list, not a list with one empty text. The
        // separator is not escaped, so a value containing "|" looks like two fields.
        for (; !q.Eof(); q.Next()) {
            QStringList campos;
            for (int i = 0; i < q.FieldCount(); ++i)
                campos << q.Fields(i).AsString();
            out << campos.join(QLatin1Char('|'));
        }
        return out;
    }
    // The cheques of the account as "movement:number".
    static QStringList Numeros(int conta = 100)
    {
        // The query joins both values into one column, so no "|" appears. On the untouched rows
        // account 100 gives "1:-" to "5:-" and then "6:9"; movement 7 is left out as a DEB. The
        // order is that of text, so a movement 10 would come before movement 2.
        return Linhas(QStringLiteral("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO || ':' || DOCUMENTO FROM TORKA_FIN.MOVIMENTO_BANCARIO "
                                     "WHERE CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND SEQUENCIAL_CONTA_CORRENTE = %1 ORDER BY 1")
                          .arg(conta));
    }

    // Members are destroyed in reverse order, so the connection, declared last, goes before the
    // folder that holds its file.
    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<db::Database> database;
};

} // namespace torka::treasury::testing
