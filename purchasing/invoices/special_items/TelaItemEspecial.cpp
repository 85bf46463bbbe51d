#include "purchasing/invoices/special_items/TelaItemEspecial.h"

#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"

namespace torka::purchasing::special_items {

namespace {

QColor CorDe(taxes::Cor cor)
{
    switch (cor) {
    case taxes::Cor::Janela: return QColor(Qt::white);
    case taxes::Cor::Menu: return QColor(240, 240, 240);
    case taxes::Cor::BordaInativa: return QColor(244, 247, 252);
    case taxes::Cor::Destaque: return QColor(0xAE, 0xFF, 0xFF);
    case taxes::Cor::Apagado: return QColor(240, 240, 240);
    }
    return QColor(Qt::white);
}

} // namespace

void AplicaEstado(const taxes::EstadoTela& tela, std::initializer_list<std::pair<taxes::Controle, ui::Edit*>> edits)
{
    for (const auto& [controle, edit] : edits) {
        const taxes::EstadoCampo& campo = tela.Campo(controle);
        if (!campo.tocado || !edit)
            continue;
        edit->setEnabled(campo.habilitado);
        edit->SetReadOnly(campo.somenteLeitura);
        edit->SetColor(CorDe(campo.cor));
    }
}

void LiberaValores(bool libera, std::initializer_list<ui::Edit*> edits)
{
    for (ui::Edit* e : edits) {
        e->SetReadOnly(!libera);
        e->SetColor(libera ? QColor(Qt::white) : QColor(240, 240, 240));
    }
}

void Vigia(ui::Edit* edit, db::Query& q, const QString& campo, QHash<QString, Variant>& entrada, std::function<void()> saida)
{
    edit->OnEnter = [&q, &entrada, campo](QObject*) { entrada[campo] = q.FieldByName(campo).Value(); };
    edit->OnExit = [&q, &entrada, campo, saida = std::move(saida)](QObject*) {
        if (q.State() == db::DataSetState::Edit && q.FieldByName(campo).AsFloat() != entrada.value(campo).AsFloat())
            saida();
    };
}

} // namespace torka::purchasing::special_items
