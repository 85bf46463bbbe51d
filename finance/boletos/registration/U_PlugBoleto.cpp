/*
 * Registers the boletos of receivable titles at the PlugBoleto service, fetches, stores and prints
 * their PDFs, and queries or discards them. A run reads the configuration, then builds a
 * ClientePlugBoleto for the headers and a TServicosPlugBoleto for the addresses, both from the
 * dataset's current record. ID_INTEGRACAO_PLUGBOLETO on the title links the steps: registering
 * stores it, the PDF and query runs need it, and discarding clears it. Registering and the single
 * PDF request also write one history entry per title handled. Messages go to the log panel when
 * there is one, otherwise mostly to AvisosPlugBoleto or into an exception.
 */
#include "finance/boletos/registration/U_PlugBoleto.h"

#include "finance/boletos/registration/FMXUtils.h"
#include "finance/boletos/registration/ReservaRegistroPlugBoleto.h"
#include "finance/boletos/registration/U_PlugBoletoJson.h"
#include "finance/boletos/registration/UDeDadosParaJSON.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/TextCodec.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <cmath>

namespace torka::plugboleto {

namespace {

const QColor kVermelho(Qt::red);
const QColor kVerde(0, 128, 0);

// A column the dataset lacks reads as an empty text, because the callers' queries need not all
// carry the same columns.
QString texto(const db::Dataset& d, const QString& coluna)
{
    const db::Field* f = d.FindField(coluna);
    return f ? TextoFixoDoCampo(*f) : QString();
}

// A missing column counts as 0, so a caller that needs to tell the two apart must look for the
// field itself.
double numero(const db::Dataset& d, const QString& coluna)
{
    const db::Field* f = d.FindField(coluna);
    return f ? f->AsFloat() : 0.0;
}

QString textoDaResposta(const QByteArray& resposta) { return QString::fromUtf8(resposta); }

// "_dados" of a query's reply: the list of boletos the service knows.
QJsonArray boletosDaConsulta(const QByteArray& resposta)
{
    // A reply without the list raises instead of giving an empty one: the registration run takes
    // an empty list as proof that the service does not know the boleto, and then forgets its id.
    const QJsonValue dados = LeRespostaObjeto(resposta).value(QStringLiteral("_dados"));
    if (!dados.isArray())
        throw Exception(QStringLiteral("A resposta da consulta do PlugBoleto não traz a lista _dados."));
    return dados.toArray();
}

QString consultaPorIds(const TServicosPlugBoleto& servicos, const QString& ids)
{
    // Quotes are removed and the rest is percent-encoded, except the comma that separates ids:
    // "A1","B2" goes as ?IdIntegracao=A1,B2.
    return servicos.ConsultaBoleto() + QStringLiteral("?IdIntegracao=") +
           QString::fromLatin1(QUrl::toPercentEncoding(TFMXUtils::ReplaceCommaText(ids), ","));
}

// The start of a long text, saying how long it was.
QString trechoDoHistorico(const QString& texto)
{
    // A text of exactly the limit is kept whole. A longer one ends up over the limit by the length
    // of the note, so kTrechoHistorico bounds the excerpt and not the stored text.
    if (texto.size() <= kTrechoHistorico)
        return texto;
    return texto.left(kTrechoHistorico) +
           QStringLiteral(" [... cortado: o texto tem %1 caracteres]").arg(texto.size());
}

// The document number a registration's body sends ("TituloNumeroDocumento" of
// its one boleto).
QString documentoDoEnvio(const QString& corpo)
{
    // Read back from the body and not from the dataset, so the answer is compared with what was
    // really sent. The conversion through QVariant accepts the number as JSON text or as a JSON
    // number, and a body that cannot be parsed gives an empty text.
    const QJsonArray lista = QJsonDocument::fromJson(corpo.toUtf8()).array();
    return lista.isEmpty() ? QString()
                           : lista.at(0).toObject().value(QStringLiteral("TituloNumeroDocumento")).toVariant().toString().trimmed();
}

// The entry of a registration's "_sucesso" that names this document; none
// (an empty object) when no entry does.
QJsonObject sucessoDoDocumento(const QJsonArray& sucesso, const QString& documento)
{
    // Without this test an entry that lacks the document number would equal an empty document and
    // lend its id to the wrong title.
    if (documento.isEmpty())
        return {};
    for (const QJsonValue& v : sucesso) {
        const QJsonObject entrada = v.toObject();
        if (entrada.value(QStringLiteral("TituloNumeroDocumento")).toVariant().toString().trimmed() == documento)
            return entrada;
    }
    return {};
}

QString erroDaFalha(const QJsonObject& falha)
{
    // The errors may come as an object, a list or a plain value. The first two are written as
    // compact JSON and lose their braces, so {"TituloValor":"x"} reads "TituloValor":"x". When any
    // level is missing the result is empty, which the caller uses to look for another explanation.
    const QJsonValue erros = falha.value(QStringLiteral("_erro")).toObject().value(QStringLiteral("erros"));
    QString texto;
    if (erros.isObject())
        texto = QString::fromUtf8(QJsonDocument(erros.toObject()).toJson(QJsonDocument::Compact));
    else if (erros.isArray())
        texto = QString::fromUtf8(QJsonDocument(erros.toArray()).toJson(QJsonDocument::Compact));
    else
        texto = erros.toVariant().toString();
    return texto.remove(u'{').remove(u'}');
}

} // namespace

// ---- What the user sees ------------------------------------------------------

void AvisosPlugBoleto::Aviso(const QString& texto)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK);
}

void AvisosPlugBoleto::Erro(const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Error, ui::mbOK); }

void AvisosPlugBoleto::ProcessaEventos()
{
    // Without an application object, as in a run with no user interface, there are no events to
    // process.
    if (ui::Application* app = ui::Application::Existing())
        app->ProcessMessages();
}

void AvisosPlugBoleto::EntregaArquivo(const QString& arquivo, const QString& acao)
{
    // "Print" sends the file to the lp command, "Open" shows it in the desktop's viewer, and any
    // other action leaves the file where it was written.
    if (acao == QLatin1String("Print")) {
        QProcess lp;
        lp.start(QStringLiteral("lp"), {QFileInfo(arquivo).absoluteFilePath()});
        // The wait is at most 60 seconds. An lp that is missing, too slow, crashed or ended with a
        // code other than 0 counts as a refusal, with its error output in the message.
        if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
            throw Exception(QStringLiteral("A impressão de %1 foi recusada: %2")
                                .arg(arquivo, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
    } else if (acao == QLatin1String("Open")) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    }
}

// ---- The HTTP client of a run ---------------------------------------------------

ErroStatusPlugBoleto::ErroStatusPlugBoleto(int status, QString corpo)
    : Exception(QStringLiteral("HTTP %1 %2").arg(status).arg(corpo)), status_(status), corpo_(std::move(corpo))
{
}

// The headers are fixed here from the record the dataset stands on, so one client speaks for one
// beneficiary during the whole run.
ClientePlugBoleto::ClientePlugBoleto(const ConfiguracaoPlugBoleto& cfg, const db::Dataset& dados)
    : tempoLimiteMs_(cfg.tempoLimiteSegundos * 1000)
{
    // The configured CNPJ applies only when the dataset has no CNPJ column; a column that is there
    // decides, whatever it holds.
    QString cedente = cfg.cnpjCedentePadrao;
    if (const db::Field* f = dados.FindField(QStringLiteral("CNPJ")))
        cedente = f->AsString().trimmed();
    // A header value cannot hold a line break: a CNPJ with one would add headers.
    for (QChar c : cedente)
        if (c.unicode() < 32 || c.unicode() > 126)
            throw Exception(QStringLiteral("O CNPJ do cedente \"%1\" tem caracteres que não cabem num CNPJ.")
                                .arg(cedente.simplified()));
    // The check above leaves only printable ASCII in the CNPJ, so toLatin1 loses nothing of it.
    headers_ = {{"cnpj-sh", cfg.cnpjSoftwareHouse.toLatin1()},
                {"token-sh", cfg.tokenSoftwareHouse.toLatin1()},
                {"cnpj-cedente", cedente.toLatin1()}};
}

// Masks the token in a text that is about to be stored. It returns early without a configured
// token, since an empty search text must not reach replace().
QString SemSegredos(QString texto, const ConfiguracaoPlugBoleto& cfg)
{
    const QString segredo = cfg.tokenSoftwareHouse;
    if (segredo.isEmpty())
        return texto;
    // A reply may carry the token as JSON writes it, so a/b is also searched for as a\/b. The
    // backslash has to be escaped first, or the ones added for the slash and the quote would be
    // doubled.
    QString escapado = segredo;
    escapado.replace(u'\\', QLatin1String("\\\\")).replace(u'/', QLatin1String("\\/")).replace(u'"', QLatin1String("\\\""));
    for (const QString& forma : {escapado, segredo})
        texto.replace(forma, QLatin1String("****"));
    return texto;
}

// The part all requests share: content type, authentication, headers and time limit. Each caller
// adds the address, and the method and body where it needs them.
net::HttpRequest ClientePlugBoleto::base() const
{
    net::HttpRequest r;
    r.contentType = "application/json";
    // Basic authentication on, with no user: "Authorization: Basic" of an empty user and password.
    r.basicAuth = net::BasicAuth{};
    r.headers = headers_;
    r.timeoutMs = tempoLimiteMs_;
    return r;
}

// Hands back the answer whatever its status, because the registration run gives 400, 403 and other
// refusals different messages. Post is the variant that raises.
net::HttpResponse ClientePlugBoleto::Envia(const QString& url, const QByteArray& corpo) const
{
    net::HttpRequest r = base();
    r.method = "POST";
    r.url = url;
    r.body = corpo;
    return net::Send(r);
}

QByteArray ClientePlugBoleto::Get(const QString& url, int* status, qint64 limite) const
{
    net::HttpRequest r = base();
    r.url = url;
    r.maxAnswerBytes = limite;
    net::HttpResponse resposta = net::Send(r);
    // Written before the status is judged, so the caller has it even when the next line raises.
    if (status)
        *status = resposta.status;
    // From 300 up the answer is an ErroStatusPlugBoleto that carries the status and the body, and
    // the caller sees only bodies of accepted requests.
    if (resposta.status >= 300)
        throw ErroStatusPlugBoleto(resposta.status, textoDaResposta(resposta.body));
    return resposta.body;
}

// Envia plus the status rule of Get, for the calls where a refusal ends the step.
QByteArray ClientePlugBoleto::Post(const QString& url, const QByteArray& corpo, int* status) const
{
    net::HttpResponse resposta = Envia(url, corpo);
    if (status)
        *status = resposta.status;
    if (resposta.status >= 300)
        throw ErroStatusPlugBoleto(resposta.status, textoDaResposta(resposta.body));
    return resposta.body;
}

QJsonObject LeRespostaObjeto(const QByteArray& resposta)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta, &erro);
    // A valid JSON text that is not an object, such as [], is refused too. The message then says
    // so, while a text that does not parse gets the parser's own reason.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw Exception(QStringLiteral("A resposta do PlugBoleto não pôde ser lida (%1).")
                            .arg(doc.isNull() ? erro.errorString() : QStringLiteral("não é um objeto JSON")));
    return doc.object();
}

QByteArray CorpoDoTexto(const QString& json)
{
    // Outside Windows-1252 a character goes by its plain ASCII form.
    QString ansi;
    ansi.reserve(json.size());
    // The conversion is tried one character at a time because a "?" in the converted whole could
    // not be told from a typed one. A "?" result for any other character means that Windows-1252
    // has no code for it.
    for (QChar c : json) {
        const QByteArray byte = ToWindows1252(QString(c));
        ansi += (byte == "?" && c != u'?') ? TFMXUtils::RemoveAcento(QString(c)) : QString(c);
    }
    return ToWindows1252(ansi);
}

// A list of refusals and not of permissions: upper or lower case does not matter, and any
// situation other than these three, an empty one included, lets the print request go.
bool SituacaoPermiteImpressao(const QString& situacao)
{
    const QString s = situacao.toUpper();
    return s != QLatin1String("FALHA") && s != QLatin1String("SALVO") && s != QLatin1String("REJEITADO");
}

// ---- The client's runs -----------------------------------------------------------

TPlugBoleto::TPlugBoleto(AvisosPlugBoleto* avisos, std::optional<ConfiguracaoPlugBoleto> configuracao)
    : avisos_(avisos ? avisos : &avisosPadrao_), configuracao_(std::move(configuracao))
{
}

// A configuration given to the constructor wins; otherwise LeConfiguracaoPlugBoleto is asked at
// each call, so a method takes it once and passes it on to keep one run consistent.
ConfiguracaoPlugBoleto TPlugBoleto::configuracao() const
{
    return configuracao_ ? *configuracao_ : LeConfiguracaoPlugBoleto();
}

TServicosPlugBoleto TPlugBoleto::servicos(const ConfiguracaoPlugBoleto& cfg, const db::Dataset& dados) const
{
    TServicosPlugBoleto s(cfg);
    // The environment comes from the dataset's current record and holds for the whole run, so the
    // dataset must already stand on a record. Without the column the run goes to the test hosts.
    const db::Field* f = dados.FindField(QStringLiteral("conta_homologada"));
    s.SetProducao(f ? f->AsString() : QStringLiteral("0"));
    return s;
}

void TPlugBoleto::EscreveLogPlugBoleto(PainelLogPlugBoleto* Log, const QString& Texto, const QColor& Cor)
{
    if (Log)
        Log->EscreveLinha(Texto, Cor);
}

// Stops the run by an exception when the certificate has expired, and only warns when the end is
// near. Both columns must exist in the dataset, even when the expiry itself is null.
void TPlugBoleto::VerificaCertificadoPlugBoleto(const db::Dataset& Dados)
{
    const db::Field* aviso = Dados.FindField(QStringLiteral("certificado_boleto_dias_aviso"));
    if (!aviso)
        throw Exception(QStringLiteral("Atenção! Campo [certificado_boleto_dias_aviso] não informado no processo de "
                                       "Inclusão do PlugBoleto"));
    const db::Field* vencimento = Dados.FindField(QStringLiteral("certificado_boleto_vencimento"));
    if (!vencimento)
        throw Exception(QStringLiteral("Atenção! Campo [certificado_boleto_vencimento] não informado no processo de "
                                       "Inclusão do PlugBoleto"));
    // A null expiry becomes day 0 and leaves by the next test: with no date there is nothing to
    // check.
    const DateTime expira(vencimento->IsNull() ? 0.0 : vencimento->AsDateTime().days());
    if (expira.days() <= 0)
        return;
    // The time of day is cut off so that the comparison is by whole days.
    const DateTime hoje(std::floor(Hoje().days()));
    const QString data = TextoFixoDoCampo(*vencimento).left(10);
    // The expiry day itself already counts as expired: with today and the expiry both at day 100
    // the run stops.
    if (hoje.days() >= expira.days())
        throw Exception(QStringLiteral("O Certificado está Vencido desde ") + data +
                        QStringLiteral("! É necessário atualizá-lo na Plataforma PlugBoleto e também nos Parâmetros "
                                       "de Cobrança! "));
    // With today at day 100, the expiry at day 110 and a notice of 15 days, 10 days remain, 10 <=
    // 15 holds and the warning says 10. A notice of 0 turns the warning off.
    const double restam = expira - hoje;
    const double dias = aviso->AsFloat();
    if (dias > 0 && restam <= dias)
        avisos_->Aviso(QStringLiteral("Faltam ") + QString::number(static_cast<qint64>(std::trunc(restam))) +
                       QStringLiteral(" dias para o vencimento do Certificado! É necessário atualizá-lo na Plataforma "
                                      "PlugBoleto e também nos Parâmetros de Cobrança antes do vencimento que é ") +
                       data + QStringLiteral(" !"));
}

QString TPlugBoleto::tipoRemessaDaConta(const db::Dataset& titulo) const
{
    // The remittance type belongs to the account and is copied to the title when its id is stored.
    // An account that is not found gives an empty type, not an error.
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT TIPO_REMESSA FROM TORKA_FIN.CONTA_CORRENTE "
                                   "WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    q.ParamByName(QStringLiteral("CONTA")).SetAsFloat(numero(titulo, QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")));
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

// Id and remittance type change in one statement, so a title cannot get one without the other. The
// method opens and commits no transaction of its own.
void TPlugBoleto::GravaIntegracaoTitulo(const QString& Id, qint64 SequencialTitulo, const QString& TipoRemessa)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = :ID, "
                                   "TIPO_REMESSA = :TIPO_REMESSA WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q.ParamByName(QStringLiteral("ID")).SetAsString(Id);
    q.ParamByName(QStringLiteral("TIPO_REMESSA")).SetAsString(TipoRemessa);
    q.ParamByName(QStringLiteral("TITULO")).SetAsInteger(SequencialTitulo);
    q.ExecSQL();
}

// Clears the id of this one title and leaves TIPO_REMESSA as it was. The next registration run
// will then send the title again.
void TPlugBoleto::EsqueceIntegracaoTitulo(qint64 SequencialTitulo)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q.ParamByName(QStringLiteral("TITULO")).SetAsInteger(SequencialTitulo);
    q.ExecSQL();
}

void TPlugBoleto::GravaLogPlugBoleto(const tLogBoleto& entrada)
{
    // The history belongs to the database; a failing call does not stop the run.
    // It keeps no secret of the requests, even when the service echoes one.
    try {
        // Read inside the try, so that a configuration that cannot be read costs the history entry
        // and not the run.
        const ConfiguracaoPlugBoleto cfg = configuracao();
        tLogBoleto e = entrada;
        // Masking comes before the shortening below. The other way round, a cut through the middle
        // of the token would leave a piece that no longer matches and would be stored.
        for (QString* texto : {&e.json_envio, &e.json_retorno, &e.mensagem})
            *texto = SemSegredos(*texto, cfg);
        db::Query q;
        q.SQL().SetText(QStringLiteral("BEGIN torka_fin.pkg_historico_plugboleto.inserir_log(:p_sequencial_titulo_receber, "
                                       ":p_json, :p_json_retorno, :p_resultado, :p_mensagem); END;"));
        q.ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(e.sequencial_ttulo_receber);
        // The request is stored at full length; only the answer and the message are shortened.
        q.ParamByName(QStringLiteral("p_json")).SetAsMemo(e.json_envio);
        q.ParamByName(QStringLiteral("p_json_retorno")).SetAsMemo(trechoDoHistorico(e.json_retorno));
        q.ParamByName(QStringLiteral("p_resultado")).SetAsString(e.resultado);
        q.ParamByName(QStringLiteral("p_mensagem")).SetAsString(trechoDoHistorico(e.mensagem));
        q.ExecSQL();
    } catch (const std::exception&) {
    }
}

void TPlugBoleto::GravaBoletoTitulo(const TDadosBoleto& Dados, const QString& Origem, const QString& Justificativa)
{
    // FINANCEIRO is stored as M and GESTAO_VENDAS as A. Any other origin is stored empty, and its
    // justification is dropped with it.
    QString origem, justificativa;
    if (Origem == QLatin1String("FINANCEIRO"))
        origem = QStringLiteral("M");
    else if (Origem == QLatin1String("GESTAO_VENDAS"))
        origem = QStringLiteral("A");
    if (!origem.isEmpty())
        justificativa = Justificativa;
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
        "NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA) "
        "VALUES (TORKA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :TITULO, :NOME_ARQUIVO, :BOLETO, USER, SYSDATE, "
        ":ORIGEM, :VALOR, :JUSTIFICATIVA)"));
    q.ParamByName(QStringLiteral("TITULO")).SetAsFloat(Dados.sequencialTitulo);
    q.ParamByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(Dados.nomeArquivo);
    q.ParamByName(QStringLiteral("BOLETO")).SetAsBlob(Dados.arquivoBoleto);
    q.ParamByName(QStringLiteral("ORIGEM")).SetAsString(origem);
    q.ParamByName(QStringLiteral("VALOR")).SetAsFloat(Dados.valorBoleto);
    q.ParamByName(QStringLiteral("JUSTIFICATIVA")).SetAsString(justificativa);
    q.ExecSQL();
}

// Registering --------------------------------------------------------------------

void TPlugBoleto::IncluiBoletoPlugBoleto(db::Dataset& Titulos, db::Dataset* Dados, PainelLogPlugBoleto* Log)
{
    // Comes before anything is claimed or sent, so an expired certificate leaves all titles
    // untouched.
    VerificaCertificadoPlugBoleto(Titulos);
    const ConfiguracaoPlugBoleto cfg = configuracao();
    const ClientePlugBoleto cliente(cfg, Titulos);
    // The boletos are matched to the records by position alone: the loop takes the next boleto and
    // the next record together. The dataset must therefore keep its order during the run, and each
    // path through the loop must call Next() exactly once, or a title would get another's boleto.
    const std::vector<ObjetoJson> boletos = MontaBoletos(Titulos, ListaCamposBoleto(), Dados);
    QStringList erros, sucessos;
    // The loop and the choice of environment both start from the first record.
    Titulos.First();
    const TServicosPlugBoleto servicos = this->servicos(cfg, Titulos);

    for (const ObjetoJson& boleto : boletos) {
        if (Titulos.Eof())
            break;
        const qint64 titulo = static_cast<qint64>(numero(Titulos, QStringLiteral("SEQUENCIAL_TITULO_RECEBER")));
        const QString nossoNumero = texto(Titulos, QStringLiteral("NUMERO_TITULO_BANCO"));
        const QString naoIncluido = QStringLiteral("Boleto com título nosso número ") + nossoNumero +
                                    QStringLiteral(" não foi incluído. ");
        // One run at a time sends a title: another workstation's run holding it leaves it to that run.
        const ReservaRegistroPlugBoleto reserva(titulo);
        if (!reserva.Obtida()) {
            // A title held elsewhere is reported as an error but gets no history entry, since
            // nothing was sent for it here.
            erros.append(naoIncluido + QStringLiteral("O boleto deste título está sendo incluído por outra estação."));
            avisos_->ProcessaEventos();
            Titulos.Next();
            continue;
        }
        tLogBoleto entrada;
        entrada.sequencial_ttulo_receber = static_cast<double>(titulo);
        bool registrar = true;
        bool falhou = false;
        try {
            // A stored id is checked with the service first, because sending the title again would
            // create a second boleto.
            const QString id = reserva.IdArmazenado();
            if (!id.isEmpty()) {
                // Only a readable answer that lists no boleto lets the id go.
                entrada.json_envio = consultaPorIds(servicos, id);
                // An empty list means that the service no longer knows the id, so it is cleared
                // and the title is registered anew. When the boleto is there, nothing is sent. A
                // failed or unreadable query raises, and the id stays.
                if (boletosDaConsulta(cliente.Get(entrada.json_envio)).isEmpty()) {
                    EsqueceIntegracaoTitulo(titulo);
                    entrada.json_envio.clear();
                } else {
                    registrar = false;
                }
            }
            if (registrar) {
                // The address takes a batch, so the single boleto is wrapped in a list. One title
                // per request ties each answer to one title.
                const QString corpo = QStringLiteral("[") + QString::fromUtf8(boleto.Texto()) + QStringLiteral("]");
                entrada.json_envio = corpo;
                const net::HttpResponse resposta = cliente.Envia(servicos.IncluiServicoBoleto(), CorpoDoTexto(corpo));
                entrada.json_retorno = textoDaResposta(resposta.body);
                if (resposta.status == 200) {
                    const QJsonObject lida = LeRespostaObjeto(resposta.body);
                    const QJsonObject dados = lida.value(QStringLiteral("_dados")).toObject();
                    const QJsonArray sucesso = dados.value(QStringLiteral("_sucesso")).toArray();
                    if (!sucesso.isEmpty()) {
                        // The id of this title's boleto, not of another the answer lists.
                        const QString documento = documentoDoEnvio(corpo);
                        const QJsonObject doTitulo = sucessoDoDocumento(sucesso, documento);
                        if (doTitulo.isEmpty())
                            throw Exception(QStringLiteral("A resposta do PlugBoleto não traz, entre os boletos "
                                                           "incluídos, o do documento \"%1\".")
                                                .arg(documento));
                        const QString novo = doTitulo.value(QStringLiteral("idintegracao")).toString();
                        if (novo.isEmpty())
                            throw Exception(QStringLiteral("A resposta do PlugBoleto não traz o idintegracao do boleto."));
                        // The id is stored while the claim is still held, so another run that
                        // claims the title later finds it through IdArmazenado.
                        GravaIntegracaoTitulo(novo, titulo, tipoRemessaDaConta(Titulos));
                        const QString frase = QStringLiteral("Boleto com título nosso número ") + nossoNumero +
                                              QStringLiteral(" foi incluído.");
                        sucessos.append(frase);
                        entrada.resultado = QStringLiteral("Sucesso");
                        entrada.mensagem = frase;
                    } else {
                        // Only one boleto was sent, so the first failure is this title's. With an
                        // empty list at(0) gives an undefined value and the fields below read as
                        // empty.
                        const QJsonObject falha = dados.value(QStringLiteral("_falha")).toArray().at(0).toObject();
                        const QString idFalha =
                            falha.value(QStringLiteral("_dados")).toObject().value(QStringLiteral("idintegracao")).toString();
                        QString erro = erroDaFalha(falha);
                        // A refusal without its errors still says why it can.
                        if (erro.isEmpty())
                            erro = lida.value(QStringLiteral("_mensagem")).toVariant().toString().trimmed();
                        if (erro.isEmpty())
                            erro = QStringLiteral(" o PlugBoleto não incluiu o boleto do nosso número %1 e não "
                                                  "informou a causa.")
                                       .arg(nossoNumero);
                        // A refused boleto can still have an id at the service. It is kept on the
                        // title, so the next run queries it instead of sending blindly; only a
                        // refusal without an id adds a line to the errors.
                        if (!idFalha.isEmpty())
                            GravaIntegracaoTitulo(idFalha, titulo, tipoRemessaDaConta(Titulos));
                        else
                            erros.append(QStringLiteral("Ocorreu um erro:") + erro);
                        entrada.resultado = QStringLiteral("Erro");
                        entrada.mensagem = erro.trimmed();
                    }
                } else if (resposta.status >= 300) {
                    entrada.resultado = QStringLiteral("Erro");
                    entrada.mensagem = entrada.json_retorno;
                    // With a panel the reason joins the error lines shown at the end. Without one
                    // the user is warned at once and nothing is added, so a 400 or 403 does not
                    // make the run end in the final exception.
                    if (resposta.status == 400) {
                        if (Log) {
                            erros.append(QStringLiteral("Boleto com o título nosso número ") + nossoNumero +
                                         QStringLiteral(" não foi incluído. "));
                            erros.append(QStringLiteral("Verifique os campos Cedente Conta Número, Cedente Código Banco "
                                                        "e/ou Cedente Convenio Número. Campos Obrigatórios. "));
                        } else {
                            avisos_->Aviso(QStringLiteral(" Boleto ") + nossoNumero +
                                           QStringLiteral(" não Gerado, Verifique os campos Cedente Conta Número, "
                                                          "Cedente Código Banco e/ou Cedente Convenio Número. Campos "
                                                          "Obrigatórios."));
                        }
                    } else if (resposta.status == 403) {
                        if (Log) {
                            erros.append(naoIncluido);
                            erros.append(QStringLiteral("Número do Banco, Conta e/ou Dígito Verificador Inválidos. "));
                        } else {
                            avisos_->Aviso(QStringLiteral(" Boleto ") + nossoNumero +
                                           QStringLiteral(" não Gerado, Número do Banco, Conta e/ou Dígito Verificador "
                                                          "Inválidos. "));
                        }
                    } else {
                        // Any other refusal is this title's error too, not a silent end.
                        erros.append(naoIncluido + QStringLiteral("O serviço respondeu HTTP %1.").arg(resposta.status));
                    }
                }
            }
        } catch (const net::HttpError& e) {
            // Set so that the entry is logged even when the failure came from the query of a
            // stored id, where registrar may not tell the whole story.
            falhou = true;
            entrada.resultado = QStringLiteral("Erro");
            entrada.mensagem = e.Message();
            erros.append(naoIncluido + e.Message());
        } catch (const ErroStatusPlugBoleto& e) {
            // Only the query of a stored id can raise this, since the registration goes through
            // Envia. The clause has to stand before the one for Exception, its base class, which
            // would otherwise take it.
            falhou = true;
            entrada.resultado = QStringLiteral("Erro");
            entrada.json_retorno = e.Corpo();
            entrada.mensagem = e.Corpo();
            erros.append(naoIncluido + QStringLiteral("A consulta do boleto respondeu HTTP %1.").arg(e.Status()));
        } catch (const db::DatabaseError&) {
            // A database error is the one failure that stops the whole run: the entry is logged,
            // the claim is released as the exception leaves, and the remaining titles are not
            // sent.
            entrada.resultado = QStringLiteral("Erro");
            GravaLogPlugBoleto(entrada);
            throw;
        } catch (const Exception& e) {
            // An answer that cannot be read.
            falhou = true;
            entrada.resultado = QStringLiteral("Erro");
            entrada.mensagem = e.Message();
            erros.append(naoIncluido + e.Message());
        }
        // A title whose boleto already exists passes without an entry, since nothing was sent and
        // nothing failed.
        if (registrar || falhou)
            GravaLogPlugBoleto(entrada);
        avisos_->ProcessaEventos();
        Titulos.Next();
    }

    // The panel gets the errors in red first and then the successes in green.
    if (Log) {
        for (const QString& linha : erros)
            EscreveLogPlugBoleto(Log, linha, kVermelho);
        for (const QString& linha : sucessos)
            EscreveLogPlugBoleto(Log, linha, kVerde);
    } else if (!erros.isEmpty()) {
        // Without a panel the errors of all titles are joined into one exception, raised only
        // after the last title. Titles registered along the way keep their ids, so the exception
        // does not mean that nothing was done.
        QString mensagem;
        for (const QString& linha : erros)
            mensagem += linha + u'\n';
        throw Exception(mensagem);
    }
}

// The PDFs --------------------------------------------------------------------------

QByteArray TPlugBoleto::pdfPorProtocolo(const ClientePlugBoleto& cliente, const TServicosPlugBoleto& servicos,
                                        const QByteArray& respostaPedido) const
{
    // Second half of a print request: takes the protocol from the answer and exchanges it for the
    // document. Each missing piece raises its own message, so the caller receives either PDF bytes
    // or an exception.
    const QJsonObject resposta = LeRespostaObjeto(respostaPedido);
    if (!resposta.contains(QStringLiteral("_dados")))
        throw Exception(QStringLiteral("Atenção boleto não processado! Objeto _dados não encontrado"));
    const QJsonValue valor = resposta.value(QStringLiteral("_dados")).toObject().value(QStringLiteral("protocolo"));
    // The protocol may be a JSON number or a text. toString() of a number would be empty, so the
    // number is converted on its own.
    const QString protocolo = valor.isDouble() ? QString::number(valor.toInteger()) : valor.toString();
    if (protocolo.isEmpty())
        throw Exception(QStringLiteral("A resposta do PlugBoleto não traz o protocolo da impressão."));
    // The service prepares the document after it answered with the protocol.
    QThread::msleep(100);
    // The limit bounds how large a document is accepted. The protocol is encoded because it
    // becomes part of the address path.
    const QByteArray pdf =
        cliente.Get(servicos.ProtocoloPDF() + QString::fromLatin1(QUrl::toPercentEncoding(protocolo)), nullptr, kLimitePdf);
    // A successful status does not prove that the body is a document, so its first bytes are
    // checked before anything is stored or printed.
    if (!pdf.startsWith("%PDF-"))
        throw Exception(QStringLiteral("O PlugBoleto não entregou um PDF para o protocolo %1.").arg(protocolo));
    return pdf;
}

void TPlugBoleto::SolicitaPDFBoletoPlugBoleto(db::Dataset& Dados, const QString& Origem, const QString& Tela,
                                              const QString& Justificativa, PainelLogPlugBoleto* Log)
{
    const ConfiguracaoPlugBoleto cfg = configuracao();
    const ClientePlugBoleto cliente(cfg, Dados);
    // Comes before the environment is chosen, so that it is taken from the first record.
    Dados.First();
    const TServicosPlugBoleto servicos = this->servicos(cfg, Dados);
    while (!Dados.Eof()) {
        const db::Field* campoId = Dados.FindField(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
        // A title without an id has no boleto to print, so it is passed over without a message or
        // a history entry.
        if (!campoId || campoId->IsNull()) {
            Dados.Next();
            continue;
        }
        const QString id = campoId->AsString();
        tLogBoleto entrada;
        entrada.sequencial_ttulo_receber =
            static_cast<double>(static_cast<qint64>(numero(Dados, QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))));
        try {
            entrada.json_envio = consultaPorIds(servicos, id);
            // The situation is asked for first, because a print request makes sense only for a
            // boleto the service has accepted.
            const QByteArray consulta = cliente.Get(entrada.json_envio);
            entrada.json_retorno = textoDaResposta(consulta);
            const QJsonArray lista = boletosDaConsulta(consulta);
            bool falha = false;
            if (!lista.isEmpty() &&
                SituacaoPermiteImpressao(lista.at(0).toObject().value(QStringLiteral("situacao")).toString())) {
                // One id per request, so each PDF belongs to one title and can be stored under it.
                const QString pedido = MontaJSONImpressao(&Dados, ListaCamposImpressao(), {id});
                const QByteArray resposta = cliente.Post(servicos.SolicitandoPDF(), CorpoDoTexto(pedido));
                entrada.json_retorno = textoDaResposta(resposta);
                // The word is searched for in the raw answer, wherever it stands, without reading
                // the JSON.
                if (resposta.contains("FALHA")) {
                    falha = true;
                    // Discarding also clears the id on the title, so the next registration run
                    // sends it again once its data is corrected.
                    DescartaBoletoPlugBoleto(Dados, id);
                    if (!Log)
                        avisos_->Aviso(QStringLiteral("Atenção! Boleto em situação de Falha, por favor, verifique os "
                                                      "dados do título."));
                    entrada.resultado = QStringLiteral("erro");
                    entrada.mensagem = QStringLiteral("Boleto em situação de Falha");
                    entrada.json_retorno.clear();
                } else {
                    // Only leaves a note in the history; the document is fetched in the same way.
                    if (resposta.contains("PROCESSANDO"))
                        entrada.mensagem = QStringLiteral("Impressão em processamento");
                    TDadosBoleto boleto;
                    boleto.sequencialTitulo = entrada.sequencial_ttulo_receber;
                    boleto.valorBoleto = numero(Dados, QStringLiteral("VALOR"));
                    boleto.arquivoBoleto = pdfPorProtocolo(cliente, servicos, resposta);
                    // The name is "pb_", the day, month and year of the request and the boleto's
                    // id, so the titles of one run get different names.
                    boleto.nomeArquivo =
                        QStringLiteral("pb_%1_%2.pdf").arg(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")), id);
                    // Only these two screens keep the PDF in the database.
                    if (Tela == QLatin1String("E-DOC") || Tela == QLatin1String("TITULOS_RECEBER")) {
                        // Replacing the stored boletos is one change: a failed store keeps the old ones.
                        db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
                        // Without an open transaction the method runs its own. Inside the caller's
                        // it sets a savepoint, so a failure undoes the delete and the insert but
                        // none of the caller's earlier work.
                        const bool propria = !base.InTransaction();
                        if (propria)
                            base.StartTransaction();
                        std::optional<db::Savepoint> ponto;
                        if (!propria)
                            ponto.emplace(base);
                        try {
                            // E-DOC replaces what the title has stored, while TITULOS_RECEBER adds
                            // a row beside the earlier ones.
                            if (Tela == QLatin1String("E-DOC")) {
                                db::Query apaga;
                                apaga.SQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.TITULO_RECEBER_BOLETO "
                                                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
                                apaga.ParamByName(QStringLiteral("TITULO")).SetAsFloat(boleto.sequencialTitulo);
                                apaga.ExecSQL();
                            }
                            GravaBoletoTitulo(boleto, Origem, Justificativa);
                            if (propria)
                                base.Commit();
                            else
                                ponto->Release();
                        } catch (const db::DatabaseError& e) {
                            // Undoing comes before the message, so no transaction stays open while
                            // a dialog waits for the user.
                            if (propria)
                                base.Rollback();
                            else
                                ponto->RollbackTo();
                            if (Log)
                                EscreveLogPlugBoleto(Log, e.Message(), kVermelho);
                            else
                                avisos_->Erro(e.Message());
                        }
                    }
                }
            }
            if (!falha)
                entrada.resultado = QStringLiteral("Sucesso");
        } catch (const std::exception& e) {
            // The program's own exceptions carry their text as a QString; for the others only
            // what() is available, read as UTF-8.
            const auto* proprio = dynamic_cast<const Exception*>(&e);
            const QString mensagem = proprio ? proprio->Message() : QString::fromUtf8(e.what());
            entrada.resultado = QStringLiteral("Erro");
            entrada.mensagem = mensagem;
            // The failure concerns this title alone: it is shown and logged, and the loop goes on
            // with the next one.
            if (Log)
                EscreveLogPlugBoleto(Log, mensagem, kVermelho);
            else
                avisos_->Erro(mensagem);
        }
        GravaLogPlugBoleto(entrada);
        avisos_->ProcessaEventos();
        Dados.Next();
    }
}

QString TPlugBoleto::ImprimeBoletosPlugBoleto(db::Dataset& Titulos, const QString& Acao, PainelLogPlugBoleto* Log,
                                              const QString& Pasta)
{
    const QString nome = QStringLiteral("VALDERONPlugBoleto.pdf");
    QString arquivo;
    if (!Pasta.isEmpty()) {
        // A plain concatenation, so Pasta has to end with its separator: "/tmp/x" without it would
        // give a file beside the folder and not in it.
        arquivo = Pasta + nome;
    } else {
        // A folder of the user's own, not the shared temporary folder where another
        // account could read the boletos or put a link under the name.
        QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        // Not every system has a runtime folder; the user's cache folder takes its place.
        if (pasta.isEmpty())
            pasta = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        QDir().mkpath(pasta);
        // Read, write and enter for the owner only, set at each run and so also on a folder that
        // already existed.
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        arquivo = QDir(pasta).filePath(nome);
    }
    // Reopened so that ids stored by a registration just before are in the records read below.
    Titulos.Close();
    Titulos.Open();
    const ConfiguracaoPlugBoleto cfg = configuracao();
    const TServicosPlugBoleto servicos = this->servicos(cfg, Titulos);
    const ClientePlugBoleto cliente(cfg, Titulos);
    // The ids of all titles are gathered first and asked for in one query, so the result is a
    // single PDF for the batch. Titles without an id are left out.
    QStringList ids;
    Titulos.First();
    while (!Titulos.Eof()) {
        if (const db::Field* f = Titulos.FindField(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")); f && !f->IsNull())
            ids.append(f->AsString());
        if (!Titulos.Eof())
            Titulos.Next();
    }
    try {
        const QJsonArray lista = boletosDaConsulta(cliente.Get(consultaPorIds(servicos, ids.join(u','))));
        if (lista.isEmpty())
            EscreveLogPlugBoleto(Log, QStringLiteral("Não foi possível solicitar os Boletos"), kVermelho);
        // The ids are taken from the service's answer, not from the dataset, so only boletos that
        // it knows and that may be printed enter the request.
        QStringList aceitos;
        for (const QJsonValue& b : lista)
            if (SituacaoPermiteImpressao(b.toObject().value(QStringLiteral("situacao")).toString()))
                aceitos.append(b.toObject().value(QStringLiteral("idintegracao")).toString());
        const QString pedido = MontaJSONImpressao(&Titulos, ListaCamposImpressao(), aceitos);
        const QByteArray pdf =
            pdfPorProtocolo(cliente, servicos, cliente.Post(servicos.SolicitandoPDF(), CorpoDoTexto(pedido)));
        // The earlier file goes first, so a failed write cannot leave an old batch under the name,
        // to be taken for this one.
        QFile::remove(arquivo);
        QSaveFile saida(arquivo);
        // QSaveFile writes to a temporary file and gives it the final name at commit(), so a
        // half-written PDF does not appear under that name.
        if (!saida.open(QIODevice::WriteOnly) || saida.write(pdf) != pdf.size() || !saida.commit())
            throw Exception(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, saida.errorString()));
        avisos_->EntregaArquivo(arquivo, Acao);
        return arquivo;
    } catch (const ErroStatusPlugBoleto& e) {
        // For these four statuses the user gets a general warning and the caller an empty path,
        // which it must check for. Other statuses and other exceptions go on to the caller.
        if (e.Status() == 400 || e.Status() == 401 || e.Status() == 403 || e.Status() == 404)
            avisos_->Aviso(QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. "));
        else
            throw;
        return {};
    }
}

void TPlugBoleto::DescartaBoletoPlugBoleto(db::Dataset& Dados, const QString& Id)
{
    const ConfiguracaoPlugBoleto cfg = configuracao();
    const ClientePlugBoleto cliente(cfg, Dados);
    const TServicosPlugBoleto servicos = this->servicos(cfg, Dados);
    // The service expects a list, so a single id goes as ["A1"].
    const QByteArray corpo = QJsonDocument(QJsonArray{Id}).toJson(QJsonDocument::Compact);
    // Post raises on a refusal, so the ids below are cleared only after the service has accepted
    // the discard. In the reverse order a refusal would leave a boleto at the service that no
    // title points to.
    cliente.Post(servicos.DescartaServicoBoleto(), CorpoDoTexto(QString::fromUtf8(corpo)));
    db::Query q;
    // Cleared by id and not by title, so each title row that carries the discarded id is released.
    q.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL "
                                   "WHERE ID_INTEGRACAO_PLUGBOLETO = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsString(Id);
    q.ExecSQL();
}

// Asks only for the record the dataset stands on and does not move it.
tplugBoleto TPlugBoleto::ConsultaBoletoPlugBoleto(db::Dataset& Dados)
{
    const ConfiguracaoPlugBoleto cfg = configuracao();
    const ClientePlugBoleto cliente(cfg, Dados);
    const TServicosPlugBoleto servicos = this->servicos(cfg, Dados);
    const QString id = texto(Dados, QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
    const QJsonArray lista = boletosDaConsulta(cliente.Get(consultaPorIds(servicos, id)));
    // A boleto the service does not list gives an empty result, while a refusal or an unreadable
    // reply raises.
    if (lista.isEmpty())
        return {};
    return {id, lista.at(0).toObject().value(QStringLiteral("situacao")).toString()};
}

} // namespace torka::plugboleto
