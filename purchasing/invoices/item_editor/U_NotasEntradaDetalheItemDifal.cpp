// TF_NotasEntradaDetalheItem: the DIFAL tab's split ("Calcular") and the differential base's
// release box, the PIS/COFINS credit base and credit type with their searches, and the IVA
// tab's "Rubro" with its search.
#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItem.h"

#include "core/forms/C_PesquisaGlobal5.h"
#include "core/U_TORKA.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoices/special_items/TelaItemEspecial.h"
#include "purchasing/invoices/taxes/Difal.h"
#include "purchasing/invoices/taxes/Liberacoes.h"
#include "purchasing/invoices/taxes/Validacoes.h"
#include "ui_U_NotasEntradaDetalheItem.h"

namespace torka::purchasing::item_editor {

using taxes::Liberacao;

namespace {

constexpr const char* PerguntaRecalculoDifal = "Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados.";

// The credit bases and types the CFOP allows, the CFOP bound as a number.
constexpr const char* SqlBuscaBaseCredito =
    "SELECT /*PRG #6775*/ T.CODIGO_CREDITO \"Código\", T.DESCRICAO \"Descrição\" FROM TORKA_FIS.BASE_CREDITO_PIS_COFINS T "
    "JOIN TORKA_FIS.BASE_CREDITO_CFOP TC ON TC.CODIGO_CREDITO = T.CODIGO_CREDITO WHERE TC.CODIGO_NATUREZA_OPERACAO = :CFOP "
    "ORDER BY 1";
constexpr const char* SqlBuscaTipoCredito =
    "SELECT /*PRG #1757*/ T.CODIGO_CREDITO \"Código\", T.DESCRICAO \"Descrição\" FROM TORKA_FIS.TIPO_CREDITO_PIS_COFINS T "
    "JOIN TORKA_FIS.TIPO_CREDITO_CFOP TC ON TC.CODIGO_CREDITO = T.CODIGO_CREDITO WHERE TC.CODIGO_NATUREZA_OPERACAO = :CFOP "
    "ORDER BY 1";
constexpr const char* SqlBuscaRubro =
    "SELECT /*PRG# 6775*/ DESCRICAO \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\" FROM TORKA_FIS.SITUACAO_TRIBUTARIA "
    "ORDER BY DESCRICAO";

} // namespace

void TF_NotasEntradaDetalheItem::LigaDifalCreditos()
{
    auto* t = tela.get();
    t->chkliberadifaliq->ValueChecked = QStringLiteral("1");
    t->chkliberadifaliq->ValueUnchecked = QStringLiteral("0");
    t->chkliberadifaliq->OnClick = [this](QObject*) {
        if (!EmEdicao())
            return;
        AplicaTributos(taxes::ClicaLiberacao(Entrada(), Liberacao::BaseDifAliquota, tela->chkliberadifaliq->isChecked(), true));
    };
    t->btnCalculoDifal->OnClick = [this](QObject*) { CalculoDifalClick(); };

    // The credit base and type: a search over those the CFOP allows; leaving the code checks it.
    const auto busca = [this](ui::Edit* edit, const char* sql, const char* coluna) {
        return [this, edit, sql, coluna](QObject*) {
            if (!EmEdicao())
                return;
            edit->setFocus();
            forms::TF_PesquisaGlobal5 dialogo(this);
            const Variant escolhido =
                dialogo.Open({.SQL = QString::fromUtf8(sql), .ResultField = 1, .DefaultField = 2, .DefaultOperator = 1,
                              .Style = forms::pgWordSearch,
                              .Valores = {{QStringLiteral("CFOP"), Campo("CODIGO_NATUREZA_OPERACAO").AsString().trimmed().toInt()}}});
            if (escolhido.isNull())
                return;
            Campo(coluna).SetValue(escolhido);
            if (edit->OnExit)
                edit->OnExit(edit);
        };
    };
    t->b_base_credito->OnClick = busca(t->DBEditBaseCredito, SqlBuscaBaseCredito, "CODIGO_BASE_CREDITO");
    t->b_tipo_credito->OnClick = busca(t->DBEditTipoCredito, SqlBuscaTipoCredito, "CODIGO_TIPO_CREDITO");
    for (const auto& [edit, botao] : {std::pair{static_cast<ui::Edit*>(t->DBEditBaseCredito), t->b_base_credito},
                                      std::pair{static_cast<ui::Edit*>(t->DBEditTipoCredito), t->b_tipo_credito}})
        edit->OnKeyDown = [botao = botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && botao->isEnabled())
                botao->Click();
        };
    t->DBEditBaseCredito->OnExit = [this](QObject*) { CreditoExit(true); };
    t->DBEditTipoCredito->OnExit = [this](QObject*) { CreditoExit(false); };

    // The IVA tab's "Rubro" is the ICMS code under another caption.
    special_items::LigaBuscas(this, Q(),
                              {{t->B_Rubro, t->DBEditRubro, [] { return QString::fromUtf8(SqlBuscaRubro); },
                                {QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")}, 2, 1}});
    t->DBEditRubro->OnEnter = [this](QObject*) { codigoEntrada_[QStringLiteral("RUBRO")] = Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString().trimmed(); };
    t->DBEditRubro->OnExit = [this](QObject*) { RubroExit(); };
}

void TF_NotasEntradaDetalheItem::CalculoDifalClick()
{
    if (!EmEdicao())
        return;
    const taxes::EntradaTributos e = Entrada();
    if (taxes::PerguntaRecalculoDifal(e.item) &&
        ui::MessageBox(QString::fromUtf8(PerguntaRecalculoDifal), QString(), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::mrYes)
        return;
    AplicaTributos(taxes::CalculaDifal(Entrada()));
    // A new poverty fund may leave the PIS/COFINS base under the injunction.
    const db::Field* liminar = CampoNota("LIMINAR_EXCLUIR_ICMS_BASE_PIS");
    if (liminar && liminar->AsInteger() == 1 && Campo("VALOR_ICMS_DESTACADO_NFE").AsCurrency() > Currency()) {
        taxes::Atualizacoes a;
        a.basePisCofins = true;
        a.valorPis = Campo("LIBERADO_VALOR_PIS_NFE").AsInteger() != 1;
        a.valorCofins = Campo("LIBERADO_VALOR_COFINS_NFE").AsInteger() != 1;
        AplicaTributos(taxes::VerificaSituacao(Entrada(), a));
    }
    Valor_Unitario();
}

void TF_NotasEntradaDetalheItem::CreditoExit(bool base)
{
    auto* t = tela.get();
    const char* coluna = base ? "CODIGO_BASE_CREDITO" : "CODIGO_TIPO_CREDITO";
    ui::Edit* descricao = base ? t->edtDescricaoBaseCredito : t->edtDescricaoTipoCredito;
    const db::Field& codigo = Campo(coluna);
    if (codigo.IsNull() || codigo.AsString().trimmed().isEmpty()) {
        // An empty base does nothing; an empty type clears its description.
        if (!base)
            descricao->clear();
        return;
    }
    QString texto;
    const taxes::Validacao v = ValidaCredito(base, texto);
    descricao->setText(texto);
    if (v.ok)
        return;
    Erro(v.mensagem);
    if (base && t->DBEditBaseCredito->isVisible() && t->DBEditBaseCredito->isEnabled())
        t->DBEditBaseCredito->setFocus();
    Abort();
}

void TF_NotasEntradaDetalheItem::RubroExit()
{
    if (!EmEdicao())
        return;
    auto* t = tela.get();
    const QString codigo = Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString().trimmed();
    const auto antes = codigoEntrada_.find(QStringLiteral("RUBRO"));
    const QString anterior = antes == codigoEntrada_.end() ? codigo : antes->second;
    {
        const taxes::EntradaTributos e = Entrada();
        taxes::ResultadoTributos r{e.item, {}, {}};
        taxes::Calculo c{r.item, e, r.tela};
        const taxes::Validacao v =
            taxes::ValidaSituacaoIcms(c, false, e.editor.vnotaTransferenciaICMS, e.editor.V_PossuiRegimeEspecial, false, nullptr);
        if (!v.ok) {
            if (!v.mensagem.isEmpty())
                Erro(v.mensagem);
            t->pcTributos->SetActivePage(t->tsIva);
            if (t->DBEditRubro->isVisible() && t->DBEditRubro->isEnabled())
                t->DBEditRubro->setFocus();
            Abort();
        }
    }
    if (!codigo.isEmpty()) {
        if (db::Field* d = Q().FindField(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA")))
            d->SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, codigo));
    } else {
        ui::MessageDlg(QStringLiteral("Informe uma situação tributária válida"), ui::MsgDlgType::Error, ui::mbOK);
        if (t->DBEditRubro->isVisible() && t->DBEditRubro->isEnabled())
            t->DBEditRubro->setFocus();
    }
    AplicaTributos(taxes::VerificaSituacao(Entrada(), taxes::AtualizacoesSaidaIva(taxes::SaidaIva::Rubro, codigo != anterior,
                                                                                   anterior.isEmpty())));
    codigoEntrada_[QStringLiteral("RUBRO")] = codigo;
    Valor_Unitario();
}

} // namespace torka::purchasing::item_editor
