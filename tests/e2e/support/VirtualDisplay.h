#pragma once

#include "support/AppDriver.h"

#include <QProcess>
#include <QString>

// A virtual display of a test's own (Xvfb) for the runs that must show video frames: on the
// offscreen platform the video stays black.
class VirtualDisplay {
public:
    ~VirtualDisplay();
    // Starts Xvfb on the first free display number from one derived from this process.
    bool start();
    QString display() const { return m_display; }
    // The options that start the program on this display (through X, where the video shows).
    AppDriver::Options appOptions() const;

private:
    QProcess m_process;
    QString m_display;
};
