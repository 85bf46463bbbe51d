// The payment-data rule both supplier screens share: not PIX, the bank controls are enabled and
// the key type and key are off; PIX with a key type other than "Dados Bancários" (item 4), the
// bank controls are off, the key type is on and the key is on once a type is chosen (or always,
// with chaveSemTipo); PIX with "Dados Bancários", the bank controls and the key type are on and
// the key is off.
//
// The PIX key memo's typing rule on both screens (TeclasChavePix) follows the payment modality's
// own rules (core/pix/ChavePix.h): a phone or CPF/CNPJ key takes only what its
// type allows, a phone key's first digit gets "+55", and on the supplier row no key passes its
// type's length.
#pragma once

#include "core/pix/ChavePix.h"
#include "platform/ui/DataControls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTextCursor>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>

namespace torka::registry {

inline void HabilitaBancoEChave(QWidget& tela, std::initializer_list<const char*> banco, QWidget* tipos, QWidget* chave,
                                bool pix, int tipo, bool chaveSemTipo)
{
    const bool dadosBancarios = tipo == 4;
    for (const char* nome : banco)
        if (QWidget* w = tela.findChild<QWidget*>(QLatin1String(nome)))
            w->setEnabled(!pix || dadosBancarios);
    tipos->setEnabled(pix);
    if (chave)
        chave->setEnabled(pix && !dadosBancarios && (tipo >= 0 || chaveSemTipo));
}

class TeclasChavePix : public QObject {
public:
    TeclasChavePix(ui::Memo* campo, std::function<QString()> tipo, bool comLimite)
        : QObject(campo), campo_(campo), tipo_(std::move(tipo)), comLimite_(comLimite)
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (alvo != campo_ || evento->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        if (texto.isEmpty() || !texto[0].isPrint() || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;  // backspace, the arrows, shortcuts: as they are
        if (campo_->isReadOnly())
            return false;
        const QString tipo = tipo_();
        QTextCursor cursor = campo_->textCursor();
        const int resto = int(campo_->toPlainText().size()) - int(cursor.selectedText().size());
        if (!modalidades::TeclaAceita(tipo, texto[0]) ||
            (comLimite_ && tipo != modalidades::tipo_chave::DadosBancarios && resto >= modalidades::TamanhoMaximoChave(tipo)))
            return true;
        // "+55" goes in front of a phone key's first digit before the typed one is added.
        const QString antes = modalidades::TextoAposTecla(tipo, campo_->toPlainText());
        if (antes != campo_->toPlainText()) {
            campo_->setPlainText(antes);
            cursor = campo_->textCursor();
            cursor.movePosition(QTextCursor::End);
            campo_->setTextCursor(cursor);
        }
        return false;
    }

private:
    ui::Memo* campo_;
    std::function<QString()> tipo_;
    bool comLimite_;
};

} // namespace torka::registry
