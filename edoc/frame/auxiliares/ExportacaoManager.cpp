#include "edoc/frame/auxiliares/ExportacaoManager.h"

#include "edoc/frame/auxiliares/SelecaoDocumentos.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/cancelamento/ArquivosNFe.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QTextEdit>

namespace torka::edoc {

namespace {

void Aviso(const QString& texto) { ui::MessageDlg(texto, ui::MsgDlgType::Warning, ui::mbOK); }

// The pages whose documents are NF-e; the other kinds' exports and previews are their own.
bool PaginaNFe(TF_eDoc& t) { return !t.abaMDFeAtiva() && !t.abaCTeAtiva() && !t.abaNFSeAtiva(); }

void LimpaLog(TF_eDoc& t)
{
    if (auto* progresso = t.findChild<QTextEdit*>(QStringLiteral("RichProgresso")))
        progresso->clear();
}

struct Religa {
    TF_eDoc& t;
    ~Religa() { t.habilitarBotoes(true); }
};

ArquivosNFe Arquivos(TF_eDoc& t)
{
    return ArquivosNFe(t.cliente, [&t](const QString& texto, const QColor& cor) { t.exibirLog(texto, cor); }, Aviso);
}

template <typename F>
void SemAbort(F&& f)
{
    try {
        f();
    } catch (const EAbort&) {
    }
}

} // namespace

void exportarXmlFacade(TF_eDoc& t)
{
    if (!PaginaNFe(t))
        return;
    db::Query* selecao = t.selecionarNFe();
    if (!selecao)
        return;
    verificaSelecaoExportaXml(*selecao, Aviso);  // a refusal aborts silently
    ArquivosNFe arquivos = Arquivos(t);
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Exportar o XML?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    t.habilitarBotoes(false);
    Religa religa{t};
    QString pasta;
    if (!ui::SelectFolder(QStringLiteral("Selecione a pasta"), pasta))
        return;
    try {
        LimpaLog(t);
        arquivos.gerenciaExportacao(*selecao, pasta);
        t.exibirLog(QString(), Qt::darkGreen);
        t.exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, Qt::darkGreen);
    } catch (const Exception& e) {
        t.exibirLog(QStringLiteral(" "), Qt::red);
        t.exibirLog(e.Message(), Qt::red);
    }
}

void previewFacade(TF_eDoc& t)
{
    if (!PaginaNFe(t))
        return;
    t.habilitarBotoes(false);
    Religa religa{t};
    try {
        db::Query* selecao = t.selecionarNFe();
        if (!selecao)
            return;
        ArquivosNFe arquivos = Arquivos(t);
        arquivos.previewNFe(*selecao);
    } catch (const Exception& e) {
        t.exibirLog(e.Message(), Qt::red);
    }
}

void LigaExportacao(TF_eDoc& t)
{
    TF_eDoc* gerenciador = &t;
    if (auto* b = t.findChild<ui::SpeedButton*>(QStringLiteral("btnExporta")))
        b->OnClick = [gerenciador](QObject*) { SemAbort([gerenciador] { exportarXmlFacade(*gerenciador); }); };
    if (auto* b = t.findChild<ui::SpeedButton*>(QStringLiteral("btnPreview")))
        b->OnClick = [gerenciador](QObject*) { SemAbort([gerenciador] { previewFacade(*gerenciador); }); };
}

} // namespace torka::edoc
