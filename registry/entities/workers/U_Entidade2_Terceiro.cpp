#include "registry/entities/workers/U_Entidade2_Terceiro.h"

#include "ui_U_Entidade2_Terceiro.h"

#include "registry/entities/EditoresPapel.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/workers/TelaFuncionario.h"
#include "registry/entities/workers/U_Entidade2_Funcionario_Empresa.h"
#include "registry/entities/workers/U_Entidade2_Funcionario_Referencias.h"

#include "core/U_TORKA_Arquivos.h"
#include "core/U_TORKA_Telas.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QCloseEvent>
#include <QIcon>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>

namespace torka::registry {

TF_Entidade2_Terceiro::TF_Entidade2_Terceiro(QWidget* owner, TF_Entidade2_Detalhe& entidade)
    : TF_DetailGrid2(owner), funcionario(entidade.cadastro, QStringLiteral("TR"))
{
    setObjectName(QStringLiteral("F_Entidade2_Terceiro"));
    SetCaption(QStringLiteral("Terceiro"));
    auto* conteudo = new QWidget(this);
    Ui_TF_Entidade2_Terceiro tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    PageControl3 = tela.PageControl3;
    tela.rgSituacao->Values = {QStringLiteral("A"), QStringLiteral("D")};
    tela.rgSexo->Values = {QStringLiteral("F"), QStringLiteral("M")};
    tela.rgTipoConta->Values = {QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("S")};
    tela.cbTipoDeficiencia->SetItems({QStringLiteral("Fisíca"), QStringLiteral("Auditiva"), QStringLiteral("Visual"),
                                      QStringLiteral("Mental"), QStringLiteral("Múltipla"), QStringLiteral("Reabilitado")},
                                     {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                      QStringLiteral("5"), QStringLiteral("6")});
    const QStringList grupos{QString(),          QStringLiteral("A"),  QStringLiteral("A-"), QStringLiteral("A+"),
                             QStringLiteral("AB"), QStringLiteral("AB-"), QStringLiteral("AB+"), QStringLiteral("B"),
                             QStringLiteral("B-"), QStringLiteral("B+"), QStringLiteral("O"),  QStringLiteral("O-"),
                             QStringLiteral("O+")};
    tela.cbGrupoSanguineo->SetItems(grupos, grupos);
    for (ui::DBCheckBox* caixa : findChildren<ui::DBCheckBox*>()) {
        caixa->ValueChecked = QStringLiteral("1");
        caixa->ValueUnchecked = QStringLiteral("0");
    }
    B_Novo->setVisible(false);
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    OnCloseQuery = [this](QObject*, bool& podeFechar) {
        PerguntaAoFecharFuncionario(*this, funcionario, false, [this] { return GravaTerceiro(); }, podeFechar);
    };
    // The save button follows the row's editing, except for a row with a dismissal date.
    funcionario.dsFuncionario.OnDataChange = [this](db::DataSource&, db::Field*) {
        const db::Query& q = funcionario.qryFuncionario;
        if (q.Active() && q.FieldByName(QStringLiteral("DATA_DEMISSAO")).IsNull())
            B_Grava->setEnabled(q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert);
    };
    for (const char* imagem : {"imgFoto", "imgAssinatura"})
        findChild<QWidget*>(QLatin1String(imagem))->installEventFilter(this);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("dsFuncionario"), &funcionario.dsFuncionario)
        .DataSource(QStringLiteral("dsFuncDependente"), &dsFuncDependente)
        .DataSource(QStringLiteral("dsReferencias"), &dsReferencias)
        .DataSource(QStringLiteral("dsHistorico"), &dsHistorico)
        .Apply();
    ligaFotos();
    ligaEmpresas();
    LigaConsultasFuncionario(*this, funcionario);
    LigaDependentesFuncionario(*this, dependentes);
    ligaReferencias();
    tela.cbDeficiente->OnClick = [this](QObject*) { mostraDeficiencia(); };
    tela.dbePisPasep->OnExit = [pis = tela.dbePisPasep](QObject*) {
        if (const auto recusa = CadastroFuncionario::VerificaPis(pis->text()))
            MostraRecusa(*recusa, pis);
    };
    // The next reference fills the first gap, in any state of the row.
    tela.SpeedButton2->OnClick = [this, referencia = tela.dbeReferencia](QObject*) {
        db::Query& q = funcionario.qryFuncionario;
        if (q.State() == db::DataSetState::Browse && !q.IsEmpty())
            q.Edit();
        q.FieldByName(QStringLiteral("REFERENCIA_NUMERICA")).SetValue(Variant(funcionario.ProximaReferencia()));
        referencia->setFocus();
    };
    funcionario.Confirma = [](const QString& pergunta) {
        return ui::MessageDlg(pergunta, ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
    };
    AbreQuery();
}

void TF_Entidade2_Terceiro::ligaFotos()
{
    auto* lista = findChild<QListWidget*>(QStringLiteral("lstFotos"));
    lista->setViewMode(QListView::IconMode);
    lista->setMovement(QListView::Static);
    lista->setResizeMode(QListView::Adjust);
    const int largura = (lista->width() - 30) / 2;
    lista->setIconSize(QSize(largura - 10, 170));
    lista->setGridSize(QSize(largura, 200));
    lista->viewport()->installEventFilter(this);
    PageControl3->OnChange = [this](QObject*) {
        const QString aba = PageControl3->currentWidget()->objectName();
        if (aba == u"tsFotos" && !fotos.qryArquivos.Active())
            MostraFotos();
        else if (aba == u"tsDadosPessoais")
            entraDadosPessoais();
    };
    findChild<ui::SpeedButton*>(QStringLiteral("B_AdicionaArquivo"))->OnClick = [this](QObject*) {
        ui::OpenDialog escolha(this);
        escolha.Filter = QStringLiteral("JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp");
        if (!escolha.Execute())
            return;
        if (const auto recusa = fotos.AdicionaFoto(escolha.FileName))
            MostraRecusa(*recusa);
        MostraFotos();
    };
    findChild<ui::SpeedButton*>(QStringLiteral("B_ExcluiArquivo"))->OnClick = [this, lista](QObject*) {
        const QListWidgetItem* atual = lista->currentItem();
        if (!atual ||
            ui::MessageDlg(QStringLiteral("Deseja excluir o arquivo?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
            return;
        fotos.Exclui(atual->data(Qt::UserRole).toInt());
        MostraFotos();
    };
}

void TF_Entidade2_Terceiro::ligaEmpresas()
{
    auto* menu = new ui::PopupMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenu2"));
    menu->Add(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert))->OnClick = [this](QObject*) {
        TF_Entidade2_Funcionario_Empresa editor(this, vinculos);
        editor.ShowModal();
    };
    menu->Add(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"))->SetEnabled(false);
    menu->Add(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete))->OnClick = [this](QObject*) {
        db::Query& q = vinculos.qryFuncEmpresa;
        if (!q.Active() || q.IsEmpty())
            return;
        if (ui::MessageBox(QStringLiteral("Deseja excluir esta linha (%1)?").arg(q.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString().trimmed()),
                           QStringLiteral("Mensagem"), ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::mrYes)
            vinculos.ExcluiEmpresa(q.FieldByName(QStringLiteral("SEQUENCIAL_FUNCIONARIO_EMPRESA")).AsInteger());
    };
    menu->AttachTo(findChild<QWidget*>(QStringLiteral("grdHistoricoBloqueio")));
}

void TF_Entidade2_Terceiro::entraDadosPessoais()
{
    MostraFotoFuncionario(funcionario, findChild<ui::DBImage*>(QStringLiteral("imgFoto")));
    db::Query& q = funcionario.qryFuncionario;
    if (!q.Active() || q.IsEmpty() || !q.FieldByName(QStringLiteral("CODIGO_FPAS")).IsNull())
        return;
    const db::DataSetState estado = q.State();
    if (estado == db::DataSetState::Browse)
        q.Edit();
    funcionario.PreencheFpasDaEmpresa();
    // Only a company that names an FPAS changes the row.
    if (estado == db::DataSetState::Browse && q.FieldByName(QStringLiteral("CODIGO_FPAS")).IsNull())
        q.Cancel();
}

void TF_Entidade2_Terceiro::MostraFotos()
{
    fotos.Abre();
    auto* lista = findChild<QListWidget*>(QStringLiteral("lstFotos"));
    lista->clear();
    db::Query& q = fotos.qryArquivos;
    for (q.First(); !q.Eof(); q.Next()) {
        const int id = q.FieldByName(QStringLiteral("ID_FUNCIONARIO_ARQUIVO")).AsInteger();
        QPixmap imagem;
        imagem.loadFromData(fotos.Conteudo(id));
        auto* item = new QListWidgetItem(QIcon(imagem), q.FieldByName(QStringLiteral("DESCRICAO")).AsString() +
                                                            QStringLiteral(" (") +
                                                            q.FieldByName(QStringLiteral("BYTES")).DisplayText() +
                                                            QStringLiteral(")"));
        item->setData(Qt::UserRole, id);
        lista->addItem(item);
    }
    if (lista->count() > 0)
        lista->setCurrentRow(0);
}

void TF_Entidade2_Terceiro::abreFoto(const QPoint& onde)
{
    auto* lista = findChild<QListWidget*>(QStringLiteral("lstFotos"));
    if (lista->count() == 0) {
        ui::MessageDlg(QStringLiteral("Não há foto a ser exbida, cadastre ao menos uma!"), ui::MsgDlgType::Error, ui::mbOK);
        return;
    }
    const QListWidgetItem* item = lista->itemAt(onde);
    if (!item)
        item = lista->currentItem();
    if (!item)
        return;
    const QString arquivo = fotos.GravaParaAbrir(item->data(Qt::UserRole).toInt());
    if (!arquivo.isEmpty())
        AbreArquivo(arquivo);
}

bool TF_Entidade2_Terceiro::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched->objectName() == u"imgFoto" || watched->objectName() == u"imgAssinatura")) {
        EscolheImagemFuncionario(*this, funcionario, static_cast<ui::DBImage*>(watched), watched->objectName() == u"imgFoto");
        return true;
    }
    auto* lista = findChild<QListWidget*>(QStringLiteral("lstFotos"));
    if (lista && watched == lista->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        abreFoto(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

void TF_Entidade2_Terceiro::ligaReferencias()
{
    auto* grade = findChild<ui::DBGrid*>(QStringLiteral("grdReferencias"));
    grade->SetColumns({ui::GridColumn::Of("NOME", "Nome", 220), ui::GridColumn::Of("DESCRICAO_REFERENCIA", "Referência", 90),
                       ui::GridColumn::Of("FONE1", "Telefone 1", 100), ui::GridColumn::Of("FONE2", "Telefone 2", 100),
                       ui::GridColumn::Of("OBSERVACAO", "Observação", 200)});
    findChild<ui::SpeedButton*>(QStringLiteral("btnAdicionarReferencias"))->OnClick = [this](QObject*) { abreReferencia(true); };
    const auto altera = [this](QObject*) { abreReferencia(false); };
    findChild<ui::SpeedButton*>(QStringLiteral("btnAlterarReferencias"))->OnClick = altera;
    grade->OnDblClick = altera;
    findChild<ui::SpeedButton*>(QStringLiteral("btnExcluirReferencias"))->OnClick = [this](QObject*) { referencias.Exclui(); };
    MenuDaGradeFuncionario(*this, "grdReferencias", "btnAdicionarReferencias", nullptr, "btnExcluirReferencias");
}

void TF_Entidade2_Terceiro::abreReferencia(bool nova)
{
    if (nova) {
        if (const auto recusa = referencias.Novo()) {
            MostraRecusa(*recusa);
            return;
        }
    } else {
        if (const auto recusa = funcionario.GravaSePendente()) {
            MostraRecusa(*recusa);
            return;
        }
        if (!referencias.qryReferencias.Active() || referencias.qryReferencias.IsEmpty())
            return;
        referencias.qryReferencias.Edit();
    }
    TF_Entidade2_Funcionario_Referencias editor(this, referencias);
    if (editor.ShowModal() != ui::mrOk && referencias.qryReferencias.State() != db::DataSetState::Browse)
        referencias.qryReferencias.Cancel();
    referencias.Abre();
}

void TF_Entidade2_Terceiro::mostraDeficiencia()
{
    const db::Query& q = funcionario.qryFuncionario;
    findChild<QWidget*>(QStringLiteral("cbTipoDeficiencia"))
        ->setVisible(q.Active() && q.FieldByName(QStringLiteral("DEFICIENTE_FISICO")).AsInteger() != 0);
}

void TF_Entidade2_Terceiro::AbreQuery(int codigoRe, int codigoEmpresa)
{
    funcionario.AbreQuery(codigoRe, codigoEmpresa);
    if (funcionario.qryFuncionario.IsEmpty())
        funcionario.Novo();
    dependentes.AbreLista();
    referencias.Abre();
    historico.Abre(funcionario.Entidade().IdEntidade());
    vinculos.Abre();
    fotos.qryArquivos.Close();
    mostraDeficiencia();
    SetCaption(LegendaFuncionario(QStringLiteral("Terceiro"), funcionario));
    // An inactive entity's outside worker is read only.
    const bool ativa = funcionario.Entidade().qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
    HabilitaControles(this, ativa);
    B_Sair->setEnabled(true);
    B_Grava->setEnabled(ativa && funcionario.qryFuncionario.State() != db::DataSetState::Browse);
    const bool nova = funcionario.qryFuncionario.State() == db::DataSetState::Insert;
    findChild<ui::DBEdit*>(QStringLiteral("dbeEmpresa"))->setEnabled(ativa && nova);
    findChild<ui::SpeedButton*>(QStringLiteral("sbPesquisaEmpresa"))->setEnabled(ativa && nova);
}

void TF_Entidade2_Terceiro::Grava()
{
    if (GravaTerceiro())
        SetModalResult(ui::mrOk);
}

bool TF_Entidade2_Terceiro::GravaTerceiro()
{
    ExecutaOnExit();
    try {
        if (const auto recusa = funcionario.Grava()) {
            MostraRecusa(*recusa);
            return false;
        }
    } catch (const db::DatabaseError& e) {
        ui::MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }
    return true;
}

void TF_Entidade2_Terceiro::AvisaReferencias()
{
    for (const QString& falta : referencias.Pendencias())
        ui::MessageDlg(falta, ui::MsgDlgType::Error, ui::mbOK);
}

void TF_Entidade2_Terceiro::closeEvent(QCloseEvent* event)
{
    AvisaReferencias();
    TF_DetailGrid2::closeEvent(event);
}

void RegistraEditorTerceiro()
{
    RegistraEditorPapel(Papel::Terceiro, [](TF_Entidade2_Detalhe& e) { MostraEditorPapel(F_Entidade2_Terceiro, e); });
}

} // namespace torka::registry

#include "moc_U_Entidade2_Terceiro.cpp"
