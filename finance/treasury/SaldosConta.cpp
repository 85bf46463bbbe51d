#include "finance/treasury/SaldosConta.h"

#include "platform/db/Query.h"
#include "platform/values/Format.h"

namespace torka::treasury {

const char* const kSqlSaldoConta = R"SQL(/* PRG #6123 */
SELECT X.SALDO_ANTERIOR, X.VALOR_DEBITO, X.VALOR_CREDITO,
       X.SALDO_ANTERIOR - X.VALOR_DEBITO + X.VALOR_CREDITO SALDO_ATUAL,
       X.SALDO_ANTERIOR - X.VALOR_DEBITO + X.VALOR_CREDITO + X.CHEQUE_PRE_PENDENTE + X.CHEQUE_ESTORNADO SALDO_SEM_CHEQUE_PRE,
       X.SALDO_ANTERIOR - X.DEBITO_EXTRATO + X.CREDITO_EXTRATO + X.NAO_COMPENSADO SALDO_BANCO
  FROM (SELECT NVL(TORKA_FIN.SALDO_ANTERIOR(:CONTA, :DATA), 0) SALDO_ANTERIOR,
               (SELECT NVL(SUM(S.VALOR_DEBITO), 0) FROM TORKA_FIN.SALDO_CONTA S
                 WHERE S.DATA = TRUNC(:DATA) AND S.SEQUENCIAL_CONTA_CORRENTE = :CONTA) VALOR_DEBITO,
               (SELECT NVL(SUM(S.VALOR_CREDITO), 0) FROM TORKA_FIN.SALDO_CONTA S
                 WHERE S.DATA = TRUNC(:DATA) AND S.SEQUENCIAL_CONTA_CORRENTE = :CONTA) VALOR_CREDITO,
               (SELECT NVL(SUM(M.VALOR), 0)
                  FROM TORKA_FIN.MOVIMENTO_BANCARIO M
                  JOIN TORKA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO
                  JOIN TORKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
                  LEFT JOIN TORKA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
                 WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA
                   AND E.TIPO = 'D' AND E.COMPENSACAO = 1
                   AND TRUNC(M.DATA) <= TRUNC(:DATA)
                   AND (NVL(M.SITUACAO, 'L') <> 'C' OR TRUNC(M.DATA_CONCILIACAO) > TRUNC(:DATA))
                   AND ((P.FORMA_SALDO_SEM_CHEQUE_PRE = 'V' AND TRUNC(M.DATA_VENCIMENTO) > TRUNC(:DATA))
                     OR (P.FORMA_SALDO_SEM_CHEQUE_PRE = 'C' AND M.DATA_VENCIMENTO IS NOT NULL))
                   AND NOT EXISTS (SELECT 1 FROM TORKA_FIN.ESTORNO_PAGAMENTO R
                                    WHERE R.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO
                                      AND TRUNC(R.DATA) <= TRUNC(:DATA))) CHEQUE_PRE_PENDENTE,
               (SELECT NVL(SUM(M.VALOR), 0)
                  FROM TORKA_FIN.MOVIMENTO_BANCARIO M
                  JOIN TORKA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO
                 WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA
                   AND E.TIPO = 'D' AND E.COMPENSACAO = 1
                   AND TRUNC(M.DATA) <= TRUNC(:DATA)
                   AND TRUNC(M.DATA_CONCILIACAO) > TRUNC(:DATA)
                   AND EXISTS (SELECT 1 FROM TORKA_FIN.ESTORNO_PAGAMENTO R
                                WHERE R.ID_MOVIMENTO_ESTORNADO = M.SEQUENCIAL_MOVIMENTO_BANCARIO
                                  AND TRUNC(R.DATA) <= TRUNC(:DATA))) CHEQUE_ESTORNADO,
               (SELECT NVL(SUM(M.VALOR), 0)
                  FROM TORKA_FIN.MOVIMENTO_BANCARIO M
                  JOIN TORKA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO
                 WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND E.TIPO = 'D'
                   AND ((NVL(E.COMPENSACAO, 0) = 0 AND TRUNC(M.DATA) = TRUNC(:DATA))
                     OR (E.COMPENSACAO = 1 AND TRUNC(M.DATA_CONCILIACAO) = TRUNC(:DATA)))) DEBITO_EXTRATO,
               (SELECT NVL(SUM(M.VALOR), 0)
                  FROM TORKA_FIN.MOVIMENTO_BANCARIO M
                  JOIN TORKA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO
                 WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND E.TIPO = 'C'
                   AND ((NVL(E.COMPENSACAO, 0) = 0 AND TRUNC(M.DATA) = TRUNC(:DATA))
                     OR (E.COMPENSACAO = 1 AND TRUNC(M.DATA_CONCILIACAO) = TRUNC(:DATA)))) CREDITO_EXTRATO,
               NVL(TORKA_FIN.PKG_SALDO_CONTA.VALOR_NAO_COMPENSADO(:CONTA, :DATA), 0) NAO_COMPENSADO
          FROM DUAL) X)SQL";

void AbreSaldoConta(db::Query& query, double conta, DateTime dia)
{
    query.Close();
    query.ParamByName(QStringLiteral("CONTA")).SetAsFloat(conta);
    query.ParamByName(QStringLiteral("DATA")).SetAsDate(dia);
    query.Open();
}

SaldosConta LeSaldoConta(db::Query& query)
{
    SaldosConta s;
    if (!query.Active() || query.IsEmpty())
        return s;
    // The sums are of cents; the engine adds them as binary fractions.
    auto f = [&query](const char* name) { return RoundHalfUp(query.FieldByName(QString::fromLatin1(name)).AsFloat(), 2); };
    s.SaldoAnterior = f("SALDO_ANTERIOR");
    s.ValorDebito = f("VALOR_DEBITO");
    s.ValorCredito = f("VALOR_CREDITO");
    s.SaldoAtual = f("SALDO_ATUAL");
    s.SaldoSemChequePre = f("SALDO_SEM_CHEQUE_PRE");
    s.SaldoBanco = f("SALDO_BANCO");
    return s;
}

SaldosConta CalculaSaldoConta(const QString& databaseName, double conta, DateTime dia)
{
    db::Query query(databaseName);
    query.SQL().SetText(QString::fromUtf8(kSqlSaldoConta));
    AbreSaldoConta(query, conta, dia);
    return LeSaldoConta(query);
}

} // namespace torka::treasury
