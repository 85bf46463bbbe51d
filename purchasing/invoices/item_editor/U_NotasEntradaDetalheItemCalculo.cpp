// TF_NotasEntradaDetalheItem: the exits of the ICMS rate and reduction, the quantity of boxes,
// the IPI, PIS/COFINS and ISS codes, bases and rates, the ST format and value, and the clicks of
// the seven override boxes. Each keeps the value it had on entry and, on leaving, releases the
// boxes the change feeds and recomputes through the tax engine's one recalculation.
#include "purchasing/invoices/item_editor/U_NotasEntradaDetalheItem.h"

#include "core/U_TORKA.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/taxes/FormaCalculoDifal.h"
#include "purchasing/invoices/taxes/Liberacoes.h"
#include "purchasing/invoices/taxes/PisCofins.h"
#include "purchasing/invoices/taxes/Validacoes.h"
#include "ui_U_NotasEntradaDetalheItem.h"

namespace torka::purchasing::item_editor {

using payables::ValorSql;
using taxes::CampoEditado;
using taxes::Liberacao;

void TF_NotasEntradaDetalheItem::LigaSaidasCalculo()
{
    auto* t = tela.get();
    const std::tuple<ui::Edit*, const char*, CampoEditado> campos[] = {
        {t->DBEditAliquotaIcms, "ICMS", CampoEditado::AliquotaIcms},
        {t->DBEditReducaoIcms, "REDUCAO_ICMS", CampoEditado::ReducaoIcms},
        {t->DBEditQuantidadeCaixa, "QUANTIDADE_CAIXA", CampoEditado::QuantidadeCaixa},
        {t->DBEditAliquotaIpi, "IPI", CampoEditado::AliquotaIpi},
        {t->DBEditBaseIpi, "BASE_CALCULO_IPI", CampoEditado::BaseIpi},
        {t->DBEditBasePis, "BASE_CALCULO_PIS", CampoEditado::BasePis},
        {t->DBEditAliquotaPis, "ALIQUOTA_PERCENTUAL_PIS", CampoEditado::AliquotaPis},
        {t->DBEditAliquotaCofins, "ALIQUOTA_PERCENTUAL_COFINS", CampoEditado::AliquotaCofins},
        {t->DBEditBaseIss, "BASE_CALCULO_ISS", CampoEditado::BaseIss},
        {t->DBEditAliquotaIss, "ALIQUOTA_ISS", CampoEditado::AliquotaIss},
    };
    for (const auto& [edit, coluna, campo] : campos) {
        const QString nome = QLatin1String(coluna);
        edit->OnEnter = [this, nome](QObject*) { entradaTributo_[nome] = Campo(nome.toLatin1().constData()).AsFloat(); };
        edit->OnExit = [this, nome, coluna = coluna, campo = campo](QObject*) {
            const auto antes = entradaTributo_.find(nome);
            const double anterior = antes == entradaTributo_.end() ? Campo(coluna).AsFloat() : antes->second;
            SaidaCalculo(campo, Campo(coluna).AsFloat() != anterior, anterior);
        };
    }
    // The IVA tab's base and rate: the cost first, then a changed base recomputes the value, a
    // changed rate base and value.
    for (const auto& [edit, coluna, saida] : {std::tuple{static_cast<ui::Edit*>(t->DBEditBaseIva), "BASE_CALCULO_ICMS", taxes::SaidaIva::Base},
                                              std::tuple{static_cast<ui::Edit*>(t->DBEditAliquotaIva), "ICMS", taxes::SaidaIva::Aliquota}}) {
        const QString nome = QStringLiteral("IVA_") + QLatin1String(coluna);
        edit->OnEnter = [this, nome, coluna = coluna](QObject*) { entradaTributo_[nome] = Campo(coluna).AsFloat(); };
        edit->OnExit = [this, nome, coluna = coluna, saida = saida](QObject*) {
            if (!EmEdicao())
                return;
            Valor_Unitario();
            const auto antes = entradaTributo_.find(nome);
            const bool mudou = antes != entradaTributo_.end() && antes->second != Campo(coluna).AsFloat();
            AplicaTributos(taxes::VerificaSituacao(Entrada(), taxes::AtualizacoesSaidaIva(saida, mudou, false)));
        };
    }

    // A typed ICMS value is the highlighted ICMS of a taxed item too.
    t->DBEditValorIcms->OnEnter = [this](QObject*) { entradaTributo_[QStringLiteral("VALOR_ICMS_NFE")] = Campo("VALOR_ICMS_NFE").AsFloat(); };
    t->DBEditValorIcms->OnExit = [this](QObject*) {
        Valor_Unitario();
        const auto antes = entradaTributo_.find(QStringLiteral("VALOR_ICMS_NFE"));
        if (antes == entradaTributo_.end() || antes->second != Campo("VALOR_ICMS_NFE").AsFloat())
            AtualizaIcmsDestacado();
    };

    // The codes keep their text on entry.
    for (const auto& [edit, coluna] : {std::pair{static_cast<ui::Edit*>(t->DBEditCstIpi), "SITUACAO_TRIBUTARIA_IPI"},
                                       std::pair{static_cast<ui::Edit*>(t->DBEditCstPis), "SITUACAO_TRIBUTARIA_PIS"}})
        edit->OnEnter = [this, coluna = coluna](QObject*) { codigoEntrada_[QLatin1String(coluna)] = Campo(coluna).AsString().trimmed(); };
    t->DBEditCstIpi->OnExit = [this](QObject*) { SituacaoIpiExit(); };
    t->DBEditCstPis->OnExit = [this](QObject*) { SituacaoPisCofinsExit(); };

    // The withheld-ST format re-enables the ST groups; leaving an ST value takes the withheld
    // value for a withheld format, then the cost and the CFOP rule follow.
    t->DBLCBFormatoICMSST->OnCloseUp = [this](QObject*) {
        if (EmEdicao())
            AplicaTributos(taxes::VerificaSituacao(Entrada(), {}));
    };
    for (ui::Edit* e : {static_cast<ui::Edit*>(t->DBEditValorIcmsSt), static_cast<ui::Edit*>(t->DBEditValorIcmsStRetido)})
        e->OnExit = [this](QObject*) {
            if (!EmEdicao())
                return;
            taxes::ItemTributos item = LeItemTributos(Q());
            taxes::SaidaValorSt(item);
            PoeItemTributos(item, Q());
            Valor_Unitario();
            CfopExit();
        };

    // The seven override boxes of the ICMS, relief, IPI, PIS, COFINS and ISS values.
    const std::pair<ui::CheckBox*, Liberacao> caixas[] = {
        {t->cbLiberaBaseIcms, Liberacao::BaseIcms},       {t->cbLiberaValorIcms, Liberacao::ValorIcms},
        {t->cbLiberaValorDesoneracao, Liberacao::ValorDesoneracao}, {t->cbLiberaValorIpi, Liberacao::ValorIpi},
        {t->cbLiberaValorPis, Liberacao::ValorPis},       {t->cbLiberaValorCofins, Liberacao::ValorCofins},
        {t->cbLiberaValorIss, Liberacao::ValorIss}};
    for (const auto& [caixa, liberacao] : caixas) {
        caixa->ValueChecked = QStringLiteral("1");
        caixa->ValueUnchecked = QStringLiteral("0");
        caixa->OnClick = [this, caixa = caixa, liberacao = liberacao](QObject*) {
            if (!EmEdicao())
                return;
            const double icmsAntes = Campo("VALOR_ICMS_NFE").AsFloat();
            AplicaTributos(taxes::ClicaLiberacao(Entrada(), liberacao, caixa->isChecked(), true));
            if (Campo("VALOR_ICMS_NFE").AsFloat() != icmsAntes)
                AtualizaIcmsDestacado();
        };
    }
}

void TF_NotasEntradaDetalheItem::SaidaCalculo(CampoEditado campo, bool mudou, double anterior)
{
    if (!EmEdicao())
        return;
    switch (campo) {
    case CampoEditado::AliquotaIcms: Valor_Unitario(); break;
    case CampoEditado::ReducaoIcms:
        Valor_Total_Item();
        Valor_Total();
        Valor_Unitario();
        break;
    default: break;
    }
    const double icmsAntes = Campo("VALOR_ICMS_NFE").AsFloat();
    // The quantity of boxes recomputes only when it changed from a quantity above 0.
    const bool conta = campo == CampoEditado::QuantidadeCaixa ? mudou && anterior > 0 : mudou;
    const bool pisCofinsMudou = [this] {
        const auto it = codigoEntrada_.find(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"));
        return it != codigoEntrada_.end() && it->second != Campo("SITUACAO_TRIBUTARIA_PIS").AsString().trimmed();
    }();
    AplicaTributos(taxes::SaidaCampo(Entrada(), campo, conta, pisCofinsMudou));
    if (campo == CampoEditado::ReducaoIcms && mudou) {
        AplicaTributos(taxes::CalculaDesoneracao(Entrada(), ContextoDesoneracao()));
        if (ProdutoMonofasico()) {
            CarregaMonofasico();
            AplicaTributos(taxes::CalculaIcmsMonofasico(Entrada(), QuantidadeTributavel()));
        }
    }
    if (Campo("VALOR_ICMS_NFE").AsFloat() != icmsAntes)
        AtualizaIcmsDestacado();
    MostraCreditos();
    Valor_Unitario();
}

void TF_NotasEntradaDetalheItem::AtualizaIcmsDestacado()
{
    if (!EmEdicao())
        return;
    const taxes::EntradaTributos e = Entrada();
    AplicaTributos(taxes::AtualizaIcmsDestacado(e, e.situacoes.icms.CODIGO_TIPO_TRIBUTACAO));
}

void TF_NotasEntradaDetalheItem::DepoisDaSituacaoIcms(bool mudou)
{
    if (!EmEdicao())
        return;
    {
        const taxes::EntradaTributos e = Entrada();
        AplicaTributos(taxes::Executa(e, [&e](taxes::Calculo& c) {
            taxes::HabilitaIcmsDestacado(c, e.situacoes.icms.CODIGO_TIPO_TRIBUTACAO);
            return taxes::Recusa{};
        }));
    }
    if (!mudou)
        return;
    if (const db::Field* liminar = CampoNota("LIMINAR_EXCLUIR_ICMS_BASE_PIS"); liminar && liminar->AsInteger() == 1) {
        taxes::Atualizacoes a;
        a.basePisCofins = true;
        a.valorPis = Campo("LIBERADO_VALOR_PIS_NFE").AsInteger() != 1;
        a.valorCofins = Campo("LIBERADO_VALOR_COFINS_NFE").AsInteger() != 1;
        AplicaTributos(taxes::VerificaSituacao(Entrada(), a));
    }
    AplicaTributos(taxes::CalculaDesoneracao(Entrada(), ContextoDesoneracao()));
}

void TF_NotasEntradaDetalheItem::HabilitaDesoneracao(bool corPelaCaixa)
{
    const taxes::EntradaTributos e = Entrada();
    AplicaTributos(taxes::Executa(e, [&e, corPelaCaixa](taxes::Calculo& c) {
        taxes::HabilitaDesoneracao(c, e.editor.V_PossuiRegimeEspecial);
        if (corPelaCaixa)
            c.tela.campos[static_cast<int>(taxes::Controle::ValorDesoneracao)].cor =
                c.item.Liberado(Liberacao::ValorDesoneracao) ? taxes::Cor::Destaque : taxes::Cor::Apagado;
        return taxes::Recusa{};
    }));
}

void TF_NotasEntradaDetalheItem::HabilitaIcmsDestacadoNaAbertura()
{
    // The highlighted ICMS is typed only for an untaxed code (a blank code counts as -1).
    const taxes::EntradaTributos e = Entrada();
    const int tipo = e.item.CODIGO_SITUACAO_TRIBUTARIA.empty() ? -1 : e.situacoes.icms.CODIGO_TIPO_TRIBUTACAO;
    AplicaTributos(taxes::Executa(e, [tipo](taxes::Calculo& c) {
        taxes::HabilitaIcmsDestacado(c, tipo);
        return taxes::Recusa{};
    }));
}

void TF_NotasEntradaDetalheItem::AplicaLiberacoesNaAbertura()
{
    if (!EmEdicao())
        return;
    for (Liberacao l : {Liberacao::BaseIcms, Liberacao::ValorIcms, Liberacao::ValorIpi, Liberacao::ValorPis, Liberacao::ValorCofins,
                        Liberacao::ValorIss, Liberacao::ValorDesoneracao, Liberacao::BaseDifAliquota}) {
        const taxes::EntradaTributos e = Entrada();
        AplicaTributos(taxes::ClicaLiberacao(e, l, e.item.Liberado(l), false));
    }
}

void TF_NotasEntradaDetalheItem::MostraCreditos()
{
    auto* t = tela.get();
    for (const auto& [caixa, coluna] : {std::pair{t->cbCreditaPis, "CREDITA_PIS"}, std::pair{t->cbCreditaCofins, "CREDITA_COFINS"}})
        caixa->setChecked(Campo(coluna).AsInteger() == 1);
}

bool TF_NotasEntradaDetalheItem::CodigoMudou(const char* coluna) const
{
    const auto it = codigoEntrada_.find(QLatin1String(coluna));
    const QString agora = Campo(coluna).AsString().trimmed();
    return it == codigoEntrada_.end() ? false : it->second != agora;
}

void TF_NotasEntradaDetalheItem::SituacaoIpiExit()
{
    if (!EmEdicao())
        return;
    auto* t = tela.get();
    const QString codigo = Campo("SITUACAO_TRIBUTARIA_IPI").AsString().trimmed();
    const bool mudou = CodigoMudou("SITUACAO_TRIBUTARIA_IPI");
    if (codigo.isEmpty()) {
        if (db::Field* d = Q().FindField(QStringLiteral("DESCRICAO_SITUACAO_IPI")))
            d->Clear();
        return;
    }
    taxes::Validacao v;
    taxes::Executa(Entrada(), [&v](taxes::Calculo& c) {
        v = taxes::ValidaSituacaoIpi(c, false, true);
        return taxes::Recusa{};
    });
    if (!v.ok) {
        Erro(v.mensagem);
        t->pcTributos->SetActivePage(t->tsIpi);
        if (t->DBEditCstIpi->isVisible() && t->DBEditCstIpi->isEnabled())
            t->DBEditCstIpi->setFocus();
        Abort();
    }
    if (db::Field* d = Q().FindField(QStringLiteral("DESCRICAO_SITUACAO_IPI")))
        d->SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_SITUACAO_IPI"), {}, codigo));
    AplicaTributos(taxes::SaidaCampo(Entrada(), CampoEditado::CodigoIpi, mudou));
    codigoEntrada_[QStringLiteral("SITUACAO_TRIBUTARIA_IPI")] = codigo;
    Valor_Unitario();
}

std::optional<taxes::ClassificacaoPisCofins> TF_NotasEntradaDetalheItem::ClassificacaoPisCofins() const
{
    const QString ncm = Campo("NCM_ITEM").AsString().trimmed().isEmpty() ? Campo("NCM").AsString().trimmed()
                                                                          : Campo("NCM_ITEM").AsString().trimmed();
    if (ncm.isEmpty())
        return std::nullopt;
    const Variant classificacao =
        ValorSql(QStringLiteral("SELECT /*PRG# 6775*/ MIN(ID_CLASSIFICACAO_FISCAL) FROM TORKA_FIS.CLASSIFICACAO_FISCAL "
                                "WHERE TORKA.SO_NUMERO(CODIGO_NCM) = TORKA.SO_NUMERO(:NCM)"),
                 {{"NCM", ncm}});
    if (classificacao.isNull())
        return std::nullopt;
    const db::Field* fornecedor = CampoNota("CODIGO_FORNECEDOR");
    const Variant tipo = ValorSql(QStringLiteral("SELECT /*PRG# 6775*/ E.TIPO_ENTIDADE FROM TORKA_VEN.ENTIDADE E JOIN TORKA_MAT.FORNECEDOR F "
                                                 "ON F.ID_ENTIDADE = E.ID_ENTIDADE WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR"),
                                  {{"FORNECEDOR", fornecedor ? fornecedor->Value() : Variant()}});
    if (tipo.isNull())
        return std::nullopt;
    // The table name comes from a fixed pair, never from the data.
    const QString tabela = QLatin1String(taxes::TabelaClassificacaoPisCofins(tipo.AsString().toStdString()));
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT /*PRG# 6775*/ NVL(S.CODIGO_TIPO_TRIBUTACAO, 0), NVL(S.INCIDE_CUSTO_MEDIO, 0), "
                                   "NVL(C.ALIQUOTA_PIS, 0), NVL(C.ALIQUOTA_COFINS, 0) FROM TORKA_FIS.%1 C "
                                   "JOIN TORKA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = C.CODIGO_NATUREZA_OPERACAO "
                                   "LEFT JOIN TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S ON S.CODIGO_SITUACAO_PIS_COFINS = "
                                   "C.CODIGO_SITUACAO_PIS_COFINS WHERE C.ID_CLASSIFICACAO_FISCAL = :CLASSIFICACAO "
                                   "AND C.CODIGO_NATUREZA_OPERACAO = :CFOP AND C.CODIGO_SITUACAO_PIS_COFINS = :CODIGO "
                                   "ORDER BY C.CODIGO_NATUREZA_OPERACAO")
                        .arg(tabela));
    q.ParamByName(QStringLiteral("CLASSIFICACAO")).SetValue(classificacao);
    q.ParamByName(QStringLiteral("CFOP")).SetAsString(Campo("CODIGO_NATUREZA_OPERACAO").AsString().trimmed());
    q.ParamByName(QStringLiteral("CODIGO")).SetAsString(Campo("SITUACAO_TRIBUTARIA_PIS").AsString().trimmed());
    try {
        q.Open();
    } catch (const std::exception&) {
        return std::nullopt;  // an installation without the classification tables
    }
    if (q.Eof())
        return std::nullopt;
    return taxes::ClassificacaoPisCofins{q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsFloat(), q.Fields(3).AsFloat()};
}

void TF_NotasEntradaDetalheItem::SituacaoPisCofinsExit()
{
    if (!EmEdicao())
        return;
    auto* t = tela.get();
    const QString codigo = Campo("SITUACAO_TRIBUTARIA_PIS").AsString().trimmed();
    const bool mudou = CodigoMudou("SITUACAO_TRIBUTARIA_PIS");
    if (codigo.isEmpty()) {
        if (db::Field* d = Q().FindField(QStringLiteral("DESCRICAO_SITUACAO_PIS_COFINS")))
            d->Clear();
        return;
    }
    taxes::Validacao v;
    taxes::Executa(Entrada(), [&v](taxes::Calculo& c) {
        v = taxes::ValidaSituacaoPisCofins(c, false, true);
        return taxes::Recusa{};
    });
    if (!v.ok) {
        Erro(v.mensagem);
        t->pcTributos->SetActivePage(t->tsPisCofins);
        if (t->DBEditCstPis->isVisible() && t->DBEditCstPis->isEnabled())
            t->DBEditCstPis->setFocus();
        Abort();
    }
    if (db::Field* d = Q().FindField(QStringLiteral("DESCRICAO_SITUACAO_PIS_COFINS")))
        d->SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), QStringLiteral("OPERACAO = 'E'"), codigo));
    AplicaTributos(taxes::SaidaSituacaoPisCofins(Entrada(), mudou, ClassificacaoPisCofins()));
    if (db::Field* cofins = Q().FindField(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS")))
        cofins->SetAsString(codigo);
    codigoEntrada_[QStringLiteral("SITUACAO_TRIBUTARIA_PIS")] = codigo;
    MostraCreditos();
    Valor_Unitario();
}

} // namespace torka::purchasing::item_editor

namespace torka::purchasing::item_editor {

namespace {

int Dias(const db::Field* f) { return f && !f->IsNull() ? static_cast<int>(f->AsDateTime().toQDate().toJulianDay()) : 0; }

} // namespace

void TF_NotasEntradaDetalheItem::CompletaEntrada(taxes::EntradaTributos& e) const
{
    const auto numero = [this](const char* nome, double nulo = 0) {
        const db::Field* f = CampoNota(nome);
        return f && !f->IsNull() ? f->AsFloat() : nulo;
    };
    const auto texto = [this](const char* nome) {
        const db::Field* f = CampoNota(nome);
        return f ? f->AsString().trimmed().toStdString() : std::string();
    };
    taxes::CabecalhoNota& c = e.cabecalho;
    c.LIMINAR_EXCLUIR_ICMS_BASE_PIS = static_cast<int>(numero("LIMINAR_EXCLUIR_ICMS_BASE_PIS"));
    c.SUFRAMA = texto("SUFRAMA");
    c.DATA_ENTRADA = Dias(CampoNota("DATA_ENTRADA"));
    c.DATA_VALIDADE_SUFRAMA = Dias(CampoNota("DATA_VALIDADE_SUFRAMA"));
    c.ORGAO_PUBLICO = static_cast<int>(numero("ORGAO_PUBLICO"));
    c.EXIGE_BENEFICIO_FISCAL_ICMS = static_cast<int>(numero("EXIGE_BENEFICIO_FISCAL_ICMS"));
    taxes::EmpresaPisCofins& empresa = e.editor.empresa;
    empresa.INCIDENCIA_TRIB_PIS_COFINS = static_cast<int>(numero("INCIDENCIA_TRIB_PIS_COFINS", 1));
    empresa.DEDUZ_ICMS_PIS = static_cast<int>(numero("DEDUZ_ICMS_PIS"));
    empresa.DEDUZ_ICMS_COFINS = static_cast<int>(numero("DEDUZ_ICMS_COFINS"));
    empresa.DEDUZ_FECP_BASE_PIS = static_cast<int>(numero("DEDUZ_FECP_BASE_PIS"));
    empresa.DEDUZ_FECP_BASE_COFINS = static_cast<int>(numero("DEDUZ_FECP_BASE_COFINS"));
    e.editor.formaCalculoDifal = FormaCalculoDifal(e.item);
}

std::string TF_NotasEntradaDetalheItem::FormaCalculoDifal(const taxes::ItemTributos& item) const
{
    const auto nota = [this](const char* nome) {
        const db::Field* f = CampoNota(nome);
        return f ? f->Value() : Variant();
    };
    taxes::FontesFormaDifal fontes;
    std::vector<taxes::RegraDifal> regras;
    // The entry-tax rules and the classification's exception are installation tables; one that
    // is not there gives no row.
    try {
        fontes.INICIO_IMPOSTO_ENTRADA_AUTO = RetornaConfiguracao(QStringLiteral("INICIO_IMPOSTO_ENTRADA_AUTO")).AsString().toStdString();
        fontes.ATIVA_NOTA_ENTRADA_UNIFICADA = RetornaConfiguracao(QStringLiteral("ATIVA_NOTA_ENTRADA_UNIFICADA")).AsFloat();
    } catch (const std::exception&) {
        fontes.INICIO_IMPOSTO_ENTRADA_AUTO.clear();
    }
    if (!fontes.INICIO_IMPOSTO_ENTRADA_AUTO.empty() && fontes.ATIVA_NOTA_ENTRADA_UNIFICADA > 0) {
        try {
            db::Query q;
            q.SQL().SetText(QStringLiteral(
                "SELECT /*PRG# 6775*/ DIFAL_FORMA_CALCULO, UF_ORIGEM, UF_DESTINO, NVL(SEQUENCIAL_CATEGORIA_ENTRADA, 0), DATA_INICIAL, "
                "DATA_FINAL, NVL(NATUREZA_ESTABELECIMENTO, 0), NVL(ENQUADRAMENTO_ESTABELECIMENTO, 0), NVL(ID_CLASSIFICACAO_FISCAL, 0), "
                "NVL(CODIGO_NATUREZA_OPERACAO, 0), NVL(CODIGO_SITUACAO_TRIBUTARIA, '0') FROM TORKA_FIS.PARAMETRO_IMP_ENT_ICMS "
                "WHERE UF_ORIGEM = :ORIGEM AND UF_DESTINO = :DESTINO AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"));
            q.ParamByName(QStringLiteral("ORIGEM")).SetValue(nota("UF_CLIENTE_FORNECEDOR"));
            q.ParamByName(QStringLiteral("DESTINO")).SetValue(nota("UF_EMPRESA"));
            q.ParamByName(QStringLiteral("CATEGORIA")).SetValue(nota("SEQUENCIAL_CATEGORIA_ENTRADA"));
            q.Open();
            for (q.First(); !q.Eof(); q.Next()) {
                taxes::RegraDifal r;
                r.DIFAL_FORMA_CALCULO = q.Fields(0).AsString().trimmed().toStdString();
                r.UF_ORIGEM = q.Fields(1).AsString().toStdString();
                r.UF_DESTINO = q.Fields(2).AsString().toStdString();
                r.SEQUENCIAL_CATEGORIA_ENTRADA = q.Fields(3).AsFloat();
                if (!q.Fields(4).IsNull())
                    r.DATA_INICIAL = Dias(&q.Fields(4));
                if (!q.Fields(5).IsNull())
                    r.DATA_FINAL = Dias(&q.Fields(5));
                r.NATUREZA_ESTABELECIMENTO = q.Fields(6).AsFloat();
                r.ENQUADRAMENTO_ESTABELECIMENTO = q.Fields(7).AsFloat();
                r.ID_CLASSIFICACAO_FISCAL = q.Fields(8).AsFloat();
                r.CODIGO_NATUREZA_OPERACAO = q.Fields(9).AsFloat();
                r.CODIGO_SITUACAO_TRIBUTARIA = q.Fields(10).AsString().trimmed().toStdString();
                regras.push_back(std::move(r));
            }
        } catch (const std::exception&) {
            regras.clear();
        }
    }
    fontes.regras = regras;
    try {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT /*PRG# 6775*/ C.FORMA_CALCULO_DIFAL FROM TORKA_MAT.MATERIAL M JOIN TORKA_FIS.CLASSIFICACAO_FISCAL C "
                                       "ON C.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL WHERE M.CODIGO_MATERIAL = :MATERIAL "
                                       "AND NVL(C.POSSUI_EXCECAO_REGRA_DIFAL, 0) = 1"));
        q.ParamByName(QStringLiteral("MATERIAL")).SetAsFloat(item.CODIGO_MATERIAL);
        q.Open();
        if (!q.Eof())
            fontes.excecaoClassificacao = q.Fields(0).AsString().trimmed().toStdString();
    } catch (const std::exception&) {
        fontes.excecaoClassificacao.reset();
    }
    if (const db::Field* forma = CampoNota("FORMA_CALCULO_DIFAL"); forma && !forma->IsNull())
        fontes.formaFornecedor = forma->AsString().trimmed().toStdString();
    taxes::ItemFormaDifal i;
    i.codigoSituacao = item.CODIGO_SITUACAO_TRIBUTARIA;
    i.ufOrigem = nota("UF_CLIENTE_FORNECEDOR").AsString().toStdString();
    i.ufDestino = nota("UF_EMPRESA").AsString().toStdString();
    i.dataEntrada = Dias(CampoNota("DATA_ENTRADA"));
    i.cfop = QString::fromStdString(item.CODIGO_NATUREZA_OPERACAO).toDouble();
    i.idClassificacaoFiscal = item.ID_CLASSIFICACAO_FISCAL;
    i.enquadramento = nota("ENQUADRAMENTO").AsFloat();
    i.naturezaEstabelecimento = nota("NATUREZA_ESTABELECIMENTO").AsFloat();
    i.categoriaEntrada = nota("SEQUENCIAL_CATEGORIA_ENTRADA").AsFloat();
    return taxes::RetornaFormaCalculoDifal(i, fontes);
}

} // namespace torka::purchasing::item_editor

namespace torka::purchasing::item_editor {

namespace {

struct Credito {
    const char* coluna;
    const char* descricao;
    const char* sql;
    taxes::Validacao (*valida)(const std::optional<QString>&, int, QString&);
};
const Credito kCreditos[] = {
    {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO",
     "SELECT /*PRG #6775*/ T.DESCRICAO FROM TORKA_FIS.BASE_CREDITO_PIS_COFINS T JOIN TORKA_FIS.BASE_CREDITO_CFOP TC "
     "ON TC.CODIGO_CREDITO = T.CODIGO_CREDITO WHERE T.CODIGO_CREDITO = :CODIGO AND TC.CODIGO_NATUREZA_OPERACAO = :CFOP",
     &taxes::ValidaBaseCreditoCfop},
    {"CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO",
     "SELECT /*PRG #1757*/ T.DESCRICAO FROM TORKA_FIS.TIPO_CREDITO_PIS_COFINS T JOIN TORKA_FIS.TIPO_CREDITO_CFOP TC "
     "ON TC.CODIGO_CREDITO = T.CODIGO_CREDITO WHERE T.CODIGO_CREDITO = :CODIGO AND TC.CODIGO_NATUREZA_OPERACAO = :CFOP",
     &taxes::ValidaTipoCreditoCfop},
};

} // namespace

taxes::Validacao TF_NotasEntradaDetalheItem::ValidaCredito(bool base, QString& descricao) const
{
    const Credito& c = kCreditos[base ? 0 : 1];
    const int cfop = Campo("CODIGO_NATUREZA_OPERACAO").AsString().trimmed().toInt();
    db::Query q;
    q.SQL().SetText(QLatin1String(c.sql));
    q.ParamByName(QStringLiteral("CODIGO")).SetAsFloat(Campo(c.coluna).AsFloat());
    q.ParamByName(QStringLiteral("CFOP")).SetAsFloat(cfop);
    q.Open();
    return c.valida(q.Eof() ? std::nullopt : std::optional<QString>(q.Fields(0).AsString()), cfop, descricao);
}

void TF_NotasEntradaDetalheItem::ChecaCreditoCfop()
{
    for (const bool base : {true, false}) {
        const Credito& c = kCreditos[base ? 0 : 1];
        const db::Field* codigo = Q().FindField(QLatin1String(c.coluna));
        if (!codigo || codigo->IsNull())
            continue;
        QString descricao;
        const taxes::Validacao v = ValidaCredito(base, descricao);
        if (db::Field* d = Q().FindField(QLatin1String(c.descricao)))
            d->SetAsString(descricao);
        (base ? tela->edtDescricaoBaseCredito : tela->edtDescricaoTipoCredito)->setText(descricao);
        if (!v.ok) {
            Erro(v.mensagem);
            Abort();
        }
    }
}

void TF_NotasEntradaDetalheItem::ChecaPisCofinsPessoaFisica()
{
    const QString cst = Campo("SITUACAO_TRIBUTARIA_PIS").AsString().trimmed();
    if (cst.isEmpty())
        return;
    const db::Field* fornecedor = CampoNota("CODIGO_FORNECEDOR");
    const Variant tipo = ValorSql(QStringLiteral("SELECT /*PRG# 6775*/ E.TIPO_ENTIDADE FROM TORKA_VEN.ENTIDADE E JOIN TORKA_MAT.FORNECEDOR F "
                                                 "ON F.ID_ENTIDADE = E.ID_ENTIDADE WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR"),
                                  {{"FORNECEDOR", fornecedor ? fornecedor->Value() : Variant()}});
    const Variant permite =
        ValorSql(QStringLiteral("SELECT /*PRG# 6775*/ NVL(PERMITE_PESSOA_FISICA, 1) FROM TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                                "WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO"),
                 {{"CODIGO", cst}});
    const taxes::Validacao v = taxes::ValidaPisCofinsPessoaFisica(
        cst.toStdString(), tipo.AsString().trimmed().toStdString(), permite.isNull() ? std::nullopt : std::optional<int>(permite.AsInteger()));
    if (v.ok)
        return;
    ui::MessageBox(v.mensagem, QString::fromUtf8(taxes::TituloAvisoPessoaFisica), ui::MB_OK | ui::MB_ICONWARNING);
    Abort();
}

} // namespace torka::purchasing::item_editor
