// TF_NotasEntradaDetalheItemDevolucao ("Detalhes Item Entrada - Devolução"): the record form of
// a customer-return item over the editor's Q_Item_Devolucao. The user corrects CFOP, NCM,
// freight, insurance and tax data; the sale's taxes are recomputed as the sale computed them.
// The values the watched fields had on entering are taken again for each item opened. The
// situation, CFOP and credit checks are those of the product items. Its save writes the item,
// puts the return's totals into the invoice and regenerates the summary, in the save's
// transaction; closing without saving changes nothing.
#pragma once

#include "core/forms/C_DetailGrid5.h"
#include "platform/db/Field.h"
#include "platform/values/Variant.h"
#include "purchasing/invoices/special_items/ChecagensDevolucao.h"
#include "purchasing/invoices/special_items/ItemDevolucao.h"
#include "purchasing/invoices/special_items/TelaItemEspecial.h"

#include <QHash>
#include <memory>

namespace Ui {
class TF_NotasEntradaDetalheItemDevolucao;
}

namespace torka::purchasing::special_items {

class ItensEspeciais;

class TF_NotasEntradaDetalheItemDevolucao : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheItemDevolucao(QWidget* owner, ItensEspeciais& itens, ContextoNota contexto);
    ~TF_NotasEntradaDetalheItemDevolucao() override;

    std::unique_ptr<Ui::TF_NotasEntradaDetalheItemDevolucao> tela;

private:
    db::Query& Q() const;
    db::Field& Campo(const char* nome) const;
    void FormShowItem(QObject* sender);
    void Regra();
    void Calcula(ChavesDevolucao chaves);
    void Vigia(ui::Edit* edit, const char* campo, std::function<void()> saida);
    void CstIcmsExit();
    void CstIpiExit();
    void CstPisExit();
    void CfopExit();
    void BaseCreditoExit();
    void TipoCreditoExit();
    void ProdutoExit();
    void AntesDeGravar();
    // The shared situation check of the code on the current row (`valida`: the save's rate and
    // amount refusals), its message shown; and the credit base's or type's check for the CFOP,
    // which fills the description.
    SinaisCategoria Sinais() const;
    bool Valida(CstDevolucao cst, bool valida);
    bool CreditoValido(bool base);

    ItensEspeciais& itens_;
    ContextoNota contexto_;
    QHash<QString, Variant> entrada_;
};

} // namespace torka::purchasing::special_items
