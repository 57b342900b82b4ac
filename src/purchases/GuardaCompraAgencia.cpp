/*
 * Checks, saves, reloads and lists a travel agency's purchases, each one a header with supplier
 * invoices hanging from it. Guarda copies the purchase, opens the transaction and lets Escribe
 * write the header, then each new invoice with its detail and link, and the accounting; the
 * caller's object is replaced only after the commit. Guarda does not call Revisa, so the caller
 * runs it first. Lines that are not new still count in the header totals but are not written
 * again. Carga rebuilds a purchase from the view Facturas also lists from, and QuitaFactura
 * removes one invoice in its own transaction.
 */
#include "purchases/GuardaCompraAgencia.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/TLetras.h"

using qv::Currency;

namespace {

// Goes into each invoice's tipoFactura and into the scope its number is drawn from. The queries of
// Carga and Facturas spell the same word inside their SQL, so the three have to change together.
const QString kTipoProveedorAg = QStringLiteral("Proveedor");
const QString kPesosAg = QStringLiteral("Pesos");

// The folios of the purchases run over the whole database, per series.
const qv::db::Numbering::Scope kFoliosAg{{QStringLiteral("serie"), QStringLiteral("")}};

QString filaCompraAg(const QString &texto, int n) {
    return texto + QStringLiteral(" (Fila") + QString::number(n) + QStringLiteral("). ");
}

}  // namespace

int CompraAgencia::diasMes() const {
    // A year or month outside the calendar gives an invalid QDate, and the 0 returned then stands
    // for a month without days; February 2024 gives 29.
    const QDate d(ejercicio, mes, 1);
    return d.isValid() ? d.daysInMonth() : 0;
}

QDate CompraAgencia::fecha(const LineaCompraAgencia &l) const {
    // Text that is not a number becomes day 0, and day 31 of April does not exist; both give an
    // invalid QDate, so the day check in Revisa has to pass before Escribe uses this date.
    return QDate(ejercicio, mes, l.dia.trimmed().toInt());
}

Currency CompraAgencia::totalCompra() const {
    Currency t;
    for (const LineaCompraAgencia &l : lineas) t += l.total;
    return t;
}

QString GuardaCompraAgencia::TotalEnLetra(Currency total) {
    return TLetras::ImporteEnLetra(total, kPesosAg, func->SimboloMoneda(kPesosAg));
}

qint64 GuardaCompraAgencia::FolioPropuesto() {
    // Only a number to show: Escribe asks again inside the transaction and may settle on another
    // one, which Guarda then reports in Aviso.
    return qv::db::Numbering::shown(func->Conexion(), QStringLiteral("compras"), QStringLiteral("numcompra"),
                                    kFoliosAg);
}

QString GuardaCompraAgencia::Revisa(const CompraAgencia &c) {
    QString m;
    if (!func->ValidaPeriodoAbierto(c.ejercicio, c.mes)) m += func->MensajeError;
    if (c.numCompra < 1) m = QStringLiteral("Seleccione un número de folio válido. ");
    if (c.idCliente < 1) m = QStringLiteral("Seleccione un cliente válido. ");
    const int dias = c.diasMes();
    for (int i = 0; i < c.lineas.size(); ++i) {
        const LineaCompraAgencia &l = c.lineas[i];
        const int n = i + 1;
        if (l.guardada()) continue;
        // A line with a negative amount is never written: refused here
        // rather than left out of the folio without a word.
        if (l.total < Currency() || l.subtotal < Currency() || l.iva < Currency()) {
            m = filaCompraAg(QStringLiteral("Los importes no pueden ser negativos, verifique"), n);
            continue;
        }
        if (!l.nueva()) continue;
        const Currency porc = CalculoCompraAgencia::Tasa(l.porcIVA);
        if (!CalculoCompraAgencia::DiaValido(l.dia, dias))
            m = filaCompraAg(QStringLiteral("Seleccione un número de día válido"), n);
        // Tax and rate must be both zero or both positive: 160.00 of IVA at rate 0 is refused, and
        // so is 0.00 at rate 16.
        if ((l.iva > Currency() && porc <= Currency()) || (l.iva <= Currency() && porc > Currency()))
            m = filaCompraAg(QStringLiteral("El iva no concuerda con la tasa seleccionada, verifique"), n);
        if (l.total != l.subtotal + l.iva)
            m = filaCompraAg(QStringLiteral("Las operaciones no concuerdan, verifique"), n);
        if (l.idProveedor < 1) m = filaCompraAg(QStringLiteral("Seleccione un proveedor válido"), n);
        if (l.idCuentaContable < 1) m = filaCompraAg(QStringLiteral("Seleccione un concepto válido"), n);
        if (l.idSubcuentaIVA < 1) m = filaCompraAg(QStringLiteral("Seleccione un porcentaje de IVA válido"), n);
    }
    return m;
}

bool GuardaCompraAgencia::Guarda(CompraAgencia &c) {
    Mensaje.clear();
    Aviso.clear();
    // Worked on a copy: a refused save leaves the folio as it came (no
    // invoice ids on lines whose invoices were rolled back).
    CompraAgencia copia = c;
    {
        // No exception is caught here: one thrown by the database reaches the caller with c
        // untouched, since the work so far is only in copia.
        qv::db::Transaction unidad(func->Conexion());
        if (!Escribe(copia)) {
            unidad.rollback();
            if (Mensaje.trimmed().isEmpty()) Mensaje = QStringLiteral("Hubo errores al registrar la compra");
            return false;
        }
        unidad.commit();
    }
    // c still holds the purchase as it came, so an id of 0 tells a new folio and both numbers can
    // be compared. Moving copia into c first would lose them.
    if (c.idCompra == 0)
        Aviso = qv::db::Numbering::takenNotice(c.numCompra, copia.numCompra, QStringLiteral("la compra"));
    c = std::move(copia);
    return true;
}

bool GuardaCompraAgencia::Escribe(CompraAgencia &c) {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    qv::db::Connection &cnn = func->Conexion();
    const int pesos = func->IDMonedaPorTipo(kPesosAg);
    const int fiscal = func->IDTipoFactura(QStringLiteral("Fiscal"));
    // Fixed before the header is written, because c.idCompra gets its value further down and the
    // posting at the end depends on whether the folio was new.
    const bool nueva = c.idCompra == 0;
    // The number is settled again only if it was left as shown. With 120 shown and 120 kept, the
    // next free one is taken if 120 is gone; a typed 300 stays 300, as does the number of a saved
    // folio.
    if (nueva && c.numPropuesto > 0 && c.numCompra == c.numPropuesto)
        c.numCompra = qv::db::Numbering::proposed(cnn, QStringLiteral("compras"), QStringLiteral("numcompra"),
                                                  kFoliosAg, c.numCompra);

    TfuncAgencia agencia;
    TfuncAgencia::Compra h;
    h.idEmpresa = dbm.IDEmpresa;
    h.idSucursal = dbm.IDSucursal;
    h.idCliente = c.idCliente;
    h.idMoneda = pesos;
    h.idCompra = c.idCompra;
    for (const LineaCompraAgencia &l : c.lineas) {
        h.subtotal += l.subtotal;
        h.iva += l.iva;
        h.totalPagar += l.total;
        // The header names the supplier and rate of the last new line.
        if (l.nueva()) {
            h.idProveedor = l.idProveedor;
            h.porcentajeIVA = CalculoCompraAgencia::Tasa(l.porcIVA);
        }
    }
    h.importe = h.subtotalAntRet = h.subtotal;
    h.totalPagarLetra = TotalEnLetra(h.totalPagar);
    // Called for new and saved folios alike; h.idCompra tells them apart, 0 being a new one. The
    // id returned is needed by the links and the posting below.
    const int id = agencia.AltaCompras(int(c.numCompra), h);
    if (id <= 0) {
        Mensaje = func->MensajeError;
        return false;
    }
    c.idCompra = id;

    const int movimiento = func->SiguienteNumMovimiento();
    for (LineaCompraAgencia &l : c.lineas) {
        if (!l.nueva()) continue;
        const QString serie = l.ref.trimmed();
        Tfunc::FacturaMaestro m;
        m.idEmpresa = dbm.IDEmpresa;
        m.idSucursal = dbm.IDSucursal;
        m.idCliente = c.idCliente;
        m.idProveedor = l.idProveedor;
        m.tipoFactura = kTipoProveedorAg;
        m.serie = serie;
        // Each supplier numbers its invoices per series; the number is taken
        // here, inside the unit of work.
        m.numFactura = qv::db::Numbering::next(cnn, QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                               {{QStringLiteral("idempresa"), dbm.IDEmpresa},
                                                {QStringLiteral("tipofactura"), kTipoProveedorAg},
                                                {QStringLiteral("idproveedor"), l.idProveedor},
                                                {QStringLiteral("serie"), serie}});
        m.idMoneda = m.idMonedaPago = pesos;
        m.fechaFactura = c.fecha(l).startOfDay();
        m.porcIVA = CalculoCompraAgencia::Tasa(l.porcIVA);
        m.importe = m.subtotal = m.subtotalAntRet = l.subtotal;
        m.iva = l.iva;
        m.totalPagar = l.total;
        m.estadoRegistro = QStringLiteral("Pendiente de pago");
        m.totalPagarLetra = TotalEnLetra(l.total);
        m.tipoCambio = qv::Rate();
        m.clasificacionFac = QStringLiteral("Servicios");
        m.idTipoFac = fiscal;
        m.idRFC = l.idRFC;
        m.tipoComprobante = QStringLiteral("ingreso");
        const int idFactura = func->AltaFacturaMaestro(m);
        if (idFactura < 1) {
            Mensaje = func->MensajeError;
            return false;
        }
        Tfunc::FacturaDetalle d;
        d.idFactura = idFactura;
        d.numProducto = 1;
        d.descripcion = l.concepto;
        // The invoice has a single detail of quantity 1, so its unit price is the whole subtotal.
        d.precioUnitario = qv::Rate::fromCurrency(l.subtotal);
        d.cantidad = Currency(1);
        d.importe = d.subtotal = d.subtotalAntRet = l.subtotal;
        d.porcentajeIVA = m.porcIVA;
        d.iva = l.iva;
        d.totalPagar = l.total;
        d.tipoMovimiento = QStringLiteral("Entrada");
        d.idCuentaContable = l.idCuentaContable;
        d.fechaRegistro = m.fechaFactura;
        d.usuario = dbm.NomUsuario;
        d.idCuentaIVA = l.idSubcuentaIVA;
        // The link is written only if the detail was accepted; either failing ends the save, and
        // Guarda rolls back the earlier invoices as well.
        if (func->AltaFacturaDetalle(d) < 1 || agencia.AltaComprasDet(id, idFactura, QStringLiteral("Factura")) < 1) {
            Mensaje = func->MensajeError;
            return false;
        }
        // Set on the copy Guarda passed in, so the ids reach the caller only if the transaction
        // commits.
        l.idFactura = idFactura;
        l.idCliente = c.idCliente;
        // A folio saved earlier posts only its new invoices: those saved
        // before keep the movements they were posted with.
        if (!nueva && agencia.AltaComprasConta(id, idFactura, movimiento) <= 0) {
            Mensaje = func->MensajeError;
            return false;
        }
    }
    // A new folio is posted once, with 0 in place of an invoice id, after the loop has linked its
    // invoices. A folio saved before was posted invoice by invoice in the loop.
    if (nueva && agencia.AltaComprasConta(id, 0, movimiento) <= 0) {
        Mensaje = func->MensajeError;
        return false;
    }
    return true;
}

bool GuardaCompraAgencia::QuitaFactura(int idCompra, int idFactura) {
    Mensaje.clear();
    qv::db::Transaction unidad(func->Conexion());
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT idcompradetalle FROM \"compras detalles\" WHERE "
                                   "idcompra = :c AND tipodocumento = 'Factura' AND iddocumento = :f"));
    q.bind(QStringLiteral("c"), idCompra).bind(QStringLiteral("f"), idFactura);
    q.open();
    // No link gives 0, and then only the invoice is deleted. With a link, its removal goes first,
    // and if that fails the invoice is not tried.
    const int idDetalle = q.eof() ? 0 : q.field(QStringLiteral("idcompradetalle")).asInteger();
    q.close();
    // An invoice left without its purchase's link keeps no posting of the purchase either.
    if ((idDetalle > 0 && TfuncAgencia().EliminarCompraDet(idCompra, idDetalle) <= 0) ||
        func->EliminarFactura(idFactura) <= 0) {
        Mensaje = func->MensajeError;
        unidad.rollback();
        return false;
    }
    unidad.commit();
    return true;
}

bool GuardaCompraAgencia::Carga(qint64 numCompra, CompraAgencia &c) {
    // Kept aside because the reset clears them: when the folio does not exist the caller gets back
    // an empty purchase in the period it was working in.
    const int ejercicio = c.ejercicio, mes = c.mes;
    c = CompraAgencia();
    c.numCompra = numCompra;
    c.ejercicio = ejercicio;
    c.mes = mes;
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT * FROM vista_compras_facturas WHERE numcompra = :n AND idempresa = :e "
                                   "AND tipofactura = 'Proveedor' ORDER BY idfactura"));
    q.bind(QStringLiteral("n"), numCompra).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    for (; !q.eof(); q.next()) {
        const auto f = [&q](const char *n) { return q.field(QString::fromLatin1(n)); };
        // The first row fills the header fields, and the id it sets keeps later rows out of this
        // block. Year and month are those of the first invoice's date.
        if (c.idCompra == 0) {
            c.idCompra = f("idcompra").asInteger();
            c.idCliente = f("idcliente").asInteger();
            c.numCliente = f("numcliente").asInteger();
            c.nomCliente = f("nomcliente").asString();
            const QDate d = f("fechafactura").asDateTime().date();
            c.ejercicio = d.year();
            c.mes = d.month();
        }
        LineaCompraAgencia l;
        // Two digits, so the 5th is 05; fecha turns the text back into a number when the date is
        // needed.
        l.dia = f("fechafactura").asDateTime().date().toString(QStringLiteral("dd"));
        l.ref = f("seriefac").asString();
        // The invoice's own supplier (the header names only the last one).
        l.numProveedor = QString::number(f("numproveedorfac").asInteger());
        l.proveedor = f("nomproveedorprov").asString();
        l.concepto = f("nomcuentacontable").asString();
        l.iva = f("ivadet").asCurrency();
        l.tieneIVA = l.iva > Currency() ? QStringLiteral("Sí") : QStringLiteral("No");
        l.porcIVA = f("porcentajeivadet").asCurrency().toString(0);
        l.subtotal = f("subtotaldet").asCurrency();
        l.total = f("totalpagardet").asCurrency();
        l.totalVacio = false;
        l.idCliente = f("idcliente").asInteger();
        l.idProveedor = f("idproveedorfac").asInteger();
        l.idCuentaContable = f("idcuentacontable").asInteger();
        l.idSubcuentaIVA = f("idcuentaiva").asInteger();
        l.idFactura = f("idfactura").asInteger();
        c.lineas << l;
    }
    // A purchase without supplier invoices in the view counts as not found. numPropuesto stays 0
    // here, so unless the caller sets it a later save keeps this number as typed.
    return c.idCompra > 0;
}

QVector<FacturaDeCompra> GuardaCompraAgencia::Facturas(int idCompra) {
    // Company-bound: folio numbers alone run over every company.
    QString sql = QStringLiteral(
        "SELECT idcompra, serie, numcompra, nomcliente, idfactura, fechafactura, nomproveedorprov, "
        "nomcuentacontable, subtotaldet, ivadet, totalpagardet, totalpagar FROM vista_compras_facturas "
        "WHERE idempresa = :e AND tipofactura = 'Proveedor' ");
    // The limit counts invoice rows, so one purchase with five invoices can fill the recent list
    // by itself.
    sql += idCompra > 0 ? QStringLiteral("AND idcompra = :c ORDER BY idfactura")
                        : QStringLiteral("ORDER BY serie DESC, numcompra DESC, idfactura DESC LIMIT 5");
    qv::db::Query q(func->Conexion(), sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    if (idCompra > 0) q.bind(QStringLiteral("c"), idCompra);
    QVector<FacturaDeCompra> filas;
    for (q.open(); !q.eof(); q.next()) {
        const auto f = [&q](const char *n) { return q.field(QString::fromLatin1(n)); };
        FacturaDeCompra r;
        r.idCompra = f("idcompra").asInteger();
        r.idFactura = f("idfactura").asInteger();
        r.folio = f("serie").asString().trimmed() + QString::number(f("numcompra").asInt64());
        r.cliente = f("nomcliente").asString().trimmed();
        r.fecha = f("fechafactura").asDateTime().date();
        r.proveedor = f("nomproveedorprov").asString();
        r.concepto = f("nomcuentacontable").asString();
        r.subtotal = f("subtotaldet").asCurrency();
        r.iva = f("ivadet").asCurrency();
        r.total = f("totalpagardet").asCurrency();
        // The purchase's total repeats on each of its rows; adding this column up would count it
        // once per invoice.
        r.totalCompra = f("totalpagar").asCurrency();
        filas << r;
    }
    // The newest five are shown oldest first.
    if (idCompra <= 0) std::reverse(filas.begin(), filas.end());
    return filas;
}
