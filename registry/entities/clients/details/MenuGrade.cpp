#include "registry/entities/clients/details/MenuGrade.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"

#include <QPointer>

namespace torka::registry {

void ClicaSeHabilitado(ui::SpeedButton* botao)
{
    if (botao && botao->isEnabled())
        botao->Click();
}

void LigaMenuGrade(QWidget* grade, ui::SpeedButton* adiciona, ui::SpeedButton* modifica, ui::SpeedButton* exclui,
                   bool duploCliqueModifica)
{
    auto* menu = new ui::PopupMenu(grade);
    struct Item {
        const char* nome;
        const char* texto;
        QKeySequence atalho;
        ui::SpeedButton* botao;
    };
    const Item itens[] = {{"Adiciona1", "Adiciona", QKeySequence(Qt::Key_Insert), adiciona},
                          {"Modifica1", "Modifica", QKeySequence(Qt::Key_Return), modifica},
                          {"Exclui1", "Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), exclui}};
    for (const Item& i : itens) {
        if (!i.botao)
            continue;
        menu->Add(QLatin1String(i.nome), QLatin1String(i.texto), i.atalho)->OnClick =
            [b = QPointer<ui::SpeedButton>(i.botao)](QObject*) { ClicaSeHabilitado(b); };
    }
    menu->AttachTo(grade);
    if (auto* g = qobject_cast<ui::DBGrid*>(grade); g && duploCliqueModifica && modifica)
        g->OnDblClick = [b = QPointer<ui::SpeedButton>(modifica)](QObject*) { ClicaSeHabilitado(b); };
}

} // namespace torka::registry
