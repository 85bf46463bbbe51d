// The client row of an entity: a new client starts with its defaults, is written with the
// entity's code and one link row inside the entity editor's transaction and is seen by a
// second process only after the commit; a process killed half-way leaves nothing; a refused
// billing postal code writes neither the client nor the entity column shown with it.
#include "ClienteFixture.h"
#include "ProcessFiles.h"

#include "core/FuncoesSql.h"

#include <QThread>
#include <cstdio>

namespace torka::registry::testing {
namespace {

const char* const kRetrato =
    "SELECT (SELECT COUNT(*) FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = 600) || ' ' || (SELECT COUNT(*) FROM "
    "TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 600 AND ID_TIPO_ENTIDADE = 11) FROM DUAL";

TEST_F(ClienteTest, NovoClienteComOsPadroesGravadoNaTransacaoDaEntidade)
{
    Abre();
    ASSERT_EQ(cliente->qryCliente.State(), db::DataSetState::Insert);
    const std::pair<const char*, const char*> padroes[] = {
        {"ID_ENTIDADE", "600"}, {"TIPO_PESSOA", "J"}, {"RAZAO_SOCIAL", "MERCADO CENTRAL LTDA"},
        {"NOME_FANTAZIA", "CENTRAL"}, {"CGC", "11.444.777/0001-61"}, {"CONTATO", "ANA"},
        {"CNPJ_COBRANCA", "11.444.777/0001-61"}, {"CEP_COBRANCA", "01310-100"}, {"ENDERECO_COBRANCA", "AVENIDA PAULISTA"},
        {"NUMERO_COBRANCA", "900"}, {"CIDADE_COBRANCA", "SAO PAULO"}, {"UF_COBRANCA", "SP"},
        {"FONE_COBRANCA", "1133334444"}, {"E_MAIL_COBRANCA", "compras@central.com.br"}, {"ESPECIE_PAGAMENTO", "CO"},
        {"TIPO_TROCA", "CH"}, {"ORIGEM", "C"}, {"BLOQUEIO_AUTOMATICO", "1"}, {"UTILIZA_PARAMETRO_EXPORTACAO", "1"},
        {"STATUS_COMPRA", "1"}, {"FORMA_ANALISE_CREDITO", "1"}, {"QUEBRA_NOTA_ITENS", "0"}, {"COBRAR_FRETE_VENDA", "0"},
        {"CONSUMIDOR_FINAL", "0"}, {"DESCONTO_VENDA_ECF", "0"},
    };
    for (const auto& [coluna, valor] : padroes)
        EXPECT_EQ(Campo(coluna).AsString(), QString::fromUtf8(valor)) << coluna;
    EXPECT_DOUBLE_EQ(Campo("PERCENTUAL_MORA_DIARIA").AsFloat(), 0.33);
    for (const char* dia : {"COMPRA_SEG_HORARIO", "COMPRA_SAB_HORARIO"})
        EXPECT_NEAR(Campo(dia).AsFloat(), 8.0 / 24.0, 1e-9) << dia;

    Preenche();
    Campo("NUMERO_TABELA").SetAsString(QStringLiteral("10"));
    Campo("CONTA").SetAsString(QStringLiteral("1121"));
    Campo("ID_JANELA_ENTREGA").SetAsString(QStringLiteral("5"));
    Campo("OBSERVACAO").SetAsString(QStringLiteral("ENTREGA PELA DOCA 2"));
    ASSERT_TRUE(cliente->GravaCliente()) << mensagens.join(u'|').toStdString();
    EXPECT_TRUE(cliente->inserindoNovo);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();
    // Written inside the entity editor's transaction: nobody else sees it before the commit.
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
    EXPECT_EQ(Probe(QStringLiteral(
                  "SELECT CODIGO_CLIENTE || ' ' || SEQUENCIAL_SITUACAO_CLIENTE || ' ' || SEQUENCIAL_TABELA_PRECO || ' ' || "
                  "CODIGO_CONTA_CONTABIL || ' ' || CODIGO_CIDADE || ' ' || CODIGO_CIDADE_COBRANCA || ' ' || "
                  "INSCRICAO_ESTADUAL || ' ' || TIPO_TROCA || ' ' || OBSERVACAO FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = 600")),
              QStringLiteral("6600 31 81 70 7 7 110042490114 CH ENTREGA PELA DOCA 2"));

    // A second save of the same client updates the row and adds no second link row.
    Abre();
    ASSERT_EQ(cliente->qryCliente.State(), db::DataSetState::Browse);
    cliente->qryCliente.Edit();
    Campo("OBSERVACAO").SetAsString(QStringLiteral("SEM DOCA"));
    ASSERT_TRUE(cliente->GravaCliente());
    EXPECT_FALSE(cliente->inserindoNovo);
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT OBSERVACAO FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = 600")),
              QStringLiteral("SEM DOCA"));
}

TEST_F(ClienteTest, ClienteAntigoSemOrigemEntraEmEdicaoComOrigemDoCadastro)
{
    Abre(500);
    EXPECT_EQ(cliente->qryCliente.State(), db::DataSetState::Edit);
    EXPECT_EQ(Campo("ORIGEM").AsString(), QStringLiteral("C"));
}

TEST_F(ClienteTest, CalculoPorMetodoCLigaAQuebraPorItens)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CALCULO_FATURAMENTO = 'METODO_C'"));
    Abre();
    EXPECT_EQ(Campo("QUEBRA_NOTA_ITENS").AsInteger(), 1);
}

TEST_F(ClienteTest, CepDeCobrancaRecusadoNaoGravaClienteNemColunaDaEntidade)
{
    Abre(500);
    Preenche();
    Campo("IGNORAR_CONSULTA_SEFAZ").SetValue(Variant(1));
    Campo("CEP_COBRANCA").SetAsString(QStringLiteral("99999-999"));
    EXPECT_FALSE(cliente->GravaCliente());
    EXPECT_EQ(Mensagens(), QString(QStringLiteral("CEP não encontrado!")).toStdString());
    EXPECT_TRUE(cliente->EmEdicao());
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT NVL(IGNORAR_CONSULTA_SEFAZ, 0) FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500")),
              QStringLiteral("0"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT NVL(SEQUENCIAL_SITUACAO_CLIENTE, 0) FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = 500")),
              QStringLiteral("0"));

    // Corrected, the client row and the entity column are written together.
    Campo("CEP_COBRANCA").SetAsString(QStringLiteral("01310-100"));
    ASSERT_TRUE(cliente->GravaCliente());
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT IGNORAR_CONSULTA_SEFAZ FROM TORKA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500")),
              QStringLiteral("1"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT SEQUENCIAL_SITUACAO_CLIENTE FROM TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = 500")),
              QStringLiteral("31"));
}

TEST_F(ClienteTest, ConsultaDoContribuinteDeUmNovoClienteRecebeAEmpresaEOCliente)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, CONSULTAR_SEFAZ_CADASTRO) VALUES (1, 1)"));
    Abre();
    QStringList chamadas;
    cliente->consultaSefaz = [&](const QString& cnpj, const QString& uf, double empresa, double codigo) {
        chamadas << QStringLiteral("%1 %2 %3 %4").arg(cnpj, uf).arg(empresa).arg(codigo);
    };
    Preenche();
    ASSERT_TRUE(cliente->GravaCliente());
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("11.444.777/0001-61 SP 1 6600")});
    cliente->qryCliente.Edit();
    ASSERT_TRUE(cliente->GravaCliente());
    EXPECT_EQ(chamadas.size(), 1) << "only the first save of a client asks";
}

TEST_F(ClienteTest, CepDeCobrancaPreencheEnderecoPelasTabelasLocais)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (8, 3304557, 'RIO DE "
                                   "JANEIRO', 'RJ')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) VALUES ('20040-002', "
                                   "'AVENIDA RIO BRANCO', 'CENTRO', 8)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) VALUES ('99000-000', 'RUA SEM "
                                   "CIDADE', 77)"));
    Abre();
    // The street typed stays; city and state follow the code.
    Campo("CEP_COBRANCA").SetAsString(QStringLiteral("20040-002"));
    cliente->CepCobrancaSaida();
    EXPECT_EQ(Campo("ENDERECO_COBRANCA").AsString(), QStringLiteral("AVENIDA PAULISTA"));
    EXPECT_EQ(Campo("CIDADE_COBRANCA").AsString() + u'/' + Campo("UF_COBRANCA").AsString(), QStringLiteral("RIO DE JANEIRO/RJ"));
    // An empty street takes the code's.
    Campo("ENDERECO_COBRANCA").Clear();
    cliente->CepCobrancaSaida();
    EXPECT_EQ(Campo("ENDERECO_COBRANCA").AsString(), QStringLiteral("AVENIDA RIO BRANCO"));
    EXPECT_TRUE(mensagens.isEmpty()) << Mensagens();
    // Unknown code, and a code without city: the city stays (no credit approval) and the user is told.
    Campo("CEP_COBRANCA").SetAsString(QStringLiteral("11111-111"));
    cliente->CepCobrancaSaida();
    EXPECT_EQ(Mensagens(), "O CEP 11111-111 não está cadastrado.|CEP Inválido!!");
    mensagens.clear();
    Campo("CEP_COBRANCA").SetAsString(QStringLiteral("99000-000"));
    cliente->CepCobrancaSaida();
    EXPECT_EQ(Mensagens(), "CEP Inválido!!");
    EXPECT_EQ(Campo("CIDADE_COBRANCA").AsString(), QStringLiteral("RIO DE JANEIRO"));
    // Saved with the billing code from the local table.
    mensagens.clear();
    Campo("CEP_COBRANCA").SetAsString(QStringLiteral("20040-002"));
    cliente->CepCobrancaSaida();
    Preenche();
    ASSERT_TRUE(cliente->GravaCliente()) << Mensagens();
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QStringLiteral("SELECT CEP_COBRANCA || ' ' || CODIGO_CIDADE_COBRANCA || ' ' || UF_COBRANCA FROM "
                                   "TORKA_FIN.CLIENTE WHERE ID_ENTIDADE = 600")),
              QStringLiteral("20040-002 8 RJ"));
    // Browsing, the exit changes nothing.
    Abre();
    ASSERT_EQ(cliente->qryCliente.State(), db::DataSetState::Browse);
    cliente->CepCobrancaSaida();
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(ClienteTest, FecharPedeProprietarioEAgenteQuandoOTipoDeCadastroExige)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIN.TIPO_CADASTRO SET PROPRIETARIO = 1 WHERE ID_TIPO_CADASTRO = 42"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.TIPO_CADASTRO_USUARIO (ID_TIPO_CADASTRO, USUARIO) VALUES (42, 'JOAO')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET DATA_CADASTRO = DATE '2004-01-05' WHERE ID_ENTIDADE = 600"));
    Abre();
    Preenche();
    Campo("CODIGO_TIPO_CADASTRO").SetAsString(QStringLiteral("2"));
    ASSERT_TRUE(cliente->GravaCliente()) << Mensagens();
    EXPECT_EQ(cliente->FaltaParaFechar(), std::nullopt) << "registered on 5 January 2004: nothing required";
    ASSERT_TRUE(entidade->Confirma());

    ExecutaComoDono(QStringLiteral("UPDATE TORKA_VEN.ENTIDADE SET DATA_CADASTRO = DATE '2004-01-06' WHERE ID_ENTIDADE = 600"));
    Abre();
    // The rows below are saved by other editors: this editor's transaction is let go first.
    ASSERT_TRUE(entidade->Confirma());
    const auto falta = [this] { return cliente->FaltaParaFechar().value_or(Recusa{}).mensagem.toStdString(); };
    EXPECT_EQ(falta(), "É necessário incluir o proprietário");
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE_PROPRIETARIO (ID_CLIENTE_PROPRIETARIO, CODIGO_CLIENTE, NOME) "
                                   "VALUES (1, 6600, 'ANA')"));
    EXPECT_EQ(falta(), "É necessário incluir o Agente de Venda!");
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES "
                                   "(6600, 1)"));
    EXPECT_EQ(falta(), "");
}

const char* const kVariavelFilho = "TORKA_CLIENTE_FILHO";

// The child process: saves the new client and stops before the entity editor commits, until
// it is killed.
TEST(ClienteFilho, GravaAteSerInterrompido)
{
    const QByteArray arquivo = qgetenv(kVariavelFilho);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de interrupção";
    const auto database = ConectaFilho(arquivo);
    CadastroEntidade e;
    e.Prepara(600, false);
    CadastroCliente c(e);
    c.Abre();
    c.qryCliente.FieldByName(QStringLiteral("CODIGO_SITUACAO")).SetAsString(QStringLiteral("1"));
    ASSERT_TRUE(c.GravaCliente());
    std::fprintf(stderr, "CLIENTE PARADO\n");
    std::fflush(stderr);
    for (;;)
        QThread::msleep(50);
}

TEST_F(ClienteTest, MortoAntesDaConfirmacaoUmSegundoProcessoNadaVe)
{
    QProcess filho;
    test::startTestChild(filho, QStringLiteral("ClienteFilho.*"), {{QString::fromLatin1(kVariavelFilho), arquivo}});
    QByteArray saida;
    ASSERT_TRUE(test::waitForMarker(filho, "CLIENTE PARADO", saida)) << saida.toStdString();
    filho.kill();
    filho.waitForFinished();
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
    // The file is whole: this process saves the same client to its end.
    Abre();
    Preenche();
    ASSERT_TRUE(cliente->GravaCliente());
    ASSERT_TRUE(entidade->Confirma());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
}

// The client's document label and mask by legal form, at home and abroad.
TEST(DocumentoCliente, PorFormaJuridicaEPaisDaEmpresa)
{
    ConfiguracaoEntidade casa;
    casa.mascaraCnpj = QStringLiteral("99.999.999/9999-99;0;_");
    casa.mascaraCpf = QStringLiteral("999.999.999-99;0;_");
    ConfiguracaoEntidade fora = casa;
    fora.codigoPaisEmpresa = 595;
    fora.nomenclaturaRegistroExterior = QStringLiteral("RUC");
    fora.exteriorMascaraPessoaJurid = QStringLiteral("99999999-9;0;_");
    fora.exteriorMascaraPessoaFisica = QStringLiteral("9999999;0;_");
    struct Caso {
        const char* forma;
        const ConfiguracaoEntidade* cfg;
        const char* rotulo;
        QString mascara;
    };
    const Caso casos[] = {
        {"J", &casa, "CNPJ", casa.mascaraCnpj},
        {"F", &casa, "CPF", casa.mascaraCpf},
        {"E", &casa, "CNPJ/CPF", {}},
        {"J", &fora, "RUC", fora.exteriorMascaraPessoaJurid},
        // Abroad without a nomenclature for persons: the home name, no mask.
        {"F", &fora, "CPF", {}},
        {"E", &fora, "CNPJ/CPF", {}},
    };
    for (const Caso& c : casos) {
        const DocumentoCliente d = DocumentoDoCliente(QLatin1String(c.forma), *c.cfg);
        EXPECT_EQ(d.rotulo, QString::fromUtf8(c.rotulo)) << c.forma << c.cfg->codigoPaisEmpresa;
        EXPECT_EQ(d.mascara, c.mascara) << c.forma << c.cfg->codigoPaisEmpresa;
    }
}

} // namespace
} // namespace torka::registry::testing
