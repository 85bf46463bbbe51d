/*
 * Reads one receivable title with a fixed statement, lays it out as a page of caption and value
 * boxes, and either previews it or turns it into a PDF stored with the title.
 * GeraRelatorioTituloManual drives the work: it opens the query, montaRelatorio places the boxes
 * from the kCampos table, and guardaAnexo writes the exported bytes to the database. These parts
 * meet at the column aliases of kSql, since a box finds its value by the alias named in kCampos.
 * The query must hold its row before the report is built on it, and the PDF is read back while its
 * temporary folder still exists.
 */
#include "finance/receivables/RelatorioTituloReceber.h"

#include "core/reports/CaixasRelatorio.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>

namespace torka::receivables {

namespace {

// The lookups are left joins, so a title without a bank or an agent still yields its row, and an
// empty result means the title itself was not found. VALOR_ATUALIZADO has two ways: a title in a
// foreign currency takes its balance in that currency, rounded to cents, times the quote at HOJE,
// so 100.00 at 5.1234 gives 512.34; the others use the database function. With no national
// currency configured, NVL compares the title's currency with itself, which leads to the second
// way.
const char* const kSql = R"SQL(/*PRG #4049*/
SELECT '(' || LPAD(T.CODIGO_EMPRESA_LOCAL, 2, '0') || ') ' || EL.RAZAO_SOCIAL LOCAL,
       '(' || LPAD(T.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL EMPRESA,
       T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NUMERO_TITULO,
       ET.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO_ESPECIE_TITULO ESPECIE,
       T.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL CLIENTE,
       T.CODIGO_CLIENTE_EMITENTE || ' - ' || EM.RAZAO_SOCIAL EMITENTE,
       T.CODIGO_REPRESENTANTE || ' - ' || R.RAZAO_SOCIAL AGENTE,
       T.CODIGO_EMPENHO || ' - ' || EP.DESCRICAO CONTA_CONTABIL,
       T.CODIGO_BANCO || ' - ' || B.NOME BANCO,
       CC.NUMERO_CONTA || ' - ' || CC.NOME_CONTA CONTA_CORRENTE,
       TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') MOVIMENTO,
       TO_CHAR(T.DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY') VENCIMENTO_ORIGINAL,
       TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') VENCIMENTO,
       I.DESCRICAO MOEDA, T.VALOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO,
       TO_CHAR(T.DATA_DESCONTO, 'DD/MM/YYYY') DATA_DESCONTO, T.ABATIMENTO,
       (SELECT X.CIFRA FROM TORKA_FIN.INDICE X JOIN TORKA.CONFIG_TORKA G ON G.MOEDA_NACIONAL = X.CODIGO_INDICE) CIFRA_MOEDA_NACIONAL,
       CASE WHEN T.CODIGO_INDICE IS NOT NULL AND T.CODIGO_INDICE <> NVL((SELECT G.MOEDA_NACIONAL FROM TORKA.CONFIG_TORKA G), T.CODIGO_INDICE)
            THEN ROUND(T.VALOR - TORKA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE, T.CODIGO_INDICE), 2)
                 * TORKA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)
            ELSE TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE) END VALOR_ATUALIZADO,
       T.USUARIO_CRIACAO || ' ' || TO_CHAR(T.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO,
       T.OBSERVACAO,
       'TR' || T.SEQUENCIAL_TITULO_RECEBER || '_' || TO_CHAR(SYSDATE, 'DDMMYYYY_HH24MISS') ARQUIVO
  FROM TORKA_FIN.TITULO_RECEBER T
  LEFT JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  LEFT JOIN TORKA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL
  LEFT JOIN TORKA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN TORKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  LEFT JOIN TORKA_FIN.CLIENTE EM ON EM.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE
  LEFT JOIN TORKA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
  LEFT JOIN TORKA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO
  LEFT JOIN TORKA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO
  LEFT JOIN TORKA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN TORKA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
 WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE)SQL";

// The report's boxes: label caption, field, column (0 left, 1 right) and line.
struct CampoRelatorio {
    const char* legenda;
    const char* campo;
    // Multiplied by kColuna to give the box's x, so column 1 starts at 98 mm.
    int coluna;
    int linha;
    // Dates need no mask here because kSql already returns them as text.
    const char* formato = "";
};

// Each field must be an alias of kSql and appear once, since the names of its two boxes are made
// from it.
const CampoRelatorio kCampos[] = {
    {"Local", "LOCAL", 0, 0},           {"Chave", "CHAVE", 1, 0},
    {"Empresa", "EMPRESA", 0, 1},       {"Número", "NUMERO_TITULO", 1, 1},
    {"Espécie", "ESPECIE", 0, 2},       {"Cliente", "CLIENTE", 0, 3},
    {"Emitente", "EMITENTE", 0, 4},     {"Agente", "AGENTE", 0, 5},
    {"Conta Contábil", "CONTA_CONTABIL", 0, 6},
    {"Banco", "BANCO", 0, 7},           {"Conta Corrente", "CONTA_CORRENTE", 1, 7},
    {"Movimento", "MOVIMENTO", 0, 8},   {"Vencimento Original", "VENCIMENTO_ORIGINAL", 1, 8},
    {"Vencimento", "VENCIMENTO", 0, 9}, {"Moeda", "MOEDA", 1, 9},
    {"Valor", "VALOR", 0, 10, ",0.00"}, {"Multa", "MULTA", 1, 10, ",0.00"},
    {"Mora Diária", "MORA_DIARIA", 0, 11, ",0.0000"}, {"Desconto", "DESCONTO", 1, 11, ",0.00"},
    {"Data Desconto", "DATA_DESCONTO", 0, 12}, {"Abatimento", "ABATIMENTO", 1, 12, ",0.00"},
    {"Valor Atualizado", "VALOR_ATUALIZADO", 0, 13, ",0.00"},
    {"Criação", "CRIACAO", 0, 14},      {"Observação", "OBSERVACAO", 0, 15},
};

constexpr double kLinha = 7;     // mm between lines
// On the first two lines a left value ends at 33 + 62 = 95 mm, 3 mm before this column.
constexpr double kColuna = 98;   // mm from the left column to the right one

void montaRelatorio(report::Report& r, report::DataPipeline& dados)
{
    r.Name = QStringLiteral("ppReport_Ocorrencia");
    r.Page.Paper = report::PaperSize::Letter;
    // The report keeps a pointer to the pipeline, so the caller must keep dados alive as long as
    // the report is used.
    r.Data = &dados;
    report::Band* titulo = r.AddBand(report::BandKind::Title, QStringLiteral("Titulo"), 16);
    // Sixteen lines of 7 mm plus 4 make 116 mm. The last box starts at 2 + 15 * 7 = 107 and ends
    // at 112, so a seventeenth line in kCampos needs a taller band.
    report::Band* detalhe = r.AddBand(report::BandKind::Detail, QStringLiteral("Detalhe"), 16 * kLinha + 4);
    report::Band* rodape = r.AddBand(report::BandKind::PageFooter, QStringLiteral("Rodape"), 8);
    (void)titulo;
    (void)rodape;
    using reports::TipoCaixa;
    // The first text of each entry is the band's name and must match one passed to AddBand above.
    reports::ConstroiCaixas(r, {
        {"Titulo", TipoCaixa::Rotulo, "lblTitulo", 0, 2, 190, 8, "Título a Receber Manual", 14, report::Alignment::Center},
        {"Titulo", TipoCaixa::Linha, "linTitulo", 0, 13, 196, 0.3},
        {"Rodape", TipoCaixa::Rotulo, "lblEmissao", 0, 1, 18, 5, "Emissão:", 8},
        {"Rodape", TipoCaixa::DataHora, "dtEmissao", 18, 1, 40, 5, "", 8},
        {"Rodape", TipoCaixa::Rotulo, "lblPagina", 150, 1, 16, 5, "Página:", 8},
        {"Rodape", TipoCaixa::NumeroPagina, "nrPagina", 166, 1, 20, 5, "", 8},
    });
    // Each entry becomes a bold caption 32 mm wide and, 1 mm after it, the text bound to the
    // field.
    for (const CampoRelatorio& c : kCampos) {
        const double x = c.coluna * kColuna;
        const double y = 2 + c.linha * kLinha;
        auto* rotulo = detalhe->Add<report::Label>(QStringLiteral("lbl") + QString::fromUtf8(c.campo), x, y, 32, 5);
        rotulo->Caption = QString::fromUtf8(c.legenda);
        rotulo->Font.Bold = true;
        rotulo->Font.Size = 9;
        auto* texto = detalhe->Add<report::DataText>(QStringLiteral("txt") + QString::fromUtf8(c.campo), x + 33,
                                                     y, c.coluna == 0 && c.linha >= 2 ? 160 : 62, 5);
        texto->FieldName = QString::fromUtf8(c.campo);
        texto->DisplayFormat = QString::fromUtf8(c.formato);
        texto->AutoSize = false;
        texto->Font.Size = 9;
    }
}

// The PDF's name and bytes stored in the title's attachment row (inserted when it has none).
void guardaAnexo(double chave, const QString& nome, const QByteArray& pdf)
{
    db::Database& banco = db::Database::ByName(QStringLiteral("Data_Base"));
    // A transaction that is already open belongs to the caller: the row is written inside it and
    // its commit or rollback stays with the caller. Only one started here is ended here.
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        db::Query atualiza(QStringLiteral("Data_Base"));
        atualiza.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.TITULO_RECEBER_ANEXO SET NOME_RELATORIO = :NOME, "
                                              "RELATORIO_APROVACAO = :RELATORIO WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        atualiza.ParamByName(QStringLiteral("NOME")).SetAsString(nome);
        atualiza.ParamByName(QStringLiteral("RELATORIO")).SetAsBlob(pdf);
        atualiza.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
        atualiza.ExecSQL();
        // No row touched means the title has no attachment yet. Updating first lets a later PDF
        // replace the earlier one without a separate lookup.
        if (atualiza.RowsAffected() == 0) {
            db::Query insere(QStringLiteral("Data_Base"));
            insere.SQL().SetText(QStringLiteral("INSERT INTO TORKA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, "
                                                "SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO, RELATORIO_APROVACAO) VALUES "
                                                "(TORKA_FIN.SQ_TITULO_RECEBER_ANEXO.NEXTVAL, :CHAVE, :NOME, :RELATORIO)"));
            insere.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave);
            insere.ParamByName(QStringLiteral("NOME")).SetAsString(nome);
            insere.ParamByName(QStringLiteral("RELATORIO")).SetAsBlob(pdf);
            insere.ExecSQL();
        }
        if (propria)
            banco.Commit();
    } catch (...) {
        if (propria)
            banco.Rollback();
        // Passed on after the rollback, so the caller learns that the PDF was not stored.
        throw;
    }
}

} // namespace

QString SqlRelatorioTituloReceber() { return QString::fromUtf8(kSql); }

QByteArray GeraRelatorioTituloManual(int GeraArquivo, DateTime Data, double Chave)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.Name = QStringLiteral("Q_RelatorioTituloReceber");
    q.SQL().SetText(SqlRelatorioTituloReceber());
    q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(Chave);
    // Only the day is passed, so the updated value does not depend on the hour of the call.
    q.ParamByName(QStringLiteral("HOJE")).SetAsDate(Data.datePart());
    q.Open();
    if (q.IsEmpty()) {
        // The message is tied to 0 exactly; with 1 the empty result is the only sign that the
        // title was not found.
        if (GeraArquivo == 0)
            ui::MessageDlg(QStringLiteral("Não Existe dados para ser impresso."), ui::MsgDlgType::Information, ui::mbOK);
        return {};
    }
    // Query, pipeline and report are declared in this order so that they are destroyed in reverse:
    // the report goes before the data it reads.
    report::DatasetPipeline dados(q);
    report::Report relatorio;
    montaRelatorio(relatorio, dados);
    if (GeraArquivo != 1) {
        report::ShowPreview(relatorio);
        return {};
    }
    // The file lives in a folder of its own, never in the current directory.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária do relatório."));
    // ARQUIVO is TR, the key, an underscore and the server's date and time to the second. The same
    // name serves the temporary file and the attachment row.
    const QString nome = q.FieldValues(QStringLiteral("ARQUIVO")).AsString() + QStringLiteral(".PDF");
    const QString caminho = pasta.filePath(nome);
    relatorio.ExportPdf(caminho);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o relatório %1.").arg(nome));
    // Read whole into memory because pasta removes its folder, and the file with it, when the
    // function ends.
    const QByteArray pdf = arquivo.readAll();
    arquivo.close();
    guardaAnexo(Chave, nome, pdf);
    return pdf;
}

} // namespace torka::receivables
