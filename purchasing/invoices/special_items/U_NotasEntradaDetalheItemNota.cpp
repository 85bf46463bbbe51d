/*
 * Recalculates one free-description invoice item as its fields are left. The handlers share a
 * cycle: read the row into an ItemDescricao, let a rule function change that copy, and put it
 * back. The three Regra methods also lock or release controls; they run when the form is shown and
 * again when their situation code is left, so they have to work on a row that is not in Edit.
 * AntesDeGravar makes the last checks before a post, and the commit handler regenerates the
 * invoice summary. The row belongs to ItensEspeciais, which is held by reference and must outlive
 * the form.
 */
#include "purchasing/invoices/special_items/U_NotasEntradaDetalheItemNota.h"

#include "core/U_TORKA.h"
#include "finance/payables/children/ConsultaSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/items/ConsultasItemEntrada.h"
#include "purchasing/invoices/special_items/ItensEspeciais.h"
#include "ui_U_NotasEntradaDetalheItemNota.h"

namespace torka::purchasing::special_items {

using taxes::Controle;

TF_NotasEntradaDetalheItemNota::TF_NotasEntradaDetalheItemNota(QWidget* owner, ItensEspeciais& itens, ContextoNota contexto)
    : TF_DetailGrid5(owner), tela(std::make_unique<Ui::TF_NotasEntradaDetalheItemNota>()), itens_(itens),
      contexto_(std::move(contexto))
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_NotasEntradaDetalheItemNota"));
    SetCaption(QStringLiteral("Detalhe dos Itens  da Nota de Entrada"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_ItemNotaServico"), &itens_.DS_ItemNotaServico).Apply();
    // The items come with the invoice's NF-e: none is created here, and the description is the NF-e's.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    tela->DBEditProduto->setEnabled(false);
    FirstTabField = tela->DBEditUnidade;

    // The casts to the base class give the braced list a single element type, which the loop needs
    // in order to deduce it.
    for (ui::Edit* e : {static_cast<ui::Edit*>(tela->DBEditQuantidade), static_cast<ui::Edit*>(tela->DBEditPeso),
                        static_cast<ui::Edit*>(tela->DBEditValorUnitario)})
        e->OnExit = [this](QObject*) { ValoresExit(); };
    // The argument is cast to ImpostoDescricao in ImpostoExit: 0 serves ICMS, 1 IPI, 2 PIS and 3
    // COFINS. These numbers must keep matching the order of that enum. The deferral also passes 0
    // because it belongs to the ICMS calculation.
    tela->DBEditAliquotaIcms->OnExit = [this](QObject*) { ImpostoExit(0); };
    tela->DBEditIcmsDiferido->OnExit = [this](QObject*) { ImpostoExit(0); };
    tela->DBEditAliquotaIpi->OnExit = [this](QObject*) { ImpostoExit(1); };
    tela->DBEditAliquotaPis->OnExit = [this](QObject*) { ImpostoExit(2); };
    tela->DBEditAliquotaCofins->OnExit = [this](QObject*) { ImpostoExit(3); };
    tela->DBEditUnidade->OnExit = [this](QObject*) { UnidadeExit(); };
    tela->DBEditClassificacao->OnExit = [this](QObject*) { ClassificacaoExit(); };
    // The situation codes call the same methods as FormShowItem and keep no opening value, so the
    // rules run on every exit, changed or not.
    tela->DBEditCstIcms->OnExit = [this](QObject*) { RegraIcms(); };
    tela->DBEditCstIpi->OnExit = [this](QObject*) { RegraIpi(); };
    tela->DBEditCstPis->OnExit = [this](QObject*) { RegraPisCofins(); };
    itens_.Q_ItemNotaServico.BeforePost = [this](db::Dataset&) { AntesDeGravar(); };

    LigaBuscasTributos(this, Q(), *tela, {"CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_BASE_CREDITO_PISCOFINS", "CODIGO_TIPO_CREDITO_PISCOFINS"},
                       {{tela->b_unidade, tela->DBEditUnidade, SqlBuscaUnidade, {QStringLiteral("CODIGO_UNIDADE_MEDIDA")}},
                        {tela->b_classificacao, tela->DBEditClassificacao, SqlBuscaClassificacao,
                         {QStringLiteral("CODIGO_CLASSIFICACAO_FISCAL")}}});
    OnShow = [this](QObject* s) { FormShowItem(s); };
    OnCommit = [this](std::uint8_t operacao) {
        // Other operation codes leave the summary and its grid untouched.
        if (operacao != 0)
            return;
        // Inside the save's transaction: the item and the summary it changes go together.
        DepoisDeGravarItemDescricao(contexto_.sequencialNota(), contexto_.codigoEmpresa());
        if (contexto_.reabreResumo)
            contexto_.reabreResumo();
    };
}

TF_NotasEntradaDetalheItemNota::~TF_NotasEntradaDetalheItemNota() = default;

db::Query& TF_NotasEntradaDetalheItemNota::Q() const { return itens_.Q_ItemNotaServico; }

// The rules run before the ICMS page is selected because RegraIpi may switch to the IPI page to
// point at a bad code. In that case the early return keeps that page in front, and the PIS/COFINS
// rules are not run.
void TF_NotasEntradaDetalheItemNota::FormShowItem(QObject* sender)
{
    FormShow(sender);
    LiberaValores(contexto_.alteraValores && contexto_.alteraValores(),
                  {tela->DBEditQuantidade, tela->DBEditPeso, tela->DBEditValorUnitario});
    RegraIcms();
    try {
        RegraIpi();
    } catch (const EAbort&) {
        return;  // an invalid IPI code ends the show with its message
    }
    RegraPisCofins();
    tela->pcTributos->SetActivePage(tela->tsIcms);
    // A disabled control cannot take the focus, hence the test.
    if (tela->DBEditUnidade->isEnabled())
        tela->DBEditUnidade->setFocus();
}

// One handler is enough for quantity, weight and price, because the total is worked out from the
// whole row whichever field was left.
void TF_NotasEntradaDetalheItemNota::ValoresExit()
{
    if (!RegistroAlterado(&Q()))
        return;
    ItemDescricao item = LeItemDescricao(Q());
    AtualizaTotalDescricao(item);
    PoeItemDescricao(item, Q());
}

// Computes the value of one tax from its rate. It does not compare with an earlier value, so every
// exit in Edit recalculates; outside Edit it does nothing.
void TF_NotasEntradaDetalheItemNota::ImpostoExit(int imposto)
{
    if (Q().State() != db::DataSetState::Edit)
        return;
    ItemDescricao item = LeItemDescricao(Q());
    CalculaImpostoDescricao(item, static_cast<ImpostoDescricao>(imposto));
    PoeItemDescricao(item, Q());
}

void TF_NotasEntradaDetalheItemNota::UnidadeExit()
{
    const QString unidade = Q().FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).AsString();
    if (unidade.isEmpty())
        return;
    // RetornaCampo takes table, result column, key column, an extra condition and the key. The
    // condition is empty here, while RegraPisCofins passes one.
    Q().FieldByName(QStringLiteral("DESCRICAO_UNIDADE_MEDIDA"))
        .SetValue(RetornaCampo(QStringLiteral("TORKA_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {}, unidade));
}

// Turns the typed code into the internal id and the description, which are always set or cleared
// together so that the id cannot remain from an earlier code.
void TF_NotasEntradaDetalheItemNota::ClassificacaoExit()
{
    db::Field& codigo = Q().FieldByName(QStringLiteral("CODIGO_CLASSIFICACAO_FISCAL"));
    db::Field& descricao = Q().FieldByName(QStringLiteral("DESCRICAO_CLASSIFICACAO_FISCAL"));
    db::Field& id = Q().FieldByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"));
    if (codigo.AsString().trimmed().isEmpty()) {
        descricao.Clear();
        id.Clear();
        return;
    }
    db::Query q;
    // Only the first 250 characters are fetched: a description of 400 characters arrives cut to
    // 250.
    q.SQL().SetText(QStringLiteral("SELECT ID_CLASSIFICACAO_FISCAL, SUBSTR(DESCRICAO, 1, 250) FROM TORKA_FIS.CLASSIFICACAO_FISCAL "
                                   "WHERE CODIGO_CLASSIFICACAO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).SetAsFloat(codigo.AsFloat());
    q.Open();
    // An unknown code leaves both fields null, without a message.
    id.SetValue(q.Eof() ? Variant() : q.Fields(0).Value());
    descricao.SetValue(q.Eof() ? Variant() : q.Fields(1).Value());
}

// Brings the ICMS description up to date, then lets the tax type and the deferral of the code
// decide values and locks.
void TF_NotasEntradaDetalheItemNota::RegraIcms()
{
    const QString cst = Q().FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).AsString().trimmed();
    const Variant descricao = RetornaCampo(QStringLiteral("TORKA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                                           QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, cst);
    if (descricao.AsString().isEmpty())
        return;  // a code outside the register changes nothing
    // Compared first, so showing a record whose description is current does not write to the row.
    if (Q().FieldByName(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA")).AsString() != descricao.AsString())
        Q().FieldByName(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA")).SetValue(descricao);
    const AtributosIcms a = LeAtributosIcms(cst);
    ItemDescricao item = LeItemDescricao(Q());
    taxes::EstadoTela estado;
    RegraIcmsDescricao(item, a.tipo, a.diferimento, estado);
    // Outside Edit only the control states below take effect; the computed item is discarded.
    if (Q().State() == db::DataSetState::Edit)
        PoeItemDescricao(item, Q());
    AplicaEstado(estado, {{Controle::AliquotaIcms, tela->DBEditAliquotaIcms}, {Controle::ValorIcms, tela->DBEditValorIcms},
                          {Controle::IcmsDiferido, tela->DBEditIcmsDiferido}});
}

// Validity is judged by the description, not by the code. A code the register does not know yields
// an empty description and is refused; with an empty code the lookup is skipped and the
// description already in the row decides.
void TF_NotasEntradaDetalheItemNota::RegraIpi()
{
    const QString cst = Q().FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI")).AsString().trimmed();
    db::Field& descricao = Q().FieldByName(QStringLiteral("DESCRICAO_SITUACAO_IPI"));
    if (!cst.isEmpty()) {
        const Variant d = RetornaCampo(QStringLiteral("TORKA_FIS.SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("DESCRICAO"),
                                       QStringLiteral("CODIGO_SITUACAO_IPI"), {}, cst);
        if (descricao.AsString() != d.AsString())
            descricao.SetValue(d);
    }
    if (descricao.AsString().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Situação Tributária do IPI inválida!"), ui::MsgDlgType::Error, ui::mbOK);
        // The IPI page has to be in front before its edit can be visible and take the focus.
        tela->pcTributos->SetActivePage(tela->tsIpi);
        if (tela->DBEditCstIpi->isVisible())
            tela->DBEditCstIpi->setFocus();
        // Ends the method before any value is changed by the rules. FormShowItem catches the
        // resulting EAbort when the form is opening.
        Abort();
    }
    ItemDescricao item = LeItemDescricao(Q());
    taxes::EstadoTela estado;
    RegraIpiDescricao(item, TipoTributacaoIpi(cst), estado);
    if (Q().State() == db::DataSetState::Edit)
        PoeItemDescricao(item, Q());
    AplicaEstado(estado, {{Controle::AliquotaIpi, tela->DBEditAliquotaIpi}, {Controle::ValorIpi, tela->DBEditValorIpi}});
}

// One code governs both PIS and COFINS. Unlike the ICMS and IPI methods, this one corrects the
// descriptive fields only in Edit, so an opened record keeps what is stored.
void TF_NotasEntradaDetalheItemNota::RegraPisCofins()
{
    const bool edita = Q().State() == db::DataSetState::Edit;
    db::Field& cst = Q().FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"));
    const QString codigo = cst.AsString().trimmed();
    if (edita) {
        if (codigo.isEmpty()) {
            // Without a code the PIS and COFINS codes and their description go null together. A
            // code made only of spaces also lands here, since it was trimmed. Fields that are
            // already null are skipped to avoid a needless write.
            for (const char* c : {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "ST_PIS_COFINS"})
                if (!Q().FieldByName(QLatin1String(c)).IsNull())
                    Q().FieldByName(QLatin1String(c)).Clear();
        } else {
            const Variant d = RetornaCampo(QStringLiteral("TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"), QStringLiteral("DESCRICAO"),
                                           QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), QStringLiteral(" OPERACAO = 'E' "), codigo);
            if (Q().FieldByName(QStringLiteral("ST_PIS_COFINS")).AsString() != d.AsString())
                Q().FieldByName(QStringLiteral("ST_PIS_COFINS")).SetValue(d);
        }
    }
    ItemDescricao item = LeItemDescricao(Q());
    taxes::EstadoTela estado;
    RegraPisCofinsDescricao(item, TipoTributacaoPisCofins(codigo), estado);
    if (edita)
        PoeItemDescricao(item, Q());
    AplicaEstado(estado, {{Controle::AliquotaPis, tela->DBEditAliquotaPis}, {Controle::ValorPis, tela->DBEditValorPis},
                          {Controle::AliquotaCofins, tela->DBEditAliquotaCofins}, {Controle::ValorCofins, tela->DBEditValorCofins}});
}

// Last step before the row is posted; each Abort here cancels the post.
void TF_NotasEntradaDetalheItemNota::AntesDeGravar()
{
    if (const auto recusa = items::ValidaNcm(Q().FieldByName(QStringLiteral("NCM")).AsString())) {
        ui::MessageDlg(*recusa, ui::MsgDlgType::Error, ui::mbOK);
        Abort();
    }
    // The saved COFINS code always follows the PIS code: with PIS 50 and COFINS 70 the row is
    // posted with 50 in both. Doing it in BeforePost makes it part of the same post.
    db::Field& cofins = Q().FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"));
    if (cofins.AsString() != Q().FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")).AsString())
        cofins.SetValue(Q().FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")).Value());
    if (const char* recusa = ChecaIcmsDiferido(Q().FieldByName(QStringLiteral("ICMS_DIFERIDO")).AsFloat())) {
        ui::MessageBox(QString::fromUtf8(recusa), QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONERROR);
        Abort();
    }
}

} // namespace torka::purchasing::special_items

#include "moc_U_NotasEntradaDetalheItemNota.cpp"
