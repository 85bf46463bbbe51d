#include "purchasing/invoices/items/ChecagensLote.h"

#include "purchasing/invoices/taxes/Arredondamento.h"

namespace torka::purchasing::items {

std::optional<RecusaLote> ChecaLote(const LoteEmEdicao& lote, DateTime agora)
{
    if (lote.QUANTIDADE == 0)
        return RecusaLote{QStringLiteral("Quantidade do Lote não pode ser zero! "), ColunaLote::Quantidade};
    if (!lote.DATA_VALIDADE)
        return RecusaLote{QStringLiteral("Data de Validade não pode ser nula! "), ColunaLote::Validade};
    if (lote.NUMERO_LOTE_FABRICA.isEmpty())
        return RecusaLote{QStringLiteral("Número do Lote não pode ser nulo! "), ColunaLote::LoteFabrica};
    if (!(*lote.DATA_VALIDADE > agora))
        return RecusaLote{QStringLiteral("Data de Validade tem que ser maior que a Data Atual !"), ColunaLote::Validade};
    if (!lote.SEQUENCIAL_ITEM_ENTRADA)
        return RecusaLote{QStringLiteral("Sequencial Item Entrada não pode ser nulo !"), ColunaLote::Nenhuma};
    return std::nullopt;
}

namespace {

// The lot total is a sum of converted quantities, which the database adds as decimals; compare
// at 6 places (beyond the quantities' 4) so that the binary remainder of a sum such as
// 0.1 + 0.2 does not count as a difference.
double Quantidade(double valor) { return taxes::Redonda(valor, 6); }

} // namespace

std::optional<QString> ExcessoLote(double totalLote, double quantidadeUnd)
{
    if (Quantidade(totalLote) > Quantidade(quantidadeUnd))
        return QStringLiteral("Quantidade do Lote não pode ser maior que a Quantidade da Nota !");
    return std::nullopt;
}

std::optional<QString> DivergenciaLote(double totalLote, double quantidadeUnd)
{
    if (Quantidade(totalLote) != Quantidade(quantidadeUnd))
        return QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!");
    return std::nullopt;
}

} // namespace torka::purchasing::items
