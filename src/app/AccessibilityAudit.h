#pragma once

#include <QJsonObject>

class QQuickWindow;

// What the automation channel reports about the window's accessibility, for the end-to-end tests
// that hold every screen to it:
//  - controls(): every control a pupil can operate that is shown (buttons, fields, boxes,
//    sliders, tabs, links), as assistive technology sees it through QAccessible, and those among
//    them that carry no accessible name;
//  - tabThrough(): presses Tab until the focus comes round again, and names the shown controls
//    that the keyboard focus never reached and whether each focused control showed its focus.
// Both turn the program's accessibility on (QAccessible::setActive), as a screen reader would.
namespace AccessibilityAudit {

// {"controls": [{"role","name","object","file"}…], "unnamed": [same, the nameless ones]}
QJsonObject controls(QQuickWindow *window);
// {"reached": [description…], "missed": [description…], "steps": n}
QJsonObject tabThrough(QQuickWindow *window, int maxSteps);

} // namespace AccessibilityAudit
