/*
 * Turns an amount of money into a quantity of a crop, then into hectares and kilograms. Work runs
 * one way: leaving the crop shows its description and calls CalculaQuantidade, which fills the
 * quantity and calls Converte. Leaving the date enters at the second step and leaving the quantity
 * at the last. The caller sets valor before showing the form and reads it after closing; the
 * database work is left to the functions of SolicitacaoCredito.h.
 */
#include "registry/entities/clients/sales/U_Simulador_Credito.h"

#include "ui_U_Simulador_Credito.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/clients/sales/SolicitacaoCredito.h"

namespace torka::registry::sales {

TF_Simulador_Credito::TF_Simulador_Credito(QWidget* owner) : forms::TFilter(owner)
{
    Ui_TF_Simulador_Credito tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Simulador_Credito"));
    SetCaption(QStringLiteral("Simulador de Crédito"));
    edtCultura = tela.edtCultura;
    edtCultura->SetNumbersOnly(true);
    sbPesquisaCultura = tela.sbPesquisaCultura;
    lblDescricaoCultura = tela.lblDescricaoCultura;
    edtQuantidade = tela.edtQuantidade;
    edtQuantidade->SetDisplayFormat(QStringLiteral(",0"));
    lblUnidade = tela.lblUnidade;
    edtDataBase = tela.edtDataBase;
    edtValorSolicitado = tela.edtValorSolicitado;
    edtValorSolicitado->SetDisplayFormat(QStringLiteral(",0.00"));
    edtQuantidadeHa = tela.edtQuantidadeHa;
    edtQuantidadeHa->SetDisplayFormat(QStringLiteral(",0"));
    edtQuantidadeKg = tela.edtQuantidadeKg;
    edtQuantidadeKg->SetDisplayFormat(QStringLiteral("#,0.000"));
    // Both are results that Converte overwrites, so they take no typing.
    for (ui::NumberEdit* e : {edtQuantidadeHa, edtQuantidadeKg})
        e->setReadOnly(true);
    ui::UiBinder(*this).Apply();
    OnShow = [this](QObject* s) { FormShow(s); };
    edtCultura->OnExit = [this](QObject* s) { edtCulturaExit(s); };
    edtDataBase->OnExit = [this](QObject*) { CalculaQuantidade(); };
    // Only the conversion follows a typed quantity; running CalculaQuantidade here would replace
    // it with the computed one.
    edtQuantidade->OnExit = [this](QObject*) { Converte(); };
    sbPesquisaCultura->OnClick = [this](QObject*) {
        forms::TF_PesquisaGlobal5 dialogo(this);
        const Variant escolhido = dialogo.Open(
            {.SQL = QStringLiteral("SELECT CODIGO_CULTURA \"Código\", DESCRICAO \"Descrição\" FROM TORKA_AGR.CULTURA"),
             .ResultField = 1});
        if (escolhido.isNull())
            return;
        edtCultura->SetText(escolhido.AsString());
        // Setting the text by program does not leave the field, so the exit handler is called
        // directly.
        edtCulturaExit(edtCultura);
    };
    edtCultura->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            sbPesquisaCultura->Click();
    };
    B_OK->OnClick = [this](QObject* s) { B_OKClickSimulador(s); };
}

void TF_Simulador_Credito::FormShow(QObject*)
{
    edtValorSolicitado->SetValue(Variant(valor));
    // Passing through QDate drops the time of day from the server's clock.
    edtDataBase->SetDate(Variant(DateTime::fromQDate(DataServidor().toQDate())));
}

void TF_Simulador_Credito::edtCulturaExit(QObject*)
{
    lblDescricaoCultura->setText(DescricaoCultura(edtCultura->Text()));
    CalculaQuantidade();
}

void TF_Simulador_Credito::CalculaQuantidade()
{
    const Variant data = edtDataBase->Date();
    // A blank date falls back to the server's. The sales:: prefix is needed because the plain name
    // would find this class's own method, which takes no arguments.
    const QuantidadeCultura q = sales::CalculaQuantidade(edtCultura->Text(), edtValorSolicitado->Value().AsFloat(),
                                                         data.isNull() ? DataServidor() : data.AsDateTime());
    edtQuantidade->SetValue(Variant(q.quantidade));
    lblUnidade->setText(q.unidade);
    // Converte reads the quantity back from its field, so it must come after SetValue.
    Converte();
}

void TF_Simulador_Credito::Converte()
{
    const ConversaoCultura c = ConverteQuantidade(edtCultura->Text(), edtQuantidade->Value().AsFloat());
    edtQuantidadeHa->SetValue(Variant(c.hectares));
    edtQuantidadeKg->SetValue(Variant(c.quilos));
}

void TF_Simulador_Credito::B_OKClickSimulador(QObject* sender)
{
    // The only place where this form changes valor, so closing it any other way leaves the
    // caller's amount intact.
    valor = edtValorSolicitado->Value().AsFloat();
    B_OKClick(sender);
    SetModalResult(ui::mrOk);
}

} // namespace torka::registry::sales

#include "moc_U_Simulador_Credito.cpp"
