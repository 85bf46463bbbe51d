#include "registry/entities/clients/details/AbaSuframaCliente.h"

#include "ui_AbaSuframaCliente.h"

#include "platform/db/Field.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/details/LigacaoAbaCliente.h"

namespace torka::registry {

namespace {

void CaixaNumerica(ui::DBCheckBox* caixa)
{
    caixa->ValueChecked = QStringLiteral("1");
    caixa->ValueUnchecked = QStringLiteral("0");
}

} // namespace

AbaSuframaCliente::AbaSuframaCliente(QWidget* parent, CadastroCliente& c) : QWidget(parent), cliente(c)
{
    Ui_AbaSuframaCliente tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("tsSuframa"));
    DBCheckBox7 = tela.DBCheckBox7;
    DBCheckBox8 = tela.DBCheckBox8;
    DBNumEdit1 = tela.DBNumEdit1;
    DBNumEdit2 = tela.DBNumEdit2;
    CaixaNumerica(DBCheckBox7);
    CaixaNumerica(DBCheckBox8);
    LigaAbaAoCliente(parent, this, cliente.dsCliente);
    for (ui::DBCheckBox* caixa : {DBCheckBox7, DBCheckBox8})
        caixa->OnClick = [this](QObject*) { AplicaBeneficio(true); };
}

void AbaSuframaCliente::AplicaBeneficio(bool limpa)
{
    const bool beneficio = DBCheckBox7->isChecked() || DBCheckBox8->isChecked();
    if (!beneficio && limpa && cliente.EmEdicao())
        for (const char* campo : {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
            cliente.qryCliente.FieldByName(QLatin1String(campo)).Clear();
    DBNumEdit1->setEnabled(beneficio);
    DBNumEdit2->setEnabled(beneficio);
}

void AbaSuframaCliente::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    AplicaBeneficio(false);
}

AntecipacaoIcmsSt::AntecipacaoIcmsSt(CadastroCliente& cliente, ui::DBCheckBox* caixa, ui::DBRadioGroup* motivo)
    : cliente_(cliente), caixa_(caixa), motivo_(motivo)
{
    CaixaNumerica(caixa_);
    motivo_->Values = {QStringLiteral("0"), QStringLiteral("1")};
    caixa_->OnClick = [this](QObject*) {
        const bool marcado = caixa_->isChecked();
        HabilitaMotivoICMSST(marcado);
        db::Field& motivo = cliente_.qryCliente.FieldByName(QStringLiteral("MOTIVO_ICMSST_ANTECIPADO"));
        if (!marcado && !motivo.IsNull()) {
            if (!cliente_.EmEdicao())
                cliente_.qryCliente.Edit();
            motivo.SetAsInteger(0);
        }
    };
}

void AntecipacaoIcmsSt::HabilitaMotivoICMSST(bool habilita) { motivo_->setEnabled(habilita); }

void AntecipacaoIcmsSt::Atualiza()
{
    HabilitaMotivoICMSST(cliente_.qryCliente.FieldByName(QStringLiteral("CALCULA_ICMSST_ANTECIPADO")).AsInteger() == 1);
}

} // namespace torka::registry
