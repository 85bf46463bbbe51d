// TF_Notify ("Notificação"): the user reviews the recipients (one row per entity, with the
// addresses of the process's type), the sender, subject, message and attachments, and "Enviar"
// queues one notification per selected recipient (Notificacoes.h); nothing here sends mail.
// New addresses typed for an entity are kept in its registry under the process's type.
#pragma once

#include "core/forms/C_Form5.h"
#include "core/forms/PesquisaGlobalBase.h"
#include "core/notifications/Notificacoes.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"

#include <QList>
#include <functional>
#include <map>
#include <memory>

class QComboBox;
class QTreeWidget;

namespace torka::ui {
class DBGrid;
class Edit;
class Memo;
class Panel;
class OpenDialog;
}

namespace torka::edoc {

class TF_Notify : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Notify(QWidget* owner = nullptr);

    // The recipients are the entities of ListaEntidade, each under the text of its id.
    void gerenciarNotificacoes(double idTipoProcesso, const QString& tabela,
                               const QList<std::shared_ptr<notificacao::TEntidade>>& ListaEntidade, double vCodigoEmpresa,
                               bool vExibiListaAnexos);
    bool adicionarAnexo(const notificacao::TAnexo& anexo, double idEntidade);
    void removerAnexo(const QString& arquivo);
    bool notificar(const notificacao::ListaNotificacoes& pListaNotificacoes);
    bool validarListaDeEmail(const notificacao::ListaNotificacoes& pListaNotificacoes);
    void alimentarGridDestinatario(const QList<std::shared_ptr<notificacao::TEntidade>>& ListaEntidade);
    notificacao::ListaNotificacoes alimentarListaNotificacoes();
    static QString getTamanhoArquivoFormatado(const QString& Caminho) { return notificacao::getTamanhoArquivoFormatado(Caminho); }
    static QString TamanhoFormatado(qint64 bytes) { return notificacao::TamanhoFormatado(bytes); }

    void btnEnviarClick(QObject* sender);
    void btnLocalizarAssuntoClick(QObject* sender);
    void btnEmailDestinatarioClick(QObject* sender);
    void b_SelecionarTodosClick(QObject* sender);
    void b_DesmarcarTodosClick(QObject* sender);
    void b_InverterSelecaoClick(QObject* sender);
    void btnAnexarArquivoClick(QObject* sender);
    void btnRemoverAnexoClick(QObject* sender);
    void lvAnexosDblClick(QObject* sender);
    void FormShowNotify(QObject* sender);

    // Whether "Enviar" wrote every notification.
    bool Enviado() const { return enviado_; }
    // The search dialogs (TF_PesquisaGlobal2 unless a caller sets another).
    std::function<Variant(const forms::PedidoPesquisa&)> ExecutaPesquisa;

    QComboBox* cmbRemetente;
    ui::Edit* edtAssunto;
    ui::Memo* meMensagens;
    ui::DBGrid* grdDestinatario;
    ui::Panel* pnlAnexo;
    QTreeWidget* lvAnexos;
    ui::SpeedButton *btnEnviar, *btnLocalizarAssunto, *btnEmailDestinatario, *b_SelecionarTodos, *b_DesmarcarTodos,
        *b_InverterSelecao, *btnAnexarArquivo, *btnRemoverAnexo;
    ui::OpenDialog* opdCaminhoDocumento;
    db::Query qryRemetente;
    db::MemoryDataset qryDestinatario;
    db::DataSource dsDestinatario{&qryDestinatario};

    double idProcesso = 0, codigoEmpresa = 0;
    QString vTabela;

private:
    void marcaTodos(int como);
    void gravaNovosEmails(const notificacao::ListaNotificacoes& lista);
    void mostraAnexo(const notificacao::TAnexo& anexo);

    std::map<QString, std::shared_ptr<notificacao::TEntidade>> entidades_;
    QList<QPair<QString, std::shared_ptr<notificacao::TAnexo>>> anexos_;
    bool enviado_ = false;
};

} // namespace torka::edoc
