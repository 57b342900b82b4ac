#pragma once

// What the tests of the monthly wage-tax entries share: subaccounts added
// under the demo chart's major accounts, a print of everything an entry
// writes, an entry's ledger lines, and typing into the capture windows.
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"
#include "tests/data/TfuncFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace qv::test {

// Adds a subaccount under a major account of company 1's chart, as the
// chart window would, and gives its id (the one the chart has when it has it).
inline int agregaSubcuenta(db::Connection &c, const char *mayor, const char *nombre, const char *sufijo) {
    const auto id = [&c](const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores) {
        db::Query q(c, sql);
        for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInteger();
    };
    const int m = id(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                    "AND esctamayor = 1 AND nomcuentafijo = :m"),
                     {{"m", QString::fromUtf8(mayor)}});
    EXPECT_GT(m, 0) << mayor;
    // The chart holds one subaccount of a fixed name under a major account:
    // one the firm already has is the one used.
    if (const int ya = id(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                         "idempresa = 1 AND idctamayor = :m AND nomcuentafijo = :n"),
                          {{"m", m}, {"n", QString::fromUtf8(nombre)}});
        ya > 0)
        return ya;
    db::Query q(c, QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                                  "numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, "
                                  "naturaleza, tipocuenta, idantecesor, idctamayor, idctatitulo) SELECT idempresa, "
                                  "idsucursal, 2, :pos, :pos, numcuentacontable || :suf, :n, :n, naturaleza, "
                                  "tipocuenta, idcuentacontable, idcuentacontable, idctatitulo FROM \"catalogo "
                                  "cuentas contables\" WHERE idcuentacontable = :m"));
    q.bind(QStringLiteral("suf"), QString::fromLatin1(sufijo))
        .bind(QStringLiteral("pos"), QString::fromLatin1(sufijo).mid(1).toInt())
        .bind(QStringLiteral("n"), QString::fromUtf8(nombre))
        .bind(QStringLiteral("m"), m);
    q.exec();
    return id(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND "
                             "idctamayor = :m AND nomcuentafijo = :n"),
              {{"m", m}, {"n", QString::fromUtf8(nombre)}});
}

// Everything an entry writes, to compare before and after a refusal.
inline QStringList huellaPolizas(db::Connection &c) {
    QStringList l;
    for (const char *sql : {"SELECT COUNT(*) FROM polizas", "SELECT COUNT(*) FROM \"polizas detalles\"",
                            "SELECT COUNT(*) FROM contabilidad", "SELECT COALESCE(SUM(total), 0) FROM polizas",
                            "SELECT COALESCE(SUM(importe), 0) FROM contabilidad",
                            "SELECT COUNT(*) FROM \"polizas detalles imss infonavit\"",
                            "SELECT COUNT(*) FROM \"polizas registro\"", "SELECT COUNT(*) FROM cheques"}) {
        db::Query q(c, QString::fromLatin1(sql));
        q.open();
        l << QString::number(q.field(q.fieldNames().first()).asInt64());
    }
    return l;
}

class PolizasMensualesDb : public TfuncDb {
protected:
    // Adds the subaccount under the major account, as the chart window
    // would, and gives its id.
    int subcuenta(const char *mayor, const char *nombre, const char *sufijo) {
        return agregaSubcuenta(business(), mayor, nombre, sufijo);
    }
    // Everything an entry writes, to compare before and after a refusal.
    QStringList huella() { return huellaPolizas(business()); }
    // The entry's ledger lines as "Tipo cuenta importe", sorted, and whether
    // its cargos equal its abonos.
    QStringList lineas(const QString &tipoPoliza, int idPoliza, bool *cuadra = nullptr) {
        db::Query q(business(), QStringLiteral("SELECT tipomovimiento, idcuentacontable, importe FROM contabilidad "
                                               "WHERE documento = :d AND iddocumento = :i"));
        q.bind(QStringLiteral("d"), tipoPoliza).bind(QStringLiteral("i"), idPoliza);
        QStringList l;
        Currency saldo;
        for (q.open(); !q.eof(); q.next()) {
            const QString tipo = q.field(QStringLiteral("tipomovimiento")).asString();
            const Currency imp = q.field(QStringLiteral("importe")).asCurrency();
            saldo += tipo == QLatin1String("Cargo") ? imp : Currency() - imp;
            l << QStringLiteral("%1 %2 %3")
                     .arg(tipo)
                     .arg(q.field(QStringLiteral("idcuentacontable")).asInteger())
                     .arg(imp.toString(2));
        }
        l.sort();
        if (cuadra) *cuadra = saldo.isZero();
        return l;
    }
    static QStringList ordenada(QStringList l) {
        l.sort();
        return l;
    }
};

// A field typed as a person does: cleared, the text, Enter.
inline void teclea(QLineEdit *e, const char *texto) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, QString::fromUtf8(texto));
    QTest::keyClick(e, Qt::Key_Return);
}

// A double click on the cell, the text typed, Enter.
inline void tecleaCelda(qv::ui::Grid *g, int fila, const char *texto, int col = 1) {
    const QRect r = g->visualItemRect(g->item(fila, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, g);
    if (auto *le = qobject_cast<QLineEdit *>(editor)) le->selectAll();
    QTest::keyClicks(editor, QString::fromUtf8(texto));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

inline void pulsa(QAbstractButton *b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

}  // namespace qv::test
