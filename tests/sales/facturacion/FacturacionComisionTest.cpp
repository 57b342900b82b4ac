// The salesman's commission of a printed invoice: booked by the save with the
// entry's lines, against the same invoice saved with the commission through
// its own call.
#include "tests/sales/facturacion/FacturacionFixture.h"
#include "tests/support/LibrosCuadran.h"

#include "database/procedures/ContabilidadCuadre.h"
#include "documents/AsientoVenta.h"
#include "documents/GuardadoFactura.h"

namespace qv::test {
namespace {

// The rows of a query, each as its columns' texts joined, the ids and
// numbers of one save named by what they are (`como`: column -> its value
// in this save -> the name), so two saves' rows compare as equal when they
// differ only there.
using Nombres = QHash<QString, QHash<QString, QString>>;
// `sql` must have a `:v` parameter, since `v` is bound on each call. The rows keep the query's own
// order, which counts when two lists are compared, so callers reading more than one row give an
// ORDER BY.
QStringList renglones(db::Connection &c, const QString &sql, const QVariant &v, const Nombres &como) {
    db::Query q(c, sql);
    q.bind(QStringLiteral("v"), v);
    QStringList r;
    for (q.open(); !q.eof(); q.next()) {
        QStringList campos;
        for (int i = 0; i < q.fieldNames().size(); ++i) {
            QString t = q.value(i).toString();
            // The keys of `como` are written in lower case, hence the toLower(). A column it does
            // not name gets an empty hash, so its text goes into the row untouched and must match
            // exactly between two saves.
            const QHash<QString, QString> nombres = como.value(q.fieldNames()[i].toLower());
            // A value is replaced when it is the whole text, or the last word of it: with number
            // 701, "701" becomes "<numero>" and "Factura: 701" becomes "Factura: <numero>". Asking
            // for the space keeps 701 from matching the tail of a longer number such as 1701.
            for (auto it = nombres.cbegin(); it != nombres.cend(); ++it)
                if (t == it.key())
                    t = it.value();
                else if (t.endsWith(u' ' + it.key()))
                    t = t.left(t.size() - it.key().size()) + it.value();
            campos << t;
        }
        r << campos.join(u'|');
    }
    return r;
}

// Invoices in pesos and in dollars, with the demo salesman (a subaccount of
// his own), with a salesman without one and without salesman, each saved
// twice: the commission booked with the entry and through its call.  The
// same rows in every table, every ledger line of the movement in the same
// order with the same values, the same commission record; no commission
// call on the first save.  A commission the call refuses (no commissions'
// account) goes through the call on both, with its reason.
TEST_F(Facturacion, LaComisionConElAsientoGuardaLoMismoQuePorLlamada) {
    // The value is bound only when one is given, so statements without a `:v` can go through here
    // too.
    const auto exec = [this](const QString &sql, const QVariant &v = {}) {
        db::Query q(firm(), sql);
        if (v.isValid()) q.bind(QStringLiteral("v"), v);
        q.exec();
    };
    // Incremented before its first use, so the five accounts take 291 to 295, both as position and
    // as account number.
    int posicion = 290;
    for (const char *c : {"COMISIONES SOBRE VENTAS", "IVA ACREDITABLE", "RETENCION DE IVA", "RETENCION DE ISR",
                          "COMISIONES VENDEDOR"}) {
        ++posicion;
        ASSERT_GT(func->AltaCuentas(1, 90, posicion, QString::number(posicion), QString::fromLatin1(c),
                                    QString::fromLatin1(c), QStringLiteral("Deudora"), QStringLiteral("Balance"), 0, 0,
                                    0, true, false, 1, 1, false, false),
                  0)
            << func->MensajeError.toStdString();
    }
    // MIN keeps the subquery to one value if several accounts carry the fixed name. Were none
    // found, the salesman would be left with no subaccount and the cases expecting a commission
    // would have nothing to book, which is why the account is asserted below.
    exec(
        QStringLiteral("UPDATE vendedores SET idcuentacontable = (SELECT MIN(idcuentacontable) FROM \"catalogo "
                       "cuentas contables\" WHERE nomcuentafijo = 'COMISIONES VENDEDOR') WHERE numvendedor = 1"));
    const int conSubcuenta = int(uno(QStringLiteral("SELECT idvendedor FROM vendedores WHERE numvendedor = 1")));
    ASSERT_GT(conSubcuenta, 0);
    ASSERT_GT(uno(QStringLiteral("SELECT idcuentacontable FROM vendedores WHERE idvendedor = :v"), conSubcuenta), 0);
    // A second salesman as the first, without subaccount.
    exec(QStringLiteral(
             "INSERT INTO vendedores (idempresa, idsucursal, numvendedor, nomvendedor, tipocomision, "
             "porcentajecomision, tipopersona, idcuentacontable, idrfc) SELECT idempresa, idsucursal, 77, "
             "nomvendedor || ' 77', tipocomision, porcentajecomision, tipopersona, 0, idrfc FROM vendedores WHERE "
             "idvendedor = :v"),
         conSubcuenta);
    // Looked up by the number 77 given in the INSERT. This salesman differs from the first in his
    // number, his name and the zero in idcuentacontable, so a difference in result between the two
    // comes from the missing subaccount.
    const int sinSubcuenta = int(uno(QStringLiteral("SELECT idvendedor FROM vendedores WHERE numvendedor = 77")));
    ASSERT_GT(sinSubcuenta, 0);
    cuentaFluctuacion();
    const int clientesDolares = func->IDCuentaPorNomFijo(QStringLiteral("CLIENTES DOLARES"));
    const int fluctuacion = subcuenta("CLIENTES DOLARES", "Fluctuacion Cambiaria");
    ASSERT_GT(fluctuacion, 0);
    const int iva16 = subcuenta("IVA POR COBRAR", "16");
    ASSERT_GT(iva16, 0);
    const auto [pesos, dolares, cuentaCliente, rfc] = datosCliente(c2);
    ASSERT_GT(rfc, 0);

    // `llamadas` serves twice: as the calls expected of the per-call save and as the commission
    // records expected of either save. A salesman without a subaccount counts as 0, the same as no
    // salesman at all.
    const struct {
        const char *nombre;
        bool enDolares;
        int vendedor;
        // The commission calls the per-call save makes.
        int llamadas;
    } casos[] = {
        {"pesos con vendedor", false, conSubcuenta, 1},
        {"pesos sin vendedor", false, 0, 0},
        {"pesos, vendedor sin subcuenta", false, sinSubcuenta, 0},
        {"dólares con vendedor", true, conSubcuenta, 1},
        {"dólares sin vendedor", true, 0, 0},
    };
    // Shared by all the saves and raised by each, so no two invoices of the series have the same
    // number: the first case saves 701 and 702, the fifth 709 and 710, and the two refused saves
    // at the end try 711 and 712.
    qint64 numero = 700;
    struct Guardada {
        documents::FacturacionGuardada g;
        qint64 filas = 0;
        int llamadas = 0;
        QStringList lineas, comisiones;
    };
    // The four values from datosCliente are structured bindings, which a C++17 lambda cannot
    // capture through [&]; the init-captures copy them under the same names.
    const auto guarda = [&, pesos = pesos, dolares = dolares, cuentaCliente = cuentaCliente, rfc = rfc](const auto &k, bool porLlamada) {
        Guardada r;
        documents::CabeceraFacturacion c;
        c.serie = QStringLiteral("FC");
        c.numero = ++numero;
        c.idCliente = c2;
        c.idCtaCliente = cuentaCliente;
        c.idVendedor = k.vendedor;
        c.idMoneda = k.enDolares ? dolares : pesos;
        c.idRFC = rfc;
        c.idTipoFactura = 1;
        c.tipoMoneda = k.enDolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
        c.tipoCambio = k.enDolares ? Currency(20) : Currency();
        c.idCtaClientesDolares = clientesDolares;
        c.idCtaFluctuacion = fluctuacion;
        c.tipoPago = QStringLiteral("Crédito");
        c.totalLetra = QStringLiteral("CIENTO DIECISEIS");
        c.fecha = QDateTime(QDate(2026, 6, 15), QTime(10, 0));
        c.datosCliente = false;
        // Apart from the invoice number, this is the one header field that differs between the two
        // saves of a case, so whatever else differs in the rows comes from the way the commission
        // is booked.
        c.comisionPorLlamada = porLlamada;
        documents::LineaFacturacion l;
        l.cantidad = Currency(1);
        l.importe = l.subtotal = Currency(100);
        l.iva = Currency(16);
        l.total = Currency(116);
        l.porcIVA = Currency(16);
        l.idCuentaPartida = idCuenta;
        l.idCuentaIVA = iva16;
        l.redaccion = QStringLiteral("Servicio de consultoría");
        l.numPartida = 1;
        // Counts the commission procedure's calls while this save runs. The name is normalised and
        // compared without case, so the spelling used by the caller does not matter. Returning
        // nullopt supplies no result of its own: the per-call save is still expected to leave its
        // commission record. `r` is declared earlier and so outlives the hook that refers to it.
        db::ScopedProcedureHook cuenta([&](const db::ProcedureInfo &info, db::Connection &) -> std::optional<int> {
            if (db::normaliseProcedureName(info.name).contains(QLatin1String("altacomisionesconta"),
                                                               Qt::CaseInsensitive))
                ++r.llamadas;
            return std::nullopt;
        });
        // One total over the six tables, read before and after the save. The difference is
        // compared between the two ways of saving, and must be 0 for a refused save, which covers
        // the invoice and its entry as well as the commission.
        const auto escritas = [this] {
            return uno(QStringLiteral(
                "SELECT (SELECT COUNT(*) FROM facturas) + (SELECT COUNT(*) FROM \"facturas detalles\") + "
                "(SELECT COUNT(*) FROM \"facturas registro\") + (SELECT COUNT(*) FROM contabilidad) + "
                "(SELECT COUNT(*) FROM comisiones) + (SELECT COUNT(*) FROM \"facturas compras\")"));
        };
        const qint64 antes = escritas();
        r.g = documents::guardaFactura(c, {l});
        r.filas = escritas() - antes;
        // COALESCE gives 0 when the invoice has no commission, so the cases without one read a
        // number and not a null.
        const qint64 comision = uno(
            QStringLiteral("SELECT COALESCE(MAX(idcomision), 0) FROM comisiones WHERE idfactura = :v"), r.g.idFactura);
        const QString factura = QString::number(r.g.idFactura), num = QString::number(r.g.numero),
                      mov = QString::number(r.g.numMovimiento);
        const QString registro = QString::number(
            uno(QStringLiteral("SELECT idfacturaregistro FROM facturas WHERE idfactura = :v"), r.g.idFactura));
        // Only what must differ between two saves is named here. `iddocumento` has two names
        // because a ledger line can point to the invoice or to its commission. Columns left out,
        // such as numcomision, idcuentacontable or importe, are compared as they are, so adding a
        // name here loosens the test.
        const Nombres como{
            {QStringLiteral("nummovimiento"), {{mov, QStringLiteral("<movimiento>")}}},
            {QStringLiteral("iddocumento"),
             {{factura, QStringLiteral("<factura>")}, {QString::number(comision), QStringLiteral("<comision>")}}},
            {QStringLiteral("iddocumentoref"), {{factura, QStringLiteral("<factura>")}}},
            {QStringLiteral("idfactura"), {{factura, QStringLiteral("<factura>")}}},
            {QStringLiteral("idfacturaregistro"), {{registro, QStringLiteral("<registro>")}}},
            {QStringLiteral("numpoliza"), {{num, QStringLiteral("<numero>")}}},
            {QStringLiteral("descripcion"), {{num, QStringLiteral("<numero>")}}},
            {QStringLiteral("numdocumento"), {{num, QStringLiteral("<numero>")}}}};
        // Ordering by idcontabilidad makes the order of the ledger lines part of the comparison,
        // not just their contents.
        r.lineas = renglones(firm(),
                             QStringLiteral("SELECT nummovimiento, tipomovimiento, idcuentacontable, importe, "
                                            "iddocumento, documento, iddocumentoref, documentoref, tipopoliza, "
                                            "numpoliza, ejercicio, mes, idrfc, descripcion, porciva, esexenta, "
                                            "numdocumento, numdocumentoref, tipocambio, usuario FROM "
                                            "contabilidad WHERE nummovimiento = :v ORDER BY idcontabilidad"),
                             r.g.numMovimiento, como);
        // The record's own idcomision is used for ordering but not selected, as it differs from
        // one save to the next.
        r.comisiones = renglones(firm(),
                                 QStringLiteral("SELECT idempresa, idsucursal, idvendedor, idfactura, "
                                                "idfacturaregistro, idficha, numcomision, tipocomision, "
                                                "porcentajecomision, importecobrado, subtotal, porciva, iva, "
                                                "retiva, retisr, totalcomision, idmoneda, idrfc, "
                                                "idcuentacontable, nummovimiento, usuario FROM comisiones WHERE "
                                                "idfactura = :v ORDER BY idcomision"),
                                 r.g.idFactura, como);
        return r;
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nombre);
        // The declarators run left to right, so the booked save always comes first and takes the
        // lower number.
        const Guardada agrupada = guarda(k, false), porLlamada = guarda(k, true);
        // These stop the test and do not just report: two failed saves would both return empty
        // lists, and the comparisons below would pass on them.
        ASSERT_GT(agrupada.g.idFactura, 0) << agrupada.g.mensaje.toStdString();
        ASSERT_GT(porLlamada.g.idFactura, 0) << porLlamada.g.mensaje.toStdString();
        EXPECT_EQ(agrupada.llamadas, 0);
        EXPECT_EQ(porLlamada.llamadas, k.llamadas);
        EXPECT_EQ(agrupada.filas, porLlamada.filas);
        EXPECT_FALSE(agrupada.lineas.isEmpty());
        EXPECT_EQ(agrupada.lineas, porLlamada.lineas);
        // The booked save made no call, yet must have as many commission records as the other save
        // makes calls: 1 with the first salesman, 0 in the other cases.
        EXPECT_EQ(agrupada.comisiones.size(), qsizetype(k.llamadas));
        EXPECT_EQ(agrupada.comisiones, porLlamada.comisiones);
    }

    // Without the commissions' account the booked save leaves the
    // commission to its call, which refuses it: nothing is written and the
    // clerk reads the call's reason, as through the call alone.
    exec(
        QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'OTRA' WHERE nomcuentafijo = "
                       "'COMISIONES SOBRE VENTAS'"));
    // The renamed account stays renamed, so this part has to follow the loop above. The booked
    // save, which made 0 calls there, is now expected to make 1, the same as the per-call save.
    for (const bool porLlamada : {false, true}) {
        SCOPED_TRACE(porLlamada ? "por llamada" : "con el asiento");
        const Guardada r = guarda(casos[0], porLlamada);
        EXPECT_EQ(r.g.idFactura, 0);
        EXPECT_EQ(r.g.mensaje, QStringLiteral("No se localizó la subcuenta de comisiones. No se guardó la comisión. "));
        EXPECT_EQ(r.filas, 0);
        EXPECT_EQ(r.llamadas, 1);
    }
}

// An entry posted with other documents' whole lines writes its own lines as
// the batch posting writes them alone, the others after them; a refused
// other line writes nothing and says the caller's sentence after the
// posting's reason.
TEST_F(Facturacion, ElAsientoConOtrasLineasLasEscribeTrasLasSuyas) {
    // The second entry below charges 116 + 5 = 121 against 116 credited, and those lines are still
    // in the ledger when the test body ends.
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const int iva16 = subcuenta("IVA POR COBRAR", "16");
    const int clientes = int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :v"), c2));
    ASSERT_GT(iva16, 0);
    ASSERT_GT(clientes, 0);
    documents::DocumentoVenta d;
    d.tipoMoneda = QStringLiteral("Pesos");
    d.fecha = QDateTime(QDate(2026, 6, 15), QTime(10, 0));
    d.totalPagar = Currency(116);
    documents::LineaDocumento l;
    l.cantidad = Currency(1);
    l.importe = l.base = Currency(100);
    l.iva = Currency(16);
    l.total = Currency(116);
    l.porcIVA = Currency(16);
    l.idCuentaVentas = idCuenta;
    l.idCuentaIVA = iva16;
    d.lineas.push_back(l);
    const documents::AsientoVenta a = documents::asientoVenta(d, {clientes, 0, 0, 0, 0, 0});
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    ASSERT_EQ(a.movimientos.size(), 3);
    // Both postings share this header and differ only in the movement number, so their own lines
    // can be compared as they stand. 9001 stands for the invoice's id; no invoice is saved in this
    // test.
    const auto poliza = [&](int movimiento) {
        return documents::PolizaVenta{1,  movimiento, 9001, QStringLiteral("Fac"),         QStringLiteral("CDO"),
                                  55, d.fecha,    1,    QStringLiteral("Factura: 55"), QStringLiteral("la factura 55")};
    };
    // nummovimiento is left out of the columns, being what differs between the two entries; that
    // is why the rows are read with no names to replace.
    const QString columnas = QStringLiteral(
        "SELECT tipomovimiento, idcuentacontable, importe, iddocumento, documento, iddocumentoref, documentoref, "
        "tipopoliza, numpoliza, fecha, ejercicio, mes, idrfc, descripcion, porciva, esexenta, numdocumento, "
        "tipocambio, idempresa, usuario FROM contabilidad WHERE nummovimiento = :v ORDER BY idcontabilidad");
    // Each entry needs a number of its own, since the rows are read back by movement: under a
    // shared one the query would return the 3 and the 4 lines together.
    const int sola = func->SiguienteNumMovimiento(), conOtras = func->SiguienteNumMovimiento();
    QString mensaje;
    ASSERT_TRUE(documents::posteaAsientoVenta(*func, poliza(sola), a, mensaje)) << mensaje.toStdString();
    // A whole line: it states its own movement, document, date and period. The movement is the one
    // the header is given, and 2026 and 6 agree with the date of 15 June 2026.
    Tfunc::MovimientoContable otra;
    otra.numMovimiento = conOtras;
    otra.tipoMovimiento = QStringLiteral("Cargo");
    otra.idCuentaContable = idCuenta;
    otra.importe = Currency(5);
    otra.idDocumento = 77;
    otra.documento = QStringLiteral("Comision");
    otra.idDocumentoRef = 9001;
    otra.documentoRef = QStringLiteral("Factura");
    otra.fecha = d.fecha;
    otra.ejercicio = 2026;
    otra.mes = 6;
    otra.descripcion = QStringLiteral("Comisión de la factura 55");
    otra.numDocumento = QStringLiteral("55");
    {
        // A cargo with nothing against it: the entry does not balance, on
        // purpose, to see where the other lines go.
        qv::procedures::DescuadreDeliberado conLineaSuelta(func->Conexion());
        ASSERT_TRUE(documents::posteaAsientoVenta(*func, poliza(conOtras), a, {otra}, QStringLiteral("Otra. "), mensaje))
            << mensaje.toStdString();
    }
    const QStringList solas = renglones(firm(), columnas, sola, {}), todas = renglones(firm(), columnas, conOtras, {});
    ASSERT_EQ(solas.size(), 3);
    ASSERT_EQ(todas.size(), 4);
    // The first three of the four rows must equal the entry posted alone, so an extra line written
    // before or among them would show here.
    EXPECT_EQ(todas.mid(0, 3), solas);
    // Descending order with LIMIT 1 reads the last line written. Its importe comes back as the
    // stored number, so the expected text is built from Currency(5).raw() and not from "5".
    EXPECT_EQ(renglones(firm(),
                        QStringLiteral("SELECT tipomovimiento, idcuentacontable, importe, iddocumento, documento, "
                                       "iddocumentoref, documentoref, descripcion, numdocumento FROM contabilidad "
                                       "WHERE nummovimiento = :v ORDER BY idcontabilidad DESC LIMIT 1"),
                        conOtras, {}),
              QStringList{QStringLiteral("Cargo|%1|%2|77|Comision|9001|Factura|Comisión de la factura 55|55")
                              .arg(idCuenta)
                              .arg(Currency(5).raw())});

    // Taken after both good postings, so only what the refused one leaves behind can change the
    // count.
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad"));
    // An account of 0 is what gets the line refused; the entry's own three lines are the ones that
    // posted well before. The equal count at the end shows that they are not kept either.
    otra.idCuentaContable = 0;
    mensaje.clear();
    EXPECT_FALSE(documents::posteaAsientoVenta(*func, poliza(func->SiguienteNumMovimiento()), a, {otra},
                                           QStringLiteral("Otra. "), mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("El parámetro pIDCuentaContable debe ser mayor a 0 (cero). Otra. "));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad")), antes);
}

}  // namespace
}  // namespace qv::test
