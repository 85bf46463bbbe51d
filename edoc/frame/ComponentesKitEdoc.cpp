#include "edoc/frame/ComponentesKitEdoc.h"

#include "edoc/frame/U_ControleTipoDocumento.h"
#include "platform/edoc_kit/ConfiguraKit.h"

namespace torka::edoc {

namespace {

// The company loaded last, as the kit takes it. The password callback keeps the company's
// code, not its password: a component configured for one company never signs with the
// password of a company loaded after it.
edoc_kit::EmpresaKit EmpresaCarregada()
{
    const double empresa = ParametrosEdoc.empresa;
    return {ParametrosEdoc.CNPJ, ParametrosEdoc.UF, ParametrosEdoc.CaminhoCertificado,
            [empresa] { return SenhaCertificadoEdoc(empresa); }, ParametrosEdoc.arquivo_logo};
}

void Aplica(edoc_kit::ComponenteKit& componente, QString& logotipo, const char* arquivo, const QString& pasta)
{
    edoc_kit::ConfiguraComponente(componente, logotipo, EmpresaCarregada(), arquivo, pasta);
}

template <class Componente>
std::unique_ptr<Componente> Cria(int CodigoEmpresa, void (*configura)(Componente&, const QString&), const QString& pasta)
{
    auto componente = std::make_unique<Componente>();
    CarregaParametrosEdoc(static_cast<double>(CodigoEmpresa));
    configura(*componente, pasta);
    return componente;
}

} // namespace

void ConfiguraComponenteNFe(edoc_kit::TspdNFe& Componente, const QString& pasta)
{
    Aplica(Componente, Componente.DanfeSettings.LogotipoEmitente, "nfeConfig.ini", pasta);
}

void ConfiguraComponenteCTe(edoc_kit::TspdCTe& Componente, const QString& pasta)
{
    Aplica(Componente, Componente.DacteSettings.LogotipoEmitente, "cteConfig.ini", pasta);
}

void ConfiguraComponenteMDFe(edoc_kit::TspdMDFe& Componente, const QString& pasta)
{
    Aplica(Componente, Componente.DAMDFESettings.LogotipoEmitente, "mdfeConfig.ini", pasta);
}

void ConfiguraComponenteNFCe(edoc_kit::TspdNFCe& Componente, const QString& pasta)
{
    Aplica(Componente, Componente.DanfeSettings.LogotipoEmitente, "nfceConfig.ini", pasta);
}

std::unique_ptr<edoc_kit::TspdNFe> CriaComponenteNFe(int CodigoEmpresa, const QString& pasta)
{
    return Cria<edoc_kit::TspdNFe>(CodigoEmpresa, ConfiguraComponenteNFe, pasta);
}

std::unique_ptr<edoc_kit::TspdNFCe> CriaComponenteNFCe(int CodigoEmpresa, const QString& pasta)
{
    return Cria<edoc_kit::TspdNFCe>(CodigoEmpresa, ConfiguraComponenteNFCe, pasta);
}

} // namespace torka::edoc
