/*
 * Looks settings up in the environment first and then in an INI file, which is opened anew on each
 * lookup that reaches it. Nothing is cached here.
 */
#include "platform/os/Settings.h"

#include <QDir>
#include <QSettings>

namespace qv::os {

QString Settings::settingsFile() {
    // An empty variable counts as unset here, whereas in value() a variable set to blank still
    // wins over the file.
    if (const QByteArray env = qgetenv("QUORVANTA_SETTINGS"); !env.isEmpty()) return QString::fromUtf8(env);
    return QDir::homePath() + QStringLiteral("/.config/quorvanta/quorvanta.conf");
}

namespace {

// The environment variable that gives a setting ahead of the file.
QByteArray envName(const QString &key) {
    return "QUORVANTA_" + key.toUpper().toUtf8();
}

}  // namespace

QString Settings::value(const QString &key, const QString &defaultValue) {
    const QByteArray name = envName(key);
    if (qEnvironmentVariableIsSet(name.constData())) return qEnvironmentVariable(name.constData());
    QSettings file(settingsFile(), QSettings::IniFormat);
    // The file is asked for the key in lower case: "Cipher_Key" is QUORVANTA_CIPHER_KEY in the
    // environment and cipher_key in the file.
    return file.value(key.toLower(), defaultValue).toString();
}

bool Settings::isSet(const QString &key) {
    if (qEnvironmentVariableIsSet(envName(key).constData())) return true;
    QSettings file(settingsFile(), QSettings::IniFormat);
    return file.contains(key.toLower());
}

int Settings::intValue(const QString &key, int defaultValue) {
    bool ok = false;
    // A missing, blank or non-numeric value fails the conversion and gives the default.
    const int v = value(key).toInt(&ok);
    return ok ? v : defaultValue;
}

}  // namespace qv::os
