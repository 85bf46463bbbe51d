// The demo database with 100,000 copies of one of its titles (or `copias`), for the list
// benchmarks: the copies get new keys, numbers "NF 1" ... "NF 100000" and due dates over the two years up to
// a month from now, and nine in ten are settled, as in a company's books. The session
// "Data_Base" is the user JOAO in company 1.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/OracleDialect.h"
#include "SourceDir.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

namespace torka::bench {

constexpr int kTitulosEmMassa = 100000;

// Which title is copied: its table and key column in the engine, the key of the demo's
// title, the first new key and the column of the amount settled.
struct CopiaDeTitulo {
    const char* tabela;
    const char* colunaChave;
    long long chaveModelo;
    long long primeiraChave;
    const char* colunaLiquidado;
};

class TitulosEmMassa {
public:
    explicit TitulosEmMassa(const CopiaDeTitulo& copia, int copias = kTitulosEmMassa)
    {
        const QString arquivo = dir_.filePath(QStringLiteral("torka.db"));
        auto dono = db::createDatabase(arquivo, torka::test::sourcePath(QStringLiteral("db/schema")));
        db::runSeedScripts(*dono, torka::test::sourcePath(QStringLiteral("db/demo")));
        const QString vencimento = QStringLiteral("date('now', '+30 days', '-' || (i % 760) || ' days') || ' 00:00:00'");
        QStringList origem;
        for (const QString& c : colunasDe(*dono, copia.tabela)) {
            if (c.compare(QLatin1String(copia.colunaChave), Qt::CaseInsensitive) == 0)
                origem << QString::number(copia.primeiraChave - 1) + QStringLiteral(" + i");
            else if (c.compare(QLatin1String("numero_titulo"), Qt::CaseInsensitive) == 0)
                origem << QStringLiteral("'NF ' || i");
            else if (c.compare(QLatin1String("data_vencimento"), Qt::CaseInsensitive) == 0)
                origem << vencimento;
            else if (c.compare(QLatin1String("data_baixa"), Qt::CaseInsensitive) == 0)
                origem << QStringLiteral("CASE WHEN i % 10 = 0 THEN NULL ELSE ") + vencimento + QStringLiteral(" END");
            else if (c.compare(QLatin1String(copia.colunaLiquidado), Qt::CaseInsensitive) == 0)
                origem << QStringLiteral("CASE WHEN i % 10 = 0 THEN 0 ELSE valor END");
            else
                origem << c;
        }
        dono->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO %2 SELECT %3 FROM n, %2 t WHERE t.%4 = %5")
                       .arg(copias)
                       .arg(QLatin1String(copia.tabela), origem.join(QStringLiteral(", ")), QLatin1String(copia.colunaChave))
                       .arg(copia.chaveModelo)
                       .toStdString());
        preparaUsuario(*dono);
        db::oracle::createUser(*dono, QStringLiteral("JOAO"), QStringLiteral("Segredo1"));
        db::oracle::grantRole(*dono, QStringLiteral("JOAO"), QStringLiteral("TORKA_USER"));
        db::oracle::grantCompany(*dono, QStringLiteral("JOAO"), 1);
        dono.reset();

        database_ = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database_->Params().Assign(QStringList{"PATH=" + arquivo, "SERVER NAME=" + arquivo, "USER NAME=JOAO",
                                               "PASSWORD=Segredo1"});
        database_->Open();
        db::Query empresa(QStringLiteral("Data_Base"));
        empresa.SQL().SetText(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
        empresa.ExecSQL();
    }

    // The first page a grid shows: the rows read, at most 40.
    static int PrimeiraPagina(db::Query& q)
    {
        int linhas = 0;
        for (; !q.Eof() && linhas < 40; q.Next())
            ++linhas;
        return linhas;
    }

private:
    // What the lists ask of the user besides his companies: his right to see every title
    // and the payable species he may use.
    static void preparaUsuario(db::EngineSession& dono)
    {
        dono.execute(QStringLiteral(
            "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, VISUALIZAR_TITULO_PAGAR, VISUALIZAR_TITULO_RECEBER, ALTERAR_DISTRIBUICAO) "
            "VALUES ('JOAO', 1, 1, 0)"));
        dono.execute(QStringLiteral(
            "INSERT INTO TORKA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) SELECT SEQUENCIAL_ESPECIE_TITULO, 'JOAO' "
            "FROM TORKA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO BETWEEN 20001 AND 20003"));
    }
    static QStringList colunasDe(db::EngineSession& session, const char* tabela)
    {
        QStringList colunas;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(session.handle(), (std::string("PRAGMA table_info(") + tabela + ")").c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            colunas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        return colunas;
    }

    QTemporaryDir dir_;
    std::unique_ptr<db::Database> database_;
};

} // namespace torka::bench
