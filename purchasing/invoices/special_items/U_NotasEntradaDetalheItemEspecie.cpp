/*
 * Keeps the tax fields of one cattle-species item in step while the user edits it. The constructor
 * wires the edits to exit handlers, most of which end in Verifica; it copies the row into an
 * ItemEspecie, runs the fiscal rules for the given trigger, writes the result back and enables or
 * locks the controls. FormShowItem has to run for each record first, because it resets the
 * typed-base flag, the entry values and the opening codes that the exits rely on. Before a post
 * AntesDeGravar can refuse the row, and on commit the invoice summary is regenerated. The row
 * belongs to ItensEspeciais, which the form holds by reference and which must outlive it.
 */
#include "purchasing/invoices/special_items/U_NotasEntradaDetalheItemEspecie.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/items/ConsultasItemEntrada.h"
#include "purchasing/invoices/items/RegrasFiscaisItem.h"
#include "purchasing/invoices/special_items/ItemDescricao.h"
#include "purchasing/invoices/special_items/ItensEspeciais.h"
#include "purchasing/invoices/taxes/Arredondamento.h"
#include "ui_U_NotasEntradaDetalheItemEspecie.h"

namespace torka::purchasing::special_items {

using taxes::Controle;

TF_NotasEntradaDetalheItemEspecie::TF_NotasEntradaDetalheItemEspecie(QWidget* owner, ItensEspeciais& itens, ContextoNota contexto)
    : TF_DetailGrid5(owner), tela(std::make_unique<Ui::TF_NotasEntradaDetalheItemEspecie>()), itens_(itens),
      contexto_(std::move(contexto))
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_NotasEntradaDetalheItemEspecie"));
    SetCaption(QStringLiteral("Detalhes dos Itens da Nota de Entrada"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_ItemEspecieNota"), &itens_.DS_ItemEspecieNota).Apply();
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    FirstTabField = tela->DBEditCfop;

    // Shared by quantity and unit price, since the total depends on both. If the stored total is
    // 500.00 and the new result is again 500.00, nothing is written and the rules do not run, so
    // tabbing through the fields leaves the stored taxes alone.
    const auto total = [this] {
        if (!RegistroAlterado(&Q()))
            return;
        const Currency antes = Campo("VALOR_TOTAL").AsCurrency();
        const Currency novo = taxes::Fracao(Campo("VALOR_UNITARIO").AsCurrency(), Campo("QUANTIDADE").AsFloat(), 1);
        if (novo != antes) {
            // The field must be set before Verifica, which reads the whole row again and would
            // otherwise work from the old total.
            Campo("VALOR_TOTAL").SetAsCurrency(novo);
            Verifica(GatilhoEspecie::QuantidadePreco);
        }
    };
    tela->DBEditQuantidade->OnExit = [total](QObject*) { total(); };
    tela->DBEditValorUnitario->OnExit = [total](QObject*) { total(); };
    Vigia(tela->DBEditAliquotaIcms, "ALIQUOTA_ICMS", [this] { Verifica(GatilhoEspecie::AliquotaIcms); });
    // The base reduction shares the trigger of the rate, so a change to either one runs the same
    // ICMS rules.
    Vigia(tela->DBEditReducaoIcms, "REDUCAO_BASE_ICMS", [this] { Verifica(GatilhoEspecie::AliquotaIcms); });
    Vigia(tela->DBEditBasePis, "BASE_CALCULO_PIS", [this] {
        // Set before Verifica, which hands the flag to OpcoesDoGatilho. It stays true until the
        // next show, so later triggers on this record also know that the base was typed.
        basePisDigitada_ = true;
        Verifica(GatilhoEspecie::BasePis);
    });
    Vigia(tela->DBEditAliquotaPis, "ALIQUOTA_PERCENTUAL_PIS", [this] { Verifica(GatilhoEspecie::PisCofins); });
    Vigia(tela->DBEditAliquotaCofins, "ALIQUOTA_PERCENTUAL_COFINS", [this] { Verifica(GatilhoEspecie::PisCofins); });
    // Not a watched field: the rules run on every exit while the row is in Edit, even if the value
    // is the same.
    tela->DBEditIcmsDiferido->OnExit = [this](QObject*) {
        if (Q().State() == db::DataSetState::Edit)
            Verifica(GatilhoEspecie::IcmsDiferido);
    };
    tela->DBEditCstIcms->OnExit = [this](QObject*) { CstIcmsExit(); };
    tela->DBEditCstIpi->OnExit = [this](QObject*) { CstIpiExit(); };
    tela->DBEditCstPis->OnExit = [this](QObject*) { CstPisExit(); };
    tela->DBEditCfop->OnExit = [this](QObject*) { CfopExit(); };
    // Leaving the NCM repeats the CFOP check; the NCM itself is validated in AntesDeGravar, when
    // the row is posted.
    tela->DBEditNcm->OnExit = [this](QObject*) { CfopExit(); };
    itens_.Q_ItemEspecieNota.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };

    {
        // A callable rather than a finished string, so the two states are read from the invoice
        // context whenever it is invoked.
        const auto cfop = [this] { return SqlBuscaCfop(contexto_.ufEmpresa(), contexto_.ufParceiro()); };
        LigaBuscasTributos(this, Q(), *tela, {"CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_BASE_CREDITO_PISCOFINS", "CODIGO_TIPO_CREDITO_PISCOFINS"},
                           {{tela->b_especie, tela->DBEditEspecie, SqlBuscaEspecie, {QStringLiteral("ID_ESPECIE_GADO")}},
                            {tela->b_unidade, tela->DBEditUnidade, SqlBuscaUnidade, {QStringLiteral("CODIGO_UNIDADE_MEDIDA")}},
                            {tela->b_cfop, tela->DBEditCfop, cfop, {QStringLiteral("CODIGO_NATUREZA_OPERACAO")}, 2, 1}});
        // F3 in the NCM opens the CFOP search.
        tela->DBEditNcm->OnKeyDown = tela->DBEditCfop->OnKeyDown;
    }
    OnShow = [this](QObject* s) { FormShowItem(s); };
    OnCommit = [this](std::uint8_t operacao) {
        if (operacao != 0)
            return;
        // Inside the save's transaction, which commits item and summary together.
        DepoisDeGravarItemEspecie(contexto_.sequencialNota());
        // Called after the regeneration so that the reopened summary reads the new rows. The
        // callback is optional.
        if (contexto_.reabreResumo)
            contexto_.reabreResumo();
    };
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TF_NotasEntradaDetalheItemEspecie::~TF_NotasEntradaDetalheItemEspecie() = default;

db::Query& TF_NotasEntradaDetalheItemEspecie::Q() const { return itens_.Q_ItemEspecieNota; }

db::Field& TF_NotasEntradaDetalheItemEspecie::Campo(const char* nome) const { return Q().FieldByName(QLatin1String(nome)); }

// All watched edits share entrada_. FormShowItem empties it, so a value noted on one record is not
// compared with a field of the next.
void TF_NotasEntradaDetalheItemEspecie::Vigia(ui::Edit* edit, const char* campo, std::function<void()> saida)
{
    special_items::Vigia(edit, Q(), QLatin1String(campo), entrada_, std::move(saida));
}

void TF_NotasEntradaDetalheItemEspecie::FormShowItem(QObject* sender)
{
    FormShow(sender);
    tela->pcTributos->SetActivePage(tela->tsIcms);
    // With no alteraValores callback the permission is false, so quantity and price are released
    // only when the editor supplies one and it answers true.
    LiberaValores(contexto_.alteraValores && contexto_.alteraValores(), {tela->DBEditQuantidade, tela->DBEditValorUnitario});
    // Both resets come before Verifica, which would otherwise use the flag left by the previous
    // record.
    basePisDigitada_ = false;
    entrada_.clear();
    Verifica(GatilhoEspecie::Mostra);
    // Baseline for the exit handlers: a code equal to the one found here does not count as
    // changed. Both are trimmed, as the exits compare trimmed text.
    cstPisAbertura_ = Campo("SITUACAO_TRIBUTARIA_PIS").AsString().trimmed();
    cstIcmsAbertura_ = Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString().trimmed();
    HabilitaControles(tela->pnlTopo, false);
}

// Works on a local copy of the row. Outside Edit the computed values are dropped but the control
// states are still applied, so a record that is only being viewed also gets the right fields
// locked.
void TF_NotasEntradaDetalheItemEspecie::Verifica(GatilhoEspecie gatilho)
{
    const AtributosIcms icms = LeAtributosIcms(Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
    // Positional initialisation, so the order must follow the members of SituacoesEspecie. The PIS
    // code stands for COFINS too; no separate COFINS code is read.
    const SituacoesEspecie s{icms.tipo, icms.tipoReducao, icms.diferimento,
                             TipoTributacaoIpi(Campo("SITUACAO_TRIBUTARIA_IPI").AsString()),
                             TipoTributacaoPisCofins(Campo("SITUACAO_TRIBUTARIA_PIS").AsString())};
    ItemEspecie item = LeItemEspecie(Q());
    taxes::EstadoTela estado;
    // The rules receive the question as a callback and decide whether to ask it. Any answer other
    // than Yes counts as a refusal.
    VerificaSituacaoEspecie(item, s, OpcoesDoGatilho(gatilho, basePisDigitada_),
                            [] {
                                return ui::MessageDlg(QString::fromUtf8(PerguntaReprocessaIcms), ui::MsgDlgType::Confirmation,
                                                      ui::mbYesNo) == ui::mrYes;
                            },
                            estado);
    // Values are put back only when the dataset already is in Edit, so merely showing an item does
    // not alter its row.
    if (Q().State() == db::DataSetState::Edit)
        PoeItemEspecie(item, Q());
    AplicaEstado(estado, {{Controle::IcmsDiferido, tela->DBEditIcmsDiferido}, {Controle::ReducaoIcms, tela->DBEditReducaoIcms},
                          {Controle::AliquotaIcms, tela->DBEditAliquotaIcms}, {Controle::BaseIcms, tela->DBEditBaseIcms},
                          {Controle::AliquotaIpi, tela->DBEditAliquotaIpi}, {Controle::ValorIpi, tela->DBEditValorIpi},
                          {Controle::AliquotaPis, tela->DBEditAliquotaPis}, {Controle::AliquotaCofins, tela->DBEditAliquotaCofins},
                          {Controle::ValorPis, tela->DBEditValorPis}, {Controle::ValorCofins, tela->DBEditValorCofins}});
    // The presumed-credit edit has no entry in the list above and follows the PIS rate. When the
    // rules did not touch that rate, it keeps its current state.
    if (const auto& pis = estado.Campo(Controle::AliquotaPis); pis.tocado)
        tela->DBEditCredPresumido->setEnabled(pis.habilitado);
}

// The code is compared with the one the record opened with. Opened with 000 and left with 020, the
// exit fetches the description of 020 and runs the rules; left at 000, it does neither. An empty
// code brings a message and returns the focus.
void TF_NotasEntradaDetalheItemEspecie::CstIcmsExit()
{
    const QString cst = Campo("CODIGO_SITUACAO_TRIBUTARIA").AsString().trimmed();
    if (cst != cstIcmsAbertura_ && !cst.isEmpty())
        Campo("DESCRICAO_SITUACAO_TRIBUTARIA")
            .SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, cst));
    if (cst.isEmpty()) {
        ui::MessageDlg(QString::fromUtf8(kInformeSituacao), ui::MsgDlgType::Error, ui::mbOK);
        tela->DBEditCstIcms->setFocus();
    }
    if (cst != cstIcmsAbertura_)
        Verifica(GatilhoEspecie::CstIcms);
}

// No opening code is kept for the IPI, so each exit with a registered code refreshes the
// description and runs the rules.
void TF_NotasEntradaDetalheItemEspecie::CstIpiExit()
{
    const QString cst = Campo("SITUACAO_TRIBUTARIA_IPI").AsString().trimmed();
    if (cst.isEmpty())
        return;
    const Variant descricao = payables::ValorSql(QStringLiteral("SELECT DESCRICAO FROM TORKA_FIS.SITUACAO_TRIBUTARIA_IPI "
                                                                "WHERE CODIGO_SITUACAO_IPI = :CODIGO AND OPERACAO = 'E'"),
                                                 {{"CODIGO", cst}});
    // A null result means that no description was found for operation E. The code is then refused
    // before the description or the taxes are touched.
    if (descricao.isNull()) {
        ui::MessageDlg(QString::fromUtf8(kInformeSituacao), ui::MsgDlgType::Error, ui::mbOK);
        tela->DBEditCstIpi->setFocus();
        return;
    }
    Campo("DESCRICAO_SITUACAO_IPI").SetValue(descricao);
    Verifica(GatilhoEspecie::CstIpi);
}

// The description is refreshed on every exit with a code, but the default rates are loaded only
// when the code differs from the opening one. Otherwise passing through the field would overwrite
// rates typed by hand.
void TF_NotasEntradaDetalheItemEspecie::CstPisExit()
{
    const QString cst = Campo("SITUACAO_TRIBUTARIA_PIS").AsString().trimmed();
    if (cst.isEmpty()) {
        Campo("DESCRICAO_SITUACAO_PIS_COFINS").Clear();
        return;
    }
    Campo("DESCRICAO_SITUACAO_PIS_COFINS")
        .SetValue(RetornaCampo(QStringLiteral("TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), QStringLiteral(" OPERACAO = 'E' "), cst));
    if (cst == cstPisAbertura_)
        return;
    // A new code takes its default rates from the company's regime.
    db::Query q;
    // NVL makes a missing regime count as 1. A company with null or 1 gets the non-cumulative
    // rates, and one with 2 gets the cumulative ones. The tables have no join condition; each is
    // narrowed by its own parameter instead.
    q.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_PIS_NAO_CUMULATIVO ELSE S.ALIQ_PIS_CUMULATIVO END, "
        "CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_COFINS_NAO_CUMULATIVO ELSE S.ALIQ_COFINS_CUMULATIVO END "
        "FROM TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S, TORKA_FIS.EMPRESA E "
        "WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CST AND E.CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("CST")).SetAsString(cst);
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(contexto_.codigoEmpresa());
    q.Open();
    // Without a matching row the present rates and taxes are kept.
    if (q.Eof())
        return;
    // Column 0 is PIS and column 1 is COFINS, as in the SELECT. Both must be in the row before
    // Verifica reads it.
    Campo("ALIQUOTA_PERCENTUAL_PIS").SetValue(q.Fields(0).Value());
    Campo("ALIQUOTA_PERCENTUAL_COFINS").SetValue(q.Fields(1).Value());
    Verifica(GatilhoEspecie::CstPisCofins);
}

// Also runs when the NCM is left. A blank CFOP is accepted here and clears its description;
// AntesDeGravar is what requires one.
void TF_NotasEntradaDetalheItemEspecie::CfopExit()
{
    db::Field& cfop = Campo("CODIGO_NATUREZA_OPERACAO");
    if (cfop.AsString().trimmed().isEmpty()) {
        cfop.Clear();
        Campo("DESCRICAO_NATUREZA_OPERACAO").Clear();
        return;
    }
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT NOME, TIPO_NATUREZA FROM TORKA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"));
    q.ParamByName(QStringLiteral("CFOP")).SetAsFloat(cfop.AsFloat());
    q.Open();
    // A CFOP that is not in the table reaches the check with an empty type, so ChecaCfopEstados
    // decides that case as well.
    if (const auto recusa = items::ChecaCfopEstados(false, contexto_.ufEmpresa(), contexto_.ufParceiro(),
                                                    q.Eof() ? QString() : q.Fields(1).AsString())) {
        ui::MessageDlg(*recusa, ui::MsgDlgType::Error, ui::mbOK);
        tela->DBEditCfop->setFocus();
        // Raises EAbort, so the description below is not replaced for a refused CFOP.
        Abort();
    }
    Campo("DESCRICAO_NATUREZA_OPERACAO").SetValue(q.Eof() ? Variant() : q.Fields(0).Value());
}

// Runs as BeforePost, where Abort stops the post and keeps the row open for correction. The checks
// go in sequence, so the user sees one message at a time.
void TF_NotasEntradaDetalheItemEspecie::AntesDeGravar()
{
    if (const auto recusa = items::ValidaNcm(Campo("NCM").AsString())) {
        ui::MessageDlg(*recusa, ui::MsgDlgType::Error, ui::mbOK);
        Abort();
    }
    // A null pointer means the deferral is accepted; otherwise it points to the UTF-8 message to
    // show.
    if (const char* recusa = ChecaIcmsDiferido(Campo("ICMS_DIFERIDO").AsFloat())) {
        ui::MessageBox(QString::fromUtf8(recusa), QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONERROR);
        Abort();
    }
    if (Campo("CODIGO_NATUREZA_OPERACAO").AsString().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Não é possível gravar sem informar o \"CFOP\", verifique. !"), ui::MsgDlgType::Error,
                       ui::mbOK);
        tela->DBEditCfop->setFocus();
        Abort();
    }
}

} // namespace torka::purchasing::special_items

#include "moc_U_NotasEntradaDetalheItemEspecie.cpp"
