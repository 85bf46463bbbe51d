#include "integrations/checkout/Reclassificacao.h"

#include "integrations/checkout/ValderonCheckoutConn.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"
#include "platform/values/JsonOrdenado.h"

namespace torka::integrations::checkout {

namespace {

const QString kApi = QStringLiteral("ValderonWebhooks");
const QString kRecurso = QStringLiteral("Reclassificacao");

// The document's header: one branch per type, each answering only for its own.
const char* const kCabecalhoReclassificacao = R"SQL(
SELECT codigo_empresa, data, documento FROM (
  SELECT tp.codigo_empresa, tp.data_criacao data, 'OP' || tp.id_tabela_pcp documento
    FROM torka_pcp.tabela_pcp tp
   WHERE :tipo = 'OP' AND tp.id_tabela_pcp = :id_reclassificacao AND tp.operacao = 'C'
     AND EXISTS (SELECT 1 FROM torka_pcp.ordem_producao op, torka_ven.produto p, torka_mat.material m,
                        torka_fis.tipo_item_efd te
                  WHERE op.id_tabela_pcp = tp.id_tabela_pcp AND p.sequencial_produto = op.sequencial_produto
                    AND m.codigo_material = p.codigo_material AND te.id_tipo_item_efd = m.id_tipo_item_efd)
     AND EXISTS (SELECT 1 FROM torka_pcp.item_tabela_pcp it, torka_pcp.lote_entrada le
                  WHERE it.id_tabela_pcp = tp.id_tabela_pcp AND le.id_tabela_pcp = tp.id_tabela_pcp
                    AND le.sequencial_produto = it.sequencial_produto)
  UNION ALL
  SELECT ne.codigo_empresa, ne.data_entrada, 'NE' || ne.sequencial_nota_entrada
    FROM torka_mat.nota_entrada ne
   WHERE :tipo = 'NF' AND ne.sequencial_nota_entrada = :id_reclassificacao
     AND EXISTS (SELECT 1 FROM torka_ven.recepcao_produto rp, torka_ven.item_recepcao_produto ir, torka_ven.produto p
                  WHERE rp.codigo_fornecedor = ne.codigo_fornecedor AND rp.nota_entrada = ne.nota_entrada
                    AND rp.serie = ne.serie AND ir.id_recepcao_produto = rp.id_recepcao_produto
                    AND p.sequencial_produto = ir.sequencial_produto
                    AND (EXISTS (SELECT 1 FROM torka_mat.item_nota_entrada i
                                  WHERE i.sequencial_nota_entrada = ne.sequencial_nota_entrada
                                    AND i.codigo_material = p.codigo_material)
                         OR EXISTS (SELECT 1 FROM torka_ven.composicao c, torka_ven.produto pp, torka_mat.item_nota_entrada i
                                     WHERE c.sequencial_produto_filho = p.sequencial_produto
                                       AND pp.sequencial_produto = c.sequencial_produto
                                       AND i.sequencial_nota_entrada = ne.sequencial_nota_entrada
                                       AND i.codigo_material = pp.codigo_material)))
  UNION ALL
  SELECT pd.codigo_empresa, pd.data_emissao, 'ROM' || pd.sequencial_romaneio
    FROM torka_ven.pedido pd
   WHERE :tipo = 'FAT' AND pd.sequencial_romaneio = :id_reclassificacao
     AND EXISTS (SELECT 1 FROM torka_ven.item_pedido ip, torka_ven.item_pedido_lote ipl,
                        torka_ven.conta_corrente_produto cc, torka_ven.produto p, torka_mat.material m,
                        torka_fis.tipo_item_efd te
                  WHERE ip.sequencial_pedido = pd.sequencial_pedido AND ipl.sequencial_item_pedido = ip.sequencial_item_pedido
                    AND cc.seq_conta_corrente = ipl.seq_conta_corrente_entrada
                    AND p.sequencial_produto = cc.sequencial_produto AND m.codigo_material = p.codigo_material
                    AND te.id_tipo_item_efd = m.id_tipo_item_efd)
  UNION ALL
  SELECT tp.codigo_empresa, tp.data_criacao, 'EP' || tp.id_tabela_pcp
    FROM torka_pcp.tabela_pcp tp
   WHERE :tipo = 'EP' AND tp.id_tabela_pcp = :id_reclassificacao
     AND EXISTS (SELECT 1 FROM torka_pcp.ordem_producao op, torka_pec.pesagem_desossa pd
                  WHERE op.id_tabela_pcp = tp.id_tabela_pcp AND pd.id_ordem_producao = op.id_ordem_producao
                    AND EXISTS (SELECT 1 FROM torka_ven.composicao c WHERE c.sequencial_produto = op.sequencial_produto)))
 ORDER BY data, documento
)SQL";

// The items: origin product, destination product and warehouse, where the products differ.
const char* const kItensReclassificacao = R"SQL(
SELECT codigo_produto_origem, codigo_almoxarifado_origem, id_endereco_origem, codigo_produto_destino,
       codigo_almoxarifado_destino, id_endereco_destino, quantidade, peso FROM (
  SELECT po.codigo_produto codigo_produto_origem, le.codigo_almoxarifado codigo_almoxarifado_origem,
         ' ' id_endereco_origem, pi.codigo_produto codigo_produto_destino,
         le.codigo_almoxarifado codigo_almoxarifado_destino, ' ' id_endereco_destino,
         COUNT(*) quantidade, SUM(le.peso) peso
    FROM torka_pcp.ordem_producao op, torka_ven.produto po, torka_pcp.item_tabela_pcp it, torka_ven.produto pi,
         torka_pcp.lote_entrada le
   WHERE :tipo = 'OP' AND op.id_tabela_pcp = :id_reclassificacao AND po.sequencial_produto = op.sequencial_produto
     AND it.id_tabela_pcp = op.id_tabela_pcp AND pi.sequencial_produto = it.sequencial_produto
     AND le.id_tabela_pcp = it.id_tabela_pcp AND le.sequencial_produto = it.sequencial_produto
   GROUP BY po.codigo_produto, pi.codigo_produto, le.codigo_almoxarifado
  UNION ALL
  SELECT TO_CHAR(x.origem), x.codigo_almoxarifado, ' ', TO_CHAR(x.destino), x.codigo_almoxarifado, ' ',
         SUM(x.quantidade), SUM(x.peso)
    FROM (SELECT (SELECT MAX(pp.codigo_material)
                    FROM torka_ven.composicao c, torka_ven.produto pp, torka_mat.item_nota_entrada i
                   WHERE c.sequencial_produto_filho = p.sequencial_produto AND pp.sequencial_produto = c.sequencial_produto
                     AND i.sequencial_nota_entrada = ne.sequencial_nota_entrada
                     AND i.codigo_material = pp.codigo_material) origem,
                 p.codigo_material destino, ir.codigo_almoxarifado,
                 CASE WHEN p.romaneio_composicao = 1
                      THEN (SELECT SUM(c.quantidade) FROM torka_ven.composicao c WHERE c.sequencial_produto = p.sequencial_produto)
                      WHEN NVL(p.controla_quantidade_expedida, 0) = 0 THEN 1
                      WHEN NVL(ir.quantidade, 0) = 0 THEN 1
                      ELSE ir.quantidade END quantidade,
                 ir.peso
            FROM torka_mat.nota_entrada ne, torka_ven.recepcao_produto rp, torka_ven.item_recepcao_produto ir,
                 torka_ven.produto p
           WHERE :tipo = 'NF' AND ne.sequencial_nota_entrada = :id_reclassificacao
             AND rp.codigo_fornecedor = ne.codigo_fornecedor AND rp.nota_entrada = ne.nota_entrada
             AND rp.serie = ne.serie AND ir.id_recepcao_produto = rp.id_recepcao_produto
             AND p.sequencial_produto = ir.sequencial_produto) x
   WHERE x.origem IS NOT NULL
   GROUP BY x.origem, x.destino, x.codigo_almoxarifado
  UNION ALL
  SELECT pl.codigo_produto, ipl.codigo_almoxarifado, ' ', pe.codigo_produto, ipl.codigo_almoxarifado, ' ',
         COUNT(*), SUM(ipl.peso)
    FROM torka_ven.pedido pd, torka_ven.item_pedido ip, torka_ven.item_pedido_lote ipl, torka_ven.produto pl,
         torka_ven.conta_corrente_produto cc, torka_ven.produto pe
   WHERE :tipo = 'FAT' AND pd.sequencial_romaneio = :id_reclassificacao
     AND ip.sequencial_pedido = pd.sequencial_pedido AND ipl.sequencial_item_pedido = ip.sequencial_item_pedido
     AND pl.sequencial_produto = ipl.sequencial_produto AND cc.seq_conta_corrente = ipl.seq_conta_corrente_entrada
     AND pe.sequencial_produto = cc.sequencial_produto
   GROUP BY pl.codigo_produto, pe.codigo_produto, ipl.codigo_almoxarifado
  UNION ALL
  SELECT TO_CHAR(pf.codigo_material), pf.codigo_almoxarifado, ' ', po.codigo_produto, pf.codigo_almoxarifado, ' ',
         COUNT(*), SUM(pd.peso)
    FROM torka_pcp.ordem_producao op, torka_ven.produto po, torka_ven.composicao c, torka_ven.produto pf,
         torka_pec.pesagem_desossa pd
   WHERE :tipo = 'EP' AND op.id_tabela_pcp = :id_reclassificacao AND po.sequencial_produto = op.sequencial_produto
     AND c.sequencial_produto = op.sequencial_produto AND pf.sequencial_produto = c.sequencial_produto_filho
     AND pd.id_ordem_producao = op.id_ordem_producao
     AND EXISTS (SELECT 1 FROM torka_ven.conta_corrente_produto cc, torka_ven.tipo_movimento tm
                  WHERE cc.id_pesagem_desossa = pd.id_pesagem_desossa AND cc.sequencial_produto = pf.sequencial_produto
                    AND cc.operacao = 'S' AND cc.quantidade > 0 AND cc.quantidade_peso > 0
                    AND tm.id_tipo_movimento = cc.id_tipo_movimento AND tm.classificacao = 'R'
                    AND cc.documento = op.id_tabela_pcp)
   GROUP BY pf.codigo_material, po.codigo_produto, pf.codigo_almoxarifado
) WHERE codigo_produto_origem <> codigo_produto_destino
 ORDER BY codigo_produto_origem, codigo_produto_destino
)SQL";

// The current row as the dataset-to-JSON converter writes it: one pair per column, its
// name in lower case; texts as strings, numbers as numbers, a date-time as
// "yyyy-mm-dd hh:nn:ss", a date as "yyyy-mm-dd", an empty date or number as null.
json::ObjetoJson linhaJson(db::Query& q)
{
    json::ObjetoJson objeto;
    for (int i = 0; i < q.FieldCount(); ++i) {
        const db::Field& f = q.Fields(i);
        const QString nome = f.FieldName().toLower();
        switch (f.DataType()) {
        case db::FieldType::Integer:
        case db::FieldType::Float:
        case db::FieldType::Currency:
            objeto.Add(nome, f.IsNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(f.AsFloat()));
            break;
        case db::FieldType::Date:
            objeto.Add(nome, f.IsNull() ? QJsonValue(QJsonValue::Null)
                                        : QJsonValue(f.AsDateTime().toQDateTime().toString(QStringLiteral("yyyy-MM-dd"))));
            break;
        case db::FieldType::DateTime:
        case db::FieldType::Time:
            objeto.Add(nome, f.IsNull() ? QJsonValue(QJsonValue::Null)
                                        : QJsonValue(f.AsDateTime().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
            break;
        default:
            objeto.Add(nome, QJsonValue(f.AsString()));
        }
    }
    return objeto;
}

void abre(db::Query& q, const char* sql, double id, const QString& tipo)
{
    q.SQL().SetText(QString::fromUtf8(sql));
    q.ParamByName(QStringLiteral("id_reclassificacao")).SetAsFloat(id);
    q.ParamByName(QStringLiteral("tipo")).SetAsString(tipo);
    q.Open();
}

} // namespace

QByteArray TReclassificacao::Documento(const QString& AId_Reclassificacao, const QString& AOperacao,
                                       const QString& ATipoReclassificacao)
{
    bool numero = false;
    double id = AId_Reclassificacao.trimmed().toDouble(&numero);
    if (!numero)
        id = 0;
    db::Query q(QStringLiteral("Data_Base"));
    abre(q, kCabecalhoReclassificacao, id, ATipoReclassificacao);
    if (q.IsEmpty())
        return {};
    json::ObjetoJson dados = linhaJson(q);
    q.Close();
    abre(q, kItensReclassificacao, id, ATipoReclassificacao);
    if (q.IsEmpty())
        throw Exception(QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: ") + AId_Reclassificacao);
    std::vector<json::ValorJson> itens;
    for (; !q.Eof(); q.Next())
        itens.push_back(json::ValorJson::Objeto(linhaJson(q)));
    dados.Add(QStringLiteral("itens"), json::ValorJson::Lista(std::move(itens)));
    json::ObjetoJson documento;
    documento.Add(QStringLiteral("documento"), QJsonValue(QStringLiteral("Reclassificacao")));
    documento.Add(QStringLiteral("operacao"), QJsonValue(TValderonCheckoutConn::RetornaOperacao(AOperacao)));
    documento.Add(QStringLiteral("id_integracao"), QJsonValue(id));
    documento.Add(QStringLiteral("dados"), json::ValorJson::Objeto(dados));
    return documento.Texto();
}

QString TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                               const QString& ATipoReclassificacao, const QString& AJsonRetorno)
{
    try {
        TConexao conexao;
        if (PreparaConexao)
            PreparaConexao(conexao);
        if (!conexao.RecursoHabilitado(kApi, kRecurso))
            return QStringLiteral("OK");
        const QByteArray documento = Documento(AId_Reclassificacao, AOperacao, ATipoReclassificacao);
        if (documento.isEmpty())
            return QStringLiteral("OK");
        int status = 0;
        return conexao.RequestJson(kApi, QStringLiteral("I"), conexao.RetornaNomeServico(kApi, kRecurso), AId_Reclassificacao,
                                   documento, status, AOperacao, AJsonRetorno);
    } catch (const Exception& erro) {
        return erro.Message();
    } catch (const std::exception& erro) {
        return QString::fromUtf8(erro.what());
    }
}

} // namespace torka::integrations::checkout
