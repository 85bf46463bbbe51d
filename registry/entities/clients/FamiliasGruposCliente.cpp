#include "registry/entities/clients/FamiliasGruposCliente.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "registry/entities/CadastroEntidade.h"

namespace torka::registry {

FamiliasGruposCliente::FamiliasGruposCliente(CadastroEntidade& e) : entidade(e)
{
    qryGrupoCliente.Name = QStringLiteral("qryGrupoCliente");
    qryGrupoCliente.SetDatabaseName(e.qryEntidade.DatabaseName());
    qryGrupoCliente.SQL().SetText(QStringLiteral(
        "SELECT G.CODIGO_CLIENTE, G.CODIGO_FAMILIA, G.CODIGO_GRUPO, F.DESCRICAO DESCRICAO_FAMILIA, R.NOME DESCRICAO_GRUPO "
        "FROM TORKA_FIN.GRUPO_CLIENTE G LEFT JOIN TORKA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = G.CODIGO_FAMILIA "
        "LEFT JOIN TORKA_MAT.GRUPO R ON R.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND R.CODIGO_GRUPO = G.CODIGO_GRUPO "
        "WHERE G.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY G.CODIGO_FAMILIA, G.CODIGO_GRUPO"));
}

void FamiliasGruposCliente::Abre(double codigoCliente)
{
    cliente_ = codigoCliente;
    qryGrupoCliente.Close();
    qryGrupoCliente.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente);
    qryGrupoCliente.Open();
}

void FamiliasGruposCliente::AtualizaGridFamiliaGrupo(int cliente, int familia, int grupo)
{
    Abre(cliente);
    if (!qryGrupoCliente.Locate(QStringLiteral("CODIGO_CLIENTE;CODIGO_FAMILIA;CODIGO_GRUPO"),
                                std::vector<Variant>{Variant(cliente), Variant(familia), Variant(grupo)}))
        qryGrupoCliente.Last();
}

bool FamiliasGruposCliente::TemLinha() const { return qryGrupoCliente.Active() && !qryGrupoCliente.IsEmpty(); }

QString FamiliasGruposCliente::PerguntaExclusao() const
{
    return QStringLiteral("Deseja excluir esta linha (família %1 e grupo %2)?")
        .arg(qryGrupoCliente.FieldByName(QStringLiteral("DESCRICAO_FAMILIA")).AsString(),
             qryGrupoCliente.FieldByName(QStringLiteral("DESCRICAO_GRUPO")).AsString());
}

void FamiliasGruposCliente::Exclui()
{
    if (!TemLinha())
        return;
    const auto valor = [this](const char* c) { return qryGrupoCliente.FieldByName(QLatin1String(c)).AsFloat(); };
    const double cliente = valor("CODIGO_CLIENTE");
    const double familia = valor("CODIGO_FAMILIA");
    const double grupo = valor("CODIGO_GRUPO");
    struct Relista {
        FamiliasGruposCliente& lista;
        double cliente;
        ~Relista() { lista.Abre(cliente); }
    } relista{*this, cliente_};
    entidade.GaranteTransacao();
    db::Savepoint ponto(entidade.Base());
    db::Query q(qryGrupoCliente.DatabaseName());
    q.SQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.GRUPO_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND CODIGO_FAMILIA = "
                                   ":CODIGO_FAMILIA AND CODIGO_GRUPO = :CODIGO_GRUPO"));
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(cliente);
    q.ParamByName(QStringLiteral("CODIGO_FAMILIA")).SetAsFloat(familia);
    q.ParamByName(QStringLiteral("CODIGO_GRUPO")).SetAsFloat(grupo);
    try {
        q.ExecSQL();
        ponto.Release();
    } catch (...) {
        ponto.RollbackTo();
        throw;
    }
}

} // namespace torka::registry
