#include "edoc/frame/layout/EditorLayoutNotaFiscal.h"

#include "core/reports/U_GeradorRelatorios.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

namespace torka::edoc {

bool AbreGeradorLayoutNotaFiscal(const QString& descricao, const report::NamedPipelines& dados, QWidget* owner)
{
    if (descricao.trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!"), ui::MsgDlgType::Error,
                       ui::mbOK);
        return false;
    }
    db::Query ppQ_Reports;
    ppQ_Reports.SQL().SetText(QStringLiteral("SELECT LAYOUT, ID_LAYOUT_NOTA_FISCAL, DESCRICAO FROM TORKA_FIS.LAYOUT_NOTA_FISCAL "
                                             "WHERE DESCRICAO = :NOME"));
    ppQ_Reports.ParamByName(QStringLiteral("NOME")).SetAsString(descricao);
    ppQ_Reports.Open();
    if (ppQ_Reports.IsEmpty())
        throw Exception(QStringLiteral("Layout de nota fiscal \"%1\" não encontrado.").arg(descricao));
    const double id = ppQ_Reports.FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL")).AsFloat();
    report::StoredLayout layout;
    try {
        layout = report::ReadStoredLayout(ppQ_Reports.FieldByName(QStringLiteral("LAYOUT")).AsBytes(), descricao);
    } catch (const Exception& e) {
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }
    // The layout's name is its description, whatever name the stored form carried.
    layout.Name = descricao;
    ppQ_Reports.Close();

    reports::TF_GeradorRelatorios designer(layout, dados, owner);
    designer.OnSave = [id](const report::StoredLayout& desenhado) {
        db::Database& base = db::Database::ByName(QStringLiteral("Data_Base"));
        const bool propria = !base.InTransaction();
        if (propria)
            base.StartTransaction();
        try {
            db::Query grava;
            grava.SQL().SetText(QStringLiteral("UPDATE TORKA_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = :LAYOUT "
                                               "WHERE ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT_NOTA_FISCAL"));
            grava.ParamByName(QStringLiteral("LAYOUT")).SetValue(Variant::blob(report::WriteStoredLayout(desenhado)));
            grava.ParamByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL")).SetAsFloat(id);
            grava.ExecSQL();
            if (propria)
                base.Commit();
        } catch (...) {
            if (propria && base.InTransaction())
                base.Rollback();
            throw;
        }
    };
    designer.setWindowState(Qt::WindowMaximized);
    designer.ShowModal();
    return true;
}

} // namespace torka::edoc
