#pragma once

// The import window on the demo firm: workbooks written by the test (Excel
// through the program's own writer, or CSV), the type chosen from the list
// with the keyboard, the workbook sent to the grid and "Guardar" clicked.
#include "import/ModeloArchivo.h"
#include "import/TfrmAltaArchivos.h"
#include "platform/sheet/ExcelExport.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaArchivos.h"

#include <QFile>
#include <QPointer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {

// An Excel workbook of titles and rows in `dir`, written as the program
// writes one; gives its path.
inline QString libroExcel(const QTemporaryDir &dir, const QString &nombre, const QStringList &titulos,
                          const QList<QStringList> &filas) {
    QStandardItemModel m(int(filas.size()), int(titulos.size()));
    m.setHorizontalHeaderLabels(titulos);
    for (int r = 0; r < filas.size(); ++r)
        for (int c = 0; c < filas[r].size(); ++c) m.setItem(r, c, new QStandardItem(filas[r][c]));
    const QString ruta = dir.filePath(nombre);
    qv::sheet::exportarExcel(ruta, m);
    return ruta;
}

// The type picked from the list as a keyboard user does: Down from
// "[Seleccione]" to its entry.
inline void eligeTipoArchivo(TfrmAltaArchivos &w, const QString &tipo) {
    QComboBox *c = w.ui->cbxTipoArchivo;
    const int i = c->findText(tipo);
    ASSERT_GE(i, 1) << tipo.toStdString();
    c->setFocus();
    while (c->currentIndex() > i) QTest::keyClick(c, Qt::Key_Up);
    while (c->currentIndex() < i) QTest::keyClick(c, Qt::Key_Down);
    ASSERT_EQ(c->currentText(), tipo);
}

// The data rows of the error grid, cells joined by "|".
inline QStringList erroresDe(const TfrmAltaArchivos &w) {
    QStringList l;
    const ModeloRejilla *m = w.Errores();
    for (int r = 1; r < m->rowCount(); ++r) {
        QStringList celdas;
        bool alguna = false;
        for (int c = 0; c < m->columnCount(); ++c) {
            celdas << m->celda(c, r);
            alguna = alguna || !m->celda(c, r).isEmpty();
        }
        if (alguna) l << celdas.join(u'|');
    }
    return l;
}

class AltaArchivosBase : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        dbm().ClaveEmpresa = QStringLiteral("DEMO");
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        TfuncDb::TearDown();
    }

    TfrmAltaArchivos &abre() {
        w = new TfrmAltaArchivos;
        w->show();
        return *w;
    }
    // The type picked from the list as a keyboard user does: Down from
    // "[Seleccione]" to its entry.
    void eligeTipo(const QString &tipo) { eligeTipoArchivo(*w, tipo); }
    // An Excel workbook of titles and rows, written as the program writes one.
    QString libro(const QString &nombre, const QStringList &titulos, const QList<QStringList> &filas) {
        return libroExcel(dir, nombre, titulos, filas);
    }
    QString archivo(const QString &nombre, const QByteArray &contenido) {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    // The path typed and "Enviar a Grid" clicked.
    void carga(const QString &ruta) {
        w->ui->edtArchivo->clear();
        QTest::keyClicks(w->ui->edtArchivo, ruta);
        QTest::mouseClick(w->ui->btnGuardarenGrid, Qt::LeftButton);
    }
    void guarda() { QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton); }
    // The data rows of the error grid, cells joined by "|".
    QStringList errores() const { return erroresDe(*w); }
    QString texto(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
    // Every row of a query, its columns joined by ":" and the rows by ",".
    QString filas(const QString &sql) {
        db::Query q(business(), sql);
        QStringList l;
        for (q.open(); !q.eof(); q.next()) {
            QStringList c;
            for (const QString &n : q.fieldNames()) c << q.field(n).asString();
            l << c.join(u':');
        }
        return l.join(u',');
    }
    QString dialogos() const { return dlg->texts().join(u'\n'); }

    QTemporaryDir dir;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmAltaArchivos> w;
};

// The titles of the general customer layout.
inline const QStringList kClientes{"TIPO CLIENTE", "CLAVE",         "RFC",           "TIPO PERSONA",
                                   "PATERNO",      "MATERNO",       "NOMBRE",        "NOMBRE COMPLETO (Opcional**)",
                                   "CALLE",        "COLONIA",       "NUM EXT",       "NUM INT",
                                   "MUNICIPIO",    "DELEGACION",    "ESTADO",        "C.P.",
                                   "TELEFONO",     "EMAIL",         "CVE ESTADO",    "CVE PAIS",
                                   "CVE COLONIA",  "CVE LOCALIDAD", "CVE MUNICIPIO", "CVE REGIMEN"};

// A row of the general customer layout.
inline QStringList cliente(const char *numero, const char *rfc, const char *persona, const char *nombre) {
    QStringList f{QStringLiteral("Cliente"), QString::fromUtf8(numero), QString::fromUtf8(rfc),
                  QString::fromUtf8(persona)};
    f << QString() << QString() << QString() << QString::fromUtf8(nombre) << QStringLiteral("REFORMA 10")
      << QStringLiteral("CENTRO") << QStringLiteral("10") << QString() << QStringLiteral("CUAUHTEMOC") << QString()
      << QStringLiteral("CDMX") << QStringLiteral("06600") << QStringLiteral("5555555555")
      << QStringLiteral("ventas@ejemplo.mx") << QStringLiteral("CMX") << QStringLiteral("MEX") << QString() << QString()
      << QString() << QStringLiteral("601");
    return f;
}

// The window on the demo firm with the counts the import tests read.
class AltaArchivos : public AltaArchivosBase {
protected:
    qint64 clientes(int numero) {
        return uno(QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE numcliente = :n AND idempresa = 1"),
                   {{"n", numero}});
    }
    qint64 rfcs(const char *rfc) {
        return uno(QStringLiteral("SELECT COUNT(*) AS n FROM rfc WHERE upper(trim(rfc)) = :r"),
                   {{"r", QString::fromLatin1(rfc)}});
    }
    qint64 claves(const char *clave) {
        return uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"cat claveprodserv\" WHERE claveprodserv = :c"),
                   {{"c", QString::fromLatin1(clave)}});
    }
};

}  // namespace qv::test
