#include "app/AutomationServer.h"

#include "app/AccessibilityAudit.h"
#include "services/media/MediaService.h"
#include "util/Clock.h"

#include <QDateTime>

#include "util/ServiceLocator.h"
#include "state/Cubit.h"
#include "util/Log.h"
#include "state/router/AppRouter.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// The walk over the window's items meets the web view's own items, whose classes its engine
// builds without run-time type information: the undefined-behaviour sanitizer cannot read their
// type and would stop the program at the first call on them. The pointers come from the item
// tree itself, so the walk leaves that one check out (and calls nothing inline on the items,
// where the check would still be made).
#define ITEM_WALK __attribute__((no_sanitize("vptr")))

ITEM_WALK bool isShown(const QQuickItem *item)
{
    for (auto *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0.0)
            return false;
    return item->width() > 0 && item->height() > 0;
}

// A dialog or drawer is not an item itself: its name is on the popup object, which owns the
// item that is drawn. Only that item's owner is looked at: other items may be owned by private
// objects of an engine (the web view's) whose type the program cannot check.
ITEM_WALK QObject *popupOf(const QQuickItem *item)
{
    for (const QMetaObject *type = item->metaObject(); type; type = type->superClass())
        if (qstrcmp(type->className(), "QQuickPopupItem") == 0)
            return item->parent();
    return nullptr;
}

ITEM_WALK bool isNamed(const QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName)
        return true;
    const QObject *popup = popupOf(item);
    return popup && popup->objectName() == objectName;
}

ITEM_WALK QQuickItem *findVisible(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    if (isNamed(root, objectName) && isShown(root))
        return root;
    const auto children = root->childItems();
    // Later children are drawn on top: a dialog over a page wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto *found = findVisible(*it, objectName))
            return found;
    return nullptr;
}

QByteArray reply(QJsonObject object)
{
    if (!object.contains(QStringLiteral("ok")))
        object.insert(QStringLiteral("ok"), true);
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray failure(const QString &text)
{
    return reply({{QStringLiteral("ok"), false}, {QStringLiteral("error"), text}});
}

} // namespace

AutomationServer::AutomationServer(QQmlApplicationEngine &engine, QObject *parent)
    : QObject(parent), m_engine(engine)
{
}

bool AutomationServer::listenIfRequested()
{
    const QString name = qEnvironmentVariable("VELMORA_AUTOMATION_SOCKET");
    if (name.isEmpty())
        return false;
    // Waits begun from now on follow the driver's "advanceClock"; those already under way end
    // on the system clock.
    if (qEnvironmentVariableIsSet("VELMORA_MANUAL_CLOCK"))
        Clock::install(std::make_unique<ManualClock>(QDateTime::currentMSecsSinceEpoch()));
    // Walks that run beside each other give each program a media service port of its own; the
    // service is started on the first play, after this.
    if (const int port = qEnvironmentVariableIntValue("VELMORA_MEDIA_PORT"); port > 0 && port < 65536)
        MediaService::setServicePortForTesting(port);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name);
    if (!m_server->listen(name)) {
        qCWarning(lcUi).noquote() << "Automation channel not opened:" << m_server->errorString();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &AutomationServer::onConnection);
    qCInfo(lcUi).noquote() << "Automation channel listening on" << m_server->fullServerName();
    return true;
}

void AutomationServer::onConnection()
{
    while (auto *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void AutomationServer::onReadable(QLocalSocket *socket)
{
    while (socket->canReadLine())
        socket->write(handle(socket->readLine().trimmed()));
    socket->flush();
}

QQuickWindow *AutomationServer::window() const
{
    const auto roots = m_engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

QQuickItem *AutomationServer::findItem(const QString &objectName) const
{
    auto *w = window();
    return w ? findVisible(w->contentItem(), objectName) : nullptr;
}

QByteArray AutomationServer::handle(const QByteArray &line)
{
    const QJsonObject command = QJsonDocument::fromJson(line).object();
    const QString cmd = command.value(QStringLiteral("cmd")).toString();
    const QString objectName = command.value(QStringLiteral("objectName")).toString();
    auto *w = window();

    if (cmd == QLatin1String("ping"))
        return reply({});
    if (cmd == QLatin1String("quit")) {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return reply({});
    }
    if (cmd == QLatin1String("route")) {
        const auto &router = sl().get<AppRouter>();
        // While the screens change places the window takes no input: a driver waits for the end.
        const QQuickItem *stack = findItem(QStringLiteral("routeStack"));
        const bool moving = stack && stack->property("busy").toBool();
        return reply({{QStringLiteral("path"), router.currentPath()},
                      {QStringLiteral("depth"), router.depth()},
                      {QStringLiteral("moving"), moving}});
    }
    if (cmd == QLatin1String("push")) {
        // Opens a screen by its route path with the given arguments, as a tap that navigates
        // would (for screens whose way in lies on a page this run does not walk).
        const QString path = command.value(QStringLiteral("route")).toString();
        for (const auto &route : AppRouter::routes()) {
            if (route.path == path) {
                sl().get<AppRouter>().push(route.id, command.value(QStringLiteral("arguments")).toObject().toVariantMap());
                return reply({});
            }
        }
        return failure(QStringLiteral("No route ") + path);
    }
    if (cmd == QLatin1String("advanceClock")) {
        // Only on a run started with VELMORA_MANUAL_CLOCK: the program's time moves when the
        // driver says so (the resend countdown without waiting a minute).
        auto *manual = dynamic_cast<ManualClock *>(&Clock::instance());
        if (!manual)
            return failure(QStringLiteral("The program runs on the system clock"));
        manual->advance(command.value(QStringLiteral("ms")).toInteger());
        return reply({});
    }
    if (cmd == QLatin1String("routes")) {
        QJsonArray routes;
        for (const auto &route : AppRouter::routes())
            routes.append(QJsonObject{{QStringLiteral("path"), route.path},
                                      {QStringLiteral("arguments"), QJsonArray::fromStringList(route.arguments)}});
        return reply({{QStringLiteral("routes"), routes}});
    }
    if (cmd == QLatin1String("state")) {
        const QString cubit = command.value(QStringLiteral("cubit")).toString();
        // State holders are QML singletons; reach them through the engine by their type name.
        const int typeId = qmlTypeId("Velmora.Core", 1, 0, cubit.toUtf8().constData());
        auto *object = typeId >= 0 ? m_engine.singletonInstance<QObject *>(typeId) : nullptr;
        auto *holder = qobject_cast<CubitBase *>(object);
        if (!holder)
            return failure(QStringLiteral("No state holder ") + cubit);
        return reply({{QStringLiteral("state"), holder->stateName()}});
    }
    if (!w)
        return failure(QStringLiteral("No window"));
    if (cmd == QLatin1String("screenshot")) {
        const QString file = command.value(QStringLiteral("file")).toString();
        const QImage image = w->grabWindow();
        if (image.isNull() || !image.save(file))
            return failure(QStringLiteral("Screenshot not saved: ") + file);
        return reply({{QStringLiteral("file"), file}});
    }
    if (cmd == QLatin1String("accessibility"))
        return reply(AccessibilityAudit::controls(w));
    if (cmd == QLatin1String("tabthrough"))
        return reply(AccessibilityAudit::tabThrough(w, command.value(QStringLiteral("maxSteps")).toInt(200)));
    if (cmd == QLatin1String("resize")) {
        w->resize(command.value(QStringLiteral("width")).toInt(), command.value(QStringLiteral("height")).toInt());
        return reply({});
    }
    if (cmd == QLatin1String("key")) {
        const QString keyName = command.value(QStringLiteral("key")).toString();
        const QKeySequence sequence = QKeySequence::fromString(keyName);
        if (sequence.isEmpty())
            return failure(QStringLiteral("Unknown key ") + keyName);
        const auto combined = sequence[0];
        QTest::keyClick(w, combined.key(), combined.keyboardModifiers());
        return reply({});
    }

    QQuickItem *item = findItem(objectName);
    if (cmd == QLatin1String("find"))
        return reply({{QStringLiteral("found"), item != nullptr}});
    if (!item)
        return failure(QStringLiteral("No visible item named ") + objectName);
    if (cmd == QLatin1String("click")) {
        // Through the platform's input path, as a real click arrives: events sent straight to
        // the window skip the pointer bookkeeping, and a press would never be released.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return reply({});
    }
    if (cmd == QLatin1String("text")) {
        item->forceActiveFocus();
        if (!item->setProperty("text", command.value(QStringLiteral("text")).toString()))
            return failure(QStringLiteral("Item has no text: ") + objectName);
        return reply({});
    }
    if (cmd == QLatin1String("property")) {
        // A dialog's own properties live on its popup object.
        QObject *popup = popupOf(item);
        QObject *target = popup && popup->objectName() == objectName ? popup : item;
        const QVariant value = target->property(command.value(QStringLiteral("name")).toString().toUtf8());
        return reply({{QStringLiteral("value"), QJsonValue::fromVariant(value)}});
    }
    return failure(QStringLiteral("Unknown command ") + cmd);
}

#include "moc_AutomationServer.cpp"
