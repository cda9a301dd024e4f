#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QList>
#include <QVariantList>
#include <QVariantMap>

// What the list models of the screens share: rows of values, one per role, replaced whole when
// the state holder has a new list. A subclass names its roles (in the order of its Role enum,
// which starts at Qt::UserRole + 1) and turns its records into rows.
class ListModelBase : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    // A row as a map of role name to value ({} outside the list).
    Q_INVOKABLE QVariantMap get(int row) const;
    // The value of a role by its name in a row (an invalid value outside the list).
    QVariant value(int row, const QByteArray &role) const;

Q_SIGNALS:
    void countChanged();

protected:
    ListModelBase(QByteArrayList roles, QObject *parent);
    // Replaces every row; each row holds one value per role, in role order.
    void replaceRows(QList<QVariantList> rows);
    // Like replaceRows, but rows that stay in number change in place (dataChanged), so the views'
    // delegates, their animations and their keyboard focus stay.
    void updateRows(QList<QVariantList> rows);

private:
    QByteArrayList m_roles;
    QList<QVariantList> m_rows;
};
