// The integration console of every outside HTTP integration: the tables
// TORKA_MAT.INTEGRACAO_API (an API's base address, credentials and last token),
// INTEGRACAO_RECURSO (its named resources: the path below the address, the moment
// and summary of the last logged call) and INTEGRACAO_LOG (one row per logged
// call), and the rules their writers share: the operation codes, the situation of
// a call from its HTTP status, the two token conventions and what a log row may
// hold (no credential; a text cut to fit its column says so).
//
// The rows of the first two tables are registered by the host's console screen;
// this code reads them and writes only the token, the resource's pointer and
// summary, and the log. The service password and the token are readable by the
// integration role only (db/schema/grants.sql).
#pragma once

#include "core/TextoColuna.h"
#include "platform/values/DateTime.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace torka::integrations {

// A caller names the operation of a call by a letter (the console connection
// modules) or by its number (the trip-monitoring form).
struct OperacaoConsole {
    QChar letra;
    int numero;
    const char* metodo;   // HTTP method of the console connection modules
    const char* palavra;  // the word written into the log's identifier
};
// The first character of the text: "I", "U", "G", "D"; any other is PATCH.
const OperacaoConsole& OperacaoDaLetra(const QString& texto);
// 0 to 4; nullopt for any other number.
std::optional<OperacaoConsole> OperacaoDoNumero(int numero);
// The caller's label, a blank and the operation's word (the word alone when the
// label is empty); a number above 4 leaves the label as it is.
QString IdentificadorLog(const QString& rotulo, int operacao);

// Who writes the row: the console connection modules know the refused connection
// (10061), the trip-monitoring form its own failures (999); each files the other's
// code as unknown.
enum class EscritorLog { ModulosConsole, MonitoramentoViagens };
struct SituacaoChamada {
    QString situacao;        // INTEGRACAO_LOG.situacao
    QString ultimaMensagem;  // INTEGRACAO_RECURSO.ultima_mensagem (empty for the form's own failures)
    int resolve = 1;         // INTEGRACAO_LOG.resolve_integracao: 1 pending
};
SituacaoChamada SituacaoDoStatus(int status, EscritorLog escritor);

// What the trip-monitoring form keeps of a reply in its log row, in characters.
inline constexpr qsizetype kLimiteTextoLog = 2000;
// The first `limite` characters of the text, never ending inside a character (the
// high half of a surrogate pair is left out with its other half).
QString CortaTexto(const QString& texto, qsizetype limite = kLimiteTextoLog);
// The widths of integracao_log's text columns (json_envio and json_retorno are large
// texts and take a text whole).
inline constexpr qsizetype kLarguraIdentificadorLog = 200;
inline constexpr qsizetype kLarguraChaveLog = 100;
inline constexpr qsizetype kLarguraSituacaoLog = 100;
inline constexpr qsizetype kLarguraMensagemLog = 4000;
// The cut of a text to its column (CabeNaColuna, kMarcaCorte) is core/TextoColuna.h's.
using torka::CabeNaColuna;
using torka::kMarcaCorte;

// The members of a JSON text that carry credentials ("uuid", "password", "senha",
// "token", "access_token", "refresh_token", "client_secret"; any letter case, at
// any depth), their values written as empty strings; and every occurrence of the
// given secrets (a password, a live token: those of at least four characters)
// taken out of the rest, wherever a service echoes them. Only a text that begins
// as JSON ("{" or "[") is read for members; one whose strings do not end keeps
// its form and loses the secrets' occurrences only.
QString SemCredenciais(const QString& texto, const QStringList& segredos = {});

// A service's address followed by a path below it, with exactly one "/" between
// them whether the address ends with one, the path starts with one, both or
// neither; an empty path, or one that starts a query ("?"), is put as it stands.
QString JuntaEndereco(const QString& base, const QString& caminho);

// Credentials travel only encrypted: an address that is not https:// is refused
// before anything is sent, except one on this machine's own loopback interface
// (127.0.0.0/8, ::1, localhost), which never leaves it.
void VerificaCredenciaisHttps(const QString& endereco, const QString& servico);

// The resource's pointer and the log's moment: "dd/mm/yyyy hh:nn:ss" on the
// workstation's clock.
QString TextoPonteiro(DateTime momento);
std::optional<DateTime> LePonteiro(const QString& texto);

// Trip monitoring keeps its token valid for so many minutes after the last logged
// call of its login resource.
inline constexpr int kMinutosValidadeToken = 120;
// The moment until which a token obtained at `ponteiro` may be used.
std::optional<DateTime> ValidadeTokenMonitoramento(const QString& ponteiro);

// The resource of an API, looked up by the API's key and the resource's name
// (letter case ignored): what the trip-monitoring form reads before every call.
struct RecursoConsole {
    double idApi = 0;
    QString integracao;   // the API's name
    QString operador;     // the API's dominio, trimmed
    QString usuario;      // trimmed
    QString senha;        // trimmed
    QString token;        // trimmed
    QString nomeRecurso;  // upper case
    QString recurso;      // the API's url directly followed by the resource's path
    double idRecurso = 0;
    QString ponteiro;     // the resource's ponteiro_integracao
};
std::optional<RecursoConsole> BuscaRecurso(double idApi, const QString& nomeRecurso);

// The address registered for the API named `nome` (letter case ignored), trimmed;
// empty when the console has no such API. A SOAP peer's namespace is read here.
QString EnderecoApi(const QString& nome);

// The API row's token, replaced.
void GravaTokenApi(double idApi, const QString& token);

// One log row; the key comes from torka_mat.sq_integracao_log ("Sequence ... não
// existe!" when the sequence fails).
struct LinhaLogIntegracao {
    double idRecurso = 0;
    QString identificador;
    QString chave;
    QString situacao;
    QString jsonEnvio;
    QString jsonRetorno;
    QString mensagemRetorno;
    int resolve = 1;
};
// The row of a console connection module's call: the identifier is the word of the
// log operation's letter, the situation and pending flag come from the status, the
// request, reply and message (the reply when no message is given) lose their
// credentials and the given secrets; the reply is kept whole.
LinhaLogIntegracao LinhaLogModulo(double idRecurso, const QString& metodoLog, int status, const QString& chave,
                                  const QString& envio, const QString& retorno, const QString& mensagem,
                                  const QStringList& segredos);

// Both write on the connection of the alias `base` (a console module's own connection, or
// the main one). A text longer than its column is cut to fit it with kMarcaCorte
// (CabeNaColuna), so the row is written and says it was cut.
double InsereLogIntegracao(const LinhaLogIntegracao& linha, DateTime momento,
                           const QString& base = QStringLiteral("Data_Base"));
// The resource's pointer moved to the moment (and its summary when one is given).
void MovePonteiroRecurso(double idRecurso, DateTime momento, const QString& ultimaMensagem = {},
                         const QString& base = QStringLiteral("Data_Base"));

} // namespace torka::integrations
