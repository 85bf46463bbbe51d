// The rural-property editor: its creation, show, postal code, ADEPARA field, and the save,
// new and leave of the base with the distance check (the lists' handlers are in
// PropriedadeRuralListas.cpp).
#include "integrations/livestock/U_PropriedadeRuralDetalhe.h"
#include "integrations/livestock/EstadoDataset.h"
#include "ui_U_PropriedadeRuralDetalhe.h"

#include "integrations/livestock/U_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "integrations/livestock/U_PropriedadeRuralDetalheDocumentos.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataChoices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "registry/postal/U_CEP.h"
#include "registry/postal/U_CepCadastro.h"

namespace torka::integrations {

TF_PropriedadeRuralDetalhe* F_PropriedadeRuralDetalhe = nullptr;

namespace {

const QString kCepVazio = QStringLiteral("     -   ");

} // namespace

TF_PropriedadeRuralDetalhe::TF_PropriedadeRuralDetalhe(QWidget* owner)
    : TF_DetailGrid5(owner), tela(std::make_unique<Ui::TF_PropriedadeRuralDetalhe>())
{
    setObjectName(QStringLiteral("F_PropriedadeRuralDetalhe"));
    SetCaption(QStringLiteral("Detalhes das Propriedades Rurais"));
    auto* conteudo = new QWidget(this);
    tela->setupUi(conteudo);
    conteudo->move(0, 40);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_MainTable"), &DS_MainTable)
        .DataSource(QStringLiteral("DS_Distancia"), &DS_Distancia)
        .DataSource(QStringLiteral("DS_Documentos"), &DS_Documentos)
        .DataSource(QStringLiteral("DS_Monitoramento"), &DS_Monitoramento)
        .DataSource(QStringLiteral("DS_HistoricoBloqueio"), &DS_HistoricoBloqueio)
        .Apply();
    // The stored values of the choices, in the order of their items.
    const QStringList simNao{QStringLiteral("1"), QStringLiteral("0")};
    for (auto* grupo : conteudo->findChildren<ui::DBRadioGroup*>())
        if (grupo->objectName().startsWith(QLatin1String("DBRadioGroup")) && grupo->objectName() != QLatin1String("DBRadioGroup20"))
            grupo->Values = simNao;
    tela->rgTipoEstabelecimento->Values = {QStringLiteral("C"), QStringLiteral("O")};
    tela->rgCriacao->Values = {QStringLiteral("I"), QStringLiteral("S"), QStringLiteral("E")};
    tela->rgRocada->Values = {QStringLiteral("M"), QStringLiteral("E"), QStringLiteral("H"), QStringLiteral("O")};
    tela->DBRadioGroup20->Values = {QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("O")};
    for (auto* caixa : conteudo->findChildren<ui::DBCheckBox*>()) {
        caixa->ValueChecked = QStringLiteral("1");
        caixa->ValueUnchecked = QStringLiteral("0");
    }
    tela->cbxClassificacaoProdutor->addItems({QStringLiteral("Proprietário"), QStringLiteral("Condomínio"), QStringLiteral("Arrendatário"),
                                              QStringLiteral("Comodatário"), QStringLiteral("Posseiro"), QStringLiteral("Filiação"),
                                              QStringLiteral("Cônjude"), QStringLiteral("Sócio"), QStringLiteral("Outros")});
    tela->DBEdit5->SetNumbersOnly(true);  // digits and backspace only

    Q_Cidade.Name = QStringLiteral("Q_Cidade");
    Q_Cidade.SQL().SetText(QStringLiteral(" SELECT /*PRG# 3398*/ ci.descricao, ci.uf, ci.id_cidade\n"
                                          " FROM torka_fin.cep c, torka_fin.cidade ci\n"
                                          " WHERE c.codigo_cidade = ci.id_cidade AND c.cep = :cep"));
    Q_Parametro_Compra.Name = QStringLiteral("Q_Parametro_Compra");
    Q_Parametro_Compra.SQL().SetText(QStringLiteral("SELECT * FROM torka_pec.parametro_ordem_compra_gado WHERE codigo_empresa = :codigo_empresa"));
    Q_HistoricoBloqueioPropriedade.Name = QStringLiteral("Q_HistoricoBloqueioPropriedade");
    Q_HistoricoBloqueioPropriedade.SQL().SetText(QStringLiteral(
        "SELECT h.*, DECODE(h.tipo, 'D', 'Desbloqueada', 'Bloqueada') descricao_tipo\n"
        "FROM torka_pec.historico_bloqueio_propriedade h WHERE h.id_propriedade_rural = :id_propriedade_rural\n"
        "ORDER BY h.data DESC, h.sequencial_historico_bloqueio DESC"));
    Q_HistoricoBloqueioPropriedade.BeforePost = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("DESCRICAO_TIPO"))
            .SetAsString(d.FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("B") ? QStringLiteral("Bloqueado")
                                                                                               : QStringLiteral("Desbloqueado"));
    };
    configuraDistancias();
    configuraDocumentos();
    configuraMonitoramento();

    cep_ = new registry::postal::TF_CEP(this);
    registry::postal::F_CEP = cep_;
    documentos_ = new TF_PropriedadeRuralDetalheDocumentos(nullptr, DS_Documentos);
    F_PropriedadeRuralDetalheDocumentos = documentos_;
    prioridade_ = new TF_OrdemCompraDetalhePrioridadeMonitoramento(nullptr);
    F_OrdemCompraDetalhePrioridadeMonitoramento = prioridade_;

    OnShow = [this](QObject* s) { FormShow(s); };
    auto fechaDaBase = OnClose;
    OnClose = [this, fechaDaBase](QObject* s, ui::CloseAction& acao) {
        PostaDistancia();
        if (fechaDaBase)
            fechaDaBase(s, acao);
    };
    OnCloseQuery = [this](QObject*, bool& pode) { pode = FormCloseQuery(); };
    tela->PageControl1->OnChange = [this](QObject*) { PageControl1Change(); };
    tela->DBEdit6->OnExit = [this](QObject*) { DBEdit6Exit(); };
    tela->DBEdit6->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            tela->SpeedButton8->Click();
    };
    tela->SpeedButton8->OnClick = [this](QObject*) { SpeedButton8Click(); };
    tela->sbCadastroCep->OnClick = [this](QObject*) { sbCadastroCepClick(); };
    tela->DBRadioGroup20->OnClick = [this](QObject*) { DBRadioGroup20Click(); };
    B_Grava->OnClick = [this](QObject*) { GravaPropriedade(false); };
    B_Novo->OnClick = [this](QObject*) { GravaPropriedade(true); };
    auto sairDaBase = B_Sair->OnClick;
    B_Sair->OnClick = [this, sairDaBase](QObject* s) {
        if (sairDaBase)
            sairDaBase(s);
        if (MainTable && EmEdicao(*MainTable)) {
            MainTable->Post();
            MainTable->Edit();
        }
    };
}

TF_PropriedadeRuralDetalhe::~TF_PropriedadeRuralDetalhe()
{
    if (registry::postal::F_CEP == cep_)
        registry::postal::F_CEP = nullptr;
    if (F_PropriedadeRuralDetalheDocumentos == documentos_)
        F_PropriedadeRuralDetalheDocumentos = nullptr;
    if (F_OrdemCompraDetalhePrioridadeMonitoramento == prioridade_)
        F_OrdemCompraDetalhePrioridadeMonitoramento = nullptr;
    delete documentos_;
    delete prioridade_;
}

void TF_PropriedadeRuralDetalhe::FormShow(QObject* sender)
{
    DS_MainTable.SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(sender);
    db::Query& p = *MainTable;
    const Variant pais = RetornaConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    const Variant nomenclatura = RetornaConfiguracao(QStringLiteral("NOMENCLATURA_INSC_PRODUTOR"));
    QString rotulo = QStringLiteral("Inscrição Produtor");
    if (!pais.isNull() && pais.AsFloat() != 55 && !nomenclatura.isNull())
        rotulo = nomenclatura.AsString();
    else if (p.FieldByName(QStringLiteral("TIPO_ENTIDADE")).AsString() == QLatin1String("F") &&
             p.FieldByName(QStringLiteral("POSSUI_CNPJ")).AsFloat() == 1)
        rotulo = QStringLiteral("Inscrição Estadual");
    tela->lblInscricaoProdutor->setText(rotulo);
    tela->PageControl1->setCurrentIndex(0);
    tela->edtNome->setFocus();
    DBRadioGroup20Click();
    abreListas();
    AjustaCampoADEPARA();
    Q_Parametro_Compra.Close();
    Q_Parametro_Compra.ParamByName(QStringLiteral("codigo_empresa")).SetValue(RetornaEmpresa());
    Q_Parametro_Compra.Open();
}

void TF_PropriedadeRuralDetalhe::abreListas()
{
    const double id = MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).AsFloat();
    for (db::Query* q : {&Q_Propriedade_Rural_Distancia, &Q_Documentos, &Q_Monitoramento, &Q_HistoricoBloqueioPropriedade}) {
        q->Close();
        q->ParamByName(QStringLiteral("id_propriedade_rural")).SetAsFloat(id);
        q->Open();
    }
    AtualizaHintMonitoramento();
}

void TF_PropriedadeRuralDetalhe::PageControl1Change()
{
    QWidget* pagina = tela->PageControl1->currentWidget();
    if (pagina == tela->tsGeral)
        tela->edtNome->setFocus();
    else if (pagina == tela->tsComplementar)
        tela->edtNirf->setFocus();
    else if (pagina == tela->tsBloqueio)
        tela->grdHistoricoBloqueio->setFocus();
    else if (pagina == tela->tsProducao)
        tela->PageControl2->setCurrentIndex(0);
}

void TF_PropriedadeRuralDetalhe::AjustaCampoADEPARA()
{
    const bool para = MainTable && MainTable->FieldByName(QStringLiteral("UF")).AsString() == QLatin1String("PA");
    tela->lblAdepara->setVisible(para);
    tela->DBEdit5->setVisible(para);
}

void TF_PropriedadeRuralDetalhe::DBRadioGroup20Click() { tela->memDestinoOutros->setVisible(tela->DBRadioGroup20->ItemIndex() == 2); }

void TF_PropriedadeRuralDetalhe::DBEdit6Exit()
{
    db::Query& p = *MainTable;
    const QString texto = tela->DBEdit6->text();
    db::Field& campo = p.FieldByName(QStringLiteral("CEP"));
    const bool vazio = texto.trimmed().isEmpty() || texto == kCepVazio;
    if (vazio || !(p.State() == db::DataSetState::Insert || (p.State() == db::DataSetState::Edit && campo.AsString() != campo.OldValue().AsString())))
        return;
    const QString cep = campo.AsString();
    if (RetornaConfiguracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP")).AsFloat() != 1) {
        Q_Cidade.Close();
        Q_Cidade.ParamByName(QStringLiteral("cep")).SetAsString(cep);
        Q_Cidade.Open();
        if (!Q_Cidade.IsEmpty()) {
            p.FieldByName(QStringLiteral("CIDADE")).SetAsString(Q_Cidade.FieldByName(QStringLiteral("DESCRICAO")).AsString());
            p.FieldByName(QStringLiteral("UF")).SetAsString(Q_Cidade.FieldByName(QStringLiteral("UF")).AsString());
            p.FieldByName(QStringLiteral("ENDERECO"))
                .SetAsString(RetornaCampo(QStringLiteral("TORKA_FIN.CEP"), QStringLiteral("LOGRADOURO"), QStringLiteral("CEP"), {}, cep).AsString());
            AjustaCampoADEPARA();
        } else {
            ui::MessageDlg(QStringLiteral("CEP Inválido!!"), ui::MsgDlgType::Warning, ui::mbOK);
        }
        return;
    }
    const int r = cep_->Consulta(cep);
    if (r == -1) {
        ui::MessageDlg(QStringLiteral("CEP não encontrado!"), ui::MsgDlgType::Warning, ui::mbOK);
        tela->DBEdit6->setFocus();
        Abort();
    }
    if (r != 0) {
        ui::MessageDlg(QStringLiteral("Falha na Comunicação!"), ui::MsgDlgType::Error, ui::mbOK);
        tela->DBEdit6->setFocus();
        Abort();
    }
    p.FieldByName(QStringLiteral("ENDERECO")).SetAsString(cep_->Dados.Endereco);
    p.FieldByName(QStringLiteral("BAIRRO")).SetAsString(cep_->Dados.Bairro);
    p.FieldByName(QStringLiteral("CIDADE")).SetAsString(cep_->Dados.Municipio);
    p.FieldByName(QStringLiteral("UF")).SetAsString(cep_->Dados.UF);
    AjustaCampoADEPARA();
    tela->edtEndereco->setFocus();
}

void TF_PropriedadeRuralDetalhe::SpeedButton8Click()
{
    if (!tela->SpeedButton8->isEnabled())
        return;
    db::Query& p = *MainTable;
    if (RetornaConfiguracao(QStringLiteral("UTILIZA_WEBSERVICE_CEP")).AsFloat() == 1) {
        const int r = cep_->Pesquisa();
        if (r == -2)
            return;
        if (r != 0) {
            ui::MessageDlg(r == -1 ? QStringLiteral("CEP não encontrado!") : QStringLiteral("Falha na Comunicação!"),
                           ui::MsgDlgType::Error, ui::mbOK);
            if (tela->DBEdit6->isEnabled())
                tela->DBEdit6->setFocus();
            return;
        }
        if (!EmEdicao(p))
            p.Edit();
        p.FieldByName(QStringLiteral("CEP")).SetAsString(cep_->Dados.CEP);
        p.FieldByName(QStringLiteral("ENDERECO")).SetAsString(cep_->Dados.Endereco);
        p.FieldByName(QStringLiteral("BAIRRO")).SetAsString(cep_->Dados.Bairro);
        p.FieldByName(QStringLiteral("CIDADE")).SetAsString(cep_->Dados.Municipio);
        p.FieldByName(QStringLiteral("UF")).SetAsString(cep_->Dados.UF);
        AjustaCampoADEPARA();
        tela->edtEndereco->setFocus();
        return;
    }
    tela->DBEdit6->setFocus();
    forms::TF_PesquisaGlobal5 dialogo;
    forms::PedidoPesquisa pedido;
    pedido.SQL = QStringLiteral("SELECT c.cep \"CEP\", c.logradouro \"Logradouro\", ci.descricao \"Cidade\", ci.uf \"Estado\"\n"
                                "FROM torka_fin.cep c, torka_fin.cidade ci WHERE c.codigo_cidade = ci.id_cidade");
    pedido.ResultField = 1;
    pedido.DefaultField = 3;
    pedido.DefaultOperator = 1;
    const Variant escolhido = dialogo.Open(pedido);
    if (escolhido.isNull())
        return;
    if (!EmEdicao(p))
        p.Edit();
    p.FieldByName(QStringLiteral("CEP")).SetAsString(escolhido.AsString());
    DBEdit6Exit();
}

void TF_PropriedadeRuralDetalhe::sbCadastroCepClick()
{
    registry::postal::TF_CepCadastro cadastro(this);
    cadastro.ShowModal();
}

bool TF_PropriedadeRuralDetalhe::CarregaCepLocal()
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT ci.id_cidade, ci.codigo_municipio_ibge, c.cep, c.logradouro, ci.uf, ci.descricao, c.bairro\n"
                                   "FROM torka_fin.cep c, torka_fin.cidade ci WHERE ci.id_cidade = c.codigo_cidade AND c.cep = :cep"));
    q.ParamByName(QStringLiteral("cep")).SetAsString(MainTable->FieldByName(QStringLiteral("CEP")).AsString());
    q.Open();
    if (q.IsEmpty())
        return false;
    auto& d = cep_->Dados;
    d.IDCidade = q.FieldByName(QStringLiteral("ID_CIDADE")).AsFloat();
    d.CodigoMunicipio = q.FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE")).AsString();
    d.CEP = q.FieldByName(QStringLiteral("CEP")).AsString();
    d.Endereco = q.FieldByName(QStringLiteral("LOGRADOURO")).AsString();
    d.UF = q.FieldByName(QStringLiteral("UF")).AsString();
    d.Municipio = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    d.Bairro = q.FieldByName(QStringLiteral("BAIRRO")).AsString();
    return true;
}

bool TF_PropriedadeRuralDetalhe::FormCloseQuery()
{
    if (!MainTable || MainTable->FieldByName(QStringLiteral("CEP")).AsString().trimmed().isEmpty())
        return true;
    if (CarregaCepLocal())
        return true;
    ui::MessageDlg(QStringLiteral("CEP não encontrado!"), ui::MsgDlgType::Error, ui::mbOK);
    return false;
}

void TF_PropriedadeRuralDetalhe::GravaPropriedade(bool novo)
{
    PostaDistancia();
    if (novo) {
        Q_Propriedade_Rural_Distancia.Close();
        Q_Propriedade_Rural_Distancia.Open();
    }
    if (Q_Propriedade_Rural_Distancia.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário informar a distância da propriedade rural"), ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    if (!EmEdicao(*MainTable))
        MainTable->Edit();
    if (novo) {
        B_NovoClick(this);
        tela->PageControl1->setCurrentIndex(0);
    } else {
        B_GravaClick(this);
    }
}

} // namespace torka::integrations

#include "moc_U_PropriedadeRuralDetalhe.cpp"
