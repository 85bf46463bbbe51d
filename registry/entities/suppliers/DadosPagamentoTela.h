// The payment-data rule both supplier screens share: not PIX, the bank controls are enabled and
// the key type and key are off; PIX with a key type other than "Dados Bancários" (item 4), the
// bank controls are off, the key type is on and the key is on once a type is chosen (or always,
// with chaveSemTipo); PIX with "Dados Bancários", the bank controls and the key type are on and
// the key is off.
#pragma once

#include <QWidget>

#include <initializer_list>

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

} // namespace torka::registry
