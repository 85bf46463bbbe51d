/*
 * Configures the two queries behind the invoice's tax tab, with their write statements and data
 * sources, for the tab and its dialogs to share. Both use cached updates, so posted changes are
 * held until applied through their update objects.
 */
#include "purchasing/invoices/summary/DadosImpostosNota.h"

#include "purchasing/invoices/summary/ResumoTributacao.h"

namespace torka::purchasing::summary {

DadosImpostosNota::DadosImpostosNota() : ds_grid_tributacao(&Q_Grid_Tributacao), DS_Outra_Tributacao(&Q_Outra_Tributacao)
{
    Q_Grid_Tributacao.Name = QStringLiteral("Q_Grid_Tributacao");
    Q_Grid_Tributacao.SQL().SetText(SqlGridTributacao());
    Q_Grid_Tributacao.SetCachedUpdates(true);
    // Only a modify statement is given, so the summary has no insert or delete of its own.
    Upd_Grid_Tributacao.ModifySQL().SetText(SqlGravaObservacao());
    Q_Grid_Tributacao.SetUpdateObject(&Upd_Grid_Tributacao);
    Q_Grid_Tributacao.BeforePost = [this](db::Dataset& q) {
        if (alterouTributacao)
            alterouTributacao();
        // Writes only a non-empty text that differs, so an unknown code does not erase the stored
        // wording.
        const auto poe = [&q](const char* campo, const QString& texto) {
            if (!texto.isEmpty() && q.FieldByName(QLatin1String(campo)).AsString() != texto)
                q.FieldByName(QLatin1String(campo)).SetAsString(texto);
        };
        const int tipo = q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).AsInteger();
        // Types outside 1 to 4 keep their text: 3 is rewritten, 5 is not.
        if (tipo >= 1 && tipo <= 4)
            poe("TIPO_IMPOSTO", TextoTipoImposto(tipo, 0));
        poe("TRIBUTACAO", TextoTributacao(q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).AsInteger()));
    };

    Q_Outra_Tributacao.Name = QStringLiteral("Q_Outra_Tributacao");
    Q_Outra_Tributacao.SQL().SetText(SqlOutraTributacao());
    Q_Outra_Tributacao.SetCachedUpdates(true);
    Upd_Outra_Tributacao.InsertSQL().SetText(SqlInsereOutraTributacao());
    Upd_Outra_Tributacao.ModifySQL().SetText(SqlAlteraOutraTributacao());
    Upd_Outra_Tributacao.DeleteSQL().SetText(SqlExcluiOutraTributacao());
    Q_Outra_Tributacao.SetUpdateObject(&Upd_Outra_Tributacao);
}

NotaOutraTributacao DadosImpostosNota::NotaOutra() const
{
    // The owner must have assigned nota; calling an empty std::function throws.
    const NotaImpostos n = nota();
    return NotaOutraTributacao{n.sequencialNota, n.categoria, CodigoPaisNota(n.codigoEmpresa), n.frete};
}

} // namespace torka::purchasing::summary
