#include "integrations/safetrace/U_IntegracaoSafeTrace.h"

#include "core/U_TORKA.h"
#include "core/run_claims/RunOwner.h"
#include "integrations/checkout/ValderonCheckoutConn.h"
#include "integrations/console/ConsoleIntegracao.h"
#include "integrations/console/ReservaLinha.h"
#include "integrations/soap/U_IntegracaoMonitoramento.h"
#include "platform/db/Database.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Format.h"
#include "platform/values/Exceptions.h"

#include <QRegularExpression>

#include <atomic>
#include <optional>
#include <utility>

namespace torka::integrations::safetrace {

namespace {

const QString kBase = QStringLiteral("Data_Base");

std::atomic<int> proximaConexao{1};

QString escapa(const QString& texto)
{
    return texto.toHtmlEscaped();
}

void elemento(QString& xml, const char* nome, const QString& valor)
{
    const QString n = QString::fromLatin1(nome);
    xml += valor.isEmpty() ? u'<' + n + QStringLiteral("/>") : u'<' + n + u'>' + escapa(valor) + QStringLiteral("</") + n + u'>';
}

// A list of objects: an element holding one element per object, each holding its
// fields in order; an empty list as an empty element.
void lista(QString& xml, const char* nome, const char* item, const QList<ObjetoSafeTrace>& objetos)
{
    if (objetos.isEmpty()) {
        elemento(xml, nome, QString());
        return;
    }
    xml += u'<' + QString::fromLatin1(nome) + u'>';
    for (const ObjetoSafeTrace& objeto : objetos) {
        xml += u'<' + QString::fromLatin1(item) + u'>';
        for (const CampoSafeTrace& campo : objeto) {
            if (campo.aninhado) {
                xml += u'<' + QString::fromLatin1(campo.nome) + u'>';
                elemento(xml, "inter", campo.valor);
                xml += QStringLiteral("</") + QString::fromLatin1(campo.nome) + u'>';
            } else {
                elemento(xml, campo.nome, campo.valor);
            }
        }
        xml += QStringLiteral("</") + QString::fromLatin1(item) + u'>';
    }
    xml += QStringLiteral("</") + QString::fromLatin1(nome) + u'>';
}

struct Parametros {
    QString url, usuario, senha, destinatario;
    double autoTexto = 0;
    double minutosReserva = 10;
};

// The company's settings, or nothing when the export is off for it.
std::optional<Parametros> leParametros(double empresa)
{
    db::Query q(kBase);
    q.SQL().SetText(QStringLiteral("SELECT integra_safe_trace, url_safe_trace, usuario_safe_trace,\n"
                                   "       destinatario_safe_trace, id_auto_texto_safe_trace, minutos_reserva_safe_trace\n"
                                   "  FROM torka_ven.parametros WHERE codigo_empresa = :codigo_empresa"));
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa);
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("integra_safe_trace")).AsFloat() != 1)
        return std::nullopt;
    auto texto = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); };
    // The password through the secrets' routine: the users' SQL reads it as NULL.
    Parametros p{texto("url_safe_trace"), texto("usuario_safe_trace").trimmed(),
                 db::LeSegredo(QStringLiteral("TORKA_VEN.PARAMETROS"), QStringLiteral("SENHA_SAFE_TRACE"), empresa, kBase).trimmed(),
                 texto("destinatario_safe_trace"), q.FieldByName(QStringLiteral("id_auto_texto_safe_trace")).AsFloat()};
    const db::Field& minutos = q.FieldByName(QStringLiteral("minutos_reserva_safe_trace"));
    if (!minutos.IsNull() && minutos.AsFloat() > 0)
        p.minutosReserva = minutos.AsFloat();
    if (p.url.trimmed().isEmpty())
        throw Exception(QStringLiteral("URL do webservice não está parametrizado!"));
    if (p.usuario.isEmpty())
        throw Exception(QStringLiteral("O Usuário do webservice não está parametrizado!"));
    if (p.senha.isEmpty())
        throw Exception(QStringLiteral("A Senha do webservice não está parametrizado!"));
    if (p.destinatario.trimmed().isEmpty())
        throw Exception(QStringLiteral("O email do destinatário de Notificação em caso de falha de envio/estrutura não está "
                                       "parametrizado!"));
    return p;
}

// The orders of the load of an enrolled company whose client shares its CNPJ root with
// an enrolled client; the order given, or 0 for all.
const char* const kPedidos =
    "SELECT pd.sequencial_pedido, pa.destinatario_safe_trace, e.sif\n"
    "  FROM torka_ven.pedido pd, torka_ven.parametros pa, torka_fis.empresa e, torka_fin.cliente c\n"
    " WHERE pd.sequencial_romaneio = :sequencial_romaneio\n"
    "   AND pd.sequencial_pedido = DECODE(:sequencial_pedido,0,pd.sequencial_pedido,:sequencial_pedido)\n"
    "   AND pa.codigo_empresa = pd.codigo_empresa AND NVL(pa.integra_safe_trace,0) = 1\n"
    "   AND e.codigo_empresa = pd.codigo_empresa\n"
    "   AND c.codigo_cliente = pd.codigo_cliente\n"
    "   AND EXISTS (SELECT 1 FROM torka_fin.cliente ca WHERE NVL(ca.ativo_safe_trace,0) = 1\n"
    "                  AND NVL(ca.cgc_matriz, ca.cgc) = NVL(c.cgc_matriz, c.cgc))\n"
    " ORDER BY pd.sequencial_pedido";

struct PedidoDaCarga {
    double sequencial = 0;
    QString destinatario, sif;
};

QList<PedidoDaCarga> pedidosDaCarga(double romaneio)
{
    db::Query q(kBase);
    q.SQL().SetText(QString::fromLatin1(kPedidos));
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
    q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(0);
    QList<PedidoDaCarga> pedidos;
    for (q.Open(); !q.Eof(); q.Next())
        pedidos.append({q.Fields(0).AsFloat(), q.Fields(1).AsString(), q.Fields(2).AsString()});
    return pedidos;
}

QString numero(double valor) { return QString::number(static_cast<std::int64_t>(valor)); }

// Writes the text to the row keyed by the column's value, inserting it with a new id.
void gravaTexto(const QString& tabela, const QString& chave, double valor, const QString& id, const QString& xml)
{
    db::Query q(kBase);
    q.SQL().SetText(QStringLiteral("UPDATE torka_ven.%1 SET xml_remessa = :xml, data_geracao = SYSDATE, usuario_geracao = USER\n"
                                   " WHERE %2 = :chave").arg(tabela, chave));
    q.ParamByName(QStringLiteral("xml")).SetAsString(xml);
    q.ParamByName(QStringLiteral("chave")).SetAsFloat(valor);
    q.ExecSQL();
    if (q.RowsAffected() > 0)
        return;
    const double novo = ProximoSequencial(QStringLiteral("TORKA_VEN.SQ_") + tabela.toUpper());
    q.SQL().SetText(QStringLiteral("INSERT INTO torka_ven.%1 (%3, %2, xml_remessa, data_geracao, usuario_geracao, situacao,\n"
                                   "  enviado_manual) VALUES (:id, :chave, :xml, SYSDATE, USER, 'P', 0)").arg(tabela, chave, id));
    q.ParamByName(QStringLiteral("id")).SetAsFloat(novo);
    q.ParamByName(QStringLiteral("chave")).SetAsFloat(valor);
    q.ParamByName(QStringLiteral("xml")).SetAsString(xml);
    q.ExecSQL();
}

void GravaXMLSafeTrace(const QString& xml, double pedido, double romaneio)
{
    try {
        gravaTexto(QStringLiteral("safetrace"), QStringLiteral("sequencial_romaneio"), romaneio, QStringLiteral("id_safetrace"), xml);
        gravaTexto(QStringLiteral("safetrace_pedido"), QStringLiteral("sequencial_pedido"), pedido,
                   QStringLiteral("id_safetrace_pedido"), xml);
    } catch (const Exception& erro) {
        throw Exception(QStringLiteral("Erro na gravação do XML de Integração Safe Trace ") + erro.Message());
    }
}

// The sending connection: the main connection's data, the role and NLS set-up and the
// company of "DEFAULT COMPANY".
void preparaConexao(db::Database& base)
{
    PreparaSegundaConexao(base);
    db::Query q(base.DatabaseName());
    q.SQL().SetText(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(StrToFloatDef(base.Params().Values(QStringLiteral("DEFAULT COMPANY")), 1));
    q.ExecSQL();
}

// The document goes as an HTTP POST of text/xml with basic authentication to the
// configured address. This wire form is the project's own: the service has published
// no document of its interface, and the form changes when one is at hand. Only a
// success status with a body counts as delivered: a redirect (never followed, the
// credentials would go along) or an empty answer means the service has not the
// document.
QString ChamaEnvioXMLSafeTrace(const Parametros& p, const QString& xml)
{
    net::HttpRequest pedido;
    pedido.method = "POST";
    pedido.url = p.url.trimmed();
    pedido.contentType = "text/xml; charset=utf-8";
    pedido.body = xml.toUtf8();
    pedido.basicAuth = net::BasicAuth{p.usuario, p.senha};
    try {
        VerificaCredenciaisHttps(pedido.url, QStringLiteral("Safe Trace"));
        db::EngineSession::finishEveryCursor();
        const net::HttpResponse resposta = net::Send(pedido);
        if (resposta.status >= 300 && resposta.status < 400)
            throw Exception(QStringLiteral("HTTP %1: redirecionamento não seguido").arg(resposta.status));
        if (!resposta.IsSuccess())
            throw Exception(QStringLiteral("HTTP %1").arg(resposta.status));
        if (resposta.body.trimmed().isEmpty())
            throw Exception(QStringLiteral("HTTP %1 com resposta vazia").arg(resposta.status));
        return QString::fromUtf8(resposta.body);
    } catch (const Exception& erro) {
        throw Exception(QStringLiteral("Falha na comunicação com o WebService Safe Trace ") + erro.Message());
    }
}

// An opened connection of its own: its statements commit by themselves, apart from
// any transaction of the caller's connection.
std::unique_ptr<db::Database> conexaoPropria()
{
    auto base = checkout::ConexaoPropria(QStringLiteral("SafeTrace_%1").arg(proximaConexao.fetch_add(1)), preparaConexao);
    base->Params().SetValue(QStringLiteral("BLOB SIZE"), QStringLiteral("32768"));
    base->Params().SetValue(QStringLiteral("BLOBS TO CACHE"), QStringLiteral("32768"));
    base->Open();
    return base;
}

// The claim of one run on a load, in the load's row of TORKA_VEN.SAFETRACE (the claim of
// the console's senders): the row inserted with the claim when the load has none yet,
// renewed before each order is sent and given up at the end.
class ReservaCarga {
public:
    ReservaCarga(double romaneio, double minutos)
        : romaneio_(romaneio), linha_({"torka_ven.safetrace", "sequencial_romaneio", "reservado_por", "reservado_em"}, romaneio,
                                      minutos, conexaoPropria)
    {
    }

    bool tomada() const { return linha_.Tomada(); }

    // Whether this run now holds the load.
    bool toma()
    {
        if (linha_.Toma())
            return true;
        try {
            const double id = ProximoSequencial(QStringLiteral("TORKA_VEN.SQ_SAFETRACE"));
            if (linha_.Executa(QStringLiteral(
                    "INSERT INTO torka_ven.safetrace (id_safetrace, sequencial_romaneio, situacao, enviado_manual,\n"
                    "  reservado_por, reservado_em) SELECT :id, :chave, 'P', 0, :dono, SYSDATE FROM dual\n"
                    " WHERE NOT EXISTS (SELECT 1 FROM torka_ven.safetrace WHERE sequencial_romaneio = :chave)"),
                               {{"id", id}}) == 1)
                linha_.Assume();
        } catch (const Exception&) {
            // Another run inserted the row first; any other failure is raised.
            db::Query q(linha_.Conexao().DatabaseName());
            q.SQL().SetText(QStringLiteral("SELECT 1 FROM torka_ven.safetrace WHERE sequencial_romaneio = :romaneio"));
            q.ParamByName(QStringLiteral("romaneio")).SetAsFloat(romaneio_);
            q.Open();
            if (q.IsEmpty())
                throw;
        }
        return linha_.Tomada();
    }

    // Renews the claim before an order is sent; raises when another run took it over.
    void renova()
    {
        if (!linha_.Renova())
            throw Exception(QStringLiteral("O envio do romaneio %1 foi assumido por outra estação.").arg(numero(romaneio_)));
    }

private:
    double romaneio_;
    ReservaLinha linha_;
};

// Whether the order's stored document was already sent.
bool pedidoEnviado(double pedido)
{
    db::Query q(kBase);
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM torka_ven.safetrace_pedido WHERE sequencial_pedido = :pedido AND situacao = 'E'"));
    q.ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido);
    q.Open();
    return !q.IsEmpty();
}

void marcaPedidoEnviado(double pedido)
{
    db::Query q(kBase);
    q.SQL().SetText(QStringLiteral("UPDATE torka_ven.safetrace_pedido SET situacao = 'E' WHERE sequencial_pedido = :pedido"));
    q.ParamByName(QStringLiteral("pedido")).SetAsFloat(pedido);
    q.ExecSQL();
}

// Sends the order's stored documents on a connection of its own; the replies joined by ", ".
QString EnviaXMLSafeTrace(const Parametros& p, double pedido, double romaneio)
{
    auto base = conexaoPropria();
    QStringList textos;
    {
        db::Query q(base->DatabaseName());
        q.SQL().SetText(QStringLiteral("SELECT sp.xml_remessa FROM torka_ven.safetrace_pedido sp, torka_ven.pedido pd, torka_fin.cliente c\n"
                                       " WHERE sp.sequencial_pedido = :sequencial_pedido AND pd.sequencial_pedido = sp.sequencial_pedido\n"
                                       "   AND pd.sequencial_romaneio = :sequencial_romaneio AND c.codigo_cliente = pd.codigo_cliente\n"
                                       "   AND NVL(c.ativo_safe_trace,0) = 1 AND sp.xml_remessa IS NOT NULL"));
        q.ParamByName(QStringLiteral("sequencial_pedido")).SetAsFloat(pedido);
        q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
        for (q.Open(); !q.Eof(); q.Next())
            textos << q.Fields(0).AsString();
    }
    base->Close();
    QStringList respostas;
    for (const QString& texto : textos) {
        // Read as lines and joined again with a line break after each.
        QStringList partes = texto.split(u'\n');
        if (texto.endsWith(u'\n'))
            partes.removeLast();
        QString linhas;
        for (const QString& linha : partes)
            linhas += QString(linha).remove(u'\r') + u'\n';
        respostas << ChamaEnvioXMLSafeTrace(p, linhas);
    }
    return respostas.join(QStringLiteral(", "));
}

void situacaoCarga(double romaneio, bool enviada)
{
    db::Query q(kBase);
    q.SQL().SetText(enviada ? QStringLiteral("UPDATE torka_ven.safetrace SET situacao = 'E', data_envio = SYSDATE, usuario_envio = USER\n"
                                             " WHERE sequencial_romaneio = :sequencial_romaneio")
                            : QStringLiteral("UPDATE torka_ven.safetrace SET situacao = 'P' WHERE sequencial_romaneio = :sequencial_romaneio"));
    q.ParamByName(QStringLiteral("sequencial_romaneio")).SetAsFloat(romaneio);
    q.ExecSQL();
}

void GeraNotificacaoSafeTrace(const QString& destinatario, const QString& detalhe, double empresa, double autoTexto,
                              double romaneio)
{
    try {
        QString remetente, assunto, mensagem;
        Variant processo, chave;
        {
            db::Query q(kBase);
            q.SQL().SetText(QStringLiteral("SELECT pn.remetente_default, pn.id_processo_notificacao, at.assunto, at.mensagem\n"
                                           "  FROM torka.auto_texto at, torka.processo_notificacao pn\n"
                                           " WHERE at.id_auto_texto = :id AND pn.id_processo_notificacao = at.id_processo_notificacao"));
            q.ParamByName(QStringLiteral("id")).SetAsFloat(autoTexto);
            q.Open();
            if (!q.IsEmpty()) {
                remetente = q.Fields(0).AsString();
                processo = q.Fields(1).Value();
                assunto = q.Fields(2).AsString();
                mensagem = q.Fields(3).AsString();
            }
            q.Close();
            q.SQL().SetText(QStringLiteral("SELECT id_safetrace FROM torka_ven.safetrace WHERE sequencial_romaneio = :r"));
            q.ParamByName(QStringLiteral("r")).SetAsFloat(romaneio);
            q.Open();
            if (!q.IsEmpty())
                chave = q.Fields(0).Value();
        }
        if (mensagem.isEmpty())
            mensagem = QStringLiteral("Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.");
        mensagem += detalhe;
        mensagem.replace(QStringLiteral("<SEQUENCIAL_ROMANEIO>"), numero(romaneio), Qt::CaseInsensitive);
        if (assunto.isEmpty())
            assunto = QStringLiteral("Falha envio/estrutura Integração Safe Trace");
        const double id = ProximoSequencial(QStringLiteral("TORKA.SQ_NOTIFICACAO"));
        db::Query q(kBase);
        q.SQL().SetText(QStringLiteral(
            "BEGIN INSERT INTO torka.notificacao (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo,\n"
            "  remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa)\n"
            " VALUES (:id, :processo, TRUNC(SYSDATE), TRIM(USER), 'E', :remetente, :destinatario, :assunto, :mensagem, 0,\n"
            "  'TORKA_VEN.SAFETRACE', :chave, :empresa); COMMIT; END;"));
        q.ParamByName(QStringLiteral("id")).SetAsFloat(id);
        q.ParamByName(QStringLiteral("processo")).SetValue(processo);
        q.ParamByName(QStringLiteral("remetente")).SetAsString(remetente);
        q.ParamByName(QStringLiteral("destinatario")).SetAsString(destinatario);
        q.ParamByName(QStringLiteral("assunto")).SetAsString(assunto);
        q.ParamByName(QStringLiteral("mensagem")).SetAsString(mensagem);
        q.ParamByName(QStringLiteral("chave")).SetValue(chave);
        q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
        q.ExecSQL();
    } catch (const Exception& erro) {
        MessageDlg(QStringLiteral("Erro ao gerar Notificação. Erro: ") + erro.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
}

} // namespace

QString GeraXMLSafeTrace(const PedidoSafeTrace& pedido)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<pedido>");
    elemento(xml, "tipoProteina", pedido.dados.tipoProteina);
    elemento(xml, "numeroPedido", pedido.numeroPedido);
    elemento(xml, "emailRetorno", pedido.emailRetorno);
    elemento(xml, "sifFrigorifico", pedido.sifFrigorifico);
    elemento(xml, "siglaWebService", QStringLiteral("SAFETRACE"));
    lista(xml, "entradas", "entrada", pedido.dados.entradas);
    lista(xml, "caixas", "caixa", pedido.dados.caixas);
    return xml + QStringLiteral("</pedido>");
}

void AdicionaLogSafeTrace(QTextEdit* Log, const QString& Texto, const QColor& Cor)
{
    soap::AdicionaLogMonitoramento(Log, Texto, Cor);
}

void EnviaPedidoSafeTrace(QString& Mensagem, int Modo, double CodigoEmpresa, double SequencialRomaneio)
{
    const std::optional<Parametros> p = leParametros(CodigoEmpresa);
    if (!p)
        return;
    ReservaCarga reserva(SequencialRomaneio, p->minutosReserva);
    if (!reserva.toma())
        throw Exception(QStringLiteral("O romaneio %1 já está sendo enviado ao Safe Trace por outra estação.")
                            .arg(numero(SequencialRomaneio)));
    QString respostas;
    try {
        for (const PedidoDaCarga& pedido : pedidosDaCarga(SequencialRomaneio)) {
            Mensagem.clear();
            respostas.clear();  // a failure's notice tells this order's answer, not the last one's
            // Sent by an earlier run: never sent again.
            if (pedidoEnviado(pedido.sequencial))
                continue;
            reserva.renova();
            const QString xml = GeraXMLSafeTrace(
                {numero(pedido.sequencial), pedido.destinatario, pedido.sif, CarregaDadosSafeTrace(pedido.sequencial)});
            if (Modo != 0)
                GravaXMLSafeTrace(xml, pedido.sequencial, SequencialRomaneio);
            layouts::testPoint("safetrace.antes_envio");
            respostas = EnviaXMLSafeTrace(*p, pedido.sequencial, SequencialRomaneio);
            if (respostas.toUpper().contains(QStringLiteral("FALHA")))
                throw Exception(respostas + QStringLiteral(" Pedido: ") + numero(pedido.sequencial));
            layouts::testPoint("safetrace.apos_envio");
            marcaPedidoEnviado(pedido.sequencial);
            situacaoCarga(SequencialRomaneio, true);
        }
    } catch (const Exception& erro) {
        // Another run took the load over: its state and notices are that run's.
        if (!reserva.tomada())
            throw;
        situacaoCarga(SequencialRomaneio, false);
        GeraNotificacaoSafeTrace(p->destinatario, respostas, CodigoEmpresa, p->autoTexto, SequencialRomaneio);
        throw Exception(QStringLiteral("Falha no envio do XML. Erro: ") + erro.Message());
    }
}

} // namespace torka::integrations::safetrace
