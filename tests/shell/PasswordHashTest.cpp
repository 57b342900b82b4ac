/*
 * Exercises the stored form of a password: four parts joined by dollar signs, starting with the
 * algorithm name and the iteration count. A text matches only the exact password it was made from,
 * and a damaged text is refused by both isHash and verify.
 */
#include "platform/os/PasswordHash.h"

#include <QStringList>

#include <gtest/gtest.h>

using qv::os::PasswordHash;

TEST(PasswordHash, VerifiesOnlyTheSamePasswordAndSaltsEveryHash) {
    const QString h = PasswordHash::hash(QStringLiteral("Contraseña#1"), 1000);
    EXPECT_TRUE(h.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_TRUE(PasswordHash::isHash(h));
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("Contraseña#1"), h));
    for (const char *wrong : {"contraseña#1", "Contraseña#1 ", "Contrasena#1", ""})
        EXPECT_FALSE(PasswordHash::verify(QString::fromUtf8(wrong), h)) << wrong;
    // The same password and count still give another text, so stored hashes cannot be compared
    // with each other.
    EXPECT_NE(PasswordHash::hash(QStringLiteral("Contraseña#1"), 1000), h);
    EXPECT_FALSE(h.contains(QStringLiteral("Contraseña")));
}

TEST(PasswordHash, MalformedStoredTextsNeverMatch) {
    const QString good = PasswordHash::hash(QStringLiteral("abc"), 1000);
    const QStringList parts = good.split(u'$');
    // From the third entry on, each text spoils one part of the valid one or adds a fifth.
    const QString bad[] = {
        QString(),
        QStringLiteral("abc"),  // a password kept in the clear
        QStringLiteral("md5$1000$") + parts[2] + u'$' + parts[3],
        parts[0] + QStringLiteral("$0$") + parts[2] + u'$' + parts[3],
        parts[0] + QStringLiteral("$99999999$") + parts[2] + u'$' + parts[3],
        parts[0] + QStringLiteral("$1000$%%%$") + parts[3],
        parts[0] + QStringLiteral("$1000$") + parts[2] + u'$' + parts[3].left(10),
        good + QStringLiteral("$extra"),
    };
    for (const QString &s : bad) {
        EXPECT_FALSE(PasswordHash::isHash(s)) << s.toStdString();
        EXPECT_FALSE(PasswordHash::verify(QStringLiteral("abc"), s)) << s.toStdString();
    }
}
