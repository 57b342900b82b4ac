// Every procedure the program calls by name exists and has a body, except the
// few still waiting for the window that will write them.
#include "database/procedures/Procedures.h"
#include "platform/db/ProcedureRegistry.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <map>
#include <vector>

namespace {

// Declared without a body: the procedures of windows not built yet.  This
// list may only shrink: writing one of them fails the test below until its
// name is taken off here.
const std::vector<const char *> sinCuerpoTodavia;

QString carpetaFuentes() {
    return qEnvironmentVariable("QV_SOURCE_DIR", QStringLiteral(QV_SOURCE_DIR_DEFAULT));
}

// Procedure names written as text literals in the program's sources
// ("stpAltaCheque;1", "dbo.stpX"), with the first file that names each one:
// the wrapper descriptors, the design-time components of Tstp and TstpAgcia
// and every StoredProc created with a literal name.
std::map<QString, QString> nombresEnFuentes(const QString &raiz) {
    static const QRegularExpression literal(QStringLiteral(R"re("(?:dbo\.)?(stp[A-Za-z0-9_]+)(?:;1)?")re"));
    std::map<QString, QString> nombres;
    QDirIterator it(raiz + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) continue;
        // Comment lines are left out: they hold examples, not calls.
        for (const QString &linea : QString::fromUtf8(f.readAll()).split(u'\n')) {
            if (linea.trimmed().startsWith(QLatin1String("//"))) continue;
            for (auto m = literal.globalMatch(linea); m.hasNext();)
                nombres.emplace(m.next().captured(1), ruta.mid(raiz.size() + 1));
        }
    }
    return nombres;
}

TEST(ProcedimientosDeEnvoltorios, CadaLlamadaTieneSuProcedimientoConCuerpo) {
    qv::procedures::registerAll();
    const qv::db::ProcedureRegistry &registro = qv::db::ProcedureRegistry::instance();

    std::map<QString, QString> llamados = nombresEnFuentes(carpetaFuentes());
    // The scan must see the sources (every wrapper descriptor of the program
    // names its procedure as a literal; the tests' own descriptors, enrolled
    // too, name procedures of their own registries and are left out).
    ASSERT_GT(llamados.size(), 100u) << "no se leyeron las fuentes en " << carpetaFuentes().toStdString();
    ASSERT_TRUE(llamados.count(QStringLiteral("stpCancelarFactura")));

    QSet<QString> pendientes;
    for (const char *n : sinCuerpoTodavia) pendientes.insert(qv::db::normaliseProcedureName(QString::fromLatin1(n)));

    QStringList faltan;
    for (const auto &[nombre, donde] : llamados) {
        const auto info = registro.find(nombre);
        const QString clave = qv::db::normaliseProcedureName(nombre);
        if (!info)
            faltan << QStringLiteral("%1 (%2): no está registrado").arg(nombre, donde);
        else if (!info->body && !pendientes.contains(clave))
            faltan << QStringLiteral("%1 (%2): no tiene cuerpo").arg(nombre, donde);
    }
    EXPECT_TRUE(faltan.isEmpty()) << faltan.join(u'\n').toStdString();

    // The list stays honest: a name on it is still declared and still bodiless.
    QStringList sobran;
    for (const char *n : sinCuerpoTodavia) {
        const auto info = registro.find(QString::fromLatin1(n));
        if (!info)
            sobran << QStringLiteral("%1: ya no está declarado").arg(QString::fromLatin1(n));
        else if (info->body)
            sobran << QStringLiteral("%1: ya tiene cuerpo, quítelo de la lista").arg(QString::fromLatin1(n));
    }
    EXPECT_TRUE(sobran.isEmpty()) << sobran.join(u'\n').toStdString();
}

}  // namespace
