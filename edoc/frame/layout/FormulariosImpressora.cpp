#include "edoc/frame/layout/FormulariosImpressora.h"

#include "platform/report/Report.h"
#include "platform/values/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>

namespace torka::edoc {

namespace {

// Queue names go into the file as groups: "/" and "\" would nest them.
QString grupo(const QString& fila)
{
    QString g = fila;
    g.replace(u'/', u'_').replace(u'\\', u'_');
    return QStringLiteral("fila_") + g;
}

void grava(QSettings& s, const QString& fila, const QList<FormularioPapel>& formularios, const QString& selecionado)
{
    s.remove(grupo(fila));
    s.beginGroup(grupo(fila));
    s.setValue(QStringLiteral("selecionado"), selecionado);
    s.beginWriteArray(QStringLiteral("formularios"), static_cast<int>(formularios.size()));
    for (int i = 0; i < formularios.size(); ++i) {
        s.setArrayIndex(i);
        s.setValue(QStringLiteral("nome"), formularios[i].nome);
        s.setValue(QStringLiteral("largura"), formularios[i].tamanhoMm.width());
        s.setValue(QStringLiteral("altura"), formularios[i].tamanhoMm.height());
    }
    s.endArray();
    s.endGroup();
    s.sync();
    if (s.status() != QSettings::NoError)
        throw Exception(QStringLiteral("Não foi possível gravar os formulários da impressora %1 em %2.").arg(fila, s.fileName()));
}

} // namespace

RegistroFormularios::RegistroFormularios(QString arquivo) : arquivo_(std::move(arquivo)) {}

QString RegistroFormularios::ArquivoPadrao()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/torka/formularios-impressora.ini");
}

QList<FormularioPapel> RegistroFormularios::Formularios(const QString& fila) const
{
    QSettings s(arquivo_, QSettings::IniFormat);
    s.beginGroup(grupo(fila));
    QList<FormularioPapel> lista;
    const int n = s.beginReadArray(QStringLiteral("formularios"));
    for (int i = 0; i < n; ++i) {
        s.setArrayIndex(i);
        lista.push_back({s.value(QStringLiteral("nome")).toString(),
                         QSizeF(s.value(QStringLiteral("largura")).toDouble(), s.value(QStringLiteral("altura")).toDouble())});
    }
    s.endArray();
    return lista;
}

void RegistroFormularios::Define(const QString& fila, const FormularioPapel& formulario)
{
    if (formulario.tamanhoMm.width() <= 0 || formulario.tamanhoMm.height() <= 0)
        throw Exception(QStringLiteral("O formulário %1 precisa de largura e altura.").arg(formulario.nome));
    QList<FormularioPapel> lista = Formularios(fila);
    lista.removeIf([&](const FormularioPapel& f) { return f.nome.compare(formulario.nome, Qt::CaseInsensitive) == 0; });
    lista.push_back(formulario);
    QDir().mkpath(QFileInfo(arquivo_).absolutePath());
    QSettings s(arquivo_, QSettings::IniFormat);
    const QString selecionado = s.value(grupo(fila) + QStringLiteral("/selecionado")).toString();
    grava(s, fila, lista, selecionado);
}

void RegistroFormularios::Seleciona(const QString& fila, const QString& nome)
{
    const QList<FormularioPapel> lista = Formularios(fila);
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const FormularioPapel& f) { return f.nome.compare(nome, Qt::CaseInsensitive) == 0; });
    if (it == lista.end())
        throw Exception(QStringLiteral("O formulário %1 não está definido na impressora %2.").arg(nome, fila));
    QDir().mkpath(QFileInfo(arquivo_).absolutePath());
    QSettings s(arquivo_, QSettings::IniFormat);
    grava(s, fila, lista, it->nome);
}

std::optional<FormularioPapel> RegistroFormularios::Selecionado(const QString& fila) const
{
    QSettings s(arquivo_, QSettings::IniFormat);
    const QString nome = s.value(grupo(fila) + QStringLiteral("/selecionado")).toString();
    if (nome.isEmpty())
        return std::nullopt;
    for (const FormularioPapel& f : Formularios(fila))
        if (f.nome == nome)
            return f;
    return std::nullopt;
}

void RegistroFormularios::Aplica(QPrinter& printer, const QString& fila) const
{
    const std::optional<FormularioPapel> f = Selecionado(fila);
    if (!f)
        return;
    // Printing on another paper than the form loaded would misplace every field: a printer
    // that refuses the size stops the print.
    if (!printer.setPageSize(QPageSize(f->tamanhoMm, QPageSize::Millimeter, f->nome, QPageSize::ExactMatch)))
        throw Exception(QStringLiteral("A impressora %1 não aceita o formulário %2 (%3 x %4 mm).")
                            .arg(fila, f->nome)
                            .arg(f->tamanhoMm.width())
                            .arg(f->tamanhoMm.height()));
    printer.setPageOrientation(QPageLayout::Portrait);
}

QString FilaAtual(const SpoolerFormularios& spooler)
{
    const QStringList filas = spooler.filas();
    if (filas.isEmpty())
        return {};
    const QString padrao = spooler.filaPadrao();
    return padrao.isEmpty() ? filas.first() : padrao;
}

QString FilaDaImpressao(const QString& impressora, const SpoolerFormularios& spooler)
{
    const QString nome = impressora.trimmed();
    return nome.isEmpty() ? FilaAtual(spooler) : nome;
}

void DefineFormularioPersonalizado(const QString& FormName, int ax, int ay, RegistroFormularios& registro,
                                   const SpoolerFormularios& spooler, const QString& fila)
{
    const QString destino = fila.trimmed().isEmpty() ? FilaAtual(spooler) : fila.trimmed();
    if (destino.isEmpty())
        return;
    registro.Define(destino, {FormName, QSizeF(ax * 10.0, ay * 10.0)});
    registro.Seleciona(destino, FormName);
}

void DefineFormularioDaImpressora(const QString& FormName, RegistroFormularios& registro, const SpoolerFormularios& spooler)
{
    const QString fila = FilaAtual(spooler);
    if (fila.isEmpty())
        throw Exception(QStringLiteral("Nenhuma impressora instalada."));
    registro.Seleciona(fila, FormName);
}

void ImprimeNoFormulario(report::Report& relatorio, QPrinter& printer, const QString& fila, const RegistroFormularios& registro)
{
    // The form loaded in the printer is the paper: the layout is laid out on it.
    if (const std::optional<FormularioPapel> f = registro.Selecionado(fila)) {
        relatorio.Page.Paper = report::PaperSize::Custom;
        relatorio.Page.CustomWidth = f->tamanhoMm.width();
        relatorio.Page.CustomHeight = f->tamanhoMm.height();
        relatorio.Page.PageOrientation = report::Orientation::Portrait;
    }
    registro.Aplica(printer, fila);
    report::PrintRequest pedido;
    pedido.Device = report::OutputDevice::Printer;
    pedido.ShowPrintDialog = false;
    pedido.Printer = &printer;
    if (!relatorio.Print(pedido))
        throw Exception(QStringLiteral("A impressão não foi feita na impressora %1.").arg(fila));
}

void ImprimeNoFormulario(report::Report& relatorio, const QString& impressora, const RegistroFormularios& registro,
                         const SpoolerFormularios& spooler)
{
    const QString fila = FilaDaImpressao(impressora, spooler);
    if (fila.isEmpty())
        throw Exception(QStringLiteral("Nenhuma impressora instalada."));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(fila);
    if (!printer.isValid())
        throw Exception(QStringLiteral("A impressora %1 não está instalada.").arg(fila));
    ImprimeNoFormulario(relatorio, printer, fila, registro);
}

} // namespace torka::edoc
