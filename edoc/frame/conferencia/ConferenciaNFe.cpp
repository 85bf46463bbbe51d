/*
 * Builds and prints the checking copy of the notes listed in the database. The two print functions
 * make a ConferenciaNFe, open it and stop when it has no rows; otherwise prepara builds the layout
 * with monta, lays it out once, rewrites the sheet labels and fixes the pages in the report that
 * goes to the caller's output. While the report is laid out, each note's header reopens the
 * installment and item queries with that note's id, so the bands below read its rows alone. abre
 * has to come before prepara, and the object has to outlive the use of the report.
 */
#include "edoc/frame/conferencia/ConferenciaNFe.h"

#include "platform/db/Field.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"

namespace torka::edoc {

namespace {

using namespace report;

const QString kValor = QStringLiteral("#,0.00");

// Captions are bold and in the copies' common size unless the caller says otherwise: section
// titles pass 8 and the large title words 14.
Label* rotulo(Band* b, const QString& nome, double x, double y, double w, const QString& texto, bool negrito = true, double fonte = kFonteConferencia)
{
    return b->AddFixedLabel(nome, x, y, w, 4, texto, fonte, negrito);
}
DataText* campo(Band* b, const QString& nome, double x, double y, double w, const QString& formato = {})
{
    return b->AddFixedField(nome, x, y, w, 4, kFonteConferencia, false, formato);
}

} // namespace

// The approximate tax is worked out here at 17.59 per cent of the total: 1000.00 gives 175.90, and
// NVL makes it 0 for a note without a total. monta prints the same rate as fixed text beside the
// amount, so a new rate has to change in both places. The report's group breaks when the id
// changes, which is why the rows must come ordered by it.
QString SqlDanfeConferencia()
{
    return QStringLiteral(
        "SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SERIE, N.SITUACAO, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, N.CHAVE_ACESSO, "
        "N.NATUREZA_OPERACAO, N.TIPO, N.NOME_EMITENTE, N.CNPJ_EMITENTE, N.IE_EMITENTE, N.UF_EMITENTE, N.RAZAO_SOCIAL, "
        "N.CNPJ_CPF_DESTINATARIO, N.IE_DESTINATARIO, N.UF_DESTINATARIO, N.VALOR_PRODUTOS, N.VALOR_BASE_ICMS, N.VALOR_ICMS, "
        "N.VALOR_BASE_ST, N.VALOR_ST, N.VALOR_FRETE, N.VALOR_SEGURO, N.VALOR_DESCONTO, N.VALOR_IPI, N.VALOR_OUTRAS_DESPESAS, "
        "N.VALOR_TOTAL, N.VALOR_TOTAL_TRIBUTOS, "
        "ROUND(NVL(N.VALOR_TOTAL, 0) / 100 * 17.59, 2) VALOR_APROX_TRIBUTOS "
        "FROM TORKA_NFE.VW_NFE2 N WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 5) "
        "ORDER BY N.ID_NOTA_FISCAL");
}

// The item id settles ties in ORDEM, so two runs list the items alike.
QString SqlDanfeConferenciaItem()
{
    return QStringLiteral(
        "SELECT I.CODIGO_PRODUTO, I.DESCRICAO, I.NCM, I.CFOP, I.UNIDADE, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_TOTAL, "
        "I.BASE_ICMS, I.VALOR_ICMS, I.ALIQUOTA_ICMS, I.VALOR_IPI, I.ALIQUOTA_IPI "
        "FROM TORKA_NFE.VW_ITEM_NFE2 I WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal ORDER BY I.ORDEM, I.ID_ITEM_NOTA");
}

// The test on VALOR also drops installments whose value is null, since a comparison with null is
// not true.
QString SqlDanfeConferenciaFatura()
{
    return QStringLiteral(
        "SELECT F.NUMERO_FATURA, F.DATA_VENCIMENTO, F.VALOR FROM TORKA_NFE.VW_FATURA2 F "
        "WHERE F.ID_NOTA_FISCAL = :id_nota_fiscal AND F.VALOR > 0 ORDER BY F.DATA_VENCIMENTO, F.ID_NOTA_FISCAL_PARCELA");
}

// Both cases give three entries, one for each large label in monta; the blank in the middle keeps
// "Cancelado" on the third line.
QStringList TituloConferencia(bool cancelada)
{
    return cancelada ? QStringList{QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}
                     : QStringList{QStringLiteral("Documento"), QStringLiteral("para"), QStringLiteral("Conferência")};
}

// Both variants run the same SQL. The flag changes the names of the main query and of the report,
// and adds the approximate tax line in monta.
ConferenciaNFe::ConferenciaNFe(bool nfse) : nfse_(nfse)
{
    Q_DanfeConferencia.Name = nfse ? QStringLiteral("Q_DanfeConferenciaNFSe") : QStringLiteral("Q_DanfeConferencia");
    Q_DanfeConferencia.SQL().SetText(SqlDanfeConferencia());
    Q_DanfeConferenciaItem.Name = QStringLiteral("Q_DanfeConferenciaItem");
    Q_DanfeConferenciaItem.SQL().SetText(SqlDanfeConferenciaItem());
    Q_DanfeConferenciaFatura.Name = QStringLiteral("Q_DanfeConferenciaFatura");
    Q_DanfeConferenciaFatura.SQL().SetText(SqlDanfeConferenciaFatura());
}

// Defined here because the header only forward-declares Report and DataPipeline, and unique_ptr
// needs the complete types to delete them.
ConferenciaNFe::~ConferenciaNFe() = default;

// Closing first makes a second call read the notes listed at that moment instead of keeping the
// earlier rows.
bool ConferenciaNFe::abre()
{
    Q_DanfeConferencia.Close();
    Q_DanfeConferencia.Open();
    return !Q_DanfeConferencia.IsEmpty();
}

// Replaces the report and pipelines of an earlier call. The report and its bands hold plain
// pointers to pipelines owned by this object, and the handlers capture this, so neither may be
// used after the object is gone.
void ConferenciaNFe::monta(const QStringList& titulo)
{
    relatorio_ = std::make_unique<Report>();
    Report& r = *relatorio_;
    r.Name = nfse_ ? QStringLiteral("RelatorioNFSe") : QStringLiteral("Relatorio");
    r.Title = QStringLiteral("Documento para Conferência");
    r.Page.Paper = PaperSize::A4;
    r.Page.LeftMargin = r.Page.TopMargin = r.Page.RightMargin = r.Page.BottomMargin = kMargemConferencia;
    r.PrintIfEmpty = false;
    ppDanfe_ = std::make_unique<DatasetPipeline>(Q_DanfeConferencia);
    ppItens_ = std::make_unique<DatasetPipeline>(Q_DanfeConferenciaItem);
    ppFaturas_ = std::make_unique<DatasetPipeline>(Q_DanfeConferenciaFatura);
    // A sub-detail band prints once per row of its pipeline. This pipeline of a single row gives
    // the item captions one printing per note, whatever the number of items.
    auto umaLinha = std::make_unique<RecordPipeline>(QStringList{QStringLiteral("LINHA")});
    umaLinha->AddRecord({Variant(1)});
    ppUmaLinha_ = std::move(umaLinha);
    r.Data = ppDanfe_.get();

    Band* pagina = r.AddBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand2"), 5);
    rotulo(pagina, QStringLiteral("lblFolha"), 170, 0, 8, QStringLiteral("FL"));
    Label* folha = rotulo(pagina, QStringLiteral("ppLabelPagina"), 178, 0, 16, QString());
    // The label holds the note's id only for a while: it is the key by which
    // NumeraFolhasPorDocumento counts the sheets. At the end of the data there is no current note
    // to name, so the text is empty.
    pagina->BeforePrint = [this, folha](Band&, bool&) {
        folha->Caption = Q_DanfeConferencia.Eof() ? QString() : Q_DanfeConferencia.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).AsString();
    };

    // NewPage starts each note on a fresh sheet, so that a sheet belongs to one note and its label
    // can count within it.
    Group& g = r.AddGroup(QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("ppGroupHeaderBand2"), 86);
    g.NewPage = true;
    Band* h = g.Header;
    Image* logo = h->Add<Image>(QStringLiteral("ppImage2"), 0, 0, 30, 18);
    logo->Stretch = true;
    // The title words, large, where the DANFE has its name.
    const char* nomes[] = {"ppLabel75", "ppLabel76", "ppLabel77"};
    // value(i) gives an empty string past the end of the list, so a title of fewer than three
    // words leaves blank labels instead of failing.
    for (int i = 0; i < 3; ++i)
        rotulo(h, QString::fromLatin1(nomes[i]), 140, i * 7.0, 54, titulo.value(i), true, 14);
    campo(h, QStringLiteral("NOME_EMITENTE"), 35, 0, 100);
    rotulo(h, QStringLiteral("lblCnpjEmitente"), 35, 5, 12, QStringLiteral("CNPJ:"));
    campo(h, QStringLiteral("CNPJ_EMITENTE"), 47, 5, 40);
    rotulo(h, QStringLiteral("lblIeEmitente"), 90, 5, 8, QStringLiteral("IE:"));
    campo(h, QStringLiteral("IE_EMITENTE"), 98, 5, 40);
    rotulo(h, QStringLiteral("lblNumero"), 35, 10, 14, QStringLiteral("Nº"));
    campo(h, QStringLiteral("NUMERO_DOCUMENTO"), 49, 10, 25);
    rotulo(h, QStringLiteral("lblSerie"), 76, 10, 10, QStringLiteral("Série"));
    campo(h, QStringLiteral("SERIE"), 86, 10, 10);
    campo(h, QStringLiteral("TIPO"), 100, 10, 20);
    rotulo(h, QStringLiteral("lblChave"), 0, 22, 30, QStringLiteral("Chave de acesso"));
    campo(h, QStringLiteral("CHAVE_ACESSO"), 30, 22, 110);
    rotulo(h, QStringLiteral("lblNatureza"), 0, 27, 30, QStringLiteral("Natureza da operação"));
    campo(h, QStringLiteral("NATUREZA_OPERACAO"), 30, 27, 110);
    rotulo(h, QStringLiteral("lblDestinatario"), 0, 33, 100, QStringLiteral("DESTINATÁRIO / REMETENTE"), true, 8);
    campo(h, QStringLiteral("RAZAO_SOCIAL"), 0, 38, 110);
    rotulo(h, QStringLiteral("lblCnpjDestinatario"), 112, 38, 18, QStringLiteral("CNPJ/CPF:"));
    campo(h, QStringLiteral("CNPJ_CPF_DESTINATARIO"), 130, 38, 40);
    rotulo(h, QStringLiteral("lblIeDestinatario"), 0, 43, 8, QStringLiteral("IE:"));
    campo(h, QStringLiteral("IE_DESTINATARIO"), 8, 43, 40);
    rotulo(h, QStringLiteral("lblUfDestinatario"), 50, 43, 8, QStringLiteral("UF:"));
    campo(h, QStringLiteral("UF_DESTINATARIO"), 58, 43, 10);
    rotulo(h, QStringLiteral("lblEmissao"), 112, 43, 18, QStringLiteral("Emissão:"));
    campo(h, QStringLiteral("DATA_EMISSAO"), 130, 43, 30);
    rotulo(h, QStringLiteral("lblImposto"), 0, 49, 100, QStringLiteral("CÁLCULO DO IMPOSTO"), true, 8);
    const struct {
        const char* legenda;
        const char* campo;
    } totais[] = {{"Base ICMS", "VALOR_BASE_ICMS"}, {"Valor ICMS", "VALOR_ICMS"},   {"Base ICMS ST", "VALOR_BASE_ST"},
                  {"Valor ICMS ST", "VALOR_ST"},    {"Produtos", "VALOR_PRODUTOS"}, {"Frete", "VALOR_FRETE"},
                  {"Seguro", "VALOR_SEGURO"},       {"Desconto", "VALOR_DESCONTO"}, {"Outras despesas", "VALOR_OUTRAS_DESPESAS"},
                  {"Valor IPI", "VALOR_IPI"},       {"Total da nota", "VALOR_TOTAL"}};
    // Four amounts to a row, 48.5 mm apart, with rows 8 mm apart and the amount 4 mm under its
    // caption. Item 6, "Seguro", falls in column 2 of row 1: x = 97, caption at y = 62, amount at
    // y = 66.
    for (int i = 0; i < static_cast<int>(std::size(totais)); ++i) {
        const double x = (i % 4) * 48.5, y = 54 + (i / 4) * 8.0;
        rotulo(h, QStringLiteral("lbl") + QString::fromLatin1(totais[i].campo), x, y, 46, QString::fromUtf8(totais[i].legenda), false);
        campo(h, QString::fromLatin1(totais[i].campo), x, y + 4, 46, kValor);
    }
    if (nfse_) {
        rotulo(h, QStringLiteral("lblAproxTributos"), 97, 70, 45, QStringLiteral("Valor aprox. dos tributos:"), false);
        campo(h, QStringLiteral("VALOR_APROX_TRIBUTOS"), 142, 70, 20, kValor);
        rotulo(h, QStringLiteral("lblFonteIbpt"), 162, 70, 32, QStringLiteral(" (17,59%) Fonte IBPT"), false);
    }
    rotulo(h, QStringLiteral("lblFatura"), 0, 80, 100, QStringLiteral("FATURA"), true, 8);
    // Runs before the installment and item bands ask for rows. Each query is closed before it
    // takes the new id, or it would go on showing the rows of the note before. Both name their
    // parameter id_nota_fiscal, which lets one loop serve them.
    h->BeforePrint = [this, logo](Band&, bool&) {
        CarregaLogotipoUmaVez(*logo);
        const Variant id = Q_DanfeConferencia.FieldByName(QStringLiteral("ID_NOTA_FISCAL")).Value();
        for (db::Query* q : {&Q_DanfeConferenciaFatura, &Q_DanfeConferenciaItem}) {
            q->Close();
            q->ParamByName(QStringLiteral("id_nota_fiscal")).SetValue(id);
            q->Open();
        }
    };

    // A note without installments above 0 prints no line here, though the "FATURA" caption stays,
    // being part of the group header.
    Band* faturas = r.AddBand(BandKind::SubDetail, QStringLiteral("ppDetailBand3"), 4);
    faturas->Data = ppFaturas_.get();
    campo(faturas, QStringLiteral("NUMERO_FATURA"), 0, 0, 40);
    campo(faturas, QStringLiteral("DATA_VENCIMENTO"), 42, 0, 25);
    campo(faturas, QStringLiteral("VALOR"), 69, 0, 30, kValor);

    Band* tituloItens = r.AddBand(BandKind::SubDetail, QStringLiteral("ppDetailBand4"), 10);
    tituloItens->Data = ppUmaLinha_.get();
    rotulo(tituloItens, QStringLiteral("lblProdutos"), 0, 1, 100, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"), true, 8);
    // One table drives both the captions and the item line, so a column cannot drift from its
    // heading. The last column ends at 173 + 21 = 194 mm, the width of an A4 sheet less its two
    // margins of 8.
    const struct {
        const char* legenda;
        const char* campo;
        double x, w;
        const char* formato;
    } colunas[] = {{"Código", "CODIGO_PRODUTO", 0, 18, ""},      {"Descrição", "DESCRICAO", 19, 60, ""},
                   {"NCM", "NCM", 80, 14, ""},                   {"CFOP", "CFOP", 95, 9, ""},
                   {"Un.", "UNIDADE", 105, 8, ""},               {"Qtde.", "QUANTIDADE", 114, 18, "#,0.000"},
                   {"V. unit.", "VALOR_UNITARIO", 133, 18, "#,0.00##"}, {"V. total", "VALOR_TOTAL", 152, 20, "#,0.00"},
                   {"V. ICMS", "VALOR_ICMS", 173, 21, "#,0.00"}};
    Band* itens = r.AddBand(BandKind::SubDetail, QStringLiteral("ppDetailBand2"), 4);
    itens->Data = ppItens_.get();
    for (const auto& c : colunas) {
        // Captions go through fromUtf8 because some carry accents; the column names are plain
        // ASCII.
        rotulo(tituloItens, QStringLiteral("lblItem") + QString::fromLatin1(c.campo), c.x, 6, c.w, QString::fromUtf8(c.legenda), false);
        campo(itens, QString::fromLatin1(c.campo), c.x, 0, c.w, QString::fromLatin1(c.formato));
    }
}

// The number of sheets of a note is known only after everything is laid out, so the labels are
// rewritten on the prepared pages and not while they are being made.
report::Report& ConferenciaNFe::prepara(const QStringList& titulo)
{
    monta(titulo);
    PreparedReport paginas = relatorio_->Prepare();
    NumeraFolhasPorDocumento(paginas, QStringLiteral("ppLabelPagina"));
    // The report keeps the numbered pages. A fresh layout would run the page header's BeforePrint
    // again and put the bare ids back in the labels.
    relatorio_->FixedPages = std::make_shared<const PreparedReport>(std::move(paginas));
    return *relatorio_;
}

// The report belongs to the local object, so the output function must be done with it when it
// returns. An empty function in saida throws once there are notes to print.
void ImprimeConferenciaNFe(const QStringList& titulo, bool naTela, const SaidaConferencia& saida)
{
    ConferenciaNFe conferencia;
    if (!conferencia.abre())
        return;
    report::Report& r = conferencia.prepara(titulo);
    (naTela ? saida.visualiza : saida.imprime)(r);
}

// Takes no title from the caller: service invoices get the words for a document to check.
void ImprimeConferenciaNFSe(bool naTela, const SaidaConferencia& saida)
{
    ConferenciaNFe conferencia(true);
    if (!conferencia.abre())
        return;
    report::Report& r = conferencia.prepara(TituloConferencia(false));
    (naTela ? saida.visualiza : saida.imprime)(r);
}

} // namespace torka::edoc
