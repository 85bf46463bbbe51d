// A receivables database for the boleto-registration client: the schema files
// of the source tree in memory, attached as "Data_Base", with an account on the
// service and three titles; the titles' query reads the typed columns of the
// boleto (the registration dialog's query reads the same names).
#pragma once

#include "SourceDir.h"
#include "finance/boletos/registration/ConfiguracaoPlugBoleto.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace torka::plugboleto::testing {

inline const char* const kBoletoColumns =
    "CREATE TABLE torka_fin.parametros_plugboleto_teste ("
    " sequencial_titulo_receber NUMBER(15), local_pagamento VARCHAR2(100), conta_corrente_default VARCHAR2(20),"
    " digito_conta_corrente_default VARCHAR2(2), id_especie_cobranca VARCHAR2(20), codigo_banco NUMBER(5),"
    " cnpj_cliente VARCHAR2(20), email_financeiro VARCHAR2(100), bairro VARCHAR2(60), cep VARCHAR2(8),"
    " cidade VARCHAR2(60), complemento_cedente VARCHAR2(60), endereco VARCHAR2(100), uf VARCHAR2(2),"
    " nome_cliente VARCHAR2(100), data_emissao DATE, data_vencimento DATE, numero_titulo_banco VARCHAR2(20),"
    " numero_titulo VARCHAR2(20), valor NUMBER(15,2), aceite_cobranca VARCHAR2(1), data_desconto DATE,"
    " desconto NUMBER(15,2), multa NUMBER(15,2), codigo_protesto VARCHAR2(2), dias_protesto NUMBER(5),"
    " hibrido VARCHAR2(5), titulocodigojuros VARCHAR2(5), desconto_abatimento NUMBER(15,2), valor_multa NUMBER(15,2),"
    " seq_conta_corrente_default NUMBER(10), cnpj VARCHAR2(14), conta_homologada VARCHAR2(1),"
    " certificado_boleto_vencimento DATE, certificado_boleto_dias_aviso NUMBER(5), tipo_impressao_plugboleto NUMBER(2),"
    " observacao_boleto VARCHAR2(1000))";

// The demo title 501 and two more (502 already known to the service, 503 refused).
inline const char* const kRows = R"SQL(
insert into torka_fin.banco (codigo_banco, nome) values (341, 'Itaú Unibanco');
insert into torka_fin.agencia (codigo_banco, codigo_agencia, nome) values (341, '0001', 'Centro');
insert into torka_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, codigo_banco, codigo_agencia, numero_conta, digito_conta, nome_conta, tipo_remessa) values (10, 1, 341, '0001', '12345', '6', 'Cobrança PlugBoleto', 'PB');
insert into torka_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, codigo_representante, numero_titulo, numero_titulo_banco, valor, seq_conta_corrente_default, id_integracao_plugboleto) values (501, 1, 77, 5, 'NF1234-1', '00000123', 1234.5, 10, null);
insert into torka_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, codigo_representante, numero_titulo, numero_titulo_banco, valor, seq_conta_corrente_default, id_integracao_plugboleto) values (502, 1, 77, 5, 'NF1234-2', '00000124', 80, 10, 'ID-JA-CONHECIDO');
insert into torka_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, codigo_representante, numero_titulo, numero_titulo_banco, valor, seq_conta_corrente_default, id_integracao_plugboleto) values (503, 1, 78, 5, 'NF1235-1', '00000125', 99.9, 10, null);
insert into torka_fin.parametros_plugboleto_teste values (501, 'PAGÁVEL EM QUALQUER BANCO', '12345', '6', '17', 341, '12345678000195', 'financeiro@frigorifico.com.br', 'Centro', '87020000', 'Maringá', 'Sala 2', 'Av. Brasil', 'PR', 'Frigorífico São José Ltda', TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('15/01/2027', 'DD/MM/YYYY'), '00000123', 'NF1234-1', 1234.5, 'N', null, 0, 2.5, '1', 5, 'True', '9', 10, 2, 10, '44555666000199', '0', null, 0, 1, 'Não receber após 30 dias.<valor abatimento>.
Multa de R$ <valor_multa> após o vencimento. <dias protesto>. Texto final sem ponto');
insert into torka_fin.parametros_plugboleto_teste values (502, 'PAGÁVEL EM QUALQUER BANCO', '12345', '6', '17', 341, '98765432000198', 'contas@mercado.com.br', 'Zona 7', '87030000', 'Maringá', '', 'Rua Um', 'PR', 'Mercado Dois', TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('15/02/2027', 'DD/MM/YYYY'), '00000124', 'NF1234-2', 80, 'N', null, 0, 0, '1', 0, 'False', null, 0, 0, 10, '44555666000199', '0', null, 0, 1, null);
insert into torka_fin.parametros_plugboleto_teste values (503, 'PAGÁVEL EM QUALQUER BANCO', '', '', '', 341, '11144477735', 'pessoa@exemplo.com', 'Centro', '87020000', 'Maringá', '', 'Rua Dois', 'PR', 'Pessoa Três', TO_DATE('02/12/2026', 'DD/MM/YYYY'), TO_DATE('20/01/2027', 'DD/MM/YYYY'), '00000125', 'NF1235-1', 99.9, 'N', null, 0, 0, '1', 0, 'False', null, 0, 0, 10, '44555666000199', '0', null, 0, 1, null);
)SQL";

// The schema files with the boleto's columns and the rows above, made once for the program.
inline test::DatabaseModel& ModeloPlugBoleto()
{
    static test::DatabaseModel modelo([](db::EngineSession& dono) {
        dono.execute(QString::fromUtf8(kBoletoColumns));
        db::runScript(dono, QString::fromUtf8(kRows));
    });
    return modelo;
}

inline const QString kTitulosSql = QStringLiteral(
    "SELECT P.*, T.ID_INTEGRACAO_PLUGBOLETO FROM TORKA_FIN.PARAMETROS_PLUGBOLETO_TESTE P, TORKA_FIN.TITULO_RECEBER T "
    "WHERE T.SEQUENCIAL_TITULO_RECEBER = P.SEQUENCIAL_TITULO_RECEBER AND P.SEQUENCIAL_TITULO_RECEBER IN (%1) "
    "ORDER BY P.SEQUENCIAL_TITULO_RECEBER");

inline const QString kObservacaoSql = QStringLiteral(
    "SELECT OBSERVACAO_BOLETO FROM TORKA_FIN.PARAMETROS_PLUGBOLETO_TESTE "
    "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");

class PlugBoletoDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = ModeloPlugBoleto().openInMemory();
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->SetHandle(session);
        titulos.SQL().SetText(kTitulosSql.arg(QStringLiteral("501, 502, 503")));
        observacao.SQL().SetText(kObservacaoSql);
    }
    void TearDown() override
    {
        titulos.Close();
        observacao.Close();
        database->SetHandle(nullptr);
    }
    void Titulos(const QString& lista)
    {
        titulos.Close();
        titulos.SQL().SetText(kTitulosSql.arg(lista));
        titulos.Open();
    }
    QVariant Valor(const QString& sql)
    {
        db::Query q;
        q.SQL().SetText(sql);
        q.Open();
        return q.IsEmpty() || q.Fields(0).IsNull() ? QVariant() : QVariant(q.Fields(0).AsString());
    }

    std::shared_ptr<db::EngineSession> session;
    std::unique_ptr<db::Database> database;
    db::Query titulos;
    db::Query observacao;
};

inline QString Golden(const QString& name)
{
    QFile file(torka::test::sourcePath(QStringLiteral("tests/finance/boletos/registration/golden/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).remove(u'\n');
}

} // namespace torka::plugboleto::testing
