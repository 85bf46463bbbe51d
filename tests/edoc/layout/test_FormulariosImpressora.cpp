// The paper forms of the print queues: defined and selected in the library's own registry,
// replaced by name, given to each print job as its paper, and nothing done without a queue.
#include "edoc/frame/layout/FormulariosImpressora.h"
#include "platform/ui/Application.h"
#include "platform/values/Exceptions.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torka;
using namespace torka::edoc;

namespace {

struct Spooler {
    QStringList filas{QStringLiteral("Epson_LX300"), QStringLiteral("Laser")};
    QString padrao;
    SpoolerFormularios s()
    {
        SpoolerFormularios r;
        r.filas = [this] { return filas; };
        r.filaPadrao = [this] { return padrao; };
        return r;
    }
};

TEST(FormulariosImpressora, TheCustomFormIsReplacedOnTheCurrentQueueAndTheQueueIsLeftAlone)
{
    QTemporaryDir dir;
    RegistroFormularios registro(dir.filePath(QStringLiteral("torka/formularios.ini")));
    Spooler spooler;
    DefineFormularioPersonalizado(QStringLiteral("Custom"), 20, 10, registro, spooler.s());
    DefineFormularioPersonalizado(QStringLiteral("Custom"), 18, 18, registro, spooler.s());
    EXPECT_EQ(registro.Formularios(QStringLiteral("Epson_LX300")),
              (QList<FormularioPapel>{{QStringLiteral("Custom"), QSizeF(180, 180)}}));
    EXPECT_EQ(registro.Selecionado(QStringLiteral("Epson_LX300"))->tamanhoMm, QSizeF(180, 180));
    EXPECT_FALSE(registro.Selecionado(QStringLiteral("Laser")).has_value());

    // Another form on the default queue, then back to the first one by name.
    spooler.padrao = QStringLiteral("Laser");
    DefineFormularioPersonalizado(QStringLiteral("Boleto"), 21, 10, registro, spooler.s());
    DefineFormularioPersonalizado(QStringLiteral("Custom"), 18, 18, registro, spooler.s());
    DefineFormularioDaImpressora(QStringLiteral("boleto"), registro, spooler.s());
    EXPECT_EQ(registro.Selecionado(QStringLiteral("Laser"))->nome, QStringLiteral("Boleto"));
    EXPECT_EQ(registro.Formularios(QStringLiteral("Laser")).size(), 2);
    EXPECT_THROW(DefineFormularioDaImpressora(QStringLiteral("A5"), registro, spooler.s()), Exception);
    EXPECT_EQ(registro.Selecionado(QStringLiteral("Laser"))->nome, QStringLiteral("Boleto"));

    // Without a queue nothing is defined and nothing raises.
    spooler.filas.clear();
    spooler.padrao.clear();
    DefineFormularioPersonalizado(QStringLiteral("Outro"), 5, 5, registro, spooler.s());
    EXPECT_EQ(registro.Formularios(QStringLiteral("Epson_LX300")).size(), 1);
}

TEST(FormulariosImpressora, APrintJobTakesTheSelectedFormOfItsQueue)
{
    ui::Application::Instance();
    QTemporaryDir dir;
    RegistroFormularios registro(dir.filePath(QStringLiteral("formularios.ini")));
    registro.Define(QStringLiteral("Epson_LX300"), {QStringLiteral("Custom"), QSizeF(180, 180)});
    // The job as Qt's print support hands it to the spooler (here written to a file).
    QPrinter semFormulario;
    semFormulario.setOutputFormat(QPrinter::PdfFormat);
    semFormulario.setOutputFileName(dir.filePath(QStringLiteral("a.pdf")));
    const QSizeF antes = semFormulario.pageLayout().pageSize().size(QPageSize::Millimeter);
    registro.Aplica(semFormulario, QStringLiteral("Epson_LX300"));  // defined, not selected: the queue's own paper
    EXPECT_EQ(semFormulario.pageLayout().pageSize().size(QPageSize::Millimeter), antes);

    registro.Seleciona(QStringLiteral("Epson_LX300"), QStringLiteral("Custom"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("b.pdf")));
    registro.Aplica(printer, QStringLiteral("Epson_LX300"));
    EXPECT_EQ(printer.pageLayout().pageSize().name(), QStringLiteral("Custom"));
    const QSizeF papel = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    EXPECT_NEAR(papel.width(), 180, 0.5);
    EXPECT_NEAR(papel.height(), 180, 0.5);
    // A second registry on the same file (another process) reads the same selection.
    EXPECT_EQ(RegistroFormularios(dir.filePath(QStringLiteral("formularios.ini"))).Selecionado(QStringLiteral("Epson_LX300"))->nome,
              QStringLiteral("Custom"));
}

} // namespace
