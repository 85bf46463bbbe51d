#include "core/forms/U_Login_Confirmacao.h"

#include "ui_U_Login_Confirmacao.h"

#include "core/U_TORKA.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

namespace torka::forms {

namespace {
const QString kNaoCombinam = QStringLiteral("Senha e usuário não combinam !");

// The engine's answers to a refused login (wrong password, unknown or locked account); any other
// failure to connect is the database being out of reach.
bool LoginRecusado(const QString& erro) {
    static const char* const kCodigos[] = {"ORA-01017", "ORA-28000", "ORA-01045", "ORA-28001"};
    for (const char* codigo : kCodigos)
        if (erro.contains(QLatin1String(codigo))) return true;
    return false;
}
} // namespace

TF_Login_Confirmacao::TF_Login_Confirmacao(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_Login_Confirmacao"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Ui_TF_Login_Confirmacao tela;
    tela.setupUi(this);
    Image1 = tela.Image1;
    Label1 = tela.Label1;
    Label2 = tela.Label2;
    Label3 = tela.Label3;
    Usuario = tela.Usuario;
    Senha = tela.Senha;
    ui::UiBinder(*this).Apply();
    PopupMenu1 = Add<ui::PopupMenu>(QStringLiteral("PopupMenu1"), nullptr, this);
    PopupMenu1->Add(QStringLiteral("Ok1"), QStringLiteral("Ok"), QKeySequence(Qt::Key_Return));
    PopupMenu1->Add(QStringLiteral("Cancel1"), QStringLiteral("Cancel"), QKeySequence(Qt::Key_Escape))->OnClick =
        [this](QObject* sender) { BitBtn2Click(sender); };
    Query1.Name = QStringLiteral("Query1");
    Query1.SQL().SetText(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));

    Usuario->OnExit = [this](QObject* sender) { UsuarioExit(sender); };
    Usuario->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) { UsuarioKeyDown(sender, key, shift); };
    Senha->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) { SenhaKeyDown(sender, key, shift); };
    B_OK->OnClick = [this](QObject* sender) { B_OKClick(sender); };
    B_Cancela->OnClick = [this](QObject* sender) { B_CancelaClick(sender); };
    OnActivate = [this](QObject* sender) { FormActivate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnClose = [this](QObject* sender, ui::CloseAction& action) { FormClose(sender, action); };
    // The base dialog's Enter handling is replaced by the edits' own keys.
    OnKeyPress = [](QObject*, QChar&) {};
}

TF_Login_Confirmacao::~TF_Login_Confirmacao() {
    if (Database_Login) Database_Login->Close();
}

void TF_Login_Confirmacao::FormActivate(QObject*) { Usuario->SetText(RetornaUsuario()); }

void TF_Login_Confirmacao::FormShow(QObject*) {
    Query1.Close();
    Query1.Open();
}

void TF_Login_Confirmacao::FormClose(QObject*, ui::CloseAction&) {
    if (Database_Login) Database_Login->Close();
    Database_Login.reset();
}

void TF_Login_Confirmacao::UsuarioExit(QObject*) { Usuario->SetText(Usuario->Text().toUpper()); }

void TF_Login_Confirmacao::UsuarioKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Escape) B_Cancela->Click();
}

void TF_Login_Confirmacao::SenhaKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        B_OK->Click();
    } else if (key == Qt::Key_Escape) {
        B_Cancela->Click();
    }
}

// A second connection with the main connection's settings and the typed account.
void TF_Login_Confirmacao::Conecta() {
    Query1.Close();
    Query1.Open();
    if (Database_Login) Database_Login->Close();
    Database_Login = std::make_unique<db::Database>();
    const db::Database& principal = db::Database::ByName(Query1.DatabaseName());
    // The main connection's own lines, or those of the host's session it is attached to.
    Database_Login->Params().Assign(principal.ConnectionParams());
    Database_Login->Params().SetValue(QStringLiteral("USER NAME"), Conta());
    Database_Login->Params().SetValue(QStringLiteral("PASSWORD"), Senha->Text());
    Database_Login->Open();
}

// The account to prove: what the user edit shows when the caller left it enabled (another
// user may confirm), else the session's own user.
QString TF_Login_Confirmacao::Conta() const {
    return Usuario->isEnabledTo(this) ? Usuario->Text().trimmed().toUpper() : RetornaUsuario().trimmed().toUpper();
}

void TF_Login_Confirmacao::B_OKClick(QObject*) {
    QString inalcancavel;
    try {
        Conecta();
    } catch (const torka::Exception& erro) {
        Database_Login.reset();
        if (!LoginRecusado(erro.Message())) inalcancavel = erro.Message();
    } catch (const std::exception& erro) {
        Database_Login.reset();
        inalcancavel = QString::fromLocal8Bit(erro.what());
    }
    if (Database_Login && Database_Login->Connected()) {
        current_user = Conta();
        conectou = true;
        SetModalResult(ui::mrOk);
        if (!IsModal()) Close();
        return;
    }
    conectou = false;
    if (!inalcancavel.isEmpty())
        ui::MessageDlg(QStringLiteral("Não foi possível conectar ao banco de dados.\n") + inalcancavel,
                       ui::MsgDlgType::Error, ui::mbOK);
    else
        ui::MessageDlg(kNaoCombinam, ui::MsgDlgType::Error, ui::mbOK);
    Senha->setFocus();
}

void TF_Login_Confirmacao::B_CancelaClick(QObject* sender) {
    TFilter::B_CancelaClick(sender);
    conectou = false;
    Close();
}

void TF_Login_Confirmacao::BitBtn2Click(QObject*) {
    conectou = false;
    Close();
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
    db::Query query(QStringLiteral("Data_Base"));
    query.SQL().SetText(QStringLiteral("SELECT PERMITE_CLIENTE_DEV_ROMANEIO") +
                        QStringLiteral("  FROM TORKA_RH.FUNCIONARIO") + QStringLiteral(" WHERE USERNAME = :USUARIO"));
    const TF_Login_Confirmacao* instancia = F_Login_Confirmacao ? F_Login_Confirmacao : this;
    query.ParamByName(QStringLiteral("USUARIO")).SetAsString(instancia->Usuario->Text());
    query.Open();
    return !query.IsEmpty() && query.Fields(0).AsInteger() == 1;
}

} // namespace torka::forms

#include "moc_U_Login_Confirmacao.cpp"
