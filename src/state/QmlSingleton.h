#pragma once

#include "util/ServiceLocator.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <type_traits>

// The one way a C++ object reaches QML as a singleton: it is an entry of the registry `sl`, and
// its class declares
//     QML_ELEMENT
//     QML_SINGLETON
//     VELMORA_SL_SINGLETON(Type)
// so QML asks create() and gets the registry's instance (C++ keeps ownership; QML never makes
// one of its own). The class must not be default-constructible: Qt 6.4 constructs such a
// singleton itself and never calls create(). Give the constructor a parent without a default
// (the registry passes nullptr).
#define VELMORA_SL_SINGLETON(Type)                                                                 \
public:                                                                                            \
    static Type *create(QQmlEngine *, QJSEngine *)                                                 \
    {                                                                                              \
        static_assert(!std::is_default_constructible_v<Type>,                                      \
                      #Type ": take the parent without a default, or QML makes its own instance"); \
        Type *instance = &sl().get<Type>();                                                        \
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);                          \
        return instance;                                                                           \
    }                                                                                              \
                                                                                                   \
private:
