// The supplier invoices of a workbook ("Compras", in its general and its
// QUILMER layout): each row one invoice of one line through the supplier
// invoice save the purchase windows use.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "import/ImportacionDocumentos.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/TextoPropio.h"
#include "purchases/GuardaFacturaProveedor.h"

#include <QHash>
#include <cmath>

namespace qv::importacion {
namespace {

using qv::Currency;

// Where each value of a purchase row is in the two layouts (0: not there).
struct ColumnasCompra {
    int tipo, clave, proveedor, nombre, fecha, subtotal, iva, total, digital, uuid, moneda, tipoCambio, sucursal,
        ejercicio, mes, estatus, rfc;
};
constexpr ColumnasCompra kGeneral{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr ColumnasCompra kQuilmer{1, 2, 3, 4, 6, 7, 8, 9, 0, 0, 0, 0, 11, 0, 0, 10, 5};

// What the save needs of a supplier, read once per supplier of the run.
struct Proveedor {
    int id = 0, cuenta = 0;
    QString rfc, moneda, tipo;
};

// The currency a MONEDA text names; empty when it names none.
QString tipoMoneda(const QString &texto) {
    const QString t = texto.toUpper();
    if (t == u"USD" || t == u"DLLS" || t == u"DÓLARES" || t == u"DOLARES") return QStringLiteral("Dólares");
    if (t.isEmpty() || t == u"MXN" || t == u"MXP" || t == u"PESOS" || t == u"M.N.") return QStringLiteral("Pesos");
    return {};
}

QString tasaTexto(Currency tasa) {
    return QString::number(tasa.toDouble(), 'g', 10);
}

}  // namespace

void ImportacionDocumentos::SeparaClave(const QString &clave, QString &serie, QString &numero) {
    int ultima = -1;
    for (int i = 0; i < clave.size(); ++i)
        if (clave[i] >= u'A' && clave[i] <= u'Z') ultima = i;
    serie = clave.left(ultima + 1);
    serie.remove(u' ');
    numero = clave.mid(ultima + 1).trimmed();
}

namespace {

// Day, month and year in ASCII digits, one or two for the day and the
// month, four for a year from 1000 on, split by '/': that date (null when
// the month has no such day); a null date for any other shape.
QDate fechaDeDigitos(QStringView t) {
    qsizetype i = 0;
    const auto numero = [&](qsizetype minimo, qsizetype maximo, int &n) {
        qsizetype k = 0;
        n = 0;
        for (; i < t.size() && k < maximo && t[i] >= u'0' && t[i] <= u'9'; ++i, ++k)
            n = n * 10 + (t[i].unicode() - u'0');
        return k >= minimo;
    };
    int dia = 0, mes = 0, anio = 0;
    if (!numero(1, 2, dia) || i >= t.size() || t[i++] != u'/') return {};
    if (!numero(1, 2, mes) || i >= t.size() || t[i++] != u'/') return {};
    if (!numero(4, 4, anio) || i != t.size() || anio < 1000) return {};
    return QDate(anio, mes, dia);
}

}  // namespace

QDate ImportacionDocumentos::Fecha(const QString &texto, bool americana, const QDate &hoy) {
    QString t = texto.trimmed();
    if (const int blanco = int(t.indexOf(u' ')); blanco >= 0) t.truncate(blanco);
    if (t.isEmpty()) return hoy;
    if (americana) {
        if (t.size() != 10) return {};
        t = t.mid(3, 2) + u'/' + t.left(2) + u'/' + t.mid(6, 4);
    }
    // The common shape read by its digits (the format parser costs some
    // 17,000 instructions a cell, most of a deposit row's reading); a day
    // the month lacks, or any other text, goes to the parser, which answers
    // it as it always has.
    if (const QDate d = fechaDeDigitos(t); d.isValid()) return d;
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    return {};
}

QString ImportacionDocumentos::TextoFecha(const QDate &fecha) {
    const int anio = fecha.year();
    if (!fecha.isValid() || anio < 1000 || anio > 9999) return fecha.toString(QStringLiteral("dd/MM/yyyy"));
    const auto dos = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    return dos(fecha.day()) + u'/' + dos(fecha.month()) + u'/' + QString::number(anio);
}

// Two passes: every supplier of the workbook must exist with its ledger
// account before anything is written (the whole file is refused
// otherwise); then each row is an invoice of the month's "Prov" entry with
// one line on the purchase account and its movements (abono to the
// supplier for the total, the exchange difference to its fluctuation
// account for one in dollars, cargos to the purchase and IVA accounts).  An
// invoice already registered (supplier, series, number and purchase
// branch) is passed over without a word.
FinImportacion ImportacionDocumentos::Compras() {
    Tfunc &f = i_.f_;
    const ColumnasCompra &col = i_.estado_.EsQUILMER ? kQuilmer : kGeneral;
    i_.preparaErrores({"No. FACTURA", "No. Proveedor", "RFC Proveedor", "Nombre del Proveedor", "ERROR"},
                      {90, 450, 110, 200, 250});
    i_.estado_.IDMoneda = 1;
    const auto t = [&](int c, int fila) { return c > 0 ? i_.texto(c, fila) : QString(); };
    const auto identidad = [&](int fila, const QString &factura) {
        return QStringList{factura, t(col.proveedor, fila), t(col.rfc, fila), t(col.nombre, fila)};
    };
    const auto tipoCompra = [&](int fila) {
        const QString tipo = t(col.tipo, fila);
        return tipo.isEmpty() || tipo.toUpper() == u"COMPRA" ? QStringLiteral("Bienes") : tipo;
    };

    // The run's lookups.
    QHash<QString, int> monedas, sucursales, subcuentas;
    const auto moneda = [&](const QString &tipo) {
        auto m = monedas.constFind(tipo);
        if (m == monedas.constEnd()) m = monedas.insert(tipo, f.IDMonedaPorTipo(tipo));
        return *m;
    };
    const auto subcuenta = [&](const QString &mayor, const QString &nombre, bool porPosicion) {
        const QString llave = mayor + u'\x1f' + nombre + (porPosicion ? u'P' : u'N');
        auto s = subcuentas.constFind(llave);
        if (s == subcuentas.constEnd()) {
            const int idMayor = f.IDCuentaPorNomFijo(mayor);
            const int id = idMayor <= 0  ? 0
                           : porPosicion ? f.IDSubCuentaPorPosicion(idMayor, 1)
                                         : f.IDSubCuentaPorNomFijo(idMayor, nombre);
            s = subcuentas.insert(llave, std::max(0, id));
        }
        return *s;
    };
    QHash<QString, Proveedor> proveedores;
    qv::db::Query datosProveedor(i_.c_, QStringLiteral("SELECT rfc, tipomoneda, tipoproveedor FROM "
                                                       "vista_proveedores_datos_completos WHERE idproveedor = :id"));
    // By number, else by RFC, with the row's currency and purchase type.
    const auto proveedor = [&](int numero, const QString &rfc, int idMoneda, const QString &tipo) {
        const QString llave = QStringLiteral("%1|%2|%3|%4").arg(numero).arg(rfc).arg(idMoneda).arg(tipo);
        auto p = proveedores.constFind(llave);
        if (p != proveedores.constEnd()) return *p;
        Proveedor r;
        r.id = f.IDProveedorPorNum(numero, idMoneda, tipo, r.cuenta);
        if (r.id <= 0 && !rfc.isEmpty()) r.id = f.IDProveedorPorRFC(rfc, idMoneda, tipo, r.cuenta);
        if (r.id > 0) {
            datosProveedor.bind(QStringLiteral("id"), r.id);
            datosProveedor.open();
            if (!datosProveedor.eof()) {
                r.rfc = datosProveedor.field(QStringLiteral("rfc")).asString();
                r.moneda = datosProveedor.field(QStringLiteral("tipomoneda")).asString();
                r.tipo = datosProveedor.field(QStringLiteral("tipoproveedor")).asString();
            }
            datosProveedor.close();
        } else {
            r = Proveedor();
        }
        proveedores.insert(llave, r);
        return r;
    };
    const auto monedaDeFila = [&](int fila) { return tipoMoneda(t(col.moneda, fila)); };

    // The check pass: no supplier, or one without account, refuses the file.
    bool rechazado = false;
    for (int fila = 1; fila <= i_.archivo_->filas; ++fila) {
        if (i_.filaEnBlanco(fila)) continue;
        const QString motivo = i_.revisaFila(fila, [&] {
            const QString tipoM = monedaDeFila(fila);
            const int idMoneda = moneda(tipoM.isEmpty() ? QStringLiteral("Pesos") : tipoM);
            const Proveedor p = proveedor(i_.entero(col.proveedor, fila), t(col.rfc, fila), idMoneda, tipoCompra(fila));
            if (p.id > 0 && p.cuenta > 0) return QString();
            return p.id <= 0 ? QStringLiteral("No está registrado el proveedor. ")
                             : QStringLiteral(" No está registrada la cuenta del proveedor ");
        });
        if (motivo.isEmpty()) continue;
        rechazado = true;
        i_.estado_.HayErrores = true;
        i_.errores_->agrega(identidad(fila, t(col.clave, fila).toUpper()) << motivo);
    }
    if (rechazado) return FinImportacion::Detenida;

    const Currency tasaIVA = f.PorcentajeAnual(QStringLiteral("IVA"), i_.sesion_.hoy.year());
    const int cuentaPesos = subcuenta(QStringLiteral("COSTOS DE VENTA"), QString(), true);
    const int cuentaExtranjera = subcuenta(QStringLiteral("COMPRAS EXTRANJERAS"), QString(), true);
    const int cuentaIVA = subcuenta(QStringLiteral("IVA POR RECUPERAR"), tasaTexto(tasaIVA), false);
    const bool ivaAlGasto = dbmAdministrativo && dbmAdministrativo->IVAAlGasto;
    // The purchase accounts of the branch last named ("MEX", "AGSC", "SLP").
    int compraPesos = cuentaPesos, compraExtranjera = cuentaExtranjera;
    // The month's entry of each period, once a document of it landed.
    QHash<int, int> polizas;
    GuardaFacturaProveedor guarda;

    return i_.corre(true, [&](int fila, QStringList &ident, QString &mensaje) {
        const QString clave = t(col.clave, fila).toUpper();
        ident = identidad(fila, clave);
        const auto rehusa = [&](const QString &texto) {
            mensaje = texto;
            return Paso::Rechazada;
        };
        const auto detiene = [&](const QString &texto) {
            mensaje = texto;
            return Paso::Detiene;
        };
        const QString tipo = tipoCompra(fila);
        QString sucursal = t(col.sucursal, fila);
        if (i_.estado_.EsQUILMER) sucursal.replace(QStringLiteral("Suc"), QStringLiteral("ZURPAQ"));
        const int idSucursalCompra = [&] {
            auto s = sucursales.constFind(sucursal);
            if (s == sucursales.constEnd())
                s = sucursales.insert(
                    sucursal,
                    sucursal.isEmpty() ? 0 : std::max(0, TfuncAgencia(f).IDSucursalCompra(sucursal, QString())));
            return *s;
        }();
        const QString llaveSucursal = sucursal.toUpper();
        if (llaveSucursal == u"MEX" || llaveSucursal == u"AGSC" || llaveSucursal == u"SLP") {
            const QString nombre =
                llaveSucursal == u"MEX" ? QStringLiteral("Compras México") : QStringLiteral("Compras Aguascalientes");
            compraPesos = subcuenta(QStringLiteral("COSTOS DE VENTA"), nombre, false);
            compraExtranjera = subcuenta(QStringLiteral("COMPRAS EXTRANJERAS"), nombre, false);
        }
        QString serie, numeroTexto;
        SeparaClave(clave, serie, numeroTexto);
        bool esNumero = false;
        const qint64 numero = numeroTexto.toLongLong(&esNumero);
        if (!esNumero || numero < 1)
            return detiene(QStringLiteral("No se localizó en número consecutivo de la factura. Fac(%1). ").arg(clave));
        const int numProveedor = i_.entero(col.proveedor, fila);
        const QString moneda_ = i_.estado_.EsQUILMER ? QStringLiteral("Pesos") : monedaDeFila(fila);
        if (moneda_.isEmpty())
            return detiene(QStringLiteral("El tipo de moneda no es correcto, Prov: %1. ").arg(numProveedor));
        const bool pesos = moneda_ == u"Pesos";
        i_.estado_.TipoMoneda = moneda_;
        i_.estado_.IDMoneda = moneda(moneda_);
        const int cuentaCompra =
            pesos || compraExtranjera < 1 ? (compraPesos > 0 ? compraPesos : cuentaPesos) : compraExtranjera;
        const QString mayorCompra = pesos ? QStringLiteral("COSTOS DE VENTA") : QStringLiteral("COMPRAS EXTRANJERAS");

        const QDate fecha = Fecha(t(col.fecha, fila), i_.estado_.FechaAmericana, i_.sesion_.hoy);
        if (!fecha.isValid())
            return rehusa(QStringLiteral("La fecha '%1' no es una fecha válida (%2). ")
                              .arg(t(col.fecha, fila), i_.estado_.FechaAmericana ? QStringLiteral("mm/dd/aaaa")
                                                                                 : QStringLiteral("dd/mm/aaaa")));
        int ejercicio = col.ejercicio ? i_.entero(col.ejercicio, fila) : 0;
        int mes = col.mes ? i_.entero(col.mes, fila) : 0;
        if (ejercicio < 1) ejercicio = fecha.year();
        if (mes < 1) mes = fecha.month();
        if (mes > 12) return rehusa(QStringLiteral("El mes %1 no es un mes válido. ").arg(mes));

        const Proveedor p = proveedor(numProveedor, t(col.rfc, fila), i_.estado_.IDMoneda, tipo);
        if (p.id <= 0) {
            mensaje = QStringLiteral("Prov. %1, no está capturado en el sistema. ").arg(numProveedor);
            return i_.estado_.EsQUILMER ? Paso::Rechazada : Paso::Detiene;
        }
        const bool electronica = i_.estado_.EsQUILMER || [&] {
            const QString d = t(col.digital, fila).toUpper();
            return d == u"1" || d == u"SÍ" || d == u"SI";
        }();
        // Already in the books (either electronic flag, so that a second run
        // of a workbook of electronic invoices writes nothing either).
        if (f.IDFacturaProveedorPorNum(p.id, numero, serie, false, idSucursalCompra) > 0 ||
            f.IDFacturaProveedorPorNum(p.id, numero, serie, true, idSucursalCompra) > 0)
            return Paso::Omitida;

        const Currency subtotal = qv::importeDeTexto(t(col.subtotal, fila));
        const Currency iva = qv::importeDeTexto(t(col.iva, fila));
        const Currency total = qv::importeDeTexto(t(col.total, fila));
        const QString estatus = t(col.estatus, fila).toUpper();
        const bool cancelada = total <= Currency() || estatus == u"CANCELADO" || estatus == u"CANCELADA";
        // The movements balance only when the total is the subtotal plus its
        // IVA: any difference refuses the invoice.
        if (iva != total - subtotal)
            return rehusa(QStringLiteral("La cantidad de iva no cuadra con la diferencia entre el total y el importe "
                                         "(Fac %1). ")
                              .arg(numero));
        if (p.cuenta < 1)
            return detiene(QStringLiteral("No se encontró la cuenta del proveedor %1. ").arg(numProveedor));
        int idCtaIVA = cuentaIVA;
        if (ivaAlGasto) {
            idCtaIVA = subcuenta(mayorCompra, QStringLiteral("IVA"), false);
            if (idCtaIVA < 1) {
                const int idMayor = f.IDCuentaPorNomFijo(mayorCompra);
                idCtaIVA =
                    idMayor > 0 ? f.AltaSubCtas(idMayor, 0, QStringLiteral("IVA"), false, false, false, false) : 0;
                if (idCtaIVA < 1) return rehusa(f.MensajeError);
            }
        }
        if (iva > Currency() && idCtaIVA < 1) return detiene(QStringLiteral("No se encontró la cuenta de iva. "));

        FacturaProveedor fa;
        fa.ejercicio = ejercicio;
        fa.mes = mes;
        fa.numPoliza = 1;
        fa.idPoliza = polizas.value(ejercicio * 100 + mes);
        fa.fechaPoliza = QDate(ejercicio, mes, 1).addMonths(1).addDays(-1);
        fa.fechaFactura = fecha;
        fa.serie = serie;
        fa.numFactura = numero;
        fa.uuid = col.uuid ? t(col.uuid, fila) : QString();
        fa.idProveedor = p.id;
        fa.idCtaProveedor = p.cuenta;
        fa.rfcProveedor = p.rfc;
        fa.monedaProveedor = p.moneda;
        fa.tipoProveedor = tipo;
        fa.tipoMoneda = moneda_;
        fa.tipoCambio = col.tipoCambio ? qv::importeDeTexto(t(col.tipoCambio, fila)) : Currency();
        fa.cancelada = cancelada;
        fa.esElectronica = electronica;
        fa.idSucursalCompra = idSucursalCompra;
        LineaFacturaProveedor l;
        l.nomGasto = QStringLiteral("Compras");
        l.tieneIVA = iva > Currency() ? QStringLiteral("Sí") : QStringLiteral("No");
        l.porcIVA = iva > Currency() ? tasaTexto(tasaIVA) : QStringLiteral("0");
        l.subtotal = subtotal;
        l.iva = iva;
        l.total = total;
        l.idCuentaGasto = cuentaCompra;
        l.idCtaIVA = idCtaIVA;
        fa.lineas << l;
        if (const RechazoFactura r = guarda.Revisa(fa)) return rehusa(r.mensaje);
        if (!guarda.Guarda(fa)) {
            // The purchase save's sentences in this import's own words, the
            // procedure's text kept in front.
            bool propio = false;
            const QString texto = qv::ui::textoPropio(
                guarda.Mensaje,
                {{"Error al guardar la factura. ", "Error al guardar: %1. "},
                 {"Hubo un error al registrar el detalle de factura.", "Error al guardar la contabilidad del detalle: %1. "},
                 {"Error al guardar el movimiento de abono al proveedor. ", "Error al guardar la contabilidad: %1. "},
                 {"No se guardó el movimiento de abono a la fluctuaicón. ",
                  "%1No se guardó el movimiento de abono a la fluctuaicón. "},
                 {"No se guardó el movimiento de cargo al gasto. ", "%1No se guardó el movimiento de cargo al gasto. "},
                 {"No se guardó el movimiento de cargo al iva. ", "%1No se guardó el movimiento de cargo al iva. "}},
                &propio);
            return rehusa(propio ? texto : QStringLiteral("Error al guardar: ") + guarda.Mensaje + u' ');
        }
        polizas.insert(ejercicio * 100 + mes, fa.idPoliza);
        return Paso::Registrada;
    });
}

}  // namespace qv::importacion
