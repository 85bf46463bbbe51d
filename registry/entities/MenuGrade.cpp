#include "registry/entities/MenuGrade.h"

#include "platform/ui/Controls.h"

#include <QWidget>

namespace torka::registry {

void MenuDaGrade(QWidget& tela, const char* grade, std::initializer_list<EntradaMenuGrade> entradas)
{
    auto* lista = tela.findChild<QWidget*>(QLatin1String(grade));
    auto* menu = new ui::PopupMenu(lista);
    for (const EntradaMenuGrade& e : entradas) {
        ui::MenuItem* item = menu->Add(QLatin1String(e.nome), QString::fromUtf8(e.texto), e.atalho);
        auto* botao = e.botao ? tela.findChild<ui::SpeedButton*>(QLatin1String(e.botao)) : nullptr;
        item->SetVisible(botao != nullptr);
        if (botao)
            item->OnClick = [botao](QObject*) {
                if (botao->isEnabled())
                    botao->Click();
            };
    }
    menu->AttachTo(lista);
}

void MenuDaGrade(QWidget& tela, const char* grade, const char* adiciona, const char* modifica, const char* exclui)
{
    MenuDaGrade(tela, grade,
                {{"Adiciona1", "&Adiciona", kAtalhoAdiciona, adiciona},
                 {"Modifica1", "&Modifica", kAtalhoModifica, modifica},
                 {"Exclui1", "&Exclui", kAtalhoExclui, exclui}});
}

} // namespace torka::registry
