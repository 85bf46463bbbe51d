// The queries of the Ravex roads, all for the form's company (0: any company): the order
// with its client and delivery address, its items, the vehicle with its type and owner,
// and the load's invoiced trip, deliveries, NF-e and their items.
#include "integrations/ravex/RavexRest.h"

#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Field.h"

namespace torka::integrations {

namespace {

// The address, coordinates and Ravex ids are the delivery place's when the order has a
// place with a state, else the client's, so that the ids read are those of the row the
// state and city lookups write.
const char* const kSqlPedido = R"SQL(SELECT p.sequencial_pedido, p.data_entrega, p.data_emissao, NVL(p.valor, 0) valor,
       p.observacao, c.codigo_cliente, c.cgc, c.inscricao_estadual, c.razao_social,
       SUBSTR(TORKA.SO_NUMERO(c.fone), 1, 20) telefone, c.e_mail, c.contato,
       CASE WHEN l.sequencial_local_entrega IS NOT NULL
            THEN l.endereco || CASE WHEN l.numero IS NULL THEN '' ELSE ', ' || l.numero END
            ELSE c.endereco || CASE WHEN c.numero IS NULL THEN '' ELSE ', ' || c.numero END END endereco,
       NVL(CASE WHEN l.sequencial_local_entrega IS NOT NULL THEN l.bairro ELSE c.bairro END, ' ') bairro,
       SUBSTR(TORKA.SO_NUMERO(CASE WHEN l.sequencial_local_entrega IS NOT NULL THEN l.cep ELSE c.cep END), 1, 10) cep,
       NVL(NVL(l.longitude, c.longitude), '0') longitude, NVL(NVL(l.latitude, c.latitude), '0') latitude,
       NVL(l.uf, c.uf) uf, NVL(l.cidade, c.cidade) cidade,
       CASE WHEN l.uf IS NOT NULL THEN 'localEntrega' ELSE 'cliente' END identificaUF,
       CASE WHEN l.uf IS NOT NULL THEN l.id_cidade_ravex ELSE c.id_cidade_ravex END id_cidade_ravex,
       CASE WHEN l.uf IS NOT NULL THEN l.id_uf_ravex ELSE c.id_uf_ravex END id_uf_ravex,
       l.sequencial_local_entrega, t.id_integracao_ravex grupoReferenciaId, c.id_integracao_ravex pontoReferenciaId,
       p.id_integracao_ravex ped_integracao_ravex, t.descricao descricao_tipo_cliente
  FROM torka_ven.pedido p, torka_fin.cliente c, torka_fin.tipo_cliente t, torka_fin.local_entrega l
 WHERE p.sequencial_pedido = :sequencial_pedido
   AND (p.codigo_empresa = :codigo_empresa OR :codigo_empresa = 0)
   AND c.codigo_cliente = NVL(p.codigo_cliente_remessa, p.codigo_cliente)
   AND t.sequencial_tipo_cliente(+) = c.sequencial_tipo_cliente
   AND l.sequencial_local_entrega(+) = p.sequencial_local_entrega)SQL";

const char* const kSqlValidaCliente = R"SQL(SELECT c.codigo_cliente, c.sequencial_tipo_cliente,
       c.id_integracao_ravex cliente_integracao_ravex, t.id_integracao_ravex tipo_cliente_integracao_ravex
  FROM torka_fin.cliente c, torka_fin.tipo_cliente t
 WHERE c.codigo_cliente = :codigo_cliente
   AND t.sequencial_tipo_cliente(+) = c.sequencial_tipo_cliente)SQL";

const char* const kSqlItemPedido = R"SQL(SELECT i.quantidade, i.valor_unitario, i.sequencial_item_pedido,
       i.id_integracao_ravex item_integracao_ravex, p.id_integracao_ravex ped_integracao_ravex,
       pr.id_integracao_ravex prod_integracao_ravex, pr.codigo_produto, pr.sequencial_produto, pr.descricao,
       pr.unidade_medida_indea, pr.peso_bruto, pr.peso_liquido,
       (SELECT COUNT(*) FROM torka_ven.item_pedido x WHERE x.sequencial_pedido = i.sequencial_pedido) total_registro
  FROM torka_ven.item_pedido i, torka_ven.pedido p, torka_ven.produto pr
 WHERE i.sequencial_pedido = :sequencial_pedido
   AND p.sequencial_pedido = i.sequencial_pedido
   AND (p.codigo_empresa = :codigo_empresa OR :codigo_empresa = 0)
   AND pr.sequencial_produto = i.sequencial_produto
 ORDER BY i.sequencial_item_pedido)SQL";

// The order's gross weight: the shipped weight of items shipped (other than by mode B),
// else the quantity, times the product's weight for unit-measured items.
const char* const kSqlPeso = R"SQL(SELECT SUM(CASE WHEN NVL(i.expedido, 0) = 1 AND NVL(i.modo_embarque, ' ') <> 'B'
                THEN CASE WHEN NVL(i.quantidade_peso, 0) = 0 THEN i.quantidade ELSE i.quantidade_peso END
                WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade * NVL(pr.peso_liquido, 0)
                ELSE i.quantidade END) peso_bruto
  FROM torka_ven.item_pedido i, torka_ven.pedido p, torka_ven.produto pr
 WHERE i.sequencial_pedido = :sequencial_pedido
   AND p.sequencial_pedido = i.sequencial_pedido
   AND (p.codigo_empresa = :codigo_empresa OR :codigo_empresa = 0)
   AND pr.sequencial_produto = i.sequencial_produto)SQL";

// The vehicle with its type and owner; "peso" is the capacity in cubic metres and
// "cubagem" the one in kilograms, as Ravex pairs them.
const char* const kSqlTipoVeiculo = R"SQL(SELECT pro.cpf_cnpj cnpj_cpf, pro.id_integracao_ravex transportadorid,
       t.id_integracao_ravex tipoVeiculoId, e.numero_patrimonio frota, e.placa numero_placa,
       t.capacidade_m3 peso, t.capacidade_kg cubagem,
       (SELECT MAX(x.tara_kg) FROM torka_fro.equipamento x WHERE x.id_tipo_frota = e.id_tipo_frota) tara,
       t.id_tipo_frota codigo_tipo, t.descricao nome, pro.id_proprietario codigo_proprietario,
       t.id_integracao_ravex id_integracao_ravex
  FROM torka_fro.equipamento e, torka_fro.tipo_frota t, torka_fro.proprietario pro
 WHERE e.codigo_equipamento = :codigo_equipamento
   AND t.id_tipo_frota(+) = e.id_tipo_frota
   AND pro.id_proprietario(+) = e.id_proprietario)SQL";

const char* const kSqlVeiculo = R"SQL(SELECT pro.id_integracao_ravex transportadorid, t.id_integracao_ravex tipoVeiculoId,
       e.numero_patrimonio frota, e.placa placa, t.capacidade_m3 peso, t.capacidade_kg cubagem, e.tara_kg tara,
       CASE WHEN TRIM(e.tipo_rodado) IN ('02', '05') THEN 2 ELSE 3 END tipo_rodado,
       pro.id_integracao_ravex id_integracao_ravex, pro.id_proprietario codigo_proprietario, pro.cpf_cnpj,
       e.codigo_equipamento, e.id_integracao_ravex equipamentoId
  FROM torka_fro.equipamento e, torka_fro.tipo_frota t, torka_fro.proprietario pro
 WHERE e.codigo_equipamento = :codigo_equipamento
   AND t.id_tipo_frota(+) = e.id_tipo_frota
   AND pro.id_proprietario(+) = e.id_proprietario)SQL";

// A load that is no transshipment, not cancelled, of a company, and none of whose
// invoices came back.
const char* const kSqlViagemFaturada = R"SQL(SELECT r.sequencial_romaneio identificador, 0 temperaturaminima,
       0 temperaturamaxima, 'DIS' tipo,
       NVL((SELECT SUM(n.peso_bruto) FROM torka_mat.nota_saida n WHERE n.sequencial_romaneio = r.sequencial_romaneio), 0) pesobrutototal,
       NVL((SELECT SUM(n.peso_liquido) FROM torka_mat.nota_saida n WHERE n.sequencial_romaneio = r.sequencial_romaneio), 0) pesoliquidototal,
       NVL((SELECT SUM(n.valor_total) FROM torka_mat.nota_saida n WHERE n.sequencial_romaneio = r.sequencial_romaneio), 0) valor,
       NVL((SELECT SUM(n.quantidade_volumes) FROM torka_mat.nota_saida n WHERE n.sequencial_romaneio = r.sequencial_romaneio), 0) quantidadecaixas,
       NVL(r.km_final, 0) kmestimado, 0 divisaoempresarial, 0 origemid, 0 destinoid, 0 tabelafreteid,
       0 motoristaid, 0 viagemplanejadaid, 0 projetoid, pa.id_embarcador_ravex, pa.id_empresa_ravex unidadeid,
       pro.id_integracao_ravex cooperativaid, pro.id_integracao_ravex transportadoraid,
       e.id_integracao_ravex veiculoid, NVL(r.id_viagem_monitoramento, '0') id_monitoramento
  FROM torka_ven.romaneio r, torka_ven.parametros pa, torka_fro.equipamento e, torka_fro.proprietario pro
 WHERE r.sequencial_romaneio = :sequencial_romaneio
   AND (r.codigo_empresa = :codigo_empresa OR :codigo_empresa = 0)
   AND NVL(r.transbordo_carga, 0) = 0
   AND NVL(r.situacao, ' ') <> 'C'
   AND EXISTS (SELECT 1 FROM torka_fis.empresa em WHERE em.codigo_empresa = r.codigo_empresa)
   AND NOT EXISTS (SELECT 1 FROM torka_mat.nota_saida ns, torka_mat.nota_devolucao nd
                    WHERE ns.sequencial_romaneio = r.sequencial_romaneio
                      AND nd.sequencial_nota_saida = ns.sequencial_nota_saida)
   AND pa.codigo_empresa(+) = r.codigo_empresa
   AND e.codigo_equipamento(+) = r.codigo_veiculo
   AND pro.id_proprietario(+) = e.id_proprietario)SQL";

const char* const kSqlEntregas = R"SQL(SELECT 1 quantidadeestimadanotasfiscais,
       NVL(l.latitude, c.latitude) latitude, NVL(l.longitude, c.longitude) longitude,
       NVL((SELECT SUM(n.peso_bruto) FROM torka_mat.nota_saida n WHERE n.sequencial_pedido = p.sequencial_pedido), 0) peso_bruto,
       NVL((SELECT SUM(n.peso_liquido) FROM torka_mat.nota_saida n WHERE n.sequencial_pedido = p.sequencial_pedido), 0) peso_liquido,
       t.descricao tipocliente, NVL(l.cidade, c.cidade) || '/' || NVL(l.uf, c.uf) cidade, NVL(l.bairro, c.bairro) bairro,
       c.id_integracao_ravex pontoreferenciaid, p.sequencial_pedido, p.id_entrega_monitoramento
  FROM torka_ven.romaneio r, torka_ven.pedido p, torka_fin.cliente c, torka_fin.tipo_cliente t, torka_fin.local_entrega l
 WHERE r.sequencial_romaneio = :sequencial_romaneio
   AND (r.codigo_empresa = :codigo_empresa OR :codigo_empresa = 0)
   AND NVL(r.situacao, ' ') <> 'C'
   AND p.sequencial_romaneio = r.sequencial_romaneio
   AND c.codigo_cliente = p.codigo_cliente
   AND t.sequencial_tipo_cliente(+) = c.sequencial_tipo_cliente
   AND l.sequencial_local_entrega(+) = p.sequencial_local_entrega
 ORDER BY p.ordem_carregamento DESC, p.sequencial_pedido)SQL";

// The load's authorised NF-e, each with the authorised CT-e issued for its invoice, if any.
const char* const kSqlNotasFiscais = R"SQL(SELECT 1 sequencia, 'E' tipoOcorrencia, nf.numero_documento numero, nf.serie,
       NVL(ns.peso_bruto, 0) pesoBruto, NVL(ns.peso_liquido, 0) pesoLiquido, NVL(nf.valor_total, 0) valor,
       NVL(ns.quantidade_volumes, 0) quantidadeCaixas,
       (SELECT MIN(ct.numero_documento) FROM torka_fis.cte ct, torka_fis.cte_viagem cv, torka_fis.cte_viagem_pedido cp
         WHERE cp.sequencial_nota_saida = ns.sequencial_nota_saida AND cv.id_cte_viagem = cp.id_cte_viagem
           AND ct.id_cte = cv.id_cte AND ct.situacao = 'A') numeroCte,
       (SELECT MIN(ct.data_emissao) FROM torka_fis.cte ct, torka_fis.cte_viagem cv, torka_fis.cte_viagem_pedido cp
         WHERE cp.sequencial_nota_saida = ns.sequencial_nota_saida AND cv.id_cte_viagem = cp.id_cte_viagem
           AND ct.id_cte = cv.id_cte AND ct.situacao = 'A') dataEmissaoCte,
       (SELECT MIN(NVL(ct.valor_total, 0)) FROM torka_fis.cte ct, torka_fis.cte_viagem cv, torka_fis.cte_viagem_pedido cp
         WHERE cp.sequencial_nota_saida = ns.sequencial_nota_saida AND cv.id_cte_viagem = cp.id_cte_viagem
           AND ct.id_cte = cv.id_cte AND ct.situacao = 'A') valorCte,
       pa.id_embarcador_ravex remetendeId, NVL(ns.quantidade_volumes, 0) quantidadeEstimadaItens,
       r.id_viagem_monitoramento, ns.sequencial_nota_saida, p.id_entrega_monitoramento numeroPedido,
       nf.id_integracao_monitoramento id_monitoramento_nota, nf.id_nota_fiscal
  FROM torka_ven.romaneio r, torka_ven.pedido p, torka_mat.nota_saida ns, torka_nfe.nota_fiscal nf, torka_ven.parametros pa
 WHERE r.sequencial_romaneio = :sequencial_romaneio
   AND (r.codigo_empresa = :codigo_empresa OR :codigo_empresa = 0)
   AND NVL(r.situacao, ' ') <> 'C'
   AND p.sequencial_romaneio = r.sequencial_romaneio
   AND ns.sequencial_pedido = p.sequencial_pedido
   AND nf.id_nota_fiscal = ns.id_nota_fiscal
   AND nf.situacao = 'A'
   AND pa.codigo_empresa(+) = r.codigo_empresa
 ORDER BY nf.id_nota_fiscal)SQL";

const char* const kSqlItensNota = R"SQL(SELECT i.codigo_produto referenciaitem, i.descricao descricaoitem,
       i.unidade_medida unidade, NVL(i.valor_unitario, 0) valorunitario, NVL(i.quantidade_volumes, 0) quantidade,
       CASE WHEN i.unidade_medida = 'KG' THEN i.quantidade ELSE i.quantidade * NVL(pr.peso_bruto, 0) END pesobruto,
       CASE WHEN i.unidade_medida = 'KG' THEN i.quantidade ELSE i.quantidade * NVL(pr.peso_bruto, 0) END pesoliquido,
       i.id_item_nota, i.id_integracao_monitoramento, i.id_nota_fiscal, pr.id_integracao_ravex produtoId
  FROM torka_nfe.item_nota i, torka_ven.produto pr
 WHERE i.id_nota_fiscal = :id_nota_fiscal
   AND pr.codigo_produto(+) = i.codigo_produto
 ORDER BY i.id_item_nota)SQL";

const char* const kSqlPedidoIntegracao = R"SQL(SELECT id_pedido_integracao, situacao_integracao
  FROM torka_ven.pedido_integracao
 WHERE sequencial_pedido = :sequencial_pedido
 ORDER BY id_pedido_integracao)SQL";

void abreConsulta(db::Query& q, const char* sql, const std::function<void(db::Query&)>& parametros)
{
    q.Close();
    if (q.SQL().Text().isEmpty())
        q.SQL().SetText(QString::fromUtf8(sql));
    parametros(q);
    q.Open();
}

} // namespace

void RavexRest::openQuerys(const QString& vProcesso)
{
    if (f_.Layout() != u"X")
        return;
    if (vProcesso == u"EnviaPedidoRavex") {
        abreConsulta(Q_Pedido, kSqlPedido, [this](db::Query& q) {
            q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(f_.vCodigoEmpresa);
            q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(f_.vSequencialPedido);
        });
        abreConsulta(Q_ValidaClienteRavex, kSqlValidaCliente, [this](db::Query& q) {
            q.ParamByName(QStringLiteral("codigo_cliente")).SetAsInteger(Q_Pedido.FieldByName(QStringLiteral("codigo_cliente")).AsInteger());
        });
        vCodigoCliente = Q_ValidaClienteRavex.FieldByName(QStringLiteral("codigo_cliente")).AsFloat();
        vSequencialTipoCliente = Q_ValidaClienteRavex.FieldByName(QStringLiteral("sequencial_tipo_cliente")).AsFloat();
    } else if (vProcesso == u"MonitoramentoRavex") {
        auto carga = [this](db::Query& q) {
            q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(f_.vCodigoEmpresa);
            q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(f_.vSequencialRomaneio);
        };
        abreConsulta(Q_ViagemFaturada, kSqlViagemFaturada, carga);
        abreConsulta(Q_Entregas, kSqlEntregas, carga);
        abreConsulta(Q_NotasFiscais, kSqlNotasFiscais, carga);
    }
}

void RavexRest::abreItensPedido()
{
    auto pedido = [this](db::Query& q) {
        q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(f_.vCodigoEmpresa);
        q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(f_.vSequencialPedido);
    };
    abreConsulta(Q_ItemPedido, kSqlItemPedido, pedido);
    abreConsulta(Q_Peso, kSqlPeso, pedido);
}

void RavexRest::abreVeiculo(db::Query& q)
{
    abreConsulta(q, &q == &Q_TipoVeiculo ? kSqlTipoVeiculo : kSqlVeiculo, [this](db::Query& v) {
        v.ParamByName(QStringLiteral("codigo_equipamento")).SetAsInteger(codigoVeiculo());
    });
}

void RavexRest::abreItensNota(double idNotaFiscal)
{
    abreConsulta(Q_ItensNotasFiscais, kSqlItensNota, [idNotaFiscal](db::Query& q) {
        q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(idNotaFiscal);
    });
}

void RavexRest::abrePedidoIntegracao()
{
    abreConsulta(Q_PedidoIntegracao, kSqlPedidoIntegracao, [this](db::Query& q) {
        q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(f_.vSequencialPedido);
    });
}

} // namespace torka::integrations
