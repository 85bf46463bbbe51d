/*
 * Prepares the payment history of one payable title, sums what was settled in national and foreign
 * currency, and prints both as a report. PreparaHistorico only sets up the caller's query, which
 * the caller opens; ImprimeHistorico needs it open with rows, then loads the heading and the
 * totals and passes everything to MontaRelatorioHistorico. LeTotais reads the currencies and
 * payments with queries of its own and leaves the sums and the choice of visible rows to
 * CalculaTotais. The report refers to the datasets while it prints, so they must outlive the
 * preview.
 */
#include "finance/payables/views/HistoricoPagamento.h"

#include "finance/payables/views/ReciboPagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Format.h"


namespace torka::payables::views {

// The five sources share one column list; the title and the configuration are joined in each
// so that a source's currency symbol can follow the title's currency.
const char* const kSqlBaixa = R"SQL(SELECT B.*,
       CASE WHEN NVL(T.CODIGO_INDICE, C.MOEDA_NACIONAL) <> C.MOEDA_NACIONAL
            THEN ROUND(T.VALOR - TORKA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE), T.CODIGO_INDICE), 2)
                 * TORKA_FIN.VALOR_INDICE(T.CODIGO_INDICE, TRUNC(SYSDATE))
            ELSE TORKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) END VALOR_ABERTO
  FROM (
SELECT 0 ESTORNO, 'Aprovado' SITUACAO, P.DATA, P.USUARIO, P.DATA_CRIACAO,
       NVL(CC.CODIGO_BANCO, 0) CODIGO_BANCO, CC.CODIGO_AGENCIA, NVL(CC.NUMERO_CONTA, '0') NUMERO_CONTA,
       CASE WHEN M.SEQUENCIAL_MOVIMENTO_BANCARIO IS NOT NULL
            THEN '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO END DOCUMENTO,
       P.CODIGO_TIPO_BAIXA, TB.DESCRICAO DESCRICAO_TIPO_BAIXA,
       NVL(P.ACRESCIMO1, 0) + NVL(P.ACRESCIMO2, 0) ACRESCIMOS, NVL(P.DESCONTO1, 0) + NVL(P.DESCONTO2, 0) DESCONTOS,
       P.VALOR_LIQUIDO, P.VALOR_BRUTO, T.DESCONTO_DIARIO,
       CASE WHEN M.SITUACAO = 'C' THEN '*' ELSE ' ' END CONCILIADO,
       NVL(I.CIFRA, N.CIFRA) CIFRA, NVL(P.VALOR_COTACAO, 0) VALOR_COTACAO, P.OBSERVACAO,
       'Pagar' DESCRICAO_ORIGEM_LANCAMENTO
  FROM TORKA_FIN.PAGAMENTO_TITULO P
  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
  CROSS JOIN TORKA.CONFIG_TORKA C
  LEFT JOIN TORKA_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL
  LEFT JOIN TORKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO
  LEFT JOIN TORKA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN TORKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA
  LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = P.MOEDA_PAGAMENTO
 WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR /*FILTRO*/
UNION ALL
SELECT 0, 'Aprovado', F.DATA, F.USUARIO, F.DATA_CRIACAO, 0, NULL, '0',
       CASE WHEN ND.NUMERO_NOTA_SAIDA IS NOT NULL THEN '(DEV-NF: ' || ND.NUMERO_NOTA_SAIDA || ')'
            ELSE '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO END,
       F.CODIGO_TIPO_BAIXA, TB.DESCRICAO,
       NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0), NVL(F.DESCONTO1, 0) + NVL(F.DESCONTO2, 0),
       F.VALOR_LIQUIDO, F.VALOR_BRUTO, T.DESCONTO_DIARIO, ' ',
       CASE WHEN T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1 THEN I.CIFRA ELSE N.CIFRA END, 0, F.OBSERVACAO,
       CASE WHEN F.ORIGEM_LANCAMENTO = 'LTR' THEN 'Receber' ELSE 'Pagar' END
  FROM TORKA_FIN.PAGAMENTO_FATURA F
  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR
  CROSS JOIN TORKA.CONFIG_TORKA C
  LEFT JOIN TORKA_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL
  LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
  LEFT JOIN TORKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN TORKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA
  LEFT JOIN TORKA_MAT.NOTA_DEVOLUCAO_ABATIMENTO DA ON DA.SEQUENCIAL_PAGAMENTO_FATURA = F.SEQUENCIAL_PAGAMENTO_FATURA
  LEFT JOIN TORKA_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = DA.ID_NOTA_DEVOLUCAO
 WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
UNION ALL
SELECT 0, 'Aguardando Aprovação', F.DATA, F.USUARIO, F.DATA_CRIACAO, 0, NULL, '0',
       '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO,
       F.CODIGO_TIPO_BAIXA, TB.DESCRICAO,
       NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0), NVL(F.DESCONTO1, 0) + NVL(F.DESCONTO2, 0),
       F.VALOR_LIQUIDO, F.VALOR_BRUTO, T.DESCONTO_DIARIO, ' ',
       CASE WHEN T.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1 THEN I.CIFRA ELSE N.CIFRA END, 0, F.OBSERVACAO,
       CASE WHEN F.ORIGEM_LANCAMENTO = 'LTR' THEN 'Receber' ELSE 'Pagar' END
  FROM TORKA_GER.PAGAMENTO_FATURA_WF F
  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR
  CROSS JOIN TORKA.CONFIG_TORKA C
  LEFT JOIN TORKA_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL
  LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
  LEFT JOIN TORKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN TORKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA
 WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND F.SITUACAO = 'P'
UNION ALL
SELECT 0, 'Aprovado', M.DATA, M.USUARIO_CRIACAO, M.DATA_CRIACAO,
       NVL(CC.CODIGO_BANCO, 0), CC.CODIGO_AGENCIA, NVL(CC.NUMERO_CONTA, '0'),
       '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO,
       R.CODIGO_TIPO_BAIXA, TB.DESCRICAO,
       NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0),
       R.VALOR_LIQUIDO, R.VALOR_BRUTO, T.DESCONTO_DIARIO,
       CASE WHEN M.SITUACAO = 'C' THEN '*' ELSE ' ' END,
       NVL(I.CIFRA, N.CIFRA), NVL(R.VALOR_COTACAO, 0), R.OBSERVACAO, 'Pagar'
  FROM TORKA_FIN.ESTORNO_PAGAMENTO EP
  JOIN TORKA_FIN.ESTORNO_PAGAMENTO_TITULO R ON R.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO
  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR
  JOIN TORKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_ESTORNADO
  CROSS JOIN TORKA.CONFIG_TORKA C
  LEFT JOIN TORKA_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL
  LEFT JOIN TORKA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN TORKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
  LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = R.MOEDA_PAGAMENTO
 WHERE R.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
UNION ALL
SELECT 1, 'Aprovado', EP.DATA, EP.USUARIO_CRIACAO, EP.DATA_CRIACAO,
       NVL(CC.CODIGO_BANCO, 0), CC.CODIGO_AGENCIA, NVL(CC.NUMERO_CONTA, '0'),
       '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO,
       R.CODIGO_TIPO_BAIXA, TB.DESCRICAO,
       NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0),
       R.VALOR_LIQUIDO, R.VALOR_BRUTO, T.DESCONTO_DIARIO,
       CASE WHEN M.SITUACAO = 'C' THEN '*' ELSE ' ' END,
       NVL(I.CIFRA, N.CIFRA), NVL(R.VALOR_COTACAO, 0), NULL, 'Pagar'
  FROM TORKA_FIN.ESTORNO_PAGAMENTO EP
  JOIN TORKA_FIN.ESTORNO_PAGAMENTO_TITULO R ON R.ID_ESTORNO_PAGAMENTO = EP.ID_ESTORNO_PAGAMENTO
  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = R.SEQUENCIAL_TITULO_PAGAR
  JOIN TORKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_GERADO
  CROSS JOIN TORKA.CONFIG_TORKA C
  LEFT JOIN TORKA_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL
  LEFT JOIN TORKA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN TORKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA
  LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = R.MOEDA_PAGAMENTO
 WHERE R.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
) B
  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
  CROSS JOIN TORKA.CONFIG_TORKA C
 ORDER BY B.DATA, B.DATA_CRIACAO, B.ESTORNO)SQL";

// The left joins keep the title's row when its company or supplier is not found, so the heading
// still has the number, due date and value.
const char* const kSqlCabecalhoHistorico = R"SQL(SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO,
       T.DATA_VENCIMENTO, T.VALOR, T.CODIGO_EMPRESA, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR
  FROM TORKA_FIN.TITULO_PAGAR T
  LEFT JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  LEFT JOIN TORKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
 WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)SQL";

namespace {

// The payments in bank-movement order and the invoice settlements, each with its currency.
const char* const kSqlMoedasPagas = R"SQL(SELECT 0 FATURA, NVL(P.MOEDA_PAGAMENTO, 0) MOEDA, P.VALOR_LIQUIDO,
       NVL(P.SEQUENCIAL_MOVIMENTO_BANCARIO, 0) ORDEM, P.SEQUENCIAL_PAGAMENTO_TITULO CHAVE
  FROM TORKA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
UNION ALL
SELECT 1, 0, F.VALOR_LIQUIDO, 0, F.SEQUENCIAL_PAGAMENTO_FATURA
  FROM TORKA_FIN.PAGAMENTO_FATURA F WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
 ORDER BY 1, 4, 5)SQL";

// The inner join makes an unknown title return no row, in which case LeTotais keeps its initial
// values. A currency that is not configured reads as 0, which CalculaTotais takes as not set, and
// a title without a currency counts as one in the national currency.
const char* const kSqlConfigMoedas = R"SQL(SELECT NVL(C.MOEDA_NACIONAL, 0) MOEDA_NACIONAL,
       NVL(C.MOEDA_ESTRANGEIRA1, 0) MOEDA_ESTRANGEIRA1, NVL(C.MOEDA_ESTRANGEIRA2, 0) MOEDA_ESTRANGEIRA2,
       NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL, N.CIFRA CIFRA_NACIONAL, E.CIFRA CIFRA_ESTRANGEIRA1,
       NVL(T.CODIGO_INDICE, NVL(C.MOEDA_NACIONAL, 0)) MOEDA_TITULO
  FROM TORKA.CONFIG_TORKA C
  JOIN TORKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
  LEFT JOIN TORKA_FIN.INDICE N ON N.CODIGO_INDICE = C.MOEDA_NACIONAL
  LEFT JOIN TORKA_FIN.INDICE E ON E.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1)SQL";

// Shared by the query's fields, the report's cells and the totals, so that an amount has one look
// everywhere here.
const QString kFormatoHistorico = QStringLiteral("##,###,##0.00");

// A key without a row gives an empty text, so the caller gets a caption without a symbol instead
// of an error.
QString Cifra(db::Database& base, long long moeda)
{
    db::Query q(base.DatabaseName());
    q.SQL().SetText(QStringLiteral("SELECT CIFRA FROM TORKA_FIN.INDICE WHERE CODIGO_INDICE = :I"));
    q.ParamByName(QStringLiteral("I")).SetAsFloat(static_cast<double>(moeda));
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

// The trailing space belongs to the caption: the symbol R$ gives "Liquidado (R$) ".
QString Liquidado(const QString& cifra) { return QStringLiteral("Liquidado (") + cifra + QStringLiteral(") "); }

} // namespace

// Leaves the query closed, with statement, parameter and handler set, for the caller to open. The
// parameter is assigned once because the branches of the statement share its name. An AfterOpen
// handler set earlier by the caller is replaced.
void PreparaHistorico(db::Query& baixa, double titulo)
{
    baixa.Close();
    baixa.SQL().SetText(QString::fromUtf8(kSqlBaixa));
    // Declaring both fields as date-time before the opening fixes their type instead of leaving it
    // to the result of the union. The FindField test lets the same query be prepared for another
    // title without adding a field twice.
    for (const char* campo : {"DATA", "DATA_CRIACAO"})
        if (!baixa.FindField(QLatin1String(campo)))
            baixa.AddField(QLatin1String(campo), db::FieldType::DateTime);
    baixa.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(titulo);
    // The formats are applied at each opening, when the result's fields exist, and a name the
    // result lacks is skipped. The handler captures nothing, so it stays valid after this function
    // returns.
    baixa.AfterOpen = [](db::Dataset& d) {
        for (const char* campo : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "VALOR_ABERTO"})
            if (db::Field* f = d.FindField(QLatin1String(campo)))
                f->SetDisplayFormat(kFormatoHistorico);
        if (db::Field* f = d.FindField(QStringLiteral("DATA")))
            f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    };
}

// Works on its arguments alone and reads no database. Foreign payments are summed in two ways, by
// the configured foreign currencies and by the order in which currencies first appear; the
// configuration then decides which sums are shown. With payments of 100 in currency 5, 50 in
// currency 7 and 30 in currency 5, the two international slots become 5 and 7, with sums of 130
// and 50.
TotaisHistorico CalculaTotais(const std::vector<PagamentoMoeda>& pagamentos, long long moedaTitulo,
                              const ConfiguracaoMoedas& c, const QString& cifra1, const QString& cifra2)
{
    TotaisHistorico t;
    // A payment stored without a currency arrives as 0 and counts as national, even when no
    // national currency is configured.
    const auto nacional = [&](long long moeda) { return moeda == 0 || moeda == c.MoedaNacional; };
    Currency emEstrangeira1, emEstrangeira2, emInternacional1, emInternacional2;
    for (const PagamentoMoeda& p : pagamentos) {
        // The settlement's own currency is not looked at, as the query gives 0 for it. Testing the
        // configured currency against 0 keeps a title of unknown currency from matching a foreign
        // currency that is not set. The continue means that a settlement does not claim an
        // international slot.
        if (p.Fatura) {
            // An invoice settlement is in the title's currency: the first foreign one, or national.
            if (c.MoedaEstrangeira1 != 0 && moedaTitulo == c.MoedaEstrangeira1)
                emEstrangeira1 += p.Valor;
            else
                t.LiquidadoNacional += p.Valor;
            continue;
        }
        if (nacional(p.Moeda)) {
            t.LiquidadoNacional += p.Valor;
            continue;
        }
        // The order of the list matters: the first foreign currency met takes slot 1 and the next
        // different one slot 2. A third currency changes neither slot and reaches a sum only if it
        // is one of the configured currencies.
        if (t.MoedaInternacional1 == 0)
            t.MoedaInternacional1 = p.Moeda;
        else if (t.MoedaInternacional2 == 0 && p.Moeda != t.MoedaInternacional1)
            t.MoedaInternacional2 = p.Moeda;
        if (p.Moeda == t.MoedaInternacional1)
            emInternacional1 += p.Valor;
        else if (p.Moeda == t.MoedaInternacional2)
            emInternacional2 += p.Valor;
        // Independent of the slot sums above, so one payment may be added to both kinds.
        if (c.MoedaEstrangeira1 != 0 && p.Moeda == c.MoedaEstrangeira1)
            emEstrangeira1 += p.Valor;
        else if (c.MoedaEstrangeira2 != 0 && p.Moeda == c.MoedaEstrangeira2)
            emEstrangeira2 += p.Valor;
    }
    t.CifraInternacional1 = cifra1;
    t.CifraInternacional2 = cifra2;
    // An invoice settlement can reach emEstrangeira1 but no slot. With ContaMoedaInternacional 0,
    // a title in the first foreign currency settled by an invoice of 200 therefore gets Liquidado1
    // = 200 although slot 1 is empty. Where the configured sum is zero, the slot's sum takes its
    // place.
    if (c.ContaMoedaInternacional == 0) {
        t.Liquidado1 = emEstrangeira1 != Currency() ? emEstrangeira1 : emInternacional1;
        t.Liquidado2 = emEstrangeira2 != Currency() ? emEstrangeira2 : emInternacional2;
    } else {
        t.Liquidado1 = emInternacional1;
        t.Liquidado2 = emInternacional2;
    }

    // Only direct payments fill the slots, so a title settled by invoices alone leaves this false.
    const bool pagoEmOutraMoeda = t.MoedaInternacional1 != 0;
    if (c.CifraEstrangeira1.isEmpty() && c.ContaMoedaInternacional == 0 && !pagoEmOutraMoeda)
        return t;  // only the national row
    // Nothing was paid directly in another currency, yet the row of the first foreign currency is
    // shown, even with a zero amount. Its symbol comes from the configuration because no slot has
    // one.
    if (c.ContaMoedaInternacional != 1 && !pagoEmOutraMoeda) {
        t.Estrangeira1Visivel = true;
        t.LegendaEstrangeira1 = Liquidado(c.CifraEstrangeira1);
        return t;
    }
    // Reached when ContaMoedaInternacional is 1 or a direct payment used a foreign currency. The
    // caller's symbols now name the rows, and a row is visible only if its slot was filled: one
    // currency shows the first row, two show both.
    t.SufixoMoedaEstrangeira = QStringLiteral(" (") + cifra1 + QStringLiteral(") ");
    t.Estrangeira1Visivel = t.MoedaInternacional1 != 0;
    t.Estrangeira2Visivel = t.MoedaInternacional2 != 0;
    if (t.Estrangeira1Visivel)
        t.LegendaEstrangeira1 = Liquidado(cifra1);
    if (t.Estrangeira2Visivel)
        t.LegendaEstrangeira2 = Liquidado(cifra2);
    return t;
}

// Reads the payment tables anew instead of adding up the history's rows. Settlements awaiting
// approval and the rows taken from the reversal tables are listed in the history but are not part
// of these totals, so the totals can differ from the sum of the printed column.
TotaisHistorico LeTotais(db::Database& base, double titulo)
{
    db::Query config(base.DatabaseName());
    config.SQL().SetText(QString::fromUtf8(kSqlConfigMoedas));
    config.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(titulo);
    config.Open();
    ConfiguracaoMoedas c;
    long long moedaTitulo = 0;
    // Without a row moedaTitulo stays 0, and CalculaTotais then counts the title's invoice
    // settlements as national.
    if (!config.IsEmpty()) {
        // Currency keys are read as floating point and cut to whole numbers, since they are later
        // compared for equality.
        c.MoedaNacional = static_cast<long long>(config.FieldByName(QStringLiteral("MOEDA_NACIONAL")).AsFloat());
        c.MoedaEstrangeira1 = static_cast<long long>(config.FieldByName(QStringLiteral("MOEDA_ESTRANGEIRA1")).AsFloat());
        c.MoedaEstrangeira2 = static_cast<long long>(config.FieldByName(QStringLiteral("MOEDA_ESTRANGEIRA2")).AsFloat());
        c.ContaMoedaInternacional = config.FieldByName(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).AsInteger();
        c.CifraNacional = config.FieldByName(QStringLiteral("CIFRA_NACIONAL")).AsString().trimmed();
        c.CifraEstrangeira1 = config.FieldByName(QStringLiteral("CIFRA_ESTRANGEIRA1")).AsString().trimmed();
        moedaTitulo = static_cast<long long>(config.FieldByName(QStringLiteral("MOEDA_TITULO")).AsFloat());
    }
    db::Query pagos(base.DatabaseName());
    pagos.SQL().SetText(QString::fromUtf8(kSqlMoedasPagas));
    pagos.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(titulo);
    pagos.Open();
    std::vector<PagamentoMoeda> pagamentos;
    // The query puts direct payments before invoice settlements and sorts the payments by bank
    // movement, then by key. The loop must keep that order, because CalculaTotais assigns the
    // slots by first appearance.
    for (pagos.First(); !pagos.Eof(); pagos.Next()) {
        PagamentoMoeda p;
        p.Fatura = pagos.FieldByName(QStringLiteral("FATURA")).AsInteger() == 1;
        p.Moeda = static_cast<long long>(pagos.FieldByName(QStringLiteral("MOEDA")).AsFloat());
        p.Valor = Currency::fromDouble(pagos.FieldByName(QStringLiteral("VALOR_LIQUIDO")).AsFloat());
        pagamentos.push_back(p);
    }
    // Two passes are needed: the first finds which currencies fill the slots, and only then can
    // their symbols be looked up for the second. The sums are equal in both, as the symbols reach
    // only texts. An empty slot costs no lookup.
    TotaisHistorico t = CalculaTotais(pagamentos, moedaTitulo, c);
    return CalculaTotais(pagamentos, moedaTitulo, c, t.MoedaInternacional1 ? Cifra(base, t.MoedaInternacional1) : QString(),
                         t.MoedaInternacional2 ? Cifra(base, t.MoedaInternacional2) : QString());
}

// Only the last branch of the history's union sets ESTORNO to 1, so the reversal itself is red
// while the payment it undid stays black.
QColor CorDaLinha(bool estorno) { return estorno ? QColor(Qt::red) : QColor(Qt::black); }

namespace {

// The height of 4.5 mm is the same here and in CampoHistorico, so a line of either fits the 5 mm
// step used for rows and totals.
report::Label* RotuloHistorico(report::Band* banda, const QString& nome, double x, double y, double w, const QString& texto,
                               double fonte = 8, bool negrito = false)
{
    return banda->AddFixedLabel(nome, x, y, w, 4.5, texto, fonte, negrito);
}

// Without direita the field keeps the alignment it was created with. The pointer is returned so
// that the caller can still change the format and the colour.
report::DataText* CampoHistorico(report::Band* banda, const char* campo, double x, double y, double w, double fonte = 8,
                                 const QString& formato = {}, bool direita = false)
{
    auto* t = banda->AddFixedField(QLatin1String(campo), x, y, w, 4.5, fonte, false, formato);
    if (direita)
        t->TextAlignment = report::Alignment::Right;
    return t;
}

// The history's columns: caption, field, left and width (mm), right-aligned money.
struct ColunaHistorico {
    // Contains accented UTF-8 text, so it has to be converted with fromUtf8.
    const char* titulo;
    // Names the dataset field and, after "lbl", the label of the caption, so two columns on one
    // field would share a label name.
    const char* campo;
    double x, w;
    // Gives the cell the money format, and both the cell and its caption right alignment.
    bool valor;
};
// The columns fill the 190 mm that margins of 10 leave on an A4 page 210 mm wide: the last starts
// at 180 and is 10 wide. Data has to stay the second entry because the report reaches its cell by
// index, and the totals are placed by the position of Líquido, so moving that column means moving
// them too.
constexpr ColunaHistorico kColunasHistorico[] = {
    {"Conc.", "CONCILIADO", 0, 8, false},         {"Data", "DATA", 8, 17, false},
    {"Tipo", "DESCRICAO_TIPO_BAIXA", 25, 30, false}, {"Moeda", "CIFRA", 55, 9, false},
    {"Bruto", "VALOR_BRUTO", 64, 18, true},       {"Acréscimos", "ACRESCIMOS", 82, 17, true},
    {"Descontos", "DESCONTOS", 99, 17, true},     {"Líquido", "VALOR_LIQUIDO", 116, 18, true},
    {"Banco", "CODIGO_BANCO", 135, 9, false},     {"Agência", "CODIGO_AGENCIA", 144, 10, false},
    {"Conta", "NUMERO_CONTA", 154, 12, false},    {"Documento", "DOCUMENTO", 166, 14, false},
    {"Usuário", "USUARIO", 180, 10, false},
};

} // namespace

// Builds the layout and prints nothing. The report keeps the address of linhas, and its handlers
// keep references to baixa and cabecalho, so these three must live until printing ends. The totals
// are turned into text during the call and are not needed afterwards.
void MontaRelatorioHistorico(report::Report& r, report::DataPipeline& linhas, db::Dataset& baixa, db::Dataset& cabecalho,
                             const TotaisHistorico& totais)
{
    r.Name = QStringLiteral("RB_Relatorio");
    r.Title = QStringLiteral("Histórico Pagamento");
    r.Page.Paper = report::PaperSize::A4;
    r.Page.LeftMargin = r.Page.RightMargin = 10;
    r.Page.TopMargin = r.Page.BottomMargin = 10;
    r.Data = &linhas;

    // The 34 mm just hold the column captions, which start at 28 and are 4.5 high, and the line at
    // 33; moving either down requires a taller band.
    report::Band* topo = r.AddBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 34);
    LogotipoEmpresa(topo, QStringLiteral("ppImage1"), 0, 0, 30, 12);
    RotuloHistorico(topo, QStringLiteral("lblTitulo"), 0, 0, 190, QStringLiteral("Histórico Pagamento"), 12, true)->TextAlignment =
        report::Alignment::Center;
    // This label and the next four are created empty, and their pointers are kept for the handler
    // below to fill.
    auto* empresa = RotuloHistorico(topo, QStringLiteral("lblEmpresa"), 0, 8, 190, {}, 9, true);
    auto* numero = RotuloHistorico(topo, QStringLiteral("lblNumeroTitulo"), 0, 13, 95, {}, 9);
    auto* fornecedor = RotuloHistorico(topo, QStringLiteral("lblFornecedor"), 95, 13, 95, {}, 9);
    auto* vencimento = RotuloHistorico(topo, QStringLiteral("lblVencimento"), 0, 18, 95, {}, 9);
    auto* valor = RotuloHistorico(topo, QStringLiteral("lblValor"), 95, 18, 95, {}, 9);
    for (const ColunaHistorico& c : kColunasHistorico) {
        auto* l = RotuloHistorico(topo, QStringLiteral("lbl") + QLatin1String(c.campo), c.x, 28, c.w, QString::fromUtf8(c.titulo), 7, true);
        if (c.valor)
            l->TextAlignment = report::Alignment::Right;
    }
    auto* linha = topo->Add<report::Shape>(QStringLiteral("LinhaCabecalho"), 0, 33, 190, 0.2);
    linha->Kind = report::ShapeKind::HorizontalLine;
    linha->PenWidth = 0.2;
    // The label pointers are copied because the local variables are gone by the time the band
    // prints; only the dataset is captured by reference. An empty heading leaves the captions
    // blank but does not stop the band from printing.
    topo->BeforePrint = [=, &cabecalho](report::Band&, bool&) {
        if (cabecalho.IsEmpty())
            return;
        empresa->Caption = QStringLiteral("Empresa: ") + cabecalho.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsString() +
                           QStringLiteral(" - ") + cabecalho.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).AsString();
        numero->Caption = QStringLiteral("Título: ") + cabecalho.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString();
        fornecedor->Caption = QStringLiteral("Fornecedor: ") + cabecalho.FieldByName(QStringLiteral("CODIGO_FORNECEDOR")).AsString() +
                              QStringLiteral(" - ") + cabecalho.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).AsString();
        // The null test comes before the conversion, so a title without a due date prints the
        // caption alone.
        const db::Field& venc = cabecalho.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
        vencimento->Caption = QStringLiteral("Vencimento: ") +
                              (venc.IsNull() ? QString() : venc.AsDateTime().toQDate().toString(QStringLiteral("dd/MM/yyyy")));
        valor->Caption = QStringLiteral("Valor: ") +
                         FormatFloat(kFormatoHistorico, cabecalho.FieldByName(QStringLiteral("VALOR")).AsFloat());
    };

    report::Band* detalhe = r.AddBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 5);
    std::vector<report::DataText*> celulas;
    // The cells take position and width from the same table as the captions, so each stays under
    // its own.
    for (const ColunaHistorico& c : kColunasHistorico)
        celulas.push_back(CampoHistorico(detalhe, c.campo, c.x, 0, c.w, 7, c.valor ? kFormatoHistorico : QString(), c.valor));
    // Index 1 is the DATA column of kColunasHistorico, created above without a format because it
    // is not a money column.
    celulas[1]->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // The colour is read from baixa, not from the pipeline, so linhas must step through this same
    // dataset to keep both on one row. Black is set as well as red because the cells are reused:
    // the red of a reversal would otherwise carry over to the next row. The handler holds its own
    // copy of the pointer list.
    detalhe->BeforePrint = [celulas, &baixa](report::Band&, bool&) {
        const QColor cor = CorDaLinha(baixa.FieldByName(QStringLiteral("ESTORNO")).AsInteger() == 1);
        for (report::DataText* c : celulas)
            c->Font.Color = cor;
    };

    // The liquidated lines, as the screen shows them: a hidden one leaves no gap.
    struct LinhaTotal {
        QString legenda;
        Currency valor;
    };
    // Collected before the band is created, because the band's height depends on how many totals
    // are visible.
    std::vector<LinhaTotal> totaisVisiveis;
    if (totais.NacionalVisivel)
        totaisVisiveis.push_back({totais.LegendaNacional, totais.LiquidadoNacional});
    if (totais.Estrangeira1Visivel)
        totaisVisiveis.push_back({totais.LegendaEstrangeira1, totais.Liquidado1});
    if (totais.Estrangeira2Visivel)
        totaisVisiveis.push_back({totais.LegendaEstrangeira2, totais.Liquidado2});
    // Two totals give 6 + 10 = 16 mm: the second starts at 3 + 5 = 8 and ends at 12.5, inside the
    // band.
    report::Band* resumo = r.AddBand(report::BandKind::Summary, QStringLiteral("ppSummaryBand1"),
                                     6 + 5 * static_cast<double>(totaisVisiveis.size()));
    auto* linhaResumo = resumo->Add<report::Shape>(QStringLiteral("LinhaResumo"), 0, 1, 190, 0.2);
    linhaResumo->Kind = report::ShapeKind::HorizontalLine;
    linhaResumo->PenWidth = 0.2;
    int i = 0;
    for (const LinhaTotal& t : totaisVisiveis) {
        // The index counts visible totals only, which closes the gap of a hidden one. The caption
        // spans 82 to 116, where the amount begins, so the amount stands under the Líquido column.
        RotuloHistorico(resumo, QStringLiteral("lblLiquidado%1").arg(i + 1), 82, 3 + 5 * i, 34, t.legenda, 8, true);
        RotuloHistorico(resumo, QStringLiteral("vlLiquidado%1").arg(i + 1), 116, 3 + 5 * i, 18,
                        FormatFloat(kFormatoHistorico, t.valor.toDouble()), 8, true)
            ->TextAlignment = report::Alignment::Right;
        ++i;
    }
}

// The query must hold the history of this same title, since the rows come from it while the
// heading and the totals are read by key. A closed or empty query gives a message and no report.
void ImprimeHistorico(db::Query& baixa, double titulo)
{
    if (!baixa.Active() || baixa.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há Dados para Imprimir! "), ui::MsgDlgType::Information, ui::mbOK);
        return;
    }
    // Taken from the history's own query, so the heading and the totals are read from the same
    // database as the rows.
    db::Database& base = db::Database::ByName(baixa.DatabaseName());
    db::Query cabecalho(base.DatabaseName());
    cabecalho.SQL().SetText(QString::fromUtf8(kSqlCabecalhoHistorico));
    cabecalho.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsFloat(titulo);
    cabecalho.Open();
    // The heading and the pipeline are declared before the report, so they are destroyed after it.
    // All are locals, so the preview must have finished with them when ShowPreview returns.
    report::DatasetPipeline linhas(baixa);
    report::Report relatorio;
    MontaRelatorioHistorico(relatorio, linhas, baixa, cabecalho, LeTotais(base, titulo));
    relatorio.DeviceType = report::OutputDevice::Screen;
    report::ShowPreview(relatorio);
}

} // namespace torka::payables::views
