#include "registry/entities/livestock/U_EntidadePecuaristaDocumentos.h"

#include "ui_U_EntidadePecuaristaDocumentos.h"

#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "registry/entities/livestock/FilhosPecuarista.h"

namespace torka::registry {

TF_EntidadePecuaristaDocumentos::TF_EntidadePecuaristaDocumentos(QWidget* owner, FilhosPecuarista& filhos)
    : forms::TF_DetailGrid5(owner), filhos_(filhos)
{
    setObjectName(QStringLiteral("F_EntidadePecuaristaDocumentos"));
    SetCaption(QStringLiteral("Documentos Pecuarista"));
    auto* conteudo = new QWidget(this);
    Ui_TF_EntidadePecuaristaDocumentos tela;
    tela.setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    const QString base = filhos.Q_Documentos.DatabaseName();
    Q_Tipo.Name = QStringLiteral("Q_Tipo");
    Q_Tipo.SetDatabaseName(base);
    Q_Tipo.SQL().SetText(QStringLiteral("SELECT CODIGO, CODIGO || '-' || DESCRICAO DESCRICAO FROM "
                                        "TORKA_PEC.V_TIPO_DOC_PECUARISTA_SMGEO ORDER BY CODIGO"));
    Q_Resultado.Name = QStringLiteral("Q_Resultado");
    Q_Resultado.SetDatabaseName(base);
    Q_Resultado.SQL().SetText(
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM TORKA_PEC.V_RESULT_DOC_PECUARISTA_SMGEO ORDER BY CODIGO"));
    tela.cbTipo->SetList(&dsTipo, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    tela.cbResultado->SetList(&dsResultado, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    ui::UiBinder(*this).DataSource(QStringLiteral("dtsDocumentos"), &filhos.dtsDocumentos).Apply();
    for (ui::DBEdit* e : {tela.dbeCodigo, tela.dbeArquivo})
        e->setReadOnly(true);
    escolheArquivo = [this] {
        ui::OpenDialog dialogo(this);
        dialogo.Filter = QStringLiteral("Arquivos pdf (*.pdf)|*.pdf");
        return dialogo.Execute() ? dialogo.FileName : QString();
    };
    tela.btnArquivo->OnClick = [this](QObject* s) { btnArquivoClick(s); };
    ui::DBEdit* descricao = tela.dbeDescricao;
    OnShow = [this, descricao](QObject* s) {
        FirstTabField = descricao;
        EditorDeRegistro::FormShow(s);
        for (db::Query* q : {&Q_Tipo, &Q_Resultado}) {
            q->Close();
            q->Open();
        }
    };
}

TF_EntidadePecuaristaDocumentos::~TF_EntidadePecuaristaDocumentos()
{
    if (F_EntidadePecuaristaDocumentos == this)
        F_EntidadePecuaristaDocumentos = nullptr;
}

void TF_EntidadePecuaristaDocumentos::btnArquivoClick(QObject*)
{
    const QString arquivo = escolheArquivo();
    if (arquivo.trimmed().isEmpty())
        return;
    filhos_.AnexaArquivoDocumento(arquivo);
}

} // namespace torka::registry

#include "moc_U_EntidadePecuaristaDocumentos.cpp"
