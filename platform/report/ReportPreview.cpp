// The engine's own preview window (the report pack's preview): the viewer with its page
// buttons, saving as PDF and printing, shown modally through the dialog service so tests can
// act on it. It opens maximised with the whole page in view (500 x 500 when restored).
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace torka::report {

namespace {

class ReportPreviewForm : public ui::Form {
public:
    ReportPreviewForm(QWidget* owner, Report& report) : ui::Form(owner)
    {
        setObjectName(QStringLiteral("F_ReportPreview"));
        SetCaption(report.Title.isEmpty() ? QObject::tr("Visualização") : report.Title);
        auto* layout = new QVBoxLayout(this);
        auto* buttons = new QHBoxLayout;
        layout->addLayout(buttons);
        Viewer = Add<ReportViewer>(QStringLiteral("Viewer"), this);
        layout->addWidget(Viewer);
        Viewer->SetReport(&report);
        struct Button {
            const char* name;
            const char* caption;
            std::function<void()> action;
        };
        const Button list[] = {
            {"B_Primeira", "|<", [this] { Viewer->FirstPage(); }},
            {"B_Anterior", "<", [this] { Viewer->PriorPage(); }},
            {"B_Proxima", ">", [this] { Viewer->NextPage(); }},
            {"B_Ultima", ">|", [this] { Viewer->LastPage(); }},
            {"B_Inteira", "Página inteira", [this] { Viewer->SetZoomSetting(ZoomSetting::WholePage); }},
            {"B_Largura", "Largura da página", [this] { Viewer->SetZoomSetting(ZoomSetting::PageWidth); }},
            {"B_Salva", "Salvar", [this] { Viewer->SaveAs(); }},
            {"B_Imprime", "Imprime", [this] { Viewer->Print(); }},
            {"B_Fecha", "Fecha", [this] { Close(); }},
        };
        for (const Button& b : list) {
            auto* button = Add<QPushButton>(QString::fromLatin1(b.name), this, QString::fromUtf8(b.caption));
            buttons->addWidget(button);
            ui::ConnectHandler(button, &QPushButton::clicked, this, b.action);
        }
        Viewer->SetZoomSetting(ZoomSetting::WholePage);
        OnShow = [this](QObject*) {
            setWindowState(windowState() | Qt::WindowMaximized);
            ui::Guard(this, [this] { Viewer->Generate(); });
        };
        resize(500, 500);
    }
    ReportViewer* Viewer;
};

PreviewHandler& CurrentHandler()
{
    static PreviewHandler handler;
    return handler;
}

} // namespace

PreviewHandler SetPreviewHandler(PreviewHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

void ShowPreview(Report& report)
{
    if (const PreviewHandler& handler = CurrentHandler()) {
        handler(report);
        return;
    }
    auto* form = ui::NewForm<ReportPreviewForm>(nullptr, report);
    form->ShowModal();
    form->Free();
}

} // namespace torka::report
