// The demo table the editor, list and filter tests run on: TORKA.CLIENTE_DEMO with three rows,
// its list query in cached-update mode with its update statements, and the detail table
// TORKA.CONTATO_DEMO for the nested-editor case.
#pragma once

#include "FormsFixture.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/dialect/Packages.h"

namespace torka::forms::testing {

inline const char* const kTabelasDemo[] = {
    "CREATE TABLE TORKA.CLIENTE_DEMO (CODIGO NUMBER(6) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, "
    "NASCIMENTO DATE, LIMITE NUMBER(12,2))",
    "INSERT INTO TORKA.CLIENTE_DEMO VALUES (1, 'ANA', TO_DATE('10/01/1980', 'DD/MM/YYYY'), 1500)",
    "INSERT INTO TORKA.CLIENTE_DEMO VALUES (2, 'BRUNO', NULL, 20)",
    "INSERT INTO TORKA.CLIENTE_DEMO VALUES (3, 'CARLA', TO_DATE('31/12/1999', 'DD/MM/YYYY'), 300)",
    "CREATE TABLE TORKA.CONTATO_DEMO (CODIGO NUMBER(6), FONE VARCHAR2(20) NOT NULL)",
};

// The list query of the demo table in cached-update mode, with its update statements.
inline void PreparaClientes(db::Query& query, db::UpdateSQL& upd) {
    query.SQL().SetText("SELECT CODIGO, NOME, NASCIMENTO, LIMITE FROM TORKA.CLIENTE_DEMO ORDER BY CODIGO");
    query.SetCachedUpdates(true);
    upd.InsertSQL().SetText("INSERT INTO TORKA.CLIENTE_DEMO (CODIGO, NOME, NASCIMENTO, LIMITE) "
                            "VALUES (:CODIGO, :NOME, :NASCIMENTO, :LIMITE)");
    upd.ModifySQL().SetText("UPDATE TORKA.CLIENTE_DEMO SET NOME = :NOME, NASCIMENTO = :NASCIMENTO, "
                            "LIMITE = :LIMITE WHERE CODIGO = :OLD_CODIGO");
    upd.DeleteSQL().SetText("DELETE FROM TORKA.CLIENTE_DEMO WHERE CODIGO = :OLD_CODIGO");
    query.SetUpdateObject(&upd);
}

class DemoTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ComoDono(kTabelasDemo);
        Clientes.Name = QStringLiteral("Q_Cliente");
        PreparaClientes(Clientes, UpdClientes);
        Contatos.Name = QStringLiteral("Q_Contato");
        Contatos.SQL().SetText("SELECT CODIGO, FONE FROM TORKA.CONTATO_DEMO");
        Contatos.SetCachedUpdates(true);
        UpdContatos.InsertSQL().SetText("INSERT INTO TORKA.CONTATO_DEMO (CODIGO, FONE) VALUES (:CODIGO, :FONE)");
        UpdContatos.ModifySQL().SetText("UPDATE TORKA.CONTATO_DEMO SET FONE = :FONE WHERE CODIGO = :OLD_CODIGO");
        UpdContatos.DeleteSQL().SetText("DELETE FROM TORKA.CONTATO_DEMO WHERE CODIGO = :OLD_CODIGO");
        Contatos.SetUpdateObject(&UpdContatos);
    }
    void TearDown() override {
        Clientes.Close();
        Contatos.Close();
        FormsTest::TearDown();
    }
    QString NomeNoBanco(int codigo) {
        return Valor(QStringLiteral("SELECT NOME FROM TORKA.CLIENTE_DEMO WHERE CODIGO = %1").arg(codigo)).AsString();
    }
    int Conta(const QString& tabela) { return Valor("SELECT COUNT(*) FROM " + tabela).AsInteger(); }
    // The rights the package answers from now on (1 = prohibited).
    static void Direitos(int noInsert, int noUpdate, int noDelete) {
        auto& r = db::oracle::PackageRegistry::instance();
        r.setAnswer("TORKA.PKG_TORKA.GET_NO_INSERT", db::oracle::SqlValue::of(static_cast<long long>(noInsert)));
        r.setAnswer("TORKA.PKG_TORKA.GET_NO_UPDATE", db::oracle::SqlValue::of(static_cast<long long>(noUpdate)));
        r.setAnswer("TORKA.PKG_TORKA.GET_NO_DELETE", db::oracle::SqlValue::of(static_cast<long long>(noDelete)));
    }

    db::Query Clientes{QStringLiteral("Data_Base")};
    db::UpdateSQL UpdClientes;
    db::Query Contatos{QStringLiteral("Data_Base")};
    db::UpdateSQL UpdContatos;
};

} // namespace torka::forms::testing
