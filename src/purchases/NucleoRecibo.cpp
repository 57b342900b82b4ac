/*
 * Computes, checks, stores, deletes, cancels and prints receipts for a customer or an accounting
 * account. BuscaContraparte and BuscaVendedor supply the ids a capture needs, Revisa gives the
 * first reason to refuse it, and Guarda writes header, lines and purchase link in one transaction.
 * Guarda does not call Revisa, so the caller must do so first. Methods that write leave their
 * error text in Mensaje, while the checking and printing ones return it, empty meaning success.
 * Company, branch and user come from the global dbmAdministrativo, and the queries in qry are
 * shared objects.
 */
#include "purchases/NucleoRecibo.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "data/Tqry.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/AmountText.h"
#include "platform/money/TLetras.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplatePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <memory>

using qv::Currency;

// Builds a line from quantity and price alone: discount, tax and withholdings keep the defaults of
// LineaRecibo. Only the product is rounded, to two decimals, so 2.5 at 10.10 gives an importe of
// 25.25. Subtotal and total are held at zero or above.
LineaRecibo NucleoRecibo::Linea(Currency cantidad, Currency precio) {
    LineaRecibo l;
    l.cantidad = cantidad;
    l.precio = precio;
    l.importe = (precio * cantidad).rounded(2);
    l.subtotal = l.importe - l.descuento;
    if (l.subtotal < Currency()) l.subtotal = Currency();
    l.total = l.subtotal + l.iva - l.retIVA - l.retISR;
    if (l.total < Currency()) l.total = Currency();
    return l;
}

// Adds up the stored amounts of the lines without recomputing any, so a line whose own figures
// disagree carries the difference into the totals, where Revisa compares them.
TotalesRecibo NucleoRecibo::Totales(const QVector<LineaRecibo> &lineas) {
    TotalesRecibo t;
    for (const LineaRecibo &l : lineas) {
        t.importe += l.importe;
        t.descuento += l.descuento;
        t.subtotal += l.subtotal;
        t.iva += l.iva;
        t.retIVA += l.retIVA;
        t.retISR += l.retISR;
        t.total += l.total;
    }
    return t;
}

// The wording is in pesos whatever the receipt, as no currency is passed in.
QString NucleoRecibo::TotalEnLetra(Currency total) {
    return TLetras::ImporteEnLetra(total, QStringLiteral("Pesos"), func->SimboloMoneda(QStringLiteral("Pesos")));
}

// Gathers the faults of all lines into one text instead of stopping at the first; an empty result
// passes. Rows are told from 1, so index 0 reads "Fila: 1. ".
QString NucleoRecibo::RevisaLineas(const QVector<LineaRecibo> &lineas) {
    QString m;
    for (int i = 0; i < lineas.size(); ++i) {
        const LineaRecibo &l = lineas[i];
        // Lines with a total of zero or less count as blank rows and are not checked;
        // GuardaEnUnidad skips them by the same test, so the two must change together.
        if (l.total <= Currency()) continue;
        const QString fila = QString::number(i + 1) + QStringLiteral(". ");
        if (l.codigo.trimmed().isEmpty() || l.texto.trimmed().isEmpty() || l.idProducto <= 0)
            m += QStringLiteral("Seleccione correctamente la redacción. Fila: ") + fila;
        // A line that carries IVA is refused here, even when its sums agree.
        if (l.iva > Currency()) m += QStringLiteral("El iva debe estar en cero. Fila: ") + fila;
        if (l.total != l.subtotal + l.iva - l.retISR - l.retIVA)
            m += QStringLiteral("Las operaciones no concuerdan. Fila: ") + fila;
    }
    return m;
}

namespace {
// The customer receipts' number is unique per company and prefix; the scope
// is the one the receipt procedure numbers with, so both share one counter.
qv::db::Numbering::Scope alcanceNumRecibo() {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("tiporecibo"), QStringLiteral("Cliente")},
            {QStringLiteral("prefijo"), QStringLiteral("")}};  // bound as text: a null QString binds NULL
}
}  // namespace

// Reads the next number for display and reserves nothing, so two windows may show the same one.
// The save settles it through Numbering::proposed with this same scope.
int NucleoRecibo::NumeroPropuesto() {
    return int(qv::db::Numbering::shown(func->Conexion(), QStringLiteral("recibos"), QStringLiteral("numrecibo"),
                                        alcanceNumRecibo()));
}

namespace {
// Expects the query open on a row. Both the customer and the account query pass through here, so
// each must return all these columns.
void leeDomicilioRecibo(const qv::db::Query &q, DatosContraparte &d) {
    const auto t = [&q](const char *c) { return q.field(QLatin1String(c)).asString(); };
    NucleoRecibo::LeeDomicilio(t, d);
    d.contraparte.rfc = t("rfc");
    d.contraparte.diasCondPago = q.field(QStringLiteral("diascondpago")).asCurrency();
    d.contraparte.diasCondEntrega = q.field(QStringLiteral("diascondentrega")).asCurrency();
    d.contraparte.diasProntoPago = q.field(QStringLiteral("diasprontopago")).asCurrency();
    d.contraparte.descProntoPago = q.field(QStringLiteral("descprontopago")).asCurrency();
}
}  // namespace

// Takes the column reader as a function, so the address can come from any source that answers to
// these column names. The names differ from the fields in places: "domicilio" fills calle and
// "localidad" fills ciudad.
void NucleoRecibo::LeeDomicilio(const std::function<QString(const char *)> &columna, DatosContraparte &d) {
    d.calle = columna("domicilio");
    d.numExt = columna("numexterior");
    d.numInt = columna("numinterior");
    d.colonia = columna("colonia");
    d.ciudad = columna("localidad");
    d.codigoPostal = columna("codigopostal");
    d.estado = columna("estado");
    d.pais = columna("pais");
}

// Finds the counterpart in one of two ways: for "CLIENTES" by customer number and currency,
// otherwise by the position of a subaccount under idCuentaTipo. Each way ignores the other's
// parameter.
bool NucleoRecibo::BuscaContraparte(const QString &tipoRecibo, int idCuentaTipo, int idMoneda, int numero,
                                    DatosContraparte &d) {
    // Reset first, so nothing of the previous counterpart survives a failed search, and the id
    // tests further down can read 0 as not found.
    d = DatosContraparte();
    if (tipoRecibo == QLatin1String("CLIENTES")) {
        qv::db::Query &q = qry->ClientesporNum;
        // The query belongs to qry and outlives this call, so it is closed before its parameters
        // change and again once the row has been copied.
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("pIDMoneda"), idMoneda);
        q.bind(QStringLiteral("pNumCliente"), numero);
        q.open();
        if (!q.eof()) {
            d.contraparte.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
            d.contraparte.idCuentaContable = q.field(QStringLiteral("idcuentacontable")).asInteger();
            d.nombre = q.field(QStringLiteral("nomcliente")).asString();
            d.limiteCredito = q.field(QStringLiteral("limitecredito")).asCurrency();
            leeDomicilioRecibo(q, d);
        }
        q.close();
        if (d.contraparte.idCliente <= 0) return false;
        // Credit is looked up for customers only. An account keeps the reset value, and Revisa
        // compares that value with the total when the payment is "CRÉDITO".
        d.contraparte.creditoDisponible = func->CreditoDisponibleCliente(d.contraparte.idCliente);
    } else {
        const int idCuenta = func->IDSubCuentaPorPosicion(idCuentaTipo, numero);
        qv::db::Query &q = qry->CtasContablesporID;
        q.close();
        q.bind(QStringLiteral("pIDCuentaContable"), idCuenta);
        q.open();
        // The account query runs even when no subaccount was found; the test on idCuenta keeps a
        // row from being taken for an id of zero or less.
        if (!q.eof() && idCuenta > 0) {
            d.contraparte.idCuentaContable = q.field(QStringLiteral("idcuentacontable")).asInteger();
            d.nombre = q.field(QStringLiteral("nomcompleto")).asString();
            leeDomicilioRecibo(q, d);
        }
        q.close();
        if (d.contraparte.idCuentaContable <= 0) return false;
    }
    // A counterpart named exactly "CANCELADA", in capitals, marks a cancelled receipt. Revisa then
    // skips the RFC and credit checks, and Guarda stores the header as "Cancelado" with no lines
    // or purchase link.
    d.contraparte.cancelada = d.nombre.trimmed() == QLatin1String("CANCELADA");
    return true;
}

// Salesperson numbers are looked up within the current company and branch. When none matches, the
// result is 0 and nombre is emptied, so an old name does not stay beside a new number.
int NucleoRecibo::BuscaVendedor(int numero, QString &nombre) {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idvendedor, nomvendedor FROM vista_vendedores_datos_completos WHERE "
                                   "idempresa = :e AND idsucursal = :s AND numvendedor = :n"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("n"), numero);
    q.open();
    nombre = q.eof() ? QString() : q.field(QStringLiteral("nomvendedor")).asString();
    return q.eof() ? 0 : q.field(QStringLiteral("idvendedor")).asInteger();
}

// Stops at the first failure and returns its message. foco names the control to go to; the credit,
// totals and line messages leave it at Ninguno.
QString NucleoRecibo::Revisa(const CapturaRecibo &c, Campo &foco) const {
    foco = Campo::Ninguno;
    if (c.tipoPago.isEmpty()) {
        foco = Campo::CondPago;
        return QStringLiteral("Seleccione si es de Contado o crédito");
    }
    const bool clientes = c.tipoRecibo == QLatin1String("CLIENTES");
    // A customer receipt is identified by its customer id, any other by its accounting account,
    // matching what BuscaContraparte requires in each case.
    if (clientes ? c.contraparte.idCliente == 0 : c.contraparte.idCuentaContable == 0) {
        foco = Campo::Contraparte;
        return clientes ? QStringLiteral("No ha seleccionado al cliente")
                        : QStringLiteral("No ha seleccionado una cuenta");
    }
    if (c.numRecibo <= 0) {
        foco = Campo::NumRecibo;
        return QStringLiteral("Debe capturar el número de recibo");
    }
    const TotalesRecibo t = Totales(c.lineas);
    if (!c.contraparte.cancelada) {
        qv::db::Query &q = qry->RFC;
        q.close();
        q.bind(QStringLiteral("pRFC"), c.contraparte.rfc);
        q.open();
        const bool hay = !q.eof();
        q.close();
        if (!hay) {
            foco = Campo::Contraparte;
            return QStringLiteral("No se encuentra el rfc seleccionado");
        }
        // Credit equal to the total is enough: with 1,000.00 available, a total of 1,000.00 passes
        // and 1,000.01 is refused. The payment type must match "CRÉDITO" exactly, accent included.
        if (c.tipoPago == QStringLiteral("CRÉDITO") && c.contraparte.creditoDisponible < t.total)
            return QStringLiteral("No hay suficiente crédito disponible para realizar el recibo a crédito");
    }
    // Exact comparison, with no tolerance. It also catches a line whose subtotal was held at zero:
    // importe 100 with descuento 120 gives subtotal 0, which differs from -20.
    if (t.subtotal != t.importe - t.descuento || t.total != t.subtotal + t.iva - t.retIVA - t.retISR)
        return QStringLiteral("Las operaciones no concuerdan");
    return RevisaLineas(c.lineas);
}

// Returns the new receipt's id, or 0 with the reason in Mensaje. NumRecibo and FalloLinea are
// cleared first, so they describe this save and not the one before.
int NucleoRecibo::Guarda(const CapturaRecibo &c) {
    Mensaje.clear();
    NumRecibo = 0;
    FalloLinea = false;
    const TotalesRecibo t = Totales(c.lineas);
    Tfunc::Recibo r;
    r.idEmpresa = dbmAdministrativo->IDEmpresa;
    r.idSucursal = dbmAdministrativo->IDSucursal;
    r.idCliente = c.contraparte.idCliente;
    r.idVendedor = c.idVendedor;
    r.tipoPago = c.tipoPago;
    // Fixed text that must equal the "tiporecibo" of alcanceNumRecibo, or the receipt would be
    // stored under another type than the one its number was drawn for. The kind the clerk chose
    // goes in tipoCliente.
    r.tipoRecibo = QStringLiteral("Cliente");
    r.fechaRecibo = c.fecha.startOfDay();
    // A capture with conConceptos brings its own payment days; otherwise the counterpart's apply.
    r.diasCondPago = c.conConceptos ? c.diasCondPago : c.contraparte.diasCondPago;
    r.diasCondEntrega = c.contraparte.diasCondEntrega;
    r.diasProntoPago = c.contraparte.diasProntoPago;
    r.descProntoPago = c.contraparte.descProntoPago;
    r.subtotal = t.subtotal;
    r.iva = t.iva;
    r.tieneRetenciones = dbmAdministrativo->TieneRetenciones;
    r.retIVA = t.retIVA;
    r.retISR = t.retISR;
    r.importe = t.importe;
    r.importeDescto = t.descuento;
    r.totalPagar = t.total;
    r.totalPagarLetra = TotalEnLetra(t.total);
    r.estadoRegistro = c.contraparte.cancelada ? QStringLiteral("Cancelado") : QStringLiteral("Pendiente de pago");
    r.usuario = dbmAdministrativo->NomUsuario;
    r.idCuentaContable = c.contraparte.idCuentaContable;
    r.tipoCliente = c.tipoRecibo;

    // The header, its lines and the wordings' texts land together or not at
    // all: a refused line must not leave a receipt without it behind.
    qv::db::Transaction unidad(func->Conexion());
    try {
        return GuardaEnUnidad(c, r, unidad);
    } catch (const qv::db::DbError &e) {
        // A write the database itself refused: the unit rolls back whole.
        Mensaje = e.text();
        return 0;
    }
}

// Does the writing inside the transaction Guarda opened. Each refusal returns 0 before the commit,
// which leaves the whole unit to be undone.
int NucleoRecibo::GuardaEnUnidad(const CapturaRecibo &c, Tfunc::Recibo &r, qv::db::Transaction &unidad) {
    // The proposed number is taken here, inside the write: a number another
    // save took since it was shown gives way to the next free one.  A number
    // the clerk typed goes as typed, and the procedure refuses a taken one.
    r.numRecibo = c.numeroPropuesto
                      ? int(qv::db::Numbering::proposed(func->Conexion(), QStringLiteral("recibos"),
                                                        QStringLiteral("numrecibo"), alcanceNumRecibo(), c.numRecibo))
                      : c.numRecibo;
    const int idRecibo = func->AltaRecibos(r);
    if (idRecibo <= 0) {
        Mensaje = func->MensajeError;
        return 0;
    }
    if (!c.contraparte.cancelada) {
        for (const LineaRecibo &l : c.lineas) {
            if (l.total <= Currency()) continue;
            // Stays true if the insert is refused or throws, so the caller can tell a line failure
            // from one in the header or the purchase link.
            FalloLinea = true;  // until the line is stored
            Tfunc::ReciboDetalle d;
            d.idRecibo = idRecibo;
            d.idProducto = l.idProducto;
            // Drops trailing spaces and line breaks but keeps those inside the text. The product's
            // description below receives the wording untrimmed.
            d.descripcion = QString(l.texto).remove(QRegularExpression(QStringLiteral("\\s+$")));
            // Without conConceptos the line is stored as one unit priced at its whole amount, so
            // price times quantity still gives importe: 3 at 50 is stored as 1 at 150.
            d.precioUnitario = c.conConceptos ? l.precio : l.importe;
            d.cantidad = c.conConceptos ? l.cantidad : Currency(1);
            d.importe = l.importe;
            d.importeDescto = l.descuento;
            d.subtotal = l.subtotal;
            d.iva = l.iva;
            // The amount before withholdings: subtotal 100, no IVA and 10 withheld give 100 here
            // and 90 in totalPagar.
            d.subtotalAntRet = l.subtotal + l.iva;
            d.retIVA = l.retIVA;
            d.retISR = l.retISR;
            d.totalPagar = l.total;
            d.fechaRegistro = c.fecha.startOfDay();
            d.usuario = dbmAdministrativo->NomUsuario;
            if (func->AltaReciboDetalle(d) < 1) {
                Mensaje = func->MensajeError;
                return 0;
            }
            FalloLinea = false;
            func->ActualizaDescripcionProducto(l.idProducto, l.texto);
        }
    }
    // The purchase the receipt bills, and the posting of the receipt against
    // it (which needs the link to find the purchase).
    if (c.idCompra > 0 && !c.contraparte.cancelada) {
        if (TfuncAgencia().AltaComprasDet(c.idCompra, idRecibo, QStringLiteral("Recibo")) < 1 ||
            TfuncAgencia().AltaComprasContaRecFac(0, idRecibo) < 1) {
            Mensaje = func->MensajeError;
            return 0;
        }
    }
    unidad.commit();
    // Set after the commit, so a failed save leaves it at 0. It can differ from c.numRecibo when
    // the proposed number was already taken.
    NumRecibo = r.numRecibo;
    return idRecibo;
}

// Success is a positive result from the call; anything else returns false with its message.
// Cancela follows the same rule.
bool NucleoRecibo::Elimina(int idRecibo) {
    Mensaje.clear();
    if (func->EliminarRecibo(idRecibo) > 0) return true;
    Mensaje = func->MensajeError;
    return false;
}

bool NucleoRecibo::Cancela(int idRecibo) {
    Mensaje.clear();
    if (func->CancelarRecibo(idRecibo) > 0) return true;
    Mensaje = func->MensajeError;
    return false;
}

namespace {
// The print query's rows of one receipt (one per line, the header repeated)
// as the data connection cxnRecibos the receipt templates read; no rows for
// a receipt id of 0.
std::unique_ptr<qv::report::TableConnection> filasDelRecibo(int idRecibo) {
    // Money columns are stored in ten-thousandths: the templates show them
    // with the screen mask.
    static const QStringList importes = {QStringLiteral("subtotal"),    QStringLiteral("iva"),
                                         QStringLiteral("retiva"),      QStringLiteral("retisr"),
                                         QStringLiteral("importe"),     QStringLiteral("importedescto"),
                                         QStringLiteral("totalpagar"),  QStringLiteral("preciounitario"),
                                         QStringLiteral("importedet"),  QStringLiteral("subtotaldet"),
                                         QStringLiteral("ivadet"),      QStringLiteral("totalpagardet"),
                                         QStringLiteral("saldoapagar"), QStringLiteral("cantidadpagada"),
                                         QStringLiteral("cantidad")};
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_recibos_datos_completos WHERE idrecibo = :id "
                                   "ORDER BY numrecibo, esfijo"));
    q.bind(QStringLiteral("id"), idRecibo);
    q.open();
    // Columns are taken from the view as it stands, so a column added there reaches the templates
    // without a change here. Each row must be filled in this same order, with rfccalc last.
    const QStringList nombres = q.fieldNames();
    QList<qv::report::Column> columnas;
    for (const QString &n : nombres) columnas.append({n});
    columnas.append({QStringLiteral("rfccalc")});
    auto cxn = std::make_unique<qv::report::TableConnection>(columnas, QList<QStringList>{});
    for (; !q.eof(); q.next()) {
        QStringList fila;
        for (const QString &n : nombres) {
            // Amounts are recognised by exact name and dates by the prefix "fecha". A new money
            // column must be added to importes, or it is passed on as plain text without the mask.
            if (importes.contains(n))
                fila << qv::conMascara(q.field(n).asCurrency());
            else if (n.startsWith(QStringLiteral("fecha")))
                fila << q.field(n).asDate().toString(QStringLiteral("dd/MM/yyyy"));
            else
                fila << q.field(n).asString();
        }
        const QString rfc = q.field(QStringLiteral("rfccliente")).asString();
        fila << rfc.mid(0, 4) + QLatin1Char('-') + rfc.mid(4, 6) + QLatin1Char('-') + rfc.mid(10, 3);
        cxn->addRow(fila);
    }
    return cxn;
}
}  // namespace

// Returns the report's error text, or an empty string when it ran. The rows are read outside the
// try, so a database error goes up to the caller.
QString NucleoRecibo::Imprime(int idRecibo, int destino, const QString &archivo) {
    const auto cxnRecibos = filasDelRecibo(idRecibo);
    try {
        qv::report::Report r;
        r.open(qv::report::templatePath(dbmAdministrativo->NomReporteRec));
        // The report gets a bare pointer, so cxnRecibos is declared before it and outlives it.
        r.setConnection(QStringLiteral("cxnRecibos"), cxnRecibos.get());
        r.run(static_cast<qv::report::Destination>(destino), archivo);
    } catch (const qv::report::ReportError &e) {
        return e.message();
    }
    return {};
}

// Uses a fixed template, unlike Imprime, which takes the configured one. An empty carpeta means
// the program's own folder.
QString NucleoRecibo::VistaPrevia(int idRecibo, const QString &carpeta) {
    const auto cxnRecibos = filasDelRecibo(idRecibo);
    const QDir base(carpeta.isEmpty() ? QCoreApplication::applicationDirPath() : carpeta);
    try {
        qv::report::Report r;
        r.open(qv::report::templatePath(QStringLiteral("ZAZ_Ududored")));
        r.setParameter(QStringLiteral("Serie"), QStringLiteral("A"));
        r.setConnection(QStringLiteral("cxnRecibos"), cxnRecibos.get());
        // The preview's PDF stays under REM beside the program, as the
        // clerk would save it from the preview.
        if (!base.mkpath(QStringLiteral("REM")))
            return QStringLiteral("No se pudo crear la carpeta %1").arg(base.filePath(QStringLiteral("REM")));
        // The PDF is written before the preview opens, so a failed export returns its message and
        // shows nothing. The file name is the same for every receipt, so it does not identify
        // which one was previewed.
        r.exportPdf(base.filePath(QStringLiteral("REM/ZAZ_Ududored.pdf")));
        r.preview();
    } catch (const qv::report::ReportError &e) {
        return e.message();
    }
    return {};
}
