/*
 * Starts an Xvfb server on an unused display number and supplies the options that make the program
 * draw on it. start() must succeed before appOptions(), which passes on the number it found. The
 * server ends with the object, so the object has to outlive the program.
 */
#include "support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

bool VirtualDisplay::start()
{
    // Starting from the process id spreads tests that run side by side: id 12345 gives 90 + 25 =
    // 115, and the search goes up to 139.
    for (int number = 90 + int(QCoreApplication::applicationPid() % 40); number < 140; ++number) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            continue;
        m_process.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                                                 QStringLiteral("1920x1600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_process.waitForStarted(3000))
            return false;
        for (int i = 0; i < 50 && !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)); ++i)
            QTest::qWait(100);
        // If another server took the number in the meantime, Xvfb exits and the next number is
        // tried.
        if (m_process.state() == QProcess::Running) {
            m_display = QStringLiteral(":%1").arg(number);
            return true;
        }
    }
    return false;
}

VirtualDisplay::~VirtualDisplay()
{
    m_process.terminate();
    m_process.waitForFinished(3000);
}

AppDriver::Options VirtualDisplay::appOptions() const
{
    AppDriver::Options options;
    options.extraEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    options.extraEnvironment.insert(QStringLiteral("DISPLAY"), m_display);
    return options;
}
