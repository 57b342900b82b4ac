#pragma once

#include <QString>

namespace qv::os {

// The few settings needed before the central database is reached.  A value
// comes from the environment (QUORVANTA_<KEY>), else from the settings file
// (QUORVANTA_SETTINGS, else ~/.config/quorvanta/quorvanta.conf), else the
// default given.  Values are never logged or shown.
class Settings {
public:
    static QString value(const QString &key, const QString &defaultValue = {});
    static int intValue(const QString &key, int defaultValue);
    // Whether the environment or the settings file gives the key a value
    // (blank included).
    static bool isSet(const QString &key);
    static QString settingsFile();
};

}  // namespace qv::os
