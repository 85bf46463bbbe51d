#include "purchasing/invoices/summary/U_NotasEntradaDetalheOutraTributacao.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/summary/DadosImpostosNota.h"
#include "ui_U_NotasEntradaDetalheOutraTributacao.h"

namespace torka::purchasing::summary {

TF_NotasEntradaDetalheOutraTributacao::TF_NotasEntradaDetalheOutraTributacao(QWidget* owner, DadosImpostosNota& impostos)
    : TF_DetailGrid2(owner), tela(std::make_unique<Ui::TF_NotasEntradaDetalheOutraTributacao>()), impostos_(impostos)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_NotasEntradaDetalheOutraTributacao"));
    SetCaption(QStringLiteral("Detalhes Imposto"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Outra_Tributacao"), &impostos_.DS_Outra_Tributacao).Apply();
    tela->DBCheckBoxDestacado->ValueChecked = QStringLiteral("1");
    tela->DBCheckBoxDestacado->ValueUnchecked = QStringLiteral("0");
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    FirstTabField = tela->DBEditNatureza;

    tela->DBEditImposto->OnExit = [this](QObject*) { TipoImpostoExit(); };
    tela->DBEditNatureza->OnExit = [this](QObject*) { NaturezaExit(); };
    tela->DBEditCodigoRetencao->OnExit = [this](QObject*) { RetencaoExit(); };
    const auto valor = [this] {
        if (Q().State() != db::DataSetState::Edit && Q().State() != db::DataSetState::Insert)
            return;
        Q().FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))
            .SetAsCurrency(ValorOutraTributacao(Q().FieldByName(QStringLiteral("BASE_CALCULO")).AsCurrency(),
                                             Q().FieldByName(QStringLiteral("ALIQUOTA")).AsFloat()));
    };
    tela->b_imposto->OnClick = [this](QObject*) {
        forms::TF_PesquisaGlobal dialogo(this);
        dialogo.Query.SQL().SetText(SqlPesquisaTipoImposto());
        dialogo.Query.ParamByName(QStringLiteral("PAIS")).SetAsInteger(impostos_.NotaOutra().codigoPais);
        dialogo.Query.ParamByName(QStringLiteral("CATEGORIA")).SetAsFloat(impostos_.nota().categoria);
        dialogo.ResultField = 1;
        dialogo.WordSearch = false;
        Escolhido(tela->DBEditImposto, "CODIGO_TIPO_IMPOSTO", dialogo.Open());
    };
    tela->b_natureza->OnClick = [this](QObject*) {
        // The invoice's key is the program's own number, written into the statement.
        const QString sql = SqlPesquisaNatureza().replace(QLatin1String(":SEQUENCIAL_NOTA_ENTRADA"),
                                                          QString::number(impostos_.nota().sequencialNota, 'f', 0));
        forms::TF_PesquisaGlobal2 dialogo(this);
        Escolhido(tela->DBEditNatureza, "CODIGO_NATUREZA_OPERACAO",
                  dialogo.Open({.SQL = sql, .ResultField = 1, .Style = forms::pgWordSearch}));
    };
    tela->b_retencao->OnClick = [this](QObject*) {
        forms::TF_PesquisaGlobal dialogo(this);
        dialogo.Query.SQL().SetText(SqlPesquisaRetencao());
        dialogo.Query.ParamByName(QStringLiteral("TIPO")).SetAsInteger(Q().FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).AsInteger());
        dialogo.ResultField = 1;
        dialogo.WordSearch = false;
        Escolhido(tela->DBEditCodigoRetencao, "CODIGO_RETENCAO", dialogo.Open());
    };
    // F3 in an edit clicks its search button while that is enabled.
    const std::pair<ui::Edit*, ui::SpeedButton*> buscas[] = {
        {tela->DBEditImposto, tela->b_imposto}, {tela->DBEditNatureza, tela->b_natureza}, {tela->DBEditCodigoRetencao, tela->b_retencao}};
    for (const auto& [edit, botao] : buscas)
        edit->OnKeyDown = [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && botao->isEnabled())
                botao->Click();
        };
    tela->DBEditBase->OnExit = [valor](QObject*) { valor(); };
    tela->DBEditAliquota->OnExit = [valor](QObject*) { valor(); };

    impostos_.Q_Outra_Tributacao.OnNewRecord = [this](db::Dataset& q) {
        q.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))
            .SetAsFloat(ProximoSequencial(QStringLiteral("TORKA_MAT.SQ_TRIBUTACAO_ENTRADA")));
        q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).SetAsFloat(impostos_.nota().sequencialNota);
        q.FieldByName(QStringLiteral("DESTACADO")).SetAsInteger(1);
    };
    impostos_.Q_Outra_Tributacao.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };
    OnShow = [this](QObject* s) { FormShowImposto(s); };
}

TF_NotasEntradaDetalheOutraTributacao::~TF_NotasEntradaDetalheOutraTributacao() = default;

void TF_NotasEntradaDetalheOutraTributacao::Escolhido(ui::Edit* edit, const char* campo, const Variant& valor)
{
    if (valor.isNull() || (Q().State() != db::DataSetState::Edit && Q().State() != db::DataSetState::Insert))
        return;
    Q().FieldByName(QLatin1String(campo)).SetValue(valor);
    if (edit->OnExit)
        edit->OnExit(edit);
}

db::Query& TF_NotasEntradaDetalheOutraTributacao::Q() const { return impostos_.Q_Outra_Tributacao; }

void TF_NotasEntradaDetalheOutraTributacao::Mostra(const summary::Recusa& recusa)
{
    ui::MessageDlg(recusa.mensagem, recusa.erro ? ui::MsgDlgType::Error : ui::MsgDlgType::Warning, ui::mbOK);
    QWidget* campo = nullptr;
    switch (recusa.campo) {
    case CampoOutraTributacao::TipoImposto: campo = tela->DBEditImposto; break;
    case CampoOutraTributacao::Natureza: campo = tela->DBEditNatureza; break;
    case CampoOutraTributacao::CodigoRetencao: campo = tela->DBEditCodigoRetencao; break;
    case CampoOutraTributacao::Base: campo = tela->DBEditBase; break;
    case CampoOutraTributacao::Nenhum: break;
    }
    if (campo && campo->isVisible() && campo->isEnabled())
        campo->setFocus();
    Abort();
}

void TF_NotasEntradaDetalheOutraTributacao::FormShowImposto(QObject* sender)
{
    FormShow(sender);
    const bool novo = Q().State() == db::DataSetState::Insert;
    const int tipo = Q().FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).AsInteger();
    int dirf = 0;
    if (const auto t = LeTipoImposto(tipo, impostos_.nota().categoria))
        dirf = t->incluirDirf;
    tela->pnlRetencao->setVisible(PainelRetencaoVisivel(tipo, dirf));
    if (novo) {
        tela->DBCheckBoxDestacado->setVisible(false);
    } else {
        tela->DBCheckBoxDestacado->setVisible(Q().FieldByName(QStringLiteral("RETENCAO_FONTE")).AsInteger() == 1);
        tela->DBEditAliquota->setEnabled(Q().FieldByName(QStringLiteral("TIPO_ALIQUOTA_IMP_RETENCAO")).AsString() != QLatin1String("F"));
    }
    // A customer return's other taxes are only seen.
    const bool edita = !impostos_.nota().devolucao;
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w))
            if (w != B_Sair)
                w->setEnabled(edita && (w != tela->DBEditAliquota || tela->DBEditAliquota->isEnabled() || !novo));
    B_Sair->setEnabled(true);
    if (tela->DBEditNatureza->isEnabled())
        tela->DBEditNatureza->setFocus();
}

void TF_NotasEntradaDetalheOutraTributacao::TipoImpostoExit()
{
    const auto tipo = LeTipoImposto(Q().FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).AsInteger(), impostos_.nota().categoria);
    if (!tipo)
        return;
    const bool novo = Q().State() == db::DataSetState::Insert;
    const SaidaTipoImposto s = SaiTipoImposto(*tipo, novo, tela->DBCheckBoxDestacado->isVisible());
    Q().FieldByName(QStringLiteral("NOME_IMPOSTO")).SetAsString(s.nomeImposto);
    if (s.recusa)
        Mostra(*s.recusa);
    tela->DBEditAliquota->setEnabled(s.aliquotaHabilitada);
    if (s.aliquota)
        Q().FieldByName(QStringLiteral("ALIQUOTA")).SetAsFloat(*s.aliquota);
    tela->pnlRetencao->setVisible(s.painelRetencao);
    if (!s.painelRetencao) {
        if (!Q().FieldByName(QStringLiteral("CODIGO_RETENCAO")).IsNull())
            Q().FieldByName(QStringLiteral("CODIGO_RETENCAO")).Clear();
        tela->DBEditBase->setFocus();
    } else {
        tela->DBEditCodigoRetencao->setFocus();
    }
    if (s.destacado)
        Q().FieldByName(QStringLiteral("DESTACADO")).SetAsInteger(*s.destacado);
    tela->DBCheckBoxDestacado->setVisible(s.destacadoVisivel);
}

void TF_NotasEntradaDetalheOutraTributacao::NaturezaExit()
{
    db::Field& cfop = Q().FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    if (cfop.AsString().trimmed().isEmpty())
        return;
    if (const auto recusa = ChecaNatureza(impostos_.nota().sequencialNota, cfop.AsFloat()))
        Mostra(*recusa);
    Q().FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))
        .SetValue(RetornaCampo(QStringLiteral("TORKA_MAT.NATUREZA_OPERACAO"), QStringLiteral("NOME"),
                               QStringLiteral("CODIGO_NATUREZA_OPERACAO"), {}, cfop.AsString()));
}

void TF_NotasEntradaDetalheOutraTributacao::RetencaoExit()
{
    RetencaoPermitida permitida;
    if (const auto recusa = ChecaRetencao(Q().FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).AsInteger(),
                                          Q().FieldByName(QStringLiteral("CODIGO_RETENCAO")).AsString(), &permitida))
        Mostra(*recusa);
    Q().FieldByName(QStringLiteral("DESCRICAO_CODIGO_RETENCAO")).SetAsString(permitida.descricao);
}

void TF_NotasEntradaDetalheOutraTributacao::AntesDeGravar()
{
    LinhaOutraTributacao linha;
    linha.codigoTipoImposto = Q().FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).AsInteger();
    linha.codigoRetencao = Q().FieldByName(QStringLiteral("CODIGO_RETENCAO")).AsString();
    linha.codigoNatureza = Q().FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).AsString();
    linha.painelRetencao = tela->pnlRetencao->isVisible();
    std::optional<double> id;
    if (const auto recusa = ChecaAntesGravar(impostos_.NotaOutra(), linha, id))
        Mostra(*recusa);
    db::Field& campo = Q().FieldByName(QStringLiteral("ID_TIPO_RETENCAO_IRRF"));
    if (id)
        campo.SetAsFloat(*id);
    else if (!campo.IsNull())
        campo.Clear();
}

} // namespace torka::purchasing::summary

#include "moc_U_NotasEntradaDetalheOutraTributacao.cpp"
