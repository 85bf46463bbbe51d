#include "finance/receivables/receipts/RelatorioNotaPromissoria.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItems.h"
#include "platform/report/SubReport.h"
#include "platform/values/Extenso.h"

#include <QStringList>

namespace torka::receivables::receipts {

const char* const kSqlNotaPromissoria = R"SQL(SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO,
       T.NUMERO_TITULO, T.VALOR, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC CGC_EMPRESA,
       E.CIDADE || '/' || E.UF CIDADE_UF, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE,
       'RG: ' || C.INSCRICAO_ESTADUAL RG_CLIENTE,
       C.ENDERECO || ' ' || C.NUMERO || ' - ' || C.BAIRRO || ' - ' || C.CIDADE || '/' || C.UF ENDERECO_CLIENTE,
       E.CIDADE || '/' || E.UF || ', ' || TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO
  FROM TORKA_FIN.TITULO_RECEBER T, TORKA_FIN.CLIENTE C, TORKA_FIS.EMPRESA E
 WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE(+)
   AND T.CODIGO_EMPRESA = E.CODIGO_EMPRESA(+)
   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = 0)
 ORDER BY T.SEQUENCIAL_TITULO_RECEBER)SQL";

const char* const kSqlTitulosDaNota = R"SQL(SELECT O.NUMERO_TITULO, O.VALOR, R.VALOR_BRUTO VALOR_LIQUIDO
  FROM TORKA_FIN.ITEM_CONVERSAO_RECEBER D, TORKA_FIN.ITEM_CONVERSAO_RECEBER I, TORKA_FIN.TITULO_RECEBER O,
       TORKA_FIN.RECEBIMENTO_FATURA R
 WHERE D.SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_RECEBER
   AND I.SEQUENCIAL_CONVERSAO = D.SEQUENCIAL_CONVERSAO
   AND O.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM
   AND R.SEQUENCIAL_CONVERSAO = D.SEQUENCIAL_CONVERSAO
   AND R.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_RECEBER
 ORDER BY O.NUMERO_TITULO)SQL";

namespace {

const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

constexpr double kLargura = 190.1;   // printable width of the note's page
constexpr double kLinhaExtenso = 150;  // width of the lines in words

report::Label* rotulo(report::Band* banda, const char* nome, double x, double y, double w, const char* texto,
                      double fonte = 9, bool negrito = false)
{
    return banda->AddFixedLabel(QString::fromLatin1(nome), x, y, w, 5, QString::fromUtf8(texto), fonte, negrito);
}

report::DataText* campo(report::Band* banda, const char* campo, double x, double y, double w, double fonte = 9,
                        bool negrito = false, const char* formato = "")
{
    return banda->AddFixedField(QString::fromLatin1(campo), x, y, w, 5, fonte, negrito, QString::fromLatin1(formato));
}

void linhaPontilhada(report::Band* banda, const char* nome, double x, double y, double w)
{
    auto* s = banda->Add<report::Shape>(QString::fromLatin1(nome), x, y, w, 0.2);
    s->Kind = report::ShapeKind::HorizontalLine;
    s->Pen = report::LineStyle::Dot;
    s->PenWidth = 0.2;
}

} // namespace

QString DataPorExtenso(const QDate& data)
{
    return NumeroPorExtenso(data.day()) + QStringLiteral(" dia(s) do mês de ") +
           QString::fromUtf8(kMeses[data.month() - 1]) + QStringLiteral(" do ano de ") + NumeroPorExtenso(data.year());
}

std::pair<QString, QString> DuasLinhasComPreenchimento(const QString& frase, const report::FontSpec& fonte,
                                                       double largura, double largura2)
{
    if (largura2 <= 0)
        largura2 = largura;
    const QStringList palavras = frase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString primeira, segunda;
    qsizetype i = 0;
    for (; i < palavras.size(); ++i) {
        const QString tentativa = primeira.isEmpty() ? palavras[i] : primeira + QLatin1Char(' ') + palavras[i];
        if (!primeira.isEmpty() && report::TextWidth(fonte, tentativa, report::Unit::Millimeters) > largura)
            break;
        primeira = tentativa;
    }
    segunda = QStringList(palavras.mid(i)).join(QLatin1Char(' '));
    const auto preenche = [&](QString linha, double ate) {
        while (report::TextWidth(fonte, linha + QStringLiteral(" *"), report::Unit::Millimeters) <= ate)
            linha += QStringLiteral(" *");
        return linha;
    };
    return {preenche(primeira, largura), preenche(segunda, largura2)};
}

void MontaNotaPromissoria(report::Report& r, report::DataPipeline& notas, db::Query& dadosNotas, db::Query& titulos,
                          report::DataPipeline& dadosTitulos)
{
    r.Name = QStringLiteral("F_RRelatorioNotaPromissoria");
    r.Page.Paper = report::PaperSize::Custom;
    r.Page.CustomWidth = 210.1;
    r.Page.CustomHeight = 137.6;
    r.Page.LeftMargin = r.Page.TopMargin = r.Page.RightMargin = r.Page.BottomMargin = 10;
    r.Data = &notas;
    report::Band* nota = r.AddBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), 86);
    auto* moldura = nota->Add<report::Shape>(QStringLiteral("Moldura"), 0, 0, kLargura, 78);
    moldura->Kind = report::ShapeKind::Rectangle;
    moldura->PenWidth = 0.4;

    rotulo(nota, "lblVencimento", 110, 3, 20, "Vencimento");
    auto* vencimento = rotulo(nota, "Vencimento", 130, 3, 56, "", 9, true);
    rotulo(nota, "lblNumero", 4, 11, 8, "Nº", 11, true);
    campo(nota, "NUMERO_TITULO", 13, 11, 60, 11, true);
    auto* valor = campo(nota, "VALOR", 130, 11, 56, 11, true, "R$,0.00");
    valor->TextAlignment = report::Alignment::Right;

    rotulo(nota, "lblAos", 4, 20, 14, "Ao (s)");
    auto* data1 = rotulo(nota, "Linha1ExtensoData", 18, 20, kLinhaExtenso + 18, "");
    linhaPontilhada(nota, "pontoData1", 18, 25, kLinhaExtenso + 18);
    auto* data2 = rotulo(nota, "Linha2ExtensoData", 4, 27, 100, "");
    linhaPontilhada(nota, "pontoData2", 4, 32, 100);
    rotulo(nota, "lblPagarei", 106, 27, 82, "pagarei por esta única via de NOTA PROMISSÓRIA");

    rotulo(nota, "lblAo", 4, 35, 8, "ao");
    campo(nota, "RAZAO_SOCIAL_EMPRESA", 12, 35, 110, 9, true);
    rotulo(nota, "lblCnpjEmpresa", 124, 35, 18, "CPF/CNPJ");
    campo(nota, "CGC_EMPRESA", 142, 35, 44);

    rotulo(nota, "lblQuantia", 4, 42, 46, "ou à sua ordem, a quantia de");
    auto* valor1 = rotulo(nota, "Linha1ValorExtenso", 50, 42, 136, "");
    linhaPontilhada(nota, "pontoValor1", 50, 47, 136);
    auto* valor2 = rotulo(nota, "Linha2ValorExtenso", 4, 49, 182, "");
    linhaPontilhada(nota, "pontoValor2", 4, 54, 182);
    rotulo(nota, "lblMoeda", 4, 56, 62, "em moeda corrente deste país, pagável em ");
    campo(nota, "CIDADE_UF", 66, 56, 80);

    rotulo(nota, "lblEmitente", 4, 63, 18, "Emitente:");
    campo(nota, "RAZAO_SOCIAL_CLIENTE", 22, 63, 100, 9, true);
    rotulo(nota, "lblCnpjCliente", 4, 68, 18, "CPF/CNPJ:");
    campo(nota, "CGC_CLIENTE", 22, 68, 40);
    campo(nota, "RG_CLIENTE", 64, 68, 58);
    rotulo(nota, "lblEndereco", 4, 73, 18, "Endereço:");
    campo(nota, "ENDERECO_CLIENTE", 22, 73, 100, 8);
    auto* emissao = campo(nota, "DATA_EMISSAO", 120, 63, 68);
    emissao->TextAlignment = report::Alignment::Center;
    auto* assinatura = nota->Add<report::Shape>(QStringLiteral("Assinatura"), 128, 73, 56, 0.2);
    assinatura->Kind = report::ShapeKind::HorizontalLine;
    assinatura->PenWidth = 0.2;

    // The titles the note converted.
    auto* sub = nota->Add<report::SubReport>(QStringLiteral("SubTitulos"), 0, 80, kLargura, 6);
    report::Report& lista = sub->Child();
    lista.Data = &dadosTitulos;
    report::Band* cabecalho = lista.AddBand(report::BandKind::Title, QStringLiteral("GroupHeaderBand1"), 6);
    rotulo(cabecalho, "lblNumeroTitulo", 80, 0, 36, "Número Título", 8, true);
    rotulo(cabecalho, "lblValorTitulo", 118, 0, 30, "Valor Título", 8, true)->TextAlignment = report::Alignment::Right;
    rotulo(cabecalho, "lblValorLiquidado", 152, 0, 34, "Valor Liquidado", 8, true)->TextAlignment =
        report::Alignment::Right;
    report::Band* linha = lista.AddBand(report::BandKind::Detail, QStringLiteral("DetailBand2"), 5);
    auto* referente = rotulo(linha, "lblReferente", 4, 0, 74, "Nota Promissória referente ao(s) Título(s) :", 8);
    campo(linha, "NUMERO_TITULO", 80, 0, 36, 8);
    campo(linha, "VALOR", 118, 0, 30, 8, false, ",0.00")->TextAlignment = report::Alignment::Right;
    campo(linha, "VALOR_LIQUIDO", 152, 0, 34, 8, false, ",0.00")->TextAlignment = report::Alignment::Right;
    cabecalho->BeforePrint = [referente](report::Band&, bool&) { referente->Enabled = true; };
    linha->AfterPrint = [referente](report::Band&) { referente->Enabled = false; };

    nota->BeforePrint = [=, &dadosNotas, &titulos](report::Band&, bool&) {
        const double chave = dadosNotas.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
        titulos.Close();
        titulos.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(chave);
        titulos.Open();
        data1->Caption.clear();
        data2->Caption.clear();
        const db::Field& dia = dadosNotas.FieldByName(QStringLiteral("DATA_VENCIMENTO"));
        if (!dia.IsNull()) {
            const QDate d = dia.AsDateTime().toQDate();
            vencimento->Caption = QStringLiteral("%1 de %2 de %3")
                                      .arg(d.day(), 2, 10, QLatin1Char('0'))
                                      .arg(QString::fromUtf8(kMeses[d.month() - 1]))
                                      .arg(d.year());
            const auto [l1, l2] = DuasLinhasComPreenchimento(DataPorExtenso(d), data1->Font, data1->Width, data2->Width);
            data1->Caption = l1;
            data2->Caption = l2;
        }
        const Currency quantia = Currency::fromDouble(dadosNotas.FieldByName(QStringLiteral("VALOR")).AsFloat());
        const auto [v1, v2] = DuasLinhasComPreenchimento(ValorPorExtenso(quantia), valor1->Font, valor1->Width, valor2->Width);
        valor1->Caption = v1;
        valor2->Caption = v2;
    };
}

void ImprimeNotasPromissorias(const std::vector<double>& titulos)
{
    LimpaClausulaIn(0);
    for (double t : titulos)
        InsereClausulaIn(0, Variant(t));
    db::Query notas(QStringLiteral("Data_Base"));
    notas.SQL().SetText(QString::fromUtf8(kSqlNotaPromissoria));
    notas.Open();
    db::Query lista(QStringLiteral("Data_Base"));
    lista.SQL().SetText(QString::fromUtf8(kSqlTitulosDaNota));
    report::DatasetPipeline dadosNotas(notas);
    report::DatasetPipeline dadosLista(lista);
    report::Report relatorio;
    MontaNotaPromissoria(relatorio, dadosNotas, notas, lista, dadosLista);
    report::ShowPreview(relatorio);
}

} // namespace torka::receivables::receipts
