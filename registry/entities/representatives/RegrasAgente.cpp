#include "registry/entities/representatives/RegrasAgente.h"

#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace torka::registry {

std::optional<Recusa> SemPermissaoManutencaoAgente()
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT NVL(PERMITE_INCLUIR_AGENTE, 0) FROM TORKA_RH.FUNCIONARIO WHERE TRIM(USERNAME) = "
                                   "TRIM(USER)"));
    q.Open();
    if (!q.IsEmpty() && q.Fields(0).AsInteger() != 0)
        return std::nullopt;
    return Recusa{QStringLiteral("Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! Verificar com o "
                                 "Administrador do Sistema as permissões no cadastro de Funcionário!"),
                  TipoMensagem::Aviso, {}};
}

bool AgenteBloqueado(double codigoRepresentante)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral(
        "SELECT TIPO FROM TORKA_FIN.HIST_BLOQUEIO_REPRESENTANTE WHERE ID_HISTORICO_BLOQUEIO = (SELECT "
        "MAX(ID_HISTORICO_BLOQUEIO) FROM TORKA_FIN.HIST_BLOQUEIO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CODIGO)"));
    q.ParamByName(QStringLiteral("CODIGO")).SetValue(Variant(codigoRepresentante));
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsString() == u"B";
}

QString ClienteNaoBloqueado(const QString& c)
{
    return QStringLiteral("NVL((SELECT HB.TIPO FROM TORKA_FIN.HISTORICO_BLOQUEIO_CLIENTE HB WHERE HB.CODIGO_CLIENTE = "
                          "%1.CODIGO_CLIENTE AND HB.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) FROM "
                          "TORKA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2 WHERE H2.CODIGO_CLIENTE = %1.CODIGO_CLIENTE)), 'X') <> 'B'")
        .arg(c);
}

bool ConfirmaPorDialogo(const QString& pergunta)
{
    return ui::MessageDlg(pergunta, ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes;
}

} // namespace torka::registry
