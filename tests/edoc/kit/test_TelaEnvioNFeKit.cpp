// The kit-mode manager's "Envia" and "Resolve" on the NF-e page, driven offscreen.
#include "EnvioNFeKitTeste.h"

#include "edoc/kit/U_eDoc_Nativo.h"
#include "ui_U_eDoc_Nativo.h"

#include <QTextEdit>

namespace torka::edoc {
namespace {

using testing::Chave;
using testing::EnvioNFeKitTest;
using testing::Protocolo;
using testing::Regra;
using testing::RetornoConsulta;
using testing::RetornoEnvio;
using testing::RetornoRecibo;

TEST_F(EnvioNFeKitTest, TheNFePagesEnviaSendsTheNoteAndResolveAsksForItByKeyWithTheButtonsOffMeanwhile)
{
    DefinePastaConfiguracaoKit(dir.filePath(QStringLiteral("config")));
    SelaSenha(QStringLiteral("s3cr3t"));
    Autoridade({Regra("/autorizacao", "NFeAutorizacao4", RetornoEnvio()),
                Regra("/retorno", "NFeRetAutorizacao4",
                      RetornoRecibo("104", "Lote processado", Protocolo(Chave(3), "204", "Rejeicao: Duplicidade de NF-e"))),
                Regra("/consulta", "NFeConsultaProtocolo4",
                      RetornoConsulta(Chave(3), "100", "Autorizado o uso da NF-e",
                                      Protocolo(Chave(3), "100", "Autorizado o uso da NF-e", "135260000000003")))});
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.NOTA_FISCAL SET VISUALIZAR = 1, ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 7003"));
    // The user prints e-documents on "Faturamento": the note's TX2 names it.
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, ID_ENTIDADE, "
                                   "UTILIZA_IMPRESSAO_EDOC, IMPRESSORA) VALUES (1, 77, 1, 'Faturamento')"));
    auto t = std::make_unique<TF_eDoc_Nativo>();
    ConfiguraKit(t->spdNFe);
    t->statusKit.nfe = [] {
        return QStringLiteral("<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cStat>107</cStat>"
                              "<xMotivo>Servico em Operacao</xMotivo></retConsStatServ>");
    };
    QList<bool> botoesDuranteEspera;
    t->configuraEnvioNFe = [&](EnvioNFeKit& e) {
        e.pagamentos = nullptr;
        e.aguardar = [&](int) { botoesDuranteEspera << t->tela->Panel1->isEnabled(); };
    };
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        t->tela->btnEnvia->click();
        // 204: the batch's protocol leaves the note in processing.
        EXPECT_EQ(Situacao(7003), QStringLiteral("P"));
        EXPECT_EQ(Coluna(7003, "NUMERO_RECIBO"), QString::fromLatin1(testing::kRecibo));
        EXPECT_TRUE(Coluna(7003, "ARQUIVO_TX2").contains(QStringLiteral("\r\nIMPRESSORA=Faturamento\r\n")))
            << Coluna(7003, "ARQUIVO_TX2").left(300).toStdString();
        EXPECT_EQ(botoesDuranteEspera, QList<bool>{false}) << "the action buttons are off during the wait";
        EXPECT_TRUE(t->tela->Panel1->isEnabled()) << "and on again afterwards";
        const QString texto = t->tela->RichProgresso->toPlainText();
        EXPECT_TRUE(texto.contains(QStringLiteral("NFe: 000000003 : Código 204  Rejeicao: Duplicidade de NF-e")))
            << texto.toStdString();
        t->tela->btnResolve->click();
        EXPECT_EQ(Situacao(7003), QStringLiteral("A"));
        EXPECT_EQ(Coluna(7003, "NUMERO_PROTOCOLO"), QStringLiteral("135260000000003"));
        EXPECT_TRUE(t->tela->RichProgresso->toPlainText().contains(QStringLiteral("NFe: 000000003 : Autorizado o uso da NF-e")));
        form.Close();
    });
    t->gerenciarNFe(7003);
    DefinePastaConfiguracaoKit(QString());
}

} // namespace
} // namespace torka::edoc
