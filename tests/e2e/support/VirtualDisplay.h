#pragma once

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

private:
    QProcess m_process;
    QString m_display;
};
