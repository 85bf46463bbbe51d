#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "registry/entities/MenuGrade.h"

#include "ui_U_Entidade2_Fornecedor.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Telas.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataAware.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/U_Entidade2.h"
#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/suppliers/CadastroFornecedor.h"
#include "registry/entities/suppliers/DadosPagamentoTela.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_ContasBancarias.h"

#include <QAbstractButton>
#include <QPainter>
#include <QTableView>

namespace torka::registry {

TF_Entidade2_Fornecedor::TF_Entidade2_Fornecedor(QWidget* owner, TF_Entidade2_Detalhe& entidade)
    : TF_DetailGrid2(owner), fornecedor(entidade.cadastro), bloqueio(entidade.cadastro), anotacoes(entidade.cadastro),
      fornecimento(entidade.cadastro), contasContabeis(entidade.cadastro),
      contaAnalitica(entidade.cadastro, fornecedor), contas(entidade.cadastro), entidade_(entidade)
{
    Ui_TF_Entidade2_Fornecedor tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor"));
    SetCaption(QStringLiteral("Fornecedor"));
    rdgFormaLancamento = tela.rdgFormaLancamento;
    rdgFormaLancamento->Values = {QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("P")};
    rdgTipoChavePix = tela.rdgTipoChavePix;
    rdgTipoChavePix->Values = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                               QStringLiteral("05")};
    rdgTipoConta = tela.rdgTipoConta;
    rdgTipoConta->Values = {QStringLiteral("1"), QStringLiteral("2")};
    B_Novo->setVisible(false);
    B_Novo->setFixedWidth(0);
    fornecedor.Abre();
    contas.Abre();
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("dsEntidade"), &entidade.dsEntidade)
        .DataSource(QStringLiteral("dsFornecedor"), &fornecedor.dsFornecedor)
        .DataSource(QStringLiteral("DS_ContaCorrenteEntidade"), &contas.DS_ContaCorrenteEntidade)
        .DataSource(QStringLiteral("dsBloqueio"), &bloqueio.dsBloqueio)
        .DataSource(QStringLiteral("dsOcorrencia"), &anotacoes.dsOcorrencia)
        .DataSource(QStringLiteral("dsArmazem"), &anotacoes.dsArmazem)
        .DataSource(QStringLiteral("dsNotificacoes"), &anotacoes.dsNotificacoes)
        .DataSource(QStringLiteral("dsGrupoFornecedor"), &fornecimento.dsGrupoFornecedor)
        .DataSource(QStringLiteral("dsFornecimento"), &fornecimento.dsFornecimento)
        .DataSource(QStringLiteral("DS_ParametroConta"), &contasContabeis.DS_ParametroConta)
        .DataSource(QStringLiteral("dsContaCategoria"), &contasContabeis.dsContaCategoria)
        .Apply();
    tela.DBGrid7->SetReadOnly(true);
    tela.DBGrid7->SetColumns({
        {QStringLiteral("SEQUENCIAL_HISTORICO_BLOQUEIO"), {}, false, 0},
        {QStringLiteral("DATA"), QStringLiteral("Data"), true, 90},
        {QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), true, 330},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo"), true, 100},
        {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), true, 100},
    });
    bloqueio.Abre(codigoFornecedor());
    anotacoes.Abre(codigoFornecedor());
    ligaAnotacoes();
    fornecimento.Abre(codigoFornecedor());
    ligaFornecimento();
    ligaAbas();
    ligaContabilidade();
    ligaMenus();
    b_bloquear = ToolBar1->AddButton(QStringLiteral("b_bloquear"), bloqueio.Legenda(), {}, 130);
    b_bloquear->OnClick = [this](QObject* s) { b_bloquearClick(s); };
    tela.SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    tela.SpeedButton6->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
    tela.SpeedButton7->OnClick = [this](QObject* s) { SpeedButton7Click(s); };
    fornecedor.dsFornecedor.OnStateChange = [this](db::DataSource&) {
        B_Grava->setEnabled(!somenteLeitura_ && fornecedor.Pendente());
    };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    rdgFormaLancamento->OnClick = [this](QObject*) {
        // A payment form other than PIX drops the key type chosen before.
        if (fornecedor.Pendente() && rdgFormaLancamento->ItemIndex() != 2
            && !qryFornecedor.FieldByName(QStringLiteral("TIPO_CHAVE")).IsNull())
            qryFornecedor.FieldByName(QStringLiteral("TIPO_CHAVE")).Clear();
        HabilitaDadosPagamento();
    };
    rdgTipoChavePix->OnClick = [this](QObject*) {
        rdgTipoChavePixPropertiesChange();
        HabilitaDadosPagamento();
    };
    memChavePix = tela.memChavePix;
    new TeclasChavePix(
        memChavePix, [this] { return modalidades::TipoChaveDoIndice(rdgTipoChavePix->ItemIndex()); }, true);
    memChavePix->OnExit = [this](QObject*) {
        if (!memChavePixExit())
            Abort();
    };
    tela.sbPesquisaBanco->OnClick = [this](QObject* s) { sbPesquisaBancoClick(s); };
    tela.dbeBanco->OnExit = [this](QObject*) { dbeBancoExit(); };
    tela.dbeBanco->OnKeyDown = [b = tela.sbPesquisaBanco](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b->isEnabled())
            b->Click();
    };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnCloseQuery = [this](QObject*, bool& podeFechar) { podeFechar = confirmaAoFechar(); };
}

void TF_Entidade2_Fornecedor::ligaMenus()
{
    MenuDaGrade(*this, "DBGrid4", "SpeedButton4", "SpeedButton6", "SpeedButton7");
    // An inactive account is drawn in italics, in the menu bar's colour on the dark shadow.
    if (auto* grade = findChild<ui::DBGrid*>(QStringLiteral("DBGrid4")))
        grade->OnDrawColumnCell = [this, grade](QObject*, ui::DrawCellArgs& a) {
            db::Query& q = contas.Q_ContaCorrenteEntidade;
            const int linha = grade->Model()->DatasetRow(a.Row);
            const bool inativa = linha >= 0 && linha < q.FetchedCount() &&
                                 q.RowValue(linha, q.FieldByName(QStringLiteral("ATIVA")).Index()).AsInteger() != 1;
            if (!inativa) {
                a.Handled = false;
                return;
            }
            QFont fonte = a.Painter->font();
            fonte.setItalic(true);
            a.Painter->setFont(fonte);
            a.Painter->fillRect(a.Rect, grade->palette().shadow());
            a.Painter->setPen(grade->palette().color(QPalette::Window));
            a.Painter->drawText(a.Rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, a.Text);
        };
    MenuDaGrade(*this, "DBGrid3", "SpeedButton2", nullptr, "SpeedButton3");
    MenuDaGrade(*this, "dbeContabilidade",
                {{"Adiciona1", "Adiciona", kAtalhoAdiciona, "sbInsCtaCateg"}, {"Exclui1", "Exclui", kAtalhoExclui, "sbDelCtaCateg"}});
    MenuDaGrade(*this, "dbgGrupoFornecedor",
                {{"Adiciona1", "&Adiciona", kAtalhoAdiciona, "sbInsGrupoFornecedor"},
                 {"Modifica1", "&Modifica", kAtalhoModifica, "sbEditGrupoFornecedor"},
                 {"Exclui1", "&Exclui", kAtalhoExclui, "sbDelGrupoFornecedor"},
                 {"AdicionaTodos1", "Adiciona Todos", {}, "sbAdicionaTodosGrupoFornecedor"}});
    MenuDaGrade(*this, "DBGrid5", "sbInsMaterialFornecedor", "sbEditMaterialFornecedor", "sbDelMaterialFornecedor");
    MenuDaGrade(*this, "DBGrid1", "SpeedButton1", "b_modifica_ocorrencia", "SpeedButton5");
    MenuDaGrade(*this, "DBGrid2", "btnAddArmazem", "btnModificaArmazem", "btnExcluiArmazem");
    // A click on a column title of the family or material list sorts it by that column.
    for (const char* nome : {"dbgGrupoFornecedor", "DBGrid5"}) {
        auto* grade = findChild<ui::DBGrid*>(QLatin1String(nome));
        grade->OnTitleClick = [grade](QObject*, int coluna) {
            ui::DBGrid* g = grade;
            forms::OrdenaGridPorColuna(g, coluna);
        };
    }
}

bool TF_Entidade2_Fornecedor::ativa() const
{
    return entidade_.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
}

void TF_Entidade2_Fornecedor::SomenteSair()
{
    somenteLeitura_ = true;
    HabilitaControles(this, false);
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QTableView*>(w))
            w->setEnabled(false);
    B_Sair->setEnabled(true);
}

void TF_Entidade2_Fornecedor::FormShow(QObject*)
{
    tipoChaveMostrado_ = modalidades::TipoChaveDoIndice(rdgTipoChavePix->ItemIndex());
    mostraAnotacoes();
    mostraAbas();
    // A caller that made the editor read-only keeps it so: the entity's state decides only for
    // an editor opened to edit.
    if (somenteLeitura_)
        return;
    HabilitaControles(this, ativa());
    B_Grava->setEnabled(false);
    if (!ativa()) {
        B_Sair->setEnabled(true);
    } else {
        HabilitaDadosPagamento();
        HabilitaBotoesFornecimento();
        HabilitaInspecaoSanitaria();
    }
}

void TF_Entidade2_Fornecedor::HabilitaDadosPagamento()
{
    const bool pix = rdgFormaLancamento->ItemIndex() == 2;
    HabilitaBancoEChave(*this, {"dbeBanco", "sbPesquisaBanco", "dbeAgencia", "DBEdit1", "dbeContaCorrente", "DBEdit2"}, rdgTipoChavePix,
                        findChild<QWidget*>(QStringLiteral("memChavePix")), pix, rdgTipoChavePix->ItemIndex(), false);
    if (!pix && rdgTipoChavePix->ItemIndex() >= 0)
        rdgTipoChavePix->SetItemIndex(-1);
}

void TF_Entidade2_Fornecedor::rdgTipoChavePixPropertiesChange()
{
    // A new key type starts with an empty key.
    const QString tipo = modalidades::TipoChaveDoIndice(rdgTipoChavePix->ItemIndex());
    if (tipo == std::exchange(tipoChaveMostrado_, tipo))
        return;
    memChavePix->SetText(QString());
    if (fornecedor.Pendente())
        qryFornecedor.FieldByName(QStringLiteral("CHAVE_PIX")).Clear();
}

bool TF_Entidade2_Fornecedor::memChavePixExit()
{
    if (!fornecedor.Pendente())
        return true;
    memChavePix->UpdateRecord();
    const std::optional<QString> r = ConfereChaveAoSair(qryFornecedor.FieldByName(QStringLiteral("TIPO_CHAVE")).AsString(),
                                                        qryFornecedor.FieldByName(QStringLiteral("CHAVE_PIX")).AsString());
    if (!r)
        return true;
    memChavePix->setFocus();
    ui::MessageDlg(*r, ui::MsgDlgType::Error, ui::mbOK);
    return false;
}

void TF_Entidade2_Fornecedor::dbeBancoExit()
{
    if (!fornecedor.Pendente())
        return;
    const db::Field& banco = qryFornecedor.FieldByName(QStringLiteral("CODIGO_BANCO"));
    qryFornecedor.FieldByName(QStringLiteral("DESCRICAO_BANCO"))
        .SetValue(banco.AsString().trimmed().isEmpty()
                      ? Variant()
                      : RetornaCampo(QStringLiteral("TORKA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
                                     {}, banco.Value()));
}

void TF_Entidade2_Fornecedor::sbPesquisaBancoClick(QObject*)
{
    findChild<QWidget*>(QStringLiteral("dbeBanco"))->setFocus();
    fornecedor.GaranteRegistro();
    if (!fornecedor.Pendente())
        qryFornecedor.Edit();
    const Variant escolhido =
        pesquisa({.SQL = QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TORKA_FIN.BANCO"), .ResultField = 2});
    if (escolhido.isNull())
        return;
    qryFornecedor.FieldByName(QStringLiteral("CODIGO_BANCO")).SetValue(escolhido);
    dbeBancoExit();
}

void TF_Entidade2_Fornecedor::recusa(const RecusaFornecedor& r)
{
    // The tab of the refused check is shown, so its control can take the focus.
    const char* aba = r.aba == AbaFornecedor::Informacoes    ? "tsInformacoes"
                      : r.aba == AbaFornecedor::Recebimento  ? "tsRecebimento"
                      : r.aba == AbaFornecedor::Contabilidade ? "tsContabilidade"
                                                              : nullptr;
    auto* paginas = findChild<ui::PageControl*>(QStringLiteral("PageControl1"));
    if (aba && paginas)
        if (auto* pagina = findChild<ui::TabSheet*>(QLatin1String(aba)))
            paginas->SetActivePage(pagina);
    ui::MessageDlg(r.texto, ui::MsgDlgType::Error, ui::mbOK);
    if (r.campo.isEmpty())
        return;
    for (QWidget* w : findChildren<QWidget*>()) {
        const auto* d = dynamic_cast<const ui::DataAware*>(w);
        if (d && d->DataField() == r.campo && w->isEnabled() && w->isVisible()) {
            w->setFocus();
            return;
        }
    }
}

bool TF_Entidade2_Fornecedor::gravaComMensagem()
{
    try {
        if (const std::optional<RecusaFornecedor> r = fornecedor.GravaFornecedor()) {
            recusa(*r);
            return false;
        }
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }
    return true;
}

void TF_Entidade2_Fornecedor::B_GravaClick(QObject*)
{
    if (somenteLeitura_ || !memChavePixExit() || !gravaComMensagem())
        return;
    fechandoComOk_ = true;
    SetModalResult(ui::mrOk);
}

double TF_Entidade2_Fornecedor::codigoFornecedor() const
{
    const db::Field& codigo = qryFornecedor.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"));
    return codigo.IsNull() ? entidade_.qryEntidade.FieldByName(QStringLiteral("CODIGO_ENTIDADE")).AsFloat() : codigo.AsFloat();
}

void TF_Entidade2_Fornecedor::b_bloquearClick(QObject*)
{
    QString motivo;
    if (!ui::InputQuery(QStringLiteral("Motivo"), QStringLiteral("Motivo: "), motivo))
        return;
    if (!GravaAntesDoFilho())
        return;
    bloqueio.Abre(codigoFornecedor());
    anotacoes.Abre(codigoFornecedor());
    ligaAnotacoes();
    fornecimento.Abre(codigoFornecedor());
    ligaFornecimento();
    bloqueio.Alterna(motivo);
    b_bloquear->setText(bloqueio.Legenda());
}

bool TF_Entidade2_Fornecedor::GravaAntesDoFilho()
{
    if (somenteLeitura_)
        return false;
    fornecedor.GaranteRegistro();
    return !fornecedor.Pendente() || gravaComMensagem();
}

void TF_Entidade2_Fornecedor::abreConta(bool nova)
{
    if (!GravaAntesDoFilho())
        return;
    if (nova)
        contas.Novo(qryFornecedor.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString());
    else if (contas.Q_ContaCorrenteEntidade.IsEmpty())
        return;
    else
        contas.Q_ContaCorrenteEntidade.Edit();
    ui::CreateForm(F_Entidade2_Fornecedor_ContasBancarias, this, contas);
    F_Entidade2_Fornecedor_ContasBancarias->ShowModal();
    ui::FreeAndNil(F_Entidade2_Fornecedor_ContasBancarias);
}

void TF_Entidade2_Fornecedor::SpeedButton4Click(QObject*) { abreConta(true); }

void TF_Entidade2_Fornecedor::SpeedButton6Click(QObject*) { abreConta(false); }

void TF_Entidade2_Fornecedor::SpeedButton7Click(QObject*)
{
    if (contas.Q_ContaCorrenteEntidade.IsEmpty() || !GravaAntesDoFilho())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
        return;
    try {
        contas.Exclui();
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), ui::MsgDlgType::Error, ui::mbOK);
    }
}

bool TF_Entidade2_Fornecedor::confirmaAoFechar()
{
    if (std::exchange(fechandoComOk_, false) || !fornecedor.Pendente())
        return true;
    if (somenteLeitura_) {
        // Nothing typed on a read-only road is kept.
        qryFornecedor.Cancel();
        return true;
    }
    switch (ui::MessageDlg(QStringLiteral("Deseja gravar os dados?"), ui::MsgDlgType::Confirmation,
                           ui::mbYes | ui::mbNo | ui::mbCancel)) {
    case ui::mrYes:
        B_GravaClick(this);
        return std::exchange(fechandoComOk_, false);
    case ui::mrNo:
        qryFornecedor.Cancel();
        return true;
    default:
        return false;
    }
}

void RegistraEditorFornecedor()
{
    RegistraEditorPapel(Papel::Fornecedor, [](TF_Entidade2_Detalhe& e) { MostraEditorPapel(F_Entidade2_Fornecedor, e); });
}

} // namespace torka::registry

#include "moc_U_Entidade2_Fornecedor.cpp"
