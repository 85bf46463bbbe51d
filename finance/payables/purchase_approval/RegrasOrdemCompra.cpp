/*
 * Computes colours, button states, search bounds and the consumption text from plain values,
 * without window or database. The functions keep no state, so they can be called in any order.
 */
#include "finance/payables/purchase_approval/RegrasOrdemCompra.h"

#include "platform/values/Format.h"

#include <algorithm>
#include <cmath>

namespace torka::payables::compras {

namespace {

// The order colours of a pending order (o null) with approved or pending items; any other
// combination, and every decided order, is red.
struct LinhaCor {
    bool comRecusados;  // ina > 0
    const char* situacao;
    CorOrdem cor;
};
// Searched from the top for an exact pair of refused flag and situation: two refused items with
// "S" give Roxo.
constexpr LinhaCor kCores[] = {
    {false, "S", CorOrdem::Azul},   // "Em Aprovação"
    {true, "S", CorOrdem::Roxo},    // "Em Aprovação com Itens Não Aprovado"
    {false, "PE", CorOrdem::Preto}, // "Aguardando Aprovação"
    {true, "PE", CorOrdem::Preto},
};

// Blank or non-numeric text gives 0, which the lower bound uses as its open value.
long long numeroDe(const QString& texto)
{
    bool ok = false;
    const long long n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

// A decided order or one without approved or pending items is red before the table is consulted.
CorOrdem CorDaOrdem(const FigurasCor& f)
{
    if (f.OrdemDecidida || f.ItensAprovados <= 0)
        return CorOrdem::Vermelho;
    const QString s = f.Situacao.trimmed();
    for (const LinhaCor& l : kCores)
        if (l.comRecusados == (f.ItensNaoAprovados > 0) && s == QLatin1String(l.situacao))
            return l.cor;
    return CorOrdem::Vermelho;
}

QColor Cor(CorOrdem c)
{
    switch (c) {
    case CorOrdem::Azul:
        return Qt::blue;
    case CorOrdem::Roxo:
        return QColor(128, 0, 128);
    case CorOrdem::Vermelho:
        return Qt::red;
    case CorOrdem::Preto:
        break;
    }
    return Qt::black;
}

QColor CorDoItem(bool itemRecusado) { return itemRecusado ? QColor(Qt::red) : QColor(Qt::black); }

// Starts with every button off and switches them on in stages: an empty list leaves only the
// supplier's details, and an order without items adds only the two order decisions.
BotoesOrdem RegrasBotoes(const EstadoTela& e)
{
    BotoesOrdem b;
    b.Detalhes = e.FornecedorExiste;
    if (e.ListaVazia)
        return b;
    const bool escreve = !e.Consulta;
    b.Aprovar = escreve;
    b.NaoAprovar = escreve;
    if (e.OrdemSemItens)
        return b;
    // Does not depend on escreve, so the quotations stay available in the consultation.
    b.Cotacao = e.TipoOrdem.trimmed() != QLatin1String("DI");
    // A refused item offers its approval, any other its refusal.
    b.ItemNaoAprovarVisivel = !e.ItemFocadoRecusado;
    b.ItemNaoAprovar = escreve && b.ItemNaoAprovarVisivel;
    b.ItemAprovarVisivel = e.ItemFocadoRecusado;
    b.ItemAprovar = escreve && b.ItemAprovarVisivel;
    b.Modifica = escreve;
    return b;
}

QString NomesAposAssinatura(const QString& nomes, const QString& usuario)
{
    const QString antes = nomes.trimmed();
    return antes.isEmpty() ? usuario.trimmed() : antes + QStringLiteral("; ") + usuario.trimmed();
}

LimiteSolicitacao LimiteInicial(const QString& ano, const QString& numero)
{
    return {numeroDe(ano), numeroDe(numero)};
}

// Reads both edits like the lower bound, then opens upwards whichever is blank: year 2024 with a
// blank number gives 2024 and 9999999999.
LimiteSolicitacao LimiteFinal(const QString& ano, const QString& numero)
{
    LimiteSolicitacao l{numeroDe(ano), numeroDe(numero)};
    if (ano.trimmed().isEmpty())
        l.Ano = 9999;
    if (numero.trimmed().isEmpty())
        l.Numero = 9999999999LL;
    return l;
}

// Joins the digits without padding: 2024 and 57 give 202457.
long long SequencialSolicitacao(long long ano, long long numero)
{
    return (QString::number(ano) + QString::number(numero)).toLongLong();
}

BlocoConsumo MontaConsumo(const std::vector<ConsumoMes>& meses)
{
    BlocoConsumo bloco;
    QStringList vistos;
    double soma = 0;
    for (const ConsumoMes& m : meses) {
        if (bloco.Meses == 6)
            break;
        // Only a month's first row counts; a repeated one adds neither to the text nor to the sum.
        if (vistos.contains(m.Mes))
            continue;
        vistos << m.Mes;
        ++bloco.Meses;
        soma += m.Quantidade;
        bloco.Texto += m.Mes + QStringLiteral(": ") + FormatFloat(QStringLiteral("##,###,###,##0.00"), m.Quantidade) +
                       QStringLiteral(" - ");
    }
    // A month without movement counts as a month of no consumption.
    bloco.Media = soma / 6;
    return bloco;
}

} // namespace torka::payables::compras
