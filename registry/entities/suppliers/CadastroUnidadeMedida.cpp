#include "registry/entities/suppliers/CadastroUnidadeMedida.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

namespace torka::registry {

CadastroUnidadeMedida::CadastroUnidadeMedida()
{
    Query1.Name = QStringLiteral("Query1");
    Query1.SQL().SetText(QStringLiteral(
        "SELECT U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO, U.FATOR, U.UNIDADE_MEDIDA_CTE, C.DESCRICAO DESCRICAO_UNIDADE_CTE FROM "
        "TORKA_MAT.UNIDADE_MEDIDA U LEFT JOIN TORKA_FIS.V_CTE_UNIDADE_MEDIDA C ON C.CODIGO_UNIDADE_MEDIDA = "
        "U.UNIDADE_MEDIDA_CTE ORDER BY U.CODIGO_UNIDADE_MEDIDA"));
    Query1.SetCachedUpdates(true);
    Query1.SetUpdateObject(&UpdateSQL1);
    UpdateSQL1.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO TORKA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO, FATOR, UNIDADE_MEDIDA_CTE) VALUES "
        "(:CODIGO_UNIDADE_MEDIDA, :DESCRICAO, :FATOR, :UNIDADE_MEDIDA_CTE)"));
    UpdateSQL1.ModifySQL().SetText(QStringLiteral(
        "UPDATE TORKA_MAT.UNIDADE_MEDIDA SET CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, DESCRICAO = :DESCRICAO, FATOR = "
        ":FATOR, UNIDADE_MEDIDA_CTE = :UNIDADE_MEDIDA_CTE WHERE CODIGO_UNIDADE_MEDIDA = :OLD_CODIGO_UNIDADE_MEDIDA"));
    UpdateSQL1.DeleteSQL().SetText(
        QStringLiteral("DELETE FROM TORKA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :OLD_CODIGO_UNIDADE_MEDIDA"));
    Query1.OnNewRecord = [this](db::Dataset&) { Query1.FieldByName(QStringLiteral("FATOR")).SetAsString(QStringLiteral("D")); };
    Query1.BeforePost = [this](db::Dataset&) { antesGravar(); };
    aviso = [](const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); };
}

void CadastroUnidadeMedida::Abre()
{
    Query1.Close();
    Query1.Open();
}

QString CadastroUnidadeMedida::SqlPesquisaUnidadeCte()
{
    return QStringLiteral("SELECT /*PRG# 9111*/ CODIGO_UNIDADE_MEDIDA \"Código\", DESCRICAO \"Descrição\" FROM "
                          "TORKA_FIS.V_CTE_UNIDADE_MEDIDA ORDER BY DESCRICAO");
}

void CadastroUnidadeMedida::UnidadeCteSaida()
{
    if (Query1.State() != db::DataSetState::Edit && Query1.State() != db::DataSetState::Insert)
        return;
    db::Field& codigo = Query1.FieldByName(QStringLiteral("UNIDADE_MEDIDA_CTE"));
    db::Field& descricao = Query1.FieldByName(QStringLiteral("DESCRICAO_UNIDADE_CTE"));
    if (codigo.AsString().trimmed().isEmpty()) {
        codigo.Clear();
        descricao.Clear();
        return;
    }
    const Variant achado = RetornaCampo(QStringLiteral("TORKA_FIS.V_CTE_UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
                                        QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {}, codigo.Value());
    if (!achado.isNull()) {
        descricao.SetValue(achado);
        return;
    }
    codigo.Clear();
    descricao.Clear();
    aviso(QStringLiteral("ATENÇÃO! Unidade Medida não localizada, por favor verifique!"));
}

void CadastroUnidadeMedida::antesGravar()
{
    db::Field& codigo = Query1.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    codigo.SetAsString(codigo.AsString().toUpper());
    const db::Field& cte = Query1.FieldByName(QStringLiteral("UNIDADE_MEDIDA_CTE"));
    if (cte.AsString().isEmpty())
        return;
    db::Query outra(Query1.DatabaseName());
    outra.SQL().SetText(QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA, DESCRICAO FROM TORKA_MAT.UNIDADE_MEDIDA WHERE "
                                       "UNIDADE_MEDIDA_CTE = :CTE AND CODIGO_UNIDADE_MEDIDA <> :CODIGO"));
    outra.ParamByName(QStringLiteral("CTE")).SetAsString(cte.AsString());
    // The unit as it is stored (its old code while its code is being changed).
    const db::Field& antigo = Query1.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    outra.ParamByName(QStringLiteral("CODIGO"))
        .SetAsString(Query1.State() == db::DataSetState::Edit ? antigo.OldValue().AsString() : codigo.AsString());
    outra.Open();
    if (outra.IsEmpty())
        return;
    aviso(QStringLiteral("Operação Não Permitida! A Unidade de Medida \"%1-%2\" já está vinculada a esta Unidade de Medida "
                         "CTe.\rSomente é permitido vincular a Unidade de Medida de CTe a apenas uma Unidade de Medida!")
              .arg(outra.Fields(0).AsString(), outra.Fields(1).AsString()));
    Abort();
}

} // namespace torka::registry
