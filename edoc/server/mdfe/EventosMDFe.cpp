#include "edoc/server/mdfe/EventosMDFe.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/ReservaDocumento.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

const QColor kVerdeEvento(Qt::darkGreen), kVermelhoEvento(Qt::red), kPretoEvento(Qt::black);

// The manifest's event data (Q_EncerramentoMDFe and Q_CancelamentoMDFe in one): the event's
// date and time now, in the issuer's zone.
struct DadosEventoMDFe {
    QString situacao, chave, protocolo, dataHoraEvento, dataEncerramento, uf, municipio, numero;
};

DadosEventoMDFe dadosEvento(int id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO, "
        "TO_CHAR(SYSDATE, 'YYYY-MM-DD\"T\"HH24:MI:SS\"' || NVL(E.FUSO_HORARIO, '-03:00') || '\"') DATA_HORA_EVENTO, "
        "TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE, M.EMITENTE_UF_CODIGO_IBGE, "
        "M.EMITENTE_MUNICIPIO_CODIGO, M.NUMERO_MDFE FROM TORKA_FIS.MDFE M LEFT JOIN TORKA_MAT.ESTADO E ON E.UF = M.EMITENTE_UF "
        "WHERE M.ID_MDFE = :ID_MDFE"));
    q.ParamByName(QStringLiteral("ID_MDFE")).SetAsInteger(id);
    q.Open();
    if (q.Eof())
        return {};
    return {q.Fields(0).AsString(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString(), q.Fields(3).AsString(),
            q.Fields(4).AsString(), q.Fields(5).AsString(), q.Fields(6).AsString(), q.Fields(7).AsString()};
}

db::Database& base() { return *db::Database::Find(QStringLiteral("Data_Base")); }

// Claims the authorised manifest for one event: nothing (and the reason told) when another
// station holds it or it is no longer authorised once claimed.
bool reservaAutorizada(ReservaDocumento& reserva, int id, DadosEventoMDFe& d, const QString& recusaSituacao,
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

std::optional<CondutorMDFe> dadosCondutorMDFe(const Variant& codigo)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT E.ID_ENTIDADE, E.CPF_CNPJ, E.NOME FROM TORKA_RH.FUNCIONARIO F, TORKA_VEN.ENTIDADE E "
                                   "WHERE F.CODIGO_FUNCIONARIO = :CODIGO AND E.ID_ENTIDADE = F.ID_ENTIDADE"));
    q.ParamByName(QStringLiteral("CODIGO")).SetValue(codigo);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return CondutorMDFe{q.Fields(0).Value(), q.Fields(1).AsString(), q.Fields(2).AsString()};
}

void gravarCondutorMDFe(const CondutorMDFe& condutor, int id_mdfe)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("INSERT INTO TORKA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF) "
                                   "VALUES (TORKA_FIS.SQ_MDFE_MOTORISTA.NEXTVAL, :ID_MDFE, :ID_ENTIDADE, :NOME, :CPF)"));
    q.ParamByName(QStringLiteral("ID_MDFE")).SetAsInteger(id_mdfe);
    q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetValue(condutor.id_entidade);
    q.ParamByName(QStringLiteral("NOME")).SetAsString(condutor.nome);
    q.ParamByName(QStringLiteral("CPF")).SetAsString(condutor.cpf);
    q.ExecSQL();
}

EventosMDFe::EventosMDFe(ClienteManager& cliente, EnvioMDFe& envio, Log log, Aviso aviso)
    : cliente_(cliente), envio_(envio), log_(std::move(log)), aviso_(std::move(aviso))
{
}

void EventosMDFe::gerenciarEncerramentoMDFe(db::Dataset& selecao)
{
    if (envio_.atualizarStatus)
        envio_.atualizarStatus();
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        encerrarMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE")).AsInteger());
    if (envio_.reselecionar)
        envio_.reselecionar(selecao);
}

void EventosMDFe::encerrarMDFe(int id_mdfe)
{
    const QString recusa = QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!");
    DadosEventoMDFe d = dadosEvento(id_mdfe);
    if (d.situacao != u"A") {
        aviso_(recusa);
        return;
    }
    ReservaDocumento reserva(QStringLiteral("MDFE"), id_mdfe, QStringLiteral("MDF-e ") + d.numero);
    if (!reservaAutorizada(reserva, id_mdfe, d, recusa, aviso_))
        return;
    try {
        // The event goes out with no transaction open; the consult's answer is written by
        // the state writer's own short transaction.
        log_(QStringLiteral("Configurando Encerramento..."), kPretoEvento);
        log_(QStringLiteral("Carregando dados Encerramento..."), kPretoEvento);
        log_(QStringLiteral("Recebendo Retorno..."), kPretoEvento);
        const QString resposta = cliente_.Post(MontaCaminho("encerra", kTipoMDFe),
                                               {{QStringLiteral("ChaveNota"), d.chave},
                                                {QStringLiteral("DHEvento"), d.dataHoraEvento},
                                                {QStringLiteral("NumProtocolo"), d.protocolo},
                                                {QStringLiteral("SequenciaEvento"), QStringLiteral("1")},
                                                {QStringLiteral("DataEncerramento"), d.dataEncerramento},
                                                {QStringLiteral("CodUfEncerramento"), d.uf},
                                                {QStringLiteral("CodMunicipioEncerramento"), d.municipio}});
        validaException(resposta, cliente_.delimitador());
        log_(resposta, kVermelhoEvento);
        log_(QStringLiteral("Processando retorno..."), kPretoEvento);
        TRetornoManager r = envio_.consultarMDFe(d.chave, id_mdfe);
        if (r.situacao == u"E") {
            reserva.confirmaPosse();
            setarSituacaoMDFeEncerrado(r);
        }
        envio_.exibirRetornoMDFe(r);
    } catch (const Exception& e) {
        aviso_(QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em vermelho no "
                              "campo \"Progresso\" !"));
        throw Exception(e.Message());
    }
}

void EventosMDFe::inserirCondutorMDFe(const Variant& codigo, db::Dataset& selecao)
{
    if (codigo.isNull())
        return;
    const auto condutor = dadosCondutorMDFe(codigo);
    log_(QStringLiteral("Configurando a Inserção do Condutor..."), kPretoEvento);
    if (!condutor) {
        log_(QStringLiteral("Condutor ") + codigo.AsString() + QStringLiteral("não localizado..."), kVermelhoEvento);
        return;
    }
    const QString recusa = QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação "
                                          "\"Autorizada\"!");
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const int id = selecao.FieldByName(QStringLiteral("ID_MDFE")).AsInteger();
        DadosEventoMDFe d = dadosEvento(id);
        if (d.situacao != u"A") {
            aviso_(recusa);
            log_(QString(), kPretoEvento);
            return;
        }
        ReservaDocumento reserva(QStringLiteral("MDFE"), id, QStringLiteral("MDF-e ") + d.numero);
        if (!reservaAutorizada(reserva, id, d, recusa, aviso_)) {
            log_(QString(), kPretoEvento);
            return;
        }
        log_(QStringLiteral("Configurando a Inserção do Condutor..."), kPretoEvento);
        log_(QStringLiteral("Carregando dados Condutor..."), kPretoEvento);
        log_(QStringLiteral("Recebendo Retorno..."), kPretoEvento);
        const QString resposta = cliente_.Post(MontaCaminho("inccond", kTipoMDFe),
                                               {{QStringLiteral("ChaveNota"), d.chave},
                                                {QStringLiteral("DHEvento"), d.dataHoraEvento},
                                                {QStringLiteral("NumProtocolo"), d.protocolo},
                                                {QStringLiteral("SequenciaEvento"), QStringLiteral("1")},
                                                {QStringLiteral("Documento"), QStringLiteral("ICO")},
                                                {QStringLiteral("NomeCondutor"), condutor->nome},
                                                {QStringLiteral("CPFCondutor"), condutor->cpf}});
        validaException(resposta, cliente_.delimitador());
        // The accepted event is recorded in a short transaction of its own.
        db::EmUmaTransacao(base(), [&] {
            reserva.confirmaPosse();
            gravarCondutorMDFe(*condutor, id);
        });
    }
}

bool EventosMDFe::verificarSelecaoCancelamentoMDFe(db::Dataset& selecao)
{
    estado.tipoReimpressao = QStringLiteral("0");
    QStringList fora;
    int quantidade = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++quantidade;
        const QString s = selecao.FieldByName(QStringLiteral("SITUACAO_MDFE")).AsString();
        if (!s.startsWith(QLatin1Char('A')) && !s.startsWith(QLatin1Char('E')))
            fora << selecao.FieldByName(QStringLiteral("NUMERO_MDFE")).AsString();
    }
    selecao.First();
    if (!fora.isEmpty()) {
        aviso_(QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) ") + fora.join(QLatin1Char(',')) +
               QStringLiteral(" pois somente é permitido o cancelamento de MDFe Autorizadas! "));
        return false;
    }
    if (quantidade == 0) {
        aviso_(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "));
        return false;
    }
    return true;
}

void EventosMDFe::gerenciarCancelamentoMDFe(db::Dataset& selecao)
{
    log_(QString(), kPretoEvento);
    estado.justificativa.clear();
    estado.confirmado = false;
    if (mostrarDialogo)
        mostrarDialogo();
    if (!estado.confirmado)
        return;
    if (envio_.atualizarStatus)
        envio_.atualizarStatus();
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        cancelarMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE")).AsInteger());
    if (envio_.reselecionar)
        envio_.reselecionar(selecao);
}

void EventosMDFe::cancelarMDFe(int id_mdfe)
{
    const QString recusa = QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!");
    DadosEventoMDFe d = dadosEvento(id_mdfe);
    if (d.situacao != u"A") {
        aviso_(recusa);
        return;
    }
    mensagemCancelamento.clear();
    if (!estado.confirmado)
        return;
    ReservaDocumento reserva(QStringLiteral("MDFE"), id_mdfe, QStringLiteral("MDF-e ") + d.numero);
    if (!reservaAutorizada(reserva, id_mdfe, d, recusa, aviso_))
        return;
    // In processing from here: a reply lost on the way leaves it for the resolve.
    setarSituacaoMDFeProcessamento(id_mdfe);
    log_(QStringLiteral("Configurando Cancelamento..."), kPretoEvento);
    log_(QStringLiteral("Carregando dados Cancelamento..."), kPretoEvento);
    log_(QStringLiteral("Recebendo Retorno..."), kPretoEvento);
    const QString resposta = cliente_.Post(MontaCaminho("cancela", kTipoMDFe),
                                           {{QStringLiteral("ChaveNota"), d.chave},
                                            {QStringLiteral("Justificativa"), estado.justificativa},
                                            {QStringLiteral("DHEvento"), d.dataHoraEvento}});
    validaException(resposta, cliente_.delimitador());
    // The reply is recorded in a short transaction of its own, after the call.
    db::EmUmaTransacao(base(), [&] {
        reserva.confirmaPosse();
        validaRetornoCancelamentoMDFe(resposta, id_mdfe);
    });
}

QString EventosMDFe::validaRetornoCancelamentoMDFe(const QString& retorno, int id_mdfe)
{
    const QString& delim = cliente_.delimitador();
    const QString linha = LinhasDaResposta(retorno).value(0);
    const QStringList campos = CamposDaLinha(linha, delim);
    const QString protocolo = campos.value(0).trimmed();
    const QString codigo = campos.value(1).trimmed();
    qsizetype p = linha.indexOf(delim);
    p = p < 0 ? -1 : linha.indexOf(delim, p + delim.size());
    mensagemCancelamento = p < 0 ? QString() : linha.mid(p + delim.size());
    if (codigo != u"135")
        throw Exception(mensagemCancelamento);
    db::Query q(QStringLiteral("Data_base"));
    q.SQL().SetText(QStringLiteral(
        "BEGIN UPDATE TORKA_FIS.MDFE SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO, JUSTIFICATIVA_CANCELAMENTO = "
        ":JUSTIFICATIVA, USUARIO_CANCELAMENTO = TRIM(USER), SITUACAO_MDFE = 'C' WHERE ID_MDFE = :ID_MDFE; END;"));
    q.ParamByName(QStringLiteral("PROTOCOLO")).SetAsString(protocolo);
    q.ParamByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(estado.justificativa);
    q.ParamByName(QStringLiteral("ID_MDFE")).SetAsInteger(id_mdfe);
    q.ExecSQL();
    log_(QString(), kVerdeEvento);
    log_(mensagemCancelamento, kVerdeEvento);
    return codigo;
}

} // namespace torka::edoc
