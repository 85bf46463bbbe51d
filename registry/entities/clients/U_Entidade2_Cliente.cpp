/*
 * Builds the client role editor, wires its events and carries it from opening to its modal result.
 * The constructor opens the client row through cliente.Abre and then attaches the network, the
 * profile rules and the tabs, which work from that same record. From then on
 * dsCliente.OnDataChange keeps the save button and the network in step with the row. Refusals from
 * the record, the edit exits and the close all end in recusa. The save button and the question at
 * closing both write through GravaCliente, and EditaCliente owns the form from creation to
 * deletion.
 */
#include "registry/entities/clients/U_Entidade2_Cliente.h"

#include "ui_U_Entidade2_Cliente.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/clients/AbasFilhasCliente.h"
#include "registry/entities/clients/details/AbaContabilidadeCliente.h"
#include "registry/entities/clients/details/AbaSuframaCliente.h"
#include "registry/entities/clients/details/AbasDetalhesCliente.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"

#include <QPalette>

namespace torka::registry {

// The order matters: callbacks and AfterOpen handlers come before cliente.Abre, reads of the row
// come after it, and the scan for display-only edits waits until the tabs exist. tela is a local,
// so handlers that outlive the constructor capture this or copied values, never tela itself.
TF_Entidade2_Cliente::TF_Entidade2_Cliente(QWidget* owner, TF_Entidade2_Detalhe& e)
    : TF_DetailGrid2(owner), entidade(e), cliente(e.cadastro)
{
    Ui_TF_Entidade2_Cliente tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Cliente"));
    SetCaption(QStringLiteral("Entidade Cliente"));
    PageControl1 = tela.PageControl1;
    dbeRegiaoVenda = tela.dbeRegiaoVenda;
    DBESITUACAO = tela.DBESITUACAO;
    dbeCNPJMatriz = tela.dbeCNPJMatriz;
    dbeCEP = tela.dbeCEP;
    panLimiteCredito = tela.panLimiteCredito;
    PNL_LimiteCredHidden = tela.PNL_LimiteCredHidden;
    B_SolicitarCredito = tela.B_SolicitarCredito;
    DBE_LimiteCliente = tela.DBE_LimiteCliente;
    edtRota = tela.edtRota;
    DBEditFormaAnaliseCredito = tela.DBEditFormaAnaliseCredito;
    b_formaAnaliseCredito = tela.b_formaAnaliseCredito;
    cbIncluirTelemarketing = tela.cbIncluirTelemarketing;
    cbConsumidorFinal = tela.cbConsumidorFinal;
    cxDBCB_HorarioRecebimento = tela.cxDBCB_HorarioRecebimento;
    tela.rgBandejado->Values = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    // The flags of the client row are numbers.
    for (ui::DBCheckBox* c : findChildren<ui::DBCheckBox*>()) {
        // Reaches only the check boxes that exist at this point; those the child, detail and
        // module tabs create later have to set their own values.
        c->ValueChecked = QStringLiteral("1");
        c->ValueUnchecked = QStringLiteral("0");
    }
    cliente.mostra = [this](const registry::Recusa& r) { recusa(r); };
    cliente.consultaSefaz = [this](const QString& cnpj, const QString& uf, double empresa, double codigo) {
        entidade.ConsultarDadosSefaz(cnpj, uf, empresa, codigo, TTipoConsulta::Consulta);
    };
    // Lets the record ask whether the entity itself is being edited or inserted, a state held by
    // another dataset than the client row.
    cliente.entidadeEmEdicao = [this] {
        return entidade.qryEntidade.State() == db::DataSetState::Edit ||
               entidade.qryEntidade.State() == db::DataSetState::Insert;
    };
    // No "Novo": the editor keeps the one client row of its entity.
    B_Novo->setVisible(false);
    B_Novo->setFixedWidth(0);
    PageControl1->setCurrentIndex(0);
    tela.dbgRede->SetReadOnly(true);
    tela.dbgRede->SetColumns({
        {QStringLiteral("CPF_CNPJ"), QStringLiteral("CNPJ"), true, 130},
        {QStringLiteral("NOME"), QStringLiteral("Razão Social"), true, 260},
        {QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), true, 180},
    });
    // Set before the row is opened so that the first open already runs it, as does each later one.
    qryCliente.AfterOpen = [this](db::Dataset&) { aplicaDocumento(false); };
    rede.qryMatriz.AfterOpen = [this](db::Dataset& d) {
        d.FieldByName(QStringLiteral("CGC_MATRIZ")).SetEditMask(configuracaoEntidade_.mascaraCnpj);
    };
    cliente.Abre();
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("dsCliente"), &dsCliente)
        .DataSource(QStringLiteral("dsMatriz"), &dsMatriz)
        .DataSource(QStringLiteral("dsFilial"), &dsFilial)
        .Apply();
    // Wraps a rule as an edit's exit handler: an empty result lets the exit go on, a refusal is
    // shown through recusa and the exit is then aborted. The rule is moved into the handler, so
    // whatever it captures must outlive this constructor.
    const auto saida = [this](ui::DBEdit* edicao, std::function<std::optional<registry::Recusa>()> regra) {
        edicao->OnExit = [this, regra = std::move(regra)](QObject*) {
            if (auto r = regra()) {
                recusa(*r);
                Abort();
            }
        };
    };
    saida(tela.edtTipoCliente, [this] { return perfil.SaidaTipoCliente(); });
    saida(tela.edtTipoAtendimento, [this] { return perfil.SaidaTipoAtendimento(); });
    // Each pair joins an edit to the field its rule checks, so leaving edtNivel runs
    // SaidaClassificacao("ID_CLIENTE_NIVEIS"). The field name is copied into the lambda because
    // the loop variable is gone when the exit runs; the pointer stays valid as it refers to a
    // literal.
    for (const auto& [edicao, campo] : {std::pair{tela.edtTamanho, "ID_CLIENTE_TAMANHO"}, {tela.edtMetragem, "ID_CLIENTE_METRAGEM"},
                                        {tela.edtFuncionarios, "ID_CLIENTE_FUNCIONARIOS"}, {tela.edtPublico, "ID_PUBLICO_VENDAS"},
                                        {tela.edtNivel, "ID_CLIENTE_NIVEIS"}})
        saida(edicao, [this, c = campo] { return perfil.SaidaClassificacao(c); });
    const auto numero = [this](const char* c) { return qryCliente.FieldByName(QLatin1String(c)).AsFloat(); };
    // The starting values come from the row just opened, so this has to stay after cliente.Abre
    // and before the user can leave an edit.
    perfil.vCodigoTipoClienteOld = numero("CODIGO_TIPO_CLIENTE");
    perfil.vIdTipoAtendimentoOld = numero("ID_TIPO_ATENDIMENTO");
    perfil.V_SequencialTipoCliente_OLD = numero("SEQUENCIAL_TIPO_CLIENTE");
    perfil.V_UtilizaTabelaPrecoPadrao = numero("UTILIZA_TABELA_PRECO_PADRAO") == 1;
    // Updates the client's price table first and then reopens the list, so that the tab shows the
    // result. filhas is assigned further down, so this callback must not run before the
    // constructor gets there.
    perfil.atualizaTabelaPreco = [this](double codigo, double sequencial) {
        cliente.AtualizaTabelaPrecoTipoCliente(codigo, sequencial);
        filhas->regras.tabelasPreco.lista.Abre(codigo);
    };
    // Remembered before the first read, so that a later data change carrying the same CNPJ does
    // not query the network again.
    matrizLida_ = qryCliente.FieldByName(QStringLiteral("CGC_MATRIZ")).AsString();
    rede.Atualiza(matrizLida_);
    dbeRegiaoVenda->OnExit = [this](QObject* s) { dbeRegiaoVendaExit(s); };
    DBESITUACAO->OnExit = [this](QObject* s) { DBESITUACAOExit(s); };
    dbeCEP->OnExit = [this](QObject* s) { dbeCEPExit(s); };
    B_SolicitarCredito->SetHint(QStringLiteral("Criar Solicitação de Crédito"));
    // "Cadastrar Tipo de Tabela", beside the price-table type.
    B_TiposTabela = tela.b_cad_tipo_tabela;
    B_TiposTabela->SetHint(QStringLiteral("Cadastrar Tipo de Tabela"));
    B_SolicitarCredito->setVisible(static_cast<bool>(EditoresComerciais.solicitaCredito));
    B_TiposTabela->setVisible(static_cast<bool>(EditoresComerciais.tiposTabela));
    B_SolicitarCredito->OnClick = [this](QObject*) {
        // Tested again at the click, since calling an empty std::function would throw.
        if (EditoresComerciais.solicitaCredito)
            EditoresComerciais.solicitaCredito(this, qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat());
    };
    B_TiposTabela->OnClick = [this](QObject*) {
        if (EditoresComerciais.tiposTabela)
            EditoresComerciais.tiposTabela(this);
    };
    // The child tabs receive the form's own save as a callback, so a save they ask for takes the
    // same path as the others.
    filhas = std::make_unique<AbasFilhasCliente>(*this, PageControl1, cliente, [this] { return GravaCliente(); });
    filhas->Abre();
    detalhes = std::make_unique<AbasDetalhesCliente>(PageControl1, cliente);
    detalhes->Abre();
    // Called once filhas and detalhes exist, so a module can build on them. F_Entidade2_Cliente is
    // assigned only after this constructor returns, so the module must use the reference it is
    // given; icmsSt is not created yet either.
    if (EditoresComerciais.montaAbas)
        EditoresComerciais.montaAbas(*this);
    icmsSt = std::make_unique<AntecipacaoIcmsSt>(cliente, tela.DBCkB_Calcula_Icmsst_Antecipado, tela.RdG_MotivoAntecipacaoICMSST);
    ligaPesquisas(tela);
    // A new analytic account is listed among the per-company accounts.
    detalhes->contabilidade->contasAlteradas = [this] {
        filhas->regras.contasEmpresa.lista.Abre(qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat());
    };
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    OnCreate = nullptr;
    OnShow = [this](QObject* s) { FormShow(s); };
    OnCloseQuery = [this](QObject* s, bool& podeFechar) { FormCloseQuery(s, podeFechar); };
    OnClose = [this](QObject* s, ui::CloseAction& acao) { FormClose(s, acao); };
    // The descriptions shown beside the codes, the network's head office and the limit in force
    // are shown, never typed, also once the show enables the form.
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>()) {
        const QString nome = e->objectName();
        // The name decides: "Descricao" anywhere in it, the prefix "dbt", or one of three exact
        // names. The match is case-sensitive, so an edit named with "descricao" would stay
        // editable. Renaming a control can therefore change whether it accepts typing.
        const bool soMostra = nome.contains(QLatin1String("Descricao")) || nome.startsWith(QLatin1String("dbt")) ||
                              nome == u"dbeLimiteCredito" || nome == u"edtCanalVendas" || nome == u"dbePontoReferenciaCobranca";
        if (soMostra) {
            e->SetReadOnly(true);
            // Held as a QPointer, which turns null if the edit is destroyed, so test each entry
            // before using it.
            somenteLeitura_.emplace_back(e);
        }
    }
    // Runs at every change of the row, so the network is read again only when the CNPJ differs
    // from matrizLida_ or qryMatriz is closed. Going from one head office to another costs one
    // read, and further edits to other fields cost none.
    dsCliente.OnDataChange = [this](db::DataSource&, db::Field*) {
        B_Grava->setEnabled(cliente.EmEdicao());
        const QString matriz = qryCliente.FieldByName(QStringLiteral("CGC_MATRIZ")).AsString();
        if (!rede.qryMatriz.Active() || matriz != matrizLida_) {
            matrizLida_ = matriz;
            rede.Atualiza(matriz);
        }
    };
}

TF_Entidade2_Cliente::~TF_Entidade2_Cliente()
{
    // Clears the global only while it still points here, so destroying one editor cannot wipe the
    // pointer to another.
    if (F_Entidade2_Cliente == this)
        F_Entidade2_Cliente = nullptr;
}

void TF_Entidade2_Cliente::recusa(const registry::Recusa& r)
{
    MostraRecusa(r);
    // A refusal without a field has nothing to focus, so the message is all the user gets.
    if (r.campo.isEmpty())
        return;
    // Looks for the first enabled edit bound to the refused field, ignoring case. Disabled ones
    // are passed over because they cannot take the focus; if none is left, the page and focus stay
    // as they were.
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>())
        if (e->property("dataField").toString().compare(r.campo, Qt::CaseInsensitive) == 0 && e->isEnabled()) {
            // Climbs through all the parents and brings up the tab holding the edit before
            // focusing it, as an edit on a hidden page would not be seen.
            for (QWidget* p = e->parentWidget(); p; p = p->parentWidget())
                if (auto* aba = qobject_cast<ui::TabSheet*>(p))
                    PageControl1->setCurrentWidget(aba);
            e->setFocus();
            return;
        }
}

bool TF_Entidade2_Cliente::PodeAlterarRegiao()
{
    db::Query q(QStringLiteral("Data_Base"));
    // MAX without GROUP BY returns one row even when no employee has this user name, and NVL turns
    // its null into 0, so Fields(0) can be read without an IsEmpty test. With several matches the
    // highest flag counts.
    q.SQL().SetText(QStringLiteral("SELECT NVL(MAX(ALTERAR_REGIAO_VENDA), 0) FROM TORKA_RH.FUNCIONARIO WHERE "
                                   "UPPER(USERNAME) = :USUARIO"));
    q.ParamByName(QStringLiteral("USUARIO")).SetAsString(RetornaUsuario().trimmed().toUpper());
    q.Open();
    // Without the right, for example a flag of 0, the region stays open only while the client row
    // is being inserted.
    const bool pode = q.Fields(0).AsInteger() == 1 || qryCliente.State() == db::DataSetState::Insert;
    dbeRegiaoVenda->setEnabled(pode);
    if (auto* b = findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaRegiao")))
        b->setEnabled(pode);
    return pode;
}

void TF_Entidade2_Cliente::HabilitaSituacao(int idEntidade)
{
    db::Query q(QStringLiteral("Data_Base"));
    // A row comes back only when the entity has both the relationship whose type code is 1 and a
    // client row; if either is lacking, the situation can still be chosen.
    q.SQL().SetText(QStringLiteral(
        "SELECT 1 FROM TORKA_VEN.RELACIONAMENTO_ENTIDADE R JOIN TORKA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = "
        "R.ID_TIPO_ENTIDADE JOIN TORKA_FIN.CLIENTE C ON C.ID_ENTIDADE = R.ID_ENTIDADE WHERE T.CODIGO_TIPO_ENTIDADE = 1 "
        "AND R.ID_ENTIDADE = :ID_ENTIDADE"));
    q.ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsInteger(idEntidade);
    q.Open();
    // Given only when the client is first registered: otherwise shown in the button face.
    DBESITUACAO->setEnabled(q.IsEmpty());
    DBESITUACAO->SetColor(palette().color(q.IsEmpty() ? QPalette::Base : QPalette::Button));
    if (auto* b = findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaSituacao")))
        b->setEnabled(q.IsEmpty());
}

void TF_Entidade2_Cliente::dbeRegiaoVendaExit(QObject*)
{
    // The description is written into the row itself, which needs the row in edit or insert;
    // merely passing through the edit must not touch it.
    if (!cliente.EmEdicao())
        return;
    qryCliente.FieldByName(QStringLiteral("DESCRICAO_REGIAO"))
        .SetValue(RetornaCampo(QStringLiteral("TORKA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                               QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), {},
                               qryCliente.FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).Value()));
}

void TF_Entidade2_Cliente::DBESITUACAOExit(QObject*)
{
    if (!cliente.EmEdicao())
        return;
    qryCliente.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))
        .SetValue(RetornaCampo(QStringLiteral("TORKA_FIN.SITUACAO_CLIENTE"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("CODIGO_SITUACAO"), {},
                               qryCliente.FieldByName(QStringLiteral("CODIGO_SITUACAO")).Value()));
}

bool TF_Entidade2_Cliente::GravaCliente() { return cliente.GravaCliente(); }

void TF_Entidade2_Cliente::B_GravaClick(QObject*)
{
    // Compares the limit as text with the value kept earlier, before the save can refresh the
    // edit: "1000" kept and "1500" shown gives true. A mere difference in formatting counts as a
    // change too.
    FSolicitouAlteracaoCredito = DBE_LimiteCliente->text() != FGuardaValorCredito;
    // A price-table row still being typed belongs to another dataset than the client row, so it is
    // posted here first. Post is called only in edit or insert, the states that have something to
    // post.
    if (db::Query& tabelas = filhas->regras.tabelasPreco.lista.q;
        tabelas.State() == db::DataSetState::Edit || tabelas.State() == db::DataSetState::Insert)
        tabelas.Post();
    // With the postal-code service the billing code must be registered before anything else.
    if (cliente.configuracao.utilizaWebserviceCep &&
        !cliente.ValidaCEP(qryCliente.FieldByName(QStringLiteral("CEP_COBRANCA")).AsString())) {
        // Finds the page of PageControl1 that contains the edit: indexOf gives -1 for every parent
        // that is not one of its pages.
        for (QWidget* p = dbeCEP->parentWidget(); p; p = p->parentWidget())
            if (PageControl1->indexOf(p) >= 0)
                PageControl1->setCurrentWidget(p);
        dbeCEP->setFocus();
        return;
    }
    // The head-office check comes first and stops the save when it fails. Either failure returns
    // without a modal result, so the form stays open for correction.
    if (!cliente.ValidaCNPJMatriz() || !GravaCliente())
        return;
    // The request is made only after the client was saved, and before the modal result starts the
    // close.
    if (FSolicitouAlteracaoCredito)
        InsereLimiteCredito(qryCliente);
    SetModalResult(ui::mrOk);
}

void TF_Entidade2_Cliente::B_SairClick(QObject*) { SetModalResult(ui::mrCancel); }

void TF_Entidade2_Cliente::FormCloseQuery(QObject*, bool& podeFechar)
{
    podeFechar = true;
    // After a successful save by the button the result is mrOk and the question is skipped;
    // leaving by any other way with a pending change asks first.
    if (cliente.EmEdicao() && ModalResult() != ui::mrOk)
        podeFechar = perguntaAoFechar();
    if (!podeFechar)
        return;
    // Checked after the question whatever the answer, so even a saved or unchanged client keeps
    // the form open while something required is lacking.
    if (auto falta = cliente.FaltaParaFechar()) {
        recusa(*falta);
        podeFechar = false;
    }
}

bool TF_Entidade2_Cliente::perguntaAoFechar()
{
    bool podeFechar = true;
    switch (ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                                        ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
    case ui::mrYes:
        // A refused save returns false, which keeps the form open with the data as typed.
        podeFechar = GravaCliente();
        break;
    case ui::mrNo:
        // Cancel drops the edit in progress, then CancelUpdates drops the changes already posted
        // to the cache but not yet applied.
        qryCliente.Cancel();
        qryCliente.CancelUpdates();
        break;
    default:
        podeFechar = false;
    }
    return podeFechar;
}

// The form has no owner, so it is deleted here on both paths, and its destructor resets the
// global. PapelEditado follows a cancelled edit as well as a saved one, but not an exception,
// which is raised again first.
int EditaCliente(TF_Entidade2_Detalhe& entidade)
{
    F_Entidade2_Cliente = new TF_Entidade2_Cliente(nullptr, entidade);
    int resultado = ui::mrCancel;
    try {
        resultado = F_Entidade2_Cliente->ShowModal();
    } catch (...) {
        delete F_Entidade2_Cliente;
        throw;
    }
    delete F_Entidade2_Cliente;
    entidade.PapelEditado();
    return resultado;
}

void RegistraEditorCliente()
{
    // The lambda names the global, so the pointer is read each time the role is opened, not at
    // registration.
    RegistraEditorPapel(Papel::Cliente, [](TF_Entidade2_Detalhe& e) { MostraEditorPapel(F_Entidade2_Cliente, e); });
}

} // namespace torka::registry

#include "moc_U_Entidade2_Cliente.cpp"
