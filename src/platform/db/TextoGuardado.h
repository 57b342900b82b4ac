#pragma once

#include <QDate>
#include <QDateTime>

namespace qv::db {

// A day or a moment read from the text a database stores or answers, digit
// by digit: a listing reads one or more of them on every row.

// The day of a text that starts "yyyy-MM-dd" (a date, or a moment
// "yyyy-MM-dd HH:mm:ss..." with a blank or a "T"); invalid for anything
// else, a year of fewer than four digits among them.
QDate diaDeTexto(const char *v, int largo);

// A moment "yyyy-MM-dd HH:mm:ss" (no fraction, no zone) in local time, as
// the PostgreSQL driver gives a timestamp; invalid for any other text.
QDateTime momentoDeTexto(const char *v, int largo);

}  // namespace qv::db
