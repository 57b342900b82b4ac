#pragma once

// The table of every kind of column the readers by position are tried on:
// integers of each width and sign, texts fixed and variable, doubles, days
// and moments; three rows shared by those tests and a fourth of the test's own.

#include "platform/db/Connection.h"
#include "platform/db/SchemaRunner.h"

#include <QString>

inline void creaTablaColumnas(qv::db::Connection &firm, const char *cuarta) {
    qv::db::SchemaRunner::runScript(firm, QStringLiteral("CREATE TABLE columnas (id INTEGER PRIMARY KEY, grande BIGINT, "
                                                         "corto SMALLINT, variable VARCHAR(20), fijo CHAR(6), "
                                                         "doble DOUBLE PRECISION, dia DATE, momento TIMESTAMP)"));
    const char *const filas[] = {
        "(1, 9223372036854775807, -32768, 'Ñandú', 'ab', 1.5, '2024-02-29', '2024-02-29 10:30:05')",
        "(2, -9223372036854775807, 0, '', '', -0.25, '1999-12-31', '1999-12-31 23:59:59')",
        "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
        cuarta,
    };
    for (const char *f : filas) firm.execute(QStringLiteral("INSERT INTO columnas VALUES ") + QString::fromUtf8(f));
}
