/*
 * Handles the command-line options that end a run without opening a window, in two stages around
 * the construction of the application object. The first stage scans the raw arguments, because Qt
 * picks its platform plugin while that object is built. The second parses them properly and either
 * ends the run or lets the normal start continue.
 */
#include "LineaDeComandos.h"

#include "platform/db/Connection.h"
#include "platform/ui/Application.h"
#include "shell/InstalacionDemo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSet>

#include <cstdio>
#include <exception>

namespace qv::app {
namespace {

void escribe(FILE *salida, const QString &texto) {
    // The temporary byte array behind qPrintable lives until the end of this statement, long
    // enough for fputs.
    std::fputs(qPrintable(texto + QLatin1Char('\n')), salida);
    std::fflush(salida);
}

// Creates what is missing; gives the text that says what was done.
QString creaDemo(const database::Endpoint &central) {
    using database::DatabaseBuilder;
    bool creada = false;
    QString donde;
    // A server name of blanks only counts as empty, so "  " also selects the default data folder.
    if (central.server.trimmed().isEmpty()) {
        donde = db::Connection::defaultDataFolder();
        creada = shell::preparaInstalacionDemo(central);
    } else {
        donde = central.server;
        if (!DatabaseBuilder::demoExists(central)) {
            DatabaseBuilder::createDemo(central);
            creada = true;
        }
    }
    return creada ? QStringLiteral("Bases de datos de demostración creadas en %1.").arg(donde)
                  : QStringLiteral("Las bases de datos de demostración ya existen en %1.").arg(donde);
}

}  // namespace

void preparaLineaDeComandos(int argc, char **argv) {
    static const QSet<QByteArray> sinVentanas{"--version", "-v", "--help", "-h", "-?", "--crear-demo"};
    // Index 0 is the program's own name, so the scan starts at 1.
    for (int i = 1; i < argc; ++i)
        if (sinVentanas.contains(QByteArray(argv[i]))) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
}

std::optional<int> atiendeLineaDeComandos(const database::Endpoint &central) {
    QCommandLineParser opciones;
    opciones.setApplicationDescription(QCoreApplication::applicationName());
    const QCommandLineOption ayuda = opciones.addHelpOption();
    const QCommandLineOption version = opciones.addVersionOption();
    const QCommandLineOption crearDemo(
        QStringLiteral("crear-demo"),
        QStringLiteral("Crea las bases de datos de demostración si faltan y termina sin abrir ventanas."));
    opciones.addOption(crearDemo);
    // Anything not known here is left to the normal start, as before.
    opciones.parse(QCoreApplication::arguments());

    // showHelp and showVersion end the process themselves, so help wins when both options are
    // given.
    if (opciones.isSet(ayuda)) opciones.showHelp(0);
    if (opciones.isSet(version)) opciones.showVersion();
    if (!opciones.isSet(crearDemo)) return std::nullopt;

    // main calls this function outside its own try block, so every exception must become an exit
    // code here.
    try {
        escribe(stdout, creaDemo(central));
        // Databases that already exist count as success too, so repeating the command still gives
        // 0.
        return 0;
    } catch (...) {
        // The central login never reaches the output, not even inside a
        // database driver's error text.
        escribe(stderr, ui::hideSecrets(ui::errorText(std::current_exception()), {central.password, central.user}));
        return 1;
    }
}

}  // namespace qv::app
