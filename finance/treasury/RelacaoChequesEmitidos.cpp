/*
 * Lists issued cheques by supplier, with a total per group and one for the whole list.
 * ImprimeRelacaoChequesEmitidos stores the movement keys in the IN-list table, opens the statement
 * and passes its pipeline to MontaRelacaoChequesEmitidos, which adds bands to the standard report
 * base. One table of columns drives both the headings and the detail fields, so the two stay
 * aligned. Positions are written in millimetres and converted by the helpers, as the base measures
 * in pixels.
 */
#include "finance/treasury/RelacaoChequesEmitidos.h"

#include "core/U_TORKA.h"
#include "core/reports/U_Relatorio_Default.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportCalc.h"
#include "platform/report/ReportItems.h"

namespace torka::treasury {

// A cheque that paid titles gives one row per payment, valued at that payment's net: payments of
// 100 and 50 give two rows that add up to 150. A cheque with no paid title gives a single row with
// its own value and payee, and supplier code 0. NOT EXISTS uses the same "> 0" test as the first
// half, so no cheque appears in both. The second SELECT's columns must keep the order of the
// first, whose names the ORDER BY uses.
const char* const kSqlRelacaoChequesEmitidos = R"SQL(SELECT M.DOCUMENTO, M.NOMINAL, M.DATA, P.VALOR_LIQUIDO VALOR,
       T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO, T.DATA_VENCIMENTO,
       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_CONTA_CONTABIL ELSE C.CODIGO_CONTA_CONTABIL END CODIGO_CONTA_CONTABIL,
       CASE WHEN T.CODIGO_FORNECEDOR IS NULL THEN C.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END RAZAO_SOCIAL_FORNECEDOR,
       CASE WHEN T.CODIGO_FORNECEDOR IS NULL THEN C.CODIGO_CLIENTE ELSE F.CODIGO_FORNECEDOR END CODIGO_FORNECEDOR
  FROM TORKA_FIN.MOVIMENTO_BANCARIO M, TORKA_FIN.PAGAMENTO_TITULO P, TORKA_FIN.TITULO_PAGAR T,
       TORKA_MAT.FORNECEDOR F, TORKA_FIN.CLIENTE C
 WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = :CHAVE)
   AND P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO
   AND P.SEQUENCIAL_TITULO_PAGAR > 0
   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
   AND T.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR(+)
   AND T.CODIGO_CLIENTE = C.CODIGO_CLIENTE(+)
UNION ALL
SELECT M.DOCUMENTO, M.NOMINAL, M.DATA, M.VALOR VALOR, 0, NULL, NULL, NULL, 0, M.NOMINAL, 0
  FROM TORKA_FIN.MOVIMENTO_BANCARIO M
 WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = :CHAVE)
   AND NOT EXISTS (SELECT 1 FROM TORKA_FIN.PAGAMENTO_TITULO P
                    WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO
                      AND P.SEQUENCIAL_TITULO_PAGAR > 0)
 ORDER BY DATA, CODIGO_FORNECEDOR, DOCUMENTO, NUMERO_TITULO)SQL";

namespace {

constexpr double kFonteRelacao = 8;

// The layout is given in millimetres; the report base works in pixels.
double px(double mm) { return report::FromMm(mm, report::Unit::Pixels); }

report::Label* rotuloRelacao(report::Band* banda, const char* nome, double x, double y, double w, const QString& texto,
                             double fonte = kFonteRelacao, bool negrito = false)
{
    return banda->AddFixedLabel(QString::fromLatin1(nome), px(x), px(y), px(w), px(5), texto, fonte, negrito);
}

report::DataText* campoRelacao(report::Band* banda, const char* campo, double x, double w, const char* formato = "")
{
    return banda->AddFixedField(QString::fromLatin1(campo), px(x), 0, px(w), px(5), kFonteRelacao, false,
                                QString::fromLatin1(formato));
}

// Serves both the group footer and the summary; what differs is the band it is put on. Callers
// pass the x and width of the "Valor" column so the totals stand under the amounts, and the format
// matches that column's.
report::DBCalc* somaRelacao(report::Band* banda, const char* nome, double x, double w)
{
    auto* s = banda->Add<report::DBCalc>(QString::fromLatin1(nome), px(x), px(1), px(w), px(5));
    s->FieldName = QStringLiteral("VALOR");
    s->DisplayFormat = QStringLiteral("###,###,##0.00");
    s->Font.Size = kFonteRelacao;
    s->Font.Bold = true;
    s->TextAlignment = report::Alignment::Right;
    s->AutoSize = false;
    return s;
}

// Columns: x and width in mm.
struct ColunaRelacao {
    // Column of the statement that the detail field shows.
    const char* campo;
    // Heading text, also used as the name of the heading's label.
    const char* titulo;
    double x, w;
    const char* formato;
};
// Each column starts 1 mm after the one before ends: the first covers 0 to 20 and the next starts
// at 21. The last ends at 169 + 26 = 195, just inside the 196 mm or so that Letter paper leaves
// between margins of 10. Widening one column means moving those after it.
constexpr ColunaRelacao kColunasRelacao[] = {
    {"CODIGO_CONTA_CONTABIL", "Cta. Contabil", 0, 20, ""},
    {"NUMERO_TITULO", "No. Título", 21, 26, ""},
    {"NUMERO_TITULO_BANCO", "No. Tit. Banco", 48, 26, ""},
    {"DATA", "Data", 75, 18, "dd/mm/yyyy"},
    {"DOCUMENTO", "Cheque", 94, 16, ""},
    {"NOMINAL", "Favorecido", 111, 57, ""},
    {"VALOR", "Valor", 169, 26, "###,###,##0.00"},
};

} // namespace

void MontaRelacaoChequesEmitidos(reports::TF_Relatorio_Default& base, report::DataPipeline& dados, const QString& nomeBanco)
{
    report::Report& r = base.QuickRep;
    r.Name = QStringLiteral("TF_Rel_Cheque_Emitido");
    r.Title = QStringLiteral("Relação Cheques Emitidos");
    r.Page.Paper = report::PaperSize::Letter;
    r.Page.LeftMargin = r.Page.RightMargin = 10;
    r.Page.TopMargin = r.Page.BottomMargin = 10;
    r.Data = &dados;
    // The base's header with the company's logo carries the title and the bank; its page
    // footer is not printed.
    base.QRLabel1->Caption = QStringLiteral("Relação Cheques Emitidos");
    base.QRBand4->Enabled = false;
    // These measures are already pixels and go to the base's band directly, without px.
    auto* banco = base.QRBand2->Add<report::Label>(QStringLiteral("lblBanco"), 160, 28, 400, 18);
    banco->Caption = QStringLiteral("Banco: ") + nomeBanco;
    banco->Font.Size = 9;
    banco->AutoSize = false;

    report::Band* colunas = r.AddBand(report::BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), px(6));
    report::Band* detalhe = r.AddBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), px(5));
    for (const ColunaRelacao& c : kColunasRelacao) {
        auto* l = rotuloRelacao(colunas, c.titulo, c.x, 0, c.w, QString::fromUtf8(c.titulo), kFonteRelacao, true);
        auto* t = campoRelacao(detalhe, c.campo, c.x, c.w, c.formato);
        // Wrapping the name in a QByteArray makes this compare the text; two plain char pointers
        // would compare addresses. Heading and amount are both aligned to the right.
        if (QByteArray(c.campo) == "VALOR")
            l->TextAlignment = t->TextAlignment = report::Alignment::Right;
    }

    // The group follows the supplier code, yet the rows arrive sorted by date first, so a supplier
    // paid on different days can head more than one group.
    report::Group& grupo = r.AddGroup(QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("GroupHeaderBand1"), px(6),
                                      QStringLiteral("GroupFooterBand1"), px(7));
    rotuloRelacao(grupo.Header, "lblFornecedor", 0, 1, 20, QStringLiteral("Fornecedor"), kFonteRelacao, true);
    auto* nome = grupo.Header->Add<report::DataText>(QStringLiteral("txtRAZAO_SOCIAL_FORNECEDOR"), px(21), px(1), px(150), px(5));
    nome->FieldName = QStringLiteral("RAZAO_SOCIAL_FORNECEDOR");
    nome->Font.Size = kFonteRelacao;
    nome->Font.Bold = true;
    nome->AutoSize = false;
    somaRelacao(grupo.Footer, "SomaFornecedor", 169, 26);

    report::Band* resumo = r.AddBand(report::BandKind::Summary, QStringLiteral("SummaryBand1"), px(8));
    // Placed under the "Favorecido" column, directly to the left of the sum.
    rotuloRelacao(resumo, "lblTotal", 111, 1, 57, QStringLiteral("Total"), kFonteRelacao, true);
    somaRelacao(resumo, "SomaRelacao", 169, 26);
}

void ImprimeRelacaoChequesEmitidos(const QList<double>& movimentos, const QString& nomeBanco, const QString& arquivoPdf)
{
    // The list is cleared and filled before the query opens, since the statement finds its cheques
    // only through this key. With no movements the statement still runs, finds nothing stored
    // under the key and returns no rows.
    LimpaClausulaIn(kChaveRelacaoCheques);
    for (double m : movimentos)
        InsereClausulaIn(kChaveRelacaoCheques, Variant(m));
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QString::fromUtf8(kSqlRelacaoChequesEmitidos));
    q.ParamByName(QStringLiteral("CHAVE")).SetValue(Variant(kChaveRelacaoCheques));
    q.Open();
    report::DatasetPipeline dados(q);
    // Declared after the query and its pipeline so that it is destroyed first: the report inside
    // holds a pointer to dados.
    reports::TF_Relatorio_Default relatorio;
    MontaRelacaoChequesEmitidos(relatorio, dados, nomeBanco);
    if (arquivoPdf.isEmpty())
        report::ShowPreview(relatorio.QuickRep);
    else
        relatorio.QuickRep.ExportPdf(arquivoPdf);
}

} // namespace torka::treasury
