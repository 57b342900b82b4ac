// The ledger figures of the provisional ISR read by account id and date
// range give, to the cent, what the ledger views give for the same major
// account and year: subaccounts and the major account itself, movements of
// the years before and after, the year-closing entry, invoiced lines and the
// exchange gain or loss on both bases.
#include "data/TdbmAdministrativo.h"
#include "database/procedures/LecturaISR.h"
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
        linea(dif, QDate(2024, 12, 20), "601.3", "Cargo", "4.4", QStringLiteral("Diario"), dif, QStringLiteral("Pol"),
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
        // The major account's query of the year 2024.
        const auto delAnio = [mayor](Query &q) -> Query & {
            q.close();
            q.bind(QStringLiteral("pIDCtaMayor"), mayor)
                .bind(QStringLiteral("pDesde"), QDate(2024, 1, 1))
                .bind(QStringLiteral("pHasta"), QDate(2025, 1, 1));
            return q;
        };
        EXPECT_EQ(porMes(delAnio(conta->IngresosMayMes), "saldo"),
                  deLaVista(QStringLiteral("SELECT mes, %1 AS importe FROM vista_contabilidad WHERE idctamayor = :m "
                                           "AND year(fecha) = :y AND tipopoliza <> 'Cierre Anual'")
                                .arg(saldo),
                            mayor));
        EXPECT_EQ(porMes(delAnio(conta->IngresosFacMes), "importereal"),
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
    p.conn = &dbmAdministrativo->cnnAdministrativo;
    p.idEmpresa = 1;
    p.idSucursal = 1;
    p.ejercicio = 2024;
    p.cuentas = isr::cuentasDe(dbmAdministrativo->cnnAdministrativo, 1, 1);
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

// The payments and collections the ISR reads straight from the tables give,
// to the cent, what the payment views give: goods and other deductions paid
// (vista_mercancias_pagadas and vista_deducciones_pagadas), advances
// collected on the statement and returns
// (vista_facturas_gravado_exento_pagos), the income collected on one account
// (vista_conta_fac_reg); with credit notes, cancelled and returned payments,
// part payments, a dollar invoice, an asset invoice, cheque expenses and
// payments of the years around.
TEST_F(LecturaLibroISR, LosPagosYCobrosDeLasTablasComoLasVistas) {
    // A register row as stored, whatever the invoice's balance.
    const auto registro = [this](int idFactura, double importe, const QDate &fecha, const char *forma,
                          const char *estado = "Activo") {
        exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                            "tiporegistro, formapago, cantidadpagada, estadoregistropago) VALUES (:id, :fecha, "
                            "'Activo', 'Abono', :f, :c, :e)"),
             {{"id", idFactura},
              {"fecha", QDateTime(fecha, QTime(12, 0))},
              {"f", QString::fromLatin1(forma)},
              {"c", r(importe)},
              {"e", QString::fromLatin1(estado)}});
    };
    // Customers: a peso invoice collected in part, returned in part, with a
    // cancelled note; a dollar invoice at 17 collected by an advance whose
    // slip reaches the statement in June.
    const int c1 = facturaIVA("Cliente", 0, QDate(2024, 3, 1), {{1000, 16}, {500, 0}});
    cobro(c1, 580, QDate(2024, 3, 10), QDate(2024, 4, 2));
    registro(c1, 116, QDate(2024, 5, 5), "Nota");
    registro(c1, 58, QDate(2024, 5, 6), "Nota", "Cancelado");
    registro(c1, 11.6, QDate(2025, 1, 6), "Nota");
    const int c2 = facturaIVA("Cliente", 0, QDate(2024, 5, 1), {{100, 16}});
    exec(QStringLiteral("UPDATE facturas SET idmoneda = 2, tipocambio = :tc WHERE idfactura = :id"),
         {{"tc", qint64(170000000000)}, {"id", c2}});
    cobro(c2, 116, QDate(2024, 5, 20), QDate(2024, 6, 3));
    exec(QStringLiteral("UPDATE \"facturas registro\" SET formapago = 'Anticipo' WHERE idfactura = :id"), {{"id", c2}});
    // The invoice of the set-up, whose own ledger lines are on 401.1.
    const int idVenta = int(uno(QStringLiteral(
        "SELECT MIN(c.iddocumento) FROM contabilidad c JOIN facturas f ON f.idfactura = c.iddocumento "
        "WHERE c.documento = 'Fac'")));
    ASSERT_GT(idVenta, 0);
    cobro(idVenta, 58, QDate(2024, 2, 20), QDate(2024, 3, 1));
    registro(idVenta, 58, QDate(2024, 7, 1), "Transferencia");
    registro(idVenta, 10, QDate(2023, 12, 30), "Transferencia");
    // Suppliers: services paid in part, goods, an asset, a dollar invoice, a
    // note, a returned cheque and the years around.
    const int s1 = facturaIVA("Proveedor", 0, QDate(2024, 1, 5), {{300, 16}, {200, 0}});
    const int s2 = facturaIVA("Proveedor", 0, QDate(2024, 2, 5), {{1000, 16}});
    const int s3 = facturaIVA("Proveedor", 0, QDate(2024, 2, 6), {{5000, 16}});
    const int s4 = facturaIVA("Proveedor", 0, QDate(2024, 3, 6), {{10, 16}, {20, 16}});
    exec(QStringLiteral("UPDATE facturas SET clasificacionfac = 'Bienes' WHERE idfactura = :id"), {{"id", s2}});
    exec(QStringLiteral("INSERT INTO \"tipos facturas\" (idtipofac, tipofac) VALUES (77, 'Activo')"));
    exec(QStringLiteral("UPDATE facturas SET idtipofac = 77 WHERE idfactura = :id"), {{"id", s3}});
    exec(QStringLiteral("UPDATE facturas SET idmoneda = 2, tipocambio = :tc, clasificacionfac = 'BIENES' "
                        "WHERE idfactura = :id"),
         {{"tc", qint64(200000000000)}, {"id", s4}});
    pago(s1, 290, QDate(2024, 1, 20), QDate(2024, 2, 1));
    pago(s2, 1160, QDate(2024, 2, 20), QDate(2024, 2, 28));
    pago(s3, 5800, QDate(2024, 3, 20), QDate(2024, 4, 1));
    pago(s4, 11.6, QDate(2024, 3, 21), QDate(2024, 4, 1));
    registro(s1, 100, QDate(2024, 4, 2), "Nota");
    registro(s2, 116, QDate(2024, 4, 3), "Cheque", "Devuelto");
    registro(s1, 50, QDate(2025, 1, 2), "Cheque");
    registro(s2, 50, QDate(2023, 12, 2), "Cheque");
    // Expenses paid by cheque, one not deductible, one of the next year.
    exec(QStringLiteral("INSERT INTO gastos (idgasto, idempresa, idsucursal, idcheque, fecha) VALUES "
                        "(1, 1, 1, 9, '2024-06-10 10:00:00'), (2, 1, 1, 10, '2025-01-10 10:00:00')"));
    exec(QStringLiteral("INSERT INTO \"gastos detalles\" (idgasto, subtotal, idtipogastond) VALUES "
                        "(1, 4000000, 0), (1, 70000, 3), (2, 90000, 0)"));

    struct Caso {
        const char *nombre;
        Query *consulta;
        const char *columna;
        QString vista;
    };
    const QString cobroCliente = QStringLiteral(
        "idempresa = 1 AND idsucursal = 1 AND upper(trim(tipofactura)) = 'CLIENTE' AND "
        "upper(trim(tiporegistro)) = 'ABONO'");
    const QString pagadas = QStringLiteral(
        "SELECT mes, CAST(SUM(importereal - devoluciones) AS BIGINT) AS importe FROM %1 WHERE ejercicio = :y "
        "AND :m = :m GROUP BY mes");
    const QString devolucion = QStringLiteral(
        "SELECT month(fecharegistro) AS mes, CAST(SUM(%1) AS BIGINT) AS importe FROM vista_facturas_gravado_exento_pagos "
        "WHERE year(fecharegistro) = :y AND %2 AND formapago = 'Nota' AND COALESCE(estadoregistropago, '') <> "
        "'Cancelado' AND :m = :m GROUP BY month(fecharegistro)");
    const int ventas = cuenta(QStringLiteral("401.1"));
    const Caso casos[] = {
        {"costos", &conta->MercDeducPag, "costos", pagadas.arg(QStringLiteral("vista_mercancias_pagadas"))},
        {"gastos", &conta->MercDeducPag, "gastos", pagadas.arg(QStringLiteral("vista_deducciones_pagadas"))},
        {"anticipos", &conta->AnticipoCteEdoCta, "importereal",
         QStringLiteral("SELECT month(fechaedoficha) AS mes, CAST(SUM(%1) AS BIGINT) AS importe FROM "
                        "vista_facturas_gravado_exento_pagos WHERE year(fechaedoficha) = :y AND %2 AND formapago = "
                        "'Anticipo' AND COALESCE(estadoregistropago, '') NOT IN ('Cancelado', 'Devuelto') AND :m = :m "
                        "GROUP BY month(fechaedoficha)")
             .arg(Tconta::Cobrado(QStringLiteral("gravado"), false), cobroCliente)},
        {"devoluciones gravadas", &conta->DevolucionesVta, "gravado",
         devolucion.arg(Tconta::Cobrado(QStringLiteral("gravado"), false), cobroCliente)},
        {"devoluciones exentas", &conta->DevolucionesVta, "exento",
         devolucion.arg(Tconta::Cobrado(QStringLiteral("exento"), false), cobroCliente)},
        {"iva devuelto", &conta->DevolucionesVta, "iva",
         devolucion.arg(Tconta::Cobrado(QStringLiteral("iva"), false), cobroCliente)},
        {"cobrado en la cuenta", &conta->IngCobCtas, "importereal",
         QStringLiteral("SELECT mes, CAST(SUM(CASE WHEN totalpagar > 0 THEN muldiv(importe, cantidadpagada, "
                        "totalpagar) ELSE 0 END) AS BIGINT) AS importe FROM vista_conta_fac_reg WHERE "
                        "idcuentacontable = :m AND ejercicio = :y AND upper(trim(tipofactura)) = 'CLIENTE' AND "
                        "formapago <> 'Nota' AND upper(trim(tiporegistro)) = 'ABONO' AND documentoref = '' "
                        "GROUP BY mes")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Query &q = *c.consulta;
        q.close();
        q.bind(QStringLiteral("pEjercicio"), 2024);
        for (const char *p : {"pIDEmpresa", "pIDSucursal"})
            if (q.hasParam(QString::fromLatin1(p))) q.bind(QString::fromLatin1(p), 1);
        if (q.hasParam(QStringLiteral("pIDCuentaContable"))) q.bind(QStringLiteral("pIDCuentaContable"), ventas);
        QMap<int, qint64> leidas;
        for (q.open(); !q.eof(); q.next()) {
            // The mark columns of the combined read: a month with rows of its group.
            if (qstrcmp(c.columna, "costos") == 0 && q.field(QStringLiteral("hayc")).asInteger() == 0) continue;
            if (qstrcmp(c.columna, "gastos") == 0 && q.field(QStringLiteral("hayg")).asInteger() == 0) continue;
            leidas[q.field(QStringLiteral("mes")).asInteger()] +=
                q.field(QString::fromLatin1(c.columna)).asCurrency().raw();
        }
        q.close();
        const QMap<int, qint64> vista = deLaVista(c.vista, ventas);
        EXPECT_FALSE(vista.isEmpty());
        EXPECT_EQ(leidas, vista);
    }
    // What the comparisons hold: the advance at the invoice's rate of 17 on
    // June's statement; the goods of March a third of the dollar invoice at 20.
    EXPECT_EQ(deLaVista(casos[2].vista, 0).value(6), 17000000);
    EXPECT_EQ(deLaVista(casos[0].vista, 0).value(3), 2000000);
}

}  // namespace lectura_libro_isr
