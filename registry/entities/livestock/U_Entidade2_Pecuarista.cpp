#include "registry/entities/livestock/U_Entidade2_Pecuarista.h"

#include "ui_U_Entidade2_Pecuarista.h"

#include "core/U_TORKA_Telas.h"
#include "core/forms/C_PesquisaGlobal2.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/EditoresPapel.h"
#include "registry/entities/FormaJuridicaEntidade.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/livestock/U_EntidadePecuaristaDocumentos.h"

namespace torka::registry {

TF_Entidade2_Pecuarista::TF_Entidade2_Pecuarista(QWidget* owner, TF_Entidade2_Detalhe& entidade)
    : TF_DetailGrid2(owner), pecuarista(entidade.cadastro), entidade_(entidade)
{
    Ui_TF_Entidade2_Pecuarista tela;
    tela.setupUi(this);
    setObjectName(QStringLiteral("F_Entidade2_Pecuarista"));
    SetCaption(QStringLiteral("Entidade Pecuarista"));
    B_Novo->setVisible(false);
    B_Novo->setFixedWidth(0);
    DBCheckBox1 = tela.DBCheckBox1;
    cxDBRGpFunrural = tela.cxDBRGpFunrural;
    DBEFunrural = tela.DBEFunrural;
    cxDBRGpFunrural->Values = {QStringLiteral("R"), QStringLiteral("F")};
    tela.DBRadioGroup1->Values = {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("J")};
    for (ui::DBCheckBox* c : findChildren<ui::DBCheckBox*>()) {
        c->ValueChecked = QStringLiteral("1");
        c->ValueUnchecked = QStringLiteral("0");
    }
    tela.dbtIdPecuarista->setReadOnly(true);
    pecuarista.Aviso = [](const registry::Recusa& r) { ui::MessageDlg(r.mensagem, TipoDialogo(r.tipo), ui::mbOK); };
    filhos.Aviso = pecuarista.Aviso;
    pecuarista.Abre();
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Pecuarista"), &pecuarista.DS_Pecuarista)
        .DataSource(QStringLiteral("DS_CartaoAssinatura"), &filhos.DS_CartaoAssinatura)
        .DataSource(QStringLiteral("dtsDocumentos"), &filhos.dtsDocumentos)
        .DataSource(QStringLiteral("DS_Processos"), &filhos.DS_Processos)
        .Apply();
    // The document's label and mask follow the entity's legal form, as the entity editor's do.
    const QString forma = entidade.qryEntidade.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString();
    const ConfiguracaoEntidade cfg = ConfiguracaoEntidade::Le();
    const LayoutFormaJuridica l = LayoutDe(forma, cfg, false, false);
    tela.Label2->setText(l.rotuloDocumento);
    pecuarista.Q_Pecuarista.FieldByName(QStringLiteral("CPF_CNPJ")).SetEditMask(l.mascaraDocumento);
    pecuarista.Q_Pecuarista.FieldByName(QStringLiteral("CNPJ")).SetEditMask(cfg.mascaraCnpj);
    tela.grdCartao->SetReadOnly(true);
    tela.grdCartao->SetColumns({{QStringLiteral("DATA_INCLUSAO"), QStringLiteral("Data Inclusão"), true, 120},
                                {QStringLiteral("DATA_VIGENCIA"), QStringLiteral("Data Vigência"), true, 120},
                                {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), true, 100},
                                {QStringLiteral("CARTAO_ASSINATURA_NOME"), QStringLiteral("Nome do Arquivo"), true, 240}});
    // Only the result and the certificate's date are typed in the grid; each row posted is
    // written at once. The return file's link opens it.
    std::vector<ui::GridColumn> colunas;
    for (const auto& [campo, titulo, largura, editavel] :
         std::initializer_list<std::tuple<const char*, const char*, int, bool>>{
             {"DESCRICAO", "Descrição", 160, false}, {"NOME_ARQUIVO", "Nome Arquivo", 120, false},
             {"DESCRICAO_TIPO", "Tipo", 120, false}, {"DATA_VALIDADE", "Data Validade", 80, false},
             {"LKP_RESULTADO", "Resultado", 120, true}, {"DATA_EMISSAO_CERTIDAO", "Data Emissão Certidão", 100, true},
             {"URL_RETORNO_NICEPLANET", "Arquivo Retorno NicePlanet", 160, false}}) {
        ui::GridColumn c = ui::GridColumn::Of(campo, titulo, largura);
        c.ReadOnly = !editavel;
        c.Hyperlink = c.FieldName == u"URL_RETORNO_NICEPLANET";
        colunas.push_back(c);
    }
    tela.grdDocumentos->SetColumns(colunas);
    ui::DBGrid* documentos = tela.grdDocumentos;
    documentos->OnDblClick = [this](QObject* s) { btnAlterarDocumentosClick(s); };
    documentos->OnMouseUp = [this, documentos](QObject* s, Qt::MouseButton botao, Qt::KeyboardModifiers, int x, int) {
        const int coluna = documentos->columnAt(x);
        if (botao == Qt::LeftButton && coluna >= 0 && documentos->Column(coluna).Hyperlink)
            btnRetornoClick(s);
    };
    Q_Previdencia.Name = QStringLiteral("Q_Previdencia");
    Q_Previdencia.SetDatabaseName(pecuarista.Q_Pecuarista.DatabaseName());
    Q_Previdencia.SQL().SetText(
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM TORKA_PEC.V_INDICADOR_AQUISICAO_PEC ORDER BY CODIGO"));
    tela.dbePrevidencia->SetList(&dsPrevidencia, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    tela.grdProcessos->SetReadOnly(true);
    tela.grdProcessos->SetColumns({{QStringLiteral("NUMERO_PROCESSO"), QStringLiteral("Processo"), true, 160},
                                   {QStringLiteral("TIPO"), QStringLiteral("Tipo"), true, 160},
                                   {QStringLiteral("INICIO_VALIDADE"), QStringLiteral("Inicio Validade"), true, 100},
                                   {QStringLiteral("FIM_VALIDADE"), QStringLiteral("Fim Validade"), true, 100}});
    escolheArquivo = [this] {
        ui::OpenDialog dialogo(this);
        return dialogo.Execute() ? dialogo.FileName : QString();
    };
    pesquisa = [](const forms::PedidoPesquisa& pedido) {
        return forms::F_PesquisaGlobal2 ? forms::F_PesquisaGlobal2->Open(pedido) : Variant();
    };
    const auto liga = [](ui::SpeedButton* b, std::function<void()> acao) {
        b->OnClick = [acao = std::move(acao)](QObject*) { acao(); };
    };
    liga(tela.btnIncluiCartao, [this] { btnIncluiCartaoClick(this); });
    liga(tela.btnExcluiCartao, [this] { btnExcluiCartaoClick(this); });
    liga(tela.btnVisualizaCartao, [this] { btnVisualizaCartaoClick(this); });
    liga(tela.btnInserirDocumento, [this] { btnInserirDocumentoClick(this); });
    liga(tela.btnAlterarDocumentos, [this] { btnAlterarDocumentosClick(this); });
    liga(tela.btnExcluiDocumento, [this] { btnExcluiDocumentoClick(this); });
    liga(tela.btnAdicionaProcesso, [this] { btnAdicionaProcessoClick(this); });
    liga(tela.btnExcluiProcesso, [this] { btnExcluiProcessoClick(this); });
    DBCheckBox1->OnClick = [this](QObject*) { habilitaFunrural(DBCheckBox1->isChecked()); };
    cxDBRGpFunrural->OnClick = [this](QObject*) { habilitaFunrural(DBCheckBox1->isChecked()); };
    // The row is this editor's own: neither the base's creation nor its showing runs.
    OnCreate = nullptr;
    B_Grava->OnClick = [this](QObject*) { Grava(); };
    B_Sair->OnClick = [this](QObject*) { SetModalResult(ui::mrCancel); };
    OnShow = [this](QObject*) { aoMostrar(); };
    OnCloseQuery = [this](QObject*, bool& podeFechar) { aoFechar(podeFechar); };
    pecuarista.DS_Pecuarista.OnDataChange = [this](db::DataSource&, db::Field*) { B_Grava->setEnabled(editando()); };
    F_Entidade2_Pecuarista = this;
    F_EntidadePecuaristaDocumentos = new TF_EntidadePecuaristaDocumentos(this, filhos);
}

TF_Entidade2_Pecuarista::~TF_Entidade2_Pecuarista()
{
    if (F_Entidade2_Pecuarista == this)
        F_Entidade2_Pecuarista = nullptr;
}

bool TF_Entidade2_Pecuarista::editando() const
{
    const db::DataSetState s = pecuarista.Q_Pecuarista.State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

void TF_Entidade2_Pecuarista::habilitaFunrural(bool status)
{
    cxDBRGpFunrural->setEnabled(status);
    const bool taxa = pecuarista.HabilitaFunrural(status);
    DBEFunrural->setEnabled(status && taxa);
}

void TF_Entidade2_Pecuarista::aoMostrar()
{
    if (auto* paginas = findChild<ui::PageControl*>(QStringLiteral("PageControl1")))
        paginas->setCurrentIndex(0);
    if (auto* lotes = findChild<QWidget*>(QStringLiteral("pnlLoteAbate")))
        lotes->setVisible(pecuarista.configuracao.lotesReservados);
    const bool ativa = entidade_.cadastro.qryEntidade.FieldByName(QStringLiteral("ATIVA")).AsInteger() != 0;
    HabilitaControles(this, ativa);
    B_Grava->setEnabled(false);
    B_Sair->setEnabled(true);
    if (ativa && pecuarista.Existe())
        habilitaFunrural(pecuarista.Q_Pecuarista.FieldByName(QStringLiteral("DESTACA_FUNRURAL")).AsInteger() == 1);
    Q_Previdencia.Close();
    Q_Previdencia.Open();
    filhos.Abre();
}

void TF_Entidade2_Pecuarista::mostra(const std::optional<registry::Recusa>& r)
{
    if (r)
        ui::MessageDlg(r->mensagem, TipoDialogo(r->tipo), ui::mbOK);
}

void TF_Entidade2_Pecuarista::btnIncluiCartaoClick(QObject*)
{
    const QString arquivo = escolheArquivo();
    if (arquivo.isEmpty())
        return;
    if (const QString erro = filhos.IncluiCartao(arquivo); !erro.isEmpty())
        ui::MessageDlg(erro, ui::MsgDlgType::Error, ui::mbOK);
}

void TF_Entidade2_Pecuarista::btnExcluiCartaoClick(QObject*)
{
    if (filhos.Q_CartaoAssinatura.IsEmpty())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes)
        filhos.ExcluiCartao();
}

void TF_Entidade2_Pecuarista::btnVisualizaCartaoClick(QObject*) { mostra(filhos.VisualizaCartao()); }

void TF_Entidade2_Pecuarista::editaDocumento(bool novo)
{
    if (!pecuarista.GravaPendente())
        return;
    if (!novo) {
        if (filhos.Q_Documentos.IsEmpty())
            return;
        if (const auto r = filhos.PodeAlterarDocumento()) {
            mostra(r);
            return;
        }
    }
    // The editor's save runs as a savepoint of the entity's transaction.
    entidade_.cadastro.GaranteTransacao();
    if (novo)
        F_EntidadePecuaristaDocumentos->NovoRegistro(filhos.Q_Documentos);
    else
        F_EntidadePecuaristaDocumentos->AlteraRegistro(filhos.Q_Documentos);
    filhos.Abre();
}

void TF_Entidade2_Pecuarista::btnInserirDocumentoClick(QObject*) { editaDocumento(true); }

void TF_Entidade2_Pecuarista::btnAlterarDocumentosClick(QObject*) { editaDocumento(false); }

void TF_Entidade2_Pecuarista::btnExcluiDocumentoClick(QObject*)
{
    if (filhos.Q_Documentos.IsEmpty())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes)
        filhos.ExcluiDocumento();
}

void TF_Entidade2_Pecuarista::btnRetornoClick(QObject*)
{
    if (!filhos.Q_Documentos.IsEmpty())
        filhos.AbreRetornoDocumento();
}

void TF_Entidade2_Pecuarista::btnAdicionaProcessoClick(QObject*)
{
    const Variant escolhido = pesquisa(forms::PedidoPesquisa{QStringLiteral(
        "SELECT P.ID_REINF_PROCESSO \"Código\", P.NUMERO_PROCESSO \"Processo\", T.DESCRICAO \"Tipo\", P.INICIO_VALIDADE "
        "\"Inicio Validade\", P.FIM_VALIDADE \"Fim Validade\" FROM TORKA_FIS.REINF_PROCESSO P LEFT JOIN "
        "TORKA_FIS.V_REINF_TIPO_PROCESSO T ON T.CODIGO = P.CODIGO_TIPO_PROCESSO")});
    if (escolhido.isNull())
        return;
    mostra(filhos.AdicionaProcesso(escolhido.AsInteger()));
}

void TF_Entidade2_Pecuarista::btnExcluiProcessoClick(QObject*)
{
    if (filhos.Q_Processos.IsEmpty())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes)
        filhos.ExcluiProcesso();
}

void TF_Entidade2_Pecuarista::Grava()
{
    ExecutaOnExit();
    if (pecuarista.GravaDados())
        SetModalResult(ui::mrOk);
}

void TF_Entidade2_Pecuarista::aoFechar(bool& podeFechar)
{
    if (!editando() || ModalResult() == ui::mrOk)
        return;
    switch (ui::MessageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                           ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
    case ui::mrYes:
        podeFechar = pecuarista.GravaDados();
        break;
    case ui::mrNo:
        pecuarista.Q_Pecuarista.Cancel();
        pecuarista.Q_Pecuarista.CancelUpdates();
        break;
    default:
        podeFechar = false;
    }
}

void RegistraEditorPecuarista()
{
    RegistraEditorPapel(Papel::Pecuarista, [](TF_Entidade2_Detalhe& e) { MostraEditorPapel(F_Entidade2_Pecuarista, e); });
}

} // namespace torka::registry

#include "moc_U_Entidade2_Pecuarista.cpp"
