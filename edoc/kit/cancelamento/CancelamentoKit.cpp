// TF_eDoc_Nativo: the "Cancela" button, the NF-e and NFC-e cancellation by event through the
// kit, and the cancellation recorded on the note; the defaults of the cancellation's steps.
//
// A note enters a cancellation by its claims (a row of ReservaDocumento against another
// station's resolve or cancellation, then "A" to "P" only while still "A", committed at once),
// made only once the user confirmed, so two users cancelling it at once cancel it once and an
// unconfirmed run leaves it "A". The event and the consult go to the authority with no
// transaction open; the database side and the state "C" are then committed together in one
// short transaction, and only when the authority's outcome is a cancellation; otherwise
// nothing is written and the note stays "P" for resolve.
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/cancelamento/PassosCancelamentoKit.h"
#include "edoc/kit/nfe/RetornoNFeKit.h"

#include "core/U_TORKA.h"
#include "edoc/server/cancelamento/CancelamentoCTe.h"
#include "edoc/server/cancelamento/CancelamentoNFe.h"
#include "edoc/server/cte/ArquivosCTe.h"
#include "edoc/server/nfce/CuponsNFCe.h"
#include "edoc/server/ReservaDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace torka::edoc {

namespace {

const QColor kVerde(Qt::darkGreen), kVermelho(Qt::red), kPreto(Qt::black);

void Aviso(const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); }

// Q_cancelamento: the note as its cancellation reads it.
struct NotaCancelamento {
    bool encontrada = false;
    QString chave, situacao, justificativa, protocolo, fuso, numero;
    Variant dataCancelamento;
    double idCupom = 0;
    int empresa = 0;
};

NotaCancelamento LeNotaCancelamento(double id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT N.CHAVE_ACESSO, N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.SITUACAO, N.JUSTIFICATIVA_CANCELAMENTO, "
        "N.DATA_EMISSAO, NVL(N.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE, "
        "NVL(N.NUMERO_PROTOCOLO, N.PROTOCOLO) NUMERO_PROTOCOLO, E.FUSO_HORARIO, N.ESPECIE, N.CODIGO_EMPRESA, "
        "(SELECT MAX(C.ID_CUPOM) FROM TORKA_PDV.CUPOM C WHERE C.CHAVE_ACESSO = N.CHAVE_ACESSO) ID_CUPOM "
        "FROM TORKA_NFE.NOTA_FISCAL N LEFT JOIN TORKA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "LEFT JOIN TORKA_MAT.ESTADO E ON E.UF = EMP.UF WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal"));
    q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(id);
    q.Open();
    NotaCancelamento n;
    if (q.IsEmpty())
        return n;
    auto texto = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString(); };
    n.encontrada = true;
    n.chave = texto("CHAVE_ACESSO").trimmed();
    n.situacao = texto("SITUACAO");
    n.numero = texto("NUMERO_DOCUMENTO");
    n.justificativa = texto("JUSTIFICATIVA_CANCELAMENTO");
    n.protocolo = texto("NUMERO_PROTOCOLO").trimmed();
    n.fuso = texto("FUSO_HORARIO").trimmed();
    n.dataCancelamento = q.FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE")).AsVariant();
    n.idCupom = q.FieldByName(QStringLiteral("ID_CUPOM")).AsFloat();
    n.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    return n;
}

// The event file the kit leaves for a key; only a key of 44 digits names a file.
QString ArquivoEvento(const QString& pasta, const QString& chave)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d{44}$"));
    if (!digitos.match(chave).hasMatch())
        return {};
    QFile f(QDir(pasta).filePath(chave + QStringLiteral("-caneve.xml")));
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The outcome read from the event reply itself (its infEvento), when the consult failed.
edoc_kit::TRetornoManager OutcomeDoEvento(const QString& resposta, double id)
{
    const QString inf = edoc_kit::ExtraiValorTag(resposta, QStringLiteral("<infEvento"), QStringLiteral("</infEvento>"));
    auto tag = [&](const char* nome) {
        const QString n = QString::fromLatin1(nome);
        return edoc_kit::ExtraiValorTag(inf, QLatin1Char('<') + n, QStringLiteral("</") + n + QLatin1Char('>'));
    };
    edoc_kit::TRetornoManager r;
    r.id_documento = static_cast<qint64>(id);
    r.protocoloCancelamento = tag("nProt");
    r.codigoRetorno = tag("cStat");
    r.situacao = edoc_kit::SituacaoPorCStat(r.codigoRetorno.toInt());
    r.descricaoRetorno = tag("xMotivo");
    const QString registro = tag("dhRegEvento");
    r.dataCancelamento = registro.isEmpty() ? QString() : edoc_kit::ConverteDataHoraXML(registro);
    return r;
}

} // namespace

void LigaPassosCancelamentoKit(TF_eDoc_Nativo& tela)
{
    TF_eDoc_Nativo* t = &tela;
    auto naoLigado = [t](const char* passo) {
        t->exibirLog(QStringLiteral("%1: passo não conectado nesta versão.").arg(QString::fromLatin1(passo)), Qt::black);
    };
    PassosCancelamentoKit& p = tela.passosCancelamento;
    p.faturamentoRomaneio = [] {};
    p.cancelarFacade = [naoLigado] { naoLigado("cancelarFacade"); };
    // The package's registration with the dialog's values; it leaves a note already
    // registered alone, so the second call of a run changes nothing.
    p.cancelarNFeBanco = [t](int id, const Variant& data) {
        TF_eDoc_Nativo::EstadoCancelamentoKit& c = t->cancelamento;
        if (c.justificativa.trimmed().isEmpty()) {
            const QString daNota = LeNotaCancelamento(id).justificativa;
            c.justificativa = daNota.isEmpty() ? QStringLiteral("Erro na Digitação da Nota Fiscal") : daNota;
        }
        auto positivo = [](int v) { return v < 1 ? Variant() : Variant(static_cast<double>(v)); };
        ExecutaCancelarNfe(id, c.reimprime, c.justificativa, data, c.motivo, positivo(c.id_recepcao_produto),
                           positivo(c.sequencial_pedido_destino));
    };
    p.cancelarCTeBanco = [](int id, const Variant& data) { CancelarCTeNoBanco(id, data); };
    // In the cancellation's own transaction, so a refused event leaves the coupon as it was.
    p.cancelarCupomBanco = [](const QString& data, const QString& justificativa, const QString& usuario, double cupom) {
        if (cupom > 0)
            setarCupomCancelado(cupom, data, justificativa, usuario, QStringLiteral("Data_Base"));
    };
    p.documentoVinculadoMDFe = [](double id_cte, double id_nota) { return cteVinculadoMDFe(id_cte, id_nota); };
    p.ctePossuiTitulosRecebidos = [](double id_cte) { return possuiTituloRecebido(id_cte); };
    p.documentoEmitidoForaSistemaCTe = [](double id_cte) { return documentoEmitidoForaSistema(id_cte); };
    p.montarRetornoDocumento = [](edoc_kit::TRetornoManager& r, double id) {
        r = montarRetornoDocumento(r, static_cast<qint64>(id));
    };
    p.cancelarFaturamentoSupplier = [naoLigado](double) { naoLigado("cancelarFaturamentoSupplier"); };
    p.setarSituacaoCTeCancelado = [naoLigado](double, const QString&, const QString&, const QString&, const QString&) {
        naoLigado("setarSituacaoCTeCancelado");
    };
    tela.tela->btnCancela->OnClick = [t](QObject*) { t->btnCancelaClick(); };
}

void TF_eDoc_Nativo::btnCancelaClick()
{
    if (passosCancelamento.faturamentoRomaneio)
        passosCancelamento.faturamentoRomaneio();
    if (passosCancelamento.cancelarFacade)
        passosCancelamento.cancelarFacade();
}

void TF_eDoc_Nativo::cancelarNFe(double id_nota_fiscal)
{
    const NotaCancelamento nota = LeNotaCancelamento(id_nota_fiscal);
    const QString recusa =
        QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!");
    if (!nota.encontrada || nota.situacao != QLatin1String("A")) {
        Aviso(recusa);
        return;
    }
    if (passosCancelamento.documentoVinculadoMDFe)
        if (const std::optional<QString> mdfe = passosCancelamento.documentoVinculadoMDFe(0, id_nota_fiscal)) {
            Aviso(QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a "
                                 "situação ") +
                  QLatin1Char('"') + *mdfe + QLatin1Char('"') + QLatin1Char('!'));
            return;
        }
    // Unconfirmed, nothing is claimed: the note stays "A".
    if (!cancelamento.cancelamento_nota)
        return;
    if (FIs_NFCe && !spdNFCe)
        throw Exception(QStringLiteral("O componente de NFC-e não foi configurado."));
    // The claims decide: one on the note against a second station, and for an NF-e its
    // "A" to "P"; a note another run took meanwhile is refused here.
    ReservaDocumento reserva(QStringLiteral("NFE"), id_nota_fiscal,
                             (FIs_NFCe ? QStringLiteral("NFC-e ") : QStringLiteral("NF-e ")) + nota.numero);
    if (!TomaDocumento(reserva, [&] { return FIs_NFCe || reservarNFeCancelamento(id_nota_fiscal); }, recusa, Aviso))
        return;
    if (cancelamento.justificativa.trimmed().isEmpty())
        cancelamento.justificativa =
            nota.justificativa.isEmpty() ? QStringLiteral("Erro na Digitação da Nota Fiscal") : nota.justificativa;
    edoc_kit::TspdNFe& componente = FIs_NFCe ? static_cast<edoc_kit::TspdNFe&>(*spdNFCe) : spdNFe;
    exibirLog(QStringLiteral("Configurando Cancelamento..."), kPreto);
    try {
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), kPreto);
        exibirLog(QStringLiteral("Recebendo Retorno..."), kPreto);
        const QDateTime agora = dataServidor();
        const QString dataHora = edoc_kit::FormataDataHoraXML(QString(), agora);
        if (passosCancelamento.pontoDeTeste)
            passosCancelamento.pontoDeTeste("kit-cancelamento-evento");
        const QString resposta =
            FIs_NFCe ? spdNFCe->CancelarNF(nota.chave, nota.protocolo, cancelamento.justificativa, dataHora, 1, nota.fuso,
                                           QStringLiteral("1"))
                     : spdNFe.CancelarNFeEvento(nota.chave, nota.protocolo, cancelamento.justificativa, dataHora, 1,
                                                nota.fuso, QStringLiteral("1"));
        edoc_kit::TRetornoManager evento;
        edoc_kit::LeRetornoEvento(resposta, evento);
        edoc_kit::TRetornoManager resultado;
        try {
            edoc_kit::LeRetornoDocumento(componente.ConsultarNF(nota.chave), resultado);
            passosCancelamento.montarRetornoDocumento(resultado, id_nota_fiscal);
        } catch (const Exception&) {
            if (!resposta.contains(QLatin1String("135")))
                throw;
            resultado = OutcomeDoEvento(resposta, id_nota_fiscal);
        }
        const QString xmlEvento = ArquivoEvento(componente.DiretorioXmlDestinatario, nota.chave);
        if (resultado.situacao == QLatin1String("C")) {
            // The coupon's side, the note's registration and the state "C" committed together.
            db::EmUmaTransacao(ConexaoCancelamento(), [&] {
                reserva.confirmaPosse();
                if (FIs_NFCe)
                    passosCancelamento.cancelarCupomBanco(agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                                          cancelamento.justificativa, RetornaUsuario(), nota.idCupom);
                setarSituacaoNFeCancelada(id_nota_fiscal, resultado.protocoloCancelamento, resultado.dataCancelamento,
                                          xmlEvento);
            });
            passosCancelamento.cancelarFaturamentoSupplier(id_nota_fiscal);
            exibirLog(QString(), kVerde);
            exibirLog(resultado.descricaoRetorno, kVerde);
        } else {
            exibirLog(QString(), kVermelho);
            exibirLog(evento.descricaoRetorno, kVermelho);
        }
    } catch (const Exception& e) {
        bool usaNFe = true;
        try {
            if (!Q_ParametrosVendas.Active())
                parametrosVendas(parametros.codigoEmpresa != 0 ? parametros.codigoEmpresa : nota.empresa);
            usaNFe = Q_ParametrosVendas.Eof() || Q_ParametrosVendas.FieldByName(QStringLiteral("UTILIZA_NFE")).AsInteger() != 0;
        } catch (const Exception&) {
            // The parameters cannot be read: the box that points to the log.
        }
        ui::MessageDlg(usaNFe ? QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem "
                                               "destacada em vermelho no campo \"Progresso\" !")
                              : QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro "
                                               "retornado.\r") +
                                    e.Message(),
                       ui::MsgDlgType::Error, ui::mbOK);
        throw Exception(e.Message());
    }
}

void TF_eDoc_Nativo::setarSituacaoNFeCancelada(double id_nota_fiscal, const QString& protocoloCancelamento,
                                               const QString& dataCancelamento, const QString& xmlDestinatario)
{
    const NotaCancelamento nota = LeNotaCancelamento(id_nota_fiscal);
    // One unit: its own transaction, or a part of the caller's.
    db::EmUmaTransacao(ConexaoCancelamento(), [&] {
        passosCancelamento.cancelarNFeBanco(static_cast<int>(id_nota_fiscal), nota.dataCancelamento);
        db::Query q;
        q.SQL().SetText(QStringLiteral(
            "BEGIN\n"
            "  torka.pkg_rpl.enable_replication_mode;\n"
            "  UPDATE torka_nfe.nota_fiscal SET xml_cancelamento = :xml, numero_protocolo_cancelamento = :protocolo,\n"
            "    situacao = 'C', data_cancelamento = NVL(TO_DATE(:data, 'dd/MM/YYYY HH24:MI:ss'), data_cancelamento)\n"
            "  WHERE id_nota_fiscal = :id_nota_fiscal;\n"
            "  torka.pkg_rpl.disable_replication_mode;\n"
            "END;"));
        q.ParamByName(QStringLiteral("xml")).SetValue(xmlDestinatario.isEmpty() ? Variant() : Variant(xmlDestinatario));
        q.ParamByName(QStringLiteral("protocolo")).SetValue(Variant(protocoloCancelamento));
        q.ParamByName(QStringLiteral("data")).SetValue(dataCancelamento.trimmed().isEmpty() ? Variant()
                                                                                           : Variant(dataCancelamento));
        q.ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(id_nota_fiscal);
        ExecutaComReplicacao(q);
    });
}

edoc_kit::TRetornoManager TF_eDoc_Nativo::validaRetornoCancelamento(const edoc_kit::TRetornoManager& retorno, double,
                                                                    const QString&)
{
    return retorno;
}

} // namespace torka::edoc
