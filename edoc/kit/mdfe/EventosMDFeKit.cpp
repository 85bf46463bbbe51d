// The events of an authorised MDF-e through the kit component (its cancellation, answered 135,
// and its closing at the trip's end, read back by consult) and the driver added on the road
// through the e-document server. Each runs inside the connection's transaction, rolled back on
// any error.
#include "edoc/kit/mdfe/MDFeKit.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/mdfe/EventosMDFe.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

namespace {

// Q_CancelamentoMDFe and Q_EncerramentoMDFe in one: the event's date and time now, the zone of
// the issuer's state, the closing date (the stored one, else today) and place.
struct DadosEventoKit {
    QString situacao, chave, protocolo, dataHoraEvento, fuso, dataEncerramento, uf, municipio;
};

DadosEventoKit dadosEvento(double id)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "SELECT M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO, TO_CHAR(SYSDATE, 'YYYY-MM-DD\"T\"HH24:MI:SS'), "
        "NVL(E.FUSO_HORARIO, '-03:00'), TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD'), "
        "M.EMITENTE_UF_CODIGO_IBGE, M.EMITENTE_MUNICIPIO_CODIGO FROM TORKA_FIS.MDFE M "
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
    return d;
}

db::Database& base() { return *db::Database::Find(QStringLiteral("Data_Base")); }

} // namespace

void MDFeKit::iniciaTransacao()
{
    if (!base().InTransaction()) {
        base().StartTransaction();
        transacaoPropria_ = true;
    }
}

bool MDFeKit::desfazTransacao()
{
    const bool propria = transacaoPropria_ && base().InTransaction();
    if (propria)
        base().Rollback();
    transacaoPropria_ = false;
    return propria;
}

void MDFeKit::confirmaTransacao()
{
    if (transacaoPropria_ && base().InTransaction())
        base().Commit();
    transacaoPropria_ = false;
}

namespace {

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
    const DadosEventoKit d = dadosEvento(idMDFe);
    if (d.situacao != u"A") {
        tela_.aviso(QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"));
        return;
    }
    setarSituacaoMDFeProcessamento(static_cast<int>(idMDFe));
    try {
        log(QStringLiteral("Configurando Cancelamento..."));
        iniciaTransacao();
        log(QStringLiteral("Carregando dados Cancelamento..."));
        log(QStringLiteral("Recebendo Retorno..."));
        const QString resposta = spd_.CancelarMDFe(d.chave, d.protocolo, justificativa, d.dataHoraEvento, 1, d.fuso);
        edoc_kit::TRetornoManager r;
        edoc_kit::LeRetornoEvento(resposta, r);
        const QString mensagem = r.descricaoRetorno.trimmed().isEmpty() ? r.descricaoSituacao : r.descricaoRetorno;
        validaRetornoCancelamentoMDFe(r.protocoloCancelamento, r.situacao, mensagem, justificativa, idMDFe, r.dataCancelamento);
        confirmaTransacao();
    } catch (const Exception& e) {
        desfazTransacao();
        throw Exception(e.Message());
    }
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
    const DadosEventoKit d = dadosEvento(idMDFe);
    if (d.situacao != u"A") {
        tela_.aviso(QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"));
        return;
    }
    try {
        log(QStringLiteral("Configurando Encerramento..."));
        iniciaTransacao();
        log(QStringLiteral("Carregando dados Encerramento..."));
        log(QStringLiteral("Recebendo Retorno..."));
        const QString resposta = spd_.EncerrarMDFe(d.chave, d.protocolo, d.dataHoraEvento, 1, d.dataEncerramento, d.uf,
                                                   d.municipio, d.fuso, QString());
        if (tela_.validaException)
            tela_.validaException(resposta);
        log(QStringLiteral("Processando retorno..."));
        confirmaTransacao();
        const TRetornoManager r = consultarMDFe(d.chave, idMDFe);
        if (r.situacao == u"E")
            setarSituacaoMDFeEncerrado(r);
        exibirRetornoMDFe(r);
    } catch (const Exception& e) {
        if (tela_.erro)
            tela_.erro(QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em "
                                      "vermelho no campo \"Progresso\" !"));
        desfazTransacao();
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
    db::Query& selecao = tela_.selecionar();
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const double id = selecao.FieldByName(QStringLiteral("ID_MDFE")).AsFloat();
        const DadosEventoKit d = dadosEvento(id);
        if (d.situacao != u"A") {
            tela_.aviso(QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação "
                                       "\"Autorizada\"!"));
            if (tela_.limparLog)
                tela_.limparLog();
            return;
        }
        try {
            log(QStringLiteral("Configurando a Inserção do Condutor..."));
            iniciaTransacao();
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
            gravarCondutorMDFe(*condutor, static_cast<int>(id));
            confirmaTransacao();
        } catch (const Exception& e) {
            if (tela_.erro)
                tela_.erro(e.Message());
            desfazTransacao();
            throw Exception(e.Message());
        }
    }
}

} // namespace torka::edoc
