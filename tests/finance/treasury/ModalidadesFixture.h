// The modality tables on an in-memory database made from the schema files: two titles
// with their suppliers (one with its own account and PIX key, one with only its entity's
// accounts), two stored modalities, the banks with their payment-file layouts, Bradesco's
// boleto field map and the user's right to update suppliers.
#pragma once

#include "finance/treasury/modalities/ModalidadeDataset.h"

#include "platform/db/Field.h"
#include "platform/db/TestDatabase.h"
#include "platform/db/dialect/Packages.h"
#include "platform/ui/ScreenTest.h"

#include <memory>

namespace torka::modalidades::testing {

// Gives the modality tests a seeded in-memory database and one ModalidadeDataset opened on a title
// of the test's choice. SetUp fills the tables, Abre creates the dataset, Campo reaches the fields
// of its current row, and valor asks the database directly by SQL. Campo therefore needs an
// earlier Abre, while valor works as soon as SetUp has run. The dataset and database are members
// shared with derived fixtures, which must run this SetUp before adding rows and this TearDown
// after dropping their own objects.
class Modalidades : public ui::testing::ScreenTest {
public:
    void SetUp() override
    {
        // The base set-up runs first and its TearDown last, so the screen-test support surrounds
        // the whole life of the database and dataset.
        ScreenTest::SetUp();
        db = std::make_unique<test::TestDatabase>();
        // The pieces join into one script, so each statement needs its closing semicolon. Title
        // 1002 is worth 500 and its stored modalities 200 + 100, which leaves 200 open; title 1001
        // has none. The TIPO 0 fields follow without gaps: 1+3=4, 4+1=5, 5+1=6, 6+4=10, 10+10=20,
        // 20+10=30, and 30+15 ends at position 44. The TIPO 1 fields put the factor at 34 to 37
        // and the value at 38 to 47. Changing one TAMANHO means moving the positions after it.
        db->exec(QStringLiteral(
            "INSERT INTO TORKA.CONFIG_TORKA (ATIVA_LOG_AUDITORIA, VALIDAR_CNPJ_CPF) VALUES (1, 1);"
            "INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) VALUES (237, 'Bradesco', 'CNAB 240', 'U_PagamentoBradescoCNAB240');"
            "INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) VALUES (341, 'Itaú', 'CNAB 240', 'U_PagamentoItau');"
            "INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil');"
            "INSERT INTO TORKA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO) VALUES (756, 'Sicoob', 'CNAB 240', 'U_PagamentoSicoob');"
            // Supplier 10 has its own account; supplier 20 only its entity's, one of them inactive.
            "INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, ID_ENTIDADE, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE, TIPO_CONTA, TIPO_CHAVE, CHAVE_PIX) VALUES (10, 'FORNECEDOR DEZ', 'J', 100, 341, '1500', '1', '45678', '9', '2', '02', 'pix@dez.com.br');"
            "INSERT INTO TORKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, ID_ENTIDADE) VALUES (20, 'FORNECEDOR VINTE', 'F', 200);"
            "INSERT INTO TORKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, ATIVA) VALUES (1, 200, 104, '9', '0', '111', '1', 0);"
            "INSERT INTO TORKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, ATIVA) VALUES (2, 200, 1, '3064', '2', '222', '7', 1);"
            "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR) VALUES (1001, 10, 1000);"
            "INSERT INTO TORKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR) VALUES (1002, 20, 500);"
            "INSERT INTO TORKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, CODIGO_BANCO_MODALIDADE, VALOR) VALUES (501, 1002, '01', 341, 200);"
            "INSERT INTO TORKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, MODALIDADE_PAGAMENTO, CODIGO_BANCO_MODALIDADE, VALOR, CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE) VALUES (502, 1002, '01', 341, 100, '237', '999');"
            "INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, ATUALIZA_BANCO_FORNECEDOR) VALUES ('TORKA', 1);"
            // Bradesco's boleto map: bank, currency, digit, factor, value, free field in two rows.
            "INSERT INTO TORKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (7, 237, 'Boleto', 1);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (1, 7, 0, 1, 'CODIGO_BANCO', 'Banco', 1, 3);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (2, 7, 0, 2, 'MOEDA', 'Moeda', 4, 1);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (3, 7, 0, 3, 'DIGITO_CODIGO_BARRA', 'Dígito', 5, 1);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (4, 7, 0, 4, 'FATOR_VENCIMENTO', 'Fator', 6, 4);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (5, 7, 0, 5, 'VALOR_DOCUMENTO', 'Valor', 10, 10);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (6, 7, 0, 6, 'CAMPO_LIVRE', 'Campo livre', 20, 10);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (7, 7, 0, 7, 'CAMPO_LIVRE', 'Campo livre', 30, 15);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (8, 7, 1, 1, 'VALOR_DOCUMENTO', 'Valor', 38, 10);"
            "INSERT INTO TORKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (9, 7, 1, 2, 'FATOR_VENCIMENTO', 'Fator', 34, 4);"));
    }
    void TearDown() override
    {
        // The dataset goes before the database it was opened on; the opposite order would leave it
        // alive over a destroyed database.
        dados.reset();
        // The hooks live in a program-wide registry, so they would outlast this test if not
        // cleared.
        db::oracle::PackageRegistry::instance().resetTestHooks();
        db.reset();
        ScreenTest::TearDown();
    }
    // The reference returned is to the object held in dados, so it is valid only until the next
    // Abre or the TearDown. The keys are passed as given and not checked here: Abre(1001, 10,
    // 1000) matches the seeded title and supplier.
    ModalidadeDataset& Abre(double titulo, double fornecedor, double liquido)
    {
        dados = std::make_unique<ModalidadeDataset>();
        TituloDaModalidade t;
        t.sequencial = titulo;
        t.codigoFornecedor = fornecedor;
        // The same amount goes into all four values, so the title looks neither partly paid nor
        // adjusted. A test that needs them to differ has to fill a TituloDaModalidade itself.
        t.valor = t.valorAberto = t.valorAtualizado = t.valorLiquido = liquido;
        dados->Abre(t);
        return *dados;
    }
    // Works on the current row, so moving or appending in the dataset changes what the same name
    // refers to.
    db::Field& Campo(const char* nome) { return dados->Q_Titulo_Modalidade.FieldByName(QLatin1String(nome)); }
    // Goes past the dataset, which makes it the way to check what was really stored.
    Variant valor(const QString& sql) { return db->value(sql); }

    std::unique_ptr<test::TestDatabase> db;
    // Declared after db, so even without a TearDown it would be destroyed first.
    std::unique_ptr<ModalidadeDataset> dados;
};

} // namespace torka::modalidades::testing
