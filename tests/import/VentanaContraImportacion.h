#pragma once

// One document saved through its window and through the import window: the
// workbook sent and saved as a clerk does it, and the two saves' rows
// compared table by table, every column but those that differ by design
// (ids, numbers and times of each save) named by the test.
#include "tests/import/AltaArchivosSoporte.h"

#include "import/TiposArchivo.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::test {

// The import window on a workbook of `tipo`'s layout: opened, the type
// chosen from the keyboard, the workbook sent to the grid and "Guardar"
// clicked.
class ImportacionPorVentana {
public:
    ~ImportacionPorVentana() {
        if (w) delete w.data();
    }
    // The error grid's rows after the save (none when every row was written).
    QStringList importa(const QString &tipo, const QList<QStringList> &filas, QStringList titulos = {}) {
        if (w) delete w.data();
        if (titulos.isEmpty()) titulos = qv::importacion::Plantilla(tipo, false);
        const QString ruta = libroExcel(dir, QStringLiteral("libro.xlsx"), titulos, filas);
        w = new TfrmAltaArchivos;
        w->show();
        eligeTipoArchivo(*w, tipo);
        w->ui->edtArchivo->clear();
        QTest::keyClicks(w->ui->edtArchivo, ruta);
        QTest::mouseClick(w->ui->btnGuardarenGrid, Qt::LeftButton);
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        return erroresDe(*w);
    }

    QTemporaryDir dir;
    QPointer<TfrmAltaArchivos> w;
};

// A table of one document's rows: `sql` selects them (whole rows, `*`) by
// the document's id bound as :v, in an order both saves share; `distintas`
// are the columns left out of the comparison.
struct TablaDocumento {
    const char *nombre;
    const char *sql;
    QStringList distintas;
};

// The rows as "column=value" joined by "|", one row per line.
inline QString filasDocumento(db::Connection &c, const TablaDocumento &t, qint64 id) {
    db::Query q(c, QString::fromUtf8(t.sql));
    q.bind(QStringLiteral("v"), id);
    QStringList l;
    for (q.open(); !q.eof(); q.next()) {
        QStringList celdas;
        for (const QString &n : q.fieldNames())
            if (!t.distintas.contains(n, Qt::CaseInsensitive))
                celdas << n.toLower() + u'=' + q.field(n).asString().trimmed();
        l << celdas.join(u'|');
    }
    return l.join(u'\n');
}

// Every table of the document holds rows, the same rows, after both saves.
inline void mismasFilas(db::Connection &c, const std::vector<TablaDocumento> &tablas, qint64 porVentana,
                        qint64 porImportacion) {
    ASSERT_GT(porVentana, 0);
    ASSERT_GT(porImportacion, 0);
    ASSERT_NE(porVentana, porImportacion);
    for (const TablaDocumento &t : tablas) {
        SCOPED_TRACE(t.nombre);
        const QString v = filasDocumento(c, t, porVentana), i = filasDocumento(c, t, porImportacion);
        EXPECT_FALSE(v.isEmpty());
        EXPECT_EQ(i, v);
    }
}

// The first column of the first row as text, empty when none.
inline QString textoDe(db::Connection &c, const QString &sql,
                       std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
    db::Query q(c, sql);
    for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
    q.open();
    return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
}

// The columns every row carries of its own save: who wrote it and when.
inline const QStringList kDeSuGuardado{QStringLiteral("usuario"), QStringLiteral("fechacreado"),
                                       QStringLiteral("fechamodificado")};

inline QStringList conDeSuGuardado(QStringList columnas) {
    return columnas << kDeSuGuardado;
}

}  // namespace qv::test
