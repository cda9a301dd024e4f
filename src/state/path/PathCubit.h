#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"

#include <QCoro/QCoroTask>

struct PathInitialState {
    static constexpr const char *name = "PathInitialState";
};
// The folder chosen in the picker ("" when the choice was cancelled).
struct PathSelectedState {
    static constexpr const char *name = "PathSelectedState";
    QString path;
    QVariantMap toVariant() const { return {{QStringLiteral("path"), path}}; }
    QString describe() const { return QStringLiteral("PathSelectedState(%1)").arg(path); }
};
// The folder was accepted as the content folder.
struct PathLoadedState {
    static constexpr const char *name = "PathLoadedState";
};
struct PathErrorState {
    static constexpr const char *name = "PathErrorState";
    QString message;
    QVariantMap toVariant() const { return {{QStringLiteral("message"), message}}; }
    QString describe() const { return QStringLiteral("PathErrorState(%1)").arg(message); }
};

// State holder of the content-path screen.
class PathCubit : public CubitOf<PathInitialState, PathSelectedState, PathLoadedState, PathErrorState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(PathCubit)
public:
    explicit PathCubit(QObject *parent) : CubitOf(PathInitialState{}, parent) {}

    QCoro::Task<> chooseDirectory();
    QCoro::Task<> setDirectoryPath(QString path);

    Q_INVOKABLE void choose() { chooseDirectory(); }
    Q_INVOKABLE void submit(const QString &path) { setDirectoryPath(path); }
};
