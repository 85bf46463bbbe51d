/*
 * Puts a client's limits, debt, pending orders and remaining balance on one row, worked out by the
 * database in a single SELECT. The constructor sets the statement and display formats, Abre binds
 * the three keys and runs it, and Valor reads an amount from the open row.
 */
#include "finance/receivables/returns/CreditoCliente.h"

#include "platform/db/Field.h"

namespace torka::receivables::returns {

namespace {

// The debit is taken at today's date: the titles not settled by their open value, and the
// post-dated cheques by what each still owes today.
const char* const kSqlCreditoCliente =
    "SELECT X.*, X.LIMITE_CREDITO - X.LIMITE_DEBITO - X.PEDIDOS_PENDENTES SALDO FROM ("
    "SELECT C.CODIGO_CLIENTE, NVL(C.LIMITE_CREDITO, 0) LIMITE_CREDITO, "
    "NVL((SELECT SUM(TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)) FROM TORKA_FIN.TITULO_RECEBER T "
    "WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND T.DATA_BAIXA IS NULL), 0) "
    "+ NVL((SELECT SUM(TORKA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(H.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE))) "
    "FROM TORKA_FIN.CHEQUE_PRE H WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0) LIMITE_DEBITO, "
    "C.LIMITE_PEDIDO, S.DESCRICAO, "
    "TORKA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO) PEDIDOS_PENDENTES "
    "FROM TORKA_FIN.CLIENTE C "
    "LEFT JOIN TORKA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE "
    "WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X";

} // namespace

CreditoCliente::CreditoCliente()
{
    Q_Credito_Cliente.Name = QStringLiteral("Q_Credito_Cliente");
    Q_Credito_Cliente.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Credito_Cliente.SQL().SetText(QString::fromUtf8(kSqlCreditoCliente));
    // The formats are set after each opening, when the query has its fields. DESCRICAO is text and
    // gets none; a name that FindField does not find is passed over.
    Q_Credito_Cliente.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"LIMITE_CREDITO", "LIMITE_DEBITO", "LIMITE_PEDIDO", "PEDIDOS_PENDENTES", "SALDO"})
            if (db::Field* f = d.FindField(QString::fromLatin1(c)))
                f->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    };
}

void CreditoCliente::Abre(double codigoCliente, double codigoEmpresa, double sequencialPedido)
{
    // Closed first, so that a call for another client or order runs the statement again with the
    // new keys.
    Q_Credito_Cliente.Close();
    Q_Credito_Cliente.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigoCliente);
    Q_Credito_Cliente.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(codigoEmpresa);
    Q_Credito_Cliente.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO")).SetAsFloat(sequencialPedido);
    Q_Credito_Cliente.Open();
}

double CreditoCliente::Valor(const char* campo) const
{
    // An unknown client gives no row, so 0 can mean no data as well as a real zero. With a limit
    // of 1000, a debt of 300 and 200 pending, SALDO reads 500.
    if (!Q_Credito_Cliente.Active() || Q_Credito_Cliente.IsEmpty())
        return 0;
    return Q_Credito_Cliente.FieldValues(QString::fromLatin1(campo)).AsFloat();
}

} // namespace torka::receivables::returns
