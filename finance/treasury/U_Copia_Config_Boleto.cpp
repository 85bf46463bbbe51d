#include "finance/treasury/U_Copia_Config_Boleto.h"

#include "ui_U_Copia_Config_Boleto.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "finance/treasury/TipoCodBar.h"
#include "platform/db/Query.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

namespace torka::treasury {

namespace {

Variant primeiro(const QString& sql, const Variant& valor)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("VALOR")).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

} // namespace

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(QWidget* owner) : forms::TFilter(owner)
{
    setObjectName(QStringLiteral("F_Copia_Config_Boleto"));
    SetCaption(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Copia_Config_Boleto tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    ui::UiBinder(*this).Apply();
    edtBanco = tela.edtBanco;
    edtBanco->SetNumbersOnly(true);
    L_BancoOrigem = tela.L_BancoOrigem;
    L_TipoCodBarOrigem = tela.L_TipoCodBarOrigem;
    L_BancoDestino = tela.L_BancoDestino;
    b_banco = tela.b_banco;
    OnShow = [this](QObject* s) { FormShow(s); };
    edtBanco->OnExit = [this](QObject*) { edtBancoExit(); };
    b_banco->OnClick = [this](QObject*) { b_bancoClick(); };
    edtBanco->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_banco->isEnabled())
            b_banco->Click();
    };
    B_OK->OnClick = [this](QObject*) { B_OKClick(); };
}

void TF_Copia_Config_Boleto::FormShow(QObject*)
{
    L_BancoOrigem->setText(BancoOrigem.AsString() + QStringLiteral(" - ")
                           + primeiro(QStringLiteral("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :VALOR"),
                                      BancoOrigem)
                                 .AsString());
    L_TipoCodBarOrigem->setText(TipoOrigem.AsString() + QStringLiteral(" - ")
                                + primeiro(QStringLiteral("SELECT DESCRICAO FROM TORKA_FIN.TIPO_CODBAR "
                                                          "WHERE ID_TIPO_CODBAR = :VALOR"),
                                           TipoOrigem)
                                      .AsString());
    edtBanco->setFocus();
}

void TF_Copia_Config_Boleto::edtBancoExit()
{
    const double banco = edtBanco->text().toDouble();
    L_BancoDestino->setText(banco == 0 ? QString()
                                       : primeiro(QStringLiteral("SELECT NOME FROM TORKA_FIN.BANCO "
                                                                 "WHERE CODIGO_BANCO = :VALOR"),
                                                  banco)
                                             .AsString());
}

void TF_Copia_Config_Boleto::b_bancoClick()
{
    forms::TF_PesquisaGlobal dialogo(this);
    dialogo.Query.SQL().SetText(QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TORKA_FIN.BANCO "
                                               "WHERE NOME LIKE :WORDSEARCH ORDER BY NOME"));
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    const Variant banco = dialogo.Open();
    if (banco.isNull())
        return;
    edtBanco->setText(banco.AsString());
    edtBancoExit();
}

void TF_Copia_Config_Boleto::B_OKClick()
{
    try {
        TipoCopiado = CopiaTipoCodBar(QStringLiteral("Data_Base"), TipoOrigem.AsFloat(), edtBanco->text().toDouble());
    } catch (const Exception& e) {
        ui::MessageBox(e.Message(), QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        if (e.Message().startsWith(QStringLiteral("Banco Destino"))) {
            edtBanco->setFocus();
            return;
        }
    }
    SetModalResult(ui::mrOk);
}

} // namespace torka::treasury

#include "moc_U_Copia_Config_Boleto.cpp"
