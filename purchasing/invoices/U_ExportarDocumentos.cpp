/*
 * Moves stored NF-e documents out to a folder. The chosen note ids travel through rows under one
 * key in the database instead of as an argument, so ListaNotasParaExportar has to succeed before
 * ExportaXmlNotas reads that key. The modal screen takes the other way out: it collects the folder
 * and the file type and passes them, with the values given by its caller, to
 * edoc::ExportaDocumentos.
 */
#include "purchasing/invoices/U_ExportarDocumentos.h"

#include "core/U_TORKA.h"
#include "edoc/frame/ExportaDocumentos.h"
#include "finance/file_layouts/SafeFiles.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "purchasing/invoices/EventosNFe.h"
#include "ui_U_ExportarDocumentos.h"

#include <QDir>
#include <QFile>

namespace torka::purchasing {

namespace {

// The access key's digits, the file's name.
QString Digitos(const QString& texto)
{
    // Just the ASCII digits 0 to 9 pass, so 35-2401/99 gives 35240199 and no separator, such as a
    // slash, reaches the file name.
    QString d;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    return d;
}

} // namespace

bool ListaNotasParaExportar(const std::vector<double>& ids)
{
    LimpaClausulaIn(kChaveClausulaExportacao);
    // One note without XML fails the whole list: with 10, 11 and 12 where 11 has none, 10 and 12
    // are inserted, then the key is cleared and false returned. An empty list returns true with
    // nothing under the key.
    bool todas = true;
    for (double id : ids) {
        db::Query q;
        q.SQL().SetText(QStringLiteral("SELECT ARQUIVO_NFE FROM TORKA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsFloat(id);
        q.Open();
        if (!q.Eof() && !q.Fields(0).AsString().trimmed().isEmpty())
            InsereClausulaIn(kChaveClausulaExportacao, Variant(id));
        else
            todas = false;
    }
    if (!todas)
        LimpaClausulaIn(kChaveClausulaExportacao);
    return todas;
}

ResultadoExportacao ExportaXmlNotas(const QString& pasta)
{
    ResultadoExportacao r;
    db::Query q;
    q.SQL().SetText(QStringLiteral("SELECT NF.CHAVE_ACESSO, NF.ARQUIVO_NFE, NF.ID_NOTA_FISCAL FROM TORKA_NFE.NOTA_FISCAL NF "
                                   "WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM TORKA.CLAUSULA_IN WHERE CHAVE = :CHAVE) "
                                   "ORDER BY NF.ID_NOTA_FISCAL"));
    q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(kChaveClausulaExportacao);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        QString nome = Digitos(q.Fields(0).AsString());
        // A note whose key holds no digits is named by its id, so it still gets a file name.
        if (nome.isEmpty())
            nome = QString::number(q.Fields(2).AsInteger());
        nome += QStringLiteral(".xml");
        if (SalvaXmlEvento(pasta, nome, q.Fields(1).AsString()))
            ++r.gravados;
        else
            r.mantidos << nome;
    }
    return r;
}

TF_ExportarDocumentos::TF_ExportarDocumentos(QWidget* owner)
    : TF_Single_Form5(owner), tela(std::make_unique<Ui::TF_ExportarDocumentos>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_ExportarDocumentos"));
    SetCaption(QStringLiteral("Exportar Documentos"));
    B_Exportar = ToolBar1->AddButton(QStringLiteral("B_Exportar"), QStringLiteral("&Exportar"), QStringLiteral("Exportar"), 65);
    B_Exportar->OnClick = [this](QObject*) { ExportarClick(); };
    OnShow = [this](QObject* s) {
        FormShow(s);
        if (tela->edtPasta->isEnabled())
            tela->edtPasta->setFocus();
    };
}

TF_ExportarDocumentos::~TF_ExportarDocumentos() = default;

void TF_ExportarDocumentos::pCarregarParametros(int pQtdRegistros, int pCodigoEmpresa, const QString& pCaminhoRTM)
{
    vQtdRegistros = pQtdRegistros;
    vCodigoEmpresa = pCodigoEmpresa;
    vCaminhoRTM = pCaminhoRTM;
    ShowModal();
}

void TF_ExportarDocumentos::ExportarClick()
{
    const QString pasta = tela->edtPasta->text();
    // Qt takes an empty path as the working directory, which exists, so blank text has to be
    // refused separately.
    if (pasta.trimmed().isEmpty() || !QDir(pasta).exists()) {
        ui::MessageDlg(QStringLiteral("Pasta não encontrada: ") + pasta, ui::MsgDlgType::Warning, ui::mbOK);
        Abort();
    }
    edoc::ExportaDocumentos(true, tela->rbPdf->isChecked() ? 1 : 0, vCodigoEmpresa, vCaminhoRTM, pasta, vQtdRegistros);
}

} // namespace torka::purchasing

#include "moc_U_ExportarDocumentos.cpp"
