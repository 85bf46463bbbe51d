#include "edoc/frame/auxiliares/RotinasManager.h"

#include "edoc/server/U_eDoc.h"
#include "platform/db/Query.h"
#include "platform/values/Exceptions.h"


namespace torka::edoc {

QString impressoraEdoc(TF_eDoc& t) { return t.impressoraEdoc(); }

void Registra_Log_Retorno(const QString& form, const QString& action, const QString& observacao)
{
    db::Query q;
    q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  BEGIN\n"
        "    INSERT INTO TORKA.LOG_TORKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) VALUES (USER, SYSDATE, :FORM, :ACTION, "
        ":OBSERVACAO);\n"
        "    COMMIT;\n"
        "  EXCEPTION WHEN OTHERS THEN NULL;\n"
        "  END;\n"
        "END;"));
    q.ParamByName(QStringLiteral("FORM")).SetAsString(form);
    q.ParamByName(QStringLiteral("ACTION")).SetAsString(action);
    q.ParamByName(QStringLiteral("OBSERVACAO")).SetAsString(observacao);
    q.ExecSQL();
}

} // namespace torka::edoc
