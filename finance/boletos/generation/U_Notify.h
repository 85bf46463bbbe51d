// The notification service as the boletos use it: a notification (sender, recipients,
// subject, message, the entity with its placeholders, attachments) is queued in the
// database (TORKA.NOTIFICACAO with its tags and attachments), where the sender
// program takes it from. Nothing here sends mail.
#pragma once

#include "platform/values/Variant.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

namespace torka::notificacao {

class TAnexo {
public:
    Variant nomeArquivo, caminhoArquivo, tamanhoArquivo;
};

class TEntidade {
public:
    Variant idEntidade;
    // Placeholders and their values, in the order given.
    QList<QPair<QString, QString>> ListaTags;
    bool adicionarTag(const Variant& variavel, const Variant& valor);
};

class TNotificacoes {
public:
    Variant chave, tabela, remetente, destinatario, assunto, mensagem, nome, codigoEmpresa, idProcesso;
    // Attachments under their file names.
    QList<QPair<QString, std::shared_ptr<TAnexo>>> ListaAnexos;
    TEntidade Entidade;
};

class TF_Notify {
public:
    // Queues each notification with its placeholders and attachments (the file's bytes
    // read now) in one transaction of its own, or in a savepoint of the caller's. False
    // when an attachment cannot be read; a database error raises.
    bool notificar(const QList<QPair<QString, std::shared_ptr<TNotificacoes>>>& ListaNotificacoes);
    // "12,3 KB" and the like; empty for a missing file.
    static QString getTamanhoArquivoFormatado(const QString& Caminho);
};

} // namespace torka::notificacao
