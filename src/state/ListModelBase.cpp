/*
 * Serves rows of values to views by turning role numbers into columns: Qt::UserRole + 1 is column
 * 0, and the rest follow in the order of m_roles. replaceRows resets the whole model, while
 * updateRows keeps the rows in place when their number is unchanged.
 */
#include "state/ListModelBase.h"

ListModelBase::ListModelBase(QByteArrayList roles, QObject *parent) : QAbstractListModel(parent), m_roles(std::move(roles)) {}

// A valid parent is a row of this flat list, and rows have no children.
int ListModelBase::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant ListModelBase::data(const QModelIndex &index, int role) const
{
    const int column = role - (Qt::UserRole + 1);
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || column < 0
        || column >= m_roles.size())
        return {};
    // value() gives an invalid QVariant when a row is shorter than the role list, where indexing
    // would be out of range.
    return m_rows[index.row()].value(column);
}

QHash<int, QByteArray> ListModelBase::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, m_roles[i]);
    return names;
}

QVariantMap ListModelBase::get(int row) const
{
    QVariantMap map;
    if (row < 0 || row >= m_rows.size())
        return map;
    for (int i = 0; i < m_roles.size(); ++i)
        map.insert(QString::fromLatin1(m_roles[i]), m_rows[row].value(i));
    return map;
}

QVariant ListModelBase::value(int row, const QByteArray &role) const
{
    const int column = int(m_roles.indexOf(role));
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    return m_rows[row].value(column);
}

void ListModelBase::replaceRows(QList<QVariantList> rows)
{
    // Compared before the move, which overwrites the old rows.
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void ListModelBase::updateRows(QList<QVariantList> rows)
{
    // Empty lists go this way too, since the last row's index below would be -1.
    if (rows.size() != m_rows.size() || rows.isEmpty()) {
        replaceRows(std::move(rows));
        return;
    }
    if (rows == m_rows)
        return;
    m_rows = std::move(rows);
    // No roles are named, which tells views that every role may have changed.
    Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

#include "moc_ListModelBase.cpp"
