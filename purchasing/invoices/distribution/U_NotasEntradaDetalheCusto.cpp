#include "purchasing/invoices/distribution/U_NotasEntradaDetalheCusto.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/distribution/DistribuicaoCusto.h"
#include "purchasing/invoices/distribution/RegrasDistribuicao.h"
#include "purchasing/invoices/items/ContaEmpenho.h"
#include "ui_U_NotasEntradaDetalheCusto.h"

#include <QPointer>

namespace torka::purchasing::distribution {

namespace {

const QColor kJanela(Qt::white);
const QColor kCinza(240, 240, 240);

} // namespace

TF_NotasEntradaDetalheCusto::TF_NotasEntradaDetalheCusto(QWidget* owner, DistribuicaoCusto& dados, std::function<Variant()> empresa)
    : TF_DetailGrid2(owner), tela(std::make_unique<Ui::TF_NotasEntradaDetalheCusto>()), dados_(dados), empresa_(std::move(empresa))
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_NotasEntradaDetalheCusto"));
    SetCaption(QStringLiteral("Detalhes Distribuição Financeira"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_DistribuicaoCusto"), &dados_.DS_DistribuicaoCusto).Apply();
    for (ui::DBEdit* campo : {tela->DBEditEmpenho, tela->DBEditObjetoCusto, tela->DBEditConta}) {
        campo->OnExit = [this, campo](QObject*) { SaidaCampo(campo); };
        campo->OnKeyDown = [this, campo](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3)
                Busca(campo);
        };
    }
    tela->b_empenho->OnClick = [this](QObject*) { Busca(tela->DBEditEmpenho); };
    tela->b_objeto_custo->OnClick = [this](QObject*) { Busca(tela->DBEditObjetoCusto); };
    tela->b_conta->OnClick = [this](QObject*) { Busca(tela->DBEditConta); };
    dados_.Q_DistribuicaoCusto.BeforePost = [form = QPointer<TF_NotasEntradaDetalheCusto>(this)](db::Dataset&) {
        if (form)
            form->AntesDeGravar();
    };
    OnShow = [this](QObject* s) { FormShowCusto(s); };
}

TF_NotasEntradaDetalheCusto::~TF_NotasEntradaDetalheCusto() = default;

db::Query& TF_NotasEntradaDetalheCusto::Q() const { return dados_.Q_DistribuicaoCusto; }

ContextoDistribuicao TF_NotasEntradaDetalheCusto::Contexto() const
{
    ContextoDistribuicao c;
    c.empresa = empresa_();
    c.unificado = plano_contas_unificado == 1;
    return c;
}

void TF_NotasEntradaDetalheCusto::FormShowCusto(QObject* sender)
{
    FirstTabField = tela->DBEditValor;
    FormShow(sender);
    if (!vchecaFormShow && tela->DBEditValor->isEnabled())
        tela->DBEditValor->setFocus();
    vchecaFormShow = true;
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("PLANO_CONTAS_UNIFICADO")).AsInteger();
    TravaObjeto(false);
    if (Q().State() == db::DataSetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil();
    const bool unificado = plano_contas_unificado == 1;
    tela->lblEmpenho->setText(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    tela->pnlConta->setVisible(!unificado);
    MostraTotais();
}

void TF_NotasEntradaDetalheCusto::MostraTotais()
{
    tela->lblValorDistribuido->setText(dados_.Q_Total_Custo.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO")).DisplayText());
    tela->lblValorADistribuir->setText(dados_.Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR")).DisplayText());
}

void TF_NotasEntradaDetalheCusto::TravaObjeto(bool travado)
{
    tela->DBEditObjetoCusto->setEnabled(!travado);
    tela->DBEditObjetoCusto->SetColor(travado ? kCinza : kJanela);
    tela->b_objeto_custo->setEnabled(!travado);
}

void TF_NotasEntradaDetalheCusto::verifica_conta_contabil()
{
    const Variant empenho = Q().FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value();
    const items::FatosConta fatos = items::LeFatosConta(empenho, empresa_());
    if (Q().State() != db::DataSetState::Edit && Q().State() != db::DataSetState::Insert)
        Q().Edit();
    db::Field& conta = Q().FieldByName(QStringLiteral("CONTA"));
    if (conta.AsString() != empenho.AsString() || conta.IsNull() != empenho.isNull())
        conta.SetValue(empenho);
    TravaObjeto(items::AplicaRegraConta(Q(), fatos));
}

void TF_NotasEntradaDetalheCusto::Recusa(const RecusaDistribuicao& r)
{
    ui::MessageDlg(r.mensagem,
                   r.tipo == TipoRecusa::Erro       ? ui::MsgDlgType::Error
                   : r.tipo == TipoRecusa::Aviso    ? ui::MsgDlgType::Warning
                                                    : ui::MsgDlgType::Information,
                   ui::mbOK);
    QWidget* campo = r.campo == CampoDistribuicao::Empenho       ? static_cast<QWidget*>(tela->DBEditEmpenho)
                     : r.campo == CampoDistribuicao::ObjetoCusto ? static_cast<QWidget*>(tela->DBEditObjetoCusto)
                     : r.campo == CampoDistribuicao::Conta       ? static_cast<QWidget*>(tela->DBEditConta)
                                                                 : nullptr;
    if (campo && campo->isVisible() && campo->isEnabled())
        campo->setFocus();
    Abort();
}

void TF_NotasEntradaDetalheCusto::SaidaCampo(QWidget* campo)
{
    auto* edit = static_cast<ui::DBEdit*>(campo);
    if (!vchecaFormShow || edit->text().trimmed().isEmpty())
        return;
    if (Q().State() != db::DataSetState::Edit && Q().State() != db::DataSetState::Insert)
        return;
    const bool unificado = plano_contas_unificado == 1;
    std::optional<RecusaDistribuicao> recusa;
    if (campo == tela->DBEditEmpenho) {
        if (unificado)
            verifica_conta_contabil();
        recusa = ChecaEmpenho(Q(), Contexto());
    } else if (campo == tela->DBEditObjetoCusto) {
        if (unificado)
            verifica_conta_contabil();
        recusa = ChecaObjetoCusto(Q(), Contexto());
    } else {
        recusa = ChecaConta(Q(), Contexto());
    }
    if (recusa)
        Recusa(*recusa);
}

void TF_NotasEntradaDetalheCusto::Busca(QWidget* campo)
{
    ui::SpeedButton* botao = campo == tela->DBEditEmpenho       ? tela->b_empenho
                             : campo == tela->DBEditObjetoCusto ? tela->b_objeto_custo
                                                                : tela->b_conta;
    if (!botao->isEnabled() || !campo->isVisible() ||
        (Q().State() != db::DataSetState::Edit && Q().State() != db::DataSetState::Insert))
        return;
    campo->setFocus();
    const bool unificado = plano_contas_unificado == 1;
    const Variant empresa = empresa_();
    const Variant empenho = Q().FieldByName(QStringLiteral("CODIGO_EMPENHO")).Value();
    QString sql;
    QString coluna;
    int resultado = 2, padrao = 1;
    Variant contaContabil;
    if (campo == tela->DBEditEmpenho) {
        sql = items::SqlBuscaEmpenho(unificado);
        coluna = QStringLiteral("CODIGO_EMPENHO");
    } else if (campo == tela->DBEditObjetoCusto) {
        bool restrito = false;
        if (unificado) {
            verifica_conta_contabil();
            if (!botao->isEnabled())
                return;
            const items::FatosConta fatos = items::LeFatosConta(empenho, empresa);
            restrito = fatos.possuiObjetoCusto > 1;
            contaContabil = fatos.codigoContaContabil;
        }
        sql = items::SqlBuscaObjetoCusto(unificado, restrito);
        coluna = QStringLiteral("CODIGO_OBJETO_CUSTO");
    } else {
        sql = SqlBuscaConta();
        coluna = QStringLiteral("CONTA");
        resultado = 1;
        padrao = 3;
    }
    forms::TF_PesquisaGlobal2 dialogo(this);
    // The values are bound; the dialog keeps them when it wraps the statement.
    dialogo.Query.SQL().SetText(sql);
    const std::pair<const char*, Variant> valores[] = {{"EMPRESA", empresa}, {"EMPENHO", empenho}, {"CONTA", contaContabil}};
    for (const auto& [nome, valor] : valores)
        if (sql.contains(QLatin1Char(':') + QLatin1String(nome)))
            dialogo.Query.ParamByName(QLatin1String(nome)).SetValue(valor);
    const Variant escolhido =
        dialogo.Open({.SQL = sql, .ResultField = resultado, .DefaultField = padrao, .DefaultOperator = 1, .Style = forms::pgWordSearch});
    if (escolhido.isNull())
        return;
    Q().FieldByName(coluna).SetValue(escolhido);
    SaidaCampo(campo);
}

void TF_NotasEntradaDetalheCusto::AntesDeGravar()
{
    bool travado = false;
    const auto recusa = ChecaLinha(Q(), Contexto(), &travado);
    if (plano_contas_unificado == 1)
        TravaObjeto(travado);
    if (recusa)
        Recusa(*recusa);
}

} // namespace torka::purchasing::distribution

#include "moc_U_NotasEntradaDetalheCusto.cpp"
