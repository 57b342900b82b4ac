#pragma once

// One document saved through its window and through the import window: the
// workbook sent and saved as a clerk does it, and the two saves' rows
// compared table by table, every column but those that differ by design
// (ids, numbers and times of each save) named by the test.
#include "tests/import/AltaArchivosSoporte.h"
#include "tests/support/FilasDocumento.h"

#include "import/TiposArchivo.h"
#include "tests/support/FilasDocumento.h"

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

// The first column of the first row as text, empty when none.
inline QString textoDe(db::Connection &c, const QString &sql,
                       std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
    db::Query q(c, sql);
    for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
    q.open();
    return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
}

}  // namespace qv::test
