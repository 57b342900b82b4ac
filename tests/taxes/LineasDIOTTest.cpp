// The lines of the third-party return's load file, one fixture file per
// case: the rows fed in order and the file expected byte for byte.
#include "taxes/LineasDIOT.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray lee(const QString &ruta) {
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return f.readAll();
}

// A case file: "ejercicio N", then one row a line:
// idrfc;rfc;nombre;pais;tipotercero;tasa;importe;retiva;tipooperacion
LineasDIOT construye(const QString &caso) {
    const QStringList lineas = QString::fromUtf8(lee(caso)).split(u'\n', Qt::SkipEmptyParts);
    const int ejercicio = lineas.value(0).section(u' ', 1).toInt();
    QHash<int, QString> operaciones;
    QList<LineasDIOT::Renglon> renglones;
    for (int i = 1; i < lineas.size(); ++i) {
        const QStringList c = lineas[i].split(u';');
        LineasDIOT::Renglon r;
        r.idRfc = c[0].toInt();
        r.rfc = c[1];
        r.nombre = c[2];
        r.pais = c[3];
        r.tipoTercero = c[4];
        r.tasa = c[5].toInt();
        r.importe = qv::Currency::fromString(c[6]);
        r.retIva = qv::Currency::fromString(c[7]);
        operaciones.insert(r.idRfc, c[8].trimmed());
        renglones << r;
    }
    LineasDIOT::Consultas consultas;
    consultas.tipoOperacion = [operaciones](int id) { return operaciones.value(id); };
    consultas.sufijoPais = [](const QString &pais) {
        return pais == QStringLiteral("Estados Unidos") ? QStringLiteral("US") : QString();
    };
    consultas.nacionalidad = [](const QString &pais) {
        return pais == QStringLiteral("Estados Unidos") ? QStringLiteral("Estadounidense") : QString();
    };
    LineasDIOT l(ejercicio, consultas);
    for (const auto &r : renglones) l.agrega(r);
    l.termina();
    return l;
}

TEST(LineasDIOT, CadaCasoDaSuArchivo) {
    const QDir dir(QStringLiteral(QV_IMPUESTOS_DATOS "/diot"));
    const QStringList casos = dir.entryList({QStringLiteral("*.caso")}, QDir::Files, QDir::Name);
    ASSERT_GE(casos.size(), 6);
    for (const QString &caso : casos) {
        const LineasDIOT l = construye(dir.filePath(caso));
        const QString esperado = dir.filePath(QString(caso).replace(QStringLiteral(".caso"), QStringLiteral(".txt")));
        EXPECT_EQ(LineasDIOT::Contenido(l.lineas()), lee(esperado)) << caso.toStdString();
    }
}

TEST(LineasDIOT, PesosEnterosConMitadAlPar) {
    const struct {
        const char *importe, *pesos;
    } casos[] = {{"10000.50", "10000"}, {"10001.50", "10002"}, {"10000.51", "10001"}, {"0.49", "0"}, {"0", "0"},
                 {"-5", "0"},           {"2.5", "2"},          {"3.5", "4"}};
    for (const auto &c : casos)
        EXPECT_EQ(LineasDIOT::Pesos(qv::Currency::fromString(QString::fromLatin1(c.importe))),
                  QString::fromLatin1(c.pesos))
            << c.importe;
}

TEST(LineasDIOT, ElArchivoSeEscribeEnWindows1252ConCRLFySinBOM) {
    QTemporaryDir tmp;
    const QString ruta = tmp.filePath(QStringLiteral("DEC. OP. TER. ENERO 2025 KEMPER.txt"));
    QString error;
    ASSERT_TRUE(LineasDIOT::Escribe(ruta, {QStringLiteral("05|85||||Ñandú Técnica€|"), QStringLiteral("04|")}, &error))
        << error.toStdString();
    EXPECT_EQ(lee(ruta), QByteArray("05|85||||\xD1"
                                    "and\xFA T\xE9"
                                    "cnica\x80|\r\n04|\r\n"));
    EXPECT_EQ(lee(ruta), lee(QStringLiteral(QV_IMPUESTOS_DATOS "/diot/acentos.bin")));
}

TEST(LineasDIOT, UnMesSinRenglonesNoDaLineas) {
    LineasDIOT l(2025, {});
    l.termina();
    EXPECT_TRUE(l.lineas().isEmpty());
}

}  // namespace
