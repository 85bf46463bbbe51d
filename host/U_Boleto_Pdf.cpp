/*
 * Issues boletos by one of two routes, and the key list `chaves_` decides which. UsaTitulos fills
 * that list and switches the widgets to match; b_pdfClick and b_gerarClick test the same list, so
 * edtPdf holds a folder while stored titles are chosen and a file path otherwise. The library is
 * reached through the RunBoletos and RunExport callbacks, which have to be set before b_gerarClick
 * runs. Refusals leave the methods as exceptions, while a finished run ends in a message box.
 */
#include "host/U_Boleto_Pdf.h"

#include "ui_U_Boleto_Pdf.h"

#include "host/U_Escolha_Documentos.h"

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
    // `tela` can be a local because it holds pointers alone: setupUi makes the widgets children of
    // this form, so they outlive it and the members copied below stay valid.
    Ui_TF_Boleto_Pdf tela;
    tela.setupUi(this);
    ui::UiBinder(*this).Apply();
    CloseOnEscape = true;
    edtTitulo = tela.edtTitulo;
    b_titulo = tela.b_titulo;
    lblEscolhidos = tela.lblEscolhidos;
    b_escolher = tela.b_escolher;
    L_Pdf = tela.L_Pdf;
    edtPdf = tela.edtPdf;
    b_pdf = tela.b_pdf;
    lblCodigoBarras = tela.lblCodigoBarras;
    lblLinhaDigitavel = tela.lblLinhaDigitavel;
    b_gerar = tela.b_gerar;
    b_fechar = tela.b_fechar;

    ui::ConnectHandler(b_titulo, &QPushButton::clicked, this, [this] { b_tituloClick(); });
    ui::ConnectHandler(b_pdf, &QPushButton::clicked, this, [this] { b_pdfClick(); });
    ui::ConnectHandler(b_escolher, &QPushButton::clicked, this, [this] { b_escolherClick(); });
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

void TF_Boleto_Pdf::b_escolherClick()
{
    // An empty answer keeps the earlier choice as it was; going back to the JSON title takes a
    // UsaTitulos call with empty lists.
    const TitulosEscolhidos t = EscolheTitulosParaBoleto(this);
    if (!t.Chaves.isEmpty())
        UsaTitulos(t.Chaves, t.Numeros);
}

void TF_Boleto_Pdf::UsaTitulos(const QStringList& chaves, const QStringList& numeros)
{
    // The two lists are parallel: geraDosTitulos finds a key's position in `chaves_` and reads the
    // number shown at that same position in `numeros_`.
    chaves_ = chaves;
    numeros_ = numeros;
    const bool escolhidos = !chaves_.isEmpty();
    lblEscolhidos->setText(TitulosEscolhidos{chaves, numeros}.Texto());
    // Stored titles or a JSON title, never both; the run names its file in the folder.
    edtTitulo->setEnabled(!escolhidos);
    b_titulo->setEnabled(!escolhidos);
    if (escolhidos)
        edtTitulo->clear();
    L_Pdf->setText(escolhidos ? QStringLiteral("Pasta do PDF") : QStringLiteral("Arquivo PDF"));
}

void TF_Boleto_Pdf::b_pdfClick()
{
    if (!chaves_.isEmpty()) {
        // The save dialog names the folder through any file name in it.
        ui::SaveDialog dialog(this, QStringLiteral("SaveDialog2"));
        dialog.Title = QStringLiteral("Pasta do PDF");
        dialog.FileName = QStringLiteral("boletos");
        // Dropping the last path part leaves the folder: "/dados/pdf/boletos" gives "/dados/pdf".
        if (dialog.Execute())
            edtPdf->setText(dialog.FileName.section(QLatin1Char('/'), 0, -2));
        return;
    }
    ui::SaveDialog dialog(this, QStringLiteral("SaveDialog1"));
    dialog.Filter = QStringLiteral("Arquivo PDF|*.pdf");
    dialog.DefaultExt = QStringLiteral("pdf");
    dialog.FileName = edtPdf->text();
    if (dialog.Execute())
        edtPdf->setText(dialog.FileName);
}

void TF_Boleto_Pdf::geraDosTitulos()
{
    const QString pasta = edtPdf->text().trimmed();
    if (pasta.isEmpty())
        throw Exception(QStringLiteral("Informe a pasta do PDF dos boletos."));
    // Calling an empty std::function would throw std::bad_function_call, which says nothing useful
    // to the clerk.
    if (!RunBoletos)
        throw Exception(QStringLiteral("A biblioteca não tem a função torka_boletos_gerar."));
    QStringList linhas, avisos;
    QString falha;
    try {
        // The keys travel as one comma-joined argument, such as "101,102", followed by the folder.
        // Both callbacks append to lists declared outside the try, so what arrived before an
        // exception is still there to report.
        RunBoletos({chaves_.join(u','), pasta}, [&linhas](const QString& l) { linhas << l; },
                   [&avisos](const QString& a) { avisos << a; });
    } catch (const Exception& e) {
        // What was done is told with the refusal: the others' boletos are written.
        falha = e.Message();
    }
    // Each title's line is "key;nosso número;digitable line", the last one the merged file:
    // told by the title's number.
    QStringList mensagem;
    for (const QString& l : linhas) {
        const QStringList partes = l.split(u';');
        // With keys {"101", "102"}, the line "102;77;3419" has three parts and gives i = 1, so the
        // second number is shown. A line with another count of parts, or an unknown key, gives -1
        // and is reported whole as the place written.
        const qsizetype i = partes.size() == 3 ? chaves_.indexOf(partes[0]) : -1;
        if (i < 0) {
            mensagem << QStringLiteral("Boletos gravados em %1.").arg(l);
            continue;
        }
        mensagem << QStringLiteral("Título %1: nosso número %2, linha digitável %3").arg(numeros_.value(i), partes[1], partes[2]);
        if (chaves_.size() == 1)
            lblLinhaDigitavel->setText(partes[2]);
    }
    for (const QString& a : avisos)
        mensagem << QStringLiteral("Aviso: ") + a;
    // The refusal is put last, below the results and notices already gathered, and replaces the
    // message box.
    if (!falha.isEmpty())
        throw Exception((mensagem << falha).join(u'\n'));
    ui::ShowMessage(mensagem.join(u'\n'));
}

void TF_Boleto_Pdf::b_gerarClick()
{
    // Cleared before anything can raise, so a refused run doesn't leave an earlier boleto's codes
    // on the screen.
    lblCodigoBarras->clear();
    lblLinhaDigitavel->clear();
    if (!chaves_.isEmpty()) {
        geraDosTitulos();
        return;
    }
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
    // The export receives the file's text, read as UTF-8, and not its path. The labels are set
    // after it returns, so they stay blank when it raises.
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
