// The move of the label transfer: the four statements by (source, target) database, the
// refresh of the items, the reception consistency and the control rows, in one transaction.
#include "core/label_transfer/TransferenciaEtiquetas.h"
#include "core/label_transfer/SqlEtiquetas.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QDateTime>

#include <set>

namespace torka::integrations {

using etiquetas::Consulta;

namespace {

// The copy of a box into the other database: a new id there, the destination item, the
// box's own data, and the links to this database's movements cleared.
const char* const kCopiaCaixa =
    "    INSERT INTO torka_ven.item_pedido_lote{D} (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso,\n"
    "      numero_caixa, data_producao, sequencial_produto, sequencial_conta_corrente, quantidade,\n"
    "      data_movimentacao, peso_embalagem, data_devolucao, id_item_recepcao_produto, distribuido,\n"
    "      id_item_saida_produto, conta_corrente_cancelada, liberado, id_lote_validade, usuario_criacao,\n"
    "      id_item_prateleira, codigo_almoxarifado)\n"
    "    SELECT torka_ven.sq_item_pedido_lote.NEXTVAL{D}, :seq_item_pedido_destino, l.id_lote, l.peso,\n"
    "      l.numero_caixa, l.data_producao, l.sequencial_produto, NULL, l.quantidade,\n"
    "      l.data_movimentacao, l.peso_embalagem, NULL, NULL, l.distribuido,\n"
    "      NULL, NULL, 1, l.id_lote_validade, USER,\n"
    "      l.id_item_prateleira, l.codigo_almoxarifado\n"
    "    FROM torka_ven.item_pedido_lote{O} l WHERE l.id_item_pedido_lote = :id_item_pedido_lote;\n"
    "    DELETE FROM torka_ven.item_pedido_lote{O} WHERE id_item_pedido_lote = :id_item_pedido_lote;\n";

QString link(BasePedido base) { return base == BasePedido::Local ? QString() : QStringLiteral("@MASTER"); }

// The move of one box (:id_item_pedido_lote to :seq_item_pedido_destino). A move that uses
// the link switches the replication mode on around it, on each database it writes, and off
// again also when it fails.
QString comandoMovimento(BasePedido origem, BasePedido destino)
{
    if (origem == destino) {
        const QString l = link(origem);
        const QString mover = QStringLiteral("    UPDATE torka_ven.item_pedido_lote%1 SET sequencial_item_pedido = :seq_item_pedido_destino\n"
                                             "    WHERE id_item_pedido_lote = :id_item_pedido_lote;\n"
                                             "    torka_ven.pkg_item_pedido_lote.atualiza_consist_item_recepcao%1(:id_item_pedido_lote);\n")
                                  .arg(l);
        if (origem == BasePedido::Local)
            return QStringLiteral("BEGIN\n") + mover + QStringLiteral("END;");
        return QStringLiteral("BEGIN\n  BEGIN\n    TORKA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;\n") + mover +
               QStringLiteral("    TORKA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n"
                              "  EXCEPTION WHEN OTHERS THEN\n"
                              "    TORKA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n"
                              "    RAISE;\n  END;\nEND;");
    }
    QString copia = QString::fromLatin1(kCopiaCaixa);
    copia.replace(QLatin1String("{D}"), link(destino)).replace(QLatin1String("{O}"), link(origem));
    return QStringLiteral("BEGIN\n  BEGIN\n"
                          "    TORKA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
                          "    TORKA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;\n") +
           copia +
           QStringLiteral("    TORKA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                          "    TORKA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n"
                          "  EXCEPTION WHEN OTHERS THEN\n"
                          "    TORKA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                          "    TORKA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n"
                          "    RAISE;\n  END;\nEND;");
}

// The box as it stands now in the source database, when it still hangs on the source order.
std::optional<CaixaExpedida> caixaNaOrigem(const Transferencia& t, double idCaixa)
{
    auto q = Consulta(QStringLiteral("SELECT l.numero_caixa, l.sequencial_item_pedido, l.sequencial_produto\n"
                                     "FROM torka_ven.item_pedido_lote{L} l, torka_ven.item_pedido{L} i\n"
                                     "WHERE l.sequencial_item_pedido = i.sequencial_item_pedido\n"
                                     "AND l.id_item_pedido_lote = :id AND i.sequencial_pedido = :pedido"),
                      t.baseOrigem);
    q->ParamByName(QStringLiteral("id")).SetAsFloat(idCaixa);
    q->ParamByName(QStringLiteral("pedido")).SetAsFloat(t.pedidoOrigem);
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    CaixaExpedida c;
    c.idItemPedidoLote = idCaixa;
    c.numeroCaixa = q->FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString();
    c.sequencialItemPedido = q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).AsFloat();
    c.produtoExpedido = q->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).AsFloat();
    return c;
}

// The target item for a box's product: an item of that product, or of a product that has it
// in its composition, one or two levels down.
std::optional<double> itemDestino(const Transferencia& t, double produtoExpedido)
{
    const QString restricao = QStringLiteral("AND ((:sequencial_item_pedido = 0) or (ip.sequencial_item_pedido = :sequencial_item_pedido))\n");
    auto q = Consulta(QStringLiteral("SELECT ip.sequencial_item_pedido FROM torka_ven.item_pedido{L} ip\n"
                                     "WHERE ip.sequencial_pedido = :sequencial_pedido\n"
                                     "AND ip.sequencial_produto = :sequencial_produto_expedido\n") +
                          restricao +
                          QStringLiteral("UNION\n"
                                         "SELECT ip.sequencial_item_pedido FROM torka_ven.item_pedido{L} ip, torka_ven.composicao{L} c\n"
                                         "WHERE ip.sequencial_pedido = :sequencial_pedido\n"
                                         "AND c.sequencial_produto = ip.sequencial_produto\n"
                                         "AND c.sequencial_produto_filho = :sequencial_produto_expedido\n") +
                          restricao +
                          QStringLiteral("UNION\n"
                                         "SELECT ip.sequencial_item_pedido FROM torka_ven.item_pedido{L} ip,\n"
                                         "  torka_ven.composicao{L} c, torka_ven.composicao{L} c2\n"
                                         "WHERE ip.sequencial_pedido = :sequencial_pedido\n"
                                         "AND c.sequencial_produto = ip.sequencial_produto\n"
                                         "AND c2.sequencial_produto = c.sequencial_produto_filho\n"
                                         "AND c2.sequencial_produto_filho = :sequencial_produto_expedido\n") +
                          restricao + QStringLiteral("ORDER BY 1"),
                      t.baseDestino);
    q->ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(t.pedidoDestino);
    q->ParamByName(QStringLiteral("sequencial_produto_expedido")).SetAsFloat(produtoExpedido);
    q->ParamByName(QStringLiteral("sequencial_item_pedido")).SetAsFloat(t.itemDestino);
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    return q->Fields(0).AsFloat();
}

void executa(const QString& sql, BasePedido base, const std::function<void(db::Query&)>& parametros)
{
    auto q = Consulta(sql, base);
    parametros(*q);
    q->ExecSQL();
}

void limpaConsistencia(const Transferencia& t, const QString& numeroCaixa)
{
    executa(QStringLiteral("DELETE FROM torka_ven.consistencia_item_recepcao c\n"
                           "WHERE c.numero_caixa = :numero_caixa AND c.sequencial_pedido = :pedido\n"
                           "AND EXISTS (SELECT 1 FROM torka_ven.pedido p, torka_ven.categoria_pedido cp\n"
                           "  WHERE p.sequencial_categoria_pedido = cp.sequencial_categoria_pedido\n"
                           "  AND p.sequencial_pedido = :pedido AND cp.gera_consistencia_entrada = 1)"),
            BasePedido::Local, [&](db::Query& q) {
                q.ParamByName(QStringLiteral("numero_caixa")).SetAsString(numeroCaixa);
                q.ParamByName(QStringLiteral("pedido")).SetAsFloat(t.pedidoOrigem);
            });
}

void atualizaItem(double item, BasePedido base, bool expedido)
{
    executa(QStringLiteral("BEGIN\n") +
                (expedido ? QStringLiteral("  UPDATE torka_ven.item_pedido{L} SET expedido = 1 WHERE sequencial_item_pedido = :item;\n")
                          : QString()) +
                QStringLiteral("  torka_ven.pkg_item_pedido_lote.atualiza_item_pedido{L}(:item);\nEND;"),
            base, [&](db::Query& q) { q.ParamByName(QStringLiteral("item")).SetAsFloat(item); });
}

// Removes the box's control row that joins the same two orders, in either direction;
// false when it has none.
bool excluirControleEtiqueta(const QString& numeroCaixa, double origem, double destino)
{
    auto q = Consulta(QStringLiteral("SELECT id_controle_etiqueta FROM torka_ven.controle_etiqueta\n"
                                     "WHERE numero_caixa = :numero_caixa\n"
                                     "AND ((sequencial_pedido_origem = :origem AND sequencial_pedido_destino = :destino)\n"
                                     "  OR (sequencial_pedido_origem = :destino AND sequencial_pedido_destino = :origem))\n"
                                     "ORDER BY id_controle_etiqueta"),
                      BasePedido::Local);
    q->ParamByName(QStringLiteral("numero_caixa")).SetAsString(numeroCaixa);
    q->ParamByName(QStringLiteral("origem")).SetAsFloat(origem);
    q->ParamByName(QStringLiteral("destino")).SetAsFloat(destino);
    q->Open();
    if (q->IsEmpty())
        return false;
    const double id = q->Fields(0).AsFloat();
    q->Close();
    executa(QStringLiteral("DELETE FROM torka_ven.controle_etiqueta WHERE id_controle_etiqueta = :id"), BasePedido::Local,
            [&](db::Query& d) { d.ParamByName(QStringLiteral("id")).SetAsFloat(id); });
    return true;
}

void gravaControle(const QString& numeroCaixa, double origem, double destino)
{
    if (excluirControleEtiqueta(numeroCaixa, origem, destino))
        return;
    const double id = ProximoSequencial(QStringLiteral("TORKA_VEN.SQ_CONTROLE_ETIQUETA"));
    executa(QStringLiteral("BEGIN\n"
                           "  INSERT INTO torka_ven.controle_etiqueta (id_controle_etiqueta, numero_caixa,\n"
                           "    sequencial_pedido_origem, sequencial_pedido_destino, data_transferencia, usuario_transferencia)\n"
                           "  VALUES (:id, :numero_caixa, :origem, :destino, :data, USER);\n"
                           "END;"),
            BasePedido::Local, [&](db::Query& q) {
                q.ParamByName(QStringLiteral("id")).SetAsFloat(id);
                q.ParamByName(QStringLiteral("numero_caixa")).SetAsString(numeroCaixa);
                q.ParamByName(QStringLiteral("origem")).SetAsFloat(origem);
                q.ParamByName(QStringLiteral("destino")).SetAsFloat(destino);
                q.ParamByName(QStringLiteral("data")).SetAsDateTime(DateTime::fromQDateTime(QDateTime::currentDateTime()));
            });
}

bool pedidoFaturado(double pedido, BasePedido base)
{
    auto q = Consulta(QStringLiteral("SELECT 1 FROM torka_ven.pedido{L} p\n"
                                     "WHERE p.sequencial_pedido = :pedido AND p.situacao = 'F'"),
                      base);
    q->ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido);
    q->Open();
    return !q->IsEmpty();
}

db::Database& conexao()
{
    db::Database* base = db::Database::Find(QStringLiteral("Data_Base"));
    if (!base)
        throw Exception(QStringLiteral("Conexão Data_Base não encontrada."));
    return *base;
}

} // namespace

QString ResultadoTransferencia::mensagemFaltando() const
{
    if (produtosFaltando.isEmpty())
        return {};
    return QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.\r") +
           produtosFaltando.join(u'\r');
}

ResultadoTransferencia TransferirCaixas(const Transferencia& t)
{
    if (!UsuarioPossuiRole(QString::fromLatin1(kPapelTransferencia)))
        throw Exception(QStringLiteral("Usuário sem permissão para transferir caixas entre pedidos (papel %1).")
                            .arg(QString::fromLatin1(kPapelTransferencia)));
    // A return and an NF-e cancellation move boxes off an order that is invoiced by
    // nature (the returned sale, the note being cancelled); any other move is refused.
    if (!t.devolucaoOuCancelamento && pedidoFaturado(t.pedidoOrigem, t.baseOrigem))
        throw Exception(QStringLiteral("Não é permitido exportar caixas de Pedidos já Faturados!"));

    db::Database& base = conexao();
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    ResultadoTransferencia r;
    try {
        const QString movimento = comandoMovimento(t.baseOrigem, t.baseDestino);
        std::set<double> itensOrigem, itensDestino;
        std::vector<QString> movidas;
        for (const CaixaExpedida& escolhida : t.caixas) {
            // Read again inside the transaction: a box another move took first stays where it is.
            const auto caixa = caixaNaOrigem(t, escolhida.idItemPedidoLote);
            if (!caixa) {
                ++r.jaMovidas;
                continue;
            }
            const auto item = itemDestino(t, caixa->produtoExpedido);
            if (!item) {
                const QString produto = escolhida.produto;
                if (r.produtosFaltando.isEmpty() || r.produtosFaltando.last() != produto)
                    r.produtosFaltando << produto;
                continue;
            }
            auto q = Consulta(movimento, BasePedido::Local);
            q->ParamByName(QStringLiteral("id_item_pedido_lote")).SetAsFloat(caixa->idItemPedidoLote);
            q->ParamByName(QStringLiteral("seq_item_pedido_destino")).SetAsFloat(*item);
            q->ExecSQL();
            itensOrigem.insert(caixa->sequencialItemPedido);
            itensDestino.insert(*item);
            limpaConsistencia(t, caixa->numeroCaixa);
            movidas.push_back(caixa->numeroCaixa);
            ++r.movidas;
            if (t.depoisDeCadaCaixa)
                t.depoisDeCadaCaixa(r.movidas);
        }
        if (r.movidas > 0) {
            if (t.baseOrigem == BasePedido::Local && !t.devolucaoOuCancelamento)
                for (double item : itensOrigem)
                    atualizaItem(item, BasePedido::Local, false);
            for (double item : itensDestino)
                atualizaItem(item, t.baseDestino, true);
        }
        if (r.produtosFaltando.isEmpty())
            for (const QString& caixa : movidas)
                gravaControle(caixa, t.pedidoOrigem, t.pedidoDestino);
        if (propria)
            base.Commit();
    } catch (const db::DatabaseError& e) {
        if (propria && base.InTransaction())
            base.Rollback();
        throw Exception(e.Message());
    } catch (...) {
        if (propria && base.InTransaction())
            base.Rollback();
        throw;
    }
    return r;
}

} // namespace torka::integrations
