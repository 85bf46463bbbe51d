// TF_Erro: the application's exception dialog. Translate shows an error in the user's words
// (torka.pkg_erro.mensagem_erro; an empty memo when the database answers Null) and keeps the
// technical text for "Copiar informações técnicas". A message holding "CTB_ONLINE" is an on-line
// accounting failure: its inconsistencies are recorded, listed on
// TF_ProcessarContabilizacaoInconsistencia (shown only when there is one) and cleared again. The
// inconsistency table is a global temporary table, so a session lists and clears its own rows.
#pragma once

#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Exceptions.h"

namespace torka::forms {

class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    // The application's exception handler (DBSync installs it).
    void Translate(QObject* Sender, const torka::Exception& E);
    void SpeedButton1Click(QObject* sender);
    void Copiarinformaestcnicas1Click(QObject* sender);

    ui::Image* Image1;
    ui::Image* Image2;
    ui::Memo* Memo1;
    ui::SpeedButton* SpeedButton1;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Copiarinformaestcnicas1;
    ui::MenuItem* Fechar1;
    QString sMensagemTecnica;

private:
    void MostraMensagem(const QString& mensagem);
    void FalhaContabil(const QString& mensagem);
};

inline TF_Erro* F_Erro = nullptr;

// Installs F_Erro's Translate as the exception handler of this library's own screens: those whose
// class, or a parent's, is code of the binary that holds this unit. The errors of the host's
// screens keep going to the host's handler. Installing again keeps one handler.
void InstalaTratadorDeExcecoes();
// Takes it out of the application object (LibExit, unload), so nothing of the library is called
// after it is gone; the host's handler is untouched throughout.
void RemoveTratadorDeExcecoes();

} // namespace torka::forms
