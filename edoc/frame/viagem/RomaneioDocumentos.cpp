/*
 * Turns the marked invoices of a load list into their distinct loads and prints one commitment
 * term for them, or exports the list. The button routine gathers the template and the marked rows,
 * ImprimeTermoCompromisso checks them, and CargasDasNotas finds the loads through
 * TORKA.CLAUSULA_IN.
 */
#include "edoc/frame/viagem/RomaneioDocumentos.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "edoc/frame/modelos/U_ImprimeDocumento.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

namespace torka::edoc {

void ImprimeModeloSemTela(double idDocumento, const QHash<QString, QString>& parametros)
{
    TF_ImprimeDocumento impressao;
    impressao.ImprimeDocumentoSemTela(idDocumento, parametros, nullptr);
}

QStringList CargasDasNotas(const QList<double>& notas)
{
    // Key 1 is emptied first; numbers left from an earlier selection would otherwise bring their
    // loads into this result.
    LimpaClausulaIn(1);
    for (const double nota : notas)
        InsereClausulaIn(1, Variant(nota));
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO SEQUENCIAL_ROMANEIO FROM TORKA_MAT.NOTA_SAIDA NS "
                                   "WHERE NS.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM TORKA.CLAUSULA_IN C WHERE C.CHAVE = 1) "
                                   "AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL ORDER BY NS.SEQUENCIAL_ROMANEIO"));
    q.Open();
    // The numbers come as doubles and pass through qlonglong so that a large one is written in
    // full, 1234567.0 as "1234567" and not in exponent form.
    QStringList cargas;
    for (; !q.Eof(); q.Next())
        cargas << QString::number(static_cast<qlonglong>(q.Fields(0).AsFloat()));
    return cargas;
}

void ImprimeTermoCompromisso(const QList<double>& notasMarcadas, const QVariant& idDocumentoTermo,
                             const std::function<void(const QString& aviso)>& avisa, const ImprimeModelo& imprime)
{
    // Checked before the loads are looked up, so a missing template leaves key 1 as it was.
    if (!idDocumentoTermo.isValid() || idDocumentoTermo.isNull()) {
        if (avisa)
            avisa(QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros Comerciais aba "
                                 "Faturamento. Verifique!"));
        return;
    }
    const QStringList cargas = CargasDasNotas(notasMarcadas);
    if (cargas.isEmpty())
        return;
    (imprime ? imprime : ImprimeModelo(ImprimeModeloSemTela))(
        idDocumentoTermo.toDouble(), {{QStringLiteral("SEQUENCIAL_ROMANEIO"), cargas.join(QStringLiteral("\r\n"))}});
}

void btnTermoCompromissoClick(db::Dataset& romaneio, db::Query& parametrosVendas, const std::function<void()>& abreParametros,
                              const std::function<void(const QString& aviso)>& avisa, const ImprimeModelo& imprime)
{
    if (!parametrosVendas.Active() && abreParametros)
        abreParametros();
    // With the parameters closed, without a row or with a null template, an invalid QVariant goes
    // on, and ImprimeTermoCompromisso answers it with the warning.
    const db::Field* termo = parametrosVendas.Active() && !parametrosVendas.Eof()
                                 ? parametrosVendas.FindField(QStringLiteral("ID_DOCUMENTO_TERMO_COMPROMISSO"))
                                 : nullptr;
    QList<double> marcadas;
    // The scan moves the list's own cursor and leaves it past the last row, so code after this
    // cannot count on the current row.
    if (romaneio.Active())
        for (romaneio.First(); !romaneio.Eof(); romaneio.Next())
            if (romaneio.FieldByName(QStringLiteral("SEL")).AsInteger() == 1)
                marcadas << romaneio.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
    ImprimeTermoCompromisso(marcadas, termo && !termo->IsNull() ? QVariant(termo->AsFloat()) : QVariant(), avisa, imprime);
}

void btnExportaRomaneioExcelClick(db::Dataset& romaneio, ui::DBGrid* grade)
{
    if (!grade || !romaneio.Active() || romaneio.IsEmpty())
        return;
    ExportaGridExcel(grade);
}

} // namespace torka::edoc
