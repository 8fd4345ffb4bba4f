/*
 * Serves the Auger table text from one function-local static: the test replacement while one is
 * set, otherwise the shipped resource, read at the first call and kept.
 */
#include "quant/AugerEnergiesText.h"

#include <QFile>

namespace {

struct KeptText {
    QString _permatext;
    bool loaded = false;
    // While set, AugerEnergiesText returns it without loading or reading the kept text.
    std::optional<QString> replacement;
};

KeptText& Kept() {
    static KeptText kept;
    return kept;
}

QString ReadShippedText() {
    QFile file(QStringLiteral(":/auger/AugerEnergies.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QString AugerEnergiesText() {
    KeptText& kept = Kept();
    if (kept.replacement) return *kept.replacement;
    if (!kept.loaded) {
        // The resource lives in a static library: it is registered where it is read.
        Q_INIT_RESOURCE(AugerEnergies);
        kept._permatext = ReadShippedText();
        // Set even when the read failed, so an unreadable resource gives empty text on every later
        // call without another attempt.
        kept.loaded = true;
    }
    return kept._permatext;
}

void ReplaceAugerEnergiesText(std::optional<QString> text) {
    Kept().replacement = std::move(text);
}
