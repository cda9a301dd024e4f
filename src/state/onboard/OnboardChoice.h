#pragma once

#include "state/onboard/OptionKind.h"
#include "state/onboard/OptionListModel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What one onboarding screen (board, class, stream or language) shows and does: its options,
// the highlighted one, loading and storing, and the move to the next screen once the choice is
// stored. Each screen makes its own; the loads and stores go through OnboardCubit, whose states
// the developer log records.
//
// When the options load: offline, when the screen opens, whatever the connection (a classroom
// PC may have no network at all); online, on every connectivity report of a connection. Offline,
// a later report of a connection loads again. A load never clears a highlight the pupil made.
class OnboardChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Onboarding::Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    // "board", "class", … for the names of the screen's items.
    Q_PROPERTY(QString kindName READ kindName NOTIFY kindChanged)
    // What a message bar says when Next is pressed with nothing highlighted.
    Q_PROPERTY(QString emptyChoiceMessage MEMBER m_emptyChoiceMessage NOTIFY emptyChoiceMessageChanged)
    Q_PROPERTY(OptionListModel *options READ options CONSTANT)
    Q_PROPERTY(QString highlighted READ highlighted NOTIFY highlightedChanged)
    // A load is under way.
    Q_PROPERTY(bool loading READ loading NOTIFY progressChanged)
    // The last load failed: the body shows no options.
    Q_PROPERTY(bool failed READ failed NOTIFY progressChanged)
    // A store is under way (Next shows its spinner; taps are ignored).
    Q_PROPERTY(bool storing READ storing NOTIFY progressChanged)
    Q_PROPERTY(bool online READ online CONSTANT)
public:
    explicit OnboardChoice(QObject *parent = nullptr);

    Onboarding::Kind kind() const { return m_kind; }
    void setKind(Onboarding::Kind kind);
    QString kindName() const { return Onboarding::kindName(m_kind); }
    OptionListModel *options() { return &m_options; }
    QString highlighted() const { return m_highlighted; }
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    bool storing() const { return m_storing; }
    static bool online();

    // The screen is shown: offline its options load now.
    Q_INVOKABLE void open();
    // A connectivity report: a connection loads the options (again).
    Q_INVOKABLE void connectivityChanged(bool connected);
    // Offline: the pupil moved the highlight.
    Q_INVOKABLE void highlight(const QString &optionId);
    // Offline Next: stores the highlighted option, or says to choose one.
    Q_INVOKABLE void next();
    // Online: a tile was tapped; it is highlighted and stored at once.
    Q_INVOKABLE void chooseTile(const QString &optionId);
    // The back control of the screen.
    Q_INVOKABLE void back();

    QCoro::Task<> load();
    QCoro::Task<> store(QString optionId);

Q_SIGNALS:
    void kindChanged();
    void emptyChoiceMessageChanged();
    void highlightedChanged();
    void progressChanged();

private:
    void setHighlighted(const QString &id);
    void setProgress(bool loading, bool failed, bool storing);

    Onboarding::Kind m_kind = Onboarding::Board;
    QString m_emptyChoiceMessage;
    OptionListModel m_options;
    QString m_highlighted;
    // The pupil moved the highlight: a later load keeps it.
    bool m_highlightedByPupil = false;
    bool m_loading = false;
    bool m_failed = false;
    bool m_storing = false;
};
