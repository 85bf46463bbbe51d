#include "finance/receivables/U_Notify.h"

#include "ui_U_Notify.h"

#include "core/U_TORKA.h"
#include "platform/db/Query.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Format.h"

#include <QFileInfo>
#include <QListWidget>

namespace torka::receivables {

TF_Notify::TF_Notify(QWidget* owner) : TF_Single_Form(owner)
{
    setObjectName(QStringLiteral("F_Notify"));
    SetCaption(QStringLiteral("Notificação"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Notify tela;
    tela.setupUi(conteudo);
    conteudo->move(0, 40);
    resize(conteudo->width(), conteudo->height() + 40);
    edtRemetente = tela.edtRemetente;
    edtDestinatario = tela.edtDestinatario;
    edtAssunto = tela.edtAssunto;
    meMensagens = tela.meMensagens;
    lstAnexos = tela.lstAnexos;
    B_Enviar = tela.B_Enviar;
    B_Enviar->OnClick = [this](QObject* s) { B_EnviarClick(s); };
}

void TF_Notify::gerenciarNotificacoes(const QString& Tabela, const QList<std::shared_ptr<notificacao::TEntidade>>& ListaEntidade,
                                      bool ExibeListaAnexos, double CodigoEmpresa, double idTipoProcesso)
{
    tabela_ = Tabela;
    entidades_ = ListaEntidade;
    empresa_ = CodigoEmpresa;
    processo_ = idTipoProcesso;
    lstAnexos->setVisible(ExibeListaAnexos);
    AlturaMensagem = ExibeListaAnexos ? 248 : 378;
    meMensagens->resize(meMensagens->width(), AlturaMensagem);
    QString remetente = RetornaCampo(QStringLiteral("TORKA.PROCESSO_NOTIFICACAO"), QStringLiteral("REMETENTE_DEFAULT"),
                                     QStringLiteral("ID_PROCESSO_NOTIFICACAO"), QString(), idTipoProcesso)
                            .AsString()
                            .trimmed();
    if (remetente.isEmpty())
        remetente = RetornaCampo(QStringLiteral("TORKA_RH.FUNCIONARIO"), QStringLiteral("EMAIL"), QStringLiteral("USERNAME"), QString(),
                                 RetornaUsuario())
                        .AsString();
    edtRemetente->SetText(remetente);
    QStringList emails;
    for (const auto& entidade : ListaEntidade) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("SELECT EMAIL FROM TORKA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID AND TIPO_MAIL = :TIPO ORDER BY EMAIL"));
        q.ParamByName(QStringLiteral("ID")).SetValue(entidade->idEntidade);
        q.ParamByName(QStringLiteral("TIPO")).SetValue(idTipoProcesso == 2 ? QStringLiteral("CP") : QStringLiteral("FI"));
        q.Open();
        for (; !q.Eof(); q.Next())
            emails << q.Fields(0).AsString();
    }
    edtDestinatario->SetText(emails.join(QLatin1Char(';')));
}

bool TF_Notify::adicionarAnexo(const notificacao::TAnexo& Anexo, double)
{
    const QString nome = Anexo.nomeArquivo.AsString();
    for (const auto& a : anexos_)
        if (a.first == nome) {
            ui::MessageDlg(QStringLiteral("ATENÇÃO: O Arquivo \" ") + nome + QStringLiteral("\" já foi anexado. Por favor verifique."),
                           ui::MsgDlgType::Warning, ui::mbOK);
            return false;
        }
    anexos_.append({nome, std::make_shared<notificacao::TAnexo>(Anexo)});
    lstAnexos->addItem(nome + QStringLiteral(" (") + Anexo.tamanhoArquivo.AsString() + QLatin1Char(')'));
    return true;
}

QString TF_Notify::TamanhoFormatado(qint64 bytes)
{
    const double b = static_cast<double>(bytes);
    if (b > 1073741824.0)
        return FormatFloat(QStringLiteral("#.##"), b / 1073741824.0) + QStringLiteral(" Gb");
    if (b > 1048576.0)
        return FormatFloat(QStringLiteral("#.##"), b / 1048576.0) + QStringLiteral(" Mb");
    if (b <= 1024.0)
        return FormatFloat(QStringLiteral("#.##"), b) + QStringLiteral(" bytes");
    return FormatFloat(QStringLiteral("#.##"), b / 1024.0) + QStringLiteral(" Kb");
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString& Caminho)
{
    const QFileInfo info(Caminho);
    return info.exists() ? TamanhoFormatado(info.size()) : QString();
}

void TF_Notify::B_EnviarClick(QObject*)
{
    QList<QPair<QString, std::shared_ptr<notificacao::TNotificacoes>>> lista;
    for (const auto& entidade : entidades_) {
        auto n = std::make_shared<notificacao::TNotificacoes>();
        n->chave = entidade->idEntidade;
        n->tabela = tabela_;
        n->remetente = edtRemetente->Text();
        n->destinatario = edtDestinatario->Text();
        n->assunto = edtAssunto->Text();
        n->mensagem = meMensagens->Text();
        n->codigoEmpresa = empresa_;
        n->idProcesso = processo_;
        n->Entidade = *entidade;
        n->ListaAnexos = anexos_;
        lista.append({entidade->idEntidade.AsString(), n});
    }
    notificacao::TF_Notify fila;
    enviado_ = fila.notificar(lista);
    if (!enviado_) {
        ui::MessageDlg(QStringLiteral("Não foi possível ler os anexos da notificação."), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    SetModalResult(ui::mrOk);
}

} // namespace torka::receivables

#include "moc_U_Notify.cpp"
