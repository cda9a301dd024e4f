#pragma once

#include "state/QmlSingleton.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours of the practice screen's option tiles and mastery star. Which look a tile has is
// decided by TileLook (PracticeModels.h) from the chosen option, the answer and whether it has
// been judged; the neutral look uses the theme's greys.
class PracticeGlobals : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(PracticeGlobals)
    Q_PROPERTY(QColor selectedColor MEMBER m_selected CONSTANT) // chosen, not yet judged
    Q_PROPERTY(QColor correctColor MEMBER m_correct CONSTANT)   // chosen and right
    Q_PROPERTY(QColor wrongColor MEMBER m_wrong CONSTANT)       // chosen and wrong
    Q_PROPERTY(QColor starColor MEMBER m_star CONSTANT)
public:
    explicit PracticeGlobals(QObject *parent) : QObject(parent) {}

private:
    QColor m_selected{0x00, 0x77, 0xFF};
    QColor m_correct{0x1F, 0x84, 0x50};
    QColor m_wrong{0xFF, 0x00, 0x00};
    QColor m_star{0xFF, 0xB3, 0x00};
};
