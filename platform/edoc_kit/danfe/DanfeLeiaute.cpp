// The DANFE's layout: the blocks of the printed form (stub, issuer, DANFE, key, recipient, tax,
// carrier, products, additional data) as tables of framed fields, each a small caption over its
// value, laid out in millimetres on A4. Landscape draws the same blocks across the wider page.
#include "platform/edoc_kit/danfe/Danfe.h"

#include "platform/edoc_kit/danfe/Code128.h"
#include "platform/edoc_kit/danfe/FolhasImpressao.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"
#include "platform/report/ReportLayout.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>

namespace torka::edoc_kit {

namespace {

Q_LOGGING_CATEGORY(lcDanfe, "torka.edoc_kit.danfe", QtInfoMsg)

using report::Alignment;
using report::LayoutBox;
using report::LayoutBoxKind;
using report::LayoutLineKind;
using report::LayoutLineRow;

// A framed field: its caption in small letters at the top, its value below. A null caption
// draws the value alone (a block's own text); Size 0 takes the usual 8 points.
struct Quadro {
    const char16_t* nome;
    const char16_t* rotulo;
    short left, top, width, height;
    Alignment alinhamento = Alignment::Left;
    signed char tamanho = 0;
    bool negrito = false;
    bool moldura = true;
};

constexpr Alignment E = Alignment::Left, C = Alignment::Center, D = Alignment::Right;

// The header, in millimetres of the 196 mm wide portrait page.
constexpr Quadro Cabecalho[] = {
    {u"Recebemos", nullptr, 0, 0, 160, 7, E, 6},
    {u"DataRecebimento", u"DATA DE RECEBIMENTO", 0, 7, 40, 9},
    {u"Assinatura", u"IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", 40, 7, 120, 9},
    {u"NFeCanhoto", nullptr, 160, 0, 36, 16, C, 9, true},
    {u"Emitente", u"IDENTIFICAÇÃO DO EMITENTE", 0, 20, 80, 32},
    {u"EmitenteNome", nullptr, 1, 24, 78, 8, C, 9, true, false},
    {u"EmitenteEndereco", nullptr, 1, 32, 78, 14, C, 7, false, false},
    {u"Homologacao", nullptr, 1, 47, 78, 4, C, 7, true, false},
    {u"Danfe", nullptr, 80, 20, 30, 32, C, 12, true},
    {u"DanfeDescricao", nullptr, 81, 26, 28, 7, C, 6, false, false},
    {u"Entrada", nullptr, 82, 34, 18, 3, E, 6, false, false},
    {u"Saida", nullptr, 82, 37, 18, 3, E, 6, false, false},
    {u"TipoNota", nullptr, 102, 34, 6, 6, C, 10, true},
    {u"NumeroSerie", nullptr, 81, 41, 28, 7, C, 8, true, false},
    {u"Folha", nullptr, 81, 48, 28, 4, C, 8, true, false},
    {u"CodigoBarras", nullptr, 110, 20, 86, 14},
    {u"Chave", u"CHAVE DE ACESSO", 110, 34, 86, 8, C, 8, true},
    {u"Consulta", nullptr, 110, 42, 86, 10, C, 7},
    {u"NaturezaOperacao", u"NATUREZA DA OPERAÇÃO", 0, 52, 110, 7},
    {u"Protocolo", u"PROTOCOLO DE AUTORIZAÇÃO DE USO", 110, 52, 86, 7, C},
    {u"EmitenteIE", u"INSCRIÇÃO ESTADUAL", 0, 59, 65, 7},
    {u"EmitenteIEST", u"INSCRIÇÃO ESTADUAL DO SUBST. TRIBUT.", 65, 59, 65, 7},
    {u"EmitenteCNPJ", u"CNPJ", 130, 59, 66, 7},
    {u"TituloDestinatario", nullptr, 0, 67, 196, 4, E, 6, true, false},
    {u"DestNome", u"NOME / RAZÃO SOCIAL", 0, 71, 120, 7},
    {u"DestCNPJ", u"CNPJ / CPF", 120, 71, 40, 7},
    {u"DataEmissao", u"DATA DA EMISSÃO", 160, 71, 36, 7, C},
    {u"DestEndereco", u"ENDEREÇO", 0, 78, 90, 7},
    {u"DestBairro", u"BAIRRO / DISTRITO", 90, 78, 45, 7},
    {u"DestCEP", u"CEP", 135, 78, 25, 7},
    {u"DataSaida", u"DATA DA SAÍDA/ENTRADA", 160, 78, 36, 7, C},
    {u"DestMunicipio", u"MUNICÍPIO", 0, 85, 90, 7},
    {u"DestUF", u"UF", 90, 85, 10, 7, C},
    {u"DestFone", u"FONE / FAX", 100, 85, 35, 7},
    {u"DestIE", u"INSCRIÇÃO ESTADUAL", 135, 85, 25, 7},
    {u"HoraSaida", u"HORA DA SAÍDA/ENTRADA", 160, 85, 36, 7, C},
    {u"TituloImposto", nullptr, 0, 93, 196, 4, E, 6, true, false},
    {u"BaseIcms", u"BASE DE CÁLCULO DO ICMS", 0, 97, 39, 7, D},
    {u"ValorIcms", u"VALOR DO ICMS", 39, 97, 39, 7, D},
    {u"BaseIcmsST", u"BASE DE CÁLC. ICMS S.T.", 78, 97, 39, 7, D},
    {u"ValorIcmsST", u"VALOR DO ICMS SUBST.", 117, 97, 39, 7, D},
    {u"ValorProdutos", u"VALOR TOTAL DOS PRODUTOS", 156, 97, 40, 7, D},
    {u"ValorFrete", u"VALOR DO FRETE", 0, 104, 32, 7, D},
    {u"ValorSeguro", u"VALOR DO SEGURO", 32, 104, 32, 7, D},
    {u"Desconto", u"DESCONTO", 64, 104, 32, 7, D},
    {u"OutrasDespesas", u"OUTRAS DESPESAS", 96, 104, 32, 7, D},
    {u"ValorIpi", u"VALOR TOTAL DO IPI", 128, 104, 32, 7, D},
    {u"ValorNota", u"VALOR TOTAL DA NOTA", 160, 104, 36, 7, D, 8, true},
    {u"TituloTransportador", nullptr, 0, 112, 196, 4, E, 6, true, false},
    {u"TranspNome", u"NOME / RAZÃO SOCIAL", 0, 116, 70, 7},
    {u"TranspFrete", u"FRETE POR CONTA", 70, 116, 30, 7, E, 6},
    {u"TranspANTT", u"CÓDIGO ANTT", 100, 116, 20, 7},
    {u"TranspPlaca", u"PLACA DO VEÍCULO", 120, 116, 20, 7},
    {u"TranspUFPlaca", u"UF", 140, 116, 10, 7, C},
    {u"TranspCNPJ", u"CNPJ / CPF", 150, 116, 46, 7},
    {u"TranspEndereco", u"ENDEREÇO", 0, 123, 100, 7},
    {u"TranspMunicipio", u"MUNICÍPIO", 100, 123, 40, 7},
    {u"TranspUF", u"UF", 140, 123, 10, 7, C},
    {u"TranspIE", u"INSCRIÇÃO ESTADUAL", 150, 123, 46, 7},
    {u"VolQuantidade", u"QUANTIDADE", 0, 130, 30, 7, D},
    {u"VolEspecie", u"ESPÉCIE", 30, 130, 30, 7},
    {u"VolMarca", u"MARCA", 60, 130, 30, 7},
    {u"VolNumeracao", u"NUMERAÇÃO", 90, 130, 30, 7},
    {u"VolPesoBruto", u"PESO BRUTO", 120, 130, 38, 7, D},
    {u"VolPesoLiquido", u"PESO LÍQUIDO", 158, 130, 38, 7, D},
    {u"TituloProdutos", nullptr, 0, 138, 196, 4, E, 6, true, false},
};
constexpr short AlturaCabecalho = 142;
constexpr short LinhaCorte = 18;

struct Coluna {
    const char16_t* rotulo;
    short left, width;
    Alignment alinhamento;
};
// One column a field of ColunasItensDanfe(), in that order.
constexpr Coluna Colunas[] = {
    {u"CÓDIGO", 0, 16, E},         {u"DESCRIÇÃO DO PRODUTO / SERVIÇO", 16, 52, E}, {u"NCM/SH", 68, 13, C},
    {u"O/CST", 81, 8, C},          {u"CFOP", 89, 9, C},          {u"UN", 98, 8, C},
    {u"QUANT.", 106, 14, D},       {u"VALOR UNIT.", 120, 15, D}, {u"VALOR TOTAL", 135, 15, D},
    {u"B.CÁLC. ICMS", 150, 13, D}, {u"VALOR ICMS", 163, 11, D},  {u"VALOR IPI", 174, 11, D},
    {u"ALÍQ. ICMS", 185, 11, D},
};

constexpr Quadro Rodape[] = {
    {u"TituloAdicionais", nullptr, 0, 1, 196, 4, E, 6, true, false},
    {u"InformacoesComplementares", u"INFORMAÇÕES COMPLEMENTARES", 0, 5, 130, 36, E, 6},
    {u"ReservadoFisco", u"RESERVADO AO FISCO", 130, 5, 66, 36, E, 6},
};

// The fixed texts of the form's own boxes.
const QHash<QString, QString>& textosFixos()
{
    static const QHash<QString, QString> t{
        {QStringLiteral("Danfe"), QStringLiteral("DANFE")},
        {QStringLiteral("DanfeDescricao"), QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL ELETRÔNICA")},
        {QStringLiteral("Entrada"), QStringLiteral("0 - ENTRADA")},
        {QStringLiteral("Saida"), QStringLiteral("1 - SAÍDA")},
        {QStringLiteral("Consulta"), QStringLiteral("Consulta de autenticidade no portal nacional da NF-e "
                                                    "www.nfe.fazenda.gov.br/portal ou no site da Sefaz Autorizadora")},
        {QStringLiteral("TituloDestinatario"), QStringLiteral("DESTINATÁRIO / REMETENTE")},
        {QStringLiteral("TituloImposto"), QStringLiteral("CÁLCULO DO IMPOSTO")},
        {QStringLiteral("TituloTransportador"), QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS")},
        {QStringLiteral("TituloProdutos"), QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS")},
        {QStringLiteral("TituloAdicionais"), QStringLiteral("DADOS ADICIONAIS")},
    };
    return t;
}

// Widths scale from the portrait page to the band's width; on the landscape sheet the blocks
// above and below the items are also drawn lower (`v`), so the identification, the items and
// the additional data of a short note share one sheet.
struct Escala {
    double f = 1;
    double v = 1;
    int x(int valor) const { return static_cast<int>(valor * f + 0.5); }
    double y(double valor) const { return valor * v; }
};

// The layout is drawn in millimetres and built in the engine's screen pixels, whose frame
// lines are one pixel thick.
short px(double mm) { return static_cast<short>(mm * 96.0 / 25.4 + 0.5); }

void moldura(std::vector<LayoutLineRow>& linhas, int l, double t, int w, double h)
{
    const auto s = [](double v) { return px(v); };
    linhas.push_back({LayoutLineKind::Horizontal, s(t), s(l), s(l + w)});
    linhas.push_back({LayoutLineKind::Horizontal, s(t + h), s(l), s(l + w)});
    linhas.push_back({LayoutLineKind::Vertical, s(l), s(t), s(t + h)});
    linhas.push_back({LayoutLineKind::Vertical, s(l + w), s(t), s(t + h)});
}

LayoutBox caixa(const QString& nome, LayoutBoxKind tipo, int l, double t, int w, double h, int tamanho, bool negrito,
                Alignment a)
{
    LayoutBox b;
    b.Name = nome;
    b.Kind = tipo;
    b.Left = px(l);
    b.Top = px(t);
    b.Width = px(l + w) - px(l);
    b.Height = px(t + h) - px(t);
    b.Size = tamanho;
    b.Bold = negrito;
    b.Align = a;
    return b;
}

void quadros(report::LayoutBand& banda, std::span<const Quadro> lista, const Escala& e, bool comLogo)
{
    for (const Quadro& q : lista) {
        const QString nome = QString::fromUtf16(q.nome);
        int l = e.x(q.left), w = e.x(q.left + q.width) - l;
        if (comLogo && (nome == u"EmitenteNome" || nome == u"EmitenteEndereco" || nome == u"Homologacao")) {
            l += e.x(23);
            w -= e.x(23);
        }
        const double topo = e.y(q.top), altura = e.y(q.height);
        if (q.moldura)
            moldura(banda.Lines, l, topo, w, altura);
        // Texts shrink with their boxes, never below the labels' 5 points.
        const int tamanho = std::max(5, static_cast<int>(e.y(q.tamanho ? q.tamanho : 8) + 0.5));
        if (nome == u"CodigoBarras") {
            banda.Boxes.push_back(caixa(nome, LayoutBoxKind::BarCode, l + 4, topo + e.y(2), w - 8, altura - e.y(3), 0, false, C));
            continue;
        }
        if (nome == u"Emitente") {
            banda.Boxes.push_back(caixa(nome + QStringLiteral("Rotulo"), LayoutBoxKind::Text, l + 1, topo, w - 2, e.y(3), 5, false, E));
            banda.Boxes.back().Caption = QString::fromUtf16(q.rotulo);
            if (comLogo)
                banda.Boxes.push_back(caixa(QStringLiteral("Logotipo"), LayoutBoxKind::Picture, l + 1, topo + e.y(4), e.x(21),
                                            altura - e.y(6), 0, false, C));
            continue;
        }
        if (!q.rotulo) {
            const bool varias = q.height > 5;
            banda.Boxes.push_back(caixa(nome, varias ? LayoutBoxKind::Memo : LayoutBoxKind::Text, l + (q.moldura ? 1 : 0),
                                        topo + e.y(q.moldura ? 1 : 0), w - (q.moldura ? 2 : 0),
                                        altura - e.y(q.moldura ? 2 : 0), tamanho, q.negrito, q.alinhamento));
            continue;
        }
        banda.Boxes.push_back(caixa(nome + QStringLiteral("Rotulo"), LayoutBoxKind::Text, l + 1, topo, w - 2, e.y(3), 5, false, E));
        banda.Boxes.back().Caption = QString::fromUtf16(q.rotulo);
        const bool varias = q.height > 8;
        banda.Boxes.push_back(caixa(nome, varias ? LayoutBoxKind::Memo : LayoutBoxKind::Text, l + 1, topo + e.y(3), w - 2,
                                    altura - e.y(3), tamanho, q.negrito, q.alinhamento));
    }
}

QString numeroFormatado(const QString& n)
{
    QString d = n.rightJustified(9, u'0');
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6);
}

} // namespace

OrientacaoDanfe OrientacaoDoModelo(const QString& arquivoModelo)
{
    // The kit's model files may come with Windows separators.
    QString base = QFileInfo(QString(arquivoModelo).replace(u'\\', u'/')).completeBaseName().toLower();
    if (base == u"paisagem")
        return OrientacaoDanfe::Paisagem;
    if (base != u"retrato" && !arquivoModelo.isEmpty())
        qCInfo(lcDanfe).noquote() << (QStringLiteral("DANFE: o modelo \"%1\" não é um leiaute conhecido; impresso em retrato.").arg(arquivoModelo));
    return OrientacaoDanfe::Retrato;
}

DanfeMontado::DanfeMontado() = default;
DanfeMontado::~DanfeMontado() = default;
DanfeMontado::DanfeMontado(DanfeMontado&&) noexcept = default;

DanfeMontado MontaDanfe(const DadosDanfe& d, OrientacaoDanfe orientacao, const QString& logotipo)
{
    DanfeMontado m;
    m.relatorio = std::make_unique<report::Report>();
    report::Report& r = *m.relatorio;
    r.Name = QStringLiteral("Danfe");
    r.Title = QStringLiteral("DANFE ") + d.chave;
    r.Units = report::Unit::Pixels;
    r.Page.LeftMargin = r.Page.RightMargin = r.Page.TopMargin = r.Page.BottomMargin = 7;
    r.SetOrientation(orientacao == OrientacaoDanfe::Paisagem ? report::Orientation::Landscape : report::Orientation::Portrait);
    const Escala e{report::ToMm(r.BandWidth(), r.Units) / 196.0, orientacao == OrientacaoDanfe::Paisagem ? 0.75 : 1.0};

    QImage logo;
    if (!logotipo.isEmpty() && !logo.load(logotipo))
        qCInfo(lcDanfe).noquote() << (QStringLiteral("DANFE: o logotipo \"%1\" não pôde ser lido; impresso sem ele.").arg(logotipo));

    report::LayoutTable tabela({});
    report::LayoutBand cab{QStringLiteral("Cabecalho"), report::BandKind::PageHeader, px(e.y(AlturaCabecalho)), {}, {}};
    quadros(cab, Cabecalho, e, !logo.isNull());
    cab.Lines.push_back({LayoutLineKind::Cut, px(e.y(LinhaCorte)), 0, 0});
    report::LayoutBand colunas{QStringLiteral("Colunas"), report::BandKind::ColumnHeader, px(6), {}, {}};
    report::LayoutBand item{QStringLiteral("Item"), report::BandKind::Detail, px(4), {}, {}};
    const QStringList& campos = ColunasItensDanfe();
    for (size_t i = 0; i < std::size(Colunas); ++i) {
        const Coluna& c = Colunas[i];
        const int l = e.x(c.left), w = e.x(c.left + c.width) - l;
        moldura(colunas.Lines, l, 0, w, 6);
        colunas.Boxes.push_back(caixa(QStringLiteral("Coluna") + campos[static_cast<qsizetype>(i)], LayoutBoxKind::Memo,
                                      l + 1, 1, w - 2, 5, 5, false, C));
        colunas.Boxes.back().Caption = QString::fromUtf16(c.rotulo);
        item.Boxes.push_back(caixa(campos[static_cast<qsizetype>(i)], LayoutBoxKind::Memo, l + 1, 0, w - 2, 4, 6, false,
                                   c.alinhamento));
    }
    report::LayoutBand rodape{QStringLiteral("DadosAdicionais"), report::BandKind::Summary, px(e.y(42)), {}, {}};
    quadros(rodape, Rodape, e, false);
    tabela.Bands = {std::move(cab), std::move(colunas), std::move(item), std::move(rodape)};
    report::BuildReport(tabela, r);
    // The sheet's number over the note's sheets in the identification block of every page.
    NumeraFolhas(r, QStringLiteral("Cabecalho"), QStringLiteral("Folha"), QStringLiteral("FOLHA "));

    m.dados = std::make_unique<report::RecordPipeline>(campos);
    for (const auto& linha : d.itens)
        m.dados->AddRecord(std::vector<Variant>(linha.begin(), linha.end()));
    r.Data = m.dados.get();

    QHash<QString, QString> textos = textosFixos();
    for (auto it = d.campos.begin(); it != d.campos.end(); ++it)
        textos.insert(it.key(), it.value());
    const QString numero = numeroFormatado(d.campos.value(QStringLiteral("Numero")));
    const QString serie = d.campos.value(QStringLiteral("Serie"));
    textos.insert(QStringLiteral("Recebemos"), QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA "
                                                             "NOTA FISCAL ELETRÔNICA INDICADA AO LADO")
                                                   .arg(d.campos.value(QStringLiteral("EmitenteNome"))));
    textos.insert(QStringLiteral("NFeCanhoto"), QStringLiteral("NF-e\nNº %1\nSÉRIE %2").arg(numero, serie));
    textos.insert(QStringLiteral("NumeroSerie"), QStringLiteral("Nº %1\nSÉRIE %2").arg(numero, serie));
    textos.insert(QStringLiteral("Homologacao"), d.homologacao ? QStringLiteral("SEM VALOR FISCAL") : QString());

    for (const auto& banda : r.Bands())
        for (const auto& it : banda->Items()) {
            report::Item* i = it.get();
            if (i->ItemType() == report::Item::Type::Label) {
                auto* l = static_cast<report::Label*>(i);
                if (auto t = textos.constFind(l->Name); t != textos.cend())
                    l->Caption = *t;
            } else if (i->ItemType() == report::Item::Type::Memo) {
                auto* memo = static_cast<report::Memo*>(i);
                if (&i->Parent() == r.FindBand(QStringLiteral("Item"))) {
                    memo->FieldName = memo->Name;
                    memo->Stretch = true;
                } else if (auto t = textos.constFind(memo->Name); t != textos.cend()) {
                    memo->Lines = *t;
                }
            } else if (i->ItemType() == report::Item::Type::BarCode) {
                auto* b = static_cast<report::BarCode*>(i);
                b->Code = d.chave;
                b->Picture = [](const QString& codigo) { return Code128C(codigo); };
            } else if (i->ItemType() == report::Item::Type::Image) {
                static_cast<report::Image*>(i)->SetPicture(logo);
            }
        }
    return m;
}

} // namespace torka::edoc_kit
