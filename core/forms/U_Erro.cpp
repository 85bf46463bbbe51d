#include "core/forms/U_Erro.h"

#include "ui_U_Erro.h"

#include "core/forms/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ModuleObjects.h"
#include "platform/ui/UiBinder.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <memory>

namespace torka::forms {

namespace {
void Executa(const QString& sql, const std::function<void(db::Query&)>& parametros = {}) {
    auto query = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    query->SQL().SetText(sql);
    if (parametros) parametros(*query);
    query->ExecSQL();
}
// The key of the installed handler in the application object (0: none).
int chaveTratador = 0;

bool DaBiblioteca(const QObject* sender) {
    return ui::IsObjectOfModule(sender, reinterpret_cast<const void*>(&InstalaTratadorDeExcecoes));
}

// Clears the inconsistencies. The table is a global temporary one: each session sees and
// deletes only the rows it recorded, so another user's list is left alone without a filter.
void ZeraInconsistencias() {
    Executa(QStringLiteral("BEGIN") + QStringLiteral("  TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
            QStringLiteral("  DELETE TORKA_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
}

} // namespace

TF_Erro::TF_Erro(QWidget* owner) : ui::Form(owner) {
    Ui_TF_Erro tela;
    tela.setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    Image1 = tela.Image1;
    Image2 = tela.Image2;
    Image2->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Memo1 = tela.Memo1;
    SpeedButton1 = tela.SpeedButton1;
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    PopupMenu1 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu1"), nullptr, this);
    Copiarinformaestcnicas1 = PopupMenu1->Add(QStringLiteral("Copiarinformaestcnicas1"),
                                              QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->OnClick = [this](QObject* sender) { Copiarinformaestcnicas1Click(sender); };
    Fechar1 = PopupMenu1->Add(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return));
    Fechar1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    ui::UiBinder(*this).Apply();
}

void TF_Erro::SpeedButton1Click(QObject*) { SetModalResult(ui::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->Text(), QString(),
                             QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QApplication::clipboard()->setText(linhas.join(QStringLiteral("\r\n")));
}

void TF_Erro::MostraMensagem(const QString& mensagem) {
    sMensagemTecnica = mensagem;
    auto query = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    query->SQL().SetText(QStringLiteral("select torka.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    query->ParamByName(QStringLiteral("1")).SetAsString(mensagem);
    query->Open();
    const QString traduzida = query->IsEmpty() ? QString() : query->FieldByName(QStringLiteral("mensagem")).AsString();
    query.reset();
    // A Null translation leaves the memo empty; the technical text stays on the clipboard's menu.
    Memo1->SetText(traduzida);
    if (!isVisible()) ShowModal();
}

// The failure's own message is not shown: the report screen tells it, and with nothing
// recorded the user sees nothing.
void TF_Erro::FalhaContabil(const QString&) {
    try {
        Executa(QStringLiteral("BEGIN") + QStringLiteral("  TORKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                QStringLiteral("END;"));
        ui::CreateForm(F_ProcessarContabilizacaoInconsistencia);
        F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia.Close();
        F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia.Open();
        if (!F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia.IsEmpty())
            F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (...) {
        ui::FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
        ZeraInconsistencias();
        throw;
    }
    ui::FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
    ZeraInconsistencias();
}

void TF_Erro::Translate(QObject*, const torka::Exception& E) {
    const QString mensagem = E.Message();
    if (!mensagem.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive))
        MostraMensagem(mensagem);
    else
        FalhaContabil(mensagem);
}

void InstalaTratadorDeExcecoes() {
    if (chaveTratador) return;
    chaveTratador = ui::Application::Instance().AddScopedExceptionHandler(
        DaBiblioteca, [](QObject* sender, const torka::Exception& erro) {
            if (F_Erro)
                F_Erro->Translate(sender, erro);
            else
                ui::Application::Instance().ShowException(erro);
        });
}

void RemoveTratadorDeExcecoes() {
    const int chave = std::exchange(chaveTratador, 0);
    if (!chave) return;
    // At process exit the application object may be gone before the library: nothing to take out.
    if (ui::Application* app = ui::Application::Existing()) app->RemoveScopedExceptionHandler(chave);
}

} // namespace torka::forms

#include "moc_U_Erro.cpp"
