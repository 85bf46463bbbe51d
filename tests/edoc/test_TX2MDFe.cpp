// The MDF-e's TX2: a manifest with every block against its golden text (layout 3.00 element
// names, the access key's check digit), the technical-note switches, the batch of two
// manifests with their own hashes, the missing key, the stored copy and the send's checks.
#include "MDFeTeste.h"

#include "core/U_TORKA.h"
#include "edoc/server/TX2.h"
#include "edoc/server/mdfe/StatusMDFe.h"
#include "edoc/server/nfe/TX2NFe.h"
#include "platform/db/Query.h"
#include "platform/system/SeloSegredo.h"
#include "platform/values/Exceptions.h"

#include <QRegularExpression>

namespace torka::edoc {
namespace {

using testing::kChave101;
using testing::kChave102;
using testing::kCsrtTeste;
using testing::MDFeTest;

// The access key's check digit (modulus 11, weights 2 to 9 from the right).
int DigitoChave(const QString& chave43)
{
    int soma = 0;
    for (int i = 0; i < chave43.size(); ++i)
        soma += chave43.at(chave43.size() - 1 - i).digitValue() * (2 + i % 8);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

QStringList Gera(int id, const ContextoTX2MDFe& c, double lote = 7)
{
    TMDFe m;
    m.id_mdfe = id;
    m.chave_acesso = id == 101 ? kChave101 : kChave102;
    gerarTX2MDFe(m, lote, c);
    return m.MDFe;
}

TEST_F(MDFeTest, ManifestoCompletoComoOTextoDeReferencia)
{
    const QStringList linhas = Gera(101, Contexto());
    const QString esperado = DadoMDFe("manifesto_101.tx2");
    EXPECT_EQ(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'), esperado);
    // The key as written is the manifest's, and its check digit holds.
    const QString chave = CampoTX2(linhas, u"ID_3").value_or(QString()).mid(4);
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(DigitoChave(chave.left(43)), chave.right(1).toInt());
    EXPECT_EQ(chave.mid(20, 2), u"58");
}

TEST_F(MDFeTest, BlocosSeguemAsRegrasDoLeiaute)
{
    const QStringList l = Gera(101, Contexto());
    // Two unloading municipalities by IBGE code, each with only its own documents.
    const qsizetype m1 = l.indexOf(QStringLiteral("CMUNDESCARGA_46=3541406"));
    const qsizetype m2 = l.indexOf(QStringLiteral("CMUNDESCARGA_46=3550308"));
    ASSERT_GE(m1, 0);
    ASSERT_GT(m2, m1);
    EXPECT_EQ(l.mid(m1, m2 - m1).filter(QStringLiteral("CHCTE_49=")).size(), 1);
    EXPECT_EQ(l.mid(m2).filter(QStringLiteral("CHNFE_58=")).size(), 2);
    EXPECT_EQ(l.count(QStringLiteral("incluirinfMunDescarga")), 2);
    // Vehicle 3 as the only trailer; vehicle 1 is the traction unit.
    EXPECT_EQ(l.count(QStringLiteral("incluirveicReboque")), 1);
    EXPECT_TRUE(l.contains(QStringLiteral("PLACA_RODO_17=XYZ9K87")));
    EXPECT_FALSE(l.contains(QStringLiteral("PLACA_RODO_17=ABC1D23")));
    // Insurance responsible 4 written as 1, 5 as 2; the blank registration left out.
    EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^RESPSEG_153="))),
              QStringList({QStringLiteral("RESPSEG_153=1"), QStringLiteral("RESPSEG_153=2")}));
    EXPECT_EQ(l.count(QStringLiteral("INCLUIRNAVER")), 1);
    // A toll voucher hides the hiring parties.
    EXPECT_EQ(l.count(QStringLiteral("INCLUIRINFCONTRATANTE")), 0);
    EXPECT_TRUE(l.contains(QStringLiteral("QCARGA_75=1234.5001")));
    EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^NPARCELA_197="))),
              QStringList({QStringLiteral("NPARCELA_197=001"), QStringLiteral("NPARCELA_197=002"),
                           QStringLiteral("NPARCELA_197=003")}));
    EXPECT_TRUE(l.contains(QStringLiteral("DVENC_198=2027-01-10")));
}

TEST_F(MDFeTest, NotasTecnicasLigamEDesligamCampos)
{
    struct Caso {
        bool vigentes;
        bool pix, banco, categoria, tipoVale, adiantamento;
    };
    for (const Caso& c : {Caso{true, true, false, true, true, true}, Caso{false, false, true, false, false, false}}) {
        SCOPED_TRACE(c.vigentes);
        const QStringList l = Gera(101, Contexto(c.vigentes));
        EXPECT_EQ(CampoTX2(l, u"PIX_215").has_value(), c.pix);
        EXPECT_EQ(CampoTX2(l, u"CODBANCO_191").has_value(), c.banco);
        EXPECT_EQ(CampoTX2(l, u"CODAGENCIA_192").has_value(), c.banco);
        EXPECT_EQ(CampoTX2(l, u"CATEGCOMBVEIC_RODO_213").has_value(), c.categoria);
        EXPECT_EQ(CampoTX2(l, u"TPVALEPED_RODO_212").has_value(), c.tipoVale);
        EXPECT_EQ(CampoTX2(l, u"VADIANT_216").has_value(), c.adiantamento);
    }
    // A note whose validity is still ahead stays off.
    ContextoTX2MDFe futuro = Contexto();
    futuro.vigencia = [](int, const QString&, const QString& nota, const QString&) {
        return nota == u"2021.001" ? Variant(DateTime::fromDate(2027, 6, 1)) : Variant(DateTime::fromDate(2022, 1, 1));
    };
    const QStringList l = Gera(101, futuro);
    EXPECT_FALSE(CampoTX2(l, u"PIX_215").has_value());
    EXPECT_TRUE(CampoTX2(l, u"VADIANT_216").has_value());
}

TEST_F(MDFeTest, LoteDeDoisManifestosCadaUmComSeuHash)
{
    const QStringList a = Gera(101, Contexto(), 55);
    const QStringList b = Gera(102, Contexto(), 55);
    EXPECT_EQ(CampoTX2(a, u"idLote"), QStringLiteral("55"));
    EXPECT_EQ(CampoTX2(b, u"idLote"), QStringLiteral("55"));
    EXPECT_EQ(CampoTX2(a, u"HASHCSRT_184"), hashCSRT(kCsrtTeste, kChave101));
    EXPECT_EQ(CampoTX2(b, u"HASHCSRT_184"), hashCSRT(kCsrtTeste, kChave102));
    EXPECT_NE(CampoTX2(a, u"HASHCSRT_184"), CampoTX2(b, u"HASHCSRT_184"));
    EXPECT_EQ(CampoTX2(b, u"IDCSRT_183"), QStringLiteral("001"));
    // 102: an incomplete CIOT is not written and leaves the hiring party in.
    EXPECT_EQ(b.count(QStringLiteral("INCLUIRINFCIOT")), 0);
    EXPECT_EQ(CampoTX2(b, u"XNOME_210"), QStringLiteral("CONTRATANTE VISIVEL"));
    EXPECT_EQ(CampoTX2(b, u"VCONTRATOGLOBAL_220"), QStringLiteral("7000.00"));
    // Each manifest's text is stored on its row.
    EXPECT_EQ(testing::LinhasTX2(ValorEmOutraConexao(QStringLiteral("SELECT ARQUIVO_TX2 FROM TORKA_FIS.MDFE WHERE ID_MDFE = 102"))),
              b);
    // Without the switch, neither the CSRT's id nor its hash.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 0"));
    const QStringList c = Gera(102, Contexto());
    EXPECT_FALSE(CampoTX2(c, u"HASHCSRT_184").has_value());
    EXPECT_FALSE(CampoTX2(c, u"IDCSRT_183").has_value());
}

TEST_F(MDFeTest, ChaveAusenteParaSemEscrever)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET CHAVE_ACESSO = NULL, ARQUIVO_TX2 = 'antes' WHERE ID_MDFE = 102"));
    TMDFe m;
    m.id_mdfe = 102;
    try {
        gerarTX2MDFe(m, 1, Contexto());
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
    }
    EXPECT_TRUE(m.MDFe.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT ARQUIVO_TX2 FROM TORKA_FIS.MDFE WHERE ID_MDFE = 102")).AsString(), u"antes");
}

TEST_F(MDFeTest, ContextoDaBaseLeVigenciasECsrtSelado)
{
    ExecutaComoDono(QStringLiteral("INSERT INTO TORKA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_EMPRESA, MODELO, AMBIENTE, "
                                   "NOTA_TECNICA, VERSAO, DATA_VIGENCIA) VALUES (1, '58', 2, '2021.001', '1.01', DATE '2022-03-01')"));
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET CSRT_RESP_TECNICO = '%1' WHERE CODIGO_EMPRESA = 1")
                        .arg(system::SelaSegredo(kCsrtTeste, QStringLiteral("CSRT_RESP_TECNICO"))));
    const QStringList l = Gera(101, ContextoTX2MDFeDaBase());
    EXPECT_EQ(CampoTX2(l, u"HASHCSRT_184"), hashCSRT(kCsrtTeste, kChave101));
    EXPECT_TRUE(CampoTX2(l, u"PIX_215").has_value());       // 2021.001 in force
    EXPECT_FALSE(CampoTX2(l, u"VADIANT_216").has_value());  // 2021.002 has no date
    // A code written in the clear is sealed by the database as it is written, and used.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET CSRT_RESP_TECNICO = 'CLARO' WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(CampoTX2(Gera(101, ContextoTX2MDFeDaBase()), u"HASHCSRT_184"), hashCSRT(QStringLiteral("CLARO"), kChave101));
}

TEST_F(MDFeTest, EmpresaModeloENumeroDeLote)
{
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_FIS.MDFE SET MODELO_CODIGO_DOCUMENTO = NULL WHERE ID_MDFE = 102"));
    const auto em = retornaEmpresaModeloMDFe(102);
    ASSERT_TRUE(em);
    EXPECT_EQ(em->codigoEmpresa, 1);
    EXPECT_EQ(em->modelo, u"58");
    EXPECT_FALSE(retornaEmpresaModeloMDFe(999));
    const double a = gerarNumeroLoteMDFe();
    EXPECT_EQ(gerarNumeroLoteMDFe(), a + 1);
}

TEST(StatusMDFe, RespostaDoServidorEmAmbienteModoESefaz)
{
    const StatusMDFe normal = validarStatusMDFe(QString::fromUtf8(
        "AMBIENTE=Homologação|MODOATUAL=Normal|NORMAL=    Serviço em Operação|[Estatística]\r\n"));
    EXPECT_EQ(normal.ambiente, QStringLiteral("Homologação"));
    EXPECT_EQ(normal.itemModo, 0);
    EXPECT_EQ(normal.sefaz, QStringLiteral("Serviço em Operação"));
    const StatusMDFe contingencia = validarStatusMDFe(QString::fromUtf8(
        "AMBIENTE=Produção;|MODOATUAL=Contingencia|NORMAL=     Serviço Paralisado|[Estatística]"));
    EXPECT_EQ(contingencia.ambiente, QStringLiteral("Produção"));
    EXPECT_EQ(contingencia.itemModo, 1);
    EXPECT_EQ(contingencia.sefaz, QStringLiteral("Serviço Paralisado"));
}

} // namespace
} // namespace torka::edoc
