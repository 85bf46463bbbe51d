// The item form's two extra tabs: the lots ("Lote Validade": generated once for an item
// without lots, each row checked and written as it is posted, the total shown) and the
// cost-object shares ("Distribuição Financeira": a share changed in its record form inside the
// item's transaction, checked before its post, and the shares against the item's value).
#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItem.h"

#include "core/U_TORKA.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"
#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItemObjetoCustoDetalhe.h"
#include "purchasing/invoices/items/ChecagensLote.h"
#include "ui_U_NotasEntradaDetalheItem.h"

namespace torka::purchasing::item_editor {

using payables::ValorSql;

void TF_NotasEntradaDetalheItem::MudouAba()
{
    auto* t = tela.get();
    if (t->pcItem->ActivePage() != t->tsLote)
        return;
    const double item = Campo("SEQUENCIAL_ITEM_ENTRADA").AsFloat();
    if (LotesNaTela()) {
        t->DBGridLote->setEnabled(true);
        if (lotes.GeraSeVazio(item, Campo("CODIGO_MATERIAL").AsFloat()))
            t->DBGridLote->setFocus();
        t->lblTotalLote->setText(FormatFloat(QStringLiteral("###,###,##0.000"), LotesItem::Total(item)));
    }
    LoteValidadeCompra = ValorSql(QStringLiteral("SELECT NVL(F.LOTE_VALIDADE_COMPRA, 0) FROM TORKA_MAT.FAMILIA F "
                                                 "JOIN TORKA_MAT.MATERIAL M ON M.CODIGO_FAMILIA = F.CODIGO_FAMILIA "
                                                 "WHERE M.CODIGO_MATERIAL = :MATERIAL"),
                                  {{"MATERIAL", Campo("CODIGO_MATERIAL").AsFloat()}})
                             .AsInteger();
    t->DBGridLote->SetColumnVisible(QStringLiteral("DOCUMENTO"), LoteValidadeCompra == 1);
    t->DBGridLote->SetColumnVisible(QStringLiteral("REFERENCIA"), LoteValidadeCompra == 1);
}

void TF_NotasEntradaDetalheItem::LoteAntesDeGravar()
{
    db::Query& l = lotes.Q_LoteValidade;
    items::LoteEmEdicao lote;
    lote.QUANTIDADE = l.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
    if (!l.FieldByName(QStringLiteral("DATA_VALIDADE")).IsNull())
        lote.DATA_VALIDADE = l.FieldByName(QStringLiteral("DATA_VALIDADE")).AsDateTime();
    lote.NUMERO_LOTE_FABRICA = l.FieldByName(QStringLiteral("NUMERO_LOTE_FABRICA")).AsString().trimmed();
    if (!l.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).IsNull())
        lote.SEQUENCIAL_ITEM_ENTRADA = l.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).AsFloat();
    if (const auto recusa = items::ChecaLote(lote, DataServidor())) {
        Erro(recusa->mensagem);
        Abort();
    }
}

void TF_NotasEntradaDetalheItem::LoteDepoisDeGravar()
{
    db::Query& l = lotes.Q_LoteValidade;
    if (l.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).IsNull()) {
        l.Delete();
        return;
    }
    lotes.GravaAtual(OrigemRetorno());
    const double total = LotesItem::Total(Campo("SEQUENCIAL_ITEM_ENTRADA").AsFloat());
    tela->lblTotalLote->setText(FormatFloat(QStringLiteral("###,###,##0.000"), total));
    if (const auto excesso = items::ExcessoLote(total, Campo("QUANTIDADE_UND").AsFloat()))
        Erro(*excesso);
}

void TF_NotasEntradaDetalheItem::ModificaObjetoCusto()
{
    if (!tela->b_modifica_objeto->isEnabled() || objetos.Q_ObjetoCusto.IsEmpty())
        return;
    // The share is written inside the item's edit: saved with it, or undone when it is cancelled.
    AbreTransacao();
    F_ObjetoCusto->AlteraRegistro(objetos.Q_ObjetoCusto);
    objetos.AbreTotais();
}

void TF_NotasEntradaDetalheItem::ObjetoCustoAntesDeGravar()
{
    ItemDaLinha item;
    item.material = Campo("CODIGO_MATERIAL").AsFloat();
    item.almoxarifado = Campo("CODIGO_ALMOXARIFADO").AsFloat();
    item.nota = Campo("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
    if (const db::Field* empresa = CampoNota("CODIGO_EMPRESA"))
        item.empresa = empresa->Value();
    item.planoUnificado = F_ObjetoCusto->plano_contas_unificado == 1;
    if (const auto recusa = PreparaLinhaObjetoCusto(objetos.Q_ObjetoCusto, item)) {
        Erro(*recusa);
        Abort();
    }
}

bool TF_NotasEntradaDetalheItem::Verifica_Rateio()
{
    if (Campo("VALOR_MERCADORIA").AsFloat() == 0)
        return true;
    Valor_Total();
    const auto nota = [this](const char* nome) {
        const db::Field* f = CampoNota(nome);
        return f ? f->AsFloat() : 0.0;
    };
    ValoresRateio v;
    v.VALOR_MERCADORIA = Campo("VALOR_MERCADORIA").AsFloat();
    v.VALOR_TOTAL = Campo("VALOR_TOTAL").AsFloat();
    v.DESCONTO_NOTA = Campo("DESCONTO_NOTA").AsFloat();
    v.VALOR_FRETE = Campo("VALOR_FRETE").AsFloat();
    v.DESPESAS_ACESSORIAS = Campo("DESPESAS_ACESSORIAS").AsFloat();
    v.descontosNota = nota("DESCONTOS");
    v.produtosServicosNota = nota("TOTAL_PRODUTOS") + nota("VALOR_SERVICO");
    db::Query& linhas = objetos.Q_ObjetoCusto;
    if (linhas.Active() && !linhas.IsEmpty())
        v.distribuido = DistribuidoDoItem(linhas.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsFloat(),
                                          linhas.FieldByName(QStringLiteral("CODIGO_MATERIAL")).AsFloat(),
                                          linhas.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).AsFloat());
    const auto diferenca = VerificaRateio(v);
    if (!diferenca)
        return true;
    Erro(*diferenca);
    if (!EmEdicao())
        Q().Edit();
    return false;
}

} // namespace torka::purchasing::item_editor
