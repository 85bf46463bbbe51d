// The kit components set up from the company's e-document settings: each kind reads its own
// file from the given folder, nothing is applied without it, and the certificate's sealed
// password reaches the kit only through the component's callback.
#include "EdocFixture.h"

#include "edoc/frame/ComponentesKitEdoc.h"
#include "edoc/frame/U_ControleTipoDocumento.h"
#include "platform/net/PkiTeste.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace torka::edoc {
namespace {

using edoc_kit::TspdCTe;
using edoc_kit::TspdMDFe;
using edoc_kit::TspdNFCe;
using edoc_kit::TspdNFe;
using testing::EdocTest;

// The ASSERT returns from this helper alone, so a file that cannot be opened fails the test but
// lets the caller carry on without it.
void EscreveIni(const QString& pasta, const char* nome)
{
    QFile ini(QDir(pasta).filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Ambiente=1 comes back as akProducao in the first test, while an unconfigured component
    // reports akHomologacao, so the environment shows whether the file was read.
    ini.write("[Geral]\nAmbiente=1\n[Diretorios]\nTemplates=/srv/kit/modelos\n");
}

// What a configuration routine left on a component that started with the kit's own logo and
// the server-list update on.
struct Efeito {
    QString cnpj, uf, certificado, logo;
    bool atualizaServidores = true;
    bool temSenha = false;
    edoc_kit::TAmbiente ambiente = edoc_kit::akHomologacao;
};

// Puts one signature over component types that share no base here: C is deduced from the routine's
// parameter, and logo returns a reference, so the same accessor both plants the logo and reads it
// back.
template <class C, class Logo>
std::function<Efeito(const QString&)> Tipo(void (*rotina)(C&, const QString&), Logo logo)
{
    return [rotina, logo](const QString& pasta) {
        // A new component for each call keeps one configuration from leaking into the next check.
        C c;
        // Both presets differ from what company 1 sets (false and /logos/demo.png), so a routine
        // that did nothing can be told from one that ran.
        c.AtualizarArquivoServidores = true;
        logo(c) = QStringLiteral("padrao.png");
        rotina(c, pasta);
        // The values are matched to Efeito's fields by position, so reordering either list breaks
        // the other. The password is a callback, hence the record keeps just whether one is set.
        return Efeito{c.CNPJ, c.UF, c.CaminhoCertificado, logo(c), c.AtualizarArquivoServidores,
                      static_cast<bool>(c.SenhaCertificado), c.Ambiente};
    };
}

struct TipoKit {
    const char* arquivo;
    std::function<Efeito(const QString&)> configura;
};

// Each row ties a file name to its routine and to the place where that component keeps its logo,
// which differs between the kinds: DanfeSettings, DacteSettings or DAMDFESettings.
const TipoKit kTipos[] = {
    {"nfeConfig.ini", Tipo(ConfiguraComponenteNFe, [](TspdNFe& c) -> QString& { return c.DanfeSettings.LogotipoEmitente; })},
    {"cteConfig.ini", Tipo(ConfiguraComponenteCTe, [](TspdCTe& c) -> QString& { return c.DacteSettings.LogotipoEmitente; })},
    {"mdfeConfig.ini",
     Tipo(ConfiguraComponenteMDFe, [](TspdMDFe& c) -> QString& { return c.DAMDFESettings.LogotipoEmitente; })},
    {"nfceConfig.ini", Tipo(ConfiguraComponenteNFCe, [](TspdNFCe& c) -> QString& { return c.DanfeSettings.LogotipoEmitente; })},
};

// Compares with the state Tipo plants before the routine runs; the file name is streamed so a
// failure inside the loops shows which kind it belongs to.
void EsperaIntocado(const Efeito& e, const char* arquivo)
{
    EXPECT_TRUE(e.cnpj.isEmpty() && e.uf.isEmpty() && e.certificado.isEmpty()) << arquivo;
    EXPECT_EQ(e.logo, QLatin1String("padrao.png")) << arquivo;
    EXPECT_TRUE(e.atualizaServidores) << arquivo;
    EXPECT_FALSE(e.temSenha) << arquivo;
    EXPECT_EQ(e.ambiente, edoc_kit::akHomologacao) << arquivo;
}

TEST_F(EdocTest, EachKindReadsItsOwnFileThenTakesTheCompanyLoadedLast)
{
    // Both loops must bind by reference, because the inner one skips the current kind by comparing
    // addresses in kTipos.
    for (const TipoKit& tipo : kTipos) {
        QTemporaryDir pasta;
        // Company 1 is loaded before the folder has a file, so it is the absent file, not absent
        // settings, that keeps the component untouched. It also replaces company 2, left over from
        // the previous pass.
        CarregaParametrosEdoc(1);
        EsperaIntocado(tipo.configura(pasta.path()), tipo.arquivo);

        EscreveIni(pasta.path(), tipo.arquivo);
        // With one file in the folder, the other three kinds must still find nothing; a routine
        // reading the wrong name would show up here.
        for (const TipoKit& outro : kTipos)
            if (&outro != &tipo)
                EsperaIntocado(outro.configura(pasta.path()), outro.arquivo);
        Efeito e = tipo.configura(pasta.path());
        EXPECT_EQ(e.ambiente, edoc_kit::akProducao) << tipo.arquivo;
        EXPECT_FALSE(e.atualizaServidores) << tipo.arquivo;
        EXPECT_EQ(e.cnpj, QLatin1String("12345678000195")) << tipo.arquivo;
        EXPECT_EQ(e.uf, QLatin1String("SP")) << tipo.arquivo;
        EXPECT_EQ(e.certificado, QLatin1String("/certificados/demo.pfx")) << tipo.arquivo;
        EXPECT_EQ(e.logo, QLatin1String("/logos/demo.png")) << tipo.arquivo << " (set even though the file is absent)";
        EXPECT_TRUE(e.temSenha) << tipo.arquivo;

        // Company 2 loaded since: its values; its empty logo leaves the kit's own.
        CarregaParametrosEdoc(2);
        e = tipo.configura(pasta.path());
        EXPECT_EQ(e.cnpj, QLatin1String("98765432000110")) << tipo.arquivo;
        EXPECT_EQ(e.uf, QLatin1String("ZZ")) << tipo.arquivo;
        EXPECT_TRUE(e.certificado.isEmpty()) << tipo.arquivo;
        EXPECT_EQ(e.logo, QLatin1String("padrao.png")) << tipo.arquivo;
    }
}

TEST_F(EdocTest, CreatedComponentsLoadTheCompanyAndWithoutTheFileCarryNothing)
{
    QTemporaryDir pasta;
    // Company 2 goes in first so that empresa being 1 afterwards can only come from the load done
    // by CriaComponenteNFe.
    CarregaParametrosEdoc(2);
    std::unique_ptr<TspdNFe> nfe = CriaComponenteNFe(1, pasta.path());
    ASSERT_TRUE(nfe);
    EXPECT_EQ(ParametrosEdoc.empresa, 1.0);
    EXPECT_TRUE(nfe->CNPJ.isEmpty() && nfe->UF.isEmpty() && nfe->CaminhoCertificado.isEmpty());
    // No logo is planted on this component, so untouched means empty here, not padrao.png.
    EXPECT_TRUE(nfe->DanfeSettings.LogotipoEmitente.isEmpty());
    EXPECT_FALSE(nfe->SenhaCertificado);

    EscreveIni(pasta.path(), "nfceConfig.ini");
    std::unique_ptr<TspdNFCe> nfce = CriaComponenteNFCe(1, pasta.path());
    EXPECT_EQ(nfce->CNPJ, QLatin1String("12345678000195"));
    EXPECT_EQ(nfce->DanfeSettings.LogotipoEmitente, QLatin1String("/logos/demo.png"));
    EXPECT_TRUE(CriaComponenteNFe(1, pasta.path())->CNPJ.isEmpty()) << "the NF-e file is still missing";

    // The settings query failing (no connection): the error reaches the caller, no component comes back.
    database.reset();
    // This has to stay last, since the calls above need the fixture's database that was just
    // dropped.
    EXPECT_ANY_THROW(CriaComponenteNFe(1, pasta.path()));
}

// A Qt message handler is a plain function and cannot capture a local list, so it reaches the
// test's list through this pointer; null means messages are dropped.
QStringList* mensagensVistas = nullptr;

void GuardaMensagem(QtMsgType, const QMessageLogContext&, const QString& texto)
{
    if (mensagensVistas)
        mensagensVistas->append(texto);
}

TEST_F(EdocTest, TheSealedPasswordReachesTheKitOnlyThroughItsCallback)
{
    const test::PkiTeste pki;
    const QString senha = QString::fromLatin1(test::PkiTeste::kSenhaPkcs12);
    // The password is stored sealed, under the name of its column, and the path points to a real
    // PKCS#12 file that this password opens.
    ExecutaComoDono(QStringLiteral("UPDATE TORKA_NFE.PARAMETROS SET SENHA_CERTIFICADO = '%1', CAMINHO_CERTIFICADO = '%2' "
                                   "WHERE CODIGO_EMPRESA = 1")
                        .arg(system::SelaSegredo(senha, QStringLiteral("SENHA_CERTIFICADO")), pki.path("cliente.p12")));
    QTemporaryDir pasta;
    EscreveIni(pasta.path(), "nfeConfig.ini");

    QStringList mensagens;
    mensagensVistas = &mensagens;
    // Installed before the component is created, so messages logged while the certificate is set
    // up and opened are collected too. They are not passed on to the earlier handler.
    const QtMessageHandler anterior = qInstallMessageHandler(GuardaMensagem);
    std::unique_ptr<TspdNFe> nfe = CriaComponenteNFe(1, pasta.path());
    // The kit opens the certificate with the unsealed password.
    EXPECT_EQ(nfe->VencimentoCertificado().date(), QDate(2099, 12, 31));
    // Another company loaded since (it has no password): the component still signs as company 1.
    CarregaParametrosEdoc(2);
    // ParametrosEdoc now holds company 2, so the callback must carry company 1's password itself
    // instead of looking it up in the shared settings.
    EXPECT_EQ(nfe->SenhaCertificado(), senha);
    EXPECT_EQ(nfe->VencimentoCertificado().date(), QDate(2099, 12, 31));
    // The handler is put back before the pointer is cleared and before the list it points to goes
    // out of scope.
    qInstallMessageHandler(anterior);
    mensagensVistas = nullptr;

    for (const QString& m : mensagens)
        EXPECT_FALSE(m.contains(senha)) << m.toStdString();
    // These are the text properties a caller could print or save; together with the logged
    // messages they must not hold the plain password.
    QStringList propriedades{nfe->CNPJ, nfe->UF, nfe->CaminhoCertificado, nfe->DiretorioTemplates,
                             nfe->DiretorioXmlDestinatario, nfe->VersaoEsquema, nfe->Raizes,
                             nfe->DanfeSettings.LogotipoEmitente};
    propriedades += nfe->Enderecos.values();
    for (const QString& p : propriedades)
        EXPECT_FALSE(p.contains(senha)) << p.toStdString();
    EXPECT_FALSE(ParametrosEdoc.CaminhoCertificado.contains(senha));
}

} // namespace
} // namespace torka::edoc
