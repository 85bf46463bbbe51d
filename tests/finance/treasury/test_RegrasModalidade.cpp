// The modality record's rules without a database: the table of its 73 columns, the
// defaults of a new row and the tab's totals, the payee's CPF and CNPJ (the
// alphanumeric CNPJ too), the posting rules per paying bank, and the check digits of
// published boletos and bills before a cut.
#include "finance/treasury/modalities/ConfereEntradaCodBar.h"
#include "finance/treasury/modalities/CorteCodigoBarra.h"
#include "finance/treasury/modalities/DocumentoFavorecido.h"
#include "finance/treasury/modalities/RegrasModalidade.h"

#include <gtest/gtest.h>

#include <QSet>

namespace torka::modalidades {
namespace {

TEST(ColunasModalidade, SeventyThreeDistinctColumnsWithTheirStoredNames)
{
    const auto& colunas = ColunasModalidade();
    ASSERT_EQ(colunas.size(), 73u);
    QSet<QString> nomes, armazenadas;
    for (const ColunaModalidade& c : colunas) {
        nomes.insert(QString::fromLatin1(c.nome));
        armazenadas.insert(QString::fromLatin1(c.armazenada));
    }
    EXPECT_EQ(nomes.size(), 73);
    EXPECT_EQ(armazenadas.size(), 73);
    // The payment files read these under their own names.
    EXPECT_EQ(ColunaArmazenada(QStringLiteral("CONTA_CORRENTE_FORNECEDOR")), QStringLiteral("CONTA_CORRENTE"));
    EXPECT_EQ(ColunaArmazenada(QStringLiteral("cnpj_cpf_favorecido")), QStringLiteral("CNPJ_FAVORECIDO"));
    EXPECT_EQ(NomeDaColuna(QStringLiteral("DIGITO_CONTA_CORRENTE")), QStringLiteral("DIGITO_CONTA_FORNECEDOR"));
    EXPECT_EQ(NomeDaColuna(QStringLiteral("VALOR_DOCUMENTO")), QStringLiteral("VALOR_DOCUMENTO"));
    EXPECT_TRUE(ColunaArmazenada(QStringLiteral("BANCO_CREDITO")).isEmpty());
}

TEST(NovaModalidade, DefaultsAndTheValueStillToAssign)
{
    struct Caso {
        double atualizado, total, baixado;
        const char* tipoFornecedor;
        double valor;
        const char* tipoConta;
    } casos[] = {
        {1000, 0, 0, "2", 1000, "2"},
        {1000, 600, 0, "1", 400, "1"},     // 600 pending
        {1000, 600, 600, "", 1000, "1"},   // the 600 were settled
        {1000, 1000, 0, " 2 ", 0, "2"},    // fully assigned
        {1000, 1200, 0, "3", -200, "1"},
    };
    for (const Caso& c : casos) {
        LinhaModalidade l;
        OrigemNovaModalidade o{77, 1001, c.atualizado, c.total, c.baixado, QString::fromLatin1(c.tipoFornecedor)};
        DefaultsNovaModalidade(l, o);
        EXPECT_DOUBLE_EQ(l.Numero(QStringLiteral("VALOR")), c.valor);
        EXPECT_EQ(l.Texto(QStringLiteral("TIPO_CONTA")), QLatin1String(c.tipoConta));
        EXPECT_EQ(l.Texto(QStringLiteral("MODALIDADE_PAGAMENTO")), QStringLiteral("01"));
        EXPECT_EQ(l.Texto(QStringLiteral("DESCRICAO_MODALIDADE")), QStringLiteral("Crédito Conta Corrente"));
        EXPECT_EQ(l.Numero(QStringLiteral("CODIGO_INDICE")), 1);
        EXPECT_EQ(l.Numero(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")), 77);
    }
}

TEST(SituacaoModalidades, WalletValueAndAddButton)
{
    // No rows: the whole net value less the payments outside modalities.
    auto s = CalculaSituacao(500, 100, false, 0, 0, false);
    EXPECT_TRUE(s.valorCarteiraMuda);
    EXPECT_DOUBLE_EQ(s.valorCarteira, 400);
    EXPECT_TRUE(s.adicionaHabilitado);
    // Every modality rejected: the whole value is back in the wallet.
    s = CalculaSituacao(500, 0, true, 500, 500, false);
    EXPECT_DOUBLE_EQ(s.valorCarteira, 500);
    EXPECT_TRUE(s.adicionaHabilitado);
    // Fully assigned.
    s = CalculaSituacao(500, 0, true, 500, 0, false);
    EXPECT_DOUBLE_EQ(s.valorCarteira, 0);
    EXPECT_FALSE(s.adicionaHabilitado);
    // Paid outside modalities beyond the net value: nothing changes.
    s = CalculaSituacao(500, 600, true, 100, 0, false);
    EXPECT_FALSE(s.valorCarteiraMuda);
    // A settled title keeps its wallet value.
    s = CalculaSituacao(500, 0, false, 0, 0, true);
    EXPECT_FALSE(s.valorCarteiraMuda);
}

TEST(DocumentoFavorecido, CpfAndCnpjByTheirCheckDigits)
{
    EXPECT_TRUE(ValidaCpf(QStringLiteral("529.982.247-25")));
    EXPECT_TRUE(ValidaCpf(QStringLiteral("52998224725")));
    EXPECT_FALSE(ValidaCpf(QStringLiteral("52998224724")));
    EXPECT_FALSE(ValidaCpf(QStringLiteral("11111111111")));
    EXPECT_FALSE(ValidaCpf(QStringLiteral("5299822472")));
    EXPECT_TRUE(ValidaCnpjFavorecido(QStringLiteral("11.222.333/0001-81")));
    EXPECT_FALSE(ValidaCnpjFavorecido(QStringLiteral("11.222.333/0001-82")));
    // The Receita Federal's alphanumeric example, with and without its mask, any case.
    EXPECT_TRUE(ValidaCnpjFavorecido(QStringLiteral("12.ABC.345/01DE-35")));
    EXPECT_TRUE(ValidaCnpjFavorecido(QStringLiteral("12abc34501de35")));
    EXPECT_FALSE(ValidaCnpjFavorecido(QStringLiteral("12ABC34501DE36")));
    EXPECT_TRUE(ValidaCpfOuCnpj(QStringLiteral("12ABC34501DE35")));
    EXPECT_TRUE(ValidaCpfOuCnpj(QStringLiteral("52998224725")));
    EXPECT_FALSE(ValidaCpfOuCnpj(QStringLiteral("529982247")));
}

// ---- posting rules --------------------------------------------------------------

LinhaModalidade Linha(std::initializer_list<std::pair<const char*, Variant>> valores)
{
    LinhaModalidade l;
    l.Define(QStringLiteral("VALOR"), Variant(100.0));
    for (const auto& [nome, valor] : valores)
        l.Define(QLatin1String(nome), valor);
    return l;
}

ContextoPostagem Contexto(bool validar = true)
{
    ContextoPostagem c;
    c.validarCnpjCpf = validar;
    c.tituloValor = c.tituloValorAberto = c.tituloValorAtualizado = c.tituloValorLiquido = 1000;
    return c;
}

QString Texto(const Resultado& r) { return r ? r->texto : QString(); }

TEST(RegrasPostagem, FavouredCheckByPayingBankAndCode)
{
    const QString cpf = QStringLiteral("CPF do Favorecido inválido !");
    struct Caso {
        int banco;
        const char* modalidade;
        int finalidade;
        bool checa;
    } casos[] = {
        {237, "01", 20, true}, {399, "01", 20, true}, {399, "01", 22, false}, {1, "01", 20, true},
        {1, "11", 20, false},  {1, "24", 20, false},  {275, "20", 20, true},  {275, "27", 20, false},
        {409, "05", 20, false}, {409, "08", 20, true}, {341, "19", 20, false}, {341, "20", 20, true},
        {756, "17", 20, true},  {33, "01", 20, false}, {356, "01", 20, false}, {745, "01", 20, false},
        {41, "01", 20, false},  {422, "01", 20, false}, {637, "01", 20, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.banco).arg(QLatin1String(c.modalidade)).toStdString());
        // A name with no document, supplier of another bank so the bank rules pass.
        LinhaModalidade l = Linha({{"CODIGO_BANCO_MODALIDADE", Variant(c.banco)},
                                   {"MODALIDADE_PAGAMENTO", Variant(QLatin1String(c.modalidade))},
                                   {"FINALIDADE_DOC", Variant(c.finalidade)},
                                   {"CODIGO_BANCO_FORNECEDOR", Variant(c.banco)},
                                   {"RAZAO_SOCIAL_FAVORECIDO", Variant("FAVORECIDO LTDA")}});
        EXPECT_EQ(Texto(RegrasPostagem(l, Contexto())) == cpf, c.checa);
        LinhaModalidade semChecagem = l;
        EXPECT_NE(Texto(RegrasPostagem(semChecagem, Contexto(false))), cpf);
    }
}

TEST(RegrasPostagem, FavouredDocumentByPersonType)
{
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* documento;
        const char* mensagem;
    } casos[] = {
        {"", "J", "", nullptr},                                       // neither: passes
        {"X", "J", "11222333000181", nullptr},
        {"X", "J", "12.ABC.345/01DE-35", nullptr},                   // alphanumeric CNPJ
        {"X", "J", "11222333000182", "CNPJ do Favorecido inválido !"},
        {"X", "J", "", "CNPJ do Favorecido inválido !"},
        {"X", "F", "52998224725", nullptr},
        {"X", "", "52998224725", nullptr},                           // no type: a CPF
        {"X", "", "11222333000181", "CPF do Favorecido inválido !"},
        {"", "F", "52998224724", "CPF do Favorecido inválido !"},
    };
    for (const Caso& c : casos) {
        const LinhaModalidade l = Linha({{"RAZAO_SOCIAL_FAVORECIDO", Variant(QLatin1String(c.nome))},
                                         {"TIPO_PESSOA_FAVORECIDO", Variant(QLatin1String(c.tipo))},
                                         {"CNPJ_CPF_FAVORECIDO", Variant(QLatin1String(c.documento))}});
        EXPECT_EQ(Texto(ValidaCPFCNPJFavorecido(l, true)), c.mensagem ? QString::fromUtf8(c.mensagem) : QString())
            << c.documento;
    }
}

TEST(RegrasPostagem, TotalAgainstTheTitle)
{
    const QString msg = QStringLiteral("O valor a pagar não pode ser maior que o valor do título!");
    ContextoPostagem c = Contexto();
    c.tituloValorLiquido = 120;
    // Editing 100.00 to 150.00 with nothing else pending is refused.
    c.inserindo = false;
    c.valorTotal = 100;
    c.valorAnterior = 100;
    LinhaModalidade l = Linha({{"CODIGO_BANCO_MODALIDADE", Variant(33)}, {"VALOR", Variant(150.0)}});
    const Resultado r = RegrasPostagem(l, c);
    EXPECT_EQ(Texto(r), msg);
    EXPECT_EQ(r->foco, FocoRecusa::ValorBradesco);
    // Inserting 120.00 passes.
    c.inserindo = true;
    c.valorTotal = 0;
    l = Linha({{"CODIGO_BANCO_MODALIDADE", Variant(33)}, {"VALOR", Variant(120.0)}});
    EXPECT_FALSE(RegrasPostagem(l, c));
    // A settled modality does not count.
    c.valorTotal = 100;
    c.valorBaixado = 100;
    EXPECT_FALSE(RegrasPostagem(l, c));
}

TEST(RegrasPostagem, BoletoValueAgainstTheTitle)
{
    const QString msg = QStringLiteral(
        "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!");
    ContextoPostagem c = Contexto();
    c.tituloValor = 100;
    c.tituloValorAberto = 90;
    c.tituloValorAtualizado = 110;
    struct Caso {
        int bancoFornecedor;
        double documento;
        bool recusa;
    } casos[] = {{1, 100.004, false}, {1, 90, false}, {1, 110, false}, {1, 95, true}, {33, 95, false}, {1, 0, false}};
    for (const Caso& k : casos) {
        LinhaModalidade l = Linha({{"CODIGO_BANCO_MODALIDADE", Variant(356)},
                                   {"CODIGO_BANCO_FORNECEDOR", Variant(k.bancoFornecedor)},
                                   {"VALOR_DOCUMENTO", Variant(k.documento)}});
        EXPECT_EQ(Texto(RegrasPostagem(l, c)) == msg, k.recusa) << k.documento;
    }
}

TEST(RegrasPostagem, BradescoAccountDigitsForBoletosOfOtherBanks)
{
    LinhaModalidade l = Linha({{"CODIGO_BANCO_MODALIDADE", Variant(356)},
                               {"MODALIDADE_PAGAMENTO", Variant("31")},
                               {"CODIGO_BANCO_FORNECEDOR", Variant(237)},
                               {"CONTA_CORRENTE_FORNECEDOR", Variant("12345-6")}});
    EXPECT_EQ(Texto(RegrasPostagem(l, Contexto())),
              QStringLiteral("Atenção! A Conta Corrente informada(12345-6) possui caracteres especiais. Verifique o "
                             "cadastro de Entidades!"));
    l = Linha({{"CODIGO_BANCO_MODALIDADE", Variant(356)},
               {"MODALIDADE_PAGAMENTO", Variant("31")},
               {"CODIGO_BANCO_FORNECEDOR", Variant(237)},
               {"CODIGO_AGENCIA_FORNECEDOR", Variant("1234")},
               {"CONTA_CORRENTE_FORNECEDOR", Variant("12345")}});
    ASSERT_FALSE(RegrasPostagem(l, Contexto()));
    // Weights 2,7,6,5,4,3,2 over 0001234: 0+0+0+5+8+9+8 = 30, 30 mod 11 = 8, digit 3.
    EXPECT_EQ(l.Texto(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR")), QStringLiteral("3"));
    // 0012345: 0+0+6+10+12+12+10 = 50, 50 mod 11 = 6, digit 5.
    EXPECT_EQ(l.Texto(QStringLiteral("DIGITO_CONTA_FORNECEDOR")), QStringLiteral("5"));
}

TEST(RegrasPostagem, BanksAndCompletions)
{
    struct Caso {
        int banco;
        const char* modalidade;
        int bancoFornecedor;
        const char* mensagem;
    } casos[] = {
        {0, "01", 1, "É necessário informar o Banco! "},
        {399, "03", 399, "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"},
        {399, "31", 1, nullptr},
        {399, "01", 341, "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"},
        {399, "30", 399, nullptr},
        {409, "02", 237, "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."},
        {409, "04", 409, nullptr},
    };
    for (const Caso& c : casos) {
        LinhaModalidade l = Linha({{"MODALIDADE_PAGAMENTO", Variant(QLatin1String(c.modalidade))},
                                   {"CODIGO_BANCO_FORNECEDOR", Variant(c.bancoFornecedor)}});
        if (c.banco)
            l.Define(QStringLiteral("CODIGO_BANCO_MODALIDADE"), Variant(c.banco));
        EXPECT_EQ(Texto(RegrasPostagem(l, Contexto(false))), c.mensagem ? QString::fromUtf8(c.mensagem) : QString())
            << c.banco << " " << c.modalidade;
    }
}

TEST(RegrasPostagem, SantanderBradescoCnab240AndSicoobCompletions)
{
    // Santander "16" loses its bar code; "11" keeps it.
    LinhaModalidade l = Linha({{"CODIGO_BANCO_MODALIDADE", Variant(33)}, {"MODALIDADE_PAGAMENTO", Variant("16")},
                               {"CODIGO_BARRA_BOLETO", Variant("8")}});
    ASSERT_FALSE(RegrasPostagem(l, Contexto()));
    EXPECT_TRUE(l.Vazio(QStringLiteral("CODIGO_BARRA_BOLETO")));
    l = Linha({{"CODIGO_BANCO_MODALIDADE", Variant(33)}, {"MODALIDADE_PAGAMENTO", Variant("11")},
               {"CODIGO_BARRA_BOLETO", Variant("8")}});
    ASSERT_FALSE(RegrasPostagem(l, Contexto()));
    EXPECT_EQ(l.Texto(QStringLiteral("CODIGO_BARRA_BOLETO")), QStringLiteral("8"));

    // Bradesco CNAB 240 "11": bar code, due date and payment date in this order.
    ContextoPostagem c = Contexto(false);
    c.leiautePagfor = QStringLiteral("CNAB 240");
    l = Linha({{"CODIGO_BANCO_MODALIDADE", Variant(237)}, {"MODALIDADE_PAGAMENTO", Variant("11")}});
    EXPECT_EQ(Texto(RegrasPostagem(l, c)),
              QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."));
    l.Define(QStringLiteral("CODIGO_BARRA_BOLETO"), Variant("8"));
    EXPECT_EQ(Texto(RegrasPostagem(l, c)),
              QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."));
    l.Define(QStringLiteral("DATA_VENCIMENTO_BOLETO"), Variant("2026-12-20"));
    EXPECT_EQ(Texto(RegrasPostagem(l, c)),
              QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."));
    l.Define(QStringLiteral("DATA_PAGAMENTO_BOLETO"), Variant("2026-12-20"));
    EXPECT_FALSE(RegrasPostagem(l, c));
    EXPECT_EQ(l.Numero(QStringLiteral("CODIGO_BANCO")), 237);

    // Sicoob "17" loses its tax reference and GPS code, "16" keeps them.
    for (const char* modalidade : {"17", "16"}) {
        l = Linha({{"CODIGO_BANCO_MODALIDADE", Variant(756)}, {"MODALIDADE_PAGAMENTO", Variant(modalidade)},
                   {"NUMERO_REFERENCIA_TRIBUTO", Variant("123")}, {"ID_PARAMETRO_PAGAMENTO_INSS", Variant(5)},
                   {"CODIGO_PARAMETRO_PAG_INSS", Variant("2100")}});
        ASSERT_FALSE(RegrasPostagem(l, Contexto()));
        const bool mantem = QLatin1String(modalidade) == QLatin1String("16");
        EXPECT_EQ(!l.Vazio(QStringLiteral("NUMERO_REFERENCIA_TRIBUTO")), mantem);
        EXPECT_EQ(!l.Vazio(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")), mantem);
        EXPECT_EQ(!l.Vazio(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")), mantem);
        EXPECT_EQ(l.Numero(QStringLiteral("CODIGO_BANCO")), 756);
    }
}

// ---- check digits of published boletos and bills --------------------------------

QString SoDigitos(const char* s)
{
    QString r;
    for (const char* p = s; *p; ++p)
        if (*p >= '0' && *p <= '9')
            r.append(QLatin1Char(*p));
    return r;
}

// Lines printed by the banks (the boleto engine's published set) and two bills.
const char* const kLinhasBoleto[] = {
    "00190.50095 40144.816069 06809.350314 3 37370000000100",  // Banco do Brasil, FEBRABAN example
    "23793.02108 90189.000004 01005.212103 4 83120000001000",  // Bradesco
    "34191.09008 00360.186076 72198.520008 1 74540000008700",  // Itaú
    "03399.40900 36500.000009 18316.401043 1 89150000093000",  // Santander
    "10496.21632 90000.200049 00008.912479 1 68820000015000",  // Caixa
    "74891.12222 00008.807182 62013.091004 1 89460000100000",  // Sicredi
};
const char* const kLinhasArrecadacao[] = {
    "83640000001-1 33120138000-2 81288462711-6 08013618155-1",  // electricity bill, modulo 10
    "85890000460-9 52460179160-5 60759305086-5 83148300001-0",  // government guide, modulo 11
};

TEST(ConfereDigitosCodigo, PublishedLinesAndTheirBarCodesPass)
{
    for (const char* impressa : kLinhasBoleto) {
        const QString linha = SoDigitos(impressa);
        EXPECT_FALSE(ConfereDigitosCodigo(linha, TipoLayout::LinhaDigitavel)) << impressa;
        EXPECT_FALSE(ConfereDigitosCodigo(CodigoDaLinhaBoleto(linha), TipoLayout::CodigoBarra)) << impressa;
    }
    EXPECT_EQ(CodigoDaLinhaBoleto(SoDigitos(kLinhasBoleto[0])), QStringLiteral("00193373700000001000500940144816060680935031"));
    for (const char* impressa : kLinhasArrecadacao) {
        const QString linha = SoDigitos(impressa);
        EXPECT_FALSE(ConfereDigitosCodigo(linha, TipoLayout::LinhaDigitavel)) << impressa;
        QString codigo;
        for (int i = 0; i < 4; ++i)
            codigo += linha.mid(i * 12, 11);
        EXPECT_FALSE(ConfereDigitosCodigo(codigo, TipoLayout::CodigoBarra)) << impressa;
    }
}

TEST(ConfereDigitosCodigo, EveryChangedDigitOfALineIsRefused)
{
    // A change in a field is caught by its modulo 10, one in the last field by the
    // general digit of the bar code the line stands for.
    for (const char* impressa : {kLinhasBoleto[1], kLinhasArrecadacao[0]}) {
        const QString linha = SoDigitos(impressa);
        for (int i = 0; i < linha.size(); ++i) {
            QString alterada = linha;
            alterada[i] = QLatin1Char(static_cast<char>('0' + (linha[i].digitValue() + 1) % 10));
            EXPECT_TRUE(ConfereDigitosCodigo(alterada, TipoLayout::LinhaDigitavel)) << impressa << " pos " << i + 1;
        }
    }
}

TEST(ConfereEntradaCodBar, OnlyTheAsciiDigitsPass)
{
    // A published line and its bar code with one digit written in another script: the
    // field check digits of a line do not cover its last field, and no digit of another
    // script is a digit of the code.
    const QString linha = SoDigitos(kLinhasBoleto[2]);
    const QString codigo = CodigoDaLinhaBoleto(linha);
    ASSERT_FALSE(ConfereEntradaCodBar(linha, TipoLayout::LinhaDigitavel));
    ASSERT_FALSE(ConfereEntradaCodBar(codigo, TipoLayout::CodigoBarra));
    const struct {
        const char* nome;
        int posicao;  // 1-based
        char16_t caractere;
    } casos[] = {
        {"arabe_indico", 40, u'\u0660'},
        {"largura_total", 47, u'\uFF10'},
        {"devanagari", 34, u'\u0967'},
        {"letra", 40, u'A'},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QString l = linha;
        l[c.posicao - 1] = QChar(c.caractere);
        EXPECT_EQ(Texto(ConfereEntradaCodBar(l, TipoLayout::LinhaDigitavel)),
                  QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"));
        QString b = codigo;
        b[c.posicao - 4] = QChar(c.caractere);
        EXPECT_EQ(Texto(ConfereEntradaCodBar(b, TipoLayout::CodigoBarra)),
                  QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!"));
    }
}

TEST(ConfereDigitosCodigo, KindsOfRefusal)
{
    const QString codigo = QStringLiteral("00193373700000001000500940144816060680935031");
    EXPECT_TRUE(Texto(ConfereDigitosCodigo(QStringLiteral("00193373700000001000500940144816060680935O31"), TipoLayout::CodigoBarra))
                    .contains(QStringLiteral("não são dígitos")));
    EXPECT_EQ(Texto(ConfereDigitosCodigo(codigo.left(43) + QStringLiteral("12"), TipoLayout::CodigoBarra)),
              QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"));
    QString geral = codigo;
    geral[4] = u'2';
    EXPECT_EQ(Texto(ConfereDigitosCodigo(geral, TipoLayout::CodigoBarra)), QStringLiteral("Atenção! Dígito Verificador não confere!"));
    EXPECT_EQ(Texto(ConfereDigitosCodigo(SoDigitos(kLinhasBoleto[0]), TipoLayout::CodigoBarra)),
              QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"));
}

} // namespace
} // namespace torka::modalidades
