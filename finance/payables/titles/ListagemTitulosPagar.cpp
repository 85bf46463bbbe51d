#include "finance/payables/titles/ListagemTitulosPagar.h"

#include "platform/report/ReportCalc.h"
#include "platform/report/ReportItems.h"
#include "platform/report/DataPipeline.h"
#include "platform/values/Currency.h"

namespace torka::payables {

namespace {

// One column of the listing: caption, field, position and width (mm), amount or text.
struct Coluna {
    const char* titulo;
    const char* campo;
    double esquerda, largura;
    bool valor;
};

const Coluna kColunas[] = {
    {"Emp.", "CODIGO_EMPRESA", 0, 8, false},
    {"Chave", "SEQUENCIAL_TITULO_PAGAR", 8, 14, false},
    {"Esp.", "CODIGO_ESPECIE", 22, 9, false},
    {"Número", "NUMERO_TITULO", 31, 22, false},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 53, 40, false},
    {"Emissão", "DATA_EMISSAO", 93, 16, false},
    {"Vencimento", "DATA_VENCIMENTO", 109, 17, false},
    {"Vr. Original", "VALOR", 126, 18, true},
    {"Vr. Aberto", "VALOR_ABERTO", 144, 18, true},
    {"Vr. Atualizado", "VALOR_ATUALIZADO", 162, 18, true},
    {"Vr.Pago", "VALOR_PAGO", 180, 16, true},
};

const QString kFormatoValor = QStringLiteral("#,##0.00");

template <class T>
T* Caixa(report::Band* banda, const QString& nome, double esquerda, double topo, double largura, double fonte = 7)
{
    auto* item = banda->Add<T>(nome, esquerda, topo, largura, 4);
    item->Font.Size = fonte;
    return item;
}

report::Label* Rotulo(report::Band* banda, const QString& nome, const QString& texto, double esquerda, double topo,
                      double largura, double fonte = 7)
{
    auto* r = Caixa<report::Label>(banda, nome, esquerda, topo, largura, fonte);
    r->Caption = texto;
    return r;
}

// The currency symbols of the rows (CIFRA), in the order they first come; one empty symbol
// when the rows carry none.
QStringList MoedasDasLinhas(report::DataPipeline& dados)
{
    QStringList moedas;
    const int cifra = dados.FieldIndex(QStringLiteral("CIFRA"));
    dados.Begin();
    for (dados.First(); !dados.Eof(); dados.Next()) {
        const QString moeda = cifra >= 0 ? dados.Value(cifra).AsString().trimmed() : QString();
        if (!moedas.contains(moeda))
            moedas << moeda;
    }
    dados.End();
    if (moedas.isEmpty())
        moedas << QString();
    return moedas;
}

} // namespace

void MontaListagemTitulos(report::Report& relatorio, report::DataPipeline& dados, const FiltroDaListagem& filtro)
{
    relatorio.Name = QStringLiteral("ppRelatorio");
    relatorio.Title = QStringLiteral("Listagem de Títulos a Pagar");
    relatorio.Page.PageOrientation = report::Orientation::Portrait;
    relatorio.Page.LeftMargin = relatorio.Page.RightMargin = relatorio.Page.TopMargin = relatorio.Page.BottomMargin = 6.35;
    relatorio.Data = &dados;

    report::Band* cabecalho = relatorio.AddBand(report::BandKind::PageHeader, QStringLiteral("Cabecalho"), 26);
    auto* titulo = Rotulo(cabecalho, QStringLiteral("Titulo"), QStringLiteral("Listagem de Títulos a Pagar"), 0, 0, 197, 12);
    titulo->TextAlignment = report::Alignment::Center;
    titulo->AlignToBand = true;
    const struct {
        const char* nome;
        const char* legenda;
        bool marcado;
    } caixas[] = {{"ckAbertos", "Abertos", filtro.abertos},
                  {"ckLiquidados", "Liquidados", filtro.liquidados},
                  {"ckVencidos", "Vencidos", filtro.vencidos},
                  {"ckPagFor", "PagFor", filtro.pagfor}};
    double x = 0;
    for (const auto& c : caixas) {
        auto* caixa = Caixa<report::CheckBox>(cabecalho, QLatin1String(c.nome), x, 8, 4);
        caixa->Checked = c.marcado;
        Rotulo(cabecalho, QLatin1String(c.nome) + QStringLiteral("Legenda"), QLatin1String(c.legenda), x + 5, 8, 20);
        x += 26;
    }
    Rotulo(cabecalho, QStringLiteral("lblEmpresa"), QStringLiteral("Empresa:"), 110, 8, 14);
    Rotulo(cabecalho, QStringLiteral("Empresa"), filtro.empresa, 125, 8, 72);
    for (const Coluna& c : kColunas) {
        auto* r = Rotulo(cabecalho, QStringLiteral("Titulo_") + QLatin1String(c.campo), QString::fromUtf8(c.titulo),
                         c.esquerda, 20, c.largura);
        if (c.valor) r->TextAlignment = report::Alignment::Right;
        r->Font.Bold = true;
    }

    report::Band* detalhe = relatorio.AddBand(report::BandKind::Detail, QStringLiteral("Detalhe"), 4.5);
    for (const Coluna& c : kColunas) {
        auto* t = Caixa<report::DataText>(detalhe, QLatin1String(c.campo), c.esquerda, 0, c.largura);
        t->FieldName = QLatin1String(c.campo);
        t->AutoSize = false;
        if (c.valor) {
            t->DisplayFormat = kFormatoValor;
            t->TextAlignment = report::Alignment::Right;
        }
    }

    // The totals, one line per currency of the titles (a US$ title is not added to the R$ ones);
    // the updated value is in the national currency on every row, so it has one total.
    const QStringList moedas = MoedasDasLinhas(dados);
    report::Band* resumo =
        relatorio.AddBand(report::BandKind::Summary, QStringLiteral("Resumo"), 2 + 5 * (moedas.size() + 1));
    for (qsizetype m = 0; m < moedas.size(); ++m) {
        const QString moeda = moedas[m];
        const double topo = 1 + 5 * double(m);
        const QString sufixo = m == 0 ? QString() : QString::number(m + 1);
        Rotulo(resumo, QStringLiteral("lblTotal") + sufixo, (QStringLiteral("Total ") + moeda).trimmed(), 93, topo, 30)
            ->Font.Bold = true;
        for (const Coluna& c : kColunas) {
            if (!c.valor || QLatin1String(c.campo) == QLatin1String("VALOR_ATUALIZADO"))
                continue;
            auto* soma = Caixa<report::Variable>(resumo, QStringLiteral("Total_") + QLatin1String(c.campo) + sufixo,
                                                 c.esquerda - 4, topo, c.largura + 4);
            soma->Initial = Variant(Currency());
            soma->OnCalc = [moeda, campo = QString::fromLatin1(c.campo)](report::Variable&, report::DataPipeline& linha,
                                                                         Variant& valor) {
                const int cifra = linha.FieldIndex(QStringLiteral("CIFRA"));
                if (cifra >= 0 && linha.Value(cifra).AsString().trimmed() != moeda)
                    return;
                const Variant v = linha.Value(linha.FieldIndex(campo));
                if (!v.isNull())
                    valor = Variant(valor.AsCurrency() + v.AsCurrency());
            };
            soma->DisplayFormat = kFormatoValor;
            soma->TextAlignment = report::Alignment::Right;
            soma->Font.Bold = true;
        }
    }
    const double topoAtualizado = 1 + 5 * double(moedas.size());
    const Coluna& atualizado = kColunas[9];
    Rotulo(resumo, QStringLiteral("lblTotalAtualizado"), QStringLiteral("Total atualizado (R$)"), 93, topoAtualizado, 40)
        ->Font.Bold = true;
    auto* soma = Caixa<report::DBCalc>(resumo, QStringLiteral("Total_VALOR_ATUALIZADO"), atualizado.esquerda - 4,
                                       topoAtualizado, atualizado.largura + 4);
    soma->Calc = report::CalcType::Sum;
    soma->FieldName = QLatin1String(atualizado.campo);
    soma->DisplayFormat = kFormatoValor;
    soma->TextAlignment = report::Alignment::Right;
    soma->Font.Bold = true;

    report::Band* rodape = relatorio.AddBand(report::BandKind::PageFooter, QStringLiteral("Rodape"), 6);
    Rotulo(rodape, QStringLiteral("lblSistema"), QStringLiteral("TORKA - Sistemas Corporativos"), 0, 1, 60);
    auto* emissao = Caixa<report::SystemDataItem>(rodape, QStringLiteral("Emissao"), 70, 1, 50);
    emissao->Data = report::SystemData::DateTime;
    emissao->Text = QStringLiteral("Emissão: ");
    Rotulo(rodape, QStringLiteral("Usuario"), QStringLiteral("Usuário: ") + filtro.usuario, 140, 1, 57);
}

} // namespace torka::payables
