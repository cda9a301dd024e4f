#pragma once

#include "state/QmlSingleton.h"

#include "util/Failure.h"

#include <QByteArray>
#include <QColor>
#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Helpers the shared screen elements need from outside QML: zipped animation packages, checks on
// files outside the asset folder, and recoloured SVG icons.
class Utilities : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(Utilities)
public:
    explicit Utilities(QObject *parent) : QObject(parent) {}

    // The animation JSON of a zipped animation package: the first entry, in archive order,
    // whose name starts with "animations/" and ends with ".json".
    static Either<QByteArray> customDecoder(const QByteArray &zipBytes);

    // Whether a plain file exists at this path (pictures in the content folder).
    Q_INVOKABLE static bool fileExists(const QString &path);
    // The file: address of a local path; a text that is already a file: address stays as it is.
    Q_INVOKABLE static QUrl fileUrl(const QString &path);
    // The size an SVG asset declares (its width and height, else its view box); empty when the
    // asset cannot be read.
    Q_INVOKABLE static QSizeF svgSize(const QString &assetPath);
    // An address the animation player can open for an animation asset: the asset itself for a
    // plain JSON file; for a zipped package (".zip") its decoded animation, written once to the
    // cache folder. An empty address, and a log line, when the package cannot be decoded.
    Q_INVOKABLE static QUrl animationUrl(const QString &assetPath);
    // A data: address of an SVG asset with every painted colour replaced by one colour, its
    // opacity kept (monochrome icons drawn in the colour of the element that shows them).
    Q_INVOKABLE static QUrl tintedSvgUrl(const QString &assetPath, const QColor &colour);

    // Folder for decoded animations; tests point it at a temporary folder.
    static void setCacheDirForTesting(const QString &dir);
};
