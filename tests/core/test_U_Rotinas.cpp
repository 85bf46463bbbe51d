#include "core/U_Rotinas.h"
#include "platform/values/Exceptions.h"

#include "core/ImprimeQString.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace torka;

namespace {

struct CasoTexto {
    const char* entrada;
    int tamanho;
    const char* esperado;
};

} // namespace

TEST(TextoTest, RemocaoDeEspacos)
{
    EXPECT_EQ(RemoveEspacosEsquerda("   ab"), "ab");
    EXPECT_EQ(RemoveEspacosEsquerda("  a b  "), "a b  ");
    EXPECT_EQ(RemoveEspacosDireita("  a b  "), "  a b");
    EXPECT_EQ(RemoveEspacos("  a b  "), "a b");
    EXPECT_EQ(RemoveEspacos("    "), "");
    EXPECT_EQ(RemoveEspacos(""), "");
    // Only blanks are trimmed: a tab is part of the text, as the bank files expect.
    EXPECT_EQ(RemoveEspacos("\tx "), "\tx");
}

TEST(TextoTest, PreenchimentoNuncaCortaValorMaior)
{
    const CasoTexto zeros[] = {
        {"12", 5, "00012"},      {" 12", 5, "00012"},   {"123456", 5, "123456"},
        {"12345", 5, "12345"},   {"", 3, "000"},        {"12 ", 0, "12"},
        {"7", -2, "7"},          {"  1 2 ", 4, "01 2"},
    };
    for (const auto& c : zeros)
        EXPECT_EQ(ZerosEsquerda(QString::fromUtf8(c.entrada), c.tamanho), QString::fromUtf8(c.esperado))
            << c.entrada << " / " << c.tamanho;

    const CasoTexto blancos[] = {
        {"", 3, "   "}, {"ab", 4, "  ab"}, {" ab ", 4, "  ab"}, {"abcdef", 3, "abcdef"}, {"x", 1, "x"},
    };
    for (const auto& c : blancos)
        EXPECT_EQ(AlinhaDireita(QString::fromUtf8(c.entrada), c.tamanho), QString::fromUtf8(c.esperado))
            << c.entrada << " / " << c.tamanho;
}

TEST(TextoTest, Repeticoes)
{
    EXPECT_EQ(ReplicaCaractere(u'*', 3), "***");
    EXPECT_EQ(ReplicaCaractere(u'*', 0), "");
    EXPECT_EQ(ReplicaCaractere(u'*', -1), "");
    EXPECT_EQ(ReplicaTexto("ab", 3), "ababab");
    EXPECT_EQ(ReplicaTexto("ab", -3), "");
    EXPECT_EQ(Espacos(4), "    ");
    EXPECT_EQ(Espacos(0), "");
    EXPECT_EQ(Espacos(-5), "");
}

TEST(TextoTest, SomenteNumerosSubstituicaoEApagamento)
{
    EXPECT_EQ(SomenteNumeros("12.345.678/0001-95"), "12345678000195");
    EXPECT_EQ(SomenteNumeros(QString::fromUtf8("abc²³")), "");  // superscripts are not digits
    EXPECT_EQ(SubstituiCaractere("1.234.567", u'.', u','), "1,234,567");

    struct { const char* texto; int posicao, quantidade; const char* esperado; } casos[] = {
        {"abcdef", 2, 3, "aef"},  {"abcdef", 1, 1, "bcdef"}, {"abcdef", 5, 10, "abcd"},
        {"abcdef", 0, 2, "abcdef"}, {"abcdef", 7, 1, "abcdef"}, {"abcdef", 3, 0, "abcdef"},
        {"", 1, 1, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ApagaTexto(c.texto, c.posicao, c.quantidade), c.esperado)
            << c.texto << " " << c.posicao << " " << c.quantidade;
}

TEST(TextoTest, RemoveAcentosTabela)
{
    struct { const char* entrada; const char* esperado; } casos[] = {
        {"Ação", "Acao"},
        {"nº", "no"},
        {"", ""},
        {"São João D'Ávila", "Sao Joao D Avila"},
        {"àáâãäåæ ÀÁÂÃÄÅÆ", "aaaaaaa AAAAAAA"},
        {"èéêë ÈÉÊË ìíîï ÌÍÎÏ", "eeee EEEE iiii IIII"},
        {"òóôõöø ÒÓÔÕÖØ ùúû ÙÚÛ", "oooooo OOOOOO uuu UUU"},
        {"çÇñÑýÿÝŸ", "cCnNyyYY"},
        {"ß¢ÐƒŒœŠžŽ²³µ¥§°ª¦¡", "bcDfRSSzZ23uyooaaI"},
        {"\"'£¤©¬±¶¼½¾¿Þ÷þ”†‡", "                  "},
        // Kept as they are: ü Ü × ð and other scripts.
        {"üÜ×ð Ω ж 中", "üÜ×ð Ω ж 中"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RemoveAcentos(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
}

TEST(TextoTest, DuasMaiusculas)
{
    EXPECT_EQ(MaiusculasAZ(QString::fromUtf8("ação são paulo")), QString::fromUtf8("AçãO SãO PAULO"));
    EXPECT_EQ(MaiusculasTodas(QString::fromUtf8("ação são paulo")), QString::fromUtf8("AÇÃO SÃO PAULO"));
    EXPECT_EQ(MaiusculasAZ("abc-XYZ-123"), "ABC-XYZ-123");
}

TEST(TextoTest, MesExtensoLimites)
{
    EXPECT_EQ(MesExtenso(1), "Janeiro");
    EXPECT_EQ(MesExtenso(3), QString::fromUtf8("Março"));
    EXPECT_EQ(MesExtenso(12), "Dezembro");
    EXPECT_EQ(MesExtenso(0), "");
    EXPECT_EQ(MesExtenso(13), "");
    EXPECT_EQ(MesExtenso(-1), "");
}

TEST(TextoTest, FormataNumero)
{
    EXPECT_EQ(FormataNumero8("12.345-6"), "00123456");
    EXPECT_EQ(FormataNumero8("sem digitos"), "00000000");
    EXPECT_EQ(FormataNumero8(""), "00000000");
    EXPECT_EQ(FormataNumero8("123456789"), "123456789");      // never cut
    EXPECT_EQ(FormataNumero8("000000000012"), "00000012");    // read as a number
    EXPECT_EQ(FormataNumero15("1.234,56"), "000000000123456");
    EXPECT_EQ(FormataNumero15("R$"), "000000000000000");
    // Beyond 64 bits the number is still read whole.
    EXPECT_EQ(FormataNumero15("00123456789012345678901234"), "123456789012345678901234");
}

TEST(TextoTest, TextoParaValor)
{
    struct { const char* texto; double padrao; double esperado; } casos[] = {
        {"1.234,56", 0, 1234.56}, {"12", 0, 12},       {"-3,5", 0, -3.5},
        {"abc", 0, 0},            {"abc", 7, 7},       {"", 9, 9},
        {"1.234.567,8", 0, 1234567.8}, {"1,2,3", -1, -1}, {" 5,25 ", 0, 5.25},
        {"1.5", 0, 15},           // "." is only a thousands mark
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(TextoParaValor(c.texto, c.padrao), c.esperado) << c.texto;
}

TEST(TextoTest, DecompoeDataHora)
{
    const DateTime dt = DateTime::fromParts({2024, 2, 29, 13, 45, 7, 250});
    const PartesDataHora esperado{2024, 2, 29, 13, 45, 7, 250};
    EXPECT_EQ(DecompoeDataHora(dt), esperado);
}

TEST(TextoTest, NomeModuloEhCaminhoCompletoExistente)
{
    const QString nome = NomeModulo();
    ASSERT_FALSE(nome.isEmpty());
    EXPECT_TRUE(QFileInfo(nome).isAbsolute());
    EXPECT_TRUE(QFileInfo::exists(nome));
    EXPECT_TRUE(PastaModulo().endsWith(u'/'));
    EXPECT_TRUE(nome.startsWith(PastaModulo()));
}

// ---- Check digits --------------------------------------------------------------

TEST(DigitosTest, Modulo11ChaveNFeDeDanfesPublicadas)
{
    // Access keys printed on published DANFEs (AM, RS, RJ issuers).
    const char* chaves[] = {
        "13181017921427000125650010000000309887251170",
        "43171207364617000135550000000120141000120146",
        "33150308370779000149550010001100931002410775",
    };
    for (const char* chave : chaves) {
        const QString c = chave;
        EXPECT_EQ(Modulo11(c.left(43), 9, false), c.mid(43, 1)) << chave;
    }
}

TEST(DigitosTest, Modulo11CpfECnpjConhecidos)
{
    // CNPJ: weights 2..9 from the right; CPF: weights 2..11 (they never cycle).
    struct { const char* base; int peso; const char* digitos; } validos[] = {
        {"112223330001", 9, "81"},  // 11.222.333/0001-81
        {"000000000001", 9, "91"},  // Banco do Brasil 00.000.000/0001-91
        {"330001670001", 9, "01"},  // 33.000.167/0001-01
        {"111444777", 11, "35"},    // 111.444.777-35
        {"529982247", 11, "25"},    // 529.982.247-25
    };
    for (const auto& v : validos) {
        const QString d1 = Modulo11(v.base, v.peso, false);
        const QString d2 = Modulo11(QString(v.base) + d1, v.peso, false);
        EXPECT_EQ(d1 + d2, v.digitos) << v.base;
    }
    // Altered numbers do not give their printed digits.
    EXPECT_NE(Modulo11("112223330002", 9, false), "8");
    EXPECT_NE(Modulo11("111444778", 11, false), "3");
}

TEST(DigitosTest, Modulo11RestosZeroUmDez)
{
    // "0": sum 0; "6": 6*2 = 12 -> r 1; "5": 10 -> r 10; "1": 2 -> r 2.
    struct { const char* numero; const char* digito; const char* resto; } casos[] = {
        {"0", "0", "0"}, {"6", "0", "1"}, {"5", "1", "10"}, {"1", "9", "2"}, {"", "0", "0"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Modulo11(c.numero, 9, false), c.digito) << c.numero;
        EXPECT_EQ(Modulo11(c.numero, 9, true), c.resto) << c.numero;
    }
    // The weights cycle back to 2 after PesoMaximo: "11" with max 2 is 1*2 + 1*2 = 4.
    EXPECT_EQ(Modulo11("11", 2, true), "4");
    EXPECT_EQ(Modulo11("11", 9, true), "5");
    EXPECT_THROW(Modulo11("12a", 9, false), EConvertError);
}

TEST(DigitosTest, CalculaModulo)
{
    struct { const char* numero; int modulo; int esperado; } casos[] = {
        {"0", 10, 0},
        {"0", 11, 0},
        {"6", 11, 0},     // remainder 1
        {"5", 11, 1},     // remainder 10
        {"1", 11, 9},
        {"9", 10, 1},     // 9*2 = 18 counts 9 -> 10 - 9
        {"5", 10, 9},     // 10 counts 1
        {"123", 10, 0},   // 3*2 + 2 + 1*2 = 10
        {"1.2-3", 10, 0}, // non-digits take no weight
        {"123", 7, 0},    // other modulus
        // Field 1 of a published Banco do Brasil digitable line: 001905009 -> 5.
        {"001905009", 10, 5},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CalculaModulo(c.numero, c.modulo), c.esperado) << c.numero << " mod " << c.modulo;
}

TEST(DigitosTest, CalculaDigito7)
{
    // 1234567: 2+14+18+20+20+18+14 = 106, r 7 -> 4. 0000001: 2 -> 9.
    EXPECT_EQ(CalculaDigito7("1234567"), "4");
    EXPECT_EQ(CalculaDigito7("1"), "9");
    EXPECT_EQ(CalculaDigito7(" 1"), "9");
    EXPECT_EQ(CalculaDigito7("0"), "0");      // r 0
    EXPECT_EQ(CalculaDigito7("6"), "0");      // 12 -> r 1
    EXPECT_EQ(CalculaDigito7("4"), "3");      // 8 -> 11 - 8
}

namespace {

// The 44-digit bar code that a 47-digit digitable line represents.
QString CodigoDaLinha(const QString& linhaFormatada)
{
    const QString l = SomenteNumeros(linhaFormatada);
    return l.mid(0, 4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10);
}

} // namespace

TEST(DigitosTest, BoletosPublicadosDeVariosBancos)
{
    struct { const char* banco; const char* linha; const char* codigo; } boletos[] = {
        {"Banco do Brasil", "00190.50095 40144.816069 06809.350314 3 37370000000100", nullptr},
        {"Bradesco", "23790.27804 60000.212559 25003.923205 4 48690000828000",
         "23794486900008280000278060000212552500392320"},
        {"Itaú", "34191.75124 34567.861561 51387.710000 3 49010000295295", nullptr},
        {"Santander", "03399.07073 07700.000123 34567.901029 6 52200000295295", nullptr},
    };
    for (const auto& b : boletos) {
        const QString linha = SomenteNumeros(b.linha);
        ASSERT_EQ(linha.size(), 47) << b.banco;
        EXPECT_TRUE(ValidaLinhaDigitavel(linha)) << b.banco;
        const QString codigo = CodigoDaLinha(linha);
        if (b.codigo)
            EXPECT_EQ(codigo, b.codigo) << b.banco;
        EXPECT_TRUE(ValidaCodigoBarras(codigo)) << b.banco;
        EXPECT_EQ(DigitoGeralCodigoBarras(codigo), codigo[4].digitValue()) << b.banco;

        // Any single altered digit of a field is caught by its field digit.
        for (int posicao : {1, 9, 10, 11, 20, 21, 22, 31, 32}) {
            QString alterada = linha;
            alterada[posicao - 1] = QChar(u'0' + (alterada[posicao - 1].digitValue() + 1) % 10);
            EXPECT_FALSE(ValidaLinhaDigitavel(alterada)) << b.banco << " pos " << posicao;
        }
        // The value is not covered by the field digits, but by the general digit.
        QString valorAlterado = codigo;
        valorAlterado[43] = QChar(u'0' + (valorAlterado[43].digitValue() + 1) % 10);
        EXPECT_FALSE(ValidaCodigoBarras(valorAlterado)) << b.banco;
    }
}

TEST(DigitosTest, DigitoGeralDeRestosZeroUmDez)
{
    // The weight of position 44 is 2, of 43 is 3 (position 5 is left out).
    QString zeros(44, u'0');
    EXPECT_EQ(DigitoGeralCodigoBarras(zeros), 1);  // r 0
    QString r1 = zeros;
    r1[43] = u'6';  // 12 -> r 1
    EXPECT_EQ(DigitoGeralCodigoBarras(r1), 1);
    QString r10 = zeros;
    r10[43] = u'5';  // 10 -> r 10
    EXPECT_EQ(DigitoGeralCodigoBarras(r10), 1);
    QString r2 = zeros;
    r2[43] = u'1';  // 2 -> 9
    EXPECT_EQ(DigitoGeralCodigoBarras(r2), 9);
    // Positions 1-4 have the weights 4, 3, 2, 9.
    QString p1 = zeros;
    p1[0] = u'1';
    EXPECT_EQ(DigitoGeralCodigoBarras(p1), 7);
    QString p4 = zeros;
    p4[3] = u'1';
    EXPECT_EQ(DigitoGeralCodigoBarras(p4), 2);
    // Position 5 takes no part.
    QString p5 = zeros;
    p5[4] = u'9';
    EXPECT_EQ(DigitoGeralCodigoBarras(p5), 1);
    EXPECT_TRUE(ValidaCodigoBarras(p5.replace(4, 1, u'1')));
}

TEST(DigitosTest, ErrosDeConversao)
{
    QString codigo(44, u'0');
    codigo[10] = u'x';
    EXPECT_THROW(ValidaCodigoBarras(codigo), EConvertError);
    EXPECT_THROW(ValidaCodigoBarras("123"), EConvertError);
    EXPECT_THROW(ValidaLinhaDigitavel("00190.50095 40144.816069 06809.350314 3 37370000000100"),
                 EConvertError);
    EXPECT_THROW(ValidaLinhaDigitavel("0019050095"), EConvertError);
    // Only positions 1 to 32 are read: the rest of the line may hold anything.
    EXPECT_TRUE(ValidaLinhaDigitavel("00190500954014481606906809350314"));
    EXPECT_TRUE(ValidaLinhaDigitavel("00190500954014481606906809350314-qualquer"));
}

TEST(DocumentoTest, CnpjAlfanumericoDaReceitaENumericos)
{
    struct Caso {
        const char* cnpj;
        bool valido;
    } casos[] = {
        {"12.ABC.345/01DE-35", true},   // the Receita Federal's published example
        {"12ABC34501DE35", true},
        {"12.abc.345/01de-35", true},   // typed in lower case
        {"12.ABC.345/01DE-36", false},
        {"12.ABC.345/01DF-35", false},
        {"11.222.333/0001-81", true},
        {"11444777000161", true},
        {"11.444.777/0001-62", false},
        {"00000000000000", false},
        {"AAAAAAAAAAAAAA", false},
        {"12.ABC.345/01DE-3A", false},  // the check digits are digits
        {"12.ABC.345/01DE", false},
        {"12.ABC.345/01DE-35*", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValidaCnpj(QString::fromUtf8(c.cnpj)), c.valido) << c.cnpj;
    EXPECT_EQ(DigitoCnpj(u"12ABC34501DE"), 3);
    EXPECT_EQ(DigitoCnpj(u"12ABC34501DE3"), 5);
    EXPECT_EQ(DigitoCnpj(u"12ABC34501D*"), -1);
}

TEST(DocumentoTest, MascaraETextoSemMascara)
{
    EXPECT_EQ(FormataCnpj("12ABC34501DE35"), "12.ABC.345/01DE-35");
    EXPECT_EQ(FormataCnpj("12.abc.345/01de-35"), "12.ABC.345/01DE-35");
    EXPECT_EQ(FormataCnpj("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(FormataCnpj("123"), "123");
    EXPECT_EQ(FormataCpf("12345678909"), "123.456.789-09");
    EXPECT_EQ(FormataCpf("123.456.789-09"), "123.456.789-09");
    EXPECT_EQ(FormataCpf("1234"), "1234");
    EXPECT_EQ(DocumentoSemMascara(" 12.abc.345/01de-35 "), "12ABC34501DE35");
    EXPECT_EQ(DocumentoSemMascara("123.456.789-09"), "12345678909");
    EXPECT_TRUE(DocumentoAlfanumerico("12.ABC.345/01DE-35"));
    EXPECT_FALSE(DocumentoAlfanumerico("11.222.333/0001-81"));
}

TEST(TextoArquivoTest, EquivalentesForaDoWindows1252)
{
    struct Caso {
        const char* entrada;
        const char* texto;       // TextoArquivo
        const char* maiusculas;  // MaiusculasArquivo
    } casos[] = {
        {"Łódź", "Lódz", "LODZ"},
        {"“Ação” – ‘já’ — fim…", "\"Ação\" - 'já' - fim...", " ACAO  -  JA  - FIM..."},
        {"Şişli Ørsted Müller", "Sisli Ørsted Müller", "SISLI ORSTED MULLER"},
        {"a\tb\r\nc", "a b  c", "A B  C"},
        {"ﬁm", "fim", "FIM"},
        {"Preço € 1", "Preço € 1", "PRECO € 1"},
        {"株式会社", "株式会社", "株式会社"},
        {"São Paulo\u00A0– Æsir 😀 x", "São Paulo - Æsir 😀 x", "SAO PAULO - ASIR 😀 X"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TextoArquivo(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.texto)) << c.entrada;
        EXPECT_EQ(MaiusculasArquivo(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.maiusculas)) << c.entrada;
    }
    EXPECT_EQ(PrimeiroCaractereSemEquivalente(QStringLiteral("Preço € 1"), false), QString());
    EXPECT_EQ(PrimeiroCaractereSemEquivalente(QStringLiteral("PRECO € 1"), true), QStringLiteral("€"));
    EXPECT_EQ(PrimeiroCaractereSemEquivalente(QStringLiteral("ok 株"), false), QStringLiteral("株"));
    EXPECT_EQ(PrimeiroCaractereSemEquivalente(QString::fromUtf8("a 😀"), false), QString::fromUtf8("😀"));
}
