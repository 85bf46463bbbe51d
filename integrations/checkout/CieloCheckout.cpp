#include "integrations/checkout/CieloCheckout.h"

#include "core/U_TORKA.h"
#include "integrations/checkout/LinkPagamento.h"
#include "integrations/console/LeituraJson.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <optional>

namespace torka::integrations::checkout {

namespace {

const char* const kRetornoVazio = "Retorno da API vazio. Por favor verifique.";
const char* const kFalhaToken = "Falha ao gerar novo token.";
constexpr int kHorasVigencia = 360;

struct Codigo {
    int codigo;
    const char* textos[4];
};
const Codigo kStatus[] = {
    {1, {"PENDENTE", "PENDING"}},
    {2, {"PAGO", "PAID"}},
    {3, {"NEGADO", "DENIED"}},
    {4, {"EXPIRADO", "EXPIRED"}},
    {5, {"CANCELADO", "CANCELED", "ANULADO", "VOIDED"}},
    {6, {"NÃO FINALIZADO", "NOT FINISHED"}},
    {7, {"AUTORIZADO", "AUTHORIZED"}},
    {8, {"CHARGEBACK"}},
};

// What a payment query records for a code: the card situation and the history operation.
struct EventoPagamento {
    int codigo;
    const char* cartaoSituacao;
    const char* operacao;
};
const EventoPagamento kEventosOrderNumber[] = {
    {2, "A", "F"}, {7, "A", "F"}, {3, "R", "C"}, {4, "C", "C"}, {5, "C", "C"}, {8, "C", "C"},
};
// By link id the order's own situation follows the card's.
struct EventoLink {
    int codigo;
    const char* situacao;
    const char* cartaoSituacao;
    const char* operacao;
};
const EventoLink kEventosLink[] = {
    {2, "A", "A", "P"}, {7, "A", "A", "P"}, {3, "C", "R", "C"}, {4, "C", "C", "C"}, {5, "C", "C", "C"}, {8, "C", "C", "C"},
};

// A refused capture: the status and what the message says of it.
struct CapturaRecusada {
    int status;
    const char* texto;
};
const CapturaRecusada kCapturasRecusadas[] = {
    {1, "Transação em processamento"},  {6, "Transação em processamento"},
    {3, "Transação não autorizada"},    {4, "Transação expirada"},
    {5, "Transação cancelada pelo logista"}, {8, "Transação cancelada pelo cliente"},
};

qint64 centavos(double valor) { return qint64(std::llround(valor * 100)); }

// The reply as an object; an empty one, or one that is not a JSON object (a proxy's
// page, a cut body), fails before anything of it is recorded.
QJsonObject objetoDe(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        throw Exception(QString::fromUtf8(kRetornoVazio));
    QString motivo;
    const auto objeto = LeObjetoJson(texto, &motivo);
    if (!objeto)
        throw Exception(QStringLiteral("Retorno da API inválido: ") + motivo);
    return *objeto;
}

// A moment of the service (ISO 8601), read as UTC and kept as a plain date-time.
Variant momentoDe(const QJsonValue& valor)
{
    QDateTime lido = QDateTime::fromString(valor.toString(), Qt::ISODateWithMs);
    if (!lido.isValid())
        return Variant();
    lido = lido.toUTC();
    return Variant(DateTime::fromQDateTime(QDateTime(lido.date(), lido.time())));
}

qint64 inteiroDe(const QJsonValue& valor)
{
    return valor.isString() ? valor.toString().trimmed().toLongLong() : qint64(valor.toDouble());
}

void executaSql(TValderonCheckoutConn& c, const QString& sql, const std::function<void(db::Query&)>& parametros)
{
    c.Conexao();
    db::Query q(c.Alias());
    q.SQL().SetText(sql);
    parametros(q);
    q.ExecSQL();
}

struct LinhaHistorico {
    double pedido = 0;
    QString operacao;
    Variant dataEvento;
    Variant vigencia;
    Variant valor;
    int status = 0;
    QString bandeira, codigoAutorizacao, link;
};

void insereHistorico(TValderonCheckoutConn& c, const LinhaHistorico& h)
{
    db::Query seq(c.Alias());
    seq.SQL().SetText(QStringLiteral("SELECT torka_ven.sq_historico_transacao_cartao.NEXTVAL FROM DUAL"));
    seq.Open();
    const double id = seq.Fields(0).AsFloat();
    seq.Close();
    executaSql(c,
            QStringLiteral("INSERT INTO torka_ven.historico_transacao_cartao (id_historico_transacao_cartao,\n"
                           "  sequencial_pedido, operacao, data, data_evento, vigencia_autorizacao, valor, status,\n"
                           "  bandeira, codigo_autorizacao, link_preautorizacao)\n"
                           "VALUES (:id, :pedido, :operacao, :data, :data_evento, :vigencia, :valor, :status,\n"
                           "  :bandeira, :codigo_autorizacao, :link)"),
            [&](db::Query& q) {
                q.ParamByName(QStringLiteral("id")).SetAsFloat(id);
                q.ParamByName(QStringLiteral("pedido")).SetAsFloat(h.pedido);
                q.ParamByName(QStringLiteral("operacao")).SetAsString(h.operacao);
                q.ParamByName(QStringLiteral("data")).SetAsDateTime(c.Agora());
                q.ParamByName(QStringLiteral("data_evento")).SetValue(h.dataEvento);
                q.ParamByName(QStringLiteral("vigencia")).SetValue(h.vigencia);
                q.ParamByName(QStringLiteral("valor")).SetValue(h.valor);
                q.ParamByName(QStringLiteral("status")).SetAsInteger(h.status);
                q.ParamByName(QStringLiteral("bandeira")).SetAsString(h.bandeira);
                q.ParamByName(QStringLiteral("codigo_autorizacao")).SetAsString(h.codigoAutorizacao);
                q.ParamByName(QStringLiteral("link")).SetAsString(h.link);
            });
}

void liberaReserva(TValderonCheckoutConn& c, double pedido)
{
    executaSql(c, QStringLiteral("DELETE FROM torka_ven.transacao_cartao_em_curso WHERE sequencial_pedido = :pedido"),
            [&](db::Query& q) { q.ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido); });
}

// A payment query read the transaction's state: a capture or void held for want of its
// answer is free again (a link's claim belongs to the call that holds it).
void liberaReservaTransacao(TValderonCheckoutConn& c, double pedido)
{
    executaSql(c, QStringLiteral("DELETE FROM torka_ven.transacao_cartao_em_curso\n"
                                 " WHERE sequencial_pedido = :pedido AND operacao IN ('V', 'C')"),
            [&](db::Query& q) { q.ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido); });
}

// Runs the writes as one unit on the module's connection.
void emUmaTransacao(TValderonCheckoutConn& c, const std::function<void()>& escritas)
{
    db::Database& base = c.Conexao();
    base.StartTransaction();
    try {
        escritas();
        base.Commit();
    } catch (...) {
        base.Rollback();
        throw;
    }
}

} // namespace

int RetornaStatusTransacao(const QString& status)
{
    QString maiusculo = status;
    for (QChar& ch : maiusculo)
        if (ch.unicode() < 128)
            ch = ch.toUpper();
    for (const Codigo& c : kStatus)
        for (const char* texto : c.textos)
            if (texto && maiusculo == QString::fromUtf8(texto))
                return c.codigo;
    return 0;
}

struct TCieloCheckout::Pedido {
    double sequencial = 0;
    QString idLink, orderNumberLink, situacao, cartaoSituacao, idApi;
    int tipoIntegracao = 0;
    qint64 valorEnviado = 0;   // whole cents
    qint64 valorTotalNota = 0; // whole cents
    bool capturada = false;    // a capture is recorded in the history
};

namespace {

std::optional<TCieloCheckout::Pedido> lePedido(TValderonCheckoutConn& c, double sequencial)
{
    c.Conexao();
    db::Query q(c.Alias());
    q.SQL().SetText(QStringLiteral(
        "SELECT p.sequencial_pedido, p.id_link, p.order_number_link, p.situacao, p.cartao_situacao,\n"
        "       e.tipo_integracao_api, e.id_integracao_api,\n"
        "       NVL((SELECT h.valor FROM torka_ven.historico_transacao_cartao h\n"
        "             WHERE h.sequencial_pedido = p.sequencial_pedido\n"
        "               AND h.id_historico_transacao_cartao = (SELECT MAX(u.id_historico_transacao_cartao)\n"
        "                     FROM torka_ven.historico_transacao_cartao u\n"
        "                    WHERE u.sequencial_pedido = p.sequencial_pedido)), 0) valor_enviado,\n"
        "       (SELECT COUNT(*) FROM torka_ven.historico_transacao_cartao h\n"
        "         WHERE h.sequencial_pedido = p.sequencial_pedido AND h.operacao = 'V') capturas,\n"
        "       (SELECT SUM(t.valor) FROM torka_fin.relacionamento_titulo_receber r, torka_fin.titulo_receber t\n"
        "         WHERE r.sequencial_pedido = p.sequencial_pedido\n"
        "           AND t.sequencial_titulo_receber = r.sequencial_titulo_receber) valor_titulos\n"
        "  FROM torka_ven.pedido p, torka_fin.especie_cobranca e\n"
        " WHERE p.sequencial_pedido = :sequencial_pedido\n"
        "   AND e.id_especie_cobranca = p.id_especie_cobranca"));
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(sequencial);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    auto texto = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); };
    TCieloCheckout::Pedido p;
    p.sequencial = q.FieldByName(QStringLiteral("sequencial_pedido")).AsFloat();
    p.idLink = texto("id_link").trimmed();
    p.orderNumberLink = texto("order_number_link").trimmed();
    p.situacao = texto("situacao");
    p.cartaoSituacao = texto("cartao_situacao");
    p.tipoIntegracao = q.FieldByName(QStringLiteral("tipo_integracao_api")).AsInteger();
    p.idApi = texto("id_integracao_api");
    p.valorEnviado = centavos(q.FieldByName(QStringLiteral("valor_enviado")).AsFloat());
    const db::Field& titulos = q.FieldByName(QStringLiteral("valor_titulos"));
    p.valorTotalNota = titulos.IsNull() ? p.valorEnviado : centavos(titulos.AsFloat());
    p.capturada = q.FieldByName(QStringLiteral("capturas")).AsInteger() > 0;
    return p;
}

} // namespace

// One operation of the table below: its resource, method, path parameter, own checks,
// reply handling and, for a capture or void, the letter of its claim.
struct TCieloCheckout::Operacao {
    const char* recurso;
    const char* metodo;
    std::function<QString(const Pedido&)> parametro;
    std::function<QString(const Pedido&)> checagem;  // the failure's message, empty when it passes
    std::function<void(TValderonCheckoutConn&, const Pedido&, const QString&)> tratamento;
    QChar reserva;  // empty: no money moves
    bool verificaVigencia = false;  // a 404 without a body stands for an expired link once the pre-authorisation lapsed
    // The body, when not the empty object (a link's creation or update), and whether the
    // call is a link's creation or update, claimed only while it runs.
    std::function<QString(TValderonCheckoutConn&, const Pedido&)> corpo;
    bool link = false;
};

namespace {

QString checaOrderNumber(const TCieloCheckout::Pedido& p)
{
    return p.orderNumberLink.isEmpty() ? QStringLiteral("Order Number Link não gerado para o pedido, Verifique.")
                                       : QString();
}

QString checaValores(const TCieloCheckout::Pedido& p)
{
    if (p.valorTotalNota > p.valorEnviado)
        return QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de "
                              "Crédito, Verifique.");
    return QString();
}

QString caminhoTransacao(const TCieloCheckout::Pedido& p, const char* acao)
{
    QString caminho = p.orderNumberLink + QString::fromLatin1(acao);
    if (p.valorTotalNota != p.valorEnviado)
        caminho += QStringLiteral("?amount=") + QString::number(p.valorTotalNota);
    return caminho;
}

void gravaRetornoPagamentoOrderNumber(TValderonCheckoutConn& c, const TCieloCheckout::Pedido& p, const QString& reply)
{
    const QJsonObject raiz = objetoDe(reply);
    const QJsonArray itens = raiz.value(QStringLiteral("cart")).toObject().value(QStringLiteral("items")).toArray();
    const qint64 precoUnitario = itens.isEmpty() ? 0 : inteiroDe(itens.first().toObject().value(QStringLiteral("unitPrice")));
    const QJsonObject pagamento = raiz.value(QStringLiteral("payment")).toObject();
    const int codigo = RetornaStatusTransacao(pagamento.value(QStringLiteral("status")).toString());
    const EventoPagamento* evento = nullptr;
    for (const EventoPagamento& e : kEventosOrderNumber)
        if (e.codigo == codigo)
            evento = &e;
    const Variant fim = momentoDe(pagamento.value(QStringLiteral("finishedDate")));
    emUmaTransacao(c, [&] {
        if (evento) {
            executaSql(c,
                    QStringLiteral("UPDATE torka_ven.pedido SET cartao_situacao = :cartao_situacao\n"
                                   " WHERE sequencial_pedido = :pedido\n"
                                   "   AND (cartao_situacao IS NULL OR cartao_situacao <> :cartao_situacao)"),
                    [&](db::Query& q) {
                        q.ParamByName(QStringLiteral("cartao_situacao")).SetAsString(QString::fromLatin1(evento->cartaoSituacao));
                        q.ParamByName(QStringLiteral("pedido")).SetAsFloat(p.sequencial);
                    });
            LinhaHistorico h;
            h.pedido = p.sequencial;
            h.operacao = QString::fromLatin1(evento->operacao);
            h.dataEvento = momentoDe(pagamento.value(QStringLiteral("createdDate")));
            if (!fim.isNull())
                h.vigencia = Variant(DateTime::fromQDateTime(fim.AsDateTime().toQDateTime().addSecs(qint64(kHorasVigencia) * 3600)));
            h.valor = Variant(double(precoUnitario) / 100);
            h.status = codigo;
            h.bandeira = pagamento.value(QStringLiteral("brand")).toString();
            h.codigoAutorizacao = pagamento.value(QStringLiteral("authorizationCode")).toString();
            insereHistorico(c, h);
        }
        // The service has told the transaction's state: a capture or void whose answer
        // never came is no longer held.
        liberaReservaTransacao(c, p.sequencial);
    });
}

void gravaRetornoTransacao(TValderonCheckoutConn& c, const TCieloCheckout::Pedido& p, const QString& reply,
                           bool captura)
{
    if (reply.trimmed().isEmpty()) {
        liberaReserva(c, p.sequencial);  // the service answered: nothing moved on this order
        throw Exception(QString::fromUtf8(kRetornoVazio));
    }
    // An unreadable reply keeps the claim: only a payment query tells whether the money moved.
    const QJsonObject raiz = objetoDe(reply);
    if (!raiz.value(QStringLiteral("status")).isDouble() && !raiz.value(QStringLiteral("status")).isString())
        throw Exception(QStringLiteral("Retorno da API sem o status da transação."));
    const int status = int(inteiroDe(raiz.value(QStringLiteral("status"))));
    if (captura)
        for (const CapturaRecusada& r : kCapturasRecusadas)
            if (r.status == status) {
                liberaReserva(c, p.sequencial);
                throw Exception(QStringLiteral("Erro ao capturar a transação: ") + QString::fromUtf8(r.texto));
            }
    emUmaTransacao(c, [&] {
        if (status >= 1 && status <= 8) {
            executaSql(c,
                    QStringLiteral("UPDATE torka_ven.pedido SET cartao_situacao = :cartao_situacao\n"
                                   " WHERE sequencial_pedido = :pedido"),
                    [&](db::Query& q) {
                        q.ParamByName(QStringLiteral("cartao_situacao")).SetAsString(captura ? QStringLiteral("A") : QStringLiteral("C"));
                        q.ParamByName(QStringLiteral("pedido")).SetAsFloat(p.sequencial);
                    });
            LinhaHistorico h;
            h.pedido = p.sequencial;
            h.operacao = captura ? QStringLiteral("V") : QStringLiteral("C");
            h.dataEvento = Variant(c.Agora());
            h.valor = Variant(double(p.valorTotalNota) / 100);
            h.status = status;
            insereHistorico(c, h);
        }
        liberaReserva(c, p.sequencial);
    });
}

QString checaLink(const TCieloCheckout::Pedido& p)
{
    return p.idLink.isEmpty() ? QStringLiteral("ID Link Checkout Cielo não localizado, Verifique.") : QString();
}

void executaBloco(TValderonCheckoutConn& c, const QString& bloco, double pedido)
{
    executaSql(c, bloco, [&](db::Query& q) { q.ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido); });
}

// The link's reply: a query records the link as pending payment ("E", "P", status 1)
// and queues its notification; a deletion clears the link ("C", status 5).
void gravaRetornoLink(TValderonCheckoutConn& c, const TCieloCheckout::Pedido& p, const QString& reply, bool exclusao)
{
    LinhaHistorico h;
    h.pedido = p.sequencial;
    h.dataEvento = Variant(c.Agora());
    QString id, url;
    if (exclusao) {
        h.operacao = QStringLiteral("C");
        h.status = 5;
    } else {
        const QJsonObject raiz = objetoDe(reply);
        id = raiz.value(QStringLiteral("id")).toString().trimmed();
        url = raiz.value(QStringLiteral("shortUrl")).toString();
        // Another operation's reply holds no link: the stored one stays.
        if (id.isEmpty())
            throw Exception(QStringLiteral("Retorno da API sem o id do link."));
        const Variant expira = momentoDe(raiz.value(QStringLiteral("expirationDate")));
        h.vigencia = expira.isNull()
                         ? Variant(DateTime::fromQDateTime(c.Agora().toQDateTime().addSecs(qint64(kHorasVigencia) * 3600)))
                         : expira;
        h.valor = Variant(double(inteiroDe(raiz.value(QStringLiteral("price")))) / 100);
        h.operacao = QStringLiteral("A");
        h.status = 1;
        h.link = url;
    }
    emUmaTransacao(c, [&] {
        executaSql(c,
                   exclusao ? QStringLiteral("UPDATE torka_ven.pedido SET id_link = NULL, url_link = NULL, cartao_situacao = 'C'\n"
                                             " WHERE sequencial_pedido = :pedido")
                            : QStringLiteral("UPDATE torka_ven.pedido SET id_link = :id, url_link = :url, situacao = 'E',\n"
                                             "       cartao_situacao = 'P' WHERE sequencial_pedido = :pedido"),
                   [&](db::Query& q) {
                       if (!exclusao) {
                           q.ParamByName(QStringLiteral("id")).SetAsString(id);
                           q.ParamByName(QStringLiteral("url")).SetAsString(url);
                       }
                       q.ParamByName(QStringLiteral("pedido")).SetAsFloat(p.sequencial);
                   });
        insereHistorico(c, h);
        if (!exclusao)
            executaBloco(c, QStringLiteral("BEGIN TORKA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:pedido); END;"), p.sequencial);
    });
}

// The payments of a link: its first order's payment, recorded for the final codes with the
// session's replication mode on; the mode is switched off again whatever happened.
void gravaRetornoPagamentoLink(TValderonCheckoutConn& c, const TCieloCheckout::Pedido& p, const QString& reply)
{
    const QJsonArray pedidos = objetoDe(reply).value(QStringLiteral("orders")).toArray();
    if (pedidos.isEmpty())
        return;
    const QJsonObject primeiro = pedidos.first().toObject();
    const QString orderNumber = primeiro.value(QStringLiteral("orderNumber")).toString();
    const QJsonObject pagamento = primeiro.value(QStringLiteral("payment")).toObject();
    const int codigo = RetornaStatusTransacao(pagamento.value(QStringLiteral("status")).toString());
    const EventoLink* evento = nullptr;
    for (const EventoLink& e : kEventosLink)
        if (e.codigo == codigo)
            evento = &e;
    if (!evento)
        return;
    LinhaHistorico h;
    h.pedido = p.sequencial;
    h.operacao = QString::fromLatin1(evento->operacao);
    h.dataEvento = momentoDe(pagamento.value(QStringLiteral("createdDate")));
    h.vigencia = Variant(DateTime::fromQDateTime(c.Agora().toQDateTime().addSecs(qint64(kHorasVigencia) * 3600)));
    h.valor = Variant(double(inteiroDe(pagamento.value(QStringLiteral("price")))) / 100);
    h.status = codigo;
    const auto semParametros = [](db::Query&) {};
    executaSql(c, QStringLiteral("BEGIN TORKA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"), semParametros);
    auto desliga = [&] { executaSql(c, QStringLiteral("BEGIN TORKA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"), semParametros); };
    try {
        emUmaTransacao(c, [&] {
            executaSql(c,
                       QStringLiteral("UPDATE torka_ven.pedido SET order_number_link = NVL(:order_number, order_number_link),\n"
                                      "       situacao = :situacao, cartao_situacao = :cartao_situacao, data_alteracao = :agora\n"
                                      " WHERE sequencial_pedido = :pedido"),
                       [&](db::Query& q) {
                           q.ParamByName(QStringLiteral("order_number")).SetAsString(orderNumber);
                           q.ParamByName(QStringLiteral("situacao")).SetAsString(QString::fromLatin1(evento->situacao));
                           q.ParamByName(QStringLiteral("cartao_situacao")).SetAsString(QString::fromLatin1(evento->cartaoSituacao));
                           q.ParamByName(QStringLiteral("agora")).SetAsDateTime(c.Agora());
                           q.ParamByName(QStringLiteral("pedido")).SetAsFloat(p.sequencial);
                       });
            insereHistorico(c, h);
        });
    } catch (...) {
        desliga();
        throw;
    }
    desliga();
}

// Whether the order's latest link still holds a valid pre-authorisation: its latest
// validity, or else the delivery date, not before now.
bool preAutorizacaoVigente(TValderonCheckoutConn& c, double pedido)
{
    c.Conexao();
    db::Query q(c.Alias());
    q.SQL().SetText(QStringLiteral("SELECT NVL(MAX(h.vigencia_autorizacao), p.data_entrega) vigencia\n"
                                   "  FROM torka_ven.pedido p, torka_ven.historico_transacao_cartao h\n"
                                   " WHERE p.sequencial_pedido = :pedido AND h.sequencial_pedido = p.sequencial_pedido\n"
                                   "   AND h.operacao = 'A'\n"
                                   " GROUP BY p.data_entrega"));
    q.ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido);
    q.Open();
    return !q.IsEmpty() && !q.Fields(0).IsNull() && !(q.Fields(0).AsDateTime() < c.Agora());
}

// A live link (any but a cancelled one) keeps a second from going to the client.
QString checaSemLinkVivo(const TCieloCheckout::Pedido& p)
{
    return !p.idLink.isEmpty() && p.cartaoSituacao != u"C"
               ? QStringLiteral("O pedido já possui Link de Pagamento Checkout Cielo, Verifique.")
               : QString();
}

const TCieloCheckout::Operacao kCriacaoLink{
    "CriarLinkPagamento", "I", [](const TCieloCheckout::Pedido&) { return QString(); }, checaSemLinkVivo,
    [](TValderonCheckoutConn& c, const TCieloCheckout::Pedido& p, const QString& r) { gravaRetornoLink(c, p, r, false); },
    QChar(), false,
    [](TValderonCheckoutConn& c, const TCieloCheckout::Pedido& p) { return CorpoLink(LeConteudoLink(c, p.sequencial), true); },
    true};

const TCieloCheckout::Operacao kAtualizacaoLink{
    "AtualizarLinkPagamento", "U", [](const TCieloCheckout::Pedido& p) { return p.idLink; }, checaLink,
    [](TValderonCheckoutConn& c, const TCieloCheckout::Pedido& p, const QString& r) { gravaRetornoLink(c, p, r, false); },
    QChar(), false,
    [](TValderonCheckoutConn& c, const TCieloCheckout::Pedido& p) { return CorpoLink(LeConteudoLink(c, p.sequencial), false); },
    true};

const TCieloCheckout::Operacao kConsultaLink{
    "ConsultarLinkPagamento", "G", [](const TCieloCheckout::Pedido& p) { return p.idLink; }, checaLink,
    [](TValderonCheckoutConn& c, const TCieloCheckout::Pedido& p, const QString& r) { gravaRetornoLink(c, p, r, false); },
    QChar()};

const TCieloCheckout::Operacao kExclusaoLink{
    "ExcluirLinkPagamento", "D", [](const TCieloCheckout::Pedido& p) { return p.idLink; }, checaLink,
    [](TValderonCheckoutConn& c, const TCieloCheckout::Pedido& p, const QString& r) { gravaRetornoLink(c, p, r, true); },
    QChar()};

const TCieloCheckout::Operacao kPagamentoLink{
    "ConsultarPagamentoIDLink", "G", [](const TCieloCheckout::Pedido& p) { return p.idLink + QStringLiteral("/payments"); },
    checaLink, gravaRetornoPagamentoLink, QChar(), true};

const TCieloCheckout::Operacao kConsultaOrderNumber{
    "ConsultarPagamentoCheckoutOrderNumber", "G",
    [](const TCieloCheckout::Pedido& p) { return p.orderNumberLink; }, checaOrderNumber,
    gravaRetornoPagamentoOrderNumber, QChar()};

const TCieloCheckout::Operacao kCaptura{
    "CapturarTransacao", "U", [](const TCieloCheckout::Pedido& p) { return caminhoTransacao(p, "/capture"); },
    [](const TCieloCheckout::Pedido& p) {
        QString m = checaOrderNumber(p);
        if (m.isEmpty() && p.capturada)
            m = QStringLiteral("A Transação já foi capturada no sistema Cielo, Verifique.");
        return m.isEmpty() ? checaValores(p) : m;
    },
    [](TValderonCheckoutConn& c, const TCieloCheckout::Pedido& p, const QString& r) { gravaRetornoTransacao(c, p, r, true); },
    u'V'};

const TCieloCheckout::Operacao kCancelamento{
    "CancelarTransacao", "U", [](const TCieloCheckout::Pedido& p) { return caminhoTransacao(p, "/void"); },
    [](const TCieloCheckout::Pedido& p) {
        QString m = checaOrderNumber(p);
        if (m.isEmpty() && p.cartaoSituacao == u"C")
            m = QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique.");
        return m.isEmpty() ? checaValores(p) : m;
    },
    [](TValderonCheckoutConn& c, const TCieloCheckout::Pedido& p, const QString& r) { gravaRetornoTransacao(c, p, r, false); },
    u'C'};

// Claims the order's transaction (or its link, 'L') for this call: refused without the
// integration right and while another call holds it.
void reserva(TValderonCheckoutConn& c, double pedido, QChar letra)
{
    if (!UsuarioPossuiRole(QStringLiteral("TORKA_INTEGRACAO")))
        throw letra == u'L' ? Exception(QStringLiteral("Usuário sem permissão para enviar links de pagamento do Checkout Cielo."))
                            : Exception(QStringLiteral("Usuário sem permissão para capturar ou cancelar transações de cartão."));
    try {
        executaSql(c,
                QStringLiteral("INSERT INTO torka_ven.transacao_cartao_em_curso (sequencial_pedido, operacao, data, usuario)\n"
                               "VALUES (:pedido, :operacao, :data, USER)"),
                [&](db::Query& q) {
                    q.ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido);
                    q.ParamByName(QStringLiteral("operacao")).SetAsString(QString(letra));
                    q.ParamByName(QStringLiteral("data")).SetAsDateTime(c.Agora());
                });
    } catch (const std::exception&) {
        if (letra == u'L')
            throw Exception(QStringLiteral("Já existe um envio ao Checkout Cielo do pedido em andamento, Verifique."));
        throw Exception(QStringLiteral("Já existe uma captura ou cancelamento da transação do pedido em andamento; "
                                       "consulte o pagamento antes de repetir."));
    }
}

} // namespace

QString TCieloCheckout::CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa(AIdPedido, AJsonRetorno, kCriacaoLink);
}

QString TCieloCheckout::AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa(AIdPedido, AJsonRetorno, kAtualizacaoLink);
}

QString TCieloCheckout::ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa(AIdPedido, AJsonRetorno, kConsultaLink);
}

QString TCieloCheckout::ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa(AIdPedido, AJsonRetorno, kExclusaoLink);
}

QString TCieloCheckout::ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa(AIdPedido, AJsonRetorno, kPagamentoLink);
}

QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa(AIdPedido, AJsonRetorno, kConsultaOrderNumber);
}

QString TCieloCheckout::CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa(AIdPedido, AJsonRetorno, kCaptura);
}

QString TCieloCheckout::CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno)
{
    return executa(AIdPedido, AJsonRetorno, kCancelamento);
}

void TCieloCheckout::validaToken(TValderonCheckoutConn& conexao, const QString& idApi, const QString& idPedido)
{
    conexao.Conexao();
    db::Query q(conexao.Alias());
    q.SQL().SetText(QStringLiteral("SELECT validade_token FROM torka_mat.integracao_api WHERE id_integracao_api = :id"));
    q.ParamByName(QStringLiteral("id")).SetAsFloat(idApi.toDouble());
    q.Open();
    const db::Field& validade = q.Fields(0);
    if (!q.IsEmpty() && !validade.IsNull() && conexao.Agora() < validade.AsDateTime())
        return;
    q.Close();
    try {
        TValderonCheckoutConn gerador;
        if (PreparaConexao)
            PreparaConexao(gerador);
        if (!gerador.RecursoHabilitado(idApi, QStringLiteral("Token")))
            throw Exception(QStringLiteral("Falha ao gerar o Token de Autenticação."));
        int status = 0;
        QString reply;
        const QString r = gerador.RequestJson(idApi, QStringLiteral("I"), gerador.RetornaNomeServico(idApi, QStringLiteral("Token")),
                                              QStringLiteral("Token"), idPedido, QJsonObject(), QString(), status, reply,
                                              QStringLiteral("I"), TAutenticacao::BASIC, false, true);
        if (r != u"OK" || status < 200 || status > 299)
            throw Exception(QStringLiteral("Falha ao gerar o Token de Autenticação."));
        const QJsonObject token = LeObjetoJson(reply).value_or(QJsonObject());
        const QString acesso = token.value(QStringLiteral("access_token")).toString();
        if (acesso.isEmpty())
            throw Exception(QStringLiteral("Falha ao gerar o Token de Autenticação."));
        const qint64 segundos = inteiroDe(token.value(QStringLiteral("expires_in")));
        executaSql(conexao,
                QStringLiteral("UPDATE torka_mat.integracao_api SET token = :token, validade_token = :validade\n"
                               " WHERE id_integracao_api = :id"),
                [&](db::Query& u) {
                    u.ParamByName(QStringLiteral("token")).SetAsString(acesso);
                    u.ParamByName(QStringLiteral("validade")).SetAsDateTime(
                        DateTime::fromQDateTime(conexao.Agora().toQDateTime().addSecs(segundos)));
                    u.ParamByName(QStringLiteral("id")).SetAsFloat(idApi.toDouble());
                });
    } catch (const std::exception&) {
        throw Exception(QString::fromUtf8(kFalhaToken));
    }
}

QString TCieloCheckout::executa(const QString& AIdPedido, QString& AJsonRetorno, const Operacao& operacao)
{
    AJsonRetorno.clear();
    TValderonCheckoutConn conexao;
    if (PreparaConexao)
        PreparaConexao(conexao);
    bool reservado = false;
    std::optional<Pedido> pedido;
    try {
        bool numero = false;
        const double sequencial = AIdPedido.trimmed().toDouble(&numero);
        const bool criacao = operacao.link && *operacao.metodo == 'I';
        if (criacao && !AIdPedido.isEmpty() && AIdPedido != u"0")
            AtualizaPercentualPreAutorizacao(conexao, numero ? sequencial : 0);
        pedido = lePedido(conexao, numero ? sequencial : 0);
        if (!pedido)
            return QStringLiteral("Pedido não foi encontrado, Verifique.");
        if (pedido->tipoIntegracao != 1)
            return QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
        if (const QString m = operacao.checagem(*pedido); !m.isEmpty())
            return m;
        const QString recurso = QString::fromLatin1(operacao.recurso);
        if (conexao.RecursoHabilitado(pedido->idApi, recurso)) {
            validaToken(conexao, pedido->idApi, AIdPedido);
            const QString servico = conexao.RetornaNomeServico(pedido->idApi, recurso);
            if (!operacao.reserva.isNull() || operacao.link) {
                reserva(conexao, pedido->sequencial, operacao.link ? QChar(u'L') : operacao.reserva);
                reservado = true;
                // Read again under the claim: another workstation may have finished this
                // order's transaction (or sent its link) since the first reading.
                pedido = lePedido(conexao, pedido->sequencial);
                if (const QString m = pedido ? operacao.checagem(*pedido) : QStringLiteral("Pedido não foi encontrado, Verifique.");
                    !m.isEmpty())
                    throw Exception(m);
            }
            int status = 0;
            const QString metodo = QString::fromLatin1(operacao.metodo);
            const QString corpo = operacao.corpo ? operacao.corpo(conexao, *pedido) : QStringLiteral("{}");
            const QString r = conexao.RequestJsonTexto(pedido->idApi, metodo, servico, recurso, AIdPedido, corpo,
                                                       operacao.parametro(*pedido), status, AJsonRetorno, metodo,
                                                       TAutenticacao::OAUTH2, operacao.verificaVigencia,
                                                       !operacao.verificaVigencia || preAutorizacaoVigente(conexao, pedido->sequencial));
            if (r != u"OK") {
                // A capture or void that may have reached the service keeps its claim: only
                // a payment query tells whether the money moved. A link's never does.
                if (reservado && (operacao.link || !conexao.EnvioIncerto()))
                    liberaReserva(conexao, pedido->sequencial);
                reservado = false;
                return r;
            }
        }
        // From here a capture's or void's reply handling records the answer and frees the
        // claim; a link's claim goes once its answer is recorded or has failed.
        if (!operacao.link)
            reservado = false;
        operacao.tratamento(conexao, *pedido, AJsonRetorno);
        if (reservado)
            liberaReserva(conexao, pedido->sequencial);
        return QStringLiteral("OK");
    } catch (const std::exception& erro) {
        if (reservado && pedido) {
            try {
                liberaReserva(conexao, pedido->sequencial);
            } catch (const std::exception&) {
            }
        }
        const Exception* propria = dynamic_cast<const Exception*>(&erro);
        return propria ? propria->Message() : QString::fromUtf8(erro.what());
    }
}

} // namespace torka::integrations::checkout
