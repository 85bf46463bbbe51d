#include "host/U_Boleto_Pdf.h"

#include "ui_U_Boleto_Pdf.h"

#include "library/BoletoGerado.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace torka::host {

TF_Boleto_Pdf::TF_Boleto_Pdf(QWidget* owner) : ui::Form(owner)
{
    Ui_TF_Boleto_Pdf tela;
    tela.setupUi(this);
    ui::UiBinder(*this).Apply();
    CloseOnEscape = true;
    edtTitulo = tela.edtTitulo;
    b_titulo = tela.b_titulo;
    edtPdf = tela.edtPdf;
    b_pdf = tela.b_pdf;
    lblCodigoBarras = tela.lblCodigoBarras;
    lblLinhaDigitavel = tela.lblLinhaDigitavel;
    b_gerar = tela.b_gerar;
    b_fechar = tela.b_fechar;

    ui::ConnectHandler(b_titulo, &QPushButton::clicked, this, [this] { b_tituloClick(); });
    ui::ConnectHandler(b_pdf, &QPushButton::clicked, this, [this] { b_pdfClick(); });
    ui::ConnectHandler(b_gerar, &QPushButton::clicked, this, [this] { b_gerarClick(); });
    ui::ConnectHandler(b_fechar, &QPushButton::clicked, this, [this] { Close(); });
}

void TF_Boleto_Pdf::b_tituloClick()
{
    ui::OpenDialog dialog(this, QStringLiteral("OpenDialog1"));
    dialog.Filter = QStringLiteral("Título (JSON)|*.json|Todos|*");
    dialog.FileName = edtTitulo->text();
    if (dialog.Execute())
        edtTitulo->setText(dialog.FileName);
}

void TF_Boleto_Pdf::b_pdfClick()
{
    ui::SaveDialog dialog(this, QStringLiteral("SaveDialog1"));
    dialog.Filter = QStringLiteral("Arquivo PDF|*.pdf");
    dialog.DefaultExt = QStringLiteral("pdf");
    dialog.FileName = edtPdf->text();
    if (dialog.Execute())
        edtPdf->setText(dialog.FileName);
}

void TF_Boleto_Pdf::b_gerarClick()
{
    lblCodigoBarras->clear();
    lblLinhaDigitavel->clear();
    const QString titulo = edtTitulo->text().trimmed();
    const QString pdf = edtPdf->text().trimmed();
    if (titulo.isEmpty() || pdf.isEmpty())
        throw Exception(QStringLiteral("Informe o arquivo do título (JSON) e o arquivo PDF do boleto."));
    if (QFileInfo::exists(pdf))
        throw Exception(QStringLiteral("O arquivo %1 já existe: informe outro nome para o boleto.").arg(pdf));
    QFile arquivo(titulo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o título %1: %2").arg(titulo, arquivo.errorString()));
    if (!RunExport)
        throw Exception(QStringLiteral("A biblioteca não tem a função ex_gera_boleto_pdf."));
    library::BoletoGerado gerado;
    RunExport(QString::fromUtf8(arquivo.readAll()), pdf, gerado);
    lblCodigoBarras->setText(gerado.CodigoBarras);
    lblLinhaDigitavel->setText(gerado.LinhaDigitavel);
    QString mensagem = QStringLiteral("Boleto gravado em %1.").arg(pdf);
    for (const QString& aviso : gerado.Avisos)
        mensagem += u'\n' + aviso;
    ui::ShowMessage(mensagem);
}

} // namespace torka::host

#include "moc_U_Boleto_Pdf.cpp"
