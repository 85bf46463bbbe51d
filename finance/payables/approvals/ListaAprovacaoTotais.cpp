#include "finance/payables/approvals/ListaAprovacaoTotais.h"

#include "platform/db/PagedQuery.h"
#include "platform/db/Query.h"

namespace torka::payables {

namespace {

// Where a row of a page stands in the list.
PosicaoLista posicao(const std::function<Variant(const QString&)>& valor)
{
    return {valor(QStringLiteral("ORDEM_VENCIMENTO")), valor(QStringLiteral("TIPO")).AsString(),
            valor(QStringLiteral("ORDEM_CHAVE")), valor(QStringLiteral("LINHA"))};
}

} // namespace

void PreparaListaPaginada(db::PagedQuery& query, const FiltroLista& filtro)
{
    query.Close();
    query.PreparePage = [filtro](db::PagedQuery::Request& pedido) {
        if (pedido.First()) {
            PreparaPaginaLista(pedido.Page, filtro, nullptr, pedido.Rows);
            return;
        }
        const PosicaoLista apos = posicao([&pedido](const QString& campo) { return pedido.LastValue(campo); });
        PreparaPaginaLista(pedido.Page, filtro, &apos, pedido.Rows);
    };
}

bool ChaveNaLista(const FiltroLista& filtro, const Variant& chave)
{
    db::Query q(QStringLiteral("Data_Base"));
    PreparaPresencaLista(q, filtro, chave);
    q.Open();
    return !q.Eof();
}

void TotaisListaAprovacao::Restart()
{
    fim_ = false;
    valor_ = {};
    atualizado_ = {};
}

bool TotaisListaAprovacao::Continue(int)
{
    if (fim_)
        return true;
    // Today as the database gives it, once for the whole list.
    db::Query hoje(QStringLiteral("Data_Base"));
    hoje.SQL().SetText(QStringLiteral("SELECT TRUNC(SYSDATE) HOJE FROM DUAL"));
    hoje.Open();
    db::Query totais(QStringLiteral("Data_Base"));
    PreparaTotaisLista(totais, filtro_, hoje.FieldByName(QStringLiteral("HOJE")).AsDateTime());
    totais.Open();
    const auto campo = [&totais](const char* nome) { return totais.FieldByName(QLatin1String(nome)).Value(); };
    const int itens = campo("ITENS").AsInteger();
    valor_ = ui::SummaryAccumulator::Of(itens, campo("VALORES").AsInteger(), campo("VALOR").AsFloat(), campo("VALOR_MINIMO"),
                                        campo("VALOR_MAXIMO"));
    atualizado_ = ui::SummaryAccumulator::Of(itens, campo("ATUALIZADOS").AsInteger(), campo("VALOR_ATUALIZADO").AsFloat(),
                                             campo("ATUALIZADO_MINIMO"), campo("ATUALIZADO_MAXIMO"));
    fim_ = true;
    return true;
}

Variant TotaisListaAprovacao::Summary(const QString& fieldName, ui::SummaryKind kind) const
{
    if (kind == ui::SummaryKind::Count)
        return valor_.Result(kind);
    if (fieldName.compare(QLatin1String("VALOR"), Qt::CaseInsensitive) == 0)
        return valor_.Result(kind);
    if (fieldName.compare(QLatin1String("VALOR_ATUALIZADO"), Qt::CaseInsensitive) == 0)
        return atualizado_.Result(kind);
    return {};
}

} // namespace torka::payables
