// The window libraries are collected, not listed: each one declares itself
// in its CMakeLists.txt and this binary links what was declared, as the
// program does.  Every window class that registers itself in a source file
// must then be in the registry; a library that holds windows but does not
// declare itself leaves its windows out, and a menu would answer "Esta
// opción no está disponible en esta instalación".
#include "shell/VentanasRegistro.h"
#include "tests/support/CfdiTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The classes the sources register, each with the file that does it.
QList<std::pair<QString, QString>> ventanasDeLasFuentes() {
    QList<std::pair<QString, QString>> r;
    const QString src = qv::test::sourceDir() + QStringLiteral("/src");
    const QRegularExpression registro(QStringLiteral("^QV_REGISTRA_VENTANA\\(\\s*(\\w+)\\s*,"),
                                      QRegularExpression::MultilineOption);
    for (QDirIterator it(src, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString archivo = it.next();
        QFile f(archivo);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = registro.globalMatch(texto); m.hasNext();)
            r.append({m.next().captured(1), archivo.mid(src.size() + 1)});
    }
    return r;
}

TEST(VentanasDeclaradas, EveryWindowClassOfTheSourcesIsRegistered) {
    const auto ventanas = ventanasDeLasFuentes();
    // The walk found the sources (the invoice, the ledger, the deposits...).
    ASSERT_GT(ventanas.size(), 100);
    QStringList faltan;
    for (const auto &[clase, archivo] : ventanas)
        if (!qv::shell::VentanasRegistro::registrada(clase)) faltan << clase + QStringLiteral(" (") + archivo + u')';
    EXPECT_TRUE(faltan.isEmpty()) << "not registered: " << faltan.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
