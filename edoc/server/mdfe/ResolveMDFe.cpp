// The MDF-e consult, resolve and discard, and what the answers write: the state writers,
// the authorised XML and the cancellation event.
#include "edoc/server/mdfe/EnvioMDFe.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "core/U_TORKA.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <initializer_list>
#include <utility>

namespace torka::edoc {

namespace {


// One anonymous block on the manifest with named parameters; its failure raised as texto +
// the database's message.
void ExecutaMDFe(const QString& texto, const QString& sql, std::initializer_list<std::pair<const char*, Variant>> parametros)
{
    try {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(sql);
        for (const auto& [nome, valor] : parametros)
            q.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(texto + e.Message());
    }
}

// An update in the replication mode of the session, switched off again also after a failure.
QString EmReplicacao(const char* update)
{
    return QStringLiteral("BEGIN BEGIN TORKA.PKG_RPL.ENABLE_REPLICATION_MODE; %1; COMMIT; "
                          "TORKA.PKG_RPL.DISABLE_REPLICATION_MODE; EXCEPTION WHEN OTHERS THEN "
                          "TORKA.PKG_RPL.DISABLE_REPLICATION_MODE; RAISE; END; END;")
        .arg(QString::fromLatin1(update));
}

// The states in which the server may still hold the manifest unsettled.
bool pendente(const QString& s)
{
    static const QStringList kPendentes{QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"),
                                        QStringLiteral("ENVIADA"), QStringLiteral("REJEITADA")};
    return kPendentes.contains(s);
}

QString numeroMDFe(int id)
{
    return RetornaCampo(QStringLiteral("TORKA_FIS.MDFE"), QStringLiteral("NUMERO_MDFE"), QStringLiteral("ID_MDFE"), QString(),
                        Variant(id))
        .AsString();
}

} // namespace

bool reservarMDFe(int id_mdfe)
{
    db::Query q(QStringLiteral("Data_Base"));
    try {
        q.SQL().SetText(QStringLiteral("UPDATE torka_fis.mdfe SET situacao_mdfe = 'P', usuario_transmissao = TRIM(USER) "
                                       "WHERE id_mdfe = :id_mdfe AND situacao_mdfe = 'D'"));
        q.ParamByName(QStringLiteral("id_mdfe")).SetAsInteger(id_mdfe);
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a MDFe em processamento\r") + e.Message());
    }
    return q.RowsAffected() == 1;
}

void setarSituacaoMDFeProcessamento(int id_mdfe)
{
    ExecutaMDFe(QStringLiteral("Problemas ao setar a MDFe em processamento\r"),
            QStringLiteral("BEGIN UPDATE torka_fis.mdfe SET situacao_mdfe = 'P', usuario_transmissao = TRIM(USER) "
                           "WHERE id_mdfe = :id_mdfe; COMMIT; END;"),
            {{"id_mdfe", Variant(id_mdfe)}});
}

void setarSituacaoMDFeAutorizado(const TRetornoManager& r)
{
    ExecutaMDFe(QStringLiteral("Problemas ao setar a MDFe para Autorizada\r"),
            QStringLiteral("BEGIN UPDATE torka_fis.mdfe SET situacao_mdfe = 'A', data_autorizacao = :data, "
                           "numero_protocolo = :protocolo WHERE id_mdfe = :id_mdfe; COMMIT; END;"),
            {{"data", DataDoManager(r.dataAutorizacao)}, {"protocolo", Variant(r.protocolo)},
             {"id_mdfe", Variant(r.id_documento)}});
}

void setarSituacaoMDFeEncerrado(const TRetornoManager& r)
{
    ExecutaMDFe(QStringLiteral("Problemas ao setar a MDFe para Encerrada\r"),
            QStringLiteral("BEGIN UPDATE torka_fis.mdfe SET situacao_mdfe = 'E', data_encerramento = :data, "
                           "numero_protocolo_encerramento = :protocolo, usuario_encerramento = USER "
                           "WHERE id_mdfe = :id_mdfe; COMMIT; END;"),
            {{"data", DataDoManager(r.dataEncerramento)}, {"protocolo", Variant(r.protocoloEncerramento)},
             {"id_mdfe", Variant(r.id_documento)}});
}

void setarSituacaoMDFeDigitacao(int id_mdfe)
{
    ExecutaMDFe(QStringLiteral("Problemas ao setar a MDFe em digitação\r"),
            QStringLiteral("BEGIN UPDATE torka_fis.mdfe SET situacao_mdfe = 'D', forma_emissao = 1 WHERE id_mdfe = :id_mdfe; "
                           "COMMIT; END;"),
            {{"id_mdfe", Variant(id_mdfe)}});
}

void setarSituacaoMDFeDenegado(int id_mdfe)
{
    ExecutaMDFe(QString(), EmReplicacao("UPDATE torka_fis.mdfe SET situacao_mdfe = 'G' WHERE id_mdfe = :id_mdfe"),
            {{"id_mdfe", Variant(id_mdfe)}});
}

void EnvioMDFe::setarSituacaoMDFeCancelado(const QString& chave, int id_mdfe)
{
    const TRetornoManager consulta = consultarMDFe(chave, id_mdfe);
    const QString xml = consultarXMLCancelamentoMDFe(chave);
    db::Query q(QStringLiteral("Data_Base"));
    try {
        q.SQL().SetText(EmReplicacao("UPDATE torka_fis.mdfe SET situacao_mdfe = 'C', usuario_cancelamento = USER, "
                                     "xml_cancelamento = :xml, data_cancelamento = :data WHERE id_mdfe = :id_mdfe"));
        q.ParamByName(QStringLiteral("xml")).SetAsMemo(xml);
        q.ParamByName(QStringLiteral("data")).SetValue(DataDoManager(consulta.dataCancelamento));
        q.ParamByName(QStringLiteral("id_mdfe")).SetAsInteger(id_mdfe);
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a MDFe Cancelado\r") + e.Message());
    }
}

QString EnvioMDFe::consultarXMLCancelamentoMDFe(const QString& chave)
{
    try {
        const QString resposta =
            cliente_.Get(MontaCaminho("xmlCancelamentoMDFe", kTipoMDFe, {{QStringLiteral("chave"), chave}}));
        validaException(resposta, cliente_.delimitador());
        QString xml = resposta.mid(9);
        const QString fim = QStringLiteral("</procCancMDFe>");
        const qsizetype p = xml.indexOf(fim);
        if (p >= 0)
            xml.truncate(p + fim.size());
        return xml;
    } catch (const Exception&) {
        return {};
    }
}

void EnvioMDFe::gravarXMLMDFe(const TRetornoManager& r)
{
    // A fetch that fails or answers an error keeps the XML the manifest has.
    QString xml = r.xmlDestinatario;
    if (xml.trimmed().isEmpty()) {
        try {
            xml = cliente_.Get(MontaCaminho("xmlMDFe", kTipoMDFe, {{QStringLiteral("chave"), r.chaveAcesso}}));
        } catch (const Exception& e) {
            log(QStringLiteral(" Falha ao obter o XML do MDFe!\r") + e.Message(), QColor(Qt::red));
            return;
        }
        if (validaExceptionSemRetornarExcecao(xml) || xml.trimmed().isEmpty()) {
            log(QStringLiteral(" Falha ao obter o XML do MDFe!\r") + xml.trimmed(), QColor(Qt::red));
            return;
        }
    }
    db::Query q(QStringLiteral("Data_Base"));
    try {
        q.SQL().SetText(QStringLiteral("BEGIN UPDATE torka_fis.mdfe SET arquivo_mdfe = :XML WHERE id_mdfe = :id_mdfe; COMMIT; END;"));
        q.ParamByName(QStringLiteral("XML")).SetAsMemo(xml);
        q.ParamByName(QStringLiteral("id_mdfe")).SetAsInteger(static_cast<int>(r.id_documento));
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar o XML no MDFe!\r") + e.Message());
    }
}

void EnvioMDFe::atualizarSituacaoMDFe(TRetornoManager& r, bool doResolve)
{
    gravarXMLMDFe(r);
    const int id = static_cast<int>(r.id_documento);
    const QString& s = r.situacao;
    if (s == u"E")
        setarSituacaoMDFeEncerrado(r);
    else if (s == u"A")
        setarSituacaoMDFeAutorizado(r);
    else if (s == u"G")
        setarSituacaoMDFeDenegado(id);
    else if (s == u"C")
        setarSituacaoMDFeCancelado(r.chaveAcesso, id);
    else if (s == u"P")
        setarSituacaoMDFeProcessamento(id);
    else if (s == u"D" && doResolve) {
        setarSituacaoMDFeDigitacao(id);
        descartarMDFe(r.chaveAcesso);
    }
}

TRetornoManager EnvioMDFe::consultarMDFe(const QString& chave, int id_mdfe)
{
    // This and the following requests carry the company's own CNPJ.
    if (const auto falha = cliente_.configurar(LeParametrosManager(
            RetornaCampo(QStringLiteral("TORKA_FIS.MDFE"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ID_MDFE"),
                         QString(), Variant(id_mdfe))
                .AsFloat())))
        throw Exception(*falha);
    const QString resposta = cliente_.Get(MontaCaminho("consultaChaveMDFe", kTipoMDFe, {{QStringLiteral("chave"), chave}}));
    validaException(resposta, cliente_.delimitador());
    TRetornoManager r =
        lerRetornoMDFe(LinhasDaResposta(resposta).value(0), cliente_.delimitador(), CamposDoCaminho("consultaChaveMDFe"), id_mdfe);
    if (r.chaveAcesso.trimmed().isEmpty())
        r.chaveAcesso = chave;  // "Nenhum registro": the manifest is not on the server
    return r;
}

void EnvioMDFe::descartarMDFe(const QString& chave)
{
    try {
        const QString resposta = cliente_.Post(MontaCaminho("descarta", kTipoMDFe), {{QStringLiteral("chaveNota"), chave}});
        validaException(resposta, cliente_.delimitador());
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao descartar MDFe do Manager e-Doc!") + e.Message());
    }
}

void EnvioMDFe::resolverMDFe(db::Dataset& selecao)
{
    log(QString());
    if (modo.codigo != 1) {
        aviso_(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        return;
    }
    if (!verificarSelecaoMDFe(selecao, QLatin1Char('R'), modo.codigo, modo.MotivoContingencia, aviso_))
        return;
    try {
        if (!selecao.IsEmpty() && atualizarStatus)
            atualizarStatus();
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            resolverMDFeDocumento(selecao.FieldByName(QStringLiteral("ID_MDFE")).AsInteger(),
                                  selecao.FieldByName(QStringLiteral("CHAVE_ACESSO")).AsString().trimmed());
            log(QString());
        }
        if (reselecionar)
            reselecionar(selecao);
    } catch (const Exception& e) {
        if (reselecionar)
            reselecionar(selecao);
        log(e.Message(), QColor(Qt::red));
    }
}

TRetornoManager EnvioMDFe::resolverMDFeDocumento(int id_mdfe, const QString& chave)
{
    TRetornoManager r;
    try {
        log(QStringLiteral("Consultando MDFe ..."));
        r = consultarMDFe(chave, id_mdfe);
        if (!pendente(r.situacao)) {
            if (r.descricaoRetorno.trimmed().isEmpty())
                r.descricaoRetorno = QStringLiteral("MDFe Resolvido, faça as correções e transmita novamente");
        } else {
            log(QStringLiteral("Setando parâmetros ..."));
            log(QStringLiteral("Resolvendo MDFe..."));
            QString resposta;
            try {
                resposta = cliente_.Post(MontaCaminho("resolve", kTipoMDFe), {{QStringLiteral("chaveNota"), chave}});
            } catch (const Exception& e) {
                // No answer says nothing of the manifest: it stays in processing for the next resolve.
                log(e.Message(), QColor(Qt::red));
                return r;
            }
            registrarLogRetornoEdoc(QStringLiteral("Resolve MDFE - ") + numeroMDFe(id_mdfe) + QStringLiteral(" - ") +
                                    resposta.left(1800).trimmed());
            try {
                validaException(resposta, cliente_.delimitador());
            } catch (const Exception& e) {
                setarSituacaoMDFeDigitacao(id_mdfe);
                // A server that holds no such manifest has nothing to discard.
                const QString& m = e.Message();
                if (!m.contains(QLatin1String("EspdManCTeHandleNotFoundException")) &&
                    !m.contains(QLatin1String("EspdManMDFeHandleNotFoundException")))
                    descartarMDFe(chave);
                throw;
            }
            r = consultarMDFe(chave, id_mdfe);
        }
        if (r.numero_documento.isEmpty())
            r.numero_documento = numeroMDFe(id_mdfe);
        log(QStringLiteral("Processando retorno..."));
        atualizarSituacaoMDFe(r, true);
        exibirRetornoMDFe(r);
    } catch (const Exception& e) {
        log(e.Message(), QColor(Qt::red));
    }
    return r;
}

} // namespace torka::edoc
