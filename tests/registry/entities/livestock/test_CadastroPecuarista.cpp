// The rancher row of an entity: saved with its link row inside the entity's transaction (a
// second process reads it back only after the commit, and nothing of it when the process is
// killed half-way), its checks before the post, the FUNRURAL rule, and the entity's document
// carried into it by the entity's own save.
#include "CampoTeste.h"
#include "EntidadeFixture.h"
#include "ProcessFiles.h"

#include "registry/entities/livestock/CadastroPecuarista.h"

#include "platform/db/Params.h"
#include "platform/values/Exceptions.h"

#include <QThread>
#include <cstdio>

namespace torka::registry::testing {
namespace {

const char* const kVariavelFilho = "TORKA_PECUARISTA_FILHO";

const char* const kRetrato =
    "SELECT (SELECT COUNT(*) FROM TORKA_PEC.PECUARISTA WHERE ID_ENTIDADE = 500) || ' ' || "
    "(SELECT COUNT(*) FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = 500 AND ID_TIPO_ENTIDADE = 15) FROM DUAL";

// The entity's document and its rancher's, as a second process reads them.
const char* const kDocumentos =
    "SELECT E.CPF_CNPJ || ' ' || P.CPF_CNPJ FROM TORKA_VEN.ENTIDADE E JOIN TORKA_PEC.PECUARISTA P ON P.ID_ENTIDADE = "
    "E.ID_ENTIDADE WHERE E.ID_ENTIDADE = 500";

class PecuaristaTest : public EntidadeTest {
protected:
    void TearDown() override
    {
        CadastroEntidade::AoMudarDocumento = nullptr;
        EntidadeTest::TearDown();
    }
    // A committed rancher row for entity 500 with the given document.
    void PecuaristaGravado(const QString& documento)
    {
        CadastroEntidade c;
        c.Prepara(500, false);
        CadastroPecuarista p(c);
        p.Abre();
        Campo(p.Q_Pecuarista, "CPF_CNPJ", Variant(documento));
        ASSERT_TRUE(p.GravaDados());
        ASSERT_TRUE(c.Confirma());
    }
};

TEST_F(PecuaristaTest, NovoGravadoComALigacaoUmSegundoProcessoOVeAposConfirmar)
{
    {
        CadastroEntidade c;
        c.Prepara(500, false);
        CadastroPecuarista p(c);
        p.Abre();
        EXPECT_FALSE(p.Existe());
        ASSERT_EQ(p.Q_Pecuarista.State(), db::DataSetState::Insert);
        // The defaults of a new rancher: the company's document and person type.
        EXPECT_EQ(p.Q_Pecuarista.FieldByName(QStringLiteral("CPF_CNPJ")).AsString(), QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(p.Q_Pecuarista.FieldByName(QStringLiteral("TIPO_PESSOA")).AsString(), QStringLiteral("J"));
        Campo(p.Q_Pecuarista, "DESTACA_FUNRURAL", Variant(1));
        Campo(p.Q_Pecuarista, "INCIDENCIA_FUNRURAL", Variant(QStringLiteral("F")));
        Campo(p.Q_Pecuarista, "ALIQUOTA_FUNRURAL", Variant(1.5));
        Campo(p.Q_Pecuarista, "PREVIDENCIA_CONTRIBUICAO", Variant());
        ASSERT_TRUE(p.GravaDados());
        EXPECT_TRUE(c.Possui(Papel::Pecuarista));
        EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
        ASSERT_TRUE(c.Confirma());
    }
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
    // An empty indicator is stored as "1".
    EXPECT_EQ(Probe(QStringLiteral("SELECT CPF_CNPJ, TIPO_PESSOA, DESTACA_FUNRURAL, POSSUI_CNPJ, UTILIZA_CNPJ_SEFAZ, "
                                   "PREVIDENCIA_CONTRIBUICAO, NR_LOTE_INICIAL, NR_LOTE_FINAL, INCIDENCIA_FUNRURAL, "
                                   "ALIQUOTA_FUNRURAL FROM TORKA_PEC.PECUARISTA WHERE ID_ENTIDADE = 500")),
              QStringLiteral("11.222.333/0001-81\tJ\t1\t0\t0\t1\t0\t0\tF\t1.5"));

    // Opened again it is the same row in editing; a second save writes no second row or link.
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroPecuarista p(c);
    p.Abre();
    EXPECT_TRUE(p.Existe());
    EXPECT_EQ(p.Q_Pecuarista.State(), db::DataSetState::Edit);
    Campo(p.Q_Pecuarista, "NR_LOTE_FINAL", Variant(20));
    ASSERT_TRUE(p.GravaDados());
    ASSERT_TRUE(c.Confirma());
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
    EXPECT_EQ(Probe(QStringLiteral("SELECT NR_LOTE_FINAL FROM TORKA_PEC.PECUARISTA WHERE ID_ENTIDADE = 500")), QStringLiteral("20"));
}

TEST_F(PecuaristaTest, CadaRecusaComSuaMensagemENadaGravado)
{
    struct Caso {
        const char* config;  // the CONFIG_TORKA switches
        const char* documento;
        const char* tipoPessoa;
        int possuiCnpj;
        const char* cnpj;
        Variant loteInicial, loteFinal;
        const char* mensagem;  // empty: saved
    };
    const Caso casos[] = {
        {"LOTES_ABATE_MANUAL_RESERVADOS = 1", "11.222.333/0001-81", "J", 0, "", Variant(0), Variant(0),
         "Atenção! O campo Lote Inicial deve conter valor maior que Zero. "},
        {"LOTES_ABATE_MANUAL_RESERVADOS = 1", "11.222.333/0001-81", "J", 0, "", Variant(), Variant(10),
         "Atenção! O campo Lote Inicial deve conter valor maior que Zero. "},
        {"LOTES_ABATE_MANUAL_RESERVADOS = 1", "11.222.333/0001-81", "J", 0, "", Variant(10), Variant(0),
         "Atenção! O campo Lote Final deve conter valor maior que Zero. "},
        {"LOTES_ABATE_MANUAL_RESERVADOS = 1", "11.222.333/0001-81", "J", 0, "", Variant(10), Variant(9),
         "Atenção! O lote Inicial não pode ser menor que o Final! "},
        {"LOTES_ABATE_MANUAL_RESERVADOS = 1", "11.222.333/0001-81", "J", 0, "", Variant(10), Variant(10), ""},
        {"VALIDAR_CNPJ_CPF = 1", "11.222.333/0001-81", "J", 1, "11.222.333/0001-82", Variant(0), Variant(0), "CNPJ Inválido!"},
        {"VALIDAR_CNPJ_CPF = 1", "11.222.333/0001-81", "J", 1, "99.999.999/9999-99", Variant(0), Variant(0), "CNPJ Inválido!"},
        {"VALIDAR_CNPJ_CPF = 1", "11.222.333/0001-81", "J", 1, "11.222.333/0001-81", Variant(0), Variant(0), ""},
        // The CNPJ is not used: not checked.
        {"VALIDAR_CNPJ_CPF = 1", "11.222.333/0001-81", "J", 0, "11.222.333/0001-82", Variant(0), Variant(0), ""},
        // A foreign company: its RUC's check digit.
        {"CODIGO_PAIS_EMPRESA = 595, VALIDA_RUC_REGISTRO_EXTERIOR = 1", "80009735-2", "J", 0, "", Variant(0), Variant(0),
         "Dígito Verificador do RUC inválido! "},
        {"CODIGO_PAIS_EMPRESA = 595, VALIDA_RUC_REGISTRO_EXTERIOR = 1", "80009735-1", "J", 0, "", Variant(0), Variant(0), ""},
        {"CODIGO_PAIS_EMPRESA = 595, VALIDA_RUC_REGISTRO_EXTERIOR = 1", "4567890-1", "A", 0, "", Variant(0), Variant(0), ""},
        // A person abroad is not checked, nor a Brazilian installation.
        {"CODIGO_PAIS_EMPRESA = 595, VALIDA_RUC_REGISTRO_EXTERIOR = 1", "80009735-2", "F", 0, "", Variant(0), Variant(0), ""},
        {"CODIGO_PAIS_EMPRESA = 55, VALIDA_RUC_REGISTRO_EXTERIOR = 1", "80009735-2", "J", 0, "", Variant(0), Variant(0), ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.config) + " " + caso.documento + " " + caso.cnpj);
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET CODIGO_PAIS_EMPRESA = 55, VALIDAR_CNPJ_CPF = 0, "
                                       "VALIDA_RUC_REGISTRO_EXTERIOR = 0, LOTES_ABATE_MANUAL_RESERVADOS = 0"));
        ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET %1").arg(QLatin1String(caso.config)));
        CadastroEntidade c;
        c.Prepara(500, false);
        CadastroPecuarista p(c);
        std::vector<Recusa> avisos;
        p.Aviso = [&](const Recusa& r) { avisos.push_back(r); };
        p.Abre();
        Campo(p.Q_Pecuarista, "CPF_CNPJ", Variant(QLatin1String(caso.documento)));
        Campo(p.Q_Pecuarista, "TIPO_PESSOA", Variant(QLatin1String(caso.tipoPessoa)));
        Campo(p.Q_Pecuarista, "POSSUI_CNPJ", Variant(caso.possuiCnpj));
        Campo(p.Q_Pecuarista, "CNPJ", Variant(QString::fromUtf8(caso.cnpj)));
        Campo(p.Q_Pecuarista, "NR_LOTE_INICIAL", caso.loteInicial);
        Campo(p.Q_Pecuarista, "NR_LOTE_FINAL", caso.loteFinal);
        const bool gravou = p.GravaDados();
        if (*caso.mensagem) {
            EXPECT_FALSE(gravou);
            ASSERT_EQ(avisos.size(), 1u);
            EXPECT_EQ(avisos[0].mensagem, QString::fromUtf8(caso.mensagem));
            // The row stays being inserted with the typed values, and nothing reached the base.
            EXPECT_EQ(p.Q_Pecuarista.State(), db::DataSetState::Insert);
            EXPECT_EQ(p.Q_Pecuarista.FieldByName(QStringLiteral("CPF_CNPJ")).AsString(), QLatin1String(caso.documento));
            EXPECT_FALSE(c.Possui(Papel::Pecuarista));
        } else {
            EXPECT_TRUE(gravou);
            EXPECT_TRUE(avisos.empty());
            EXPECT_TRUE(c.Possui(Papel::Pecuarista));
        }
        c.Descarta();
    }
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
}

TEST_F(PecuaristaTest, FunruralSoComDestaqueEIncidenciaSobreAFolha)
{
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroPecuarista p(c);
    p.Abre();
    db::Query& q = p.Q_Pecuarista;
    const auto estado = [&q] {
        return q.FieldByName(QStringLiteral("INCIDENCIA_FUNRURAL")).AsString() + u' ' +
               QString::number(q.FieldByName(QStringLiteral("ALIQUOTA_FUNRURAL")).AsFloat());
    };
    Campo(q, "INCIDENCIA_FUNRURAL", Variant(QStringLiteral("F")));
    Campo(q, "ALIQUOTA_FUNRURAL", Variant(2.5));
    EXPECT_TRUE(p.HabilitaFunrural(true));
    EXPECT_EQ(estado(), QStringLiteral("F 2.5"));
    // Unticked: no rate, incidence on the sales.
    EXPECT_FALSE(p.HabilitaFunrural(false));
    EXPECT_EQ(estado(), QStringLiteral("R 0"));
    Campo(q, "ALIQUOTA_FUNRURAL", Variant(3));
    EXPECT_FALSE(p.HabilitaFunrural(true));
    EXPECT_EQ(estado(), QStringLiteral("R 0"));
}

TEST_F(PecuaristaTest, ODocumentoDaEntidadeChegaAoPecuaristaQueAindaOTinha)
{
    RegistraPapelPecuarista();
    PecuaristaGravado(QStringLiteral("11.222.333/0001-81"));
    const auto mudaDocumento = [](CadastroEntidade& c, const QString& documento) {
        c.Prepara(500, false);
        c.qryEntidade.Edit();
        c.qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).SetAsString(documento);
        c.Aplica();
    };
    {
        CadastroEntidade c;
        mudaDocumento(c, QStringLiteral("11.444.777/0001-61"));
        ASSERT_TRUE(c.Confirma());
    }
    EXPECT_EQ(Probe(QString::fromLatin1(kDocumentos)),
              QStringLiteral("11.444.777/0001-61 11.444.777/0001-61"));

    // A rancher registered under another document keeps it.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PEC.PECUARISTA SET CPF_CNPJ = '80009735-1' WHERE ID_ENTIDADE = 500"));
    {
        CadastroEntidade c;
        mudaDocumento(c, QStringLiteral("11.222.333/0001-81"));
        ASSERT_TRUE(c.Confirma());
    }
    EXPECT_EQ(Probe(QString::fromLatin1(kDocumentos)),
              QStringLiteral("11.222.333/0001-81 80009735-1"));

    // A rancher that its checks now refuse aborts the entity's save: neither changes.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_PEC.PECUARISTA SET CPF_CNPJ = '11.222.333/0001-81' WHERE ID_ENTIDADE = 500"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA.CONFIG_TORKA SET LOTES_ABATE_MANUAL_RESERVADOS = 1"));
    {
        CadastroEntidade c;
        EXPECT_THROW(mudaDocumento(c, QStringLiteral("11.444.777/0001-61")), EAbort);
        EXPECT_EQ(c.qryEntidade.State(), db::DataSetState::Edit);
        ASSERT_TRUE(c.Confirma());
    }
    EXPECT_EQ(Probe(QString::fromLatin1(kDocumentos)),
              QStringLiteral("11.222.333/0001-81 11.222.333/0001-81"));
}

// The child process: a new rancher saved, stopped before the entity editor commits.
TEST(PecuaristaFilho, GravaAteSerInterrompido)
{
    const QByteArray arquivo = qgetenv(kVariavelFilho);
    if (arquivo.isEmpty())
        GTEST_SKIP() << "só corre como processo filho do teste de interrupção";
    const auto database = ConectaFilho(arquivo);
    CadastroEntidade c;
    c.Prepara(500, false);
    CadastroPecuarista p(c);
    p.Abre();
    ASSERT_TRUE(p.GravaDados());
    std::fprintf(stderr, "PECUARISTA PARADO\n");
    std::fflush(stderr);
    for (;;)
        QThread::msleep(50);
}

TEST_F(PecuaristaTest, MortoAntesDeConfirmarUmSegundoProcessoNadaVe)
{
    QProcess filho;
    test::startTestChild(filho, QStringLiteral("PecuaristaFilho.*"), {{QString::fromLatin1(kVariavelFilho), arquivo}});
    QByteArray saida;
    ASSERT_TRUE(test::waitForMarker(filho, "PECUARISTA PARADO", saida)) << saida.toStdString();
    // The same rancher saved here at the same time is refused while the other process holds it.
    EXPECT_ANY_THROW({
        CadastroEntidade c;
        c.Prepara(500, false);
        CadastroPecuarista p(c);
        p.Abre();
        p.GravaDados();
    });
    filho.kill();
    filho.waitForFinished();
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("0 0"));
    // The file is whole: this process saves the same rancher to its end.
    PecuaristaGravado(QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(Probe(QString::fromLatin1(kRetrato)), QStringLiteral("1 1"));
}

} // namespace
} // namespace torka::registry::testing
