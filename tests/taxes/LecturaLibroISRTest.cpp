// The ledger figures of the provisional ISR read by account id and date
// range give, to the cent, what the ledger views give for the same major
// account and year: subaccounts and the major account itself, movements of
// the years before and after, the year-closing entry, invoiced lines and the
// exchange gain or loss on both bases.
#include "data/TdbmAdministrativo.h"
#include "database/procedures/CalculoIETU.h"
#include "database/procedures/LecturaISR.h"
#include "tests/support/LibrosCuadran.h"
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
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const QString saldo = Tconta::SaldoPorNaturaleza();
    const QString porLado =
        QStringLiteral("CASE upper(tipomovimiento) WHEN 'ABONO' THEN importe WHEN 'CARGO' THEN -importe ELSE 0 END");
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
        // Income by its side (credits less charges), whatever the account's
        // nature: a reversal or a return takes it back out.
        EXPECT_EQ(porMes(delAnio(conta->IngresosMayMes), "saldo"),
                  deLaVista(QStringLiteral("SELECT mes, %1 AS importe FROM vista_contabilidad WHERE idctamayor = :m "
                                           "AND year(fecha) = :y AND tipopoliza <> 'Cierre Anual'")
                                .arg(porLado),
                            mayor));
        EXPECT_EQ(porMes(delAnio(conta->IngresosFacMes), "importereal"),
                  deLaVista(QStringLiteral(
                                "SELECT c.mes, %1 AS importe FROM vista_contabilidad c WHERE c.idctamayor = :m "
                                "AND year(c.fecha) = :y AND c.documentoref = '' AND c.iddocumentoref = 0 "
                                "AND c.tipopoliza <> 'Cierre Anual' AND ((c.documento = 'Fac' AND EXISTS "
                                "(SELECT 1 FROM facturas f WHERE f.idfactura = c.iddocumento)) OR (c.documento = 'Rem' "
                                "AND EXISTS (SELECT 1 FROM remisiones r WHERE r.idremision = c.iddocumento)))")
                                .arg(porLado),
                            mayor));
        // The legal entity's reads of the same account through its list of
        // accounts in the company's and branch's chart, as the
        // determination runs them.
        isr::Peticion p;
        p.conn = &dbmAdministrativo->cnnAdministrativo;
        p.idEmpresa = p.idSucursal = 1;
        p.ejercicio = 2024;
        p.edoCta = false;
        p.cuentas.ventas = p.cuentas.rendimientos = p.cuentas.otrosIngresos = mayor;
        QStringList notas;
        const isr::FigurasMoral mo = isr::leeFigurasMoral(p, notas);
        const auto meses = [](const isr::Mensual &m) {
            QMap<int, qint64> r;
            for (int k = 1; k <= 12; ++k)
                if (m.hay[size_t(k)]) r[k] = m.v[size_t(k)];
            return r;
        };
        EXPECT_EQ(meses(mo.facturado), porMes(delAnio(conta->IngresosFacMes), "importereal"));
        EXPECT_EQ(meses(mo.rendimientos), porMes(delAnio(conta->IngresosMayMes), "saldo"));
        EXPECT_EQ(meses(mo.otros), meses(mo.rendimientos));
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
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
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
    qv::test::librosRotosAProposito(
        "escribe a mano líneas contables sin su contrapartida, facturas sin el saldo o el registro que les corresponde "
        "para lo que prueba");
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
        "SELECT month(fecharegistro) AS mes, CAST(SUM(%1) AS BIGINT) AS importe FROM "
        "vista_facturas_gravado_exento_pagos "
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

// A firm database holds several companies and branches: the ISR and IETU
// figures of company 1, branch 1 (both bases, the individuals' and the legal
// entity's, the IETU's by basis, of both bases at once and of the concept
// list) are the same with the same year's invoices, collections, cheques,
// expenses and typed income of company 2 and of branch 2 present as without
// them.  The hand figures show they read the documents: the services paid
// (500, a credit note of a tenth of them, 4,000 of the cheque's expenses),
// the goods (1,000), the asset (5,000), the income collected (1,000 at 16 %
// and 500 at 0 %), the typed income (70) and the depreciation (123.45).
TEST_F(LecturaLibroISR, OtraEmpresaYOtraSucursalNoCambianLasCifras) {
    qv::test::librosRotosAProposito(
        "escribe a mano líneas contables sin su contrapartida, facturas sin el saldo o el registro que les corresponde "
        "para lo que prueba");
    exec(QStringLiteral("INSERT INTO \"tipos facturas\" (idtipofac, tipofac) VALUES (77, 'Activo')"));
    const auto libro = [this] {
        const int c1 = facturaIVA("Cliente", 0, QDate(2024, 3, 1), {{1000, 16}, {500, 0}});
        cobro(c1, 1660, QDate(2024, 3, 10), QDate(2024, 4, 2));
        const int s1 = facturaIVA("Proveedor", 0, QDate(2024, 1, 5), {{300, 16}, {200, 0}});
        pago(s1, 548, QDate(2024, 1, 20), QDate(2024, 2, 1));
        exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, "
                            "tiporegistro, formapago, cantidadpagada, estadoregistropago) VALUES (:id, "
                            "'2024-04-02 12:00:00', 'Activo', 'Abono', 'Nota', :c, 'Activo')"),
             {{"id", s1}, {"c", r(54.8)}});
        // The cheque's expenses.
        exec(QStringLiteral("INSERT INTO gastos (idempresa, idsucursal, idcheque, fecha) "
                            "SELECT 1, 1, MAX(idcheque), '2024-06-10 10:00:00' FROM cheques"));
        exec(QStringLiteral("INSERT INTO \"gastos detalles\" (idgasto, subtotal, idtipogastond) "
                            "SELECT MAX(idgasto), :s, 0 FROM gastos"),
             {{"s", r(4000)}});
        const int s2 = facturaIVA("Proveedor", 0, QDate(2024, 2, 5), {{1000, 16}});
        exec(QStringLiteral("UPDATE facturas SET clasificacionfac = 'Bienes' WHERE idfactura = :id"), {{"id", s2}});
        pago(s2, 1160, QDate(2024, 2, 20), QDate(2024, 2, 28));
        const int s3 = facturaIVA("Proveedor", 0, QDate(2024, 2, 6), {{5000, 16}});
        exec(QStringLiteral("UPDATE facturas SET idtipofac = 77 WHERE idfactura = :id"), {{"id", s3}});
        exec(QStringLiteral("INSERT INTO activos (idtipoactivo, numactivo, descripcion) VALUES (1, :n, 'Equipo')"),
             {{"n", s3}});
        exec(QStringLiteral("UPDATE \"facturas detalles\" SET idactivo = (SELECT MAX(idactivo) FROM activos) "
                            "WHERE idfactura = :id"),
             {{"id", s3}});
        pago(s3, 5800, QDate(2024, 3, 20), QDate(2024, 4, 1));
        exec(QStringLiteral("INSERT INTO \"ingresos capturables\" (idempresa, idsucursal, ejercicio, mes, "
                            "tipoingreso, importe) VALUES (1, 1, 2024, 5, 'Mas Ing', :i)"),
             {{"i", r(70)}});
    };
    qv::db::Connection &conn = dbmAdministrativo->cnnAdministrativo;
    const isr::Cuentas cuentas = isr::cuentasDe(conn, 1, 1);
    const auto texto = [](const auto &meses) {
        QStringList t;
        for (size_t m = 1; m <= 12; ++m) t << QString::number(qint64(meses[m]));
        return t.join(u',');
    };
    const auto mensual = [&](const char *nombre, const isr::Mensual &m) {
        return QStringLiteral("%1: %2 / %3").arg(QLatin1String(nombre), texto(m.v), texto(m.hay));
    };
    const auto datos = [&](const QString &base, const qv::ietu::Datos &d) {
        QStringList t;
        for (const auto &[nombre, meses] :
             {std::pair{"gravado", &d.gravado}, {"exento", &d.exento}, {"anticipos", &d.anticipos},
              {"devoluciones", &d.devoluciones}, {"costos", &d.costos}, {"anticiposProv", &d.anticiposProv},
              {"gastos", &d.gastos}, {"activo", &d.activo}, {"sueldos", &d.sueldos},
              {"seguridadSocial", &d.seguridadSocial}, {"pagosISR", &d.pagosISR}, {"pagosIETU", &d.pagosIETU}})
            t << QStringLiteral("IETU %1 %2: %3").arg(base, QLatin1String(nombre), texto(*meses));
        for (const auto &[nombre, marcas] : {std::pair{"hayCostos", &d.hayCostos}, {"hayGastos", &d.hayGastos},
                                             {"hayActivo", &d.hayActivo}})
            t << QStringLiteral("IETU %1 %2: %3").arg(base, QLatin1String(nombre), texto(*marcas));
        return t;
    };
    // Every figure of company 1, branch 1, one line each.
    const auto cifras = [&] {
        QStringList t;
        isr::Peticion p;
        p.conn = &conn;
        p.idEmpresa = p.idSucursal = 1;
        p.ejercicio = 2024;
        p.cuentas = cuentas;
        QStringList notas;
        for (bool edo : {false, true}) {
            p.edoCta = edo;
            const isr::Figuras f = isr::leeFiguras(p, notas);
            for (const auto &[nombre, m] :
                 {std::pair{"gravado", &f.gravado}, {"exento", &f.exento}, {"ganancia", &f.ganancia},
                  {"anticipoCte", &f.anticipoCte}, {"devoluciones", &f.devoluciones}, {"costos", &f.costos},
                  {"perdida", &f.perdida}, {"anticipoProv", &f.anticipoProv}, {"gastos", &f.gastos},
                  {"sueldos", &f.sueldos}, {"imss", &f.imss}, {"depreciacion", &f.depreciacion},
                  {"isrPagado", &f.isrPagado}, {"ideRetenido", &f.ideRetenido}, {"isrRetenido", &f.isrRetenido},
                  {"subsidio", &f.subsidio}})
                t << (edo ? QStringLiteral("ISR edo ") : QStringLiteral("ISR cheque ")) + mensual(nombre, *m);
            const isr::FigurasMoral mo = isr::leeFigurasMoral(p, notas);
            for (const auto &[nombre, m] :
                 {std::pair{"facturado", &mo.facturado}, {"rendimientos", &mo.rendimientos}, {"otros", &mo.otros},
                  {"devoluciones", &mo.devoluciones}, {"isrPagado", &mo.isrPagado}, {"isrRetenido", &mo.isrRetenido}})
                t << (edo ? QStringLiteral("moral edo ") : QStringLiteral("moral cheque ")) + mensual(nombre, *m);
        }
        qv::ietu::Consulta c;
        c.ejercicio = 2024;
        c.idEmpresa = c.idSucursal = 1;
        c.idCtaSueldos = cuentas.sueldos;
        c.idCtaSeguridadSocial = cuentas.imss;
        t << datos(QStringLiteral("cheque"), qv::ietu::LeeDatos(conn, c, false))
          << datos(QStringLiteral("edo"), qv::ietu::LeeDatos(conn, c, true));
        qv::ietu::Datos cheque, edo;
        qv::ietu::LeeAmbas(conn, c, cheque, edo);
        t << datos(QStringLiteral("ambas cheque"), cheque) << datos(QStringLiteral("ambas edo"), edo);
        const qv::ietu::DatosConceptos k = qv::ietu::LeeConceptos(conn, c);
        for (const auto &[nombre, meses] : {std::pair{"ingresos", &k.ingresos}, {"deducciones", &k.deducciones},
                                            {"sueldos", &k.sueldos}, {"seguridadSocial", &k.seguridadSocial}})
            t << QStringLiteral("conceptos %1: %2").arg(QLatin1String(nombre), texto(*meses));
        return t;
    };

    libro();
    const QStringList solo = cifras();
    // The hand figures of the company's own documents.
    const qv::ietu::Datos cheque = qv::ietu::LeeDatos(conn, {2024, 1, 1, cuentas.sueldos, cuentas.imss}, false);
    EXPECT_EQ(cheque.gastos[1], r(500));
    EXPECT_EQ(cheque.gastos[4], -r(50));
    EXPECT_EQ(cheque.gastos[6], r(4000));
    EXPECT_EQ(cheque.costos[2], r(1000));
    EXPECT_EQ(cheque.activo[3], r(5000));
    EXPECT_EQ(cheque.gravado[3] + cheque.exento[3], r(1500));
    const qv::ietu::DatosConceptos conceptos =
        qv::ietu::LeeConceptos(conn, {2024, 1, 1, cuentas.sueldos, cuentas.imss});
    EXPECT_EQ(conceptos.ingresos[3], r(1500));
    EXPECT_EQ(conceptos.ingresos[5], r(70));
    EXPECT_TRUE(solo.contains(QStringLiteral("ISR cheque depreciacion: 0,0,0,0,0,1234500,0,0,0,0,0,0 / "
                                             "0,0,0,0,0,1,0,0,0,0,0,0")))
        << solo.join(u'\n').toStdString();

    // The same documents of company 2 and of branch 2 of company 1.
    for (const auto &[empresa, sucursal] : {std::pair{2, 1}, std::pair{1, 2}}) {
        const char *tablas[][2] = {{"facturas", "idfactura"},
                                   {"cheques", "idcheque"},
                                   {"depositos", "iddeposito"},
                                   {"\"fichas deposito\"", "idficha"},
                                   {"gastos", "idgasto"},
                                   {"\"ingresos capturables\"", "idingresocapturable"}};
        std::vector<qint64> hasta;
        for (const auto &t : tablas)
            hasta.push_back(uno(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2")
                                    .arg(QLatin1String(t[1]), QLatin1String(t[0]))));
        libro();
        for (size_t i = 0; i < std::size(tablas); ++i)
            exec(QStringLiteral("UPDATE %1 SET idempresa = :e, idsucursal = :s WHERE %2 > :id")
                     .arg(QLatin1String(tablas[i][0]), QLatin1String(tablas[i][1])),
                 {{"e", empresa}, {"s", sucursal}, {"id", QVariant::fromValue(hasta[i])}});
    }
    // Company 2's accumulated depreciation account with a movement of the year.
    exec(QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                        "numcuentacontable, nomcuentacontable, nomcuentafijo, esctamayor, naturaleza) SELECT 2, 1, "
                        "nivelcuenta, numcuentacontable, nomcuentacontable, nomcuentafijo, esctamayor, naturaleza "
                        "FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :id"),
         {{"id", cuenta(QStringLiteral("126"))}});
    const int movimiento = f().SiguienteNumMovimiento();
    linea(movimiento, QDate(2024, 6, 30), "126", "Abono", "900", QStringLiteral("Diario"), movimiento,
          QStringLiteral("Pol"));
    exec(QStringLiteral("UPDATE contabilidad SET idempresa = 2, idcuentacontable = (SELECT MAX(idcuentacontable) "
                        "FROM \"catalogo cuentas contables\") WHERE nummovimiento = :m"),
         {{"m", movimiento}});
    ASSERT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idempresa = 2")), 4);
    ASSERT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM gastos WHERE idsucursal = 2")), 1);
    const QStringList todas = cifras();
    ASSERT_EQ(todas.size(), solo.size());
    for (qsizetype i = 0; i < solo.size(); ++i) EXPECT_EQ(todas[i].toStdString(), solo[i].toStdString());
}

}  // namespace lectura_libro_isr
