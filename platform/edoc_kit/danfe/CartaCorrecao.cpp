// The correction letter's print: its XML read into the texts of the form, and the form as a
// table of framed fields (a small caption over its value) in millimetres on A4.
#include "platform/edoc_kit/danfe/CartaCorrecao.h"

#include "platform/edoc_kit/Tx2.h"
#include "platform/edoc_kit/XmlKit.h"
#include "platform/edoc_kit/danfe/Code128.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"

#include <QDateTime>

#include <algorithm>

namespace torka::edoc_kit {

namespace {
namespace carta_correcao {

using report::Alignment;

xmlNode* abaixo(xmlNode* no, const char* nome)
{
    if (Nome(no, nome))
        return no;
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next)
        if (xmlNode* achado = abaixo(f, nome))
            return achado;
    return nullptr;
}

QString em(const xmlNode* base, const char* trilha)
{
    const xmlNode* no = base;
    for (const QByteArray& parte : QByteArray(trilha).split('/'))
        no = no ? Filho(no, parte.constData()) : nullptr;
    return Texto(no).trimmed();
}

QString quando(const QString& texto)
{
    const QDateTime dt = QDateTime::fromString(texto.left(19), Qt::ISODate);
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : texto;
}

QString cnpj(const QString& d)
{
    return d.size() != 14 ? d
                          : d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12);
}

// A framed field; a null caption draws its text alone, unframed (the form's title).
struct Quadro {
    const char16_t* nome;
    const char16_t* rotulo;
    double left, top, width, height;
    Alignment alinhamento;
    double tamanho;
    bool negrito;
};

constexpr Alignment E = Alignment::Left, C = Alignment::Center;

constexpr Quadro Quadros[] = {
    {u"Titulo", nullptr, 0, 0, 196, 8, C, 14, true},
    {u"Subtitulo", nullptr, 0, 8, 196, 5, C, 8, false},
    {u"CodigoBarras", u"", 0, 15, 100, 16, C, 0, false},
    {u"Chave", u"CHAVE DE ACESSO DA NF-e", 100, 15, 96, 16, C, 9, true},
    {u"Modelo", u"MODELO", 0, 33, 20, 9, C, 9, false},
    {u"Serie", u"SÉRIE", 20, 33, 20, 9, C, 9, false},
    {u"Numero", u"NÚMERO DA NF-e", 40, 33, 36, 9, C, 9, true},
    {u"MesAno", u"MÊS / ANO DA EMISSÃO", 76, 33, 34, 9, C, 9, false},
    {u"Emitente", u"CNPJ DO EMITENTE", 110, 33, 50, 9, C, 9, false},
    {u"Orgao", u"ÓRGÃO", 160, 33, 36, 9, C, 9, false},
    {u"TipoEvento", u"TIPO DO EVENTO", 0, 44, 30, 9, C, 9, false},
    {u"Descricao", u"DESCRIÇÃO DO EVENTO", 30, 44, 80, 9, E, 9, false},
    {u"Sequencia", u"SEQUÊNCIA", 110, 44, 20, 9, C, 9, true},
    {u"DataEvento", u"DATA E HORA DO EVENTO", 130, 44, 66, 9, C, 9, false},
    {u"Situacao", u"SITUAÇÃO DO REGISTRO", 0, 55, 110, 9, E, 8, false},
    {u"Protocolo", u"PROTOCOLO", 110, 55, 40, 9, C, 9, true},
    {u"DataRegistro", u"DATA E HORA DO REGISTRO", 150, 55, 46, 9, C, 9, false},
    {u"Homologacao", nullptr, 0, 66, 196, 5, C, 9, true},
    {u"Correcao", u"CORREÇÃO", 0, 73, 196, 110, E, 9, false},
    {u"CondicoesUso", u"CONDIÇÕES DE USO", 0, 185, 196, 50, E, 7, false},
};

report::Memo* memo(report::Band& b, const QString& nome, double l, double t, double w, double h, Alignment a, double tamanho,
                   bool negrito)
{
    auto* m = b.Add<report::Memo>(nome, l, t, w, h);
    m->Font.Size = tamanho;
    m->Font.Bold = negrito;
    m->TextAlignment = a;
    return m;
}

} // namespace carta_correcao
} // namespace

DadosCCe LeDadosCCe(const QByteArray& xml)
{
    using namespace carta_correcao;
    const XmlDoc doc = LeXml(xml, QStringLiteral("CC-e"));
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* evento = abaixo(raiz, "evento");
    xmlNode* inf = Filho(evento, "infEvento");
    if (!inf)
        throw ErroKit(QStringLiteral("CC-e: o XML não é de um evento de NF-e (falta evento/infEvento)."));
    if (em(inf, "tpEvento") != u"110110")
        throw ErroKit(QStringLiteral("CC-e: o evento %1 não é uma carta de correção (110110).").arg(em(inf, "tpEvento")));
    DadosCCe d;
    d.chave = em(inf, "chNFe");
    if (d.chave.size() != 44 || !std::all_of(d.chave.begin(), d.chave.end(), [](QChar c) { return c.isDigit(); }))
        throw ErroKit(QStringLiteral("CC-e: a chave de acesso \"%1\" não tem 44 dígitos.").arg(d.chave));
    auto& c = d.campos;
    QString chave = d.chave;
    for (qsizetype i = 40; i > 0; i -= 4)
        chave.insert(i, u' ');
    c.insert(QStringLiteral("Titulo"), QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"));
    c.insert(QStringLiteral("Subtitulo"), QStringLiteral("Representação do evento registrado; consulte a autenticidade no "
                                                         "portal nacional da NF-e ou no site da Sefaz Autorizadora"));
    c.insert(QStringLiteral("Chave"), chave);
    c.insert(QStringLiteral("Modelo"), d.chave.mid(20, 2));
    c.insert(QStringLiteral("Serie"), QString::number(d.chave.mid(22, 3).toInt()));
    const QString n = d.chave.mid(25, 9);
    c.insert(QStringLiteral("Numero"), n.left(3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6));
    c.insert(QStringLiteral("MesAno"), d.chave.mid(4, 2) + QStringLiteral("/20") + d.chave.mid(2, 2));
    c.insert(QStringLiteral("Emitente"), cnpj(em(inf, "CNPJ").isEmpty() ? d.chave.mid(6, 14) : em(inf, "CNPJ")));
    c.insert(QStringLiteral("Orgao"), em(inf, "cOrgao"));
    c.insert(QStringLiteral("TipoEvento"), em(inf, "tpEvento"));
    c.insert(QStringLiteral("Descricao"), em(inf, "detEvento/descEvento"));
    c.insert(QStringLiteral("Sequencia"), em(inf, "nSeqEvento"));
    c.insert(QStringLiteral("DataEvento"), quando(em(inf, "dhEvento")));
    c.insert(QStringLiteral("Correcao"), em(inf, "detEvento/xCorrecao"));
    c.insert(QStringLiteral("CondicoesUso"), em(inf, "detEvento/xCondUso"));
    if (xmlNode* ret = Filho(abaixo(raiz, "retEvento"), "infEvento")) {
        c.insert(QStringLiteral("Situacao"), em(ret, "cStat") + QStringLiteral(" - ") + em(ret, "xMotivo"));
        c.insert(QStringLiteral("Protocolo"), em(ret, "nProt"));
        c.insert(QStringLiteral("DataRegistro"), quando(em(ret, "dhRegEvento")));
    } else {
        c.insert(QStringLiteral("Situacao"), QStringLiteral("EVENTO NÃO REGISTRADO"));
    }
    if (em(inf, "tpAmb") == u"2")
        c.insert(QStringLiteral("Homologacao"), QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"));
    return d;
}

DanfeMontado MontaCCe(const DadosCCe& d)
{
    using namespace carta_correcao;
    DanfeMontado m;
    m.relatorio = std::make_unique<report::Report>();
    report::Report& r = *m.relatorio;
    r.Name = QStringLiteral("CartaCorrecao");
    r.Title = QStringLiteral("CC-e ") + d.chave;
    r.Units = report::Unit::Millimeters;
    r.Page.LeftMargin = r.Page.RightMargin = r.Page.TopMargin = r.Page.BottomMargin = 7;
    report::Band* b = r.AddBand(report::BandKind::Title, QStringLiteral("Carta"), 240);
    for (const Quadro& q : Quadros) {
        const QString nome = QString::fromUtf16(q.nome);
        if (!q.rotulo) {
            memo(*b, nome, q.left, q.top, q.width, q.height, q.alinhamento, q.tamanho, q.negrito)->Lines = d.campos.value(nome);
            continue;
        }
        auto* moldura = b->Add<report::Shape>(nome + QStringLiteral("Moldura"), q.left, q.top, q.width, q.height);
        moldura->Kind = report::ShapeKind::Rectangle;
        moldura->PenWidth = 0.25;
        if (nome == u"CodigoBarras") {
            auto* barras = b->Add<report::BarCode>(nome, q.left + 4, q.top + 2, q.width - 8, q.height - 4);
            barras->Code = d.chave;
            barras->Picture = [](const QString& codigo) { return Code128C(codigo); };
            continue;
        }
        memo(*b, nome + QStringLiteral("Rotulo"), q.left + 1, q.top + 0.3, q.width - 2, 3, E, 5, false)->Lines =
            QString::fromUtf16(q.rotulo);
        memo(*b, nome, q.left + 1, q.top + 3.5, q.width - 2, q.height - 4, q.alinhamento, q.tamanho, q.negrito)->Lines =
            d.campos.value(nome);
    }
    return m;
}

} // namespace torka::edoc_kit
