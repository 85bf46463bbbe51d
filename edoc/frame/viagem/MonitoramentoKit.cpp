/*
 * Picks the loads that are ready for each outside service, calls the service load by load and logs
 * the outcome. The carrier and trip-monitoring routines share cargasDaChave and abreCargas, which
 * read the loads into memory, and then each applies its own test of invoices and monitoring state;
 * the Safe Trace routine has its own query. The invoice or load numbers must be in
 * TORKA.CLAUSULA_IN before a routine runs, since none of the sending routines fills it. The calls
 * go through function members that the constructor sets and a caller may replace.
 */
#include "edoc/frame/viagem/MonitoramentoKit.h"

#include "core/U_TORKA.h"
#include "edoc/frame/viagem/ComumExpedicao.h"
#include "edoc/frame/viagem/RomaneioDocumentos.h"
#include "integrations/safetrace/U_IntegracaoSafeTrace.h"
#include "integrations/soap/U_IntegracaoMonitoramento.h"
#include "integrations/trip_monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QTextEdit>

#include <exception>

namespace torka::edoc::expedicao {

namespace {

QString erroDe(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The loads of the invoices under key 1 (of the loads themselves under key 14), a transshipment load replaced by its master load:
// their carrier's monitoring, their invoices still pending ("G", or none) and issued ("I"),
// the monitoring state ("P" when none) and the trip's protocol.
QString cargasDaChave(int chave, const char* utiliza)
{
    // The first arg fills %1 with the subquery, whose own %1 has already been replaced by the key,
    // and the second fills %2 with the SQL expression in utiliza, which may use the aliases T and
    // P. The left joins keep a load without carrier or parameters; its UTILIZA becomes 0 and the
    // callers skip it. If loads 20 and 21 are transshipments of master 15, the IN list yields 15
    // once.
    return QStringLiteral(
               "SELECT NVL(%2, 0) UTILIZA, R.SEQUENCIAL_ROMANEIO, NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_ROMANEIO_TRANSBORDO, "
               "(SELECT COUNT(*) FROM TORKA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
               "AND NVL(N.SITUACAO, 'G') = 'G') POSSUI_NOTA_PENDENTES, "
               "(SELECT COUNT(*) FROM TORKA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
               "AND N.SITUACAO = 'I') POSSUI_NOTA_APROVADAS, NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO, "
               "R.PROTOCOLO_ENVIO_MONI "
               "FROM TORKA_VEN.ROMANEIO R LEFT JOIN TORKA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
               "LEFT JOIN TORKA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
               "WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT CASE WHEN NVL(R0.TRANSBORDO_CARGA, 0) = 1 AND R0.SEQUENCIAL_ROMANEIO_MESTRE IS NOT NULL "
               "THEN R0.SEQUENCIAL_ROMANEIO_MESTRE ELSE R0.SEQUENCIAL_ROMANEIO END FROM TORKA_VEN.ROMANEIO R0 "
               "WHERE R0.SEQUENCIAL_ROMANEIO IN (%1)) "
               "ORDER BY R.SEQUENCIAL_ROMANEIO")
        .arg(chave == 14 ? QStringLiteral("SELECT C.NUMERO FROM TORKA.CLAUSULA_IN C WHERE C.CHAVE = 14")
                         : QStringLiteral("SELECT NS.SEQUENCIAL_ROMANEIO FROM TORKA_MAT.NOTA_SAIDA NS WHERE NS.ID_NOTA_FISCAL IN "
                                          "(SELECT C.NUMERO FROM TORKA.CLAUSULA_IN C WHERE C.CHAVE = %1)")
                               .arg(chave))
        .arg(QString::fromLatin1(utiliza));
}

// abreCargas fills this by position, so the order of the fields matters: swapping two of the ints
// would still compile and mix up the counts.
struct Carga {
    double romaneio = 0;
    int utiliza = 0, pendentes = 0, aprovadas = 0, protocolo = 0;
    QString status;
};

// Reads all rows before returning, so the query is gone by the time the slow service calls start
// and cannot be disturbed by what they do to the database. The state is trimmed because the
// callers compare it with single letters, and a null protocol becomes 0.
QList<Carga> abreCargas(const QString& sql)
{
    db::Query q(kBanco);
    q.SQL().SetText(sql);
    q.Open();
    QList<Carga> r;
    for (; !q.Eof(); q.Next())
        r.append({q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).AsFloat(), q.FieldByName(QStringLiteral("UTILIZA")).AsInteger(),
                  q.FieldByName(QStringLiteral("POSSUI_NOTA_PENDENTES")).AsInteger(),
                  q.FieldByName(QStringLiteral("POSSUI_NOTA_APROVADAS")).AsInteger(),
                  q.FieldByName(QStringLiteral("PROTOCOLO_ENVIO_MONI")).IsNull() ? 0
                                                                                   : q.FieldByName(QStringLiteral("PROTOCOLO_ENVIO_MONI")).AsInteger(),
                  q.FieldByName(QStringLiteral("STATUS_MONITORAMENTO")).AsString().trimmed()});
    return r;
}

} // namespace

MonitoramentoKit::MonitoramentoKit()
{
    enviaViagem = [](double romaneio, double empresa, int& resultado, QString& mensagem) {
        QString envio, retorno;
        integrations::soap::EnviaViagemMonitoramento(envio, retorno, resultado, empresa, romaneio, true, mensagem);
    };
    // The service takes the load number as text, so inteiro writes it without decimals: 1234.0
    // becomes "1234".
    cancelaViagem = [](int protocolo, double romaneio, double empresa, int& resultado, QString& mensagem) {
        QString retorno;
        integrations::soap::CancelaViagemMonitoramento(protocolo, inteiro(romaneio), QString(), empresa, retorno, resultado, true, mensagem);
    };
    enviaPedidoSafeTrace = [](QString& mensagem, double romaneio, double empresa) {
        integrations::safetrace::EnviaPedidoSafeTrace(mensagem, 1, empresa, romaneio);
    };
    // The form is used without being shown. FormShow is called by hand after the company and load
    // are set and before the click that sends. The reply is copied out because the form and its
    // memo are destroyed on return.
    integraViagem = [](double romaneio, double empresa) {
        integrations::TF_IntegracaoMonitoramentoViagens form;
        form.vCodigoEmpresa = static_cast<int>(empresa);
        form.vSequencialRomaneio = romaneio;
        form.FormShow();
        form.btn_EnviaClick();
        return RetornoIntegracao{form.vViagemFaturada, form.memoRetorno ? form.memoRetorno->toPlainText() : QString()};
    };
    imprimeModelo = ImprimeModeloSemTela;
}

void MonitoramentoKit::log(const QString& texto, const QColor& cor) const
{
    if (exibirLog)
        exibirLog(texto, cor);
}

void MonitoramentoKit::BtnMonitoramentoClick(bool habilitado)
{
    // A disabled button ends here without asking anything. If no confirma is set, the sending goes
    // ahead without a question.
    if (!habilitado)
        return;
    if (confirma && !confirma(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?")))
        return;
    enviarViagensMonitoramento();
}

void MonitoramentoKit::enviarViagensMonitoramento()
{
    const double empresa = codigoEmpresa ? codigoEmpresa() : 0;
    for (const Carga& c : abreCargas(cargasDaChave(1, "T.UTILIZA_SISTEMA_MONITORAMENTO"))) {
        // A load waits until none of its invoices is pending: with three issued and one still 'G',
        // nothing is sent. State 'P' also covers a load with no state yet, since the query turns
        // null into 'P'.
        if (c.utiliza != 1 || c.pendentes > 0 || c.status != u"P")
            continue;
        // The try is inside the loop, so an exception is logged against its own load and the next
        // one still goes.
        try {
            log(QString());
            log(QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: ") + inteiro(c.romaneio));
            // Starts below zero, so a service that returns without setting it is reported as an
            // error and not as a success.
            int resultado = -1;
            QString mensagem;
            enviaViagem(c.romaneio, empresa, resultado, mensagem);
            if (resultado <= 0) {
                log(QStringLiteral("Erro: ") + mensagem, kVermelho);
            } else {
                log(QStringLiteral("Envio do XML Concluído!"), kVerde);
                log(mensagem, kVerde);
            }
        } catch (const std::exception& e) {
            log(QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + inteiro(c.romaneio) + QStringLiteral(". Erro: ") +
                    erroDe(e),
                kVermelho);
        }
    }
}

void MonitoramentoKit::cancelarViagensMonitoramento()
{
    const double empresa = codigoEmpresa ? codigoEmpresa() : 0;
    for (const Carga& c : abreCargas(cargasDaChave(1, "T.UTILIZA_SISTEMA_MONITORAMENTO"))) {
        // Cancels only a trip in state 'A' or 'M' whose load has no pending and no issued invoice
        // left. If one of two invoices was cancelled and the other is still 'I', aprovadas is 1
        // and the trip stays.
        if (c.utiliza != 1 || c.pendentes > 0 || (c.status != u"A" && c.status != u"M") || c.aprovadas > 0)
            continue;
        try {
            log(QString());
            log(QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."));
            int resultado = -1;
            QString mensagem;
            // The protocol read with the load identifies the trip to cancel; it is 0 when the load
            // has none stored.
            cancelaViagem(c.protocolo, c.romaneio, empresa, resultado, mensagem);
            if (resultado <= 0) {
                log(QStringLiteral("Erro: ") + mensagem, kVermelho);
            } else {
                log(QStringLiteral("Integração Viagem Cancelada! ") + mensagem, kVerde);
                log(mensagem, kVerde);
            }
        } catch (const std::exception& e) {
            log(QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + inteiro(c.romaneio) + QStringLiteral(". Erro: ") +
                    erroDe(e),
                kVermelho);
        }
    }
}

void MonitoramentoKit::enviarRomaneiosSafeTrace()
{
    const double empresa = codigoEmpresa ? codigoEmpresa() : 0;
    db::Query q(kBanco);
    // Works from issued invoices, not from the monitoring state: a load enters when at least one
    // of its invoices under key 1 is 'I' and belongs to a client with ATIVO_SAFE_TRACE 1. DISTINCT
    // sends it once however many such invoices it has. Nothing here records the sending, so
    // another run over the same invoices sends the load again.
    q.SQL().SetText(QStringLiteral(
        "SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO FROM TORKA_MAT.NOTA_SAIDA NS, TORKA_FIN.CLIENTE CL "
        "WHERE CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE AND NS.SITUACAO = 'I' AND NVL(CL.ATIVO_SAFE_TRACE, 0) = 1 "
        "AND NS.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM TORKA.CLAUSULA_IN C WHERE C.CHAVE = 1) ORDER BY NS.SEQUENCIAL_ROMANEIO"));
    q.Open();
    QList<double> cargas;
    for (; !q.Eof(); q.Next())
        cargas << q.Fields(0).AsFloat();
    q.Close();
    for (const double romaneio : cargas) {
        log(QString());
        log(QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: ") + inteiro(romaneio));
        try {
            QString mensagem;
            // This service gives back no result code. Returning without an exception counts as
            // success, and the message is logged only when it has text.
            enviaPedidoSafeTrace(mensagem, romaneio, empresa);
            log(QStringLiteral("Envio do XML Concluído!"), kVerde);
            if (!mensagem.trimmed().isEmpty())
                log(mensagem, kVerde);
        } catch (const std::exception& e) {
            // A failed load is told in the log, and the next load follows.
            log(QStringLiteral("Falha ao enviar o XML da Safe Trace do Romaneio: ") + inteiro(romaneio) + QStringLiteral(". Erro: ") + erroDe(e),
                kVermelho);
        }
    }
}

void MonitoramentoKit::enviarMonitoramentoViagens()
{
    const double empresa = codigoEmpresa ? codigoEmpresa() : 0;
    // The CASE gives null for layouts other than 'T' and 'A', which the query turns into 0, so
    // loads of such companies are read but skipped below.
    QList<Carga> cargas = abreCargas(cargasDaChave(14, "CASE WHEN P.LAYOUT_INTEGRACAO IN ('T', 'A') THEN P.UTILIZA_MONITORAMENTO_VIAGEM END"));
    if (!cargas.isEmpty())
        log(QStringLiteral("Iniciando Integração"));
    for (const Carga& c : cargas) {
        // Unlike the carrier's monitoring, state '0' is accepted here as well as 'P'.
        if (c.utiliza != 1 || c.pendentes > 0 || (c.status != u"P" && c.status != u"0"))
            continue;
        try {
            log(QStringLiteral(" "));
            const RetornoIntegracao r = integraViagem(c.romaneio, empresa);
            if (r.faturada) {
                log(QStringLiteral("Envio da Integração Concluída!"), kVerde);
                log(r.texto, kVerde);
            } else {
                log(QStringLiteral("Erro: ") + r.texto, kVermelho);
            }
        } catch (const std::exception& e) {
            log(QStringLiteral("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: ") + inteiro(c.romaneio) +
                    QStringLiteral(". Erro: ") + erroDe(e),
                kVermelho);
        }
    }
}

void MonitoramentoKit::btnTermoCompromissoClick(const QList<double>& notasMarcadas, const QVariant& idDocumentoTermo)
{
    // This refills key 1 of TORKA.CLAUSULA_IN with the marked invoices once a template is given,
    // so a monitoring routine run afterwards without refilling the key would work on those.
    ImprimeTermoCompromisso(notasMarcadas, idDocumentoTermo, avisa, imprimeModelo);
}

} // namespace torka::edoc::expedicao
