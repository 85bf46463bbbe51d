// TF_Login_Confirmacao: asks the user to type the database password again before an approval.
// The password is proved by opening a second connection with the main connection's settings and
// the typed user and password; the dialog never looks at a password itself, and the typed one
// lives only in that connection's parameters. The caller reads conectou (and current_user).
//
// The account is the one the user edit shows when the caller leaves it enabled (another user
// may confirm), else the session's own user; either way the proof is that account's own password
// through the second connection. The password is taken as typed, capitals kept: the database
// keeps passwords with their letter case, so a password with capitals could never be confirmed
// in small letters. A wrong password or a locked account shows "Senha e usuário não combinam !";
// a database that cannot be reached says so.
#pragma once

#include "core/forms/C_Filter.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"

#include <memory>

namespace torka::forms {

class TF_Login_Confirmacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Login_Confirmacao(QWidget* owner = nullptr);
    ~TF_Login_Confirmacao() override;

    void FormActivate(QObject* sender);
    void FormShow(QObject* sender);
    void FormClose(QObject* sender, ui::CloseAction& action);
    void UsuarioExit(QObject* sender);
    void UsuarioKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void SenhaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void B_OKClick(QObject* sender);
    void B_CancelaClick(QObject* sender);
    void BitBtn2Click(QObject* sender);
    // PERMITE_CLIENTE_DEV_ROMANEIO of the employee whose USERNAME is the user shown.
    bool permiteClienteDevRomaneio();

    ui::Image* Image1;
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Edit* Usuario;
    ui::Edit* Senha;
    ui::PopupMenu* PopupMenu1;
    db::Query Query1;
    std::unique_ptr<db::Database> Database_Login;

    bool conectou = false;
    QString current_user;

private:
    void Conecta();
    QString Conta() const;
};

inline TF_Login_Confirmacao* F_Login_Confirmacao = nullptr;

} // namespace torka::forms
