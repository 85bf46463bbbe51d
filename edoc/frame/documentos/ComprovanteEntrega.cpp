/*
 * Builds the delivery receipt report over a query the caller supplies, with one row for each
 * receipt page. For each row the detail band's BeforePrint reads that page's items and the note's
 * totals, applies the page rule and keeps the sentence for the payment receipt; the item, totals
 * and footer bands then print from that state. It also hands the note's order to key 13, from
 * which the summary band reads the traceability after the last receipt. The caller's query must
 * stay alive and open while the report is in use, because the handlers hold a reference to it.
 */
#include "edoc/frame/documentos/ComprovanteEntrega.h"

#include "core/U_TORKA.h"
#include "edoc/frame/conferencia/SaidaConferencia.h"
#include "platform/db/Field.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"
#include "platform/report/SubReport.h"
#include "platform/values/Format.h"

#include <memory>

namespace torka::edoc {

namespace {

using namespace report;

// Millimetres: the block of one receipt page fills the printable height of an A4 page above
// the payment receipt, so every receipt page starts a sheet; the totals band takes what its
// items leave.
constexpr double kMargem = 10;
// Heights of the bands that share a sheet: the header 40, each item 6 and the payment receipt 30.
constexpr double kCabecalho = 40;
constexpr double kLinhaItem = 6;
constexpr double kReciboPagamento = 30;
// 297 - 20 - 30 - 1 = 246 mm. Page and footer leave 247, so one millimetre remains, too little for
// another header of 40, and the next receipt page has to start a new sheet. A change to a band's
// height or to the margin must keep this true.
constexpr double kBloco = 297 - 2 * kMargem - kReciboPagamento - 1;
constexpr double kLarguraUtil = 210 - 2 * kMargem;

// Ends right after the table's alias, so that each user can add its own WHERE on I. RN numbers the
// items of each note from 1, in the order they print; both the page split and the item query build
// on this text, and so agree on which item falls on which page.
const QString kItensNota = QStringLiteral(
    "SELECT I.ID_NOTA_FISCAL, I.CODIGO_PRODUTO, I.DESCRICAO, I.UNIDADE, I.QUANTIDADE, I.VALOR_TOTAL, "
    "ROW_NUMBER() OVER (PARTITION BY I.ID_NOTA_FISCAL ORDER BY I.ORDEM, I.ID_ITEM_NOTA) RN "
    "FROM TORKA_NFE.ITEM_NOTA_FISCAL I");

} // namespace

QString SqlComprovanteQuebra()
{
    // QUEBRA_FINAL divides by the same lines a page as QUEBRA, so that "page of pages" holds
    // whatever number of lines the caller asks for.
    return QStringLiteral(
               "SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.RAZAO_SOCIAL, N.CODIGO_EMPRESA, P.QUEBRA, "
               "(SELECT MAX(NS.SEQUENCIAL_PEDIDO) FROM TORKA_MAT.NOTA_SAIDA NS WHERE NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) "
               "SEQUENCIAL_PEDIDO, "
               "CEIL(C.QTDE / :linhas) QUEBRA_FINAL, P.QUEBRA * :linhas - (:linhas - 1) INICIO_SELECAO, P.QUEBRA * :linhas FIM_SELECAO "
               "FROM (SELECT DISTINCT ID_NOTA_FISCAL, CEIL(RN / :linhas) QUEBRA FROM (%1 WHERE I.ID_NOTA_FISCAL IN "
               "(SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 1))) P, "
               "(SELECT ID_NOTA_FISCAL, COUNT(*) QTDE FROM TORKA_NFE.ITEM_NOTA_FISCAL GROUP BY ID_NOTA_FISCAL) C, "
               "TORKA_NFE.NOTA_FISCAL N "
               "WHERE C.ID_NOTA_FISCAL = P.ID_NOTA_FISCAL AND N.ID_NOTA_FISCAL = P.ID_NOTA_FISCAL "
               "ORDER BY N.ID_NOTA_FISCAL, P.QUEBRA")
        .arg(kItensNota);
}

// Key 13 holds order numbers here, handed over page by page while the receipts print, so this
// query has to be opened after them. An order listed twice counts once, since IN only tests
// membership. Lots without a slaughter date are left out. The rows come sorted by order first
// because the report groups on it.
QString SqlComprovanteRastreabilidade()
{
    return QStringLiteral(
        "SELECT IP.SEQUENCIAL_PEDIDO, LE.DATA_ABATE, LE.CODIGO_SIF, COUNT(*) CAIXAS, SUM(LE.PESO) PESO "
        "FROM TORKA_VEN.ITEM_PEDIDO IP, TORKA_VEN.ITEM_PEDIDO_LOTE IPL, TORKA_PCP.LOTE_ENTRADA LE "
        "WHERE IP.SEQUENCIAL_PEDIDO IN (SELECT K.NUMERO FROM TORKA.CLAUSULA_IN K WHERE K.CHAVE = 13) "
        "AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO AND LE.SEQUENCIAL_LOTE_ENTRADA = IPL.SEQUENCIAL_LOTE_ENTRADA "
        "AND LE.DATA_ABATE IS NOT NULL "
        "GROUP BY IP.SEQUENCIAL_PEDIDO, LE.DATA_ABATE, LE.CODIGO_SIF ORDER BY IP.SEQUENCIAL_PEDIDO, LE.DATA_ABATE, LE.CODIGO_SIF");
}

// The range on RN stands outside the inner query, as a window function cannot be tested in the
// WHERE of its own level. The bounds are INICIO_SELECAO and FIM_SELECAO of the page's row, both
// included.
QString SqlComprovanteItens()
{
    return QStringLiteral("SELECT * FROM (%1 WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal) WHERE RN BETWEEN :inicio AND :fim ORDER BY RN")
        .arg(kItensNota);
}

// The amount always has two decimals: for 1234.5 the cents read 50.
QString FraseReciboPagamento(const QString& cliente, const QString& documento, double valor)
{
    return QStringLiteral("Recebemos de ") + cliente + QStringLiteral(" (") + documento + QStringLiteral(") a importância de ") +
           QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,0.00"), valor);
}

// Reads the parameter afresh at each call. A company without a parameter row does not print the
// receipt, nor does one whose value is other than 1.
bool ImprimeReciboPagamento(double codigoEmpresa)
{
    db::Query q;
    q.Name = QStringLiteral("Q_ParametrosVendas");
    q.SQL().SetText(QStringLiteral(
        "SELECT IMPRIME_RECIBO_PGTO_ENTREGA FROM TORKA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(codigoEmpresa);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("IMPRIME_RECIBO_PGTO_ENTREGA")).AsInteger() == 1;
}

// A page is either continued or the one with the totals, never both: page 1 of 3 shows the
// continuation line, page 3 of 3 shows the totals.
PaginaComprovante RegraPaginaComprovante(int quebra, int quebraFinal, bool detalheJaImpresso)
{
    PaginaComprovante p;
    p.continuacao = quebraFinal != quebra;
    p.totais = !p.continuacao;
    p.via = detalheJaImpresso ? QStringLiteral("2a. Via") : QStringLiteral("1a. Via");
    return p;
}

RelatorioComprovante::RelatorioComprovante() = default;
RelatorioComprovante::~RelatorioComprovante() = default;
RelatorioComprovante::RelatorioComprovante(RelatorioComprovante&&) noexcept = default;

// Gives back an object that owns the queries, pipelines and report, except quebra, which stays the
// caller's. The result has to be kept for as long as the report is used.
RelatorioComprovante MontaRelatorioComprovante(db::Query& quebra)
{
    RelatorioComprovante r;
    r.paginas = std::make_unique<DatasetPipeline>(quebra);
    r.itens = std::make_unique<db::Query>();
    r.itens->Name = QStringLiteral("Q_Comprovante");
    r.itens->SQL().SetText(SqlComprovanteItens());
    r.total = std::make_unique<db::Query>();
    r.total->Name = QStringLiteral("Q_ComprovanteTotal");
    // The quantity is summed over the whole note and not over the page, which is why it shows only
    // on the note's last page.
    r.total->SQL().SetText(QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL, N.VALOR_TOTAL, N.RAZAO_SOCIAL, N.CNPJ_CPF_DESTINATARIO, (SELECT SUM(I.QUANTIDADE) FROM TORKA_NFE.ITEM_NOTA_FISCAL I "
        "WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL) QUANTIDADE_TOTAL FROM TORKA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal"));

    auto rel = std::make_unique<Report>();
    rel->Name = QStringLiteral("ppComprovante");
    rel->Title = QStringLiteral("Comprovante de Entrega");
    rel->Page.Paper = PaperSize::A4;
    rel->Page.LeftMargin = rel->Page.TopMargin = rel->Page.RightMargin = rel->Page.BottomMargin = kMargem;
    rel->PrintIfEmpty = false;
    rel->Data = r.paginas.get();

    Band* detalhe = rel->AddBand(BandKind::Detail, QStringLiteral("ppDetailBand8"), kCabecalho);
    detalhe->AddFixedLabel(QStringLiteral("ppLabelTitulo"), 0, 0, 120, 6, QStringLiteral("COMPROVANTE DE ENTREGA"), 12, true);
    Label* via = detalhe->AddFixedLabel(QStringLiteral("ppLabel387"), 150, 0, 40, 6, QString(), 9, true);
    Label* pagina = detalhe->AddFixedLabel(QStringLiteral("ppLabel368"), 150, 8, 15, 5, QString(), 9);
    detalhe->AddFixedLabel(QStringLiteral("ppLabelDe"), 165, 8, 8, 5, QStringLiteral("de"), 9);
    Label* paginas = detalhe->AddFixedLabel(QStringLiteral("ppLabel415"), 173, 8, 15, 5, QString(), 9);
    detalhe->AddFixedLabel(QStringLiteral("ppLabelNota"), 0, 10, 30, 5, QStringLiteral("Nota Fiscal"), 9, true);
    detalhe->AddFixedField(QStringLiteral("NUMERO_DOCUMENTO"), 30, 10, 30, 5, 9);
    detalhe->AddFixedField(QStringLiteral("RAZAO_SOCIAL"), 0, 18, 150, 5, 9);
    Label* continua =
        detalhe->AddFixedLabel(QStringLiteral("ppLabel366"), 0, 30, 150, 5, QStringLiteral("Continua na próxima página..."), 9, true);

    r.pipelineItens = std::make_unique<DatasetPipeline>(*r.itens);
    r.pipelineTotal = std::make_unique<DatasetPipeline>(*r.total);
    // Plain pointers for the handlers to capture; the queries themselves are on the heap and owned
    // by the returned object.
    db::Query* qItens = r.itens.get();
    db::Query* qTotal = r.total.get();
    int* impressos = &r.impressos;

    // Prints the rows of the range opened by the detail's BeforePrint, at most one page's worth.
    Band* itens = rel->AddBand(BandKind::SubDetail, QStringLiteral("ppDetailBand10"), kLinhaItem);
    itens->Data = r.pipelineItens.get();
    itens->AddFixedField(QStringLiteral("CODIGO_PRODUTO"), 0, 0, 25, 5, 8);
    itens->AddFixedField(QStringLiteral("DESCRICAO"), 26, 0, 90, 5, 8);
    itens->AddFixedField(QStringLiteral("UNIDADE"), 117, 0, 12, 5, 8);
    itens->AddFixedField(QStringLiteral("QUANTIDADE"), 130, 0, 25, 5, 8, false, QStringLiteral("#,0.000"));
    itens->AddFixedField(QStringLiteral("VALOR_TOTAL"), 156, 0, 30, 5, 8, false, QStringLiteral("#,0.00"));

    // The totals, and below them the room the page's items left, so that every receipt page
    // keeps the same size whatever its number of items.
    Band* rodape = rel->AddBand(BandKind::SubDetail, QStringLiteral("ppGroupFooterBand4"), kBloco - kCabecalho);
    rodape->Data = r.pipelineTotal.get();
    Label* rotuloTotal = rodape->AddFixedLabel(QStringLiteral("ppLabel369"), 100, 2, 30, 5, QStringLiteral("Total"), 9, true);
    DataText* quantidade = rodape->AddFixedField(QStringLiteral("QUANTIDADE_TOTAL"), 130, 2, 25, 5, 9, true, QStringLiteral("#,0.000"));
    quantidade->Name = QStringLiteral("ppDBText327");
    DataText* valor = rodape->AddFixedField(QStringLiteral("VALOR_TOTAL"), 156, 2, 30, 5, 9, true, QStringLiteral("#,0.00"));
    valor->Name = QStringLiteral("ppDBText245");
    rodape->AddFixedLabel(QStringLiteral("ppLabelRecebemos"), 0, 12, 186, 5,
                          QStringLiteral("Recebemos os produtos constantes da nota fiscal indicada acima."), 8);
    // The goods receipt and its signature line print on each receipt page; only the total's
    // caption and its two amounts depend on the page rule.
    rodape->AddFixedLabel(QStringLiteral("ppLabelAssinatura"), 0, 24, 186, 5,
                          QStringLiteral("Data ____/____/______   Assinatura ______________________________"), 8);

    // The client's payment receipt at the foot of every receipt page. A page's footer is laid
    // out when the next page starts, after that page's detail has read its own note, so the
    // sentence is kept per page: the detail reads it, and it is the page's once the detail is
    // placed.
    Band* recibo = rel->AddBand(BandKind::PageFooter, QStringLiteral("ppFooterBand4"), kReciboPagamento);
    recibo->AddFixedLabel(QStringLiteral("ppLabelRecibo"), 0, 2, 186, 6, QStringLiteral("RECIBO"), 11, true);
    Label* frase = recibo->AddFixedLabel(QStringLiteral("ppLabelRecebemosDe"), 0, 10, 186, 5, QString(), 8);
    recibo->AddFixedLabel(QStringLiteral("ppLabelAssinaturaRecibo"), 0, 22, 186, 5,
                          QStringLiteral("Data ____/____/______   Assinatura ______________________________"), 8);
    auto fraseLida = std::make_shared<QString>();
    // Company of the page printed last. The rule at the end of the report reads it, when the
    // detail has no further row to offer; it is shared so that it lives as long as the handlers.
    auto empresa = std::make_shared<double>(0);

    detalhe->BeforePrint = [=, &quebra](Band&, bool&) {
        const double nota = quebra.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsFloat();
        const int pg = quebra.FieldByName(QStringLiteral("QUEBRA")).AsInteger();
        const int ultima = quebra.FieldByName(QStringLiteral("QUEBRA_FINAL")).AsInteger();
        // The note's order once, on its first page (its other pages have the same).
        const db::Field& pedidoPagina = quebra.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
        // Testing for page 1 hands over the order of a three-page note once. A note without an
        // order adds nothing, and so has no traceability.
        if (pg == 1 && !pedidoPagina.IsNull())
            InsereClausulaIn(13, pedidoPagina.Value());
        // Each query is closed before its parameters change and opened again, so the bands that
        // follow read this page's rows and not those of the page before.
        qItens->Close();
        qItens->ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(nota);
        qItens->ParamByName(QStringLiteral("inicio")).SetAsFloat(quebra.FieldByName(QStringLiteral("INICIO_SELECAO")).AsFloat());
        qItens->ParamByName(QStringLiteral("fim")).SetAsFloat(quebra.FieldByName(QStringLiteral("FIM_SELECAO")).AsFloat());
        qItens->Open();
        qTotal->Close();
        qTotal->ParamByName(QStringLiteral("id_nota_fiscal")).SetAsFloat(nota);
        qTotal->Open();
        const PaginaComprovante regra = RegraPaginaComprovante(pg, ultima, *impressos > 0);
        continua->Enabled = regra.continuacao;
        for (Item* i : std::initializer_list<Item*>{rotuloTotal, quantidade, valor})
            i->Enabled = regra.totais;
        via->Caption = regra.via;
        pagina->Caption = QString::number(pg);
        paginas->Caption = QString::number(ultima);
        // The items of the page before took their height from this band. Without the reset it
        // would shrink from page to page, and two receipt pages could share a sheet.
        rodape->Height = kBloco - kCabecalho;
        // The rule at the end of the report may have switched the footer off; a second run over
        // the same report needs it back on.
        recibo->Enabled = true;
        *empresa = quebra.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
        *fraseLida = FraseReciboPagamento(qTotal->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString(),
                                          qTotal->FieldByName(QStringLiteral("CNPJ_CPF_DESTINATARIO")).AsString(),
                                          qTotal->FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat());
    };
    detalhe->AfterPrint = [impressos, frase, fraseLida](Band&) {
        ++*impressos;
        frase->Caption = *fraseLida;
    };

    // The traceability of the orders listed, on a page of its own after the receipts.
    r.rastreabilidade = std::make_unique<db::Query>();
    r.rastreabilidade->Name = QStringLiteral("Q_ComprovanteRastreabilidade");
    r.rastreabilidade->SQL().SetText(SqlComprovanteRastreabilidade());
    r.pipelineRastreabilidade = std::make_unique<DatasetPipeline>(*r.rastreabilidade);
    db::Query* qRastreabilidade = r.rastreabilidade.get();
    // Only a carrier for the sub-report, which starts on a new page and has its own data and
    // bands.
    Band* resumo = rel->AddBand(BandKind::Summary, QStringLiteral("ppSummaryBand5"), 1);
    auto* sub = resumo->Add<SubReport>(QStringLiteral("ppSubReportRastreabilidade"), 0, 0, kLarguraUtil, 1);
    sub->NewPage = true;
    Report& rast = sub->Child();
    rast.Data = r.pipelineRastreabilidade.get();
    // One block for each order, with its slaughter dates and SIF codes below.
    Group& pedido = rast.AddGroup(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("ppGroupHeaderBand7"), 26);
    Image* logo = pedido.Header->Add<Image>(QStringLiteral("ppImage1SbrCompRast"), 0, 0, 40, 18);
    logo->Stretch = true;
    pedido.Header->AddFixedLabel(QStringLiteral("ppLabelRastreabilidade"), 45, 4, 140, 8, QStringLiteral("RASTREABILIDADE"), 12, true);
    pedido.Header->AddFixedLabel(QStringLiteral("ppLabelPedido"), 0, 20, 20, 5, QStringLiteral("Pedido"), 9, true);
    pedido.Header->AddFixedField(QStringLiteral("SEQUENCIAL_PEDIDO"), 22, 20, 30, 5, 9, true);
    // The header prints for each order, but the logo is fetched only the first time.
    pedido.Header->BeforePrint = [logo](Band&, bool&) { CarregaLogotipoUmaVez(*logo); };
    Band* abate = rast.AddBand(BandKind::Detail, QStringLiteral("ppDetailBandRastreabilidade"), 5);
    abate->AddFixedField(QStringLiteral("DATA_ABATE"), 0, 0, 30, 5, 8, false, QStringLiteral("dd/mm/yyyy"));
    abate->AddFixedField(QStringLiteral("CODIGO_SIF"), 32, 0, 30, 5, 8);
    abate->AddFixedField(QStringLiteral("CAIXAS"), 100, 0, 25, 5, 8, false, QStringLiteral("#,0"));
    abate->AddFixedField(QStringLiteral("PESO"), 130, 0, 30, 5, 8, false, QStringLiteral("#,0.000"));
    // After the receipts the page footer is the payment receipt only when no traceability
    // follows and the company prints it (IMPRIME_RECIBO_PGTO_ENTREGA 1): never on the
    // traceability page, and on the last receipt page by that parameter. Without rows the band
    // does not print, so its rule is taken here too.
    auto reciboAoFim = [qRastreabilidade, recibo, empresa] {
        // The parameter is read only when there is no traceability, since the first test already
        // settles the other case.
        recibo->Enabled = qRastreabilidade->IsEmpty() && ImprimeReciboPagamento(*empresa);
    };
    // Opened here and not earlier because key 13 is complete only when the last note's detail has
    // run. Closing first makes a second run read the orders anew.
    resumo->BeforePrint = [qRastreabilidade, reciboAoFim](Band&, bool& imprime) {
        qRastreabilidade->Close();
        qRastreabilidade->Open();
        imprime = !qRastreabilidade->IsEmpty();
        if (!imprime)
            reciboAoFim();
    };
    // When the traceability did print, the query has rows, so this switches the payment receipt
    // off for the page it ends on.
    resumo->AfterPrint = [reciboAoFim](Band&) { reciboAoFim(); };
    // Ten items take 60 mm and leave the totals band 146, so that header, items and totals still
    // add up to 246.
    itens->AfterPrint = [rodape](Band& b) { rodape->Height -= b.Height; };
    r.relatorio = std::move(rel);
    return r;
}

} // namespace torka::edoc
