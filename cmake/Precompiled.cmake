# Precompiled headers. Parsing Qt's, QCoro's and Boost.JSON's headers is most of the time every
# file of this project takes to compile (about three quarters of a small file's), so each group of
# targets that compiles with the same flags parses them once, into a precompiled header.
#
# GCC uses a precompiled header only where the macros it depends on are defined the same way, so
# the groups follow the compile flags: each layer library has its own (their Qt modules and the
# layers' keyword discipline differ), the tests share one, the tools that link the base share
# one. Qt Test's headers stay out of the tests' header: they read QT_TESTCASE_BUILDDIR, which Qt
# defines per test folder. A header that cannot be used is only slower, never wrong: the compiler
# then reads the headers themselves (-Winvalid-pch says so).
#
# ccache caches compiles that use a precompiled header only with the sloppiness scripts/build
# sets (pch_defines, time_macros).
option(VELMORA_PCH "Precompile the heavy common headers" ON)

set(VELMORA_PCH_CORE
  <algorithm> <array> <functional> <memory> <optional> <utility> <vector> <expected>
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QElapsedTimer> <QFile> <QFileInfo> <QHash>
  <QJsonArray> <QJsonDocument> <QJsonObject> <QList> <QObject> <QPointer> <QProcess>
  <QRegularExpression> <QString> <QStringList> <QTimer> <QUrl> <QVariant> <QVariantMap>
  <boost/json.hpp>)
set(VELMORA_PCH_QCORO <QCoro/QCoroTask>)
set(VELMORA_PCH_NETWORK
  <QNetworkAccessManager> <QNetworkReply> <QNetworkRequest> <QTcpServer> <QTcpSocket>)
set(VELMORA_PCH_QML
  <QAbstractListModel> <QColor> <QImage> <QQmlEngine> <QtQml/qqmlregistration.h>)
set(VELMORA_PCH_QUICK
  <QGuiApplication> <QQmlApplicationEngine> <QQuickItem> <QQuickWindow>)

# AUTOMOC bundles the moc output of a target's headers into one file, mocs_compilation.cpp. Most
# targets include their moc output where it is used, which leaves the bundle empty, yet with the
# precompiled header forced into it compiling it still loads the whole header: seconds for an empty
# file, in over a hundred targets. The few bundles that hold something read their own headers.
function(velmora_precompile_skip_moc_bundle target)
  get_target_property(dir ${target} BINARY_DIR)
  set_source_files_properties("${dir}/${target}_autogen/mocs_compilation.cpp" TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# velmora_precompile(<target> [QCORO] [NETWORK] [QML] [QUICK])
# Gives <target> its own precompiled header: Qt Core and Boost.JSON, and what is named.
function(velmora_precompile target)
  if(NOT VELMORA_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "QCORO;NETWORK;QML;QUICK" "" "" ${ARGN})
  set(headers ${VELMORA_PCH_CORE})
  if(ARG_QCORO)
    list(APPEND headers ${VELMORA_PCH_QCORO})
  endif()
  if(ARG_NETWORK)
    list(APPEND headers ${VELMORA_PCH_NETWORK})
  endif()
  if(ARG_QML)
    list(APPEND headers ${VELMORA_PCH_QML})
  endif()
  if(ARG_QUICK)
    list(APPEND headers ${VELMORA_PCH_QUICK})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  velmora_precompile_skip_moc_bundle(${target})
endfunction()

# velmora_precompile_reuse(<target> <host>)
# <target> compiles with the precompiled header of <host>, a target with the same compile flags.
function(velmora_precompile_reuse target host)
  if(NOT VELMORA_PCH)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
  velmora_precompile_skip_moc_bundle(${target})
endfunction()
