#pragma once

#include "database/DatabaseBuilder.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>

// Several users at once, for the tests of what two saves must never share.
namespace qv::test {

// Runs `trabajo` on `hilos` threads at once, each with its own connection to
// the demo firm of `en` (the thread's index as second argument); gives the
// error texts of the threads that failed (empty: every one went through).
QStringList enHilos(const database::Endpoint &en, int hilos,
                    const std::function<void(db::Connection &, int hilo)> &trabajo);

// Runs this test binary `veces` times at once, with only the test `filtro`
// ("Suite.Test") and the environment variable `variable` set to `valor(i)`
// for the i-th run; gives the output of every run that failed, did not start
// or did not end within `esperaMs` (empty: all ended well).
QStringList enProcesos(int veces, const QString &filtro, const char *variable, const std::function<QString(int)> &valor,
                       int esperaMs);

// The value the process runs of enProcesos read back: the demo firm's
// endpoint and database followed by `extra`, one a line.
QString destinoHijo(const database::Endpoint &en, const QStringList &extra);

// Two clerks saving from the same window at once, each in a process of his
// own, meeting in a shared folder.  The parent runs the child test `filtro`
// twice, as users "usuario0" and "usuario1" of the demo firm of `en`; each
// child reads destinoHijo's lines with the folder and its own index ("0",
// "1") after the user.
QStringList enDosEmpleados(const database::Endpoint &en, const QString &filtro, const char *variable,
                           const QString &carpeta);
// In a child: notes that clerk `yo` has his window open on the number
// `propuesto` and waits, a minute at most, until both clerks have.
void esperaAlOtroEmpleado(const QString &carpeta, const QString &yo, const QString &propuesto);
// In a child, after the save: leaves the proposed number and the texts the
// clerk was shown, one a line.
void dejaTextosEmpleado(const QString &carpeta, const QString &yo, const QString &propuesto, const QStringList &textos);
// In the parent: what clerk `p` left, the proposed number first (empty when
// he left nothing).
QStringList textosEmpleado(const QString &carpeta, int p);

}  // namespace qv::test
