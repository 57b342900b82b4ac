/*
 * Hands customer invoices to a driver for collection and posts that handover in the ledger.
 * guiasDeInforme and guiasPorNumero gather rows from a load report or from typed numbers, and
 * collect a message for each invoice they refuse instead of stopping. guardaEntrega takes the
 * rows, has revisa check them against the database again, and then writes everything in one
 * transaction. The ids it creates go back into the driver and the rows after the commit, which is
 * how a later save knows what is already posted. Connection, company and branch come from the
 * shared func and dbmAdministrativo objects.
 */
#include "freight/EntregaGuias.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>

#include <algorithm>

namespace qv::freight {

namespace {

const QString kDocPorCobrar = QStringLiteral("DOCUMENTOS POR COBRAR");
// Written into receivables and ledger movements. The queries below spell the same 'Fac' in their
// text, so a change here must be made there too.
const QString kFac = QStringLiteral("Fac");

QString texto(const db::Field &f) {
    return f.asString();
}

// "La Factura:N está cancelada. " and the like.
QString factura(const QString &numero, const char *resto) {
    // The texts begin and end with a space because callers append several of them to one message.
    // They are UTF-8 bytes, and fromUtf8 keeps their accents.
    return QStringLiteral("La Factura:") + numero + QString::fromUtf8(resto);
}

// The account each invoice is handed to (document receivable of type "Doc
// por Cob" not cancelled), one query for the whole gathering.
QHash<int, int> entregadas(const QList<int> &facturas) {
    QHash<int, int> cuentas;
    // An empty IN () is not valid SQL, so an empty list must not reach the query.
    if (facturas.isEmpty()) return cuentas;
    QStringList marcas;
    // One named parameter per invoice: three invoices give ":f0, :f1, :f2", and the loop after the
    // query binds them by the same index.
    for (int i = 0; i < facturas.size(); ++i) marcas << QStringLiteral(":f%1").arg(i);
    db::Query q(func->Conexion(),
                QStringLiteral("SELECT iddocumento, idcuentacontable FROM \"deudores diversos\" WHERE idempresa = :e "
                               "AND documento = 'Fac' AND tipodeudor = 'Doc por Cob' AND estado <> 'Cancelado' AND "
                               "iddocumento IN (%1)")
                    .arg(marcas.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (int i = 0; i < facturas.size(); ++i) q.bind(QStringLiteral("f%1").arg(i), facturas[i]);
    // insert replaces an earlier value, so an invoice with several live receivables keeps the
    // account of the last row read.
    for (q.open(); !q.eof(); q.next())
        cuentas.insert(int(q.field(QStringLiteral("iddocumento")).asInt64()),
                       int(q.field(QStringLiteral("idcuentacontable")).asInt64()));
    q.close();
    return cuentas;
}

// A driver without an account yet (id 0 or less) cannot be the holder, so any live receivable then
// counts as another driver's. An invoice already with this same driver passes, which lets him take
// a remaining balance later.
bool deOtroChofer(const QHash<int, int> &entregadas, int idFactura, int idCuentaChofer) {
    const auto i = entregadas.constFind(idFactura);
    return i != entregadas.cend() && (idCuentaChofer <= 0 || i.value() != idCuentaChofer);
}

// A row read from an invoice listing (the load report's rows or the invoice
// view), with the IVA subaccount's fixed name given.
template <class Fuente>
GuiaACobrar filaDe(const Fuente &f, const QString &nomSubCtaIVA) {
    // Works for a stored procedure and for a query alike, since both offer field() by name. The
    // source must supply every column read here.
    GuiaACobrar g;
    g.fecha = f.field(QStringLiteral("fechafactura")).asDate();
    g.numFacComp = texto(f.field(QStringLiteral("numfaccomp")));
    g.cliente = texto(f.field(QStringLiteral("nomcliente")));
    g.importe = f.field(QStringLiteral("totalpagar")).asCurrency();
    // The row starts by proposing the whole balance. A lower aCobrar is accepted on saving; one
    // above the balance is refused by revisa.
    g.saldo = g.aCobrar = f.field(QStringLiteral("saldoapagar")).asCurrency();
    g.idFactura = int(f.field(QStringLiteral("idfactura")).asInt64());
    g.idCliente = int(f.field(QStringLiteral("idcliente")).asInt64());
    g.nomSubCtaIVA = nomSubCtaIVA.trimmed();
    g.iva = f.field(QStringLiteral("iva")).asCurrency();
    g.serie = texto(f.field(QStringLiteral("serie"))).trimmed();
    g.numFactura = int(f.field(QStringLiteral("numfactura")).asInt64());
    return g;
}

// Why an invoice cannot be handed over, or "".
QString rechazo(const QString &numero, const QString &estado, Currency saldo, bool otroChofer) {
    // The first reason found is the one given, so a cancelled invoice that also has no balance is
    // reported as cancelled.
    if (estado.trimmed().toUpper() == QLatin1String("CANCELADO")) return factura(numero, " está cancelada. ");
    if (saldo <= Currency()) return factura(numero, " ya está saldada. ");
    if (otroChofer) return factura(numero, " ya está entregada a otro chofer. ");
    return {};
}

}  // namespace

// Gives a general text when the error flag is set without a message, so a failure does not show up
// as an empty notice.
QString GuiasRecogidas::aviso() const {
    if (!error) return {};
    return mensaje.isEmpty() ? QStringLiteral("No se encontraron todas las facturas, verifique.") : mensaje;
}

CuentasCobranza CuentasCobranza::lee() {
    // The ids are given by position, so their order must match the fields of CuentasCobranza:
    // receivables, IVA receivable, IVA collected.
    return {func->IDCuentaPorNomFijo(kDocPorCobrar), func->IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR")),
            func->IDCuentaPorNomFijo(QStringLiteral("IVA COBRADO"))};
}

GuiasRecogidas guiasDeInforme(int idInforme, const QSet<int> &enRejilla, int idCuentaChofer) {
    GuiasRecogidas r;
    db::StoredProc &p = stp->GenFacturasInfo;
    // The procedure object is shared through stp, so a previous result and its parameters are
    // cleared before the new ones are set.
    p.close();
    p.clearParams();
    p.setParam(QStringLiteral("pIDInforme"), idInforme);
    p.execute();
    QList<int> ids;
    // First pass over the rows, for the ids alone: entregadas can then ask for them in one query.
    // The second loop goes back to the first row and judges each one.
    for (p.rows().first(); !p.eof(); p.next()) ids << int(p.field(QStringLiteral("idfactura")).asInt64());
    const QHash<int, int> otros = entregadas(ids);
    // Starts with the invoices already in the grid and grows with the accepted ones, so neither
    // those nor a row repeated in the report is added twice. They are skipped without a message.
    QSet<int> vistas = enRejilla;
    for (p.rows().first(); !p.eof(); p.next()) {
        const int id = int(p.field(QStringLiteral("idfactura")).asInt64());
        if (vistas.contains(id)) continue;
        const QString no = texto(p.field(QStringLiteral("numfactura")));
        const QString motivo =
            rechazo(no, texto(p.field(QStringLiteral("estadofactura"))),
                    p.field(QStringLiteral("saldoapagar")).asCurrency(), deOtroChofer(otros, id, idCuentaChofer));
        if (!motivo.isEmpty()) {
            r.mensaje += motivo;
            r.error = true;
            continue;
        }
        vistas.insert(id);
        r.guias << filaDe(p, texto(p.field(QStringLiteral("nomsubctaiva"))));
    }
    p.close();
    return r;
}

GuiasRecogidas guiasPorNumero(const QStringList &numeros, const QSet<QString> &numerosEnRejilla, int idCuentaChofer) {
    GuiasRecogidas r;
    QSet<QString> vistos = numerosEnRejilla;
    QStringList pedidos;
    for (const QString &tecleado : numeros) {
        // Trimmed before comparing, so " A12 " and "A12" count as one request. Blanks and numbers
        // already in the grid are dropped silently and do not set the error flag.
        const QString numero = tecleado.trimmed();
        if (numero.isEmpty() || vistos.contains(numero)) continue;
        vistos.insert(numero);
        pedidos << numero;
    }
    if (pedidos.isEmpty()) return r;
    // The customer invoices of every number at once, kept to the current
    // company and branch (numbers repeat across companies).
    QStringList marcas;
    for (int i = 0; i < pedidos.size(); ++i) marcas << QStringLiteral(":n%1").arg(i);
    db::Query q(func->Conexion(),
                QStringLiteral("SELECT idfactura, numfactura, numfaccomp, estadofactura, saldoapagar, fechafactura, "
                               "nomcliente, totalpagar, idcliente, iva, serie FROM vista_facturas_datos_principales "
                               "WHERE tipofactura = 'Cliente' AND idempresa = :e AND idsucursal = :s AND numfaccomp "
                               "IN (%1) ORDER BY idfactura")
                    .arg(marcas.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    for (int i = 0; i < pedidos.size(); ++i) q.bind(QStringLiteral("n%1").arg(i), pedidos[i]);
    // Keeps the invoice status beside the row, because rechazo needs it after the query has been
    // closed.
    struct Hallada {
        GuiaACobrar guia;
        QString estado;
    };
    // A list per number, since one number may bring several invoices; each is then judged
    // separately.
    QHash<QString, QList<Hallada>> porNumero;
    QList<int> ids;
    for (q.open(); !q.eof(); q.next()) {
        // The view gives no IVA subaccount, so the name stays empty here and is filled in from
        // subIVA when the row is accepted.
        Hallada h{filaDe(q, QString()), texto(q.field(QStringLiteral("estadofactura")))};
        // The key is trimmed like the requested numbers; otherwise padding in the column would
        // make a found invoice look missing.
        porNumero[texto(q.field(QStringLiteral("numfaccomp"))).trimmed()] << h;
        ids << h.guia.idFactura;
    }
    q.close();
    const QHash<int, int> otros = entregadas(ids);
    // The fixed name of each invoice's first ledger line on "IVA POR COBRAR".
    QHash<int, QString> subIVA;
    if (!ids.isEmpty()) {
        QStringList f;
        for (int i = 0; i < ids.size(); ++i) f << QStringLiteral(":f%1").arg(i);
        db::Query c(func->Conexion(),
                    QStringLiteral("SELECT iddocumento, nomcuentafijo FROM vista_contabilidad WHERE documento = 'Fac' "
                                   "AND nomctamayorfijo = 'IVA POR COBRAR' AND nomcuentafijo <> '0' AND idempresa = :e "
                                   "AND iddocumento IN (%1) ORDER BY idcontabilidad")
                        .arg(f.join(QStringLiteral(", "))));
        c.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        for (int i = 0; i < ids.size(); ++i) c.bind(QStringLiteral("f%1").arg(i), ids[i]);
        for (c.open(); !c.eof(); c.next()) {
            const int id = int(c.field(QStringLiteral("iddocumento")).asInt64());
            // Rows come ordered by idcontabilidad, so keeping the first one seen keeps the lowest
            // ledger id of the invoice.
            if (!subIVA.contains(id)) subIVA.insert(id, texto(c.field(QStringLiteral("nomcuentafijo"))).trimmed());
        }
        c.close();
    }
    // Walks the requests and not the query result, so rows and messages follow the order typed and
    // a number without any invoice is noticed. A refusal does not hold back the others.
    for (const QString &numero : pedidos) {
        const QList<Hallada> halladas = porNumero.value(numero);
        if (halladas.isEmpty()) {
            r.mensaje += factura(numero, " no se localizó. ");
            r.error = true;
            continue;
        }
        for (const Hallada &h : halladas) {
            const QString motivo =
                rechazo(numero, h.estado, h.guia.saldo, deOtroChofer(otros, h.guia.idFactura, idCuentaChofer));
            if (!motivo.isEmpty()) {
                r.mensaje += motivo;
                r.error = true;
                continue;
            }
            GuiaACobrar g = h.guia;
            // An invoice without such a ledger line gets an empty name, and guardaEntrega then
            // posts no IVA movements for it.
            g.nomSubCtaIVA = subIVA.value(g.idFactura);
            r.guias << g;
        }
    }
    return r;
}

Currency parteIVA(Currency aCobrar, Currency total, Currency iva) {
    if (total <= Currency()) return {};
    return func->Redondea2Decimales(iva.share(aCobrar, total));
}

namespace {

// The checks of the rows to save, every text at once ("" when all pass):
// the row's own values, the customer's account and the IVA subaccounts, and
// the invoice handed to another driver meanwhile.
struct Revision {
    // The accounts found while checking travel with the message, so that the save posts to the
    // very accounts that were checked and need not look them up again.
    QString mensaje;
    QHash<int, int> cuentaCliente;               // customer id -> ledger account
    QHash<QString, std::pair<int, int>> subIVA;  // fixed name -> (por cobrar, cobrado)
};

Revision revisa(const ChoferCobranza &chofer, const CuentasCobranza &cuentas, const QList<GuiaACobrar> &filas,
                const QList<int> &porGuardar) {
    Revision r;
    // Two rows of one customer put his id in the list twice. That does no harm in an IN list, and
    // it keeps parameter numbers equal to list positions.
    QList<int> clientes, facturas;
    for (int i : porGuardar) {
        clientes << filas[i].idCliente;
        facturas << filas[i].idFactura;
    }
    if (!clientes.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < clientes.size(); ++i) marcas << QStringLiteral(":c%1").arg(i);
        db::Query q(func->Conexion(), QStringLiteral("SELECT idcliente, idcuentacontable FROM clientes WHERE "
                                                     "idempresa = :e AND idcliente IN (%1)")
                                          .arg(marcas.join(QStringLiteral(", "))));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        for (int i = 0; i < clientes.size(); ++i) q.bind(QStringLiteral("c%1").arg(i), clientes[i]);
        for (q.open(); !q.eof(); q.next())
            r.cuentaCliente.insert(int(q.field(QStringLiteral("idcliente")).asInt64()),
                                   int(q.field(QStringLiteral("idcuentacontable")).asInt64()));
        q.close();
    }
    // Read afresh, because an invoice may have been handed to another driver since the rows were
    // gathered.
    const QHash<int, int> otros = entregadas(facturas);
    for (int i : porGuardar) {
        const GuiaACobrar &g = filas[i];
        const QString guia = g.numFacComp.trimmed();
        // A row can fail several checks at once; their texts add up here, so the user sees them
        // together.
        QString t;
        if (g.idFactura <= 0) t += QStringLiteral("No está seleccionada correctamente la factura: ") + guia + ". ";
        if (g.idCliente <= 0) t += QStringLiteral("No está seleccionado correctamente el cliente. Fac: ") + guia + ". ";
        if (g.numFactura <= 0)
            t += QStringLiteral("No está seleccionado correctamente el Número de Factura: ") + guia + ". ";
        if (g.saldo - g.aCobrar < Currency())
            t += QStringLiteral("El importe a pagar es mayor al saldo de la Factura: ") + guia + ". ";
        // value() gives 0 for a customer the query did not return, so a customer who is absent and
        // one without an account are both caught.
        if (r.cuentaCliente.value(g.idCliente) <= 0)
            t += QStringLiteral("No se encontró una cuenta asignada al cliente. Fac: ") + guia + ". ";
        if (g.idFactura > 0 && deOtroChofer(otros, g.idFactura, chofer.idCuentaChofer))
            t += factura(guia, " ya está entregada a otro chofer. ");
        // Rows often share a subaccount name, so each name is looked up once. A failed lookup is
        // stored too, and is then reported for every row that uses it.
        if (!g.nomSubCtaIVA.isEmpty() && !r.subIVA.contains(g.nomSubCtaIVA)) {
            const int porCobrar = func->IDSubCuentaPorNomFijo(cuentas.idIVAPorCobrar, g.nomSubCtaIVA);
            const int cobrado = func->IDSubCuentaPorNomFijo(cuentas.idIVACobrado, g.nomSubCtaIVA);
            r.subIVA.insert(g.nomSubCtaIVA, {porCobrar, cobrado});
        }
        if (!g.nomSubCtaIVA.isEmpty()) {
            const auto [porCobrar, cobrado] = r.subIVA.value(g.nomSubCtaIVA);
            if (porCobrar <= 0)
                t += QStringLiteral("No se encontró la subcuenta de IVA por cobrar (") + g.nomSubCtaIVA + "). ";
            else if (cobrado <= 0)
                t += QStringLiteral("No se encontró la subcuenta de IVA cobrado (") + g.nomSubCtaIVA + "). ";
        }
        r.mensaje += t;
    }
    return r;
}

// One ledger movement of a row.
int mueve(const QString &tipo, int cuenta, Currency importe, int numMovimiento, const GuiaACobrar &g, int idDeudor,
          const QDate &fecha) {
    // The movements of one row share numMovimiento and point to the same invoice and receivable,
    // which ties them together in the ledger. Fiscal year and month come from the handover date,
    // not from the invoice. Callers take a result of zero or less as failure.
    Tfunc::MovimientoContable m;
    m.idEmpresa = dbmAdministrativo->IDEmpresa;
    m.numMovimiento = numMovimiento;
    m.tipoMovimiento = tipo;
    m.idCuentaContable = cuenta;
    m.importe = importe;
    m.idDocumento = g.idFactura;
    m.documento = kFac;
    m.idDocumentoRef = idDeudor;
    m.documentoRef = QStringLiteral("Pres Otros");
    m.tipoPoliza = QStringLiteral("Doc x cob");
    m.numPoliza = g.numFactura;
    m.fecha = fecha.startOfDay();
    m.ejercicio = fecha.year();
    m.mes = fecha.month();
    m.idRFC = g.idRFC;
    m.descripcion = QStringLiteral("Doc por cobrar");
    return func->AltaContabilidad(m);
}

// The error text of a refused step: the wrapper's message and the step's own.
QString falla(const char *paso) {
    // Reads MensajeError at the moment of the call, so it belongs directly after the step that
    // failed, before another call on func can change that text.
    return func->MensajeError + QStringLiteral(". ") + QString::fromUtf8(paso);
}

}  // namespace

ResultadoEntrega guardaEntrega(ChoferCobranza &chofer, const CuentasCobranza &cuentas, const QDate &fecha,
                               QList<GuiaACobrar> &filas) {
    ResultadoEntrega r;
    QList<int> porGuardar;
    // Rows that already have a receivable are left out, so saving the same grid twice does not
    // post them twice. Rows with nothing to collect are left out as well.
    for (int i = 0; i < filas.size(); ++i)
        if (filas[i].idDeudorDiverso <= 0 && filas[i].aCobrar > Currency()) porGuardar << i;
    // Nothing to post counts as success, with no rows listed in the result.
    if (porGuardar.isEmpty()) {
        r.guardado = true;
        return r;
    }
    const Revision rev = revisa(chofer, cuentas, filas, porGuardar);
    if (!rev.mensaje.isEmpty()) {
        r.mensaje = rev.mensaje;
        return r;
    }
    // The new account id stays in a local variable until the commit. Written to chofer earlier, it
    // would survive a failed save and name an account that was not kept.
    int idCuenta = chofer.idCuentaChofer;
    QHash<int, int> documentos;  // row -> document receivable
    try {
        // Everything up to the commit is one unit: account, receivables, payment records and
        // ledger movements. The early returns below leave the block before the commit, so a
        // failure in one row also drops the rows before it.
        db::Transaction unidad(func->Conexion());
        if (idCuenta <= 0) {
            // The subaccount numbered after the last one under the major account, inside the write.
            idCuenta = func->AltaSubCtas(cuentas.idDocPorCobrar, 0, chofer.nomChofer, false, false, false, false);
            if (idCuenta <= 0) {
                r.mensaje = func->MensajeError;
                return r;
            }
            // Links the new subaccount to the driver in the same unit, so an account is not kept
            // without its owner.
            if (func->AltaCuentasEntidades(idCuenta, chofer.idChofer, QStringLiteral("CHOFER")) <= 0) {
                r.mensaje = func->MensajeError;
                return r;
            }
        }
        for (int i : porGuardar) {
            const GuiaACobrar &g = filas[i];
            // revisa has refused amounts above the balance, so this is zero or more. A balance of
            // 1,000.00 with 600.00 handed over leaves 400.00 and "Pendiente de pago"; handing over
            // the full 1,000.00 gives "Pagado".
            const Currency saldoNuevo = g.saldo - g.aCobrar;
            // Created before the other records of the row because its id is the reference that
            // they carry. The type "Doc por Cob" is also what entregadas searches for.
            const int idDeudor =
                func->AltaDeudoresDiversos(dbmAdministrativo->IDEmpresa, dbmAdministrativo->IDSucursal, idCuenta, 0,
                                           g.serie, g.numFactura, fecha.year(), fecha.month(), fecha.startOfDay(),
                                           g.aCobrar, 0, g.idFactura, kFac, QStringLiteral("Doc por Cob"));
            if (idDeudor <= 0) {
                r.mensaje = func->MensajeError + QStringLiteral(". ");
                return r;
            }
            // One number for the whole row: its two to four movements form a single entry.
            const int mov = func->SiguienteNumMovimiento();
            if (mueve(QStringLiteral("Cargo"), idCuenta, g.aCobrar, mov, g, idDeudor, fecha) <= 0) {
                r.mensaje =
                    func->MensajeError + QStringLiteral("No se guardó el movimiento de cargo a Doc por cobrar. ");
                return r;
            }
            // For the invoice the handover is a payment: its balance goes down although the money
            // is still to be collected, and the driver's receivable takes its place.
            Tfunc::FacturaRegistro reg;
            reg.idFactura = g.idFactura;
            reg.estadoRegistro =
                saldoNuevo == Currency() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
            reg.fechaRegistro = fecha.startOfDay();
            reg.tipoRegistro = QStringLiteral("Abono");
            reg.formaPago = QStringLiteral("Deudor Div");
            reg.cantidadPagada = g.aCobrar;
            reg.saldoaPagar = reg.saldoNuevo = saldoNuevo;
            reg.saldoAnterior = g.saldo;
            reg.idDocumento = idDeudor;
            if (func->AltaFacturaRegistro(reg) <= 0) {
                r.mensaje = func->MensajeError + QStringLiteral(". ");
                return r;
            }
            if (!g.nomSubCtaIVA.isEmpty()) {
                // revisa let the row through only with both subaccounts found, so the pair is
                // present and its ids are positive.
                const auto [porCobrar, cobrado] = rev.subIVA.value(g.nomSubCtaIVA);
                const Currency iva = parteIVA(g.aCobrar, g.importe, g.iva);
                if (mueve(QStringLiteral("Cargo"), porCobrar, iva, mov, g, idDeudor, fecha) <= 0) {
                    r.mensaje = falla("No se guardó el movimiento de cargo al IVA por Cobrar. ");
                    return r;
                }
                if (mueve(QStringLiteral("Abono"), cobrado, iva, mov, g, idDeudor, fecha) <= 0) {
                    r.mensaje = falla("No se guardo el movimiento de abono al IVA Cobrado. ");
                    return r;
                }
            }
            // Closes the entry. For 580.00 collected with 80.00 of IVA the charges are 580.00 to
            // the driver and 80.00 of IVA, and the credits 80.00 of IVA and 580.00 to the
            // customer: 660.00 on each side.
            if (mueve(QStringLiteral("Abono"), rev.cuentaCliente.value(g.idCliente), g.aCobrar, mov, g, idDeudor,
                      fecha) <= 0) {
                r.mensaje = falla("No se guardó el movimiento de abono al cliente. ");
                return r;
            }
            // Kept apart by row index; the rows themselves stay untouched until the commit has
            // succeeded.
            documentos.insert(i, idDeudor);
        }
        unidad.commit();
    } catch (const db::DbError &e) {
        r.mensaje = e.text();
        return r;
    }
    // From here on the data is stored, so the caller's driver and rows can take the new ids.
    chofer.idCuentaChofer = idCuenta;
    for (auto i = documentos.cbegin(); i != documentos.cend(); ++i) {
        filas[i.key()].idDeudorDiverso = i.value();
        r.filas << i.key();
    }
    // A QHash is walked in no fixed order, so the row indexes are sorted to follow the grid.
    std::sort(r.filas.begin(), r.filas.end());
    r.guardado = true;
    return r;
}

}  // namespace qv::freight
