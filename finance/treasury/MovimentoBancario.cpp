#include "finance/treasury/MovimentoBancario.h"

#include "core/U_TORKA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/values/Exceptions.h"

namespace torka::treasury {

const char* const kSqlMovimentoBancario = R"SQL(/* PRG #6123 */
SELECT M.*,
       CASE WHEN M.DATA_CONCILIACAO IS NULL AND M.SITUACAO = 'C'
            THEN (SELECT MAX(C.DATA) FROM TORKA_FIN.CONCILIACAO C
                   WHERE C.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO)
            ELSE M.DATA_CONCILIACAO END DATA_CONCILIADA,
       DECODE(E.TIPO, 'D', 'Débito', 'Crédito') TIPO,
       H.DESCRICAO DESCRICAO_HISTORICO,
       EP.DESCRICAO DESCRICAO_EMPENHO,
       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,
       CC.NOME_CONTA, CC.NUMERO_CONTA, CC.CODIGO_INDICE,
       A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA,
       B.CODIGO_BANCO, B.NOME NOME_BANCO
  FROM TORKA_FIN.MOVIMENTO_BANCARIO M
  JOIN TORKA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = M.CODIGO_ESPECIE_MOVIMENTO
  JOIN TORKA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = CC.CODIGO_BANCO AND A.CODIGO_AGENCIA = CC.CODIGO_AGENCIA
  LEFT JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO
  LEFT JOIN TORKA_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO
  LEFT JOIN TORKA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = M.CODIGO_EMPENHO
  LEFT JOIN TORKA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = M.CODIGO_OBJETO_CUSTO
 WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA
   AND TRUNC(M.DATA) = TRUNC(:DATA)
   AND (:ESPECIE = 1 OR M.CODIGO_ESPECIE_MOVIMENTO <> 'DEV')
   AND (:SEQUENCIAL = 0 OR M.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL)
 ORDER BY M.DATA_CRIACAO, M.SEQUENCIAL_MOVIMENTO_BANCARIO)SQL";

const char* const kSqlInsereMovimento = R"SQL(/* PRG #6123 */
INSERT INTO TORKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA,
  CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, DOCUMENTO, COMPLEMENTO,
  NOMINAL, VALOR, TC_VALOR, ORIGEM, SITUACAO, DATA_CONCILIACAO, TRANSFERENCIA, IMPRIME_RECIBO,
  SEQUENCIAL_COBRANCA, USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO, DATA_ESTORNO, CODIGO_EMPRESA, DATA_CRIACAO)
VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_CONTA_CORRENTE, :DATA, :CODIGO_HISTORICO,
  :CODIGO_ESPECIE_MOVIMENTO, :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, :DOCUMENTO, :COMPLEMENTO, :NOMINAL,
  :VALOR, :TC_VALOR, :ORIGEM, :SITUACAO, :DATA_CONCILIACAO, :TRANSFERENCIA, :IMPRIME_RECIBO,
  :SEQUENCIAL_COBRANCA, :USUARIO_ESTORNO, :JUSTIFICATIVA_ESTORNO, :DATA_ESTORNO, :CODIGO_EMPRESA, SYSDATE))SQL";

const char* const kSqlAlteraMovimento = R"SQL(/* PRG #6123 */
UPDATE TORKA_FIN.MOVIMENTO_BANCARIO SET
  SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE, DATA = :DATA, CODIGO_HISTORICO = :CODIGO_HISTORICO,
  CODIGO_ESPECIE_MOVIMENTO = :CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO = :CODIGO_EMPENHO,
  CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, DOCUMENTO = :DOCUMENTO, COMPLEMENTO = :COMPLEMENTO,
  NOMINAL = :NOMINAL, VALOR = :VALOR, TC_VALOR = :TC_VALOR, ORIGEM = :ORIGEM, SITUACAO = :SITUACAO,
  DATA_CONCILIACAO = :DATA_CONCILIACAO, TRANSFERENCIA = :TRANSFERENCIA, DATA_VENCIMENTO = :DATA_VENCIMENTO,
  IMPRIME_RECIBO = :IMPRIME_RECIBO, SEQUENCIAL_COBRANCA = :SEQUENCIAL_COBRANCA,
  USUARIO_ESTORNO = :USUARIO_ESTORNO, JUSTIFICATIVA_ESTORNO = :JUSTIFICATIVA_ESTORNO, DATA_ESTORNO = :DATA_ESTORNO
WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO
  AND (SITUACAO = :OLD_SITUACAO OR (SITUACAO IS NULL AND :OLD_SITUACAO IS NULL))
  AND (DATA_CONCILIACAO = :OLD_DATA_CONCILIACAO OR (DATA_CONCILIACAO IS NULL AND :OLD_DATA_CONCILIACAO IS NULL)))SQL";

const char* const kMsgMovimentoConciliadoEmOutraEstacao =
    "Este movimento foi conciliado ou teve a situação alterada em outra estação depois de aberto. "
    "Feche e abra o movimento novamente.";

void ConfereAlteracaoRecusada(db::Dataset& movimentos)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT SITUACAO, DATA_CONCILIACAO FROM TORKA_FIN.MOVIMENTO_BANCARIO "
                                   "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL"));
    db::Field& chave = movimentos.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL")).SetValue(movimentos.originalValue(chave));
    q.Open();
    if (q.IsEmpty())
        return;
    for (const char* nome : {"SITUACAO", "DATA_CONCILIACAO"}) {
        const Variant antes = movimentos.originalValue(movimentos.FieldByName(QLatin1String(nome)));
        const Variant agora = q.FieldByName(QLatin1String(nome)).Value();
        if (antes.isNull() != agora.isNull() || (!antes.isNull() && antes.AsString() != agora.AsString()))
            throw Exception(QString::fromUtf8(kMsgMovimentoConciliadoEmOutraEstacao));
    }
}

const char* const kSqlExcluiMovimento = R"SQL(/* PRG #6123 */
DELETE FROM TORKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO)SQL";

const char* const kSqlVerificaPermissao = R"SQL(/* PRG #6123 */
SELECT NVL(ALTERAR_MOVIMENTO_BANCARIO, 0) ALTERAR_MOVIMENTO_BANCARIO,
       NVL(PERMITE_ALTERAR_CONTA_BANCARIO, 0) PERMITE_ALTERAR_CONTA_BANCARIO
  FROM TORKA_RH.FUNCIONARIO
 WHERE USERNAME = USER)SQL";

BotoesMovimento RegraBotoes(bool haMovimento, const QString& origem, bool transferencia, bool contrapartida,
                            bool permiteAlterarTransferencia)
{
    BotoesMovimento b;
    if (!haMovimento)
        return b;
    if (origem != QLatin1String("B")) {
        b.Altera = true;
    } else if (transferencia) {
        b.Altera = permiteAlterarTransferencia;
    } else {
        b.Altera = true;
        b.Exclui = !contrapartida;
    }
    return b;
}

bool NumeroContaExiste(const QString& numero)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT 1 FROM TORKA_FIN.CONTA_CORRENTE C "
                                   "JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA "
                                   "JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO WHERE C.NUMERO_CONTA = :NUMERO"));
    q.ParamByName(QStringLiteral("NUMERO")).SetAsString(numero.trimmed());
    q.Open();
    return !q.IsEmpty();
}

void PreencheNovoMovimento(db::Dataset& movimento, double conta, const DateTime& dia)
{
    db::Query c(QStringLiteral("Data_Base"));
    c.SQL().SetText(QStringLiteral(
        "SELECT C.NUMERO_CONTA, C.NOME_CONTA, C.CODIGO_INDICE, C.CODIGO_EMPRESA, B.CODIGO_BANCO, "
        "B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA, "
        "TORKA_FIN.VALOR_INDICE(C.CODIGO_INDICE, :DIA) VALOR_INDICE FROM TORKA_FIN.CONTA_CORRENTE C "
        "LEFT JOIN TORKA_FIN.AGENCIA A ON A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA "
        "LEFT JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA"));
    c.ParamByName(QStringLiteral("CONTA")).SetAsFloat(conta);
    c.ParamByName(QStringLiteral("DIA")).SetAsDate(dia);
    c.Open();
    db::Query s(QStringLiteral("Data_Base"));
    s.SQL().SetText(QStringLiteral("SELECT TORKA_FIN.SQ_MOVIMENTO_BANCARIO.NEXTVAL FROM DUAL"));
    s.Open();
    auto poe = [&movimento](const char* nome, const Variant& valor) {
        if (db::Field* f = movimento.FindField(QString::fromLatin1(nome)))
            f->SetValue(valor);
    };
    auto daConta = [&c](const char* nome) { return c.IsEmpty() ? Variant() : c.FieldByName(QString::fromLatin1(nome)).Value(); };
    poe("SEQUENCIAL_MOVIMENTO_BANCARIO", s.Fields(0).Value());
    poe("SEQUENCIAL_CONTA_CORRENTE", conta);
    poe("DATA", Variant(dia));
    for (const char* n : {"NUMERO_CONTA", "NOME_CONTA", "CODIGO_BANCO", "NOME_BANCO", "CODIGO_AGENCIA", "NOME_AGENCIA",
                          "CODIGO_INDICE", "CODIGO_EMPRESA"})
        poe(n, daConta(n));
    poe("IMPRIME_RECIBO", 0);
    poe("ORIGEM", QStringLiteral("B"));
    poe("SITUACAO", QStringLiteral("L"));
    const Variant estrangeira = RetornaConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1"));
    const Variant nacional = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    const bool moedaEstrangeira = !estrangeira.isNull() && !estrangeira.AsString().trimmed().isEmpty()
                                  && daConta("CODIGO_INDICE").AsString() != nacional.AsString();
    poe("TC_VALOR", moedaEstrangeira ? daConta("VALOR_INDICE") : Variant(1));
}

void ExcluiMovimento(db::Query& movimentos)
{
    if (!movimentos.FieldByName(QStringLiteral("ID_MOVIMENTO_CONTRAPARTIDA")).IsNull())
        throw Exception(QStringLiteral("Movimentos de contra-partida não podem ser excluídos!"));
    db::Database& database = *movimentos.GetDatabase();
    const double chave = movimentos.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsFloat();
    auto trabalho = [&] {
        db::Query links(database.DatabaseName());
        links.SQL().SetText(QStringLiteral("/* PRG #6123 */ DELETE FROM TORKA_FIN.RELACIONA_MOVTO_BANCARIO "
                                           "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"));
        links.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
        links.ExecSQL();
        movimentos.Delete();
        database.ApplyUpdates({&movimentos});
    };
    if (database.InTransaction()) {
        db::Savepoint savepoint(database);
        try {
            trabalho();
        } catch (...) {
            savepoint.RollbackTo();
            movimentos.CancelUpdates();
            throw;
        }
        savepoint.Release();
    } else {
        database.StartTransaction();
        try {
            trabalho();
            database.Commit();
        } catch (...) {
            database.Rollback();
            movimentos.CancelUpdates();
            throw;
        }
    }
    movimentos.CommitUpdates();
}

} // namespace torka::treasury
