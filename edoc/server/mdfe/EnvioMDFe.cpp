// The MDF-e batch: the claims, the TX2 of each manifest, the POST, the log rows, the consult of
#include "edoc/server/TX2.h"
// each key the server answered and the state each answer writes.
#include "edoc/server/mdfe/EnvioMDFe.h"

#include "edoc/server/CaminhosManager.h"
#include "edoc/server/RespostasManager.h"
#include "edoc/server/SelecaoEdoc.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"

#include <utility>
#include <vector>

namespace torka::edoc {

namespace {

const QColor kVerdeMDFe(Qt::darkGreen), kPretoMDFe(Qt::black);

QString CampoMDFe(const db::Dataset& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); }

// The manifests of a batch: id, number and key.
struct MDFeDoLote {
    int id;
    QString numero, chave;
};

} // namespace

TFormaEmissao formaEmissaoMDFe(int item, const QString& motivoContingencia)
{
    if (item == 1)
        return {2, QStringLiteral("CONTINGENCIA"), motivoContingencia};
    return {1, QStringLiteral("NORMAL"), motivoContingencia};
}

void abrirSelecaoMDFe(db::Query& q)
{
    q.Close();
    q.SQL().SetText(QStringLiteral(
        "SELECT 1 SEL, M.ID_MDFE, M.CODIGO_EMPRESA, M.NUMERO_MDFE, M.SERIE, M.SITUACAO_MDFE, M.FORMA_EMISSAO, M.CHAVE_ACESSO, "
        "M.EMITENTE_CNPJ, M.NUMERO_PROTOCOLO, TO_CHAR(M.DATA_AUTORIZACAO, 'YYYY-MM-DD\"T\"HH24:MI:SS') DATA_HORA_EVENTO "
        "FROM TORKA.CLAUSULA_IN K, TORKA_FIS.MDFE M WHERE K.CHAVE = 1 AND M.ID_MDFE = K.NUMERO ORDER BY M.NUMERO_MDFE"));
    q.Open();
}

void registrarLogRetornoEdoc(const QString& texto)
{
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral("BEGIN INSERT INTO TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) VALUES "
                                       "(USER, SYSDATE, 'F_eDoc', 'insert', :log); COMMIT; END;"));
        q.ParamByName(QStringLiteral("log")).SetAsString(texto.left(4000));
        q.ExecSQL();
    } catch (const Exception&) {
        // The row is a trace of the server's answer; the operation goes on without it.
    }
}

QStringList CamposDoCaminho(const char* nome)
{
    const QString caminho = QString::fromLatin1(CaminhoDe(nome).caminho);
    const qsizetype i = caminho.indexOf(QLatin1String("Campos="));
    if (i < 0)
        return {};
    const qsizetype fim = caminho.indexOf(QLatin1Char('&'), i);
    return caminho.mid(i + 7, fim < 0 ? -1 : fim - i - 7).toLower().split(QLatin1Char(','));
}

TRetornoManager lerRetornoMDFe(const QString& linha, const QString& delimitador, const QStringList& campos, int id_mdfe)
{
    try {
        const QStringList valores = CamposDaLinha(linha, delimitador);
        auto v = [&](const char* nome) {
            const qsizetype i = campos.indexOf(QString::fromLatin1(nome));
            return i >= 0 && i < valores.size() ? valores.at(i) : QString();
        };
        TRetornoManager r;
        r.id_documento = id_mdfe;
        r.protocolo = v("nprotenvio");
        r.chaveAcesso = v("chave");
        r.digitoChaveAcesso = r.chaveAcesso.right(1);
        r.formaEmissao = r.chaveAcesso.mid(34, 1);
        r.modeloDocumento = r.chaveAcesso.mid(20, 2);
        r.codigoRetorno = v("cstat");
        r.descricaoRetorno = v("motivo");
        r.eMailEnviado = v("envemail");
        r.destinatariosEmail = v("email");
        r.dataCancelamento = v("dtcancelamento");
        r.dataAutorizacao = v("dtautorizacao");
        r.numero_documento = v("nmdf");
        r.serie_documento = v("serie");
        r.protocoloCancelamento = v("nprotcanc");
        r.dataEncerramento = v("dtencerramento");
        r.protocoloEncerramento = v("nprotenc");
        r.situacao = letraDaSituacao(v("situacao").trimmed().toUpper(), r.descricaoRetorno.toUpper(), false, PaginaEdoc::MDFe);
        if (!r.situacao.isEmpty())
            r.descricaoSituacao = descricaoSituacao(r.situacao);
        return r;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r") +
                        e.Message());
    }
}

EnvioMDFe::EnvioMDFe(ClienteManager& cliente, Log log, Aviso aviso)
    : cliente_(cliente), log_(std::move(log)), aviso_(std::move(aviso))
{
}

void EnvioMDFe::ponto(const char* nome)
{
    if (pontoDeTeste)
        pontoDeTeste(nome);
}

void EnvioMDFe::enviarMDFe(db::Dataset& selecao)
{
    if (const auto aviso = verificarNotasRomaneioMDFe(selecao)) {
        aviso_(*aviso);
        return;
    }
    if (!verificarSelecaoMDFe(selecao, QLatin1Char('E'), modo.codigo, modo.MotivoContingencia, aviso_))
        return;
    try {
        if (!selecao.IsEmpty() && atualizarStatus)
            atualizarStatus();
        log(QString());
        transmitirLoteMDFe(selecao);
        log(QString());
        if (reselecionar)
            reselecionar(selecao);
    } catch (const Exception& e) {
        if (reselecionar)
            reselecionar(selecao);
        log(e.Message(), QColor(Qt::red));
    }
}

void EnvioMDFe::setarFormaEmissaoMDFe(TMDFe& mdfe)
{
    mdfe.descricaoFormaEmissao = modo.descricao;
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral(
            "BEGIN UPDATE torka_fis.mdfe SET forma_emissao = :codigo, "
            "contingencia_data = CASE WHEN :codigo = 2 THEN SYSDATE END, "
            "contingencia_justificativa = CASE WHEN :codigo = 2 THEN :motivo END WHERE id_mdfe = :id_mdfe; COMMIT; END;"));
        q.ParamByName(QStringLiteral("codigo")).SetAsInteger(modo.codigo);
        q.ParamByName(QStringLiteral("motivo")).SetAsString(modo.MotivoContingencia);
        q.ParamByName(QStringLiteral("id_mdfe")).SetAsInteger(mdfe.id_mdfe);
        q.ExecSQL();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Problemas ao setar a forma de Emissão do MDFe! ") + e.Message());
    }
}

TRetornoManager EnvioMDFe::transmitirLoteMDFe(db::Dataset& selecao)
{
    if (cliente_.numeracaoAutomatica(QStringLiteral("MDFE")) == QLatin1String("1"))
        throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r      "
                                       "automática ativa no ManagerEdoc."));
    log(QStringLiteral("Montando lote de envio MDFe..."));
    QStringList lote{QStringLiteral("Formato=tx2")};
    const double numeroLote = gerarNumeroLoteMDFe();
    TMDFe mdfe;
    std::vector<MDFeDoLote> doLote;
    QString ultimo;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const MDFeDoLote m{selecao.FieldByName(QStringLiteral("ID_MDFE")).AsInteger(), CampoMDFe(selecao, "NUMERO_MDFE"),
                           CampoMDFe(selecao, "CHAVE_ACESSO").trimmed()};
        ultimo = m.numero;
        // Another workstation's batch may have taken the manifest since the list was read.
        if (!reservarMDFe(m.id)) {
            log(QStringLiteral("MDFe ") + m.numero + QStringLiteral(" não está mais em digitação e fica fora do lote."),
                QColor(Qt::red));
            continue;
        }
        mdfe.id_mdfe = m.id;
        mdfe.chave_acesso = m.chave;
        setarFormaEmissaoMDFe(mdfe);
        gerarTX2MDFe(mdfe, numeroLote, contexto);
        lote += mdfe.MDFe;
        doLote.push_back({m.id, m.numero, mdfe.chave_acesso});
        log(QStringLiteral("MDFe ") + m.numero + QStringLiteral(" adicionado ao lote."));
    }
    if (doLote.empty())
        return {};
    ponto("mdfe-reservada");

    log(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"));
    const QString resposta =
        cliente_.Post(MontaCaminho("envia", kTipoMDFe), {{QStringLiteral("arquivo"), TextoTX2(lote)}});
    registrarLogRetornoEdoc(QStringLiteral("Retorno MDFE - ") + ultimo + QStringLiteral(" - ") + resposta.left(1800).trimmed());
    validaException(resposta, cliente_.delimitador());

    const QString& d = cliente_.delimitador();
    QString consultas;
    for (const QString& linha : LinhasDaResposta(resposta)) {
        QString resto = linha;
        if (!linha.contains(QLatin1String("999")) && !linha.toUpper().contains(QStringLiteral("CONTINGÊNCIA"))) {
            const qsizetype p = linha.indexOf(d);
            resto = p < 0 ? QString() : linha.mid(p + d.size());
        }
        const QString chave = resto.left(resto.indexOf(d)).trimmed();
        if (chave.isEmpty())
            continue;
        const QString consulta = cliente_.Get(MontaCaminho("consultaEnvioMDFe", kTipoMDFe, {{QStringLiteral("chave"), chave}}));
        if (!consultas.isEmpty() && !consultas.endsWith(QLatin1Char('\n')))
            consultas += QLatin1Char('\n');
        consultas += consulta;
        registrarLogRetornoEdoc(QStringLiteral("Consulta MDFE - ") + ultimo + QStringLiteral(" - ") +
                                consultas.left(1800).trimmed());
    }

    const QStringList campos = CamposDoCaminho("consultaEnvioMDFe");
    TRetornoManager ultimoRetorno;
    for (const QString& linha : LinhasDaResposta(consultas)) {
        try {
            const QString chave = CamposDaLinha(linha, d).value(1).trimmed();
            for (const MDFeDoLote& m : doLote) {
                if (chave.isEmpty() || m.chave != chave)
                    continue;
                TRetornoManager r = lerRetornoMDFe(linha, d, campos, m.id);
                aplicarModoAoRetorno(r, modo.descricao, linha);
                r.descricaoFormaEmissao = modo.descricao;
                r.numero_documento = m.numero;
                atualizarSituacaoMDFe(r, false);
                exibirRetornoMDFe(r);
                ultimoRetorno = r;
                break;
            }
        } catch (const Exception& e) {
            log(e.Message(), QColor(Qt::red));
        }
    }
    return ultimoRetorno;
}

void EnvioMDFe::exibirRetornoMDFe(const TRetornoManager& r)
{
    const QString& s = r.situacao;
    const QString inicio = QStringLiteral("MDFe: ") + r.numero_documento + QStringLiteral(" : Resultado: ");
    if (s == u"C" || (s == u"P" && r.descricaoFormaEmissao == u"CONTINGENCIA")) {
        log(inicio + r.descricaoRetorno, kVerdeMDFe);
        return;
    }
    const QColor cor = (s == u"P" || s == u"D" || s == u"G") ? QColor(Qt::red) : (s == u"A" || s == u"E") ? kVerdeMDFe : kPretoMDFe;
    log(inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno, cor);
}

} // namespace torka::edoc
