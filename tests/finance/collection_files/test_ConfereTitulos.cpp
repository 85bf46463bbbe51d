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

// Takes day, month, year, the reverse of QDate's order, so a date reads here as it does in the
// messages: dia(28, 2, 2024) is reported as 28/02/2024.
DateTime dia(int d, int m, int a)
{
    return DateTime::fromQDate(QDate(a, m, d));
}

// Each case spoils one field of an otherwise sound batch and expects GerarRemessa to refuse it
// with that title and field named, leaving no file on disk. A last run with a batch that must be
// accepted shows that the refusals come from the spoiled fields and not from the batch.
TEST(ConfereTitulos, IncompleteOrImplausibleTitlesWriteNoFile)
{
    // GetItem counts from 0 and the messages from 1, so a change to GetItem(1) is reported as
    // "Título 2". Two kinds of message differ from the usual form: a repeated number leaves out
    // the "(Nosso Número ...)" part, and a title of another account names no field but sets both
    // accounts side by side. The repeated case writes 014000000000000101 against title 1's
    // 14000000000000101, so it also needs leading zeros to be ignored.
    const struct {
        const char* caso;
        // Changes the loaded batch in place, so it has to run after the titles are there and
        // before GerarRemessa.
        std::function<void(TgbCobranca&)> muda;
        // The start of the expected message, in UTF-8. The 2200 case stops after "07/10/1997 a ",
        // which leaves the upper end of the accepted range out of the comparison.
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
    // Every case runs in both layouts, because the refusal and its wording must not depend on the
    // file format chosen.
    for (TLayoutArquivo layout : {TLayoutArquivo::laCNAB240, TLayoutArquivo::laCNAB400}) {
        for (const auto& caso : casos) {
            // A new directory for each case, so a file left by one case cannot be mistaken for the
            // output of the next. QTemporaryDir deletes it when it goes out of scope.
            QTemporaryDir dir;
            // The batch is rebuilt each time too; a change made by one muda would otherwise still
            // be there for the next case and could be refused first.
            TgbCobranca c;
            remessa(c, QStringLiteral("titulos_104.json"), dir.filePath(QStringLiteral("caixa.rem")));
            c.LayoutArquivo = layout;
            caso.muda(c);
            // mensagemDe gives the text of the refusal, or an empty string when the call goes
            // through. An accepted batch therefore fails the prefix check below, since none of the
            // expected texts is empty.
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
    // Title 2 now has agency 01234 where the file's account has 1234. The account comparison must
    // treat them as equal, unlike the 654321 case above, which is really another account.
    c.Titulos.GetItem(1).Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("01234");
    EXPECT_TRUE(c.GerarRemessa());
}

// Among many titles the refusal names the first title whose number an earlier one had, and
// that earlier one; titles left to the bank's numbering (empty or zero) repeat freely.
TEST(ConfereTitulos, ARepeatedNumberNamesTheFirstRepeatAndTheTitleBefore)
{
    // The numbers are compared without punctuation, leading zeros or letter case: "00AB-12" and
    // "ab12" both come to AB12, and 0123456789012 equals 123456789012. A letter outside ASCII
    // still counts: "1\xAA" is not the same as "1A", so title 5 is reported and not title 4. The
    // message quotes the number as it was typed, not in its reduced form. "12\xB7" "3" is split in
    // two because a hex escape would otherwise take the 3 as a further digit.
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
        // The batch already holds two titles, so the first entry becomes title 3. In the third
        // case the numbers end in 101, 102, 103, 102, 101: title 4 repeats title 2 and title 5
        // repeats title 1, and title 4 is reported because it comes first. The strings are read as
        // Latin-1, so the single byte B7 is the same character that the expected message spells as
        // C2 B7 in UTF-8.
        for (const char* numero : caso.numeros)
            c.Titulos.GetItem(c.Titulos.Add(c.Titulos.GetItem(0))).NossoNumero = QString::fromLatin1(numero);
        const QString mensagem = mensagemDe([&] { c.GerarRemessa(); });
        // Compared whole, not by prefix, so an empty mensagem really demands that nothing was
        // refused.
        EXPECT_EQ(mensagem, QString::fromUtf8(caso.mensagem)) << caso.caso;
        // Ties the two outcomes together: the file exists exactly when there was no message.
        EXPECT_EQ(QFileInfo::exists(c.NomeArquivo), mensagem.isEmpty()) << caso.caso;
    }
}

// The slip's checks: the same title fields, but an address may be left out.
TEST(ConfereTitulos, SlipsNeedNoAddressButAPlausibleOne)
{
    TgbTituloList lista;
    titulosDe(QStringLiteral("titulos_104.json"), lista);
    // A reference into the list, so the edits below pile up on the same title. The CEP cleared in
    // the first step stays empty to the end.
    TgbTitulo& t = lista.GetItem(0);
    t.Sacado.Endereco.Estado = QString();
    t.Sacado.Endereco.CEP = QString();
    // The last argument tells the two uses apart: false checks for a slip, where the address is
    // optional, and true for a remittance, where a missing UF is refused.
    EXPECT_TRUE(mensagemDe([&] { ConfereTitulo(t, QStringLiteral("Título"), false); }).isEmpty());
    t.Sacado.Endereco.Estado = QStringLiteral("XX");
    EXPECT_EQ(mensagemDe([&] { ConfereTitulo(t, QStringLiteral("Título"), false); }),
              QStringLiteral("Título (Nosso Número 14000000000000101), campo Sacado.Endereco.Estado: \"XX\" não é uma UF"));
    // A lower-case UF passes. A payer of type tiOutro may also have no document number, whereas an
    // empty one is refused for a payer that should have a CNPJ.
    t.Sacado.Endereco.Estado = QStringLiteral("sp");
    t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
    t.Sacado.NumeroCPFCGC = QString();
    EXPECT_TRUE(mensagemDe([&] { ConfereTitulo(t, QStringLiteral("Título"), false); }).isEmpty());
    EXPECT_EQ(DigitosCEP(QStringLiteral("01310-100")), QStringLiteral("01310100"));
    // Seven digits give an empty result; the number is not padded to eight.
    EXPECT_EQ(DigitosCEP(QStringLiteral("0131010")), QString());
}

// An Itaú title of carteira 109 with the members the checks read.
std::unique_ptr<TgbTitulo> tituloItau()
{
    // The keys are the paths of the members they fill. Both document numbers have correct check
    // digits and the value is 87,00, which the limit cases below are built around. The payer's
    // address is left out, so the title passes as a slip but needs a UF before it can be checked
    // for a remittance.
    return TituloDeJson(R"({
        "Cedente.ContaBancaria.Banco.Codigo": "341", "Cedente.ContaBancaria.CodigoAgencia": "6077",
        "Cedente.ContaBancaria.NumeroConta": "21985", "Cedente.ContaBancaria.DigitoConta": "2",
        "Carteira": "109", "NossoNumero": "00003601", "ValorDocumento": "87,00",
        "DataVencimento": "05/03/2018", "Cedente.Nome": "Frigorífico Boa Carne",
        "Cedente.TipoInscricao": "tiPessoaJuridica", "Cedente.NumeroCPFCGC": "11.222.333/0001-81",
        "Sacado.Nome": "Açougue São João", "Sacado.TipoInscricao": "tiPessoaFisica",
        "Sacado.NumeroCPFCGC": "529.982.247-25"})");
}

TEST(ConfereTitulos, ValuesABankWouldTakeWronglyAreRefusedWithTheirField)
{
    // Digits mean 0 to 9 here. The Arabic-Indic and full-width digits are digits to Unicode, and
    // so to QChar::isDigit, yet they must be refused. Discounts are measured against the 87,00 of
    // the title: 87,01 is one cent too many.
    const struct {
        const char* caso;
        std::function<void(TgbTitulo&)> muda;
        const char* mensagem;  // after "Título (Nosso Número 00003601), campo "
    } casos[] = {
        {"dígito de conta de dois caracteres",
         [](TgbTitulo& t) { t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("12"); },
         "Cedente.ContaBancaria.DigitoConta: \"12\" não é um dígito de conta: um só algarismo de 0 a 9 ou letra"},
        {"dígito de conta árabe-índico",
         [](TgbTitulo& t) { t.Cedente.ContaBancaria.DigitoConta = QString(QChar(0x0662)); },
         "Cedente.ContaBancaria.DigitoConta: \"\u0662\" não é um dígito de conta"},
        {"CPF do pagador com dígito errado", [](TgbTitulo& t) { t.Sacado.NumeroCPFCGC = QStringLiteral("529.982.247-24"); },
         "Sacado.NumeroCPFCGC: o CPF \"529.982.247-24\" não confere com seus dígitos verificadores"},
        {"CPF de um algarismo repetido", [](TgbTitulo& t) { t.Sacado.NumeroCPFCGC = QStringLiteral("111.111.111-11"); },
         "Sacado.NumeroCPFCGC: o CPF \"111.111.111-11\" não confere"},
        {"CNPJ do pagador com dígito errado",
         [](TgbTitulo& t) {
             // The base payer is a person with a CPF, so the type is changed along with the
             // number; the message then speaks of a CNPJ. The sound number ends in 81, and 80
             // spoils the last check digit.
             t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
             t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000180");
         },
         "Sacado.NumeroCPFCGC: o CNPJ \"11222333000180\" não confere com seus dígitos verificadores"},
        {"CNPJ alfanumérico do pagador",
         [](TgbTitulo& t) {
             // The letters are reported as such, before any question of check digits arises.
             t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
             t.Sacado.NumeroCPFCGC = QStringLiteral("12.ABC.345/01DE-35");
         },
         "Sacado.NumeroCPFCGC: \"12.ABC.345/01DE-35\" tem caracteres que não são algarismos de 0 a 9"},
        {"CPF em algarismos de largura total",
         [](TgbTitulo& t) { t.Sacado.NumeroCPFCGC = QStringLiteral("\uFF15\uFF12\uFF19\uFF19\uFF18\uFF12\uFF12\uFF14\uFF17\uFF12\uFF15"); },
         "Sacado.NumeroCPFCGC: \"\uFF15"},
        {"documento longo demais", [](TgbTitulo& t) { t.Sacado.NumeroCPFCGC = QStringLiteral("1112223330001810"); },
         "Sacado.NumeroCPFCGC: \"1112223330001810\" tem algarismos demais para um CPF ou CNPJ"},
        {"CNPJ do beneficiário com dígito errado",
         [](TgbTitulo& t) { t.Cedente.NumeroCPFCGC = QStringLiteral("11.222.333/0001-82"); },
         "Cedente.NumeroCPFCGC: o CNPJ \"11.222.333/0001-82\" não confere com seus dígitos verificadores"},
        {"CNPJ do beneficiário com letras", [](TgbTitulo& t) { t.Cedente.NumeroCPFCGC = QStringLiteral("11222333OOO181"); },
         "Cedente.NumeroCPFCGC: \"11222333OOO181\" tem caracteres que não são algarismos de 0 a 9"},
        {"sem beneficiário", [](TgbTitulo& t) { t.Cedente.Nome = QStringLiteral("  "); },
         "Cedente.Nome: o título não tem beneficiário"},
        {"juros negativos", [](TgbTitulo& t) { t.ValorMoraJuros = Currency::fromCents(-29); },
         "ValorMoraJuros: o valor -0,29 é negativo"},
        {"despesa negativa", [](TgbTitulo& t) { t.ValorOutrasDespesas = Currency::fromCents(-100); },
         "ValorOutrasDespesas: o valor -1,00 é negativo"},
        {"desconto negativo", [](TgbTitulo& t) { t.ValorDesconto = Currency::fromCents(-1); },
         "ValorDesconto: o valor -0,01 é negativo"},
        {"desconto acima do valor", [](TgbTitulo& t) { t.ValorDesconto = Currency::fromCents(8701); },
         "ValorDesconto: o desconto (87,01) passa do valor do documento (87,00)"},
        {"abatimento acima do valor", [](TgbTitulo& t) { t.ValorAbatimento = Currency::fromCents(1000000); },
         "ValorAbatimento: o abatimento (10.000,00) passa do valor do documento (87,00)"},
        {"desconto/abatimento acima do valor", [](TgbTitulo& t) { t.DescontoAbatimento = Currency::fromCents(9000); },
         "DescontoAbatimento: o desconto/abatimento (90,00) passa do valor do documento (87,00)"},
        {"desconto e abatimento somados acima do valor",
         [](TgbTitulo& t) {
             // Each amount alone is below 87,00, but 50,00 + 37,01 = 87,01. The excess is reported
             // under ValorAbatimento, though both fields contribute to it.
             t.ValorDesconto = Currency::fromCents(5000);
             t.ValorAbatimento = Currency::fromCents(3701);
         },
         "ValorAbatimento: o desconto e o abatimento somados (87,01) passa do valor do documento (87,00)"},
    };
    for (const auto& caso : casos) {
        auto t = tituloItau();
        // Shows that the unchanged title passes, so the refusal below is due to muda. ASSERT
        // leaves the whole test on failure, since no later case would mean anything.
        ASSERT_TRUE(mensagemDe([&] { ConfereTitulo(*t, QStringLiteral("Título"), false); }).isEmpty());
        caso.muda(*t);
        const QString esperado = QStringLiteral("Título (Nosso Número 00003601), campo ") + QString::fromUtf8(caso.mensagem);
        // The slip check must come first: the address filled in for the remittance stays on the
        // title afterwards.
        for (bool paraRemessa : {false, true}) {
            if (paraRemessa) {
                // Without a UF the remittance check could complain of the address and not of the
                // field under test.
                t->Sacado.Endereco.Estado = QStringLiteral("SP");
                t->Sacado.Endereco.CEP = QStringLiteral("13010-000");
            }
            const QString mensagem = mensagemDe([&] { ConfereTitulo(*t, QStringLiteral("Título"), paraRemessa); });
            EXPECT_TRUE(mensagem.startsWith(esperado)) << caso.caso << ": " << mensagem.toStdString();
        }
    }
}

TEST(ConfereTitulos, SoundValuesInTheirUsualSpellingsPass)
{
    // The accepted side of the rules above. Zeros in front may pad a number to 15 positions, and a
    // CPF may have lost its own leading zero. A sound CNPJ passes even though the payer is still
    // marked as a person.
    const struct {
        const char* caso;
        std::function<void(TgbTitulo&)> muda;
    } casos[] = {
        {"dígito de conta X", [](TgbTitulo& t) { t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("X"); }},
        {"sem dígito de conta", [](TgbTitulo& t) { t.Cedente.ContaBancaria.DigitoConta = QString(); }},
        {"CPF sem máscara", [](TgbTitulo& t) { t.Sacado.NumeroCPFCGC = QStringLiteral("52998224725"); }},
        {"CPF com zeros à esquerda, em 15 posições", [](TgbTitulo& t) { t.Sacado.NumeroCPFCGC = QStringLiteral("000052998224725"); }},
        {"CPF que começa por zero guardado sem ele",
         [](TgbTitulo& t) { t.Sacado.NumeroCPFCGC = QStringLiteral("1234567890"); }},  // CPF 012.345.678-90
        {"CNPJ com zero à esquerda, em 15 posições",
         [](TgbTitulo& t) {
             t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
             // One padding zero before the 14 digits of the CNPJ. By contrast, the 16 digits of
             // 1112223330001810 are refused above as too many.
             t.Sacado.NumeroCPFCGC = QStringLiteral("011444777000161");
         }},
        {"CNPJ de pessoa de outro tipo", [](TgbTitulo& t) { t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181"); }},
        {"documento de outro tipo",
         [](TgbTitulo& t) {
             // For this type the number is free text: letters that are refused in a CPF or CNPJ
             // pass here.
             t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
             t.Sacado.NumeroCPFCGC = QStringLiteral("EX-998877");
         }},
        {"beneficiário sem documento", [](TgbTitulo& t) { t.Cedente.NumeroCPFCGC = QString(); }},
        {"desconto igual ao valor", [](TgbTitulo& t) { t.ValorDesconto = Currency::fromCents(8700); }},
        {"desconto e abatimento somando o valor",
         [](TgbTitulo& t) {
             // 50,00 + 37,00 is exactly 87,00: the limit itself is allowed, and one cent more is
             // the refused case above.
             t.ValorDesconto = Currency::fromCents(5000);
             t.ValorAbatimento = Currency::fromCents(3700);
         }},
        {"juros e valor cobrado acima do valor",
         [](TgbTitulo& t) {
             // The cap applies to what is taken off the title. Interest, and a charged amount of
             // 90,00 on a title of 87,00, are accepted.
             t.ValorMoraJuros = Currency::fromCents(29);
             t.ValorCobrado = Currency::fromCents(9000);
         }},
    };
    for (const auto& caso : casos) {
        auto t = tituloItau();
        caso.muda(*t);
        // Comparing with an empty string, and not just testing for one, makes a failure print the
        // unexpected refusal.
        EXPECT_EQ(mensagemDe([&] { ConfereTitulo(*t, QStringLiteral("Título"), false); }), QString()) << caso.caso;
    }
}

} // namespace
