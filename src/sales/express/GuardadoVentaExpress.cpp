/*
 * Checks captured express sales, saves each as an invoice, and loads or exports a month of them.
 * Guarda turns a register row into a header and one line, GuardaCombustible turns a fuel invoice
 * into a header and several, and both write through guardaConCatalogo inside a transaction they
 * commit themselves. Customers, currency symbols and products looked up on the way stay cached in
 * the GuardadoVentaExpress object, and the reason for a refusal is left in Mensaje until the next
 * save or deletion clears it. The row checks only return text and Guarda does not call them, so a
 * caller that wants them must run them first.
 */
#include "sales/express/GuardadoVentaExpress.h"

#include "data/CatalogoAdelantado.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/AsientoVenta.h"
#include "documents/DocumentoVenta.h"
#include "documents/GuardadoFactura.h"
#include "documents/TotalesFactura.h"
#include "platform/db/DbError.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/Reparto.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/ui/GridStyles.h"
#include "sales/express/CalculoVentaExpress.h"
#include "sales/express/CombustibleExpress.h"
#include "sales/express/LectorVentaCFDI.h"

#include <algorithm>
#include <optional>
#include <vector>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

// Accepts the accented and the plain spelling, blanks around them ignored, but compares case: " Sí
// " counts and "SI" does not. Empty text gives false just as "No" does, so callers that must tell
// the two apart test for empty first.
bool FilaVentaExpress::conIVA() const {
    const QString t = tieneIVA.trimmed();
    return t == QStringLiteral("Sí") || t == QLatin1String("Si");
}

// Reads each customer once per object and keeps the answer, even when the query finds no row: the
// default Cliente is stored then and the query is not repeated. A change made to the customer
// afterwards is not seen by this object. The result refers to the cached entry, so callers take
// the member they need at once instead of holding the reference across another lookup.
const GuardadoVentaExpress::Cliente &GuardadoVentaExpress::cliente(int idCliente) {
    auto i = clientes_.constFind(idCliente);
    if (i != clientes_.constEnd()) return *i;
    Cliente c;
    db::Query q(func->Conexion(), QStringLiteral("SELECT idmoneda, idcuentacontable FROM clientes "
                                                 "WHERE idcliente = :c AND idempresa = :e"));
    q.bind(QStringLiteral("c"), idCliente).bind(QStringLiteral("e"), m_.idEmpresa);
    q.open();
    if (!q.eof()) {
        c.idMoneda = q.field(QStringLiteral("idmoneda")).asInteger();
        // A customer without an account reads as 0, which both saves refuse as a missing account.
        c.idCuenta = q.field(QStringLiteral("idcuentacontable")).isNull()
                         ? 0
                         : q.field(QStringLiteral("idcuentacontable")).asInteger();
    }
    return *clientes_.insert(idCliente, c);
}

const QString &GuardadoVentaExpress::simbolo(const QString &moneda) {
    auto i = simbolos_.constFind(moneda);
    // Asked of func once per currency name, then served from the cache for the following rows.
    if (i == simbolos_.constEnd()) i = simbolos_.insert(moneda, func->SimboloMoneda(moneda));
    return *i;
}

int GuardadoVentaExpress::idMonedaFila(const FilaVentaExpress &f) {
    if (!f.enDolares()) return m_.idMoneda;
    // A negative idDolares_ means not looked up yet. Any answer of 0 or more is kept, so a month
    // with many dollar rows costs one lookup.
    if (idDolares_ < 0) idDolares_ = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    return idDolares_;
}

// Returns the first problem found, or an empty text when the row passes; `fila` serves only to
// number the message. The currency comparison is made for cancelled rows too, while the RFC and
// the IVA account are asked for only under the condition below.
QString GuardadoVentaExpress::Revisa(const FilaVentaExpress &f, int fila) {
    const QString n = QString::number(fila);
    // Any answer in the IVA column counts here, "No" included: a row at rate zero still needs its
    // RFC and IVA account. Exempt, cancelled and non-deductible rows do not, and neither does a
    // row whose IVA answer is still blank.
    const bool pide =
        !f.tieneIVA.trimmed().isEmpty() && !esNoDeducibleVentaExpress(f.nomIngreso) && !f.exenta && !f.cancelada;
    if (pide && f.idRFC <= 0) return QStringLiteral("Faltan rfc(s). Fila: )") + n;
    if (pide && f.idCtaIVA <= 0) return QStringLiteral("Falta seleccionar la cuenta de IVA. Fila: )") + n;
    if (cliente(f.idCliente).idMoneda != idMonedaFila(f))
        return QStringLiteral(
                   "El tipo de moneda del cliente, no es el mismo de la venta, consulte a su Adminstrador. Fila: ") +
               n;
    return {};
}

// Gathers every problem of the row into one text instead of stopping at the first. Each message
// ends with the row's label, so a bad day in row 3 reads "Capture un número válido del día: Fila =
// 3. ". The number, day and customer are checked for all rows; the income, IVA and arithmetic
// checks are reached only by rows that are not cancelled.
QString revisaCapturaVentaExpress(const FilaVentaExpress &f, int fila, int diasMes, bool sinPorcIVA) {
    QString m;
    const QString etiqueta = QStringLiteral("Fila = ") + QString::number(fila) + QStringLiteral(". ");
    const auto agrega = [&](const char *texto) { m += QString::fromUtf8(texto) + etiqueta; };
    // Such a row may go without an IVA account, and without an RFC as long as it carries no IVA.
    // Once it says "Sí", the RFC is demanded all the same.
    const bool libre = qv::sales::esNoDeducibleVentaExpress(f.nomIngreso) || f.exenta;
    if (f.numFacturaTexto.isEmpty()) agrega("Capture el número de factura: ");
    if (f.dia <= 0 || f.dia > diasMes) agrega("Capture un número válido del día: ");
    if (f.nomCliente.trimmed().isEmpty() || f.idCliente <= 0) agrega("No esta seleccionado correctamente el cliente: ");
    if (f.cancelada) {
        agrega("Las cantidades deben estar en 0: ");
        return m;
    }
    if (f.nomIngreso.trimmed().isEmpty() || f.idCuentaIngreso <= 0)
        agrega("No esta seleccionado correctamente el tipo de gasto: ");
    if (f.tieneIVA.trimmed().isEmpty()) {
        agrega("Determine si tiene iva o no: ");
    } else if (!f.conIVA()) {
        if (!libre && f.idRFC <= 0) agrega("Debe seleccionar el RFC, aunque lleve IVA tasa 0 (cero): ");
        if (f.iva > Currency()) agrega("Debe estar en cero el total de iva, cuando se selecciona que no tiene: ");
    } else {
        // Whether the rate is missing is the caller's word: a porcIVA of zero in the row cannot
        // tell a rate not chosen from a rate of 0.
        if (sinPorcIVA) agrega("Determine el porcentaje de IVA: ");
        if (f.idRFC <= 0) agrega("Seleccione el rfc correctamente: ");
        if (f.iva <= Currency()) agrega("El total de IVA, no deber ser 0, si está seleccionado que tiene IVA: ");
    }
    if (!libre && f.idCtaIVA <= 0) agrega("Seleccione correctamente el porcentaje de IVA: ");
    // Compared exactly, with no tolerance: subtotal 1000.00, IVA 160.00, ISR withheld 100.00 and
    // IVA withheld 106.67 need a total of 953.33, and 953.34 is refused.
    if (f.total != f.subtotal + f.iva + f.ieps - f.retISR - f.retIVA) agrega("Algunas operaciones no concuerdan: ");
    return m;
}

// The counterpart of revisaCapturaVentaExpress for a row being added: it also gathers all the
// messages, but without a row label. An empty result means the row may be added.
QString revisaFilaNuevaVentaExpress(const FilaVentaExpress &f, int diasMes, bool sinPorcIVA) {
    QString m;
    if (f.numFacturaTexto.isEmpty()) m += QStringLiteral("Capture el número de factura. ");
    if (f.dia <= 0 || f.dia > diasMes) m += QStringLiteral("Capture un número válido del día. ");
    // A cancelled row may lack the customer's number, but it still needs a name and an id, since
    // the invoice is stored under a customer.
    if ((f.numCliente <= 0 && !f.cancelada) || f.nomCliente.trimmed().isEmpty() || f.idCliente <= 0)
        m += QStringLiteral("Seleccione correctamente al cliente. ");
    if (f.cancelada) {
        if (!f.subtotal.isZero() || !f.iva.isZero() || !f.retISR.isZero() || !f.retIVA.isZero() || !f.total.isZero())
            m += QStringLiteral("Las cantidades deben estar en 0. ");
        return m;
    }
    if (f.nomIngreso.trimmed().isEmpty() || f.idCuentaIngreso <= 0)
        m += QStringLiteral("Seleccione el tipo de ingreso. ");
    if (f.tieneIVA.trimmed().isEmpty()) m += QStringLiteral("Determine si tiene iva o no");
    if (f.conIVA()) {
        if (sinPorcIVA) m += QStringLiteral("Seleccione el porcentaje de IVA. ");
        if (f.iva <= Currency()) m += QStringLiteral("El total de IVA no deber ser 0(cero). ");
    } else if (f.iva > Currency()) {
        m += QStringLiteral("Debe estar en 0(cero) el total de IVA. ");
    }
    // Asked whatever the IVA answer is, so a row marked "No" needs its RFC and IVA account here as
    // well, unless its income type or exemption frees it.
    if (!esNoDeducibleVentaExpress(f.nomIngreso) && !f.exenta) {
        if (f.idRFC <= 0) m += QStringLiteral("Seleccione el RFC");
        if (f.idCtaIVA <= 0) m += QStringLiteral("Seleccione correctamente el porcentaje de IVA. ");
    }
    if (f.total != f.subtotal + f.iva + f.ieps - f.retISR - f.retIVA)
        m += QStringLiteral("Las operaciones no concuerdan. ");
    return m;
}

namespace {

// The row's one line, in the row's currency.
LineaDocumento lineaFila(const FilaVentaExpress &f) {
    LineaDocumento l;
    l.descripcion = f.nomIngreso;
    // One unit, so the line's amount is the row's whole subtotal; that same figure is also the
    // base of its taxes.
    l.cantidad = Currency(1);
    l.importe = l.base = f.subtotal;
    l.iva = f.iva;
    l.ieps = f.ieps;
    l.retIVA = f.retIVA;
    l.retISR = f.retISR;
    l.total = f.total;
    l.porcIVA = f.porcIVA;
    l.porcRetIVA = f.porcRetIVA.toCurrency();
    l.porcRetISR = f.porcRetISR;
    l.exenta = f.exenta;
    l.idCuentaVentas = f.idCuentaIngreso;
    l.idCuentaIVA = f.idCtaIVA;
    return l;
}

// What a row in dollars is brought to pesos by: what its entry charges on
// the fluctuation account (its pieces in pesos less its total).
Currency fluctuacionFila(const FilaVentaExpress &f) {
    // Zero for a row in pesos, which lets totalEnPesos add it without asking for the currency.
    if (!f.enDolares()) return {};
    return fluctuacionVenta(f.tipoMoneda, f.tipoCambio, lineaFila(f));
}

}  // namespace

Currency FilaVentaExpress::totalEnPesos() const {
    // For a dollar row the difference takes the total to its value in pesos: 100.00 dollars at
    // 18.50 differ by 1750.00, giving 1850.00. Built on the fluctuation instead of on total times
    // rate, the figure agrees with the entry booked for the row, whose pieces are converted one by
    // one.
    return total + fluctuacionFila(*this);
}

namespace {

QString monedaFila(const FilaVentaExpress &f) {
    // A row in pesos may carry an empty tipoMoneda, so the name is supplied here instead of being
    // copied.
    return f.enDolares() ? f.tipoMoneda : QStringLiteral("Pesos");
}

// The row as the invoice the sales invoices' save writes: a header of
// services on credit, issued elsewhere under the row's number (0: numbered
// by the header), and its one line on the row's income and IVA
// subaccounts.  `cuentaCliente` the account its total is charged to (in
// dollars the customer's dollar account), `cuentaFluctuacion` the one the
// difference to pesos goes to.
CabeceraFacturacion cabeceraFila(const MesVentaExpress &m, const FilaVentaExpress &f, const QDateTime &fecha,
                                 int idMoneda, const QString &simbolo, int cuentaCliente, int cuentaFluctuacion) {
    CabeceraFacturacion c;
    c.serie = m.serie;
    c.numero = f.numFactura;
    c.idCliente = f.idCliente;
    c.idCtaCliente = cuentaCliente;
    // The same account goes in twice for dollars, as the customer's account and as the dollar one;
    // in pesos the second stays 0.
    c.idCtaClienteEnDolares = f.enDolares() ? cuentaCliente : 0;
    c.idCtaFluctuacion = cuentaFluctuacion;
    c.idCtaIEPS = m.idCtaIEPS;
    c.idCtaRetIVA = m.idCtaAnticiposIVA;
    c.idCtaRetISR = m.idCtaAnticiposISR;
    // The invoice is in the row's currency while its payment is in the register's, so the two ids
    // differ on a dollar row.
    c.idMoneda = idMoneda;
    c.idMonedaPago = m.idMoneda;
    c.idRFC = f.idRFC;
    c.idTipoFactura = 1;
    c.tipoPago = QStringLiteral("CRÉDITO");
    c.tipoMoneda = monedaFila(f);
    // Zero for pesos, so that a rate left over in the row does not reach the header.
    c.tipoCambio = f.enDolares() ? f.tipoCambio : Currency();
    c.tipoProducto = QStringLiteral("Servicios");
    c.totalLetra = TotalesFactura::TotalEnLetra(f.total, monedaFila(f), simbolo);
    c.fecha = fecha;
    c.cancelada = f.cancelada;
    c.importada = true;
    c.electronica = false;
    c.uuid = f.uuid;
    c.ejAprobacion = m.ejAprobacion;
    c.numAprobacion = m.numAprobacion;
    c.datosCliente = false;
    c.rfcOpcional = true;
    c.sinDatosCompra = true;
    c.usuario = m.usuario;
    return c;
}

// A line of the register on its income and IVA subaccounts: its amounts
// as captured, its rates, its withholdings.
struct PiezasLinea {
    // The order of these members matters: escribe fills the struct by position in braces. A member
    // added or moved here must be matched there, or a value may land in the wrong one without an
    // error.
    ImportesLinea importes;
    Currency porcIVA;
    bool tieneRetencion = false;
    Rate porcRetIVA;
    Currency porcRetISR;
    bool exenta = false;
    int idCuentaIngreso = 0, idCtaIVA = 0;
};
LineaFacturacion lineaDePiezas(const PiezasLinea &p) {
    // Sets only what register rows and fuel lines have in common. The description, quantity, unit
    // price and IEPS rate are left to the caller, and so is the product for fuel.
    LineaFacturacion l;
    l.importe = l.subtotal = p.importes.subtotal;
    l.iva = p.importes.iva;
    l.ieps = p.importes.ieps;
    l.retIVA = p.importes.retIVA;
    l.retISR = p.importes.retISR;
    l.total = p.importes.total;
    l.porcIVA = p.porcIVA;
    l.retenciones.tiene = p.tieneRetencion;
    l.retenciones.porcIVA = p.porcRetIVA.toCurrency();
    l.retenciones.porcISR = p.porcRetISR;
    l.exenta = p.exenta;
    l.idCuentaPartida = p.idCuentaIngreso;
    l.idCuentaIVA = p.idCtaIVA;
    return l;
}

LineaFacturacion lineaDeFila(const FilaVentaExpress &f) {
    PiezasLinea p;
    p.importes.subtotal = f.subtotal;
    p.importes.iva = f.iva;
    p.importes.ieps = f.ieps;
    p.importes.retIVA = f.retIVA;
    p.importes.retISR = f.retISR;
    p.importes.total = f.total;
    p.porcIVA = f.porcIVA;
    p.tieneRetencion = f.tieneRetencion;
    p.porcRetIVA = f.porcRetIVA;
    p.porcRetISR = f.porcRetISR;
    p.exenta = f.exenta;
    p.idCuentaIngreso = f.idCuentaIngreso;
    p.idCtaIVA = f.idCtaIVA;
    LineaFacturacion l = lineaDePiezas(p);
    l.redaccion = f.nomIngreso;
    // A large amount goes as ten units, so the unit price keeps within the column.
    l.cantidad = f.subtotal >= Currency(1000000) ? Currency(10) : Currency(1);
    // A subtotal of 2,500,000 goes as 10 units at 250,000, while 999,999.99 stays one unit at that
    // price. The line's amount is still the captured subtotal; it is not worked out again from
    // quantity and price.
    l.precio = f.subtotal / l.cantidad;
    l.porcIEPS = f.porcIEPS;
    return l;
}

// The invoice through the sales invoices' save inside the caller's unit,
// the chart of its entry read in the header's wait: the posting then reads
// nothing and waits for nothing of its own (its lines go with the unit's
// COMMIT when the caller commits next, CabeceraFacturacion::conElCommit).
FacturacionGuardada guardaConCatalogo(int idEmpresa, const CabeceraFacturacion &c,
                                      const std::vector<LineaFacturacion> &lineas) {
    db::Connection &cn = func->Conexion();
    // Opened before the accounts are read and the invoice is saved, so that the statements of both
    // travel in it. A transaction of the caller must already be open on this same connection.
    db::Pipeline envio(cn);
    std::optional<data::CatalogoAdelantado> catalogo;
    // With no accounts to post to there is no chart to read, and the optional stays empty.
    if (const std::vector<qint64> cuentas = cuentasAsientoFactura(c, lineas); !cuentas.empty())
        catalogo.emplace(cn, idEmpresa, cuentas);
    FacturacionGuardada r = guardaFactura(c, lineas);
    // The chart read ahead is needed only while guardaFactura runs; it is released before the
    // pipeline is finished or left to the unit.
    catalogo.reset();
    // An invoice whose last statements go with the COMMIT leaves them to the unit, so the caller
    // must commit next without other work between. Any other saved invoice finishes the pipeline
    // here. After a refused save neither is done, and the caller abandons the unit.
    if (r.idFactura > 0 && c.vaConElCommit())
        envio.leaveForUnit();
    else if (r.idFactura > 0)
        envio.finish();
    return r;
}

}  // namespace

// Saves one row and reports through the result and Mensaje. The row is changed only on success: it
// receives its invoice id and, when it had no number, the one the save assigned. Whatever can be
// refused without writing is tested before the transaction opens.
bool GuardadoVentaExpress::Guarda(FilaVentaExpress &f) {
    Mensaje.clear();
    // The day is validated by building the date: 31 in a month of 30 days, or day 0, gives an
    // invalid QDateTime and the save stops there.
    const QDateTime fecha(QDate(m_.ejercicio, m_.mes, f.dia), QTime(0, 0));
    if (!fecha.isValid()) {
        Mensaje = QStringLiteral("Capture un número válido del día. ");
        return false;
    }
    // Returns false so that a refusal is recorded and left in one statement. Used inside the try
    // block, it also leaves the transaction's scope with no commit.
    const auto falla = [this](const QString &texto) {
        Mensaje += texto;
        return false;
    };
    int idCuentaCliente = 0;
    // A cancelled invoice posts no amounts, so none of the accounts or the exchange rate is
    // required and the customer's account goes as 0.
    if (!f.cancelada) {
        idCuentaCliente = cliente(f.idCliente).idCuenta;
        if (idCuentaCliente <= 0) return falla(QStringLiteral("No se encontró la cuenta del cliente"));
        if (f.retIVA > Currency() && m_.idCtaAnticiposIVA <= 0)
            return falla(QStringLiteral("No se encontró la cuenta de Anticipos IVA"));
        if (f.retISR > Currency() && m_.idCtaAnticiposISR <= 0)
            return falla(QStringLiteral("No se encontró la cuenta de Anticipos ISR"));
        // Looked up only when a row actually carries IEPS, and kept in m_ so the following rows
        // reuse it. The same condition is tested again below because the lookup may find nothing.
        if (f.ieps > Currency() && m_.idCtaIEPS <= 0)
            m_.idCtaIEPS = func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IMPUESTOS POR PAGAR")),
                                                       QStringLiteral("IEPS"));
        if (f.ieps > Currency() && m_.idCtaIEPS <= 0)
            return falla(QStringLiteral("No se encontró la subcuenta del IEPS. "));
        // A rate of exactly 1 is refused as well as an empty one: a dollar row needs a rate above
        // it.
        if (f.enDolares() && !(f.tipoCambio > Currency(1)))
            return falla(QStringLiteral("Debe capturar el tipo de cambio. "));
    }
    try {
        db::Transaction operacion(func->Conexion());
        int idCuentaFluctuacion = 0;
        // These two calls may create accounts, which is why they come after the transaction opens:
        // a refusal further down leaves without a commit, and accounts opened for that row go with
        // it.
        if (f.enDolares() && !f.cancelada) {
            // The customer's accounts for dollars, opened inside this unit.
            idCuentaFluctuacion = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), f.idCliente);
            if (idCuentaFluctuacion <= 0) return falla(QStringLiteral("Falta la cuenta de Fluctuación del Client. "));
            // Replaces the customer's ordinary account checked earlier; from here on the total is
            // charged to the dollar account.
            idCuentaCliente = func->BuscaOAltaCuentaDolares(QStringLiteral("Cliente"), f.idCliente);
            if (idCuentaCliente <= 0)
                return falla(QStringLiteral("Falta la cuenta del Cliente para las facturas en dólares. "));
        }
        CabeceraFacturacion c = cabeceraFila(m_, f, fecha, idMonedaFila(f), simbolo(monedaFila(f)), idCuentaCliente,
                                             idCuentaFluctuacion);
        // The header points at a member of this object, so successive saves share what is held
        // there.
        c.instantaneas = &instantaneas_;
        // This unit is the document's alone: the save opens no level of
        // its own inside it.
        c.nivelDelLlamador = true;
        c.conElCommit = true;
        const FacturacionGuardada r = guardaConCatalogo(m_.idEmpresa, c, {lineaDeFila(f)});
        // The save's own message is passed on; the transaction ends uncommitted.
        if (r.idFactura <= 0) return falla(r.mensaje);
        operacion.commit();
        // Written after the commit, so a commit that throws leaves the row looking unsaved, as it
        // is.
        f.idFactura = r.idFactura;
        if (f.numFactura <= 0) {
            // A folio-less file: the number the header took inside the write.
            f.numFactura = r.numero;
            f.numFacturaTexto = QString::number(f.numFactura);
        }
        return true;
    } catch (const db::DbError &e) {
        // Only database errors are turned into a message; any other exception passes on to the
        // caller.
        return falla(e.text());
    }
}

// Makes a register row from an invoice read from its CFDI, with the income and IVA accounts the
// caller chose. The amounts are copied as they come, without conversion, and the row's currency
// and exchange rate stay at their defaults. The result can go on to Guarda.
bool filaDeVentaCFDI(const VentaCFDI &v, const MesVentaExpress &m, int idCuentaIngreso, const QString &nomIngreso,
                     int idCtaIVA, FilaVentaExpress &fila, QString &motivo) {
    motivo.clear();
    // Tested before `fila` is touched, so a refused invoice leaves the caller's row as it was and
    // only `motivo` filled.
    if (v.fecha.year() != m.ejercicio || v.fecha.month() != m.mes) {
        motivo = QStringLiteral("La factura %1 es del %2, fuera del mes capturado. ")
                     .arg(v.numFacturaTexto, v.fecha.toString(QStringLiteral("dd/MM/yyyy")));
        return false;
    }
    // Clears whatever the caller's row held, since the fields not set below would otherwise keep
    // values of another invoice.
    fila = {};
    // A number that was only proposed goes as 0, which makes the save assign the real one; Guarda
    // then writes it back over both the number and its text. Until then the text still shows the
    // proposal.
    fila.numFactura = v.numeroPropuesto ? 0 : v.numFactura;
    fila.numFacturaTexto = v.numFacturaTexto;
    fila.dia = v.fecha.day();
    fila.idCliente = v.idCliente;
    fila.numCliente = v.numCliente;
    fila.idRFC = v.idRFC;
    fila.nomCliente = v.nomCliente;
    fila.idCuentaIngreso = idCuentaIngreso;
    fila.nomIngreso = nomIngreso;
    fila.idCtaIVA = idCtaIVA;
    fila.tieneIVA = v.iva > Currency() ? QStringLiteral("Sí") : QStringLiteral("No");
    fila.porcIVA = v.porcIVA;
    // The row holds the subtotal net of discount: 1000.00 less 50.00 is stored as 950.00, and the
    // withholding rates below are worked out on that net figure.
    fila.subtotal = v.subtotal - v.descuento;
    fila.iva = v.iva;
    fila.retIVA = v.retIVA;
    fila.retISR = v.retISR;
    fila.ieps = v.ieps;
    fila.porcIEPS = v.porcIEPS;
    fila.tieneRetencion = v.retIVA > Currency() || v.retISR > Currency();
    // The rates are derived from the amounts, which needs a positive subtotal to divide by;
    // without one they stay at their defaults while the withheld amounts are kept.
    if (fila.tieneRetencion && fila.subtotal > Currency()) {
        fila.porcRetIVA = tasaDeVentaExpress(v.retIVA, fila.subtotal);
        fila.porcRetISR = tasaDeVentaExpress(v.retISR, fila.subtotal).toCurrency();
    }
    fila.total = v.total;
    fila.uuid = v.uuid;
    return true;
}

// Replaces the row's amounts by their value in pesos. Percentages, accounts, currency name and
// exchange rate are carried over unchanged, so marking the row as pesos is left to the caller. On
// refusal the row is untouched and `motivo` tells why.
bool convierteFilaAPesos(FilaVentaExpress &fila, Currency tipoCambio, QString &motivo) {
    motivo.clear();
    if (!(tipoCambio > Currency())) {
        motivo = QStringLiteral("Debe capturar el tipo de cambio. ");
        return false;
    }
    // Each piece in pesos on its own, rounded once; the total in pesos is
    // what they add up to (a total converted apart can be a cent off them).
    const auto neto = [](const FilaVentaExpress &f) {
        // Never below zero: withholdings larger than the rest give a net of 0, both in the check
        // and in the converted total.
        return std::max(Currency(), f.subtotal + f.iva + f.ieps - f.retIVA - f.retISR);
    };
    // Checked before converting because the new total is built from the pieces: a row that did not
    // add up would come out consistent, and the mismatch would be lost.
    if (fila.total != neto(fila)) {
        motivo = QStringLiteral("Las operaciones no concuerdan al convertirlas a Pesos. ");
        return false;
    }
    FilaVentaExpress c = fila;
    c.subtotal = enPesos(fila.subtotal, tipoCambio);
    c.iva = enPesos(fila.iva, tipoCambio);
    c.retIVA = enPesos(fila.retIVA, tipoCambio);
    c.retISR = enPesos(fila.retISR, tipoCambio);
    c.ieps = enPesos(fila.ieps, tipoCambio);
    // With cents, 1.10 plus 0.10 at 18.34 gives 20.17 and 1.83, a total of 22.00, whereas the 1.20
    // converted apart would give 22.01 and fail the exact check of the row's arithmetic.
    c.total = neto(c);
    fila = c;
    return true;
}

// Saves a fuel invoice in the register's own currency; there is no dollar path here. Unlike Guarda
// it runs the review itself, against the month's stored fuel data, before any write. A refusal by
// the review or by the customer's data leaves `f` as it came.
bool GuardadoVentaExpress::GuardaCombustible(FacturaCombustible &f) {
    Mensaje.clear();
    // The first of the month serves only to learn how many days it has; an invalid period passes 0
    // days to the review.
    const QDate dia(m_.ejercicio, m_.mes, 1);
    if (const QString m = revisaFacturaCombustible(f, cargaMesCombustible(*func, m_.ejercicio, m_.mes),
                                                   dia.isValid() ? dia.daysInMonth() : 0);
        !m.isEmpty()) {
        Mensaje = m;
        return false;
    }
    int idCuentaCliente = 0;
    if (!f.cancelada) {
        // Compared with the register's currency directly, since a fuel invoice has no currency of
        // its own to consult.
        if (cliente(f.idCliente).idMoneda != m_.idMoneda) {
            Mensaje = QStringLiteral(
                "El tipo de moneda del cliente, no es el mismo de la factura, consulte a su Adminstrador. ");
            return false;
        }
        idCuentaCliente = cliente(f.idCliente).idCuenta;
        if (idCuentaCliente <= 0) {
            Mensaje = QStringLiteral("No se encontró la cuenta del cliente");
            return false;
        }
    }
    try {
        db::Transaction operacion(func->Conexion());
        // escribe has already put its reason in Mensaje; returning here leaves the transaction
        // uncommitted.
        if (!escribe(f, idCuentaCliente)) return false;
        operacion.commit();
        return true;
    } catch (const db::DbError &e) {
        Mensaje += e.text();
        // escribe sets the id before the commit, so a commit that fails must take it back, or the
        // invoice would look saved.
        f.idFactura = 0;
        return false;
    }
}

// The writes of GuardaCombustible, inside its unit of work.
// The writes of GuardaCombustible, inside its unit of work: the invoice as
// the sales invoices' save writes it, of goods, each line on its fuel's
// product at its price with the IEPS and its litres, its IEPS per litre as
// the line's rate, booked as "Entrada" lines under a "Fac" entry.
bool GuardadoVentaExpress::escribe(FacturaCombustible &f, int idCuentaCliente) {
    const auto falla = [this, &f](const QString &texto) {
        Mensaje += texto;
        f.idFactura = 0;
        return false;
    };
    const QDateTime fecha(QDate(m_.ejercicio, m_.mes, f.dia), QTime(0, 0));
    // A temporary row, never stored, that lets cabeceraFila build this header too. Its currency
    // stays at the default, and the fluctuation account goes as 0.
    FilaVentaExpress cabeza;
    cabeza.idCliente = f.idCliente;
    cabeza.idRFC = f.idRFC;
    cabeza.numFactura = f.numFactura;
    cabeza.cancelada = f.cancelada;
    cabeza.total = f.totales().total;
    CabeceraFacturacion c =
        cabeceraFila(m_, cabeza, fecha, m_.idMoneda, simbolo(QStringLiteral("Pesos")), idCuentaCliente, 0);
    // Overrides what cabeceraFila sets for services, so these three lines must come after that
    // call.
    c.tipoProducto = QStringLiteral("Bienes");
    c.tipoMovimientoLineas = QStringLiteral("Entrada");
    c.tipoPoliza = QStringLiteral("Fac");
    c.instantaneas = &instantaneas_;
    std::vector<LineaFacturacion> lineas;
    // A cancelled invoice is written as a header with no lines at all.
    for (int i = 0; i < f.lineas.size() && !f.cancelada; ++i) {
        const LineaCombustible &l = f.lineas[i];
        const ImportesLinea &r = l.importes;
        // Fuels without a positive total are passed over. Messages still count by place in the
        // capture, not among the lines written: with the first fuel empty, trouble in the second
        // is reported as row 2.
        if (r.total <= Currency()) continue;
        const QString fila = QString::number(i + 1) + QStringLiteral(". ");
        // Products are found by their fixed name once per object. A name that was not found is
        // cached too, and refuses the invoice each time it comes up.
        auto p = productos_.constFind(l.nomFijo);
        if (p == productos_.constEnd())
            p = productos_.insert(l.nomFijo, func->IDProductoPorNombre(QStringLiteral("Bienes"),
                                                                       QStringLiteral("Proveedor"), l.nomFijo, 0));
        if (*p <= 0) return falla(QStringLiteral("No está seleccionado el producto correctamente. Fila: ") + fila);
        // The braces follow the member order of PiezasLinea; the fuel's amounts go in whole as its
        // first member.
        LineaFacturacion x = lineaDePiezas({r, l.porcIVA, l.tieneRetencion, l.porcRetIVA, l.porcRetISR, l.exenta,
                                            l.idCuentaIngreso, l.idCtaIVA});
        x.idProducto = *p;
        func->DescProductoPorID(*p, x.redaccion);
        x.cantidad = l.cantidad;
        // The price already includes the IEPS, while the rate below is an amount per litre, not a
        // percentage as in the register's rows.
        x.precio = l.precioConIEPS;
        x.porcIEPS = l.factorIEPS;
        lineas.push_back(x);
    }
    // The transaction opened by GuardaCombustible holds nothing but this invoice, so the save
    // needs no level of its own and may let its last statements travel with that commit.
    c.nivelDelLlamador = true;
    c.conElCommit = true;
    const FacturacionGuardada r = guardaConCatalogo(m_.idEmpresa, c, lineas);
    if (r.idFactura <= 0) return falla(r.mensaje);
    // Provisional until the caller commits; GuardaCombustible resets it if the commit throws.
    f.idFactura = r.idFactura;
    return true;
}

bool GuardadoVentaExpress::Elimina(int idFactura) {
    Mensaje.clear();
    // Only a positive answer counts as deleted; otherwise func's own message is copied for the
    // caller to show.
    if (func->EliminarFactura(idFactura) > 0) return true;
    Mensaje = func->MensajeError;
    return false;
}

// Reads a month's income invoices of one branch and classification, one row per invoice, ordered
// by number. Cancelled invoices are included, reduced to their identity. An invalid period gives
// an empty list without touching the database.
QVector<FilaVentaExpress> cargaMesVentaExpress(db::Connection &c, const MesVentaExpress &m, SerieYUUID serieYUUID) {
    const QDate desde(m.ejercicio, m.mes, 1);
    if (!desde.isValid()) return {};
    // Without a dollar currency, or with the register itself in that currency, there is no second
    // currency to list and its two columns are left out.
    const bool conDolares = m.idMonedaDolares > 0 && m.idMonedaDolares != m.idMoneda;
    const bool conSerie = serieYUUID == SerieYUUID::Leidos;
    // Only what the rows are made of: the currency and rate only when
    // dollars are listed, the series and UUID only when shown.  The month as
    // a range of dates on the company's invoices by period (an index, not a
    // function of every invoice's date).  Each invoice comes with all its
    // lines, the first (smallest line id) first, and only that one is kept:
    // a join PostgreSQL can plan whole, where a least-id subquery per
    // invoice cost as much again as the rest of the read.  The document type
    // and the two states come as stored and are compared here (trimmed of
    // blanks, in capitals): a condition on a function of a column left
    // PostgreSQL guessing a handful of rows, and it looked each one's lines
    // up one by one.
    QString sql =
        QStringLiteral(R"(SELECT f.idfactura, f.numfaccomp, f.numfactura, day(f.fechafactura) AS dia, f.idcliente,
       f.estadofactura, f.estadoregistro, f.tipocomprobante,
       f.porcentajeiva, f.porcentajeretiva, f.porcentajeretisr, f.subtotal, f.iva,
       f.retiva, f.retisr, f.totalpagar, f.ieps, f.tieneretenciones, c.numcliente,
       c.nomcliente, COALESCE(d.idcuentacontable, 0) AS idcuentaingreso,
       COALESCE(s.nomcuentacontable, '') AS nomingreso)");
    // The optional columns must be appended in this order, dollars and then series, because their
    // positions are worked out below on that basis.
    if (conDolares) sql += QStringLiteral(", f.idmoneda, f.tipocambio");
    if (conSerie) sql += QStringLiteral(", f.serie, f.uuid");
    sql += QStringLiteral(R"(
FROM facturas f
JOIN clientes c ON c.idcliente = f.idcliente
LEFT JOIN "facturas detalles" d ON d.idfactura = f.idfactura
LEFT JOIN "catalogo cuentas contables" s ON s.idcuentacontable = d.idcuentacontable
WHERE f.idempresa = :e AND f.tipofactura = 'Cliente' AND f.fechafactura >= :desde AND f.fechafactura < :hasta
  AND f.idsucursal = :s
  AND c.idmoneda IN (:mon, :dlls) AND f.clasificacionfac = :cl
ORDER BY f.numfactura, f.idfactura, d.idfacturadetalle)");
    db::Query q(c, sql);
    // The upper bound is the first of the next month and is excluded, so June runs from 1 June to
    // before 1 July and an invoice with a time on the 30th is kept. Without dollars, both currency
    // markers receive the same id and the IN list matches just one.
    q.bind(QStringLiteral("e"), m.idEmpresa)
        .bind(QStringLiteral("s"), m.idSucursal)
        .bind(QStringLiteral("desde"), desde)
        .bind(QStringLiteral("hasta"), desde.addMonths(1))
        .bind(QStringLiteral("mon"), m.idMoneda)
        .bind(QStringLiteral("dlls"), conDolares ? m.idMonedaDolares : m.idMoneda)
        .bind(QStringLiteral("cl"), m.clasificacion);
    // Read in one piece (PostgreSQL would otherwise hand one result per
    // row), each column by its place in the statement above; the date only
    // as the day the grid shows.  The columns asked for only sometimes come
    // last, dollars first.
    enum : int {
        // These positions repeat the order of the SELECT list. A column added to the statement
        // needs its entry at the same place here, before cOpcionales, whose value is the number of
        // fixed columns, 22.
        cIdFactura,
        cNumFacComp,
        cNumFactura,
        cDia,
        cIdCliente,
        cEstadoFactura,
        cEstadoRegistro,
        cTipoComprobante,
        cPorcIVA,
        cPorcRetIVA,
        cPorcRetISR,
        cSubtotal,
        cIVA,
        cRetIVA,
        cRetISR,
        cTotal,
        cIEPS,
        cTieneRetenciones,
        cNumCliente,
        cNomCliente,
        cIdCuentaIngreso,
        cNomIngreso,
        cOpcionales
    };
    const int cIdMoneda = cOpcionales, cTipoCambio = cOpcionales + 1;
    // With dollars listed, their columns are 22 and 23 and the series and UUID 24 and 25; without
    // them the series and UUID move down to 22 and 23. Each position is valid only when its
    // columns were asked for, so the reads below test the same flags.
    const int cSerie = cOpcionales + (conDolares ? 2 : 0), cUuid = cSerie + 1;
    // Must be set before open, which is what runs the statement.
    q.setFetchWhole(true);
    QVector<FilaVentaExpress> filas;
    q.open();
    const auto entero = [&q](int c) { return db::Field(QString(), q.value(c)).asInt64(); };
    const auto importe = [&q](int c) { return db::Field::toCurrency(q.value(c)); };
    const auto texto = [&q](int c) { return db::Field(QString(), q.value(c)).asString(); };
    // As UPPER(TRIM(column)) = palabra compares it: blanks off both ends
    // (only blanks), then in capitals.
    const auto es = [&q](int c, QLatin1StringView palabra) {
        const QVariant v = q.value(c);
        // A null state or type matches no word, as in SQL. By this rule " cancelado " equals
        // CANCELADO, while a tab beside the word would make it differ.
        if (v.isNull()) return false;
        const QString t = v.toString();
        qsizetype i = 0, j = t.size();
        while (i < j && t[i] == u' ') ++i;
        while (j > i && t[j - 1] == u' ') --j;
        return j - i == palabra.size() && QStringView(t).sliced(i, j - i).toString().toUpper() == palabra;
    };
    qint64 anterior = 0;
    for (; !q.eof(); q.next()) {
        // The invoice's later lines.
        const qint64 idFactura = entero(cIdFactura);
        // The query orders by invoice within each number, so an invoice's lines arrive together
        // and comparing with the previous id is enough. Starting from 0 relies on no invoice
        // having that id.
        if (idFactura == anterior) continue;
        anterior = idFactura;
        // Comes after the id is noted, so the remaining lines of a document of another type are
        // skipped by the cheaper test above.
        if (!es(cTipoComprobante, QLatin1StringView("INGRESO"))) continue;
        FilaVentaExpress f;
        f.idFactura = int(idFactura);
        f.numFacturaTexto = texto(cNumFacComp);
        f.numFactura = entero(cNumFactura);
        f.idCliente = int(entero(cIdCliente));
        f.tieneRetencion = entero(cTieneRetenciones) != 0;
        if (conSerie) {
            f.serie = texto(cSerie).trimmed();
            f.uuid = texto(cUuid).trimmed();
        }
        // Rows in the register's currency keep the default currency and rate; only the dollar rows
        // are marked.
        if (conDolares && entero(cIdMoneda) == m.idMonedaDolares) {
            f.tipoMoneda = QStringLiteral("Dólares");
            f.tipoCambio = db::Field::toRate(q.value(cTipoCambio)).toCurrency();
        }
        const QString nombre = texto(cNomCliente);
        // Either of the two states is enough. A cancelled row keeps its number, customer id and
        // any series, UUID and currency, but its day, accounts and amounts stay at their defaults,
        // so it adds nothing to the totals.
        if (es(cEstadoFactura, QLatin1StringView("CANCELADO")) || es(cEstadoRegistro, QLatin1StringView("CANCELADO"))) {
            // A customer already named "CANCELADA" or "CANCELADO" is shown as plain "CANCELADO",
            // which avoids "CANCELADO - CANCELADA"; any other name gets the prefix.
            const QString n = nombre.trimmed().toUpper();
            f.cancelada = true;
            f.nomCliente = n == QLatin1String("CANCELADO") || n == QLatin1String("CANCELADA")
                               ? QStringLiteral("CANCELADO")
                               : QStringLiteral("CANCELADO - ") + nombre;
        } else {
            f.dia = int(entero(cDia));
            f.numCliente = int(entero(cNumCliente));
            f.nomCliente = nombre;
            f.idCuentaIngreso = int(entero(cIdCuentaIngreso));
            f.nomIngreso = texto(cNomIngreso);
            f.iva = importe(cIVA);
            // The answer is not stored with the invoice; it is derived from the amount, so an
            // invoice at rate zero and one without IVA both read "No".
            f.tieneIVA = f.iva > Currency() ? QStringLiteral("Sí") : QStringLiteral("No");
            f.porcIVA = importe(cPorcIVA);
            f.porcRetIVA = Rate::fromCurrency(importe(cPorcRetIVA));
            f.porcRetISR = importe(cPorcRetISR);
            f.subtotal = importe(cSubtotal);
            f.retIVA = importe(cRetIVA);
            f.retISR = importe(cRetISR);
            f.total = importe(cTotal);
            f.ieps = importe(cIEPS);
        }
        filas.append(std::move(f));
    }
    return filas;
}

// --- The workbook -----------------------------------------------------------------------

namespace {

// The registers' sheets: the heading and the title (sheet rows 0 and 1) merged
// across the columns and centred, the column headings centred, the three in
// the report frame's title fill; amounts (columns from `primerImporte` on)
// right-aligned up to `ultimoImporte` and the columns `centradas` centred; the totals rows (from
// sheet row `primerTotal` on; none when negative) bold and right-aligned
// from their caption's column on.
sheet::FormaHoja formaLibroExpress(int primerTotal, int primerImporte, int ultimoImporte, QList<int> centradas) {
    // Shared by both workbooks, which differ only in where their amounts and totals lie. The fill
    // is looked up once here instead of for each cell.
    const QColor titulos = qv::ui::colorEstiloFila(QStringLiteral("CLASSIC"), QStringLiteral("TITULOS"));
    sheet::FormaHoja forma;
    forma.filasUnidas = 2;
    // Captures by value because the function is kept in `forma` and called after this one has
    // returned.
    forma.estilo = [=](int fila, int columna) {
        sheet::EstiloCelda e;
        // The first case that fits wins. Rows 0 to 2 are heading, title and column names, so data
        // starts at row 3; the totals rows are tested before the amounts, so that they come out
        // bold.
        if (fila < 3) {
            e.fondo = titulos;
            e.alineacion = Qt::AlignHCenter;
        } else if (primerTotal >= 0 && fila >= primerTotal) {
            // Column 4 holds the caption of the totals in both workbooks; the empty cells to its
            // left get no style.
            e.negrita = columna >= 4;
            if (e.negrita) e.alineacion = Qt::AlignRight;
        } else if (columna >= primerImporte && columna <= ultimoImporte) {
            e.alineacion = Qt::AlignRight;
        } else if (centradas.contains(columna)) {
            e.alineacion = Qt::AlignHCenter;
        }
        return e;
    };
    return forma;
}

}  // namespace

QString LibroVentaExpress::NombreArchivo() const {
    return QStringLiteral("REGISTRO VENTAS. EXPRESS ") + func->NombreMes(mes).toUpper() + QLatin1Char(' ') +
           QString::number(ejercicio) + QLatin1Char(' ') + empresa.trimmed().toUpper() + QStringLiteral(".xlsx");
}

void LibroVentaExpress::Escribe(const QString &archivo) const {
    const QStringList titulos = {
        QStringLiteral("Factura No."), QStringLiteral("Día"),      QStringLiteral("Cód."),
        QStringLiteral("Cliente"),     QStringLiteral("Ingresos"), QStringLiteral("¿Tiene IVA?"),
        QStringLiteral("%"),           QStringLiteral("Subtotal"), QStringLiteral("IVA"),
        QStringLiteral("%"),           QStringLiteral("Ret IVA"),  QStringLiteral("%"),
        QStringLiteral("Ret. ISR"),    QStringLiteral("Total")};
    // The number of titles sets the width of the sheet, and every row below must supply its cells
    // in this same order.
    const int columnas = int(titulos.size());
    QList<QVariantList> hoja;
    const auto agrega = [&hoja](const QVariantList &celdas) { hoja << celdas; };
    agrega({QStringLiteral("REGISTRO DE VENTAS EXPRESS ") + func->NombreMes(mes).toUpper() + QLatin1Char(' ') +
            QString::number(ejercicio)});
    QVariantList encabezados;
    for (const QString &t : titulos) encabezados << t;
    agrega(encabezados);
    // The amounts summed as the Currency they are: a double sum drifts.
    Currency sumas[5];
    for (const FilaVentaExpress &f : filas) {
        const bool vacia = f.cancelada;
        // Leaves the cell blank on a cancelled row instead of showing 0. The total does not go
        // through it and is always written as a number.
        const auto importe = [vacia](Currency v) { return vacia ? QVariant(QString()) : QVariant(v.toDouble()); };
        // The day is written with two digits, 5 as "05", and a day or customer number of 0 as
        // blank, which is how cancelled rows read from the database come.
        agrega({f.numFacturaTexto, f.dia > 0 ? QStringLiteral("%1").arg(f.dia, 2, 10, QLatin1Char('0')) : QString(),
                f.numCliente > 0 ? QString::number(f.numCliente) : QString(), f.nomCliente, f.nomIngreso, f.tieneIVA,
                vacia ? QString() : f.porcIVA.toString(0), importe(f.subtotal), importe(f.iva),
                vacia ? QString() : textoTasaVentaExpress(f.porcRetIVA), importe(f.retIVA),
                vacia ? QString() : f.porcRetISR.toString(0), importe(f.retISR), QVariant(f.total.toDouble())});
        int k = 0;
        // The order of these five fixes which index the totals row takes for each column; change
        // one with the other.
        for (Currency v : {f.subtotal, f.iva, f.retIVA, f.retISR, f.total}) sumas[k++] += v;
    }
    // A rate column has no total.
    agrega({QString(), QString(), QString(), QString(), QStringLiteral("TOTALES"), QString(), QString(),
            sumas[0].toDouble(), sumas[1].toDouble(), QString(), sumas[2].toDouble(), QString(), sumas[3].toDouble(),
            sumas[4].toDouble()});
    // The heading passed here is sheet row 0 and the first row of `hoja` is row 1. With 10
    // invoices the data fills rows 3 to 12 and the totals fall on 13, which is 3 plus the count.
    // Columns 7 to 13 are right-aligned, the rate columns among them included.
    sheet::exportarFilas(archivo,
                         empresa.trimmed().toUpper() + QStringLiteral("      Fecha Imp. ") +
                             impresion.toString(QStringLiteral("dd/MM/yyyy")),
                         hoja, columnas, formaLibroExpress(3 + int(filas.size()), 7, 13, {0, 1, 2, 5, 6}));
}

// `textos` runs parallel to `filas`: entry i gives the series, number, UUID and date texts of row
// i. Both must be in the same order, because nothing else ties them together.
void LibroVentaExpress::EscribeReporteXML(const QString &archivo, const QList<QStringList> &textos) const {
    const QStringList titulos = {
        QStringLiteral("Serie"),    QStringLiteral("Factura No."), QStringLiteral("Folio UUID."),
        QStringLiteral("Fecha"),    QStringLiteral("Cliente"),     QStringLiteral("Tipo de Ingreso"),
        QStringLiteral("Subtotal"), QStringLiteral("Descto"),      QStringLiteral("IVA"),
        QStringLiteral("Ret IVA"),  QStringLiteral("Ret ISR"),     QStringLiteral("IEPS"),
        QStringLiteral("Total"),    QStringLiteral("Moneda")};
    const int columnas = int(titulos.size());
    QList<QVariantList> hoja;
    hoja << QVariantList{QStringLiteral("REGISTRO DE VENTAS EXPRESS ") + func->NombreMes(mes).toUpper() +
                         QLatin1Char(' ') + QString::number(ejercicio)};
    QVariantList encabezados;
    for (const QString &t : titulos) encabezados << t;
    hoja << encabezados;
    // Each currency summed apart: pesos and dollars never in one figure.
    Currency sumas[2][7];
    bool hay[2] = {false, false};
    for (int i = 0; i < filas.size(); ++i) {
        const FilaVentaExpress &f = filas[i];
        const int moneda = f.enDolares() ? 1 : 0;
        hay[moneda] = true;
        // A missing entry, or one with fewer than four texts, leaves blank cells instead of
        // reading past the end.
        const QStringList t = i < textos.size() ? textos[i] : QStringList();
        const auto texto = [&t](int k) { return k < t.size() ? t[k] : QString(); };
        const Currency cero;
        // A cancelled row contributes zeros, shown as such here, so it cannot alter the totals.
        // The second figure, the discount, is zero for every row: filaDeVentaCFDI has already
        // taken it off the subtotal.
        const Currency importes[7] = {f.cancelada ? cero : f.subtotal, cero,
                                      f.cancelada ? cero : f.iva,      f.cancelada ? cero : f.retIVA,
                                      f.cancelada ? cero : f.retISR,   f.cancelada ? cero : f.ieps,
                                      f.cancelada ? cero : f.total};
        QVariantList r{texto(0),
                       texto(1),
                       texto(2),
                       texto(3),
                       f.cancelada && !f.nomCliente.startsWith(QStringLiteral("CANCELADO"))
                           ? QStringLiteral("CANCELADO - ") + f.nomCliente
                           : f.nomCliente,
                       f.nomIngreso};
        // Written and summed in the same pass, so each total belongs to the column its amounts
        // were printed in.
        for (int k = 0; k < 7; ++k) {
            r << importes[k].toDouble();
            sumas[moneda][k] += importes[k];
        }
        r << (moneda == 1 ? QStringLiteral("Dlls") : QStringLiteral("M.N."));
        hoja << r;
    }
    if (filas.isEmpty()) {
        // One blank row takes the place of the data when the month is empty, and no totals are
        // written.
        hoja << QVariantList();
    } else {
        // The pesos' totals ("TOTALES"), then the dollars' when the month has any.
        for (int moneda = 0; moneda < 2; ++moneda) {
            // A currency without rows gets no totals line: a month all in dollars shows just
            // "TOTALES DÓLARES", and a mixed one shows pesos first and dollars after.
            if (!hay[moneda] && !(moneda == 0 && !hay[1])) continue;
            QVariantList totales{QString(), QString(), QString(), QString(),
                                 moneda == 0 ? QStringLiteral("TOTALES") : QStringLiteral("TOTALES DÓLARES"),
                                 QString()};
            for (Currency v : sumas[moneda]) totales << v.toDouble();
            totales << (moneda == 1 ? QStringLiteral("Dlls") : QStringLiteral("M.N."));
            hoja << totales;
        }
    }
    // Five invoices in pesos and two in dollars fill rows 3 to 9, with the totals on 10 and 11;
    // both are styled, since the format covers every row from the first total on. An empty month
    // passes -1, so its blank row is not taken for a total.
    sheet::exportarFilas(archivo,
                         empresa.trimmed().toUpper() + QStringLiteral("      Fecha Imp. ") +
                             impresion.toString(QStringLiteral("dd/MM/yyyy")),
                         hoja, columnas, formaLibroExpress(filas.isEmpty() ? -1 : 3 + int(filas.size()), 6, 12, {13}));
}

}  // namespace qv::sales
