#include "finance/treasury/TransferenciaManual.h"

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"

namespace torka::treasury {

namespace {

const char* const kSqlTransferencia = R"SQL(
BEGIN
  IF :indice_origem <> :indice_destino THEN
    torka_fin.pkg_movimento_bancario.atualiza_cotacao_transferencia(:indice_destino, :data, :cotacao);
  END IF;
  torka_fin.pkg_movimento_bancario.inclui_transferencia_manual(:data, :numero_conta_origem, :numero_conta_destino,
    :codigo_historico_bancario, :valor, :complemento, :documento, :empresa_origem, :empresa_destino, :cotacao,
    :seq_conta_corrente_origem, :seq_conta_corrente_destino);
END;)SQL";

void bindIndex(db::Param& p, const Variant& indice)
{
    if (indice.isNull()) {
        p.SetDataType(db::FieldType::Float);
        p.Clear();
    } else {
        p.SetAsFloat(indice.AsFloat());
    }
}

} // namespace

DadosTransferencia MontaTransferencia(const LadoTransferencia& lista, const LadoTransferencia& dialogo, bool enviar,
                                      DateTime dia, double historico, double valor, const QString& complemento,
                                      const QString& documento, double cotacao)
{
    DadosTransferencia d;
    d.Data = dia;
    d.Origem = enviar ? lista : dialogo;
    d.Destino = enviar ? dialogo : lista;
    d.Historico = historico;
    d.Valor = valor;
    d.Complemento = complemento;
    d.Documento = documento;
    d.Cotacao = cotacao > 0 ? cotacao : 1;
    return d;
}

Variant IndiceDaConta(const QString& databaseName, const QString& numeroConta, double empresa, double conta)
{
    if (numeroConta.trimmed().isEmpty() || empresa == 0 || !(conta > 0))
        return {};
    db::Query q(databaseName);
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_INDICE FROM TORKA_FIN.CONTA_CORRENTE "
                                   "WHERE NUMERO_CONTA = :NUMERO AND CODIGO_EMPRESA = :EMPRESA "
                                   "AND SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    q.ParamByName(QStringLiteral("NUMERO")).SetAsString(numeroConta.trimmed());
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
    q.ParamByName(QStringLiteral("CONTA")).SetAsFloat(conta);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

void ExecutaTransferencia(const QString& databaseName, const DadosTransferencia& d)
{
    db::Database& database = db::Database::ByName(databaseName);
    db::Query q(databaseName);
    q.SQL().SetText(QString::fromUtf8(kSqlTransferencia));
    bindIndex(q.ParamByName(QStringLiteral("indice_origem")), d.Origem.Indice);
    bindIndex(q.ParamByName(QStringLiteral("indice_destino")), d.Destino.Indice);
    q.ParamByName(QStringLiteral("data")).SetAsDate(d.Data);
    q.ParamByName(QStringLiteral("cotacao")).SetAsFloat(d.Cotacao > 0 ? d.Cotacao : 1);
    q.ParamByName(QStringLiteral("numero_conta_origem")).SetAsFloat(d.Origem.NumeroConta);
    q.ParamByName(QStringLiteral("numero_conta_destino")).SetAsFloat(d.Destino.NumeroConta);
    q.ParamByName(QStringLiteral("codigo_historico_bancario")).SetAsFloat(d.Historico);
    q.ParamByName(QStringLiteral("valor")).SetAsFloat(d.Valor);
    q.ParamByName(QStringLiteral("complemento")).SetAsString(d.Complemento);
    q.ParamByName(QStringLiteral("documento")).SetAsString(d.Documento);
    q.ParamByName(QStringLiteral("empresa_origem")).SetAsFloat(d.Origem.Empresa);
    q.ParamByName(QStringLiteral("empresa_destino")).SetAsFloat(d.Destino.Empresa);
    q.ParamByName(QStringLiteral("seq_conta_corrente_origem")).SetAsFloat(d.Origem.Conta);
    q.ParamByName(QStringLiteral("seq_conta_corrente_destino")).SetAsFloat(d.Destino.Conta);

    db::EmUmaTransacao(database, [&q] { q.ExecSQL(); });
}

} // namespace torka::treasury
