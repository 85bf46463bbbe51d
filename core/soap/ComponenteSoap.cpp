#include "core/soap/ComponenteSoap.h"

#include "core/ConfiguracaoInstalacao.h"

#include <QSettings>
#include <QUrl>

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace torka::integrations::soap {

using namespace net::soap;

namespace {

QVariant setting(const QString& key)
{
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    return settings.value(QStringLiteral("ServicosSoap/") + key);
}

} // namespace

namespace {
std::set<std::pair<const Contract*, int>>& Registrados()
{
    static std::set<std::pair<const Contract*, int>> registrados;
    return registrados;
}
} // namespace

void RegistraContrato(const Contract& contrato, int copia)
{
    if (Registrados().insert({&contrato, copia}).second)
        GlobalRegistry().Register(contrato);
}

void RemoveContrato(const Contract& contrato, int copia)
{
    if (Registrados().erase({&contrato, copia}) > 0)
        GlobalRegistry().Unregister(contrato);
}

QString EnderecoPadraoServico(const QString& chave) { return setting(chave).toString().trimmed(); }

bool PermiteHttpSemCriptografia() { return setting(QStringLiteral("PermiteHttpSemCriptografia")).toString().trimmed() == u"1"; }

void VerificaTransporteCredenciais(const QString& endereco, const QString& servico)
{
    const QString scheme = QUrl(endereco).scheme().toLower();
    if (scheme == u"https")
        return;
    if (scheme == u"http" && PermiteHttpSemCriptografia())
        return;
    if (scheme == u"http")
        throw Exception(QStringLiteral("O serviço %1 está configurado com um endereço HTTP sem criptografia, e a chamada leva "
                                       "credenciais. Use um endereço https:// ou permita HTTP em "
                                       "ServicosSoap/PermiteHttpSemCriptografia no arquivo de configuração.")
                            .arg(servico));
    throw Exception(QStringLiteral("O endereço do serviço %1 não é um endereço http:// ou https://.").arg(servico));
}

QString ComponenteSoap::Endereco() const
{
    if (wsdlLocation.isEmpty())
        return url;
    QUrl location(wsdlLocation);
    location.setQuery(QString());
    return location.toString();
}

ServicoSoap::ServicoSoap(const RegisteredInterface& in, std::shared_ptr<ComponenteSoap> componente)
    : in_(&in), componente_(std::move(componente))
{
}

std::unique_ptr<SoapObject> ServicoSoap::Parameters(std::string_view operation) const
{
    return SoapClient(*in_, QString()).Parameters(operation);
}

std::unique_ptr<SoapObject> ServicoSoap::Call(const SoapObject& parameters) const
{
    const QString endereco = componente_->Endereco();
    VerificaTransporteCredenciais(endereco, WireText(in_->info->name));
    SoapClient client(*in_, endereco, componente_->transport());
    const QString address = client.http().url;
    client.http() = componente_->http();
    client.http().url = address;
    client.http().method = "POST";
    return client.Call(parameters);
}

QByteArray ServicoSoap::CopiaPedido(const SoapObject& parameters) const
{
    const RegisteredOperation* op = in_->Operation(parameters.type().wireName());
    if (!op)
        throw SoapError(QStringLiteral("A interface %1 não tem a operação %2.").arg(WireText(in_->info->name), WireText(parameters.type().wireName())));
    return BlankSecrets(WriteRequest(*in_, *op, parameters));
}

std::unique_ptr<ServicoSoap> ObtemServico(const DescricaoServico& d, bool usaWsdl, QString endereco,
                                          std::shared_ptr<ComponenteSoap> componente, const Registry* registro)
{
    if (endereco.isEmpty()) {
        endereco = EnderecoPadraoServico(d.chaveEndereco);
        if (usaWsdl)
            endereco += d.sufixoWsdl;
    }
    if (!componente)
        componente = std::make_shared<ComponenteSoap>();
    const RegisteredInterface* in = (registro ? *registro : GlobalRegistry()).FindInterface(d.interfaceName);
    if (!in)
        return nullptr;
    if (usaWsdl) {
        componente->wsdlLocation = endereco;
        componente->service = d.servico;
        componente->port = d.porta;
    } else {
        componente->url = endereco;
    }
    return std::make_unique<ServicoSoap>(*in, std::move(componente));
}

namespace {

// One contract's tables with the namespace replaced, and the registry that holds them.
struct ContratoNoNamespace {
    std::deque<std::string> textos;  // the namespace and the SOAP actions the copy points into
    std::vector<ClassInfo> classes;
    std::vector<EnumInfo> enums;
    std::vector<TypeInfo> types;
    std::vector<InterfaceInfo> interfaces;
    Registry registro;
};

} // namespace

const Registry& RegistroNoNamespace(const Contract& contrato, std::string_view modelo, const QString& ns)
{
    static std::mutex guarda;
    static std::map<std::pair<const Contract*, std::string>, std::unique_ptr<ContratoNoNamespace>> feitos;
    const std::string texto = ns.toStdString();
    const std::lock_guard<std::mutex> trava(guarda);
    auto& feito = feitos[{&contrato, texto}];
    if (feito)
        return feito->registro;
    auto c = std::make_unique<ContratoNoNamespace>();
    const std::string_view novo = c->textos.emplace_back(texto);
    const auto troca = [&](std::string_view v) { return v == modelo ? novo : v; };
    for (ClassInfo k : contrato.classes) {
        k.ns = troca(k.ns);
        c->classes.push_back(k);
    }
    for (EnumInfo e : contrato.enums) {
        e.ns = troca(e.ns);
        c->enums.push_back(e);
    }
    for (TypeInfo t : contrato.types) {
        t.ns = troca(t.ns);
        c->types.push_back(t);
    }
    for (InterfaceInfo in : contrato.interfaces) {
        in.ns = troca(in.ns);
        if (in.soapAction.starts_with(modelo))
            in.soapAction = c->textos.emplace_back(texto + std::string(in.soapAction.substr(modelo.size())));
        c->interfaces.push_back(in);
    }
    c->registro.Register(Contract{c->classes, c->enums, c->interfaces, c->types});
    feito = std::move(c);
    return feito->registro;
}

} // namespace torka::integrations::soap
