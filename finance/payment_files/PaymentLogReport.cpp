#include "finance/payment_files/PaymentLogReport.h"

#include "core/reports/CaixasRelatorio.h"
#include "core/reports/U_Preview.h"
#include "platform/ui/Form.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace torka::payments {

using namespace report;

namespace {

LogPreview& installedPreview()
{
    static LogPreview preview;
    return preview;
}

// The data boxes of the detail band, in pixels of the layout.
struct CampoDetalhe {
    const char16_t* nome;
    const char16_t* campo;
    short left, width;
    Alignment alinhamento;
    bool memo;  // stretches with its text
};

constexpr CampoDetalhe kDetalhe[] = {
    {u"QRDBText1", u"SEQUENCIAL_TITULO_PAGAR", 0, 60, Alignment::Left, false},
    {u"QRDBText2", u"NUMERO_TITULO", 64, 90, Alignment::Left, false},
    {u"QRDBText3", u"CODIGO_FORNECEDOR", 158, 50, Alignment::Right, false},
    {u"QRDBText4", u"RAZAO_SOCIAL", 214, 200, Alignment::Left, false},
    {u"QRDBRichText1", u"OBSERVACAO", 420, 298, Alignment::Left, true},
};
constexpr double kLinhaDetalhe = 15;

constexpr double kFonteDetalhe = 8;

bool temTela()
{
    const QString plataforma = QGuiApplication::platformName();
    return plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal");
}

} // namespace

TF_Relatorio_Log_Remessa_Pagfor::TF_Relatorio_Log_Remessa_Pagfor(const QString& databaseName)
    : Q_Relatorio(databaseName)
{
    QuickRep.Name = QStringLiteral("F_Relatorio_Log_Remessa_Pagfor");
    QuickRep.Page.Paper = PaperSize::A4;
    QuickRep.Page.LeftMargin = QuickRep.Page.RightMargin = 10;
    QuickRep.Page.TopMargin = QuickRep.Page.BottomMargin = 10;
    QuickRep.Data = &pipeline_;
    QRLabel1->Caption = QStringLiteral("Inconsistências Arquivo Remessa Pag-For");

    // The page header grows below the base's frame for the three labels and their line.
    QRBand2->Height = 112;
    QRBand1 = QuickRep.AddBand(BandKind::ColumnHeader, QStringLiteral("QRBand1"), 22);
    QRBand3 = QuickRep.AddBand(BandKind::Detail, QStringLiteral("QRBand3"), kLinhaDetalhe + 2);
    using reports::TipoCaixa;
    reports::ConstroiCaixas(QuickRep, {
        {"QRBand2", TipoCaixa::Rotulo, "QRLabel2", 2, 56, 700, 16, "Empresa:", 9},
        {"QRBand2", TipoCaixa::Rotulo, "QRLabel11", 2, 73, 700, 16, "Número Pagamento:", 9},
        {"QRBand2", TipoCaixa::Rotulo, "QRLabel3", 2, 90, 700, 16, "Data Pagamento:", 9},
        {"QRBand2", TipoCaixa::Linha, "QRShape3", 0, 109, 718, 1},
        {"QRBand1", TipoCaixa::Rotulo, "QRLabel7", 0, 2, 60, 16, "Chave", 9},
        {"QRBand1", TipoCaixa::Rotulo, "QRLabel8", 64, 2, 90, 16, "Título", 9},
        {"QRBand1", TipoCaixa::Rotulo, "QRLabel9", 158, 2, 256, 16, "Fornecedor", 9},
        {"QRBand1", TipoCaixa::Rotulo, "QRLabel10", 420, 2, 298, 16, "Observação", 9},
        {"QRBand1", TipoCaixa::Linha, "QRShape4", 0, 20, 718, 1},
    });
    QRLabel2 = QuickRep.FindItem<Label>(QStringLiteral("QRLabel2"));
    QRLabel11 = QuickRep.FindItem<Label>(QStringLiteral("QRLabel11"));
    QRLabel3 = QuickRep.FindItem<Label>(QStringLiteral("QRLabel3"));
    for (Label* rotulo : {QRLabel2, QRLabel11, QRLabel3})
        rotulo->Font.Bold = true;
    for (const CampoDetalhe& c : kDetalhe) {
        Item* item = nullptr;
        if (c.memo) {
            auto* memo = QRBand3->Add<Memo>(QString::fromUtf16(c.nome), c.left, 1, c.width, kLinhaDetalhe);
            memo->FieldName = QString::fromUtf16(c.campo);
            memo->Stretch = true;
            item = memo;
        } else {
            auto* texto = QRBand3->Add<DataText>(QString::fromUtf16(c.nome), c.left, 1, c.width, kLinhaDetalhe);
            texto->FieldName = QString::fromUtf16(c.campo);
            item = texto;
        }
        item->AutoSize = false;
        item->Font.Size = kFonteDetalhe;
        item->TextAlignment = c.alinhamento;
    }
}

TF_Relatorio_Log_Remessa_Pagfor::~TF_Relatorio_Log_Remessa_Pagfor() = default;

void TF_Relatorio_Log_Remessa_Pagfor::Open(double sequencialPagamento)
{
    Q_Relatorio.Close();
    Q_Relatorio.SQL().SetText(logStatement());
    Q_Relatorio.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).SetAsFloat(sequencialPagamento);
    Q_Relatorio.Open();
}

QString TF_Relatorio_Log_Remessa_Pagfor::Text()
{
    QString text;
    QTextStream out(&text);
    out << QRLabel1->Caption << '\n' << QRLabel2->Caption << '\n' << QRLabel11->Caption << '\n'
        << QRLabel3->Caption << '\n';
    out << "Chave\tTítulo\tFornecedor\tObservação\n";
    if (Q_Relatorio.Active()) {
        db::Field& chave = Q_Relatorio.Fields(0);
        db::Field& titulo = Q_Relatorio.Fields(1);
        db::Field& fornecedor = Q_Relatorio.Fields(2);
        db::Field& razao = Q_Relatorio.Fields(3);
        db::Field& observacao = Q_Relatorio.Fields(4);
        for (Q_Relatorio.First(); !Q_Relatorio.Eof(); Q_Relatorio.Next()) {
            out << QString::number(chave.AsFloat(), 'f', 0) << '\t' << titulo.AsString() << '\t'
                << QString::number(fornecedor.AsFloat(), 'f', 0);
            const QString nome = razao.AsString();
            if (!nome.isEmpty())
                out << ' ' << nome;
            out << '\t' << observacao.AsString() << '\n';
        }
    }
    out.flush();
    return text;
}

void TF_Relatorio_Log_Remessa_Pagfor::Preview()
{
    if (installedPreview()) {
        installedPreview()(*this);
        return;
    }
    if (temTela()) {
        reports::TF_Preview* preview = nullptr;
        ui::CreateForm(preview);
        try {
            preview->Execute(QuickRep);
        } catch (...) {
            preview->Free();
            throw;
        }
        preview->Free();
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
