#include "finance/treasury/U_Config_Boleto.h"

#include "ui_U_Config_Boleto.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "finance/treasury/TipoCodBar.h"
#include "platform/db/Query.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

namespace torka::treasury {

TF_Config_Boleto::TF_Config_Boleto(db::Query& configuracoes, db::DataSource& fonteConfiguracoes, QWidget* owner)
    : forms::TF_DetailGrid2(owner), configuracoes_(configuracoes)
{
    setObjectName(QStringLiteral("F_Config_Boleto"));
    SetCaption(QStringLiteral("Detalhes Pagamento Eletrônico"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Config_Boleto tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Config_Boleto"), &fonteConfiguracoes).Apply();
    DBEdit2 = tela.DBEdit2;
    DBRadioGroup1 = tela.DBRadioGroup1;
    DBRadioGroup1->Values = {QStringLiteral("0"), QStringLiteral("1")};
    B_Campo = tela.B_Campo;
    FirstTabField = DBEdit2;

    db::Query& mapa = configuracoes;
    mapa.AfterInsert = [&configuracoes](db::Dataset& d) {
        db::Query s(QStringLiteral("Data_Base"));
        s.SQL().SetText(QStringLiteral("SELECT TORKA_FIN.SQ_CONFIG_BOLETO.NEXTVAL FROM DUAL"));
        s.Open();
        const Variant idTipo = configuracoes.ParamByName(QStringLiteral("ID_TIPO_CODBAR")).Value();
        d.FieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO")).SetValue(s.Fields(0).Value());
        d.FieldByName(QStringLiteral("ID_TIPO_CODBAR")).SetValue(idTipo);
        d.FieldByName(QStringLiteral("TIPO")).SetValue(0);
        d.FieldByName(QStringLiteral("ORDEM")).SetValue(ProximaOrdemCodigoBarra(idTipo));
    };
    mapa.BeforePost = [](db::Dataset& d) {
        if (!NomeCampoValido(QStringLiteral("Data_Base"), d.FieldByName(QStringLiteral("NOME_CAMPO")).AsString())) {
            ui::MessageDlg(QStringLiteral("Nome de Campo Inválido!"), ui::MsgDlgType::Error, ui::mbOK);
            Abort();
        }
    };
    DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    B_Campo->OnClick = [this](QObject*) { B_CampoClick(); };
    DBEdit2->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && B_Campo->isEnabled())
            B_Campo->Click();
    };
}

void TF_Config_Boleto::DBEdit2Exit()
{
    db::Dataset& d = configuracoes_;
    const QString nome = d.FieldByName(QStringLiteral("NOME_CAMPO")).AsString();
    if (nome.isEmpty())
        return;
    if (!NomeCampoValido(QStringLiteral("Data_Base"), nome)) {
        ui::MessageDlg(QStringLiteral("Nome de Campo Inválido!"), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    if (d.State() == db::DataSetState::Insert && d.FieldByName(QStringLiteral("DESCRICAO")).AsString().isEmpty())
        d.FieldByName(QStringLiteral("DESCRICAO")).SetValue(nome);
}

void TF_Config_Boleto::B_CampoClick()
{
    DBEdit2->setFocus();
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(QStringLiteral(
        "SELECT COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS WHERE OWNER = 'TORKA_FIN' "
        "AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' ORDER BY COLUMN_NAME"));
    dialogo.ResultField = 1;
    dialogo.WordSearch = false;
    const Variant nome = dialogo.Open();
    if (nome.isNull())
        return;
    db::Dataset& d = configuracoes_;
    if (d.State() == db::DataSetState::Browse)
        d.Edit();
    d.FieldByName(QStringLiteral("NOME_CAMPO")).SetValue(nome);
}

} // namespace torka::treasury

#include "moc_U_Config_Boleto.cpp"
