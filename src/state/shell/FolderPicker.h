#pragma once

#include "state/QmlSingleton.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The bridge to the platform's folder picker, which lives in the window: a request goes out as
// `requested`, the window's dialog answers with finish(folder) ("" when cancelled).
class FolderPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(FolderPicker)
public:
    explicit FolderPicker(QObject *parent) : QObject(parent) {}

    // Shows the picker and waits for the answer; "" when cancelled or when no window can show one.
    QCoro::Task<QString> pick();
    // The window's answer: a local folder path or a file: URL; "" for a cancelled choice.
    Q_INVOKABLE void finish(const QString &folder);

Q_SIGNALS:
    void requested();
    // The answer is read from the picker, not carried by the signal: an awaited signal's
    // argument does not outlive its delivery with this QCoro version.
    void answered();

private:
    QString m_answer;
};
