#include "finance/boletos/slips/gbCaixasBoleto.h"

#include "finance/boletos/slips/gbLayoutsBoleto.h"

#include <cstring>
#include <mutex>

namespace torka::boletos::caixas {

namespace {

// Whether the name starts with the prefix in any letter case. The layouts' names are ASCII,
// compared here letter by letter: Qt's case-insensitive comparison folds each character through
// the Unicode tables, many times the cost, and is left for a name with any other character.
bool comecaSemCaixa(const QString& nome, QLatin1String prefixo)
{
    if (nome.size() < prefixo.size())
        return false;
    for (qsizetype k = 0; k < prefixo.size(); ++k) {
        const char16_t c = nome[k].unicode();
        if (c >= 0x80)
            return nome.startsWith(prefixo, Qt::CaseInsensitive);
        const auto minuscula = [](char16_t l) { return l >= u'A' && l <= u'Z' ? char16_t(l + (u'a' - u'A')) : l; };
        if (minuscula(c) != minuscula(prefixo[k].unicode()))
            return false;
    }
    return true;
}

} // namespace

const QString& nomeBanda(Banda b)
{
    static const QString nomes[] = {QString::fromUtf16(BandaComprovanteEntrega), QString::fromUtf16(BandaReciboPagador),
                                    QString::fromUtf16(BandaFichaRegistro), QString::fromUtf16(BandaFichaCompensacao)};
    return nomes[static_cast<size_t>(b)];
}

QString comSufixo(const char* base, Banda b)
{
    static const char* const sufixos[] = {"Entrega", "", "2", "3"};
    return QString::fromLatin1(base) + QLatin1String(sufixos[static_cast<int>(b)]);
}

std::shared_ptr<const IndiceCaixas> indiceDe(const std::vector<Item*>& itens)
{
    constexpr size_t Guardados = 8;
    static std::mutex guarda;
    static std::vector<std::shared_ptr<const IndiceCaixas>> guardados;
    const std::lock_guard trava(guarda);
    for (const auto& indice : guardados)
        if (indice->serve(itens))
            return indice;
    if (guardados.size() >= Guardados)
        guardados.clear();
    static quint32 feitos = 0;
    auto indice = std::make_shared<IndiceCaixas>();
    indice->numero = ++feitos;
    indice->nomes.reserve(itens.size());
    indice->tipos.reserve(itens.size());
    indice->porNome.reserve(static_cast<qsizetype>(itens.size()));
    for (size_t k = 0; k < itens.size(); ++k) {
        const Item& i = *itens[k];
        indice->nomes.push_back(i.Name);
        indice->tipos.push_back(i.ItemType());
        indice->porNome.insert(i.Name, static_cast<qsizetype>(k));  // a repeated name: the last box
        if (i.ItemType() == Item::Type::Image && comecaSemCaixa(i.Name, QLatin1String("imgNomeBanco")))
            indice->logos.push_back(static_cast<qsizetype>(k));
    }
    guardados.push_back(indice);
    return indice;
}

std::vector<char> transparencias(const std::vector<CaixaAcabamento>& caixas)
{
    static std::mutex guarda;
    static std::vector<CaixaAcabamento> ultimas;
    static std::vector<char> ultimasTransparencias;
    {
        const std::lock_guard trava(guarda);
        if (ultimas.size() == caixas.size() &&
            std::memcmp(ultimas.data(), caixas.data(), caixas.size() * sizeof(CaixaAcabamento)) == 0)
            return ultimasTransparencias;
    }
    std::vector<char> transparentes;
    std::vector<const CaixaAcabamento*> anteriores;
    for (const CaixaAcabamento& caixa : caixas) {
        if (caixa.tipo == CaixaAcabamento::InicioBanda) {
            anteriores.clear();
            continue;
        }
        const bool temArea = caixa.temArea();
        if (caixa.tipo == CaixaAcabamento::Rotulo)
            // Heights first: the boxes come about top to bottom, so most earlier ones end
            // above this one, and the first comparison turns them away.
            transparentes.push_back(!temArea || std::none_of(anteriores.begin(), anteriores.end(), [&](const CaixaAcabamento* a) {
                return caixa.topo < a->base && a->topo < caixa.base && caixa.esquerda < a->direita && a->esquerda < caixa.direita;
            }));
        if (temArea)
            anteriores.push_back(&caixa);
    }
    const std::lock_guard trava(guarda);
    ultimas = caixas;
    ultimasTransparencias = transparentes;
    return transparentes;
}

} // namespace torka::boletos::caixas
