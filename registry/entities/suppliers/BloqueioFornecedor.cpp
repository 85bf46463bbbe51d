#include "registry/entities/suppliers/BloqueioFornecedor.h"

#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "registry/entities/CadastroEntidade.h"

namespace torka::registry {

BloqueioFornecedor::BloqueioFornecedor(CadastroEntidade& entidade) : entidade_(entidade)
{
    qryBloqueio.Name = QStringLiteral("qryBloqueio");
    qryBloqueio.SetDatabaseName(entidade.qryEntidade.DatabaseName());
    qryBloqueio.SQL().SetText(QStringLiteral(
        "SELECT /*PRG # 4371*/ SEQUENCIAL_HISTORICO_BLOQUEIO, DATA, MOTIVO, CASE WHEN TIPO = 'B' THEN 'Bloqueado' ELSE "
        "'Desbloqueado' END TIPO, USUARIO FROM TORKA_MAT.HISTORICO_BLOQUEIO_FORNECEDOR WHERE CODIGO_FORNECEDOR = "
        ":CODIGO_FORNECEDOR ORDER BY SEQUENCIAL_HISTORICO_BLOQUEIO"));
}

void BloqueioFornecedor::Abre(double codigoFornecedor)
{
    fornecedor_ = codigoFornecedor;
    qryBloqueio.Close();
    qryBloqueio.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(codigoFornecedor);
    qryBloqueio.Open();
    db::Query ultimo(qryBloqueio.DatabaseName());
    ultimo.SQL().SetText(QStringLiteral(
        "SELECT /*PRG # 4371*/ TIPO FROM TORKA_MAT.HISTORICO_BLOQUEIO_FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
        "ORDER BY SEQUENCIAL_HISTORICO_BLOQUEIO DESC"));
    ultimo.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(codigoFornecedor);
    ultimo.Open();
    bloqueado_ = !ultimo.IsEmpty() && ultimo.Fields(0).AsString() == u"B";
}

QString BloqueioFornecedor::Legenda() const
{
    return bloqueado_ ? QStringLiteral("Des&bloquear Compra") : QStringLiteral("&Bloquear Compra");
}

void BloqueioFornecedor::Alterna(const QString& motivo)
{
    entidade_.GaranteTransacao();
    {
        db::Savepoint ponto(entidade_.Base());
        db::Query q(qryBloqueio.DatabaseName());
        q.SQL().SetText(QStringLiteral(
            "INSERT /*PRG # 4371*/ INTO TORKA_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (SEQUENCIAL_HISTORICO_BLOQUEIO, MOTIVO, TIPO, "
            "CODIGO_FORNECEDOR) VALUES (TORKA_MAT.SQ_HISTORICO_BLOQUEIO_FORNEC.NEXTVAL, :MOTIVO, :TIPO, :CODIGO_FORNECEDOR)"));
        q.ParamByName(QStringLiteral("MOTIVO")).SetAsString(motivo);
        q.ParamByName(QStringLiteral("TIPO")).SetAsString(bloqueado_ ? QStringLiteral("D") : QStringLiteral("B"));
        q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(fornecedor_);
        try {
            q.ExecSQL();
            ponto.Release();
        } catch (...) {
            ponto.RollbackTo();
            throw;
        }
    }
    Abre(fornecedor_);
}

} // namespace torka::registry
