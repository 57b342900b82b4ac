// The credit notes of a workbook ("Notas"): consecutive rows of one note
// key and party are one note with one line per invoice it applies to,
// saved through the notes' widget-free save (guardaNota): the header, the
// lines, the invoices' register rows and the movements under one movement
// number, in the month's returns entry.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "documents/GuardadoNota.h"
#include "documents/TotalesFactura.h"
#include "import/ImportacionDocumentos.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/money/Reparto.h"

#include <QHash>

namespace qv::importacion {
namespace {

using qv::Currency;

// Zero in either member means not found. The id is what a lookup returns, and the account is
// filled through its output argument.
struct Persona {
    int id = 0, cuenta = 0;
};

}  // namespace

// Each note one record, at its last row: every row's party, invoice and
// amounts checked, the lines' figures worked out from the invoices, then
// the note through its save.  A refused note is listed with the row that
// failed and nothing of it is written; the run goes on with the next note.
// A note already in the books (kind, series, number and party) is passed
// over.
FinImportacion ImportacionDocumentos::Notas() {
    Tfunc &f = i_.f_;
    i_.preparaErrores({"No. Nota", "No. Factura", "Total Factura", "Saldo Factura", "ERROR"}, {90, 90, 90, 90, 180});
    // Cell text by column and row, in that order; the whole routine reads the workbook through it.
    const auto t = [&](int c, int fila) { return i_.texto(c, fila); };
    const int idPesos = f.IDMonedaPorTipo(QStringLiteral("Pesos"));
    const QString tipoPesos = idPesos > 0 ? f.TipoMonedaPorID(idPesos) : QStringLiteral("Pesos");
    // Finds the first subaccount of a main account given by its fixed name. A missing main account
    // or subaccount gives 0 instead of a negative id.
    const auto porPosicion = [&](const char *mayor) {
        const int id = f.IDCuentaPorNomFijo(QString::fromUtf8(mayor));
        return id > 0 ? std::max(0, f.IDSubCuentaPorPosicion(id, 1)) : 0;
    };
    const int conceptoVentas = porPosicion("DESCTOS Y DEV SOBRE VENTAS");
    const int conceptoCompras = porPosicion("DESCTOS Y DEV SOBRE COMPRAS");
    const int ivaRecuperado = f.IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO"));
    const int ivaPorRecuperar = f.IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR"));
    const Currency tasaAnual = f.PorcentajeAnual(QStringLiteral("IVA"), i_.sesion_.hoy.year());
    // Both entry types are looked up once, but a missing one is no error until a note of its side
    // turns up: a workbook with customer notes alone doesn't need the purchases type.
    const int polizaVentas = f.IDTipoPolizaPorTipo(QStringLiteral("Dev. S/Ventas"));
    const int polizaCompras = f.IDTipoPolizaPorTipo(QStringLiteral("Dev. S/Compras"));
    const auto esCliente = [&](int fila) { return t(2, fila).toUpper() == u"CLIENTE"; };
    QHash<QString, Persona> personas;
    // Finds the party of a row. A customer is searched by the first datum present: RFC, then
    // number, then name. An RFC that finds nobody does not fall back to the number. Suppliers go
    // through ProveedorBienes with all three data.
    const auto persona = [&](int fila) {
        const bool cliente = esCliente(fila);
        const int numero = i_.entero(5, fila);
        const QString nombre = t(6, fila), rfc = t(7, fila);
        // The key holds the side and the three data as typed, so customer 7 and supplier 7 stay
        // apart. Name and RFC go in a single arg call, so a percent sign followed by a digit
        // inside a name is not taken for a placeholder.
        const QString llave = QStringLiteral("%1|%2|%3|%4").arg(cliente).arg(numero).arg(nombre, rfc);
        auto p = personas.constFind(llave);
        if (p != personas.constEnd()) return *p;
        Persona r;
        if (cliente) {
            if (!rfc.isEmpty())
                r.id = f.IDClientePorRFC(rfc, r.cuenta);
            else if (numero > 0)
                r.id = f.IDClientePorNum(numero, QStringLiteral("Cliente"), idPesos, r.cuenta);
            else if (!nombre.isEmpty())
                r.id = f.IDClientePorNombre(nombre, r.cuenta);
        } else {
            r.id = ProveedorBienes(numero, rfc, nombre, idPesos, r.cuenta);
        }
        // Clears an account the lookup may have left when no party was found, so that id and
        // account are both set or both zero on a miss. The miss is cached too.
        if (r.id <= 0) r = Persona();
        return *personas.insert(llave, r);
    };
    // A note is the run of rows of one series, number text and party.
    const auto llave = [&](int fila) {
        // The party enters by its id, so rows that name it once by RFC and once by number still
        // belong to one note. The separator keeps series A with number 12 apart from series A1
        // with number 2.
        return QStringList{t(3, fila), t(4, fila), t(2, fila).toUpper(), QString::number(persona(fila).id)}.join(
            u'\x1f');
    };
    qv::db::Query datosFactura(i_.c_, QStringLiteral("SELECT subtotal, iva, totalpagar, saldoapagar, fechafactura, "
                                                     "numfaccomp, tipomoneda, idmoneda, tipocambio FROM "
                                                     "vista_facturas_datos_principales WHERE idfactura = :id"));
    // The party's first invoice of the month, not cancelled, whose balance
    // covers the amount.
    qv::db::Query primeraCliente(
        i_.c_, QStringLiteral("SELECT idfactura FROM vista_facturas_datos_principales WHERE tipofactura = 'Cliente' "
                              "AND idcliente = :p AND estadofactura <> 'Cancelado' AND saldoapagar >= :s AND "
                              "ejercicio = :e AND mes = :m ORDER BY idfactura LIMIT 1"));
    // The supplier's counterpart of the query above. In both the lowest invoice id wins, so the
    // choice is the same whatever order the view returns.
    qv::db::Query primeraProveedor(
        i_.c_, QStringLiteral("SELECT idfactura FROM vista_facturas_datos_principales WHERE tipofactura = 'Proveedor' "
                              "AND idproveedor = :p AND estadofactura <> 'Cancelado' AND saldoapagar >= :s AND "
                              "ejercicio = :e AND mes = :m ORDER BY idfactura LIMIT 1"));
    // The party id is compared with both columns, and tipofactura is what keeps a customer and a
    // supplier with the same id from being confused.
    qv::db::Query registrada(i_.c_, QStringLiteral("SELECT COUNT(*) AS n FROM notas WHERE idempresa = :e AND serie = "
                                                   ":s AND numnota = :n AND tipofactura = :t AND (idcliente = :p OR "
                                                   "idproveedor = :p)"));
    QHash<QString, int> sucursales;

    // Called row by row, though a note is handled as a whole at its last row. The outcomes differ:
    // Detiene ends the run, Rechazada lists this note and goes on, Omitida passes without an
    // error.
    return i_.correPorDocumento(true, [&](int fila, QStringList &ident, QString &mensaje) {
        // Total and balance are left blank here because the invoice isn't known yet; conImportes
        // fills them in once it has been read.
        ident = {t(3, fila) + t(4, fila), t(15, fila), QString(), QString()};
        // For a workbook whose kind columns are wrong. These checks stand before the grouping, so
        // they apply to the rows in the middle of a note as well.
        const auto detiene = [&](const QString &texto) {
            mensaje = texto;
            return Paso::Detiene;
        };
        const QString tipoNota = t(1, fila).toUpper(), tipoFactura = t(2, fila).toUpper();
        if (tipoNota != u"CRÉDITO" && tipoNota != u"CARGO")
            return detiene(QStringLiteral("Tiene que indicar el tipo de nota, puede ser de Crédito o cargo. "));
        if (tipoFactura != u"CLIENTE" && tipoFactura != u"PROVEEDOR")
            return detiene(QStringLiteral("Tiene que indicar el tipo de factura, puede ser de Cliente o Proveedor. "));
        // CARGO is a known kind and passes the first check, but it stops here with its own
        // message. Everything below deals with credit notes, which is why credito is set without a
        // test.
        if (tipoNota != u"CRÉDITO")
            return detiene(QStringLiteral("No está especificada la cuenta de cargo para la nota. "));
        // The note is written at its last row.
        int primera = fila;
        if (!UltimaFila(fila, llave, primera)) return Paso::Omitida;
        // Lists the row given, not necessarily the current one: the note is processed at its last
        // row while the failing invoice may be on an earlier one.
        const auto rehusa = [&](int r, const QString &texto) {
            ident = {t(3, r) + t(4, r), t(15, r), QString(), QString()};
            mensaje = texto;
            return Paso::Rechazada;
        };
        const bool cliente = tipoFactura == u"CLIENTE";
        // Letters typed with the number belong to the series: series N with letters A and number
        // 15 is saved as series NA, number 15. The lookup of registered notes uses this joined
        // form, so both must change together.
        const auto [letras, numero] = qv::depositos::NumDocumentoBuscado(t(4, fila));
        const QString serie = t(3, fila) + letras;
        if (numero <= 0)
            return rehusa(
                fila, QStringLiteral("No se localizó en número de la nota. Nota(%1%2). ").arg(t(3, fila), t(4, fila)));
        const Persona p = persona(fila);
        if (p.id <= 0)
            return rehusa(fila, cliente ? QStringLiteral("No se localizó al cliente. ")
                                        : QStringLiteral("No se localizó al proveedor. "));
        if (p.cuenta <= 0)
            return rehusa(fila, cliente ? QStringLiteral("No se localizó la cuenta del cliente. ")
                                        : QStringLiteral("No se localizó la cuenta del proveedor. "));
        const int idTipoPoliza = cliente ? polizaVentas : polizaCompras;
        if (idTipoPoliza <= 0) return rehusa(fila, QStringLiteral("No está seleccionado el tipo de póliza. "));
        // A blank date is refused with its own message before Fecha, which is also given today's
        // date, gets to interpret it.
        if (t(9, fila).isEmpty()) return rehusa(fila, QStringLiteral("No se encuentra indicada la fecha de la nota. "));
        const QDate fecha = Fecha(t(9, fila), i_.estado_.FechaAmericana, i_.sesion_.hoy);
        if (!fecha.isValid())
            return rehusa(fila, QStringLiteral("La fecha '%1' no es una fecha válida. ").arg(t(9, fila)));
        // Asked before the invoices are looked at. A note from an earlier run may have used up
        // their balances, and checking those first would refuse it instead of passing over it.
        registrada.bind(QStringLiteral("e"), i_.sesion_.idEmpresa)
            .bind(QStringLiteral("s"), serie)
            .bind(QStringLiteral("n"), numero)
            .bind(QStringLiteral("t"), cliente ? QStringLiteral("Cliente") : QStringLiteral("Proveedor"))
            .bind(QStringLiteral("p"), p.id);
        registrada.open();
        // A count returns one row even when nothing matches, so it is read without testing for the
        // end.
        const bool yaRegistrada = registrada.field(QStringLiteral("n")).asInt64() > 0;
        registrada.close();
        if (yaRegistrada) return Paso::Omitida;

        const QString estatus = t(8, fila).toUpper();
        documents::NotaAGuardar n;
        n.serie = serie;
        n.ejercicio = fecha.year();
        n.mes = fecha.month();
        n.idTipoPoliza = idTipoPoliza;
        n.idCuentaPersona = p.cuenta;
        // Both genders of the word count, in any letter case. A cancelled note skips the row loop
        // and gets no lines, so its currency is given apart, in pesos.
        n.cancelada = estatus == u"CANCELADO" || estatus == u"CANCELADA";
        n.idMonedaCancelada = idPesos;
        if (cliente) {
            n.idRFC = f.IDRFCCliente(p.id);
        } else {
            n.idRFC = f.BuscaOAltaRFCProveedor(p.id);
        }
        // A reference into n: what is set on c travels with n to guardaNota.
        documents::CapturaNota &c = n.nota;
        // The note's kind as the notes keep it, whatever the letter case of
        // the workbook.
        c.tipoNota = QStringLiteral("Crédito");
        c.credito = true;
        c.cliente = cliente;
        c.numero = numero;
        c.fecha = fecha;
        // A closed period is not refused here; its message is stored in the capture that
        // revisaNota receives further down.
        if (!f.ValidaPeriodoAbierto(n.ejercicio, n.mes)) c.periodoCerrado = f.MensajeError;
        c.idPersona = p.id;
        c.subtotal = qv::importeDeTexto(t(10, fila));
        c.iva = qv::importeDeTexto(t(11, fila));
        c.total = qv::importeDeTexto(t(12, fila));
        // A note without IVA has rate 0 and needs no IVA account, so a missing subaccount doesn't
        // matter to it.
        const Currency tasa = c.iva > Currency() ? tasaAnual : Currency();
        if (c.iva > Currency()) {
            const int mayor = cliente ? ivaRecuperado : ivaPorRecuperar;
            // The IVA subaccount is named after the rate's whole part: 15.5 % is "15".
            c.idCuentaIVA = mayor > 0 ? std::max(0, f.IDSubCuentaPorNomFijo(mayor, tasa.truncated(0).toString(0))) : 0;
        }
        // In words with the symbol the note's currency has in the catalogue.
        n.totalLetra = qv::documents::TotalesFactura::TotalEnLetra(c.total, tipoPesos, f.SimboloMoneda(tipoPesos));
        Currency aplicadoTotal;
        // Goes from the note's first row to the current one and leaves at the first row that
        // fails. Nothing has been saved at that point, since guardaNota comes after the loop.
        for (int r = primera; r <= fila && !n.cancelada; ++r) {
            // A blank row inside the range is not a line of the note and must not be refused for
            // having no amount.
            if (i_.filaEnBlanco(r)) continue;
            const Currency aplicado = qv::importeDeTexto(t(17, r));
            if (aplicado <= Currency())
                return rehusa(r, QStringLiteral("La cantidad aplicada a la factura debe ser mayor a cero. "));
            QString sucursal = t(18, r);
            if (i_.estado_.EsQUILMER) sucursal.replace(QStringLiteral("Suc"), QStringLiteral("ZURPAQ"));
            // Branch ids by name, kept for the run. An empty name is 0 without a lookup, and a
            // name that isn't found is cached as 0.
            auto s = sucursales.constFind(sucursal);
            if (s == sucursales.constEnd())
                s = sucursales.insert(
                    sucursal,
                    sucursal.isEmpty() ? 0 : std::max(0, TfuncAgencia(f).IDSucursalCompra(sucursal, QString())));
            // Blank or "No" in any letter case means not digital; any other text means digital.
            const bool digital = !t(16, r).isEmpty() && t(16, r).compare(u"No", Qt::CaseInsensitive) != 0;
            int idFactura = 0;
            // With an invoice number the search is by that number in the note's year and month.
            // Without one, the party's first invoice of the month with enough balance is taken.
            // Text that yields no number is refused and does not fall into the second way.
            if (!t(15, r).isEmpty()) {
                const auto [serieFactura, numFactura] = qv::depositos::NumDocumentoBuscado(t(15, r));
                if (numFactura <= 0)
                    return rehusa(r, QStringLiteral("Necesita indicar el número de la factura a la que se aplicará "
                                                    "la nota. "));
                QString aviso;
                idFactura = cliente ? f.IDFacturaClientePorNumMes(numFactura, n.ejercicio, n.mes, serieFactura, digital,
                                                                  *s, true, aviso)
                                    : f.IDFacturaProveedorPorNumMes(p.id, numFactura, n.ejercicio, n.mes, serieFactura,
                                                                    digital, *s);
            } else {
                qv::db::Query &q = cliente ? primeraCliente : primeraProveedor;
                q.bind(QStringLiteral("p"), p.id)
                    .bind(QStringLiteral("s"), QVariant::fromValue(aplicado.raw()))
                    .bind(QStringLiteral("e"), n.ejercicio)
                    .bind(QStringLiteral("m"), n.mes);
                q.open();
                idFactura = q.eof() ? 0 : q.field(QStringLiteral("idfactura")).asInteger();
                q.close();
            }
            if (idFactura <= 0) return rehusa(r, QStringLiteral("No se encontró la factura en el sistema. "));
            documents::RenglonNota l;
            datosFactura.bind(QStringLiteral("id"), idFactura);
            datosFactura.open();
            const Currency ivaFactura = datosFactura.field(QStringLiteral("iva")).asCurrency();
            l.totalFactura = datosFactura.field(QStringLiteral("totalpagar")).asCurrency();
            l.saldoFactura = datosFactura.field(QStringLiteral("saldoapagar")).asCurrency();
            l.fechaFactura = datosFactura.field(QStringLiteral("fechafactura")).asDate();
            l.numFactura = datosFactura.field(QStringLiteral("numfaccomp")).asString().trimmed();
            l.tipoMoneda = datosFactura.field(QStringLiteral("tipomoneda")).asString();
            l.idMoneda = datosFactura.field(QStringLiteral("idmoneda")).asInteger();
            l.tipoCambio = datosFactura.field(QStringLiteral("tipocambio")).asCurrency();
            datosFactura.close();
            // The callback is optional and calling an empty one would throw, hence the test. The
            // invoice's full number goes back to the grid before the checks below, so it shows
            // there even if the note is refused.
            if (i_.archivo_->ponCelda) i_.archivo_->ponCelda(15, r, l.numFactura);
            // Takes the place of rehusa once the invoice is read, so the error list shows its full
            // number, total and balance.
            const auto conImportes = [&](const QString &texto) {
                ident = {t(3, r) + t(4, r), l.numFactura, qv::conMascara(l.totalFactura),
                         qv::conMascara(l.saldoFactura)};
                mensaje = texto;
                return Paso::Rechazada;
            };
            // Has to come before the split, whose two weights add up to this total and would leave
            // nothing to divide by if it were zero.
            if (l.totalFactura <= Currency()) return conImportes(QStringLiteral("La factura no tiene total. "));
            if (aplicado > l.saldoFactura)
                return conImportes(QStringLiteral("La cantidad aplicada es mayor al saldo de la factura. "));
            l.idFactura = idFactura;
            l.idCuenta = cliente ? conceptoVentas : conceptoCompras;
            l.aplicado = l.total = aplicado;
            // The applied amount split as the invoice's total is: its IVA is
            // the invoice's IVA × applied ÷ total, rounded once to cents, and
            // the rest its subtotal, so the line's pieces add up to it.
            const std::vector<Currency> partes = qv::reparte(aplicado, {ivaFactura, l.totalFactura - ivaFactura});
            // Applying 100.00 to an invoice of 116.00 with 16.00 of IVA gives 13.79 of IVA and
            // 86.21 of subtotal. The order of the parts is the order of the weights above.
            l.iva = partes[0];
            l.subtotal = partes[1];
            l.tasa = tasa;
            c.renglones.push_back(l);
            aplicadoTotal += aplicado;
        }
        // Exact to the cent: lines of 60.00 and 39.99 don't make a note of 100.00. Cancelled notes
        // are exempt because their rows were not added up.
        if (!n.cancelada && aplicadoTotal != c.total)
            return rehusa(fila, QStringLiteral("Lo aplicado a las facturas (%1) no es el total de la nota (%2). ")
                                    .arg(qv::conMascara(aplicadoTotal), qv::conMascara(c.total)));
        if (!n.cancelada)
            if (const documents::RevisionNota rev = documents::revisaNota(c); !rev.ok()) return rehusa(fila, rev.mensaje);
        // A refusal by the save is listed at the note's last row with the message it returns, and
        // the run continues with the next note.
        const documents::NotaGuardada g = documents::guardaNota(n);
        if (g.ok()) return Paso::Registrada;
        return rehusa(fila, g.mensaje);
    });
}

}  // namespace qv::importacion
