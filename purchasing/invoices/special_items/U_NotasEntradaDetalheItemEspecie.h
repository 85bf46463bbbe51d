// TF_NotasEntradaDetalheItemEspecie ("Detalhes dos Itens da Nota de Entrada"): the record form
// of a cattle-species item over the editor's Q_ItemEspecieNota. Head count and prices are
// locked; the fiscal data are recomputed from the item total by `verifica_situacao` at the
// triggers its table names. Opening an item shows its stored taxes. Its save writes the item
// and regenerates the invoice's summary taxes in the save's own transaction.
#pragma once

#include "core/forms/C_DetailGrid5.h"
#include "platform/db/Field.h"
#include "platform/values/Variant.h"
#include "purchasing/invoices/special_items/ItemEspecie.h"
#include "purchasing/invoices/special_items/TelaItemEspecial.h"

#include <QHash>
#include <memory>

namespace Ui {
class TF_NotasEntradaDetalheItemEspecie;
}

namespace torka::purchasing::special_items {

class ItensEspeciais;

class TF_NotasEntradaDetalheItemEspecie : public forms::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheItemEspecie(QWidget* owner, ItensEspeciais& itens, ContextoNota contexto);
    ~TF_NotasEntradaDetalheItemEspecie() override;

    std::unique_ptr<Ui::TF_NotasEntradaDetalheItemEspecie> tela;

private:
    db::Query& Q() const;
    db::Field& Campo(const char* nome) const;
    void FormShowItem(QObject* sender);
    void Verifica(GatilhoEspecie gatilho);
    // OnEnter records the field's value; the exit runs when it changed.
    void Vigia(ui::Edit* edit, const char* campo, std::function<void()> saida);
    void CstIcmsExit();
    void CstIpiExit();
    void CstPisExit();
    void CfopExit();
    void AntesDeGravar();

    ItensEspeciais& itens_;
    ContextoNota contexto_;
    QString cstIcmsAbertura_, cstPisAbertura_;
    bool basePisDigitada_ = false;
    QHash<QString, Variant> entrada_;
};

} // namespace torka::purchasing::special_items
