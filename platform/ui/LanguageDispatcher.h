// The language dispatcher (the siLang dispatcher of the original): switches every open screen
// between Portuguese (the source texts), Spanish and English with Qt's translators. The
// catalogs (<name>_es.qm, <name>_en.qm) are compiled from the .ts files of the repository at
// build time and found in the translations folder next to the libraries; a text a catalog does
// not hold stays Portuguese. Every form re-sets its texts on the language change (Retranslate).
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class QTranslator;

namespace torka::ui {

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language : int { Portuguese = 1, Spanish = 2, English = 3 };

    static LanguageDispatcher& Instance();

    int ActiveLanguage() const { return active_; }
    // 1 Portuguese, 2 Spanish, 3 English; any other number gives Portuguese. The open screens
    // carry the new texts when this returns.
    void SetActiveLanguage(int language);
    // "Portuguese", "Spanish", "English", in the order of their numbers.
    static QStringList LanguageNames();

    // Adds a folder to search for catalogs (searched before the default folders).
    void AddCatalogDirectory(const QString& directory);
    // The folders searched, in order.
    QStringList CatalogDirectories() const;
    // The catalog files of the active language that are installed.
    QStringList LoadedCatalogs() const { return loaded_; }

signals:
    void LanguageChanged(int language);

private:
    LanguageDispatcher();
    ~LanguageDispatcher() override;

    int active_ = Portuguese;
    QStringList extraDirectories_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
    QStringList loaded_;
};

} // namespace torka::ui
