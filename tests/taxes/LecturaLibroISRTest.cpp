// The ledger figures of the provisional ISR read by account id and date
// range give, to the cent, what the ledger views give for the same major
// account and year: subaccounts and the major account itself, movements of
// the years before and after, the year-closing entry, invoiced lines and the
// exchange gain or loss on both bases.
#include "data/TdbmAdministrativo.h"
#include "taxes/LecturaISR.h"
#include "tests/taxes/IVAFixture.h"

#include <QMap>

namespace lectura_libro_isr {

namespace isr = qv::taxes::isr;
using qv::db::Query;

class LecturaLibroISR : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        subcuenta("102", 7, QStringLiteral("Banco de prueba"));
        const int idFactura = facturaIVA("Cliente", 0, QDate(2024, 2, 5), {{100, 16}});
        // The years around 2024, a closing entry, the major account itself.
        poliza(QDate(2023, 12, 31), {{"102.7", "Cargo", "50"}, {"401.1", "Abono", "50"}});
        poliza(QDate(2024, 1, 1), {{"102.7", "Cargo", "70.01"}, {"401", "Abono", "70.01"}});
        poliza(QDate(2024, 12, 31), {{"401.1", "Cargo", "5"}, {"102.7", "Abono", "5"}});
        poliza(QDate(2025, 1, 1), {{"102.7", "Cargo", "9"}, {"401.1", "Abono", "9"}});
        poliza(QDate(2024, 12, 31), {{"401.1", "Cargo", "10000"}, {"301", "Abono", "10000"}},
               QStringLiteral("Cierre Anual"));
        poliza(QDate(2024, 6, 30), {{"126", "Abono", "123.45"}, {"601.3", "Cargo", "123.45"}});
        poliza(QDate(2025, 6, 30), {{"126", "Abono", "1"}, {"601.3", "Cargo", "1"}});
        // An invoiced sale (its own lines) and one whose invoice is gone.
        const int mov = f().SiguienteNumMovimiento();
        linea(mov, QDate(2024, 2, 5), "401.1", "Abono", "300.55", QStringLiteral("Diario"), idFactura,
              QStringLiteral("Fac"));
        linea(mov, QDate(2024, 2, 5), "103", "Cargo", "300.55", QStringLiteral("Diario"), idFactura,
              QStringLiteral("Fac"));
        const int otro = f().SiguienteNumMovimiento();
        linea(otro, QDate(2024, 4, 5), "401.1", "Abono", "8", QStringLiteral("Diario"), idFactura + 1000,
              QStringLiteral("Fac"));
        // A cheque's exchange difference, on the statement of the next year.
        const int dif = f().SiguienteNumMovimiento();
        linea(dif, QDate(2024, 12, 20), "102.7", "Abono", "4.4", QStringLiteral("Diario"), dif, QStringLiteral("Pol"),
              555, QStringLiteral("CH"));
        linea(dif, QDate(2024, 12, 20), "102.1", "Cargo", "4.4", QStringLiteral("Diario"), dif, QStringLiteral("Pol"),
              555, QStringLiteral("CH"));
        lineaEdoCta(QDate(2025, 1, 3), "CH", 555, 0, 4.4);
    }

    // A yearly query's "mes" column against one amount column.
    QMap<int, qint64> porMes(Query &q, const char *columna) {
        QMap<int, qint64> m;
        for (q.open(); !q.eof(); q.next())
            m[q.field(QStringLiteral("mes")).asInteger()] += q.field(QString::fromLatin1(columna)).asCurrency().raw();
        q.close();
        return m;
    }
    // What the ledger view gives: `sql` over vista_contabilidad bound to the
    // major account and the year.
    QMap<int, qint64> deLaVista(const QString &sql, int mayor) {
        Query q(dbm().cnnAdministrativo, sql);
        q.bind(QStringLiteral("m"), mayor).bind(QStringLiteral("y"), 2024);
        return porMes(q, "importe");
    }
};

TEST_F(LecturaLibroISR, LasCuentasDeMayorPorIdYFechaComoLaVista) {
    const QString saldo = Tconta::SaldoPorNaturaleza();
    for (const char *numero : {"401", "102", "301", "103", "126"}) {
        SCOPED_TRACE(numero);
        const int mayor = cuenta(QString::fromLatin1(numero));
        Query &may = conta->IngresosMayMes;
        may.close();
        may.bind(QStringLiteral("pIDCtaMayor"), mayor)
            .bind(QStringLiteral("pDesde"), QDate(2024, 1, 1))
            .bind(QStringLiteral("pHasta"), QDate(2025, 1, 1));
        EXPECT_EQ(porMes(may, "saldo"),
                  deLaVista(QStringLiteral("SELECT mes, %1 AS importe FROM vista_contabilidad WHERE idctamayor = :m "
                                           "AND year(fecha) = :y AND tipopoliza <> 'Cierre Anual'")
                                .arg(saldo),
                            mayor));
        Query &fac = conta->IngresosFacMes;
        fac.close();
        fac.bind(QStringLiteral("pIDCtaMayor"), mayor)
            .bind(QStringLiteral("pDesde"), QDate(2024, 1, 1))
            .bind(QStringLiteral("pHasta"), QDate(2025, 1, 1));
        EXPECT_EQ(porMes(fac, "importereal"),
                  deLaVista(QStringLiteral(
                                "SELECT c.mes, c.importe FROM vista_contabilidad c WHERE c.idctamayor = :m "
                                "AND year(c.fecha) = :y AND c.documentoref = '' AND c.iddocumentoref = 0 "
                                "AND c.tipopoliza <> 'Cierre Anual' AND ((c.documento = 'Fac' AND EXISTS "
                                "(SELECT 1 FROM facturas f WHERE f.idfactura = c.iddocumento)) OR (c.documento = 'Rem' "
                                "AND EXISTS (SELECT 1 FROM remisiones r WHERE r.idremision = c.iddocumento)))"),
                            mayor));
        for (bool edo : {false, true}) {
            Query &gp = edo ? conta->GanPerCambEdoCta : conta->GanPerCambCHGira;
            gp.close();
            gp.bind(QStringLiteral("pIDCtaGanPerdCambiaria"), mayor).bind(QStringLiteral("pEjercicio"), 2024);
            const QString vista = edo ? QStringLiteral("SELECT mesedo AS mes, saldo AS importe FROM "
                                                       "vista_conta_ganan_perd_cambiaria WHERE idctamayor = :m AND "
                                                       "ejercicioedo = :y")
                                      : QStringLiteral("SELECT mes, saldo AS importe FROM "
                                                       "vista_conta_ganan_perd_cambiaria WHERE idctamayor = :m AND "
                                                       "ejercicio = :y");
            EXPECT_EQ(porMes(gp, "saldo"), deLaVista(vista, mayor)) << (edo ? "edo" : "cheque");
        }
    }
    // The checks above compare something: the year's sales and the cheque's
    // difference moved to the next year on the statement basis.
    const int ventas = cuenta(QStringLiteral("401"));
    EXPECT_EQ(deLaVista(QStringLiteral("SELECT mes, %1 AS importe FROM vista_contabilidad WHERE idctamayor = :m "
                                       "AND year(fecha) = :y AND tipopoliza <> 'Cierre Anual'")
                            .arg(saldo),
                        ventas)
                  .value(1),
              700100);
}

TEST_F(LecturaLibroISR, LaDepreciacionDelAnioComoLaVista) {
    isr::Peticion p;
    p.idEmpresa = 1;
    p.idSucursal = 1;
    p.ejercicio = 2024;
    p.cuentas = isr::Cuentas::deLaEmpresa();
    QStringList notas;
    const isr::Figuras f = isr::leeFiguras(p, notas);
    const QMap<int, qint64> vista =
        deLaVista(QStringLiteral("SELECT month(fecha) AS mes, abono AS importe FROM vista_contabilidad WHERE "
                                 "upper(nomctamayorfijo) LIKE 'DEP ACUM%' AND year(fecha) = :y AND tipopoliza <> "
                                 "'Cierre Anual' AND :m = :m"),
                  0);
    EXPECT_EQ(vista.value(6), 1234500);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(f.depreciacion.v[size_t(m)], vista.value(m)) << m;
}

}  // namespace lectura_libro_isr
