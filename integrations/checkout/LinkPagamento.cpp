#include "integrations/checkout/LinkPagamento.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace torka::integrations::checkout {

namespace {

constexpr qsizetype kLimiteDescricao = 512;

// The weighed quantity, or the ordered one when none was weighed.
#define PESADA "NVL(NULLIF(i.quantidade_peso, 0), i.quantidade)"
#define MEDIDA_KG "NVL(pr.unidade_peso, pr.unidade_medida) = 'KG'"

// Per item: its line of the description and its kilograms for the order's weight.
const char* const kItens =
    "SELECT RPAD(SUBSTR(pr.descricao, 1, 20), 20) || ' - ' ||\n"
    "       TO_CHAR(CASE WHEN i.expedido = 1 AND i.embalagem = 'L' THEN " PESADA "\n"
    "                    WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade * NVL(i.peso_medio_estoque, 0)\n"
    "                    ELSE i.quantidade END, '9G999D000') || '(KG) - ' ||\n"
    "       TO_CHAR(ROUND(CASE WHEN i.expedido = 1 AND i.tipo_unidade_medida = 'U' AND " MEDIDA_KG "\n"
    "                          THEN NVL(NULLIF(i.quantidade_peso, 0), i.quantidade * NVL(i.peso_medio_estoque, 0))\n"
    "                          WHEN i.expedido = 1 AND i.tipo_unidade_medida = 'U'\n"
    "                          THEN NVL(NULLIF(i.quantidade_expedido, 0), i.quantidade)\n"
    "                          WHEN i.expedido = 1 THEN " PESADA "\n"
    "                          WHEN i.tipo_unidade_medida = 'U' AND " MEDIDA_KG "\n"
    "                          THEN i.quantidade * NVL(i.peso_medio_estoque, 0)\n"
    "                          ELSE i.quantidade END * i.valor_unitario, 2), 'L999G999D00') || '|' linha,\n"
    "       CASE WHEN i.expedido = 1 THEN " PESADA "\n"
    "            WHEN i.tipo_unidade_medida = 'U'\n"
    "            THEN i.quantidade * NVL(NULLIF(i.peso_medio_estoque, 0), NVL(pr.peso_liquido, 0))\n"
    "            ELSE i.quantidade END peso\n"
    "  FROM torka_ven.item_pedido i, torka_ven.produto pr\n"
    " WHERE i.sequencial_pedido = :sequencial_pedido AND pr.sequencial_produto = i.sequencial_produto\n"
    " ORDER BY i.sequencial_item_pedido";

#undef PESADA
#undef MEDIDA_KG

QString textoJson(const QString& texto)
{
    const QString a = QString::fromUtf8(QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact));
    return a.mid(1, a.size() - 2);
}

} // namespace

ConteudoLink LeConteudoLink(TValderonCheckoutConn& conexao, double sequencialPedido)
{
    conexao.Conexao();
    ConteudoLink c;
    db::Query q(conexao.Alias());
    q.SQL().SetText(QStringLiteral("SELECT p.numero_pedido,\n"
                                   "       NVL(TORKA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(p.sequencial_pedido), 0) valor\n"
                                   "  FROM torka_ven.pedido p WHERE p.sequencial_pedido = :sequencial_pedido"));
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(sequencialPedido);
    q.Open();
    if (!q.IsEmpty()) {
        c.numeroPedido = q.Fields(0).AsString();
        c.valorTotal = qint64(std::llround(q.Fields(1).AsFloat() * 100));
    }
    q.Close();
    q.SQL().SetText(QString::fromLatin1(kItens));
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(sequencialPedido);
    QStringList linhas;
    double quilos = 0;
    for (q.Open(); !q.Eof(); q.Next()) {
        linhas << q.Fields(0).AsString();
        quilos += q.Fields(1).AsFloat();
    }
    c.peso = qint64(std::llround(quilos * 1000));
    c.descricaoProdutos = linhas.join(u',').replace(QStringLiteral("|,"), QStringLiteral("|")).left(kLimiteDescricao);
    return c;
}

QString CorpoLink(const ConteudoLink& c, bool criacao)
{
    QString corpo = QStringLiteral("{\"Type\":\"Asset\",\"name\":") + textoJson(QStringLiteral("Pedido (") + c.numeroPedido + u')') +
                    QStringLiteral(",\"description\":") + textoJson(c.descricaoProdutos);
    if (criacao)
        corpo += QStringLiteral(",\"showDescription\":\"true\"");
    corpo += QStringLiteral(",\"price\":\"%1\",\"weight\":\"%2\",\"shipping\":{\"type\":\"Free\"},\"SoftDescriptor\":")
                 .arg(c.valorTotal)
                 .arg(c.peso) +
             textoJson(QStringLiteral("Pedido") + c.numeroPedido) + u'}';
    return corpo;
}

void AtualizaPercentualPreAutorizacao(TValderonCheckoutConn& conexao, double sequencialPedido)
{
    conexao.Conexao();
    db::Query q(conexao.Alias());
    q.SQL().SetText(QStringLiteral("BEGIN torka_ven.pkg_pedido.atualiza_perc_pre_autorizacao(:sequencial_pedido); COMMIT; END;"));
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(sequencialPedido);
    q.ExecSQL();
}

} // namespace torka::integrations::checkout
