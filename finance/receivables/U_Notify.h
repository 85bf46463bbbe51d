// TF_Notify: the e-mail notification form in front of the notification queue
// (notificacao::TF_Notify): the user reviews sender, recipients, subject, message and
// attachments, and "Enviar" queues the notification (TORKA.NOTIFICACAO); nothing here
// sends mail. gerenciarNotificacoes takes the recipients' entities and fills sender and
// recipients from the process and the entities' addresses.
#pragma once

#include "core/forms/C_Form.h"
#include "finance/boletos/generation/U_Notify.h"

#include <QList>
#include <memory>

namespace torka::ui {
class Edit;
class Memo;
}
class QListWidget;

namespace torka::receivables {

class TF_Notify : public forms::TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget* owner = nullptr);

    // The records' table, the recipients (one entity each), whether the attachment list is
    // shown, the company and the notification process (1: finance addresses "FI", 2:
    // purchase addresses "CP"). The sender is the process's default, else the user's e-mail.
    void gerenciarNotificacoes(const QString& Tabela, const QList<std::shared_ptr<notificacao::TEntidade>>& ListaEntidade,
                               bool ExibeListaAnexos, double CodigoEmpresa, double idTipoProcesso);
    // Adds a copy of the attachment under its file name; a name already attached is refused
    // with a warning.
    bool adicionarAnexo(const notificacao::TAnexo& Anexo, double IdEntidade);
    // "#.## Gb", "#.## Mb", "#.## Kb" or "#.## bytes".
    static QString getTamanhoArquivoFormatado(const QString& Caminho);
    static QString TamanhoFormatado(qint64 bytes);

    void B_EnviarClick(QObject* sender);
    // Whether "Enviar" queued the notifications.
    bool Enviado() const { return enviado_; }

    ui::Edit *edtRemetente, *edtDestinatario, *edtAssunto;
    ui::Memo* meMensagens;
    QListWidget* lstAnexos;
    ui::SpeedButton* B_Enviar;
    int AlturaMensagem = 378;

private:
    QString tabela_;
    double empresa_ = 0, processo_ = 0;
    QList<std::shared_ptr<notificacao::TEntidade>> entidades_;
    QList<QPair<QString, std::shared_ptr<notificacao::TAnexo>>> anexos_;
    bool enviado_ = false;
};

} // namespace torka::receivables
