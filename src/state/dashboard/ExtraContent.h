#pragma once

#include "models/Subject.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// One subject's tile in an extra-content strip of the dashboard (books, audio books,
// simulations, …); it is also what the STEM page is opened with. Immutable.
struct ExtraContent {
    QString name;       // shown name of the subject
    Subject subject;
    QString categoryId; // the extra category
    QString icon;       // image path, or a web address in the online mode
    int count = 0;      // items of that category for the subject
    QString countLabel; // the word shown after the count

    // The line under the tile's name: the count with at least two digits, a blank and the count
    // label ("07 Books", "123 Books").
    QString countLine() const;

    // {"name", "subject", "categoryId", "icon", "count", "countLabel", "countLine"}, the subject
    // as subjectToVariant gives it; fromVariant reads that form back.
    QVariantMap toVariant() const;
    static ExtraContent fromVariant(const QVariantMap &map);

    bool operator==(const ExtraContent &) const = default;
};

// One extra-content strip: its heading and its tiles in order.
struct ExtraContentLayoutModel {
    QString title;
    QList<ExtraContent> items;

    bool operator==(const ExtraContentLayoutModel &) const = default;
};

// A subject as the screens and route arguments carry it: {"icon", "name", "shortName", "id",
// "color", "tileName"}, the colour as "#aarrggbb" text (which QML reads as a colour) and the
// tile's name the short name capitalised. Reading one back never fails: these maps come from
// route arguments and QML, where a missing or unreadable colour must not stop the screen that
// opens (the subject keeps no colour, and the log says so).
QVariantMap subjectToVariant(const Subject &subject);
Subject subjectFromVariant(const QVariantMap &map);
