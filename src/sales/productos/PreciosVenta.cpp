/*
 * Holds the price rules the sale-prices window applies, with no widget in them: choosing the
 * layout, naming the fuel IEPS, formatting, and checking rows before a save. revisaPrecios is the
 * centre: it gathers the complaints about the rows into one message and returns, beside it, the
 * rows with a price above 0. The caller must write those rows only when the message is empty.
 */
#include "sales/productos/PreciosVenta.h"

#include "documents/FormatosFactura.h"
#include "platform/money/AmountText.h"

#include <algorithm>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

bool esLayoutCombustible(const QString &claveEmpresa) {
    const QString c = claveEmpresa.trimmed().toUpper();
    return c == QLatin1String("VARENA") || c == QLatin1String("RUZUVAZIVI");
}

QString tipoIEPSCombustible(const QString &nomCuentaFijo) {
    const QString f = nomCuentaFijo.trimmed().toUpper();
    if (f == QLatin1String("GASOLINA MAGNA")) return QStringLiteral("IEPS Magna");
    if (f == QLatin1String("GASOLINA PREMIUM")) return QStringLiteral("IEPS Premium");
    if (f == QLatin1String("DIESEL")) return QStringLiteral("IEPS Diesel");
    return {};
}

QString precioSeisDecimales(double precio) {
    return conDecimales(precio, 6, 6);
}

double precioSinIEPS(double total, double ieps) {
    // Total 25.50 with IEPS 5.50 gives 20.00; total 3 with the same IEPS gives 0, not -2.50.
    return std::max(0.0, total - ieps);
}

QDate fechaVacia() {
    return {1900, 1, 1};
}

QDate fechaDeTexto(const QString &texto) {
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString mensajeFechaInvalida(const QString &texto) {
    return QStringLiteral("EConvertError '") + texto.trimmed() + QStringLiteral("' no es una fecha válida");
}

RevisionPrecios revisaPrecios(const std::vector<FilaPrecioVenta> &filas, bool combustible, const QDate &fechaAplica) {
    RevisionPrecios r;
    if (combustible && fechaAplica <= fechaVacia()) r.mensaje += QStringLiteral(" Capture una fecha válida: ");
    for (size_t i = 0; i < filas.size(); ++i) {
        const FilaPrecioVenta &f = filas[i];
        const QString etiqueta = QStringLiteral("Fila = %1. ").arg(f.fila);
        const Currency precio = importeDeTexto(f.precio);
        if (precio < Currency()) {
            r.mensaje += QStringLiteral(" El precio no puede ser negativo: ") + etiqueta;
            continue;
        }
        // A price of 0 means there is nothing to save for the row: it is skipped without a
        // complaint, whatever its other cells hold.
        if (precio <= Currency()) continue;
        bool ok = false;
        const int id = f.idProductoCuenta.trimmed().toInt(&ok);
        if (!ok || id <= 0)
            r.mensaje += QStringLiteral(" No está seleccionado correctamente el producto cuenta: ") + etiqueta;
        QDate fecha = fechaAplica;
        if (!combustible) {
            const QString actual = f.fechaActual.trimmed();
            // No current price, or a current date that cannot be read, counts as 01/01/1900, so
            // any later new date passes.
            QDate anterior = actual.isEmpty() || actual == QLatin1String("Nulo") ? fechaVacia() : fechaDeTexto(actual);
            if (!anterior.isValid()) anterior = fechaVacia();
            fecha = f.fechaNueva.trimmed().isEmpty() ? fechaVacia() : fechaDeTexto(f.fechaNueva);
            if (!fecha.isValid() || fecha <= fechaVacia())
                r.mensaje += QStringLiteral(" Capture una fecha válida: ") + etiqueta;
            else if (fecha <= anterior)
                r.mensaje += QStringLiteral(" La fecha nueva debe ser mayor a la anterior: ") + etiqueta;
        }
        // Rows with a complaint about product or date are added as well. The three vectors stay
        // parallel: entry k of each belongs to filas[r.filas[k]]. With prices 0 and 18.50, r.filas
        // is {1}.
        r.filas.push_back(i);
        r.precios.push_back(precio);
        r.fechas.push_back(fecha);
    }
    return r;
}

}  // namespace qv::sales
