// TF_eDoc_Nativo: the CT-e cancellation by event through the kit and the acceptance of the
// authority's answer.
//
// A CT-e enters a cancellation by its claims (a row of ReservaDocumento against a second
// station, then "A" to "P" only while still "A"), made once the user confirmed. The event goes
// to the authority with no transaction open; the database registration and the cancellation
// columns are then committed together, only when the authority answers 101 or 135; a CT-e
// issued outside the system is cancelled at the authority elsewhere, so its registration is
// committed without any event.
#include "edoc/kit/U_eDoc_Nativo.h"

#include "core/U_TORKA.h"
#include "edoc/server/cancelamento/CancelamentoCTe.h"
#include "edoc/server/cancelamento/CancelamentoNFe.h"
#include "edoc/server/ReservaDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

const QColor kVerdeCTe(Qt::darkGreen), kVermelhoCTe(Qt::red), kPretoCTe(Qt::black);

// Q_CancelamentoCTe: the CT-e as its cancellation reads it.
struct CTeCancelamento {
    bool encontrado = false;
    QString situacao, chave, justificativa, fuso, protocolo, numero;
    Variant dataCancelamento;
};

CTeCancelamento LeCTeCancelamento(double id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.JUSTIFICATIVA_CANCELAMENTO, C.DATA_CANCELAMENTO, C.SITUACAO, "
        "C.CHAVE_ACESSO, C.CNPJ, NVL(C.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_CTE, E.FUSO_HORARIO FUSO, C.NUMERO_PROTOCOLO PROTOCOLO "
        "FROM TORKA_FIS.CTE C LEFT JOIN TORKA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "LEFT JOIN TORKA_MAT.ESTADO E ON E.UF = EMP.UF WHERE C.ID_CTE = :ID_CTE"));
    q.ParamByName(QStringLiteral("ID_CTE")).SetAsFloat(id);
    q.Open();
    CTeCancelamento c;
    if (q.IsEmpty())
        return c;
    auto texto = [&](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); };
    c.encontrado = true;
    c.situacao = texto("SITUACAO");
    c.chave = texto("CHAVE_ACESSO").trimmed();
    c.justificativa = texto("JUSTIFICATIVA_CANCELAMENTO");
    c.fuso = texto("FUSO").trimmed();
    c.protocolo = texto("PROTOCOLO").trimmed();
    c.numero = texto("NUMERO_DOCUMENTO");
    c.dataCancelamento = q.FieldByName(QStringLiteral("DATA_CANCELAMENTO_CTE")).AsVariant();
    return c;
}

bool Aceito(const QString& codigo) { return codigo == QLatin1String("101") || codigo == QLatin1String("135"); }

} // namespace

void TF_eDoc_Nativo::cancelarCTe(double id_cte)
{
    const CTeCancelamento cte = LeCTeCancelamento(id_cte);
    const QString recusa = QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!");
    auto aviso = [](const QString& t) { ui::MessageDlg(t, ui::MsgDlgType::Warning, ui::mbOK); };
    if (!cte.encontrado || cte.situacao != QLatin1String("A")) {
        aviso(recusa);
        return;
    }
    if (passosCancelamento.documentoVinculadoMDFe)
        if (const std::optional<QString> mdfe = passosCancelamento.documentoVinculadoMDFe(id_cte, 0)) {
            aviso(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação ") +
                  QLatin1Char('"') + *mdfe + QLatin1Char('"') + QLatin1Char('!'));
            return;
        }
    if (passosCancelamento.ctePossuiTitulosRecebidos && passosCancelamento.ctePossuiTitulosRecebidos(id_cte)) {
        aviso(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor cancele a "
                             "baixa do Titulo se quiser continuar o Cancelamento!\""));
        return;
    }
    if (!cancelamento.cancelamento_nota)
        return;
    // The claims decide: one on the CT-e against a second station, and its "A" to "P".
    ReservaDocumento reserva(QStringLiteral("CTE"), id_cte, QStringLiteral("CT-e ") + cte.numero);
    if (!TomaDocumento(reserva, [&] { return reservarCTeCancelamento(id_cte); }, recusa, aviso))
        return;
    if (cancelamento.justificativa.trimmed().isEmpty())
        cancelamento.justificativa =
            cte.justificativa.isEmpty() ? QStringLiteral("Erro na Digitação da Nota Fiscal") : cte.justificativa;
    exibirLog(QStringLiteral("Configurando Cancelamento..."), kPretoCTe);
    db::Database& base = ConexaoCancelamento();
    try {
        if (passosCancelamento.documentoEmitidoForaSistemaCTe &&
            passosCancelamento.documentoEmitidoForaSistemaCTe(id_cte) != 0) {
            // Cancelled at the authority elsewhere: the registration is kept.
            db::EmUmaTransacao(base, [&] { passosCancelamento.cancelarCTeBanco(static_cast<int>(id_cte), cte.dataCancelamento); });
            exibirLog(QStringLiteral("CTe emitido fora do sistema: cancelamento registrado."), kVerdeCTe);
            return;
        }
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), kPretoCTe);
        exibirLog(QStringLiteral("Recebendo Retorno..."), kPretoCTe);
        if (passosCancelamento.pontoDeTeste)
            passosCancelamento.pontoDeTeste("kit-cancelamento-evento");
        // The event goes out with no transaction open; an accepted one is recorded with the
        // registration in one short transaction.
        const QString resposta = spdCTe.CancelarCTEvento(cte.chave, cte.protocolo, cancelamento.justificativa,
                                                         edoc_kit::FormataDataHoraXML(cte.fuso, dataServidor()), 1);
        edoc_kit::TRetornoManager r;
        edoc_kit::LeRetornoEvento(resposta, r);
        if (r.situacao != QLatin1String("219") && !Aceito(r.situacao))
            throw Exception(r.descricaoSituacao);
        if (Aceito(r.situacao)) {
            db::EmUmaTransacao(base, [&] {
                reserva.confirmaPosse();
                passosCancelamento.cancelarCTeBanco(static_cast<int>(id_cte), cte.dataCancelamento);
                validaRetornoCancelamentoCTe(r.protocoloCancelamento, r.situacao, r.descricaoSituacao,
                                             cancelamento.justificativa, id_cte, r.dataCancelamento);
            });
            passosCancelamento.setarSituacaoCTeCancelado(id_cte, cte.chave, QStringLiteral("N"), resposta,
                                                         r.dataCancelamento);
        } else {
            exibirLog(QString(), kVermelhoCTe);
            exibirLog(r.descricaoSituacao, kVermelhoCTe);
        }
    } catch (const Exception& e) {
        ui::MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em "
                                      "vermelho no campo \"Progresso\" !"),
                       ui::MsgDlgType::Error, ui::mbOK);
        exibirLog(e.Message(), kVermelhoCTe);
        throw Exception(e.Message());
    }
}

QString TF_eDoc_Nativo::validaRetornoCancelamentoCTe(const QString& p_numero_protocolo, const QString& p_codigo_retorno_sefaz,
                                                     const QString& p_mensagem_cancelamento,
                                                     const QString& p_justificativa_cancelamento, double id_cte,
                                                     const QString& pDataCancelamento)
{
    if (!Aceito(p_codigo_retorno_sefaz))
        throw Exception(p_mensagem_cancelamento);
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  UPDATE torka_fis.cte SET numero_protocolo_cancelamento = :protocolo, justificativa_cancelamento = :justificativa,\n"
        "    usuario_cancelamento = TRIM(USER), situacao = 'C',\n"
        "    data_cancelamento = NVL(TO_DATE(:data, 'dd/MM/YYYY HH24:MI:ss'), data_cancelamento)\n"
        "  WHERE id_cte = :id_cte;\n"
        "END;"));
    q.ParamByName(QStringLiteral("protocolo")).SetValue(Variant(p_numero_protocolo));
    q.ParamByName(QStringLiteral("justificativa")).SetValue(Variant(p_justificativa_cancelamento));
    q.ParamByName(QStringLiteral("data")).SetValue(pDataCancelamento.trimmed().isEmpty() ? Variant()
                                                                                        : Variant(pDataCancelamento));
    q.ParamByName(QStringLiteral("id_cte")).SetAsFloat(id_cte);
    q.ExecSQL();
    exibirLog(QString(), kVerdeCTe);
    exibirLog(p_mensagem_cancelamento, kVerdeCTe);
    return p_codigo_retorno_sefaz;
}

} // namespace torka::edoc
