// The waybill workbooks of a carrier ("Facturas Transportes" and "Guías"):
// one row per waybill, read by position, written through the waybill
// window's save (its freight record, lines and entry).
#include "import/ImportacionGuias.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "documents/TotalesFactura.h"
#include "freight/AsientoGuia.h"
#include "freight/GuardadoGuia.h"
#include "freight/LineasGuia.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/money/Rate.h"

#include <QHash>

namespace qv::importacion {
namespace {

using qv::Currency;

// The paying customer's data the waybill's header and entry carry.
struct ClienteGuia {
    // Guias fills this from braces by position: numCliente, cuenta, cp, nombre, rfc. The first
    // three are all int, so reordering them would still compile and would put the account into the
    // postal code without any warning.
    int numCliente = 0, cuenta = 0, cp = 0;
    QString nombre, rfc;
};

// Filled by position too, nombre before fijo. Both are strings, so a swap would compile and hand
// pagadorGuia the two names crossed.
struct TipoCobroGuia {
    QString nombre, fijo;
    int numero = 0;
};

}  // namespace

// Keeps a reference to the run, so the run must outlive this object.
ImportacionGuias::ImportacionGuias(Importacion &corrida) : i_(corrida) {}

// The names here and in Ejecuta have to match. A name added here alone would be announced as
// having a routine and then end as SinRutina.
bool ImportacionGuias::TieneRutina(const QString &tipo) {
    return tipo == u"Facturas Transportes" || tipo == u"Guías";
}

// The comparison is exact, accent and letter case included. Any other text returns SinRutina
// without touching the run.
FinImportacion ImportacionGuias::Ejecuta(const QString &tipo) {
    if (tipo == u"Facturas Transportes") return FacturasTransportes();
    if (tipo == u"Guías") return Guias();
    return FinImportacion::SinRutina;
}

// The freight record of a waybill row (columns 3 to 31 and 37), its
// catalogue lookups made once per distinct value of the run; a lookup that
// finds nothing gives 0.
class ImportacionGuias::LecturaFlete {
public:
    // The two readers take a column and no row: the row is whatever they see when called. One
    // object therefore serves the whole run, which is what lets its cache last from row to row.
    LecturaFlete(Tfunc &f, const std::function<QString(int)> &texto, const std::function<int(int)> &entero)
        : f_(f), texto_(texto), entero_(entero) {}

    // An amount column: blank is 0; text that is no amount throws.
    Currency importe(int col) const {
        // The blank test comes first so that an empty cell counts as 0 and doesn't reach the
        // conversion, which throws on text that is no amount.
        const QString t = texto_(col);
        return t.isEmpty() ? Currency() : qv::importeDeTexto(t);
    }

    // Reads the current row by position, so a column moved in the workbook changes the meaning of
    // the record. Columns 5, 8 and 11 are not read. An amount that can't be converted throws out
    // of here, and callers must have written nothing for the row by then.
    Tfunc::Flete lee() {
        Tfunc::Flete fl;
        // Origin and destination share the prefix C because both are cities found by key: a city
        // seen as an origin is not looked up again as a destination.
        fl.idOrigen = busca(u'C', texto_(3), [&](const QString &v) { return f_.IDCiudadPorClave(v); });
        fl.idRemitente = buscaNum(u'R', entero_(4), [&](int n) { return f_.IDRemitentePorNum(n); });
        // Pickup and delivery points come from the same lookup with a different kind. Their
        // prefixes P and E must stay apart, or pickup 5 and delivery 5 would share one cached id.
        fl.idRecoleccion =
            buscaNum(u'P', entero_(6), [&](int n) { return f_.IDRecoleccionPorNum(QStringLiteral("Recolección"), n); });
        fl.idFraccion = buscaNum(u'F', entero_(7), [&](int n) { return f_.IDFraccionPorNum(n); });
        fl.idDestino = busca(u'C', texto_(9), [&](const QString &v) { return f_.IDCiudadPorClave(v); });
        fl.idDestinatario = buscaNum(u'D', entero_(10), [&](int n) { return f_.IDDestinatarioPorNum(n); });
        fl.idEntrega =
            buscaNum(u'E', entero_(12), [&](int n) { return f_.IDRecoleccionPorNum(QStringLiteral("Entrega"), n); });
        fl.peso = importe(13);
        fl.pesoEst = importe(14);
        fl.tarifaFrac = importe(15);
        fl.valorDeclarado = importe(16);
        fl.idManiobra = buscaNum(u'M', entero_(17), [&](int n) { return f_.IDManiobraPorNum(n); });
        numTipoCobro = entero_(18);
        fl.idTipoCobro = buscaNum(u'T', numTipoCobro, [&](int n) { return f_.IDTipoCobroPorNum(n); });
        fl.idPermisionario = busca(u'X', texto_(19), [&](const QString &v) { return f_.IDPermisionarioPorClave(v); });
        fl.idCamion = buscaNum(u'K', entero_(20), [&](int n) { return f_.IDCamionPorNum(n); });
        fl.idChofer = busca(u'H', texto_(21), [&](const QString &v) { return f_.IDChoferPorNombre(v); });
        fl.flete = importe(22);
        fl.seguro = importe(23);
        // One column feeds both the charge and its rate, here and in the delivery line below.
        // Guias adds up the charge and leaves the rate out, so the amount isn't counted twice.
        fl.recoleccion = fl.tarifaRec = importe(24);
        fl.entrega = fl.tarifaEnt = importe(25);
        fl.maniobrasC = importe(26);
        fl.maniobrasD = importe(27);
        fl.autopistas = importe(28);
        fl.libramientos = importe(29);
        fl.transbordadores = importe(30);
        fl.otros = importe(31);
        fl.volumen = importe(37);
        return fl;
    }
    int numTipoCobro = 0;

private:
    // The key is the prefix letter followed by the value, so number 12 is R12 for a sender and D12
    // for a recipient. Empty text gives 0 without a lookup, a negative answer becomes 0, and
    // misses are cached as well, so a wrong key repeated over many rows costs one lookup.
    int busca(QChar tipo, const QString &valor, const std::function<int(const QString &)> &f) {
        const QString llave = tipo + valor;
        const auto it = cache_.constFind(llave);
        if (it != cache_.constEnd()) return *it;
        const int id = valor.isEmpty() ? 0 : std::max(0, f(valor));
        cache_.insert(llave, id);
        return id;
    }
    // Goes through the text cache with the number as its text. Number 0 becomes "0", which is not
    // empty, so unlike a blank text it does reach the lookup once.
    int buscaNum(QChar tipo, int numero, const std::function<int(int)> &f) {
        return busca(tipo, QString::number(numero), [&](const QString &) { return f(numero); });
    }

    // Held by reference; the two readers below are copies of the functions given.
    Tfunc &f_;
    std::function<QString(int)> texto_;
    std::function<int(int)> entero_;
    QHash<QString, int> cache_;
};

// The loop shared by both workbooks: it sets the row, works out its identity and hands number and
// reader to the step, whose result decides whether the run goes on.
FinImportacion ImportacionGuias::correGuias(const PasoGuia &paso) {
    int fila = 0;
    // Both readers capture fila by reference, so a single reader follows the run as fila changes.
    // They would go on reading the old row if fila were not updated first in the callback.
    LecturaFlete lectura(
        i_.f_, [&](int col) { return i_.texto(col, fila); }, [&](int col) { return i_.entero(col, fila); });
    return i_.corre(false, [&](int r, QStringList &identidad, QString &mensaje) {
        fila = r;
        // The cell's text is stored before it is read as a number. If that reading fails, the
        // error list already has what was typed; when it succeeds, the number replaces it.
        identidad = {i_.texto(1, fila)};
        const int numero = i_.entero(1, fila);
        identidad = {QString::number(numero)};
        return paso(fila, numero, lectura, mensaje);
    });
}

// Each row adds the freight record to the non-electronic invoice of its
// number (blank series); a row whose invoice is missing or already has its
// freight is passed over without a word.
FinImportacion ImportacionGuias::FacturasTransportes() {
    Tfunc &f = i_.f_;
    i_.preparaErrores({"No. GUIA", "ERROR"}, {90, 200});
    return correGuias([&](int, int numero, LecturaFlete &lectura, QString &mensaje) {
        QString aviso;
        // An empty series and false for electronic narrow the search. The notice the lookup may
        // leave in aviso is dropped, since a missing invoice is no error in this workbook.
        const int idFactura = f.IDFacturaClientePorNum(numero, QString(), false, aviso);
        // Tested before the freight columns are read, so a row that is passed over can't stop the
        // run because of a bad amount in them.
        if (idFactura <= 0 || f.IDFacturaTransportePorFactura(idFactura) > 0) return Paso::Omitida;
        const Tfunc::Flete flete = lectura.lee();
        if (!qv::freight::guardaFleteFactura(idFactura, flete, mensaje)) return Paso::Detiene;
        return Paso::Registrada;
    });
}

// Each row replaces the non-electronic customer invoice of its number and
// series (of this company) by its waybill: the invoice is deleted and the
// waybill written in the same unit of work, so a refusal keeps the invoice.
// The charges must add up to the subtotal and the total must be the
// subtotal plus IVA less the retained IVA (the entry balances then); the IVA
// of each charge is its own at the year's rate (other charges at 4 %), any
// difference with the row's IVA on the freight; the freight carries the
// whole retained IVA.  The paying customer follows the charge type.
FinImportacion ImportacionGuias::Guias() {
    Tfunc &f = i_.f_;
    using qv::freight::NumCargos;
    i_.preparaErrores({"No. GUIA", "ERROR"}, {90, 200});
    i_.estado_.HayErrores = false;
    // The run's currency id wins; its name is looked up when no id is set.
    const int idMoneda =
        i_.estado_.IDMoneda > 0 ? i_.estado_.IDMoneda : f.IDMonedaPorTipo(i_.estado_.TipoMoneda);
    const QString simbolo = f.SimboloMoneda(i_.estado_.TipoMoneda);
    // The books are kept in pesos: a run in another currency takes each
    // row's exchange rate ("TIPO CAMBIO") and posts its waybill at it, the
    // customer's dollar and fluctuation subaccounts charged as an invoice
    // in that currency charges them.
    const bool enPesos = i_.estado_.TipoMoneda.trimmed().toUpper() == QLatin1String("PESOS");
    // By customer id: the dollar account first, the fluctuation account second. Filled when a
    // customer first pays a waybill in a run that is not in pesos.
    QHash<int, std::pair<int, int>> cuentasEnMoneda;

    // The ledger accounts, as the waybill window finds them.
    qv::freight::CuentasGuia cuentas;
    // These ids don't depend on the row and are found once. The one exception in this structure is
    // IDSubCtaIVAPorCobrar, which each row sets for its own rate before the lines and the entry
    // are built.
    cuentas.IDCuentaIVAPorCobrar = f.IDCuentaPorNomFijo(QStringLiteral("IVA POR COBRAR"));
    cuentas.IDCuentaVentas = f.IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    // The index k is the charge's position in NombresCargos. The cargos array of each row must
    // keep the same order, or a charge would be posted to another charge's subaccount.
    for (int k = 0; k < NumCargos; ++k)
        cuentas.IDSubCtaCargo[k] = f.IDSubCuentaPorNomFijo(cuentas.IDCuentaVentas, qv::freight::NombresCargos()[k]);
    cuentas.IDCuentaAnticiposImp = f.IDCuentaPorNomFijo(QStringLiteral("ANTICIPOS DE IMPUESTOS"));
    cuentas.IDSubCtaAnticipoISR = f.IDSubCuentaPorNomFijo(cuentas.IDCuentaAnticiposImp, QStringLiteral("Anticipos ISR"));
    cuentas.IDSubCtaAnticipoIVA = f.IDSubCuentaPorNomFijo(cuentas.IDCuentaAnticiposImp, QStringLiteral("Anticipos IVA"));
    // By whole rate, 15 or 16, because one workbook can hold waybills from both sides of 2010.
    QHash<int, int> subcuentasIVA;

    // The run's statements, prepared once.
    qv::db::Query facturas(i_.c_, QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = :e AND tipofactura = "
                                                 "'Cliente' AND eselectronica = 0 AND numfactura = :n AND serie = :s"));
    qv::db::Query cobro(i_.c_, QStringLiteral("SELECT nomtipocobro, nomtipocobrofijo, numtipocobro FROM \"tipos cobro\" "
                                              "WHERE idtipocobro = :t"));
    // Restricted to the company of the session: a customer id from another company finds no row
    // and leaves the blank ClienteGuia.
    qv::db::Query cliente(i_.c_, QStringLiteral("SELECT numcliente, nomcliente, rfc, codigopostal, idcuentacontable "
                                                "FROM clientes WHERE idcliente = :c AND idempresa = :e"));
    QHash<int, TipoCobroGuia> tiposCobro;
    QHash<int, ClienteGuia> clientes;

    // The order matters: find the invoice, pass over one already converted, read and check the
    // figures, build header, lines and entry, and at the end delete the invoice and save the
    // waybill. The refusals over figures thus come before anything is deleted.
    return correGuias([&](int fila, int numero, LecturaFlete &lectura, QString &mensaje) {
        const QString num = QString::number(numero);
        const QString serie = i_.texto(41, fila);

        QList<int> encontradas;
        // The statement is shared by all rows, so it is closed before new values are bound and
        // again after reading.
        facturas.close();
        facturas.bind(QStringLiteral("e"), i_.sesion_.idEmpresa);
        facturas.bind(QStringLiteral("n"), numero);
        facturas.bind(QStringLiteral("s"), serie);
        for (facturas.open(); !facturas.eof(); facturas.next())
            encontradas << facturas.field(QStringLiteral("idfactura")).asInteger();
        facturas.close();
        // Exactly one match is required. With none there is nothing to replace, and with two there
        // is no telling which one the row means, so both cases stop the run with their own
        // message.
        if (encontradas.size() != 1) {
            mensaje = encontradas.isEmpty()
                          ? QStringLiteral("No se encontró la factura a reemplazar (%1)").arg(num)
                          : QStringLiteral("No se pudo eliminar la factura, hay mas de un registro (%1)").arg(num);
            return Paso::Detiene;
        }
        const int idAnterior = encontradas.first();
        // An invoice with its freight record is a waybill already (the one
        // an earlier run wrote).
        if (f.IDFacturaTransportePorFactura(idAnterior) > 0) return Paso::Omitida;

        // This date also picks the IVA rate below, so it decides between the 15 and 16
        // subaccounts.
        const QDateTime fecha = i_.fechaOHoy(2, fila);
        Tfunc::Flete flete = lectura.lee();
        const Currency subtotal = lectura.importe(33), iva = lectura.importe(34), retIVA = lectura.importe(35),
                       total = lectura.importe(36);
        const QString cancelada = i_.texto(40, fila);
        qv::freight::MonedaGuia moneda;
        moneda.tipoMoneda = i_.estado_.TipoMoneda;
        if (!enPesos) {
            // Column 42 is read just for runs outside pesos. A blank reads as 0 and is refused
            // like a zero or negative rate, because the waybill couldn't be posted in pesos with
            // it.
            const Currency tipoCambio = lectura.importe(42);
            if (tipoCambio <= Currency()) {
                mensaje = QStringLiteral("Falta el tipo de cambio de la guía (moneda %1).").arg(i_.estado_.TipoMoneda);
                return Paso::Detiene;
            }
            moneda.tipoCambio = qv::Rate::fromCurrency(tipoCambio);
        }

        qv::freight::TotalesGuia t;
        // Nine charges in the order of the subaccounts. Freight must stay at index 0, where the
        // IVA difference and the retention are placed. Loading and unloading are two columns but
        // one charge.
        const Currency cargos[NumCargos] = {flete.flete,      flete.seguro,     flete.recoleccion,
                                            flete.entrega,    flete.maniobrasC + flete.maniobrasD,
                                            flete.autopistas, flete.libramientos, flete.transbordadores,
                                            flete.otros};
        // The rate follows the year of the waybill, not that of the run: a waybill of December
        // 2009 takes 15 and one of January 2010 takes 16.
        t.PorcentajeIVA = Currency(fecha.date().year() >= 2010 ? 16 : 15);
        Currency sumaCargos, sumaIVA;
        for (int k = 0; k < NumCargos; ++k) {
            t.Cargos[k] = cargos[k];
            t.IVACargos[k] = qv::documents::TotalesFactura::multiplica(
                cargos[k], k == int(qv::freight::Cargo::Otros) ? Currency(4) : t.PorcentajeIVA, 2, 100);
            sumaCargos += cargos[k];
            sumaIVA += t.IVACargos[k];
        }
        // Example for 2020: freight 1,000 and insurance 200 give 160 and 32, together 192. If the
        // row says 192.01, the extra cent goes to the freight, which ends with 160.01, and the IVA
        // of the charges adds up to the row's.
        t.IVACargos[0] += iva - sumaIVA;
        t.RetIVACargos[0] = retIVA;
        // Compared exactly, without tolerance: charges of 1,200.00 against a subtotal of 1,200.01
        // stop the run.
        if (sumaCargos != subtotal) {
            mensaje = QStringLiteral("Los cargos de la guía suman %1 y su subtotal es %2: no cuadra la póliza.")
                          .arg(qv::documents::plano(sumaCargos), qv::documents::plano(subtotal));
            return Paso::Detiene;
        }
        // With subtotal 1,200, IVA 192 and retained IVA 48 the total has to be 1,344.
        if (total != subtotal + iva - retIVA) {
            mensaje = QStringLiteral("El total de la guía (%1) no es el subtotal más el IVA menos el IVA retenido (%2).")
                          .arg(qv::documents::plano(total), qv::documents::plano(subtotal + iva - retIVA));
            return Paso::Detiene;
        }
        // The freight absorbed the difference above, so it can go below zero: with the charges of
        // that example and a row IVA of 20, the freight would get 160 + 20 - 192 = -12.
        if (t.IVACargos[0] < Currency()) {
            mensaje = QStringLiteral("El IVA de la guía (%1) es menor que el de sus cargos sin el flete.")
                          .arg(qv::documents::plano(iva));
            return Paso::Detiene;
        }
        t.Importe = t.Subtotal = subtotal;
        t.IVA = iva;
        t.RetIVA = retIVA;
        // Not computed from the amounts: a retention above zero is recorded as 4 %, whatever its
        // proportion to the subtotal.
        t.PorcentajeRetIVA = retIVA > Currency() ? Currency(4) : Currency();
        t.SubtotalAntesRet = subtotal + iva;
        t.TotalPagar = total;
        t.TotalLetra = qv::documents::TotalesFactura::TotalEnLetra(total, i_.estado_.TipoMoneda, simbolo);
        // These two texts, in this letter case, mark the waybill as cancelled. Any other content
        // leaves it pending payment.
        const bool esCancelada = cancelada == u"1" || cancelada == u"True";

        // Who pays, by the charge type.
        TipoCobroGuia tc;
        // A type that isn't found is cached with blank names and number 0, so it is queried once
        // per run as well.
        if (const auto it = tiposCobro.constFind(flete.idTipoCobro); it != tiposCobro.constEnd()) {
            tc = *it;
        } else {
            cobro.close();
            cobro.bind(QStringLiteral("t"), flete.idTipoCobro);
            cobro.open();
            if (!cobro.eof())
                tc = {cobro.field(QStringLiteral("nomtipocobro")).asString(),
                      cobro.field(QStringLiteral("nomtipocobrofijo")).asString(),
                      cobro.field(QStringLiteral("numtipocobro")).asInteger()};
            cobro.close();
            tiposCobro.insert(flete.idTipoCobro, tc);
        }
        const qv::freight::PagadorGuia pagador = qv::freight::pagadorGuia(
            tc.fijo, tc.nombre, tc.numero, flete.idRemitente, flete.idDestinatario, {0, QStringLiteral("CRÉDITO")});
        // Stays blank when the charge type gives no payer (id 0); no query is made and nothing is
        // cached then.
        ClienteGuia c;
        if (const auto it = clientes.constFind(pagador.idCliente); it != clientes.constEnd()) {
            c = *it;
        } else if (pagador.idCliente > 0) {
            cliente.close();
            cliente.bind(QStringLiteral("c"), pagador.idCliente);
            cliente.bind(QStringLiteral("e"), i_.sesion_.idEmpresa);
            cliente.open();
            if (!cliente.eof())
                c = {cliente.field(QStringLiteral("numcliente")).asInteger(),
                     cliente.field(QStringLiteral("idcuentacontable")).asInteger(),
                     cliente.field(QStringLiteral("codigopostal")).asInteger(),
                     cliente.field(QStringLiteral("nomcliente")).asString(),
                     cliente.field(QStringLiteral("rfc")).asString()};
            cliente.close();
            clientes.insert(pagador.idCliente, c);
        }
        const int tasa = int(t.PorcentajeIVA.toDouble());
        if (!subcuentasIVA.contains(tasa))
            subcuentasIVA.insert(tasa, std::max(0, f.IDSubCuentaPorNomFijo(cuentas.IDCuentaIVAPorCobrar,
                                                                            qv::documents::plano(t.PorcentajeIVA))));
        cuentas.IDSubCtaIVAPorCobrar = subcuentasIVA.value(tasa);
        // The customer's own account serves in pesos and for cancelled waybills. Otherwise the
        // entry is charged to the dollar account, while the header goes on carrying the customer's
        // own account in idCuentaContable.
        int cuentaCliente = c.cuenta;
        if (!enPesos && !esCancelada && pagador.idCliente > 0) {
            auto it = cuentasEnMoneda.find(pagador.idCliente);
            if (it == cuentasEnMoneda.end())
                it = cuentasEnMoneda.insert(
                    pagador.idCliente, {f.BuscaOAltaCuentaDolares(QStringLiteral("Cliente"), pagador.idCliente),
                                        f.BuscaOAltaCuentaFluctuacion(QStringLiteral("Cliente"), pagador.idCliente)});
            cuentaCliente = it->first;
            moneda.idCuentaFluctuacion = it->second;
            if (cuentaCliente <= 0) {
                mensaje = f.MensajeError + QStringLiteral("No se encontró la cuenta en dólares del cliente. ");
                return Paso::Detiene;
            }
        }

        qv::freight::GuiaAGuardar g;
        g.emitidaFuera = true;
        Tfunc::FacturaMaestro &m = g.maestro;
        m.idEmpresa = i_.sesion_.idEmpresa;
        m.idSucursal = i_.sesion_.idSucursal;
        m.idCliente = pagador.idCliente;
        m.numCliente = c.numCliente;
        m.nomCliente = c.nombre;
        m.rfcCliente = c.rfc;
        m.cpCliente = c.cp;
        m.idCuentaContable = c.cuenta;
        m.tipoPago = pagador.tipoVenta;
        m.numFactura = numero;
        m.serie = serie;
        m.idMoneda = m.idMonedaPago = idMoneda;
        m.fechaFactura = fecha;
        // In pesos the header keeps its default exchange rate.
        if (!enPesos) m.tipoCambio = moneda.tipoCambio;
        m.porcIVA = t.PorcentajeIVA;
        m.tieneRetenciones = retIVA > Currency();
        m.porcRetIVA = t.PorcentajeRetIVA;
        m.importe = m.subtotal = subtotal;
        m.iva = iva;
        m.subtotalAntRet = t.SubtotalAntesRet;
        m.retIVA = retIVA;
        m.totalPagar = total;
        m.estadoRegistro = esCancelada ? QStringLiteral("Cancelado") : QStringLiteral("Pendiente de pago");
        m.totalPagarLetra = t.TotalLetra;
        m.clasificacionFac = QStringLiteral("Servicios");
        // Just the freight charge; the sum of all nine is in importe and subtotal.
        m.fletes = flete.flete;
        m.idTipoFac = 1;
        m.tipoComprobante = QStringLiteral("ingreso");
        g.flete = flete;
        // Lines and entry are built from the same totals and accounts, so t and cuentas must be
        // complete by here and a change to either has to reach both calls.
        g.lineas = qv::freight::lineasGuia(t, cuentas, fecha, i_.sesion_.usuario);
        g.asiento = qv::freight::asientoGuia(t, cuentas, cuentaCliente, esCancelada, moneda);
        // An empty text means the detail is accepted. It is asked before the deletion, while a
        // refusal still has nothing to undo.
        if (const QString detalle = qv::freight::validaIVADetalle(t); !detalle.isEmpty()) {
            mensaje = detalle;
            return Paso::Detiene;
        }

        // The waybill takes over the number and series of this invoice, so the old one goes first.
        // A result under 1 counts as a failure and stops the run before the save.
        if (f.EliminarFactura(idAnterior) < 1) {
            mensaje = f.MensajeError + u' ' + num;
            return Paso::Detiene;
        }
        const qv::freight::GuiaGuardada guardada = qv::freight::guardaGuia(g);
        if (guardada.idFactura <= 0) {
            mensaje = guardada.error;
            return Paso::Detiene;
        }
        return Paso::Registrada;
    });
}

}  // namespace qv::importacion
