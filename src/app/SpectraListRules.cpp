/*
 * Builds the area-number popup from row texts: it collects the distinct tails that follow the last
 * "(", then lists them in the order GlobalUniversal::SmartOrder gives.
 */
#include "app/SpectraListRules.h"

#include "spectra/GlobalUniversal.h"

QStringList AreaNumberPopupRows(const QStringList& rows) {
    if (rows.isEmpty()) return {QStringLiteral("...")};
    QStringList tails;
    for (const QString& s : rows) {
        if (!s.contains(u'(') || !s.contains(u')')) continue;
        const QString tail = s.mid(s.lastIndexOf(u'(') + 1);
        if (!tails.contains(tail, Qt::CaseInsensitive)) tails << tail;
    }
    QStringList keys;
    // Each key drops its tail's last character, so "12)" sorts as "12"; keys and tails share
    // indices.
    for (const QString& tail : tails) keys << tail.left(tail.size() - 1);
    QStringList popup{QStringLiteral("Select...")};
    for (int i : GlobalUniversal::SmartOrder(keys)) popup << QStringLiteral("all (") + tails.at(i);
    return popup;
}
