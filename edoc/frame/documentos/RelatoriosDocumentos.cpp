/*
 * Builds three reports from Oracle queries and hands them to a preview callback. Each preview
 * function sets up its own query and passes a layout builder to one shared runner, which opens the
 * query, stops when there are no rows, and otherwise wraps it in a pipeline, builds the report and
 * calls the callback. The builders start from a common page with logo and title, then add their
 * own bands and groups. Query, pipeline and report are locals of the call, so the callback must be
 * done with the report when it returns.
 */
#include "edoc/frame/documentos/RelatoriosDocumentos.h"

#include "core/U_TORKA_Negocio.h"
#include "edoc/frame/conferencia/SaidaConferencia.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"

#include <QImage>

namespace torka::edoc {

using namespace torka::report;

namespace {

constexpr double kMargemRelatorios = 10;

// cabecalho is an output: it receives the page header band so that a builder can add column labels
// to it, as the pending stub list does. The report keeps the address of dados, so the pipeline
// must outlive it.
std::unique_ptr<Report> NovoRelatorioDocumento(const QString& nome, const QString& titulo, DataPipeline& dados, const QString& imagem,
                                      Band*& cabecalho)
{
    auto r = std::make_unique<Report>();
    r->Name = nome;
    r->Title = titulo;
    r->Page.Paper = PaperSize::A4;
    r->Page.LeftMargin = r->Page.TopMargin = r->Page.RightMargin = r->Page.BottomMargin = kMargemRelatorios;
    r->PrintIfEmpty = false;
    r->Data = &dados;
    cabecalho = r->AddBand(BandKind::PageHeader, QStringLiteral("Cabecalho"), 22);
    Image* logo = cabecalho->Add<Image>(imagem, 0, 0, 40, 18);
    logo->Stretch = true;
    cabecalho->AddFixedLabel(QStringLiteral("Titulo"), 45, 4, 140, 8, titulo, 12, true);
    LogoEmpresaAoImprimir(*r, logo);
    return r;
}

// Opens the query for the note (parameter nome when given); the report of its rows, shown.
bool VisualizaConsulta(db::Query& q, const QString& parametro, double idNotaFiscal,
               const std::function<std::unique_ptr<Report>(DataPipeline&)>& monta, const VisualizaRelatorio& visualiza)
{
    // The stub list passes an empty name because its query finds its clients through key 14; the 0
    // it gives as note id is then never bound.
    if (!parametro.isEmpty())
        q.ParamByName(parametro).SetAsFloat(idNotaFiscal);
    q.Open();
    // An empty result ends here, before a pipeline or report is built, so the callback is not
    // called and false tells the caller that nothing was shown.
    if (q.IsEmpty())
        return false;
    DatasetPipeline dados(q);
    std::unique_ptr<Report> r = monta(dados);
    visualiza(*r);
    return true;
}

} // namespace

QString SqlVoucher()
{
    // A null VOUCHER_UTILIZADO counts as 0, meaning unused; without the NVL those entry notes
    // would drop out. A return with several matching boletins gives one row, and so one printed
    // detail, for each.
    return QStringLiteral(
        "SELECT BO.ID_BOLETIM_OCORRENCIA_DEV, NE.NOTA_ENTRADA, NE.SERIE, NE.DATA_EMISSAO, NE.VALOR_TOTAL, NE.CODIGO_CLIENTE, "
        "NF.RAZAO_SOCIAL FROM TORKA_VEN.BOLETIM_OCORRENCIA_DEV BO, TORKA_MAT.NOTA_ENTRADA NE, TORKA_NFE.NOTA_FISCAL NF "
        "WHERE BO.OPCAO_DEVOLUCAO = 'C' AND NE.SEQUENCIAL_NOTA_ENTRADA = BO.SEQUENCIAL_NOTA_ENTRADA "
        "AND NVL(NE.VOUCHER_UTILIZADO, 0) = 0 AND NE.ID_NOTA_FISCAL = :ID_NOTAFISCAL AND NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL "
        "ORDER BY BO.ID_BOLETIM_OCORRENCIA_DEV");
}

QString SqlCanhotosPendentes()
{
    // The inner selects find the clients with a note in the loads under key 14; the outer one
    // lists the pending notes of those clients, including notes from other loads. The NVL on
    // SITUACAO keeps notes where it is null, which a plain <> 'C' would drop, and a stub row
    // without a number still leaves its note pending. With CANHOTO_PENDENTE_DIAS 10 on the 25th,
    // the latest issue date taken is the 15th at 00:00; a null setting counts as 0 days.
    return QStringLiteral(
        "SELECT NS.CODIGO_CLIENTE, NF.RAZAO_SOCIAL, NS.DATA_EMISSAO, NS.NOTA_SAIDA, NS.SERIE, NS.VALOR_TOTAL, NS.CODIGO_EMPRESA "
        "FROM TORKA_MAT.NOTA_SAIDA NS, TORKA_VEN.PARAMETROS P, TORKA_NFE.NOTA_FISCAL NF "
        "WHERE NS.CODIGO_CLIENTE IN (SELECT R.CODIGO_CLIENTE FROM TORKA_MAT.NOTA_SAIDA R WHERE R.SEQUENCIAL_ROMANEIO IN "
        "(SELECT K.NUMERO FROM TORKA.CLAUSULA_IN K WHERE K.CHAVE = 14)) "
        "AND P.CODIGO_EMPRESA = NS.CODIGO_EMPRESA AND P.IMPRIME_CANHOTO_PENDENTE_FAT = 1 "
        "AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND NVL(NS.SITUACAO, 'N') <> 'C' "
        "AND NS.DATA_EMISSAO <= TRUNC(SYSDATE) - NVL(P.CANHOTO_PENDENTE_DIAS, 0) "
        "AND NOT EXISTS (SELECT 1 FROM TORKA_MAT.NOTA_SAIDA_CANHOTO C WHERE C.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
        "AND C.NUMERO_CANHOTO IS NOT NULL) "
        "ORDER BY NS.CODIGO_CLIENTE, NS.DATA_EMISSAO, NS.NOTA_SAIDA");
}

QString SqlValePallet()
{
    // V has no join condition, so each pallet row is repeated for the four copies: 3 pallets give
    // 12 rows. ORDEM must lead the sort because the report breaks its copies on that field. A note
    // whose order has no pallets gives no rows, so no voucher is shown.
    return QStringLiteral(
        "SELECT V.ORDEM, V.VIA, NS.NOTA_SAIDA, NS.SERIE, NS.DATA_EMISSAO, NF.RAZAO_SOCIAL, P.NUMERO_PEDIDO, VP.TIPO_PALLET, "
        "VP.QUANTIDADE FROM TORKA_MAT.NOTA_SAIDA NS, TORKA_VEN.PEDIDO P, TORKA_VEN.VALE_PALLET VP, TORKA_NFE.NOTA_FISCAL NF, "
        "(SELECT 1 ORDEM, '1º Via: Cliente' VIA FROM DUAL UNION ALL SELECT 2, '2º Via: Cliente' FROM DUAL "
        "UNION ALL SELECT 3, '1º Via: Transportadora' FROM DUAL UNION ALL SELECT 4, '2º Via: Transportadora' FROM DUAL) V "
        "WHERE NS.ID_NOTA_FISCAL = :p_id_nota_fiscal AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
        "AND VP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
        "ORDER BY V.ORDEM, VP.ID_VALE_PALLET");
}

void LogoEmpresaAoImprimir(Report& relatorio, Image* imagem)
{
    // The handler already set is saved and called after the logo is loaded, so this rule adds to
    // it instead of replacing it, and the earlier handler still receives imprime and can change
    // it. The image is captured as a raw pointer and must exist whenever the report prints; a null
    // one just skips the logo.
    auto anterior = relatorio.BeforePrint;
    relatorio.BeforePrint = [anterior, imagem](Report& r, bool& imprime) {
        if (imagem)
            CarregaLogotipoUmaVez(*imagem);
        if (anterior)
            anterior(r, imprime);
    };
}

bool VisualizaVoucher(double idNotaFiscal, const VisualizaRelatorio& visualiza)
{
    db::Query q;
    q.Name = QStringLiteral("QVoucher");
    q.SQL().SetText(SqlVoucher());
    return VisualizaConsulta(q, QStringLiteral("ID_NOTAFISCAL"), idNotaFiscal, [](DataPipeline& dados) {
        Band* cabecalho = nullptr;
        auto r = NovoRelatorioDocumento(QStringLiteral("ppVoucher"), QStringLiteral("VOUCHER DE DEVOLUÇÃO"), dados, QStringLiteral("ppImage7"),
                               cabecalho);
        Band* d = r->AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 40);
        d->AddFixedLabel(QStringLiteral("lblBoletim"), 0, 0, 45, 5, QStringLiteral("Boletim de Ocorrência"), 9, true);
        d->AddFixedField(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), 50, 0, 30, 5, 9);
        d->AddFixedLabel(QStringLiteral("lblCliente"), 0, 7, 45, 5, QStringLiteral("Cliente"), 9, true);
        d->AddFixedField(QStringLiteral("CODIGO_CLIENTE"), 50, 7, 20, 5, 9);
        d->AddFixedField(QStringLiteral("RAZAO_SOCIAL"), 72, 7, 115, 5, 9);
        d->AddFixedLabel(QStringLiteral("lblNota"), 0, 14, 45, 5, QStringLiteral("Nota de Devolução"), 9, true);
        d->AddFixedField(QStringLiteral("NOTA_ENTRADA"), 50, 14, 25, 5, 9);
        d->AddFixedField(QStringLiteral("SERIE"), 77, 14, 10, 5, 9);
        d->AddFixedField(QStringLiteral("DATA_EMISSAO"), 90, 14, 25, 5, 9, false, QStringLiteral("dd/mm/yyyy"));
        d->AddFixedLabel(QStringLiteral("lblValor"), 0, 21, 45, 5, QStringLiteral("Valor do Crédito"), 9, true);
        d->AddFixedField(QStringLiteral("VALOR_TOTAL"), 50, 21, 30, 5, 9, true, QStringLiteral("#,0.00"));
        d->AddFixedLabel(QStringLiteral("lblAssinatura"), 0, 32, 186, 5,
                         QStringLiteral("Assinatura ______________________________"), 8);
        return r;
    }, visualiza);
}

bool VisualizaCanhotosPendentes(const VisualizaRelatorio& visualiza)
{
    db::Query q;
    q.Name = QStringLiteral("Q_Relatorio");
    q.SQL().SetText(SqlCanhotosPendentes());
    return VisualizaConsulta(q, QString(), 0, [](DataPipeline& dados) {
        Band* cabecalho = nullptr;
        auto r = NovoRelatorioDocumento(QStringLiteral("ppRelatorio"), QStringLiteral("CANHOTOS PENDENTES"), dados, QStringLiteral("ppImage3"),
                               cabecalho);
        // These labels share their left positions (0, 27 and 156) with the detail fields below, so
        // a column moved here must be moved there too. At 17 with height 5 they end at 22, exactly
        // the height of the header band.
        cabecalho->AddFixedLabel(QStringLiteral("lblColNota"), 0, 17, 25, 5, QStringLiteral("Nota"), 8, true);
        cabecalho->AddFixedLabel(QStringLiteral("lblColEmissao"), 27, 17, 25, 5, QStringLiteral("Emissão"), 8, true);
        cabecalho->AddFixedLabel(QStringLiteral("lblColValor"), 156, 17, 30, 5, QStringLiteral("Valor"), 8, true);
        // One heading per client depends on the query sorting by CODIGO_CLIENTE first; in another
        // order the same client would start several groups.
        Group& cliente = r->AddGroup(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 7);
        cliente.Header->AddFixedField(QStringLiteral("CODIGO_CLIENTE"), 0, 1, 20, 5, 9, true);
        cliente.Header->AddFixedField(QStringLiteral("RAZAO_SOCIAL"), 22, 1, 140, 5, 9, true);
        Band* d = r->AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 5);
        d->AddFixedField(QStringLiteral("NOTA_SAIDA"), 0, 0, 25, 5, 8);
        d->AddFixedField(QStringLiteral("DATA_EMISSAO"), 27, 0, 25, 5, 8, false, QStringLiteral("dd/mm/yyyy"));
        d->AddFixedField(QStringLiteral("VALOR_TOTAL"), 156, 0, 30, 5, 8, false, QStringLiteral("#,0.00"));
        return r;
    }, visualiza);
}

bool VisualizaValePallet(double idNotaFiscal, const VisualizaRelatorio& visualiza)
{
    db::Query q;
    q.Name = QStringLiteral("Q_ValePallet");
    q.SQL().SetText(SqlValePallet());
    return VisualizaConsulta(q, QStringLiteral("p_id_nota_fiscal"), idNotaFiscal, [](DataPipeline& dados) {
        Band* cabecalho = nullptr;
        auto r = NovoRelatorioDocumento(QStringLiteral("ValePallet"), QStringLiteral("VALE PALLET"), dados, QStringLiteral("ppImage9"),
                               cabecalho);
        // Each value of ORDEM is one copy, and NewPage below gives it a page of its own. The
        // note's data sit in the group header and the signature in the footer, so both appear on
        // each copy while the detail lists only pallets.
        Group& via = r->AddGroup(QStringLiteral("ORDEM"), QStringLiteral("Via"), 20, QStringLiteral("Assinaturas"), 16);
        via.NewPage = true;
        via.Header->AddFixedField(QStringLiteral("VIA"), 0, 1, 90, 6, 10, true);
        via.Header->AddFixedLabel(QStringLiteral("lblNota"), 0, 8, 25, 5, QStringLiteral("Nota Fiscal"), 9, true);
        via.Header->AddFixedField(QStringLiteral("NOTA_SAIDA"), 27, 8, 25, 5, 9);
        via.Header->AddFixedLabel(QStringLiteral("lblPedido"), 60, 8, 20, 5, QStringLiteral("Pedido"), 9, true);
        via.Header->AddFixedField(QStringLiteral("NUMERO_PEDIDO"), 82, 8, 25, 5, 9);
        via.Header->AddFixedField(QStringLiteral("RAZAO_SOCIAL"), 0, 14, 186, 5, 9);
        Band* d = r->AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 5);
        d->AddFixedField(QStringLiteral("TIPO_PALLET"), 0, 0, 120, 5, 9);
        d->AddFixedField(QStringLiteral("QUANTIDADE"), 156, 0, 30, 5, 9, false, QStringLiteral("#,0"));
        via.Footer->AddFixedLabel(QStringLiteral("lblAssinatura"), 0, 8, 186, 5,
                                  QStringLiteral("Recebido por ______________________________   Data ____/____/______"), 8);
        return r;
    }, visualiza);
}

} // namespace torka::edoc
