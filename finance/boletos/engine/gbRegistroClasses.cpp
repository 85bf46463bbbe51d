#include "finance/boletos/engine/gbRegistroClasses.h"

#include "finance/boletos/engine/gbCampo.h"

#include <QHash>

namespace torka::boletos {

namespace {

struct Registro {
    std::vector<std::unique_ptr<TgbClasseRegra>> classes;  // in order of registration
    QHash<QString, const TgbClasseRegra*> porNome;
    // Direct index by numeric code for names "TgbBanco" + three digits: the bar code
    // looks its class up for every title.
    std::array<const TgbClasseRegra*, 1000> porCodigo{};
    QHash<QString, std::pair<GeradorRemessa, LeitorRetorno>> arquivos;
};

Registro& registro()
{
    static Registro r;
    return r;
}

int codigoNumerico(QStringView codigo)
{
    if (codigo.size() != 3)
        return -1;
    int n = 0;
    for (QChar c : codigo) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// A literal, so that a registration made while the program's static objects are built
// does not read a string another file has not built yet.
constexpr QStringView PrefixoClasse = u"TgbBanco";

} // namespace

QString TgbRegraBanco::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) const
{
    TgbCampo campo;
    MontarCampoLivre(ATitulo, campo);
    return campo.toString();
}

QStringList OperacoesPadrao()
{
    return {QString::fromUtf16(operacao::GetNomeBanco),
            QString::fromUtf16(operacao::GetCampoLivreCodigoBarra),
            QString::fromUtf16(operacao::CalcularDigitoNossoNumero),
            QString::fromUtf16(operacao::FormatarBoleto),
            QString::fromUtf16(operacao::LerRetorno),
            QString::fromUtf16(operacao::GerarRemessa)};
}

void RegisterClass(const QString& nome, QStringList operacoes,
                   std::function<std::unique_ptr<TgbRegraBanco>()> criar)
{
    Registro& r = registro();
    if (r.porNome.contains(nome))
        return;
    auto classe = std::make_unique<TgbClasseRegra>();
    classe->Nome = nome;
    classe->Operacoes = std::move(operacoes);
    classe->PublicaCampoLivre = classe->Publica(operacao::GetCampoLivreCodigoBarra);
    classe->PublicaDigito = classe->Publica(operacao::CalcularDigitoNossoNumero);
    classe->Instancia = criar();
    classe->Criar = std::move(criar);
    const TgbClasseRegra* p = classe.get();
    r.classes.push_back(std::move(classe));
    r.porNome.insert(nome, p);
    if (nome.startsWith(PrefixoClasse)) {
        const int n = codigoNumerico(QStringView(nome).mid(PrefixoClasse.size()));
        if (n >= 0)
            r.porCodigo[static_cast<std::size_t>(n)] = p;
    }
}

const TgbClasseRegra* GetClass(const QString& nome)
{
    RegistrarClassesBancos();
    return registro().porNome.value(nome, nullptr);
}

const TgbClasseRegra* ClasseDoBanco(QStringView codigo)
{
    RegistrarClassesBancos();
    const int n = codigoNumerico(codigo);
    if (n >= 0)
        return registro().porCodigo[static_cast<std::size_t>(n)];
    return registro().porNome.value(PrefixoClasse.toString().append(codigo), nullptr);
}

const TgbClasseRegra* ClasseDoBanco(const QString& codigo)
{
    return ClasseDoBanco(QStringView(codigo));
}

QStringList ClassesRegistradas()
{
    RegistrarClassesBancos();
    QStringList nomes;
    for (const auto& c : registro().classes)
        nomes.append(c->Nome);
    return nomes;
}

void RegistrarArquivosCobranca(const QString& codigoBanco, GeradorRemessa gerar, LeitorRetorno ler)
{
    registro().arquivos.insert(codigoBanco, {std::move(gerar), std::move(ler)});
}

const GeradorRemessa* GeradorRemessaDoBanco(const QString& codigoBanco)
{
    auto& a = registro().arquivos;
    auto it = a.find(codigoBanco);
    return it == a.end() || !it->first ? nullptr : &it->first;
}

const LeitorRetorno* LeitorRetornoDoBanco(const QString& codigoBanco)
{
    auto& a = registro().arquivos;
    auto it = a.find(codigoBanco);
    return it == a.end() || !it->second ? nullptr : &it->second;
}

} // namespace torka::boletos
