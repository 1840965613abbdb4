// Pictures of widgets for a person to look at: GUI tests save them into the folder
// "screenshots" beside the build's program folder.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QWidget>

// Saves a picture of `w` as screenshots/<naam>, making the folder when missing; false when the
// picture cannot be written.
inline bool bewaarSchermafdruk(QWidget& w, const QString& naam)
{
    const QString map = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(map);
    return w.grab().save(map + QLatin1Char('/') + naam);
}
