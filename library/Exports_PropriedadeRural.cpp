// The rural-property editor's export of libtorka.so, which the host's screens menu opens: a
// rancher asked for by his entity and, when he has several, one property by its id; the editor
// (its distances, documents, block history and NicePlanet monitoring) opens on that property,
// modally.
#include "library/Exports.h"

#include "integrations/livestock/ConsultaPropriedadeRural.h"
#include "integrations/livestock/U_PropriedadeRuralDetalhe.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Variant.h"

namespace {

const QString kTitulo = QStringLiteral("Propriedades Rurais");

// A positive whole number typed by the user; 0 when it is not one.
double numeroDigitado(const QString& texto)
{
    bool ok = false;
    const double n = texto.trimmed().toDouble(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace

extern "C" TORKA_EXPORT void torka_propriedade_rural(void*, bool)
{
    using namespace torka;
    try {
        QString entidade;
        if (!ui::InputQuery(kTitulo, QStringLiteral("Pecuarista (entidade):"), entidade))
            return;
        const double idEntidade = numeroDigitado(entidade);
        if (idEntidade == 0) {
            ui::ShowMessage(QStringLiteral("Entidade inválida: ") + entidade);
            return;
        }
        integrations::ConsultaPropriedadeRural consulta;
        consulta.Abre(idEntidade);
        db::Query& propriedades = consulta.Q_Propriedade;
        if (propriedades.IsEmpty()) {
            ui::ShowMessage(QStringLiteral("O pecuarista %1 não tem propriedades rurais.").arg(entidade.trimmed()));
            return;
        }
        if (propriedades.RecordCount() > 1) {
            QString id = propriedades.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).AsString();
            if (!ui::InputQuery(kTitulo, QStringLiteral("Propriedade rural (id):"), id))
                return;
            if (numeroDigitado(id) == 0 ||
                !propriedades.Locate(QStringLiteral("ID_PROPRIEDADE_RURAL"), Variant(numeroDigitado(id)))) {
                ui::ShowMessage(QStringLiteral("Propriedade rural %1 não encontrada para o pecuarista.").arg(id.trimmed()));
                return;
            }
        }
        integrations::TF_PropriedadeRuralDetalhe editor;
        editor.AlteraRegistro(propriedades);
    } catch (const Exception& e) {
        ui::ShowMessage(e.Message());
    }
}
