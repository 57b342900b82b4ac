#include "purchases/CompraExpress.h"

#include "accounting/polizas/CalculoGasto.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/LectorGastoCFDI.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/Reparto.h"
#include "platform/sheet/ExcelExport.h"
#include "purchases/GuardaFacturaProveedor.h"

#include <QFile>

#include <algorithm>

using namespace qv::documents;

using qv::Currency;

namespace {

const QString kNoDeducibles = QStringLiteral("GASTOS NO DEDUCIBLES");

bool esNoDeducible(const QString &nomGasto) {
    return nomGasto.trimmed().toUpper() == kNoDeducibles;
}

}  // namespace

bool FilaCompraExpress::conIVA() const {
    const QString t = tieneIVA.trimmed();
    return t == QStringLiteral("Sí") || t == QStringLiteral("Si");
}

bool FilaCompraExpress::APesos() {
    ImportesGasto s;
    s.Subtotal = subtotal;
    s.IVA = iva;
    s.RetIVA = retIVA;
    s.RetISR = retISR;
    s.IEPS = ieps;
    if (!CalculoGasto::ConvierteAPesos(s, tipoCambio)) return false;
    subtotal = s.Subtotal;
    iva = s.IVA;
    retIVA = s.RetIVA;
    retISR = s.RetISR;
    ieps = s.IEPS;
    total = s.Total;
    descuento = qv::enPesos(descuento, tipoCambio);
    tipoMoneda = QStringLiteral("Pesos");
    return true;
}

// --- Reading a CFDI -------------------------------------------------------------------

void LectorCompraExpress::Prepara() {
    registrados_.clear();
    proveedores_.clear();
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT uuid FROM facturas WHERE tipofactura = 'Proveedor' AND uuid <> ''"));
    for (q.open(); !q.eof(); q.next())
        registrados_.insert(q.field(QStringLiteral("uuid")).asString().trimmed().toUpper());
    preparado_ = true;
}

bool LectorCompraExpress::registrado(const QString &uuid) {
    // Without a selection prepared, the register is asked document by document.
    if (!preparado_) return func->IDFacturaPorUUID(QStringLiteral("Proveedor"), uuid) > 0;
    // An unstamped document is looked up with its empty UUID, as the
    // register does: an invoice registered without one matches it.
    if (uuid.trimmed().isEmpty()) return func->IDFacturaPorUUID(QStringLiteral("Proveedor"), uuid) > 0;
    return registrados_.contains(uuid.trimmed().toUpper());
}

LectorCompraExpress::Resultado LectorCompraExpress::Lee(const QString &archivo, const QString &rfcEmpresa,
                                                        const QString &tipoProveedor, FilaCompraExpress &fila) {
    Mensaje.clear();
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        fila.xmlFallido = true;
        Mensaje = LectorGastoCFDI::MensajeSinAbrir(archivo);
        return NoCarga;
    }
    const QByteArray bytes = f.readAll();
    GastoCFDI g;
    // The issuer is checked after the receiver and the UUID, in the order
    // the clerk is told.
    if (LectorGastoCFDI::LeerBytes(bytes, QString(), g, &Mensaje, archivo, LectorGastoCFDI::Vigentes) !=
        LectorGastoCFDI::Leido) {
        // Not a comprobante at all, or a document of an older version.
        if (!bytes.trimmed().startsWith('<')) {
            fila.xmlFallido = true;
            return NoCarga;
        }
        return Ignorada;
    }

    FilaCompraExpress r;
    r.ejercicio = fila.ejercicio;
    r.mes = fila.mes;
    r.serie = g.Serie;
    if (!g.Folio.isEmpty()) {
        QString digitos;
        for (QChar c : g.Folio)
            if (c >= u'0' && c <= u'9') digitos += c;
        bool ok = false;
        r.numFactura = digitos.left(10).toLongLong(&ok);
        if (!ok) r.numFactura = 0;
    } else {
        // A document without folio is shown the next supplier invoice number
        // of the counter its save takes it from (the save asks for it again
        // inside its write and moves on when another user took it); a number
        // given before in this window is not given again.  It is given
        // before the checks: a refused document uses its number up.
        qint64 n = qv::db::Numbering::shown(func->Conexion(), QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                            {{QStringLiteral("tipofactura"), QStringLiteral("Proveedor")}});
        if (!numerosDados_.isEmpty() && numerosDados_.last() >= n) n = numerosDados_.last() + 1;
        numerosDados_ << n;
        r.numFactura = n;
        r.numeroPropuesto = true;
    }
    r.numFacturaTexto = r.serie + QString::number(r.numFactura);

    const QString empresa = rfcEmpresa.trimmed();
    if (g.RFCReceptor != empresa) {
        Mensaje = QStringLiteral("Este documento no pertenece a esta empresa, es de ") + g.NomReceptor +
                  QStringLiteral(". Seleccione otro documento. ");
        return Rechazada;
    }
    r.uuid = g.UUID.trimmed();
    if (registrado(r.uuid)) {
        Mensaje = QStringLiteral("Ya se encuenta registrado el documento con ese UUID");
        return Rechazada;
    }
    if (g.RFCEmisor == empresa) {
        Mensaje = QStringLiteral("El emisor de esta factura, es usted mismo RFC: ") + empresa +
                  QStringLiteral(". Seleccione otro documento. ");
        return Rechazada;
    }
    r.fecha = QDate::fromString(g.Fecha.left(10), QStringLiteral("yyyy-MM-dd"));
    r.rfcProveedor = g.RFCEmisor;
    const QString clave = g.RFCEmisor + QLatin1Char('|') + tipoProveedor;
    auto p = proveedores_.constFind(clave);
    if (p == proveedores_.constEnd()) {
        ProveedorRFC n;
        func->BuscaProveedorPorRFC(g.RFCEmisor, tipoProveedor, n.id, n.numero, n.cuenta, n.idRFC, n.nombre);
        p = proveedores_.insert(clave, n);
    }
    r.idProveedor = p->id;
    r.numProveedor = p->numero;
    r.idCtaProveedor = p->cuenta;
    r.idRFC = p->idRFC;
    r.nomProveedor = p->id > 0 ? p->nombre.trimmed() : QString();

    r.subtotal = g.Subtotal;
    r.total = g.Total;
    r.tipoCambio = g.TipoCambio;
    r.descuento = g.Descuento;
    r.subtotal16 = g.Base16;
    r.retIVA = g.IVARetenido;
    r.retISR = g.ISRRetenido;
    // The reader gives no retention rate for a document whose subtotal is 0
    // (there is nothing to divide by): its retentions stay as amounts only.
    if (moral_) {
        r.porcRetIVA = g.PorcRetIVA;
        r.porcRetISR = g.PorcRetISR;
        r.tieneRetencion = r.retIVA > Currency() || r.retISR > Currency();
    }
    r.iva = g.IVA0 + g.IVA16;
    if (g.IVA16 > Currency()) {
        r.porcIVA = Currency(16);
        if (r.subtotal16 <= Currency()) r.subtotal16 = func->Redondea2Decimales(g.IVA16 * Currency(100) / Currency(16));
    }
    r.subtotal0 = g.Base0;
    // IEPS: the document's own transfer of it; without one, the part of the
    // subtotal that no IVA base covers (fuel sold with its IEPS inside the
    // price).  That part leaves the subtotal, so the row still adds up to
    // the document's total.  A document whose concepts state no IVA base at
    // all has no such part.
    if (g.IEPS > Currency()) {
        r.ieps = g.IEPS;
    } else if (r.subtotal16 + g.Base0 > Currency()) {
        r.ieps = std::max(r.subtotal - r.descuento - r.subtotal16 - g.Base0, Currency());
        r.subtotal -= r.ieps;
    }
    r.porcIEPS = g.PorcIEPS;
    if (g.IVA0 > Currency()) r.porcIVA = Currency();
    r.tieneIVA = r.iva > Currency() ? QStringLiteral("Sí") : QStringLiteral("No");
    if (g.Moneda == QStringLiteral("Dólares")) r.tipoMoneda = QStringLiteral("Dólares");
    fila = r;
    return Leida;
}

// --- Checks -----------------------------------------------------------------------------

QString GuardaCompraExpress::Revisa(const QVector<FilaCompraExpress> &filas) {
    QString m;
    // A month is asked once for all the rows dated in it.
    QHash<int, QString> periodos;
    auto periodo = [&periodos](int ejercicio, int mes) {
        const int clave = ejercicio * 100 + mes;
        auto p = periodos.constFind(clave);
        if (p == periodos.constEnd())
            p = periodos.insert(clave, func->ValidaPeriodoAbierto(ejercicio, mes) ? QString() : func->MensajeError);
        return *p;
    };
    m += periodo(Ejercicio, Mes);
    if (NumPoliza < 1) m += QStringLiteral("No está seleccionado el número de la póliza mes. ");
    if (IDTipoPoliza < 1) m += QStringLiteral("No está seleccionado el tipo de póliza. ");
    for (int i = 0; i < filas.size(); ++i) {
        const FilaCompraExpress &f = filas[i];
        if (!f.nueva()) continue;
        const QString etiqueta = QStringLiteral("Fila = ") + QString::number(i + 1);
        auto agrega = [&](const QString &texto) { m += texto + etiqueta + QStringLiteral(". "); };
        const bool sinIVAObligatorio = esNoDeducible(f.nomGasto) || f.exenta;
        if (!Moral && !f.uuid.trimmed().isEmpty() && !esUUIDSAT(f.uuid))
            agrega(f.uuid.trimmed().size() != 36
                       ? QStringLiteral("Folio UUID incompleto deben ser 36 caracteres, favor de corregir. ")
                       : QStringLiteral("El folio UUID no tiene la forma de un folio fiscal del SAT (8-4-4-4-12 "
                                        "caracteres hexadecimales), favor de corregir. "));
        if (f.numFacturaTexto.trimmed().isEmpty())
            agrega(Moral ? QStringLiteral(" Capture el número de factura: ")
                         : QStringLiteral("Capture el número de factura: "));
        if (!f.fecha.isValid() || f.fecha <= QDate(1900, 1, 1))
            agrega(Moral ? QStringLiteral("Capture una fecha válida: ") : QStringLiteral("Capture una fecha válido: "));
        else if (const QString e = periodo(f.fecha.year(), f.fecha.month()); !e.isEmpty())
            agrega(e);
        if (f.nomProveedor.trimmed().isEmpty() || f.idProveedor <= 0)
            agrega(Moral ? QStringLiteral("No esta seleccionado correctamente el proveedor: ")
                         : QStringLiteral("No esta seleccionado correctamente al proveedor: "));
        if (f.nomGasto.trimmed().isEmpty() || f.idCuentaGasto <= 0)
            agrega(QStringLiteral("No esta seleccionado correctamente el tipo de gasto: "));
        if (Moral) {
            if (f.porcIVA > Currency() || f.iva > Currency()) {
                if (f.idRFC <= 0) agrega(QStringLiteral("Seleccione el rfc correctamente: "));
                if (f.idCtaIVA <= 0) agrega(QStringLiteral("No está seleccionada correctamente la subcuenta de IVA: "));
            }
            if (f.total != f.subtotal - f.descuento + f.iva + f.ieps - f.retISR - f.retIVA)
                agrega(QStringLiteral("Algunas operaciones no concuerdan: "));
            continue;
        }
        if (f.tieneIVA.trimmed().isEmpty()) {
            m += QStringLiteral("Determine si tiene iva o no: ") + etiqueta + QStringLiteral(". ");
        } else if (!f.conIVA()) {
            if (!sinIVAObligatorio && f.idRFC <= 0)
                m += QStringLiteral("Debe seleccionar el RFC, aunque lleve IVA tasa 0 (cero): ") + etiqueta +
                     QStringLiteral(". ");
            if (f.iva > Currency())
                m += QStringLiteral("Debe estar en cero el total de iva, cuando se selecciona que no tiene: ") +
                     etiqueta + QStringLiteral(". ");
        } else {
            if (f.idRFC <= 0) agrega(QStringLiteral("Seleccione el rfc correctamente: "));
            if (f.iva <= Currency())
                agrega(QStringLiteral("El total de IVA, no deber ser 0, si está seleccionado que tiene IVA: "));
        }
        if (!sinIVAObligatorio && f.idCtaIVA <= 0)
            agrega(QStringLiteral("Seleccione correctamente el porcentaje de IVA: "));
        if (f.conIVA() && f.total > Currency() && f.porcIVA > Currency()) {
            const Currency base = func->Redondea2Decimales(f.iva * Currency(100) / f.porcIVA);
            // The IVA's base includes the IEPS of the goods that bear it.
            const Currency neto = f.subtotal - f.descuento;
            if ((neto - base).abs() > Currency(1) && (neto + f.ieps - base).abs() > Currency(1)) {
                if (f.subtotal - f.descuento < base)
                    m += QStringLiteral("El subtotal es menor a la base del IVA capturado, modifique las cantidades. ");
                if (!f.parteExenta)
                    m += QStringLiteral(
                        "El subtotal no corresponde a la base del IVA capturado, modifique las cantidades. ");
            }
        }
        // The natural-person window saves no retentions: a row that has
        // them does not add up to subtotal + IVA + IEPS.
        if (f.total != f.subtotal - f.descuento + f.iva + f.ieps)
            agrega(QStringLiteral("Algunas operaciones no concuerdan: "));
    }
    return m;
}

// --- The save ---------------------------------------------------------------------------

namespace {

// The invoice the supplier-invoice save writes for one row: one expense
// line, or two when the expense has an exempt part (the part above the IVA's
// base goes on a line without IVA).
FacturaProveedor facturaDeFila(const GuardaCompraExpress &g, const FilaCompraExpress &f) {
    FacturaProveedor p;
    p.ejercicio = f.ejercicio > 0 ? f.ejercicio : g.Ejercicio;
    p.mes = f.mes > 0 ? f.mes : g.Mes;
    p.numPoliza = g.NumPoliza;
    p.idPoliza = g.IDPoliza;
    p.fechaPoliza = g.FechaPoliza;
    p.fechaFactura = f.fecha;
    p.serie = f.serie;
    p.numFactura = f.numFactura;
    p.numeroPropuesto = f.numeroPropuesto;
    p.uuid = f.uuid.trimmed();
    p.idProveedor = f.idProveedor;
    p.idCtaProveedor = f.idCtaProveedor;
    p.idCtaProveedorDlls = f.idCtaProveedorDlls;
    p.idCtaFluctuacion = f.idCtaFluctuacion;
    p.rfcProveedor = f.rfcProveedor;
    p.monedaProveedor = f.monedaProveedor;
    p.tipoProveedor = g.TipoProveedor;
    p.diasCondPago = f.diasCondPago;
    p.tipoMoneda = f.tipoMoneda;
    p.tipoCambio = f.tipoMoneda == QStringLiteral("Dólares") ? f.tipoCambio : Currency();

    LineaFacturaProveedor l;
    l.nomGasto = f.nomGasto;
    l.nomFijoGasto = f.nomFijoGasto;
    l.tieneIVA = f.conIVA() ? QStringLiteral("Sí") : QStringLiteral("No");
    l.porcIVA = f.porcIVA.toString(0);
    // A discount reaches the records as a smaller expense: the subtotal
    // posted is net of it, so the invoice still balances.
    l.subtotal = f.subtotal - f.descuento;
    l.iva = f.iva;
    l.ieps = f.ieps;
    l.total = f.total;
    l.retIVA = f.retIVA;
    l.retISR = f.retISR;
    l.porcRetIVA = Currency::fromDouble(f.porcRetIVA);
    l.porcRetISR = f.porcRetISR;
    l.tieneRetenciones = f.tieneRetencion;
    l.porcIEPS = f.porcIEPS;
    l.exenta = f.exenta;
    l.tieneIEPS = f.tieneIEPS;
    l.idCuentaGasto = f.idCuentaGasto;
    l.idCtaIVA = f.idCtaIVA;
    if (f.parteExenta && f.iva > Currency() && f.total > Currency() && f.porcIVA > Currency()) {
        const Currency base = func->Redondea2Decimales(f.iva * Currency(100) / f.porcIVA);
        const Currency exenta = l.subtotal - base;
        if (exenta > Currency()) {
            LineaFacturaProveedor e = l;
            e.tieneIVA = QStringLiteral("No");
            e.porcIVA = QStringLiteral("0");
            e.subtotal = e.total = exenta;
            e.iva = e.ieps = e.retIVA = e.retISR = Currency();
            e.exenta = true;
            p.lineas << e;
            l.subtotal = base;
            l.total = base + l.iva + l.ieps - l.retIVA - l.retISR;
        }
    }
    p.lineas << l;
    return p;
}

}  // namespace

FacturaProveedorPorGuardar GuardaCompraExpress::PorGuardar(const FilaCompraExpress &f) const {
    FacturaProveedorPorGuardar g;
    g.factura = facturaDeFila(*this, f);
    FacturaProveedor &p = g.factura;
    if (p.enDolares()) {
        if (p.idCtaFluctuacion < 1)
            p.idCtaFluctuacion = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Proveedor"), p.idProveedor);
        if (p.idCtaProveedorDlls < 1)
            p.idCtaProveedorDlls = func->BuscaOAltaCuentaDolares(QStringLiteral("Proveedor"), p.idProveedor);
    }
    g.idRFC = f.idRFC;
    g.porcIVA = f.porcIVA;
    return g;
}

int GuardaCompraExpress::Guarda(QVector<FilaCompraExpress> &filas) {
    Mensaje.clear();
    const int idPesos = func->IDMonedaPorTipo(QStringLiteral("Pesos"));
    const int idDolares = func->IDMonedaPorTipo(QStringLiteral("Dólares"));
    QHash<int, int> monedas;
    // The new rows from the first down to the first one refused by its
    // checks: they are saved, that one and those after it are not.
    std::vector<FacturaProveedorPorGuardar> lote;
    std::vector<int> filaDe;
    QString falla;
    for (int i = 0; i < filas.size() && falla.isEmpty(); ++i) {
        FilaCompraExpress &f = filas[i];
        if (!f.nueva()) continue;
        const QString n = QString::number(i + 1);
        if (Moral) {
            const QString persona =
                f.rfcProveedor.trimmed().size() == 12 ? QStringLiteral("Moral") : QStringLiteral("Física");
            const QStringList r =
                CalculoGasto::RevisaRetenciones(TipoPersonaEmpresa, persona, f.nomFijoGasto, f.retIVA, f.retISR, i + 1,
                                                QStringLiteral("Arrendamiento de local RESICO"));
            if (!r.isEmpty()) {
                falla = r.join(QStringLiteral("\n"));
                break;
            }
        }
        const QString tipo = TipoProveedor.trimmed();
        if (tipo != QStringLiteral("Bienes") && tipo != QStringLiteral("Servicios")) {
            falla = QStringLiteral("No es un tipo de proveedor válido. Fila: ") + n;
            break;
        }
        const bool pideIVA = f.porcIVA > Currency() || f.iva > Currency();
        if (pideIVA && !esNoDeducible(f.nomGasto) && !f.exenta) {
            if (f.idRFC < 1) {
                falla = QStringLiteral("Faltan rfc(s). Fila: )") + n;
                break;
            }
            if (f.idCtaIVA < 1) {
                falla = QStringLiteral("Falta seleccionar la cuenta de IVA. Fila: )") + n;
                break;
            }
        }
        if (f.idCtaProveedor < 1) {
            falla = QStringLiteral("Falta seleccionar la subcuenta del Proveedor. Fila: ") + n;
            break;
        }
        const int monedaFila = f.tipoMoneda == QStringLiteral("Dólares") ? idDolares : idPesos;
        auto moneda = monedas.constFind(f.idProveedor);
        if (moneda == monedas.constEnd())
            moneda = monedas.insert(f.idProveedor, func->IDMonedaProveedor(f.idProveedor));
        if (*moneda != monedaFila) {
            falla = QStringLiteral(
                        "El tipo de moneda del proveedor, no es el mismo de la factura, consulte a su "
                        "Adminstrador. Fila: ") +
                    n;
            break;
        }
        lote.push_back(PorGuardar(f));
        filaDe.push_back(i);
    }
    // All of them in one unit of work.  The database refusing one of them
    // refuses the unit: the rows before it are saved again without it, and
    // it is the one the clerk is told about.
    while (!lote.empty()) {
        GuardaFacturaProveedor g;
        if (g.GuardaVarias(lote)) {
            IDPoliza = g.IDPoliza;
            for (std::size_t k = 0; k < lote.size(); ++k) {
                FilaCompraExpress &f = filas[filaDe[k]];
                f.idFactura = lote[k].idFactura;
                f.numFactura = lote[k].factura.numFactura;
                f.numeroPropuesto = false;
                f.numFacturaTexto = lote[k].factura.numFacturaTexto();
            }
            break;
        }
        // A refusal that names no invoice leaves none to save again.
        if (g.Rechazada < 0 || g.Rechazada >= int(lote.size())) {
            falla = QStringLiteral("Hubo un error al registrar las facturas. ") + g.Mensaje +
                    QStringLiteral("\nNo se registró ninguna factura");
            lote.clear();
            filaDe.clear();
            break;
        }
        const std::size_t k = std::size_t(g.Rechazada);
        falla = QStringLiteral("Hubo un error al registrar la factura: ") + filas[filaDe[k]].numFacturaTexto +
                QStringLiteral(". ") + g.Mensaje + QStringLiteral("\nNo se registró la factura");
        lote.resize(k);
        filaDe.resize(k);
    }
    Mensaje = falla;
    return int(lote.size());
}

bool GuardaCompraExpress::Elimina(int idFactura) {
    Mensaje.clear();
    GuardaFacturaProveedor g;
    if (g.Elimina(idFactura)) return true;
    Mensaje = g.Mensaje;
    return false;
}

// --- The workbook -----------------------------------------------------------------------

QString LibroCompraExpress::NombreArchivo() const {
    return QStringLiteral("REGISTRO COMP. EXPRESS ") + func->NombreMes(mes).toUpper() + QLatin1Char(' ') +
           QString::number(ejercicio) + QLatin1Char(' ') + empresa.trimmed().toUpper() + QStringLiteral(".xlsx");
}

void LibroCompraExpress::Escribe(const QString &archivo) const {
    const int columnas = int(titulos.size());
    // The company heading is the sheet's first row; the report's title and
    // the column titles follow as rows.
    QList<QVariantList> hoja;
    hoja << QVariantList{QStringLiteral("REGISTRO COMPRAS EXPRESS ") + func->NombreMes(mes).toUpper() +
                         QLatin1Char(' ') + QString::number(ejercicio)};
    QVariantList encabezados;
    for (const QString &t : titulos) encabezados << t;
    hoja << encabezados;
    // Each cell's amount back as the Currency it was (four decimals at most),
    // summed exactly: a double sum drifts by cents on a long month.
    QVector<Currency> sumas(columnas);
    for (const QVariantList &f : filas) {
        hoja << f;
        for (int c = primeraColumnaImporte; c < columnas && c < f.size(); ++c)
            sumas[c] += Currency::fromDouble(f[c].toDouble());
    }
    QVariantList totales;
    for (int c = 0; c < columnas; ++c) {
        if (c == columnaEtiquetaTotales)
            totales << QStringLiteral("TOTALES");
        else if (c >= primeraColumnaImporte)
            totales << sumas[c].rounded(2).toDouble();
        else
            totales << QString();
    }
    hoja << totales;
    qv::sheet::exportarFilas(archivo,
                             empresa.trimmed().toUpper() + QStringLiteral("      Fecha Imp. ") +
                                 impresion.toString(QStringLiteral("dd/MM/yyyy")),
                             hoja, columnas);
}
