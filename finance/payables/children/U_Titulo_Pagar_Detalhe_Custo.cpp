#include "finance/payables/children/U_Titulo_Pagar_Detalhe_Custo.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "finance/payables/children/ConsultaSql.h"
#include "finance/payables/children/DistribuicaoCusto.h"
#include "finance/payables/children/PesquisasCusto.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "ui_U_Titulo_Pagar_Detalhe_Custo.h"

namespace torka::payables {

namespace {

// The budget items the line may name, as the search lists them: active, financial, of an
// expense or non-operating group; in the unified chart numbered as a last-level ledger account
// of the company or its head company, otherwise linked to one of the user's objects there.
const char* const kEmpenhoUnificado =
    "SELECT 1 FROM TORKA_GER.EMPENHO E, TORKA_GER.GRUPO_EMPENHO G, TORKA_FIS.CONTA_CONTABIL C\n"
    "WHERE E.CODIGO_EMPENHO = :codigo_empenho AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
    "  AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I') AND C.CONTA = E.CODIGO_EMPENHO\n"
    "  AND (C.CODIGO_EMPRESA = :codigo_empresa OR C.CODIGO_EMPRESA IN\n"
    "       (SELECT F.CODIGO_EMPRESA FROM TORKA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))\n"
    "  AND TORKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0";
const char* const kEmpenhoClassico =
    "SELECT 1 FROM TORKA_GER.EMPENHO E, TORKA_GER.GRUPO_EMPENHO G, TORKA_GER.EMPENHO_CONTA EC\n"
    "WHERE E.CODIGO_EMPENHO = :codigo_empenho AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
    "  AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('D', 'I')\n"
    "  AND EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :codigo_empresa\n"
    "  AND EC.CODIGO_OBJETO_CUSTO IN (SELECT OCF.CODIGO_OBJETO_CUSTO FROM TORKA_GER.OBJETO_CUSTO_FUNCIONARIO OCF,\n"
    "       TORKA_RH.FUNCIONARIO FU WHERE FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND FU.USERNAME = USER)";
const char* const kObjetoDoUsuario =
    "SELECT 1 FROM TORKA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :objeto_custo AND O.ATIVO = 1\n"
    "  AND O.CODIGO_OBJETO_CUSTO IN (SELECT OCF.CODIGO_OBJETO_CUSTO FROM TORKA_GER.OBJETO_CUSTO_FUNCIONARIO OCF,\n"
    "       TORKA_RH.FUNCIONARIO FU WHERE FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND FU.USERNAME = USER)";

} // namespace

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(QWidget* owner, DistribuicaoCusto& custos)
    : TF_DetailGrid2(owner), tela(std::make_unique<Ui::TF_Titulo_Pagar_Detalhe_Custo>()), custos_(custos)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    SetCaption(QStringLiteral("Distribuição Financeira"));
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Custo_Titulo_Pagar"), &custos_.DS_Custo_Titulo_Pagar)
        .DataSource(QStringLiteral("DS_Total_Custo"), &custos_.DS_Total_Custo)
        .Apply();
    FirstTabField = tela->DBEdit1;
    for (QLabel* l : {static_cast<QLabel*>(tela->DBText13), static_cast<QLabel*>(tela->DBText12), static_cast<QLabel*>(tela->DBText2),
                      static_cast<QLabel*>(tela->DBText1), static_cast<QLabel*>(tela->L_Conta_Contabil),
                      static_cast<QLabel*>(tela->DBText4)})
        l->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    tela->DBEdit3->OnExit = [this](QObject*) { DBEdit3Exit(); };
    tela->DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    tela->DBEdit4->OnExit = [this](QObject*) { DBEdit4Exit(); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClickCusto(s); };
    ExecutaPesquisa = [this](const forms::PedidoPesquisa& pedido) {
        forms::TF_PesquisaGlobal2 dialogo(this);
        return dialogo.Open(pedido);
    };
    tela->b_empenho->OnClick = [this](QObject*) { b_empenhoClick(); };
    tela->b_objeto->OnClick = [this](QObject*) { b_objetoClick(); };
    tela->btn_historico->OnClick = [this](QObject*) { btn_historicoClick(); };
    auto f3 = [](ui::Edit* campo, ui::SpeedButton* botao) {
        campo->OnKeyDown = [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled())
                botao->Click();
        };
    };
    f3(tela->DBEdit3, tela->b_empenho);
    f3(tela->DBEdit2, tela->b_objeto);
    f3(tela->DBEdit4, tela->btn_historico);
    OnShow = [this](QObject* s) { FormShowCusto(s); };
    auto baseClose = OnClose;
    OnClose = [this, baseClose](QObject* s, ui::CloseAction& a) {
        if (utiliza_devolucao == 1)
            FechaNaDevolucao();
        else if (baseClose)
            baseClose(s, a);
        custos_.ReabreTotais();
    };
}

TF_Titulo_Pagar_Detalhe_Custo::~TF_Titulo_Pagar_Detalhe_Custo() = default;

db::Query& TF_Titulo_Pagar_Detalhe_Custo::Linha() const { return custos_.Q_Custo_Titulo_Pagar; }

int TF_Titulo_Pagar_Detalhe_Custo::Empresa() const
{
    return ValorSql(QStringLiteral("SELECT CODIGO_EMPRESA FROM TORKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                    {{"T", Linha().FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}})
        .AsInteger();
}

void TF_Titulo_Pagar_Detalhe_Custo::TravaObjeto(bool trava)
{
    tela->b_objeto->setEnabled(!trava);
    tela->DBEdit2->SetReadOnly(trava);
}

void TF_Titulo_Pagar_Detalhe_Custo::FormShowCusto(QObject* sender)
{
    FirstTabField = tela->DBEdit1;
    forms::TF_DetailGrid2::FormShow(sender);
    B_Grava->setEnabled(true);
    Grava1->SetEnabled(true);
    B_Novo->setEnabled(utiliza_devolucao != 1);
    Novo1->SetEnabled(utiliza_devolucao != 1);
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).AsInteger();
    const bool origemNota = Linha().FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("A");
    for (QWidget* w : {static_cast<QWidget*>(tela->DBEdit3), static_cast<QWidget*>(tela->b_empenho),
                       static_cast<QWidget*>(tela->DBEdit2), static_cast<QWidget*>(tela->b_objeto)})
        w->setEnabled(!origemNota);
    if (Linha().State() == db::DataSetState::Insert)
        tela->L_Conta_Contabil->clear();
    else
        DBEdit2Exit();
    if (Linha().State() == db::DataSetState::Edit && plano_contas_unificado == 1)
        verifica_conta_contabil(Linha().FieldValues(QStringLiteral("CODIGO_EMPENHO")));
    tela->Label3->setText(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    tela->L_Conta_Contabil->setVisible(plano_contas_unificado != 1);
    tela->Panelhistorico->setVisible(
        ValorSql(QStringLiteral("SELECT /*PRG #6101*/ VALOR_N FROM TORKA_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$_visualiza_historico_titulo_pagar'"))
            .AsInteger() == 1);
    if (v_nota_entrada_fechado == 1) {
        for (QWidget* w : tela->GroupBox1->findChildren<QWidget*>())
            w->setEnabled(false);
        tela->DBEdit1->setEnabled(false);
        for (ui::SpeedButton* b : {B_Novo, B_Grava})
            b->setEnabled(false);
        Novo1->SetEnabled(false);
        Grava1->SetEnabled(false);
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const Variant& codigo_empenho)
{
    Q_ContaContabil = ContaDoEmpenho(codigo_empenho, Empresa());
    db::Query& l = Linha();
    if (l.State() != db::DataSetState::Edit && l.State() != db::DataSetState::Insert)
        l.Edit();
    if (Q_ContaContabil.possuiCentroCusto == 1 && Q_ContaContabil.possuiObjetoCusto == 1) {
        l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).SetValue(Q_ContaContabil.objetoUnico);
        l.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).SetAsString(Q_ContaContabil.descricaoObjetoUnico);
        TravaObjeto(true);
    } else if (Q_ContaContabil.possuiCentroCusto != 0) {
        if (l.FieldByName(QStringLiteral("ORIGEM")).AsString() != QLatin1String("A"))
            TravaObjeto(false);
    } else {
        l.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).Clear();
        l.FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).Clear();
        TravaObjeto(true);
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit()
{
    if (!tela->DBEdit3->isEnabled() || tela->DBEdit3->Text().trimmed().isEmpty())
        return;
    const Variant empenho = Linha().FieldValues(QStringLiteral("CODIGO_EMPENHO"));
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(empenho);
    const bool existe = ExisteSql(QLatin1String(plano_contas_unificado == 1 ? kEmpenhoUnificado : kEmpenhoClassico),
                                  {{"codigo_empenho", empenho}, {"codigo_empresa", Empresa()}});
    if (!existe) {
        ui::MessageDlg(plano_contas_unificado == 1
                           ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada "
                                            "como visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!")
                           : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não "
                                            "estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"),
                       ui::MsgDlgType::Warning, ui::mbOK);
        tela->DBEdit3->setFocus();
        Abort();
    }
    Linha().FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))
        .SetValue(ValorSql(QStringLiteral("SELECT '(' || TRIM(TO_CHAR(CODIGO_EMPENHO)) || ') ' || TRIM(DESCRICAO) FROM TORKA_GER.EMPENHO "
                                          "WHERE CODIGO_EMPENHO = :E"),
                           {{"E", empenho}}));
}

void TF_Titulo_Pagar_Detalhe_Custo::MostraContaContabil()
{
    const Variant conta = ValorSql(QStringLiteral("SELECT C.CONTA || ' - ' || C.DESCRICAO FROM TORKA_FIS.CONTA_CONTABIL C "
                                                  "WHERE C.CONTA = TORKA_FIN.PROCURA_CONTA_EMPENHO(:E, :EMPRESA, :O)"),
                                   {{"E", Linha().FieldValues(QStringLiteral("CODIGO_EMPENHO"))},
                                    {"EMPRESA", Empresa()},
                                    {"O", Linha().FieldValues(QStringLiteral("CODIGO_OBJETO_CUSTO"))}});
    tela->L_Conta_Contabil->setText(conta.AsString());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit()
{
    const Variant objeto = Linha().FieldValues(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    const Variant empenho = Linha().FieldValues(QStringLiteral("CODIGO_EMPENHO"));
    if (!tela->DBEdit2->isEnabled() || tela->DBEdit2->ReadOnly()) {
        const bool ligado = !objeto.isNull() &&
                            ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_GER.EMPENHO_CONTA EC, TORKA_GER.OBJETO_CUSTO O "
                                                     "WHERE O.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO AND EC.CODIGO_EMPENHO = :E "
                                                     "AND EC.CODIGO_EMPRESA = :EMPRESA AND EC.CODIGO_OBJETO_CUSTO = :O"),
                                      {{"E", empenho}, {"EMPRESA", Empresa()}, {"O", objeto}});
        if (ligado)
            MostraContaContabil();
        else
            tela->L_Conta_Contabil->clear();
        return;
    }
    if (tela->DBEdit2->Text().trimmed().isEmpty())
        return;
    bool permitido = false;
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(empenho);
        permitido = ExisteSql(QLatin1String(kObjetoDoUsuario), {{"objeto_custo", objeto}}) &&
                    (Q_ContaContabil.possuiObjetoCusto <= 1 ||
                     ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO WHERE CODIGO_CONTA_CONTABIL = :Codigo_Conta "
                                              "AND CODIGO_OBJETO_CUSTO = :objeto_custo"),
                               {{"Codigo_Conta", Q_ContaContabil.codigoContaContabil}, {"objeto_custo", objeto}}));
    } else {
        permitido = ExisteSql(QLatin1String(kObjetoDoUsuario), {{"objeto_custo", objeto}}) &&
                    ExisteSql(QStringLiteral("SELECT 1 FROM TORKA_GER.EMPENHO_CONTA WHERE CODIGO_EMPENHO = :codigo_empenho "
                                             "AND CODIGO_EMPRESA = :codigo_empresa AND CODIGO_OBJETO_CUSTO = :objeto_custo"),
                              {{"codigo_empenho", empenho}, {"codigo_empresa", Empresa()}, {"objeto_custo", objeto}});
    }
    if (!permitido) {
        ui::MessageDlg(plano_contas_unificado == 1
                           ? QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode "
                                            "não estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro de Conta Contábil!")
                           : QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode "
                                            "não estar ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!"),
                       ui::MsgDlgType::Warning, ui::mbOK);
        tela->DBEdit2->setFocus();
        Abort();
    }
    Linha().FieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO"))
        .SetValue(ValorSql(QStringLiteral("SELECT DESCRICAO FROM TORKA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :O"), {{"O", objeto}}));
    MostraContaContabil();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit()
{
    Linha().FieldByName(QStringLiteral("DESCRICAO_HISTORICO"))
        .SetValue(ValorSql(QStringLiteral("SELECT DESCRICAO FROM TORKA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :C"),
                           {{"C", Linha().FieldValues(QStringLiteral("CODIGO_HISTORICO"))}}));
}

void TF_Titulo_Pagar_Detalhe_Custo::EscreveNaLinha(const char* coluna, const Variant& valor)
{
    db::Query& l = Linha();
    if (l.State() != db::DataSetState::Edit && l.State() != db::DataSetState::Insert)
        l.Edit();
    l.FieldByName(QLatin1String(coluna)).SetValue(valor);
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick()
{
    tela->DBEdit3->setFocus();
    const Variant escolhido = ExecutaPesquisa(PesquisaEmpenhos(plano_contas_unificado == 1, Empresa()));
    if (escolhido.isNull())
        return;
    EscreveNaLinha("CODIGO_EMPENHO", escolhido);
    DBEdit3Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick()
{
    tela->DBEdit2->setFocus();
    const Variant empenho = Linha().FieldValues(QStringLiteral("CODIGO_EMPENHO"));
    Variant contaDosObjetos;
    if (plano_contas_unificado == 1) {
        verifica_conta_contabil(empenho);
        if (Q_ContaContabil.possuiObjetoCusto > 1)
            contaDosObjetos = Q_ContaContabil.codigoContaContabil;
    }
    const Variant escolhido = ExecutaPesquisa(PesquisaObjetos(plano_contas_unificado == 1, Empresa(), empenho, contaDosObjetos));
    if (escolhido.isNull())
        return;
    EscreveNaLinha("CODIGO_OBJETO_CUSTO", escolhido);
    DBEdit2Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick()
{
    tela->DBEdit4->setFocus();
    const Variant escolhido = ExecutaPesquisa(PesquisaHistoricos());
    if (escolhido.isNull())
        return;
    EscreveNaLinha("CODIGO_HISTORICO", escolhido);
    EscreveNaLinha("ID_HISTORICO", ValorSql(QStringLiteral("SELECT ID_HISTORICO FROM TORKA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :C"),
                                            {{"C", escolhido}}));
    DBEdit4Exit();
}

void TF_Titulo_Pagar_Detalhe_Custo::FechaNaDevolucao()
{
    // The payable of a return keeps its lines among the dataset's cached updates until they
    // are applied: Yes posts and applies them, No leaves the line as it stands.
    db::Query& linha = Linha();
    const bool editando = linha.State() == db::DataSetState::Edit || linha.State() == db::DataSetState::Insert;
    if (!linha.UpdatesPending() && !(editando && RegistroAlterado(&linha)))
        return;
    if (ui::MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    GravaNaDevolucao();
}

void TF_Titulo_Pagar_Detalhe_Custo::GravaNaDevolucao()
{
    db::Query& linha = Linha();
    if (linha.State() == db::DataSetState::Edit || linha.State() == db::DataSetState::Insert)
        linha.Post();
    try {
        linha.ApplyUpdates();
        linha.CommitUpdates();
    } catch (...) {
        linha.Edit();
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClickCusto(QObject* sender)
{
    if (tela->DBEdit3->Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Cadastre um empenho válido!"), ui::MsgDlgType::Information, ui::mbOK);
        tela->DBEdit3->setFocus();
        return;
    }
    if (utiliza_devolucao == 1) {
        GravaNaDevolucao();
        Close();
        return;
    }
    B_GravaClick(sender);
}

} // namespace torka::payables

#include "moc_U_Titulo_Pagar_Detalhe_Custo.cpp"
