#include "registry/entities/carriers/ComunicacaoPamCard.h"

#include "core/ConfiguracaoInstalacao.h"
#include "platform/net/soap/SoapClient.h"
#include "platform/net/soap/SoapRegistry.h"
#include "platform/values/Exceptions.h"

#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <array>

namespace torka::registry::pamcard {

using namespace net::soap;

namespace {

// The service's target namespace: the port type and its three types.
constexpr std::string_view kNs = "http://webservice.pamcard.jee.pamcary.com.br";

constexpr FieldInfo kFieldTO[] = {{"key", Kind::String}, {"value", Kind::String}};
constexpr FieldInfo kRequestTO[] = {{"context", Kind::String},
                                    {"fields", Kind::ObjectArray, "fieldTO", {}, {}, {}, flags::Unwrapped}};
// The reply: its "return" holds one "fields" element per pair.
constexpr FieldInfo kResponseTO[] = {{"fields", Kind::ObjectArray, "fieldTO", {}, {}, {}, flags::Unwrapped}};
constexpr ClassInfo kClasses[] = {
    {kNs, "fieldTO", kFieldTO},
    {kNs, "requestTO", kRequestTO},
    {kNs, "responseTO", kResponseTO},
};
constexpr FieldInfo kExecute[] = {{"arg0", Kind::Object, "requestTO"}};
constexpr OperationInfo kOperations[] = {{"execute", kExecute, {"return", Kind::Object, "responseTO"}}};
constexpr InterfaceInfo kInterfaces[] = {{"WSTransacional", kNs, "", Style::Document, kOperations}};
constexpr Contract kContrato{kClasses, {}, kInterfaces};
static_assert(CheckContract(kContrato).ok, "PamCard contract");

constexpr std::array<const char*, 8> kContextos = {"FindCard",         "FindFavored",           "FindRNTRC",  "FindFleet",
                                                   "InsertCardFreight", "InsertFreightContract", "CancelTrip",
                                                   "CloseFreightContract"};
constexpr const char* kChaves[] = {
#define CAMPO_PAMCARD(nome, chave) chave,
#include "registry/entities/carriers/CamposPamCard.inc"
#undef CAMPO_PAMCARD
};

QString& EnderecoDefinido()
{
    static QString endereco;
    return endereco;
}

bool Registrado = false;

// TLS with the certificate verified (the HTTP client's rule); plain HTTP only to this machine.
void ConfereEndereco(const QString& endereco)
{
    const QUrl url(endereco);
    static const QRegularExpression loopback(QStringLiteral(R"(^(localhost|::1|127\.\d{1,3}\.\d{1,3}\.\d{1,3})$)"));
    const bool local = loopback.match(url.host()).hasMatch();
    if (url.scheme() == u"https" || (url.scheme() == u"http" && local))
        return;
    throw Exception(QStringLiteral("O endereço do serviço PamCard deve ser https: %1").arg(url.toDisplayString(QUrl::RemoveUserInfo)));
}

} // namespace

QString TReturnPamCard::toString() const
{
    QString texto;
    for (const TRecResposta& r : FArrayReturn)
        texto += QLatin1Char('\r') + r.codigo + QStringLiteral(" - ") + r.valor;
    return texto;
}

QString TReturnPamCard::Valor(const QString& chave) const
{
    for (const TRecResposta& r : FArrayReturn)
        if (r.codigo == chave)
            return r.valor;
    return {};
}

QString TReturnPamCard::ValorNaPosicao(std::size_t posicao) const
{
    return posicao < FArrayReturn.size() ? FArrayReturn[posicao].valor : QString();
}

QString TReturnPamCard::StatusCartao(TContext context) const
{
    const QString chave = status(context);
    for (const TRecResposta& r : FArrayReturn)
        if (!chave.isEmpty() && r.codigo == chave)
            return r.valor;
    return ValorNaPosicao(6);
}

QString TReturnPamCard::TrocaVirgPPto(const QString& texto)
{
    QString trocado = texto;
    for (QChar& c : trocado)
        c = c == u',' ? QChar(u'.') : c == u'.' ? QChar(u',') : c;
    return trocado;
}

QString TReturnPamCard::status(TContext context)
{
    return context == TContext::cFinCard ? QStringLiteral("viagem.cartao.status.descricao") : QString();
}

TTComunicacaoPamCard::TTComunicacaoPamCard(QString endereco) : endereco_(std::move(endereco)) {}

QString TTComunicacaoPamCard::contextTitle(TContext context)
{
    return QLatin1String(kContextos[static_cast<std::size_t>(context)]);
}

QString TTComunicacaoPamCard::fieldsTitle(TFields field) { return QLatin1String(kChaves[static_cast<std::size_t>(field)]); }

AFields TTComunicacaoPamCard::getFields(TContext context) const
{
    if (context == TContext::cFinCard)
        return {TFields::fContratanteDocNum, TFields::fUnidadeDocTipo, TFields::fUnidadeDocNum, TFields::fCartaoNum};
    return {};
}

ItensPedido TTComunicacaoPamCard::Itens(const ARFields& items)
{
    ItensPedido itens;
    int numero = 0;
    for (const RFields& item : items) {
        if (item.value.isEmpty())
            continue;
        // Each freight item's type opens the next number; its value takes the same one.
        if (item.field == TFields::fFreteItemTipo)
            ++numero;
        QString chave = fieldsTitle(item.field);
        if (item.field == TFields::fFreteItemTipo || item.field == TFields::fFreteItemValor)
            chave.replace(QStringLiteral("%s"), QString::number(numero));
        itens.emplace_back(chave, item.value);
    }
    return itens;
}

std::unique_ptr<TReturnPamCard> TTComunicacaoPamCard::getPamCard(TContext context, const ARFields& items) const
{
    ConfereEndereco(endereco_);
    RegistraPamCard();
    SoapClient client(*GlobalRegistry().FindInterface("WSTransacional"), endereco_);
    auto parametros = client.Parameters("execute");
    SoapObject& pedido = parametros->New("arg0");
    pedido.Set("context", contextTitle(context));
    for (const auto& [chave, valor] : Itens(items)) {
        SoapObject& campo = pedido.New("fields");
        campo.Set("key", chave);
        campo.Set("value", valor);
    }
    const std::unique_ptr<SoapObject> resposta = client.Call(*parametros);
    auto retorno = std::make_unique<TReturnPamCard>();
    if (const SoapObject* pares = resposta->Object("return"))
        for (const auto& par : pares->Objects("fields"))
            if (par)
                retorno->FArrayReturn.push_back({par->String("key"), par->String("value")});
    // The first value is the result code, whatever its key; a reply without pairs has none and
    // is no success.
    bool numero = false;
    if (!retorno->FArrayReturn.empty())
        retorno->FCodigoResultado = retorno->FArrayReturn.front().valor.trimmed().toInt(&numero);
    if (!numero)
        throw Exception(QStringLiteral("A resposta do serviço PamCard não traz um código de resultado numérico."));
    return retorno;
}

QString EnderecoPamCard()
{
    if (!EnderecoDefinido().isEmpty())
        return EnderecoDefinido();
    QSettings settings(ArquivoConfiguracaoInstalacao(), QSettings::IniFormat);
    return settings.value(QStringLiteral("PamCard/Endereco")).toString().trimmed();
}

void DefineEnderecoPamCard(const QString& endereco) { EnderecoDefinido() = endereco; }

const Contract& ContratoPamCard() { return kContrato; }

void RegistraPamCard()
{
    if (!std::exchange(Registrado, true))
        GlobalRegistry().Register(kContrato);
}

void RemovePamCard()
{
    if (std::exchange(Registrado, false))
        GlobalRegistry().Unregister(kContrato);
}

} // namespace torka::registry::pamcard
