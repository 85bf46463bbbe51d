#include "finance/payment_files/PaymentLog.h"

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <QTextStream>
#include <cstdio>

namespace torka::payments {

namespace {

LogPreview& installedPreview()
{
    static LogPreview preview;
    return preview;
}

} // namespace

std::vector<LogRow> logRows(db::Database& database, double sequencialPagamento)
{
    db::Query q(database.DatabaseName());
    q.SQL().SetText(QStringLiteral(
        "SELECT L.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, L.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, L.OBSERVACAO "
        "  FROM TORKA_FIN.LOG_REMESSA_PAGFOR L "
        "  LEFT JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR "
        "  LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
        " WHERE L.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(sequencialPagamento);
    q.Open();
    std::vector<LogRow> rows;
    for (; !q.Eof(); q.Next()) {
        rows.push_back({q.Fields(0).AsFloat(), q.Fields(1).AsString(), q.Fields(2).AsFloat(),
                        q.Fields(3).AsString(), q.Fields(4).AsString()});
    }
    q.Close();
    return rows;
}

void clearLog(db::Database& database, double sequencialPagamento)
{
    db::ParamList params;
    params.CreateParam(db::FieldType::Float, QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(sequencialPagamento);
    database.Execute(QStringLiteral("DELETE FROM TORKA_FIN.LOG_REMESSA_PAGFOR "
                                    " WHERE SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"),
                     &params);
}

void TF_Relatorio_Log_Remessa_Pagfor::Open(db::Database& database, double sequencialPagamento)
{
    Q_Relatorio = logRows(database, sequencialPagamento);
}

QString TF_Relatorio_Log_Remessa_Pagfor::Text() const
{
    QString text;
    QTextStream out(&text);
    out << QRLabel1 << '\n' << QRLabel2 << '\n' << QRLabel11 << '\n' << QRLabel3 << '\n';
    out << "Chave\tTítulo\tFornecedor\tObservação\n";
    for (const LogRow& row : Q_Relatorio) {
        out << QString::number(row.sequencialTituloPagar, 'f', 0) << '\t' << row.numeroTitulo << '\t'
            << QString::number(row.codigoFornecedor, 'f', 0);
        if (!row.razaoSocial.isEmpty())
            out << ' ' << row.razaoSocial;
        out << '\t' << row.observacao << '\n';
    }
    out.flush();
    return text;
}

void TF_Relatorio_Log_Remessa_Pagfor::Preview() const
{
    if (installedPreview()) {
        installedPreview()(*this);
        return;
    }
    std::fputs(Text().toUtf8().constData(), stdout);
    std::fflush(stdout);
}

LogPreview SetLogPreview(LogPreview preview)
{
    LogPreview previous = std::move(installedPreview());
    installedPreview() = std::move(preview);
    return previous;
}

} // namespace torka::payments
