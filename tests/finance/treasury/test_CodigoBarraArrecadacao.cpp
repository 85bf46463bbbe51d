// Collection bar codes of bills and tax guides: published digitable lines split and
// checked, the refusals, the value by its identifier and the due date by its segment.
#include "finance/treasury/CodigoBarraArrecadacao.h"

#include "core/U_Rotinas.h"

#include <gtest/gtest.h>

using namespace torka;
using namespace torka::treasury;

namespace {

std::array<QString, 4> blocosDe(QString linha)
{
    linha.remove(u' ').remove(u'-');
    return {linha.mid(0, 12), linha.mid(12, 12), linha.mid(24, 12), linha.mid(36, 12)};
}

// A code with its general digit put in place, for the cases about fields other
// than the digit (the digit rules themselves are checked on published lines).
QString comDigitoGeral(QString semDigito43)
{
    const int modulo = ModuloArrecadacao(semDigito43);
    return semDigito43.insert(3, QString::number(CalculaModulo(semDigito43, modulo)));
}

const QDate Emissao(2024, 1, 10);

struct LinhaPublicada {
    const char* nome;
    const char* linha;
    std::int64_t centavos;
};

// Digitable lines printed on real bills: an electricity bill (identifier 6,
// modulo 10) and a government guide (identifier 8, modulo 11).
const LinhaPublicada Publicadas[] = {
    {"energia", "83640000001-1 33120138000-2 81288462711-6 08013618155-1", 13312},
    {"orgao_governamental", "85890000460-9 52460179160-5 60759305086-5 83148300001-0", 4605246},
};

TEST(CodigoBarraArrecadacao, PublishedLinesGiveTheirBlocksValueAndNoDueDate)
{
    for (const LinhaPublicada& p : Publicadas) {
        SCOPED_TRACE(p.nome);
        const auto blocos = blocosDe(QString::fromLatin1(p.linha));
        const QString codigo = CodigoDosBlocos(blocos);
        ASSERT_EQ(codigo.size(), 44);

        const Decomposicao d = DecompoeCodBarFEBRABAN(codigo, Emissao);
        ASSERT_TRUE(d.ok) << d.mensagem.toStdString();
        EXPECT_EQ(d.dados.linhaDigitavelBloco1, blocos[0]);
        EXPECT_EQ(d.dados.linhaDigitavelBloco2, blocos[1]);
        EXPECT_EQ(d.dados.linhaDigitavelBloco3, blocos[2]);
        EXPECT_EQ(d.dados.linhaDigitavelBloco4, blocos[3]);
        EXPECT_EQ(d.dados.linhaDigitavel(), blocos[0] + blocos[1] + blocos[2] + blocos[3]);
        EXPECT_EQ(d.dados.Valor, Currency::fromCents(p.centavos));
        EXPECT_FALSE(d.dados.valorReferencia);
        EXPECT_FALSE(d.dados.DataVencimento.isValid());
        EXPECT_FALSE(CodBarPossuiVencimento(codigo, Emissao));

        // With the whole line typed in "Linha Digitável" mode every block passes.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ConfereBloco(blocos, i), ResultadoBloco::Completo);
    }
}

TEST(CodigoBarraArrecadacao, RefusesAWrongGeneralDigitAndALongCode)
{
    QString codigo = CodigoDosBlocos(blocosDe(QString::fromLatin1(Publicadas[0].linha)));
    QString errado = codigo;
    errado[3] = u'2';
    EXPECT_EQ(DecompoeCodBarFEBRABAN(errado, Emissao).mensagem, MsgDigitoGeral);

    EXPECT_EQ(DecompoeCodBarFEBRABAN(codigo + u'0', Emissao).mensagem, MsgQuantidadeDigitos);

    // A short code is not refused by its length: its check digit judges it.
    const Decomposicao curto = DecompoeCodBarFEBRABAN(codigo.left(40), Emissao);
    EXPECT_FALSE(curto.ok);
    EXPECT_EQ(curto.mensagem, MsgDigitoGeral);

    // A refusal gives nothing of the code.
    EXPECT_TRUE(DecompoeCodBarFEBRABAN(errado, Emissao).dados.codigoBarra.isEmpty());
}

TEST(CodigoBarraArrecadacao, RefusesAnyCharacterButTheDigits0To9)
{
    // Letters, blanks and the digits of other scripts, which Unicode counts as digits,
    // in the general digit's place and elsewhere: none is read as a digit nor as 0.
    const QString codigo = CodigoDosBlocos(blocosDe(QString::fromLatin1(Publicadas[1].linha)));
    const struct {
        const char* nome;
        int posicao;  // 1-based
        char16_t caractere;
    } casos[] = {
        {"letra", 10, u'A'},
        {"letra_no_digito_geral", 4, u'O'},
        {"arabe_indico", 20, u'\u0663'},
        {"arabe_indico_no_digito_geral", 4, u'\u0660'},
        {"largura_total", 30, u'\uFF15'},
        {"branco", 44, u' '},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QString errado = codigo;
        errado[c.posicao - 1] = QChar(c.caractere);
        const Decomposicao d = DecompoeCodBarFEBRABAN(errado, Emissao);
        EXPECT_FALSE(d.ok);
        EXPECT_EQ(d.mensagem, MsgNaoNumerico);

        // The same character typed in a block of the line.
        auto blocos = blocosDe(QString::fromLatin1(Publicadas[1].linha));
        const int bloco = (c.posicao - 1) / 11;
        blocos[bloco][(c.posicao - 1) % 11] = QChar(c.caractere);
        EXPECT_EQ(ConfereBloco(blocos, bloco), ResultadoBloco::NaoDigitos);
    }
}

TEST(CodigoBarraArrecadacao, ValueIdentifierOutside6To9IsRefused)
{
    EXPECT_EQ(ModuloArrecadacao(QStringLiteral("826")), 10);
    EXPECT_EQ(ModuloArrecadacao(QStringLiteral("827")), 10);
    EXPECT_EQ(ModuloArrecadacao(QStringLiteral("828")), 11);
    EXPECT_EQ(ModuloArrecadacao(QStringLiteral("829")), 11);
    // Codes whose digits fit modulo 11 (and, for the blocks, modulo 10 as well) with an
    // identifier the layout does not define.
    for (char identificador : {'0', '1', '2', '3', '4', '5'}) {
        SCOPED_TRACE(identificador);
        QString codigo = QStringLiteral("82") + QLatin1Char(identificador) + QStringLiteral("00000000123") +
                         QStringLiteral("0001") + QString(25, u'0');
        EXPECT_EQ(ModuloArrecadacao(codigo), 0);
        for (int modulo : {11, 10}) {
            const QString comDigito = QString(codigo).insert(3, QString::number(CalculaModulo(codigo, modulo)));
            const Decomposicao d = DecompoeCodBarFEBRABAN(comDigito, Emissao);
            EXPECT_FALSE(d.ok);
            EXPECT_EQ(d.mensagem, MsgIdentificadorValor);

            std::array<QString, 4> blocos;
            for (int i = 0; i < 4; ++i) {
                const QString b = comDigito.mid(i * 11, 11);
                blocos[i] = b + QString::number(CalculaModulo(b, modulo));
            }
            EXPECT_EQ(ConfereBloco(blocos, 0), ResultadoBloco::Identificador);
            EXPECT_EQ(ConfereBloco(blocos, 2), ResultadoBloco::Identificador);
        }
    }
}

TEST(CodigoBarraArrecadacao, ValueIsMoneyOnlyWhenTheIdentifierSaysSo)
{
    // positions 5-15: eight zeros and 123
    const struct {
        char identificador;
        bool dinheiro;
    } casos[] = {{'6', true}, {'8', true}, {'7', false}, {'9', false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.identificador);
        const QString codigo = comDigitoGeral(QStringLiteral("82") + QLatin1Char(c.identificador) +
                                              QStringLiteral("00000000123") +
                                              QStringLiteral("0001") + QString(25, u'0'));
        const Decomposicao d = DecompoeCodBarFEBRABAN(codigo, Emissao);
        ASSERT_TRUE(d.ok);
        if (c.dinheiro) {
            EXPECT_EQ(d.dados.Valor, Currency::fromCents(123));
            EXPECT_FALSE(d.dados.valorReferencia);
        } else {
            EXPECT_EQ(d.dados.Valor, Currency());
            EXPECT_TRUE(d.dados.valorReferencia);
            EXPECT_EQ(d.dados.quantidadeReferencia, 123);
        }
    }
}

TEST(CodigoBarraArrecadacao, ModulusFollowsTheIdentifierForEveryDigit)
{
    // The same 43 digits with identifiers 6 and 8 take different general digits and
    // block digits, each by its own modulus.
    const QString corpo = QStringLiteral("00000010000") + QStringLiteral("0001") + QString(25, u'7');
    for (const QString& inicio : {QStringLiteral("826"), QStringLiteral("828")}) {
        SCOPED_TRACE(inicio.toStdString());
        const QString codigo = comDigitoGeral(inicio + corpo);
        const int modulo = inicio.endsWith(u'6') ? 10 : 11;
        const Decomposicao d = DecompoeCodBarFEBRABAN(codigo, Emissao);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.dados.linhaDigitavelBloco3.right(1).toInt(),
                  CalculaModulo(codigo.mid(22, 11), modulo));
    }
}

TEST(CodigoBarraArrecadacao, DueDateByTheSegmentsPlaceAndOnlyWhenItIsARealDateAfterIssue)
{
    const auto codigoCom = [](char segmento, int posicao, const QString& oito) {
        QString corpo = QStringLiteral("8") + QLatin1Char(segmento) + QStringLiteral("6") +
                        QStringLiteral("00000001000") + QString(29, u'0');
        corpo.replace(posicao - 2, 8, oito);  // 1-based position, without digit 4
        return comDigitoGeral(corpo);
    };
    const struct {
        const char* nome;
        char segmento;
        int posicao;
        const char* oito;
        QDate esperado;
    } casos[] = {
        {"segmento_3_em_20", '3', 20, "20240215", QDate(2024, 2, 15)},
        {"segmento_6_em_24", '6', 24, "20240215", QDate(2024, 2, 15)},
        {"segmento_6_nao_le_20", '6', 20, "20240215", QDate()},
        {"antes_da_emissao", '3', 20, "20231231", QDate()},
        {"nao_e_data", '3', 20, "20241301", QDate()},
        {"zeros", '3', 20, "00000000", QDate()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString codigo = codigoCom(c.segmento, c.posicao, QString::fromLatin1(c.oito));
        const Decomposicao d = DecompoeCodBarFEBRABAN(codigo, Emissao);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.dados.DataVencimento, c.esperado);
        EXPECT_EQ(CodBarPossuiVencimento(codigo, Emissao), c.esperado.isValid());
    }
    // Without the payable's issue date no due date is taken.
    EXPECT_FALSE(VencimentoCodBar(codigoCom('3', 20, QStringLiteral("20240215")), QDate()).isValid());
}

TEST(CodigoBarraArrecadacao, BlockChecksInTheOrderTheUserMeetsThem)
{
    const auto certo = blocosDe(QString::fromLatin1(Publicadas[1].linha));
    std::array<QString, 4> b = {QString(), certo[1], QString(), QString()};
    EXPECT_EQ(ConfereBloco(b, 0), ResultadoBloco::Vazio);
    EXPECT_EQ(ConfereBloco(b, 1), ResultadoBloco::SemBloco1);

    b = {certo[0], certo[1].left(11), QString(), QString()};
    EXPECT_EQ(ConfereBloco(b, 0), ResultadoBloco::Conferido);
    EXPECT_EQ(ConfereBloco(b, 1), ResultadoBloco::Tamanho);

    b[1] = certo[1];
    b[1][11] = b[1][11] == u'9' ? u'0' : QChar(b[1][11].unicode() + 1);
    EXPECT_EQ(ConfereBloco(b, 1), ResultadoBloco::Digito);

    EXPECT_EQ(ConfereBloco(certo, 3), ResultadoBloco::Completo);
    EXPECT_EQ(CodigoDosBlocos(certo).size(), 44);
}

}  // namespace
