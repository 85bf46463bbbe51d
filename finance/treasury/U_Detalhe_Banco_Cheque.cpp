#include "finance/treasury/U_Detalhe_Banco_Cheque.h"

#include "ui_U_Detalhe_Banco_Cheque.h"

#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/UiBinder.h"

namespace torka::treasury {

namespace {

struct DefinicaoCampoCheque {
    CampoCheque campo;
    const char* caption;
    const char* linha;
    const char* coluna;
};

const DefinicaoCampoCheque kCamposCheque[] = {
    {CampoCheque::Valor, "Detalhes do Valor...", "LINHA_VALOR", "COLUNA_VALOR"},
    {CampoCheque::Extenso1, "Detalhes do Extenso 1...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1"},
    {CampoCheque::Extenso2, "Detalhes do Extenso 2...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2"},
    {CampoCheque::Nominal, "Detalhes do Nominal...", "LINHA_NOMINAL", "COLUNA_NOMINAL"},
    {CampoCheque::Data, "Detalhes da Cidade e Data...", "LINHA_DATA", "COLUNA_DATA"},
    {CampoCheque::Ano, "Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO"},
    {CampoCheque::Vencimento, "Detalhes Vencimento", "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO"},
};

const DefinicaoCampoCheque& definicao(CampoCheque campo)
{
    for (const DefinicaoCampoCheque& d : kCamposCheque)
        if (d.campo == campo)
            return d;
    return kCamposCheque[0];
}

} // namespace

TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(CampoCheque campo, db::DataSource& fonteBancos, QWidget* owner)
    : forms::TF_Single_Form(owner), campo_(campo)
{
    const DefinicaoCampoCheque& d = definicao(campo);
    setObjectName(QStringLiteral("F_Detalhe_Banco_Cheque"));
    SetCaption(QString::fromUtf8(d.caption));
    auto* conteudo = new QWidget(this);
    Ui_TF_Detalhe_Banco_Cheque tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    db::DataSource* banco = &fonteBancos;
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Banco"), banco).Apply();
    edLinha = tela.edLinha;
    edColuna = tela.edColuna;
    cbAnoCasas = tela.cbAnoCasas;
    edDescricao = tela.edDescricao;
    edLinha->Bind(banco, QString::fromLatin1(d.linha));
    edColuna->Bind(banco, QString::fromLatin1(d.coluna));
    cbAnoCasas->setVisible(campo == CampoCheque::Ano);
    edDescricao->setVisible(campo == CampoCheque::Vencimento);
    if (campo == CampoCheque::Ano) {
        tela.L_Extra->setText(QStringLiteral("Qtd. Caracteres"));
        Q_AnoCasas.SQL().SetText(QStringLiteral("SELECT 4 CASAS, '4 - AAAA' DESCRICAO FROM DUAL UNION ALL "
                                                "SELECT 2 CASAS, '2 - AA' DESCRICAO FROM DUAL"));
        cbAnoCasas->SetList(&DS_AnoCasas, QStringLiteral("CASAS"), QStringLiteral("DESCRICAO"));
        cbAnoCasas->Bind(banco, QStringLiteral("ANO_QUANTIDADE_CASAS"));
    } else if (campo == CampoCheque::Vencimento) {
        tela.L_Extra->setText(QStringLiteral("Descrição"));
        edDescricao->Bind(banco, QStringLiteral("DESCRICAO_VENCIMENTO"));
    } else {
        tela.L_Extra->setVisible(false);
    }
    const auto mostrada = OnShow;
    OnShow = [this, mostrada](QObject* s) {
        if (mostrada)
            mostrada(s);
        if (campo_ == CampoCheque::Ano) {
            Q_AnoCasas.Close();
            Q_AnoCasas.Open();
        }
        if (campo_ != CampoCheque::Vencimento)
            edLinha->setFocus();
    };
    B_Sair->OnClick = [this](QObject*) { B_SairClick(); };
}

void TF_Detalhe_Banco_Cheque::B_SairClick()
{
    if (auto* controle = dynamic_cast<ui::DataAware*>(focusWidget()); controle && controle->IsBound())
        controle->UpdateRecord();
    Close();
}

TF_Detalhe_Banco_Cheque* NovoDialogoCheque(CampoCheque campo, db::DataSource& fonteBancos, QWidget* owner)
{
    switch (campo) {
    case CampoCheque::Valor: return new TF_Detalhe_Banco_Cheque_Valores(fonteBancos, owner);
    case CampoCheque::Extenso1: return new TF_Detalhe_Banco_Cheque_Extenso(fonteBancos, owner);
    case CampoCheque::Extenso2: return new TF_Detalhe_Banco_Cheque_Extenso2(fonteBancos, owner);
    case CampoCheque::Nominal: return new TF_Detalhe_Banco_Cheque_Nominal(fonteBancos, owner);
    case CampoCheque::Data: return new TF_Detalhe_Banco_Cheque_Data(fonteBancos, owner);
    case CampoCheque::Ano: return new TF_Detalhe_Banco_Cheque_Ano(fonteBancos, owner);
    case CampoCheque::Vencimento: return new TF_Detalhe_Banco_Cheque_Vencimento(fonteBancos, owner);
    }
    return nullptr;
}

} // namespace torka::treasury

#include "moc_U_Detalhe_Banco_Cheque.cpp"
