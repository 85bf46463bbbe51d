#include "finance/payables/approvals/ListaAprovacaoTotais.h"

#include "platform/db/PagedQuery.h"
#include "platform/db/Query.h"

#include <QElapsedTimer>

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
            PreparaPaginaLista(pedido.Page, filtro, nullptr, pedido.Rows, false);
            return;
        }
        const PosicaoLista apos = posicao([&pedido](const QString& campo) { return pedido.LastValue(campo); });
        PreparaPaginaLista(pedido.Page, filtro, &apos, pedido.Rows, false);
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
    apos_.reset();
    fim_ = false;
    valor_ = {};
    atualizado_ = {};
}

bool TotaisListaAprovacao::Continue(int budgetMs)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!fim_) {
        db::Query parte(QStringLiteral("Data_Base"));
        PreparaPaginaLista(parte, filtro_, apos_ ? &*apos_ : nullptr, LinhasPorParte, true);
        parte.Open();
        const auto coluna = [&parte](const char* nome) {
            return static_cast<std::size_t>(parte.FieldByName(QLatin1String(nome)).Index());
        };
        const std::size_t valor = coluna("VALOR"), atualizado = coluna("VALOR_ATUALIZADO");
        const std::size_t vencimento = coluna("ORDEM_VENCIMENTO"), tipo = coluna("TIPO"), chave = coluna("ORDEM_CHAVE"),
                          linha = coluna("LINHA");
        int linhas = 0;
        std::vector<Variant> ultima;
        parte.TakeRows([&](std::vector<Variant>& valores) {
            valor_.Add(valores[valor]);
            atualizado_.Add(valores[atualizado]);
            ++linhas;
            ultima = std::move(valores);
        });
        if (linhas < LinhasPorParte)
            fim_ = true;
        else
            apos_ = PosicaoLista{ultima[vencimento], ultima[tipo].AsString(), ultima[chave], ultima[linha]};
        if (relogio.elapsed() >= budgetMs)
            break;
    }
    return fim_;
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
