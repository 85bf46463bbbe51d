/*
 * Prints one detail band per purchase request, with the material's consumption, stock, last
 * purchases and last requests. The constructor sets the text of five queries and lays out the
 * band, but the caller opens Q_Relatorio, whose rows drive the report. Before each band is
 * printed, BeforePrint writes the request number and calls PreencheBanda, which runs the other
 * four queries for that row's material, two of them also by company. AfterPrint calls LimpaBanda
 * to empty what was written by code. Items bound to a field follow Q_Relatorio by themselves.
 */
#include "finance/payables/purchase_approval/U_Rel_Historico_Consumo_Compras.h"

#include "core/reports/CaixasRelatorio.h"
#include "finance/payables/purchase_approval/OrdemCompraSql.h"
#include "finance/payables/purchase_approval/RegrasOrdemCompra.h"
#include "platform/db/Params.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"
#include "platform/values/Format.h"

namespace torka::payables::compras {

using namespace report;

namespace {

const QString kBase = QStringLiteral("Data_Base");
const QString kQuantidade = QStringLiteral("##,###,###,##0.00");
constexpr double kLinha = 14;

// The request's own fields in the band: name, field, left, top, width.
struct CampoBanda {
    const char16_t* nome;
    const char16_t* campo;
    double left, top, width;
};
// Positions fit the captions laid out in the constructor: "Empresa:" starts at 196 and is 52 wide,
// ending at 248, so its field starts at 250. The right-hand column ends at 620 + 98 = 718, the
// width of the line across the band.
constexpr CampoBanda kCampos[] = {
    {u"QRDBText_Empresa", u"EMPRESA", 250, 2, 300},
    {u"QRDBText_Data", u"DATA", 620, 2, 98},
    {u"QRDBText_Solicitante", u"SOLICITANTE", 80, 18, 300},
    {u"QRDBText_Previsao", u"PREVISAO_ENTREGA", 620, 18, 98},
    {u"QRDBText_CodigoMaterial", u"CODIGO_MATERIAL", 80, 34, 60},
    {u"QRDBText_Material", u"MATERIAL", 144, 34, 330},
    {u"QRDBText_Unidade", u"CODIGO_UNIDADE_MEDIDA", 520, 34, 40},
    {u"QRDBText_Quantidade", u"QUANTIDADE", 620, 34, 98},
    {u"QRDBText_Grupo", u"GRUPO", 80, 50, 250},
    {u"QRDBText_Familia", u"FAMILIA", 400, 50, 318},
    {u"QRDBText_IcmsEntrada", u"ICMS_ENTRADA", 110, 66, 60},
    {u"QRDBText_IpiEntrada", u"IPI_ENTRADA", 260, 66, 60},
    {u"QRDBText_IcmsSaida", u"ICMS_SAIDA", 410, 66, 60},
    {u"QRDBText_IpiSaida", u"IPI_SAIDA", 560, 66, 60},
};

// In Qt's format months are "MM" and "mm" means minutes, unlike the "dd/mm/yyyy" mask given to the
// fields of Q_Relatorio. A null date gives blank text.
QString data(const Variant& v) { return v.isNull() ? QString() : v.AsDateTime().toQDate().toString(QStringLiteral("dd/MM/yyyy")); }

// A null gives blank text and not a formatted zero, so a missing value can be told from a real 0.
QString numero(const Variant& v, const QString& mascara)
{
    return v.isNull() ? QString() : FormatFloat(mascara, v.AsFloat());
}

} // namespace

TF_Rel_Historico_Consumo_Compras::TF_Rel_Historico_Consumo_Compras()
{
    QuickRep.Name = QStringLiteral("F_Rel_Historico_Consumo_Compras");
    QuickRep.Data = &pipeline_;
    QRLabel1->Caption = QStringLiteral("Solicitação de Compras");
    for (db::Query* q : {&Q_Relatorio, &Q_Mes, &Q_Dados, &Q_Ultima_Compra, &Q_Ultimo_Pedido})
        q->SetDatabaseName(kBase);
    Q_Relatorio.Name = QStringLiteral("Q_Relatorio");
    // This text has to be in place when construction ends: TF_Historico_Consumo_Compras reads it
    // back from a new report as the base for its selection.
    Q_Relatorio.SQL().SetText(TextoRelatorioHistorico());
    Q_Mes.Name = QStringLiteral("Q_Mes");
    Q_Mes.SQL().SetText(TextoConsumoMensal());
    Q_Dados.Name = QStringLiteral("Q_Dados");
    Q_Dados.SQL().SetText(TextoDadosMaterial());
    Q_Ultima_Compra.Name = QStringLiteral("Q_Ultima_Compra");
    Q_Ultima_Compra.SQL().SetText(TextoUltimasCompras());
    Q_Ultimo_Pedido.Name = QStringLiteral("Q_Ultimo_Pedido");
    Q_Ultimo_Pedido.SQL().SetText(TextoUltimosPedidos());
    // Dates of views, unions and sub-queries are typed here: the engine gives them no type.
    for (const char* campo : {"DATA", "PREVISAO_ENTREGA"})
        Q_Relatorio.AddField(QLatin1String(campo), db::FieldType::Date);
    for (const char* campo : {"DATA_ENTRADA", "PREVISAO_ENTREGA"})
        Q_Ultima_Compra.AddField(QLatin1String(campo), db::FieldType::Date);
    Q_Ultimo_Pedido.AddField(QStringLiteral("DATA"), db::FieldType::Date);
    // The masks are put on at each open, which also covers the caller, who replaces the SQL before
    // opening. A column missing from the result is passed over.
    Q_Relatorio.AfterOpen = [](db::Dataset& d) {
        for (const char* campo : {"DATA", "PREVISAO_ENTREGA"})
            if (db::Field* f = d.FindField(QLatin1String(campo)))
                f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        if (db::Field* f = d.FindField(QStringLiteral("QUANTIDADE")))
            f->SetDisplayFormat(kQuantidade);
    };

    // The height of 250 holds the lowest item, QRMemo_Pedidos, which starts at 234 and is 14 high,
    // ending at 248. The band is created before the boxes because each of them refers to it by
    // name.
    QRBand3 = QuickRep.AddBand(BandKind::Detail, QStringLiteral("QRBand3"), 250);
    using reports::TipoCaixa;
    // Each entry gives band, kind, name, left, top, width and height, then the text and font size
    // for labels. Labels with an empty text are filled by code for each request.
    reports::ConstroiCaixas(QuickRep, {
        {"QRBand3", TipoCaixa::Linha, "QRShape3", 0, 0, 718, 1},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel2", 2, 2, 76, 14, "Solicitação:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel_Solicitacao", 80, 2, 110, 14, "", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel3", 196, 2, 52, 14, "Empresa:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel7", 580, 2, 38, 14, "Data:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel8", 2, 18, 76, 14, "Solicitante:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel9", 550, 18, 68, 14, "Prev. Ent.:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel10", 2, 34, 76, 14, "Material:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel11", 480, 34, 38, 14, "Und:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel12", 570, 34, 48, 14, "Qtde:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel13", 2, 50, 76, 14, "Grupo:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel14", 340, 50, 58, 14, "Família:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel15", 2, 66, 106, 14, "ICMS Entrada:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel16", 180, 66, 78, 14, "IPI Entrada:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel17", 330, 66, 78, 14, "ICMS Saída:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel18", 480, 66, 78, 14, "IPI Saída:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel19", 2, 82, 76, 14, "Observação:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel20", 2, 112, 250, 14, "Consumo nos últimos 6 meses", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel21", 2, 142, 100, 14, "Média de Consumo:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel_Media", 104, 142, 100, 14, "", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel22", 210, 142, 70, 14, "Est. Mínimo:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel_Minimo", 282, 142, 90, 14, "", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel23", 380, 142, 70, 14, "Qtd Estoque:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel_Estoque", 452, 142, 100, 14, "", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel24", 560, 142, 60, 14, "Lead Time:", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel_LeadTime", 622, 142, 96, 14, "", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel25", 2, 160, 200, 14, "3 Últimas Compras", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel26", 2, 174, 716, 14,
         "Data | CNPJ / CPF | Fornecedor | Prev. Ent. | Qtd. Req. | Valor | Contato: | Telefone: | Ordem Compra:", 7},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel27", 2, 206, 200, 14, "4 Últimas Solicitações", 8},
        {"QRBand3", TipoCaixa::Rotulo, "QRLabel28", 2, 220, 716, 14, "Data | Qtde Solicitada | Situação", 7},
    });
    // The lookup is by name, so renaming one of these labels in the table above means renaming it
    // here too.
    QRLabel_Solicitacao = QuickRep.FindItem<Label>(QStringLiteral("QRLabel_Solicitacao"));
    QRLabel_Media = QuickRep.FindItem<Label>(QStringLiteral("QRLabel_Media"));
    QRLabel_Minimo = QuickRep.FindItem<Label>(QStringLiteral("QRLabel_Minimo"));
    QRLabel_Estoque = QuickRep.FindItem<Label>(QStringLiteral("QRLabel_Estoque"));
    QRLabel_LeadTime = QuickRep.FindItem<Label>(QStringLiteral("QRLabel_LeadTime"));
    for (const CampoBanda& c : kCampos) {
        auto* texto = QRBand3->Add<DataText>(QString::fromUtf16(c.nome), c.left, c.top, c.width, kLinha);
        texto->FieldName = QString::fromUtf16(c.campo);
        // With a fixed width, a long supplier or material text cannot widen the box over its
        // neighbour.
        texto->AutoSize = false;
        texto->Font.Size = 8;
    }
    // Without a field name the memo is filled by code and may stretch, as its number of lines
    // varies; with one it keeps the height given. The pointer returned lets the caller keep the
    // memo or adjust it.
    auto memo = [this](const char* nome, double top, double altura, const QString& campo) {
        auto* m = QRBand3->Add<Memo>(QLatin1String(nome), 2, top, 716, altura);
        m->FieldName = campo;
        m->AutoSize = false;
        m->Stretch = campo.isEmpty();
        m->Font.Size = 7;
        return m;
    };
    // The observation is the one memo bound to a field. It raises the common font size of 7 to 8,
    // matching the fields above it.
    memo("QRMemo_Observacao", 96, 14, QStringLiteral("OBSERVACAO"))->Font.Size = 8;
    QRMemo_Consumo = memo("QRMemo_Consumo", 126, 14, {});
    QRMemo_Compras = memo("QRMemo_Compras", 188, 16, {});
    QRMemo_Pedidos = memo("QRMemo_Pedidos", 234, 14, {});

    // Runs for each row before its band is printed, while Q_Relatorio stands on that row. Year
    // 2024 and number 15 give the caption "2024/15".
    QRBand3->BeforePrint = [this](Band&, bool&) {
        QRLabel_Solicitacao->Caption = Q_Relatorio.FieldByName(QStringLiteral("ANO_SOLICITACAO")).AsString() + QStringLiteral("/") +
                                       Q_Relatorio.FieldByName(QStringLiteral("NUMERO_SOLICITACAO")).AsString();
        PreencheBanda(Q_Relatorio.FieldByName(QStringLiteral("CODIGO_MATERIAL")).AsFloat(),
                      Q_Relatorio.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat());
    };
    QRBand3->AfterPrint = [this](Band&) { LimpaBanda(); };
}

TF_Rel_Historico_Consumo_Compras::~TF_Rel_Historico_Consumo_Compras() = default;

// Each query is closed before its parameters change and again once read, so nothing stays open
// between bands. Consumption and stock are those of the material in the request's company. The
// last purchases and requests are asked for by material alone.
void TF_Rel_Historico_Consumo_Compras::PreencheBanda(double material, double empresa)
{
    Q_Mes.Close();
    Q_Mes.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
    Q_Mes.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(material);
    Q_Mes.Open();
    std::vector<ConsumoMes> meses;
    // Reading stops after 12 rows even if the query has more. With no rows the list goes empty to
    // MontaConsumo.
    for (; !Q_Mes.Eof() && meses.size() < 12; Q_Mes.Next())
        meses.push_back({Q_Mes.FieldByName(QStringLiteral("MES")).AsString(), Q_Mes.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat()});
    Q_Mes.Close();
    // One call gives both the text of the months and their average, so the memo and the label rest
    // on the same rows.
    const BlocoConsumo bloco = MontaConsumo(meses);
    QRMemo_Consumo->Lines = bloco.Texto;
    QRLabel_Media->Caption = FormatFloat(kQuantidade, bloco.Media);

    Q_Dados.Close();
    Q_Dados.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(material);
    Q_Dados.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
    Q_Dados.Open();
    // No row for this material and company leaves the three labels blank, since there is then no
    // record to read from. A null stock inside an existing row is blanked by numero.
    QRLabel_Minimo->Caption = Q_Dados.Eof() ? QString() : numero(Q_Dados.FieldValues(QStringLiteral("ESTOQUE_MINIMO")), kQuantidade);
    QRLabel_Estoque->Caption = Q_Dados.Eof() ? QString() : numero(Q_Dados.FieldValues(QStringLiteral("ESTOQUE_ATUAL")), kQuantidade);
    QRLabel_LeadTime->Caption = Q_Dados.Eof() ? QString() : Q_Dados.FieldByName(QStringLiteral("LEAD_TIME")).AsString();
    Q_Dados.Close();

    Q_Ultima_Compra.Close();
    Q_Ultima_Compra.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(material);
    Q_Ultima_Compra.Open();
    QStringList compras;
    for (; !Q_Ultima_Compra.Eof(); Q_Ultima_Compra.Next()) {
        auto v = [this](const char* campo) { return Q_Ultima_Compra.FieldValues(QLatin1String(campo)); };
        // The values follow the order of the headings in QRLabel26, so a change to one needs the
        // same change to the other. A null date leaves an empty place between its bars and the
        // later values keep their position. The price has four decimals, the quantity two.
        compras << QStringList{data(v("DATA_ENTRADA")), v("CGC").AsString(), v("FORNECEDOR").AsString(), data(v("PREVISAO_ENTREGA")),
                               numero(v("QUANTIDADE"), kQuantidade), numero(v("VALOR_UNITARIO"), QStringLiteral("##,###,##0.0000")),
                               QStringLiteral("Contato: ") + v("CONTATO").AsString(),
                               QStringLiteral("Telefone: ") + v("FONE").AsString(),
                               QStringLiteral("Ordem Compra: ") + v("ORDEM_COMPRA").AsString()}
                       .join(QStringLiteral(" | "));
    }
    Q_Ultima_Compra.Close();
    // The whole text is replaced, one purchase per line; with no purchases it is empty.
    QRMemo_Compras->Lines = compras.join(QLatin1Char('\n'));

    Q_Ultimo_Pedido.Close();
    Q_Ultimo_Pedido.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(material);
    Q_Ultimo_Pedido.Open();
    QStringList pedidos;
    // The order matches the headings in QRLabel28. The loop sets no limit of its own, so the
    // number of lines is up to the query.
    for (; !Q_Ultimo_Pedido.Eof(); Q_Ultimo_Pedido.Next())
        pedidos << QStringList{data(Q_Ultimo_Pedido.FieldValues(QStringLiteral("DATA"))),
                               numero(Q_Ultimo_Pedido.FieldValues(QStringLiteral("QUANTIDADE")), kQuantidade),
                               Q_Ultimo_Pedido.FieldByName(QStringLiteral("SITUACAO")).AsString()}
                       .join(QStringLiteral(" | "));
    Q_Ultimo_Pedido.Close();
    QRMemo_Pedidos->Lines = pedidos.join(QLatin1Char('\n'));
}

// Empties the items filled by code, including the request number that BeforePrint writes itself,
// so no value carries over to the next band. An item newly filled in PreencheBanda belongs in
// these lists too.
void TF_Rel_Historico_Consumo_Compras::LimpaBanda()
{
    for (Memo* m : {QRMemo_Consumo, QRMemo_Compras, QRMemo_Pedidos})
        m->Lines.clear();
    for (Label* l : {QRLabel_Solicitacao, QRLabel_Media, QRLabel_Minimo, QRLabel_Estoque, QRLabel_LeadTime})
        l->Caption.clear();
}

} // namespace torka::payables::compras
