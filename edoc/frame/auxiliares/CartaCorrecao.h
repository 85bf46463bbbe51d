// The correction letters (CC-e) of an authorised NF-e, as both list screens send them: the
// text cleaned for the authority, the next event number, the road to the authority (the
// e-document server or the kit's NF-e component, RoteiroCCe), the recording of a registered
// letter with its protocol in one transaction, and the e-mail to the note's recipient.
//
// After a refusal for a duplicate event number (573) the number refused is remembered for the
// note in this process, and the user's next send takes the one after it; nothing is resent by
// itself.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include "platform/net/HttpClient.h"
#include "platform/values/Exceptions.h"

#include <functional>
#include <memory>

namespace torka::edoc {

// The text as the authority takes it: "ç"/"Ç" as "c"/"C", letters, digits, blanks and the
// punctuation < > ! @ # $ % ¨ & * ( ) _ - + = { } [ ] ? ; : , . | / " ~ ^ ´ ` kept, a carriage
// return as two blanks, anything else dropped.
QString removeCaracteresEnter(const QString& texto);

// The note of the letters (Q_NFe).
struct NotaCCe {
    int id_nota_fiscal = 0;
    QString chave_acesso, situacao, uf, codigo_orgao_sefaz, fuso_horario;
    int codigo_empresa = 0;
    double codigo_entidade = 0;
    int tipo_documento = 0;
    bool encontrada = false;
};
NotaCCe LeNotaCCe(int id_nota_fiscal);

// The state of the last operation of a road (one set per road and process).
struct EstadoCCe {
    QString situacao, motivo, protocolo, mensagem, cStat;
    bool emailEnviado = false;
};

using LogCCe = std::function<void(const QString& texto, const QColor& cor)>;
// The log's colours: steps, failures, successes.
inline const QColor kLogPreto{Qt::black}, kLogVermelho{Qt::red}, kLogVerde{0, 128, 0};

// How the letters reach the authority and the recipient.
class RoteiroCCe {
public:
    virtual ~RoteiroCCe() = default;
    // Fills situacao and motivo of the note's situation; raises a refusal.
    virtual void consultar(const NotaCCe& nota, EstadoCCe& estado, const LogCCe& log) = 0;
    // The situation text of an authorised note and of a registered letter.
    virtual QString autorizada() const = 0;
    // Sends the letter; fills situacao ("authorised" or the authority's code), protocolo and
    // the rejection's reason in motivo. The reply's text for the log is returned.
    virtual QString enviar(const NotaCCe& nota, const QString& texto, int evento, const QString& dataHora,
                           EstadoCCe& estado, const LogCCe& log) = 0;
    // The event XML to keep with the letter (empty: none).
    virtual QString xmlEvento(const NotaCCe& nota) = 0;
    // The e-mail of the letter to one address (xmlCce: the letter's stored XML).
    virtual void enviaEmail(const NotaCCe& nota, const QString& endereco, const QString& xmlCce) = 0;
    // The letter's PDF in a private temporary file, checked as a PDF; its path.
    virtual QString pdf(const NotaCCe& nota, const QString& xmlCce) = 0;
    // The letter printed by the server on its printer (empty: the server's choice); only the
    // server's road has printers.
    virtual void imprimeNoServidor(const NotaCCe& nota, const QString& impressora);
};

// The XML of the note's newest letter (empty without letters).
QString XmlUltimaCCe(int id_nota_fiscal);

// The next letter's event number: the highest recorded plus one (1 for the first), or the one
// after a number the authority refused as a duplicate when that is higher.
int ProximoEventoCCe(int id_nota_fiscal);
void LembraEventoDuplicado(int id_nota_fiscal, int evento);
void EsqueceEventosDuplicados();

// Sends the typed text as the note's next letter and records it with its protocol in one
// transaction; the new letter's key. Raises on a note not authorised, a refusal (its text
// ends with "Falha no envio, CCe não registrada.") or a database error; nothing is recorded
// then. A failure of the send itself raises ErroEnvioCCe.
struct ErroEnvioCCe : Exception {
    explicit ErroEnvioCCe(const QString& m) : Exception(m), mensagem(m) {}
    QString mensagem;
};
double EnviaCartaCorrecao(RoteiroCCe& roteiro, const NotaCCe& nota, const QString& textoDigitado, EstadoCCe& estado,
                          const LogCCe& log);

// The recipient's 'FA' addresses.
QStringList EnderecosDestinatario(double id_entidade);
// E-mails the letter to every address of the recipient, in order; the first failure raises
// and the rest are not tried. reenviando: no address raises instead of logging. The letter's
// last-e-mail columns are written once all went. Returns the last address (empty: none).
QString EnviaEmailCCe(RoteiroCCe& roteiro, const NotaCCe& nota, double id_nota_fiscal_cce, bool reenviando,
                      EstadoCCe& estado, const LogCCe& log);

// A downloaded or rendered file that is to be opened as the letter's PDF: a regular file of
// this user, 0600 (made so when it is wider), beginning with "%PDF-"; raises otherwise.
void ConfereArquivoPdf(const QString& caminho);

// The readers of the letters' replies (fields separated by the delimiter).
namespace cce {
// "EXCEPTION": the text after the second delimiter is raised.
void validaException(const QString& retorno, const QString& delimitador);
// tipo 'C' the note's situation, 'T' the reply to the letter.
void validaRetorno(const QString& retorno, char tipo, const QString& delimitador, EstadoCCe& estado, const LogCCe& log);
} // namespace cce

} // namespace torka::edoc
