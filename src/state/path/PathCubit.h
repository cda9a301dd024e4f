#pragma once

#include "state/Cubit.h"
#include "state/QmlSingleton.h"

#include <QCoro/QCoroTask>

struct PathInitialState {
    static constexpr const char *name = "PathInitialState";
};
// The folder chosen in the picker ("" when the choice was cancelled).
struct PathSelectedState {
    static constexpr const char *name = "PathSelectedState";
    QString path;
    QString describe() const { return QStringLiteral("PathSelectedState(%1)").arg(path); }
};
// The folder was accepted as the content folder.
struct PathLoadedState {
    static constexpr const char *name = "PathLoadedState";
};
struct PathErrorState {
    static constexpr const char *name = "PathErrorState";
    QString message;
    QString describe() const { return QStringLiteral("PathErrorState(%1)").arg(message); }
};

// State holder of the content-path screen.
class PathCubit : public CubitBase,
                  public StateStore<PathCubit, PathInitialState, PathSelectedState, PathLoadedState, PathErrorState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(PathCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    // The folder of the last PathSelectedState.
    Q_PROPERTY(QString selectedPath READ selectedPath NOTIFY stateChanged)
    // The text of the last PathErrorState.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
public:
    // One per state, in the order of the states above.
    enum Status { Initial, Selected, Loaded, Error };
    Q_ENUM(Status)

    explicit PathCubit(QObject *parent) : CubitBase(parent), StateStore(PathInitialState{}) {}
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    QString selectedPath() const { return is<PathSelectedState>() ? as<PathSelectedState>()->path : QString(); }
    QString message() const { return is<PathErrorState>() ? as<PathErrorState>()->message : QString(); }

    QCoro::Task<> chooseDirectory();
    QCoro::Task<> setDirectoryPath(QString path);

    Q_INVOKABLE void choose() { chooseDirectory(); }
    Q_INVOKABLE void submit(const QString &path) { setDirectoryPath(path); }
};
