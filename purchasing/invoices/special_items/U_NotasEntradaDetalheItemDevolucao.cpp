#include "purchasing/invoices/special_items/U_NotasEntradaDetalheItemDevolucao.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/items/ConsultasItemEntrada.h"
#include "purchasing/invoices/items/RegrasFiscaisItem.h"
#include "purchasing/invoices/special_items/ChecagensDevolucao.h"
#include "purchasing/invoices/special_items/ItemDescricao.h"
#include "purchasing/invoices/special_items/ItensEspeciais.h"
#include "ui_U_NotasEntradaDetalheItemDevolucao.h"

namespace torka::purchasing::special_items {

using taxes::Controle;

namespace {

// The refusal of a CFOP kind for the states of company and client, none when it fits.
std::optional<QString> ChecaCfopDevolucao(const QString& ufEmpresa, const QString& ufCliente, const QString& tipo)
{
    const QString exigido = items::TipoNaturezaDosEstados(ufEmpresa, ufCliente);
    if (tipo == exigido)
        return std::nullopt;
    if (exigido == QLatin1String("DE"))
        return QStringLiteral("Não pode utilizar este CFOP, pois não é de Dentro do Estado!");
    if (exigido == QLatin1String("EI"))
        return QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
    return QStringLiteral("Não pode utilizar este CFOP, pois não é Fora do Estado!");
}

// The searches of the form: the CFOPs of the kind the states ask for (every CFOP on a freight
// invoice), the entry IPI codes, the credit bases and types the item's CFOP allows, the products.
QString SqlBuscaCfopDevolucao(bool frete, const QString& ufEmpresa, const QString& ufCliente)
{
    if (frete)
        return QStringLiteral("SELECT /*PRG# 6775*/ NOME \"Descrição\", CODIGO_NATUREZA_OPERACAO \"Código\" "
                              "FROM TORKA_MAT.NATUREZA_OPERACAO ORDER BY NOME");
    return SqlBuscaCfop(ufEmpresa, ufCliente);
}

QString SqlBuscaCstIcmsDevolucao()
{
    return QStringLiteral("SELECT /*PRG# 6775*/ CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\" "
                          "FROM TORKA_FIS.SITUACAO_TRIBUTARIA ORDER BY DESCRICAO");
}

QString SqlBuscaCstIpiDevolucao()
{
    return QStringLiteral("SELECT /*PRG #1757*/ CODIGO_SITUACAO_IPI \"Código\", DESCRICAO \"Descrição\" "
                          "FROM TORKA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' ORDER BY DESCRICAO");
}

// The CFOP goes into the text as a whole number.
QString SqlBuscaCreditoDoCfop(const char* tag, const char* credito, const char* cfopTabela, double cfop)
{
    return QStringLiteral("SELECT /*PRG #%1*/ B.CODIGO_CREDITO \"Código\", B.DESCRICAO \"Descrição\" FROM %2 B "
                          "JOIN %3 C ON C.CODIGO_CREDITO = B.CODIGO_CREDITO WHERE C.CODIGO_NATUREZA_OPERACAO = %4 ORDER BY 1")
        .arg(QLatin1String(tag), QLatin1String(credito), QLatin1String(cfopTabela))
        .arg(static_cast<qint64>(cfop));
}

QString SqlBuscaProdutoDevolucao()
{
    return QStringLiteral("SELECT /*PRG #7815*/ DESCRICAO \"Descrição\", CODIGO_PRODUTO \"Código\" FROM TORKA_VEN.PRODUTO "
                          "ORDER BY DESCRICAO");
}

} // namespace

TF_NotasEntradaDetalheItemDevolucao::TF_NotasEntradaDetalheItemDevolucao(QWidget* owner, ItensEspeciais& itens,
                                                                         ContextoNota contexto)
    : TF_DetailGrid5(owner), tela(std::make_unique<Ui::TF_NotasEntradaDetalheItemDevolucao>()), itens_(itens),
      contexto_(std::move(contexto))
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_NotasEntradaDetalheItemDevolucao"));
    SetCaption(QStringLiteral("Detalhes Item Entrada - Devolução"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Item_Devolucao"), &itens_.DS_Item_Devolucao).Apply();
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    Novo1->setVisible(false);
    Novo1->setEnabled(false);
    tela->DBEditUnidade->setEnabled(false);
    FirstTabField = tela->DBEditCfop;

    const auto total = [this] {
        const NotaDevolucao nota = LeNotaDevolucao(contexto_.sequencialNota());
        Campo("VALOR_TOTAL").SetAsCurrency(TotalDevolucao(nota.ramoAtividade, Campo("CODIGO_UNIDADE_MEDIDA").AsString(),
                                                          Campo("QUANTIDADE").AsFloat(), Campo("PESO").AsFloat(),
                                                          Campo("VALOR_UNITARIO").AsCurrency()));
        Calcula(TodasChaves);
    };
    Vigia(tela->DBEditQuantidade, "QUANTIDADE", total);
    Vigia(tela->DBEditPeso, "PESO", total);
    Vigia(tela->DBEditValorUnitario, "VALOR_UNITARIO", total);
    Vigia(tela->DBEditFrete, "VALOR_FRETE", [this] { Calcula(TodasChaves); });
    Vigia(tela->DBEditSeguro, "VALOR_SEGURO", [this] { Calcula(TodasChaves); });
    Vigia(tela->DBEditAliquotaIcms, "ALIQUOTA_ICMS_NFE", [this] {
        Regra();
        Calcula(ChavesIcmsStIpi);
    });
    for (const auto& [edit, campo] : {std::pair<ui::Edit*, const char*>{tela->DBEditReducaoIcms, "REDUCAO_BASE_ICMS"},
                                      {tela->DBEditAliquotaSt, "ALIQUOTA_ICMS_ST"},
                                      {tela->DBEditReducaoSt, "ALIQUOTA_REDUCAO_ICMS_ST"},
                                      {tela->DBEditAliquotaIpi, "ALIQUOTA_IPI_NFE"}})
        Vigia(edit, campo, [this] { Calcula(ChavesIcmsStIpi); });
    tela->DBEditIcmsDiferido->OnExit = [this](QObject*) {
        if (Q().State() != db::DataSetState::Edit)
            return;
        Regra();
        Calcula(ChavesIcmsStIpi);
    };
    tela->DBEditAliquotaPis->OnExit = [this](QObject*) { Regra(); };
    tela->DBEditAliquotaCofins->OnExit = [this](QObject*) { Regra(); };
    tela->DBEditCstIcms->OnEnter = [this](QObject*) { entrada_[QStringLiteral("CST_ICMS")] = Campo("SITUACAO_TRIBUTARIA_ICMS").Value(); };
    tela->DBEditCstIcms->OnExit = [this](QObject*) { CstIcmsExit(); };
    tela->DBEditCstIpi->OnEnter = [this](QObject*) { entrada_[QStringLiteral("CST_IPI")] = Campo("SITUACAO_TRIBUTARIA_IPI").Value(); };
    tela->DBEditCstIpi->OnExit = [this](QObject*) { CstIpiExit(); };
    tela->DBEditCstPis->OnExit = [this](QObject*) { CstPisExit(); };
    for (ui::Edit* e : {static_cast<ui::Edit*>(tela->DBEditCfop), static_cast<ui::Edit*>(tela->DBEditNcm)}) {
        e->OnEnter = [this](QObject*) { entrada_[QStringLiteral("CFOP")] = Campo("CODIGO_NATUREZA_OPERACAO").Value(); };
        e->OnExit = [this](QObject*) { CfopExit(); };
    }
    itens_.Q_Item_Devolucao.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };

    tela->DBEditBaseCredito->OnExit = [this](QObject*) { BaseCreditoExit(); };
    tela->DBEditTipoCredito->OnExit = [this](QObject*) { TipoCreditoExit(); };
    tela->DBEditProduto->OnExit = [this](QObject*) { ProdutoExit(); };
    {
        const auto cfop = [this] { return Campo("CODIGO_NATUREZA_OPERACAO").AsFloat(); };
        const auto bases = [cfop] {
            return SqlBuscaCreditoDoCfop("6775", "TORKA_FIS.BASE_CREDITO_PIS_COFINS", "TORKA_FIS.BASE_CREDITO_CFOP", cfop());
        };
        const auto tipos = [cfop] {
            return SqlBuscaCreditoDoCfop("7815", "TORKA_FIS.TIPO_CREDITO_PIS_COFINS", "TORKA_FIS.TIPO_CREDITO_CFOP", cfop());
        };
        const auto cfops = [this] { return SqlBuscaCfopDevolucao(contexto_.frete(), contexto_.ufEmpresa(), contexto_.ufParceiro()); };
        LigaBuscas(this, Q(),
                   {{tela->b_produto, tela->DBEditProduto, SqlBuscaProdutoDevolucao, {QStringLiteral("CODIGO_PRODUTO")}, 2, 1},
                    {tela->b_cfop, tela->DBEditCfop, cfops, {QStringLiteral("CODIGO_NATUREZA_OPERACAO")}, 2, 1},
                    {tela->b_cst_icms, tela->DBEditCstIcms, SqlBuscaCstIcmsDevolucao, {QStringLiteral("SITUACAO_TRIBUTARIA_ICMS")}},
                    {tela->b_cst_ipi, tela->DBEditCstIpi, SqlBuscaCstIpiDevolucao, {QStringLiteral("SITUACAO_TRIBUTARIA_IPI")}},
                    {tela->b_base_credito, tela->DBEditBaseCredito, bases, {QStringLiteral("CODIGO_BASE_CREDITO")}},
                    {tela->b_tipo_credito, tela->DBEditTipoCredito, tipos, {QStringLiteral("CODIGO_TIPO_CREDITO")}},
                    {tela->b_cst_pis, tela->DBEditCstPis, SqlBuscaCstPisCofins,
                     {QStringLiteral("SITUACAO_TRIBUTARIA_PIS"), QStringLiteral("SITUACAO_TRIBUTARIA_COFINS")}}});
        // F3 in the NCM opens the CFOP search.
        tela->DBEditNcm->OnKeyDown = tela->DBEditCfop->OnKeyDown;
    }
    OnShow = [this](QObject* s) { FormShowItem(s); };
    OnCommit = [this](std::uint8_t operacao) {
        if (operacao != 0)
            return;
        // Inside the save's transaction: the invoice's totals and its summary follow the item.
        DepoisDeGravarItemDevolucao(contexto_.idDevolucao(), contexto_.sequencialNota());
        if (contexto_.reabreResumo)
            contexto_.reabreResumo();
    };
}

TF_NotasEntradaDetalheItemDevolucao::~TF_NotasEntradaDetalheItemDevolucao() = default;

db::Query& TF_NotasEntradaDetalheItemDevolucao::Q() const { return itens_.Q_Item_Devolucao; }

db::Field& TF_NotasEntradaDetalheItemDevolucao::Campo(const char* nome) const { return Q().FieldByName(QLatin1String(nome)); }

void TF_NotasEntradaDetalheItemDevolucao::Vigia(ui::Edit* edit, const char* campo, std::function<void()> saida)
{
    special_items::Vigia(edit, Q(), QLatin1String(campo), entrada_, std::move(saida));
}

void TF_NotasEntradaDetalheItemDevolucao::FormShowItem(QObject* sender)
{
    FormShow(sender);
    tela->pcTributos->SetActivePage(tela->tsIcms);
    LiberaValores(contexto_.alteraValores && contexto_.alteraValores(),
                  {tela->DBEditQuantidade, tela->DBEditPeso, tela->DBEditValorUnitario});
    // The values on entering are this item's, never the previous item's.
    entrada_.clear();
    for (const char* c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "ALIQUOTA_ICMS_NFE", "REDUCAO_BASE_ICMS", "BASE_CALCULO_ICMS",
                          "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "ALIQUOTA_IPI_NFE", "VALOR_SEGURO", "VALOR_FRETE"})
        entrada_[QLatin1String(c)] = Campo(c).Value();
    entrada_[QStringLiteral("CST_ICMS")] = Campo("SITUACAO_TRIBUTARIA_ICMS").Value();
    entrada_[QStringLiteral("CST_IPI")] = Campo("SITUACAO_TRIBUTARIA_IPI").Value();
    entrada_[QStringLiteral("CFOP")] = Campo("CODIGO_NATUREZA_OPERACAO").Value();
    Regra();
    HabilitaControles(tela->pnlTopo, false);
    try {
        CstIcmsExit();
        CstIpiExit();
        CstPisExit();
    } catch (const EAbort&) {
    }
}

void TF_NotasEntradaDetalheItemDevolucao::Regra()
{
    const AtributosIcms icms = LeAtributosIcms(Campo("SITUACAO_TRIBUTARIA_ICMS").AsString());
    const SituacoesDevolucao s{icms.tipo, icms.tipoReducao, icms.substituicao, icms.diferimento,
                               TipoTributacaoIpi(Campo("SITUACAO_TRIBUTARIA_IPI").AsString()),
                               TipoTributacaoPisCofins(Campo("SITUACAO_TRIBUTARIA_PIS").AsString())};
    ItemDevolucao item = LeItemDevolucao(Q());
    taxes::EstadoTela estado;
    RegraCstDevolucao(item, s, estado);
    if (Q().State() == db::DataSetState::Edit)
        PoeItemDevolucao(item, Q());
    AplicaEstado(estado, {{Controle::IcmsDiferido, tela->DBEditIcmsDiferido}, {Controle::ReducaoIcms, tela->DBEditReducaoIcms},
                          {Controle::BaseIcms, tela->DBEditBaseIcms}, {Controle::BaseIcmsSt, tela->DBEditBaseSt},
                          {Controle::AliquotaReducaoIcmsSt, tela->DBEditReducaoSt}, {Controle::AliquotaIcmsSt, tela->DBEditAliquotaSt},
                          {Controle::ValorIcmsSt, tela->DBEditValorSt}});
}

void TF_NotasEntradaDetalheItemDevolucao::Calcula(ChavesDevolucao chaves)
{
    if (Q().State() != db::DataSetState::Edit)
        return;
    ItemDevolucao item = LeItemDevolucao(Q());
    const RegrasPisCofins regras = LeRegrasPisCofins(contexto_.codigoEmpresa(), Campo("CODIGO_NATUREZA_OPERACAO").AsFloat(),
                                                     contexto_.codigoCliente(), Campo("ID_CLASSIFICACAO_FISCAL").AsFloat());
    CalculaDevolucao(item, LeNotaDevolucao(contexto_.sequencialNota()), chaves, regras);
    PoeItemDevolucao(item, Q());
}

SinaisCategoria TF_NotasEntradaDetalheItemDevolucao::Sinais() const
{
    return {contexto_.notaTransferenciaIcms ? contexto_.notaTransferenciaIcms() : 0,
            contexto_.possuiRegimeEspecial ? contexto_.possuiRegimeEspecial() : 0};
}

bool TF_NotasEntradaDetalheItemDevolucao::Valida(CstDevolucao cst, bool valida)
{
    const CodigosDevolucao codigos{Campo("SITUACAO_TRIBUTARIA_ICMS").AsString(), Campo("SITUACAO_TRIBUTARIA_IPI").AsString(),
                                   Campo("SITUACAO_TRIBUTARIA_PIS").AsString()};
    ItemDevolucao item = LeItemDevolucao(Q());
    taxes::EstadoTela estado;
    const taxes::Validacao v = ValidaCstDevolucao(cst, item, codigos.icms, LeSituacoes(codigos), valida, Sinais(), estado);
    if (Q().State() == db::DataSetState::Edit)
        PoeItemDevolucao(item, Q());
    AplicaEstado(estado, {{Controle::AliquotaIcms, tela->DBEditAliquotaIcms}, {Controle::AliquotaIpi, tela->DBEditAliquotaIpi},
                          {Controle::AliquotaPis, tela->DBEditAliquotaPis}, {Controle::ValorPis, tela->DBEditValorPis},
                          {Controle::AliquotaCofins, tela->DBEditAliquotaCofins}, {Controle::ValorCofins, tela->DBEditValorCofins}});
    if (!v.ok && !v.mensagem.isEmpty())
        ui::MessageDlg(v.mensagem, ui::MsgDlgType::Error, ui::mbOK);
    return v.ok;
}

bool TF_NotasEntradaDetalheItemDevolucao::CreditoValido(bool base)
{
    const double cfop = Campo("CODIGO_NATUREZA_OPERACAO").AsFloat();
    const Variant codigo = Campo(base ? "CODIGO_BASE_CREDITO" : "CODIGO_TIPO_CREDITO").Value();
    QString descricao;
    const taxes::Validacao v = base ? taxes::ValidaBaseCreditoCfop(LeBaseCreditoCfop(cfop, codigo), static_cast<int>(cfop), descricao)
                                    : taxes::ValidaTipoCreditoCfop(LeTipoCreditoCfop(cfop, codigo), static_cast<int>(cfop), descricao);
    db::Field& campo = Campo(base ? "DESCRICAO_BASE_CREDITO" : "DESCRICAO_TIPO_CREDITO");
    if (Q().State() == db::DataSetState::Edit && campo.AsString() != descricao) {
        if (descricao.isEmpty())
            campo.Clear();
        else
            campo.SetAsString(descricao);
    }
    if (!v.ok)
        ui::MessageDlg(v.mensagem, ui::MsgDlgType::Error, ui::mbOK);
    return v.ok;
}

void TF_NotasEntradaDetalheItemDevolucao::CstIcmsExit()
{
    const QString cst = Campo("SITUACAO_TRIBUTARIA_ICMS").AsString().trimmed();
    if (cst.isEmpty()) {
        ui::MessageDlg(QString::fromUtf8(kInformeSituacao), ui::MsgDlgType::Error, ui::mbOK);
        tela->pcTributos->SetActivePage(tela->tsIcms);
        tela->DBEditCstIcms->setFocus();
        return;
    }
    if (!Valida(CstDevolucao::Icms, false)) {
        tela->pcTributos->SetActivePage(tela->tsIcms);
        tela->DBEditCstIcms->setFocus();
        Abort();
    }
    const Variant descricao = RetornaCampo(QStringLiteral("TORKA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                                           QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, cst);
    if (Campo("DESCRICAO_SITUACAO_TRIBUTARIA").AsString() != descricao.AsString())
        Campo("DESCRICAO_SITUACAO_TRIBUTARIA").SetValue(descricao);
    const QString anterior = entrada_.value(QStringLiteral("CST_ICMS")).AsString().trimmed();
    if (!anterior.isEmpty() && anterior != cst) {
        entrada_[QStringLiteral("CST_ICMS")] = Variant(cst);
        Regra();
        Calcula(ChavesIcmsStIpi);
    }
}

void TF_NotasEntradaDetalheItemDevolucao::CstIpiExit()
{
    const QString cst = Campo("SITUACAO_TRIBUTARIA_IPI").AsString().trimmed();
    if (cst.isEmpty()) {
        if (!Campo("DESCRICAO_SITUACAO_IPI").IsNull())
            Campo("DESCRICAO_SITUACAO_IPI").Clear();
        Abort();
    }
    if (!Valida(CstDevolucao::Ipi, false)) {
        tela->pcTributos->SetActivePage(tela->tsIpi);
        tela->DBEditCstIpi->setFocus();
        Abort();
    }
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT /*PRG# 7815*/ DESCRICAO, NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM TORKA_FIS.SITUACAO_TRIBUTARIA_IPI "
                                   "WHERE CODIGO_SITUACAO_IPI = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).SetAsString(cst);
    q.Open();
    if (q.Eof()) {
        ui::MessageDlg(QString::fromUtf8(kInformeSituacao), ui::MsgDlgType::Error, ui::mbOK);
        tela->pcTributos->SetActivePage(tela->tsIpi);
        tela->DBEditCstIpi->setFocus();
        return;
    }
    if (Campo("DESCRICAO_SITUACAO_IPI").AsString() != q.Fields(0).AsString()) {
        Campo("DESCRICAO_SITUACAO_IPI").SetValue(q.Fields(0).Value());
        Campo("CODIGO_TIPO_TRIBUTACAO_IPI").SetValue(q.Fields(1).Value());
    }
    if (entrada_.value(QStringLiteral("CST_IPI")).AsString().trimmed() != cst) {
        entrada_[QStringLiteral("CST_IPI")] = Variant(cst);
        Regra();
        Calcula(ChavesIcmsStIpi);
    }
}

void TF_NotasEntradaDetalheItemDevolucao::CstPisExit()
{
    const QString cst = Campo("SITUACAO_TRIBUTARIA_PIS").AsString().trimmed();
    if (cst.isEmpty()) {
        if (!Campo("DESCRICAO_SITUACAO_PIS").IsNull())
            Campo("DESCRICAO_SITUACAO_PIS").Clear();
        Abort();
    }
    if (!Valida(CstDevolucao::PisCofins, false)) {
        tela->pcTributos->SetActivePage(tela->tsPisCofins);
        tela->DBEditCstPis->setFocus();
        Abort();
    }
    const Variant descricao = RetornaCampo(QStringLiteral("TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"), QStringLiteral("DESCRICAO"),
                                           QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), QStringLiteral(" OPERACAO = 'E' "), cst);
    if (Campo("DESCRICAO_SITUACAO_PIS").AsString() != descricao.AsString())
        Campo("DESCRICAO_SITUACAO_PIS").SetValue(descricao);
    if (Q().State() == db::DataSetState::Edit)
        Regra();
}

void TF_NotasEntradaDetalheItemDevolucao::BaseCreditoExit()
{
    if (Campo("CODIGO_BASE_CREDITO").AsString().trimmed().isEmpty())
        return;
    if (!CreditoValido(true)) {
        tela->DBEditBaseCredito->setFocus();
        Abort();
    }
}

void TF_NotasEntradaDetalheItemDevolucao::TipoCreditoExit()
{
    if (Campo("CODIGO_TIPO_CREDITO").AsString().trimmed().isEmpty()) {
        if (!Campo("DESCRICAO_TIPO_CREDITO").IsNull())
            Campo("DESCRICAO_TIPO_CREDITO").Clear();
        return;
    }
    if (!CreditoValido(false)) {
        tela->DBEditTipoCredito->setFocus();
        Abort();
    }
}

void TF_NotasEntradaDetalheItemDevolucao::ProdutoExit()
{
    const QString codigo = Campo("CODIGO_PRODUTO").AsString().trimmed();
    if (Q().State() != db::DataSetState::Edit || codigo.isEmpty() || codigo == QLatin1String("0"))
        return;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, DESCRICAO FROM TORKA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).SetAsString(codigo);
    q.Open();
    if (q.Eof()) {
        ui::MessageDlg(QStringLiteral("Produto inexistente !"), ui::MsgDlgType::Error, ui::mbOK);
        Campo("CODIGO_PRODUTO").Clear();
        tela->DBEditProduto->setFocus();
        Abort();
    }
    if (Campo("SEQUENCIAL_PRODUTO").AsFloat() != q.Fields(0).AsFloat())
        Campo("SEQUENCIAL_PRODUTO").SetValue(q.Fields(0).Value());
    if (Campo("DESCRICAO_PRODUTO").AsString() != q.Fields(1).AsString())
        Campo("DESCRICAO_PRODUTO").SetValue(q.Fields(1).Value());
}

void TF_NotasEntradaDetalheItemDevolucao::CfopExit()
{
    db::Field& cfop = Campo("CODIGO_NATUREZA_OPERACAO");
    const QString codigo = cfop.AsString().trimmed();
    if (!codigo.isEmpty()) {
        const taxes::Validacao entrada = taxes::ValidaCfopEntrada(LeOperacaoCfop(cfop.Value()));
        if (!entrada.ok) {
            ui::MessageDlg(entrada.mensagem, ui::MsgDlgType::Error, ui::mbOK);
            if (!Campo("DESCRICAO_NATUREZA_OPERACAO").IsNull())
                Campo("DESCRICAO_NATUREZA_OPERACAO").Clear();
            tela->DBEditCfop->setFocus();
            Abort();
        }
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT /*PRG# 8732*/ TIPO_NATUREZA, NOME FROM TORKA_MAT.NATUREZA_OPERACAO "
                                       "WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"));
        q.ParamByName(QStringLiteral("CFOP")).SetAsFloat(cfop.AsFloat());
        q.Open();
        if (q.Eof()) {
            ui::MessageDlg(QStringLiteral("CFOP inexistente !"), ui::MsgDlgType::Error, ui::mbOK);
            tela->DBEditCfop->setFocus();
            Abort();
        }
        if (!contexto_.frete()) {
            if (const auto recusa = ChecaCfopDevolucao(contexto_.ufEmpresa(), contexto_.ufParceiro(), q.Fields(0).AsString())) {
                ui::MessageDlg(*recusa, ui::MsgDlgType::Error, ui::mbOK);
                tela->DBEditCfop->setFocus();
                Abort();
            }
        }
        if (Campo("DESCRICAO_NATUREZA_OPERACAO").AsString() != q.Fields(1).AsString())
            Campo("DESCRICAO_NATUREZA_OPERACAO").SetValue(q.Fields(1).Value());

        // The CFOP's credit parameters.
        db::Query c;
        c.SQL().SetText(QStringLiteral(
            "SELECT /*PRG# 7815*/ (SELECT MIN(CODIGO_CREDITO) FROM TORKA_FIS.BASE_CREDITO_CFOP WHERE CODIGO_NATUREZA_OPERACAO = :CFOP), "
            "(SELECT MIN(CODIGO_CREDITO) FROM TORKA_FIS.TIPO_CREDITO_CFOP WHERE CODIGO_NATUREZA_OPERACAO = :CFOP) FROM DUAL"));
        c.ParamByName(QStringLiteral("CFOP")).SetAsFloat(cfop.AsFloat());
        c.Open();
        if (c.Fields(0).IsNull() || c.Fields(1).IsNull()) {
            for (const char* n : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO"})
                if (!Campo(n).IsNull())
                    Campo(n).Clear();
            ui::MessageDlg(QStringLiteral("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza "
                                          "de Operação, para o CFOP ") +
                               codigo + QStringLiteral("! Por favor, verifique!"),
                           ui::MsgDlgType::Error, ui::mbOK);
            Abort();
        }
        const bool outro = entrada_.value(QStringLiteral("CFOP")).AsString().trimmed() != codigo;
        const auto credito = [&](const char* campo, const char* descricao, const char* tabela, const Variant& valor) {
            if (!outro && !Campo(campo).IsNull())
                return;
            if (Campo(campo).AsString() != valor.AsString())
                Campo(campo).SetValue(valor);
            Campo(descricao).SetValue(RetornaCampo(QLatin1String(tabela), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_CREDITO"),
                                                   {}, valor));
        };
        credito("CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "TORKA_FIS.BASE_CREDITO_PIS_COFINS", c.Fields(0).Value());
        credito("CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO", "TORKA_FIS.TIPO_CREDITO_PIS_COFINS", c.Fields(1).Value());
    }
    CstIcmsExit();
    CstIpiExit();
    CstPisExit();
}

void TF_NotasEntradaDetalheItemDevolucao::AntesDeGravar()
{
    // The checks the product items' post shares, in their order; each refusal leaves the item in
    // editing with the field concerned focused.
    const taxes::Validacao cfop = taxes::ValidaCfopEntrada(LeOperacaoCfop(Campo("CODIGO_NATUREZA_OPERACAO").Value()));
    if (!cfop.ok) {
        ui::MessageDlg(cfop.mensagem, ui::MsgDlgType::Error, ui::mbOK);
        tela->DBEditCfop->setFocus();
        Abort();
    }
    if (const char* recusa = ChecaIcmsDiferido(Campo("ICMS_DIFERIDO").AsFloat())) {
        ui::MessageBox(QString::fromUtf8(recusa), QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONERROR);
        Abort();
    }
    for (const bool base : {true, false})
        if (!CreditoValido(base)) {
            tela->pcTributos->SetActivePage(tela->tsPisCofins);
            (base ? tela->DBEditBaseCredito : tela->DBEditTipoCredito)->setFocus();
            Abort();
        }
    const std::pair<CstDevolucao, std::pair<ui::TabSheet*, ui::Edit*>> codigos[] = {
        {CstDevolucao::Icms, {tela->tsIcms, tela->DBEditCstIcms}},
        {CstDevolucao::Ipi, {tela->tsIpi, tela->DBEditCstIpi}},
        {CstDevolucao::PisCofins, {tela->tsPisCofins, tela->DBEditCstPis}}};
    for (const auto& [cst, onde] : codigos)
        if (!Valida(cst, true)) {
            tela->pcTributos->SetActivePage(onde.first);
            onde.second->setFocus();
            Abort();
        }
    // The product's key by its code; a code the register lacks was refused on leaving it.
    const Variant produto = payables::ValorSql(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM TORKA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO"),
                                     {{"CODIGO", Campo("CODIGO_PRODUTO").AsString().trimmed()}});
    if (!produto.isNull() && Campo("SEQUENCIAL_PRODUTO").AsFloat() != produto.AsFloat())
        Campo("SEQUENCIAL_PRODUTO").SetValue(produto);
    const QString ncm = Campo("NCM").AsString().isEmpty() ? Campo("NCM_NOTA").AsString() : Campo("NCM").AsString();
    if (const auto recusa = items::ValidaNcm(ncm)) {
        ui::MessageDlg(*recusa, ui::MsgDlgType::Error, ui::mbOK);
        Abort();
    }
}

} // namespace torka::purchasing::special_items

#include "moc_U_NotasEntradaDetalheItemDevolucao.cpp"
