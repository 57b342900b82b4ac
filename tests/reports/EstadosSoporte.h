#pragma once

// What the statement tests share: a customer of their own, the data rows
// of a grid as text against the expected rows of datos/<case>.txt, and a
// field's text replaced as typed.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/report/Report.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/Modal.h"
#include "tests/support/LineasImpresas.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

namespace qv::test::estados {

// "Enviar a Excel" clicked, the save dialog answered with `libro`: the file
// name the dialog proposed.
inline QString exportaLibro(QAbstractButton *boton, const QString &libro) {
    QString propuesto;
    qv::ui::ScopedModalDriver d([&](QDialog &dl) {
        propuesto = static_cast<QFileDialog &>(dl).selectedFiles().value(0);
        static_cast<QFileDialog &>(dl).selectFile(libro);
        dl.accept();
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    return propuesto;
}

// The grid sent to a workbook in a temporary folder: the proposed name must
// start with `titulo`; the sheet read back, one line per row, cells joined by
// "|" (empty when the workbook cannot be read, the failure told).
inline QString libroLeido(QAbstractButton *boton, const QString &titulo) {
    QTemporaryDir dir;
    const QString libro = dir.filePath(QStringLiteral("libro.xlsx"));
    const QString propuesto = exportaLibro(boton, libro);
    EXPECT_TRUE(QFileInfo(propuesto).fileName().startsWith(titulo)) << propuesto.toStdString();
    sheet::HojaLeida hoja;
    QString error;
    if (!sheet::LectorLibro::leeHojaActiva(libro, hoja, error)) {
        ADD_FAILURE() << error.toStdString();
        return QString();
    }
    QString leidas;
    for (const QStringList &f : hoja.filas) leidas += f.join(u'|') + u'\n';
    return leidas;
}

// "Vista Previa" and "Imprimir" clicked, each dialog closed: how many opened.
inline int dialogosDeImpresion(QAbstractButton *vista, QAbstractButton *imprime) {
    int dialogos = 0;
    qv::ui::ScopedModalDriver d([&](QDialog &x) {
        ++dialogos;
        x.reject();
    });
    QTest::mouseClick(vista, Qt::LeftButton);
    QTest::mouseClick(imprime, Qt::LeftButton);
    return dialogos;
}

using qv::test::lineasImpresas;

// A customer of company 1 in `idMoneda`, so that no demo document mixes in.
inline int altaCliente(Tfunc &f, int numero, const char *nombre, int idMoneda, const char *rfc) {
    Tfunc::Cliente c;
    c.numCliente = numero;
    c.idMoneda = idMoneda;
    c.nomCliente = c.paterno = QString::fromLatin1(nombre);
    c.rfc = QString::fromLatin1(rfc);
    c.tipoPersona = QStringLiteral("Moral");
    c.tipoCliente = QStringLiteral("Cliente");
    c.fechaRegistro = QDateTime(QDate(2020, 1, 2), QTime(9, 0));
    c.idEmpresa = 1;
    const int id = f.AltaClientes(c);
    EXPECT_GT(id, 0) << f.MensajeError.toStdString();
    return id;
}

// The rows from `desde` as text, one line per row and "|" between cells,
// each cell as `celda` gives it (a column whose value moves with today's
// date blanked or made relative).
inline QString volcado(QTableView *g, int desde, const std::function<QString(int col, const QString &)> &celda = {}) {
    const auto *m = static_cast<ModeloRejilla *>(g->model());
    QString out;
    for (int r = desde; r < m->rowCount(); ++r) {
        QStringList celdas;
        for (int c = 0; c < m->columnCount(); ++c) celdas << (celda ? celda(c, m->celda(c, r)) : m->celda(c, r));
        out += celdas.join(u'|') + u'\n';
    }
    return out;
}

// The text against the committed datos/<nombre>.txt.  QV_ESCRIBE_ESPERADOS
// names a folder outside the sources where the texts as computed now are
// written for review; the comparison is always with the committed file,
// which only a reviewer replaces.
inline void comoEsperado(const QString &real, const char *nombre) {
    const QString archivo = QString::fromLatin1(nombre) + ".txt";
    if (const QString carpeta = qEnvironmentVariable("QV_ESCRIBE_ESPERADOS"); !carpeta.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(carpeta));
        QFile nuevo(QDir(carpeta).filePath(archivo));
        ASSERT_TRUE(nuevo.open(QIODevice::WriteOnly));
        nuevo.write(real.toUtf8());
    }
    const QString ruta = QStringLiteral(QV_ESTADOS_DATOS "/") + archivo;
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString() << "\n" << real.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()), real) << nombre;
}

// A grid's statement rows (from row 4) with the day column left out.
inline void comoEsperado(QTableView *g, int columnaDias, const char *nombre) {
    comoEsperado(volcado(g, 4, [columnaDias](int c, const QString &t) { return c == columnaDias ? QString() : t; }),
                 nombre);
}

inline void escribe(QLineEdit *e, const QString &t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, t);
}

// A check of the months panel: what is typed in the first and last month
// and the year, the one message the run gives and the field that keeps the
// focus.
struct CasoMeses {
    const char *nombre;
    const char *ini, *fin, *ej;
    const char *mensaje;
    const char *foco;
};

// Each case typed in a window `abre` opens afresh and run with "Ejecutar":
// its one message, the focus on its field, and `rejilla` still holding only
// its title rows; the window is deleted after each case.
template <class Abre, class Rejilla>
void revisaMeses(std::initializer_list<CasoMeses> casos, Abre abre, qv::ui::ScriptedDialogs &dlg, Rejilla rejilla) {
    for (const CasoMeses &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto *w = abre();
        w->ui->edtInicial->setText(QString::fromLatin1(c.ini));
        w->ui->edtFinal->setText(QString::fromLatin1(c.fin));
        w->ui->edtEjercicio->setText(QString::fromLatin1(c.ej));
        dlg.clear();
        QTest::mouseClick(w->ui->btnEjecutar, Qt::LeftButton);
        EXPECT_EQ(dlg.texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(w->focusWidget() && w->focusWidget()->objectName() == QString::fromLatin1(c.foco))
            << (w->focusWidget() ? w->focusWidget()->objectName().toStdString() : std::string("sin foco"));
        EXPECT_EQ(rejilla(w)->model()->rowCount(), 5);
        delete w;
    }
}

// The rows in view have the heights a fit of every row would give them;
// the grid's rows below the view keep the default height until seen.
inline void filasEnVistaAjustadas(QTableView *g) {
    QList<int> vistas;
    for (int r = 0; r < g->model()->rowCount() && g->rowViewportPosition(r) < g->viewport()->height(); ++r)
        vistas << g->rowHeight(r);
    ASSERT_FALSE(vistas.isEmpty());
    g->resizeRowsToContents();
    for (int r = 0; r < vistas.size(); ++r) EXPECT_EQ(vistas[r], g->rowHeight(r)) << "renglón " << r;
}

// The workbook holds every row of the grid that has a text, in order, with
// each text whole (the columns in `importes` are numbers there and are left
// out; the reader skips blank rows).
inline void libroComoRejilla(const qv::sheet::HojaLeida &hoja, QTableView *g, std::initializer_list<int> importes) {
    const auto *m = static_cast<ModeloRejilla *>(g->model());
    const auto textos = [&](const std::function<QString(int)> &celda) {
        QStringList t;
        bool vacia = true;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (std::find(importes.begin(), importes.end(), c) != importes.end()) continue;
            t << celda(c);
            vacia = vacia && t.last().isEmpty();
        }
        return vacia ? QString() : t.join(u'|');
    };
    QStringList rejilla, libro;
    for (int r = 0; r < m->rowCount(); ++r)
        if (QString t = textos([&](int c) { return m->celda(c, r); }); !t.isEmpty()) rejilla << t;
    for (int r = 0; r < hoja.rowCount(); ++r)
        if (QString t = textos([&](int c) { return hoja.celda(r, c); }); !t.isEmpty()) libro << t;
    EXPECT_EQ(libro.join(u'\n').toStdString(), rejilla.join(u'\n').toStdString());
}

}  // namespace qv::test::estados
