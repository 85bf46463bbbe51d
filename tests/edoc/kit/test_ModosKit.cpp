// The emission modes of the kit-mode manager: the lists per kind and state, the codes of the
// entries, the contingency reasons, the component mode of a name, the status queries (the
// modes they ask in and the mode they leave), and the note's stored mode.
#include "../EdocFixture.h"

#include "edoc/kit/ModosKit.h"
#include "platform/values/Exceptions.h"

#include <stdexcept>

namespace torka::edoc {
namespace {

using edoc_kit::TModoOperacao;
using namespace edoc_kit;

QString Status(const char* cStat, const char* motivo)
{
    return QStringLiteral("<retConsStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                          "<cStat>%1</cStat><xMotivo>%2</xMotivo></retConsStatServ>")
        .arg(QString::fromLatin1(cStat), QString::fromUtf8(motivo));
}

// A component stand-in: the modes it was asked in, and its answers in turn (empty: it fails).
struct Autoridade {
    TModoOperacao& modo;
    QStringList respostas;
    QList<TModoOperacao> pedidos;
    ConsultaStatus consulta()
    {
        return [this] {
            pedidos << modo;
            const QString r = respostas.isEmpty() ? QString() : respostas.takeFirst();
            if (r.isEmpty())
                throw std::runtime_error("sem resposta");
            return r;
        };
    }
};

TEST(ModosKit, TheListsOfEachKindOfferTheContingencyServerOfTheIssuersState)
{
    const struct {
        TipoModos tipo;
        const char* uf;
        QStringList modos;
        const char* rotulo;
    } casos[] = {
        {TipoModos::NFe, "SP", {"Normal", "SVC-AN", "EPEC"}, "Situação SVC-AN"},
        {TipoModos::NFe, "CE", {"Normal", "SVC-AN", "EPEC"}, "Situação SVC-AN"},
        {TipoModos::NFe, "BA", {"Normal", "SVC-RS", "EPEC"}, "Situação SVC-RS"},
        {TipoModos::NFe, "ZZ", {"Normal", "EPEC"}, ""},
        {TipoModos::NFe, "", {"Normal", "EPEC"}, ""},
        {TipoModos::CTe, "SP", {"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}, "Situação SVC-SP"},
        {TipoModos::CTe, "RS", {"Normal", "FS-DA", "SVC-RS", "EPEC", "NFF"}, "Situação SVC-RS"},
        {TipoModos::CTe, "ZZ", {"Normal", "FS-DA", "EPEC", "NFF"}, ""},
    };
    for (const auto& c : casos) {
        const ListaModos l = c.tipo == TipoModos::NFe ? ModosNFe(QString::fromLatin1(c.uf)) : ModosCTe(QString::fromLatin1(c.uf));
        EXPECT_EQ(l.modos, c.modos) << c.uf;
        EXPECT_EQ(l.rotuloScan, QString::fromUtf8(c.rotulo)) << c.uf;
    }
    EXPECT_EQ(ModosNFCe().modos, QStringList{QStringLiteral("Normal")});
}

TEST(ModosKit, EachEntryHasItsKindsCodeAndAnUnknownEntryIsNormalForNFeAndLeftAsItWasForCTe)
{
    const struct {
        const char* texto;
        int nfe;      // code of the NF-e reader
        int cte;      // code of the CT-e reader; 0: none (left as it was)
    } casos[] = {
        {"Normal", 1, 1}, {"FS-DA", 5, 5}, {"SVC-AN", 6, 0}, {"SVC-RS", 7, 7}, {"SVC-SP", 1, 8},
        {"EPEC", 4, 2},   {"NFF", 1, 3},   {"SCAN", 1, 0},   {"FS-DA (Desabilitado)", 1, 0}, {"", 1, 0},
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(FormaEmissaoNFe(texto).codigo, c.nfe) << c.texto;
        const auto cte = FormaEmissaoCTe(texto);
        EXPECT_EQ(cte ? cte->codigo : 0, c.cte) << c.texto;
        if (cte)
            EXPECT_EQ(cte->descricao, texto);
    }
    EXPECT_EQ(FormaEmissaoNFe(QStringLiteral("SCAN")).descricao, QStringLiteral("Normal"));
    EXPECT_EQ(ModoDesabilitado(QStringLiteral("FS-DA")), QStringLiteral("FS-DA (Desabilitado)"));
}

TEST(ModosKit, ReasonsAreTheTrimmedNonBlankPiecesAndModeNamesSetTheNFeComponent)
{
    EXPECT_EQ(MotivosContingencia(QStringLiteral(" Falha na internet ; ;Servidor SEFAZ fora;   ;")),
              (QStringList{"Falha na internet", "Servidor SEFAZ fora"}));
    EXPECT_TRUE(MotivosContingencia(QString()).isEmpty());

    EXPECT_EQ(ModoComponenteNFe(QStringLiteral("normal")), moNormal);
    EXPECT_EQ(ModoComponenteNFe(QStringLiteral("EPEC")), moEPEC);
    EXPECT_EQ(ModoComponenteNFe(QStringLiteral("svc-an")), moSVCAN);
    EXPECT_EQ(ModoComponenteNFe(QStringLiteral("SVC-RS")), moSVCRS);
    EXPECT_EQ(ModoComponenteNFe(QStringLiteral("FS-DA")), std::nullopt);
    EXPECT_EQ(AvisoModoKit(moEPEC, QStringLiteral("EPEC")),
              QStringLiteral("Modo de Emissão alterado com sucesso para Contingência EPEC\rInforme o Motivo da Contingência."));
    EXPECT_EQ(AvisoModoKit(moNormal, QStringLiteral("Normal")), QStringLiteral("Modo de Emissão alterado com sucesso para Normal"));
    EXPECT_EQ(TextoPendentesEpec(3), QStringLiteral("Documentos em Contingência não Autorizados: 3 (Transmitir)"));
}

TEST(ModosKit, TheNFeStatusAsksTheContingencyServerOnlyWhenTheAuthorityIsNotInOperationAndPutsTheModeBack)
{
    const QString k107 = Status("107", "Servico em Operacao");
    const QString k108 = Status("108", "Servico Paralisado Momentaneamente");
    const struct {
        const char* nome;
        const char* uf;
        TModoOperacao inicial;
        QStringList respostas;
        QList<TModoOperacao> pedidos;
        const char* sefaz;
        const char* scan;
    } casos[] = {
        {"in operation", "SP", moEPEC, {k107}, {moNormal}, "Serviço em operação",
         "Status do serviço não consultado - SEFAZ em Operação"},
        {"stopped, SVC-AN answers", "SP", moNormal, {k108, k107}, {moNormal, moSVCAN}, "Servico Paralisado Momentaneamente",
         "Serviço em operação"},
        {"no first answer, SVC-RS answers", "BA", moSVCRS, {QString(), k107}, {moNormal, moSVCRS},
         "Não foi possível verificar o status do serviço", "Serviço em operação"},
        {"no answer at all", "ZZ", moSVCAN, {}, {moNormal, moNormal}, "Não foi possível verificar o status do serviço",
         "Não foi possível verificar o status do serviço"},
    };
    for (const auto& c : casos) {
        TModoOperacao modo = c.inicial;
        Autoridade a{modo, c.respostas, {}};
        const StatusServico s = ConsultaStatusNFe(modo, QString::fromLatin1(c.uf), a.consulta());
        EXPECT_EQ(a.pedidos, c.pedidos) << c.nome;
        EXPECT_EQ(s.sefaz, QString::fromUtf8(c.sefaz)) << c.nome;
        EXPECT_EQ(s.scan, QString::fromUtf8(c.scan)) << c.nome;
        EXPECT_EQ(modo, c.inicial) << c.nome;
    }
}

TEST(ModosKit, TheCTeAndMDFeStatusAskTheirContingencyServersWhateverTheFirstAnswer)
{
    const QString k107 = Status("107", "Servico em Operacao");
    const struct {
        const char* uf;
        QList<TModoOperacao> pedidos;
        const char* scan;
    } casos[] = {
        {"SP", {moNormal, moSVCSP}, "Serviço em operação"},
        {"RS", {moNormal, moSVCRS}, "Serviço em operação"},
        {"ZZ", {moNormal}, "UF não possui servidor de SCAN"},
    };
    for (const auto& c : casos) {
        TModoOperacao modo = moNFF;
        Autoridade a{modo, {k107, k107}, {}};
        const StatusServico s = ConsultaStatusCTe(modo, QString::fromLatin1(c.uf), a.consulta());
        EXPECT_EQ(a.pedidos, c.pedidos) << c.uf;
        EXPECT_EQ(s.sefaz, QStringLiteral("Serviço em operação")) << c.uf;
        EXPECT_EQ(s.scan, QString::fromUtf8(c.scan)) << c.uf;
        EXPECT_EQ(modo, moNFF) << c.uf;
    }
    for (TModoOperacao inicial : {moNormal, moContingencia}) {
        TModoOperacao modo = inicial;
        Autoridade a{modo, {k107}, {}};
        const StatusServico s = ConsultaStatusMDFe(modo, a.consulta());
        EXPECT_EQ(a.pedidos, (QList<TModoOperacao>{moNormal, moContingencia}));
        EXPECT_EQ(s.sefaz, QStringLiteral("Serviço em operação"));
        EXPECT_EQ(s.scan, kStatusNaoVerificado);
        EXPECT_EQ(modo, inicial);
    }
    TModoOperacao semUso = moNormal;
    Autoridade nfce{semUso, {Status("108", "Paralisado")}, {}};
    EXPECT_EQ(ConsultaStatusNFCe(nfce.consulta()), QStringLiteral("Paralisado"));
}

class GravaFormaTest : public testing::EdocTest {};

TEST_F(GravaFormaTest, TheNotesModeAndReasonAreStoredAndAMissingNoteIsRefusedWithThePrefix)
{
    GravaFormaEmissao(7001, 4, QStringLiteral("Falha na internet"));
    EXPECT_EQ(ValorEmOutraConexao(QStringLiteral("SELECT FORMA_EMISSAO || '/' || JUSTIFICATIVA_CONTINGENCIA FROM "
                                                 "TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7001")),
              QStringLiteral("4/Falha na internet"));
    try {
        GravaFormaEmissao(123456, 1, QString());
        ADD_FAILURE() << "a missing note was taken";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Problemas ao setar a forma de Emissão para Contingência! "))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("123456"))) << e.what();
    }
}

} // namespace
} // namespace torka::edoc
