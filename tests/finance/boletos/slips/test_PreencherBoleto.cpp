// The content rules of the slips: what each box of a filled layout holds for a title.
#include "SlipTeste.h"

#include "platform/values/Format.h"

#include <QFile>

using namespace torka;
using namespace torka::boletos;
using namespace torka::boletos::teste;

namespace {

// The table pins down what EscolherLayout makes of the bank code and the registration flag. For
// 399 the flag decides: 0 gives TBoletoSemRegistro, 1 gives TBoleto. For 104 both values give
// TBoleto104, and 341 stays on TBoleto even with the flag at 0.
TEST_F(SlipTest, LayoutOfTheTitle)
{
    struct Caso {
        const char* banco;
        int registrada;
        TLayoutBoleto layout;
    };
    const Caso casos[] = {
        {"399", 0, TLayoutBoleto::TBoletoSemRegistro}, {"399", 1, TLayoutBoleto::TBoleto},
        {"104", 0, TLayoutBoleto::TBoleto104},         {"104", 1, TLayoutBoleto::TBoleto104},
        {"021", 1, TLayoutBoleto::TBoleto021},         {"341", 0, TLayoutBoleto::TBoleto},
    };
    for (const Caso& c : casos) {
        // A new title per row, so no bank or flag carries over from the row before, and the choice
        // has nothing but these two values set by the test to go by.
        TgbTitulo t;
        t.Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(c.banco));
        t.CobrancaRegistrada = c.registrada;
        EXPECT_EQ(EscolherLayout(t), c.layout) << c.banco << " " << c.registrada;
    }
}

// PreencherLayout must throw on a nosso número that is empty or all zeros, whichever of the four
// layouts it is given, and must do so before it writes txtNossoNumero3.
TEST_F(SlipTest, RefusedNossoNumeroStopsTheFillBeforeAnyBox)
{
    for (TLayoutBoleto layout : {TLayoutBoleto::TBoleto, TLayoutBoleto::TBoleto021, TLayoutBoleto::TBoleto104, TLayoutBoleto::TBoletoSemRegistro})
        for (const char* nn : {"000", "", "0"}) {
            auto t = tituloItau();
            t->NossoNumero = QString::fromLatin1(nn);
            // The layout is made here and filled through PreencherLayout directly, so it is still
            // at hand for a look at its boxes after the throw.
            auto r = CriarLayout(layout);
            // The message quotes the number just as it was stored: "000" ends in (000)! and an
            // empty one in ()!.
            EXPECT_EQ(mensagemDe([&] { PreencherLayout(layout, *t, *r); }),
                      QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(QString::fromLatin1(nn)));
            EXPECT_EQ(texto(*r, "txtNossoNumero3"), QString());
        }
}

// One registered title is followed through the bands: the same bank code, due date and digit line
// have to turn up in each part that shows them, and the payer's data comes out in capitals and
// masked.
TEST_F(SlipTest, PublishedItauTitleFillsEveryBand)
{
    auto t = tituloItau();
    t->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    const auto r = preenchido(*t);
    const QString linha = QString::fromUtf16(LinhaItau);
    EXPECT_EQ(texto(*r, "txtLinhaDigitavel3"), linha);
    // The expected heading is written with a fixed bank name that is then swapped for the one the
    // title's bank reports, so the check holds whatever spelling Nome() uses. The leading space
    // and the double space before the bank belong to the expected text.
    EXPECT_EQ(r->Title, QStringLiteral(" Cobrança - NF4512/1  BANCO ITAU S.A. - Sacado: Açougue São João").replace(
                            QStringLiteral("BANCO ITAU S.A."), t->Cedente.ContaBancaria.Banco.Nome()));
    for (const char* caixa : {"txtCodigoBancoEntrega", "txtCodigoBanco", "txtCodigoBanco2", "txtCodigoBanco3"})
        EXPECT_EQ(texto(*r, caixa), QStringLiteral("341-7")) << caixa;
    for (const char* caixa : {"txtDataVencimentoEntrega", "txtDataVencimento", "txtDataVencimento3"})
        EXPECT_EQ(texto(*r, caixa), FormatDateTime(QStringLiteral("dd/mm/yyyy"), t->DataVencimento)) << caixa;
    EXPECT_EQ(texto(*r, "txtValorDocumento3"), QStringLiteral("87,00"));
    EXPECT_EQ(texto(*r, "txtSacadoNome3"), QStringLiteral("AÇOUGUE SÃO JOÃO"));
    EXPECT_EQ(texto(*r, "txtSacadoCPFCGC3"), QStringLiteral("CNPJ: 11.222.333/0001-81"));
    // Street and number are joined by a comma, and the complement follows after three spaces. The
    // line below it parts CEP, district, city and state with four spaces each, and the CEP gains
    // its hyphen.
    EXPECT_EQ(texto(*r, "txtSacadoRuaNumeroComplemento3"), QStringLiteral("RUA DAS FLORES, 120   SALA 2"));
    EXPECT_EQ(texto(*r, "txtSacadoCEPBairroCidadeEstado3"), QStringLiteral("86010-000    CENTRO    LONDRINA    PR"));
    EXPECT_EQ(texto(*r, "lblLocalPagamento3"), QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"));
    // Itaú's logo replaces the name.
    EXPECT_EQ(texto(*r, "txtNomeBanco3"), QString());
    EXPECT_TRUE(r->FindItem<report::Image>(QStringLiteral("imgNomeBancoItau3"))->HasPicture());
    // The layout carries logo boxes for several banks, and those of the other banks must stay
    // without a picture, or two logos could print on one slip.
    EXPECT_FALSE(r->FindItem<report::Image>(QStringLiteral("imgNomeBancoSantander3"))->HasPicture());
    // The picture box is given the code the title itself works out, so the bars and the digit line
    // come from the same title data.
    EXPECT_EQ(r->FindItem<report::BarCode>(QStringLiteral("imgCodigoBarras3"))->Code, t->CodigoBarra().Codigo);
    EXPECT_EQ(texto(*r, "txtInstrucoes3"), QStringLiteral("Não receber após 30 dias do vencimento."));
}

// The order of the lines depends on the bank. With generated lines on, 341 puts protest, rebate,
// discount and interest before the title's own text, while 329 puts its own text first. With them
// off just the own text stays, and correspondent 320 adds three fiduciary lines after it.
TEST_F(SlipTest, InstructionLines)
{
    struct Caso {
        const char* banco;
        int geradas;
        const char* correspondente;
        QStringList esperadas;
    };
    const QString propria = QStringLiteral("Não receber após 30 dias do vencimento.");
    const QString abatimento = QStringLiteral("Conceder abatimento de R$ 5,00 para pagamento até %1");
    const QString protesto = QStringLiteral("Protestar em 20/05/2020");
    const QString desconto = QStringLiteral("Conceder desconto de R$ 1.234,50");
    const QString juros = QStringLiteral("Cobrar juros de R$ 0,30 por dia de atraso para pagamento a partir de 16/05/2020");
    auto t0 = tituloItau();
    // The due date is read from tituloItau but expected on titles made by tituloDoBanco, so the
    // two helpers must agree on it. Changing it in one of them breaks the rebate line here.
    const QString vencimento = FormatDateTime(QStringLiteral("dd/mm/yyyy"), t0->DataVencimento);
    const Caso casos[] = {
        {"341", 1, "", {protesto, abatimento.arg(vencimento), desconto, juros, propria}},
        {"329", 1, "", {propria, protesto, abatimento.arg(vencimento), desconto, juros}},
        {"341", 0, "", {propria}},
        {"341", 0, "320",
         {propria, QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a BOA CARNE"),
          QStringLiteral("BOA CARNE CNPJ: 12345678000195"), QStringLiteral("Av. Brasil, 10 - 86000000 Centro Londrina PR")}},
    };
    for (const Caso& c : casos) {
        auto t = tituloDoBanco(c.banco);
        // This switch alone decides whether the amounts and dates set below become lines. The rows
        // with 0 carry the same protest, rebate, discount and interest values and must print none
        // of them.
        t->GeraObsevacaoPadraoVariaveis = c.geradas;
        t->Cedente.ContaBancaria.BancoCorrespondente = QString::fromLatin1(c.correspondente);
        // The beneficiary's data is set in every row, though just the 320 row prints it; the other
        // rows show that it stays out of the instructions when there is no such correspondent. The
        // CEP goes into that line as stored, 86000000 without a hyphen.
        t->Cedente.RazaoSocial = QStringLiteral("BOA CARNE");
        t->Cedente.Endereco.Rua = QStringLiteral("Av. Brasil");
        t->Cedente.Endereco.Numero = QStringLiteral("10");
        t->Cedente.Endereco.CEP = QStringLiteral("86000000");
        t->Cedente.Endereco.Bairro = QStringLiteral("Centro");
        t->Cedente.Endereco.Cidade = QStringLiteral("Londrina");
        t->Cedente.Endereco.Estado = QStringLiteral("PR");
        t->DataProtesto = DateTime::fromDate(2020, 5, 20);
        // A discount of thousands, on a document worth more.
        t->ValorDocumento = Currency::fromString(QStringLiteral("2000"));
        t->ValorAbatimento = Currency::fromString(QStringLiteral("5"));
        // Amounts are read with a decimal comma and printed with two decimals and a dot for
        // thousands: 1234,5 becomes 1.234,50 and 0,3 becomes 0,30.
        t->ValorDesconto = Currency::fromString(QStringLiteral("1234,5"));
        t->ValorMoraJuros = Currency::fromString(QStringLiteral("0,3"));
        t->DataMoraJuros = DateTime::fromDate(2020, 5, 16);
        const auto r = preenchido(*t);
        // The three instruction boxes hold the same text, one instruction per line, joined by a
        // line feed with none at the end.
        for (const char* caixa : {"txtInstrucoes", "txtInstrucoes2", "txtInstrucoes3"})
            EXPECT_EQ(texto(*r, caixa), c.esperadas.join(u'\n')) << c.banco << " " << caixa;
        QStringList mensagem;
        // The same lines come back from the PDF road.
        const QString pdf = GerarPDF(*t, QStringLiteral("X"), QStringLiteral("A"), mensagem);
        // GerarPDF returns the path of the file it wrote. The test needs just the lines left in
        // mensagem, so the file is removed at once and does not pile up from row to row.
        QFile::remove(pdf);
        EXPECT_EQ(mensagem, c.esperadas) << c.banco;
    }
}

// Code, logo and name are checked together because a logo does not settle what happens to the
// name: 033, 748 and 094 show a logo and drop the name, 399 and 356 show a logo and keep it.
TEST_F(SlipTest, BankBoxesByBank)
{
    struct Caso {
        const char* banco;
        // A correspondent can change the digit printed after the bank's own code: 237 prints as
        // 237-2 with correspondent 229 but as 237-4 with 707.
        const char* correspondente;
        const char* codigoEntrega;
        const char* codigo;
        const char* logo3;  // compensation slip's logo box, empty: none
        bool nomeMantido;
    };
    const Caso casos[] = {
        {"033", "", "033-7", "033-7", "imgNomeBancoSantander3", false},
        {"399", "", "399-9", "399-9", "imgNomeBanco03", true},
        {"356", "", "356-5", "356-5", "imgNomeBancoReal3", true},
        {"748", "", "748-X", "748-X", "imgNomeBancoSicredi3", false},
        {"094", "", "094-1", "094-1", "imgNomeBancoFinaxis3", false},
        {"237", "229", "237-2", "237-2", "", true},
        {"237", "707", "237-4", "237-4", "", true},
        {"001", "", "001-9", "001-9", "", true},
    };
    for (const Caso& c : casos) {
        auto t = tituloDoBanco(c.banco);
        t->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
        t->ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
        t->Cedente.ContaBancaria.BancoCorrespondente = QString::fromLatin1(c.correspondente);
        const auto r = preenchido(*t);
        EXPECT_EQ(texto(*r, "txtCodigoBancoEntrega"), QString::fromLatin1(c.codigoEntrega)) << c.banco;
        for (const char* caixa : {"txtCodigoBanco", "txtCodigoBanco2", "txtCodigoBanco3"})
            EXPECT_EQ(texto(*r, caixa), QString::fromLatin1(c.codigo)) << c.banco << " " << caixa;
        // An empty logo3 means the row makes no claim about pictures, as for 237 and 001, where
        // the name box is what identifies the bank.
        if (*c.logo3)
            EXPECT_TRUE(r->FindItem<report::Image>(QString::fromLatin1(c.logo3))->HasPicture()) << c.banco;
        EXPECT_EQ(texto(*r, "txtNomeBanco3").isEmpty(), !c.nomeMantido) << c.banco;
    }
}

// For 707 and 224 the bank's name goes to the box of the delivery receipt, while txtNomeBanco is
// left blank.
TEST_F(SlipTest, DaycovalAndFibraPrintTheirBankInTheDeliveryReceipt)
{
    for (const char* banco : {"707", "224"}) {
        auto t = tituloDoBanco(banco);
        t->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
        const auto r = preenchido(*t);
        EXPECT_EQ(texto(*r, "txtNomeBancoEntrega"), t->Cedente.ContaBancaria.Banco.Nome()) << banco;
        // Without this check the comparison above would also pass if the bank's name and the box
        // were both empty.
        EXPECT_FALSE(texto(*r, "txtNomeBancoEntrega").isEmpty()) << banco;
        EXPECT_EQ(texto(*r, "txtNomeBanco"), QString()) << banco;
    }
}

TEST_F(SlipTest, SantanderAsaAndBancoDoBrasilBoxes)
{
    auto santander = tituloDoBanco("033");
    // The wallet is stored as a number but printed as letters for this bank: 101 comes out as RCR.
    santander->Carteira = QStringLiteral("101");
    santander->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    auto r = preenchido(*santander);
    EXPECT_EQ(texto(*r, "txtCarteira3"), QStringLiteral("RCR"));
    EXPECT_EQ(r->FindItem(QStringLiteral("txtNomeBancoEntrega"))->Font.Size, 15);
    EXPECT_FALSE(texto(*r, "txtNomeBancoEntrega").isEmpty());

    // The right-hand side runs while r still holds the layout of the title before, so the two
    // titles are filled on different layouts. The old one is let go when the new one is assigned.
    auto asa = tituloDoBanco("594");
    r = preenchido(*asa);
    // Bank 594 prints a short name of its own in larger type, and the name box of another part is
    // moved to Top 4. Size and place are part of the rule, so they are checked along with the
    // text.
    EXPECT_EQ(texto(*r, "txtNomeBanco3"), QStringLiteral("ASA"));
    EXPECT_EQ(r->FindItem(QStringLiteral("txtNomeBanco3"))->Font.Size, 19);
    EXPECT_EQ(r->FindItem(QStringLiteral("txtNomeBanco"))->Top, 4);

    auto bb = tituloDoBanco("001");
    r = preenchido(*bb);
    // For 001 the caption stands bare, without the bracketed advice that 341 and 756 add to it,
    // and the text in txtLocalPagamento3 is set at size 7.
    EXPECT_EQ(texto(*r, "lblLocalPagamento3"), QStringLiteral("Local de Pagamento"));
    EXPECT_EQ(r->FindItem(QStringLiteral("txtLocalPagamento3"))->Font.Size, 7);

    auto sicoob = tituloDoBanco("756");
    r = preenchido(*sicoob);
    // The space before the closing bracket is part of the text the slip prints, so tidying it here
    // would make the comparison fail.
    EXPECT_EQ(texto(*r, "lblLocalPagamento3"), QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência )"));
}

// The same title is filled with the flag at 0 and at 1. At 0 the wallet, the amounts and even the
// captions of deductions and additions are blank; at 1 they are all filled.
TEST_F(SlipTest, ItauUnregisteredEmptiesWalletAndValues)
{
    for (int registrada : {0, 1}) {
        auto t = tituloItau();
        t->CobrancaRegistrada = registrada;
        // Both amounts are set and not zero, so a blank box can be put down to the registration
        // rule and not to a zero value printing as nothing.
        t->DescontoAbatimento = Currency::fromString(QStringLiteral("2"));
        t->ValorCobrado = Currency::fromString(QStringLiteral("85"));
        const auto r = preenchido(*t);
        const bool vazio = registrada == 0;
        EXPECT_EQ(texto(*r, "txtCarteira3").isEmpty(), vazio);
        EXPECT_EQ(texto(*r, "txtValorDescontoAbatimento3").isEmpty(), vazio);
        EXPECT_EQ(texto(*r, "txtValorCobrado"), vazio ? QString() : QStringLiteral("85,00"));
        EXPECT_EQ(texto(*r, "lblOutrasDeducoes3").isEmpty(), vazio);
        EXPECT_EQ(texto(*r, "lblOutrosAcrescimos2").isEmpty(), vazio);
    }
}

TEST_F(SlipTest, PayerAndGuarantorDocuments)
{
    auto t = tituloItau();
    // With tiOutro the document is printed exactly as stored, with no CPF or CNPJ caption and no
    // mask, which suits numbers such as EX-998877.
    t->Sacado.TipoInscricao = TTipoInscricao::tiOutro;
    t->Sacado.NumeroCPFCGC = QStringLiteral("EX-998877");
    t->SacadoAvalista.Nome = QStringLiteral("José da Silva");
    t->SacadoAvalista.TipoInscricao = TTipoInscricao::tiPessoaFisica;
    t->SacadoAvalista.NumeroCPFCGC = QStringLiteral("12345678909");
    auto r = preenchido(*t);
    EXPECT_EQ(texto(*r, "txtSacadoCPFCGC"), QStringLiteral("EX-998877"));
    EXPECT_EQ(texto(*r, "txtSacadoAvalistaNome3"), QStringLiteral("JOSÉ DA SILVA"));
    // A guarantor's CPF prints as a CPF.
    EXPECT_EQ(texto(*r, "txtSacadoAvalistaCPFCGC3"), QStringLiteral("CPF: 123.456.789-09"));
    // TipoInscricao is left at tiPessoaFisica while the number grows to 14 digits. The slip must
    // still print a CNPJ, since the length of the number outweighs the stored kind.
    t->SacadoAvalista.NumeroCPFCGC = QStringLiteral("12345678000195");
    r = preenchido(*t);
    EXPECT_EQ(texto(*r, "txtSacadoAvalistaCPFCGC"), QStringLiteral("CNPJ: 12.345.678/0001-95"));
    // The guarantor's name decides whether the whole block shows: the number is still set, yet
    // both the caption and the document box must come out empty.
    t->SacadoAvalista.Nome.clear();
    r = preenchido(*t);
    EXPECT_EQ(texto(*r, "lblSacadoAvalista3"), QString());
    EXPECT_EQ(texto(*r, "txtSacadoAvalistaCPFCGC3"), QString());
}

// The name and the address share one area. With an address the name sits at Left 48, Top 63 and
// the address box is enabled; without one the name goes to Left 8, Top 71 and the address box is
// switched off.
TEST_F(SlipTest, BeneficiaryAddressMovesTheName)
{
    auto t = tituloItau();
    t->Cedente.EnderecoCedente = QStringLiteral("Rod. PR 445, km 3 - Londrina PR");
    auto r = preenchido(*t);
    EXPECT_EQ(r->FindItem(QStringLiteral("txtNomeCedente3"))->Left, 48);
    EXPECT_EQ(r->FindItem(QStringLiteral("txtNomeCedente3"))->Top, 63);
    EXPECT_TRUE(r->FindItem(QStringLiteral("txtEnderecoCedente3"))->Enabled);
    // The title is the same object with its address cleared, so the second fill must work out the
    // positions from the title's present state.
    t->Cedente.EnderecoCedente.clear();
    r = preenchido(*t);
    EXPECT_EQ(r->FindItem(QStringLiteral("txtNomeCedente"))->Left, 8);
    EXPECT_EQ(r->FindItem(QStringLiteral("txtNomeCedente"))->Top, 71);
    EXPECT_EQ(r->FindItem(QStringLiteral("lblNomeCedente2"))->Top, 59);
    EXPECT_FALSE(r->FindItem(QStringLiteral("txtEnderecoCedente"))->Enabled);
}

// The digit line and the old heading take turns at the top of the receipt. With "1" the line is
// enabled and filled, lblReciboPagador has its text and lblReciboSacado is off; with "0" each of
// these is reversed.
TEST_F(SlipTest, PayersReceiptHeading)
{
    for (const char* valor : {"1", "0"}) {
        auto t = tituloItau();
        t->Cedente.LinhaDigitavelRecibPagador = QString::fromLatin1(valor);
        const auto r = preenchido(*t);
        const bool linha = *valor == '1';
        EXPECT_EQ(r->FindItem(QStringLiteral("txtLinhaDigitavel"))->Enabled, linha);
        EXPECT_EQ(texto(*r, "txtLinhaDigitavel"), linha ? QString::fromUtf16(LinhaItau) : QString());
        EXPECT_EQ(r->FindItem(QStringLiteral("lblReciboSacado"))->Enabled, !linha);
        EXPECT_EQ(texto(*r, "lblReciboPagador"), linha ? QStringLiteral("Recibo Pagador") : QString());
    }
}

// The key is worked out during the fill and written back to the title, replacing whatever
// ChaveASBACE held. Two titles filled one after the other must each show their own key.
TEST_F(SlipTest, AsbaceBoxesShowTheKeyOfTheTitleBeingPrinted)
{
    auto primeiro = tituloDoBanco("021");
    primeiro->ChaveASBACE = QStringLiteral("chave de um título anterior");
    auto r = preenchido(*primeiro);
    const QString chave = primeiro->ChaveASBACE;
    // The text put in beforehand has 27 characters, so a length of 25 already proves that it was
    // replaced.
    EXPECT_EQ(chave.size(), 25);
    for (const char* caixa : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
        EXPECT_EQ(texto(*r, caixa), QStringLiteral("CHAVE ASBACE: ") + chave) << caixa;
    auto segundo = tituloDoBanco("021");
    // Both titles come from the same helper and differ in the nosso número alone, so a different
    // key shows that this number goes into it.
    segundo->NossoNumero = QStringLiteral("654321");
    r = preenchido(*segundo);
    EXPECT_NE(segundo->ChaveASBACE, chave);
    EXPECT_EQ(texto(*r, "txtChaveASBACE1"), QStringLiteral("CHAVE ASBACE: ") + segundo->ChaveASBACE);
    for (const char* caixa : {"txtCodigoBancoEntrega", "txtCodigoBanco", "txtCodigoBanco3"})
        EXPECT_EQ(texto(*r, caixa), QStringLiteral("021-") + segundo->Cedente.ContaBancaria.Banco.Digito());
    EXPECT_TRUE(r->FindItem<report::Image>(QStringLiteral("imgNomeBancoBanestes3"))->HasPicture());
}

// The address is given, but on this layout it shows in the payer's receipt and not in the
// compensation slip, where the name stays at Top 72 with the address box off.
TEST_F(SlipTest, AsbaceCompensationSlipNeverShowsTheAddress)
{
    auto t = tituloDoBanco("021");
    t->Cedente.EnderecoCedente = QStringLiteral("Rua A, 1");
    t->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("707");
    const auto r = preenchido(*t);
    EXPECT_TRUE(r->FindItem(QStringLiteral("txtEnderecoCedente"))->Enabled);
    EXPECT_FALSE(r->FindItem(QStringLiteral("txtEnderecoCedente3"))->Enabled);
    EXPECT_EQ(r->FindItem(QStringLiteral("txtNomeCedente3"))->Top, 72);
    // The correspondent's name is added after the beneficiary's in the second part, while the
    // receipt checked below keeps the beneficiary alone.
    EXPECT_EQ(texto(*r, "txtNomeCedente2"), QStringLiteral("FRIGORÍFICO BOA CARNE LTDA / BANCO DAYCOVAL S.A"));
    EXPECT_EQ(texto(*r, "txtNomeCedente"), QStringLiteral("FRIGORÍFICO BOA CARNE LTDA"));
}

TEST_F(SlipTest, CaixaSlip)
{
    auto t = tituloCaixa();
    // Switching the digit line off for the payer's receipt must not touch the other parts: boxes 3
    // and 4 still carry it.
    t->Cedente.LinhaDigitavelRecibPagador = QStringLiteral("0");
    t->Cedente.ContaBancaria.BoletoResponsabilidade = QStringLiteral("S");
    t->ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    const auto r = preenchido(*t);
    EXPECT_EQ(texto(*r, "txtLinhaDigitavel4"), QString::fromUtf16(LinhaCaixa));
    EXPECT_EQ(texto(*r, "txtLinhaDigitavel3"), QString::fromUtf16(LinhaCaixa));
    // The "S" set above brings the responsibility wording into both captions. They differ by one
    // full stop before the bracket, in the second part and not in the third, so the two strings
    // cannot be merged.
    EXPECT_EQ(texto(*r, "lblInstrucoes2"), QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)"));
    EXPECT_EQ(texto(*r, "lblInstrucoes3"), QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
    EXPECT_EQ(texto(*r, "lblLocalPagamento2"), QStringLiteral("Local de Pagamento"));
    EXPECT_EQ(texto(*r, "txtNomeBanco2"), QString());
    EXPECT_TRUE(r->FindItem<report::Image>(QStringLiteral("imgNomeBanco2"))->HasPicture());
    EXPECT_EQ(texto(*r, "txtEspecieMoeda3"), QStringLiteral("R$"));
}

// This layout blanks several boxes that the title has data for, and names the beneficiary together
// with its document in every part but the delivery receipt.
TEST_F(SlipTest, UnregisteredSlip)
{
    auto t = tituloDoBanco("399");
    t->CobrancaRegistrada = 0;
    t->Parcela = QStringLiteral("2/3");
    t->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
    t->Cedente.Endereco.Rua = QStringLiteral("Rua B, 20");
    t->Cedente.Endereco.Complemento = QStringLiteral("86000-000 PR");
    // Acceptance is set to yes so that the empty txtAceite3 below comes from the layout's rule and
    // not from a title with nothing to print.
    t->AceiteDocumento = TAceiteDocumento::adSim;
    const auto r = preenchido(*t);
    const QString nome = QStringLiteral("FRIGORÍFICO BOA CARNE LTDA");
    EXPECT_EQ(texto(*r, "txtNomeCedenteEntrega"), nome);
    for (const char* caixa : {"txtNomeCedente", "txtNomeCedente2", "txtNomeCedente3"})
        EXPECT_EQ(texto(*r, caixa), nome + QStringLiteral("      CNPJ: 12345678000195")) << caixa;
    for (const char* caixa : {"txtEspecieDocumento", "txtAceite3", "txtDataProcessamento", "txtCodigoBaixa3"})
        EXPECT_EQ(texto(*r, caixa), QString()) << caixa;
    // The processing date is blank in the payer's receipt but must still be printed in the
    // delivery receipt.
    EXPECT_FALSE(texto(*r, "txtDataProcessamentoEntrega").isEmpty());
    EXPECT_EQ(texto(*r, "txtParcela3"), QStringLiteral("2/3"));
    EXPECT_EQ(texto(*r, "txtEspecieMoedaEntrega"), QStringLiteral("REAL"));
    // The box prints just the street here, whatever its name suggests: the complement "86000-000
    // PR" set above does not appear in it.
    EXPECT_EQ(texto(*r, "txtCedenteRuaNumeroComplementoBairro"), QStringLiteral("Rua B, 20"));
    EXPECT_EQ(texto(*r, "txtNossoNumero3"), QStringLiteral("123456"));
    EXPECT_EQ(texto(*r, "txtAgenciaCodigoCedente3"), QStringLiteral("12345"));
    // This heading differs from that of the Itaú title: no leading space, and a dash between the
    // document number and the bank.
    EXPECT_EQ(r->Title, QStringLiteral("Cobrança - NF4512/1 - ") + t->Cedente.ContaBancaria.Banco.Nome() +
                            QStringLiteral(" - Sacado: Açougue São João"));
}

} // namespace

namespace {

// One title for each of the four layouts, with every optional band on.
std::vector<std::unique_ptr<TgbTitulo>> titulosDosQuatroLeiautes()
{
    std::vector<std::unique_ptr<TgbTitulo>> r;
    r.push_back(tituloItau());
    r.push_back(tituloDoBanco("021"));
    r.push_back(tituloCaixa());
    r.push_back(tituloDoBanco("399"));
    // Bank 399 reaches the unregistered layout just with the flag at 0; left at 1 it would give
    // TBoleto a second time and the fourth layout would go untested. back() is that title because
    // it was pushed last.
    r.back()->CobrancaRegistrada = 0;
    for (auto& t : r) {
        t->ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aSim;
        t->ImprimeFichaRegistro = TImprimeFichaRegistro::tSim;
    }
    return r;
}

// A default DateTime must come out as an empty box and not as a date in 1899. The year is looked
// for in every label, whatever its name, so a date that leaks into another text is found too.
TEST_F(SlipTest, UnsetDatesPrintBlankInEveryLayout)
{
    for (auto& t : titulosDosQuatroLeiautes()) {
        t->DataDocumento = DateTime();
        const auto r = preenchido(*t);
        const QString leiaute = NomeLayout(EscolherLayout(*t));
        int caixasDeData = 0;
        for (const auto& banda : r->Bands())
            for (const auto& item : banda->Items()) {
                // Bands also hold pictures and bar codes, which have no caption; for those the
                // cast gives null and the item is passed over.
                auto* l = dynamic_cast<report::Label*>(item.get());
                if (!l)
                    continue;
                EXPECT_FALSE(l->Caption.contains(QLatin1String("1899"))) << leiaute.toStdString() << " " << l->Name.toStdString();
                if (l->Name.startsWith(QLatin1String("txtDataDocumento"))) {
                    ++caixasDeData;
                    EXPECT_EQ(l->Caption, QString()) << leiaute.toStdString() << " " << l->Name.toStdString();
                }
            }
        // Exactly three document date boxes are expected in each layout. Without the count,
        // renaming a box would make the test pass while checking nothing.
        EXPECT_EQ(caixasDeData, 3) << leiaute.toStdString();
    }
}

// The number itself picks the mask: 11 digits give a CPF and 14 characters a CNPJ, even against
// the stored kind. The exception is tiOutro, which leaves the number bare. In the 15-position form
// the leading zero is dropped: 045997418000153 prints as 45.997.418/0001-53.
TEST_F(SlipTest, PayerDocumentMaskFollowsTheNumberOfDigits)
{
    struct Caso {
        TTipoInscricao tipo;
        const char* numero;
        const char* impresso;
    };
    // A title whose kind of registration was never set carries the model's default.
    const TTipoInscricao semTipo = TgbPessoa().TipoInscricao;
    const Caso casos[] = {
        {semTipo, "11444777000161", "CNPJ: 11.444.777/0001-61"},
        {semTipo, "12345678909", "CPF: 123.456.789-09"},
        {TTipoInscricao::tiPessoaJuridica, "12345678909", "CPF: 123.456.789-09"},
        {TTipoInscricao::tiPessoaFisica, "11.444.777/0001-61", "CNPJ: 11.444.777/0001-61"},
        {TTipoInscricao::tiOutro, "11444777000161", "11444777000161"},
        // The Receita Federal's alphanumeric CNPJ, stored bare, masked or in lower case.
        {TTipoInscricao::tiPessoaJuridica, "12ABC34501DE35", "CNPJ: 12.ABC.345/01DE-35"},
        {semTipo, "12ABC34501DE35", "CNPJ: 12.ABC.345/01DE-35"},
        {TTipoInscricao::tiPessoaJuridica, "12.abc.345/01de-35", "CNPJ: 12.ABC.345/01DE-35"},
        // A company's number in the bank's 15 positions, as the boleto run hands it over.
        {TTipoInscricao::tiPessoaJuridica, "045997418000153", "CNPJ: 45.997.418/0001-53"},
        {semTipo, "011444777000161", "CNPJ: 11.444.777/0001-61"},
    };
    // Ten numbers on four layouts make 40 fills. A title is used again for all its rows, so kind
    // and number must both be set each time or a row would inherit them from the last.
    for (auto& t : titulosDosQuatroLeiautes())
        for (const Caso& c : casos) {
            t->Sacado.TipoInscricao = c.tipo;
            t->Sacado.NumeroCPFCGC = QString::fromLatin1(c.numero);
            const auto r = preenchido(*t);
            for (const char* caixa : {"txtSacadoCPFCGC", "txtSacadoCPFCGC2", "txtSacadoCPFCGC3"})
                EXPECT_EQ(texto(*r, caixa), QString::fromLatin1(c.impresso))
                    << NomeLayout(EscolherLayout(*t)).toStdString() << " " << c.numero << " " << caixa;
        }
}

// The caption before the beneficiary's document follows its length, 11 digits for CPF and 14 for
// CNPJ, but unlike the payer's the number itself is printed without a mask.
TEST_F(SlipTest, BeneficiaryDocumentCaptionFollowsTheNumberOfDigits)
{
    struct Caso {
        const char* numero;
        const char* rotulo;
    };
    const Caso casos[] = {{"12345678909", "CPF: "}, {"12345678000195", "CNPJ: "}};
    for (const Caso& c : casos) {
        auto semRegistro = tituloDoBanco("399");
        semRegistro->CobrancaRegistrada = 0;
        auto correspondente637 = tituloDoBanco("237");
        // Banks 237 and 104 are given correspondent 637 to bring the document in after the name;
        // the unregistered layout does so without a correspondent. One expected text then serves
        // for all three.
        correspondente637->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("637");
        auto caixa = tituloCaixa();
        caixa->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("637");
        const QString esperado = QStringLiteral("FRIGORÍFICO BOA CARNE LTDA      ") + QLatin1String(c.rotulo) + QLatin1String(c.numero);
        // The list holds bare pointers; the titles stay owned by the three variables above, which
        // outlive the loop. Nome is set in mixed case on purpose, as the slip has to print it in
        // capitals.
        for (TgbTitulo* t : {semRegistro.get(), correspondente637.get(), caixa.get()}) {
            t->Cedente.Nome = QStringLiteral("Frigorífico Boa Carne Ltda");
            t->Cedente.NumeroCPFCGC = QString::fromLatin1(c.numero);
            const auto r = preenchido(*t);
            for (const char* caixaNome : {"txtNomeCedente", "txtNomeCedente2", "txtNomeCedente3"})
                EXPECT_EQ(texto(*r, caixaNome), esperado) << NomeLayout(EscolherLayout(*t)).toStdString() << " " << caixaNome;
        }
        // The fiduciary lines of correspondent 320 name the beneficiary's document the same way.
        auto fiduciario = tituloDoBanco("341");
        fiduciario->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("320");
        // The fiduciary line takes RazaoSocial, while the name boxes checked above take Nome, so
        // this title needs its own field set.
        fiduciario->Cedente.RazaoSocial = QStringLiteral("BOA CARNE");
        fiduciario->Cedente.NumeroCPFCGC = QString::fromLatin1(c.numero);
        const auto r = preenchido(*fiduciario);
        EXPECT_TRUE(texto(*r, "txtInstrucoes3").contains(QStringLiteral("BOA CARNE ") + QLatin1String(c.rotulo) + QLatin1String(c.numero)))
            << texto(*r, "txtInstrucoes3").toStdString();
    }
}

} // namespace

// The slip's one-bit bar code is, pixel for pixel and in its colour table, the whole drawing
// converted to black and white; a code with a non-digit too.
TEST(BarrasDoBoleto, OneBitPictureIsTheWholeDrawingConverted)
{
    // Two codes have the full 44 digits, two are short with an odd number of digits, and one ends
    // in a letter, so the two drawings are also compared on input that is no valid boleto code.
    for (const char* codigo : {"34191790010104351004791020150008291070026000", "0", "12345",
                               "00190000090123456780012345678901234567890123", "3419x"}) {
        SCOPED_TRACE(codigo);
        TgbCobCodBar cb;
        cb.Codigo = QString::fromLatin1(codigo);
        // The reference is the full drawing turned into one bit per pixel by a plain threshold. A
        // dithering mode would scatter dots along the edges and could not be matched by bars drawn
        // directly.
        const QImage esperada = cb.Imagem().convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
        const QImage obtida = BarrasUmBit(cb);
        EXPECT_EQ(obtida.format(), QImage::Format_Mono);
        // Comparing two images looks at the pixels they show, so two pictures with colours and
        // bits both swapped would count as equal. The colour table, resolution and offset are
        // therefore compared on their own.
        EXPECT_EQ(obtida.colorTable(), esperada.colorTable());
        EXPECT_EQ(obtida.dotsPerMeterX(), esperada.dotsPerMeterX());
        EXPECT_EQ(obtida.offset(), esperada.offset());
        EXPECT_EQ(obtida, esperada);
    }
}

namespace {

// The payer's name and address keep their accents in every part of every layout: the payer's
// receipt, the delivery slip and the compensation part read the same.
TEST_F(SlipTest, ThePayersAccentsAreKeptInEveryPart)
{
    for (const char* banco : {"001", "033", "104", "021", "237", "341", "399", "756"})
        for (int registrada : {0, 1}) {
            SCOPED_TRACE(std::string(banco) + " " + std::to_string(registrada));
            auto t = tituloDoBanco(banco);
            t->CobrancaRegistrada = registrada;
            t->Sacado.Nome = QStringLiteral("José da Silva");
            t->Sacado.Endereco.Rua = QStringLiteral("Rua Goiás");
            t->Sacado.Endereco.Bairro = QStringLiteral("Funcionários");
            t->Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
            // Declared before the try so that it can be read after it; a title that is refused
            // leaves it empty and goes straight on to the next pair.
            LayoutPreparado r;
            try {
                r = preenchido(*t);
            } catch (const torka::Exception&) {
                continue;  // a bank whose nosso número this title's is not
            }
            int partes = 0;
            for (const char* parte : {"", "2", "3", "Entrega"}) {
                // The box name is the field plus the suffix of the part, so "txtSacadoNome" with
                // "3" reads txtSacadoNome3. The joined string lives until texto returns.
                const auto caixa = [&](const char* nome) { return texto(*r, (std::string(nome) + parte).c_str()); };
                const QString nome = caixa("txtSacadoNome");
                // A text that begins with "<sem" stands for a box the layout does not have. Not
                // every layout has all four parts, so such a part is skipped and not counted.
                if (nome.startsWith(QLatin1String("<sem")))
                    continue;
                ++partes;
                EXPECT_EQ(nome, QStringLiteral("JOSÉ DA SILVA")) << parte;
                // The street is compared by its beginning, because number and complement follow in
                // the same box. A part may lack this box and still have the name, so each field is
                // tested for itself.
                if (const QString rua = caixa("txtSacadoRuaNumeroComplemento"); !rua.startsWith(QLatin1String("<sem")))
                    EXPECT_TRUE(rua.startsWith(QStringLiteral("RUA GOIÁS"))) << parte << ": " << rua.toStdString();
                if (const QString cep = caixa("txtSacadoCEPBairroCidadeEstado"); !cep.startsWith(QLatin1String("<sem")))
                    EXPECT_TRUE(cep.contains(QStringLiteral("FUNCIONÁRIOS")) && cep.contains(QStringLiteral("SÃO PAULO")))
                        << parte << ": " << cep.toStdString();
            }
            // At least two parts must have been read, or a change in the box names would turn
            // every part into a skip and the test would pass with no check made.
            EXPECT_GE(partes, 2);
        }
}

} // namespace

namespace {

// Every box of a slip is white and opaque, drawn in its band's order: a box drawn after another,
// starting above it and reaching into it, paints over the accents of its first line (the acute
// of "GOIÁS" under the payer's name). The boxes of a part go down the page in their drawing
// order, each one over the blank foot of the box above; none of the payer's lines is covered
// from above, in any part of any layout.
TEST_F(SlipTest, NoBoxCoversThePayersLines)
{
    for (TLayoutBoleto layout : {TLayoutBoleto::TBoleto, TLayoutBoleto::TBoleto021, TLayoutBoleto::TBoleto104,
                                 TLayoutBoleto::TBoletoSemRegistro}) {
        SCOPED_TRACE(static_cast<int>(layout));
        // Bank 399 serves both TBoleto and TBoletoSemRegistro, and the flag on the next line tells
        // them apart, in keeping with the choice EscolherLayout makes.
        auto t = tituloDoBanco(layout == TLayoutBoleto::TBoleto104 ? "104" : layout == TLayoutBoleto::TBoleto021 ? "021" : "399");
        t->CobrancaRegistrada = layout == TLayoutBoleto::TBoletoSemRegistro ? 0 : 1;
        t->Sacado.Endereco.Rua = QStringLiteral("Rua Goiás");
        auto r = CriarLayout(layout);
        try {
            PreencherLayout(layout, *t, *r);
        } catch (const torka::Exception&) {
            continue;
        }
        int vistas = 0;
        for (const auto& band : r->Bands()) {
            const auto& items = band->Items();
            for (size_t i = 0; i < items.size(); ++i) {
                const report::Item& under = *items[i];
                // The prefix also takes in the guarantor's boxes, whose names start with
                // txtSacadoAvalista; without a guarantor their text is empty and they drop out
                // below.
                if (!under.Name.startsWith(QLatin1String("txtSacado")) || !under.Enabled)
                    continue;
                const QString text = texto(*r, under.Name.toLatin1().constData());
                if (text.isEmpty())
                    continue;
                ++vistas;
                const QRectF area(under.Left, under.Top, under.Width, under.Height);
                // Starting at i + 1 looks just at boxes drawn later, since an earlier one cannot
                // paint over this one. Positions are compared within one band, as each band places
                // its own items.
                for (size_t j = i + 1; j < items.size(); ++j) {
                    const report::Item& over = *items[j];
                    // A later box that starts level with this one or lower is allowed. One that is
                    // disabled or transparent paints no white ground and cannot hide the accents.
                    if (!over.Enabled || over.Transparent || over.Top >= under.Top)
                        continue;
                    // Half a unit of overlap is let through so that touching edges do not count.
                    // For a line at Top 20, a box at Top 12 with Height 8 ends at 20 and passes;
                    // with Height 10 it covers 2 units and fails if they also share width.
                    const QRectF covered = area & QRectF(over.Left, over.Top, over.Width, over.Height);
                    EXPECT_FALSE(covered.height() > 0.5 && covered.width() > 0.5)
                        << under.Name.toStdString() << " (" << text.toStdString() << ") under " << over.Name.toStdString();
                }
            }
        }
        // Four filled lines at least must have been examined, so the test cannot pass on a layout
        // where the name filter found nothing.
        EXPECT_GE(vistas, 4);
    }
}

} // namespace
