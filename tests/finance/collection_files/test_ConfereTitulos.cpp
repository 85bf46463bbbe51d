// Titles a bank would register wrongly, or a payer could not pay, are refused before
// any remittance is written, the message naming the title and the field.
#include "CobrancaTeste.h"

#include "finance/boletos/engine/gbConfereTitulo.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace torka;
using namespace torka::cobranca;
using namespace torka::cobranca::teste;

namespace {

DateTime dia(int d, int m, int a)
{
    return DateTime::fromQDate(QDate(a, m, d));
}

TEST(ConfereTitulos, IncompleteOrImplausibleTitlesWriteNoFile)
{
    const struct {
        const char* caso;
        std::function<void(TgbCobranca&)> muda;
        const char* mensagem;
    } casos[] = {
        {"valor zero", [](TgbCobranca& c) { c.Titulos.GetItem(1).ValorDocumento = Currency(); },
         "Título 2 (Nosso Número 14000000000000102), campo ValorDocumento: o valor do documento deve ser maior que zero"},
        {"sem pagador", [](TgbCobranca& c) { c.Titulos.GetItem(0).Sacado.Nome = QStringLiteral("  "); },
         "Título 1 (Nosso Número 14000000000000101), campo Sacado.Nome: o título não tem pagador"},
        {"CPF zerado", [](TgbCobranca& c) { c.Titulos.GetItem(0).Sacado.NumeroCPFCGC = QStringLiteral("00000000000"); },
         "Título 1 (Nosso Número 14000000000000101), campo Sacado.NumeroCPFCGC: o pagador não tem CPF"},
        {"CNPJ vazio", [](TgbCobranca& c) { c.Titulos.GetItem(1).Sacado.NumeroCPFCGC = QString(); },
         "Título 2 (Nosso Número 14000000000000102), campo Sacado.NumeroCPFCGC: o pagador não tem CNPJ"},
        {"sem vencimento", [](TgbCobranca& c) { c.Titulos.GetItem(0).DataVencimento = DateTime(); },
         "Título 1 (Nosso Número 14000000000000101), campo DataVencimento: o título não tem data de vencimento"},
        {"vencimento antes do documento", [](TgbCobranca& c) { c.Titulos.GetItem(0).DataVencimento = dia(28, 2, 2024); },
         "Título 1 (Nosso Número 14000000000000101), campo DataVencimento: o vencimento 28/02/2024 é anterior à data "
         "do documento 01/03/2024"},
        {"vencimento em 2200", [](TgbCobranca& c) { c.Titulos.GetItem(1).DataVencimento = dia(1, 1, 2200); },
         "Título 2 (Nosso Número 14000000000000102), campo DataVencimento: o vencimento 01/01/2200 está fora do "
         "intervalo que o banco aceita (07/10/1997 a "},
        {"UF por extenso", [](TgbCobranca& c) { c.Titulos.GetItem(0).Sacado.Endereco.Estado = QStringLiteral("SAO PAULO"); },
         "Título 1 (Nosso Número 14000000000000101), campo Sacado.Endereco.Estado: \"SAO PAULO\" não é uma UF"},
        {"sem UF", [](TgbCobranca& c) { c.Titulos.GetItem(0).Sacado.Endereco.Estado = QString(); },
         "Título 1 (Nosso Número 14000000000000101), campo Sacado.Endereco.Estado: o endereço do pagador não tem UF"},
        {"CEP de 13 dígitos", [](TgbCobranca& c) { c.Titulos.GetItem(1).Sacado.Endereco.CEP = QStringLiteral("2004002012345"); },
         "Título 2 (Nosso Número 14000000000000102), campo Sacado.Endereco.CEP: \"2004002012345\" não é um CEP de 8 dígitos"},
        {"CEP de 5 dígitos", [](TgbCobranca& c) { c.Titulos.GetItem(1).Sacado.Endereco.CEP = QStringLiteral("12345"); },
         "Título 2 (Nosso Número 14000000000000102), campo Sacado.Endereco.CEP: \"12345\" não é um CEP de 8 dígitos"},
        {"nosso número repetido",
         [](TgbCobranca& c) { c.Titulos.GetItem(1).NossoNumero = QStringLiteral("014000000000000101"); },
         "Título 2, campo NossoNumero: o nosso número 014000000000000101 já é o do título 1 deste arquivo"},
        {"outra conta", [](TgbCobranca& c) { c.Titulos.GetItem(1).Cedente.CodigoCedente = QStringLiteral("654321"); },
         "Título 2 (Nosso Número 14000000000000102) é da agência 1234, conta 12345, código do beneficiário 654321, "
         "não da conta do arquivo (agência 1234, conta 12345, código do beneficiário 123456)"},
    };
    for (TLayoutArquivo layout : {TLayoutArquivo::laCNAB240, TLayoutArquivo::laCNAB400}) {
        for (const auto& caso : casos) {
            QTemporaryDir dir;
            TgbCobranca c;
            remessa(c, QStringLiteral("titulos_104.json"), dir.filePath(QStringLiteral("caixa.rem")));
            c.LayoutArquivo = layout;
            caso.muda(c);
            const QString mensagem = mensagemDe([&] { c.GerarRemessa(); });
            EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8(caso.mensagem))) << caso.caso << ": " << mensagem.toStdString();
            EXPECT_FALSE(QFileInfo::exists(c.NomeArquivo)) << caso.caso;
        }
    }
    // The same titles unchanged are written; leading zeros and punctuation do not make
    // another number or account.
    QTemporaryDir dir;
    TgbCobranca c;
    remessa(c, QStringLiteral("titulos_104.json"), dir.filePath(QStringLiteral("caixa.rem")));
    c.Titulos.GetItem(1).Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("01234");
    EXPECT_TRUE(c.GerarRemessa());
}

// Among many titles the refusal names the first title whose number an earlier one had, and
// that earlier one; titles left to the bank's numbering (empty or zero) repeat freely.
TEST(ConfereTitulos, ARepeatedNumberNamesTheFirstRepeatAndTheTitleBefore)
{
    const struct {
        const char* caso;
        std::vector<const char*> numeros;  // of titles 3 onwards
        const char* mensagem;              // empty: written
    } casos[] = {
        {"todos diferentes", {"14000000000000103", "14000000000000104", "14000000000000105"}, ""},
        {"do banco", {"", "0", "000", ""}, ""},
        {"quarto repete o segundo, quinto o primeiro", {"14000000000000103", "14000000000000102", "14000000000000101"},
         "Título 4, campo NossoNumero: o nosso número 14000000000000102 já é o do título 2 deste arquivo"},
        {"repetido três vezes", {"14000000000000103", "1400-0000-0000-0010-3", "014000000000000103"},
         "Título 4, campo NossoNumero: o nosso número 1400-0000-0000-0010-3 já é o do título 3 deste arquivo"},
        // Short numbers, an ASCII spelling against one with other characters, twelve
        // against thirteen symbols.
        {"curtos, um com um ponto que não conta", {"123", "AB12", "12\xB7" "3"},
         "Título 5, campo NossoNumero: o nosso número 12\xC2\xB7" "3 já é o do título 3 deste arquivo"},
        {"minúsculas e zeros à esquerda", {"ab12", "123", "00AB-12"},
         "Título 5, campo NossoNumero: o nosso número 00AB-12 já é o do título 3 deste arquivo"},
        {"doze símbolos e um zero à esquerda", {"123456789012", "1234567890123", "0123456789012"},
         "Título 5, campo NossoNumero: o nosso número 0123456789012 já é o do título 3 deste arquivo"},
        {"uma letra que não é ASCII", {"1A", "1\xAA", "1a"},
         "Título 5, campo NossoNumero: o nosso número 1a já é o do título 3 deste arquivo"},
        {"treze e doze símbolos diferentes", {"1234567890123", "1234567890124", "123456789012", "234567890123"}, ""},
    };
    for (const auto& caso : casos) {
        QTemporaryDir dir;
        TgbCobranca c;
        remessa(c, QStringLiteral("titulos_104.json"), dir.filePath(QStringLiteral("caixa.rem")));
        for (const char* numero : caso.numeros)
            c.Titulos.GetItem(c.Titulos.Add(c.Titulos.GetItem(0))).NossoNumero = QString::fromLatin1(numero);
        const QString mensagem = mensagemDe([&] { c.GerarRemessa(); });
        EXPECT_EQ(mensagem, QString::fromUtf8(caso.mensagem)) << caso.caso;
        EXPECT_EQ(QFileInfo::exists(c.NomeArquivo), mensagem.isEmpty()) << caso.caso;
    }
}

// The slip's checks: the same title fields, but an address may be left out.
TEST(ConfereTitulos, SlipsNeedNoAddressButAPlausibleOne)
{
    TgbTituloList lista;
    titulosDe(QStringLiteral("titulos_104.json"), lista);
    TgbTitulo& t = lista.GetItem(0);
    t.Sacado.Endereco.Estado = QString();
    t.Sacado.Endereco.CEP = QString();
    EXPECT_TRUE(mensagemDe([&] { ConfereTitulo(t, QStringLiteral("Título"), false); }).isEmpty());
    t.Sacado.Endereco.Estado = QStringLiteral("XX");
    EXPECT_EQ(mensagemDe([&] { ConfereTitulo(t, QStringLiteral("Título"), false); }),
              QStringLiteral("Título (Nosso Número 14000000000000101), campo Sacado.Endereco.Estado: \"XX\" não é uma UF"));
    t.Sacado.Endereco.Estado = QStringLiteral("sp");
    t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
    t.Sacado.NumeroCPFCGC = QString();
    EXPECT_TRUE(mensagemDe([&] { ConfereTitulo(t, QStringLiteral("Título"), false); }).isEmpty());
    EXPECT_EQ(DigitosCEP(QStringLiteral("01310-100")), QStringLiteral("01310100"));
    EXPECT_EQ(DigitosCEP(QStringLiteral("0131010")), QString());
}

} // namespace
