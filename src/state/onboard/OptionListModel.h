#pragma once

#include <QtQml/qqmlregistration.h>

#include "state/ListModelBase.h"
#include "state/onboard/OnboardOptions.h"

// The options of one onboarding choice as the screens list them: its id ("optionId"), the name shown, the short
// name of board tiles and its label as the dashboard shows it ("boardLabel"), the picture (an asset, a web address, or "" when there is none or the
// asset is missing) and the check and border colours (absent for options without colours).
class OptionListModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { OptionIdRole = Qt::UserRole + 1, NameRole, ShortNameRole, BoardLabelRole, IconRole, CheckColorRole, BorderColorRole };
    Q_ENUM(Role)

    explicit OptionListModel(QObject *parent = nullptr);

    void setOptions(const OptionList &options);
    const OptionList &options() const { return m_options; }
    bool offers(const QString &id) const { return m_options.contains(id); }
    QString nameOf(const QString &id) const { return m_options.nameOf(id); }
    // Whether the list holds the online kind of options (picture tiles).
    bool isOnline() const { return m_options.isOnline(); }

private:
    OptionList m_options;
};
