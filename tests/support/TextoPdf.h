#pragma once

// The text of a PDF as pdftotext reads it, every run of blanks one space, so
// that a printout is checked by the phrases it holds.
#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace qv::test {

inline QString textoPdf(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "))
        .trimmed();
}

}  // namespace qv::test
