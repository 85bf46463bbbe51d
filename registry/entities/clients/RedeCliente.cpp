/*
 * Keeps two read-only queries, one for the head office and one for its branches. The constructor
 * only names them and sets their SQL; Atualiza runs them in order, because the second takes its
 * parameter from the row the first one found.
 */
#include "registry/entities/clients/RedeCliente.h"

#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Cursor.h"

namespace torka::registry {

RedeCliente::RedeCliente()
{
    qryMatriz.Name = QStringLiteral("qryMatriz");
    qryMatriz.SetDatabaseName(QStringLiteral("Data_Base"));
    qryMatriz.SQL().SetText(QStringLiteral(
        "SELECT C.CGC_MATRIZ, E.NOME FROM TORKA_FIN.CLIENTE C JOIN TORKA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
        "WHERE C.CGC_MATRIZ = :MATRIZ AND C.CGC = C.CGC_MATRIZ"));
    qryFilial.Name = QStringLiteral("qryFilial");
    qryFilial.SetDatabaseName(QStringLiteral("Data_Base"));
    qryFilial.SQL().SetText(QStringLiteral(
        "SELECT E.CPF_CNPJ, E.NOME, E.FANTASIA FROM TORKA_VEN.ENTIDADE E JOIN TORKA_FIN.CLIENTE C ON C.ID_ENTIDADE = "
        "E.ID_ENTIDADE WHERE C.CGC_MATRIZ = :CGC_MATRIZ AND E.CPF_CNPJ <> C.CGC_MATRIZ ORDER BY E.NOME"));
}

void RedeCliente::Atualiza(const QString& cgcMatriz)
{
    ui::WaitCursor ampulheta(ui::Cursor::HourGlass);
    // Closed before the parameter changes, so that Open runs the SQL again with the new CNPJ.
    qryMatriz.Close();
    qryMatriz.ParamByName(QStringLiteral("MATRIZ")).SetAsString(cgcMatriz);
    qryMatriz.Open();
    // The branches of the head office found (none without one).
    qryFilial.Close();
    // Bound to the number read from qryMatriz, not to cgcMatriz, so qryMatriz has to be open by
    // now.
    qryFilial.ParamByName(QStringLiteral("CGC_MATRIZ"))
        .SetAsString(qryMatriz.IsEmpty() ? QString() : qryMatriz.FieldByName(QStringLiteral("CGC_MATRIZ")).AsString());
    qryFilial.Open();
}

} // namespace torka::registry
