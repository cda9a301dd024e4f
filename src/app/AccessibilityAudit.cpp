#include "app/AccessibilityAudit.h"

#include <QAccessible>
#include <QFileInfo>
#include <QJsonArray>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

namespace {

// The roles of things a pupil operates; everything else (text, pictures, panes) only shows.
bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// Shown on the window: every item up the chain visible and not transparent, and some of it inside
// the window (a list's rows scrolled away are not shown).
bool isShown(const QQuickItem *item)
{
    for (auto *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0.0)
            return false;
    if (item->width() <= 0 || item->height() <= 0 || !item->window())
        return false;
    const QRectF onWindow = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return onWindow.intersects(QRectF(QPointF(0, 0), item->window()->size()));
}

// The QML file that made the item, where a developer looks first.
QString fileOf(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (const QQmlContext *context = qmlContext(o); context && context->baseUrl().isValid())
            return QFileInfo(context->baseUrl().path()).fileName();
    }
    return {};
}

QString describe(const QQuickItem *item)
{
    QString text = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        text += u'#' + item->objectName();
    const QString file = fileOf(item);
    if (!file.isEmpty())
        text += QStringLiteral(" in ") + file;
    return text;
}

void collect(QAccessibleInterface *iface, QJsonArray &all, QJsonArray &unnamed, int depth)
{
    if (!iface || !iface->isValid() || depth > 200)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
    auto *item = qobject_cast<QQuickItem *>(iface->object());
    // A screen (a Page) reports itself as a tab page; it holds controls and is none itself.
    const bool isScreen = item && item->inherits("QQuickPage");
    if (item && !isScreen && isControlRole(iface->role()) && isShown(item) && !state.disabled) {
        const QString name = iface->text(QAccessible::Name).trimmed();
        const QJsonObject entry{{QStringLiteral("role"), QString::fromLatin1(QAccessible::staticMetaObject.enumerator(
                                                                        QAccessible::staticMetaObject.indexOfEnumerator("Role"))
                                                                        .valueToKey(iface->role()))},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("object"), describe(item)}};
        all.append(entry);
        if (name.isEmpty())
            unnamed.append(entry);
    }
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), all, unnamed, depth + 1);
}

void activate()
{
    if (!QAccessible::isActive())
        QAccessible::setActive(true);
}

// Items the keyboard should reach: shown, enabled controls (by accessible role) and everything
// that asks for focus by Tab.
void focusables(QQuickItem *item, QList<QQuickItem *> &out)
{
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0.0)
        return;
    bool wanted = item->activeFocusOnTab();
    if (!wanted) {
        if (auto *iface = QAccessible::queryAccessibleInterface(item); iface && isControlRole(iface->role()))
            wanted = true;
    }
    if (wanted && isShown(item))
        out.append(item);
    for (auto *child : item->childItems())
        focusables(child, out);
}

} // namespace

namespace AccessibilityAudit {

QJsonObject controls(QQuickWindow *window)
{
    activate();
    QJsonArray all, unnamed;
    collect(QAccessible::queryAccessibleInterface(window), all, unnamed, 0);
    return {{QStringLiteral("controls"), all}, {QStringLiteral("unnamed"), unnamed}};
}

QJsonObject tabThrough(QQuickWindow *window, int maxSteps)
{
    activate();
    QList<QQuickItem *> wanted;
    focusables(window->contentItem(), wanted);

    QSet<QQuickItem *> reached;
    QJsonArray order;
    QQuickItem *first = nullptr;
    int steps = 0;
    for (; steps < maxSteps; ++steps) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem *focused = window->activeFocusItem();
        if (!focused || focused == window->contentItem())
            continue;
        if (focused == first)
            break;
        if (!first)
            first = focused;
        // A control's focus may sit on an inner part (a field's text input): count its owner.
        for (QQuickItem *i = focused; i; i = i->parentItem())
            reached.insert(i);
        order.append(describe(focused));
    }
    QJsonArray missed;
    for (auto *item : wanted) {
        bool inside = reached.contains(item);
        // A control whose focus goes to an inner item counts as reached.
        for (QQuickItem *r : reached) {
            if (inside)
                break;
            inside = item->isAncestorOf(r);
        }
        if (!inside)
            missed.append(describe(item));
    }
    return {{QStringLiteral("reached"), order}, {QStringLiteral("missed"), missed}, {QStringLiteral("steps"), steps}};
}

} // namespace AccessibilityAudit
