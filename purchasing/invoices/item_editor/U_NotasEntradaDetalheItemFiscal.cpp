// The item form's fiscal entries: the CFOP against the states of company and partner with the
// PIS/COFINS credits and credit parameters it brings, and the ICMS situation code with the guard
// that keeps monophasic fuel codes apart and the recomputation a new code asks for.
#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItem.h"

#include "core/U_TORKA.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/items/RegrasFiscaisItem.h"
#include "purchasing/invoices/special_items/TelaItemEspecial.h"
#include "purchasing/invoices/taxes/Validacoes.h"
#include "purchasing/invoices/taxes/Difal.h"
#include "ui_U_NotasEntradaDetalheItem.h"

#include <QScopeGuard>
#include <algorithm>

namespace torka::purchasing::item_editor {

using payables::ExisteSql;

void TF_NotasEntradaDetalheItem::LigaBuscasFiscais()
{
    auto* t = tela.get();
    const auto sqlCfop = [this] {
        const auto nota = [this](const char* nome) {
            const db::Field* f = CampoNota(nome);
            return f ? f->AsString() : QString();
        };
        // A freight invoice takes any CFOP; another, those of the kind its states ask for.
        if (nota("EH_FRETE").toInt() != 0)
            return QStringLiteral("SELECT /*PRG# 6775*/ NOME \"Descrição\", CODIGO_NATUREZA_OPERACAO \"Código\" "
                                  "FROM TORKA_MAT.NATUREZA_OPERACAO ORDER BY NOME");
        return special_items::SqlBuscaCfop(nota("UF_EMPRESA"), nota("UF_CLIENTE_FORNECEDOR"));
    };
    special_items::LigaBuscas(this, Q(),
                              {{t->b_cfop, t->DBEditCfop, sqlCfop, {QStringLiteral("CODIGO_NATUREZA_OPERACAO")}, 2, 1},
                               {t->b_cst_icms, t->DBEditCstIcms, special_items::SqlBuscaCstIcms,
                                {QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")}}});
    t->DBEditNcm->OnKeyDown = [t](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && t->b_cfop->isEnabled())
            t->b_cfop->Click();
    };
}

void TF_NotasEntradaDetalheItem::CfopExit()
{
    auto* t = tela.get();
    // Whatever the exit's outcome, the DIFAL tab follows the CFOP.
    const auto abaDifal = qScopeGuard([this, t] {
        t->tsDifal->SetTabVisible(taxes::AbaDifalVisivel(Campo("CODIGO_NATUREZA_OPERACAO").AsString().trimmed().toStdString()));
    });
    const auto recusa = [this, t](const QString& mensagem) {
        Erro(mensagem);
        if (t->DBEditCfop->isVisible() && t->DBEditCfop->isEnabled())
            t->DBEditCfop->setFocus();
        Abort();
    };
    const auto marca = [this](ui::CheckBox* caixa, const char* campo, bool marcada) {
        caixa->setChecked(marcada);
        CreditoClick(campo, marcada);
    };
    const QString cfop = Campo("CODIGO_NATUREZA_OPERACAO").AsString().trimmed();
    if (cfop.isEmpty()) {
        marca(t->cbCreditaPis, "CREDITA_PIS", false);
        marca(t->cbCreditaCofins, "CREDITA_COFINS", false);
        return;
    }
    db::Query natureza;
    natureza.SQL().SetText(QStringLiteral("SELECT /*PRG# 6775*/ TIPO_NATUREZA, NOME, OPERACAO, OPERACAO_ST_DIEF_SEM, OPERACAO_ST_DIEF "
                                          "FROM TORKA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"));
    natureza.ParamByName(QStringLiteral("CFOP")).SetAsString(cfop);
    natureza.Open();
    const QString operacao = natureza.Eof() ? QString() : natureza.Fields(2).AsString();
    const taxes::Validacao entrada =
        taxes::ValidaCfopEntrada(natureza.Eof() ? std::nullopt
                                                : std::optional<char>(operacao.isEmpty() ? ' ' : operacao.at(0).toLatin1()));
    if (!entrada.ok) {
        if (db::Field* descricao = Q().FindField(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")); descricao && EmEdicao())
            descricao->Clear();
        if (!entrada.mensagem.isEmpty())
            Erro(entrada.mensagem);
        Abort();
    }
    if (natureza.Eof())
        recusa(QStringLiteral("CFOP inexistente !"));
    const auto nota = [this](const char* nome) {
        const db::Field* f = CampoNota(nome);
        return f ? f->AsString() : QString();
    };
    if (const auto estados = items::ChecaCfopEstados(nota("EH_FRETE").toInt() != 0, nota("UF_EMPRESA"), nota("UF_CLIENTE_FORNECEDOR"),
                                                     natureza.Fields(0).AsString()))
        recusa(*estados);
    if (!EmEdicao())
        return;
    if (db::Field* descricao = Q().FindField(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO")))
        descricao->SetValue(natureza.Fields(1).Value());

    const db::Field* empresa = CampoNota("CODIGO_EMPRESA");
    const auto observacao = [&](int imposto) {
        try {
            return ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_MAT.OBSERVACAO_IMPOSTO WHERE SEQUENCIAL_NATUREZA_OPERACAO = :CFOP "
                                            "AND CODIGO_TIPO_IMPOSTO = :TIPO AND NVL(CODIGO_EMPRESA, :EMPRESA) = :EMPRESA"),
                             {{"CFOP", cfop}, {"TIPO", imposto}, {"EMPRESA", empresa ? empresa->Value() : Variant()}});
        } catch (const std::exception&) {
            return false;  // an error counts as no rule
        }
    };
    marca(t->cbCreditaPis, "CREDITA_PIS", observacao(3));
    marca(t->cbCreditaCofins, "CREDITA_COFINS", observacao(4));
    // The DIEF list for the CFOP, and the CFOP's code for the item by its ST values.
    const double valorSt = Campo("VALOR_ICMS_ST").AsFloat();
    configurarDief(operacao, natureza.Fields(0).AsString(), valorSt);
    if (natureza.Fields(0).AsString() != QLatin1String("EI"))
        Poe(Campo("OPERACAO_ST_DIEF"),
            items::OperacaoDiefCfop(natureza.Fields(3).AsInteger(), natureza.Fields(4).AsInteger(), valorSt,
                                    Campo("VALOR_ICMS_ST_RETIDO").AsFloat()));

    // The CFOP's PIS/COFINS credit base and type, the smallest of each.
    const auto credito = [&cfop](const char* cfopTabela, const char* registro) {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT C.CODIGO_CREDITO, R.DESCRICAO FROM %1 C LEFT JOIN %2 R ON R.CODIGO_CREDITO = C.CODIGO_CREDITO "
                                       "WHERE C.CODIGO_NATUREZA_OPERACAO = :CFOP ORDER BY C.CODIGO_CREDITO")
                            .arg(QLatin1String(cfopTabela), QLatin1String(registro)));
        q.ParamByName(QStringLiteral("CFOP")).SetAsString(cfop);
        q.Open();
        return q.Eof() ? std::optional<std::pair<Variant, Variant>>() : std::pair{q.Fields(0).Value(), q.Fields(1).Value()};
    };
    const auto base = credito("TORKA_FIS.BASE_CREDITO_CFOP", "TORKA_FIS.BASE_CREDITO_PIS_COFINS");
    const auto tipo = credito("TORKA_FIS.TIPO_CREDITO_CFOP", "TORKA_FIS.TIPO_CREDITO_PIS_COFINS");
    const auto poe = [this](const char* nome, const Variant& valor) {
        if (db::Field* f = Q().FindField(QLatin1String(nome)))
            f->SetValue(valor);
    };
    if (!base || !tipo) {
        for (const char* c : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO"})
            poe(c, Variant());
        recusa(QStringLiteral("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de Operação, "
                              "para o CFOP ") +
               cfop + QStringLiteral("! Por favor, verifique!"));
    }
    const bool mudou = cfop != Cfop_Old.trimmed();
    if (mudou || Campo("CODIGO_BASE_CREDITO").IsNull()) {
        poe("CODIGO_BASE_CREDITO", base->first);
        poe("DESCRICAO_BASE_CREDITO", base->second);
    }
    if (mudou || Campo("CODIGO_TIPO_CREDITO").IsNull()) {
        poe("CODIGO_TIPO_CREDITO", tipo->first);
        poe("DESCRICAO_TIPO_CREDITO", tipo->second);
    }
}

void TF_NotasEntradaDetalheItem::SituacaoIcmsExit()
{
    auto* t = tela.get();
    const QString novo = Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString().trimmed();
    db::Field* descricao = Q().FindField(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"));
    if (novo.isEmpty()) {
        if (descricao && EmEdicao())
            descricao->Clear();
        return;
    }
    if (const auto troca = items::VerificaTrocaSituacaoMonofasica(V_TributacaoMonofasica, situacaoAbertura_, novo)) {
        ui::MessageDlg(*troca, ui::MsgDlgType::Information, ui::mbOK);
        if (t->DBEditCstIcms->isVisible() && t->DBEditCstIcms->isEnabled())
            t->DBEditCstIcms->setFocus();
        Abort();
    }
    if (!EmEdicao())
        return;
    const bool mudou = novo != sit_trib_Old.trimmed();
    if (mudou)
        Poe(Campo("LIBERADO_VALOR_ICMS_NFE"), 0);  // a new code recomputes the ICMS value
    {
        const taxes::EntradaTributos e = Entrada();
        taxes::ResultadoTributos r{e.item, {}, {}};
        taxes::Calculo c{r.item, e, r.tela};
        const taxes::Validacao v =
            taxes::ValidaSituacaoIcms(c, false, e.editor.vnotaTransferenciaICMS, e.editor.V_PossuiRegimeEspecial, true, nullptr);
        if (!v.ok) {
            if (!v.mensagem.isEmpty())
                Erro(v.mensagem);
            t->pcTributos->SetActivePage(t->tsIcms);
            if (t->DBEditCstIcms->isVisible() && t->DBEditCstIcms->isEnabled())
                t->DBEditCstIcms->setFocus();
            Abort();
        }
    }
    if (descricao)
        descricao->SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                                         QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, novo));
    const bool monofasica = items::SituacaoMonofasica(novo);
    if (mudou && !monofasica) {
        for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                              "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"})
            Poe(Campo(c), 0);
        Poe(Campo("MOTREDADREM"), 9);
        AjustaRotulosMonofasico(false);
    } else if (mudou) {
        for (const char* c : {"LIBERA_QBCMONORETEN", "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET", "LIBERA_VICMSMONORET"})
            Poe(Campo(c), 0);
        CarregaMonofasico();
    }
    HabilitaDesoneracao(false);
    taxes::Atualizacoes a;
    a.base = mudou;
    a.valorImposto = Campo("LIBERADO_VALOR_ICMS_NFE").AsInteger() != 1;
    AplicaTributos(taxes::VerificaSituacao(Entrada(), a));
    Valor_Unitario();
    if (t->DBEditAliquotaIcms->isVisible() && t->DBEditAliquotaIcms->isEnabled())
        t->DBEditAliquotaIcms->setFocus();
    if (mudou)
        Poe(Campo("VALOR_ICMS_DESTACADO_NFE"), 0);
    DepoisDaSituacaoIcms(mudou);
    sit_trib_Old = novo;
    V_TributacaoMonofasica = monofasica;
}

void TF_NotasEntradaDetalheItem::NotaRemessaExit()
{
    if (!EmEdicao())
        return;
    db::Field& saida = Campo("SEQUENCIAL_NOTA_SAIDA");
    const QString numero = Campo("NOTA_REMESSA").AsString().trimmed();
    if (numero.isEmpty()) {
        if (!saida.IsNull())
            saida.Clear();
        return;
    }
    // An issued storage remittance to the supplier's own entity, carrying a product of the material.
    const db::Field* fornecedor = CampoNota("CODIGO_FORNECEDOR");
    const Variant chave = payables::ValorSql(
        QStringLiteral("SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM TORKA_MAT.NOTA_SAIDA NS "
                       "JOIN TORKA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
                       "JOIN TORKA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                       "JOIN TORKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
                       "JOIN TORKA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE "
                       "WHERE NS.SITUACAO = 'I' AND NVL(CP.REMESSA_ARMAZENAGEM, 0) = 1 AND F.CODIGO_FORNECEDOR = :FORNECEDOR "
                       "AND NS.NOTA_SAIDA = :NUMERO AND EXISTS (SELECT 1 FROM TORKA_VEN.ITEM_SAIDA_PRODUTO I "
                       "JOIN TORKA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                       "WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND PR.CODIGO_MATERIAL = :MATERIAL)"),
        {{"FORNECEDOR", fornecedor ? fornecedor->Value() : Variant()}, {"NUMERO", numero},
         {"MATERIAL", Campo("CODIGO_MATERIAL").Value()}});
    if (chave.isNull()) {
        ui::MessageDlg(QStringLiteral("Atenção! Nota Remessa não localizada. Por favor verifique."), ui::MsgDlgType::Information,
                       ui::mbOK);
        if (!saida.IsNull())
            saida.Clear();
        Abort();
    }
    saida.SetValue(chave);
}

} // namespace torka::purchasing::item_editor

namespace torka::purchasing::item_editor {

void TF_NotasEntradaDetalheItem::configurarDief(const QString& p_operacao, const QString& p_localOperacao, double p_valorImposto)
{
    auto* t = tela.get();
    const bool exterior = p_localOperacao == QLatin1String("EI");
    if (exterior && EmEdicao() && !Campo("OPERACAO_ST_DIEF").IsNull())
        Campo("OPERACAO_ST_DIEF").Clear();
    QStringList legendas, codigos;
    // For an entry the list opens with a row without code; then the codes the kind and the ST value allow.
    if (p_operacao == QLatin1String("E")) {
        legendas << QString();
        codigos << QString();
        const auto lista = items::CodigosDief(p_operacao, p_localOperacao, p_valorImposto);
        if (!lista.empty()) {
            db::Query q;
            q.SQL().SetText(QStringLiteral("SELECT /*PRG# 6775*/ CODIGO, CODIGO || ' - ' || DESCRICAO DESCRITIVO FROM "
                                           "TORKA_FIS.V_OP_ST_DIEF_ENTRADA ORDER BY CODIGO"));
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                if (std::find(lista.begin(), lista.end(), q.Fields(0).AsInteger()) != lista.end()) {
                    codigos << q.Fields(0).AsString();
                    legendas << q.Fields(1).AsString();
                }
        }
    }
    t->cbOperacaoDief->SetItems(legendas, codigos);
    t->cbOperacaoDief->setEnabled(!exterior);
}

} // namespace torka::purchasing::item_editor
