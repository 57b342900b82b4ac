#pragma once

// The PostgreSQL installation a benchmark makes for its run (a database of
// one to three gigabytes at the benchmarks' sizes) is dropped when the
// program ends, however it ends: a normal end, a firm that failed to build,
// an abort or a crash.  A small watcher started beside the program waits on
// a pipe only the program holds; when the program goes the pipe closes, and
// the watcher drops the database through psql (WITH (FORCE): a connection
// the program left open does not keep it).  At a normal end the program
// waits for the drop, so the space is free before the next program starts.
// The watcher runs in its own session, so a Ctrl-C at the terminal that
// stops the program does not stop it.  Nothing is done on SQLite, where a
// run's folders of its own can be handed to the same watcher
// (quitaAlTerminar).
#include "database/DatabaseBuilder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char **environ;

namespace qv::bench {

namespace instalacion {

struct Vigia {
    int escritura = -1;
    pid_t pid = -1;
};

// Never destroyed: the exit handler reads it after main's statics are gone.
inline std::vector<Vigia> &vigias() {
    static auto *v = new std::vector<Vigia>;
    return *v;
}

// At a normal end: each watcher hears the end and is waited for.
inline void esperaVigias() {
    for (Vigia &v : vigias()) {
        ::close(v.escritura);
        int estado = 0;
        while (::waitpid(v.pid, &estado, 0) < 0 && errno == EINTR) {
        }
    }
    vigias().clear();
}

// Starts a watcher: `guion` runs by /bin/sh with `a` and `b` as $1 and $2
// once its input ends, that is when the program ends.
inline void vigila(const char *guion, const QByteArray &a, const QByteArray &b, const QString &que) {
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        return;
    }
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[0], 0);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID);
    char *argumentos[] = {const_cast<char *>("/bin/sh"), const_cast<char *>("-c"), const_cast<char *>(guion),
                          const_cast<char *>("sh"),      const_cast<char *>(a.constData()),
                          const_cast<char *>(b.constData()), nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, "/bin/sh", &acciones, &atributos, argumentos, environ);
    posix_spawn_file_actions_destroy(&acciones);
    posix_spawnattr_destroy(&atributos);
    ::close(tubo[0]);
    if (error != 0) {
        ::close(tubo[1]);
        std::fprintf(stderr, "no se pudo vigilar %s: %s\n", que.toUtf8().constData(), std::strerror(error));
        return;
    }
    if (vigias().empty()) std::atexit(esperaVigias);
    vigias().push_back({tubo[1], pid});
}

}  // namespace instalacion

// Drops the database `base` of the PostgreSQL server `servidor` ("host:port")
// when the program ends, connecting as `usuario` (postgres when blank).
inline void tiraAlTerminar(const QString &servidor, const QString &base, const QString &usuario) {
    if (servidor.isEmpty() || base.isEmpty()) return;
    const int dosPuntos = servidor.lastIndexOf(u':');
    const QString host = dosPuntos > 0 ? servidor.left(dosPuntos) : servidor;
    const QString puerto = dosPuntos > 0 ? servidor.mid(dosPuntos + 1) : QStringLiteral("5432");
    const QByteArray conexion = QStringLiteral("host=%1 port=%2 user=%3 dbname=postgres")
                                    .arg(host, puerto, usuario.isEmpty() ? QStringLiteral("postgres") : usuario)
                                    .toUtf8();
    const QByteArray orden =
        QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(QString(base).replace(u'"', QStringLiteral("\"\"")))
            .toUtf8();
    // Waits for the end of its input, then drops; psql from the PATH or the
    // newest server's.
    static const char *const guion =
        "trap '' INT HUP TERM QUIT; cat >/dev/null; "
        "p=$(command -v psql || ls -d /usr/lib/postgresql/*/bin/psql 2>/dev/null | sort -V | tail -n 1); "
        "[ -n \"$p\" ] || { echo \"sin psql: no se borró la instalación de la corrida\" >&2; exit 1; }; "
        "exec \"$p\" -X -q -d \"$1\" -c \"$2\" >/dev/null";
    instalacion::vigila(guion, conexion, orden, base);
}

// Drops the PostgreSQL installation of `at` (the database after the "/" of
// a server of QV_TEST_PG) when the program ends.  An endpoint elsewhere (a
// SQLite folder) is left alone.
inline void tiraAlTerminar(const database::Endpoint &at) {
    const QString servidor = qEnvironmentVariable("QV_TEST_PG");
    if (servidor.isEmpty() || !at.server.startsWith(servidor + u'/')) return;
    tiraAlTerminar(servidor, at.server.mid(servidor.size() + 1), at.user);
}

// Removes the folder `carpeta` (one of the run's own under the temporary
// folder: nothing else is touched) when the program ends, after unmounting
// `montaje` when given (a file system the run mounted inside it).
inline void quitaAlTerminar(const QString &carpeta, const QString &montaje = {}) {
    const QString temporal = QDir(QDir::tempPath()).canonicalPath();
    const QString propia = QDir(carpeta).canonicalPath();
    if (temporal.isEmpty() || propia.isEmpty() || !propia.startsWith(temporal + u'/')) return;
    static const char *const guion =
        "trap '' INT HUP TERM QUIT; cat >/dev/null; "
        "[ -z \"$2\" ] || ! mountpoint -q \"$2\" || umount -l \"$2\"; rm -rf -- \"$1\"";
    instalacion::vigila(guion, QFile::encodeName(propia), QFile::encodeName(montaje), propia);
}

// The endpoint of this run's own installation "qv_<nombre>_<pid>" on the
// server QV_TEST_PG names, dropped when the program ends.  QV_BENCH_CONSERVAR=1
// keeps it for a look at its plans (its name is printed; dropping it is then
// the caller's).
inline database::Endpoint instalacionDeCorrida(const QString &nombre) {
    database::Endpoint at{qEnvironmentVariable("QV_TEST_PG") +
                              QStringLiteral("/qv_%1_%2").arg(nombre).arg(QCoreApplication::applicationPid()),
                          qEnvironmentVariable("QV_TEST_PG_USER"),
                          {}};
    if (qEnvironmentVariableIsEmpty("QV_BENCH_CONSERVAR"))
        tiraAlTerminar(at);
    else
        std::fprintf(stderr, "instalación conservada: %s\n", at.server.toUtf8().constData());
    return at;
}

}  // namespace qv::bench
