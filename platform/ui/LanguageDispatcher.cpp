#include "platform/ui/LanguageDispatcher.h"

#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <dlfcn.h>

namespace torka::ui {

namespace {

QString LanguageSuffix(int language) {
    switch (language) {
    case LanguageDispatcher::Spanish: return QStringLiteral("es");
    case LanguageDispatcher::English: return QStringLiteral("en");
    default: return {};
    }
}

// Qt's own catalog for the texts Qt draws itself (the Yes/No/Cancel buttons of the dialogs),
// whose source language is English.
QString QtCatalog(int language) {
    switch (language) {
    case LanguageDispatcher::Portuguese: return QStringLiteral("qtbase_pt_BR");
    case LanguageDispatcher::Spanish: return QStringLiteral("qtbase_es");
    default: return {};
    }
}

// The folder of the shared library that holds this code.
QString LibraryDirectory() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryDirectory), &info) == 0 || !info.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

} // namespace

LanguageDispatcher& LanguageDispatcher::Instance() {
    static LanguageDispatcher* instance = [] {
        Application::Instance();
        auto* dispatcher = new LanguageDispatcher();
        // Goes with the QApplication, which still needs it to take the translators out.
        dispatcher->setParent(QCoreApplication::instance());
        dispatcher->SetActiveLanguage(Portuguese);
        return dispatcher;
    }();
    return *instance;
}

LanguageDispatcher::LanguageDispatcher() { setObjectName(QStringLiteral("siLangDispatcher_Main")); }

LanguageDispatcher::~LanguageDispatcher() = default;

QStringList LanguageDispatcher::LanguageNames() {
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

void LanguageDispatcher::AddCatalogDirectory(const QString& directory) {
    if (!extraDirectories_.contains(directory)) extraDirectories_.prepend(directory);
}

QStringList LanguageDispatcher::CatalogDirectories() const {
    QStringList dirs = extraDirectories_;
    const QString fromEnv = qEnvironmentVariable("TORKA_TRANSLATIONS");
    if (!fromEnv.isEmpty()) dirs += fromEnv.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString libDir = LibraryDirectory();
    if (!libDir.isEmpty()) dirs << libDir + QStringLiteral("/../translations") << libDir + QStringLiteral("/translations");
#ifdef TORKA_TRANSLATIONS_DIR
    dirs << QStringLiteral(TORKA_TRANSLATIONS_DIR);
#endif
    dirs << QStringLiteral(":/i18n");
    QStringList unique;
    for (const QString& d : dirs) {
        const QString clean = d.startsWith(QLatin1Char(':')) ? d : QDir::cleanPath(QDir(d).absolutePath());
        if (!unique.contains(clean)) unique << clean;
    }
    return unique;
}

void LanguageDispatcher::SetActiveLanguage(int language) {
    if (language != Spanish && language != English) language = Portuguese;
    for (auto& translator : translators_) QCoreApplication::removeTranslator(translator.get());
    translators_.clear();
    loaded_.clear();
    active_ = language;

    const QString suffix = LanguageSuffix(language);
    if (!suffix.isEmpty()) {
        // One catalog per module; a module's catalog is taken from the first folder that has it.
        QStringList seen;
        for (const QString& dir : CatalogDirectories()) {
            const QStringList files =
                QDir(dir).entryList({QStringLiteral("*_") + suffix + QStringLiteral(".qm")}, QDir::Files, QDir::Name);
            for (const QString& file : files) {
                if (seen.contains(file)) continue;
                auto translator = std::make_unique<QTranslator>();
                if (!translator->load(dir + QLatin1Char('/') + file)) continue;
                seen << file;
                loaded_ << dir + QLatin1Char('/') + file;
                QCoreApplication::installTranslator(translator.get());
                translators_.push_back(std::move(translator));
            }
        }
    }
    if (const QString qt = QtCatalog(language); !qt.isEmpty()) {
        auto translator = std::make_unique<QTranslator>();
        const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (translator->load(qt, dir)) {
            loaded_ << dir + QLatin1Char('/') + qt + QStringLiteral(".qm");
            QCoreApplication::installTranslator(translator.get());
            translators_.push_back(std::move(translator));
        }
    }
    // Screens get the change now, not at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    emit LanguageChanged(active_);
}

} // namespace torka::ui

#include "moc_LanguageDispatcher.cpp"
