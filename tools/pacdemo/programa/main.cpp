// quorvanta-pac-demo: the demo stamping service as a program of its own,
// started by scripts/run beside the program (see ServicioTimbradoDemo.h).
#include "tools/pacdemo/ServicioTimbradoDemo.h"

#include "platform/db/Connection.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {
volatile std::sig_atomic_t parar = 0;
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvanta-pac-demo"));
    QCommandLineParser linea;
    linea.setApplicationDescription(QStringLiteral(
        "Servicio de timbrado de demostración en 127.0.0.1: sus timbres no tienen validez ante el SAT."));
    linea.addHelpOption();
    const QCommandLineOption puerto(QStringLiteral("port"), QStringLiteral("Puerto (0: cualquiera libre)."),
                                    QStringLiteral("puerto"), QStringLiteral("8787"));
    const QCommandLineOption carpeta(
        QStringLiteral("folder"), QStringLiteral("Carpeta del certificado del servicio y de sus timbres."),
        QStringLiteral("carpeta"), QDir(qv::db::Connection::defaultDataFolder()).filePath(QStringLiteral("pac-demo")));
    linea.addOptions({puerto, carpeta});
    linea.process(app);
    try {
        qv::pacdemo::ServicioTimbradoDemo servicio({linea.value(carpeta), linea.value(puerto).toInt()});
        std::printf("%s\n", servicio.url().toUtf8().constData());
        std::fflush(stdout);
        // A polite stop (scripts/run's trap, Ctrl+C) ends the event loop, so the
        // server finishes the request at hand; the handler only raises a flag.
        for (const int s : {SIGTERM, SIGINT}) std::signal(s, [](int) { parar = 1; });
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [] {
            if (parar) QCoreApplication::quit();
        });
        vigia.start(200);
        return app.exec();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
