// The preview of a text printer: each page as the printer would type it, in a fixed-pitch font.
#include "platform/text_printer/TextPrinters.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torka::text_printer {

namespace {

class TextPreviewForm : public ui::Form {
public:
    TextPreviewForm(QWidget* owner, const QStringList& pages) : ui::Form(owner), pages_(pages)
    {
        setObjectName(QStringLiteral("F_TextPreview"));
        SetCaption(QStringLiteral("Visualização"));
        auto* layout = new QVBoxLayout(this);
        auto* bar = new QHBoxLayout;
        layout->addLayout(bar);
        auto* prior = Add<QPushButton>(QStringLiteral("B_Anterior"), this, QStringLiteral("<"));
        auto* next = Add<QPushButton>(QStringLiteral("B_Proxima"), this, QStringLiteral(">"));
        L_Pagina = Add<QLabel>(QStringLiteral("L_Pagina"), this);
        auto* close = Add<QPushButton>(QStringLiteral("B_Fecha"), this, QStringLiteral("Fecha"));
        bar->addWidget(prior);
        bar->addWidget(next);
        bar->addWidget(L_Pagina);
        bar->addStretch();
        bar->addWidget(close);
        M_Pagina = Add<QPlainTextEdit>(QStringLiteral("M_Pagina"), this);
        M_Pagina->setReadOnly(true);
        M_Pagina->setLineWrapMode(QPlainTextEdit::NoWrap);
        M_Pagina->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        layout->addWidget(M_Pagina);
        ui::ConnectHandler(prior, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
        ui::ConnectHandler(next, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
        ui::ConnectHandler(close, &QPushButton::clicked, this, [this] { Close(); });
        ShowPage(0);
        resize(800, 600);
    }

    void ShowPage(int page)
    {
        if (pages_.isEmpty())
            return;
        page_ = std::clamp(page, 0, static_cast<int>(pages_.size()) - 1);
        M_Pagina->setPlainText(pages_[page_]);
        L_Pagina->setText(QStringLiteral("Página %1 de %2").arg(page_ + 1).arg(pages_.size()));
    }

    QPlainTextEdit* M_Pagina;
    QLabel* L_Pagina;

private:
    QStringList pages_;
    int page_ = 0;
};

} // namespace

void ShowTextPreview(const QStringList& pages)
{
    auto* form = ui::NewForm<TextPreviewForm>(nullptr, pages);
    form->ShowModal();
    form->Free();
}

} // namespace torka::text_printer
