#include "integrations/console/ConsoleIntegracao.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/values/Exceptions.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>
#include <array>
#include <memory>

namespace torka::integrations {

namespace {

const std::array<OperacaoConsole, 5> kOperacoes{{
    {u'I', 0, "POST", "INCLUSÃO"},
    {u'U', 1, "PUT", "ALTERAÇÃO"},
    {u'G', 2, "GET", "CONSULTA"},
    {u'D', 3, "DELETE", "EXCLUSÃO"},
    {u'?', 4, "PATCH", "PATCH"},
}};

// Situations by HTTP status range; the writers' own codes come before the ranges.
struct FaixaStatus {
    int de;
    int ate;
    const char* situacao;
    const char* ultimaMensagem;
    int resolve;
};
const FaixaStatus kFaixas[] = {
    {200, 299, "Integração Concluida", "Integração OK", 0},
    {300, 414, "Integração Pendente (Cliente)", "Integração com pendências", 1},
    {500, 511, "Integração Pendente (Servidor)", "Integração com pendências", 1},
};
const FaixaStatus kRecusada{10061, 10061, "Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
const FaixaStatus kFalhaPropria{999, 999, "Integração Pendente (Falha)", "", 1};
const FaixaStatus kDesconhecido{0, 0, "ERRO DESCONHECIDO", "Integração com pendências", 1};

const QStringList kMembrosCredenciais{
    QStringLiteral("uuid"),  QStringLiteral("password"),     QStringLiteral("senha"),        QStringLiteral("token"),
    QStringLiteral("access_token"), QStringLiteral("refresh_token"), QStringLiteral("client_secret"),
};

const QString kFormatoPonteiro = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// End (one past) of the JSON string starting at the quote at i, or -1.
qsizetype fimTexto(const QString& t, qsizetype i)
{
    for (qsizetype j = i + 1; j < t.size(); ++j) {
        if (t[j] == u'\\')
            ++j;
        else if (t[j] == u'"')
            return j + 1;
    }
    return -1;
}

// End (one past) of the JSON value starting at i (a string, a nested structure or a scalar).
qsizetype fimValor(const QString& t, qsizetype i)
{
    if (i >= t.size())
        return i;
    if (t[i] == u'"')
        return fimTexto(t, i);
    if (t[i] == u'{' || t[i] == u'[') {
        int nivel = 0;
        for (qsizetype j = i; j < t.size(); ++j) {
            if (t[j] == u'"') {
                j = fimTexto(t, j);
                if (j < 0)
                    return -1;
                --j;
            } else if (t[j] == u'{' || t[j] == u'[') {
                ++nivel;
            } else if (t[j] == u'}' || t[j] == u']') {
                if (--nivel == 0)
                    return j + 1;
            }
        }
        return -1;
    }
    qsizetype j = i;
    while (j < t.size() && t[j] != u',' && t[j] != u'}' && t[j] != u']' && !t[j].isSpace())
        ++j;
    return j;
}

qsizetype pulaBrancos(const QString& t, qsizetype i)
{
    while (i < t.size() && t[i].isSpace())
        ++i;
    return i;
}

// The JSON text with the values of the credential members written as "".
QString semMembrosCredenciais(const QString& t)
{
    QString saida;
    saida.reserve(t.size());
    qsizetype i = 0;
    while (i < t.size()) {
        if (t[i] != u'"') {
            saida += t[i++];
            continue;
        }
        const qsizetype fim = fimTexto(t, i);
        if (fim < 0)
            return t;  // not JSON after all: left as it is
        const QString nome = t.mid(i + 1, fim - i - 2);
        saida += t.mid(i, fim - i);
        i = fim;
        const qsizetype doisPontos = pulaBrancos(t, i);
        if (doisPontos >= t.size() || t[doisPontos] != u':' || !kMembrosCredenciais.contains(nome, Qt::CaseInsensitive))
            continue;
        const qsizetype valor = pulaBrancos(t, doisPontos + 1);
        const qsizetype fimDoValor = fimValor(t, valor);
        if (fimDoValor < 0)
            return t;
        saida += t.mid(i, valor - i);
        saida += QStringLiteral("\"\"");
        i = fimDoValor;
    }
    return saida;
}

std::unique_ptr<db::Query> consulta(const QString& sql, const QString& base = QStringLiteral("Data_Base"))
{
    auto q = std::make_unique<db::Query>(base);
    q->SQL().SetText(sql);
    return q;
}

} // namespace

const OperacaoConsole& OperacaoDaLetra(const QString& texto)
{
    const QChar letra = texto.isEmpty() ? QChar() : texto.at(0).toUpper();
    for (const OperacaoConsole& o : kOperacoes)
        if (o.letra == letra)
            return o;
    return kOperacoes.back();
}

std::optional<OperacaoConsole> OperacaoDoNumero(int numero)
{
    if (numero < 0 || numero >= int(kOperacoes.size()))
        return std::nullopt;
    return kOperacoes[size_t(numero)];
}

QString IdentificadorLog(const QString& rotulo, int operacao)
{
    const auto o = OperacaoDoNumero(operacao);
    if (!o)
        return rotulo;
    const QString palavra = QString::fromUtf8(o->palavra);
    return rotulo.isEmpty() ? palavra : rotulo + u' ' + palavra;
}

SituacaoChamada SituacaoDoStatus(int status, EscritorLog escritor)
{
    const FaixaStatus* faixa = &kDesconhecido;
    if (escritor == EscritorLog::ModulosConsole && status == kRecusada.de)
        faixa = &kRecusada;
    else if (escritor == EscritorLog::MonitoramentoViagens && status == kFalhaPropria.de)
        faixa = &kFalhaPropria;
    else
        for (const FaixaStatus& f : kFaixas)
            if (status >= f.de && status <= f.ate)
                faixa = &f;
    return {QString::fromUtf8(faixa->situacao), QString::fromUtf8(faixa->ultimaMensagem), faixa->resolve};
}

QString JuntaEndereco(const QString& base, const QString& caminho)
{
    if (caminho.isEmpty() || caminho.startsWith(u'?'))
        return base + caminho;
    qsizetype fim = base.size();
    while (fim > 0 && base[fim - 1] == u'/')
        --fim;
    qsizetype inicio = 0;
    while (inicio < caminho.size() && caminho[inicio] == u'/')
        ++inicio;
    return base.left(fim) + u'/' + caminho.mid(inicio);
}

void VerificaCredenciaisHttps(const QString& endereco, const QString& servico)
{
    const QUrl url(endereco.trimmed());
    const QString esquema = url.scheme().toLower();
    if (esquema == u"https")
        return;
    if (esquema == u"http") {
        // 127.0.0.0/8, ::1 and the name that stands for them.
        const QString host = url.host().toLower();
        const QStringList partes = host.split(u'.');
        bool ipv4 = partes.size() == 4;
        for (const QString& p : partes) {
            bool ok = false;
            const int n = p.toInt(&ok);
            ipv4 = ipv4 && ok && n >= 0 && n <= 255;
        }
        if ((ipv4 && partes[0] == u"127") || host == u"::1" || host == u"localhost")
            return;
        throw Exception(QStringLiteral("O serviço %1 está configurado com um endereço HTTP sem criptografia (%2), e a chamada "
                                       "leva credenciais. Use um endereço https:// no Console de Integração.")
                            .arg(servico, url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    }
    throw Exception(QStringLiteral("O endereço do serviço %1 não é um endereço https://.").arg(servico));
}

QString CortaTexto(const QString& texto, qsizetype limite) { return CortaTextoEm(texto, limite); }

QString SemCredenciais(const QString& texto, const QStringList& segredos)
{
    const QString aparado = texto.trimmed();
    QString saida = aparado.startsWith(u'{') || aparado.startsWith(u'[') ? semMembrosCredenciais(texto) : texto;
    // A secret of fewer characters would take ordinary digits and words with it.
    for (const QString& segredo : segredos)
        if (segredo.size() >= 4)
            saida.replace(segredo, QString());
    return saida;
}

QString TextoPonteiro(DateTime momento) { return momento.toQDateTime().toString(kFormatoPonteiro); }

std::optional<DateTime> LePonteiro(const QString& texto)
{
    const QDateTime lido = QDateTime::fromString(texto.trimmed(), kFormatoPonteiro);
    if (!lido.isValid())
        return std::nullopt;
    return DateTime::fromQDateTime(lido);
}

std::optional<DateTime> ValidadeTokenMonitoramento(const QString& ponteiro)
{
    const QDateTime lido = QDateTime::fromString(ponteiro.trimmed(), kFormatoPonteiro);
    if (!lido.isValid())
        return std::nullopt;
    return DateTime::fromQDateTime(lido.addSecs(qint64(kMinutosValidadeToken) * 60));
}

QString EnderecoApi(const QString& nome)
{
    auto consultaSql = consulta(QStringLiteral("SELECT TRIM(a.url) url FROM torka_mat.integracao_api a "
                                               "WHERE UPPER(a.nome) = UPPER(:nome) ORDER BY a.id_integracao_api"));
    db::Query& q = *consultaSql;
    q.ParamByName(QStringLiteral("nome")).SetAsString(nome);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("url")).AsString();
}

std::optional<RecursoConsole> BuscaRecurso(double idApi, const QString& nomeRecurso)
{
    auto consultaSql = consulta(QStringLiteral(
        "SELECT a.id_integracao_api, a.nome integracao, TRIM(a.dominio) operador, TRIM(a.usuario) usuario,\n"
        "       UPPER(r.nome_recurso) nome_recurso,\n"
        "       TRIM(a.url) url, TRIM(r.stored_procedure) caminho, r.id_integracao_recurso, r.ponteiro_integracao\n"
        "  FROM torka_mat.integracao_api a, torka_mat.integracao_recurso r\n"
        " WHERE a.id_integracao_api = :id_integracao_api\n"
        "   AND r.id_integracao_api = a.id_integracao_api\n"
        "   AND UPPER(r.nome_recurso) = UPPER(:nome_recurso)\n"
        " ORDER BY r.id_integracao_recurso"));
    db::Query& q = *consultaSql;
    q.ParamByName(QStringLiteral("id_integracao_api")).SetAsFloat(idApi);
    q.ParamByName(QStringLiteral("nome_recurso")).SetAsString(nomeRecurso);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    auto texto = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString(); };
    RecursoConsole r;
    r.idApi = q.FieldByName(QStringLiteral("id_integracao_api")).AsFloat();
    r.integracao = texto("integracao");
    r.operador = texto("operador");
    r.usuario = texto("usuario");
    // The password and the live token through the secrets' routine (the integration role's).
    r.senha = db::LeSegredo(QStringLiteral("TORKA_MAT.INTEGRACAO_API"), QStringLiteral("SENHA"), r.idApi).trimmed();
    r.token = db::LeSegredo(QStringLiteral("TORKA_MAT.INTEGRACAO_API"), QStringLiteral("TOKEN"), r.idApi).trimmed();
    r.nomeRecurso = texto("nome_recurso");
    r.recurso = JuntaEndereco(texto("url"), texto("caminho"));
    r.idRecurso = q.FieldByName(QStringLiteral("id_integracao_recurso")).AsFloat();
    r.ponteiro = texto("ponteiro_integracao");
    return r;
}

void GravaTokenApi(double idApi, const QString& token)
{
    auto consultaSql = consulta(QStringLiteral(
        "UPDATE torka_mat.integracao_api SET token = :token WHERE id_integracao_api = :id_integracao_api"));
    db::Query& q = *consultaSql;
    q.ParamByName(QStringLiteral("token")).SetAsString(token);
    q.ParamByName(QStringLiteral("id_integracao_api")).SetAsFloat(idApi);
    q.ExecSQL();
}

LinhaLogIntegracao LinhaLogModulo(double idRecurso, const QString& metodoLog, int status, const QString& chave,
                                  const QString& envio, const QString& retorno, const QString& mensagem,
                                  const QStringList& segredos)
{
    const SituacaoChamada situacao = SituacaoDoStatus(status, EscritorLog::ModulosConsole);
    LinhaLogIntegracao linha;
    linha.idRecurso = idRecurso;
    linha.identificador = QString::fromUtf8(OperacaoDaLetra(metodoLog).palavra);
    linha.chave = chave;
    linha.situacao = situacao.situacao;
    linha.jsonEnvio = SemCredenciais(envio, segredos);
    linha.jsonRetorno = SemCredenciais(retorno, segredos);
    linha.mensagemRetorno = mensagem.isEmpty() ? linha.jsonRetorno : SemCredenciais(mensagem, segredos);
    linha.resolve = situacao.resolve;
    return linha;
}

double InsereLogIntegracao(const LinhaLogIntegracao& linha, DateTime momento, const QString& base)
{
    const double id = ProximoSequencial(QStringLiteral("torka_mat.sq_integracao_log"));
    auto consultaSql = consulta(QStringLiteral(
        "INSERT INTO torka_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log,\n"
        "  identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)\n"
        "VALUES (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador, :chave, :situacao,\n"
        "  :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao)"), base);
    db::Query& q = *consultaSql;
    q.ParamByName(QStringLiteral("id_integracao_log")).SetAsFloat(id);
    q.ParamByName(QStringLiteral("id_integracao_recurso")).SetAsFloat(linha.idRecurso);
    q.ParamByName(QStringLiteral("timestamp_log")).SetAsDateTime(momento);
    q.ParamByName(QStringLiteral("identificador")).SetAsString(CabeNaColuna(linha.identificador, kLarguraIdentificadorLog));
    q.ParamByName(QStringLiteral("chave")).SetAsString(CabeNaColuna(linha.chave, kLarguraChaveLog));
    q.ParamByName(QStringLiteral("situacao")).SetAsString(CabeNaColuna(linha.situacao, kLarguraSituacaoLog));
    q.ParamByName(QStringLiteral("json_envio")).SetAsMemo(linha.jsonEnvio);
    q.ParamByName(QStringLiteral("json_retorno")).SetAsMemo(linha.jsonRetorno);
    q.ParamByName(QStringLiteral("mensagem_retorno")).SetAsString(CabeNaColuna(linha.mensagemRetorno, kLarguraMensagemLog));
    q.ParamByName(QStringLiteral("resolve_integracao")).SetAsInteger(linha.resolve);
    q.ExecSQL();
    return id;
}

void MovePonteiroRecurso(double idRecurso, DateTime momento, const QString& ultimaMensagem, const QString& base)
{
    auto consultaSql = consulta(ultimaMensagem.isEmpty()
                               ? QStringLiteral("UPDATE torka_mat.integracao_recurso SET ponteiro_integracao = :ponteiro\n"
                                                " WHERE id_integracao_recurso = :id_integracao_recurso")
                               : QStringLiteral("UPDATE torka_mat.integracao_recurso SET ponteiro_integracao = :ponteiro,\n"
                                                "       ultima_mensagem = :ultima_mensagem\n"
                                                " WHERE id_integracao_recurso = :id_integracao_recurso"),
                                  base);
    db::Query& q = *consultaSql;
    q.ParamByName(QStringLiteral("ponteiro")).SetAsString(TextoPonteiro(momento));
    if (!ultimaMensagem.isEmpty())
        q.ParamByName(QStringLiteral("ultima_mensagem")).SetAsString(ultimaMensagem);
    q.ParamByName(QStringLiteral("id_integracao_recurso")).SetAsFloat(idRecurso);
    q.ExecSQL();
}

} // namespace torka::integrations
