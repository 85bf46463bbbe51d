// The events of an authorised MDF-e through the kit component (its cancellation, answered 135,
// and its closing at the trip's end, read back by consult) and the driver added on the road
// through the e-document server. Each claims the manifest, calls with no transaction open and
// records the reply in a short transaction of its own.
#include "edoc/kit/mdfe/MDFeKit.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/ReservaDocumento.h"
#include "edoc/server/mdfe/EventosMDFe.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

// Q_CancelamentoMDFe and Q_EncerramentoMDFe in one: the event's date and time now, the zone of
// the issuer's state, the closing date (the stored one, else today) and place.
struct DadosEventoKit {
    QString situacao, chave, protocolo, dataHoraEvento, fuso, dataEncerramento, uf, municipio, numero;
};

DadosEventoKit dadosEvento(double id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO, TO_CHAR(SYSDATE, 'YYYY-MM-DD\"T\"HH24:MI:SS'), "
        "NVL(E.FUSO_HORARIO, '-03:00'), TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD'), "
        "M.EMITENTE_UF_CODIGO_IBGE, M.EMITENTE_MUNICIPIO_CODIGO, M.NUMERO_MDFE FROM TORKA_FIS.MDFE M "
        "LEFT JOIN TORKA_MAT.ESTADO E ON E.UF = M.EMITENTE_UF WHERE M.ID_MDFE = :ID_MDFE"));
    q.ParamByName(QStringLiteral("ID_MDFE")).SetAsFloat(id);
    q.Open();
    if (q.Eof())
        return {};
    DadosEventoKit d;
    d.situacao = q.Fields(0).AsString();
    d.chave = q.Fields(1).AsString().trimmed();
    d.protocolo = q.Fields(2).AsString();
    d.dataHoraEvento = q.Fields(3).AsString();
    d.fuso = q.Fields(4).AsString();
    d.dataEncerramento = q.Fields(5).AsString();
    d.uf = q.Fields(6).AsString();
    d.municipio = q.Fields(7).AsString();
    d.numero = q.Fields(8).AsString();
    return d;
}

db::Database& base() { return *db::Database::Find(QStringLiteral("Data_Base")); }

// Claims the authorised manifest for one event: false (and the reason told) when another
// station holds it or it is no longer authorised once claimed.
bool reservaAutorizada(ReservaDocumento& reserva, double id, DadosEventoKit& d, const QString& recusaSituacao,
                       const std::function<void(const QString&)>& aviso)
{
    return TomaDocumento(
        reserva,
        [&] {
            d = dadosEvento(id);  // read again under the claim: another station may have acted meanwhile
            return d.situacao == u"A";
        },
        recusaSituacao, aviso);
}

} // namespace

void MDFeKit::gerenciaCancelamentoMDFe(db::Dataset& selecao)
{
    QString justificativa;
    if (!tela_.dialogoCancelamento || !tela_.dialogoCancelamento(justificativa))
        return;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        cancelarMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE")).AsFloat(), justificativa);
    tela_.reabrir(selecao);
}

void MDFeKit::cancelarMDFe(double idMDFe, const QString& justificativa)
{
    const QString recusa = QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!");
    DadosEventoKit d = dadosEvento(idMDFe);
    if (d.situacao != u"A") {
        tela_.aviso(recusa);
        return;
    }
    ReservaDocumento reserva(QStringLiteral("MDFE"), idMDFe, QStringLiteral("MDF-e ") + d.numero);
    if (!reservaAutorizada(reserva, idMDFe, d, recusa, tela_.aviso))
        return;
    // In processing from here: a reply lost on the way leaves it for the resolve.
    setarSituacaoMDFeProcessamento(static_cast<int>(idMDFe));
    log(QStringLiteral("Configurando Cancelamento..."));
    log(QStringLiteral("Carregando dados Cancelamento..."));
    log(QStringLiteral("Recebendo Retorno..."));
    const QString resposta = spd_.CancelarMDFe(d.chave, d.protocolo, justificativa, d.dataHoraEvento, 1, d.fuso);
    edoc_kit::TRetornoManager r;
    edoc_kit::LeRetornoEvento(resposta, r);
    const QString mensagem = r.descricaoRetorno.trimmed().isEmpty() ? r.descricaoSituacao : r.descricaoRetorno;
    // The reply is recorded in a short transaction of its own, after the call.
    db::EmUmaTransacao(base(), [&] {
        reserva.confirmaPosse();
        validaRetornoCancelamentoMDFe(r.protocoloCancelamento, r.situacao, mensagem, justificativa, idMDFe, r.dataCancelamento);
    });
}

QString MDFeKit::validaRetornoCancelamentoMDFe(const QString& protocolo, const QString& codigo, const QString& mensagem,
                                               const QString& justificativa, double idMDFe, const QString& dataCancelamento)
{
    mensagemCancelamento = mensagem;
    if (codigo.trimmed() != u"135")
        throw Exception(mensagem);
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "BEGIN UPDATE TORKA_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, JUSTIFICATIVA_CANCELAMENTO = "
        ":JUSTIFICATIVA, USUARIO_CANCELAMENTO = TRIM(USER), DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), "
        "SITUACAO_MDFE = 'C' WHERE ID_MDFE = :ID_MDFE; END;"));
    q.ParamByName(QStringLiteral("PROTOCOLO")).SetAsString(protocolo);
    q.ParamByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(justificativa);
    q.ParamByName(QStringLiteral("DATA")).SetAsString(dataCancelamento);
    q.ParamByName(QStringLiteral("ID_MDFE")).SetAsFloat(idMDFe);
    q.ExecSQL();
    log(QString());
    log(mensagem, Qt::darkGreen);
    return codigo.trimmed();
}

void MDFeKit::encerrarFacade()
{
    if (tela_.confirma && !tela_.confirma(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?")))
        return;
    if (tela_.limparLog)
        tela_.limparLog();
    if (tela_.habilitarBotoes)
        tela_.habilitarBotoes(false);
    try {
        encerrarLoteMDFe(tela_.selecionar());
    } catch (const Exception& e) {
        try {
            tela_.reabrir(tela_.selecionar());
        } catch (const Exception&) {
            // The list stays as it was; the closing's own error is what the user reads.
        }
        log(QString(), Qt::red);
        log(e.Message(), Qt::red);
    }
    if (tela_.habilitarBotoes)
        tela_.habilitarBotoes(true);
}

void MDFeKit::encerrarLoteMDFe(db::Dataset& selecao)
{
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        processarEncerramentoMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE")).AsFloat());
    tela_.reabrir(selecao);
}

void MDFeKit::processarEncerramentoMDFe(double idMDFe)
{
    const QString recusa = QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!");
    DadosEventoKit d = dadosEvento(idMDFe);
    if (d.situacao != u"A") {
        tela_.aviso(recusa);
        return;
    }
    ReservaDocumento reserva(QStringLiteral("MDFE"), idMDFe, QStringLiteral("MDF-e ") + d.numero);
    if (!reservaAutorizada(reserva, idMDFe, d, recusa, tela_.aviso))
        return;
    try {
        // The event goes out with no transaction open; the consult's answer is written by the
        // state writer's own short transaction.
        log(QStringLiteral("Configurando Encerramento..."));
        log(QStringLiteral("Carregando dados Encerramento..."));
        log(QStringLiteral("Recebendo Retorno..."));
        const QString resposta = spd_.EncerrarMDFe(d.chave, d.protocolo, d.dataHoraEvento, 1, d.dataEncerramento, d.uf,
                                                   d.municipio, d.fuso, QString());
        if (tela_.validaException)
            tela_.validaException(resposta);
        log(QStringLiteral("Processando retorno..."));
        const TRetornoManager r = consultarMDFe(d.chave, idMDFe);
        if (r.situacao == u"E") {
            reserva.confirmaPosse();
            setarSituacaoMDFeEncerrado(r);
        }
        exibirRetornoMDFe(r);
    } catch (const Exception& e) {
        if (tela_.erro)
            tela_.erro(QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em "
                                      "vermelho no campo \"Progresso\" !"));
        throw Exception(e.Message());
    }
}

void MDFeKit::inserirCondutorMDFe(const Variant& codigo)
{
    if (codigo.isNull())
        return;
    const std::optional<CondutorMDFe> condutor = dadosCondutorMDFe(codigo);
    log(QStringLiteral("Configurando a Inserção do Condutor..."));
    if (!condutor) {
        log(QStringLiteral("Condutor ") + codigo.AsString() + QStringLiteral("não localizado..."), Qt::red);
        return;
    }
    const QString recusa = QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação "
                                          "\"Autorizada\"!");
    db::Query& selecao = tela_.selecionar();
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const double id = selecao.FieldByName(QStringLiteral("ID_MDFE")).AsFloat();
        DadosEventoKit d = dadosEvento(id);
        if (d.situacao != u"A") {
            tela_.aviso(recusa);
            if (tela_.limparLog)
                tela_.limparLog();
            return;
        }
        ReservaDocumento reserva(QStringLiteral("MDFE"), id, QStringLiteral("MDF-e ") + d.numero);
        if (!reservaAutorizada(reserva, id, d, recusa, tela_.aviso)) {
            if (tela_.limparLog)
                tela_.limparLog();
            return;
        }
        try {
            log(QStringLiteral("Configurando a Inserção do Condutor..."));
            log(QStringLiteral("Carregando dados Condutor..."));
            log(QStringLiteral("Recebendo Retorno..."));
            // Each value goes URL-encoded in the form, so a name cannot add fields of its own.
            const QString resposta = cliente_.Post(MontaCaminho("inccond", kTipoMDFe),
                                                   {{QStringLiteral("ChaveNota"), d.chave},
                                                    {QStringLiteral("DHEvento"), d.dataHoraEvento + d.fuso},
                                                    {QStringLiteral("NumProtocolo"), d.protocolo},
                                                    {QStringLiteral("SequenciaEvento"), QStringLiteral("1")},
                                                    {QStringLiteral("Documento"), QStringLiteral("ICO")},
                                                    {QStringLiteral("NomeCondutor"), condutor->nome},
                                                    {QStringLiteral("CPFCondutor"), condutor->cpf}});
            if (tela_.validaException)
                tela_.validaException(resposta);
            // The accepted event is recorded in a short transaction of its own.
            db::EmUmaTransacao(base(), [&] {
                reserva.confirmaPosse();
                gravarCondutorMDFe(*condutor, static_cast<int>(id));
            });
        } catch (const Exception& e) {
            if (tela_.erro)
                tela_.erro(e.Message());
            throw Exception(e.Message());
        }
    }
}

} // namespace torka::edoc
