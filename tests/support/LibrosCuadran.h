#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace qv::test {

// What the books of one firm database break, one text per fault, each naming
// the movement and its document with its charges and credits: entries that
// do not balance, movements with more than two decimals, invoices whose
// entry differs from their total in pesos, invoices whose balance differs
// from their register.  `esquema` qualifies the tables ("empresa_demo." on
// PostgreSQL, where one session reaches every firm of the installation);
// empty: the connection's own database.
QStringList faltasDeLosLibros(db::Connection &c, const QString &esquema = {});

// Said by a test that leaves a firm's books broken on purpose, with why: the
// check of the books when its installations are torn down leaves them be.
// Holds for the running test only.
void librosRotosAProposito(const char *motivo);

// TEMPORARY: said by a test whose books a known fault of a posting road
// breaks while the road is being mended, with the fault named.  The check
// prints what it finds and does not fail the test; remove the call with the
// fix.  Holds for the running test only.
void falloConocidoDeLosLibros(const char *falla);

// The check run on every firm database of an installation when it is torn
// down (DemoInstallation): each fault fails the running test, with the firm
// named.  QV_TEST_LIBROS=no leaves the check out (the benchmark programs'
// default, over their made-up ledgers); =aviso prints the faults without
// failing the test.
void revisaLibros(const QString &empresa, const QStringList &faltas);
bool revisionDeLibrosPedida();
// What one installation's check took, sessions included: with
// QV_TEST_LIBROS_TIEMPO set the process tells the sum at its end.
void anotaCostoDeLibros(qint64 nanos);

}  // namespace qv::test
