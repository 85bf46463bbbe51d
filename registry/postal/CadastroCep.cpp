#include "registry/postal/CadastroCep.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"

namespace torka::registry::postal {

CadastroCep::CadastroCep()
{
    MainTable.Name = QStringLiteral("MainTable");
    MainTable.SQL().SetText(QStringLiteral(
        "SELECT * FROM (SELECT CEP.CEP, CEP.LOGRADOURO, CEP.CODIGO_CIDADE, C.DESCRICAO CIDADE FROM TORKA_FIN.CEP CEP LEFT JOIN "
        "TORKA_FIN.CIDADE C ON C.ID_CIDADE = CEP.CODIGO_CIDADE) X ORDER BY CEP"));
    MainTable.SetCachedUpdates(true);
    MainTable.SetUpdateObject(&UpdateSQL1);
    UpdateSQL1.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES (:CEP, :LOGRADOURO, :CODIGO_CIDADE)"));
    UpdateSQL1.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_FIN.CEP SET CEP = :CEP, LOGRADOURO = :LOGRADOURO, CODIGO_CIDADE = :CODIGO_CIDADE WHERE CEP = :OLD_CEP"));
    UpdateSQL1.DeleteSQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.CEP WHERE CEP = :OLD_CEP"));
    MainTable.AfterOpen = [](db::Dataset& d) { d.FieldByName(QStringLiteral("CEP")).SetEditMask(QStringLiteral("00000\\-000;1;_")); };
}

void CadastroCep::Abre()
{
    MainTable.Close();
    MainTable.Open();
}

void CadastroCep::CidadeSaida()
{
    MainTable.FieldByName(QStringLiteral("CIDADE"))
        .SetValue(RetornaCampo(QStringLiteral("TORKA_FIN.CIDADE"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_CIDADE"), {},
                               MainTable.FieldByName(QStringLiteral("CODIGO_CIDADE")).Value()));
}

} // namespace torka::registry::postal
