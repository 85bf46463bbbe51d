// Cases of the layouts beyond the golden files: codes, refusals, the Caixa return's
// segments, and a round trip from titles to a remittance, a return built from it by
// the bank's positions, and back to the titles with their outcomes.
#include "CobrancaTeste.h"

#include <QTemporaryDir>

using namespace torka;
using namespace torka::cobranca;
using namespace torka::cobranca::teste;

namespace {

QStringList gera(TgbCobranca& c)
{
    QStringList r;
    EXPECT_TRUE(c.GerarRemessaBanco(r));
    return r;
}

TEST(Itau400, IndusvalWritesItsCodeAndTheFirst15CharactersOfItsName)
{
    TgbCobranca c;
    titulosDe(QStringLiteral("titulos_341.json"), c.Titulos);
    for (int i = 0; i < c.Titulos.Count(); ++i)
        c.Titulos.GetItem(i).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("653"));
    const QStringList r = gera(c);
    EXPECT_EQ(r[0].mid(76, 18), QStringLiteral("653BANCO INDUSVAL "));
    EXPECT_EQ(r[1].mid(139, 3), QStringLiteral("653"));
}

TEST(Itau400, OccurrencesWithoutACodeAndNumbersThatDoNotFitAreRefused)
{
    const struct {
        const char* caso;
        std::function<void(TgbTitulo&)> altera;
        const char* mensagem;
    } casos[] = {
        {"desconto", [](TgbTitulo& t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: NF 1234/1"},
        {"debito", [](TgbTitulo& t) { t.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta; },
         "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: NF 1234/1"},
        {"nosso numero", [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("912345678"); },
         "Registro de transação, campo NossoNumero (posições 63-70): o valor \"912345678\" não cabe em 8 posições"},
        {"valor", [](TgbTitulo& t) { t.ValorDocumento = Currency::fromInt(100'000'000'000LL); },
         "Registro de transação, campo ValorDocumento (posições 127-139): o valor \"10000000000000\" não cabe em 13 posições"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TgbCobranca c;
        titulosDe(QStringLiteral("titulos_341.json"), c.Titulos);
        caso.altera(c.Titulos.GetItem(0));
        QStringList r;
        EXPECT_EQ(mensagemDe([&] { c.GerarRemessaBanco(r); }), QString::fromUtf8(caso.mensagem));
    }
}

TEST(Itau400, ReturnYearsAndCodes)
{
    QStringList r = {QString(), QString(), QString()};
    QString h = QString(400, u' ');
    h.replace(0, 19, QStringLiteral("02RETORNO01COBRANCA")).replace(76, 3, QStringLiteral("341"));
    h.replace(94, 6, QStringLiteral("010169")).replace(108, 5, QStringLiteral("00001"));
    QString d = QString(400, u'0');
    d.replace(0, 1, QStringLiteral("1")).replace(108, 2, QStringLiteral("99")).replace(173, 2, QStringLiteral("  "));
    d.replace(295, 6, QStringLiteral("311270"));
    r = {h, d, QString(400, u'9')};
    TgbCobranca c;
    ASSERT_TRUE(LerRetornoItau400(QStringLiteral("341"), c, r));
    EXPECT_EQ(c.DataArquivo.toQDate(), QDate(2069, 1, 1));
    ASSERT_EQ(c.Titulos.Count(), 1);
    EXPECT_EQ(c.Titulos.GetItem(0).DataCredito.toQDate(), QDate(1970, 12, 31));
    EXPECT_EQ(c.Titulos.GetItem(0).TipoOcorrencia, TTipoOcorrencia::toRetornoOutrasOcorrencias);
    EXPECT_EQ(c.Titulos.GetItem(0).EspecieDocumento, TEspecieDocumento::edOutros);
    EXPECT_EQ(c.Titulos.GetItem(0).DataOcorrencia.days(), 0);  // zeros: no date
    // A title record in the last line: the trailer is missing, the file may be cut short.
    r = {h, QString(400, u' '), d};
    EXPECT_EQ(mensagemDe([&] { LerRetornoItau400(QStringLiteral("341"), c, r); }),
              QStringLiteral("Linha 3: o arquivo não termina com o trailer de arquivo (registro tipo 9): o arquivo está "
                             "incompleto e não foi lido"));
}

// SIGCB CNAB 240: the beneficiary's agency, digit and six-digit code (file header
// 53-64, batch header 34-39 and 54-65, segment P 18-29), no account and no check digit
// of agency and account.
TEST(Caixa240, BeneficiaryCodesAndDays)
{
    TgbCobranca c;
    titulosDe(QStringLiteral("titulos_104.json"), c.Titulos);
    c.LayoutArquivo = TLayoutArquivo::laCNAB240;
    TgbTitulo& t = c.Titulos.GetItem(0);
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("2");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("3");
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaAlterarNomeEnderecoSacado;
    t.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
    t.Cedente.TipoInscricao = TTipoInscricao::tiOutro;
    QStringList r = gera(c);
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[0].mid(52, 20), QStringLiteral("00002512345600000000"));
    EXPECT_EQ(r[1].mid(33, 6), QStringLiteral("123456"));
    EXPECT_EQ(r[1].mid(53, 13), QStringLiteral("0000251234560"));
    EXPECT_EQ(r[2].mid(17, 23), QStringLiteral("00002512345600000000000"));
    EXPECT_EQ(r[0].mid(17, 1), QStringLiteral("3"));
    EXPECT_EQ(r[2].mid(15, 2), QStringLiteral("31"));
    EXPECT_EQ(r[3].mid(17, 1), QStringLiteral("9"));
    EXPECT_EQ(r[0].mid(191, 20), QStringLiteral("REMESSA-PRODUCAO    "));  // not a test file
    EXPECT_EQ(r[6].mid(17, 6), QStringLiteral("000006"));
    EXPECT_EQ(r[7].mid(17, 12), QStringLiteral("000001000008"));

    t.DataProtesto = t.DataVencimento + 120;
    EXPECT_EQ(mensagemDe([&] { gera(c); }),
              QStringLiteral("O prazo de protesto de 120 dias do título (Nosso Número: 14000000000000101) não cabe no "
                             "arquivo remessa: no máximo 99 dias."));
    t.DataProtesto = t.DataVencimento;
    t.DataBaixa = t.DataVencimento + 1000;
    EXPECT_EQ(mensagemDe([&] { gera(c); }),
              QStringLiteral("O prazo de baixa de 1000 dias do título (Nosso Número: 14000000000000101) não cabe no "
                             "arquivo remessa: no máximo 999 dias."));
    t.DataBaixa = DateTime();
    r = gera(c);
    EXPECT_EQ(r[2].mid(220, 7), QStringLiteral("3002000"));
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaDebitarEmConta;
    EXPECT_EQ(mensagemDe([&] { gera(c); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 14000000000000101 / Seu número: 1234"));
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;
    c.Titulos.GetItem(1).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    EXPECT_EQ(mensagemDe([&] { gera(c); }),
              QStringLiteral("O título (Nosso Número: 14000000000000102) não pertence ao banco 104 (Caixa Econ. Federal)"));
}

TEST(Caixa400, OccurrenceCodesOfTheTitle)
{
    TgbCobranca c;
    titulosDe(QStringLiteral("titulos_104.json"), c.Titulos);
    c.NumeroArquivo = 12;
    const struct {
        TTipoOcorrencia o;
        const char* codigo;
    } casos[] = {{TTipoOcorrencia::toRemessaRegistrar, "01"},          {TTipoOcorrencia::toRemessaBaixar, "02"},
                 {TTipoOcorrencia::toRemessaConcederAbatimento, "03"}, {TTipoOcorrencia::toRemessaCancelarAbatimento, "04"},
                 {TTipoOcorrencia::toRemessaAlterarVencimento, "05"},  {TTipoOcorrencia::toRemessaAlterarNomeEnderecoSacado, "09"}};
    for (const auto& caso : casos) {
        c.Titulos.GetItem(0).TipoOcorrencia = caso.o;
        const QStringList r = gera(c);
        EXPECT_EQ(r[1].mid(108, 2), QString::fromLatin1(caso.codigo));
        EXPECT_EQ(r[0].mid(389, 5), QStringLiteral("00012"));
    }
    c.Titulos.GetItem(0).TipoOcorrencia = TTipoOcorrencia::toRemessaProtestar;
    EXPECT_EQ(mensagemDe([&] { gera(c); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 14000000000000101 / Seu número: 1234"));
}

// The beneficiary and the company's own reference where the SIGCB CNAB 400 detail has
// them: agency 18-21, beneficiary code 22-27, emission 28 and delivery 29, "00" at 30-31,
// "uso da empresa" 32-56, then modality and nosso número 57-73.
TEST(Caixa400, BeneficiaryEmissionAndCompanyReference)
{
    TgbCobranca c;
    titulosDe(QStringLiteral("titulos_104.json"), c.Titulos);
    TgbTitulo& t = c.Titulos.GetItem(0);
    t.SeuNumero = QStringLiteral("PEDIDO2024000123PARCELA01");  // 25 characters
    const struct {
        TEmissaoBoleto emissao;
        const char* codigos;
    } casos[] = {{TEmissaoBoleto::ebClienteEmite, "20"},
                 {TEmissaoBoleto::ebBancoEmite, "11"},
                 {TEmissaoBoleto::ebBancoReemite, "11"},
                 {TEmissaoBoleto::ebBancoNaoReemite, "11"}};
    for (const auto& caso : casos) {
        t.EmissaoBoleto = caso.emissao;
        const QStringList r = gera(c);
        EXPECT_EQ(r[0].mid(26, 20), QStringLiteral("1234123456          "));
        EXPECT_EQ(r[1].mid(17, 10), QStringLiteral("1234123456"));
        EXPECT_EQ(r[1].mid(27, 2), QString::fromLatin1(caso.codigos));
        EXPECT_EQ(r[1].mid(29, 2), QStringLiteral("00"));
        EXPECT_EQ(r[1].mid(31, 25), QStringLiteral("PEDIDO2024000123PARCELA01"));
        EXPECT_EQ(r[1].mid(56, 2), QStringLiteral("14"));
        EXPECT_EQ(r[1].mid(58, 15), QStringLiteral("000000000000101"));
        EXPECT_EQ(r[1].mid(110, 10), QStringLiteral("PEDIDO2024"));
    }
    // A beneficiary code longer than its six positions is refused, never cut.
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    EXPECT_FALSE(mensagemDe([&] { gera(c); }).isEmpty());
}

// The SIGCB CNAB 400 return: the occurrence at 109-110, the reason of a refusal at 80-82.
TEST(Caixa400, ReturnOccurrenceAndRefusalReason)
{
    QString h = QString(400, u' ');
    h.replace(0, 19, QStringLiteral("02RETORNO01COBRANCA")).replace(76, 3, QStringLiteral("104"));
    h.replace(389, 5, QStringLiteral("00001"));
    const struct {
        const char* ocorrencia;
        const char* motivo;
        TTipoOcorrencia tipo;
    } casos[] = {
        {"01", "000", TTipoOcorrencia::toRetornoRegistroConfirmado},
        {"99", "026", TTipoOcorrencia::toRetornoRegistroRecusado},
        {"21", "000", TTipoOcorrencia::toRetornoLiquidado},
        {"34", "000", TTipoOcorrencia::toRetornoOutrasOcorrencias},
    };
    for (const auto& caso : casos) {
        QString d = QString(400, u'0');
        d.replace(0, 1, u'1').replace(79, 3, QLatin1String(caso.motivo)).replace(108, 2, QLatin1String(caso.ocorrencia));
        TgbCobranca c;
        ASSERT_TRUE(LerRetornoCaixa(c, {h, d, QString(400, u'9')}));
        ASSERT_EQ(c.Titulos.Count(), 1);
        EXPECT_EQ(c.Titulos.GetItem(0).TipoOcorrencia, caso.tipo) << caso.ocorrencia;
        EXPECT_EQ(c.Titulos.GetItem(0).MotivoRejeicaoComando, QLatin1String(caso.motivo)) << caso.ocorrencia;
    }
}

// The return lines of a title, built from its remittance segments by the positions of
// the manual (segment P and Q fields moved to their places in T and U).
QStringList retornoDe(const QStringList& remessa, const char* ocorrencias[2], const char* creditos[2])
{
    QString header = remessa[0];
    header.replace(142, 1, u'2');
    QString lote = remessa[1];
    lote.replace(8, 3, QStringLiteral("T01"));
    QStringList r = {header, lote};
    for (int k = 0; k < 2; ++k) {
        const QString& p = remessa[2 + 2 * k];
        const QString& q = remessa[3 + 2 * k];
        QString t = QString(240, u' ');
        t.replace(0, 8, QStringLiteral("10400013")).replace(13, 1, u'T');
        t.replace(15, 2, QString::fromLatin1(ocorrencias[k]));
        t.replace(39, 17, p.mid(40, 17));   // nosso número
        t.replace(58, 11, p.mid(62, 11));   // seu número
        t.replace(73, 8, p.mid(77, 8));     // due date
        t.replace(81, 15, p.mid(85, 15));   // amount
        t.replace(132, 1, q.mid(17, 1));    // payer
        t.replace(133, 15, q.mid(18, 15));
        t.replace(148, 40, q.mid(33, 40));
        t.replace(198, 15, QString(15, u'0'));
        QString u = QString(240, u'0');
        u.replace(0, 8, QStringLiteral("10400013")).replace(13, 1, u'U');
        u.replace(137, 8, QStringLiteral("14032024"));
        u.replace(145, 8, QString::fromLatin1(creditos[k]));
        r << t << u;
    }
    r << remessa[remessa.size() - 2] << remessa.last();
    return r;
}

TEST(Caixa240, RoundTripFromTitlesToTheirOutcomes)
{
    QTemporaryDir dir;
    TgbCobranca c;
    remessa(c, QStringLiteral("titulos_104.json"), dir.filePath(QStringLiteral("r.rem")));
    c.LayoutArquivo = TLayoutArquivo::laCNAB240;
    const QStringList rem = gera(c);
    const char* ocorrencias[] = {"06", "02"};
    const char* creditos[] = {"15032024", "00000000"};
    const QStringList ret = retornoDe(rem, ocorrencias, creditos);
    QFile f(dir.filePath(QStringLiteral("r.ret")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ret.join(QStringLiteral("\n")).toLatin1());  // LF line ends
    f.close();

    TgbCobranca volta;
    volta.NomeArquivo = f.fileName();
    ASSERT_TRUE(volta.LerRetorno());
    ASSERT_EQ(volta.Titulos.Count(), 2);
    for (int k = 0; k < 2; ++k) {
        const TgbTitulo& ida = c.Titulos.GetItem(k);
        const TgbTitulo& t = volta.Titulos.GetItem(k);
        EXPECT_EQ(t.NossoNumero, ida.NossoNumero);
        EXPECT_EQ(t.SeuNumero.toLongLong(), ida.SeuNumero.toLongLong());
        EXPECT_EQ(t.DataVencimento, ida.DataVencimento);
        EXPECT_EQ(t.ValorDocumento, ida.ValorDocumento);
        EXPECT_EQ(t.Sacado.Nome, QString::fromLatin1(k == 0 ? "JOSE DA CONCEICAO" : "MERCADO BOM PRECO LTDA"));
        EXPECT_EQ(t.Sacado.TipoInscricao, ida.Sacado.TipoInscricao);
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("FRIGORIFICO BOI GORDO LTDA"));
    }
    EXPECT_EQ(volta.Titulos.GetItem(0).TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(volta.Titulos.GetItem(0).DataCredito.toQDate(), QDate(2024, 3, 15));
    EXPECT_EQ(volta.Titulos.GetItem(1).TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroConfirmado);
    EXPECT_EQ(volta.Titulos.GetItem(1).DataCredito.days(), 0);
    EXPECT_EQ(volta.NumeroArquivo, 7);
}

TEST(Caixa240, EveryTitleStartsEmpty)
{
    TgbCobranca c;
    titulosDe(QStringLiteral("titulos_104.json"), c.Titulos);
    c.LayoutArquivo = TLayoutArquivo::laCNAB240;
    const char* ocorrencias[] = {"06", "02"};
    const char* creditos[] = {"15032024", "00000000"};
    QStringList ret = retornoDe(gera(c), ocorrencias, creditos);
    // The second title has a T but no U; a U follows the first title's U on its own.
    QString orfao = ret[3];
    ret.removeAt(5);
    ret.insert(4, orfao);
    TgbCobranca volta;
    ASSERT_TRUE(LerRetornoCaixa(volta, ret));
    ASSERT_EQ(volta.Titulos.Count(), 2);
    EXPECT_EQ(volta.Titulos.GetItem(1).DataCredito.days(), 0);
    EXPECT_EQ(volta.Titulos.GetItem(1).DataOcorrencia.days(), 0);
    EXPECT_EQ(volta.Avisos, QStringList{QStringLiteral("Linha 5: segmento U sem o segmento T do título; ignorado")});
    // Lengths other than 240 and 400.
    EXPECT_EQ(mensagemDe([&] { LerRetornoCaixa(volta, {QString(250, u' ')}); }),
              QStringLiteral("Tamanho de registro inválido: 250"));
    EXPECT_EQ(volta.LayoutArquivo, TLayoutArquivo::laOutro);
    QStringList lote = ret;
    lote[1].replace(8, 3, QStringLiteral("R01"));
    EXPECT_EQ(mensagemDe([&] { LerRetornoCaixa(volta, lote); }), QStringLiteral("Este não é um lote de retorno de cobrança"));
}

TEST(Caixa, OneNossoNumeroInTheFilesAndTheBarCode)
{
    TgbCobranca c;
    titulosDe(QStringLiteral("titulos_104.json"), c.Titulos);
    TgbTitulo& t = c.Titulos.GetItem(0);
    // The free field carries the 17 positions in three pieces with the constants 1 and 4.
    const QString livre = t.CodigoBarra().Codigo.mid(19, 25);
    const QString doCodigo = livre.mid(7, 3) + livre.mid(11, 3) + livre.mid(15, 9);
    const QString nn = t.NossoNumero;
    EXPECT_EQ(doCodigo, nn.mid(2, 3) + nn.mid(5, 3) + nn.mid(8, 9));
    EXPECT_EQ(livre.mid(10, 1) + livre.mid(14, 1), nn.mid(0, 1) + nn.mid(1, 1));
    c.LayoutArquivo = TLayoutArquivo::laCNAB240;
    EXPECT_EQ(gera(c)[2].mid(40, 17), nn);
    c.LayoutArquivo = TLayoutArquivo::laCNAB400;
    EXPECT_EQ(gera(c)[1].mid(56, 17), nn);
    // A longer one is refused, as the bar code refuses it.
    t.NossoNumero = QStringLiteral("914000000000000101");
    EXPECT_FALSE(mensagemDe([&] { gera(c); }).isEmpty());
    EXPECT_FALSE(mensagemDe([&] { t.CodigoBarra(); }).isEmpty());
}

TEST(Retornos, HeaderAndTrailerOnlyYieldNoTitles)
{
    QString h = QString(400, u' ');
    h.replace(0, 19, QStringLiteral("02RETORNO01COBRANCA")).replace(76, 3, QStringLiteral("104"));
    h.replace(389, 5, QStringLiteral("00003"));
    TgbCobranca c;
    EXPECT_TRUE(LerRetornoCaixa(c, {h, QString(400, u'9')}));
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.NumeroArquivo, 3);
    h.replace(76, 3, QStringLiteral("341"));
    h.replace(108, 5, QStringLiteral("00004"));
    EXPECT_TRUE(LerRetornoItau400(QStringLiteral("341"), c, {h, QString(400, u'9')}));
    EXPECT_EQ(c.Titulos.Count(), 0);
    EXPECT_EQ(c.NumeroArquivo, 4);
    EXPECT_EQ(mensagemDe([&] { LerRetornoItau400(QStringLiteral("341"), c, {}); }),
              QStringLiteral("O retorno está vazio. Não há dados para processar"));
    EXPECT_EQ(mensagemDe([&] { LerRetornoCaixa(c, {}); }),
              QStringLiteral("O retorno está vazio. Não há dados para processar"));
}

// A damaged return: without its trailer it may have been cut short and is refused; a
// detail whose record type is damaged and a detail given twice are passed over with a
// notice naming the line, never dropped or taken twice in silence.
TEST(Retornos, DamagedFilesAreRefusedOrNoticedByLine)
{
    const struct {
        const char* arquivo;
        int tamanho;
        int primeiroDetalhe;  // index of the first detail line (a title's first record)
        int registrosPorTitulo;
        int tipo;  // index of the record type
    } retornos[] = {
        {"itau_341.ret", 400, 1, 1, 0},
        {"caixa_104_400.ret", 400, 1, 1, 0},
        {"caixa_104_240.ret", 240, 2, 2, 7},
    };
    RegistrarArquivosCobrancaBancos();
    for (const auto& r : retornos) {
        SCOPED_TRACE(r.arquivo);
        const QStringList linhas = QString::fromLatin1(conteudo(golden(QString::fromLatin1(r.arquivo))))
                                       .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        auto le = [](const QStringList& retorno, TgbCobranca& c) {
            c.Titulos.Clear();
            c.Avisos.clear();
            return c.LerRetornoBanco(retorno.first().size() == 240 ? retorno.first().left(3) : retorno.first().mid(76, 3),
                                     retorno);
        };
        TgbCobranca inteiro;
        ASSERT_TRUE(le(linhas, inteiro));
        const int titulos = inteiro.Titulos.Count();
        const int avisos = static_cast<int>(inteiro.Avisos.size());

        // Cut before the trailer(s): refused, naming the last line.
        QStringList cortado = linhas;
        cortado.removeLast();
        TgbCobranca c;
        const QString semTrailer = mensagemDe([&] { le(cortado, c); });
        EXPECT_TRUE(semTrailer.startsWith(QStringLiteral("Linha %1: o arquivo não termina com o trailer").arg(cortado.size())))
            << semTrailer.toStdString();

        // The record type of the first detail damaged: one title less, and a notice naming the line.
        QStringList danificado = linhas;
        danificado[r.primeiroDetalhe][r.tipo] = u'X';
        ASSERT_TRUE(le(danificado, c));
        EXPECT_EQ(c.Titulos.Count(), titulos - 1);
        EXPECT_TRUE(c.Avisos.join(u'\n').contains(QStringLiteral("Linha %1: registro de tipo \"X\", que não é um detalhe")
                                                      .arg(r.primeiroDetalhe + 1)))
            << c.Avisos.join(u'\n').toStdString();

        // The first title's records given twice (renumbered or not): taken once, with a notice.
        for (bool renumera : {false, true}) {
            QStringList duplicado = linhas;
            for (int k = r.registrosPorTitulo - 1; k >= 0; --k) {
                QString copia = linhas[r.primeiroDetalhe + k];
                if (renumera && r.tamanho == 400)
                    copia.replace(394, 6, QStringLiteral("999999"));
                if (renumera && r.tamanho == 240)
                    copia.replace(8, 5, QStringLiteral("99999"));
                duplicado.insert(r.primeiroDetalhe + r.registrosPorTitulo, copia);
            }
            ASSERT_TRUE(le(duplicado, c));
            EXPECT_EQ(c.Titulos.Count(), titulos);
            EXPECT_EQ(static_cast<int>(c.Avisos.size()), avisos + 1);
            EXPECT_TRUE(c.Avisos.join(u'\n').contains(
                QStringLiteral("Linha %1: o mesmo registro da linha %2 (detalhe em duplicidade); ignorado")
                    .arg(r.primeiroDetalhe + r.registrosPorTitulo + 1)
                    .arg(r.primeiroDetalhe + 1)))
                << c.Avisos.join(u'\n').toStdString();
        }
    }
}

// Itaú has no CNAB 240 collection remittance: asking for one is refused, not answered
// with a file of 400 positions.
TEST(Itau400, NoCnab240Remittance)
{
    TgbCobranca c;
    titulosDe(QStringLiteral("titulos_341.json"), c.Titulos);
    c.LayoutArquivo = TLayoutArquivo::laCNAB240;
    QStringList r;
    EXPECT_EQ(mensagemDe([&] { c.GerarRemessaBanco(r); }),
              QStringLiteral("O banco 341 - Banco Itaú S.A. só gera arquivo remessa de cobrança no layout CNAB 400"));
    EXPECT_TRUE(r.isEmpty());
}

} // namespace
