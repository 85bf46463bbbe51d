/*
 * Prints one list of receipt stubs from a single query. ImprimeRelacaoCanhotos opens the query,
 * returns false before building anything when it is empty, and otherwise lays out a page header
 * and one detail band that repeats for each row. The report goes to the preview or the printer
 * function the caller supplies. The query, its pipeline and the report are all local, so that
 * function has to finish with the report before it returns.
 */
#include "edoc/frame/conferencia/RelacaoCanhotos.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/edoc_kit/danfe/Code128.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"

namespace torka::edoc {

// The join to NOTA_SAIDA is an inner one: a note without a row there is not listed, and one with
// several rows gives several stubs. Order, load, collection kind and company are left joins, so a
// missing one leaves blanks and keeps the note. A note with an order passes by the order's
// company; one without passes by its origin. NVL matters in that second test: with a null ORIGEM
// the plain comparison would not be true and the note would drop out.
QString SqlCanhotos()
{
    return QStringLiteral(
        "SELECT NF.ID_NOTA_FISCAL, NF.CNPJ_CPF_DESTINATARIO, NF.RAZAO_SOCIAL, NF.NUMERO_DOCUMENTO, NF.SERIE, NF.DATA_EMISSAO, "
        "NF.VALOR_TOTAL, R.PLACA_VEICULO, NS.SEQUENCIAL_ROMANEIO, NF.UF_DESTINATARIO, NF.CHAVE_ACESSO, E.RAZAO_SOCIAL NOME_EMPRESA, "
        "P.CODIGO_REPRESENTANTE, NS.SEQUENCIAL_PEDIDO, EC.DESCRICAO ESPECIE_COBRANCA, 'SÉRIE : ' || NF.SERIE TEXTO_SERIE, "
        "'No. ' || NF.NUMERO_DOCUMENTO TEXTO_NUMERO, USER USUARIO "
        "FROM TORKA_NFE.NOTA_FISCAL NF "
        "JOIN TORKA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
        "LEFT JOIN TORKA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
        "LEFT JOIN TORKA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO "
        "LEFT JOIN TORKA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA "
        "LEFT JOIN TORKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
        "WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 13) "
        "AND ((P.SEQUENCIAL_PEDIDO IS NOT NULL AND P.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM TORKA.EMPRESAS_PERMITIDAS EP)) "
        "OR (P.SEQUENCIAL_PEDIDO IS NULL AND NVL(NF.ORIGEM, ' ') <> 'A')) "
        "ORDER BY NF.NUMERO_DOCUMENTO");
}

bool ImprimeRelacaoCanhotos(bool visualiza, const SaidaConferencia& saida)
{
    using namespace report;
    db::Query canhotos;
    canhotos.Name = QStringLiteral("Q_Canhotos");
    canhotos.SQL().SetText(SqlCanhotos());
    // Set before Open, or the hook would miss the only opening. Looking the field up first lets
    // the query lose the column without breaking the list.
    canhotos.AfterOpen = [](db::Dataset& q) {
        if (db::Field* f = q.FindField(QStringLiteral("VALOR_TOTAL")))
            f->SetDisplayFormat(QStringLiteral("#,0.00"));
    };
    canhotos.Open();
    if (canhotos.IsEmpty())
        return false;
    DatasetPipeline dados(canhotos);
    Report r;
    r.Name = QStringLiteral("ppCanhotos");
    r.Title = QStringLiteral("Relação de Canhotos");
    r.Page.Paper = PaperSize::A4;
    // These margins leave 281 mm of an A4 sheet's height; less the header's 10, the 271 mm left
    // hold seven whole stubs of 36.
    r.Page.LeftMargin = r.Page.TopMargin = r.Page.RightMargin = r.Page.BottomMargin = kMargemConferencia;
    r.Data = &dados;
    const double f = kFonteConferencia;
    Band* cabecalho = r.AddBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand3"), 10);
    cabecalho->AddFixedLabel(QStringLiteral("lblTitulo"), 0, 0, 120, 6, QStringLiteral("RELAÇÃO DE CANHOTOS"), 12, true);
    // The query puts the database user in every row, so the page header can read it from whichever
    // row is current.
    cabecalho->AddFixedField(QStringLiteral("USUARIO"), 150, 0, 44, 5, f);
    // One stub: the company and the note on the left, the client, load and order in the middle,
    // the key's bar code below.
    Band* stub = r.AddBand(BandKind::Detail, QStringLiteral("ppDetailBand9"), 36);
    stub->AddFixedField(QStringLiteral("NOME_EMPRESA"), 0, 0, 120, 4, f, true);
    stub->AddFixedField(QStringLiteral("TEXTO_NUMERO"), 150, 0, 44, 4, f, true);
    stub->AddFixedField(QStringLiteral("TEXTO_SERIE"), 150, 4, 44, 4, f, true);
    stub->AddFixedField(QStringLiteral("RAZAO_SOCIAL"), 0, 5, 100, 4, f);
    stub->AddFixedField(QStringLiteral("CNPJ_CPF_DESTINATARIO"), 102, 5, 40, 4, f);
    const struct {
        const char* legenda;
        const char* campo;
        double x;
    } linha[] = {{"Emissão:", "DATA_EMISSAO", 0},  {"Valor:", "VALOR_TOTAL", 40},        {"Placa:", "PLACA_VEICULO", 80},
                 {"Carga:", "SEQUENCIAL_ROMANEIO", 110}, {"UF:", "UF_DESTINATARIO", 145}};
    // Each value starts where its caption of 14 mm ends: "Valor:" stands at 40 and its amount at
    // 54.
    for (const auto& c : linha) {
        stub->AddFixedLabel(QStringLiteral("lbl") + QString::fromLatin1(c.campo), c.x, 10, 14, 4, QString::fromUtf8(c.legenda), f, true);
        stub->AddFixedField(QString::fromLatin1(c.campo), c.x + 14, 10, 24, 4, f);
    }
    const struct {
        const char* legenda;
        const char* campo;
        double x;
    } pedido[] = {{"Representante:", "CODIGO_REPRESENTANTE", 0}, {"Pedido:", "SEQUENCIAL_PEDIDO", 60}, {"Cobrança:", "ESPECIE_COBRANCA", 110}};
    for (const auto& c : pedido) {
        stub->AddFixedLabel(QStringLiteral("lbl") + QString::fromLatin1(c.campo), c.x, 15, 20, 4, QString::fromUtf8(c.legenda), f, true);
        stub->AddFixedField(QString::fromLatin1(c.campo), c.x + 20, 15, 40, 4, f);
    }
    BarCode* chave = stub->Add<BarCode>(QStringLiteral("ppDBBarCodeChave"), 0, 20, 120, 10);
    chave->FieldName = QStringLiteral("CHAVE_ACESSO");
    // Called with the key's text for each stub. Only the digits count, so a key stored with spaces
    // or dots still gives its bars. Code set C packs digits in pairs: the 44 digits make 22
    // symbols.
    chave->Picture = [](const QString& codigo) {
        // A note without a key of 44 digits gets no bar code rather than failing the list.
        QString digitos;
        for (const QChar c : codigo)
            if (c.isDigit())
                digitos += c;
        return digitos.size() == 44 ? edoc_kit::Code128C(digitos) : QImage();
    };
    // The key is printed in full as text as well, so a stub without bars still shows whatever key
    // the note has.
    stub->AddFixedField(QStringLiteral("CHAVE_ACESSO"), 122, 24, 72, 4, f);
    stub->AddFixedLabel(QStringLiteral("lblAssinatura"), 0, 31, 194, 4,
                        QStringLiteral("Data ____/____/______   Assinatura e carimbo do recebedor ______________________________"), f);
    (visualiza ? saida.visualiza : saida.imprime)(r);
    return true;
}

} // namespace torka::edoc
