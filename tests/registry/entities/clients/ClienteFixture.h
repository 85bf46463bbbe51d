// The client role's tests: the entity registry's database file plus a situation, a
// registration type, a delivery window, a ledger account, a price table and the company's
// late-payment rate, and an entity (600) that is not a client yet, loaded into the entity
// record as its editor loads it.
#pragma once

#include "EntidadeFixture.h"

#include "platform/db/Field.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/clients/CadastroCliente.h"

namespace torka::registry::testing {

inline const char* const kCadastrosCliente[] = {
    "INSERT INTO TORKA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO) VALUES (31, 1, 'ATIVO')",
    "INSERT INTO TORKA_FIN.TIPO_CADASTRO (ID_TIPO_CADASTRO, CODIGO, DESCRICAO) VALUES (41, 1, 'VAREJO')",
    "INSERT INTO TORKA_FIN.TIPO_CADASTRO (ID_TIPO_CADASTRO, CODIGO, DESCRICAO) VALUES (42, 2, 'ATACADO')",
    "INSERT INTO TORKA_VEN.JANELA_ENTREGA (ID_JANELA_ENTREGA, DESCRICAO, ATIVO) VALUES (5, 'MANHA', 1)",
    "INSERT INTO TORKA_VEN.JANELA_ENTREGA (ID_JANELA_ENTREGA, DESCRICAO, ATIVO) VALUES (6, 'NOITE', 0)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA) VALUES (70, 1, 1121, 'CLIENTES', 1)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA) VALUES (71, 1, 1122, 'ANTIGA', 0)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, ATIVA) VALUES (72, 1, 112, 'GRUPO', 1)",
    "INSERT INTO TORKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, CODIGO_CONTA_CONTABIL_PAI, ATIVA) VALUES (73, 1, 1123, 'FILHA', 72, 1)",
    "INSERT INTO TORKA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO) VALUES (81, 10, 1, 'TABELA DEZ')",
    "INSERT INTO TORKA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO) VALUES (82, 10, 2, 'OUTRA EMPRESA')",
    "INSERT INTO TORKA_FIN.PARAMETROS (CODIGO_EMPRESA, PERCENTUAL_MORA_DIARIA) VALUES (1, 0.33)",
    "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, FONE, E_MAIL, CONTATO, ATIVA, IGNORAR_CONSULTA_SEFAZ) VALUES (600, 6600, 'MERCADO CENTRAL LTDA', 'CENTRAL', 'J', '11.444.777/0001-61', '110042490114', '01310-100', 'AVENIDA PAULISTA', '900', 'BELA VISTA', 'SAO PAULO', 'SP', '1133334444', 'compras@central.com.br', 'ANA', 1, 0)",
};

class ClienteTest : public EntidadeTest {
public:
    void SetUp() override
    {
        EntidadeTest::SetUp();
        for (const char* sql : kCadastrosCliente)
            ExecutaComoDono(QString::fromUtf8(sql));
    }
    // Opens the entity and its client role as the editors do; messages are recorded.
    void Abre(int idEntidade = 600)
    {
        mensagens.clear();
        cliente.reset();
        entidade = std::make_unique<CadastroEntidade>();
        entidade->Prepara(idEntidade, false);
        cliente = std::make_unique<CadastroCliente>(*entidade);
        cliente->mostra = [this](const Recusa& r) { mensagens << r.mensagem; };
        cliente->Abre();
    }
    // The messages shown, one line.
    std::string Mensagens() const { return mensagens.join(u'|').toStdString(); }
    db::Field& Campo(const char* nome) const { return cliente->qryCliente.FieldByName(QLatin1String(nome)); }
    // The fields a client needs to pass the checks with the installation's switches off.
    void Preenche() { Campo("CODIGO_SITUACAO").SetAsString(QStringLiteral("1")); }

    std::unique_ptr<CadastroEntidade> entidade;
    std::unique_ptr<CadastroCliente> cliente;
    QStringList mensagens;
};

} // namespace torka::registry::testing
