// SPDX-FileCopyrightText: 2026 The Tovra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

const QString catalogueFolder = QStringLiteral(":/i18n");
const QString catalogueName = QStringLiteral("tovra");

struct Installed {
    std::unique_ptr<QTranslator> app;
    std::unique_ptr<QTranslator> qt;
};

Installed& installed()
{
    static Installed translators;
    return translators;
}

void replace(std::unique_ptr<QTranslator>& slot, std::unique_ptr<QTranslator> translator)
{
    if (slot)
        QCoreApplication::removeTranslator(slot.get());
    slot = std::move(translator);
    if (slot)
        QCoreApplication::installTranslator(slot.get());
}

}

QString AppTranslations::install(const QLocale& locale)
{
    // QTranslator tries every language the user listed (LANGUAGE, then LC_ALL,
    // LC_MESSAGES, LANG), each with and without its region; the environment decides,
    // not whether the C library has that locale.
    auto app = std::make_unique<QTranslator>();
    if (!app->load(locale, catalogueName, QStringLiteral("_"), catalogueFolder)
        && !app->load(catalogueName + QStringLiteral("_en"), catalogueFolder))
        app.reset();
    const QString language = app ? QLocale(app->language()).name().section(u'_', 0, 0) : QStringLiteral("en");

    auto qt = std::make_unique<QTranslator>();
    if (language == u"en"
        || !qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qt.reset();

    replace(installed().app, std::move(app));
    replace(installed().qt, std::move(qt));
    return language;
}
