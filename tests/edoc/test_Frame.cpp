// The e-document frame: the factory's choice by MENSAGEIRO, the settings query and its outer
// join, the screens' lifetime; and the sealing of the e-document passwords.
#include "EdocFixture.h"
#include "GerenciadorDeTeste.h"

#include "edoc/frame/U_ControleTipoDocumento.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <thread>

namespace torka::edoc {
namespace {

using testing::EdocTest;

using Gerenciador = testing::GerenciadorDeTeste;

class FabricaTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        InstalaGerenciadorServidor([this] { return std::make_unique<Gerenciador>(QStringLiteral("servidor"), nullptr, &vivos); });
        InstalaGerenciadorNativo([this] { return std::make_unique<Gerenciador>(QStringLiteral("nativo"), nullptr, &vivos); });
    }
    void TearDown() override
    {
        LiberaGerenciadoresEdoc();
        InstalaGerenciadorServidor(nullptr);
        InstalaGerenciadorNativo(nullptr);
        EdocTest::TearDown();
    }
    QString Escolha(const QString& mensageiro)
    {
        ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET MENSAGEIRO = %1 WHERE CODIGO_EMPRESA = 1")
                            .arg(mensageiro.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + mensageiro + QLatin1Char('\'')));
        IImplementsEdoc* tela = nullptr;
        CriaGerenciadorEdoc(0, tela, 1);
        return tela ? static_cast<Gerenciador*>(tela)->nome : QString();
    }
    int vivos = 0;
};

TEST(Fabrica, OnlyAnExactCapitalMChoosesTheServerManager)
{
    const std::pair<const char*, bool> casos[] = {{"M", true}, {"m", false}, {" M", false}, {"MM", false}, {"", false},
                                                  {"M ", false}};
    for (const auto& [mensageiro, servidor] : casos)
        EXPECT_EQ(MensageiroEscolheServidor(QString::fromLatin1(mensageiro)), servidor) << mensageiro;
}

TEST_F(FabricaTest, TheFactoryCreatesTheManagerTheStoredValueChooses)
{
    EXPECT_EQ(Escolha(QStringLiteral("M")), QLatin1String("servidor"));
    EXPECT_EQ(Escolha(QStringLiteral("m")), QLatin1String("nativo"));
    EXPECT_EQ(Escolha(QString()), QLatin1String("nativo"));
    IImplementsEdoc* tela = nullptr;
    CriaGerenciadorEdoc(0, tela, 3);  // no parameter row: the kit
    EXPECT_EQ(static_cast<Gerenciador*>(tela)->nome, QLatin1String("nativo"));
}

TEST_F(FabricaTest, TwoCallsMakeTwoScreensTheGlobalIsTheNewestAndUnloadFreesBoth)
{
    IImplementsEdoc *primeira = nullptr, *segunda = nullptr;
    CriaGerenciadorEdoc(0, primeira, 2);
    CriaGerenciadorEdoc(0, segunda, 2);
    EXPECT_NE(primeira, segunda);
    EXPECT_EQ(F_eDoc_Nativo, segunda);
    EXPECT_EQ(vivos, 2);
    EXPECT_EQ(GerenciadoresEdocCriados(), 2);
    LiberaGerenciadoresEdoc();
    EXPECT_EQ(vivos, 0);
    EXPECT_EQ(F_eDoc_Nativo, nullptr);
    EXPECT_TRUE(ParametrosEdoc.MENSAGEIRO.isEmpty());
}

TEST_F(FabricaTest, WithoutTheBackEndTheFactoryRaisesAndLeavesTela)
{
    InstalaGerenciadorNativo(nullptr);
    IImplementsEdoc* tela = nullptr;
    EXPECT_THROW(CriaGerenciadorEdoc(0, tela, 2), Exception);
    EXPECT_EQ(tela, nullptr);
}

TEST_F(EdocTest, SettingsQueryFindsACompanyWithoutStateRowAndEmptiesForNoRow)
{
    CarregaParametrosEdoc(1);
    EXPECT_EQ(ParametrosEdoc.MENSAGEIRO, QLatin1String("M"));
    EXPECT_EQ(ParametrosEdoc.CNPJ, QLatin1String("12345678000195"));
    EXPECT_EQ(ParametrosEdoc.UF, QLatin1String("SP"));
    EXPECT_EQ(ParametrosEdoc.CaminhoCertificado, QLatin1String("/certificados/demo.pfx"));
    EXPECT_EQ(ParametrosEdoc.arquivo_logo, QLatin1String("/logos/demo.png"));

    CarregaParametrosEdoc(2);  // state "ZZ" has no row in TORKA_MAT.ESTADO
    EXPECT_EQ(ParametrosEdoc.MENSAGEIRO, QLatin1String("N"));
    EXPECT_EQ(ParametrosEdoc.UF, QLatin1String("ZZ"));

    QString mensageiro = QStringLiteral("x");
    CarregaConfiguracaoEdoc(3, mensageiro);
    EXPECT_TRUE(mensageiro.isEmpty());
    EXPECT_EQ(ParametrosEdoc.UF, QLatin1String("ZZ")) << "CarregaConfiguracaoEdoc leaves the loaded settings";
    CarregaConfiguracaoEdoc(1, mensageiro);
    EXPECT_EQ(mensageiro, QLatin1String("M"));

    CarregaParametrosEdoc(3);
    EXPECT_TRUE(ParametrosEdoc.MENSAGEIRO.isEmpty());
    EXPECT_TRUE(ParametrosEdoc.CNPJ.isEmpty());
}

TEST_F(EdocTest, CertificatePasswordIsUnsealedOnlyWhenAsked)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET SENHA_CERTIFICADO = '%1' WHERE CODIGO_EMPRESA = 1")
                        .arg(system::SelaSegredo(QStringLiteral("pfx-segredo"), QStringLiteral("SENHA_CERTIFICADO"))));
    CarregaParametrosEdoc(1);
    EXPECT_EQ(SenhaCertificadoEdoc(), QLatin1String("pfx-segredo"));
    // The column holds no readable password.
    EXPECT_FALSE(Valor(QStringLiteral("SELECT SENHA_CERTIFICADO FROM TORKA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1"))
                     .AsString()
                     .contains(QLatin1String("pfx-segredo")));
    // A password written in the clear is sealed by the database as it is written: the column
    // holds none of it, and the job opens it.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET SENHA_CERTIFICADO = 'aberta' WHERE CODIGO_EMPRESA = 1"));
    EXPECT_FALSE(Valor(QStringLiteral("SELECT SENHA_CERTIFICADO FROM TORKA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1"))
                     .AsString()
                     .contains(QLatin1String("aberta")));
    EXPECT_EQ(SenhaCertificadoEdoc(), QLatin1String("aberta"));
}

TEST_F(EdocTest, SealedSecretsOpenOnlyWithTheirKeyAndContext)
{
    const QString selado = system::SelaSegredo(QStringLiteral("senha ção;&"), QStringLiteral("EDOC_SENHA"));
    EXPECT_TRUE(system::EstaSelado(selado));
    EXPECT_NE(selado, system::SelaSegredo(QStringLiteral("senha ção;&"), QStringLiteral("EDOC_SENHA"))) << "fresh nonce";
    EXPECT_EQ(system::AbreSegredo(selado, QStringLiteral("EDOC_SENHA")), QStringLiteral("senha ção;&"));

    const QFileInfo chave(system::ArquivoChaveSegredos());
    EXPECT_EQ(chave.size(), 32);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(chave.filePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(chave.absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    EXPECT_THROW(system::AbreSegredo(selado, QStringLiteral("SENHA_CERTIFICADO")), Exception) << "another column";
    QString alterado = selado;
    alterado[alterado.size() - 3] = alterado[alterado.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_THROW(system::AbreSegredo(alterado, QStringLiteral("EDOC_SENHA")), Exception) << "altered";
    EXPECT_THROW(system::AbreSegredo(QStringLiteral("texto"), QStringLiteral("EDOC_SENHA")), Exception) << "not sealed";

    ::chmod(QFile::encodeName(chave.filePath()).constData(), 0644);
    EXPECT_THROW(system::AbreSegredo(selado, QStringLiteral("EDOC_SENHA")), Exception) << "others may read the key";
    QFile::remove(chave.filePath());
    EXPECT_THROW(system::AbreSegredo(selado, QStringLiteral("EDOC_SENHA")), Exception) << "key gone: never made on opening";
    EXPECT_FALSE(QFile::exists(chave.filePath()));
    // Another key: the old value stays closed.
    system::SelaSegredo(QStringLiteral("x"), QStringLiteral("EDOC_SENHA"));
    EXPECT_THROW(system::AbreSegredo(selado, QStringLiteral("EDOC_SENHA")), Exception);
}

TEST_F(EdocTest, AKeyWriteKilledHalfWayLeavesNoKeyBehindItsName)
{
    // What a process killed between writing its key and linking it leaves: a file of its own.
    const QString chave = system::ArquivoChaveSegredos();
    QDir().mkpath(QFileInfo(chave).absolutePath());
    QFile resto(chave + QStringLiteral(".AbCdEf"));
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    resto.write("meia");
    resto.close();
    const QString selado = system::SelaSegredo(QStringLiteral("inteiro"), QStringLiteral("C"));
    EXPECT_EQ(QFileInfo(chave).size(), 32);
    EXPECT_EQ(system::AbreSegredo(selado, QStringLiteral("C")), QLatin1String("inteiro"));
    // A key file cut short (written by hand, or a disk that filled) is refused, not used.
    QFile curta(chave);
    ASSERT_TRUE(curta.open(QIODevice::WriteOnly | QIODevice::Truncate));
    curta.write("curta");
    curta.close();
    EXPECT_THROW(system::AbreSegredo(selado, QStringLiteral("C")), Exception);
    EXPECT_THROW(system::SelaSegredo(QStringLiteral("x"), QStringLiteral("C")), Exception);
}

TEST_F(EdocTest, TwoSealersStartingTogetherShareOneKey)
{
    QString a, b;
    std::thread t1([&] { a = system::SelaSegredo(QStringLiteral("um"), QStringLiteral("C")); });
    std::thread t2([&] { b = system::SelaSegredo(QStringLiteral("dois"), QStringLiteral("C")); });
    t1.join();
    t2.join();
    EXPECT_EQ(system::AbreSegredo(a, QStringLiteral("C")), QLatin1String("um"));
    EXPECT_EQ(system::AbreSegredo(b, QStringLiteral("C")), QLatin1String("dois"));
    const QStringList restos = QDir(QFileInfo(system::ArquivoChaveSegredos()).absolutePath()).entryList(QDir::Files);
    // (the key folder is the test's own: nothing else is in it)
    EXPECT_EQ(restos, QStringList{QStringLiteral("segredos.chave")}) << "no temporary key file left";
}

} // namespace
} // namespace torka::edoc
