#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The screens of the program, as navigation names them. C++ and QML share this one list: the
// state holders ask for a route by its id, and the window maps each id to the screen component
// that shows it (a route without a screen in this build shows the not-found page).
namespace Route {
Q_NAMESPACE
QML_ELEMENT

enum Id {
    Splash,
    PathNotFound,
    IP,
    Auth,
    UserDetail,
    UserDetailsOnline,
    Board,
    Class,
    Stream,
    Language,
    Dashboard,
    Subject,
    Stem,
    Reports,
    CategoryReports,
    Profile,
    DocRead,
    HowTheAppWorks,
    ContactUs,
    Faq,
    WebView,
    Practice,
    Tests,
    Audio,
    Search,
    Error404,
};
Q_ENUM_NS(Id)

} // namespace Route
