#pragma once

#include <QObject>
#include <QPointer>

// A load's hold on the page of a state holder it started for. A wait (the network, the clock)
// may outlast the page, which a later page replaces (the holder's page number moves on), and
// even the holder, which goes when the program ends: what the wait brings is for the page only
// while both are still there.
class PageTicket {
public:
    // `counter` is the holder's page number, a member of `holder`.
    PageTicket(const QObject *holder, const int &counter) : m_holder(holder), m_counter(&counter), m_page(counter) {}
    bool current() const { return m_holder && *m_counter == m_page; }

private:
    QPointer<const QObject> m_holder;
    const int *m_counter;
    int m_page;
};
