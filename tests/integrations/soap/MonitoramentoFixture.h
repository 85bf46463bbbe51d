// A database with the tables and columns the Ravex trip send reads and writes,
// and one load of every shape: a load with deliveries to a place and to
// clients, invoices of other states, items with and without batches; a load
// whose trip goes in transshipment loads; a load without header.
#pragma once

#include "ServicosSoapFixture.h"

#include "platform/db/TestDatabase.h"

namespace torka::test::soap {

inline const char* const kTabelasMonitoramento[] = {
    "CREATE TABLE torka_ven.parametros (codigo_empresa NUMBER(5) PRIMARY KEY, utiliza_monitoramento_viagem NUMBER(1), "
    "layout_integracao VARCHAR2(1), web_service_url VARCHAR2(200), web_service_usuario VARCHAR2(60), "
    "web_service_senha VARCHAR2(60), codigo_cancelamento VARCHAR2(20), web_service_host VARCHAR2(200), "
    "caminho_exportacao_xml VARCHAR2(200), tipo_monitoramento VARCHAR2(20), temperatura_minima NUMBER(5), "
    "temperatura_maxima NUMBER(5))",
    "CREATE TABLE torka_ven.romaneio (sequencial_romaneio NUMBER(15) PRIMARY KEY, codigo_empresa NUMBER(5), "
    "sequencial_transportadora NUMBER(10), sequencial_regiao_venda NUMBER(10), codigo_motorista NUMBER(10), "
    "placa_veiculo VARCHAR2(10), id_pesagem NUMBER(10), possui_romaneio_transbordo NUMBER(1), "
    "sequencial_romaneio_mestre NUMBER(15), transbordo_carga NUMBER(1), xml_envio_monitoramento CLOB, "
    "xml_retorno_monitoramento CLOB, status_monitoramento VARCHAR2(1), data_envio_monitoramento DATE, "
    "usuario_envio_monitoramento VARCHAR2(30), protocolo_envio_moni NUMBER(10), data_cancelamento_moni DATE, "
    "usuario_cancelamento_moni VARCHAR2(30))",
    "CREATE TABLE torka_fis.empresa (codigo_empresa NUMBER(5) PRIMARY KEY, cgc VARCHAR2(20), cep VARCHAR2(10))",
    // The integration console's Ravex API: its address is the service's namespace.
    "CREATE TABLE torka_mat.integracao_api (id_integracao_api NUMBER(10) PRIMARY KEY, nome VARCHAR2(100), url VARCHAR2(500))",
    "INSERT INTO torka_mat.integracao_api VALUES (1, 'Ravex', 'http://sivirafull.ravex.com.br/sivirafull/Service.asmx')",
    "CREATE TABLE torka_fin.cep (cep VARCHAR2(10) PRIMARY KEY, codigo_cidade NUMBER(10))",
    "CREATE TABLE torka_fin.cidade (codigo_cidade NUMBER(10) PRIMARY KEY, codigo_municipio_ibge NUMBER(7))",
    "CREATE TABLE torka_fin.regiao_venda (sequencial_regiao_venda NUMBER(10) PRIMARY KEY, nome VARCHAR2(60))",
    "CREATE TABLE torka_rh.funcionario (codigo_funcionario NUMBER(10) PRIMARY KEY, nome VARCHAR2(100), id_entidade NUMBER(10))",
    "CREATE TABLE torka_ven.entidade (id_entidade NUMBER(10) PRIMARY KEY, fone VARCHAR2(20))",
    "CREATE TABLE torka_pec.pesagem (id_pesagem NUMBER(10) PRIMARY KEY, peso_bruto NUMBER(15,3))",
    "CREATE TABLE torka_mat.nota_saida (sequencial_nota_saida NUMBER(15) PRIMARY KEY, nota_saida NUMBER(10), "
    "serie VARCHAR2(5), situacao VARCHAR2(1), sequencial_pedido NUMBER(15), sequencial_romaneio NUMBER(15), data_saida DATE, "
    "peso_bruto NUMBER(15,3), peso_liquido NUMBER(15,3), valor_total NUMBER(15,2), observacoes_corpo VARCHAR2(2000), "
    "observacoes_adicionais VARCHAR2(2000))",
    "CREATE TABLE torka_ven.pedido (sequencial_pedido NUMBER(15) PRIMARY KEY, sequencial_romaneio NUMBER(15), "
    "codigo_cliente NUMBER(10), sequencial_local_entrega NUMBER(10), ordem_carregamento NUMBER(10), data_entrega DATE, "
    "codigo_representante NUMBER(10))",
    "CREATE TABLE torka_fin.cliente (codigo_cliente NUMBER(10) PRIMARY KEY, cgc VARCHAR2(20), razao_social VARCHAR2(100), "
    "endereco VARCHAR2(100), numero VARCHAR2(10), bairro VARCHAR2(60), cidade VARCHAR2(60), latitude NUMBER(12,8), "
    "longitude NUMBER(12,8))",
    "CREATE TABLE torka_fin.local_entrega (sequencial_local_entrega NUMBER(10) PRIMARY KEY, codigo_local VARCHAR2(20), "
    "endereco VARCHAR2(100), numero VARCHAR2(10), bairro VARCHAR2(60), cidade VARCHAR2(60), latitude NUMBER(12,8), "
    "longitude NUMBER(12,8))",
    "CREATE TABLE torka_fin.representante (codigo_representante NUMBER(10) PRIMARY KEY, razao_social VARCHAR2(100), "
    "fone VARCHAR2(20), e_mail VARCHAR2(100))",
    "CREATE TABLE torka_ven.item_saida_produto (sequencial_item_saida NUMBER(15) PRIMARY KEY, "
    "sequencial_nota_saida NUMBER(15), sequencial_produto NUMBER(10), quantidade NUMBER(15,3), valor_unitario NUMBER(15,4), "
    "peso NUMBER(15,3), unidade_medida VARCHAR2(6), situacao VARCHAR2(1))",
    "CREATE TABLE torka_ven.produto (sequencial_produto NUMBER(10) PRIMARY KEY, codigo_produto VARCHAR2(20), "
    "descricao VARCHAR2(100), unidade_medida VARCHAR2(6), embalagem_individual NUMBER(15,4), "
    "embalagem_coletiva NUMBER(15,4), tipo_classificacao VARCHAR2(3), tara_producao NUMBER(15,4))",
    "CREATE TABLE torka_mat.unidade_medida (unidade_medida VARCHAR2(6) PRIMARY KEY, descricao VARCHAR2(60))",
    "CREATE TABLE torka_ven.item_pedido (sequencial_item_pedido NUMBER(15) PRIMARY KEY, sequencial_pedido NUMBER(15), "
    "sequencial_produto NUMBER(10), modo_embarque VARCHAR2(1), quantidade_peso_bruto NUMBER(15,3), "
    "quantidade_peso NUMBER(15,3), quantidade_embalagem NUMBER(15,3), quantidade_faturar NUMBER(15,3), "
    "sequencial_embalagem NUMBER(10))",
    "CREATE TABLE torka_ven.item_pedido_lote (sequencial_item_pedido NUMBER(15), sequencial_lote_entrada NUMBER(15), "
    "peso NUMBER(15,3), tara_total NUMBER(15,3), quantidade NUMBER(15,3))",
    "CREATE TABLE torka_pcp.lote_entrada (sequencial_lote_entrada NUMBER(15) PRIMARY KEY, data_producao DATE, "
    "data_validade DATE)",
    "CREATE TABLE torka_ven.embalagem (sequencial_embalagem NUMBER(10) PRIMARY KEY, peso NUMBER(15,4))",

    "INSERT INTO torka_ven.parametros VALUES (1, 1, 'R', NULL, 'ravex.user', 'ravex.pass', 'ANOM01', 'host', '/tmp', "
    "'REFRIGERADA', -18, -12)",
    "INSERT INTO torka_fis.empresa VALUES (1, '11222333000181', '79000000')",
    "INSERT INTO torka_fin.cep VALUES ('79000000', 10)",
    "INSERT INTO torka_fin.cidade VALUES (10, 5002704)",
    "INSERT INTO torka_fin.regiao_venda VALUES (7, 'CAMPO GRANDE')",
    "INSERT INTO torka_rh.funcionario VALUES (900, 'JOSE MOTORISTA', 5)",
    "INSERT INTO torka_ven.entidade VALUES (5, '67999990000')",
    "INSERT INTO torka_pec.pesagem VALUES (40, 15230.5)",
    // 500: the load with its own orders; 600: a load represented by its transshipment loads 601 and
    // 602 (603 is not one of them); 700: a load whose sales region is missing.
    "INSERT INTO torka_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora, sequencial_regiao_venda, "
    "codigo_motorista, placa_veiculo, id_pesagem, possui_romaneio_transbordo) VALUES (500, 1, 33, 7, 900, 'ABC1D23', 40, 0)",
    "INSERT INTO torka_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora, sequencial_regiao_venda, "
    "placa_veiculo, possui_romaneio_transbordo) VALUES (600, 1, 34, 7, 'XYZ9K87', 1)",
    "INSERT INTO torka_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_romaneio_mestre, transbordo_carga) "
    "VALUES (601, 1, 600, 1)",
    "INSERT INTO torka_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_romaneio_mestre, transbordo_carga) "
    "VALUES (602, 1, 600, 1)",
    "INSERT INTO torka_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_romaneio_mestre, transbordo_carga) "
    "VALUES (603, 1, 600, 0)",
    "INSERT INTO torka_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora) VALUES (700, 1, 35)",
    "INSERT INTO torka_fin.cliente VALUES (100, '99888777000166', 'MERCADO BOM PRECO LTDA', 'RUA A', '10', 'CENTRO', "
    "'DOURADOS', -22.2211, -54.8056)",
    "INSERT INTO torka_fin.cliente VALUES (101, '55444333000122', 'ACOUGUE SUL', 'AV B', '200', 'VILA', 'PONTA PORA', NULL, NULL)",
    "INSERT INTO torka_fin.local_entrega VALUES (200, 'LOJA-02', 'RUA C', '30', 'JARDIM', 'DOURADOS', -22.2300, -54.8100)",
    "INSERT INTO torka_fin.representante VALUES (50, 'REPRESENTACOES OESTE', '6733334444', 'oeste@example.com')",
    "INSERT INTO torka_ven.pedido VALUES (1, 500, 100, 200, 2, TO_DATE('2026-12-20 08:00:00', 'YYYY-MM-DD HH24:MI:SS'), 50)",
    "INSERT INTO torka_ven.pedido VALUES (2, 500, 100, NULL, 1, NULL, 50)",
    "INSERT INTO torka_ven.pedido VALUES (3, 500, 101, NULL, 3, NULL, NULL)",
    "INSERT INTO torka_ven.pedido VALUES (4, 600, 100, NULL, 1, NULL, 50)",
    "INSERT INTO torka_ven.pedido VALUES (5, 601, 100, NULL, 1, NULL, 50)",
    "INSERT INTO torka_ven.pedido VALUES (6, 602, 101, NULL, 2, NULL, 50)",
    "INSERT INTO torka_ven.pedido VALUES (7, 603, 101, NULL, 3, NULL, 50)",
    // Three approved invoices of the order to the place (100.04 + 200.03 + 0.04), a cancelled one,
    // one of the client's own order and one of an order without representative.
    "INSERT INTO torka_mat.nota_saida VALUES (1000, 1234, '1', 'I', 1, 500, "
    "TO_DATE('2026-12-18 10:00:00', 'YYYY-MM-DD HH24:MI:SS'), 10.11, 9.5, 100.04, 'CORPO', 'ADICIONAIS')",
    "INSERT INTO torka_mat.nota_saida VALUES (1001, 1235, '1', 'I', 1, 500, "
    "TO_DATE('2026-12-18 10:00:00', 'YYYY-MM-DD HH24:MI:SS'), 20.22, 19, 200.03, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida VALUES (1002, 1236, '1', 'I', 1, 500, "
    "TO_DATE('2026-12-18 10:00:00', 'YYYY-MM-DD HH24:MI:SS'), 0.01, 0.01, 0.04, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida VALUES (1003, 1237, '1', 'C', 1, 500, "
    "TO_DATE('2026-12-18 10:00:00', 'YYYY-MM-DD HH24:MI:SS'), 999, 999, 999, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida VALUES (1010, 1240, '2', 'I', 2, 500, "
    "TO_DATE('2026-12-18 09:00:00', 'YYYY-MM-DD HH24:MI:SS'), 5, 4, 50, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida VALUES (1020, 1250, '2', 'I', 3, 500, "
    "TO_DATE('2026-12-19 07:00:00', 'YYYY-MM-DD HH24:MI:SS'), 7, 6, 70, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida VALUES (1040, 1260, '1', 'I', 4, 600, "
    "TO_DATE('2026-12-18 07:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1, 1, 11, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida VALUES (1050, 1261, '1', 'I', 5, 601, "
    "TO_DATE('2026-12-18 07:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1, 1, 12, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida VALUES (1060, 1262, '1', 'I', 6, 602, "
    "TO_DATE('2026-12-18 07:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1, 1, 13, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida VALUES (1070, 1263, '1', 'I', 7, 603, "
    "TO_DATE('2026-12-18 07:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1, 1, 14, NULL, NULL)",
    "INSERT INTO torka_mat.unidade_medida VALUES ('KG', 'QUILOGRAMA')",
    "INSERT INTO torka_mat.unidade_medida VALUES ('CX', 'CAIXA')",
    "INSERT INTO torka_ven.produto VALUES (300, 'P300', 'PICANHA', 'KG', 0.05, 0.2, 'RES', 0.1)",
    "INSERT INTO torka_ven.produto VALUES (301, 'P301', 'COSTELA', 'CX', NULL, NULL, 'CCO', NULL)",
    "INSERT INTO torka_ven.embalagem VALUES (60, 0.5)",
    "INSERT INTO torka_ven.item_saida_produto VALUES (1, 1000, 300, 10, 55.5, 10, NULL, 'I')",
    "INSERT INTO torka_ven.item_saida_produto VALUES (2, 1000, 301, 2, 80, 22, NULL, 'I')",
    "INSERT INTO torka_ven.item_saida_produto VALUES (3, 1000, 301, 1, 1, 1, NULL, 'C')",
    // The picanha in two batches; the ribs, shipped by gross weight, without batches.
    "INSERT INTO torka_ven.item_pedido VALUES (11, 1, 300, 'N', NULL, 10, 2, 1, 60)",
    "INSERT INTO torka_ven.item_pedido VALUES (12, 1, 301, 'B', 22.75, 22, 0, 2, NULL)",
    "INSERT INTO torka_ven.item_pedido_lote VALUES (11, 70, 10.2, 0.3, 2)",
    "INSERT INTO torka_ven.item_pedido_lote VALUES (11, 71, 5.1, NULL, 1)",
    "INSERT INTO torka_pcp.lote_entrada VALUES (70, TO_DATE('2026-12-01', 'YYYY-MM-DD'), TO_DATE('2099-03-01', 'YYYY-MM-DD'))",
    "INSERT INTO torka_pcp.lote_entrada VALUES (71, TO_DATE('2026-11-28', 'YYYY-MM-DD'), TO_DATE('2099-02-15', 'YYYY-MM-DD'))",
};

class MonitoramentoTeste : public ServicosSoapTeste {
protected:
    void SetUp() override
    {
        ServicosSoapTeste::SetUp();
        for (const char* sql : kTabelasMonitoramento)
            banco.exec(QString::fromUtf8(sql));
    }

    // Points the company's service address at `url`.
    void Endereco(const QString& url)
    {
        banco.exec(QStringLiteral("UPDATE torka_ven.parametros SET web_service_url = '%1' WHERE codigo_empresa = 1").arg(url));
    }
    Variant Coluna(const char* column, int romaneio = 500)
    {
        return banco.value(QStringLiteral("SELECT %1 FROM torka_ven.romaneio WHERE sequencial_romaneio = %2")
                               .arg(QString::fromLatin1(column))
                               .arg(romaneio));
    }

    torka::test::TestDatabase banco{QStringLiteral("Data_Base"), false};
};

} // namespace torka::test::soap
