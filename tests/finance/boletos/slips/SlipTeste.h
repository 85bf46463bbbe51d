// Titles and read-back helpers of the slip tests: a published Itaú and Caixa boleto as
// titles, the boxes of a prepared page by name, the words of a PDF page with their places.
#pragma once

#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/slips/gbPreencherBoleto.h"
#include "finance/boletos/slips/gbSaidaBoleto.h"
#include "platform/report/PdfTools.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/values/Exceptions.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace torka::boletos::teste {

// The Itaú boleto of the bank's own example (carteira 109), digitable line
// 34191.09008 00360.186076 72198.520008 1 74540000008700.
inline constexpr auto LinhaItau = u"34191.09008 00360.186076 72198.520008 1 74540000008700";
// A Caixa SIGCB boleto issued by the bank: 10496.21632 90000.200049 00008.912479 1 68820000015000.
inline constexpr auto LinhaCaixa = u"10496.21632 90000.200049 00008.912479 1 68820000015000";

inline void dadosComuns(TgbTitulo& t)
{
    t.NumeroDocumento = QStringLiteral("NF4512/1");
    t.DataDocumento = DateTime::fromDate(2016, 1, 10);
    t.Cedente.Nome = QStringLiteral("Frigorífico Boa Carne Ltda");
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Sacado.Nome = QStringLiteral("Açougue São João");
    t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Flores");
    t.Sacado.Endereco.Numero = QStringLiteral("120");
    t.Sacado.Endereco.Complemento = QStringLiteral("sala 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("Londrina");
    t.Sacado.Endereco.Estado = QStringLiteral("PR");
    t.Sacado.Endereco.CEP = QStringLiteral("86010000");
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento.")};
}

inline DateTime vencimentoDoFator(int fator)
{
    return DateTime::fromDate(1997, 10, 7) + fator;
}

inline std::unique_ptr<TgbTitulo> tituloItau()
{
    auto t = std::make_unique<TgbTitulo>();
    t->Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    t->Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("6077");
    t->Cedente.ContaBancaria.NumeroConta = QStringLiteral("21985");
    t->Carteira = QStringLiteral("109");
    t->NossoNumero = QStringLiteral("00003601");
    t->ValorDocumento = Currency::fromString(QStringLiteral("87,00"));
    t->DataVencimento = vencimentoDoFator(7454);
    dadosComuns(*t);
    return t;
}

inline std::unique_ptr<TgbTitulo> tituloCaixa()
{
    auto t = std::make_unique<TgbTitulo>();
    t->Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("104"));
    t->NossoNumero = QStringLiteral("24000000000089124");
    t->Cedente.CodigoCedente = QStringLiteral("621639");
    t->Cedente.DigitoCodigoCedente = QStringLiteral("0");
    t->ValorDocumento = Currency::fromString(QStringLiteral("150,00"));
    t->DataVencimento = vencimentoDoFator(6882);
    dadosComuns(*t);
    return t;
}

inline std::unique_ptr<TgbTitulo> tituloDoBanco(const char* banco)
{
    auto t = tituloItau();
    t->Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(banco));
    t->Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t->Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789");
    t->Cedente.ContaBancaria.PostoAgencia = QStringLiteral("62");
    t->Cedente.CodigoCedente = QStringLiteral("12345");
    t->DataJuliana = QStringLiteral("0825");
    t->Carteira = QStringLiteral("1");
    t->NossoNumero = QStringLiteral("123456");
    return t;
}

// The layout of the title, filled.
inline LayoutPreparado preenchido(TgbTitulo& t)
{
    const TLayoutBoleto layout = EscolherLayout(t);
    auto r = CriarLayout(layout);
    PreencherLayout(layout, t, *r);
    return r;
}

inline QString texto(const report::Report& r, const char* caixa)
{
    report::Item* i = r.FindItem(QString::fromLatin1(caixa));
    if (!i)
        return QStringLiteral("<sem a caixa %1>").arg(QString::fromLatin1(caixa));
    if (auto* l = dynamic_cast<report::Label*>(i))
        return l->Caption;
    if (auto* m = dynamic_cast<report::Memo*>(i))
        return m->Lines;
    return QString();
}

inline QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

inline QString executa(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of a PDF page and its box in points from the page's top left corner.
struct Palavra {
    QString texto;
    double x0, y0, x1, y1;
};

inline std::vector<Palavra> palavrasPdf(const QString& arquivo, int pagina = 1)
{
    std::vector<Palavra> r;
    for (const torka::testing::PdfWord& w : torka::testing::PdfWords(arquivo, pagina))
        r.push_back({w.Text, w.Left, w.Top, w.Right, w.Bottom});
    return r;
}

// Layout units (1/96 inch) to PDF points, and the place of a box on the page.
inline double pontos(double unidades)
{
    return unidades * 72.0 / 96.0;
}

// Each test gets a runtime folder of its own, so the slip PDFs that tests running side by side
// write and remove never show in one another's folder listings.
class SlipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime_.isValid());
        anterior_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        ui::Application::Instance();
    }
    void TearDown() override
    {
        if (anterior_.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", anterior_);
    }

private:
    QTemporaryDir runtime_;
    QByteArray anterior_;
};

} // namespace torka::boletos::teste
