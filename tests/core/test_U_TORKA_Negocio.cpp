// The business lookups and checks on the embedded database: the schema files
// of the source tree, a few rows that show each rule, the package stand-ins
// answering as the tests set them, and scripted message boxes.
#include "core/U_TORKA_Negocio.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseModel.h"
#include "platform/db/EngineSession.h"
#include "platform/db/Params.h"
#include "platform/db/Schema.h"
#include "platform/db/dialect/Packages.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/values/Exceptions.h"
#include "SourceDir.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace torka;
using db::oracle::PackageRegistry;
using db::oracle::SqlValue;

namespace {

const char* const kLinhas[] = {
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'Frigorífico São João ltda', 'Abate de bovinos')",
    "INSERT INTO TORKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Sem logo')",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO, TRIBUTACAO_MONOFASICA) VALUES ('010', 1, 0)",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO, TRIBUTACAO_MONOFASICA) VALUES ('051', NULL, 0)",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO, TRIBUTACAO_MONOFASICA) VALUES ('002', 0, 1)",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO, TRIBUTACAO_MONOFASICA) VALUES ('015', 0, 1)",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO, TRIBUTACAO_MONOFASICA) VALUES ('053', 0, 1)",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO, TRIBUTACAO_MONOFASICA) VALUES ('061', 0, 1)",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO, TRIBUTACAO_MONOFASICA) VALUES ('000', 0, 1)",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO, TRIBUTACAO_MONOFASICA) VALUES ('160', 0, NULL)",
    "INSERT INTO TORKA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DIFERIMENTO, TRIBUTACAO_MONOFASICA) VALUES ('15', 0, 1)",
    "INSERT INTO TORKA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, UNIDADE_TRIBUTAVEL) VALUES (7, 'KG')",
    "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, UNIDADE_MEDIDA, ID_CLASSIFICACAO_FISCAL, CODIGO_PRODUTO_ANP, INDICE_MISTURA) VALUES (100, 500, 'LT', 7, 810101001, 0.27)",
    "INSERT INTO TORKA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, UNIDADE_MEDIDA, ID_CLASSIFICACAO_FISCAL, CODIGO_PRODUTO_ANP, INDICE_MISTURA) VALUES (101, 500, 'KG', NULL, 999, 0.5)",
    "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA) VALUES (500, 'LT')",
    "INSERT INTO TORKA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA) VALUES (501, 'LT')",
    "INSERT INTO TORKA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC VALUES (810101001, 1.0123, TO_DATE('01/02/2024','DD/MM/YYYY'), TO_DATE('31/03/2024','DD/MM/YYYY'))",
    "INSERT INTO TORKA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC VALUES (810101001, 1.2000, TO_DATE('01/04/2024','DD/MM/YYYY'), NULL)",
    "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA, IGNORAR_CONSULTA_SEFAZ) VALUES (10, 1, 0)",
    "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA, IGNORAR_CONSULTA_SEFAZ) VALUES (11, 0, 1)",
    "INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA, IGNORAR_CONSULTA_SEFAZ) VALUES (12, NULL, NULL)",
    "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, ATIVA) VALUES (3, 1)",
    "INSERT INTO TORKA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, ATIVA) VALUES (4, 0)",
    "INSERT INTO TORKA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, ATIVO) VALUES (8, 1)",
    "INSERT INTO TORKA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, ATIVO) VALUES (9, 0)",
    "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (20, 'SP')",
    "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (21, '  ')",
    "INSERT INTO TORKA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (22, 'AC')",
    "INSERT INTO TORKA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('SP', 'SE')",
    "INSERT INTO TORKA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (12, 300)",
    "INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'Balança Toledo API', 'http://127.0.0.1:8080')",
    "INSERT INTO TORKA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (2, 'Transportadora', NULL)",
    "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES (1, 1, 'Pesagem')",
    "INSERT INTO TORKA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES (2, 2, 'Rastreio')",
};

// Database1 of the tests: the alias "Data_Base" on an in-memory database made
// from the schema files, with the rows above.
class Negocio : public ::testing::Test {
protected:
    void SetUp() override
    {
        database.SetHandle(torka::test::seedModel().openInMemory());
        for (const char* linha : kLinhas)
            database.Execute(QString::fromUtf8(linha));
    }
    void TearDown() override { PackageRegistry::instance().resetTestHooks(); }

    void Executa(const QString& sql) { database.Execute(sql); }

    db::Database database{QStringLiteral("Data_Base")};
    ui::ScriptedDialogs dialogos;
    ui::DialogServiceScope escopo{dialogos};
};

// The edit HabilitaDiferimento switches, recording what was done to it.
class EditGravado : public EditDiferimento {
public:
    void SetEnabled(bool enabled) override { habilitado = enabled; }
    void SetColor(Cor c) override { cor = c; }
    void ZeraCampo() override { zerado = true; }
    bool habilitado = false;
    Cor cor = Cor::Menu;
    bool zerado = false;
};

} // namespace

// Without the main connection any query would raise: these answer without one.
TEST(NegocioSemBanco, AnswersThatNeedNoQuery)
{
    EXPECT_EQ(RetornaNomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(RetornaNomeEmpresa(-3), QStringLiteral("<Todas>"));
    EXPECT_TRUE(VerificaCategoriaPedido(0));
    EXPECT_EQ(RetornaLogotipoEmpresa(), nullptr);  // the failure is swallowed
    EXPECT_ANY_THROW(RetornaNomeEmpresa(1));
}

TEST_F(Negocio, CompanyNameInCapitalsOnlyForAToZ)
{
    EXPECT_EQ(RetornaNomeEmpresa(1), QStringLiteral("FRIGORíFICO SãO JOãO LTDA"));
    EXPECT_EQ(RetornaNomeEmpresa(99), QString());
    EXPECT_EQ(RetornaRamoAtividade(1), QStringLiteral("Abate de bovinos"));
    EXPECT_EQ(RetornaRamoAtividade(2), QString());
    EXPECT_EQ(RetornaRamoAtividade(99), QString());
}

TEST_F(Negocio, LogoOfTheSessionsCompany)
{
    QImage quadro(4, 3, QImage::Format_RGB32);
    quadro.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(quadro.save(&buffer, "BMP"));
    db::ParamList params;
    params.CreateParam(db::FieldType::Blob, QStringLiteral("logo")).SetAsBlob(bytes);
    database.Execute(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET LOGOTIPO = :logo WHERE CODIGO_EMPRESA = 1"), &params);

    // The session's company is 1 until PKG_TORKA is told otherwise.
    const std::unique_ptr<QImage> logo = RetornaLogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(4, 3));
    EXPECT_EQ(logo->pixelColor(1, 1), QColor(Qt::red));

    Executa(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(2); END;"));
    EXPECT_EQ(RetornaLogotipoEmpresa(), nullptr);  // Null logo
    Executa(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(99); END;"));
    EXPECT_EQ(RetornaLogotipoEmpresa(), nullptr);  // no row
    Executa(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(1); END;"));
    Executa(QStringLiteral("UPDATE TORKA_FIS.EMPRESA SET LOGOTIPO = RAZAO_SOCIAL WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(RetornaLogotipoEmpresa(), nullptr);  // not a picture
}

TEST_F(Negocio, DeferralSwitchesTheEdit)
{
    struct Caso {
        const char* codigo;
        int diferimento;
        bool habilitado;
    } casos[] = {
        {"010", -1, true},   // read: 1
        {"002", -1, false},  // read: 0
        {"", -1, false},     // no code: -1 stays, not 1
        {"002", 1, true},    // given: not read
        {"010", 0, false},
        {"999", 1, true},    // given: the missing row is not looked up
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.codigo) + " " + std::to_string(caso.diferimento));
        EditGravado edit;
        HabilitaDiferimento(QString::fromUtf8(caso.codigo), edit, caso.diferimento);
        EXPECT_EQ(edit.habilitado, caso.habilitado);
        EXPECT_EQ(edit.cor, caso.habilitado ? EditDiferimento::Cor::Branco : EditDiferimento::Cor::Menu);
        EXPECT_EQ(edit.zerado, !caso.habilitado);
    }
}

TEST_F(Negocio, DeferralOfAMissingOrNullRowIsAConversionError)
{
    for (const char* codigo : {"999", "051"}) {
        EditGravado edit;
        edit.habilitado = true;
        EXPECT_THROW(HabilitaDiferimento(QString::fromUtf8(codigo), edit, -1), EConvertError) << codigo;
        EXPECT_TRUE(edit.habilitado);  // untouched
        EXPECT_FALSE(edit.zerado);
    }
}

TEST_F(Negocio, SinglePhaseTaxSituations)
{
    struct Caso {
        const char* codigo;
        bool monofasica;
    } casos[] = {
        {"002", true}, {"015", true}, {"053", true}, {"061", true},
        {"000", false},  // marked, but 00 is not a single-phase ending
        {"010", false},  // not marked
        {"160", false},  // Null mark
        {"15", false},   // marked, but only two characters
        {"999", false},  // no row
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(TributacaoMonofasicaCST(QString::fromUtf8(caso.codigo)), caso.monofasica) << caso.codigo;
}

TEST_F(Negocio, ProductTaxesFromThePackageAndTheTables)
{
    auto& registry = PackageRegistry::instance();
    const std::string pacote = "TORKA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA";
    EXPECT_EQ(TributacaoMonofasicaProduto(QStringLiteral("E"), 100), 0);
    registry.setAnswer(pacote, SqlValue::of(2LL));
    EXPECT_EQ(TributacaoMonofasicaProduto(QStringLiteral("S"), 100), 2);
    const auto chamadas = registry.calls(pacote);
    ASSERT_FALSE(chamadas.empty());
    ASSERT_EQ(chamadas.back().size(), 2u);
    EXPECT_EQ(chamadas.back()[0].number(), 100);  // sequencial_produto first
    EXPECT_EQ(chamadas.back()[1].toText(), "S");

    EXPECT_EQ(UnidadeTributavelProduto(100), QStringLiteral("KG"));
    EXPECT_EQ(UnidadeTributavelProduto(101), QString());  // no classification
    EXPECT_EQ(UnidadeTributavelProduto(999), QString());
}

TEST_F(Negocio, AdRemIcmsOfTheFuelValidOnTheEntryDate)
{
    struct Caso {
        double material;
        DateTime entrada;
        double adRem;
        double mistura;
    } casos[] = {
        {500, DateTime::fromDate(2024, 1, 31), 0, 0},            // before the first validity
        {500, DateTime::fromDate(2024, 2, 1), 1.0123, 0.27},      // first day
        {500, DateTime::fromDate(2024, 3, 31) + DateTime::fromTime(18, 30, 0).days(), 1.0123, 0.27},    // last day, time left out
        {500, DateTime::fromDate(2030, 6, 1), 1.2, 0.27},         // open end
        {501, DateTime::fromDate(2024, 2, 10), 0, 0},             // material without product
    };
    for (const Caso& caso : casos) {
        double adRem = -1, mistura = -1;
        RetornaAdRemIcms(adRem, mistura, caso.material, caso.entrada);
        EXPECT_DOUBLE_EQ(adRem, caso.adRem) << caso.material;
        EXPECT_DOUBLE_EQ(mistura, caso.mistura);
    }
}

TEST_F(Negocio, ActiveFlagsWithZeroWithoutRow)
{
    EXPECT_EQ(EntidadeAtiva(10), 1);
    EXPECT_EQ(EntidadeAtiva(11), 0);
    EXPECT_EQ(EntidadeAtiva(12), 0);
    EXPECT_EQ(EntidadeAtiva(99), 0);
    EXPECT_EQ(LayoutExportacaoAtivo(8), 1);
    EXPECT_EQ(LayoutExportacaoAtivo(9), 0);
    EXPECT_EQ(LayoutExportacaoAtivo(99), 0);
}

TEST_F(Negocio, OrderCategoryShowsWhyItCannotBeUsed)
{
    dialogos.ExpectMessage(QStringLiteral("Atenção! Esta categoria está desativada!"))
        .ExpectMessage(QStringLiteral("Categoria não cadastrada!"));
    EXPECT_TRUE(VerificaCategoriaPedido(3));
    EXPECT_FALSE(VerificaCategoriaPedido(4));
    EXPECT_FALSE(VerificaCategoriaPedido(99));
    ASSERT_EQ(dialogos.Calls().size(), 2u);
    EXPECT_EQ(dialogos.Calls()[0].type, ui::MsgDlgType::Error);
    EXPECT_EQ(dialogos.Calls()[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogos.Calls()[1].type, ui::MsgDlgType::Warning);
    EXPECT_EQ(dialogos.Calls()[1].caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(dialogos.Failures().isEmpty()) << dialogos.Failures().join(u'\n').toStdString();
}

TEST_F(Negocio, RegionOfTheClientsState)
{
    EXPECT_EQ(RetornaRegiaoCliente(20), QStringLiteral("SE"));
    EXPECT_EQ(RetornaRegiaoCliente(21), QString());  // blank state
    EXPECT_EQ(RetornaRegiaoCliente(22), QString());  // state without a row
    EXPECT_EQ(RetornaRegiaoCliente(99), QString());
}

TEST_F(Negocio, TitlePackagesGetTheirParametersInOrder)
{
    auto& registry = PackageRegistry::instance();
    const std::string liberacao = "TORKA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR";
    registry.setAnswer(liberacao, SqlValue::of(1LL));
    EXPECT_EQ(VerificaLiberacaoVencimento(QStringLiteral("NF-123"), QStringLiteral("MARIA"), 1, 4500,
                                          DateTime::fromDate(2024, 5, 10) + DateTime::fromTime(14, 25, 0).days()),
              1);
    auto chamadas = registry.calls(liberacao);
    ASSERT_FALSE(chamadas.empty());
    ASSERT_EQ(chamadas.back().size(), 5u);
    EXPECT_EQ(chamadas.back()[0].number(), 1);
    EXPECT_EQ(chamadas.back()[1].number(), 4500);
    EXPECT_EQ(chamadas.back()[2].toText(), "NF-123");
    EXPECT_EQ(chamadas.back()[3].toText(), "MARIA");
    EXPECT_NE(chamadas.back()[4].toText().find("14:25"), std::string::npos) << chamadas.back()[4].toText();  // date and time

    Executa(QStringLiteral("INSERT INTO TORKA.CONFIG_TORKA (ATIVA_LOG_AUDITORIA) VALUES (0)"));
    EXPECT_EQ(FormataNumeroTitulo(QStringLiteral("777"), QStringLiteral("/"), QStringLiteral("N"), 1, 2),
              QStringLiteral("777/2"));
    const std::string formata = "TORKA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER";
    registry.setAnswer(formata, SqlValue::of(std::string("0000777-02")));
    EXPECT_EQ(FormataNumeroTitulo(QStringLiteral("777"), QStringLiteral("-"), QStringLiteral("0000000"), 1, 2),
              QStringLiteral("0000777-02"));
    chamadas = registry.calls(formata);
    ASSERT_FALSE(chamadas.empty());
    ASSERT_EQ(chamadas.back().size(), 5u);
    EXPECT_EQ(chamadas.back()[0].number(), 1);
    EXPECT_EQ(chamadas.back()[1].toText(), "777");
    EXPECT_EQ(chamadas.back()[2].number(), 2);
    EXPECT_EQ(chamadas.back()[3].toText(), "-");
    EXPECT_EQ(chamadas.back()[4].toText(), "0000000");

    registry.setError(formata, "ORA-20001: Título inexistente");
    EXPECT_ANY_THROW(FormataNumeroTitulo(QStringLiteral("1"), QStringLiteral("-"), QString(), 1, 1));
}

TEST_F(Negocio, TaxpayerQueryOfTheEntity)
{
    EXPECT_TRUE(ConsultaSefazEntidade(10));
    EXPECT_FALSE(ConsultaSefazEntidade(11));  // ignores the query
    EXPECT_TRUE(ConsultaSefazEntidade(12));   // Null
    EXPECT_TRUE(ConsultaSefazEntidade(99));   // no entity
    EXPECT_TRUE(ConsultaSefazEntidade(0));
}

TEST_F(Negocio, TaxpayerQuerySwitchesOfTheCompany)
{
    // Company 1 (the session's): only the order switch on; company 5: only the registry switch.
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, CONSULTAR_SEFAZ_CADASTRO, CONSULTAR_SEFAZ_PEDIDO, CONSULTAR_SEFAZ_ROMANEIO, "
            "CONSULTAR_SEFAZ_EXPEDICAO, CONSULTAR_SEFAZ_FAT_SAIDA, CONSULTAR_SEFAZ_OC_ORIGINACAO, "
            "CONSULTAR_SEFAZ_FAT_ORIGINACAO) VALUES (1, 0, 1, 0, NULL, 0, 0, 0)"));
    Executa(QStringLiteral("INSERT INTO TORKA_VEN.PARAMETROS (CODIGO_EMPRESA, CONSULTAR_SEFAZ_CADASTRO, CONSULTAR_SEFAZ_PEDIDO, CONSULTAR_SEFAZ_ROMANEIO, "
            "CONSULTAR_SEFAZ_EXPEDICAO, CONSULTAR_SEFAZ_FAT_SAIDA, CONSULTAR_SEFAZ_OC_ORIGINACAO, "
            "CONSULTAR_SEFAZ_FAT_ORIGINACAO) VALUES (5, 1, 0, 0, 0, 0, 0, 1)"));
    struct Caso {
        const char* operacao;
        double empresa;
        double entidade;
        bool habilitada;
    } casos[] = {
        {"PEDIDO", 0, 10, true},
        {"PEDIDO", 0, 11, false},  // the entity ignores the query
        {"PEDIDO", 0, 0, true},    // no entity
        {"PEDIDO", 1, 10, true},
        {"PEDIDO", 5, 10, false},  // switch 0
        {"ENTIDADE", 0, 10, false},
        {"ENTIDADE", 5, 10, true},
        {"FATORIGINACAO", 5, 0, true},
        {"EXPEDICAO", 1, 10, false},  // Null switch
        {"pedido", 0, 10, false},     // operations are upper case
        {"OUTRA", 0, 10, false},
        {"PEDIDO", 7, 10, false},     // company without parameters
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(ConsultaSefazHabilitada(QString::fromUtf8(caso.operacao), caso.empresa, caso.entidade), caso.habilitada)
            << caso.operacao << " " << caso.empresa << " " << caso.entidade;

    Executa(QStringLiteral("BEGIN TORKA.PKG_TORKA.SET_EMPRESA(5); END;"));
    EXPECT_TRUE(ConsultaSefazHabilitada(QStringLiteral("ENTIDADE"), 0, 10));
    EXPECT_FALSE(ConsultaSefazHabilitada(QStringLiteral("PEDIDO"), 0, 10));
}

TEST_F(Negocio, BoletoHomologationOfTheAccount)
{
    EXPECT_TRUE(VerificaHomologacaoBoleto(QStringLiteral("1234-5"), true, 300, 12));  // row with Null columns
    EXPECT_FALSE(VerificaHomologacaoBoleto(QStringLiteral("1234-5"), false, 300, 13));
    EXPECT_TRUE(dialogos.Calls().empty());

    dialogos.ExpectMessage(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta 1234-5, "
                                          "espécie de cobrança 00013  e não será possível a emissão do boleto, por "
                                          "favor, contacte o administrador do sistema!"));
    EXPECT_FALSE(VerificaHomologacaoBoleto(QStringLiteral("1234-5"), true, 300, 13));
    ASSERT_EQ(dialogos.Calls().size(), 1u);
    EXPECT_EQ(dialogos.Calls()[0].caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(dialogos.Calls()[0].type, ui::MsgDlgType::Warning);
    EXPECT_TRUE(dialogos.Failures().isEmpty()) << dialogos.Failures().join(u'\n').toStdString();
}

TEST_F(Negocio, CteInvoicingRightOfTheDatabaseUser)
{
    const QString aviso = QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de "
                                         "Funcionário aba \"Permissões\" sub-aba \"CTe\". Por Favor Verifique!");
    // No employee row for the user: warned and aborted.
    dialogos.ExpectMessage(aviso);
    EXPECT_THROW(VerificaPermissaoFaturarCTe(), EAbort);

    Executa(QStringLiteral("INSERT INTO TORKA_RH.FUNCIONARIO (USERNAME, CTE_PERMITIR_FATURAR) VALUES (USER, NULL)"));
    EXPECT_NO_THROW(VerificaPermissaoFaturarCTe());  // Null: allowed
    Executa(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 1"));
    EXPECT_NO_THROW(VerificaPermissaoFaturarCTe());
    Executa(QStringLiteral("UPDATE TORKA_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 0"));
    dialogos.ExpectMessage(aviso);
    EXPECT_THROW(VerificaPermissaoFaturarCTe(), EAbort);

    ASSERT_EQ(dialogos.Calls().size(), 2u);
    EXPECT_EQ(dialogos.Calls()[1].type, ui::MsgDlgType::Warning);
    EXPECT_EQ(dialogos.Calls()[1].buttons, ui::mbOK);
    EXPECT_TRUE(dialogos.Failures().isEmpty()) << dialogos.Failures().join(u'\n').toStdString();
}

TEST_F(Negocio, OutsideApiConfigured)
{
    struct Caso {
        const char* api;
        const char* recurso;
        bool configurada;
    } casos[] = {
        {"toledo", "PESAGEM", true},        // part of the name, any letter case
        {"Balança Toledo API", "Pesagem", true},
        {"Toledo", "Rastreio", false},      // resource of another API
        {"Transportadora", "Rastreio", false},  // API without url
        {"Toledo", "Pesa", false},          // the resource name is compared whole
        {"Filizola", "Pesagem", false},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(IntegracaoApiConfigurada(QString::fromUtf8(caso.api), QString::fromUtf8(caso.recurso)), caso.configurada)
            << caso.api << " / " << caso.recurso;
}
