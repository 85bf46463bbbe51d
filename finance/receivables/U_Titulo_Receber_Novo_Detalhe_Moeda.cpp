// The receivable title editor's currencies: the exchange-closing panel and the quotation of
// the day of a title in another currency, the conversion values of a new title at its issue
// date (Q_Cotacao), the received totals per currency of the tab "Histórico Recebimento" with
// their national, quotation and foreign panels, and the first field the opening focuses.
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Valores.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/values/Format.h"

namespace torka::receivables {

using namespace detalhe_receber;

namespace {

// What the exchange-contract movements of the title's invoice receipts settled, and the
// exchange value and quotation of the title's index at :HOJE (yesterday's quotation when
// that day has none); one row always, its amounts 0 when there is nothing.
const char* const kSqlCotacao = R"SQL(/*PRG #4050*/ SELECT NVL(SUM(MC.VALOR), 0) VALOR_LIQUIDADO_CONVERSAO,
       NVL(:VALOR_TOTAL - NVL(SUM(MC.VALOR), 0), 0) VALOR_ABERTO_CONVERSAO,
       NVL(ROUND((:VALOR_TOTAL - NVL(SUM(MC.VALOR), 0)) * :COTACAO_HOJE, 2), 0) VALOR_LIQUIDADO,
       NVL(ROUND(:VALOR_LIQUIDO_E1 * :COTACAO_HOJE, 2), 0) VALOR_LIQE1_CONVERSAO,
       NVL(ROUND(:VALOR_LIQUIDO_E2 * :COTACAO_HOJE, 2), 0) VALOR_LIQE2_CONVERSAO,
       CASE WHEN :ORIGEM = 'F' AND :VALOR IS NOT NULL THEN :VALOR
            ELSE TORKA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) END VALOR_CAMBIO,
       NVL(NULLIF(TORKA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE), 0),
           TORKA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(SYSDATE - 1))) COTACAO_HOJE
  FROM TORKA_FIN.RECEBIMENTO_FATURA R
  JOIN TORKA_FIN.MOVIMENTO_CONTRATO_CAMBIO MC ON MC.SEQUENCIAL_RECEBIMENTO_FATURA = R.SEQUENCIAL_RECEBIMENTO_FATURA
 WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)SQL";

QString dinheiro(double v) { return FormatFloat(QStringLiteral("##,###,##0.00"), v); }
QString taxa(double v) { return FormatFloat(QStringLiteral(",0.0000"), v); }

} // namespace

void TF_Titulo_Receber_Novo_Detalhe::Q_CotacaoBeforeOpen()
{
    Q_Cotacao.SQL().SetText(QString::fromUtf8(kSqlCotacao));
    const Variant emissao = campo("DATA_EMISSAO");
    db::Param& hoje = Q_Cotacao.ParamByName(QStringLiteral("HOJE"));
    if (vazio(emissao))
        hoje.SetValue(Variant());
    else
        hoje.SetAsDate(emissao.AsDateTime());
    const QStringList valores = AdrockDBRadioGroup1->Values;
    const int origem = AdrockDBRadioGroup1->ItemIndex();
    Q_Cotacao.ParamByName(QStringLiteral("ORIGEM"))
        .SetValue(origem >= 0 && origem < valores.size() ? Variant(valores[origem]) : campo("ORIGEM"));
    Q_Cotacao.ParamByName(QStringLiteral("VALOR")).SetValue(campo("VALOR"));
    Q_Cotacao.ParamByName(QStringLiteral("CODIGO_INDICE")).SetValue(campo("CODIGO_INDICE"));
    Q_Cotacao.ParamByName(QStringLiteral("COTACAO_HOJE")).SetValue(campo("COTACAO_HOJE"));
    Q_Cotacao.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetValue(campo("CHAVE"));
    const ResumoRecebido r = SomaRecebido(chave());
    Q_Cotacao.ParamByName(QStringLiteral("VALOR_LIQUIDO_E1")).SetAsFloat(r.estrangeira1.toDouble());
    Q_Cotacao.ParamByName(QStringLiteral("VALOR_LIQUIDO_E2")).SetAsFloat(r.estrangeira2.toDouble());
    Q_Cotacao.ParamByName(QStringLiteral("VALOR_TOTAL")).SetValue(campo("VALOR_TOTAL_CONVERTIDO"));
}

void TF_Titulo_Receber_Novo_Detalhe::ExibePaineisMoeda(bool Exibe)
{
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(Exibe);
    pMoedaEstrangeira->setVisible(Exibe);
    // Beside the quotation and the foreign column the national one takes the left part only.
    pMoedaNacional->resize(Exibe ? 409 : 608, pMoedaNacional->height());
    if (Exibe) {
        pMoedaNacional->raise();
        pCotacao->raise();
        pMoedaEstrangeira->raise();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::MostraTotaisRecebidos()
{
    const ResumoRecebido r = SomaRecebido(chave());
    const auto valor = [this](const char* nome) {
        const Variant v = campo(nome);
        return vazio(v) ? 0.0 : v.AsFloat();
    };
    const auto liquidado = [](const QString& cifra) {
        return cifra.isEmpty() ? QStringLiteral("Liquidado") : QStringLiteral("Liquidado (") + cifra + QStringLiteral(")");
    };
    // Each total under the symbol of the currency it sums; a foreign total without one (no
    // such currency configured or received) is not shown.
    lbMoedaNacional->setText(r.cifraNacional.isEmpty() ? QStringLiteral("Moeda Nacional")
                                                       : QStringLiteral("Moeda Nacional (") + r.cifraNacional + QStringLiteral(") "));
    lbOriginal->setText(QStringLiteral("Original: ") + dinheiro(valor("VALOR_CONVERTIDO")));
    lbAtualizado->setText(QStringLiteral("Atualizado: ") + dinheiro(valor("VALOR_ATUALIZADO")));
    lbCancelado->setText(QStringLiteral("Cancelado: ") + dinheiro(valor("VALOR_CANCELADO")));
    LbNacional->setText(liquidado(r.cifraNacional));
    lbLiquidadoNacional->setText(dinheiro(r.nacional.toDouble()));
    lbEmAberto->setText(QStringLiteral("Em Aberto: ") + dinheiro(valor("VALOR_ABERTO")));

    const QString cifra = RetornaCifraIndice(campo("CODIGO_INDICE"));
    lbMoedaEstrangeira->setText(cifra.isEmpty() ? QStringLiteral("Moeda Estrangeira")
                                                : QStringLiteral("Moeda Estrangeira (") + cifra + QStringLiteral(") "));
    lbValorTotal->setText(QStringLiteral("Original: ") + dinheiro(valor("VALOR_TOTAL_CONVERTIDO")));
    lbAtualizadoEstrangeira->setText(QStringLiteral("Atualizado: ") + dinheiro(valor("VALOR_ATUALIZADO_DOLAR")));
    lbEmAbertoEstrangeira->setText(QStringLiteral("Em Aberto: ") + dinheiro(valor("VALOR_ABERTO_DOLAR")));
    const struct {
        ui::Label *legenda, *valor;
        const QString& cifra;
        Currency total;
    } estrangeiras[] = {{LbEstrangeira1, lbLiquidado1, r.cifraEstrangeira1, r.estrangeira1},
                        {LbEstrangeira2, lbLiquidado2, r.cifraEstrangeira2, r.estrangeira2}};
    for (const auto& e : estrangeiras) {
        e.legenda->setText(liquidado(e.cifra));
        e.valor->setText(dinheiro(e.total.toDouble()));
        e.legenda->setVisible(!e.cifra.isEmpty());
        e.valor->setVisible(!e.cifra.isEmpty());
    }
    lbLiquidoDolar->setText(QStringLiteral("Líquido: ") + dinheiro(r.dolar.toDouble()));

    lbValorCambio->setText(QStringLiteral("Título: ") + taxa(valor("VALOR_CAMBIO")));
    // A title with nothing left open after receipts has no quotation of today to be paid by:
    // shown as 0, without touching the title's row.
    const bool quitado = valor("VALOR_ABERTO") == 0 &&
                         (r.nacional > Currency() || r.estrangeira1 > Currency() || r.estrangeira2 > Currency());
    lbCotacaoHoje->setText(QStringLiteral("Hoje: ") + taxa(quitado ? 0 : valor("COTACAO_HOJE")));
}

void TF_Titulo_Receber_Novo_Detalhe::abreMoeda()
{
    const QString moeda = RetornaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).AsString();
    const bool estrangeira = !vazio(campo("CODIGO_INDICE")) && campo("CODIGO_INDICE").AsString() != moeda;
    // The exchange is closed only for a title in another currency.
    pnlFechamentoCambio->setVisible(estrangeira);
    // A stored title in the national currency shows its updated value as the database
    // computes it now.
    if (editando() && !inserindo() && !pnlFechamentoCambio->isVisibleTo(pnlFechamentoCambio->parentWidget()) && chave() != 0) {
        db::Query q(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("/*PRG #4050*/ SELECT TORKA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(SEQUENCIAL_TITULO_RECEBER) "
                                       "FROM TORKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
        q.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(chave());
        q.Open();
        if (!q.IsEmpty() && !q.Fields(0).IsNull()) {
            const Variant atual = campo("VALOR_ATUALIZADO");
            const double novo = q.Fields(0).AsFloat();
            if (vazio(atual) || atual.AsFloat() != novo)
                poe("VALOR_ATUALIZADO", novo);
        }
    }
    // The quotation of the day of a title in another currency.
    Label45->setVisible(estrangeira);
    DBText28->setVisible(estrangeira);
    MostraTotaisRecebidos();
    ExibePaineisMoeda(estrangeira);
}

void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampo()
{
    static const char* const kOrdem[] = {"DBEdit11", "DBEdit30", "DBEdit12", "DBEdit1",  "DBEdit2",  "DBEdit14", "DBEdit16",
                                         "DBEdit3",  "DBEdit15", "DBEdit8",  "DBEdit27", "DBEdit17", "DBEdit18", "DBEdit19",
                                         "DBEdit21", "DBEdit22", "DBEdit23", "DBEdit13", "DBEdit4",  "DBEdit5",  "DBEdit6"};
    for (const char* nome : kOrdem) {
        auto* e = findChild<ui::DBEdit*>(QLatin1String(nome));
        if (e && e->isEnabled() && e->isVisibleTo(this) && !e->isReadOnly() && e->focusPolicy() != Qt::NoFocus) {
            e->setFocus();
            return;
        }
    }
}

} // namespace torka::receivables
