#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/MemTable.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace qv::reports {

// The result rows of an agency report procedure read by position: a listing
// of a hundred thousand rows finds each column once by name (a missing one is
// a DbError) instead of once per value, and converts each value as a Field
// read gives it (null: 0, the empty text, 01/01/1900).
class FilasAgencia {
public:
    using Fila = std::vector<QVariant>;

    explicit FilasAgencia(db::MemTable &t) : t_(t) {}

    int columna(const char *nombre) const {
        const int c = t_.columnIndex(QString::fromLatin1(nombre));
        if (c < 0) throw db::DbError(QStringLiteral("No existe el campo '%1'.").arg(QString::fromLatin1(nombre)));
        return c;
    }
    const std::vector<Fila> &filas() const { return t_.rows(); }

    static qint64 entero(const Fila &f, int c) { return db::Field(QString(), f[size_t(c)]).asInt64(); }
    static QString texto(const Fila &f, int c) {
        const QVariant &v = f[size_t(c)];
        return v.isNull() || !v.isValid() ? QString() : v.toString();
    }
    static Currency importe(const Fila &f, int c) { return db::Field::toCurrency(f[size_t(c)]); }
    static QDate dia(const Fila &f, int c) { return db::Field::toDate(f[size_t(c)]); }

private:
    db::MemTable &t_;
};

}  // namespace qv::reports
