// Number-range voiding: the entry's checks as a table, the server road (the form, a "|102|"
// reply recorded with the protocol of its first word, a rejection and an EXCEPTION writing
// nothing), the kit road (102 recorded with its XML, a refusal writing nothing), the CT-e
// refusal in kit mode, and the screen sending the operation shown when the range goes.
#include "../EdocFixture.h"

#include "edoc/frame/auxiliares/Inutilizacao.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "edoc/frame/auxiliares/U_Inutilizacao_CTe.h"
#include "edoc/frame/auxiliares/U_Inutilizacao_eDoc.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>
#include <QUrl>

#include <tuple>

namespace torka::edoc::testing {
namespace {

QByteArray DadoInutilizacao(const QString& nome)
{
    QFile f(test::sourcePath(nome));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing " + nome.toStdString());
    return f.readAll();
}

class InutilizacaoTest : public EdocTest {
protected:
    void SetUp() override
    {
        EdocTest::SetUp();
        SelaSenha(QStringLiteral("s3cr3t"));
        roteiro.transporte = [this](const net::HttpRequest& r) {
            recebidas.append(r);
            net::HttpResponse resposta;
            resposta.status = 200;
            resposta.body = DadoInutilizacao(QStringLiteral("tests/edoc/auxiliares/dados/inutilizacao/") + arquivo);
            return resposta;
        };
    }
    static FaixaInutilizacao Faixa()
    {
        FaixaInutilizacao f;
        f.serie = QStringLiteral("1");
        f.inicial = QStringLiteral("10");
        f.final = QStringLiteral("12");
        f.motivo = QStringLiteral("Numeracao pulada por falha do sistema");
        f.operacao = 1;
        f.empresa = 1;
        return f;
    }
    QString Gravadas(const char* tabela = "TORKA_MAT.INUTILIZACAO_NFE")
    {
        return ValorEmOutraConexao(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
    }
    RoteiroInutilizacao roteiro;
    QList<net::HttpRequest> recebidas;
    QString arquivo = QStringLiteral("inutiliza_102.txt");
};

TEST(ChecagensInutilizacao, TheFirstFailingCheckInOrder)
{
    const struct {
        const char *serie, *inicial, *final, *motivo, *emitente;
        TipoInutilizacao tipo;
        const char* mensagem;  // null: accepted
        bool aviso;
    } casos[] = {
        {"1", "", "", "", "", TipoInutilizacao::NFe, "O Campo faixa inicial deve ser preenchido!", false},
        {"1", "5", "", "", "", TipoInutilizacao::NFe, "O Campo faixa final deve ser preenchido!", false},
        {"", "5", "6", "", "", TipoInutilizacao::NFe, "O Campo Série deve ser preenchido!", false},
        {"1", "5", "6", "", "", TipoInutilizacao::CTe, "O Emitente deve ser preenchido!", false},
        {"1", "7", "6", "123456789012345", "", TipoInutilizacao::NFe,
         "O campo faixa inicial não pode ser maior que o campo faixa final!", true},
        {"1", "5", "6", "12345678901234", "", TipoInutilizacao::NFe,
         "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!", false},
        {"1", "5", "5", "123456789012345", "", TipoInutilizacao::NFe, nullptr, false},
        {"1", "5", "9", "123456789012345", "77", TipoInutilizacao::CTe, nullptr, false},
    };
    for (const auto& c : casos) {
        FaixaInutilizacao f;
        f.serie = QString::fromUtf8(c.serie);
        f.inicial = QString::fromUtf8(c.inicial);
        f.final = QString::fromUtf8(c.final);
        f.motivo = QString::fromUtf8(c.motivo);
        f.codigoEmitente = QString::fromUtf8(c.emitente);
        const auto r = ConfereFaixa(f, c.tipo);
        if (!c.mensagem) {
            EXPECT_FALSE(r.has_value()) << r->mensagem.toStdString();
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.mensagem;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->aviso, c.aviso);
    }
}

TEST_F(InutilizacaoTest, TheServerRoadRecordsTheRangeWithItsProtocol)
{
    const ResultadoInutilizacao r = Inutiliza(Faixa(), TipoInutilizacao::NFe, roteiro);
    EXPECT_TRUE(r.gravada);
    EXPECT_EQ(r.protocolo, u"135240000000099");
    EXPECT_EQ(r.mensagem, u"Faixa 10 a 12 inutilizada");
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(QUrl(recebidas[0].url).path(), u"/ManagerAPIWeb/nfe/inutiliza");
    EXPECT_TRUE(recebidas[0].body.startsWith("Grupo=grupo1&CNPJ=12345678000195&Ano="));
    EXPECT_TRUE(recebidas[0].body.endsWith("&Serie=1&NFIni=10&NFFin=12&Justificativa=Numeracao+pulada+por+falha+do+sistema"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT SERIE || '|' || NUMERO_INICIAL || '|' || NUMERO_FINAL || '|' || "
                                                 "NUMERO_PROTOCOLO || '|' || INDICADOR_OPERACAO || '|' || USUARIO_CRIACAO "
                                                 "FROM TORKA_MAT.INUTILIZACAO_NFE")),
              u"1|10|12|135240000000099|1|ANA");

    // Service invoices go to their own path; a rejection or an EXCEPTION writes nothing.
    Inutiliza(Faixa(), TipoInutilizacao::NFSe, roteiro);
    EXPECT_EQ(QUrl(recebidas[1].url).path(), u"/ManagerAPIWeb/nfse/inutiliza");
    EXPECT_EQ(Gravadas(), u"2");
    arquivo = QStringLiteral("inutiliza_rejeicao.txt");
    try {
        Inutiliza(Faixa(), TipoInutilizacao::NFe, roteiro);
        ADD_FAILURE() << "a rejection was recorded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u" Numero 11 em uso");
    }
    arquivo = QStringLiteral("inutiliza_excecao.txt");
    EXPECT_THROW(Inutiliza(Faixa(), TipoInutilizacao::NFe, roteiro), Exception);
    EXPECT_EQ(Gravadas(), u"2");
}

TEST_F(InutilizacaoTest, TheKitRoadKeepsTheXmlAndARefusalWritesNothing)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 1"));
    QString xml = QString::fromUtf8(DadoInutilizacao(QStringLiteral("tests/platform/edoc_kit/dados/retornos/102-inutilizacao.xml")));
    QStringList pedidos;
    roteiro.kit = [&](const QString& ano, const QString& cnpj, const QString& modelo, const QString& serie, const QString& ini,
                      const QString& fim, const QString&) {
        pedidos << QStringList{ano.size() == 2 ? QStringLiteral("ano") : ano, cnpj, modelo, serie, ini, fim}.join(u'|');
        return xml;
    };
    const ResultadoInutilizacao r = Inutiliza(Faixa(), TipoInutilizacao::NFe, roteiro);
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("ano|12345678000195|55|1|10|12")});
    EXPECT_TRUE(recebidas.isEmpty());
    EXPECT_EQ(r.mensagem, u"102 - Inutilizacao de numero homologado");
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM TORKA_MAT.INUTILIZACAO_NFE")), u"135240000000020");
    EXPECT_TRUE(ValorEmOutraConexao(QStringLiteral("SELECT XML FROM TORKA_MAT.INUTILIZACAO_NFE")).contains(QLatin1String("<retInutNFe")));
    // Any other code is shown and nothing is written.
    xml.replace(QLatin1String("<cStat>102</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo>"),
                QLatin1String("<cStat>241</cStat><xMotivo>Rejeicao: Um numero da faixa ja foi utilizado</xMotivo>"));
    const ResultadoInutilizacao recusa = Inutiliza(Faixa(), TipoInutilizacao::NFe, roteiro);
    EXPECT_FALSE(recusa.gravada);
    EXPECT_EQ(recusa.mensagem, u"241 - Rejeicao: Um numero da faixa ja foi utilizado");
    EXPECT_EQ(Gravadas(), u"1");
}

TEST_F(InutilizacaoTest, CTeVoidingGoesOnlyThroughTheServer)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES (880, 88, "
                                   "'FRIGORIFICO DEMO TRANSPORTES', '12.345.678/0001-95')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, "
                                   "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (1, 880, 1)"));
    const EmitenteCTe e = EmitentePadraoCTe(1);
    EXPECT_EQ(e.id, 880);
    EXPECT_EQ(e.codigo, u"88");
    FaixaInutilizacao f = Faixa();
    f.emitente = e.id;
    f.codigoEmitente = e.codigo;
    arquivo = QStringLiteral("inutiliza_cte_102.txt");
    const ResultadoInutilizacao r = Inutiliza(f, TipoInutilizacao::CTe, roteiro);
    EXPECT_EQ(r.protocolo, u"135240000000077");
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(QUrl(recebidas[0].url).path(), u"/ManagerAPIWeb/cte/inutiliza");
    EXPECT_TRUE(recebidas[0].body.contains("&CTIni=10&CTFin=12&"));
    EXPECT_TRUE(recebidas[0].body.contains("&arquivo=Ano%3D"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT ID_ENTIDADE_EMIT FROM TORKA_FIS.CTE_INUTILIZACAO")), u"880");

    // In kit mode the authority's notice, nothing sent, nothing written.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 1"));
    try {
        Inutiliza(f, TipoInutilizacao::CTe, roteiro);
        ADD_FAILURE();
    } catch (const Exception& x) {
        EXPECT_TRUE(x.Message().endsWith(QStringLiteral("Norma Técnica 2023.001"))) << x.Message().toStdString();
    }
    EXPECT_EQ(recebidas.size(), 1);
    EXPECT_EQ(Gravadas("TORKA_FIS.CTE_INUTILIZACAO"), u"1");
}

// The CT-e screen's issuer: the carriers that issue CT-e searched and chosen, a typed code
// read on the field's exit, an unknown code leaving no issuer.
TEST_F(InutilizacaoTest, TheCTeIssuerIsSearchedOrTypedByItsCode)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (880, 88, "
                                   "'FRIGORIFICO DEMO TRANSPORTES')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (881, 89, "
                                   "'OUTRA TRANSPORTADORA')"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, "
                                   "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (1, 880, 1)"));
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, "
                                   "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (2, 881, 0)"));
    TF_Inutilizacao_CTe tela;
    tela.Roteiro = roteiro;
    tela.OnShow(&tela);
    tela.edtEmitente->clear();
    // The search lists only the carriers that issue CT-e.
    int linhas = -1;
    dialogs.ExpectModal(QStringLiteral("F_PesquisaGlobal5"), [&linhas](ui::Form& f) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal5&>(f);
        linhas = pesquisa.Query.RecordCount();
        pesquisa.B_OKClick(nullptr);
    });
    tela.sbEmitente->click();
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(tela.edtEmitente->text(), u"88");
    EXPECT_EQ(tela.lblEmitente->text(), u"FRIGORIFICO DEMO TRANSPORTES");
    EXPECT_EQ(tela.Emitente.id, 880);

    // Typed: a carrier that issues no CT-e and an unknown code give no issuer; its own code does.
    for (const auto& [codigo, nome, id] : {std::tuple{"89", "", 0}, std::tuple{"12345", "", 0},
                                            std::tuple{"88", "FRIGORIFICO DEMO TRANSPORTES", 880}}) {
        tela.edtEmitente->setText(QString::fromLatin1(codigo));
        emit tela.edtEmitente->editingFinished();
        EXPECT_EQ(tela.lblEmitente->text(), QString::fromLatin1(nome)) << codigo;
        EXPECT_EQ(tela.Emitente.id, id) << codigo;
    }
}

// The operation recorded is the one the combo shows when the range goes, whatever it showed
// while the numbers were typed.
TEST_F(InutilizacaoTest, TheScreenSendsTheOperationShownAtTheSend)
{
    TF_Inutilizacao_eDoc tela;
    tela.Roteiro = roteiro;
    tela.OnShow(&tela);
    tela.DBEdit1->setText(QStringLiteral("1"));
    tela.DBEdit2->setText(QStringLiteral("10"));
    tela.DBEdit3->setText(QStringLiteral("12"));
    tela.DBEdit4->setText(QStringLiteral("Numeracao pulada por falha"));
    tela.cmbOperacao->setCurrentIndex(0);
    dialogs.ExpectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("Faixa 10 a 12 inutilizada"));
    tela.B_GravaClick();
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT INDICADOR_OPERACAO FROM TORKA_MAT.INUTILIZACAO_NFE")), u"0");
    EXPECT_EQ(tela.Protocolo(), u"135240000000099");
    EXPECT_TRUE(tela.DBEdit2->text().isEmpty());
    EXPECT_EQ(tela.Q_Inutilizacoes.RecordCount(), 1);
    // A refused check asks nothing of the server.
    tela.DBEdit2->setText(QStringLiteral("10"));
    dialogs.ExpectMessage(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), ui::mrYes);
    dialogs.ExpectMessage(QStringLiteral("O Campo faixa final deve ser preenchido!"));
    tela.B_GravaClick();
    EXPECT_EQ(recebidas.size(), 1);
}

} // namespace
} // namespace torka::edoc::testing
