/*
 * Turns the characters a row already holds into texts, days and moments. The Query methods ask
 * direct_ first, then the PostgreSQL result in answer_, at the row where q_ stands. When neither
 * gives a plain answer, text() and date() fall back to value(), while storedText() returns false
 * and leaves the choice to its caller.
 */
#include "platform/db/TextoGuardado.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/SqliteRows.h"

#include <QSqlResult>

#include <postgresql/libpq-fe.h>

namespace qv::db {
namespace {

// The digits v[a..b) as a whole number, or -1 when any is not a digit.
int digitos(const char *v, int a, int b) {
    int n = 0;
    for (int i = a; i < b; ++i) {
        // A character below '0' wraps to a huge unsigned number, so the one comparison refuses
        // what lies on either side of the digits.
        const unsigned d = unsigned(v[i]) - unsigned('0');
        if (d > 9) return -1;
        n = n * 10 + int(d);
    }
    return n;
}

}  // namespace

QDate diaDeTexto(const char *v, int largo) {
    // The length is tested first, so no position past the end is read; v[10] is looked at only
    // when the text goes beyond the day.
    if (largo < 10 || v[4] != '-' || v[7] != '-' || (largo > 10 && v[10] != ' ' && v[10] != 'T')) return {};
    const int a = digitos(v, 0, 4), m = digitos(v, 5, 7), d = digitos(v, 8, 10);
    // Refuses both the -1 of a non-digit and a year such as 0999. A day like 2024-02-30 passes
    // here and comes out of QDate invalid.
    if (a < 1000 || m < 0 || d < 0) return {};
    return QDate(a, m, d);
}

QDateTime momentoDeTexto(const char *v, int largo) {
    if (largo != 19 || v[10] != ' ' || v[13] != ':' || v[16] != ':') return {};
    const QDate d = diaDeTexto(v, 10);
    const int h = digitos(v, 11, 13), mi = digitos(v, 14, 16), s = digitos(v, 17, 19);
    if (!d.isValid() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return {};
    return QDateTime(d, QTime(h, mi, s));
}

QString Query::text(int index) const {
    if (direct_ && !eof_ && index >= 0 && index < columnCount_) {
        QString t;
        if (direct_->text(index, t)) return t;
    }
    if (answer_ && !eof_ && index >= 0 && index < columnCount_) {
        const auto *r = static_cast<const PGresult *>(answer_);
        // These kinds are answered with their characters as they came; a date, for one, goes on to
        // value() and Field below.
        if (const char kind = answerKind(index); kind == kTexto || kind == kInt64 || kind == kInt32) {
            const int fila = q_->at();
            // PQgetvalue gives an empty string for a null, so without this test a null would come
            // back as an empty text.
            if (PQgetisnull(r, fila, index)) return {};
            return QString::fromUtf8(PQgetvalue(r, fila, index), PQgetlength(r, fila, index));
        }
    }
    const QVariant v = value(index);
    // A text column as it came; anything else as a field gives it.
    if (v.typeId() == QMetaType::QString && !v.isNull()) return *static_cast<const QString *>(v.constData());
    return Field(QString(), v).asString();
}

QDate Query::date(int index) const {
    if (!eof_ && index >= 0 && index < columnCount_) {
        const char *v = nullptr;
        int largo = 0;
        bool nulo = false;
        if (direct_) {
            nulo = direct_->isNull(index);
            if (!nulo) direct_->storedText(index, v, largo);
        } else if (answer_) {
            const char kind = answerKind(index);
            const auto *r = static_cast<const PGresult *>(answer_);
            const int fila = q_->at();
            nulo = PQgetisnull(r, fila, index) != 0;
            if (!nulo && (kind == kFecha || kind == kFechaHora || kind == kTexto)) {
                v = PQgetvalue(r, fila, index);
                largo = PQgetlength(r, fila, index);
            }
        }
        if (nulo) return emptyDate();
        // Only a day the stored text holds plainly (a moment by the day it
        // starts with): any other text as the field reads it.
        if (v && (largo == 10 || largo == 19)) {
            if (const QDate d = diaDeTexto(v, largo); d.isValid()) return d;
        }
    }
    return Field::toDate(value(index));
}

bool Query::storedText(int index, const char *&texto, int &largo) const {
    if (eof_ || index < 0 || index >= columnCount_) return false;
    if (direct_) return direct_->storedText(index, texto, largo);
    if (!answer_) return false;
    if (const char kind = answerKind(index); kind != kTexto && kind != kInt64 && kind != kInt32) return false;
    const auto *r = static_cast<const PGresult *>(answer_);
    const int fila = q_->at();
    if (PQgetisnull(r, fila, index)) return false;
    // The characters belong to the PGresult, so the pointer is good only until that result is
    // cleared.
    texto = PQgetvalue(r, fila, index);
    largo = PQgetlength(r, fila, index);
    return true;
}

}  // namespace qv::db
