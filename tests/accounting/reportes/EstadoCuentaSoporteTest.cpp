// The two-sided supporting statements: the family of a major account, the
// pairing of the two sides, group breaks and resets, the closing total, and
// the grids of the debtor and creditor statements against their expected
// files.
#include "accounting/reportes/EstadoCuentaSoporte.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

using namespace qv::soporte;

// A movement of a family from its query row, its side's cells as the family
// writes them.
struct Linea {
    int idCuenta;
    const char *cuenta, *fecha;
    qint64 cargo, abono;
    const char *documento;
    int idDocumento;
    QHash<QString, QString> extra;
};

std::vector<Movimiento> movimientos(const Familia &f, const QList<Linea> &lineas) {
    std::vector<Movimiento> ms;
    for (const Linea &l : lineas) {
        Movimiento m;
        m.idCuenta = l.idCuenta;
        m.cuenta = QString::fromUtf8(l.cuenta);
        m.fecha = QDate::fromString(QString::fromLatin1(l.fecha), QStringLiteral("dd/MM/yyyy"));
        m.cargo = l.cargo * 10000;
        m.abono = l.abono * 10000;
        m.documento = QString::fromLatin1(l.documento);
        m.idDocumento = l.idDocumento;
        QHash<QString, QString> fila = l.extra;
        fila.insert(QStringLiteral("fecha"), QString::fromLatin1(l.fecha));
        fila.insert(QStringLiteral("documento"), m.documento);
        m.celdas = celdasDeLado(f, fila, vaALaIzquierda(f, m.cargo, m.abono));
        ms.push_back(std::move(m));
    }
    return ms;
}

// One line per row: "*" for bold, the cells between bars, the merge.
QString texto(const Estado &e) {
    QString t;
    for (const Renglon &r : e.renglones) {
        t += (r.negrita ? u'*' : u' ') + r.celdas.join(u'|');
        if (r.unirDesde >= 0) t += QStringLiteral(" [%1-%2]").arg(r.unirDesde).arg(r.unirHasta);
        t += u'\n';
    }
    return t;
}

QString esperado(const char *archivo) {
    QFile f(QStringLiteral(QV_REPORTES_DATOS "/") + QString::fromLatin1(archivo));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << archivo;
    return QString::fromUtf8(f.readAll());
}

TEST(EstadoCuentaSoporte, FamilyOfAMajorAccountOrOfTheFixedNameUnderTheTaxMajors) {
    const struct {
        const char *mayor, *fijo, *familia;
    } casos[] = {
        {"Deudores Empleados ", "", "grdDeudoresEmp"},
        {"DEUDORES VARIOS", "", "grdDeudoresVar"},
        {"anticipos a proveedores servicios", "", "grdAntiProvBien"},
        {"ACREEDORES DIVERSOS", "", "grdAcreedorDiverso"},
        {"IMPUESTOS POR PAGAR", "Retenciones IVA 4% Fletes", "grdRetIVAFletes"},
        {"IMPUESTOS POR PAGAR", " ISPT ", "grdISPTPagar"},
        {"ANTICIPOS DE IMPUESTOS", "Anticipos IVA", "grdAnticipoIVA"},
        {"IMPUESTOS POR PAGAR", "Anticipos IVA", nullptr},
        {"IMPUESTOS POR PAGAR", "ispt", nullptr},
        {"IMPUESTOS POR PAGAR", "", nullptr},
        {"BANCOS", "", nullptr},
    };
    for (const auto &c : casos) {
        const Familia *f = familiaDe(QString::fromUtf8(c.mayor), QString::fromUtf8(c.fijo));
        if (c.familia) {
            ASSERT_NE(f, nullptr) << c.mayor << " " << c.fijo;
            EXPECT_STREQ(f->nombre, c.familia);
        } else {
            EXPECT_EQ(f, nullptr) << c.mayor << " " << c.fijo;
        }
    }
    // Every family's amount columns lie on its own sides, within its grid.
    for (const Familia &f : familias()) {
        EXPECT_TRUE(f.colIzquierda >= f.izqDesde && f.colIzquierda <= f.izqHasta) << f.nombre;
        EXPECT_TRUE(f.colDerecha >= f.derDesde && f.colDerecha <= f.derHasta) << f.nombre;
        EXPECT_EQ(f.colSaldo, f.columnas - 1) << f.nombre;
    }
}

TEST(EstadoCuentaSoporte, PeriodNumberAndDatesOfANominaText) {
    const struct {
        const char *texto, *numero, *fechas;
    } casos[] = {
        {"Q 01 Quincenal [01/01/2024 - 15/01/2024]", "Q 01", "01/01/2024 - 15/01/2024"},
        {"7", "7", ""},
        {"NOM 12 [ a ] [b]", "NOM 12", "a"},
        {"S 3 sin fechas ]", "S 3", ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(numeroPeriodo(QString::fromLatin1(c.texto)), QString::fromLatin1(c.numero)) << c.texto;
        EXPECT_EQ(fechasPeriodo(QString::fromLatin1(c.texto)), QString::fromLatin1(c.fechas)) << c.texto;
    }
}

// Employee debtors: a loan by cheque and its nómina discount share a row,
// each month is a group of its own, a new debtor restarts the balance.
TEST(EstadoCuentaSoporte, EmployeeDebtorsGrid) {
    const Familia &f = *familiaDe(QStringLiteral("DEUDORES EMPLEADOS"));
    const QString q1 = QStringLiteral("Q 01 Quincenal [01/01/2024 - 15/01/2024]");
    const QString q2 = QStringLiteral("Q 02 Quincenal [16/01/2024 - 31/01/2024]");
    const Estado e = arma(
        f,
        movimientos(
            f,
            {
                {1, "JUAN PEREZ", "05/01/2024", 1000, 0, "PRES PER", 1, {{"numchequepres", "CH 15"}}},
                {1, "JUAN PEREZ", "15/01/2024", 0, 250, "NOM", 2, {{"numchequenom", "CH 20"}, {"descripcion", q1}}},
                {1, "JUAN PEREZ", "31/01/2024", 0, 250, "NOM", 3, {{"numchequenom", "CH 21"}, {"descripcion", q2}}},
                {1, "JUAN PEREZ", "10/02/2024", 300, 0, "CAJA", 4, {{"numchequecaja", "CC 3"}}},
                {1, "JUAN PEREZ", "12/02/2024", 0, 100, "Ficha", 5, {{"descripcion", "Depósito"}, {"numficha", "77"}}},
                {2, "ANA LÓPEZ", "03/02/2024", 500, 0, "PRES PER", 6, {{"numchequepres", "CH 30"}}},
                {2, "ANA LÓPEZ", "04/02/2024", 200, 0, "PRES PER", 7, {{"numchequepres", "CH 31"}}},
                {2, "ANA LÓPEZ", "20/02/2024", 0, 100, "Pol", 8, {{"descripcion", "Descuento"}}},
            }));
    EXPECT_EQ(texto(e), esperado("deudores_empleados.txt"));
    EXPECT_EQ(e.total, 1300 * 10000);
}

// Sundry creditors (credit nature): documents are the groups, the balance
// runs across a new creditor's heading, deposits and petty cash name their
// voucher; a movement with no amounts goes to the right side.
TEST(EstadoCuentaSoporte, SundryCreditorsGrid) {
    const Familia &f = *familiaDe(QStringLiteral("ACREEDORES DIVERSOS"));
    const Estado e = arma(
        f,
        movimientos(
            f,
            {
                {5, "PROVEEDORA X", "01/03/2024", 0, 1000, "Caja", 9, {{"numcaja", "C-12"}, {"descripcion", "Gastos"}}},
                {5, "PROVEEDORA X", "10/03/2024", 400, 0, "Caja", 9, {{"numcheque", "CH 8"}}},
                {5,
                 "PROVEEDORA X",
                 "15/03/2024",
                 0,
                 50,
                 "Ficha",
                 3,
                 {{"numficha", "F-3"}, {"descripcion", "Devolución"}}},
                {5,
                 "PROVEEDORA X",
                 "16/03/2024",
                 0,
                 0,
                 "Ficha",
                 3,
                 {{"numficha", "F-4"}, {"descripcion", "Sin importe"}}},
                {6, "ACREEDOR Y", "20/03/2024", 0, 70, "Ficha", 4, {{"numficha", "F-5"}, {"descripcion", "Préstamo"}}},
            }));
    EXPECT_EQ(texto(e), esperado("acreedores_diversos.txt"));
    EXPECT_EQ(e.total, 720 * 10000);
}

// Supplier advances: each advance a group; an abono first, then the cargo
// of the same advance fills its free left side.
TEST(EstadoCuentaSoporte, SupplierAdvancesPairAbonoThenCargo) {
    const Familia &f = *familiaDe(QStringLiteral("ANTICIPOS A PROVEEDORES BIENES"));
    std::vector<Movimiento> ms =
        movimientos(f, {
                           {3, "ACEROS", "02/04/2024", 0, 100, "Fac", 1, {{"numfactura", "A 17"}}},
                           {3, "ACEROS", "01/04/2024", 600, 0, "CH", 2, {{"numcheque", "CH 44"}}},
                           {3, "ACEROS", "05/04/2024", 900, 0, "CH", 3, {{"numcheque", "CH 45"}}},
                       });
    ms[0].idGrupo = ms[1].idGrupo = 11;
    ms[2].idGrupo = 12;
    const Estado e = arma(f, ms);
    ASSERT_EQ(e.renglones.size(), 4u);
    EXPECT_EQ(e.renglones[1].celdas,
              (QStringList{"01/04/2024", "CH 44", "", "600.00", "02/04/2024", "A 17", "100.00", "500.00"}));
    EXPECT_EQ(e.renglones[2].celdas, (QStringList{"05/04/2024", "CH 45", "", "900.00", "", "", "", "900.00"}));
    EXPECT_EQ(e.renglones[3].celdas, (QStringList{"", "", "", "", "", "Saldo Total", "", "1,400.00"}));
}

}  // namespace
