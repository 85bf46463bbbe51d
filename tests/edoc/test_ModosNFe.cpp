// The NF-e emission modes: list, screen mode, server words, current mode, EPEC control and
// count, certificate notice.
#include "EdocFixture.h"
#include "ManagerEmProcesso.h"
#include "ServidorManagerTeste.h"

#include "edoc/server/U_eDoc.h"
#include "edoc/server/nfe/ModosNFe.h"
#include "ui_U_eDoc.h"

#include <QComboBox>
#include "platform/values/Exceptions.h"

namespace torka::edoc {
namespace {

TEST(ModosNFe, ListItemsWordsAndCodes)
{
    EXPECT_EQ(listarModosNFe(QStringLiteral("SVC-AN")),
              (QStringList{QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-AN"), QStringLiteral("EPEC")}));
    const struct {
        int item;
        const char* texto;
        int codigo;
        const char* descricao;
        const char* palavra;
    } casos[] = {
        {0, "Normal", 1, "Normal", "Normal"},  {1, "FS-DA (Desabilitado)", 5, "FS-DA", "FSDA"},
        {2, "SVC-AN", 6, "SVC-AN", "SVCAN"},   {2, "SVC-RS", 7, "SVC-RS", "SVCRS"},
        {3, "EPEC", 4, "EPEC", "EPEC"},        {-1, "", 1, "Normal", "Normal"},
    };
    for (const auto& c : casos) {
        const TFormaEmissao f = formaEmissaoNFe(c.item, QString::fromUtf8(c.texto), QStringLiteral("motivo"));
        EXPECT_EQ(f.codigo, c.codigo) << c.texto;
        EXPECT_EQ(f.descricao, QString::fromLatin1(c.descricao)) << c.texto;
        EXPECT_EQ(f.MotivoContingencia, QStringLiteral("motivo"));
        EXPECT_EQ(palavraDoModo(f.descricao), QString::fromLatin1(c.palavra));
    }
    const std::pair<const char*, int> palavras[] = {{"NORMAL", 0}, {"fs", 1}, {"FSDA", 1}, {"SVCRS", 2}, {"svcan", 2},
                                                    {"EPEC", 3},   {"DPEC", -1}, {"", -1}};
    for (const auto& [palavra, item] : palavras)
        EXPECT_EQ(itemDoModoServidor(QString::fromLatin1(palavra)), item) << palavra;
}

TEST(ModosNFe, EpecControlIntervalAndCertificateNotice)
{
    EXPECT_EQ(IntervaloControleEpec(1, 5), 300000);
    EXPECT_EQ(IntervaloControleEpec(0, 5), std::nullopt);
    EXPECT_THROW(IntervaloControleEpec(1, 0), Exception) << "on without an interval warns, the timer stays off";
    EXPECT_EQ(AvisoVencimentoCertificado(50, 50), QString()) << "exactly the notice days: nothing";
    EXPECT_EQ(AvisoVencimentoCertificado(49, 50), QStringLiteral("Faltam 49 Dia(s) para vencer o Certificado Digital!"));
    EXPECT_EQ(AvisoVencimentoCertificado(0, 50), QStringLiteral("O Certificado Digital Vence Hoje!"));
    EXPECT_EQ(AvisoVencimentoCertificado(-1, 50), QStringLiteral("O Certificado Digital expirou!"));
}

class ModosNFeTest : public testing::EdocTest {};

TEST_F(ModosNFeTest, CurrentModeFromTheServerAndPendingEpecNotes)
{
    SelaSenha(QStringLiteral("s3cr3t"));
    testing::ManagerEmProcesso manager;
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/nfe/modo"), QStringLiteral("getconfig"),
                     testing::LeDadoManager(QStringLiteral("modo_atual.txt")));
    manager.Responde(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/mdfe/modo"), QStringLiteral("getconfig"),
                     "ModoOperacao=SVCRS\r\n");
    ClienteManager cliente(manager.Transporte());
    ASSERT_EQ(cliente.configurar(LeParametrosManager(1)), std::nullopt);
    EXPECT_EQ(carregarModoAtual(cliente), 1) << "\"fs\" is upper-cased before it is compared";
    EXPECT_EQ(carregarModoAtual(cliente, QStringLiteral("mdfe")), 2);

    const char* const chaves[] = {"35261012345678000195550010000000014100000010", "35261012345678000195650010000000024100000020"};
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4, CHAVE_ACESSO = '%1' WHERE ID_NOTA_FISCAL IN (7001, 7003)")
                        .arg(QString::fromLatin1(chaves[0])));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4, CHAVE_ACESSO = '%1' WHERE ID_NOTA_FISCAL = 7004")
                        .arg(QString::fromLatin1(chaves[1])));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4 WHERE ID_NOTA_FISCAL = 7005"));
    EXPECT_EQ(ContagemEpecPendentes(1), 2) << "model 65 and a note without a key are not counted";
    EXPECT_EQ(ContagemEpecPendentes(2), 0);
}

TEST_F(ModosNFeTest, StatusButtonComesBackAfterAFailedQueryAndWaitsForTheTimerAfterOneThatWorked)
{
    SelaSenha(QStringLiteral("s3cr3t"));
    testing::ServidorManagerTeste servidor(testing::kCookieManager, false, QStringLiteral("regras_envio.json"));
    DefinePorta(servidor.port());
    bool falha = false;
    TF_eDoc t(nullptr, [&falha](const net::HttpRequest& r) {
        if (falha && r.url.contains(QLatin1String("/nfe/status")))
            throw net::HttpError(net::HttpError::Kind::Connection, QStringLiteral("conexão recusada"));
        return net::Send(r);
    });
    dialogs.ExpectModal(QStringLiteral("F_eDoc"), [&](ui::Form& form) {
        falha = true;
        t.TimerAtualizaStatus.SetEnabled(false);
        t.tela->btnAtualizaStatus->setEnabled(true);
        t.tela->btnAtualizaStatus->click();
        EXPECT_TRUE(t.tela->btnAtualizaStatus->isEnabled()) << "a failed query gives the button back";
        EXPECT_TRUE(t.tela->RichProgresso->toPlainText().contains(QStringLiteral("conexão recusada")))
            << t.tela->RichProgresso->toPlainText().toStdString() << t.tela->comboModo->currentText().toStdString();
        falha = false;
        t.tela->btnAtualizaStatus->click();
        EXPECT_FALSE(t.tela->btnAtualizaStatus->isEnabled());
        EXPECT_TRUE(t.TimerAtualizaStatus.Enabled()) << "the timer gives it back";
        EXPECT_EQ(t.tela->lblSefaz->text(), QStringLiteral("Serviço em Operação"));
        EXPECT_EQ(t.tela->comboModo->itemText(2), t.parametros.svc);
        t.tela->comboModo->setCurrentIndex(1);
        EXPECT_EQ(t.formaEmissaoNFe().codigo, 5);
        form.Close();
    });
    t.gerenciarNFe(9001);
}

} // namespace
} // namespace torka::edoc
