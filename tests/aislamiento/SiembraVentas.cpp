/*
 * Writes the sales side of the demo firm for June 2026 through the same saves the windows use, and
 * hands back ids or failures. `siembraVentas` lays the base (subaccounts, customer 950, a unit, a
 * product, five stamped invoices) and returns what went wrong as a list. The other public
 * functions write, cancel or delete one thing apiece, return the save's result and report trouble
 * with ADD_FAILURE, so they belong inside a running gtest. Several of them look up customer 950,
 * the "Lubricantes" subaccount or the "SV" invoices, so `siembraVentas` has to come first. An
 * electronic invoice is built by `facturaElectronica`, saved by `guardaElectronica` and, for the
 * five of the base, stamped by `timbra`. Everything goes through the global `func` and its
 * connection.
 */
#include "tests/aislamiento/SiembraVentas.h"

#include "tests/aislamiento/SiembraDocumentos.h"
#include "tests/freight/GuiaDePrueba.h"

#include "data/Tfunc.h"
#include "data/TfuncPrefacturas.h"
#include "documents/GuardadoFactura.h"
#include "documents/GuardadoNotaElectronica.h"
#include "documents/GuardadoPrefactura.h"
#include "freight/GuardadoCartaPorte.h"
#include "freight/LecturaLiquidacion.h"
#include "parties/GuardadoCliente.h"
#include "pickers/NumeroProducto.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "purchases/NucleoRecibo.h"
#include "sales/express/CombustibleExpress.h"
#include "sales/express/GuardadoVentaExpress.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace qv::test {
namespace {

// Reads a decimal text into a Currency. Despite the name it also serves for quantities ("45.320"
// litres), weights and exchange rates ("17.2345"), so the result is not necessarily money in
// pesos.
Currency pesos(const char *t) { return Currency::fromString(QString::fromLatin1(t)); }

// Makes a throwaway Siembra for a single read, so whatever fails here goes to no list. A query
// without rows gives 0. MIN over nothing still returns one row, holding NULL, so that case passes
// through the conversion and not through the end-of-rows branch; callers test for 0 or below.
qint64 uno(const QString &sql) { return Siembra(func->Conexion()).uno(sql); }

// The sales subaccount "Flete" and the first IVA subaccount of company 1, and
// its first product: what the invoices' lines post to and name.
int cuentaFlete() {
    // Matches the fixed name, not the display name, and filters by company but not by branch; with
    // several matches the lowest id wins.
    return int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE "
                                  "idempresa = 1 AND nomcuentafijo = 'Flete'")));
}
int cuentaIVA() {
    // Majors can also have a fixed name that starts with IVA, such as "IVA POR RECUPERAR";
    // esctamayor = 0 keeps them out, so that lines post to a subaccount.
    return int(uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" WHERE "
                                  "idempresa = 1 AND esctamayor = 0 AND nomcuentafijo LIKE 'IVA%'")));
}
// Company 1's customer 950, billed in dollars.
int clienteDolares() {
    // Gives 0 until `siembraVentas` has saved the customer.
    return int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 950")));
}
int productoUno() { return int(uno(QStringLiteral("SELECT MIN(idproducto) FROM productos WHERE idempresa = 1"))); }

// A line of the electronic invoice: quantity by price, its IVA at 16 %.
struct LineaVenta {
    // All figures are texts already rounded to what the document shows, for example 2.500 x
    // 1234.56 = 3086.40, IVA 493.82, total 3580.22. Nothing here recomputes them: a changed price
    // or quantity needs its importe, iva and total changed by hand, and the header's sums with
    // them.
    const char *descripcion, *cantidad, *precio, *importe, *iva, *total;
};

// An electronic invoice of company 1's customer 2 of 15 June 2026 in the
// series, numbered as the window shows it (the next of the series), as the
// window hands it to the save: the header's sums, each line on the firm's
// first product, the freight subaccount and the IVA subaccount; in dollars
// at that rate with the customer's dollar and fluctuation subaccounts (found
// or made by the window's save), in pesos with its own account.
documents::FacturaElectronica facturaElectronica(const QString &serie, const char *tipoCambio,
                                                 const std::vector<LineaVenta> &lineas, const char *subtotal,
                                                 const char *iva, const char *total, const char *letra) {
    // A null `tipoCambio` means pesos and customer 2; a text means dollars at that rate and
    // customer 950. The sums of the header come in as arguments and are not added up from
    // `lineas`, so the caller must keep both in step.
    db::Connection &c = func->Conexion();
    documents::FacturaElectronica e;
    Tfunc::FacturaMaestro &m = e.maestro;
    // `m` is a reference, so this fills `e.maestro` in place. Header fields not assigned below
    // keep the values that `guiaDePrueba` gives them, which is why this copy must come before the
    // other assignments.
    m = guiaDePrueba(c).maestro;
    m.idCliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
    m.idRFC = int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idcliente = %1").arg(m.idCliente)));
    m.idMoneda = m.idMonedaPago = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    m.tipoFactura = QStringLiteral("Cliente");
    m.esElectronica = true;
    m.serie = serie;
    m.folioInicial = 1;
    // The number is read when the invoice is built, not when it is saved. Two invoices of one
    // series built before either is saved would be shown the same number, so the loops in
    // `siembraVentas` build and save them one at a time.
    m.numFactura = db::Numbering::shown(c, QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                        documents::ambitoFacturaCliente(1, serie, true));
    m.fechaFactura = QDateTime(QDate(2026, 6, 15), QTime(10, 30));
    m.formaPago = QStringLiteral("Transferencia");
    m.clasificacionFac = QStringLiteral("Servicios");
    m.importe = m.subtotal = pesos(subtotal);
    // A percentage in whole points: 16, not 0.16.
    m.porcIVA = Currency(16);
    m.iva = pesos(iva);
    // There are no withholdings on these invoices, so the amount before them and the amount to pay
    // are the same.
    m.subtotalAntRet = m.totalPagar = pesos(total);
    m.totalPagarLetra = QString::fromUtf8(letra);
    const bool dolares = tipoCambio != nullptr;
    // Replaces the customer 2 set above. The RFC belongs to the customer, so it has to be read
    // again together with the id; changing one alone would bill customer 950 under the RFC of
    // customer 2.
    if (dolares) {
        m.idCliente = clienteDolares();
        m.idRFC = int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idcliente = %1").arg(m.idCliente)));
        m.idMoneda = m.idMonedaPago =
            int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'")));
        m.tipoCambio = Rate::fromString(QString::fromLatin1(tipoCambio));
        // `guardaElectronica` chooses the dollar accounts by comparing this exact text, accent
        // included. In pesos the field keeps its default and the other branch is taken.
        e.tipoMoneda = QStringLiteral("Dólares");
    }
    int fila = 0;
    for (const LineaVenta &l : lineas) {
        Tfunc::FacturaDetalle d;
        d.descripcion = QString::fromUtf8(l.descripcion);
        d.idProducto = productoUno();
        d.idCuentaContable = cuentaFlete();
        d.idCuentaIVA = cuentaIVA();
        d.cantidad = pesos(l.cantidad);
        // Prices carry up to four decimals, as in 2715.1262, and are read as a Rate, whereas the
        // quantity and the amounts are Currency.
        d.precioUnitario = Rate::fromString(QString::fromLatin1(l.precio));
        d.importe = d.subtotal = pesos(l.importe);
        d.porcentajeIVA = Currency(16);
        d.iva = pesos(l.iva);
        d.subtotalAntRet = d.totalPagar = pesos(l.total);
        // Rows are numbered from 1 in the order of `lineas`, because the counter goes up before it
        // is stored.
        e.lineas.push_back({++fila, false, QString(), d});
    }
    e.numCtaPago = QStringLiteral("4567");
    return e;
}

// The window's save: the customer's accounts in the document's currency
// found (or made, in dollars) inside it, then the invoice's one unit.
int guardaElectronica(documents::FacturaElectronica &e) {
    // A customer lookup without a match gave 0. Stopping here comes before the transaction opens,
    // and the returned 0 makes `revisa` note the failure as well in `siembraVentas`.
    if (e.maestro.idCliente <= 0) {
        ADD_FAILURE() << "sin el cliente 2 de la empresa 1";
        return 0;
    }
    // The dollar subaccounts that may be created below and the invoice share this transaction. The
    // early returns leave without reaching the commit, which runs only after `guardaFactura` has
    // given an id, so accounts opened for an invoice that failed are not committed by this
    // function.
    db::Transaction t(func->Conexion());
    if (e.tipoMoneda == QStringLiteral("Dólares")) {
        // Both subaccounts hang on `e.maestro.idCliente` as it stands now, not on the customer
        // chosen when the invoice was built. A caller that swaps the customer, as the "SP" loop
        // does, must do it before this call.
        e.cuentas.idCuentaCliente = func->BuscaOAltaCuentaDolares(QStringLiteral("Cliente"), e.maestro.idCliente);
        e.cuentas.idCuentaFluctuacion =
            func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), e.maestro.idCliente);
        if (e.cuentas.idCuentaCliente <= 0 || e.cuentas.idCuentaFluctuacion <= 0) {
            ADD_FAILURE() << "cuentas en dólares del cliente: " << e.cuentas.idCuentaCliente << " / "
                          << e.cuentas.idCuentaFluctuacion << " " << func->MensajeError.toStdString();
            return 0;
        }
    } else {
        // In pesos the customer's own account is enough, and the fluctuation account keeps its
        // default.
        e.cuentas.idCuentaCliente = int(
            uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = %1").arg(e.maestro.idCliente)));
    }
    const documents::FacturaGuardada g = documents::guardaFactura(e);
    if (g.idFactura <= 0) {
        ADD_FAILURE() << g.mensaje.toStdString() << " (cuentas del cliente " << e.cuentas.idCuentaCliente << ", "
                      << e.cuentas.idCuentaFluctuacion << ")";
        return 0;
    }
    t.commit();
    return g.idFactura;
}

// The provider's answer as the stamping road records it on invoice `id`:
// the stamp row of that moment, then the invoice's UUID; each step noted
// among the failures as the stamp or the UUID of `que`.
void timbra(Siembra &s, int id, const QString &uuid, const QString &momento, const char *que) {
    // The joined text lives in a temporary QByteArray that lasts until the whole call expression
    // ends, so the pointer stays valid while `revisa` uses it. Keeping that pointer in a variable
    // for a later statement would leave it dangling.
    s.revisa(QByteArray("timbre de la ").append(que).constData(),
             func->AltaFacturaTimbrado(id, 0, 0, QStringLiteral("4.0"), uuid, momento, QStringLiteral("sello"),
                                       QStringLiteral("00001000000509846663"), QStringLiteral("selloSAT")));
    // Runs even when the stamp row above failed, since `revisa` notes a bad result and does not
    // stop; a single invoice can therefore add two entries to the failures.
    s.revisa(QByteArray("UUID de la ").append(que).constData(), func->ActualizarFac(id, uuid));
}

// Sown invoice `n` (1, 2 or 3) of series "SV" of company 1 branch 1, found
// as the cancellation windows list it: by the company, branch and folio.
int facturaSembrada(int n) {
    // The match rests on the text "siembra n" that `siembraVentas` puts in observaciones, so the
    // test does not depend on which number the invoice was given. Changing that text in one place
    // breaks the other. Callers that get 0 return 0 without a failure of their own.
    return int(uno(QStringLiteral("SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1 AND idsucursal = 1 AND "
                                  "tipofactura = 'Cliente' AND serie = 'SV' AND observaciones = 'siembra %1'")
                       .arg(n)));
}

// The express register's month of June 2026 of company 1 branch 1 as its
// windows hand it to the save: in pesos, the withholdings' subaccounts of
// "ANTICIPOS DE IMPUESTOS".
sales::MesVentaExpress mesExpress() {
    // Holds what the ordinary and the fuel sales have in common. `guardaExpress` adds the id of
    // the dollar currency and `siembraVentasCombustible` the classification.
    sales::MesVentaExpress m;
    m.idEmpresa = m.idSucursal = 1;
    m.ejercicio = 2026;
    m.mes = 6;
    m.serie = QStringLiteral("EX");
    m.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    const int anticipos = func->IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS"));
    // Looked up beneath the major and by fixed name, so the major's id has to be known first.
    m.idCtaAnticiposIVA = func->IDSubCuentaPorNomFijo(anticipos, QStringLiteral("Anticipos IVA"));
    m.idCtaAnticiposISR = func->IDSubCuentaPorNomFijo(anticipos, QStringLiteral("Anticipos ISR"));
    m.usuario = QStringLiteral("prueba");
    return m;
}

// A row of the register for customer 2 on the freight income with its IVA
// at 16 %.
sales::FilaVentaExpress filaExpress(qint64 numero, int dia) {
    // Amounts are left for the caller to fill. The row carries just the day; year and month come
    // from `mesExpress`, so day 22 means 22 June 2026.
    sales::FilaVentaExpress f;
    f.numFactura = numero;
    // The number travels both as an integer and as text, and the two must agree.
    f.numFacturaTexto = QString::number(numero);
    f.dia = dia;
    // The customer's number, id and RFC describe one customer in three fields; a caller that wants
    // another customer has to replace the three together, as `siembraVentasExpressDolares` does.
    f.numCliente = 2;
    f.idCliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
    f.idRFC = int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idcliente = %1").arg(f.idCliente)));
    f.idCuentaIngreso = cuentaFlete();
    f.nomIngreso = QStringLiteral("Flete");
    f.idCtaIVA = cuentaIVA();
    f.tieneIVA = QStringLiteral("Sí");
    f.porcIVA = Currency(16);
    return f;
}

// Takes the row by reference because the saved id is read back from `f.idFactura`; `Guarda` itself
// only tells success from failure.
int guardaExpress(sales::FilaVentaExpress &f) {
    sales::MesVentaExpress m = mesExpress();
    m.idMonedaDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    sales::GuardadoVentaExpress g(m);
    // An empty text means the row passed the check. This inner `m` is the message and hides the
    // month of the same name within the if; `g` was already built from the month.
    if (const QString m = g.Revisa(f, 1); !m.isEmpty()) {
        ADD_FAILURE() << m.toStdString();
        return 0;
    }
    if (!g.Guarda(f)) ADD_FAILURE() << g.Mensaje.toStdString();
    return f.idFactura;
}

}  // namespace

// Needs customer 950, hence `siembraVentas` beforehand. The numbers 7001, 7002 and 7003 are fixed,
// one for each of the three express sales, so they do not collide with one another.
int siembraVentasExpressDolares() {
    // 1,875.50 dollars at 17.2345 with 16 % IVA: 300.08; 2,175.58; customer
    // 950, billed in dollars.
    sales::FilaVentaExpress f = filaExpress(7001, 22);
    f.numCliente = 950;
    f.idCliente = clienteDolares();
    f.idRFC = int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idcliente = %1").arg(f.idCliente)));
    f.tipoMoneda = QStringLiteral("Dólares");
    // The rate travels beside the amounts, which stay in dollars; nothing is converted here.
    f.tipoCambio = pesos("17.2345");
    f.subtotal = pesos("1875.50");
    f.iva = pesos("300.08");
    f.total = pesos("2175.58");
    return guardaExpress(f);
}

int siembraVentasExpressCFDI() {
    // A stamped sale of 845.30 with 16 % IVA: 135.248, 135.25; 980.55.
    sales::FilaVentaExpress f = filaExpress(7002, 23);
    f.serie = QStringLiteral("EX");
    // On this road the UUID goes in with the row itself; `timbra` is not called for it.
    f.uuid = QStringLiteral("7B2D8F31-4C5E-4F70-9BAC-1D2E3F4A5B6C");
    f.subtotal = pesos("845.30");
    f.iva = pesos("135.25");
    f.total = pesos("980.55");
    return guardaExpress(f);
}

// Fuel sales have a header with a list of lines and their own save, so neither `filaExpress` nor
// `guardaExpress` takes part.
int siembraVentasCombustible() {
    sales::MesVentaExpress m = mesExpress();
    m.clasificacion = QStringLiteral("Bienes");
    sales::FacturaCombustible f;
    f.numFactura = 7003;
    f.dia = 24;
    f.idCliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
    f.idRFC = int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idcliente = %1").arg(f.idCliente)));
    // 45.320 litres of lubricants at 24.50, no IEPS: 1,110.34; IVA 16 %
    // 177.6544, 177.65; 1,287.99.
    sales::LineaCombustible l;
    // This subaccount is opened by `siembraVentas`, which also gives it the fixed name the lookup
    // goes by.
    l.idCuentaIngreso = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("VENTAS")),
                                                    QStringLiteral("Lubricantes"));
    l.nomIngreso = l.nomFijo = QStringLiteral("Lubricantes");
    l.idCtaIVA = cuentaIVA();
    l.porcIVA = Currency(16);
    l.precioConIEPS = pesos("24.50");
    l.cantidad = pesos("45.320");
    // Unlike in the other sales, the amounts are worked out by the program from price and
    // quantity, with nothing entered for IEPS.
    l.importes = sales::importesLineaCombustible(l.precioConIEPS, l.cantidad, Currency(), l.porcIVA, Rate(), Currency());
    // Compares the computed total with the one figured by hand above: 1,110.34 + 177.65 =
    // 1,287.99. A difference is reported, but the sale is still saved.
    if (l.importes.total != pesos("1287.99")) ADD_FAILURE() << l.importes.total.toString().toStdString();
    f.lineas << l;
    sales::GuardadoVentaExpress g(m);
    if (!g.GuardaCombustible(f)) ADD_FAILURE() << g.Mensaje.toStdString();
    return f.idFactura;
}

// A step that fails is noted and the rest go on, so one call can return several failures. The
// subaccounts and the unit are written only when they are not there yet; the customer, the product
// and the five invoices have no such test, so a second call would attempt them again.
QStringList siembraVentas() {
    db::Connection &c = func->Conexion();
    Siembra s(c);
    // What the printed invoice window posts a dollar invoice's fluctuation
    // to: "Fluctuacion Cambiaria" under "CLIENTES DOLARES".
    const int clientesDolares = func->IDCuentaPorNomFijo(QStringLiteral("CLIENTES DOLARES"));
    if (func->IDSubCuentaPorNomFijo(clientesDolares, QStringLiteral("Fluctuacion Cambiaria")) <= 0) {
        const int id = s.revisa("subcuenta de fluctuación",
                                func->AltaSubCtas(clientesDolares, 0, QStringLiteral("Fluctuacion Cambiaria"), false,
                                                  false, false, false));
        // `AltaSubCtas` is given a name but no fixed name, and the lookups go by the fixed one.
        // Without this second step the test above would not find the subaccount next time, and
        // neither would `siembraVentasFacturacion`, which asks for it by that name.
        db::Query q(c, QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'Fluctuacion "
                                      "Cambiaria' WHERE idcuentacontable = :c"));
        q.bind(QStringLiteral("c"), id);
        q.exec();
    }
    // A customer of company 1 billed in dollars, number 950, through the
    // customer window's save.
    Tfunc::Cliente k;
    k.idEmpresa = 1;
    k.numCliente = 950;
    k.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    k.nomCliente = QStringLiteral("IMPORTADORA DEL NORTE SA DE CV");
    k.rfc = QStringLiteral("INO0205147K2");
    k.esMatriz = true;
    k.domicilio = QStringLiteral("Av. Constitución");
    k.numExterior = QStringLiteral("880");
    k.colonia = QStringLiteral("Centro");
    k.codigoPostal = 64000;
    k.localidad = QStringLiteral("Monterrey");
    k.estado = QStringLiteral("Nuevo León");
    k.pais = QStringLiteral("México");
    k.tipoPersona = QStringLiteral("Moral");
    k.tipoCliente = QStringLiteral("Cliente");
    // Days of credit, not an amount, although the field is a Currency.
    k.diasCondPago = Currency(30);
    k.fechaRegistro = QDateTime(QDate(2026, 6, 1), QTime(9, 0));
    GuardadoCliente gc(*func, c);
    // `revisa` would quote `func->MensajeError`; this save keeps its explanation in `gc.Mensaje`,
    // so the failure is written to the list by hand.
    if (const int id = gc.Alta(k); id <= 0) s.fallas << QStringLiteral("cliente en dólares: ") + gc.Mensaje;
    // The SAT's unit "H87" (Pieza), where the firm's copy of the SAT's units
    // catalogue has not been loaded.
    if (s.uno(QStringLiteral("SELECT COUNT(*) FROM \"cat claveunidad\" WHERE claveunidad = 'H87'")) == 0) {
        // `siembraVentasPrefactura` looks this unit up for its line, and would get 0 as the unit's
        // id without the row.
        db::Query q(c, QStringLiteral("INSERT INTO \"cat claveunidad\" (claveunidad, nomunidad, descripcion) VALUES "
                                      "('H87', 'Pieza', 'Pieza')"));
        q.exec();
    }
    // The fuel station's lubricants: a bought good of that name and an
    // income subaccount "Lubricantes" under "VENTAS" its lines post to.
    const int ventas = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    if (func->IDSubCuentaPorNomFijo(ventas, QStringLiteral("Lubricantes")) <= 0) {
        const int id = s.revisa("subcuenta de lubricantes",
                                func->AltaSubCtas(ventas, 0, QStringLiteral("Lubricantes"), false, false, false, false));
        // The fixed name is again set apart from the creation; `siembraVentasCombustible` finds
        // its income account by it.
        db::Query q(c, QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'Lubricantes' "
                                      "WHERE idcuentacontable = :c"));
        q.bind(QStringLiteral("c"), id);
        q.exec();
    }
    {
        const sales::CatalogoProducto catalogo{QStringLiteral("Bienes"), QStringLiteral("Proveedor"), 0, 0, false};
        // Taking the product number and saving the product belong together. The commit comes only
        // with a positive result, so a number taken for a product that could not be saved is not
        // committed here.
        db::Transaction t(c);
        const qint64 propuesto = catalogo.propuesto(c);
        // The proposed number is passed for both arguments, so the product takes the proposal
        // unchanged.
        Tfunc::Producto p = catalogo.producto(int(catalogo.toma(c, propuesto, propuesto)), QStringLiteral("Lubricantes"),
                                              QDateTime(QDate(2026, 6, 1), QTime()));
        p.nomProducto = QStringLiteral("Lubricantes");
        p.uniMedProducto = QStringLiteral("Litro");
        if (s.revisa("producto de lubricantes", sales::altaProductoConPrecio(p, {pesos("95.00"), {}, {}, 0}, false, 0, 0)) >
            0)
            t.commit();
    }
    // Each invoice one line of 2.500 hours of consultancy at 1,234.56:
    // 2.500 x 1,234.56 = 3,086.40; IVA 16 % 493.824, 493.82; 3,580.22.
    for (int n = 1; n <= 3; ++n) {
        documents::FacturaElectronica e = facturaElectronica(
            QStringLiteral("SV"), nullptr,
            {{"Consultoría en procesos", "2.500", "1234.56", "3086.40", "493.82", "3580.22"}}, "3086.40", "493.82",
            "3580.22", "TRES MIL QUINIENTOS OCHENTA PESOS 22/100 M.N.");
        // Must be set before the save: it is the mark by which `facturaSembrada` later finds
        // invoice 1, 2 or 3.
        e.maestro.observaciones = QStringLiteral("siembra %1").arg(n);
        const int id = s.revisa("factura sembrada", guardaElectronica(e));
        // Without an id there is nothing to stamp; the remaining invoices are still tried.
        if (id <= 0) continue;
        // The loop number becomes the last digit of the UUID, so invoice 1 ends in 001, the value
        // `siembraVentasCancelacionSAT` repeats literally. The last group has room for one digit:
        // a tenth invoice would make it 13 characters long instead of 12.
        timbra(s, id, QStringLiteral("5A1C7E20-3B4D-4E6F-8A9B-00000000000%1").arg(n),
               QStringLiteral("2026-06-15T10:31:0%1").arg(n), "factura sembrada");
    }
    // The invoices the payment receipts pay, stamped the same way, PPD, of
    // customer 2 in series "SP":
    //   SP1 in pesos: 3.250 h x 2,715.1262 = 8,824.16015, 8,824.16; IVA 16 %
    //     1,411.8656, 1,411.87; 8,824.16 + 1,411.87 = 10,236.03;
    //   SP2 in dollars at 18.1020: 2.000 h x 452.35 = 904.70; IVA 16 %
    //     144.752, 144.75; 904.70 + 144.75 = 1,049.45 dollars.
    const int cliente2 =
        int(s.uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
    // One row per invoice to be collected. A null `tipoCambio` selects pesos in
    // `facturaElectronica`. There is a single line in each invoice, so the header's subtotal, iva
    // and total repeat those of the line.
    const struct {
        const char *tipoCambio;
        LineaVenta linea;
        const char *subtotal, *iva, *total, *letra;
    } porCobrar[] = {
        {nullptr,
         {"Mantenimiento de montacargas", "3.250", "2715.1262", "8824.16", "1411.87", "10236.03"},
         "8824.16",
         "1411.87",
         "10236.03",
         "DIEZ MIL DOSCIENTOS TREINTA Y SEIS PESOS 03/100 M.N."},
        {"18.1020",
         {"Asesoría aduanal", "2.000", "452.35", "904.70", "144.75", "1049.45"},
         "904.70",
         "144.75",
         "1049.45",
         "MIL CUARENTA Y NUEVE DÓLARES 45/100 USD"},
    };
    int n = 0;
    for (const auto &f : porCobrar) {
        ++n;
        documents::FacturaElectronica e =
            facturaElectronica(QStringLiteral("SP"), f.tipoCambio, {f.linea}, f.subtotal, f.iva, f.total, f.letra);
        // For the dollar invoice `facturaElectronica` chose customer 950; both are put back on
        // customer 2, with its RFC, before the save. `guardaElectronica` then finds or opens the
        // dollar and fluctuation subaccounts of customer 2.
        e.maestro.idCliente = cliente2;
        e.maestro.idRFC = int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idcliente = %1").arg(cliente2)));
        e.maestro.observaciones = QStringLiteral("por cobrar %1").arg(n);
        const int id = s.revisa("factura por cobrar", guardaElectronica(e));
        if (id <= 0) continue;
        // The UUIDs end in 201 and 202, apart from the 001 to 003 of the "SV" invoices.
        timbra(s, id, QStringLiteral("5A1C7E20-3B4D-4E6F-8A9B-00000000020%1").arg(n),
               QStringLiteral("2026-06-15T10:41:0%1").arg(n), "factura por cobrar");
    }
    return s.fallas;
}

// Goes through the same build and save as the sown invoices, but for customer 950, with two lines
// and without a stamp. It shares the series "SV", so its number depends on what was saved in it
// before. The header's sums are those of the rounded lines: 1,432.10 + 43.20 = 1,475.30.
int siembraVentasFacturaElectronica() {
    // Two lines in dollars at 17.2345:
    //   7.250 h x 1,234.5678 = 8,950.61655, 8,950.62; IVA 16 % 1,432.0992,
    //     1,432.10; 10,382.72;
    //   3.125 pzas x 86.40 = 270.00; IVA 43.20; 313.20;
    // 9,220.62 + 1,475.30 of IVA = 10,695.92 dollars.
    documents::FacturaElectronica e = facturaElectronica(
        QStringLiteral("SV"), "17.2345",
        {{"Asesoría en importación", "7.250", "1234.5678", "8950.62", "1432.10", "10382.72"},
         {"Etiquetas de embarque", "3.125", "86.40", "270.00", "43.20", "313.20"}},
        "9220.62", "1475.30", "10695.92", "DIEZ MIL SEISCIENTOS NOVENTA Y CINCO DÓLARES 92/100 USD");
    return guardaElectronica(e);
}

// Writes a dollar invoice through the overload of `guardaFactura` that takes a header and its
// lines, not a FacturaElectronica. It needs both customer 950 and the "Fluctuacion Cambiaria"
// subaccount from `siembraVentas`.
int siembraVentasFacturacion() {
    const int cliente = clienteDolares();
    if (cliente <= 0) {
        ADD_FAILURE() << "sin el cliente 950 de la empresa 1";
        return 0;
    }
    documents::CabeceraFacturacion c;
    c.serie = QStringLiteral("FV");
    c.numero = documents::numeroPropuestoFacturacion(c.serie, 1);
    c.folios.folioInicial = 1;
    c.folios.folioFinal = 9999;
    c.idCliente = cliente;
    // Here the header takes the customer's own account along with the "CLIENTES DOLARES" major and
    // its fluctuation subaccount, whereas `guardaElectronica` has per-customer dollar accounts
    // found or created.
    c.idCtaCliente = int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = %1").arg(cliente)));
    c.idRFC = int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idcliente = %1").arg(cliente)));
    c.idMoneda = int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'")));
    c.tipoMoneda = QStringLiteral("Dólares");
    c.tipoCambio = pesos("17.2345");
    c.idTipoFactura = 1;
    c.idCtaClientesDolares = func->IDCuentaPorNomFijo(QStringLiteral("CLIENTES DOLARES"));
    c.idCtaFluctuacion = func->IDSubCuentaPorNomFijo(c.idCtaClientesDolares, QStringLiteral("Fluctuacion Cambiaria"));
    c.tipoPago = QStringLiteral("Crédito");
    c.totalLetra = QStringLiteral("CUATRO MIL CIENTO DIECISIETE DÓLARES 46/100 USD");
    c.lugarExp = QStringLiteral("Puebla, Puebla");
    c.fecha = QDateTime(QDate(2026, 6, 16), QTime(9, 45));
    c.datosCliente = false;
    // A services line of 3.250 h at 1,092.00: 3,549.00; IVA 16 % 567.84;
    // 4,116.84 dollars; and an exempt one of 0.62 of handling:
    // 4,116.84 + 0.62 = 4,117.46.
    documents::LineaFacturacion l;
    l.numPartida = 1;
    l.redaccion = QStringLiteral("Servicio de mantenimiento de montacargas");
    l.cantidad = pesos("3.250");
    l.precio = pesos("1092.00");
    l.importe = l.subtotal = pesos("3549.00");
    l.porcIVA = Currency(16);
    l.iva = pesos("567.84");
    l.total = pesos("4116.84");
    l.idCuentaPartida = cuentaFlete();
    l.idCuentaIVA = cuentaIVA();
    documents::LineaFacturacion k;
    k.numPartida = 2;
    k.redaccion = QStringLiteral("Maniobras");
    k.cantidad = pesos("1");
    // With no tax, and a quantity of 1, price, amount, subtotal and total are the same 0.62.
    k.precio = k.importe = k.subtotal = k.total = pesos("0.62");
    // Marks the line as exempt; its IVA rate, IVA amount and IVA account are left at their
    // defaults.
    k.exenta = true;
    k.idCuentaPartida = cuentaFlete();
    const documents::FacturacionGuardada g = documents::guardaFactura(c, {l, k});
    if (g.idFactura <= 0) ADD_FAILURE() << g.mensaje.toStdString();
    return g.idFactura;
}

int siembraVentasPrefactura() {
    documents::CabeceraPrefactura c;
    // A reference into the header, so filling `p` fills `c.datos`.
    TfuncPrefacturas::Prefactura &p = c.datos;
    p.tipoPrefactura = QStringLiteral("Prefactura");
    p.serie = QStringLiteral("PF");
    c.folioInicial = 1;
    c.numero = documents::numeroPropuestoPrefactura(p.tipoPrefactura, p.serie, c.folioInicial);
    // The proposed folio and the folio to be saved are the same text, as when the proposal is left
    // untouched.
    c.folioPropuesto = p.folio = QString::number(c.numero);
    p.idCliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
    p.fecha = QDateTime(QDate(2026, 6, 17), QTime(12, 0));
    p.fechaVenc = QDateTime(QDate(2026, 7, 17), QTime(12, 0));
    // TRIM lets a key stored with padding spaces match as well.
    p.idCatMoneda = int(uno(QStringLiteral("SELECT MIN(idcatmoneda) FROM \"cat moneda\" WHERE TRIM(cvemoneda) = 'MXN'")));
    // 12.500 h x 48.3333 = 604.16625, 604.17; IVA 16 % 96.6672, 96.67;
    // 700.84.
    p.subtotal = pesos("604.17");
    // The tax is taken on the rounded subtotal, 604.17 x 0.16, and the total adds the two rounded
    // figures: 604.17 + 96.67 = 700.84.
    p.iva = pesos("96.67");
    p.totalPagar = pesos("700.84");
    p.totalPagarLetra = QStringLiteral("SETECIENTOS PESOS 84/100 M.N.");
    p.lugarExp = QStringLiteral("72000");
    documents::LineaPrefactura l;
    l.fila = 1;
    TfuncPrefacturas::PrefacturaDetalle &d = l.detalle;
    d.idProducto = productoUno();
    d.idCuentaContable = cuentaFlete();
    d.descripcion = QStringLiteral("Asesoría técnica en recubrimientos");
    // The line carries its product's SAT key and the piece (H87), as the
    // window's line of a catalogue product does.
    d.idCatProdServ =
        int(uno(QStringLiteral("SELECT idcatalogoprodserv FROM productos WHERE idproducto = %1").arg(d.idProducto)));
    // Gives 0 where the units catalogue has no H87; `siembraVentas` inserts it when it is not
    // there.
    d.idCatClaveUnidad =
        int(uno(QStringLiteral("SELECT MIN(idcatclaveunidad) FROM \"cat claveunidad\" WHERE claveunidad = 'H87'")));
    d.cantidad = pesos("12.500");
    d.precioUnitario = pesos("48.3333");
    d.importe = d.subtotal = pesos("604.17");
    d.porcentajeIVA = Currency(16);
    d.iva = pesos("96.67");
    d.subtotalAntRet = d.totalPagar = pesos("700.84");
    const documents::PrefacturaGuardada r = documents::guardaPrefactura(c, {l});
    if (r.idPrefactura <= 0) ADD_FAILURE() << r.mensaje.toStdString();
    return r.idPrefactura;
}

// Saves a receipt for customer 2 in either of its two forms; `conConceptos` is handed on to the
// capture and also decides whether credit days are given.
int siembraVentasRecibo(bool conConceptos) {
    DatosContraparte d;
    const int pesosId = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    // Fills `d` with the customer's data in pesos, from which the receipt takes its counterpart,
    // so nothing can be captured when the search fails.
    if (!NucleoRecibo::BuscaContraparte(QStringLiteral("CLIENTES"), 0, pesosId, 2, d)) {
        ADD_FAILURE() << "sin el cliente 2 de la empresa 1 en pesos";
        return 0;
    }
    CapturaRecibo c;
    c.conConceptos = conConceptos;
    // The number is the proposed one, and the flag after it says so; the two go together.
    c.numRecibo = NucleoRecibo::NumeroPropuesto();
    c.numeroPropuesto = true;
    c.fecha = QDate(2026, 6, 18);
    c.tipoPago = QStringLiteral("Contado");
    c.tipoRecibo = QStringLiteral("CLIENTES");
    c.contraparte = d.contraparte;
    // Only the form with concepts gets 15 days here; the other keeps the default.
    if (conConceptos) c.diasCondPago = Currency(15);
    // 4.750 m x 312.40 = 1,483.90.
    LineaRecibo l = NucleoRecibo::Linea(pesos("4.750"), pesos("312.40"));
    l.texto = QStringLiteral("Instalación de malla ciclónica");
    l.idProducto = productoUno();
    l.codigo = QStringLiteral("1");
    c.lineas = {l};
    NucleoRecibo n;
    NucleoRecibo::Campo foco = NucleoRecibo::Campo::Ninguno;
    // An empty text means the capture was accepted. `foco` is needed for the call, but its value
    // is not used afterwards.
    if (const QString aviso = n.Revisa(c, foco); !aviso.isEmpty()) {
        ADD_FAILURE() << aviso.toStdString();
        return 0;
    }
    const int id = n.Guarda(c);
    if (id <= 0) ADD_FAILURE() << n.Mensaje.toStdString();
    return id;
}

int siembraVentasLiquidacionCamion() {
    // The window's unit and what it reads on opening: the carburation
    // meter's sales subaccount and the LP gas product, the unit's next
    // settlement (the sown one is number 1) from its last final reading.
    freight::LiquidacionNueva l;
    l.tipoUnidad = QStringLiteral("Carburación");
    l.idCamion = int(uno(QStringLiteral("SELECT MIN(idcamion) FROM camiones WHERE idempresa = 1 AND idsucursal = 1")));
    l.idVendedor =
        int(uno(QStringLiteral("SELECT MIN(idvendedor) FROM vendedores WHERE idempresa = 1 AND idsucursal = 1")));
    // Number 2 and the initial reading below continue settlement 1 of `siembraOtrosDocumentos`,
    // which leaves the same truck, also chosen by lowest id, at 10,730.500. The values are written
    // out and not read back, so a change to that settlement has to be repeated here.
    l.numLiquidacion = 2;
    const int ventas = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("VENTAS")),
                                                   QStringLiteral("Carburación"));
    // A chart without a "Carburación" subaccount under "VENTAS" falls back on the freight income,
    // and likewise the product below falls back on the company's first one, so the settlement
    // still has something to post to.
    l.idCuentaVentas = ventas > 0 ? ventas : cuentaFlete();
    const int gas =
        func->IDProductoPorNombre(QStringLiteral("Bienes"), QStringLiteral("Proveedor"), QStringLiteral("Gas Licuado"), 0);
    l.idProducto = gas > 0 ? gas : productoUno();
    // From 10,730.500 to 11,215.275: 484.775 litres.
    l.lecturaInicial = pesos("10730.500");
    // The litres sold are the difference of the two readings; they are not passed on separately.
    l.lecturaFinal = pesos("11215.275");
    l.fecha = QDate(2026, 6, 19);
    const int r = freight::guardaLiquidacion(l);
    if (r <= 0) ADD_FAILURE() << func->MensajeError.toStdString();
    return r;
}

// Registers a range of 5,000 folios, 1 to 5000, valid for two years from 15 June 2026. No other
// document written here uses the series "FX".
int siembraVentasFoliosEmpresa() {
    Tfunc::FolioEmpresa f;
    f.idEmpresa = 1;
    f.tipoComprobante = QStringLiteral("Electrónica");
    f.nomComprobante = QStringLiteral("Factura");
    f.serie = QStringLiteral("FX");
    f.folioInicial = 1;
    f.folioFinal = 5000;
    f.fecha = QDateTime(QDate(2026, 6, 15), QTime());
    f.fechaInicio = QDateTime(QDate(2026, 6, 15), QTime());
    f.fechaFinal = QDateTime(QDate(2028, 6, 15), QTime());
    f.version = QStringLiteral("4.0");
    const int r = func->AltaEmpresasFolios(f);
    if (r <= 0) ADD_FAILURE() << func->MensajeError.toStdString();
    return r;
}

int siembraVentasUnidadesEmpresa() {
    // The company's units replaced by the two ticked, in one unit.
    db::Transaction t(func->Conexion());
    // The old units go first and the new ones follow in the same transaction. Without it, a
    // failure at the second unit would leave the company with its list half replaced.
    if (func->EliminarUniMedEmp() <= 0) {
        ADD_FAILURE() << func->MensajeError.toStdString();
        return 0;
    }
    // The names are read as Latin-1, which suits these two because they are plain ASCII; an
    // accented name would need fromUtf8, as elsewhere.
    for (const char *u : {"Pieza", "Kilogramo"})
        if (func->AltaUnidadesMedEmp(QString::fromLatin1(u)) <= 0) {
            ADD_FAILURE() << func->MensajeError.toStdString();
            return 0;
        }
    t.commit();
    // A plain sign of success, not the id of a row.
    return 1;
}

// Credits sown invoice 1, so `siembraVentas` has to have saved it; when it is not found the
// function returns 0 and writes nothing.
int siembraVentasNotaCredito() {
    const int idFactura = facturaSembrada(1);
    if (idFactura <= 0) return 0;
    // The customer comes from the invoice itself, so that the note and the invoice it credits
    // cannot name different ones.
    const int cliente =
        int(uno(QStringLiteral("SELECT idcliente FROM facturas WHERE idfactura = %1").arg(idFactura)));
    documents::NotaElectronica e;
    Tfunc::Nota &n = e.nota;
    n.idEmpresa = n.idSucursal = 1;
    n.idCliente = cliente;
    n.tipoNota = QStringLiteral("Crédito");
    n.tipoFactura = QStringLiteral("Cliente");
    n.serie = QStringLiteral("NC");
    // The next number is the last one used in the series plus one, worked out here and not by
    // `Numbering::shown`.
    n.numNota = func->UltimoNumNotaSerie(true, n.serie, n.tipoNota, n.tipoFactura) + 1;
    n.fecha = QDateTime(QDate(2026, 6, 25), QTime(13, 0));
    n.idMoneda = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    n.version = QStringLiteral("4.0");
    n.esElectronica = true;
    n.tieneCFDIRel = true;
    // A discount of 300.00 with its 16 % IVA, 48.00: 348.00 of the invoice's
    // 3,580.22, which then owes 3,580.22 - 348.00 = 3,232.22.
    n.totalFacturas = pesos("3580.22");
    n.subtotal = pesos("300.00");
    n.iva = pesos("48.00");
    n.totalPagar = pesos("348.00");
    n.totalPagarLetra = QStringLiteral("TRESCIENTOS CUARENTA Y OCHO PESOS 00/100 M.N.");
    e.ejercicio = 2026;
    e.mes = 6;
    e.idTipoPoliza = func->IDTipoPolizaPorTipo(QStringLiteral("Dev. S/Ventas"));
    e.idCuentaCliente =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = %1").arg(cliente)));
    e.idSubCuentaIVA = cuentaIVA();
    e.idRFC = int(uno(QStringLiteral("SELECT idrfc FROM clientes WHERE idcliente = %1").arg(cliente)));
    // The RFC is needed twice, in the data for the save and in the note's own header, and both
    // must hold the same id.
    n.idRFC = e.idRFC;
    documents::LineaNotaElectronica l;
    l.fila = 1;
    Tfunc::NotaDetalle &d = l.detalle;
    d.idFactura = idFactura;
    d.idCuentaContable = cuentaFlete();
    d.totalFactura = n.totalFacturas;
    // The single line copies the header's figures from `n`, so the two agree as long as the note
    // has one line; a second line would need amounts of its own.
    d.subtotal = d.precio = n.subtotal;
    d.iva = n.iva;
    d.totalPagar = n.totalPagar;
    d.porcentajeIVA = Currency(16);
    d.cantidad = Currency(1);
    d.descripcion = QStringLiteral("Descuento por pronto pago");
    e.lineas.push_back(l);
    const documents::NotaElectronicaGuardada g = documents::guardaNotaElectronica(e);
    if (g.idNota <= 0) ADD_FAILURE() << g.mensaje.toStdString();
    return g.idNota;
}

// Saves a remission with its freight and two packages for customer 2. Document, freight and
// packages travel in one `cp`, and `d` is a reference to its remission part.
int siembraVentasCartaPorte() {
    freight::CartaPorteNoFiscal cp;
    Tfunc::DocumentoVenta &d = cp.remision;
    const int cliente =
        int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
    d.idEmpresa = d.idSucursal = 1;
    d.idCliente = cliente;
    d.idMoneda = int(uno(QStringLiteral("SELECT idmoneda FROM clientes WHERE idcliente = %1").arg(cliente)));
    d.tipoPago = QStringLiteral("CRÉDITO");
    d.prefijo = QStringLiteral("CPN");
    d.fecha = QDateTime(QDate(2026, 6, 26), QTime(8, 15));
    d.condPago = QStringLiteral("30 días");
    d.lugarExp = QStringLiteral("Puebla, Puebla");
    // The prefix is part of the numbering's scope, so it has to be set before this line.
    d.numero = int(db::Numbering::shown(func->Conexion(), QStringLiteral("remisiones"), QStringLiteral("numremision"),
                                        freight::ambitoRemision(1, d.prefijo)));
    cp.folioInicial = 1;
    cp.folioFinal = 500;
    // Freight of 2,437.80 and 187.25 of insurance to a legal person: IVA
    // 16 % on 2,625.05, 420.008, 420.01; its 4 % withheld on the freight.
    freight::CargosGuia g;
    g.Flete = pesos("2437.80");
    g.CargoSeguro = pesos("187.25");
    freight::DatosTotalesGuia dt;
    dt.PorcentajeIVAAnual = Currency(16);
    // Stated here and not read from the customer's record.
    dt.ClienteMoral = true;
    dt.IVASobreSubtotal = true;
    // The totals are computed from the charges, so a changed charge carries through to them
    // without further edits.
    cp.totales = freight::CalculoGuia::CalculaTotales(g, dt);
    cp.flete.idRemitente = cp.flete.idDestinatario = cliente;
    cp.flete.idOrigen =
        int(uno(QStringLiteral("SELECT MIN(idciudad) FROM ciudades WHERE idempresa = 1 AND idsucursal = 1")));
    cp.flete.idDestino =
        int(uno(QStringLiteral("SELECT MAX(idciudad) FROM ciudades WHERE idempresa = 1 AND idsucursal = 1")));
    cp.flete.idTipoCobro = int(uno(QStringLiteral("SELECT MIN(idtipocobro) FROM \"tipos cobro\"")));
    // The freight repeats the charges from `g`, which keeps it equal to the figures the totals
    // were computed from.
    cp.flete.flete = g.Flete;
    cp.flete.seguro = g.CargoSeguro;
    // The weight is the sum of the packages below: 1,250.500 + 624.750 = 1,875.250. Nothing here
    // adds them up, so a change to a package has to be made in this figure too.
    cp.flete.peso = cp.flete.pesoEst = pesos("1875.250");
    cp.bultos = {{QStringLiteral("1"), QStringLiteral("CG"), QStringLiteral("Tarimas de azulejo"), pesos("1250.500"),
                  pesos("2.400"), pesos("1300.000")},
                 {QStringLiteral("2"), QStringLiteral("CG"), QStringLiteral("Cajas de adhesivo"), pesos("624.750"),
                  pesos("1.125"), pesos("650.000")}};
    cp.idCuentaIVA = cuentaIVA();
    const freight::CartaPorteGuardada r = freight::guardaCartaPorte(cp);
    if (r.idRemision <= 0) ADD_FAILURE() << r.error.toStdString();
    return r.idRemision;
}

int siembraVentasCancelacionSAT() {
    const int id = facturaSembrada(1);
    if (id <= 0) return 0;
    // Has to be the UUID that `timbra` recorded on sown invoice 1: the fixed stem and then the
    // digit 1.
    const QString uuid = QStringLiteral("5A1C7E20-3B4D-4E6F-8A9B-000000000001");
    const int r = func->AltaCancelaSATUUID(id, uuid, true);
    if (r <= 0) ADD_FAILURE() << func->MensajeError.toStdString();
    return r;
}

// Works on invoice 2, while the credit note and the SAT cancellation use invoice 1 and the
// deletion invoice 3; cancelling this one therefore leaves the documents of those others alone.
int siembraVentasCancelacionMasiva() {
    const int id = facturaSembrada(2);
    if (id <= 0) return 0;
    const int r = func->CancelarFactura(id);
    if (r <= 0) ADD_FAILURE() << func->MensajeError.toStdString();
    return r;
}

// Has invoice 3 to itself, so the deletion does not take away an invoice that another function
// here looks for.
int siembraVentasEliminacion() {
    const int id = facturaSembrada(3);
    if (id <= 0) return 0;
    const int r = func->EliminarFactura(id);
    if (r <= 0) ADD_FAILURE() << func->MensajeError.toStdString();
    return r;
}

}  // namespace qv::test
