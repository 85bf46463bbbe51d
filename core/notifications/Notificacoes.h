// The e-mail notification queue. The library sends no mail: a notification is a row of
// TORKA.NOTIFICACAO (its files in TORKA.NOTIFICACAO_ANEXO) that the sender program outside the
// library picks up and marks sent. Here are the notification objects, the writer of the queue
// and the rules the notification screen and the other writers share (markers, addresses, sizes).
#pragma once

#include "platform/values/Variant.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace torka::notificacao {

// A marker of the message ("<CLIENTE_CNPJ>") and its text.
class TTag {
public:
    Variant variavel, valor;
};

// The recipient of a notification with its markers, in the order they were added.
class TEntidade {
public:
    Variant idEntidade;
    QList<QPair<QString, TTag>> ListaTags;
    bool adicionarTag(const TTag& tag);
    bool adicionarTag(const Variant& variavel, const Variant& valor);
};

// A file to attach: idEntidade 0 (or empty) for every recipient, else only for that entity.
class TAnexo {
public:
    Variant nomeArquivo, caminhoArquivo, tamanhoArquivo, idEntidade;
};

class TNotificacoes {
public:
    Variant chave, tabela, remetente, destinatario, assunto, mensagem, nome, codigoEmpresa, idProcesso;
    // The attachments under their file names.
    QList<QPair<QString, std::shared_ptr<TAnexo>>> ListaAnexos;
    TEntidade Entidade;
};

using ListaNotificacoes = QList<QPair<QString, std::shared_ptr<TNotificacoes>>>;

// Every occurrence of each marker, in the order the markers were added, replaced by its
// value without regard to case.
QString SubstituiVariavelMensagem(const QList<QPair<QString, TTag>>& ListaTags, const QString& mensagemOriginal);

// Writes each notification with the attachments that go with its entity, each notification
// and its files as one unit (its own transaction, or a savepoint of the caller's): the sender
// never sees a notification whose file is missing. A failure is reported through `aviso`
// (an error dialog when empty), rolls that notification back and the next one follows; the
// names of the notifications not written go to `falhas`. True only when every notification
// was written (false for an empty list).
bool notificar(const ListaNotificacoes& pListaNotificacoes, QStringList* falhas = nullptr,
               const std::function<void(const QString&)>& aviso = {});

// Writes one notification with the attachments given, as one unit (as notificar does);
// raises on a failure, FalhaAnexo when it was an attachment's.
struct FalhaAnexo : std::runtime_error {
    using std::runtime_error::runtime_error;
};
void gravarNotificacao(const TNotificacoes& n, const QList<const TAnexo*>& anexos, const QString& assunto, const QString& mensagem);

// The writer of the queue for a run that writes many notifications (a boleto's e-mail for
// each title): its statements are prepared once and only bound again for each one. It
// writes as gravarNotificacao does.
class GravadorNotificacoes {
public:
    GravadorNotificacoes();
    ~GravadorNotificacoes();
    GravadorNotificacoes(const GravadorNotificacoes&) = delete;
    GravadorNotificacoes& operator=(const GravadorNotificacoes&) = delete;
    void Grava(const TNotificacoes& n, const QList<const TAnexo*>& anexos, const QString& assunto, const QString& mensagem);

private:
    struct Consultas;
    std::unique_ptr<Consultas> consultas_;
};

// notificar, through the run's writer.
bool notificar(GravadorNotificacoes& gravador, const ListaNotificacoes& pListaNotificacoes, QStringList* falhas = nullptr,
               const std::function<void(const QString&)>& aviso = {});

// The address rule of the notification screen: at least 8 characters, exactly one "@", some
// ".", neither "." nor "@" at either end or beside the "@", no accented or reserved character.
bool EmailValido(const QString& email);

// The file's size, -1 when it cannot be found; "#.## Gb", "#.## Mb", "#.## Kb" or "#.## bytes".
qint64 TamanhoArquivoBytes(const QString& arquivo);
QString TamanhoFormatado(qint64 bytes);
QString getTamanhoArquivoFormatado(const QString& Caminho);

// Address type of a notification process: "FI" for process 1, "CP" for process 2, "PE" else.
QString TipoEmailProcesso(double idProcesso);

} // namespace torka::notificacao
