// The document buttons on the kit-mode manager driven offscreen: "Selecionar Todos" on a load of
// 60 notes with the 50-notes question answered both ways, "Inverter Seleção", and "Inutiliza"
// on the CT-e tab (the technical note's message, nothing opened).
#include "../EdocFixture.h"

#include "core/U_TORKA.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/facades/AcoesNativo.h"
#include "platform/values/Exceptions.h"
#include "core/U_TORKA_Arquivos.h"
#include "edoc/server/U_eDoc.h"
#include "tests/platform/edoc_kit/KitTeste.h"
#include "ui_U_eDoc_Nativo.h"

#include <QFileInfo>
#include <QTextEdit>

#define POINTERHOLDER_TRANSITION 4  // qpdf: std::shared_ptr only
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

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
        test::ComCertificado(t->spdNFe);
        test::ComCertificado(t->spdCTe);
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
        // The NFS-e has no kit certificate of its own: the page says no expiry was found.
        EXPECT_EQ(t->tela->lblInfoCertificado->text(), QStringLiteral("Data de Validade do Certificado não encontrada!"));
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

namespace torka::edoc {
namespace {

// A received document on the kit screen as the entry-invoice editor opens it: "Preview" and
// "Imprime" draw the DANFE or DACTE from the stored XML (a closed entry invoice only), merge and
// open it; without the stored XML nothing is printed; "Exporta XML" saves the stored XML.
TEST_F(AcoesNativoTest, DocumentoRecebidoPeloKit)
{
    struct Shell : ShellArquivos {
        bool abre(const QString& arquivo) override
        {
            abertos << arquivo;
            return true;
        }
        bool imprime(const QString&) override { return true; }
        QStringList abertos;
    } shell;
    const QString chaveNFe = QStringLiteral("35241212345678000195550010000012351123456797");
    const QString chaveCTe = QStringLiteral("35241212345678000195570010000000771000000770");
    auto dono = db::EngineSession::open(path);
    dono->startTransaction();
    const struct {
        int id;
        const char *especie, *situacao;
        QString chave;
    } notas[] = {{9101, "nfe", "F", chaveNFe}, {9102, "CTE", "F", chaveCTe}, {9103, "NFE", "A", chaveNFe},
                 {9104, "NFE", "F", QStringLiteral("35241212345678000195550010000099991000099990")}};
    for (const auto& n : notas)
        dono->execute(QStringLiteral("INSERT INTO TORKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                                     "ESPECIE, IMPORTADA, ID_NOTA_FISCAL, SITUACAO, CHAVE_ACESSO_NFE) VALUES (%1, 1, %2, '%3', 1, %1, "
                                     "'%4', '%5')")
                          .arg(n.id)
                          .arg(n.id - 9000)
                          .arg(QLatin1String(n.especie), QLatin1String(n.situacao), n.chave));
    int mde = 0;
    for (const auto& [chave, arquivo] : {std::pair{chaveNFe, QStringLiteral("danfe/nfe-autorizada.xml")},
                                         std::pair{chaveCTe, QStringLiteral("cte.xml")}}) {
        dono->execute(QStringLiteral("INSERT INTO TORKA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_XML, ARQUIVO_ZIP_NOME) "
                                     "VALUES (%1, '%2', '%3', '%2')")
                          .arg(++mde)
                          .arg(chave, QString::fromUtf8(test::DadoKit(arquivo)).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }
    dono->commit();
    DefineShell(&shell);
    const auto paginas = [](const QString& arquivo) {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(arquivo).constData());
        return static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size());
    };
    const auto abre = [&](int nota, const std::function<void(TF_eDoc_Nativo&)>& acoes) {
        auto t = Tela();
        t->fncSetIdentificador(kIdentificadorNotaEntrada);
        dialogs.ExpectModal(QStringLiteral("F_eDoc_Nativo"), [&](ui::Form& form) {
            acoes(*t);
            form.Close();
        });
        t->gerenciarNFe(nota);
    };
    abre(9101, [&](TF_eDoc_Nativo& t) {
        t.tela->btnPreview->Click();
        ASSERT_EQ(shell.abertos.size(), 1) << t.tela->RichProgresso->toPlainText().toStdString();
        EXPECT_TRUE(QFileInfo(shell.abertos[0]).fileName().startsWith(QLatin1String("Danfe")));
        EXPECT_GE(paginas(shell.abertos[0]), 1);
        EXPECT_EQ(t.tela->RichProgresso->toPlainText().split(QLatin1Char('\n')),
                  (QStringList{QStringLiteral("Buscando documentos eletrônicos..."), QStringLiteral("Realizando download da NF-e 101 ..."),
                               QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ...")}));
        EXPECT_TRUE(t.spdNFe.DanfeSettings.LogotipoEmitente.isEmpty()) << "the company's logo is not drawn on it";
        t.tela->btnImprime->Click();
        EXPECT_EQ(shell.abertos.size(), 2) << "printing opens the merged file too";
        const QString destino = dir.filePath(QStringLiteral("recebida.xml"));
        dialogs.ExpectSaveFile(destino);
        t.tela->btnExporta->Click();
        EXPECT_EQ(t.tela->RichProgresso->toPlainText(), QStringLiteral("Documento eletrônico salvo na pasta selecionada..."));
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), test::DadoKit(QStringLiteral("danfe/nfe-autorizada.xml")));
    });
    abre(9102, [&](TF_eDoc_Nativo& t) {
        t.tela->btnPreview->Click();
        ASSERT_EQ(shell.abertos.size(), 3) << t.tela->RichProgresso->toPlainText().toStdString();
        EXPECT_TRUE(QFileInfo(shell.abertos[2]).fileName().startsWith(QLatin1String("Dactes")));
        EXPECT_GE(paginas(shell.abertos[2]), 1);
        EXPECT_TRUE(t.tela->RichProgresso->toPlainText().contains(QStringLiteral("Realizando download da CT-e 102 ...")));
    });
    // An entry invoice still open gets no form; one whose XML never came says so.
    abre(9103, [&](TF_eDoc_Nativo& t) {
        t.tela->btnPreview->Click();
        EXPECT_EQ(shell.abertos.size(), 3);
        EXPECT_EQ(t.tela->RichProgresso->toPlainText(), QStringLiteral("Buscando documentos eletrônicos..."));
    });
    abre(9104, [&](TF_eDoc_Nativo& t) {
        dialogs.ExpectMessage(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"));
        t.tela->btnImprime->Click();
        EXPECT_EQ(shell.abertos.size(), 3);
    });
    DefineShell(nullptr);
}

} // namespace
} // namespace torka::edoc
