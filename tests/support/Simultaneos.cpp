/*
 * Runs the same work several times at once, on threads or in child processes of this test binary,
 * and gathers the failures as texts, so an empty list means success. For two clerks the parent
 * passes each child its lines in an environment variable. The children then meet through "listo"
 * files in a shared folder and leave "textos" files there. The parent reads those once
 * enDosEmpleados has returned, when both children have ended.
 */
#include "Simultaneos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <exception>
#include <memory>
#include <thread>
#include <vector>

namespace qv::test {

QStringList enHilos(const database::Endpoint &en, int hilos,
                    const std::function<void(db::Connection &, int hilo)> &trabajo) {
    // One slot per thread, sized before any thread starts and not resized, so the threads write
    // without a lock. A negative hilos would turn into a huge size_t; max makes it 0 and nothing
    // runs.
    std::vector<QString> errores(size_t(std::max(hilos, 0)));
    std::vector<std::thread> corriendo;
    for (int t = 0; t < hilos; ++t)
        corriendo.emplace_back([&, t] {
            // An exception that left the thread's function would end the whole process through
            // std::terminate, so it is kept as text in the thread's slot.
            try {
                db::Connection c;
                database::DatabaseBuilder::connect(c, en, QString::fromLatin1(database::DemoFirmDatabase));
                trabajo(c, t);
            } catch (const std::exception &e) {
                errores[size_t(t)] = QStringLiteral("hilo %1: %2").arg(t).arg(QString::fromUtf8(e.what()));
            }
        });
    for (std::thread &h : corriendo) h.join();
    QStringList fallas;
    for (const QString &e : errores)
        if (!e.isEmpty()) fallas << e;
    return fallas;
}

// All children are started before the first wait, so that their runs overlap.
QStringList enProcesos(int veces, const QString &filtro, const char *variable, const std::function<QString(int)> &valor,
                       int esperaMs) {
    QStringList fallas;
    std::vector<std::unique_ptr<QProcess>> hijos;
    for (int p = 0; p < veces; ++p) {
        auto hijo = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A parent run as one shard of its binary would hand its shard on:
        // the child would then run only the share of its filter's cases that
        // falls to that shard, often none.
        for (const char *k : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
            env.remove(QString::fromLatin1(k));
        env.insert(QString::fromLatin1(variable), valor(p));
        hijo->setProcessEnvironment(env);
        // Joins stderr to stdout, so that readAll below gives the child's complete output for the
        // failure text.
        hijo->setProcessChannelMode(QProcess::MergedChannels);
        hijo->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
        if (!hijo->waitForStarted(10000)) {
            fallas << QStringLiteral("proceso %1: no arrancó").arg(p);
            continue;
        }
        hijos.push_back(std::move(hijo));
    }
    // The children are waited for in turn, each with a full esperaMs from the moment its own wait
    // begins: two children at 120000 ms can take some four minutes.
    for (size_t p = 0; p < hijos.size(); ++p) {
        QProcess &hijo = *hijos[p];
        if (!hijo.waitForFinished(esperaMs)) {
            hijo.kill();
            hijo.waitForFinished(5000);
            fallas << QStringLiteral("proceso %1: no terminó a tiempo").arg(p);
        } else {
            // GoogleTest does not count a skipped test as passed: a child that skips itself prints
            // "[  PASSED  ] 0 tests." and is reported as a failure, too.
            const QString salida = QString::fromUtf8(hijo.readAll());
            if (hijo.exitStatus() != QProcess::NormalExit || hijo.exitCode() != 0)
                fallas << QStringLiteral("proceso %1: %2").arg(p).arg(salida);
            // A filter that selects nothing ends well too, having done nothing.
            else if (!salida.contains(QRegularExpression(QStringLiteral("\\[  PASSED  \\] [1-9]"))))
                fallas << QStringLiteral("proceso %1 no corrió ninguna prueba: %2").arg(p).arg(salida);
        }
    }
    return fallas;
}

// The child splits this by line and reads by position: 0 server, 1 user, 2 password, 3 database,
// extra from 4 on. An empty value keeps its line; a line break inside a value would shift those
// after it.
QString destinoHijo(const database::Endpoint &en, const QStringList &extra) {
    return (QStringList{en.server, en.user, en.password, QString::fromLatin1(database::DemoFirmDatabase)} + extra)
        .join(u'\n');
}

namespace {
void escribeArchivo(const QString &ruta, const QString &texto) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) f.write(texto.toUtf8());
}
}  // namespace

// Three extra lines make seven in all, the least esEmpleado accepts: the user at 4, the folder at
// 5 and the index at 6.
QStringList enDosEmpleados(const database::Endpoint &en, const QString &filtro, const char *variable,
                           const QString &carpeta) {
    return enProcesos(
        2, filtro, variable,
        [&](int p) {
            return destinoHijo(en, {QStringLiteral("usuario%1").arg(p), carpeta, QString::number(p)});
        },
        120000);
}

// The existence of the files is the signal, this clerk's own counted among the two, so the folder
// must hold no "listo" file from an earlier run. When the minute runs out it returns without an
// error and the clerk goes on alone.
void esperaAlOtroEmpleado(const QString &carpeta, const QString &yo, const QString &propuesto) {
    const QDir dir(carpeta);
    escribeArchivo(dir.filePath(QStringLiteral("listo") + yo), propuesto);
    QElapsedTimer espera;
    espera.start();
    while (dir.entryList({QStringLiteral("listo*")}, QDir::Files).size() < 2 && espera.elapsed() < 60000)
        QThread::msleep(20);
}

void dejaTextosEmpleado(const QString &carpeta, const QString &yo, const QString &propuesto,
                        const QStringList &textos) {
    escribeArchivo(QDir(carpeta).filePath(QStringLiteral("textos") + yo),
                   propuesto + u'\n' + textos.join(QStringLiteral("\n")));
}

// "105" with the texts A and B comes back as three entries. With no texts there are two, "105" and
// an empty one, and a text of several lines comes back as several entries.
QStringList textosEmpleado(const QString &carpeta, int p) {
    QFile f(QDir(carpeta).filePath(QStringLiteral("textos%1").arg(p)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

}  // namespace qv::test
