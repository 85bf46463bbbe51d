// A rule of the modality that did not pass: the system's message, how it is shown
// and which control of the screen takes the focus. The rules return it; the dataset
// or the screen shows it and aborts.
#pragma once

#include <QString>

#include <optional>

namespace torka::modalidades {

enum class FormaMensagem {
    Erro,         // error dialog, OK
    Advertencia,  // warning dialog, OK
    CaixaPix,     // message box ".:: Opção Não Disponível ::.", information icon
};

enum class FocoRecusa { Nenhum, ValorBradesco, ModalidadeBradesco, ChavePix };

struct Recusa {
    QString texto;
    FormaMensagem forma = FormaMensagem::Erro;
    FocoRecusa foco = FocoRecusa::Nenhum;
};

using Resultado = std::optional<Recusa>;

inline Recusa Erro(const QString& texto) { return {texto, FormaMensagem::Erro, FocoRecusa::Nenhum}; }
inline Recusa Advertencia(const QString& texto, FocoRecusa foco = FocoRecusa::Nenhum)
{
    return {texto, FormaMensagem::Advertencia, foco};
}

// Shows the refusal as its form says and raises the silent abort.
[[noreturn]] void MostraRecusa(const Recusa& recusa);

} // namespace torka::modalidades
