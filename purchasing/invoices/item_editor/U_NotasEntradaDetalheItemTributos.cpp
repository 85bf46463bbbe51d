// TF_NotasEntradaDetalheItem: the entry and exit rules of the relief, deferral, highlighted ICMS,
// DIFAL, COFINS base and monophasic fields, the monophasic tab's release boxes and the ICMS
// tab's captions for a monophasic code. Entering keeps the field's value (0 when empty);
// leaving compares, and each field runs its recomputation on the tax engine when the value
// changed (the COFINS base in every case).
#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItem.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "purchasing/invoices/taxes/Liberacoes.h"
#include "purchasing/invoices/taxes/Difal.h"
#include "ui_U_NotasEntradaDetalheItem.h"

#include <cmath>

namespace torka::purchasing::item_editor {

using payables::ExisteSql;
using payables::ValorSql;

void TF_NotasEntradaDetalheItem::LigaSaidasTributos()
{
    auto* t = tela.get();
    const std::pair<ui::Edit*, const char*> campos[] = {
        {t->DBEditAliquotaDesoneracao, "ALIQUOTA_DESONERACAO"},  {t->DBEditIcmsDiferido, "ICMS_DIFERIDO"},
        {t->DBEditCombatePobreza, "DIFAL_VALOR_COMBATE_POBREZA"}, {t->DBEditAliquotaEstadoOrigem, "ALIQUOTA_ESTADO_ORIGEM"},
        {t->DBEditIcmsDestacado, "VALOR_ICMS_DESTACADO_NFE"},     {t->DBEditBaseCofins, "BASE_CALCULO_COFINS"},
        {t->DBEditPercentualDestino, "PERCENTUAL_DESTINO"},       {t->DBEditQBCMonoRet, "QBCMONORET"},
        {t->DBEditAdRemIcmsRet, "ADREMICMSRET"},                  {t->DBEditQBCMonoReten, "QBCMONORETEN"},
        {t->DBEditVIcmsMonoReten, "VICMSMONORETEN"},              {t->DBEditVIcmsMonoRet, "VICMSMONORET"},
        {t->DBEditAdRemIcmsReten, "ADREMICMSRETEN"},
    };
    for (const auto& [edit, campo] : campos) {
        const QString nome = QLatin1String(campo);
        edit->OnEnter = [this, nome](QObject*) { entradaTributo_[nome] = Campo(nome.toLatin1().constData()).AsFloat(); };
        edit->OnExit = [this, nome, campo](QObject*) {
            const auto antes = entradaTributo_.find(nome);
            const double anterior = antes == entradaTributo_.end() ? Campo(campo).AsFloat() : antes->second;
            SaidaTributo(campo, Campo(campo).AsFloat() != anterior);
        };
    }
    t->rgMotRedAdRem->SetItems({QStringLiteral("Transporte coletivo de passageiros"), QStringLiteral("Outros")});
    t->rgMotRedAdRem->Values = {QStringLiteral("1"), QStringLiteral("9")};
    // The monophasic tab's release boxes: a click takes the box's state and recomputes.
    for (const auto& [caixa, liberacao] : CaixasMonofasicas()) {
        caixa->ValueChecked = QStringLiteral("1");
        caixa->ValueUnchecked = QStringLiteral("0");
        caixa->OnClick = [this, caixa = caixa, liberacao = liberacao](QObject*) {
            LiberacaoMonofasicaClick(liberacao, caixa->isChecked(), true);
        };
    }
}

std::vector<std::pair<ui::CheckBox*, taxes::Liberacao>> TF_NotasEntradaDetalheItem::CaixasMonofasicas() const
{
    auto* t = tela.get();
    return {{t->CkB_Libera_qBCMonoReten, taxes::Liberacao::QBCMonoReten},
            {t->CkB_LiberavICMSMonoReten, taxes::Liberacao::VIcmsMonoReten},
            {t->CkB_LiberaqBCMonoRet, taxes::Liberacao::QBCMonoRet},
            {t->CkB_LiberavICMSMonoRet, taxes::Liberacao::VIcmsMonoRet}};
}

void TF_NotasEntradaDetalheItem::LiberacaoMonofasicaClick(taxes::Liberacao liberacao, bool marcada, bool peloUsuario)
{
    if (!EmEdicao())
        return;
    AplicaTributos(taxes::ClicaLiberacao(Entrada(), liberacao, marcada, peloUsuario));
    if (!marcada || Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString().trimmed().isEmpty())
        return;
    auto* t = tela.get();
    ui::Edit* edit = liberacao == taxes::Liberacao::QBCMonoReten     ? static_cast<ui::Edit*>(t->DBEditQBCMonoReten)
                     : liberacao == taxes::Liberacao::VIcmsMonoReten ? static_cast<ui::Edit*>(t->DBEditVIcmsMonoReten)
                     : liberacao == taxes::Liberacao::QBCMonoRet     ? static_cast<ui::Edit*>(t->DBEditQBCMonoRet)
                                                                     : static_cast<ui::Edit*>(t->DBEditVIcmsMonoRet);
    if (edit->isVisible() && edit->isEnabled())
        edit->setFocus();
}

void TF_NotasEntradaDetalheItem::MostraMonofasico()
{
    for (const auto& [caixa, liberacao] : CaixasMonofasicas())
        LiberacaoMonofasicaClick(liberacao, Campo(taxes::Descricao(liberacao).coluna).AsInteger() == 1, false);
    AplicaTributos(taxes::ConfiguraTributacaoMonofasica(Entrada(), ProdutoMonofasico()));
}

void TF_NotasEntradaDetalheItem::AjustaRotulosMonofasico(bool monofasico)
{
    auto* t = tela.get();
    t->lblAliquotaIcms->setText(monofasico ? QStringLiteral("Valor ad rem") : QStringLiteral("Alíquota"));
    t->lblBaseIcms->setText(monofasico ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo"));
    t->lblValorIcms->setText(monofasico ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto"));
    t->lblPercentualIcms->setVisible(!monofasico);
}

void TF_NotasEntradaDetalheItem::AplicaCaixas(const taxes::EstadoTela& estado)
{
    auto* t = tela.get();
    const std::pair<taxes::Caixa, ui::CheckBox*> caixas[] = {
        {taxes::Caixa::LiberaBaseIcms, t->cbLiberaBaseIcms},           {taxes::Caixa::LiberaValorIcms, t->cbLiberaValorIcms},
        {taxes::Caixa::LiberaValorDesoneracao, t->cbLiberaValorDesoneracao}, {taxes::Caixa::LiberaValorIpi, t->cbLiberaValorIpi},
        {taxes::Caixa::LiberaValorPis, t->cbLiberaValorPis},           {taxes::Caixa::LiberaValorCofins, t->cbLiberaValorCofins},
        {taxes::Caixa::LiberaValorIss, t->cbLiberaValorIss},           {taxes::Caixa::LiberaQBCMonoReten, t->CkB_Libera_qBCMonoReten},
        {taxes::Caixa::LiberaVIcmsMonoReten, t->CkB_LiberavICMSMonoReten}, {taxes::Caixa::LiberaQBCMonoRet, t->CkB_LiberaqBCMonoRet},
        {taxes::Caixa::LiberaVIcmsMonoRet, t->CkB_LiberavICMSMonoRet}, {taxes::Caixa::LiberaBaseDifAliquota, t->chkliberadifaliq}};
    for (const auto& [caixa, widget] : caixas)
        if (const taxes::EstadoCaixa& e = estado.CaixaDe(caixa); e.tocada)
            widget->setEnabled(e.habilitada);
    if (const taxes::EstadoCampo& motivo = estado.Campo(taxes::Controle::MotivoReducaoAdRem); motivo.tocado)
        t->rgMotRedAdRem->setEnabled(motivo.habilitado);
    if (estado.rotulosMonofasicos >= 0)
        AjustaRotulosMonofasico(estado.rotulosMonofasicos == 1);
}

void TF_NotasEntradaDetalheItem::SaidaTributo(const char* campo, bool mudou)
{
    if (!EmEdicao())
        return;
    const QString c = QLatin1String(campo);
    const auto solto = [this](const char* caixa) { return Campo(caixa).AsInteger() != 1; };
    if (c == QLatin1String("ALIQUOTA_DESONERACAO")) {
        if (mudou)
            Poe(Campo("LIBERA_VALOR_DESONERACAO"), 0);
        taxes::Atualizacoes a;
        a.valorDesoneracao = solto("LIBERA_VALOR_DESONERACAO");
        AplicaTributos(taxes::VerificaSituacao(Entrada(), a));
        if (mudou)
            AplicaTributos(taxes::CalculaDesoneracao(Entrada(), ContextoDesoneracao()));
    } else if (c == QLatin1String("ICMS_DIFERIDO")) {
        taxes::Atualizacoes a;
        a.valorImposto = solto("LIBERADO_VALOR_ICMS_NFE");
        AplicaTributos(taxes::VerificaSituacao(Entrada(), a));
    } else if (c == QLatin1String("DIFAL_VALOR_COMBATE_POBREZA")) {
        const db::Field* liminar = CampoNota("LIMINAR_EXCLUIR_ICMS_BASE_PIS");
        if (liminar && liminar->AsInteger() == 1 && Campo("VALOR_ICMS_DESTACADO_NFE").AsFloat() > 0) {
            taxes::Atualizacoes a;
            a.basePisCofins = true;
            a.valorPis = solto("LIBERADO_VALOR_PIS_NFE");
            a.valorCofins = solto("LIBERADO_VALOR_COFINS_NFE");
            AplicaTributos(taxes::VerificaSituacao(Entrada(), a));
        }
    } else if (c == QLatin1String("ALIQUOTA_ESTADO_ORIGEM")) {
        if (!mudou)
            return;
        // The rate differential of the ICMS tab, which feeds the stock cost; the DIFAL tab's
        // split and poverty fund are the "Calcular" button's, not this exit's.
        Poe(Campo("DIFERENCIAL_ALIQUOTA"),
            taxes::DiferencialAliquota(Campo("ALIQUOTA_ESTADO_ORIGEM").AsFloat(), Campo("ALIQUOTA_ICMS_INTERNO").AsFloat()));
        AplicaTributos(taxes::Executa(Entrada(), [](taxes::Calculo& calculo) { return taxes::VerificaDiferencialAliquota(calculo); }));
        Valor_Unitario();
    } else if (c == QLatin1String("VALOR_ICMS_DESTACADO_NFE") || c == QLatin1String("BASE_CALCULO_COFINS")) {
        const bool base = c == QLatin1String("BASE_CALCULO_COFINS");
        if (!mudou && !base)
            return;
        if (mudou && base)
            Poe(Campo("LIBERADO_VALOR_COFINS_NFE"), 0);
        taxes::Atualizacoes a;
        a.valorPis = solto("LIBERADO_VALOR_PIS_NFE");
        a.valorCofins = solto("LIBERADO_VALOR_COFINS_NFE");
        AplicaTributos(taxes::VerificaSituacao(Entrada(), a));
    } else if (c == QLatin1String("PERCENTUAL_DESTINO")) {
        if (!mudou)
            return;
        CarregaMonofasico();
        AplicaTributos(taxes::CalculaIcmsMonofasico(Entrada(), QuantidadeTributavel()));
    } else if (c == QLatin1String("QBCMONORET") || c == QLatin1String("ADREMICMSRET") || c == QLatin1String("QBCMONORETEN") ||
               c == QLatin1String("ADREMICMSRETEN")) {
        if (mudou)
            AplicaTributos(taxes::CalculaIcmsMonofasico(Entrada(), QuantidadeTributavel()));
    }
    // The withheld-value fields are only recorded.
}

taxes::ContextoDesoneracao TF_NotasEntradaDetalheItem::ContextoDesoneracao() const
{
    taxes::ContextoDesoneracao c;
    c.metodo = RetornaConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).AsString().toStdString();
    const QString codigo = Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString().trimmed();
    const db::Field* empresa = CampoNota("CODIGO_EMPRESA");
    c.possuiBeneficioIcms = ExisteSql(QStringLiteral("SELECT /*PRG# 6775*/ CODIGO_BENEFICIO FROM TORKA_FIS.EMPRESA_BENEFICIO_ICMS "
                                                     "WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"),
                                      {{"EMPRESA", empresa ? empresa->Value() : Variant()}, {"CODIGO", codigo}});
    // The adjustment codes of the EFD are the company's state's: the relief is booked there.
    const db::Field* uf = CampoNota("UF_EMPRESA");
    const db::Field* categoria = CampoNota("SEQUENCIAL_CATEGORIA_ENTRADA");
    c.codigoAjusteCategoria = ValorSql(QStringLiteral("SELECT /*PRG# 6775*/ MIN(CODIGO_AJUSTE) FROM TORKA_MAT.CATEGORIA_AJUSTES_EFD "
                                                      "WHERE UF = :UF AND FINALIDADE = 'ID' AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"),
                                       {{"UF", uf ? uf->Value() : Variant()}, {"CATEGORIA", categoria ? categoria->Value() : Variant()}})
                                  .AsString()
                                  .toStdString();
    const taxes::SituacaoIcms s = Entrada().situacoes.icms;
    c.V_CodigoTipoTributacao = s.CODIGO_TIPO_TRIBUTACAO;
    c.V_Diferimento = s.DIFERIMENTO;
    c.V_CodigoTipoReducao = s.CODIGO_TIPO_REDUCAO;
    return c;
}

taxes::FonteParametrosMonofasicos TF_NotasEntradaDetalheItem::FonteMonofasica() const
{
    taxes::FonteParametrosMonofasicos f;
    const db::Field* solicita = CampoNota("SOLICITAR_BOLETIM_OCORRENCIA");
    if (solicita && solicita->AsInteger() == 1) {
        // The product's ICMS group row for the client's region and the item's code; no row:
        // reason 9, the rest 0.
        const db::Field* cliente = CampoNota("CODIGO_CLIENTE");
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT /*PRG# 6775*/ NVL(G.ALIQUOTA, 0), NVL(G.ADREMICMSRET, 0), NVL(G.REDUCAO, 0), "
                                       "NVL(G.MOTREDADREM, 9), NVL(G.ICMS_DIFERIDO, 0), NVL(G.ALIQUOTA_DESTINO, 0), "
                                       "NVL(P.INDICE_MISTURA, 0) FROM TORKA_VEN.ITEM_GRUPO_ICMS G JOIN TORKA_VEN.PRODUTO P ON "
                                       "P.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS JOIN TORKA_MAT.MATERIAL M ON "
                                       "M.CODIGO_MATERIAL = P.CODIGO_MATERIAL WHERE P.CODIGO_MATERIAL = :MATERIAL AND "
                                       "G.DESTINO = :DESTINO AND G.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"));
        q.ParamByName(QStringLiteral("MATERIAL")).SetValue(Campo("CODIGO_MATERIAL").Value());
        q.ParamByName(QStringLiteral("DESTINO")).SetAsString(RetornaRegiaoCliente(cliente ? cliente->AsFloat() : 0));
        q.ParamByName(QStringLiteral("CODIGO")).SetAsString(Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString().trimmed());
        q.Open();
        taxes::GrupoIcmsCombustivel g;
        if (!q.Eof()) {
            g.ALIQUOTA = q.Fields(0).AsFloat();
            g.ADREMICMSRET = q.Fields(1).AsFloat();
            g.REDUCAO = q.Fields(2).AsFloat();
            g.MOTREDADREM = q.Fields(3).AsInteger();
            g.ICMS_DIFERIDO = q.Fields(4).AsFloat();
            g.ALIQUOTA_DESTINO = q.Fields(5).AsFloat();
            g.INDICE_MISTURA = q.Fields(6).AsFloat();
        }
        f.grupo = g;
        return f;
    }
    // Otherwise the fuel rules valid at the entry date.
    const db::Field* entrada = CampoNota("DATA_ENTRADA");
    if (entrada && !entrada->IsNull())
        RetornaAdRemIcms(f.adRemIcms, f.indiceMistura, Campo("CODIGO_MATERIAL").AsFloat(), entrada->AsDateTime());
    return f;
}

namespace {

double PrimeiroProduto(const Variant& material)
{
    return ValorSql(QStringLiteral("SELECT /*PRG# 6775*/ MIN(SEQUENCIAL_PRODUTO) FROM TORKA_VEN.PRODUTO WHERE CODIGO_MATERIAL = :MATERIAL"),
                    {{"MATERIAL", material}})
        .AsFloat();
}

} // namespace

bool TF_NotasEntradaDetalheItem::ProdutoMonofasico() const
{
    const double produto = PrimeiroProduto(Campo("CODIGO_MATERIAL").Value());
    return produto != 0 && TributacaoMonofasicaProduto(QStringLiteral("P"), produto) == 1;
}

double TF_NotasEntradaDetalheItem::QuantidadeTributavel() const
{
    const double produto = PrimeiroProduto(Campo("CODIGO_MATERIAL").Value());
    return taxes::QuantidadeUnidadeTributavel(Campo("UNIDADE_ENTRADA").AsString().toUpper().toStdString(),
                                              UnidadeTributavelProduto(produto).toUpper().toStdString(),
                                              Campo("QUANTIDADE_UND").AsFloat());
}

void TF_NotasEntradaDetalheItem::CarregaMonofasico()
{
    AplicaTributos(taxes::CarregaParametrosMonofasicos(Entrada(), FonteMonofasica()));
}

} // namespace torka::purchasing::item_editor
