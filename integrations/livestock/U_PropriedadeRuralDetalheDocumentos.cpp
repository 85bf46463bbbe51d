#include "integrations/livestock/U_PropriedadeRuralDetalheDocumentos.h"
#include "integrations/livestock/EstadoDataset.h"
#include "ui_U_PropriedadeRuralDetalheDocumentos.h"

#include "core/U_TORKA_Telas.h"
#include "platform/db/Field.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"

#include <QFile>
#include <QFileInfo>

namespace torka::integrations {

TF_PropriedadeRuralDetalheDocumentos* F_PropriedadeRuralDetalheDocumentos = nullptr;

bool ConteudoPdf(const QByteArray& bytes) { return bytes.startsWith("%PDF-"); }

namespace {

} // namespace

TF_PropriedadeRuralDetalheDocumentos::TF_PropriedadeRuralDetalheDocumentos(QWidget* owner, db::DataSource& documentos)
    : TF_DetailGrid5(owner), tela(std::make_unique<Ui::TF_PropriedadeRuralDetalheDocumentos>()), documentos_(documentos)
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_PropriedadeRuralDetalheDocumentos"));
    SetCaption(QStringLiteral("Documentos Propriedade Rural"));
    Q_Tipo.Name = QStringLiteral("Q_Tipo");
    Q_Tipo.SQL().SetText(QStringLiteral("SELECT codigo , codigo || '-' || descricao descricao\n"
                                        "FROM torka_pec.v_tipo_doc_propriedade_smgeo ORDER BY codigo"));
    Q_SubTipo.Name = QStringLiteral("Q_SubTipo");
    Q_SubTipo.SQL().SetText(QStringLiteral("SELECT codigo, codigo || '-' || descricao descricao\n"
                                           "FROM torka_pec.v_subtipo_doc_propried_smgeo WHERE codigo_tipo = :codigo_tipo\n"
                                           "ORDER BY codigo"));
    ui::UiBinder(*this)
        .DataSource(QStringLiteral("DS_Documentos"), &documentos_)
        .DataSource(QStringLiteral("DS_Tipo"), &DS_Tipo)
        .DataSource(QStringLiteral("DS_SubTipo"), &DS_SubTipo)
        .Apply();
    tela->cmbTipo->OnEnter = [this](QObject*) { cmbTipoEnter(); };
    tela->cmbTipo->OnExit = [this](QObject*) { cmbTipoExit(); };
    tela->cmbTipo->OnCloseUp = [this](QObject*) { cmbTipoPropertiesCloseUp(); };
    tela->btnArquivo->OnClick = [this](QObject*) { btnArquivoClick(); };
    OnShow = [this](QObject* s) { FormShowDocumento(s); };
}

TF_PropriedadeRuralDetalheDocumentos::~TF_PropriedadeRuralDetalheDocumentos() = default;

db::Query& TF_PropriedadeRuralDetalheDocumentos::documento() const { return static_cast<db::Query&>(*documentos_.DataSet()); }

void TF_PropriedadeRuralDetalheDocumentos::abreSubTipos(double tipo)
{
    Q_SubTipo.Close();
    Q_SubTipo.ParamByName(QStringLiteral("codigo_tipo")).SetAsFloat(tipo);
    Q_SubTipo.Open();
}

void TF_PropriedadeRuralDetalheDocumentos::FormShowDocumento(QObject* sender)
{
    TF_DetailGrid5::FormShow(sender);
    db::Query& d = documento();
    oldTipo = d.FieldByName(QStringLiteral("TIPO")).AsFloat();
    Q_Tipo.Close();
    Q_Tipo.Open();
    abreSubTipos(oldTipo);
    const bool conhecido = d.State() != db::DataSetState::Insert && d.FieldByName(QStringLiteral("ID_INTEGRACAO")).AsFloat() != 0;
    if (d.State() == db::DataSetState::Insert && !Q_Tipo.IsEmpty()) {
        d.FieldByName(QStringLiteral("TIPO")).SetValue(Q_Tipo.FieldByName(QStringLiteral("CODIGO")).Value());
        oldTipo = d.FieldByName(QStringLiteral("TIPO")).AsFloat();
        abreSubTipos(oldTipo);
    }
    // A document the service knows is looked at only.
    HabilitaControles(tela->pnlDocumento, !conhecido);
    tela->cmbTipo->setEnabled(!conhecido);
    tela->cmbSubTipo->setEnabled(!conhecido);
    tela->edtDataValidade->setEnabled(!conhecido);
    tela->btnArquivo->setEnabled(!conhecido);
}

void TF_PropriedadeRuralDetalheDocumentos::cmbTipoEnter() { oldTipo = documento().FieldByName(QStringLiteral("TIPO")).AsFloat(); }

void TF_PropriedadeRuralDetalheDocumentos::trocaTipo(bool guarda)
{
    db::Query& d = documento();
    const double tipo = d.FieldByName(QStringLiteral("TIPO")).AsFloat();
    if (tipo != oldTipo) {
        abreSubTipos(tipo);
        if (!EmEdicao(d))
            d.Edit();
        d.FieldByName(QStringLiteral("SUB_TIPO")).SetValue(Q_SubTipo.IsEmpty() ? Variant() : Q_SubTipo.FieldByName(QStringLiteral("CODIGO")).Value());
        if (guarda)
            oldTipo = tipo;
    }
}

void TF_PropriedadeRuralDetalheDocumentos::cmbTipoExit() { trocaTipo(true); }
void TF_PropriedadeRuralDetalheDocumentos::cmbTipoPropertiesCloseUp() { trocaTipo(false); }

void TF_PropriedadeRuralDetalheDocumentos::btnArquivoClick()
{
    ui::OpenDialog dialogo(this, QStringLiteral("OpenDialog1"));
    dialogo.Filter = QStringLiteral("Arquivos pdf (*.pdf)|*.pdf");
    if (!dialogo.Execute() || dialogo.FileName.trimmed().isEmpty() || !QFileInfo::exists(dialogo.FileName))
        return;
    QFile arquivo(dialogo.FileName);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1.").arg(dialogo.FileName));
    const QByteArray conteudo = arquivo.readAll();
    // Only a PDF goes into the document row.
    if (!ConteudoPdf(conteudo)) {
        ui::MessageDlg(QStringLiteral("O arquivo escolhido não é um documento PDF."), ui::MsgDlgType::Warning, ui::mbOK);
        return;
    }
    db::Query& d = documento();
    if (EmEdicao(d))
        d.Post();
    d.Edit();
    const QString nome = QFileInfo(dialogo.FileName).fileName();
    db::Query grava(QStringLiteral("Data_Base"));
    grava.SQL().SetText(QStringLiteral("UPDATE TORKA_PEC.PROPRIEDADE_RURAL_DOCUMENTOS SET ARQUIVO = :ARQUIVO , NOME_ARQUIVO = :NOME_ARQUIVO  \n"
                                       "  WHERE ID_PROPRIEDADE_RURAL_DOCTOS = :ID_PROPRIEDADE_RURAL_DOCTOS "));
    grava.ParamByName(QStringLiteral("ARQUIVO")).SetAsBlob(conteudo);
    grava.ParamByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(nome);
    grava.ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL_DOCTOS"))
        .SetAsFloat(d.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_DOCTOS")).AsFloat());
    grava.ExecSQL();
    d.FieldByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(nome);
    d.Post();
    d.Edit();
}

} // namespace torka::integrations

#include "moc_U_PropriedadeRuralDetalheDocumentos.cpp"
