/*
 * Prints receipts for a list of bank movements, with one detail band for each row of the
 * statement. ImprimeReciboCheques stores the movement keys in the IN-list table, binds and opens
 * the query, wraps it in a pipeline and lets MontaReciboCheque place the items. Simple columns are
 * tied to the pipeline by field name; texts made from several columns are filled just before the
 * band prints, from the pipeline's current row. The keys must be stored before the query opens,
 * and the pipeline must live as long as the report that reads it.
 */
#include "finance/treasury/ReciboCheque.h"

#include "core/U_Rotinas.h"
#include "core/U_TORKA.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"
#include "platform/values/Extenso.h"

namespace torka::treasury {

// One row per cheque: the payments of its titles summed per movement and title
// description, or the movement alone when it paid no title. Origin "F" titles of any
// species, the others except "REC"; with the switch, only titles with a paying bank.
const char* const kSqlReciboCheque = R"SQL(SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,
       SUM(P.VALOR_BRUTO) VALOR_BRUTO, SUM(P.ACRESCIMO1) ACRESCIMO1, SUM(P.ACRESCIMO2) ACRESCIMO2,
       SUM(P.DESCONTO1) DESCONTO1, SUM(P.DESCONTO2) DESCONTO2, SUM(P.VALOR_LIQUIDO) VALOR_LIQUIDO, M.VALOR LIQUIDO,
       TORKA_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR) RAZAO_SOCIAL,
       F.ENDERECO || ' ' || F.NUMERO ENDERECO, F.UF, F.CIDADE, F.CGC,
       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,
       TORKA_FIN.F_TITULOS_PAGOS_CHEQUE(M.SEQUENCIAL_MOVIMENTO_BANCARIO) RELACAO_TITULOS,
       B.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO
  FROM TORKA_FIN.MOVIMENTO_BANCARIO M, TORKA_FIN.PAGAMENTO_TITULO P, TORKA_FIN.TITULO_PAGAR T, TORKA_MAT.FORNECEDOR F,
       TORKA_FIN.ESPECIE_TITULO ES, TORKA_FIS.EMPRESA E, TORKA_FIN.CONTA_CORRENTE C, TORKA_FIN.AGENCIA A, TORKA_FIN.BANCO B
 WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = :CHAVE)
   AND M.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE
   AND P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO
   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR
   AND T.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR(+)
   AND ES.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
   AND (T.ORIGEM = 'F' OR ES.CODIGO_ESPECIE <> 'REC')
   AND (:OBRIGATORIO_BANCO <> 1 OR T.CODIGO_BANCO IS NOT NULL)
   AND T.CODIGO_EMPRESA = :EMPRESA
   AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
   AND C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
   AND A.CODIGO_BANCO = C.CODIGO_BANCO AND A.CODIGO_AGENCIA = C.CODIGO_AGENCIA
   AND B.CODIGO_BANCO = C.CODIGO_BANCO
 GROUP BY M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA, M.VALOR,
          TORKA_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR), F.ENDERECO, F.NUMERO, F.UF, F.CIDADE, F.CGC,
          E.RAZAO_SOCIAL, E.CIDADE, B.CODIGO_BANCO, B.NOME
UNION ALL
SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,
       M.VALOR VALOR_BRUTO, 0 ACRESCIMO1, 0 ACRESCIMO2, 0 DESCONTO1, 0 DESCONTO2, M.VALOR VALOR_LIQUIDO, M.VALOR LIQUIDO,
       M.NOMINAL RAZAO_SOCIAL, NULL ENDERECO, NULL UF, NULL CIDADE, NULL CGC,
       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,
       TORKA_FIN.F_TITULOS_PAGOS_CHEQUE(M.SEQUENCIAL_MOVIMENTO_BANCARIO) RELACAO_TITULOS,
       B.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO
  FROM TORKA_FIN.MOVIMENTO_BANCARIO M, TORKA_FIS.EMPRESA E, TORKA_FIN.CONTA_CORRENTE C, TORKA_FIN.BANCO B
 WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = :CHAVE)
   AND M.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE
   AND NOT EXISTS (SELECT 1 FROM TORKA_FIN.PAGAMENTO_TITULO P
                    WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO
                      AND P.SEQUENCIAL_TITULO_PAGAR > 0)
   AND E.CODIGO_EMPRESA = :EMPRESA
   AND C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE
   AND B.CODIGO_BANCO = C.CODIGO_BANCO
 ORDER BY DOCUMENTO, DATA)SQL";

// The day is padded to two digits, so 5 gives "05", while the year is written as it is. The words
// "de" stay in small letters because only the city and the month are put in capitals. The date
// must be a real one: the report's caller checks for null first.
QString LinhaDataRecibo(const QString& cidade, DateTime data)
{
    const QDate d = data.toQDate();
    return cidade.toUpper() + QStringLiteral(", ") + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) +
           QStringLiteral(" de ") + MesExtenso(d.month()).toUpper() + QStringLiteral(" de ") + QString::number(d.year());
}

namespace {

// Usable width in millimetres: the 210 of A4 less the two side margins of 10 set in
// MontaReciboCheque. Items that reach the right edge end at this value, so a change of margin must
// be carried over here.
constexpr double kLargura = 190;
const QString kValor = QStringLiteral("##,###,##0.00");

report::Label* rotulo(report::Band* banda, const QString& nome, double x, double y, double w, const QString& texto,
                      double fonte = 10, bool negrito = false)
{
    return banda->AddFixedLabel(nome, x, y, w, 6, texto, fonte, negrito);
}

// A field tied to the column of the same name. Passing a format also aligns it to the right, which
// suits the money columns, the only ones that pass one.
report::DataText* campo(report::Band* banda, const char* nome, double x, double y, double w, const QString& formato = {})
{
    auto* t = banda->AddFixedField(QLatin1String(nome), x, y, w, 6, 10, false, formato);
    if (!formato.isEmpty())
        t->TextAlignment = report::Alignment::Right;
    return t;
}

} // namespace

// The report keeps a pointer to dados, and the BeforePrint handler keeps a reference to it and
// pointers to items of the band. The pipeline must therefore outlive every print, preview or
// export of the report.
void MontaReciboCheque(report::Report& r, report::DataPipeline& dados)
{
    r.Name = QStringLiteral("TF_Recibo_Cheque");
    r.Page.Paper = report::PaperSize::A4;
    r.Page.LeftMargin = r.Page.RightMargin = 10;
    r.Page.TopMargin = r.Page.BottomMargin = 10;
    r.Data = &dados;

    // A height of 138 lets two receipts fit on a page: 2 x 138 = 276, within the 277 left of A4's
    // 297 after the top and bottom margins. The lowest items start at 131 and are 6 high, ending
    // at 137.
    report::Band* d = r.AddBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), 138);
    rotulo(d, QStringLiteral("lblRecibo"), 0, 2, kLargura, QStringLiteral("R E C I B O"), 16, true)->TextAlignment =
        report::Alignment::Center;
    rotulo(d, QStringLiteral("lblNumero"), 0, 14, 40, QStringLiteral("NUMERO DO CHEQUE:"), 10, true);
    campo(d, "DOCUMENTO", 41, 14, 40);
    rotulo(d, QStringLiteral("lblBanco"), 90, 14, 14, QStringLiteral("Banco: "), 10, true);
    campo(d, "NOME_BANCO", 105, 14, 85);
    const struct {
        const char* texto;
        const char* coluna;
    } kValores[] = {{"VALOR............... R$", "VALOR_BRUTO"},  {"ACRÉSCIMOS.......... R$", "ACRESCIMO1"},
                    {".....................R$", "ACRESCIMO2"},   {"DESCONTOS........... R$", "DESCONTO1"},
                    {".....................R$", "DESCONTO2"},    {"LÍQUIDO............. R$", "VALOR_LIQUIDO"}};
    // Six rows of 6 starting at 24 put the last one at 54 and end at 60, just above the "Recebemos
    // de" line at 64. A further row would run into that line.
    double y = 24;
    for (const auto& v : kValores) {
        rotulo(d, QStringLiteral("lbl") + QLatin1String(v.coluna), 110, y, 50, QString::fromUtf8(v.texto));
        campo(d, v.coluna, 160, y, 30, kValor);
        y += 6;
    }
    // Created with no text: this label, the amount in words, the date and the address have no
    // field of their own and get their content in BeforePrint.
    auto* empresa = rotulo(d, QStringLiteral("lblRecebemos"), 0, 64, kLargura, QString());
    rotulo(d, QStringLiteral("lblImportancia"), 0, 74, 36, QStringLiteral("A Importância de :"));
    auto* extenso = d->Add<report::Memo>(QStringLiteral("memExtenso"), 37, 74, kLargura - 37, 12);
    extenso->Font.Size = 10;
    rotulo(d, QStringLiteral("lblReferente"), 0, 88, 26, QStringLiteral("Referente a:"));
    auto* titulos = d->Add<report::Memo>(QStringLiteral("memTitulos"), 27, 88, kLargura - 27, 12);
    titulos->FieldName = QStringLiteral("RELACAO_TITULOS");
    titulos->Font.Size = 10;
    auto* data = rotulo(d, QStringLiteral("lblData"), 80, 104, 110, QString());
    data->TextAlignment = report::Alignment::Right;
    d->Add<report::Shape>(QStringLiteral("shpAssinatura"), 60, 120, 130, 0.3)->Kind = report::ShapeKind::HorizontalLine;
    campo(d, "RAZAO_SOCIAL", 60, 121, 130);
    auto* endereco = rotulo(d, QStringLiteral("lblEndereco"), 60, 126, 130, QString(), 9);
    rotulo(d, QStringLiteral("lblCnpj"), 60, 131, 22, QStringLiteral("CNPJ/CPF"), 9);
    campo(d, "CGC", 83, 131, 60)->Font.Size = 9;

    // The texts made of several columns of the row.
    d->BeforePrint = [&dados, empresa, extenso, data, endereco](report::Band&, bool&) {
        // A column the pipeline does not have gives a null Variant instead of an index of -1 being
        // read, so the texts below come out empty for it.
        auto valor = [&dados](const char* coluna) {
            const int i = dados.FieldIndex(QLatin1String(coluna));
            return i < 0 ? Variant() : dados.Value(i);
        };
        empresa->Caption = QStringLiteral("Recebemos de ") + valor("RAZAO_SOCIAL_EMPRESA").AsString().toUpper();
        // The words come from LIQUIDO, the value of the movement itself, and not from
        // VALOR_LIQUIDO, which for a cheque with titles is the sum of their payments.
        extenso->Lines = ValorPorExtenso(valor("LIQUIDO").AsCurrency()).toUpper();
        const Variant dia = valor("DATA");
        // A null day leaves the whole line empty, city included, so that no invalid date is
        // formatted.
        data->Caption = dia.isNull() ? QString() : LinhaDataRecibo(valor("CIDADE_EMPRESA").AsString(), dia.AsDateTime());
        QStringList partes;
        // Only the parts with text are joined, so no stray " - " is printed: a missing city gives
        // "RUA A 10 - SP". The trim matters because the statement builds ENDERECO with a space
        // between street and number, which leaves a lone space when the supplier is absent. A
        // cheque without titles has all three null and prints no address.
        for (const char* c : {"ENDERECO", "CIDADE", "UF"}) {
            const QString t = valor(c).AsString().trimmed();
            if (!t.isEmpty())
                partes << t;
        }
        endereco->Caption = partes.join(QStringLiteral(" - "));
    };
}

void ImprimeReciboCheques(const QList<double>& movimentos, double conta, const report::PrintRequest* impressao,
                          const QString& arquivoPdf)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QString::fromUtf8(kSqlReciboCheque));
    q.AddField(QStringLiteral("DATA"), db::FieldType::Date);
    report::DatasetPipeline linhas(q);
    report::RecordPipeline nenhuma;
    if (!movimentos.isEmpty()) {
        // The subquery takes every number stored under this key, so the list is cleared first;
        // otherwise cheques of an earlier print would join this one.
        LimpaClausulaIn(kChaveReciboCheques);
        for (double m : movimentos)
            InsereClausulaIn(kChaveReciboCheques, Variant(m));
        // The key, the company and the account appear in both halves of the UNION and are bound
        // here once by name; OBRIGATORIO_BANCO is used only in the half that reads titles.
        q.ParamByName(QStringLiteral("CHAVE")).SetValue(Variant(kChaveReciboCheques));
        q.ParamByName(QStringLiteral("EMPRESA")).SetValue(RetornaEmpresa());
        q.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetValue(Variant(conta));
        q.ParamByName(QStringLiteral("OBRIGATORIO_BANCO"))
            .SetValue(Variant(RetornaConfiguracao(QStringLiteral("OBRIGATORIO_BANCO_PAGAR")).AsInteger()));
        q.Open();
    }
    // Declared after the query and the pipelines, the report is destroyed before them, so its
    // pointer to the data stays valid to the end.
    report::Report relatorio;
    // No cheque marked: the statement is not run and the report is empty.
    MontaReciboCheque(relatorio, movimentos.isEmpty() ? static_cast<report::DataPipeline&>(nenhuma) : linhas);
    // A file name wins over a print request, and the preview is used only when neither is given.
    if (!arquivoPdf.isEmpty())
        relatorio.ExportPdf(arquivoPdf);
    else if (impressao)
        relatorio.Print(*impressao);
    else
        report::ShowPreview(relatorio);
}

} // namespace torka::treasury
