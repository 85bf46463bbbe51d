// TF_NotasEntradaDetalheOutraTributacao ("Detalhes Imposto"): an other tax or withholding of a
// purchase invoice, over the editor's Q_Outra_Tributacao. The tax type, nature of operation and
// withholding code are searched (F3 or their buttons), checked on leaving them and before the
// post (OutrasTributacoes); the amount follows base and rate, rounded to cents. On a customer
// return everything is read only.
#pragma once

#include "core/forms/C_DetailGrid2.h"
#include "platform/values/Variant.h"
#include "purchasing/invoices/summary/OutrasTributacoes.h"

#include <functional>
#include <memory>

namespace torka::ui {
class Edit;
}

namespace Ui {
class TF_NotasEntradaDetalheOutraTributacao;
}

namespace torka::purchasing::summary {

class DadosImpostosNota;

class TF_NotasEntradaDetalheOutraTributacao : public forms::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_NotasEntradaDetalheOutraTributacao(QWidget* owner, DadosImpostosNota& impostos);
    ~TF_NotasEntradaDetalheOutraTributacao() override;

    std::unique_ptr<Ui::TF_NotasEntradaDetalheOutraTributacao> tela;

private:
    db::Query& Q() const;
    void FormShowImposto(QObject* sender);
    void TipoImpostoExit();
    void NaturezaExit();
    void RetencaoExit();
    void AntesDeGravar();
    void Mostra(const summary::Recusa& recusa);
    // A search's choice into the row's column, then the edit's exit check.
    void Escolhido(ui::Edit* edit, const char* campo, const Variant& valor);

    DadosImpostosNota& impostos_;
};

} // namespace torka::purchasing::summary
