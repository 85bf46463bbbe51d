// The homologation key of the boleto settings: the sealed key and its comparison as
// plain functions, then the check inside the boleto run on the demo database.
#include "finance/boletos/homologation/HomologacaoBoleto.h"
#include "../generation/GeracaoFixture.h"
#include "core/ConfiguracaoInstalacao.h"
#include "finance/boletos/homologation/RelatorioDivergenciaHomologacao.h"
#include "core/reports/U_Preview.h"
#include "platform/report/ReportViewer.h"
#include "tests/platform/report/PdfTools.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/values/Format.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>

namespace torka::boletos::homologacao {
namespace {

using geracao::teste::GeracaoFixture;

const QByteArray chaveTeste = "chave-da-instalacao-de-teste";

// A boleto row with a few settings; every other column NULL.
struct FontesDeTeste {
    QHash<QString, Variant> colunas{{QStringLiteral("CARTEIRA"), Variant(QStringLiteral("17"))},
                                    {QStringLiteral("NOME_CEDENTE"), Variant(QStringLiteral("Torka Ltda"))},
                                    {QStringLiteral("MULTA"), Variant(2.0)}};
    FontesChave fontes;
    FontesDeTeste()
    {
        fontes.Boleto = [this](const QString& c) { return colunas.value(c); };
        fontes.ObservacaoBoleto = QStringLiteral("Não receber após o vencimento");
        fontes.PostoAgencia = QStringLiteral("01");
        fontes.DadosAgenciaBoleto = QStringLiteral("1234|5|||||");
    }
};

TEST(ChaveHomologacao, HasTheFiftyEightPartsInTheirOrder)
{
    FontesDeTeste t;
    const QStringList partes = MontaChaveHomologacao(t.fontes);
    ASSERT_EQ(partes.size(), PartesDaChave);
    EXPECT_EQ(partes[8], u"17");                   // Carteira
    EXPECT_EQ(partes[42], t.fontes.ObservacaoBoleto);
    EXPECT_EQ(partes[43], u"01");                  // Posto Agência
    EXPECT_EQ(partes[46], u"1234");                // agency of the default account
    EXPECT_EQ(partes[47], u"5");
    EXPECT_EQ(RotuloDaParte(44), u"Posto Agência");
    EXPECT_EQ(RotuloDaParte(45), RotuloDaParte(51));   // two settings share a label
    EXPECT_EQ(RotuloDaParte(58), u"Exibir Aviso de Término da Faixa");
}

TEST(ChaveHomologacao, ComparesPartByPart)
{
    struct Caso {
        const char* nome;
        std::function<void(FontesDeTeste&)> muda;
        std::vector<Divergencia> esperadas;
    };
    const std::vector<Caso> casos = {
        {"nothing changed", [](FontesDeTeste&) {}, {}},
        {"only the agency post", [](FontesDeTeste& t) { t.fontes.PostoAgencia = QStringLiteral("07"); },
         {{QStringLiteral("Posto Agência"), QStringLiteral("01"), QStringLiteral("07")}}},
        // A "|" inside a value is one changed setting, never a shift of the parts after it.
        {"a bar in the observation",
         [](FontesDeTeste& t) { t.fontes.ObservacaoBoleto = QStringLiteral("Juros | multa"); },
         {{QStringLiteral("Observação"), QStringLiteral("Não receber após o vencimento"), QStringLiteral("Juros | multa")}}},
        {"two settings", [](FontesDeTeste& t) {
             t.colunas.insert(QStringLiteral("CARTEIRA"), Variant(QStringLiteral("18")));
             t.colunas.insert(QStringLiteral("PREFIXO_BOLETO"), Variant(QStringLiteral("%7C")));
         },
         {{QStringLiteral("Carteira"), QStringLiteral("17"), QStringLiteral("18")},
          {QStringLiteral("Prefixo/Código Convenio"), QString(), QStringLiteral("%7C")}}},
    };
    for (const Caso& c : casos) {
        FontesDeTeste antes;
        const QString armazenada = SelaChave(MontaChaveHomologacao(antes.fontes), chaveTeste);
        FontesDeTeste depois;
        c.muda(depois);
        EXPECT_EQ(ComparaChaveHomologacao(armazenada, MontaChaveHomologacao(depois.fontes), chaveTeste), c.esperadas)
            << c.nome;
    }
}

TEST(ChaveHomologacao, LineBreaksInsideAValueAreNotADifference)
{
    FontesDeTeste antes, depois;
    antes.fontes.ObservacaoBoleto = QStringLiteral("linha um\r\nlinha dois");
    depois.fontes.ObservacaoBoleto = QStringLiteral("linha umlinha dois");
    const QString armazenada = SelaChave(MontaChaveHomologacao(antes.fontes), chaveTeste);
    EXPECT_TRUE(ComparaChaveHomologacao(armazenada, MontaChaveHomologacao(depois.fontes), chaveTeste).empty());
}

TEST(ChaveHomologacao, AKeyNotSealedByThisInstallationIsInvalid)
{
    FontesDeTeste t;
    const QStringList partes = MontaChaveHomologacao(t.fontes);
    QString alterada = SelaChave(partes, chaveTeste);
    alterada.replace(QStringLiteral("Torka Ltda"), QStringLiteral("Outra Ltda"));
    const std::vector<Divergencia> invalida = {{CampoChaveInvalida, QString(), QString()}};
    for (const QString& armazenada : {QString(), alterada, SelaChave(partes, "outra-chave"),
                                      QStringLiteral("A1B2C3"), partes.join(u'|')})
        EXPECT_EQ(ComparaChaveHomologacao(armazenada, partes, chaveTeste), invalida) << armazenada.left(40).toStdString();
    EXPECT_TRUE(AbreChave(SelaChave(partes, chaveTeste), chaveTeste).Valida);
    EXPECT_EQ(AbreChave(SelaChave(partes, chaveTeste), chaveTeste).Partes, partes);
}

TEST(ChaveHomologacao, ADifferentNumberOfPartsIsOneRowWithTheCounts)
{
    FontesDeTeste t;
    QStringList partes = MontaChaveHomologacao(t.fontes);
    const QString curta = SelaChave(partes.mid(0, 57), chaveTeste);
    EXPECT_EQ(ComparaChaveHomologacao(curta, partes, chaveTeste),
              (std::vector<Divergencia>{{CampoQuantidadePartes, QStringLiteral("56"), QStringLiteral("57")}}));
}

// ---- the check inside the boleto run ----

class HomologacaoNaGeracao : public GeracaoFixture {
protected:
    void SetUp() override
    {
        GeracaoFixture::SetUp();
        auto f = form();
        const auto selecao = [&] {
            LimpaClausulaIn(10);
            InsereClausulaIn(10, 1003);
            return f->LerSelecao(QStringLiteral("M"), 0, DateTime::fromDate(2026, 12, 16));
        }();
        ASSERT_EQ(selecao.size(), 1u);
        const auto& l = selecao.front();
        conta = l.Nulo(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")) ? l.Texto(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))
                                                                   : l.Texto(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"));
        especie = l.Texto(QStringLiteral("ID_ESPECIE_COBRANCA"));
        exec(QStringLiteral("INSERT INTO TORKA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
                            "SEQUENCIAL_CONTA_CORRENTE) VALUES (1, %1, %2)").arg(especie, conta));
    }
    QString homologacao(const QString& coluna)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORKA_FIN.HOMOLOGACAO_BOLETO WHERE ID_HOMOLOGACAO_BOLETO = 1").arg(coluna));
    }
    // The pair marked homologated with its stored key one part short; the key as it was.
    ChaveAberta HomologaComUmaParteAMenos()
    {
        const ChaveAberta aberta = AbreChave(homologacao(QStringLiteral("CHAVE_BOLETO")), ChaveHomologacaoBoleto());
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1, CHAVE_BOLETO = :CHAVE"));
        q.ParamByName(QStringLiteral("CHAVE")).SetAsString(SelaChave(aberta.Partes.mid(0, 57), ChaveHomologacaoBoleto()));
        q.ExecSQL();
        return aberta;
    }
    int boletos() { return valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1003")).toInt(); }
    QString conta, especie;
};

TEST_F(HomologacaoNaGeracao, UnderHomologationTheKeyIsStoredWithItsHistory)
{
    auto f = form();
    ASSERT_TRUE(gerar(*f, {1003}, false, false)) << f->Log().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.mensagens.contains(MensagemEmHomologacao));
    EXPECT_EQ(homologacao(QStringLiteral("HOMOLOGADO")), u"0");   // was NULL
    EXPECT_EQ(homologacao(QStringLiteral("VERSAO_CHAVE_BOLETO")), u"1");
    EXPECT_TRUE(AbreChave(homologacao(QStringLiteral("CHAVE_BOLETO")), ChaveHomologacaoBoleto()).Valida);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.HISTORICO_HOMOLOGACAO WHERE TIPO = 'B' "
                                   "AND SEQUENCIAL_TITULO_RECEBER = 1003")), u"1");
    EXPECT_FALSE(f->VDivergenciaHomologacao);
}

TEST_F(HomologacaoNaGeracao, AHomologatedAccountWhoseSettingsChangedGetsNoBoleto)
{
    auto f = form();
    ASSERT_TRUE(gerar(*f, {1003}, false, false)) << f->Log().join(u'\n').toStdString();
    exec(QStringLiteral("UPDATE TORKA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1"));
    const QString chave = homologacao(QStringLiteral("CHAVE_BOLETO"));

    // Unchanged: the boleto is generated, nothing recorded, the key kept.
    ASSERT_TRUE(gerar(*f, {1003}, true, false)) << f->Log().join(u'\n').toStdString();
    EXPECT_FALSE(f->VDivergenciaHomologacao);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO")), u"0");
    const int antes = boletos();

    // Only the agency post changed: one row, the boleto stopped with the message.
    exec(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET POSTO_AGENCIA = '77' WHERE SEQUENCIAL_CONTA_CORRENTE = %1").arg(conta));
    dialogos.mensagens.clear();
    EXPECT_FALSE(gerar(*f, {1003}, true, false));
    EXPECT_TRUE(f->VDivergenciaHomologacao);
    EXPECT_EQ(f->TitulosComFalha(), QList<double>{1003});
    EXPECT_TRUE(dialogos.mensagens.contains(MensagemChaveInvalida));
    EXPECT_EQ(boletos(), antes);
    ASSERT_GT(f->IdVerificacaoHomologacao, 0);
    EXPECT_TRUE(ExisteDivergenciaHomologacao(f->IdVerificacaoHomologacao));
    const QString id = FloatToStr(f->IdVerificacaoHomologacao);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE ID_VERIFICACAO = %1").arg(id)), u"1");
    EXPECT_EQ(valor(QStringLiteral("SELECT CAMPO_ALTERADO || '=' || VALOR_NOVO || ':' || SEQUENCIAL_TITULO_RECEBER "
                                   "FROM TORKA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE ID_VERIFICACAO = %1").arg(id)),
              u"Posto Agência=77:1003");
    EXPECT_EQ(homologacao(QStringLiteral("CHAVE_BOLETO")), chave);

    // The report of the check: the account's data in the header, the changed setting below.
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(SqlDivergenciaHomologacao());
        q.ParamByName(QStringLiteral("ID_VERIFICACAO")).SetAsFloat(f->IdVerificacaoHomologacao);
        q.Open();
        report::DatasetPipeline dados(q);
        const report::PreparedReport p = RelatorioDivergencia(dados, QStringLiteral("TORKA"))->Prepare();
        ASSERT_EQ(p.PageCount(), 1);
        const QStringList textos = p.PageTexts(0);
        EXPECT_TRUE(textos.contains(QStringLiteral("Divergências Homologação Boleto")));
        EXPECT_TRUE(textos.contains(QStringLiteral("Posto Agência")));
        EXPECT_TRUE(textos.contains(QStringLiteral("77")));
        EXPECT_TRUE(textos.contains(QStringLiteral("Usuário: TORKA")));
        EXPECT_EQ(p.ItemsNamed(0, QStringLiteral("CAMPO_ALTERADO")).size(), 1u);
    }

    // A second check is recorded under its own number; the first one's rows stay.
    auto g = form();
    EXPECT_FALSE(gerar(*g, {1003}, true, false));
    EXPECT_NE(g->IdVerificacaoHomologacao, f->IdVerificacaoHomologacao);
    EXPECT_TRUE(ExisteDivergenciaHomologacao(f->IdVerificacaoHomologacao));
}

// A stored key of another number of parts: the one row with the counts, and the user is
// told with the error box before the title is refused.
TEST_F(HomologacaoNaGeracao, AKeyOfAnotherNumberOfPartsIsShownWithTheErrorBox)
{
    auto f = form();
    ASSERT_TRUE(gerar(*f, {1003}, false, false)) << f->Log().join(u'\n').toStdString();
    const ChaveAberta aberta = HomologaComUmaParteAMenos();
    ASSERT_TRUE(aberta.Valida);
    dialogos.mensagens.clear();
    dialogos.legendas.clear();
    EXPECT_FALSE(gerar(*f, {1003}, true, false));
    const qsizetype i = dialogos.mensagens.indexOf(MensagemQuantidadePartes);
    ASSERT_GE(i, 0) << qPrintable(dialogos.mensagens.join('\n'));
    EXPECT_EQ(dialogos.mensagens.count(MensagemQuantidadePartes), 1);
    EXPECT_EQ(dialogos.legendas.value(i), QStringLiteral(".:: Erro ::."));
    EXPECT_LT(i, dialogos.mensagens.indexOf(MensagemChaveInvalida));
    EXPECT_EQ(MensagemQuantidadePartes,
              QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!"));
    const QString id = FloatToStr(f->IdVerificacaoHomologacao);
    EXPECT_EQ(valor(QStringLiteral("SELECT CAMPO_ALTERADO || '=' || VALOR_ANTIGO || '>' || VALOR_NOVO "
                                   "FROM TORKA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE ID_VERIFICACAO = %1").arg(id)),
              CampoQuantidadePartes + QStringLiteral("=56>57"));
    EXPECT_EQ(boletos(), 1);

    // A key that only differs in one part gives no such box.
    dialogos.mensagens.clear();
    exec(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET POSTO_AGENCIA = '77' WHERE SEQUENCIAL_CONTA_CORRENTE = %1").arg(conta));
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.HOMOLOGACAO_BOLETO SET CHAVE_BOLETO = :CHAVE"));
        q.ParamByName(QStringLiteral("CHAVE")).SetAsString(SelaChave(aberta.Partes, ChaveHomologacaoBoleto()));
        q.ExecSQL();
    }
    EXPECT_FALSE(gerar(*f, {1003}, true, false));
    EXPECT_FALSE(dialogos.mensagens.contains(MensagemQuantidadePartes));
}

// The homologation's boxes wait for the user with no write of the run open (another station
// would wait on it): an account under homologation is told once its title is stored, a
// changed key once its divergences are.
TEST_F(HomologacaoNaGeracao, TheBoxesAreShownWithNoWriteOfTheRunOpen)
{
    struct Aviso {
        QString texto;
        bool emTransacao;
        int boletos;
        QString divergencias;
    };
    std::vector<Aviso> avisos;
    auto f = form();
    f->AvisoExecucao = [&](const QString& texto, const QString&) {
        avisos.push_back({texto, database->InTransaction(), boletos(),
                          valor(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"))});
    };
    ASSERT_TRUE(gerar(*f, {1003}, false, false)) << f->Log().join(u'\n').toStdString();
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].texto, MensagemEmHomologacao);
    EXPECT_FALSE(avisos[0].emTransacao);
    EXPECT_EQ(avisos[0].boletos, 1);

    const ChaveAberta aberta = HomologaComUmaParteAMenos();
    ASSERT_TRUE(aberta.Valida);
    avisos.clear();
    EXPECT_FALSE(gerar(*f, {1003}, true, false));
    ASSERT_EQ(avisos.size(), 2u);
    EXPECT_EQ(avisos[0].texto, MensagemQuantidadePartes);
    EXPECT_EQ(avisos[1].texto, MensagemChaveInvalida);
    for (const Aviso& a : avisos) {
        SCOPED_TRACE(a.texto.toStdString());
        EXPECT_FALSE(a.emTransacao) << "the box was shown while the run's write was open";
        EXPECT_EQ(a.boletos, 1);
        EXPECT_EQ(a.divergencias, QStringLiteral("1"));
    }
}

TEST_F(HomologacaoNaGeracao, AKeyLayoutOtherThanOneIsRefused)
{
    for (const char* homologado : {"NULL", "1"}) {
        exec(QStringLiteral("UPDATE TORKA_FIN.HOMOLOGACAO_BOLETO SET VERSAO_CHAVE_BOLETO = 2, HOMOLOGADO = %1")
                 .arg(QLatin1String(homologado)));
        auto f = form();
        EXPECT_FALSE(gerar(*f, {1003}, true, false)) << homologado;
        EXPECT_TRUE(f->Log().join(u'\n').contains(QStringLiteral("versão 2"))) << f->Log().join(u'\n').toStdString();
        EXPECT_EQ(boletos(), 0) << homologado;
        EXPECT_EQ(homologacao(QStringLiteral("CHAVE_BOLETO")), QString()) << homologado;
    }
}

// A run that stopped titles of two homologated accounts: their checks in one preview, each
// under its own account's header, read back from the preview's PDF and drawn as a picture.
TEST_F(HomologacaoNaGeracao, TheDivergencesOfTheRunsChecksArePreviewedTogether)
{
    auto f = form();
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 1005);
    const auto itau = f->LerSelecao(QStringLiteral("M"), 0, DateTime::fromDate(2026, 12, 16));
    ASSERT_EQ(itau.size(), 1u);
    const QString contaItau = itau.front().Texto(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"));
    ASSERT_NE(contaItau, conta);
    exec(QStringLiteral("INSERT INTO TORKA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
                        "SEQUENCIAL_CONTA_CORRENTE) VALUES (2, %1, %2)")
             .arg(itau.front().Texto(QStringLiteral("ID_ESPECIE_COBRANCA")), contaItau));
    ASSERT_TRUE(gerar(*f, {1003, 1005}, false, false)) << f->Log().join(u'\n').toStdString();
    exec(QStringLiteral("UPDATE TORKA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1"));
    exec(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET POSTO_AGENCIA = '77' WHERE SEQUENCIAL_CONTA_CORRENTE = %1").arg(conta));
    exec(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET POSTO_AGENCIA = '88' WHERE SEQUENCIAL_CONTA_CORRENTE = %1").arg(contaItau));
    EXPECT_FALSE(gerar(*f, {1003, 1005}, true, false));
    ASSERT_EQ(f->VerificacoesHomologacao().size(), 2);
    EXPECT_EQ(f->VerificacoesHomologacao().back(), f->IdVerificacaoHomologacao);

    class Previa : public geracao::teste::Dialogos {
    public:
        void ModalShown(ui::Form& form) override
        {
            auto* preview = dynamic_cast<reports::TF_Preview*>(&form);
            if (preview) {
                QApplication::processEvents();
                if (!preview->ppViewer1->Generated())
                    preview->ppViewer1->Generate();
                paginas = preview->ppViewer1->PageCount();
                preview->ppViewer1->SaveToPdf(pdf);
            }
            form.Close();
        }
        QString pdf;
        int paginas = 0;
    } previa;
    const QString pasta = qEnvironmentVariable("TORKA_SCREENSHOTS", runtime.path());
    QDir().mkpath(pasta);
    previa.pdf = pasta + QStringLiteral("/divergencias_homologacao.pdf");
    ui::DialogService* anterior = ui::SetDialogService(&previa);
    TF_Rel_DivergenciaHomologacao relatorio;
    // A check named twice is shown once.
    relatorio.Pr_ImprimeDivergenciaHomologacao(f->VerificacoesHomologacao() + f->VerificacoesHomologacao());
    ui::SetDialogService(anterior);
    EXPECT_FALSE(relatorio.Q_DivergenciaHomologacaoBoleto.Active());
    ASSERT_EQ(previa.paginas, 1);

    const QString texto = torka::testing::PdfText(previa.pdf, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Divergências Homologação Boleto"))) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Posto Agência")), 2) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Campo Alterado")), 2);
    const QString bradesco = valor(QStringLiteral("SELECT CODIGO_BANCO || ' - ' || NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = 237"));
    const QString itauNome = valor(QStringLiteral("SELECT CODIGO_BANCO || ' - ' || NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = 341"));
    EXPECT_TRUE(texto.contains(bradesco)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(itauNome)) << texto.toStdString();
    // Each account's header comes before its own changed post.
    EXPECT_LT(texto.indexOf(bradesco), texto.indexOf(QStringLiteral("77")));
    EXPECT_LT(texto.indexOf(QStringLiteral("77")), texto.indexOf(itauNome));
    EXPECT_LT(texto.indexOf(itauNome), texto.indexOf(QStringLiteral("88")));
    const QString figura = torka::testing::PdfPagePicture(previa.pdf, 1, pasta + QStringLiteral("/divergencias_homologacao"), 80);
    EXPECT_FALSE(QImage(figura).isNull());
}

// The report is previewed on the screen device; its preview's "&Imprime" prints it through
// the print dialog (here into a PDF file) instead of opening another preview.
TEST_F(HomologacaoNaGeracao, TheDivergenceReportPrintsFromItsPreview)
{
    auto f = form();
    ASSERT_TRUE(gerar(*f, {1003}, false, false)) << f->Log().join(u'\n').toStdString();
    exec(QStringLiteral("UPDATE TORKA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1"));
    exec(QStringLiteral("UPDATE TORKA_FIN.CONTA_CORRENTE SET POSTO_AGENCIA = '77' WHERE SEQUENCIAL_CONTA_CORRENTE = %1").arg(conta));
    EXPECT_FALSE(gerar(*f, {1003}, true, false));

    class Impressao : public geracao::teste::Dialogos {
    public:
        ui::DialogAnswer Execute(const ui::DialogCall& call) override
        {
            if (call.kind != ui::DialogKind::Print)
                return Dialogos::Execute(call);
            ++dialogosDeImpressao;
            ui::DialogAnswer a;
            a.outputFile = pdf;
            return a;
        }
        void ModalShown(ui::Form& form) override
        {
            ++previas;
            if (auto* preview = dynamic_cast<reports::TF_Preview*>(&form)) {
                QApplication::processEvents();
                preview->B_Imprime->Click();
            }
            form.Close();
        }
        QString pdf;
        int dialogosDeImpressao = 0, previas = 0;
    } impressao;
    impressao.pdf = runtime.path() + QStringLiteral("/divergencias_impressas.pdf");
    int outrasPrevias = 0;
    const report::PreviewHandler previaAnterior = report::SetPreviewHandler([&](report::Report&) { ++outrasPrevias; });
    ui::DialogService* anterior = ui::SetDialogService(&impressao);
    {
        TF_Rel_DivergenciaHomologacao relatorio;
        relatorio.Pr_ImprimeDivergenciaHomologacao(f->VerificacoesHomologacao());
    }
    ui::SetDialogService(anterior);
    report::SetPreviewHandler(previaAnterior);
    EXPECT_EQ(impressao.previas, 1);
    EXPECT_EQ(outrasPrevias, 0);
    EXPECT_EQ(impressao.dialogosDeImpressao, 1);
    ASSERT_TRUE(QFileInfo::exists(impressao.pdf));
    const QString texto = torka::testing::PdfText(impressao.pdf, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Divergências Homologação Boleto"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Posto Agência"))) << texto.toStdString();
}

// No check: nothing is opened or shown.
TEST_F(HomologacaoNaGeracao, WithoutAChecksNumberTheReportShowsNothing)
{
    TF_Rel_DivergenciaHomologacao relatorio;
    relatorio.Pr_ImprimeDivergenciaHomologacao(QList<double>{});
    EXPECT_FALSE(relatorio.Q_DivergenciaHomologacaoBoleto.Active());
    EXPECT_TRUE(dialogos.mensagens.isEmpty());
}

// No seal key is built in: an installation without the setting is told which one is missing.
TEST(ChaveHomologacao, WithoutTheSettingItIsRefusedNamingTheSetting)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("torka.ini"));
    QFile ini(arquivo);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Banco]\nSenhaPapel=\n");
    ini.close();
    DefineArquivoConfiguracaoInstalacao(arquivo);
    try {
        ChaveHomologacaoBoleto();
        ADD_FAILURE() << "accepted without a key";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ChaveHomologacao na seção [Boleto] de ") + arquivo))
            << e.Message().toStdString();
    }
    DefineArquivoConfiguracaoInstalacao(QString());
    EXPECT_FALSE(ChaveHomologacaoBoleto().isEmpty());  // the build's torka.ini holds one
}

} // namespace
} // namespace torka::boletos::homologacao
