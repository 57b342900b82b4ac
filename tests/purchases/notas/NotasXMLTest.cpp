// Supplier credit notes read from their CFDI files (3.3 and 4.0) on the demo
// firm: the reading, the application to the related invoices with their
// register rows and balanced movements (a dollar invoice at its own rate with
// its fluctuation), the refusals that leave nothing written, and a refusal at
// every write step of the save.
#include "platform/db/Transaction.h"
#include "purchases/notas/GuardadoNotasXML.h"
#include "purchases/notas/NotaProveedorXML.h"
#include "tests/purchases/notas/NotasXMLFixture.h"
#include "tests/support/CuadreMovimiento.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/RechazoPorPaso.h"
#include "ui_TfrmAltaNotasXML.h"

namespace {

using qv::Currency;
using qv::test::kUUIDFac1;
using qv::test::kUUIDFac2;
using qv::test::kUUIDFacDlls;

class NotasXML : public qv::test::NotasXMLFixture {
protected:
    // The note read and added to the pending list as a clerk does it.
    void agrega(const QString &archivo) {
        periodo();
        cuenta();
        lee(archivo);
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    }
    int notas() { return int(uno(QStringLiteral("SELECT COUNT(*) FROM notas"))); }
};

TEST_F(NotasXML, LeeLaNotaSusFacturasYRepartoEn33y40) {
    qv::purchases::NotaProveedorXML n;
    auto r = qv::purchases::leeNotaProveedorArchivo(qv::test::fixtureNota("nota-33.xml"), QStringLiteral("Bienes"), n);
    ASSERT_TRUE(r.leida) << r.mensaje.toStdString();
    EXPECT_EQ(n.texto, QStringLiteral("NC123"));
    EXPECT_EQ(n.numero, 123);
    EXPECT_EQ(n.fecha, QDate(2024, 6, 20));
    EXPECT_EQ(n.cfdi.UUID, QStringLiteral("C3333333-3333-4333-8333-333333333333"));
    EXPECT_GT(n.idProveedor, 0);
    EXPECT_EQ(n.cfdi.Total, pesos("580"));
    EXPECT_EQ(n.cfdi.IVA, pesos("80"));
    // The note's total over the invoices' balances, in the note's order;
    // the lower-case UUID of the file finds its invoice.
    ASSERT_EQ(n.facturas.size(), 2u);
    EXPECT_EQ(n.facturas[0].idFactura, idFac1);
    EXPECT_EQ(n.facturas[0].credito, pesos("348"));
    EXPECT_EQ(n.facturas[1].idFactura, idFac2);
    EXPECT_EQ(n.facturas[1].credito, pesos("232"));

    r = qv::purchases::leeNotaProveedorArchivo(qv::test::fixtureNota("nota-40-dolares.xml"), QStringLiteral("Bienes"),
                                               n);
    ASSERT_TRUE(r.leida) << r.mensaje.toStdString();
    EXPECT_EQ(n.cfdi.Version, cfdi40);
    EXPECT_EQ(n.cfdi.Moneda, QStringLiteral("Dólares"));
    EXPECT_EQ(n.cfdi.TipoCambio, Currency(18));
    ASSERT_EQ(n.facturas.size(), 1u);
    EXPECT_EQ(n.facturas[0].idFactura, idFacDlls);
    EXPECT_EQ(n.facturas[0].credito, pesos("116"));

    // A folder read at once answers for each file in its order.
    const auto carpeta = qv::purchases::leeNotasProveedorArchivos(
        {qv::test::fixtureNota("nota-40-dolares.xml"), qv::test::fixtureNota("no-existe.xml"),
         qv::test::fixtureNota("nota-33.xml")},
        QStringLiteral("Bienes"));
    ASSERT_EQ(carpeta.size(), 3u);
    EXPECT_TRUE(carpeta[0].lectura.leida);
    EXPECT_EQ(carpeta[0].nota.facturas[0].idFactura, idFacDlls);
    EXPECT_FALSE(carpeta[1].lectura.leida);
    EXPECT_EQ(carpeta[1].lectura.mensaje,
              QStringLiteral("El archivo no-existe.xml no es un CFDI que se pueda leer: no existe."));
    EXPECT_EQ(carpeta[2].nota.facturas[1].idFactura, idFac2);
}

// A related invoice whose UUID was stored in lower case or with blanks is
// found the same by one note and by a folder of notes, only in the company
// of the session, and the one-note statement reads its lookup index.
TEST_F(NotasXML, LaFacturaRelacionadaSeHallaConSuUUIDEnMinusculasOConBlancos) {
    {
        qv::db::Query q(business(), QStringLiteral("UPDATE facturas SET uuid = :u WHERE idfactura = :f"));
        q.bind(QStringLiteral("u"), QStringLiteral("  ") + kUUIDFac1.toLower() + u' ');
        q.bind(QStringLiteral("f"), idFac1);
        ASSERT_EQ(q.exec(), 1);
    }
    for (const QString &buscado : {kUUIDFac1, kUUIDFac1.toLower(), u' ' + kUUIDFac1 + QStringLiteral("  ")}) {
        SCOPED_TRACE(buscado.toStdString());
        EXPECT_EQ(qv::purchases::facturaProveedorPorUUID(buscado).idFactura, idFac1);
    }
    qv::purchases::NotaProveedorXML n;
    ASSERT_TRUE(
        qv::purchases::leeNotaProveedorArchivo(qv::test::fixtureNota("nota-33.xml"), QStringLiteral("Bienes"), n)
            .leida);
    ASSERT_FALSE(n.facturas.empty());
    EXPECT_EQ(n.facturas[0].idFactura, idFac1);
    EXPECT_TRUE(qv::purchases::uuidRegistradoProveedor(kUUIDFac1));
    // Another company's session finds none of them.
    const int empresa = dbm().IDEmpresa;
    dbm().IDEmpresa = empresa + 100;
    EXPECT_EQ(qv::purchases::facturaProveedorPorUUID(kUUIDFac1).idFactura, 0);
    EXPECT_FALSE(qv::purchases::uuidRegistradoProveedor(kUUIDFac1));
    dbm().IDEmpresa = empresa;

    // The statement's plan (on PostgreSQL with the table scan priced out,
    // the demo firm being too small for the planner to prefer an index).
    const bool pg = business().engine() == qv::db::Engine::PostgreSQL;
    qv::db::Transaction tr(business());
    QString consulta = qry->FacturasProvporUUID.sql();
    if (pg) {
        consulta.replace(QStringLiteral(":pUUID"), QStringLiteral("$1"));
        consulta.replace(QStringLiteral(":pIDEmpresa"), QStringLiteral("$2::integer"));
        business().execute(QStringLiteral("SET LOCAL enable_seqscan = off"));
        business().execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION pg_temp.plan_uuid(consulta text, a text, b text) RETURNS SETOF text "
            "LANGUAGE plpgsql AS $f$ DECLARE r text; BEGIN FOR r IN EXECUTE 'EXPLAIN ' || consulta USING a, "
            "b LOOP RETURN NEXT r; END LOOP; END $f$"));
    }
    qv::db::Query q(business(), pg ? QStringLiteral("SELECT * FROM pg_temp.plan_uuid(:c, :u, :e)")
                                   : QStringLiteral("EXPLAIN QUERY PLAN ") + consulta);
    if (pg) {
        q.bind(QStringLiteral("c"), consulta);
        q.bind(QStringLiteral("u"), kUUIDFac1);
        q.bind(QStringLiteral("e"), QString::number(empresa));
    } else {
        q.bind(QStringLiteral("pUUID"), kUUIDFac1);
        q.bind(QStringLiteral("pIDEmpresa"), empresa);
    }
    QString plan;
    for (q.open(); !q.eof(); q.next())
        for (const QString &campo : q.fieldNames()) plan += q.field(campo).asString() + u'\n';
    EXPECT_TRUE(plan.contains(QStringLiteral("facturas_uuid_busqueda"))) << plan.toStdString();
}

TEST_F(NotasXML, GuardaLaNotaRebajandoLasFacturasConMovimientosBalanceados) {
    agrega(qv::test::fixtureNota("nota-33.xml"));
    ASSERT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();
    // One note over two invoices: two rows of the pending list.
    EXPECT_EQ(u->grdLista->cell(9, 1), kUUIDFac1);
    EXPECT_EQ(u->grdLista->cell(10, 1), QStringLiteral("348.00"));
    EXPECT_EQ(u->grdLista->cell(9, 2), kUUIDFac2.toLower());  // as the note writes it
    EXPECT_EQ(u->grdLista->cell(10, 2), QStringLiteral("232.00"));
    QTest::mouseClick(u->btnCargarBD, Qt::LeftButton);
    EXPECT_EQ(mensajes(), QStringLiteral("Se guardaron correctamente las notas."));

    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE numnota = 123 AND serie = 'NC' AND "
                                 "tiponota = 'Crédito' AND tipofactura = 'Proveedor' AND uuid = :u AND idpoliza = "
                                 "(SELECT idpoliza FROM polizas WHERE idtipopoliza = (SELECT idtipopoliza FROM "
                                 "\"tipos polizas\" WHERE tipopoliza = 'Dev. S/Compras') AND ejercicio = 2024 AND "
                                 "mes = 6)"),
                  {{"u", QStringLiteral("C3333333-3333-4333-8333-333333333333")}}),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas registro\" WHERE formapago = 'Nota' AND "
                                 "tiporegistro = 'Abono'")),
              2);
    EXPECT_EQ(saldo(idFac1), Currency());
    EXPECT_EQ(saldo(idFac2), pesos("232"));
    // Three movements under a number of its own per invoice.
    const int proveedor =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE rfc = 'IIA040805DZ4'")));
    const int m1 = int(uno(QStringLiteral("SELECT MIN(nummovimiento) FROM contabilidad WHERE documentoref = 'Nota'")));
    const int m2 = int(uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE documentoref = 'Nota'")));
    ASSERT_NE(m1, m2);
    QStringList e1{mov("Cargo", proveedor, "348.00"), mov("Abono", concepto, "300.00"), mov("Abono", iva16, "48.00")};
    QStringList e2{mov("Cargo", proveedor, "232.00"), mov("Abono", concepto, "200.00"), mov("Abono", iva16, "32.00")};
    e1.sort();
    e2.sort();
    EXPECT_EQ(movimientos(m1), e1);
    EXPECT_EQ(movimientos(m2), e2);
    EXPECT_EQ(desbalanceados(), 0);
    // The rows saved left the list; the same file is refused next time.
    EXPECT_TRUE(u->grdLista->cell(1, 1).isEmpty());
    dlg->clear();
    lee(qv::test::fixtureNota("nota-33.xml"));
    EXPECT_EQ(mensajes(), QStringLiteral("Ya se encuenta registrado el documento con ese UUID"));
}

TEST_F(NotasXML, UnaFacturaEnDolaresSeRebajaASuTipoConFluctuacion) {
    agrega(qv::test::fixtureNota("nota-40-dolares.xml"));
    ASSERT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();
    EXPECT_EQ(u->grdLista->cell(23, 1), QStringLiteral("Dólares"));
    QTest::mouseClick(u->btnCargarBD, Qt::LeftButton);
    EXPECT_EQ(mensajes(), QStringLiteral("Se guardaron correctamente las notas."));
    EXPECT_EQ(saldo(idFacDlls), pesos("1044"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE idmoneda = (SELECT idmoneda FROM monedas WHERE "
                                 "tipomoneda = 'Dólares')")),
              1);
    const int m = int(uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE documentoref = 'Nota'")));
    const int dlls =
        int(uno(QStringLiteral("SELECT idcuentacontabledlls FROM proveedores WHERE rfc = 'TSN150312AB1'")));
    const int fluc = int(uno(QStringLiteral("SELECT idcuentafluctuacion FROM proveedores WHERE rfc = 'TSN150312AB1'")));
    // 116 dollars at the invoice's 17: 1,972.00 pesos, 1,856.00 of them
    // the fluctuation; the concept and the IVA at that rate.
    QStringList e{mov("Cargo", dlls, "116.00"), mov("Cargo", fluc, "1856.00"), mov("Abono", concepto, "1700.00"),
                  mov("Abono", iva16, "272.00")};
    e.sort();
    EXPECT_EQ(movimientos(m), e);
    EXPECT_EQ(desbalanceados(), 0);
}

// A note of 118.43 on one invoice of 1,000.00 (862.07 + 137.93): the
// concept takes 118.43 × 862.07 ÷ 1,000 = 102.0949501, rounded once 102.09,
// and the IVA 118.43 × 137.93 ÷ 1,000 = 16.3350499, 16.34: the movement
// balances.  Each rounded first to four decimals (102.0950, 16.3350) and
// then to cents they were 102.10 and 16.34, a cent over the 118.43 charged.
TEST_F(NotasXML, LoAplicadoSeRepartePorSuFacturaYElMovimientoCuadra) {
    const QString uuid = QStringLiteral("E5555555-5555-4555-8555-555555555555");
    const int idFactura = factura(504, uuid, "862.07", "137.93", "1000.00");
    ASSERT_GT(idFactura, 0);
    agrega(
        variante("nota-33.xml",
                 {{kUUIDFac1, uuid},
                  {QStringLiteral("<cfdi:CfdiRelacionado UUID=\"a2222222-2222-4222-8222-222222222222\"/>"), QString()},
                  {QStringLiteral("580.00"), QStringLiteral("118.43")},
                  {QStringLiteral("500.00"), QStringLiteral("102.09")},
                  {QStringLiteral("80.00"), QStringLiteral("16.34")}}));
    ASSERT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();
    EXPECT_EQ(u->grdLista->cell(10, 1), QStringLiteral("118.43"));
    QTest::mouseClick(u->btnCargarBD, Qt::LeftButton);
    EXPECT_EQ(mensajes(), QStringLiteral("Se guardaron correctamente las notas."));
    const int proveedor =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE rfc = 'IIA040805DZ4'")));
    const int m = int(uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE documentoref = 'Nota'")));
    QStringList e{mov("Cargo", proveedor, "118.43"), mov("Abono", concepto, "102.09"), mov("Abono", iva16, "16.34")};
    e.sort();
    EXPECT_EQ(movimientos(m), e);
    EXPECT_EQ(desbalanceados(), 0);
    for (const auto &[columna, importe] : {std::pair{"subtotal", "102.09"}, {"iva", "16.34"}, {"totalpagar", "118.43"}})
        EXPECT_EQ(
            uno(QStringLiteral("SELECT %1 FROM \"notas detalles\" WHERE idfactura = :f").arg(QLatin1String(columna)),
                {{"f", idFactura}}),
            pesos(importe).raw())
            << columna;
    EXPECT_EQ(saldo(idFactura), pesos("881.57"));
}

// The dollar invoice at a published rate with four decimals.
class NotasXMLCuatroDecimales : public NotasXML {
protected:
    NotasXMLCuatroDecimales() { tipoCambioDolares = pesos("18.9071"); }
};

TEST_F(NotasXMLCuatroDecimales, LaNotaEnDolaresPostaSusPiezasEnPesosYCuadra) {
    agrega(qv::test::fixtureNota("nota-40-dolares.xml"));
    ASSERT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();
    QTest::mouseClick(u->btnCargarBD, Qt::LeftButton);
    EXPECT_EQ(mensajes(), QStringLiteral("Se guardaron correctamente las notas."));
    const int m = int(uno(QStringLiteral("SELECT MAX(nummovimiento) FROM contabilidad WHERE documentoref = 'Nota'")));
    const int dlls =
        int(uno(QStringLiteral("SELECT idcuentacontabledlls FROM proveedores WHERE rfc = 'TSN150312AB1'")));
    const int fluc = int(uno(QStringLiteral("SELECT idcuentafluctuacion FROM proveedores WHERE rfc = 'TSN150312AB1'")));
    // 116 dollars applied to the invoice of 1,000.00 + 160.00: its IVA share
    // 160 × 116 ÷ 1,160 = 16.00, the subtotal 100.00.  At 18.9071: 100.00 →
    // 1,890.71 and 16.00 → 302.5136 → 302.51; the fluctuation
    // 1,890.71 + 302.51 - 116.00 = 2,077.22.
    QStringList e{mov("Cargo", dlls, "116.00"), mov("Cargo", fluc, "2077.22"), mov("Abono", concepto, "1890.71"),
                  mov("Abono", iva16, "302.51")};
    e.sort();
    EXPECT_EQ(movimientos(m), e);
    const qv::test::CuadreMovimiento c = qv::test::cuadreMovimiento(business(), m);
    EXPECT_TRUE(c.cuadra()) << c;
}

struct CasoRechazo {
    const char *caso;
    std::function<void()> prepara;
    const char *mensaje;                // contained in what the window said
    std::function<void()> previo = {};  // the case's own data, before the tables are read
};

TEST_F(NotasXML, LasEntradasMalasSeRechazanSinEscribirNada) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const std::vector<CasoRechazo> casos = {
        {"otra empresa",
         [this] {
             agrega(variante("nota-33.xml", {{QStringLiteral("Rfc=\"EKU9003173C9\" Nombre=\"ESCUELA KEMPER URGATE\""),
                                              QStringLiteral("Rfc=\"XAXX010101000\" Nombre=\"OTRA EMPRESA\"")}}));
         },
         "Este documento no pertenece a esta empresa, es de OTRA EMPRESA. Seleccione otro documento. "},
        {"no es de tipo E",
         [this] {
             agrega(variante("nota-33.xml",
                             {{QStringLiteral("TipoDeComprobante=\"E\""), QStringLiteral("TipoDeComprobante=\"I\"")}}));
         },
         "no es una nota de crédito"},
        {"UUID repetido",
         [this] {
             agrega(variante("nota-33.xml", {{QStringLiteral("UUID=\"C3333333-3333-4333-8333-333333333333\""),
                                              QStringLiteral("UUID=\"") + kUUIDFac1 + u'"'}}));
         },
         "Ya se encuenta registrado el documento con ese UUID"},
        {"sobre el saldo de las facturas",
         [this] {
             agrega(variante("nota-33.xml",
                             {{QStringLiteral("Total=\"580.00\""), QStringLiteral("Total=\"986.00\"")},
                              {QStringLiteral("SubTotal=\"500.00\""), QStringLiteral("SubTotal=\"850.00\"")},
                              {QStringLiteral("Importe=\"80.00\""), QStringLiteral("Importe=\"136.00\"")}}));
         },
         "El total de la nota es mayor al saldo de las facturas relacionadas. "},
        {"factura relacionada no registrada",
         [this] {
             agrega(variante("nota-33.xml", {{QStringLiteral("A1111111-1111-4111-8111-111111111111"),
                                              QStringLiteral("F9999999-9999-4999-8999-999999999999")}}));
         },
         "La factura relacionada F9999999-9999-4999-8999-999999999999 no se encuentra registrada en el sistema. "},
        {"factura de total cero en el reparto",
         [this] {
             agrega(qv::test::fixtureNota("nota-33.xml"));
             QTest::mouseClick(u->btnCargarBD, Qt::LeftButton);
         },
         "no tiene total; no se le puede aplicar la nota. ",
         [this] {
             exec(QStringLiteral("UPDATE facturas SET totalpagar = 0 WHERE idfactura = :f"), {{"f", idFac2}});
         }},
        {"mes fuera de 1 a 12",
         [this] {
             periodo("13");
             QTest::mouseClick(u->btnCargarBD, Qt::LeftButton);
         },
         "Capture un mes válido (de 1 a 12). "},
        {"letras en un importe",
         [this] {
             periodo();
             cuenta();
             lee(qv::test::fixtureNota("nota-33.xml"));
             qv::test::escribeComoUsuario(u->edtSubtotal, QStringLiteral("5OO"));
             QTest::keyClick(u->edtSubtotal, Qt::Key_Return);
             QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
             QTest::mouseClick(u->btnCargarBD, Qt::LeftButton);
         },
         "'5OO' no es un valor numérico válido."},
        // Last: the firm loses its IEPS subaccount for the rest of the table.
        // A note that carries IEPS (subtotal 487.50 and IEPS 12.50 typed, the
        // total 487.50 + 80.00 + 12.50 = 580.00 as its invoices take it) has
        // nowhere to credit it: the check's own words, no row.
        {"IEPS sin su subcuenta",
         [this] {
             periodo();
             cuenta();
             lee(qv::test::fixtureNota("nota-33.xml"));
             qv::test::escribeComoUsuario(u->edtSubtotal, QStringLiteral("487.50"));
             QTest::keyClick(u->edtSubtotal, Qt::Key_Return);
             qv::test::escribeComoUsuario(u->edtIEPS, QStringLiteral("12.50"));
             QTest::keyClick(u->edtIEPS, Qt::Key_Return);
             EXPECT_EQ(u->edtTotal->text(), QStringLiteral("580.00"));
             QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
             QTest::mouseClick(u->btnCargarBD, Qt::LeftButton);
         },
         "No se encuentra la cuenta para el IEPS. ",
         [this] {
             business().execute(
                 QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'IEPS-' WHERE "
                                "idempresa = 1 AND nomcuentafijo = 'IEPS'"));
         }},
    };
    for (const CasoRechazo &c : casos) {
        SCOPED_TRACE(c.caso);
        abre();
        dlg->clear();
        if (c.previo) c.previo();
        const QStringList antes = qv::test::huellaTablas(business());
        c.prepara();
        EXPECT_TRUE(mensajes().contains(QString::fromUtf8(c.mensaje))) << mensajes().toStdString();
        EXPECT_EQ(qv::test::huellaTablas(business()), antes);
    }
}

TEST_F(NotasXML, UnRechazoEnCualquierPasoNoDejaNadaDeLaNota) {
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [this] {
            abre();
            agrega(qv::test::fixtureNota("nota-33.xml"));
            dlg->clear();
        },
        [this] { QTest::mouseClick(u->btnCargarBD, Qt::LeftButton); },
        [this](const qv::test::PasoRechazado &p) {
            EXPECT_FALSE(dlg->texts().isEmpty()) << p.procedimiento.toStdString();
            EXPECT_NE(mensajes(), QStringLiteral("Se guardaron correctamente las notas."));
            dlg->clear();
        });
    // The entry, the note, its UUID, and per invoice its line, register row
    // and three movements.
    EXPECT_GE(pasos, 11);
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(desbalanceados(), 0);
}

// Two files without folio read one after the other are shown the same next
// number; saved together they are two notes (never one note over both files'
// rows), the second under the number after the first, each with its own UUID,
// so neither file can be registered again.
TEST_F(NotasXML, DosNotasSinFolioSonDosNotasConSuNumeroYSuUUID) {
    const auto sinFolio = [&](const char *uuid) {
        return variante("nota-33.xml",
                        {{QStringLiteral("Folio=\"00123\" "), QString()},
                         {QStringLiteral("    <cfdi:CfdiRelacionado UUID=\"A1111111-1111-4111-8111-"
                                         "111111111111\"/>\n"),
                          QString()},
                         {QStringLiteral("500.00"), QStringLiteral("100.00")},
                         {QStringLiteral("\"80.00\""), QStringLiteral("\"16.00\"")},
                         {QStringLiteral("580.00"), QStringLiteral("116.00")},
                         {QStringLiteral("C3333333-3333-4333-8333-333333333333"), QString::fromLatin1(uuid)}});
    };
    const QString a = sinFolio("C3333333-3333-4333-8333-333333333301");
    const QString b = sinFolio("C3333333-3333-4333-8333-333333333302");
    const int siguiente =
        int(uno(QStringLiteral("SELECT COALESCE(MAX(numnota), 0) FROM notas WHERE idempresa = 1 AND tipofactura = "
                               "'Proveedor'"))) +
        1;
    agrega(a);
    agrega(b);
    ASSERT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();
    EXPECT_EQ(u->grdLista->cell(1, 1), QStringLiteral("NC%1").arg(siguiente));
    EXPECT_EQ(u->grdLista->cell(1, 2), QStringLiteral("NC%1").arg(siguiente));
    QTest::mouseClick(u->btnCargarBD, Qt::LeftButton);
    EXPECT_EQ(mensajes(), QStringLiteral("Se guardaron correctamente las notas.\nEl número %1 ya estaba ocupado: la "
                                         "nota NC%1 se guardó con el número %2.")
                              .arg(siguiente)
                              .arg(siguiente + 1));
    EXPECT_EQ(notas(), 2);
    for (const auto &[numero, uuid] : {std::pair{siguiente, "C3333333-3333-4333-8333-333333333301"},
                                       std::pair{siguiente + 1, "C3333333-3333-4333-8333-333333333302"}})
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM notas WHERE numnota = :n AND uuid = :u AND serie = 'NC'"),
                      {{"n", numero}, {"u", QString::fromLatin1(uuid)}}),
                  1)
            << uuid;
    // 464.00 less the two notes' 116.00.
    EXPECT_EQ(saldo(idFac2), pesos("232"));
    dlg->clear();
    lee(a);
    EXPECT_EQ(mensajes(), QStringLiteral("Ya se encuenta registrado el documento con ese UUID"));
    EXPECT_EQ(desbalanceados(), 0);
}

// A supplier in dollars without his fluctuation account yet: reading the
// note and adding it to the pending list writes nothing, and the save opens
// the account inside its unit, so a save refused at any step leaves none.
TEST_F(NotasXML, LaCuentaDeFluctuacionSeAbreDentroDelGuardado) {
    const auto sinCuenta = [this] {
        exec(QStringLiteral("UPDATE proveedores SET idcuentafluctuacion = 0 WHERE rfc = 'TSN150312AB1'"));
    };
    const auto cuentaFluctuacion = [this] {
        return uno(QStringLiteral("SELECT idcuentafluctuacion FROM proveedores WHERE rfc = 'TSN150312AB1'"));
    };
    sinCuenta();
    const QStringList antes = qv::test::huellaTablas(business());
    agrega(qv::test::fixtureNota("nota-40-dolares.xml"));
    ASSERT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();
    EXPECT_EQ(qv::test::huellaTablas(business()), antes);
    EXPECT_EQ(cuentaFluctuacion(), 0);

    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] {
            sinCuenta();
            abre();
            agrega(qv::test::fixtureNota("nota-40-dolares.xml"));
            dlg->clear();
        },
        [this] { QTest::mouseClick(u->btnCargarBD, Qt::LeftButton); },
        [&](const qv::test::PasoRechazado &p) {
            EXPECT_NE(mensajes(), QStringLiteral("Se guardaron correctamente las notas."))
                << p.procedimiento.toStdString();
            EXPECT_EQ(cuentaFluctuacion(), 0) << p.procedimiento.toStdString();
            dlg->clear();
        });
    // The entry, the note, its UUID, the invoice's line and register row, the
    // supplier's fluctuation account and the four movements.
    EXPECT_EQ(pasos, 10);
    EXPECT_GT(cuentaFluctuacion(), 0);
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(desbalanceados(), 0);
}

}  // namespace

namespace {

// A note typed in the panel for the demo's supplier of goods, its UUID "0"
// (no file): the period, the concept, number, date and supplier.
using qv::test::escribeComoUsuario;

class NotasXMLTecleada : public qv::test::NotasXMLFixture {
protected:
    void captura(const char *numero) {
        periodo();
        cuenta();
        escribeComoUsuario(u->edtNumNota, QString::fromLatin1(numero));
        QTest::keyClick(u->edtNumNota, Qt::Key_Return);
        escribeComoUsuario(u->edtFecha, QStringLiteral("25/06/2024"));
        QTest::keyClick(u->edtFecha, Qt::Key_Return);
        const int i = u->cbxRFCProveedor->findText(QStringLiteral("IIA040805DZ4"));
        ASSERT_GT(i, 0);
        elige(u->cbxRFCProveedor, i);
        ASSERT_GT(w->IDProveedor, 0);
        escribeComoUsuario(u->edtUUID, QStringLiteral("0"));
    }
    void importe(QLineEdit *e, const char *texto) {
        escribeComoUsuario(e, QString::fromLatin1(texto));
        QTest::keyClick(e, Qt::Key_Return);
    }
    // A cell of the related-invoice grid typed as a clerk does: F2, the
    // text, Enter.
    void celda(int fila, int col, const QString &texto) {
        qv::ui::Grid *g = u->grdFacturas;
        g->setFocus();
        g->setCurrentCell(fila, col);
        QTest::keyClick(g, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, g);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

// "Convertir a Pesos": the note typed in dollars enters the pending list in
// pesos at the rate typed; without a rate it is refused.
TEST_F(NotasXMLTecleada, ConvertirAPesosLlevaLaNotaAlTipoDeCambio) {
    captura("NC900");
    ASSERT_FALSE(HasFatalFailure());
    importe(u->edtSubtotal, "86.21");
    importe(u->edtIVA, "13.79");
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("100.00"));
    elige(u->cbxTipoMoneda, u->cbxTipoMoneda->findText(QStringLiteral("Convertir a Pesos")));
    EXPECT_TRUE(w->ConvertirAPesos);
    EXPECT_EQ(w->TipoMoneda, QStringLiteral("Pesos"));
    EXPECT_FALSE(u->edtTipoCambio->isHidden());
    dlg->clear();
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    EXPECT_TRUE(mensajes().contains(QStringLiteral("Debe capturar el tipo de cambio. "))) << mensajes().toStdString();
    EXPECT_TRUE(u->grdLista->cell(1, 1).isEmpty());
    escribeComoUsuario(u->edtTipoCambio, QStringLiteral("20"));
    dlg->clear();
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    EXPECT_EQ(mensajes(), QString());
    // Note, subtotal, IVA and total of the row; its currency and rate.
    EXPECT_EQ(u->grdLista->cell(1, 1), QStringLiteral("NC900"));
    EXPECT_EQ(u->grdLista->cell(6, 1), QStringLiteral("1,724.20"));
    EXPECT_EQ(u->grdLista->cell(7, 1), QStringLiteral("275.80"));
    EXPECT_EQ(u->grdLista->cell(8, 1), QStringLiteral("2,000.00"));
    EXPECT_EQ(u->grdLista->cell(23, 1), QStringLiteral("Pesos"));
    EXPECT_EQ(Currency::fromString(u->grdLista->cell(24, 1)), Currency(20));
}

// An invoice number typed in the related-invoice grid is looked up among the
// supplier's invoices; the "Crédito" typed is read strictly; the note then
// applies to it.
TEST_F(NotasXMLTecleada, LaFacturaTecleadaSeBuscaEntreLasDelProveedor) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    exec(QStringLiteral("UPDATE facturas SET saldoapagar = 0 WHERE idfactura = :f"), {{"f", idFac2}});
    captura("NC901");
    ASSERT_FALSE(HasFatalFailure());
    qv::ui::Grid *g = u->grdFacturas;
    // Only the number and the "Crédito" are typed.
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->item(1, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(g->item(1, 5)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(g->item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(g->item(1, 3)->flags() & Qt::ItemIsEditable);
    struct Caso {
        const char *numero, *mensaje, *uuid;
    };
    const Caso casos[] = {
        {"ABC", "No se localizó en número en la factura. Fac(ABC). ", ""},
        {"9999", "La factura no se encuentra en el sistema", ""},
        {"502", "La factura ya está saldada o cancelada", ""},
        {"501", "", "A1111111-1111-4111-8111-111111111111"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        dlg->clear();
        celda(1, 1, QString::fromLatin1(c.numero));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(mensajes(), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(g->cell(2, 1), QString::fromLatin1(c.uuid));
    }
    EXPECT_EQ(g->cell(3, 1), QStringLiteral("348.00"));
    EXPECT_EQ(g->cell(4, 1), QStringLiteral("348.00"));
    EXPECT_EQ(g->cell(6, 1).toInt(), idFac1);
    EXPECT_TRUE(g->isChecked(0, 1));
    // A row to type the next invoice in.
    EXPECT_EQ(g->rowCount(), 3);
    dlg->clear();
    celda(1, 5, QStringLiteral("1x6"));
    EXPECT_FALSE(mensajes().isEmpty());
    EXPECT_EQ(g->cell(5, 1), QString());
    dlg->clear();
    celda(1, 5, QStringLiteral("116"));
    EXPECT_EQ(mensajes(), QString());
    EXPECT_EQ(g->cell(5, 1), QStringLiteral("116.00"));
    importe(u->edtSubtotal, "100");
    importe(u->edtIVA, "16");
    EXPECT_EQ(u->edtTotal->text(), QStringLiteral("116.00"));
    QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    EXPECT_EQ(mensajes(), QString());
    EXPECT_EQ(u->grdLista->cell(9, 1), qv::test::kUUIDFac1);
    EXPECT_EQ(u->grdLista->cell(10, 1), QStringLiteral("116.00"));
    QTest::mouseClick(u->btnCargarBD, Qt::LeftButton);
    EXPECT_EQ(mensajes(), QStringLiteral("Se guardaron correctamente las notas."));
    EXPECT_EQ(saldo(idFac1), pesos("232"));
    EXPECT_EQ(desbalanceados(), 0);
}

}  // namespace
