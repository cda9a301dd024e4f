#pragma once

#include "state/onboard/OptionKind.h"
#include "state/onboard/OptionListModel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// One of the dashboard's dialogs that change a stored choice (board, class, stream, language):
// its own copy of the options, the selection, storing the choice and how the dialog ends. Each
// dialog makes its own and reacts to the outcome of its own requests only, so confirming one
// dialog never ends another.
//
// How each kind ends once its choice is stored: Changed when the stored choice differs from the
// one the dialog opened with (for a stream also when the class differs from the pupil's class at
// opening), else Unchanged. A class above 10 needs a stream first: Confirm asks for the stream
// dialog of that class (`streamRequested`); once that dialog has stored a stream, the shelves
// reload and this dialog ends Changed; a stream dialog ended otherwise leaves this one open with
// nothing stored. Closed: ended by its close button, Escape or a tap outside.
class ChoiceDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Onboarding::Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString kindName READ kindName NOTIFY kindChanged)
    // The class whose streams a stream dialog offers; the pupil's class number when not set.
    Q_PROPERTY(QString classNum READ classNum WRITE setClassNum NOTIFY classNumChanged)
    Q_PROPERTY(OptionListModel *options READ options CONSTANT)
    Q_PROPERTY(QString selectedId READ selectedId WRITE setSelectedId NOTIFY selectedIdChanged)
    Q_PROPERTY(Layout layout READ layout NOTIFY progressChanged)
    // A list arrived and holds nothing.
    Q_PROPERTY(bool empty READ empty NOTIFY progressChanged)
    // The last load or store failed; the options loaded before stay.
    Q_PROPERTY(bool failed READ failed NOTIFY progressChanged)
    // A store, or the reload that ends a class dialog, is under way.
    Q_PROPERTY(bool busy READ busy NOTIFY progressChanged)
public:
    // How the options show: nothing yet, single-choice rows (offline boards, streams,
    // languages), the class grid (offline classes), picture tiles (every online list).
    enum Layout { NoList, Rows, Grid, Tiles };
    Q_ENUM(Layout)
    enum Result { Changed, Unchanged, Closed };
    Q_ENUM(Result)

    explicit ChoiceDialog(QObject *parent = nullptr);

    Onboarding::Kind kind() const { return m_kind; }
    void setKind(Onboarding::Kind kind);
    QString kindName() const { return Onboarding::kindName(m_kind); }
    QString classNum() const { return m_classNum; }
    void setClassNum(const QString &classNum);
    OptionListModel *options() { return &m_options; }
    QString selectedId() const { return m_selectedId; }
    void setSelectedId(const QString &id);
    Layout layout() const;
    bool empty() const { return m_loaded && m_options.count() == 0; }
    bool failed() const { return m_failed; }
    bool busy() const { return m_busy; }

    // The dialog shows: the starting choice (and, for a stream dialog, its class) is taken now,
    // and the options load.
    Q_INVOKABLE void open();
    // Loads the options again (after a failed or empty list).
    Q_INVOKABLE void reload() { load(); }
    Q_INVOKABLE void confirm();
    // Closed by its close button, Escape or a tap outside.
    Q_INVOKABLE void dismiss() { finish(Closed); }
    // The stream dialog this class dialog asked for has ended with `result`.
    Q_INVOKABLE void streamDialogEnded(ChoiceDialog::Result result);

    QCoro::Task<> load();
    QCoro::Task<> store(QString id, QString classNum = {}, QString name = {});

Q_SIGNALS:
    void kindChanged();
    void classNumChanged();
    void selectedIdChanged();
    void progressChanged();
    void streamRequested(const QString &classId);
    void finished(ChoiceDialog::Result result);

private:
    void finish(Result result);
    void setProgress(bool loaded, bool failed, bool busy);
    QCoro::Task<> endAfterStream();

    Onboarding::Kind m_kind = Onboarding::Board;
    QString m_classNum;
    OptionListModel m_options;
    QString m_selectedId;
    QString m_initialId;
    QString m_classAtStart;
    bool m_loaded = false;
    bool m_failed = false;
    bool m_busy = false;
    bool m_ended = false;
};
