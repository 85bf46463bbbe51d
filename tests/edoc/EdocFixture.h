// A database on disk made from the schema files, with three companies:
//   1 FRIGORIFICO DEMO (SP, state row present), e-document settings with MENSAGEIRO "M" and the
//     server at 127.0.0.1 (port, group, user, delimiter "|"; the password is sealed by the tests
//     that need it, see SelaSenha);
//   2 FILIAL (state "ZZ", no row in TORKA_MAT.ESTADO), MENSAGEIRO "N", no server settings;
//   3 SEM PARAMETROS, no row in TORKA_NFE.PARAMETROS;
// load 500 of company 1 with the 51 exit notes 7001..7051 (states P, the 2nd A), the order of
// the 3rd re-delivered on it; CT-e 61 (closed, state P, issuer 99888777000166); ANA's entity 77;
// NF-e 9001 (company 1, model 65), 9002 (company 1, no model), 9003 (company 2).
// The main connection "Data_Base" is on it, as user ANA (who may see companies 1 and 2); a
// fixture that overrides AbreBase puts it on another database. The key file of the sealed
// secrets is the test's own.
#pragma once

#include "SourceDir.h"
#include "core/FuncoesSql.h"
#include "platform/db/ConexaoDono.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/dialect/OracleDialect.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/system/SeloSegredo.h"
#include "platform/ui/ScreenTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace torka::edoc::testing {

inline const char* const kLinhasEdoc[] = {
    "INSERT INTO TORKA.CONFIG_TORKA (ATIVA_LOG_AUDITORIA, CODIGO_PAIS_EMPRESA) VALUES (0, 1058)",
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CIDADE) VALUES (1, 'FRIGORIFICO DEMO LTDA', "
    "'12.345.678/0001-95', 'SP', 'Presidente Prudente')",
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CIDADE) VALUES (2, 'FILIAL', '98765432000110', 'ZZ', "
    "'Longe')",
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (3, 'SEM PARAMETROS', '11111111000191', 'MS')",
    "INSERT INTO TORKA_MAT.ESTADO (UF, CODIGO_ORGAO_SEFAZ, FUSO_HORARIO) VALUES ('SP', 35, '-03:00')",
    "INSERT INTO TORKA_MAT.ESTADO (UF, CODIGO_ORGAO_SEFAZ) VALUES ('MS', 50)",
    "INSERT INTO TORKA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, "
    "EDOC_DELIMITADOR, EDOC_HOST_HTTP_PERMITIDO, CAMINHO_CERTIFICADO, ARQUIVO_LOGO, IMPRESSORAS_EDOC, EDOC_MOTIVOS_CONTINGENCIA) "
    "VALUES (1, 'M', '127.0.0.1', 1, 'grupo1', 'usuario1', '|', '127.0.0.1', '/certificados/demo.pfx', '/logos/demo.png', "
    "'Expedicao; Faturamento ;', 'Falha na internet;Servidor SEFAZ fora')",
    "INSERT INTO TORKA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (2, 'N')",
    "INSERT INTO TORKA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) VALUES (7, '65', "
    "'NFC-e', 1)",
    "INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, CODIGO_EMPRESA, "
    "ID_MODELO_DOCUMENTO_EFD, VISUALIZAR, TIPO_DOCUMENTO, RAZAO_SOCIAL, VALOR_TOTAL) VALUES (9001, 10, '1', 'D', 1, 7, 1, 1, "
    "'CLIENTE BETA', 1234.5)",
    "INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)",
    "INSERT INTO TORKA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ID_ENTIDADE) VALUES (1, 'ANA', 77)",
    "INSERT INTO TORKA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (500, 1)",
    "INSERT INTO TORKA_VEN.CONTROLE_ENTREGA (ID_CONTROLE_ENTREGA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) "
    "VALUES (1, 3, 500, 'F')",
    "INSERT INTO TORKA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, CNPJ, FECHADO) VALUES "
    "(61, 1, 300, '1', 'CTE', 'P', '99888777000166', 1)",
    "INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, CODIGO_EMPRESA) VALUES (9002, 11, "
    "'1', 'A', 1)",
    "INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, CODIGO_EMPRESA) VALUES (9003, 12, "
    "'1', 'P', 2)",
};

// The lines of a TX2 text as the server reads a batch: CR LF between every two lines; a line
// end of another kind fails the test.
inline QStringList LinhasTX2(const QString& texto)
{
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    for (const QString& linha : linhas)
        EXPECT_FALSE(linha.contains(QLatin1Char('\n')) || linha.contains(QLatin1Char('\r')))
            << "a line end other than CR LF before: " << linha.left(60).toStdString();
    return linhas;
}

class EdocTest : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        system::DefineArquivoChaveSegredos(dir.filePath(QStringLiteral("chaves/segredos.chave")));
        path = dir.filePath(QStringLiteral("torka.db"));
        // A test that lays its file anew first closes the connections to the one before: a
        // connection left on the file would hold it in its log's mode.
        dono_.fecha();
        database.reset();
        session.reset();
        AbreBase();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(session);
        RegistraFuncoesSql();
    }
    // The database at path and its session, of the user the screens run as.
    virtual void AbreBase()
    {
        session = Modelo().openCopy(path);
        db::oracle::OracleDialect::stateOf(*session)->user = "ANA";
    }
    void TearDown() override
    {
        dono_.fecha();
        database.reset();
        system::DefineArquivoChaveSegredos(QString());
        ScreenTest::TearDown();
    }
    // A statement on the file as its owner (one connection for the test, ConexaoDono.h).
    void ExecutaComoDono(const QString& sql) { dono_.execute(path, sql); }
    // A fixture's statements as the owner, in one transaction.
    void ExecutaComoDono(std::initializer_list<const char*> sqls)
    {
        db::EngineSession& dono = dono_.em(path);
        dono.startTransaction();
        try {
            for (const char* sql : sqls)
                dono.execute(QString::fromUtf8(sql));
        } catch (...) {
            dono_.fecha();
            throw;
        }
        dono.commit();
    }
    // A data file of data/nfe.
    static QString DadoNFe(const char* nome)
    {
        QFile f(test::sourcePath(QStringLiteral("tests/edoc/data/nfe/")) + QString::fromLatin1(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return QString::fromUtf8(f.readAll());
    }
    // Note 7003 as a plain sale of two items (data/nfe/venda_simples.sql; every column the
    // tests change is set there), in environment 2.
    void CarregaVendaSimples()
    {
        ExecutaComoDono(QStringLiteral("DELETE FROM TORKA_NFE.ITEM_NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7003"));
        for (const QString& sql : DadoNFe("venda_simples.sql").split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (!sql.trimmed().isEmpty())
                ExecutaComoDono(sql.trimmed());
    }
    // Seals the password and stores it as company 1's server password.
    void SelaSenha(const QString& senha)
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET EDOC_SENHA = '%1' WHERE CODIGO_EMPRESA = 1")
                            .arg(system::SelaSegredo(senha, QStringLiteral("EDOC_SENHA"))));
    }
    void DefinePorta(int porta)
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET EDOC_PORTA = %1 WHERE CODIGO_EMPRESA = 1").arg(porta));
    }
    Variant Valor(const QString& sql)
    {
        db::Query q;
        q.SQL().SetText(sql);
        q.Open();
        return q.Eof() ? Variant() : q.Fields(0).Value();
    }
    // The first value of a statement read on the owner's kept connection, outside the main
    // connection, as another workstation reads the file; empty without a row.
    QString ValorEmOutraConexao(const QString& sql)
    {
        db::Database outra(QStringLiteral("Outra_Base"));
        outra.SetHandle(dono_.sessao(path));
        db::Query q(QStringLiteral("Outra_Base"));
        q.SQL().SetText(sql);
        q.Open();
        return q.Eof() ? QString() : q.Fields(0).AsString();
    }
    // What another workstation finds while a call to the server or the authority is under way:
    // whether this connection holds a transaction, whether the other can write at once, and
    // how many claims it reads on the document ("transacao=0 escrita=ok reservas=1" when the
    // call runs outside any transaction under a committed claim).
    QString DuranteAChamada(const char* tipo, double id)
    {
        QString escrita = QStringLiteral("ok");
        try {
            ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ROMANEIO SET CODIGO_EMPRESA = CODIGO_EMPRESA "
                                           "WHERE SEQUENCIAL_ROMANEIO = 500"));
        } catch (...) {
            escrita = QStringLiteral("bloqueada");
        }
        return QStringLiteral("transacao=%1 escrita=%2 reservas=%3")
            .arg(database->InTransaction() ? 1 : 0)
            .arg(escrita, ValorEmOutraConexao(QStringLiteral("SELECT COUNT(1) FROM TORKA_NFE.RESERVA_DOCUMENTO "
                                                             "WHERE TIPO_DOCUMENTO = '%1' AND ID_DOCUMENTO = %2")
                                                  .arg(QLatin1String(tipo))
                                                  .arg(id, 0, 'f', 0)));
    }
    // A claim of a run of another workstation, live as far as this one can tell.
    void ReservaDeOutraEstacao(const char* tipo, double id)
    {
        ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_NFE.RESERVA_DOCUMENTO (TIPO_DOCUMENTO, ID_DOCUMENTO, ESTACAO, PROCESSO, "
                                       "INICIO_PROCESSO, EXECUCAO, USUARIO, DATA_INICIO) VALUES ('%1', %2, 'caixa-02', 4321, 0, "
                                       "'outra', 'BETO', TO_DATE('19/12/2026 10:00:00', 'DD/MM/YYYY HH24:MI:SS'))")
                            .arg(QLatin1String(tipo))
                            .arg(id, 0, 'f', 0));
    }
    QString Reservas()
    {
        return ValorEmOutraConexao(QStringLiteral("SELECT COUNT(1) FROM TORKA_NFE.RESERVA_DOCUMENTO"));
    }
    static test::DatabaseModel& Modelo()
    {
        static test::DatabaseModel modelo([](db::EngineSession& dono) {
            dono.startTransaction();
            for (const char* linha : kLinhasEdoc)
                dono.execute(QString::fromUtf8(linha));
            for (int i = 1; i <= 51; ++i) {
                dono.execute(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, "
                                            "SITUACAO, CODIGO_EMPRESA, FORMA_EMISSAO, RAZAO_SOCIAL) VALUES (%1, %2, '1', '%3', 1, "
                                            "1, 'CLIENTE %2')")
                                 .arg(7000 + i)
                                 .arg(i)
                                 .arg(i == 2 ? QLatin1Char('A') : QLatin1Char('P')));
                dono.execute(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                                            "SEQUENCIAL_PEDIDO, DATA_SAIDA, SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL) VALUES (%1, 1, "
                                            "%2, DATE '2026-10-05', 500, %1)")
                                 .arg(7000 + i)
                                 .arg(i));
            }
            dono.commit();
            db::oracle::grantCompany(dono, QStringLiteral("ANA"), 1);
            db::oracle::grantCompany(dono, QStringLiteral("ANA"), 2);
        });
        return modelo;
    }

    QTemporaryDir dir;
    QString path;
    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> database;
    test::ConexaoDono dono_;
};

} // namespace torka::edoc::testing
