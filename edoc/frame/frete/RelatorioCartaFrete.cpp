/*
 * Builds the freight letter report: one A4 page for each letter, split into an advance voucher, a
 * transport contract and a driver's copy. Montagem places the items once, at fixed coordinates of
 * a single detail band, and MontaRelatorioCartaFrete keeps pointers to those that vary. The band's
 * BeforePrint then sets their texts and visibility from the current row, by way of TextosPorCiot
 * and RegraCabecalho, and loads the logos. The pipeline must outlive the report, which reads it
 * while printing.
 */
#include "edoc/frame/frete/RelatorioCartaFrete.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"
#include "platform/values/Exceptions.h"

#include <vector>

namespace torka::edoc::frete {

namespace {

using namespace report;

// Millimetres: each of the three parts takes a third of the printable A4 height.
constexpr double kMargem = 8;
// The printable height is 297 - 2 * 8 = 281 mm, and three parts of 93 take 279 of them.
constexpr double kParte = 93;
constexpr double kLargura = 210 - 2 * kMargem;

// Joins the lines with no break after the last; the texts are read as UTF-8 because they carry
// accents.
QString Linhas(std::initializer_list<const char*> linhas)
{
    QStringList l;
    for (const char* t : linhas)
        l << QString::fromUtf8(t);
    return l.join(u'\n');
}

// A column the pipeline lacks gives an empty Variant, and its negative index is not passed on.
// Inside Montagem the same name means the member that adds a field.
Variant Campo(const DataPipeline& d, const char* nome)
{
    const int i = d.FieldIndex(QString::fromLatin1(nome));
    return i < 0 ? Variant() : d.Value(i);
}

// The issuer's header of one part: what the header rule shows or hides together.
struct Cabecalho {
    // Also kept in itens, so the header rule covers it; the separate pointer serves to load the
    // picture.
    Image* logo = nullptr;
    std::vector<Item*> itens;
};

// Adds items to one band and keeps only a reference to it. The y values count from the top of the
// band, so the second and third parts pass theirs with 93 or 186 added.
class Montagem {
public:
    explicit Montagem(Band& b) : b_(b) {}

    Label* Rotulo(const QString& nome, double x, double y, double w, const QString& texto, double fonte = 8, bool negrito = false)
    {
        return b_.AddFixedLabel(nome, x, y, w, 4.5, texto, fonte, negrito);
    }
    DataText* Campo(const QString& nome, const char* campo, double x, double y, double w, double fonte = 8,
                    const QString& formato = {}, bool negrito = false)
    {
        DataText* t = b_.AddFixedField(QString::fromLatin1(campo), x, y, w, 4.5, fonte, negrito, formato);
        t->Name = nome;
        return t;
    }
    // A caption and its value on one line.
    DataText* Par(const QString& nome, double x, double y, double wRotulo, double wValor, const QString& rotulo, const char* campo,
                  const QString& formato = {})
    {
        // The value starts where the caption ends: x 126 with a caption of 10 puts it at 136.
        Rotulo(QStringLiteral("ppLbl") + nome, x, y, wRotulo, rotulo, 7, true);
        return Campo(QStringLiteral("ppDB") + nome, campo, x + wRotulo, y, wValor, 8, formato);
    }
    Cabecalho Emitente(int parte, double y)
    {
        // Logos and fields are numbered differently: parte 1 gives ppLogoEmpresa1 but
        // ppLblEmitenteNome2, and parte 0 gives a logo with no number.
        const QString sufixo = parte == 0 ? QString() : QString::number(parte);
        const QString n = QString::number(parte + 1);
        Cabecalho c;
        c.logo = b_.Add<Image>(QStringLiteral("ppLogoEmpresa") + sufixo, 0, y, 30, 16);
        c.logo->Stretch = true;
        c.itens.push_back(c.logo);
        const auto par = [&](const char* nome, double x, double yy, double wr, double wv, const char* rotulo, const char* campo) {
            c.itens.push_back(Rotulo(QStringLiteral("ppLblEmitente%1%2").arg(QLatin1String(nome), n), x, yy, wr,
                                     QString::fromUtf8(rotulo), 7, true));
            c.itens.push_back(Campo(QStringLiteral("ppDBEmitente%1%2").arg(QLatin1String(nome), n), campo, x + wr, yy, wv));
        };
        par("Nome", 32, y, 14, 90, "Emitente:", "EMITENTE_RAZAO_SOCIAL");
        par("Cnpj", 32, y + 4.5, 14, 40, "CNPJ:", "EMITENTE_CNPJ");
        par("IE", 88, y + 4.5, 20, 34, "Insc. Est.:", "EMITENTE_IE");
        par("Endereco", 32, y + 9, 14, 90, "Endereço:", "EMITENTE_ENDERECO");
        par("Cep", 32, y + 13.5, 14, 30, "CEP:", "EMITENTE_CEP");
        return c;
    }
    Memo* Aviso(const QString& nome, double x, double y)
    {
        Memo* m = b_.Add<Memo>(nome, x, y, 58, 14);
        m->Font.Size = 7;
        m->Font.Bold = true;
        m->TextAlignment = Alignment::Center;
        return m;
    }
    Label* SemValor(int n, double y)
    {
        Label* l = b_.AddFixedLabel(QStringLiteral("pplblSemValor%1").arg(n), 60, y + 40, 70, 10, QStringLiteral("Sem Valor"), 24, true);
        l->TextAlignment = Alignment::Center;
        l->Enabled = false;
        return l;
    }
    void Corte(double y)
    {
        // The name carries the height in whole millimetres, ppCorte91 and ppCorte184 for the two
        // cuts, which keeps them distinct.
        Shape* s = b_.Add<Shape>(QStringLiteral("ppCorte%1").arg(int(y)), 0, y, kLargura, 0);
        s->Kind = ShapeKind::HorizontalLine;
        s->Pen = LineStyle::Dot;
        s->PenWidth = 0.2;
    }

private:
    Band& b_;
};

} // namespace

// A blank CIOT counts as none. With one, the three notices are the same text ending in the number,
// and the contract gets two title lines; without one, each part has its own notice and label278 is
// not set.
TextosCartaFrete TextosPorCiot(const QString& ciot)
{
    TextosCartaFrete t;
    if (!ciot.trimmed().isEmpty()) {
        const QString aviso = Linhas({"A T E N Ç Ã O", "NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS"}) +
                              QStringLiteral("\nREGISTRO NO CIOT: ") + ciot;
        t.memo1 = t.memo2 = t.memo3 = aviso;
        t.contrato = QStringLiteral("CONTRATO DE TRANSPORTES");
        t.label278 = QStringLiteral("RODOVIÁRIO DE BENS");
    } else {
        t.memo3 = Linhas({"A T E N Ç Ã O", "VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS", "EM ATÉ 10 DIAS DA EMISSÃO"});
        t.memo1 = Linhas({"A T E N Ç Ã O", "NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,", "PLACA E DADOS DO MOTORISTA"});
        t.memo2 = Linhas({"A T E N Ç Ã O", "NÃO VALE PARA RECEBIMENTO DE FRETE"});
        t.contrato = QStringLiteral("CARTA FRETE");
    }
    return t;
}

// Without retirar the defaults of the struct stand. With it the contract title goes, and the rest
// depends on the CIOT: (true, true) gives cabecalho and titulos on and contrato off, (true, false)
// turns all three off.
CabecalhoCartaFrete RegraCabecalho(bool retirar, bool comCiot)
{
    CabecalhoCartaFrete c;
    if (!retirar)
        return c;
    c.contrato = false;
    c.cabecalho = c.titulos = comCiot;
    return c;
}

std::unique_ptr<Report> MontaRelatorioCartaFrete(DataPipeline& cartas, OpcoesCartaFrete opcoes)
{
    auto r = std::make_unique<Report>();
    r->Name = QStringLiteral("ppCartaFrete");
    r->Title = QStringLiteral("Carta Frete");
    r->Page.Paper = PaperSize::A4;
    r->Page.LeftMargin = r->Page.TopMargin = r->Page.RightMargin = r->Page.BottomMargin = kMargem;
    r->PrintIfEmpty = false;
    r->Data = &cartas;
    // One band holds the whole letter. Its 279 mm leave 2 mm of the page, too little for a second
    // letter.
    Band* b = r->AddBand(BandKind::Detail, QStringLiteral("ppDetailBand7"), 3 * kParte);
    Montagem m(*b);
    const QString fmt = QStringLiteral("#,0.00");

    // 1. The freight-advance voucher.
    std::vector<Cabecalho> cabecalhos;
    // The entries follow the order of the parts; the logos are picked from them by index further
    // down.
    cabecalhos.push_back(m.Emitente(0, 0));
    Label* titulo1 = m.Rotulo(QStringLiteral("ppLabel153"), 126, 0, 68, QStringLiteral("ADIANTAMENTO DE FRETE"), 10, true);
    m.Par(QStringLiteral("Numero1"), 126, 5, 10, 50, QStringLiteral("Nº"), "NUMERO_CARTA_FRETE");
    Memo* memo3 = m.Aviso(QStringLiteral("ppMemo3"), 136, 10);
    Label* semValor1 = m.SemValor(1, 0);
    m.Par(QStringLiteral("Subcontratado1"), 0, 20, 26, 100, QStringLiteral("Contratado:"), "SUBCONTRATADO_NOME");
    m.Par(QStringLiteral("SubcontratadoCnpj1"), 0, 25, 26, 40, QStringLiteral("CPF/CNPJ:"), "SUBCONTRATADO_CPF_CNPJ");
    m.Par(QStringLiteral("Motorista1"), 0, 30, 26, 70, QStringLiteral("Motorista:"), "MOTORISTA_NOME");
    m.Par(QStringLiteral("MotoristaCpf1"), 100, 30, 12, 30, QStringLiteral("CPF:"), "MOTORISTA_CPF");
    m.Par(QStringLiteral("Placa1"), 0, 35, 26, 20, QStringLiteral("Placa:"), "PLACA_1");
    m.Par(QStringLiteral("Adiantamento1"), 0, 50, 40, 30, QStringLiteral("Valor do Adiantamento R$"), "SUBCONTRATADO_ADIANTAMENTO", fmt);
    m.Par(QStringLiteral("Viagem1"), 0, 60, 26, 30, QStringLiteral("Viagem:"), "SEQUENCIAL_VIAGEM");
    m.Par(QStringLiteral("Chave1"), 0, 65, 26, 100, QStringLiteral("Chave CT-e:"), "CHAVE_ACESSO");
    m.Par(QStringLiteral("Emissor1"), 0, 80, 26, 70, QStringLiteral("Emitido por:"), "NOME_EMISSOR");
    m.Corte(kParte - 2);

    // 2. The transport contract.
    const double y2 = kParte;
    cabecalhos.push_back(m.Emitente(1, y2));
    // Right of the issuer's state registration, whose line the title's second line shares.
    Label* contrato = m.Rotulo(QStringLiteral("pplblcontrato"), 136, y2, 58, QString(), 10, true);
    // Both title lines are created empty and get their text in BeforePrint, since it depends on
    // the letter's CIOT.
    Label* label278 = m.Rotulo(QStringLiteral("ppLabel278"), 136, y2 + 5, 58, QString(), 9, true);
    Memo* memo1 = m.Aviso(QStringLiteral("ppMemo1"), 136, y2 + 10);
    Label* semValor2 = m.SemValor(2, y2);
    m.Par(QStringLiteral("Numero2"), 0, y2 + 20, 26, 50, QStringLiteral("Nº"), "NUMERO_CARTA_FRETE");
    m.Par(QStringLiteral("Tomador2"), 0, y2 + 25, 26, 100, QStringLiteral("Cliente:"), "TOMADOR_NOME");
    m.Par(QStringLiteral("Subcontratado2"), 0, y2 + 30, 26, 100, QStringLiteral("Contratado:"), "SUBCONTRATADO_NOME");
    m.Rotulo(QStringLiteral("ppLblMercadoria2"), 0, y2 + 36, 110,
             QStringLiteral("M E R C A D O R I A    T R A N S P O R T A D A "), 8, true);
    m.Par(QStringLiteral("Produto2"), 0, y2 + 41, 26, 80, QStringLiteral("Produto:"), "PRODUTO");
    m.Par(QStringLiteral("ValorCarga2"), 0, y2 + 46, 26, 30, QStringLiteral("Valor:"), "VALOR_CARGA", fmt);
    m.Par(QStringLiteral("Coleta2"), 0, y2 + 51, 26, 80, QStringLiteral("Coleta:"), "REMETENTE_CIDADE");
    m.Par(QStringLiteral("Entrega2"), 0, y2 + 56, 26, 80, QStringLiteral("Entrega:"), "DESTINATARIO_CIDADE");
    m.Par(QStringLiteral("Documentos2"), 0, y2 + 61, 26, 90, QStringLiteral("Notas:"), "DOCUMENTOS");
    struct Linha {
        const char *nome, *rotulo, *campo;
    };
    const Linha deducoes[] = {
        {"Total", "Valor do Frete", "TOTAL_SUBCONTRATACAO"},  {"Irrf", "(-) Imp Renda na Fonte", "VALOR_IRRF"},
        {"Seguro", "(-) Seguro", "VALOR_SEGURO"},              {"Inss", "(-) INSS", "VALOR_INSS"},
        {"Sest", "(-) SEST/SENAT", "VALOR_SISTSENAT"},        {"Pedagio", "(-) Pedagio", "VALOR_PEDAGIO"},
        {"Adiantamento", "(-) Adiantamento", "SUBCONTRATADO_ADIANTAMENTO"}, {"Outros", "(-) Outros", "OUTROS_DESCONTOS"},
        {"Saldo", "Saldo a Receber", "SALDO_RECEBER"},
    };
    double y = y2 + 36;
    for (const Linha& l : deducoes) {
        DataText* v = m.Par(QString::fromLatin1(l.nome) + QStringLiteral("2"), 120, y, 40, 34, QString::fromUtf8(l.rotulo), l.campo, fmt);
        v->TextAlignment = Alignment::Right;
        y += 5;
    }
    m.Corte(2 * kParte - 2);

    // 3. The driver's copy with the freight composition.
    const double y3 = 2 * kParte;
    cabecalhos.push_back(m.Emitente(2, y3));
    Label* titulo3 = m.Rotulo(QStringLiteral("ppLabel218"), 126, y3, 68, QStringLiteral("MOTORISTA"), 10, true);
    Memo* memo2 = m.Aviso(QStringLiteral("ppMemo2"), 136, y3 + 10);
    Label* semValor3 = m.SemValor(3, y3);
    m.Par(QStringLiteral("Numero3"), 0, y3 + 20, 26, 50, QStringLiteral("Nº"), "NUMERO_CARTA_FRETE");
    m.Par(QStringLiteral("Motorista3"), 0, y3 + 25, 26, 70, QStringLiteral("Motorista:"), "MOTORISTA_NOME");
    // Each vehicle takes 26 mm: the plate 16, its UF 8 and a gap of 2. The second begins at 52
    // with its UF at 68.
    for (int v = 0; v < 4; ++v) {
        const QString n = QString::number(v + 1);
        // The temporary string lives to the end of the statement, and Campo has copied the text
        // into a QString by then.
        m.Campo(QStringLiteral("ppDBPlaca3_") + n, ("PLACA_" + n.toStdString()).c_str(), 26 + v * 26, y3 + 30, 16);
        m.Campo(QStringLiteral("ppDBUfPlaca3_") + n, ("UF_PLACA_" + n.toStdString()).c_str(), 42 + v * 26, y3 + 30, 8);
    }
    m.Rotulo(QStringLiteral("ppLblVeiculos3"), 0, y3 + 30, 26, QStringLiteral("Veículos:"), 7, true);
    // An empty campo marks a line with no column, printed as a caption and a rule to fill in by
    // hand.
    const Linha composicao[] = {
        {"Combinado", "Frete Combinando R$", "VALOR_SUBCONTRATACAO"}, {"PesoChegada", "Peso Chegada", "QUANTIDADE_ENTREGUE"},
        {"Tolerancia", "Tolerância %", "PERCENTUAL_TOLERANCIA"},      {"Quebras", "Descontar Quebras", "TIPO_TOLERANCIA"},
        {"Diferenca", "Diferença", ""},
    };
    // Matched to composicao by position, so a line added or moved there needs the same change
    // here.
    const QString formatos[] = {fmt, QStringLiteral("#,0.000"), QStringLiteral("#,0.00##"), QString(), QString()};
    y = y3 + 40;
    for (size_t i = 0; i < std::size(composicao); ++i) {
        const Linha& l = composicao[i];
        if (*l.campo)
            m.Par(QString::fromLatin1(l.nome) + QStringLiteral("3"), 0, y, 40, 40, QString::fromUtf8(l.rotulo), l.campo, formatos[i]);
        else
            m.Rotulo(QStringLiteral("ppLbl") + QString::fromLatin1(l.nome) + QStringLiteral("3"), 0, y, 90,
                     QString::fromUtf8(l.rotulo) + QStringLiteral(" ______________________"), 7, true);
        y += 5;
    }
    m.Par(QStringLiteral("Viagem3"), 100, y3 + 40, 26, 30, QStringLiteral("Viagem:"), "SEQUENCIAL_VIAGEM");
    m.Par(QStringLiteral("Chave3"), 0, y3 + 70, 26, 100, QStringLiteral("Chave CT-e:"), "CHAVE_ACESSO");

    // Set once for the whole report, not for each letter. Bringing the marks to the front comes
    // after the other items exist, because they lie over fields of their part.
    for (Label* s : {semValor1, semValor2, semValor3}) {
        s->Enabled = opcoes.semValor;
        b->BringToFront(s);
    }
    // The texts by the letter's CIOT and the header by its carrier, for each letter.
    DataPipeline* dados = &cartas;
    // Copied out because opcoes ends with this function, while the handler runs during printing.
    const auto retirar = opcoes.retirarCabecalho;
    // Sets texts and visibility anew for each letter, so none carries over from the letter before.
    b->BeforePrint = [=](Band&, bool&) {
        const QString ciot = Campo(*dados, "REGISTRO_CIOT").AsString().trimmed();
        const TextosCartaFrete t = TextosPorCiot(ciot);
        memo1->Lines = t.memo1;
        memo2->Lines = t.memo2;
        memo3->Lines = t.memo3;
        contrato->Caption = t.contrato;
        label278->Caption = t.label278;
        // Without the callback the header is kept. The question is put for each letter, since the
        // issuer is read from its own row.
        const bool tira = retirar && retirar(Campo(*dados, "EMITENTE_ID_ENTIDADE").AsFloat());
        const CabecalhoCartaFrete regra = RegraCabecalho(tira, !ciot.isEmpty());
        for (const Cabecalho& c : cabecalhos)
            for (Item* i : c.itens)
                i->Enabled = regra.cabecalho;
        for (Item* i : std::initializer_list<Item*>{titulo1, titulo3, label278})
            i->Enabled = regra.titulos;
        contrato->Enabled = regra.contrato;
    };
    // The logos are read once a report, when the first is shown; a logo that cannot be read
    // leaves them empty and the letter prints.
    Image* logos[] = {cabecalhos[0].logo, cabecalhos[1].logo, cabecalhos[2].logo};
    const auto logotipo = opcoes.logotipo;
    // The handler set above is saved and called first by the one that replaces it, because the
    // logo test needs the Enabled value it has just set.
    const auto regraCabecalho = b->BeforePrint;
    b->BeforePrint = [=](Band& banda, bool& imprime) {
        regraCabecalho(banda, imprime);
        // The first logo answers for all three: the rule shows or hides them together, and their
        // Tag is set together. If the first letter hides the header, the read waits for a letter
        // that shows it.
        if (!logos[0]->Enabled || logos[0]->Tag != 0)
            return;
        // Marked before the attempt, so a failed or missing logo is not asked for again at the
        // next letter.
        for (Image* i : logos)
            i->Tag = 1;
        try {
            std::unique_ptr<QImage> logo = logotipo ? logotipo() : nullptr;
            if (logo && !logo->isNull())
                for (Image* i : logos)
                    i->SetPicture(*logo);
        } catch (const Exception&) {
        }
    };
    return r;
}

} // namespace torka::edoc::frete
