#include "host/U_Boleto_Pdf.h"

#include "library/BoletoGerado.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torka::host {

namespace {

QHBoxLayout* fileLine(QLineEdit* edit, QPushButton* button)
{
    auto* line = new QHBoxLayout;
    line->addWidget(edit, 1);
    line->addWidget(button);
    return line;
}

} // namespace

TF_Boleto_Pdf::TF_Boleto_Pdf(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("F_Boleto_Pdf"));
    SetCaption(QStringLiteral("Boleto em PDF"));
    CloseOnEscape = true;
    resize(720, 230);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtTitulo = Add<QLineEdit>(QStringLiteral("edtTitulo"), this);
    b_titulo = Add<QPushButton>(QStringLiteral("b_titulo"), this, QStringLiteral("..."));
    form->addRow(QStringLiteral("Título (JSON)"), fileLine(edtTitulo, b_titulo));
    edtPdf = Add<QLineEdit>(QStringLiteral("edtPdf"), this);
    b_pdf = Add<QPushButton>(QStringLiteral("b_pdf"), this, QStringLiteral("..."));
    form->addRow(QStringLiteral("Arquivo PDF"), fileLine(edtPdf, b_pdf));
    lblCodigoBarras = Add<QLabel>(QStringLiteral("lblCodigoBarras"), this);
    lblCodigoBarras->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QStringLiteral("Código de barras"), lblCodigoBarras);
    lblLinhaDigitavel = Add<QLabel>(QStringLiteral("lblLinhaDigitavel"), this);
    lblLinhaDigitavel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QStringLiteral("Linha digitável"), lblLinhaDigitavel);
    layout->addLayout(form);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    b_gerar = Add<QPushButton>(QStringLiteral("b_gerar"), this, QStringLiteral("&Gerar Boleto"));
    b_fechar = Add<QPushButton>(QStringLiteral("b_fechar"), this, QStringLiteral("&Fechar"));
    buttons->addWidget(b_gerar);
    buttons->addWidget(b_fechar);
    layout->addLayout(buttons);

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
    ui::ShowMessage(QStringLiteral("Boleto gravado em %1.").arg(pdf));
}

} // namespace torka::host
