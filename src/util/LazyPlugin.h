#pragma once

#include <QObject>
#include <QString>

// The program's own plugins: the parts that link a large library (the web engine, the PDF
// renderer). Linked into the program, such a library is mapped and relocated by the dynamic
// loader before main() on every start, for screens many sessions never open; as a plugin it is
// loaded the first time one of those screens asks for it.
namespace LazyPlugin {

// The plugin's object, loaded on the first call from the program's folder, the installed plugin
// folder beside it, or Qt's library paths (QT_PLUGIN_PATH names the build's program folder for
// test programs run from another folder). nullptr when it cannot be loaded; the reason is logged
// once and later calls do not try again. On the thread of the window.
QObject *instance(const QString &name);

// The plugin's object as the interface `Interface` it declares, or nullptr.
template<class Interface>
Interface *get(const QString &name)
{
    return qobject_cast<Interface *>(instance(name));
}

} // namespace LazyPlugin
