#include "BoletoTeste.h"

#include "finance/boletos/engine/gbRegistroClasses.h"

using namespace torka;
using namespace torka::boletos;
using namespace torka::boletos::teste;

namespace {

// Looked up while the test program's static objects are built, before main and
// before the engine's own files have built theirs.
const bool bancoAchadoAntesDoMain = ClasseDoBanco(QStringLiteral("237")) != nullptr
    && GetClass(QStringLiteral("TgbBanco399")) != nullptr;

TEST(Registro, ReachableFromStaticInitialisation)
{
    EXPECT_TRUE(bancoAchadoAntesDoMain);
}

TEST(TgbBanco, CodigoIsNormalised)
{
    const std::pair<const char*, const char*> casos[] = {
        {"1", "001"}, {"0", ""}, {"00", ""}, {"000", ""}, {"", ""}, {"1234", "234"}, {" 237 ", "237"}};
    for (auto [entrada, guardado] : casos) {
        TgbBanco b;
        b.setCodigo(QString::fromLatin1(entrada));
        EXPECT_EQ(b.Codigo(), QString::fromLatin1(guardado)) << entrada;
    }
}

TEST(TgbBanco, DigitoAndNome)
{
    TgbBanco b;
    EXPECT_EQ(b.Digito(), QString());
    const std::pair<const char*, const char*> digitos[] = {{"237", "2"}, {"341", "7"}, {"001", "9"}, {"104", "0"}};
    for (auto [codigo, digito] : digitos) {
        b.setCodigo(QString::fromLatin1(codigo));
        EXPECT_EQ(b.Digito(), QString::fromLatin1(digito)) << codigo;
    }
    b.setCodigo(QStringLiteral("212"));
    EXPECT_EQ(b.Nome(), QStringLiteral(" Banco Original S/A"));
    b.setCodigo(QStringLiteral("999"));
    EXPECT_EQ(mensagemDe([&] { (void)b.Nome(); }), QStringLiteral("O banco 999 não está disponível"));
    b.setCodigo(QString());
    EXPECT_EQ(mensagemDe([&] { (void)b.Nome(); }), QStringLiteral("O banco 000 não está disponível"));
}

TEST(TgbTitulo, Defaults)
{
    TgbTitulo t;
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edRecibo);
    EXPECT_EQ(t.AceiteDocumento, TAceiteDocumento::adNao);
    EXPECT_EQ(t.EmissaoBoleto, TEmissaoBoleto::ebClienteEmite);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.ValorDocumento, Currency());
    EXPECT_EQ(t.DataVencimento.days(), 0.0);
    EXPECT_EQ(static_cast<int>(TTipoOcorrencia::toRetornoOutrasOcorrencias), 70);
    EXPECT_EQ(static_cast<int>(TEspecieDocumento::edWarrant), 30);
}

TEST(TgbTitulo, AssignCopiesWhatTheRulesCopy)
{
    TgbTitulo a;
    a.NossoNumero = QStringLiteral("123");
    a.DataJuliana = QStringLiteral("0545");
    a.ChaveASBACE = QStringLiteral("chave");
    a.ValorDocumento = Currency::fromCents(12345);
    a.Instrucoes = QStringList{QStringLiteral("linha 1")};
    a.Cedente.CodigoCedente = QStringLiteral("99");
    a.Cedente.IdentificacaoEmpresa = QStringLiteral("empresa");
    a.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237"));
    a.Cedente.ContaBancaria.NumeroConta = QStringLiteral("54321");
    a.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422");
    a.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    a.Sacado.Endereco.CEP = QStringLiteral("01310100");

    TgbTitulo b;
    b.DataJuliana = QStringLiteral("mantida");
    b.Cedente.IdentificacaoEmpresa = QStringLiteral("alvo");
    b.Assign(a);
    EXPECT_EQ(b.NossoNumero, a.NossoNumero);
    EXPECT_EQ(b.ValorDocumento, a.ValorDocumento);
    EXPECT_EQ(b.Instrucoes, a.Instrucoes);
    EXPECT_EQ(b.Cedente.CodigoCedente, QStringLiteral("99"));
    EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("237"));
    EXPECT_EQ(b.Cedente.ContaBancaria.NumeroConta, QStringLiteral("54321"));
    EXPECT_EQ(b.Sacado.Endereco.CEP, QStringLiteral("01310100"));
    // Left as they were.
    EXPECT_EQ(b.DataJuliana, QStringLiteral("mantida"));
    EXPECT_EQ(b.ChaveASBACE, QString());
    EXPECT_EQ(b.Cedente.IdentificacaoEmpresa, QStringLiteral("alvo"));
    EXPECT_EQ(b.Cedente.ContaBancaria.BancoCorrespondente, QString());
    EXPECT_EQ(b.Cedente.ContaBancaria.ImprimirDigitoBoleto, 0);
}

TEST(TgbTitulo, AssignCopiesEveryMemberOfThePeople)
{
    TgbTitulo a;
    TgbPessoa& s = a.Sacado;
    s.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    s.NumeroCPFCGC = QStringLiteral("12345678000195");
    s.Nome = QStringLiteral("nome");
    s.EnderecoCedente = QStringLiteral("endereço");
    s.RazaoSocial = QStringLiteral("razão");
    s.Endereco.Rua = QStringLiteral("rua");
    s.Endereco.EMail = QStringLiteral("a@b");
    s.ContaBancaria.TipoContrato = QStringLiteral("1");
    s.ContaBancaria.DigitoContrato = QStringLiteral("2");
    a.SacadoAvalista.Nome = QStringLiteral("avalista");
    a.Cedente.CodigoConvenio = QStringLiteral("conv");
    a.Cedente.LinhaDigitavelRecibPagador = QStringLiteral("linha");
    a.Cedente.Cedente7posicoes = true;
    a.Cedente.CodigoEmpresaBanco = QStringLiteral("não copiado");
    a.Cedente.ContaBancaria.CIP = QStringLiteral("não copiado");
    a.GeraObsevacaoPadraoVariaveis = 1;
    a.DataBaixa = DateTime::fromDate(2025, 1, 2);
    a.ValorOutrosCreditos = Currency::fromCents(7);

    TgbTitulo b;
    b.Assign(a);
    const TgbPessoa& c = b.Sacado;
    EXPECT_EQ(c.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(c.NumeroCPFCGC + c.Nome + c.EnderecoCedente + c.RazaoSocial,
              QStringLiteral("12345678000195nomeendereçorazão"));
    EXPECT_EQ(c.Endereco.Rua + c.Endereco.EMail, QStringLiteral("rua" "a@b"));
    EXPECT_EQ(c.ContaBancaria.TipoContrato + c.ContaBancaria.DigitoContrato, QStringLiteral("12"));
    EXPECT_EQ(b.SacadoAvalista.Nome, QStringLiteral("avalista"));
    EXPECT_EQ(b.Cedente.CodigoConvenio + b.Cedente.LinhaDigitavelRecibPagador, QStringLiteral("convlinha"));
    EXPECT_TRUE(b.Cedente.Cedente7posicoes);
    EXPECT_EQ(b.Cedente.CodigoEmpresaBanco, QString());
    EXPECT_EQ(b.Cedente.ContaBancaria.CIP, QString());
    EXPECT_EQ(b.GeraObsevacaoPadraoVariaveis, 1);
    EXPECT_EQ(b.DataBaixa, a.DataBaixa);
    EXPECT_EQ(b.ValorOutrosCreditos, a.ValorOutrosCreditos);
}

TEST(TgbTituloList, OwnsCopiesAndFinds)
{
    TgbTituloList lista;
    TgbTitulo t;
    t.NossoNumero = QStringLiteral("1");
    t.ChaveASBACE = QStringLiteral("x");
    EXPECT_EQ(lista.Add(t), 0);
    t.NossoNumero = QStringLiteral("2");
    EXPECT_EQ(lista.GetItem(0).NossoNumero, QStringLiteral("1"));
    EXPECT_EQ(lista.GetItem(0).ChaveASBACE, QString());
    lista.Add(t);
    lista.Insert(2, std::make_unique<TgbTitulo>());
    EXPECT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.FindInstanceOf<TgbTitulo>(true, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf<TgbTitulo>(false, 2), 2);
    EXPECT_EQ(lista.FindInstanceOf<TgbTitulo>(true, 3), -1);
    EXPECT_EQ(lista.Remove(&t), -1);
    EXPECT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.Remove(&lista.GetItem(1)), 1);
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_THROW(lista.GetItem(2), Exception);
    lista.SetItem(0, std::make_unique<TgbTitulo>());
    EXPECT_EQ(lista.GetItem(0).NossoNumero, QString());
}

TEST(TgbCobranca, DefaultsAndDispatch)
{
    TgbCobranca c;
    EXPECT_EQ(c.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(c.TipoMovimento, TTipoMovimento::tmRetorno);
    EXPECT_EQ(c.Titulos.Count(), 0);

    QStringList linhas;
    TgbTitulo t;
    defineBanco(t, "748");
    c.Titulos.Add(t);
    EXPECT_FALSE(c.GerarRemessaBanco(linhas));  // Sicredi: nothing to write
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_EQ(mensagemDe([&] { c.LerRetornoBanco(QStringLiteral("212"), {}); }),
              QStringLiteral("Processamento de arquivo retorno não está disponível para o banco 212 -  Banco Original S/A"));
    EXPECT_EQ(mensagemDe([&] { c.LerRetornoBanco(QStringLiteral("999"), {}); }),
              QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"));
    EXPECT_EQ(mensagemDe([&] { c.GerarRemessaBanco(linhas); }), QString());
    // Banks with collection files of their own answer once their module hands them over.
    EXPECT_EQ(mensagemDe([&] { c.LerRetornoBanco(QStringLiteral("341"), {}); }),
              QStringLiteral("O processamento de arquivo retorno do banco 341 não está disponível"));
    RegistrarArquivosCobranca(QStringLiteral("653"), nullptr,
                              [](TgbCobranca&, const QStringList& r) { return r.size() == 2; });
    EXPECT_TRUE(c.LerRetornoBanco(QStringLiteral("653"), {QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(TgbTitulo, ModuloHsbcAddsThreeNumbers)
{
    TgbTitulo t;
    EXPECT_EQ(t.ModuloHsbc(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")), QStringLiteral("6"));
    EXPECT_EQ(t.ModuloHsbc(QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("0,25")), QStringLiteral("3,75"));
}

TEST(Registro, ThirtyClassesInLoadOrder)
{
    const QStringList esperado = {
        "TgbBanco707", "TgbBanco237", "TgbBanco001", "TgbBanco004", "TgbBanco275", "TgbBanco356",
        "TgbBanco033", "TgbBanco341", "TgbBanco453", "TgbBanco422", "TgbBanco399", "TgbBanco479",
        "TgbBanco409", "TgbBanco347", "TgbBanco653", "TgbBanco745", "TgbBanco748", "TgbBanco756",
        "TgbBanco104", "TgbBanco246", "TgbBanco212", "TgbBanco643", "TgbBanco224", "TgbBanco021",
        "TgbBanco604", "TgbBanco329", "TgbBanco457", "TgbBanco094", "TgbBanco274", "TgbBanco594"};
    EXPECT_EQ(ClassesRegistradas(), esperado);
    ASSERT_NE(GetClass(QStringLiteral("TgbBanco237")), nullptr);
    EXPECT_EQ(GetClass(QStringLiteral("TgbBanco237"))->Instancia->GetNomeBanco(), QStringLiteral("BRADESCO S.A."));
    EXPECT_EQ(GetClass(QStringLiteral("TgbBanco999")), nullptr);
    EXPECT_EQ(GetClass(QStringLiteral("TgbBanco229")), nullptr);
    // A second registration of a name changes nothing.
    RegistrarClassesBancos();
    EXPECT_EQ(ClassesRegistradas().size(), 30);
    // Only bank 399 publishes DataJuliano, between GetNomeBanco and GetCampoLivreCodigoBarra.
    EXPECT_EQ(GetClass(QStringLiteral("TgbBanco399"))->Operacoes.indexOf(QStringLiteral("DataJuliano")), 1);
    EXPECT_FALSE(GetClass(QStringLiteral("TgbBanco237"))->Publica(u"DataJuliano"));
}

TEST(Registro, NamesOfEveryBank)
{
    const std::pair<const char*, const char*> nomes[] = {
        {"707", "DAYCOVAL"}, {"237", "BRADESCO S.A."}, {"001", "Banco do Brasil SA"},
        {"004", "BANCO DO NORDESTE"}, {"275", "Banco Real S.A."}, {"356", "Banco Real ABN AMRO"},
        {"033", "Santander"}, {"341", "Banco Itaú S.A."}, {"453", "BANCO RURAL"}, {"422", "Banco Safra"},
        {"399", "HSBC"}, {"479", "Bank Boston"}, {"409", "UNIBANCO"}, {"347", "SUDAMERIS"},
        {"653", "Banco Indusval S. A. - Voiter"}, {"745", "CITIBANK"}, {"748", "SICREDI"},
        {"756", "SICOOB"}, {"104", "Caixa Econ. Federal"}, {"246", "ABC do Brasil"},
        {"212", " Banco Original S/A"}, {"643", "Banco Pine S/A"}, {"224", "BANCO FIBRA"},
        {"021", "BANESTES"}, {"604", "BANCO INDUSTRIAL DO BRASIL"}, {"329", "QI SCD"}, {"457", "UY3"},
        {"094", "Banco FINAXIS"}, {"274", "Banco BMP"}, {"594", "ASA SCD."}};
    for (auto [codigo, nome] : nomes) {
        TgbBanco b;
        b.setCodigo(QString::fromLatin1(codigo));
        EXPECT_EQ(b.Nome(), QString::fromUtf8(nome)) << codigo;
    }
}

TEST(Registro, RemittanceOfBanksWithoutFiles)
{
    const char* nada[] = {"707", "237", "748", "756", "224", "329", "457", "094", "274"};
    const char* naoOferecido[] = {"001", "004", "275", "356", "033", "453", "422", "399", "479",
                                  "409", "347", "745", "246", "212", "643", "021", "604", "594"};
    for (const char* codigo : nada) {
        TgbTitulo t;
        defineBanco(t, codigo);
        TgbCobranca c;
        c.Titulos.Add(t);
        QStringList linhas;
        EXPECT_FALSE(c.GerarRemessaBanco(linhas)) << codigo;
        EXPECT_FALSE(c.LerRetornoBanco(QString::fromLatin1(codigo), {QStringLiteral("x")})) << codigo;
    }
    for (const char* codigo : naoOferecido) {
        TgbTitulo t;
        defineBanco(t, codigo);
        TgbCobranca c;
        c.Titulos.Add(t);
        QStringList linhas;
        const QString nome = t.Cedente.ContaBancaria.Banco.Nome();
        EXPECT_EQ(mensagemDe([&] { c.GerarRemessaBanco(linhas); }),
                  QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                      .arg(QString::fromLatin1(codigo), nome));
    }
}

} // namespace
