// The document buttons on the kit-mode manager driven offscreen: "Selecionar Todos" on a load of
// 60 notes with the 50-notes question answered both ways, "Inverter Seleção", and "Inutiliza"
// on the CT-e tab (the technical note's message, nothing opened).
#include "../EdocFixture.h"

#include "core/U_TORKA.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/facades/AcoesNativo.h"
#include "platform/values/Exceptions.h"
#include "ui_U_eDoc_Nativo.h"

namespace torka::edoc {
namespace {

QString Status107()
{
    return QStringLiteral("<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cStat>107</cStat>"
                          "<xMotivo>ok</xMotivo></retConsStatServ>");
}

class AcoesNativoTest : public testing::EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        DefinePastaConfiguracaoKit(dir.filePath(QStringLiteral("config")));
        SelaSenha(QStringLiteral("s3cr3t"));
    }
    void TearDown() override
    {
        DefinePastaConfiguracaoKit(QString());
        EdocTest::TearDown();
    }
    std::unique_ptr<TF_eDoc_Nativo> Tela()
    {
        SpoolerFormularios spooler;
        spooler.filas = [] { return QStringList{QStringLiteral("Expedicao")}; };
        auto t = std::make_unique<TF_eDoc_Nativo>(nullptr, net::Transport{}, spooler);
        t->spdNFe.UF = t->spdCTe.UF = QStringLiteral("SP");
        t->statusKit.nfe = t->statusKit.cte = t->statusKit.mdfe = t->statusKit.nfce = [] { return Status107(); };
        return t;
    }
    static int Marcadas(db::Query& q)
    {
        int n = 0;
        for (q.First(); !q.Eof(); q.Next())
            n += q.FieldByName(QStringLiteral("SEL")).AsInteger() == 1 ? 1 : 0;
        return n;
    }
};

TEST_F(AcoesNativoTest, SelecionarTodosNumaCargaDe60NotasPerguntaPelas50Primeiras)
{
    auto dono = db::EngineSession::open(path);
    dono->startTransaction();
    for (int i = 52; i <= 60; ++i) {
        dono->execute(QStringLiteral("INSERT INTO TORKA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                                     "CODIGO_EMPRESA, FORMA_EMISSAO, RAZAO_SOCIAL) VALUES (%1, %2, '1', 'P', 1, 1, 'CLIENTE %2')")
                          .arg(7000 + i)
                          .arg(i));
        dono->execute(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, "
                                     "DATA_SAIDA, SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL) VALUES (%1, 1, %2, DATE '2026-10-05', 500, %1)")
                          .arg(7000 + i)
                          .arg(i));
    }
    dono->commit();
    auto t = Tela();
    InsereClausulaIn(14, Variant(500));
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        ASSERT_EQ(t->Q_Romaneio.RecordCount(), 60);
        dialogs.ExpectMessage(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), ui::mrNo);
        t->tela->b_SelecionarTodos->Click();
        EXPECT_EQ(Marcadas(t->Q_Romaneio), 60);

        dialogs.ExpectMessage(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), ui::mrYes);
        t->tela->b_SelecionarTodos->Click();
        EXPECT_EQ(Marcadas(t->Q_Romaneio), 50);
        t->Q_Romaneio.Last();
        EXPECT_EQ(t->Q_Romaneio.FieldByName(QStringLiteral("SEL")).AsInteger(), 0) << "the last ten are cleared";

        t->tela->b_InverterSelecao->Click();
        EXPECT_EQ(Marcadas(t->Q_Romaneio), 10);
        t->tela->b_DesmarcarTodos->Click();
        EXPECT_EQ(Marcadas(t->Q_Romaneio), 0);
        EXPECT_EQ(t->acoes->tipoAba(), TipoAba::NFe);
        form.Close();
    });
    t->gerenciarRomaneio();
}

TEST_F(AcoesNativoTest, InutilizaNaAbaDoCTeSoAvisaDaNotaTecnica)
{
    InsereClausulaIn(15, Variant(61));
    auto t = Tela();
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_EQ(t->acoes->tipoAba(), TipoAba::CTe);
        dialogs.ExpectMessage(QStringLiteral("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de "
                                             "produção o serviço de Inutilização de CT-e será desativado pela SEFAZ conforme "
                                             "Norma Técnica 2023.001"));
        t->tela->btnInutiliza->Click();
        form.Close();
    });
    t->gerenciarCTe();
}

} // namespace
} // namespace torka::edoc

namespace torka::edoc {
namespace {

TEST_F(AcoesNativoTest, AbaDaNFSeReenviaSoAutorizadasOuCanceladas)
{
    QFile dados(test::sourcePath(QStringLiteral("tests/edoc/kit/dados/rps_nota.sql")));
    ASSERT_TRUE(dados.open(QIODevice::ReadOnly));
    for (const QString& sql : QString::fromUtf8(dados.readAll()).split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
        if (!sql.trimmed().isEmpty())
            ExecutaComoDono(sql.trimmed());
    InsereClausulaIn(40, Variant(8801));
    auto t = Tela();
    dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
        EXPECT_EQ(t->acoes->tipoAba(), TipoAba::NFSe);
        EXPECT_EQ(t->height(), 600);
        EXPECT_FALSE(t->tela->btnComprovante->isVisibleTo(t.get()));
        EXPECT_EQ(t->acoes->nfse.configuracao.municipioEspecial, QStringLiteral("MARILIA"));
        EXPECT_EQ(t->acoes->selecionarNFSe()->RecordCount(), 1) << "the note in typing is marked";
        dialogs.ExpectMessage(QStringLiteral("Para a(s) NFSe(s) 123 selecionada(s) não é permitido envio de email! Somente é "
                                             "permitido enviar e-mail de NFSes Autorizadas ou Canceladas! "));
        t->tela->btnReenvia->Click();
        EXPECT_TRUE(t->tela->btnReenvia->isEnabled());
        form.Close();
    });
    t->gerenciarNFSe(40);
}

} // namespace
} // namespace torka::edoc
