// The schema's database with one load of every shape for the Ravex trip send: a
// load with deliveries to a place and to clients, invoices of other states, items
// with and without batches; a load whose trip goes in transshipment loads; a load
// without header.
#pragma once

#include "ServicosSoapFixture.h"

#include "platform/db/DatabaseModel.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/TestDatabase.h"

#include <QTemporaryDir>

namespace torka::test::soap {

// The schema's database in a file of its own, under the alias "Data_Base" as the application
// opens it (by its path), so that the send's claim can open its own connection to it; exec and
// value as TestDatabase's, exec as the schema owner.
class BancoEmArquivo {
public:
    BancoEmArquivo()
    {
        static DatabaseModel modelo;
        arquivo_ = pasta_.filePath(QStringLiteral("torka.db"));
        dono_ = modelo.openCopy(arquivo_);
        base_ = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        base_->Params().Assign(QStringList{QStringLiteral("PATH=") + arquivo_});
        base_->Open();
    }
    void exec(const QString& script) { db::runScript(*dono_, script); }
    Variant value(const QString& sql)
    {
        db::Query query(QStringLiteral("Data_Base"));
        query.SQL().SetText(sql);
        query.Open();
        return query.IsEmpty() ? Variant() : query.Fields(0).Value();
    }
    const QString& arquivo() const { return arquivo_; }

private:
    QTemporaryDir pasta_;
    QString arquivo_;
    std::shared_ptr<db::EngineSession> dono_;
    std::unique_ptr<db::Database> base_;
};

inline const char* const kTabelasMonitoramento[] = {
    // The integration console's Ravex API: its address is the service's namespace.
    "INSERT INTO torka_mat.integracao_api (id_integracao_api, nome, url) VALUES (1, 'Ravex', "
    "'http://sivirafull.ravex.com.br/sivirafull/Service.asmx')",
    "INSERT INTO torka_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao, "
    "web_service_url, web_service_usuario, web_service_senha, codigo_cancelamento, web_service_host, "
    "caminho_exportacao_xml, tipo_monitoramento, temperatura_minima, temperatura_maxima) VALUES (1, 1, "
    "'R', NULL, 'ravex.user', 'ravex.pass', 'ANOM01', 'host', '/tmp', 'REFRIGERADA', -18, -12)",
    "INSERT INTO torka_fis.empresa (codigo_empresa, cgc, cep) VALUES (1, '11222333000181', '79000000')",
    "INSERT INTO torka_fin.cep (cep, codigo_cidade) VALUES ('79000000', 10)",
    "INSERT INTO torka_fin.cidade (id_cidade, codigo_municipio_ibge) VALUES (10, 5002704)",
    "INSERT INTO torka_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (7, 'CAMPO GRANDE')",
    "INSERT INTO torka_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (900, 'JOSE "
    "MOTORISTA', 5)",
    "INSERT INTO torka_ven.entidade (id_entidade, fone) VALUES (5, '67999990000')",
    "INSERT INTO torka_pec.pesagem (id_pesagem, peso_bruto) VALUES (40, 15230.5)",
    // 500: the load with its own orders; 600: a load represented by its transshipment loads 601 and
    // 602 (603 is not one of them); 700: a load whose sales region is missing.
    "INSERT INTO torka_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora, "
    "sequencial_regiao_venda, codigo_motorista, placa_veiculo, id_pesagem, possui_romaneio_transbordo) "
    "VALUES (500, 1, 33, 7, 900, 'ABC1D23', 40, 0)",
    "INSERT INTO torka_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora, "
    "sequencial_regiao_venda, placa_veiculo, possui_romaneio_transbordo) VALUES (600, 1, 34, 7, "
    "'XYZ9K87', 1)",
    "INSERT INTO torka_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_romaneio_mestre, "
    "transbordo_carga) VALUES (601, 1, 600, 1)",
    "INSERT INTO torka_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_romaneio_mestre, "
    "transbordo_carga) VALUES (602, 1, 600, 1)",
    "INSERT INTO torka_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_romaneio_mestre, "
    "transbordo_carga) VALUES (603, 1, 600, 0)",
    "INSERT INTO torka_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora) "
    "VALUES (700, 1, 35)",
    "INSERT INTO torka_fin.cliente (codigo_cliente, cgc, razao_social, endereco, numero, bairro, cidade, "
    "latitude, longitude) VALUES (100, '99888777000166', 'MERCADO BOM PRECO LTDA', 'RUA A', '10', "
    "'CENTRO', 'DOURADOS', -22.2211, -54.8056)",
    "INSERT INTO torka_fin.cliente (codigo_cliente, cgc, razao_social, endereco, numero, bairro, cidade, "
    "latitude, longitude) VALUES (101, '55444333000122', 'ACOUGUE SUL', 'AV B', '200', 'VILA', 'PONTA "
    "PORA', NULL, NULL)",
    "INSERT INTO torka_fin.local_entrega (sequencial_local_entrega, codigo_cliente, codigo_local, endereco, numero, "
    "bairro, cidade, latitude, longitude) VALUES (200, 100, 'LOJA-02', 'RUA C', '30', 'JARDIM', 'DOURADOS', "
    "-22.2300, -54.8100)",
    "INSERT INTO torka_fin.representante (codigo_representante, razao_social, fone, e_mail) VALUES (50, "
    "'REPRESENTACOES OESTE', '6733334444', 'oeste@example.com')",
    "INSERT INTO torka_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, "
    "sequencial_local_entrega, ordem_carregamento, data_entrega, codigo_representante) VALUES (1, 500, "
    "100, 200, 2, TO_DATE('2026-12-20 08:00:00', 'YYYY-MM-DD HH24:MI:SS'), 50)",
    "INSERT INTO torka_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, "
    "sequencial_local_entrega, ordem_carregamento, data_entrega, codigo_representante) VALUES (2, 500, "
    "100, NULL, 1, NULL, 50)",
    "INSERT INTO torka_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, "
    "sequencial_local_entrega, ordem_carregamento, data_entrega, codigo_representante) VALUES (3, 500, "
    "101, NULL, 3, NULL, NULL)",
    "INSERT INTO torka_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, "
    "sequencial_local_entrega, ordem_carregamento, data_entrega, codigo_representante) VALUES (4, 600, "
    "100, NULL, 1, NULL, 50)",
    "INSERT INTO torka_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, "
    "sequencial_local_entrega, ordem_carregamento, data_entrega, codigo_representante) VALUES (5, 601, "
    "100, NULL, 1, NULL, 50)",
    "INSERT INTO torka_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, "
    "sequencial_local_entrega, ordem_carregamento, data_entrega, codigo_representante) VALUES (6, 602, "
    "101, NULL, 2, NULL, 50)",
    "INSERT INTO torka_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_cliente, "
    "sequencial_local_entrega, ordem_carregamento, data_entrega, codigo_representante) VALUES (7, 603, "
    "101, NULL, 3, NULL, 50)",
    // Three approved invoices of the order to the place (100.04 + 200.03 + 0.04), a cancelled one,
    // one of the client's own order and one of an order without representative.
    "INSERT INTO torka_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, situacao, "
    "sequencial_pedido, sequencial_romaneio, data_saida, peso_bruto, peso_liquido, valor_total, "
    "observacoes_corpo, observacoes_adicionais) VALUES (1000, 1234, '1', 'I', 1, 500, "
    "TO_DATE('2026-12-18 10:00:00', 'YYYY-MM-DD HH24:MI:SS'), 10.11, 9.5, 100.04, 'CORPO', 'ADICIONAIS')",
    "INSERT INTO torka_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, situacao, "
    "sequencial_pedido, sequencial_romaneio, data_saida, peso_bruto, peso_liquido, valor_total, "
    "observacoes_corpo, observacoes_adicionais) VALUES (1001, 1235, '1', 'I', 1, 500, "
    "TO_DATE('2026-12-18 10:00:00', 'YYYY-MM-DD HH24:MI:SS'), 20.22, 19, 200.03, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, situacao, "
    "sequencial_pedido, sequencial_romaneio, data_saida, peso_bruto, peso_liquido, valor_total, "
    "observacoes_corpo, observacoes_adicionais) VALUES (1002, 1236, '1', 'I', 1, 500, "
    "TO_DATE('2026-12-18 10:00:00', 'YYYY-MM-DD HH24:MI:SS'), 0.01, 0.01, 0.04, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, situacao, "
    "sequencial_pedido, sequencial_romaneio, data_saida, peso_bruto, peso_liquido, valor_total, "
    "observacoes_corpo, observacoes_adicionais) VALUES (1003, 1237, '1', 'C', 1, 500, "
    "TO_DATE('2026-12-18 10:00:00', 'YYYY-MM-DD HH24:MI:SS'), 999, 999, 999, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, situacao, "
    "sequencial_pedido, sequencial_romaneio, data_saida, peso_bruto, peso_liquido, valor_total, "
    "observacoes_corpo, observacoes_adicionais) VALUES (1010, 1240, '2', 'I', 2, 500, "
    "TO_DATE('2026-12-18 09:00:00', 'YYYY-MM-DD HH24:MI:SS'), 5, 4, 50, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, situacao, "
    "sequencial_pedido, sequencial_romaneio, data_saida, peso_bruto, peso_liquido, valor_total, "
    "observacoes_corpo, observacoes_adicionais) VALUES (1020, 1250, '2', 'I', 3, 500, "
    "TO_DATE('2026-12-19 07:00:00', 'YYYY-MM-DD HH24:MI:SS'), 7, 6, 70, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, situacao, "
    "sequencial_pedido, sequencial_romaneio, data_saida, peso_bruto, peso_liquido, valor_total, "
    "observacoes_corpo, observacoes_adicionais) VALUES (1040, 1260, '1', 'I', 4, 600, "
    "TO_DATE('2026-12-18 07:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1, 1, 11, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, situacao, "
    "sequencial_pedido, sequencial_romaneio, data_saida, peso_bruto, peso_liquido, valor_total, "
    "observacoes_corpo, observacoes_adicionais) VALUES (1050, 1261, '1', 'I', 5, 601, "
    "TO_DATE('2026-12-18 07:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1, 1, 12, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, situacao, "
    "sequencial_pedido, sequencial_romaneio, data_saida, peso_bruto, peso_liquido, valor_total, "
    "observacoes_corpo, observacoes_adicionais) VALUES (1060, 1262, '1', 'I', 6, 602, "
    "TO_DATE('2026-12-18 07:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1, 1, 13, NULL, NULL)",
    "INSERT INTO torka_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, situacao, "
    "sequencial_pedido, sequencial_romaneio, data_saida, peso_bruto, peso_liquido, valor_total, "
    "observacoes_corpo, observacoes_adicionais) VALUES (1070, 1263, '1', 'I', 7, 603, "
    "TO_DATE('2026-12-18 07:00:00', 'YYYY-MM-DD HH24:MI:SS'), 1, 1, 14, NULL, NULL)",
    "INSERT INTO torka_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('KG', 'QUILOGRAMA')",
    "INSERT INTO torka_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('CX', 'CAIXA')",
    "INSERT INTO torka_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida, "
    "embalagem_individual, embalagem_coletiva, tipo_classificacao, tara_producao) VALUES (300, 'P300', "
    "'PICANHA', 'KG', 0.05, 0.2, 'RES', 0.1)",
    "INSERT INTO torka_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida, "
    "embalagem_individual, embalagem_coletiva, tipo_classificacao, tara_producao) VALUES (301, 'P301', "
    "'COSTELA', 'CX', NULL, NULL, 'CCO', NULL)",
    "INSERT INTO torka_ven.embalagem (sequencial_embalagem, peso) VALUES (60, 0.5)",
    "INSERT INTO torka_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
    "sequencial_produto, quantidade, valor_unitario, peso, unidade_medida, situacao) VALUES (1, 1000, "
    "300, 10, 55.5, 10, NULL, 'I')",
    "INSERT INTO torka_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
    "sequencial_produto, quantidade, valor_unitario, peso, unidade_medida, situacao) VALUES (2, 1000, "
    "301, 2, 80, 22, NULL, 'I')",
    "INSERT INTO torka_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
    "sequencial_produto, quantidade, valor_unitario, peso, unidade_medida, situacao) VALUES (3, 1000, "
    "301, 1, 1, 1, NULL, 'C')",
    // The picanha in two batches; the ribs, shipped by gross weight, without batches.
    "INSERT INTO torka_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
    "modo_embarque, quantidade_peso_bruto, quantidade_peso, quantidade_embalagem, quantidade_faturar, "
    "sequencial_embalagem) VALUES (11, 1, 300, 'N', NULL, 10, 2, 1, 60)",
    "INSERT INTO torka_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
    "modo_embarque, quantidade_peso_bruto, quantidade_peso, quantidade_embalagem, quantidade_faturar, "
    "sequencial_embalagem) VALUES (12, 1, 301, 'B', 22.75, 22, 0, 2, NULL)",
    "INSERT INTO torka_ven.item_pedido_lote (sequencial_item_pedido, sequencial_lote_entrada, peso, "
    "tara_total, quantidade) VALUES (11, 70, 10.2, 0.3, 2)",
    "INSERT INTO torka_ven.item_pedido_lote (sequencial_item_pedido, sequencial_lote_entrada, peso, "
    "tara_total, quantidade) VALUES (11, 71, 5.1, NULL, 1)",
    "INSERT INTO torka_pcp.lote_entrada (sequencial_lote_entrada, data_producao, data_validade) VALUES "
    "(70, TO_DATE('2026-12-01', 'YYYY-MM-DD'), TO_DATE('2099-03-01', 'YYYY-MM-DD'))",
    "INSERT INTO torka_pcp.lote_entrada (sequencial_lote_entrada, data_producao, data_validade) VALUES "
    "(71, TO_DATE('2026-11-28', 'YYYY-MM-DD'), TO_DATE('2099-02-15', 'YYYY-MM-DD'))",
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

    BancoEmArquivo banco;
};

} // namespace torka::test::soap
